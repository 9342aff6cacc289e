// The user's road through the play window, on the real program under an X server of its own:
// start on 小星星, Ctrl+F9, Space; what FluidSynth plays into a JACK server on the dummy driver is
// recorded and its onsets timed, and screenshots show the indicator moving. A second run without
// any audio server plays silently while the indicator still moves.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/DummyJackServer.h"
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

struct TRoadResult
{
    QString Failure;
    QImage Before;
    QImage At1s;
    QImage At3s;
    QString Wav;
    bool bPlayWindowOpened = false;
    bool bPlayWindowStillOpenAfterFirstEsc = false;
    bool bPlayWindowClosedAfterSecondEsc = false;
    QByteArray ProgramOutput;
};

// The pixels that differ between two screenshots: their bounding box (empty when none).
QRect ChangedArea(const QImage& A, const QImage& B)
{
    if (A.size() != B.size())
        return {};
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    QRect r;
    for (int y = 0; y < a.height(); ++y)
    {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (la[x] != lb[x])
                r = r.united(QRect(x, y, 1, 1));
    }
    return r;
}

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

class PlayRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"xdotool", "import", "jack_rec", "jack_lsp", "aubioonset"})
            ASSERT_FALSE(Tool(tool).isEmpty()) << tool << " is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(FDir.isValid());
        ASSERT_TRUE(FX.Start(FFailure)) << FFailure.toStdString();
        // The program in a folder of its own: a fresh data root, options already written, so
        // no first-run message stands in the way.
        FProgram = CopyProgramInto(FDir.path());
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

    QImage Shot(const QString& AName) const
    {
        const QString file = FDir.filePath(AName);
        RunTool(Tool("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}, Environment(false));
        return QImage(file);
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
            res.Before = Shot(QStringLiteral("before.png"));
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
                QElapsedTimer clock;
                XDo({QStringLiteral("key"), QStringLiteral("space")});
                clock.start();
                QThread::msleep(std::max<qint64>(0, 1000 - clock.elapsed()));
                res.At1s = Shot(QStringLiteral("at1s.png"));
                QThread::msleep(std::max<qint64>(0, 3000 - clock.elapsed()));
                res.At3s = Shot(QStringLiteral("at3s.png"));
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

    // The indicator: over the first measure after one second, further on after three.
    const QRect page = ChangedArea(road.Before, road.At3s).united(ChangedArea(road.Before, road.At1s));
    ASSERT_FALSE(page.isEmpty());
    const QRect at1 = IndicatorArea(road.At1s, QRect(QPoint(0, 0), road.At1s.size()));
    const QRect at3 = IndicatorArea(road.At3s, QRect(QPoint(0, 0), road.At3s.size()));
    ASSERT_FALSE(at1.isEmpty()) << "no indicator one second after the start";
    ASSERT_FALSE(at3.isEmpty()) << "no indicator three seconds after the start";
    EXPECT_TRUE(at3.center().x() > at1.center().x() + 20 || at3.center().y() > at1.center().y() + 20)
        << "at 1 s " << at1.center().x() << "," << at1.center().y() << " at 3 s " << at3.center().x() << ","
        << at3.center().y();

    EXPECT_TRUE(road.bPlayWindowOpened);
    EXPECT_TRUE(road.bPlayWindowStillOpenAfterFirstEsc) << "the first Esc stops, it does not close";
    EXPECT_TRUE(road.bPlayWindowClosedAfterSecondEsc);
    if (qEnvironmentVariableIsSet("SOVERSE_PLAY_ROAD_SHOTS"))
    {
        const QString dir = qEnvironmentVariable("SOVERSE_PLAY_ROAD_SHOTS");
        road.At1s.save(dir + QStringLiteral("/play-road-1s.png"));
        road.At3s.save(dir + QStringLiteral("/play-road-3s.png"));
    }
}

TEST_F(PlayRoadTest, WithoutAnAudioServerPlaysSilentlyAndTheIndicatorStillMoves)
{
    const TRoadResult road = Road(false);
    ASSERT_TRUE(road.Failure.isEmpty()) << road.Failure.toStdString() << "\n" << road.ProgramOutput.toStdString();
    const QRect at1 = IndicatorArea(road.At1s, QRect(QPoint(0, 0), road.At1s.size()));
    const QRect at3 = IndicatorArea(road.At3s, QRect(QPoint(0, 0), road.At3s.size()));
    ASSERT_FALSE(at1.isEmpty());
    ASSERT_FALSE(at3.isEmpty());
    EXPECT_NE(at1.center(), at3.center());
    // The output's failure is kept and told in the log, with what failed.
    const int told = road.ProgramOutput.indexOf("plays without sound:");
    ASSERT_GE(told, 0) << road.ProgramOutput.toStdString();
    EXPECT_GT(road.ProgramOutput.mid(told).split('\n').value(0).trimmed().size(),
              QByteArray("plays without sound:").size())
        << road.ProgramOutput.toStdString();
    EXPECT_TRUE(road.bPlayWindowClosedAfterSecondEsc);
}

} // namespace
