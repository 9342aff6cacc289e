// Layout commands: returns at the caret and the indents of paragraphs.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

bool TFormZvk4Main::Operation_InsertSymbol_Return()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    // A line broken after a note, in the middle of a measure, is asked about first.
    const int editPos = model->GetCaretEditPos();
    if (!model->CaretPos_IsLineStart() && !model->CaretPos_IsLineEnd() && !model->Basic_IsBarline(editPos) &&
        !model->Basic_IsText(editPos) && !ExecuteOperationHint(ofhtInsertReturnAfterNote))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    return model->CanInsertSymbol_Return_Caret(items, selection) && ApplyReplaceItems(items, &selection, nullptr, true);
}

bool TFormZvk4Main::Operation_RemoveParagraphIndent()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    return model->CanRemoveParagraphIndent_Selection(items, selection) &&
           ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_RemoveParagraphIndentForEmptyLine()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode) || !model->CaretIsEmptyLineAndWithIndent())
        return false;
    return Operation_RemoveParagraphIndent();
}

bool TFormZvk4Main::Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce()
{
    return Operation_RemoveParagraphIndentForEmptyLine() || Operation_Delete_StandardMode(true);
}
