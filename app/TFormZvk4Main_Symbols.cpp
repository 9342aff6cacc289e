// Symbol insertion and deletion commands: typed notes, meters, texts, barlines, their insert
// dialogs, and Delete and Backspace of the standard mode.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormEditBarline.h"
#include "dialogs/TZvk4FormEditMeter.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TZvk4FormEditText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecZvk4Pitch.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolMeter.h"
#include "symbols/TrecZvk4SymbolText.h"

#include <algorithm>

TZvk4DialogHook<TrecZvk4FormInfo_EditMeter> TFormZvk4Main::EditMeterHook("TZvk4FormEditMeter");
TZvk4DialogHook<TrecZvk4FormInfo_EditBarline> TFormZvk4Main::EditBarlineHook("TZvk4FormEditBarline");
TZvk4DialogHook<TrecZvk4FormInfo_EditText> TFormZvk4Main::EditTextHook("TZvk4FormEditText");

bool TFormZvk4Main::ExecuteEditMeter(TrecZvk4FormInfo_EditMeter& AInfo)
{
    // The leading :: picks the free function. Without it the name would find this one-argument
    // member first.
    return ::ExecuteEditMeter(AInfo, this);
}

bool TFormZvk4Main::ExecuteEditBarline(TrecZvk4FormInfo_EditBarline& AInfo)
{
    return ::ExecuteEditBarline(AInfo, this);
}

bool TFormZvk4Main::ExecuteEditText(TrecZvk4FormInfo_EditText& AInfo)
{
    // A set hook takes the place of the dialog: it fills AInfo itself, and its result counts as
    // the user's OK or Cancel.
    return EditTextHook ? EditTextHook(AInfo) : ::ExecuteEditText(AInfo, this);
}

// --- notes -------------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_InsertSymbol_SingleNote(int ADigit, int AOctave, int AAccidental,
                                                      TZvk4Duration ADuration)
{
    if (!EditMode_IsStandard(FEditMode))
        return false;
    TrecZvk4Pitch pitch;
    // Digits 0 to 7 give a normal pitch. With another digit, such as 8 or -1, a drum pitch is
    // made, and AOctave and AAccidental play no part.
    if (ADigit >= 0 && ADigit <= 7)
        pitch.Initialize_ToNormalPitch(TZvk4Digit(ADigit), TZvk4Octave(AOctave), AAccidental);
    else
        pitch.Initialize_ToDrumPitch(QString(), false);
    return Operation_InsertSymbol_SingleNote(pitch, ADuration);
}

// Enters one typed note at the caret. The model works out the replacements, the new selection and
// whether a barline came with the note. The form applies them, updates the typed note count,
// sounds the note and then looks at the line's width.
bool TFormZvk4Main::Operation_InsertSymbol_SingleNote(const TrecZvk4Pitch& APitch, TZvk4Duration ADuration)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsStandard(FEditMode) || !model)
        return false;
    TrecZvk4MusicPureNote note;
    note.Initialize(APitch, ADuration);
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    bool bBarline = false;
    const bool bDone = model->CanInsertSymbol_PureNote_Caret(&note, items, selection, bBarline) &&
                       ApplyReplaceItems(items, &selection, nullptr, true);
    // The condition groups as (bDone && bBarline). A note entered together with a barline is the
    // first one after it, so the count restarts at 1. Without a barline, a count of 3 becomes 4.
    TZvk4SimpleBuffer::TypedNoteCount = bDone && bBarline ? 1 : TZvk4SimpleBuffer::TypedNoteCount + 1;
    if (!bDone)
        return false;
    NoteOn_Caret();
    // The line grew too wide: it breaks after the note, as an edit of its own.
    if (TZvk4SimpleBuffer* after = GetSimpleBuffer())
        if (after->CanInsertReturnIfOverWidth(items, selection))
            ApplyReplaceItems(items, &selection, nullptr, true);
    // The result speaks for the note alone: whether a line break was needed, or could be made,
    // does not change it.
    return true;
}

bool TFormZvk4Main::Operation_InsertNote_WithDialog()
{
    TrecZvk4FormInfo_EditNote info;
    info.SetToDefault();
    // Cancelling the dialog ends the && here, before any edit is worked out.
    return ExecuteEditNote(info) && Operation_EditSymbol_Note(setAdd, -1, false, info.Value.ABCText);
}

// Common frame of the caret insertions. ACompute fills the replacements and the selection that
// follows them, and returns false to refuse. Only standard mode is accepted, and nothing is
// applied after a refusal.
bool TFormZvk4Main::ApplyCaretInsert(
    const std::function<bool(TZvk4SimpleBuffer&, TZvk4ABCTextReplaceItems&, TrecZvk4Selection&)>& ACompute)
{
    // Reset before the checks, so even a refused insertion ends the run of typed notes.
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsStandard(FEditMode) || !model)
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    return ACompute(*model, items, selection) && ApplyReplaceItems(items, &selection, nullptr, true);
}

// --- meters and texts --------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_InsertSymbol_Meter(const TrecZvk4Meter& Meter)
{
    // Capturing by reference is fine because ApplyCaretInsert calls the lambda before it returns
    // and does not keep it.
    return ApplyCaretInsert([&](TZvk4SimpleBuffer& AModel, TZvk4ABCTextReplaceItems& AItems, TrecZvk4Selection& ASelection)
                            { return AModel.CanInsertSymbol_Meter_Caret(Meter, AItems, ASelection); });
}

// Takes one of three routes: adding at the caret in standard mode, changing the meter at
// AMeterForDblClick in standard mode, or editing the highlighted meter in the other modes. With
// bOnlyCalc the result only tells whether the edit is possible, and the score is not touched.
bool TFormZvk4Main::Operation_EditSymbol_Meter(TZvk4SymbolEditType AEditType, int AMeterForDblClick,
                                               const TrecZvk4SymbolMeter& NewValue, bool bOnlyCalc)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    if (AEditType == setAdd)
    {
        if (!EditMode_IsStandard(FEditMode))
            return false;
        const int insertPos = model->GetCaretRightPos();
        if (!model->CanEditSymbol_Meter(setAdd, insertPos, NewValue, items))
            return false;
        if (bOnlyCalc)
            return true;
        TrecZvk4Selection selection;
        // The new meter takes index insertPos, so the empty selection is put on that same index.
        // If insertPos is 5, the meter becomes symbol 5 and the caret goes there.
        selection.InitializeToEmpty(insertPos, true);
        return ApplyReplaceItems(items, &selection, nullptr, true);
    }
    if (EditMode_IsStandard(FEditMode))
    {
        // Standard mode changes a meter by its index and does not remove one here: setRemove ends
        // with false.
        if (AEditType != setChange || !model->CanEditSymbol_Meter(setChange, AMeterForDblClick, NewValue, items))
            return false;
        return bOnlyCalc || ApplyReplaceItems(items, nullptr, nullptr, false);
    }
    TrecZvk4Highlight highlight;
    // The highlight decides which meter is meant, so AMeterForDblClick is ignored on this route.
    // The model also returns the highlight that fits the edited text.
    if (!model->CanEditSymbol_Meter_Highlight(AEditType, NewValue, items, highlight))
        return false;
    return bOnlyCalc || ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_InsertMeter_WithDialog()
{
    TrecZvk4FormInfo_EditMeter info;
    info.SetToDefault();
    const bool bOK = ExecuteEditMeter(info);
    return bOK && Operation_EditSymbol_Meter(setAdd, -1, info.Value, false);
}

// Adds, changes or removes a text. Each case only computes, and a single call at the end applies
// the result, so bOnlyCalc can stop all three cases at one place.
bool TFormZvk4Main::Operation_EditSymbol_Text(TZvk4SymbolEditType AEditType, int ATextForDblClick,
                                              const QString& NewText_ABC, bool bOnlyCalc)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // Selection and highlight start as copies of the current ones. A change leaves both as they
    // are, while adding and removing let the model replace the selection.
    const TrecZvk4Highlight highlight = model->Highlight_Get();
    TrecZvk4Selection selection = model->Selection_Get();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4SymbolText value;
    value.Initialize(NewText_ABC);
    bool bDone = false;
    switch (AEditType)
    {
    case setAdd:
        bDone = model->CanInsertSymbol_Text_Caret(NewText_ABC, items, selection);
        break;
    // Standard mode uses the index passed in. Extend mode ignores it and takes the highlighted
    // symbol, provided that this is a text. Other modes leave bDone false.
    case setChange:
        if (EditMode_IsStandard(FEditMode))
            bDone = model->CanEditSymbol_Text(setChange, ATextForDblClick, value, items);
        else if (EditMode_IsExtend(FEditMode) && model->Highlight_IsText())
            bDone = model->CanEditSymbol_Text(setChange, model->Highlight_GetBasicIndex(), value, items);
        break;
    case setRemove:
        // The first argument is the Backspace flag, as in Operation_Delete_StandardMode. With a
        // text at the caret's edit position the call works like Backspace, otherwise like Delete.
        if (EditMode_IsStandard(FEditMode))
            bDone = model->CanDeleteBasicSymbol_Caret(model->Basic_IsText(model->GetCaretEditPos()), items, selection);
        break;
    }
    if (!bDone || bOnlyCalc)
        return bDone;
    return ApplyReplaceItems(items, &selection, &highlight, true);
}

bool TFormZvk4Main::Operation_InsertSymbol_ShengLueHao()
{
    return Operation_EditSymbol_Text(setAdd, -1, QStringLiteral("……"), false);
}

bool TFormZvk4Main::Operation_InsertText_WithDialog()
{
    TrecZvk4FormInfo_EditText info;
    info.SetToDefault();
    // A trial run with bOnlyCalc set: if no text can go in at the caret, the dialog is not opened
    // at all.
    if (!Operation_EditSymbol_Text(setAdd, -1, info.Text_ABC, true))
        return false;
    // Where the preview puts the new text: after the caret's symbol, or at the line's left.
    if (const TZvk4SimpleBuffer* model = GetSimpleBuffer())
    {
        // Line, first symbol and edit position are taken from the caret before the dialog opens,
        // since the preview must show the text at its future place.
        const int line = model->GetLineIndexOfCaret();
        const int first = model->Line_GetFirstBasicIndex(line);
        const int editPos = model->GetCaretEditPos();
        if (const TZvk4Symbol* start = model->Basic_GetSymbol(first))
            info.ForPreview_FirstSymbolRefPt = start->Pos();
        TZvk4Symbol* caretSymbol = model->Basic_GetSymbol(editPos);
        const TrecZvk4CaretPos_Index caret = model->Selection_GetCaretPos();
        // With no symbol at the caret, or with the caret on the left side of the line's first
        // symbol, the new text starts the line. Its left edge is then the paper's layout margin
        // plus the line's indent.
        if (!caretSymbol || (!caret.bRight && editPos == first))
            info.ForPreview_X_Left =
                DocOptions_Current().Param_Paper.GetLayoutLeft() + model->Line_GetIndent(line);
        else
        {
            // Otherwise the text starts to the right of the caret's symbol, after the gap
            // coefficient converted to world units. A right edge at 200 and a gap of 10 put it at
            // 210.
            info.ForPreview_X_Left = caretSymbol->BoundsWithPos().GetRight() +
                                     CoefToWorld_X(DocOptions_Current().Param_HorzSpacing_Gap.Note_Other);
            if (first >= 0 && editPos >= first)
                info.ForPreview_ABCText_Left =
                    model->GetABCText(model->GetABCTextRangeFromBasicIndexRange(TQXRange::Create2(first, editPos)));
        }
    }
    // An empty field would leave an invisible empty text in the score.
    if (!ExecuteEditText(info) || (info.EditType == setAdd && info.Text_ABC.isEmpty()))
        return false;
    // The edit type comes from the dialog and may differ from setAdd, so the check above turns
    // away an empty text only when one is being added.
    return Operation_EditSymbol_Text(info.EditType, -1, info.Text_ABC, false);
}

// --- barlines ----------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditSymbol_Barline(TZvk4SymbolEditType AEditType, int ABarlineForDblClick,
                                                 TZvk4SymbolElementEditTypes_Barline SymbolElementEditType,
                                                 const TrecZvk4SymbolBarline& Value, bool bOnlyCalc)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    if (AEditType == setAdd)
    {
        // Adding needs standard mode with neither a selection nor a highlight, so the caret alone
        // decides the place.
        if (!EditMode_IsStandard(FEditMode) || !model->InternalStatus.IsEmpty_SelectionAndHighlight())
            return false;
        const int insertPos = model->GetCaretRightPos();
        if (!model->CanEditSymbol_Barline(setAdd, insertPos, SymbolElementEditType, Value, items))
            return false;
        if (bOnlyCalc)
            return true;
        TrecZvk4Selection selection;
        selection.InitializeToEmpty(insertPos, true);
        return ApplyReplaceItems(items, &selection, nullptr, true);
    }
    if (EditMode_IsStandard(FEditMode))
    {
        // Only a change passes here, addressed by ABarlineForDblClick. Removal with a barline
        // highlighted goes through the extend mode branch below.
        if (AEditType != setChange ||
            !model->CanEditSymbol_Barline(setChange, ABarlineForDblClick, SymbolElementEditType, Value, items))
            return false;
        return bOnlyCalc || ApplyReplaceItems(items, nullptr, nullptr, false);
    }
    if (EditMode_IsExtend(FEditMode) && !model->Highlight_IsEmpty())
    {
        if (!model->CanEditSymbol_Barline(AEditType, ABarlineForDblClick, SymbolElementEditType, Value, items))
            return false;
        if (bOnlyCalc)
            return true;
        // An empty highlight is passed instead of a null pointer, which asks for the highlight to
        // be cleared together with the edit.
        TrecZvk4Highlight none;
        none.Clear();
        return ApplyReplaceItems(items, nullptr, &none, false);
    }
    // Reached in extend mode without a highlight and in modes other than standard and extend.
    return false;
}

bool TFormZvk4Main::Operation_InsertOrReplaceBarline_Caret(TZvk4BarlineStyle Style)
{
    return ApplyCaretInsert([&](TZvk4SimpleBuffer& AModel, TZvk4ABCTextReplaceItems& AItems, TrecZvk4Selection& ASelection)
                            { return AModel.CanInsertOrReplaceBarline_Style_Caret(Style, AItems, ASelection); });
}

bool TFormZvk4Main::Operation_InsertOrToggleBarline_Style()
{
    if (!ApplyCaretInsert([&](TZvk4SimpleBuffer& AModel, TZvk4ABCTextReplaceItems& AItems, TrecZvk4Selection& ASelection)
                          { return AModel.CanInsertOrToggleBarline_Style_Caret(AItems, ASelection); }))
        return false;
    // Sounding notes are stopped only once the barline is in. A refused insertion returns earlier
    // and leaves them alone.
    NotesOff(true);
    return true;
}

bool TFormZvk4Main::Operation_InsertBarline_WithDialog()
{
    TrecZvk4FormInfo_EditBarline info;
    info.SetToDefault();
    if (!ExecuteEditBarline(info))
        return false;
    // A repeat with several dots has its own insertion method, which needs just the side and the
    // number of dots. The rest of the dialog's value is not used then.
    if (info.MultiDotsRepeat_Enable)
        return Operation_InsertMultiDotsRepeatBarline_Caret(info.MultiDotsRepeat_bStart, info.MultiDotsRepeat_DotsCount);
    return Operation_EditSymbol_Barline(setAdd, -1, TZvk4SymbolElementEditTypes_Barline(), info.Value, false);
}

// --- deletion ----------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_Delete_StandardMode(bool bForBackspace)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsStandard(FEditMode) || !model)
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (model->CanDeleteBasicSymbol_Selection(true, items, selection))
        return ApplyReplaceItems(items, &selection, nullptr, false);
    // Read before the edit, because afterwards the caret stands at another symbol. Only Backspace
    // can set it, so Delete leaves the typed note count alone.
    const bool bOverNote = bForBackspace && model->Basic_IsNote(model->GetCaretEditPos());
    if (!model->CanDeleteBasicSymbol_Caret(bForBackspace, items, selection))
        return false;
    // Backspace over a note takes it out of the count again: 3 becomes 2, and 0 stays 0.
    if (bOverNote)
        TZvk4SimpleBuffer::TypedNoteCount = std::max(0, TZvk4SimpleBuffer::TypedNoteCount - 1);
    return ApplyReplaceItems(items, &selection, nullptr, true);
}
