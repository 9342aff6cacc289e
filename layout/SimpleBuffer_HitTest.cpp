// Hit testing: what lies under a point of the score view, the symbol or caret position
// nearest to it, and the device places of symbols.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4CaretPos_PtAndSize.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "layout/TrecZvk4BufferPos.h"

#include <algorithm>
#include <span>

namespace
{
// The span only refers to the list's storage, so the list must outlive it and must not be changed
// while it is in use.
std::span<const TGPRectF> PageRects(const QList<TGPRectF>& ARects)
{
    return std::span<const TGPRectF>(ARects.constData(), std::size_t(ARects.size()));
}

float RectArea(const TGPRectF& R)
{
    return R.Width * R.Height;
}
} // namespace

TGPPointF TZvk4SimpleBuffer::PagePosToViewPos(const TrecZvk4PagePos& APagePos) const
{
    return PagePos_ToPoint(PageRects(PageRectArray_View), APagePos);
}

// The result can be invalid, and callers here test IsValid before they use its page index.
TrecZvk4PagePos TZvk4SimpleBuffer::ViewPosToPagePos(const TGPPointF& AViewPos) const
{
    return PagePos_FromPoint(PageRects(PageRectArray_View), AViewPos);
}

TrecZvk4BufferPos TZvk4SimpleBuffer::DevicePosToBufferPos(const TGPPoint& ADevicePos) const
{
    if (!ScorePanel)
        return TrecZvk4BufferPos();
    return ViewPosToBufferPos(ScorePanel->DevicePosToViewPos(ADevicePos));
}

// Fills one result from several independent searches: title block, line, basic symbol, attachment
// and page symbol. A hit in one does not end the others, so a point can carry several indexes at
// once, and the caller chooses among them.
TrecZvk4BufferPos TZvk4SimpleBuffer::ViewPosToBufferPos(const TGPPointF& AViewPos) const
{
    TrecZvk4BufferPos result;
    if (PageRectArray_View.isEmpty())
        return result;
    const TrecZvk4PagePos pagePos = ViewPosToPagePos(AViewPos);
    if (!pagePos.IsValid())
        return result;
    const int page = pagePos.PageIndex;
    const TGPPointF pt = pagePos.PosAtPage;
    result.PageIndex = page;
    result.PosAtPage = pt;

    // The title block is looked for on page 0 alone. Where title items overlap, the one with the
    // lowest index wins.
    if (page == 0 && bWithTitleBlock && PtInRect_WithPixelTolerance(TitleBlockBounds, pt))
    {
        result.bAtTitleBlock = true;
        for (int i = 0; i < TitleItemsBoundsArray.size(); ++i)
            if (PtInRect_WithPixelTolerance(TitleItemsBoundsArray.at(i), pt))
            {
                result.TitleItemIndex = i;
                break;
            }
    }
    // Without basic symbols the search ends here, so attachments and page symbols are not looked
    // for either; a title hit found above is kept.
    if (Basic_IsEmpty())
        return result;

    // The tolerance can let two neighbouring lines both accept the point; the break gives it to
    // the earlier one.
    const TQXRange lines = Page_GetLineIndexRange(page);
    if (lines.IsNonEmpty())
        for (int line = lines.StartIndex; line <= lines.GetEndIndex(); ++line)
            if (Line_CheckIndex(line) && PtInRect_WithPixelTolerance(LineInfoArray.at(line).Bounds.Layout, pt))
            {
                result.LineIndex = line;
                break;
            }

    // Basic symbols are searched only in the line just found. A point outside the layout bounds of
    // the page's lines therefore gets no BasicIndex, even if a symbol reaches out to it.
    if (result.LineIndex >= 0)
    {
        const TQXRange r = Line_GetBasicIndexRange(result.LineIndex);
        if (r.IsNonEmpty())
            for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
            {
                TZvk4Symbol* s = Basic_GetSymbol(i);
                if (s && PtInRect_WithPixelTolerance(s->BoundsWithPos(), pt))
                {
                    result.BasicIndex = i;
                    result.ABCTextRange_Basic = GetABCTextRangeFromBasicIndex(i, false);
                    break;
                }
            }
    }

    // The smallest attachment and the smallest page symbol under the point; the first of equals.
    float minArea = 999999.0f;
    // Attachments are searched across the whole buffer and filtered by page, not by line, so one
    // that hangs outside its line can still be hit.
    for (int i = 0; i < int(AttachBuffer.size()); ++i)
    {
        TZvk4Symbol* s = AttachBuffer[std::size_t(i)].get();
        if (!s || GetPageIndexFromAttachIndex(i) != page)
            continue;
        const TGPRectF b = s->BoundsWithPos();
        // The strict comparison keeps the earlier of two equal areas: with 400, 90 and 90 under
        // the point, the second attachment is chosen.
        if (PtInRect_WithPixelTolerance(b, pt) && RectArea(b) < minArea)
        {
            minArea = RectArea(b);
            result.AttachIndex = i;
        }
    }
    // The limit starts afresh so that page symbols compete only among themselves and not with the
    // attachment already found.
    minArea = 999999.0f;
    for (int i = 0; i < int(PageBuffer.size()); ++i)
    {
        TZvk4Symbol* s = PageBuffer[std::size_t(i)].get();
        if (!s || PageBuffer_GetPageIndex(i) != page)
            continue;
        const TGPRectF b = s->BoundsWithPos();
        if (PtInRect_WithPixelTolerance(b, pt) && RectArea(b) < minArea)
        {
            minArea = RectArea(b);
            result.PageSymbolIndex = i;
        }
    }
    // The text ranges are looked up once the winners are known, not for each candidate passed on
    // the way.
    if (result.AttachIndex >= 0)
        result.ABCTextRange_Attach = GetABCTextRangeFromAttachIndex(result.AttachIndex, pt);
    if (result.PageSymbolIndex >= 0)
        result.ABCTextRange_Page = GetABCTextRangeFromPageSymbolIndex(result.PageSymbolIndex);
    return result;
}

int TZvk4SimpleBuffer::DevicePosToBasicIndex(const TGPPoint& ADevicePos, bool bUseTwoLinesCenterAsBorder,
                                             bool bUseTwoSymbolCenterAsBorder) const
{
    if (!ScorePanel)
        return -1;
    // The final true keeps a line's return symbol from being the answer where the line has a
    // symbol before it.
    return PagePosToBasicIndex(ScorePanel->DevicePosToPagePos(ADevicePos), bUseTwoLinesCenterAsBorder,
                               bUseTwoSymbolCenterAsBorder, true);
}

int TZvk4SimpleBuffer::DevicePosToBasicIndex_NoteOnly(const TGPPoint& ADevicePos) const
{
    if (!ScorePanel)
        return -1;
    return GetBasicIndexFromPagePos_NoteOnly(ScorePanel->DevicePosToPagePos(ADevicePos));
}

int TZvk4SimpleBuffer::PagePosToBasicIndex(const TrecZvk4PagePos& APagePos, bool bUseTwoLinesCenterAsBorder,
                                           bool bUseTwoSymbolCenterAsBorder, bool bNoReturn) const
{
    if (!APagePos.IsValid() || Basic_IsEmpty())
        return -1;
    // A point that belongs to no line gives a negative index here, which the next call turns into
    // -1 through its own line check.
    const int line = GetLineIndexFromPagePos(APagePos, bUseTwoLinesCenterAsBorder, bNoReturn);
    const int index = GetBasicIndexFromPosXAndLineIndex(APagePos.PosAtPage.X, line, bUseTwoSymbolCenterAsBorder);
    // A return is exchanged for the symbol before it, but only within one line. If a line holds 10
    // to 14 and 14 is the return, the answer is 13; if 15 is a return alone on its line, 14 lies
    // on another line and 15 stays.
    if (bNoReturn && index > 0 && Basic_IsReturn(index))
        return GetLineIndexFromBasicIndex(index - 1) == GetLineIndexFromBasicIndex(index) ? index - 1 : index;
    return index;
}

// Walks the line from left to right and relies on X positions that do not decrease. Points beyond
// either end are given to the first or the last symbol.
int TZvk4SimpleBuffer::GetBasicIndexFromPosXAndLineIndex(float PosX, int ALineIndex,
                                                         bool bUseTwoSymbolCenterAsBorder) const
{
    if (Basic_IsEmpty() || !Line_CheckIndex(ALineIndex))
        return -1;
    const TQXRange r = Line_GetBasicIndexRange(ALineIndex);
    if (r.IsInvalidOrEmpty() || !Basic_CheckIndex(r))
        return -1;
    const int first = r.StartIndex;
    const int last = r.GetEndIndex();
    // The symbol is dereferenced without a test, so the range check above has to come first.
    auto x = [this](int i) { return Basic_GetSymbol(i)->Pos().X; };
    if (PosX < x(first))
        return first;
    if (PosX > x(last))
        return last;
    for (int i = first; i < last; ++i)
    {
        // With symbols at 10, 30 and 60 and PosX 22, the borders at the centres are 20 and 45, so
        // the second symbol is returned. Without centres the border is the next symbol's own X,
        // 30, and the first is returned.
        const float border = bUseTwoSymbolCenterAsBorder ? (x(i) + x(i + 1)) / 2.0f : x(i + 1);
        if (PosX < border)
            return i;
    }
    // Reached when PosX is at or past the last border, for instance exactly on the last symbol.
    return last;
}

// Turns a point into a symbol index and a side: false puts the caret before the symbol, true after
// it. An empty buffer, an invalid point or a point without a line gives the default caret.
TrecZvk4CaretPos_Index TZvk4SimpleBuffer::PagePosToCaretPos(const TrecZvk4PagePos& APagePos) const
{
    TrecZvk4CaretPos_Index result;
    result.SetToDefault();
    if (Basic_IsEmpty() || !APagePos.IsValid())
        return result;
    const int line = GetLineIndexFromPagePos(APagePos, false, false);
    if (line < 0)
        return result;
    const TQXRange r = Line_GetBasicIndexRange(line);
    if (r.IsInvalidOrEmpty() || !Basic_CheckIndex(r))
        return result;
    const int first = r.StartIndex;
    const int last = r.GetEndIndex();
    const float x = APagePos.PosAtPage.X;
    if (x < Basic_GetSymbol(first)->Pos().X)
        return TrecZvk4CaretPos_Index::Create(first, false);
    if (x > Basic_GetSymbol(last)->Pos().X)
    {
        // The empty line is tested before the return, because last - 1 would leave the line when
        // it has no other symbol.
        if (Line_IsEmpty(line))
            return TrecZvk4CaretPos_Index::Create(last, false);
        // The caret goes after the symbol before the return, so that it stays on this line.
        if (Line_IsWithReturn(line))
            return TrecZvk4CaretPos_Index::Create(last - 1, true);
        return TrecZvk4CaretPos_Index::Create(last, true);
    }
    // Centres are not used as borders here, so the result is the symbol at or left of the point,
    // and the caret stands after it.
    return TrecZvk4CaretPos_Index::Create(PagePosToBasicIndex(APagePos, false, false, true), true);
}

// Works in two stages: first choose a line that has a note, by Y, then a note in it, by X. Lines
// without notes are passed over, so a point on a line of text still leads to a note nearby on the
// same page.
int TZvk4SimpleBuffer::GetBasicIndexFromPagePos_NoteOnly(const TrecZvk4PagePos& APagePos) const
{
    if (!APagePos.IsValid() || Basic_IsEmpty())
        return -1;
    const TQXRange lines = Page_GetLineIndexRange(APagePos.PageIndex);
    if (lines.IsInvalidOrEmpty())
        return -1;
    const float y = APagePos.PosAtPage.Y;
    const float px = APagePos.PosAtPage.X;

    // The line: the first line with a note whose digit middle lies below the point, or the
    // one before it when the point is nearer to that.
    int line = -1;
    int b = lines.StartIndex;
    for (;;)
    {
        // The point lies at or below the digit middle of each line with a note, so the last such
        // line of the page is taken.
        if (b > lines.GetEndIndex())
        {
            line = FindLineWithNote(lines.GetEndIndex(), lines, true);
            break;
        }
        const int next = FindLineWithNote(b, lines, false);
        if (next < 0)
        {
            line = FindLineWithNote(b - 1, lines, true);
            break;
        }
        // Each pass either leaves the loop or moves b past the line just tested, so the loop ends.
        if (y >= Line_GetDigitMiddle(next))
        {
            b = next + 1;
            continue;
        }
        line = next;
        const int before = next - 1 >= lines.StartIndex ? FindLineWithNote(next - 1, lines, true) : -1;
        // The border is halfway between the bottom of the earlier line and the top of the later
        // one. With 100 and 140 it is 120: a Y of 110 goes to the earlier line, 125 to the later.
        if (before >= 0 && y < (Line_GetTop(next) + Line_GetBottom(before)) / 2.0f)
            line = before;
        break;
    }
    if (line < 0)
        return -1;

    // The note along X.
    const TQXRange r = Line_GetBasicIndexRange(line);
    int prev = -1;
    for (int i = r.StartIndex; r.IsNonEmpty() && i <= r.GetEndIndex(); ++i)
    {
        if (!Basic_IsNote(i))
            continue;
        const float nx = Basic_GetPagePos(i).PosAtPage.X;
        if (px >= nx)
        {
            prev = i;
            continue;
        }
        // Between two notes the nearer one wins. With notes at 100 and 140, X 115 gives the first
        // and 125 the second. Left of the first note prev is still -1, and that first note is
        // returned.
        if (prev >= 0 && px < (Basic_GetPagePos(prev).PosAtPage.X + nx) / 2.0f)
            return prev;
        return i;
    }
    // The point is at or right of the last note, which prev holds; with no note in the line prev
    // is -1.
    return prev;
}

TRect TZvk4SimpleBuffer::GetDeviceRectOfSymbol(const TrecZvk4SymbolBufferIndex& ASymbolBufferIndex) const
{
    TZvk4Symbol* s = GetSymbolFromSymbolBufferIndex(ASymbolBufferIndex);
    if (!s || !ScorePanel)
        return TRect();
    // Each buffer has its own index space, so the page has to be looked up by the kind of the
    // index; what is neither basic nor attachment is taken as a page symbol.
    int page = -1;
    if (ASymbolBufferIndex.IsBasic())
        page = GetPageIndexFromBasicIndex(ASymbolBufferIndex.BufferInex);
    else if (ASymbolBufferIndex.IsAttach())
        page = GetPageIndexFromAttachIndex(ASymbolBufferIndex.BufferInex);
    else
        page = PageBuffer_GetPageIndex(ASymbolBufferIndex.BufferInex);
    if (page < 0)
        return TRect();
    return ScorePanel->PageRectToDeviceRect(TrecZvk4RectAtPage::Create(page, s->BoundsWithPos()));
}

TRect TZvk4SimpleBuffer::GetSymbolRect_Screen(TZvk4Symbol* ASymbol) const
{
    if (!ASymbol || !ScorePanel)
        return TRect();
    const int page = GetPageIndexFromSymbol(ASymbol);
    if (page < 0)
        return TRect();
    const TGPRectF r = ASymbol->BoundsWithPos();
    // Two opposite corners are converted on their own and joined, so the rectangle's size follows
    // from the panel's conversion and needs no separate scaling.
    const TGPPoint lt = ScorePanel->PagePosToScreenPos(page, TGPPointF(r.GetLeft(), r.GetTop()));
    const TGPPoint rb = ScorePanel->PagePosToScreenPos(page, TGPPointF(r.GetRight(), r.GetBottom()));
    return TRect(lt.X, lt.Y, rb.X, rb.Y);
}

// Takes the cursor from screen to device to view coordinates. Without a panel it returns (0, 0),
// which a caller cannot tell from a real position.
TGPPointF TZvk4SimpleBuffer::GetViewPosOfMousePos() const
{
    if (!ScorePanel)
        return TGPPointF(0.0f, 0.0f);
    return ScorePanel->DevicePosToViewPos(ScorePanel->ScreenPosToDevicePos(ScorePanel->GetCursorPos_Screen()));
}

// Converts the symbol's reference point, not a corner of its bounds. A missing symbol, panel or
// page gives (0, 0).
TGPPoint TZvk4SimpleBuffer::GetDevicePosOfBasicSymbolRefPt(int ABasicIndex) const
{
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    const int page = GetPageIndexFromBasicIndex(ABasicIndex);
    if (!s || !ScorePanel || page < 0)
        return TGPPoint(0, 0);
    return ScorePanel->PagePosToDevicePos(TrecZvk4PagePos::Create(page, s->Pos()));
}

TGPPoint TZvk4SimpleBuffer::GetDevicePosOfAttachSymbolRefPt(int AAttachIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
    const int page = GetPageIndexFromAttachIndex(AAttachIndex);
    if (!s || !ScorePanel || page < 0)
        return TGPPoint(0, 0);
    return ScorePanel->PagePosToDevicePos(TrecZvk4PagePos::Create(page, s->Pos()));
}

void TZvk4SimpleBuffer::GetRawColumnIndexWithCaret(int& Raw, int& Column) const
{
    Raw = 0;
    Column = 0;
    if (Basic_IsEmpty())
        return;
    const int edit = GetCaretEditPos();
    const int line = GetLineIndexFromBasicIndex(edit);
    if (line < 0)
        return;
    const TQXRange pageLines = Page_GetLineIndexRange(GetPageIndexFromLineIndex(line));
    if (pageLines.IsValid())
        Raw = line - pageLines.StartIndex;
    const TQXRange r = Line_GetBasicIndexRange(line);
    if (r.IsValid())
        Column = edit - r.StartIndex;
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::DeviceRectToPageRect_ForSelectingArea(const TRect& DeviceRect) const
{
    TrecZvk4RectAtPage result;
    result.SetToInvalid();
    if (!ScorePanel)
        return result;
    // The centre alone decides the page. A rectangle drawn over two pages is expressed in the
    // coordinates of that one page and may reach past its edges.
    const TGPPoint centre((DeviceRect.Left + DeviceRect.Right) / 2, (DeviceRect.Top + DeviceRect.Bottom) / 2);
    const TrecZvk4PagePos pagePos = ViewPosToPagePos(ScorePanel->DevicePosToViewPos(centre));
    if (!pagePos.IsValid() || pagePos.PageIndex >= PageRectArray_View.size())
        return result;
    const TGPPointF a = ScorePanel->DevicePosToViewPos(TGPPoint(DeviceRect.Left, DeviceRect.Top));
    const TGPPointF b = ScorePanel->DevicePosToViewPos(TGPPoint(DeviceRect.Right, DeviceRect.Bottom));
    const TGPRectF& page = PageRectArray_View.at(pagePos.PageIndex);
    // Taking minimum and maximum allows for a rectangle dragged up or to the left. With corners
    // (300, 200) and (120, 260) and a page at (20, 40) the result starts at (100, 160) and
    // measures 180 by 60.
    const float left = std::min(a.X, b.X);
    const float top = std::min(a.Y, b.Y);
    result.Initialize(pagePos.PageIndex,
                      TGPRectF(left - page.X, top - page.Y, std::max(a.X, b.X) - left, std::max(a.Y, b.Y) - top));
    return result;
}

QList<TrecZvk4RectAtPage> TZvk4SimpleBuffer::GetSelectionRectArray() const
{
    QList<TrecZvk4RectAtPage> result;
    if (Selection_IsEmpty())
        return result;
    const TQXRange R = Selection_GetBasicRange();
    if (!Basic_CheckIndex(R))
        return result;
    const int firstLine = GetLineIndexFromBasicIndex(R.StartIndex);
    const int lastLine = GetLineIndexFromBasicIndex(R.GetEndIndex());
    if (firstLine < 0 || lastLine < firstLine)
        return result;
    for (int line = firstLine; line <= lastLine; ++line)
    {
        const int from = line == firstLine ? R.StartIndex : Line_GetFirstBasicIndex(line);
        const int to = line == lastLine ? R.GetEndIndex() : Line_GetLastBasicIndex(line);
        if (from < 0 || to < from)
            continue;
        TrecZvk4CaretPos_PtAndSize a;
        TrecZvk4CaretPos_PtAndSize b;
        // The edges are caret places, before the first symbol and after the last, so the rectangle
        // matches where the caret would stand. Top and height come from the left caret alone.
        ConvertCaretInfo_IndexToPosAndSize(TrecZvk4CaretPos_Index::Create(from, false), a);
        ConvertCaretInfo_IndexToPosAndSize(TrecZvk4CaretPos_Index::Create(to, true), b);
        result.append(TrecZvk4RectAtPage::Create(
            GetPageIndexFromLineIndex(line),
            TGPRectF(a.PtLT.PosAtPage.X, a.PtLT.PosAtPage.Y, b.PtLT.PosAtPage.X - a.PtLT.PosAtPage.X, a.Height)));
    }
    return result;
}
