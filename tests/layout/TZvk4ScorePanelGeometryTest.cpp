/*
 * Checks the page grid, scrolling, zooming and coordinate conversions of TZvk4ScorePanelGeometry
 * against numbers worked out by hand. A fixture gives one geometry object a small memory bitmap on
 * which view units and device pixels coincide at scale 1, and replaces shared options so that
 * settings from elsewhere can't alter the results. A typical test sets the panel size and page
 * count, has GetCalcInfoAndUpdateHMI lay out pages and bars, then moves or scales the view and
 * reads back CalcInfo, the bars or converted points. The shared options outlive the fixture, so
 * they are put back after a test.
 */
#include "layout/TZvk4ScorePanelGeometry.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "platform/IGPGraphics.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Tolerance for results in view units. They pass through float scaling and offsets, and a value
// such as 2344 * 640 / 15000 has no exact float form. Checks on scales, viewport factors and
// zoomed device points use tolerances of their own.
constexpr float cEps = 1e-3f;

// A paint box at 25.4 DPI, so that one device pixel is one millimetre at scale 1; paper
// 200 x 300 mm with gaps of 10 mm; a scroll bar 20 pixels thick.
class ScorePanelGeometryTest : public ::testing::Test
{
protected:
    // Copies the shared options before overwriting them; with the order reversed, TearDown would
    // restore the test values and leak them into other tests.
    void SetUp() override
    {
        FSavedDoc = DocOptions_Current();
        FSavedRefs.ColumnCount = References_Current().ColumnCount;
        FSavedRefs.PageGapX = References_Current().PageGapX;
        FSavedRefs.PageGapY = References_Current().PageGapY;
        FSavedMode = ApplicationOptions_Current().General.MultiPageOneColumnMode;

        // The 20s are the horizontal margins and the 30s the vertical ones. The scroll rectangle
        // test depends on them, as it expects the paper reduced by 10 and 15 on its sides.
        DocOptions_Current().Param_Paper.Initialize(200.0f, 300.0f, 20.0f, 20.0f, 30.0f, 30.0f);
        References_Current().PageGapX = 10.0f;
        References_Current().PageGapY = 10.0f;
        // Zero means an automatic count taken from the view width. Tests that need a known grid
        // set a fixed count themselves.
        References_Current().ColumnCount = 0;
        ApplicationOptions_Current().General.MultiPageOneColumnMode = mpocmNone;

        // The bitmap can be this small because the panel size comes from SetViewSize_Pixel; the
        // graphics is needed for its units and its transform.
        FImage = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FImage, 25.4f, 25.4f);
        FGraphics->SetPageUnit(UnitMillimeter);
        FGraphics->SetPageScale(1.0f);
        // G gets a plain pointer while FGraphics keeps the ownership, so the graphics has to stay
        // alive until the pointer is taken back in TearDown.
        G.SetMemGraphics(FGraphics.get());
        G.SetHorzScrollBarHeight_Pixel(20);
        // Reports no held keys, so that the scroll bar steps don't depend on the keyboard of the
        // machine running the tests.
        G.OnQueryKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    }

    void TearDown() override
    {
        // The pointer is withdrawn before the graphics is destroyed, otherwise G would be left
        // with a dangling one.
        G.SetMemGraphics(nullptr);
        FGraphics.reset();
        DocOptions_Current() = FSavedDoc;
        References_Current().ColumnCount = FSavedRefs.ColumnCount;
        References_Current().PageGapX = FSavedRefs.PageGapX;
        References_Current().PageGapY = FSavedRefs.PageGapY;
        ApplicationOptions_Current().General.MultiPageOneColumnMode = FSavedMode;
    }

    // Seven pages in three columns in a 500 x 400 pixel panel: grid 640 x 940 mm, both bars.
    void SetUpSevenPages()
    {
        // Seven pages in three columns need three rows: 3 * 200 + 4 * 10 = 640 wide and 3 * 300 +
        // 4 * 10 = 940 high, with a gap on the outside as well as between pages.
        References_Current().ColumnCount = 3;
        G.SetViewSize_Pixel(QSize(500, 400));
        G.SetPageCount(7);
        ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
    }

    TZvk4ScorePanelGeometry G;

private:
    // Declared before FGraphics because members are destroyed in reverse order, and the graphics
    // draws on this image.
    QImage FImage;
    std::unique_ptr<IGPGraphics> FGraphics;
    TrecZvk4DocOptions FSavedDoc;
    // Holds just the three reference settings that SetUp replaces. A test that changes another one
    // must save and restore it itself, as the playing indicator test does.
    struct
    {
        int ColumnCount = 0;
        float PageGapX = 0.0f;
        float PageGapY = 0.0f;
    } FSavedRefs;
    TMultiPageOneColumnMode FSavedMode = mpocmRecord;
};

// Takes width and height, not the right and bottom edges.
void ExpectRect(const TGPRectF& R, float x, float y, float w, float h)
{
    EXPECT_NEAR(R.X, x, cEps);
    EXPECT_NEAR(R.Y, y, cEps);
    EXPECT_NEAR(R.Width, w, cEps);
    EXPECT_NEAR(R.Height, h, cEps);
}

// Page indexes start at 0 and run along the rows. Page 4 is therefore in row 1, column 1, with its
// corner at x = 10 + 210 = 220 and y = 10 + 310 = 320.
TEST_F(ScorePanelGeometryTest, SevenPagesInThreeColumnsFormThreeRows)
{
    SetUpSevenPages();
    const auto& C = G.CalcInfo;
    EXPECT_EQ(C.PageColumnCount, 3);
    EXPECT_NEAR(C.MinTotalSize_World.Width, 3 * 200 + 4 * 10, cEps);
    EXPECT_NEAR(C.MinTotalSize_World.Height, 3 * 300 + 4 * 10, cEps);
    ASSERT_EQ(C.PageRectArray.size(), 7u);
    ExpectRect(C.PageRectArray[0], 10, 10, 200, 300);
    ExpectRect(C.PageRectArray[2], 10 + 2 * 210, 10, 200, 300);
    ExpectRect(C.PageRectArray[5], 10 + 2 * 210, 10 + 310, 200, 300);
    // The seventh page opens the third row.
    ExpectRect(C.PageRectArray[6], 10, 10 + 2 * 310, 200, 300);
    // Indexes just outside 0..6 give an empty rectangle instead of an array access.
    ExpectRect(G.GetPageRect(7), 0, 0, 0, 0);
    ExpectRect(G.GetPageRect(-1), 0, 0, 0, 0);

    // View -> page: inside a page, in the gap, and on the shared edges.
    const TrecZvk4PagePos P4 = G.ViewPosToPagePos(TGPPointF(220 + 15, 320 + 25));
    EXPECT_EQ(P4.PageIndex, 4);
    EXPECT_NEAR(P4.PosAtPage.X, 15, cEps);
    EXPECT_NEAR(P4.PosAtPage.Y, 25, cEps);
    EXPECT_EQ(G.ViewPosToPagePos(TGPPointF(215, 100)).PageIndex, -1);
    // The left and top edges belong to a page, the right edge doesn't: x = 220 is the start of
    // page 1, while x = 210, the end of page 0, already counts as gap and gives -1.
    EXPECT_EQ(G.ViewPosToPagePos(TGPPointF(220, 10)).PageIndex, 1);
    EXPECT_EQ(G.ViewPosToPagePos(TGPPointF(210, 10)).PageIndex, -1);

    // Page 6 has its corner at (10, 630), so (5, 7) on it becomes (15, 637). For a page that
    // doesn't exist the result is the marker (-1, -1), which callers must not take for a position.
    const TGPPointF V = G.PagePosToViewPos(6, TGPPointF(5, 7));
    EXPECT_NEAR(V.X, 15, cEps);
    EXPECT_NEAR(V.Y, 637, cEps);
    EXPECT_EQ(G.PagePosToViewPos(7, TGPPointF(5, 7)), TGPPointF(-1, -1));
    EXPECT_NEAR(G.PagePosXToViewPosX(2, 1), 431, cEps);
    EXPECT_NEAR(G.PagePosYToViewPosY(3, 2), 322, cEps);

    // The scroll rectangle of a page is the paper grown by half of each margin.
    ExpectRect(G.GetScrollPageRect_View(1), 220 + 10, 10 + 15, 180, 270);
    // Spans from the first page's scroll rectangle at (20, 25) to the right end of the third
    // column, 440 + 180 = 620, and the bottom of the third row, 645 + 270 = 915.
    ExpectRect(G.GetScrollPageRect_AllPage_View(), 20, 25, 440 + 180 - 20, 645 + 270 - 25);
}

// An automatic count is floor(width / 200 + 0.1), held between one and the page count. A fixed
// positive count skips the width but is still limited by the pages, and the one-column mode
// overrides both.
TEST_F(ScorePanelGeometryTest, ColumnCountFollowsViewWidthOptionsAndPageCount)
{
    struct Case
    {
        float ViewWidth;
        int PageCount;
        int Fixed;
        TMultiPageOneColumnMode Mode;
        int Expected;
    };
    const Case Cases[] = {
        {2.05f * 200, 7, 0, mpocmNone, 2},        // floor(2.05 + 0.1)
        {1.85f * 200, 7, 0, mpocmNone, 1},        // floor(1.95)
        {1.95f * 200, 7, 0, mpocmNone, 2},        // floor(2.05): the 0.1 allowance
        {0.30f * 200, 7, 0, mpocmNone, 1},        // at least one column
        {5.00f * 200, 3, 0, mpocmNone, 3},        // never more than the pages
        {0.30f * 200, 7, 4, mpocmNone, 4},        // a fixed count ignores the width
        {0.30f * 200, 2, 4, mpocmNone, 2},
        {5.00f * 200, 7, 0, mpocmEditPlayRecord, 1},
        {5.00f * 200, 7, 3, mpocmEditPlayRecord, 1},
        {5.00f * 200, 7, -2, mpocmNone, 5},       // a negative count counts as automatic
    };
    for (const Case& c : Cases)
    {
        References_Current().ColumnCount = c.Fixed;
        ApplicationOptions_Current().General.MultiPageOneColumnMode = c.Mode;
        EXPECT_EQ(TZvk4ScorePanelGeometry::GetRealColumnCount(c.ViewWidth, c.PageCount), c.Expected)
            << "width " << c.ViewWidth << " pages " << c.PageCount << " fixed " << c.Fixed;
    }

    // The grid takes the count from the panel's width in view units.
    References_Current().ColumnCount = 0;
    ApplicationOptions_Current().General.MultiPageOneColumnMode = mpocmNone;
    // 410 pixels are 410 view units here, so 410 / 200 + 0.1 = 2.15 gives two columns, and five
    // pages then fill three rows.
    G.SetViewSize_Pixel(QSize(410, 300));
    int Columns = -1;
    const TGPSizeF Total = G.GetMinTotalSize(5, Columns);
    EXPECT_EQ(Columns, 2);
    EXPECT_NEAR(Total.Width, 2 * 200 + 3 * 10, cEps);
    EXPECT_NEAR(Total.Height, 3 * 300 + 4 * 10, cEps);
    Columns = -1;
    // With no pages the size is empty and the column argument keeps the caller's value, which is
    // why it is set to -1 beforehand.
    EXPECT_EQ(G.GetMinTotalSize(0, Columns), TGPSizeF(0, 0));
    EXPECT_EQ(Columns, -1);
}

// The two bars depend on each other: a bar that appears takes 20 units from the other axis and may
// force the second one. In a 650 x 900 view the height calls for a vertical bar, which leaves 630
// of the 640 units needed in width, so both appear. At 660 the remaining 640 just suffice.
TEST_F(ScorePanelGeometryTest, ScrollBarVisibilityFromViewAndGridSize)
{
    // Set by hand because no layout is run in this test, and the decision needs the bar's
    // thickness.
    G.CalcInfo.HorzScrollBarHeight_World = 20;
    const TGPSizeF Total(640, 940);
    struct Case
    {
        TGPSizeF View;
        bool Horz;
        bool Vert;
    };
    const Case Cases[] = {
        {{700, 1000}, false, false},
        {{700, 900}, false, true},
        {{660, 930}, false, true},   // wide enough for the grid and a vertical bar
        {{650, 900}, true, true},    // the vertical bar leaves too little width
        {{650, 1000}, false, false},
        {{640, 950}, false, false},  // exactly the grid's width
        {{640, 930}, true, true},
        {{600, 950}, true, true},    // the horizontal bar takes height
        {{600, 960}, true, false},
    };
    for (const Case& c : Cases)
    {
        // The outputs start as the opposite of the expected values, so an argument that isn't
        // written makes the case fail.
        bool H = !c.Horz;
        bool V = !c.Vert;
        G.GetScrollBarVisibleFromViewSizeAndRealSize(c.View, Total, H, V);
        EXPECT_EQ(H, c.Horz) << c.View.Width << " x " << c.View.Height;
        EXPECT_EQ(V, c.Vert) << c.View.Width << " x " << c.View.Height;
    }
}

TEST_F(ScorePanelGeometryTest, SmallGridIsCentredWithoutBarsAndLocationReturnsToOrigin)
{
    G.SetViewSize_Pixel(QSize(400, 500));
    G.SetPageCount(1);
    // A location away from the origin, so that its return to (0, 0) can be seen. Without bars
    // there would be no way to scroll back from it.
    G.SetViewLocation(TGPPointF(30, 40));
    ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
    EXPECT_FALSE(G.ScrollBarIsVisible_Horz());
    EXPECT_FALSE(G.ScrollBarIsVisible_Vert());
    EXPECT_EQ(G.GetViewLocation_World(), TGPPointF(0, 0));
    // Grid 220 x 320 in a 400 x 500 paint box.
    ExpectRect(G.GetPageRect(0), (400 - 220) / 2.0f + 10, (500 - 320) / 2.0f + 10, 200, 300);
    EXPECT_EQ(G.GetHMIBounds().PaintBox, TGPRect(0, 0, 400, 500));
    ExpectRect(G.GetViewPortRect(), 0, 0, 400, 500);
}

TEST_F(ScorePanelGeometryTest, ScrollBarRangesPositionsAndSnapping)
{
    SetUpSevenPages();
    // A reference, not a copy: the later checks through C read the values of the most recent
    // layout.
    const auto& C = G.CalcInfo;
    EXPECT_TRUE(C.bScrollBarVisible_Horz);
    EXPECT_TRUE(C.bScrollBarVisible_Vert);
    // Each bar takes its 20 pixels from the 500 x 400 panel. The page sizes of the bars are worked
    // out from this remainder, not from the whole panel.
    EXPECT_EQ(C.PaintBoxSize_Pixel, QSize(480, 380));
    EXPECT_EQ(C.ScrollBarPageSize_Horz, 11250);  // 15000 x 480 / 640
    EXPECT_EQ(C.ScrollBarPageSize_Vert, 6064);   // 15000 x 380 / 940 = 6063.8
    const auto& HB = G.GetHMIBounds();
    EXPECT_EQ(HB.PaintBox, TGPRect(0, 0, 480, 380));
    EXPECT_EQ(HB.HorzScrollBar, TGPRect(0, 380, 480, 20));
    EXPECT_EQ(HB.VertScrollBar, TGPRect(480, 0, 20, 380));
    EXPECT_EQ(G.GetScrollBar(sbHorizontal).PageSize, 11250);
    EXPECT_TRUE(G.GetScrollBar(sbVertical).bVisible);

    // A location between two bar positions snaps to the nearer one.
    G.SetViewLocation(TGPPointF(100, 200));
    ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
    EXPECT_EQ(C.ScrollBarPosition_Horz, 2344);  // 2343.75
    EXPECT_EQ(C.ScrollBarPosition_Vert, 3191);  // 3191.49
    EXPECT_NEAR(G.GetViewLocation_World().X, 2344 * 640 / 15000.0f, cEps);
    EXPECT_NEAR(G.GetViewLocation_World().Y, 3191 * 940 / 15000.0f, cEps);
    EXPECT_EQ(G.GetScrollBar(sbHorizontal).Position, 2344);

    // Beyond the end the position stops at Max - PageSize + 1.
    G.SetViewLocation(TGPPointF(1000, 5000));
    ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
    EXPECT_EQ(C.ScrollBarPosition_Horz, 3751);
    EXPECT_EQ(C.ScrollBarPosition_Vert, 8937);
    EXPECT_NEAR(G.GetViewLocation_World().X, 3751 * 640 / 15000.0f, cEps);
    G.SetViewLocation(TGPPointF(-50, -50));
    ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
    EXPECT_EQ(G.GetViewLocation_World(), TGPPointF(0, 0));

    // Only one bar: the other axis returns to 0.
    G.SetViewSize_Pixel(QSize(700, 400));
    G.SetViewLocation(TGPPointF(30, 100));
    ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
    EXPECT_FALSE(C.bScrollBarVisible_Horz);
    EXPECT_TRUE(C.bScrollBarVisible_Vert);
    EXPECT_EQ(G.GetViewLocation_World().X, 0.0f);
    EXPECT_EQ(C.PaintBoxSize_Pixel, QSize(680, 400));
    // The grid is centred across the paint box.
    EXPECT_NEAR(G.GetPageRect(0).X, (680 - 640) / 2.0f + 10, cEps);
}

// ScrollBarScroll turns a scroll code into a new position, limits it to the bar's range, writes it
// back through the last argument and moves the view to match. It returns true for the codes it
// handles.
TEST_F(ScorePanelGeometryTest, ScrollBarEventsMoveTheViewWithinTheRange)
{
    SetUpSevenPages();
    G.SetViewLocation(TGPPointF(100, 200));
    ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
    int Draws = 0;
    G.OnRequestDraw = [&Draws] { ++Draws; };

    struct Case
    {
        TScrollCode Code;
        int PosIn;
        int Expected;
    };
    const Case Cases[] = {
        {scLineDown, 0, 2344 + 100},
        {scLineUp, 0, 2344 - 100},
        {scPageUp, 0, 0},               // 2344 - 11250, clamped
        {scPageDown, 0, 3751},          // clamped to Max - PageSize + 1
        {scTrack, 3000, 3000},
        {scTrack, 9000, 3751},
    };
    for (const Case& c : Cases)
    {
        // Restored for every case because the preceding one has moved the bar. The fixed step of
        // 100 replaces the one derived from the digit height, which would make the expected
        // numbers depend on the font.
        G.ScrollBar(sbHorizontal).Position = 2344;
        G.ScrollBar(sbHorizontal).SmallChange = 100;
        int Pos = c.PosIn;
        EXPECT_TRUE(G.ScrollBarScroll(sbHorizontal, c.Code, Pos)) << c.Code;
        EXPECT_EQ(Pos, c.Expected) << c.Code;
        EXPECT_EQ(G.GetScrollBar(sbHorizontal).Position, c.Expected);
        EXPECT_NEAR(G.GetViewLocation_World().X, c.Expected / 15000.0f * 640, cEps) << c.Code;
    }
    // One draw request for each of the six cases, including those that were clamped.
    EXPECT_EQ(Draws, 6);

    // The vertical bar moves Y only.
    const float X = G.GetViewLocation_World().X;
    int Pos = 0;
    G.ScrollBar(sbVertical).Position = 1000;
    EXPECT_TRUE(G.ScrollBarScroll(sbVertical, scPageDown, Pos));
    // A page down moves by the bar's page size. 7064 is below the last position of 8937, so no
    // clamping takes place here.
    EXPECT_EQ(Pos, 1000 + 6064);
    EXPECT_NEAR(G.GetViewLocation_World().Y, 7064 / 15000.0f * 940, cEps);
    EXPECT_EQ(G.GetViewLocation_World().X, X);

    // Other codes change nothing.
    const TrecZvk4GraphicsTransformInfo Before = G.GetTransformInfo();
    for (TScrollCode Code : {scPosition, scTop, scBottom, scEndScroll})
    {
        int P = 1234;
        EXPECT_FALSE(G.ScrollBarScroll(sbHorizontal, Code, P));
        EXPECT_EQ(P, 1234);
    }
    EXPECT_EQ(G.GetTransformInfo(), Before);
    EXPECT_EQ(Draws, 7);

    // Nothing without a paint box.
    G.SetMemGraphics(nullptr);
    int P = 0;
    EXPECT_FALSE(G.ScrollBarScroll(sbHorizontal, scLineDown, P));
    EXPECT_FALSE(G.GetCalcInfo());
}

// One line step covers three digit heights of the grid, expressed in bar units: 15000 / (940 / (3
// * hd)). The horizontal bar is expected to use the same step, although 940 is the grid's height.
TEST_F(ScorePanelGeometryTest, LineStepCoversThreeDigitHeightsAndFollowsModifiers)
{
    SetUpSevenPages();
    const float hd = GetNormalDigitSize().Height;
    ASSERT_GT(hd, 0.0f);
    const int Base = int(std::nearbyint(15000.0f / (940.0f / (3.0f * hd))));
    // Keeps the Alt case meaningful: with a smaller base, the integer division by 3 could reach 0.
    ASSERT_GT(Base, 3);

    Qt::KeyboardModifiers Held;
    // Captured by reference, so changing Held in the loop is enough to simulate another key state.
    G.OnQueryKeyboardModifiers = [&Held] { return Held; };
    struct Case
    {
        Qt::KeyboardModifiers Mods;
        int Expected;
    };
    const Case Cases[] = {
        {Qt::NoModifier, Base},
        {Qt::ShiftModifier, Base * 5},
        {Qt::AltModifier, Base / 3},
        {Qt::ShiftModifier | Qt::AltModifier, Base},
    };
    for (const Case& c : Cases)
    {
        Held = c.Mods;
        G.UpdateScrollBarSmallChange();
        EXPECT_EQ(G.GetScrollBar(sbHorizontal).SmallChange, c.Expected) << int(c.Mods);
        EXPECT_EQ(G.GetScrollBar(sbVertical).SmallChange, c.Expected);
    }

    // A grid so tall that the step would round to 0 keeps one unit.
    G.SetTotalSize(TGPSizeF(640, 1e7f));
    G.UpdateScrollBarSmallChange();
    EXPECT_EQ(G.GetScrollBar(sbVertical).SmallChange, 1);

    // Without a grid: Max / 100 / scale.
    Held = Qt::NoModifier;
    G.SetTotalSize(TGPSizeF(0, 0));
    // Setting the scale has to refresh the step by itself, as no explicit update follows: 15000 /
    // 100 / 2 = 75, where scale 1 would give 150.
    ASSERT_TRUE(G.SetTransformInfo_Scale(2.0f));
    EXPECT_EQ(G.GetScrollBar(sbVertical).SmallChange, 75);
}

// A normal step multiplies or divides the scale by 1.1, a fine one by 1.01, and the result is held
// within 0.0625..16. For example 0.065 / 1.1 = 0.059 is raised to 0.0625.
TEST_F(ScorePanelGeometryTest, ZoomStepsStayWithinLimitsAndKeepTheCentre)
{
    struct Case
    {
        float From;
        bool bOut;
        bool bFine;
        float Expected;
    };
    const Case Cases[] = {
        {1.0f, false, false, 1.1f},
        {1.0f, true, false, 1.0f / 1.1f},
        {1.0f, false, true, 1.01f},
        {15.0f, false, false, 16.0f},     // not 16.5
        {0.065f, true, false, 0.0625f},
        {16.0f, false, true, 16.0f},
    };
    const TGPPointF Centre(120, 80);
    for (const Case& c : Cases)
    {
        ASSERT_TRUE(G.SetTransformInfo(TrecZvk4GraphicsTransformInfo::Create(TGPPointF(100, 50), c.From)));
        // The device position of the centre is taken before the zoom and must survive it, also
        // when the scale is clamped. From scale 1 to 1.1 the point stays at (20, 30) because the
        // location's X moves from 100 to 120 - 20 / 1.1 = 101.82.
        const TGPPointF Before = G.ViewPosToDevicePosF(Centre);
        G.SetTransformInfo_ZoomAtCenterPt2(Centre, c.bOut, c.bFine);
        EXPECT_NEAR(G.GetViewScale(), c.Expected, 1e-5f) << c.From;
        const TGPPointF After = G.ViewPosToDevicePosF(Centre);
        EXPECT_NEAR(After.X, Before.X, 1e-2f);
        EXPECT_NEAR(After.Y, Before.Y, 1e-2f);
    }

    // A factor around the panel's centre, clamped, then a redraw.
    int Redraws = 0;
    G.OnRequestRedraw = [&Redraws] { ++Redraws; };
    G.SetViewSize_Pixel(QSize(400, 300));
    ASSERT_TRUE(G.SetTransformInfo(TrecZvk4GraphicsTransformInfo::Create(TGPPointF(10, 20), 10.0f)));
    // The panel's middle pixel (200, 150) shows the view point (200 / 10 + 10, 150 / 10 + 20) =
    // (30, 35). Scale 10 * 2 is cut to 16, and the new location must be based on 16, not 20, to
    // keep that point in place.
    const TGPPointF Middle = G.DevicePosToViewPos(TGPPoint(200, 150));
    G.SetTransformInfo_ZoomAtCenterPt3(2.0f);
    EXPECT_EQ(G.GetViewScale(), 16.0f);
    EXPECT_EQ(Redraws, 1);
    const TGPPointF M = G.ViewPosToDevicePosF(Middle);
    EXPECT_NEAR(M.X, 200, 1e-2f);
    EXPECT_NEAR(M.Y, 150, 1e-2f);
}

// Starts at the lowest level and lets ViewScaleLevel_Next choose the others, so the order of the
// levels is tested along with their scales.
TEST_F(ScorePanelGeometryTest, ScaleLevelsStepThroughTheirScales)
{
    int Redraws = 0;
    G.OnRequestRedraw = [&Redraws] { ++Redraws; };
    const float Expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};
    TZvk4ViewScaleLevel Level = vslPercent25;
    for (int i = 0; i < 7; ++i)
    {
        G.SetViewScaleLevel(Level);
        EXPECT_EQ(G.GetViewScale(), Expected[i]) << i;
        Level = ViewScaleLevel_Next(Level);
    }
    EXPECT_EQ(Redraws, 7);
    // A value outside the enumeration falls back to scale 1.
    EXPECT_EQ(TZvk4ScorePanelGeometry::GetViewScaleFromScaleLevel(TZvk4ViewScaleLevel(42)), 1.0f);
}

// An accepted transform is stored, reported once and passed on to the graphics. A refused one must
// leave all of this untouched.
TEST_F(ScorePanelGeometryTest, TransformReachesTheGraphicsAndBadScalesAreRefused)
{
    int Changes = 0;
    TrecZvk4GraphicsTransformInfo Last;
    G.OnTransformChanged = [&](const TrecZvk4GraphicsTransformInfo& T) {
        ++Changes;
        Last = T;
    };
    const auto T = TrecZvk4GraphicsTransformInfo::Create(TGPPointF(12.5f, -7), 2.0f);
    ASSERT_TRUE(G.SetTransformInfo(T));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Last, T);
    EXPECT_EQ(G.CalcInfo.ViewLocation_World, T.Location);

    // The memory graphics maps a view point where the conversions put it.
    const TGPPointF View(40, 30);
    const QPointF OnBitmap = G.GetMemGraphics()->WorldToDeviceTransform().map(QPointF(View.X, View.Y));
    const TGPPointF Device = G.ViewPosToDevicePosF(View);
    EXPECT_NEAR(OnBitmap.x(), Device.X, 1e-3);
    EXPECT_NEAR(OnBitmap.y(), Device.Y, 1e-3);
    EXPECT_NEAR(Device.X, (40 - 12.5f) * 2, cEps);
    EXPECT_NEAR(Device.Y, (30 + 7) * 2, cEps);

    // A scale of zero, a negative one, NaN or infinity would spoil the divisions in the
    // conversions back to view units.
    for (float Bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        EXPECT_FALSE(G.SetViewScale(Bad));
        EXPECT_FALSE(G.SetTransformInfo_ZoomAtCenterPt(TGPPointF(1, 1), Bad));
    }
    G.SetTransformInfo_ZoomAtCenterPt3(0.0f);
    EXPECT_EQ(G.GetTransformInfo(), T);
    EXPECT_EQ(Changes, 1);
}

TEST_F(ScorePanelGeometryTest, DeviceAndViewConversionsInvertEachOther)
{
    SetUpSevenPages();
    ASSERT_TRUE(G.SetTransformInfo(TrecZvk4GraphicsTransformInfo::Create(TGPPointF(30, 40), 2.0f)));
    // Device points are whole pixels: (35.3 - 30) * 2 = 10.6 becomes 11. The way back therefore
    // yields 35.5 instead of 35.3, an error of up to half a pixel, or 0.25 units at scale 2.
    EXPECT_EQ(G.ViewPosToDevicePos(TGPPointF(35.3f, 41.2f)), TGPPoint(11, 2));  // 10.6, 2.4
    const TGPPointF V = G.DevicePosToViewPos(TGPPoint(11, 2));
    EXPECT_NEAR(V.X, 35.5f, cEps);
    EXPECT_NEAR(V.Y, 41, cEps);
    EXPECT_NEAR(G.GetViewDistanceFromDeviceDistance(-8), -4, cEps);
    // Offsets leave the view location out and use the scale alone: 3.3 * 2 = 6.6 rounds to 7, and
    // -1 * 2 gives -2.
    EXPECT_EQ(G.GetDeviceOffsetFromTwoViewPts(TGPPointF(30, 40), TGPPointF(33.3f, 39)), TGPPoint(7, -2));
    const TGPPointF Off = G.GetViewOffsetFromTwoDevicePts(TGPPoint(4, 4), TGPPoint(10, 0));
    EXPECT_NEAR(Off.X, 3, cEps);
    EXPECT_NEAR(Off.Y, -2, cEps);
    ExpectRect(G.DeviceRectToViewRect(TRect(0, 0, 20, 10)), 30, 40, 10, 5);
    // With false the paper size includes the scale, 200 * 2 = 400; with true the width stays at
    // 200.
    const TGPSizeF Paper = G.GetPageSize_Device(false);
    EXPECT_NEAR(Paper.Width, 400, cEps);
    EXPECT_NEAR(Paper.Height, 600, cEps);
    EXPECT_NEAR(G.GetPageSize_Device(true).Width, 200, cEps);
    // The device result is given by its edges: the right one is (31 + 5 - 30) * 2 = 12 and the
    // bottom one (41 + 2 - 40) * 2 = 6.
    EXPECT_EQ(G.ViewRectToDeviceRect(TGPRectF(31, 41, 5, 2)), TRect(2, 2, 12, 6));

    // Page -> device -> page.
    const auto P = TrecZvk4PagePos::Create(1, TGPPointF(20, 30));
    const TGPPoint D = G.PagePosToDevicePos(P);
    EXPECT_EQ(D, TGPPoint((220 + 20 - 30) * 2, (10 + 30 - 40) * 2));
    const TrecZvk4PagePos Back = G.DevicePosToPagePos(D);
    EXPECT_EQ(Back.PageIndex, 1);
    EXPECT_NEAR(Back.PosAtPage.X, 20, cEps);
    EXPECT_NEAR(Back.PosAtPage.Y, 30, cEps);
    ExpectRect(G.PageRectToViewRect(TrecZvk4RectAtPage::Create(3, TGPRectF(1, 2, 3, 4))), 11, 322, 3, 4);

    // Screen points go through the control's mapping.
    G.OnClientToScreen = [](const TGPPoint& p) { return TGPPoint(p.X + 1000, p.Y + 500); };
    EXPECT_EQ(G.PagePosToScreenPos(P), TGPPoint(D.X + 1000, D.Y + 500));
    EXPECT_EQ(G.ViewRectToScreenRect(TGPRectF(31, 41, 5, 2)), TRect(1002, 502, 1012, 506));
}

// The tests for visibility don't share one tolerance. Points by view position may lie 1% of the
// viewport outside, page positions a small fixed distance, and overlap tests get no allowance.
TEST_F(ScorePanelGeometryTest, VisibilityTestsUseTheViewportWithTheirTolerances)
{
    SetUpSevenPages();
    G.SetViewLocation(TGPPointF(100, 100));  // viewport 100..580 x 100..480
    EXPECT_TRUE(G.IsVisibile_Point_FromViewPos(TGPPointF(100 - 4.7f, 100)));   // factor -0.0098
    EXPECT_FALSE(G.IsVisibile_Point_FromViewPos(TGPPointF(100 - 5.0f, 100)));  // factor -0.0104
    // (584 - 100) / 480 = 1.008 and (483 - 100) / 380 = 1.008, both within the 1% allowed past the
    // far edges.
    EXPECT_TRUE(G.IsVisibile_Point_FromViewPos(TGPPointF(584, 483)));
    EXPECT_FALSE(G.IsVisibile_Rect_FromViewPos(TGPRectF(200, 200, 0, 10)));
    // The rectangle reaches x = 600, beyond the viewport's right edge at 580. Being partly inside
    // isn't enough here, and an empty rectangle doesn't count as visible either.
    EXPECT_FALSE(G.IsVisibile_Rect_FromViewPos(TGPRectF(200, 200, 400, 10)));
    EXPECT_TRUE(G.IsVisibile_Rect_FromViewPos(TGPRectF(200, 200, 300, 10)));

    EXPECT_FALSE(G.PageIsInvisible(0));
    EXPECT_TRUE(G.PageIsInvisible(6));   // y 630.. lies below the viewport
    EXPECT_TRUE(G.PageIsInvisible(9));
    EXPECT_TRUE(G.PagePosIsVisible(TrecZvk4PagePos::Create(0, TGPPointF(89.95f, 90))));   // view 99.95
    EXPECT_FALSE(G.PagePosIsVisible(TrecZvk4PagePos::Create(0, TGPPointF(89.8f, 90))));
    EXPECT_FALSE(G.PagePosIsVisible(TrecZvk4PagePos::Create(8, TGPPointF(200, 200))));
    EXPECT_TRUE(G.RectIsInvisible(TGPRectF(580, 200, 10, 10)));  // touching is not overlapping
    EXPECT_FALSE(G.RectIsInvisible(TGPRectF(579, 200, 10, 10)));
    // The rectangle is relative to its page: on page 0 it ends at x = 40, left of the viewport,
    // while on page 1 it starts at 220 + 10 = 230.
    EXPECT_TRUE(G.RectIsInvisible2(0, TGPRectF(10, 10, 20, 20), G.GetViewPortRect()));
    EXPECT_FALSE(G.RectIsInvisible2(1, TGPRectF(10, 100, 20, 20), G.GetViewPortRect()));

    bool L, R, T, B;
    TZvk4ScorePanelGeometry::RectIsVisible2(TGPRectF(99.85f, 120, 500, 50), G.GetViewPortRect(), L, R, T, B);
    EXPECT_TRUE(L);   // within the 0.2 tolerance
    EXPECT_FALSE(R);  // right edge at 599.85
    EXPECT_TRUE(T);
    EXPECT_TRUE(B);
    TZvk4ScorePanelGeometry::RectIsVisible2(TGPRectF(120, 120, 0, 50), G.GetViewPortRect(), L, R, T, B);
    EXPECT_FALSE(L || R || T || B);
}

// The factors name a place in the viewport, from 0 at the left or top to 1 at the right or bottom.
// To show x = 400 at 0.25 of the 480 wide paint box, the location becomes 400 - 120 = 280.
TEST_F(ScorePanelGeometryTest, ScrollingPutsAPointAtTheRequestedPlace)
{
    SetUpSevenPages();
    G.SetViewLocation(TGPPointF(0, 0));
    // Visible and conditional: nothing moves.
    EXPECT_FALSE(G.ScrollToVisible_Point_FromViewPos_WithCondition(true, TGPPointF(50, 50), TGPPointF(0.5f, 0.5f)));
    EXPECT_EQ(G.GetViewLocation_World(), TGPPointF(0, 0));

    const TGPPointF Far(400, 700);
    EXPECT_TRUE(G.ScrollToVisible_Point_FromViewPos_WithCondition(true, Far, TGPPointF(0.25f, 0.5f)));
    const TGPPointF F = G.GetViewPortPosFactorFromViewPos(Far);
    EXPECT_NEAR(F.X, 0.25f, 1e-4f);
    EXPECT_NEAR(F.Y, 0.5f, 1e-4f);

    // A rectangle by its top-left corner, from page positions.
    EXPECT_TRUE(G.ScrollToVisible_Rect_FromPagePos_WithCondition(true, TrecZvk4PagePos::Create(6, TGPPointF(0, 0)),
                                                                 TrecZvk4PagePos::Create(6, TGPPointF(50, 20)),
                                                                 TGPPointF(0, 0)));
    EXPECT_NEAR(G.GetViewLocation_World().X, 10, cEps);
    EXPECT_NEAR(G.GetViewLocation_World().Y, 630, cEps);
    EXPECT_FALSE(G.ScrollToVisible_Rect_FromViewPos_WithCondition(true, TGPRectF(20, 640, 10, 10), TGPPointF(0, 0)));

    EXPECT_TRUE(G.ScrollToPageVisible_2(4));
    EXPECT_EQ(G.GetViewLocation_World(), TGPPointF(220, 320));
    // A missing page makes the call fail and leaves the location where the preceding scroll put
    // it.
    EXPECT_FALSE(G.ScrollToPageVisible_2(7));
    EXPECT_EQ(G.GetViewLocation_World(), TGPPointF(220, 320));

    // This call measures its factors on the whole 500 x 400 panel, not on the 480 x 380 paint box
    // used for scrolling above. The location may become negative, since no layout has limited it
    // yet.
    ASSERT_TRUE(G.SetTransformInfo_Location_AnyPt(TrecZvk4PagePos::Create(0, TGPPointF(100, 150)), 0.5f, 0.5f));
    EXPECT_NEAR(G.GetViewLocation_World().X, 110 - 250, cEps);  // half the 500 x 400 panel
    EXPECT_NEAR(G.GetViewLocation_World().Y, 160 - 200, cEps);
    EXPECT_FALSE(G.SetTransformInfo_Location_CenterPt(TrecZvk4PagePos::Create(-1, TGPPointF(0, 0))));
}

// The caret must keep 5 units from the viewport's edges, and the view moves by just the amount
// that is missing. At x = 480 on page 0 the caret ends at 492, being 2 wide, so the location goes
// from 10 to 10 + 492 + 5 - 490 = 17.
TEST_F(ScorePanelGeometryTest, CaretScrollsIntoViewWithFiveMillimetreMargins)
{
    SetUpSevenPages();
    G.SetViewLocation(TGPPointF(10, 10));  // viewport 10..490 x 10..390; page 0 at (10, 10)
    struct Case
    {
        int Page;
        TGPPointF At;
        float Height;
        bool bMoves;
        TGPPointF NewLocation;
    };
    const Case Cases[] = {
        {0, {3, 50}, 8, true, {8, 10}},         // 3 mm from the left edge: 2 mm to the left
        {0, {100, 100}, 8, false, {}},          // inside the margins
        {0, {5, 50}, 8, false, {}},             // exactly at the margin
        {0, {480, 50}, 8, true, {17, 10}},      // caret right 492 + 5 - 490
        {0, {100, 370}, 10, true, {10, 15}},    // bottom 390 + 5 - 390
        {0, {1, 2}, 8, true, {6, 7}},           // both axes
        {9, {100, 100}, 8, false, {}},          // no such page
    };
    for (const Case& c : Cases)
    {
        TrecZvk4CaretPos_PtAndSize Caret;
        Caret.PtLT = TrecZvk4PagePos::Create(c.Page, c.At);
        Caret.Height = c.Height;
        TGPPointF Loc(-99, -99);
        EXPECT_EQ(G._ScrollToCaretVisible_Calc(Caret, Loc), c.bMoves) << c.At.X << "," << c.At.Y;
        if (c.bMoves)
        {
            EXPECT_NEAR(Loc.X, c.NewLocation.X, cEps);
            EXPECT_NEAR(Loc.Y, c.NewLocation.Y, cEps);
        }
    }
    // The calculation only proposes a location; moving the view is left to the caller.
    EXPECT_EQ(G.GetViewLocation_World(), TGPPointF(10, 10));
}

TEST_F(ScorePanelGeometryTest, PlayingIndicatorScrollsByItsOptions)
{
    // Saved here because the fixture doesn't cover this setting. The loop uses EXPECT, not ASSERT,
    // so a failed case can't return before the value is restored.
    const bool bSavedOverPage = References_Current().ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly;
    References_Current().ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly = false;
    // With the viewport at the origin and the current location at (0, 0), the new location equals
    // the offset moved.
    const TGPRectF Port(0, 0, 100, 100);
    const TGPRectF WideLines(-1000, -1000, 3000, 3000);
    struct Case
    {
        const char* Name;
        bool bKeepCenter;
        bool bStrict;
        bool bSlowly;
        TGPRectF Rect;
        TGPRectF Lines;
        bool bMoves;
        TGPPointF Offset;
    };
    // Strict centring puts the indicator's middle, 150 + 1 = 151, at 50 and so moves by 101; the
    // lines' right end at 200 limits this to 100. Without strictness an indicator outside 25..75
    // gets its left or top edge placed at 25: 150 - 25 = 125 and 10 - 25 = -15. Slow scrolling
    // adds just the 5 units by which 95 + 10 passes the bottom.
    const Case Cases[] = {
        {"strict centre", true, true, false, {150, 50, 2, 10}, WideLines, true, {101, 5}},
        {"centre clamped to the lines", true, true, false, {150, 50, 2, 10}, {0, 0, 200, 100}, true, {100, 0}},
        {"middle half", true, false, false, {150, 10, 2, 10}, WideLines, true, {125, -15}},
        {"inside the middle half", true, false, false, {40, 40, 2, 10}, WideLines, false, {0, 0}},
        {"to the viewport's corner", false, true, false, {150, 250, 2, 10}, WideLines, true, {150, 250}},
        {"down slowly", false, false, true, {50, 95, 2, 10}, WideLines, true, {0, 5}},
        {"centre offsets below 0.05", true, true, false, {49, 45.02f, 2.04f, 10}, WideLines, false, {0, 0}},
    };
    for (const Case& c : Cases)
    {
        TrecApplicationOptions_PlayIndicator Opt;
        Opt.bKeepIndicatorCenterAsPossible = c.bKeepCenter;
        Opt.bScrollUpSlowly = c.bSlowly;
        Opt.Others.bStrictCenterX = c.bStrict;
        Opt.Others.bStrictCenterY = c.bStrict;
        TGPPointF NewLoc(-1, -1);
        const TGPPointF Curr(0, 0);
        EXPECT_EQ(TZvk4ScorePanelGeometry::_ScrollToVisible(Curr, c.Rect, Port, c.Lines, Opt, NewLoc), c.bMoves)
            << c.Name;
        // Checked also for the cases that don't move: there the function must overwrite the -1
        // values with the current location.
        EXPECT_NEAR(NewLoc.X, c.Offset.X, cEps) << c.Name;
        EXPECT_NEAR(NewLoc.Y, c.Offset.Y, cEps) << c.Name;
    }
    References_Current().ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly = bSavedOverPage;
}

} // namespace
