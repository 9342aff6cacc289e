#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Title.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditTitleBlock_SimpleSetup_Title(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title>(QStringLiteral("TZvk4FormEditTitleBlock_SimpleSetup_Title"), AInfo).value_or(false);
}
