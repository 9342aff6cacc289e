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

// 50,000 note-ons of 48 pitches, a quarter long, all at tick 0: one measure of channel 1 holding
// one chord of each pitch once, then three quarter rests.
TEST(MidiImportHostileTest, FiftyThousandNoteOnsAtOneTickGiveOneChord)
{
    const TResult r = ConvertBytes(BenchMidiFiles::OneTickChordFile(50000));
    ASSERT_TRUE(r.bOk) << qPrintable(r.Error);
    EXPECT_TRUE(r.Lyric.isEmpty());
    EXPECT_EQ(r.Voice.count(QStringLiteral("\"Ch=")), 1) << qPrintable(r.Voice);
    EXPECT_EQ(r.Voice.count(QLatin1Char('[')), 1) << qPrintable(r.Voice);
    static const QRegularExpression Measure(QStringLiteral("\\[([^\\]]*)\\] 000 \\|\\]"));
    const QRegularExpressionMatch m = Measure.match(r.Voice);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(r.Voice);
    // A digit per pitch; the octave marks and accidentals are letters and signs.
    static const QRegularExpression Digit(QStringLiteral("[1-7]"));
    EXPECT_EQ(m.captured(1).count(Digit), 48) << qPrintable(m.captured(1));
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
