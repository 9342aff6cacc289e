// The barline dialog: the eight styles and the repeat signs of three to six dots, what it shows
// for a record and what it gives back.

#include "dialogs/TZvk4FormEditBarline.h"
#include "ui/TZvk4DialogSeam.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

TrecZvk4FormInfo_EditBarline Record(TZvk4BarlineStyle AStyle, bool bMultiDots, bool bStart, int ADots)
{
    TrecZvk4FormInfo_EditBarline info;
    info.Value.BarlineStyle = AStyle;
    info.MultiDotsRepeat_Enable = bMultiDots;
    info.MultiDotsRepeat_bStart = bStart;
    info.MultiDotsRepeat_DotsCount = ADots;
    return info;
}

} // namespace

TEST(EditBarlineDialogTest, EveryChoiceReadsBackAndShowsItself)
{
    const struct
    {
        const char* Caption;
        TZvk4BarlineStyle Style;
        bool bMultiDots;
        bool bStart;
        int Dots;
    } Cases[] = {
        {"单小节线 |", blsNormal, false, false, 0},        {"反复开始 |:", blsRepeatStart, false, false, 0},
        {"反复结束 :|", blsRepeatEnd, false, false, 0},    {"隐藏小节线 [|]", blsInvisible, false, false, 0},
        {"3点反复-起始", blsRepeatStart, true, true, 3},  {"6点反复-起始", blsRepeatStart, true, true, 6},
        {"4点反复-结束", blsRepeatEnd, true, false, 4},   {"5点反复-结束", blsRepeatEnd, true, false, 5},
    };
    const QStringList choices = EditBarline_Choices();
    EXPECT_EQ(choices.size(), 16);
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Caption);
        const int index = int(choices.indexOf(QString::fromUtf8(c.Caption)));
        ASSERT_GE(index, 0);
        // A record left over from another sign: everything comes from the choice.
        TrecZvk4FormInfo_EditBarline info = Record(blsDouble, !c.bMultiDots, !c.bStart, 2);
        ASSERT_TRUE(EditBarline_ReadChoice(index, info));
        EXPECT_EQ(info.Value.BarlineStyle, c.Style);
        EXPECT_EQ(info.MultiDotsRepeat_Enable, c.bMultiDots);
        EXPECT_EQ(info.MultiDotsRepeat_bStart, c.bStart);
        EXPECT_EQ(info.MultiDotsRepeat_DotsCount, c.Dots);
        EXPECT_EQ(EditBarline_ChoiceOf(info), index);
    }
    // A plain repeat start is not taken for a multi-dot one, nor an end for a start.
    EXPECT_EQ(choices.value(EditBarline_ChoiceOf(Record(blsRepeatStart, false, true, 4))), QStringLiteral("反复开始 |:"));
    EXPECT_EQ(choices.value(EditBarline_ChoiceOf(Record(blsRepeatStart, true, false, 4))), QStringLiteral("4点反复-结束"));
    TrecZvk4FormInfo_EditBarline info;
    EXPECT_FALSE(EditBarline_ReadChoice(16, info));
    EXPECT_FALSE(EditBarline_ReadChoice(-1, info));
}

TEST(EditBarlineDialogTest, TheShownDialogGivesAFiveDotEndRepeat)
{
    TrecZvk4FormInfo_EditBarline info;
    info.SetToDefault();
    QString shown;
    QTimer::singleShot(0, [&shown]() {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->textValue();
        dialog->setTextValue(QStringLiteral("5点反复-结束"));
        dialog->accept();
    });
    ASSERT_TRUE(ExecuteEditBarline(info, nullptr));
    EXPECT_EQ(shown, QStringLiteral("单小节线 |"));
    EXPECT_EQ(info.Value.BarlineStyle, blsRepeatEnd);
    EXPECT_TRUE(info.MultiDotsRepeat_Enable);
    EXPECT_FALSE(info.MultiDotsRepeat_bStart);
    EXPECT_EQ(info.MultiDotsRepeat_DotsCount, 5);
}

TEST(EditBarlineDialogTest, AnAnswerInTheSeamStandsForTheDialog)
{
    const QString name = QStringLiteral("TZvk4FormEditBarline");
    // Nothing shows: a dialog left open would fail the check below.
    int shown = 0;
    QTimer::singleShot(0, [&shown]() {
        if (QWidget* dialog = QApplication::activeModalWidget())
        {
            ++shown;
            dialog->close();
        }
    });
    TZvk4DialogSeam::SetAnswer(name, Record(blsFinal, false, false, 0), true);
    TrecZvk4FormInfo_EditBarline info;
    EXPECT_TRUE(ExecuteEditBarline(info, nullptr));
    EXPECT_EQ(info.Value.BarlineStyle, blsFinal);
    TZvk4DialogSeam::SetAnswer(name, Record(blsDouble, false, false, 0), false);
    EXPECT_FALSE(ExecuteEditBarline(info, nullptr));
    EXPECT_EQ(info.Value.BarlineStyle, blsFinal);
    QApplication::processEvents();
    EXPECT_EQ(shown, 0);

    // An answer that opens the dialog itself gets the real one.
    QString seen;
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditBarline>(name, [&seen](TrecZvk4FormInfo_EditBarline& AInfo) {
        QTimer::singleShot(0, [&seen]() {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = dialog->textValue();
            dialog->setTextValue(QStringLiteral("双小节线 ||"));
            dialog->accept();
        });
        return ExecuteEditBarline(AInfo, nullptr);
    });
    EXPECT_TRUE(ExecuteEditBarline(info, nullptr));
    EXPECT_EQ(seen, QStringLiteral("终止线 |]"));
    EXPECT_EQ(info.Value.BarlineStyle, blsDouble);
    EXPECT_TRUE(TZvk4DialogSeam::HasAnswer(name));

    // Cleared, the dialog shows again.
    TZvk4DialogSeam::Clear(name);
    QTimer::singleShot(0, []() {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    EXPECT_FALSE(ExecuteEditBarline(info, nullptr));
    EXPECT_EQ(info.Value.BarlineStyle, blsDouble);
}
