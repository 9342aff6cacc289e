// 小星星 written as a standard MIDI file with the score-export settings and read back by
// midicsv: the song's tempo, meter, key and title, and every note at the tick of its written
// duration, in the order of its repeat: measures 1-4, then 1-3 again, then the second ending 5 on.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/MidiCsv.h"
#include "tests/support/PlaybackEngineScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace
{

struct TNote
{
    int Pitch;
    std::int64_t Tick;
    std::int64_t Length;
};

// The melody as written, straight through (480 ticks a quarter); the #4 of measure 8 holds for the
// two 4s after it in that measure, the tied 1' is one note, the triplet's notes stand 160 apart.
const std::vector<TNote> cLittleStar = {
    {60, 0, 480},      {60, 480, 480},    {67, 960, 480},    {67, 1440, 480},   // 1 1 5 5
    {69, 1920, 480},   {69, 2400, 480},   {67, 2880, 960},                      // 6 6 5-
    {65, 3840, 480},   {65, 4320, 480},   {64, 4800, 480},   {64, 5280, 480},   // 4 4 3 3
    {62, 5760, 480},   {62, 6240, 480},   {60, 6720, 480},                      // 2 2 1 0
    {62, 7680, 720},   {59, 8400, 240},   {60, 8640, 960},                      // 2. 7,_ 1-
    {67, 9600, 480},   {67, 10080, 480},  {65, 10560, 480},  {65, 11040, 480},  // 5 5 4 4
    {64, 11520, 480},  {64, 12000, 480},  {62, 12480, 960},                     // 3 3 2-
    {67, 13440, 240},  {67, 13680, 240},  {66, 13920, 240},  {67, 14160, 240},  // 5_ 5_ #4_ 5_
    {66, 14400, 480},  {66, 14880, 480},                                        // 4 4
    {64, 15360, 720},  {64, 16080, 240},  {62, 16320, 480},                     // 3. 3_ 2 0
    {60, 17280, 480},  {60, 17760, 480},  {67, 18240, 480},  {67, 18720, 480},  // 1 1 5 5
    {69, 19200, 480},  {69, 19680, 480},  {72, 20160, 1440},                    // 6 6 (1'- | 1')
    {71, 21600, 480},  {69, 22080, 480},  {67, 22560, 480},                     // 7 6 5
    {65, 23040, 160},  {64, 23200, 160},  {62, 23360, 160},                     // {(3}4_3_2_)
    {64, 23520, 480},  {65, 24000, 480},  {62, 24480, 480},                     // (3 4) 2
    {60, 24960, 1440},                                                          // 1-- 0
};

class SongMidiFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationOptions_Current().MakeBufferOptions.SetToDefault_ForScore(true, false, true);
    }

    TPlaybackEngineScope Playback;
    TZvk4Melody* const Engine = Playback.Engine.get();
};

} // namespace

TEST_F(SongMidiFileTest, LittleStarIsWrittenAsNotated)
{
    const TLaidOutScore Score(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("小星星.mid"));
    ASSERT_TRUE(Model->Melody_SaveBufferToMidiFile_FromSongOfCaret(File));

    QByteArray Csv, Err;
    ASSERT_EQ(RunMidiCsvTool(QStringLiteral("midicsv"), {File}, &Csv, &Err), 0) << Err.toStdString();
    const QList<TMidiCsvRecord> Records = MidiCsv_Parse(Csv);

    bool bTempo = false, bMeter = false, bKey = false, bTitle = false;
    std::vector<std::tuple<int, std::int64_t>> Ons;
    // Per pitch the tick of the sounding note-on, -1 when silent; the note-offs found.
    std::vector<std::tuple<int, std::int64_t, std::int64_t>> Offs;
    std::vector<std::int64_t> OnAt(128, -1);
    for (const TMidiCsvRecord& r : Records)
    {
        if (r.Type == QLatin1String("Tempo"))
            bTempo = bTempo || (r.Tick == 0 && r.Int(0) == 625000);
        else if (r.Type == QLatin1String("Time_signature"))
            bMeter = bMeter || (r.Int(0) == 4 && r.Int(1) == 2 && r.Int(2) == 24 && r.Int(3) == 8);
        else if (r.Type == QLatin1String("Key_signature"))
            bKey = bKey || (r.Int(0) == 0 && r.Fields.value(1) == "major");
        else if (r.Type == QLatin1String("Title_t"))
            bTitle = bTitle || r.Fields.value(0) == QStringLiteral("小星星").toUtf8();
        else if (r.Type == QLatin1String("Note_on_c") && r.Int(2) > 0)
        {
            EXPECT_EQ(r.Int(0), 0) << "note-on off the melody channel at " << r.Tick;
            Ons.emplace_back(r.Int(1), r.Tick);
            OnAt[std::size_t(r.Int(1))] = r.Tick;
        }
        else if (r.Type == QLatin1String("Note_off_c") || (r.Type == QLatin1String("Note_on_c") && r.Int(2) == 0))
        {
            const int Pitch = r.Int(1);
            if (OnAt[std::size_t(Pitch)] >= 0)
                Offs.emplace_back(Pitch, OnAt[std::size_t(Pitch)], r.Tick);
            OnAt[std::size_t(Pitch)] = -1;
        }
    }
    EXPECT_TRUE(bTempo) << Csv.toStdString();
    EXPECT_TRUE(bMeter);
    EXPECT_TRUE(bKey);
    EXPECT_TRUE(bTitle);

    // Measures 1-4 (the first ending once), 1-3 again, then 5 on (the second ending): the
    // third measure's notes twice, the first ending's once.
    constexpr std::int64_t cMeasure = 1920;
    std::vector<TNote> Played;
    for (const TNote& n : cLittleStar)
        if (n.Tick < 4 * cMeasure)
            Played.push_back(n);
    for (const TNote& n : cLittleStar)
        if (n.Tick < 3 * cMeasure)
            Played.push_back({n.Pitch, n.Tick + 4 * cMeasure, n.Length});
    for (const TNote& n : cLittleStar)
        if (n.Tick >= 4 * cMeasure)
            Played.push_back({n.Pitch, n.Tick + 3 * cMeasure, n.Length});
    std::vector<std::tuple<int, std::int64_t>> Expected;
    for (const TNote& n : Played)
        Expected.emplace_back(n.Pitch, n.Tick);
    EXPECT_EQ(Ons, Expected);

    // Each note ends 5 ms (3.84 ticks at 96 BPM) before its written end, within a tick.
    ASSERT_EQ(Offs.size(), Played.size());
    for (std::size_t i = 0; i < Offs.size(); ++i)
    {
        const auto [Pitch, On, Off] = Offs[i];
        EXPECT_EQ(Pitch, Played[i].Pitch);
        EXPECT_EQ(On, Played[i].Tick);
        const double Want = double(Played[i].Tick + Played[i].Length) - 5.0 * 480.0 / 625.0;
        EXPECT_NEAR(double(Off), Want, 1.0) << "note " << i;
    }

    // The model is left as it was: a second file of the same name is the same.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("again")));
    const QString Second = Dir.filePath(QStringLiteral("again/小星星.mid"));
    ASSERT_TRUE(Model->Melody_SaveBufferToMidiFile_FromSongOfCaret(Second));
    QFile a(File), b(Second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}
