#include "dialogs/TZvk5FormDetectABCText.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteDetectABCText(TrecZvk5FormInfo_DetectABCText& AInfo, QWidget* AParent)
{
    (void)AParent;
    return TZvk4DialogSeam::Ask<TrecZvk5FormInfo_DetectABCText>(QStringLiteral("TZvk5FormDetectABCText"), AInfo).value_or(false);
}
