// Document text ranges of symbols: where the text of a basic, attached or page symbol stands in
// the document, and where text inserted at a basic position goes.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "document/ZvkABCSectionVoice.h"
#include "symbols/ZvkABCSymbolHeader.h"
#include "symbols/TZvk4SymbolArc.h"

#include <algorithm>

namespace
{
// The smallest range covering both; an invalid or empty side gives the other.
TQXRange MergeRanges(const TQXRange& A, const TQXRange& B)
{
    if (A.IsInvalidOrEmpty())
        return B;
    if (B.IsInvalidOrEmpty())
        return A;
    const int start = std::min(A.StartIndex, B.StartIndex);
    const int end = std::max(A.GetEndIndex(), B.GetEndIndex());
    return TQXRange::Create2(start, end);
}

// The ".Voice" parse header a symbol was read from; nullptr when none.
const TrecZvk4ABCParseInfo_SymbolHeader* VoiceHeaderOf(const TZvk4ABCBuffer* ADoc, const TZvk4Symbol* ASymbol)
{
    if (!ADoc || !ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice)
        return nullptr;
    const int item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto& records = ADoc->Section_Voice.Buffer;
    if (item < 0 || std::size_t(item) >= records.size() || !records[std::size_t(item)])
        return nullptr;
    return &records[std::size_t(item)]->Header;
}

TQXRange TokenRangeOf(const TZvk4ABCBuffer* ADoc, const TZvk4Symbol* ASymbol, TZvk4ABCTokenType AType)
{
    const TrecZvk4ABCParseInfo_SymbolHeader* h = VoiceHeaderOf(ADoc, ASymbol);
    return h ? ABC_TokenItems_GetRange(h->TokenItems, AType) : TQXRange::Invalid();
}
} // namespace

TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromBasicIndex(int ABasicIndex, bool bAll) const
{
    if (!FABCBuffer)
        return TQXRange::Invalid();
    if (Basic_IsEmpty())
        return TQXRange(FABCBuffer->SectionVoice_GetInsertPosWhenBufferIsEmtpy(), 0);
    if (ABasicIndex < 0)
        return TQXRange::Invalid();
    if (Basic_IsDocEnd(ABasicIndex))
        return TQXRange(FABCBuffer->SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(), 0);
    const TrecZvk4ABCParseInfo_SymbolHeader* h = VoiceHeaderOf(FABCBuffer, Basic_GetSymbol(ABasicIndex));
    if (!h)
        return TQXRange::Invalid();
    if (bAll)
        return h->ABCTextRange;
    const auto token = [h](TZvk4ABCTokenType AType) { return ABC_TokenItems_GetRange(h->TokenItems, AType); };
    switch (Basic_GetSymbolType(ABasicIndex))
    {
    case sbstNote:
    {
        TQXRange r = TQXRange::Invalid();
        for (TZvk4ABCTokenType t :
             {ttNote_Pitches, ttNote_Duration, ttNote_Grace, ttNote_Articulations, ttControlOptions})
            r = MergeRanges(r, token(t));
        return r;
    }
    case sbstBarline:
        return token(ttBarline_Pure_Barline);
    case sbstAccompMarker:
        return token(ttAccompMarker);
    case sbstMeter:
        return token(ttKeyAndMeters);
    case sbstText:
        return token(ttText);
    case sbstReturn:
        return token(ttReturn);
    default:
        return TQXRange::Invalid();
    }
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex) ||
        !Basic_CheckIndex(ABasicIndexRange.GetEndIndex()))
        return TQXRange::Invalid();
    const TQXRange first = GetABCTextRangeFromBasicIndex(ABasicIndexRange.StartIndex, true);
    const TQXRange last = GetABCTextRangeFromBasicIndex(ABasicIndexRange.GetEndIndex(), true);
    if (!first.IsValid() || !last.IsValid())
        return TQXRange::Invalid();
    return TQXRange(first.StartIndex, last.StartIndex + last.Length - first.StartIndex);
}

int TZvk4SimpleBuffer::GetABCTextInsertPosFromBasicIndex(int ABasicIndex) const
{
    return GetABCTextRangeFromBasicIndex(ABasicIndex, true).StartIndex;
}

int TZvk4SimpleBuffer::GetABCTextInsertPosFromCaretRightPos() const
{
    return GetABCTextInsertPosFromBasicIndex(GetCaretRightPos());
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromAttachIndex(int AAttachIndex, const TGPPointF& Pos_Page) const
{
    TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
    if (!s || !FABCBuffer)
        return TQXRange::Invalid();
    const TZvk4Symbol* basic = Attach_GetBasicSymbol(AAttachIndex);
    if (s->IsAttachments())
    {
        if (!s->CalcInfo.SymbolABCTextInfo.IsAttachments())
            return TQXRange::Invalid();
        const int item = s->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
        const auto& items = FABCBuffer->Section_Attachments.Buffer;
        if (item < 0 || item >= items.size())
            return TQXRange::Invalid();
        return items[item].ParseInfo.ABCTextRange;
    }
    if (!basic)
        return TQXRange::Invalid();
    switch (s->GetSymbolType())
    {
    case sbstArc:
    {
        const auto* arc = dynamic_cast<const TZvk4SymbolArc*>(s);
        if (!arc)
            return TQXRange::Invalid();
        if (arc->IsFull())
        {
            const TGPRectF bounds = s->BoundsWithPos();
            if (Pos_Page.X >= bounds.X + bounds.Width / 2.0f)
                return TokenRangeOf(FABCBuffer, Attach_GetBasicSymbol2(AAttachIndex), ttNote_ArcEndings);
            return TokenRangeOf(FABCBuffer, basic, ttNote_ArcStartings);
        }
        return TokenRangeOf(FABCBuffer, basic, arc->IsLeft() ? ttNote_ArcStartings : ttNote_ArcEndings);
    }
    case sbstArticulation:
        return TokenRangeOf(FABCBuffer, basic, ttNote_Articulations);
    case sbstLyric:
    {
        const TrecZvk4ABCParseInfo_Lyric* Token = Lyric_GetParseInfoPtrFromAttachIndex(AAttachIndex);
        return Token ? Token->Header.ABCTextRange : TQXRange::Invalid();
    }
    default:
        // Voltas written with the voice have no item ranges in the model yet.
        return TQXRange::Invalid();
    }
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromPageSymbolIndex(int APageSymbolIndex) const
{
    const TZvk4Symbol* s = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!s || !FABCBuffer || s->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionPage)
        return TQXRange::Invalid();
    const int item = s->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex();
    const auto& items = FABCBuffer->Section_Page.Buffer;
    if (item < 0 || item >= items.size())
        return TQXRange::Invalid();
    return items[item].ParseInfo.ABCTextRange;
}
