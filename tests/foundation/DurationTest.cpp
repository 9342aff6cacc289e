/*
 * Checks the helpers for note durations, octaves, digits and accidentals, which are plain
 * functions and need no fixture. One constant table fixes the DV, mark counts and text of each
 * duration. The tests after it find durations from a DV, edit them in place and collect them in
 * arrays. Most rules are rows of input and expected result run through one loop, so a changed rule
 * usually means a changed row. Start values are often picked to differ from the expected result,
 * so that a call which writes nothing fails.
 */
#include "foundation/TZvk4Accidental.h"
#include "foundation/TZvk4Digit.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TZvk4Octave.h"

#include <gtest/gtest.h>

namespace {

// One duration with what the helpers must report for it. DV is measured in units of sd4th, which
// is 1.0.
struct TDurationRow
{
    TZvk4Duration D;
    float DV;
    int Underlines;
    int Dots;
    int Lines;
    // An underscore for each underline, a point for each dot and a dash for each line, in that
    // order.
    const char* Text;
};

// A dot adds half of what came before it: sd16thDotDot is 0.25 + 0.125 + 0.0625 = 0.4375. Each
// dash adds a whole 1.0, so sd2thDot (3.0) is drawn with two dashes and no dot despite its name.
// sdNone has the same DV and the same empty text as sd4th, which matters when a DV is turned back
// into a duration.
const TDurationRow cRows[] = {
    {sdNone, 1.0f, 0, 0, 0, ""},          {sd64th, 0.0625f, 4, 0, 0, "____"},
    {sd32th, 0.125f, 3, 0, 0, "___"},     {sd32thDot, 0.1875f, 3, 1, 0, "___."},
    {sd16th, 0.25f, 2, 0, 0, "__"},       {sd16thDot, 0.375f, 2, 1, 0, "__."},
    {sd16thDotDot, 0.4375f, 2, 2, 0, "__.."}, {sd8th, 0.5f, 1, 0, 0, "_"},
    {sd8thDot, 0.75f, 1, 1, 0, "_."},     {sd8thDotDot, 0.875f, 1, 2, 0, "_.."},
    {sd8thDotDotDot, 0.9375f, 1, 3, 0, "_..."}, {sd4th, 1.0f, 0, 0, 0, ""},
    {sd4thDot, 1.5f, 0, 1, 0, "."},       {sd4thDotDot, 1.75f, 0, 2, 0, ".."},
    {sd4thDotDotDot, 1.875f, 0, 3, 0, "..."}, {sd2th, 2.0f, 0, 0, 1, "-"},
    {sd2thDot, 3.0f, 0, 0, 2, "--"},      {sd1th, 4.0f, 0, 0, 3, "---"},
    {sd1thPlus1, 5.0f, 0, 0, 4, "----"},  {sd1thPlus2, 6.0f, 0, 0, 5, "-----"},
    {sd1thPlus3, 7.0f, 0, 0, 6, "------"}, {sd1thPlus4, 8.0f, 0, 0, 7, "-------"},
};

// The DV is stored exactly, and the drawn parts and the text agree with it.
TEST(DurationTest, EveryValueHasItsDVPartsAndText)
{
    for (const TDurationRow& r : cRows)
    {
        SCOPED_TRACE(int(r.D));
        // Exact comparison of floats works here because each DV is a sum of powers of two, which a
        // float holds without rounding.
        EXPECT_EQ(Duration_ToDV(r.D), r.DV);
        EXPECT_EQ(Duration_ToABCText(r.D), QString::fromLatin1(r.Text));
        // No count can be -1, so an output the call fails to write is noticed.
        int u = -1, d = -1, l = -1;
        Duration_GetElementCountInfo(r.D, u, d, l);
        EXPECT_EQ(u, r.Underlines);
        EXPECT_EQ(d, r.Dots);
        EXPECT_EQ(l, r.Lines);
        // Only marks to the right of the digit count, so sd8th with its single underline gives
        // false.
        EXPECT_EQ(Duration_WithRightDuration(r.D), r.Dots + r.Lines > 0);
        // Every non-empty text reads back as exactly the same number of marks.
        EXPECT_EQ(Duration_ToABCText(r.D).size(), r.Underlines + r.Dots + r.Lines);
    }
}

// Relies on the ordinals from sd64th to sd1thPlus4 being contiguous and in order of length; a new
// value must be inserted at its place by DV. sdNone stays out of the loop because its DV equals
// that of sd4th.
TEST(DurationTest, DVGrowsWithOrdinalAndUnknownOrdinalsAreEmpty)
{
    for (int i = sd64th; i < sd1thPlus4; ++i)
        EXPECT_LT(Duration_ToDV(TZvk4Duration(i)), Duration_ToDV(TZvk4Duration(i + 1))) << i;

    // An ordinal beyond the last duration gives a DV of 0 and an empty text.
    const TZvk4Duration bad = TZvk4Duration(22);
    EXPECT_EQ(Duration_ToDV(bad), 0.0f);
    EXPECT_TRUE(Duration_ToABCText(bad).isEmpty());
    // For an unknown ordinal the counts must stay as the caller set them, so callers have to
    // initialise them.
    int u = 9, d = 9, l = 9;
    Duration_GetElementCountInfo(bad, u, d, l);
    EXPECT_EQ(u, 9);
    EXPECT_EQ(d, 9);
    EXPECT_EQ(l, 9);
}

// The result is true only together with a real duration. A DV of 1.0 fits both sdNone and sd4th,
// and the expected answer is sdNone with false. The tolerance is narrow: 1.505 is 0.005 away from
// sd4thDot and is accepted, while 1.52 is 0.02 away and is not.
TEST(DurationTest, FromDVFindsTheFirstMatchWithinTolerance)
{
    struct
    {
        float DV;
        TZvk4Duration Expected;
        bool Result;
    } const cases[] = {
        {0.75f, sd8thDot, true},  {1.0f, sdNone, false},   {1.3f, sdNone, false},
        {1.505f, sd4thDot, true}, {0.0625f, sd64th, true}, {8.0f, sd1thPlus4, true},
        {0.0f, sdNone, false},    {1.52f, sdNone, false},
    };
    for (const auto& c : cases)
    {
        // No row expects sd2th, so a lookup that finds nothing must still overwrite the variable
        // with sdNone.
        TZvk4Duration d = sd2th;
        EXPECT_EQ(Duration_FromDV(d, c.DV), c.Result) << c.DV;
        EXPECT_EQ(d, c.Expected) << c.DV;
    }
}

TEST(DurationTest, FromDVFloorTakesTheLongestNotAbove)
{
    struct
    {
        float DV;
        float Tolerance;
        TZvk4Duration Expected;
    } const cases[] = {
        {1.3f, 0.05f, sd4th},   {0.01f, 0.05f, sd64th}, {20.0f, 0.05f, sd1thPlus4},
        {1.46f, 0.05f, sd4thDot}, {1.46f, 0.01f, sd4th}, {2.99f, 0.05f, sd2thDot},
    };
    for (const auto& c : cases)
    {
        TZvk4Duration d = sdNone;
        Duration_FromDV_Floor(d, c.DV, c.Tolerance);
        EXPECT_EQ(d, c.Expected) << c.DV << " " << c.Tolerance;
    }
}

// Each row: a routine applied to a value, and the value it must give.
TEST(DurationTest, SingleStepEditsGiveTheListedValues)
{
    using TEdit = void (*)(TZvk4Duration&);
    // Removing underlines keeps the dots, and removing dots keeps the underlines, but a value
    // without dots falls back to sd4th. ToggleUnderline adds one underline and drops a dot where
    // the table has no such value: sd16thDotDot becomes sd32thDot. The plain variant goes on from
    // sd32th to sd64th and turns a dotted value into sd4th. ToggleRightDot leaves sd64th alone, as
    // it has no dotted form.
    struct
    {
        const char* Name;
        TEdit Edit;
        TZvk4Duration From;
        TZvk4Duration To;
    } const cases[] = {
        {"RemoveUnderline", Duration_RemoveUnderline, sd64th, sd4th},
        {"RemoveUnderline", Duration_RemoveUnderline, sd32thDot, sd4thDot},
        {"RemoveUnderline", Duration_RemoveUnderline, sd16thDotDot, sd4thDotDot},
        {"RemoveUnderline", Duration_RemoveUnderline, sd8thDotDotDot, sd4thDotDotDot},
        {"RemoveUnderline", Duration_RemoveUnderline, sd2thDot, sd2thDot},
        {"RemoveRightDot", Duration_RemoveRightDot, sd8th, sd4th},
        {"RemoveRightDot", Duration_RemoveRightDot, sd16thDotDot, sd16th},
        {"RemoveRightDot", Duration_RemoveRightDot, sd8thDotDotDot, sd8th},
        {"RemoveRightDot", Duration_RemoveRightDot, sd1th, sd4th},
        {"ToggleUnderline", Duration_ToggleUnderline, sd64th, sd4th},
        {"ToggleUnderline", Duration_ToggleUnderline, sd16thDotDot, sd32thDot},
        {"ToggleUnderline", Duration_ToggleUnderline, sd8thDotDotDot, sd16thDotDot},
        {"ToggleUnderline", Duration_ToggleUnderline, sdNone, sd8th},
        {"ToggleUnderline", Duration_ToggleUnderline, sd2th, sd8th},
        {"ToggleUnderline_Plain", Duration_ToggleUnderline_Plain, sd32th, sd64th},
        {"ToggleUnderline_Plain", Duration_ToggleUnderline_Plain, sd64th, sd4th},
        {"ToggleUnderline_Plain", Duration_ToggleUnderline_Plain, sd8thDot, sd4th},
        {"ToggleRightDot", Duration_ToggleRightDot, sd4thDotDotDot, sd4th},
        {"ToggleRightDot", Duration_ToggleRightDot, sd16thDotDot, sd16th},
        {"ToggleRightDot", Duration_ToggleRightDot, sd32thDot, sd32th},
        {"ToggleRightDot", Duration_ToggleRightDot, sd64th, sd64th},
        {"ToggleRightDot", Duration_ToggleRightDot, sd2th, sd4thDot},
        {"ToggleRightLine", Duration_ToggleRightLine, sdNone, sd2th},
        {"ToggleRightLine", Duration_ToggleRightLine, sd1thPlus4, sd4th},
        {"ToggleRightLine", Duration_ToggleRightLine, sd8th, sd4th},
    };
    for (const auto& c : cases)
    {
        TZvk4Duration d = c.From;
        c.Edit(d);
        EXPECT_EQ(d, c.To) << c.Name << " of " << int(c.From);
    }
}

// Toggles that cycle come back to where they started.
TEST(DurationTest, TogglesCycle)
{
    // Steps is the exact length of the cycle. For ToggleRightLine, the seven values from sd2th to
    // sd1thPlus4 come first and the eighth step returns to sd4th.
    struct
    {
        void (*Edit)(TZvk4Duration&);
        TZvk4Duration Start;
        int Steps;
    } const cycles[] = {
        {Duration_ToggleUnderline, sd4th, 4},
        {Duration_ToggleUnderline, sd4thDot, 4},
        {Duration_ToggleRightDot, sd8th, 3},
        {Duration_ToggleRightLine, sd4th, 8},
    };
    for (const auto& c : cycles)
    {
        TZvk4Duration d = c.Start;
        for (int i = 0; i < c.Steps; ++i)
        {
            c.Edit(d);
            // Without this check a shorter cycle whose length divides Steps would pass as well.
            if (i + 1 < c.Steps)
            {
                EXPECT_NE(d, c.Start) << "early return at step " << i;
            }
        }
        EXPECT_EQ(d, c.Start) << int(c.Start);
    }
}

TEST(DurationTest, ToggleFineAndCoarse)
{
    // Fine steps go to the neighbouring duration and stop at sd64th and sd1thPlus4. Coarse steps
    // land between sd32th and sd1th and on at most one dot, so sd4th shortens to sd8thDot instead
    // of sd8thDotDotDot, and sd1thPlus3 drops straight to sd1th. A value outside that range is
    // pulled to its nearest end, even against the direction asked for: sd64th made shorter becomes
    // sd32th. sdNone becomes sd4th in each combination.
    struct
    {
        TZvk4Duration From;
        bool bShorter;
        bool bFine;
        TZvk4Duration To;
    } const cases[] = {
        {sd4th, true, true, sd8thDotDotDot}, {sd64th, true, true, sd64th},  {sd4thDot, true, true, sd4th},
        {sdNone, true, true, sd4th},         {sd1thPlus4, false, true, sd1thPlus4}, {sdNone, false, true, sd4th},
        {sd2th, false, true, sd2thDot},
        {sd4th, true, false, sd8thDot},      {sd32th, true, false, sd32th}, {sd16thDotDot, true, false, sd16thDot},
        {sd8thDotDotDot, true, false, sd8thDot}, {sd4thDotDot, true, false, sd4thDot},
        {sd1thPlus3, true, false, sd1th},    {sd64th, true, false, sd32th}, {sdNone, true, false, sd4th},
        {sd4th, false, false, sd4thDot},     {sd1th, false, false, sd1th},  {sd1thPlus2, false, false, sd1th},
        {sd64th, false, false, sd32th},      {sd32thDot, false, false, sd16th}, {sd16thDotDot, false, false, sd8th},
        {sd8thDotDot, false, false, sd4th},  {sd4thDotDotDot, false, false, sd2th}, {sdNone, false, false, sd4th},
    };
    for (const auto& c : cases)
    {
        TZvk4Duration d = c.From;
        Duration_Toggle(d, c.bShorter, c.bFine);
        EXPECT_EQ(d, c.To) << int(c.From) << " shorter=" << c.bShorter << " fine=" << c.bFine;
    }
}

TEST(DurationTest, FromUnderlineCountKeepsTheValueForOtherCounts)
{
    // The index is the number of underlines.
    const TZvk4Duration expected[] = {sd4th, sd8th, sd16th, sd32th, sd64th};
    for (int n = 0; n < 5; ++n)
    {
        TZvk4Duration d = sd2th;
        Duration_FromUnderlineCount(d, n);
        EXPECT_EQ(d, expected[n]);
    }
    // Counts of 5 and -1 have no duration, so the value passed in must survive both calls.
    TZvk4Duration d = sd2th;
    Duration_FromUnderlineCount(d, 5);
    EXPECT_EQ(d, sd2th);
    Duration_FromUnderlineCount(d, -1);
    EXPECT_EQ(d, sd2th);
}

TEST(DurationTest, Arrays)
{
    TZvk4Duration d = sd2th;
    // An empty array does not count as all the same, and the output is reset to sdNone.
    EXPECT_FALSE(DurationArray_AllSame({}, d));
    EXPECT_EQ(d, sdNone);

    TZvk4DurationArray a;
    DurationArray_Add(a, sd8th);
    DurationArray_Add(a, sd8th);
    EXPECT_TRUE(DurationArray_AllSame(a, d));
    EXPECT_EQ(d, sd8th);
    DurationArray_Add(a, sd16th);
    EXPECT_FALSE(DurationArray_AllSame(a, d));
    EXPECT_EQ(d, sd8th);
    EXPECT_EQ(DurationArray_Reverse(a), (TZvk4DurationArray{sd16th, sd8th, sd8th}));

    const TZvk4DurationArray all = DurationArray_GetAll();
    ASSERT_EQ(all.size(), DurationArray_GetAllCount());
    // The 22 rows of cRows less sdNone, which is not offered as a choice.
    EXPECT_EQ(all.size(), 21);
    EXPECT_EQ(all.first(), sd64th);
    EXPECT_EQ(all.last(), sd1thPlus4);
}

// The range is -4 to 4. A step at a limit returns false and leaves the value unchanged, so the
// result tells the caller whether anything moved.
TEST(OctaveTest, StepsStopAtTheLimits)
{
    TZvk4Octave o = 4;
    EXPECT_FALSE(Octave_Up(o));
    EXPECT_EQ(o, 4);
    EXPECT_TRUE(Octave_Down(o));
    EXPECT_EQ(o, 3);
    o = -4;
    EXPECT_FALSE(Octave_Down(o));
    EXPECT_EQ(o, -4);
    EXPECT_TRUE(Octave_Up(o));
    EXPECT_EQ(o, -3);
}

TEST(OctaveTest, DotsTextAndToggle)
{
    // High and low dots exclude each other, and the text repeats g or d once per dot. In these
    // rows the toggle sends 0 to -1, a positive octave to 0 and a negative one to 1, however many
    // dots there were.
    struct
    {
        TZvk4Octave O;
        int High;
        int Low;
        const char* Text;
        TZvk4Octave Toggled;
    } const cases[] = {
        {0, 0, 0, "", -1}, {1, 1, 0, "g", 0}, {4, 4, 0, "gggg", 0}, {-3, 0, 3, "ddd", 1}, {-4, 0, 4, "dddd", 1},
    };
    for (const auto& c : cases)
    {
        int h = -1, l = -1, t = -1;
        Octave_GetDotCounts(c.O, h, l, t);
        EXPECT_EQ(h, c.High) << int(c.O);
        EXPECT_EQ(l, c.Low) << int(c.O);
        EXPECT_EQ(t, c.High + c.Low) << int(c.O);
        EXPECT_EQ(Octave_ToABCText(c.O), QString::fromLatin1(c.Text));
        TZvk4Octave o = c.O;
        Octave_Toggle(o);
        EXPECT_EQ(o, c.Toggled) << int(c.O);
    }
}

// Hidden and unknown digits share the text of Digit0, so the text alone cannot be turned back into
// the digit. A missing accidental and a natural compare as equal in either order, although their
// texts differ.
TEST(DigitAccidentalTest, TextsAndRelations)
{
    EXPECT_EQ(Digit_ToABCText(DigitDrum), "X");
    EXPECT_EQ(Digit_ToABCText(Digit7), "7");
    EXPECT_EQ(Digit_ToABCText(Digit0), "0");
    EXPECT_EQ(Digit_ToABCText(DigitHide), "0");
    EXPECT_EQ(Digit_ToABCText(DigitUnkown), "0");
    EXPECT_FALSE(Digit_Is1to7(Digit0));
    EXPECT_FALSE(Digit_Is1to7(DigitDrum));
    TZvk4Digit d = Digit3;
    Digit_SetToInvalid(d);
    EXPECT_FALSE(Digit_IsValid(d));

    EXPECT_TRUE(Accidental_SameWith(ssNone, ssNatural));
    EXPECT_TRUE(Accidental_SameWith(ssNatural, ssNone));
    EXPECT_FALSE(Accidental_SameWith(ssSharp, ssFlat));
    EXPECT_FALSE(Accidental_SameWith(ssNone, ssSharp));
    EXPECT_EQ(Accidental_ToABCText(ssNatural), "#b");
    EXPECT_EQ(Accidental_ToABCText(ssFlat), "b");
    EXPECT_TRUE(Accidental_ToABCText(ssNone).isEmpty());

    // The variable carries over from step to step, so the order of the array is the whole cycle,
    // ending where it began.
    TZvk4Accidental a = ssNone;
    const TZvk4Accidental order[] = {ssSharp, ssFlat, ssNatural, ssNone};
    for (TZvk4Accidental next : order)
    {
        Accidental_Toggle(a);
        EXPECT_EQ(a, next);
    }
}

} // namespace
