// Where the symbols of a temporary voice and their parts stand in its voice text, read from the
// parse records of their tokens.

#include "model/TrecZvk4AttachBranchData.h"

#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/ZvkABCNoteToken.h"
#include "symbols/ZvkABCTokenRanges.h"

#include <algorithm>

namespace
{
// Maps symbols, parts of notes and arcs to character ranges in ABCText_Voice, so that an edit
// knows which text to replace. A symbol carries the index of its parse record in ABCBuf_Voice; the
// record's header holds its text range, and the ABC_TokenRange functions pick the parts out of it.
// Arcs take a longer way, from the arc item to the headers of its first and last notes and then to
// the marks in both. A failed lookup shows as a null pointer, an invalid range or -1, so callers
// have to test before using a range. The ranges only hold for the text the records were parsed
// from.
const TrecZvk4ABCParseInfo_SymbolHeader* HeaderOf(const TrecZvk4AttachBranchData& AData, const TZvk4Symbol* ASymbol)
{
    const TrecZvk4ABCParseInfo_BasicSymbol* r = AData.ABCBuf_Voice_GetItemFromBasicSymbol(ASymbol);
    return r ? &r->Header : nullptr;
}

// The header of a note's token; nullptr for any other symbol.
const TrecZvk4ABCParseInfo_SymbolHeader* NoteHeaderOf(const TrecZvk4AttachBranchData& AData,
                                                      const TZvk4Symbol* ASymbol)
{
    // Screening by type here lets the functions for note parts pass on a null header for other
    // symbols, so a barline's token is not read as a note's.
    return ASymbol && ASymbol->GetSymbolType() == sbstNote ? HeaderOf(AData, ASymbol) : nullptr;
}

// The marks of arc item AArc: its start mark, parsed again from the first note's arc starts, and
// the ")" of its depth among the last note's arc ends.
bool ArcMarksOfItem(const TrecZvk4AttachBranchData& AData, int AArc, TQXRange& AStart, TQXRange& AEnd)
{
    // Both are reset first, so an early return does not leave the ranges of another arc in
    // variables the caller reuses.
    AStart = TQXRange::Invalid();
    AEnd = TQXRange::Invalid();
    if (AArc < 0 || AArc >= AData.ArcInfoArray.size())
        return false;
    const TrecZvk4ArcInfoItem& arc = AData.ArcInfoArray[AArc];
    const TrecZvk4ABCParseInfo_SymbolHeader* first =
        NoteHeaderOf(AData, AData.Basic_GetSymbol(arc.BasicIndexRange.StartIndex));
    const TrecZvk4ABCParseInfo_SymbolHeader* last =
        NoteHeaderOf(AData, AData.Basic_GetSymbol(arc.BasicIndexRange.GetEndIndex()));
    // Both ends of the arc need to be notes with a parse record, since its marks are written in
    // the tokens of those notes.
    if (!first || !last)
        return false;
    const TQXRange starts = ABC_TokenRange_Part(first, ttNote_ArcStartings);
    // The recorded range is compared with the present text before parsing, so the parser is not
    // sent past the end of the text.
    if (!starts.IsNonEmpty() || starts.GetEndIndex() >= AData.ABCText_Voice.size())
        return false;
    TZvk4ABCArcStartingsInfoItems marks;
    int endPos = -1;
    if (!ABC_SymbolNote_ParseArcStartings(AData.ABCText_Voice, starts, marks, endPos))
        return false;
    // Several arcs can start or end on one note, so the depths stored in the item choose which
    // mark belongs to this one.
    return ABC_TokenRange_ArcMarks(marks, ABC_TokenRange_Part(last, ttNote_ArcEndings), arc.Depth_Start,
                                   arc.Depth_End, AStart, AEnd);
}
} // namespace

// --- parse records --------------------------------------------------------------------------------

const TrecZvk4ABCParseInfo_BasicSymbol* TrecZvk4AttachBranchData::ABCBuf_Voice_GetItemFromBasicSymbol(
    const TZvk4Symbol* ASymbol) const
{
    // The index is meaningful only for a symbol from the voice section; the same field describes
    // lyrics with another kind.
    if (!ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice)
        return nullptr;
    const int item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    // An index outside the buffer gives null. The pointer returned otherwise is borrowed from
    // ABCBuf_Voice and lasts no longer than its record.
    if (item < 0 || std::size_t(item) >= ABCBuf_Voice.size())
        return nullptr;
    return ABCBuf_Voice[std::size_t(item)].get();
}

const TrecZvk4SymbolNote* TrecZvk4AttachBranchData::Basic_GetNoteRec(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    // Points into the symbol itself, so it must not be kept beyond the symbol's life.
    return s && s->GetSymbolType() == sbstNote ? &static_cast<const TZvk4SymbolNote*>(s)->SymbolRec : nullptr;
}

TrecZvk4SymbolControlOptions TrecZvk4AttachBranchData::Basic_GetControlOptions(int AIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(AIndex);
    const TrecZvk4SymbolControlOptions* co = s ? s->GetControlOptions() : nullptr;
    TrecZvk4SymbolControlOptions result;
    // Returns a copy, default-made when the symbol is missing or has no options. The spacing edits
    // can thus change it freely and hand it to CanChangeControlOptions.
    if (co)
        result = *co;
    return result;
}

// --- a symbol and its parts -----------------------------------------------------------------------

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeFromBasicSymbol(const TZvk4Symbol* ASymbol) const
{
    const TrecZvk4ABCParseInfo_SymbolHeader* h = HeaderOf(*this, ASymbol);
    return h ? h->ABCTextRange : TQXRange::Invalid();
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeFromBasicSymbolAndTokenType(const TZvk4Symbol* ABasicSymbol,
                                                                              TZvk4ABCTokenType ATokenType) const
{
    // The header is taken without a type test, so the token type asked for has to suit the symbol.
    return ABC_TokenRange_Part(HeaderOf(*this, ABasicSymbol), ATokenType);
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForNote_Pitches(const TZvk4Symbol* ANoteSymbol) const
{
    return ABC_TokenRange_NotePitches(NoteHeaderOf(*this, ANoteSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForNote_Duration(const TZvk4Symbol* ANoteSymbol) const
{
    return ABC_TokenRange_NoteDuration(NoteHeaderOf(*this, ANoteSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForNote_PitchesAndDuration(const TZvk4Symbol* ANoteSymbol) const
{
    return ABC_TokenRange_NotePitchesAndDuration(NoteHeaderOf(*this, ANoteSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForNote_Grace(const TZvk4Symbol* ANoteSymbol) const
{
    return ABC_TokenRange_NoteGrace(NoteHeaderOf(*this, ANoteSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForNote_Articulations(const TZvk4Symbol* ANoteSymbol) const
{
    return ABC_TokenRange_NoteArticulations(NoteHeaderOf(*this, ANoteSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForNote_ArcStartings(const TZvk4Symbol* ANoteSymbol) const
{
    return ABC_TokenRange_NoteArcStartings(NoteHeaderOf(*this, ANoteSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForNote_ArcEndings(const TZvk4Symbol* ANoteSymbol) const
{
    return ABC_TokenRange_NoteArcEndings(NoteHeaderOf(*this, ANoteSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForNote_ControlOptions(const TZvk4Symbol* ANoteSymbol) const
{
    return ABC_TokenRange_NoteControlOptions(NoteHeaderOf(*this, ANoteSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForBarline_ControlOptions(const TZvk4Symbol* ABarlineSymbol) const
{
    // Tested here because HeaderOf accepts a symbol of whatever type, and only a barline's token
    // may be read this way.
    if (!ABarlineSymbol || ABarlineSymbol->GetSymbolType() != sbstBarline)
        return TQXRange::Invalid();
    return ABC_TokenRange_BarlineControlOptions(HeaderOf(*this, ABarlineSymbol));
}

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeForAllSymbol_ControlOptions(const TZvk4Symbol* ASymbol) const
{
    const TrecZvk4ABCParseInfo_SymbolHeader* h = HeaderOf(*this, ASymbol);
    // A null symbol gives a null header, so its type is read only when the symbol exists; the type
    // then decides how the options are found in the token.
    return h ? ABC_TokenRange_ControlOptions(h, ASymbol->GetSymbolType()) : TQXRange::Invalid();
}

// --- basic indexes ----------------------------------------------------------------------------------

TQXRange TrecZvk4AttachBranchData::GetABCTextRangeFromBasicIndex(int ABasicIndex, bool bAll) const
{
    // The position behind the last symbol is answered with an empty range at the end of the text:
    // a text of 12 characters gives start 12, length 0.
    if (Basic_IsDocEnd(ABasicIndex))
        return TQXRange(int(ABCText_Voice.size()), 0);
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    const TrecZvk4ABCParseInfo_SymbolHeader* h = HeaderOf(*this, s);
    if (!h)
        return TQXRange::Invalid();
    // A header is found only for an existing symbol, so s is not null here. With bAll the whole
    // token is given, otherwise its core as defined for the symbol's type.
    return bAll ? h->ABCTextRange : ABC_TokenRange_Core(h, s->GetSymbolType());
}

int TrecZvk4AttachBranchData::GetABCTextInsertPosFromBufferInsertPos(int ABufferInsertPos) const
{
    // Without symbols there is no token to take a position from, so the caller has to choose the
    // place itself.
    if (Basic_IsEmpty())
        return -1;
    if (Basic_IsDocEnd(ABufferInsertPos))
    {
        // Inserting at the end goes right behind the last symbol's token, not to the end of the
        // text: a token at 10 of length 3 gives 13, even if more text follows.
        const TQXRange last = GetABCTextRangeFromBasicIndex(Basic_GetLast(), true);
        return last.IsValid() ? last.StartIndex + last.Length : -1;
    }
    const TQXRange r = GetABCTextRangeFromBasicIndex(ABufferInsertPos, true);
    // Inserting before a symbol uses the start of its whole token, so the new text does not land
    // among its marks.
    return r.IsValid() ? r.StartIndex : -1;
}

// --- arcs -----------------------------------------------------------------------------------------

bool TrecZvk4AttachBranchData::GetABCTextRangeForArc(int AAttachIndex, TQXRange& ABCTextRange_ArcStart,
                                                     TQXRange& ABCTextRange_ArcEnd) const
{
    ABCTextRange_ArcStart = TQXRange::Invalid();
    ABCTextRange_ArcEnd = TQXRange::Invalid();
    // The cast gives null both for a missing attachment and for one that is not an arc.
    const auto* arc = dynamic_cast<const TZvk4SymbolArc*>(Attach_GetSymbol(AAttachIndex));
    if (!arc)
        return false;
    // The item that drew this symbol; arcs over the same notes (a slur and a tuplet) differ there.
    for (int k = 0; k < ArcInfoArray.size(); ++k)
    {
        const TrecZvk4ArcInfoItem& a = ArcInfoArray[k];
        // An arc item can refer to a full symbol or to a left and a right one, so each of these
        // has to lead back to the same item.
        if (a.AttachIndex_Full == AAttachIndex || a.AttachIndex_Left == AAttachIndex ||
            a.AttachIndex_Right == AAttachIndex)
            return ArcMarksOfItem(*this, k, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
    }
    // No item names this symbol, so the arc is looked up by the two notes it was made from. If
    // that finds nothing, the negative index makes ArcMarksOfItem return false with both ranges
    // invalid.
    const int first = arc->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
    const int last = arc->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2;
    return ArcMarksOfItem(*this, ArcInfoArray_BasicIndexOf(first, last), ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

bool TrecZvk4AttachBranchData::GetABCTextRangeForArc_FromArcIndex(int AArcIndex, TQXRange& ABCTextRange_ArcStart,
                                                                  TQXRange& ABCTextRange_ArcEnd) const
{
    return ArcMarksOfItem(*this, AArcIndex, ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

// Gathers the symbol's own text and, for arcs that start or end on it, the mark at the far end.
// Removing the symbol together with these ranges leaves no half of an arc behind.
QList<TQXRange> TrecZvk4AttachBranchData::GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int ABasicIndex) const
{
    QList<TQXRange> result;
    if (!Basic_CheckIndex(ABasicIndex))
        return result;
    const TQXRange whole = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
    if (!whole.IsValid())
        return result;
    result.append(whole);
    TQXRange start, end;
    for (int k = 0; k < ArcInfoArray.size(); ++k)
    {
        const TQXRange& r = ArcInfoArray[k].BasicIndexRange;
        const bool bStarts = r.StartIndex == ABasicIndex;
        const bool bEnds = r.GetEndIndex() == ABasicIndex;
        // Equal flags mean that the arc does not touch this symbol, or that both its ends lie on
        // it and the whole token already holds its marks. Arcs whose marks cannot be found are
        // skipped.
        if (bStarts == bEnds || !ArcMarksOfItem(*this, k, start, end))
            continue;
        // Only the far mark is added, because the near one lies within the symbol's own token.
        result.append(bStarts ? end : start);
    }
    // Ordered from the back of the text to the front, so that replacing the ranges in list order
    // does not shift those still to come: starts 4, 20 and 11 become 20, 11, 4.
    std::sort(result.begin(), result.end(),
              [](const TQXRange& a, const TQXRange& b) { return a.StartIndex > b.StartIndex; });
    return result;
}
