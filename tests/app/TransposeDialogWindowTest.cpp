// The transposition command with the real dialog worked by the driver: two semitones up with the
// key change over the whole score, one undo step; Cancel leaves text and undo ring as they were.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TZvk4UndoRedoBuffer.h"
#include "tests/support/DialogDriver.h"

#include <QAction>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace
{

using TransposeDialogWindowTest = TMainWindowFixture;

// Opens the transposition dialog from its menu action twice on one tune, leaving it first with Esc
// and then with Enter, while a driver works the controls by object name. The text, undo steps and
// redo state taken at the start are the yardstick for both rounds. Golden gives the expected score
// with the file's LF turned into the CR of the editor's text. It returns an empty string when the
// file can't be opened, so the caller must rule that out before comparing.
QString Golden(const QString& AName)
{
    QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/transpose/") + AName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

} // namespace

TEST_F(TransposeDialogWindowTest, UpTwoWithTheKeyChangeNothingSelected)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("b7d 2 4 b7 | 6 4 5 - | b3 2 1 b7d | b7d - - - |]"));
    ASSERT_NE(w, nullptr);
    QAction* item = w->findChild<QAction*>(QStringLiteral("mnuNotationTransform_Transpose"));
    ASSERT_NE(item, nullptr);
    const auto run = [item]
    {
        item->trigger();
        return true;
    };
    const QString before = Text(w);
    const int steps = Steps(w);
    const bool bCanRedo = w->UndoRedoBuffer()->CanRedo();

    // Cancel, after the controls were changed.
    RunDialog(run,
              [](TDialogDriver& D)
              {
                  D.SetValue(QStringLiteral("sedTranspose"), 5);
                  D.SetChecked(QStringLiteral("cbUseFlat"), true);
                  D.PressEsc();
              });
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(Steps(w), steps);
    EXPECT_EQ(w->UndoRedoBuffer()->CanRedo(), bCanRedo);

    // Filled inside the driver's callback and compared afterwards, because the label has to be
    // read before Enter closes the dialog.
    QString shownKey;
    RunDialog(run,
              [&shownKey](TDialogDriver& D)
              {
                  EXPECT_EQ(D.Index(QStringLiteral("cbbOldKey")), 0);
                  EXPECT_TRUE(D.Find<QCheckBox>(QStringLiteral("cbAddKeyChange"))->isChecked());
                  D.SetValue(QStringLiteral("sedTranspose"), 2);
                  if (auto* label = D.Find<QLabel>(QStringLiteral("lblNewKey")))
                      shownKey = label->text();
                  D.PressEnter();
              });
    EXPECT_EQ(shownKey, QStringLiteral("1=bB(#A)"));
    const QString golden = Golden(QStringLiteral("bb_tune_up2.zvkabc"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(Text(w), golden);
    EXPECT_EQ(Steps(w), steps + 1);
    // A single undo must take back notes and key change together, matching the one step counted
    // above.
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), before);
}
