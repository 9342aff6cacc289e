// The batch marks over the selection's lines through their dialogs: bar numbers, line numbers,
// melody lines, beat drawings and solfège names added, replaced, deleted and undone.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormAddBeatDrawing.h"
#include "dialogs/TFormAddDoReMi.h"
#include "dialogs/TFormAddLineNumber.h"
#include "dialogs/TFormAddMelodyLines.h"
#include "dialogs/TZvk4FormAddBarNumber.h"
#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <functional>

// Runs the batch commands on small voices and compares the attachment lines, the editor text and
// the undo history. Kinds gives one entry for a sort of mark, with its dialog answer, its command
// and the lines expected, and the first test takes them all through the same cycle. The later
// tests check the range of a selection, runs that must change nothing, and refusals. A command
// works on the current selection, so the tests set it beforehand. PrintTo stands in QString's own
// namespace, where argument-dependent lookup lets GoogleTest find it and print failed comparisons
// as quoted text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Two lines of two measures each.
const QStringList cVoice{QStringLiteral("1 2 3 4 | 5 6 5 3 | $"), QStringLiteral("2 0 2 1 | 1- 3 3 |")};

class BatchMarksWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TZvk4DialogSeam::ClearAll();
        TMainWindowFixture::TearDown();
    }

    // Every line of the section reads back as an attachment with a symbol on the score.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        const QStringList lines = AttachmentLines(w);
        // Equal counts come first because the loop uses one index for both the model's attachments
        // and the text lines. A failed ASSERT leaves this helper only, and the calling test goes
        // on.
        ASSERT_EQ(model->Attachments_GetCount(), lines.size());
        for (int i = 0; i < int(lines.size()); ++i)
            EXPECT_GE(model->Attachments_GetAttachIndexFromAttachmentsIndex(i), 0) << lines[i].toStdString();
    }
};

// One kind: its dialog answered with the record (bDelete: the dialog's "删除"), then its command.
struct TKind
{
    const char* Name;
    // Stores the record for the dialog and opens nothing, so it has to be called before Run. The
    // test stores an answer once and then runs the command twice on it.
    std::function<void(bool bDelete)> Answer;
    // Returns whether the command did anything: the test expects false when the delete choice
    // finds no marks left.
    std::function<bool(TFormZvk4Main*)> Run;
    // The section's attachment lines after one run over the whole of cVoice, compared in this
    // order and to the last character.
    QStringList Expected;
};

std::vector<TKind> Kinds()
{
    return {
        {"bar numbers",
         [](bool bDelete)
         {
             TrecFormInfo_AddBarNumber info;
             info.SetToDefault();
             // With both values at 2, the four measures of cVoice get two numbers: 02 at the first
             // symbol of measure 2 and 04 at that of measure 4. Measures 1 and 3 stay bare
             // although they begin the lines.
             info.Value.Mode.Every = 2;
             info.Value.Mode.EveryCount = 2;
             info.bDelete = bDelete;
             TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk4FormAddBarNumber"), info, true);
         },
         [](TFormZvk4Main* w) { return w->Operation_AddBarNumber_Selection_WithDialog(false); },
         {
          QStringLiteral("Text@2,1(0.00,-2.00) = AttachText1, {bny:02,1,0.00}, {}, [], $FF000000, True, False, DrawOrderNormal"),
          QStringLiteral("Text@4,1(0.00,-2.00) = AttachText1, {bny:04,1,0.00}, {}, [], $FF000000, True, False, DrawOrderNormal"),
         }},
        {"line numbers",
         [](bool bDelete)
         {
             TrecFormInfo_AddLineNumber info;
             info.SetToDefault();
             // The number counts lines and not measures: the first line gets 07 at measure 1, and
             // the second gets 08 at measure 3, where it begins.
             info.Value.StartNumber = 7;
             info.bDelete = bDelete;
             TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormAddLineNumber"), info, true);
         },
         [](TFormZvk4Main* w) { return w->Operation_AddLineNumber_Selection_WithDialog(false); },
         {
          QStringLiteral("Text@1,1(-1.50,-0.50) = AttachText1, {bny:07,1}, {}, [], $FF000000, True, False, DrawOrderNormal"),
          QStringLiteral("Text@3,1(-1.50,-0.50) = AttachText1, {bny:08,1}, {}, [], $FF000000, True, False, DrawOrderNormal"),
         }},
        {"melody lines",
         [](bool bDelete)
         {
             // After five leading values the text lists pairs of position and pitch: the first
             // line's 1 2 3 4 5 6 5 3 gives 60, 62, 64, 65, 67, 69, 67, 64. In the second line the
             // rest breaks the melody. The single 2 before it gets no mark, so the mark hangs on
             // the third symbol, and the held 1- gives two points of pitch 60.
             TrecFormInfo_AddMelodyLines info;
             info.SetToDefault();
             info.bDelete = bDelete;
             TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormAddMelodyLines"), info, true);
         },
         [](TFormZvk4Main* w) { return w->Operation_AddMelodyLines_WithDialog(true, true, false); },
         {
          QStringLiteral("Text@1,1(11.01,-3.00) = AttachText1, {xlx:6.00,-1,0,True,False,22.40,60,29.57,62,36.74,64,43.90,65,51.34,67,58.51,69,65.68,67,72.85,64}, {}, [U], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@3,3(7.12,-3.00) = AttachText1, {xlx:6.00,-1,0,True,False,36.74,62,43.90,60,51.34,60,57.74,60,61.34,64,68.50,64}, {}, [U], $FF800000, False, False, DrawOrderNormal"),
         }},
        {"beat drawings",
         [](bool bDelete)
         {
             TrecFormInfo_AddBeatDrawing info;
             info.SetToDefault();
             // This record has no delete flag, so the action carries the choice. In the expected
             // texts the value after the meter is where the beat starts, 4 to a quarter: 0, 4, 8,
             // 12. The held 1- in measure 4 takes a single drawing that ends in 8 instead of 4,
             // and the next one starts at 8, so that measure has three drawings where the others
             // have four.
             info.Action = bDelete ? cBeatDrawingActionDelete : cBeatDrawingActionOK;
             TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormAddBeatDrawing"), info, true);
         },
         [](TFormZvk4Main* w) { return w->Operation_AddBeatDrawing_WithDialog(true, true, false); },
         {
          QStringLiteral("Text@1,1(1.99,2.25) = AttachText1, {hpf:4/4,0,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@1,2(1.99,2.25) = AttachText1, {hpf:4/4,4,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@1,3(1.99,2.25) = AttachText1, {hpf:4/4,8,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@1,4(2.05,2.25) = AttachText1, {hpf:4/4,12,4.50,0.83,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@2,1(1.99,2.25) = AttachText1, {hpf:4/4,0,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@2,2(1.99,2.25) = AttachText1, {hpf:4/4,4,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@2,3(1.99,2.25) = AttachText1, {hpf:4/4,8,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@2,4(1.99,2.25) = AttachText1, {hpf:4/4,12,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@3,1(1.99,2.25) = AttachText1, {hpf:4/4,0,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@3,2(1.99,2.25) = AttachText1, {hpf:4/4,4,4.50,0.80,1,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@3,3(1.99,2.25) = AttachText1, {hpf:4/4,8,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@3,4(2.05,2.25) = AttachText1, {hpf:4/4,12,4.50,0.83,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@4,1(2.58,2.25) = AttachText1, {hpf:4/4,0,4.50,0.56,0,8,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@4,2(1.99,2.25) = AttachText1, {hpf:4/4,8,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@4,3(1.99,2.25) = AttachText1, {hpf:4/4,12,4.50,0.80,0,4,}, {}, [D], $FF800000, False, False, DrawOrderNormal"),
         }},
        {"solfege names",
         [](bool bDelete)
         {
             TrecFormInfo_AddDoReMi info;
             info.SetToDefault();
             // Puts the octave after the name, as in do4. The rest at 3,2 gets no name and the
             // held 1- gets one, so measures 3 and 4 have three names each.
             info.Value.bWithOctaveNumber = true;
             info.bDeleteOnly = bDelete;
             TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormAddDoReMi"), info, true);
         },
         [](TFormZvk4Main* w) { return w->Operation_AddDoReMi_WithDialog(true, true, false); },
         {
          QStringLiteral("Text@1,1(0.00,-2.00) = AttachText1, do4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, re4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@1,3(0.00,-2.00) = AttachText1, mi4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@1,4(0.00,-2.00) = AttachText1, fa4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@2,1(0.00,-2.00) = AttachText1, sol4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@2,2(0.00,-2.00) = AttachText1, la4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@2,3(0.00,-2.00) = AttachText1, sol4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@2,4(0.00,-2.00) = AttachText1, mi4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@3,1(0.00,-2.00) = AttachText1, re4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@3,3(0.00,-2.00) = AttachText1, re4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@3,4(0.00,-2.00) = AttachText1, do4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@4,1(0.00,-2.00) = AttachText1, do4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@4,2(0.00,-2.00) = AttachText1, mi4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
          QStringLiteral("Text@4,3(0.00,-2.00) = AttachText1, mi4, {0.80, 1.00}, [ULR], $FF008000, False, False, DrawOrderNormal"),
         }},
    };
}

} // namespace

TEST_F(BatchMarksWindowTest, EachKindAddsReplacesDeletesAndUndoesOverTheSelectedLines)
{
    for (const TKind& kind : Kinds())
    {
        SCOPED_TRACE(kind.Name);
        TFormZvk4Main* w = OpenVoice(cVoice);
        ASSERT_NE(w, nullptr);
        TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
        // Reads the last index anew at each call, so the range fits the model as it is then. The
        // bar and line number commands refuse to run without a selection.
        auto selectAll = [w] { w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, w->GetSimpleBuffer()->Basic_GetLast())); };
        selectAll();
        const QString before = edit->GetLinesText();

        kind.Answer(false);
        ASSERT_TRUE(kind.Run(w));
        const QStringList added = AttachmentLines(w);
        EXPECT_EQ(added, kind.Expected);
        ExpectReadable(w);
        const QString once = edit->GetLinesText();

        // A second run writes the same marks again instead of doubling them.
        selectAll();
        // The result is left unchecked, and the comparison of the lines decides. The add answer
        // stored above still applies.
        kind.Run(w);
        EXPECT_EQ(AttachmentLines(w), added);

        // The dialog's delete choice removes them, and nothing is left to delete afterwards.
        kind.Answer(true);
        selectAll();
        EXPECT_TRUE(kind.Run(w));
        EXPECT_TRUE(AttachmentLines(w).isEmpty());
        const QString deleted = edit->GetLinesText();
        // Runs on the delete answer again. With no marks left it must report false and leave the
        // text alone.
        EXPECT_FALSE(kind.Run(w));
        EXPECT_EQ(edit->GetLinesText(), deleted);

        // Undo goes back step by step to the text the marks were added to.
        PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->GetLinesText(), once);
        // Two presses lead from the deleted state back to the text without marks, so neither the
        // repeated add nor the empty delete may have taken an undo step. Had the repeat taken one,
        // this press would still show the marks.
        PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->GetLinesText(), before);
        // Drops the window, so that the next kind starts with its own text and undo history.
        Windows.clear();
    }
}

TEST_F(BatchMarksWindowTest, OnlyTheSelectedLinesAndOnlyTheirKindChange)
{
    TFormZvk4Main* w = OpenVoice(cVoice);
    ASSERT_NE(w, nullptr);
    TrecDataForAddLineNumber lineNumbers;
    TrecDataForAddBarNumber barNumbers;
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, w->GetSimpleBuffer()->Basic_GetLast()));
    ASSERT_TRUE(w->Operation_AddLineNumber_Selection_NoDialog(lineNumbers, false, true, true));
    ASSERT_TRUE(w->Operation_AddBarNumber_Selection_NoDialog(barNumbers, false));
    const QStringList both = AttachmentLines(w);
    // Two lines give two line numbers, at indexes 0 and 1, followed by two bar numbers at 2 and 3.
    // The indexes used below rest on this order.
    ASSERT_EQ(both.size(), 4);

    // The second line alone, numbered from 9: the first line's number stays.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(11, 13));
    // Basic indexes start at 0 and the first line takes 0 to 10 with its barlines and its $, so 11
    // to 13 are the 2 0 2 that open the second line. The numbering starts at the selection:
    // measure 3 becomes 09, where counting 9 from the start of the score would give 11.
    barNumbers.Mode.Start = 9;
    ASSERT_TRUE(w->Operation_AddBarNumber_Selection_NoDialog(barNumbers, false));
    QStringList expected = both;
    // The second line's old bar number goes, and its replacement is expected at the end of the
    // list and not in the old place.
    expected.removeAt(3);
    expected << QStringLiteral("Text@3,1(-0.50,-2.00) = AttachText1, {bny:09,1,0.00}, {}, [], $FF000000, True, "
                               "False, DrawOrderNormal");
    EXPECT_EQ(AttachmentLines(w), expected);
    ExpectReadable(w);

    // Deleting the bar numbers of the whole score keeps the line numbers, and the reverse.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, w->GetSimpleBuffer()->Basic_GetLast()));
    // The last argument asks for deletion, which has to remove both the first line's number and
    // the 09, whatever the record's start value. Line numbers are also written as bny, but without
    // the third value, so a match on that name alone would take them too.
    ASSERT_TRUE(w->Operation_AddBarNumber_Selection_NoDialog(barNumbers, true));
    EXPECT_EQ(AttachmentLines(w), both.mid(0, 2));
    ASSERT_TRUE(w->Operation_AddLineNumber_Selection_NoDialog(lineNumbers, true, true, true));
    EXPECT_TRUE(AttachmentLines(w).isEmpty());
}

TEST_F(BatchMarksWindowTest, NothingToDoChangesNothingAndTakesNoUndoStep)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        std::function<bool(TFormZvk4Main*)> Run;
    };
    // In the "no selection" case the third argument is true, and the missing selection is enough
    // for a false result. The rest and delete cases pass false there, so they fail for the reason
    // in their names: no notes to draw a line through, no drawings to remove.
    const TCase cases[] = {
        {"empty score", {QString()},
         [](TFormZvk4Main* w) { return w->Operation_AddDoReMi_NoDialog(TrecDoReMiOperationInfo(), false, true, true); }},
        {"only rests", {QStringLiteral("0 0 0 0 |")},
         [](TFormZvk4Main* w)
         { return w->Operation_AddMelodyLines_NoDialog(TrecMelodyLinesOperationInfo(), false, false, true); }},
        {"no selection", cVoice,
         [](TFormZvk4Main* w) { return w->Operation_AddDoReMi_NoDialog(TrecDoReMiOperationInfo(), false, true, true); }},
        {"nothing to delete", cVoice,
         [](TFormZvk4Main* w)
         { return w->Operation_AddBeatDrawing_NoDialog(TrecBeatDrawingOperationInfo(), true, false, true); }},
        {"dialog cancelled", cVoice,
         [](TFormZvk4Main* w)
         {
             // The false at the end makes the dialog count as cancelled, so the contents of the
             // record do not matter.
             TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormAddMelodyLines"), TrecFormInfo_AddMelodyLines(), false);
             return w->Operation_AddMelodyLines_WithDialog(true, true, false);
         }},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenVoice(c.Voice);
        ASSERT_NE(w, nullptr);
        const QString before = w->ABCSynRichEdit()->GetLinesText();
        const int undoSteps = w->UndoRedoBuffer()->Count();
        EXPECT_FALSE(c.Run(w));
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), undoSteps);
        Windows.clear();
    }

    // Without an undo item the marks go in and the undo history stays as it was.
    TFormZvk4Main* w = OpenVoice(cVoice);
    ASSERT_NE(w, nullptr);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, w->GetSimpleBuffer()->Basic_GetLast()));
    const int undoSteps = w->UndoRedoBuffer()->Count();
    EXPECT_TRUE(w->Operation_AddDoReMi_NoDialog(TrecDoReMiOperationInfo(), false, true, false));
    // The voice has sixteen beats; the rest and the dash of 1- get no name, which leaves 14.
    EXPECT_EQ(AttachmentLines(w).size(), 14);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), undoSteps);
}

TEST_F(BatchMarksWindowTest, TheCommandsRefuseOutsideTheirModesWithTheirMessages)
{
    TFormZvk4Main* w = OpenVoice(cVoice);
    ASSERT_NE(w, nullptr);
    const QString before = w->ABCSynRichEdit()->GetLinesText();
    // The bar and line numbers want a selection.
    EXPECT_FALSE(w->Operation_AddBarNumber_Selection_WithDialog(false));
    EXPECT_FALSE(w->Operation_AddLineNumber_Selection_WithDialog(false));
    // The same message twice, once from each of the two commands.
    EXPECT_EQ(Messages, QStringList(2, QStringLiteral("必须在标准模式，抹黑若干音符，然后才能进行此操作.")));
    Messages.clear();

    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    // The first argument says whether a refusal is reported. With false these two commands stay
    // silent, and with true they give their messages below.
    EXPECT_FALSE(w->Operation_AddMelodyLines_WithDialog(false, true, false));
    EXPECT_FALSE(w->Operation_AddBeatDrawing_WithDialog(false, true, false));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(w->Operation_AddMelodyLines_WithDialog(true, true, false));
    EXPECT_FALSE(w->Operation_AddBeatDrawing_WithDialog(true, true, false));
    // The solfège names say it even when asked not to.
    EXPECT_FALSE(w->Operation_AddDoReMi_WithDialog(false, true, false));
    // The messages stand in the order of the calls. The melody line text lacks the 下 that the
    // other two have, so the three strings are not interchangeable.
    EXPECT_EQ(Messages, QStringList({QStringLiteral("必须在标准模式进行此操作."),
                                     QStringLiteral("必须在标准模式下进行此操作."),
                                     QStringLiteral("必须在标准模式下进行此操作.")}));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
}
