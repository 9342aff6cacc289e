// 小星星 played through the engine, its player and the SoundFont output on a simulated clock
// (soverse_render_audio): the sound is there, never clips, and aubio hears one onset for each
// note-on of the melody channel, on time. The first line is repeated with its two endings: the
// measures play 1-4, 1-3, 5-14, 61 notes.

#include "tests/support/MidiCsv.h"

#include <QDataStream>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace

TEST(SongAudioTest, LittleStarSoundsEachNoteOnTime)
{
    if (QStandardPaths::findExecutable(QStringLiteral("aubioonset")).isEmpty())
        GTEST_FAIL() << "aubioonset is not installed (scripts/setup.sh installs aubio-tools)";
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
    if (HasFailure())
    {
        Dir.setAutoRemove(false);
        ADD_FAILURE() << "rendered sound kept in " << Wav.toStdString();
    }
}
