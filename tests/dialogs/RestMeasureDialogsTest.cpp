// The hidden-rest-measure, multi-measure rest, in-measure symbol and rebar dialogs driven as a
// user works them: what each shows from its record, what OK reads back (the counts and factors
// kept within the arrows' ranges), Esc leaving the record alone, and their texts.

#include "dialogs/TFormInsertBarlinesByMeter.h"
#include "dialogs/TFormZvk5InsertRestMeasures.h"
#include "dialogs/TFormZvk6InsertMultiMeasureLongRest.h"
#include "dialogs/TZvk4FormAddInsideMeasureSymbol.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Runs four dialogs that insert or rearrange measures, each through its own Execute function and
// record. A test fills the record, opens the dialog with RunDialog, and in the callback compares
// the controls with the record, changes some and closes with Enter, the OK button or Esc. The
// record is checked after the dialog has returned: OK must bring back the edited values, brought
// into range where needed, and Esc the values given. Table-driven tests build a new record for
// each row so that rows cannot affect one another. The seam is cleared before each test.
class RestMeasureDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { TZvk4DialogSeam::ClearAll(); }

    // Being a member, it is constructed before SetUp and destroyed after the test body, so it
    // covers every dialog a test opens.
    TTestMusicFont FFont;
};

// Labels and group titles as well as what the driver reads.
QString ShownText(TDialogDriver& d, const QString& AName)
{
    // The lookup goes by class as well as name, so a control that is not a label yields null and
    // falls through: "gbTips" is found as a group on the second try, "btnOK" goes to the driver.
    if (auto* label = d.Widget()->findChild<QLabel*>(AName))
        return label->text();
    if (auto* group = d.Widget()->findChild<QGroupBox*>(AName))
        return group->title();
    return d.Text(AName);
}

bool IsChecked(TDialogDriver& d, const QString& AName)
{
    // A name that finds no button counts as unchecked instead of being dereferenced.
    auto* b = d.Find<QAbstractButton>(AName);
    return b && b->isChecked();
}

// Compares alpha as well, since qRgb gives full opacity: transparent white is not white here. An
// image without pixels counts as white, so expecting false also rejects an empty picture.
bool AllWhite(const QImage& AImage)
{
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// Uses the full-width space U+3000, which takes the same width as a Chinese character and so can
// pad Chinese text into columns.
QString Spaces(int ACount)
{
    return QString(ACount, QChar(0x3000));
}

} // namespace

// --- texts -------------------------------------------------------------------------------------------

TEST_F(RestMeasureDialogsTest, TextsAreThoseOfTheDialogs)
{
    struct TText
    {
        const char* Control;
        const char* Text;
    };
    // Holds the call as a std::function so that four dialogs with different record types fit one
    // table.
    struct TDialog
    {
        const char* Caption;
        std::function<bool()> Execute;
        std::vector<TText> Texts;
    };
    // These records must be declared before the table and outlive its loop, because the lambdas in
    // it capture them by reference.
    TrecFormInfo_InsertRestMeasures restMeasures;
    TrecFormInfo_InsertMultiMeasureLongRest longRest;
    TrecZvk4FormInfo_AddInsideMeasureSymbol inside;
    inside.SetToDefault();
    TrecFormInfo_InsertBarlinesByMeter rebar;
    // Sets measure count and beats to zero, which gives the "0个小节" and "0.00拍" expected in the
    // info line below.
    InsertBarlinesByMeter_InfoSetToDefault(rebar);
    const TDialog Dialogs[] = {
        {"插入隐藏的休止小节(填充-隐藏法)",
         [&] { return ExecuteInsertRestMeasures(restMeasures); },
         {{"rdgUsage", "选择用途"},
          {"gbTips", "说明"},
          {"memTips", "通过在适当位置插入适当数量的休止小节并隐藏起来，可以实现多种用途。此种方法叫做“填充-隐藏法”。\n"
                      "如果想手动实现，请注意隐藏功能的快捷键是：Ctrl+H以及Ctrl+Shift+H。"},
          {"btnOK", "确定"},
          {"btnCancel", "取消"}}},
        {"插入多小节长休止",
         [&] { return ExecuteInsertMultiMeasureLongRest(longRest); },
         {{"lblMeter", "当前拍号：4/4"},
          {"ledMeasureCount_Label", "小节数量："},
          {"cbAddYuanKuoHao", "圆括号"},
          {"cbHideYuanKuoHao", "隐藏圆括号"},
          {"ledFactorForAWCoef_Label", "宽度系数："},
          {"cbbText_Label", "文字："}}},
        {"转换成小节内部符号",
         [&] { return ExecuteAddInsideMeasureSymbol(inside); },
         {{"gbType", "类型"},
          {"rdbtnLongRest", "长休止"},
          {"lblTextForLongRest", "文字："},
          {"rdbtnFreeRest", "自由休止"},
          {"rdbtnRepeat", "小节重复"},
          {"rdbtnSymbol", "小节符号"},
          {"lblTextForSymbol", "文字："},
          {"gbPreview", "预览"},
          {"btnPreview", "预览"}}},
        {"整理小节线",
         [&] { return ExecuteInsertBarlinesByMeter(rebar); },
         {{"cbbMeter_Label", "拍号："},
          {"lblMeterNote", "（此拍号自动识别，通常无须修改）"},
          {"cbDeleteExistingBarlines", "首先删除已有的小节线"},
          {"lblDeleteNote", "（关联有符号的小节线不会被删除）"},
          {"cbInsertNewBarlines", "根据拍号插入新的小节线"},
          {"lblInfo", "选区内有0个小节，总共0.00拍(4th)"},
          {"lblInfoNote", "（从选区头部开始累计时值）"}}},
    };
    for (const TDialog& dialog : Dialogs)
    {
        SCOPED_TRACE(dialog.Caption);
        // False is the result of leaving with Esc, so this also checks that no dialog reports
        // success just for having been shown.
        EXPECT_FALSE(RunDialog(dialog.Execute,
                               [&](TDialogDriver& d)
                               {
                                   EXPECT_EQ(d.Caption(), QString::fromUtf8(dialog.Caption));
                                   for (const TText& t : dialog.Texts)
                                       EXPECT_EQ(ShownText(d, QString::fromLatin1(t.Control)),
                                                 QString::fromUtf8(t.Text))
                                           << t.Control;
                                   d.PressEsc();
                               }));
    }
}

TEST_F(RestMeasureDialogsTest, ListsHoldTheirItems)
{
    TrecFormInfo_InsertRestMeasures restMeasures;
    RunDialog([&] { return ExecuteInsertRestMeasures(restMeasures); },
              [](TDialogDriver& d)
              {
                  // The padding puts the descriptions in one column: caption plus spaces always
                  // makes 14 full-width places, such as 8 + 6 in the first item, 5 + 9 in the
                  // second and 11 + 3 in the third. A changed caption needs its space count
                  // changed with it.
                  EXPECT_EQ(d.Items(QStringLiteral("rdgUsage")),
                            QStringList({
                                "插入单个休止小节" + Spaces(6) +
                                    "在光标处插入一个休止小节并隐藏，之后可以在扩展模式下添加箭头或者长休止符号",
                                "对齐小节线" + Spaces(9) +
                                    "在光标所在行的末尾插入适量休止小节并隐藏，使得该行的小节数量与上一行一样",
                                "调整撑满状态：一个小节" + Spaces(3) +
                                    "在光标所在行的末尾插入1个休止小节并隐藏，使得该行在两端对齐之后疏密适当",
                                "调整撑满状态：两个小节" + Spaces(3) +
                                    "在光标所在行的末尾插入2个休止小节并隐藏，使得该行在两端对齐之后疏密适当",
                                "调整撑满状态：三个小节" + Spaces(3) +
                                    "在光标所在行的末尾插入3个休止小节并隐藏，使得该行在两端对齐之后疏密适当",
                                "行间多声部：前单后多" + Spaces(4) +
                                    "在光标所在行的开头插入适量休止小节并隐藏，使得该行的小节数量与上一行一样",
                                "行间多声部：前多后单" + Spaces(4) +
                                    "在光标所在行的末尾插入适量休止小节并隐藏，使得该行的小节数量与上一行一样",
                            }));
                  d.PressEsc();
              });

    TrecFormInfo_InsertMultiMeasureLongRest longRest;
    RunDialog([&] { return ExecuteInsertMultiMeasureLongRest(longRest); },
              [](TDialogDriver& d)
              {
                  // The first entry is a placeholder and not a literal text: on OK it is replaced
                  // by the measure count, as the range test below shows.
                  EXPECT_EQ(d.Items(QStringLiteral("cbbText")),
                            QStringList({"{小节数量}", "(前奏略)", "(间奏略)", "(尾奏略)", "(过门略)"}));
                  EXPECT_TRUE(d.Find<QComboBox>(QStringLiteral("cbbText"))->isEditable());
                  d.PressEsc();
              });

    TrecZvk4FormInfo_AddInsideMeasureSymbol inside;
    RunDialog([&] { return ExecuteAddInsideMeasureSymbol(inside); },
              [](TDialogDriver& d)
              {
                  // Each number from 1 to 32 sits at the index equal to itself, with "(空)" at 0
                  // and the four texts at 33 to 36. The record test further down relies on these
                  // positions.
                  QStringList longRest{"(空)"};
                  for (int i = 1; i <= 32; ++i)
                      longRest << QString::number(i);
                  longRest << "(前奏略)" << "(间奏略)" << "(尾奏略)" << "(过门略)";
                  EXPECT_EQ(d.Items(QStringLiteral("cbbTextForLongRest")), longRest);
                  EXPECT_TRUE(d.Find<QComboBox>(QStringLiteral("cbbTextForLongRest"))->isEditable());
                  EXPECT_EQ(d.Items(QStringLiteral("cbbTextForSymbol")),
                            QStringList({"(空)", "(前奏略)", "(间奏略)", "(尾奏略)", "(过门略)", "上滑音(箭头)",
                                         "上滑音(波浪线)", "下滑音(箭头)", "下滑音(波浪线)"}));
                  // Unlike the long-rest list, this one takes no typed text, so tests choose from
                  // it by index.
                  EXPECT_FALSE(d.Find<QComboBox>(QStringLiteral("cbbTextForSymbol"))->isEditable());
                  // The preselected entry is "(前奏略)" at index 1, not the "(空)" at 0.
                  EXPECT_EQ(d.Index(QStringLiteral("cbbTextForSymbol")), 1);
                  d.PressEsc();
              });

    TrecFormInfo_InsertBarlinesByMeter rebar;
    InsertBarlinesByMeter_InfoSetToDefault(rebar);
    RunDialog([&] { return ExecuteInsertBarlinesByMeter(rebar); },
              [](TDialogDriver& d)
              {
                  // No meter over 16 is listed, which the meter test below uses as its example of
                  // a meter the list cannot show.
                  EXPECT_EQ(d.Items(QStringLiteral("cbbMeter")),
                            QStringList({"1/2", "2/2", "3/2", "1/4", "2/4", "3/4", "4/4", "5/4", "6/4", "7/4", "1/8",
                                         "2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "9/8", "12/8"}));
                  d.PressEsc();
              });
}

// --- hidden rest measures ------------------------------------------------------------------------

TEST_F(RestMeasureDialogsTest, RestMeasureUseIsTheItemChosen)
{
    // The value is the index of the chosen item, with -1 for none. The seven items run from 0 to
    // 6, so a given 9 selects nothing and is read back as -1, not as 9.
    const struct
    {
        int Given;
        int Shown;  // -1: none
        int Chosen; // -1: left as shown
        int Read;
    } Cases[] = {{-1, -1, -1, -1}, {2, 2, -1, 2}, {-1, -1, 6, 6}, {0, 0, 5, 5}, {9, -1, -1, -1}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Given);
        TrecFormInfo_InsertRestMeasures info;
        info.Value = c.Given;
        ASSERT_TRUE(RunDialog([&] { return ExecuteInsertRestMeasures(info); },
                              [&](TDialogDriver& d)
                              {
                                  EXPECT_EQ(d.Index(QStringLiteral("rdgUsage")), c.Shown);
                                  // Rows with -1 press Enter on an untouched group, which shows
                                  // that OK is accepted without a choice.
                                  if (c.Chosen >= 0)
                                      d.SetIndex(QStringLiteral("rdgUsage"), c.Chosen);
                                  d.PressEnter();
                              }));
        EXPECT_EQ(info.Value, c.Read);
    }

    // Item 1 is chosen before Esc, yet the record has to keep its 3.
    TrecFormInfo_InsertRestMeasures info;
    info.Value = 3;
    EXPECT_FALSE(RunDialog([&] { return ExecuteInsertRestMeasures(info); },
                           [](TDialogDriver& d)
                           {
                               d.SetIndex(QStringLiteral("rdgUsage"), 1);
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.Value, 3);
}

// --- multi-measure rest --------------------------------------------------------------------------

TEST_F(RestMeasureDialogsTest, MultiMeasureRestShowsItsRecord)
{
    TrecFormInfo_InsertMultiMeasureLongRest info;
    // Defaults go in first, and then most fields get other values. bAddYuanKuoHao is left at its
    // default, which the unticked box below reflects.
    info.SetToDefault();
    info.Data.Meter = TrecZvk4Meter::Create(3, 8);
    info.Data.MeasureCount = 12;
    info.Data.bHideYuanKuoHao = true;
    info.Data.FactorForAWCoef = 1.5f;
    info.Data.Text = QStringLiteral("(过门略)");
    // Taken before the dialog opens, so the checks after Esc compare with the values given and not
    // with fixed numbers.
    const TrecFormInfo_InsertMultiMeasureLongRest given = info;
    EXPECT_FALSE(RunDialog([&] { return ExecuteInsertMultiMeasureLongRest(info); },
                           [](TDialogDriver& d)
                           {
                               EXPECT_EQ(ShownText(d, QStringLiteral("lblMeter")), QStringLiteral("当前拍号：3/8"));
                               EXPECT_EQ(d.Text(QStringLiteral("ledMeasureCount")), QStringLiteral("12"));
                               EXPECT_FALSE(IsChecked(d, QStringLiteral("cbAddYuanKuoHao")));
                               EXPECT_TRUE(IsChecked(d, QStringLiteral("cbHideYuanKuoHao")));
                               // The factor is written with two decimals, so 1.5 appears as
                               // "1.50".
                               EXPECT_EQ(d.Text(QStringLiteral("ledFactorForAWCoef")), QStringLiteral("1.50"));
                               EXPECT_EQ(d.Text(QStringLiteral("cbbText")), QStringLiteral("(过门略)"));
                               // Esc after changes gives nothing back.
                               d.SetText(QStringLiteral("ledMeasureCount"), QStringLiteral("3"));
                               d.Click(QStringLiteral("cbAddYuanKuoHao"));
                               d.PressEsc();
                           }));
    // The edit was set to 3 and the bracket box clicked before Esc; the record must still hold 12
    // and its old flag.
    EXPECT_EQ(info.Data.MeasureCount, given.Data.MeasureCount);
    EXPECT_EQ(info.Data.bAddYuanKuoHao, given.Data.bAddYuanKuoHao);
    EXPECT_EQ(info.Data.Text, given.Data.Text);
}

TEST_F(RestMeasureDialogsTest, MultiMeasureRestReadsWithinTheArrowsRanges)
{
    // Counts are held to 1 to 99: "0" gives 1, "1000" gives 99, and a number too long for an int
    // also gives 99 and does not wrap. Text that is no whole number, such as "" or "2.5", gives 4.
    // Factors are held to 0.3 to 3, so "5" gives 3 and "-2" gives 0.3, while "abc" gives 1. The
    // placeholder takes the corrected count: "1000" yields the text "99", not "1000". Other text,
    // empty included, is returned as typed.
    const struct
    {
        const char* Count;
        const char* Factor;
        const char* Text;
        int MeasureCount;
        float FactorForAWCoef;
        const char* ReadText;
    } Cases[] = {
        {"8", "1.00", "{小节数量}", 8, 1.0f, "8"},
        {"8", "1.00", "(间奏略)", 8, 1.0f, "(间奏略)"},
        {"0", "1.00", "{小节数量}", 1, 1.0f, "1"},
        {"1000", "1.00", "{小节数量}", 99, 1.0f, "99"},
        {"99999999999999999999999", "1.00", "", 99, 1.0f, ""},
        {"", "1.00", "{小节数量}", 4, 1.0f, "4"},
        {"2.5", "1.00", "自定义", 4, 1.0f, "自定义"},
        {"16", "5", "{小节数量}", 16, 3.0f, "16"},
        {"16", "0.1", "(前奏略)", 16, 0.3f, "(前奏略)"},
        {"16", "-2", "(前奏略)", 16, 0.3f, "(前奏略)"},
        {"16", "abc", "(前奏略)", 16, 1.0f, "(前奏略)"},
        {"16", "2.25", "(前奏略)", 16, 2.25f, "(前奏略)"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.Count, c.Factor, QString::fromUtf8(c.Text)).toStdString());
        TrecFormInfo_InsertMultiMeasureLongRest info;
        info.SetToDefault();
        // A meter other than the 4/4 a new record shows, so that its coming back unchanged means
        // something.
        info.Data.Meter = TrecZvk4Meter::Create(2, 4);
        info.Data.bAddYuanKuoHao = true;
        ASSERT_TRUE(RunDialog([&] { return ExecuteInsertMultiMeasureLongRest(info); },
                              [&](TDialogDriver& d)
                              {
                                  d.SetText(QStringLiteral("ledMeasureCount"), QString::fromLatin1(c.Count));
                                  d.SetText(QStringLiteral("ledFactorForAWCoef"), QString::fromLatin1(c.Factor));
                                  d.SetText(QStringLiteral("cbbText"), QString::fromUtf8(c.Text));
                                  // A click toggles the box, so the true expected afterwards also
                                  // depends on its starting unticked from the defaults.
                                  d.Click(QStringLiteral("cbHideYuanKuoHao"));
                                  d.PressEnter();
                              }));
        EXPECT_EQ(info.Data.MeasureCount, c.MeasureCount);
        EXPECT_FLOAT_EQ(info.Data.FactorForAWCoef, c.FactorForAWCoef);
        EXPECT_EQ(info.Data.Text, QString::fromUtf8(c.ReadText));
        EXPECT_TRUE(info.Data.bAddYuanKuoHao);
        EXPECT_TRUE(info.Data.bHideYuanKuoHao);
        // The meter is only displayed by this dialog, so OK must hand it back as it was given.
        EXPECT_EQ(info.Data.Meter, TrecZvk4Meter::Create(2, 4));
    }
}

TEST_F(RestMeasureDialogsTest, MultiMeasureRestArrowsKeepTheirRanges)
{
    TrecFormInfo_InsertMultiMeasureLongRest info;
    info.SetToDefault();
    info.Data.MeasureCount = 98;
    info.Data.FactorForAWCoef = 0.42f;
    ASSERT_TRUE(RunDialog([&] { return ExecuteInsertMultiMeasureLongRest(info); },
                          [](TDialogDriver& d)
                          {
                              auto* count = d.Find<TQXUpDown>(QStringLiteral("updownMeasureCount"));
                              auto* factor = d.Find<TQXUpDown>(QStringLiteral("UpDownFactorForAWCoef"));
                              ASSERT_TRUE(count && factor);
                              // Step(false) raises and Step(true) lowers. The first step takes 98
                              // to 99, and the second must stay there, the same upper end as for
                              // typed counts.
                              count->Step(false);
                              count->Step(false);
                              EXPECT_EQ(d.Text(QStringLiteral("ledMeasureCount")), QStringLiteral("99"));
                              factor->Step(true);
                              EXPECT_EQ(d.Text(QStringLiteral("ledFactorForAWCoef")), QStringLiteral("0.40"));
                              // After 0.42 has gone to 0.40, two more steps down end at 0.30, the
                              // lower end that a typed 0.1 is also brought to.
                              factor->Step(true);
                              factor->Step(true);
                              EXPECT_EQ(d.Text(QStringLiteral("ledFactorForAWCoef")), QStringLiteral("0.30"));
                              // Leaves through the button where the other tests of this dialog use
                              // a key, so both ways of accepting are covered.
                              d.Click(QStringLiteral("btnOK"));
                          }));
    EXPECT_EQ(info.Data.MeasureCount, 99);
    EXPECT_FLOAT_EQ(info.Data.FactorForAWCoef, 0.3f);
    // The script never touches the text, yet it must follow the count that the arrows left.
    EXPECT_EQ(info.Data.Text, QStringLiteral("99"));
}

// --- in-measure symbol ---------------------------------------------------------------------------

TEST_F(RestMeasureDialogsTest, InsideMeasureSymbolTextForm)
{
    // The form is "{ims:type,20.0,text}", with the text put in as it stands: "(空)" is not
    // translated and an empty text leaves nothing after the last comma.
    const struct
    {
        int AType;
        const char* AText;
        const char* ABCText;
    } Cases[] = {{0, "4", "{ims:0,20.0,4}"},
                 {3, "(空)", "{ims:3,20.0,(空)}"},
                 {1, "0", "{ims:1,20.0,0}"},
                 {2, "", "{ims:2,20.0,}"}};
    for (const auto& c : Cases)
    {
        TrecZvk4FormInfo_AddInsideMeasureSymbol info;
        info.AType = c.AType;
        info.AText = QString::fromUtf8(c.AText);
        EXPECT_EQ(info.ToABCText(), QString::fromUtf8(c.ABCText));
    }
    TrecZvk4FormInfo_AddInsideMeasureSymbol info;
    // Type and text both start away from the defaults, so SetToDefault has to reset the two of
    // them to give type 0 with text "4".
    info.AType = 2;
    info.AText = QStringLiteral("x");
    info.SetToDefault();
    EXPECT_EQ(info.ToABCText(), QStringLiteral("{ims:0,20.0,4}"));
}

TEST_F(RestMeasureDialogsTest, InsideMeasureSymbolShowsItsRecord)
{
    // The long-rest list looks up the record's text whatever the type is, so type 2 with "7" still
    // shows item 7. Text not in the list, such as "40" or "长", falls back to item 0. Types outside
    // 0 to 3, here 9 and -1, check the long-rest button.
    const struct
    {
        int AType;
        const char* AText;
        const char* Checked;
        int LongRestItem;
    } Cases[] = {
        {0, "4", "rdbtnLongRest", 4},       {0, "40", "rdbtnLongRest", 0},     {0, "(尾奏略)", "rdbtnLongRest", 35},
        {0, "(前奏略)", "rdbtnLongRest", 33}, {0, "32", "rdbtnLongRest", 32},    {0, "0", "rdbtnLongRest", 0},
        {0, "", "rdbtnLongRest", 0},        {0, "(空)", "rdbtnLongRest", 0},   {0, "长", "rdbtnLongRest", 0},
        {1, "0", "rdbtnFreeRest", 0},       {2, "7", "rdbtnRepeat", 7},        {3, "(间奏略)", "rdbtnSymbol", 34},
        {9, "1", "rdbtnLongRest", 1},       {-1, "2", "rdbtnLongRest", 2},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.AType).arg(QString::fromUtf8(c.AText)).toStdString());
        TrecZvk4FormInfo_AddInsideMeasureSymbol info;
        info.AType = c.AType;
        info.AText = QString::fromUtf8(c.AText);
        EXPECT_FALSE(RunDialog([&] { return ExecuteAddInsideMeasureSymbol(info); },
                               [&](TDialogDriver& d)
                               {
                                   EXPECT_TRUE(IsChecked(d, QString::fromLatin1(c.Checked)));
                                   EXPECT_EQ(d.Index(QStringLiteral("cbbTextForLongRest")), c.LongRestItem);
                                   // The symbol list keeps its own first choice.
                                   EXPECT_EQ(d.Text(QStringLiteral("cbbTextForSymbol")), QStringLiteral("(前奏略)"));
                                   // Each list and its label are enabled only under their own
                                   // type. For free rest and repeat both flags are false, so all
                                   // four controls must be disabled.
                                   const bool bLongRest = QString::fromLatin1(c.Checked) == "rdbtnLongRest";
                                   const bool bSymbol = QString::fromLatin1(c.Checked) == "rdbtnSymbol";
                                   EXPECT_EQ(d.IsEnabled(QStringLiteral("cbbTextForLongRest")), bLongRest);
                                   EXPECT_EQ(d.IsEnabled(QStringLiteral("lblTextForLongRest")), bLongRest);
                                   EXPECT_EQ(d.IsEnabled(QStringLiteral("cbbTextForSymbol")), bSymbol);
                                   EXPECT_EQ(d.IsEnabled(QStringLiteral("lblTextForSymbol")), bSymbol);
                                   d.PressEsc();
                               }));
        // Esc must leave even an unknown type such as 9 in the record, although the dialog showed
        // it as a long rest.
        EXPECT_EQ(info.AType, c.AType);
        EXPECT_EQ(info.AText, QString::fromUtf8(c.AText));
    }
}

TEST_F(RestMeasureDialogsTest, InsideMeasureSymbolReadsTheCheckedType)
{
    // Free rest and repeat return the text "0". For a long rest, "" and "(空)" are turned into "0"
    // as well, but for a symbol "(空)" is kept. "64" is beyond the listed numbers and is still
    // accepted, because the long-rest box is editable.
    const struct
    {
        const char* Radio;
        const char* LongRestText; // typed; nullptr leaves it
        int SymbolItem;           // -1 leaves it
        int AType;
        const char* AText;
        const char* ABCText;
    } Cases[] = {
        {"rdbtnFreeRest", nullptr, -1, 1, "0", "{ims:1,20.0,0}"},
        {"rdbtnRepeat", nullptr, -1, 2, "0", "{ims:2,20.0,0}"},
        {"rdbtnSymbol", nullptr, 0, 3, "(空)", "{ims:3,20.0,(空)}"},
        {"rdbtnSymbol", nullptr, 6, 3, "上滑音(波浪线)", "{ims:3,20.0,上滑音(波浪线)}"},
        {"rdbtnLongRest", nullptr, -1, 0, "4", "{ims:0,20.0,4}"},
        {"rdbtnLongRest", "", -1, 0, "0", "{ims:0,20.0,0}"},
        {"rdbtnLongRest", "(空)", -1, 0, "0", "{ims:0,20.0,0}"},
        {"rdbtnLongRest", "64", -1, 0, "64", "{ims:0,20.0,64}"},
        {"rdbtnLongRest", "(间奏略)", -1, 0, "(间奏略)", "{ims:0,20.0,(间奏略)}"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.ABCText);
        TrecZvk4FormInfo_AddInsideMeasureSymbol info;
        info.SetToDefault();
        if (QString::fromLatin1(c.Radio) != "rdbtnLongRest")
            info.AType = 2; // so the long-rest radio is clicked too
        ASSERT_TRUE(RunDialog([&] { return ExecuteAddInsideMeasureSymbol(info); },
                              [&](TDialogDriver& d)
                              {
                                  // Long rest is checked first because its text box is enabled
                                  // only then. The text typed here must not leak into the result
                                  // when another type is chosen afterwards.
                                  d.Click(QStringLiteral("rdbtnLongRest"));
                                  if (c.LongRestText)
                                      d.SetText(QStringLiteral("cbbTextForLongRest"),
                                                QString::fromUtf8(c.LongRestText));
                                  // For the long-rest rows this clicks the button that is already
                                  // checked, which leaves a radio button checked.
                                  d.Click(QString::fromLatin1(c.Radio));
                                  // Comes after the type click, since the symbol list is enabled
                                  // only while its type is checked.
                                  if (c.SymbolItem >= 0)
                                      d.SetIndex(QStringLiteral("cbbTextForSymbol"), c.SymbolItem);
                                  d.PressEnter();
                              }));
        EXPECT_EQ(info.AType, c.AType);
        EXPECT_EQ(info.AText, QString::fromUtf8(c.AText));
        EXPECT_EQ(info.ToABCText(), QString::fromUtf8(c.ABCText));
    }
}

TEST_F(RestMeasureDialogsTest, InsideMeasureSymbolPreviewFollowsTheChoice)
{
    TrecZvk4FormInfo_AddInsideMeasureSymbol info;
    info.SetToDefault();
    RunDialog([&] { return ExecuteAddInsideMeasureSymbol(info); },
              [](TDialogDriver& d)
              {
                  // The concrete form is needed to reach the preview's image, which the checks
                  // below compare pixel by pixel.
                  auto* form = d.Form<TZvk4FormAddInsideMeasureSymbol>();
                  ASSERT_NE(form, nullptr);
                  // Copies of a QImage share pixels until one side is written to, so this keeps
                  // the first picture while the preview goes on to draw others.
                  const QImage longRest = form->imgPreview->Picture();
                  EXPECT_FALSE(AllWhite(longRest));
                  d.SetText(QStringLiteral("cbbTextForLongRest"), QStringLiteral("12"));
                  const QImage twelve = form->imgPreview->Picture();
                  // No preview button has been pressed: typing alone has to redraw the picture.
                  // The same holds for the type and list changes that follow.
                  EXPECT_NE(twelve, longRest);
                  d.Click(QStringLiteral("rdbtnRepeat"));
                  const QImage repeat = form->imgPreview->Picture();
                  EXPECT_FALSE(AllWhite(repeat));
                  EXPECT_NE(repeat, twelve);
                  d.Click(QStringLiteral("rdbtnSymbol"));
                  d.SetIndex(QStringLiteral("cbbTextForSymbol"), 2);
                  // Serves as the reference for the button check below; wiping the preview to
                  // white does not reach this copy.
                  const QImage symbol = form->imgPreview->Picture();
                  EXPECT_FALSE(AllWhite(symbol));
                  EXPECT_NE(symbol, repeat);
                  // "预览" draws the same picture again.
                  form->imgPreview->Picture().fill(Qt::white);
                  d.Click(QStringLiteral("btnPreview"));
                  // Equality with the earlier copy also shows that drawing the same choice twice
                  // gives identical pixels.
                  EXPECT_EQ(form->imgPreview->Picture(), symbol);
                  d.PressEsc();
              });
}

// --- rebar ---------------------------------------------------------------------------------------------

TEST_F(RestMeasureDialogsTest, RebarDefaults)
{
    // All five fields get values other than the defaults, so that a field the reset forgot would
    // be noticed.
    TrecFormInfo_InsertBarlinesByMeter info;
    info.Meter = TrecZvk4Meter::Create(3, 8);
    info.bDeleteExistingBarlines = false;
    info.bInsertNewBarlines = false;
    info.MeasureCount = 5;
    info.TotalBeats = 2.0f;
    InsertBarlinesByMeter_InfoSetToDefault(info);
    EXPECT_EQ(info.Meter, TrecZvk4Meter::Create(4, 4));
    EXPECT_TRUE(info.bDeleteExistingBarlines);
    EXPECT_TRUE(info.bInsertNewBarlines);
    EXPECT_EQ(info.MeasureCount, 0);
    EXPECT_EQ(info.TotalBeats, 0.0f);
}

TEST_F(RestMeasureDialogsTest, RebarMeterAndFlags)
{
    // A meter missing from the list, 7/16 or 0/4, shows an empty box. Accepted like that, 7/16 is
    // read back as 0/0 and is not kept; with 1/2 chosen first, the choice counts.
    const struct
    {
        int FenZi, FenMu;
        bool bDelete;
        const char* Shown; // "" for no line
        const char* Chosen; // nullptr leaves the list
        bool bUntickInsert;
        TrecZvk4Meter Read;
    } Cases[] = {
        {5, 4, true, "5/4", nullptr, false, TrecZvk4Meter::Create(5, 4)},
        {5, 4, false, "5/4", nullptr, true, TrecZvk4Meter::Create(5, 4)},
        {4, 4, true, "4/4", "12/8", false, TrecZvk4Meter::Create(12, 8)},
        {7, 16, false, "", nullptr, false, TrecZvk4Meter::Create(0, 0)},
        {0, 4, true, "", "1/2", false, TrecZvk4Meter::Create(1, 2)},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.FenZi).arg(c.FenMu).toStdString());
        TrecFormInfo_InsertBarlinesByMeter info;
        InsertBarlinesByMeter_InfoSetToDefault(info);
        info.Meter = TrecZvk4Meter::Create(c.FenZi, c.FenMu);
        info.bDeleteExistingBarlines = c.bDelete;
        info.MeasureCount = 3;
        info.TotalBeats = 12.5f;
        ASSERT_TRUE(RunDialog([&] { return ExecuteInsertBarlinesByMeter(info); },
                              [&](TDialogDriver& d)
                              {
                                  // Measure count and beats come straight from the record, the
                                  // beats with two decimals, so 12.5 becomes "12.50".
                                  EXPECT_EQ(ShownText(d, QStringLiteral("lblInfo")),
                                            QStringLiteral("选区内有3个小节，总共12.50拍(4th)"));
                                  EXPECT_EQ(d.Text(QStringLiteral("cbbMeter")), QString::fromLatin1(c.Shown));
                                  // The box for deleting barlines is disabled and merely mirrors
                                  // the record, so both true and false must come back from OK as
                                  // given.
                                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("cbDeleteExistingBarlines")));
                                  EXPECT_EQ(IsChecked(d, QStringLiteral("cbDeleteExistingBarlines")), c.bDelete);
                                  EXPECT_TRUE(IsChecked(d, QStringLiteral("cbInsertNewBarlines")));
                                  if (c.Chosen)
                                  {
                                      // The table names a meter by its text, and findText turns
                                      // that into the row that SetIndex needs.
                                      auto* combo = d.Find<QComboBox>(QStringLiteral("cbbMeter"));
                                      d.SetIndex(QStringLiteral("cbbMeter"),
                                                 combo->findText(QString::fromLatin1(c.Chosen)));
                                  }
                                  if (c.bUntickInsert)
                                      d.Click(QStringLiteral("cbInsertNewBarlines"));
                                  d.Click(QStringLiteral("btnOK"));
                              }));
        EXPECT_EQ(info.Meter, c.Read);
        EXPECT_EQ(info.bDeleteExistingBarlines, c.bDelete);
        EXPECT_EQ(info.bInsertNewBarlines, !c.bUntickInsert);
        // The count is there for display, so OK has to return it unchanged.
        EXPECT_EQ(info.MeasureCount, 3);
    }

    TrecFormInfo_InsertBarlinesByMeter info;
    InsertBarlinesByMeter_InfoSetToDefault(info);
    info.Meter = TrecZvk4Meter::Create(3, 4);
    EXPECT_FALSE(RunDialog([&] { return ExecuteInsertBarlinesByMeter(info); },
                           [](TDialogDriver& d)
                           {
                               // Row 0 is "1/2". This choice and the unticked box are both dropped
                               // by Esc, which leaves 3/4 and true in the record.
                               d.SetIndex(QStringLiteral("cbbMeter"), 0);
                               d.Click(QStringLiteral("cbInsertNewBarlines"));
                               d.PressEsc();
                           }));
    EXPECT_EQ(info.Meter, TrecZvk4Meter::Create(3, 4));
    EXPECT_TRUE(info.bInsertNewBarlines);
}
