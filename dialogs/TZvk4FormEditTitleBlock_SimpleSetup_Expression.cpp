#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditTitleBlock_SimpleSetup_Expression(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression>(QStringLiteral("TZvk4FormEditTitleBlock_SimpleSetup_Expression"), AInfo).value_or(false);
}
