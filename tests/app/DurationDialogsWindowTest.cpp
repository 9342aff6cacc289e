// The underline-connection keys and the two duration dialogs on a window: each edit is one
// undo step that Ctrl+Z takes back byte for byte.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

// Runs each duration or underline edit through a helper that compares the voice lines with the
// expected ones, presses Ctrl+Z once and compares the whole text with the one before. The document
// is therefore back at its starting text after each such step, and the next step can reuse the
// same indices. Static hooks answer in place of the dialogs and record what they were offered,
// which also shows when a command refuses before asking. PrintTo lets GoogleTest print a QString
// readably on failure.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class DurationDialogsWindowTest : public TMainWindowFixture
{
protected:
    // Both hooks are static, and the tests give them lambdas that refer to their own locals. They
    // are cleared here so that no later test calls into a finished one.
    void TearDown() override
    {
        TFormZvk4Main::SetUnderlineGroupHook = nullptr;
        TFormZvk4Main::ZoomDurationHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The lines after ".Voice" up to the empty line.
    static QStringList Voice(TFormZvk4Main* w)
    {
        const QStringList lines = w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r'));
        QStringList voice;
        // When ".Voice" is missing, indexOf gives -1 and i starts at 0, so the i > 0 test ends the
        // loop at once and the result is empty.
        for (int i = int(lines.indexOf(QStringLiteral(".Voice"))) + 1; i > 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
            voice << lines[i];
        return voice;
    }

    // The step changed the document to AVoice; one Ctrl+Z gives the text before it again.
    static void ExpectOneUndoStep(TFormZvk4Main* w, const std::function<void()>& AStep, const QStringList& AVoice)
    {
        const QString before = w->ABCSynRichEdit()->GetLinesText();
        AStep();
        EXPECT_EQ(Voice(w), AVoice);
        Key(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
    }
};

} // namespace

TEST_F(DurationDialogsWindowTest, ConnectTypeKeysOnASelection)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1_ 2_ 3_ 4_ 5 |")});
    ASSERT_NE(w, nullptr);
    // Without a selection the command explains itself.
    Key(w, Qt::Key_K, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(Messages, QStringList({QStringLiteral("必须在标准模式，抹黑若干音符，然后才能进行此操作.")}));
    EXPECT_EQ(Voice(w), QStringList({QStringLiteral("1_ 2_ 3_ 4_ 5 |")}));

    const auto Select = [w] { w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3)); };
    Select();
    // This call reports success yet writes no marks, so the text must still be the plain one.
    EXPECT_TRUE(w->Operation_SetUnderlineConnectType(ulctAlwaysUnconnect, true));
    EXPECT_EQ(Voice(w), QStringList({QStringLiteral("1_ 2_ 3_ 4_ 5 |")}));
    // A Connect mark ties a note to the one after it, so four selected notes get three marks and
    // the last gets none. Unconnect below marks all four, the last one included.
    ExpectOneUndoStep(
        w,
        [&] {
            Select();
            Key(w, Qt::Key_K, Qt::ShiftModifier | Qt::AltModifier);
        },
        {QStringLiteral("1_{C:0,All,Connect} 2_{C:0,All,Connect} 3_{C:0,All,Connect} 4_ 5 |")});
    ExpectOneUndoStep(
        w,
        [&] {
            Select();
            Key(w, Qt::Key_L, Qt::ShiftModifier | Qt::AltModifier);
        },
        {QStringLiteral("1_{C:0,All,Unconnect} 2_{C:0,All,Unconnect} 3_{C:0,All,Unconnect} 4_{C:0,All,Unconnect} 5 |")});
    // Applied outside the helper so that the marks are still there: the next step starts from
    // marked text, and its undo must bring the marks back.
    Select();
    Key(w, Qt::Key_L, Qt::ShiftModifier | Qt::AltModifier);
    // The selection stays, so the automatic type takes every note back.
    ExpectOneUndoStep(
        w, [w] { Key(w, Qt::Key_Semicolon, Qt::ShiftModifier | Qt::AltModifier); },
        {QStringLiteral("1_ 2_ 3_ 4_ 5 |")});
}

TEST_F(DurationDialogsWindowTest, CtrlUAtTheCaretAndOnASelection)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1_ 2_ 3_ 4_ |")});
    ASSERT_NE(w, nullptr);
    // The caret stands right of 2_, so the mark goes on that note and ties it to 3_.
    w->SetCaretPosFromBasicIndex(1, true);
    ExpectOneUndoStep(
        w, [w] { Key(w, Qt::Key_U, Qt::ControlModifier); }, {QStringLiteral("1_ 2_{C:0,All,Connect} 3_ 4_ |")});
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    // The selection covers two beats of two eighths each. Only 2_, the last note before the beat
    // border, gets a mark.
    ExpectOneUndoStep(
        w, [w] { Key(w, Qt::Key_U, Qt::ControlModifier); }, {QStringLiteral("1_ 2_{C:0,All,Connect} 3_ 4_ |")});
    // Outside the standard mode nothing happens.
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    EXPECT_FALSE(w->Operation_ModifyUnderlineConnect_CaretOrSelection());
}

TEST_F(DurationDialogsWindowTest, BeamGroupsOfTheSelectedMeasuresByDialog)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("7/8 1_ 2_ 3_ 4_ 5_ 6_ 7_ | 1_ 2_ 3_ 4_ 5_ 6_ 7_ |")});
    ASSERT_NE(w, nullptr);
    QList<QList<int>> offered;
    // 3 + 2 + 2 eighths fill the 7/8 measure exactly.
    QList<int> answer{3, 2, 2};
    TFormZvk4Main::SetUnderlineGroupHook = [&](QList<int>& AGroup)
    {
        offered << AGroup;
        AGroup = answer;
        return true;
    };
    // With nothing selected the command stops before the dialog, so the hook must not have been
    // called.
    EXPECT_FALSE(w->Operation_SetUnderlineGroup_Selection_WithDialog());
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(Messages, QStringList({QStringLiteral("必须在标准模式，抹黑若干音符，然后才能进行此操作.")}));

    // Two notes of the second measure selected: the whole measure is grouped.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(10, 11));
    const QString C = QStringLiteral("{C:0,All,Connect}");
    const QString U = QStringLiteral("{C:0,All,Unconnect}");
    // Inside a group each note is connected to the next, and the last note of a group is
    // unconnected: 1 2 3, then 4 5, then 6 7. The measure's final note needs no mark because the
    // barline follows, and the first measure stays untouched.
    ExpectOneUndoStep(
        w, [w] { EXPECT_TRUE(w->Operation_SetUnderlineGroup_Selection_WithDialog()); },
        {QStringLiteral("7/8 1_ 2_ 3_ 4_ 5_ 6_ 7_ | 1_%1 2_%1 3_%2 4_%1 5_%2 6_%1 7_ |").arg(C, U)});
    ASSERT_EQ(offered.size(), 1);
    // The parentheses build eight elements of value 1; braces would build the two-element list 8,
    // 1.
    EXPECT_EQ(offered[0], QList<int>(8, 1));

    // Cancelled, nothing changes.
    TFormZvk4Main::SetUnderlineGroupHook = [](QList<int>&) { return false; };
    const QString before = w->ABCSynRichEdit()->GetLinesText();
    EXPECT_FALSE(w->Operation_SetUnderlineGroup_Selection_WithDialog());
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
}

TEST_F(DurationDialogsWindowTest, DurationsScaledByDialog)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1_ 2_ 3 4- | 5 6 7- |"), QStringLiteral("1------- |")});
    ASSERT_NE(w, nullptr);
    bool bAnswer = true;
    int asked = 0;
    // The offered value must be false each time; the test then answers with bAnswer, where true
    // halves the durations and false doubles them.
    TFormZvk4Main::ZoomDurationHook = [&](bool& bDecrease)
    {
        ++asked;
        EXPECT_FALSE(bDecrease);
        bDecrease = bAnswer;
        return true;
    };
    // Nothing selected: the whole document.
    ExpectOneUndoStep(
        w, [w] { EXPECT_TRUE(w->Operation_ZoomDuration_Selection_WithDialog()); },
        {QStringLiteral("1__ 2__ 3_ 4 | 5_ 6_ 7 |"), QStringLiteral("1--- |")});
    // A selection: its notes only.
    bAnswer = false;
    ExpectOneUndoStep(
        w,
        [w] {
            // The barline is symbol 4, so 5 and 6 cover the notes 5 and 6. The following 7- lies
            // outside and keeps its length.
            w->SetSelectionFromBasicIndexRange(TQXRange::Create2(5, 6));
            EXPECT_TRUE(w->Operation_ZoomDuration_Selection_WithDialog());
        },
        {QStringLiteral("1_ 2_ 3 4- | 5- 6- 7- |"), QStringLiteral("1------- |")});
    // Refused as a whole: eight beats have no double.
    w->SetSelectionToEmpty();
    const QString before = w->ABCSynRichEdit()->GetLinesText();
    // One note that cannot be doubled stops the edit for the whole document, even for the notes
    // that could be.
    EXPECT_FALSE(w->Operation_ZoomDuration_Selection_WithDialog());
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
    EXPECT_EQ(asked, 3);

    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    // Drops earlier messages so that the comparison sees just the one about the mode. The count of
    // 3 below shows that the dialog was not asked again.
    Messages.clear();
    EXPECT_FALSE(w->Operation_ZoomDuration_Selection_WithDialog());
    EXPECT_EQ(Messages, QStringList({QStringLiteral("此操作要求必须在标准模式进行.")}));
    EXPECT_EQ(asked, 3);
}
