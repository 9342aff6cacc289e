/*
 * Stacks the finished lines on one tall page, cuts that into page ranges and moves the lines of
 * each page to their final height, spreading them where the paragraph asks for it. The order is
 * fixed: the lines are first shifted by their baselines, the page ranges are found by comparing
 * the resulting bottoms, and only then are the lines moved to their pages. Symbols and line bounds
 * are moved by the same offsets, so they stay in agreement. Some small queries on pages, lines and
 * ranges follow.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <algorithm>

namespace {

// Page overflow tolerance in millimetres.
constexpr float cPageOverflowTolerance = 0.5f;

// The lowest bottom, on the tall page, of the braces written before the first note of a line;
// attachments are not placed yet, so each is taken at its note plus its offset.
float BraceBottomOfLine(const TZvk4SimpleBuffer& B, int ALine)
{
    // A line without braces returns this very small value, which lies above any baseline and so
    // never reaches one.
    float Bottom = -1e9f;
    const TQXRange Basic = B.LineInfoArray[ALine].BasicIndexRange;
    if (!B.Basic_CheckIndex(Basic))
        return Bottom;
    const int FirstNote = B.Basic_FindFirstNote(Basic);
    // The first note itself is included, since a brace may be attached to it.
    for (int b = Basic.StartIndex; b <= FirstNote; ++b)
    {
        const TZvk4Symbol* S = B.Basic_GetSymbol(b);
        if (!S)
            continue;
        for (const std::int32_t a : S->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray)
        {
            TZvk4Symbol* Brace = B.Attach_GetSymbol(a);
            if (!Brace || !Brace->IsAttachBrace())
                continue;
            const float y = S->Pos().Y + Brace->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y;
            Bottom = std::max(Bottom, y + Brace->Bounds().GetBottom());
        }
    }
    return Bottom;
}

// The first line of the braced system that holds line ALine, looking no higher than AFirst;
// ALine itself when no brace from above reaches it.
int BracedSystemStart(const TZvk4SimpleBuffer& B, int AFirst, int ALine)
{
    // A brace holds a line when it reaches within one unit of its baseline, as systems are found.
    const float Reach = B.LineInfoArray[ALine].BaselineY - CoefToWorld_Y(1.0f);
    // Y grows downwards, so a larger bottom is lower: with a baseline at 300 and a unit of 5, the
    // brace has to end below 295. The search goes upwards and takes the nearest line whose brace
    // reaches that far.
    for (int l = ALine - 1; l >= AFirst; --l)
        if (!B.LineInfoArray[l].IsEmpty() && BraceBottomOfLine(B, l) > Reach)
            return l;
    return ALine;
}

} // namespace

// Moves every line from its row (baseline 0, x from 0) to its place on one tall page.
void TZvk4SimpleBuffer::SingleLineToSinglePage()
{
    const float MarginLeft = DocOptions_Current().Param_Paper.MarginLeft;
    for (int l = 0; l < LineInfoArray.size(); ++l)
    {
        TrecZvk4LineInfoItem& Line = LineInfoArray[l];
        // Places the left edge of the bounds, not the symbols' origin, at margin plus indent:
        // margin 50, gap 20 and bounds from -5 give a shift of 75, so the edge lands at 70.
        // BaselineY stays as it is, so a second call would shift the line again.
        const TGPPointF Offset(MarginLeft + Line_GetIndentGap(l) - Line.Bounds.Layout.X, Line.BaselineY);
        Line.Bounds.MyOffset(Offset);
        if (Basic_CheckIndex(Line.BasicIndexRange))
            Basic_OffsetSymbols(Line.BasicIndexRange, Offset);
    }
}

void TZvk4SimpleBuffer::GetPageRangeArray()
{
    PageRangeArray.clear();
    const int Count = int(LineInfoArray.size());
    if (Count == 0)
        return;
    const TrecZvk4DocOptions& Options = DocOptions_Current();
    const float H = Options.GetLayoutHeight();
    // The first page is measured from the paper margin, so whatever stands above its first line
    // uses up height too; later pages are measured from the top of their own first line.
    float Top = Options.Param_Paper.MarginTop;
    int Start = 0;
    for (int i = 0; i < Count; ++i)
    {
        // With Top 1000 and H 800, a line ending at 1800.4 still fits and one ending at 1800.6
        // does not.
        const bool bOverflow = LineInfoArray[i].GetBoundsBottom() - Top - H > cPageOverflowTolerance;
        const bool bBreak = Line_IsParagraphEnd(i) && Paragraph_GetPageBreak(GetParagraphIndexFromLineIndex(i));
        // The last line gets past this test in any case, which closes the final page.
        if (!bOverflow && !bBreak && i < Count - 1)
            continue;
        int End = i;
        // An overflowing line opens the next page, unless it stands alone on this one; the parts
        // of a braced system go together, unless the system began the page.
        if (bOverflow && i > Start)
        {
            const int System = BracedSystemStart(*this, Start, i);
            End = (System > Start ? System : i) - 1;
        }
        PageRangeArray.append(TQXRange::Create2(Start, End));
        Start = End + 1;
        if (Start >= Count)
            break;
        Top = LineInfoArray[Start].GetBoundsTop();
        // Lines between the new Start and the old i are checked again, now against the new Top.
        i = End; // the loop goes on at Start
    }
}

void TZvk4SimpleBuffer::PageInfoArray_GetIndexRange()
{
    PageInfoArray.clear();
    PageInfoArray.reserve(PageRangeArray.size());
    for (const TQXRange& Lines : PageRangeArray)
    {
        TrecZvk4PageInfoItem Item;
        Item.LineIndexRange = Lines;
        if (Lines.IsNonEmpty() && Lines.GetEndIndex() < LineInfoArray.size())
        {
            int m1 = -1;
            int m2 = -1;
            for (int l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
            {
                const TQXRange M = LineInfoArray[l].MeasureIndexRange;
                if (M.IsInvalidOrEmpty())
                    continue;
                // Lines that hold only a return have no measures, so the range runs from the first
                // line with measures to the last one.
                if (m1 < 0)
                    m1 = M.StartIndex;
                m2 = M.GetEndIndex();
            }
            if (m1 >= 0 && m2 >= m1)
                Item.MeasureIndexRange = TQXRange::Create2(m1, m2);
            const TQXRange a = LineInfoArray[Lines.StartIndex].BasicIndexRange;
            const TQXRange b = LineInfoArray[Lines.GetEndIndex()].BasicIndexRange;
            if (a.IsNonEmpty() && b.IsNonEmpty() && b.GetEndIndex() >= a.StartIndex)
                Item.BasicIndexRange = TQXRange::Create2(a.StartIndex, b.GetEndIndex());
        }
        // Appended even when the ranges stay unset, so that a page has the same index in both
        // arrays.
        PageInfoArray.append(Item);
    }
}

void TZvk4SimpleBuffer::SinglePageToMultiPage()
{
    const TrecZvk4DocOptions& Options = DocOptions_Current();
    const float MarginTop = Options.Param_Paper.MarginTop;
    const float H = Options.GetLayoutHeight();
    const float LayoutBottom = MarginTop + H;
    const float MaxFactor = Options.Param_FitFactor.MaxFactorForFitHeight;

    // Shifts symbols, baseline and bounds by the same amount; moving only some of them would leave
    // the line item at odds with its symbols.
    auto MoveLine = [this](int ALine, float dy) {
        TrecZvk4LineInfoItem& Line = LineInfoArray[ALine];
        if (Basic_CheckIndex(Line.BasicIndexRange))
            Basic_OffsetSymbols(Line.BasicIndexRange, TGPPointF(0.0f, dy));
        Line.BaselineY += dy;
        Line.Bounds.MyOffsetY(dy);
    };

    for (int p = 0; p < PageRangeArray.size(); ++p)
    {
        const TQXRange Lines = PageRangeArray[p];
        if (Lines.IsInvalidOrEmpty() || Lines.GetEndIndex() >= LineInfoArray.size())
            continue;
        const int First = Lines.StartIndex;
        const int n = Lines.Length;
        // The first page has room only from FirstLineTop_Min down, the others the full layout
        // height.
        const float Available = p == 0 ? LayoutBottom - FirstLineTop_Min : H;
        const float Used = LineInfoArray[Lines.GetEndIndex()].GetBoundsBottom() - LineInfoArray[First].GetBoundsTop();
        // Limited by the stretch factor and by the room left: Used 600, MaxFactor 1.2 and
        // Available 800 give the smaller of 120 and 200. On a page filled into the overflow
        // tolerance the value is negative, and the lines move slightly closer together.
        const float Extra = std::min((MaxFactor - 1.0f) * Used, Available - Used);
        // The last paragraph on the page decides for all its lines.
        const bool bJustify = Paragraph_GetJustifyVert(Page_GetLastParagraph(p, true));

        if (p == 0)
        {
            // Page 0 already stands where the tall page put it, so without justification nothing
            // has to move.
            if (n == 1 || !bJustify)
                continue;
            if (bWithTitleBlock)
            {
                // With a title block the first line moves as well: Extra 60 over three lines gives
                // shifts of 20, 40 and 60. Without one the first line stays, and the shifts are 0,
                // 30 and 60.
                const float Step = Extra / float(n);
                for (int k = 0; k < n; ++k)
                    MoveLine(First + k, float(k + 1) * Step);
            }
            else
            {
                const float Step = Extra / float(n - 1);
                for (int k = 1; k < n; ++k)
                    MoveLine(First + k, float(k) * Step);
            }
            continue;
        }

        // Brings the first line up to the top margin: a top at 1000 with margin 40 gives -960. It
        // is read before the loop because MoveLine changes these bounds.
        const float dy = MarginTop - LineInfoArray[First].GetBoundsTop();
        const float Step = bJustify && n > 1 ? Extra / float(n - 1) : 0.0f;
        for (int k = 0; k < n; ++k)
            MoveLine(First + k, dy + float(k) * Step);
    }
    // Page bounds are united from the line bounds, so this has to follow the last move.
    GetPageInfoArray();
}

void TZvk4SimpleBuffer::GetPageInfoArray()
{
    // Only a different page count triggers the rebuild; whoever changes the ranges but not their
    // number has to call PageInfoArray_GetIndexRange, as the layout sequence does.
    if (PageInfoArray.size() != PageRangeArray.size())
        PageInfoArray_GetIndexRange();
    for (int p = 0; p < PageInfoArray.size(); ++p)
    {
        TrecZvk4PageInfoItem& Item = PageInfoArray[p];
        Item.Bounds.SetToDefault();
        const TQXRange Lines = PageRangeArray[p];
        if (Lines.IsInvalidOrEmpty())
            continue;
        for (int l = Lines.StartIndex; l <= Lines.GetEndIndex() && l < LineInfoArray.size(); ++l)
            Item.Bounds.MyUnion(LineInfoArray[l].Bounds, false, false);
    }
}

// --- page and range queries --------------------------------------------------------------------

TGPPointF TZvk4SimpleBuffer::GetPageRectOffset(int APage1, int APage2) const
{
    const int count = int(PageRectArray_View.size());
    if (APage1 < 0 || APage2 < 0 || APage1 >= count || APage2 >= count)
        return TGPPointF(0.0f, 0.0f);
    const TGPRectF& r1 = PageRectArray_View.at(APage1);
    const TGPRectF& r2 = PageRectArray_View.at(APage2);
    // The way from the first page to the second in the view: pages at x 0 and 620 give 620, and
    // swapping them gives -620. An unknown page yields no offset.
    return TGPPointF(r2.X - r1.X, r2.Y - r1.Y);
}

int TZvk4SimpleBuffer::_FindNextNonEmpty_WithOffset(int ALine_from, int ALineOffset) const
{
    if (!Line_CheckIndex(ALine_from) || ALineOffset <= 0)
        return -1;
    int found = 0;
    for (int line = ALine_from; line < Line_GetCount(); ++line)
    {
        if (Line_IsEmpty(line))
            continue;
        if (++found == ALineOffset)
            return line;
    }
    return -1;
}

bool TZvk4SimpleBuffer::_FirstAndLastAreBothNote(const TQXRange& ABasicIndexRange) const
{
    // A range of one note passes, since both ends are then the same symbol.
    return !ABasicIndexRange.IsInvalidOrEmpty() && Basic_CheckIndex(ABasicIndexRange) &&
           Basic_IsNote(ABasicIndexRange.StartIndex) && Basic_IsNote(ABasicIndexRange.GetEndIndex());
}
