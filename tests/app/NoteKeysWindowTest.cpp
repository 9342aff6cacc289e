// The note keys on the score panel of a window: octaves, accidentals, durations, dots and
// dashes, each one undo step.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormEditNote.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

#include <gtest/gtest.h>

// The tests press keys or call note commands on a window opened with a short voice text and
// compare the whole voice text after each step. Most steps build on the text the step before left,
// so the order of the table rows and key presses matters. Hooks stand in for the yes/no question
// and the note dialog, and refusals are read from the fixture's Messages. Undo and redo are
// checked by going back over the last steps. PrintTo sits in the global namespace beside QString,
// where gtest finds it, so failures show readable text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class NoteKeysWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        // The hooks and the typed-note count are static and would carry over into the next test;
        // the hooks' lambdas also refer to locals of the test that set them.
        TFormZvk4Main::YesNoHook = nullptr;
        TFormZvk4Main::EditNoteHook = nullptr;
        TZvk4SimpleBuffer::TypedNoteCount = 0;
        TMainWindowFixture::TearDown();
    }

};

} // namespace

TEST_F(NoteKeysWindowTest, OctavesAccidentalsDurationsDotsAndDashesByKey)
{
    //                                 0 1 2 3 4 5 6 7  8
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 1 5 5 | 6 6 5- |"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    struct TStep
    {
        int After; // the caret right of this symbol
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        const char* Voice;
    };
    // Each row starts from the voice text of the row above. In the first three rows symbol 2 goes
    // 5, 5g, 5gg and back to 5g: the backquote lowers it by an octave and the tilde raises it.
    const TStep Steps[] = {
        {2, Qt::Key_QuoteLeft, Qt::NoModifier, "1 1 5g 5 | 6 6 5- |"},
        {2, Qt::Key_QuoteLeft, Qt::NoModifier, "1 1 5gg 5 | 6 6 5- |"},
        {2, Qt::Key_AsciiTilde, Qt::ShiftModifier, "1 1 5g 5 | 6 6 5- |"},
        {0, Qt::Key_Apostrophe, Qt::NoModifier, "1d 1 5g 5 | 6 6 5- |"},
        {1, Qt::Key_NumberSign, Qt::ShiftModifier, "1d #1 5g 5 | 6 6 5- |"},
        {5, Qt::Key_Slash, Qt::NoModifier, "1d #1 5g 5 | 6_ 6 5- |"},
        {5, Qt::Key_Slash, Qt::NoModifier, "1d #1 5g 5 | 6__ 6 5- |"},
        {6, Qt::Key_Period, Qt::NoModifier, "1d #1 5g 5 | 6__ 6. 5- |"},
        {3, Qt::Key_Minus, Qt::NoModifier, "1d #1 5g 5- | 6__ 6. 5- |"},
        {7, Qt::Key_Minus, Qt::NoModifier, "1d #1 5g 5- | 6__ 6. 5-- |"},
    };
    QString before;
    for (const TStep& s : Steps)
    {
        SCOPED_TRACE(s.Voice);
        w->SetCaretPosFromBasicIndex(s.After, true);
        // After the loop this holds the text just before the last row, which the first undo must
        // bring back.
        before = edit->GetLinesText();
        // A value other than 0 is set before every key, so the 0 expected after the loop must come
        // from the last row's key.
        TZvk4SimpleBuffer::TypedNoteCount = 2;
        Key(w, s.QtKey, s.Modifiers);
        EXPECT_EQ(Voice(w), QString::fromUtf8(s.Voice));
    }
    // The duration commands start the count of typed notes again.
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);

    const QString last = edit->GetLinesText();
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->GetLinesText(), before);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    // The second undo takes back the dash on symbol 3, which leaves the text of the eighth row.
    EXPECT_EQ(Voice(w), QStringLiteral("1d #1 5g 5 | 6__ 6. 5- |"));
    Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->GetLinesText(), last);
}

TEST_F(NoteKeysWindowTest, KeysOnASelection)
{
    //                                 0 1 2 3 4 5 6 7
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 |"));
    ASSERT_NE(w, nullptr);
    // Both ends are included: 1 to 5 covers the notes 2, 3, 4, the barline and the 5. The barline
    // is passed over.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 5));
    Key(w, Qt::Key_QuoteLeft);
    EXPECT_EQ(Voice(w), QStringLiteral("1 2g 3g 4g | 5g 6 7 |"));
    // The selection is not set again, so this also shows that the octave key kept it.
    Key(w, Qt::Key_Slash);
    EXPECT_EQ(Voice(w), QStringLiteral("1 2g_ 3g_ 4g_ | 5g_ 6 7 |"));
    Key(w, Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1 2g__ 3g__ 4g__ | 5g__ 6 7 |"));
    // Alt+2 leaves the selection emptied at its caret.
    EXPECT_TRUE(w->GetSimpleBuffer()->Selection_IsEmpty());

    // A note key gives every selected note that pitch; more than four symbols ask first.
    QStringList questions;
    bool bAnswer = false;
    // The lambda reads bAnswer by reference, so changing the variable later changes the answer
    // without a new hook.
    TFormZvk4Main::YesNoHook = [&](const QString& AText, const QString& ATitle)
    {
        questions << ATitle + QLatin1Char(':') + AText;
        return bAnswer;
    };
    // Five symbols are selected, and the barline counts as one of them, which is enough for the
    // question to be asked.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 5));
    Key(w, Qt::Key_5);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("询问:警告：此操作会将选区内的所有音符改成相同的音高(5)！")));
    EXPECT_EQ(Voice(w), QStringLiteral("1 2g__ 3g__ 4g__ | 5g__ 6 7 |"));
    bAnswer = true;
    // The refused question left the selection in place, so the same key asks again. This time the
    // pitch is replaced: 2g__ becomes 5__, losing its octave mark and keeping its underlines.
    Key(w, Qt::Key_5);
    EXPECT_EQ(Voice(w), QStringLiteral("1 5__ 5__ 5__ | 5__ 6 7 |"));
    EXPECT_TRUE(w->GetSimpleBuffer()->Selection_IsEmpty());
    // The last selected symbol was 5, so the position right of it is 6.
    EXPECT_EQ(w->GetSimpleBuffer()->GetCaretRightPos(), 6);
    // Four symbols do not ask.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(4, 7));
    Key(w, Qt::Key_3);
    // The count is still 2, one for each press of the 5 key above.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(Voice(w), QStringLiteral("1 5__ 5__ 5__ | 3__ 3 3 |"));
}

TEST_F(NoteKeysWindowTest, CommandsOutsideTheStandardMode)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    const QString text = w->ABCSynRichEdit()->GetLinesText();
    w->SetCaretPosFromBasicIndex(1, true);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    // Earlier messages are dropped so that the next comparison sees only the refusal's own.
    Messages.clear();
    EXPECT_FALSE(w->Operation_ChangeNote_SetDuration_Caret(sd8th));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("必须在标准模式操作.")});
    EXPECT_FALSE(w->Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    EXPECT_FALSE(w->Operation_SetUnderline_CaretOrSelection(1));
    EXPECT_FALSE(w->Operation_ChangeNote_SetAccidental_CaretOrSelection(ssSharp, false));
    EXPECT_FALSE(w->Operation_EditSymbol_Note(setAdd, -1, false, QStringLiteral("5")));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);

    // In the extend mode the highlighted note is changed from its text.
    w->GetSimpleBuffer()->Highlight_SetToBasic(2);
    // With the third argument true the command reports success but leaves the text alone; the same
    // call with false writes the note.
    EXPECT_TRUE(w->Operation_EditSymbol_Note(setChange, -1, true, QStringLiteral("6_")));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
    EXPECT_TRUE(w->Operation_EditSymbol_Note(setChange, -1, false, QStringLiteral("6_")));
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 6_ 4 |"));
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetBasicIndex(), 2);
    for (const TZvk4EditMode mode : {emPage, emLayout})
    {
        ASSERT_TRUE(w->Operation_SetEditMode(mode));
        // Naming symbol 0 outright does not help: these two modes refuse the change.
        EXPECT_FALSE(w->Operation_EditSymbol_Note(setChange, 0, false, QStringLiteral("5")));
    }
}

TEST_F(NoteKeysWindowTest, ANoteFromTheNoteDialog)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 | 3"));
    ASSERT_NE(w, nullptr);
    TrecZvk4FormInfo_EditNote asked;
    TFormZvk4Main::EditNoteHook = [&](TrecZvk4FormInfo_EditNote& AInfo)
    {
        // The record is copied before it is changed, so asked shows what the dialog would have
        // started from.
        asked = AInfo;
        AInfo.Value.ABCText = QStringLiteral("7d_");
        return true;
    };
    TrecZvk4FormInfo_EditNote info;
    info.SetToDefault();
    // This only fills the record. The note enters the text through Operation_EditSymbol_Note
    // below.
    ASSERT_TRUE(w->ExecuteEditNote(info));
    EXPECT_EQ(asked.Value.ABCText, QStringLiteral("1"));
    EXPECT_EQ(asked.EditType, setAdd);

    w->SetCaretPosFromBasicIndex(1, true);
    // Index -1 means the caret's place here: the note goes in right of symbol 1, becomes symbol 2,
    // and the caret ends at 3. The next call names symbol 0 and leaves the caret out of it.
    ASSERT_TRUE(w->Operation_EditSymbol_Note(info.EditType, -1, false, info.Value.ABCText));
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 7d_ | 3"));
    EXPECT_EQ(w->GetSimpleBuffer()->GetCaretRightPos(), 3);
    ASSERT_TRUE(w->Operation_EditSymbol_Note(setChange, 0, false, QStringLiteral("{5}1.")));
    EXPECT_EQ(Voice(w), QStringLiteral("{5}1. 2 7d_ | 3"));
    EXPECT_FALSE(w->Operation_EditSymbol_Note(setRemove, 0, false, QStringLiteral("{5}1.")));
    // A text of two notes is refused for one symbol.
    EXPECT_FALSE(w->Operation_EditSymbol_Note(setChange, 0, false, QStringLiteral("1 2")));
    // One undo takes back the change of symbol 0, so neither refused call left a step.
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 7d_ | 3"));
}

TEST_F(NoteKeysWindowTest, DurationStepsAndTheFirstNoteOfASelection)
{
    //                                 0 1  2 3 4   5  6
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2_. | 3 4------- 5 6"));
    ASSERT_NE(w, nullptr);
    struct TStep
    {
        int First, Last; // Last < First: the caret right of First
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        const char* Voice;
    };
    // Counted in quarters, Ctrl+Left takes 1 to the dotted eighth, 0.75, and Ctrl+Right goes back
    // to 1 and on to 1.5. With Shift as well, the step below 1 is the triple-dotted eighth: 0.5 +
    // 0.25 + 0.125 + 0.0625 = 0.9375. In the selection rows the other notes take the first note's
    // whole duration, so a plain 3 becomes 3_.. after 2_.. does. Seven dashes are followed by
    // none, which turns 4------- into 4.
    const TStep Steps[] = {
        // Ctrl+Left and Ctrl+Right along the plain and single-dotted values, with Shift through all.
        {0, -1, Qt::Key_Left, Qt::ControlModifier, "1_. 2_. | 3 4------- 5 6"},
        {0, -1, Qt::Key_Right, Qt::ControlModifier, "1 2_. | 3 4------- 5 6"},
        {0, -1, Qt::Key_Right, Qt::ControlModifier, "1. 2_. | 3 4------- 5 6"},
        {0, -1, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, "1 2_. | 3 4------- 5 6"},
        {0, -1, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, "1_... 2_. | 3 4------- 5 6"},
        // Dots and dashes of a selection follow its first note.
        {1, 3, Qt::Key_Period, Qt::NoModifier, "1_... 2_.. | 3_.. 4------- 5 6"},
        {2, 3, Qt::Key_Period, Qt::NoModifier, "1_... 2_.. | 3_.. 4------- 5 6"},
        {4, 5, Qt::Key_Minus, Qt::NoModifier, "1_... 2_.. | 3_.. 4 5 6"},
        {5, 6, Qt::Key_L, Qt::NoModifier, "1_... 2_.. | 3_.. 4 5- 6-"},
        // Shift+Minus cycles the underline of the caret note.
        {6, -1, Qt::Key_Underscore, Qt::ShiftModifier, "1_... 2_.. | 3_.. 4 5- 6_"},
    };
    for (const TStep& s : Steps)
    {
        SCOPED_TRACE(s.Voice);
        if (s.Last < s.First)
            w->SetCaretPosFromBasicIndex(s.First, true);
        else
            w->SetSelectionFromBasicIndexRange(TQXRange::Create2(s.First, s.Last));
        Key(w, s.QtKey, s.Modifiers);
        EXPECT_EQ(Voice(w), QString::fromUtf8(s.Voice));
    }
    // What changes nothing takes no undo step: no underline on a quarter, a dot on a 64th.
    w->SetCaretPosFromBasicIndex(4, true);
    // Symbol 4 is already a plain quarter here, so removing its underlines changes nothing.
    Key(w, Qt::Key_0, Qt::AltModifier);
    ASSERT_TRUE(w->Operation_ChangeNote_SetDuration_Caret(sd64th));
    const QString sixtyFourth = w->ABCSynRichEdit()->GetLinesText();
    EXPECT_FALSE(w->Operation_ChangeNote_ToggleRightDot_CaretOrSelection());
    EXPECT_FALSE(w->Operation_ChangeNote_SetDuration_Caret(sd64th));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), sixtyFourth);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1_... 2_.. | 3_.. 4 5- 6_"));
    // The first undo took back the 64th; this one must reach the Shift+Minus row, which shows that
    // Alt+0 and the two refused calls added no step between them.
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1_... 2_.. | 3_.. 4 5- 6-"));
}
