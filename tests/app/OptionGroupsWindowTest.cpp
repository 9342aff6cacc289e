// The seven option-group commands from the edit menu: each dialog opens on the document's own
// group and what it confirms becomes that group's ".Options" item in one undo step.

#include "app/TFormZvk4Main.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXUpDown.h"

#include <QAction>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A document whose ".Options" hold a value other than the default in each of the seven groups.
const QStringList cOptions = {
    QStringLiteral("Arc = 3, 6, 12.0, 0.50, 0.30"),
    QStringLiteral("Chord = SubStyleNormal, False, 5.00, True, 0.60, 1.70, True"),
    QStringLiteral("Accomp = SubStyleZip, True"),
    QStringLiteral("DrumChar = 0.10, -0.20, 0.05, 0.00, 1.50, 0.80"),
    QStringLiteral("Lyric = False, 0.5, 1.5, 1"),
    QStringLiteral("FitFactor = 2.50, False, 1.50, False"),
    QStringLiteral("SpecialMeter = False"),
};

// The option lines directly follow the ".Options" header and a blank line ends them, so
// OptionLines gives back exactly cOptions as long as nothing was rewritten.
QStringList Doc()
{
    QStringList lines = {QStringLiteral(".Options")};
    lines << cOptions << QString() << QStringLiteral(".Title") << QStringLiteral("Title = 送别")
          << QStringLiteral("KeyAndMeters = {1=C,3/8}") << QString() << QStringLiteral(".Voice")
          << QStringLiteral("5 3_ 5_ 1'_ | 6 1'_ 6_ | (5 1_ 2_) 3 | 2-. |] $") << QString()
          << QStringLiteral(".Words") << QString();
    return lines;
}

// Clicks the arrow once: the down button with bDec, the up button otherwise. If no such control is
// found nothing is clicked, and a case that relies on the step then fails on its expected
// ".Options" text.
void Step(TDialogDriver& d, const QString& AArrows, bool bDec)
{
    if (auto* upDown = d.Find<TQXUpDown>(AArrows))
        (bDec ? upDown->DownButton() : upDown->UpButton())->click();
}

class OptionGroupsWindowTest : public TMainWindowFixture
{
protected:
    // The result can be null, so callers assert on it before they use the window.
    TFormZvk4Main* Open()
    {
        return OpenLines(QStringLiteral("groups.zvkabc"), QStringList{ABC_StandardFirstLine()} + Doc());
    }

    // The ".Options" lines of the document.
    static QStringList OptionLines(TFormZvk4Main* w)
    {
        // The editor's text separates its lines with a carriage return.
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList items;
        // With no ".Options" line indexOf gives -1, i starts at 0 and the condition i > 0 ends the
        // loop at once with an empty list. Otherwise the walk runs from the line after the header
        // to the next line that begins with a dot, here ".Title".
        for (int i = int(lines.indexOf(QStringLiteral(".Options"))) + 1;
             i > 0 && i < lines.size() && !lines[i].startsWith(QLatin1Char('.')); ++i)
            if (!lines[i].trimmed().isEmpty())
                items << lines[i];
        return items;
    }
};

// One row per command. The first test uses all of the fields, while the second takes just Menu and
// Change, so Change must work both before Enter and before Esc.
struct TCommandCase
{
    // The object name of the QAction, looked up below the main window with findChild.
    const char* Menu;
    int Line; // of cOptions
    // Control names with the text they must show when the dialog opens, before Change touches
    // anything.
    QList<std::pair<const char*, QString>> Shown;
    // Makes one edit in the open dialog and leaves confirming to the test. Some rows first check
    // radio groups and check boxes here, because Shown covers texts alone.
    std::function<void(TDialogDriver&)> Change;
    // The whole item as it must stand in ".Options" after the edit, in place of cOptions[Line].
    QString After;
    // Reads the current document options, so it has to run after the dialog is confirmed and
    // before the undo.
    std::function<bool()> Applied;
};

// In the Arc row one click up takes the last value from 0.30 to 0.35. Applied then tests for more
// than 0.34 and not for equality, since 0.35 has no exact float value; the other stepped rows
// leave the same kind of margin.
const TCommandCase cCommands[] = {
    {"mnuEditOptionsParam_Arc", 0,
     {{"cbbDefaultShape", "平顶,粗头"}, {"cbbCaseForConvertToFlat", "外层"}, {"lblMaxLengthForConvertToFlat", "12.0"},
      {"lblGapCoefY_Arcs", "0.30"}},
     [](TDialogDriver& d) { Step(d, QStringLiteral("UpDownGapCoefY_Arcs"), false); },
     QStringLiteral("Arc = 3, 6, 12.0, 0.50, 0.35"),
     [] { return DocOptions_Current().Param_Arc.GapCoefY_Arcs > 0.34f; }},
    {"mnuEditOptionsParam_Chord", 1,
     {{"ledSpacingCoef_GapMode", "0.60"}, {"ledSpacingCoef_NonGapMode", "1.70"}},
     [](TDialogDriver& d) {
         // Coefficient 5: "共用-底部" and "共用-中部".
         EXPECT_EQ(d.Index(QStringLiteral("rdgRightLineStyle")), 1);
         EXPECT_EQ(d.Index(QStringLiteral("rdgRightDotStyle")), 0);
         EXPECT_EQ(d.Index(QStringLiteral("rdgNoteStyle")), 0);
         // Index 2 turns the stored coefficient 5.00 into 3.00. The other six values of the Chord
         // item must come back unchanged, including the two gap coefficients.
         d.SetIndex(QStringLiteral("rdgRightDotStyle"), 2);
     },
     QStringLiteral("Chord = SubStyleNormal, False, 3.00, True, 0.60, 1.70, True"),
     [] { return DocOptions_Current().Param_Chord.CommonRightDurationPosYCoef == 3.0f; }},
    {"mnuEditOptionsParam_Accomp", 2,
     {},
     [](TDialogDriver& d) {
         // The stored "SubStyleZip" shows as index 1.
         EXPECT_EQ(d.Index(QStringLiteral("rdgNoteStyle")), 1);
         EXPECT_TRUE(d.Find<QAbstractButton>(QStringLiteral("cbAccompMarkerBreakUnderline"))->isChecked());
         d.SetChecked(QStringLiteral("cbAccompMarkerBreakUnderline"), false);
     },
     QStringLiteral("Accomp = SubStyleZip, False"),
     [] { return !DocOptions_Current().Param_Accomp.bAccompMarkerBreakUnderline; }},
    {"mnuEditOptionsParam_DrumPitchChar", 3,
     {{"lblOffsetCoefX_ExternalFont", "0.10"}, {"lblOffsetCoefY_ExternalFont", "-0.20"},
      {"lblScaleX_ExternalFont", "0.80"}, {"lblOffsetCoefX_CoreFont", "0.05"}, {"lblScale_CoreFont", "1.50"}},
     [](TDialogDriver& d) { Step(d, QStringLiteral("UpDownScale_CoreFont"), false); },
     QStringLiteral("DrumChar = 0.10, -0.20, 0.05, 0.00, 1.55, 0.80"),
     [] { return DocOptions_Current().Param_DrumPitchChar.CoreFont_Scale > 1.54f; }},
    {"mnuEditOptionsParam_Lyric", 4,
     {{"lblGapBetweenLyrics", "0.5"}, {"lblGapBetweenEnglishLyrics", "1.5"}, {"cbbCompressText", "横向压缩"}},
     [](TDialogDriver& d) {
         EXPECT_FALSE(d.Find<QAbstractButton>(QStringLiteral("cbCompressBiaoDian"))->isChecked());
         // One click down makes 1.5 into 1.4, a step of 0.1, where the arrows in the Arc and
         // DrumChar rows move by 0.05.
         Step(d, QStringLiteral("UpDownGapBetweenEnglishLyrics"), true);
     },
     QStringLiteral("Lyric = False, 0.5, 1.4, 1"),
     [] { return DocOptions_Current().Param_Lyric.GapBetweenEnglishLyrics < 1.45f; }},
    {"mnuEditOptionsParam_FitFactor", 5,
     {{"lblMaxFitCoefX", "2.50"}, {"lblMaxFitCoefY", "1.50"}},
     [](TDialogDriver& d) {
         // This box has the opposite sense of the stored flag: the item's second value is False
         // and the box is checked. Clearing it must therefore write True and set
         // bFitWidthForLastLine.
         EXPECT_TRUE(d.Find<QAbstractButton>(QStringLiteral("cbNoFitWidthForLastLine"))->isChecked());
         d.SetChecked(QStringLiteral("cbNoFitWidthForLastLine"), false);
     },
     QStringLiteral("FitFactor = 2.50, True, 1.50, False"),
     [] { return DocOptions_Current().Param_FitFactor.bFitWidthForLastLine; }},
    {"mnuEditOptionsParam_SpecialMeter", 6,
     {},
     [](TDialogDriver& d) {
         EXPECT_FALSE(d.Find<QAbstractButton>(QStringLiteral("cbUCDVIs4thDotForMeter38"))->isChecked());
         d.SetChecked(QStringLiteral("cbUCDVIs4thDotForMeter38"), true);
     },
     QStringLiteral("SpecialMeter = True"),
     [] { return DocOptions_Current().Param_SpecialMeter.bUCDVIs4thDotForMeter38; }},
};

// Each command's dialog shows the document's values; the changed group replaces its item, the
// score follows, and one undo gives the text back byte for byte.
TEST_F(OptionGroupsWindowTest, EachCommandWritesItsItemFromTheDocumentsValues)
{
    // Every row starts from a newly opened document, so the change of one row can't leak into the
    // expected lines of the next.
    for (const TCommandCase& c : cCommands)
    {
        SCOPED_TRACE(c.Menu);
        TFormZvk4Main* w = Open();
        ASSERT_NE(w, nullptr);
        // Proves that opening alone leaves the option lines as they were typed; without this a
        // later difference could not be put down to the dialog.
        ASSERT_EQ(OptionLines(w), cOptions);
        auto* action = w->findChild<QAction*>(QString::fromLatin1(c.Menu));
        ASSERT_NE(action, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        // The first function opens the dialog through its menu action, the second works in it and
        // confirms with Enter.
        RunDialog(
            [&] {
                action->trigger();
                return true;
            },
            [&](TDialogDriver& d) {
                for (const auto& [name, text] : c.Shown)
                    EXPECT_EQ(d.Text(QString::fromLatin1(name)), text) << name;
                // Must come after the checks of Shown, because it changes some of the same
                // controls, such as lblGapCoefY_Arcs.
                c.Change(d);
                d.PressEnter();
            });
        // Just the line of this row is replaced, so the comparison also shows that the other six
        // items were not rewritten.
        QStringList expected = cOptions;
        expected[c.Line] = c.After;
        EXPECT_EQ(OptionLines(w), expected);
        EXPECT_TRUE(c.Applied());
        EXPECT_EQ(Steps(w), steps + 1);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), before);
        Windows.clear();
    }
}

// OK without a change writes nothing and adds no undo step; Cancel after a change neither.
TEST_F(OptionGroupsWindowTest, UnchangedOrCancelledLeavesTextAndUndo)
{
    // All fourteen runs, seven commands each confirmed and cancelled, share this window. That
    // works because none of them may alter the document, so each dialog opens on the same values
    // again.
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    for (const TCommandCase& c : cCommands)
        for (const bool bCancel : {false, true})
        {
            SCOPED_TRACE(std::string(c.Menu) + (bCancel ? " cancelled" : " unchanged"));
            auto* action = w->findChild<QAction*>(QString::fromLatin1(c.Menu));
            ASSERT_NE(action, nullptr);
            RunDialog(
                [&] {
                    action->trigger();
                    return true;
                },
                [&](TDialogDriver& d) {
                    if (bCancel)
                    {
                        // Change also repeats its checks of the starting values, which would fail
                        // here if an earlier run had left something behind.
                        c.Change(d);
                        d.PressEsc();
                    }
                    else
                        d.PressEnter();
                });
            // Compared with the text and step count from before the loops, so a change made by any
            // run stays visible in the runs after it.
            EXPECT_EQ(Text(w), before);
            EXPECT_EQ(Steps(w), steps);
        }
}

} // namespace
