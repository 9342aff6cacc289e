// Ctrl+Y through the real drum dialog: favourite buttons turn the selected notes into drums in
// one undo step, and Esc leaves the document and its undo ring alone.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/PageImages.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace
{

class DrumDialogWindowTest : public TMainWindowFixture
{
protected:
    // Both ends are inclusive basic indexes, counted from 0.
    static void Select(TFormZvk4Main* w, int AFirst, int ALast)
    {
        TrecZvk4Selection s;
        s.InitializeFromBasicIndexRange(TQXRange::Create2(AFirst, ALast));
        w->SetSelection(s);
    }
};

} // namespace

TEST_F(DrumDialogWindowTest, FavoritesConvertTwoSelectedNotesInOneUndoStep)
{
    //                                         0 1  2  3   4 5 6 7
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2_ 3_ 4 | 5 6 7 1 |"));
    ASSERT_NE(w, nullptr);
    // Taken before the selection and the dialog, so that the undo check compares with the
    // untouched document.
    const QString before = Text(w);
    const int steps = Steps(w);
    // Indexes 2 and 3 are "3_" and "4"; the notes outside them must come through unchanged.
    Select(w, 2, 3);
    QString caption;
    QImage preview;
    const bool bResult = RunDialog([&] { Key(w, Qt::Key_Y, Qt::ControlModifier); return true; },
                                   [&](TDialogDriver& d)
                                   {
                                       caption = d.Caption();
                                       // One click for each selected note, in order: 仓 replaces
                                       // "3_" and keeps its underscore, giving "X仓_", and 台
                                       // replaces "4", giving "X台".
                                       d.Click(QStringLiteral("仓"));
                                       d.Click(QStringLiteral("台"));
                                       // Copied out before Enter ends the dialog, because the
                                       // label belongs to it.
                                       if (auto* image = d.Find<QLabel>(QStringLiteral("imgPreview")))
                                           preview = image->pixmap().toImage();
                                       d.PressEnter();
                                   });
    EXPECT_TRUE(bResult);
    EXPECT_EQ(caption, QStringLiteral("转换选区为锣鼓经"));
    // The preview starts on the beat of the first selected note: "2_" stands before the drums.
    EXPECT_GT(PageImages_NonWhitePixels(preview), 0);
    // Kept for viewing only: the result of the save is not checked.
    preview.save(QDir(ArtifactsDir()).filePath(QStringLiteral("DrumDialogWindow_Preview.png")));
    EXPECT_EQ(Voice(w), QStringLiteral("1 2_ X仓_ X台 | 5 6 7 1 |"));
    // Two notes change but only one step is added, so the single undo below must restore the whole
    // text.
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

TEST_F(DrumDialogWindowTest, EscLeavesTextAndUndoRingAlone)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2_ 3_ 4 |"));
    ASSERT_NE(w, nullptr);
    // Both passes share one window, so the text and step count are read afresh in each.
    for (const bool bSelection : {true, false})
    {
        SCOPED_TRACE(bSelection);
        if (bSelection)
            Select(w, 0, 1);
        else
        {
            TrecZvk4Selection s;
            // An empty selection at index 1, so Ctrl+Y is also tried with no notes selected.
            s.InitializeToEmpty(1, true);
            w->SetSelection(s);
        }
        const QString before = Text(w);
        const int steps = Steps(w);
        RunDialog([&] { Key(w, Qt::Key_Y, Qt::ControlModifier); return true; },
                  [](TDialogDriver& d)
                  {
                      // A drum is chosen first, so that Esc has an entry to discard.
                      d.Click(QStringLiteral("btnFavorite8"));
                      d.PressEsc();
                  });
        // The step count is checked too, since an added step with identical text would pass the
        // text comparison.
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
    }
}
