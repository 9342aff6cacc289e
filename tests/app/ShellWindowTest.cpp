// Files dropped on the main window, by kind, and the caption's CPU figure.

#include "app/TFormZvk4Main.h"
#include "dialogs/TFormImportMidiFile.h"
#include "dialogs/TFormImportXmlFile.h"
#include "document/TQXABCSynRichEdit.h"
#include "foundation/ZvkCpuUsage.h"
#include "io/musicxml/ZvkMusicXmlFiles.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/MidiCsv.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class ShellWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Every way a drop can go is written down; the import dialogs answer Cancel.
        TFormZvk4Main::ImportXmlFileHook = [this](TrecFormInfo_ImportXmlFile& AInfo)
        {
            Seen << QStringLiteral("Operation_ImportFromMusicXmlFile ") + AInfo.XmlFileName;
            return false;
        };
        TFormZvk4Main::ImportMidiFileHook = [this](TrecFormInfo_ImportMidiFile& AInfo)
        {
            Seen << QStringLiteral("Operation_ImportFromMidiFile_FromFile ") + AInfo.MidiFileName;
            return false;
        };
        TFormZvk4Main::KeyCommandHook = [this](const TrecZvk4KeyCommand& ACommand)
        { Seen << ACommand.Name + QLatin1Char(' ') + ACommand.Args.join(QLatin1Char(',')); };
    }

    void TearDown() override
    {
        TFormZvk4Main::ImportXmlFileHook = nullptr;
        TFormZvk4Main::ImportMidiFileHook = nullptr;
        TFormZvk4Main::KeyCommandHook = nullptr;
        CpuUsage_SetSources({});
        TMainWindowFixture::TearDown();
    }

    // A drop of AUrls on the window as the window system delivers it; whether it was accepted.
    static bool Drop(TFormZvk4Main* w, const QList<QUrl>& AUrls)
    {
        QMimeData data;
        data.setUrls(AUrls);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &drop);
        return enter.isAccepted() && drop.isAccepted();
    }

    QStringList Seen;
};

// A packed MusicXML file, a MIDI file (upper-case extension), a picture, a text file, a folder
// with a document's extension, a missing document and a remote one: the command each reaches.
TEST_F(ShellWindowTest, ADroppedFileReachesTheCommandOfItsKindOrNothing)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5--- |]"));
    ASSERT_TRUE(w);
    const QString docText = Text(w);
    const QString docFile = w->FileNameOpened();

    QFile xml(QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml/two_parts.musicxml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString mxl = FDir.filePath(QStringLiteral("two parts.mxl"));
    ASSERT_TRUE(SaveXmlTextToMxlFile(QString::fromUtf8(xml.readAll()), mxl));
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("midi")));
    const QString madeMidi = MidiCsv_MakeFixture(FDir.filePath(QStringLiteral("midi")), QStringLiteral("format1_utf8"));
    ASSERT_FALSE(madeMidi.isEmpty());
    const QString midi = FDir.filePath(QStringLiteral("song.MID"));
    ASSERT_TRUE(QFile::rename(madeMidi, midi));
    const QString png = FDir.filePath(QStringLiteral("page.png"));
    const QString txt = FDir.filePath(QStringLiteral("notes.txt"));
    for (const QString& name : {png, txt})
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
    }
    const QString folder = FDir.filePath(QStringLiteral("folder.zvkabc"));
    ASSERT_TRUE(QDir().mkpath(folder));

    struct TCase
    {
        const char* Name;
        QList<QUrl> Urls;
        bool bAccepted;
        QStringList Seen;
    };
    const TCase cases[] = {
        {"mxl", {QUrl::fromLocalFile(mxl)}, true, {QStringLiteral("Operation_ImportFromMusicXmlFile ") + mxl}},
        {"mid", {QUrl::fromLocalFile(midi)}, true, {QStringLiteral("Operation_ImportFromMidiFile_FromFile ") + midi}},
        {"png", {QUrl::fromLocalFile(png)}, true, {QStringLiteral("Operation_AddFileToScript ") + png}},
        {"txt", {QUrl::fromLocalFile(txt)}, true, {}},
        {"folder", {QUrl::fromLocalFile(folder)}, true, {}},
        {"missing", {QUrl::fromLocalFile(FDir.filePath(QStringLiteral("gone.zvkabc")))}, true, {}},
        {"remote", {QUrl(QStringLiteral("https://example.invalid/tune.zvkabc"))}, false, {}},
        // The first local file of the drop counts.
        {"remote then local", {QUrl(QStringLiteral("https://example.invalid/a.png")), QUrl::fromLocalFile(png)}, true,
         {QStringLiteral("Operation_AddFileToScript ") + png}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Seen.clear();
        Messages.clear();
        EXPECT_EQ(Drop(w, c.Urls), c.bAccepted);
        EXPECT_EQ(Seen, c.Seen);
        EXPECT_EQ(Messages, QStringList());
        EXPECT_EQ(Text(w), docText);
        EXPECT_EQ(w->FileNameOpened(), docFile);
    }
}

// A document whose path is longer than 255 characters opens whole; the same path cut after 255
// characters names another document, which stays closed.
TEST_F(ShellWindowTest, ADroppedDocumentWithALongPathOpensThatFile)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5--- |]"));
    ASSERT_TRUE(w);
    const QString first = QString(120, QLatin1Char('a'));
    const qsizetype rest = 255 - (FDir.path().size() + 1 + first.size() + 1 + QStringLiteral("/t.zvkabc").size());
    ASSERT_GT(rest, 0);
    const QString sub = first + QLatin1Char('/') + QString(rest, QLatin1Char('b'));
    ASSERT_TRUE(QDir(FDir.path()).mkpath(sub));
    const QString cut = WriteVoiceDoc({QStringLiteral("1 1 1 1 |]")}, sub + QStringLiteral("/t.zvkabc"));
    const QString file = WriteVoiceDoc({QStringLiteral("5 6 7 1' |]")}, sub + QStringLiteral("/t.zvkabc tune.zvkabc"));
    ASSERT_EQ(cut.size(), 255);
    ASSERT_EQ(file.left(255), cut);

    EXPECT_TRUE(Drop(w, {QUrl::fromLocalFile(file)}));
    EXPECT_EQ(w->FileNameOpened(), file);
    EXPECT_EQ(Voice(w), QStringLiteral("5 6 7 1' |]"));
    EXPECT_EQ(Messages, QStringList());
}

// The caption shows the CPU figure of the meter since its previous reading.
TEST_F(ShellWindowTest, TheCaptionShowsTheMeasuredCpuLoad)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5--- |]"));
    ASSERT_TRUE(w);
    std::int64_t processTime = 5'000'000;
    std::uint32_t tick = 4'294'966'000u; // wraps during the test
    TZvkCpuUsageSources sources;
    sources.ProcessTimes = [&processTime](std::int64_t& ATime)
    {
        ATime = processTime;
        return true;
    };
    sources.TickCount = [&tick]() { return tick; };
    sources.ProcessorCount = []() { return 4; };
    CpuUsage_SetSources(sources);

    w->UpdateFormCaption();
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(", (cpu=0.0)"))) << w->windowTitle().toStdString();
    // 1.5 s of the process's time in 1 s on 4 processors.
    processTime += 15'000'000;
    tick += 1000;
    w->tmrGeneralTimer();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("SoVerse->tune.zvkabc ==> %1/, (cpu=37.5)").arg(FDir.path()));
    tick += 1000;
    w->UpdateFormCaption();
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(", (cpu=0.0)"))) << w->windowTitle().toStdString();
}

// A data root that cannot be written ends the start: one message, no window made, the
// application asked to end.
TEST_F(ShellWindowTest, AnUnwritableDataRootEndsTheStart)
{
    // The program folder counts as read-only and the user's data folder lies below a file.
    const QString blocker = FDir.filePath(QStringLiteral("blocker"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
    }
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + QStringLiteral("/data")));
    SetProgramFolder(FDir.path(), true);
    TFormZvk4Main* w = Create();
    if (oldDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);

    EXPECT_FALSE(w->FormCreateSucceeded());
    EXPECT_TRUE(w->QuitRequested());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("发现目前的程序安装文件夹不具有修改权限！"))) << Messages[0].toStdString();
    // The asked-for end is taken by a loop of our own, not left for later loops of this process.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, []() { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

} // namespace
