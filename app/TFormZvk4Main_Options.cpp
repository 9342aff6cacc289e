// Commands that change the document-wide settings written in the ".Options" section.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionOptions.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"

bool TFormZvk4Main::_Operation_SetupPaper(const TrecZvk4DocOptionsParam_Paper& Param_Paper, bool bShowMessage,
                                          bool bAddUndoItem)
{
    Q_UNUSED(bShowMessage);
    if (!FABCSynRichEdit)
        return false;
    // Computed against the text as it stands, compiled or not.
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TrecZvk4ABCParseInfo_OptionItem paper;
    paper.Initialize_Paper();
    paper.Param_Paper = Param_Paper;
    TrecZvk4ABCTextReplaceItem item;
    buffer.SectionOptions_EditItem(paper, item);
    // The default paper is written as no item: its line goes, and none is added.
    if (paper.ToABCText().isEmpty() && !item.IsInvalid())
    {
        const QString& text = buffer.GetABCText();
        if (item.TextRange.Length == 0)
            item.SetToInvalid();
        else if (item.TextRange.GetEndIndex() + 1 < int(text.size()) && text.at(item.TextRange.GetEndIndex() + 1) == QChar(13))
            ++item.TextRange.Length;
    }
    TZvk4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, item);
    if (ABC_TextReplaceItems_IsEmpty(items))
    {
        Redraw(false);
        return true;
    }
    ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
    return true;
}
