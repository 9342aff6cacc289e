/*
 * Answers questions about the laid-out lines: which symbols and measures they hold, where they
 * stand, how they end and which line a symbol, measure or page position belongs to. Nearly
 * everything is read from LineInfoArray, whose items must follow each other in basic index order
 * because the conversions search it by bisection. A basic index leads to a line, the line to its
 * index range, and the range to symbols, paragraphs or parts. A bad index is answered with -1, an
 * invalid range or a neutral value, so calls can be chained without checks in between.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "model/TrecZvk4LineAuxInfo.h"

#include <algorithm>
#include <cmath>

// --- counts and accessors ---------------------------------------------------------------------

bool TZvk4SimpleBuffer::Line_CheckIndex(const TQXRange& ALineRange) const
{
    // The emptiness test comes first, since the end index means something only for a range that
    // holds at least one line.
    return ALineRange.IsNonEmpty() && Line_CheckIndex(ALineRange.StartIndex)
           && Line_CheckIndex(ALineRange.GetEndIndex());
}

// The pointer goes into LineInfoArray itself, so it must not be kept across changes to the list.
TrecZvk4LineInfoItem* TZvk4SimpleBuffer::Line_GetLineInfoItemPtr(int ALineIndex)
{
    return Line_CheckIndex(ALineIndex) ? &LineInfoArray[ALineIndex] : nullptr;
}

const TrecZvk4LineInfoItem* TZvk4SimpleBuffer::Line_GetLineInfoItemPtr(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? &LineInfoArray[ALineIndex] : nullptr;
}

TQXRange TZvk4SimpleBuffer::Line_GetBasicIndexRange(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].BasicIndexRange : TQXRange::Invalid();
}

// Shortens the copy by a trailing return. A line that holds nothing but its return, say start 20
// and length 1, comes back with length 0, and callers that test IsNonEmpty treat it as having no
// symbols.
TQXRange TZvk4SimpleBuffer::Line_GetBasicIndexRange_NoReturn(int ALineIndex) const
{
    TQXRange R = Line_GetBasicIndexRange(ALineIndex);
    if (R.IsNonEmpty() && Basic_IsReturn(R.GetEndIndex()))
        --R.Length;
    return R;
}

int TZvk4SimpleBuffer::Line_GetFirstBasicIndex(int ALineIndex) const
{
    const TQXRange R = Line_GetBasicIndexRange(ALineIndex);
    return R.IsNonEmpty() ? R.StartIndex : -1;
}

int TZvk4SimpleBuffer::Line_GetLastBasicIndex(int ALineIndex) const
{
    const TQXRange R = Line_GetBasicIndexRange(ALineIndex);
    return R.IsNonEmpty() ? R.GetEndIndex() : -1;
}

// Falls back to 0 instead of -1, so the answer for a missing or empty line looks the same as the
// start of the document. Use Line_GetFirstBasicIndex where the difference matters.
int TZvk4SimpleBuffer::Line_GetBasicIndex_LineStart(int ALineIndex) const
{
    return std::max(Line_GetFirstBasicIndex(ALineIndex), 0);
}

int TZvk4SimpleBuffer::Line_GetBasicIndex_LineEnd(int ALineIndex) const
{
    return std::max(Line_GetLastBasicIndex(ALineIndex), 0);
}

int TZvk4SimpleBuffer::Line_GetLastBasicIndexExcludeReturn(int ALineIndex) const
{
    const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return R.IsNonEmpty() ? R.GetEndIndex() : -1;
}

// Because of that fallback, a missing line yields the first symbol of the document.
// Line_GetSymbol_Start returns null in the same case.
TZvk4Symbol* TZvk4SimpleBuffer::Line_GetSymbol_LineStart(int ALineIndex) const
{
    const int i = Line_GetBasicIndex_LineStart(ALineIndex);
    return Basic_CheckIndex(i) ? Basic_GetSymbol(i) : nullptr;
}

TZvk4Symbol* TZvk4SimpleBuffer::Line_GetSymbol_Start(int ALineIndex) const
{
    const int i = Line_GetFirstBasicIndex(ALineIndex);
    return Basic_CheckIndex(i) ? Basic_GetSymbol(i) : nullptr;
}

TQXRange TZvk4SimpleBuffer::Line_GetMeasureRange(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].MeasureIndexRange : TQXRange::Invalid();
}

int TZvk4SimpleBuffer::Line_GetMeasureCount(int ALineIndex) const
{
    const TQXRange R = Line_GetMeasureRange(ALineIndex);
    return R.IsNonEmpty() ? R.Length : 0;
}

int TZvk4SimpleBuffer::Line_GetFirstNote(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? Basic_FindFirstNote(Line_GetBasicIndexRange(ALineIndex)) : -1;
}

int TZvk4SimpleBuffer::Line_GetLastNote(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? Basic_FindLastNote(Line_GetBasicIndexRange(ALineIndex)) : -1;
}

float TZvk4SimpleBuffer::Line_GetTop(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].GetBoundsTop() : 0.0f;
}

float TZvk4SimpleBuffer::Line_GetBottom(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].GetBoundsBottom() : 0.0f;
}

TGPRectF TZvk4SimpleBuffer::Line_GetLineRect(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].Bounds.Layout : TGPRectF();
}

float TZvk4SimpleBuffer::Line_GetLineBaseY(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].BaselineY : 0.0f;
}

float TZvk4SimpleBuffer::Line_GetDigitMiddle(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].GetDigitMiddle() : 0.0f;
}

float TZvk4SimpleBuffer::Line_GetBarlineTop(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].GetBarlineTop() : 0.0f;
}

float TZvk4SimpleBuffer::Line_GetBarlineBottom(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].GetBarlineBottom() : 0.0f;
}

float TZvk4SimpleBuffer::Line_GetZoomFactor(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].ZoomFactor : 1.0f;
}

// --- paragraph values -------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Line_GetJustifyHorz(int ALineIndex) const
{
    // The paragraph of the line's first symbol, so that it also answers before the paragraphs
    // know their lines.
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromBasicIndex(Line_GetFirstBasicIndex(ALineIndex)));
}

bool TZvk4SimpleBuffer::Line_IsWithIndent(int ALineIndex, float& IndentValue) const
{
    // Set before any return, so the caller never reads an undefined indent.
    IndentValue = 0.0f;
    if (!Line_CheckIndex(ALineIndex))
        return false;
    return Paragraph_IsWithIndent(GetParagraphIndexFromBasicIndex(Line_GetFirstBasicIndex(ALineIndex)), IndentValue);
}

float TZvk4SimpleBuffer::Line_GetIndent(int ALineIndex) const
{
    float v = 0.0f;
    Line_IsWithIndent(ALineIndex, v);
    return v;
}

// The indent less the part of the first symbol that reaches to its left: an indent of 40 and a
// left width of 12 leave 28.
float TZvk4SimpleBuffer::Line_GetIndentGap(int ALineIndex) const
{
    float v = 0.0f;
    if (!Line_IsWithIndent(ALineIndex, v))
        return 0.0f;
    const TZvk4Symbol* S = Line_GetSymbol_Start(ALineIndex);
    return v - (S ? S->LeftWidth() : 0.0f);
}

// Works from the paragraph's line range, so it answers only after the paragraphs know their lines.
bool TZvk4SimpleBuffer::Line_IsParagraphEnd(int ALineIndex) const
{
    if (!Line_CheckIndex(ALineIndex))
        return false;
    const TQXRange R = Paragraph_GetLineIndexRange(GetParagraphIndexFromLineIndex(ALineIndex));
    return R.IsNonEmpty() && R.GetEndIndex() == ALineIndex;
}

// --- line tests -------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Line_IsEmpty(int ALineIndex) const
{
    // A line index out of range counts as empty. Callers that test this first may then index
    // LineInfoArray directly.
    return !Line_CheckIndex(ALineIndex) || LineInfoArray[ALineIndex].IsEmpty();
}

bool TZvk4SimpleBuffer::Line_IsWithReturn(int ALineIndex) const
{
    const int i = Line_GetLastBasicIndex(ALineIndex);
    return i >= 0 && Basic_IsReturn(i);
}

bool TZvk4SimpleBuffer::Line_EndWithBarline(int ALineIndex) const
{
    const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return R.IsNonEmpty() && Basic_IsBarline(R.GetEndIndex());
}

// Not the opposite of Line_EndWithBarline: for a line that is empty or holds only a return, both
// are false.
bool TZvk4SimpleBuffer::Line_IsNotEndsWithBarline(int ALineIndex) const
{
    const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return R.IsNonEmpty() && !Basic_IsBarline(R.GetEndIndex());
}

bool TZvk4SimpleBuffer::Line_IsWithDVError(int ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return false;
    // A measure counts for each line whose measure range includes it.
    const TQXRange M = LineInfoArray[ALineIndex].MeasureIndexRange;
    for (int m = M.StartIndex; m <= M.GetEndIndex(); ++m)
        if (Measure_IsWithDVError(m))
            return true;
    return false;
}

bool TZvk4SimpleBuffer::Line_IsWithLockedSymbol(int ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return false;
    const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!Basic_CheckIndex(R))
        return false;
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* S = Basic_GetSymbol(i);
        if (!S)
            return false;
        if (S->AWCoefIsLocked())
            return true;
    }
    return false;
}

// The last symbol before the return is not tested: for symbols 10 to 14 only 10 to 13 must be
// locked. With a single symbol nothing is left to test, hence the early true.
bool TZvk4SimpleBuffer::Line_IsAllSymbolsLocked(int ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return false;
    const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (!Basic_CheckIndex(R))
        return false;
    if (R.Length == 1)
        return true;
    bool bAll = true;
    for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* S = Basic_GetSymbol(i);
        if (!S)
            break;
        if (!S->AWCoefIsLocked())
        {
            bAll = false;
            break;
        }
    }
    return bAll;
}

// One thousandth of the layout width, so the tolerance grows with the page: a width of 800 allows
// 0.8.
float TZvk4SimpleBuffer::GetErrorOfLineOverWidth() const
{
    return DocOptions_Current().GetLayoutWidth() * 0.001f;
}

bool TZvk4SimpleBuffer::Line_IsJustify(int ALineIndex, bool& bLastBarlineNoJustify) const
{
    bLastBarlineNoJustify = false;
    if (Line_IsEmpty(ALineIndex))
        return false;
    const int i = Line_GetLastBasicIndexExcludeReturn(ALineIndex);
    TZvk4Symbol* L = Basic_CheckIndex(i) ? Basic_GetSymbol(i) : nullptr;
    if (!L)
        return false;
    const float err = GetErrorOfLineOverWidth();
    const float R = DocOptions_Current().Param_Paper.GetLayoutRight();
    // The flag looks at the barline's own right edge, the result at the total right edge including
    // what the symbol carries. With the margin at 850 and a tolerance of 0.8, an edge at 850.5
    // reaches the margin and one at 851 does not. The flag is filled whatever the result.
    bLastBarlineNoJustify = L->IsBarline() && std::fabs(L->RightPos_Self() - R) >= err;
    return std::fabs(L->RightPos_Total() - R) < err;
}

bool TZvk4SimpleBuffer::Line_IsOverWidth(int ALineIndex) const
{
    const int i = Line_GetLastBasicIndexExcludeReturn(ALineIndex);
    const TZvk4Symbol* L = Basic_CheckIndex(i) ? Basic_GetSymbol(i) : nullptr;
    if (!L)
        return false;
    const float Right = L->Pos().X + L->CalcInfo.Bounds_Total.Layout.GetRight();
    // Only an excess to the right counts, and it must be larger than the tolerance, so a line
    // justified to within rounding is not reported.
    return Right - DocOptions_Current().Param_Paper.GetLayoutRight() > GetErrorOfLineOverWidth();
}

bool TZvk4SimpleBuffer::HasPickupMeasure_Line(int ALineIndex) const
{
    return !Line_IsEmpty(ALineIndex) && Measure_IsPickupMeasure(LineInfoArray[ALineIndex].MeasureIndexRange.StartIndex);
}

bool TZvk4SimpleBuffer::Line_IsAtSameLine_FromBasicIndex(int ABasicIndex1, int ABasicIndex2) const
{
    // The test for l >= 0 keeps two bad indices, both answered with -1, from passing as the same
    // line.
    const int l = GetLineIndexFromBasicIndex(ABasicIndex1);
    return l >= 0 && l == GetLineIndexFromBasicIndex(ABasicIndex2);
}

bool TZvk4SimpleBuffer::Line_IsAtSameLine_FromBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    // Comparing the two ends is enough, since a line holds one unbroken run of basic indices.
    return ABasicIndexRange.IsNonEmpty()
           && Line_IsAtSameLine_FromBasicIndex(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex());
}

float TZvk4SimpleBuffer::GetLineZoomFactorForJustify(int ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return 0.0f;
    return GetJustifyFactor(DocOptions_Current().GetLayoutWidth(), Layout_GetTotalWidth_2(ALineIndex),
                            Layout_GetFixedWidth_2(ALineIndex));
}

bool TZvk4SimpleBuffer::Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(int ALineIndex,
                                                                              TrecZvk5MeterAndKeyAndTempo& Value) const
{
    // Cleared first, so a line without an attached title block leaves an invalid value. If several
    // blocks are attached to the line, the first in the array is taken.
    Value.SetToInvalid();
    for (const TrecZvk5PageTitleBlockInfoItem_WithAttachPos& Item : PageTitleBlockInfoArray_WithAttachPos)
        if (Item.AttachPos_LineIndex == ALineIndex)
        {
            Value = Item.MeterAndKeyAndTempo;
            return true;
        }
    return false;
}

// --- non-empty lines --------------------------------------------------------------------------

int TZvk4SimpleBuffer::Line_GetLastNonEmptyLine() const
{
    for (int l = Line_GetCount() - 1; l >= 0; --l)
        if (!LineInfoArray[l].IsEmpty())
            return l;
    return -1;
}

// The search starts after the given line and, with bSamePage, stops at the last line of its page.
int TZvk4SimpleBuffer::Line_FindNextNonEmptyLine(int ALineIndex_From, bool bSamePage) const
{
    if (!Line_CheckIndex(ALineIndex_From))
        return -1;
    const int p = GetPageIndexFromLineIndex(ALineIndex_From);
    if (p < 0)
        return -1;
    const int Last = bSamePage ? Page_GetLineIndexRange(p).GetEndIndex() : Line_GetCount() - 1;
    for (int l = ALineIndex_From + 1; l <= Last && l < Line_GetCount(); ++l)
        if (!LineInfoArray[l].IsEmpty())
            return l;
    return -1;
}

int TZvk4SimpleBuffer::Line_FindPrevNonEmptyLine(int ALineIndex_From, bool bSamePage) const
{
    if (!Line_CheckIndex(ALineIndex_From))
        return -1;
    const int p = GetPageIndexFromLineIndex(ALineIndex_From);
    if (p < 0)
        return -1;
    const int First = bSamePage ? std::max(Page_GetLineIndexRange(p).StartIndex, 0) : 0;
    for (int l = ALineIndex_From; l >= First; --l)
        if (!LineInfoArray[l].IsEmpty())
            return l;
    return -1;
}

TQXRange TZvk4SimpleBuffer::Line_RemoveEmptyLine(const TQXRange& ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return TQXRange::Invalid();
    int a = ALineRange.StartIndex;
    int b = ALineRange.GetEndIndex();
    // The bound is tested before the item is read, so the index stays inside the range.
    while (a <= b && LineInfoArray[a].IsEmpty())
        ++a;
    while (b >= a && LineInfoArray[b].IsEmpty())
        --b;
    return a <= b ? TQXRange::Create2(a, b) : TQXRange::Invalid();
}

QList<int> TZvk4SimpleBuffer::GetNonEmptyLineArrayFromLineIndexRange(const TQXRange& ALineIndexRange) const
{
    QList<int> Lines;
    if (!Line_CheckIndex(ALineIndexRange))
        return Lines;
    for (int l = ALineIndexRange.StartIndex; l <= ALineIndexRange.GetEndIndex(); ++l)
        if (!LineInfoArray[l].IsEmpty())
            Lines.append(l);
    return Lines;
}

// Spans from the first non-empty line to the last, so empty lines between them stay inside the
// range.
TQXRange TZvk4SimpleBuffer::GetNonEmptyLineRangeFromLineIndexRange(const TQXRange& ALineIndexRange) const
{
    const QList<int> Lines = GetNonEmptyLineArrayFromLineIndexRange(ALineIndexRange);
    return Lines.isEmpty() ? TQXRange::Invalid() : TQXRange::Create2(Lines.first(), Lines.last());
}

// --- conversions ------------------------------------------------------------------------------

int TZvk4SimpleBuffer::GetLineIndexFromBasicIndex(int AIndex) const
{
    if (!Basic_CheckIndex(AIndex) || LineInfoArray.isEmpty())
        return -1;
    // Line starts grow with the index: the last start at or before AIndex.
    auto It = std::upper_bound(LineInfoArray.cbegin(), LineInfoArray.cend(), AIndex,
                               [](int v, const TrecZvk4LineInfoItem& l) { return v < l.BasicIndexRange.StartIndex; });
    return int(It - LineInfoArray.cbegin()) - 1;
}

int TZvk4SimpleBuffer::GetLineIndexFromAttachIndex(int AIndex) const
{
    return GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AIndex));
}

// A measure is placed by its last symbol, so one that runs over a line break belongs to the line
// where it ends.
int TZvk4SimpleBuffer::GetLineIndexFromMeasureIndex(int AMeasureIndex) const
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return -1;
    const int b = Measure_GetLastBasicIndex(AMeasureIndex);
    auto It = std::lower_bound(LineInfoArray.cbegin(), LineInfoArray.cend(), b,
                               [](const TrecZvk4LineInfoItem& l, int v) { return l.BasicIndexRange.GetEndIndex() < v; });
    return It == LineInfoArray.cend() ? -1 : int(It - LineInfoArray.cbegin());
}

TQXRange TZvk4SimpleBuffer::GetLineBasicIndexRangeFromBasicIndex(int ABasicIndex) const
{
    return Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(ABasicIndex));
}

TQXRange TZvk4SimpleBuffer::GetLineRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return TQXRange::Invalid();
    const int a = GetLineIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    const int b = GetLineIndexFromBasicIndex(ABasicIndexRange.GetEndIndex());
    // Both ends must have been found and stand in order, otherwise no line range is made up from
    // half an answer.
    return a >= 0 && b >= a ? TQXRange::Create2(a, b) : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::GetLineRangeFromMeasureIndexRange(const TQXRange& AMeasureIndexRange) const
{
    if (!Measure_CheckIndex(AMeasureIndexRange))
        return TQXRange::Invalid();
    const int a = GetLineIndexFromMeasureIndex(AMeasureIndexRange.StartIndex);
    const int b = GetLineIndexFromMeasureIndex(AMeasureIndexRange.GetEndIndex());
    return a >= 0 && b >= a ? TQXRange::Create2(a, b) : TQXRange::Invalid();
}

// Reads the first symbol of the first line and the last symbol of the last one. If either of these
// lines has no symbols the whole result is invalid, so trim the range with Line_RemoveEmptyLine
// first where that can happen.
TQXRange TZvk4SimpleBuffer::GetBasicIndexRangeFromLineRange(const TQXRange& ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return TQXRange::Invalid();
    const int a = Line_GetFirstBasicIndex(ALineRange.StartIndex);
    const int b = Line_GetLastBasicIndex(ALineRange.GetEndIndex());
    return a >= 0 && b >= a ? TQXRange::Create2(a, b) : TQXRange::Invalid();
}

float TZvk4SimpleBuffer::GetTotalDuration(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return 0.0f;
    float Sum = 0.0f;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* S = Basic_GetSymbol(i);
        // Symbols that are not notes add nothing to the sum.
        if (S && S->IsNote())
            Sum += S->CalcInfo.DV.DV;
    }
    return Sum;
}

float TZvk4SimpleBuffer::GetTotalDuration_FromLine(int ALineIndex) const
{
    return GetTotalDuration(Line_GetBasicIndexRange(ALineIndex));
}

// --- page position and text -------------------------------------------------------------------

QString TZvk4SimpleBuffer::GetLineNumberOfLine(int ALineIndex) const
{
    if (!Line_CheckIndex(ALineIndex))
        return QString();
    const int s = GetSystemLineIndexFromLineIndex(ALineIndex);
    if (IsMultiParts() && s >= 0)
        return QStringLiteral("%1(%2)").arg(ALineIndex + 1).arg(s + 1);
    return QString::number(ALineIndex + 1);
}

// Finds the line of a page that a vertical position belongs to. Above the baseline of the first
// line or below that of the last the answer is that line; in between, the borders between
// neighbours decide. An empty hit can then be exchanged for the nearest side that holds symbols.
int TZvk4SimpleBuffer::GetLineIndexFromPagePos(const TrecZvk4PagePos& APagePos, bool bUseTwoLinesCenterAsBorder,
                                               bool bNoEmptyLine) const
{
    if (APagePos.PageIndex < 0 || Basic_IsEmpty())
        return -1;
    const TQXRange Lines = Page_GetLineIndexRange(APagePos.PageIndex);
    if (!Line_CheckIndex(Lines))
        return -1;
    const float y = APagePos.PosAtPage.Y;
    // The border lies halfway between the digit middles of the two lines, or halfway across the
    // gap between their bounds. Digit middles of 100 and 160 put it at 130, so 125 goes to the
    // upper line.
    auto Border = [&](int Upper, int Lower) {
        if (bUseTwoLinesCenterAsBorder)
            return (Line_GetDigitMiddle(Upper) + Line_GetDigitMiddle(Lower)) / 2;
        return (Line_GetBottom(Upper) + Line_GetTop(Lower)) / 2;
    };
    const int First = Lines.StartIndex;
    const int Last = Lines.GetEndIndex();
    int Result = Last;
    if (Lines.Length == 1 || y < Line_GetLineBaseY(First))
        Result = First;
    else if (y > Line_GetLineBaseY(Last))
        Result = Last;
    else
        for (int k = First + 1; k <= Last; ++k)
            if (y < Border(k - 1, k))
            {
                // The borders are tried from the top, so the first one below y closes the line
                // above it. If none is, Result keeps the last line set above.
                Result = k - 1;
                break;
            }
    if (!bNoEmptyLine || !Line_IsEmpty(Result))
        return Result;
    // Looks both ways from the empty hit for the nearest lines with symbols, without leaving the
    // page.
    int p = -1;
    for (int l = Result; l >= First; --l)
        if (!Line_IsEmpty(l))
        {
            p = l;
            break;
        }
    int n = -1;
    for (int l = Result; l <= Last; ++l)
        if (!Line_IsEmpty(l))
        {
            n = l;
            break;
        }
    // With symbols on one side only, that line is taken; with none on the page this returns -1.
    if (p < 0 || n < 0)
        return p < 0 ? n : p;
    // The border is now drawn between p and n, across the empty lines that separate them. A
    // position exactly on it goes to the lower line, as in the search above.
    return y >= Border(p, n) ? n : p;
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::Line_GetSymbolBounds_RectAtPage(int ALineIndex) const
{
    if (!Line_CheckIndex(ALineIndex))
        return TrecZvk4RectAtPage();
    return TrecZvk4RectAtPage::Create(GetPageIndexFromLineIndex(ALineIndex), Line_GetLineRect(ALineIndex));
}

float TZvk4SimpleBuffer::Line_GetParagraphGapCoef(int ALineIndex) const
{
    // Goes through the paragraph's lines, unlike Line_IsWithIndent, which starts from the line's
    // first symbol.
    return Paragraph_GetParagraphGapCoef(GetParagraphIndexFromLineIndex(ALineIndex));
}

float TZvk4SimpleBuffer::Line_GetRealIndentValue(int ALineIndex) const
{
    return Paragraph_GetRealIndentValue(GetParagraphIndexFromLineIndex(ALineIndex));
}

bool TZvk4SimpleBuffer::Line_GetAuxInfo(int ALineIndex, TrecZvk4LineAuxInfo& A) const
{
    // Reset first, so a false return leaves default values and nothing from an earlier line.
    A = TrecZvk4LineAuxInfo();
    if (!Line_CheckIndex(ALineIndex))
        return false;
    float Indent = 0.0f;
    A.bIsEmpty = Line_IsEmpty(ALineIndex);
    A.bDVError = Line_IsWithDVError(ALineIndex);
    A.bWithReturn = Line_IsWithReturn(ALineIndex);
    A.bWithIndent = Line_IsWithIndent(ALineIndex, Indent);
    A.bNoBarline = Line_IsNotEndsWithBarline(ALineIndex);
    A.bWithAWLockedSymbol = Line_IsWithLockedSymbol(ALineIndex);
    A.bAllSymbolsAWLocked = Line_IsAllSymbolsLocked(ALineIndex);
    A.bIsMultiParts = System_IsMultiParts_FromLineIndex(ALineIndex);
    // Fills two fields at once: the result and, through the reference, the state of the last
    // barline.
    A.bJustify = Line_IsJustify(ALineIndex, A.bLastBarlineNoJustify);
    return true;
}

// --- selection --------------------------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::GetBasicIndexRangeOfCaretLine() const
{
    // The caret's edit position is used as a basic index; if it has no line, the range is invalid.
    return GetLineBasicIndexRangeFromBasicIndex(GetCaretEditPos());
}

TQXRange TZvk4SimpleBuffer::GetLineRangeFromSelection() const
{
    return GetLineRangeFromBasicIndexRange(Selection_GetBasicRange());
}

// The selection comes first. Without one the answer is the whole buffer or the single position at
// the caret; that last range is returned without an index check.
TQXRange TZvk4SimpleBuffer::GetBasicIndexRangeFromSelection(bool bAllDocWhenNoSelection) const
{
    if (!Selection_IsEmpty())
        return Selection_GetBasicRange();
    if (bAllDocWhenNoSelection)
        return TQXRange(0, Basic_GetCount());
    return TQXRange(GetCaretEditPos(), 1);
}

// --- part extraction --------------------------------------------------------------------------

QList<int> TZvk4SimpleBuffer::ExtractParts_GetLineArrayToExtract(const TQXRange& ALineRange,
                                                                 const QList<int>& APartsArrayToExtract) const
{
    QList<int> Lines;
    if (!Line_CheckIndex(ALineRange))
        return Lines;
    // The lines are listed in ascending order, and a line counts by its part index alone, whether
    // or not its system has several parts.
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        if (!Line_IsEmpty(l) && APartsArrayToExtract.contains(GetPartIndexFromLineIndex(l)))
            Lines.append(l);
    return Lines;
}

QList<TQXRange> TZvk4SimpleBuffer::ExtractParts_GetLineRangeArrayToDelete(const TQXRange& ALineRange,
                                                                          const QList<int>& APartsArrayToDelete,
                                                                          bool bDeleteEmptyLine) const
{
    QList<TQXRange> Runs;
    if (!Line_CheckIndex(ALineRange))
        return Runs;
    TQXRange Pending = TQXRange::Invalid();
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
    {
        // Emptiness is decided first, so an empty line follows the flag whatever its part. A line
        // with symbols goes only if its system has several parts; the line of a one-part system
        // stays even when its part index is in the list.
        const bool bDelete = Line_IsEmpty(l) ? bDeleteEmptyLine
                                             : System_IsMultiParts_FromLineIndex(l)
                                                   && APartsArrayToDelete.contains(GetPartIndexFromLineIndex(l));
        if (bDelete)
        {
            if (Pending.IsValid())
                Pending.SetEndIndex(l);
            else
                Pending = TQXRange(l, 1);
            continue;
        }
        if (Pending.IsValid())
            Runs.append(Pending);
        Pending = TQXRange::Invalid();
    }
    // A run that reaches the end of the range has no kept line after it to close it, so it is
    // added here.
    if (Pending.IsValid())
        Runs.append(Pending);
    return Runs;
}
