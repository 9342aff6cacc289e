#include "dialogs/TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditTitleBlock_KeyAndMeters_GetABCText(TrecZvk4FormInfo_GetABCTextOfKeyAndMeters& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk4FormInfo_GetABCTextOfKeyAndMeters>(QStringLiteral("TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText"), AInfo).value_or(false);
}
