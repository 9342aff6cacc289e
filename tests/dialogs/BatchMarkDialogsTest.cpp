// The five batch marking dialogs: their mark text and syllable list without a window, the
// repeat-last protocol, OK, Esc, "删除" and "应用" with "仅删除" driven offscreen, and their texts.

#include "dialogs/TFormAddBeatDrawing.h"
#include "dialogs/TFormAddDoReMi.h"
#include "dialogs/TFormAddLineNumber.h"
#include "dialogs/TFormAddMelodyLines.h"
#include "dialogs/TZvk4FormAddBarNumber.h"
#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/DarkPixels.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include <optional>

namespace
{

// A null box gives an empty list, so a combo box the driver cannot find fails the comparison with
// the expected entries and is not dereferenced.
QStringList Items(const QComboBox* ABox)
{
    QStringList list;
    for (int i = 0; ABox && i < ABox->count(); ++i)
        list << ABox->itemText(i);
    return list;
}

// A label that is not found reads as an empty string, which differs from the numbers the tests
// expect, so a renamed label shows up as a failed comparison.
QString LabelText(const TDialogDriver& D, const char* AName)
{
    const QLabel* label = D.Find<QLabel>(QString::fromLatin1(AName));
    return label ? label->text() : QString();
}

// Picks the colour by its displayed text, so the tests do not depend on the order of the entries.
// The ASSERT macros need a void function and leave only this helper: after a failure the calling
// script goes on with the colour unchanged.
void SelectColor(const TDialogDriver& D, const char* AName)
{
    auto* box = D.Find<TQXColorBox>(QStringLiteral("ColorBox"));
    ASSERT_NE(box, nullptr);
    const int index = box->findText(QString::fromLatin1(AName));
    ASSERT_GE(index, 0) << AName;
    D.SetIndex(QStringLiteral("ColorBox"), index);
}

// --- the marks and the syllables ---------------------------------------------------------------

TEST(BatchMarkRecords, BarNumberMarks)
{
    struct TCase
    {
        int Start;
        int DigitCount;
        int FrameType;
        const char* Mark;
    };
    // DigitCount is a minimum width filled with zeros: 1 at width 2 gives 01, and 123 at width 2
    // keeps its three digits. The minus sign does not count towards the width, so -3 at width 2
    // gives -03. The number after the comma is FrameType as it stands.
    const TCase cases[] = {
        {1, 2, 1, "{bny:01,1}"},    {7, 3, 1, "{bny:007,1}"}, {-3, 2, 1, "{bny:-03,1}"},
        {123, 2, 0, "{bny:123,0}"}, {0, 4, 22, "{bny:0000,22}"}, {-9999, 1, 5, "{bny:-9999,5}"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Mark);
        TrecDataForAddBarNumber bar;
        bar.SetToDefault();
        bar.Mode.Start = c.Start;
        bar.Style.DigitCount = c.DigitCount;
        bar.Style.FrameType = c.FrameType;
        EXPECT_EQ(AddBarNumber_GetMarkText(bar), QString::fromLatin1(c.Mark));
        // Line numbers are written with the same mark syntax, so one table serves both records.
        // Only the place of the start value differs: StartNumber here, Mode.Start for bar numbers.
        TrecDataForAddLineNumber line;
        line.SetToDefault();
        line.StartNumber = c.Start;
        line.Style.DigitCount = c.DigitCount;
        line.Style.FrameType = c.FrameType;
        EXPECT_EQ(AddLineNumber_GetMarkText(line), QString::fromLatin1(c.Mark));
    }
}

TEST(BatchMarkRecords, TheMarkIsAPlainAttachedTextWithItsCommaKept)
{
    TrecFormInfo_AddBarNumber info;
    // Set beforehand, so that the check below proves the defaults overwrite the flag and do not
    // merely leave it alone.
    info.bDelete = true;
    AddBarNumber_DataSetToDefault(info);
    EXPECT_FALSE(info.bDelete);
    // The default record starts at 1 with two digits and frame 1, which yields the text expected
    // below.
    const TrecZvk4SymbolAttachText rec = AddBarNumber_CreateSymbolRec(info.Value);
    // The comma is inside the braces, so it is not escaped.
    EXPECT_EQ(rec.GetABCText(), QStringLiteral("{bny:01,1}"));
    EXPECT_EQ(rec.FontUsage, fuAttachText1);
    EXPECT_EQ(rec.Ocupy, TZvk4AttachmentsOcupyTypes());
}

// A text is taken only if it holds at least seven syllables; otherwise the function returns false
// and the array keeps what it held. Joining the array back puts one space between syllables,
// whatever separators were typed.
TEST(BatchMarkRecords, SyllableLists)
{
    const std::array<QString, 7> defaults = TrecDoReMiOperationInfo().TextArray;
    struct TCase
    {
        const char* Text;
        bool bTaken;
        const char* Joined;
    };
    // Blanks, the ASCII comma and the full-width comma all separate, and a run of them counts as
    // one. The first text has six syllables and is refused; the third has eight, of which the last
    // Do is dropped.
    const TCase cases[] = {
        {"do,re，mi fa sol la", false, "do re mi fa sol la si"},
        {"do re mi fa so la ti", true, "do re mi fa so la ti"},
        {"  Do,Re，，Mi   Fa Sol,La Si Do", true, "Do Re Mi Fa Sol La Si"},
        {"哆 来 咪 发 唆 拉 西", true, "哆 来 咪 发 唆 拉 西"},
        {"", false, "do re mi fa sol la si"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Text);
        // Each case needs its own copy of the defaults. A refused text leaves the array alone, so
        // with a shared array the empty text would show the Chinese syllables of the case before
        // it.
        std::array<QString, 7> syllables = defaults;
        EXPECT_EQ(DoReMi_TextArrayFromText(QString::fromUtf8(c.Text), syllables), c.bTaken);
        EXPECT_EQ(DoReMi_TextArrayToText(syllables), QString::fromUtf8(c.Joined));
    }
}

// --- the five dialogs alike --------------------------------------------------------------------

class BatchMarkDialogsFixture : public ::testing::Test
{
protected:
    // The options and the remembered records are reached through global accessors and outlive a
    // test, so each test starts by putting them back. The font is created last, once the options
    // hold their defaults.
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        ResetLast();
        FFont.emplace();
    }
    // Clears the remembered records again, so that a test outside this fixture does not start with
    // a confirmed operation. The options are left as the test had them, because SetUp resets them
    // before the next test here.
    void TearDown() override
    {
        ResetLast();
        FFont.reset();
    }
    // The accessors return references, so assigning an empty value resets the shared record
    // itself. The tests count on UseCount being 0 afterwards, which makes the dialogs treat the
    // operation as never confirmed. A further dialog with a remembered record needs its line here
    // too.
    static void ResetLast()
    {
        AddBarNumber_Last() = {};
        AddLineNumber_Last() = {};
        AddBeatDrawing_Last() = {};
        AddDoReMi_Last() = {};
        AddMelodyLines_Last() = {};
    }

    // googletest builds a new fixture object for each test, so the lists of recorded calls start
    // empty and the tests can check their exact sizes.
    TFakeDialogHost Host;

private:
    // Optional, so that the font is made in SetUp and released in TearDown and does not simply
    // live as long as the fixture object.
    std::optional<TTestMusicFont> FFont;
};

// What the common tests need of each dialog: its execute function and remembered record, a change
// a user makes and how the record shows it, its remove flag and the host's record of "应用".
struct TBarNumber
{
    using TInfo = TrecFormInfo_AddBarNumber;
    static constexpr const char* Caption = "批量添加小节序号";
    // Says what the record holds after "删除": true if it comes back as it was shown, false if it
    // carries the values the controls held at the click.
    static constexpr bool bDeleteGivesShown = true;
    static bool Execute(TInfo& I, bool bLast) { return ExecuteAddBarNumber(I, bLast); }
    static auto& Last() { return AddBarNumber_Last(); }
    static void SetDefaults(TInfo& I) { AddBarNumber_DataSetToDefault(I); }
    // Change and IsChanged belong together: the value set here must differ from the default, or
    // the tests could not tell a record that was read from one left alone. Here the default start
    // is 1.
    static void Change(const TDialogDriver& D) { D.SetValue(QStringLiteral("sedStart"), 7); }
    static bool IsChanged(const TInfo& I) { return I.Value.Mode.Start == 7; }
    static bool Removed(const TInfo& I) { return I.bDelete; }
    static void SetRemoved(TInfo& I) { I.bDelete = true; }
    static auto& Calls(TFakeDialogHost& H) { return H.BarNumberCalls; }
    static bool CallChanged(const TrecDataForAddBarNumber& R) { return R.Mode.Start == 7; }
    // The two flags the host is expected to receive on "应用" when the script has not touched the
    // controls behind them, in the order bFlag1, bFlag2.
    static constexpr bool Flags[2] = {false, false};
};
struct TLineNumber
{
    using TInfo = TrecFormInfo_AddLineNumber;
    static constexpr const char* Caption = "添加行号";
    static constexpr bool bDeleteGivesShown = true;
    static bool Execute(TInfo& I, bool bLast) { return ExecuteAddLineNumber(I, bLast); }
    static auto& Last() { return AddLineNumber_Last(); }
    static void SetDefaults(TInfo& I) { AddLineNumber_DataSetToDefault(I); }
    static void Change(const TDialogDriver& D) { D.SetText(QStringLiteral("ledPosX"), QStringLiteral("1.50")); }
    // Exact comparison is fine here because 1.5 has an exact binary representation, so the parsed
    // text and the literal are the same float.
    static bool IsChanged(const TInfo& I) { return I.Value.Style.DeltaPosCoef.X == 1.5f; }
    static bool Removed(const TInfo& I) { return I.bDelete; }
    static void SetRemoved(TInfo& I) { I.bDelete = true; }
    static auto& Calls(TFakeDialogHost& H) { return H.LineNumberCalls; }
    static bool CallChanged(const TrecDataForAddLineNumber& R) { return R.Style.DeltaPosCoef.X == 1.5f; }
    static constexpr bool Flags[2] = {true, true};
};
struct TBeatDrawing
{
    using TInfo = TrecFormInfo_AddBeatDrawing;
    static constexpr const char* Caption = "添加划拍符号";
    static constexpr bool bDeleteGivesShown = false;
    static bool Execute(TInfo& I, bool bLast) { return ExecuteAddBeatDrawing(I, bLast); }
    static auto& Last() { return AddBeatDrawing_Last(); }
    static void SetDefaults(TInfo& I) { AddBeatDrawing_DataSetToDefault(I); }
    // Entry 0 is "音符", while the default is "整拍", so choosing it does change the record.
    static void Change(const TDialogDriver& D) { D.SetIndex(QStringLiteral("cbbDivideType"), 0); }
    static bool IsChanged(const TInfo& I) { return I.Value.DivideType == bddtByNote; }
    // This record has no separate remove flag. Removal is one value of Action, so choosing any
    // other action, such as OK, also ends the removal.
    static bool Removed(const TInfo& I) { return I.Action == cBeatDrawingActionDelete; }
    static void SetRemoved(TInfo& I) { I.Action = cBeatDrawingActionDelete; }
    static auto& Calls(TFakeDialogHost& H) { return H.BeatDrawingCalls; }
    static bool CallChanged(const TrecBeatDrawingOperationInfo& R) { return R.DivideType == bddtByNote; }
    static constexpr bool Flags[2] = {false, true};
};
struct TDoReMi
{
    using TInfo = TrecFormInfo_AddDoReMi;
    static constexpr const char* Caption = "添加唱名";
    static constexpr bool bDeleteGivesShown = false;
    static bool Execute(TInfo& I, bool bLast) { return ExecuteAddDoReMi(I, bLast); }
    static auto& Last() { return AddDoReMi_Last(); }
    // The record sets its own defaults here; the other four dialogs have a free function for it.
    static void SetDefaults(TInfo& I) { I.SetToDefault(); }
    static void Change(const TDialogDriver& D) { D.SetChecked(QStringLiteral("cbWithOctaveNumber"), true); }
    static bool IsChanged(const TInfo& I) { return I.Value.bWithOctaveNumber; }
    static bool Removed(const TInfo& I) { return I.bDeleteOnly; }
    static void SetRemoved(TInfo& I) { I.bDeleteOnly = true; }
    static auto& Calls(TFakeDialogHost& H) { return H.DoReMiCalls; }
    static bool CallChanged(const TrecDoReMiOperationInfo& R) { return R.bWithOctaveNumber; }
    static constexpr bool Flags[2] = {true, true};
};
struct TMelodyLines
{
    using TInfo = TrecFormInfo_AddMelodyLines;
    static constexpr const char* Caption = "添加旋律线";
    static constexpr bool bDeleteGivesShown = false;
    static bool Execute(TInfo& I, bool bLast) { return ExecuteAddMelodyLines(I, bLast); }
    static auto& Last() { return AddMelodyLines_Last(); }
    static void SetDefaults(TInfo& I) { AddMelodyLines_DataSetToDefault(I); }
    static void Change(const TDialogDriver& D) { D.SetChecked(QStringLiteral("cbCurve"), false); }
    // The curve is on by default, so the change is to untick it and the test for it is negated.
    static bool IsChanged(const TInfo& I) { return !I.Value.bCurve; }
    static bool Removed(const TInfo& I) { return I.bDelete; }
    static void SetRemoved(TInfo& I) { I.bDelete = true; }
    static auto& Calls(TFakeDialogHost& H) { return H.MelodyLinesCalls; }
    static bool CallChanged(const TrecMelodyLinesOperationInfo& R) { return !R.bCurve; }
    static constexpr bool Flags[2] = {false, true};
};

// TYPED_TEST needs a class template, so this one only adds a type parameter to the common fixture.
// Because the base class depends on nothing but the template itself depends on T, the tests reach
// Host through this.
template <class T> class BatchMarkDialogsTest : public BatchMarkDialogsFixture
{
};
using TBatchDialogs = ::testing::Types<TBarNumber, TLineNumber, TBeatDrawing, TDoReMi, TMelodyLines>;
// Runs each typed test below once per dialog: four tests for five types make twenty. A new dialog
// joins by getting a struct with the same members and an entry in the type list.
TYPED_TEST_SUITE(BatchMarkDialogsTest, TBatchDialogs);

// One record goes through both runs. Esc must leave it at its defaults, so the change found after
// the second run can only come from OK.
TYPED_TEST(BatchMarkDialogsTest, OkReadsTheControlsAndEscLeavesTheRecord)
{
    using T = TypeParam;
    typename T::TInfo info;
    T::SetDefaults(info);
    EXPECT_FALSE(T::Removed(info));

    EXPECT_FALSE(RunDialog([&] { return T::Execute(info, false); },
                           [](TDialogDriver& D)
                           {
                               EXPECT_EQ(D.Caption(), QString::fromUtf8(T::Caption));
                               // The control is changed before Esc, so a dialog that wrote to the
                               // record while editing would be caught by the checks that follow.
                               T::Change(D);
                               D.PressEsc();
                           }));
    EXPECT_FALSE(T::IsChanged(info));
    // A cancelled dialog does not count as a use, so a later request to repeat the last operation
    // still has nothing to repeat.
    EXPECT_EQ(T::Last().UseCount, 0);

    // OK clears a remove flag the caller left set.
    T::SetRemoved(info);
    ASSERT_TRUE(RunDialog([&] { return T::Execute(info, false); },
                          [](TDialogDriver& D)
                          {
                              T::Change(D);
                              D.PressEnter();
                          }));
    EXPECT_TRUE(T::IsChanged(info));
    EXPECT_FALSE(T::Removed(info));
    EXPECT_EQ(T::Last().UseCount, 1);
    // The remembered copy must hold the values read from the controls, not those the dialog was
    // opened with.
    EXPECT_TRUE(T::IsChanged(T::Last().Last));
}

// The second argument asks for a repeat of the last operation. It takes effect only while UseCount
// is above 0. The count here runs 0 after Esc, 1 after OK, 2 after the silent repeat, and stays 2
// after the final Esc.
TYPED_TEST(BatchMarkDialogsTest, RepeatLastAsksUntilARecordWasConfirmed)
{
    using T = TypeParam;
    typename T::TInfo info;
    T::SetDefaults(info);
    // Nothing confirmed yet: the last operation still shows the dialog.
    EXPECT_FALSE(RunDialog([&] { return T::Execute(info, true); }, [](TDialogDriver& D) { D.PressEsc(); }));
    // Still a dialog although a repeat is asked for, because the Esc before it confirmed nothing.
    // This run confirms by clicking the button, where the test above used Enter.
    ASSERT_TRUE(RunDialog([&] { return T::Execute(info, true); },
                          [](TDialogDriver& D)
                          {
                              T::Change(D);
                              D.Click(QStringLiteral("btnOK"));
                          }));

    // The caller's fresh record gives way to the remembered one, without a dialog.
    typename T::TInfo again;
    // Starts from defaults so that the changed value found afterwards can only have come from the
    // remembered record.
    T::SetDefaults(again);
    ASSERT_TRUE(RunWithoutDialog([&] { return T::Execute(again, true); }));
    EXPECT_TRUE(T::IsChanged(again));
    EXPECT_FALSE(T::Removed(again));
    // A silent repeat counts as a use, just like OK.
    EXPECT_EQ(T::Last().UseCount, 2);

    // Asked again, the dialog shows the remembered record.
    typename T::TInfo shown;
    T::SetDefaults(shown);
    EXPECT_FALSE(RunDialog([&] { return T::Execute(shown, false); }, [](TDialogDriver& D) { D.PressEsc(); }));
    // The remembered record replaces the caller's before the dialog opens, so it is still there
    // after Esc. Esc leaves the caller's record alone only with respect to the controls; a caller
    // that must keep its own values has to copy them first.
    EXPECT_TRUE(T::IsChanged(shown));
    EXPECT_EQ(T::Last().UseCount, 2);
}

// "删除" closes the dialog with true, just as OK does, so the caller has to look at the remove flag
// to tell them apart.
TYPED_TEST(BatchMarkDialogsTest, DeleteReturnsTrueWithTheRemoveFlagAndIsNotRemembered)
{
    using T = TypeParam;
    typename T::TInfo info;
    T::SetDefaults(info);
    ASSERT_TRUE(RunDialog([&] { return T::Execute(info, false); },
                          [](TDialogDriver& D)
                          {
                              T::Change(D);
                              D.Click(QStringLiteral("btnDelete"));
                          }));
    EXPECT_TRUE(T::Removed(info));
    // Bar and line numbers give back the record as shown; the others what the controls held.
    EXPECT_EQ(T::IsChanged(info), !T::bDeleteGivesShown);
    // Were a removal remembered, the next request to repeat the last operation would silently
    // delete marks where the user expects to add them.
    EXPECT_EQ(T::Last().UseCount, 0);
    // The dialog leaves the removal to its caller; only "应用" goes to the host while the dialog is
    // open.
    EXPECT_TRUE(T::Calls(this->Host).isEmpty());
}

TYPED_TEST(BatchMarkDialogsTest, ApplyWithDeleteOnlyCallsTheHostOnceAndUnticksTheBox)
{
    using T = TypeParam;
    typename T::TInfo info;
    T::SetDefaults(info);
    // Inside a template the member of the dependent base must be named through this. The reference
    // lets the script capture just the host.
    TFakeDialogHost& host = this->Host;
    EXPECT_FALSE(RunDialog([&] { return T::Execute(info, false); },
                           [&host](TDialogDriver& D)
                           {
                               T::Change(D);
                               D.SetChecked(QStringLiteral("cbDeleteOnlyForApply"), true);
                               D.Click(QStringLiteral("btnApply"));
                               EXPECT_TRUE(D.IsOpen());
                               // The box must untick itself after one use, or each further click
                               // on "应用" would go on removing.
                               EXPECT_FALSE(D.Find<QCheckBox>(QStringLiteral("cbDeleteOnlyForApply"))->isChecked());
                               ASSERT_EQ(T::Calls(host).size(), 1);
                               // The reference points into the host's list and is used only up to
                               // the next click, which appends another call and may move the
                               // elements.
                               const auto& call = T::Calls(host).front();
                               EXPECT_TRUE(T::CallChanged(call.Record));
                               EXPECT_TRUE(call.bDeleteOnly);
                               EXPECT_EQ(call.bFlag1, T::Flags[0]);
                               EXPECT_EQ(call.bFlag2, T::Flags[1]);
                               // Unticked, the next "应用" adds again.
                               D.Click(QStringLiteral("btnApply"));
                               ASSERT_EQ(T::Calls(host).size(), 2);
                               EXPECT_FALSE(T::Calls(host).back().bDeleteOnly);
                               D.PressEsc();
                           }));
    // The values that were applied went to the host alone. Leaving with Esc afterwards neither
    // changes the caller's record nor makes the operation repeatable.
    EXPECT_FALSE(T::IsChanged(info));
    EXPECT_EQ(T::Last().UseCount, 0);
}

// --- what each dialog does of its own ----------------------------------------------------------

using BatchMarkDialogTest = BatchMarkDialogsFixture;

TEST_F(BatchMarkDialogTest, BarNumberShowsItsRecordAndStepsItsLabels)
{
    struct TCase
    {
        int Every;
        const char* Checked;
        int Read;
    };
    // Every selects one of three radio buttons: 0 for line start, 1 for line end, 2 for the
    // counted interval. A value outside these, here 5, shows as line start and therefore reads
    // back as 0.
    const TCase cases[] = {
        {0, "rbEveryLineStart", 0}, {1, "rbEveryLineEnd", 1}, {2, "rbEveryCount", 2}, {5, "rbEveryLineStart", 0}};
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Every);
        // Needed in each round: the OK of the round before is remembered, and the dialog would
        // show that record in place of the one prepared below.
        AddBarNumber_Last() = {};
        TrecFormInfo_AddBarNumber info;
        AddBarNumber_DataSetToDefault(info);
        info.Value.Mode.Every = c.Every;
        // Deliberately off the 0.05 grid. One step up gives -1.93 + 0.05 = -1.88, where a snapping
        // control would land on a multiple of 0.05 such as -1.90.
        info.Value.Style.PosYCoef = -1.93f;
        ASSERT_TRUE(RunDialog([&] { return ExecuteAddBarNumber(info, false); },
                              [&c](TDialogDriver& D)
                              {
                                  EXPECT_TRUE(D.Find<QRadioButton>(QString::fromLatin1(c.Checked))->isChecked());
                                  EXPECT_EQ(LabelText(D, "lblPosY"), QStringLiteral("-1.93"));
                                  EXPECT_EQ(LabelText(D, "lblScaleXY"), QStringLiteral("1.00"));
                                  // Steps of 0.05, not snapped to the grid.
                                  D.Find<TQXUpDown>(QStringLiteral("UpDownPosY"))->UpButton()->click();
                                  EXPECT_EQ(LabelText(D, "lblPosY"), QStringLiteral("-1.88"));
                                  D.Find<TQXUpDown>(QStringLiteral("UpDownScaleXY"))->DownButton()->click();
                                  EXPECT_EQ(LabelText(D, "lblScaleXY"), QStringLiteral("0.95"));
                                  D.PressEnter();
                              }));
        EXPECT_EQ(info.Value.Mode.Every, c.Read);
        // Compared with a tolerance because stepping adds in binary floating point, where 0.05 has
        // no exact value.
        EXPECT_FLOAT_EQ(info.Value.Style.PosYCoef, -1.88f);
        EXPECT_FLOAT_EQ(info.Value.Style.ScaleXY, 0.95f);
        // The colour box was not touched, so the record still asks for the automatic colour after
        // OK.
        EXPECT_TRUE(info.Value.bAutoColor);
    }
}

TEST_F(BatchMarkDialogTest, BarNumberPreviewsFollowTheMark)
{
    TrecFormInfo_AddBarNumber info;
    AddBarNumber_DataSetToDefault(info);
    ASSERT_FALSE(RunDialog([&] { return ExecuteAddBarNumber(info, false); },
                           [](TDialogDriver& D)
                           {
                               auto* alone = D.Find<TQXImageBox>(QStringLiteral("imgPreview1"));
                               auto* attached = D.Find<TQXImageBox>(QStringLiteral("imgPreview2"));
                               // Both image boxes are dereferenced from here on, so a missing one
                               // ends the script at once.
                               ASSERT_TRUE(alone && attached);
                               // QImage shares its pixels until one side changes, so these copies
                               // keep the old pictures when the dialog draws new ones.
                               const QImage before1 = alone->Picture();
                               const QImage before2 = attached->Picture();
                               EXPECT_GT(DarkPixels(before1), 0);
                               // A loose lower bound: the second picture needs only more than a
                               // quarter of the dark pixels of the first. This catches a nearly
                               // empty drawing without depending on exact glyph shapes.
                               EXPECT_GT(DarkPixels(before2), DarkPixels(before1) / 4);
                               // Four digits turn the sample 01 into 0001, so both pictures have
                               // to differ from the ones kept above.
                               D.SetValue(QStringLiteral("sedDigitCount"), 4);
                               EXPECT_NE(alone->Picture(), before1);
                               EXPECT_NE(attached->Picture(), before2);
                               // The frame "无" draws the digits alone.
                               D.SetIndex(QStringLiteral("cbbFrameType"), 22);
                               // The comparison is with the first picture, which had two digits
                               // and a frame. Four bare digits must stay below four times its dark
                               // pixels, which an inverted or filled shape could exceed.
                               EXPECT_LT(DarkPixels(alone->Picture()), DarkPixels(before1) * 4);
                               D.PressEsc();
                           }));
}

// Text that is not a number is accepted by OK and replaced by a fixed value for that control; the
// dialog neither stays open nor reports an error.
TEST_F(BatchMarkDialogTest, UnreadableNumbersFallBack)
{
    TrecFormInfo_AddLineNumber line;
    AddLineNumber_DataSetToDefault(line);
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddLineNumber(line, false); },
                          [](TDialogDriver& D)
                          {
                              for (const char* edit : {"ledPosX", "ledPosY", "ledScaleXY"})
                                  D.SetText(QString::fromLatin1(edit), QStringLiteral("x"));
                              D.PressEnter();
                          }));
    // Offsets fall back to 0 and the scale to 1, so the number is drawn unshifted and at its
    // normal size.
    EXPECT_EQ(line.Value.Style.DeltaPosCoef.X, 0.0f);
    EXPECT_EQ(line.Value.Style.DeltaPosCoef.Y, 0.0f);
    EXPECT_EQ(line.Value.Style.ScaleXY, 1.0f);

    // Each dialog remembers its own record, so the OK given to the line number dialog does not
    // affect what this one shows.
    TrecFormInfo_AddBeatDrawing beat;
    AddBeatDrawing_DataSetToDefault(beat);
    // Set to values other than the fallbacks, so that 3.0 and 4.5 below prove a fixed fallback and
    // not the return of the earlier value.
    beat.Value.GapY_mm = 1.0f;
    beat.Value.Height_mm = 1.0f;
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddBeatDrawing(beat, false); },
                          [](TDialogDriver& D)
                          {
                              D.SetText(QStringLiteral("ledPosY"), QStringLiteral("a"));
                              // An emptied edit counts as unreadable too and does not become 0.
                              D.SetText(QStringLiteral("ledSize"), QString());
                              D.PressEnter();
                          }));
    EXPECT_EQ(beat.Value.GapY_mm, 3.0f);
    EXPECT_EQ(beat.Value.Height_mm, 4.5f);

    TrecFormInfo_AddMelodyLines melody;
    AddMelodyLines_DataSetToDefault(melody);
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddMelodyLines(melody, false); },
                          [](TDialogDriver& D)
                          {
                              D.SetText(QStringLiteral("ledPosY"), QStringLiteral("?"));
                              D.SetText(QStringLiteral("ledSize"), QStringLiteral("?"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(melody.Value.GapY_mm, 3.0f);
    // The height falls back to 10.0 here and to 4.5 for beat drawings, so the two dialogs cannot
    // share one fallback constant.
    EXPECT_EQ(melody.Value.Height_mm, 10.0f);

    TrecFormInfo_AddDoReMi doremi;
    doremi.SetToDefault();
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddDoReMi(doremi, false); },
                          [](TDialogDriver& D)
                          {
                              // A lone minus sign is a valid beginning of a number but not a
                              // number, so it must fall back as well.
                              for (const char* edit : {"ledPosY", "ledSize", "ledWHRatio"})
                                  D.SetText(QString::fromLatin1(edit), QStringLiteral("-"));
                              D.PressEnter();
                          }));
    EXPECT_EQ(doremi.Value.PosCoefY, 1.1f);
    EXPECT_EQ(doremi.Value.ScaleY, 1.0f);
    // The dialog edits the width as a ratio of the height. With both unreadable the ratio becomes
    // 0.8 and the size 1.0, so ScaleX is 0.8 * 1.0.
    EXPECT_EQ(doremi.Value.ScaleX, 0.8f);
}

TEST_F(BatchMarkDialogTest, BeatDrawingSameNotesDefaultsAndAutomaticColour)
{
    TrecFormInfo_AddBeatDrawing info;
    AddBeatDrawing_DataSetToDefault(info);
    EXPECT_EQ(info.Action, cBeatDrawingActionNone);
    // An automatic colour shows as a fixed one.
    info.Value.Color = 0;
    // Index 4 is "无" in the arrow list. It differs from the default 0, so the test can see the
    // default button reset it.
    info.Value.ArrowStyle = 4;
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddBeatDrawing(info, false); },
                          [](TDialogDriver& D)
                          {
                              EXPECT_NE(D.Text(QStringLiteral("ColorBox")), QStringLiteral("Auto"));
                              EXPECT_EQ(D.Text(QStringLiteral("cbbArrowStyle")), QStringLiteral("无"));
                              // Resets the controls while the dialog stays open, so the checks
                              // below read them directly and the script can go on editing.
                              D.Click(QStringLiteral("btnDefault"));
                              EXPECT_EQ(D.Text(QStringLiteral("ledPosY")), QStringLiteral("3.0"));
                              EXPECT_EQ(D.Text(QStringLiteral("ledSize")), QStringLiteral("4.5"));
                              EXPECT_EQ(D.Text(QStringLiteral("cbbDivideType")), QStringLiteral("整拍"));
                              EXPECT_EQ(D.Text(QStringLiteral("cbbArrowStyle")), QStringLiteral("每个音符"));
                              EXPECT_EQ(D.Text(QStringLiteral("ColorBox")), QStringLiteral("Maroon"));
                              EXPECT_GT(DarkPixels(D.Find<TQXImageBox>(QStringLiteral("imgFigure"))->Picture()), 0);
                              // Comes after the default button, which would otherwise put the
                              // colour back to Maroon.
                              SelectColor(D, "Auto");
                              // Closes the dialog with true and its own Action value. The controls
                              // are read as with OK, but the operation is not remembered.
                              D.Click(QStringLiteral("btnSameNotes"));
                          }));
    EXPECT_EQ(info.Action, cBeatDrawingActionSameNotes);
    EXPECT_EQ(info.Value.Color, 0u);
    // 0 is the choice made by the default button; the 4 the record came with would mean the
    // controls were not read.
    EXPECT_EQ(info.Value.ArrowStyle, 0);
    EXPECT_EQ(AddBeatDrawing_Last().UseCount, 0);

    // Nothing is remembered yet, so the dialog opens with this record, whose Action still says
    // same notes. OK has to replace that value, in the record and in the remembered copy.
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddBeatDrawing(info, false); },
                          [](TDialogDriver& D) { D.PressEnter(); }));
    EXPECT_EQ(info.Action, cBeatDrawingActionOK);
    EXPECT_EQ(AddBeatDrawing_Last().Last.Action, cBeatDrawingActionOK);
}

TEST_F(BatchMarkDialogTest, DoReMiRatioSyllablesAndColour)
{
    TrecFormInfo_AddDoReMi info;
    info.SetToDefault();
    // The dialog shows the width as ScaleX / ScaleY, here 1.2 / 1.5 = 0.80, and not ScaleX itself.
    info.Value.ScaleX = 1.2f;
    info.Value.ScaleY = 1.5f;
    info.Value.TextArray = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
    ASSERT_TRUE(RunDialog([&] { return ExecuteAddDoReMi(info, false); },
                          [](TDialogDriver& D)
                          {
                              EXPECT_EQ(D.Text(QStringLiteral("ledSize")), QStringLiteral("1.50"));
                              EXPECT_EQ(D.Text(QStringLiteral("ledWHRatio")), QStringLiteral("0.80"));
                              EXPECT_EQ(D.Text(QStringLiteral("cbbTextArray")), QStringLiteral("1 2 3 4 5 6 7"));
                              EXPECT_EQ(D.Text(QStringLiteral("ColorBox")), QStringLiteral("Green"));
                              D.SetText(QStringLiteral("ledSize"), QStringLiteral("2.00"));
                              D.SetText(QStringLiteral("ledWHRatio"), QStringLiteral("0.50"));
                              // Only six syllables, so the whole text is refused.
                              D.SetText(QStringLiteral("cbbTextArray"), QStringLiteral("do,re，mi fa sol la"));
                              SelectColor(D, "Auto");
                              D.PressEnter();
                          }));
    EXPECT_EQ(info.Value.ScaleY, 2.0f);
    // Ratio times size, 0.50 * 2.00 = 1.00, using the size typed in the same session and not the
    // 1.5 the record started with.
    EXPECT_EQ(info.Value.ScaleX, 1.0f);
    // A refused text yields the default syllables, not the digits 1 to 7 that the record held
    // before.
    EXPECT_EQ(info.Value.TextArray, TrecDoReMiOperationInfo().TextArray);
    EXPECT_EQ(info.Value.Color, 0u);
    // Choosing "Auto" here is stored as colour 0 with bAutoColor false, unlike the bar number
    // dialog, whose record comes back with bAutoColor true.
    EXPECT_FALSE(info.Value.bAutoColor);
}

TEST_F(BatchMarkDialogTest, TextsAsTheDialogsShowThem)
{
    // The order matters as much as the texts, because the position is the FrameType written into
    // the mark. The list has 23 entries, from 0 to 22, and the default 1 is "矩形-微圆角". An entry
    // inserted in the middle would change the frame of existing marks.
    const QStringList frames = {
        QStringLiteral("矩形"),         QStringLiteral("矩形-微圆角"),      QStringLiteral("矩形-小圆角"),
        QStringLiteral("矩形-大圆角"),  QStringLiteral("椭圆"),             QStringLiteral("圆"),
        QStringLiteral("矩形-虚线"),    QStringLiteral("矩形-微圆角-虚线"), QStringLiteral("矩形-小圆角-虚线"),
        QStringLiteral("矩形-大圆角-虚线"), QStringLiteral("椭圆-虚线"),    QStringLiteral("圆形-虚线"),
        QStringLiteral("矩形-反白"),    QStringLiteral("矩形-微圆角-反白"), QStringLiteral("矩形-小圆角-反白"),
        QStringLiteral("矩形-大圆角-反白"), QStringLiteral("椭圆-反白"),    QStringLiteral("圆形-反白"),
        QStringLiteral("圆括号"),       QStringLiteral("中括号"),           QStringLiteral("尖括号"),
        QStringLiteral("六角括号"),     QStringLiteral("无"),
    };
    TrecFormInfo_AddBarNumber bar;
    AddBarNumber_DataSetToDefault(bar);
    ASSERT_FALSE(RunDialog([&] { return ExecuteAddBarNumber(bar, false); },
                           [&frames](TDialogDriver& D)
                           {
                               EXPECT_EQ(Items(D.Find<QComboBox>(QStringLiteral("cbbFrameType"))), frames);
                               EXPECT_EQ(D.Text(QStringLiteral("cbbFrameType")), QStringLiteral("矩形-微圆角"));
                               EXPECT_EQ(D.Text(QStringLiteral("memTips")),
                                         QStringLiteral("1. 本操作针对选区所在的行。\n"
                                                        "2. 将会首先删除已有的小节序号。\n"
                                                        "3. “起始序号”指的是选区第一行的行首小节应当对应的小节序号。"));
                               // Object names are plain Latin-1, while the texts are UTF-8
                               // literals and need the matching conversion. The name is appended
                               // to a failure, since the loop would otherwise not tell which
                               // control differed.
                               for (const auto& [name, text] :
                                    {std::pair{"rbEveryLineStart", "每行开头"}, std::pair{"rbEveryLineEnd", "每行末尾"},
                                     std::pair{"rbEveryCount", "每"}, std::pair{"cbAttachToBarline", "关联到小节线"},
                                     std::pair{"cbOcupy", "占位"},
                                     std::pair{"cbAlignToLeftMarginWhenLineStart", "行首时对齐边界"},
                                     std::pair{"cbDetectPickup", "识别弱起小节"}, std::pair{"btnDelete", "删除"},
                                     std::pair{"btnApply", "应用"}, std::pair{"cbDeleteOnlyForApply", "仅删除"}})
                                   EXPECT_EQ(D.Text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
                               D.PressEsc();
                           }));

    TrecFormInfo_AddLineNumber line;
    AddLineNumber_DataSetToDefault(line);
    ASSERT_FALSE(RunDialog([&] { return ExecuteAddLineNumber(line, false); },
                           [&frames](TDialogDriver& D)
                           {
                               // Both number dialogs must offer the same frames in the same order,
                               // as their marks share one numbering.
                               EXPECT_EQ(Items(D.Find<QComboBox>(QStringLiteral("cbbFrameType"))), frames);
                               D.PressEsc();
                           }));

    TrecFormInfo_AddBeatDrawing beat;
    AddBeatDrawing_DataSetToDefault(beat);
    ASSERT_FALSE(RunDialog([&] { return ExecuteAddBeatDrawing(beat, false); },
                           [](TDialogDriver& D)
                           {
                               // Position 0 is read back as bddtByNote, so these entries must keep
                               // the order of the divide types.
                               EXPECT_EQ(Items(D.Find<QComboBox>(QStringLiteral("cbbDivideType"))),
                                         QStringList({"音符", "半拍", "整拍", "小节"}));
                               EXPECT_EQ(Items(D.Find<QComboBox>(QStringLiteral("cbbArrowStyle"))),
                                         QStringList({"每个音符", "前半拍和后半拍", "仅后半拍", "仅前半拍", "无",
                                                      "仅末尾"}));
                               EXPECT_EQ(D.Text(QStringLiteral("btnSameNotes")), QStringLiteral("选区同音"));
                               D.PressEsc();
                           }));

    TrecFormInfo_AddDoReMi doremi;
    doremi.SetToDefault();
    ASSERT_FALSE(RunDialog([&] { return ExecuteAddDoReMi(doremi, false); },
                           [](TDialogDriver& D)
                           {
                               // Each entry splits into exactly seven syllables at the blanks, so
                               // any choice from the list is accepted by the parser tested above.
                               EXPECT_EQ(Items(D.Find<QComboBox>(QStringLiteral("cbbTextArray"))),
                                         QStringList({"do re mi fa sol la si", "Do Re Mi Fa Sol La Si",
                                                      "do re mi fa so la xi", "Do Re Mi Fa So La Xi",
                                                      "do re mi fa so la ti", "Do Re Mi Fa So La Ti",
                                                      "多 来 米 发 索 拉 西", "哆 来 咪 发 嗦 拉 西",
                                                      "哆 来 米 发 索 拉 西", "哆 来 咪 发 唆 拉 西"}));
                               // The default record shows as the first entry, which is also what a
                               // refused text falls back to.
                               EXPECT_EQ(D.Text(QStringLiteral("cbbTextArray")), QStringLiteral("do re mi fa sol la si"));
                               D.PressEsc();
                           }));
}

} // namespace
