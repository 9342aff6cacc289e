// The editors a double click or Enter on the highlight opens: the symbol's dialog filled from the
// symbol, the edit asked first, then applied as the dialog returns it. A double click passes the
// symbol's index to the edit command, the highlight form -1 (the command takes the highlight).

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormEditCustomTaoDiSymbol.h"
#include "dialogs/TFormEditQRCode.h"
#include "dialogs/TZvk4FormEditAccompMarker.h"
#include "dialogs/TZvk4FormEditArticulation.h"
#include "dialogs/TZvk4FormEditAttachArc.h"
#include "dialogs/TZvk4FormEditAttachBrace.h"
#include "dialogs/TZvk4FormEditAttachDynamic.h"
#include "dialogs/TZvk4FormEditAttachExtend.h"
#include "dialogs/TZvk4FormEditAttachFangZi.h"
#include "dialogs/TZvk4FormEditAttachOften.h"
#include "dialogs/TZvk4FormEditAttachText.h"
#include "dialogs/TZvk4FormEditBarline.h"
#include "dialogs/TZvk4FormEditLyric.h"
#include "dialogs/TZvk4FormEditMemo.h"
#include "dialogs/TZvk4FormEditMeter.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TZvk4FormEditText.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "dialogs/TZvk5FormEditLinesAndCurves.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "foundation/TrecLinesAndCurvesData.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolAccompMarker.h"
#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolMeter.h"
#include "symbols/TZvk4SymbolText.h"

namespace
{
using TExecuteEditAttachments = bool (*)(TrecZvk4FormInfo_EditAttachments&, QWidget*);
using TEditAttachments = bool (TFormZvk4Main::*)(TZvk4SymbolEditType, int, const TrecZvk4SectionItem_Attachments&,
                                                 bool);

// Ties an attachment type to its dialog and its edit command, so that DblClickEditor_Attachment
// can serve all seven types with one sequence of steps.
struct TAttachmentEditor
{
    TZvk4SymbolType Type;
    // Shows the dialog and writes the user's input back into the info record; false means that
    // nothing is to be applied.
    TExecuteEditAttachments Execute;
    // Called twice per edit with the same index: with a last argument of true to ask whether the
    // edit is possible, then with false to carry it out.
    TEditAttachments Command;
};

// A new attachment type needs a row here. Without one AttachmentEditorOf returns null, and a
// double click or Enter on such a symbol does nothing.
const TAttachmentEditor cAttachmentEditors[] = {
    {sbstAttachText, &ExecuteEditAttachText, &TFormZvk4Main::Operation_EditAttachText},
    {sbstAttachExtend, &ExecuteEditAttachExtend, &TFormZvk4Main::Operation_EditAttachExtend},
    {sbstAttachOften, &ExecuteEditAttachOften, &TFormZvk4Main::Operation_EditAttachOften},
    {sbstAttachDynamic, &ExecuteEditAttachDynamic, &TFormZvk4Main::Operation_EditAttachDynamic},
    {sbstAttachArc, &ExecuteEditAttachArc, &TFormZvk4Main::Operation_EditAttachArc},
    {sbstAttachFangZi, &ExecuteEditAttachFangZi, &TFormZvk4Main::Operation_EditAttachFangZi},
    {sbstAttachBrace, &ExecuteEditAttachBrace, &TFormZvk4Main::Operation_EditAttachBrace},
};

const TAttachmentEditor* AttachmentEditorOf(TZvk4SymbolType AType)
{
    for (const TAttachmentEditor& editor : cAttachmentEditors)
        if (editor.Type == AType)
            return &editor;
    return nullptr;
}

// Null when the symbol is of another class or when the model returns no symbol, so one test of the
// result covers a bad index and a wrong type. The model must not be null.
template <class TSymbol> TSymbol* BasicSymbolOf(const TZvk4SimpleBuffer& AModel, int AIndex)
{
    return dynamic_cast<TSymbol*>(AModel.Basic_GetSymbol(AIndex));
}
} // namespace

// --- notes, texts, barlines, meters and brackets -----------------------------------------------------

bool TFormZvk4Main::DblClickEditor_Note(int ANote, int ACommandIndex)
{
    // ANote is the symbol whose text fills the dialog, ACommandIndex the one handed to the
    // command; the two differ only in the highlight form, where the latter is -1.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !model->Basic_IsNote(ANote))
        return false;
    TrecZvk4FormInfo_EditNote info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.ABCText = model->GetABCTextFromBasicIndex(ANote, false);
    // The command refuses a change to the same text, so the check asks the computation itself.
    TZvk4ABCTextReplaceItems items;
    if (!model->CanEditNote(setChange, ANote, info.Value.ABCText, items))
        return false;
    if (!ExecuteEditNote(info))
        return false;
    // The items computed above are dropped; the command gets only the new text and works out its
    // own replacement. The edit goes in as a change, whatever edit type the dialog left in the
    // record.
    return Operation_EditSymbol_Note(setChange, ACommandIndex, false, info.Value.ABCText);
}

bool TFormZvk4Main::DblClickEditor_Text(int AText, int ACommandIndex)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4SymbolText* symbol = model ? BasicSymbolOf<TZvk4SymbolText>(*model, AText) : nullptr;
    if (!symbol)
        return false;
    TrecZvk4FormInfo_EditText info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Text_ABC = symbol->Text();
    // The preview draws the text where it stands, after the voice text of its line before it.
    info.ForPreview_X_Left = symbol->BoundsWithPos().X;
    const int first = model->Line_GetFirstBasicIndex(model->Basic_GetLineIndex(AText));
    // The first symbol of the line gives the reference point for the preview. If there is none,
    // the default stays.
    if (const TZvk4Symbol* start = model->Basic_GetSymbol(first))
        info.ForPreview_FirstSymbolRefPt = start->Pos();
    // Collects the text from the line's start up to the symbol before this one. With first 10 and
    // AText 14 the range runs from 10 to 13. When the text itself starts the line, first equals
    // AText and the range would be 10 to 9, so the left part is left at its default.
    if (first >= 0 && first < AText)
        info.ForPreview_ABCText_Left =
            model->GetABCText(model->GetABCTextRangeFromBasicIndexRange(TQXRange::Create2(first, AText - 1)));
    // Asked with the present text and a last argument of true, so a text that cannot be edited
    // never gets as far as a dialog.
    if (!Operation_EditSymbol_Text(setChange, ACommandIndex, info.Text_ABC, true))
        return false;
    // An empty field would leave an invisible empty text in the score.
    if (!ExecuteEditText(info) || info.Text_ABC.isEmpty())
        return false;
    // The edit type is taken from the record again, because the dialog may have changed it from
    // the setChange it was given.
    return Operation_EditSymbol_Text(info.EditType, ACommandIndex, info.Text_ABC, false);
}

// The barline's dialog also sets or takes off the multi-dot repeat drawn over it; the edit is the
// barline's own index in both forms.
bool TFormZvk4Main::DblClickEditor_Barline(int ABarline)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const TZvk4SymbolBarline* symbol = model ? BasicSymbolOf<TZvk4SymbolBarline>(*model, ABarline) : nullptr;
    if (!symbol)
        return false;
    TrecZvk4FormInfo_EditBarline info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value = symbol->Rec();
    // Only receives an output of the call below; nothing here reads it afterwards.
    int extend = -1;
    // The return value tells whether a repeat is drawn over the barline, and the same call fills
    // in its start flag and dot count for the dialog.
    info.MultiDotsRepeat_Enable =
        model->Basic_WithMultiDotsRepeat(ABarline, info.MultiDotsRepeat_bStart, info.MultiDotsRepeat_DotsCount, extend);
    // Gives the dialog a starting count of 3 for a barline without the repeat, in case the user
    // switches it on.
    if (!info.MultiDotsRepeat_Enable)
        info.MultiDotsRepeat_DotsCount = 3;
    TZvk4ABCTextReplaceItems items;
    // Asked with the barline's present values, only to learn whether it can be changed at all. The
    // items filled here describe no change by the user.
    if (!model->CanChangeBarline_WithMultiDotsRepeat(ABarline, info.Value.BarlineStyle, info.MultiDotsRepeat_Enable,
                                                     info.MultiDotsRepeat_bStart, info.MultiDotsRepeat_DotsCount,
                                                     items))
        return false;
    if (!ExecuteEditBarline(info))
        return false;
    // The model may have been rebuilt while the dialog was open.
    model = GetSimpleBuffer();
    // Asked again with the values the dialog returned. This is the call whose items are applied,
    // and it can refuse a combination that the first one could not have known about. The old
    // symbol pointer is not used after the dialog.
    if (!model || !model->CanChangeBarline_WithMultiDotsRepeat(
                      ABarline, info.Value.BarlineStyle, info.MultiDotsRepeat_Enable, info.MultiDotsRepeat_bStart,
                      info.MultiDotsRepeat_DotsCount, items))
        return false;
    // No edit command stands in between here, unlike in the other editors: the replacements go
    // straight to the document, with null for both pointer arguments.
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::DblClickEditor_AccompMarker(int AAccompMarker, int ACommandIndex)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const TZvk4SymbolAccompMarker* symbol =
        model ? BasicSymbolOf<TZvk4SymbolAccompMarker>(*model, AAccompMarker) : nullptr;
    if (!symbol)
        return false;
    TrecZvk4FormInfo_EditAccompMarker info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value = symbol->Rec();
    // The order of the two conditions matters: the command is asked first, and the dialog opens
    // only if it agrees.
    if (!Operation_EditSymbol_AccompMarker(setChange, ACommandIndex, true, info.Value) ||
        !ExecuteEditAccompMarker(info))
        return false;
    return Operation_EditSymbol_AccompMarker(info.EditType, ACommandIndex, false, info.Value);
}

bool TFormZvk4Main::Operation_DblClick_Note(int ANote)
{
    // The index serves both as the symbol to read and as the command's index. The test for a
    // negative one keeps a stray -1 from reaching the command, where it would mean the highlight.
    return ANote >= 0 && DblClickEditor_Note(ANote, ANote);
}

bool TFormZvk4Main::EditHighlight_Note()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The highlight's index is not tested here; DblClickEditor_Note refuses it when it is not a
    // note.
    return model && DblClickEditor_Note(model->Highlight_GetBasicIndex(), -1);
}

bool TFormZvk4Main::Operation_DblClick_Text(int AText)
{
    return AText >= 0 && DblClickEditor_Text(AText, AText);
}

bool TFormZvk4Main::EditHighlight_Text()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && DblClickEditor_Text(model->Highlight_GetBasicIndex(), -1);
}

bool TFormZvk4Main::Operation_DblClick_Barline(int ABarline)
{
    return ABarline >= 0 && DblClickEditor_Barline(ABarline);
}

bool TFormZvk4Main::EditHighlight_Barline()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // There is no -1 form for barlines: the highlight is resolved to its index here, and from then
    // on both ways are the same.
    return model && DblClickEditor_Barline(model->Highlight_GetBasicIndex());
}

bool TFormZvk4Main::Operation_DblClick_AccompMarker(int AAccompMarker)
{
    return AAccompMarker >= 0 && DblClickEditor_AccompMarker(AAccompMarker, AAccompMarker);
}

bool TFormZvk4Main::EditHighlight_AccompMarker()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && DblClickEditor_AccompMarker(model->Highlight_GetBasicIndex(), -1);
}

bool TFormZvk4Main::Operation_DblClick_Meter(int AMeter)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The index is tested before the lookup. Meters have no shared helper, so this one index is
    // used for reading, asking and applying.
    const TZvk4SymbolMeter* symbol = model && AMeter >= 0 ? BasicSymbolOf<TZvk4SymbolMeter>(*model, AMeter) : nullptr;
    if (!symbol)
        return false;
    TrecZvk4FormInfo_EditMeter info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value = symbol->Rec();
    if (!Operation_EditSymbol_Meter(setChange, AMeter, info.Value, true) || !ExecuteEditMeter(info))
        return false;
    return Operation_EditSymbol_Meter(info.EditType, AMeter, info.Value, false);
}

// --- lyrics and articulations ----------------------------------------------------------------------

bool TFormZvk4Main::DblClickEditor_Lyric(int ALyric, int ACommandIndex)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !model->Attach_IsLyric(ALyric))
        return false;
    TrecZvk4FormInfo_EditLyric info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value = model->Lyric_GetPureLyricData(ALyric);
    if (!Operation_EditLyric(setChange, ACommandIndex, info.Value, true))
        return false;
    // The dialog also gets the basic symbol the lyric hangs on, besides the lyric's own data.
    if (!ExecuteEditLyric(info, model->Attach_GetBasicSymbol(ALyric), this))
        return false;
    return Operation_EditLyric(info.EditType, ACommandIndex, info.Value, false);
}

bool TFormZvk4Main::Operation_DblClick_Lyric(int ALyric)
{
    return ALyric >= 0 && DblClickEditor_Lyric(ALyric, ALyric);
}

bool TFormZvk4Main::EditHighlight_Lyric()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The attach index is only passed on once the highlight is known to be a lyric.
    return model && model->Highlight_IsLyric() && DblClickEditor_Lyric(model->Highlight_GetAttachIndex(), -1);
}

bool TFormZvk4Main::DblClickEditor_Articulation(int AArticulation, int ACommandIndex)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || AArticulation < 0 || !model->Attach_IsArticulation(AArticulation))
        return false;
    // The type test above and the cast guard different things: the index must name an
    // articulation, and the object must really be of that class before its record is read.
    const auto* symbol = dynamic_cast<const TZvk4SymbolArticulation*>(model->Attach_GetSymbol(AArticulation));
    if (!symbol)
        return false;
    TrecZvk4FormInfo_EditArticulation info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value = symbol->Rec();
    // Only the Articulation field of the record goes to the command, here and when applying; the
    // other fields just fill the dialog.
    if (!Operation_EditArticulation(setChange, ACommandIndex, info.Value.Articulation, true))
        return false;
    if (!ExecuteEditArticulation(info, this))
        return false;
    return Operation_EditArticulation(info.EditType, ACommandIndex, info.Value.Articulation, false);
}

bool TFormZvk4Main::Operation_DblClick_Articulation(int AArticulation)
{
    return AArticulation >= 0 && DblClickEditor_Articulation(AArticulation, AArticulation);
}

bool TFormZvk4Main::EditHighlight_Articulation()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && DblClickEditor_Articulation(model->Highlight_GetAttachIndex(), -1);
}

// --- items of the attachments section ----------------------------------------------------------------

bool TFormZvk4Main::DblClickEditor_Attachment(TZvk4SymbolType AType, int AAttach, int ACommandIndex,
                                              bool bSpecialTextEditors)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const TAttachmentEditor* editor = AttachmentEditorOf(AType);
    // The type must match because AType has already picked the table row. Asking for an arc with
    // the index of a text would otherwise open the arc's dialog on the text's data.
    if (!model || !editor || AAttach < 0 || model->Attach_GetSymbolType(AAttach) != AType)
        return false;
    const TrecZvk4SectionItem_Attachments* current = model->Attachments_GetItemPtr_FromAttachIndex(AAttach);
    if (!current)
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    // Only braces get their defaults set by a call; the other types start from the record as
    // constructed. The fields below are assigned afterwards so that the defaults do not overwrite
    // them.
    if (AType == sbstAttachBrace)
        info.SetToDefaultForAddBrace();
    info.EditType = setChange;
    // Copied out of the model, so what the dialog changes stays in the record until the command
    // applies it.
    info.Value = *current;
    info.AttachTo = model->Attach_GetBasicIndex(AAttach);
    info.AttachIndexToChange = AAttach;
    // An extend symbol is refused when the basic index it is attached to is not valid.
    if (AType == sbstAttachExtend && !model->Basic_CheckIndex(info.AttachTo))
        return false;
    // Calls the row's member function on this form. The unchanged value is passed, so this asks
    // only whether the attachment may be edited.
    if (!(this->*editor->Command)(setChange, ACommandIndex, info.Value, true))
        return false;
    if (AType == sbstAttachText && bSpecialTextEditors)
    {
        // A hand-made fingering and a drawing have editors of their own.
        TrecCustomTaoDiData taoDi;
        TrecLinesAndCurvesData lines;
        // The test also fills taoDi from the text when it matches, and that data is what the
        // special editor starts with.
        if (info.Value.Text.IsTaoDi_Custom(taoDi))
        {
            TrecFormInfo_EditCustomTaoDiSymbol special;
            special.Value = taoDi;
            if (!ExecuteEditCustomTaoDiSymbol(special, this))
                return false;
            info.Value.Text.SetABCTextFromEscapedText(special.Value.ToABCText(true));
            // The special records bring back no edit type, so their result is applied as a change.
            // The new data has been written back into the text of the same attachment record, and
            // its other fields stay as they were.
            return (this->*editor->Command)(setChange, ACommandIndex, info.Value, false);
        }
        if (info.Value.Text.IsLinesAndCurves(lines))
        {
            TrecZvk5FormInfo_EditLinesAndCurves special;
            special.Value = lines;
            if (!ExecuteEditLinesAndCurves(special, this))
                return false;
            info.Value.Text.SetABCTextFromEscapedText(special.ToABCText());
            return (this->*editor->Command)(setChange, ACommandIndex, info.Value, false);
        }
    }
    if (!editor->Execute(info, this))
        return false;
    // The general dialog may have changed the edit type, so here it comes from the record.
    return (this->*editor->Command)(info.EditType, ACommandIndex, info.Value, false);
}

bool TFormZvk4Main::DblClickEditor_HighlightedAttachment(TZvk4SymbolType AType)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The last argument matters only for texts. Through the highlight, a fingering or a drawing
    // opens its own editor whatever keys are held; the keys count only for the double click.
    return model && DblClickEditor_Attachment(AType, model->Highlight_GetAttachIndex(), -1, true);
}

bool TFormZvk4Main::Operation_DblClick_AttachText(int AAttachText)
{
    // Held keys open the text's own dialog even on a fingering or a drawing.
    const unsigned keys = TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssAlt | TQXMyUtilsWindows::ssCtrl;
    return DblClickEditor_Attachment(sbstAttachText, AAttachText, AAttachText, (MouseShiftState() & keys) == 0);
}

bool TFormZvk4Main::Operation_DblClick_AttachBrace(int AAttachBrace)
{
    return DblClickEditor_Attachment(sbstAttachBrace, AAttachBrace, AAttachBrace, false);
}

bool TFormZvk4Main::Operation_DblClick_AttachArc(int AAttachArc)
{
    return DblClickEditor_Attachment(sbstAttachArc, AAttachArc, AAttachArc, false);
}

bool TFormZvk4Main::Operation_DblClick_AttachFangZi(int AAttachFangZi)
{
    return DblClickEditor_Attachment(sbstAttachFangZi, AAttachFangZi, AAttachFangZi, false);
}

bool TFormZvk4Main::Operation_DblClick_AttachDynamic(int AAttachDynamic)
{
    return DblClickEditor_Attachment(sbstAttachDynamic, AAttachDynamic, AAttachDynamic, false);
}

bool TFormZvk4Main::Operation_DblClick_AttachOften(int AAttachOften)
{
    return DblClickEditor_Attachment(sbstAttachOften, AAttachOften, AAttachOften, false);
}

bool TFormZvk4Main::Operation_DblClick_AttachExtend(int AAttachExtend)
{
    return DblClickEditor_Attachment(sbstAttachExtend, AAttachExtend, AAttachExtend, false);
}

bool TFormZvk4Main::EditHighlight_AttachText()
{
    return DblClickEditor_HighlightedAttachment(sbstAttachText);
}

bool TFormZvk4Main::EditHighlight_AttachExtend()
{
    return DblClickEditor_HighlightedAttachment(sbstAttachExtend);
}

bool TFormZvk4Main::EditHighlight_AttachOften()
{
    return DblClickEditor_HighlightedAttachment(sbstAttachOften);
}

bool TFormZvk4Main::EditHighlight_AttachDynamic()
{
    return DblClickEditor_HighlightedAttachment(sbstAttachDynamic);
}

bool TFormZvk4Main::EditHighlight_AttachArc()
{
    return DblClickEditor_HighlightedAttachment(sbstAttachArc);
}

bool TFormZvk4Main::EditHighlight_AttachFangZi()
{
    return DblClickEditor_HighlightedAttachment(sbstAttachFangZi);
}

bool TFormZvk4Main::EditHighlight_AttachBrace()
{
    return DblClickEditor_HighlightedAttachment(sbstAttachBrace);
}

// --- page symbols -------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditTitleBlockAsPageSymbol(TZvk4SymbolEditType AEditType, int APageSymbolForDblClick,
                                                        const TrecZvk4SectionItem_Page& NewValue, bool bOnlyCalc,
                                                        const TZvk4ABCTextReplaceItems& AFontItems)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Adding is not handled here, and a change must carry a title block. A removal does not look
    // at NewValue.
    if (!model || AEditType == setAdd || (AEditType == setChange && !NewValue.IsTitleBlock()))
        return false;
    // A double click in the standard mode keeps the highlight; else the highlighted one is edited.
    const bool bDblClickRoad = EditMode_IsStandard(FEditMode) && APageSymbolForDblClick >= 0;
    // In the standard mode an index of 3 edits page symbol 3. In another mode the same 3 is
    // ignored and the highlighted symbol is edited, as it is for -1 in every mode.
    const int index = bDblClickRoad ? APageSymbolForDblClick : model->Highlight_GetPageSymbolIndex();
    if (!model->PageBuffer_IsTitleBlock(index))
        return false;
    const TQXRange range = model->GetABCTextRangeFromPageSymbolIndex(index);
    if (range.IsInvalidOrEmpty())
        return false;
    // Everything above only reads, so asking leaves the document and the highlight untouched.
    if (bOnlyCalc)
        return true;
    TrecZvk4ABCTextReplaceItem item;
    TZvk4ABCTextReplaceItems items;
    if (AEditType == setRemove)
    {
        if (!model->CanDeletePageSymbol(index, item))
            return false;
    }
    else
        item.InitializeForReplace(range, NewValue.ToABCText());
    ABC_TextReplaceItems_Add(items, item);
    // The font replacements join the title block's own in one list, so that a single call applies
    // both.
    ABC_TextReplaceItems_AddItems(items, AFontItems);
    if (bDblClickRoad)
        return ApplyReplaceItems(items, nullptr, nullptr, false);
    // A copy of the highlight goes along with the edit. After a removal it is cleared first, since
    // the symbol it pointed to is gone.
    TrecZvk4Highlight highlight = model->Highlight_Get();
    if (AEditType == setRemove)
        highlight.Clear();
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::DblClickEditor_PageSymbol(TZvk4SymbolType AType, int APageSymbol, int ACommandIndex)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // As with the attachments, the stored type must match the requested one, because AType alone
    // chooses the dialog below.
    if (!model || APageSymbol < 0 || model->PageBuffer_GetSymbolType(APageSymbol) != AType)
        return false;
    const TrecZvk4SectionItem_Page* current = model->GetSectionItemPtr_Page(APageSymbol);
    if (!current)
        return false;
    switch (AType)
    {
    case sbstMemo:
    {
        TrecZvk4FormInfo_EditMemo info;
        info.SetToDefault();
        info.EditType = setChange;
        info.Value = *current;
        // Memo and QR code follow the same steps: ask with the stored item, open the dialog, then
        // apply with the edit type it returns.
        if (!Operation_EditMemo(setChange, ACommandIndex, info.Value, true) || !ExecuteEditMemo(info, this))
            return false;
        return Operation_EditMemo(info.EditType, ACommandIndex, info.Value, false);
    }
    case sbstQRCode:
    {
        TrecFormInfo_EditQRCode info;
        EditQRCode_InfoSetToDefault(info);
        info.EditType = setChange;
        info.Item = *current;
        if (!Operation_EditQRCode(setChange, ACommandIndex, info.Item, true) || !ExecuteEditQRCode(info, this))
            return false;
        return Operation_EditQRCode(info.EditType, ACommandIndex, info.Item, false);
    }
    case sbstTitleBlock:
    {
        TrecZvk4FormInfo_EditTitleBlock info;
        info.SetToDefault();
        info.EditType = setChange;
        info.Value = current->TitleBlock.TitleBuffer;
        // The dialog edits only the title buffer. The full copy of the page item keeps the
        // remaining fields, and the edited buffer is put back into it afterwards.
        TrecZvk4SectionItem_Page value = *current;
        if (!Operation_EditTitleBlockAsPageSymbol(setChange, ACommandIndex, value, true))
            return false;
        bool bFontSizeAdjusted = false;
        if (!ExecuteEditTitleBlock(info, bFontSizeAdjusted, true, -1, this))
            return false;
        value.TitleBlock.TitleBuffer = info.Value;
        TZvk4ABCTextReplaceItems fonts;
        // The model is fetched again because it may have been rebuilt during the dialog. Without a
        // font size change the list stays empty, and only the title block itself is replaced.
        if (bFontSizeAdjusted && GetSimpleBuffer() && GetSimpleBuffer()->ABCBuffer())
            GetSimpleBuffer()->ABCBuffer()->SectionFonts_UpdateAllTitleBlockFonts(fonts);
        return Operation_EditTitleBlockAsPageSymbol(info.EditType, ACommandIndex, value, false, fonts);
    }
    default:
        // Other page symbol types have no editor on this path, so nothing opens for them.
        return false;
    }
}

bool TFormZvk4Main::Operation_DblClick_Memo(int AMemo)
{
    return DblClickEditor_PageSymbol(sbstMemo, AMemo, AMemo);
}

bool TFormZvk4Main::EditHighlight_Memo()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && DblClickEditor_PageSymbol(sbstMemo, model->Highlight_GetPageSymbolIndex(), -1);
}

bool TFormZvk4Main::Operation_DblClick_QRCode(int AQRCode)
{
    return DblClickEditor_PageSymbol(sbstQRCode, AQRCode, AQRCode);
}

bool TFormZvk4Main::Operation_DblClick_TitleBlockAsPageSymbol(int APageSymbol)
{
    return DblClickEditor_PageSymbol(sbstTitleBlock, APageSymbol, APageSymbol);
}

bool TFormZvk4Main::EditHighlight_TitleBlockAsPageSymbol()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && DblClickEditor_PageSymbol(sbstTitleBlock, model->Highlight_GetPageSymbolIndex(), -1);
}
