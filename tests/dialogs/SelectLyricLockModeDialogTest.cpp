// The lyric lock dialog: one radio item per mode, Enter and Esc, and the help text.

#include "dialogs/TZvk5FormSelectLyricLockMode.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXRadioGroup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>

namespace
{

// Works the shown form once it is up.
template <class T> std::function<void(TDialogDriver&)> On(std::function<void(T&)> AStep)
{
    // AStep is copied into the returned function, so it outlives the call to On. A form of another
    // type skips the step without a failure here, which is why the callers check a value that the
    // step sets.
    return [AStep](TDialogDriver& ADialog)
    {
        if (T* form = ADialog.Form<T>())
            AStep(*form);
    };
}

void Press(QWidget* AWidget, int AKey)
{
    // sendEvent delivers the event before it returns and takes no ownership, so an event on the
    // stack will do.
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &press);
}

} // namespace

TEST(SelectLyricLockModeDialogTest, CaptionItemsAndDefault)
{
    TZvk5FormSelectLyricLockMode form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("设置歌词锁定模式"));
    // An ASSERT, because the loop below indexes buttons 0 to 2.
    ASSERT_EQ(form.rdgMode->Count(), 3);
    const QStringList captions{QStringLiteral("自动锁定"), QStringLiteral("始终锁定"), QStringLiteral("始终不锁定")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form.rdgMode->Button(i)->text(), captions[i]) << i;
    // The group box is reached as the parent of its first radio button.
    auto* group = qobject_cast<QGroupBox*>(form.rdgMode->Button(0)->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("歌词锁定模式"));
    EXPECT_EQ(form.btnHelp->text(), QStringLiteral("帮助"));

    TrecZvk4FormInfo_SelectLyricLockMode info;
    // Starting from llmNo makes SetToDefault prove itself: it has to change the value to reach
    // llmAuto.
    info.Value = llmNo;
    info.SetToDefault();
    EXPECT_EQ(info.Value, llmAuto);
}

TEST(SelectLyricLockModeDialogTest, ShowsTheModeAndReturnsTheCheckedOne)
{
    // The values index the targets array in the step below, so both must keep the same order.
    enum TFocus { fForm, fCancel, fHelp };
    struct TCase
    {
        TZvk4LyricLockMode Shown;
        // Index of the radio item clicked before the key is sent.
        int Click;
        int Key;
        TFocus Focus;
        bool bResult;
        TZvk4LyricLockMode Returned;
    };
    const TCase Cases[] = {
        {llmAuto, 1, Qt::Key_Return, fForm, true, llmYes},
        {llmYes, 2, Qt::Key_Enter, fForm, true, llmNo},
        // Enter is OK whichever button has the focus.
        {llmNo, 0, Qt::Key_Return, fCancel, true, llmAuto},
        {llmAuto, 2, Qt::Key_Return, fHelp, true, llmNo},
        // Esc keeps the record.
        {llmYes, 0, Qt::Key_Escape, fForm, false, llmYes},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(int(c.Shown) * 10 + c.Click);
        TrecZvk4FormInfo_SelectLyricLockMode info;
        info.Value = c.Shown;
        // No item has index -1, so the comparison with c.Shown fails if the step did not run.
        int shown = -1;
        EXPECT_EQ(RunDialog([&] { return ExecuteSelectLyricLockMode(info); },
                            On<TZvk5FormSelectLyricLockMode>([&](TZvk5FormSelectLyricLockMode& F) {
                                shown = F.rdgMode->ItemIndex();
                                F.rdgMode->Button(c.Click)->click();
                                QWidget* const targets[] = {&F, F.btnCancel, F.btnHelp};
                                Press(targets[c.Focus], c.Key);
                            })), c.bResult);
        // The dialog relies on each mode's numeric value being its item's index.
        EXPECT_EQ(shown, int(c.Shown));
        EXPECT_EQ(info.Value, c.Returned);
    }
}

TEST(SelectLyricLockModeDialogTest, HelpShowsOneMessageAndLeavesTheDialogOpen)
{
    QStringList messages;
    // The hook is shared by the whole program and the lambda refers to the local list, so the old
    // hook goes back before the test ends.
    const auto saved = TQXMyUtilsWindows::MessageHook;
    TQXMyUtilsWindows::MessageHook = [&messages](const QString& AText) { messages << AText; };
    TrecZvk4FormInfo_SelectLyricLockMode info;
    bool bStillOpen = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteSelectLyricLockMode(info); },
                           On<TZvk5FormSelectLyricLockMode>([&](TZvk5FormSelectLyricLockMode& F) {
                               F.btnHelp->click();
                               // click() runs the handler before it returns, so this sees whether
                               // Help closed the form.
                               bStillOpen = F.isVisible();
                               // The modal run ends only when the form closes; Esc also gives the
                               // false result expected above.
                               Press(&F, Qt::Key_Escape);
                           })));
    TQXMyUtilsWindows::MessageHook = saved;
    EXPECT_TRUE(bStillOpen);
    ASSERT_EQ(messages.size(), 1);
    const QString& text = messages.first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("----------------------------\r\n在“自动锁定”模式下：\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\nb) 但是需要注意：以选区方式进行的增删操作依然会出现错位。\r\n\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("双击此区域也可设置锁定模式。快捷键是Alt+F8。")));
    // The count includes the rule that opens the text.
    EXPECT_EQ(text.count(QStringLiteral("----------------------------\r\n")), 6);
    EXPECT_EQ(text, SelectLyricLockMode_HelpText());
}
