/*
 * Checks two drawable score objects, melody lines and free lines or curves, together with the
 * default settings for creating melody lines. Melody items are pairs of x position and MIDI note;
 * they become points, then paths, and can be written to and read from a comma-separated text. The
 * path test depends on the shared document options for digit size, so it resets them first.
 */
#include "foundation/TrecLinesAndCurvesData.h"
#include "foundation/TrecMelodyLinesData.h"
#include "foundation/TrecMelodyLinesOperationInfo.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

namespace {

// Items go through AddItem, so its range checks apply to the test data as well.
TrecMelodyLinesData Make(float AHeight, std::initializer_list<std::pair<float, int>> AItems)
{
    TrecMelodyLinesData d;
    d.Height_mm = AHeight;
    for (const auto& [x, note] : AItems)
        d.AddItem({x, note});
    return d;
}

TEST(MelodyLinesTest, DefaultsAndAddItem)
{
    TrecMelodyLinesData d;
    EXPECT_FLOAT_EQ(d.Height_mm, 0.0f);
    EXPECT_EQ(d.MidiNoteRange, TQXRange::Invalid());
    EXPECT_TRUE(d.bCurve);
    EXPECT_FALSE(d.bWithMarker);
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_FLOAT_EQ(d.GetWidth(), 0.0f);

    // Rejected items are dropped silently: notes must lie in 0 to 127 and x must not be negative.
    // The two items added below sit on the accepted limits.
    d.AddItem({10.0f, 128});
    d.AddItem({-0.5f, 60});
    d.AddItem({10.0f, -1});
    EXPECT_TRUE(d.IsEmpty());
    d.AddItem({0.0f, 0});
    d.AddItem({10.0f, 127});
    EXPECT_EQ(d.GetItemCount(), 2);
}

TEST(MelodyLinesTest, PointsFollowThePitch)
{
    // X is measured from the first item, so 25 becomes 5. With no fixed range the highest note
    // lies at 0 and the lowest at the full height: note 64 gives (67 - 64) / (67 - 60) * 6 = 18/7.
    TrecMelodyLinesData d = Make(6.0f, {{20.0f, 60}, {25.0f, 64}, {32.0f, 67}});
    const TZvk4PointFArray pts = d.GetPoints();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_FLOAT_EQ(pts[0].X, 0.0f);
    EXPECT_FLOAT_EQ(pts[0].Y, 6.0f);
    EXPECT_FLOAT_EQ(pts[1].X, 5.0f);
    EXPECT_NEAR(pts[1].Y, 18.0f / 7.0f, 1e-5f);
    EXPECT_FLOAT_EQ(pts[2].X, 12.0f);
    EXPECT_FLOAT_EQ(pts[2].Y, 0.0f);
    EXPECT_FLOAT_EQ(d.GetWidth(), 12.0f);
    EXPECT_EQ(d.GetBounds(), TGPRectF(0, 0, 12, 6));
    // An index past the last item yields the origin instead of failing.
    EXPECT_EQ(d.GetItemPagePos(3), TGPPointF(0, 0));

    // A fixed range: top 74, bottom 55.
    d.MidiNoteRange = TQXRange(55, 20);
    // Note 60 lies 14 semitones below the top of 74 in a span of 19, so Y is 14 * 6 / 19, about
    // 4.42.
    EXPECT_NEAR(d.GetItemPagePos(0).Y, 14.0f * 6.0f / 19.0f, 1e-5f);
    // A range reaching beyond MIDI puts every point on the top line.
    d.MidiNoteRange = TQXRange(120, 20);
    EXPECT_FLOAT_EQ(d.GetItemPagePos(1).Y, 0.0f);

    // Equal notes leave a span of zero, which cannot be divided by; the line is put at half the
    // height.
    const TrecMelodyLinesData flat = Make(6.0f, {{0.0f, 62}, {4.0f, 62}});
    EXPECT_FLOAT_EQ(flat.GetItemPagePos(1).Y, 3.0f);
}

TEST(MelodyLinesTest, Paths)
{
    // Line length and marker size derive from the shared document options, so another test's
    // changes would alter the numbers below.
    DocOptions_Current().SetToDefault();
    // Empty data has no path at all, so callers must be ready for a null pointer.
    EXPECT_EQ(TrecMelodyLinesData().CreatePath_Total(), nullptr);

    // One note: a level line 0.8 digit widths long.
    const TrecMelodyLinesData one = Make(6.0f, {{3.0f, 60}});
    const TGPRectF r1 = one.CreatePath_Lines()->GetBounds();
    // With a digit width of 2.4 the line is 1.92 long and centred on the note, hence the left edge
    // at -0.96.
    EXPECT_NEAR(r1.Width, 0.8f * 2.4f, 1e-4f);
    EXPECT_NEAR(r1.X, -0.96f, 1e-4f);
    EXPECT_NEAR(r1.Y, 3.0f, 1e-4f);

    TrecMelodyLinesData three = Make(6.0f, {{0.0f, 60}, {5.0f, 67}, {10.0f, 60}});
    three.bCurve = false;
    EXPECT_EQ(three.CreatePath_Lines()->GetPointCount(), 3);
    three.bCurve = true;
    const PGPGraphicsPath curve = three.CreatePath_Lines();
    // A curve needs extra control points, but it must still begin and end exactly on the first and
    // last notes.
    EXPECT_GT(curve->GetPointCount(), 3);
    EXPECT_EQ(curve->GetPathPoints().front(), TGPPointF(0, 6));
    EXPECT_EQ(curve->GetPathPoints().back(), TGPPointF(10, 6));

    // Markers: squares of 0.3 digit heights around each point.
    three.bWithMarker = true;
    const TGPRectF all = three.CreatePath_Total()->GetBounds();
    // The outline grows by half a marker on each side: 0.3 * 3.0 = 0.9 wide, so 0.45 beyond the
    // points.
    EXPECT_NEAR(all.X, -0.45f, 1e-4f);
    EXPECT_NEAR(all.GetRight(), 10.45f, 1e-4f);
    EXPECT_NEAR(all.GetBottom(), 6.45f, 1e-4f);
    EXPECT_EQ(three.CreatePath_Markers()->GetFigureCount(), 3);
}

TEST(MelodyLinesTest, TextRoundTrip)
{
    TrecMelodyLinesData d = Make(6.0f, {{20.0f, 60}, {25.5f, 64}});
    d.MidiNoteRange = TQXRange(55, 20);
    d.bWithMarker = true;
    const QString text = d.ToABCText();
    // The field order is height, range start, range count, curve, marker, then x and note pairs.
    // Lengths are written with two decimals.
    EXPECT_EQ(text, QStringLiteral("{xlx:6.00,55,20,True,True,20.00,60,25.50,64}"));
    TrecMelodyLinesData back;
    ASSERT_TRUE(back.FromABCText(text));
    EXPECT_EQ(back.ToABCText(), text);
    EXPECT_EQ(back.MidiNoteRange, TQXRange(55, 20));

    // Flags may be 0, 1, or true and false in either case. At least one full pair must follow the
    // five leading fields. An out-of-range note is skipped, but text that is not a number makes
    // the whole read fail with no items.
    struct
    {
        const char* Text;
        bool bOk;
        int Items;
    } const cases[] = {
        {"6,-1,0,1,0,0,60", true, 1},
        {"6,-1,0,true,FALSE,0,60,3,200,5,62", true, 2}, // the note 200 is left out
        {"6,-1,0,1,0,0", false, 0},
        {"6,-1,0,maybe,0,0,60", false, 0},
        {"6,-1,0,1,0,0,sixty", false, 0},
    };
    for (const auto& c : cases)
    {
        TrecMelodyLinesData x;
        EXPECT_EQ(x.FromParamText(QString::fromUtf8(c.Text)), c.bOk) << c.Text;
        EXPECT_EQ(x.GetItemCount(), c.Items) << c.Text;
    }
}

TEST(LinesAndCurvesTest, FlagsAndTextRoundTrip)
{
    TrecLinesAndCurvesData d;
    d.Points = {{0, 0}, {1.5f, -2}, {3, 0.25f}};
    d.bArrow = true;
    d.bDashed = true;
    EXPECT_TRUE(d.IsStroke());
    EXPECT_TRUE(d.WithArrow());
    const QString text = d.ToABCText();
    // The points come first and the last six fields are flags, so the number of points follows
    // from the field count.
    EXPECT_EQ(text, QStringLiteral("{lac:0.00,0.00,1.50,-2.00,3.00,0.25,False,False,False,True,True,False}"));
    TrecLinesAndCurvesData back;
    ASSERT_TRUE(back.FromABCText(text));
    EXPECT_EQ(back.Points, d.Points);
    EXPECT_EQ(back.ToABCText(), text);

    // An arrow needs an open, unfilled line: closing or filling suppresses it although bArrow
    // stays set.
    back.bClosed = true;
    EXPECT_FALSE(back.WithArrow());
    back.bClosed = false;
    back.bFill = true;
    EXPECT_FALSE(back.WithArrow());
    EXPECT_FALSE(back.IsStroke());

    // Eleven fields are one short of three points and six flags. The failed read also empties the
    // points held before.
    EXPECT_FALSE(back.FromParamText(QStringLiteral("0,0,1,1,2,2,0,0,0,0,0")));
    EXPECT_TRUE(back.Points.empty());
    EXPECT_FALSE(back.FromParamText(QStringLiteral("0,0,1,1,2,2,0,0,0,0,0,yes")));
    EXPECT_FALSE(back.FromParamText(QStringLiteral("0,0,1,x,2,2,0,0,0,0,0,0")));
    // An odd count leaves the unpaired coordinate out.
    ASSERT_TRUE(back.FromParamText(QStringLiteral("0,0,1,1,2,2,9,1,0,0,0,0,0")));
    EXPECT_EQ(back.Points.size(), 3u);
    EXPECT_TRUE(back.bCurve);
}

TEST(MelodyLinesTest, OperationInfoDefaults)
{
    TrecMelodyLinesOperationInfo info;
    // Values that differ from the defaults are set first, so the checks show that SetToDefault
    // really overwrites them.
    info.Height_mm = 1;
    info.bIgnoreRest = true;
    info.SetToDefault();
    EXPECT_FLOAT_EQ(info.GapY_mm, 3.0f);
    EXPECT_FLOAT_EQ(info.Height_mm, 6.0f);
    EXPECT_EQ(info.Color, 0xFF800000u);
    EXPECT_TRUE(info.bOcupy && info.bLyricMoveDown && info.bCurve && info.bAddPointForLongDuration);
    EXPECT_FALSE(info.bWithMarker || info.bIgnoreRest);
}

} // namespace
