// The font commands of the edit menu with their real dialogs: what they write into the document,
// one undo step each, and nothing on Cancel but the size unit, which the program keeps.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4MusicFont.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The empty .Options section and the single Lyric entry make whatever a dialog writes show up as
// an extra line. The explicit 4.000 also gives the size fields and the Cancel checks a known
// starting value.
const QStringList cDoc = {QStringLiteral(".Options"),
                          QString(),
                          QStringLiteral(".Fonts"),
                          QStringLiteral("Lyric = DejaVu Sans, 4.000"),
                          QString(),
                          QStringLiteral(".Title"),
                          QStringLiteral("Title = 送别"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                          QString(),
                          QStringLiteral(".Voice"),
                          QStringLiteral("5 3_ 5_ 1'- | 6 1'_ 6_ 5- | 5 1_ 2_ 3 2_ 1_ | 2--- |] $"),
                          QString(),
                          QStringLiteral(".Words"),
                          QString()};

class FontsWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        // The music font and the document options are reached without a window, so they are global
        // state. Without these resets, a size or face set by one test would be the starting point
        // of the next.
        TZvk4DialogSeam::ClearAll();
        FontUsage_SetAllToDefault();
        DocOptions_Current().SetToDefault();
        TMainWindowFixture::TearDown();
    }

    TFormZvk4Main* OpenDoc()
    {
        return OpenLines(QStringLiteral("fonts.zvkabc"), QStringList{ABC_StandardFirstLine()} + cDoc);
    }

    // The lines of a section after its header, blank lines left out.
    static QStringList Section(TFormZvk4Main* w, const QString& AName)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList items;
        // The document text separates its lines with a bare carriage return. A missing header
        // gives -1, and the test on at inside the loop condition then yields an empty list instead
        // of scanning from the first line. The scan stops at the next line starting with a dot:
        // for .Fonts in cDoc it takes the Lyric line, skips the blank one and ends at .Title. A
        // missing section and an empty one therefore look the same to the caller.
        const int at = int(lines.indexOf(AName));
        for (int i = at + 1; at >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1Char('.')); ++i)
            if (!lines[i].trimmed().isEmpty())
                items << lines[i];
        return items;
    }
};

} // namespace

// The title's size typed in the text-font dialog: its ".Fonts" item, the music font's size, one
// undo step back to the same text; the same dialog confirmed unchanged writes nothing.
TEST_F(FontsWindowTest, TitleFontSize)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    // Only the size is edited, yet the written item names a family too. The document has no Title
    // entry, so the expected family is read from the music font before the dialog runs.
    const QString family = gZvk4MusicFont->GetFontInfos()[fuTitle].FamilyName;
    EXPECT_TRUE(RunDialog([&] { return w->Operation_EditTextFonts(0); },
                          [](TDialogDriver& d)
                          {
                              // The argument of the operation selects the tab shown first: 0 here,
                              // 2 in the second run below.
                              EXPECT_EQ(d.Find<QTabWidget>(QStringLiteral("pcMain"))->currentIndex(), 0);
                              EXPECT_EQ(d.Text(QStringLiteral("ledSize_9")), QStringLiteral("4.00"));
                              d.SetText(QStringLiteral("ledSize_3"), QStringLiteral("7.5"));
                              d.Click(QStringLiteral("btnOK"));
                          }));
    // The new item follows the existing Lyric line, which stays as it was. The typed 7.5 is
    // written with three decimals, although the dialog shows its sizes with two.
    EXPECT_EQ(Section(w, QStringLiteral(".Fonts")),
              QStringList({QStringLiteral("Lyric = DejaVu Sans, 4.000"), QStringLiteral("Title = %1, 7.500").arg(family)}));
    EXPECT_FLOAT_EQ(gZvk4MusicFont->GetFontSize(fuTitle), 7.5f);
    EXPECT_EQ(Steps(w), steps + 1);
    const QString after = Text(w);

    EXPECT_TRUE(RunDialog([&] { return w->Operation_EditTextFonts(2); },
                          [](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Find<QTabWidget>(QStringLiteral("pcMain"))->currentIndex(), 2);
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_EQ(Text(w), after);
    // Still one step more than at the start: confirming without a change must not add an empty
    // undo step. That is also why the single undo below is enough to reach the original text.
    EXPECT_EQ(Steps(w), steps + 1);

    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

// "典雅" at 3.5 mm in the note-font dialog: the ".Options" digit item, the options in effect, one
// undo step back to the same text.
TEST_F(FontsWindowTest, NoteFontFaceAndSize)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_TRUE(RunDialog([&] { return w->Operation_EditNoteFonts(); },
                          [](TDialogDriver& d)
                          {
                              // Row 1 of the list is the face that the document stores as 1 and
                              // the options report as dfFace1.
                              d.SetIndex(QStringLiteral("lbxFace"), 1);
                              d.SetText(QStringLiteral("ledDigitSize"), QStringLiteral("3.5"));
                              d.Click(QStringLiteral("btnOK"));
                          }));
    // The item is written whole, so 0.80 appears as its third value although the test entered only
    // the face and the height.
    EXPECT_EQ(Section(w, QStringLiteral(".Options")), QStringList{QStringLiteral("Digit = 1, 3.500, 0.80")});
    EXPECT_EQ(DocOptions_Current().Param_MainDigit.Face, dfFace1);
    EXPECT_FLOAT_EQ(DocOptions_Current().Param_MainDigit.Height, 3.5f);
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
    // Undo has to bring back the options in effect as well as the text, otherwise the score would
    // still be drawn with the undone face.
    EXPECT_EQ(DocOptions_Current().Param_MainDigit.Face, dfFace0);
}

// Cancel and Esc leave the text and the undo ring; the unit chosen in the text-font dialog stays
// in the program options (saved).
TEST_F(FontsWindowTest, CancelChangesNothingButTheUnit)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    // The unit has to start out as not points; otherwise the final checks would pass without the
    // dialog having changed anything.
    ASSERT_FALSE(ApplicationOptions_Current().General.bFontSizeUnitIsPoint_WhenDisplay);
    // Each case edits a field before leaving, so there is a pending change to discard. One leaves
    // by the button and the other by the Esc key, which covers both ways out.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"text fonts",
         [&]
         {
             return RunDialog([&] { return w->Operation_EditTextFonts(1); },
                              [](TDialogDriver& d)
                              {
                                  // The unit is switched before the size is typed, so the dialog
                                  // is left with both changed. Only the unit may survive: the
                                  // lyric size must still be 4 after the loop.
                                  d.SetIndex(QStringLiteral("rdgFontSizeUnit"), 1);
                                  d.SetText(QStringLiteral("ledSize_9"), QStringLiteral("20"));
                                  d.Click(QStringLiteral("btnCancel"));
                              });
         }},
        {"note fonts",
         [&]
         {
             return RunDialog([&] { return w->Operation_EditNoteFonts(); },
                              [](TDialogDriver& d)
                              {
                                  d.SetIndex(QStringLiteral("lbxFace"), 3);
                                  d.SetText(QStringLiteral("ledDigitWHRatio"), QStringLiteral("1.1"));
                                  d.PressEsc();
                              });
         }},
    };
    for (const auto& [name, run] : cases)
    {
        SCOPED_TRACE(name);
        // A cancelled dialog makes the operation return false, which RunDialog passes on.
        EXPECT_FALSE(run());
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
    }
    EXPECT_FLOAT_EQ(gZvk4MusicFont->GetFontSize(fuLyric), 4.0f);
    EXPECT_EQ(DocOptions_Current().Param_MainDigit.Face, dfFace0);
    EXPECT_TRUE(ApplicationOptions_Current().General.bFontSizeUnitIsPoint_WhenDisplay);
    // A fresh record loaded from the file shows that the unit reached the disk, which the options
    // in memory alone could not prove.
    TrecZvk4ApplicationOptions saved;
    ASSERT_TRUE(saved.LoadFromFile());
    EXPECT_TRUE(saved.General.bFontSizeUnitIsPoint_WhenDisplay);
}
