#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"

#include "symbols/TrecZvk4SymbolAttachText.h"
#include "ui/TZvk4DialogSeam.h"

bool TrecZvk4FormInfo_GetABCTextOfAttachText::IsNormalTextOnly() const
{
    TrecZvk4SymbolAttachText rec;
    rec.SetToDefault();
    rec.SetABCText(ABCText);
    return rec.IsNormalTextOnly();
}

void TrecZvk4FormInfo_GetABCTextOfAttachText::ToRecZvk4SymbolAttachText(TrecZvk4SymbolAttachText& ARec) const
{
    ARec.InitializeToNormalText(ABCText, fuAttachText1, TZvk4AttachmentsOcupyTypes());
}

bool ExecuteEditAttachText_GetABCText(TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo, QWidget* /*AParent*/)
{
    if (const auto answer = TZvk4DialogSeam::Ask(QStringLiteral("TFormZvk4GetABCTextOfAttachText"), AInfo))
        return *answer && !AInfo.ABCText.isEmpty();
    return false;
}
