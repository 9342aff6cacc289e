// Attachments added through their dialogs: the item dialogs of each kind, the text and glyph
// pickers, the brace, glyphs and texts in place of a hidden symbol and the zither signs. Each is
// one undo step; in the extend mode the new attachment is highlighted afterwards.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"
#include "dialogs/TZvk4FormEditAttachArc.h"
#include "dialogs/TZvk4FormEditAttachBrace.h"
#include "dialogs/TZvk4FormEditAttachDynamic.h"
#include "dialogs/TZvk4FormEditAttachExtend.h"
#include "dialogs/TZvk4FormEditAttachFangZi.h"
#include "dialogs/TZvk4FormEditAttachOften.h"
#include "dialogs/TZvk4FormEditAttachText.h"
#include "dialogs/TZvk5FormAddGuZhengSymbol.h"
#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecSymbolHideLevel.h"
#include "symbols/ZvkABCSymbolText.h"

#include <functional>

namespace
{

// A setAdd of the kind's computation at the target.
using TAddComputation = std::function<bool(const TZvk4SimpleBuffer&, int, TrecZvk4SectionItem_Attachments&,
                                           TrecZvk4ABCTextReplaceItem&)>;
// An item dialog's execute function.
using TItemDialog = bool (*)(TrecZvk4FormInfo_EditAttachments&, QWidget*);

// The zither glyphs of the dialog's choices 2 to 5: glides up and down, arrows up and down.
constexpr char16_t cGuZhengGlyphs[] = {0xF20B, 0xF20D, 0xF062, 0xF063};
// The flourish of the two flourish signs: the music font's wave line, shortened.
constexpr char16_t cGuZhengFlourishGlyph = 0x00B2;

// The extend mode's highlight on the attachment an add appends; false in the other modes.
bool NewAttachmentHighlight(const TFormZvk4Main& AForm, TrecZvk4Highlight& AHighlight)
{
    // On a false result AHighlight is left as the caller passed it, so the caller must test the
    // result before using it.
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(AForm.EditMode()))
        return false;
    // Asked of the model before the replacement is applied: the answer describes where the coming
    // attachment will be, so it must not be fetched after the edit.
    AHighlight = model->GetNewHighlightForAddAttachments();
    return true;
}

// Applies an add: in the extend mode the new attachment (appended last) becomes the highlight,
// in the standard mode the highlight stays.
bool ApplyAdd(TFormZvk4Main& AForm, TZvk4ABCTextReplaceItems& AItems)
{
    // Filled only when bHighlight comes out true. Otherwise a null pointer goes to
    // ApplyReplaceItems in its place, so this unset value is never handed on.
    TrecZvk4Highlight highlight;
    const bool bHighlight = NewAttachmentHighlight(AForm, highlight);
    return AForm.ApplyReplaceItems(AItems, nullptr, bHighlight ? &highlight : nullptr, false);
}

// Wraps a single replacement into the list that ApplyReplaceItems takes; the highlight rule stays
// in the overload above.
bool ApplyAdd(TFormZvk4Main& AForm, const TrecZvk4ABCTextReplaceItem& AItem)
{
    // A named list is needed because the other overload takes it by non-const reference, which a
    // temporary can't bind to.
    TZvk4ABCTextReplaceItems items{AItem};
    return ApplyAdd(AForm, items);
}

// The dialog's item added at the target; false when it is cancelled or the item refused.
bool AddFromItemDialog(TFormZvk4Main& AForm, int ATarget, TrecZvk4FormInfo_EditAttachments& AInfo,
                       TItemDialog ADialog, const TAddComputation& ACompute)
{
    // The dialog edits AInfo in place, so what the caller set beforehand is its starting state,
    // and AInfo.Value afterwards is what gets added. A cancel returns before the model is touched.
    if (!ADialog(AInfo, &AForm))
        return false;
    // The dialog ran the event loop: ask the model again.
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    // ACompute only works out the replacement, on a const model. Nothing changes until ApplyAdd,
    // so a refusal here leaves the music as it was.
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !ACompute(*model, ATarget, AInfo.Value, item))
        return false;
    return ApplyAdd(AForm, item);
}

// Turns one of the model's CanEditAttach... members into a TAddComputation, so that
// AddFromItemDialog needs no case for each kind. It fits members that take two ints before the
// value; the brace's member has another parameter order and gets its own lambda.
TAddComputation EditOfKind(bool (TZvk4SimpleBuffer::*AEdit)(TZvk4SymbolEditType, int, int,
                                                             TrecZvk4SectionItem_Attachments&,
                                                             TrecZvk4ABCTextReplaceItem&) const)
{
    // The member pointer is captured by value, so the returned function stays valid after this
    // call ends. The edit type is fixed to setAdd and the second int to -1; only the target, the
    // value and the item vary.
    return [AEdit](const TZvk4SimpleBuffer& M, int ATarget, TrecZvk4SectionItem_Attachments& AValue,
                   TrecZvk4ABCTextReplaceItem& AItem) { return (M.*AEdit)(setAdd, ATarget, -1, AValue, AItem); };
}

} // namespace

// --- the item dialogs ----------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_AddAttachArc_CaretOrHighlight_WithDialog()
{
    // The target is settled before the dialog opens, so the user isn't asked to fill in an item
    // that has no symbol to go to.
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddArc();
    // Set after the defaults, which would otherwise have the last word on it, and before the
    // dialog, which starts from this value.
    info.Value.Arc.bAutoAlign = false;
    return AddFromItemDialog(*this, target, info, &ExecuteEditAttachArc, EditOfKind(&TZvk4SimpleBuffer::CanEditAttachArc));
}

// Same path as the arc, but the defaults go to the dialog unaltered.
bool TFormZvk4Main::Operation_AddAttachDynamic_CaretOrHighlight_WithDialog()
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddDynamic();
    return AddFromItemDialog(*this, target, info, &ExecuteEditAttachDynamic,
                             EditOfKind(&TZvk4SimpleBuffer::CanEditAttachDynamic));
}

bool TFormZvk4Main::Operation_AddAttachFangZi_CaretOrHighlight_WithDialog()
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddFangZi();
    // As with the arc, automatic alignment is switched off on top of the defaults, so this must
    // follow the SetToDefault call.
    info.Value.FangZi.bAutoAlign = false;
    return AddFromItemDialog(*this, target, info, &ExecuteEditAttachFangZi,
                             EditOfKind(&TZvk4SimpleBuffer::CanEditAttachFangZi));
}

bool TFormZvk4Main::Operation_AddAttachOften_CaretOrHighlight_WithDialog()
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    // This kind's defaults depend on an item type, so one has to be named; the dialog starts from
    // the enumeration's value 0.
    info.SetToDefaultForAddOften(TZvk4AttachmentsGroupItemType_Often(0));
    return AddFromItemDialog(*this, target, info, &ExecuteEditAttachOften,
                             EditOfKind(&TZvk4SimpleBuffer::CanEditAttachOften));
}

bool TFormZvk4Main::Operation_AddAttachText_CaretOrHighlight_WithDialog()
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddText();
    // Unlike the arc, dynamic and often kinds, the text dialog is also told where it works: the
    // target's absolute horizontal location and, in AttachTo, its index. Both must be in place
    // before the dialog opens.
    info.Value.Header.HorzLocation = GetSimpleBuffer()->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(target);
    info.AttachTo = target;
    return AddFromItemDialog(*this, target, info, &ExecuteEditAttachText,
                             EditOfKind(&TZvk4SimpleBuffer::CanEditAttachText));
}

bool TFormZvk4Main::Operation_AddAttachExtend_CaretOrHighlight_WithDialog()
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddExtend();
    // The extend dialog gets the same two facts about the target as the text dialog, again after
    // the defaults are loaded.
    info.Value.Header.HorzLocation = GetSimpleBuffer()->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(target);
    info.AttachTo = target;
    return AddFromItemDialog(*this, target, info, &ExecuteEditAttachExtend,
                             EditOfKind(&TZvk4SimpleBuffer::CanEditAttachExtend));
}

bool TFormZvk4Main::Operation_AddAttachBrace_CaretOrHighlight_WithDialog()
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    // The defaults come first because the barline offset below replaces one of them; for a target
    // that is no barline the default offset stands.
    info.SetToDefaultForAddBrace();
    // A brace at a barline stands left of it, from the line's top.
    if (GetSimpleBuffer()->Basic_IsBarline(target))
        info.Value.Header.OffsetCoef = TGPPointF(-0.52f, -2.18f);
    info.AttachTo = target;
    // The same -1 that the lambda below passes to the model: an add has no existing attachment to
    // change.
    info.AttachIndexToChange = -1;
    // EditOfKind can't be used here, since CanEditAttachBrace takes the value before the index.
    // The lambda puts the arguments in that order and otherwise does the same job.
    return AddFromItemDialog(*this, target, info, &ExecuteEditAttachBrace,
                             [](const TZvk4SimpleBuffer& M, int ATarget, TrecZvk4SectionItem_Attachments& AValue,
                                TrecZvk4ABCTextReplaceItem& AItem)
                             { return M.CanEditAttachBrace(setAdd, ATarget, AValue, -1, AItem); });
}

// --- the pickers ----------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int InitPageIndex)
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    // The picker yields only the text. Position, font, scale and colour are fixed in the call
    // below, where the item dialog would let them come from its record.
    TrecZvk4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForExternalUsage();
    info.InitPageIndex = InitPageIndex;
    // Three ways to end without an edit: the picker is cancelled, the text is empty, or its first
    // element isn't a valid symbol text. The empty test stands first, so the element check only
    // sees text with content.
    if (!ExecuteEditAttachText_GetABCText(info, this) || info.ABCText.isEmpty()
        || ABC_SymbolText_GetFirstElementType(info.ABCText) == stetInvalid)
        return false;
    // Fetched only now, because the picker ran in between; a pointer taken before it could be out
    // of date.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model
        || !model->CanAddAttachText_FromBasic(target, info.ABCText, TGPPointF(0.0f, -2.0f), item, false, 0.0f,
                                              fuAttachText1, TZvk4AttachmentsOcupyTypes(), 1.0f, 1.0f, true,
                                              MakeGPColor(255, 0, 0, 0), jdoNormal))
        return false;
    return ApplyAdd(*this, item);
}

bool TFormZvk4Main::Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int InitPageIndex)
{
    int target = -1;
    if (!CheckTargetBasicSymbol_CaretOrHighlight(true, target))
        return false;
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForExternalUsage();
    info.InitPageIndex = InitPageIndex;
    // A zero code means no glyph was chosen, which is treated like a cancel.
    if (!ExecuteEditAttachExtend_GetABCText(info, this) || info.GetUnicode() == 0)
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4SectionItem_Attachments value;
    // Defaults first, then the picker's choice written over the Extend part. In the reverse order
    // the defaults would wipe out the chosen glyph.
    value.SetToDefaultForExtend();
    info.ToRecZvk4SymbolAttachExtend(value.Extend);
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanEditAttachExtend(setAdd, target, -1, value, item))
        return false;
    return ApplyAdd(*this, item);
}

// --- braces and glyphs on the highlight -------------------------------------------------------------------

bool TFormZvk4Main::Operation_AddAttachBrace_HuaKuoHao_Highlight(bool bDirectionIsLeft)
{
    // No dialog and no separate target check: the highlight's index goes straight to the model,
    // which refuses if no brace can be added there.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanAddAttachBrace_HuaKuoHao(model->GetBasicIndexOfHighlight(), bDirectionIsLeft, item))
        return false;
    // Passed on without the edit mode test that ApplyAdd makes, so the new brace is highlighted
    // whenever the edit succeeds. Taken before the edit, like the other new highlights.
    const TrecZvk4Highlight highlight = model->GetNewHighlightForAddAttachments();
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_HideAndAddExtendSymbol_Highlight(char16_t AUnicode, float OffsetCoefX,
                                                               float OffsetCoefY, float AScaleX, float AScaleY,
                                                               TZvk4AttachmentsOcupyTypes AOcupy)
{
    // The index serves only the check; the model call below finds the symbol from its own
    // highlight.
    int basic = -1;
    if (!CheckHighlightedBasicSymbol_ExtendMode(true, basic))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    // One call fills both the replacements and the highlight to set afterwards, so the hiding and
    // the glyph are applied together or not at all.
    if (!model->CanHideAndAddExtendSymbol_Highlight(items, highlight, AUnicode, OffsetCoefX, OffsetCoefY, AScaleX,
                                                    AScaleY, AOcupy))
        return false;
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_HideAndAddExtendSymbol_Highlight_WithDialog()
{
    // Checked here so that the picker doesn't open in vain. The operation called at the end checks
    // again, on the state after the picker has closed.
    int basic = -1;
    if (!CheckHighlightedBasicSymbol_ExtendMode(true, basic))
        return false;
    TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForExternalUsage();
    info.InitPageIndex = 0;
    if (!ExecuteEditAttachExtend_GetABCText(info, this) || info.GetUnicode() == 0)
        return false;
    // In the symbol's place: the glyph's foot on the line of the digits' feet.
    return Operation_HideAndAddExtendSymbol_Highlight(info.GetUnicode(), 0.0f, -1.0f, 1.0f, 1.0f,
                                                      TZvk4AttachmentsOcupyTypes());
}

bool TFormZvk4Main::Operation_HideAndAddAttachText_Highlight_WithDialog()
{
    int basic = -1;
    if (!CheckHighlightedBasicSymbol_ExtendMode(true, basic))
        return false;
    TrecZvk4FormInfo_EditAttachments info;
    info.SetToDefaultForAddText();
    // Location, offset and AttachTo are set over the defaults, so that the dialog opens with the
    // text placed at the symbol it is to replace.
    info.Value.Header.HorzLocation = GetSimpleBuffer()->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(basic);
    info.Value.Header.OffsetCoef = TGPPointF(0.0f, -0.5f);
    info.AttachTo = basic;
    if (!ExecuteEditAttachText(info, this))
        return false;
    // Read again after the dialog, for the same reason as in AddFromItemDialog.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // Hidden as a glyph hides it: a note but its duration marks, anything else whole; the text
    // must go in too.
    TrecSymbolHideLevel level;
    // For example, a highlighted note gets level 2 and a barline level 1.
    level.FromSimpleLevel(model->Basic_IsNote(basic) ? 2 : 1);
    TrecZvk4ABCTextReplaceItem hide;
    TrecZvk4ABCTextReplaceItem add;
    // Both replacements are worked out on the same unchanged model before either is applied. If
    // one is refused, neither takes effect, so a symbol is never hidden without its text.
    if (!model->CanChangeHideLevel(basic, level, hide) || !model->CanEditAttachText(setAdd, basic, -1, info.Value, add))
        return false;
    const TrecZvk4Highlight highlight = model->GetNewHighlightForAddAttachments();
    // Both go in one list and one ApplyReplaceItems call, which makes them a single undo step.
    TZvk4ABCTextReplaceItems items{hide, add};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// --- zither signs ------------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_AddGuZhengSymbol_Highlight_WithDialog()
{
    // Stricter than the other dialogs here: the highlight must be on a note, and this is tested
    // before the choice is offered.
    if (!CheckHighlightedNote(true))
        return false;
    std::uint8_t choice = 0;
    AddGuZhengHuaZhiSymbol_InfoSetToDefault(choice);
    if (!ExecuteAddGuZhengHuaZhiSymbol(choice, this))
        return false;
    // Choices 0 and 1 add a flourish and leave the note visible; 2 to 5 hide the note and put a
    // glyph in its place. Other values change nothing.
    switch (choice)
    {
    case 0: return Operation_AddGuZhengSymbol_BanQianHua_Highlight();
    case 1: return Operation_AddGuZhengSymbol_ZhengBanHua_Highlight();
    case 2:
    case 3:
    case 4:
    case 5:
        // The case labels keep the index within the table's four entries: choice 2 gives entry 0,
        // 0xF20B, and choice 5 gives entry 3, 0xF063. A new glyph needs both a table entry and a
        // case label.
        return Operation_HideAndAddExtendSymbol_Highlight(cGuZhengGlyphs[choice - 2], 0.0f, -1.0f, 1.0f, 1.0f,
                                                          TZvk4AttachmentsOcupyTypes());
    default: return false;
    }
}

namespace
{

// The flourish wave at the highlighted note, one undo step, highlighted afterwards.
bool AddGuZhengFlourish(TFormZvk4Main& AForm, float OffsetCoefX, float OffsetCoefY)
{
    // Repeats the dialog's check because both flourish operations are public entry points of their
    // own and may be reached without it.
    if (!AForm.CheckHighlightedNote(true))
        return false;
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    // Only an attachment is added, with no hide replacement beside it. The two callers differ in
    // nothing but the offsets; the glyph and its 0.6 shortening are shared.
    if (!model->CanAddAttachExtendSymbol(model->Highlight_GetBasicIndex(), item, cGuZhengFlourishGlyph, OffsetCoefX,
                                         OffsetCoefY, 0.6f, 1.0f, TZvk4AttachmentsOcupyTypes(), 0.0f))
        return false;
    return ApplyAdd(AForm, item);
}

} // namespace

// Played ahead of the beat: the flourish stands before the note, at its upper left.
bool TFormZvk4Main::Operation_AddGuZhengSymbol_BanQianHua_Highlight()
{
    // Negative X moves left and negative Y moves up, so this is one unit left of the note and one
    // and a half above.
    return AddGuZhengFlourish(*this, -1.0f, -1.5f);
}

// Played on the beat: the flourish stands over the note.
bool TFormZvk4Main::Operation_AddGuZhengSymbol_ZhengBanHua_Highlight()
{
    // Same height as the other flourish, with no sideways shift.
    return AddGuZhengFlourish(*this, 0.0f, -1.5f);
}
