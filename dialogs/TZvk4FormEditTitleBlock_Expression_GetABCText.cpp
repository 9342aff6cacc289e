#include "dialogs/TZvk4FormEditTitleBlock_Expression_GetABCText.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditTitleBlock_Expression_GetABCText(TrecZvk4FormInfo_GetABCTextOfExpression& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk4FormInfo_GetABCTextOfExpression>(QStringLiteral("TZvk4FormEditTitleBlock_Expression_GetABCText"), AInfo).value_or(false);
}
