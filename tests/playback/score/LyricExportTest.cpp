// The lyric events of a song's MIDI file: one item per sung note and pass at the note's place
// in play order, made by a build of their own that leaves the engine's buffer empty, and
// written before the note-on they belong to.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/TMidiBuffer.h"
#include "playback/TrecLyricItemArray.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/SongMidiEvents.h"
#include "tests/support/PlaybackEngineScope.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{

class LyricExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
        Options.SetToDefault_ForScore(true, true, true);
        Options.Metronome.bEnable = false;
    }

    static QString Fixture(const char* AName)
    {
        return QStringLiteral(SOVERSE_TEST_DATA_DIR "/playback/") + QString::fromUtf8(AName);
    }
    int ChannelEventCount() const
    {
        int n = 0;
        for (const auto& Channel : Engine->MidiBuffer()->TrackEventList.ChannelEvent)
            n += int(Channel.size());
        return n;
    }
    // The items as "tick text" at 480 ticks a quarter.
    static std::vector<TTickText> Items(const TrecLyricItemArray& AItems)
    {
        std::vector<TTickText> r;
        for (const TrecLyricItem& Item : AItems.Items)
            r.emplace_back(std::int64_t(Item.AtDVPos_4th * 480.0f + 0.5f), Item.Text);
        return r;
    }

    TPlaybackEngineScope Playback;
    TZvk4Melody* const Engine = Playback.Engine.get();
};

} // namespace

TEST_F(LyricExportTest, SungNotesGetTheirSyllablesAndTheBufferIsLeftEmpty)
{
    // 1 2 3 4 | 5 0 6- with "一二三" from the first note and "五六" from the fifth: the fourth
    // note has no lyric and the rest takes none.
    const TLaidOutScore Score(Fixture("lyrics_gaps.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);

    // A buffer of an earlier build is replaced by the preliminary one and then emptied.
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    QList<TQXRange> Order;
    ASSERT_TRUE(Model->Melody_MakeBuffer_FromSongOfCaret(TrecZvk5MakeBufferOptions(), Params, Order));
    ASSERT_GT(ChannelEventCount(), 0);
    TrecLyricItemArray Lyrics;
    Model->ForMidiExportLyric_GetLyricItemArray_WithRepeat(Lyrics);
    EXPECT_EQ(ChannelEventCount(), 0);
    EXPECT_TRUE(Engine->MidiBuffer()->TrackEventList.MetaEvent.empty());
    const std::vector<TTickText> Want = {{0, QStringLiteral("一")},    {480, QStringLiteral("二")},
                                         {960, QStringLiteral("三")},  {1920, QStringLiteral("五")},
                                         {2880, QStringLiteral("六")}};
    EXPECT_EQ(Items(Lyrics), Want);
    for (const TrecLyricItem& Item : Lyrics.Items)
    {
        EXPECT_TRUE(Model->Basic_IsNote_NotRest(Item.NoteIndex)) << Item.NoteIndex;
        EXPECT_EQ(Item.PartIndex, 0);
    }

    // The file has each note once and each syllable at its note's tick.
    std::vector<TTickText> FileLyrics;
    std::vector<std::int64_t> Ons;
    SongMidi_WriteAndRead(*Model, FileLyrics, Ons);
    EXPECT_EQ(FileLyrics, Want);
    EXPECT_EQ(Ons, (std::vector<std::int64_t>{0, 480, 960, 1440, 1920, 2880}));
    ASSERT_NE(Model->FLyricItemArray, nullptr);
    EXPECT_EQ(Items(*Model->FLyricItemArray), Want);

    // Without the option the file carries none, and the build asks for none.
    ApplicationOptions_Current().MakeBufferOptions.Text.bWithLyric = false;
    FileLyrics.clear();
    Ons.clear();
    SongMidi_WriteAndRead(*Model, FileLyrics, Ons);
    EXPECT_TRUE(FileLyrics.empty());
    EXPECT_EQ(Ons.size(), 6u);
    EXPECT_TRUE(Model->FLyricItemArray->Items.isEmpty());
}

TEST_F(LyricExportTest, SongsWithoutSyllablesGiveNoItems)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        const char* Words;
    };
    const TCase Cases[] = {
        {"no notes", "", ""},
        {"rests only", "0 0 0 0 |]", "W1@1,1:一二"},
        {"notes without lyrics", "1 2 3 4 |]", ""},
    };
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    for (const TCase& c : Cases)
    {
        const QString Path = Dir.filePath(QStringLiteral("song.zvkabc"));
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("// ZVK-ABC File Ver 1.0\r\n\r\n.Title\r\nKeyAndMeters = {1=C,4/4}\r\n\r\n.Voice\r\n%1\r\n\r\n"
                               ".Words\r\n%2\r\n\r\n.Attachments\r\n\r\n.Page\r\n")
                    .arg(QString::fromUtf8(c.Voice), QString::fromUtf8(c.Words))
                    .toUtf8());
        f.close();
        const TLaidOutScore Score(Path, 96.0f);
        TZvk4SimpleBuffer* Model = Score.Model();
        ASSERT_NE(Model, nullptr) << c.Name;
        TrecLyricItemArray Lyrics;
        Lyrics.AddItem(1.0f, 0, 0, QStringLiteral("old"));
        Model->ForMidiExportLyric_GetLyricItemArray_WithRepeat(Lyrics);
        EXPECT_TRUE(Lyrics.Items.isEmpty()) << c.Name;
        EXPECT_EQ(ChannelEventCount(), 0) << c.Name;
    }
}

TEST_F(LyricExportTest, ARepeatedPassageSingsOneVersePerPass)
{
    // |: 1 2 3 4 :| 5 6 7 1' with "一二三四五六七" and "甲乙丙丁": the first pass sings the first
    // verse, the second pass the second, then the first verse goes on; 1' has no syllable.
    const TLaidOutScore Score(Fixture("lyrics_two_verses.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    std::vector<TTickText> Lyrics;
    std::vector<std::int64_t> Ons;
    SongMidi_WriteAndRead(*Model, Lyrics, Ons);
    const std::vector<TTickText> Want = {
        {0, QStringLiteral("一")},    {480, QStringLiteral("二")},  {960, QStringLiteral("三")},
        {1440, QStringLiteral("四")}, {1920, QStringLiteral("甲")}, {2400, QStringLiteral("乙")},
        {2880, QStringLiteral("丙")}, {3360, QStringLiteral("丁")}, {3840, QStringLiteral("五")},
        {4320, QStringLiteral("六")}, {4800, QStringLiteral("七")},
    };
    EXPECT_EQ(Lyrics, Want);
    const std::set<std::int64_t> OnTicks(Ons.begin(), Ons.end());
    for (const TTickText& l : Lyrics)
        EXPECT_EQ(OnTicks.count(l.first), 1u) << l.first;
    EXPECT_EQ(Ons.size(), 12u);

    // The timings of the preliminary build count the passes: the first note sounds at 0 and 4.
    const int First = Model->FMp3Tempo_AllNoteInfoArray.FindItemIndexByNoteIndex(Model->Song_GetFirstNote(0));
    ASSERT_GE(First, 0);
    const TrecZvk6Mp3Tempo_NoteInfoArray& Passes = Model->FMp3Tempo_AllNoteInfoArray.Items[First];
    ASSERT_EQ(Passes.GetItemCount(), 2);
    EXPECT_FLOAT_EQ(Passes.Items[0].DVPos, 0.0f);
    EXPECT_FLOAT_EQ(Passes.Items[1].DVPos, 4.0f);
}
