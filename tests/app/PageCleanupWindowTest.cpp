/*
 * Drives the page-symbol and cleanup commands of a real main window and compares the document
 * text, the model and the undo count before and after. A test opens a small tune through OpenPages
 * or OpenShownVoice, highlights a symbol where the command needs one, and starts the command by
 * menu item, key or direct call. PageLines then reads back the written text, while the simple
 * buffer tells what was compiled from it. Dialogs and messages are answered or recorded through
 * static hooks, which TearDown removes. Most changes are undone at the end and must restore the
 * original text exactly.
 */
#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "tests/app/MainWindowFixture.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>

#include <functional>

#include <gtest/gtest.h>

namespace
{

// A std::string is printed readably by gtest when a comparison fails, and the bars keep the list
// items apart.
std::string Joined(const QStringList& AList)
{
    return AList.join(QLatin1Char('|')).toStdString();
}

// Three pages in one column; paper 210 by 297 with a left margin of 30 and a right one of 10.
class PageCleanupWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Set after the base SetUp, so nothing in that step can overwrite it.
        References_Current().ColumnCount = 1;
    }

    // The hooks are static and the tests give them lambdas that hold references to local
    // variables. They must be gone before another test could call them, or those references would
    // dangle.
    void TearDown() override
    {
        TQXMyUtilsWindows::OkCancelHook = nullptr;
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormEditTitleBlock"));
        TMainWindowFixture::TearDown();
    }

    // A text box on a page counted from 0.
    static QString Memo(int APage, float X, float Y, const char* AText)
    {
        // Pages count from 1 in the text but from 0 in the model, hence the + 1: Memo(1, 400, 30,
        // "b") gives "Memo@2,400,30 = 50, Memo1, AlignCenter, True, Page, b". Whole numbers are
        // written without decimals, unlike in an item the program has written anew.
        return QStringLiteral("Memo@%1,%2,%3 = 50, Memo1, AlignCenter, True, Page, %4")
            .arg(APage + 1)
            .arg(double(X))
            .arg(double(Y))
            .arg(QString::fromUtf8(AText));
    }

    // A shown window on a three-page tune with the page items, in AMode.
    TFormZvk4Main* OpenPages(const QStringList& APageItems, TZvk4EditMode AMode = emPage,
                             const QStringList& AOptions = {QStringLiteral("Paper = 210, 297, 30, 10, 20, 20")},
                             const QStringList& ATitle = {})
    {
        // AOptions and ATitle go in as they are, so a test can add lines to these sections. The
        // default Paper line supplies the margins that the expected positions are worked out from.
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Options")};
        lines << AOptions << QString() << QStringLiteral(".Title") << ATitle
              << QStringLiteral("KeyAndMeters = {1=C,4/4}") << QString() << QStringLiteral(".Voice")
              << QStringLiteral("1 2 | 3 4 | $(False,0,1,True)") << QStringLiteral("5 6 | 7 1' | $(False,0,1,True)")
              << QStringLiteral("1 2 | 3 4 |] $") << QString() << QStringLiteral(".Words") << QString()
              << QStringLiteral(".Page") << APageItems << QString();
        TFormZvk4Main* w = OpenLines(QStringLiteral("pages.zvkabc"), lines);
        if (w)
            w->Operation_SetEditMode(AMode);
        // Null if the document could not be opened; the edit mode is set just for a real window,
        // and callers assert on the result.
        return w;
    }

    // APageSymbol is the index in the page buffer, counted from 0 in the order of the ".Page"
    // lines.
    static void Highlight(TFormZvk4Main* w, int APageSymbol)
    {
        TrecZvk4Highlight h;
        h.InitializeToPage(APageSymbol);
        w->SetHighlight(h);
        w->Redraw_Fast(false);
    }

    // The non-empty lines of the ".Page" section.
    static QStringList PageLines(TFormZvk4Main* w)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList result;
        // A missing ".Page" makes indexOf give -1, so i starts at 0 and the loop does not run. An
        // absent section and an empty one both return an empty list.
        for (qsizetype i = lines.indexOf(QStringLiteral(".Page")) + 1; i > 0 && i < lines.size(); ++i)
        {
            if (lines[i].startsWith(QLatin1Char('.')))
                break;
            if (!lines[i].isEmpty())
                result << lines[i];
        }
        return result;
    }

    // The text recompiles with nothing left unread.
    static void ExpectClean(TFormZvk4Main* w)
    {
        // The call needs these as outputs, but what matters here is its result: false means it
        // found nothing to clean in the voice.
        TZvk4ABCTextReplaceItems items;
        int total = 0;
        int nonBlank = 0;
        EXPECT_FALSE(w->GetSimpleBuffer()->CanCleanupInvalidABCText_SectionVoice(items, total, nonBlank));
        // Each non-empty ".Page" line must have become one symbol. A line that was written but
        // could not be read back would make the buffer's count smaller than the number of lines.
        EXPECT_EQ(w->GetSimpleBuffer()->PageBuffer_GetCount(), PageLines(w).size());
    }
};

// A drag's end moves the highlighted box, or puts a highlighted copy where it was dropped.
TEST_F(PageCleanupWindowTest, ADraggedPageSymbolMovesOrLeavesAHighlightedCopy)
{
    // The item written anew at page 2, (40, 50).
    const QString moved = QStringLiteral(
        "Memo@2,40.00,50.00 = 50.0, Memo1, AlignCenter, True, $FF000000, True, LineSpacingCoef1.00, Page, a");
    struct TrecCase
    {
        const char* Name;
        bool bCopy;
        QStringList Expected;
        // The index of the page symbol that must be highlighted after the drop.
        int Highlighted;
    };
    // A move rewrites the item where it stands, so it keeps index 0. A copy leaves both old lines
    // untouched and is appended, which makes it index 2.
    const TrecCase cases[] = {
        {"move", false, {moved, Memo(0, 20, 80, "b")}, 0},
        {"copy", true, {Memo(0, 20, 30, "a"), Memo(0, 20, 80, "b"), moved}, 2},
    };
    // Page index 1 is the second page, which the text writes as "Memo@2".
    const TrecZvk4PagePos to = TrecZvk4PagePos::Create(1, TGPPointF(40.0f, 50.0f));
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Windows.clear();
        TFormZvk4Main* w = OpenPages({Memo(0, 20, 30, "a"), Memo(0, 20, 80, "b")});
        ASSERT_NE(w, nullptr);
        const QString original = Text(w);
        // Both operations act on the highlighted symbol, so it has to be set before them.
        Highlight(w, 0);
        const int before = Steps(w);
        ASSERT_TRUE(c.bCopy ? w->Operation_Drag_DuplicatingPageSymbol_Highlight(to)
                            : w->Operation_Drag_MovingPageSymbol_Highlight(to));
        EXPECT_EQ(Joined(PageLines(w)), Joined(c.Expected));
        EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetPageSymbolIndex(), c.Highlighted);
        // The model must agree with the text: the highlighted symbol now lies on the second page.
        EXPECT_EQ(w->GetSimpleBuffer()->PageBuffer_GetPageLocation(c.Highlighted).PageIndex, 1);
        EXPECT_EQ(Steps(w), before + 1);
        ExpectClean(w);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w).toStdString(), original.toStdString());

        // Outside the page mode neither changes anything.
        w->Operation_SetEditMode(emStandard);
        // Highlighted once more after the mode change, so the refusals below come from the mode
        // and not from a missing highlight.
        Highlight(w, 0);
        EXPECT_FALSE(w->Operation_Drag_MovingPageSymbol_Highlight(to));
        EXPECT_FALSE(w->Operation_Drag_DuplicatingPageSymbol_Highlight(to));
        EXPECT_EQ(Text(w).toStdString(), original.toStdString());
    }
}

// The page menu's three items: the margins for left and right, the whole paper for the centre.
TEST_F(PageCleanupWindowTest, AligningUsesTheMarginsAndCentresOnTheWholePaper)
{
    TFormZvk4Main* w = OpenPages({Memo(1, 60, 30, "a")});
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    // The width depends on how the text is laid out, so it is measured and the expected positions
    // are derived from it. It must be clearly above zero, or a command that ignored the width
    // could still pass.
    const float width = w->GetSimpleBuffer()->PageBuffer_GetSymbol(0)->Bounds().Width;
    ASSERT_GT(width, 5.0f);
    struct TrecCase
    {
        const char* Item;
        float X;
    };
    // The X values are those of the box's left edge. The right one is 210 - 10 - width, so a box
    // 50 wide would stand at 30, 80 and 150. Centring between the margins would put it at (30 +
    // 200 - width) / 2, which is 10 further right for any width.
    const TrecCase cases[] = {
        {"mnuPopPage_MoveHorzPos_PageLeft", 30.0f},
        {"mnuPopPage_MoveHorzPos_PageCenter", (210.0f - width) / 2.0f},
        {"mnuPopPage_MoveHorzPos_PageRight", 200.0f - width},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Item);
        // Repeated for each item, because the round before ended with an undo.
        Highlight(w, 0);
        QAction* item = w->MenuItem(QString::fromLatin1(c.Item));
        ASSERT_NE(item, nullptr);
        item->trigger();
        const TrecZvk4PagePos pos = w->GetSimpleBuffer()->PageBuffer_GetPageLocation(0);
        // Aligning is horizontal only: the page and the Y of 30 must stay as they were.
        EXPECT_EQ(pos.PageIndex, 1);
        EXPECT_NEAR(pos.PosAtPage.X, c.X, 0.01f);
        EXPECT_NEAR(pos.PosAtPage.Y, 30.0f, 0.01f);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w).toStdString(), original.toStdString());
    }
    // Not centred between the margins.
    EXPECT_GT(std::abs((210.0f - width) / 2.0f - (30.0f + 200.0f - width) / 2.0f), 5.0f);

    // Nothing highlighted: nothing moves.
    TrecZvk4Highlight none;
    // An explicitly cleared highlight takes the symbol away from the command, which must then
    // report false and leave the text alone.
    none.Clear();
    w->SetHighlight(none);
    EXPECT_FALSE(w->Operation_ChangePageSymbolHorzPos_Highlight(matCenter));
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());
}

// Shift+F11 or the page menu's item: the title-block dialog for a page symbol; its answer becomes
// a highlighted title block at the left margin of the page in view, 20 mm above its middle.
// Cancel adds nothing.
TEST_F(PageCleanupWindowTest, ATitleBlockIsAddedAsAHighlightedPageSymbol)
{
    // Both ways in must lead to the same dialog and the same result, so the whole check runs once
    // for each.
    const std::function<void(TFormZvk4Main*)> roads[] = {
        [](TFormZvk4Main* w) { Key(w, Qt::Key_F11, Qt::ShiftModifier); },
        [](TFormZvk4Main* w) { w->MenuItem(QStringLiteral("mnuPopPage_Add_TitleBlock"))->trigger(); },
    };
    for (const auto& road : roads)
    {
        Windows.clear();
        TFormZvk4Main* w = OpenPages({Memo(0, 20, 30, "a")});
        ASSERT_NE(w, nullptr);
        const QString original = Text(w);
        // Collects the edit type of each request, which shows that the dialog was asked for
        // exactly once and for adding.
        QList<int> asked;
        bool bAnswer = false;
        // Answers in place of the dialog. The lambda refers to this round's bAnswer, so setting
        // that variable later turns Cancel into OK without a new hook. It is installed again in
        // every round because asked and bAnswer are new variables there.
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditTitleBlock>(QStringLiteral("TZvk4FormEditTitleBlock"),
                                                                    [&](TrecZvk4FormInfo_EditTitleBlock& AInfo)
                                                                    {
                                                                        asked << int(AInfo.EditType);
                                                                        AInfo.Value.SetText(tbitTitle, QStringLiteral("第二首"));
                                                                        return bAnswer;
                                                                    });
        // The first run is cancelled although the title was already filled in, so a changed value
        // alone must not add anything.
        road(w);
        EXPECT_EQ(asked, QList<int>{setAdd});
        EXPECT_EQ(Text(w).toStdString(), original.toStdString());

        bAnswer = true;
        // Taken before the command runs, since adding and highlighting a symbol might move the
        // view and with it the centre.
        const TrecZvk4PagePos centre = w->GetSimpleBuffer()->PageMode_GetPagePosOfScoreCenter();
        const int before = Steps(w);
        road(w);
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        // Asserted, because the checks below read the symbol at index 1.
        ASSERT_EQ(model->PageBuffer_GetCount(), 2);
        const QStringList lines = PageLines(w);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].toStdString(), Memo(0, 20, 30, "a").toStdString());
        // The page number counts from 1 and the 30 is the left margin from the Paper line.
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("TitleBlock@%1,30").arg(centre.PageIndex + 1))) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].contains(QStringLiteral("第二首"))) << lines[1].toStdString();
        const TrecZvk4PagePos pos = model->PageBuffer_GetPageLocation(1);
        EXPECT_NEAR(pos.PosAtPage.X, 30.0f, 0.01f);
        // Y grows downwards, so 20 above the middle is centre Y minus 20.
        EXPECT_NEAR(pos.PosAtPage.Y, centre.PosAtPage.Y - 20.0f, 0.01f);
        EXPECT_EQ(model->Highlight_GetPageSymbolIndex(), 1);
        EXPECT_EQ(Steps(w), before + 1);
        ExpectClean(w);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w).toStdString(), original.toStdString());
    }
}

// Tab in the page mode steps through the symbols of the highlighted one's page and wraps.
TEST_F(PageCleanupWindowTest, TabStepsTheHighlightThroughThePagesSymbols)
{
    // Symbols 0, 2 and 3 lie on the first page and symbol 1 on the second, so stepping by plain
    // index would be caught.
    TFormZvk4Main* w = OpenPages({Memo(0, 20, 30, "a"), Memo(1, 20, 30, "b"), Memo(0, 20, 80, "c"),
                                  Memo(0, 20, 130, "d")});
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    Highlight(w, 2);
    QList<int> seen;
    for (int i = 0; i < 4; ++i)
    {
        Key(w, Qt::Key_Tab);
        seen << w->GetSimpleBuffer()->Highlight_GetPageSymbolIndex();
    }
    // From 2 the highlight goes to 3, wraps to 0, passes over 1 because it is on the other page,
    // and goes on to 2 and 3.
    EXPECT_EQ(seen, (QList<int>{3, 0, 2, 3}));
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());

    // In the extend mode Tab does not step through page symbols.
    w->Operation_SetEditMode(emExtend);
    Highlight(w, 2);
    // The operation is called directly, as the key might do something else in this mode.
    EXPECT_FALSE(w->Operation_ToggleHighlight_PageMode(false));
}

// The two out-of-page commands: a box off the paper is moved in or deleted, with the count; with
// none, the messages carry 0 and no step is taken; in the other modes nothing happens.
TEST_F(PageCleanupWindowTest, OutOfPageSymbolsAreMovedInOrCleanedUpInTheStandardModeOnly)
{
    struct TrecCase
    {
        const char* Name;
        QStringList Items;
        const char* Command;
        QString Message;
        bool bChanged;
    };
    // X = 400 is far beyond the paper width of 210, so box "b" counts as out of its page. With
    // nothing found, moving in still reports a 0, while cleaning up has a separate sentence
    // without a number.
    const TrecCase cases[] = {
        {"move in, none", {Memo(0, 20, 30, "a")}, "mnuPopStandard_MoveIntoAllSymbolsOutOfPage",
         QStringLiteral("发现并移入了0个超出页面的符号.\r\n\r\n这些符号均被移到了相应页面的左上角."), false},
        {"clean up, none", {Memo(0, 20, 30, "a")}, "mnuPopStandard_Cleanup_OutOfPage",
         QStringLiteral("没有发现超出页面的符号."), false},
        {"move in, one", {Memo(0, 20, 30, "a"), Memo(1, 400, 30, "b")}, "mnuPopStandard_MoveIntoAllSymbolsOutOfPage",
         QStringLiteral("发现并移入了1个超出页面的符号.\r\n\r\n这些符号均被移到了相应页面的左上角."), true},
        {"clean up, one", {Memo(0, 20, 30, "a"), Memo(1, 400, 30, "b")}, "mnuPopStandard_Cleanup_OutOfPage",
         QStringLiteral("发现并清理了1个超出页面的符号."), true},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Windows.clear();
        TFormZvk4Main* w = OpenPages(c.Items, emStandard);
        ASSERT_NE(w, nullptr);
        const QString original = Text(w);
        const int before = Steps(w);
        // Emptied so that the comparison sees just the message of this command.
        Messages.clear();
        w->MenuItem(QString::fromLatin1(c.Command))->trigger();
        EXPECT_EQ(Joined(Messages), c.Message.toStdString());
        EXPECT_EQ(Steps(w), before + (c.bChanged ? 1 : 0));
        EXPECT_EQ(Text(w) != original, c.bChanged);
        // The box inside the page must keep its exact text in all four cases.
        EXPECT_EQ(PageLines(w).first(), Memo(0, 20, 30, "a"));
        if (c.bChanged)
        {
            const QStringList lines = PageLines(w);
            // The two commands leave different results: moving in keeps both lines, cleaning up
            // leaves one.
            if (QString::fromLatin1(c.Command).contains(QStringLiteral("MoveInto")))
            {
                // The box's top-left corner 1 mm in from the page's.
                ASSERT_EQ(lines.size(), 2);
                const TGPRectF b = w->GetSimpleBuffer()->PageBuffer_GetSymbol(1)->BoundsWithPos();
                // The box goes to the corner of its own page, the second, and not to the first
                // one.
                EXPECT_EQ(w->GetSimpleBuffer()->PageBuffer_GetPageLocation(1).PageIndex, 1);
                EXPECT_NEAR(b.X, 1.0f, 0.01f);
                EXPECT_NEAR(b.Y, 1.0f, 0.01f);
            }
            else
                EXPECT_EQ(lines.size(), 1);
            ExpectClean(w);
            ASSERT_TRUE(w->Operation_Undo());
            EXPECT_EQ(Text(w).toStdString(), original.toStdString());
        }
        // By now the text is the original again, either undone or never changed. In the cases with
        // box "b" there is still something to find, so a refusal there can come only from the
        // mode.
        for (const TZvk4EditMode mode : {emExtend, emPage, emLayout})
        {
            w->Operation_SetEditMode(mode);
            Messages.clear();
            EXPECT_FALSE(w->Operation_MoveInto_OutOfPage()) << mode;
            EXPECT_FALSE(w->Operation_Cleanup_OutOfPage()) << mode;
            EXPECT_TRUE(Messages.isEmpty()) << mode;
            EXPECT_EQ(Text(w).toStdString(), original.toStdString()) << mode;
        }
    }
}

// Restoring all document options: asked first; OK empties ".Options" and ".Fonts", drops the
// title's "LinePos" line and puts the caret at the start, one step.
TEST_F(PageCleanupWindowTest, RestoringAllDocumentOptionsDropsLinePosAndPutsTheCaretAtTheStart)
{
    // The paper differs from the default and the title has a "LinePos" line, so that restoring has
    // something to change in both sections.
    TFormZvk4Main* w = OpenPages({Memo(0, 20, 30, "a")}, emStandard,
                                 {QStringLiteral("Paper = 176, 250, 12.5, 12.5, 20, 15"),
                                  QStringLiteral("Digit = 0, 3.000, 0.80")},
                                 {QStringLiteral("Title = T"), QStringLiteral("LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0")});
    ASSERT_NE(w, nullptr);
    // Makes sure the narrow paper was really read; otherwise the later check for 210 would prove
    // nothing.
    ASSERT_NEAR(DocOptions_Current().Param_Paper.Width, 176.0f, 0.01f);
    // Puts the caret away from the start, so the check for index 0 at the end shows that the
    // command moved it.
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(5, true), true, false);
    const QString original = Text(w);
    QStringList asked;
    bool bAnswer = false;
    // Stands in for the OK/Cancel box. It keeps the title and the first line of the text, up to
    // the first line break, and returns the current bAnswer.
    TQXMyUtilsWindows::OkCancelHook = [&](const QString& AText, const QString& ATitle)
    {
        asked << ATitle + QStringLiteral(":") + AText.section(QStringLiteral("\r\n"), 0, 0);
        return bAnswer;
    };
    QAction* item = w->MenuItem(QStringLiteral("mnuPopStandard_Cleanup_AllDocOptions"));
    ASSERT_NE(item, nullptr);
    // The first run is declined: the question appears once and the text stays the same.
    item->trigger();
    EXPECT_EQ(Joined(asked), "警告:此操作把所有文档选项都恢复到缺省数值。");
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());

    bAnswer = true;
    const int before = Steps(w);
    item->trigger();
    // The options' lines give way to a blank one; the title keeps its text.
    QStringList expected = original.split(QLatin1Char('\r'));
    const qsizetype options = expected.indexOf(QStringLiteral(".Options"));
    // The edits below work by position, so this confirms that the two option lines are where they
    // are expected.
    ASSERT_EQ(expected.mid(options + 1, 2).join(QLatin1Char('|')),
              QStringLiteral("Paper = 176, 250, 12.5, 12.5, 20, 15|Digit = 0, 3.000, 0.80"));
    // The first option line becomes blank and the second is removed. With the blank line that
    // already ended the section, two blank lines now stand before ".Title".
    expected[options + 1] = QString();
    expected.removeAt(options + 2);
    // Looked up at this point because the removal above has shifted the lines after it.
    expected.removeAt(expected.indexOf(QStringLiteral("LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0")));
    EXPECT_EQ(Joined(Text(w).split(QLatin1Char('\r'))), Joined(expected));
    EXPECT_NEAR(DocOptions_Current().Param_Paper.Width, 210.0f, 0.01f);
    // The start of the document is basic index 0 on its left side, with nothing selected.
    EXPECT_EQ(w->GetSimpleBuffer()->Selection_Get().CaretPos_End.BasicIndex, 0);
    EXPECT_FALSE(w->GetSimpleBuffer()->Selection_Get().CaretPos_End.bRight);
    EXPECT_TRUE(w->GetSimpleBuffer()->Selection_Get().IsEmpty());
    EXPECT_EQ(Steps(w), before + 1);
    ExpectClean(w);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());
}

// Emptying the page section is a standard-mode command of one step.
TEST_F(PageCleanupWindowTest, ClearingThePageSectionEmptiesItInTheStandardModeOnly)
{
    // Opened in the page mode with two boxes on different pages, so the refused call has something
    // it could have removed.
    TFormZvk4Main* w = OpenPages({Memo(0, 20, 30, "a"), Memo(1, 20, 30, "b")}, emPage);
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    EXPECT_FALSE(w->Operation_Cleanup_Section_Page());
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());

    w->Operation_SetEditMode(emStandard);
    const int before = Steps(w);
    w->MenuItem(QStringLiteral("mnuPopStandard_Cleanup_Section_Page"))->trigger();
    // Text and model are checked apart: no item line is left and no symbol remains in the buffer.
    EXPECT_TRUE(PageLines(w).isEmpty());
    EXPECT_EQ(w->GetSimpleBuffer()->PageBuffer_GetCount(), 0);
    EXPECT_EQ(Steps(w), before + 1);
    ExpectClean(w);
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w).toStdString(), original.toStdString());
}

// Unread pieces of the voice become blanks in any mode; the message always tells the counts.
TEST_F(PageCleanupWindowTest, InvalidVoicePiecesAreCleanedWithTheirCounts)
{
    // A voice line, what it must become, and the two counts the message must give.
    struct TrecCase
    {
        const char* Voice;
        const char* After;
        int Total;
        int NonBlank;
    };
    // In the second row the surplus blank between 1 and 2 is one piece and "~~" is the other, so
    // two pieces are found and one of them is not blank. The first row has nothing to clean.
    const TrecCase cases[] = {
        {"1 2 | 3 4 |", "1 2 | 3 4 |", 0, 0},
        {"1  2 | 3 ~~ 4 |", "1 2 | 3 4 |", 2, 1},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Voice);
        Windows.clear();
        TFormZvk4Main* w = OpenShownVoice({QString::fromUtf8(c.Voice)});
        ASSERT_NE(w, nullptr);
        // The layout mode stands for the modes other than the standard one, where this command
        // must work as well.
        w->Operation_SetEditMode(emLayout);
        const QString original = Text(w);
        const int before = Steps(w);
        Messages.clear();
        w->MenuItem(QStringLiteral("mnuPopABCText_RemoveInvalidABCText"))->trigger();
        // %1 takes the total and %2 the pieces that are not blank. The first row expects this
        // message too, with 0 and 0.
        const QString message = QStringLiteral("在VoiceSection当中，\r\n发现并清理了%1个无效ABC代码片段.\r\n"
                                               "其中非空片段数量是%2. (其余是空白)");
        EXPECT_EQ(Joined(Messages), message.arg(c.Total).arg(c.NonBlank).toStdString());
        EXPECT_EQ(Voice(w).toStdString(), c.After);
        // A step is added only when something was cleaned, so the undo below runs just for that
        // case.
        EXPECT_EQ(Steps(w), before + (c.Total > 0 ? 1 : 0));
        if (c.Total > 0)
        {
            ExpectClean(w);
            ASSERT_TRUE(w->Operation_Undo());
            EXPECT_EQ(Text(w).toStdString(), original.toStdString());
        }
    }
}

} // namespace
