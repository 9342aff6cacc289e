#include "dialogs/TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy>(QStringLiteral("TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText"), AInfo).value_or(false);
}
