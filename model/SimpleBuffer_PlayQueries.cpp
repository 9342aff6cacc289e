// What the player asks of a song: the accompaniment passages as played, where the closing
// ritardando starts, the rhythm it starts with, the first note to play and the swing test.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "symbols/TrecComplexRhythm.h"

namespace
{
// The closing ritardando's sign: the often-used "rit." or a plain text saying so.
bool IsJianManMark(const TZvk4SimpleBuffer& M, int AAttachIndex)
{
    // For a symbol of this class the type alone decides, and the text is not consulted.
    if (const auto* o = dynamic_cast<const TZvk4SymbolAttachOften*>(M.Attach_GetSymbol(AAttachIndex)))
        return o->ItemType() == agitoRit;
    QString Text;
    if (!M.Attach_IsAttachText_NormalText(AAttachIndex, Text))
        return false;
    // The whole text has to match, including case: "Rit." or "poco rit." is not recognised.
    return Text == QStringLiteral("渐慢") || Text == QLatin1String("rit") || Text == QLatin1String("rit.");
}
} // namespace

// ---- accompaniment as played ----

void TZvk4SimpleBuffer::Song_GetAccompRangeArrayForPlay(int ASongIndex)
{
    // Collects the ranges line by line from part 0 of each system line. A passage that crosses a
    // line end becomes one range per line, joined only by the carry flag.
    AccompMarkerRangeArrayForPlay.clear();
    const TQXRange SystemLines = SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    if (!SystemLines.IsNonEmpty())
        return;
    const bool bWithAttachBranch = ApplicationOptions_Current().MakeBufferOptions.bWithAttachBranch;
    bool bCarry = false;
    for (int s = SystemLines.StartIndex; s <= SystemLines.GetEndIndex(); ++s)
    {
        const int Line = System_GetLineIndex(s, 0);
        bool bNext = false;
        // A line that cannot be scanned leaves bCarry as it was, so an open passage continues on
        // the next usable line.
        if (!AccompRangeArrayForPlay_ScanLine(Line, bCarry, AccompMarkerRangeArrayForPlay, bNext))
            continue;
        bCarry = bNext;
        // A temporary voice opened at the line end and closed on the next line plays the passage
        // itself: the main voice does not carry it over.
        if (bWithAttachBranch && AttachBranchWithLeftKuoHaoIsAtLineEnd(Line))
        {
            const int NextLine = System_GetLineIndex(s + 1, 0);
            if (NextLine >= 0 && (AttachBranchWithoutKuoHaoIsAtLineStart(NextLine) ||
                                  AttachBranchWithRightKuoHaoIsAtLineStart(NextLine)))
                bCarry = false;
        }
    }
}

bool TZvk4SimpleBuffer::AccompRangeArrayForPlay_ScanLine(int ALine, bool bThisLineStartsWithAccomp,
                                                         QList<TQXRange>& AccompRangeArrayForPlay,
                                                         bool& bNextLineStartsWithAccomp) const
{
    if (!Line_CheckIndex(ALine))
        return false;
    const TQXRange Range = Line_GetBasicIndexRange(ALine);
    if (!Basic_CheckIndex(Range) || !Line_GetMeasureRange(ALine).IsNonEmpty())
        return false;
    const int s = Range.StartIndex;
    const int e = Range.GetEndIndex();
    int f = s;
    if (bThisLineStartsWithAccomp)
    {
        const int x = FindAccompEnd_WithinLine(s);
        if (x < 0)
        {
            // No end on this line: the passage takes all of it and stays open.
            AccompRangeArrayForPlay.append(TQXRange::Create2(s, e));
            bNextLineStartsWithAccomp = true;
            return true;
        }
        AccompRangeArrayForPlay.append(TQXRange::Create2(s, x));
        f = x + 1;
    }
    bNextLineStartsWithAccomp = false;
    // The carried passage ended on the last symbol, so there is nothing left to search.
    if (f > e)
        return true;
    int a = FindAccompStart_WithinLine(f);
    while (a >= 0)
    {
        // The search for the end begins after the start symbol. If that is the last of the line, a
        // + 1 would already lie beyond it, so the passage is treated as open.
        const int b = a + 1 > e ? -1 : FindAccompEnd_WithinLine(a + 1);
        if (b < 0)
        {
            AccompRangeArrayForPlay.append(TQXRange::Create2(a, e));
            bNextLineStartsWithAccomp = true;
            return true;
        }
        AccompRangeArrayForPlay.append(TQXRange::Create2(a, b));
        a = b + 1 > e ? -1 : FindAccompStart_WithinLine(b + 1);
    }
    return true;
}

// ---- start and end of a song ----

int TZvk4SimpleBuffer::Song_GetNoteOfJianManStart(int ASongIndex, int& AAttachIndexForJianMan) const
{
    AAttachIndexForJianMan = -1;
    const TQXRange SystemLines = SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    if (Song_IsEmpty(ASongIndex) || !SystemLines.IsNonEmpty())
        return -1;
    TQXRange Range = TQXRange::Invalid();
    // Looks backwards for the last line of part 0 that has a note. Only this line is searched for
    // the sign; one on an earlier line is not found.
    for (int s = SystemLines.GetEndIndex(); s >= SystemLines.StartIndex && !Range.IsValid(); --s)
    {
        const int Line = System_GetLineIndex(s, 0);
        if (Line_CheckIndex(Line) && Line_HasNote(Line) && Basic_CheckIndex(Line_GetBasicIndexRange(Line)))
            Range = Line_GetBasicIndexRange(Line);
    }
    if (!Range.IsValid())
        return -1;
    int Result = -1;
    // Going backwards picks the sign nearest to the end. The break below leaves just the
    // attachment loop, while the test on Result ends this one.
    for (int i = Range.GetEndIndex(); i >= Range.StartIndex && Result < 0; --i)
    {
        if (!Basic_IsNote(i))
            continue;
        for (int k : Basic_GetCalcInfoPtr(i)->AttachmentsInfo.Attachments.AttachIndexArray)
            if (IsJianManMark(*this, k))
            {
                Result = i;
                AAttachIndexForJianMan = k;
                break;
            }
    }
    if (Result < 0)
        return -1;
    // A tempo marking after it cancels the ritardando.
    for (int i = Result + 1; i <= Range.GetEndIndex(); ++i)
    {
        float Tempo = 0.0f;
        int PTAttach = -1;
        if (Basic_WithTempoChange(i, Tempo) || Basic_WithPTTempoChange(i, PTAttach))
        {
            AAttachIndexForJianMan = -1;
            return -1;
        }
    }
    return Result;
}

void TZvk4SimpleBuffer::Song_GetInitComplexRhythm(int ASongIndex, TrecComplexRhythm& Value) const
{
    // Value stays invalid unless an entry passes, so the caller can tell that the song sets no
    // rhythm of its own at its first note.
    Value.SetToInvalid();
    const int First = Song_GetFirstNote(ASongIndex);
    if (First < 0)
        return;
    // The first entry wins that is a valid rhythm, applies to pass 0 and is marked as an initial
    // parameter.
    for (const TrecComplexPlayInfoItem& Item : Basic_GetComplexPlayArray(First, false, cptRhythm))
        if (Item.Value.IsValidAndIsRhythm() && Item.Value.recPassIndex.Include(0) && Item.Value.Rhythm.IsInitParam())
        {
            Value = Item.Value.Rhythm;
            return;
        }
}

bool TZvk4SimpleBuffer::Song_IncludeComplexPlaySymbol(int ASongIndex) const
{
    const TQXRange Range = SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (!Basic_CheckIndex(Range))
        return false;
    // Stops at the first symbol with a play-order entry; the full scan is needed only to answer
    // false.
    for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
        if (!Basic_GetComplexPlayArray(i, true, cptOrder).isEmpty())
            return true;
    return false;
}

int TZvk4SimpleBuffer::ForPlay_GetFirstNoteFromCaret() const
{
    const TQXRange Range = GetBasicIndexRangeFromSelection(false);
    // Only the start has to be a valid index, because a caret without selected symbols may give an
    // empty range.
    if (!Range.IsValid() || !Basic_CheckIndex(Range.StartIndex))
        return -1;
    const int Note = Basic_FindNextNote(Range.StartIndex);
    // The forward search can run past the end of the caret's song, and a note found in a later
    // song must not be played.
    return Note >= 0 && Song_AtSameSong(Range.StartIndex, Note) ? Note : -1;
}

int TZvk4SimpleBuffer::GetFirstNoteFromRange(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return -1;
    const int Note = Basic_FindNextNote(ABasicIndexRange.StartIndex);
    // The search is not bounded by the range, so a note beyond its inclusive end is rejected here.
    return Note >= 0 && Note <= ABasicIndexRange.GetEndIndex() ? Note : -1;
}

// ---- a ready-made play order ----

QList<TQXRange> TZvk4SimpleBuffer::Song_GetTwicePerLineRangeArray_FromCaretSong() const
{
    QList<TQXRange> Result;
    const int Song = GetSongOfCaret();
    // Songs with several parts get an empty list, the same answer as when the caret is in no song.
    if (Song < 0 || SectionInfo_SongIsMultiPart(Song))
        return Result;
    const TQXRange Lines = SectionInfo_Get_LineIndexRange(Song);
    // The test for a non-empty range sits in the loop condition, so an invalid range runs no pass
    // at all.
    for (int Line = Lines.StartIndex; Lines.IsNonEmpty() && Line <= Lines.GetEndIndex(); ++Line)
    {
        if (Line_IsEmpty(Line) || !Line_HasNote(Line))
            continue;
        // Measures of the document are first turned into system measures and then counted from the
        // song's start, as a play order within the song needs.
        const TQXRange InSong = Song_GetSystemMeasureRange_FromDocToSong(
            Song, System_GetSystemMeasureRangeFromMeasureRange(Line_GetMeasureRange(Line)));
        // Each line is added twice in a row, so lines A and B give A, A, B, B and not A, B, A, B.
        if (InSong.IsNonEmpty())
            Result << InSong << InSong;
    }
    return Result;
}

// ---- swing ----

bool TZvk4SimpleBuffer::Swing_CheckRange(const TQXRange& ANoteRange) const
{
    if (!Basic_CheckIndex(ANoteRange))
        return false;
    // Every note must last exactly 0.5, which a float holds without rounding, so the direct
    // comparison works. Symbols that are not notes are passed over.
    for (int i = ANoteRange.StartIndex; i <= ANoteRange.GetEndIndex(); ++i)
        if (Basic_IsNote(i) && Basic_GetDV(i) != 0.5f)
            return false;
    const int First = ANoteRange.StartIndex;
    const int Last = ANoteRange.GetEndIndex();
    // Starting on a full beat and ending off one makes the halves come in pairs. Four notes from a
    // beat start at 0, 0.5, 1 and 1.5 and pass; with three the last starts at 1, on a beat, and
    // the range is refused.
    return Basic_IsNote(First) && Basic_GetCalcInfoPtr(First)->DV.bAtFullBeat_Before && Basic_IsNote(Last) &&
           !Basic_GetCalcInfoPtr(Last)->DV.bAtFullBeat_Before;
}

bool TZvk4SimpleBuffer::Swing_CheckSelection() const
{
    return Swing_CheckRange(Selection_GetBasicRange());
}
