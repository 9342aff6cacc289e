// The lyric items of a MIDI file for a singing-synthesis program: one item per sung note and
// pass, "-" for a note without a syllable, "la" in an accompaniment passage, "-" items on the
// ornaments, or the sung names of the degrees; and the syllable cut to one singable unit.

#include "foundation/TrecMidiExportOptionsForXStudio.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/TMidiBuffer.h"
#include "playback/TrecLyricItemArray.h"
#include "playback/engine/TZvk4Melody.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/SongMidiEvents.h"
#include "tests/support/PlaybackEngineScope.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

using TTickTexts = std::vector<TTickText>;

// The smallest score text around a voice and its words, in C, 4/4, at 75 quarters a minute; the
// tick values expected below depend on that tempo. Both texts go in through one two-argument call,
// so a "%2" inside the voice would not be replaced by the words.
QString Document(const char* AVoice, const char* AWords)
{
    return QStringLiteral("// ZVK-ABC File Ver 1.0\r\n\r\n.Title\r\nKeyAndMeters = {1=C,4/4}\r\nExpression = {J=75}\r\n\r\n"
                          ".Voice\r\n%1\r\n\r\n.Words\r\n%2\r\n\r\n.Attachments\r\n\r\n.Page\r\n")
        .arg(QString::fromUtf8(AVoice), QString::fromUtf8(AWords));
}

// The items as "tick text" at 480 ticks a quarter.
TTickTexts Ticks(const TrecLyricItemArray& AItems)
{
    // Adding 0.5 before the cut to an integer rounds to the nearest tick: a position that comes
    // out as 47.99 ticks gives 48, not 47.
    TTickTexts r;
    for (const TrecLyricItem& Item : AItems.Items)
        r.emplace_back(std::int64_t(Item.AtDVPos_4th * 480.0f + 0.5f), Item.Text);
    return r;
}

std::string Show(const TTickTexts& A)
{
    // Gives text such as "0 dao; 480 rui; " for the failure messages, so a wrong list can be
    // compared with the table by eye.
    std::string s;
    for (const TTickText& t : A)
        s += std::to_string(t.first) + " " + t.second.toStdString() + "; ";
    return s;
}

class LyricXStudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These options are program-wide and the tests change them, so they are set anew before
        // each test. The preset comes first, because the lines after it override parts of it.
        TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
        Options.SetToDefault_ForXStudio(false, true);
        Options.Metronome.bEnable = false;
        // Grace notes of a 32nd each, whatever the tempo.
        Options.GraceDurationMode = 3;
    }
    int ChannelEventCount() const
    {
        // Counts channel events only, not meta events. The tests use it to show that getting the
        // items leaves no notes behind in the engine's buffer.
        int n = 0;
        for (const auto& Channel : Playback.Engine->MidiBuffer()->TrackEventList.ChannelEvent)
            n += int(Channel.size());
        return n;
    }

    TPlaybackEngineScope Playback{false};
};

} // namespace

TEST_F(LyricXStudioTest, OneSyllableIsCutToOneSingableUnit)
{
    // The rows pin two rules: the text ends at the first punctuation mark, and a CJK start keeps
    // one character. If the cut would leave nothing, the text is returned as given, which is why a
    // lone comma and a text with an opening quote first come back whole.
    const std::pair<const char*, const char*> Cases[] = {
        {"一二，", "一"},   // a CJK start stays alone
        {"la,", "la"},      // a Latin syllable loses its comma
        {"，", "，"},       // nothing would remain: kept as given
        {"", ""},
        {"我们", "我"},
        {"abc", "abc"},
        {"“啊", "“啊"},   // opening punctuation first: nothing would remain
        {"啊！", "啊"},
        {"ab(c)", "ab"},
    };
    for (const auto& [In, Want] : Cases)
        EXPECT_EQ(TZvk4SimpleBuffer::ForXStudio_ProcessSingleLyric_RemoveBiaoDian(QString::fromUtf8(In)),
                  QString::fromUtf8(Want))
            << In;
}

// One score with the items expected from both variants: its own syllables, and the sung names of
// its degrees.
struct TVariantCase
{
    const char* Name;
    const char* Voice;
    const char* Words;
    // Goes into the program's options and into those handed to the call.
    bool bOrnaments;
    TTickTexts Normal;
    TTickTexts SingName;
};

TEST_F(LyricXStudioTest, EachSungNoteGetsOneItemAndOrnamentsTheirOwn)
{
    // At 75 a quarter, a mordent's notes are 0.08 s = 48 ticks; grace notes are 32nds, 60 ticks.
    const auto T = [](std::int64_t ATick, const char* AText) { return TTickText(ATick, QString::fromUtf8(AText)); };
    // With {23}5 on tick 1920 the grace notes sound at 1920 and 1980 and push the main note to
    // 2040; the first of the three takes the syllable and the others "-". Without ornaments the
    // main note stays at 1920. A mordent on 3- sounds at 0, 48 and 96, and its added notes get "-"
    // even among the sung names. The "-" that lengthens a note gives no item. The drum X gives no
    // item either but uses up a syllable, so the 2 after it gets the third.
    const TVariantCase Cases[] = {
        {"notes past the syllables continue", "1 2 3 4 |]", "W1@1,1:一二", true,
         {T(0, "一"), T(480, "二"), T(960, "-"), T(1440, "-")},
         {T(0, "dao"), T(480, "rui"), T(960, "mi"), T(1440, "fa")}},
        {"an accompaniment passage sings la", "1 ( 2 3 ) 4 |]", "W1@1,1:一二三四", true,
         {T(0, "一"), T(480, "la"), T(960, "la"), T(1440, "四")},
         {T(0, "dao"), T(480, "rui"), T(960, "mi"), T(1440, "fa")}},
        {"syllables cut at punctuation", "1 2 3 4 |]", "W1@1,1:{一二，} la, ， 好", true,
         {T(0, "一"), T(480, "la"), T(960, "，"), T(1440, "好")},
         {T(0, "dao"), T(480, "rui"), T(960, "mi"), T(1440, "fa")}},
        {"two grace notes at 4", "1 2 3 4 | {23}5- 0 0 |]", "W1@1,1:一二三四五", true,
         {T(0, "一"), T(480, "二"), T(960, "三"), T(1440, "四"), T(1920, "五"), T(1980, "-"), T(2040, "-")},
         {T(0, "dao"), T(480, "rui"), T(960, "mi"), T(1440, "fa"), T(1920, "rui"), T(1980, "mi"), T(2040, "sao")}},
        {"grace notes without ornaments", "1 2 3 4 | {23}5- 0 0 |]", "W1@1,1:一二三四五", false,
         {T(0, "一"), T(480, "二"), T(960, "三"), T(1440, "四"), T(1920, "五")},
         {T(0, "dao"), T(480, "rui"), T(960, "mi"), T(1440, "fa"), T(1920, "sao")}},
        {"a mordent", "{BoYin}3- 1 0 |]", "W1@1,1:好", true,
         {T(0, "好"), T(48, "-"), T(96, "-"), T(960, "-")},
         {T(0, "mi"), T(48, "-"), T(96, "-"), T(960, "dao")}},
        {"a mordent without ornaments", "{BoYin}3- 1 0 |]", "W1@1,1:好", false,
         {T(0, "好"), T(960, "-")},
         {T(0, "mi"), T(960, "dao")}},
        {"rests and drums sing nothing", "1 X 2 0 |]", "W1@1,1:一二三", true,
         {T(0, "一"), T(960, "三")},
         {T(0, "dao"), T(960, "rui")}},
    };
    for (const TVariantCase& c : Cases)
    {
        const TLaidOutScore Score(TLaidOutScore::TFromText{}, Document(c.Voice, c.Words), 96.0f);
        TZvk4SimpleBuffer* Model = Score.Model();
        ASSERT_NE(Model, nullptr) << c.Name;
        // The build reads the program's options while the call takes its own set, so the ornament
        // switch is given the same value in both.
        ApplicationOptions_Current().MakeBufferOptions.bWithZhuangShiYin = c.bOrnaments;
        TrecMidiExportOptionsForXStudio Options;
        Options.bWithZhuangShiYin = c.bOrnaments;
        TrecLyricItemArray Items;
        // A leftover item: it must be gone afterwards, which shows that the call replaces the list
        // instead of adding to it.
        Items.AddItem(1.0f, 0, 0, QStringLiteral("old"));
        Model->ForXStudio_GetLyricItemArray_Normal_WithRepeat(Options, Items);
        EXPECT_EQ(Ticks(Items), c.Normal) << c.Name << ": " << Show(Ticks(Items));
        for (const TrecLyricItem& Item : Items.Items)
            EXPECT_TRUE(Model->Basic_IsNote_NotRest(Item.NoteIndex)) << c.Name;
        // Sung names are not asked for yet, so this variant must give nothing. Items still holds
        // the syllables of the call before, so the check also shows that the list is emptied.
        Model->ForXStudio_GetLyricItemArray_SingName_WithRepeat(Options, Items);
        EXPECT_TRUE(Items.IsEmpty()) << c.Name;

        // From here the roles are swapped: the names variant fills the list and the syllable
        // variant must empty it.
        Options.bUseSingNameAsLyric = true;
        Model->ForXStudio_GetLyricItemArray_SingName_WithRepeat(Options, Items);
        EXPECT_EQ(Ticks(Items), c.SingName) << c.Name << ": " << Show(Ticks(Items));
        Model->ForXStudio_GetLyricItemArray_Normal_WithRepeat(Options, Items);
        EXPECT_TRUE(Items.IsEmpty()) << c.Name;
        // Checked after all four calls, so neither variant may leave channel events behind.
        EXPECT_EQ(ChannelEventCount(), 0) << c.Name;
    }
}

TEST_F(LyricXStudioTest, TheMakeBufferOptionsChooseTheVariant)
{
    // Two grace notes, their main note and one more note, with a single syllable: four sung notes
    // in all, or two without ornaments.
    const TLaidOutScore Score(TLaidOutScore::TFromText{}, Document("{12}3 4 |]", "W1@1,1:一"), 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    // Joins only the texts, without ticks, because this test is about which variant is chosen. An
    // empty list gives an empty string.
    const auto Texts = [&](const TrecZvk5MakeBufferOptions& AOptions)
    {
        TrecLyricItemArray Items;
        Model->ForXStudio_GetLyricItemArray(AOptions, Items);
        QStringList r;
        for (const TrecLyricItem& Item : Items.Items)
            r << Item.Text;
        return r.join(u' ');
    };
    // A copy, so the changes below reach the model only through the argument. It starts from the
    // set-up's choice, syllables with ornaments, and the one syllable falls on the first grace
    // note.
    TrecZvk5MakeBufferOptions o = ApplicationOptions_Current().MakeBufferOptions;
    EXPECT_EQ(Texts(o), QStringLiteral("一 - - -"));
    // Own names: digit d takes the d-th.
    o.Text.bUseSingNameAsLyric = true;
    o.Text.SingNameTextArray = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")};
    // The grace notes 1 and 2 take "a" and "b", then 3 and 4 take "c" and "d".
    EXPECT_EQ(Texts(o), QStringLiteral("a b c d"));
    o.bWithZhuangShiYin = false;
    EXPECT_EQ(Texts(o), QStringLiteral("c d"));
    // Switching lyrics off outranks the names, although those are still asked for.
    o.Text.bWithLyric = false;
    EXPECT_EQ(Texts(o), QString());

    // Only the grace notes before the first note are named; the main note 3 is not part of the
    // result.
    EXPECT_EQ(Model->ForXStudio_GetGraceSingleNames(Model->Song_GetFirstNote(0), o.Text.SingNameTextArray),
              QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    // An index of -1, meaning no note, gives an empty list.
    EXPECT_TRUE(Model->ForXStudio_GetGraceSingleNames(-1, o.Text.SingNameTextArray).isEmpty());
}

TEST_F(LyricXStudioTest, TheFileSingsEveryNoteOnOfEveryPass)
{
    // |: 1 {BoYin}2 {23}5 3 :| 6 ( 7 1' ) 5 | 3 - - 0 with "{一二，} la, 我 你 他 好 啊" and "甲 乙 丙":
    // the second pass of 3 falls back to the first verse; the last 5 and 3 have no syllable.
    const TLaidOutScore Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/midi/sung_items.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    const auto T = [](std::int64_t ATick, const char* AText) { return TTickText(ATick, QString::fromUtf8(AText)); };
    struct TCase
    {
        const char* Name;
        bool bSingName;
        bool bOrnaments;
        TTickTexts Want;
    };
    // One pass of the repeated measure lasts 1920 ticks, so the second repeats the first's places
    // 1920 later: 480, 528 and 576 become 2400, 2448 and 2496. The music after the repeat starts
    // at 3840. With ornaments a pass has 1 + 3 + 3 + 1 = 8 notes, so two passes and the five last
    // notes make 21 items; without them there are 2 * 4 + 5 = 13.
    const TCase Cases[] = {
        {"lyrics", false, true,
         {T(0, "一"),    T(480, "la"),  T(528, "-"),  T(576, "-"),  T(960, "我"),  T(1020, "-"), T(1080, "-"),
          T(1440, "你"), T(1920, "甲"), T(2400, "乙"), T(2448, "-"), T(2496, "-"), T(2880, "丙"), T(2940, "-"),
          T(3000, "-"),  T(3360, "你"), T(3840, "他"), T(4320, "la"), T(4800, "la"), T(5280, "-"),  T(5760, "-")}},
        {"lyrics without ornaments", false, false,
         {T(0, "一"), T(480, "la"), T(960, "我"), T(1440, "你"), T(1920, "甲"), T(2400, "乙"), T(2880, "丙"),
          T(3360, "你"), T(3840, "他"), T(4320, "la"), T(4800, "la"), T(5280, "-"), T(5760, "-")}},
        {"sung names", true, true,
         {T(0, "dao"),    T(480, "rui"),  T(528, "-"),    T(576, "-"),    T(960, "rui"),  T(1020, "mi"),
          T(1080, "sao"), T(1440, "mi"),  T(1920, "dao"), T(2400, "rui"), T(2448, "-"),   T(2496, "-"),
          T(2880, "rui"), T(2940, "mi"),  T(3000, "sao"), T(3360, "mi"),  T(3840, "la"),  T(4320, "xi"),
          T(4800, "dao"), T(5280, "sao"), T(5760, "mi")}},
    };
    for (const TCase& c : Cases)
    {
        TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
        // The preset is applied anew for each case, so the set-up's metronome and grace settings
        // have to be repeated after it.
        Options.SetToDefault_ForXStudio(c.bSingName, c.bOrnaments);
        Options.Metronome.bEnable = false;
        Options.GraceDurationMode = 3;
        TTickTexts Lyrics;
        std::vector<std::int64_t> Ons;
        SongMidi_WriteAndRead(*Model, Lyrics, Ons);
        EXPECT_EQ(Lyrics, c.Want) << c.Name << ": " << Show(Lyrics);
        // One lyric event before each note-on.
        std::vector<std::int64_t> LyricTicks;
        for (const TTickText& l : Lyrics)
            LyricTicks.push_back(l.first);
        // Only the note-ons are sorted. The lyric ticks stay in the order they were read, so the
        // comparison also demands that they ascend, and a missing or doubled event on either side
        // fails it.
        std::sort(Ons.begin(), Ons.end());
        EXPECT_EQ(LyricTicks, Ons) << c.Name;
    }
}
