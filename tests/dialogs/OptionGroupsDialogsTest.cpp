// The seven option-group dialogs: how their controls show and store a group, their steps and
// bounds, their checks, their texts, and that a preview leaves the document options as they were.

#include "dialogs/TZvk4FormEditOptions_Accomp.h"
#include "dialogs/TZvk4FormEditOptions_Arc.h"
#include "dialogs/TZvk4FormEditOptions_Chord.h"
#include "dialogs/TZvk4FormEditOptions_DrumPitchChar.h"
#include "dialogs/TZvk4FormEditOptions_FitFactor.h"
#include "dialogs/TZvk4FormEditOptions_Lyric.h"
#include "dialogs/TZvk5FormEditOptions_SpecialMeter.h"
#include "document/ZvkABCSectionOptions.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/PageImages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Every group of the options as the ".Options" items write it, the main digit and paper included.
QStringList OptionsText(const TrecZvk4DocOptions& O)
{
    // Entry k has to copy the group of the enumerator whose value is k, because the loop below
    // uses the same k for the item's type. A new group therefore needs its lambda at the matching
    // position. With too few entries the rest of the array would hold empty functions, and calling
    // one throws std::bad_function_call; with too many the array does not compile.
    const std::function<void(TrecZvk4ABCParseInfo_OptionItem&)> copy[cZvk4SectionOptionItemTypeCount] = {
        [&](auto& I) { I.Param_Digit = O.Param_MainDigit; },
        [&](auto& I) { I.Param_Paper = O.Param_Paper; },
        [&](auto& I) { I.Param_HorzSpacing_AW = O.Param_HorzSpacing_AW; },
        [&](auto& I) { I.Param_HorzSpacing_Gap = O.Param_HorzSpacing_Gap; },
        [&](auto& I) { I.Param_VertSpacing = O.Param_VertSpacing; },
        [&](auto& I) { I.Param_FitFactor = O.Param_FitFactor; },
        [&](auto& I) { I.Param_Arc = O.Param_Arc; },
        [&](auto& I) { I.Param_Accomp = O.Param_Accomp; },
        [&](auto& I) { I.Param_Chord = O.Param_Chord; },
        [&](auto& I) { I.Param_DrumPitchChar = O.Param_DrumPitchChar; },
        [&](auto& I) { I.Param_Lyric = O.Param_Lyric; },
        [&](auto& I) { I.Param_SpecialMeter = O.Param_SpecialMeter; },
    };
    QStringList text;
    for (int k = 0; k < cZvk4SectionOptionItemTypeCount; ++k)
    {
        // A fresh item for each group keeps values of one pass out of the next. The type is set
        // first, then the matching parameter is copied in, and only then is the text taken, so the
        // text is built from the copied group.
        TrecZvk4ABCParseInfo_OptionItem item;
        item.Initialize(TZvk4SectionOptionItemType(k));
        copy[k](item);
        text << QString::fromLatin1(ABC_SectionOptions_ItemInfo(item.ItemType).Name) + QStringLiteral(" = ") +
                    item.GetValuesText();
    }
    // These raw numbers, at six decimals, make a change visible even where an item's text would
    // round it or leave it out. A drift of 0.35 to 0.351 in the arc gap, for example, alters this
    // list although a text with two decimals would not show it.
    text << QString::number(O.Param_MainDigit.Height, 'f', 6) << QString::number(O.Param_Arc.GapCoefY_Arcs, 'f', 6)
         << QString::number(O.Param_Chord.CommonRightDurationPosYCoef, 'f', 6);
    return text;
}

// Options unlike the defaults in every group the dialogs edit.
void SetUnusualOptions(TrecZvk4DocOptions& O)
{
    // Each value has to differ from its group's default, or the tests that use it would prove
    // nothing: a preview that left its own default group behind, or a defaults button that did
    // nothing, would go unnoticed. The arc gap is 0.35 here against 0.20 by default, and the core
    // font scale 1.5 against 1.00. The fit factors are not touched, so a test that needs them
    // unusual sets them itself.
    O.Param_Arc.DefaultShape = assFlatStroke;
    O.Param_Arc.GapCoefY_Arcs = 0.35f;
    O.Param_Chord.CommonRightDurationPosYCoef = 6.5f;
    O.Param_Chord.NoteSpacing.bGapMode = true;
    O.Param_Accomp.NoteSubStyle = nssSmallSize;
    O.Param_DrumPitchChar.CoreFont_Scale = 1.5f;
    O.Param_Lyric.GapBetweenLyrics = 0.5f;
    O.Param_Lyric.CompressType = lctCompressY;
    O.Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false;
}

// Clicks the arrows of a value label ("lblX" has "UpDownX") ACount times.
void Step(TDialogDriver& d, const QString& ALabel, bool bDec, int ACount = 1)
{
    // Only the first three characters are replaced, so the label's name must begin with a prefix
    // of exactly that length: "lblGapCoefY_Arcs" becomes "UpDownGapCoefY_Arcs". A caption label
    // such as "lblGapCoefY_Arcs_Label" has no place here, since its suffix would stay in the name.
    QString arrows = ALabel;
    arrows.replace(0, 3, QStringLiteral("UpDown"));
    auto* upDown = d.Find<TQXUpDown>(arrows);
    if (!upDown)
        return;
    // The real buttons are clicked one at a time, so the dialog handles each step as it would a
    // user's click, with its own check, bound and redraw. The record behind the dialog is not
    // touched directly.
    for (int i = 0; i < ACount; ++i)
        (bDec ? upDown->DownButton() : upDown->UpButton())->click();
}

// A run of a dialog opened on its record's defaults, worked by the action.
template <class TInfo>
std::function<bool(const std::function<void(TDialogDriver&)>&)> OpenOnDefaults(bool (*AExecute)(TInfo&, QWidget*))
{
    // The function pointer is captured by value, so the returned function stays usable after this
    // helper has ended and can be kept in a table of cases.
    return [AExecute](const std::function<void(TDialogDriver&)>& AAction)
    {
        // The record is made inside the call, so each run starts from the defaults again, whatever
        // an earlier run stored. It lives until RunDialog has returned, which the inner lambda
        // needs because it holds the record by reference. Callers that want to see the stored
        // result have to run the dialog themselves, as this record is dropped.
        TInfo info;
        info.SetToDefault();
        return RunDialog([&] { return AExecute(info, nullptr); }, AAction);
    };
}

// Counts the pixels of the preview that are not white, as a measure of whether anything was drawn.
// A dialog without the image box gives 0, so an expectation of more than 0 fails for a missing box
// as it does for an empty picture.
int Ink(TDialogDriver& d)
{
    auto* box = d.Find<TQXImageBox>(QStringLiteral("imgPreview"));
    return box ? PageImages_NonWhitePixels(box->Picture()) : 0;
}

// Guards the state that outlives a single test: the current document options, the message hook and
// the dialog seam. GoogleTest builds a new fixture object for each test, so Messages starts empty,
// but the options and the hook are shared and have to be put back by hand.
class OptionGroupsDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is a copy and not a reference, because tests write straight into the object that
        // DocOptions_Current returns and TearDown needs the values from before.
        FSaved = DocOptions_Current();
        // The hook collects the text of each message in order, which lets a test check both the
        // wording and how many messages came. It captures this fixture, so it must not stay
        // installed once the fixture is gone.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this object, which GoogleTest destroys after TearDown, so a
        // later message would otherwise write into a dead fixture. The saved options go back in
        // whole, which also undoes groups that a failed test left changed.
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogSeam::ClearAll();
        DocOptions_Current() = FSaved;
    }

    QStringList Messages;

private:
    TrecZvk4DocOptions FSaved;
};

// The two radio groups against the right-duration style, both ways: each stored style shows its
// pair of items, each pair of items stores its style.
TEST_F(OptionGroupsDialogsTest, ChordRightDurationStylesByTheTable)
{
    // One row for each pair of the three line items and three dot items, nine in all. Line and Dot
    // are item indexes: 0 is shared in the middle, 1 shared at the bottom, 2 not shared. So {0, 1,
    // 7, false, 7.0f} means lines shared in the middle, dots shared at the bottom, style 7, stored
    // as flag off and coefficient 7.0. Styles 4 and 0 both store 0.5, and only the flag tells them
    // apart, which is why both fields are checked.
    struct
    {
        int Line;
        int Dot;
        int Style;
        bool bCommon;
        float Coef;
    } const cases[] = {
        {0, 0, 4, true, 0.5f}, {0, 1, 7, false, 7.0f}, {0, 2, 1, false, 2.0f},
        {1, 0, 5, false, 5.0f}, {1, 1, 8, false, 1.0f}, {1, 2, 2, false, 3.0f},
        {2, 0, 3, false, 4.0f}, {2, 1, 6, false, 6.0f}, {2, 2, 0, false, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.Style);
        TrecZvk4FormInfo_EditOptions_Chord info;
        info.SetToDefault();
        info.Value.SetChordRightDurationStyle(TZvk4ChordRightDurationStyle(c.Style));
        EXPECT_EQ(info.Value.bUseCommonRightDuration, c.bCommon);
        EXPECT_EQ(info.Value.CommonRightDurationPosYCoef, c.Coef);
        // Opened on the style, the dialog shows its items.
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditOptions_Chord(info); },
                              [&](TDialogDriver& d) {
                                  EXPECT_EQ(d.Index(QStringLiteral("rdgRightLineStyle")), c.Line);
                                  EXPECT_EQ(d.Index(QStringLiteral("rdgRightDotStyle")), c.Dot);
                                  d.PressEnter();
                              }));
        // OK without any change must give back the style it was opened on, so reading the record
        // into the items and writing the items into the record have to be exact inverses.
        EXPECT_EQ(int(info.Value.GetChordRightDurationStyle()), c.Style);
        // From another style, choosing the items stores the style.
        TrecZvk4FormInfo_EditOptions_Chord other;
        other.SetToDefault();
        // Adding 4 modulo 9 never gives the same style, and by the table it moves both groups in
        // each row, so neither index is right by luck before it is set. Style 7 (items 0 and 1),
        // for example, starts from 11 % 9 = 2, whose items are 1 and 2.
        other.Value.SetChordRightDurationStyle(TZvk4ChordRightDurationStyle((c.Style + 4) % 9));
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditOptions_Chord(other); },
                              [&](TDialogDriver& d) {
                                  // The groups are set one after the other, so the dialog passes
                                  // through a third pair on the way, itself one of the nine. Going
                                  // from style 2 to style 7 passes items 0 and 2, which is style
                                  // 1. Only the pair present at OK may count.
                                  d.SetIndex(QStringLiteral("rdgRightLineStyle"), c.Line);
                                  d.SetIndex(QStringLiteral("rdgRightDotStyle"), c.Dot);
                                  d.PressEnter();
                              }));
        EXPECT_EQ(other.Value.bUseCommonRightDuration, c.bCommon);
        EXPECT_EQ(other.Value.CommonRightDurationPosYCoef, c.Coef);
    }
}

// Values between the table's: a coefficient of 2.5 reads as style 1 and is stored as 2.0; the
// flag wins over any coefficient; a sub-style that is no item shows none and comes back zipped.
TEST_F(OptionGroupsDialogsTest, ChordValuesBetweenTheItems)
{
    // Each row gives the stored fields, what the groups show for them, and what OK writes back.
    // Opening and confirming is not neutral here: a coefficient outside the table is replaced by
    // that of the style it was read as. In the first row 2.5 shows as lines shared in the middle
    // and dots not shared, and comes back as 2.0; in the last, 0.7 comes back as 0.5. A StyleIndex
    // of -1 means that no item is selected.
    struct
    {
        const char* Name;
        bool bCommon;
        float Coef;
        TZvk4NoteSubStyle SubStyle;
        QString Line, Dot;
        int StyleIndex;
        float StoredCoef;
        TZvk4NoteSubStyle StoredSubStyle;
    } const cases[] = {
        {"2.5, flag off", false, 2.5f, nssNormal, "共用-中部", "不共用", 0, 2.0f, nssNormal},
        {"flag on wins", true, 3.0f, nssSmallSize, "共用-中部", "共用-中部", 2, 0.5f, nssSmallSize},
        {"9 is 4", false, 9.0f, nssZip, "共用-中部", "共用-中部", 1, 0.5f, nssZip},
        {"italic has no item", false, 0.7f, nssItalicZip, "不共用", "不共用", -1, 0.5f, nssZip},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_EditOptions_Chord info;
        info.SetToDefault();
        // The fields are written directly because SetChordRightDurationStyle only takes a style,
        // and the styles yield just the coefficients of the table, never a value such as 2.5 or a
        // raised flag together with 3.0.
        info.Value.bUseCommonRightDuration = c.bCommon;
        info.Value.CommonRightDurationPosYCoef = c.Coef;
        info.Value.NoteSubStyle = c.SubStyle;
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditOptions_Chord(info); },
                              [&](TDialogDriver& d) {
                                  // Turns the selected index into the item's text, so the rows can
                                  // name what the user sees. An index of -1 gives an empty string,
                                  // which then fails against the expected text instead of reading
                                  // outside the list.
                                  const auto shown = [&](const QString& AGroup) {
                                      const int i = d.Index(AGroup);
                                      return i < 0 ? QString() : d.Items(AGroup).value(i);
                                  };
                                  EXPECT_EQ(shown(QStringLiteral("rdgRightLineStyle")), c.Line);
                                  EXPECT_EQ(shown(QStringLiteral("rdgRightDotStyle")), c.Dot);
                                  EXPECT_EQ(d.Index(QStringLiteral("rdgNoteStyle")), c.StyleIndex);
                                  d.PressEnter();
                              }));
        EXPECT_EQ(info.Value.CommonRightDurationPosYCoef, c.StoredCoef);
        EXPECT_EQ(info.Value.NoteSubStyle, c.StoredSubStyle);
    }
}

// The spacing edits: the two radio buttons clear each other; an edit that is no number refuses
// OK and the arrows with "存在非法数值！" (no step, the dialog open); numbers step by 0.05.
TEST_F(OptionGroupsDialogsTest, ChordSpacingEditsAndTheirCheck)
{
    TrecZvk4FormInfo_EditOptions_Chord info;
    info.SetToDefault();
    // Kept for comparison after the cancelled run, which must leave the record as it was even
    // though a radio button and an edit were changed in the dialog.
    const TrecZvk4FormInfo_EditOptions_Chord before = info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditOptions_Chord(info); },
                           [&](TDialogDriver& d) {
                               EXPECT_FALSE(d.Find<QAbstractButton>(QStringLiteral("rbGapMode"))->isChecked());
                               EXPECT_TRUE(d.Find<QAbstractButton>(QStringLiteral("rbNonGapMode"))->isChecked());
                               d.SetChecked(QStringLiteral("rbGapMode"), true);
                               EXPECT_FALSE(d.Find<QAbstractButton>(QStringLiteral("rbNonGapMode"))->isChecked());
                               // The bad text goes into the edit of the mode that is not selected,
                               // while the arrows clicked next belong to the other edit. That
                               // shows the check covers both edits whatever the mode: the gap
                               // value stays at 0.40, although it is a good number itself.
                               d.SetText(QStringLiteral("ledSpacingCoef_NonGapMode"), QStringLiteral("1,7x"));
                               d.Find<TQXUpDown>(QStringLiteral("UpDownSpacingCoef_GapMode"))->UpButton()->click();
                               EXPECT_EQ(d.Text(QStringLiteral("ledSpacingCoef_GapMode")), QStringLiteral("0.40"));
                               d.PressEnter();
                               EXPECT_TRUE(d.IsOpen());
                               // Two messages are expected, the first from the arrow click and the
                               // second from Enter. One alone would mean that one of the two paths
                               // skipped the check, and three that a refusal was reported twice.
                               EXPECT_EQ(Messages, QStringList({"存在非法数值！", "存在非法数值！"}));
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.Value.NoteSpacing.ToABCText(), before.Value.NoteSpacing.ToABCText());

    // The same record is used again, still on its defaults after the cancelled run. Two clicks up
    // take the gap value from 0.40 over 0.45 to 0.50, and one click down takes the distance value
    // from 1.70 to 1.65. Both numbers are stored, not just that of the selected mode, hence "True,
    // 0.50, 1.65".
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditOptions_Chord(info); },
                          [&](TDialogDriver& d) {
                              d.SetChecked(QStringLiteral("rbGapMode"), true);
                              auto* up = d.Find<TQXUpDown>(QStringLiteral("UpDownSpacingCoef_GapMode"));
                              up->UpButton()->click();
                              up->UpButton()->click();
                              d.Find<TQXUpDown>(QStringLiteral("UpDownSpacingCoef_NonGapMode"))->DownButton()->click();
                              EXPECT_EQ(d.Text(QStringLiteral("ledSpacingCoef_GapMode")), QStringLiteral("0.50"));
                              d.SetChecked(QStringLiteral("cbEnableSamePitch"), true);
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.Value.NoteSpacing.ToABCText(), QStringLiteral("True, 0.50, 1.65"));
    EXPECT_TRUE(info.Value.bEnableSamePitch);
}

// Each stored case shows its item ("从不" for cfactfWrap and for values past the last member)
// and is stored back as the item's case; the threshold is enabled for the items of 超长 only.
TEST_F(OptionGroupsDialogsTest, ArcCasesShowAndStoreByItem)
{
    // Stored and StoredBack are plain integers so that a row can hold 10, a value past the last
    // member. They are stored cases and not item indexes: cfactfWrap has no item of its own, so
    // the list is shorter than the enumeration and the two numberings cannot be used for one
    // another. The three rows that show "从不" all come back as cfactfNever, so OK rewrites the
    // other two.
    struct
    {
        int Stored;
        QString Shown;
        int StoredBack;
        bool bThreshold;
    } const cases[] = {
        {cfactfNever, "从不", cfactfNever, false},
        {cfactfWrap, "从不", cfactfNever, false},
        {cfactfWrapOrOverMeasure, "跨小节", cfactfWrapOrOverMeasure, false},
        {cfactfWrapOrOverLength, "超长", cfactfWrapOrOverLength, true},
        {cfactfWrapOrOverMeasureAndOverLength, "跨小节且超长", cfactfWrapOrOverMeasureAndOverLength, true},
        {cfactfWrapOrOverMeasureOrOverLength, "跨小节或超长", cfactfWrapOrOverMeasureOrOverLength, true},
        {cfactfWrapOrOutter, "外层", cfactfWrapOrOutter, false},
        {cfactfWrapOrOutterOrOverMeasure, "外层或者跨小节", cfactfWrapOrOutterOrOverMeasure, false},
        {cfactfWrapOrOutterOrOverMeasureOrOrOverLength, "外层或者跨小节或者超长",
         cfactfWrapOrOutterOrOverMeasureOrOrOverLength, true},
        {cfactfWrapOrOutterAndOverLength, "外层且超长", cfactfWrapOrOutterAndOverLength, true},
        {10, "从不", cfactfNever, false},
    };
    for (const auto& c : cases)
    {
        // The stored number is added to the trace because three rows show the same text "从不" and
        // could not be told apart by it.
        SCOPED_TRACE(c.Shown.toStdString() + " " + std::to_string(c.Stored));
        TrecZvk4FormInfo_EditOptions_Arc info;
        info.SetToDefault();
        info.Value.CaseForConvertToFlat = TZvk4CaseForArcConvertToFlat(c.Stored);
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditOptions_Arc(info); },
                              [&](TDialogDriver& d) {
                                  EXPECT_EQ(d.Text(QStringLiteral("cbbCaseForConvertToFlat")), c.Shown);
                                  // The value, its caption and its arrows have to change state
                                  // together; with the arrows alone left enabled, a threshold that
                                  // has no effect for the chosen case could still be stepped.
                                  for (const char* name : {"lblMaxLengthForConvertToFlat",
                                                           "lblMaxLengthForConvertToFlat_Label",
                                                           "UpDownMaxLengthForConvertToFlat"})
                                      EXPECT_EQ(d.IsEnabled(QString::fromLatin1(name)), c.bThreshold) << name;
                                  d.PressEnter();
                              }));
        EXPECT_EQ(int(info.Value.CaseForConvertToFlat), c.StoredBack);
    }

    // Choosing "外层" disables the threshold, "超长" enables it again.
    TrecZvk4FormInfo_EditOptions_Arc info;
    info.SetToDefault();
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditOptions_Arc(info); },
                          [&](TDialogDriver& d) {
                              // The default case is "跨小节且超长", which uses the length, so the
                              // threshold is enabled before anything is chosen. In the list, index
                              // 5 is "外层" and index 2 is "超长", so the two choices below switch it
                              // off and on again while the dialog stays open.
                              EXPECT_TRUE(d.IsEnabled(QStringLiteral("UpDownMaxLengthForConvertToFlat")));
                              d.SetIndex(QStringLiteral("cbbCaseForConvertToFlat"), 5);
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("lblMaxLengthForConvertToFlat")));
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("UpDownMaxLengthForConvertToFlat")));
                              d.SetIndex(QStringLiteral("cbbCaseForConvertToFlat"), 2);
                              EXPECT_TRUE(d.IsEnabled(QStringLiteral("lblMaxLengthForConvertToFlat")));
                              EXPECT_TRUE(d.IsEnabled(QStringLiteral("UpDownMaxLengthForConvertToFlat")));
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.Value.CaseForConvertToFlat, cfactfWrapOrOverLength);
}

// The arrows of the value labels: step, format and the bounds a value beyond by more than 0.01
// becomes; labels without bounds go on.
TEST_F(OptionGroupsDialogsTest, ValueLabelsStepWithinTheirBounds)
{
    using TOpen = std::function<bool(const std::function<void(TDialogDriver&)>&)>;
    // This opener and the three after it start their values on a bound or just before it, so one
    // or two clicks are enough to reach it. The record is local to the call, so each row of the
    // table starts from the same values, whatever the row before it clicked.
    const TOpen arc = [](const auto& AAct) {
        TrecZvk4FormInfo_EditOptions_Arc i;
        i.SetToDefault();
        i.Value.MaxLengthForConvertToFlat = 1.0f;
        i.Value.GapCoefY_Arcs = 0.05f;
        return RunDialog([&] { return ExecuteEditOptions_Arc(i); }, AAct);
    };
    const TOpen drum = [](const auto& AAct) {
        // This dialog edits the parameter record itself, without a form record around it, so the
        // fields not set here keep what its default construction gives. The x offset starts just
        // under its upper bound and the y offset exactly on its lower one.
        TrecZvk4DocOptionsParam_DrumPitchChar i;
        i.CoreFont_Scale = 2.95f;
        i.ExternalFont_OffsetCoef = TGPPointF(0.45f, -0.5f);
        i.ExternalFont_ScaleX = 0.5f;
        return RunDialog([&] { return ExecuteEditOptions_DrumPitchChar(i); }, AAct);
    };
    const TOpen lyric = [](const auto& AAct) {
        TrecZvk4FormInfo_EditOptions_Lyric i;
        i.SetToDefault();
        i.Value.GapBetweenLyrics = 2.9f;
        i.Value.GapBetweenEnglishLyrics = -0.9f;
        return RunDialog([&] { return ExecuteEditOptions_Lyric(i); }, AAct);
    };
    const TOpen fit = [](const auto& AAct) {
        TrecZvk4FormInfo_EditOptions_FitFactor i;
        i.SetToDefault();
        i.Value.MaxFactorForFitWidth = 4.95f;
        i.Value.MaxFactorForFitHeight = 1.05f;
        return RunDialog([&] { return ExecuteEditOptions_FitFactor(i); }, AAct);
    };
    // After holds one text for each click, so its length is also the number of clicks. Where a
    // value starts short of its bound, the first text shows that the bound can be reached and the
    // second that it is not passed: 2.95 becomes 3.00 and stays there. For the rows without a
    // bound the values must go on instead, as in 0.05, 0.00, -0.05.
    struct
    {
        const char* Name;
        // A reference to one of the openers above, so these have to be declared before the table
        // and live as long as it does.
        const TOpen& Open;
        const char* Label;
        QString Shown;
        bool bDec;
        QStringList After; // after each click
    } const cases[] = {
        {"threshold stops at 1.0", arc, "lblMaxLengthForConvertToFlat", "1.0", true, {"1.0", "1.0"}},
        {"threshold has no top", arc, "lblMaxLengthForConvertToFlat", "1.0", false, {"2.0", "3.0"}},
        {"arc gap has no floor", arc, "lblGapCoefY_Arcs", "0.05", true, {"0.00", "-0.05"}},
        {"core scale stops at 3.00", drum, "lblScale_CoreFont", "2.95", false, {"3.00", "3.00"}},
        {"external x stops at 0.50", drum, "lblOffsetCoefX_ExternalFont", "0.45", false, {"0.50", "0.50"}},
        {"external y stops at -0.50", drum, "lblOffsetCoefY_ExternalFont", "-0.50", true, {"-0.50"}},
        {"external scale stops at 0.50", drum, "lblScaleX_ExternalFont", "0.50", true, {"0.50"}},
        {"lyric gap stops at 3.0", lyric, "lblGapBetweenLyrics", "2.9", false, {"3.0", "3.0"}},
        {"English gap stops at -1.0", lyric, "lblGapBetweenEnglishLyrics", "-0.9", true, {"-1.0", "-1.0"}},
        {"width factor stops at 5.00", fit, "lblMaxFitCoefX", "4.95", false, {"5.00", "5.00"}},
        {"height factor stops at 1.00", fit, "lblMaxFitCoefY", "1.05", true, {"1.00", "1.00"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const QString label = QString::fromLatin1(c.Label);
        c.Open([&](TDialogDriver& d) {
            EXPECT_EQ(d.Text(label), c.Shown);
            // The text is compared after each click and not just at the end, since a value that
            // overshot and then came back would otherwise pass. Esc drops the result; only the
            // labels matter here.
            for (const QString& after : c.After)
            {
                Step(d, label, c.bDec);
                EXPECT_EQ(d.Text(label), after);
            }
            d.PressEsc();
        });
    }
}

// The fit dialog shows and stores the negations of the two flags; the last-page box is hidden
// and disabled but keeps its flag.
TEST_F(OptionGroupsDialogsTest, FitDialogStoresNegations)
{
    // All four combinations are run, because a flag that was stored without its negation, or mixed
    // up with the other one, would still look right for some of them.
    for (const bool bLine : {true, false})
        for (const bool bPage : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "line " << bLine << " page " << bPage);
            TrecZvk4FormInfo_EditOptions_FitFactor info;
            info.SetToDefault();
            info.Value.bFitWidthForLastLine = bLine;
            info.Value.bFitHeightForLastPage = bPage;
            ASSERT_TRUE(RunDialog([&] { return ExecuteEditOptions_FitFactor(info); },
                                  [&](TDialogDriver& d) {
                                      auto* line = d.Find<QAbstractButton>(QStringLiteral("cbNoFitWidthForLastLine"));
                                      auto* page = d.Find<QAbstractButton>(QStringLiteral("cbNoFitHeightForLastPage"));
                                      EXPECT_EQ(line->isChecked(), !bLine);
                                      EXPECT_EQ(page->isChecked(), !bPage);
                                      EXPECT_FALSE(page->isVisible());
                                      EXPECT_FALSE(page->isEnabled());
                                      // The click flips the line box, so the flag must come back
                                      // inverted. With bLine true the box opens unchecked, the
                                      // click checks it, and OK stores false. The page box is not
                                      // clicked, and its flag has to survive being negated into a
                                      // hidden box and negated again on OK.
                                      line->click();
                                      d.PressEnter();
                                  }));
            EXPECT_EQ(info.Value.bFitWidthForLastLine, !bLine);
            EXPECT_EQ(info.Value.bFitHeightForLastPage, bPage);
        }
}

// "恢复缺省" fills every dialog with its group's defaults; OK then stores them.
TEST_F(OptionGroupsDialogsTest, DefaultsButtonFillsTheGroupsDefaults)
{
    // The record is taken by reference so that the caller can look at what OK stored. The parent
    // is passed explicitly because a default argument is lost once a function is called through a
    // pointer, as it is here through AExecute.
    const auto run = [](auto& AInfo, auto AExecute) {
        return RunDialog([&] { return AExecute(AInfo, nullptr); },
                         [](TDialogDriver& d) {
                             d.Click(QStringLiteral("恢复缺省"));
                             d.PressEnter();
                         });
    };
    // Writes a single group as text, so a whole group can be compared in one expectation and a
    // failure shows its values. ASet must fill the group that belongs to AType, as the item has a
    // separate member for each.
    const auto text = [](TZvk4SectionOptionItemType AType, const std::function<void(TrecZvk4ABCParseInfo_OptionItem&)>& ASet) {
        TrecZvk4ABCParseInfo_OptionItem item;
        item.Initialize(AType);
        ASet(item);
        return item.GetValuesText();
    };
    TrecZvk4DocOptions unusual;
    SetUnusualOptions(unusual);
    // SetUnusualOptions leaves the fit group alone, so it is made unusual here. The page flag
    // starts as false on purpose: its box is hidden, and the expected text further down with True
    // at its end shows that the defaults button sets that box too.
    unusual.Param_FitFactor.MaxFactorForFitWidth = 1.5f;
    unusual.Param_FitFactor.bFitHeightForLastPage = false;
    const TrecZvk4DocOptions defaults;

    TrecZvk4FormInfo_EditOptions_Arc arc{unusual.Param_Arc};
    ASSERT_TRUE(run(arc, ExecuteEditOptions_Arc));
    EXPECT_EQ(text(soitArc, [&](auto& I) { I.Param_Arc = arc.Value; }), QString());
    TrecZvk4FormInfo_EditOptions_Chord chord{unusual.Param_Chord};
    ASSERT_TRUE(run(chord, ExecuteEditOptions_Chord));
    // The expected text comes from a freshly constructed set of options, so this check follows the
    // chord defaults if they change. The groups below are compared with fixed values and would
    // have to be edited.
    EXPECT_EQ(text(soitChord, [&](auto& I) { I.Param_Chord = chord.Value; }),
              text(soitChord, [&](auto& I) { I.Param_Chord = defaults.Param_Chord; }));
    TrecZvk4FormInfo_EditOptions_Accomp accomp{unusual.Param_Accomp};
    ASSERT_TRUE(run(accomp, ExecuteEditOptions_Accomp));
    EXPECT_EQ(text(soitAccomp, [&](auto& I) { I.Param_Accomp = accomp.Value; }), QStringLiteral("SubStyleNormal, False"));
    TrecZvk4DocOptionsParam_DrumPitchChar drum = unusual.Param_DrumPitchChar;
    ASSERT_TRUE(run(drum, ExecuteEditOptions_DrumPitchChar));
    EXPECT_EQ(text(soitDrumPitchChar, [&](auto& I) { I.Param_DrumPitchChar = drum; }),
              QStringLiteral("0.00, -0.10, 0.00, 0.00, 1.00, 1.00"));
    TrecZvk4FormInfo_EditOptions_Lyric lyric{unusual.Param_Lyric};
    ASSERT_TRUE(run(lyric, ExecuteEditOptions_Lyric));
    EXPECT_EQ(text(soitLyric, [&](auto& I) { I.Param_Lyric = lyric.Value; }), QStringLiteral("True, 0.0, 1.0, 0"));
    TrecZvk4FormInfo_EditOptions_FitFactor fit{unusual.Param_FitFactor};
    ASSERT_TRUE(run(fit, ExecuteEditOptions_FitFactor));
    EXPECT_EQ(text(soitFitFactor, [&](auto& I) { I.Param_FitFactor = fit.Value; }),
              QStringLiteral("3.00, True, 2.00, True"));
    TrecZvk4FormInfo_EditOptions_SpecialMeter meter{unusual.Param_SpecialMeter};
    ASSERT_TRUE(run(meter, ExecuteEditOptions_SpecialMeter));
    EXPECT_TRUE(meter.Value.bUCDVIs4thDotForMeter38);
}

// Each preview draws its sample with the edited group and leaves the whole document options as
// they were, after the first drawing, after a change, and when the drawing cannot succeed.
TEST_F(OptionGroupsDialogsTest, PreviewsLeaveTheDocumentOptionsAsTheyWere)
{
    // Change has to be something that makes the dialog draw again, as the checks after it are
    // about that second drawing. Each one moves a control away from the default the dialog was
    // opened on; setting a control to the value it already has might cause no redraw at all.
    struct
    {
        const char* Name;
        std::function<bool(const std::function<void(TDialogDriver&)>&)> Open;
        std::function<void(TDialogDriver&)> Change;
    } const dialogs[] = {
        {"arc",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_Arc>(ExecuteEditOptions_Arc),
         [](TDialogDriver& d) { Step(d, QStringLiteral("lblGapCoefY_Arc_Underlay"), false, 3); }},
        {"chord",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_Chord>(ExecuteEditOptions_Chord),
         [](TDialogDriver& d) { d.SetIndex(QStringLiteral("rdgRightDotStyle"), 1); }},
        {"interlude",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_Accomp>(ExecuteEditOptions_Accomp),
         [](TDialogDriver& d) { d.SetIndex(QStringLiteral("rdgNoteStyle"), 2); }},
        {"gong and drum",
         OpenOnDefaults<TrecZvk4DocOptionsParam_DrumPitchChar>(ExecuteEditOptions_DrumPitchChar),
         [](TDialogDriver& d) { Step(d, QStringLiteral("lblScale_CoreFont"), false, 4); }},
        {"lyric",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_Lyric>(ExecuteEditOptions_Lyric),
         [](TDialogDriver& d) { d.SetIndex(QStringLiteral("cbbCompressText"), 1); }},
        {"special meter",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_SpecialMeter>(ExecuteEditOptions_SpecialMeter),
         [](TDialogDriver& d) { d.SetChecked(QStringLiteral("cbUCDVIs4thDotForMeter38"), false); }},
    };
    for (const bool bFailing : {false, true})
        for (const auto& dialog : dialogs)
        {
            SCOPED_TRACE(std::string(dialog.Name) + (bFailing ? ", drawing fails" : ""));
            // The document's groups must differ from the defaults the dialog edits, or a preview
            // that put its own group into the options and left it there could not be seen. The
            // core font scale, for instance, is 1.5 in the document and 1.00 in the dialog. It is
            // set again in each pass so that a failure in one dialog does not reach the next.
            SetUnusualOptions(DocOptions_Current());
            const QStringList before = OptionsText(DocOptions_Current());
            dialog.Open([&](TDialogDriver& d) {
                EXPECT_GT(Ink(d), 0);
                // The options are compared at three moments: after the drawing on opening, after
                // the redraw caused by the change, and after the dialog has closed. A preview that
                // restored them only on closing would fail the first two, since other code can
                // read the current options while the dialog is open.
                EXPECT_EQ(OptionsText(DocOptions_Current()), before);
                // A box with no room leaves the sample nothing to be drawn into.
                if (bFailing)
                {
                    // The box has to shrink before the change, because it is the redraw set off by
                    // the change that should find no room. The first drawing has already been
                    // checked at the normal size.
                    d.Find<TQXImageBox>(QStringLiteral("imgPreview"))->setFixedSize(0, 0);
                }
                dialog.Change(d);
                if (bFailing)
                {
                    // One pixel is allowed, so a picture that is kept at the smallest possible
                    // size instead of being empty also passes. What counts in this pass is that
                    // the options are restored on this path too.
                    EXPECT_LE(Ink(d), 1);
                }
                EXPECT_EQ(OptionsText(DocOptions_Current()), before);
                d.PressEsc();
            });
            EXPECT_EQ(OptionsText(DocOptions_Current()), before);
        }
}

// The preview draws with the edited values: a change of the group changes the picture.
TEST_F(OptionGroupsDialogsTest, PreviewFollowsTheControls)
{
    TrecZvk4FormInfo_EditOptions_Chord info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteEditOptions_Chord(info); },
              [](TDialogDriver& d) {
                  auto* box = d.Find<TQXImageBox>(QStringLiteral("imgPreview"));
                  // A copy is needed here, as the box's own picture is replaced by later drawings
                  // and a reference would end up being compared with itself.
                  const QImage zipped = box->Picture();
                  d.SetIndex(QStringLiteral("rdgNoteStyle"), 0);
                  EXPECT_NE(box->Picture(), zipped);
                  // Going back to item 1, which the dialog opened on, must give the first picture
                  // again pixel for pixel. So the drawing depends on the controls alone and keeps
                  // nothing from the drawing in between.
                  d.SetIndex(QStringLiteral("rdgNoteStyle"), 1);
                  EXPECT_EQ(box->Picture(), zipped);
                  d.PressEsc();
              });
}

// "设置字体" runs the host's text-font dialog on its page "其他类" and redraws only after OK.
TEST_F(OptionGroupsDialogsTest, DrumFontButtonOpensTheTextFontsOnTheirOtherPage)
{
    TFakeDialogHost host;
    for (const bool bOk : {false, true})
    {
        SCOPED_TRACE(bOk);
        host.EditTextFontsAnswer = bOk;
        // The host is shared by both passes, so its list of pages is emptied first; otherwise the
        // second pass would also see the page recorded by the first.
        host.EditTextFontsPages.clear();
        TrecZvk4DocOptionsParam_DrumPitchChar info;
        RunDialog([&] { return ExecuteEditOptions_DrumPitchChar(info); },
                  [&](TDialogDriver& d) {
                      auto* box = d.Find<TQXImageBox>(QStringLiteral("imgPreview"));
                      // Paints the dialog's current picture red as a marker. A redraw replaces it,
                      // so a red corner afterwards means that nothing was drawn. The comparison
                      // with !bOk covers both passes: red must remain after a cancelled font
                      // dialog and be gone after OK.
                      box->Picture().fill(Qt::red);
                      d.Click(QStringLiteral("btnSetFont"));
                      EXPECT_EQ(box->Picture().pixelColor(0, 0) == QColor(Qt::red), !bOk);
                      EXPECT_TRUE(d.IsOpen());
                      d.PressEsc();
                  });
        // Comparing the whole list checks two things at once: the font dialog was asked for
        // exactly once, and with page index 5.
        EXPECT_EQ(host.EditTextFontsPages, QList<int>{5});
    }
}

// The texts of each dialog.
TEST_F(OptionGroupsDialogsTest, TextsOfEachDialog)
{
    // Texts pairs a control's object name with what it shows, and Lists pairs it with its items.
    // Value labels are among the texts, so the defaults and their number formats are held here
    // too: the length threshold reads "20.0" with one decimal, the arc gaps "0.40" and "0.20" with
    // two. A changed default therefore needs a change in this table.
    struct
    {
        const char* Name;
        std::function<bool(const std::function<void(TDialogDriver&)>&)> Open;
        QString Caption;
        QList<std::pair<const char*, QString>> Texts;
        QList<std::pair<const char*, QStringList>> Lists;
    } const dialogs[] = {
        {"arc",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_Arc>(ExecuteEditOptions_Arc),
         "设置弧线",
         {{"cbbDefaultShape_Label", "默认形状："},
          {"cbbCaseForConvertToFlat_Label", "何时从圆顶转换到平顶："},
          {"lblMaxLengthForConvertToFlat_Label", "弧线转换时的超长门槛(mm)："},
          {"lblMaxLengthForConvertToFlat", "20.0"},
          {"lblGapCoefY_Arc_Underlay_Label", "垂直间隙-弧线与音符："},
          {"lblGapCoefY_Arc_Underlay", "0.40"},
          {"lblGapCoefY_Arcs_Label", "垂直间隙-弧线与弧线："},
          {"lblGapCoefY_Arcs", "0.20"},
          {"cbbCaseForConvertToFlat", "跨小节且超长"}},
         {{"cbbDefaultShape", {"圆顶,尖头", "圆顶,粗头", "平顶,尖头", "平顶,粗头"}},
          {"cbbCaseForConvertToFlat",
           {"从不", "跨小节", "超长", "跨小节且超长", "跨小节或超长", "外层", "外层或者跨小节", "外层或者跨小节或者超长",
            "外层且超长"}}}},
        {"chord",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_Chord>(ExecuteEditOptions_Chord),
         "设置和弦",
         {{"rdgNoteStyle", "音符风格"},
          {"rdgRightLineStyle", "增时线风格"},
          {"rdgRightDotStyle", "附点风格"},
          {"gbNoteSpacing", "音符位置"},
          {"rbGapMode", "固定间隔"},
          {"rbNonGapMode", "固定距离"},
          {"ledSpacingCoef_GapMode_Label", "值(系数):"},
          {"ledSpacingCoef_NonGapMode_Label", "值(系数):"},
          {"ledSpacingCoef_GapMode", "0.40"},
          {"ledSpacingCoef_NonGapMode", "1.70"},
          {"cbEnableSamePitch", "允许同音"}},
         {{"rdgNoteStyle", {"正常", "压扁", "缩小"}},
          {"rdgRightLineStyle", {"共用-中部", "共用-底部", "不共用"}},
          {"rdgRightDotStyle", {"共用-中部", "共用-底部", "不共用"}}}},
        {"interlude",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_Accomp>(ExecuteEditOptions_Accomp),
         "设置过门",
         {{"rdgNoteStyle", "音符风格"},
          {"cbAccompMarkerBreakUnderline", "圆括号断开减时线"},
          {"lblNote1", "过门，指的是用左右圆括号之间的乐谱。通常包含前奏、间奏、尾奏。"},
          {"lblNote2", "过门，其音符大小、颜色、播放时的音色，均可单独设定。"},
          {"lblNote3", "此处设定过门的音符大小。多彩模式可设定过门的颜色。播放窗口可设定音色。"}},
         {{"rdgNoteStyle", {"正常", "压扁", "缩小"}}}},
        {"gong and drum",
         OpenOnDefaults<TrecZvk4DocOptionsParam_DrumPitchChar>(ExecuteEditOptions_DrumPitchChar),
         "设置锣鼓经",
         {{"gbExternalFont", "外部字体（外部锣鼓经）"},
          {"lblOffsetCoefX_ExternalFont_Label", "位置X："},
          {"lblOffsetCoefY_ExternalFont_Label", "位置Y："},
          {"lblScaleX_ExternalFont_Label", "横向缩放："},
          {"gbCoreFont", "内部字体（内部锣鼓经）"},
          {"lblOffsetCoefX_CoreFont_Label", "位置X："},
          {"lblOffsetCoefY_CoreFont_Label", "位置Y："},
          {"lblScale_CoreFont_Label", "整体缩放："},
          {"lblOffsetCoefY_ExternalFont", "-0.10"},
          {"lblScale_CoreFont", "1.00"},
          {"btnSetFont", "设置字体"},
          {"gbNote", "说明"},
          {"lblNote", "锣鼓经外部字\n体的设置，位\n于菜单“编辑-->\n设置文本字体”\n当中。"}},
         {}},
        {"lyric",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_Lyric>(ExecuteEditOptions_Lyric),
         "设置歌词",
         {{"lblGapBetweenLyrics_Label", "最小间隙-任意歌词之间(mm)："},
          {"lblGapBetweenEnglishLyrics_Label", "最小间隙-英文歌词之间(mm)："},
          {"lblGapBetweenLyrics", "0.0"},
          {"lblGapBetweenEnglishLyrics", "1.0"},
          {"cbCompressBiaoDian", "压缩标点符号"},
          {"cbbCompressText_Label", "压缩歌词："}},
         {{"cbbCompressText", {"不压缩", "横向压缩", "纵向压缩"}}}},
        {"fit",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_FitFactor>(ExecuteEditOptions_FitFactor),
         "设置撑满算法",
         {{"gbHorz", "水平方向"},
          {"gbVert", "垂直方向"},
          {"lblMaxFitCoefX_Label", "最大拉伸系数："},
          {"lblMaxFitCoefY_Label", "最大拉伸系数："},
          {"lblMaxFitCoefX", "3.00"},
          {"lblMaxFitCoefY", "2.00"},
          {"cbNoFitWidthForLastLine", "最后一行不撑满"},
          {"cbNoFitHeightForLastPage", "最后一页不撑满"}},
         {}},
        {"special meter",
         OpenOnDefaults<TrecZvk4FormInfo_EditOptions_SpecialMeter>(ExecuteEditOptions_SpecialMeter),
         "设置特殊拍子",
         {{"cbUCDVIs4thDotForMeter38", "3/8拍以4分附点为单位进行组合"}},
         {}},
    };
    for (const auto& dialog : dialogs)
    {
        SCOPED_TRACE(dialog.Name);
        dialog.Open([&](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), dialog.Caption);
            EXPECT_EQ(d.Text(QStringLiteral("btnOK")), QStringLiteral("确定"));
            EXPECT_EQ(d.Text(QStringLiteral("btnCancel")), QStringLiteral("取消"));
            // The defaults button is looked for by its text among all nested buttons, not by an
            // object name, so it may sit anywhere in the dialog.
            bool bDefaults = false;
            for (QAbstractButton* b : d.Widget()->findChildren<QAbstractButton*>())
                bDefaults = bDefaults || b->text() == QStringLiteral("恢复缺省");
            EXPECT_TRUE(bDefaults);
            for (const auto& [name, text] : dialog.Texts)
                EXPECT_EQ(d.Text(QString::fromLatin1(name)), text) << name;
            // The lists are compared whole, so the order of the items counts as well as their
            // wording. Other tests here select by index, such as 5 for "外层" in the arc dialog, and
            // would choose a different case if an item were inserted or moved.
            for (const auto& [name, items] : dialog.Lists)
            {
                const QString control = QString::fromLatin1(name);
                if (qobject_cast<QComboBox*>(d.Find<QWidget>(control)))
                    EXPECT_EQ(d.Items(control), items) << name;
                else
                    EXPECT_EQ(d.Items(control), items) << name;
            }
            d.PressEsc();
        });
    }
}

} // namespace
