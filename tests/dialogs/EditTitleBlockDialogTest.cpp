// The title-block editor: its texts, the clickable preview, the size and position steps, the
// function keys, the set-up dialogs behind the rows, and how it closes (check, correction
// offer, Esc question, "删除") with the host's hide-expression option kept.

#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters.h"
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_Title.h"
#include "dialogs/TZvk5FormDetectABCText.h"
#include "dialogs/TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/ZvkTitleBlock.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/TestMusicFont.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace
{

// The name under which the last test registers its answer with the dialog seam, so that the editor
// itself is answered for instead of shown.
const QString cForm = QStringLiteral("TZvk4FormEditTitleBlock");

// A title with text on the subtitle, key-and-meters and credits rows.
TrecZvk4FormInfo_EditTitleBlock SongTitle(TZvk4SymbolEditType AEditType = setChange)
{
    // The defaults leave all seven rows blank, so the intro, the second subtitle and the
    // expression row stay empty here. Tests rely on that, both for rows that must have no bounds
    // and for cases that add an expression of their own.
    TrecZvk4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    info.EditType = AEditType;
    info.Value.SetText(tbitTitle, QStringLiteral("十五的月亮"));
    info.Value.SetText(tbitSubTitle, QStringLiteral("女声独唱"));
    info.Value.SetText(tbitKeyAndMeters, QStringLiteral("{1=G,2/4}"));
    info.Value.SetText(tbitWordsByAndMusicBy, QStringLiteral("{张三,李四}"));
    return info;
}

void Fill(TZvk4FormEditTitleBlock& AForm, const TrecZvk4FormInfo_EditTitleBlock& AInfo)
{
    // The edit type goes in before the record, both inside the quiet fill. The preview is then
    // drawn by an explicit call, so item bounds read after this helper belong to the filled texts.
    TZvk4HMICommon::FillQuietly(&AForm, [&] {
        AForm.SetEditType(AInfo.EditType);
        AForm.SetHMIFromInfo(AInfo);
    });
    AForm.DrawPreview();
}

TrecZvk4FormInfo_EditTitleBlock Read(const TZvk4FormEditTitleBlock& AForm)
{
    TrecZvk4FormInfo_EditTitleBlock info;
    AForm.GetInfoFromHMI(info);
    return info;
}

QString RowText(const TDialogDriver& D, int ARow)
{
    // Row numbers in widget names are the same as the tbit values: Array_Text_1 is the row of
    // tbitTitle, Array_Text_4 that of tbitKeyAndMeters. That is why callers pass either a plain
    // number or an enum value.
    return D.Text(QStringLiteral("Array_Text_%1").arg(ARow));
}

QString RowPos(QWidget& AForm, int ARow)
{
    // ARow must be a row of the form, from 0 to cZvk4TitleTextItemCount - 1, because the label
    // found is used directly.
    return AForm.findChild<QLabel*>(QStringLiteral("Array_Pos_Label_%1").arg(ARow))->text();
}

QString RowSize(QWidget& AForm, int ARow)
{
    return AForm.findChild<QLabel*>(QStringLiteral("Array_Size_Label_%1").arg(ARow))->text();
}

void ClickArrow(QWidget& AForm, const QString& AUpDown, bool bUp)
{
    // An up-down control is a pair of tool buttons named after it: Array_Size_Updown_2 has
    // Array_Size_Updown_2_Up and Array_Size_Updown_2_Down.
    auto* b = AForm.findChild<QToolButton*>(AUpDown + (bUp ? QStringLiteral("_Up") : QStringLiteral("_Down")));
    // This assertion works only in a function that returns void, and it leaves just this helper:
    // the failure is recorded, but the calling test carries on after the call.
    ASSERT_NE(b, nullptr) << AUpDown.toStdString();
    b->click();
}

QAction* MenuEntry(QWidget& AForm, const QString& AMenu, const QString& AText)
{
    auto* menu = AForm.findChild<QMenu*>(AMenu);
    if (!menu)
        return nullptr;
    // The text must match in full, including the "…" that ends the entries which open a dialog.
    // The result is null when either the menu or the entry is not found.
    for (QAction* a : menu->actions())
        if (a->text() == AText)
            return a;
    return nullptr;
}

QStringList MenuTexts(QWidget& AForm, const QString& AMenu)
{
    // Separators are left out, so only the order of the real entries counts. A menu that is not
    // found gives an empty list, which fails the comparison because each expected list begins with
    // the four demonstration entries.
    QStringList texts;
    if (auto* menu = AForm.findChild<QMenu*>(AMenu))
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
    return texts;
}

int RedPixels(const QImage& AImage)
{
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
        {
            const QColor c = AImage.pixelColor(x, y);
            // The comparison adds 1 or 0. Pure red (255,0,0) counts, while white fails on green
            // and blue and black fails on red, so plain black text on white adds nothing.
            n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return n;
}

class EditTitleBlockDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Document options and the font table are shared by the whole process, and the size arrows
        // write straight into the font table. Both are reset here so that no test starts from
        // sizes another one left behind.
        DocOptions_Current().SetToDefault();
        FFont.emplace();
        FontUsage_SetAllToDefault();
        // Both hooks capture this fixture object, which lives for one test only. TearDown has to
        // clear them, or a later message would be written into a destroyed object.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        TZvk4DialogMessages::YesNoHook = [this](const QString& AText, const QString& ATitle) {
            Questions << AText + QStringLiteral(" | ") + ATitle;
            // The member is read when the question is asked, not when the hook is set, so a test
            // can change its answer while a dialog is open.
            return YesNoAnswer;
        };
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogMessages::YesNoHook = nullptr;
        // Some answers hold references to local variables of the test that set them, so they must
        // not outlast it.
        TZvk4DialogSeam::ClearAll();
        // The reverse of the order in SetUp: the font table goes back to its defaults while the
        // test font still exists, and only then is the font released.
        FontUsage_SetAllToDefault();
        FFont.reset();
    }

    // Plays the main window for the dialog. It records the font pages and hints it is asked for,
    // answers hints with OperationHintAnswer and holds the HideExpression option.
    TFakeDialogHost Host;
    QStringList Messages;
    QStringList Questions;
    bool YesNoAnswer = true;

private:
    // Optional, so that the font can be created and released at exact points in SetUp and TearDown
    // instead of living as long as the fixture.
    std::optional<TTestMusicFont> FFont;
};

} // namespace

// Captions by mode and edit type, row labels, column captions, buttons and the row menus as
// the user reads them; the page-symbol mode disables the size controls.
TEST_F(EditTitleBlockDialogTest, TextsAsTheUserReadsThem)
{
    struct TCaptionCase
    {
        bool bPageSymbol;
        TZvk4SymbolEditType EditType;
        const char* Caption;
    };
    // Adding and changing share one caption for an ordinary title but have separate ones for a
    // page symbol, so all six combinations are listed.
    const TCaptionCase captions[] = {
        {false, setAdd, "设置标题"},       {false, setChange, "设置标题"},     {false, setRemove, "删除标题"},
        {true, setAdd, "添加特殊标题"},    {true, setChange, "修改特殊标题"},  {true, setRemove, "删除特殊标题"},
    };
    for (const TCaptionCase& c : captions)
    {
        TZvk4FormEditTitleBlock form(nullptr, c.bPageSymbol, -1);
        TrecZvk4FormInfo_EditTitleBlock info = SongTitle(c.EditType);
        Fill(form, info);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.Caption));
        // Only a title being added has nothing to remove, so the button is off for setAdd and on
        // for the other two edit types, in both modes.
        EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("btnRemove"))->isEnabled(), c.EditType != setAdd);
        EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("Array_Size_Updown_1"))->isEnabled(), !c.bPageSymbol);
        EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("UpDownPreview_Size"))->isEnabled(), !c.bPageSymbol);
        // The position arrows stay enabled in both modes; the page-symbol flag switches off the
        // size controls alone.
        EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("UpDownPreview_Pos"))->isEnabled());
    }

    // This form is never filled: the labels, buttons and menus checked from here on have their
    // texts from construction.
    TZvk4FormEditTitleBlock form;
    QStringList labels;
    for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
        labels << form.findChild<QLabel*>(QStringLiteral("Array_Name_%1").arg(row))->text();
    // Comparing the whole list checks the order of the rows as well as their texts, and that order
    // must agree with the tbit values.
    EXPECT_EQ(labels, QStringList({"引语：", "曲名：", "副标题：", "副标题2：", "调号拍号：", "词曲作者：", "速度表情："}));
    QStringList columns;
    for (int i = 0; i < 4; ++i)
        columns << form.findChild<QLabel*>(QStringLiteral("lblColumn%1").arg(i))->text();
    EXPECT_EQ(columns, QStringList({"条目", "文字", "字体大小", "垂直位置"}));
    QStringList buttons;
    for (const char* name : {"btnOK", "btnRemove", "btnCancel", "btnPreview", "btnHelp", "btnDemo", "btnSetFont"})
        buttons << form.findChild<QPushButton*>(QString::fromUtf8(name))->text();
    EXPECT_EQ(buttons, QStringList({"确定", "删除", "取消", "预览", "帮助", "示范填写", "设置字体"}));
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("gbPreview"))->title(),
              QStringLiteral("预览 (可点击各条目并调整位置和大小)"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblPreview_Pos"))->text(), QStringLiteral("位置"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblPreview_Size"))->text(), QStringLiteral("大小"));

    const QStringList demos = {"示范填写1", "示范填写2", "示范填写3", "(空)"};
    struct TMenuCase
    {
        const char* Menu;
        QStringList Further;
    };
    const TMenuCase menus[] = {
        {"PopupMenu_Intro", {}},
        {"PopupMenu_Title", {"简易设定标题…", "分散对齐"}},
        {"PopupMenu_SubTitle", {}},
        {"PopupMenu_SubTitle2", {}},
        {"PopupMenu_KeyAndMeters", {"简易设定调号拍号…", "编辑调号拍号…", "调整调号拍号大小…", "自动更正…"}},
        {"PopupMenu_WordsByAndMusicBy", {"简易设定词曲作者…", "编辑词曲作者…", "编辑词曲作者2…"}},
        {"PopupMenu_Expression", {"简易设定速度表情…", "编辑速度表情…", "调整速度表情大小…", "自动更正…"}},
    };
    // The four demonstration entries come first in each menu and the row's own commands follow. An
    // empty Further therefore means that the menu holds the demonstrations alone.
    for (const TMenuCase& m : menus)
        EXPECT_EQ(MenuTexts(form, QString::fromUtf8(m.Menu)), demos + m.Further) << m.Menu;
}

// Each demonstration entry puts its text in its row, "(空)" empties it, and "示范填写" fills
// all seven rows.
TEST_F(EditTitleBlockDialogTest, DemonstrationTexts)
{
    TZvk4FormEditTitleBlock form;
    Fill(form, SongTitle());
    const TDialogDriver D(&form);
    struct TDemoCase
    {
        const char* Menu;
        int Row;
        const char* Entry;
        const char* Text;
    };
    // The "\\n" in these texts is a backslash followed by the letter n, as the row holds it, not a
    // line break. The last case needs the one before it: row 6 then holds "{J=120},欢快地", so an
    // empty result shows that "(空)" really cleared it.
    const TDemoCase cases[] = {
        {"PopupMenu_Intro", 0, "示范填写1", "本谱使用SoVerse简谱编辑软件制作"},
        {"PopupMenu_Intro", 0, "示范填写3", "第一行文字\\n还有第二行文字\\n总之可以多行文字"},
        {"PopupMenu_Title", 1, "示范填写2", "十  五  的  月  亮"},
        {"PopupMenu_SubTitle2", 3, "示范填写3", "电视剧《西游记》插曲"},
        {"PopupMenu_KeyAndMeters", 4, "示范填写2", "{1=bE,2/4,3/4} ({6d}{3}弦)"},
        {"PopupMenu_WordsByAndMusicBy", 5, "示范填写2", "张　三作词\\n店小二作曲"},
        {"PopupMenu_Expression", 6, "示范填写3", "{J=120},欢快地"},
        {"PopupMenu_Expression", 6, "(空)", ""},
    };
    for (const TDemoCase& c : cases)
    {
        QAction* entry = MenuEntry(form, QString::fromUtf8(c.Menu), QString::fromUtf8(c.Entry));
        ASSERT_NE(entry, nullptr) << c.Menu << " " << c.Entry;
        entry->trigger();
        EXPECT_EQ(RowText(D, c.Row), QString::fromUtf8(c.Text)) << c.Menu << " " << c.Entry;
    }

    // The button overwrites rows that already have text. Row 3 still holds "电视剧《西游记》插曲" from the
    // cases above and must come out empty.
    D.Click(QStringLiteral("btnDemo"));
    QStringList rows;
    for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
        rows << RowText(D, row);
    EXPECT_EQ(rows, QStringList({"本谱使用SoVerse制作", "{十五的月亮}", "女声独唱", "", "{1=G,2/4}", "{张三,李四、王五}",
                                 "{J=70}  稍慢，真挚、深情地"}));
}

// The edit's drop-down button opens the row's menu; the title menu checks "分散对齐" when the
// title is one brace group.
TEST_F(EditTitleBlockDialogTest, DropDownButtonOpensTheRowMenu)
{
    for (const char* title : {"{十五的月亮}", "十五的月亮"})
    {
        // A new form for each title, so the check mark of the first pass cannot carry over into
        // the second.
        TZvk4FormEditTitleBlock form;
        TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
        info.Value.SetText(tbitTitle, QString::fromUtf8(title));
        Fill(form, info);
        form.show();
        auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupMenu_Title"));
        form.findChild<QAction*>(QStringLiteral("actDropDown_1"))->trigger();
        // Checked straight after the trigger, so opening the menu must return at once and leave it
        // on screen; a menu that blocked until closed would stop the test here.
        EXPECT_TRUE(menu->isVisible()) << title;
        // Looking at the first byte is enough: "{" is one byte in UTF-8, while "十" starts with a
        // byte outside ASCII. Thus "{十五的月亮}" expects a check mark and "十五的月亮" none.
        EXPECT_EQ(MenuEntry(form, QStringLiteral("PopupMenu_Title"), QStringLiteral("分散对齐"))->isChecked(),
                  title[0] == '{')
            << title;
        menu->close();
    }
}

// "帮助" and the two size entries show their messages.
TEST_F(EditTitleBlockDialogTest, HelpAndSizeExplanation)
{
    TZvk4FormEditTitleBlock form;
    TDialogDriver(&form).Click(QStringLiteral("btnHelp"));
    ASSERT_EQ(Messages.size(), 1);
    // Splitting at each line break compares the text line by line, so empty lines count too and a
    // failure shows the line concerned.
    EXPECT_EQ(Messages[0].split(QStringLiteral("\r\n")),
              QStringList({"“标题”编辑窗口帮助", "-------------------------------------", "", "本窗口相关快捷键：", "",
                           "F1-->切换标题的分散对齐", "F2-->简易设定调号拍号", "Shift+F2-->编辑调号拍号",
                           "F3-->简易设定词曲作者", "Shift+F3-->编辑词曲作者", "F4-->简易设定速度表情",
                           "Shift+F4-->编辑速度表情", "F6-->自动更正调号拍号", "F8-->自动更正速度表情",
                           "F9-->令词曲作者和副标题的顶部都与调号拍号的顶部平齐.",
                           "F11-->令词曲作者和副标题的中部都与调号拍号的中部平齐.", "",
                           "菜单“编辑-->设置文本字体…”可设置标题内部的各项字体.", "", "------------------------", "",
                           "为获得标准效果，经常需要使用大括号、ABC代码以及转义字符."}));
    MenuEntry(form, QStringLiteral("PopupMenu_KeyAndMeters"), QStringLiteral("调整调号拍号大小…"))->trigger();
    MenuEntry(form, QStringLiteral("PopupMenu_Expression"), QStringLiteral("调整速度表情大小…"))->trigger();
    // The list keeps growing within a test: one message from the help button and one from each of
    // the two menu entries make three.
    ASSERT_EQ(Messages.size(), 3);
    EXPECT_EQ(Messages[1], GetHelpText_KeyAndMetersFontSize());
    EXPECT_EQ(Messages[2], GetHelpText_KeyAndMetersFontSize());

    // "设置字体" runs the window's text-font command on its first page.
    TDialogDriver(&form).Click(QStringLiteral("btnSetFont"));
    // One entry with the value 0: the command was run once, and for the first page.
    EXPECT_EQ(Host.EditTextFontsPages, QList<int>({0}));
}

// Three size clicks on the key-and-meters row within a second bring the explanation once.
TEST_F(EditTitleBlockDialogTest, RepeatedKeyAndMetersSizeClicksExplain)
{
    TZvk4FormEditTitleBlock form;
    Fill(form, SongTitle());
    // The clicks go up, down and up again, so it is the number of clicks that counts, not their
    // direction.
    for (int i = 0; i < 3; ++i)
        ClickArrow(form, QStringLiteral("Array_Size_Updown_4"), i % 2 == 0);
    // Waits up to three seconds for the message but stops as soon as it is there. qWait keeps the
    // event loop running, which anything delayed by a timer needs in order to happen.
    const QDeadlineTimer deadline(3000);
    while (Messages.isEmpty() && !deadline.hasExpired())
        QTest::qWait(20);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], GetHelpText_KeyAndMetersFontSize());
    // Longer than the one second in which the clicks are counted, so a second explanation set off
    // by the same clicks would have appeared by now.
    QTest::qWait(1200);
    EXPECT_EQ(Messages.size(), 1);
}

// A click on an item of the preview makes it current and frames it in red; a click outside
// every item clears it, and the preview's arrows then change nothing.
TEST_F(EditTitleBlockDialogTest, PreviewClickChoosesTheItem)
{
    TZvk4FormEditTitleBlock form;
    Fill(form, SongTitle());
    auto* image = form.findChild<TQXImageBox*>(QStringLiteral("imgPreview"));
    ASSERT_NE(image, nullptr);
    // One rectangle for each row, in pixels of the preview picture. The list keeps its full length
    // whatever the texts are, so it can be indexed with tbit values; a blank row has an empty
    // rectangle.
    const QList<QRect> items = form.BoundsArray_Items_Scaled_Device();
    ASSERT_EQ(items.size(), cZvk4TitleTextItemCount);
    EXPECT_TRUE(items[tbitIntro].isEmpty());
    for (const int row : {int(tbitTitle), int(tbitSubTitle), int(tbitKeyAndMeters), int(tbitWordsByAndMusicBy)})
    {
        EXPECT_FALSE(items[row].isEmpty()) << row;
        EXPECT_TRUE(QRect(QPoint(), image->Picture().size()).contains(items[row])) << row;
    }
    // Title centred over the width, key left, credits right.
    EXPECT_NEAR(items[tbitTitle].center().x(), image->Picture().width() / 2, 6);
    EXPECT_LT(items[tbitKeyAndMeters].right(), image->Picture().width() / 2);
    EXPECT_GT(items[tbitWordsByAndMusicBy].left(), image->Picture().width() / 2);
    // -1 means that no item is current, which is the state after filling: nothing is framed until
    // the user clicks.
    EXPECT_EQ(form.CurrentItem(), -1);
    EXPECT_EQ(RedPixels(image->Picture()), 0);

    // The bounds are used directly as mouse positions, so the picture has to lie unscaled at the
    // top left corner of the image box.
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, items[tbitKeyAndMeters].center());
    EXPECT_EQ(form.CurrentItem(), int(tbitKeyAndMeters));
    EXPECT_GT(RedPixels(image->Picture()), 20);
    // The right button chooses an item just as the left one does, and the choice moves over from
    // the item that was current.
    QTest::mouseClick(image, Qt::RightButton, Qt::NoModifier, items[tbitTitle].center());
    EXPECT_EQ(form.CurrentItem(), int(tbitTitle));

    const QString pos = RowPos(form, tbitTitle);
    // The preview's arrows act on the current item, so the title row's own position label has to
    // change.
    ClickArrow(form, QStringLiteral("UpDownPreview_Pos"), false);
    EXPECT_NE(RowPos(form, tbitTitle), pos);

    // A point two pixels in from the bottom left corner of the box, where this title has no item.
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(2, image->height() - 2));
    EXPECT_EQ(form.CurrentItem(), -1);
    EXPECT_EQ(RedPixels(image->Picture()), 0);
    // Taken after the title was moved, so the comparison below covers only the two clicks made
    // with no current item. The size is kept separately because it lives in the font table and not
    // in this record.
    const TrecZvk4FormInfo_EditTitleBlock before = Read(form);
    const float size = FontUsage_GetFontSize(fuTitle);
    ClickArrow(form, QStringLiteral("UpDownPreview_Pos"), true);
    ClickArrow(form, QStringLiteral("UpDownPreview_Size"), true);
    EXPECT_EQ(Read(form).Value.ToABCText(true), before.Value.ToABCText(true));
    EXPECT_EQ(FontUsage_GetFontSize(fuTitle), size);
    EXPECT_FALSE(form.FontSizeAdjusted());
}

// The size arrows snap the usage's font size to the 0.25 grid and stop at 0.1; the document's
// font table changes at once and the label shows the size.
TEST_F(EditTitleBlockDialogTest, SizeStepSnapsAndStops)
{
    struct TCase
    {
        float From;
        bool bUp;
        float To;
    };
    // A size within a small tolerance of a grid point counts as being on it: 4.245 goes up to 4.5,
    // not to 4.25, while 4.1 goes up to 4.25. From 0.25 a full step down would give 0, so the
    // floor of 0.1 applies, and from 0.1 the way up leads back to the grid at 0.25.
    const TCase cases[] = {
        {4.0f, true, 4.25f}, {4.1f, true, 4.25f}, {4.245f, true, 4.5f}, {4.1f, false, 4.0f},
        {4.0f, false, 3.75f}, {0.3f, false, 0.25f}, {0.25f, false, 0.1f}, {0.1f, false, 0.1f},
        {0.1f, true, 0.25f},
    };
    for (const TCase& c : cases)
    {
        TZvk4FormEditTitleBlock form;
        Fill(form, SongTitle());
        // Written into the font table after the form was filled, so the arrow must take the size
        // from the table at the moment of the click.
        ASSERT_TRUE(FontUsage_SetFontSize(fuSubTitle, c.From));
        ClickArrow(form, QStringLiteral("Array_Size_Updown_2"), c.bUp);
        EXPECT_FLOAT_EQ(FontUsage_GetFontSize(fuSubTitle), c.To) << c.From << (c.bUp ? " up" : " down");
        EXPECT_EQ(RowSize(form, tbitSubTitle), QString::number(double(c.To), 'f', 2));
        // Holds for the case that stays at 0.1 as well: the flag records that a size arrow was
        // used, not that the size differs.
        EXPECT_TRUE(form.FontSizeAdjusted());
    }
}

// The position arrows step by 0.5 on the 0.5 grid within 0 and 100; up is a smaller top.
TEST_F(EditTitleBlockDialogTest, PositionStepWithinRange)
{
    struct TCase
    {
        float From;
        bool bUp;
        const char* To;
    };
    // A value off the grid moves to the nearest grid point in the direction of the click: 16.2
    // goes up to 16.0 and down to 16.5, while 16.0 moves a full step to 15.5 or 16.5. At the ends
    // 0.3 stops at 0.0 and 99.8 at 100.0.
    const TCase cases[] = {
        {16.0f, true, "15.5"}, {16.0f, false, "16.5"}, {16.2f, true, "16.0"}, {16.2f, false, "16.5"},
        {0.0f, true, "0.0"},   {0.3f, true, "0.0"},    {100.0f, false, "100.0"}, {99.8f, false, "100.0"},
    };
    for (const TCase& c : cases)
    {
        TZvk4FormEditTitleBlock form;
        TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
        // Unlike a font size, the position belongs to the title's record, so it is set before the
        // form is filled and read back from the form afterwards.
        info.Value.LinePosArray[tbitWordsByAndMusicBy] = c.From;
        Fill(form, info);
        ClickArrow(form, QStringLiteral("Array_Pos_Updown_5"), c.bUp);
        EXPECT_EQ(RowPos(form, tbitWordsByAndMusicBy), QString::fromUtf8(c.To)) << c.From;
        EXPECT_FLOAT_EQ(Read(form).Value.LinePosArray[tbitWordsByAndMusicBy], QString::fromUtf8(c.To).toFloat());
    }
}

// The function keys, pressed in the focused row: F1 scatter alignment both ways, F11 the key
// row's position copied, F9 tops aligned from the layout, Alt+J a full-width space.
TEST_F(EditTitleBlockDialogTest, FunctionKeys)
{
    TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
    // Spaces stand at both ends, between the Chinese characters and inside "Full Moon". The first
    // F1 drops all but the last kind and adds the braces; the second takes off the braces but does
    // not bring the spaces back.
    info.Value.SetText(tbitTitle, QStringLiteral(" 十五 的 月亮Full Moon "));
    info.Value.LinePosArray[tbitSubTitle] = 3.0f;
    info.Value.LinePosArray[tbitKeyAndMeters] = 18.5f;
    info.Value.LinePosArray[tbitWordsByAndMusicBy] = 7.0f;
    // Starts as true so that the false expected at the end shows that the call wrote it.
    bool bFonts = true;
    // RunDialog starts the dialog with the first function, drives it with the second while it is
    // open, and returns the first one's result. The final argument 1 puts the focus in the title
    // row, where the typed keys go.
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, 1); }, [](TDialogDriver& D) {
        QAction* scatter = MenuEntry(*D.Widget(), QStringLiteral("PopupMenu_Title"), QStringLiteral("分散对齐"));
        D.Key(Qt::Key_F1);
        EXPECT_EQ(RowText(D, tbitTitle), QStringLiteral("{十五的月亮Full Moon}"));
        EXPECT_TRUE(scatter->isChecked());
        D.Key(Qt::Key_F1);
        EXPECT_EQ(RowText(D, tbitTitle), QStringLiteral("十五的月亮Full Moon"));
        EXPECT_FALSE(scatter->isChecked());

        D.Key(Qt::Key_F11);
        // The key row stands at 18.5, and its position replaces both the 3.0 of the subtitle and
        // the 7.0 of the credits.
        EXPECT_EQ(RowPos(*D.Widget(), tbitSubTitle), QStringLiteral("18.5"));
        EXPECT_EQ(RowPos(*D.Widget(), tbitWordsByAndMusicBy), QStringLiteral("18.5"));

        // Moves the caret to the end of the row first, so that the full-width space is added after
        // "Moon".
        D.Key(Qt::Key_End);
        D.Key(Qt::Key_J, Qt::AltModifier);
        EXPECT_EQ(RowText(D, tbitTitle), QStringLiteral("十五的月亮Full Moon　"));
        D.Click(QStringLiteral("btnOK"));
    }));
    EXPECT_EQ(info.Value.GetText(tbitTitle), QStringLiteral("十五的月亮Full Moon　"));
    EXPECT_FLOAT_EQ(info.Value.LinePosArray[tbitWordsByAndMusicBy], 18.5f);
    EXPECT_FALSE(bFonts);

    // F9: each non-empty row takes the key row's top plus half its own height.
    info = SongTitle();
    // With its text gone the subtitle is a blank row, which F9 has to leave at its own position.
    info.Value.SetText(tbitSubTitle, QString());
    // The layout runs on a copy, so the dialog below gets the title exactly as it was prepared.
    TrecZvk4SectionTitleBuffer laid = info.Value;
    TGPRectF total;
    TZvk4TitlePathArrayArray paths;
    QList<TGPRectF> items;
    {
        // One pixel is enough, because the drawing surface is needed only to lay the rows out at
        // 96 dots per inch. The inner block ends the guard, the graphics and the image, in that
        // order, before the dialog opens.
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        IGPGraphics g(&probe, 96.0f, 96.0f);
        const TZvk4DestGraphicsGuard guard(&g, true);
        TitleBlock_CreatePathes(DocOptions_Current().GetLayoutRectForTitleBlock_Preview(), laid, total, paths, true,
                                items);
    }
    ASSERT_EQ(items.size(), cZvk4TitleTextItemCount);
    const QString subTitlePos = QString::number(double(info.Value.LinePosArray[tbitSubTitle]), 'f', 1);
    // A row's position is its vertical middle, so aligning tops means the key row's top plus half
    // of the credits' own height. With a top of 18 and a height of 5, for example, the position
    // would be 20.5.
    const QString wordsPos =
        QString::number(double(items[tbitKeyAndMeters].Y + items[tbitWordsByAndMusicBy].Height / 2.0f), 'f', 1);
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, 4); }, [&](TDialogDriver& D) {
        D.Key(Qt::Key_F9);
        EXPECT_EQ(RowPos(*D.Widget(), tbitSubTitle), subTitlePos);
        EXPECT_EQ(RowPos(*D.Widget(), tbitWordsByAndMusicBy), wordsPos);
        D.PressEnter();
    }));
}

// The set-up keys and entries open their dialogs with a default record, not the row's text,
// and put what they return into the row; the recogniser dialog gets the row and its mode.
TEST_F(EditTitleBlockDialogTest, SetupDialogsFillTheRows)
{
    // Empty until the dialog is asked for, so the test can tell "never opened" from "opened with
    // default values".
    std::optional<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters> keySeen;
    // An answer takes the place of the named dialog: it receives the record, may change it, and
    // returns true for OK or false for Cancel.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters>(
        QStringLiteral("TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters"),
        [&keySeen](TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& I) {
            // Copied before the changes below, because the test wants the values the dialog was
            // opened with.
            keySeen = I;
            I.Key = 10; // G
            I.Meter = 3; // 2/4
            return true;
        });
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title>(
        QStringLiteral("TZvk4FormEditTitleBlock_SimpleSetup_Title"),
        [](TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& I) {
            I.sTitle = QStringLiteral("送别");
            I.bScatterAlign = true;
            return true;
        });
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New>(
        QStringLiteral("TZvk5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New"),
        [](TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& I) {
            // The credits row has text at this point, yet the record must arrive empty.
            EXPECT_TRUE(I.ABCText.isEmpty());
            I.ABCText = QStringLiteral("{{张三,李四}作词,{　}　}");
            return true;
        });
    QList<TrecZvk5FormInfo_DetectABCText> detects;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_DetectABCText>(
        QStringLiteral("TZvk5FormDetectABCText"), [&detects](TrecZvk5FormInfo_DetectABCText& I) {
            detects << I;
            I.ABCText_New = I.bForExpression ? QStringLiteral("{J=96}") : QStringLiteral("{1=F}");
            // The new text is filled in even for the declined case, so the row stays unchanged
            // only if the editor heeds the result and not just the text.
            return !I.bForExpression; // the expression's correction is declined
        });

    TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
    info.Value.SetText(tbitExpression, QStringLiteral("稍慢"));
    bool bFonts = false;
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, 4); }, [&](TDialogDriver& D) {
        D.Key(Qt::Key_F2);
        ASSERT_TRUE(keySeen.has_value());
        // The values 0 and 5 are those of a default record; the row's own "{1=G,2/4}" would have
        // given 10 and 3.
        EXPECT_EQ(keySeen->Key, 0);
        EXPECT_EQ(keySeen->Meter, 5);
        EXPECT_EQ(RowText(D, tbitKeyAndMeters), QStringLiteral("{1=G,2/4}"));
        MenuEntry(*D.Widget(), QStringLiteral("PopupMenu_Title"), QStringLiteral("简易设定标题…"))->trigger();
        EXPECT_EQ(RowText(D, tbitTitle), QStringLiteral("{送别}"));
        D.Key(Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(RowText(D, tbitWordsByAndMusicBy), QStringLiteral("{{张三,李四}作词,{　}　}"));
        D.Key(Qt::Key_F6);
        D.Key(Qt::Key_F8);
        EXPECT_EQ(RowText(D, tbitKeyAndMeters), QStringLiteral("{1=F}"));
        EXPECT_EQ(RowText(D, tbitExpression), QStringLiteral("稍慢"));
        D.Click(QStringLiteral("btnOK"));
    }));
    // One record each for F6 and F8, in that order. The OK click at the end adds none, as it does
    // not go through the recogniser dialog.
    ASSERT_EQ(detects.size(), 2);
    EXPECT_EQ(detects[0].ABCText_Old, QStringLiteral("{1=G,2/4}"));
    EXPECT_FALSE(detects[0].bForExpression);
    EXPECT_EQ(detects[1].ABCText_Old, QStringLiteral("稍慢"));
    EXPECT_TRUE(detects[1].bForExpression);
    EXPECT_EQ(info.Value.GetText(tbitKeyAndMeters), QStringLiteral("{1=F}"));
}

// OK refuses seven blank rows with the check's message; then the recogniser's corrections of
// rows 4 and 6 are offered through hint 28 and taken on yes only.
TEST_F(EditTitleBlockDialogTest, OkChecksAndOffersCorrections)
{
    TrecZvk4FormInfo_EditTitleBlock blank;
    blank.SetToDefault();
    bool bFonts = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock(blank, bFonts, false, -1); }, [&](TDialogDriver& D) {
        D.Click(QStringLiteral("btnOK"));
        // A refused OK leaves the dialog open with its message shown, so the test has to cancel it
        // to get out.
        EXPECT_TRUE(D.IsOpen());
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages[0],
                  QStringLiteral("各条目不能全都是空白！\r\n\r\n如果不想要这个标题，可以点击删除按钮，或者取消。"));
        D.Click(QStringLiteral("btnCancel"));
    }));
    // The blank check comes before any correction is looked for, so no hint was asked.
    EXPECT_TRUE(Host.Hints.isEmpty());

    for (const bool bYes : {true, false})
    {
        Host.Hints.clear();
        Host.OperationHintAnswer = bYes;
        TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
        info.Value.SetText(tbitKeyAndMeters, QStringLiteral("D调 2/4"));
        info.Value.SetText(tbitExpression, QStringLiteral("每分钟120拍"));
        // Either answer closes the dialog with success: declining the corrections keeps the typed
        // texts and does not lead back to editing.
        EXPECT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); },
                              [](TDialogDriver& D) { D.PressEnter(); }));
        ASSERT_EQ(Host.Hints.size(), 1);
        EXPECT_EQ(Host.Hints[0].Type, 28);
        // Both rows share one question, with a line for each correction, row 4 before row 6, and
        // each line ends with a line break.
        EXPECT_EQ(Host.Hints[0].Detail,
                  QStringLiteral("“D调 2/4”应为\"{1=D,2/4}\".\r\n“每分钟120拍”应为\"{J=120}\".\r\n"));
        EXPECT_EQ(info.Value.GetText(tbitKeyAndMeters), bYes ? QStringLiteral("{1=D,2/4}") : QStringLiteral("D调 2/4"));
        EXPECT_EQ(info.Value.GetText(tbitExpression), bYes ? QStringLiteral("{J=120}") : QStringLiteral("每分钟120拍"));
    }

    // Rows already in the document's notation ask nothing.
    Host.Hints.clear();
    TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
    info.Value.SetText(tbitExpression, QStringLiteral("{J=120},欢快地"));
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); },
                          [](TDialogDriver& D) { D.Click(QStringLiteral("btnOK")); }));
    EXPECT_TRUE(Host.Hints.isEmpty());
}

// Esc on a new title closes at once while the rows are blank and asks once text is typed; an
// existing title closes at once. Each row is cut to 300 characters.
TEST_F(EditTitleBlockDialogTest, EscAndCancel)
{
    const QString question = QStringLiteral("已经输入了若干文字。\r\n\r\n是否放弃？ | 询问");
    TrecZvk4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    bool bFonts = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); },
                           [](TDialogDriver& D) { D.PressEsc(); }));
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); }, [](TDialogDriver& D) {
        // Three spaces still count as a blank row, so Esc closes without a question.
        D.SetText(QStringLiteral("Array_Text_1"), QStringLiteral("   "));
        D.PressEsc();
    }));
    EXPECT_TRUE(Questions.isEmpty());

    YesNoAnswer = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); }, [&](TDialogDriver& D) {
        D.SetText(QStringLiteral("Array_Text_1"), QStringLiteral("送别"));
        D.PressEsc();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(Questions, QStringList({question}));
        // The first answer was no and kept the dialog open. With yes, the Cancel button asks the
        // same question and then closes, which makes two questions in all.
        YesNoAnswer = true;
        D.Click(QStringLiteral("btnCancel"));
    }));
    EXPECT_EQ(Questions.size(), 2);
    // A cancelled dialog writes nothing back, although "送别" stood in the title row.
    EXPECT_TRUE(info.Value.IsEmpty());

    Questions.clear();
    // For an existing title the typed "独唱" is dropped without a question, and the record keeps
    // "女声独唱".
    info = SongTitle();
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); }, [](TDialogDriver& D) {
        D.SetText(QStringLiteral("Array_Text_2"), QStringLiteral("独唱"));
        D.PressEsc();
    }));
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(info.Value.GetText(tbitSubTitle), QStringLiteral("女声独唱"));

    EXPECT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); }, [](TDialogDriver& D) {
        // 400 characters go in and the first 300 come back. The dialog still closes with success,
        // so the cut raises no objection.
        D.SetText(QStringLiteral("Array_Text_0"), QString(400, QLatin1Char('a')));
        D.PressEnter();
    }));
    EXPECT_EQ(info.Value.GetText(tbitIntro), QString(300, QLatin1Char('a')));
}

// "删除" closes with setRemove without the check; it is disabled on a new title.
TEST_F(EditTitleBlockDialogTest, RemoveReturnsSetRemove)
{
    TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
    bool bFonts = true;
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); }, [](TDialogDriver& D) {
        // With all seven rows emptied OK would refuse, so closing without a message shows that
        // removal skips that check.
        for (int row = 0; row < cZvk4TitleTextItemCount; ++row)
            D.SetText(QStringLiteral("Array_Text_%1").arg(row), QString());
        D.Click(QStringLiteral("btnRemove"));
    }));
    EXPECT_EQ(info.EditType, setRemove);
    EXPECT_FALSE(bFonts);
    EXPECT_TRUE(Messages.isEmpty());

    // A default record counts as a new title, for which the remove button has to be off.
    info.SetToDefault();
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); }, [](TDialogDriver& D) {
        EXPECT_FALSE(D.IsEnabled(QStringLiteral("btnRemove")));
        D.PressEsc();
    }));
}

// A changed size changes the font table at once, but is reported only when the dialog ends
// with OK.
TEST_F(EditTitleBlockDialogTest, FontSizeReportedOnlyOnOk)
{
    TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
    const float size = FontUsage_GetFontSize(fuTitle);
    bool bFonts = true;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, 1); }, [](TDialogDriver& D) {
        D.Click(QStringLiteral("Array_Size_Updown_1_Up"));
        D.PressEsc();
    }));
    // Esc does not undo the size: the font table keeps the larger value while the caller is told
    // of no change.
    EXPECT_FALSE(bFonts);
    EXPECT_GT(FontUsage_GetFontSize(fuTitle), size);

    EXPECT_TRUE(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, 1); }, [](TDialogDriver& D) {
        // One step down undoes the step of the first run only because the default size lies on the
        // 0.25 grid; a start at 4.1 would go up to 4.25 and then down to 4.0.
        D.Click(QStringLiteral("Array_Size_Updown_1_Down"));
        D.PressEnter();
    }));
    // True although the size is back where it began: what is reported is that the size was
    // adjusted in this run, not a difference from the start.
    EXPECT_TRUE(bFonts);
    EXPECT_FLOAT_EQ(FontUsage_GetFontSize(fuTitle), size);
}

// The host's hide-expression option is off while the dialog is open and comes back after OK,
// Cancel and an exception.
TEST_F(EditTitleBlockDialogTest, HideExpressionRestored)
{
    TrecZvk4FormInfo_EditTitleBlock info = SongTitle();
    bool bFonts = false;
    for (const bool bOk : {true, false})
    {
        Host.HideExpression = true;
        // Starts as true, so the check below also fails if the driving function never ran.
        bool bSeen = true;
        EXPECT_EQ(RunDialog([&] { return ExecuteEditTitleBlock(info, bFonts, false, -1); },
                            [&](TDialogDriver& D) {
                                bSeen = Host.HideExpression;
                                if (bOk)
                                    D.PressEnter();
                                else
                                    D.PressEsc();
                            }),
                  bOk);
        EXPECT_FALSE(bSeen);
        EXPECT_TRUE(Host.HideExpression);
    }

    // The return type has to be written out because the function only throws; otherwise it would
    // be taken as void and not fit an answer that returns bool.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditTitleBlock>(cForm, [this](TrecZvk4FormInfo_EditTitleBlock&) -> bool {
        EXPECT_FALSE(Host.HideExpression);
        throw std::runtime_error("failed");
    });
    // Called directly, since the answer replaces the dialog and there is nothing to drive. The
    // exception must reach the caller, with the option put back on the way.
    EXPECT_THROW(ExecuteEditTitleBlock(info, bFonts, false, -1), std::runtime_error);
    EXPECT_TRUE(Host.HideExpression);
}
