/*
 * Opens three modal dialogs (document statistics, view scale and the warning about a far drag) and
 * checks both what they show and what they leave in the caller's record. Each run goes through
 * RunDialog, which takes the call that opens the dialog and a script that acts on the open form
 * and closes it by key or button. The scripts copy captions, texts and states into local
 * variables, and the comparisons follow once the call has returned. The returned bool tells a
 * confirmed dialog from a cancelled one, and the record is then checked for the matching change or
 * for none.
 */
#include "dialogs/TFormSetupViewScale.h"
#include "dialogs/TZvk4FormDocInfo.h"
#include "dialogs/TZvk5FormQueryWhenDraggingAttachmentsTooFar.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

#include <gtest/gtest.h>

namespace
{

// split keeps empty parts by default, so a blank line in a memo comes back as an empty string and
// counts in the comparison.
QStringList Lines(const QString& AText)
{
    return AText.split(QLatin1Char('\n'));
}

// findChildren searches all levels below the form, so a button inside a panel is listed too.
// Callers compare the whole list, so an extra button or a changed order fails as well.
QStringList ButtonTexts(QWidget* AForm)
{
    QStringList texts;
    for (QPushButton* b : AForm->findChildren<QPushButton*>())
        texts << b->text();
    return texts;
}

TEST(DocInfoDialog, MemoListsEveryCountUnderItsGroupWithItsBlanks)
{
    // Each count differs, so a count shown on another's line is seen.
    TrecZvk4FormInfo_DocInfo info;
    // The values are assigned by position, so they follow the field order of TZvk4DocInfo, while
    // the memo has its own order: 110 is shown before 107, and 120 before 119. Reordering the
    // fields moves counts to other lines.
    info.Value = TZvk4DocInfo{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                              117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132};
    const QStringList expected = {
        "总页数：101",
        "总行数：102",
        "总小节数：103",
        "多声部参数-声部数量：104",
        "多声部参数-  行数量：105",
        "多声部参数-小节数量：106",
        "总符号数：110",
        "    基本符号：107",
        "        音符：111",
        "        小节线：112",
        "        文字：113",
        "        拍号：114",
        "        伴奏：115",
        "        回车：116",
        "    附属符号：108",
        "        歌词：117",
        "        弧线：118",
        "        房子：120",
        "        技法：119",
        "        特殊：121",
        "            特殊弧线：122",
        "            特殊房子：123",
        "            特殊文字：124",
        "            渐强渐弱：125",
        "            特殊记号：126",
        "            扩展符号：127",
        "            临时声部：128",
        "            连谱号：  129",
        "    页面符号：109",
        "        文本框：130",
        "        特殊标题：131",
        "        二维码：132",
    };
    QString caption;
    QStringList memo;
    bool bReadOnly = false;
    QStringList buttons;
    EXPECT_TRUE(RunDialog([&] { return ExecuteDocInfo(info); },
                          [&](TDialogDriver& D) {
                              caption = D.Caption();
                              memo = Lines(D.Text(QStringLiteral("memInfo")));
                              bReadOnly = D.Form<TZvk4FormDocInfo>()->memInfo->isReadOnly();
                              buttons = ButtonTexts(D.Widget());
                              D.PressEnter();
                          }));
    EXPECT_EQ(caption, QStringLiteral("文档统计"));
    // The lists are compared whole, so a missing line, a swapped pair or a changed indent fails.
    EXPECT_EQ(memo, expected);
    EXPECT_TRUE(bReadOnly);
    EXPECT_EQ(buttons, QStringList({QStringLiteral("确定")}));
}

TEST(SetupViewScaleDialog, TextsAndTheRecordFunctions)
{
    // Neither field starts at 1, so the reset is seen to write both.
    TrecFormInfo_SetupViewScale info{2.0f, 3.0f};
    SetupViewScale_SetToDefault(info);
    EXPECT_FLOAT_EQ(info.NewScale, 1.0f);
    EXPECT_FLOAT_EQ(info.CurrentScale, 1.0f);
    info.NewScale = 1.5f;
    // The two fields differ here, 1.5 against 1.0, which shows that the new scale is returned and
    // not the current one.
    EXPECT_FLOAT_EQ(SetupViewScale_GetScale(info), 1.5f);

    // The scales are factors in the record and percentages with one decimal on the form: 1.5 is
    // shown as 150.0 and 0.8 as 80.0. Different values show which field feeds which control.
    info.CurrentScale = 0.8f;
    QString caption, label, edit, old, memo;
    QStringList buttons;
    EXPECT_TRUE(RunDialog([&] { return ExecuteSetupViewScale(info); },
                          [&](TDialogDriver& D) {
                              auto* F = D.Form<TFormSetupViewScale>();
                              caption = D.Caption();
                              label = F->ledViewScale->EditLabel()->text();
                              edit = D.Text(QStringLiteral("ledViewScale"));
                              old = F->lblOldViewScale->text();
                              memo = D.Text(QStringLiteral("memHint"));
                              buttons = ButtonTexts(D.Widget());
                              D.PressEnter();
                          }));
    EXPECT_EQ(caption, QStringLiteral("设置显示比例"));
    EXPECT_EQ(label, QStringLiteral("新的显示比例（百分比）："));
    EXPECT_EQ(edit, QStringLiteral("150.0"));
    EXPECT_EQ(old, QStringLiteral("当前的显示比例（百分比）：80.0"));
    EXPECT_EQ(Lines(memo), QStringList({"调整乐谱显示比例的几种方法：", "", "(1) 点击工具栏当中的“放大”和“缩小”按钮；", "",
                                        "(2) 按Ctrl+等号键，Ctrl+减号键；", "",
                                        "(3) 按住Ctrl再鼠标滚轮(此法步长较细，加按Alt更细)；", "",
                                        "(4) 查看菜单，显示比例，自定义比例(就是此对话框)。此法可任意比例。", "",
                                        "另：鼠标右键可以拖动纸张。"}));
    EXPECT_EQ(buttons, QStringList({QStringLiteral("确定"), QStringLiteral("取消")}));
    // Enter without an edit reads 150.0 back as 1.5, so the trip through the text loses nothing.
    EXPECT_FLOAT_EQ(info.NewScale, 1.5f);
}

TEST(SetupViewScaleDialog, EntryAndUpDownGiveTheNewScale)
{
    struct TrecCase
    {
        const char* Typed;
        int Steps; // up when positive, down when negative
        Qt::Key Close;
        bool bResult;
        float Expected; // the record's new scale afterwards
    };
    // Text that is no number gives 1.0, not the 0.4 the record came with. A step goes to the next
    // multiple of 5, so 7 becomes 10 or 5 rather than 12 or 2. From 1597 the first step reaches
    // 1600 and the second stays there.
    const TrecCase cases[] = {
        {"250", 0, Qt::Key_Return, true, 2.5f},
        {"abc", 0, Qt::Key_Return, true, 1.0f},
        {"", 0, Qt::Key_Return, true, 1.0f},
        {"7", 1, Qt::Key_Return, true, 0.10f},   // snapped to the grid of 5
        {"7", -1, Qt::Key_Return, true, 0.05f},
        {"5", -1, Qt::Key_Return, true, 0.05f},  // the lowest
        {"1600", 1, Qt::Key_Return, true, 16.0f}, // the highest
        {"1597", 2, Qt::Key_Return, true, 16.0f},
        {"300", 0, Qt::Key_Escape, false, 0.4f}, // cancelled: the record stays
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Typed);
        // A fresh record for each case keeps one result from leaking into the next, and 0.4
        // differs from every confirmed result.
        TrecFormInfo_SetupViewScale info{0.4f, 1.0f};
        const bool result = RunDialog([&] { return ExecuteSetupViewScale(info); },
                                      [&](TDialogDriver& D) {
                                          D.SetText(QStringLiteral("ledViewScale"), QString::fromUtf8(c.Typed));
                                          auto* F = D.Form<TFormSetupViewScale>();
                                          // The sign picks the direction, true meaning down, and
                                          // the absolute value the number of steps. With 0 steps
                                          // the typed text is confirmed as it stands.
                                          for (int i = 0; i < std::abs(c.Steps); ++i)
                                              F->udViewScale->Step(c.Steps < 0);
                                          D.Key(c.Close);
                                      });
        EXPECT_EQ(result, c.bResult);
        EXPECT_NEAR(info.NewScale, c.Expected, 1e-5);
        EXPECT_FLOAT_EQ(info.CurrentScale, 1.0f);
    }
}

TEST(DragWarningDialog, TextsDefaultAndChoices)
{
    TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar info;
    // Starts away from 2 so that the default is seen to be written.
    info.Value = 0;
    info.SetToDefault();
    EXPECT_EQ(info.Value, 2);

    QString caption, hint, group, memo;
    QStringList items, buttons;
    int preset = -1;
    EXPECT_TRUE(RunDialog([&] { return ExecuteQueryWhenDraggingAttachmentsTooFar(info); },
                          [&](TDialogDriver& D) {
                              auto* F = D.Form<TZvk5FormQueryWhenDraggingAttachmentsTooFar>();
                              caption = D.Caption();
                              hint = F->lblHint->text();
                              group = F->rdgChoice->title();
                              for (int i = 0; i < F->rdgChoice->Count(); ++i)
                                  items << F->rdgChoice->Button(i)->text();
                              // Must be read before the click on the first choice below, which
                              // would turn the preset 2 into 0.
                              preset = F->rdgChoice->ItemIndex();
                              memo = D.Text(QStringLiteral("memHint"));
                              buttons = ButtonTexts(D.Widget());
                              F->rdgChoice->Button(0)->click();
                              D.Click(QStringLiteral("确定"));
                          }));
    EXPECT_EQ(caption, QStringLiteral("警告：附属符号拖离关联符号太远！"));
    EXPECT_EQ(hint, QStringLiteral("警告：附属符号被拖离得距离关联符号太远！"));
    EXPECT_EQ(group, QStringLiteral("选择处理方式"));
    EXPECT_EQ(items, QStringList({"改变关联位置到最接近的音符       （ Alt）", "不改变关联位置 (不可跨页移动)    （Ctrl+Alt）",
                                  "取消本次移动操作"}));
    EXPECT_EQ(preset, 2);
    EXPECT_EQ(Lines(memo), QStringList({"1. 附属符号拖离关联符号太远，其副作用是容易在重新分行分页等",
                                        "过程当中出现排版错位，甚至超出页面。", "",
                                        "2. (扩展模式)按住Alt键并拖动附属符号时，将会自动实时改变关联位",
                                        "置到最近的音符。", "",
                                        "3. (扩展模式)同时按住Ctrl和Alt键并拖动附属符号时，无论拖离多远",
                                        "都不会弹出警告对话框(此时是不改变关联位置的)。", "",
                                        "4. (扩展模式)点击某个附属符号，再按Ctrl点击某个音符，就将高亮",
                                        "的附属符号关联到了指定的音符上面。", "",
                                        "5. 转调、变速、临时声部等符号的关联位置与播放效果密切相关。"}));
    EXPECT_EQ(buttons, QStringList({QStringLiteral("确定")}));
    // The record gets the index of the chosen radio button, counted from 0.
    EXPECT_EQ(info.Value, 0);

    // Enter takes the choice; Esc cancels as choice 2 does, the record left at its default.
    info.Value = 1;
    // The 1 differs from both the default 2 and the earlier choice 0, so getting it back shows
    // that the dialog preselects the record's value.
    EXPECT_TRUE(RunDialog([&] { return ExecuteQueryWhenDraggingAttachmentsTooFar(info); },
                          [](TDialogDriver& D) { D.PressEnter(); }));
    EXPECT_EQ(info.Value, 1);
    info.SetToDefault();
    EXPECT_FALSE(RunDialog([&] { return ExecuteQueryWhenDraggingAttachmentsTooFar(info); },
                           [](TDialogDriver& D) {
                               // The click changes the selection to 0 before Esc, so a record
                               // still at 2 proves that the selection is written only on
                               // confirmation.
                               D.Form<TZvk5FormQueryWhenDraggingAttachmentsTooFar>()->rdgChoice->Button(0)->click();
                               D.PressEsc();
                           }));
    EXPECT_EQ(info.Value, 2);
}

} // namespace
