// Layout commands: returns at the caret and the indents of paragraphs.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormForceToJustify.h"
#include "model/TZvk4SimpleBuffer.h"

#include <algorithm>

// Carries out the layout commands by turning each into a list of text replacements for the score.
// The usual path is to get the current buffer, check the edit mode where the command needs one,
// let a Can... query on the model fill the items and often the selection to set afterwards, and
// pass both to ApplyReplaceItems. A query that returns false ends the command before any text is
// replaced. Commands with bOnlyCalc stop after the query, so they tell whether the command would
// work without carrying it out.
bool TFormZvk4Main::Operation_InsertSymbol_Return()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    // A line broken after a note, in the middle of a measure, is asked about first.
    const int editPos = model->GetCaretEditPos();
    // The tests run from left to right, so the hint is reached only when the caret is at neither
    // end of a line and the symbol at the edit position is neither a barline nor text. If the hint
    // returns false, the score stays as it was.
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

// Narrower than the command above: it returns false unless the caret is on an empty line that has
// an indent, which lets a caller fall back to another action.
bool TFormZvk4Main::Operation_RemoveParagraphIndentForEmptyLine()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode) || !model->CaretIsEmptyLineAndWithIndent())
        return false;
    return Operation_RemoveParagraphIndent();
}

// The order matters, because || runs the deletion only when the indent command returned false. On
// an empty indented line the first key press takes away the indent and deletes nothing; the next
// press finds no indent and goes on to the deletion.
bool TFormZvk4Main::Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce()
{
    return Operation_RemoveParagraphIndentForEmptyLine() || Operation_Delete_StandardMode(true);
}

// --- horizontal justification --------------------------------------------------------------------------

bool TFormZvk4Main::Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection, bool bAddUndoItem,
                                                          bool bSelectionOnly)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // The flag picks between the paragraphs touched by the selection and the whole score. An empty
    // or invalid range is turned away below, before the model is queried.
    const TQXRange paragraphs =
        bSelectionOnly ? model->GetParagraphIndexRangeFromSelection() : TQXRange(0, model->Paragraph_GetCount());
    TZvk4ABCTextReplaceItems items;
    if (paragraphs.IsInvalidOrEmpty() || !model->CanChangeParagraphOptions_JustifyHorz_Range(paragraphs, NewValue, items))
        return false;
    // Worked out before the text is replaced. It is handed over only when bClearSelection is set;
    // otherwise a null pointer goes in its place.
    const TrecZvk4Selection cleared = model->Selection_GetNewSelectionForClear();
    return ApplyReplaceItems(items, bClearSelection ? &cleared : nullptr, nullptr, false, bAddUndoItem);
}

// One new value is worked out for the whole score, not one for each paragraph: if the test returns
// false, all paragraphs are set to true, and if it returns true, all are set to false.
bool TFormZvk4Main::Operation_ToggleParagraphJustifyHorz_All()
{
    return Operation_SetParagraphJustifyHorz_All(!AllParagraphIsJustifyHorz(false), true, true, false);
}

// Same rule as above, but tested and applied on the selected paragraphs only. The selection is not
// cleared, so the command can be repeated on the same paragraphs.
bool TFormZvk4Main::Operation_ToggleParagraphJustifyHorz_Selection()
{
    if (!EditMode_IsStandardOrLayout(FEditMode))
        return false;
    return Operation_SetParagraphJustifyHorz_All(!AllParagraphIsJustifyHorz(true), false, true, true);
}

// Applies options that are already settled. The dialog variant below ends in this method, so the
// selection check here serves both ways in.
bool TFormZvk4Main::ForceJustify_SelectedLines(const TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options& Options)
{
    if (!CheckSelection_LayoutMode(false))
    {
        ShowMessage(QStringLiteral("请先抹黑一行或者多行，然后再操作."));
        return false;
    }
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    return GetSimpleBuffer()->CanForceJustify_SelectedLines(Options, items, selection) &&
           ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::ForceJustify_SelectedLines_WithDialog()
{
    // Checked before the dialog opens, so that nobody fills in options only to be told afterwards
    // that no lines are selected.
    if (!CheckSelection_LayoutMode(false))
    {
        ShowMessage(QStringLiteral("请先抹黑一行或者多行，然后再操作."));
        return false;
    }
    TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options options;
    ForceToJustify_OptionsSetToDefault(options);
    // The dialog works on the defaults set just above; if it returns false, no line is justified.
    return ExecuteForceToJustify(options, this) && ForceJustify_SelectedLines(options);
}

bool TFormZvk4Main::Operation_AlignLines(bool bUseNewMethod, bool bOnlyCalc)
{
    // One way of aligning: the columns of every multi-part system touched.
    Q_UNUSED(bUseNewMethod);
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsLayout(FEditMode))
        return false;
    const int caretLine = model->GetLineIndexOfCaret();
    const TQXRange lines = model->Selection_IsEmpty() ? TQXRange::Create2(caretLine, caretLine) : model->GetLineRangeFromSelection();
    const TQXRange systems = model->System_GetSystemLineRangeFromLineIndexRange(lines);
    TZvk4ABCTextReplaceItems items;
    bool bAnyMultiParts = false;
    // The range counts systems, not lines, and its end is included. A negative start is raised to
    // 0 so that no negative index reaches the model.
    for (int s = std::max(0, systems.StartIndex); s <= systems.GetEndIndex(); ++s)
    {
        // Systems with a single part are passed over without an error, so a selection may mix them
        // with multi-part ones.
        if (!model->System_IsMultiParts(s))
            continue;
        bAnyMultiParts = true;
        TZvk4ABCTextReplaceItems systemItems;
        // All or nothing: the first system that cannot be aligned ends the command, and the items
        // gathered from earlier systems are dropped unapplied. The message counts from 1, so index
        // 0 is shown as 1.
        if (!model->System_CanAlignColumns_SystemLine(s, systemItems))
        {
            if (!bOnlyCalc)
                ShowMessage(QStringLiteral("第%1行多声部的各声部小节数量或者小节时值不一致，无法对齐节拍.").arg(s + 1));
            return false;
        }
        // Gathered in one list so that all systems are changed by a single ApplyReplaceItems call.
        items.append(systemItems);
    }
    if (!bAnyMultiParts)
    {
        if (!bOnlyCalc)
            ShowMessage(QStringLiteral("请先将光标放在多声部之中，或者抹黑多声部所在的行."));
        return false;
    }
    // No items here means that the systems gave nothing to change. That returns false without a
    // message, both when only calculating and when carrying out the command.
    if (bOnlyCalc || items.isEmpty())
        return !items.isEmpty();
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// --- returns, page breaks and locked spacing ---------------------------------------------------------

bool TFormZvk4Main::Operation_InsertPageBreak(bool NewValue_bJustifyVert, bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model->CanInsertSymbol_PageBreak_Caret(NewValue_bJustifyVert, items, selection))
        return false;
    // Reached only after the query succeeded, so a pure calculation can answer true here without
    // touching the text.
    return bOnlyCalc || ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_Delete_LayoutMode(bool bForBackspace)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsLayout(FEditMode))
        return false;
    // The symbol next to the caret on the side the key deletes towards: left for Backspace, right
    // for Delete.
    const int target = bForBackspace ? model->GetCaretLeftPos() : model->GetCaretRightPos();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    // In layout mode a return beside the caret is the only symbol that may go, and only with no
    // selection and no highlight. Every other case gets the hint, so notes cannot be deleted by
    // accident while arranging lines.
    if (!model->Selection_IsEmpty() || !model->Highlight_IsEmpty() || !model->Basic_IsReturn(target) ||
        !model->CanDeleteBasicSymbol_Caret(bForBackspace, items, selection))
    {
        ShowOperationFailedHint(QStringLiteral("排版模式下能够删除的符号只有光标右侧的回车符(使用Delete键)或者光标左侧的回车符(Backspace键)."));
        return false;
    }
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_DeleteReturnOfCaretLine()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    return model->CanDeleteReturn_FromCaretLine(items) && ApplyReplaceItems(items, nullptr, nullptr, true);
}

bool TFormZvk4Main::Operation_UnlockAWCoef_Selection(bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    // The hint names the two conditions: there must be a selection, and its paragraph must not be
    // justified. It is held back when only calculating; the variant for whole lines below fails
    // without any hint.
    if (!model || !model->CanUnlockAWCoef_Selection(items, selection))
    {
        if (!bOnlyCalc)
            ShowOperationFailedHint(
                QStringLiteral("欲解锁若干连续符号的符号间距(前进宽度)，必须首先有选区, 并且所在段落不能两端对齐."));
        return false;
    }
    return bOnlyCalc || ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model || !model->CanUnlockAWCoef_SelectedLines(items, selection))
        return false;
    return bOnlyCalc || ApplyReplaceItems(items, &selection, nullptr, false);
}

// Does both jobs through one query and one replacement. bAddUndoItem is passed on, so a caller
// that makes this part of a larger change can pass false and add the undo step itself.
bool TFormZvk4Main::Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    return model->CanUnlockAWCoefAndRemoveIndent_SelectedLines(items, selection) &&
           ApplyReplaceItems(items, &selection, nullptr, false, bAddUndoItem);
}

bool TFormZvk4Main::Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsLayout(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model->CanAdjustMeasuresWidthToJustifyLine_Selection(bIgnoreLockedAWCoef, items, selection))
        return false;
    return bOnlyCalc || ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_NarrowBarlineRightGap(bool bAutoLayout)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The value -1 covers a missing buffer, and the test below turns away any negative index, so
    // the query gets a real measure only.
    const int measure = model ? model->GetMeasureIndexOfCaret() : -1;
    if (!model || !EditMode_IsLayout(FEditMode) || !model->Selection_IsEmpty() || measure < 0)
    {
        ShowMessage(QStringLiteral("此操作必须在排版模式，光标定位到要操作的小节内部(不能有选区)。"));
        return false;
    }
    TZvk4ABCTextReplaceItems items;
    return model->CanNarrowBarlineRightGap(measure, bAutoLayout, items) &&
           ApplyReplaceItems(items, nullptr, nullptr, false);
}
