// 小星星 played through the engine, its player and the SoundFont output on a simulated clock
// (soverse_render_audio): the sound is there, never clips, aubio hears one onset for each
// note-on of the melody channel, on time, and hears the melody's pitches in the order of the
// repeat signs. The first line is repeated with its two endings: the measures play 1-4, 1-3,
// 5-14, 61 notes.

#include "tests/support/MidiCsv.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

std::vector<double> Numbers(const QByteArray& AText)
{
    std::vector<double> r;
    for (const QByteArray& Line : AText.split('\n'))
        if (!Line.trimmed().isEmpty())
            r.push_back(Line.trimmed().toDouble());
    return r;
}

// The samples of a 16-bit PCM WAV file as written by the tool (44-byte header).
std::vector<qint16> Samples(const QString& AFile)
{
    QFile f(AFile);
    std::vector<qint16> r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray Bytes = f.readAll();
    if (Bytes.size() < 44 || !Bytes.startsWith("RIFF"))
        return r;
    QDataStream s(Bytes.mid(44));
    s.setByteOrder(QDataStream::LittleEndian);
    while (!s.atEnd())
    {
        qint16 v = 0;
        s >> v;
        r.push_back(v);
    }
    return r;
}

// The melody as it plays, in MIDI note numbers (1=C, so 1 is 60).
constexpr int cLittleStar[] = {
    // |: 1 1 5 5 | 6 6 5- | 4 4 3 3 |[1. 2 2 1 0 :|
    60, 60, 67, 67, 69, 69, 67, 65, 65, 64, 64, 62, 62, 60,
    // 1 1 5 5 | 6 6 5- | 4 4 3 3 |[2. 2. 7,_ 1- ||
    60, 60, 67, 67, 69, 69, 67, 65, 65, 64, 64, 62, 59, 60,
    // 5 5 4 4 | 3 3 2- | 5_ 5_ #4_ 5_ 4 4 | 3. 3_ 2 0 |   (the sharp holds to the barline)
    67, 67, 65, 65, 64, 64, 62, 67, 67, 66, 67, 66, 66, 64, 64, 62,
    // 1 1 5 5 | 6 6 (1'- | 1') 7 6 5 | {(3}4_3_2_) (3 4) 2 | 1-- 0 |]
    60, 60, 67, 67, 69, 69, 72, 71, 69, 67, 65, 64, 62, 64, 65, 62, 60};

struct THeardNote
{
    int Pitch = 0;
    double Start = 0.0;
};

// aubionotes' notes: "MIDI number, start, end" lines; other lines are left out.
std::vector<THeardNote> HeardNotes(const QByteArray& AText)
{
    std::vector<THeardNote> r;
    for (const QByteArray& Line : AText.split('\n'))
    {
        const QList<QByteArray> Fields = Line.trimmed().split('\t');
        if (Fields.size() == 3)
            r.push_back({int(std::lround(Fields[0].toDouble())), Fields[1].toDouble()});
    }
    return r;
}

// The render tool, given time for a long song in the sanitised build; -1 when it does not end.
int RenderAudio(const QStringList& AArgs, QByteArray& AErr)
{
    QProcess p;
    p.start(QStringLiteral(SOVERSE_RENDER_AUDIO), AArgs);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    AErr = p.readAllStandardError();
    return p.exitCode();
}

// A figure the tool printed to stderr: the number captured by APattern, NaN when it is missing.
double Figure(const QByteArray& AErr, const QString& APattern)
{
    const QRegularExpressionMatch m = QRegularExpression(APattern).match(QString::fromUtf8(AErr));
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

QString Demo(const char* AName)
{
    return QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/") + QString::fromUtf8(AName) +
           QStringLiteral(".zvkabc");
}

} // namespace

// The level of the demo songs as the SoundFont output plays them: a song of one melody peaks near
// -6 dBFS and passes the limiter untouched; the busiest demo (欢乐颂, melody and accompaniment
// together) is held under full scale by the limiter.
TEST(SongAudioTest, TheDemoSongsPlayLoudAndNeverReachFullScale)
{
    struct TCase
    {
        const char* Song;
        double PeakFrom, PeakTo;
        double RmsFrom, RmsTo;
        bool bLimited;
    };
    const TCase Cases[] = {
        {"小星星", -8.0, -4.5, -25.0, -18.0, false},
        {"SoVerse示范曲-铃儿响叮当", -8.0, -4.5, -25.0, -18.0, false},
        {"欢乐颂", -3.0, -0.9, -22.0, -14.0, true},
    };
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Song);
        const QString Wav = Dir.filePath(QStringLiteral("song.wav"));
        QByteArray Err;
        ASSERT_EQ(RenderAudio({Demo(c.Song), Wav}, Err), 0) << Err.toStdString();
        std::printf("%s: %s", c.Song, Err.constData());
        const double Peak = Figure(Err, QStringLiteral("peak (-?[0-9.]+) dBFS"));
        const double Rms = Figure(Err, QStringLiteral("rms (-?[0-9.]+) dBFS"));
        const double Limited = Figure(Err, QStringLiteral("limited frames ([0-9]+)"));
        EXPECT_GE(Peak, c.PeakFrom);
        EXPECT_LE(Peak, c.PeakTo);
        EXPECT_GE(Rms, c.RmsFrom);
        EXPECT_LE(Rms, c.RmsTo);
        if (c.bLimited)
            EXPECT_GT(Limited, 0.0);
        else
            EXPECT_EQ(Limited, 0.0);
        const std::vector<qint16> Sound = Samples(Wav);
        ASSERT_GT(Sound.size(), std::size_t(2 * 44100 * 30));
        int FullScale = 0;
        for (qint16 v : Sound)
            FullScale += std::abs(int(v)) >= 32767;
        EXPECT_EQ(FullScale, 0);
    }
}

// A SoundFont that does not load: the tool says why and ends with exit code 1, having touched no
// output the engine freed (the sanitisers report nothing) and written no file.
TEST(SongAudioTest, AFontThatDoesNotLoadEndsTheToolCleanly)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Corrupt = Dir.filePath(QStringLiteral("corrupt.sf2"));
    {
        QFile f(Corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("RIFF\x10\0\0\0sfbkLIST") + QByteArray(64, '\xff'));
    }
    struct TCase
    {
        QString Font;
        const char* Text;
    };
    const TCase Cases[] = {
        {Dir.filePath(QStringLiteral("missing.sf2")), "no SoundFont output: Sf2File not exists."},
        {Corrupt, "no SoundFont output: BASS_MIDI_FontInit failure."},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString Wav = Dir.filePath(QStringLiteral("song.wav"));
        QByteArray Err;
        EXPECT_EQ(RenderAudio({Demo("小星星"), Wav, c.Font}, Err), 1) << Err.toStdString();
        EXPECT_TRUE(Err.contains(c.Text)) << Err.toStdString();
        EXPECT_FALSE(Err.contains("Sanitizer")) << Err.toStdString();
        EXPECT_FALSE(Err.contains("runtime error")) << Err.toStdString();
        EXPECT_FALSE(QFile::exists(Wav));
    }
}

TEST(SongAudioTest, LittleStarSoundsEachNoteOnTimeAndInTune)
{
    for (const char* Tool : {"aubioonset", "aubionotes"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty())
            GTEST_FAIL() << Tool << " is not installed (scripts/setup.sh installs aubio-tools)";
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Wav = Dir.filePath(QStringLiteral("little-star.wav"));
    QByteArray Out, Err;
    ASSERT_EQ(RunMidiCsvTool(QStringLiteral(SOVERSE_RENDER_AUDIO),
                             {QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"), Wav}, &Out, &Err),
              0)
        << Err.toStdString();
    std::printf("%s", Err.constData());
    const std::vector<double> NoteOns = Numbers(Out);
    ASSERT_EQ(NoteOns.size(), std::size_t(61)) << Out.toStdString();

    const std::vector<qint16> Sound = Samples(Wav);
    ASSERT_GT(Sound.size(), std::size_t(2 * 44100 * 30));
    double Sum = 0.0;
    int Peak = 0;
    for (qint16 v : Sound)
    {
        Sum += double(v) * v;
        Peak = std::max(Peak, std::abs(int(v)));
    }
    EXPECT_GT(std::sqrt(Sum / double(Sound.size())), 30.0);
    EXPECT_LT(Peak, 32767);

    QByteArray Onsets;
    ASSERT_EQ(RunMidiCsvTool(QStringLiteral("aubioonset"), {QStringLiteral("-i"), Wav}, &Onsets, &Err), 0)
        << Err.toStdString();
    const std::vector<double> Heard = Numbers(Onsets);
    ASSERT_EQ(Heard.size(), NoteOns.size()) << Onsets.toStdString();
    for (std::size_t i = 0; i < Heard.size(); ++i)
    {
        const double Late_ms = (Heard[i] - NoteOns[i]) * 1000.0;
        EXPECT_GE(Late_ms, 0.0) << "note " << i << " at " << NoteOns[i] << " s";
        EXPECT_LE(Late_ms, 20.0) << "note " << i << " at " << NoteOns[i] << " s";
    }

    // The pitches: each note of aubionotes belongs to the note-on it starts after (it reports a
    // note some 30-60 ms late, once the pitch has settled). Every written note must be heard, and
    // every note heard must be the written pitch; aubio may split a note in two or take it an
    // octave off, so a pitch an octave away counts too, for a few notes only, and the written
    // pitch must be among those heard for nearly every note.
    ASSERT_EQ(NoteOns.size(), std::size(cLittleStar));
    QByteArray NotesText;
    ASSERT_EQ(RunMidiCsvTool(QStringLiteral("aubionotes"), {QStringLiteral("-i"), Wav}, &NotesText, &Err), 0)
        << Err.toStdString();
    std::vector<std::vector<int>> HeardByNote(NoteOns.size());
    for (const THeardNote& n : HeardNotes(NotesText))
    {
        const auto After = std::upper_bound(NoteOns.begin(), NoteOns.end(), n.Start);
        ASSERT_NE(After, NoteOns.begin()) << "a note heard at " << n.Start << " s, before the first";
        HeardByNote[std::size_t(After - NoteOns.begin()) - 1].push_back(n.Pitch);
    }
    int OctaveOff = 0;
    for (std::size_t i = 0; i < NoteOns.size(); ++i)
    {
        const int Want = cLittleStar[i];
        const std::vector<int>& Heard = HeardByNote[i];
        EXPECT_FALSE(Heard.empty()) << "note " << i << " (" << Want << ") at " << NoteOns[i] << " s is not heard";
        for (int p : Heard)
            EXPECT_TRUE(p == Want || std::abs(p - Want) == 12)
                << "note " << i << " at " << NoteOns[i] << " s: heard " << p << ", written " << Want;
        if (!Heard.empty() && std::find(Heard.begin(), Heard.end(), Want) == Heard.end())
            ++OctaveOff;
    }
    EXPECT_LE(OctaveOff, 3) << "notes heard only an octave off";

    if (HasFailure())
    {
        Dir.setAutoRemove(false);
        ADD_FAILURE() << "rendered sound kept in " << Wav.toStdString();
    }
}
