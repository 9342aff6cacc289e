// A song's custom play order in a window: the order's text written on the song's first note,
// changed, removed and cleared, extended by the selection's measures, edited in its dialog
// (answered through the seam and driven for real, the chosen piece on the score), and reached
// from the play window, whose buffer follows a changed order.

#include "app/TFormZvk4Main.h"
#include "app/TZvk4PlayWindowHost.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"

#include "dialogs/TFormEditCustomPlayOrder.h"
#include "dialogs/TZvk4FormPlay.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk4PagePos.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QAction>

#include <gtest/gtest.h>

#include <ostream>

// Checks that a song's custom play order is kept as one attached text line and read back from it,
// whether it comes from a command, the dialog or the play window. Most tests open the same
// eight-measure tune, note its text and undo step count, run a command, then compare the
// attachment lines and undo. Ranges in the code are a 0-based start and a length, while the
// written text gives first and last measure from 1, so TQXRange(4, 4) is written 5-8. Dialog
// answers stay in the seam until cleared, and the display options reached through
// References_Current() must be back at rest once a dialog closes.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Two lines of four measures.
const QStringList cVoice{QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 |"),
                         QStringLiteral("5 5 6 6 | 5 5 3 3 | 4 4 3 3 | 2 2 1 1 |]")};

// The reviewed ".Attachments" item of an order on the song's first note.
QString OrderLine(const char* AList)
{
    // The list, such as 1-4,1-8, goes in for %1. The tests compare whole lines, so every other
    // character here has to match what the document writes.
    return QStringLiteral("Text@1,1(0.00,-1.50) = AttachText1, {cpo:PO=%1}, {}, [], $FF000000, True, False, "
                          "DrawOrderNormal")
        .arg(QString::fromLatin1(AList));
}

TrecZvk5RepeatRangeArray Ranges(const QList<TQXRange>& ARanges)
{
    TrecZvk5RepeatRangeArray r;
    r.RangeArray = ARanges;
    return r;
}

// The fixture opens the tune and holds the helpers for its stored order, its undo steps and its
// painted score. The static ones work on whatever window they are handed and keep nothing between
// calls.
class PlayOrderWindowTest : public TMainWindowFixture
{
protected:
    // The tune, with an order written on its first note when AList is given.
    TFormZvk4Main* Open(const char* AList = nullptr)
    {
        // A null AList writes no attachments at all. An empty file name makes Open return null,
        // which the tests stop on before they use the window.
        const QString file = WriteVoiceDoc(cVoice, QStringLiteral("tune.zvkabc"),
                                           AList ? QStringList{OrderLine(AList)} : QStringList());
        return file.isEmpty() ? nullptr : OpenShown(file);
    }

    // A command by its registry name, as the context menu runs it.
    static bool Run(TFormZvk4Main* w, const char* AName)
    {
        // Only the name is filled in, so a command is found by its registered name and a renamed
        // one makes Run's callers fail.
        TrecZvk4KeyCommand c;
        c.Name = QString::fromLatin1(AName);
        return w->RunKeyCommand(c);
    }

    // The stored order of the song, as the play order reads it; its attach index in AAttach.
    static QList<TQXRange> Order(TFormZvk4Main* w, int* AAttach = nullptr)
    {
        TrecZvk5RepeatRangeArray order;
        int check = 0;
        int attach = -1;
        // The results come back through the reference arguments. The check value is taken only
        // because the call asks for it, and attach starts at -1 so that a real index can be told
        // apart.
        w->GetSimpleBuffer()->Song_GetComplexOrder(0, order, check, attach);
        if (AAttach)
            *AAttach = attach;
        return order.RangeArray;
    }

    // Every ".Attachments" line reads as a whole item and becomes an attachment.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        const QStringList lines = AttachmentLines(w);
        for (const QString& line : lines)
        {
            TrecZvk4SectiontItemWithParseInfo_Attachments item;
            int end = -1;
            // The parse has to reach the last character: for a line of 80 characters, end must be
            // 79 or more. An item that reads well but leaves a tail behind fails.
            EXPECT_TRUE(ABC_SectionAttachments_ParseItem(line, TQXRange(0, int(line.size())), item, end) &&
                        end >= int(line.size()) - 1)
                << line.toStdString();
        }
        // Equal counts catch a line that parses on its own but does not become an attachment in
        // the model.
        EXPECT_EQ(w->GetSimpleBuffer()->Attachments_GetCount(), lines.size());
    }

    // The command changed the text by one undo step, which gives AText back byte for byte.
    static void ExpectOneStepBackTo(TFormZvk4Main* w, const QString& AText, int ASteps)
    {
        // The steps are counted before the undo. Afterwards the window is back at AText, and
        // callers go on working from that state.
        EXPECT_EQ(Steps(w), ASteps + 1);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), AText);
    }

    // Alpha 48 leaves 255 - 48 = 207 in green and blue while red stays 255. The green limits of
    // 190 and 230 lie around that value, and the near-equal green and blue keep out yellow and
    // violet tints.
    static bool IsRangeArea(const QColor& c)
    {
        // Red at alpha 48 over white.
        return c.red() > 240 && c.green() > 190 && c.green() < 230 && std::abs(c.green() - c.blue()) < 12;
    }
    // The tint of a chosen piece has green and blue near 207, above the limit of 140, so a shaded
    // area does not count as red and only stronger strokes do.
    static bool IsRed(const QColor& c) { return c.red() > 200 && c.green() < 140 && c.blue() < 140; }
    // White fails on its red of 255. The margin of 40 also drops pale greys such as blue 210 with
    // red 180.
    static bool IsBlue(const QColor& c) { return c.blue() > 200 && c.red() < 190 && c.blue() - c.red() > 40; }

    // Pixels of the score panel's picture that pass the test, within the page rectangle (mm).
    template <class TTest> static int CountIn(TFormZvk4Main* w, const TGPRectF& R, TTest ATest)
    {
        const QImage* image = w->ScorePanel()->PaintBox()->MemBitmap();
        const TZvk4ScorePanelGeometry& g = w->ScorePanel()->Geometry();
        // The two corners are turned from millimetres on page 0 into pixels of the panel, so the
        // same rectangle works at whatever zoom and scroll the geometry holds.
        const TGPPoint a = g.PagePosToDevicePos(TrecZvk4PagePos::Create(0, TGPPointF(R.X, R.Y)));
        const TGPPoint b = g.PagePosToDevicePos(TrecZvk4PagePos::Create(0, TGPPointF(R.GetRight(), R.GetBottom())));
        // The loops run from corner to corner inclusive, clamped to the picture. A rectangle
        // wholly outside it gives no pass and a count of 0.
        int n = 0;
        for (int y = std::max(0, a.Y); y <= std::min(image->height() - 1, b.Y); ++y)
            for (int x = std::max(0, a.X); x <= std::min(image->width() - 1, b.X); ++x)
                n += ATest(image->pixelColor(x, y)) ? 1 : 0;
        return n;
    }
    // The measure between its first and last symbol, from the barline's top to its bottom.
    static TGPRectF MeasureArea(TFormZvk4Main* w, int AMeasure)
    {
        const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
        // Leaving the barline out makes the right edge that of the last note, so neighbouring
        // measures' areas do not meet at a shared barline.
        const TQXRange r = m->Measure_GetBasicIndexRange_NoBarline(AMeasure);
        const float left = m->Basic_GetSymbol(r.StartIndex)->BoundsWithPos().X;
        const float right = m->Basic_GetSymbol(r.GetEndIndex())->BoundsWithPos().GetRight();
        const int line = m->GetLineIndexFromMeasureIndex(AMeasure);
        const float top = m->Line_GetBarlineTop(line);
        return TGPRectF(left, top, right - left, m->Line_GetBarlineBottom(line) - top);
    }
    // Around the measure number over the measure's centre, at the barline's top.
    static TGPRectF NumberArea(TFormZvk4Main* w, int AMeasure)
    {
        const TGPRectF a = MeasureArea(w, AMeasure);
        // A box of 4 by 4 mm centred on the middle of the measure's top edge: an area at X 20, Y
        // 50 and 40 wide gives X 38 to 42 and Y 48 to 52.
        return TGPRectF(a.X + a.Width / 2.0f - 2.0f, a.Y - 2.0f, 4.0f, 4.0f);
    }
};

} // namespace

TEST_F(PlayOrderWindowTest, RangesOnASongWithoutAnOrderGoOnItsFirstNote)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    // The overlapping ranges must both survive: (0, 4) becomes 1-4 and (0, 8) becomes 1-8, in the
    // order given and unmerged.
    EXPECT_TRUE(w->Operation_ComplexOrder_UpdateFromNewValue(Ranges({TQXRange(0, 4), TQXRange(0, 8)})));
    EXPECT_EQ(AttachmentLines(w), QStringList{OrderLine("1-4,1-8")});
    ExpectReadable(w);
    int attach = -1;
    EXPECT_EQ(Order(w, &attach), (QList<TQXRange>{TQXRange(0, 4), TQXRange(0, 8)}));
    // The attach index leads from the order back to its note, which shows that the model too
    // places it on the song's first note.
    EXPECT_EQ(w->GetSimpleBuffer()->Attach_GetBasicIndex(attach), w->GetSimpleBuffer()->Song_GetFirstNote(0));
    ExpectOneStepBackTo(w, before, steps);
}

TEST_F(PlayOrderWindowTest, NewValuesChangeOrRemoveTheOrder)
{
    struct TCase
    {
        const char* Name;
        const char* Stored; // nullptr: no order
        QList<TQXRange> NewValue;
        // Both the command's expected result and whether an undo step is expected.
        bool bDone;
        QStringList Lines;
    };
    // The first case writes (4, 4) and (0, 4) as 5-8,1-4, so the order of the pieces is kept. A
    // range of length 0 counts for nothing, so a list holding only (2, 0) removes the order just
    // as an empty list does. Giving (0, 4) to a song that already has 1-4 is no change and returns
    // false.
    const TCase Cases[] = {
        {"another list", "1-4", {TQXRange(4, 4), TQXRange(0, 4)}, true, {OrderLine("5-8,1-4")}},
        {"an empty list", "1-4", {}, true, {}},
        {"only empty ranges", "1-4,5-8", {TQXRange(2, 0)}, true, {}},
        {"an empty list and no order", nullptr, {}, false, {}},
        {"the same list", "1-4", {TQXRange(0, 4)}, false, {OrderLine("1-4")}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open(c.Stored);
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        EXPECT_EQ(w->Operation_ComplexOrder_UpdateFromNewValue(Ranges(c.NewValue)), c.bDone);
        EXPECT_EQ(AttachmentLines(w), c.Lines);
        ExpectReadable(w);
        if (c.bDone)
            ExpectOneStepBackTo(w, before, steps);
        else
        {
            EXPECT_EQ(Text(w), before);
            EXPECT_EQ(Steps(w), steps);
        }
        // This case's window is dropped before the next Open writes tune.zvkabc again.
        Windows.clear();
    }
}

TEST_F(PlayOrderWindowTest, ClearRemovesTheOrderAndNeedsOne)
{
    TFormZvk4Main* w = Open("1-4,1-8");
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    // Run by name here, while the second call below goes straight to the method.
    EXPECT_TRUE(Run(w, "Operation_ComplexOrder_Clear"));
    EXPECT_TRUE(AttachmentLines(w).isEmpty());
    EXPECT_TRUE(Order(w).isEmpty());
    const QString cleared = Text(w);
    // With no order left the command returns false. It must not add an undo step either, since the
    // check at the end allows exactly one step for both calls.
    EXPECT_FALSE(w->Operation_ComplexOrder_Clear());
    EXPECT_EQ(Text(w), cleared);
    ExpectOneStepBackTo(w, before, steps);
}

TEST_F(PlayOrderWindowTest, TheSelectionsMeasuresAreAppendedToTheOrder)
{
    struct TCase
    {
        const char* Name;
        const char* Stored;
        int FirstMeasure, LastMeasure;
        QStringList Lines;
    };
    // Measures are counted from 0, so 4 to 5 is appended to 1-4 as 5-6. The third case starts on
    // the first line (measures 0 to 3) and ends on the second, yet gives the single piece 3-7. It
    // stays separate although 1-8 already covers it.
    const TCase Cases[] = {
        {"to an order", "1-4", 4, 5, {OrderLine("1-4,5-6")}},
        {"as a new order", nullptr, 1, 1, {OrderLine("2-2")}},
        {"across the lines", "1-8", 2, 6, {OrderLine("1-8,3-7")}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open(c.Stored);
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
        // The selection runs from the first symbol of the first measure to the last symbol before
        // the closing barline of the last, both included.
        w->SetSelectionFromBasicIndexRange(
            TQXRange::Create2(m->Measure_GetBasicIndexRange_NoBarline(c.FirstMeasure).StartIndex,
                              m->Measure_GetBasicIndexRange_NoBarline(c.LastMeasure).GetEndIndex()));
        EXPECT_TRUE(Run(w, "Operation_ComplexOrder_AddMeasureRangeFromSelection"));
        EXPECT_EQ(AttachmentLines(w), c.Lines);
        ExpectReadable(w);
        ExpectOneStepBackTo(w, before, steps);
        Windows.clear();
    }
    // Without a selection the standard mode's message, nothing changed.
    TFormZvk4Main* w = Open("1-4");
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    // Emptied so that the one message counted below can only come from this refusal.
    Messages.clear();
    EXPECT_FALSE(w->Operation_ComplexOrder_AddMeasureRangeFromSelection());
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(PlayOrderWindowTest, TheDialogEditsTheSongsOrderAndThePlayOrderFollows)
{
    TFormZvk4Main* w = Open("1-4,1-4");
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    // Both are copies taken while the dialog is being answered. The answer then overwrites the
    // record's list, and the display option is reset when the command ends, so neither could be
    // looked at later.
    TrecZvk5FormInfo_EditCustomPlayOrder seen;
    TrecZvk5DisplayOption_CustomPlay during;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_EditCustomPlayOrder>(
        QStringLiteral("TFormEditCustomPlayOrder"),
        [&](TrecZvk5FormInfo_EditCustomPlayOrder& AInfo)
        {
            seen = AInfo;
            during = References_Current().DisplayOption_CustomPlay;
            AInfo.Data = {TQXRange(4, 4), TQXRange(0, 4), TQXRange(0, 4)};
            return true;
        });
    EXPECT_TRUE(Run(w, "Operation_ComplexOrder_DetailSetupWithDialog"));
    // The answer captures locals of this test by reference, so it has to be gone before they are.
    TZvk4DialogSeam::ClearAll();
    // The dialog got the song's order, measures, note measures and the two proposals.
    EXPECT_EQ(seen.Data, (QList<TQXRange>{TQXRange(0, 4), TQXRange(0, 4)}));
    EXPECT_EQ(seen.MaxDataRange, TQXRange(0, 8));
    EXPECT_EQ(seen.NoteDataRange, TQXRange(0, 8));
    // The tune has no repeats, so the automatic proposal is the whole song once.
    EXPECT_EQ(seen.Data_Auto, QList<TQXRange>{TQXRange(0, 8)});
    // Each line of the song twice, the lines one after the other.
    ASSERT_GE(seen.Data_TwicePerLine.size(), 4);
    // The entries are read in pairs, one pair for a line. With two lines of four measures the list
    // is (0, 4), (0, 4), (4, 4), (4, 4).
    ASSERT_EQ(seen.Data_TwicePerLine.size() % 2, 0);
    // The measure where the next pair must start. The end index is inclusive, so (0, 4) ends at 3
    // and next becomes 4, and after (4, 4) it becomes 8. Ending at 8 shows that the pairs cover
    // the song without gap or overlap.
    int next = 0;
    for (qsizetype i = 0; i < seen.Data_TwicePerLine.size(); i += 2)
    {
        EXPECT_EQ(seen.Data_TwicePerLine[i].StartIndex, next);
        EXPECT_EQ(seen.Data_TwicePerLine[i + 1], seen.Data_TwicePerLine[i]);
        next = seen.Data_TwicePerLine[i].GetEndIndex() + 1;
    }
    EXPECT_EQ(next, 8);
    // While the dialog is open the option already names song 0, but it is not enabled because no
    // piece has been chosen. After the dialog the index must be -1 again.
    EXPECT_EQ(during.SongIndex, 0);
    EXPECT_FALSE(during.bEnable);
    // The order is in the document, and the play order is made from it.
    EXPECT_EQ(AttachmentLines(w), QStringList{OrderLine("5-8,1-4,1-4")});
    ExpectReadable(w);
    TrecZvk5RepeatRangeArray stored;
    // The order is read back from the model instead of being built by hand, so this covers the way
    // from the written text to the measures played.
    stored.RangeArray = Order(w);
    EXPECT_EQ(w->GetSimpleBuffer()->Song_GetRepeatMeasureRangeArray_FromCustomPlayOrder(0, stored),
              (QList<TQXRange>{TQXRange(4, 4), TQXRange(0, 4), TQXRange(0, 4)}));
    EXPECT_EQ(References_Current().DisplayOption_CustomPlay.SongIndex, -1);
    // The undo brings back 1-4,1-4, which the cancelled and unchanged cases below start from.
    ExpectOneStepBackTo(w, before, steps);

    // Cancelled, or confirmed unchanged: nothing written.
    const int stepsAfter = Steps(w);
    // The answer leaves the record as it got it. OK on an unchanged list must therefore end like
    // Cancel: false, the same text and no new step.
    for (const bool bConfirm : {false, true})
    {
        SCOPED_TRACE(bConfirm ? "confirmed unchanged" : "cancelled");
        TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_EditCustomPlayOrder>(
            QStringLiteral("TFormEditCustomPlayOrder"),
            [&](TrecZvk5FormInfo_EditCustomPlayOrder&) { return bConfirm; });
        EXPECT_FALSE(w->Operation_ComplexOrder_DetailSetupWithDialog());
        TZvk4DialogSeam::ClearAll();
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), stepsAfter);
        EXPECT_EQ(References_Current().DisplayOption_CustomPlay.SongIndex, -1);
    }
    // Confirmed with no piece: the order goes.
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_EditCustomPlayOrder>(
        QStringLiteral("TFormEditCustomPlayOrder"), TrecZvk5FormInfo_EditCustomPlayOrder(), true);
    // The default record holds no ranges, so confirming it removes the stored 1-4,1-4.
    EXPECT_TRUE(w->Operation_ComplexOrder_DetailSetupWithDialog());
    TZvk4DialogSeam::ClearAll();
    EXPECT_TRUE(AttachmentLines(w).isEmpty());
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), before);
}

TEST_F(PlayOrderWindowTest, TheSelectedPieceShowsOnTheScoreWhileTheDialogIsOpen)
{
    TFormZvk4Main* w = Open("1-2,5-7");
    ASSERT_NE(w, nullptr);
    // Shown first, so that the test can see the dialog hide this information and bring it back.
    References_Current().AuxInfo.SetVisibleToDefault();
    int areaIn = 0, areaOut = 0, redNumber = 0, blueNumber = 0, redElsewhere = 0;
    // Starting at -1 makes the later comparison with 0 fail if the dialog callback never ran.
    int areaBefore = -1;
    const bool bOk = RunDialog([w] { return w->Operation_ComplexOrder_DetailSetupWithDialog(); },
                               [&](TDialogDriver& d)
                               {
                                   // Counted before a piece is chosen, on a measure that will be
                                   // shaded, to show that the tint comes from the choice.
                                   areaBefore = CountIn(w, MeasureArea(w, 5), IsRangeArea);
                                   // Row 1 is the second piece, 5-7.
                                   d.SetIndex(QStringLiteral("lbPieces"), 1);
                                   // Measures 5 to 7 (4 to 6 from 0) are the piece.
                                   for (int m : {4, 5, 6})
                                       areaIn += CountIn(w, MeasureArea(w, m), IsRangeArea);
                                   // Measures 3 and 7 border the piece on either side, and measure
                                   // 0 belongs to the other piece, 1-2. None of them may be
                                   // shaded.
                                   for (int m : {0, 3, 7})
                                       areaOut += CountIn(w, MeasureArea(w, m), IsRangeArea);
                                   // The number of measure 5, inside the chosen piece, must be
                                   // red. Measure 1 is in the piece that was not chosen, so its
                                   // number must be blue with no red in it.
                                   redNumber = CountIn(w, NumberArea(w, 5), IsRed);
                                   redElsewhere = CountIn(w, NumberArea(w, 1), IsRed);
                                   blueNumber = CountIn(w, NumberArea(w, 1), IsBlue);
                                   EXPECT_FALSE(References_Current().AuxInfo.bShowReturn);
                                   d.Click(QStringLiteral("btnCancel"));
                               });
    EXPECT_FALSE(bOk);
    EXPECT_EQ(areaBefore, 0);
    EXPECT_GT(areaIn, 300);
    EXPECT_EQ(areaOut, 0);
    EXPECT_GT(redNumber, 5);
    EXPECT_EQ(redElsewhere, 0);
    EXPECT_GT(blueNumber, 5);
    // After the dialog the option is off again and the score shows no piece (looked at without
    // the auxiliary information, which came back).
    EXPECT_FALSE(References_Current().DisplayOption_CustomPlay.bEnable);
    // Enabled or not, an index left at 0 would still name a song after the dialog, so both fields
    // are checked.
    EXPECT_EQ(References_Current().DisplayOption_CustomPlay.SongIndex, -1);
    EXPECT_TRUE(References_Current().AuxInfo.bShowReturn);
    w->Operation_SetAuxInfoVisibleToNone(true);
    EXPECT_EQ(CountIn(w, MeasureArea(w, 5), IsRangeArea), 0);
    EXPECT_EQ(CountIn(w, NumberArea(w, 5), IsRed), 0);
    EXPECT_EQ(CountIn(w, NumberArea(w, 1), IsBlue), 0);
}

TEST_F(PlayOrderWindowTest, ThePlayWindowOpensTheDialogAndAChangedOrderRebuildsTheBuffer)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    // The form holds a pointer to the host, and declared in this order it is destroyed first.
    TZvk4PlayWindowHost host(*w);
    TZvk4FormPlay form(&host);
    // The buffer is made up front, so that the later checks can tell a command that keeps it from
    // one that drops it.
    ASSERT_TRUE(form.MakeBuffer(false));
    EXPECT_EQ(NoteInfoForContinueScrollInfo_Current().RepeatMeasureRangeArray, QList<TQXRange>{TQXRange(0, 8)});
    QAction* item = form.findChild<QAction*>(QStringLiteral("mnuPlayCustomPlayOrder"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), QStringLiteral("自定义反复…"));

    // Cancelled from the key: the buffer stays.
    int asked = 0;
    // The counter proves that the key and the menu item each reach the dialog once, which the
    // state of the buffer alone would not show.
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_EditCustomPlayOrder>(QStringLiteral("TFormEditCustomPlayOrder"),
                                                                    [&](TrecZvk5FormInfo_EditCustomPlayOrder&)
                                                                    {
                                                                        ++asked;
                                                                        return false;
                                                                    });
    // The key counts as handled even though the dialog is cancelled.
    EXPECT_TRUE(form.FormKeyDown(Qt::Key_F11, Qt::NoModifier));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form.bBufferIsMade_Get());

    // A new order from the menu item: a new buffer in that order.
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_EditCustomPlayOrder>(QStringLiteral("TFormEditCustomPlayOrder"),
                                                                    [&](TrecZvk5FormInfo_EditCustomPlayOrder& AInfo)
                                                                    {
                                                                        ++asked;
                                                                        AInfo.Data = {TQXRange(0, 4), TQXRange(0, 4)};
                                                                        return true;
                                                                    });
    item->trigger();
    TZvk4DialogSeam::ClearAll();
    EXPECT_EQ(asked, 2);
    // A changed order only marks the buffer as not made. It takes the MakeBuffer call below to
    // build it in the new order, with measures 1 to 4 played twice.
    EXPECT_FALSE(form.bBufferIsMade_Get());
    EXPECT_EQ(AttachmentLines(w), QStringList{OrderLine("1-4,1-4")});
    ASSERT_TRUE(form.MakeBuffer(false));
    EXPECT_EQ(NoteInfoForContinueScrollInfo_Current().RepeatMeasureRangeArray,
              (QList<TQXRange>{TQXRange(0, 4), TQXRange(0, 4)}));
}
