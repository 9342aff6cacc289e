// The single- and multi-part reformat dialogs driven offscreen: the count list
// text read back, the examples menu, OK and Esc by key, and their texts.

#include "dialogs/TFormZvk5SinglePartReformat.h"
#include "dialogs/TFormZvkMultiPartReformat.h"
#include "tests/support/DialogDriver.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <ostream>

// Drives the single- and multi-part reformat dialogs with the same scripts. A test fills a record
// and hands RunDialog two callables: one executes the dialog on the record, the other acts as the
// user and must end with a closing key. The values left in the record are compared afterwards, so
// OK and Esc are judged by what the caller gets back. The Execute overloads let one generic lambda
// serve both record types, and TypeAndClose is the shared way of typing a count list and closing.
// PrintTo sits outside the unnamed namespace because gtest finds it through the namespace of
// QString, and failures then print readable text.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

using TSingle = TrecZvk5FormInfo_SinglePartReformat;
using TMulti = TrecZvk5FormInfo_MultiPartReformat;

// Overloaded on the record type, so a generic lambda holding an auto record reaches the right
// dialog at compile time.
bool Execute(TSingle& AInfo)
{
    return ExecuteSinglePartReformat(AInfo);
}

bool Execute(TMulti& AInfo)
{
    return ExecuteMultiPartReformat(AInfo);
}

TrecPerLineMesaureCountInfo Counts(const QList<int>& AArray)
{
    TrecPerLineMesaureCountInfo info;
    info.MeasureCountArray = AArray;
    return info;
}

// Counts the Enter and Esc presses that reach the control it watches.
class TClosingKeyCounter : public QObject
{
public:
    int Count = 0;

protected:
    // Only watches: the base class returns false, so the event still travels on to the control.
    // Key presses count, releases do not.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress)
        {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            // Key_Return is the main key and Key_Enter the keypad one; Qt reports them separately,
            // so both have to be named.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                ++Count;
        }
        return QObject::eventFilter(AWatched, AEvent);
    }
};

// Types AText into the count edit and closes the dialog with AKey pressed
// there; false when the key reached the edit.
bool TypeAndClose(TDialogDriver& D, const QString& AText, Qt::Key AKey)
{
    // A missing edit gives false too, so callers that expect true fail on it instead of using a
    // null pointer.
    auto* edit = D.Find<QLineEdit>(QStringLiteral("ledMeasureCount"));
    if (!edit)
        return false;
    D.SetText(QStringLiteral("ledMeasureCount"), AText);
    TClosingKeyCounter counter;
    // A filter on an object sees its events before the object does, so a count of zero means the
    // key was never delivered to the edit. Installed after SetText, so typing cannot add to the
    // count.
    edit->installEventFilter(&counter);
    edit->setFocus();
    D.Key(AKey);
    // Runs after the key has closed the dialog, so the controls must still exist at this point;
    // they may not be deleted by the closing itself.
    edit->removeEventFilter(&counter);
    return counter.Count == 0;
}

// The seam's state is static, so it is cleared on both sides of a test: nothing is inherited from
// an earlier test or left for a later one.
class ReformatDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { TZvk4DialogSeam::ClearAll(); }
    void TearDown() override { TZvk4DialogSeam::ClearAll(); }
};

TEST_F(ReformatDialogsTest, RecordsStartFromTheirDefaults)
{
    // Every field starts away from its default, so SetToDefault has to write all four to pass: 7
    // becomes 40, the list 2, 3 becomes the single 4, and both flags drop to false.
    TSingle single{7, Counts({2, 3}), true, true};
    single.SetToDefault();
    EXPECT_EQ(single.TotalMeasureCountWithinSelection, 40);
    EXPECT_EQ(single.MeasureCountPerLine.MeasureCountArray, QList<int>({4}));
    EXPECT_FALSE(single.bScatterBarlines);
    EXPECT_FALSE(single.bInsertRestMeasureToFitMeasureCount);

    // The range is start index and length, not start and end: 4 and 9 must become 0 and 10, the
    // length agreeing with the 10 measures per part.
    TMulti multi{5, 3, TQXRange(4, 9), Counts({2, 3})};
    multi.SetToDefault();
    EXPECT_EQ(multi.PartCount, 2);
    EXPECT_EQ(multi.PerPartMeasureCount, 10);
    EXPECT_EQ(multi.MeasureRange_All.StartIndex, 0);
    EXPECT_EQ(multi.MeasureRange_All.Length, 10);
    EXPECT_EQ(multi.MeasureCountPerLine.MeasureCountArray, QList<int>({4}));
}

// The text typed is read back with OK; opened again on the result the dialog
// shows the list as written, and an untouched OK gives the same list.
TEST_F(ReformatDialogsTest, CountTextReadBackAndWrittenAgain)
{
    struct Case
    {
        QString Typed;
        QList<int> Read;
        QString Written;
    };
    // Text without a usable count, be it letters, nothing or zero, falls back to a single 4. In
    // "5x8 6" the x repeats: eight 5s, then one 6. Writing does not fold repeats again, so that
    // list comes back as nine numbers joined by commas.
    const Case cases[] = {
        {QStringLiteral("abc"), {4}, QStringLiteral("4")},
        {QString(), {4}, QStringLiteral("4")},
        {QStringLiteral("0"), {4}, QStringLiteral("4")},
        {QStringLiteral("5x8 6"), {5, 5, 5, 5, 5, 5, 5, 5, 6}, QStringLiteral("5, 5, 5, 5, 5, 5, 5, 5, 6")},
        {QStringLiteral("4 3 4"), {4, 3, 4}, QStringLiteral("4, 3, 4")},
    };
    const auto check = [&cases](auto AInfo) {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Typed.toStdString());
            auto info = AInfo;
            // Starts from 6, which is no case's whole result. A dialog that left the record alone
            // on bad text would return 6 here and not the expected 4.
            info.MeasureCountPerLine = Counts({6});
            EXPECT_TRUE(RunDialog([&] { return Execute(info); },
                                  [&](TDialogDriver& D) { TypeAndClose(D, c.Typed, Qt::Key_Return); }));
            EXPECT_EQ(info.MeasureCountPerLine.MeasureCountArray, c.Read);

            QString shown;
            // Runs on the record the first dialog left, so the order of the two runs matters. The
            // untouched OK also proves that the comma form the dialog writes can be read back by
            // it.
            EXPECT_TRUE(RunDialog([&] { return Execute(info); },
                                  [&](TDialogDriver& D) {
                                      shown = D.Text(QStringLiteral("ledMeasureCount"));
                                      D.PressEnter();
                                  }));
            EXPECT_EQ(shown, c.Written);
            EXPECT_EQ(info.MeasureCountPerLine.MeasureCountArray, c.Read);
        }
    };
    {
        SCOPED_TRACE("single");
        check(TSingle{});
    }
    {
        SCOPED_TRACE("multi");
        check(TMulti{});
    }
}

TEST_F(ReformatDialogsTest, EachExampleWritesItsText)
{
    struct Example
    {
        QString Caption;
        QString Text;
    };
    // Kept in the order of the menu, since the row number picks the action to click. A new menu
    // entry needs its row at the same position.
    const Example examples[] = {
        {QStringLiteral("每行1个小节"), QStringLiteral("1")},
        {QStringLiteral("每行2个小节"), QStringLiteral("2")},
        {QStringLiteral("每行3个小节"), QStringLiteral("3")},
        {QStringLiteral("每行4个小节"), QStringLiteral("4")},
        {QStringLiteral("每行5个小节"), QStringLiteral("5")},
        {QStringLiteral("每行6个小节"), QStringLiteral("6")},
        {QStringLiteral("每行7个小节"), QStringLiteral("7")},
        {QStringLiteral("每行8个小节"), QStringLiteral("8")},
        {QStringLiteral("每行9个小节"), QStringLiteral("9")},
        {QStringLiteral("每行10个小节"), QStringLiteral("10")},
        {QStringLiteral("第1行4个小节，以后每行3个小节"), QStringLiteral("4 3")},
        {QStringLiteral("第1行4个小节，第2行3个小节，以后每行4个小节"), QStringLiteral("4 3 4")},
        {QStringLiteral("每行5个小节持续8行，以后每行6个小节"), QStringLiteral("5x8 6")},
        {QStringLiteral("各行分别是3,4,5,4,2个小节"), QStringLiteral("3 4 5 4 2")},
    };
    const auto check = [&examples](auto AInfo) {
        // The list starts as a single 7, which only the seventh example also yields, so for the
        // others a click without effect would show up.
        AInfo.MeasureCountPerLine = Counts({7});
        for (std::size_t i = 0; i < std::size(examples); ++i)
        {
            SCOPED_TRACE(examples[i].Text.toStdString());
            auto info = AInfo;
            EXPECT_TRUE(RunDialog([&] { return Execute(info); },
                                  [&](TDialogDriver& D) {
                                      // The click must return while the menu is still open,
                                      // because the same callback goes on to inspect it and click
                                      // in it.
                                      D.Click(QStringLiteral("sbtnExamplesForMeasureCount"));
                                      auto* menu = D.Find<QMenu>(QStringLiteral("pmExamplesForMeasureCount"));
                                      ASSERT_NE(menu, nullptr);
                                      EXPECT_TRUE(menu->isVisible()) << "\"...\" opens the examples";
                                      const QList<QAction*> actions = menu->actions();
                                      // Guards the indexing below. A failed ASSERT leaves just
                                      // this callback, not the whole test.
                                      ASSERT_EQ(actions.size(), qsizetype(std::size(examples)));
                                      QAction* action = actions[qsizetype(i)];
                                      EXPECT_EQ(action->text(), examples[i].Caption);
                                      // Clicks at the centre of the entry, in the menu's own
                                      // coordinates, instead of triggering the action, so that the
                                      // menu's closing by itself is tested too.
                                      QTest::mouseClick(menu, Qt::LeftButton, {},
                                                        menu->actionGeometry(action).center());
                                      EXPECT_FALSE(menu->isVisible());
                                      EXPECT_EQ(D.Text(QStringLiteral("ledMeasureCount")), examples[i].Text);
                                      D.PressEnter();
                                  }));
            TrecPerLineMesaureCountInfo expected;
            // The expected list comes from FromText and is not spelled out: the point is that the
            // dialog reads the example as the record's own parser does.
            expected.FromText(examples[i].Text);
            EXPECT_EQ(info.MeasureCountPerLine.MeasureCountArray, expected.MeasureCountArray);
        }
    };
    {
        SCOPED_TRACE("single");
        check(TSingle{});
    }
    {
        SCOPED_TRACE("multi");
        check(TMulti{});
    }
}

// Enter from the edit returns what the controls show, Esc the record as it
// came; neither key reaches the edit.
TEST_F(ReformatDialogsTest, SingleEnterTakesTheControlsEscKeepsTheRecord)
{
    // The flags and the list are the opposite of, or different from, what the script sets, so
    // taking the controls and keeping the record give different results in those three fields.
    const TSingle original{57, Counts({6}), false, true};
    struct Case
    {
        Qt::Key Key;
        bool bResult;
    };
    for (const Case& c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Enter, true}, Case{Qt::Key_Escape, false}})
    {
        SCOPED_TRACE(int(c.Key));
        TSingle info = original;
        bool bConsumed = false;
        EXPECT_EQ(RunDialog([&] { return Execute(info); },
                            [&](TDialogDriver& D) {
                                // The controls are changed in the Esc run as well; otherwise an
                                // unchanged record would prove nothing.
                                D.SetChecked(QStringLiteral("cbScatterBarlines"), true);
                                D.SetChecked(QStringLiteral("cbInsertRestMeasureToFitMeasureCount"), false);
                                bConsumed = TypeAndClose(D, QStringLiteral("3 4"), c.Key);
                            }),
                  c.bResult);
        EXPECT_TRUE(bConsumed);
        EXPECT_EQ(info.TotalMeasureCountWithinSelection, 57);
        EXPECT_EQ(info.MeasureCountPerLine.MeasureCountArray, c.bResult ? QList<int>({3, 4}) : QList<int>({6}));
        // The script ticks this box and unticks the other. OK therefore gives true and false,
        // while Esc leaves the original false and true, which is why the two expectations mirror
        // each other.
        EXPECT_EQ(info.bScatterBarlines, c.bResult);
        EXPECT_EQ(info.bInsertRestMeasureToFitMeasureCount, !c.bResult);
    }
}

TEST_F(ReformatDialogsTest, MultiEnterTakesTheControlsEscKeepsTheRecord)
{
    const TMulti original{3, 24, TQXRange(5, 24), Counts({6})};
    struct Case
    {
        Qt::Key Key;
        bool bResult;
    };
    for (const Case& c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Enter, true}, Case{Qt::Key_Escape, false}})
    {
        SCOPED_TRACE(int(c.Key));
        TMulti info = original;
        bool bConsumed = false;
        EXPECT_EQ(RunDialog([&] { return Execute(info); },
                            [&](TDialogDriver& D) { bConsumed = TypeAndClose(D, QStringLiteral("2x3 5"), c.Key); }),
                  c.bResult);
        EXPECT_TRUE(bConsumed);
        // Part count, measures per part and range have to come back unchanged from OK and Esc
        // alike; the count list is the one field that OK replaces.
        EXPECT_EQ(info.PartCount, 3);
        EXPECT_EQ(info.PerPartMeasureCount, 24);
        EXPECT_EQ(info.MeasureRange_All.StartIndex, 5);
        EXPECT_EQ(info.MeasureRange_All.Length, 24);
        // "2x3 5" expands to three 2s followed by a 5.
        EXPECT_EQ(info.MeasureCountPerLine.MeasureCountArray, c.bResult ? QList<int>({2, 2, 2, 5}) : QList<int>({6}));
    }
}

struct TText
{
    const char* Control;
    QString Text;
};

TEST_F(ReformatDialogsTest, SingleTexts)
{
    // Written for the record below: its total of 57 appears inside the first label, and its list
    // 4, 3 in the edit.
    const TText texts[] = {
        {"lblTotalMeasureCount", QStringLiteral("目前，选区行内总共有57个小节")},
        {"ledMeasureCount_Label", QStringLiteral("每行小节数量：")},
        {"ledMeasureCount", QStringLiteral("4, 3")},
        {"sbtnExamplesForMeasureCount", QStringLiteral("...")},
        {"cbScatterBarlines", QStringLiteral("对齐小节线（各行小节数量相同才可以）")},
        {"cbInsertRestMeasureToFitMeasureCount", QStringLiteral("必要时在末尾插入若干隐藏的休止小节")},
        {"btnOK", QStringLiteral("确定")},
        {"btnCancel", QStringLiteral("取消")},
    };
    TSingle info{57, Counts({4, 3}), false, false};
    // The result is not looked at, as the run exists for its texts and ends with Esc.
    RunDialog([&] { return Execute(info); },
              [&](TDialogDriver& D) {
                  EXPECT_EQ(D.Caption(), QStringLiteral("单声部重排"));
                  for (const TText& t : texts)
                      EXPECT_EQ(D.Text(QString::fromLatin1(t.Control)), t.Text) << t.Control;
                  D.PressEsc();
              });
}

TEST_F(ReformatDialogsTest, MultiTexts)
{
    const TText texts[] = {
        {"lblPartAndMeasureCount", QStringLiteral("目前，选区内是3个声部，每个声部24个小节")},
        {"ledMeasureCount_Label", QStringLiteral("每行小节数量：")},
        {"ledMeasureCount", QStringLiteral("4, 3")},
        {"sbtnExamplesForMeasureCount", QStringLiteral("...")},
        {"btnOK", QStringLiteral("确定")},
        {"btnCancel", QStringLiteral("取消")},
    };
    // The part count 3 and the 24 measures per part must both turn up in the label text.
    TMulti info{3, 24, TQXRange(0, 24), Counts({4, 3})};
    RunDialog([&] { return Execute(info); },
              [&](TDialogDriver& D) {
                  EXPECT_EQ(D.Caption(), QStringLiteral("多声部重排"));
                  for (const TText& t : texts)
                      EXPECT_EQ(D.Text(QString::fromLatin1(t.Control)), t.Text) << t.Control;
                  D.PressEsc();
              });
}

} // namespace
