#include "dialogs/TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New>(QStringLiteral("TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New"), AInfo).value_or(false);
}
