// Interlude brackets toggled by key, each toggle one undo step or nothing at all, and drum
// notes through the drum dialog.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormChangeNoteToDrum.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

// Opens a window on a one-line voice, places a selection or caret by symbol index, sends a key or
// calls the operation, then compares the whole text and the undo count. Static hooks on the main
// window stand in for the drum dialog and can stop a bracket toggle partway, so they must be
// cleared after each test. Indices count barlines and brackets as well as notes, so they shift
// once something has been inserted. PrintTo makes GoogleTest show a QString as quoted text when a
// comparison fails.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class DrumsAndAccompWindowTest : public TMainWindowFixture
{
protected:
    // The hooks are static and outlive a test. One of them captures test locals by reference, so
    // it has to go even when an ASSERT leaves the test early.
    void TearDown() override
    {
        TFormZvk4Main::ChangeNoteToDrumHook = nullptr;
        TFormZvk4Main::ToggleAccompMarkerStepHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // ALast below AFirst gives an empty selection, in effect a caret just after symbol AFirst:
    // Select(w, 0, -1) makes the next insertion land between symbols 0 and 1.
    static void Select(TFormZvk4Main* w, int AFirst, int ALast)
    {
        TrecZvk4Selection s;
        if (ALast < AFirst)
            s.InitializeToEmpty(AFirst, true);
        else
            s.InitializeFromBasicIndexRange(TQXRange::Create2(AFirst, ALast));
        w->SetSelection(s);
    }

};

} // namespace

TEST_F(DrumsAndAccompWindowTest, NineTogglesTheBracketsOneUndoStepEach)
{
    //                                         0 1 2 3 4 5 6 7 8
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    ASSERT_NE(w, nullptr);
    const QString original = w->ABCSynRichEdit()->GetLinesText();
    const int steps = w->UndoRedoBuffer()->Count();

    Select(w, 1, 2);
    Key(w, Qt::Key_9);
    EXPECT_EQ(Voice(w), QStringLiteral("1 ( 2 3 ) 4 | 5 6 7 1 |"));
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 1);
    const QString bracketed = w->ABCSynRichEdit()->GetLinesText();

    // Exactly the interlude, brackets included: both go.
    Select(w, 1, 4);
    Key(w, Qt::Key_9);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 2);

    // Less than the interlude overlaps it: nothing.
    w->Operation_Undo();
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), bracketed);
    Select(w, 2, 3);
    Key(w, Qt::Key_9);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), bracketed);

    // Had the refused key recorded a step of its own, this undo would take back that step and the
    // brackets would still be there.
    w->Operation_Undo();
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original);
}

// Runs the toggle once adding and once removing brackets, and stops it at step 2. The half already
// done must be rolled back in the text, the undo count, the redo state and the selection alike.
TEST_F(DrumsAndAccompWindowTest, ASecondBracketThatDoesNotGoLeavesTextAndRingAsBefore)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        int First, Last;
    };
    const TCase Cases[] = {
        {"adding", "1 2 3 4 | 5 6 7 1 |", 1, 2},
        {"removing", "1 ( 2 3 ) 4 | 5 6 7 1 |", 1, 4},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TFormZvk4Main* w = OpenVoice(QString::fromUtf8(C.Voice));
        ASSERT_NE(w, nullptr);
        const QString opened = w->ABCSynRichEdit()->GetLinesText();
        // One edit before, which the next Ctrl+Z must take back alone.
        Select(w, 0, -1);
        ASSERT_TRUE(w->Operation_ChangeNote_Octave(false));
        const QString before = w->ABCSynRichEdit()->GetLinesText();
        const int steps = w->UndoRedoBuffer()->Count();
        const bool bCanRedo = w->UndoRedoBuffer()->CanRedo();

        // False is returned for step 2 alone, so the operation fails after its first step has been
        // let through.
        TFormZvk4Main::ToggleAccompMarkerStepHook = [](int AStep) { return AStep != 2; };
        Select(w, C.First, C.Last);
        const TrecZvk4Selection selection = w->GetSimpleBuffer()->Selection_Get();
        EXPECT_FALSE(w->Operation_ToggleAccompMarker_Selection_New());
        TFormZvk4Main::ToggleAccompMarkerStepHook = nullptr;

        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
        EXPECT_EQ(w->UndoRedoBuffer()->CanRedo(), bCanRedo);
        EXPECT_EQ(w->GetSimpleBuffer()->Selection_GetBasicRange(), selection.GetBasicIndexRange());
        // Ctrl+Z takes back only the edit before.
        w->Operation_Undo();
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), opened);
        Windows.clear();
    }
}

TEST_F(DrumsAndAccompWindowTest, ShiftNineAndZeroPutBracketsAtTheCaret)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 |"));
    ASSERT_NE(w, nullptr);
    // Starts from a nonzero count, since otherwise the check for 0 after the key would pass even
    // if the key left the counter alone.
    TZvk4SimpleBuffer::TypedNoteCount = 3;
    Select(w, 0, -1);
    Key(w, Qt::Key_ParenLeft, Qt::ShiftModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1 ( 2 3 |"));
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);
    // The "(" typed before took index 1, so the last note is now symbol 3.
    Select(w, 3, -1);
    Key(w, Qt::Key_ParenRight, Qt::ShiftModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1 ( 2 3 ) |"));
}

TEST_F(DrumsAndAccompWindowTest, CtrlYConvertsTheSelectionOrInsertsAtTheCaret)
{
    //                                         0 1  2  3
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2_ 3_ 4 |"));
    ASSERT_NE(w, nullptr);
    TrecZvk4FormInfo_ChangeNoteToDrum seen;
    QString answer = QStringLiteral("大");
    // Replaces the dialog: it keeps a copy of what was offered before writing the answer, and an
    // empty answer counts as Cancel.
    TFormZvk4Main::ChangeNoteToDrumHook = [&](TrecZvk4FormInfo_ChangeNoteToDrum& AInfo)
    {
        seen = AInfo;
        AInfo.Value = answer;
        return !answer.isEmpty();
    };
    const int steps = w->UndoRedoBuffer()->Count();

    // The selection starts in the middle of a beat: the preview starts on the beat.
    Select(w, 2, 3);
    Key(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(seen.bInsertChar);
    // The beat starts at 2_ (index 1) and the selection at 3_ (index 2), hence an offset of one
    // note. The quarter note before that beat makes its position two eighths.
    EXPECT_EQ(seen.NoteOffset_FullBeat, 1);
    EXPECT_EQ(seen.InitBeatPos_8thCount_FullBeat, 2);
    EXPECT_EQ(seen.InitMeter_FullBeat.FenZi, 4);
    EXPECT_EQ(seen.ABCText_Voice.simplified(), QStringLiteral("2_ 3_ 4"));
    // One drum character converts one note: 3_ becomes X大_ and keeps its underline, while the
    // selected 4 has no character left and stays.
    EXPECT_EQ(Voice(w), QStringLiteral("1 2_ X大_ 4 |"));
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 1);
    EXPECT_TRUE(w->GetSimpleBuffer()->Selection_IsEmpty());

    answer = QStringLiteral("仓 0");
    Select(w, 0, -1);
    Key(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(seen.bInsertChar);
    EXPECT_EQ(Voice(w), QStringLiteral("1 X仓 0 2_ X大_ 4 |"));

    // Cancel changes nothing.
    answer.clear();
    const QString before = w->ABCSynRichEdit()->GetLinesText();
    Key(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 2);
}

// The expected characters are neighbours in Unicode: 大 is U+5927, one step down the page gives
// U+5928, and two steps up from there give U+5926.
TEST_F(DrumsAndAccompWindowTest, PageKeysStepTheHighlightedDrum)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("X大 2 |"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    TrecZvk4Highlight h;
    h.InitializeToBasic(0);
    w->SetHighlight(h);
    Key(w, Qt::Key_PageDown);
    EXPECT_EQ(Voice(w), QStringLiteral("X夨 2 |"));
    Key(w, Qt::Key_PageUp);
    Key(w, Qt::Key_PageUp);
    EXPECT_EQ(Voice(w), QStringLiteral("X夦 2 |"));
    // Symbol 1 is the plain note 2, not a drum, so the operation must refuse and leave the text
    // alone.
    h.InitializeToBasic(1);
    w->SetHighlight(h);
    const QString before = w->ABCSynRichEdit()->GetLinesText();
    EXPECT_FALSE(w->Operation_AdjustDrumChar_Highlight(false));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
}
