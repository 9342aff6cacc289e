// The user's road through the play window, on the real program under an X server of its own:
// start on 小星星, Ctrl+F9, Space; what FluidSynth plays into a JACK server on the dummy driver is
// recorded and its onsets timed, and screenshots show the indicator over the measure that sounds.
// A second run without any audio server plays silently while the indicator still follows.
// The screenshots are read from the X server's framebuffer file, so taking one never holds up
// the program's interface thread, where the music clock ticks.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/DummyJackServer.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/XServer.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// 小星星 is in 4/4 at 96 BPM: a measure lasts 2.5 s. The screenshots are taken in the middle of
// its first three measures, counted from the indicator's first showing.
constexpr double cMeasure_s = 2.5;
constexpr int cShotCount = 3;

struct TRoadResult
{
    QString Failure;
    QImage Before;
    // The screenshot in the middle of measure k (counted from 0).
    QList<QImage> Shots;
    QString Wav;
    bool bPlayWindowOpened = false;
    bool bPlayWindowStillOpenAfterFirstEsc = false;
    bool bPlayWindowClosedAfterSecondEsc = false;
    QByteArray ProgramOutput;
};

// The reddish pixels of the playing indicator (the default main colour over the white page).
QRect IndicatorArea(const QImage& AShot, const QRect& AWithin)
{
    const QImage img = AShot.convertToFormat(QImage::Format_RGB32);
    QRect r;
    for (int y = AWithin.top(); y <= AWithin.bottom(); ++y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = AWithin.left(); x <= AWithin.right(); ++x)
        {
            const int red = qRed(line[x]), green = qGreen(line[x]), blue = qBlue(line[x]);
            if (red > 180 && red - green > 15 && red - blue > 15 && std::abs(green - blue) < 25)
                r = r.united(QRect(x, y, 1, 1));
        }
    }
    return r;
}

// The page on the screen: the white area between two stretches of the panel's grey work area on
// row AY, its top found above that row on its left margin; invalid when none is seen.
struct TPageOnScreen
{
    int Left = -1;
    int Top = -1;
    double PxPerMm = 0;
    bool IsValid() const { return Left >= 0 && Top >= 0 && PxPerMm > 0; }
};

TPageOnScreen FindPage(const QImage& AShot, int AY, float APageWidth_mm)
{
    const QImage img = AShot.convertToFormat(QImage::Format_RGB32);
    const auto grey = [&img](int x, int y) { return (img.pixel(x, y) & 0xFFFFFFu) == 0x808080u; };
    // Runs of grey at least this long are work area, not the edge of a drawn symbol.
    constexpr int cRun = 8;
    TPageOnScreen page;
    int run = 0, left = -1;
    for (int x = 0; x < img.width(); ++x)
    {
        if (grey(x, AY))
        {
            ++run;
            // The right edge: a black line one pixel wide, then the work area again.
            if (run == cRun && left >= 0 && x - cRun - left > 100)
            {
                page.Left = left;
                page.PxPerMm = double(x - cRun - left) / double(APageWidth_mm);
                break;
            }
            continue;
        }
        if (run >= cRun)
            left = x;
        run = 0;
    }
    if (page.Left < 0)
        return {};
    for (int y = AY; y > 0; --y)
        if (grey(page.Left + 2, y - 1))
        {
            page.Top = y;
            break;
        }
    return page;
}

// Where measure AMeasure of the laid-out song stands on the screen: from its first symbol to its
// last, over the height of its line.
QRect MeasureOnScreen(const TZvk4SimpleBuffer& AModel, int AMeasure, const TPageOnScreen& APage)
{
    TZvk4Symbol* first = AModel.Basic_GetSymbol(AModel.Measure_GetFirstBasicIndex(AMeasure));
    TZvk4Symbol* last = AModel.Basic_GetSymbol(AModel.Measure_GetLastBasicIndex(AMeasure));
    const int line = AModel.Measure_GetLineIndex(AMeasure);
    if (!first || !last || line < 0 || AModel.GetPageIndexFromLineIndex(line) != 0)
        return {};
    const auto px = [&APage](float mm, int origin) { return origin + int(std::lround(double(mm) * APage.PxPerMm)); };
    return QRect(QPoint(px(first->BoundsWithPos().X, APage.Left), px(AModel.Line_GetTop(line), APage.Top)),
                 QPoint(px(last->BoundsWithPos().GetRight(), APage.Left), px(AModel.Line_GetBottom(line), APage.Top)));
}

class PlayRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"xdotool", "jack_rec", "jack_lsp", "aubioonset"})
            ASSERT_FALSE(Tool(tool).isEmpty()) << tool << " is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(FDir.isValid());
        const QString screen = FDir.filePath(QStringLiteral("screen"));
        ASSERT_TRUE(QDir().mkpath(screen));
        ASSERT_TRUE(FX.Start(FFailure, screen)) << FFailure.toStdString();
        // The program in a folder of its own: a fresh data root, options already written, so
        // no first-run message stands in the way; no panel or palette beside the page pictured.
        FProgram = CopyProgramInto(FDir.path(), false, false);
        ASSERT_FALSE(FProgram.isEmpty());
        QDir().mkpath(FDir.filePath(QStringLiteral("demo")));
        FSong = FDir.filePath(QStringLiteral("demo/小星星.zvkabc"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"), FSong));
    }

    QProcessEnvironment Environment(bool bWithJack) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), FX.Display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), FDir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FDir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        if (!bWithJack)
            env.remove(QStringLiteral("JACK_DEFAULT_SERVER"));
        // The program under test is not the test: its own leaks are not this suite's subject.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return env;
    }

    QByteArray XDo(const QStringList& AArgs, int ATimeout_ms = 20000) const
    {
        return RunTool(Tool("xdotool"), AArgs, Environment(false), ATimeout_ms);
    }


    // The play window's X id; empty when none is shown.
    QString PlayWindow() const
    {
        return QString::fromLatin1(
                   XDo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QStringLiteral("^播放")}, 3000))
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    }

    TRoadResult Road(bool bWithJack)
    {
        TRoadResult res;
        QProcess program;
        program.setProcessEnvironment(Environment(bWithJack));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(FProgram, {FSong});
        if (!program.waitForStarted(10000))
        {
            res.Failure = QStringLiteral("the program did not start");
            return res;
        }
        const QString main = QString::fromLatin1(XDo({QStringLiteral("search"), QStringLiteral("--sync"),
                                                      QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                      QStringLiteral("小星星")},
                                                     30000))
                                 .section(QLatin1Char('\n'), 0, 0)
                                 .trimmed();
        if (main.isEmpty())
            res.Failure = QStringLiteral("the main window did not show");
        QThread::msleep(1500);
        if (res.Failure.isEmpty())
        {
            // A click on the score gives it the keyboard, as a user's would.
            XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
            XDo({QStringLiteral("mousemove"), QStringLiteral("--window"), main, QStringLiteral("700"),
                 QStringLiteral("650"), QStringLiteral("click"), QStringLiteral("1")});
            QThread::msleep(500);
            res.Before = FX.Screen();
            XDo({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
            QString play;
            for (int i = 0; i < 50 && play.isEmpty(); ++i, QThread::msleep(100))
                play = PlayWindow();
            res.bPlayWindowOpened = !play.isEmpty();
            if (!res.bPlayWindowOpened)
                res.Failure = QStringLiteral("Ctrl+F9 opened no play window");
            else
            {
                QProcess rec;
                if (bWithJack)
                {
                    // FluidSynth's JACK ports: the outputs of the client the program opened.
                    QStringList ports;
                    const QStringList lines =
                        QString::fromLocal8Bit(RunTool(Tool("jack_lsp"), {}, Environment(true))).split(QLatin1Char('\n'));
                    for (const QString& l : lines)
                        if (l.startsWith(QStringLiteral("SoVerse")) && ports.size() < 2)
                            ports << l.trimmed();
                    if (ports.isEmpty())
                        res.Failure = QStringLiteral("the program opened no JACK port: ") + lines.join(u' ');
                    res.Wav = FDir.filePath(QStringLiteral("played.wav"));
                    rec.setProcessEnvironment(Environment(true));
                    rec.setProcessChannelMode(QProcess::MergedChannels);
                    rec.start(Tool("jack_rec"), QStringList{QStringLiteral("-f"), res.Wav, QStringLiteral("-d"),
                                                            QStringLiteral("6"), QStringLiteral("-b"),
                                                            QStringLiteral("16")} +
                                                    ports);
                    rec.waitForStarted(5000);
                    QThread::msleep(400);
                }
                XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), play});
                XDo({QStringLiteral("key"), QStringLiteral("space")});
                // The music starts with the indicator's first showing.
                QElapsedTimer clock;
                clock.start();
                bool bShown = false;
                while (!bShown && clock.elapsed() < 10000)
                {
                    const QImage now = FX.Screen();
                    bShown = !now.isNull() && !IndicatorArea(now, QRect(QPoint(0, 0), now.size())).isEmpty();
                    if (!bShown)
                        QThread::msleep(10);
                }
                clock.restart();
                for (int k = 0; k < cShotCount; ++k)
                {
                    const auto at = qint64((double(k) + 0.5) * cMeasure_s * 1000.0);
                    QThread::msleep(std::max<qint64>(0, at - clock.elapsed()));
                    res.Shots << FX.Screen();
                }
                if (!bShown)
                    res.Failure = QStringLiteral("no indicator within ten seconds of Space");
                if (bWithJack && !rec.waitForFinished(15000))
                    res.Failure = QStringLiteral("the recording did not end");
                XDo({QStringLiteral("key"), QStringLiteral("Escape")});
                QThread::msleep(800);
                res.bPlayWindowStillOpenAfterFirstEsc = !PlayWindow().isEmpty();
                XDo({QStringLiteral("key"), QStringLiteral("Escape")});
                QThread::msleep(800);
                res.bPlayWindowClosedAfterSecondEsc = PlayWindow().isEmpty();
            }
        }
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
        program.waitForFinished(5000);
        res.ProgramOutput = program.readAll();
        return res;
    }

    QTemporaryDir FDir;
    TXServer FX;
    QString FFailure;
    QString FProgram;
    QString FSong;
};

// In every screenshot the indicator stands within the measure that sounds then, on the first line.
void ExpectIndicatorOverSoundingMeasures(const TRoadResult& ARoad)
{
    if (qEnvironmentVariableIsSet("SOVERSE_PLAY_ROAD_SHOTS"))
        for (int k = 0; k < ARoad.Shots.size(); ++k)
            ARoad.Shots[k].save(qEnvironmentVariable("SOVERSE_PLAY_ROAD_SHOTS") +
                                QStringLiteral("/play-road-measure%1.png").arg(k + 1));
    ASSERT_EQ(ARoad.Shots.size(), cShotCount);
    const TLaidOutScore song(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"), 96.0f);
    ASSERT_NE(song.Model(), nullptr);
    const TPageOnScreen page =
        FindPage(ARoad.Before, ARoad.Before.height() / 2, DocOptions_Current().Param_Paper.Width);
    ASSERT_TRUE(page.IsValid()) << "no page with the work area around it in the screenshot before the play";
    for (int k = 0; k < cShotCount; ++k)
    {
        const QImage& shot = ARoad.Shots[k];
        const QRect at = IndicatorArea(shot, QRect(QPoint(0, 0), shot.size()));
        ASSERT_FALSE(at.isEmpty()) << "no indicator in measure " << k + 1;
        const QRect measure = MeasureOnScreen(*song.Model(), k, page);
        ASSERT_FALSE(measure.isEmpty());
        EXPECT_TRUE(measure.contains(at.center()))
            << "measure " << k + 1 << " sounds, at " << measure.left() << ".." << measure.right() << " x "
            << measure.top() << ".." << measure.bottom() << "; the indicator stands at " << at.center().x() << ","
            << at.center().y() << " (" << at.left() << ".." << at.right() << " x " << at.top() << ".."
            << at.bottom() << ")";
    }
}

// The 16-bit samples of a WAV file, all channels interleaved.
std::vector<qint16> ReadWav16(const QString& AFile)
{
    QFile f(AFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const int data = bytes.indexOf("data");
    if (data < 0 || data + 8 > bytes.size())
        return {};
    std::vector<qint16> samples(size_t(bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.constData() + data + 8, samples.size() * 2);
    return samples;
}

TEST_F(PlayRoadTest, PlaysThroughJackWhileTheIndicatorFollows)
{
    TDummyJackServer jack;
    ASSERT_TRUE(jack.Start(FFailure)) << FFailure.toStdString();
    const TRoadResult road = Road(true);
    ASSERT_TRUE(road.Failure.isEmpty()) << road.Failure.toStdString() << "\n" << road.ProgramOutput.toStdString();

    // Sound: not silent, and the first notes 625 ms apart (quarter notes at 96 BPM).
    const std::vector<qint16> samples = ReadWav16(road.Wav);
    ASSERT_GT(samples.size(), 48000u) << "recording too short";
    double sum = 0;
    for (qint16 s : samples)
        sum += double(s) * double(s);
    EXPECT_GT(std::sqrt(sum / double(samples.size())), 50.0);
    const QStringList onsets =
        QString::fromLocal8Bit(RunTool(Tool("aubioonset"), {QStringLiteral("-i"), road.Wav}, Environment(false)))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(onsets.size(), 5) << onsets.join(u' ').toStdString();
    // Each step a quarter (no note lost or doubled; a loaded machine delays single onsets a
    // little), and the tempo right over the whole run.
    const int last = int(std::min<qsizetype>(onsets.size(), 9)) - 1;
    for (int i = 1; i <= last; ++i)
        EXPECT_NEAR(onsets[i].toDouble() - onsets[i - 1].toDouble(), 0.625, 0.1)
            << "onsets " << onsets.join(u' ').toStdString();
    EXPECT_NEAR((onsets[last].toDouble() - onsets[0].toDouble()) / last, 0.625, 0.015)
        << "onsets " << onsets.join(u' ').toStdString();

    ExpectIndicatorOverSoundingMeasures(road);

    EXPECT_TRUE(road.bPlayWindowOpened);
    EXPECT_TRUE(road.bPlayWindowStillOpenAfterFirstEsc) << "the first Esc stops, it does not close";
    EXPECT_TRUE(road.bPlayWindowClosedAfterSecondEsc);
}

TEST_F(PlayRoadTest, WithoutAnAudioServerPlaysSilentlyAndTheIndicatorStillMoves)
{
    const TRoadResult road = Road(false);
    ASSERT_TRUE(road.Failure.isEmpty()) << road.Failure.toStdString() << "\n" << road.ProgramOutput.toStdString();
    ExpectIndicatorOverSoundingMeasures(road);
    // The output's failure is kept and told in the log, with what failed.
    const int told = road.ProgramOutput.indexOf("plays without sound:");
    ASSERT_GE(told, 0) << road.ProgramOutput.toStdString();
    EXPECT_GT(road.ProgramOutput.mid(told).split('\n').value(0).trimmed().size(),
              QByteArray("plays without sound:").size())
        << road.ProgramOutput.toStdString();
    EXPECT_TRUE(road.bPlayWindowClosedAfterSecondEsc);
}

} // namespace
