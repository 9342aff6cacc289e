#pragma once

#include "dialogs/IZvk4PlayWindowHost.h"
#include "dialogs/TrecFormInfo_Play.h"

// STUB(H4): the play window.
bool ExecutePlay(IZvk4PlayWindowHost* AHost, TrecFormInfo_Play& AInfo);
bool PlayWindow_Exists();
bool PlayWindow_IsHidden();
void PlayWindow_ShowIfExists();
