// The real program on 欢乐颂 under an X server of the test's own: the window with its tool bars in
// each edit mode (switched by the mode keys), the opened 编辑 menu, the standard mode's context
// menu and the Notes drop-down, pictured into the artifacts folder; then 编辑 → 设置页面… with the
// mouse opens the page set-up. Where buttons and items are is asked of a twin window built the
// same way on the same screen by a child run of this program.

#include "MainWindowFixture.h"

#include "app/TFormZvk4Main.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/EventLoop.h"
#include "tests/support/XServer.h"
#include "ui/TQXScorePanel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// What the parent asks of the twin: widgets, tool bars and the 编辑 menu's page set-up item, in
// the window's coordinates.
const char* const cButtons[] = {"tbtnToolBarModeStandard_Buttons_Notes", "tbtnModeStandard_Buttons_More"};
const char* const cToolBars[] = {"ToolBarMain"};

void PrintPlace(const QString& AName, const QRect& ARect)
{
    std::printf("PLACE %s %d %d %d %d\n", qPrintable(AName), ARect.x(), ARect.y(), ARect.width(), ARect.height());
    std::fflush(stdout);
}

// The smallest rectangle holding every pixel that differs; empty when none does.
QRect ChangedArea(const QImage& A, const QImage& B, const QRect& AWithin)
{
    if (A.size() != B.size())
        return AWithin;
    const QRect r = AWithin.intersected(A.rect());
    int left = r.right() + 1, right = r.left() - 1, top = r.bottom() + 1, bottom = r.top() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
    {
        const auto* a = reinterpret_cast<const QRgb*>(A.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(B.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The share of the pixels of ARect that differ.
double ChangedShare(const QImage& A, const QImage& B, const QRect& ARect)
{
    const QRect r = ARect.intersected(A.rect());
    if (r.isEmpty() || A.size() != B.size())
        return 0.0;
    qint64 changed = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            changed += (A.pixel(x, y) & 0xFFFFFF) != (B.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return double(changed) / double(qint64(r.width()) * r.height());
}

class MenuScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* tool : {"xdotool", "Xvfb"})
            ASSERT_FALSE(Tool(tool).isEmpty()) << tool << " is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(FDir.isValid());
        const QString screen = FDir.filePath(QStringLiteral("screen"));
        ASSERT_TRUE(QDir().mkpath(screen));
        ASSERT_TRUE(FX.Start(FFailure, screen)) << FFailure.toStdString();
        // The palette stays hidden: it would cover the score's top right (the twin has none to place).
        FProgram = CopyProgramInto(FDir.path(), true, false);
        ASSERT_FALSE(FProgram.isEmpty());
        ASSERT_TRUE(QDir().mkpath(FDir.filePath(QStringLiteral("demo"))));
        FSong = FDir.filePath(QStringLiteral("demo/欢乐颂.zvkabc"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"), FSong));
    }

    void TearDown() override
    {
        if (FRun.state() != QProcess::NotRunning)
        {
            FRun.terminate();
            if (!FRun.waitForFinished(5000))
                FRun.kill();
            FRun.waitForFinished(5000);
        }
    }

    QProcessEnvironment Environment() const { return XProgramEnvironment(FX.Display, FDir.path()); }

    QByteArray XDo(const QStringList& AArgs, int ATimeout_ms = 20000) const { return XDoTool(Environment(), AArgs, ATimeout_ms); }

    QString FindWindow(const QString& ANamePattern, int ATimeout_ms = 30000) const
    {
        return XFindWindow(Environment(), ANamePattern, ATimeout_ms);
    }

    // The window's place on the screen.
    QRect Geometry(const QString& AWindow) const
    {
        const QString shell = QString::fromLatin1(
            XDo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), AWindow}, 3000));
        QMap<QString, int> v;
        for (const QString& line : shell.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            v.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
        return QRect(v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")), v.value(QStringLiteral("WIDTH")),
                     v.value(QStringLiteral("HEIGHT")));
    }

    // The screen once drawing has stopped for a while (the caret's blinking aside: at most a
    // small change between two looks), or after the time.
    QImage Settled(int ATimeout_ms = 8000) const
    {
        QThread::msleep(600);
        QImage last = FX.Screen();
        QDeadlineTimer deadline(ATimeout_ms);
        while (!deadline.hasExpired())
        {
            QThread::msleep(500);
            const QImage now = FX.Screen();
            const QRect changed = ChangedArea(last, now, now.rect());
            last = now;
            if (changed.width() * changed.height() < 40 * 40)
                return now;
        }
        return last;
    }

    static QString Save(const QImage& AImage, const char* AName)
    {
        const QString file = QDir(ArtifactsDir()).filePath(QString::fromLatin1(AName));
        AImage.save(file);
        return file;
    }

    // The places the twin reports for a window of ASize.
    QMap<QString, QRect> TwinPlaces(const QSize& ASize, QString& AOutput) const
    {
        QProcessEnvironment env = Environment();
        env.insert(QStringLiteral("SOVERSE_TWIN_DOCUMENT"), FSong);
        env.insert(QStringLiteral("SOVERSE_TWIN_SIZE"), QStringLiteral("%1x%2").arg(ASize.width()).arg(ASize.height()));
        const TrecDisabledTestRun run = RunDisabledTest(QStringLiteral("MenuScreensTwin.DISABLED_ReportPlaces"), env, 120000, {},
                                                      FDir.path());
        AOutput = run.Output;
        QMap<QString, QRect> places;
        if (!run.bPassed)
            return places;
        static const QRegularExpression line(QStringLiteral("^PLACE (\\S+) (-?\\d+) (-?\\d+) (\\d+) (\\d+)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(run.Output); it.hasNext();)
        {
            const QRegularExpressionMatch m = it.next();
            places.insert(m.captured(1), QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                                               m.captured(5).toInt()));
        }
        return places;
    }

    void Click(const QString& AWindow, const QPoint& AAt) const
    {
        XDo({QStringLiteral("mousemove"), QStringLiteral("--window"), AWindow, QString::number(AAt.x()),
             QString::number(AAt.y())});
        QThread::msleep(300);
        XDo({QStringLiteral("click"), QStringLiteral("1")});
    }

    void Key(const QString& AWindow, const QString& AKey) const
    {
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), AWindow}, 3000);
        QThread::msleep(200);
        XDo({QStringLiteral("key"), AKey});
    }

    // The mouse out of the way, in the grey below the screen's windows where nothing reacts to it.
    void MouseAway() const
    {
        XDo({QStringLiteral("mousemove"), QStringLiteral("1399"), QStringLiteral("899")});
    }

    QTemporaryDir FDir;
    TXServer FX;
    QString FFailure;
    QString FProgram;
    QString FSong;
    QProcess FRun;
};

class MenuScreensLayoutTest : public TMainWindowFixture
{
};

} // namespace

// Each mode's bars on rows of their own below the main bar, from the left edge, so that a bar
// is not squeezed beside another; the note buttons show their images from the start.
TEST_F(MenuScreensLayoutTest, ModeBarsOnRowsOfTheirOwnAndNoteButtonsWithImages)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    w->show();
    Pump(100);
    struct TCase
    {
        TZvk4EditMode Mode;
        std::vector<const char*> Bars;
    };
    const TCase cases[] = {
        {emStandard, {"ToolBarModeStandard_BasicSymbols", "ToolBarModeStandard_Buttons"}},
        {emExtend, {"ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons"}},
        {emPage, {"ToolBarModePage"}},
        {emLayout, {"ToolBarModeLayout_Buttons1", "ToolBarModeLayout_Buttons2"}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(int(c.Mode));
        ASSERT_TRUE(w->Operation_SetEditMode(c.Mode));
        Pump(50);
        QToolBar* above = w->ToolBar(QStringLiteral("ToolBarMain"));
        ASSERT_NE(above, nullptr);
        for (const char* name : c.Bars)
        {
            QToolBar* bar = w->ToolBar(QString::fromLatin1(name));
            ASSERT_NE(bar, nullptr) << name;
            ASSERT_TRUE(bar->isVisible()) << name;
            EXPECT_GE(bar->geometry().top(), above->geometry().bottom()) << name;
            EXPECT_EQ(bar->geometry().left(), above->geometry().left()) << name;
            above = bar;
        }
    }
    // A hint whose first stop falls inside brackets gives the text before them.
    ASSERT_NE(w->ToolButton(QStringLiteral("tbtnModePage_AddMemo")), nullptr);
    EXPECT_EQ(w->ToolButton(QStringLiteral("tbtnModePage_AddMemo"))->text(), QStringLiteral("添加文本框"));
    EXPECT_EQ(w->ToolButton(QStringLiteral("tbtnHighlightedMode"))->text(), QStringLiteral("多彩模式(自动配色)"));
    for (const char* octave : {"Low", "Mid", "High"})
        for (int digit = 1; digit <= 7; ++digit)
        {
            const QString name = QStringLiteral("tbtnModeStandard_BasicSymbol_Note_%1%2").arg(digit).arg(QLatin1String(octave));
            QToolButton* button = w->ToolButton(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            EXPECT_FALSE(button->icon().isNull()) << name.toStdString();
        }
}

// The twin: the window as the program builds it, on the document, at the size the parent gives,
// reporting where its widgets are. Run by MenuScreensTest on its X server.
TEST(MenuScreensTwin, DISABLED_ReportPlaces)
{
    const QString document = qEnvironmentVariable("SOVERSE_TWIN_DOCUMENT");
    const QStringList size = qEnvironmentVariable("SOVERSE_TWIN_SIZE").split(QLatin1Char('x'));
    ASSERT_EQ(size.size(), 2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path());
    ApplicationOptions_Current().SetToDefault();
    ApplicationOptions_Current().SaveToFile();
    TFormZvk4Main::MessageHook = [](const QString&) {};
    TFormZvk4Main::QuerySaveHook = []() { return 2; };
    {
        TFormZvk4Main w(QStringList{document}, QStringLiteral("soverse-twin-") + QUuid::createUuid().toString(QUuid::Id128));
        w.show();
        ASSERT_TRUE(WaitFor([&w] { return w.FirstActivationDone() && !w.FileNameOpened().isEmpty(); }, 60000));
        w.resize(size[0].toInt(), size[1].toInt());
        Pump(800);
        const auto inWindow = [&w](const QWidget* AWidget, const QRect& ARect) {
            return QRect(AWidget->mapTo(&w, ARect.topLeft()), ARect.size());
        };
        // A button the bar has no room for is reached through the bar's extension button, which
        // opens the bar over the score with every button.
        for (const char* name : cButtons)
        {
            QToolButton* b = w.ToolButton(QString::fromLatin1(name));
            QToolBar* bar = b ? qobject_cast<QToolBar*>(b->parentWidget()) : nullptr;
            if (!bar || !bar->isVisible())
                continue;
            if (b->isVisible())
            {
                PrintPlace(QString::fromLatin1(name), inWindow(b, b->rect()));
                continue;
            }
            auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            if (!extension || !extension->isVisible())
                continue;
            PrintPlace(QString::fromLatin1(name) + QStringLiteral(":ext"), inWindow(extension, extension->rect()));
            extension->click();
            Pump(500);
            if (b->isVisible())
                PrintPlace(QString::fromLatin1(name), inWindow(b, b->rect()));
            extension->click();
            Pump(500);
        }
        for (const char* name : cToolBars)
            if (QToolBar* bar = w.ToolBar(QString::fromLatin1(name)); bar && bar->isVisible())
                PrintPlace(QString::fromLatin1(name), inWindow(bar, bar->rect()));
        PrintPlace(QStringLiteral("ScorePanel"), inWindow(w.ScorePanel(), w.ScorePanel()->rect()));
        // 编辑 on the menu bar, and 设置页面… inside its menu (the menu's own coordinates).
        QAction* edit = w.MenuItem(QStringLiteral("mnuEdit"));
        QMenu* editMenu = w.PopupMenuByName(QStringLiteral("mnuEdit"));
        QAction* paper = w.MenuItem(QStringLiteral("mnuSetupPaper"));
        if (edit && editMenu && paper && w.menuBar())
        {
            PrintPlace(QStringLiteral("mnuEdit"), inWindow(w.menuBar(), w.menuBar()->actionGeometry(edit)));
            editMenu->ensurePolished();
            PrintPlace(QStringLiteral("mnuSetupPaper"), editMenu->actionGeometry(paper));
        }
    }
    TFormZvk4Main::MessageHook = nullptr;
    TFormZvk4Main::QuerySaveHook = nullptr;
    SetProgramFolder(QString());
}

TEST_F(MenuScreensTest, ModesMenusAndThePageSetUpOnTheScreen)
{
    FRun.setProcessEnvironment(Environment());
    FRun.setProcessChannelMode(QProcess::MergedChannels);
    FRun.setWorkingDirectory(FDir.path());
    FRun.start(FProgram, {FSong});
    ASSERT_TRUE(FRun.waitForStarted(10000));
    const QString main = FindWindow(QStringLiteral("欢乐颂"), 60000);
    ASSERT_FALSE(main.isEmpty()) << "the main window did not show: " << FRun.readAll().toStdString();
    MouseAway();
    QImage shot = Settled();
    const QRect window = Geometry(main).intersected(shot.rect());
    ASSERT_GT(window.width(), 400);
    ASSERT_GT(window.height(), 300);

    QString twinOutput;
    const QMap<QString, QRect> places = TwinPlaces(window.size(), twinOutput);
    ASSERT_TRUE(places.contains(QStringLiteral("ScorePanel"))) << twinOutput.toStdString();
    // What lies above the score: the menu bar and the tool bars.
    const int barsBottom = places.value(QStringLiteral("ScorePanel")).top();
    const QRect bars(window.left(), window.top(), window.width(), barsBottom);
    const QRect mainBar = places.value(QStringLiteral("ToolBarMain")).translated(window.topLeft());

    // Each mode by its key: its own tool bars beside the main one.
    struct TMode
    {
        const char* Key;
        const char* File;
    };
    const TMode modes[] = {{"ctrl+F2", "MenuScreens_ExtendMode.png"},
                           {"ctrl+F3", "MenuScreens_PageMode.png"},
                           {"ctrl+F4", "MenuScreens_LayoutMode.png"},
                           {"ctrl+F1", "MenuScreens_StandardMode.png"}};
    QImage previous = shot;
    for (const TMode& mode : modes)
    {
        SCOPED_TRACE(mode.Key);
        Key(main, QString::fromLatin1(mode.Key));
        MouseAway();
        shot = Settled();
        const QString file = Save(shot.copy(window), mode.File);
        // The mode's tool bars differ from the last mode's somewhere besides the main bar.
        QImage a = previous.copy(bars), b = shot.copy(bars);
        for (QImage* image : {&a, &b})
        {
            QPainter p(image);
            p.fillRect(mainBar.translated(-bars.topLeft()), Qt::black);
        }
        EXPECT_GT(ChangedShare(a, b, a.rect()), 0.02) << "the tool bars did not change; " << file.toStdString();
        previous = shot;
    }
    const QImage standard = shot;

    // 编辑 opened by the mouse: a menu below the item.
    ASSERT_TRUE(places.contains(QStringLiteral("mnuEdit"))) << twinOutput.toStdString();
    const QRect edit = places.value(QStringLiteral("mnuEdit"));
    Click(main, edit.center());
    shot = Settled();
    const QRect editOnScreen = edit.translated(window.topLeft());
    const QString editFile = Save(shot.copy(window), "MenuScreens_EditMenu.png");
    const QRect menu = ChangedArea(standard, shot, QRect(editOnScreen.left() - 10, editOnScreen.bottom() + 1, 500, 800));
    EXPECT_LE(std::abs(menu.top() - editOnScreen.bottom()), 8) << "no menu below 编辑; " << editFile.toStdString();
    EXPECT_GT(menu.height(), 300) << editFile.toStdString();

    // 设置页面… clicked in it opens the page set-up.
    ASSERT_TRUE(places.contains(QStringLiteral("mnuSetupPaper"))) << twinOutput.toStdString();
    const QPoint paper = menu.topLeft() + places.value(QStringLiteral("mnuSetupPaper")).center();
    XDo({QStringLiteral("mousemove"), QString::number(paper.x()), QString::number(paper.y())});
    QThread::msleep(300);
    XDo({QStringLiteral("click"), QStringLiteral("1")});
    const QString setup = FindWindow(QStringLiteral("页面设置"), 20000);
    EXPECT_FALSE(setup.isEmpty()) << "no page set-up window; "
                                  << Save(Settled(), "MenuScreens_NoPageSetup.png").toStdString();
    if (!setup.isEmpty())
    {
        Save(Settled(), "MenuScreens_PageSetup.png");
        Key(setup, QStringLiteral("Escape"));
        QDeadlineTimer closed(10000);
        while (!FindWindow(QStringLiteral("页面设置"), 500).isEmpty() && !closed.hasExpired())
            QThread::msleep(200);
    }
    MouseAway();
    const QImage before = Settled();

    // The standard mode's context menu from its "more" button, and the Notes drop-down.
    struct TDrop
    {
        const char* Button;
        const char* File;
    };
    const TDrop drops[] = {{"tbtnModeStandard_Buttons_More", "MenuScreens_StandardContextMenu.png"},
                           {"tbtnToolBarModeStandard_Buttons_Notes", "MenuScreens_NotesDropdown.png"}};
    for (const TDrop& drop : drops)
    {
        SCOPED_TRACE(drop.Button);
        ASSERT_TRUE(places.contains(QString::fromLatin1(drop.Button))) << twinOutput.toStdString();
        const QRect button = places.value(QString::fromLatin1(drop.Button));
        if (places.contains(QString::fromLatin1(drop.Button) + QStringLiteral(":ext")))
        {
            Click(main, places.value(QString::fromLatin1(drop.Button) + QStringLiteral(":ext")).center());
            Settled();
        }
        Click(main, button.center());
        shot = Settled();
        const QString file = Save(shot, drop.File);
        // A menu of many items dropped from the button's bottom edge (white over the page, so
        // judged by the extent of the change, not its share).
        const QRect onScreen = button.translated(window.topLeft());
        const QRect menu = ChangedArea(before, shot, QRect(onScreen.left() - 20, onScreen.bottom() + 1, 600, 800));
        EXPECT_LE(std::abs(menu.top() - onScreen.bottom()), 8) << file.toStdString();
        EXPECT_GT(menu.width(), 100) << file.toStdString();
        EXPECT_GT(menu.height(), 200) << file.toStdString();
        Key(main, QStringLiteral("Escape"));
        MouseAway();
        Settled();
    }
    EXPECT_EQ(FRun.state(), QProcess::Running) << FRun.readAll().toStdString();
}
