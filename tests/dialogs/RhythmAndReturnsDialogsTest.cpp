// The tuplet, swing, delete-returns, force-justify and paragraph-gap dialogs driven as a user
// works them, with the control names and texts of the beam-grouping and duration-scaling dialogs.

#include "dialogs/TFormDeleteReturns.h"
#include "dialogs/TFormForceToJustify.h"
#include "dialogs/TFormGetSwingInfo.h"
#include "dialogs/TFormModifyParagraphGapOfSelection.h"
#include "dialogs/TFormZvk4SetUnderlineGroup.h"
#include "dialogs/TZvk4FormAddTupletArc.h"
#include "dialogs/TZvk4FormZoomDuration.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// GoogleTest builds a new fixture object for each test, so the font member exists before SetUp
// runs and lives until the test body has ended. Nothing is carried over from one test to the next
// through the fixture.
class RhythmAndReturnsDialogsTest : public ::testing::Test
{
protected:
    // The seam is cleared through a call on the class itself, so what it holds is not tied to this
    // fixture object. Clearing it first keeps anything an earlier test left there from steering
    // the dialogs opened here.
    void SetUp() override { TZvk4DialogSeam::ClearAll(); }

    TTestMusicFont FFont;
};

// Tells whether anything dark was drawn, stopping at the first pixel whose grey value is below
// 128. The grey value is weighted by colour: pure red gives 255 * 11 / 32 = 87 and counts as ink,
// while pale antialiasing does not. Alpha plays no part, so a transparent black pixel counts too.
// A null or empty image has no rows to scan and gives false.
bool HasInk(const QImage& AImage)
{
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
                return true;
    return false;
}

// Builds the record for the delete-returns test. The numbers reappear in the captions that the
// test expects, so a count changed here must be changed there as well.
TrecFormInfo_DeleteReturns ReturnsFixture()
{
    TrecFormInfo_DeleteReturns info;
    // This has to come first: the call resets both the counts and the options, and would wipe
    // whatever had been set before it.
    DeleteReturns_CountInfoSetToDefault(info);
    auto& c = info.CountInfo;
    c.Count_Total = 12;
    c.Count_EmptyLine = 3;
    c.Count_NonEmptyLine = 4;
    c.Count_OutsideBraces = 1;
    c.Count_InsideBrace = 2;
    c.Count_SystemLine = 5;
    // The one zero among the counts. The page break box is expected greyed out in the dialog, yet
    // still ticked.
    c.Count_PageBreak = 0;
    c.Count_SectionBreak = 1;
    c.Count_Attachments = 2;
    // The two boxes that never change are given against their defaults.
    info.Options.bReserveSystemLine = false;
    info.Options.bReserveAttachments = false;
    return info;
}

} // namespace

// The expected totals follow from the note values. Each underline halves a quarter note, so three
// notes with one underline are eighths of 0.5, played in the time of two: 2 * 0.5 = 1.0. Five
// sixteenths take the time of four: 4 * 0.25 = 1.0. In 6/8 a duplet fills the time of three
// eighths: 3 * 0.5 = 1.5, which is why the meter is an input.
TEST_F(RhythmAndReturnsDialogsTest, TupletTotalDurationInQuarterNotes)
{
    struct TCase
    {
        int Tuplet;
        int Underlines;
        TrecZvk4Meter Meter;
        float Total;
    };
    const TCase Cases[] = {
        {3, 1, TrecZvk4Meter::Create(4, 4), 1.0f}, // eighth triplet: one beat
        {3, 2, TrecZvk4Meter::Create(4, 4), 0.5f}, // sixteenth triplet
        {3, 0, TrecZvk4Meter::Create(4, 4), 2.0f}, // quarter triplet: a half note
        {5, 2, TrecZvk4Meter::Create(4, 4), 1.0f}, // sixteenth quintuplet
        {2, 1, TrecZvk4Meter::Create(6, 8), 1.5f}, // duplet in compound time: a dotted quarter
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Tuplet << " with " << c.Underlines);
        EXPECT_FLOAT_EQ(AddTupletArc_TotalDuration(c.Tuplet, c.Underlines, c.Meter), c.Total);
    }
}

// Two runs share one record. The first accepts with the underline box unticked and must return -1;
// the second opens on that -1 and is cancelled. The order matters, because the second run's
// expectations rest on what the first one left in the record.
TEST_F(RhythmAndReturnsDialogsTest, TupletShowsTotalAndReturnsUnderlinesOrMinusOne)
{
    TrecZvk4FormInfo_AddTupletArc info;
    info.SetToDefault();
    info.ABCText = QStringLiteral("1_ 2_ 3_");
    QString meter, total, totalAfter;
    // Each flag starts at the opposite of its expected value, so an action that never ran, or
    // stopped early, fails the checks below instead of passing by chance.
    bool bSpinEnabled = false, bSpinEnabledAfter = true, bInk = false;
    // The first function opens the dialog and the second works it while it is open. What the
    // controls show is copied into locals there and compared after the dialog has closed. Enter is
    // expected to give true and Esc false.
    EXPECT_TRUE(RunDialog([&] { return ExecuteAddTupletArc(info); },
                          [&](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("设置多连音"));
                              meter = d.Find<QLabel>(QStringLiteral("lblCurrMeter"))->text();
                              total = d.Find<QLabel>(QStringLiteral("lblTotalDuration"))->text();
                              bSpinEnabled = d.IsEnabled(QStringLiteral("sedUnderlineCount"));
                              // If the form is not of this type, bInk keeps its false and the
                              // check after the run reports it.
                              if (auto* f = d.Form<TZvk4FormAddTupletArc>())
                                  bInk = HasInk(f->PreviewImage());
                              // A second underline halves the note value, so the total must drop
                              // from 1.00 to 0.50 while the dialog is still open. Reading the
                              // label again right after the change shows that it follows the spin
                              // edit.
                              d.SetValue(QStringLiteral("sedUnderlineCount"), 2);
                              totalAfter = d.Find<QLabel>(QStringLiteral("lblTotalDuration"))->text();
                              // The box is unticked only after the spin edit has been set to 2.
                              // The -1 returned later therefore shows that the box decides, and
                              // that the number left in the disabled edit is ignored.
                              d.SetChecked(QStringLiteral("cbNeedModifyUnderlineCount"), false);
                              bSpinEnabledAfter = d.IsEnabled(QStringLiteral("sedUnderlineCount"));
                              d.SetValue(QStringLiteral("sedTupletNumber"), 6);
                              d.PressEnter();
                          }));
    EXPECT_EQ(meter, QStringLiteral("4/4"));
    EXPECT_EQ(total, QStringLiteral("1.00"));
    EXPECT_EQ(totalAfter, QStringLiteral("0.50"));
    EXPECT_TRUE(bSpinEnabled);
    EXPECT_FALSE(bSpinEnabledAfter);
    EXPECT_TRUE(bInk);
    EXPECT_EQ(info.UnderlineCount, -1);
    EXPECT_EQ(info.TupletNumber, 6);

    // Shown unticked: the spin edit at 1 and disabled; Esc keeps the record.
    info.Meter = TrecZvk4Meter::Create(6, 8);
    // Minus 5 is neither the 1 expected in the spin edit nor the -1 held in the record, so a value
    // that was never read cannot pass for either.
    int shownUnderlines = -5;
    bool bTicked = true;
    EXPECT_FALSE(RunDialog([&] { return ExecuteAddTupletArc(info); },
                           [&](TDialogDriver& d)
                           {
                               meter = d.Find<QLabel>(QStringLiteral("lblCurrMeter"))->text();
                               shownUnderlines = d.Find<QSpinBox>(QStringLiteral("sedUnderlineCount"))->value();
                               bTicked = d.Find<QCheckBox>(QStringLiteral("cbNeedModifyUnderlineCount"))->isChecked();
                               bSpinEnabled = d.IsEnabled(QStringLiteral("sedUnderlineCount"));
                               // Both values are changed before Esc so that there is something to
                               // discard. Had the dialog written them back, UnderlineCount would
                               // no longer be -1 and TupletNumber would be 2 instead of 6.
                               d.SetChecked(QStringLiteral("cbNeedModifyUnderlineCount"), true);
                               d.SetValue(QStringLiteral("sedTupletNumber"), 2);
                               d.PressEsc();
                           }));
    EXPECT_EQ(meter, QStringLiteral("6/8"));
    EXPECT_EQ(shownUnderlines, 1);
    EXPECT_FALSE(bTicked);
    EXPECT_FALSE(bSpinEnabled);
    EXPECT_EQ(info.UnderlineCount, -1);
    EXPECT_EQ(info.TupletNumber, 6);
}

// Only the limits are checked, not which value inside them an excessive entry turns into. The
// tuplet number must stay within 2 to 32 and the underlines within 0 to 4.
TEST_F(RhythmAndReturnsDialogsTest, TupletSpinEditsKeepTheirRanges)
{
    TrecZvk4FormInfo_AddTupletArc info;
    info.SetToDefault();
    EXPECT_TRUE(RunDialog([&] { return ExecuteAddTupletArc(info); },
                          [](TDialogDriver& d)
                          {
                              // The text is typed instead of set as a number, so it goes through
                              // the edit's own handling of input. 99 lies above 32, and 9 below
                              // lies above 4.
                              d.SetText(QStringLiteral("sedTupletNumber"), QStringLiteral("99"));
                              d.SetText(QStringLiteral("sedUnderlineCount"), QStringLiteral("9"));
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_GE(info.TupletNumber, 2);
    EXPECT_LE(info.TupletNumber, 32);
    // The lower limit of 0 also shows that the underline box is ticked by default, since an
    // unticked one would return -1.
    EXPECT_GE(info.UnderlineCount, 0);
    EXPECT_LE(info.UnderlineCount, 4);
}

// The three runs pass the same record along: OK changes the kind, the delete button sets the
// remove flag, and Esc leaves everything as it was. The kind maps to the radio group as index 0
// for bTriplet true and index 1 for false.
TEST_F(RhythmAndReturnsDialogsTest, SwingKindRemoveAndCancel)
{
    TrecFormInfo_GetSwingInfo info;
    // Both flags are set against their defaults first; otherwise the reset could do nothing and
    // still pass.
    info.bTriplet = false;
    info.bRemove = true;
    GetSwingInfo_SetToDefault(info);
    EXPECT_TRUE(info.bTriplet);
    EXPECT_FALSE(info.bRemove);

    int shown = -1;
    EXPECT_TRUE(RunDialog([&] { return ExecuteGetSwingInfo(info); },
                          [&](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("模拟摇摆节奏"));
                              shown = d.Index(QStringLiteral("rdgSwingType"));
                              d.SetIndex(QStringLiteral("rdgSwingType"), 1);
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(info.bTriplet);
    EXPECT_FALSE(info.bRemove);

    // "删除": true with the remove flag, the kind as given whatever the group shows.
    EXPECT_TRUE(RunDialog([&] { return ExecuteGetSwingInfo(info); },
                          [&](TDialogDriver& d)
                          {
                              shown = d.Index(QStringLiteral("rdgSwingType"));
                              // The record holds bTriplet false from the run before, while index 0
                              // stands for true. If the delete button read the group, the kind
                              // would come back true.
                              d.SetIndex(QStringLiteral("rdgSwingType"), 0);
                              d.Click(QStringLiteral("btnDelete"));
                          }));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(info.bTriplet);
    EXPECT_TRUE(info.bRemove);

    // The previous run left bRemove true. Resetting gives the Esc run a known start, from which
    // index 1 would turn bTriplet false if it were written back.
    info.SetToDefault();
    EXPECT_FALSE(RunDialog([&] { return ExecuteGetSwingInfo(info); },
                           [](TDialogDriver& d)
                           {
                               d.SetIndex(QStringLiteral("rdgSwingType"), 1);
                               d.PressEsc();
                           }));
    EXPECT_TRUE(info.bTriplet);
    EXPECT_FALSE(info.bRemove);
}

// Follows the record into the dialog and back: the counts become caption texts, the options become
// ticks, and only the ticks return. It then checks that Esc discards a change and that the default
// function resets both halves of the record.
TEST_F(RhythmAndReturnsDialogsTest, DeleteReturnsCountsEnablingAndOptions)
{
    TrecFormInfo_DeleteReturns info = ReturnsFixture();
    // What one check box looks like on opening, copied so that it can be compared once the dialog
    // is gone.
    struct TShown
    {
        QString Text;
        bool bEnabled;
        bool bChecked;
    };
    // The order must match the Expected array below, because the two are compared by index.
    const QStringList Names{"cbDeleteEmptyLine",    "cbDeleteNonEmptyLine", "cbReserveOutsideBraces",
                            "cbReserveInsideBrace", "cbReserveSystemLine",  "cbReservePageBreak",
                            "cbReserveSectionBreak", "cbReserveAttachments", "cbReserveLastReturn"};
    QList<TShown> shown;
    QString total;
    EXPECT_TRUE(RunDialog([&] { return ExecuteDeleteReturns(info); },
                          [&](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("删除回车"));
                              total = d.Find<QLabel>(QStringLiteral("lblTotal"))->text();
                              // The boxes are read before any of them is changed, so the list
                              // holds the opening state. A box that is not found is skipped, which
                              // leaves the list short and is caught by the size check.
                              for (const QString& name : Names)
                                  if (auto* box = d.Find<QCheckBox>(name))
                                      shown << TShown{box->text(), box->isEnabled(), box->isChecked()};
                              // Three boxes are flipped, each away from its opening state, and all
                              // three are among the enabled ones. Every other option must return
                              // as it was given.
                              d.SetChecked(QStringLiteral("cbDeleteEmptyLine"), false);
                              d.SetChecked(QStringLiteral("cbDeleteNonEmptyLine"), true);
                              d.SetChecked(QStringLiteral("cbReserveSectionBreak"), false);
                              d.PressEnter();
                          }));
    EXPECT_EQ(total, QStringLiteral("目前，选区内共有12个回车."));
    // Enabled and ticked are independent here. The system line box has a count of 5 and the
    // attachments box 2, yet both are disabled and show the false given in the record. The page
    // break box is disabled but keeps its tick.
    const TShown Expected[] = {
        {QStringLiteral("删除空行的回车  (3个)"), true, true},
        {QStringLiteral("删除非空行的回车（仅限单声部）  (4个)"), true, false},
        {QStringLiteral("保留连谱号之间的空行回车  (1个)"), true, true},
        {QStringLiteral("保留连谱号内部的空行回车  (2个)"), true, true},
        {QStringLiteral("保留连谱号内部的非空行回车  (5个)"), false, false},
        {QStringLiteral("保留带有分页的回车  (0个)"), false, true},
        {QStringLiteral("保留带有分节（多曲）的回车  (1个)"), true, true},
        {QStringLiteral("保留带有符号的回车  (2个)"), false, false},
        {QStringLiteral("保留文档末尾的回车"), false, true},
    };
    // This has to be an ASSERT: the loop indexes Names and Expected by position, and with a box
    // missing from the list it would compare the wrong rows.
    ASSERT_EQ(shown.size(), std::size(Expected));
    for (int i = 0; i < shown.size(); ++i)
    {
        SCOPED_TRACE(Names[i].toStdString());
        EXPECT_EQ(shown[i].Text, Expected[i].Text);
        EXPECT_EQ(shown[i].bEnabled, Expected[i].bEnabled);
        EXPECT_EQ(shown[i].bChecked, Expected[i].bChecked);
    }
    const auto& o = info.Options;
    EXPECT_FALSE(o.bDeleteEmptyLine);
    EXPECT_TRUE(o.bDeleteNonEmptyLine);
    EXPECT_TRUE(o.bReserveOutsideBraces);
    EXPECT_TRUE(o.bReserveInsideBrace);
    // This and bReserveAttachments were given as false and their boxes are disabled, so the dialog
    // must hand the record's own values back and not the defaults.
    EXPECT_FALSE(o.bReserveSystemLine);
    EXPECT_TRUE(o.bReservePageBreak);
    EXPECT_FALSE(o.bReserveSectionBreak);
    EXPECT_FALSE(o.bReserveAttachments);
    // The counts are only shown, so accepting the dialog must not alter them.
    EXPECT_EQ(info.CountInfo.Count_Total, 12);

    // Esc keeps the options.
    EXPECT_FALSE(RunDialog([&] { return ExecuteDeleteReturns(info); },
                           [](TDialogDriver& d)
                           {
                               // The first run left this option true. Unticking it and pressing
                               // Esc must leave it true.
                               d.SetChecked(QStringLiteral("cbDeleteNonEmptyLine"), false);
                               d.PressEsc();
                           }));
    EXPECT_TRUE(info.Options.bDeleteNonEmptyLine);

    // Checks that the reset covers both parts: the system line count goes from 5 to 0, and
    // bReserveAttachments, which the fixture had turned off, goes back to true.
    DeleteReturns_CountInfoSetToDefault(info);
    EXPECT_EQ(info.CountInfo.Count_SystemLine, 0);
    EXPECT_TRUE(info.Options.bDeleteEmptyLine);
    EXPECT_FALSE(info.Options.bDeleteNonEmptyLine);
    EXPECT_TRUE(info.Options.bReserveAttachments);
}

// The dialog has three exclusive modes, and each combo box is usable only in its own. The record
// goes from fixed gaps to auto layout, back to fixed gaps, through a cancelled run, and finally to
// simple scaling, with each run opening on the result of the one before.
TEST_F(RhythmAndReturnsDialogsTest, ForceJustifyShowsAndReturnsTheMode)
{
    TrecForJustify_AdjustMeasureWidth_Options info;
    info.InitializeToControlGap(TZvk4SimpleBuffer::amwctWidely, false, false);
    QString gap;
    // These again start opposite to what is expected, so values that were never read fail the
    // checks.
    bool bControlGap = false, bLeft = true, bFavoritesEnabled = true, bGapEnabled = false;
    EXPECT_TRUE(RunDialog([&] { return ExecuteForceToJustify(info); },
                          [&](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("强制撑满"));
                              bControlGap = d.Find<QRadioButton>(QStringLiteral("rbtnControlGap"))->isChecked();
                              gap = d.Text(QStringLiteral("cbbGapType"));
                              bLeft = d.Find<QCheckBox>(QStringLiteral("cbWithLeftGap"))->isChecked();
                              bGapEnabled = d.IsEnabled(QStringLiteral("cbbGapType"));
                              bFavoritesEnabled = d.IsEnabled(QStringLiteral("cbbHorzSpacingFavorites"));
                              // The favourites list is disabled in the fixed gap mode, so the mode
                              // is switched first, as a user would have to. Switching must also
                              // disable the two fixed gap controls, which is checked while the
                              // dialog is still open.
                              d.SetChecked(QStringLiteral("rbtnAutoLayout"), true);
                              // Index 6 is the last of the seven entries and must come back as
                              // hsfSameGap.
                              d.SetIndex(QStringLiteral("cbbHorzSpacingFavorites"), 6);
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbGapType")));
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbWithLeftGap")));
                              d.PressEnter();
                          }));
    EXPECT_TRUE(bControlGap);
    EXPECT_EQ(gap, QStringLiteral("小节线右侧间隙 - 稍宽"));
    EXPECT_FALSE(bLeft);
    EXPECT_TRUE(bGapEnabled);
    EXPECT_FALSE(bFavoritesEnabled);
    EXPECT_TRUE(info.ModeIsAutoLayout());
    EXPECT_EQ(info.AutoLayout_Favorite, hsfSameGap);

    // Fixed gaps: the list index, the left gap and text centred.
    EXPECT_TRUE(RunDialog([&] { return ExecuteForceToJustify(info); },
                          [](TDialogDriver& d)
                          {
                              // The record opens in auto layout after the first run, so the mode
                              // has to be changed before the gap controls are of use.
                              d.SetChecked(QStringLiteral("rbtnControlGap"), true);
                              d.SetIndex(QStringLiteral("cbbGapType"), 0);
                              d.SetChecked(QStringLiteral("cbWithLeftGap"), true);
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_TRUE(info.ModeIsControlGap());
    EXPECT_EQ(info.ControlGap_GapType, TZvk4SimpleBuffer::amwctVeryNarrow);
    EXPECT_TRUE(info.NeedControlBarlineLeftGap());
    // The action has no step of its own for centring, yet the flag is expected to be set when
    // fixed gaps are returned this way.
    EXPECT_TRUE(info.ControlGap_LetTextCentered);

    // Esc keeps the record; the default is simple scaling.
    EXPECT_FALSE(RunDialog([&] { return ExecuteForceToJustify(info); },
                           [](TDialogDriver& d)
                           {
                               d.SetChecked(QStringLiteral("rbtnSimple"), true);
                               d.PressEsc();
                           }));
    EXPECT_TRUE(info.ModeIsControlGap());
    // The record is still in the fixed gap mode here, so the reset has a real change to make.
    // Accepting the next dialog untouched must then leave the simple mode in place.
    ForceToJustify_OptionsSetToDefault(info);
    EXPECT_TRUE(info.ModeIsSimple());
    EXPECT_TRUE(RunDialog([&] { return ExecuteForceToJustify(info); },
                          [](TDialogDriver& d)
                          {
                              EXPECT_TRUE(d.Find<QRadioButton>(QStringLiteral("rbtnSimple"))->isChecked());
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbGapType")));
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbHorzSpacingFavorites")));
                              d.PressEnter();
                          }));
    EXPECT_TRUE(info.ModeIsSimple());
}

// The value travels as text: the record's number is shown with two decimals, and the typed text is
// read back on accepting. The runs cover a plain value, the limits, text that is no number, the
// arrows and the reset button.
TEST_F(RhythmAndReturnsDialogsTest, ParagraphGapShowsValuesAndReadsBackWithinRange)
{
    TrecFormInfo_ModifyParagraphGapOfSelection info;
    info.SetToDefault();
    info.OldValueArray = {1.0f, 1.5f, 2.0f};
    QString old, global, value;
    EXPECT_TRUE(RunDialog([&] { return ExecuteModifyParagraphGapOfSelection(info); },
                          [&](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("修改选区行距"));
                              old = d.Find<QLabel>(QStringLiteral("lblOldValue"))->text();
                              global = d.Find<QLabel>(QStringLiteral("lblGlobalParagrahGap"))->text();
                              value = d.Text(QStringLiteral("edValue"));
                              d.SetText(QStringLiteral("edValue"), QStringLiteral("1.5"));
                              d.PressEnter();
                          }));
    // Each old value is followed by a comma and a space, the last one included, so the trailing ",
    // " is part of the expected text.
    EXPECT_EQ(old, QStringLiteral("目前选区内部各个段落的段后间距为：1.00, 1.50, 2.00, "));
    EXPECT_EQ(global, QStringLiteral("目前的全局行距为：2.00"));
    EXPECT_EQ(value, QStringLiteral("1.00"));
    EXPECT_FLOAT_EQ(info.NewValue, 1.5f);

    struct TCase
    {
        const char* Typed;
        float Read;
    };
    // Values are clamped to -10 ... 10, and text that is no number gives 1.0. The order helps:
    // before "abc" the record holds -10 from the previous case, so 1.0 shows a fixed fallback and
    // not the old value being kept. Negative gaps such as -0.25 are accepted.
    const TCase Cases[] = {{"11", 10.0f}, {"-11", -10.0f}, {"abc", 1.0f}, {"-0.25", -0.25f}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Typed);
        EXPECT_TRUE(RunDialog([&] { return ExecuteModifyParagraphGapOfSelection(info); },
                              [&](TDialogDriver& d)
                              {
                                  d.SetText(QStringLiteral("edValue"), QString::fromLatin1(c.Typed));
                                  d.Click(QStringLiteral("btnOK"));
                              }));
        EXPECT_FLOAT_EQ(info.NewValue, c.Read);
    }

    // The arrows step by 0.05 without snapping and stop at 10; "设成缺省" writes 1.00.
    info.NewValue = 9.98f;
    QString up, upAgain, reset;
    EXPECT_FALSE(RunDialog([&] { return ExecuteModifyParagraphGapOfSelection(info); },
                           [&](TDialogDriver& d)
                           {
                               auto* arrows = d.Find<TQXUpDown>(QStringLiteral("UpDownValue"));
                               if (!arrows)
                                   return;
                               arrows->DownButton()->click();
                               // Despite its name, this variable holds the text after the click on
                               // the down button.
                               up = d.Text(QStringLiteral("edValue"));
                               arrows->UpButton()->click();
                               arrows->UpButton()->click();
                               upAgain = d.Text(QStringLiteral("edValue"));
                               // The reset button writes to the edit only. Esc follows, so the
                               // record must still hold 9.98 at the end.
                               d.Click(QStringLiteral("btnSetToDefault"));
                               reset = d.Text(QStringLiteral("edValue"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(up, QStringLiteral("9.93"));
    EXPECT_EQ(upAgain, QStringLiteral("10.00"));
    EXPECT_EQ(reset, QStringLiteral("1.00"));
    EXPECT_FLOAT_EQ(info.NewValue, 9.98f);
}

// Every caption and text of the dialogs as they stand, found by control name.
TEST_F(RhythmAndReturnsDialogsTest, ControlNamesAndTexts)
{
    // One row names a control, the form it belongs to and its expected text. Make builds a new
    // form on each call, and the caller owns it.
    struct TCase
    {
        std::function<QWidget*()> Make;
        const char* Name;
        QString Text;
    };
    // These forms are built directly and never executed or given a record, so the texts below are
    // those the forms have straight after construction.
    const auto tuplet = [] { return new TZvk4FormAddTupletArc; };
    const auto swing = [] { return new TFormGetSwingInfo; };
    const auto justify = [] { return new TFormForceToJustify; };
    const auto gap = [] { return new TFormModifyParagraphGapOfSelection; };
    const auto group = [] { return new TFormZvk4SetUnderlineGroup; };
    const auto zoom = [] { return new TZvk4FormZoomDuration; };
    // A number at the end of a group's control name is the button's index: rdgSwingType_0 is the
    // choice selected by index 0. The trailing spaces in the meter texts are part of the
    // comparison. The two combo boxes are expected to start on their third entries.
    const TCase Cases[] = {
        {tuplet, "sedTupletNumber_Label", QStringLiteral("连音数：")},
        {tuplet, "cbNeedModifyUnderlineCount", QStringLiteral("设定减时线数量：")},
        {tuplet, "lblCurrMeter_Label", QStringLiteral("当前拍号：")},
        {tuplet, "lblTotalDuration_Label", QStringLiteral("参考总时值：")},
        {tuplet, "lblTotalDuration_Unit", QStringLiteral("拍(4th)")},
        {swing, "rdgSwingType", QStringLiteral("摇摆类型")},
        {swing, "rdgSwingType_0", QStringLiteral("2:1 (3连音)")},
        {swing, "rdgSwingType_1", QStringLiteral("3:1 (后16)")},
        {swing, "btnDelete", QStringLiteral("删除")},
        {justify, "rbtnSimple", QStringLiteral("统一缩放")},
        {justify, "rbtnControlGap", QStringLiteral("固定间隙")},
        {justify, "cbWithLeftGap", QStringLiteral("也固定左侧间隙")},
        {justify, "rbtnAutoLayout", QStringLiteral("自动排版")},
        {justify, "cbbGapType", QStringLiteral("小节线右侧间隙 - 适中")},
        {justify, "cbbHorzSpacingFavorites", QStringLiteral("疏密 - 标准")},
        {gap, "btnSetToDefault", QStringLiteral("设成缺省")},
        {group, "rdgMeter", QStringLiteral("拍子")},
        {group, "rdgMeter_4", QStringLiteral("全5 ")},
        {group, "rdgMeter_14", QStringLiteral("7/8 (2+2+3) ")},
        {zoom, "rbIncrease", QStringLiteral("扩大一倍，变成：")},
        {zoom, "rbDecrease", QStringLiteral("缩小一倍，变成：")},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The form is destroyed at the end of each round. The driver works on a plain pointer to
        // it and is declared later, so it goes first.
        std::unique_ptr<QWidget> form(c.Make());
        TDialogDriver d(form.get());
        // The kinds are tried in turn because the text sits in different places: a group box has a
        // title, a label has its text, and the rest is left to the driver.
        if (auto* g = form->findChild<QGroupBox*>(QString::fromLatin1(c.Name)))
            EXPECT_EQ(g->title(), c.Text);
        else if (auto* l = form->findChild<QLabel*>(QString::fromLatin1(c.Name)))
            EXPECT_EQ(l->text(), c.Text);
        else
            EXPECT_EQ(d.Text(QString::fromLatin1(c.Name)), c.Text);
    }

    // The controls without text of their own are there by name.
    struct TNamed
    {
        std::function<QWidget*()> Make;
        const char* Name;
    };
    // For these only the presence of the name is checked, because their content depends on a
    // record or is not text at all.
    const TNamed Named[] = {{tuplet, "imgPreview"}, {tuplet, "lblCurrMeter"}, {tuplet, "lblTotalDuration"},
                            {tuplet, "sedUnderlineCount"}, {gap, "lblOldValue"}, {gap, "edValue"},
                            {gap, "UpDownValue"}, {gap, "lblGlobalParagrahGap"}, {group, "imgPreview"},
                            {zoom, "memTips"}};
    for (const TNamed& n : Named)
    {
        std::unique_ptr<QWidget> form(n.Make());
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(n.Name)), nullptr) << n.Name;
    }

    std::unique_ptr<QWidget> form(justify());
    TDialogDriver d(form.get());
    // The order of the entries matters as well as their wording, since the index chosen is what
    // sets the gap type: index 0 must return amwctVeryNarrow.
    EXPECT_EQ(d.Items(QStringLiteral("cbbGapType")),
              QStringList({QStringLiteral("小节线右侧间隙 - 很窄"), QStringLiteral("小节线右侧间隙 - 稍窄"),
                           QStringLiteral("小节线右侧间隙 - 适中"), QStringLiteral("小节线右侧间隙 - 稍宽"),
                           QStringLiteral("小节线右侧间隙 - 很宽")}));
    // The same holds here: index 6, the last entry, is the one the justify test expects back as
    // hsfSameGap.
    EXPECT_EQ(d.Items(QStringLiteral("cbbHorzSpacingFavorites")),
              QStringList({QStringLiteral("疏密 - 很紧"), QStringLiteral("疏密 - 稍紧"), QStringLiteral("疏密 - 标准"),
                           QStringLiteral("疏密 - 稍松"), QStringLiteral("疏密 - 很松"), QStringLiteral("疏密 - 线性"),
                           QStringLiteral("疏密 - Midi")}));
}
