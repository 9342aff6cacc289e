// The extract-parts record (its check, part names and parts to delete) and its dialog: the caption
// by method, the part lines, reading the ticks back, and OK, Enter and Esc.

#include "dialogs/TFormExtractParts.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/ShownDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

// GoogleTest looks this up through the namespace of QString, so it must stay global and not move
// into the anonymous namespace below. Failed comparisons then print readable quoted UTF-8 text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cNotMultiPart = QStringLiteral("必须是多声部谱才能提取分谱.");
const QString cNoneChosen = QStringLiteral("未选择任何声部！");
const QString cAllChosen = QStringLiteral("提取所有声部，无意义.");

// Only the three list and count fields are filled; both flags keep their defaults. The parts are
// stored as given, unsorted and with duplicates, which the tests below rely on.
TrecFormInfo_ExtractParts Record(int ATotal, QList<int> AParts, QStringList ANames = {})
{
    TrecFormInfo_ExtractParts info;
    info.TotalPartsCount = ATotal;
    info.PartsToExtract = AParts;
    info.PartNameList = ANames;
    return info;
}

// Row i stands for the zero-based part i, so the first line reads as part 1.
QStringList Lines(const TFormExtractParts& AForm)
{
    QStringList lines;
    for (int i = 0; i < AForm.clbPartsToExtract->count(); ++i)
        lines << AForm.clbPartsToExtract->item(i)->text();
    return lines;
}

// Sets each row, not just the named ones, so earlier ticks are cleared and an empty list unticks
// everything. The order of AParts has no effect: {2, 0} ticks rows 0 and 2.
void Tick(TFormExtractParts& AForm, const QList<int>& AParts)
{
    for (int i = 0; i < AForm.clbPartsToExtract->count(); ++i)
        AForm.clbPartsToExtract->item(i)->setCheckState(AParts.contains(i) ? Qt::Checked : Qt::Unchecked);
}

// sendEvent delivers at once and takes no ownership, so the event can live on the stack and the
// target has handled the key on return. The key goes straight to ATarget, whatever has the focus.
void PressKey(QWidget* ATarget, int AKey)
{
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(ATarget, &press);
}

// Collects the messages the dialog code reports through the static MessageHook, so a refused check
// can be asserted as text.
class ExtractPartsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { FMessages << AText; };
    }
    // The hook captures this fixture, which GoogleTest destroys after the test, so it must not
    // stay set.
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    QStringList FMessages;
};

} // namespace

// The rows at 1, 2, 99 and 100 pin the accepted range of 2 to 99 parts. The row with 2 parts and
// {0, 0} counts as all chosen, so the check goes by the length of the list, not by distinct parts.
TEST(ExtractPartsRecordTest, CheckPartsCountGivesItsThreeMessagesInOrder)
{
    const struct
    {
        int Total;
        QList<int> Parts;
        QString Message; // empty: the check passes
    } cases[] = {
        {0, {0}, cNotMultiPart},
        {1, {}, cNotMultiPart},
        {1, {0}, cNotMultiPart},
        // The part count is tested before the choice.
        {100, {}, cNotMultiPart},
        {100, {0, 1}, cNotMultiPart},
        {2, {}, cNoneChosen},
        {99, {}, cNoneChosen},
        {3, {0, 1, 2}, cAllChosen},
        {2, {1, 0}, cAllChosen},
        {2, {0, 0}, cAllChosen},
        {2, {1}, QString()},
        {4, {0, 2}, QString()},
        {99, {98}, QString()},
    };
    for (const auto& c : cases)
    {
        const TrecFormInfo_ExtractParts info = Record(c.Total, c.Parts);
        // The preset text makes a passing check prove that it empties the message itself; leaving
        // the argument untouched would fail the next comparison.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(info.CheckPartsCount(message), c.Message.isEmpty()) << c.Total << " " << c.Parts.size();
        EXPECT_EQ(message, c.Message) << c.Total << " " << c.Parts.size();
    }
}

// Parts are zero-based in the record and one-based in the text, so part 1 reads as 2. A name
// follows in brackets only when it is not empty.
TEST(ExtractPartsRecordTest, NameTextsNumberFromOneAndNameASinglePart)
{
    // Three names for four parts: part 0 has an empty name and part 3 has none, and both must give
    // a text without brackets.
    const QStringList names{QString(), QStringLiteral("Alto"), QStringLiteral("男高音")};
    const TrecFormInfo_ExtractParts named = Record(4, {}, names);
    const struct
    {
        int Part;
        QString Name;
        QString Single;
    } singles[] = {
        {0, QString(), QStringLiteral("第1声部")},
        {1, QStringLiteral("Alto"), QStringLiteral("第2声部(Alto)")},
        {2, QStringLiteral("男高音"), QStringLiteral("第3声部(男高音)")},
        // Beyond the name list, and before it.
        {3, QString(), QStringLiteral("第4声部")},
        {-1, QString(), QStringLiteral("第0声部")},
    };
    for (const auto& c : singles)
    {
        EXPECT_EQ(named.GetPartNameFromPart(c.Part), c.Name) << c.Part;
        EXPECT_EQ(named.GetPartsNumberAndNameForSinglePart(c.Part), c.Single) << c.Part;
    }
    // Part 1 is a valid part here, but with no names at all the lookup still has to give an empty
    // text.
    EXPECT_EQ(Record(4, {}).GetPartNameFromPart(1), QString());

    // Several parts are joined in their stored order, not sorted: {2, 0, 3} reads as 3,1,4.
    const struct
    {
        QList<int> Parts;
        QString All;
    } alls[] = {
        {{0, 2}, QStringLiteral("第1,3声部")},
        {{2, 0, 3}, QStringLiteral("第3,1,4声部")},
        // Only a single chosen part carries its name.
        {{1}, QStringLiteral("第2声部(Alto)")},
        {{1, 2}, QStringLiteral("第2,3声部")},
        {{0}, QStringLiteral("第1声部")},
        {{3}, QStringLiteral("第4声部")},
    };
    for (const auto& c : alls)
    {
        // Copying keeps the names and total, so only the chosen parts differ between rows.
        TrecFormInfo_ExtractParts info = named;
        info.PartsToExtract = c.Parts;
        EXPECT_EQ(info.GetPartsNumberAndNameForAllPart(), c.All);
    }
}

// The result is what remains of 0 to Total - 1 once the chosen parts are taken out: 4 parts with
// {2, 0} leave {1, 3}. A total of 1 with nothing chosen gives an empty list, not {0}, unlike 3
// with nothing chosen, which gives all three.
TEST(ExtractPartsRecordTest, PartsToDeleteAreTheOthersAscending)
{
    const struct
    {
        int Total;
        QList<int> Parts;
        QList<int> ToDelete;
    } cases[] = {
        {4, {0, 2}, {1, 3}},
        {4, {2, 0}, {1, 3}},
        {3, {}, {0, 1, 2}},
        {3, {0, 1, 2}, {}},
        {2, {1}, {0}},
        {1, {}, {}},
        {0, {}, {}},
        {-1, {}, {}},
    };
    for (const auto& c : cases)
    {
        const TrecFormInfo_ExtractParts info = Record(c.Total, c.Parts);
        EXPECT_EQ(info.GetPartsToDelete(), c.ToDelete) << c.Total;
        EXPECT_EQ(info.GetPartsCountToExtract(), c.Parts.size()) << c.Total;
    }
}

// MyFree and SetToDefault differ in reach: the first drops the names but keeps the total, the
// second also resets the total, the choice and both flags.
TEST(ExtractPartsRecordTest, DefaultsAndFreeing)
{
    TrecFormInfo_ExtractParts info = Record(3, {1}, {QStringLiteral("S"), QStringLiteral("A")});
    info.bMethod3 = true;
    info.bSetFirstPartToSmallNote = true;
    info.MyFree();
    EXPECT_TRUE(info.PartNameList.isEmpty());
    // Part 1 was named "A" before MyFree, so the plain number shows that the text no longer finds
    // a name.
    EXPECT_EQ(info.GetPartsNumberAndNameForSinglePart(1), QStringLiteral("第2声部"));
    EXPECT_EQ(info.TotalPartsCount, 3);

    info.SetToDefault();
    EXPECT_EQ(info.TotalPartsCount, 0);
    EXPECT_TRUE(info.PartsToExtract.isEmpty());
    EXPECT_FALSE(info.bMethod3);
    EXPECT_FALSE(info.bSetFirstPartToSmallNote);
}

// Works on the form directly through SetHMIFromInfo and GetInfoFromHMI, without running it as a
// dialog.
TEST_F(ExtractPartsDialogTest, ShowsThePartsAndReadsTheTicksBack)
{
    TFormExtractParts form;
    EXPECT_EQ(form.lblPartsToExtract->text(), QStringLiteral("选择要提取的声部："));
    EXPECT_EQ(form.cbSetFirstPartToSmallNote->text(), QStringLiteral("缩小主旋音符"));
    EXPECT_EQ(form.gbTips->title(), QStringLiteral("说明"));
    EXPECT_TRUE(form.memTips->isReadOnly());
    EXPECT_FALSE(form.memTips->toPlainText().isEmpty());

    // The same form serves both rounds, so the second starts with the ticks, lines and caption
    // left by the first and must replace them all.
    for (const bool bMethod3 : {true, false})
    {
        // Part 3 is chosen in the record to show that it does not come up ticked, and two names
        // for four parts give lines with and without a name.
        TrecFormInfo_ExtractParts info = Record(4, {3}, {QStringLiteral("S"), QStringLiteral("Alto")});
        info.bMethod3 = bMethod3;
        info.bSetFirstPartToSmallNote = bMethod3;
        form.SetHMIFromInfo(info);
        EXPECT_EQ(form.windowTitle(),
                  bMethod3 ? QStringLiteral("提取分谱（复制粘贴）") : QStringLiteral("提取分谱（删除多余行）"));
        // Filled again, never appended; nothing ticked whatever the record holds.
        EXPECT_EQ(Lines(form), (QStringList{QStringLiteral("第1声部(S)"), QStringLiteral("第2声部(Alto)"),
                                            QStringLiteral("第3声部"), QStringLiteral("第4声部")}));
        for (int i = 0; i < form.clbPartsToExtract->count(); ++i)
            EXPECT_EQ(form.clbPartsToExtract->item(i)->checkState(), Qt::Unchecked) << i;
        EXPECT_EQ(form.cbSetFirstPartToSmallNote->isChecked(), bMethod3);

        // Ticked as {2, 0} but read back as {0, 2}, because the choice is gathered in row order.
        Tick(form, {2, 0});
        // Flipped from the loaded value, so the result below can only come from the check box.
        form.cbSetFirstPartToSmallNote->setChecked(!bMethod3);
        // Starts from defaults, so the total, the method and the names checked below must come
        // from what the form kept of the loaded record.
        TrecFormInfo_ExtractParts out;
        form.GetInfoFromHMI(out);
        EXPECT_EQ(out.PartsToExtract, (QList<int>{0, 2}));
        EXPECT_EQ(out.bSetFirstPartToSmallNote, !bMethod3);
        EXPECT_EQ(out.TotalPartsCount, 4);
        EXPECT_EQ(out.bMethod3, bMethod3);
        EXPECT_EQ(out.PartNameList, info.PartNameList);
    }
}

// Each row makes a wrong choice, confirms, then corrects it and confirms again within one run of
// the dialog. The first attempt must leave it open with one message, the second must close it and
// fill the record.
TEST_F(ExtractPartsDialogTest, OkAndEnterStayOpenUntilTheCheckPasses)
{
    const struct
    {
        const char* Name;
        int Key; // 0: the OK button is clicked
        bool bToList; // the key goes to the focused part list
        QList<int> Wrong;
        QString Message;
    } cases[] = {
        {"ok-none", 0, false, {}, cNoneChosen},
        {"ok-all", 0, false, {0, 1, 2}, cAllChosen},
        {"enter-none", Qt::Key_Return, false, {}, cNoneChosen},
        {"enter-all", Qt::Key_Enter, true, {0, 1, 2}, cAllChosen},
    };
    for (const auto& c : cases)
    {
        // SetUp runs once per test, not per row, so messages of the previous row have to be
        // cleared here.
        FMessages.clear();
        TrecFormInfo_ExtractParts info = Record(3, {}, {QStringLiteral("S")});
        // The form is only reachable inside the callback, so its state is saved here and checked
        // after the dialog returns.
        bool bOpenAfterWrong = false;
        QStringList messagesAfterWrong;
        // Set up before ExecuteExtractParts, which does not return until the dialog closes.
        WhenShown<TFormExtractParts>([&](TFormExtractParts& AForm) {
            const auto confirm = [&] {
                if (c.Key == 0)
                    AForm.btnOK->click();
                else
                    PressKey(c.bToList ? static_cast<QWidget*>(AForm.clbPartsToExtract) : &AForm, c.Key);
            };
            Tick(AForm, c.Wrong);
            confirm();
            // Taken before the second confirm, which closes the dialog and would hide whether the
            // first one had.
            bOpenAfterWrong = AForm.isVisible() && AForm.result() != QDialog::Accepted;
            messagesAfterWrong = FMessages;
            // Also clears the wrong ticks, leaving one part of three, which passes the check.
            Tick(AForm, {1});
            AForm.cbSetFirstPartToSmallNote->setChecked(true);
            confirm();
        });
        EXPECT_TRUE(ExecuteExtractParts(info, nullptr)) << c.Name;
        EXPECT_TRUE(bOpenAfterWrong) << c.Name;
        EXPECT_EQ(messagesAfterWrong, QStringList{c.Message}) << c.Name;
        // Still one message after both attempts, so the successful confirm reported nothing.
        EXPECT_EQ(FMessages.size(), 1) << c.Name;
        EXPECT_EQ(info.PartsToExtract, QList<int>{1}) << c.Name;
        EXPECT_TRUE(info.bSetFirstPartToSmallNote) << c.Name;
        EXPECT_EQ(info.PartNameList, QStringList{QStringLiteral("S")}) << c.Name;
    }
}

// The dialog state is made to differ from the record in both the choice and the flag, so anything
// written back on cancelling would show.
TEST_F(ExtractPartsDialogTest, EscAndCancelLeaveTheRecordAlone)
{
    for (const bool bKey : {true, false})
    {
        FMessages.clear();
        TrecFormInfo_ExtractParts info = Record(3, {2});
        WhenShown<TFormExtractParts>([bKey](TFormExtractParts& AForm) {
            Tick(AForm, {0});
            AForm.cbSetFirstPartToSmallNote->setChecked(true);
            if (bKey)
                PressKey(&AForm, Qt::Key_Escape);
            else
                AForm.btnCancel->click();
        });
        EXPECT_FALSE(ExecuteExtractParts(info, nullptr)) << bKey;
        EXPECT_EQ(info.PartsToExtract, QList<int>{2}) << bKey;
        EXPECT_FALSE(info.bSetFirstPartToSmallNote) << bKey;
        EXPECT_TRUE(FMessages.isEmpty()) << bKey;
    }
}

TEST_F(ExtractPartsDialogTest, ASinglePartScoreCannotBeConfirmed)
{
    // The dialog shows the one part but OK keeps failing with the part-count message.
    TrecFormInfo_ExtractParts info = Record(1, {});
    // One part ticked of one would also count as all chosen, but the part count is tested first.
    // The cancel click is needed to end the dialog, since OK leaves it open.
    WhenShown<TFormExtractParts>([](TFormExtractParts& AForm) {
        Tick(AForm, {0});
        AForm.btnOK->click();
        AForm.btnCancel->click();
    });
    EXPECT_FALSE(ExecuteExtractParts(info, nullptr));
    EXPECT_EQ(FMessages, QStringList{cNotMultiPart});
}
