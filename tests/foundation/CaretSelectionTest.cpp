/*
 * Checks the index and position records that editing rests on: carets, selections, highlights,
 * symbol buffer indices, page positions and page rectangles, and the edit mode predicates. A caret
 * is a symbol index plus a side, and a selection is a start and an end caret whose order carries
 * its direction. Page positions are converted to absolute points and back over a list of page
 * rectangles. Most tests walk a table of cases, and those that change a record work on a copy or
 * set it up anew.
 */
#include "foundation/TZvk4EditMode.h"
#include "foundation/TrecZvk4CaretPos_Index.h"
#include "foundation/TrecZvk4Highlight.h"
#include "foundation/TrecZvk4PagePos.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "foundation/TrecZvk4Selection.h"
#include "foundation/TrecZvk4SymbolBufferIndex.h"

#include <gtest/gtest.h>

#include <QList>
#include <vector>

namespace {

using Caret = TrecZvk4CaretPos_Index;

// Compares index and side, not the place between symbols, so two carets at the same spot can
// differ.
bool SameCaret(const Caret& a, const Caret& b) { return a.EqualWith(b); }

// Keeps the two carets in the order given, so passing the later one first builds a backward
// selection.
TrecZvk4Selection Sel(int startIndex, bool startRight, int endIndex, bool endRight)
{
    TrecZvk4Selection s;
    s.Initialize(Caret::Create(startIndex, startRight), Caret::Create(endIndex, endRight));
    return s;
}

TEST(CaretSelectionTest, CaretNeighbours)
{
    // A caret on the left side of symbol i stands between i-1 and i, one on the right side between
    // i and i+1. At the document start the left neighbour is therefore -1, which callers must not
    // use as an index.
    struct Case { Caret caret; int left, right; };
    const Case cases[] = {
        {Caret::Create(0, false), -1, 0},
        {Caret::Create(4, true), 4, 5},
        {Caret::Create(6, false), 5, 6},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.caret.GetLeftPos(), c.left) << c.caret.BasicIndex << c.caret.bRight;
        EXPECT_EQ(c.caret.GetRightPos(), c.right) << c.caret.BasicIndex << c.caret.bRight;
        EXPECT_EQ(c.caret.GetEditPos(), c.caret.BasicIndex);
    }
    // Right of 5 and left of 6 are the same place, but the records are not equal.
    EXPECT_FALSE(Caret::Create(5, true).EqualWith(Caret::Create(6, false)));
    EXPECT_TRUE(Caret::Create(5, true).EqualWith(Caret::Create(5, true)));

    Caret c = Caret::Create(9, true);
    c.SetToDefault();
    EXPECT_TRUE(SameCaret(c, Caret::Create(0, false)));
}

TEST(CaretSelectionTest, BasicIndexRangeAndDirection)
{
    // The range is a first index and a count: from left of 3 to right of 5 covers 3, 4 and 5,
    // hence {3, 3}. Direction changes only the invert flag. Right of 2 back to left of 2 still
    // covers one symbol, so it is inverted and not empty.
    struct Case { TrecZvk4Selection sel; TQXRange range; bool invert, empty; };
    const Case cases[] = {
        {Sel(3, false, 5, true), {3, 3}, false, false},
        {Sel(5, true, 3, false), {3, 3}, true, false},
        {Sel(6, true, 6, true), {6, 0}, false, true},
        {Sel(2, true, 2, false), {2, 1}, true, false},
        // Same place reached from two sides: empty, positioned at the start's index.
        {Sel(5, true, 6, false), {5, 0}, false, true},
        {Sel(0, false, 0, false), {0, 0}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sel.CaretPos_Start.BasicIndex << c.sel.CaretPos_Start.bRight << " -> "
                                        << c.sel.CaretPos_End.BasicIndex << c.sel.CaretPos_End.bRight);
        EXPECT_EQ(c.sel.GetBasicIndexRange(), c.range);
        EXPECT_EQ(c.sel.IsInvert(), c.invert);
        EXPECT_EQ(c.sel.IsEmpty(), c.empty);
    }
}

TEST(CaretSelectionTest, HeadTailAndClear)
{
    const TrecZvk4Selection forward = Sel(3, false, 5, true);
    const TrecZvk4Selection backward = Sel(5, true, 3, false);
    EXPECT_TRUE(SameCaret(forward.GetCaretPosForHead(), Caret::Create(3, false)));
    EXPECT_TRUE(SameCaret(forward.GetCaretPosForTail(), Caret::Create(5, true)));
    EXPECT_TRUE(SameCaret(backward.GetCaretPosForHead(), Caret::Create(3, false)));
    EXPECT_TRUE(SameCaret(backward.GetCaretPosForTail(), Caret::Create(5, true)));
    // The caret of a selection is its end, not its tail, so a backward selection reports symbol 3,
    // where it finishes.
    EXPECT_EQ(backward.GetCaretEditPos(), 3);
    EXPECT_EQ(backward.GetCaretLeftPos(), 2);
    EXPECT_EQ(backward.GetCaretRightPos(), 3);

    // Clear collapses to the end caret and so depends on the direction, while ClearToHead and
    // ClearToTail give the same caret for both directions.
    struct Op { void (TrecZvk4Selection::*fn)(); const TrecZvk4Selection* sel; Caret expected; const char* name; };
    const Op ops[] = {
        {&TrecZvk4Selection::Clear, &forward, Caret::Create(5, true), "Clear forward"},
        {&TrecZvk4Selection::Clear, &backward, Caret::Create(3, false), "Clear backward"},
        {&TrecZvk4Selection::ClearToHead, &forward, Caret::Create(3, false), "ClearToHead forward"},
        {&TrecZvk4Selection::ClearToHead, &backward, Caret::Create(3, false), "ClearToHead backward"},
        {&TrecZvk4Selection::ClearToTail, &forward, Caret::Create(5, true), "ClearToTail forward"},
        {&TrecZvk4Selection::ClearToTail, &backward, Caret::Create(5, true), "ClearToTail backward"},
    };
    for (const Op& op : ops)
    {
        // Works on a copy, because the rows share the two selections through pointers.
        TrecZvk4Selection s = *op.sel;
        (s.*op.fn)();
        EXPECT_TRUE(SameCaret(s.CaretPos_Start, op.expected)) << op.name;
        EXPECT_TRUE(SameCaret(s.CaretPos_End, op.expected)) << op.name;
        EXPECT_TRUE(s.IsEmpty()) << op.name;
    }
}

TEST(CaretSelectionTest, InitializersAndAdjustCaret)
{
    TrecZvk4Selection s;
    // Index 4 with a count of 3 runs from left of 4 to right of 4+3-1 = 6, and converting back
    // gives the same range.
    s.InitializeFromBasicIndexRange(TQXRange(4, 3));
    EXPECT_TRUE(SameCaret(s.CaretPos_Start, Caret::Create(4, false)));
    EXPECT_TRUE(SameCaret(s.CaretPos_End, Caret::Create(6, true)));
    EXPECT_EQ(s.GetBasicIndexRange(), TQXRange(4, 3));

    s.SetToDocStart();
    EXPECT_TRUE(SameCaret(s.GetCaretPos(), Caret::Create(0, false)));
    EXPECT_TRUE(s.IsEmpty());

    // The new caret is the left neighbour of the end caret plus the offset, placed on the right
    // side. From left of 4 with offset 0 that is 3, right side, which is the same place. The
    // result is false when the index falls below 0, as in 2-5 = -3, yet both carets have been
    // moved by then, so false does not mean unchanged.
    struct Case { TrecZvk4Selection sel; int offset; Caret caret; bool result; };
    const Case cases[] = {
        {Sel(0, false, 2, true), -5, Caret::Create(-3, true), false},
        {Sel(0, false, 2, true), 1, Caret::Create(3, true), true},
        {Sel(4, true, 4, false), 0, Caret::Create(3, true), true},
        {Sel(0, false, 0, false), 0, Caret::Create(-1, true), false},
        {Sel(0, false, 0, false), 1, Caret::Create(0, true), true},
    };
    for (const Case& c : cases)
    {
        TrecZvk4Selection t = c.sel;
        EXPECT_EQ(t.AdjustCaretPos(c.offset), c.result) << c.offset;
        EXPECT_TRUE(SameCaret(t.CaretPos_Start, c.caret)) << c.offset;
        EXPECT_TRUE(SameCaret(t.CaretPos_End, c.caret)) << c.offset;
    }
}

TEST(CaretSelectionTest, Highlight)
{
    TrecZvk4Highlight h;
    EXPECT_TRUE(h.IsEmpty());
    // With no index set there is nothing to move, so the call reports false and the highlight
    // stays empty.
    EXPECT_FALSE(h.Offset(3));
    EXPECT_TRUE(h.IsEmpty());

    h.InitializeToAttach(7);
    EXPECT_TRUE(h.IsAttach());
    EXPECT_FALSE(h.IsBasic());
    EXPECT_FALSE(h.IsPage());
    EXPECT_TRUE(h.IsEmpty_Basic());
    EXPECT_FALSE(h.IsEmtpy_Attach());
    EXPECT_TRUE(h.IsEmtpy_Page());
    EXPECT_TRUE(h.Offset(-2));
    EXPECT_EQ(h.AttachIndex, 5);

    // Only the first set index moves.
    h = TrecZvk4Highlight::Create(-1, 2, 9);
    // The attach index goes from 2 to 3 and the page index keeps its 9, although both are set.
    EXPECT_TRUE(h.Offset(1));
    EXPECT_EQ(h.AttachIndex, 3);
    EXPECT_EQ(h.PageSymbolIndex, 9);

    // Index 0 counts as set, since only a negative index means none.
    h.InitializeToPage(0);
    EXPECT_TRUE(h.IsPage());
    EXPECT_FALSE(h.IsEmpty());
    h.Clear();
    EXPECT_TRUE(h.IsEmpty());
}

TEST(CaretSelectionTest, SymbolBufferIndex)
{
    TrecZvk4SymbolBufferIndex b;
    EXPECT_TRUE(b.IsInvalid());
    EXPECT_FALSE(b.IsBasic());
    b.InitializeToPage(0);
    EXPECT_TRUE(b.IsPage());
    EXPECT_FALSE(b.IsAttach());
    // A negative index makes the record invalid, and the kind tests then fail as well, even for
    // the kind just set.
    b.InitializeToAttach(-2);
    EXPECT_TRUE(b.IsInvalid());
    EXPECT_FALSE(b.IsAttach());
    b.InitializeToBasic(4);
    EXPECT_TRUE(b.IsBasic());
    b.SetToInvalid();
    // The invalid state has the basic type, so the type alone does not show that a basic symbol is
    // meant. IsBasic or IsInvalid has to be asked.
    EXPECT_EQ(b.BufferType, sbtBasic);
    EXPECT_EQ(b.BufferInex, -1);
}

TEST(CaretSelectionTest, PagePosText)
{
    // Page indices start at 0 but are written from 1, and coordinates are rounded to two decimals:
    // -3.456 becomes -3.46.
    struct Case { int page; float x, y; const char* text; };
    const Case cases[] = {
        {0, 12.5f, 30.0f, "@1,12.50,30.00"},
        {2, 1.25f, 2.0f, "@3,1.25,2.00"},
        {1, -3.456f, 100.004f, "@2,-3.46,100.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrecZvk4PagePos::Create(c.page, TGPPointF(c.x, c.y)).ToABCText(), QString::fromLatin1(c.text));

    TrecZvk4PagePos p;
    p.SetToInvalid();
    EXPECT_FALSE(p.IsValid());
    // The default is the origin of a valid page, unlike the default of a page rectangle, which has
    // page -1.
    p.SetToDefault();
    EXPECT_TRUE(p.IsValid());
    EXPECT_EQ(p.PosAtPage, TGPPointF(0.0f, 0.0f));
}

TEST(CaretSelectionTest, PagePosAndAbsolutePoints)
{
    // Two pages side by side, the second overlapping the first by 10 mm.
    const std::vector<TGPRectF> pages{TGPRectF(0, 0, 210, 297), TGPRectF(200, 0, 210, 297)};

    EXPECT_EQ(PagePos_ToPoint(pages, TrecZvk4PagePos::Create(1, TGPPointF(5, 7))), TGPPointF(205, 7));
    // Two pages have indices 0 and 1, so 2 is out of range. That, a negative index and an empty
    // page list each give the point (-1, -1).
    EXPECT_EQ(PagePos_ToPoint(pages, TrecZvk4PagePos::Create(2, TGPPointF(5, 7))), TGPPointF(-1, -1));
    EXPECT_EQ(PagePos_ToPoint(pages, TrecZvk4PagePos::Create(-1, TGPPointF(5, 7))), TGPPointF(-1, -1));
    EXPECT_EQ(PagePos_ToPoint({}, TrecZvk4PagePos::Create(0, TGPPointF(5, 7))), TGPPointF(-1, -1));

    // The second page starts at x = 200, so 205 lies on both pages and becomes 5 on page 1. A
    // point on no page gives page -1 with the position at zero, so the page index must be tested
    // before the position is used.
    struct Case { TGPPointF pt; int page; TGPPointF pos; };
    const Case cases[] = {
        {{10, 20}, 0, {10, 20}},
        {{205, 20}, 1, {5, 20}},    // overlap: the later page wins
        {{0, 0}, 0, {0, 0}},        // left and top edges inside
        {{410, 5}, -1, {0, 0}},     // right edge outside
        {{5, 297}, -1, {0, 0}},     // bottom edge outside
        {{-1, 5}, -1, {0, 0}},
    };
    for (const Case& c : cases)
    {
        const TrecZvk4PagePos p = PagePos_FromPoint(pages, c.pt);
        EXPECT_EQ(p.PageIndex, c.page) << c.pt.X << "," << c.pt.Y;
        EXPECT_EQ(p.PosAtPage, c.pos) << c.pt.X << "," << c.pt.Y;
    }
    // The conversion takes a QList of pages as well as a std::vector.
    const QList<TGPRectF> list{TGPRectF(0, 0, 10, 10)};
    EXPECT_EQ(PagePos_FromPoint(list, TGPPointF(3, 4)).PageIndex, 0);
}

TEST(CaretSelectionTest, RectAtPageValidity)
{
    // Valid needs a page index of 0 or more and a width and height above a small tolerance: a
    // height of 1e-8 counts as none.
    struct Case { int page; TGPRectF rect; bool valid; };
    const Case cases[] = {
        {0, {0, 0, 10, 5}, true},
        {0, {0, 0, 0, 5}, false},
        {0, {0, 0, 10, 1e-8f}, false},
        {0, {0, 0, -4, 5}, false},
        {-1, {0, 0, 10, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrecZvk4RectAtPage::Create(c.page, c.rect).IsValid(), c.valid)
            << c.page << " " << c.rect.Width << "x" << c.rect.Height;

    TrecZvk4RectAtPage r = TrecZvk4RectAtPage::Create(3, TGPRectF(1, 2, 3, 4));
    r.SetToDefault();
    EXPECT_EQ(r.PageIndex, -1);
    EXPECT_EQ(r.Rect, TGPRectF());
}

TEST(CaretSelectionTest, EditModes)
{
    // The flags stand in the order of the checks below. Standard belongs to both combined groups,
    // extend and layout to one each, and page to neither.
    struct Case { TZvk4EditMode mode; bool standard, extend, page, layout, standardOrExtend, standardOrLayout; };
    const Case cases[] = {
        {emStandard, true, false, false, false, true, true},
        {emExtend, false, true, false, false, true, false},
        {emPage, false, false, true, false, false, false},
        {emLayout, false, false, false, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(EditMode_IsStandard(c.mode), c.standard);
        EXPECT_EQ(EditMode_IsExtend(c.mode), c.extend);
        EXPECT_EQ(EditMode_IsPage(c.mode), c.page);
        EXPECT_EQ(EditMode_IsLayout(c.mode), c.layout);
        EXPECT_EQ(EditMode_IsStandardOrExtend(c.mode), c.standardOrExtend);
        EXPECT_EQ(EditMode_IsStandardOrLayout(c.mode), c.standardOrLayout);
    }
}

} // namespace
