// The page decorations set through their dialogs and put into the program options as the
// options dialog puts them on OK: a page number at the top centre starting at 5, a red watermark
// and a blue picture on the first page only, in the image export of a two-page document
// (PageDecorations_Page1.png and PageDecorations_Page2.png in the artifacts folder).

#include "app/TFormZvk4Main.h"
#include "dialogs/TFormZvk5EditPageNumber.h"
#include "dialogs/TFormZvk6EditAnyImage.h"
#include "dialogs/TFormZvk6EditWaterMarker.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/app/ExportCommandFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXColorBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace
{

// The pictures' resolution, from the exported page's width.
float gDpi = 96.0f;

int Px(float AMm)
{
    return int(AMm * gDpi / 25.4f);
}

class PageDecorationsWindowTest : public TExportCommandFixture
{
protected:
    PageDecorationsWindowTest() : TExportCommandFixture(ofhtExportToImage_After) {}

    void SetUp() override
    {
        TExportCommandFixture::SetUp();
        TFormZvk4Main::SelectFormatAndResHook = [](TrecZvk4FormInfo_SelectFormatAndRes&, int& APageIndex) {
            APageIndex = -1;
            return true;
        };
    }
    void TearDown() override
    {
        TFormZvk4Main::SelectFormatAndResHook = nullptr;
        TZvk4DialogSeam::ClearAll();
        ApplicationOptions_Current().SetToDefault();
        TExportCommandFixture::TearDown();
    }
};

// Dark pixels (the score's ink) in the rectangle of millimetres.
int InkIn(const QImage& APage, float X, float Y, float W, float H)
{
    int n = 0;
    for (int y = Px(Y); y < Px(Y + H); ++y)
        for (int x = Px(X); x < Px(X + W); ++x)
            if (qGray(APage.pixel(x, y)) < 100)
                ++n;
    return n;
}

// Pixels whose red stands out over green and blue, in the rectangle of millimetres.
int ReddishIn(const QImage& APage, float X, float Y, float W, float H)
{
    int n = 0;
    for (int y = Px(Y); y < Px(Y + H); ++y)
        for (int x = Px(X); x < Px(X + W); ++x)
        {
            const QRgb c = APage.pixel(x, y);
            if (qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40)
                ++n;
        }
    return n;
}

bool IsPictureBlue(QRgb AColor)
{
    return qBlue(AColor) > 150 && qBlue(AColor) > qRed(AColor) + 60 && qGreen(AColor) < 120;
}

} // namespace

TEST_F(PageDecorationsWindowTest, DecorationsSetThroughTheDialogsAreDrawnWhereTheySay)
{
    const QStringList doc = {ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                             QStringLiteral("Title = 两页"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                             QStringLiteral(".Voice"), QStringLiteral("1 2 3 4 | 5 6 7 1' | $(False,0,1,True)"),
                             QStringLiteral("3 3 4 5 | 5 4 3 2 |] $"), QString(), QStringLiteral(".Words"), QString()};
    const QString file = FDir.filePath(QStringLiteral("two_pages.zvkabc"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_EncodeFileLines(doc));
    }
    TFormZvk4Main* w = OpenFile(file);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(w->GetSimpleBuffer()->GetPagesCount(), 2);

    // 100 x 50 mm of blue at 96 pixels per inch.
    QImage blue(378, 189, QImage::Format_RGB32);
    blue.fill(0xFF2040C0u);
    blue.setDotsPerMeterX(3780);
    blue.setDotsPerMeterY(3780);
    const QString picture = FDir.filePath(QStringLiteral("blue.png"));
    ASSERT_TRUE(blue.save(picture));

    TrecFormInfo_EditPageNumber pageNumber;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditPageNumber(pageNumber, w); }, [](TDialogDriver& d) {
        d.SetIndex(QStringLiteral("rdgFormats"), 4);
        d.SetValue(QStringLiteral("sedStartPageNumber"), 5);
        d.SetIndex(QStringLiteral("cbbLocationType"), 4);
        EXPECT_EQ(d.Text(QStringLiteral("cbbLocationType")), QStringLiteral("页面顶部中央"));
        d.PressEnter();
    }));
    ASSERT_EQ(pageNumber.PageFormatStr, QStringLiteral("第{PageNumber+4}页"));

    TrecZvk4ApplicationOptions_Page_WaterMarker waterMarker = ApplicationOptions_Current().Page.WaterMarker;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditWaterMarker(waterMarker, w); }, [](TDialogDriver& d) {
        d.SetText(QStringLiteral("ledText"), QStringLiteral("SoVerse 样稿"));
        auto* colours = d.Find<TQXColorBox>(QStringLiteral("ColorBox"));
        ASSERT_NE(colours, nullptr);
        int red = -1;
        for (int i = 0; i < colours->count() && red < 0; ++i)
            if (colours->ItemColor(i) == 0x000000FFu)
                red = i;
        ASSERT_GE(red, 0);
        d.SetIndex(QStringLiteral("ColorBox"), red);
        d.SetValue(QStringLiteral("sedColorTransparency"), 60);
        d.PressEnter();
    }));

    TrecZvk4ApplicationOptions_Page_AnyImage_Array images = ApplicationOptions_Current().Page.AnyImages;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditAnyImage(images, w); }, [&](TDialogDriver& d) {
        d.SetChecked(QStringLiteral("cbEnable"), true);
        d.SetText(QStringLiteral("ledPictureFile"), picture);
        d.SetIndex(QStringLiteral("cbbDrawPos"), int(bbdtLefBottom));
        d.SetIndex(QStringLiteral("cbbPages"), int(dtpFirstPageOnly));
        EXPECT_EQ(d.Text(QStringLiteral("lblSizeAndPos")),
                  QStringLiteral("PageSize=210.0x297.0 ImgSize=100.0x50.0 ImgPos=0.0,247.0"));
        d.PressEnter();
    }));
    // The preview borrowed nothing for good.
    EXPECT_FALSE(ApplicationOptions_Current().Page.AnyImages.Items[0].bEnable);

    // The options dialog's OK: its check boxes on, the dialogs' records in place of its own.
    TZvk4DialogSeam::SetAnswer<TrecZvk4ApplicationOptions>(
        QStringLiteral("TZvk4FormEditApplicationOptions"), [&](TrecZvk4ApplicationOptions& O) {
            O.Page.HeadAndFoot.bEnable = true;
            O.Page.HeadAndFoot.SetText(pageNumber.PageFormatStr);
            O.Page.HeadAndFoot.LocateType = pageNumber.LocateType;
            O.Page.WaterMarker = waterMarker;
            O.Page.WaterMarker.bEnable = true;
            O.Page.AnyImages = images;
            O.Page.AnyImages.bEnable = true;
            return true;
        });
    ASSERT_TRUE(w->Operation_EditApplicationOptions(0));
    QApplication::processEvents();

    DialogAnswer = QDir(OutDir).filePath(QStringLiteral("deco.png"));
    ASSERT_TRUE(w->Operation_ExportAllPagesToImageFile2()) << Messages.join(QLatin1Char('|')).toStdString();
    const QImage page1(QDir(OutDir).filePath(QStringLiteral("deco_Page1.png")));
    const QImage page2(QDir(OutDir).filePath(QStringLiteral("deco_Page2.png")));
    ASSERT_FALSE(page1.isNull());
    ASSERT_EQ(page2.size(), page1.size());
    gDpi = float(page1.width()) * 25.4f / 210.0f;
    ASSERT_NEAR(float(page1.height()) * 25.4f / gDpi, 297.0f, 0.5f);
    page1.save(QDir(ArtifactsDir()).filePath(QStringLiteral("PageDecorations_Page1.png")));
    page2.save(QDir(ArtifactsDir()).filePath(QStringLiteral("PageDecorations_Page2.png")));

    // The page number in the top margin's middle, differing by page ("第5页", "第6页"), none at
    // its sides.
    for (const QImage* page : {&page1, &page2})
    {
        EXPECT_GT(InkIn(*page, 85, 8, 40, 10), 20);
        EXPECT_EQ(InkIn(*page, 0, 0, 70, 18), 0);
        EXPECT_EQ(InkIn(*page, 140, 0, 70, 18), 0);
    }
    EXPECT_NE(page1.copy(Px(85), Px(8), Px(40), Px(10)), page2.copy(Px(85), Px(8), Px(40), Px(10)));

    // The watermark across the middle of both pages, nothing red in the corners.
    for (const QImage* page : {&page1, &page2})
    {
        EXPECT_GT(ReddishIn(*page, 80, 120, 50, 60), 500);
        EXPECT_EQ(ReddishIn(*page, 150, 0, 60, 40), 0);
    }

    // The picture at the bottom left of the first page only.
    for (const auto& [x, y] : {std::pair{5.0f, 252.0f}, {95.0f, 292.0f}, {50.0f, 270.0f}})
    {
        EXPECT_TRUE(IsPictureBlue(page1.pixel(Px(x), Px(y)))) << x << "," << y;
        EXPECT_FALSE(IsPictureBlue(page2.pixel(Px(x), Px(y)))) << x << "," << y;
    }
    EXPECT_FALSE(IsPictureBlue(page1.pixel(Px(105), Px(270))));
    EXPECT_FALSE(IsPictureBlue(page1.pixel(Px(50), Px(240))));
    int bluePage2 = 0;
    for (int y = 0; y < page2.height(); y += 3)
        for (int x = 0; x < page2.width(); x += 3)
            bluePage2 += IsPictureBlue(page2.pixel(x, y)) ? 1 : 0;
    EXPECT_EQ(bluePage2, 0);
}
