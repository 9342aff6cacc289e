#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy>(QStringLiteral("TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy"), AInfo).value_or(false);
}
