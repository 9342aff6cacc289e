// The extract-parts and parts-to-score dialogs driven as a user works them: their texts, the
// parts chosen and what the record makes of them, the refusals that keep the dialog open, the
// measure-count edit with its estimate and examples, and OK against Esc.

#include "dialogs/TFormExtractParts.h"
#include "dialogs/TFormParagraphesToSystems.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXSpeedButton.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

// Runs each dialog through RunDialog, which takes one callable that opens the dialog and another
// that works it by control name; the dialog's bool answer comes back as the result. The record
// goes in by reference, so after closing a test compares it with a copy taken before or with
// literal values. Messages the dialogs raise land in the fixture's Messages through a global hook,
// and the paper the estimate depends on sits in global document options, which is why the fixture
// resets both around each test. The last test needs no dialog and checks the record type alone.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The refusal test compares these with the recorded messages character for character, so a change
// of wording in the dialog has to be made here as well.
const QString cNotMultiPart = QStringLiteral("必须是多声部谱才能提取分谱.");
const QString cNoneChosen = QStringLiteral("未选择任何声部！");
const QString cAllChosen = QStringLiteral("提取所有声部，无意义.");

// A four-part choir score as the window reads it from its first system line; the third part
// has no name.
TrecFormInfo_ExtractParts ChoirOfFour()
{
    TrecFormInfo_ExtractParts info;
    // The count is set apart from the names and is not derived from them; other tests give fewer
    // names than parts.
    info.TotalPartsCount = 4;
    info.PartNameList = {QStringLiteral("女高音"), QStringLiteral("女低音"), QString(), QStringLiteral("Bass")};
    return info;
}

void Tick(TDialogDriver& ADriver, const QList<int>& AParts)
{
    // Every row is written, listed or not, so ticks already in the list do not survive. The order
    // of AParts has no effect, an empty list unticks everything, and an index beyond the last row
    // is ignored.
    QListWidget* list = ADriver.Find<QListWidget>(QStringLiteral("clbPartsToExtract"));
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(AParts.contains(i) ? Qt::Checked : Qt::Unchecked);
}

QList<int> AllParts(int ACount)
{
    // Zero-based indices in rising order: AllParts(3) gives {0, 1, 2}, and 0 gives an empty list.
    QList<int> parts;
    for (int i = 0; i < ACount; ++i)
        parts << i;
    return parts;
}

void ExpectSameExtractRecord(const TrecFormInfo_ExtractParts& A, const TrecFormInfo_ExtractParts& B)
{
    // Comparing field by field makes a failure name the field that differs. A field added to the
    // record needs a line here, or a refused dialog could change it unnoticed.
    EXPECT_EQ(A.TotalPartsCount, B.TotalPartsCount);
    EXPECT_EQ(A.PartNameList, B.PartNameList);
    EXPECT_EQ(A.bMethod3, B.bMethod3);
    EXPECT_EQ(A.PartsToExtract, B.PartsToExtract);
    EXPECT_EQ(A.bSetFirstPartToSmallNote, B.bSetFirstPartToSmallNote);
}

void ExpectSameCombineRecord(const TrecFormInfo_ParagraphesToSystems& A, const TrecFormInfo_ParagraphesToSystems& B)
{
    // As with the extract record, a new field needs its own line here. The counts per line are
    // compared through their array.
    EXPECT_EQ(A.PartsCount, B.PartsCount);
    EXPECT_EQ(A.MeasuresCountPerPart, B.MeasuresCountPerPart);
    EXPECT_EQ(A.MeasureCountPerLine.MeasureCountArray, B.MeasureCountPerLine.MeasureCountArray);
    EXPECT_EQ(A.bWithLyric, B.bWithLyric);
    EXPECT_EQ(A.bVeryNarrow, B.bVeryNarrow);
}

TrecPerLineMesaureCountInfo Counts(QList<int> AArray)
{
    // Lets the tables below write counts as a plain brace list; Counts({}) gives a record with no
    // counts at all.
    TrecPerLineMesaureCountInfo info;
    info.MeasureCountArray = AArray;
    return info;
}

// GoogleTest builds a new fixture for each test, so Messages starts empty; a test that compares
// messages case by case inside one loop has to clear it itself.
class PartsDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These options are shared by the whole process. Without the reset, paper set by an
        // earlier test would alter the estimate.
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        // The lambda holds this fixture's address, so it must not stay installed after the fixture
        // is gone.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        // Dropped before the fixture is destroyed; a later message would otherwise be appended to
        // a dead Messages list.
        TQXMyUtilsWindows::MessageHook = nullptr;
        // The estimate test leaves its last paper in the current document options, and this puts
        // the default back for whatever runs next.
        DocOptions_Current().SetToDefault();
    }

    QStringList Messages;
};

} // namespace

TEST_F(PartsDialogsTest, ExtractPartsTexts)
{
    const struct
    {
        const char* Control;
        QString Text;
    } cases[] = {
        {"lblPartsToExtract", QStringLiteral("选择要提取的声部：")},
        {"cbSetFirstPartToSmallNote", QStringLiteral("缩小主旋音符")},
        {"gbTips", QStringLiteral("说明")},
        {"btnOK", QStringLiteral("确定")},
        {"btnCancel", QStringLiteral("取消")},
    };
    // The method changes the caption only; the table of texts is the same for both rounds.
    for (const bool bMethod3 : {false, true})
    {
        TrecFormInfo_ExtractParts info = ChoirOfFour();
        info.bMethod3 = bMethod3;
        RunDialog([&] { return ExecuteExtractParts(info); },
                  [&](TDialogDriver& d) {
                      EXPECT_EQ(d.Caption(), bMethod3 ? QStringLiteral("提取分谱（复制粘贴）")
                                                      : QStringLiteral("提取分谱（删除多余行）"));
                      for (const auto& c : cases)
                          EXPECT_EQ(d.Text(QString::fromLatin1(c.Control)), c.Text) << c.Control;
                      // Compares the widget itself, since the buddy is what receives the focus
                      // when a label's shortcut key is used.
                      EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblPartsToExtract"))->buddy(),
                                d.Find<QListWidget>(QStringLiteral("clbPartsToExtract")));
                      // The notes tell of both methods and of Shift.
                      const QString tips = d.Text(QStringLiteral("memTips"));
                      // The notes are checked by key words, which leaves their wording free as
                      // long as both methods and the key are still named.
                      EXPECT_TRUE(tips.contains(QStringLiteral("删除多余行"))) << tips.toStdString();
                      EXPECT_TRUE(tips.contains(QStringLiteral("Shift"))) << tips.toStdString();
                      EXPECT_TRUE(tips.contains(QStringLiteral("复制粘贴"))) << tips.toStdString();
                      EXPECT_TRUE(d.Find<QPlainTextEdit>(QStringLiteral("memTips"))->isReadOnly());
                      // The opening call returns once the dialog is closed, so the work on it has
                      // to end by closing it. The answer is not looked at here.
                      d.PressEsc();
                  });
    }
}

TEST_F(PartsDialogsTest, ExtractingTheFirstAndThirdOfFourParts)
{
    TrecFormInfo_ExtractParts info = ChoirOfFour();
    const bool bOk = RunDialog([&] { return ExecuteExtractParts(info); },
                               [](TDialogDriver& d) {
                                   // Captions count from 1 while the record counts from 0, and the
                                   // name stands in brackets only where there is one: index 2 has
                                   // an empty name and shows as the bare number.
                                   EXPECT_EQ(d.Items(QStringLiteral("clbPartsToExtract")), (QStringList{QStringLiteral("第1声部(女高音)"),
                                                                        QStringLiteral("第2声部(女低音)"),
                                                                        QStringLiteral("第3声部"),
                                                                        QStringLiteral("第4声部(Bass)")}));
                                   // Although the list says 2 before 0, Tick walks the rows from
                                   // the top. The record is expected in rising order, {0, 2}.
                                   Tick(d, {2, 0});
                                   d.SetChecked(QStringLiteral("cbSetFirstPartToSmallNote"), true);
                                   d.PressEnter();
                               });
    // A fatal check, because the values below mean nothing if the dialog was refused or cancelled.
    ASSERT_TRUE(bOk);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(info.PartsToExtract, (QList<int>{0, 2}));
    // The parts to delete are the complement within the total: 0 to 3 without 0 and 2 leaves 1 and
    // 3.
    EXPECT_EQ(info.GetPartsToDelete(), (QList<int>{1, 3}));
    // With more than one part chosen the text gives the one-based numbers and drops the names.
    EXPECT_EQ(info.GetPartsNumberAndNameForAllPart(), QStringLiteral("第1,3声部"));
    EXPECT_TRUE(info.bSetFirstPartToSmallNote);
    // The rest of the record comes back as it went in.
    EXPECT_EQ(info.TotalPartsCount, 4);
    EXPECT_EQ(info.PartNameList, ChoirOfFour().PartNameList);

    // A single part chosen carries its name.
    info.PartsToExtract = {3};
    EXPECT_EQ(info.GetPartsNumberAndNameForAllPart(), QStringLiteral("第4声部(Bass)"));
    // MyFree empties the names but leaves PartsToExtract at {3}. The text must then cope with an
    // index beyond the end of the name list and fall back to the number alone.
    info.MyFree();
    EXPECT_TRUE(info.PartNameList.isEmpty());
    EXPECT_EQ(info.GetPartsNumberAndNameForAllPart(), QStringLiteral("第4声部"));
}

TEST_F(PartsDialogsTest, ExtractRefusalsKeepTheDialogOpen)
{
    // Totals of 1 and 100 get the not-multi-part message whatever is ticked, even where none or
    // all are ticked. The total is therefore judged before the ticks, and swapping those checks
    // would change the message in the rows with none or all ticked.
    const struct
    {
        const char* Name;
        int Total;
        QList<int> Ticks;
        QString Message;
    } cases[] = {
        {"every part of three", 3, {0, 1, 2}, cAllChosen},
        {"none of three", 3, {}, cNoneChosen},
        {"one part", 1, {0}, cNotMultiPart},
        {"one part, none ticked", 1, {}, cNotMultiPart},
        {"a hundred parts", 100, {0, 7}, cNotMultiPart},
        {"a hundred parts, all ticked", 100, AllParts(100), cNotMultiPart},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // All cases share one fixture, so messages of the previous case would spoil the exact
        // comparison below.
        Messages.clear();
        TrecFormInfo_ExtractParts info;
        info.TotalPartsCount = c.Total;
        // One name for up to a hundred parts: the dialog has to build its rows with fewer names
        // than parts.
        info.PartNameList = {QStringLiteral("S")};
        // A choice made beforehand shows whether a refusal writes the ticks back; it differs from
        // the ticks in every row but "one part".
        info.PartsToExtract = {0};
        const TrecFormInfo_ExtractParts before = info;
        // Starts false so that the check fails if the work on the dialog never ran.
        bool bOpen = false;
        const bool bOk = RunDialog([&] { return ExecuteExtractParts(info); },
                                   [&](TDialogDriver& d) {
                                       Tick(d, c.Ticks);
                                       d.Click(QStringLiteral("btnOK"));
                                       bOpen = d.IsOpen();
                                       // Enter is refused alike.
                                       d.PressEnter();
                                       // Both attempts must leave the dialog open; the second
                                       // result is joined to the first and does not replace it.
                                       bOpen = bOpen && d.IsOpen();
                                       d.PressEsc();
                                   });
        EXPECT_FALSE(bOk);
        EXPECT_TRUE(bOpen);
        // One message for the click and the same one for Enter. The closing Esc must add none.
        EXPECT_EQ(Messages, (QStringList{c.Message, c.Message}));
        ExpectSameExtractRecord(info, before);
    }
}

TEST_F(PartsDialogsTest, ParagraphesToSystemsTexts)
{
    TrecFormInfo_ParagraphesToSystems info;
    // Both numbers appear twice in the sentences expected below: 3 as paragraphs and parts, 16 as
    // measures per paragraph and per part.
    info.PartsCount = 3;
    info.MeasuresCountPerPart = 16;
    const struct
    {
        const char* Control;
        QString Text;
    } cases[] = {
        {"lblPartsCountInfo", QStringLiteral("选区内共有3个段落，所以声部数量是3.")},
        {"lblMeasureCountPerPart", QStringLiteral("每个段落有16个小节，所以每个声部有16个小节.")},
        {"ledMeasureCount_Label", QStringLiteral("每行小节数量：")},
        {"ledMeasureCount", QStringLiteral("4")},
        {"sbtnAuoCalc", QStringLiteral("自动估算")},
        {"sbtnExamplesForMeasureCount", QStringLiteral("...")},
        {"cbWithLyric", QStringLiteral("处理歌词")},
        {"cbVeryNarrow", QStringLiteral("紧凑排版（每行小节数较多时使用）")},
        {"gbTips", QStringLiteral("说明")},
        {"btnOK", QStringLiteral("确定")},
        {"btnCancel", QStringLiteral("取消")},
    };
    RunDialog([&] { return ExecuteParagraphesToSystems(info); },
              [&](TDialogDriver& d) {
                  EXPECT_EQ(d.Caption(), QStringLiteral("分谱合成总谱"));
                  for (const auto& c : cases)
                      EXPECT_EQ(d.Text(QString::fromLatin1(c.Control)), c.Text) << c.Control;
                  auto* tips = d.Find<QPlainTextEdit>(QStringLiteral("memTips"));
                  EXPECT_TRUE(tips->isReadOnly());
                  // Only key words are looked for, so the notes can be reworded without touching
                  // the test.
                  for (const QString& word : {QStringLiteral("连音线"), QStringLiteral("跳房子"),
                                              QStringLiteral("临时多声部"), QStringLiteral("不会")})
                      EXPECT_TRUE(tips->toPlainText().contains(word)) << word.toStdString();
                  d.PressEsc();
              });
}

TEST_F(PartsDialogsTest, MeasureCountEditShowsFourWhateverTheRecordCarries)
{
    // A single count, a mixed list, an empty list and a rising list; none of them may reach the
    // edit.
    const TrecPerLineMesaureCountInfo carried[] = {Counts({7}), Counts({5, 5, 6}), Counts({}), Counts({1, 2, 3, 4})};
    for (const TrecPerLineMesaureCountInfo& counts : carried)
    {
        TrecFormInfo_ParagraphesToSystems info;
        info.MeasureCountPerLine = counts;
        QString shown;
        const bool bOk = RunDialog([&] { return ExecuteParagraphesToSystems(info); },
                                   [&](TDialogDriver& d) {
                                       // Read while the dialog is open, then Enter is pressed with
                                       // the edit untouched, so the stored {4} can come from
                                       // nothing but the text shown.
                                       shown = d.Text(QStringLiteral("ledMeasureCount"));
                                       d.PressEnter();
                                   });
        EXPECT_TRUE(bOk);
        // The failure text uses counts, the case's own input, because OK has already overwritten
        // info.
        EXPECT_EQ(shown, QStringLiteral("4")) << counts.ToText().toStdString();
        // OK reads the edit, not the record.
        EXPECT_EQ(info.MeasureCountPerLine.MeasureCountArray, QList<int>{4}) << counts.ToText().toStdString();
    }
}

TEST_F(PartsDialogsTest, AutoCalcWritesThePapersEstimate)
{
    // Sixteen digit widths of the default digit are 38.4 mm; the layout width divided by it,
    // rounded.
    const struct
    {
        // Worked through: 170 / 38.4 is 4.43, giving 4; 257 / 38.4 is 6.69, giving 7; 80 / 38.4 is
        // 2.08, giving 2; 1480 / 38.4 is 38.54, giving 39. The rows with 7 and 39 tell rounding
        // from cutting off.
        int FangAn;
        QString Estimate;
    } cases[] = {
        {3, QStringLiteral("4")}, // A4 upright: 170 mm
        {4, QStringLiteral("7")}, // A4 across: 257 mm
        {0, QStringLiteral("2")}, // phone: 80 mm
        {2, QStringLiteral("39")}, // one long strip: 1480 mm
    };
    for (const auto& c : cases)
    {
        // The dialog is not handed any paper; the estimate follows the current document options,
        // so they must be set before it is opened.
        DocOptions_Current().Param_Paper.InitializeToFangAn(c.FangAn);
        TrecFormInfo_ParagraphesToSystems info;
        QString written;
        const bool bOk = RunDialog([&] { return ExecuteParagraphesToSystems(info); },
                                   [&](TDialogDriver& d) {
                                       // The edit opens with "4", which is also the first row's
                                       // estimate. Another text is put in first, so that a button
                                       // that did nothing could not pass.
                                       d.SetText(QStringLiteral("ledMeasureCount"), QStringLiteral("5x8 6"));
                                       d.Click(QStringLiteral("sbtnAuoCalc"));
                                       written = d.Text(QStringLiteral("ledMeasureCount"));
                                       d.Click(QStringLiteral("btnOK"));
                                   });
        EXPECT_TRUE(bOk) << c.FangAn;
        EXPECT_EQ(written, c.Estimate) << c.FangAn;
        // The estimate is a single number, so the record ends with a one-element list, for example
        // {39} for the long strip.
        EXPECT_EQ(info.MeasureCountPerLine.MeasureCountArray, QList<int>{c.Estimate.toInt()}) << c.FangAn;
    }
}

TEST_F(PartsDialogsTest, EachExampleWritesItsText)
{
    // The table does two jobs: its order is the expected menu order, and each row gives the text
    // its item must write. A new example in the menu needs a row in the right place.
    const struct
    {
        QString Caption;
        QString Text;
    } cases[] = {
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
    TrecFormInfo_ParagraphesToSystems info;
    RunDialog([&] { return ExecuteParagraphesToSystems(info); },
              [&](TDialogDriver& d) {
                  auto* button = d.Find<TQXSpeedButton>(QStringLiteral("sbtnExamplesForMeasureCount"));
                  QMenu* menu = button->menu();
                  ASSERT_NE(menu, nullptr);
                  QStringList captions;
                  for (QAction* a : menu->actions())
                      captions << a->text();
                  QStringList expected;
                  for (const auto& c : cases)
                      expected << c.Caption;
                  // The menu in the Part's order, nothing more.
                  EXPECT_EQ(captions, expected);
                  for (const auto& c : cases)
                  {
                      // "12" is the text of no example, so an item that writes nothing, or a
                      // caption that matches no item, leaves it standing and fails the check.
                      d.SetText(QStringLiteral("ledMeasureCount"), QStringLiteral("12"));
                      for (QAction* a : menu->actions())
                          if (a->text() == c.Caption)
                              a->trigger();
                      EXPECT_EQ(d.Text(QStringLiteral("ledMeasureCount")), c.Text) << c.Caption.toStdString();
                  }

                  // The same menu drops down as the form's context menu, over a label too.
                  auto* label = d.Find<QLabel>(QStringLiteral("lblPartsCountInfo"));
                  // The event carries the position twice, local to the label and on the screen. Qt
                  // passes a context menu event the label does not accept on to its parents, which
                  // is how the form gets to see it.
                  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), label->mapToGlobal(QPoint(4, 4)));
                  QApplication::sendEvent(label, &event);
                  EXPECT_TRUE(menu->isVisible());
                  // An open popup takes the keyboard, so it is closed before Esc is meant for the
                  // dialog.
                  menu->hide();
                  d.PressEsc();
              });
}

TEST_F(PartsDialogsTest, ParagraphesToSystemsOkReadsTheControlsAndEscKeepsTheRecord)
{
    // "5x8 6" stands for eight lines of five and then a six, nine entries in all. A zero is
    // treated like text that cannot be read.
    const struct
    {
        QString Text;
        bool bWithLyric;
        bool bVeryNarrow;
        QList<int> Counts;
    } cases[] = {
        {QStringLiteral("5x8 6"), false, true, {5, 5, 5, 5, 5, 5, 5, 5, 6}},
        {QStringLiteral("4 3"), true, false, {4, 3}},
        {QStringLiteral("3 4 5 4 2"), true, true, {3, 4, 5, 4, 2}},
        // Texts the list cannot read give four per line.
        {QStringLiteral("abc"), false, false, {4}},
        {QString(), true, false, {4}},
        {QStringLiteral("0"), true, false, {4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text.toStdString());
        // The same edits are made in both rounds and only the closing key differs, so any
        // difference in the record comes from that key.
        for (const bool bOk : {true, false})
        {
            TrecFormInfo_ParagraphesToSystems info;
            info.PartsCount = 5;
            info.MeasuresCountPerPart = 32;
            // {2, 7} is the result of no row, and both flags start as the opposite of what is set.
            // A control that was not read back therefore shows up.
            info.MeasureCountPerLine = Counts({2, 7});
            info.bWithLyric = !c.bWithLyric;
            info.bVeryNarrow = !c.bVeryNarrow;
            const TrecFormInfo_ParagraphesToSystems before = info;
            const bool bResult = RunDialog([&] { return ExecuteParagraphesToSystems(info); },
                                           [&](TDialogDriver& d) {
                                               d.SetText(QStringLiteral("ledMeasureCount"), c.Text);
                                               d.SetChecked(QStringLiteral("cbWithLyric"), c.bWithLyric);
                                               d.SetChecked(QStringLiteral("cbVeryNarrow"), c.bVeryNarrow);
                                               if (bOk)
                                                   d.PressEnter();
                                               else
                                                   d.PressEsc();
                                           });
            EXPECT_EQ(bResult, bOk);
            // Unreadable text falls back to four without a message; the dialog does not refuse it.
            EXPECT_TRUE(Messages.isEmpty());
            if (!bOk)
            {
                ExpectSameCombineRecord(info, before);
                continue;
            }
            // Built from the old record, so the part and measure counts, 5 and 32, must come
            // through OK unchanged.
            TrecFormInfo_ParagraphesToSystems expected = before;
            expected.MeasureCountPerLine = Counts(c.Counts);
            expected.bWithLyric = c.bWithLyric;
            expected.bVeryNarrow = c.bVeryNarrow;
            ExpectSameCombineRecord(info, expected);
        }
    }
}

TEST(ParagraphesToSystemsRecordTest, DefaultsAndCheck)
{
    TrecFormInfo_ParagraphesToSystems info;
    // These four fields are moved off their defaults first, so SetToDefault has to write each of
    // them; MeasuresCountPerPart keeps its initial value.
    info.PartsCount = 9;
    info.MeasureCountPerLine = Counts({});
    info.bWithLyric = false;
    info.bVeryNarrow = true;
    // Check accepts a record whose list of counts per line is empty.
    EXPECT_TRUE(info.Check());
    info.SetToDefault();
    EXPECT_EQ(info.PartsCount, 2);
    EXPECT_EQ(info.MeasuresCountPerPart, 4);
    EXPECT_EQ(info.MeasureCountPerLine.MeasureCountArray, QList<int>{4});
    EXPECT_TRUE(info.bWithLyric);
    EXPECT_FALSE(info.bVeryNarrow);
    EXPECT_TRUE(info.Check());
}
