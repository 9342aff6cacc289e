#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"
#include "ui/TZvk4DialogSeam.h"

char16_t TrecZvk4FormInfo_GetABCTextOfAttachExtend::GetUnicode() const
{
    const QString s = ABC_UnescapeText(ABCText);
    return s.isEmpty() ? char16_t(0) : s.at(0).unicode();
}

void TrecZvk4FormInfo_GetABCTextOfAttachExtend::ToRecZvk4SymbolAttachExtend(TrecZvk4SymbolAttachExtend& ARec) const
{
    ARec.Initialize(GetUnicode(), 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
}

bool ExecuteEditAttachExtend_GetABCText(TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo, QWidget* /*AParent*/)
{
    if (const auto answer = TZvk4DialogSeam::Ask(QStringLiteral("TFormZvk4GetABCTextOfAttachExtend"), AInfo))
        return *answer;
    return false;
}
