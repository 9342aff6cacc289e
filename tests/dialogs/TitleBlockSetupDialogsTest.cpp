// The title line's set-up dialogs, builders and recogniser dialog, each driven as a user works
// it: what OK gives back, what Esc leaves, and the texts they show.

#include "dialogs/TZvk4FormEditTitleBlock_Expression_GetABCText.h"
#include "dialogs/TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Expression.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Title.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"
#include "dialogs/TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText.h"
#include "dialogs/TZvk5FormDetectABCText.h"
#include "dialogs/TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"
#include "symbols/ZvkDetectABCText.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4DialogSeam.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace
{

// Compares against opaque white, so a single pixel of another colour, or one that is not fully
// opaque, makes the image count as drawn. An image without pixels never enters the loops and
// counts as blank. That covers the null image Preview returns when it finds no box, so a check
// that a preview is not blank also proves that the box exists.
bool IsBlank(const QImage& AImage)
{
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// Looks the box up by object name. The default name fits the dialogs with a single preview, while
// the recogniser tests pass imgPreviewOld or imgPreviewNew. A name that is not found gives a null
// image instead of a crash.
QImage Preview(const TDialogDriver& d, const char* AName = "imgPreview")
{
    auto* box = d.Find<TQXImageBox>(QString::fromLatin1(AName));
    return box ? box->Picture() : QImage();
}

// A missing label gives an empty string, so comparing with a non-empty expected text also checks
// that the label is there.
QString LabelText(const TDialogDriver& d, const char* AName)
{
    auto* l = d.Find<QLabel>(QString::fromLatin1(AName));
    return l ? l->text() : QString();
}

// Reads the entries of a combo box in list order and gives an empty list when there is no combo
// box of that name. The radio group rgFormat is no combo box, so its labels are read through the
// driver's own Items instead.
QStringList Items(const TDialogDriver& d, const QString& AName)
{
    QStringList items;
    if (auto* c = d.Find<QComboBox>(AName))
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
    return items;
}

// Decodes the literal explicitly as UTF-8, which the Chinese captions and texts need. Plain ASCII
// control names go through QStringLiteral or fromLatin1 instead.
QString S(const char* AUtf8)
{
    return QString::fromUtf8(AUtf8);
}

class TitleBlockSetupDialogsTest : public ::testing::Test
{
protected:
    // Runs before each test body, and the order counts: the dialog seam is cleared first, then the
    // font is built, so the font exists before a test opens its first dialog.
    void SetUp() override
    {
        TZvk4DialogSeam::ClearAll();
        FFont.emplace();
    }
    // Destroys the font at the end of the test itself, before the fixture object goes away.
    void TearDown() override { FFont.reset(); }

private:
    // Optional so that the font's lifetime runs from SetUp to TearDown and not from the fixture's
    // construction to its destruction.
    std::optional<TTestMusicFont> FFont;
};

// ---- key and meters -------------------------------------------------------------------------

TEST_F(TitleBlockSetupDialogsTest, KeyAndMetersDefaultsGiveTheDefaultTextAndAPreview)
{
    // The record is both input and output: the dialog fills its controls from it, and on OK the
    // controls are read back into it. The tests below all follow this pattern.
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters info;
    info.SetToDefault();
    info.Key = 7; // read back from the controls, so not kept
    // The first lambda opens the dialog and the second works it while it is open. The result is
    // true after Enter and false after Esc, which is how the tests tell the two ways out apart.
    const bool ok = RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(info); },
                              [](TDialogDriver& d) {
                                  EXPECT_EQ(d.Caption(), S("简易设定调号拍号"));
                                  EXPECT_EQ(d.Text(QStringLiteral("cbbKey")), S("F"));
                                  EXPECT_FALSE(IsBlank(Preview(d)));
                                  // Indexes count from 0, so the 7 set above was shown as F, and 0
                                  // now picks C. Only the key is touched, so the 4/4 in the
                                  // expected text comes from the defaults.
                                  d.SetIndex(QStringLiteral("cbbKey"), 0);
                                  d.PressEnter();
                              });
    ASSERT_TRUE(ok);
    EXPECT_EQ(info.ToABCText(), S("{1=C,4/4}"));
}

TEST_F(TitleBlockSetupDialogsTest, KeyAndMetersReadsBackWhatIsTicked)
{
    // One row per case: a name for the failure trace, the steps taken in the dialog before Enter,
    // and the text the record must then give.
    struct TCase
    {
        const char* Name;
        std::function<void(TDialogDriver&)> Act;
        const char* Expected;
    };
    const TCase cases[] = {
        {"key an octave higher, no meter",
         [](TDialogDriver& d) {
             // Entry 15 of the key list is bB, and entry 2 of the octave list is the one that
             // raises by an octave, which adds the g behind the key: {1=bBg}.
             d.SetIndex(QStringLiteral("cbbKey"), 15);
             d.SetIndex(QStringLiteral("cbbOctaveShift"), 2);
             d.SetChecked(QStringLiteral("cbIncludeMeter"), false);
         },
         "{1=bBg}"},
        {"no key, a second extra meter only",
         [](TDialogDriver& d) {
             // With the key unticked the text starts with the meter. Entry 4 is 3/4 and entry 5 is
             // 4/4. The first extra meter stays unticked, and the second follows the main meter
             // directly without leaving an empty place between the commas.
             d.SetChecked(QStringLiteral("cbIncludeKey"), false);
             d.SetIndex(QStringLiteral("cbbMeter"), 4);
             d.SetChecked(QStringLiteral("cbExtraMeter2"), true);
             d.SetIndex(QStringLiteral("cbbExtraMeter2"), 5);
         },
         "{3/4,4/4}"},
        {"alternative key in parentheses",
         [](TDialogDriver& d) {
             // Entry 10 is G, entry 13 is A and meter 3 is 2/4. With the alternative key in
             // parentheses, key, alternative key and meter each get braces of their own instead of
             // sharing one comma-separated group.
             d.SetIndex(QStringLiteral("cbbKey"), 10);
             d.SetChecked(QStringLiteral("cbExtraKey"), true);
             d.SetIndex(QStringLiteral("cbbExtraKey"), 13);
             d.SetChecked(QStringLiteral("cbUseKuoHaoForExtraKey"), true);
             d.SetIndex(QStringLiteral("cbbMeter"), 3);
         },
         "{1=G} ( {A} )  {2/4}"},
        {"an extra key set but not ticked counts for nothing",
         [](TDialogDriver& d) { d.SetIndex(QStringLiteral("cbbExtraKey"), 3); }, "{1=C,4/4}"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A fresh record for each case, so that ticks and choices of one case cannot reach the
        // next.
        TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters info;
        info.SetToDefault();
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(info); },
                              [&](TDialogDriver& d) {
                                  c.Act(d);
                                  d.PressEnter();
                              }));
        EXPECT_EQ(info.ToABCText(), S(c.Expected));
    }
}

TEST_F(TitleBlockSetupDialogsTest, KeyAndMetersShowsMissingItemsUnticked)
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters info;
    info.SetToDefault();
    // An index of -1 stands for an item that is absent: its box must come up unticked, and the
    // list behind it shows a fallback entry.
    info.Key = -1;
    // The key list has 17 entries, so 40 is treated like an absent key: unticked, with C shown.
    info.ExtraKey = 40; // outside the list
    info.Meter = 2;
    info.ExtraMeter1 = -1;
    info.ExtraMeter2 = 9;
    RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(info); }, [](TDialogDriver& d) {
        EXPECT_FALSE(d.Find<QCheckBox>(QStringLiteral("cbIncludeKey"))->isChecked());
        // Unticking the key disables its whole group, not just the list.
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("gbKey")));
        EXPECT_EQ(d.Text(QStringLiteral("cbbKey")), S("C"));
        EXPECT_FALSE(d.Find<QCheckBox>(QStringLiteral("cbExtraKey"))->isChecked());
        EXPECT_EQ(d.Text(QStringLiteral("cbbExtraKey")), S("C"));
        EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbIncludeMeter"))->isChecked());
        // Meter index 2 is the third entry, 1/4. It is a valid index, so the box is ticked and the
        // entry shown as given.
        EXPECT_EQ(d.Text(QStringLiteral("cbbMeter")), S("1/4"));
        EXPECT_FALSE(d.Find<QCheckBox>(QStringLiteral("cbExtraMeter1"))->isChecked());
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbbExtraMeter1")));
        // The fallback differs by list: an absent extra meter shows 4/4, which is not the first
        // entry of the meter list, while an absent key shows C, which is.
        EXPECT_EQ(d.Text(QStringLiteral("cbbExtraMeter1")), S("4/4"));
        // Index 9 is valid for the meters and shows 3/8.
        EXPECT_EQ(d.Text(QStringLiteral("cbbExtraMeter2")), S("3/8"));
        // Both parts unticked: nothing to preview.
        d.SetChecked(QStringLiteral("cbIncludeMeter"), false);
        // The extra meter 2 given in the record does not count either once the main meter tick is
        // gone, or the preview would not be blank.
        EXPECT_TRUE(IsBlank(Preview(d)));
        d.PressEsc();
    });
    EXPECT_EQ(info.Meter, 2);
    // Esc must not write back what was shown. The out-of-range 40 stays 40 although the list stood
    // on C.
    EXPECT_EQ(info.ExtraKey, 40);
}

// ---- words-by and music-by, tempo and expression, title -------------------------------------

TEST_F(TitleBlockSetupDialogsTest, WordsByTurnsACommaInANameFullWidth)
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy info;
    info.SetToDefault();
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(info); },
                          [](TDialogDriver& d) {
                              EXPECT_EQ(d.Caption(), S("简易设定词曲作者"));
                              // The defaults hold no names, so there is nothing to draw yet.
                              EXPECT_TRUE(IsBlank(Preview(d)));
                              // The button is found by its caption here, not by an object name.
                              d.Click(S("示范填写"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledWordsBy")), S("张三"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledMusicBy")), S("店小二"));
                              EXPECT_FALSE(IsBlank(Preview(d)));
                              // In the finished text a half-width comma separates words-by from
                              // music-by. A comma inside a name would be read as that separator,
                              // so the dialog turns it into the full-width one on the way out.
                              d.SetText(QStringLiteral("ledWordsBy"), S("张三,李四"));
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.sWordsBy, S("张三，李四"));
    // Only the words-by entry was retyped, so the music-by name is still the one the demo button
    // filled in.
    EXPECT_EQ(info.ToABCText(), S("{张三，李四,店小二}"));

    // The second half checks Esc with a record of its own: the typed name differs from the stored
    // one, so a write-back would show.
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy kept;
    kept.sWordsBy = S("甲");
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(kept); },
                           [](TDialogDriver& d) {
                               d.SetText(QStringLiteral("ledWordsBy"), S("乙"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(kept.sWordsBy, S("甲"));
}

TEST_F(TitleBlockSetupDialogsTest, ExpressionCaptionFollowsItsUse)
{
    // Both uses share one dialog and differ in the caption only. The other expectations in the
    // loop are the same for both values.
    for (const bool bForTempoChange : {false, true})
    {
        TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
        info.SetToDefault();
        info.bForTempoChange = bForTempoChange;
        info.sExpression = S("中速");
        // Index 3 would be 2th, yet the list comes up on its first entry, 4th. A caller therefore
        // cannot preselect the beat unit through the record, although OK does write the choice
        // into it.
        info.BeatUnit = 3; // not shown: the list keeps its own choice
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_Expression(info); },
                              [&](TDialogDriver& d) {
                                  EXPECT_EQ(d.Caption(),
                                            bForTempoChange ? S("添加速度表情") : S("简易设定速度表情"));
                                  EXPECT_EQ(d.Text(QStringLiteral("ledTempo")), S("120"));
                                  EXPECT_EQ(d.Text(QStringLiteral("cbbExpression")), S("中速"));
                                  EXPECT_EQ(d.Text(QStringLiteral("cbbBeatUnit")), S("4th"));
                                  // Entry 1 is 8th, which the text writes as J_. This also makes
                                  // the value read back differ from the 3 that went in.
                                  d.SetIndex(QStringLiteral("cbbBeatUnit"), 1);
                                  d.PressEnter();
                              }));
        EXPECT_EQ(info.bForTempoChange, bForTempoChange);
        EXPECT_EQ(info.BeatUnit, 1);
        EXPECT_EQ(info.ToABCText(), S("{J_=120}  中速"));
    }
}

TEST_F(TitleBlockSetupDialogsTest, ExpressionTempoStepsSnapAndStayInRange)
{
    // The start value is typed into the tempo entry, one button is clicked once, and the entry is
    // compared as text, so the two decimals a step writes are checked as well.
    struct TCase
    {
        const char* Start;
        const char* UpDown;
        bool bDown;
        const char* Expected;
    };
    // A step goes to the next round value and does not add a fixed amount: fine down from 96.5
    // gives 96.00, not 95.50, and coarse up from 96.5 gives 100.00, not 106.50. The last two cases
    // hit the limits: fine down from 4 stops at 3.60, and coarse up from 998 stops at 999.00.
    const TCase cases[] = {
        {"120", "UpDownTempo_Fine", false, "121.00"},   {"96.5", "UpDownTempo_Fine", true, "96.00"},
        {"121", "UpDownTempo_Coase", true, "120.00"},   {"96.5", "UpDownTempo_Coase", false, "100.00"},
        {"4", "UpDownTempo_Fine", true, "3.60"},        {"998", "UpDownTempo_Coase", false, "999.00"},
    };
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_Expression(info); }, [&](TDialogDriver& d) {
        // The cases share one open dialog. That works because each one sets its own start value
        // before clicking.
        for (const TCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.Start) + " " + c.UpDown);
            d.SetText(QStringLiteral("ledTempo"), S(c.Start));
            // Each up-down control is driven as two buttons whose names are the control's name
            // with _Up or _Down added.
            d.Click(QString::fromLatin1(c.UpDown) + (c.bDown ? QStringLiteral("_Down") : QStringLiteral("_Up")));
            EXPECT_EQ(d.Text(QStringLiteral("ledTempo")), S(c.Expected));
        }
        d.PressEsc();
    });
    // None of the steps reaches the record after Esc, so the default tempo is still there, without
    // decimals.
    EXPECT_EQ(info.sTempo, S("120"));
}

TEST_F(TitleBlockSetupDialogsTest, ExpressionDemoAndATempoThatIsNoNumber)
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    info.SetToDefault();
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_Expression(info); }, [](TDialogDriver& d) {
        // Moves the list off its first entry so that the check after the demo fill proves the fill
        // sets the beat unit back to 4th, and does not just find it there.
        d.SetIndex(QStringLiteral("cbbBeatUnit"), 4);
        d.Click(S("示范填写"));
        EXPECT_EQ(d.Text(QStringLiteral("ledTempo")), S("110"));
        EXPECT_EQ(d.Text(QStringLiteral("cbbExpression")), S("欢快地"));
        EXPECT_EQ(d.Text(QStringLiteral("cbbBeatUnit")), S("4th"));
        // A tempo that cannot be read as a number does not block OK. The whole {J=...} part is
        // left out, and the expression stands alone without the two spaces that would have
        // separated them.
        d.SetText(QStringLiteral("ledTempo"), S("abc"));
        d.SetText(QStringLiteral("cbbExpression"), S("中速"));
        d.PressEnter();
    }));
    EXPECT_EQ(info.ToABCText(), S("中速"));
}

TEST_F(TitleBlockSetupDialogsTest, TitleOkAndEsc)
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title info;
    info.SetToDefault();
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_Title(info); }, [](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), S("简易设定标题"));
        d.SetText(QStringLiteral("ledTitle"), S("东方红"));
        d.SetChecked(QStringLiteral("cbScatterAlign"), true);
        d.PressEnter();
    }));
    EXPECT_EQ(info.ToABCText(), S("{东方红}"));
    // Uses the same record again, so the entry must open with the title the first run stored. Esc
    // then has to leave that title alone.
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_Title(info); }, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(QStringLiteral("ledTitle")), S("东方红"));
        d.SetText(QStringLiteral("ledTitle"), S("别的"));
        d.PressEsc();
    }));
    EXPECT_EQ(info.sTitle, S("东方红"));
}

// ---- the builders ---------------------------------------------------------------------------

struct TBuilderCase
{
    const char* Name;
    // Takes the text in and hands it back through the same reference, which lets builders with
    // different record types run in one loop.
    std::function<bool(QString&)> Execute;
    const char* Caption;
    // The complete label text, line breaks included, so a changed wrap fails the test too.
    const char* Note;
    // Index into the format list, counted from 0, while the numbers in the list's own labels start
    // at 01. Pick 7 is therefore the entry labelled 08.
    int Pick;
    // What the entry must hold right after the pick, before anything is typed.
    const char* PickedTemplate;
};

// Wraps one builder dialog as a function on a plain string. The record type and the dialog
// function are template arguments, so the lambda has nothing to capture. The two must belong
// together, or the instantiation does not compile.
template <class TInfo, bool (*Execute)(TInfo&, QWidget*)> std::function<bool(QString&)> Builder()
{
    return [](QString& AText) {
        TInfo info;
        info.ABCText = AText;
        const bool ok = Execute(info, nullptr);
        // Copied back whatever the result was. If a dialog changed its record on Esc, the caller's
        // string would change as well and the test would notice.
        AText = info.ABCText;
        return ok;
    };
}

TEST_F(TitleBlockSetupDialogsTest, BuildersOpenOnTheFirstTemplateAndReturnTheEntry)
{
    // The notes contain real line breaks. The templates contain a backslash followed by the letter
    // n, two characters that are part of the text itself, hence the doubled backslash in the
    // source.
    const TBuilderCase cases[] = {
        {"key and meters",
         Builder<TrecZvk4FormInfo_GetABCTextOfKeyAndMeters, ExecuteEditTitleBlock_KeyAndMeters_GetABCText>(),
         "编辑调号拍号", "可在上述文字框当中直接输入或者修改所\n需的ABC代码。", 7, "{1=E} ({F}) {2/4}"},
        {"words-by",
         Builder<TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy, ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText>(),
         "编辑词曲作者", "可在上述文字框当中直接输入或者修改所\n需的ABC代码。\n\n按F1可在光标处插入全角空格。", 3,
         "作词：张三\\n作曲：店小二"},
        {"expression", Builder<TrecZvk4FormInfo_GetABCTextOfExpression, ExecuteEditTitleBlock_Expression_GetABCText>(),
         "编辑速度表情", "可直接输入或者修改ABC代码。速度数值可\n以带有小数，但始终显示成整数。", 5, "{J=100} 欢快地"},
    };
    for (const TBuilderCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The text handed in must not appear in the entry: these builders open on their first
        // template whatever they are given. The newer words-by builder further down behaves
        // differently and opens on the given text.
        QString text = S("旧的文字");
        // Declared outside the dialog lambda so that it can still be compared after the dialog has
        // closed.
        QString firstTemplate;
        ASSERT_TRUE(RunDialog([&] { return c.Execute(text); }, [&](TDialogDriver& d) {
            EXPECT_EQ(d.Caption(), S(c.Caption));
            EXPECT_EQ(LabelText(d, "lblNote"), S(c.Note));
            EXPECT_EQ(d.Index(QStringLiteral("rgFormat")), 0);
            firstTemplate = d.Text(QStringLiteral("ledFinalText"));
            EXPECT_FALSE(IsBlank(Preview(d)));
            d.SetIndex(QStringLiteral("rgFormat"), c.Pick);
            EXPECT_EQ(d.Text(QStringLiteral("ledFinalText")), S(c.PickedTemplate));
            // Typing after the pick shows that OK returns the entry as edited, and not the
            // template of the selected format.
            d.SetText(QStringLiteral("ledFinalText"), S(c.PickedTemplate) + S(" 改"));
            d.PressEnter();
        }));
        EXPECT_NE(firstTemplate, S("旧的文字"));
        EXPECT_EQ(text, S(c.PickedTemplate) + S(" 改"));

        // Picking a format replaces the entry at once, so this makes sure Esc drops a change that
        // was already visible in the dialog.
        QString kept = S("留下");
        EXPECT_FALSE(RunDialog([&] { return c.Execute(kept); }, [](TDialogDriver& d) {
            d.SetIndex(QStringLiteral("rgFormat"), 1);
            d.PressEsc();
        }));
        EXPECT_EQ(kept, S("留下"));
    }
}

// Each format as the list shows it and the template it puts into the entry.
TEST_F(TitleBlockSetupDialogsTest, BuilderFormatsAndTheirTemplates)
{
    using TRows = std::vector<std::pair<const char*, const char*>>;
    // Rows stand in list order and are matched by position, so a new format needs its row at the
    // same place. A d behind a digit marks the low octave: the label's low 2 is {2d} in the
    // template.
    const TRows keyAndMeters = {
        {"01: 1=bE 2/4", "{1=bE,2/4}"},
        {"02: 1=#C 2/4 3/4 4/4", "{1=#C,2/4,3/4,4/4}"},
        {"03: 2/4", "{2/4}"},
        {"04: 2/4 3/4 4/4", "{2/4,3/4,4/4}"},
        {"05: 1=E", "{1=E}"},
        {"06: 1=bG或F", "{1=bG} 或 {F}"},
        {"07: 1=E (F)", "{1=E} ({F})"},
        {"08: 1=E (F) 2/4", "{1=E} ({F}) {2/4}"},
        {"09: 1=E (F) 2/4 3/4", "{1=E} ({F}) {2/4,3/4,4/4}"},
        {"10: 1=bE 2/4 (筒音作低音2)", "{1=bE,2/4} (筒音作{2d})"},
        {"11: 1=F 3/4 (63弦)", "{1=F,3/4} ({6d} {3} 弦)"},
        {"12: 1=G 4/4 (定弦 56125612)", "{1=G,4/4} ( 定弦 {5dd} {6dd} {5d} {6d} {5} {6} {5g} )"},
    };
    // Braces carry the meaning here. Lines joined by \n are left-aligned when bare and
    // right-aligned when one pair of braces encloses them. In the standard forms the inner braces
    // hold the names that share a role, so the comma between two names is kept apart from the
    // comma between two roles.
    const TRows wordsBy = {
        {"1行 - 张三作词 店小二作曲", "张三 作词  店小二 作曲"},
        {"2行 - 张三词 店小二曲 (标准格式)", "{张三,店小二}"},
        {"2行 - 张三作词 店小二作曲 (标准格式)", "{{张三}作词,{店小二}作曲}"},
        {"2行 - 作词：张三 作曲：店小二 (左对齐)", "作词：张三\\n作曲：店小二"},
        {"2行 - 张三作词 店小二作曲 (右对齐)", "{张三 作词\\n店小二 作曲}"},
        {"2行 - 张三、店小二词曲(标准格式)", "{{张三,店小二}词曲,{}　}"},
        {"2行 - 分散对齐", "{{第一行文字,还有第二行文字}　,{}　}"},
        {"3行 - 张三作词 店小二作曲 王二麻子译配 (标准格式)", "{{张三}作词,{店小二}作曲,{王二麻子}译配}"},
        {"3行 - 张三、店小二词 王二麻子曲 (标准格式)", "{{张三,店小二},{王二麻子}}"},
        {"3行 - 张三、店小二作词 王二麻子作曲 (标准格式)", "{{张三,店小二}作词,{王二麻子}作曲}"},
        {"3行 - 分散对齐", "{{第一行文字,还有第二行文字,哈哈还有第三行文字}　,{}　}"},
        {"4行 - 张三、店小二作词 王二麻子作曲 王五译配 (标准格式)", "{{张三,店小二}作词,{王二麻子}作曲,{王五}译配}"},
        {"4行 - 分散对齐", "{{第一行文字,还有第二行文字,哈哈还有第三行文字,最后不要忘了第四行文字}　,{}　}"},
        {"多行文字(左对齐)", "第一行文字\\n还有第二行文字\\n哈哈还有第三行文字"},
        {"多行文字(右对齐)", "{第一行文字\\n还有第二行文字\\n哈哈还有第三行文字}"},
    };
    // The part before the equals sign gives the beat: J is a quarter, J_ an eighth, J2 a half, and
    // a dot behind it makes it dotted. The template keeps a decimal tempo such as 67.53 as
    // written.
    const TRows expression = {
        {"01: 每分钟100拍(4分)", "{J=100}"},
        {"02: 每分钟100拍(8分)", "{J_=100}"},
        {"03: 每分钟100拍(4分附点)", "{J.=100}"},
        {"04: 每分钟100拍(2分)", "{J2=100}"},
        {"05: 每分钟100拍(2分附点)", "{J2.=100}"},
        {"06: 每分钟100拍(4分) 欢快地", "{J=100} 欢快地"},
        {"07: 稍慢 庄重、肃穆地", "稍慢 庄重、肃穆地"},
        {"08: 每分钟67.53拍", "{J=67.53}"},
    };
    // Each builder is paired with a pointer to its table. The tables are locals of this test and
    // outlive the loop.
    const std::pair<std::function<bool(QString&)>, const TRows*> builders[] = {
        {Builder<TrecZvk4FormInfo_GetABCTextOfKeyAndMeters, ExecuteEditTitleBlock_KeyAndMeters_GetABCText>(),
         &keyAndMeters},
        {Builder<TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy, ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText>(),
         &wordsBy},
        {Builder<TrecZvk4FormInfo_GetABCTextOfExpression, ExecuteEditTitleBlock_Expression_GetABCText>(), &expression},
    };
    for (const auto& [execute, rows] : builders)
    {
        QString text;
        RunDialog([&] { return execute(text); }, [&](TDialogDriver& d) {
            const QStringList labels = d.Items(QStringLiteral("rgFormat"));
            // Stops before the loop if the numbers of rows differ, since rows->at(i) would throw
            // for a label without a row. Inside a lambda the assertion leaves only the lambda, not
            // the test.
            ASSERT_EQ(labels.size(), int(rows->size()));
            for (int i = 0; i < labels.size(); ++i)
            {
                SCOPED_TRACE(rows->at(i).first);
                EXPECT_EQ(labels.at(i), S(rows->at(i).first));
                // Walks through the formats in one open dialog. Each pick has to replace the entry
                // completely, so nothing of the previous template may remain.
                d.SetIndex(QStringLiteral("rgFormat"), i);
                EXPECT_EQ(d.Text(QStringLiteral("ledFinalText")), S(rows->at(i).second));
            }
            d.PressEsc();
        });
    }
}

TEST_F(TitleBlockSetupDialogsTest, WordsByBuilderF1PutsAFullWidthSpaceAtTheCaret)
{
    TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy info;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(info); },
                          [](TDialogDriver& d) {
                              auto* edit = d.Find<QLineEdit>(QStringLiteral("ledFinalText"));
                              d.SetText(QStringLiteral("ledFinalText"), S("张三作词"));
                              edit->setFocus();
                              // Position 2 lies between the name and the role. The caret is placed
                              // after the text is filled in, because setting the text of a
                              // QLineEdit moves the caret to the end.
                              edit->setCursorPosition(2);
                              d.Key(Qt::Key_F1);
                              // With Shift held the key must insert nothing, which is why the
                              // expected text has one full-width space and not two.
                              d.Key(Qt::Key_F1, Qt::ShiftModifier);
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.ABCText, S("张三　作词"));
}

// ---- the newer words-by builder -------------------------------------------------------------

TEST_F(TitleBlockSetupDialogsTest, NewerBuilderOpensOnTheGivenTextAndComposesStandardRows)
{
    struct TCase
    {
        const char* Name;
        // Four rows of author and role, in the order of the dialog's rows. Empty strings leave a
        // row unused.
        const char* Rows[4][2];
        const char* Expected;
    };
    // A single author with a role gives plain text with two spaces between them. Two authors on
    // one row need the braced form, with a second group holding just a full-width space to fill it
    // up. A row that has an author but no role is skipped, so the third case falls back to the
    // plain form. In the last case the full-width comma separates two names and comes out
    // half-width, and braces typed into a name are dropped because they are markup in the result.
    const TCase cases[] = {
        {"one person", {{"张三", "作词"}, {"", ""}, {"", ""}, {"", ""}}, "张三  作词"},
        {"two persons on one row", {{"张三,李四", "作词"}, {"", ""}, {"", ""}, {"", ""}}, "{{张三,李四}作词,{　}　}"},
        {"a row without its role adds nothing", {{"张三", "作词"}, {"店小二", ""}, {"", ""}, {"", ""}}, "张三  作词"},
        {"three rows, full-width commas and braces taken out",
         {{"张三，李四", "词"}, {"{店小二}", "曲"}, {"王五", "译配"}, {"", ""}},
         "{{张三,李四}词,{店小二}曲,{王五}译配}"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New info;
        // This text shows first in the entry. As soon as the rows are filled in, the composed text
        // replaces it, so nothing of it is left in the expected results.
        info.ABCText = S("{甲,乙}");
        ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(info); },
                              [&](TDialogDriver& d) {
                                  EXPECT_EQ(d.Text(QStringLiteral("ledFinalText")), S("{甲,乙}"));
                                  EXPECT_TRUE(d.IsEnabled(QStringLiteral("gbStandardFormat")));
                                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("gbOtherFormat")));
                                  for (int i = 0; i < 4; ++i)
                                  {
                                      // The controls are numbered from 1, the table rows from 0.
                                      d.SetText(QStringLiteral("ledStandardFormatAuthor%1").arg(i + 1),
                                                S(c.Rows[i][0]));
                                      d.SetText(QStringLiteral("cbbStandardFormatOperation%1").arg(i + 1),
                                                S(c.Rows[i][1]));
                                  }
                                  d.PressEnter();
                              }));
        EXPECT_EQ(info.ABCText, S(c.Expected));
    }
}

TEST_F(TitleBlockSetupDialogsTest, NewerBuilderOtherFormatCopiesAndKeys)
{
    TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New info;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(info); },
                          [](TDialogDriver& d) {
                              d.SetText(QStringLiteral("ledStandardFormatAuthor1"), S("张三"));
                              d.SetText(QStringLiteral("cbbStandardFormatOperation1"), S("作词"));
                              // Choosing the other format swaps which of the two groups is
                              // enabled. The standard rows keep their text, which the copy button
                              // below relies on.
                              d.SetChecked(QStringLiteral("rbOtherFormat"), true);
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("gbStandardFormat")));
                              d.SetText(QStringLiteral("ledOtherFormatLine1"), S("第一"));
                              d.SetText(QStringLiteral("ledOtherFormatLine3"), S("第三"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledFinalText")), S("第一"));
                              // Entry 1 is right-aligned, which puts braces around the text.
                              d.SetIndex(QStringLiteral("cbbAlignMode"), 1);
                              EXPECT_EQ(d.Text(QStringLiteral("ledFinalText")), S("{第一}"));
                              d.Click(QStringLiteral("btnCopyFromStandardFormat"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledOtherFormatLine1")), S("张三作词"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledOtherFormatLine3")), QString());
                              d.SetText(QStringLiteral("ledOtherFormatLine2"), S("店小二作曲"));
                              // Entry 2 spreads the lines out: they form an inner group, followed
                              // by a full-width space and an empty second group that also has one.
                              d.SetIndex(QStringLiteral("cbbAlignMode"), 2);
                              EXPECT_EQ(d.Text(QStringLiteral("ledFinalText")), S("{{张三作词,店小二作曲}　,{}　}"));
                              // F1 and Alt+J at the caret of the edit in focus; the entry stays editable.
                              auto* line = d.Find<QLineEdit>(QStringLiteral("ledOtherFormatLine2"));
                              line->setFocus();
                              // Position 3 is right behind the three characters of the name, so
                              // the space lands between name and role. The second key then adds
                              // its space at the same place.
                              line->setCursorPosition(3);
                              d.Key(Qt::Key_F1);
                              EXPECT_EQ(line->text(), S("店小二　作曲"));
                              d.Key(Qt::Key_J, Qt::AltModifier);
                              EXPECT_EQ(line->text(), S("店小二　　作曲"));
                              auto* entry = d.Find<QLineEdit>(QStringLiteral("ledFinalText"));
                              entry->setFocus();
                              // Moves the caret to the end without selecting anything. A selection
                              // would be replaced by the typed space.
                              entry->end(false);
                              d.Key(Qt::Key_F1);
                              d.PressEnter();
                          }));
    EXPECT_EQ(info.ABCText, S("{{张三作词,店小二　　作曲}　,{}　}　"));

    TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New kept;
    kept.ABCText = S("留下");
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(kept); },
                           [](TDialogDriver& d) {
                               d.SetText(QStringLiteral("ledStandardFormatAuthor1"), S("张三"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(kept.ABCText, S("留下"));
}

TEST_F(TitleBlockSetupDialogsTest, NewerBuilderDemoFillsAndCopyFromOtherFormat)
{
    TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New info;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(info); },
                          [](TDialogDriver& d) {
                              // Separators are skipped, so the positions checked below count the
                              // demo entries alone.
                              QStringList entries;
                              for (QAction* a : d.Find<QMenu>(QStringLiteral("pmDemo"))->actions())
                                  if (!a->isSeparator())
                                      entries << a->text();
                              ASSERT_EQ(entries.size(), 14);
                              EXPECT_EQ(entries.at(5), S("张三 作词 店小二 作曲 王二麻子 译配"));
                              EXPECT_EQ(entries.at(12), S("张三 作词 店小二 作曲"));
                              // The fills are called on the form itself, which avoids having to
                              // work the popup menu.
                              auto* form = d.Form<TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New>();
                              // Four rows, then two: row 3 emptied, row 4 left as it is.
                              form->DemoFill_Standard(7);
                              form->DemoFill_Standard(0);
                              EXPECT_EQ(d.Text(QStringLiteral("ledStandardFormatAuthor3")), QString());
                              EXPECT_EQ(d.Text(QStringLiteral("ledStandardFormatAuthor4")), S("吃瓜群众"));
                              // Row 4 still holds its author, yet the text is made of the first
                              // two rows only.
                              EXPECT_EQ(d.Text(QStringLiteral("ledFinalText")), S("{{张三}词,{店小二}曲}"));
                              // Filling the other format also switches to it, as the enabled group
                              // shows.
                              form->DemoFill_Other(4);
                              EXPECT_TRUE(d.IsEnabled(QStringLiteral("gbOtherFormat")));
                              EXPECT_EQ(d.Text(QStringLiteral("ledOtherFormatLine1")), S("张　三 作词"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledFinalText")), S("张　三 作词\\n店小二 作曲"));
                              // Puts each whole line into the author box, without trying to split
                              // off the role, and empties the role. Rows without a line to take
                              // are emptied too, including row 4, which the shorter standard fill
                              // had left alone.
                              d.Click(QStringLiteral("btnCopyFromOtherFormat"));
                              EXPECT_EQ(d.Text(QStringLiteral("ledStandardFormatAuthor2")), S("店小二 作曲"));
                              EXPECT_EQ(d.Text(QStringLiteral("cbbStandardFormatOperation1")), QString());
                              EXPECT_EQ(d.Text(QStringLiteral("ledStandardFormatAuthor4")), QString());
                              d.PressEnter();
                          }));
    // The copy did not disturb the entry: OK still returns the text of the other format.
    EXPECT_EQ(info.ABCText, S("张　三 作词\\n店小二 作曲"));
}

// ---- the recogniser dialog ------------------------------------------------------------------

TEST_F(TitleBlockSetupDialogsTest, RecogniserCorrectsOnceBeforeShowing)
{
    TrecZvk5FormInfo_DetectABCText info;
    info.ABCText_Old = S("降B调");
    ASSERT_TRUE(RunDialog([&] { return ExecuteDetectABCText(info); }, [](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), S("自动更正"));
        // Nothing has been pressed yet, so the correction must have run while the dialog was
        // opening.
        EXPECT_EQ(d.Text(QStringLiteral("ledNewText")), S("{1=bB}"));
        EXPECT_EQ(LabelText(d, "lblDetectResult"), S("更正之后"));
        EXPECT_FALSE(IsBlank(Preview(d, "imgPreviewOld")));
        // Kept so that the preview can be compared pixel by pixel after the old text has changed.
        const QImage corrected = Preview(d, "imgPreviewNew");
        EXPECT_FALSE(IsBlank(corrected));
        // A changed old text redraws its own preview only, until corrected again.
        const QImage oldBefore = Preview(d, "imgPreviewOld");
        d.SetText(QStringLiteral("cbbOldText"), S("每分钟120拍"));
        EXPECT_NE(Preview(d, "imgPreviewOld"), oldBefore);
        EXPECT_EQ(d.Text(QStringLiteral("ledNewText")), S("{1=bB}"));
        EXPECT_EQ(Preview(d, "imgPreviewNew"), corrected);
        // F1 runs the correction on the old text as it now stands, and only then does the new text
        // follow.
        d.Key(Qt::Key_F1);
        EXPECT_EQ(d.Text(QStringLiteral("ledNewText")), S("{J=120}"));
        d.Click(S("接 受"));
    }));
    // Accepting returns both texts, so the caller also gets the old text as it was changed in the
    // dialog.
    EXPECT_EQ(info.ABCText_Old, S("每分钟120拍"));
    EXPECT_EQ(info.ABCText_New, S("{J=120}"));
}

TEST_F(TitleBlockSetupDialogsTest, RecogniserLeavesACorrectTextUnchanged)
{
    // Each mode gets a text that is already in its finished form. The result label then has to say
    // that nothing changed, and accepting returns the same text, which includes the two spaces
    // before the expression.
    for (const bool bForExpression : {false, true})
    {
        TrecZvk5FormInfo_DetectABCText info;
        info.bForExpression = bForExpression;
        info.ABCText_Old = bForExpression ? S("{J=120}  欢快地") : S("{1=C,2/4}");
        ASSERT_TRUE(RunDialog([&] { return ExecuteDetectABCText(info); }, [](TDialogDriver& d) {
            EXPECT_EQ(LabelText(d, "lblDetectResult"), S("没有变化"));
            d.PressEnter();
        }));
        EXPECT_EQ(info.ABCText_New, info.ABCText_Old);
    }
}

TEST_F(TitleBlockSetupDialogsTest, RecogniserCancelAndModes)
{
    // The expression mode reads no plain digits as notes.
    TrecZvk5FormInfo_DetectABCText info;
    info.ABCText_Old = S("120");
    info.bForExpression = true;
    EXPECT_FALSE(RunDialog([&] { return ExecuteDetectABCText(info); }, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(QStringLiteral("ledNewText")), S("120"));
        EXPECT_EQ(LabelText(d, "lblDetectResult"), S("没有变化"));
        d.Click(S("不 接 受"));
    }));
    // The dialog showed a new text, but declining leaves the record's field empty. A caller must
    // therefore look at the result before using ABCText_New.
    EXPECT_TRUE(info.ABCText_New.isEmpty());
    // The same record goes round again with its old text still 120. In this mode 1 and 2 are each
    // put in braces as notes, while the 0 stays bare, which gives {1}{2}0.
    info.bForExpression = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteDetectABCText(info); }, [](TDialogDriver& d) {
        EXPECT_EQ(d.Text(QStringLiteral("ledNewText")), S("{1}{2}0"));
        // The list holds its 12 sample texts only. The given text is shown in the box without
        // being added as an entry.
        EXPECT_EQ(Items(d, QStringLiteral("cbbOldText")).size(), 12);
        d.PressEsc();
    }));
}

// Whatever the text, the dialog corrects and previews it.
TEST_F(TitleBlockSetupDialogsTest, RecogniserTakesOddTexts)
{
    // Unbalanced braces, a tempo and a key that break off halfway, bare digits, a lone backslash
    // and a single full-width space, each in both modes.
    for (const char* text : {"{", "}}", "{}{", "每分钟", "8899", "1=", "{1=C", "\\", "　"})
        for (const bool bForExpression : {false, true})
        {
            SCOPED_TRACE(text);
            TrecZvk5FormInfo_DetectABCText info;
            info.ABCText_Old = S(text);
            info.bForExpression = bForExpression;
            ASSERT_TRUE(RunDialog([&] { return ExecuteDetectABCText(info); }, [](TDialogDriver& d) {
                d.Click(S("自动更正(F1)"));
                d.PressEnter();
            }));
            // The function itself supplies the expected value, so this checks that the dialog
            // hands on text and mode unchanged, and not whether a correction is musically right.
            // Correcting again by the button must give the same as a single call.
            EXPECT_EQ(info.ABCText_New, DetectABCText(S(text), bForExpression));
        }
}

TEST_F(TitleBlockSetupDialogsTest, RecogniserSymbolIsAPlainAttachedText)
{
    TrecZvk5FormInfo_DetectABCText info;
    info.ABCText_Old = S("1=C 2/4");
    info.ABCText_New = S("{1=C,2/4}");
    // The argument chooses the text the symbol is made from: true takes the old one, false the new
    // one. No dialog is opened, and the caller owns both symbols.
    const std::unique_ptr<TZvk4SymbolAttachText> oldSymbol = info.GetSymbol(true);
    const std::unique_ptr<TZvk4SymbolAttachText> newSymbol = info.GetSymbol(false);
    EXPECT_EQ(oldSymbol->Rec().FontUsage, fuAttachText1);
    TrecZvk4KeyAndMeters keyAndMeters;
    // The same key and meter typed without braces remain ordinary text. Only the corrected form is
    // recognised as key and meters, which is the difference the two previews are there to show.
    EXPECT_FALSE(oldSymbol->IsKeyAndMeters(keyAndMeters));
    EXPECT_TRUE(newSymbol->IsKeyAndMeters(keyAndMeters));
}

// ---- texts ----------------------------------------------------------------------------------

TEST_F(TitleBlockSetupDialogsTest, ListsAndLabelsAreTheOnesOfTheDialogs)
{
    struct TCase
    {
        const char* Control;
        QStringList Expected;
    };
    // Turns UTF-8 literals into a QStringList, so that whole lists can be compared in one check,
    // order included.
    const auto L = [](std::initializer_list<const char*> AItems) {
        QStringList r;
        for (const char* s : AItems)
            r << S(s);
        return r;
    };
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters keys;
    RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(keys); }, [&](TDialogDriver& d) {
        // The order matters as much as the wording, because the records store positions in these
        // lists. An entry inserted in the middle would shift the meaning of each later index, for
        // instance 15 for bB.
        const TCase cases[] = {
            {"cbbKey", L({"C", "#C", "bD", "D", "#D", "bE", "E", "F", "#F", "bG", "G", "#G", "bA", "A", "#A", "bB", "B"})},
            {"cbbExtraKey", L({"C", "#C", "bD", "D", "#D", "bE", "E", "F", "#F", "bG", "G", "#G", "bA", "A", "#A", "bB", "B"})},
            {"cbbOctaveShift", L({"（无）", "降低8度", "升高8度"})},
            {"cbbMeter", L({"1/2", "2/2", "1/4", "2/4", "3/4", "4/4", "5/4", "6/4", "7/4", "3/8", "4/8", "5/8", "6/8",
                            "7/8", "9/8", "12/8"})},
        };
        for (const TCase& c : cases)
            EXPECT_EQ(Items(d, QString::fromLatin1(c.Control)), c.Expected) << c.Control;
        for (const char* text : {"包含调号", "调号", "调号：", "升降八度：", "附加调号：", "附加调号使用括号", "包含拍号",
                                 "拍号", "拍号：", "附加拍号1：", "附加拍号2：", "预览", "确定", "取消"})
            EXPECT_TRUE(d.Widget()->findChildren<QWidget*>().end() !=
                        std::find_if(d.Widget()->findChildren<QWidget*>().begin(),
                                     d.Widget()->findChildren<QWidget*>().end(), [&](QWidget* w) {
                                         if (auto* l = qobject_cast<QLabel*>(w))
                                             return l->text() == S(text);
                                         if (auto* b = qobject_cast<QAbstractButton*>(w))
                                             return b->text() == S(text);
                                         if (auto* g = qobject_cast<QGroupBox*>(w))
                                             return g->title() == S(text);
                                         return false;
                                     }))
                << text;
        d.PressEsc();
    });
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression expression;
    RunDialog([&] { return ExecuteEditTitleBlock_SimpleSetup_Expression(expression); }, [&](TDialogDriver& d) {
        // The positions match the indexes used in the expression tests: 1 is the 8th that gives
        // J_, and 4 is the dotted entry the demo button moves away from.
        EXPECT_EQ(Items(d, QStringLiteral("cbbBeatUnit")), L({"4th", "8th", "4thDot", "2th", "2thDot"}));
        EXPECT_EQ(Items(d, QStringLiteral("cbbExpression")), L({"欢快地", "激动地", "庄严地", "雄壮地", "中速", "慢速"}));
        // The note is spread over three labels that read as one sentence. Joining them checks the
        // sentence without fixing where it is split.
        EXPECT_EQ(LabelText(d, "lblNote1") + LabelText(d, "lblNote2") +
                      LabelText(d, "lblNote3"),
                  S("可输入小数，显示成整数，实际起作用。"));
        d.PressEsc();
    });
    TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New credits;
    RunDialog([&] { return ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(credits); }, [&](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), S("编辑词曲作者"));
        // The fourth row's list stands in for the role lists. It offers suggestions only, since
        // the tests above also type into these boxes.
        EXPECT_EQ(Items(d, QStringLiteral("cbbStandardFormatOperation4")),
                  L({"词", "曲", "唱", "谱", "作词", "作曲", "词曲", "编配", "译配", "改编", "演唱", "记谱", "制谱",
                     "整理", "记谱整理"}));
        EXPECT_EQ(Items(d, QStringLiteral("cbbAlignMode")), L({"左对齐", "右对齐", "分散对齐"}));
        // The two leading line breaks belong to the label's text.
        EXPECT_EQ(LabelText(d, "lblNote"), S("\n\n按F1可在光标处插入全角空格。"));
        EXPECT_EQ(d.Text(QStringLiteral("btnCopyFromOtherFormat")), S("从“其他格式”复制"));
        EXPECT_EQ(d.Text(QStringLiteral("btnCopyFromStandardFormat")), S("从“标准格式”复制"));
        d.PressEsc();
    });
    TrecZvk5FormInfo_DetectABCText detect;
    RunDialog([&] { return ExecuteDetectABCText(detect); }, [&](TDialogDriver& d) {
        // These are the 12 samples counted in the cancel test, so adding one means changing both
        // places.
        EXPECT_EQ(Items(d, QStringLiteral("cbbOldText")),
                  L({"1=C 2/4", "1=bE 2/4 3/4", "2/4 3/4 4/4", "1=#A 筒音作低音2", "音域从低音3一直到高音5",
                     "转1=bB (前2=后3)", "A调转bB调", "升4", "高音降3", "D调", "降B调", "每分钟120拍"}));
        EXPECT_EQ(LabelText(d, "lblArrow"), S("======>"));
        EXPECT_EQ(LabelText(d, "lblQuestion"), S("是否接受自动更正的结果？"));
        EXPECT_EQ(d.Text(QStringLiteral("btnDetect")), S("自动更正(F1)"));
        d.PressEsc();
    });
}

} // namespace
