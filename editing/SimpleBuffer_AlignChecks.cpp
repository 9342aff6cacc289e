// Checks before selected lines, paragraphs or parts are aligned into multi-part systems. Nothing
// is changed; the result records build the messages.

#include "model/TZvk4SimpleBuffer.h"

#include "model/TZvk4AlignLinesErrorsInfo.h"
#include "model/TZvk4AlignParagraphErrorsInfo.h"
#include "model/TrecCheckResultForParagraphesToSystems.h"
#include "model/TrecCheckResult_AlignSystemLines.h"

#include <cmath>

namespace
{

// Duration sums are floats built by addition, so equal measures may differ by rounding. The
// comparison is strict: 1.0 and 1.005 count as the same, 1.0 and 1.02 do not.
constexpr float cDVSumEps = 0.01f;

bool SameDVSum(float A, float B)
{
    return std::fabs(A - B) < cDVSumEps;
}

// A line without a start symbol yields sbstNone, so two such lines compare as equal, while one
// with a symbol and one without compare as different.
TZvk4SymbolType StartSymbolType(const TZvk4SimpleBuffer& B, int ALineIndex)
{
    const TZvk4Symbol* S = B.Line_GetSymbol_Start(ALineIndex);
    return S ? S->SymbolType() : sbstNone;
}

// The measure at an offset within a line; -1 past its measures.
int LineMeasure(const TZvk4SimpleBuffer& B, int ALineIndex, int AOffset)
{
    const TQXRange R = B.Line_GetMeasureRange(ALineIndex);
    // Offsets count from 0, so the last valid one is Length - 1. With StartIndex 12 and Length 4,
    // offset 3 gives measure 15 and offset 4 gives -1.
    if (!R.IsNonEmpty() || AOffset < 0 || AOffset >= R.Length)
        return -1;
    return R.StartIndex + AOffset;
}

// An invalid index counts as duration 0, which lets callers pass the -1 from LineMeasure straight
// in without testing it first.
float MeasureSum(const TZvk4SimpleBuffer& B, int AMeasure)
{
    return B.Measure_CheckIndex(AMeasure) ? B.Measure_GetDVSum(AMeasure) : 0.0f;
}

} // namespace

// Works in two stages. An empty list, fewer than two non-empty lines or lines on different pages
// end the check at once, because the later comparisons would have no meaning. The remaining checks
// add to ErrorsInfo and carry on, so several problems can be reported together, with details of
// the first offender where a check records any. Returns true if nothing was recorded. LineCount
// and MeasureCountPerLine stay 0 on the exits before they are set.
bool TZvk4SimpleBuffer::CheckBeforeAlignLines_Lines(const QList<int>& Lines, int& LineCount, int& MeasureCountPerLine,
                                                    TZvk4AlignLinesErrorsInfo& ErrorsInfo) const
{
    ErrorsInfo.SetToEmpty();
    LineCount = 0;
    MeasureCountPerLine = 0;
    if (Lines.isEmpty())
    {
        ErrorsInfo.Include(alrNoSelection);
        return false;
    }
    QList<int> L;
    for (const int l : Lines)
        if (!Line_IsEmpty(l))
            L.append(l);
    if (L.size() < 2)
    {
        ErrorsInfo.Include(alrNoEnoughLines);
        return false;
    }
    const int n = int(L.size());
    LineCount = n;

    const int Page = GetPageIndexFromLineIndex(L.first());
    for (const int l : L)
        if (GetPageIndexFromLineIndex(l) != Page)
        {
            ErrorsInfo.Types.reset();
            ErrorsInfo.Include(alrNotSamePage);
            return false;
        }

    for (const int l : L)
        if (ParagraphIsJustifyHorzFromLineIndex(l))
        {
            ErrorsInfo.Include(alrJustifyHorz);
            break;
        }

    // The loop stops at its first finding, so at most one of the two return errors is recorded.
    // That is what lets both share Data_NoReturn.
    for (int i = 0; i < n; ++i)
    {
        if (!Line_IsWithReturn(L[i]))
        {
            ErrorsInfo.Include(alrExistsLinesNoReturn_InSelection);
            ErrorsInfo.Data_NoReturn = {L[i], i};
            break;
        }
        if (i == 0 && L[0] >= 1 && !Line_IsWithReturn(L[0] - 1))
        {
            ErrorsInfo.Include(alrNoReturnAtLineAboveSelection);
            ErrorsInfo.Data_NoReturn = {L[0], 0};
            break;
        }
    }

    const TZvk4SymbolType FirstType = StartSymbolType(*this, L.first());
    for (int i = 1; i < n; ++i)
    {
        const TZvk4SymbolType t = StartSymbolType(*this, L[i]);
        if (t != FirstType)
        {
            ErrorsInfo.Include(alrNotSameSymbolTypeAtStart);
            TZvk4AlignLinesErrorItem_NotSameSymbolTypeAtStart& d = ErrorsInfo.Data_NotSameSymbolTypeAtStart;
            d.Line_WithinDocument_One = L.first();
            d.Line_WithinSelection_One = 0;
            d.SymbolType_One = FirstType;
            d.Line_WithinDocument_Another = L[i];
            d.Line_WithinSelection_Another = i;
            d.SymbolType_Another = t;
            break;
        }
    }

    for (int i = 0; i < n; ++i)
        if (!Line_EndWithBarline(L[i]))
        {
            ErrorsInfo.Include(alrNoBarlineAtEnd);
            ErrorsInfo.Data_NoBarlineAtEnd = {L[i], i};
            break;
        }

    // The first line sets the reference count, which the caller receives even when a later line
    // turns out to differ.
    MeasureCountPerLine = Line_GetMeasureCount(L.first());
    for (int i = 1; i < n; ++i)
    {
        const int Count = Line_GetMeasureCount(L[i]);
        if (Count != MeasureCountPerLine)
        {
            ErrorsInfo.Include(alrNotSameMeasureCount);
            TZvk4AlignLinesErrorItem_NotSameMeasureCount& d = ErrorsInfo.Data_NotSameMeasureCount;
            d.Line_WithinDocument_One = L.first();
            d.Line_WithinSelection_One = 0;
            d.Count_One = MeasureCountPerLine;
            d.Line_WithinDocument_Another = L[i];
            d.Line_WithinSelection_Another = i;
            d.Count_Another = Count;
            break;
        }
    }

    // Measures are paired by their offset within the line, which needs equal counts. With unequal
    // counts, a missing measure would be compared as duration 0 and produce a misleading second
    // error.
    if (!ErrorsInfo.Has(alrNotSameMeasureCount))
    {
        bool bFound = false;
        // Goes measure by measure across the lines, so the leftmost differing measure is reported
        // rather than the first differing line. The inner break leaves just the line loop; bFound
        // is what ends this one.
        for (int m = 0; m < MeasureCountPerLine && !bFound; ++m)
        {
            const int m0 = LineMeasure(*this, L.first(), m);
            const float Sum0 = MeasureSum(*this, m0);
            for (int i = 1; i < n; ++i)
            {
                const int mi = LineMeasure(*this, L[i], m);
                const float Sum = MeasureSum(*this, mi);
                if (SameDVSum(Sum0, Sum))
                    continue;
                ErrorsInfo.Include(alrNotSameMeasureDVSum);
                TZvk4AlignLinesErrorItem_NotSameMeasureDVSum& d = ErrorsInfo.Data_NotSameMeasureDVSum;
                d.Line_WithinDocument_One = L.first();
                d.Line_WithinSelection_One = 0;
                // m0 is the index in the whole document, m the offset within the line. If the
                // first line starts at measure 8, its second measure has m0 = 9 and m = 1.
                d.Measure_WithinDocument_One = m0;
                d.Measure_WithinSelection_One = m;
                d.DVSum_One = Sum0;
                d.Line_WithinDocument_Another = L[i];
                d.Line_WithinSelection_Another = i;
                d.Measure_WithinDocument_Another = mi;
                d.Measure_WithinSelection_Another = m;
                d.DVSum_Another = Sum;
                bFound = true;
                break;
            }
        }
    }
    return ErrorsInfo.IsEmpty();
}

// Runs the line check on the current selection. With bProcessAlignLines false, the errors about
// justification, returns, end barlines and measure agreement are removed again, leaving those
// about the selection itself, the page and the start symbols.
TZvk4AlignLinesErrorsInfo TZvk4SimpleBuffer::CheckBeforeAlignLines_Selection(bool bProcessAlignLines) const
{
    TZvk4AlignLinesErrorsInfo Result;
    Result.SetToEmpty();
    const TQXRange LineRange = Selection_GetLineRange(false);
    if (LineRange.IsInvalidOrEmpty())
    {
        Result.Include(alrNoSelection);
        return Result;
    }
    const QList<int> Lines = AlignLines_GetLinesFromLineRange(LineRange);
    int LineCount = 0;
    int MeasureCountPerLine = 0;
    // Has to come before the Include below, since it empties Result when it starts. The return
    // value and both counts are not needed here; the errors are read from Result.
    CheckBeforeAlignLines_Lines(Lines, LineCount, MeasureCountPerLine, Result);
    // Tested on the raw range, because the line check above skips empty lines without recording
    // them.
    if (Line_IsEmpty(LineRange.StartIndex))
        Result.Include(alrFirstLineIsEmpty);
    if (!bProcessAlignLines)
        for (const TZvk4AlignLinesError e : {alrJustifyHorz, alrExistsLinesNoReturn_InSelection,
                                             alrNoReturnAtLineAboveSelection, alrNoBarlineAtEnd,
                                             alrNotSameMeasureCount, alrNotSameMeasureDVSum})
            Result.Exclude(e);
    return Result;
}

// Too few paragraphs, an empty one, or a page change end the check at once; the later findings
// accumulate. Apart from the counts and the paragraph index set for a page change, just flags are
// stored, so the caller learns which kinds of problem exist but not where.
bool TZvk4SimpleBuffer::CheckBeforeAlignParagraphes(const QList<int>& ParagraphArray,
                                                    TZvk4AlignParagraphErrorsInfo& ErrorsInfo) const
{
    ErrorsInfo.SetToEmpty();
    const int n = int(ParagraphArray.size());
    ErrorsInfo.ParagraphCount = n;
    bool bAnyEmpty = false;
    for (const int p : ParagraphArray)
        bAnyEmpty = bAnyEmpty || Paragraph_IsEmpty(p);
    // Unlike the line check, an empty paragraph is not filtered out but fails the whole check.
    // Three paragraphs with one empty give aprNoEnoughPara, with ParagraphCount still 3.
    if (n < 2 || bAnyEmpty)
    {
        ErrorsInfo.Include(aprNoEnoughPara);
        return false;
    }
    // Just the two ends of the array are passed on, so it has to be in document order for them to
    // enclose the rest.
    if (!FirstLineOfParagraph_IsAtSamePage(ParagraphArray.first(), ParagraphArray.last()))
    {
        ErrorsInfo.Include(aprNotSamePage);
        ErrorsInfo.FirstParagraphIndexOfOverPage = ParagraphArray.first();
        return false;
    }

    const auto FirstType = [this](int p)
    {
        const int i = Paragraph_GetFirstBasicIndex(p);
        return Basic_CheckIndex(i) ? Basic_GetSymbolType(i) : sbstNone;
    };
    const TZvk4SymbolType Type0 = FirstType(ParagraphArray.first());
    int Common = Paragraph_GetMeasureCount(ParagraphArray.first());
    ErrorsInfo.MeasureCountPerParagraph = Common;
    for (int k = 0; k < n; ++k)
    {
        const int p = ParagraphArray[k];
        if (Paragraph_GetLineCount(p) > 2)
            ErrorsInfo.Include(aprTooManyLinesAtPara);
        if (FirstType(p) != Type0)
            ErrorsInfo.Include(aprNotSameSymbolTypeAtStart);
        if (!Line_EndWithBarline(Paragraph_GetLastLineIndex(p)))
            ErrorsInfo.Include(aprNoBarlineAtEnd);
        // Comparing neighbours up to the first difference is enough: until then all counts equal
        // that of the first paragraph. For counts 4, 4, 5 the error arises at k = 2 with Previous
        // = 4.
        if (k > 0 && !ErrorsInfo.Has(aprNotSameMeasureCount))
        {
            const int Previous = Paragraph_GetMeasureCount(ParagraphArray[k - 1]);
            if (Paragraph_GetMeasureCount(p) != Previous)
            {
                ErrorsInfo.Include(aprNotSameMeasureCount);
                ErrorsInfo.MeasureCountPerParagraph = Previous;
            }
        }
    }

    if (!ErrorsInfo.Has(aprNotSameMeasureCount))
    {
        const int Start0 = Paragraph_GetMeasureIndexRange(ParagraphArray.first()).StartIndex;
        // The break below leaves the paragraph loop, and the Has test in this condition then ends
        // the measure loop.
        for (int m = 0; m < Common && !ErrorsInfo.Has(aprNotSameMeasureDVSum); ++m)
            for (int k = 1; k < n; ++k)
            {
                const int Start = Paragraph_GetMeasureIndexRange(ParagraphArray[k]).StartIndex;
                if (!SameDVSum(MeasureSum(*this, Start0 + m), MeasureSum(*this, Start + m)))
                {
                    ErrorsInfo.Include(aprNotSameMeasureDVSum);
                    break;
                }
            }
    }
    return ErrorsInfo.IsEmpty();
}

bool TZvk4SimpleBuffer::CheckBeforeAlignParagraphes_FromSelection(TZvk4AlignParagraphErrorsInfo& ErrorsInfo) const
{
    return CheckBeforeAlignParagraphes(GetNonEmptyParagraphArrayFromSelection(), ErrorsInfo);
}

// Without a usable line range, with fewer than two lines, or with a line lacking its return, the
// result comes back as constructed, with no error flag set here. A caller therefore can't take
// missing flags alone as success; NonEmptyLineCount is filled in once these conditions are met.
TrecCheckResult_AlignSystemLines TZvk4SimpleBuffer::QuickCheck_AlignSystemLines_FromSelection() const
{
    TrecCheckResult_AlignSystemLines Result;
    const TQXRange LineRange = Selection_GetLineRange(false);
    if (LineRange.IsInvalidOrEmpty())
        return Result;
    const QList<int> L = AlignLines_GetLinesFromLineRange(LineRange);
    if (L.size() < 2)
        return Result;
    for (const int l : L)
        if (!Line_IsWithReturn(l))
            return Result;
    const int n = int(L.size());

    Result.NonEmptyLineCount = n;
    // Does not stop at a difference, so the array holds the count of every line for the message.
    for (const int l : L)
    {
        const int Count = Line_GetMeasureCount(l);
        Result.NotSameMeasureCount_MeasureCountArray.append(Count);
        if (Count != Result.NotSameMeasureCount_MeasureCountArray.first())
            Result.CheckResults.set(alaslNotSameMeasureCount);
    }
    Result.MeasureCountPerLine = Result.NotSameMeasureCount_MeasureCountArray.last();
    // The duration check pairs measures by offset and needs equal counts, so nothing further is
    // compared.
    if (Result.Has(alaslNotSameMeasureCount))
        return Result;

    for (int m = 0; m < Result.MeasureCountPerLine; ++m)
    {
        // Holds one measure position across all lines. The complete column is stored on a
        // mismatch, so the message can show the value of each line.
        QList<float> Sums;
        for (const int l : L)
            Sums.append(MeasureSum(*this, LineMeasure(*this, l, m)));
        for (const float s : Sums)
            if (!SameDVSum(s, Sums.first()))
            {
                Result.CheckResults.set(alaslNotSameMeasureDVSum);
                Result.NotSameMeasureDVSum_MeasureIndex = m;
                Result.NotSameMeasureDVSum_DVSumArray = Sums;
                break;
            }
        // Ends the measure search but not the method, so a start symbol or barline problem can
        // still be added to a duration mismatch.
        if (Result.Has(alaslNotSameMeasureDVSum))
            break;
    }

    for (const int l : L)
        Result.NotSameSymbolTypeAtStart_SymbolTypeArray.append(GetSymbolTypeName_FromSymbol(Line_GetSymbol_Start(l)));
    // Compares the names that will be shown, so types sharing a name count as equal. A difference
    // returns before the barline check.
    for (const QString& Name : Result.NotSameSymbolTypeAtStart_SymbolTypeArray)
        if (Name != Result.NotSameSymbolTypeAtStart_SymbolTypeArray.first())
        {
            Result.CheckResults.set(alaslNotSameSymbolTypeAtStart);
            return Result;
        }

    for (int i = 0; i < n; ++i)
        if (!Line_EndWithBarline(L[i]))
        {
            Result.CheckResults.set(alaslNoBarlineAtEnd);
            // This is the position in L, not the line index in the document.
            Result.NoBarlineAtEnd_FirstLine = i;
            break;
        }
    return Result;
}

// Stops at the first failure and puts its number, 1 to 7 in the order of the checks, in
// DetailResult.ErrorCode. An invalid range returns false with the code as Initialize left it. The
// paragraph array and measure counts are filled before the numbered checks, so they are available
// after a failure too, while MeasureCountOfFirstParagraph remains 0 for codes 1 to 3.
bool TZvk4SimpleBuffer::ParagraphesToSystems_Check(const TQXRange& AParagraphRange, bool bAllowEmptyParagraph,
                                                   QList<int>& NonEmptyParagraphArray,
                                                   int& MeasureCountOfFirstParagraph,
                                                   TrecCheckResultForParagraphesToSystems& DetailResult) const
{
    DetailResult.Initialize();
    NonEmptyParagraphArray.clear();
    MeasureCountOfFirstParagraph = 0;
    if (!Paragraph_CheckIndex(AParagraphRange))
        return false;
    NonEmptyParagraphArray = GetNonEmptyParagraphArrayFromParagraphRange(AParagraphRange);
    const QList<int>& P = NonEmptyParagraphArray;
    const int n = int(P.size());
    DetailResult.NonEmptyParagraphCount = n;
    for (const int p : P)
        DetailResult.MeasureCountArray.append(Paragraph_GetMeasureCount(p));

    // Returns false so that a check can record its code and leave in one statement.
    const auto Fail = [&DetailResult](int ACode)
    {
        DetailResult.ErrorCode = ACode;
        return false;
    };
    if (n < 2)
        return Fail(1);
    if (!IsSinglePartFromPargraphRange(AParagraphRange))
        return Fail(2);
    // A shorter array means empty paragraphs were dropped: a range of 5 with 4 non-empty ones
    // fails here unless bAllowEmptyParagraph is set.
    if (!bAllowEmptyParagraph && n < AParagraphRange.Length)
        return Fail(3);

    MeasureCountOfFirstParagraph = DetailResult.MeasureCountArray.first();
    for (int k = 1; k < n; ++k)
        if (DetailResult.MeasureCountArray[k] != MeasureCountOfFirstParagraph)
        {
            // k is the position among the non-empty paragraphs, not a paragraph index in the
            // document.
            DetailResult.MeasureCountNotSameBetweenParagraphes = {MeasureCountOfFirstParagraph, k,
                                                                  DetailResult.MeasureCountArray[k]};
            return Fail(4);
        }

    const int Start0 = Paragraph_GetMeasureIndexRange(P.first()).StartIndex;
    // Relies on the equal counts established above, so Start + m stands for the same position in
    // each paragraph. The first mismatch, by measure and then by paragraph, is reported.
    for (int m = 0; m < MeasureCountOfFirstParagraph; ++m)
        for (int k = 1; k < n; ++k)
        {
            const int m0 = Start0 + m;
            const int mk = Paragraph_GetMeasureIndexRange(P[k]).StartIndex + m;
            const float Sum0 = MeasureSum(*this, m0);
            const float Sum = MeasureSum(*this, mk);
            if (!SameDVSum(Sum0, Sum))
            {
                // Holds the offset within the paragraph, then document measure and sum for the
                // first paragraph, then position, document measure and sum for the differing one.
                DetailResult.MeasureDurationNotSameBetweenParagraphes = {m, m0, Sum0, k, mk, Sum};
                return Fail(5);
            }
        }

    for (const int p : P)
        if (!Line_EndWithBarline(Paragraph_GetLastLineIndex(p)))
            return Fail(6);
    const TZvk4SymbolType Type0 = StartSymbolType(*this, Paragraph_GetFirstLineIndex(P.first()));
    for (const int p : P)
        if (StartSymbolType(*this, Paragraph_GetFirstLineIndex(p)) != Type0)
            return Fail(7);
    return true;
}
