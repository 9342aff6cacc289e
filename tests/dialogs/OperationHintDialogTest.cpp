// The hint window: its texts and buttons, the answers of its keys and buttons, the show modes
// (never, once per run, always, force), the combo's choice kept in the options, a new run after
// a once-mode hint, and the window on an X screen.

#include "dialogs/IZvk4PlayWindowHost.h"
#include "dialogs/TZvk4FormOperationHint.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/DialogLabelWidths.h"
#include "tests/support/XServer.h"
#include "ui/TZvk4DialogSeam.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Expected button lists are compared as whole lists, so they have to name the buttons in this
// order.
const QStringList cButtons{QStringLiteral("btnOK"), QStringLiteral("btnCancel"), QStringLiteral("btnYes"),
                           QStringLiteral("btnNo")};

// The names of the visible buttons, in cButtons' order.
QStringList VisibleButtons(const TDialogDriver& ADialog)
{
    QStringList shown;
    for (const QString& name : cButtons)
    {
        // isVisible is true only once the window itself is shown, so call this while the dialog is
        // open. A missing button is left out like a hidden one.
        if (auto* b = ADialog.Find<QPushButton>(name); b && b->isVisible())
            shown << name;
    }
    return shown;
}

// Each visible button's top lies 2 pixels above the combo's.
void ExpectButtonsAboveCombo(QWidget* AForm)
{
    auto* combo = AForm->findChild<QComboBox*>(QStringLiteral("cbbShowMode"));
    // A failed fatal check leaves only this helper; the calling test goes on.
    ASSERT_NE(combo, nullptr);
    for (const QString& name : cButtons)
    {
        auto* b = AForm->findChild<QPushButton*>(name);
        // isHidden asks whether the button itself was hidden, whatever the state of the window
        // around it, so the check covers just the buttons in use.
        if (b && !b->isHidden())
        {
            EXPECT_EQ(b->y(), combo->y() - 2) << name.toStdString();
        }
    }
}

bool Hint(TZvk4OperationHintType AType, const QString& ADetail = QString())
{
    return ExecuteOperationHint(AType, ADetail);
}

// Gives a reference into the current options, so the tests use it both to read a kind's mode and
// to set it.
TZvk4OperationHintOption_ShowMode& ModeOf(TZvk4OperationHintType AType)
{
    return ApplicationOptions_Current().OperationHintShowModeArray[size_t(AType)];
}

// The hint texts are written with CR LF, but the memo gives its text back with plain line feeds.
// Expected texts go through here before they are compared.
QString Shown(const QString& AText)
{
    return QString(AText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Options and seam are reset before and after each test, because the modes set here would silence
// hints in later tests.
class OperationHintDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
    }
    void TearDown() override
    {
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
    }
};

} // namespace

TEST_F(OperationHintDialogTest, Texts)
{
    TZvk4FormOperationHint form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("操作提示"));
    const struct
    {
        const char* Name;
        QString Text;
    } Cases[] = {
        {"lblShowMode", QStringLiteral("此提示：")}, {"btnOK", QStringLiteral("确定")},
        {"btnCancel", QStringLiteral("取消")},       {"btnYes", QStringLiteral("是")},
        {"btnNo", QStringLiteral("否")},
    };
    for (const auto& c : Cases)
    {
        // Found as a plain widget first, so that labels and buttons fit in one table; the casts
        // below then choose how the text is read.
        QWidget* w = form.findChild<QWidget*>(QLatin1String(c.Name));
        ASSERT_NE(w, nullptr) << c.Name;
        if (auto* l = qobject_cast<QLabel*>(w))
            EXPECT_EQ(l->text(), c.Text) << c.Name;
        else if (auto* b = qobject_cast<QPushButton*>(w))
            EXPECT_EQ(b->text(), c.Text) << c.Name;
        else
            ADD_FAILURE() << c.Name << " is neither a label nor a button";
    }
    auto* combo = form.findChild<QComboBox*>(QStringLiteral("cbbShowMode"));
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The order must match the show mode values, because the combo's index is turned into the
    // mode: 0 always, 1 once, 2 never, 3 force.
    EXPECT_EQ(items, QStringList({QStringLiteral("始终显示"), QStringLiteral("仅此一次"), QStringLiteral("不再显示"),
                                  QStringLiteral("永远显示")}));
    EXPECT_NE(form.findChild<QWidget*>(QStringLiteral("gbHint")), nullptr);
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("memHint"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
}

TEST_F(OperationHintDialogTest, EachButtonSetShowsItsButtonsAndTheText)
{
    const QString file = QStringLiteral("/home/user/乐谱/欢乐颂.pdf");
    const struct
    {
        TZvk4OperationHintType Type;
        QString Detail;
        QStringList Buttons;
    } Cases[] = {
        {ofhtExportToClipboard_After, QString(), {QStringLiteral("btnOK")}},
        {ofhtExportToPdf_After, file, {QStringLiteral("btnYes"), QStringLiteral("btnNo")}},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(int(c.Type));
        QStringList buttons;
        QString text;
        // The answer is not used: this test looks at the window, and Esc is just the way out.
        RunDialog([&] { return Hint(c.Type, c.Detail); },
                  [&](TDialogDriver& D) {
                      EXPECT_EQ(D.Caption(), QStringLiteral("操作提示"));
                      buttons = VisibleButtons(D);
                      text = D.Text(QStringLiteral("memHint"));
                      EXPECT_TRUE(D.IsEnabled(QStringLiteral("cbbShowMode")));
                      ExpectButtonsAboveCombo(D.Widget());
                      D.PressEsc();
                  });
        EXPECT_EQ(buttons, c.Buttons);
        // Read after the dialog has run. By then the hint data holds the text with the caller's
        // detail in it, although no detail is passed here.
        EXPECT_EQ(text, Shown(GetOperationHintData(c.Type).strHint));
    }
    // The caller's detail stands in the text.
    EXPECT_TRUE(GetOperationHintData(ofhtExportToPdf_After).strHint.contains(QStringLiteral("：\r\n\r\n") + file + "\r\n"));

    // No kind of the table has OK and Cancel: a record of its own shows them.
    TZvk4FormOperationHint form;
    // A local copy of the record: changing its buttons does not touch the table.
    TrecZvk4OperationHintData data = GetOperationHintData(ofhtBigDoc);
    data.Buttons = ohobOkCancel;
    form.SetHintData(ofhtBigDoc, data);
    // Shown without being run, so the driver is put on the form directly and the test has to hide
    // it again at the end.
    form.show();
    TDialogDriver D(&form);
    EXPECT_EQ(VisibleButtons(D), QStringList({QStringLiteral("btnOK"), QStringLiteral("btnCancel")}));
    ExpectButtonsAboveCombo(&form);
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("btnOK"));
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    // OK stands to the left of Cancel with at least one pixel between them.
    EXPECT_LT(ok->x() + ok->width(), cancel->x());
    form.hide();
}

TEST_F(OperationHintDialogTest, KeysAndButtonsAnswer)
{
    // aClose closes the window itself, without a key or a button.
    enum TAct { aEnter, aEsc, aClose, aOK, aYes, aNo };
    const struct
    {
        TZvk4OperationHintType Type;
        TAct Act;
        bool bResult;
    } Cases[] = {
        {ofhtTitleBlockAsPageSymbolAdded, aEnter, true}, {ofhtTitleBlockAsPageSymbolAdded, aOK, true},
        {ofhtTitleBlockAsPageSymbolAdded, aEsc, false},  {ofhtTitleBlockAsPageSymbolAdded, aClose, false},
        {ofhtInsertReturnAfterNote, aYes, true},         {ofhtInsertReturnAfterNote, aNo, false},
        {ofhtInsertReturnAfterNote, aEnter, true},       {ofhtInsertReturnAfterNote, aEsc, false},
    };
    for (const auto& c : Cases)
    {
        // The last digit is the action and the digits before it are the kind, as long as there are
        // fewer than ten actions.
        SCOPED_TRACE(int(c.Type) * 10 + int(c.Act));
        EXPECT_EQ(RunDialog([&] { return Hint(c.Type); },
                            [&](TDialogDriver& D) {
                                switch (c.Act)
                                {
                                case aEnter: D.PressEnter(); break;
                                case aEsc: D.PressEsc(); break;
                                case aClose: D.Widget()->close(); break;
                                case aOK: D.Click(QStringLiteral("btnOK")); break;
                                case aYes: D.Click(QStringLiteral("btnYes")); break;
                                case aNo: D.Click(QStringLiteral("btnNo")); break;
                                }
                            }),
                  c.bResult);
    }
}

TEST_F(OperationHintDialogTest, ShowModes)
{
    // Never: the kind's default answer, no window.
    ModeOf(ofhtLongTimeNoSave) = ohosmNever;
    // Two kinds with different default answers, false and true, so a fixed answer for every
    // silenced hint would fail.
    ModeOf(ofhtPrint_Before) = ohosmNever;
    EXPECT_FALSE(RunWithoutDialog([] { return Hint(ofhtLongTimeNoSave); }));
    EXPECT_TRUE(RunWithoutDialog([] { return Hint(ofhtPrint_Before); }));
    // A hint that was held back does not count as shown in this run.
    EXPECT_FALSE(OperationHint_ShownInThisRun(ofhtLongTimeNoSave));

    // Once: the window the first time, then the default answer; the options keep "once".
    ASSERT_EQ(ModeOf(ofhtBigDoc), ohosmOnce);
    int comboIndex = -1;
    EXPECT_FALSE(RunDialog([] { return Hint(ofhtBigDoc); },
                           [&](TDialogDriver& D) {
                               comboIndex = D.Index(QStringLiteral("cbbShowMode"));
                               D.PressEsc();
                           }));
    EXPECT_EQ(comboIndex, 1);
    EXPECT_TRUE(OperationHint_ShownInThisRun(ofhtBigDoc));
    // Esc answered false a moment ago, yet this call returns true: it is the kind's default answer
    // that is given, not the user's last one.
    EXPECT_TRUE(RunWithoutDialog([] { return Hint(ofhtBigDoc); }));
    EXPECT_EQ(ModeOf(ofhtBigDoc), ohosmOnce);

    // Always and force: every time; force with the combo disabled.
    ASSERT_EQ(ModeOf(ofhtCheckIfModifiedWhenExport), ohosmForce);
    const struct
    {
        TZvk4OperationHintType Type;
        bool bComboEnabled;
        // Both the item the combo shows and the number of the kind's mode, which the check at the
        // end of the loop relies on.
        int ComboIndex;
    } Shows[] = {{ofhtExportToImage_Before, true, 0}, {ofhtCheckIfModifiedWhenExport, false, 3}};
    for (const auto& s : Shows)
        for (int i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(int(s.Type) * 10 + i);
            EXPECT_TRUE(RunDialog([&] { return Hint(s.Type); },
                                  [&](TDialogDriver& D) {
                                      EXPECT_EQ(D.IsEnabled(QStringLiteral("cbbShowMode")), s.bComboEnabled);
                                      EXPECT_EQ(D.Index(QStringLiteral("cbbShowMode")), s.ComboIndex);
                                      D.Click(QStringLiteral("btnYes"));
                                  }));
            // Answering without touching the combo leaves the mode as it was.
            EXPECT_EQ(ModeOf(s.Type), TZvk4OperationHintOption_ShowMode(s.ComboIndex));
        }
}

TEST_F(OperationHintDialogTest, ComboChoiceGoesIntoTheOptionsAndIsSaved)
{
    const struct
    {
        TZvk4OperationHintType Type;
        // A combo index that is also the number of the mode: 2 is never, 1 is once.
        int Choice;
        bool bOK;
        // The kind's default answer, expected once the new mode keeps the window away. In both
        // rows it is the opposite of bOK, so it cannot be mistaken for the earlier answer.
        bool bNextAnswer;
    } Cases[] = {
        // Chosen and cancelled: kept all the same.
        {ofhtAddArcToFitLyric, 2, false, true},
        {ofhtChangeTempoWhenExitPlay, 1, true, false},
    };
    // Removes the folder and the options file in it when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("options.dat"));
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(int(c.Type));
        // The kind has to start in always mode; otherwise the window might not open, and the later
        // mode could not be put down to the combo.
        ASSERT_EQ(ModeOf(c.Type), ohosmAlways);
        EXPECT_EQ(RunDialog([&] { return Hint(c.Type, QStringLiteral("96")); },
                            [&](TDialogDriver& D) {
                                D.SetIndex(QStringLiteral("cbbShowMode"), c.Choice);
                                c.bOK ? D.Click(QStringLiteral("btnYes")) : D.PressEsc();
                            }),
                  c.bOK);
        EXPECT_EQ(ModeOf(c.Type), TZvk4OperationHintOption_ShowMode(c.Choice));
        // Never, or once and already shown: the default answer without a window.
        EXPECT_EQ(RunWithoutDialog([&] { return Hint(c.Type); }), c.bNextAnswer);
    }
    ASSERT_TRUE(ApplicationOptions_Current().SaveToFile(file));
    // Loaded into a record of its own, so the modes checked below come from the file and not from
    // the options still in memory.
    TrecZvk4ApplicationOptions read;
    ASSERT_TRUE(read.LoadFromFile(file));
    EXPECT_EQ(read.OperationHintShowModeArray[ofhtAddArcToFitLyric], ohosmNever);
    EXPECT_EQ(read.OperationHintShowModeArray[ofhtChangeTempoWhenExitPlay], ohosmOnce);
}

// Run by AOnceModeHintShowsAgainInTheNextRun in a process of its own, on the options it saved.
TEST_F(OperationHintDialogTest, DISABLED_NextRun)
{
    // The path comes from the parent test through the environment. Without it the test stops here
    // instead of running on default options.
    const QString file = qEnvironmentVariable("SOVERSE_HINT_OPTIONS");
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(ApplicationOptions_Current().LoadFromFile(file));
    // SetUp has put the defaults in place before the file is loaded over them. The mode must still
    // be once, or the window below would prove nothing about a new run.
    ASSERT_EQ(ModeOf(ofhtMultiMediaKeyPressed), ohosmOnce);
    EXPECT_TRUE(RunDialog([] { return Hint(ofhtMultiMediaKeyPressed); }, [](TDialogDriver& D) { D.PressEnter(); }));
    // The new run uses up its one showing just as the first did.
    EXPECT_TRUE(RunWithoutDialog([] { return Hint(ofhtMultiMediaKeyPressed); }));
}

TEST_F(OperationHintDialogTest, AOnceModeHintShowsAgainInTheNextRun)
{
    ModeOf(ofhtMultiMediaKeyPressed) = ohosmOnce;
    // The hint is shown and used up here before the options are saved, so the file comes from a
    // run that has already shown it.
    EXPECT_TRUE(RunDialog([] { return Hint(ofhtMultiMediaKeyPressed); }, [](TDialogDriver& D) { D.PressEnter(); }));
    EXPECT_TRUE(RunWithoutDialog([] { return Hint(ofhtMultiMediaKeyPressed); }));

    // The options as the program saves them when it ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("options.dat"));
    ASSERT_TRUE(ApplicationOptions_Current().SaveToFile(file));

    // A new run needs a new process. This one has already shown the hint and keeps quiet about it,
    // while the saved file carries only the mode and must not carry that mark.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOVERSE_HINT_OPTIONS"), file);
    const TrecDisabledTestRun run =
        RunDisabledTest(QStringLiteral("OperationHintDialogTest.DISABLED_NextRun"), env, 120000);
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}

TEST_F(OperationHintDialogTest, SeamAnswerStandsForTheWholeCall)
{
    TZvk4OperationHintHook hook;
    QStringList asked;
    // Notes the number of the kind and the detail of each call, and answers true for one kind
    // only, so both results can be seen passing through.
    hook = [&asked](TZvk4OperationHintType AType, const QString& ADetail) {
        asked << QStringLiteral("%1 %2").arg(int(AType)).arg(ADetail);
        return AType == ofhtExportToMidi_After;
    };
    EXPECT_TRUE(bool(hook));
    // Never mode would normally answer without asking anyone. The call still turns up in the list
    // below, so the hook is asked before the mode is looked at.
    ModeOf(ofhtCorrectABCText) = ohosmNever;
    EXPECT_TRUE(RunWithoutDialog([] { return Hint(ofhtExportToMidi_After, QStringLiteral("a.mid")); }));
    EXPECT_FALSE(RunWithoutDialog([] { return Hint(ofhtCorrectABCText, QStringLiteral("x")); }));
    // 13 and 28 are the kinds' own numbers, so this check also fails if the order of the kinds
    // changes.
    EXPECT_EQ(asked, QStringList({QStringLiteral("13 a.mid"), QStringLiteral("28 x")}));
    // An answer from the hook does not mark the hint as shown.
    EXPECT_FALSE(OperationHint_ShownInThisRun(ofhtExportToMidi_After));
    // Cleared while the list still exists, since the function holds a reference to it. The next
    // call goes the normal way again: never mode gives false, and the list stays at two entries.
    hook = nullptr;
    EXPECT_FALSE(bool(hook));
    EXPECT_FALSE(RunWithoutDialog([] { return Hint(ofhtCorrectABCText); }));
    EXPECT_EQ(asked.size(), 2);
}

namespace
{

// A play window's host that leaves the hint to the interface's own answer.
class THintOnlyPlayHost : public IZvk4PlayWindowHost
{
public:
    // ExecuteOperationHint is not among these overrides, so a call to it runs the interface's own
    // body. The hint has to work with a host that has no main widget, score or panel.
    QWidget* MainWidget() override { return nullptr; }
    TZvk4SimpleBuffer* ScoreModel() override { return nullptr; }
    TQXScorePanel* ScorePanel() override { return nullptr; }
    QPoint GetInitPosOfPlayWindow(const QSize&) override { return {}; }
    bool IncludeComplexPlaySymbolForCurrentSong() override { return false; }
    bool NeedWarningIfNoInitTempo() override { return true; }
    bool FastRedraw_CreateBackupMemBitmap(bool) override { return false; }
    void FastRedraw() override {}
    void PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong() override {}
    void LocateCaret(int) override {}
    void MoveScore(bool, bool, bool) override {}
    bool Operation_OpenFile(const QString&) override { return false; }
    void SetCaretVisible(bool) override {}
    void HighlightedMode_ToggleEnable() override {}
    void AdjustViewScale(bool) override {}
    void UpdateViewScaleToLastCustomViewScale() override {}
    void MaximizeMainWindow() override {}
};

} // namespace

TEST_F(OperationHintDialogTest, PlayWindowHostShowsTheHintWindow)
{
    THintOnlyPlayHost host;
    QString text;
    QStringList buttons;
    RunDialog(
        [&] {
            // The host's call hands no answer to this test, so the function returns true merely to
            // give RunDialog a result.
            host.ExecuteOperationHint(ofhtShowPlayWindow);
            return true;
        },
        [&](TDialogDriver& D) {
            text = D.Text(QStringLiteral("memHint"));
            buttons = VisibleButtons(D);
            D.PressEnter();
        });
    EXPECT_EQ(text, Shown(GetOperationHintData(ofhtShowPlayWindow).strHint));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("btnOK")});
}

// Run by ShownOnAnXScreen on an X server.
TEST_F(OperationHintDialogTest, DISABLED_OnScreen)
{
    const QString dir = ArtifactsDir();
    const struct
    {
        TZvk4OperationHintType Type;
        const char* File;
    } Cases[] = {
        {ofhtExportToPdf_After, "TZvk4FormOperationHint.png"},
        {ofhtCheckIfModifiedWhenExport, "TZvk4FormOperationHint_Force.png"},
        {ofhtChineseCharEntered, "TZvk4FormOperationHint_OK.png"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.File);
        // Stays null if the window does not appear in time, which the fatal check after the dialog
        // turns into a failure.
        QImage shot;
        QList<TLabelWidthOffender> offenders;
        RunDialog([&] { return Hint(c.Type, QStringLiteral("/home/user/乐谱/欢乐颂.pdf")); },
                  [&](TDialogDriver& D) {
                      QWidget* w = D.Widget();
                      if (QTest::qWaitForWindowExposed(w))
                      {
                          // Keeps the event loop running for a moment, so that the window can
                          // finish painting before the picture is taken.
                          QTest::qWait(150);
                          // Taken from the screen by window id, so it holds what the X server
                          // shows rather than a drawing made by the widget itself.
                          shot = w->screen()->grabWindow(w->winId()).toImage();
                      }
                      // Measured while the window is open and laid out, then judged after it has
                      // closed.
                      offenders = LabelWidthOffenders(w);
                      D.PressEsc();
                  });
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QLatin1String(c.File))));
        EXPECT_TRUE(offenders.isEmpty()) << DescribeLabelWidthOffenders(offenders).toStdString();
    }
}

TEST_F(OperationHintDialogTest, ShownOnAnXScreen)
{
    // The picture test is disabled in ordinary runs and is started from here with a server. A
    // server that did not come up is reported apart from a test that failed on it.
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("OperationHintDialogTest.DISABLED_OnScreen"), ArtifactsDir());
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
