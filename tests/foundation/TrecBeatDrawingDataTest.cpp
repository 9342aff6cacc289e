/*
 * Checks a zigzag line that shows beats: its geometry, arrow heads, validity rules and text form.
 * Positions and durations are whole sixteenths, or thirty-seconds with bUnitIs32th, and become
 * points in millimetres. In the 2/4 cases a beat is a V, down and up again around y = 0; in 3/4
 * the strokes run round a triangle, and the two kinds have separate point functions. Make builds
 * most of the objects and ExpectPoints compares the point lists.
 */
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecBeatDrawingOperationInfo.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets only meter, durations and start. Height 4.5, width factor 0.65 and the options keep their
// defaults, on which the expected numbers rest.
TrecBeatDrawingData Make(int AFenZi, int AFenMu, std::initializer_list<std::int32_t> ADurations, int AStart = 0)
{
    TrecBeatDrawingData d;
    d.Meter.Initialize(AFenZi, AFenMu);
    d.DurationArray_16th = ADurations;
    d.StartBeatPos_16th = AStart;
    return d;
}

void ExpectPoints(const TZvk4PointFArray& AActual, std::initializer_list<TGPPointF> AExpected)
{
    // Leaves this helper before the loop can index past a shorter array; the calling test still
    // goes on.
    ASSERT_EQ(AActual.size(), AExpected.size());
    int i = 0;
    for (const TGPPointF& e : AExpected)
    {
        EXPECT_NEAR(AActual[i].X, e.X, 1e-4f) << "point " << i;
        EXPECT_NEAR(AActual[i].Y, e.Y, 1e-4f) << "point " << i;
        ++i;
    }
}

// Height times width factor: 4.5 * 0.65 = 2.925 mm.
constexpr float W = 4.5f * 0.65f; // default half-beat width

TEST(BeatDrawingTest, DefaultsAndValidity)
{
    TrecBeatDrawingData d;
    EXPECT_EQ(d.StartBeatPos_16th, 0);
    EXPECT_FLOAT_EQ(d.Height_mm, 4.5f);
    EXPECT_FLOAT_EQ(d.WidthCoef_HalfBeat, 0.65f);
    EXPECT_FALSE(d.bDashed);
    EXPECT_FALSE(d.bUnitIs32th);
    EXPECT_EQ(d.ArrowStyle, 0);
    EXPECT_TRUE(d.Meter.Equal(2, 4));
    EXPECT_FALSE(d.IsValid()); // no durations yet

    struct
    {
        const char* Name;
        void (*Change)(TrecBeatDrawingData&);
        bool bValid;
    } const cases[] = {
        {"plain", [](TrecBeatDrawingData&) {}, true},
        {"height 1", [](TrecBeatDrawingData& x) { x.Height_mm = 1.0f; }, false},
        {"height 50", [](TrecBeatDrawingData& x) { x.Height_mm = 50.0f; }, false},
        {"coef 0", [](TrecBeatDrawingData& x) { x.WidthCoef_HalfBeat = 0.0f; }, true},
        {"coef 20", [](TrecBeatDrawingData& x) { x.WidthCoef_HalfBeat = 20.0f; }, false},
        {"start 99", [](TrecBeatDrawingData& x) { x.StartBeatPos_16th = 99; }, true},
        {"start 100", [](TrecBeatDrawingData& x) { x.StartBeatPos_16th = 100; }, false},
        {"start -1", [](TrecBeatDrawingData& x) { x.StartBeatPos_16th = -1; }, false},
        {"duration 100", [](TrecBeatDrawingData& x) { x.DurationArray_16th.append(100); }, false},
        {"duration -1", [](TrecBeatDrawingData& x) { x.DurationArray_16th.append(-1); }, false},
    };
    for (const auto& c : cases)
    {
        // Each change is applied to a fresh valid object, so a false result comes from that change
        // alone. A start of 99 is still accepted, and so is a width factor of 0.
        TrecBeatDrawingData x = Make(2, 4, {4});
        c.Change(x);
        EXPECT_EQ(x.IsValid(), c.bValid) << c.Name;
    }
}

TEST(BeatDrawingTest, OptionsValuePacksThreeFields)
{
    TrecBeatDrawingData d;
    // Bit 0 is bDashed, bit 1 is bUnitIs32th and the bits above hold the arrow style: 7 = 1 + 2 +
    // 4 * 1, and 22 = 2 + 4 * 5.
    d.UpdateOptionsFromValue(7);
    EXPECT_TRUE(d.bDashed);
    EXPECT_TRUE(d.bUnitIs32th);
    EXPECT_EQ(d.ArrowStyle, 1);
    EXPECT_EQ(d.GetValueFromOptions(), 7);
    d.UpdateOptionsFromValue(22);
    EXPECT_FALSE(d.bDashed);
    EXPECT_TRUE(d.bUnitIs32th);
    EXPECT_EQ(d.ArrowStyle, 5);
}

TEST(BeatDrawingTest, BeatLengthsFollowMeterAndUnit)
{
    // A beat is one note of the lower number, so 6/8 gives 16 / 8 = 2. With bUnitIs32th the same
    // beat counts double, 8 instead of 4, despite the _16th in the method names.
    struct
    {
        int FenZi, FenMu;
        bool b32;
        int Beat, Half;
    } const cases[] = {
        {2, 4, false, 4, 2}, {6, 8, false, 2, 1}, {2, 2, false, 8, 4}, {2, 4, true, 8, 4},
    };
    for (const auto& c : cases)
    {
        TrecBeatDrawingData d = Make(c.FenZi, c.FenMu, {4});
        d.bUnitIs32th = c.b32;
        EXPECT_EQ(d.GetBeatDV_16th(), c.Beat) << c.FenZi << "/" << c.FenMu;
        EXPECT_EQ(d.GetHalfBeatDV_16th(), c.Half) << c.FenZi << "/" << c.FenMu;
    }
    TrecBeatDrawingData narrow = Make(2, 4, {4});
    // A factor of 0 would give no width at all; 0.2 mm is used instead.
    narrow.WidthCoef_HalfBeat = 0.0f;
    EXPECT_FLOAT_EQ(narrow.GetHalfBeatWidth_mm(), 0.2f);
}

TEST(BeatDrawingTest, QuarterIn24IsOneV)
{
    const TrecBeatDrawingData d = Make(2, 4, {4});
    // A quarter is two half beats, down from -2.25 to 2.25 and up again, half the height on either
    // side of 0. GetBounds reports the same shape with its corner at 0, 0.
    ExpectPoints(d.GetAllPtPosArray_ForNonThreeBeat(), {{0, -2.25f}, {W, 2.25f}, {2 * W, -2.25f}});
    EXPECT_FLOAT_EQ(d.GetTotalWidth_mm(), 2 * W);
    EXPECT_EQ(d.GetBounds(), TGPRectF(0, 0, 2 * W, 4.5f));
}

TEST(BeatDrawingTest, DurationsJoinWithoutRepeatingPoints)
{
    // An eighth then a dotted eighth from position 2: 2..4, 4..7.
    const TrecBeatDrawingData d = Make(2, 4, {2, 3}, 2);
    // The start adds the durations before it, 2 + 2 = 4, and the end is 4 + 3 = 7. Index 5 does
    // not exist and gives the start position 2.
    EXPECT_EQ(d.GetStartBeatPosFromDurationIndex(1), 4);
    EXPECT_EQ(d.GetEndBeatPosFromDurationIndex(1), 7);
    EXPECT_EQ(d.GetStartBeatPosFromDurationIndex(5), 2);
    EXPECT_EQ(d.GetMinBeatPos(), 2);
    EXPECT_EQ(d.GetMaxBeatPos(), 7);
    // x counts from the first position, 2, so position 4 lies at (4 - 2) / 2 * W = W. Position 7
    // is halfway between the bottom at 6 and the top at 8, hence y = 0.
    ExpectPoints(d.GetPtPosArrayFromDurationIndex_ForNonThreeBeat(1), {{W, -2.25f}, {2 * W, 2.25f}, {2.5f * W, 0}});
    ExpectPoints(d.GetAllPtPosArray_ForNonThreeBeat(),
                 {{0, 2.25f}, {W, -2.25f}, {2 * W, 2.25f}, {2.5f * W, 0}});
    EXPECT_FLOAT_EQ(d.GetTotalWidth_mm(), 2.5f * W);
}

TEST(BeatDrawingTest, ThreeBeatGoesAroundTheTriangle)
{
    const TrecBeatDrawingData d = Make(3, 4, {4, 4, 4});
    ASSERT_TRUE(d.IsThreeBeat());
    // Each beat draws one side: from the top to the bottom left, along the base, and back to the
    // top.
    ExpectPoints(d.GetAllPtPosArray_ForThreeBeat(), {{W, -2.25f}, {0, 2.25f}, {2 * W, 2.25f}, {W, -2.25f}});
    float minX = 0;
    float maxX = 0;
    d.GetHorzInfo_ForThreeBeat(minX, maxX);
    EXPECT_NEAR(minX, 0.0f, 1e-5f);
    EXPECT_NEAR(maxX, 2 * W, 1e-5f);
    EXPECT_NEAR(d.GetTotalWidth_mm(), 2 * W, 1e-5f);

    // The first beat alone only covers the left side.
    const TrecBeatDrawingData first = Make(3, 4, {4});
    EXPECT_NEAR(first.GetTotalWidth_mm(), W, 1e-5f);
}

TEST(BeatDrawingTest, CheckDurationArrayKeepsOneTriangle)
{
    TrecBeatDrawingData d = Make(3, 4, {4, 4, 4}, 14);
    // The triangle holds 12 sixteenths. Start 14 wraps to 14 - 12 = 2, and after 4 + 4 the line is
    // at 10, so the last duration is cut to 2 to end at 12. Other meters are left alone.
    d.CheckDurationArray_ForThreeBeat();
    EXPECT_EQ(d.StartBeatPos_16th, 2);
    EXPECT_EQ(d.DurationArray_16th, (QList<std::int32_t>{4, 4, 2}));

    TrecBeatDrawingData twoBeat = Make(2, 4, {4, 4, 4}, 14);
    twoBeat.CheckDurationArray_ForThreeBeat();
    EXPECT_EQ(twoBeat.StartBeatPos_16th, 14);
    EXPECT_EQ(twoBeat.DurationArray_16th.size(), 3);
}

TEST(BeatDrawingTest, TripletFillingOneBeatIsSpecial)
{
    // The 9 units stand for one beat, drawn as a single V from position 0 to 9. Position 3 is a
    // third of the beat and so two thirds of the way down, the 0.67 below. The bottom of the V
    // falls between 3 and 6 and becomes a point of its own.
    const TrecBeatDrawingData d = Make(2, 4, {3, 3, 3}, 5);
    ASSERT_TRUE(d.IsSpecial_3Tuplet());
    EXPECT_EQ(d.GetStartBeatPos_ForFirstDuration(), 0); // the start does not count
    ExpectPoints(d.GetAllPtPosArray_ForNonThreeBeat(), {{0, -2.25f},
                                                        {0.67f * W, 0.67f * 4.5f - 2.25f},
                                                        {W, 2.25f},
                                                        {1.33f * W, 0.67f * 4.5f - 2.25f},
                                                        {2 * W, -2.25f}});
    EXPECT_FLOAT_EQ(d.GetTotalWidth_mm(), 2 * W);
    EXPECT_TRUE(d.BeatPosIsAtFullBeat(9));
    EXPECT_TRUE(d.BeatPosIsAtHalfBeat(3));
    EXPECT_TRUE(d.BeatPosIsAtHalfBeatOrFullBeat(6));
    EXPECT_FALSE(d.BeatPosIsAtHalfBeatOrFullBeat(4));

    TrecBeatDrawingData in32 = d;
    in32.bUnitIs32th = true;
    // The same durations are not special in thirty-seconds or in 3/4.
    EXPECT_FALSE(in32.IsSpecial_3Tuplet());
    EXPECT_FALSE(Make(3, 4, {3, 3, 3}).IsSpecial_3Tuplet());
}

TEST(BeatDrawingTest, BeatPositions)
{
    const TrecBeatDrawingData simple = Make(2, 4, {8});
    const TrecBeatDrawingData triple = Make(3, 4, {12});
    // In the 3/4 triangle 0 and 12 are full and 4 is half. Position 8 is neither, yet the combined
    // test accepts it, so for that meter it is more than an or of the other two.
    struct
    {
        int Pos;
        bool bFull, bHalf, bEither;
        bool bTripleFull, bTripleHalf, bTripleEither;
    } const cases[] = {
        {0, true, false, true, true, false, true},    {1, false, false, false, false, false, false},
        {2, false, true, true, false, false, false},  {4, true, false, true, false, true, true},
        {6, false, true, true, false, false, false},  {8, true, false, true, false, false, true},
        {12, true, false, true, true, false, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(simple.BeatPosIsAtFullBeat(c.Pos), c.bFull) << c.Pos;
        EXPECT_EQ(simple.BeatPosIsAtHalfBeat(c.Pos), c.bHalf) << c.Pos;
        EXPECT_EQ(simple.BeatPosIsAtHalfBeatOrFullBeat(c.Pos), c.bEither) << c.Pos;
        EXPECT_EQ(triple.BeatPosIsAtFullBeat(c.Pos), c.bTripleFull) << c.Pos;
        EXPECT_EQ(triple.BeatPosIsAtHalfBeat(c.Pos), c.bTripleHalf) << c.Pos;
        EXPECT_EQ(triple.BeatPosIsAtHalfBeatOrFullBeat(c.Pos), c.bTripleEither) << c.Pos;
    }
}

TEST(BeatDrawingTest, ArrowStylesChooseThePositions)
{
    // The counts are arrow heads per duration. Style 4 draws none, and style 5 only one on the
    // last duration.
    struct
    {
        int Style;
        int CountFirst, CountLast;
    } const cases[] = {
        {0, 1, 1}, {1, 2, 2}, {2, 1, 1}, {3, 1, 1}, {4, 0, 0}, {5, 0, 1},
    };
    for (const auto& c : cases)
    {
        TrecBeatDrawingData d = Make(2, 4, {4, 4});
        d.ArrowStyle = c.Style;
        EXPECT_EQ(d.GetArrowPtArrayFromDurationIndex(0).size(), std::size_t(c.CountFirst)) << c.Style;
        EXPECT_EQ(d.GetArrowPtArrayFromDurationIndex(1).size(), std::size_t(c.CountLast)) << c.Style;
    }
    EXPECT_TRUE(Make(2, 4, {4}).GetArrowPtArrayFromBeatPos(0).empty());
}

TEST(BeatDrawingTest, ArrowHeadPointsAlongTheLastStroke)
{
    // The expected arrow length depends on the digit width, so the shared document options are put
    // in a known state first.
    DocOptions_Current().SetToDefault();
    const TrecBeatDrawingData d = Make(2, 4, {4});
    const TZvk4PointFArray a = d.GetArrowPtArrayFromBeatPos(4);
    ASSERT_EQ(a.size(), 4u);
    const TGPPointF tip = d.GetPtPosFromBeatPos_ForNonThreeBeat(4);
    // Position 3 lies on the last stroke, which runs from 2 to 4, so the step from 3 to 4 gives
    // its direction.
    const TGPPointF from = d.GetPtPosFromBeatPos_ForNonThreeBeat(3);
    // The two points at the tip straddle the end point; the tail lies 7 tenths of a digit
    // width back along the stroke.
    EXPECT_NEAR((a[1].X + a[2].X) / 2, tip.X, 1e-4f);
    EXPECT_NEAR((a[1].Y + a[2].Y) / 2, tip.Y, 1e-4f);
    const float dx = tip.X - from.X;
    const float dy = tip.Y - from.Y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float back = 7 * GetDigitWidth_Tenth();
    EXPECT_NEAR((a[0].X + a[3].X) / 2, tip.X - back * dx / len, 1e-4f);
    EXPECT_NEAR((a[0].Y + a[3].Y) / 2, tip.Y - back * dy / len, 1e-4f);
}

TEST(BeatDrawingTest, ArrowsAtOddSixteenthsAreNudged)
{
    TrecBeatDrawingData plain = Make(2, 4, {1});
    TrecBeatDrawingData other = plain;
    other.ArrowStyle = 2; // no nudge outside style 0
    const float k = plain.WidthCoef_HalfBeat;
    // Since W = 4.5 * k, the roots cancel and v = 0.06 * 4.5 = 0.27. The nudge of k * v and v runs
    // along the stroke, down at position 1 and up at position 3, hence the changing sign.
    const float v = 0.06f * std::sqrt(4.5f * 4.5f + W * W) / std::sqrt(k * k + 1);
    for (int pos : {1, 3})
    {
        const TZvk4PointFArray a = plain.GetArrowPtArrayFromBeatPos(pos);
        const TZvk4PointFArray b = other.GetArrowPtArrayFromBeatPos(pos);
        ASSERT_EQ(a.size(), 4u);
        EXPECT_NEAR(a[0].X - b[0].X, k * v, 1e-4f) << pos;
        EXPECT_NEAR(a[0].Y - b[0].Y, pos == 1 ? v : -v, 1e-4f) << pos;
    }
    // Position 2 is the corner of the V and must not move.
    const TZvk4PointFArray even = plain.GetArrowPtArrayFromBeatPos(2);
    EXPECT_EQ(even[0], other.GetArrowPtArrayFromBeatPos(2)[0]);
}

TEST(BeatDrawingTest, AdjustLengthScalesTheWidth)
{
    TrecBeatDrawingData d = Make(2, 4, {4, 2});
    EXPECT_FLOAT_EQ(d.GetTotalWidth_mm(), 3 * W);
    // Stretching 3 half beats to 6 * W doubles the factor from 0.65 to 1.3.
    d.AdjustLength(6 * W);
    EXPECT_FLOAT_EQ(d.WidthCoef_HalfBeat, 1.3f);
    EXPECT_FLOAT_EQ(d.GetTotalWidth_mm(), 6 * W);

    std::vector<TZvk4PointFArray> arrays{{{1, 1}}, {{2, 3}, {0, 0}}};
    TrecBeatDrawingData::PtsArray_Offset(arrays, {1, -1});
    EXPECT_EQ(arrays[1][0], TGPPointF(3, 2));
    EXPECT_EQ(arrays[0][0], TGPPointF(2, 0));
}

TEST(BeatDrawingTest, TextRoundTrip)
{
    TrecBeatDrawingData d = Make(3, 8, {2, 1, 3}, 1);
    d.Height_mm = 5.0f;
    d.UpdateOptionsFromValue(5);
    const QString text = d.ToABCText();
    // The order is meter, start, height, width factor, options, durations, with a comma after each
    // duration. The options value 5 = 1 + 4 * 1 means dashed with arrow style 1.
    EXPECT_EQ(text, QStringLiteral("{hpf:3/8,1,5.00,0.65,5,2,1,3,}"));
    TrecBeatDrawingData back;
    ASSERT_TRUE(back.FromABCText(text));
    EXPECT_EQ(back.ToABCText(), text);
    EXPECT_TRUE(back.Meter.Equal(3, 8));
    EXPECT_EQ(back.DurationArray_16th, d.DurationArray_16th);
    EXPECT_TRUE(back.bDashed);
    EXPECT_EQ(back.ArrowStyle, 1);
}

TEST(BeatDrawingTest, ParamTextReading)
{
    // The fifth field may be a number or a true/false word. A trailing comma adds no duration, and
    // a text without durations still reads successfully.
    struct
    {
        const char* Text;
        bool bOk;
        bool bDashed;
        int Durations;
    } const cases[] = {
        {"2/4, 0, 4.5, 0.65, True, 4, 4", true, true, 2},
        {"2/4,0,4.5,0.65,false,4,", true, false, 1},
        {"2/4,0,4.5,0.65,1,4", true, true, 1},
        {"2/4,0,4.5,0.65,0", true, false, 0},
        {"2/4,0,4.5,0.65", false, false, 0},
        {"2-4,0,4.5,0.65,0,4", false, false, 0},
        {"2/4,0,high,0.65,0,4", false, false, 0},
        {"2/4,0,4.5,0.65,0,4,x", false, false, 0},
        {"2/4,0,4.5,0.65,dashed,4", false, false, 0},
    };
    for (const auto& c : cases)
    {
        TrecBeatDrawingData d;
        // Starting from 9 shows that a failed read resets the object to its defaults. The row
        // ending in x fails after a good 4, yet no duration may remain.
        d.Height_mm = 9.0f;
        EXPECT_EQ(d.FromParamText(QString::fromUtf8(c.Text)), c.bOk) << c.Text;
        EXPECT_EQ(d.bDashed, c.bDashed) << c.Text;
        EXPECT_EQ(d.GetDurationCount(), c.Durations) << c.Text;
        if (!c.bOk)
        {
            EXPECT_FLOAT_EQ(d.Height_mm, 4.5f) << c.Text;
        }
    }
    TrecBeatDrawingData d;
    // The parameters are readable; the tag makes it fail.
    EXPECT_FALSE(d.FromABCText(QStringLiteral("{xlx:2/4,0,4.5,0.65,0,4}")));
}

TEST(BeatDrawingTest, OperationInfoDefaults)
{
    TrecBeatDrawingOperationInfo info;
    // Changed first, so that the checks below show SetToDefault writing these two fields.
    info.DivideType = bddtByNote;
    info.Color = 0;
    info.SetToDefault();
    EXPECT_FLOAT_EQ(info.GapY_mm, 3.0f);
    EXPECT_FLOAT_EQ(info.Height_mm, 4.5f);
    EXPECT_EQ(info.Color, 0xFF800000u);
    EXPECT_EQ(info.DivideType, bddtByOneBeat);
    EXPECT_TRUE(info.bUseDashedStyleForRest && info.bOcupy && info.bLyricMoveDown && info.bCenterAlign &&
                info.bTriangleFor34Beat);
    EXPECT_FALSE(info.bTriangleFor3Tuplet);
    EXPECT_EQ(info.ArrowStyle, 0);
}

} // namespace
