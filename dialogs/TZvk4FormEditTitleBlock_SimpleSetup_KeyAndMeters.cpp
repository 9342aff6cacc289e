#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters>(QStringLiteral("TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters"), AInfo).value_or(false);
}
