// Edits of a temporary voice as a whole: play mode, forced sub style, style, offset and scale
// (the item written anew), the auto-align flag, its length and position, its spacing locked
// or taken over by the main voice, and a selection dragged off its line to become one.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/ZvkABCFieldValues.h"

#include <cmath>

namespace
{

// Both steps serve offset and scale alike: from a scale of 1.0 a small step narrower gives 0.9, a
// large one 0.5.
constexpr float cSmallStep = 0.1f;
constexpr float cLargeStep = 0.5f;
// A scale step may not take the voice to nothing.
constexpr float cMinScale = 0.01f;

// The item of a temporary voice; nullptr for any other attach index.
const TrecZvk4SectionItem_Attachments* BranchItem(const TZvk4SimpleBuffer& M, int AAttachBranch)
{
    // The kind of the attach index is checked before the item is looked up, and the item must then
    // say itself that it is a branch.
    if (!M.Attach_IsAttachBranch(AAttachBranch))
        return nullptr;
    const TrecZvk4SectionItem_Attachments* Item = M.Attachments_GetItemPtr_FromAttachIndex(AAttachBranch);
    // The result is a const view into the model. The edits below copy the item before changing it,
    // so a refused edit has nothing to undo.
    return Item && Item->IsBranch() ? Item : nullptr;
}

// The range is in document coordinates and can go straight into a replacement. Callers must test
// it for being invalid or empty first, since there is then no text to replace.
TQXRange BranchToken(const TZvk4SimpleBuffer& M, int AAttachBranch, TZvk4ABCTokenType AType)
{
    return M.GetABCTextRangeFromAttachmentsSymbolAndTokenType(M.Attach_GetSymbol(AAttachBranch), AType);
}

// The parsed voice, built anew when the symbol holds none.
const TrecZvk4AttachBranchData* BranchData(const TZvk4SimpleBuffer& M, int AAttachBranch)
{
    // Data the symbol already holds is preferred, and only without it is the symbol asked to build
    // some. Both ways can end in nullptr, so the caller has to test the result.
    if (const TrecZvk4AttachBranchData* Data = M.AttachBranch_GetDataPtr(AAttachBranch))
        return Data;
    TZvk4SymbolAttachBranch* Symbol = M.AttachBranch_GetSymbol(AAttachBranch);
    return Symbol ? Symbol->GetDataPtr(true) : nullptr;
}

// Replacements of the voice text moved into the document, past the token's "{".
void ShiftIntoVoiceToken(const TQXRange& AVoiceToken, TZvk4ABCTextReplaceItems& AItems)
{
    // With the token at 200, index 0 of the voice text lies at 201, so an item at 7 lands at 208.
    // Run this once per list, and before adding items that are already in document coordinates, or
    // those would be moved as well.
    for (TrecZvk4ABCTextReplaceItem& Item : AItems)
        Item.TextRange.StartIndex += AVoiceToken.StartIndex + 1;
}

// An action missing here counts as large. A new small action therefore has to be listed both here
// and in ApplyInlineStep, or it would move by 0.5 instead of 0.1.
bool IsSmall(TZvk4InlineChangeAction A)
{
    switch (A)
    {
    case aticaMoveUp_Small:
    case aticaMoveDown_Small:
    case aticaMoveLeft_Small:
    case aticaMoveRight_Small:
    case aticaSizeXY_Enlarge_Small:
    case aticaSizeXY_Narrow_Small:
    case aticaSizeX_Enlarge_Small:
    case aticaSizeX_Narrow_Small:
    case aticaSizeY_Enlarge_Small:
    case aticaSizeY_Narrow_Small:
        return true;
    default:
        return false;
    }
}

// One inline step on the item's offset or scale; other actions change nothing.
void ApplyInlineStep(TZvk4InlineChangeAction A, TrecZvk4SectionItem_Attachments& AItem)
{
    // The step is settled once, which lets the small and the large case of an action share one
    // statement below.
    const float Step = IsSmall(A) ? cSmallStep : cLargeStep;
    // The offset sits in the item's header and the scale in its branch part. Both are references,
    // so the steps write straight into the caller's item.
    TGPPointF& Offset = AItem.Header.OffsetCoef;
    TrecZvk4SymbolTransform2& T = AItem.Branch.Transform;
    switch (A)
    {
    case aticaMoveUp_Small:
    // Y grows downwards, so moving up subtracts.
    case aticaMoveUp_Large: Offset.Y -= Step; break;
    case aticaMoveDown_Small:
    case aticaMoveDown_Large: Offset.Y += Step; break;
    case aticaMoveLeft_Small:
    case aticaMoveLeft_Large: Offset.X -= Step; break;
    case aticaMoveRight_Small:
    case aticaMoveRight_Large: Offset.X += Step; break;
    case aticaSizeXY_Enlarge_Small:
    case aticaSizeXY_Enlarge_Large:
        // Both axes get the same addition, not the same factor, so an uneven scale changes its
        // proportions: 1.0 by 0.5 becomes 1.5 by 1.0 after one large step.
        T.Sx += Step;
        T.Sy += Step;
        break;
    case aticaSizeXY_Narrow_Small:
    case aticaSizeXY_Narrow_Large:
        T.Sx -= Step;
        T.Sy -= Step;
        break;
    case aticaSizeX_Enlarge_Small:
    case aticaSizeX_Enlarge_Large: T.Sx += Step; break;
    case aticaSizeX_Narrow_Small:
    case aticaSizeX_Narrow_Large: T.Sx -= Step; break;
    case aticaSizeY_Enlarge_Small:
    case aticaSizeY_Enlarge_Large: T.Sy += Step; break;
    case aticaSizeY_Narrow_Small:
    case aticaSizeY_Narrow_Large: T.Sy -= Step; break;
    default: break;
    }
}

} // namespace

// --- whole-item edits ---------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_ChangePlayModeAndPass(int AAttachBranch, TZvkAttachBranchPlayMode APlayMode,
                                                                  const TrecPassIndex& ArecPassIndex,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Cleared ahead of the first check, so an early refusal cannot leave the caller with an item
    // from a former edit. The other edits here clear their outputs the same way.
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    // The edit is made on a full copy, because the whole item is handed on to be written: fields
    // not set here keep the values they had.
    TrecZvk4SectionItem_Attachments Item = *p;
    Item.Branch.PlayMode = APlayMode;
    Item.Branch.recPassIndex = ArecPassIndex;
    return CanEditAttachBranch(setChange, -1, AAttachBranch, Item, TextReplaceItem);
}

// The sub style is stored even when the flag is false, so a caller that switches forcing off still
// has to pass one; the toggle below passes nssNormal.
bool TZvk4SimpleBuffer::CanEditAttachBranch_ChangeSubStyleToForceUse(int AAttachBranch, bool bForceUseSubStyle,
                                                                     TZvk4NoteSubStyle SubStyleToForceUse,
                                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    TrecZvk4SectionItem_Attachments Item = *p;
    Item.Branch.bForceUseSubStyle = bForceUseSubStyle;
    Item.Branch.SubStyleToForceUse = SubStyleToForceUse;
    return CanEditAttachBranch(setChange, -1, AAttachBranch, Item, TextReplaceItem);
}

// Whatever sub style is forced, the toggle first goes back to automatic. A voice forced to
// something other than nssZip thus needs two toggles to arrive at nssZip.
bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(
    int AAttachBranch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    bool bForce = false;
    TZvk4NoteSubStyle SubStyle = nssNormal;
    if (!CanEditAttachBranch_GetSubStyleToForceUse(AAttachBranch, bForce, SubStyle))
        return false;
    return bForce ? CanEditAttachBranch_ChangeSubStyleToForceUse(AAttachBranch, false, nssNormal, TextReplaceItem)
                  : CanEditAttachBranch_ChangeSubStyleToForceUse(AAttachBranch, true, nssZip, TextReplaceItem);
}

// A refusal gives false and nssNormal, which a voice without forcing may give too. Only the return
// value tells the two apart.
bool TZvk4SimpleBuffer::CanEditAttachBranch_GetSubStyleToForceUse(int AAttachBranch, bool& bForceUseSubStyle,
                                                                  TZvk4NoteSubStyle& SubStyleToForceUse) const
{
    bForceUseSubStyle = false;
    SubStyleToForceUse = nssNormal;
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    bForceUseSubStyle = p->Branch.bForceUseSubStyle;
    SubStyleToForceUse = p->Branch.SubStyleToForceUse;
    return true;
}

// Offset and sub style go into one replacement, since two edits each computed from the same stored
// item would each lack the other's change.
bool TZvk4SimpleBuffer::CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(
    int AAttachBranch, const TGPPointF& NewOffsetCoef, TZvk4NoteSubStyle SubStyleToForceUse,
    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    TrecZvk4SectionItem_Attachments Item = *p;
    Item.Header.OffsetCoef = NewOffsetCoef;
    Item.Branch.bForceUseSubStyle = true;
    Item.Branch.SubStyleToForceUse = SubStyleToForceUse;
    // The voice's former play mode and pass are overwritten here too, whatever they were: it ends
    // as abpmPlayAsMelodyDiff on the single pass 0.
    Item.Branch.PlayMode = abpmPlayAsMelodyDiff;
    Item.Branch.recPassIndex.SetToSinglePass(0);
    return CanEditAttachBranch(setChange, -1, AAttachBranch, Item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleStyle(int AAttachBranch,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    TrecZvk4SectionItem_Attachments Item = *p;
    // The toggle acts on the copy, so the style held by the model stays as it is until the caller
    // applies the replacement.
    Item.Branch.ToggleStyle();
    return CanEditAttachBranch(setChange, -1, AAttachBranch, Item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachBranch(int AAttachBranch, TZvk4InlineChangeAction Action,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    TrecZvk4SectionItem_Attachments Item = *p;
    ApplyInlineStep(Action, Item);
    const TrecZvk4SymbolTransform2& T = Item.Branch.Transform;
    // A width of 0.5 narrowed by a large step would be 0 and is refused, while 0.6 still passes
    // with about 0.1. The test follows moves as well, so a voice already stored at or under the
    // limit cannot be moved this way either.
    if (T.Sx <= cMinScale || T.Sy <= cMinScale)
        return false;
    return CanEditAttachBranch(setChange, -1, AAttachBranch, Item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanInlineEditAttachBranch_Highlight(TZvk4InlineChangeAction Action,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // The highlighted index is read only once the highlight is known to be a temporary voice.
    return Highlight_IsAttachBranch() && CanInlineEditAttachBranch(Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

// --- auto-align flag, length and position ---------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_GetAutoAlign(int AAttachBranch, bool& Value) const
{
    Value = false;
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    Value = p->Branch.bAutoAlign;
    return true;
}

// Asking for the value the flag already has is refused, so true means there is something to
// replace. CanEditAttachBranch_AdjustLengthAndPos relies on this to add the flag only when it was
// on. Just the flag's own token is replaced, which lets the item stand in one list with
// replacements of the voice text.
bool TZvk4SimpleBuffer::CanEditAttachBranch_SetAutoAlign(int AAttachBranch, bool NewValue,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    bool Old = false;
    if (!CanEditAttachBranch_GetAutoAlign(AAttachBranch, Old) || Old == NewValue)
        return false;
    const TQXRange Token = BranchToken(*this, AAttachBranch, ttAttachBranchAutoAlign);
    if (Token.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(Token, ABC_DataToText_Boolean(NewValue));
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleAutoAlign(int AAttachBranch,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    bool Old = false;
    // The old value is read and negated, so the refusal of an unchanged flag cannot strike here.
    return CanEditAttachBranch_GetAutoAlign(AAttachBranch, Old) &&
           CanEditAttachBranch_SetAutoAlign(AAttachBranch, !Old, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_AdjustLengthAndPos(int AAttachBranch, float LengthDelta_mm,
                                                               float PosDelta_mm,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Spacing, flag and offset are gathered in one list. If the spacing or the offset is refused
    // the list is emptied, so the caller gets the whole change or none of it. Two zero deltas add
    // nothing and return false.
    TextReplaceItems.clear();
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    // A voice that aligned itself keeps the place it was drawn at once its flag goes off.
    const bool bKeepDrawnOffset = LengthDelta_mm != 0.0f && p->Branch.bAutoAlign;
    if (LengthDelta_mm != 0.0f)
    {
        const TrecZvk4AttachBranchData* Data = BranchData(*this, AAttachBranch);
        const TQXRange Voice = BranchToken(*this, AAttachBranch, ttAttachBranchVoice);
        // The data is tested before it is used, and the spacing is computed last because it needs
        // both the data and a voice token to belong to.
        if (!Data || Voice.IsInvalidOrEmpty() || !Data->CanAdjustAWCoef_All(LengthDelta_mm, TextReplaceItems))
        {
            TextReplaceItems.clear();
            return false;
        }
        // The shift comes before the flag is appended: the flag's item is already in document
        // coordinates and would end up in the wrong place.
        ShiftIntoVoiceToken(Voice, TextReplaceItems);
        // Spacing set by hand: the voice no longer aligns itself.
        TrecZvk4ABCTextReplaceItem Off;
        if (CanEditAttachBranch_SetAutoAlign(AAttachBranch, false, Off))
            TextReplaceItems.append(Off);
    }
    // A position delta of 0 still enters here when a self-aligning voice is resized, and a refusal
    // of that zero move refuses the resize too.
    if (PosDelta_mm != 0.0f || bKeepDrawnOffset)
    {
        TrecZvk4ABCTextReplaceItem Move;
        // The offset is kept as a coefficient, so the millimetres are converted first. The
        // vertical part is 0, as a resize only works sideways.
        if (!Attachments_CanChangeOffsetCoef(AAttachBranch, TGPPointF(WorldToCoef_X(PosDelta_mm), 0.0f), Move))
        {
            TextReplaceItems.clear();
            return false;
        }
        TextReplaceItems.append(Move);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanResizeAttachmentsSymbol_AttachBranch(int AAttachments,
                                                                const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ResizeInfo.IsValid())
        return false;
    const float L = ResizeInfo.LengthDelta;
    // Pulling the left edge out by 3 mm lengthens the voice by 3 and moves it by -3, which keeps
    // the right edge in place.
    if (ResizeInfo.IsToLeft())
        return CanEditAttachBranch_AdjustLengthAndPos(AAttachments, L, -L, TextReplaceItems);
    // The left edge is the voice's anchor, so a pull on the right edge needs no move.
    if (ResizeInfo.IsToRight())
        return CanEditAttachBranch_AdjustLengthAndPos(AAttachments, L, 0.0f, TextReplaceItems);
    return false;
}

// --- spacing locked, and the main voice's spacing from the branch ----------------------------------------

bool TZvk4SimpleBuffer::AttachBranch_CanUpdateAllAW(int AAttachBranch, TZvk4HorzSpacingFavorites AHorzSpacingFavorites,
                                                    int AddRestOrBarlineToEndStatus, int AutoAlignStatus,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The branch locks its spacing under favourite 0 whatever is asked.
    Q_UNUSED(AHorzSpacingFavorites);
    TextReplaceItems.clear();
    const TrecZvk4SectionItem_Attachments* p = BranchItem(*this, AAttachBranch);
    if (!p)
        return false;
    const TQXRange Voice = BranchToken(*this, AAttachBranch, ttAttachBranchVoice);
    if (Voice.IsInvalidOrEmpty())
        return false;
    // The spacing is rebuilt on a copy, so the model's own branch is left alone whether this
    // succeeds or not.
    TrecZvk4SymbolAttachBranch Branch = p->Branch;
    QString NewVoice;
    if (!Branch.UpdateAllAW(AddRestOrBarlineToEndStatus, AutoAlignStatus, NewVoice))
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    // The voice token includes its braces, so they have to be put back round the new text.
    Item.InitializeForReplace(Voice, QLatin1Char('{') + NewVoice + QLatin1Char('}'));
    TextReplaceItems.append(Item);
    // Status 0 leaves the flag as it is, 1 writes true and any other value writes false. If the
    // flag has no token, the voice replacement is dropped as well, so that the two cannot
    // disagree.
    if (AutoAlignStatus != 0)
    {
        const TQXRange Flag = BranchToken(*this, AAttachBranch, ttAttachBranchAutoAlign);
        if (Flag.IsInvalidOrEmpty())
        {
            TextReplaceItems.clear();
            return false;
        }
        Item.InitializeForReplace(Flag, ABC_DataToText_Boolean(AutoAlignStatus == 1));
        TextReplaceItems.append(Item);
    }
    return true;
}

bool TZvk4SimpleBuffer::AttachBranch_CanUpdateAllAW_Highlight(TZvk4HorzSpacingFavorites AHorzSpacingFavorites,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                              TrecZvk4Highlight& NewHighlight) const
{
    NewHighlight.Clear();
    TextReplaceItems.clear();
    // The auto-align status passed is 0, so the flag is not touched. NewHighlight is only cleared,
    // which leaves the caller without a new highlight even on success.
    return Highlight_IsAttachBranch() &&
           AttachBranch_CanUpdateAllAW(Highlight_GetAttachIndex(), AHorzSpacingFavorites, 0, 0, TextReplaceItems);
}

bool TZvk4SimpleBuffer::AttachBranch_CanAdjustMainAWToFitBranchAW(int AAttachBranch,
                                                                  TZvk4ABCTextReplaceItems& TextReplaceItems)
{
    TextReplaceItems.clear();
    // The info is already at the branch's drawn (scaled) size.
    TrecSymbolAutoAlignInfo Info;
    if (!BranchItem(*this, AAttachBranch) || !GetMainAlignInfoFromAttachBranch(AAttachBranch, Info) || Info.IsEmpty())
        return false;
    const TQXRange Range(Info.SymbolStartIndex, Info.SymbolCount);
    // The span comes from the align info, so it is checked against the main voice before any
    // symbol is read through it.
    if (!Basic_CheckIndex(Range))
        return false;
    // Each symbol of the span locked at its aligned spacing (its own where the info has none).
    for (int b = Range.StartIndex; b <= Range.GetEndIndex(); ++b)
    {
        const TZvk4Symbol* s = Basic_GetSymbol(b);
        if (!s || !s->GetControlOptions())
            continue;
        // The info counts from the start of its span: with a start of 12, symbol 14 takes item 2.
        const TrecZvk4SymbolControlOptions_AWCoef Aligned = Info.GetItem(b - Range.StartIndex);
        // All options are copied, so that only the spacing differs when they are written back.
        TrecZvk4SymbolControlOptions Options = *s->GetControlOptions();
        Options.AWCoef.InitializeToLock(Aligned.AWCoefIsLocked() ? Aligned.AWCoef : s->AWCoef());
        const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(s);
        // Spacings of the right lines are taken over only for a note that has such lines and only
        // if the info holds some that are not zero. Otherwise those set by InitializeToLock stand.
        if (Note && Note->WithRightline() && !Aligned.RightLineSpacingCoefIsAllZero())
            Options.AWCoef.RightLineSpacingCoefArray = Aligned.RightLineSpacingCoefArray;
        TrecZvk4ABCTextReplaceItem Item;
        // A symbol that refuses is left out and the loop goes on, so the result is false only if
        // no symbol could be changed. The indices are those of the main voice, so nothing has to
        // be shifted.
        if (CanChangeControlOptions(b, Options, Item))
            TextReplaceItems.append(Item);
    }
    return !TextReplaceItems.isEmpty();
}

// --- a selection dragged off its line -------------------------------------------------------------------

bool TZvk4SimpleBuffer::DraggingSelctionBecomeAttachBranch_IsGood() const
{
    if (Selection_IsEmpty())
        return false;
    TQXRange R = Selection_GetBasicRange();
    if (!Basic_CheckIndex(R))
        return false;
    // A return at the end is left out of this local range; the selection itself is unchanged. A
    // selection of just a return shrinks from length 1 to 0 and is refused next.
    if (Basic_IsReturn(R.GetEndIndex()))
        --R.Length;
    if (R.Length <= 0)
        return false;
    const int Line = GetLineIndexFromBasicIndex(R.StartIndex);
    // Start and end must lie on the same line, and the range must hold at least one note, so rests
    // or barlines do not need to be searched for separately.
    return Line >= 0 && GetLineIndexFromBasicIndex(R.GetEndIndex()) == Line && Basic_IsNote(FindNote(R.StartIndex, R, false));
}

bool TZvk4SimpleBuffer::DraggingSelctionBecomeAttachBranch_PtInSelection(const QPoint& APt_Device) const
{
    TRect R;
    QPoint First;
    if (!DraggingSelctionBecomeAttachBranch_GetSelectionInfo(R, First))
        return false;
    // Left and top belong to the rectangle, right and bottom do not: from 10 to 50, x = 10 and x =
    // 49 hit but x = 50 misses.
    return APt_Device.x() >= R.Left && APt_Device.x() < R.Right && APt_Device.y() >= R.Top &&
           APt_Device.y() < R.Bottom;
}

bool TZvk4SimpleBuffer::DraggingSelctionBecomeAttachBranch_GetSelectionInfo(TRect& SelectionRect_Device,
                                                                            QPoint& FirstSymbolPos_Device) const
{
    SelectionRect_Device = TRect();
    FirstSymbolPos_Device = QPoint(0, 0);
    // The selection is checked first, so its start index further down is that of a selection that
    // is not empty.
    if (!ScorePanel || !DraggingSelctionBecomeAttachBranch_IsGood())
        return false;
    const QList<TrecZvk4RectAtPage> Rects = GetSelectionRectArray();
    if (Rects.isEmpty())
        return false;
    // One rectangle is enough, because a good selection stays on a single line.
    SelectionRect_Device = ScorePanel->PageRectToDeviceRect(Rects.first());
    const TGPPoint P = GetDevicePosOfBasicSymbolRefPt(Selection_GetBasicRange().StartIndex);
    FirstSymbolPos_Device = QPoint(P.X, P.Y);
    return true;
}
