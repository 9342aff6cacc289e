/*
 * Places the lyrics under each line and stacks the lines one below another. The steps feed each
 * other through LineInfoArray: the symbols' top and bottom come first, the first lyric line is
 * derived from that bottom, and the lyrics are then lowered to it. The bounds of a line are united
 * from the total bounds of its symbols, and the baselines are set last because they need the
 * extents of the lines. The remaining methods answer questions about lines and change nothing in
 * the buffer.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/TZvk4VoiceLayout.h"
#include "layout/ZvkVoltaSpans.h"
#include "symbols/TZvk4SymbolLyric.h"

#include <algorithm>

// Vertical facts of each line, all relative to its baseline, and the baselines of the lines on
// one endless page.

void TZvk4SimpleBuffer::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom()
{
    // One layout helper serves the whole loop, and its results go straight into the top and bottom
    // fields of the line.
    const TZvk4VoiceLayout Voice(BasicBuffer, AttachBuffer);
    for (TrecZvk4LineInfoItem& Line : LineInfoArray)
        Voice.GetBasicTopAndBottom(Line.BasicIndexRange, Line.VertOffset_BasicSymbol_Top,
                                   Line.VertOffset_BasicSymbol_Bottom);
}

// Reads the symbol bottom stored in each line, so
// LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom has to run first.
void TZvk4SimpleBuffer::LineInfoArray_Get_VertOffset_FirstLyricLine()
{
    for (TrecZvk4LineInfoItem& Line : LineInfoArray)
        Line.VertOffset_FirstLyricLine = TZvk4VoiceLayout::FirstLyricLineOffset(Line.VertOffset_BasicSymbol_Bottom);
}

namespace {

// A verse index that yields no verse counts as not locked.
bool VerseIsLocked(const TZvk4SimpleBuffer& M, int AVerseBufferIndex)
{
    const TrecZvk4ABCParseInfo_Lyrics_Verse* v = M.Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return v && v->GetVertInfoPtr()->bLockVertLocation;
}

} // namespace

// The distances are added to the stored positions, so a second run without rebuilding the lyrics
// would lower them twice.
void TZvk4SimpleBuffer::AdjustLyricsVertPos()
{
    // Lyrics were built at their verse offsets from the baseline: lower them to the first lyric
    // line. Where a verse written for several verses splits or joins on the line, its lyrics
    // stand midway between the first and the last verse line instead.
    for (int l = 0; l < LineInfoArray.size(); ++l)
    {
        TrecZvk4LineInfoItem& Line = LineInfoArray[l];
        // -1 means that no verse is relocated on this line. Both fields are reset before the range
        // check, so a skipped line keeps no old verse either.
        Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
        Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;
        const TQXRange R = Line.BasicIndexRange;
        if (!Basic_CheckIndex(R))
            continue;
        const float Offset = Line.VertOffset_FirstLyricLine;

        // The region before the split point S, where the shared verse VS is sung.
        int VS = -1;
        const int S = Lyric_FindBasicIndexPosForVerseSplit(l, VS);
        // The split is dropped when the shared verse is locked or, in the loop below, when one of
        // the verses starting at S is. The lyrics before S then stay on their ordinary verse
        // lines.
        bool bSplit = S >= 0 && !VerseIsLocked(*this, VS);
        if (bSplit)
            for (const int v : Lyric_GetVerseArrayFromStartNote(S))
                if (VerseIsLocked(*this, v))
                    bSplit = false;
        float NS = 0.0f;
        TQXRange SplitRegion = TQXRange::Invalid();
        if (bSplit)
        {
            Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = VS;
            Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(l, NS);
            // The region is cut to the line and ends one symbol before S. With a shared verse from
            // 4, a line from 10 and S at 14 it is 10 to 13. If nothing lies before S it stays
            // invalid.
            const int From = std::max(Lyric_GetBasicIndexRangeFromVerseBufferIndex(VS).StartIndex, R.StartIndex);
            if (From < S)
                SplitRegion = TQXRange::Create2(From, S - 1);
        }

        // The region from the merge point C, where the shared verse VC goes on.
        int VC = -1;
        const int C = Lyric_FindBasicIndexPosForVerseCompound(l, VC);
        float NC = 0.0f;
        TQXRange MergeRegion = TQXRange::Invalid();
        if (C >= 0 && !VerseIsLocked(*this, VC))
        {
            Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = VC;
            Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(l, NC);
            // Here the merge point itself belongs to the region. With C at 20, a verse ending at
            // 35 and a line ending at 30, the region is 20 to 30.
            const int To = std::min(Lyric_GetBasicIndexRangeFromVerseBufferIndex(VC).GetEndIndex(), R.GetEndIndex());
            if (C <= To)
                MergeRegion = TQXRange::Create2(C, To);
        }

        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            TZvk4Symbol* s = Basic_GetSymbol(i);
            if (!s || !s->IsNote() || s->CalcInfo.AttachmentsInfo.Lyrics.IsEmpty())
                continue;
            TrecZvk4CalcInfo_AttachmentsInfoItem& Lyrics = s->CalcInfo.AttachmentsInfo.Lyrics;
            int Relocated = -1; // the verse relocated on this note
            float NewLocation = 0.0f;
            // The split region is tested first, so it wins for a note that lies in both.
            if (SplitRegion.Include(i))
            {
                Relocated = VS;
                NewLocation = NS;
            }
            else if (MergeRegion.Include(i))
            {
                Relocated = VC;
                NewLocation = NC;
            }
            // A single lyric inside a region is moved without asking for its verse. With one
            // common distance the united bounds can simply be shifted along, whereas mixed
            // distances force them to be built again below.
            if (Relocated < 0 || Lyrics.AttachIndexArray.size() == 1)
            {
                // One distance for all the note's lyrics.
                const float Delta = Relocated < 0 ? Offset : NewLocation;
                for (std::int32_t a : Lyrics.AttachIndexArray)
                    if (TZvk4Symbol* Lyric = Attach_GetSymbol(a))
                        Lyric->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y += Delta;
                Lyrics.Bounds.MyOffsetY(Delta);
                continue;
            }
            // Several lyrics: the relocated verse's moves to its new place, the others are
            // lowered to the first lyric line; the note's lyric bounds are united anew.
            Lyrics.Bounds.SetToDefault();
            for (std::int32_t a : Lyrics.AttachIndexArray)
            {
                // Attachments that are not lyrics are left where they are and add nothing to the
                // new bounds.
                auto* Lyric = dynamic_cast<TZvk4SymbolLyric*>(Attach_GetSymbol(a));
                if (!Lyric)
                    continue;
                TGPPointF& Pos = Lyric->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
                // Pos is a reference, so this moves the lyric itself. It must happen before B is
                // shifted by Pos, or the bounds would describe the old place.
                Pos.Y += Lyric_GetVerseBufferIndexFromAttachIndex(a) == Relocated ? NewLocation : Offset;
                TrecZvk4CalcInfo_BoundsInfo B;
                B.Black = Lyric->BlackBox();
                B.Layout = Lyric->Bounds();
                B.MyOffset(Pos);
                Lyrics.Bounds.MyUnion(B, !Lyric->IsOcupyHorz(), !Lyric->IsOcupyVert());
            }
        }
    }
}

void TZvk4SimpleBuffer::LineInfoArray_GetBounds_SingleLine()
{
    // A bracket's parts take room over their lines as attachments of their symbols; the rule of
    // a bracket passing over a line takes the same room over that line.
    const bool bVoltaTakesRoom = ApplicationOptions_Current().General.bFangZiAlwaysOcupy;
    for (int l = 0; l < LineInfoArray.size(); ++l)
    {
        TrecZvk4LineInfoItem& Line = LineInfoArray[l];
        // A line whose range fails the check keeps these default bounds.
        Line.Bounds.SetToDefault();
        const TQXRange R = Line.BasicIndexRange;
        if (!Basic_CheckIndex(R))
            continue;
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            const TZvk4Symbol* s = Basic_GetSymbol(i);
            if (!s)
                continue;
            // Works on a copy, because shifting by the symbol's position must not alter the
            // symbol's own bounds.
            TrecZvk4CalcInfo_BoundsInfo b = s->CalcInfo.Bounds_Total;
            b.MyOffset(s->Pos());
            Line.Bounds.MyUnion(b, false, false);
        }
        TZvkVoltaRule Rule;
        // The rule is looked up only if the option is on, so with the option off such a line gets
        // no extra room.
        if (bVoltaTakesRoom && VoltaRuleOverLine(*this, l, Rule))
        {
            const float y = Basic_GetSymbol(R.StartIndex)->Pos().Y;
            const float t = Rule.Thickness;
            TrecZvk4CalcInfo_BoundsInfo b;
            // Rule.y is the middle of the stroke: a centre at -10 with thickness 0.4 blackens
            // -10.2 to -9.8. The layout box below is taller or lower as Top and Bottom say, and
            // both are measured from the Y of the line's first symbol.
            b.Black = TGPRectF(Rule.x0, y + Rule.y - t / 2.0f, Rule.x1 - Rule.x0, t);
            b.Layout = TGPRectF(Rule.x0, y + Rule.Top, Rule.x1 - Rule.x0, Rule.Bottom - Rule.Top);
            Line.Bounds.MyUnion(b, false, false);
        }
    }
}

void TZvk4SimpleBuffer::LineInfoArray_GetBaselineY()
{
    const float g = CoefToWorld_Y(DocOptions_Current().Param_VertSpacing.GapCoef_Lyric_Score);
    for (int i = 0; i < LineInfoArray.size(); ++i)
    {
        TrecZvk4LineInfoItem& Line = LineInfoArray[i];
        if (i == 0)
        {
            // Puts the top of the first line at FirstLineTop_Min. With a minimum of 20 and a top
            // of -8 the baseline is 28.
            Line.BaselineY = FirstLineTop_Min - Line.GetBoundsTop();
            continue;
        }
        const TrecZvk4LineInfoItem& Prev = LineInfoArray[i - 1];
        float Gap = g;
        // The test for an empty line comes first, so an empty neighbour halves the gap even after
        // a return. The paragraph coefficient applies only between two filled lines where the
        // upper one ends with a return.
        if (Line.IsEmpty() || Prev.IsEmpty())
            Gap = g / 2.0f;
        else if (Prev.bWithReturn)
            Gap = g * Paragraph_GetParagraphGapCoef(GetParagraphIndexFromLineIndex(i - 1));
        // Depends on the baseline just set for the line above, so the loop must run downwards. A
        // baseline of 28, a bottom of 12, a gap of 4 and a top of -8 give 28 + 12 + 4 + 8 = 52.
        Line.BaselineY = Prev.BaselineY + Prev.GetBoundsBottom() + Gap - Line.GetBoundsTop();
    }
}

// Verse number 0 is the first lyric line itself. With that line at 9 and a spacing of 5, verse 2
// stands at 19. An unknown line gives 0.
float TZvk4SimpleBuffer::LineInfoArray_Get_VertOffset(int LineIndex, int VerseNumber) const
{
    if (LineIndex < 0 || LineIndex >= LineInfoArray.size())
        return 0.0f;
    return LineInfoArray[LineIndex].VertOffset_FirstLyricLine +
           float(VerseNumber) * DocOptions_Current().GetLyricTextLineTotalSpacing();
}

bool TZvk4SimpleBuffer::AdjustSelectionLineGap_Check(bool& bHasEmptyLine, bool& bHasNoReturnLine) const
{
    bHasEmptyLine = false;
    bHasNoReturnLine = false;
    const TQXRange R = GetLineRangeFromSelection();
    // No selected lines means nothing speaks against the adjustment, so the answer is true with
    // both flags off.
    if (R.IsInvalidOrEmpty())
        return true;
    const int Last = std::min(R.GetEndIndex(), int(LineInfoArray.size()) - 1);
    for (int l = std::max(R.StartIndex, 0); l <= Last; ++l)
    {
        // An empty line is reported only as empty, whether or not it has a return.
        if (LineInfoArray[l].IsEmpty())
            bHasEmptyLine = true;
        else if (!LineInfoArray[l].bWithReturn)
            bHasNoReturnLine = true;
    }
    return !bHasEmptyLine && !bHasNoReturnLine;
}

QList<int> TZvk4SimpleBuffer::AlignLines_GetLinesFromLineRange(const TQXRange& ALineRange) const
{
    QList<int> Result;
    if (ALineRange.IsInvalidOrEmpty())
        return Result;
    const int Last = std::min(ALineRange.GetEndIndex(), int(LineInfoArray.size()) - 1);
    for (int l = ALineRange.StartIndex; l <= Last; ++l)
        if (!LineInfoArray[l].IsEmpty())
            Result.append(l);
    return Result;
}
