// The font chooser, the text-font dialog and the note-font dialog, worked through their execute
// functions as a user works them.

#include "dialogs/TFormSelectGDIPlusFont.h"
#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "dialogs/ZvkSystemFontDialog.h"
#include "document/ZvkABCSectionOptions.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"

#include "tests/support/DarkPixels.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace
{

// The tests compare font names with this one, so the family has to be installed where they run.
const QString cFamily = QStringLiteral("DejaVu Sans");

// Every ".Options" item of the current document options, and the loose values beside them.
QString OptionsFingerprint()
{
    const TrecZvk4DocOptions& o = DocOptions_Current();
    QStringList texts;
    // Runs over the item types by number up to and including soitSpecialMeter; a type numbered
    // after it would not enter the fingerprint.
    for (int t = 0; t <= int(soitSpecialMeter); ++t)
    {
        TrecZvk4ABCParseInfo_OptionItem item;
        item.Initialize(TZvk4SectionOptionItemType(t));
        // Every group is filled in for each type, so no mapping from a type to its own group is
        // needed here.
        item.Param_Digit = o.Param_MainDigit;
        item.Param_Paper = o.Param_Paper;
        item.Param_HorzSpacing_AW = o.Param_HorzSpacing_AW;
        item.Param_HorzSpacing_Gap = o.Param_HorzSpacing_Gap;
        item.Param_VertSpacing = o.Param_VertSpacing;
        item.Param_FitFactor = o.Param_FitFactor;
        item.Param_Arc = o.Param_Arc;
        item.Param_Accomp = o.Param_Accomp;
        item.Param_Chord = o.Param_Chord;
        item.Param_DrumPitchChar = o.Param_DrumPitchChar;
        item.Param_Lyric = o.Param_Lyric;
        item.Param_SpecialMeter = o.Param_SpecialMeter;
        texts << item.GetValuesText();
    }
    // Fractions are written with four decimals, so a change smaller than that would not show in
    // the fingerprint.
    texts << QString::number(o.NoteMainStyle_Default) << QString::number(int(o.NoteSubStyle_Default))
          << QString::number(double(o.SubStyleSmallSizeScaleXY), 'f', 4)
          << QString::number(double(o.Accidental_HeightCoef), 'f', 4) << (o.bAutoBeam ? "True" : "False");
    return texts.join(QLatin1Char('|'));
}

// The face, height and width of the normal note style now in effect.
QString NoteStyleFingerprint()
{
    // The styles are a table built from the options by PureNoteStyles_UpdateAll. A separate
    // fingerprint therefore catches options that were put back without the table being rebuilt.
    const TrecZvk4PureNoteStyle& s = PureNoteStyles_Table()[0][0];
    return QStringLiteral("%1 %2 %3").arg(int(s.DigitFace)).arg(double(s.DigitHeight)).arg(double(s.GetDigitWidth()));
}

// Gives each test default options and its own program folder, and collects the messages the
// dialogs show. The options are global, so they are reset on both sides of a test.
class FontDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The application options are saved during some tests; this sends the file to the
        // temporary folder. It comes first so that nothing later in the test uses another folder.
        SetProgramFolder(FDir.path());
        ApplicationOptions_Current().SetToDefault();
        DocOptions_Current().SetToDefault();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        // The answers set by a test refer to its local variables, so they must not outlive it.
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
        DocOptions_Current().SetToDefault();
        // Has to follow the reset of the document options, from which the note styles are
        // computed.
        PureNoteStyles_UpdateAll();
        SetProgramFolder(QString());
    }

    QTemporaryDir FDir;
    QStringList Messages;
};

// AStyle is a sum of bits: 1 bold, 2 italic, 4 underline, 8 strikeout, so 1 + 8 is a bold font
// struck out. The size is in millimetres. The two flags that CreateFont_Detail fills in are not
// passed on; callers check the returned pointer instead.
PGPFont MakeFont(const QString& AFamily, float ASize, int AStyle)
{
    bool bName = false;
    bool bStyle = false;
    return TQXGDIPlusFont::CreateFont_Detail(AFamily, ASize, TGPFontStyle(AStyle), UnitMillimeter, false, bName, bStyle);
}

// A font whose family was loaded and is gone again: no longer among the installed families.
PGPFont FontOfARemovedFamily()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/fonts/ZVK_TaoDi.ttf"));
    // Callers assert that the result is not null, so a font file that does not load fails the test
    // instead of passing for a removed family.
    if (id < 0)
        return nullptr;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // The font has to be made while its family is still registered. Removing the family afterwards
    // leaves an object whose name is no longer in the installed list.
    PGPFont font = families.isEmpty() ? nullptr : MakeFont(families.first(), 5.0f, 0);
    QFontDatabase::removeApplicationFont(id);
    return font;
}

// The chooser run on AOld and worked by AAct, then OK; its record afterwards.
TrecFormInfo_SelectGDIPlusFont Choose(const PGPFont& AOld, const std::function<void(TDialogDriver&)>& AAct,
                                      bool* AResult = nullptr)
{
    TrecFormInfo_SelectGDIPlusFont info;
    info.OldGPFont = AOld;
    const bool bOk = RunDialog([&] { return ExecuteSelectGDIPlusFont(info); },
                               [&](TDialogDriver& d)
                               {
                                   AAct(d);
                                   // OK is pressed after AAct, so AAct must leave the dialog open.
                                   d.Click(QStringLiteral("btnOK"));
                               });
    // Callers that only want the record leave AResult out.
    if (AResult)
        *AResult = bOk;
    return info;
}

} // namespace

// --- font chooser --------------------------------------------------------------------------

TEST_F(FontDialogsTest, ChooserBuildsTheFontOfItsControls)
{
    struct TrecCase
    {
        const char* Name;
        PGPFont Old;
        std::function<void(TDialogDriver&)> Act;
        // False for a run that is closed with OK but yields no font; Style and Size are then not
        // looked at.
        bool bFont;
        int Style;
        float Size;
    };
    // Row 3 of the styles is bold italic, 1 + 2, and the two effects add 4 and 8, which makes 15.
    // A size of 0 is raised to 0.1, and a text that is no number becomes 8. The fourth case shows
    // that an untouched font comes back with the same size and style.
    const TrecCase cases[] = {
        {"bold italic, underline and strikeout", MakeFont(cFamily, 3.5f, 0),
         [](TDialogDriver& d)
         {
             d.SetIndex(QStringLiteral("rdgStyle"), 3);
             d.SetChecked(QStringLiteral("cbUnderline"), true);
             d.SetChecked(QStringLiteral("cbStrikeout"), true);
         },
         true, 15, 3.5f},
        {"size 0", MakeFont(cFamily, 3.5f, 0), [](TDialogDriver& d) { d.SetText(QStringLiteral("edtSize"), "0"); },
         true, 0, 0.1f},
        {"letters for the size", MakeFont(cFamily, 3.5f, 2),
         [](TDialogDriver& d) { d.SetText(QStringLiteral("edtSize"), "abc"); }, true, 2, 8.0f},
        {"kept as it came", MakeFont(cFamily, 4.25f, 1 + 8), [](TDialogDriver&) {}, true, 9, 4.25f},
        {"a family no longer installed", FontOfARemovedFamily(), [](TDialogDriver&) {}, false, 0, 0.0f},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Old, nullptr);
        bool bOk = false;
        const TrecFormInfo_SelectGDIPlusFont info = Choose(c.Old, c.Act, &bOk);
        EXPECT_TRUE(bOk);
        // Fatal, so that the pointer is not dereferenced below when a font was expected and none
        // came.
        ASSERT_EQ(info.NewGPFont != nullptr, c.bFont);
        if (!c.bFont)
            continue;
        EXPECT_EQ(info.NewGPFont->GetFamilyName(), cFamily);
        EXPECT_EQ(int(info.NewGPFont->GetStyle()), c.Style);
        EXPECT_FLOAT_EQ(info.NewGPFont->GetSize(), c.Size);
        EXPECT_EQ(info.NewGPFont->GetUnit(), UnitMillimeter);
    }
}

// The old font fills the controls: family, effects, the remaining style bits, two decimals.
TEST_F(FontDialogsTest, ChooserOpensOnTheOldFont)
{
    const PGPFont removed = FontOfARemovedFamily();
    ASSERT_NE(removed, nullptr);
    // Makes sure that the last case really tests a missing family, and not a copy of the same font
    // installed on the machine.
    ASSERT_FALSE(TQXGDIPlusFont::GetInstalledFontsList().contains(removed->GetFamilyName()));
    struct TrecCase
    {
        PGPFont Old;
        QString Family;
        int StyleIndex;
        bool bUnderline;
        bool bStrikeout;
        QString Size;
    };
    // The style row is what remains after the effects are taken out: 1 + 4 + 8 gives row 1 with
    // both boxes checked, 3 + 4 gives row 3 with underline. 12.125 shows as 12.13, so a half is
    // rounded up. For the removed family nothing is selected, but its size is still shown.
    const TrecCase cases[] = {
        {MakeFont(cFamily, 3.5f, 1 + 4 + 8), cFamily, 1, true, true, "3.50"},
        {MakeFont(cFamily, 12.125f, 3 + 4), cFamily, 3, true, false, "12.13"},
        {MakeFont(QStringLiteral("DejaVu Serif"), 6.0f, 2), QStringLiteral("DejaVu Serif"), 2, false, false, "6.00"},
        {removed, QString(), 0, false, false, "5.00"},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Family.toStdString() + " " + c.Size.toStdString());
        TrecFormInfo_SelectGDIPlusFont info;
        info.OldGPFont = c.Old;
        RunDialog([&] { return ExecuteSelectGDIPlusFont(info); },
                  [&](TDialogDriver& d)
                  {
                      auto* list = d.Find<QListWidget>(QStringLiteral("lbxFamily"));
                      // Reads the selection and not the current row, since a list can have a
                      // current row with nothing selected.
                      const QList<QListWidgetItem*> selected = list->selectedItems();
                      EXPECT_EQ(selected.isEmpty() ? QString() : selected.first()->text(), c.Family);
                      EXPECT_EQ(d.Find<TQXRadioGroup>(QStringLiteral("rdgStyle"))->ItemIndex(), c.StyleIndex);
                      EXPECT_EQ(d.Find<QCheckBox>(QStringLiteral("cbUnderline"))->isChecked(), c.bUnderline);
                      EXPECT_EQ(d.Find<QCheckBox>(QStringLiteral("cbStrikeout"))->isChecked(), c.bStrikeout);
                      EXPECT_EQ(d.Text(QStringLiteral("edtSize")), c.Size);
                      d.PressEsc();
                  });
    }
}

// The arrows step by 0.5 on the 0.5 grid within 0.1 .. 99.9.
TEST_F(FontDialogsTest, ChooserSizeArrows)
{
    struct TrecCase
    {
        const char* From;
        bool bDown;
        const char* To;
    };
    // The arrows go to the next point of the grid and do not just add the step: 10.3 goes up to
    // 10.5, not 10.8. At the ends the limit wins: 0.3 goes down to 0.1 and 99.7 up to 99.9.
    const TrecCase cases[] = {
        {"10.3", false, "10.50"}, {"10.5", false, "11.00"}, {"10.5", true, "10.00"},
        {"0.3", true, "0.10"},    {"99.7", false, "99.90"},
    };
    TrecFormInfo_SelectGDIPlusFont info;
    info.OldGPFont = MakeFont(cFamily, 3.5f, 0);
    RunDialog([&] { return ExecuteSelectGDIPlusFont(info); },
              [&](TDialogDriver& d)
              {
                  for (const TrecCase& c : cases)
                  {
                      // All cases share one open dialog, so each sets its own starting text first.
                      d.SetText(QStringLiteral("edtSize"), QString::fromLatin1(c.From));
                      d.Click(c.bDown ? QStringLiteral("udSize_Down") : QStringLiteral("udSize_Up"));
                      EXPECT_EQ(d.Text(QStringLiteral("edtSize")), QString::fromLatin1(c.To)) << c.From;
                  }
                  d.PressEsc();
              });
}

// The sample: centred, filling the image with "缩放", in lines at "\n"; nothing and a message for
// "预览" without a family.
TEST_F(FontDialogsTest, ChooserSample)
{
    TrecFormInfo_SelectGDIPlusFont info;
    info.OldGPFont = MakeFont(cFamily, 4.0f, 0);
    RunDialog([&] { return ExecuteSelectGDIPlusFont(info); },
              [&](TDialogDriver& d)
              {
                  auto* box = d.Find<TQXImageBox>(QStringLiteral("imgSample"));
                  // The ink's bounds in the sample.
                  const auto ink = [box]
                  {
                      const QImage& image = box->Picture();
                      // A default QRect is null, and uniting it with another rectangle gives the
                      // other, so the first dark pixel starts the bounds. Without any dark pixel
                      // the result stays empty.
                      QRect r;
                      for (int y = 0; y < image.height(); ++y)
                          for (int x = 0; x < image.width(); ++x)
                              if (qGray(image.pixel(x, y)) < 128)
                                  r |= QRect(x, y, 1, 1);
                      return r;
                  };
                  const QRect plain = ink();
                  ASSERT_FALSE(plain.isEmpty());
                  // A few pixels are allowed, because the ink of the letters need not lie evenly
                  // within the box of the text.
                  EXPECT_NEAR(plain.center().x(), box->Picture().width() / 2, 3);
                  EXPECT_NEAR(plain.center().y(), box->Picture().height() / 2, 4);

                  d.SetChecked(QStringLiteral("cbZoom"), true);
                  const QRect zoomed = ink();
                  EXPECT_GT(zoomed.width(), plain.width() * 2);
                  // The text grows until one direction is used up. Which one depends on its shape,
                  // so a wide or a high result will do.
                  EXPECT_TRUE(zoomed.width() > box->Picture().width() * 8 / 10 ||
                              zoomed.height() > box->Picture().height() * 7 / 10);
                  EXPECT_NEAR(zoomed.center().x(), box->Picture().width() / 2, 3);

                  d.SetChecked(QStringLiteral("cbZoom"), false);
                  // Zoom is switched off first, so that the height is compared with the plain
                  // sample at the same font size.
                  d.SetIndex(QStringLiteral("cbSampleText"), 6);
                  // The entry holds a backslash and the letter n as two characters; the dialog
                  // turns them into line breaks when it draws.
                  EXPECT_EQ(d.Text(QStringLiteral("cbSampleText")), QStringLiteral("ABC\\nabc\\n123"));
                  // Three lines stand taller than one.
                  EXPECT_GT(ink().height(), plain.height() * 2);

                  // Only the selection is cleared, so the preview button is what brings the
                  // message.
                  d.Find<QListWidget>(QStringLiteral("lbxFamily"))->clearSelection();
                  d.Click(QStringLiteral("btnPreview"));
                  EXPECT_EQ(Messages, QStringList{QStringLiteral("未选择字体！")});
                  // The earlier sample is wiped, not left standing beside the message.
                  EXPECT_EQ(DarkPixels(box->Picture()), 0);
                  d.PressEsc();
              });
}

TEST_F(FontDialogsTest, ChooserTexts)
{
    // No old font is given, so the controls show their own starting values.
    TrecFormInfo_SelectGDIPlusFont info;
    RunDialog([&] { return ExecuteSelectGDIPlusFont(info); },
              [&](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Caption(), QStringLiteral("选择字体"));
                  // The size reads 10.5 with one decimal here, while a size taken from an old font
                  // is written with two, as in 3.50.
                  const std::pair<const char*, const char*> texts[] = {
                      {"lblFamily", "名称："},   {"rdgStyle", "风格"},     {"gbEffect", "效果"},
                      {"cbUnderline", "下划线"}, {"cbStrikeout", "删除线"}, {"gbSize", "大小"},
                      {"edtSize", "10.5"},       {"lblSizeUnit", "单位是毫米"}, {"gbPreview", "预览"},
                      {"lblSampleText", "文字："}, {"cbSampleText", "ABC123我们abc"}, {"cbZoom", "缩放"},
                      {"btnPreview", "预览"},    {"btnOK", "确定"},        {"btnCancel", "取消"},
                  };
                  for (const auto& [name, text] : texts)
                      EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
                  auto* style = d.Find<TQXRadioGroup>(QStringLiteral("rdgStyle"));
                  QStringList styles;
                  for (int i = 0; i < style->Count(); ++i)
                      styles << style->Button(i)->text();
                  EXPECT_EQ(styles, QStringList({"常规", "粗体", "斜体", "粗斜体"}));
                  auto* samples = d.Find<QComboBox>(QStringLiteral("cbSampleText"));
                  QStringList items;
                  for (int i = 0; i < samples->count(); ++i)
                      items << samples->itemText(i);
                  // The doubled backslashes stand for a single one in the list, so the last two
                  // entries show their line breaks as typed characters.
                  EXPECT_EQ(items, QStringList({"ABC123我们abc", "ABCDEFG abcdefg", "1234567890",
                                                "海浪的声音平静了我的心灵", "海浪的聲音平靜了我的心靈",
                                                "我们\\n中国人", "ABC\\nabc\\n123"}));
                  d.PressEsc();
              });
}

// --- text-font dialog ----------------------------------------------------------------------

namespace
{

// Gives a new record on each call, so the tests use it both as the start of a run and as the
// expected values after one.
TrecZvk4FormInfo_EditTextFonts DefaultTextFonts(int APage = 0)
{
    TrecZvk4FormInfo_EditTextFonts info;
    info.Value.SetToDefault_Init();
    info.InitPageIndex = APage;
    return info;
}

// The text-font dialog worked by AAct; the record afterwards and the result.
std::pair<TrecZvk4FormInfo_EditTextFonts, bool> EditTextFonts(const TrecZvk4FormInfo_EditTextFonts& AInfo,
                                                              const std::function<void(TDialogDriver&)>& AAct)
{
    // The dialog works on a copy, so AInfo can be compared with the result afterwards. Here AAct
    // has to close the dialog itself, with OK or Esc.
    TrecZvk4FormInfo_EditTextFonts info = AInfo;
    const bool bOk = RunDialog([&] { return ExecuteEditOptions_TextFonts(info); }, AAct);
    return {info, bOk};
}

// An inch has 25.4 mm and 72 points, so a point is about 0.353 mm.
constexpr float cMMPerPoint = 25.4f / 72.0f;

} // namespace

// A typed size is read in the unit shown; not above 0 is 3 mm, no number 11 pt or 3 mm.
TEST_F(FontDialogsTest, TextFontSizeEdits)
{
    struct TrecCase
    {
        bool bPoint;
        const char* Typed;
        float Stored_mm;
    };
    // The record holds millimetres whatever the unit shown, so 12 points are stored as about
    // 4.233. The fallback for -1 is 3 mm even when points are shown, while "abc" becomes 11
    // points, about 3.881 mm, in that unit.
    const TrecCase cases[] = {
        {true, "12", 12.0f * 25.4f / 72.0f}, {false, "4.5", 4.5f}, {false, "0", 3.0f},   {false, "-2", 3.0f},
        {true, "-1", 3.0f},                  {false, "abc", 3.0f}, {true, "abc", 11.0f * cMMPerPoint},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.bPoint ? "pt " : "mm ") + c.Typed);
        // Set before the dialog opens, which takes its unit from this option.
        ApplicationOptions_Current().General.bFontSizeUnitIsPoint_WhenDisplay = c.bPoint;
        const auto [info, bOk] = EditTextFonts(DefaultTextFonts(),
                                               [&](TDialogDriver& d)
                                               {
                                                   // The number at the end of a control's name is the
                                                   // usage it belongs to; row 3 is the one read back as
                                                   // fuTitle.
                                                   d.SetText(QStringLiteral("ledSize_3"), QString::fromLatin1(c.Typed));
                                                   d.Click(QStringLiteral("btnOK"));
                                               });
        EXPECT_TRUE(bOk);
        EXPECT_NEAR(info.Value[fuTitle].Size, c.Stored_mm, 1e-4);
        // Typing a size must leave the family alone.
        EXPECT_EQ(info.Value[fuTitle].FamilyName, DefaultTextFonts().Value[fuTitle].FamilyName);
    }
}

// The unit is saved at once and stays after Cancel; the sizes are shown in it.
TEST_F(FontDialogsTest, TextFontSizeUnit)
{
    const auto [info, bOk] = EditTextFonts(
        DefaultTextFonts(),
        [](TDialogDriver& d)
        {
            EXPECT_EQ(d.Text(QStringLiteral("ledSize_3")), QStringLiteral("6.00"));
            // Row 1 is points: 6 mm times 72 / 25.4 is 17.01. The shown text changes, the size
            // itself does not.
            d.SetIndex(QStringLiteral("rdgFontSizeUnit"), 1);
            EXPECT_EQ(d.Text(QStringLiteral("ledSize_3")), QStringLiteral("17.01"));
            d.SetText(QStringLiteral("ledSize_3"), QStringLiteral("12"));
            d.SetIndex(QStringLiteral("rdgFontSizeUnit"), 0);
            // The 12 was typed as points, so it returns as 4.23 in millimetres and not as 12.
            EXPECT_EQ(d.Text(QStringLiteral("ledSize_3")), QStringLiteral("4.23"));
            EXPECT_EQ(d.Text(QStringLiteral("lblDescription_3")), QStringLiteral("微软雅黑, "));
            d.SetIndex(QStringLiteral("rdgFontSizeUnit"), 1);
            d.PressEsc();
        });
    EXPECT_FALSE(bOk);
    // Esc drops the typed size, while the unit checked below is an application option and stays
    // changed.
    EXPECT_FLOAT_EQ(info.Value[fuTitle].Size, 6.0f);
    EXPECT_TRUE(ApplicationOptions_Current().General.bFontSizeUnitIsPoint_WhenDisplay);
    // Loading into a new object shows that the unit reached the file, not only the options in
    // memory.
    TrecZvk4ApplicationOptions saved;
    ASSERT_TRUE(saved.LoadFromFile());
    EXPECT_TRUE(saved.General.bFontSizeUnitIsPoint_WhenDisplay);

    // Opened again, the dialog shows points.
    EditTextFonts(DefaultTextFonts(),
                  [](TDialogDriver& d)
                  {
                      EXPECT_EQ(d.Find<TQXRadioGroup>(QStringLiteral("rdgFontSizeUnit"))->ItemIndex(), 1);
                      EXPECT_EQ(d.Text(QStringLiteral("ledSize_3")), QStringLiteral("17.01"));
                      d.PressEsc();
                  });
}

// The arrows step 0.05 mm or half a point; clicks on "调号拍号" and "速度表情" are counted, and three
// within the second bring up the explanation.
TEST_F(FontDialogsTest, TextFontArrowsAndTheKeyAndMeterExplanation)
{
    struct TrecCase
    {
        int Usage;
        int Clicks;
        bool bPoint;
        bool bExplained;
    };
    // Two clicks are too few, and three on the title do not count, because the explanation belongs
    // to fuKeyAndMeters and fuExpression alone. The third case also covers the step in points.
    const TrecCase cases[] = {
        {fuKeyAndMeters, 3, false, true},
        {fuKeyAndMeters, 2, false, false},
        {fuExpression, 3, true, true},
        {fuTitle, 3, false, false},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("usage %1, %2 clicks").arg(c.Usage).arg(c.Clicks).toStdString());
        // The fixture's list is shared by all cases in the loop, so it is emptied before each.
        Messages.clear();
        ApplicationOptions_Current().General.bFontSizeUnitIsPoint_WhenDisplay = c.bPoint;
        const TrecZvk4FormInfo_EditTextFonts start = DefaultTextFonts(0);
        const auto [info, bOk] = EditTextFonts(start,
                                               [&](TDialogDriver& d)
                                               {
                                                   for (int i = 0; i < c.Clicks; ++i)
                                                       d.Click(QStringLiteral("udSize_%1_Up").arg(c.Usage));
                                                   // Waits longer than the second in which clicks are
                                                   // counted, so that an explanation can still arrive
                                                   // while the dialog is open, and so that the cases
                                                   // without one are given the time to prove it.
                                                   QTest::qWait(1300);
                                                   d.Click(QStringLiteral("btnOK"));
                                               });
        // Half a point is 0.5 * 25.4 / 72 = 0.17638889 mm. Three clicks in millimetres add 0.15.
        const float step = c.bPoint ? 0.17638889f : 0.05f;
        EXPECT_NEAR(info.Value.Value[size_t(c.Usage)].Size, start.Value.Value[size_t(c.Usage)].Size + float(c.Clicks) * step,
                    1e-4);
        // The explanation does not replace the clicks: the size has grown by all of them in both
        // branches.
        if (c.bExplained)
        {
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("想要调整调号拍号速度的字体大小？"))) << Messages[0].toStdString();
            EXPECT_TRUE(Messages[0].contains(QStringLiteral("\r\n\r\n下面是详细解释\r\n1. ")));
        }
        else
            EXPECT_TRUE(Messages.isEmpty());
    }
}

// "…" with the system font dialog (answered here): "@" fonts refused, a colour warned of, a font
// the program cannot make sends the user to its own chooser.
TEST_F(FontDialogsTest, TextFontSystemDialog)
{
    struct TrecCase
    {
        const char* Name;
        QString Family;
        QColor Color;
        QStringList Messages;
        QString Family_After;
        float Size_After;
        int Style_After;
    };
    // The family expected after a refused choice, as the record must then keep its default font.
    const QString title = DefaultTextFonts().Value[fuTitle].FamilyName;
    // A refused "@" font leaves family, size and style as they were, while a colour only brings
    // the warning and the font is still taken. Twelve points become about 4.233 mm, and style 1 is
    // the bold set in the answer. In the last case the result comes from the program's own
    // chooser.
    const TrecCase cases[] = {
        {"an installed font", QStringLiteral("DejaVu Serif"), Qt::black, {}, QStringLiteral("DejaVu Serif"),
         12.0f * cMMPerPoint, 1},
        {"@黑体", QStringLiteral("@黑体"), Qt::black,
         {QStringLiteral("注意：所选字体不被支持。原因是字体名称以@开头，这意味着该字体旋转90度。\r\n\r\n比如：不要选择名为“@"
                         "黑体”的字体，而应当选择“黑体”。")},
         title, 6.0f, 0},
        {"a colour", QStringLiteral("DejaVu Serif"), Qt::red,
         {QStringLiteral("注意：此处的字体颜色设定无效！\r\n\r\n要想修改颜色，可以在操作指南当中搜索“颜色”.")},
         QStringLiteral("DejaVu Serif"), 12.0f * cMMPerPoint, 1},
        {"no such font", QStringLiteral("NoSuchFamily"), Qt::black,
         {QStringLiteral("设置字体时出现了一个问题，似乎是所选字体不被支持。\r\nFontName=NoSuchFamily, FamilyName=\r\nName=0, "
                         "Style=0\r\n\r\n建议重启电脑再操作，或者重新安装该字体，或者更换其他字体。")},
         QStringLiteral("DejaVu Sans Mono"), 5.0f, 0},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        // Stands in for the system dialog, which therefore never opens. The lambda refers to the
        // case of this round, so it is set anew in each one.
        TZvk4DialogSeam::SetAnswer<TrecZvk4SystemFontDialogInfo>(QStringLiteral("QFontDialog"),
                                                                 [&](TrecZvk4SystemFontDialogInfo& I)
                                                                 {
                                                                     I.Font.setFamily(c.Family);
                                                                     I.Font.setPointSizeF(12.0);
                                                                     I.Font.setBold(true);
                                                                     I.Color = c.Color;
                                                                     return true;
                                                                 });
        // Counts how often the program's own chooser is asked, so that a wrong call shows up even
        // when the resulting font would look right.
        int chooserRuns = 0;
        TZvk4DialogSeam::SetAnswer<TrecFormInfo_SelectGDIPlusFont>(
            QStringLiteral("TFormSelectGDIPlusFont"),
            [&](TrecFormInfo_SelectGDIPlusFont& I)
            {
                ++chooserRuns;
                I.NewGPFont = MakeFont(QStringLiteral("DejaVu Sans Mono"), 5.0f, 0);
                return true;
            });
        const auto [info, bOk] = EditTextFonts(DefaultTextFonts(),
                                               [](TDialogDriver& d)
                                               {
                                                   d.Click(QStringLiteral("btnChoose_3"));
                                                   d.Click(QStringLiteral("btnOK"));
                                               });
        EXPECT_EQ(Messages, c.Messages);
        // Only the family that cannot be made leads to the chooser; the refused "@" font does not.
        EXPECT_EQ(chooserRuns, c.Family == QStringLiteral("NoSuchFamily") ? 1 : 0);
        EXPECT_EQ(info.Value[fuTitle].FamilyName, c.Family_After);
        EXPECT_NEAR(info.Value[fuTitle].Size, c.Size_After, 1e-4);
        EXPECT_EQ(int(info.Value[fuTitle].Style), c.Style_After);
    }
}

// "新式字体选择" (or Shift) opens the program's own chooser on the usage's font.
TEST_F(FontDialogsTest, TextFontOwnChooser)
{
    // Reaching the system dialog at all is the failure here. ADD_FAILURE does not leave the
    // function, so the lambda still returns a refusal.
    TZvk4DialogSeam::SetAnswer<TrecZvk4SystemFontDialogInfo>(QStringLiteral("QFontDialog"),
                                                             [](TrecZvk4SystemFontDialogInfo&)
                                                             {
                                                                 ADD_FAILURE() << "the system dialog opened";
                                                                 return false;
                                                             });
    // Keeps the record as the chooser received it, since the answer then changes it.
    TrecFormInfo_SelectGDIPlusFont seen;
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_SelectGDIPlusFont>(QStringLiteral("TFormSelectGDIPlusFont"),
                                                               [&](TrecFormInfo_SelectGDIPlusFont& I)
                                                               {
                                                                   seen = I;
                                                                   // 2 + 4 is italic and underlined, which the
                                                                   // description shows as [IU] and the record holds as
                                                                   // 6.
                                                                   I.NewGPFont = MakeFont(cFamily, 2.5f, 2 + 4);
                                                                   return true;
                                                               });
    const auto [info, bOk] = EditTextFonts(DefaultTextFonts(1),
                                           [](TDialogDriver& d)
                                           {
                                               d.SetChecked(QStringLiteral("cbNewMethodForSelectFont"), true);
                                               // Usage 9 is the one read back as fuLyric; its row
                                               // is on page 1, the page this run opens on.
                                               d.Click(QStringLiteral("btnChoose_9"));
                                               EXPECT_EQ(d.Text(QStringLiteral("lblDescription_9")),
                                                         QStringLiteral("DejaVu Sans, , [IU]"));
                                               EXPECT_EQ(d.Text(QStringLiteral("ledSize_9")), QStringLiteral("2.50"));
                                               d.Click(QStringLiteral("btnOK"));
                                           });
    EXPECT_TRUE(bOk);
    // Fatal, because the old font is dereferenced in the next line. Its size shows that the
    // chooser was opened on the font of this usage and not on some other one.
    ASSERT_NE(seen.OldGPFont, nullptr);
    EXPECT_FLOAT_EQ(seen.OldGPFont->GetSize(), DefaultTextFonts().Value[fuLyric].Size);
    EXPECT_EQ(info.Value[fuLyric].FamilyName, cFamily);
    EXPECT_FLOAT_EQ(info.Value[fuLyric].Size, 2.5f);
    EXPECT_EQ(int(info.Value[fuLyric].Style), 6);
}

// "恢复缺省" gives the default fonts and keeps the tab; names of families not installed are red.
TEST_F(FontDialogsTest, TextFontDefaultsAndMissingFamilies)
{
    TrecZvk4FormInfo_EditTextFonts start = DefaultTextFonts(3);
    // Plants a family that is not installed in a usage on page 3, so that a row of the visible
    // page has to turn red.
    start.Value[fuAttachText2].Initialize(QStringLiteral("NoSuchFamily"), 7.0f, FontStyleRegular);
    const auto [info, bOk] = EditTextFonts(
        start,
        [](TDialogDriver& d)
        {
            // Reads the text colour of a usage's name label, by which the dialog marks a missing
            // family.
            const auto colour = [&d](int AUsage)
            {
                return d.Find<QLabel>(QStringLiteral("lblName_%1").arg(AUsage))->palette().color(QPalette::WindowText);
            };
            EXPECT_EQ(d.Find<QTabWidget>(QStringLiteral("pcMain"))->currentIndex(), 3);
            EXPECT_EQ(colour(fuAttachText2), QColor(Qt::red));
            EXPECT_EQ(colour(fuAttachText1), QColor(Qt::black));
            // Row 1, the default font, offers no choice, while the row after it does.
            EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnChoose_1")));
            EXPECT_TRUE(d.IsEnabled(QStringLiteral("btnChoose_2")));
            d.Click(QStringLiteral("btnDefault"));
            // Restoring the defaults rebuilds the rows' contents but must not jump back to the
            // first page.
            EXPECT_EQ(d.Find<QTabWidget>(QStringLiteral("pcMain"))->currentIndex(), 3);
            EXPECT_EQ(colour(fuAttachText2), QColor(Qt::black));
            d.Click(QStringLiteral("btnOK"));
        });
    EXPECT_TRUE(bOk);
    // Compares the whole table, so the planted font must be gone and no other usage may have
    // changed.
    EXPECT_TRUE(info.Value.Value == DefaultTextFonts().Value.Value);
}

// Each row's sample: white, a frame, the text in the middle.
TEST_F(FontDialogsTest, TextFontSamples)
{
    EditTextFonts(DefaultTextFonts(),
                  [](TDialogDriver& d)
                  {
                      // Walks the usages by number, so every one from fuDefault to fuPageNumber
                      // needs a sample image named after it.
                      for (int u = fuDefault; u <= fuPageNumber; ++u)
                      {
                          SCOPED_TRACE(u);
                          const QImage& image = d.Find<TQXImageBox>(QStringLiteral("imgSample_%1").arg(u))->Picture();
                          // Fatal, since the pixel ranges below are only valid for this size.
                          ASSERT_EQ(image.size(), QSize(180, 32));
                          // The frame's top edge: dashes and gaps.
                          int dashes = 0;
                          for (int x = 0; x < image.width(); ++x)
                              dashes += QColor(image.pixel(x, 0)) != QColor(Qt::white) ? 1 : 0;
                          // Of 180 pixels between 45 and 135 must be inked: a solid line would
                          // give 180 and a missing frame 0, so both limits are needed to tell
                          // dashes.
                          EXPECT_GT(dashes, image.width() / 4);
                          EXPECT_LT(dashes, image.width() * 3 / 4);
                          // Leaves out the frame, so the ink counted here is that of the text.
                          const QImage middle = image.copy(40, 4, 100, 24);
                          EXPECT_GT(DarkPixels(middle), 40);
                          // A strip just inside the left edge must be empty, which rules out text
                          // that is aligned to the left.
                          EXPECT_EQ(DarkPixels(image.copy(2, 2, 6, 28)), 0);
                      }
                      d.PressEsc();
                  });
}

TEST_F(FontDialogsTest, TextFontTexts)
{
    EditTextFonts(DefaultTextFonts(),
                  [](TDialogDriver& d)
                  {
                      EXPECT_EQ(d.Caption(), QStringLiteral("设置文本字体"));
                      auto* tabs = d.Find<QTabWidget>(QStringLiteral("pcMain"));
                      QStringList names;
                      for (int t = 0; t < tabs->count(); ++t)
                          names << tabs->tabText(t);
                      // The order gives InitPageIndex its meaning: 1 opens the lyric fonts and 3
                      // the special texts, as the tests above use them.
                      EXPECT_EQ(names, QStringList({"标题类", "歌词类", "标准文字类", "特殊文字类", "文本框类", "其他类"}));
                      const std::pair<const char*, const char*> texts[] = {
                          {"rdgFontSizeUnit", "字体大小单位"}, {"cbNewMethodForSelectFont", "新式字体选择"},
                          {"btnDefault", "恢复缺省"},          {"btnOK", "确定"},
                          {"btnCancel", "取消"},               {"btnChoose_7", "…"},
                          {"lblName_7", "调号拍号："},          {"lblName_1", "缺省："},
                      };
                      for (const auto& [name, text] : texts)
                          EXPECT_EQ(d.Text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
                      auto* unit = d.Find<TQXRadioGroup>(QStringLiteral("rdgFontSizeUnit"));
                      // Fatal, because both buttons are then taken by index. Their order is what
                      // rows 0 and 1 mean elsewhere: millimetres, then points.
                      ASSERT_EQ(unit->Count(), 2);
                      EXPECT_EQ(unit->Button(0)->text(), QStringLiteral("毫米 (mm)"));
                      EXPECT_EQ(unit->Button(1)->text(), QStringLiteral("点 (point)"));
                      EXPECT_TRUE(d.Find<QLabel>(QStringLiteral("lblName_7"))->font().bold());
                      d.PressEsc();
                  });
}

// --- note-font dialog ----------------------------------------------------------------------

namespace
{

// Adds a music font to the fixture, which the note styles and the drawn digits need.
class NoteFontDialogTest : public FontDialogsTest
{
protected:
    // As a member it is made before SetUp and destroyed after TearDown, so it still exists when
    // TearDown rebuilds the note styles.
    TTestMusicFont FFont;
};

} // namespace

// Face, size and ratio read back: "自定义" and no face give dfFace0, numbers kept in range.
TEST_F(NoteFontDialogTest, ReadsTheControls)
{
    struct TrecCase
    {
        int Face;
        const char* Size;
        const char* Ratio;
        TZvk4DigitFace Face_After;
        float Size_After;
        float Ratio_After;
    };
    // Row 18 is the custom entry and reads back as dfFace0, just like no selection. Row 17 is the
    // last of the others, dfOther14. The size is kept within 1 to 100 and the ratio within 0.3 to
    // 2, so 0.5 becomes 1, 5 becomes 2, 150 becomes 100 and 0.1 becomes 0.3.
    const TrecCase cases[] = {
        {18, "3.5", "0.8", dfFace0, 3.5f, 0.8f},    {1, "3.5", "0.8", dfFace1, 3.5f, 0.8f},
        {17, "0.5", "5", dfOther14, 1.0f, 2.0f},    {-1, "150", "0.1", dfFace0, 100.0f, 0.3f},
    };
    for (const TrecCase& c : cases)
    {
        SCOPED_TRACE(c.Face);
        TrecZvk4FormInfo_EditNoteFonts info;
        // None of the cases expects dfFace2, so a dialog that did not write the face back would be
        // noticed.
        info.Value.Face = dfFace2;
        const bool bOk = RunDialog([&] { return ExecuteEditOptions_NoteFonts(info); },
                                   [&](TDialogDriver& d)
                                   {
                                       auto* list = d.Find<QListWidget>(QStringLiteral("lbxFace"));
                                       // -1 stands for no face selected, which is reached by
                                       // clearing the list and not by choosing a row.
                                       if (c.Face < 0)
                                           list->clearSelection();
                                       else
                                           d.SetIndex(QStringLiteral("lbxFace"), c.Face);
                                       d.SetText(QStringLiteral("ledDigitSize"), QString::fromLatin1(c.Size));
                                       d.SetText(QStringLiteral("ledDigitWHRatio"), QString::fromLatin1(c.Ratio));
                                       d.Click(QStringLiteral("确定"));
                                   });
        EXPECT_TRUE(bOk);
        EXPECT_EQ(info.Value.Face, c.Face_After);
        EXPECT_FLOAT_EQ(info.Value.Height, c.Size_After);
        EXPECT_FLOAT_EQ(info.Value.WHRatio, c.Ratio_After);
    }
}

// A field that does not read keeps the dialog open with the message; the record stays.
TEST_F(NoteFontDialogTest, RefusesFieldsThatDoNotRead)
{
    TrecZvk4FormInfo_EditNoteFonts info;
    // Differs from the default of 3, so a record that was reset instead of kept would fail the
    // last check.
    info.Value.Height = 4.0f;
    const bool bOk = RunDialog([&] { return ExecuteEditOptions_NoteFonts(info); },
                               [&](TDialogDriver& d)
                               {
                                   // Only the ratio is unreadable; the valid size beside it must
                                   // not be taken over either.
                                   d.SetText(QStringLiteral("ledDigitWHRatio"), QStringLiteral("x"));
                                   d.Click(QStringLiteral("确定"));
                                   EXPECT_TRUE(d.IsOpen());
                                   // Numbers out of range are corrected silently, but a text that
                                   // is no number is refused with this message.
                                   EXPECT_EQ(Messages, QStringList{QStringLiteral("存在非法数值！")});
                                   d.PressEsc();
                               });
    EXPECT_FALSE(bOk);
    EXPECT_FLOAT_EQ(info.Value.Height, 4.0f);
}

TEST_F(NoteFontDialogTest, Arrows)
{
    struct TrecCase
    {
        const char* Edit;
        const char* From;
        bool bDown;
        const char* To;
    };
    // The size moves on a grid of 0.1 and the ratio on one of 0.05: 3.04 goes down to 3.000, not
    // 2.940, and 1.98 up to 2.00. At a limit the value stays but is rewritten with its full
    // decimals, as 100 becomes 100.000 and 0.3 becomes 0.30.
    const TrecCase cases[] = {
        {"ledDigitSize", "3.000", false, "3.100"},   {"ledDigitSize", "3.04", true, "3.000"},
        {"ledDigitSize", "100", false, "100.000"},   {"ledDigitSize", "1.05", true, "1.000"},
        {"ledDigitWHRatio", "0.80", false, "0.85"},  {"ledDigitWHRatio", "0.3", true, "0.30"},
        {"ledDigitWHRatio", "1.98", false, "2.00"},
    };
    TrecZvk4FormInfo_EditNoteFonts info;
    RunDialog([&] { return ExecuteEditOptions_NoteFonts(info); },
              [&](TDialogDriver& d)
              {
                  for (const TrecCase& c : cases)
                  {
                      const QString edit = QString::fromLatin1(c.Edit);
                      // The arrows are named after their edit, so ledDigitSize gives
                      // udDigitSize_Up. The copy is needed because replace changes the string it
                      // is called on.
                      const QString arrows = QString(edit).replace(QStringLiteral("led"), QStringLiteral("ud"));
                      d.SetText(edit, QString::fromLatin1(c.From));
                      d.Click(arrows + (c.bDown ? QStringLiteral("_Down") : QStringLiteral("_Up")));
                      EXPECT_EQ(d.Text(edit), QString::fromLatin1(c.To)) << c.Edit << " " << c.From;
                  }
                  d.PressEsc();
              });
}

// The list and the preview draw with edited digit options and give them back, the note styles
// rebuilt from them, also when the preview cannot draw.
TEST_F(NoteFontDialogTest, PreviewsLeaveTheDocumentOptions)
{
    // None of these are the defaults, so options that were reset to the defaults, and not
    // restored, would also be caught.
    DocOptions_Current().Param_MainDigit.Face = dfFace2;
    DocOptions_Current().Param_MainDigit.Height = 3.3f;
    DocOptions_Current().Param_MainDigit.WHRatio = 0.75f;
    DocOptions_Current().Param_Paper.Initialize(176, 250, 12.5f, 15, 18, 22);
    // The styles must match the edited options before they are fingerprinted, otherwise the first
    // rebuild in the dialog would look like a change.
    PureNoteStyles_UpdateAll();
    const QString options = OptionsFingerprint();
    const QString styles = NoteStyleFingerprint();

    TrecZvk4FormInfo_EditNoteFonts info;
    info.Value = DocOptions_Current().Param_MainDigit;
    RunDialog([&] { return ExecuteEditOptions_NoteFonts(info); },
              [&](TDialogDriver& d)
              {
                  auto* preview = d.Find<TQXImageBox>(QStringLiteral("imgPreview"));
                  EXPECT_GT(DarkPixels(preview->Picture()), 50);
                  // Choosing another face and size makes the preview draw with values that differ
                  // from the document's.
                  d.SetIndex(QStringLiteral("lbxFace"), 18);
                  d.SetText(QStringLiteral("ledDigitSize"), QStringLiteral("5"));
                  // The whole list drawn.
                  auto* list = d.Find<QListWidget>(QStringLiteral("lbxFace"));
                  // Grabbing the widget paints it here and now, so the visible items draw their
                  // faces before the fingerprints are compared.
                  const QImage shot = list->grab().toImage();
                  EXPECT_GT(DarkPixels(shot), 500);
                  EXPECT_EQ(OptionsFingerprint(), options);
                  EXPECT_EQ(NoteStyleFingerprint(), styles);
                  // A preview with no room to draw in.
                  preview->setFixedSize(0, 0);
                  // Changing the text asks for a new preview while the image has no room; the
                  // picture then shrinks to a single pixel, and options and styles must still be
                  // put back.
                  d.SetText(QStringLiteral("ledDigitWHRatio"), QStringLiteral("1.2"));
                  EXPECT_EQ(preview->Picture().size(), QSize(1, 1));
                  EXPECT_EQ(OptionsFingerprint(), options);
                  EXPECT_EQ(NoteStyleFingerprint(), styles);
                  d.PressEsc();
              });
    // Checked once more after closing, as leaving the dialog must not touch the options either.
    EXPECT_EQ(OptionsFingerprint(), options);
    EXPECT_EQ(NoteStyleFingerprint(), styles);
}

// Each face item shows its face: the named faces differ, all have ink, a selected one is white
// on blue.
TEST_F(NoteFontDialogTest, FaceItems)
{
    // Drawing an item needs the note styles of another face for a moment, so the table is compared
    // again at the end.
    const QString styles = NoteStyleFingerprint();
    QList<QImage> items;
    for (int face = 0; face < 19; ++face)
    {
        // A new QImage has undefined pixels, so the counts below rely on the item painting its
        // whole background.
        QImage image(320, 24, QImage::Format_ARGB32);
        QPainter p(&image);
        TZvk4FormEditNoteFonts::DrawFaceItem(p, image.rect(), face, false);
        // Ends the painting before the pixels are read and the image is stored.
        p.end();
        EXPECT_GT(DarkPixels(image), 80) << face;
        items << image;
    }
    // The digits, right of the names, in the four named faces.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(items[a].copy(160, 0, 160, 24), items[b].copy(160, 0, 160, 24)) << a << " " << b;
    QImage selected(320, 24, QImage::Format_ARGB32);
    QPainter p(&selected);
    // Row 1 drawn as selected, onto an image of the same size as the others.
    TZvk4FormEditNoteFonts::DrawFaceItem(p, selected.rect(), 1, true);
    p.end();
    // A pixel near the corner lies clear of the text and so shows the background.
    EXPECT_EQ(QColor(selected.pixel(1, 1)), QColor(Qt::blue));
    int white = 0;
    for (int y = 0; y < selected.height(); ++y)
        for (int x = 0; x < selected.width(); ++x)
            white += QColor(selected.pixel(x, y)).lightness() > 200 ? 1 : 0;
    EXPECT_GT(white, 80);
    EXPECT_EQ(NoteStyleFingerprint(), styles);
}

TEST_F(NoteFontDialogTest, Texts)
{
    TrecZvk4FormInfo_EditNoteFonts info;
    RunDialog([&] { return ExecuteEditOptions_NoteFonts(info); },
              [&](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Caption(), QStringLiteral("设置音符字体"));
                  EXPECT_EQ(d.Text(QStringLiteral("ledDigitSize_Label")), QStringLiteral("大小（mm）："));
                  EXPECT_EQ(d.Text(QStringLiteral("ledDigitWHRatio_Label")), QStringLiteral("宽高比："));
                  // The size is shown with three decimals and the ratio with two, the same forms
                  // the arrows write.
                  EXPECT_EQ(d.Text(QStringLiteral("ledDigitSize")), QStringLiteral("3.000"));
                  EXPECT_EQ(d.Text(QStringLiteral("ledDigitWHRatio")), QStringLiteral("0.80"));
                  auto* list = d.Find<QListWidget>(QStringLiteral("lbxFace"));
                  QStringList faces;
                  for (int i = 0; i < list->count(); ++i)
                      faces << list->item(i)->text();
                  // The rows run through the four named faces, fourteen others and the custom
                  // entry, nineteen in all, which is the range that FaceItems draws.
                  EXPECT_EQ(faces, QStringList({"标准", "典雅", "端庄", "手写", "其他1", "其他2", "其他3", "其他4", "其他5",
                                                "其他6", "其他7", "其他8", "其他9", "其他10", "其他11", "其他12",
                                                "其他13", "其他14", "自定义"}));
                  EXPECT_EQ(list->currentRow(), 0);
                  EXPECT_EQ(d.Text(QStringLiteral("btnOK")), QStringLiteral("确定"));
                  EXPECT_EQ(d.Text(QStringLiteral("btnCancel")), QStringLiteral("取消"));
                  bool bDefaults = false;
                  // Looks for the button by its caption, the way it is clicked further down.
                  for (QPushButton* b : d.Widget()->findChildren<QPushButton*>())
                      bDefaults = bDefaults || b->text() == QStringLiteral("恢复缺省");
                  EXPECT_TRUE(bDefaults);
                  // "恢复缺省" puts the default digit back.
                  d.SetIndex(QStringLiteral("lbxFace"), 5);
                  d.SetText(QStringLiteral("ledDigitSize"), QStringLiteral("7"));
                  d.SetText(QStringLiteral("ledDigitWHRatio"), QStringLiteral("1.5"));
                  d.Click(QStringLiteral("恢复缺省"));
                  EXPECT_EQ(list->currentRow(), 0);
                  EXPECT_EQ(d.Text(QStringLiteral("ledDigitSize")), QStringLiteral("3.000"));
                  EXPECT_EQ(d.Text(QStringLiteral("ledDigitWHRatio")), QStringLiteral("0.80"));
                  d.PressEsc();
              });
}
// The preview line follows the face chosen: the four named faces draw four different lines, and
// the first again as at first.
TEST_F(NoteFontDialogTest, PreviewFollowsTheFace)
{
    TrecZvk4FormInfo_EditNoteFonts info;
    RunDialog([&] { return ExecuteEditOptions_NoteFonts(info); },
              [&](TDialogDriver& d)
              {
                  auto* preview = d.Find<TQXImageBox>(QStringLiteral("imgPreview"));
                  QList<QImage> lines;
                  // Face 0 comes again at the end, to show that the preview depends on the face
                  // alone and not on what was drawn before.
                  for (int face : {0, 1, 2, 3, 0})
                  {
                      d.SetIndex(QStringLiteral("lbxFace"), face);
                      // Takes its own copy of the pixels, as the widget's picture is drawn anew
                      // for the next face.
                      lines << preview->Picture().copy();
                  }
                  for (int a = 0; a < 4; ++a)
                      for (int b = a + 1; b < 4; ++b)
                          EXPECT_NE(lines[a], lines[b]) << a << " " << b;
                  // Equal to the last pixel, so a trace left by the three faces in between would
                  // fail here.
                  EXPECT_EQ(lines[4], lines[0]);
                  d.PressEsc();
              });
}

