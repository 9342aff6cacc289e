// The note dialog and the drum dialog on the modal-form base: captions, the record read back on
// OK, and untouched on Esc; the drum preview drawn when the dialog opens and as the text changes.

#include "dialogs/TZvk4FormChangeNoteToDrum.h"
#include "dialogs/TZvk4FormEditNote.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/PageImages.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TZvk4DialogSeam.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Returns an image of its own, so one taken before an edit can be compared with one taken after
// it. A missing label gives a null image.
QImage Preview(const TDialogDriver& ADialog)
{
    auto* label = ADialog.Find<QLabel>(QStringLiteral("imgPreview"));
    return label ? label->pixmap().toImage() : QImage();
}

// A missing label gives an empty string, which fails the comparison with the expected code.
QString NoteCode(const TDialogDriver& ADialog)
{
    auto* label = ADialog.Find<QLabel>(QStringLiteral("lblABCText"));
    return label ? label->text() : QString();
}

// The font sits in an optional so that it is made after the options are reset and goes only after
// the seam is cleared, anew for each test.
class NoteAndDrumDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        FFont.emplace();
    }
    void TearDown() override
    {
        // An answer set by one test would otherwise stand for the dialog in the tests that run
        // after it.
        TZvk4DialogSeam::ClearAll();
        FFont.reset();
    }

    std::optional<TTestMusicFont> FFont;
};

} // namespace

TEST_F(NoteAndDrumDialogsTest, NoteCaptionFollowsTheEditTypeAndTheTextComesBack)
{
    struct TCase
    {
        TZvk4SymbolEditType EditType;
        const char* Caption;
    };
    const TCase Cases[] = {{setAdd, "插入音符"}, {setChange, "修改音符"}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Caption);
        TrecZvk4FormInfo_EditNote info;
        info.EditType = c.EditType;
        info.Value.ABCText = QStringLiteral("5.");
        QString caption, shown;
        // Stays -1 if the driver function never runs; that function starts the count at 0, so a
        // final 0 means the buttons were really looked through.
        int removeButtons = -1;
        const bool bResult = RunDialog([&] { return ExecuteEditNote(info, nullptr); },
                                       [&](TDialogDriver& d)
                                       {
                                           caption = d.Caption();
                                           shown = NoteCode(d);
                                           removeButtons = 0;
                                           // Each comparison adds 1 for a button with that text
                                           // and 0 for any other.
                                           for (QAbstractButton* b : d.Widget()->findChildren<QAbstractButton*>())
                                               removeButtons += b->text() == QStringLiteral("删除");
                                           // Item 6 of the digit box and item 7 of the duration
                                           // box turn "5." into "6_": the dot goes with the old
                                           // duration.
                                           d.SetIndex(QStringLiteral("cbbDigit"), 6);
                                           d.SetIndex(QStringLiteral("cbbDuration"), 7);
                                           d.PressEnter();
                                       });
        EXPECT_TRUE(bResult);
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(shown, QStringLiteral("5."));
        // The note dialog offers no Remove: it returns the edit type it was given.
        EXPECT_EQ(removeButtons, 0);
        EXPECT_EQ(info.Value.ABCText, QStringLiteral("6_"));
        EXPECT_EQ(info.EditType, c.EditType);
    }

    TrecZvk4FormInfo_EditNote info;
    info.EditType = setChange;
    info.Value.ABCText = QStringLiteral("1");
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditNote(info, nullptr); },
                           [](TDialogDriver& d)
                           {
                               // The digit is changed before Esc, since an untouched dialog would
                               // leave "1" in the record even if Esc wrote it back.
                               d.SetIndex(QStringLiteral("cbbDigit"), 2);
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.Value.ABCText, QStringLiteral("1"));
    EXPECT_EQ(info.EditType, setChange);
}

TEST_F(NoteAndDrumDialogsTest, DrumDialogByModeWithItsPreviewAndTheTextWithoutBlanks)
{
    struct TCase
    {
        bool bInsertChar;
        const char* Caption;
    };
    // Both modes get the same value and voice text, so the caption is the one thing expected to
    // differ between the rows.
    const TCase Cases[] = {{true, "插入锣鼓经"}, {false, "转换选区为锣鼓经"}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Caption);
        TrecZvk4FormInfo_ChangeNoteToDrum info;
        info.bInsertChar = c.bInsertChar;
        // This is the text the combo must show on opening; the voice text set next must not appear
        // there.
        info.Value = QStringLiteral("仓台");
        info.ABCText_Voice = QStringLiteral("1 2 3 5");
        QString caption, shown;
        int inkShown = 0;
        bool bRedrawn = false;
        const bool bResult = RunDialog([&] { return ExecuteChangeNoteToDrum(info, nullptr); },
                                       [&](TDialogDriver& d)
                                       {
                                           caption = d.Caption();
                                           shown = d.Text(QStringLiteral("cbbDrumStr"));
                                           const QImage before = Preview(d);
                                           inkShown = PageImages_NonWhitePixels(before);
                                           d.SetText(QStringLiteral("cbbDrumStr"), QStringLiteral(" X 0 x X "));
                                           // Compared right after the text is set and before
                                           // Enter, so the redraw has to come from the change
                                           // itself and not from closing the dialog.
                                           bRedrawn = Preview(d) != before;
                                           d.PressEnter();
                                       });
        EXPECT_TRUE(bResult);
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(shown, QStringLiteral("仓台"));
        // Filled without change events, the preview is still drawn once the dialog opens.
        EXPECT_GT(inkShown, 0);
        EXPECT_TRUE(bRedrawn);
        // Blanks go from the middle as well as from the ends: " X 0 x X " becomes "X0xX", with the
        // case of each letter kept.
        EXPECT_EQ(info.Value, QStringLiteral("X0xX"));
    }

    TrecZvk4FormInfo_ChangeNoteToDrum info;
    info.Value = QStringLiteral("仓");
    EXPECT_FALSE(RunDialog([&] { return ExecuteChangeNoteToDrum(info, nullptr); },
                           [](TDialogDriver& d)
                           {
                               // Whatever the sample button does to the dialog, Esc must leave 仓
                               // in the caller's record.
                               d.Click(QStringLiteral("btnSample"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.Value, QStringLiteral("仓"));
}

// A test's answer stands for the dialog, found by the form's name.
TEST_F(NoteAndDrumDialogsTest, TheSeamAnswersWithoutShowing)
{
    // The seam takes two kinds of answer: here a function that edits the caller's record and
    // returns the result, further down a ready record with a fixed result.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditNote>(QStringLiteral("TZvk4FormEditNote"),
                                                          [](TrecZvk4FormInfo_EditNote& AInfo)
                                                          {
                                                              AInfo.Value.ABCText = QStringLiteral("7");
                                                              return true;
                                                          });
    TrecZvk4FormInfo_ChangeNoteToDrum drum;
    drum.Value = QStringLiteral("X");
    // The ready record comes with the result false, as if the dialog had been cancelled, so "X"
    // must stay in the caller's record.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_ChangeNoteToDrum>(QStringLiteral("TZvk4FormChangeNoteToDrum"),
                                                                  TrecZvk4FormInfo_ChangeNoteToDrum(), false);
    TrecZvk4FormInfo_EditNote note;
    EXPECT_TRUE(RunWithoutDialog([&] { return ExecuteEditNote(note, nullptr); }));
    EXPECT_EQ(note.Value.ABCText, QStringLiteral("7"));
    EXPECT_FALSE(RunWithoutDialog([&] { return ExecuteChangeNoteToDrum(drum, nullptr); }));
    EXPECT_EQ(drum.Value, QStringLiteral("X"));
}

