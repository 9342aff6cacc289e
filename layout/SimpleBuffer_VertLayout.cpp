#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <algorithm>

// Vertical facts of each line, all relative to its baseline, and the baselines of the lines on
// one endless page.

void TZvk4SimpleBuffer::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom()
{
    for (TrecZvk4LineInfoItem& Line : LineInfoArray)
    {
        float Top = 0.0f;
        float Bottom = 0.0f;
        const TQXRange R = Line.BasicIndexRange;
        if (Basic_CheckIndex(R))
            for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            {
                TZvk4Symbol* s = Basic_GetSymbol(i);
                if (!s)
                    continue;
                const TGPRectF b = s->Bounds();
                Top = std::min(Top, b.Y);
                Bottom = std::max(Bottom, b.GetBottom());
            }
        Line.VertOffset_BasicSymbol_Top = Top;
        Line.VertOffset_BasicSymbol_Bottom = Bottom;
    }
}

void TZvk4SimpleBuffer::LineInfoArray_Get_VertOffset_FirstLyricLine()
{
    const TrecZvk4DocOptions& Options = DocOptions_Current();
    const float Gap = CoefToWorld_Y(Options.Param_VertSpacing.GapCoef_Score_Lyric);
    for (TrecZvk4LineInfoItem& Line : LineInfoArray)
        Line.VertOffset_FirstLyricLine =
            Options.bFirstLineLyricGapYIsRelToBaseline ? Gap : Gap + Line.VertOffset_BasicSymbol_Bottom;
}

void TZvk4SimpleBuffer::AdjustLyricsVertPos()
{
    // Lyrics were built at their verse offsets from the baseline: lower them to the first lyric
    // line. Verses written in common are not relocated on a line yet.
    for (TrecZvk4LineInfoItem& Line : LineInfoArray)
    {
        Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
        Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;
        const TQXRange R = Line.BasicIndexRange;
        if (!Basic_CheckIndex(R))
            continue;
        const float Offset = Line.VertOffset_FirstLyricLine;
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            TZvk4Symbol* s = Basic_GetSymbol(i);
            if (!s || !s->IsNote() || s->CalcInfo.AttachmentsInfo.Lyrics.IsEmpty())
                continue;
            for (std::int32_t a : s->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
                if (TZvk4Symbol* Lyric = Attach_GetSymbol(a))
                    Lyric->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y += Offset;
            s->CalcInfo.AttachmentsInfo.Lyrics.Bounds.MyOffsetY(Offset);
        }
    }
}

void TZvk4SimpleBuffer::LineInfoArray_GetBounds_SingleLine()
{
    for (TrecZvk4LineInfoItem& Line : LineInfoArray)
    {
        Line.Bounds.SetToDefault();
        const TQXRange R = Line.BasicIndexRange;
        if (!Basic_CheckIndex(R))
            continue;
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            const TZvk4Symbol* s = Basic_GetSymbol(i);
            if (!s)
                continue;
            TrecZvk4CalcInfo_BoundsInfo b = s->CalcInfo.Bounds_Total;
            b.MyOffset(s->Pos());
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
            Line.BaselineY = FirstLineTop_Min - Line.GetBoundsTop();
            continue;
        }
        const TrecZvk4LineInfoItem& Prev = LineInfoArray[i - 1];
        float Gap = g;
        if (Line.IsEmpty() || Prev.IsEmpty())
            Gap = g / 2.0f;
        else if (Prev.bWithReturn)
            Gap = g * Paragraph_GetParagraphGapCoef(GetParagraphIndexFromLineIndex(i - 1));
        Line.BaselineY = Prev.BaselineY + Prev.GetBoundsBottom() + Gap - Line.GetBoundsTop();
    }
}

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
    if (R.IsInvalidOrEmpty())
        return true;
    const int Last = std::min(R.GetEndIndex(), int(LineInfoArray.size()) - 1);
    for (int l = std::max(R.StartIndex, 0); l <= Last; ++l)
    {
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
