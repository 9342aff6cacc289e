/*
 * Checks the conversion between underline groups, their codes, captions and preview texts, and
 * then runs the group dialog and the duration zoom dialog. The free functions are tested without a
 * window. The dialogs are opened through their execute functions, with steps that work the
 * controls while the form is up. Only an accepted dialog may change the caller's value, so several
 * runs share one variable and each relies on what the run before left in it.
 */
#include "dialogs/TFormZvk4SetUnderlineGroup.h"
#include "dialogs/TZvk4FormZoomDuration.h"
#include "ui/TQXRadioGroup.h"
#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace
{

// Works the shown form once it is up.
template <class T> std::function<void(TDialogDriver&)> On(std::function<void(T&)> AStep)
{
    // The step is captured by value because the returned function is called after this one has
    // ended. If the open form is not a T the step is skipped, and the caller's variables keep
    // their starting values.
    return [AStep](TDialogDriver& ADialog)
    {
        if (T* form = ADialog.Form<T>())
            AStep(*form);
    };
}

// Sends the key straight to the given widget, whatever has the focus. sendEvent returns only after
// the event has been handled, so the event can live on the stack.
void Press(QWidget* AWidget, int AKey)
{
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &press);
}

} // namespace

TEST(DurationDialogsTest, GroupCodesAndArrays)
{
    struct TCase
    {
        QList<int> Group;
        int Code;
    };
    // Eight equal entries give the entry less one, so eight fives are 4. Order counts: {3, 2} is 5
    // but {2, 3} is 6. Four twos share code 1 with eight twos, yet three twos have no code, and
    // 255 stands for that.
    const TCase Cases[] = {
        {QList<int>(8, 1), 0}, {QList<int>(8, 2), 1}, {QList<int>(8, 5), 4},  {{3, 2}, 5},
        {{2, 3}, 6},           {{4, 1}, 8},           {{2, 2, 1}, 10},        {{3, 4}, 11},
        {{2, 2, 3}, 14},       {{2, 2, 2, 2}, 1},     {{5}, 255},             {{2, 2, 2}, 255},
        {{}, 255},             {{6, 6, 6, 6}, 255},   {{1, 1, 1, 2}, 255},    {{3, 3}, 255},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(UnderlineGroup_ToCode(c.Group), c.Code);
    }
    // Going from code to group and back must return the same code, so no two codes may share a
    // group.
    for (int code = 0; code < cUnderlineGroupCodeCount; ++code)
        EXPECT_EQ(UnderlineGroup_ToCode(UnderlineGroup_FromCode(code)), code) << code;
    // One below the first code, one past the last, and the value that marks a group without a
    // code: all give an empty group.
    for (int code : {-1, 15, 255})
        EXPECT_TRUE(UnderlineGroup_FromCode(code).isEmpty()) << code;
    EXPECT_EQ(UnderlineGroup_Caption(6), QStringLiteral("5/8 (2+3)"));
    EXPECT_EQ(UnderlineGroup_Caption(12), QStringLiteral("7/8 (4+3) "));
    TrecZvk4FormInfo_SetUnderlineGroup info;
    info.AUnderlineGroup = {3, 4};
    info.SetToDefault();
    EXPECT_EQ(info.AUnderlineGroup, QList<int>(8, 1));
}

TEST(DurationDialogsTest, PreviewTexts)
{
    // Group {3, 2}: the first Unconnect is on the third eighth, and the second comes after one
    // more eighth and two sixteenths, which is five eighths in. The connection thus breaks where
    // each group ends.
    EXPECT_EQ(UnderlineGroup_PreviewText(5),
              QStringLiteral("| X_{C:2.0,All,Connect} X_{C:2.0,All,Connect} X_{C:2.0,All,Unconnect} "
                             "X_{C:2.0,All,Connect} X__{C:2.0,All,Connect} X__{C:2.0,All,Unconnect} "
                             "X__{C:2.0,All,Connect} X__{C:2.0,All,Connect} X__{C:2.0,All,Connect} "
                             "X__{C:2.0,All,Connect} |"));
    EXPECT_TRUE(UnderlineGroup_PreviewText(14).startsWith(
        QStringLiteral("| X_{C:2.0,All,Connect} X_{C:2.0,All,Unconnect} X_{C:2.0,All,Connect} X_{C:2.0,All,Unconnect} "
                       "X__{C:2.0,All,Connect} X__{C:2.0,All,Unconnect} ")));
    EXPECT_TRUE(UnderlineGroup_PreviewText(15).isEmpty());
}

TEST(DurationDialogsTest, GroupDialogShowsTheArrayAndReturnsTheChoice)
{
    TFormZvk4SetUnderlineGroup form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("设置特殊拍子的减时线连接"));
    // One button for each code from 0 to 14.
    EXPECT_EQ(form.rdgMeter->Group()->buttons().size(), 15);

    TrecZvk4FormInfo_SetUnderlineGroup info;
    info.AUnderlineGroup = {2, 3};
    QString shown;
    EXPECT_TRUE(RunDialog([&] { return ExecuteSetUnderlineGroup(info); },
                          On<TFormZvk4SetUnderlineGroup>([&shown](TFormZvk4SetUnderlineGroup& F) {
                              QAbstractButton* checked = F.rdgMeter->Group()->checkedButton();
                              shown = checked ? checked->text() : QString();
                              // The button ids are the group codes, so button 13 stands for {3, 2,
                              // 2}.
                              F.rdgMeter->Group()->button(13)->click();
                              F.btnOK->click();
                          })));
    EXPECT_EQ(shown, QStringLiteral("5/8 (2+3)"));
    EXPECT_EQ(info.AUnderlineGroup, QList<int>({3, 2, 2}));

    // Cancel keeps the array; Esc cancels.
    EXPECT_FALSE(RunDialog([&] { return ExecuteSetUnderlineGroup(info); },
                           On<TFormZvk4SetUnderlineGroup>([](TFormZvk4SetUnderlineGroup& F) {
                               // Button 0 would give eight ones; the array must still be {3, 2, 2}
                               // after Esc.
                               F.rdgMeter->Group()->button(0)->click();
                               Press(&F, Qt::Key_Escape);
                           })));
    EXPECT_EQ(info.AUnderlineGroup, QList<int>({3, 2, 2}));

    // An array without item checks none, and OK then keeps it; Enter on Cancel is OK.
    info.AUnderlineGroup = {2, 2, 2};
    bool bNoneChecked = false;
    EXPECT_TRUE(RunDialog([&] { return ExecuteSetUnderlineGroup(info); },
                          On<TFormZvk4SetUnderlineGroup>([&bNoneChecked](TFormZvk4SetUnderlineGroup& F) {
                              bNoneChecked =
                                  F.rdgMeter->Group()->checkedButton() == nullptr && F.Code() == cUnderlineGroupNoCode;
                              Press(F.btnCancel, Qt::Key_Return);
                          })));
    EXPECT_TRUE(bNoneChecked);
    EXPECT_EQ(info.AUnderlineGroup, QList<int>({2, 2, 2}));
}

TEST(DurationDialogsTest, ZoomDialogDoublesOrHalves)
{
    // Starts as true so that the function has to write the default, false.
    bool bDecrease = true;
    ZoomDuration_InfoSetToDefault(bDecrease);
    EXPECT_FALSE(bDecrease);

    TZvk4FormZoomDuration form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("调整时值"));
    EXPECT_TRUE(form.rbIncrease->isChecked());
    form.rbDecrease->click();
    EXPECT_FALSE(form.rbIncrease->isChecked());
    EXPECT_TRUE(form.Decrease());
    // The tips can be read but not edited. They are compared line by line, the empty third line
    // included.
    EXPECT_TRUE(form.memTips->isReadOnly());
    EXPECT_EQ(form.memTips->toPlainText().split(QLatin1Char('\n')),
              QStringList({QStringLiteral("本功能用于将选区内的所有音符的时值缩短一倍或者扩大一倍."), QStringLiteral("主要用于记谱用途. "),
                           QString(), QStringLiteral("注意：无选区时针对整个文档进行操作！")}));

    // Runs with bDecrease still false, so the true found afterwards can come only from the choice
    // accepted with Enter.
    EXPECT_TRUE(RunDialog([&] { return ExecuteZoomDuration(bDecrease); },

                        On<TZvk4FormZoomDuration>([](TZvk4FormZoomDuration& F) {
        F.rbDecrease->click();
        Press(&F, Qt::Key_Return);
    })));
    EXPECT_TRUE(bDecrease);

    // Opened again with the true just returned, the dialog must show the halving button checked.
    // Choosing the other and cancelling leaves the value true.
    bool bShownDecrease = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteZoomDuration(bDecrease); },
                           On<TZvk4FormZoomDuration>([&bShownDecrease](TZvk4FormZoomDuration& F) {
                               bShownDecrease = F.rbDecrease->isChecked();
                               F.rbIncrease->click();
                               F.btnCancel->click();
                           })));
    EXPECT_TRUE(bShownDecrease);
    EXPECT_TRUE(bDecrease);
}
