/*
 * Drives the standard-text edit dialog through a test driver and checks the helper functions
 * behind it. Two spellings of a text run through these tests: the field shows real blanks and
 * quotes, while the record's Text_ABC holds them as escapes, with a line break written as
 * backslash plus n in both. A dialog test fills a record, opens the dialog on it, acts from a
 * callback while it is open, then reads the record back once it has closed. Document options,
 * dialog answers, the message hook and the clipboard are shared state, so tests set or reset what
 * they depend on.
 */
#include "dialogs/TZvk4FormEditText.h"
#include "dialogs/TZvk5FormDetectABCText.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

#include <cmath>
#include <utility>

namespace
{

const QString cForm = QStringLiteral("TZvk4FormEditText");

// A width of one millimetre per UTF-16 unit of the piece.
float UnitWidth(const QString& APiece)
{
    // Counting units makes the line-breaking cases easy to check by hand: "abc" measures 3, the
    // escape "\x4e2d" measures 6 and the group "{1=C}" measures 5.
    return float(APiece.size());
}

// Defaults are applied first and the two arguments afterwards, since the reset would otherwise
// overwrite them. Text must be given in its escaped form, as it is stored in the record. Tests
// that need a position set ForPreview_X_Left on the result themselves.
TrecZvk4FormInfo_EditText Record(const QString& AText_ABC, TZvk4SymbolEditType AEditType = setAdd)
{
    TrecZvk4FormInfo_EditText info;
    info.SetToDefault();
    info.EditType = AEditType;
    info.Text_ABC = AText_ABC;
    return info;
}

// Gives access to the line edit itself, for the cursor moves and clearing that the tests do on the
// widget rather than through the driver.
QLineEdit* Field(TDialogDriver& ADialog)
{
    return ADialog.Find<QLineEdit>(QStringLiteral("btnedText"));
}

// GoogleTest builds a new fixture for each test, but the options, seam answers and message hook
// live outside it. They therefore have to be reset here, or the outcome of a test would depend on
// which ones ran before it.
class EditTextDialogTest : public ::testing::Test
{
protected:
    // Margins and paper width are read from the current options by the tests that measure, so
    // those start from the defaults whatever ran earlier.
    void SetUp() override { DocOptions_Current().SetToDefault(); }
    void TearDown() override
    {
        // TearDown also runs after a fatal assertion has ended a test body early, so an answer
        // registered there cannot reach the next test.
        TZvk4DialogSeam::ClearAll();
        // One test installs a hook that captures a local list by reference; it must not stay
        // installed once that list has gone out of scope.
        TQXMyUtilsWindows::MessageHook = nullptr;
    }
    // As a fixture member it is constructed before SetUp and destroyed after TearDown, so it
    // outlives every dialog a test opens.
    TTestMusicFont FFont;
};

} // namespace

// Each pair is checked in both directions, so the two conversions must be exact inverses for these
// inputs. Only the ordinary blank and the double quote change. Every blank gets its own escape, so
// two in a row become "\s\s". The full-width space U+3000 passes through untouched, and so does a
// "\n" already typed as two characters.
TEST_F(EditTextDialogTest, EscapesBlanksAndQuotesBothWays)
{
    struct TCase
    {
        QString Field;
        QString ABC;
    };
    const TCase Cases[] = {
        {QStringLiteral("间奏 略"), QStringLiteral("间奏\\s略")},
        {QStringLiteral("\"好\""), QStringLiteral("\\x0022好\\x0022")},
        {QStringLiteral("a  \"b\\nc"), QStringLiteral("a\\s\\s\\x0022b\\nc")},
        {QStringLiteral("全角\u3000空格"), QStringLiteral("全角\u3000空格")},
        {QString(), QString()},
    };
    for (const TCase& c : Cases)
    {
        EXPECT_EQ(EditText_FieldToABC(c.Field), c.ABC) << c.Field.toStdString();
        EXPECT_EQ(EditText_ABCToField(c.ABC), c.Field) << c.ABC.toStdString();
    }
    // Covers the three line ending styles in one text. CR LF has to be taken as a single break:
    // treating CR and LF separately would put two breaks after the first line.
    EXPECT_EQ(EditText_LineBreaksToEscapes(QStringLiteral("一\r\n二\r三\n四")), QStringLiteral("一\\n二\\n三\\n四"));
}

// Follows one text through a whole round: unescaped on opening, edited, escaped again on Enter.
// The same record is then reopened, which shows that what was stored reads back as typed.
TEST_F(EditTextDialogTest, TextWithBlankAndQuoteShownUnescapedAndReturnedEscaped)
{
    TrecZvk4FormInfo_EditText info = Record(QStringLiteral("慢\\s\\x0022起\\x0022"));
    const bool bOK = RunDialog([&] { return ExecuteEditText(info, nullptr); },
                               [](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("慢 \"起\""));
                                   d.SetText(QStringLiteral("btnedText"), QStringLiteral("间奏 \"略\""));
                                   d.PressEnter();
                               });
    EXPECT_TRUE(bOK);
    EXPECT_EQ(info.EditType, setAdd);
    EXPECT_EQ(info.Text_ABC, QStringLiteral("间奏\\s\\x0022略\\x0022"));

    // Reopened, it shows as typed; Esc leaves the record as it was.
    const TrecZvk4FormInfo_EditText before = info;
    // The field is changed before Esc on purpose. Without that edit, a dialog that wrote its field
    // back on cancel would still leave the same text and the check would prove nothing.
    const bool bCancelled = !RunDialog([&] { return ExecuteEditText(info, nullptr); },
                                       [](TDialogDriver& d)
                                       {
                                           EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("间奏 \"略\""));
                                           d.SetText(QStringLiteral("btnedText"), QStringLiteral("别的"));
                                           d.PressEsc();
                                       });
    EXPECT_TRUE(bCancelled);
    EXPECT_EQ(info.Text_ABC, before.Text_ABC);
}

// Removal is reported through the record: the dialog returns true, as for an accepted edit, and
// EditType turns from setChange to setRemove. A caller therefore has to look at EditType after a
// true result. For a text still being added the button is disabled.
TEST_F(EditTextDialogTest, RemoveOnlyWhenChanging)
{
    TrecZvk4FormInfo_EditText info = Record(QStringLiteral("(间奏略)"), setChange);
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditText(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("修改标准文字"));
                              d.Click(QStringLiteral("删除"));
                          }));
    EXPECT_EQ(info.EditType, setRemove);

    info = Record(QString());
    RunDialog([&] { return ExecuteEditText(info, nullptr); },
              [](TDialogDriver& d)
              {
                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnRemove")));
                  d.PressEsc();
              });
}

// Pins the breaking rule with widths that can be counted. A piece is a character, an escape or a
// brace group, and a line may fill the limit exactly. When the next piece does not fit, the break
// goes in front of the last piece that did, unless that piece is alone on its line.
TEST_F(EditTextDialogTest, BreaksLinesByMeasuredWidth)
{
    struct TCase
    {
        const char* Name;
        QString Field;
        float X_Left;
        float Limit;
        QString Expected;
    };
    // With limit 4, "abcdefgh" takes a to d, e overflows, and the break lands before d. The new
    // line takes d to g, h overflows, and the break lands before g. Starting at 8.5 with limit 10
    // leaves 1.5, room for one letter, so the break comes after it instead. Starting at 9.5 leaves
    // 0.5, where not even one letter fits, and the text is returned unbroken. In the too-wide
    // group case, the 10-unit group exceeds 6 on its own line, so no break follows it and c stays
    // behind it.
    const TCase Cases[] = {
        {"fits", QStringLiteral("abc"), 0.0f, 10.0f, QStringLiteral("abc")},
        {"in front of the last that fitted", QStringLiteral("abcdefgh"), 0.0f, 4.0f, QStringLiteral("abc\\ndef\\ngh")},
        {"a break written starts a line", QStringLiteral("abc\\ndefgh"), 0.0f, 4.0f, QStringLiteral("abc\\ndef\\ngh")},
        {"one per line at least", QStringLiteral("abc"), 8.5f, 10.0f, QStringLiteral("a\\nb\\nc")},
        {"at the right margin nothing fits", QStringLiteral("abc"), 9.5f, 10.0f, QStringLiteral("abc")},
        {"past the right margin", QStringLiteral("abc"), 30.0f, 10.0f, QStringLiteral("abc")},
        {"a group goes whole", QStringLiteral("abcd{1=C}"), 0.0f, 6.0f, QStringLiteral("abc\\nd{1=C}")},
        {"a nested group goes whole", QStringLiteral("ab{x{1}y}"), 0.0f, 8.0f, QStringLiteral("a\\nb{x{1}y}")},
        {"a group too wide for any line ends it", QStringLiteral("ab{1=bE,3/4}c"), 0.0f, 6.0f,
         QStringLiteral("a\\nb\\n{1=bE,3/4}c")},
        {"an escape goes whole", QStringLiteral("abc\\x4e2dd"), 0.0f, 8.0f, QStringLiteral("ab\\nc\\x4e2dd")},
        {"a blank escape goes whole", QStringLiteral("abc\\sd"), 0.0f, 4.0f, QStringLiteral("ab\\nc\\sd")},
        {"empty", QString(), 0.0f, 10.0f, QString()},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(EditText_BreakIntoLines(c.Field, c.X_Left, c.Limit, &UnitWidth), c.Expected) << c.Name;
}

// Uses the real measuring function and the default paper, so it checks properties of the result
// instead of exact break positions, which would depend on font metrics.
TEST_F(EditTextDialogTest, BreaksARealTextWithinTheRightMargin)
{
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    const QString text = QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主，演奏时速度稍慢，注意气息的连贯与音色的统一，"
                                        "每一句的结尾都要收得干净利落。");
    const float left = paper.MarginLeft + 40.0f;
    // Guards the premise: if the text fitted on one line, there would be nothing to break and the
    // later checks would say little.
    ASSERT_GT(left + EditText_MeasurePiece(text), paper.GetLayoutRight());
    const QString broken = EditText_BreakIntoLines(text, left, paper.GetLayoutRight(), &EditText_MeasurePiece);
    // Taking the inserted breaks out must give back the input, so breaking may add characters but
    // not drop, change or reorder any.
    EXPECT_EQ(QString(broken).remove(QStringLiteral("\\n")), text);
    const QStringList lines = broken.split(QStringLiteral("\\n"));
    EXPECT_GE(lines.size(), 2);
    for (const QString& line : lines)
    {
        EXPECT_LE(left + EditText_MeasurePiece(line), paper.GetLayoutRight()) << line.toStdString();
        // Equal numbers of opening and closing braces on a line show that no group was split
        // across a break.
        EXPECT_EQ(line.count(QLatin1Char('{')), line.count(QLatin1Char('}'))) << line.toStdString();
    }
    // A text that fits stays as it is; one starting at the right margin too.
    EXPECT_EQ(EditText_BreakIntoLines(QStringLiteral("(间奏略)"), left, paper.GetLayoutRight(), &EditText_MeasurePiece),
              QStringLiteral("(间奏略)"));
    // Only 0.1 mm is left before the margin, less than the first character needs, so the text has
    // to come back without a break.
    EXPECT_EQ(EditText_BreakIntoLines(text, paper.GetLayoutRight() - 0.1f, paper.GetLayoutRight(),
                                      &EditText_MeasurePiece),
              text);
}

// Checks that F1 passes the record's own start position and the right layout margin to the
// breaking function. The expected text is computed by calling that function directly with the same
// values.
TEST_F(EditTextDialogTest, F1BreaksTheFieldWhereItStands)
{
    // Standing near the right margin, the text goes one group or character per line.
    TrecZvk4FormInfo_EditText info = Record(QStringLiteral("前{1=C}后"));
    // Leaves 12 mm of room, narrow enough to force breaks but still wide enough for a piece to
    // fit. With no room at all the text would come back unchanged.
    info.ForPreview_X_Left = DocOptions_Current().Param_Paper.GetLayoutRight() - 12.0f;
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditText(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              d.Key(Qt::Key_F1);
                              d.PressEnter();
                          }));
    const QString expected = EditText_BreakIntoLines(QStringLiteral("前{1=C}后"), info.ForPreview_X_Left,
                                                     DocOptions_Current().Param_Paper.GetLayoutRight(),
                                                     &EditText_MeasurePiece);
    // Ensures that breaks were really due; otherwise an F1 that did nothing would pass the
    // comparison below.
    EXPECT_NE(expected, QStringLiteral("前{1=C}后"));
    EXPECT_EQ(info.Text_ABC, expected);
}

// Walks through the keys in one session, each step working on the field the previous one left. F2
// inserts at the cursor, F3 removes the breaks wherever they are, and F4 opens the menu.
TEST_F(EditTextDialogTest, LineBreakKeys)
{
    TrecZvk4FormInfo_EditText info = Record(QStringLiteral("第一行第二行"));
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditText(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              Field(d)->setCursorPosition(3);
                              d.Key(Qt::Key_F2);
                              EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("第一行\\n第二行"));
                              // The second F2 makes the field "第\n一行\n第二行", so F3 has two breaks
                              // to remove, neither of them at the end of the text.
                              Field(d)->setCursorPosition(1);
                              d.Key(Qt::Key_F2);
                              d.Key(Qt::Key_F3);
                              EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QStringLiteral("第一行第二行"));
                              // F2 with Ctrl must insert nothing. The final check on the record
                              // proves it, as no later step would remove a break.
                              d.Key(Qt::Key_F2, Qt::ControlModifier);
                              // F4 drops the menu down.
                              auto* menu = d.Find<QMenu>(QStringLiteral("pmText"));
                              d.Key(Qt::Key_F4);
                              EXPECT_TRUE(menu->isVisible());
                              menu->close();
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.Text_ABC, QStringLiteral("第一行第二行"));
}

// Pasted text replaces the whole field, with its line endings turned into "\n" escapes. The blank
// inside the second line is escaped only when the record is written. With an empty clipboard the
// old text must survive.
TEST_F(EditTextDialogTest, F5PastesSeveralLines)
{
    struct TCase
    {
        const char* Name;
        QString Clipboard;
        QString Expected;
    };
    const TCase Cases[] = {
        {"three lines", QStringLiteral("一二\r\n三 四\n五"), QStringLiteral("一二\\n三\\s四\\n五")},
        {"no text", QString(), QStringLiteral("原来的")},
    };
    for (const TCase& c : Cases)
    {
        // The clipboard is shared by the whole application, so each case sets it, including the
        // empty one, which would otherwise paste the lines of the case before.
        QGuiApplication::clipboard()->setText(c.Clipboard);
        TrecZvk4FormInfo_EditText info = Record(QStringLiteral("原来的"));
        EXPECT_TRUE(RunDialog([&] { return ExecuteEditText(info, nullptr); },
                              [](TDialogDriver& d)
                              {
                                  d.Key(Qt::Key_F5);
                                  d.PressEnter();
                              }))
            << c.Name;
        EXPECT_EQ(info.Text_ABC, c.Expected) << c.Name;
        // Three pasted lines have two breaks between them: CR LF counts once and nothing is added
        // after the last line.
        EXPECT_EQ(info.Text_ABC.count(QStringLiteral("\\n")), c.Clipboard.isEmpty() ? 0 : 2) << c.Name;
    }
}

// The recogniser dialog is not opened; a registered answer stands in for it, reading its input and
// filling its output. The answer's return value plays the part of that dialog's OK or Cancel.
TEST_F(EditTextDialogTest, F8RunsTheRecogniserOnTheField)
{
    QString seen;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_DetectABCText>(QStringLiteral("TZvk5FormDetectABCText"),
                                                               [&seen](TrecZvk5FormInfo_DetectABCText& AInfo)
                                                               {
                                                                   seen = AInfo.ABCText_Old;
                                                                   AInfo.ABCText_New = QStringLiteral("{1=C,2/4} 慢");
                                                                   return true;
                                                               });
    TrecZvk4FormInfo_EditText info = Record(QStringLiteral("1=C\\s2/4\\s慢"));
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditText(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              d.Key(Qt::Key_F8);
                              d.PressEnter();
                          }));
    // The recogniser receives the field's spelling with real blanks, not the "\s" escapes of the
    // record.
    EXPECT_EQ(seen, QStringLiteral("1=C 2/4 慢"));
    // The answer contained a plain blank, so the escape here shows that its text went into the
    // field and was converted on Enter like typed text.
    EXPECT_EQ(info.Text_ABC, QStringLiteral("{1=C,2/4}\\s慢"));

    // Refused, the field stays.
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_DetectABCText>(QStringLiteral("TZvk5FormDetectABCText"),
                                                               [](TrecZvk5FormInfo_DetectABCText& AInfo)
                                                               {
                                                                   // Output is filled in although the answer refuses,
                                                                   // so the test shows that the return value decides
                                                                   // and not whether a new text is present.
                                                                   AInfo.ABCText_New = QStringLiteral("x");
                                                                   return false;
                                                               });
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditText(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              d.Key(Qt::Key_F8);
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.Text_ABC, QStringLiteral("{1=C,2/4}\\s慢"));
}

namespace
{

// Finds an item by its exact caption in the text menu, without opening it. Triggering the returned
// action runs the command directly.
QAction* MenuItem(TDialogDriver& ADialog, const QString& ACaption)
{
    if (auto* menu = ADialog.Find<QMenu>(QStringLiteral("pmText")))
        for (QAction* a : menu->actions())
            if (a->text() == ACaption)
                return a;
    // This records a failure with the caption but does not stop the test; the caller still
    // receives null.
    ADD_FAILURE() << "no item " << ACaption.toStdString();
    return nullptr;
}

} // namespace

// Separates the two kinds of menu items: a sample text replaces the whole field, so "旧"
// disappears, while the arrow items insert at the cursor and keep the rest.
TEST_F(EditTextDialogTest, MenuItemsReplaceOrInsert)
{
    TrecZvk4FormInfo_EditText info = Record(QStringLiteral("旧"));
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditText(info, nullptr); },
                          [](TDialogDriver& d)
                          {
                              MenuItem(d, QStringLiteral("三、长音练习 (1=bE 3/4)"))->trigger();
                              EXPECT_EQ(d.Text(QStringLiteral("btnedText")),
                                        QStringLiteral("三、长音练习 ({1=bE,3/4})"));
                              Field(d)->setCursorPosition(0);
                              // Both inserts start from cursor position 0, yet the full-width
                              // space ends up behind the group. The cursor must therefore move
                              // past inserted text, or the order would be reversed.
                              MenuItem(d, QStringLiteral("-->调号拍号"))->trigger();
                              MenuItem(d, QStringLiteral("-->全角空格"))->trigger();
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.Text_ABC, QStringLiteral("{1=F,3/4}\u3000三、长音练习\\s({1=bE,3/4})"));
}

// Fixes the wording of the dialog: captions, buttons, menu items, the texts they put in and the
// help message. Any change to these strings has to be made here too.
TEST_F(EditTextDialogTest, TextsAsWritten)
{
    const struct
    {
        TZvk4SymbolEditType EditType;
        QString Caption;
    } Captions[] = {{setAdd, QStringLiteral("插入标准文字")},
                    {setChange, QStringLiteral("修改标准文字")},
                    {setRemove, QStringLiteral("删除标准文字")}};
    for (const auto& c : Captions)
    {
        TrecZvk4FormInfo_EditText info = Record(QString(), c.EditType);
        RunDialog([&] { return ExecuteEditText(info, nullptr); },
                  [&c](TDialogDriver& d)
                  {
                      EXPECT_EQ(d.Caption(), c.Caption);
                      d.PressEsc();
                  });
    }

    // Order matters, because later loops address items by index: 0 to 11 are the samples, 12 to 15
    // the line break and paste commands, 16 the disabled heading, 17 to 24 the inserts and 25 the
    // automatic correction.
    const QStringList items = {
        QStringLiteral("(间奏略)"), QStringLiteral("省略号……"), QStringLiteral("制谱：XXX"),
        QStringLiteral("本谱使用SoVerse软件制作"), QStringLiteral("1=bB 2/4"), QStringLiteral("J=80 亲切地"),
        QStringLiteral("1=#F 3/4 J=100"), QStringLiteral("三、长音练习 (1=bE 3/4)"),
        QStringLiteral("此曲筒音作低音5，以4/4拍为主"), QStringLiteral("定弦 56125612"), QStringLiteral("多行文字-左对齐"),
        QStringLiteral("多行文字-右对齐"), QStringLiteral("超宽折行(自动插入换行符\\n)"),
        QStringLiteral("在光标处插入换行符\\n"), QStringLiteral("删除所有换行符\\n"), QStringLiteral("粘贴文字(允许多行)"),
        QStringLiteral("在光标处插入："), QStringLiteral("-->全角空格"), QStringLiteral("-->音符"),
        QStringLiteral("-->调号"), QStringLiteral("-->拍号"), QStringLiteral("-->调号拍号"), QStringLiteral("-->间隔"),
        QStringLiteral("-->长休止"), QStringLiteral("-->自由休止"), QStringLiteral("自动更正…")};
    // The sample texts put in, in menu order.
    const QStringList samples = {
        QStringLiteral("(间奏略)"), QStringLiteral("……"), QStringLiteral("制谱：XXX"),
        QStringLiteral("本谱用SoVerse软件制作"), QStringLiteral("{1=bB,2/4}"), QStringLiteral("{J=80} 亲切地"),
        QStringLiteral("{1=#F,3/4} {J=100}"), QStringLiteral("三、长音练习 ({1=bE,3/4})"),
        QStringLiteral("此曲筒音作{5d}，以{4/4}拍为主"),
        QStringLiteral("{1=G,4/4} ( 定弦 {5dd} {6dd} {1d} {2d} {5} {6} {1g} {2g} )"),
        QStringLiteral("第一行\\n还有第二行\\n哈哈还有第三行"), QStringLiteral("{第一行\\n还有第二行\\n哈哈还有第三行}")};
    // Runs parallel to items 17 to 24, so an insert added to the menu needs its entry at the
    // matching place here.
    const QStringList inserts = {QStringLiteral("\u3000"), QStringLiteral("{6d}"), QStringLiteral("{1=bE}"),
                                 QStringLiteral("{2/4}"), QStringLiteral("{1=F,3/4}"), QStringLiteral("{Gap:5.0}"),
                                 QStringLiteral("{ims:0,25.0,4}"), QStringLiteral("{ims:1,25.0,0}")};
    QStringList help;
    // Collects message texts in a list so that the help can be compared after the dialog has
    // closed.
    TQXMyUtilsWindows::MessageHook = [&help](const QString& AText) { help << AText; };
    TrecZvk4FormInfo_EditText info = Record(QString());
    RunDialog([&] { return ExecuteEditText(info, nullptr); },
              [&](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Find<QGroupBox>(QStringLiteral("gbText"))->title(), QStringLiteral("文字"));
                  for (const auto& [name, text] : {std::pair{"btnPreview", "预览"}, {"btnSetFont", "设置字体"},
                                                   {"btnHelp", "帮助"}, {"btnOK", "确定"}, {"btnRemove", "删除"},
                                                   {"btnCancel", "取消"}})
                      EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(text));
                  QStringList shown;
                  // Separators are skipped, so the indices used below count only real items and
                  // stay valid if a separator is added or moved.
                  for (QAction* a : d.Find<QMenu>(QStringLiteral("pmText"))->actions())
                      if (!a->isSeparator())
                          shown << a->text();
                  EXPECT_EQ(shown, items);
                  EXPECT_FALSE(MenuItem(d, QStringLiteral("在光标处插入："))->isEnabled());
                  // The field is not cleared between samples; each comparison also proves that the
                  // sample replaced the one before.
                  for (int i = 0; i < samples.size(); ++i)
                  {
                      MenuItem(d, items.at(i))->trigger();
                      EXPECT_EQ(d.Text(QStringLiteral("btnedText")), samples.at(i)) << i;
                  }
                  for (int i = 0; i < inserts.size(); ++i)
                  {
                      // Inserts add to what is there, so the field has to be emptied first for the
                      // comparison to see just the one inserted text.
                      Field(d)->clear();
                      MenuItem(d, items.at(17 + i))->trigger();
                      EXPECT_EQ(d.Text(QStringLiteral("btnedText")), inserts.at(i)) << i;
                  }
                  d.Key(Qt::Key_F1, Qt::ShiftModifier);
                  d.PressEsc();
              });
    // Fatal on purpose: without exactly one message, reading the first entry below would make no
    // sense. It also shows that triggering the menu items raised no message of its own.
    ASSERT_EQ(help.size(), 1);
    // Splitting at CR LF checks the line endings as well as the words. Empty entries are the blank
    // lines, and the text must not end with a line break, which would add one more entry.
    EXPECT_EQ(help.at(0).split(QStringLiteral("\r\n")),
              QStringList({QStringLiteral("“标准文字”编辑窗口帮助"), QStringLiteral("-------------------------------------"),
                           QString(), QStringLiteral("标准文字的特点是："),
                           QStringLiteral("(1) 只能是单行的，无法自动折行。但也可使用\\n来强制换行。"),
                           QStringLiteral("(2) 永远跟音符在一起混合排版(仿佛是一种特殊的音符)，占用排版空间。"),
                           QStringLiteral("(3) 通过使用ABC代码，可以夹杂调号拍号等。"),
                           QStringLiteral("(4) 典型的用途是谱字混排，比如“此处省略间奏”，或者在乐谱末尾加注。"),
                           QStringLiteral("(5) 标准模式下按F5即可添加标准文字。双击标准文字即可编辑。"), QString(),
                           QStringLiteral("注意："),
                           QStringLiteral("(1) 如果想让文字出现在音符的上方(或者下方)，应当使用特殊文字。"),
                           QStringLiteral("(2) 如果有大段文字并且希望能够自动折行，尽量使用文本框。"), QString(),
                           QStringLiteral("本窗口相关快捷键："), QStringLiteral("(1) F1-->如果超宽自动插入换行符\\n"),
                           QStringLiteral("(2) F2-->人工插入换行符\\n"), QStringLiteral("(3) F3-->删除所有换行符\\n"),
                           QStringLiteral("(5) F5-->粘贴文字(允许多行)"), QStringLiteral("(6) F8-->自动更正")}));
}

// Checks the preview by its pixels: the scale comes from the picture, then columns are scanned
// from the left for the text's frame, its ink and the two margin lines.
TEST_F(EditTextDialogTest, PreviewStandsBetweenTheMarginsWhereTheTextStands)
{
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    // Not passed to the dialog, but it has to exist while the dialog runs, because the font
    // button's request is read from it at the end.
    TFakeDialogHost host;
    TrecZvk4FormInfo_EditText info = Record(QStringLiteral("(间奏略)"));
    info.ForPreview_X_Left = 100.0f;
    RunDialog([&] { return ExecuteEditText(info, nullptr); },
              [&](TDialogDriver& d)
              {
                  const QImage image = d.Find<TQXImageBox>(QStringLiteral("imgPreview"))->Picture();
                  ASSERT_FALSE(image.isNull());
                  // The picture spans the full paper width, so one factor converts millimetres to
                  // columns. If it were 420 pixels wide for 210 mm, the factor would be 2 and a
                  // text at 100 mm would start at column 200.
                  const float pixelsPerMM = float(image.width()) / paper.Width;
                  // The text's frame starts where the text stands, the text inside it.
                  const auto columnHas = [&image](int x, auto APixel)
                  {
                      for (int y = 0; y < image.height(); ++y)
                          if (APixel(image.pixel(x, y)))
                              return true;
                      return false;
                  };
                  // Grey, black and white have equal red and green parts, so this test passes over
                  // margin lines, text and paper and stops at the coloured frame.
                  const auto reddish = [](QRgb p) { return qRed(p) > qGreen(p) + 30; };
                  // The limit of 100 matches the lower bound used for the margin lines below, so a
                  // line accepted there as grey is not mistaken for ink here.
                  const auto ink = [](QRgb p) { return qGray(p) < 100; };
                  int frame = -1;
                  for (int x = 0; x < image.width() && frame < 0; ++x)
                      if (columnHas(x, reddish))
                          frame = x;
                  EXPECT_NEAR(frame, 100.0f * pixelsPerMM, 2.0f);
                  int inkLeft = -1;
                  for (int x = 0; x < image.width() && inkLeft < 0; ++x)
                      if (columnHas(x, ink))
                          inkLeft = x;
                  EXPECT_GE(inkLeft, frame);
                  EXPECT_LT(inkLeft, frame + 20);
                  // The grey margin lines.
                  for (const float mm : {paper.MarginLeft, paper.GetLayoutRight()})
                  {
                      const int x = int(std::lround(mm * pixelsPerMM));
                      bool bGrey = false;
                      // Looks one column to each side, as a line may fall on a neighbouring pixel
                      // after rounding. The grey range leaves out both white paper and dark ink.
                      for (int dx = -1; dx <= 1; ++dx)
                          for (int y = 0; y < image.height(); ++y)
                              bGrey = bGrey || (qGray(image.pixel(x + dx, y)) > 100 && qGray(image.pixel(x + dx, y)) < 230);
                      EXPECT_TRUE(bGrey) << mm;
                  }
                  // "设置字体" goes to the window's text fonts.
                  d.Click(QStringLiteral("btnSetFont"));
                  d.PressEsc();
              });
    // One click must produce exactly one request, for page 2; a second request or another page
    // would change the list.
    EXPECT_EQ(host.EditTextFontsPages, QList<int>({2}));
}
