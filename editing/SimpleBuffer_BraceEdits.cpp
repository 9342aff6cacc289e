// Braces and system braces: ".Attachments" items of the kind "Brace" added, changed and removed
// whole, and the part counts a system brace spans.

#include "model/TZvk4SimpleBuffer.h"

#include "editing/ZvkWholeAttachmentEdits.h"

namespace
{

const TrecZvk4WholeAttachmentKind cBraceKind{sbstAttachBrace, &TrecZvk4SectionItem_Attachments::IsBrace, false};

} // namespace

bool TZvk4SimpleBuffer::CanEditAttachBrace(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                           TrecZvk4SectionItem_Attachments& NewValue, int AAttachBrace,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return WholeAttachment_CanEdit(*this, cBraceKind, AEditType, ABasicIndex, AAttachBrace, NewValue, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachBrace_Highlight(TZvk4SymbolEditType AEditType,
                                                     TrecZvk4SectionItem_Attachments& NewValue,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                     TrecZvk4Highlight& NewHighlight) const
{
    return WholeAttachment_CanEdit_Highlight(*this, cBraceKind, AEditType, NewValue, TextReplaceItem, NewHighlight);
}

bool TZvk4SimpleBuffer::SystemBrace_GetPartsCountAndLineRange(int ABrace, int& PartsCount_Total, TQXRange& LineRange,
                                                              int& PartsCount_Extraline) const
{
    PartsCount_Total = 0;
    PartsCount_Extraline = 0;
    LineRange = TQXRange::Invalid();
    TrecZvk5BraceBasicInfo BasicInfo;
    TrecZvk5BraceLineInfo LineInfo;
    if (!BraceIsSystemBrace_FromGlyph(ABrace, false, BasicInfo, LineInfo))
        return false;
    PartsCount_Total = LineInfo.GetPartsCount_Total();
    PartsCount_Extraline = LineInfo.GetPartsCount_Extraline();
    LineRange = LineInfo.GetLineRange_Total();
    return true;
}
