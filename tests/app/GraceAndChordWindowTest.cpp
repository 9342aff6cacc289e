// The grace-note and chord keys on the score panel of a window: I or O and then a note key,
// F2 and F3 with and without a selection, each one undo step.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormSelectPitches.h"
#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class GraceAndChordWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TFormZvk4Main::SelectPitchesHook = nullptr;
        TZvk4SimpleBuffer::TypedNoteCount = 0;
        TMainWindowFixture::TearDown();
    }

    static QString Text(TFormZvk4Main* w) { return w->ABCSynRichEdit()->GetLinesText(); }
};

} // namespace

TEST_F(GraceAndChordWindowTest, PendingGraceAndChordKeysThenANoteKey)
{
    //                                 0 1 2 3
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 |"));
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(1, true);
    const QString start = Text(w);
    struct TStep
    {
        int QtKey;
        const char* Voice;
    };
    // I and O wait for the note key; a note key alone types a note.
    const TStep Steps[] = {{Qt::Key_I, "1 2 3 |"},    {Qt::Key_5, "1 {5}2 3 |"},   {Qt::Key_I, "1 {5}2 3 |"},
                           {Qt::Key_5, "1 2 3 |"},    {Qt::Key_O, "1 2 3 |"},      {Qt::Key_5, "1 [25] 3 |"},
                           {Qt::Key_O, "1 [25] 3 |"}, {Qt::Key_2, "1 5 3 |"}};
    QString before;
    for (const TStep& s : Steps)
    {
        SCOPED_TRACE(s.Voice);
        before = Text(w);
        Key(w, s.QtKey);
        EXPECT_EQ(Voice(w), QString::fromUtf8(s.Voice));
        EXPECT_EQ(w->GetSimpleBuffer()->GetCaretRightPos(), 2);
    }
    // The last press was one undo step, and the steps before it too.
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), before);
    for (int i = 0; i < 3; ++i)
        Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), start);

    // Outside the standard mode the grace command does nothing.
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    TrecZvk4Pitch five;
    five.Initialize_ToNormalPitch(Digit5, 0, 0);
    EXPECT_FALSE(w->Operation_ChangeNote_AddOrRemoveGracePitch(five));
    EXPECT_EQ(Text(w), start);
}

TEST_F(GraceAndChordWindowTest, F3AndF2OnASelection)
{
    //                                 0  1  2  3 4 5
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1_ 3_ 5_ 6 | 2"));
    ASSERT_NE(w, nullptr);
    const QString start = Text(w);
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 2));
    Key(w, Qt::Key_F3);
    EXPECT_EQ(Voice(w), QStringLiteral("[135]_ 6 | 2"));
    EXPECT_TRUE(w->GetSimpleBuffer()->Selection_IsEmpty());
    EXPECT_EQ(w->GetSimpleBuffer()->GetCaretRightPos(), 1);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), start);

    // A selection that cannot become a chord says how it works and changes nothing.
    Messages.clear();
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(2, 4));
    Key(w, Qt::Key_F3);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("转换选区到和弦操作失败！")));
    EXPECT_EQ(Text(w), start);

    // F2: the selected notes become the grace notes of the note after them.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 2));
    Key(w, Qt::Key_F2);
    EXPECT_EQ(Voice(w), QStringLiteral("1_ {35}6 | 2"));
    EXPECT_EQ(w->GetSimpleBuffer()->GetCaretRightPos(), 2);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), start);
    Messages.clear();
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(3, 3));
    Key(w, Qt::Key_F2);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("转换选区到倚音操作失败：选区右侧不是音符。")));
    EXPECT_EQ(Text(w), start);

    // Shift+F2: the grace notes of the note before them, as an attached text.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 2));
    Key(w, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(Voice(w), QStringLiteral("1_ 6 | 2"));
    EXPECT_TRUE(Text(w).contains(QStringLiteral("{hyy:35}")));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), start);
}

TEST_F(GraceAndChordWindowTest, TheSelectNotesDialogAtTheCaret)
{
    //                                 0 1 2 3
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 {2}5 | 3"));
    ASSERT_NE(w, nullptr);
    const QString start = Text(w);
    QList<TrecZvk4FormInfo_SelectPitches> asked;
    QList<TrecZvk4Pitch> answer;
    bool bOK = true;
    TFormZvk4Main::SelectPitchesHook = [&](TrecZvk4FormInfo_SelectPitches& AInfo)
    {
        asked << AInfo;
        AInfo.NewPitches = answer;
        return bOK;
    };
    const auto pitch = [](TZvk4Digit ADigit)
    {
        TrecZvk4Pitch p;
        p.Initialize_ToNormalPitch(ADigit, 0, 0);
        return p;
    };

    // F3: the chord pitches of the caret note, repeated pitches dropped.
    w->SetCaretPosFromBasicIndex(0, true);
    answer = {pitch(Digit1), pitch(Digit3), pitch(Digit3), pitch(Digit5)};
    Key(w, Qt::Key_F3);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].Mode, spmChord);
    EXPECT_EQ(asked[0].OldPitches, QList<TrecZvk4Pitch>{pitch(Digit1)});
    EXPECT_EQ(Voice(w), QStringLiteral("[135] {2}5 | 3"));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), start);

    // F2: the left grace notes, an empty list removing them; Cancel changes nothing.
    w->SetCaretPosFromBasicIndex(1, true);
    answer = {};
    Key(w, Qt::Key_F2);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].Mode, spmLeftGrace);
    EXPECT_EQ(asked[1].MainPitch, pitch(Digit5));
    EXPECT_EQ(asked[1].OldPitches, QList<TrecZvk4Pitch>{pitch(Digit2)});
    EXPECT_EQ(Voice(w), QStringLiteral("1 5 | 3"));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), start);
    bOK = false;
    answer = {pitch(Digit6)};
    Key(w, Qt::Key_F2);
    EXPECT_EQ(Text(w), start);

    // Shift+F2: a right grace group added; an empty list is refused.
    bOK = true;
    Key(w, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(asked.last().Mode, spmRightGrace);
    EXPECT_TRUE(asked.last().OldPitches.isEmpty());
    EXPECT_TRUE(Text(w).contains(QStringLiteral("{hyy:6}")));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), start);
    answer = {};
    Key(w, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(Text(w), start);

    // Right of a barline F3 explains itself and opens no dialog; so does a selection.
    const int dialogs = int(asked.size());
    Messages.clear();
    w->SetCaretPosFromBasicIndex(2, true);
    Key(w, Qt::Key_F3);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("添加和弦音符操作失败：光标左侧不是音符.\r\n\r\n")));
    EXPECT_EQ(asked.size(), dialogs);
    Messages.clear();
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 1));
    EXPECT_FALSE(w->Operation_SetPitchesOfChord_Caret_WithDialog());
    EXPECT_EQ(Messages.value(0), QStringLiteral("此操作要求不能有选区(不能抹黑)."));
    EXPECT_EQ(asked.size(), dialogs);
    EXPECT_EQ(Text(w), start);
}

TEST_F(GraceAndChordWindowTest, F3WithoutSelectionReducesTheChord)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("[153]_ 2"));
    ASSERT_NE(w, nullptr);
    const QString start = Text(w);
    TFormZvk4Main::SelectPitchesHook = [](TrecZvk4FormInfo_SelectPitches&) { return false; };
    w->SetCaretPosFromBasicIndex(0, true);
    EXPECT_TRUE(w->Operation_ConvertSelectionToChord());
    EXPECT_EQ(Voice(w), QStringLiteral("5_ 2"));
    EXPECT_FALSE(w->Operation_ConvertSelectionToChord());
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), start);
}
