/*
 * Links the attachment items of the ABC text with the symbols in the attach buffer. A location is
 * resolved to a basic index, a symbol is built for the item and placed there, and the symbol is
 * stamped with the item's position in the list. Later lookups in both directions go through that
 * stamp. Measures and notes must exist before the symbols are created, because locations are
 * resolved against them. Items can be skipped, so an attach index and an attachments index are
 * different numbers.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "symbols/TZvk4SymbolAttachDynamic.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4AttachBufferItem.h"

// --- locations --------------------------------------------------------------------------------

int TZvk4SimpleBuffer::GetBasicIndexFromHorzLocation(const TrecZvk4HorzLocation* APHorzLocation, int From) const
{
    // From matters only to the relative type; the absolute types ignore it. -1 means that the
    // location leads nowhere.
    if (!APHorzLocation || !APHorzLocation->IsValid())
        return -1;
    const TrecZvk4HorzLocation& L = *APHorzLocation;
    // The k-th note (from 0) counting from the note at or after AStart.
    auto NthNoteFrom = [this](int AStart, int k) {
        int n = Basic_FindNextNote(AStart);
        // The test on n stops the search once the notes run out. Without it, -1 + 1 would restart
        // the search at index 0 and return a wrong note.
        for (int i = 0; i < k && n >= 0; ++i)
            n = Basic_FindNextNote(n + 1);
        return n;
    };
    switch (L.aType)
    {
    case hltAbsLocate_Barline: {
        const int m = L.AbsLocate_Barline_MeasurePos;
        if (!Measure_CheckIndex(m))
            return -1;
        if (L.AbsLocate_Barline_bLeft)
        {
            // The left side counts only if the measure really begins with a barline, while the
            // right side returns the last basic index without that check.
            const int First = Measure_GetFirstBasicIndex(m);
            return Basic_IsBarline(First) ? First : -1;
        }
        return Measure_GetLastBasicIndex(m);
    }
    case hltAbsLocate_BarlineAndNote: {
        const int m = L.AbsLocate_BarlineAndNote_BarlinePos;
        if (!Measure_CheckIndex(m) || L.AbsLocate_BarlineAndNote_NotePos < 0)
            return -1;
        // The position counts from 0 at the start of the measure. The measure's end is not checked
        // here, so a position beyond its last note can lead into a later measure.
        return NthNoteFrom(Measure_GetFirstBasicIndex(m), L.AbsLocate_BarlineAndNote_NotePos);
    }
    case hltAbsLocate_BasicIndex:
        return Basic_CheckIndex(L.AbsLocate_BasicIndex_BasicIndex) ? L.AbsLocate_BasicIndex_BasicIndex : -1;
    case hltRelLocate_BarlineAndNote: {
        if (!Basic_CheckIndex(From))
            return -1;
        const int b = L.RelLocate_BarlineAndNote_BarlinesCount;
        const int k = L.RelLocate_BarlineAndNote_NotesCount;
        // If From is a note it is stepped over, so the result is the next note and not From
        // itself.
        if (b == 0 && k == 0)
            return Basic_FindNextNote(Basic_IsNote(From) ? From + 1 : From);
        if (b != 0)
        {
            // From only selects the starting measure here. From measure 4 with b = -1 and k = 0,
            // the result is the first note found from the start of measure 3.
            const int m = GetMeasureIndexFromBasicIndex(From) + b;
            if (m < 0 || !Measure_CheckIndex(m))
                return -1;
            return k < 0 ? -1 : NthNoteFrom(Measure_GetFirstBasicIndex(m), k);
        }
        // With From on a note, From is number 0 in the count, so k = 1 asks for number 2, the
        // second note after it.
        return k < 0 ? -1 : NthNoteFrom(From, k + 1);
    }
    default:
        return -1;
    }
}

TrecZvk4HorzLocation TZvk4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int ABasicIndex) const
{
    TrecZvk4HorzLocation Result;
    Result.SetToInvalid();
    const bool bNote = Basic_IsNote(ABasicIndex);
    if (!bNote && !Basic_IsBarline(ABasicIndex))
        return Result;
    const int m = Measure_IndexOf_FromBasicIndex(ABasicIndex);
    if (m < 0)
        return Result;
    const TQXRange r = Measure_GetBasicIndexRange(m);
    if (bNote)
    {
        // Reverses the lookup by measure and note. If a measure starts at 10 and has notes at 11,
        // 12 and 14, index 14 gives 2 notes before it, and counting 2 on from the first note
        // returns to 14.
        int NotesBefore = 0;
        for (int i = r.StartIndex; i < ABasicIndex; ++i)
            if (Basic_IsNote(i))
                ++NotesBefore;
        Result.InitializeToAbsLocate_BarlineAndNote(m, NotesBefore);
    }
    else if (ABasicIndex == r.GetEndIndex())
        Result.InitializeToAbsLocate_Barline(m, false);
    else if (ABasicIndex == r.StartIndex)
        Result.InitializeToAbsLocate_Barline(m, true);
    return Result;
}

TrecZvk4HorzLocation TZvk4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNote(
    const TrecZvk4HorzLocation& AHorzLocation) const
{
    // Relative locations are counted from basic index 0, as there is no other starting point here.
    const int Basic = GetBasicIndexFromHorzLocation(&AHorzLocation, 0);
    if (Basic < 0)
    {
        TrecZvk4HorzLocation Result;
        Result.SetToInvalid();
        return Result;
    }
    return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Basic);
}

TrecZvk4HorzLocation TZvk4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BasicIndex(int ABasicIndex) const
{
    TrecZvk4HorzLocation Result;
    Result.SetToInvalid();
    if (Basic_CheckIndex(ABasicIndex))
        Result.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return Result;
}

TrecZvk4HorzLocation TZvk4SimpleBuffer::GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(
    int ABasicIndex) const
{
    // The choice depends on the kind of symbol alone; an invalid result from the measure form does
    // not fall back to the plain index.
    if (Basic_IsNoteOrBarline(ABasicIndex))
        return GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
    return GetAbsHorzLocationFromBasicIndex_BasicIndex(ABasicIndex);
}

TrecZvk4HorzLocation TZvk4SimpleBuffer::GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(int BasicIndex,
                                                                                          int NoteOffset) const
{
    TrecZvk4HorzLocation Result;
    const int n = Lyrics_GetNoteIndex(BasicIndex);
    // With note index 5, an offset of -2 gives 3, while -6 gives -1 and is refused. There is no
    // upper check.
    if (n < 0 || n + NoteOffset < 0)
        return Result;
    Result.InitializeToNoteIndex(n + NoteOffset);
    return Result;
}

TrecZvk4HorzLocation TZvk4SimpleBuffer::GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(
    const TrecZvk4HorzLocation& OldHorzLocation, int NoteOffset) const
{
    return GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(GetBasicIndexFromHorzLocation(&OldHorzLocation, 0),
                                                                   NoteOffset);
}

// --- items and their symbols --------------------------------------------------------------------

int TZvk4SimpleBuffer::Attachments_GetCount() const
{
    // Without an ABC buffer the count is 0, so the range check below fails before FABCBuffer is
    // used.
    return FABCBuffer ? int(FABCBuffer->Section_Attachments.Buffer.size()) : 0;
}

const TrecZvk4SectiontItemWithParseInfo_Attachments* TZvk4SimpleBuffer::Attachments_GetPtr_FromAttachmentsIndex(
    int AAttachmentsIndex) const
{
    if (AAttachmentsIndex < 0 || AAttachmentsIndex >= Attachments_GetCount())
        return nullptr;
    // Points into the list itself, so do not keep it across a change to the list.
    return &FABCBuffer->Section_Attachments.Buffer[AAttachmentsIndex];
}

const TrecZvk4SectionItem_Attachments* TZvk4SimpleBuffer::Attachments_GetItemPtr_FromAttachmentsIndex(
    int AAttachmentsIndex) const
{
    const TrecZvk4SectiontItemWithParseInfo_Attachments* p = Attachments_GetPtr_FromAttachmentsIndex(AAttachmentsIndex);
    return p ? &p->Value : nullptr;
}

const TrecZvk4SectiontItemWithParseInfo_Attachments* TZvk4SimpleBuffer::Attachments_GetPtr_FromAttachIndex(
    int AAttachIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
    // Both checks are needed: a symbol of an attachments kind has no item number until
    // Attachments_CreateAll has stamped it.
    if (!s || !s->IsAttachments() || !s->CalcInfo.SymbolABCTextInfo.IsAttachments())
        return nullptr;
    return Attachments_GetPtr_FromAttachmentsIndex(s->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex());
}

const TrecZvk4SectionItem_Attachments* TZvk4SimpleBuffer::Attachments_GetItemPtr_FromAttachIndex(int AAttachIndex) const
{
    const TrecZvk4SectiontItemWithParseInfo_Attachments* p = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    return p ? &p->Value : nullptr;
}

int TZvk4SimpleBuffer::Attachments_GetAttachIndexFromAttachmentsIndex(int AAttachmentsIndex) const
{
    if (AAttachmentsIndex < 0)
        return -1;
    // Searches linearly and returns the first symbol with this stamp; -1 also covers items that
    // were skipped at creation.
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        const TZvk4Symbol* s = AttachBuffer[std::size_t(i)].get();
        if (s && s->IsAttachments() && s->CalcInfo.SymbolABCTextInfo.IsAttachments() &&
            s->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex() == AAttachmentsIndex)
            return i;
    }
    return -1;
}

TQXRange TZvk4SimpleBuffer::Attachments_GetABCTextRange(int AAttachIndex) const
{
    if (!Attach_IsAttachments(AAttachIndex))
        return TQXRange::Invalid();
    return GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0.0f, 0.0f));
}

TrecZvk4HorzLocation TZvk4SimpleBuffer::Attachments_GetHorzLocation(int AAttachIndex) const
{
    const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (p)
        return p->Header.HorzLocation;
    TrecZvk4HorzLocation Result;
    Result.SetToInvalid();
    return Result;
}

bool TZvk4SimpleBuffer::Attachments_HorzLocationIsAbsBasic(int AAttachIndex) const
{
    const TrecZvk4HorzLocation L = Attachments_GetHorzLocation(AAttachIndex);
    return L.IsValid() && L.aType == hltAbsLocate_BasicIndex;
}

TGPPointF TZvk4SimpleBuffer::Attach_GetOffsetCoef_FromHeader(int AAttachIndex) const
{
    const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    // A symbol without an item gives the same zero offset as an unmoved one.
    return p ? p->Header.OffsetCoef : TGPPointF(0.0f, 0.0f);
}

// --- symbols from the items -------------------------------------------------------------------

std::unique_ptr<TZvk4Symbol> TZvk4SimpleBuffer::CreateAttachSymbol_FromSectionItem(
    const TrecZvk4SectionItem_Attachments& AItem)
{
    // The header type decides which part of the item is read. A type without a case gives null,
    // and Attachments_CreateAll then drops the item silently, so a new kind needs a case here.
    switch (AItem.Header.aType)
    {
    case satitText:
        return std::make_unique<TZvk4SymbolAttachText>(AItem.Text);
    case satitFangZi:
        return std::make_unique<TZvk4SymbolAttachFangZi>(AItem.FangZi);
    case satitArc:
        return std::make_unique<TZvk4SymbolAttachArc>(AItem.Arc);
    case satitDynamic:
        return std::make_unique<TZvk4SymbolAttachDynamic>(AItem.ADynamic);
    case satitOften:
        return std::make_unique<TZvk4SymbolAttachOften>(AItem.Often);
    case satitExtend:
        return std::make_unique<TZvk4SymbolAttachExtend>(AItem.Extend);
    case satitBranch:
        return std::make_unique<TZvk4SymbolAttachBranch>(AItem.Branch);
    case satitBrace:
        return std::make_unique<TZvk4SymbolAttachBrace>(AItem.Brace);
    default:
        return nullptr;
    }
}

// Adds symbols in list order and does not clear those already in the attach buffer.
void TZvk4SimpleBuffer::Attachments_CreateAll()
{
    if (!FABCBuffer)
        return;
    const QList<TrecZvk4SectiontItemWithParseInfo_Attachments>& Items = FABCBuffer->Section_Attachments.Buffer;
    for (int i = 0; i < int(Items.size()); ++i)
    {
        const TrecZvk4SectionItem_Attachments& Item = Items[i].Value;
        const int Basic = GetBasicIndexFromHorzLocation(&Item.Header.HorzLocation, 0);
        if (Basic < 0)
            continue;
        TrecZvk4AttachBufferItem A;
        A.Initialize(Basic);
        // The item stores its offset as coefficients, while the buffer item needs world units.
        A.AttachOffset = CoefToWorld_Pt(Item.Header.OffsetCoef);
        A.Symbol = CreateAttachSymbol_FromSectionItem(Item);
        if (!A.Symbol)
            continue;
        // A temporary voice that aligns with the main voice draws only once it has aligned.
        if (!(A.Symbol->IsAttachBranch() && static_cast<TZvk4SymbolAttachBranch*>(A.Symbol.get())->AutoAlign()))
            A.Symbol->Update(true);
        // The raw pointer is taken before the add because A may no longer own the symbol
        // afterwards. It is used only if the add succeeded.
        TZvk4Symbol* s = A.Symbol.get();
        if (Attach_AddItem(A) < 0)
            continue;
        // The stamp is the list position, not the attach index. If item 0 is skipped and the
        // attach buffer was empty, item 1 is the first symbol added but still carries 1.
        s->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(i);
    }
}
