// The lines-and-curves editor: its element text both ways, the node and whole-shape operations,
// the hit test and the drawing as tables without a window; then the dialog worked offscreen by
// buttons, letter keys, check boxes and the mouse, closed with OK and with Esc, and its texts.

#include "dialogs/TZvk5FormEditLinesAndCurves.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

// The three x,y pairs come first and six flags follow in the order curve, closed, fill, arrow,
// dashed, Bézier. Here only the second is True, so this is a closed polyline that is not filled.
const QString cTriangle = QStringLiteral("{lac:0.00,0.00,4.00,0.00,2.00,3.00,False,True,False,False,False,False}");
// The catalogue's seven-segment curve with an arrow.
const QString cSevenSegments =
    QStringLiteral("{lac:-12.00,0.50,-9.00,-1.50,-5.50,1.50,-1.98,-1.98,2.00,2.00,6.09,-3.04,10.00,3.50,13.50,-3.50,"
                   "True,False,False,True,False,False}");

// "x,y;x,y;..." for short tables.
QString PointsText(const TZvk4PointFArray& APoints)
{
    // Both sides of a comparison go through this function, so nodes count as equal when they agree
    // to two decimals. That absorbs float noise such as 2 * 1.1 not being exactly 2.2. An empty
    // array gives an empty string.
    QStringList parts;
    for (const TGPPointF& p : APoints)
        parts << QString::number(double(p.X), 'f', 2) + QLatin1Char(',') + QString::number(double(p.Y), 'f', 2);
    return parts.join(QLatin1Char(';'));
}

// The inverse of PointsText, though it takes any number of decimals. Each pair must hold a comma,
// since xy[1] is read unchecked, and a mistyped number would silently become 0.
TZvk4PointFArray Points(const char* AText)
{
    TZvk4PointFArray pts;
    // Skipping empty parts lets "" stand for a shape without nodes; otherwise the split would
    // yield one empty pair and xy[1] would be out of range.
    for (const QString& pair : QString::fromLatin1(AText).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
        const QStringList xy = pair.split(QLatin1Char(','));
        pts.emplace_back(xy[0].toFloat(), xy[1].toFloat());
    }
    return pts;
}

// Sets only what the geometry depends on in these tests. The closed, fill, arrow and dashed flags
// keep the record's own defaults.
TrecLinesAndCurvesData Shape(const char* APoints, bool bCurve = false, bool bBezier = false)
{
    TrecLinesAndCurvesData d;
    d.Points = Points(APoints);
    d.bCurve = bCurve;
    d.bBezier = bBezier;
    return d;
}

class EditLinesAndCurvesTest : public ::testing::Test
{
protected:
    // The document options, application options and dialog seam are reached through global
    // accessors, so each test resets them first and does not depend on what ran before it.
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
    }
};

} // namespace

// ---- element text -------------------------------------------------------------------------------

TEST_F(EditLinesAndCurvesTest, TriangleIsWrittenAsTheElementText)
{
    // The record is filled by hand and not read from text, so the writer is checked on its own:
    // whole numbers must come out with two decimals, and the points before the flags.
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.SetToDefault();
    info.Value.Points = Points("0,0;4,0;2,3");
    info.Value.bClosed = true;
    EXPECT_EQ(info.ToABCText(), cTriangle);
}

// Texts that are accepted must survive a round trip; texts that are refused must leave a default
// record and not a half-filled one. Leading spaces are accepted, but other text before the element
// or a second element after it is not.
TEST_F(EditLinesAndCurvesTest, ElementTextIsReadBackOrLeavesTheDefaults)
{
    // Twelve fields are three points and six flags. The short case has two points, 4 + 6 = 10
    // fields, and is refused. One bad number or one flag that is neither True nor False also
    // refuses the whole text.
    const struct
    {
        QString Text;
        const char* Points; // nullptr: at the defaults
        // Only the flags that differ between the cases have a column; fill, dashed and Bézier are
        // False in each accepted text and are checked together below.
        bool bCurve, bClosed, bArrow;
    } cases[] = {
        {cTriangle, "0,0;4,0;2,3", false, true, false},
        {QStringLiteral("  ") + cTriangle, "0,0;4,0;2,3", false, true, false},
        {cSevenSegments, "-12,0.5;-9,-1.5;-5.5,1.5;-1.98,-1.98;2,2;6.09,-3.04;10,3.5;13.5,-3.5", true, false, true},
        {QString(), nullptr, false, false, false},
        {QStringLiteral("{cnn:Am7}"), nullptr, false, false, false},
        // Fewer than 12 fields.
        {QStringLiteral("{lac:0,0,4,0,True,False,False,False,False,False}"), nullptr, false, false, false},
        {QStringLiteral("{lac:0,0,4,0,2,3,False,True,False,False,False,Maybe}"), nullptr, false, false, false},
        {QStringLiteral("{lac:0,0,x,0,2,3,False,True,False,False,False,False}"), nullptr, false, false, false},
        {cTriangle + cTriangle, nullptr, false, false, false}, // two elements
        {QStringLiteral("abc") + cTriangle, nullptr, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text.toStdString());
        TrecZvk5FormInfo_EditLinesAndCurves info;
        // A stray node and a set fill flag go in beforehand. If reading a bad text merely returned
        // early, they would still be there and the checks for the defaults would fail.
        info.Value.Points = Points("9,9");
        info.Value.bFill = true;
        info.InitializeFromABCText(c.Text);
        const TrecLinesAndCurvesData& v = info.Value;
        // A null pointer marks a refused text. An empty string could not serve as clearly, since
        // it is also how Points spells a shape without nodes.
        if (!c.Points)
        {
            EXPECT_TRUE(v.Points.empty());
            EXPECT_FALSE(v.bCurve || v.bClosed || v.bFill || v.bArrow || v.bDashed || v.bBezier);
            continue;
        }
        EXPECT_EQ(PointsText(v.Points), PointsText(Points(c.Points)));
        EXPECT_EQ(v.bCurve, c.bCurve);
        EXPECT_EQ(v.bClosed, c.bClosed);
        EXPECT_EQ(v.bArrow, c.bArrow);
        EXPECT_FALSE(v.bFill || v.bDashed || v.bBezier);
        // The accepted texts already have the writer's two-decimal form, so they must come back
        // character for character once the leading spaces are trimmed.
        EXPECT_EQ(info.ToABCText(), c.Text.trimmed());
    }
}

// ---- operations -----------------------------------------------------------------------------------

TEST_F(EditLinesAndCurvesTest, NodeAndShapeOperations)
{
    // A move is half a millimetre and also puts both coordinates on the 0.5 mm grid: right from
    // 1.3,0.7 gives 2,0.5, as 1.8 rounds to 2 and 0.7 to 0.5. lcoGrid only rounds, to the nearest
    // step: 1.26 becomes 1.5 and -0.74 becomes -0.5.
    const struct
    {
        const char* Name;
        // Widening multiplies x by 1.1 and narrowing divides by it, so the two undo each other: 1
        // becomes 1.1 and back. The scaling is about the origin, not the middle of the shape, and
        // the other coordinate stays untouched.
        TrecLinesAndCurvesData Before;
        // An index past the end is taken as the last node before the operation runs: 9 with three
        // nodes means 2, and Next then wraps to 0.
        int Curr;
        // Insert halves the way to the next node, or goes 4 mm to the right after the last. On a
        // Bézier curve it adds three nodes at the end, wherever the current one is, because a
        // segment needs three more: 4 nodes become 7, with x = 7, 11 and 15 after 3.
        TZvk5LinesAndCurvesOp Op;
        // Centring uses the bounding box, not the mean of the nodes: 0,0;4,0;2,3 spans 4 x 3, so 2
        // and 1.5 are subtracted, whereas the mean y would be 1. Mirroring negates one coordinate
        // about the origin.
        const char* After;
        // Remove keeps the index where it is unless it would fall off the end: 3 of four nodes
        // becomes 2, and 6 of a seven-node Bézier curve becomes 3. A polyline never drops below
        // three nodes here, nor a Bézier curve below four.
        int CurrAfter;
    } cases[] = {
        {"next from the last", Shape("0,0;4,0;2,3"), 2, lcoNext, "0,0;4,0;2,3", 0},
        {"previous from the first", Shape("0,0;4,0;2,3"), 0, lcoPrevious, "0,0;4,0;2,3", 2},
        {"next from the middle", Shape("0,0;4,0;2,3"), 1, lcoNext, "0,0;4,0;2,3", 2},
        {"an index past the end is the last", Shape("0,0;4,0;2,3"), 9, lcoNext, "0,0;4,0;2,3", 0},
        {"right from 1.3 onto the grid", Shape("1.3,0.7;4,0;2,3"), 0, lcoRight, "2,0.5;4,0;2,3", 0},
        {"left", Shape("0,0;4,0;2,3"), 1, lcoLeft, "0,0;3.5,0;2,3", 1},
        {"up is towards negative y", Shape("0,0;4,0;2,3"), 2, lcoUp, "0,0;4,0;2,2.5", 2},
        {"down", Shape("0,0;4,0;2,3"), 0, lcoDown, "0,0.5;4,0;2,3", 0},
        {"insert at the midpoint", Shape("0,0;4,0;2,3"), 0, lcoInsert, "0,0;2,0;4,0;2,3", 1},
        {"insert after the last", Shape("0,0;4,0;2,3"), 2, lcoInsert, "0,0;4,0;2,3;6,3", 3},
        {"insert into a Bézier curve", Shape("0,0;1,1;2,1;3,0", true, true), 0, lcoInsert,
         "0,0;1,1;2,1;3,0;7,0;11,0;15,0", 1},
        {"insert into a plain curve", Shape("0,0;4,0", true, false), 1, lcoInsert, "0,0;4,0;8,0", 2},
        {"remove the current", Shape("0,0;4,0;2,3;1,1"), 1, lcoRemove, "0,0;2,3;1,1", 1},
        {"remove the last keeps the index inside", Shape("0,0;4,0;2,3;1,1"), 3, lcoRemove, "0,0;4,0;2,3", 2},
        {"a polyline of 3 keeps its nodes", Shape("0,0;4,0;2,3"), 1, lcoRemove, "0,0;4,0;2,3", 1},
        {"a Bézier curve of 7 loses its last three", Shape("0,0;1,1;2,1;3,0;4,1;5,1;6,0", true, true), 6,
         lcoRemove, "0,0;1,1;2,1;3,0", 3},
        {"a Bézier curve of 4 keeps its nodes", Shape("0,0;1,1;2,1;3,0", true, true), 1, lcoRemove,
         "0,0;1,1;2,1;3,0", 1},
        {"a Bézier curve of 5 keeps its nodes", Shape("0,0;1,1;2,1;3,0;4,0", true, true), 1, lcoRemove,
         "0,0;1,1;2,1;3,0;4,0", 1},
        {"a Bézier curve of 6 keeps its nodes", Shape("0,0;1,1;2,1;3,0;4,0;5,0", true, true), 1, lcoRemove,
         "0,0;1,1;2,1;3,0;4,0;5,0", 1},
        {"narrower", Shape("1.1,2;-2.2,1"), 0, lcoShrinkHorz, "1,2;-2,1", 0},
        {"wider", Shape("1,2;-2,1"), 0, lcoEnlargeHorz, "1.1,2;-2.2,1", 0},
        {"lower", Shape("2,1.1;1,-2.2"), 0, lcoShrinkVert, "2,1;1,-2", 0},
        {"taller", Shape("2,1;1,-2"), 0, lcoEnlargeVert, "2,1.1;1,-2.2", 0},
        {"mirrored left to right, order reversed", Shape("0,0;4,0;2,3"), 0, lcoMirrorHorz, "-2,3;-4,0;0,0", 0},
        {"mirrored top to bottom, order kept", Shape("0,0;4,0;2,3"), 0, lcoMirrorVert, "0,0;4,0;2,-3", 0},
        {"centred", Shape("0,0;4,0;2,3"), 0, lcoCenter, "-2,-1.5;2,-1.5;0,1.5", 0},
        {"onto the grid", Shape("1.26,-0.74;3.9,2.1"), 0, lcoGrid, "1.5,-0.5;4,2", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // LinesAndCurves_Apply changes the shape and the index in place, so it works on copies and
        // the table stays const.
        TrecLinesAndCurvesData d = c.Before;
        int curr = c.Curr;
        LinesAndCurves_Apply(d, curr, c.Op);
        EXPECT_EQ(PointsText(d.Points), PointsText(Points(c.After)));
        EXPECT_EQ(curr, c.CurrAfter);
    }
}

// Nothing to select or move without nodes; Insert starts the shape at the origin.
TEST_F(EditLinesAndCurvesTest, WithoutNodesOnlyInsertDoesSomething)
{
    // The loop steps through the enum by number, so it relies on lcoPrevious and lcoGrid being the
    // first and last operations with no gaps between. An operation added outside that range would
    // not be run here.
    for (int op = lcoPrevious; op <= lcoGrid; ++op)
    {
        SCOPED_TRACE(op);
        for (const bool bBezier : {false, true})
        {
            // One flag sets both curve and Bézier, so the loop covers a plain polyline and a true
            // Bézier curve, not the mixed states.
            TrecLinesAndCurvesData d = Shape("", bBezier, bBezier);
            // The index starts out of range on purpose: even an operation that does nothing must
            // bring it back to 0.
            int curr = 3;
            LinesAndCurves_Apply(d, curr, TZvk5LinesAndCurvesOp(op));
            EXPECT_EQ(curr, 0);
            // The first Insert gives a single node even on a Bézier curve; the padding to four
            // nodes does not happen at this point.
            EXPECT_EQ(PointsText(d.Points), QString::fromLatin1(op == lcoInsert ? "0.00,0.00" : ""));
        }
    }
}

// A chain of n Bézier segments has 3n + 1 nodes, since neighbours share an end. Padding goes up to
// the next such count, each new node 4 mm right of the last at the same y: five nodes become
// seven, ending in 8,0 and 12,0. Counts that already fit, and zero, are left alone.
TEST_F(EditLinesAndCurvesTest, BezierPaddingGivesThreeSegmentsPlusOne)
{
    const struct
    {
        const char* Before;
        const char* After;
    } cases[] = {
        {"", ""},
        {"1,2", "1,2;5,2;9,2;13,2"},
        {"0,0;1,1", "0,0;1,1;5,1;9,1"},
        {"0,0;1,1;2,0", "0,0;1,1;2,0;6,0"},
        {"0,0;1,1;2,0;3,3", "0,0;1,1;2,0;3,3"},
        {"0,0;1,1;2,0;3,3;4,0", "0,0;1,1;2,0;3,3;4,0;8,0;12,0"},
        {"0,0;1,1;2,0;3,3;4,0;5,1", "0,0;1,1;2,0;3,3;4,0;5,1;9,1"},
        {"0,0;1,1;2,0;3,3;4,0;5,1;6,0", "0,0;1,1;2,0;3,3;4,0;5,1;6,0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Before);
        TrecLinesAndCurvesData d = Shape(c.Before, true, true);
        LinesAndCurves_PadForBezier(d);
        EXPECT_EQ(PointsText(d.Points), PointsText(Points(c.After)));
    }
}

// The reach is strictly less than 1 mm and the order of the nodes decides, not the nearest
// distance. The first two nodes lie 0.5 mm apart so that their reaches overlap; at 1.45,0 the
// first is 1.45 mm away and only the second, at 0.95 mm, answers.
TEST_F(EditLinesAndCurvesTest, PressFindsTheFirstNodeWithinOneMillimetre)
{
    const TrecLinesAndCurvesData d = Shape("0,0;0.5,0;5,5");
    const struct
    {
        TGPPointF At;
        int Node;
    } cases[] = {
        {{0.4f, 0.0f}, 0},  // nearer the second, but the first is in reach
        {{0.0f, -0.9f}, 0},
        {{1.45f, 0.0f}, 1},
        {{5.6f, 5.6f}, 2},
        {{5.0f, 6.0f}, -1}, // exactly 1 mm
        {{2.5f, 2.5f}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.At.X << "," << c.At.Y);
        EXPECT_EQ(LinesAndCurves_NodeAt(d, c.At), c.Node);
    }
    // Without nodes the answer is -1, the same as for a miss, so callers need no separate check
    // for an empty shape.
    EXPECT_EQ(LinesAndCurves_NodeAt(Shape(""), TGPPointF(0.0f, 0.0f)), -1);
}

// ---- drawing --------------------------------------------------------------------------------------

namespace
{

// Listed from weakest to strongest, which is the order of precedence InkAt applies by its tests;
// the values themselves are not compared.
enum TInk
{
    inkWhite,
    inkCross,
    inkBlack,
    inkBlue,
};

// The strongest ink of the 3 x 3 pixels at a point in millimetres (lines thinner than a pixel
// and the dashes of the cross are found so).
TInk InkAt(const QImage& AImage, float AX_mm, float AY_mm, float AScale)
{
    // Converts millimetres to pixels from the image's own resolution. At 96 dpi and scale 2 this
    // is about 7.56 pixels per millimetre, so 10 mm lies 75 pixels from the centre after
    // truncation.
    const double px = AImage.logicalDpiX() / 25.4 * AScale;
    // The origin is the middle of the image and y grows downwards, as in the drawing. A probe must
    // stay at least one pixel inside the border, because the neighbouring pixels are read too.
    const int cx = int(AImage.width() / 2 + AX_mm * px);
    const int cy = int(AImage.height() / 2 + AY_mm * px);
    TInk ink = inkWhite;
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
        {
            const QColor c = AImage.pixelColor(x, y);
            // Blue is tested first and ends the search. A saturated blue has a low grey value and
            // would otherwise be taken for black.
            if (c.blue() > 200 && c.red() < 170 && c.green() < 170)
                return inkBlue;
            // Black replaces the cross, but the cross replaces only white, so the result does not
            // depend on the order in which the nine pixels are visited.
            if (qGray(c.rgb()) < 128)
                ink = inkBlack;
            else if (qGray(c.rgb()) < 250 && ink == inkWhite)
                ink = inkCross;
        }
    return ink;
}

} // namespace

// Each case draws one element text and probes a few points in millimetres. Probes that expect
// white matter as much as the others: they show that nothing is filled, magnified or marked where
// it should not be.
TEST_F(EditLinesAndCurvesTest, DrawsTheShapeTheCrossAndTheNodes)
{
    const struct
    {
        const char* Name;
        QString Text;
        bool bNodes;
        int Curr;
        // In the case with scale 1 the vertical leg is found at 10,3, while 20,6, where the same
        // spot would lie at scale 2, must be white.
        float Scale;
        // For the arrow, 0.3 mm off the line is far enough that the three-pixel scan misses the
        // line itself: the same offset at the tail reads white, so black at 9.5,0.3 can only be
        // the head.
        std::vector<std::pair<TGPPointF, TInk>> Probes;
    } cases[] = {
        {"no nodes: the cross alone", QString(), true, 0, 2.0f,
         {{{0.0f, 10.0f}, inkCross}, {{10.0f, 0.0f}, inkCross}, {{3.0f, 3.0f}, inkWhite}}},
        {"triangle, first node current", cTriangle, true, 0, 2.0f,
         {{{2.0f, 0.0f}, inkBlack},      // the base line
          {{2.0f, 1.5f}, inkWhite},      // inside, not filled
          {{-0.5f, -0.5f}, inkBlue},     // the current node's filled square
          {{4.5f, -0.5f}, inkWhite},     // inside the second node's outline
          {{5.0f, -0.5f}, inkBlue}}},    // on it
        {"triangle without nodes", cTriangle, false, 0, 2.0f,
         {{{2.0f, 0.0f}, inkBlack}, {{-0.5f, -0.5f}, inkWhite}, {{5.0f, -0.5f}, inkWhite}}},
        {"filled triangle",
         QStringLiteral("{lac:0.00,0.00,4.00,0.00,2.00,3.00,False,True,True,False,False,False}"), false, 0, 2.0f,
         {{{2.0f, 1.5f}, inkBlack}}},
        {"view scale 1",
         QStringLiteral("{lac:0.00,1.00,10.00,1.00,10.00,6.00,False,False,False,False,False,False}"), false, 0, 1.0f,
         {{{10.0f, 3.0f}, inkBlack}, {{5.0f, 1.0f}, inkBlack}, {{20.0f, 6.0f}, inkWhite}}},
        {"arrow head at the end",
         QStringLiteral("{lac:-10.00,5.00,-10.00,0.00,10.00,0.00,False,False,False,True,False,False}"), false, 0,
         2.0f, {{{9.5f, 0.3f}, inkBlack}, {{9.5f, 1.0f}, inkWhite}, {{-9.5f, 0.3f}, inkWhite}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk5FormInfo_EditLinesAndCurves info;
        info.InitializeFromABCText(c.Text);
        QImage image(480, 320, QImage::Format_ARGB32_Premultiplied);
        // Red has a grey value of 87, which InkAt reads as black. Any background that DrawToImage
        // failed to paint would therefore break the probes that expect white.
        image.fill(Qt::red);
        info.DrawToImage(image, c.bNodes, c.Curr, c.Scale);
        for (const auto& [at, ink] : c.Probes)
        {
            SCOPED_TRACE(testing::Message() << at.X << "," << at.Y);
            EXPECT_EQ(InkAt(image, at.X, at.Y, c.Scale), ink);
        }
    }
}

// The same line is drawn solid and dashed and sampled along its length; the counts tell the two
// apart without fixing the exact dash pattern.
TEST_F(EditLinesAndCurvesTest, DashedLineHasGapsSolidLineNone)
{
    for (const bool bDashed : {false, true})
    {
        SCOPED_TRACE(bDashed);
        TrecZvk5FormInfo_EditLinesAndCurves info;
        // The line runs through the origin, along the horizontal arm of the cross. In a gap the
        // cross may show through, which is why anything but black counts as a gap below.
        info.Value.Points = Points("-20,0;20,0");
        info.Value.bDashed = bDashed;
        QImage image(480, 320, QImage::Format_ARGB32_Premultiplied);
        info.DrawToImage(image, false, 0, 2.0f);
        int white = 0;
        int black = 0;
        // About 360 samples, 0.1 mm apart, stopping 2 mm short of both ends so that the line's
        // ends do not count as gaps. Since InkAt looks one pixel to each side, gaps read narrower
        // than they are, and the limits are set loosely.
        for (float x = -18.0f; x < 18.0f; x += 0.1f)
            (InkAt(image, x, 0.0f, 2.0f) == inkBlack ? black : white)++;
        EXPECT_GT(black, 100);
        if (bDashed)
            EXPECT_GT(white, 60);
        else
            EXPECT_EQ(white, 0);
    }
}

// ---- the dialog ---------------------------------------------------------------------------------------

namespace
{

// A missing label gives an empty string, so a comparison with the expected text fails and does not
// crash the run.
QString LabelText(TDialogDriver& D, const char* AName)
{
    auto* l = D.Find<QLabel>(QString::fromLatin1(AName));
    return l ? l->text() : QString();
}

TZvk5FormEditLinesAndCurves* FormOf(TDialogDriver& D)
{
    return D.Form<TZvk5FormEditLinesAndCurves>();
}

// The canvas pixel of a point in millimetres.
QPoint PixelOf(TZvk5FormEditLinesAndCurves* AForm, float AX, float AY)
{
    // Uses the form's own transform, so the tests follow the canvas size and scale. Rounding to a
    // whole pixel shifts the point by up to half a pixel, which the drag test has to allow for.
    return AForm->CanvasTransform().map(QPointF(AX, AY)).toPoint();
}

} // namespace

// Opens with the triangle and compares each caption by object name, then the state the form
// derives from the record: size from the extent of the nodes, the first node as current, the
// element text and the check boxes.
TEST_F(EditLinesAndCurvesTest, DialogShowsTheShapeAndTheTextsOfThePart)
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.InitializeFromABCText(cTriangle);
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditLinesAndCurves(info); },
                           [](TDialogDriver& D)
                           {
                               EXPECT_EQ(D.Caption(), QStringLiteral("编辑折线曲线"));
                               const std::pair<const char*, const char*> texts[] = {
                                   {"gbNodes", "节点操作"},       {"btnPrevious", "前一个"},
                                   {"btnNext", "后一个"},         {"btnInsert", "插入"},
                                   {"btnRemoveNode", "删除"},     {"btnUp", "上移"},
                                   {"btnDown", "下移"},           {"btnLeft", "左移"},
                                   {"btnRight", "右移"},          {"gbShape", "整体操作"},
                                   {"btnShrinkHorz", "横向缩小"}, {"btnEnlargeHorz", "横向放大"},
                                   {"btnShrinkVert", "纵向缩小"}, {"btnEnlargeVert", "纵向放大"},
                                   {"btnMirrorHorz", "水平镜像"}, {"btnMirrorVert", "垂直镜像"},
                                   {"btnCenter", "居中"},         {"btnGrid", "格点"},
                                   {"gbOptions", "选项"},         {"cbCurve", "曲线"},
                                   {"cbBezier", "贝塞尔"},        {"cbClosed", "封闭"},
                                   {"cbFill", "填充"},            {"cbArrow", "箭头"},
                                   {"cbDashed", "虚线"},          {"cbShowNodes", "显示节点"},
                                   {"cbEnlargeView", "放大"},     {"ledABCText_Label", "ABC代码："},
                                   {"btnPreview", "预览"},        {"btnOK", "确定"},
                                   {"btnCancel", "取消"},
                                   {"lblNote", "节点的位置和数量决定了曲线的形状。节点可以选择，移动，插入，删除。"
                                               "可用鼠标拖动节点。"},
                                   {"lblSize", "大小：4.0 x 3.0 (mm)"},
                                   {"lblNodePos", "节点：X=0.00, Y=0.00"},
                               };
                               for (const auto& [name, text] : texts)
                               {
                                   const QString n = QString::fromLatin1(name);
                                   QString shown;
                                   // Group boxes and labels are looked up by type because their
                                   // text is a title or label text; the other controls are left to
                                   // the driver's Text.
                                   if (auto* g = D.Widget()->findChild<QGroupBox*>(n))
                                       shown = g->title();
                                   else if (auto* l = D.Widget()->findChild<QLabel*>(n))
                                       shown = l->text();
                                   else
                                       shown = D.Text(n);
                                   EXPECT_EQ(shown, QString::fromUtf8(text)) << name;
                               }
                               EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), cTriangle);
                               for (const auto& [name, bChecked] :
                                    {std::pair{"cbCurve", false}, std::pair{"cbBezier", false},
                                     std::pair{"cbClosed", true}, std::pair{"cbFill", false},
                                     std::pair{"cbArrow", false}, std::pair{"cbDashed", false}})
                                   EXPECT_EQ(D.Find<QCheckBox>(QString::fromLatin1(name))->isChecked(), bChecked)
                                       << name;
                               // The script has to end by closing the dialog; leaving with Esc is
                               // what makes the run return false.
                               D.PressEsc();
                           }));
}

// Next moves the selection to the node at 4,0 and Right takes it to 4.5. The labels and the
// element text must follow each step at once, and Enter, acting as OK, must put the same shape
// into the caller's record.
TEST_F(EditLinesAndCurvesTest, OkReturnsTheEditedShape)
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.InitializeFromABCText(cTriangle);
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditLinesAndCurves(info); },
                          [](TDialogDriver& D)
                          {
                              D.Click(QStringLiteral("btnNext"));
                              D.Click(QStringLiteral("btnRight"));
                              EXPECT_EQ(LabelText(D, "lblNodePos"), QStringLiteral("节点：X=4.50, Y=0.00"));
                              EXPECT_EQ(LabelText(D, "lblSize"), QStringLiteral("大小：4.5 x 3.0 (mm)"));
                              D.SetChecked(QStringLiteral("cbDashed"), true);
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")),
                                        QStringLiteral("{lac:0.00,0.00,4.50,0.00,2.00,3.00,"
                                                       "False,True,False,False,True,False}"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(info.ToABCText(),
              QStringLiteral("{lac:0.00,0.00,4.50,0.00,2.00,3.00,False,True,False,False,True,False}"));
}

// Changes both a coordinate and a flag, and first makes sure the form's text did change. Only then
// does the unchanged record show that the form edits a copy until OK.
TEST_F(EditLinesAndCurvesTest, EscLeavesTheRecordAsItWas)
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.InitializeFromABCText(cTriangle);
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditLinesAndCurves(info); },
                           [](TDialogDriver& D)
                           {
                               D.Click(QStringLiteral("btnMirrorVert"));
                               D.SetChecked(QStringLiteral("cbFill"), true);
                               EXPECT_NE(D.Text(QStringLiteral("ledABCText")), cTriangle);
                               D.PressEsc();
                           }));
    EXPECT_EQ(info.ToABCText(), cTriangle);
}

// Q and W select the previous and next node, E inserts, R removes, and A, S, D, F move left,
// right, up and down. Each run starts on the first node, so Q wraps to the third, and R changes
// nothing because a polyline keeps three nodes.
TEST_F(EditLinesAndCurvesTest, LetterKeysWorkTheNodesFromAnyControl)
{
    const struct
    {
        Qt::Key Key;
        const char* Text;
        const char* Node;
    } cases[] = {
        {Qt::Key_Q, "{lac:0.00,0.00,4.00,0.00,2.00,3.00,False,True,False,False,False,False}", "X=2.00, Y=3.00"},
        {Qt::Key_W, "{lac:0.00,0.00,4.00,0.00,2.00,3.00,False,True,False,False,False,False}", "X=4.00, Y=0.00"},
        {Qt::Key_E, "{lac:0.00,0.00,2.00,0.00,4.00,0.00,2.00,3.00,False,True,False,False,False,False}",
         "X=2.00, Y=0.00"},
        {Qt::Key_R, "{lac:0.00,0.00,4.00,0.00,2.00,3.00,False,True,False,False,False,False}", "X=0.00, Y=0.00"},
        {Qt::Key_A, "{lac:-0.50,0.00,4.00,0.00,2.00,3.00,False,True,False,False,False,False}", "X=-0.50, Y=0.00"},
        {Qt::Key_S, "{lac:0.50,0.00,4.00,0.00,2.00,3.00,False,True,False,False,False,False}", "X=0.50, Y=0.00"},
        {Qt::Key_D, "{lac:0.00,-0.50,4.00,0.00,2.00,3.00,False,True,False,False,False,False}", "X=0.00, Y=-0.50"},
        {Qt::Key_F, "{lac:0.00,0.50,4.00,0.00,2.00,3.00,False,True,False,False,False,False}", "X=0.00, Y=0.50"},
    };
    // The text field is the hard case: a letter pressed there would normally go to the field, but
    // it must reach the node operations instead. The button stands for the controls that take no
    // text.
    for (const char* focus : {"btnGrid", "ledABCText"})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << focus << " " << c.Key);
            TrecZvk5FormInfo_EditLinesAndCurves info;
            // A fresh record and dialog for each key, so that one key's effect does not carry over
            // to the next.
            info.InitializeFromABCText(cTriangle);
            RunDialog([&] { return ExecuteEditLinesAndCurves(info); },
                      [&](TDialogDriver& D)
                      {
                          D.Find<QWidget>(QString::fromLatin1(focus))->setFocus();
                          D.Key(c.Key);
                          EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), QString::fromLatin1(c.Text));
                          EXPECT_EQ(LabelText(D, "lblNodePos"),
                                    QStringLiteral("节点：") + QString::fromLatin1(c.Node));
                          // A letter with Ctrl is no node key.
                          D.Key(c.Key, Qt::ControlModifier);
                          EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), QString::fromLatin1(c.Text));
                          D.PressEsc();
                      });
        }
}

TEST_F(EditLinesAndCurvesTest, TickingCurveAndBezierPadsTheNodes)
{
    // Two nodes, as the node operations cannot leave them.
    TrecZvk5FormInfo_EditLinesAndCurves info;
    // Set directly, as reading an element text with only two points would be refused and leave the
    // record empty.
    info.Value.Points = Points("0,0;4,2");
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditLinesAndCurves(info); },
                          [](TDialogDriver& D)
                          {
                              // Bézier alone does not pad: without the curve flag the nodes are
                              // still a polyline and two of them are enough.
                              D.SetChecked(QStringLiteral("cbBezier"), true);
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")),
                                        QStringLiteral("{lac:0.00,0.00,4.00,2.00,False,False,False,False,False,True}"));
                              // With both flags on, the two nodes are filled up to four, at 8,2
                              // and 12,2. The order of ticking does not matter to the rule, only
                              // that both are set.
                              D.SetChecked(QStringLiteral("cbCurve"), true);
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")),
                                        QStringLiteral("{lac:0.00,0.00,4.00,2.00,8.00,2.00,12.00,2.00,"
                                                       "True,False,False,False,False,True}"));
                              // Off and on again: a chain of 4 needs nothing.
                              D.SetChecked(QStringLiteral("cbBezier"), false);
                              D.SetChecked(QStringLiteral("cbBezier"), true);
                              D.PressEnter();
                          }));
    // Padding that ran again on a full chain would have left seven nodes.
    EXPECT_EQ(info.Value.Points.size(), 4u);
}

// An empty shape must stay workable in the dialog: the operations do nothing, the labels show a
// zero size and no position, and the element text holds the six flags alone.
TEST_F(EditLinesAndCurvesTest, WithoutNodesOnlyTheCrossShowsAndInsertStartsAtTheOrigin)
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.SetToDefault();
    const QString empty = QStringLiteral("{lac:False,False,False,False,False,False}");
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditLinesAndCurves(info); },
                          [&](TDialogDriver& D)
                          {
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), empty);
                              EXPECT_EQ(LabelText(D, "lblSize"), QStringLiteral("大小：0.0 x 0.0 (mm)"));
                              EXPECT_EQ(LabelText(D, "lblNodePos"), QStringLiteral("节点："));
                              for (const char* b : {"btnPrevious", "btnNext", "btnRemoveNode", "btnUp", "btnDown",
                                                    "btnLeft", "btnRight", "btnMirrorHorz", "btnCenter", "btnGrid"})
                                  D.Click(QString::fromLatin1(b));
                              D.Key(Qt::Key_R);
                              // Ticking both boxes would pad a shape with nodes; with none there
                              // is no last node to continue from, so only the flags change.
                              D.SetChecked(QStringLiteral("cbCurve"), true);
                              D.SetChecked(QStringLiteral("cbBezier"), true);
                              EXPECT_EQ(D.Text(QStringLiteral("ledABCText")),
                                        QStringLiteral("{lac:True,False,False,False,False,True}"));
                              // Both flags go off again so that the inserts below work on a
                              // polyline and add one node each.
                              D.SetChecked(QStringLiteral("cbCurve"), false);
                              D.SetChecked(QStringLiteral("cbBezier"), false);
                              // Nothing but the light cross on the canvas.
                              const QImage& image = FormOf(D)->imgPreview->Picture();
                              // The limit of 200 lies between the pale cross and the ink of lines
                              // and node markers, so the cross may be there while anything darker
                              // is counted.
                              int dark = 0;
                              for (int y = 0; y < image.height(); ++y)
                                  for (int x = 0; x < image.width(); ++x)
                                      dark += qGray(image.pixel(x, y)) < 200;
                              EXPECT_EQ(dark, 0);
                              D.Click(QStringLiteral("btnInsert"));
                              EXPECT_EQ(LabelText(D, "lblNodePos"), QStringLiteral("节点：X=0.00, Y=0.00"));
                              // The current node is also the last, so the second Insert goes 4 mm
                              // to the right, which gives 4,0 in the result.
                              D.Click(QStringLiteral("btnInsert"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(info.ToABCText(), QStringLiteral("{lac:0.00,0.00,4.00,0.00,False,False,False,False,False,False}"));
}

// Follows one drag from press to release: the press selects, the movement shows only a marker, and
// the release alone changes the node.
TEST_F(EditLinesAndCurvesTest, MouseSelectsAndDragsANode)
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.InitializeFromABCText(cTriangle);
    ASSERT_TRUE(RunDialog(
        [&] { return ExecuteEditLinesAndCurves(info); },
        [](TDialogDriver& D)
        {
            TZvk5FormEditLinesAndCurves* form = FormOf(D);
            ASSERT_NE(form, nullptr);
            QWidget* canvas = form->imgPreview;
            // The mouse's place in millimetres.
            QTest::mouseMove(canvas, PixelOf(form, 0.0f, 0.0f));
            EXPECT_EQ(LabelText(D, "lblMousePos"), QStringLiteral("鼠标：X=0.00, Y=0.00"));
            // A press within 1 mm of the third node selects it.
            const QPoint press = PixelOf(form, 2.4f, 3.4f);
            // The press is 0.4 mm off the node in x and in y, about 0.57 mm away, so it is in
            // reach without being exact.
            QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, press);
            EXPECT_EQ(form->CurrPtIndex(), 2);
            EXPECT_EQ(LabelText(D, "lblNodePos"), QStringLiteral("节点：X=2.00, Y=3.00"));
            // Two pixels do not start a drag, three do; the marker is drawn over the canvas,
            // whose picture stays as it was.
            QTest::mouseMove(canvas, press + QPoint(2, -2));
            // Two pixels on each axis are 2.83 in a straight line, still short of three.
            EXPECT_FALSE(form->DragMarker().has_value());
            // The copy holds its own pixels, so painting into the canvas picture during the drag
            // would show up as a difference.
            const QImage before = form->imgPreview->Picture().copy();
            const QPoint target = PixelOf(form, 6.0f, -2.0f);
            QTest::mouseMove(canvas, press + QPoint(3, 0));
            QTest::mouseMove(canvas, target);
            EXPECT_EQ(form->DragMarker(), std::optional<QPoint>(target));
            EXPECT_EQ(form->imgPreview->Picture(), before);
            // The shape is still the old one in mid-drag; the target exists only as the marker
            // until the button is released.
            EXPECT_EQ(form->Info().ToABCText(), cTriangle);
            QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, target);
            EXPECT_FALSE(form->DragMarker().has_value());
            D.PressEnter();
        }));
    // The node lands where the mouse was let go, to within the pixel, not snapped.
    ASSERT_EQ(info.Value.Points.size(), 3u);
    // The node goes to the mouse itself. If the 0.4 mm between press and node were kept, x would
    // end near 5.6 and miss the tolerance.
    EXPECT_NEAR(info.Value.Points[2].X, 6.0f, 0.1f);
    EXPECT_NEAR(info.Value.Points[2].Y, -2.0f, 0.1f);
    // A result on the 0.5 mm grid would be exactly 6. The target was rounded to a whole pixel, and
    // the small remainder shows that the release does not snap.
    EXPECT_NE(info.Value.Points[2].X, 6.0f);
    EXPECT_EQ(PointsText({info.Value.Points[0], info.Value.Points[1]}), QStringLiteral("0.00,0.00;4.00,0.00"));
}

TEST_F(EditLinesAndCurvesTest, PressAwayFromTheNodesNeitherSelectsNorDrags)
{
    TrecZvk5FormInfo_EditLinesAndCurves info;
    info.InitializeFromABCText(cTriangle);
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditLinesAndCurves(info); },
                           [](TDialogDriver& D)
                           {
                               TZvk5FormEditLinesAndCurves* form = FormOf(D);
                               ASSERT_NE(form, nullptr);
                               QWidget* canvas = form->imgPreview;
                               // Makes the second node current first, so that a miss which reset
                               // the selection to 0 would be noticed.
                               D.Click(QStringLiteral("btnNext"));
                               // 1.2 mm from the first node, farther from the others.
                               const QPoint press = PixelOf(form, -1.2f, 0.0f);
                               QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, press);
                               // Thirty pixels are far beyond the distance that starts a drag, so
                               // only the missed press can be the reason that no marker appears.
                               QTest::mouseMove(canvas, press + QPoint(30, 30));
                               EXPECT_FALSE(form->DragMarker().has_value());
                               QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, press + QPoint(30, 30));
                               EXPECT_EQ(form->CurrPtIndex(), 1);
                               EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), cTriangle);
                               D.PressEsc();
                           }));
}
