// Files no song would be: the conversion must come back from each, with texts or with a
// failure text and no text at all.

#include "bench/BenchMidiFiles.h"
#include "io/midiimport/ZvkMidiImport.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

struct TResult
{
    bool bOk = false;
    QString Voice, Lyric, Error;
};

TResult ConvertBytes(const QByteArray& ABytes)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("hostile.mid"));
    TResult r;
    if (!Dir.isValid() || !BenchMidiFiles::WriteBytes(File, ABytes))
    {
        ADD_FAILURE() << "the file could not be written";
        return r;
    }
    TrecOptionsForGetABCTextFromMidiFile Options;
    Options.chs = TMidiChannels();
    r.bOk = GetABCTextFromMidiFile(File, Options, r.Voice, r.Lyric, &r.Error);
    return r;
}

} // namespace

TEST(MidiImportHostileTest, FiftyThousandNoteOnsAtOneTickGiveOneChord)
{
    const TResult r = ConvertBytes(BenchMidiFiles::OneTickChordFile(50000));
    ASSERT_TRUE(r.bOk) << qPrintable(r.Error);
    EXPECT_TRUE(r.Error.isEmpty());
    EXPECT_FALSE(r.Voice.isEmpty());
}

// A note as late as the delta times can place it makes a measure grid over the bound; one
// tick further the reader refuses the file.
TEST(MidiImportHostileTest, LateNotesFailWithATextAndNoTexts)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t Tick;
        const char* Error;
    };
    const TCase Cases[] = {
        {"just past the measure bound", 480u * 4u * 50001u, "The song is longer than 50000 measures."},
        {"at the last tick", BenchMidiFiles::cLastTick, "The song is longer than 50000 measures."},
        {"one tick past the last", BenchMidiFiles::cLastTick + 1u, "The MIDI file's data is damaged (code 1)."},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TResult r = ConvertBytes(BenchMidiFiles::LatestNoteFile(c.Tick));
        EXPECT_FALSE(r.bOk);
        EXPECT_EQ(r.Error.toStdString(), c.Error);
        EXPECT_TRUE(r.Voice.isEmpty());
        EXPECT_TRUE(r.Lyric.isEmpty());
    }
}
