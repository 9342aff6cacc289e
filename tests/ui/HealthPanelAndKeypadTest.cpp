// The health check-up panel on a laid-out fixture's rules check (the model behind a fake host)
// and the virtual keypad: the categories and labels, the finding a double-click sends, the
// refresh that runs only with a panel, and every key's code with its modifiers.

#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "ui/TFormZvk4HealthCheckup.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk5FormVirtualKB.h"
#include "ui/ZvkMainFormMessages.h"

#include <QCheckBox>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace
{

// Checks two windows against fixed expectations: the list and totals a check-up panel shows, and
// the messages both windows emit. The panel fixture lays out a score, runs its rules check and
// only then hands the model to the fake host, so a panel built in a test body finds results
// waiting. Expected rows come from a text file beside the score. Outgoing traffic is read from a
// spy on PostMessageToMain, whose arguments are a message number and two values. The keypad tests
// need neither score nor host.
const QString cFixture = QStringLiteral(SOVERSE_TEST_DATA_DIR "/rules/health_all.zvkabc");

// The reviewed lists of the fixture's four categories, from the model's golden.
QList<QStringList> GoldenLists()
{
    // If the file can't be opened the result is an empty list, which the caller's size check turns
    // into a failure before it indexes anything.
    QFile golden(QStringLiteral(SOVERSE_TEST_DATA_DIR "/rules/health_all.txt"));
    if (!golden.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> lists;
    for (const QString& line : QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n')))
    {
        // This test has to come before the next one: "[total]" also begins with a bracket and
        // would otherwise open a fifth list.
        if (line.startsWith(QLatin1String("[total]")))
            break;
        // A header line opens a new list and is itself dropped. Lines ahead of the first header
        // are skipped, since there is no list yet for last() to return.
        if (line.startsWith(QLatin1Char('[')))
            lists.append(QStringList());
        else if (!lists.isEmpty())
            lists.last() << line;
    }
    // Drops one blank line from the end of each list, the separator before the next header. Blank
    // lines inside a list stay, because the panel shows them as rows and the row numbers count
    // them.
    for (QStringList& list : lists)
        if (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
    return lists;
}

// A double-click as the window system delivers it: press, release, double-click, release.
void DoubleClick(QWidget* AWidget, const QPoint& APos)
{
    const QPointF local(APos);
    const QPointF global(AWidget->mapToGlobal(APos));
    // The second press is replaced by the double-click event, so a handler that counts presses
    // sees only one.
    const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease};
    for (QEvent::Type type : types)
    {
        // The buttons argument is the state after the event: the left button is still held for a
        // press or double-click, and nothing is held for a release.
        const bool bDown = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, local, global, Qt::LeftButton, bDown ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // sendEvent delivers at once, so an event on the stack is enough and the widget has
        // already reacted when this function returns.
        QApplication::sendEvent(AWidget, &event);
    }
}

// Google Test builds a new fixture object for each test, so a test may empty the model's result
// lists without disturbing the others.
class HealthPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs on a null model.
        ASSERT_NE(Score.Model(), nullptr);
        Score.Model()->RulesCheck(false);
        Host.Model = Score.Model();
    }

    // Declared before Host so that it is destroyed after it; the host holds a pointer to this
    // score's model.
    TLaidOutScore Score{cFixture, 96.0f};
    TFakeDialogHost Host;
};

TEST_F(HealthPanelTest, CategoriesAndLabelsFromTheResults)
{
    const QList<QStringList> golden = GoldenLists();
    // Guards golden[0] to golden[3] below against a missing or misread file.
    ASSERT_EQ(golden.size(), 4);
    TFormZvk4HealthCheckup panel;
    TDialogDriver d(&panel);
    EXPECT_EQ(d.Items(QStringLiteral("rdgCheckType")),
              (QStringList{QStringLiteral("标题"), QStringLiteral("旋律"), QStringLiteral("歌词"), QStringLiteral("排版")}));
    EXPECT_EQ(d.Index(QStringLiteral("rdgCheckType")), 0);
    // The first category is listed as soon as the panel exists, before anything is selected.
    EXPECT_EQ(d.Items(QStringLiteral("lbResult")), golden[0]);
    // Starts away from 0, which is already selected, so that every step is a real change; ending
    // on 0 shows that the first list comes back.
    for (int type : {2, 1, 3, 0})
    {
        SCOPED_TRACE(type);
        d.SetIndex(QStringLiteral("rdgCheckType"), type);
        EXPECT_EQ(d.Items(QStringLiteral("lbResult")), golden[type]);
        // The totals are over all four categories.
        EXPECT_EQ(d.Text(QStringLiteral("lblItemCount")), QStringLiteral("22"));
        EXPECT_EQ(d.Text(QStringLiteral("lblScores")), QStringLiteral("557"));
        EXPECT_EQ(d.Text(QStringLiteral("lblShortDesctription")), QStringLiteral("++++ 病在骨髓，重症监护"));
    }
}

TEST_F(HealthPanelTest, Texts)
{
    TFormZvk4HealthCheckup panel;
    TDialogDriver d(&panel);
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("健康体检"));
    const std::pair<const char*, const char*> Captions[] = {
        {"gbDetail", "明细"},          {"gbReport", "报告 (双击可跳转)"},   {"gbResult", "结果 (仅供参考)"},
        {"lblScores_Label", "疾病指数："}, {"lblItemCount_Label", "问题数量："},
    };
    for (const auto& [name, caption] : Captions)
        EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(caption)) << name;
}

// A double-click on a finding sends its error id and its index in its kind's list; a line that
// stands for nothing (the blank line, the total) sends nothing.
TEST_F(HealthPanelTest, DoubleClickSendsTheFinding)
{
    // Type picks the category and Row the line in its list. Index counts within one kind of
    // finding only: rows 5 and 7 of category 1 are both rcreMeasureDVSum and carry 1 and 3.
    struct TCase
    {
        int Type;
        int Row;
        int ErrorID; // 0: nothing sent
        int Index;
    } Cases[] = {
        {1, 0, rcreBarline, 0},     {1, 3, rcreArc, 0},        {1, 5, rcreMeasureDVSum, 1},
        {1, 7, rcreMeasureDVSum, 3}, {3, 4, rcreTooFar, 0},     {2, 3, rcreLyricLocate, 0},
        {0, 1, rcreTitleBlock_KeyAndMeters, 0},
        {1, 10, 0, 0}, // the blank line
        {1, 11, 0, 0}, // the total
    };
    TFormZvk4HealthCheckup panel;
    panel.show();
    // The list needs a shown window before its item rectangles can be used as click positions.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    TDialogDriver d(&panel);
    QSignalSpy spy(&panel, &TFormZvk4HealthCheckup::PostMessageToMain);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Type << " " << c.Row);
        // Cleared for each case, so the size checked below counts this double-click alone.
        spy.clear();
        d.SetIndex(QStringLiteral("rdgCheckType"), c.Type);
        QListWidget* list = panel.lbResult;
        // Beyond the last row item() returns null, so a short list must stop the test here.
        ASSERT_LT(c.Row, list->count());
        // A row scrolled out of sight has its rectangle outside the viewport, and the click would
        // miss it.
        list->scrollToItem(list->item(c.Row));
        QCoreApplication::processEvents(); // the list lays its items out
        // visualItemRect is in viewport coordinates, and item views take their mouse events
        // through the viewport, hence the target.
        DoubleClick(list->viewport(), list->visualItemRect(list->item(c.Row)).center());
        if (c.ErrorID == 0)
            EXPECT_TRUE(spy.isEmpty());
        else
        {
            ASSERT_EQ(spy.size(), 1);
            EXPECT_EQ(spy[0][0].toInt(), int(MyWMProc_HealthCheckupForm_ItemClicked));
            EXPECT_EQ(spy[0][1].toLongLong(), c.ErrorID);
            EXPECT_EQ(spy[0][2].toLongLong(), c.Index);
        }
    }
}

// The refresh runs the rules check again only while a panel exists.
TEST_F(HealthPanelTest, RefreshRunsTheCheckOnlyWithAPanel)
{
    TZvk4SimpleBuffer* model = Score.Model();
    // Proves the check had found something; otherwise the empty list below would say nothing about
    // whether it ran again.
    ASSERT_FALSE(model->RulesCheckResult_ErrorArray_MeasureDVSum.isEmpty());
    // The emptied list serves as a marker: a new run of the check fills it, so it stays empty as
    // long as no check runs.
    model->RulesCheckResult_ErrorArray_MeasureDVSum.clear();
    ASSERT_EQ(TFormZvk4HealthCheckup::Current(), nullptr);
    TFormZvk4HealthCheckup::HealthCheckup_Refresh();
    EXPECT_TRUE(model->RulesCheckResult_ErrorArray_MeasureDVSum.isEmpty());
    EXPECT_TRUE(Host.FastRedraws.isEmpty());

    {
        // The inner block limits the panel's life; its destruction at the closing brace is what
        // makes Current() null again.
        TFormZvk4HealthCheckup panel;
        EXPECT_EQ(TFormZvk4HealthCheckup::Current(), &panel);
        // Building a panel counts what the model holds and runs no check: 22 less the 4 cleared
        // findings is 18.
        EXPECT_EQ(panel.lblItemCount->text(), QStringLiteral("18")); // four measure findings fewer
        TFormZvk4HealthCheckup::HealthCheckup_Refresh();
        EXPECT_EQ(model->RulesCheckResult_ErrorArray_MeasureDVSum.size(), 4);
        EXPECT_EQ(panel.lblItemCount->text(), QStringLiteral("22"));
        EXPECT_EQ(Host.FastRedraws.size(), 1);
    }
    EXPECT_EQ(TFormZvk4HealthCheckup::Current(), nullptr);
    model->RulesCheckResult_ErrorArray_MeasureDVSum.clear();
    TFormZvk4HealthCheckup::HealthCheckup_Refresh();
    EXPECT_TRUE(model->RulesCheckResult_ErrorArray_MeasureDVSum.isEmpty());
}

// The host gets no model here. The panel must come up empty, and a refresh still asks for one
// redraw.
TEST(HealthPanelWithoutScoreTest, EmptyAndSilent)
{
    TFakeDialogHost host;
    TFormZvk4HealthCheckup panel;
    QSignalSpy spy(&panel, &TFormZvk4HealthCheckup::PostMessageToMain);
    EXPECT_EQ(panel.lbResult->count(), 0);
    EXPECT_EQ(panel.lblItemCount->text(), QStringLiteral("0"));
    TFormZvk4HealthCheckup::HealthCheckup_Refresh();
    EXPECT_EQ(host.FastRedraws.size(), 1);
    EXPECT_TRUE(spy.isEmpty());
}

// Every key of the keypad by its caption, and its code.
TEST(VirtualKeypadTest, KeyCodes)
{
    // The codes run from 0 to 72 without a gap.
    const std::pair<const char*, int> Keys[] = {
        {"F1", 0},       {"F2", 1},      {"F3", 2},        {"F4", 3},        {"F5", 4},     {"F6", 5},
        {"F7", 6},       {"F8", 7},      {"F9", 8},        {"F10", 9},       {"F11", 10},   {"F12", 11},
        {"Insert", 12},  {"Home", 13},   {"PageUp", 14},   {"Delete", 15},   {"End", 16},   {"PageDown", 17},
        {"Up", 18},      {"Left", 19},   {"Down", 20},     {"Right", 21},    {"Enter", 22}, {"Backspace", 23},
        {"1", 24},       {"2", 25},      {"3", 26},        {"4", 27},        {"5", 28},     {"6", 29},
        {"7", 30},       {"8", 31},      {"9", 32},        {"0", 33},        {"A", 34},     {"B", 35},
        {"C", 36},       {"D", 37},      {"E", 38},        {"F", 39},        {"G", 40},     {"H", 41},
        {"I", 42},       {"J", 43},      {"K", 44},        {"L", 45},        {"M", 46},     {"N", 47},
        {"O", 48},       {"P", 49},      {"Q", 50},        {"R", 51},        {"S", 52},     {"T", 53},
        {"U", 54},       {"V", 55},      {"W", 56},        {"X", 57},        {"Y", 58},     {"Z", 59},
        {"-", 60},       {"=", 61},      {"[", 62},        {"]", 63},        {"\\", 64},    {";", 65},
        {"'", 66},       {",", 67},      {".", 68},        {"/", 69},        {"`", 70},     {"Tab", 71},
        {"Space", 72},
    };
    TZvk5FormVirtualKB keypad;
    EXPECT_EQ(keypad.windowTitle(), QStringLiteral("虚拟键盘"));
    const QList<TQXSpeedButton*> buttons = keypad.findChildren<TQXSpeedButton*>();
    // Equal counts, distinct captions and a button found for each caption together pair table and
    // keypad one to one, so an extra key fails as surely as a missing one.
    ASSERT_EQ(buttons.size(), int(std::size(Keys)));
    QSignalSpy spy(&keypad, &TZvk5FormVirtualKB::PostMessageToMain);
    std::set<QString> seen;
    for (const auto& [caption, code] : Keys)
    {
        SCOPED_TRACE(caption);
        TQXSpeedButton* key = nullptr;
        for (TQXSpeedButton* b : buttons)
            if (b->text() == QString::fromLatin1(caption))
                key = b;
        ASSERT_NE(key, nullptr);
        // insert reports false for a caption met before, which catches a row entered twice in the
        // table.
        EXPECT_TRUE(seen.insert(key->text()).second);
        spy.clear();
        key->click();
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toInt(), int(MyWMProc_VirtualKBForm_ItemClicked));
        EXPECT_EQ(spy[0][1].toLongLong(), code);
        // The third argument holds the modifiers, 0 while no box is ticked.
        EXPECT_EQ(spy[0][2].toLongLong(), 0);
    }
}

// The ticked modifiers go with the next key only: 1 Shift, 2 Alt, 4 Ctrl.
TEST(VirtualKeypadTest, ModifiersApplyToOneKey)
{
    TZvk5FormVirtualKB keypad;
    TDialogDriver d(&keypad);
    QSignalSpy spy(&keypad, &TZvk5FormVirtualKB::PostMessageToMain);
    // Counts change events of the Ctrl box: ticking it gives one, and the keypad's own clearing
    // must not add a second.
    QSignalSpy ctrlToggled(keypad.cbCtrl, &QCheckBox::toggled);
    d.SetChecked(QStringLiteral("cbCtrl"), true);
    d.Click(QStringLiteral("Z"));
    EXPECT_FALSE(keypad.cbCtrl->isChecked());
    EXPECT_EQ(ctrlToggled.size(), 1); // cleared without a change event
    d.SetChecked(QStringLiteral("cbShift"), true);
    d.SetChecked(QStringLiteral("cbAlt"), true);
    d.Click(QStringLiteral("F4"));
    d.Click(QStringLiteral("F4"));
    // Z is code 59 and goes with Ctrl, 4. F4 is code 3 and goes first with Shift and Alt, 1 + 2 =
    // 3, then with 0, because the first click used the ticks up.
    const QList<std::pair<qint64, qint64>> expected = {{59, 4}, {3, 3}, {3, 0}};
    ASSERT_EQ(spy.size(), int(expected.size()));
    for (int i = 0; i < spy.size(); ++i)
    {
        EXPECT_EQ(spy[i][0].toInt(), int(MyWMProc_VirtualKBForm_ItemClicked));
        EXPECT_EQ(spy[i][1].toLongLong(), expected[i].first) << i;
        EXPECT_EQ(spy[i][2].toLongLong(), expected[i].second) << i;
    }
    for (QCheckBox* box : {keypad.cbShift, keypad.cbCtrl, keypad.cbAlt})
        EXPECT_FALSE(box->isChecked());
}

} // namespace
