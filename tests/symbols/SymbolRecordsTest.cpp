/*
 * Checks small value records of the symbol code against their text form and their limits. The
 * hide-level and arc tests write a record as text and parse that text back, so a change to a
 * writer needs the matching change in its parser. The coefficient tests work on numbers alone:
 * they set, scale or zoom a locked spacing coefficient and look at the dash spacings that must
 * move with it. Each test builds its own records, so the tests can run in any order.
 */
#include "symbols/ZvkABCNoteToken.h"
#include "symbols/TrecSymbolHideLevel.h"
#include "symbols/TrecZvk4ArcABCInfo.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// googletest finds this printer by argument-dependent lookup, so it stands beside QString in the
// global namespace. Inside the unnamed namespace below, the lookup would miss it.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = TQXRange;

R Whole(const QString& s)
{
    return R(0, int(s.size()));
}

TEST(SymbolRecordsTest, HideLevelKeywords)
{
    // Sets with a keyword are written as that keyword, the rest as Detail and the decimal number.
    // 519 is 512 + 7 and 515 is 512 + 3, hence the keywords of 7 and 3 with a 2 behind them.
    struct Case { int set; QString text; };
    const Case cases[] = {
        {0, "All"},          {1023, "None"},           {7, "UnderlineOnly"}, {3, "DigitExclude"},
        {519, "UnderlineOnly2"}, {515, "DigitExclude2"}, {511, "Other"},     {512, "Note"},
        {127, "Detail127"},  {5, "Detail5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecSymbolHideLevel h;
        h.FromInteger(c.set);
        EXPECT_EQ(h.ToABCText(), c.text);
        TrecSymbolHideLevel back;
        // 999 is in no case, so a parser that succeeds without writing its result fails below.
        back.FromInteger(999);
        int end = -1;
        ASSERT_TRUE(ABC_Parse_HideLevel(c.text, Whole(c.text), back, end));
        EXPECT_EQ(back.ToInteger(), c.set);
        // The end is the index of the last character read, not one past it: "All" gives 2.
        EXPECT_EQ(end, c.text.size() - 1);
    }

    TrecSymbolHideLevel h;
    int end = -1;
    const QString lower = QStringLiteral("detail5");
    // Keywords are read without regard to case. 5 is 4 + 1, so two flags are set and the
    // accidental between them stays clear.
    ASSERT_TRUE(ABC_Parse_HideLevel(lower, Whole(lower), h, end));
    EXPECT_TRUE(h.bHideDigit());
    EXPECT_FALSE(h.bHideAccidental());
    EXPECT_TRUE(h.bHideOctaveDot());
    const QString longer = QStringLiteral("underlineonly2x");
    // The longest keyword has to win, since "UnderlineOnly" (7) is a prefix of this one. The 14
    // characters end at index 13 and the trailing x is left unread.
    ASSERT_TRUE(ABC_Parse_HideLevel(longer, Whole(longer), h, end));
    EXPECT_EQ(h.ToInteger(), 519);
    EXPECT_EQ(end, 13);
    // Unlike the keyword above, a Detail number followed by a letter is refused. A failed parse
    // also clears the set, which held 3, and puts -1 in the end.
    for (const QString s : {"Detail", "Detailx", "Foo", "Detail5x"})
    {
        SCOPED_TRACE(s.toStdString());
        h.FromInteger(3);
        EXPECT_FALSE(ABC_Parse_HideLevel(s, Whole(s), h, end));
        EXPECT_TRUE(h.IsNone());
        EXPECT_EQ(end, -1);
    }

    h.FromInteger(0xFFFF);
    EXPECT_EQ(h.ToInteger(), 1023);
    // The predicates and the text run opposite ways: the set 1023 is IsAll here, yet its text is
    // "None".
    EXPECT_TRUE(h.IsAll());
    h.FromSimpleLevel(0);
    EXPECT_TRUE(h.IsNone());
    h.FromSimpleLevel(8);
    EXPECT_TRUE(h.IsNone());
    TZvk4SymbolHideLevel level;
    h.FromInteger(127);
    // The out value is written on failure too; level has no initial value, so the next check
    // depends on that.
    EXPECT_FALSE(h.IsSimpleLevel(level));
    EXPECT_EQ(level, shlNone);
}

TEST(SymbolRecordsTest, ChangeAWCoefScalesLockedDashSpacing)
{
    TrecZvk4SymbolControlOptions_AWCoef aw;
    aw.AWCoef = 2.0f;
    aw.RightLineSpacingCoefArray = {0.8f, 0.6f, 0, 0, 0, 0, 0};
    // The dashes scale by new over old coefficient, 1 / 2, so 0.8 becomes 0.4 and 0.6 becomes 0.3.
    aw.ChangeAWCoef(1.0f);
    EXPECT_FLOAT_EQ(aw.AWCoef, 1.0f);
    EXPECT_FLOAT_EQ(aw.RightLineSpacingCoefArray[0], 0.4f);
    EXPECT_FLOAT_EQ(aw.RightLineSpacingCoefArray[1], 0.3f);

    aw.ChangeAWCoef(0.0f);
    EXPECT_TRUE(aw.IsDefault());
    EXPECT_TRUE(aw.RightLineSpacingCoefIsAllZero());

    aw.RightLineSpacingCoefArray[0] = 0.5f; // dash spacing without a locked coefficient
    // From an old coefficient of 0 there is no ratio to scale by, so the stray dash spacing is
    // dropped.
    aw.ChangeAWCoef(3.0f);
    EXPECT_FLOAT_EQ(aw.AWCoef, 3.0f);
    EXPECT_TRUE(aw.RightLineSpacingCoefIsAllZero());
}

// Whatever sets a locked coefficient, it stays within 64 digit widths; a value that is not
// finite unlocks.
TEST(SymbolRecordsTest, LockedCoefficientsStayWithinTheirBound)
{
    using TSet = void (*)(TrecZvk4SymbolControlOptions_AWCoef&);
    // Set acts on a record with coefficient 2 and first dash 0.5; the last two fields are what it
    // must leave behind.
    struct TCase
    {
        const char* Name;
        TSet Set;
        float AWCoef;
        float Dash0;
    };
    // Locking leaves the dashes alone, while changing scales them by the bounded coefficient: 64 /
    // 2 = 32, and 0.5 x 32 = 16. Zooming bounds the dash itself at 64 as well.
    const TCase Cases[] = {
        {"lock", [](TrecZvk4SymbolControlOptions_AWCoef& a) { a.LockTo(1e9f); }, 64.0f, 0.5f},
        {"initialize", [](TrecZvk4SymbolControlOptions_AWCoef& a) { a.InitializeToLock(-1e9f); }, -64.0f, 0.5f},
        {"change", [](TrecZvk4SymbolControlOptions_AWCoef& a) { a.ChangeAWCoef(1e6f); }, 64.0f, 16.0f}, // dashes x 32
        {"zoom", [](TrecZvk4SymbolControlOptions_AWCoef& a) { a.Zoom(1e9f); }, 64.0f, 64.0f},
        {"not finite", [](TrecZvk4SymbolControlOptions_AWCoef& a) { a.ChangeAWCoef(std::nanf("")); }, 0.0f, 0.0f},
        {"within", [](TrecZvk4SymbolControlOptions_AWCoef& a) { a.LockTo(63.5f); }, 63.5f, 0.5f},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4SymbolControlOptions_AWCoef aw;
        aw.AWCoef = 2.0f;
        aw.RightLineSpacingCoefArray = {0.5f, 0, 0, 0, 0, 0, 0};
        c.Set(aw);
        EXPECT_FLOAT_EQ(aw.AWCoef, c.AWCoef);
        EXPECT_FLOAT_EQ(aw.RightLineSpacingCoefArray[0], c.Dash0);
    }
}

TEST(SymbolRecordsTest, ArcStartingTextReadsBack)
{
    struct Case { int tuplet; int duration; float offset; TZvk4ArcArrowStyle arrow; QString text; };
    // Trailing defaults are left out, but a later field brings the earlier ones with it: an arrow
    // alone is written as "{(0:0,0.00,1}". An offset alone leaves the tuplet place empty before
    // its comma.
    const Case cases[] = {
        {0, 0, 0, aasNone, "("},
        {3, 0, 0, aasNone, "{(3}"},
        {3, 2, 0, aasNone, "{(3:2}"},
        {0, 0, 1.5f, aasNone, "{(,1.50}"},
        {3, 2, -0.25f, aasNone, "{(3:2,-0.25}"},
        {0, 0, 0, aasArrow, "{(0:0,0.00,1}"},
        {5, 4, 0.5f, aasHide, "{(5:4,0.50,5}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4ArcABCInfo info;
        info.TupletNumber = c.tuplet;
        info.Duration = c.duration;
        info.ExtraVertOffsetCoef = c.offset;
        info.ArrowStyle = c.arrow;
        EXPECT_EQ(info.ToABCText_ArcStarting(), c.text);

        TZvk4ABCArcStartingsInfoItems items;
        int end = -1;
        ASSERT_TRUE(ABC_SymbolNote_ParseArcStartings(c.text, Whole(c.text), items, end));
        ASSERT_EQ(items.size(), 1);
        // The whole record is compared, so the offsets here are values that two decimals hold
        // exactly.
        EXPECT_EQ(items[0].ABCInfo, info);
        EXPECT_EQ(items[0].TextRange, Whole(c.text));
    }
}

} // namespace
