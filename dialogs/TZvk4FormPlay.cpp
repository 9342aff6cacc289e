#include "dialogs/TZvk4FormPlay.h"

// STUB(H4)
bool ExecutePlay(IZvk4PlayWindowHost*, TrecFormInfo_Play& AInfo)
{
    AInfo.SetToDefault();
    return false;
}

bool PlayWindow_Exists()
{
    return false;
}

bool PlayWindow_IsHidden()
{
    return false;
}

void PlayWindow_ShowIfExists() {}
