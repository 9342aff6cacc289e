// The page-decoration dialogs: their texts, OK and Esc, the page number's formats and start
// page, the watermark's opacity, the size warnings, and the free images with their page preview,
// which borrows the program options' item and the panel's slot for one drawing only.

#include "dialogs/TFormZvk5EditPageNumber.h"
#include "dialogs/TFormZvk6EditAnyImage.h"
#include "dialogs/TFormZvk6EditBackImage.h"
#include "dialogs/TFormZvk6EditSignMarker.h"
#include "dialogs/TFormZvk6EditWaterMarker.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "layout/ZvkPageDecorations.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{

// SetUp writes this address to the ini file as ContactHomePage, and TextsOfEachDialog expects it
// in brackets at the end of the eleventh page number format. Both sides use the constant, so it
// can be changed here alone.
const QString cAddress = QStringLiteral("https://soverse.example.org");

using TAnyImages = TrecZvk4ApplicationOptions_Page_AnyImage_Array;
using TAnyImage = TrecZvk4ApplicationOptions_Page_AnyImage;

// Shows a record in a form that is not being executed. The controls are set inside FillQuietly and
// the preview is then drawn by an explicit call, so a test can look at the preview as soon as Fill
// returns.
template <class TForm, class TInfo> void Fill(TForm& AForm, const TInfo& AInfo)
{
    TZvk4HMICommon::FillQuietly(&AForm, [&] { AForm.SetHMIFromInfo(AInfo); });
    AForm.DrawPreview();
}

// The dialogs work on process-wide state: the application and document options, the program
// folder, the dialog seam and the message hook. SetUp brings these to a known start and TearDown
// releases them, so a test may change the options freely without disturbing the next one. A new
// global that a dialog reads should be reset here too.
class PageDecorationDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT, since the program folder, the ini file and the pictures of the tests are
        // built on this folder.
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        ApplicationOptions_Current().SetToDefault();
        DocOptions_Current().Param_Paper.SetToDefault();
        TZvk4DialogSeam::ClearAll();
        // The hook collects the message texts for the tests to compare. It captures this fixture,
        // so TearDown has to clear it before the object is destroyed.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        QFile ini(GetDataRootFolder() + QStringLiteral("ZvkWebAddresses.ini"));
        // Opening for writing creates the file but not a missing folder, so this also checks that
        // the data folder exists. The QFile is closed when SetUp returns, which puts the line on
        // disk before a dialog can ask for it.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("ContactHomePage = " + cAddress.toUtf8() + "\n");
    }
    void TearDown() override
    {
        // The lambda holds a pointer to this fixture; left in place, a message shown after the
        // test would write to a destroyed object.
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
        // FDir deletes its folder when the fixture is destroyed, right after this method, so the
        // program folder must not go on naming it.
        SetProgramFolder(QString());
    }

    // A picture of that size and colour in the test's folder (96 pixels per inch).
    QString Picture(const QString& AName, int AWidth, int AHeight, QRgb AColor = 0xFF2040C0u)
    {
        QImage image(AWidth, AHeight, QImage::Format_RGB32);
        image.fill(AColor);
        // QImage keeps the resolution per metre: 3780 dots per metre times 0.0254 is 96.01 per
        // inch. The size on paper follows directly from it, for example 189 pixels / 3780 = 0.05 m
        // = 50 mm, the width the page preview test expects.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const QString file = FDir.filePath(AName);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used
        // in a function that returns a QString. The file format follows from the suffix in the
        // name.
        EXPECT_TRUE(image.save(file));
        return file;
    }

    // An enabled item of that picture at the top left.
    static TAnyImage Item(const QString& AFile)
    {
        TAnyImage item;
        item.bEnable = true;
        item.SetImageFile(AFile);
        return item;
    }

    QTemporaryDir FDir;
    TFakeDialogHost Host;
    // The texts passed to the message hook since the fixture was made or the list was last
    // cleared, in the order they came.
    QStringList Messages;
};

// Each dialog's texts as the user reads them, one table per dialog: object name and text.
TEST_F(PageDecorationDialogsTest, TextsOfEachDialog)
{
    using TTexts = std::vector<std::pair<const char*, QString>>;
    // Compares the caption and then looks each widget up by its object name. The form comes in as
    // a plain QWidget, so one lambda serves the five dialogs, and the name is streamed into the
    // failure so that a wrong row of the table can be found.
    const auto expectTexts = [](QWidget& AForm, const QString& ACaption, const TTexts& ATexts) {
        const TDialogDriver d(&AForm);
        EXPECT_EQ(d.Caption(), ACaption);
        for (const auto& [name, text] : ATexts)
            EXPECT_EQ(d.Text(QString::fromLatin1(name)), text) << name;
    };

    TFormZvk5EditPageNumber pageNumber;
    Fill(pageNumber, TrecFormInfo_EditPageNumber());
    expectTexts(pageNumber, QStringLiteral("设置页码"),
                {{"rdgFormats", QStringLiteral("页码格式")},
                 {"ledCustomFormat_Label", QStringLiteral("自定义格式：")},
                 {"cbbLocationType_Label", QStringLiteral("位置：")},
                 {"sedStartPageNumber_Label", QStringLiteral("起始页码：")},
                 {"btnPreview", QStringLiteral("预览")},
                 {"btnDefault", QStringLiteral("恢复缺省")}});
    const TDialogDriver pn(&pageNumber);
    // Other tests choose these formats by position, so inserting an item means changing their
    // numbers as well: 4 is the plain page text, 5 the default, 9 the one with {PageNumber+12}, 10
    // the credit line and 12 "自定义", the entry that unlocks the edit.
    EXPECT_EQ(pn.Items(QStringLiteral("rdgFormats")),
              QStringList({QStringLiteral("__ {PageNumber} / {TotalPages} __"),
                           QStringLiteral("《{SongName}》 __ {PageNumber} / {TotalPages} __"),
                           QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页"),
                           QStringLiteral("《{SongName}》 __ {PageNumber} __"),
                           QStringLiteral("第{PageNumber}页"),
                           QStringLiteral("总{TotalPages}页，第{PageNumber}页"),
                           QStringLiteral("{FileName}.zvkabc  __ {PageNumber} / {TotalPages} __"),
                           QStringLiteral("{FileName}.zvkabc  总{TotalPages}页，第{PageNumber}页"),
                           QStringLiteral("{FileName}.zvkabc  __ {PageNumber} / 45 __"),
                           QStringLiteral("《黄河大合唱》 总45页，第{PageNumber+12}页"),
                           QStringLiteral("本谱使用SoVerse简谱软件制作 (") + cAddress + QStringLiteral(")"),
                           QStringLiteral("本谱使用SoVerse简谱软件制作 (__ {PageNumber} / {TotalPages} __)"),
                           QStringLiteral("自定义")}));
    // The position in this list is the stored LocateType: 0 to 2 run left, centre, right along the
    // bottom and 3 to 5 the same along the top. A new record has 1, the bottom centre.
    EXPECT_EQ(pn.Items(QStringLiteral("cbbLocationType")),
              QStringList({QStringLiteral("页面底部左侧"), QStringLiteral("页面底部中央"), QStringLiteral("页面底部右侧"),
                           QStringLiteral("页面顶部左侧"), QStringLiteral("页面顶部中央"),
                           QStringLiteral("页面顶部右侧")}));

    TFormZvk6EditWaterMarker waterMarker;
    Fill(waterMarker, TrecZvk4ApplicationOptions_Page_WaterMarker());
    expectTexts(waterMarker, QStringLiteral("设置水印"),
                {{"ledText_Label", QStringLiteral("文字(可以\\n换行)：")},
                 {"ColorBox_Label", QStringLiteral("颜色：")},
                 {"sedColorTransparency_Label", QStringLiteral("透明度：")},
                 {"ledScale_Label", QStringLiteral("缩放：")},
                 {"lblNote1", QStringLiteral("水印是一种文字，每一页都有，始终是从页面的左上角到右下角。")},
                 {"lblNote2", QStringLiteral("允许使用\\n来换行，从而实现多行文字。")},
                 {"lblNote3", QStringLiteral("水印文字的字体，可以在“编辑菜单，设置文本字体”当中调整。")}});

    TFormZvk6EditSignMarker signMarker;
    Fill(signMarker, TrecZvk4ApplicationOptions_Page_SignMarker());
    expectTexts(signMarker, QStringLiteral("设置落款"),
                {{"ledPictureFile_Label", QStringLiteral("图片：")},
                 {"btnSelectFile", QStringLiteral("…")},
                 {"cbbDrawPos_Label", QStringLiteral("定位：")},
                 {"ledScale_Label", QStringLiteral("缩放：")},
                 {"lblNote", QStringLiteral("落款是一个图片，始终位于最后一页。")}});
    // The first nine entries place the picture on the whole last page, the other nine in the space
    // left on it. The two groups run differently, left to right in the first and right, centre,
    // left in the second, and the OK test picks an entry by its enum value, so the order counts.
    EXPECT_EQ(TDialogDriver(&signMarker).Items(QStringLiteral("cbbDrawPos")),
              QStringList({QStringLiteral("末页-左上"), QStringLiteral("末页-左中"), QStringLiteral("末页-左下"),
                           QStringLiteral("末页-中上"), QStringLiteral("末页-中心"), QStringLiteral("末页-中下"),
                           QStringLiteral("末页-右上"), QStringLiteral("末页-右中"), QStringLiteral("末页-右下"),
                           QStringLiteral("末页剩余空间 - 右上"), QStringLiteral("末页剩余空间 - 右中"),
                           QStringLiteral("末页剩余空间 - 右下"), QStringLiteral("末页剩余空间 - 中上"),
                           QStringLiteral("末页剩余空间 - 中心"), QStringLiteral("末页剩余空间 - 中下"),
                           QStringLiteral("末页剩余空间 - 左上"), QStringLiteral("末页剩余空间 - 左中"),
                           QStringLiteral("末页剩余空间 - 左下")}));

    // Background and free images must offer the same twelve placements in the same order. The
    // tests choose from both boxes with the number of a bbdt value, which works as long as list
    // and enum agree.
    const QStringList placements = {QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("右上"),
                                    QStringLiteral("右下"), QStringLiteral("左中"), QStringLiteral("右中"),
                                    QStringLiteral("中上"), QStringLiteral("中下"), QStringLiteral("中心"),
                                    QStringLiteral("拉伸"), QStringLiteral("平铺"), QStringLiteral("自定义")};
    TFormZvk6EditBackImage backImage;
    Fill(backImage, TrecZvk4ApplicationOptions_Page_BkImage());
    expectTexts(backImage, QStringLiteral("设置背景图片"),
                {{"ledPictureFile_Label", QStringLiteral("图片文件：")},
                 {"cbbDrawPos_Label", QStringLiteral("图片定位：")},
                 {"lblCustom", QStringLiteral("“自定义”定位方式下的参数：")},
                 {"ledAnyPos_PosX_Label", QStringLiteral("位置X(mm)：")},
                 {"ledAnyPos_PosY_Label", QStringLiteral("位置Y(mm)：")},
                 {"ledAnyPos_ScaleX_Label", QStringLiteral("缩放X：")},
                 {"ledAnyPos_ScaleY_Label", QStringLiteral("缩放Y：")},
                 {"sedTransparency_Label", QStringLiteral("透明度：")},
                 {"cbUseTransparentColor", QStringLiteral("启用透明色")},
                 {"ColorBoxTransparentColor_Label", QStringLiteral("透明色：")},
                 {"lblNote1", QStringLiteral("背景图片每一页都有。")},
                 {"lblNote2", QStringLiteral("注意：多彩模式下忽略背景图片。")}});
    EXPECT_EQ(TDialogDriver(&backImage).Items(QStringLiteral("cbbDrawPos")), placements);

    TFormZvk6EditAnyImage anyImage;
    Fill(anyImage, TAnyImages());
    expectTexts(anyImage, QStringLiteral("设置任意图片"),
                {{"cbEnable", QStringLiteral("启用该图片")},
                 {"ledPictureFile_Label", QStringLiteral("文件：")},
                 {"cbbDrawPos_Label", QStringLiteral("页内位置：")},
                 {"lblCustomPos", QStringLiteral("自定义位置(mm)：")},
                 {"ledCustomPosX_Label", QStringLiteral("X：")},
                 {"ledCustomPosY_Label", QStringLiteral("Y：")},
                 {"ledScaleX_Label", QStringLiteral("缩放X：")},
                 {"ledScaleY_Label", QStringLiteral("缩放Y：")},
                 {"sedTransparency_Label", QStringLiteral("透明度：")},
                 {"cbUseTransparentColor", QStringLiteral("透明色：")},
                 {"cbbDrawOrder_Label", QStringLiteral("层序：")},
                 {"cbLayout", QStringLiteral("版心")},
                 {"cbbPages_Label", QStringLiteral("页面：")},
                 {"btnUpdatePreview", QStringLiteral("更新并且预览")},
                 {"lblNote1", QStringLiteral("允许最多8个图片。可以实现背景图片，落款，水印图片，二维码")},
                 {"lblNote2", QStringLiteral("，等等。")},
                 {"lblNote3", QString()},
                 {"lblNote4", QStringLiteral("自定义方式下的XY位置，指的是图片左上角相对于页面左上角的偏")},
                 {"lblNote5", QStringLiteral("移。单位是mm。")}});
    const TDialogDriver ai(&anyImage);
    // The dialog offers its eight fixed places even for an empty record. The row number is the
    // index into Items, so "图片8" is Items[7].
    EXPECT_EQ(ai.Items(QStringLiteral("lstItems")),
              QStringList({QStringLiteral("图片1"), QStringLiteral("图片2"), QStringLiteral("图片3"),
                           QStringLiteral("图片4"), QStringLiteral("图片5"), QStringLiteral("图片6"),
                           QStringLiteral("图片7"), QStringLiteral("图片8")}));
    EXPECT_EQ(ai.Items(QStringLiteral("cbbDrawPos")), placements);
    EXPECT_EQ(ai.Items(QStringLiteral("cbbDrawOrder")),
              QStringList({QStringLiteral("正常"), QStringLiteral("底层"), QStringLiteral("顶层")}));
    // Nine page rules come first, at 0 to 8, followed by the single pages from position 9.
    // Position 11 is therefore "第3页", whose stored page number is 11 - 9 = 2, counted from zero.
    EXPECT_EQ(ai.Items(QStringLiteral("cbbPages")),
              QStringList({QStringLiteral("所有页"), QStringLiteral("仅首页"), QStringLiteral("仅末页"),
                           QStringLiteral("首页和末页"), QStringLiteral("非首页"), QStringLiteral("非末页"),
                           QStringLiteral("中间页"), QStringLiteral("奇数页"), QStringLiteral("偶数页"),
                           QStringLiteral("第1页"), QStringLiteral("第2页"), QStringLiteral("第3页"),
                           QStringLiteral("第4页"), QStringLiteral("第5页"), QStringLiteral("第6页"),
                           QStringLiteral("第7页"), QStringLiteral("第8页"), QStringLiteral("第9页")}));
}

// Without the address setting the eleventh format is the credit line alone.
TEST_F(PageDecorationDialogsTest, CreditFormatWithoutAnAddressSetting)
{
    // Takes away the file SetUp has just written. If that failed, the address would still be found
    // and the check below would say nothing about the missing setting.
    ASSERT_TRUE(QFile::remove(GetDataRootFolder() + QStringLiteral("ZvkWebAddresses.ini")));
    // FormatItems is static, so no form is needed. The address has to be looked up afresh for this
    // to pass, not kept from a test that ran earlier in the same process.
    EXPECT_EQ(TFormZvk5EditPageNumber::FormatItems().at(10), QStringLiteral("本谱使用SoVerse简谱软件制作"));
}

// Each dialog driven: a control changed, then OK gives the change back; Esc returns false and
// leaves the record as it was.
TEST_F(PageDecorationDialogsTest, EachDialogOkAndEsc)
{
    // One row per dialog. The five Execute functions take different record types, so each row
    // hides its own record, actions and checks behind the same call with one bool.
    struct TCase
    {
        const char* Name;
        // Runs the dialog with the action; true when its result and record are as expected.
        std::function<void(bool bOk)> Run;
    };
    // The path is copied into the lambdas that need it. They change nothing in the file, so one
    // picture serves three dialogs and both ways of closing them.
    const QString pic = Picture(QStringLiteral("p.png"), 40, 30);
    const std::vector<TCase> cases = {
        {"page number",
         [](bool bOk) {
             TrecFormInfo_EditPageNumber info;
             // RunDialog takes two actions: the first opens the dialog and yields its result, the
             // second operates the controls while it is open. The same changes are made in both
             // runs and the closing key alone differs, so after Esc the changes are known to have
             // been dropped.
             const bool r = RunDialog([&] { return ExecuteEditPageNumber(info); }, [&](TDialogDriver& d) {
                 d.SetIndex(QStringLiteral("rdgFormats"), 4);
                 d.SetIndex(QStringLiteral("cbbLocationType"), 4);
                 bOk ? d.PressEnter() : d.PressEsc();
             });
             EXPECT_EQ(r, bOk);
             // After Esc the record must equal a newly made one. Comparing with a fresh object
             // keeps the test right if the default format is changed.
             EXPECT_EQ(info.PageFormatStr, bOk ? QStringLiteral("第{PageNumber}页") : TrecFormInfo_EditPageNumber().PageFormatStr);
             EXPECT_EQ(info.LocateType, bOk ? 4 : 1);
         }},
        {"watermark",
         [](bool bOk) {
             TrecZvk4ApplicationOptions_Page_WaterMarker info;
             // The actions below do not touch bEnable. It is set away from the state the test does
             // not want to see, so the check after the dialog shows that neither OK nor Cancel
             // clears it.
             info.bEnable = true;
             const bool r = RunDialog([&] { return ExecuteEditWaterMarker(info); }, [&](TDialogDriver& d) {
                 // In C++ "\\n" is a backslash followed by the letter n, two characters. The user
                 // types them as the dialog's notes describe, and they are stored as typed, not
                 // turned into a real line break.
                 d.SetText(QStringLiteral("ledText"), QStringLiteral("样稿\\n勿传"));
                 d.SetValue(QStringLiteral("sedColorTransparency"), 50);
                 d.SetText(QStringLiteral("ledScale"), QStringLiteral("1.5"));
                 // This row closes the dialog with its buttons where the others use the keys, so
                 // both routes are covered.
                 bOk ? d.Click(QStringLiteral("btnOK")) : d.Click(QStringLiteral("btnCancel"));
             });
             EXPECT_EQ(r, bOk);
             EXPECT_TRUE(info.bEnable);
             EXPECT_EQ(info.Text, bOk ? QStringLiteral("样稿\\n勿传") : QStringLiteral("SoVerse"));
             // 50 percent is 50 * 2.55 = 127.5, expected as alpha 128 or 0x80. Cancel leaves the
             // default alpha 0x30. The grey 0x808080 below the alpha stays the same in both cases.
             EXPECT_EQ(info.Color, bOk ? 0x80808080u : 0x30808080u);
             EXPECT_EQ(info.Scale, bOk ? 1.5f : 1.0f);
         }},
        {"signature",
         [pic](bool bOk) {
             TrecZvk4ApplicationOptions_Page_SignMarker info;
             const TrecZvk4ApplicationOptions_Page_SignMarker before = info;
             const bool r = RunDialog([&] { return ExecuteEditSignMarker(info); }, [&](TDialogDriver& d) {
                 // The path is typed within quotation marks, as it looks when copied from a file
                 // manager. The record must receive it without them.
                 d.SetText(QStringLiteral("ledPictureFile"), QLatin1Char('"') + pic + QLatin1Char('"'));
                 d.SetIndex(QStringLiteral("cbbDrawPos"), int(ssdpMiddleMiddle));
                 bOk ? d.PressEnter() : d.PressEsc();
             });
             EXPECT_EQ(r, bOk);
             EXPECT_EQ(info.ImageFile, bOk ? pic : before.ImageFile);
             EXPECT_EQ(info.DrawPos, bOk ? ssdpMiddleMiddle : ssdpRightBottom);
         }},
        {"background",
         [pic](bool bOk) {
             TrecZvk4ApplicationOptions_Page_BkImage info;
             const TrecZvk4ApplicationOptions_Page_BkImage before = info;
             const bool r = RunDialog([&] { return ExecuteEditBackImage(info); }, [&](TDialogDriver& d) {
                 d.SetText(QStringLiteral("ledPictureFile"), pic);
                 d.SetIndex(QStringLiteral("cbbDrawPos"), int(bbdtCustom));
                 d.SetText(QStringLiteral("ledAnyPos_PosX"), QStringLiteral("12.5"));
                 // Not a number on purpose: with OK the scale must come back as 1.0, which is also
                 // the value that Esc leaves. That is why the check of CustomPos_Scale.Y below
                 // does not depend on bOk.
                 d.SetText(QStringLiteral("ledAnyPos_ScaleY"), QStringLiteral("x"));
                 d.SetValue(QStringLiteral("sedTransparency"), 65);
                 d.SetChecked(QStringLiteral("cbUseTransparentColor"), true);
                 bOk ? d.PressEnter() : d.PressEsc();
             });
             EXPECT_EQ(r, bOk);
             EXPECT_EQ(info.ImageFile, bOk ? pic : before.ImageFile);
             EXPECT_EQ(info.DrawPos.AType, bOk ? bbdtCustom : bbdtStretch);
             EXPECT_EQ(info.DrawPos.CustomPos_Pos.X, bOk ? 12.5f : 0.0f);
             EXPECT_EQ(info.DrawPos.CustomPos_Scale.Y, 1.0f);
             EXPECT_EQ(info.Transparency, bOk ? 65 : 30);
             EXPECT_EQ(info.bUseTransparentColor, bOk);
         }},
        {"free images",
         [pic](bool bOk) {
             TAnyImages info;
             const bool r = RunDialog([&] { return ExecuteEditAnyImage(info); }, [&](TDialogDriver& d) {
                 // The third image is edited and the list is then moved back to the first before
                 // closing. The controls are shared by the eight images, so the edits must be
                 // saved into Items[2] when the selection changes; saving just the selected image
                 // at OK would lose them.
                 d.SetIndex(QStringLiteral("lstItems"), 2);
                 // Enabling comes before the file name because the file edit of an image that is
                 // not enabled is locked, as FreeImageEntriesPagesAndScales checks.
                 d.SetChecked(QStringLiteral("cbEnable"), true);
                 d.SetText(QStringLiteral("ledPictureFile"), pic);
                 d.SetIndex(QStringLiteral("cbbDrawOrder"), int(jdoTop));
                 d.SetIndex(QStringLiteral("lstItems"), 0);
                 d.SetChecked(QStringLiteral("cbLayout"), false);
                 bOk ? d.PressEnter() : d.PressEsc();
             });
             EXPECT_EQ(r, bOk);
             EXPECT_EQ(info.Items[2].bEnable, bOk);
             EXPECT_EQ(info.Items[2].ImageFile, bOk ? pic : QString());
             EXPECT_EQ(info.Items[2].DrawPos_WithinPage.DrawOrder, bOk ? jdoTop : jdoBottom);
             // The first image was selected when the dialog closed. It must still be off, which
             // shows that the tick set for the third image was not carried over to it.
             EXPECT_FALSE(info.Items[0].bEnable);
         }},
    };
    for (const TCase& c : cases)
        for (const bool bOk : {true, false})
        {
            // Names the dialog and the way it was closed in front of each failure, since the
            // checks inside the rows are the same lines for both runs.
            SCOPED_TRACE(std::string(c.Name) + (bOk ? " OK" : " Esc"));
            c.Run(bOk);
        }
}

// A text of 第, {PageNumber+4} and 页 opens with start page 5 and "自定义"; start page 1 makes it
// the format item "第{PageNumber}页"; a format item chosen fills the edit and locks it.
TEST_F(PageDecorationDialogsTest, PageNumberStartPageAndFormats)
{
    TrecFormInfo_EditPageNumber info;
    info.PageFormatStr = QStringLiteral("第{PageNumber+4}页");
    const bool r = RunDialog([&] { return ExecuteEditPageNumber(info); }, [&](TDialogDriver& d) {
        // A start page n is kept in the text as {PageNumber+(n-1)}, so +4 opens as 5. The text
        // with +4 equals no item of the list, which leaves "自定义" at position 12 and the edit open
        // for typing.
        EXPECT_EQ(d.Index(QStringLiteral("rdgFormats")), 12);
        EXPECT_EQ(d.Text(QStringLiteral("sedStartPageNumber")), QStringLiteral("5"));
        EXPECT_TRUE(d.IsEnabled(QStringLiteral("ledCustomFormat")));
        // With start page 1 the offset is 0 and must vanish altogether, not remain as "+0";
        // otherwise the text would not match the format item.
        d.SetValue(QStringLiteral("sedStartPageNumber"), 1);
        EXPECT_EQ(d.Text(QStringLiteral("ledCustomFormat")), QStringLiteral("第{PageNumber}页"));
        d.PressEnter();
    });
    ASSERT_TRUE(r);
    EXPECT_EQ(info.PageFormatStr, QStringLiteral("第{PageNumber}页"));

    // A stored text equal to an item but for ASCII case selects the item.
    TFormZvk5EditPageNumber form;
    TrecFormInfo_EditPageNumber upper;
    upper.PageFormatStr = QStringLiteral("__ {PAGENUMBER} / {totalpages} __");
    Fill(form, upper);
    EXPECT_EQ(form.rdgFormats->ItemIndex(), 0);
    EXPECT_FALSE(form.ledCustomFormat->isEnabled());
    const TDialogDriver d(&form);
    // This item brings its own offset of 12, that is start page 13. Setting the start page to 3
    // below has to replace the offset by 3 - 1 = 2 and leave the other text alone, including the
    // fixed 45 pages.
    d.SetIndex(QStringLiteral("rdgFormats"), 9);
    EXPECT_EQ(form.ledCustomFormat->text(), QStringLiteral("《黄河大合唱》 总45页，第{PageNumber+12}页"));
    d.SetValue(QStringLiteral("sedStartPageNumber"), 3);
    EXPECT_EQ(form.ledCustomFormat->text(), QStringLiteral("《黄河大合唱》 总45页，第{PageNumber+2}页"));
    // Choosing "自定义" has to come before the typing below, since the edit is locked while a format
    // item is selected.
    d.SetIndex(QStringLiteral("rdgFormats"), 12);
    EXPECT_TRUE(form.ledCustomFormat->isEnabled());
    d.SetText(QStringLiteral("ledCustomFormat"), QStringLiteral("P{PageNumber}"));
    d.SetIndex(QStringLiteral("cbbLocationType"), 5);
    TrecFormInfo_EditPageNumber back;
    form.GetInfoFromHMI(back);
    EXPECT_EQ(back.PageFormatStr, QStringLiteral("P{PageNumber}"));
    EXPECT_EQ(back.LocateType, 5);
    // The preview asks the window for the working text at the location on a page the size of
    // the preview box.
    ASSERT_FALSE(Host.PageNumbers.isEmpty());
    EXPECT_EQ(Host.PageNumbers.last().Text, QStringLiteral("P{PageNumber}"));
    EXPECT_EQ(Host.PageNumbers.last().Location, 5);
    // The host receives millimetres, while the preview box is measured in pixels. The tolerance
    // allows for rounding in the conversion.
    EXPECT_NEAR(Host.PageNumbers.last().PageSize_mm.width(), TZvk4HMICommon::Pixel2mm(form.imgPreview->width()), 0.01);
    // "恢复缺省" gives the record's defaults.
    d.Click(QStringLiteral("btnDefault"));
    form.GetInfoFromHMI(back);
    EXPECT_EQ(back.PageFormatStr, TrecFormInfo_EditPageNumber().PageFormatStr);
    // The default text is itself one of the formats, the one at position 5, so the selection must
    // move there from "自定义" and not just the edit change.
    EXPECT_EQ(form.rdgFormats->ItemIndex(), 5);
}

// The opacity in percent is the colour's alpha over 2.55 both ways; the scales fall back to 1.0
// and step by 0.05 on their grid.
TEST_F(PageDecorationDialogsTest, WatermarkOpacityAndScale)
{
    // Alpha is the value put in, Shown the percentage in the spin box and Back the alpha read out
    // again. Alpha and Back may differ, because 101 percentages cannot stand for 256 alphas.
    struct TCase
    {
        std::uint32_t Alpha;
        int Shown;
        std::uint32_t Back;
    };
    // 48 / 2.55 = 18.8 shows 19, and 19 * 2.55 = 48.45 gives 48 again. 96 / 2.55 = 37.6 shows 38,
    // but 38 * 2.55 = 96.9 gives 97, so an untouched colour may move by one. The two ends, 0 and
    // 255, must come back exactly.
    for (const TCase& c : {TCase{48, 19, 48}, TCase{96, 38, 97}, TCase{255, 100, 255}, TCase{0, 0, 0}})
    {
        SCOPED_TRACE(c.Alpha);
        TrecZvk4ApplicationOptions_Page_WaterMarker info;
        // The alpha is the top byte. The three colour bytes differ from one another, so a swapped
        // or lost channel would show in the comparison below.
        info.Color = (c.Alpha << 24) | 0x00123456u;
        TFormZvk6EditWaterMarker form;
        Fill(form, info);
        EXPECT_EQ(form.sedColorTransparency->value(), c.Shown);
        TrecZvk4ApplicationOptions_Page_WaterMarker back;
        form.GetInfoFromHMI(back);
        EXPECT_EQ(back.Color, (c.Back << 24) | 0x00123456u);
    }
    TFormZvk6EditWaterMarker form;
    Fill(form, TrecZvk4ApplicationOptions_Page_WaterMarker());
    // A value off the grid goes to the next multiple of 0.05, so 1.02 becomes 1.05 and not 1.07.
    // Step(false) is the upward step here; 9.99 likewise goes to 10.00.
    form.ledScale->setText(QStringLiteral("1.02"));
    form.udScale->Step(false);
    EXPECT_EQ(form.ledScale->text(), QStringLiteral("1.05"));
    form.ledScale->setText(QStringLiteral("9.99"));
    form.udScale->Step(false);
    EXPECT_EQ(form.ledScale->text(), QStringLiteral("10.00"));
    form.ledScale->setText(QStringLiteral("big"));
    TrecZvk4ApplicationOptions_Page_WaterMarker back;
    form.GetInfoFromHMI(back);
    EXPECT_EQ(back.Scale, 1.0f);
}

// Pictures larger than the dialog's bound give the warning with the bound and the size, and
// the dialog still closes with OK; a picture within it or missing says nothing.
TEST_F(PageDecorationDialogsTest, PictureSizeWarnings)
{
    const QString wide = Picture(QStringLiteral("wide.png"), 2500, 40);
    // 1800 pixels lies between the two bounds: within the 2000 of the background but over the 1500
    // of the signature. The same file must therefore warn in one dialog and pass silently in the
    // other.
    const QString mid = Picture(QStringLiteral("mid.png"), 1800, 40);
    // Builds the expected message in full. Chained arg() calls fill the lowest place marker still
    // open, so their order must stay file, bound, width, height.
    const auto warning = [](const QString& AFile, int AMax, int W, int H) {
        return QStringLiteral("警告：图像文件太大！\r\n%1\r\n\r\n图像的高度和宽度不宜超过%2像素。\r\n而目前的大小是%3x%4像素。"
                              "\r\n\r\n图像太大，会导致运行变慢，甚至崩溃。\r\n建议更换图像文件。")
            .arg(AFile)
            .arg(AMax)
            .arg(W)
            .arg(H);
    };
    struct TCase
    {
        const char* Dialog;
        QString File;
        // The complete list of messages expected; an empty list means the dialog must stay silent.
        QStringList Said;
    };
    const std::vector<TCase> cases = {
        {"background", wide, {warning(wide, 2000, 2500, 40)}},
        {"background", mid, {}},
        {"signature", mid, {warning(mid, 1500, 1800, 40)}},
        {"signature", FDir.filePath(QStringLiteral("none.png")), {}},
        {"free image", wide, {warning(wide, 2000, 2500, 40)}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.Dialog) + " " + c.File.toStdString());
        // The hook appends for the whole test, so the messages of the previous row have to go
        // before the next dialog runs.
        Messages.clear();
        // Made a std::string so that the comparisons below look at the characters; == on two const
        // char* would compare addresses.
        const std::string dialog = c.Dialog;
        // Shared by the three dialogs, which name their file edit alike. The free images need the
        // tick first, since their edit is locked for an image that is not enabled.
        const auto ok = [&](TDialogDriver& d) {
            if (dialog == "free image")
                d.SetChecked(QStringLiteral("cbEnable"), true);
            d.SetText(QStringLiteral("ledPictureFile"), c.File);
            d.PressEnter();
        };
        bool r = false;
        if (dialog == "background")
        {
            TrecZvk4ApplicationOptions_Page_BkImage info;
            r = RunDialog([&] { return ExecuteEditBackImage(info); }, ok);
            // The name is returned in spite of a warning or a missing file: the warning informs
            // the user and does not reject the choice.
            EXPECT_EQ(info.ImageFile, c.File);
        }
        else if (dialog == "signature")
        {
            TrecZvk4ApplicationOptions_Page_SignMarker info;
            r = RunDialog([&] { return ExecuteEditSignMarker(info); }, ok);
            EXPECT_EQ(info.ImageFile, c.File);
        }
        else
        {
            TAnyImages info;
            r = RunDialog([&] { return ExecuteEditAnyImage(info); }, ok);
            EXPECT_EQ(info.Items[0].ImageFile, c.File);
        }
        EXPECT_TRUE(r);
        // Comparing the whole list also catches a warning that is given twice, for instance once
        // while typing and again at OK.
        EXPECT_EQ(Messages, c.Said);
    }
}

// "图片8" is stored, previewed and returned like the others; "第3页" is stored as a custom page
// 2 and shown again; scales of 80 come back as 50, text as 1.0.
TEST_F(PageDecorationDialogsTest, FreeImageEntriesPagesAndScales)
{
    const QString pic = Picture(QStringLiteral("p8.png"), 96, 48);
    QList<TAnyImage> seen;
    // Called when the page images are rebuilt. It stores a copy of the eighth item of the global
    // options at that moment, which is the one way to see the borrowed item, as it is gone again
    // once the drawing is over.
    Host.OnPageImagesUpdate = [&] { seen << ApplicationOptions_Current().Page.AnyImages.Items[7]; };
    TAnyImages info;
    const bool r = RunDialog([&] { return ExecuteEditAnyImage(info); }, [&](TDialogDriver& d) {
        d.SetIndex(QStringLiteral("lstItems"), 7);
        d.SetChecked(QStringLiteral("cbEnable"), true);
        d.SetText(QStringLiteral("ledPictureFile"), pic);
        d.SetIndex(QStringLiteral("cbbPages"), 11);
        // Two kinds of bad scale: 80 is a number over the limit and is cut to 50, while "?" is no
        // number and falls back to 1.0.
        d.SetText(QStringLiteral("ledScaleX"), QStringLiteral("80"));
        d.SetText(QStringLiteral("ledScaleY"), QStringLiteral("?"));
        d.PressEnter();
    });
    ASSERT_TRUE(r);
    const TAnyImage& item = info.Items[7];
    EXPECT_TRUE(item.bEnable);
    EXPECT_EQ(item.ImageFile, pic);
    EXPECT_EQ(item.PagesInfo.AType, dtpCustom);
    EXPECT_EQ(item.PagesInfo.CustomPage, 2);
    EXPECT_EQ(item.Scale.X, 50.0f);
    EXPECT_EQ(item.Scale.Y, 1.0f);
    // The eighth item was in the options while the panel rebuilt, and is gone again.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().ImageFile, pic);
    // info is the record of the dialog and the options are a different object. SetUp left the
    // options at their defaults, so an enabled item here would mean that the preview had not put
    // its loan back.
    EXPECT_FALSE(ApplicationOptions_Current().Page.AnyImages.Items[7].bEnable);

    // Opens the dialog again on the record just returned, to check the way from record to
    // controls: the stored page 2 must be shown as "第3页" and the scale with two decimals.
    RunDialog([&] { return ExecuteEditAnyImage(info); }, [&](TDialogDriver& d) {
        d.SetIndex(QStringLiteral("lstItems"), 7);
        EXPECT_EQ(d.Text(QStringLiteral("cbbPages")), QStringLiteral("第3页"));
        EXPECT_EQ(d.Text(QStringLiteral("ledScaleX")), QStringLiteral("50.00"));
        // The neighbouring image was not edited. Its controls must show its own defaults and not
        // what "图片8" has just displayed.
        d.SetIndex(QStringLiteral("lstItems"), 6);
        EXPECT_EQ(d.Text(QStringLiteral("cbbPages")), QStringLiteral("所有页"));
        EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledPictureFile")));
        d.PressEsc();
    });
}

// The page preview: the item's placement from the panel drawn in red on the white paper, its
// sizes in the label, the custom position filled from it; the options' item and the panel's
// slot are put back after the drawing, also when the picture cannot be read.
TEST_F(PageDecorationDialogsTest, FreeImagePagePreviewBorrowsTheOptionsForOneDrawing)
{
    // Green for the old picture and blue for the new one, so that the two cached bitmaps cannot be
    // equal by chance.
    const QString oldPic = Picture(QStringLiteral("old.png"), 40, 40, 0xFF00FF00u);
    TAnyImage old = Item(oldPic);
    ApplicationOptions_Current().Page.AnyImages.Items[1] = old;
    // Fills the slot from the options before a dialog exists. This gives the test a real bitmap to
    // lose: if oldSlot were null, a slot that was merely cleared would pass the comparisons
    // further down.
    Host.ForAnyImage_UpdatePageBmpArray();
    const QImage oldSlot = Host.PageImages.ForAnyImage_CachedPageBmpArray[1].CachedBmp;
    ASSERT_FALSE(oldSlot.isNull());

    // 189 x 94.5 pixels at 96 per inch: 50 x 25 mm, at the bottom right of an A4 page.
    const QString pic = Picture(QStringLiteral("new.png"), 189, 95, 0xFF0000FFu);
    TAnyImages images;
    images.Items[1] = Item(pic);
    images.Items[1].DrawPos_WithinPage.AType = bbdtRightBottom;
    TFormZvk6EditAnyImage form;
    // The row is chosen before Fill so that the second image is the one shown and drawn. The
    // ASSERT on ItemIndex makes sure that filling the form has kept it, since the sizes below
    // belong to that image.
    form.lstItems->setCurrentRow(1);
    Fill(form, images);
    ASSERT_EQ(form.ItemIndex(), 1);
    const TGPRectF b = form.PreviewBounds();
    // On A4 the right edge is at 210 mm, so a picture 50 mm wide starts at 210 - 50 = 160. Its
    // lower edge must meet the page's at 297 mm.
    EXPECT_NEAR(b.X, 160.0f, 0.1f);
    EXPECT_NEAR(b.Width, 50.0f, 0.1f);
    EXPECT_NEAR(b.Y + b.Height, 297.0f, 0.1f);
    // Height and Y are taken from the bounds because a file has whole pixels: 95 / 3780 is 25.13
    // mm, not 25, which puts the top near 271.9 mm.
    EXPECT_EQ(form.lblSizeAndPos->text(),
              QStringLiteral("PageSize=210.0x297.0 ImgSize=50.0x%1 ImgPos=160.0,%2")
                  .arg(QString::number(b.Height, 'f', 1), QString::number(b.Y, 'f', 1)));
    // The placement is bottom right and not custom, yet the position edit shows where the image
    // landed, so a user who changes to custom starts from the present place.
    EXPECT_EQ(form.ledCustomPosX->text(), QStringLiteral("160.0"));
    // The drawing ended within Fill, so by now both the options and the panel's slot must hold the
    // old green picture again.
    EXPECT_EQ(ApplicationOptions_Current().Page.AnyImages.Items[1].ImageFile, oldPic);
    EXPECT_EQ(Host.PageImages.ForAnyImage_CachedPageBmpArray[1].CachedBmp, oldSlot);

    // Pixel probes: red over the item's place near the paper's bottom right, grey around the
    // paper, white paper elsewhere.
    const QImage page = form.imgPreviewPage->Picture();
    const auto at = [&](int X, int Y) { return QColor(page.pixel(X, Y)); };
    const QColor corner = at(2, 2);
    EXPECT_EQ(corner.rgb(), qRgb(0x80, 0x80, 0x80));
    int red = 0;
    int white = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
        {
            const QColor c = at(x, y);
            // Finds the placement by a range and not by one exact red, which leaves room for
            // blended pixels. The picture's blue has no red, and the grey border has 128, so
            // neither is counted.
            if (c.red() > 200 && c.green() < 200 && c.blue() < 200)
            {
                ++red;
                // The image begins at 160 / 210 = 76 percent of the paper's width and about 272 /
                // 297 = 92 percent of its height. Right half and lowest quarter are therefore
                // loose limits that hold in spite of the grey border.
                EXPECT_GT(x, page.width() / 2) << y;
                EXPECT_GT(y, page.height() * 3 / 4) << x;
            }
            else if (c.rgb() == qRgb(255, 255, 255))
                ++white;
        }
    EXPECT_GT(red, 50);
    // The image covers about 50 * 25 / (210 * 297) = 2 percent of the page, so ten times as much
    // white still leaves a wide margin.
    EXPECT_GT(white, red * 10);

    // A picture that cannot be read: no placement, an empty picture preview, nothing changed.
    QFile bad(FDir.filePath(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    // Closed before the form sees the name, so that the text is on disk and the picture fails
    // because of its content.
    bad.close();
    bool bSeenBad = false;
    // Assigns on each call, so bSeenBad tells about the latest rebuild. It must have run with the
    // unreadable file in the options; a further rebuild after the old item was put back would turn
    // the flag to false.
    Host.OnPageImagesUpdate = [&] {
        bSeenBad = ApplicationOptions_Current().Page.AnyImages.Items[1].ImageFile == bad.fileName();
    };
    const TDialogDriver d(&form);
    d.SetText(QStringLiteral("ledPictureFile"), bad.fileName());
    EXPECT_TRUE(bSeenBad);
    // A width of 0 stands for no placement. The label then still gives the paper size but zeros
    // for the image.
    EXPECT_EQ(form.PreviewBounds().Width, 0.0f);
    EXPECT_EQ(form.lblSizeAndPos->text(), QStringLiteral("PageSize=210.0x297.0 ImgSize=0.0x0.0 ImgPos=0.0,0.0"));
    // Looks at every seventh pixel in both directions, enough to notice a leftover of the previous
    // picture. The ASSERT stops at the first wrong pixel instead of reporting thousands.
    const QImage picture = form.imgPreviewPicture->Picture();
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            ASSERT_EQ(QColor(picture.pixel(x, y)).rgb(), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(ApplicationOptions_Current().Page.AnyImages.Items[1].ImageFile, oldPic);
    EXPECT_EQ(Host.PageImages.ForAnyImage_CachedPageBmpArray[1].CachedBmp, oldSlot);
    // The page then draws none: the slot of that item is cleared.
    TrecBmpInfoForAnyImage slot;
    // Calls the page's own slot update directly with a local slot, apart from the dialog and the
    // host.
    EXPECT_FALSE(ForAnyImage_UpdateSlot(slot, Item(bad.fileName()), DocOptions_Current().Param_Paper));
    EXPECT_TRUE(slot.CachedBmp.isNull());

    // A custom placement keeps the typed position.
    d.SetText(QStringLiteral("ledPictureFile"), pic);
    d.SetIndex(QStringLiteral("cbbDrawPos"), int(bbdtCustom));
    d.SetText(QStringLiteral("ledCustomPosX"), QStringLiteral("33"));
    // Still "33" and not "33.0": with custom placement the preview reads this edit and must not
    // write to it, or the text would change under the user's typing. The bounds then start 33 mm
    // from the left edge of the page.
    EXPECT_EQ(form.ledCustomPosX->text(), QStringLiteral("33"));
    EXPECT_NEAR(form.PreviewBounds().X, 33.0f, 0.01f);
}

// Without a score panel the page shows no placement and nothing is borrowed.
TEST_F(PageDecorationDialogsTest, FreeImagePreviewWithoutAPanel)
{
    // Set before the form is made and filled, so the first preview already runs without a panel.
    Host.bHasScorePanel = false;
    TAnyImages images;
    images.Items[0] = Item(Picture(QStringLiteral("a.png"), 30, 30));
    TFormZvk6EditAnyImage form;
    Fill(form, images);
    EXPECT_EQ(form.PreviewBounds().Width, 0.0f);
    EXPECT_FALSE(ApplicationOptions_Current().Page.AnyImages.Items[0].bEnable);
    // The picture preview shows the picture all the same.
    const QImage picture = form.imgPreviewPicture->Picture();
    // The picture's own colour, the default of Picture(), is expected in the centre, where the
    // margin around a fitted picture does not reach.
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)).rgb(), qRgb(0x20, 0x40, 0xC0));
}

// "…" opens the picture dialog in the program's image folder when the file named does not
// exist, in the file's own folder when it does; a cancelled choice leaves the name.
TEST_F(PageDecorationDialogsTest, PictureChoiceStartsInTheRightFolder)
{
    const QString pic = Picture(QStringLiteral("sub.png"), 10, 10);
    // The folder must exist because canonicalPath(), used in the comparison below, gives an empty
    // string for a path that does not.
    ASSERT_TRUE(QDir().mkpath(GetImageFolder()));
    for (const QString& start : {QStringLiteral("missing.png"), pic})
    {
        SCOPED_TRACE(start.toStdString());
        TrecZvk4ApplicationOptions_Page_SignMarker info;
        info.SetImageFile(start);
        RunDialog([&] { return ExecuteEditSignMarker(info); }, [&](TDialogDriver& d) {
            // Clicking "…" opens a second modal dialog, and the click does not return until that
            // one is closed. It is therefore the opening action of a nested RunDialog, whose
            // second action handles the file dialog; the true it returns is not used.
            RunDialog([&] { d.Click(QStringLiteral("btnSelectFile")); return true; }, [&](TDialogDriver& f) {
                EXPECT_EQ(f.Caption(), QStringLiteral("打开图片文件"));
                auto* dialog = qobject_cast<QFileDialog*>(f.Widget());
                ASSERT_NE(dialog, nullptr);
                const QString expected = start == pic ? FDir.path() : GetImageFolder();
                // Both sides are made canonical because the temporary folder may be reached
                // through a symbolic link, and the same folder would then have two spellings.
                EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(expected).canonicalPath());
                EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("jpg"));
                f.PressEsc();
            });
            // Esc in the file dialog must leave the edit as it was, also for the name whose file
            // does not exist.
            EXPECT_EQ(d.Text(QStringLiteral("ledPictureFile")), start);
            d.PressEsc();
        });
    }
}

} // namespace
