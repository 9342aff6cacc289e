#include "dialogs/TFormGetComplexPlaySymbolABCText.h"

#include "ui/TZvk4DialogSeam.h"

bool ExecuteGetComplexPlaySymbolABCText(TrecFormInfo_GetComplexPlaySymbolABCText& AInfo, QWidget* /*AParent*/)
{
    if (const auto answer = TZvk4DialogSeam::Ask(QStringLiteral("TFormGetComplexPlaySymbolABCText"), AInfo))
        return *answer;
    return false;
}
