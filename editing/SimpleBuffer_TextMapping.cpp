// Document text ranges of symbols: where the text of a basic symbol, of each part of a note, of
// an attached or page symbol stands in the document, where text inserted at a basic position
// goes, and the text readers and the note-sequence writer the edit computations share. Every
// range is read from the token tables of the parsed document.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "document/ZvkABCSectionVoice.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolFangZi.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/ZvkABCNoteToken.h"
#include "symbols/ZvkABCSymbolHeader.h"
#include "symbols/ZvkABCTokenRanges.h"
#include "symbols/ZvkPitches.h"

#include <QRegularExpression>

#include <algorithm>

namespace
{
// The empty range at APos; invalid for a negative position.
TQXRange InsertAt(int APos)
{
    return APos >= 0 ? TQXRange(APos, 0) : TQXRange::Invalid();
}

// The ".Voice" parse record a symbol was read from; nullptr when none.
const TrecZvk4ABCParseInfo_BasicSymbol* VoiceRecordOf(const TZvk4ABCBuffer* ADoc, const TZvk4Symbol* ASymbol)
{
    // The buffer index is meaningful just for symbols whose text info is of type
    // spwabtSectionVoice, so the type is tested before SectionVoice_BufferIndex is read.
    if (!ADoc || !ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice)
        return nullptr;
    const int item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto& records = ADoc->Section_Voice.Buffer;
    // The negative test has to come first, because a negative int cast to size_t turns into a huge
    // number. An entry of the record buffer can also be empty, which counts as having no record.
    if (item < 0 || std::size_t(item) >= records.size() || !records[std::size_t(item)])
        return nullptr;
    // The pointer is borrowed: the document's record buffer keeps ownership, so it must not be
    // deleted or kept after the records are replaced.
    return records[std::size_t(item)].get();
}

// The header is a part of the record itself, so this pointer has the same limited lifetime as the
// one from VoiceRecordOf. It is nullptr whenever that lookup fails.
const TrecZvk4ABCParseInfo_SymbolHeader* VoiceHeaderOf(const TZvk4ABCBuffer* ADoc, const TZvk4Symbol* ASymbol)
{
    const TrecZvk4ABCParseInfo_BasicSymbol* r = VoiceRecordOf(ADoc, ASymbol);
    return r ? &r->Header : nullptr;
}

// The parse record of a note; nullptr for any other record.
const TrecZvk4ABCParseInfo_Note* NoteRecordOf(const TZvk4ABCBuffer* ADoc, const TZvk4Symbol* ASymbol)
{
    // The header's type tag decides whether the static_cast is valid. A record of another type
    // must not get past this test, since its memory would be read as note fields.
    const TrecZvk4ABCParseInfo_BasicSymbol* r = VoiceRecordOf(ADoc, ASymbol);
    return r && r->Header.aType == pitNote ? static_cast<const TrecZvk4ABCParseInfo_Note*>(r) : nullptr;
}

// The header is passed on without a null test, so a symbol that has no voice record gets its
// answer from ABC_TokenRange_Part.
TQXRange TokenRangeOf(const TZvk4ABCBuffer* ADoc, const TZvk4Symbol* ASymbol, TZvk4ABCTokenType AType)
{
    return ABC_TokenRange_Part(VoiceHeaderOf(ADoc, ASymbol), AType);
}
} // namespace

// --- basic symbols ------------------------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromBasicSymbol(const TZvk4Symbol* ASymbol) const
{
    const TrecZvk4ABCParseInfo_SymbolHeader* h = VoiceHeaderOf(FABCBuffer, ASymbol);
    return h ? h->ABCTextRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromBasicSymbolAndTokenType(const TZvk4Symbol* ABasicSymbol,
                                                                       TZvk4ABCTokenType ATokenType) const
{
    return TokenRangeOf(FABCBuffer, ABasicSymbol, ATokenType);
}

// Gives a text range for an index that may also stand for a place without a symbol. An empty score
// and the document end yield a zero-length range, which marks an insert position, while a real
// symbol yields the text it was read from.
TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromBasicIndex(int ABasicIndex, bool bAll) const
{
    if (!FABCBuffer)
        return TQXRange::Invalid();
    // This test precedes the one for negative indices, so in an empty score the index is ignored:
    // even -1 gives the position where the first symbol's text goes.
    if (Basic_IsEmpty())
        return InsertAt(FABCBuffer->SectionVoice_GetInsertPosWhenBufferIsEmtpy());
    if (ABasicIndex < 0)
        return TQXRange::Invalid();
    // There is no symbol to look up at the document end, so this case has to be settled before
    // Basic_GetSymbol is used below.
    if (Basic_IsDocEnd(ABasicIndex))
        return InsertAt(FABCBuffer->SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy());
    const TrecZvk4ABCParseInfo_SymbolHeader* h = VoiceHeaderOf(FABCBuffer, Basic_GetSymbol(ABasicIndex));
    if (!h)
        return TQXRange::Invalid();
    // With bAll the range covers the symbol's whole record. Without it, the symbol type decides
    // which core part of the tokens is returned.
    if (bAll)
        return h->ABCTextRange;
    return ABC_TokenRange_Core(h, Basic_GetSymbolType(ABasicIndex));
}

// Joins the texts of the first and last symbol into one stretch, so the text standing between the
// symbols is included as well.
TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex) ||
        !Basic_CheckIndex(ABasicIndexRange.GetEndIndex()))
        return TQXRange::Invalid();
    const TQXRange first = GetABCTextRangeFromBasicIndex(ABasicIndexRange.StartIndex, true);
    const TQXRange last = GetABCTextRangeFromBasicIndex(ABasicIndexRange.GetEndIndex(), true);
    if (!first.IsValid() || !last.IsValid())
        return TQXRange::Invalid();
    // The length runs from the start of the first text to the end of the last. With a first range
    // at 10 of length 3 and a last one at 20 of length 4, the result starts at 10 and has length
    // 20 + 4 - 10 = 14.
    return TQXRange(first.StartIndex, last.StartIndex + last.Length - first.StartIndex);
}

// Text inserted here lands in front of the symbol, because the start of its whole record is used
// and not the start of its core. For an empty score or the document end, the range is already the
// insert position.
int TZvk4SimpleBuffer::GetABCTextInsertPosFromBasicIndex(int ABasicIndex) const
{
    return GetABCTextRangeFromBasicIndex(ABasicIndex, true).StartIndex;
}

int TZvk4SimpleBuffer::GetABCTextInsertPosFromCaretRightPos() const
{
    return GetABCTextInsertPosFromBasicIndex(GetCaretRightPos());
}

// --- parts of a note and control options --------------------------------------------------------

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForNote_Pitches(const TZvk4SymbolNote* ANoteSymbol) const
{
    // The note queries from here on share one pattern: VoiceHeaderOf finds the header of the
    // note's record, and a helper for the wanted part picks the range out of its tokens. The
    // header may be nullptr when it reaches the helper.
    return ABC_TokenRange_NotePitches(VoiceHeaderOf(FABCBuffer, ANoteSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForNote_Duration(const TZvk4SymbolNote* ANoteSymbol) const
{
    return ABC_TokenRange_NoteDuration(VoiceHeaderOf(FABCBuffer, ANoteSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForNote_PitchesAndDuration(const TZvk4SymbolNote* ANoteSymbol) const
{
    return ABC_TokenRange_NotePitchesAndDuration(VoiceHeaderOf(FABCBuffer, ANoteSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForNote_Grace(const TZvk4SymbolNote* ANoteSymbol) const
{
    return ABC_TokenRange_NoteGrace(VoiceHeaderOf(FABCBuffer, ANoteSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForNote_Articulations(const TZvk4SymbolNote* ANoteSymbol) const
{
    return ABC_TokenRange_NoteArticulations(VoiceHeaderOf(FABCBuffer, ANoteSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForNote_ControlOptions(const TZvk4SymbolNote* ANoteSymbol) const
{
    return ABC_TokenRange_NoteControlOptions(VoiceHeaderOf(FABCBuffer, ANoteSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForNote_ArcStartings(const TZvk4SymbolNote* ANoteSymbol) const
{
    return ABC_TokenRange_NoteArcStartings(VoiceHeaderOf(FABCBuffer, ANoteSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForNote_ArcEndings(const TZvk4SymbolNote* ANoteSymbol) const
{
    return ABC_TokenRange_NoteArcEndings(VoiceHeaderOf(FABCBuffer, ANoteSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForBarline_ControlOptions(const TZvk4SymbolBarline* ABarlineSymbol) const
{
    return ABC_TokenRange_BarlineControlOptions(VoiceHeaderOf(FABCBuffer, ABarlineSymbol));
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeForAllSymbol_ControlOptions(const TZvk4Symbol* ASymbol) const
{
    // The null test on the header also protects the call to GetSymbolType, since a header is found
    // just for a symbol that is not null.
    const TrecZvk4ABCParseInfo_SymbolHeader* h = VoiceHeaderOf(FABCBuffer, ASymbol);
    return h ? ABC_TokenRange_ControlOptions(h, ASymbol->GetSymbolType()) : TQXRange::Invalid();
}

// --- attached and page symbols ------------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromAttachIndex(int AAttachIndex, const TGPPointF& Pos_Page) const
{
    TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
    const TZvk4Symbol* basic = Attach_GetBasicSymbol(AAttachIndex);
    // An attached symbol is tied to a basic symbol, and most cases below read their text from that
    // one's record, so both must exist.
    if (!s || !basic || !FABCBuffer)
        return TQXRange::Invalid();
    // Symbols of this kind have a record of their own in the attachments section. The kinds in the
    // switch below are written inside other text, such as a note's or a barline's tokens.
    if (s->IsAttachments())
    {
        const TrecZvk4SectiontItemWithParseInfo_Attachments* item = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
        return item ? item->ParseInfo.ABCTextRange : TQXRange::Invalid();
    }
    switch (s->GetSymbolType())
    {
    case sbstArc:
    {
        const auto* arc = dynamic_cast<const TZvk4SymbolArc*>(s);
        if (!arc)
            return TQXRange::Invalid();
        // A full arc has marks at two notes, so the position on the page chooses between them.
        // With bounds at X = 100 and a width of 40, a position from 120 on gives the arc ends of
        // the second note, and one further left gives the arc starts of the first.
        if (arc->IsFull())
        {
            const TGPRectF bounds = s->BoundsWithPos();
            if (Pos_Page.X >= bounds.X + bounds.Width / 2.0f)
                return TokenRangeOf(FABCBuffer, Attach_GetBasicSymbol2(AAttachIndex), ttNote_ArcEndings);
            return TokenRangeOf(FABCBuffer, basic, ttNote_ArcStartings);
        }
        // A partial arc shows one side and is attached to the note on that side, so its basic
        // symbol holds the marks: starts for a left piece, ends for a right one. The range is the
        // note's whole run of such marks; the arc queries further down single out one mark.
        return TokenRangeOf(FABCBuffer, basic, arc->IsLeft() ? ttNote_ArcStartings : ttNote_ArcEndings);
    }
    case sbstArticulation:
        return TokenRangeOf(FABCBuffer, basic, ttNote_Articulations);
    case sbstLyric:
    {
        // Read from the lyric family's parse records (its own range query comes here).
        const TrecZvk4ABCParseInfo_Lyric* lyric = Lyric_GetParseInfoPtrFromAttachIndex(AAttachIndex);
        return lyric ? lyric->Header.ABCTextRange : TQXRange::Invalid();
    }
    case sbstFangZi:
    {
        // The volta part of the marked barline that opens the volta: the first symbol of its
        // first measure, else the barline closing the measure before, which may end the line
        // before. The header is the first measure's first symbol at a line start, else that
        // closing barline.
        const auto* fangZi = dynamic_cast<const TZvk4SymbolFangZi*>(s);
        // A failed cast gives -1 here, which is meant to end in the measure test below along with
        // a header that belongs to no measure.
        const int header = fangZi ? fangZi->HeaderBasicIndex() : -1;
        const int measure = Measure_IndexOf_FromBasicIndex(header);
        if (measure < 0)
            return TQXRange::Invalid();
        // Turns the header into the index of the volta's first measure. If the header is the last
        // symbol of measure 4, the volta starts in measure 5; if it is the first symbol of measure
        // 5 at a line start, the measure is 5 itself.
        const int first =
            Measure_IsAtLineStart(measure) && header == Measure_GetFirstBasicIndex(measure) ? measure : measure + 1;
        // The barline inside the first measure is tried before the one that closes the measure
        // before it. Testing for a barline first matters, because the symbol is dereferenced right
        // after it.
        for (const int b : {Measure_GetFirstBasicIndex(first), Measure_GetLastBasicIndex(first - 1)})
            if (Basic_IsBarline(b) && Basic_GetSymbol(b)->ABCAttachmentsInfo.FangZiInfo.bWithFangZi)
                return TokenRangeOf(FABCBuffer, Basic_GetSymbol(b), ttBarline_FangZi);
        return TQXRange::Invalid();
    }
    default:
        return TQXRange::Invalid();
    }
}

// Looks up one token of an attachment's record, where GetABCTextRangeFromAttachIndex returns the
// whole record.
TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromAttachmentsSymbolAndTokenType(const TZvk4Symbol* AAttachmentsSymbol,
                                                                             TZvk4ABCTokenType ATokenType) const
{
    // IsAttachments is asked twice for different things: once for the kind of symbol, and once for
    // the section its text info points to. Without the second test, the buffer index read below
    // could belong to another section.
    if (!FABCBuffer || !AAttachmentsSymbol || !AAttachmentsSymbol->IsAttachments() || ATokenType == ttUnknown ||
        !AAttachmentsSymbol->CalcInfo.SymbolABCTextInfo.IsAttachments())
        return TQXRange::Invalid();
    const int index = AAttachmentsSymbol->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
    const TrecZvk4SectiontItemWithParseInfo_Attachments* item = Attachments_GetPtr_FromAttachmentsIndex(index);
    return item ? ABC_TokenItems_GetRange(item->ParseInfo.TokenItems, ATokenType) : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::GetABCTextRangeFromPageSymbolIndex(int APageSymbolIndex) const
{
    const TrecZvk4SectiontItemWithParseInfo_Page* Item = GetSectionItemPtr_Page_WithParseInfo(APageSymbolIndex);
    return Item ? Item->ParseInfo.ABCTextRange : TQXRange::Invalid();
}

// --- arcs ---------------------------------------------------------------------------------------

namespace
{
// The marks of arc item AArc: the start mark of its depth in the first note's run of arc
// starts and the end mark of its depth in the last note's run of arc ends.
bool ArcMarksOfItem(const TZvk4SimpleBuffer& AModel, int AArc, TQXRange& AStart, TQXRange& AEnd)
{
    // Both outputs are reset before the first test, so an early return cannot leave ranges from a
    // previous call. Callers that reuse the same two variables in a loop depend on this.
    AStart = TQXRange::Invalid();
    AEnd = TQXRange::Invalid();
    if (AArc < 0 || AArc >= AModel.ArcInfoArray.size())
        return false;
    const TrecZvk4ArcInfoItem& arc = AModel.ArcInfoArray[AArc];
    // The first note needs its full note record, because the arc start marks are read from its
    // ArcStartings field. For the last note the header is enough, as its end marks are found
    // through the token table.
    const TrecZvk4ABCParseInfo_Note* first =
        NoteRecordOf(AModel.GetABCBuffer(), AModel.Basic_GetSymbol(arc.BasicIndexRange.StartIndex));
    const TrecZvk4ABCParseInfo_SymbolHeader* last =
        VoiceHeaderOf(AModel.GetABCBuffer(), AModel.Basic_GetSymbol(arc.BasicIndexRange.GetEndIndex()));
    if (!first || !last)
        return false;
    // The value of ArcStartings is used just when the note has a non-empty token for it, so a note
    // without written arc starts fails here.
    if (!ABC_TokenRange_Part(&first->Header, ttNote_ArcStartings).IsNonEmpty())
        return false;
    // Several arcs can start or end at the same note, so the two depths say which mark in each run
    // belongs to this arc.
    return ABC_TokenRange_ArcMarks(first->ArcStartings.Value, ABC_TokenRange_Part(last, ttNote_ArcEndings),
                                   arc.Depth_Start, arc.Depth_End, AStart, AEnd);
}
} // namespace

// Finds the arc item behind a drawn arc symbol, then reads its marks. One arc can be drawn as a
// full symbol or as a left and a right piece, and each of these leads back to the same item. Both
// ranges stay invalid when no item is found.
void TZvk4SimpleBuffer::GetABCTextRangeForArc_FromArcAttachIndex(int AAttachIndex, TQXRange& ABCTextRange_ArcStart,
                                                                 TQXRange& ABCTextRange_ArcEnd) const
{
    ABCTextRange_ArcStart = TQXRange::Invalid();
    ABCTextRange_ArcEnd = TQXRange::Invalid();
    const auto* arc = dynamic_cast<const TZvk4SymbolArc*>(Attach_GetSymbol(AAttachIndex));
    if (!arc)
        return;
    const int own = arc->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
    const int other = arc->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2;
    // A right piece is attached to the arc's last note, so its two source indices are swapped. For
    // an arc over the notes 12 to 20, the right piece has 20 as its own index and 12 as the other,
    // which gives firstNote 12 and lastNote 20.
    const int firstNote = arc->IsRight() ? other : own;
    const int lastNote = arc->IsRight() ? own : other;
    if (!Basic_GetSymbol(firstNote) || !Basic_GetSymbol(lastNote))
        return;
    // Arcs over the same notes (a slur and a tuplet) are told apart by the symbols they drew.
    int item = -1;
    for (int k : ArcInfoArray_GetArcArray_StartsFrom(firstNote))
    {
        const TrecZvk4ArcInfoItem& a = ArcInfoArray[k];
        if (a.BasicIndexRange.GetEndIndex() != lastNote)
            continue;
        // The first arc with the right end is kept as a fallback, in case no item lists this
        // symbol's attach index.
        if (item < 0)
            item = k;
        // A match on the attach index is exact, so it replaces the fallback and ends the search.
        if (a.AttachIndex_Full == AAttachIndex || a.AttachIndex_Left == AAttachIndex ||
            a.AttachIndex_Right == AAttachIndex)
        {
            item = k;
            break;
        }
    }
    // If nothing matched, item is still -1, which ArcMarksOfItem rejects with both ranges invalid.
    ArcMarksOfItem(*this, item, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

bool TZvk4SimpleBuffer::GetABCTextRangeForArc_FromArcIndex(int AArcIndex, TQXRange& ABCTextRange_ArcStart,
                                                           TQXRange& ABCTextRange_ArcEnd) const
{
    return ArcMarksOfItem(*this, AArcIndex, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

bool TZvk4SimpleBuffer::GetABCTextRangeForArc_FromArcBasicIndexRange(int ABasicIndex_ArcStart, int ABasicIndex_ArcEnd,
                                                                     TQXRange& ABCTextRange_ArcStart,
                                                                     TQXRange& ABCTextRange_ArcEnd) const
{
    ABCTextRange_ArcStart = TQXRange::Invalid();
    ABCTextRange_ArcEnd = TQXRange::Invalid();
    // An arc needs two different notes in rising order, so equal or reversed indices are refused
    // before the lookup.
    if (ABasicIndex_ArcStart >= ABasicIndex_ArcEnd)
        return false;
    // The lookup result is passed on unchecked, since ArcMarksOfItem tests the index against the
    // arc array.
    return ArcMarksOfItem(*this, ArcInfoArray_BasicIndexOf(ABasicIndex_ArcStart, ABasicIndex_ArcEnd),
                          ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

// Lists the text that has to go together with one symbol: the symbol's own text and, for each arc
// that starts or ends at it, the mark at the far note. Removing the symbol's text alone would
// leave those far marks without a partner.
QList<TQXRange> TZvk4SimpleBuffer::GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int ABasicIndex) const
{
    QList<TQXRange> result;
    if (!Basic_CheckIndex(ABasicIndex))
        return result;
    const TQXRange whole = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
    if (!whole.IsValid())
        return result;
    result.append(whole);
    TQXRange start, end;
    // The start mark of such an arc lies inside the symbol's own text, which is already listed, so
    // just the end mark is added. The loop after this one does the reverse.
    for (int k : ArcInfoArray_GetArcArray_StartsFrom(ABasicIndex))
        if (ArcMarksOfItem(*this, k, start, end))
            result.append(end);
    for (int k : ArcInfoArray_GetArcArray_EndsFrom(ABasicIndex))
        if (ArcMarksOfItem(*this, k, start, end))
            result.append(start);
    // Ranges are put in order from the back of the document to the front. A caller that edits them
    // in list order then never shifts a range still to come: with starts at 50, 20 and 5, a
    // deletion at 50 leaves 20 and 5 where they were.
    std::sort(result.begin(), result.end(),
              [](const TQXRange& a, const TQXRange& b) { return a.StartIndex > b.StartIndex; });
    return result;
}

// Does the same for a range of symbols, but without sorting: the joined text comes first and the
// far marks follow in the order of ArcInfoArray. A caller that edits by this list has to take care
// of the order itself.
QList<TQXRange> TZvk4SimpleBuffer::_GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(
    const TQXRange& ABasicIndexRange) const
{
    QList<TQXRange> result;
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex) ||
        !Basic_CheckIndex(ABasicIndexRange.GetEndIndex()))
        return result;
    result.append(GetABCTextRangeFromBasicIndexRange(ABasicIndexRange));
    TQXRange start, end;
    for (int k = 0; k < ArcInfoArray.size(); ++k)
    {
        const TQXRange& r = ArcInfoArray[k].BasicIndexRange;
        const bool bFirstInside = ABasicIndexRange.Include(r.StartIndex);
        const bool bLastInside = ABasicIndexRange.Include(r.GetEndIndex());
        // Equal flags mean that the arc lies fully inside, where the joined text already covers
        // both marks, or has neither end inside. Just an arc that crosses the border adds a mark:
        // for symbols 5 to 8 and an arc from 7 to 10, it is the end mark at note 10.
        if (bFirstInside == bLastInside || !ArcMarksOfItem(*this, k, start, end))
            continue;
        result.append(bFirstInside ? end : start);
    }
    return result;
}

// --- texts --------------------------------------------------------------------------------------

QString TZvk4SimpleBuffer::GetABCText(const TQXRange& ATextRange) const
{
    return FABCBuffer ? FABCBuffer->GetABCTextFromRange(ATextRange) : QString();
}

QString TZvk4SimpleBuffer::GetABCTextFromBasicIndex(int ABasicIndex, bool bAll) const
{
    return GetABCText(GetABCTextRangeFromBasicIndex(ABasicIndex, bAll));
}

QString TZvk4SimpleBuffer::GetABCTextFromBasicIndexRange(const TQXRange& ABasicIndexRange, bool bRemoveReturnSymbol,
                                                         bool bUnlock) const
{
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex) ||
        !Basic_CheckIndex(ABasicIndexRange.GetEndIndex()))
        return QString();
    QString text;
    // When line returns are kept, the text is one continuous cut of the document. Otherwise it is
    // put together line by line, leaving the return symbols out.
    if (!bRemoveReturnSymbol)
        text = GetABCText(GetABCTextRangeFromBasicIndexRange(ABasicIndexRange));
    else
    {
        const int firstLine = GetLineIndexFromBasicIndex(ABasicIndexRange.StartIndex);
        const int lastLine = GetLineIndexFromBasicIndex(ABasicIndexRange.GetEndIndex());
        // A failed lookup of the first line makes the loop condition false at once, so the text
        // stays empty.
        for (int line = std::max(firstLine, 0); firstLine >= 0 && line <= lastLine; ++line)
        {
            const TQXRange r = Line_GetBasicIndexRange_NoReturn(line);
            int from = r.StartIndex;
            int to = r.GetEndIndex();
            if (line == firstLine)
                from = std::max(from, ABasicIndexRange.StartIndex);
            if (line == lastLine)
                to = std::min(to, ABasicIndexRange.GetEndIndex());
            // The space takes the place of the line break and keeps the texts of two lines apart.
            // It is added for the first line too, and for a line that contributes no symbols.
            text += QLatin1Char(' ');
            // from can be greater than to when the range starts on the return symbol itself, for
            // example 9 against 8. Such a line adds nothing but its space.
            if (r.IsNonEmpty() && from <= to)
                text += GetABCText(GetABCTextRangeFromBasicIndexRange(TQXRange::Create2(from, to)));
        }
    }
    if (bUnlock)
    {
        // The number after "{C:" is the symbol's spacing coefficient; any other than 0 locks it.
        static const QRegularExpression Locked(QStringLiteral("(\\{C:)([0-9]*\\.?[0-9]+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        // The result is built in a second string, because the match positions refer to the
        // unchanged text.
        QString unlocked;
        int last = 0;
        for (auto it = Locked.globalMatch(text); it.hasNext();)
        {
            const QRegularExpressionMatch m = it.next();
            // A coefficient that is already zero stays as written, so "{C:0.0}" is kept while
            // "{C:1.5}" becomes "{C:0}".
            if (m.captured(2).toDouble() == 0.0)
                continue;
            // Copies from the end of the last replaced number up to this one, which includes "{C:"
            // in the case it was written.
            unlocked += QStringView(text).mid(last, m.capturedStart(2) - last);
            unlocked += QLatin1Char('0');
            last = int(m.capturedEnd(2));
        }
        // Adds the rest after the last replaced number. When nothing was replaced, last is 0 and
        // this copies the whole text.
        unlocked += QStringView(text).mid(last);
        text = unlocked;
    }
    // Breaks inside the cut text become spaces in both modes. Each character is replaced on its
    // own, so a carriage return followed by a line feed gives two spaces.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString TZvk4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(const QList<QList<TrecZvk4Pitch>>& APitchesArray,
                                                                      const std::vector<TZvk4Duration>& ADurationArray,
                                                                      bool bTuplet)
{
    // Pitches and durations are paired by index, so lists of different length give an empty text
    // instead of a partial one.
    const int n = int(APitchesArray.size());
    if (n == 0 || ADurationArray.empty() || std::size_t(n) != ADurationArray.size())
        return QString();
    QStringList notes;
    for (int i = 0; i < n; ++i)
    {
        const TZvk4Duration duration = ADurationArray[std::size_t(i)];
        const QList<TrecZvk4Pitch>& pitches = APitchesArray[i];
        // An empty pitch list still adds an empty entry, so that notes[i] keeps matching
        // ADurationArray[i]. It also still counts towards the tuplet number below.
        notes << (pitches.isEmpty() ? QString() : Pitches_ToABCText_AsChord(pitches) + Duration_ToABCText(duration));
    }
    if (!bTuplet)
        return notes.join(QString());
    const auto& d = ADurationArray;
    // An eighth before a triplet of sixteenths stays outside the bracket.
    if (n == 4 && d[0] == sd8th && d[1] == sd16th && d[2] == sd16th && d[3] == sd16th)
        return notes[0] + QStringLiteral("{(3}") + notes[1] + notes[2] + notes[3] + QLatin1Char(')');
    // A quarter and an eighth together fill a triplet of eighths, so these two notes are written
    // with the number 3. Otherwise the number is the count of entries, so five notes open with
    // "{(5}".
    const int count = n == 2 && d[0] == sd4th && d[1] == sd8th ? 3 : n;
    return QStringLiteral("{(%1}").arg(count) + notes.join(QString()) + QLatin1Char(')');
}

// Copies the durations into a vector and hands over to the other overload, so the pairing and
// tuplet rules exist in one place.
QString TZvk4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(const QList<QList<TrecZvk4Pitch>>& APitchesArray,
                                                                      const TZvk4DurationArray& ADurationArray,
                                                                      bool bTuplet)
{
    const std::vector<TZvk4Duration> durations(ADurationArray.cbegin(), ADurationArray.cend());
    return GetABCTextFromPitchesArrayAndDurationArray(APitchesArray, durations, bTuplet);
}
