// The horizontal and vertical spacing dialogs driven offscreen: their steps, bounds, presets,
// scaling, table check, short and tall forms, the samples drawn without leaving the document
// options changed, and their texts.

#include "dialogs/TZvk4FormEditOptions_HorzSpacing.h"
#include "dialogs/TZvk4FormEditOptions_VertSpacing.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/ZvkSymbolNote.h"
#include "tests/support/DarkPixels.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

namespace
{

// Runs each dialog through RunDialog, where one lambda opens it on a form info record and the
// other works its controls through a TDialogDriver, by object name or by caption. A test reads the
// labels while the dialog is open, then checks what came back in the record once it has closed
// with Enter or Esc. The document options, the message hook and the note style caches are shared
// by the whole process, so SetUp puts them in a known state and TearDown undoes what a test
// changed. The tables of cases are looped inside one test, so what a case leaves behind is seen by
// the next one unless the loop resets it.
class SpacingOptionsDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        // Messages land in the list instead of needing an answer on screen, so a test can compare
        // the exact texts and how many there were.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        FFont.emplace();
    }
    void TearDown() override
    {
        // The hook holds this fixture's address, so it has to go before the fixture is destroyed;
        // a message in a later test would otherwise write into a dead object.
        TQXMyUtilsWindows::MessageHook = nullptr;
        // The order matters: the options go back first, then the styles are rebuilt from them and
        // the cached note paths dropped. A test that set the main digit height to zero would
        // otherwise pass its empty styles on to the next one. The font is released last, after the
        // rebuild.
        DocOptions_Current().SetToDefault();
        PureNoteStyles_UpdateAll();
        NotePathCache_Clear();
        FFont.reset();
    }

    QStringList Messages;

private:
    // Optional, so that the font lives exactly from the end of SetUp to the end of TearDown rather
    // than as long as the fixture object.
    std::optional<TTestMusicFont> FFont;
};

// Compared as a whole with the collected message, so the ASCII and full-width punctuation must
// stay exactly as the dialog writes it.
const QString cTableMessage = QStringLiteral("前进宽度表格的数值设定不合理！要求每项数值>=1.0, 并且逐步递增.");

// The whole record as it lies in memory.
QByteArray OptionsBytes()
{
    // Copying the raw bytes is only valid for a trivially copyable record; adding a member such as
    // a QString to it stops the build here instead of giving a meaningless snapshot.
    static_assert(std::is_trivially_copyable_v<TrecZvk4DocOptions>);
    QByteArray bytes(int(sizeof(TrecZvk4DocOptions)), '\0');
    // The bytes are copied into the array, so a snapshot stays as it was when the options change
    // later. Padding is compared along with the members, which makes this stricter than comparing
    // field by field.
    std::memcpy(bytes.data(), &DocOptions_Current(), sizeof(TrecZvk4DocOptions));
    return bytes;
}

// Formats a computed value with three decimals as the horizontal dialog's labels do, so expected
// texts can be written as formulas: F3(1.0 / 1.05) gives "0.952".
QString F3(double AValue)
{
    return QString::number(AValue, 'f', 3);
}

// Maps an index of AWCoefTable to its label, from the shortest duration to the longest: 0 is the
// 16th and 7 the "1th". The index is not checked, so it must stay within 0 to 7.
QString TableLabel(int AIndex)
{
    static const char* const cNames[] = {"16th", "8th", "8thDot", "4th", "4thDot", "2th", "2thDot", "1th"};
    return QStringLiteral("lblAWCoefTable_") + QLatin1String(cNames[AIndex]);
}

// The order here fixes the meaning of every Gaps list in the cases below; for instance Gaps[1] is
// the full-beat gap. Reordering the names means reordering all of those lists.
const char* const cGapLabels[] = {"lblGap_Note_Note", "lblGap_Note_Note_FullBeat",
                                  "lblGap_Note_Note_NonFullBeat_To4th", "lblGap_Note_Barline", "lblGap_Note_Other"};

QStringList GapTexts(const TDialogDriver& D)
{
    QStringList texts;
    for (const char* name : cGapLabels)
        texts << D.Text(QLatin1String(name));
    return texts;
}

// Reads the labels in table order. The loop runs to cTableCount while TableLabel knows eight
// names, so a longer table needs more names there first.
QStringList TableTexts(const TDialogDriver& D)
{
    QStringList texts;
    for (int k = 0; k < TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::cTableCount; ++k)
        texts << D.Text(TableLabel(k));
    return texts;
}

// The columns between the leftmost and rightmost ink of an image; 0 when blank.
int InkWidth(const QImage& AImage)
{
    // Starting from the width and -1 lets the first dark pixel set both ends, and leaves right
    // negative when no pixel is darker than the middle grey.
    int left = AImage.width(), right = -1;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Both end columns count, hence the 1: ink from column 10 to column 14 is 5 wide.
    return right < 0 ? 0 : right - left + 1;
}

// Ink that touches the image's left or right edge: a sample cut off.
bool InkAtSideEdges(const QImage& AImage)
{
    // A blank image gives false as well, so a caller that wants a whole sample must also check
    // that something was drawn.
    for (int y = 0; y < AImage.height(); ++y)
        if (qGray(AImage.pixel(0, y)) < 128 || qGray(AImage.pixel(AImage.width() - 1, y)) < 128)
            return true;
    return false;
}

// --- horizontal ---------------------------------------------------------------------------------

// "增大间距" and "减小间距" scale by 1.05: the parameters without the table, the table entries
// with it, and the five gaps either way; OK gives the values shown.
TEST_F(SpacingOptionsDialogsTest, HorzScalingButtons)
{
    // Each case states the values that must not move as well as those that must: with the table
    // off the table entries are expected unchanged, and with it on the parameters are.
    struct TCase
    {
        const char* Name;
        bool bTable;
        const char* Button;
        QString RefAWCoef;
        QString PowerFactor;
        QString Table16th; // first and last table entries
        QString Table1th;
        QStringList Gaps;
    };
    // The power factor is not multiplied but raised to a power, the inverse square root of the
    // scale when widening and the square root when narrowing. From 0.6 a widening gives about
    // 0.607 and a narrowing about 0.592, so a factor between 0 and 1 stays there.
    const double widened = std::pow(0.6, std::pow(1.05, -0.5));
    const double narrowed = std::pow(0.6, std::pow(1.05, 0.5));
    // Coefficients scale only in their part above 1, so 1.300 becomes 1 + 0.3 * 1.05 = 1.315 and
    // the last table entry goes from 6.861 to 1.05 * 5.861 + 1, about 7.154. The gaps are scaled
    // whole, 0.7 to 0.735, and narrowing divides by 1.05 instead of multiplying by 0.95.
    const TCase cases[] = {
        {"widened", false, "增大间距", "1.315", F3(widened), "1.300", "6.861",
         {"0.000", "1.050", "0.735", "1.050", "0.525"}},
        {"narrowed", false, "减小间距", F3(1.0 + 0.3 / 1.05), F3(narrowed), "1.300", "6.861",
         {"0.000", F3(1.0 / 1.05), F3(0.7 / 1.05), F3(1.0 / 1.05), F3(0.5 / 1.05)}},
        {"widened table", true, "增大间距", "1.300", "0.600", "1.315", F3(1.05 * 5.861 + 1.0),
         {"0.000", "1.050", "0.735", "1.050", "0.525"}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_EditOptions_HorzSpacing info;
        info.SetToDefault();
        info.Value.AW.bUseAWCoefTable = c.bTable;
        const bool bOk = RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
                                   [&](TDialogDriver& D)
                                   {
                                       D.Click(QString::fromUtf8(c.Button));
                                       EXPECT_EQ(D.Text(QStringLiteral("lblRefAWCoef")), c.RefAWCoef);
                                       EXPECT_EQ(D.Text(QStringLiteral("lblPowerFactor")), c.PowerFactor);
                                       EXPECT_EQ(D.Text(TableLabel(0)), c.Table16th);
                                       EXPECT_EQ(D.Text(TableLabel(7)), c.Table1th);
                                       EXPECT_EQ(GapTexts(D), c.Gaps);
                                       D.PressEnter();
                                   });
        EXPECT_TRUE(bOk);
        // The std::string makes this a comparison of the characters; two const char pointers would
        // be compared as addresses.
        if (!c.bTable && c.Button == std::string("增大间距"))
        {
            EXPECT_NEAR(info.Value.AW.RefAWCoef, 1.315, 1e-6);
            // The tolerance of 5e-4 is the most that rounding to three decimals can shift a value,
            // so the record may hold either the exact result or the one shown.
            EXPECT_NEAR(info.Value.AW.PowerFactor, widened, 5e-4);
        }
        // Scaling must leave the table switch as it was; it only decides which set of values is
        // scaled.
        EXPECT_EQ(info.Value.AW.bUseAWCoefTable, c.bTable);
        EXPECT_EQ(F3(info.Value.Gap.Note_Note_FullBeat), c.Gaps[1]);
    }
}

// The table is checked at OK whether it is used or not; a refused OK keeps the dialog open and
// the caller's record as it was.
TEST_F(SpacingOptionsDialogsTest, HorzTableCheckedAtOk)
{
    struct TCase
    {
        const char* Name;
        bool bTable;
        std::array<float, 8> Table;
        bool bAccepted;
    };
    // The refused rows break the rule at different places: the drop from 1.5 to 1.4 in the first
    // pair, from 4.0 to 3.95 in the last pair, and a first entry of 0.95 that is below 1 though
    // the row rises. The row of ones passes, so equal neighbours are accepted and 1 itself is
    // allowed.
    const TCase cases[] = {
        {"decreasing, table off", false, {1.5f, 1.4f, 1.5f, 1.6f, 2.0f, 3.0f, 4.0f, 5.0f}, false},
        {"decreasing at the end, table on", true, {1.0f, 1.1f, 1.2f, 1.3f, 2.0f, 3.0f, 4.0f, 3.95f}, false},
        {"below 1, table off", false, {0.95f, 1.1f, 1.2f, 1.3f, 2.0f, 3.0f, 4.0f, 5.0f}, false},
        {"flat at 1, table on", true, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TrecZvk4FormInfo_EditOptions_HorzSpacing info;
        info.SetToDefault();
        info.Value.AW.bUseAWCoefTable = c.bTable;
        info.Value.AW.AWCoefTable = c.Table;
        // Kept because the dialog receives info itself; after a refused OK the record is compared
        // with this copy.
        const TrecZvk4FormInfo_EditOptions_HorzSpacing before = info;
        const bool bOk = RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
                                   [&](TDialogDriver& D)
                                   {
                                       // One step before OK makes the two outcomes differ in the
                                       // record: an accepted dialog returns 0.5 + 0.05 = 0.55, a
                                       // refused one leaves 0.5.
                                       D.Click(QStringLiteral("udGap_Note_Other_Up"));
                                       D.PressEnter();
                                       EXPECT_EQ(D.IsOpen(), !c.bAccepted);
                                       // A refused OK has left the dialog running, so Esc ends it,
                                       // and the call then returns false.
                                       if (D.IsOpen())
                                           D.PressEsc();
                                   });
        EXPECT_EQ(bOk, c.bAccepted);
        EXPECT_EQ(Messages, c.bAccepted ? QStringList() : QStringList{cTableMessage});
        EXPECT_FLOAT_EQ(info.Value.Gap.Note_Other, c.bAccepted ? 0.55f : before.Value.Gap.Note_Other);
        // Holds for both outcomes: an accepted table comes back unaltered, and a refused one is
        // not corrected on the way.
        EXPECT_EQ(info.Value.AW.AWCoefTable, before.Value.AW.AWCoefTable);
    }
}

// Each value steps by 0.05; a step past a bound by more than 0.01 stops at the bound, one
// within 0.01 stays.
TEST_F(SpacingOptionsDialogsTest, HorzStepsStopAtTheirBounds)
{
    // The length of Shown is also the number of clicks, since the arrow is pressed once for each
    // expected text.
    struct TCase
    {
        const char* Label;
        const char* Arrow;
        std::function<void(TrecZvk4FormInfo_EditOptions_HorzSpacing&)> Start;
        QStringList Shown; // after each of the steps
    };
    // The tolerance shows in the second row: 0.045 steps to -0.005, which is within 0.01 of the
    // bound and stays, and the next step would reach -0.055, so it stops at 0. At the upper end
    // 99.955 goes to 100.005 and then to 100.000. By contrast 0.98 would go to 1.03, which is 0.03
    // too far, and stops at 1 at once.
    const TCase cases[] = {
        {"lblGap_Note_Barline", "_Up", [](auto& I) { I.Value.Gap.Note_Barline = 2.95f; }, {"3.000", "3.000"}},
        {"lblGap_Note_Note", "_Down", [](auto& I) { I.Value.Gap.Note_Note = 0.045f; }, {"-0.005", "0.000"}},
        {"lblGap_Note_Other", "_Down", [](auto& I) { I.Value.Gap.Note_Other = 0.1f; }, {"0.050", "0.000", "0.000"}},
        {"lblRefAWCoef", "_Down", [](auto& I) { I.Value.AW.RefAWCoef = 1.05f; }, {"1.000", "1.000"}},
        {"lblRefAWCoef", "_Up", [](auto& I) { I.Value.AW.RefAWCoef = 2.9f; }, {"2.950", "3.000", "3.000"}},
        {"lblPowerFactor", "_Up", [](auto& I) { I.Value.AW.PowerFactor = 0.98f; }, {"1.000", "1.000"}},
        {"lblAWCoefTable_1th", "_Up",
         [](auto& I) {
             // The table group is enabled only while the switch is on, so the table's arrows need
             // it set before the dialog opens.
             I.Value.AW.bUseAWCoefTable = true;
             I.Value.AW.AWCoefTable[7] = 99.955f;
         },
         {"100.005", "100.000"}},
        {"lblAWCoefTable_16th", "_Down",
         [](auto& I) {
             I.Value.AW.bUseAWCoefTable = true;
             I.Value.AW.AWCoefTable[0] = 1.02f;
         },
         {"1.000"}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.Label) + c.Arrow);
        TrecZvk4FormInfo_EditOptions_HorzSpacing info;
        info.SetToDefault();
        c.Start(info);
        RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
                  [&](TDialogDriver& D)
                  {
                      const QString label = QLatin1String(c.Label);
                      // Arrow names are built from the label's by dropping its "lbl" prefix:
                      // "lblGap_Note_Other" with "_Down" becomes "udGap_Note_Other_Down". A label
                      // and its arrows must therefore keep matching names.
                      const QString arrow = QStringLiteral("ud") + label.mid(3) + QLatin1String(c.Arrow);
                      QStringList shown;
                      for (int i = 0; i < c.Shown.size(); ++i)
                      {
                          D.Click(arrow);
                          shown << D.Text(label);
                      }
                      EXPECT_EQ(shown, c.Shown);
                      D.PressEsc();
                  });
    }
}

// Each preset replaces every value as its row says, whatever the dialog held; "等距" turns the
// table on, which disables the parameter group.
TEST_F(SpacingOptionsDialogsTest, HorzPresets)
{
    struct TCase
    {
        const char* Name;
        QString RefDuration;
        QString RefAWCoef;
        QString PowerFactor;
        bool bTable;
        QStringList Gaps;
        bool bFixed, bCompactGrace, bCompactAccomp;
    };
    // The rows stand in the order of the radio buttons, since the row number is used as the index.
    // The two loose presets are the normal one scaled by 1.5 and by 2: the width becomes 1 + 0.3 *
    // 1.5 = 1.450 or 1.600, the gap 0.7 becomes 1.05 or 1.4, and the power factor rises to about
    // 0.659 or 0.697.
    const TCase cases[] = {
        {"很紧", "4分音符", "1.300", "0.900", false, {"0.000", "0.300", "0.150", "0.250", "0.100"}, true, true, true},
        {"稍紧", "8分音符", "1.300", "0.750", false, {"0.000", "0.600", "0.300", "0.500", "0.200"}, true, false, false},
        {"标准", "16分音符", "1.300", "0.600", false, {"0.000", "1.000", "0.700", "1.000", "0.500"}, true, false, false},
        {"稍松", "16分音符", "1.450", F3(std::pow(0.6, std::pow(1.5, -0.5))), false,
         {"0.000", "1.500", "1.050", "1.500", "0.750"}, true, false, false},
        {"很松", "16分音符", "1.600", F3(std::pow(0.6, std::pow(2.0, -0.5))), false,
         {"0.000", "2.000", "1.400", "2.000", "1.000"}, true, false, false},
        {"线性", "16分音符", "1.100", "1.000", false, {"0.000", "1.000", "0.700", "1.000", "0.500"}, false, false, false},
        {"等距", "16分音符", "1.500", "0.000", true, {"0.000", "0.750", "0.750", "0.750", "0.750"}, true, false, false},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
    {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        // Start from values no preset has.
        TrecZvk4FormInfo_EditOptions_HorzSpacing info;
        info.SetToDefault();
        info.Value.AW.RefDuration = sd8th;
        info.Value.AW.RefAWCoef = 2.2f;
        info.Value.AW.PowerFactor = 0.3f;
        // This switch and the three flags below start as the opposite of what the row expects, so
        // a preset that forgets to set one of them is caught.
        info.Value.AW.bUseAWCoefTable = !c.bTable;
        info.Value.Gap.Scale(2.5f);
        info.Value.Gap.bNoteBarlineGapIsFixed = !c.bFixed;
        info.Value.Gap.bCompactGraceAndAccidentalGapX = !c.bCompactGrace;
        info.Value.Gap.bCompactAccompMarkerGapX = !c.bCompactAccomp;
        RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
                  [&](TDialogDriver& D)
                  {
                      D.SetIndex(QStringLiteral("rdgFavorites"), i);
                      EXPECT_EQ(D.Text(QStringLiteral("cbbRefDuration")), c.RefDuration);
                      EXPECT_EQ(D.Text(QStringLiteral("lblRefAWCoef")), c.RefAWCoef);
                      EXPECT_EQ(D.Text(QStringLiteral("lblPowerFactor")), c.PowerFactor);
                      EXPECT_EQ(D.Find<QCheckBox>(QStringLiteral("cbUseAWCoefTable"))->isChecked(), c.bTable);
                      EXPECT_EQ(GapTexts(D), c.Gaps);
                      EXPECT_EQ(D.Find<QCheckBox>(QStringLiteral("cbNoteBarlineGapIsFixed"))->isChecked(), c.bFixed);
                      EXPECT_EQ(D.Find<QCheckBox>(QStringLiteral("cbCompactGraceAndAccidentalGapX"))->isChecked(),
                                c.bCompactGrace);
                      EXPECT_EQ(D.Find<QCheckBox>(QStringLiteral("cbCompactAccompMarkerGapX"))->isChecked(),
                                c.bCompactAccomp);
                      // The groups must follow the switch even when a preset sets it and not a
                      // click on the check box.
                      EXPECT_EQ(D.IsEnabled(QStringLiteral("gbParams")), !c.bTable);
                      EXPECT_EQ(D.IsEnabled(QStringLiteral("gbTable")), c.bTable);
                      if (c.bTable)
                      {
                          // Durations up to the quarter all get 1.5, and longer ones get 1.5 times
                          // their length in quarters: 1.5 * 1.5 = 2.25 for the dotted quarter, up
                          // to 4 * 1.5 = 6.
                          EXPECT_EQ(TableTexts(D), (QStringList{"1.500", "1.500", "1.500", "1.500", "2.250", "3.000",
                                                                "4.500", "6.000"}));
                      }
                      D.PressEnter();
                  });
        // The preset is recognised from the width values alone, without the gaps, so the returned
        // widths must match one preset and no other. Presets that shared their widths could not be
        // told apart here.
        EXPECT_EQ(HorzSpacing_GetFavoriteIndex(info.Value.AW), i);
    }
}

// The table switch swaps the enabled groups; "根据参数设定表格" fills the table from the
// parameters (a coefficient below the duration raised to it); "恢复缺省" gives the built-in values.
TEST_F(SpacingOptionsDialogsTest, HorzTableFromParamsAndDefaults)
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    // A quarter as reference puts table entries on both sides of it, so the one call covers
    // shorter durations, longer ones and the raised ones.
    info.Value.AW.RefDuration = sd4th;
    info.Value.AW.RefAWCoef = 1.5f;
    info.Value.AW.PowerFactor = 0.5f;
    info.Value.Gap.Note_Other = 2.0f;
    RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
              [&](TDialogDriver& D)
              {
                  EXPECT_TRUE(D.IsEnabled(QStringLiteral("gbParams")));
                  EXPECT_FALSE(D.IsEnabled(QStringLiteral("gbTable")));
                  D.SetChecked(QStringLiteral("cbUseAWCoefTable"), true);
                  EXPECT_FALSE(D.IsEnabled(QStringLiteral("gbParams")));
                  EXPECT_TRUE(D.IsEnabled(QStringLiteral("gbTable")));
                  D.Click(QStringLiteral("根据参数设定表格"));
                  // Below the reference the width falls in a straight line towards 1: a 16th gets
                  // 1 + 0.5 * 0.25 = 1.125. Above it the power applies: a half gets 1.5 * 2^0.5 =
                  // 2.121. The dotted half would get 1.5 * 3^0.5 = 2.598 and the "1th" 3.0, both
                  // less than their length in quarters, so they are raised to 3 and 4.
                  EXPECT_EQ(TableTexts(D), (QStringList{"1.125", "1.250", "1.375", "1.500", "1.837", "2.121", "3.000",
                                                        "4.000"}));
                  D.PressEnter();
              });
    EXPECT_TRUE(info.Value.AW.bUseAWCoefTable);
    EXPECT_FLOAT_EQ(info.Value.AW.AWCoefTable[6], 3.0f);

    // The second run takes over the record of the first, with the table on and a quarter as
    // reference, so the defaults have something to undo.
    RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
              [&](TDialogDriver& D)
              {
                  D.Click(QStringLiteral("恢复缺省"));
                  EXPECT_FALSE(D.Find<QCheckBox>(QStringLiteral("cbUseAWCoefTable"))->isChecked());
                  EXPECT_TRUE(D.IsEnabled(QStringLiteral("gbParams")));
                  EXPECT_EQ(D.Text(QStringLiteral("cbbRefDuration")), QStringLiteral("16分音符"));
                  EXPECT_EQ(D.Text(QStringLiteral("lblRefAWCoef")), QStringLiteral("1.300"));
                  EXPECT_EQ(D.Text(QStringLiteral("lblPowerFactor")), QStringLiteral("0.600"));
                  // The default table follows from the default parameters: an 8th is twice the
                  // reference 16th, and 1.3 * 2^0.6 = 1.970.
                  EXPECT_EQ(D.Text(TableLabel(1)), QStringLiteral("1.970"));
                  EXPECT_EQ(GapTexts(D), (QStringList{"0.000", "1.000", "0.700", "1.000", "0.500"}));
                  D.PressEnter();
              });
    EXPECT_FALSE(info.Value.AW.bUseAWCoefTable);
    EXPECT_EQ(info.Value.AW.RefDuration, sd16th);
}

// A reference duration the combo does not list shows, and is read back, as a 16th.
TEST_F(SpacingOptionsDialogsTest, HorzOtherReferenceShownAsSixteenth)
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    info.Value.AW.RefDuration = sd2th;
    RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
              [&](TDialogDriver& D)
              {
                  EXPECT_EQ(D.Text(QStringLiteral("cbbRefDuration")), QStringLiteral("16分音符"));
                  // Nothing was touched, yet OK still changes the record: the duration is read
                  // back from the combo, so the half note is lost.
                  D.PressEnter();
              });
    EXPECT_EQ(info.Value.AW.RefDuration, sd16th);
}

// The dialog opens short, below the note; "展开>>" shows the value groups and "折叠<<" hides them.
TEST_F(SpacingOptionsDialogsTest, HorzShortAndTallForms)
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
              [&](TDialogDriver& D)
              {
                  QWidget* note = D.Find<QWidget>(QStringLiteral("gbNote"));
                  QWidget* widths = D.Find<QWidget>(QStringLiteral("gbAWCoef"));
                  // A fatal assertion leaves only this lambda, not the test; it is here to keep
                  // the lines below from using a null pointer.
                  ASSERT_TRUE(note && widths);
                  const int shortHeight = D.Widget()->height();
                  EXPECT_FALSE(widths->isVisible());
                  EXPECT_GE(shortHeight, note->geometry().bottom());
                  // Together with the line above this ties the short form to the bottom of the
                  // note, with less than 40 pixels to spare, without fixing a height that depends
                  // on the platform's fonts.
                  EXPECT_LT(shortHeight, note->geometry().bottom() + 40);
                  EXPECT_EQ(D.Text(QStringLiteral("btnExpand")), QStringLiteral("展开>>"));
                  D.Click(QStringLiteral("btnExpand"));
                  EXPECT_TRUE(widths->isVisible());
                  EXPECT_EQ(D.Text(QStringLiteral("btnExpand")), QStringLiteral("折叠<<"));
                  EXPECT_GT(D.Widget()->height(), shortHeight);
                  // A group's geometry is relative to its parent, so its lower edge is mapped into
                  // the dialog's coordinates before it is compared with the dialog's height.
                  EXPECT_GE(D.Widget()->height(), widths->mapTo(D.Widget(), QPoint(0, widths->height())).y());
                  D.Click(QStringLiteral("btnExpand"));
                  EXPECT_FALSE(widths->isVisible());
                  // Folding must give back exactly the first height; a difference would add up
                  // each time the form is opened and closed.
                  EXPECT_EQ(D.Widget()->height(), shortHeight);
                  EXPECT_EQ(D.Text(QStringLiteral("btnExpand")), QStringLiteral("展开>>"));
                  D.PressEsc();
              });
}

// Both samples are drawn, wider as the spacing widens and whole at the widest preset; the
// document options are the same record afterwards, byte for byte.
TEST_F(SpacingOptionsDialogsTest, HorzPreviewDrawsSamplesAndRestoresOptions)
{
    TrecZvk4DocOptions& options = DocOptions_Current();
    // Paper, horizontal and vertical spacing are all moved away from their defaults before the
    // snapshot, so a preview that reset the options instead of putting back the former ones would
    // show up as a difference.
    options.Param_Paper.Initialize(176, 250, 12.5f, 12.5f, 20, 15);
    HorzSpacing_ApplyFavorite(hsfNarrow, options.Param_HorzSpacing_AW, options.Param_HorzSpacing_Gap);
    options.Param_VertSpacing.SetToCompactStyle();
    const QByteArray before = OptionsBytes();
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
              [&](TDialogDriver& D)
              {
                  auto* form = D.Form<TZvk4FormEditOptions_HorzSpacing>();
                  ASSERT_NE(form, nullptr);
                  // The samples are already drawn while the dialog opens, so the record is checked
                  // before any control is used.
                  EXPECT_EQ(OptionsBytes(), before) << "after the first drawing";
                  std::map<int, int> widths;
                  for (int preset : {int(hsfVeryNarrow), int(hsfNormal), int(hsfVeryWidely)})
                  {
                      D.SetIndex(QStringLiteral("rdgFavorites"), preset);
                      EXPECT_EQ(OptionsBytes(), before) << "after preset " << preset;
                      for (TQXImageBox* box : {form->imgPreview1, form->imgPreview2})
                      {
                          // The ink count has to go with the edge check below it, because a blank
                          // picture has no ink at its edges either.
                          EXPECT_GT(DarkPixels(box->Picture()), 200) << preset;
                          EXPECT_FALSE(InkAtSideEdges(box->Picture())) << preset;
                      }
                      widths[preset] = InkWidth(form->imgPreview1->Picture());
                  }
                  // Strict order across the tightest, the normal and the widest preset shows that
                  // the sample is drawn with the dialog's values and not with the document's,
                  // which stay the same throughout.
                  EXPECT_LT(widths[hsfVeryNarrow], widths[hsfNormal]);
                  EXPECT_LT(widths[hsfNormal], widths[hsfVeryWidely]);
                  // The table switch, a scaling button and a single arrow are the other ways to
                  // change a value; the record must come through these as unchanged as it does
                  // through a preset.
                  D.SetChecked(QStringLiteral("cbUseAWCoefTable"), true);
                  D.Click(QStringLiteral("增大间距"));
                  D.Click(QStringLiteral("udGap_Note_Barline_Up"));
                  EXPECT_EQ(OptionsBytes(), before);
                  D.PressEsc();
              });
    EXPECT_EQ(OptionsBytes(), before);
}

// A drawing that fails (note styles of a main digit of no size give no sample) leaves the
// record as it was too.
TEST_F(SpacingOptionsDialogsTest, HorzPreviewRestoresOptionsWhenDrawingFails)
{
    DocOptions_Current().Param_MainDigit.Height = 0.0f;
    // Styles and cached note paths are derived from the options, so both must be renewed after the
    // height is set; otherwise the samples would still be drawn from the earlier ones. The
    // snapshot is taken after this.
    PureNoteStyles_UpdateAll();
    NotePathCache_Clear();
    const QByteArray before = OptionsBytes();
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
              [&](TDialogDriver& D)
              {
                  auto* form = D.Form<TZvk4FormEditOptions_HorzSpacing>();
                  ASSERT_NE(form, nullptr);
                  // Choosing a preset asks for a second drawing, so the failing path is taken both
                  // at opening and on a change.
                  D.SetIndex(QStringLiteral("rdgFavorites"), hsfSameGap);
                  EXPECT_EQ(DarkPixels(form->imgPreview1->Picture()), 0);
                  EXPECT_EQ(DarkPixels(form->imgPreview2->Picture()), 0);
                  EXPECT_EQ(OptionsBytes(), before);
                  D.PressEsc();
              });
    EXPECT_EQ(OptionsBytes(), before);
}

// --- vertical -----------------------------------------------------------------------------------

// The lyric-to-score gap never rests between -0.05 and 0.05, stepped from either of its two
// labels; the other gaps step by 0.05 without bounds.
TEST_F(SpacingOptionsDialogsTest, VertStepsAndTheLyricScoreJump)
{
    struct TCase
    {
        const char* Arrow;
        QString Shown; // both lyric-to-score labels, or the stepped label
    };
    TrecZvk4FormInfo_EditOptions_VertSpacing info;
    info.SetToDefault();
    // Starting at 0.10 puts the value two steps from zero, so the first click is an ordinary step
    // and the second has to jump.
    info.Value.VertSpacingParam.GapCoef_Lyric_Score = 0.10f;
    info.Value.VertSpacingParam.GapCoef_TitleBlock_Score = 0.0f;
    const bool bOk = RunDialog(
        [&] { return ExecuteEditOptions_VertSpacing(info); },
        [&](TDialogDriver& D)
        {
            // The rows run in one open dialog and build on each other: 0.10 goes to 0.05, the next
            // step down would be 0 and lands on -0.05, and a step up from there lands on 0.05. The
            // arrows of both labels are mixed to show that they change one shared value.
            const TCase lyricScore[] = {
                {"udGapCoef_Lyric_Score_Down", "0.05"},   {"udGapCoef_Lyric_Score_2_Down", "-0.05"},
                {"udGapCoef_Lyric_Score_Up", "0.05"},     {"udGapCoef_Lyric_Score_2_Down", "-0.05"},
                {"udGapCoef_Lyric_Score_Down", "-0.10"},  {"udGapCoef_Lyric_Score_2_Up", "-0.05"},
                {"udGapCoef_Lyric_Score_2_Up", "0.05"},
            };
            for (const TCase& c : lyricScore)
            {
                SCOPED_TRACE(c.Arrow);
                D.Click(QLatin1String(c.Arrow));
                EXPECT_EQ(D.Text(QStringLiteral("lblGapCoef_Lyric_Score")), c.Shown);
                EXPECT_EQ(D.Text(QStringLiteral("lblGapCoef_Lyric_Score_2")), c.Shown);
            }
            // This gap may rest at zero, which the lyric-to-score gap may not: it goes from 0 to
            // -0.05 and back to 0.00.
            const TCase others[] = {
                {"udGapCoef_TitleBlock_Score_Down", "-0.05"},
                {"udGapCoef_TitleBlock_Score_Up", "0.00"},
            };
            for (const TCase& c : others)
            {
                SCOPED_TRACE(c.Arrow);
                D.Click(QLatin1String(c.Arrow));
                EXPECT_EQ(D.Text(QStringLiteral("lblGapCoef_TitleBlock_Score")), c.Shown);
            }
            // These two start from the defaults, 0.30 and 0.20, and are checked only in the
            // returned record, as 0.35 and 0.15.
            D.Click(QStringLiteral("udGapCoef_Score_Lyric_Up"));
            D.Click(QStringLiteral("udGapCoef_Lyric_Lyric_Down"));
            D.PressEnter();
        });
    EXPECT_TRUE(bOk);
    const TrecZvk4DocOptionsParam_VertSpacing& v = info.Value.VertSpacingParam;
    EXPECT_FLOAT_EQ(v.GapCoef_TitleBlock_Score, 0.0f);
    EXPECT_FLOAT_EQ(v.GapCoef_Score_Lyric, 0.35f);
    EXPECT_FLOAT_EQ(v.GapCoef_Lyric_Lyric, 0.15f);
    EXPECT_FLOAT_EQ(v.GapCoef_Lyric_Score, 0.05f);
}

// "恢复缺省" and "紧凑风格" fill their gaps; Esc gives nothing back.
TEST_F(SpacingOptionsDialogsTest, VertDefaultsCompactAndCancel)
{
    struct TCase
    {
        const char* Button;
        QStringList Shown;
    };
    // The last two texts of each row are equal because the lyric-to-score gap is shown by two
    // labels, and a button has to refresh both.
    const TCase cases[] = {
        {"恢复缺省", {"1.00", "0.30", "0.20", "2.00", "2.00"}},
        {"紧凑风格", {"0.20", "0.10", "0.10", "0.20", "0.20"}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Button);
        TrecZvk4FormInfo_EditOptions_VertSpacing info;
        // Filled by position, with the lyric-to-score gap as the fourth value. None of the numbers
        // matches what a button sets, so a gap left unfilled is noticed, and the 4.0 must still be
        // there after Esc.
        info.Value.VertSpacingParam = {3.0f, 0.8f, 0.5f, 4.0f};
        const bool bOk = RunDialog([&] { return ExecuteEditOptions_VertSpacing(info); },
                                   [&](TDialogDriver& D)
                                   {
                                       D.Click(QString::fromUtf8(c.Button));
                                       QStringList shown;
                                       for (const char* name : {"lblGapCoef_TitleBlock_Score", "lblGapCoef_Score_Lyric",
                                                                "lblGapCoef_Lyric_Lyric", "lblGapCoef_Lyric_Score",
                                                                "lblGapCoef_Lyric_Score_2"})
                                           shown << D.Text(QLatin1String(name));
                                       EXPECT_EQ(shown, c.Shown);
                                       D.PressEsc();
                                   });
        EXPECT_FALSE(bOk);
        EXPECT_FLOAT_EQ(info.Value.VertSpacingParam.GapCoef_Lyric_Score, 4.0f);
    }
    // Starting from the compact style, so that ending in the normal one can only come from the
    // button, and from OK handing the values back.
    TrecZvk4FormInfo_EditOptions_VertSpacing compact;
    compact.SetToCompact_Init();
    RunDialog([&] { return ExecuteEditOptions_VertSpacing(compact); },
              [&](TDialogDriver& D)
              {
                  D.Click(QStringLiteral("恢复缺省"));
                  D.PressEnter();
              });
    EXPECT_EQ(compact.Value.VertSpacingParam.GetStyle(), int(vsfNormal));
}

// --- texts --------------------------------------------------------------------------------------

struct TControlText
{
    // The object name, plain Latin-1, while the text beside it is UTF-8; ExpectTexts converts the
    // two differently.
    const char* Name;
    const char* Text;
};

// Checks the caption first, then each control by name; the trace puts the name into a failure
// message, since all controls share one comparison line.
void ExpectTexts(TDialogDriver& D, const char* ACaption, std::initializer_list<TControlText> AControls)
{
    EXPECT_EQ(D.Caption(), QString::fromUtf8(ACaption));
    for (const TControlText& c : AControls)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(D.Text(QString::fromLatin1(c.Name)), QString::fromUtf8(c.Text));
    }
}

TEST_F(SpacingOptionsDialogsTest, HorzTexts)
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteEditOptions_HorzSpacing(info); },
              [&](TDialogDriver& D)
              {
                  // Read while the form is still short, so the value groups are hidden; their
                  // texts are compared all the same, and "btnExpand" has its unfolding text.
                  ExpectTexts(D, "设置水平定位(全局间距)",
                              {{"rdgFavorites", "快捷设定"},
                               {"btnIncrease", "增大间距"},
                               {"btnDecrease", "减小间距"},
                               {"btnDefault", "恢复缺省"},
                               {"btnExpand", "展开>>"},
                               {"btnOK", "确定"},
                               {"btnCancel", "取消"},
                               {"gbNote", "说明"},
                               {"lblNote1", "(1) 此操作将会影响整个整个文档。对已有的音符和即将输入的音符都会起作用。"},
                               {"lblNote2", "(2) 如果音符已被锁定，那么需要解锁(恢复成自动排版)之后才能起作用。"},
                               {"gbAWCoef", "音符占用宽度"},
                               {"gbParams", "参数"},
                               {"gbTable", "表格"},
                               {"cbUseAWCoefTable", "使用表格(高级用户)"},
                               {"btnSetTableFromParams", "根据参数设定表格"},
                               {"cbbRefDuration_Label", "参考时值："},
                               {"lblRefAWCoef_Label", "参考宽度："},
                               {"lblPowerFactor_Label", "线性因子："},
                               {"lblGap_Note_Note_Label", "任意两个音符之间："},
                               {"lblGap_Note_Note_FullBeat_Label", "整拍音符与后续音符之间："},
                               {"lblGap_Note_Note_NonFullBeat_To4th_Label", "非整拍音符与4分音符之间："},
                               {"lblGap_Note_Barline_Label", "音符与小节线之间："},
                               {"lblGap_Note_Other_Label", "其他："},
                               {"cbNoteBarlineGapIsFixed", "音符与其右侧的小节线间距固定"},
                               {"cbCompactGraceAndAccidentalGapX", "压缩升降号和倚音与主音的间隔"},
                               {"cbCompactAccompMarkerGapX", "压缩圆括号与音符的间隔"}});
                  QStringList presets;
                  auto* group = D.Find<TQXRadioGroup>(QStringLiteral("rdgFavorites"));
                  // The group is tested in the loop condition, so a missing one gives an empty
                  // list and a failed comparison rather than a crash. Joining the texts checks
                  // their number, order and wording in one go, and the order matters because
                  // presets are chosen by index.
                  for (int i = 0; group && i < group->Count(); ++i)
                      presets << group->Button(i)->text();
                  EXPECT_EQ(presets.join(QLatin1Char('|')), QStringLiteral("很紧|稍紧|标准|稍松|很松|线性|等距"));
                  QStringList durations;
                  auto* combo = D.Find<QComboBox>(QStringLiteral("cbbRefDuration"));
                  for (int i = 0; combo && i < combo->count(); ++i)
                      durations << combo->itemText(i);
                  // These three are the whole choice, which is why a half note as reference has no
                  // entry of its own in HorzOtherReferenceShownAsSixteenth.
                  EXPECT_EQ(durations.join(QLatin1Char('|')), QStringLiteral("4分音符|8分音符|16分音符"));
                  D.PressEsc();
              });
    // The sample texts are available without an open dialog and are compared character by
    // character, spaces included, so any edit to a sample must be repeated here.
    EXPECT_EQ(HorzSpacing_PreviewSample(0),
              QStringLiteral("2__3__4__5__ 5__6_4__ 1_.2__ 2__1_. | 2_3__4__ #4__b3__2_ 2_36__5__ | 2 3 4_3_ 4_5_ |"));
    EXPECT_EQ(HorzSpacing_PreviewSample(1), QStringLiteral("| {2}3.2_ ( 2_3. | 2- ) 3 5 | 3/4 3- ( 5._6__ ) | 4/4 3--- |"));
}

TEST_F(SpacingOptionsDialogsTest, VertTexts)
{
    TrecZvk4FormInfo_EditOptions_VertSpacing info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteEditOptions_VertSpacing(info); },
              [&](TDialogDriver& D)
              {
                  // The value labels are compared along with the fixed texts, which also pins the
                  // default gaps and their two decimals; the horizontal dialog shows three.
                  ExpectTexts(D, "设置垂直定位(全局行距)",
                              {{"btnDefault", "恢复缺省"},
                               {"btnCompact", "紧凑风格"},
                               {"btnOK", "确定"},
                               {"btnCancel", "取消"},
                               {"lblNote", "通常所说的“行距”，指的是“歌词行-乐谱行”。也叫做“全局行距”。\n\n"
                                           "调整行距参数的快捷键是：Alt+Shift+[ 或者 Alt+Shift+]"},
                               {"lblGapCoef_TitleBlock_Score", "1.00"},
                               {"lblGapCoef_Score_Lyric", "0.30"},
                               {"lblGapCoef_Lyric_Lyric", "0.20"},
                               {"lblGapCoef_Lyric_Score", "2.00"},
                               {"lblGapCoef_Lyric_Score_2", "2.00"}});
                  D.PressEsc();
              });
}

} // namespace
