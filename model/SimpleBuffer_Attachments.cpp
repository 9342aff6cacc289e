#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "symbols/TrecZvk4AttachBufferItem.h"

// --- locations --------------------------------------------------------------------------------

int TZvk4SimpleBuffer::GetBasicIndexFromHorzLocation(const TrecZvk4HorzLocation* APHorzLocation, int From) const
{
    if (!APHorzLocation || !APHorzLocation->IsValid())
        return -1;
    const TrecZvk4HorzLocation& L = *APHorzLocation;
    // The k-th note (from 0) counting from the note at or after AStart.
    auto NthNoteFrom = [this](int AStart, int k) {
        int n = Basic_FindNextNote(AStart);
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
            const int First = Measure_GetFirstBasicIndex(m);
            return Basic_IsBarline(First) ? First : -1;
        }
        return Measure_GetLastBasicIndex(m);
    }
    case hltAbsLocate_BarlineAndNote: {
        const int m = L.AbsLocate_BarlineAndNote_BarlinePos;
        if (!Measure_CheckIndex(m) || L.AbsLocate_BarlineAndNote_NotePos < 0)
            return -1;
        return NthNoteFrom(Measure_GetFirstBasicIndex(m), L.AbsLocate_BarlineAndNote_NotePos);
    }
    case hltAbsLocate_BasicIndex:
        return Basic_CheckIndex(L.AbsLocate_BasicIndex_BasicIndex) ? L.AbsLocate_BasicIndex_BasicIndex : -1;
    case hltRelLocate_BarlineAndNote: {
        if (!Basic_CheckIndex(From))
            return -1;
        const int b = L.RelLocate_BarlineAndNote_BarlinesCount;
        const int k = L.RelLocate_BarlineAndNote_NotesCount;
        if (b == 0 && k == 0)
            return Basic_FindNextNote(Basic_IsNote(From) ? From + 1 : From);
        if (b != 0)
        {
            const int m = GetMeasureIndexFromBasicIndex(From) + b;
            if (m < 0 || !Measure_CheckIndex(m))
                return -1;
            return k < 0 ? -1 : NthNoteFrom(Measure_GetFirstBasicIndex(m), k);
        }
        return k < 0 ? -1 : NthNoteFrom(From, k + 1);
    }
    default:
        return -1;
    }
}

// --- symbols from the items -------------------------------------------------------------------

std::unique_ptr<TZvk4Symbol> TZvk4SimpleBuffer::CreateAttachSymbol_FromSectionItem(
    const TrecZvk4SectionItem_Attachments& AItem)
{
    switch (AItem.Header.aType)
    {
    case satitArc:
        return std::make_unique<TZvk4SymbolAttachArc>(AItem.Arc);
    case satitBrace:
        return std::make_unique<TZvk4SymbolAttachBrace>(AItem.Brace);
    default:
        return nullptr;
    }
}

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
        A.AttachOffset = CoefToWorld_Pt(Item.Header.OffsetCoef);
        A.Symbol = CreateAttachSymbol_FromSectionItem(Item);
        if (!A.Symbol)
            continue;
        A.Symbol->Update(true);
        TZvk4Symbol* s = A.Symbol.get();
        if (Attach_AddItem(A) < 0)
            continue;
        s->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(i);
    }
}
