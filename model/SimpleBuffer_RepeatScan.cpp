// The repeat signs of a stretch of system measures: repeat barlines, voltas of the voice and of
// the attachments, D.C., D.S., Fine, Segno and Coda signs and the repeat dots of a system's brace.

#include "model/TZvk4SimpleBuffer.h"

#include "model/TrecZvk5RepeatSymbolArray.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace
{

// The flag bAttach decides which numbering AIndex belongs to: attachments and basic symbols are
// counted separately, so a wrong flag makes the sign point at an unrelated symbol. Without AVerses
// the sign carries an empty verse list, as closing and unnumbered signs do here.
TrecZvk5RepeatSymbol MakeSign(int ASystemMeasure, TZvk5RepeatSymbolType AType, bool bAttach, int AIndex,
                              const QList<std::int32_t>& AVerses = {})
{
    TrecZvk5RepeatSymbol s;
    s.SystemMeasure = ASystemMeasure;
    s.AType = AType;
    if (bAttach)
        s.SymbolIndex.InitializeToAttach(AIndex);
    else
        s.SymbolIndex.InitializeToBasic(AIndex);
    s.VerseArray = AVerses;
    return s;
}

// The signs an often-used or extend sign stands for, and whether they open something.
bool SignsOfOftenKind(TZvk4AttachmentsGroupItemType_Often AKind, std::vector<TZvk5RepeatSymbolType>& ATypes,
                      bool& bOpening)
{
    // Cleared first so that the jump and Fine cases need to set nothing but their types. On a
    // false return ATypes keeps whatever the caller put in it.
    bOpening = false;
    switch (AKind)
    {
    case agitoRepeat_DC: ATypes = {rstDC}; break;
    case agitoRepeat_DS: ATypes = {rstDS}; break;
    case agitoRepeat_Fine: ATypes = {rstFine}; break;
    case agitoRepeat_DS1: ATypes = {rstDS1}; break;
    case agitoRepeat_DS2: ATypes = {rstDS2}; break;
    case agitoRepeat_DS3: ATypes = {rstDS3}; break;
    case agitoRepeat_DS12: ATypes = {rstDS1, rstDS2}; break;
    case agitoRepeat_DS13: ATypes = {rstDS1, rstDS3}; break;
    case agitoRepeat_DS23: ATypes = {rstDS2, rstDS3}; break;
    case agitoRepeat_DS123: ATypes = {rstDS1, rstDS2, rstDS3}; break;
    case agitoRepeat_Segno: ATypes = {rstSegno}; bOpening = true; break;
    case agitoRepeat_Segno1: ATypes = {rstSegno1}; bOpening = true; break;
    case agitoRepeat_Segno2: ATypes = {rstSegno2}; bOpening = true; break;
    case agitoRepeat_Segno3: ATypes = {rstSegno3}; bOpening = true; break;
    case agitoRepeat_Segno12: ATypes = {rstSegno1, rstSegno2}; bOpening = true; break;
    case agitoRepeat_Segno13: ATypes = {rstSegno1, rstSegno3}; bOpening = true; break;
    case agitoRepeat_Segno23: ATypes = {rstSegno2, rstSegno3}; bOpening = true; break;
    case agitoRepeat_Segno123: ATypes = {rstSegno1, rstSegno2, rstSegno3}; bOpening = true; break;
    // agitoRepeat_Coda also ends up here. Whether a Coda opens or closes depends on its place
    // among the others, so the scan collects those signs before it gets this far.
    default: return false;
    }
    return true;
}

} // namespace

// Signs are appended in the order they are found, not sorted by measure: line by line the
// barlines, attachments and brace dots, then the voltas of the voice, then the Coda pair. With an
// empty range, or one whose first part has no notes, the result stays invalid.
void TZvk4SimpleBuffer::ScanRepeatSymbol_Range(const TQXRange& ASystemMeasureRange,
                                               TrecZvk5RepeatSymbolArray& result) const
{
    result.SetToInvalid();
    const TQXRange Range = ASystemMeasureRange;
    if (Range.IsInvalidOrEmpty() || Basic_GetCount() == 0)
        return;
    // Only part 0 is read, so the signs of the top part stand for the whole system.
    const TQXRange Measures = System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(Range, 0);
    if (Measures.IsInvalidOrEmpty())
        return;
    // Trims the stored range to the columns where part 0 has notes. With Range 4..9 and notes in 5
    // and 7 only, FirstWithNote is 5 and LastWithNote is 7, so 5..7 is stored and the empty column
    // 6 in the middle stays in.
    int FirstWithNote = -1;
    int LastWithNote = -1;
    for (int sm = Range.StartIndex; sm <= Range.GetEndIndex(); ++sm)
    {
        const int m = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(sm, 0);
        if (m >= 0 && Measure_HasNote(m))
        {
            if (FirstWithNote < 0)
                FirstWithNote = sm;
            LastWithNote = sm;
        }
    }
    if (FirstWithNote < 0)
        return;
    // From here on only this stored range is the trimmed one. The search below still works on the
    // full Range, so a sign in a column without notes at either end is still found.
    result.SystemMeasureRange = TQXRange::Create2(FirstWithNote, LastWithNote);

    // The basic range of the part-0 measures; a line's opening barline counts with its first measure.
    int BasicFirst = Measure_GetFirstBasicIndex(Measures.StartIndex);
    const int BasicLast = Measure_GetLastBasicIndex(Measures.GetEndIndex());
    if (BasicFirst < 0 || BasicLast < BasicFirst)
        return;
    const int FirstLine = GetLineIndexFromBasicIndex(BasicFirst);
    // The range is widened only when it begins at the first measure of its line. If it begins
    // further along, the symbols before it belong to measures the caller did not ask for.
    if (Line_CheckIndex(FirstLine) && Line_GetMeasureRange(FirstLine).StartIndex == Measures.StartIndex)
        BasicFirst = std::min(BasicFirst, Line_GetBasicIndexRange(FirstLine).StartIndex);
    const TQXRange Basic = TQXRange::Create2(BasicFirst, BasicLast);
    // Lying between the first and last basic index is not enough, as the symbol must also stand on
    // the line numbered 0 within its system. A failed line lookup counts as no.
    auto InFirstPart = [&](int ABasicIndex) {
        int All = -1;
        int ThisSystem = -1;
        return Basic.Include(ABasicIndex) &&
               System_GetLineInfoFromLineIndex(GetLineIndexFromBasicIndex(ABasicIndex), All, ThisSystem) &&
               ThisSystem == 0;
    };
    // Both helpers pass the full Range, which limits how far a mark at a line's edge may move to
    // the neighbouring column. bClosing selects the right edge of the symbol instead of the left.
    auto MeasureOfBasic = [&](int i, bool bClosing) {
        return GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(i, bClosing, Range);
    };
    auto MeasureOfAttach = [&](int k, bool bClosing) {
        return GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(k, bClosing, Range);
    };

    std::vector<std::pair<int, int>> Codas; // basic index, attach index
    // Attachment indexes already handled. One that turns up in the lists of several basic symbols
    // would otherwise add its signs again and count twice among the Codas.
    QSet<int> Seen;
    const TQXRange SystemLines = System_GetSystemLineRangeFromSystemMeasureRange(Range);
    for (int sl = SystemLines.StartIndex; SystemLines.IsNonEmpty() && sl <= SystemLines.GetEndIndex(); ++sl)
    {
        const int Line = System_GetLineIndex(sl, 0);
        if (!Line_CheckIndex(Line))
            continue;
        // Clips the first and last line to the requested measures, since a range may begin or end
        // in the middle of a line.
        const TQXRange LineBasic = TQXRange::Intersect(Line_GetBasicIndexRange(Line), Basic);
        for (int i = LineBasic.StartIndex; LineBasic.IsNonEmpty() && i <= LineBasic.GetEndIndex(); ++i)
        {
            if (const auto* Barline = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(i)))
            {
                const TZvk4BarlineStyle Style = Barline->Style();
                bool bStart = false;
                int Dots = 0;
                int Extend = -1;
                // A barline that repeats both ways is never looked up as a multi-dot repeat, and a
                // dot count outside 3 to 6 is treated as a plain repeat.
                const bool bMulti = Style != blsRepeatBoth && Basic_WithMultiDotsRepeat(i, bStart, Dots, Extend) &&
                                    Dots >= 3 && Dots <= 6;
                if (Style == blsRepeatStart || Style == blsRepeatEnd)
                {
                    const bool bOpening = Style == blsRepeatStart;
                    TrecZvk5RepeatSymbol s = MakeSign(MeasureOfBasic(i, !bOpening),
                                                      bOpening ? rstRepeatStart : rstRepeatEnd, false, i);
                    // The dots must face the same way as the barline. Then the sign takes the
                    // multi-dot type and points at the extend attachment instead of the barline;
                    // otherwise it stays a plain repeat on the basic symbol.
                    if (bMulti && bStart == bOpening)
                    {
                        s.MultiDotsRepeat_UpdateType(bStart, Dots);
                        s.SymbolIndex.InitializeToAttach(Extend);
                    }
                    result.AddItem(s);
                }
                else if (Style == blsRepeatBoth)
                {
                    // One barline gives two signs with the same basic index. The start is placed
                    // by the left edge, looking forward, and the end by the right edge, looking
                    // back, so they normally fall in adjacent measures.
                    result.AddItem(MakeSign(MeasureOfBasic(i, false), rstRepeatStart, false, i));
                    result.AddItem(MakeSign(MeasureOfBasic(i, true), rstRepeatEnd, false, i));
                }
            }
            const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(i);
            if (!Info)
                continue;
            for (int k : Info->AttachmentsInfo.GetAllAttachIndexArray())
            {
                if (Seen.contains(k))
                    continue;
                Seen.insert(k);
                if (const auto* FangZi = dynamic_cast<const TZvk4SymbolAttachFangZi*>(Attach_GetSymbol(k)))
                {
                    if (!FangZi->Rec().IsFangZiType())
                        continue;
                    // A full volta yields both a start and an end, a left or right half only its
                    // own side. The verse numbers go with the start alone.
                    if (FangZi->Rec().IsFull() || FangZi->Rec().IsLeft())
                        result.AddItem(MakeSign(MeasureOfAttach(k, false), rstFangZiStart, true, k,
                                                FangZi->Rec().GetVerseArray()));
                    if (FangZi->Rec().IsFull() || FangZi->Rec().IsRight())
                        result.AddItem(MakeSign(MeasureOfAttach(k, true), rstFangZiEnd, true, k));
                    continue;
                }
                const TZvk4AttachmentsGroupItemType_Often Kind = Attatch_GetRepeatSymbolType_DCDS(k);
                // Set aside until all lines are read, because which Coda opens and which closes is
                // known only once they are ordered by note.
                if (Kind == agitoRepeat_Coda)
                {
                    Codas.emplace_back(Attach_GetBasicIndex(k), k);
                    continue;
                }
                std::vector<TZvk5RepeatSymbolType> Types;
                bool bOpening = false;
                if (!SignsOfOftenKind(Kind, Types, bOpening))
                    continue;
                // Segno signs open and are placed by their left edge; D.C., D.S. and Fine close
                // and are placed by their right. A combined sign such as agitoRepeat_DS13 adds
                // rstDS1 and rstDS3 with the same measure and attachment index.
                const int m = MeasureOfAttach(k, !bOpening);
                for (TZvk5RepeatSymbolType t : Types)
                    result.AddItem(MakeSign(m, t, true, k));
            }
        }
        int Dot = -1;
        const int Brace = System_GetBraceFromSystemLineIndex(sl);
        // The brace must hang on a symbol inside the scanned range. Its dots then act as a repeat
        // start at the first column of that system, wherever they are drawn.
        if (Brace >= 0 && Basic.Include(Attach_GetBasicIndex(Brace)) && SystemLineIncludeRepeatDots(sl, Dot))
            result.AddItem(MakeSign(System_GetSystemMeasureRangeFromSystemLineIndex(sl).StartIndex, rstRepeatStart,
                                    true, Dot));
    }

    // The voltas of the voice.
    for (const TrecZvk4FangZiInfoItem& Item : FangZiInfoArray)
    {
        // These are measure indexes, not system columns, so both ends are converted before they go
        // into a sign. The array is not limited to this range, hence the test on the first
        // measure.
        const TQXRange m = Item.MeasureIndexRange;
        if (m.IsInvalidOrEmpty() || !InFirstPart(Measure_GetFirstBasicIndex(m.StartIndex)))
            continue;
        const QList<int> Verses = GetVerseArrayFromRealText(GetInfoFromABCText(Item.Text_ABC).RealText);
        result.AddItem(MakeSign(System_GetSystemMeasureIndexFromMeasureIndex(m.StartIndex), rstFangZiStart, true,
                                Item.GetAttachIndex(), Verses));
        result.AddItem(MakeSign(System_GetSystemMeasureIndexFromMeasureIndex(m.GetEndIndex()), rstFangZiEnd, true,
                                Item.GetAttachIndex2()));
    }

    // The first two Coda signs by their notes mark the passage left out after the jump.
    if (Codas.size() >= 2)
    {
        // Sorting is by basic index alone, and being stable it leaves two Codas on the same note
        // in the order they were found. A third or later Coda is ignored.
        std::stable_sort(Codas.begin(), Codas.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const int m1 = MeasureOfAttach(Codas[0].second, false);
        const int m2 = MeasureOfAttach(Codas[1].second, true);
        // The pair is added whole or not at all: an unplaced sign gives -1, and an end before its
        // start leaves no passage to skip.
        if (m1 >= 0 && m2 >= m1)
        {
            result.AddItem(MakeSign(m1, rstCodaStart, true, Codas[0].second));
            result.AddItem(MakeSign(m2, rstCodaEnd, true, Codas[1].second));
        }
    }
}

// Leaves the result invalid for a song index out of range, an empty song or one without a note, so
// callers can tell that nothing was scanned.
void TZvk4SimpleBuffer::Song_ScanRepeatSymbol(int ASongIndex, TrecZvk5RepeatSymbolArray& result) const
{
    result.SetToInvalid();
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount() || Song_IsEmpty(ASongIndex) ||
        Song_GetFirstNote(ASongIndex) < 0)
        return;
    const TQXRange Range = Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(ASongIndex);
    if (Range.IsNonEmpty())
        ScanRepeatSymbol_Range(Range, result);
}
