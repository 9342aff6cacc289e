// The transposition commands of a window: Ctrl+Up and Ctrl+Down, the transposition dialog with
// its accidental repair and key change as one undo step, and the pitch tools' dialogs.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TFormAddOrRemoveAccidental.h"
#include "dialogs/TFormZvk5StaffToJP.h"
#include "dialogs/TZvk4FormTranspose.h"
#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

// Runs the pitch commands of a window and compares the resulting score text, and in places the
// model. Static hooks on TFormZvk4Main take the place of the dialogs: a command hands its settings
// record to the hook by reference, the hook may check the defaults and edit fields, and its result
// stands for OK (true) or Cancel (false). Each test then reads the text back and uses Ctrl+Z to
// check that one step takes a command back. PrintTo is found by GoogleTest through QString's
// namespace and makes a failed comparison print readable text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class TransposeWindowTest : public TMainWindowFixture
{
protected:
    // The hooks are static and outlive the test, and one of them captures a local counter by
    // reference, so a hook left set could be called later with a dangling reference.
    void TearDown() override
    {
        TFormZvk4Main::TransposeHook = nullptr;
        TFormZvk4Main::RewriteAccidentalHook = nullptr;
        TFormZvk4Main::AddOrRemoveAccidentalHook = nullptr;
        TFormZvk4Main::StaffToJPHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // Keeps the file's LF line ends; the caller turns them into CR before comparing with the
    // editor. An unreadable file gives an empty string, which the caller must rule out first.
    static QString ReadGolden(const QString& AName)
    {
        QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/transpose/") + AName);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }
};

} // namespace

TEST_F(TransposeWindowTest, DialogTransposesTheWholeScoreWithAKeyChangeInOneUndoStep)
{
    // A tune in bB written in C: two semitones up with the key change it reads in bB, sounding
    // as before.
    TFormZvk4Main* w = OpenVoice(QStringLiteral("b7d 2 4 b7 | 6 4 5 - | b3 2 1 b7d | b7d - - - |]"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    const QString before = edit->GetLinesText();
    // Copied before the command, since symbol 1, the first 2 of the tune, is rewritten by it; the
    // new pitches are compared with this copy.
    const QList<std::uint8_t> sounding = w->GetSimpleBuffer()->Basic_GetSymbol(1)->CalcInfo.MidiNotes;
    int asked = 0;
    TFormZvk4Main::TransposeHook = [&asked](TrecZvk4FormInfo_Transpose& AInfo)
    {
        ++asked;
        EXPECT_EQ(AInfo.OldKey, 0);
        EXPECT_EQ(AInfo.Offset, 0);
        EXPECT_TRUE(AInfo.bAddKeyChange);
        AInfo.Offset = 2;
        return true;
    };
    // From the menu item 工具 > 记谱变换 > 移调….
    QAction* item = w->findChild<QAction*>(QStringLiteral("mnuNotationTransform_Transpose"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("移调…"));
    item->trigger();
    EXPECT_EQ(asked, 1);
    const QString golden = ReadGolden(QStringLiteral("bb_tune_up2.zvkabc"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(edit->GetLinesText(), QString(golden).replace(QLatin1Char('\n'), QLatin1Char('\r')));
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    int attach = -1;
    TrecZvk4KeySignature key;
    // The key change must hang on symbol 0, the start of the score, so that the whole tune is read
    // in the new key.
    ASSERT_TRUE(model->Basic_WithAttachText_KeyChange(0, attach, key));
    EXPECT_EQ(key.ToABCString(false), QStringLiteral("1=bB"));
    // The notes sound as they did.
    EXPECT_EQ(model->Basic_GetSymbol(1)->CalcInfo.MidiNotes, sounding);

    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->GetLinesText(), before);

    // Beyond an octave no note moves, and no key change is written that would change the sound.
    TFormZvk4Main::TransposeHook = [](TrecZvk4FormInfo_Transpose& AInfo)
    {
        AInfo.Offset = 14;
        return true;
    };
    EXPECT_FALSE(w->Operation_Transpose_Selection_WithDialog_Semitone());
    EXPECT_EQ(edit->GetLinesText(), before);

    // Cancel changes nothing; nor does the dialog outside the standard mode.
    TFormZvk4Main::TransposeHook = [](TrecZvk4FormInfo_Transpose&) { return false; };
    EXPECT_FALSE(w->Operation_Transpose_Selection_WithDialog_Semitone());
    EXPECT_EQ(edit->GetLinesText(), before);
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    EXPECT_FALSE(w->Operation_Transpose_Selection_WithDialog_Semitone());
    // The cancelling hook is still set, so false alone wouldn't prove the refusal; the message
    // shows that the mode was the reason.
    EXPECT_EQ(Messages.value(Messages.size() - 1), QStringLiteral("此操作要求必须在标准模式进行."));
}

TEST_F(TransposeWindowTest, DialogRepairsASpellingTheSelectionGotWrong)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 5 #4 1 |]"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    const QString before = edit->GetLinesText();
    TFormZvk4Main::TransposeHook = [](TrecZvk4FormInfo_Transpose& AInfo)
    {
        AInfo.Offset = -1;
        AInfo.bAddKeyChange = false;
        return true;
    };
    // Create2 takes the first and last index, both included: 1 to 2 is "5 #4", and the outer 1s
    // stay. In the result, the #b before the second 4 is the repair that cancels the sharp in
    // force from the note before.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 2));
    ASSERT_TRUE(w->Operation_Transpose_Selection_WithDialog_Semitone());
    // "5 #4" a semitone down is "#4 4", whose 4 the sharp before it would raise.
    EXPECT_EQ(Voice(w), QStringLiteral("1 #4 #b4 1 |]"));
    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->GetLinesText(), before);
}

// The temporary voices attached inside the transposed range move with it; those outside stay.
TEST_F(TransposeWindowTest, DialogTransposesTheTemporaryVoicesInItsRange)
{
    // One temporary voice in each of two measures, given as attachment lines with the measure
    // number after the @. Only the first lies in the selection made below, so the second must come
    // through unchanged.
    const QString file = WriteVoiceDoc({QStringLiteral("1 2 3 4 | 5 6 7 1g |]")}, QStringLiteral("voices.zvkabc"),
                                       {QStringLiteral("Branch@1,1(0.00,-3.00) = False, 4, 4, 0.000, {1 3 5 b7d}"),
                                        QStringLiteral("Branch@2,1(0.00,-3.00) = False, 4, 4, 0.000, {5 3}")});
    ASSERT_FALSE(file.isEmpty());
    TFormZvk4Main* w = Create({file});
    w->FormActivate();
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    const QString before = edit->GetLinesText();
    TFormZvk4Main::TransposeHook = [](TrecZvk4FormInfo_Transpose& AInfo)
    {
        AInfo.Offset = 2;
        AInfo.bAddKeyChange = false;
        return true;
    };
    // The first measure a whole tone up: 1 3 5 b7d become 2 #4 6 1 (C E G Bb to D F# A C).
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    ASSERT_TRUE(w->Operation_Transpose_Selection_WithDialog_Semitone());
    EXPECT_EQ(Voice(w), QStringLiteral("2 3 #4 5 | 5 6 7 1g |]"));
    const QString after = edit->GetLinesText();
    EXPECT_TRUE(after.contains(QStringLiteral("Branch@1,1(0.00,-3.00) = False, 4, 4, 0.000, {2 #4 6 1}")))
        << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("Branch@2,1(0.00,-3.00) = False, 4, 4, 0.000, {5 3}")))
        << after.toStdString();
    // One undo step takes back the notes and the voice together.
    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->GetLinesText(), before);
}

TEST_F(TransposeWindowTest, CtrlUpAndDown)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 3 5 |]"));
    ASSERT_NE(w, nullptr);
    // One key press and the voice text expected after it. The rows build on each other: each
    // starts from the text the row before left, so they can't be reordered or removed singly.
    struct TStep
    {
        Qt::KeyboardModifiers Modifiers;
        int QtKey;
        const char* Voice;
    };
    const TStep Steps[] = {
        {Qt::ControlModifier, Qt::Key_Up, "1 4 5 |]"},                         // a degree
        {Qt::ControlModifier, Qt::Key_Down, "1 3 5 |]"},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Up, "1 4 5 |]"},    // a semitone
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Up, "1 #4 5 |]"},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Down, "1 4 5 |]"},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Down, "1 3 5 |]"},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Down, "1 b3 5 |]"}, // down with flats
    };
    for (const TStep& s : Steps)
    {
        SCOPED_TRACE(s.Voice);
        // The caret is put right of symbol 1 again before each press, so the key acts on the
        // middle note: 3 goes to 4 and back by degree, then through 4, #4, 4, 3 and b3 by
        // semitones.
        w->SetCaretPosFromBasicIndex(1, true);
        PressKey(w->ScorePanel(), s.QtKey, s.Modifiers);
        EXPECT_EQ(Voice(w), QString::fromUtf8(s.Voice));
    }
    // The selection moves as a whole, one undo step.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 2));
    // All three notes go up a degree: 1 b3 5 becomes 2 4 6, the b3 losing its flat. The undo below
    // must bring the flat back as well.
    PressKey(w->ScorePanel(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("2 4 6 |]"));
    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1 b3 5 |]"));
}

TEST_F(TransposeWindowTest, PitchToolDialogs)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("#1 #4 5 4 |]"));
    ASSERT_NE(w, nullptr);
    TFormZvk4Main::RewriteAccidentalHook = [](TrecZvk4RewriteAccidentAttr& AAttr)
    {
        EXPECT_EQ(AAttr.Mode, ramCustom);
        AAttr.Data[2] = aditFlat; // #4 / b5
        return true;
    };
    ASSERT_TRUE(w->Operation_RewriteAccidental_Selection_WithDialog());
    EXPECT_EQ(Voice(w), QStringLiteral("#1 b5 5 4 |]"));

    TFormZvk4Main::AddOrRemoveAccidentalHook = [](TrecAddOrRemoveAccident& ATable)
    {
        ATable.ChangeAll(ssNone);
        return true;
    };
    // The table is set to no accidental throughout, but only symbol 0 is selected, so #1 becomes 1
    // while b5 keeps its flat.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 0));
    ASSERT_TRUE(w->Operation_AddOrRemoveAccidental_Selection_WithDialog());
    EXPECT_EQ(Voice(w), QStringLiteral("1 b5 5 4 |]"));

    TFormZvk4Main::StaffToJPHook = [](TrecFormInfo_StaffToJP& AInfo)
    {
        EXPECT_EQ(AInfo.SharpCount, 1);
        EXPECT_TRUE(AInfo.bConvertToShouDiao);
        // Switched off, the degrees stay and the one sharp is written out as an accidental: the
        // last 4 becomes #4, while 1 and 5 don't change.
        AInfo.bConvertToShouDiao = false;
        return true;
    };
    w->SetCaretPosFromBasicIndex(0, true);
    ASSERT_TRUE(w->Operation_StaffToJP_Selection_WithDialog());
    EXPECT_EQ(Voice(w), QStringLiteral("1 b5 5 #4 |]"));
    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1 b5 5 4 |]"));
}
