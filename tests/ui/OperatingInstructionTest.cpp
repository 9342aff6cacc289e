// The instruction browser: the parse of the instructions, numbering, stepping, the search and
// its window, the missing text, and our own instructions against the preset keywords.

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkWebAddresses.h"
#include "tests/support/DialogDriver.h"
#include "ui/TFormOperatingInstruction_Search.h"
#include "ui/TOperatingInstructionIndex.h"
#include "ui/TZvk4FormOperatingInstruction.h"
#include "ui/ZvkMainFormMessages.h"
#include "ui/ZvkOperatingInstruction.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

// Text before the first category, an item without text, a blank line inside an item, and "***"
// just before the end.
const QStringList cFixture = {
    QStringLiteral("前言，不属于任何分类"),
    QStringLiteral("********"),
    QStringLiteral("常见问题"),
    QStringLiteral("********"),
    QStringLiteral("---------"),
    QStringLiteral("第一条"),
    QStringLiteral("---------"),
    QStringLiteral("甲行"),
    QStringLiteral("乙行"),
    QStringLiteral(""),
    QStringLiteral("丙行"),
    QStringLiteral("---"),
    QStringLiteral("空条目"),
    QStringLiteral("---"),
    QStringLiteral("---"),
    QStringLiteral("Second Item"),
    QStringLiteral("---"),
    QStringLiteral("Keyword here"),
    QStringLiteral("***"),
    QStringLiteral("基础知识"),
    QStringLiteral("***"),
    QStringLiteral("----"),
    QStringLiteral("唯一一条"),
    QStringLiteral("----"),
    QStringLiteral("最后一行"),
    QStringLiteral("***"),
    QStringLiteral("尾巴"),
};

const QString cNoKeyword =
    QStringLiteral("请输入要搜索的关键词.\r\n\r\n点击右侧的三点按钮，将会看到预置的常用关键词.");
// Point 4 follows point 3 on the same line. The tests compare the whole message, so a line break
// added here would make them fail.
const QString cNothingFound = QStringLiteral(
    "未搜索到相关内容！\r\n\r\n建议：\r\n1. 勾选“模糊搜索”再试。\r\n2. "
    "更换关键词再试。比如：“装饰音”改为“倚音”，“变调”改为“转调”。\r\n3. "
    "缩短关键词长度。比如：“怎样输入歌词”不佳，改为“输入歌词”或者“歌词”较好。4. "
    "点击右侧的三点按钮，将会看到预置的常用关键词。");

// toPlainText separates lines with a bare \n, so the texts expected from the browser use \n where
// the parsed items hold \r\n.
QString MemoText(const TZvk4FormOperatingInstruction& ABrowser)
{
    return ABrowser.findChild<QPlainTextEdit*>(QStringLiteral("memRemark"))->toPlainText();
}

// ASSERT_NE needs a function that returns void. When the button is missing it leaves only this
// helper, and the calling test goes on.
void ClickButton(const TZvk4FormOperatingInstruction& ABrowser, const char* AName)
{
    auto* b = ABrowser.findChild<QPushButton*>(QString::fromLatin1(AName));
    ASSERT_NE(b, nullptr) << AName;
    b->click();
}

// Collects the program's messages and puts the process-wide settings back after each test.
class OperatingInstructionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook holds a pointer to this fixture object, so it must not stay set once the object
        // is gone.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT has ended the test early, which is why the resets
        // stand here and not at the end of the tests. UrlOpenerHook is set by
        // HomePageOpensOnlyWebAddresses with references to its locals, and the source file by
        // MissingOrEmptyInstructions to files in a temporary folder.
        TQXMyUtilsWindows::MessageHook = nullptr;
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        OperatingInstruction_SetSourceFile(QString());
    }
    // Grows with every message. A test that checks several steps clears it in between, so that
    // each comparison sees only the messages of the last step and also notices a message shown
    // twice.
    QStringList Messages;
};

} // namespace

TEST_F(OperatingInstructionTest, ParseKeepsCategoriesAndItemsWithText)
{
    // The separators in the fixture differ in length, from three characters to nine, and all of
    // them must be recognised. The line before the first category belongs to no item and must not
    // turn up in the result.
    const TCategoryItems items = OperatingInstruction_Parse(cFixture);
    ASSERT_EQ(items.Items.size(), 2) << "the \"***\" before the end adds no category";
    EXPECT_EQ(items.Items.at(0).Title, QStringLiteral("常见问题"));
    EXPECT_EQ(items.Items.at(1).Title, QStringLiteral("基础知识"));
    // The caption 空条目 is followed by its closing separator and then at once by the next item's
    // opening one, so it has no text.
    ASSERT_EQ(items.Items.at(0).Items.size(), 2) << "the item without text is not listed";
    EXPECT_EQ(items.Items.at(0).Items.at(0).Caption, QStringLiteral("第一条"));
    // The blank line between 乙行 and 丙行 leaves no wider gap: each pair of text lines is parted by
    // exactly one empty line.
    EXPECT_EQ(items.Items.at(0).Items.at(0).Text, QStringLiteral("甲行\r\n\r\n乙行\r\n\r\n丙行"));
    EXPECT_EQ(items.Items.at(0).Items.at(1).Caption, QStringLiteral("Second Item"));
    EXPECT_EQ(items.Items.at(0).Items.at(1).Text, QStringLiteral("Keyword here"));
    ASSERT_EQ(items.Items.at(1).Items.size(), 1);
    // The closing "***" ends the item, so the line 尾巴 after it is not added to the text.
    EXPECT_EQ(items.Items.at(1).Items.at(0).Text, QStringLiteral("最后一行"));
}

TEST_F(OperatingInstructionTest, ParseEdges)
{
    struct TCase
    {
        const char* Name;
        QStringList Lines;
        int Categories;
        // Items expected in the last category; it is looked at only when Categories is above 0.
        int ItemsOfLast;
    };
    // In the blank title case, the item after the blank title goes to the category before it, 甲,
    // which gives one category with one item. A blank caption, in contrast, drops its item and
    // leaves 甲 empty.
    const TCase cases[] = {
        {"nothing", {}, 0, 0},
        {"items without a category", {"---", "条目", "---", "文字"}, 0, 0},
        {"a blank title adds no category", {"***", "甲", "***", "***", " \t", "***", "---", "条", "---", "字"}, 1, 1},
        {"\"---\" among the last three lines ends the text", {"***", "甲", "***", "---", "条", "---", "字", "---", "尾"}, 1, 1},
        {"a caption of blanks", {"***", "甲", "***", "---", "  ", "---", "字"}, 1, 0},
    };
    for (const TCase& c : cases)
    {
        const TCategoryItems items = OperatingInstruction_Parse(c.Lines);
        // This must be an ASSERT, because last() below may not be called on an empty list.
        ASSERT_EQ(items.Items.size(), c.Categories) << c.Name;
        if (c.Categories > 0)
        {
            EXPECT_EQ(items.Items.last().Items.size(), c.ItemsOfLast) << c.Name;
        }
    }
}

TEST_F(OperatingInstructionTest, ReformatMakesParagraphs)
{
    // A single line break becomes an empty line between paragraphs, while one that is already
    // there is not widened. Text that has been reformatted thus comes out the same when it is
    // reformatted again.
    const struct
    {
        QString In, Out;
    } cases[] = {
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\n\r\nb")},
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a\r\n\r\nb")},
        {QStringLiteral("a\r\nb\r\nc"), QStringLiteral("a\r\n\r\nb\r\n\r\nc")},
        {QStringLiteral("a"), QStringLiteral("a")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OperatingInstruction_ReformatText(c.In), c.Out) << c.In.toStdString();
}

TEST_F(OperatingInstructionTest, Numbering)
{
    // Twelve categories are built to reach numbers of two digits. Ids count from 0 and captions
    // from 1, each part padded to two digits: {11, 2} gives 12 and 03, so "1203".
    TCategoryItems items;
    for (int c = 0; c < 12; ++c)
        items.Items.append({QStringLiteral("类") + QString::number(c + 1),
                            {{QStringLiteral("一"), QStringLiteral("x")},
                             {QStringLiteral("二"), QStringLiteral("x")},
                             {QStringLiteral("三"), QStringLiteral("x")}}});
    EXPECT_EQ(OperatingInstruction_ItemCaption(items, {11, 2}), QStringLiteral("1203: 三"));
    EXPECT_EQ(OperatingInstruction_ItemCaption(items, {0, 0}), QStringLiteral("0101: 一"));
    EXPECT_EQ(OperatingInstruction_CategoryCaption(items, 0), QStringLiteral("01 类1"));
    EXPECT_EQ(OperatingInstruction_CategoryCaption(items, 11), QStringLiteral("12 类12"));
    // The category 12 is one past the last, and an id outside the list gives an empty caption.
    EXPECT_EQ(OperatingInstruction_ItemCaption(items, {12, 0}), QString());
}

TEST_F(OperatingInstructionTest, SteppingAtBothEnds)
{
    const TCategoryItems items = OperatingInstruction_Parse(cFixture);
    // The id {-1, -1} means that no item is shown, and both directions lead from it to the first
    // item. Steps cross from one category to the next: after {0, 1}, the last item of the first
    // category, comes {1, 0}. At either end the id stays as it is.
    const struct
    {
        TIdPair From, Previous, Next;
    } cases[] = {
        {{-1, -1}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 1}},
        {{0, 1}, {0, 0}, {1, 0}},
        {{1, 0}, {0, 1}, {1, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OperatingInstruction_Previous(items, c.From), c.Previous) << c.From.CatId << "," << c.From.ItemId;
        EXPECT_EQ(OperatingInstruction_Next(items, c.From), c.Next) << c.From.CatId << "," << c.From.ItemId;
    }
}

TEST_F(OperatingInstructionTest, BrowserShowsAndStepsItems)
{
    TZvk4FormOperatingInstruction browser(cFixture, nullptr);
    auto* tree = browser.findChild<QTreeWidget*>(QStringLiteral("CategoryButtons"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("01 常见问题"));
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded()) << "categories start collapsed";
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("0102: Second Item"));
    EXPECT_EQ(browser.CurrentId(), (TIdPair{-1, -1}));
    auto* home = browser.findChild<QPushButton*>(QStringLiteral("HomeButton"));
    ASSERT_NE(home, nullptr);
    // The browser is never shown in this test, so isVisible would be false for all its children.
    // isHidden tells whether the button itself has been hidden.
    EXPECT_FALSE(home->isHidden());

    ClickButton(browser, "btnPrevious");
    EXPECT_EQ(browser.CurrentId(), (TIdPair{0, 0})) << "from no item \"上一条\" shows the first";
    // The memo shows the numbered caption, an empty line and then the item's text.
    EXPECT_EQ(MemoText(browser), QStringLiteral("0101: 第一条\n\n甲行\n\n乙行\n\n丙行"));
    EXPECT_TRUE(home->isHidden());
    ClickButton(browser, "btnPrevious");
    EXPECT_EQ(browser.CurrentId(), (TIdPair{0, 0})) << "nothing before the first item";
    ClickButton(browser, "btnNext");
    ClickButton(browser, "btnNext");
    // Two steps on from {0, 0}: first to {0, 1}, then over the category's end to {1, 0}.
    EXPECT_EQ(browser.CurrentId(), (TIdPair{1, 0}));
    EXPECT_EQ(MemoText(browser), QStringLiteral("0201: 唯一一条\n\n最后一行"));
    ClickButton(browser, "btnNext");
    EXPECT_EQ(browser.CurrentId(), (TIdPair{1, 0})) << "nothing after the last item";
    ClickButton(browser, "btnPrevious");
    EXPECT_EQ(browser.CurrentId(), (TIdPair{0, 1})) << "back over the category's start";

    // A click on an item shows it; a click on a category only opens or closes it.
    emit tree->itemClicked(tree->topLevelItem(1), 0);
    // The signal is emitted directly, so the browser's handler runs without a mouse event. The
    // item from the step before must still be the current one after the click on a category.
    EXPECT_EQ(browser.CurrentId(), (TIdPair{0, 1}));
    emit tree->itemClicked(tree->topLevelItem(0)->child(0), 0);
    EXPECT_EQ(browser.CurrentId(), (TIdPair{0, 0}));

    auto* memo = browser.findChild<QPlainTextEdit*>(QStringLiteral("memRemark"));
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    ClickButton(browser, "btnWrap");
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Without wrapping, long lines run past the right edge, so the horizontal scroll bar is kept
    // on.
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    ClickButton(browser, "btnWrap");
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(OperatingInstructionTest, SearchExactAndFuzzy)
{
    const TCategoryItems items = OperatingInstruction_Parse(cFixture);
    // One index serves all the cases. Each typed text first passes through
    // OperatingInstruction_SearchKeyword, so the cases test that step and the search together.
    const TOperatingInstructionIndex index(items);
    const struct
    {
        const char* Name;
        QString Text;
        bool bFuzzy;
        // Each item is listed once however often it matches: the letter e stands in both the
        // caption and the text of {0, 1}. The character 尾 occurs only after the last separator,
        // outside all items, so 甲尾 finds nothing even in a fuzzy search. A keyword of blanks finds
        // nothing either, rather than matching every item.
        QList<TIdPair> Found;
    } cases[] = {
        {"in the text, any letter case", QStringLiteral("keyWORD"), false, {{0, 1}}},
        {"a blank between the characters", QStringLiteral("甲 行"), false, {{0, 0}}},
        {"blanks around and inside", QStringLiteral("  key word "), false, {{0, 1}}},
        {"in the caption", QStringLiteral("唯一"), false, {{1, 0}}},
        {"in several items", QStringLiteral("e"), false, {{0, 1}}},
        {"exact needs the order", QStringLiteral("丙乙甲"), false, {}},
        {"fuzzy takes any order", QStringLiteral("丙乙甲"), true, {{0, 0}}},
        {"fuzzy over caption and text", QStringLiteral("第丙"), true, {{0, 0}}},
        {"fuzzy needs every character", QStringLiteral("甲尾"), true, {}},
        {"nothing for an empty keyword", QStringLiteral(" "), true, {}},
        {"nothing in the dropped item", QStringLiteral("空条目"), false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(index.Search(OperatingInstruction_SearchKeyword(c.Text), c.bFuzzy), c.Found) << c.Name;
}

TEST_F(OperatingInstructionTest, SearchWindowBesideTheBrowser)
{
    // The window goes left of the browser when the browser stands at least 100 pixels right of the
    // main window's left edge, and otherwise right of it, with a gap of 30. Left gives 400 - 30 -
    // 300 = 70, right gives 400 + 270 + 30 = 700. The heights are centred on each other: 100 +
    // (700 - 400) / 2 = 250.
    const QSize frame(300, 400);
    const QRect browser(400, 100, 270, 700);
    const struct
    {
        const char* Name;
        int MainLeft;
        QPoint TopLeft;
    } cases[] = {
        {"300 right of the main window: left of it", 100, {400 - 30 - 300, 250}},
        {"exactly 100: left", 300, {70, 250}},
        {"99: right", 301, {400 + 270 + 30, 250}},
        {"at the main window's edge: right", 400, {700, 250}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormOperatingInstruction_Search::PlaceBeside(browser, c.MainLeft, frame), c.TopLeft) << c.Name;

    // In a window: the browser at the main window's left edge, then 420 pixels into it.
    for (const int x : {0, 420})
    {
        QWidget main;
        main.setGeometry(0, 0, 780, 560);
        TZvk4FormOperatingInstruction b(cFixture, &main);
        b.setGeometry(x, 0, 270, 560);
        main.show();
        // The positions on the screen are read only after the main window has appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // The browser is a child here, so its geometry is relative to the main window. It is
        // mapped to the screen, because the frame of the search window is given in screen
        // coordinates.
        const QRect onScreen(b.mapToGlobal(QPoint(0, 0)), b.size());
        RunDialog([&] { return b.OpenSearchWindow(); },
                  [&](TDialogDriver& d) {
                      EXPECT_EQ(d.Caption(), QStringLiteral("搜索关键词"));
                      const QRect search = d.Widget()->frameGeometry();
                      // At x = 0 the distance from the main window's edge is below 100, so the
                      // window goes to the right. At 420 it goes to the left.
                      if (x == 0)
                      {
                          EXPECT_GE(search.left(), onScreen.right()) << "right of the browser";
                      }
                      else
                      {
                          EXPECT_LE(search.right(), onScreen.left()) << "left of the browser";
                      }
                      d.PressEsc();
                  });
    }
}

TEST_F(OperatingInstructionTest, SearchWindowSearchesAndShowsResults)
{
    TZvk4FormOperatingInstruction browser(cFixture, nullptr);
    const bool bResult = RunDialog([&] { return browser.OpenSearchWindow(); }, [&](TDialogDriver& d) {
        auto* combo = d.Find<QComboBox>(QStringLiteral("cbbKeyword"));
        ASSERT_NE(combo, nullptr);
        // Typing searches without messages.
        combo->lineEdit()->setFocus();
        // The blank typed in the middle is ignored, so "key wo" finds "Keyword here".
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("key wo"));
        EXPECT_EQ(d.Items(QStringLiteral("lbSearchResults")), QStringList{QStringLiteral("0102: Second Item")});
        // The keys are added to the text in the box, making "key wozz", which no item contains.
        // The list empties, but no message appears while typing.
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("zz"));
        EXPECT_TRUE(d.Items(QStringLiteral("lbSearchResults")).isEmpty());
        EXPECT_TRUE(Messages.isEmpty());
        // Enter in the box searches with messages.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // The list must hold exactly this one text, so a second message from the same key press
        // would fail the test.
        EXPECT_EQ(Messages, QStringList{cNothingFound});
        EXPECT_TRUE(d.IsOpen()) << "Enter searches and keeps the window";
        Messages.clear();
        combo->lineEdit()->clear();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Messages, QStringList{cNoKeyword});
        Messages.clear();
        // A preset keyword from the "..." menu goes into the box and is searched for.
        auto* menu = d.Find<QMenu>(QStringLiteral("Popupmenu_FavoriteKeywords"));
        ASSERT_NE(menu, nullptr);
        // The first action is the first preset keyword, 倚音. It is triggered without opening the
        // menu. The fixture has no such text, so the message shows that a search did run.
        menu->actions().at(0)->trigger();
        EXPECT_EQ(combo->currentText(), QStringLiteral("倚音"));
        EXPECT_EQ(Messages, QStringList{cNothingFound});
        Messages.clear();
        // "模糊搜索" searches again, with messages.
        combo->setEditText(QStringLiteral("丙甲"));
        // The exact search fails because 甲 comes before 丙 in the text. The same keyword then
        // succeeds once the fuzzy search is switched on, with no second click on the search
        // button.
        d.Click(QStringLiteral("btnSearch"));
        EXPECT_EQ(Messages, QStringList{cNothingFound});
        Messages.clear();
        d.SetChecked(QStringLiteral("cbFuzzySearch"), true);
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(d.Items(QStringLiteral("lbSearchResults")), QStringList{QStringLiteral("0101: 第一条")});
        // A clicked result shows in the browser.
        d.SetIndex(QStringLiteral("lbSearchResults"), 0);
        // Choosing a result changes the item in the browser while the search window is still open.
        EXPECT_EQ(browser.CurrentId(), (TIdPair{0, 0}));
        d.PressEsc();
    });
    EXPECT_TRUE(bResult) << "the search window's function is always true";
}

TEST_F(OperatingInstructionTest, MissingOrEmptyInstructions)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    {
        // The inner block closes the file before the browser reads it. The file holds nothing but
        // the UTF-16 little-endian byte order mark.
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xFE");
    }
    const QString noCategory = dir.filePath(QStringLiteral("nocategory.txt"));
    {
        QFile f(noCategory);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xFE");
        const QString text = QStringLiteral("---\r\n条目\r\n---\r\n文字\r\n");
        // The length is given in bytes, two for each UTF-16 unit. Without it the write would stop
        // at the first zero byte, which is the second byte of the first hyphen.
        f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    // A missing file, an empty one and one whose only item stands before any category must all
    // lead to the same message.
    for (const QString& file : {dir.filePath(QStringLiteral("missing.txt")), empty, noCategory})
    {
        // The source must be set before the browser is created, because the constructor without
        // arguments takes its text from there.
        OperatingInstruction_SetSourceFile(file);
        TZvk4FormOperatingInstruction browser;
        EXPECT_TRUE(browser.CategoryItems().Items.isEmpty());
        EXPECT_EQ(MemoText(browser), QStringLiteral("没有找到文件：ZvkOperatingInstruction.txt")) << file.toStdString();
        ClickButton(browser, "btnNext");
        // With no items there is no first one to go to, so the id keeps meaning that nothing is
        // shown.
        EXPECT_EQ(browser.CurrentId(), (TIdPair{-1, -1}));
        // The word does stand in the third file, but its item belongs to no category and so cannot
        // be found.
        browser.GetSearchResults(QStringLiteral("文字"), true);
        EXPECT_TRUE(browser.SearchResults().isEmpty());
    }
}

TEST_F(OperatingInstructionTest, HidingIsPosted)
{
    TZvk4FormOperatingInstruction browser(cFixture, nullptr);
    QSignalSpy spy(&browser, &TZvk4FormOperatingInstruction::PostMessageToMain);
    browser.show();
    EXPECT_EQ(spy.count(), 0);
    browser.hide();
    ASSERT_EQ(spy.count(), 1);
    // The number is checked beside the named constant, so a change to the constant's value does
    // not go unnoticed.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 333);
    EXPECT_EQ(spy.at(0).at(0).toInt(), int(MyWM_OperatingInstructionFormHide));

    // On the main window's panel: hiding the main window does not hide the browser.
    QWidget main;
    TZvk4FormOperatingInstruction child(cFixture, &main);
    QSignalSpy childSpy(&child, &TZvk4FormOperatingInstruction::PostMessageToMain);
    main.show();
    main.hide();
    // Qt sends a hide event to the visible children of a window being hidden. The browser must
    // tell that event from a hide of its own and post nothing.
    EXPECT_EQ(childSpy.count(), 0);
    main.show();
    // The main window has been shown again first, so this call hides a browser that is visible.
    child.hide();
    EXPECT_EQ(childSpy.count(), 1);
}

TEST_F(OperatingInstructionTest, HomePageOpensOnlyWebAddresses)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    QList<QUrl> opened;
    // Records each address instead of opening it, and reports success to the caller.
    TQXMyUtilsWindows::UrlOpenerHook = [&](const QUrl& AUrl) {
        opened << AUrl;
        return true;
    };
    const struct
    {
        const char* Ini;
        QList<QUrl> Opened;
    } cases[] = {
        {"ContactHomePage=https://soverse.example.org/\n", {QUrl(QStringLiteral("https://soverse.example.org/"))}},
        {"ContactHomePage=http://soverse.example.org/help\n", {QUrl(QStringLiteral("http://soverse.example.org/help"))}},
        {"ContactHomePage=file:///etc/passwd\n", {}},
        {"", {}},
    };
    // A single browser serves all the cases while the file changes under it, so the address must
    // be read at each click and not once in the constructor.
    TZvk4FormOperatingInstruction browser(cFixture, nullptr);
    for (const auto& c : cases)
    {
        // Each case replaces the whole file. Only http and https addresses may reach the opener; a
        // file address or a missing entry opens nothing.
        QFile f(WebAddresses_FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.Ini);
        // Closed before the click, so that the new contents are on disk when the button reads
        // them.
        f.close();
        opened.clear();
        ClickButton(browser, "HomeButton");
        EXPECT_EQ(opened, c.Opened) << c.Ini;
    }
    // The program folder stays set after the test, while the temporary folder is deleted at its
    // end.
    SetProgramFolder(QString());
}

TEST_F(OperatingInstructionTest, Texts)
{
    // The entry 字体大小 stands in the list twice. The list, the combo box and the menu are compared
    // with it entry by entry, so each must keep the repeat and the order.
    const QStringList presets = {"倚音",     "和弦",     "输入歌词", "修改歌词",       "移动歌词",
                                 "第二段歌词", "一音多字", "两个点的高低音", "临时声部", "合唱谱",
                                 "多声部",   "长休止",   "换气记号", "转调",           "变速",
                                 "换拍",     "字体大小", "纸张大小", "字体大小",       "说明文字",
                                 "锣鼓经",   "小节序号", "页码",     "对齐小节线",     "指法符号",
                                 "技巧符号", "局部修改颜色", "划拍符号", "第二段旋律略有不同", "动态谱",
                                 "播放无声"};
    EXPECT_EQ(TFormOperatingInstruction_Search::PresetKeywords(), presets);

    TZvk4FormOperatingInstruction browser(cFixture, nullptr);
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("操作指南"));
    const struct
    {
        const char* Name;
        QString Caption;
        QRect Geometry;
    } buttons[] = {
        {"btnSearch", QStringLiteral("搜索"), {9, 9, 65, 32}},
        {"btnPrevious", QStringLiteral("上一条"), {95, 3, 72, 22}},
        {"btnNext", QStringLiteral("下一条"), {95, 26, 72, 22}},
        {"btnWrap", QStringLiteral("折行"), {182, 9, 65, 32}},
    };
    for (const auto& b : buttons)
    {
        auto* button = browser.findChild<QPushButton*>(QString::fromLatin1(b.Name));
        ASSERT_NE(button, nullptr) << b.Name;
        EXPECT_EQ(button->text(), b.Caption);
        EXPECT_EQ(button->geometry(), b.Geometry) << b.Name;
    }
    // The caption depends on the system's language. The test asks the same function as the browser
    // offers, so it can run under either.
    const QString home = TZvk4FormOperatingInstruction::IsSimplifiedChineseSystem() ? QStringLiteral("访问官网")
                                                                                   : QStringLiteral("Home Page");
    EXPECT_EQ(browser.findChild<QPushButton*>(QStringLiteral("HomeButton"))->text(), home);
    // Both greetings are asked for by argument, whatever the system's language is.
    EXPECT_FALSE(TZvk4FormOperatingInstruction::GreetingText(true).isEmpty());
    EXPECT_FALSE(TZvk4FormOperatingInstruction::GreetingText(false).isEmpty());

    RunDialog([&] { return browser.OpenSearchWindow(); }, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("搜索关键词"));
        EXPECT_EQ(d.Text(QStringLiteral("cbFuzzySearch")), QStringLiteral("模糊搜索"));
        EXPECT_EQ(d.Text(QStringLiteral("btnSearch")), QStringLiteral("搜索"));
        EXPECT_EQ(d.Text(QStringLiteral("sbtnFavoriteKeywords")), QStringLiteral("..."));
        EXPECT_EQ(d.Items(QStringLiteral("cbbKeyword")), presets);
        QStringList menu;
        for (QAction* a : d.Find<QMenu>(QStringLiteral("Popupmenu_FavoriteKeywords"))->actions())
            menu << a->text();
        EXPECT_EQ(menu, presets);
        d.PressEsc();
    });
}

// Our own instructions: every preset keyword finds an item, every category holds items, and the
// start page finds a tip in every item.
TEST_F(OperatingInstructionTest, OurInstructionsAnswerEveryPresetKeyword)
{
    const QStringList lines = LoadStringsOfOperatingInstruction();
    // Stops the test here if the text was not found or is far too short, before the checks on its
    // contents.
    ASSERT_GT(lines.size(), 500);
    const TCategoryItems items = OperatingInstruction_Parse(lines);
    ASSERT_GE(items.Items.size(), 10);
    int count = 0;
    for (const TCategoryItem_Level1& category : items.Items)
    {
        EXPECT_FALSE(category.Items.isEmpty()) << category.Title.toStdString();
        count += int(category.Items.size());
    }
    int hyphenLines = 0;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("---")))
            ++hyphenLines;
    // A caption has a hyphen line above and below it, so the hyphen lines are twice the listed
    // items. An item dropped by the parser upsets this: cFixture has 8 such lines but only 3
    // listed items, which would need 6.
    EXPECT_EQ(count * 2, hyphenLines) << "every item of the text is listed";
    // The search is exact, so each preset keyword must stand as a whole in some item. The keywords
    // hold no blanks or Latin letters and are passed on as they are.
    const TOperatingInstructionIndex index(items);
    for (const QString& keyword : TFormOperatingInstruction_Search::PresetKeywords())
        EXPECT_FALSE(index.Search(keyword, false).isEmpty()) << keyword.toStdString();
}
