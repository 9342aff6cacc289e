// One drum-pitch favourite: its line read and written back, and its hint.

#include "app/TrecFavoriteDrumPitchItem.h"

#include <gtest/gtest.h>

namespace
{

// Comparing as UTF-8 std::string lets a QString meet the plain literals of the tables, and a
// failure prints readable text.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Where bRead is false the remaining fields are fillers, because the loop goes on to the next row
// before looking at them.
struct TLineCase
{
    const char* Line;
    bool bRead;
    bool bValid;
    bool bCoreFont;
    const char16_t* Chars; // the characters held after a successful read
    int Voice;
    const char* WrittenBack; // ToText after a successful read
};

// The rows sit on both sides of the limits: voice 127 reads and 128 does not, code ffff reads and
// 10000 does not. A first field of False is still a successful read; it gives a record whose
// bValid is false.
const TLineCase cLines[] = {
    {"True, False, 冬, -1", true, true, false, u"冬", -1, "True, False, 冬, -1"},
    {"True, False, Am, 5", true, true, false, u"Am", 5, "True, False, Am, 5"},
    {"True, False, 冬, 127", true, true, false, u"冬", 127, "True, False, 冬, 127"},
    // A music-font code is written back with lower-case hex digits.
    {"True, True, F523, -1", true, true, true, u"\uF523", -1, "True, True, f523, -1"},
    {"True, True, 00Ab, 0", true, true, true, u"\u00AB", 0, "True, True, 00ab, 0"},
    {"true,true,ffff,3", true, true, true, u"\uFFFF", 3, "True, True, ffff, 3"},
    // The rhythm note X keeps no characters in its line.
    {"True, False, X, -1", true, true, false, u"X", -1, "True, False, , -1"},
    {"False, False, 锣, -1", true, false, false, u"锣", -1, "False, False, 锣, -1"},
    // Lines that give false.
    {"True, True, 10000, -1", false, false, false, u"", 0, ""},
    {"True, True, G1, -1", false, false, false, u"", 0, ""},
    {"True, True, -1, -1", false, false, false, u"", 0, ""},
    {"True, False, 冬, 128", false, false, false, u"", 0, ""},
    {"True, False, 冬, 5x", false, false, false, u"", 0, ""},
    {"True, False, 冬, ", false, false, false, u"", 0, ""},
    {"True, False, 冬", false, false, false, u"", 0, ""},
    {"Yes, False, 冬, -1", false, false, false, u"", 0, ""},
    {"True, Maybe, 冬, -1", false, false, false, u"", 0, ""},
    {"", false, false, false, u"", 0, ""},
};

} // namespace

TEST(FavoriteDrumPitchItemTest, LinesReadAndWrittenBack)
{
    for (const TLineCase& c : cLines)
    {
        const QString line = QString::fromUtf8(c.Line);
        SCOPED_TRACE(S(line));
        TrecFavoriteDrumPitchItem item;
        // Starting from an invalid item means that a bValid of true after the read must have come
        // from the line.
        item.InitializeToInvalid();
        ASSERT_EQ(item.FromText(line), c.bRead);
        // What a refused line leaves in the item is not examined.
        if (!c.bRead)
            continue;
        EXPECT_EQ(item.bValid, c.bValid);
        EXPECT_EQ(item.DrumPitch.bUseCoreFont, c.bCoreFont);
        EXPECT_EQ(S(item.DrumPitch.DrumChar), S(QString::fromUtf16(c.Chars)));
        EXPECT_EQ(item.Voice, c.Voice);
        EXPECT_EQ(S(item.ToText()), c.WrittenBack);
        // What is written reads back to the same record.
        TrecFavoriteDrumPitchItem again;
        ASSERT_TRUE(again.FromText(item.ToText()));
        EXPECT_EQ(again.bValid, item.bValid);
        EXPECT_EQ(again.IsX(), item.IsX());
        EXPECT_EQ(again.Voice, item.Voice);
        // An X loses its characters in writing ("X" goes out as an empty field), so for it the
        // round trip is held to IsX, bValid and Voice rather than to the whole pitch.
        if (!item.DrumPitch.IsX())
        {
            EXPECT_EQ(again.DrumPitch, item.DrumPitch);
        }
    }
}

TEST(FavoriteDrumPitchItemTest, InitialisersAndHints)
{
    struct TCase
    {
        const char* Name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*Make)(TrecFavoriteDrumPitchItem&);
        bool bInvalid;
        bool bX;
        const char* Hint;
        const char* Text;
    };
    // Voice counts from 0 in the record and the line but from 1 in the hint: 4 is shown as 5. A
    // voice of -1 leaves the hint ending after its last comma.
    const TCase cases[] = {
        {"invalid", [](TrecFavoriteDrumPitchItem& i) { i.InitializeToInvalid(); }, true, false, "(空)",
         "False, False, , -1"},
        {"X", [](TrecFavoriteDrumPitchItem& i) { i.InitializeToX(); }, false, true, "节奏音符X", "True, True, , -1"},
        {"small x", [](TrecFavoriteDrumPitchItem& i) { i.InitializeToSmallX(); }, false, false,
         "外部锣鼓经, ｘ, ", "True, False, ｘ, -1"},
        {"star", [](TrecFavoriteDrumPitchItem& i) { i.InitializeToStar(); }, false, false,
         "内部锣鼓经, Unicode=f523, ", "True, True, f523, -1"},
        {"text font with voice",
         [](TrecFavoriteDrumPitchItem& i)
         {
             // The initialiser resets Voice to -1, so the voice has to be set after it.
             i.InitializeToExternalChar(QStringLiteral("冬"));
             i.Voice = 4;
         },
         false, false, "外部锣鼓经, 冬, 音色号：5", "True, False, 冬, 4"},
        {"music font", [](TrecFavoriteDrumPitchItem& i) { i.InitializeToInternalChar(QString(QChar(0xF25A))); },
         false, false, "内部锣鼓经, Unicode=f25a, ", "True, True, f25a, -1"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TrecFavoriteDrumPitchItem item;
        // Voice 9 and the character 锣 must both be gone after Make; an initialiser that left Voice
        // alone would fail the -1 check below.
        item.FromText(QStringLiteral("True, False, 锣, 9")); // something to overwrite
        c.Make(item);
        EXPECT_EQ(item.IsInvalid(), c.bInvalid);
        EXPECT_EQ(item.IsX(), c.bX);
        // The std::string on one side makes this a comparison of text; two const char pointers
        // would be compared by address.
        EXPECT_EQ(item.Voice, c.Name == std::string("text font with voice") ? 4 : -1);
        EXPECT_EQ(S(item.GetHint()), c.Hint);
        EXPECT_EQ(S(item.ToText()), c.Text);
    }
}

// The note must carry the same DrumPitch as the favourite, compared as a whole, besides being a
// drum note of duration sd4th.
TEST(FavoriteDrumPitchItemTest, PureNoteIsAQuarterDrumNoteOfTheCharacters)
{
    TrecFavoriteDrumPitchItem item;
    item.InitializeToInternalChar(QString(QChar(0xF5CE)));
    const TrecZvk4PureNote note = item.ToPureNote();
    EXPECT_TRUE(note.IsDrum());
    EXPECT_EQ(note.GetDuration(), sd4th);
    EXPECT_EQ(note.MusicNote.Pitch.DrumPitch, item.DrumPitch);
}
