/*
 * Checks how lyric items are accepted, found, deleted, classed by their text and written out as
 * ABC text. AddItem and the MIDI import call refuse different inputs, so one table of cases goes
 * through both. The text classes tested in the middle match what ToABCText shows at the end:
 * simple English is followed by a blank, simple Chinese runs on, other texts go in braces.
 */
#include "playback/TrecLyricItemArray.h"

#include <gtest/gtest.h>

TEST(LyricItemArrayTest, OnlyValidItemsAreAdded)
{
    struct TCase
    {
        float Pos;
        int Note, Part;
        const char16_t* Text;
        bool Added, AddedForImport;
    };
    const TCase cases[] = {
        {0.0f, 0, 0, u"la", true, true},
        {1.0f, 3, 2, u"啊", true, true},
        {1.0f, 3, 0, u"", false, false},
        {-0.5f, 3, 0, u"x", false, true},
        {1.0f, -1, 0, u"x", false, true},
        {1.0f, 3, -1, u"x", false, true},
        // Control characters go on import; nothing is left of this one.
        {1.0f, 3, 0, u"\r\n\t", true, false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        TrecLyricItemArray a;
        a.AddItem(c.Pos, c.Note, c.Part, QString::fromUtf16(c.Text));
        EXPECT_EQ(a.GetItemsCount(), c.Added ? 1 : 0);
        TrecLyricItemArray b;
        b.ForMidiImport_AddItem(c.Pos, c.Part, QString::fromUtf16(c.Text));
        // Must be an ASSERT: Items[0] is read next, and with a mere EXPECT a refused item would
        // lead to indexing an empty array.
        ASSERT_EQ(b.GetItemsCount(), c.AddedForImport ? 1 : 0);
        if (c.AddedForImport)
        {
            // The import call takes no note index, so the item holds -1, a value ToABCText passes
            // over.
            EXPECT_EQ(b.Items[0].NoteIndex, -1);
        }
    }
    TrecLyricItemArray b;
    b.ForMidiImport_AddItem(0.0f, 4, QStringLiteral("a\rb\x01"));
    EXPECT_EQ(b.Items[0].Text, QStringLiteral("ab"));
    EXPECT_EQ(b.ForMidiImport_GetMinTrackIndex(), 4);
    EXPECT_EQ(TrecLyricItemArray().ForMidiImport_GetMinTrackIndex(), 0);
}

TEST(LyricItemArrayTest, FindItemAndDelete)
{
    TrecLyricItemArray a;
    a.AddItem(2.0f, 5, 1, QStringLiteral("x"));
    a.AddItem(2.005f, 6, 0, QStringLiteral("y"));
    // Positions match within a small tolerance, and the part must match too: 2.009 is 0.004 from
    // "y" and finds it, while 2.02 is 0.015 away and finds nothing.
    ASSERT_NE(a.FindItem(2.009f, 0), nullptr);
    EXPECT_EQ(a.FindItem(2.009f, 0)->Text, QStringLiteral("y"));
    EXPECT_EQ(a.FindItem(2.0f, 1)->Text, QStringLiteral("x"));
    EXPECT_EQ(a.FindItem(2.02f, 0), nullptr);
    EXPECT_EQ(a.FindItem(2.0f, 3), nullptr);
    // An index outside the array, above or below, leaves the two items alone.
    a.DeleteItem(5);
    a.DeleteItem(-1);
    EXPECT_EQ(a.GetItemsCount(), 2);
    a.DeleteItem(0);
    EXPECT_EQ(a.Items[0].Text, QStringLiteral("y"));
}

TEST(LyricItemArrayTest, TextClasses)
{
    struct TCase
    {
        const char16_t* Text;
        int Starts, Ends;
        bool Chinese, English;
    };
    // A Chinese character counts 0 at either end, a letter or an empty text 1, punctuation 2. One
    // character with a closing mark is still simple Chinese; an opening mark or a second character
    // ends that.
    const TCase cases[] = {
        {u"", 1, 1, false, false},      {u"爱", 0, 0, true, false},    {u"爱，", 0, 2, true, false},
        {u"“爱", 2, 0, false, false},   {u"爱你", 0, 0, false, false}, {u"don't", 1, 1, false, true},
        {u"Hi!", 1, 2, false, true},    {u"a-b", 1, 1, false, false},  {u"ö", 1, 1, false, false},
    };
    for (const TCase& c : cases)
    {
        TrecLyricItem i;
        i.Initialize(0.0f, 0, 0, QString::fromUtf16(c.Text));
        SCOPED_TRACE(i.Text.toStdString());
        EXPECT_EQ(i.StartsWith(), c.Starts);
        EXPECT_EQ(i.EndsWith(), c.Ends);
        EXPECT_EQ(i.IsSimpleChinese(), c.Chinese);
        EXPECT_EQ(i.IsSimpleEnglish(), c.English);
    }
}

TEST(LyricItemArrayTest, ToABCText)
{
    struct TItem
    {
        float Pos;
        int Note, Part;
        const char16_t* Text;
    };
    struct TCase
    {
        std::vector<TItem> Items;
        const char16_t* Expected;
    };
    // The number after the comma is the first note index plus one, so a start on note 4 gives
    // "W1@1,5:". From note 6 to note 9 two notes are skipped, hence "//".
    const TCase cases[] = {
        // A simple English syllable is followed by a blank; one skipped note gives one "/".
        {{{0.0f, 0, 0, u"a"}, {2.0f, 2, 0, u"b"}}, u"W1@1,1:\r\na/ b\r\n"},
        // Two syllables on the last note.
        {{{0.0f, 0, 0, u"a"}, {1.0f, 1, 0, u"x"}, {1.5f, 1, 0, u"y"}}, u"W1@1,1:\r\na {[x-y]}\r\n"},
        // Chinese syllables run on; other texts go in braces.
        {{{0.0f, 4, 0, u"我"}, {1.0f, 5, 0, u"爱，"}, {2.0f, 6, 0, u"a b"}, {3.0f, 9, 0, u"你"}},
         u"W1@1,5:\r\n我爱， {a b}//你\r\n"},
        // Other parts, items without a note, blank and "-" texts and a second item at a
        // position go; the lowest part stays.
        {{{0.0f, 0, 1, u"p"},
          {0.0f, 0, 2, u"q"},
          {1.0f, -1, 1, u"r"},
          {1.0f, 1, 1, u"-"},
          {2.0f, 2, 1, u" "},
          {3.0f, 3, 1, u"s"},
          {3.005f, 4, 1, u"t"}},
         u"W1@1,1:\r\np// s\r\n"},
        {{{0.0f, -1, 0, u"x"}}, u""},
    };
    for (const TCase& c : cases)
    {
        TrecLyricItemArray a;
        for (const TItem& i : c.Items)
        {
            // Items are appended directly because AddItem would refuse the ones with note -1, and
            // ToABCText has to cope with them.
            TrecLyricItem Item;
            Item.Initialize(i.Pos, i.Note, i.Part, QString::fromUtf16(i.Text));
            a.Items.append(Item);
        }
        EXPECT_EQ(a.ToABCText(), QString::fromUtf16(c.Expected));
    }
}
