#include "dialogs/TZvk5FormEditLinesAndCurves.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteEditLinesAndCurves(TrecZvk5FormInfo_EditLinesAndCurves& AInfo, QWidget* /*AParent*/)
{
    if (const auto answer = TZvk4DialogSeam::Ask(QStringLiteral("TZvk5FormEditLinesAndCurves"), AInfo))
        return *answer;
    return false;
}
