// The articulation keys of the standard mode on a window's score panel: Shift+1, 2 and 4 to 7
// add or take away one articulation, F7 steps the caret note's single one; one undo step each.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class ArticulationKeysWindowTest : public TMainWindowFixture
{
protected:
};

} // namespace

TEST_F(ArticulationKeysWindowTest, EachKeyAddsOrRemovesItsArticulationAsOneUndoStep)
{
    //                                            0 1 2 3 4 5 6
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 | 5 6 |"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    struct TStep
    {
        int First; // the caret right of this symbol, or the first selected one
        int Last;  // -1: no selection
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        const char* Voice;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const TStep Steps[] = {
        {1, -1, Qt::Key_Exclam, shift, "1 {BoYin}2 3 | 5 6 |"},
        {1, -1, Qt::Key_At, shift, "1 {BoYin,ZhongYin}2 3 | 5 6 |"},
        {1, -1, Qt::Key_Exclam, shift, "1 {ZhongYin}2 3 | 5 6 |"},
        {0, -1, Qt::Key_Dollar, shift, "{DunYin}1 {ZhongYin}2 3 | 5 6 |"},
        {2, -1, Qt::Key_Percent, shift, "{DunYin}1 {ZhongYin}2 {BaoChiYin}3 | 5 6 |"},
        {4, 5, Qt::Key_AsciiCircum, shift, "{DunYin}1 {ZhongYin}2 {BaoChiYin}3 | {YanYin}5 {YanYin}6 |"},
        {4, 5, Qt::Key_Ampersand, shift, "{DunYin}1 {ZhongYin}2 {BaoChiYin}3 | {YanYin,ChanYin}5 {YanYin,ChanYin}6 |"},
        {0, -1, Qt::Key_F7, Qt::NoModifier, "{BaoChiYin}1 {ZhongYin}2 {BaoChiYin}3 | {YanYin,ChanYin}5 {YanYin,ChanYin}6 |"},
        {0, -1, Qt::Key_F7, Qt::NoModifier, "{YanYin}1 {ZhongYin}2 {BaoChiYin}3 | {YanYin,ChanYin}5 {YanYin,ChanYin}6 |"},
    };
    for (const TStep& s : Steps)
    {
        SCOPED_TRACE(s.Voice);
        if (s.Last < 0)
            w->SetCaretPosFromBasicIndex(s.First, true);
        else
            w->SetSelectionFromBasicIndexRange(TQXRange::Create2(s.First, s.Last));
        const QString before = edit->GetLinesText();
        PressKey(w->ScorePanel(), s.QtKey, s.Modifiers);
        const QString after = edit->GetLinesText();
        EXPECT_EQ(Voice(w), QString::fromUtf8(s.Voice));
        PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->GetLinesText(), before);
        PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(edit->GetLinesText(), after);
    }
    int nonBlank = 0;
    EXPECT_TRUE(w->GetSimpleBuffer()->GetABCBuffer()->GetInvalidPieceArray_SectionVoice(nonBlank).isEmpty());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ArticulationKeysWindowTest, WhatTheCommandsRefuse)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("{DunYin,ZhongYin}1 2 |"));
    ASSERT_NE(w, nullptr);
    const QString text = w->ABCSynRichEdit()->GetLinesText();

    // F7 on a note with two articulations, or at a barline, says where the caret belongs.
    for (int at : {0, 2})
    {
        w->SetCaretPosFromBasicIndex(at, true);
        Messages.clear();
        PressKey(w->ScorePanel(), Qt::Key_F7);
        EXPECT_EQ(Messages, QStringList{QStringLiteral("欲给某个音符添加或删除技法记号，需要先将光标定位到该音符的右侧.")});
    }

    // Only asked, the add key changes nothing; outside the standard mode it does not apply.
    w->SetCaretPosFromBasicIndex(1, true);
    EXPECT_TRUE(w->Operation_AddOrRemoveArticulation(mfsaBoYin, true));
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    EXPECT_FALSE(w->Operation_AddOrRemoveArticulation(mfsaBoYin, false));
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
    // Nothing changed: Ctrl+Z has no step to take back.
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    PressKey(w->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
}
