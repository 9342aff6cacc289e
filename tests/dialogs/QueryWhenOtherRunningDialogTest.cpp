/*
 * Opens the dialog that asks what to do when another instance is running, and drives it from a
 * callback while it is up. The caller's int receives the chosen item on acceptance, and the bool
 * result tells acceptance from cancelling. One test reads the texts and layout, the other runs a
 * table of keys, clicks and picks.
 */
#include "dialogs/TFormQueryWhenOtherZVKRunning.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/DialogLabelWidths.h"
#include "ui/TQXRadioGroup.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

TEST(QueryWhenOtherRunningDialog, ShowsItsTexts)
{
    int choice = 1;
    RunDialog([&] { return ExecuteQueryWhenOtherZVKRunning(choice); },
              [](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Caption(), QStringLiteral("警告"));
                  const std::pair<const char*, const char*> texts[] = {
                      {"lblHint", "警告：检测到有多个实例在运行！"},
                      {"Label1", "注：这里的“实例”，指的是SoVerse简谱程序"},
                      {"btnOK", "确定"},
                  };
                  for (const auto& [name, text] : texts)
                  {
                      QWidget* w = d.Find<QWidget>(QString::fromLatin1(name));
                      // Labels are read directly from the widget; other controls, such as the
                      // button, go through the driver's Text.
                      const QString shown = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                                     : d.Text(QString::fromLatin1(name));
                      EXPECT_EQ(shown, QString::fromUtf8(text)) << name;
                  }
                  auto* group = d.Find<TQXRadioGroup>(QStringLiteral("rdgChoice"));
                  ASSERT_NE(group, nullptr);
                  EXPECT_EQ(group->title(), QStringLiteral("请选择"));
                  const QStringList items = {
                      QStringLiteral("取消本次启动"), QStringLiteral("取消本次启动，并且激活其他实例"),
                      QStringLiteral("继续本次启动，多实例运行，可实现文档之间复制粘贴。但不宜长时间操作，避免副作用。")};
                  // Checked before the loop, which would otherwise index buttons that may not
                  // exist.
                  ASSERT_EQ(group->Count(), items.size());
                  for (int i = 0; i < items.size(); ++i)
                      EXPECT_EQ(group->Button(i)->text(), items[i]) << i;
                  EXPECT_EQ(group->ItemIndex(), 1);
                  // OK is the only button.
                  EXPECT_EQ(d.Widget()->findChildren<QPushButton*>().size(), 1);
                  EXPECT_TRUE(LabelWidthOffenders(d.Widget()).isEmpty())
                      << DescribeLabelWidthOffenders(LabelWidthOffenders(d.Widget())).toStdString();
                  // Has to come last, since it closes the dialog and lets RunDialog return.
                  d.PressEsc();
              });
}

TEST(QueryWhenOtherRunningDialog, AnswersByKeyAndButton)
{
    struct Case
    {
        const char* Name;
        // Value of the caller's variable before the call. It does not select the opening item,
        // which is 1 in each case.
        int Preset;
        int Pick; // -1: left at what the form opens on
        bool bEsc;
        bool Result;
        int Choice;
    };
    // Esc must leave the caller's value alone even after a pick: preset 2, pick 0, Esc still gives
    // 2. Enter without a pick stores the opening item, so preset 0 turns into 1.
    const Case cases[] = {
        {"Esc leaves the default", 1, -1, true, false, 1},
        {"Esc leaves any preset", 2, 0, true, false, 2},
        {"Enter takes the opening item", 0, -1, false, true, 1},
        {"Enter takes the pick", 1, 2, false, true, 2},
        {"OK takes the pick", 1, 0, false, true, 0},
    };
    for (const Case& c : cases)
    {
        int choice = c.Preset;
        const bool result = RunDialog([&] { return ExecuteQueryWhenOtherZVKRunning(choice); },
                                      [&](TDialogDriver& d)
                                      {
                                          // Checked before any pick, while the group still shows
                                          // the item it opened on.
                                          EXPECT_EQ(d.Index(QStringLiteral("rdgChoice")), 1) << c.Name;
                                          if (c.Pick >= 0)
                                              d.SetIndex(QStringLiteral("rdgChoice"), c.Pick);
                                          // The case name takes part in the logic: a name
                                          // beginning with "OK" clicks the button, while other
                                          // accepting cases press Enter. Renaming a case can
                                          // therefore change what it tests.
                                          if (c.bEsc)
                                              d.PressEsc();
                                          else if (std::string(c.Name).starts_with("OK"))
                                              d.Click(QStringLiteral("btnOK"));
                                          else
                                              d.PressEnter();
                                      });
        EXPECT_EQ(result, c.Result) << c.Name;
        EXPECT_EQ(choice, c.Choice) << c.Name;
    }
}

} // namespace
