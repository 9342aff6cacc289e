// The custom play-order dialog driven offscreen with its two small dialogs: passes loaded as
// pieces and given back, the piece and run checks, "重复N", the list check, the selection
// steps, Cancel, and the selected piece shown on the host's score while it redraws.

#include "dialogs/IZvk4CustomPlayOrderHost.h"
#include "dialogs/TFormComplexPlayOrderDuplicatePieces.h"
#include "dialogs/TFormEditComplexPlayOrderPieceData.h"
#include "dialogs/TFormEditCustomPlayOrder.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4References.h"
#include "tests/support/DialogDriver.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// GoogleTest finds a PrintTo by looking in the namespace of the argument's type, so for QString
// this has to stay global, above the unnamed namespace. It makes a failed comparison print the
// Chinese text as readable UTF-8 instead of a list of character values.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// A host without a score: it records what the dialog asked and the display option each
// redraw saw.
class TFakePlayOrderHost : public IZvk4CustomPlayOrderHost
{
public:
    // One MoveScore call: the two direction flags as passed, and whether the custom play display
    // was switched on at that moment.
    struct TMove
    {
        bool bHorz;
        bool bBackward;
        bool bShown;
    };

    TZvk4SimpleBuffer* ScoreModel() override { return nullptr; }
    // Copies the whole option at the moment of the call. The dialog has switched it off again by
    // the time a test can look at it, so reading the global setting afterwards would not show what
    // the redraw saw.
    void Redraw() override { Redraws.push_back(References_Current().DisplayOption_CustomPlay); }
    void MoveScoreToSystemMeasureRange(const TQXRange&) override {}
    void MoveScore(bool bHorz, bool bBackward) override
    {
        Moves.push_back({bHorz, bBackward, References_Current().DisplayOption_CustomPlay.bEnable});
    }
    void ZoomAtScorePanelCenter(float AFactor) override
    {
        // The sign carries the display state: a zoom made while the option is off is stored
        // negated. An expected 1.2 would then be found as -1.2, so one comparison checks both the
        // factor and the state.
        Zooms.push_back(References_Current().DisplayOption_CustomPlay.bEnable ? AFactor : -AFactor);
    }
    bool AuxInfoIsShowed() override { return bAuxInfo; }
    void SetAuxInfoVisible(bool bDefault) override { bAuxInfo = bDefault; }

    // Starts as shown, so that a test can see the dialog hide it while open and bring it back on
    // closing.
    bool bAuxInfo = true;
    std::vector<TrecZvk5DisplayOption_CustomPlay> Redraws;
    std::vector<TMove> Moves;
    std::vector<float> Zooms;
};

// The 20 in this text comes from the MaxDataRange that SetUp gives; change both together. The line
// breaks are CR LF and count in the comparison.
const QString cOutOfRange = QStringLiteral(
    "片段数据错误或者超出范围！\r\n\r\n该谱的片段数据范围应当是1到20，\r\n并且，起始数据应当<=结束数据。");

class CustomPlayOrderDialogTest : public ::testing::Test
{
protected:
    // The seam, the current references and the message hook are global to the process, so each
    // test sets them afresh and does not depend on the order in which the tests run.
    void SetUp() override
    {
        TZvk4DialogSeam::ClearAll();
        References_Current().SetToDefault();
        // Message texts are collected in the order they are given, which lets the tests compare
        // the complete list. The lambda holds this fixture's pointer, so TearDown has to remove it
        // before the fixture is destroyed.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        // A song of 20 measures, all with notes.
        Info.SetToDefault();
        // A TQXRange here is a zero-based start and a length, while the dialog shows one-based
        // first and last measures: (0, 20) reads as 1 to 20, and (8, 1) as measure 9 alone.
        Info.MaxDataRange = TQXRange(0, 20);
        Info.NoteDataRange = TQXRange(0, 20);
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        References_Current().SetToDefault();
    }

    // Opens the dialog on Info and Host and lets AAct work it. The result is true when AAct closes
    // it with OK and false with Cancel, so each AAct in this file ends with one of the two.
    bool Run(const std::function<void(TDialogDriver&)>& AAct)
    {
        return RunDialog([this] { return ExecuteEditCustomPlayOrder(Info, &Host, nullptr); }, AAct);
    }
    // One piece per measure, 1 to ACount.
    static QList<TQXRange> Measures(int ACount)
    {
        QList<TQXRange> passes;
        for (int i = 0; i < ACount; ++i)
            passes << TQXRange(i, 1);
        // Measures(3) gives (0, 1), (1, 1), (2, 1). No two neighbours are equal, so the dialog has
        // nothing to join into a counted piece and the rows match the measures.
        return passes;
    }
    // The selected piece; -1 for none.
    static int Selected(TDialogDriver& ADriver)
    {
        // Asks for the selected items and not for the current row, since in Qt a list can have a
        // current row with nothing selected.
        const QList<QListWidgetItem*> items = ADriver.Find<QListWidget>(QStringLiteral("lbPieces"))->selectedItems();
        return items.isEmpty() ? -1 : items.first()->listWidget()->row(items.first());
    }
    // Clicks the button of the main dialog that opens a small one, and works that one.
    static void Nested(TDialogDriver& ADriver, const QString& AButton, const std::function<void(TDialogDriver&)>& AAct)
    {
        // The click is itself what opens the small dialog, so it is handed over as the opening
        // step and AAct receives a driver for the small dialog. The opener returns true however
        // that dialog was closed, so callers judge the outcome by the list and the messages.
        RunDialog(
            [&]
            {
                ADriver.Click(AButton);
                return true;
            },
            AAct);
    }

    // Goes both ways: a test fills Data before Run and reads it afterwards to see what OK gave
    // back or Cancel left alone.
    TrecZvk5FormInfo_EditCustomPlayOrder Info;
    TFakePlayOrderHost Host;
    QStringList Messages;
};

} // namespace

TEST_F(CustomPlayOrderDialogTest, PassesLoadAsCountedPiecesAndOkGivesThemBack)
{
    // Equal passes next to each other become one piece with a count: twice (0, 4) is measures 1 to
    // 4 with "2遍", and (4, 4) is measures 5 to 8. OK has to unfold the two pieces into the same
    // three passes.
    const QList<TQXRange> passes{TQXRange(0, 4), TQXRange(0, 4), TQXRange(4, 4)};
    Info.Data = passes;
    // The passes end at measure 8. With notes up to 20 the check made by OK would report uncovered
    // measures, and the test expects no message.
    Info.NoteDataRange = TQXRange(0, 8);
    // Starts as the opposite of what is expected, so the later check fails if the value was never
    // read inside the dialog.
    bool bAuxInfoWhileOpen = true;
    EXPECT_TRUE(Run(
        [&](TDialogDriver& d)
        {
            EXPECT_EQ(d.Caption(), QStringLiteral("自定义反复"));
            EXPECT_EQ(d.Items(QStringLiteral("lbPieces")),
                      (QStringList{QStringLiteral("片段1#：第1小节-->第4小节, 2遍"), QStringLiteral("片段2#：第5小节-->第8小节")}));
            EXPECT_EQ(d.Text(QStringLiteral("gbPieceData")), QStringLiteral("片段列表(2)"));
            EXPECT_EQ(Selected(d), -1);
            bAuxInfoWhileOpen = Host.bAuxInfo;
            d.Click(QStringLiteral("btnOK"));
        }));
    EXPECT_EQ(Info.Data, passes);
    EXPECT_FALSE(bAuxInfoWhileOpen);
    EXPECT_TRUE(Host.bAuxInfo);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(CustomPlayOrderDialogTest, ListLinesInOneAndTwoColumns)
{
    struct TCase
    {
        TQXRange Range;
        int Count;
        const char* OneColumn;
        const char* TwoColumns;
    };
    // The first case has one measure and one pass, so neither an arrow nor a count is written. The
    // second has both: three equal passes of (0, 4) make one line ending in "3遍", or "x3" in the
    // short form.
    const TCase Cases[] = {
        {TQXRange(2, 1), 1, "片段1#：第3小节", "1#：3"},
        {TQXRange(0, 4), 3, "片段1#：第1小节-->第4小节, 3遍", "1#：1-->4, x3"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.OneColumn);
        Info.Data.clear();
        for (int i = 0; i < c.Count; ++i)
            Info.Data << c.Range;
        Run(
            [&](TDialogDriver& d)
            {
                EXPECT_EQ(d.Items(QStringLiteral("lbPieces")), QStringList{QString::fromUtf8(c.OneColumn)});
                d.SetChecked(QStringLiteral("cbTwoColumns"), true);
                EXPECT_EQ(d.Items(QStringLiteral("lbPieces")), QStringList{QString::fromUtf8(c.TwoColumns)});
                // Switching back shows that the lines are written anew from the pieces in either
                // direction, without reloading the dialog.
                d.SetChecked(QStringLiteral("cbTwoColumns"), false);
                EXPECT_EQ(d.Items(QStringLiteral("lbPieces")), QStringList{QString::fromUtf8(c.OneColumn)});
                d.Click(QStringLiteral("btnCancel"));
            });
    }
}

TEST_F(CustomPlayOrderDialogTest, AnAddedPieceIsCheckedAgainstTheSongAndGoesWhereAsked)
{
    struct TCase
    {
        const char* Name;
        const char* Start;
        const char* End;
        const char* Count;
        bool bAppend;
        QStringList Items; // after the add; the list of two unchanged when refused
        // The selected row after the add: the new piece when it was accepted, still row 0 when it
        // was refused.
        int Selected;
        QString Message;
    };
    const QStringList two{QStringLiteral("片段1#：第1小节-->第4小节"), QStringLiteral("片段2#：第9小节")};
    // The first three cases each break one rule: start after end, end 21 in a song of 20, and a
    // count below 1. With bAppend false the new piece goes behind selected row 0, lands in row 1,
    // and the old second piece is renumbered to 3. With bAppend true it becomes the last row
    // whatever is selected.
    const TCase Cases[] = {
        {"measures 5 to 3", "5", "3", "1", true, two, 0, cOutOfRange},
        {"beyond the song", "19", "21", "1", true, two, 0, cOutOfRange},
        {"no count", "2", "3", "0", true, two, 0, cOutOfRange},
        {"after the selected piece", "5", "6", "2", false,
         {two[0], QStringLiteral("片段2#：第5小节-->第6小节, 2遍"), QStringLiteral("片段3#：第9小节")}, 1, QString()},
        {"at the end", "20", "20", "1", true, {two[0], two[1], QStringLiteral("片段3#：第20小节")}, 2, QString()},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        Info.Data = {TQXRange(0, 4), TQXRange(8, 1)};
        Run(
            [&](TDialogDriver& d)
            {
                // The selection matters twice: it supplies the values the small dialog starts
                // with, and it is the place to insert after when not appending.
                d.SetIndex(QStringLiteral("lbPieces"), 0);
                Nested(d, QStringLiteral("btnInsert"),
                       [&](TDialogDriver& p)
                       {
                           // Filled from the selected piece.
                           EXPECT_EQ(p.Caption(), QStringLiteral("添加片段"));
                           EXPECT_EQ(p.Text(QStringLiteral("lblMaxDataRange")), QStringLiteral("小节范围应当从1到20."));
                           EXPECT_EQ(p.Text(QStringLiteral("ledPieceDataStart")), QStringLiteral("1"));
                           EXPECT_EQ(p.Text(QStringLiteral("ledPieceDataEnd")), QStringLiteral("4"));
                           // isVisibleTo asks whether the box would show together with its dialog,
                           // so the answer does not hinge on the window being on screen.
                           EXPECT_TRUE(p.Find<QCheckBox>(QStringLiteral("cbAppend"))->isVisibleTo(p.Widget()));
                           p.SetText(QStringLiteral("ledPieceDataStart"), QString::fromLatin1(c.Start));
                           p.SetText(QStringLiteral("ledPieceDataEnd"), QString::fromLatin1(c.End));
                           p.SetText(QStringLiteral("ledRepeatCount"), QString::fromLatin1(c.Count));
                           p.SetChecked(QStringLiteral("cbAppend"), c.bAppend);
                           p.Click(QStringLiteral("btnOK"));
                       });
                EXPECT_EQ(d.Items(QStringLiteral("lbPieces")), c.Items);
                EXPECT_EQ(Selected(d), c.Selected);
                d.Click(QStringLiteral("btnCancel"));
            });
        // Compared after Cancel, which runs no list check, so the refusal is the sole message
        // expected here.
        EXPECT_EQ(Messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
    }
}

TEST_F(CustomPlayOrderDialogTest, ModifyNeedsASelectionAndReplacesThePiece)
{
    Info.Data = {TQXRange(0, 4), TQXRange(8, 1)};
    EXPECT_TRUE(Run(
        [&](TDialogDriver& d)
        {
            // Clicked directly and not through Nested: without a selection a message is given and
            // no small dialog opens that could be worked.
            d.Click(QStringLiteral("btnModify"));
            EXPECT_EQ(Messages, QStringList{QStringLiteral("请先选中要操作的片段.")});
            d.SetIndex(QStringLiteral("lbPieces"), 1);
            Nested(d, QStringLiteral("btnModify"),
                   [&](TDialogDriver& p)
                   {
                       EXPECT_EQ(p.Caption(), QStringLiteral("修改片段"));
                       EXPECT_FALSE(p.Find<QCheckBox>(QStringLiteral("cbAppend"))->isVisibleTo(p.Widget()));
                       EXPECT_EQ(p.Text(QStringLiteral("ledPieceDataStart")), QStringLiteral("9"));
                       p.SetText(QStringLiteral("ledPieceDataEnd"), QStringLiteral("12"));
                       p.SetText(QStringLiteral("ledRepeatCount"), QStringLiteral("3"));
                       // Enter has to accept the small dialog just as its OK button does.
                       p.PressEnter();
                   });
            EXPECT_EQ(Selected(d), 1);
            d.Click(QStringLiteral("btnOK"));
        }));
    // The piece now runs from measure 9 to 12 three times, which OK unfolds into three passes of
    // (8, 4). The first piece is untouched.
    EXPECT_EQ(Info.Data, (QList<TQXRange>{TQXRange(0, 4), TQXRange(8, 4), TQXRange(8, 4), TQXRange(8, 4)}));
}

TEST_F(CustomPlayOrderDialogTest, TheListCheckReportsWrongPiecesAndUncoveredMeasures)
{
    struct TCase
    {
        const char* Name;
        QList<TQXRange> Data;
        QString Message;
    };
    // (0, 16) is valid in itself but stops at 16 of 20. (18, 4) means measures 19 to 22 and is
    // named by its piece number; the piece before it already covers the song, so coverage adds
    // nothing to that message.
    const TCase Cases[] = {
        {"measures 1 to 16 of notes over 1 to 20",
         {TQXRange(0, 16)},
         QStringLiteral("已设置的小节范围未覆盖全曲！\r\n\r\n已设置的小节范围是: 1-16\r\n而全曲小节范围是: 1-20")},
        {"the second piece beyond the song",
         {TQXRange(0, 20), TQXRange(18, 4)},
         QStringLiteral("发现如下片段数据错误或者超出范围:\r\n#2\r\n")},
        {"all covered", {TQXRange(0, 10), TQXRange(10, 10)}, QStringLiteral("没有发现错误.")},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        Info.Data = c.Data;
        Messages.clear();
        // "检查" tells; OK checks without the message for no finding and closes anyway.
        EXPECT_TRUE(Run(
            [&](TDialogDriver& d)
            {
                d.Click(QStringLiteral("btnCheckAllPieceData"));
                EXPECT_EQ(Messages, QStringList{c.Message});
                d.Click(QStringLiteral("btnOK"));
            }));
        const bool bFinding = c.Message != QStringLiteral("没有发现错误.");
        // A finding is told twice, once by the check button and once by OK. Without one, only the
        // button speaks. In both cases OK closes and the passes come back unchanged, wrong ones
        // included.
        EXPECT_EQ(Messages.size(), bFinding ? 2 : 1);
        EXPECT_EQ(Info.Data, c.Data);
    }
}

TEST_F(CustomPlayOrderDialogTest, RepeatNAppendsTheRunAndSelectsTheLastPiece)
{
    Info.Data = Measures(4);
    EXPECT_TRUE(Run(
        [&](TDialogDriver& d)
        {
            d.SetIndex(QStringLiteral("lbPieces"), 1);
            // A run past the list is refused.
            Nested(d, QStringLiteral("btnDuplicatePieces"),
                   [&](TDialogDriver& p)
                   {
                       EXPECT_EQ(p.Text(QStringLiteral("lblMaxPieceRange")), QStringLiteral("片段范围应当从1到4."));
                       // The list has four pieces, so a run ending at 5 is one too many. The
                       // refusal must leave the list at four.
                       p.SetText(QStringLiteral("ledPieceEnd"), QStringLiteral("5"));
                       p.Click(QStringLiteral("btnOK"));
                   });
            EXPECT_EQ(Messages, QStringList{QStringLiteral("片段数据错误或者超出范围！")});
            EXPECT_EQ(d.Items(QStringLiteral("lbPieces")).size(), 4);
            // Opened again after the refusal. That it still starts from piece 2 shows the
            // selection survived.
            Nested(d, QStringLiteral("btnDuplicatePieces"),
                   [&](TDialogDriver& p)
                   {
                       EXPECT_EQ(p.Caption(), QStringLiteral("重复片段"));
                       // From the selected piece, once, appended.
                       EXPECT_EQ(p.Text(QStringLiteral("ledPieceStart")), QStringLiteral("2"));
                       EXPECT_EQ(p.Text(QStringLiteral("ledPieceEnd")), QStringLiteral("2"));
                       EXPECT_EQ(p.Text(QStringLiteral("ledDuplicateCount")), QStringLiteral("1"));
                       EXPECT_TRUE(p.Find<QCheckBox>(QStringLiteral("cbAppend"))->isChecked());
                       p.SetText(QStringLiteral("ledPieceEnd"), QStringLiteral("3"));
                       p.SetText(QStringLiteral("ledDuplicateCount"), QStringLiteral("2"));
                       p.Click(QStringLiteral("btnOK"));
                   });
            // Pieces 2 to 3 taken twice add 2 x 2 rows to the four present, so the count is 8 and
            // the last row is 7.
            EXPECT_EQ(d.Text(QStringLiteral("gbPieceData")), QStringLiteral("片段列表(8)"));
            EXPECT_EQ(Selected(d), 7);
            d.Click(QStringLiteral("btnOK"));
        }));
    // The run is repeated as a whole, giving 2, 3, 2, 3 and not 2, 2, 3, 3.
    EXPECT_EQ(Info.Data, Measures(4) + QList<TQXRange>({TQXRange(1, 1), TQXRange(2, 1), TQXRange(1, 1), TQXRange(2, 1)}));
}

TEST_F(CustomPlayOrderDialogTest, PreviousAndNextStopAtTheEnds)
{
    struct TCase
    {
        int From;
        const char* Button;
        int To;
    };
    // With nothing selected both buttons go to the first piece. At row 0 and at row 2, the last of
    // three, the selection stays where it is and does not wrap round.
    const TCase Cases[] = {{-1, "btnPrev", 0}, {-1, "btnNext", 0}, {0, "btnPrev", 0}, {1, "btnPrev", 0},
                           {1, "btnNext", 2},  {2, "btnNext", 2}};
    Info.Data = Measures(3);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(std::string(c.Button) + " from " + std::to_string(c.From));
        Run(
            [&](TDialogDriver& d)
            {
                // For -1 the list is left as it opens, which is without a selection.
                if (c.From >= 0)
                    d.SetIndex(QStringLiteral("lbPieces"), c.From);
                d.Click(QString::fromLatin1(c.Button));
                EXPECT_EQ(Selected(d), c.To);
                d.Click(QStringLiteral("btnCancel"));
            });
    }
}

TEST_F(CustomPlayOrderDialogTest, CancelAfterClearingKeepsTheCallersPasses)
{
    const QList<TQXRange> passes{TQXRange(0, 4), TQXRange(4, 4)};
    Info.Data = passes;
    EXPECT_FALSE(Run(
        [&](TDialogDriver& d)
        {
            d.Click(QStringLiteral("btnClear"));
            EXPECT_TRUE(d.Items(QStringLiteral("lbPieces")).isEmpty());
            EXPECT_EQ(d.Text(QStringLiteral("gbPieceData")), QStringLiteral("片段列表(0)"));
            d.Click(QStringLiteral("btnCancel"));
        }));
    // Clearing emptied the list on screen, yet the caller's passes are still there: edits reach
    // Info.Data through OK.
    EXPECT_EQ(Info.Data, passes);
    EXPECT_TRUE(Host.bAuxInfo);
}

TEST_F(CustomPlayOrderDialogTest, TheProposalsReplaceTheList)
{
    Info.Data = {TQXRange(0, 2)};
    Info.Data_Auto = {TQXRange(0, 8), TQXRange(0, 8), TQXRange(8, 12)};
    Info.Data_TwicePerLine = {TQXRange(0, 10), TQXRange(0, 10), TQXRange(10, 10), TQXRange(10, 10)};
    Run(
        [&](TDialogDriver& d)
        {
            // Selects a piece first, so that the later -1 shows that replacing the list drops the
            // selection.
            d.SetIndex(QStringLiteral("lbPieces"), 0);
            d.Click(QStringLiteral("btnAuto"));
            EXPECT_EQ(d.Items(QStringLiteral("lbPieces")),
                      (QStringList{QStringLiteral("片段1#：第1小节-->第8小节, 2遍"), QStringLiteral("片段2#：第9小节-->第20小节")}));
            EXPECT_EQ(Selected(d), -1);
            // Pressed while the first proposal is listed: the result holds only the second one, so
            // proposals replace and do not add up.
            d.Click(QStringLiteral("btnTwicePerLine"));
            EXPECT_EQ(d.Items(QStringLiteral("lbPieces")),
                      (QStringList{QStringLiteral("片段1#：第1小节-->第10小节, 2遍"),
                                   QStringLiteral("片段2#：第11小节-->第20小节, 2遍")}));
            d.Click(QStringLiteral("btnCancel"));
        });
}

TEST_F(CustomPlayOrderDialogTest, TheSelectedPieceIsShownOnlyWhileTheScoreRedraws)
{
    // The last three passes are equal, so row 1 is one piece: measures 5 to 6, played three times.
    Info.Data = {TQXRange(0, 4), TQXRange(4, 2), TQXRange(4, 2), TQXRange(4, 2)};
    References_Current().DisplayOption_CustomPlay.SongIndex = 0;
    Run(
        [&](TDialogDriver& d)
        {
            // Drops whatever redraws opening the dialog caused, so the counts below start from the
            // selection alone.
            Host.Redraws.clear();
            d.SetIndex(QStringLiteral("lbPieces"), 1);
            ASSERT_EQ(Host.Redraws.size(), 1u);
            const TrecZvk5DisplayOption_CustomPlay shown = Host.Redraws.back();
            EXPECT_TRUE(shown.bEnable);
            EXPECT_EQ(shown.SelectedSystemMeasureRange_WithinSong, TQXRange(4, 2));
            EXPECT_EQ(shown.SelectedRepeatCount, 3);
            EXPECT_TRUE(shown.bEnableBarlineNumber);
            EXPECT_TRUE(shown.bEnableRangeArea);
            EXPECT_FALSE(shown.bHighlightRepeatSymbol);
            EXPECT_EQ(shown.SongIndex, 0);
            // The option is on only during the redraw; once the selection step has returned it
            // must be off again, or later drawing of the score would still show the piece.
            EXPECT_FALSE(References_Current().DisplayOption_CustomPlay.bEnable);
            // Each display box redraws with it.
            d.SetChecked(QStringLiteral("cbHighlightRepeatSymbol"), true);
            d.SetChecked(QStringLiteral("cbShowBarlineNumber"), false);
            d.SetChecked(QStringLiteral("cbHighlightRangeArea"), false);
            // One redraw from the selection and one from each of the three boxes.
            ASSERT_EQ(Host.Redraws.size(), 4u);
            EXPECT_TRUE(Host.Redraws.back().bHighlightRepeatSymbol);
            EXPECT_FALSE(Host.Redraws.back().bEnableBarlineNumber);
            EXPECT_FALSE(Host.Redraws.back().bEnableRangeArea);
            // The score steps show the piece too.
            for (const char* b : {"sbtnMoveScoreUp", "sbtnMoveScoreDown", "sbtnMoveScoreLeft", "sbtnMoveScoreRight"})
                d.Click(QString::fromLatin1(b));
            d.Click(QStringLiteral("btnZoomIn"));
            d.Click(QStringLiteral("btnZoomOut"));
            d.SetChecked(QStringLiteral("cbSemiTransparent"), true);
            // Qt stores the opacity in steps of 1/255, so 0.5 does not come back exactly.
            EXPECT_NEAR(d.Widget()->windowOpacity(), 0.5, 0.01);
            d.Click(QStringLiteral("btnCancel"));
        });
    ASSERT_EQ(Host.Moves.size(), 4u);
    // Both tables follow the order of the clicks: up, down, left, right. Left and right are
    // horizontal; up and left are backward.
    const bool Horz[] = {false, false, true, true};
    const bool Back[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Host.Moves[i].bHorz, Horz[i]);
        EXPECT_EQ(Host.Moves[i].bBackward, Back[i]);
        EXPECT_TRUE(Host.Moves[i].bShown);
    }
    ASSERT_EQ(Host.Zooms.size(), 2u);
    EXPECT_FLOAT_EQ(Host.Zooms[0], 1.2f);
    // Zooming out is the inverse of zooming in, about 0.833, so one step each way returns to the
    // same size. The tolerance allows for float rounding.
    EXPECT_NEAR(Host.Zooms[1], 1.0f / 1.2f, 1e-5);
    EXPECT_FALSE(References_Current().DisplayOption_CustomPlay.bEnable);
}

TEST_F(CustomPlayOrderDialogTest, HelpTellsHowPiecesPlay)
{
    Run(
        [&](TDialogDriver& d)
        {
            d.Click(QStringLiteral("sbtnHelp"));
            d.Click(QStringLiteral("btnCancel"));
        });
    // Stops the test here if there is no message, since first() needs a list that is not empty.
    ASSERT_EQ(Messages.size(), 1);
    const QStringList lines = Messages.first().split(QStringLiteral("\r\n"));
    // The text is checked by its number of lines and its two ends, so a line added to or dropped
    // from the help has to be counted here too.
    EXPECT_EQ(lines.size(), 30);
    EXPECT_EQ(lines.first(), QStringLiteral("播放时，软件可以自动识别乐谱当中反复记号。"));
    EXPECT_EQ(lines.last(), QStringLiteral("    并且始终关联到第1个音符。"));
}
