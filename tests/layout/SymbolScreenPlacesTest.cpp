// Screen places of symbols and of the mouse pointer, through the panel's conversions.

#include "tests/layout/StructureDocFixture.h"

#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "platform/IGPGraphics.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{

// A one-page score in a panel at 25.4 DPI (one device pixel per millimetre at scale 1) whose
// client area starts at the screen point (1000, 500).
class SymbolScreenPlacesTest : public ::testing::Test
{
protected:
    // Wires the panel to a tiny image and to fake screen conversions, then lays it out and links
    // it with the model. The page rectangles can be copied only after the layout call has filled
    // CalcInfo.
    void SetUp() override
    {
        // The column count is shared by the whole process, so it is saved here and put back in
        // TearDown.
        FSavedColumnCount = References_Current().ColumnCount;
        References_Current().ColumnCount = 0;
        FImage = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FImage, 25.4f, 25.4f);
        FGraphics->SetPageUnit(UnitMillimeter);
        FGraphics->SetPageScale(1.0f);
        G.SetMemGraphics(FGraphics.get());
        G.OnQueryKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
        // This and the next hook must stay inverses of each other: client (100, 30) is screen
        // (1100, 530).
        G.OnClientToScreen = [](const TGPPoint& p) { return TGPPoint(p.X + 1000, p.Y + 500); };
        G.OnScreenToClient = [](const TGPPoint& p) { return TGPPoint(p.X - 1000, p.Y - 500); };
        G.SetViewSize_Pixel(QSize(500, 400));
        G.SetPageCount(D->GetPagesCount());
        ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
        D->ScorePanel = &G;
        D->PageRectArray_View = QList<TGPRectF>(G.CalcInfo.PageRectArray.begin(), G.CalcInfo.PageRectArray.end());
    }

    void TearDown() override
    {
        // The raw links are cut first, because members are destroyed in reverse order: the
        // graphics goes before the panel, and the panel before the model.
        D->ScorePanel = nullptr;
        G.SetMemGraphics(nullptr);
        References_Current().ColumnCount = FSavedColumnCount;
    }

    TStructureDoc D{QStringList{"(1 2) | 3 4 |"}};
    TZvk4ScorePanelGeometry G;

private:
    int FSavedColumnCount = 0;
    QImage FImage;
    // Declared after FImage so that it is destroyed before the image it was made on.
    std::unique_ptr<IGPGraphics> FGraphics;
};

// Allows one pixel per edge for rounding to whole pixels: 10 against 11 passes, 10 against 12 does
// not.
bool Near(const TRect& A, const TRect& B)
{
    return std::abs(A.Left - B.Left) <= 1 && std::abs(A.Top - B.Top) <= 1 && std::abs(A.Right - B.Right) <= 1 &&
           std::abs(A.Bottom - B.Bottom) <= 1;
}

} // namespace

TEST_F(SymbolScreenPlacesTest, ScreenRectangleIsTheDeviceRectangleOnScreen)
{
    ASSERT_GE(D->Attach_GetCount(), 1);
    // A view location other than zero makes a conversion that ignores scrolling show up.
    G.SetViewLocation(TGPPointF(3.0f, 4.0f));
    struct TCase
    {
        const char* Name;
        TrecZvk4SymbolBufferIndex Index;
    };
    TrecZvk4SymbolBufferIndex note, later, arc;
    // Basic symbols count from 0 with barlines included: 1 is the note "2", 2 the barline and 3
    // the note "3". The arc is an attachment, with its own numbering.
    note.InitializeToBasic(1);
    later.InitializeToBasic(3);
    arc.InitializeToAttach(0);
    for (const TCase& c : {TCase{"note", note}, TCase{"note after the barline", later}, TCase{"arc", arc}})
    {
        SCOPED_TRACE(c.Name);
        TZvk4Symbol* s = D->GetSymbolFromSymbolBufferIndex(c.Index);
        ASSERT_NE(s, nullptr);
        const TRect device = D->GetDeviceRectOfSymbol(c.Index);
        // Rules out an empty rectangle, which would make the comparison below prove little.
        ASSERT_GT(device.Right, device.Left);
        const TRect screen = D->GetSymbolRect_Screen(s);
        EXPECT_TRUE(Near(screen, TRect(device.Left + 1000, device.Top + 500, device.Right + 1000, device.Bottom + 500)))
            << screen.Left << "," << screen.Top << "," << screen.Right << "," << screen.Bottom;
    }
}

TEST_F(SymbolScreenPlacesTest, NoSymbolNoPageOrNoPanelGiveAnEmptyRectangle)
{
    EXPECT_EQ(D->GetSymbolRect_Screen(nullptr), TRect());
    TZvk4Symbol* s = D->Basic_GetSymbol(0);
    D->ScorePanel = nullptr;
    EXPECT_EQ(D->GetSymbolRect_Screen(s), TRect());
    // The panel is put back so that the next empty result can come only from the missing pages.
    D->ScorePanel = &G;
    // Without pages the symbol lies on none.
    D->PageInfoArray.clear();
    D->PageRangeArray.clear();
    ASSERT_EQ(D->GetPageIndexFromBasicIndex(0), -1);
    EXPECT_EQ(D->GetSymbolRect_Screen(s), TRect());
}

TEST_F(SymbolScreenPlacesTest, MousePointerInViewCoordinates)
{
    struct TCase
    {
        TGPPoint Screen;
        TGPPointF Location;
        TGPPointF View;
    };
    // View is screen minus the client origin plus the view location: 1100 - 1000 + 5 = 105 and 530
    // - 500 + 7 = 37. The last case gives 990 - 1000 + 5 = -5, so negative results are kept, not
    // cut to zero.
    const TCase Cases[] = {
        {TGPPoint(1100, 530), TGPPointF(0, 0), TGPPointF(100, 30)},
        {TGPPoint(1100, 530), TGPPointF(5, 7), TGPPointF(105, 37)},
        // Left of and above the paint box.
        {TGPPoint(990, 480), TGPPointF(5, 7), TGPPointF(-5, -13)},
    };
    for (const TCase& c : Cases)
    {
        G.OnQueryCursorPos = [&c] { return c.Screen; };
        G.SetViewLocation(c.Location);
        const TGPPointF v = D->GetViewPosOfMousePos();
        EXPECT_NEAR(v.X, c.View.X, 1e-3f);
        EXPECT_NEAR(v.Y, c.View.Y, 1e-3f);
    }
    // Without a panel there is nothing to convert through, and the answer is exactly (0, 0).
    D->ScorePanel = nullptr;
    const TGPPointF none = D->GetViewPosOfMousePos();
    EXPECT_EQ(none.X, 0.0f);
    EXPECT_EQ(none.Y, 0.0f);
}
