// Drum notes and interlude brackets of the main window: the drum dialog, a drum character
// stepped, brackets added, changed, removed and toggled.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "dialogs/TZvk4FormChangeNoteToDrum.h"
#include "dialogs/TZvk4FormEditAccompMarker.h"
#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"

// When set, this runs in place of the drum dialog; its result counts as the dialog's, and it may
// fill the info just as the dialog would.
std::function<bool(TrecZvk4FormInfo_ChangeNoteToDrum&)> TFormZvk4Main::ChangeNoteToDrumHook;
TZvk4DialogHook<TrecZvk4FormInfo_EditAccompMarker> TFormZvk4Main::EditAccompMarkerHook("TZvk4FormEditAccompMarker");
// Asked before each bracket of the toggle with 1 or 2. A false answer makes that step fail, and
// for step 2 this leads into the restore of text and selection.
std::function<bool(int)> TFormZvk4Main::ToggleAccompMarkerStepHook;

bool TFormZvk4Main::ExecuteChangeNoteToDrum(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo)
{
    // The leading :: reaches the free function that shows the dialog; without it the name would
    // find this method, which takes no parent.
    return ChangeNoteToDrumHook ? ChangeNoteToDrumHook(AInfo) : ::ExecuteChangeNoteToDrum(AInfo, this);
}

bool TFormZvk4Main::ExecuteEditAccompMarker(TrecZvk4FormInfo_EditAccompMarker& AInfo)
{
    return ::ExecuteEditAccompMarker(AInfo, this);
}

// --- drums -------------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_ChangeToToDrum_CaretOrSelection()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TrecZvk4FormInfo_ChangeNoteToDrum info;
    info.SetToDefault();
    // This choice holds for the whole command: with no selection drum characters are inserted at
    // the caret, otherwise the selected notes are converted.
    const bool bInsert = model->Selection_IsEmpty();
    const TQXRange range = model->Selection_GetBasicRange();
    if (bInsert)
        info.bInsertChar = true;
    else
    {
        int offset = 0, beatPos = 0;
        TrecZvk4Meter meter;
        // The dialog's preview starts at the index found here for the selection's start and runs
        // to the selection's end. The call also fills offset, meter and beatPos, which tell the
        // dialog how the previewed text lies in its beat. A negative index ends the command before
        // any dialog appears.
        const int from = model->FindFullBeatNote_ForAttachBranchPreview(range.StartIndex, offset, meter, beatPos);
        if (from < 0)
            return false;
        const TQXRange preview = TQXRange::Create2(from, range.GetEndIndex());
        if (preview.Length <= 0 || !model->Basic_CheckIndex(preview))
            return false;
        info.bInsertChar = false;
        info.ABCText_Voice = model->GetABCTextFromBasicIndexRange(preview, true, true);
        info.NoteOffset_FullBeat = offset;
        info.InitMeter_FullBeat.Initialize(meter.FenZi, meter.FenMu);
        info.InitBeatPos_8thCount_FullBeat = beatPos;
    }
    if (!ExecuteChangeNoteToDrum(info))
        return false;
    // The dialog may have run the event loop: ask the model again.
    model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    // Caret and selection are read again from the fresh model, while insert or convert stays as
    // decided before the dialog. The model only works out the items here; the text changes in
    // ApplyReplaceItems.
    const bool bDone = bInsert ? model->CanInsertDrums(model->GetCaretRightPos(), info.Value, items)
                               : model->CanConvertNoteToDrum_Range(model->Selection_GetBasicRange(), info.Value, items);
    if (!bDone)
        return false;
    const TrecZvk4Selection empty = model->Selection_GetEmpty();
    return ApplyReplaceItems(items, &empty, nullptr, false);
}

bool TFormZvk4Main::Operation_AdjustDrumChar_Highlight(bool bPrevChar)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // bPrevChar gives the direction of the step. If the highlighted symbol cannot be stepped, the
    // text stays as it was.
    if (!model->CanAdjustDrumChar(model->Highlight_GetBasicIndex(), bPrevChar, item))
        return false;
    TZvk4ABCTextReplaceItems items = {item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

char16_t TFormZvk4Main::ChooseCoreFontDrumGlyph()
{
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForInternalUsage();
    info.InitPageIndex = 0;
    // Zero stands for a cancelled dialog, and the caller takes it as no choice made.
    if (!::ExecuteEditAttachExtend_GetABCText(info, this))
        return 0;
    return info.GetUnicode();
}

bool TFormZvk4Main::Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog()
{
    int note = -1;
    // Checked first, so the glyph dialog does not open without a suitable highlighted symbol. The
    // call sets note, the index used for the change further down.
    if (!CheckHighlightedBasicSymbol_ExtendMode(true, note))
        return false;
    const char16_t glyph = ChooseCoreFontDrumGlyph();
    // The dialog may have run the event loop: ask the model again.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || glyph == 0)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanChangeNoteToDrum(note, QString(QChar(glyph)), item, true))
        return false;
    TZvk4ABCTextReplaceItems items = {item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// --- interlude brackets --------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditSymbol_AccompMarker(TZvk4SymbolEditType AEditType, int AAccompMarkerForDblClick,
                                                      bool bOnlyCalc, const TrecZvk4SymbolAccompMarker& Value)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    // Three routes follow. A marker index of 0 or more in standard mode edits that marker.
    // Otherwise change and remove work on the highlighted marker, and what remains adds a bracket
    // at the caret. A call with setAdd and -1, as the dialog command makes, passes both conditions
    // by and reaches the caret route.
    if (EditMode_IsStandard(FEditMode) && AAccompMarkerForDblClick >= 0)
    {
        if (!model->CanEditSymbol_AccompMarker(AEditType, AAccompMarkerForDblClick, Value, items))
            return false;
        // With bOnlyCalc the answer is only whether the edit is possible; the items are dropped
        // and the text is not touched. The other two routes keep the same rule.
        return bOnlyCalc || ApplyReplaceItems(items, nullptr, nullptr, false);
    }
    if (AEditType == setChange || AEditType == setRemove)
    {
        if (!model->Highlight_IsAccompMarker() ||
            !model->CanEditSymbol_AccompMarker(AEditType, model->Highlight_GetBasicIndex(), Value, items))
            return false;
        if (bOnlyCalc)
            return true;
        // A cleared copy of the highlight goes along with the edit, because the highlighted index
        // may no longer name the same symbol once the text is replaced.
        TrecZvk4Highlight cleared = model->Highlight_Get();
        cleared.Clear();
        return ApplyReplaceItems(items, nullptr, &cleared, false);
    }
    // Adding needs a bare caret: a selection or a highlight refuses it. The edit type is given as
    // setAdd outright, since change and remove have already returned.
    if (!model->Selection_IsEmpty() || !model->Highlight_IsEmpty() ||
        !model->CanEditSymbol_AccompMarker(setAdd, model->GetCaretRightPos(), Value, items))
        return false;
    if (bOnlyCalc)
        return true;
    // Taken before the replacement, while the model still describes the text the items were worked
    // out for.
    const TrecZvk4Selection selection = model->Selection_GetNewSelectionAfterInsertSymbol();
    return ApplyReplaceItems(items, &selection, nullptr, true);
}

bool TFormZvk4Main::Operation_InsertSymbol_AccompMarker(bool bEnd)
{
    return ApplyCaretInsert([bEnd](TZvk4SimpleBuffer& AModel, TZvk4ABCTextReplaceItems& AItems,
                                   TrecZvk4Selection& ASelection)
                            { return AModel.CanInsertSymbol_AccompMarker_Caret(bEnd, AItems, ASelection); });
}

bool TFormZvk4Main::Operation_InsertAccompMarker_WithDialog()
{
    TrecZvk4FormInfo_EditAccompMarker info;
    info.SetToDefault();
    // A cancelled dialog ends the && before the edit, so nothing is inserted.
    return ExecuteEditAccompMarker(info) && Operation_EditSymbol_AccompMarker(setAdd, -1, false, info.Value);
}

bool TFormZvk4Main::Operation_ToggleAccompMarker_Selection_New()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FABCSynRichEdit)
        return false;
    const TQXRange range = model->Selection_GetBasicRange();
    if (range.Length <= 0 || !model->Basic_CheckIndex(range))
        return false;
    TZvk4ABCTextReplaceItems items;
    // Adding brackets is tried first, and removal only when adding is not possible. These items
    // serve purely as a test: the edits themselves are worked out one by one in step, because the
    // first bracket shifts the indexes the second depends on.
    const bool bAdd = model->CanConvetRange_ToAccomp(range, items);
    if (!bAdd && !model->CanConvetRange_ToNonAccomp(range, items))
        return false;

    // The brackets go one at a time; the first is undone when the second does not go.
    const QString textBefore = FABCSynRichEdit->GetLinesText();
    const bool bModifiedBefore = FABCSynRichEdit->MyModified;
    // Text, modified flag and selection are copied before the first step, as they are what a
    // failed second step puts back.
    const TrecZvk4Selection selectionBefore = model->Selection_Get();
    // Places the caret, then asks the model afresh for the items of one bracket and applies them.
    // bEnd tells the opening side from the closing side. The first step passes no selection for
    // afterwards, since the second sets its own caret; the second passes the final one.
    const auto step = [&](int AStep, const TrecZvk4Selection& ACaret, bool bEnd, bool bSetSelection)
    {
        SetSelection(ACaret);
        TZvk4SimpleBuffer* m = GetSimpleBuffer();
        TZvk4ABCTextReplaceItems stepItems;
        TrecZvk4Selection after;
        if (!m || (ToggleAccompMarkerStepHook && !ToggleAccompMarkerStepHook(AStep)))
            return false;
        const bool bOk = bAdd ? m->CanInsertSymbol_AccompMarker_Caret(bEnd, stepItems, after)
                              : m->CanDeleteBasicSymbol_Caret(bEnd, stepItems, after);
        return bOk && ApplyReplaceItems(stepItems, bSetSelection ? &after : nullptr, nullptr, true, false);
    };
    TrecZvk4Selection caret;
    caret.InitializeToEmpty(range.StartIndex, false);
    const int countBefore = model->Basic_GetCount();
    if (!step(1, caret, false, false))
    {
        // Only the caret has to go back here, so the text copy is not used.
        SetSelection(selectionBefore);
        return false;
    }
    // The range's last symbol moved by what the first step put in or took out (a barline
    // may have come with the bracket).
    model = GetSimpleBuffer();
    if (!model)
        return false;
    // The growth in symbols corrects the end index. With a range ending at 14 and 50 symbols
    // before, one added bracket makes 51, so the caret goes to 14 + 51 - 50 = 15. A bracket with a
    // barline gives 16, and one removed bracket gives 13.
    caret.InitializeToEmpty(range.GetEndIndex() + model->Basic_GetCount() - countBefore, true);
    if (!step(2, caret, true, true))
    {
        // All or nothing: the text and selection from before the first bracket.
        FABCSynRichEdit->SetLinesText(textBefore);
        // Set after the text, so that the flag ends at its old value whatever SetLinesText does to
        // it.
        FABCSynRichEdit->MyUpdateModifiedStatus(bModifiedBefore);
        Redraw(false);
        // The old selection holds indexes into the old text, so it returns only after that text is
        // back and redrawn.
        SetSelection(selectionBefore);
        Redraw_Fast(true);
        return false;
    }
    // Reached only when both brackets went through, so the pair gets one undo item and a toggle
    // that was taken back adds none here.
    UndoRedo_AddItem();
    return true;
}
