// Attachment placement, continued: offsets, re-anchoring that keeps the drawn place, the best
// anchor for a page point, the too-far repair, and the rewrites of every item's location.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "symbols/ZvkABCFieldValues.h"

#include <algorithm>
#include <cmath>

namespace
{
TGPPointF Add(const TGPPointF& A, const TGPPointF& B)
{
    return TGPPointF(A.X + B.X, A.Y + B.Y);
}

TGPPointF Sub(const TGPPointF& A, const TGPPointF& B)
{
    return TGPPointF(A.X - B.X, A.Y - B.Y);
}

// For each ".Attachments" item the lowest attach index made from it, -1 for none: one pass
// over the attach buffer.
QList<int> AttachIndexOfItems(const TZvk4SimpleBuffer& AModel)
{
    // Sized by the section's items, not by the attach buffer. An entry still -1 at the end is an
    // item that no attach symbol was made from, which the clean-up below takes as its sign to
    // delete.
    QList<int> Result(AModel.Attachments_GetCount(), -1);
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
    {
        const TZvk4Symbol* s = AModel.Attach_GetSymbol(a);
        // The buffer index is read only once both the symbol and its text info say they belong to
        // an attachments item.
        if (!s || !s->IsAttachments() || !s->CalcInfo.SymbolABCTextInfo.IsAttachments())
            continue;
        const int Item = s->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
        // When several symbols come from one item the first wins: with symbols 5 and 9 both made
        // from item 2, Result[2] becomes 5 and 9 is passed over. An index outside the section is
        // ignored.
        if (Item >= 0 && Item < Result.size() && Result[Item] < 0)
            Result[Item] = a;
    }
    return Result;
}

// The note's ordinal among all notes of the document, from 0; read from NoteOrdinals when
// given (one entry per basic index), else counted.
int NoteOrdinal(const TZvk4SimpleBuffer& AModel, int ANote, const QList<int>* NoteOrdinals)
{
    // A position outside the list gives -1, the same answer the list holds for a basic symbol that
    // is not a note.
    if (NoteOrdinals)
        return ANote >= 0 && ANote < NoteOrdinals->size() ? NoteOrdinals->at(ANote) : -1;
    return AModel.Lyrics_GetNoteIndex(ANote);
}

// Lets a loop over many attachments look ordinals up instead of counting again for each one. Basic
// symbols note, barline, note give 0, -1, 1.
QList<int> AllNoteOrdinals(const TZvk4SimpleBuffer& AModel)
{
    QList<int> Result(AModel.Basic_GetCount(), -1);
    int n = 0;
    for (int i = 0; i < AModel.Basic_GetCount(); ++i)
        if (AModel.Basic_IsNote(i))
            Result[i] = n++;
    return Result;
}

// Shared by the single and the all-items call for notes. Type 0 writes the basic index, 1 the
// barline-and-note form, 2 the same form with barline position 0 and the note's ordinal in the
// whole document. An item already in the wanted form gives false, so no edit is made for it.
bool SetNoteForm(const TZvk4SimpleBuffer& AModel, int AAttachIndex, int HorzLocationType,
                 const QList<int>* NoteOrdinals, TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.Attach_IsAttachments(AAttachIndex))
        return false;
    const int Note = AModel.Attach_GetBasicIndex(AAttachIndex);
    // Only attachments anchored at a note are handled here; those at a barline go through
    // Attachments_SetHorzLocation_AttachToBarline_Single.
    if (!AModel.Basic_IsNote(Note))
        return false;
    const TrecZvk4HorzLocation Old = AModel.Attachments_GetHorzLocation(AAttachIndex);
    TrecZvk4HorzLocation New;
    New.SetToInvalid();
    switch (HorzLocationType)
    {
    case 0:
        if (Old.aType == hltAbsLocate_BasicIndex)
            return false;
        New = AModel.GetAbsHorzLocationFromBasicIndex_BasicIndex(Note);
        break;
    case 1:
        if (Old.aType == hltAbsLocate_BarlineAndNote)
            return false;
        New = AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Note);
        break;
    case 2: {
        // Cases 1 and 2 write the same location type, so the barline position has to be compared
        // as well: position 0 counts as already done.
        if (Old.aType == hltAbsLocate_BarlineAndNote && Old.AbsLocate_BarlineAndNote_BarlinePos == 0)
            return false;
        const int Ordinal = NoteOrdinal(AModel, Note, NoteOrdinals);
        if (Ordinal < 0)
            return false;
        // Counted from position 0, the ordinal runs through the whole document: its 13th note gets
        // barline 0, note 12.
        New.InitializeToAbsLocate_BarlineAndNote(0, Ordinal);
        break;
    }
    default:
        return false;
    }
    // Refuses an invalid New and an item with no location text, so the cases above need not test
    // for either.
    return AModel.Attachments_CanChangeHorzLocation(AAttachIndex, New, TextReplaceItem);
}
} // namespace

// --- offsets ----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Attachments_CanSetOffsetCoef(int AAttachIndex, const TGPPointF& NewOffsetCoef,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Cleared before any test, so a caller that reuses one item in a loop cannot pick up the edit
    // of an earlier call after a failure.
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
    if (!s || !s->IsAttachments())
        return false;
    // The edit swaps the text of an offset that is already written. With an empty range there is
    // nothing to swap, and none is inserted.
    const TQXRange r = GetABCTextRangeFromAttachmentsSymbolAndTokenType(s, ttOffset);
    if (r.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(r, ABC_DataToText_PointF(NewOffsetCoef));
    return true;
}

// Relative form of the call above: an offset of (0.5, -1.0) with a delta of (0.1, 0.2) is written
// as (0.6, -0.8).
bool TZvk4SimpleBuffer::Attachments_CanChangeOffsetCoef(int AAttachIndex, const TGPPointF& Delta_OffsetCoef,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return Attachments_CanSetOffsetCoef(AAttachIndex, Add(Attachments_GetOffsetCoef(AAttachIndex), Delta_OffsetCoef),
                                        TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachmentsSymbolAttachTo(int AAttachments, int NewAttachTo, bool bChangePosCoef,
                                                           const TGPPointF& NewPosCoef,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachments))
        return false;
    const TZvk4Symbol* OldBasic = Basic_GetSymbol(Attach_GetBasicIndex(AAttachments));
    const TZvk4Symbol* NewBasic = Basic_GetSymbol(NewAttachTo);
    const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(AAttachments);
    if (!OldBasic || !NewBasic || !Item)
        return false;
    // Starting from a copy keeps the header fields not set here, since the whole header text is
    // written anew. Location and offset thus change in one edit and cannot get out of step.
    TrecZvk4SectionItem_Attachments_Header Header = Item->Header;
    // Whatever form the location had before, it becomes a plain basic index.
    Header.HorzLocation.InitializeToAbsLocate_BasicIndex(NewAttachTo);
    // Without a new offset, the old one is corrected by the distance between the two anchors. If
    // 10 world units made 1 coefficient, an old anchor at X 100 with offset 2 would draw at 120;
    // for a new anchor at 150 the offset becomes 2 + (100 - 150) / 10 = -3, and 150 - 30 is again
    // 120.
    Header.OffsetCoef = bChangePosCoef
                            ? NewPosCoef
                            : Add(Item->Header.OffsetCoef, WorldToCoef_Pt(Sub(OldBasic->Pos(), NewBasic->Pos())));
    return CanChangeAttachmentsHeader(AAttachments, Header, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachmentsSymbolOffsetCoef(int AAttachments, const TGPPointF& NewOffsetCoef,
                                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachments))
        return false;
    const TZvk4Symbol* Basic = Basic_GetSymbol(Attach_GetBasicIndex(AAttachments));
    const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(AAttachments);
    if (!Basic || !Item)
        return false;
    // The attachment cannot be dragged off its page without a new anchor.
    const TGPPointF P = Add(Basic->Pos(), CoefToWorld_Pt(NewOffsetCoef));
    const TGPRectF Paper = DocOptions_Current().Param_Paper.GetPaperRect();
    // The edges count as on the page: on paper 200 wide X = 200 passes and 200.5 does not. Written
    // as a negated "inside" test, it also turns away a coordinate that is not a number, for which
    // every comparison is false.
    if (!(P.X >= 0.0f && P.Y >= 0.0f && P.X <= Paper.Width && P.Y <= Paper.Height))
        return false;
    // Only the offset differs from the present header; the anchor stays as it is.
    TrecZvk4SectionItem_Attachments_Header Header = Item->Header;
    Header.OffsetCoef = NewOffsetCoef;
    return CanChangeAttachmentsHeader(AAttachments, Header, TextReplaceItem);
}

// --- anchors ----------------------------------------------------------------------------------

int TZvk4SimpleBuffer::AAttachments_GetBestAttachTo_FromPosCoef(int AAttachments, const TGPPointF& NewPosCoef,
                                                                TrecZvk4PagePos& NewPagePos) const
{
    // Stays invalid on every path that finds no anchor, so callers can test the index and the
    // position alike.
    NewPagePos.SetToInvalid();
    if (!Attach_IsAttachments(AAttachments))
        return -1;
    const TrecZvk4PagePos Anchor = Basic_GetPagePos(Attach_GetBasicIndex(AAttachments));
    if (!Anchor.IsValid())
        return -1;
    // The offset is added in view coordinates and the sum is turned back into a page position, so
    // the page is the one found for the moved point and is not simply taken over from the anchor.
    const TrecZvk4PagePos PagePos = ViewPosToPagePos(Add(PagePosToViewPos(Anchor), CoefToWorld_Pt(NewPosCoef)));
    const int Result = AAttachments_GetBestAttachTo_FromPagePos(AAttachments, PagePos);
    if (Result >= 0)
        NewPagePos = PagePos;
    return Result;
}

int TZvk4SimpleBuffer::AAttachments_GetBestAttachTo_FromPagePos(int AAttachments,
                                                                const TrecZvk4PagePos& NewRefPt) const
{
    if (!Attach_IsAttachments(AAttachments) || !NewRefPt.IsValid())
        return -1;
    // An attach branch may hang on a note only, so it gets the lookup limited to notes.
    if (Attach_IsAttachBranch(AAttachments))
        return GetBasicIndexFromPagePos_NoteOnly(NewRefPt);
    return PagePosToBasicIndex(NewRefPt, false, true, true);
}

bool TZvk4SimpleBuffer::CanChangeAttachTo_ToBestBasicSymbol(int AAttachments, bool bChangePos,
                                                            const TGPPointF& NewPosCoef, int& AttachTo_New,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Can hold an anchor even when the result is false, because the header edit may fail after the
    // search succeeded. Test the return value first.
    AttachTo_New = -1;
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachments) || !Basic_CheckIndex(Attach_GetBasicIndex(AAttachments)))
        return false;
    TrecZvk4PagePos PagePos;
    if (bChangePos)
    {
        // NewPosCoef counts from the present anchor, not from the one being looked for.
        AttachTo_New = AAttachments_GetBestAttachTo_FromPosCoef(AAttachments, NewPosCoef, PagePos);
        if (AttachTo_New < 0 || !PagePos.IsValid())
            return false;
        // The offset has to be worked out again from the new anchor: a point at X 300 on its page
        // with the new anchor at 280 leaves 20 world units, which are then turned into
        // coefficients.
        const TGPPointF Offset = WorldToCoef_Pt(Sub(PagePos.PosAtPage, Basic_GetSymbol(AttachTo_New)->Pos()));
        return CanChangeAttachmentsSymbolAttachTo(AAttachments, AttachTo_New, true, Offset, TextReplaceItem);
    }
    // The attachment stays where it is drawn: its present offset gives the point to search from,
    // NewPosCoef is not read, and the call below corrects the offset for the new anchor.
    AttachTo_New = AAttachments_GetBestAttachTo_FromPosCoef(AAttachments, Attach_GetOffsetCoef(AAttachments), PagePos);
    if (AttachTo_New < 0 || !PagePos.IsValid())
        return false;
    return CanChangeAttachmentsSymbolAttachTo(AAttachments, AttachTo_New, false, TGPPointF(0.0f, 0.0f),
                                              TextReplaceItem);
}

// ItemsCount_TooFar counts every attachment too far from its anchor, ItemsCount_Checked those that
// got an edit. With five too far, one without a better anchor and one still too far from its new
// one, they end at 5 and 3. The result is true as soon as one is too far, even if the list of
// edits is empty.
bool TZvk4SimpleBuffer::CheckAllAttachments_TooFar_2(int& ItemsCount_TooFar, int& ItemsCount_Checked,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    ItemsCount_TooFar = 0;
    ItemsCount_Checked = 0;
    TextReplaceItems.clear();
    TrecZvk4RulesCheckItem_TooFar Check;
    TrecZvk4ABCTextReplaceItem Item;
    const TGPPointF NoMove(0.0f, 0.0f);
    for (int a = 0; a < Attach_GetCount(); ++a)
    {
        // A zero move tests the attachment where it stands now.
        if (!Attach_IsAttachments(a) || !RulesCheck_TooFar_SingleSymbol(a, NoMove, Check))
            continue;
        ++ItemsCount_TooFar;
        int NewAnchor = -1;
        if (!CanChangeAttachTo_ToBestBasicSymbol(a, false, NoMove, NewAnchor, Item))
            continue;
        // Where the attachment stays drawn, as seen from its new anchor.
        float Distance = 0.0f;
        // An edit that would leave the attachment too far from its new anchor too is dropped, as
        // it would cure nothing.
        if (_RulesCheck_TooFar_BetweenBasicAndAttach(NewAnchor, a, NoMove, Distance))
            continue;
        TextReplaceItems.append(Item);
        ++ItemsCount_Checked;
    }
    return ItemsCount_TooFar > 0;
}

// --- every item's location ----------------------------------------------------------------------

bool TZvk4SimpleBuffer::Attachments_NormalizeHorzLocation(bool bBasicIndexMode,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem Item;
    // Going by items and not by attach symbols gives each item at most one edit, even when several
    // symbols were made from it; two edits would replace the same text twice.
    for (const int a : AttachIndexOfItems(*this))
    {
        // An item without a symbol, or whose symbol has no anchor, has nothing to compute a
        // location from and is left alone.
        const int Basic = a >= 0 ? Attach_GetBasicIndex(a) : -1;
        if (Basic < 0)
            continue;
        const TrecZvk4HorzLocation L = bBasicIndexMode
                                           ? GetAbsHorzLocationFromBasicIndex_BasicIndex(Basic)
                                           : GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Basic);
        // The new text is not compared with the old, so an item already in the wanted form gets an
        // edit as well.
        if (Attachments_CanChangeHorzLocation(a, L, Item))
            TextReplaceItems.append(Item);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::Attachments_CleanUpInvalidSectionItem(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const QList<int> Attach = AttachIndexOfItems(*this);
    TrecZvk4ABCTextReplaceItem Item;
    // The loop index is an item index, hence the delete call that takes one; these items have no
    // attach index to go by.
    for (int i = 0; i < Attach.size(); ++i)
        if (Attach[i] < 0 && Attachments_CanDelete_FromAttachmentsIndex(i, Item))
            TextReplaceItems.append(Item);
    return !TextReplaceItems.isEmpty();
}

// All edits are worked out against the same unchanged text. The first two steps cannot touch the
// same item: one deletes items without an attach symbol, the other rewrites only items that have
// one.
bool TZvk4SimpleBuffer::Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(
    bool bBasicIndexMode, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TZvk4ABCTextReplaceItems Items;
    Attachments_CleanUpInvalidSectionItem(Items);
    TextReplaceItems.append(Items);
    Attachments_NormalizeHorzLocation(bBasicIndexMode, Items);
    TextReplaceItems.append(Items);
    // The two calls above empty the list themselves, but this step may be skipped. Without the
    // clear, a null FABCBuffer would leave the location edits in Items and they would be appended
    // a second time.
    Items.clear();
    if (FABCBuffer)
        FABCBuffer->FormatSectionAttachments_RemoveBlankLines(Items);
    TextReplaceItems.append(Items);
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::Attachments_SetHorzLocation_AttachToNote_Single(
    int AAttachIndex, int HorzLocationType, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // With no ordinal list, type 2 asks the model for this one note's ordinal.
    return SetNoteForm(*this, AAttachIndex, HorzLocationType, nullptr, TextReplaceItem);
}

bool TZvk4SimpleBuffer::Attachments_SetHorzLocation_AttachToNote_All(int HorzLocationType,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // The document's note ordinals counted once.
    const QList<int> Ordinals = HorzLocationType == 2 ? AllNoteOrdinals(*this) : QList<int>();
    TrecZvk4ABCTextReplaceItem Item;
    // SetNoteForm passes over symbols that do not qualify, so the loop needs no filter. For types
    // other than 2 the ordinal list is empty, but then it is not read either.
    for (int a = 0; a < Attach_GetCount(); ++a)
        if (SetNoteForm(*this, a, HorzLocationType, &Ordinals, Item))
            TextReplaceItems.append(Item);
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::Attachments_SetHorzLocation_AttachToBarline_Single(
    int AAttachIndex, bool bAtAt, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Attach_IsAttachments(AAttachIndex))
        return false;
    const int Barline = Attach_GetBasicIndex(AAttachIndex);
    if (!Basic_IsBarline(Barline))
        return false;
    const TrecZvk4HorzLocation Old = Attachments_GetHorzLocation(AAttachIndex);
    // Already in the wanted form: basic index when bAtAt is set, barline otherwise.
    if (Old.aType == (bAtAt ? hltAbsLocate_BasicIndex : hltAbsLocate_Barline))
        return false;
    // A barline inside its measure has no barline form.
    const TrecZvk4HorzLocation New = bAtAt ? GetAbsHorzLocationFromBasicIndex_BasicIndex(Barline)
                                           : GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Barline);
    // If the helper gives no valid location for this barline, the edit is refused here.
    return Attachments_CanChangeHorzLocation(AAttachIndex, New, TextReplaceItem);
}

bool TZvk4SimpleBuffer::Attachments_SetHorzLocation_AttachToBarline_All(bool bAtAt,
                                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem Item;
    for (int a = 0; a < Attach_GetCount(); ++a)
        if (Attachments_SetHorzLocation_AttachToBarline_Single(a, bAtAt, Item))
            TextReplaceItems.append(Item);
    return !TextReplaceItems.isEmpty();
}

// --- new complex-play texts -------------------------------------------------------------------

TGPPointF TZvk4SimpleBuffer::GetNewAttachPosCoefForAddComplexPlaySymbol(int ABasicIndex) const
{
    const QList<TrecComplexPlayInfoItem> Marks = Basic_GetComplexPlayArray(ABasicIndex, true, cptTempo);
    // Y grows downwards, so without a tempo mark the new text starts 1.5 above the basic symbol.
    if (Marks.isEmpty())
        return TGPPointF(0.0f, -1.5f);
    // The topmost mark; heights closer than 0.01 count as equal, the first of them wins.
    QList<TGPPointF> Offsets;
    float Top = 0.0f;
    for (const TrecComplexPlayInfoItem& Mark : Marks)
    {
        Offsets.append(Attachments_GetOffsetCoef(Mark.AttachIndex));
        // The first mark sets Top outright, so its starting 0 never competes: marks at Y 1.0 and
        // 2.0 give 1.0, not 0.
        Top = Offsets.size() == 1 ? Offsets.last().Y : std::min(Top, Offsets.last().Y);
    }
    const auto First = std::find_if(Offsets.cbegin(), Offsets.cend(),
                                    [Top](const TGPPointF& P) { return P.Y < Top + 0.01f; });
    // Set a little right of and above the chosen mark: a mark at (0.3, -2.0) puts the new text at
    // (0.7, -2.5). The search finds an entry, since the mark that gave Top lies below its own
    // limit of Top + 0.01.
    return Add(*First, TGPPointF(0.4f, -0.5f));
}
