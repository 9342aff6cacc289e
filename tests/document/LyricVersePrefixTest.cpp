/*
 * Feeds lyric verse prefixes such as W1-3@1,1: through ABC_ParseLyricVersePrefix and compares the
 * record it fills with the expected values. The parser gets a text and a range, and reports the
 * index of the last character it took, or -1 when it refuses. Accepted prefixes are then written
 * with ToABCText, and either the text or a second reading of it is compared. The tests at the end
 * build records directly and check their facts and written form without any parsing.
 */
#include "document/TrecZvk4LyricVersePrefix.h"

#include <gtest/gtest.h>

namespace {

// A range is a start and a length, so a text of 7 characters gives (0, 7) and nothing of it is
// hidden from the parser.
TQXRange All(const QString& s)
{
    return TQXRange(0, int(s.size()));
}

TEST(LyricVersePrefixTest, PrefixesReadAndWriteBack)
{
    struct Case
    {
        const char* Text;
        int Verse;  // 0-based
        int Count;
        bool Show;
        bool Lock;
        float Row;  // 0-based, when locked
        TZvk4ABCHorzLocationType Location;
        const char* Written; // the short form
    };
    // The number after the dash is a count, not the last verse: W2-2 gives VerseNumber 1 and
    // VerseCount 2, so it covers verses 2 and 3. A missing location is read as bar 1, note 1 and
    // written out as @1,1. Rows are written from 1 as well, so 2.00 in the group is row 1 in the
    // record.
    const Case Cases[] = {
        {"W:", 0, 1, false, false, 0, hltAbsLocate_BarlineAndNote, "W1@1,1:"},
        {"W2:", 1, 1, false, false, 0, hltAbsLocate_BarlineAndNote, "W2@1,1:"},
        {"W1-3:", 0, 3, false, false, 0, hltAbsLocate_BarlineAndNote, "W1-3@1,1:"},
        {"w1@1,1:", 0, 1, false, false, 0, hltAbsLocate_BarlineAndNote, "W1@1,1:"},
        {"W3@4,2:", 2, 1, false, false, 0, hltAbsLocate_BarlineAndNote, "W3@4,2:"},
        {"W1(True)@1,1:", 0, 1, true, false, 0, hltAbsLocate_BarlineAndNote, "W1(True)@1,1:"},
        {"W1(False,True,2.00)@1,1:", 0, 1, false, true, 1, hltAbsLocate_BarlineAndNote,
         "W1(False,True,2.00)@1,1:"},
        // A second flag that does not read ends the group there; the group still counts.
        {"W1( True , maybe )@1,1:", 0, 1, true, false, 0, hltAbsLocate_BarlineAndNote, "W1(True)@1,1:"},
        {"W2-2(true)||/:", 1, 2, true, false, 0, hltRelLocate_BarlineAndNote, "W2-2(True)||/:"},
        {"W1@@5:", 0, 1, false, false, 0, hltAbsLocate_BasicIndex, "W1@@5:"},
        {"W1@3L:", 0, 1, false, false, 0, hltAbsLocate_Barline, "W1@3L:"},
    };
    // A group needs a location after it, so W1(True): is refused while W1(True)@1,1: reads. Verse
    // 0 is refused because written verses start at 1, and a prefix must close with a colon, so
    // W1@1,1; fails on its last character.
    const char* const Bad[] = {"W1-10:", "W1(True):", "W1():", "W1(yes)@1,1:", "W0:", "W-1:", "W",
                               "W1",     "W1@1,1",    "W1@1,1;", "W1-:",       "V1:", "Wx:"};
    for (const char* bad : Bad)
    {
        const QString s = QString::fromLatin1(bad);
        TrecZvk4LyricVersePrefix_WithParseInfo p;
        // Starts at 0 so that the -1 expected below can only come from the parser.
        int end = 0;
        EXPECT_FALSE(ABC_ParseLyricVersePrefix(s, All(s), p, end)) << bad;
        EXPECT_FALSE(p.IsValid()) << bad;
        EXPECT_EQ(end, -1) << bad;
    }
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString s = QString::fromLatin1(c.Text);
        TrecZvk4LyricVersePrefix_WithParseInfo p;
        int end = -1;
        // A fatal check leaves the whole test, so rows after a failing one are not tried; the
        // trace above names the row that stopped it.
        ASSERT_TRUE(ABC_ParseLyricVersePrefix(s, All(s), p, end));
        EXPECT_TRUE(p.IsValid());
        EXPECT_EQ(end, s.size() - 1);
        EXPECT_EQ(p.Header.aType, pitLocationPrefix);
        EXPECT_EQ(p.Header.ABCTextRange, All(s));
        const TrecZvk4LyricVersePrefix_VertInfo& v = p.Value.VertInfo;
        EXPECT_EQ(v.VerseNumber, c.Verse);
        EXPECT_EQ(v.VerseCount, c.Count);
        EXPECT_EQ(v.bShowVerseNumber, c.Show);
        EXPECT_EQ(v.bLockVertLocation, c.Lock);
        // A locked verse sits at its stored row, an unlocked one at the row of its own verse
        // number: W3@4,2: gives 2.
        EXPECT_NEAR(v.GetRealVertLocation(), c.Lock ? c.Row : float(c.Verse), 0.01);
        EXPECT_EQ(p.Value.HorzLocation.aType, c.Location);
        EXPECT_EQ(p.Value.ToABCText(true), QString::fromLatin1(c.Written));
    }
}

// The prefix ends at its ":"; what follows is the verse's text.
TEST(LyricVersePrefixTest, PrefixEndsAtItsColon)
{
    // The colon is character 6, so the end is 6 and the range length 7. Note 3 is stored from 0,
    // as 2.
    const QString s = QStringLiteral("W2@1,3: 春风");
    TrecZvk4LyricVersePrefix_WithParseInfo p;
    int end = -1;
    ASSERT_TRUE(ABC_ParseLyricVersePrefix(s, All(s), p, end));
    EXPECT_EQ(end, 6);
    EXPECT_EQ(p.Header.ABCTextRange, TQXRange(0, 7));
    EXPECT_EQ(p.Value.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 2);
}

TEST(LyricVersePrefixTest, ExtraDataGroup)
{
    struct Case
    {
        const char* Text;
        bool Horz;
        bool Vert;
        TZvk4FontUsage Usage;
        float Scale;
        TGPColor Color;
        bool Auto;
    };
    // Supplies the colour expected in rows where the colour is left out or does not read.
    TrecZvk4LyricExtraData defaults;
    defaults.SetToDefault();
    const TGPColor d = defaults.Color;
    // The first field holds one or two flags run together, horizontal then vertical. False alone
    // clears only the horizontal one, while FalseFalse clears both. In the row with Nothing as its
    // usage, the 2.00 after it is never reached, so the scale stays 1.
    const Case Cases[] = {
        {"W1@1,1(True,Lyric,1.00,$FF000000,True):", true, true, fuLyric, 1.0f, 0xFF000000u, true},
        {"W1@1,1(False,LyricExtra1,1.50,$FFFF0000,False):", false, true, fuLyricExtra1, 1.5f, 0xFFFF0000u,
         false},
        {"W1@1,1(FalseFalse, LyricExtra2 ,0.80):", false, false, fuLyricExtra2, 0.8f, d, true},
        // Reading stops at the usage or scale that does not read, keeping what was read.
        {"W1@1,1(TrueFalse,Nothing,2.00):", true, false, fuLyric, 1.0f, d, true},
        {"W1@1,1(True,LyricExtra1,big):", true, true, fuLyricExtra1, 1.0f, d, true},
        // A colour or automatic flag that does not read is ignored.
        {"W1@1,1(True,Lyric,2.00,red,maybe):", true, true, fuLyric, 2.0f, d, true},
    };
    // Three fields are the least a group may have, and the colon must follow the closing bracket
    // directly, without a space.
    const char* const Bad[] = {"W1@1,1(True,Lyric):", "W1@1,1(Yes,Lyric,1.00):", "W1@1,1(True,Lyric,1.00)",
                               "W1@1,1(True,Lyric,1.00) :"};
    for (const char* bad : Bad)
    {
        const QString s = QString::fromLatin1(bad);
        TrecZvk4LyricVersePrefix_WithParseInfo p;
        int end = 0;
        EXPECT_FALSE(ABC_ParseLyricVersePrefix(s, All(s), p, end)) << bad;
    }
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString s = QString::fromLatin1(c.Text);
        TrecZvk4LyricVersePrefix_WithParseInfo p;
        int end = -1;
        ASSERT_TRUE(ABC_ParseLyricVersePrefix(s, All(s), p, end));
        const TrecZvk4LyricExtraData& x = p.Value.ExtraInfo;
        EXPECT_EQ(x.bOcupyHorz, c.Horz);
        EXPECT_EQ(x.bOcupyVert, c.Vert);
        EXPECT_EQ(x.FontUsage, c.Usage);
        EXPECT_NEAR(x.Scale, c.Scale, 0.01);
        EXPECT_EQ(x.Color, c.Color);
        EXPECT_EQ(x.bAutoColor, c.Auto);

        // Whatever was read writes back and reads again to the same data.
        const QString written = p.Value.ToABCText(false);
        // The records are compared, not the texts: a row holding red as its colour cannot write
        // that word back, yet must still give equal data.
        TrecZvk4LyricVersePrefix_WithParseInfo again;
        ASSERT_TRUE(ABC_ParseLyricVersePrefix(written, All(written), again, end)) << written.toStdString();
        EXPECT_EQ(again.Value.ExtraInfo, x) << written.toStdString();
        EXPECT_EQ(again.Value.VertInfo, p.Value.VertInfo);
    }
}

TEST(LyricVersePrefixTest, VertInfoFacts)
{
    TrecZvk4LyricVersePrefix_VertInfo v;
    v.Initialize(0, 3, true, false, 0.0f);
    EXPECT_TRUE(v.IsCompound());
    EXPECT_TRUE(v.IncludeFirstVerse());
    EXPECT_EQ(v.GetVerseNumberRange(), TQXRange(0, 3));
    v.Initialize(1, 3, false, true, 4.0f);
    // The count is still 3 here, so having several verses is not enough to make a prefix compound.
    EXPECT_FALSE(v.IsCompound());
    EXPECT_FLOAT_EQ(v.GetRealVertLocation(), 4.0f);
    EXPECT_EQ(v.ToABCText(), QStringLiteral("W2-3(False,True,5.00)"));
}

// The dialog's verse writes the short prefix even when asked for the long one.
TEST(LyricVersePrefixTest, VerseInfoWritesTheShortPrefix)
{
    TrecZvk4LyricVerseInfo info;
    info.SetToDefault();
    info.VertInfo.VerseNumber = 1;
    EXPECT_EQ(info.ToABCText_VersePrefix(false), QStringLiteral("W2@1,1:"));
    // Any other scale than the default brings the group back, since dropping it would lose the
    // value. Seven characters are enough to see the bracket open, whatever the fields after it.
    info.ExtraData.Scale = 1.25f;
    EXPECT_EQ(info.ToABCText_VersePrefix(false).left(7), QStringLiteral("W2@1,1("));
}

} // namespace
