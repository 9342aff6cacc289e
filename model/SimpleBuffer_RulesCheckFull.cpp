/*
 * Scans the score held in the buffer as basic symbols, attached symbols, lines and system lines,
 * and records findings about layout and notation. Each void method first resets its own result,
 * then walks one of those sequences and stores indexes, in many cases with a measured excess and a
 * Cause number that tells apart the rules sharing one list. The scans read derived arrays such as
 * SystemLineInfoArray, LineRangeArray and ArcInfoArray, so these must match the symbols before a
 * run. As findings hold indexes and not pointers, they lose their meaning once symbols are
 * inserted or removed.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionLyrics.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "model/TrecZvk4LineAuxInfo.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkPitches.h"
#include "symbols/ZvkSymbolNote.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// The checks that only the full run makes (6 to 20).

namespace
{

// Tolerance for beat positions and measure lengths, which are sums of float durations. Three
// thirds of a beat may add up to slightly more or less than 1, and an exact comparison would then
// call equal measures different.
constexpr float cDVSumEps = 0.01f;

bool SameWithin(float A, float B, float AEps)
{
    return std::fabs(A - B) < AEps;
}

} // namespace

void TZvk4SimpleBuffer::RulesCheck_Lyric_VerseTooSmall()
{
    // Both results are reset before the multi-part exit, so a score with several parts ends with
    // score 0 and not with figures of a previous run.
    RulesCheckResult_Error_Lyric_VerseSize = TrecZvk4RulesCheckItem_LyricVerseSize();
    RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    if (IsMultiParts())
        return;
    Lyric_GetInfo(RulesCheckResult_Error_Lyric_VerseSize.VerseCount, RulesCheckResult_Error_Lyric_VerseSize.LyricCount);
    // The score is taken from the item, so Lyric_GetInfo must have put both counts into it first.
    RulesCheckResult_Error_Lyric_VerseSizeSocre = RulesCheckResult_Error_Lyric_VerseSize.GetScore();
}

void TZvk4SimpleBuffer::RulesCheck_OutOfPageLayout()
{
    RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.clear();
    RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.clear();
    const TGPRectF Layout = DocOptions_Current().GetLayoutRect();
    for (int a = 0; a < Attach_GetCount(); ++a)
    {
        const TZvk4SymbolType Type = Attach_GetSymbolType(a);
        if (Type == sbstLyric || Type == sbstArc || Type == sbstAttachBrace)
            continue;
        TZvk4Symbol* s = Attach_GetSymbol(a);
        if (!s)
            continue;
        const float Overhang = RectF_GetMaxMargin(s->BoundsWithPos(), Layout);
        // The tolerance keeps tiny overhangs out of the list: 0.4 passes, while 0.8 is recorded
        // and kept in the item as its measure.
        if (Overhang > 0.5f)
            RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.append({a, Overhang});
    }
    for (int p = 0; p < PageBuffer_GetCount(); ++p)
    {
        TZvk4Symbol* s = PageBuffer_GetSymbol(p);
        // A negative page index takes the symbol out of the test, even when its box would lie
        // outside the layout rectangle.
        if (!s || PageBuffer_GetPageIndex(p) < 0)
            continue;
        const float Overhang = RectF_GetMaxMargin(s->BoundsWithPos(), Layout);
        if (Overhang > 0.5f)
            RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.append({p, Overhang});
    }
}

// Looks under each arc that is neither a tie nor a tuplet for two neighbouring notes of the same
// pitch with no arc entry of their own. With notes at 4, 6 and 8 under an arc from 4 to 8, the
// pairs are (4, 6) and (6, 8). The first such pair records the arc and ends its walk, so an arc
// entry gives at most one finding.
void TZvk4SimpleBuffer::RulesCheck_Arc()
{
    RulesCheckResult_ErrorArray_Arc.clear();
    for (const TrecZvk4ArcInfoItem& Arc : ArcInfoArray)
    {
        const TQXRange& R = Arc.BasicIndexRange;
        if (!R.IsNonEmpty() || !Basic_CheckIndex(R) || Arc.IsTuplet() || Arc.bTie)
            continue;
        const int Last = R.GetEndIndex();
        int A = Basic_FindNextNote(R.StartIndex);
        while (A >= 0 && A < Last)
        {
            const int B = Basic_FindNextNote(A + 1);
            // The end index is inclusive: B equal to Last still belongs to the arc, while a B
            // beyond it would pair the last note with one outside.
            if (B < 0 || B > Last)
                break;
            if (!Basic_IsRest(A) && Basic_PitchesIsSame(A, B) && ArcInfoArray_BasicIndexOf(A, B) < 0)
            {
                RulesCheckResult_ErrorArray_Arc.append({Arc.GetAttachIndex(), 0});
                break;
            }
            A = B;
        }
    }
}

void TZvk4SimpleBuffer::RulesCheck_Brace()
{
    RulesCheckResult_ErrorArray_Brace.clear();
    for (const TrecZvk4SystemLineInfoItem& System : SystemLineInfoArray)
    {
        TrecZvk4BracePosInfo Now, Auto;
        if (System.AttachIndex_Brace < 0 || !GetBracePosInfo_FromBrace(System.AttachIndex_Brace, Now, Auto))
            continue;
        TrecZvk4RulesCheckItem_Brace Item;
        Item.SymbolIndex = System.AttachIndex_Brace;
        // Extra is the largest of three differences between the brace's present position and the
        // automatic one. Differences of 0.2, 1.5 and 0.4 give 1.5, whatever their direction, and
        // GetScore then decides whether that is enough for a finding.
        Item.Extra = std::max({std::fabs(Now.Top - Auto.Top), std::fabs(Now.Bottom - Auto.Bottom),
                               std::fabs(Now.GetExtraLineBottom() - Auto.GetExtraLineBottom())});
        Item.Cause = 0;
        if (Item.GetScore() > 0)
            RulesCheckResult_ErrorArray_Brace.append(Item);
    }
    // The second pass goes over the attachments instead of the system lines and marks its findings
    // with cause 1. Nothing is measured here, so Extra is 0 and GetScore is not asked.
    for (int a = 0; a < Attach_GetCount(); ++a)
    {
        if (!Attach_IsAttachExtend(a))
            continue;
        const auto* Extend = dynamic_cast<const TZvk4SymbolAttachExtend*>(Attach_GetSymbol(a));
        if (Extend && Extend->IsBrace_ZhiKuoHao())
            RulesCheckResult_ErrorArray_Brace.append({a, 0.0f, 1});
    }
}

// Fills one list with two kinds of findings. Cause 0 is a leap of more than 12 semitones between
// neighbouring notes of a line; causes 1 and 2 come from NoteRec_RulesCheck on single notes.
void TZvk4SimpleBuffer::RulesCheck_Note()
{
    RulesCheckResult_ErrorArray_Note.clear();
    // A plain pitched note's MIDI note; -1 for drums, rests, chords and anything else.
    auto PlainMidi = [this](int AIndex) -> int {
        const TrecZvk4SymbolNote* n = Basic_GetNoteRec(AIndex);
        if (!n || n->IsDrum() || n->IsRest() || n->IsChord())
            return -1;
        const int Midi = n->GetMainNotePitch().ToMidiNote(0);
        return Midi < 128 ? Midi : -1;
    };
    for (int Line = 0; Line < Line_GetCount(); ++Line)
    {
        const TQXRange R = Line_GetBasicIndexRange_NoReturn(Line);
        if (!R.IsNonEmpty() || !Basic_CheckIndex(R.GetEndIndex()))
            continue;
        // Starting over for each line keeps the last note of one line from being compared with the
        // first note of the next.
        int Prev = -1; // the last note seen on the line
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            if (!Basic_IsNote(i))
                continue;
            if (Prev >= 0)
            {
                const int MidiA = PlainMidi(Prev);
                const int MidiB = MidiA >= 0 ? PlainMidi(i) : -1;
                // The item stores only the part beyond an octave: 60 followed by 74 is 14
                // semitones apart and gives 2, while a leap of exactly 12 passes.
                if (MidiB >= 0 && std::abs(MidiB - MidiA) > 12)
                    RulesCheckResult_ErrorArray_Note.append({Prev, std::abs(MidiB - MidiA) - 12, 0});
            }
            // Prev moves on even when the note had no plain pitch. A chord between two single
            // notes thus interrupts the comparison, and the outer two are not measured against
            // each other.
            Prev = i;
        }
    }
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        const TrecZvk4SymbolNote* n = Basic_GetNoteRec(i);
        if (!n)
            continue;
        // The two bits are independent: a result of 3 gives two findings for the same note, first
        // with cause 1, then with cause 2.
        const int Bits = NoteRec_RulesCheck(*n);
        if (Bits & 1)
            RulesCheckResult_ErrorArray_Note.append({i, 0, 1});
        if (Bits & 2)
            RulesCheckResult_ErrorArray_Note.append({i, 0, 2});
    }
}

bool TZvk4SimpleBuffer::_RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(const QList<int>& AMeasureArray,
                                                                                    float ABeatPos) const
{
    bool bHasX = false;
    float X = 0.0f;
    for (int m : AMeasureArray)
    {
        // An unusable index or range ends the loop without counting as misaligned, so the answer
        // rests on the measures compared so far.
        if (!Measure_CheckIndex(m))
            break;
        const TQXRange R = Measure_GetBasicIndexRange(m);
        if (!R.IsValid() || (R.Length > 0 && !Basic_CheckIndex(R)))
            break;
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            if (!Basic_IsNote(i) || !SameWithin(Basic_GetDVSumWithinMeasure_Before(i), ABeatPos, cDVSumEps))
                continue;
            const float NoteX = Basic_GetSymbol(i)->Pos().X;
            if (!bHasX)
            {
                bHasX = true;
                X = NoteX;
            }
            else if (std::fabs(NoteX - X) > 0.2f)
                return false;
            // One note per measure is enough; a later note with the same beat position is not
            // compared.
            break;
        }
    }
    return true;
}

bool TZvk4SimpleBuffer::_RulesCheck_SystemAlign_FromMeasureArrayOfSystem(const QList<int>& AMeasureArray) const
{
    if (AMeasureArray.isEmpty() || !Measure_CheckIndex(AMeasureArray.first()))
        return true;
    // The length of the first measure alone decides which beats are tested for the whole column. A
    // length of 0 leaves nothing to test.
    const float D = Measure_GetDVSum(AMeasureArray.first());
    if (D == 0.0f)
        return true;
    // Tests half-unit positions from 0 up to, but not including, the measure's end. For a length
    // of 4 these are 0, 0.5 and so on to 3.5, eight in all. The tolerance also stops at a position
    // that misses the end only through rounding. A note at 0.25 falls on none of these positions
    // and is not compared.
    for (int k = 0;; ++k)
    {
        const float Pos = 0.5f * float(k);
        if (Pos >= D || SameWithin(Pos, D, cDVSumEps))
            break;
        if (!_RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(AMeasureArray, Pos))
            return false;
    }
    return true;
}

void TZvk4SimpleBuffer::RulesCheck_SystemAlign()
{
    RulesCheckResult_ErrorArray_SystemAlign.clear();
    for (int s = 0; s < System_GetSystemLineCount(); ++s)
    {
        const TrecZvk4SystemLineInfoItem& System = SystemLineInfoArray.at(s);
        if (!System.IsMultiParts())
            continue;
        // One misaligned column is enough: the break leaves the loop over the measure offsets, so
        // a system line is listed at most once.
        for (int o = 0; o < System.MinMeasureCount_Line; ++o)
            if (!_RulesCheck_SystemAlign_FromMeasureArrayOfSystem(System_GetMeasureArray(s, o)))
            {
                RulesCheckResult_ErrorArray_SystemAlign.append({s, 10.0f, 0});
                break;
            }
    }
}

// Returns false for different lengths and also for a line or offset that does not exist, so a
// caller cannot tell the two apart. LineRangeArray holds the measures of each line, and the offset
// counts from the line's first one: offset 3 on a line starting at measure 20 means measure 23.
bool TZvk4SimpleBuffer::_MeasureDVSumIsSame(int Line1, int MeasureOffset1, int Line2, int MeasureOffset2) const
{
    if (!Line_CheckIndex(Line1) || !Line_CheckIndex(Line2) || Line1 >= LineRangeArray.size() ||
        Line2 >= LineRangeArray.size())
        return false;
    const TQXRange R1 = LineRangeArray.at(Line1);
    const TQXRange R2 = LineRangeArray.at(Line2);
    if (!R1.IsValid() || !R2.IsValid() || MeasureOffset1 < 0 || MeasureOffset1 >= R1.Length || MeasureOffset2 < 0 ||
        MeasureOffset2 >= R2.Length)
        return false;
    const int m1 = R1.StartIndex + MeasureOffset1;
    const int m2 = R2.StartIndex + MeasureOffset2;
    if (!Measure_CheckIndex(m1) || !Measure_CheckIndex(m2))
        return false;
    return SameWithin(Measure_GetDVSum(m1), Measure_GetDVSum(m2), cDVSumEps);
}

void TZvk4SimpleBuffer::RulesCheck_SystemDuration()
{
    RulesCheckResult_ErrorArray_SystemDuration.clear();
    for (int s = 0; s < System_GetSystemLineCount(); ++s)
    {
        const TrecZvk4SystemLineInfoItem& System = SystemLineInfoArray.at(s);
        if (!System.IsMultiParts())
            continue;
        // Lines that are empty or have no valid measure range are left out, so a part that is
        // silent in this system does not count as a difference in length.
        QList<int> Parts;
        for (int Line : System.NonEmptyLineArray)
            if (Line_CheckIndex(Line) && !Line_IsEmpty(Line) && Line < LineRangeArray.size() &&
                LineRangeArray.at(Line).IsValid())
                Parts.append(Line);
        if (Parts.size() < 2)
            continue;
        const int Count = LineRangeArray.at(Parts.first()).Length;
        bool bSameCount = true;
        for (int Line : Parts)
            bSameCount = bSameCount && LineRangeArray.at(Line).Length == Count;
        // A differing number of measures is cause 0 and ends the check of this system line,
        // because equal offsets would no longer pair up matching measures. Parts with 4, 4 and 3
        // measures stop here; cause 1 is for equal counts with unequal lengths.
        if (!bSameCount)
        {
            RulesCheckResult_ErrorArray_SystemDuration.append({s, 100.0f, 0});
            continue;
        }
        for (int o = 0; o < Count; ++o)
            for (int p = 1; p < Parts.size(); ++p)
                if (!_MeasureDVSumIsSame(Parts.first(), o, Parts.at(p), o))
                {
                    RulesCheckResult_ErrorArray_SystemDuration.append({s, 100.0f, 1});
                    break;
                }
    }
}

void TZvk4SimpleBuffer::RulesCheck_LyricVerseCount()
{
    RulesCheckResult_ErrorArray_LyricVerseCount.clear();
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
    {
        const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        // Lyric_CheckVerseInfo must stay the left operand, since it decides whether the verse
        // pointer is followed at all.
        if (Lyric_CheckVerseInfo(Verse) && Verse->GetVertInfoPtr()->VerseCount > 1)
            RulesCheckResult_ErrorArray_LyricVerseCount.append({v, 100.0f, 0});
    }
}

void TZvk4SimpleBuffer::RulesCheck_Line()
{
    RulesCheckResult_ErrorArray_Line.clear();
    for (int Line = 0; Line < Line_GetCount(); ++Line)
    {
        if (Line_IsEmpty(Line) || !Line_HasNote(Line))
            continue;
        TrecZvk4LineAuxInfo Info;
        if (!Line_GetAuxInfo(Line, Info))
            continue;
        // Cause is a sum of 1, 2 and 4, so one finding can carry several reasons: no barline
        // together with missing justification gives 3. A line without a reason stays at 0 and is
        // not listed.
        int Cause = 0;
        if (Info.bNoBarline)
            Cause += 1;
        if (!Info.bJustify || Info.bLastBarlineNoJustify)
            Cause += 2;
        if (Info.bWithAWLockedSymbol && !Info.bIsMultiParts)
            Cause += 4;
        if (Cause != 0)
            RulesCheckResult_ErrorArray_Line.append({Line, 0.0f, Cause});
    }
}

// Finds attachments of one basic symbol whose boxes coincide in position and size within 0.1. Each
// pair is tested once, so three coinciding attachments 5, 8 and 9 give (5, 8), (5, 9) and (8, 9).
// Attachments of different basic symbols are not compared.
void TZvk4SimpleBuffer::RulesCheck_AttachSymbolFullOverlay()
{
    RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.clear();
    QList<int> Items;
    QList<TGPRectF> Boxes;
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        const TrecZvk4CalcInfo_AttachmentsInfo& Info = BasicBuffer[std::size_t(i)]->CalcInfo.AttachmentsInfo;
        Items.clear();
        for (const TrecZvk4CalcInfo_AttachmentsInfoItem* Group :
             {&Info.Articulations, &Info.Arcs, &Info.FangZis, &Info.Attachments})
            for (std::int32_t a : Group->AttachIndexArray)
                if (Attach_CheckIndex(a) && !Attach_IsLyric(a))
                    Items.append(a);
        if (Items.size() < 2)
            continue;
        // Boxes runs parallel to Items, so both must be filled in the same order for the pair
        // found by j and k to name the right attachments.
        Boxes.clear();
        for (int a : Items)
            Boxes.append(Attach_GetSymbol(a)->BoundsWithPos());
        for (int j = 0; j < Items.size(); ++j)
            for (int k = j + 1; k < Items.size(); ++k)
            {
                const TGPRectF& A = Boxes.at(j);
                const TGPRectF& B = Boxes.at(k);
                if (SameWithin(A.X, B.X, 0.1f) && SameWithin(A.Y, B.Y, 0.1f) && SameWithin(A.Width, B.Width, 0.1f) &&
                    SameWithin(A.Height, B.Height, 0.1f))
                    RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.append({Items.at(j), Items.at(k)});
            }
    }
}

void TZvk4SimpleBuffer::RulesCheck_MeterChange()
{
    RulesCheckResult_ErrorArray_MeterChange.clear();
}

bool TZvk4SimpleBuffer::_RulesCheck_TooFar_BetweenBasicAndAttach(int ABasicIndex, int AAttachIndex,
                                                                 const TGPPointF& OffsetCoef_Delta,
                                                                 float& Distance) const
{
    Distance = 0.0f;
    TZvk4Symbol* Attach = Attach_GetSymbol(AAttachIndex);
    const TZvk4Symbol* Basic = Basic_GetSymbol(ABasicIndex);
    if (!Attach || !Basic || Attach_IsLyric(AAttachIndex))
        return false;
    TGPRectF R = Attach->BoundsWithPos();
    // The delta is given in digit widths and heights and is converted before it is added, so a
    // caller can measure the attachment at a shifted place without moving it.
    R.X += DigitWidthToMM(OffsetCoef_Delta.X);
    R.Y += DigitHeightToMM(OffsetCoef_Delta.Y);
    const TGPPointF P = Basic->Pos();
    // Each axis gives the gap between the point and the box, or 0 when the point lies within the
    // box's extent. For a box from 10 to 30, a point at 5 gives 5, at 20 gives 0 and at 36 gives
    // 6. Gaps of 9 and 12 make a distance of 15, which already counts, as the limit is inclusive.
    const float dx = std::max({0.0f, R.X - P.X, P.X - R.GetRight()});
    const float dy = std::max({0.0f, R.Y - P.Y, P.Y - R.GetBottom()});
    Distance = std::sqrt(dx * dx + dy * dy);
    return Distance >= 15.0f;
}

bool TZvk4SimpleBuffer::RulesCheck_TooFar_SingleSymbol(int AAttachIndex, const TGPPointF& OffsetCoef_Delta,
                                                      TrecZvk4RulesCheckItem_TooFar& AItem) const
{
    // The item is reset even when the answer is false, so a caller that reuses one item for many
    // attachments finds no values from an earlier one.
    AItem = TrecZvk4RulesCheckItem_TooFar();
    float Distance = 0.0f;
    if (!_RulesCheck_TooFar_BetweenBasicAndAttach(Attach_GetBasicIndex(AAttachIndex), AAttachIndex, OffsetCoef_Delta,
                                                  Distance))
        return false;
    AItem.SymbolIndex = AAttachIndex;
    AItem.Extra = Distance;
    AItem.Cause = 0;
    return true;
}

void TZvk4SimpleBuffer::RulesCheck_TooFar()
{
    RulesCheckResult_ErrorArray_TooFar.clear();
    TrecZvk4RulesCheckItem_TooFar Item;
    for (int a = 0; a < Attach_GetCount(); ++a)
    {
        if (Attach_IsAttachBrace(a) || Attach_IsRepeatDotsForSystem(a))
            continue;
        if (RulesCheck_TooFar_SingleSymbol(a, TGPPointF{0.0f, 0.0f}, Item))
            RulesCheckResult_ErrorArray_TooFar.append(Item);
    }
}

void TZvk4SimpleBuffer::RulesCheck_FangZi()
{
    RulesCheckResult_ErrorArray_FangZi.clear();
    for (int Line = 0; Line < Line_GetCount(); ++Line)
    {
        const TQXRange R = Line_GetBasicIndexRange(Line);
        if (!R.IsNonEmpty() || !Basic_CheckIndex(R))
            continue;
        int Count = 0;
        // A smaller Y is higher on the page, so the highest mark has the smallest top. The start
        // values are opposite extremes that the first mark replaces, and the Count test keeps them
        // out of the subtraction.
        float Highest = std::numeric_limits<float>::max();
        float Lowest = std::numeric_limits<float>::lowest();
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            const TrecZvk4CalcInfo_AttachmentsInfo& Info = BasicBuffer[std::size_t(i)]->CalcInfo.AttachmentsInfo;
            for (const TrecZvk4CalcInfo_AttachmentsInfoItem* Group : {&Info.FangZis, &Info.Attachments})
                for (std::int32_t a : Group->AttachIndexArray)
                {
                    if (!Attach_IsFangZi(a) && !Attach_IsAttachFangZi(a))
                        continue;
                    const float Top = Attach_GetSymbol(a)->BoundsWithPos().Y;
                    Highest = std::min(Highest, Top);
                    Lowest = std::max(Lowest, Top);
                    ++Count;
                }
        }
        if (Count < 2)
            continue;
        // Tops at 20.0, 20.1 and 20.5 give a spread of 0.5, which is above the allowed 0.3 and
        // yields one finding for the line.
        const float Spread = Lowest - Highest;
        if (Spread > 0.3f)
            RulesCheckResult_ErrorArray_FangZi.append({Line, Spread, 0});
    }
}

void TZvk4SimpleBuffer::RulesCheck_AccompMarker()
{
    RulesCheckResult_ErrorArray_AccompMarker.clear();
    QList<TQXRange> Ranges;
    for (const TQXRange& R : AccompMarkerRangeArray)
        if (R.IsNonEmpty())
            Ranges.append(R);
    std::sort(Ranges.begin(), Ranges.end(),
              [](const TQXRange& A, const TQXRange& B) { return A.StartIndex < B.StartIndex; });
    // Ranges sorted by start: walk them beside the symbols, keeping the furthest end reached.
    int k = 0;
    int ReachEnd = -1;
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        // Takes in the ranges that have started by symbol i. With ranges 2 to 5 and 3 to 4, the
        // maximum keeps ReachEnd at 5 when the shorter one is read, so a marker at 5 is covered
        // and one at 6 is recorded.
        while (k < Ranges.size() && Ranges.at(k).StartIndex <= i)
            ReachEnd = std::max(ReachEnd, Ranges.at(k++).GetEndIndex());
        if (Basic_IsAccompMarker(i) && i > ReachEnd)
            RulesCheckResult_ErrorArray_AccompMarker.append(TrecZvk4RulesCheckItem_AccompMarker{i});
    }
}

void TZvk4SimpleBuffer::RulesCheck_PitchAccidental()
{
    RulesCheckResult_ErrorArray_PitchAccidental.clear();
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        const TrecZvk4SymbolNote* n = Basic_GetNoteRec(i);
        // A chord is tested through its pitch list, any other note through its main pitch. A note
        // gives one finding, however many pitches of its chord match.
        if (n && (n->IsChord() ? Pitches_IncludeSharp3(n->GetPitches()) : n->GetMainNotePitch().IncludeSharp3()))
            RulesCheckResult_ErrorArray_PitchAccidental.append(TrecZvk4RulesCheckItem_PitchAccidental{i});
    }
}
