/*
 * Runs the image export against scores laid out in memory and checks the files it writes, the
 * dialogs it asks for and the messages it shows. A fixture method fills an export context, scripts
 * the format dialog through a callback and hands the command a fake host that records the calls it
 * gets. Written images are read back through Pil_ImageInfo or QImage and compared with sizes
 * worked out from paper and DPI. The last tests drive a separate export program and rerun a
 * disabled test in its own mount namespace, where writes can be made to fail. Document options and
 * reference marks are global state, so tests that change them must put them back.
 */
#include "io/export/ZvkImageExport.h"

#include "foundation/TrecZvk4ApplicationOptions_General.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/ZvkExportCommon.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LaidOutScore.h"
#include "tests/support/MountNamespace.h"
#include "tests/support/PageImages.h"
#include "tests/support/PilImage.h"
#include "tests/tools/render_page.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cmath>
#include <optional>
#include <vector>

namespace
{

const QString cOnePage = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc");
const QString cThreePages = QStringLiteral(SOVERSE_TEST_DATA_DIR "/export/three_pages.zvkabc");
const QString cJoy = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc");

// Messages are compared as whole strings, so the full stops and the \r\n breaks here have to match
// the export's text exactly. The tests append the line with DPI and paper size to this prefix.
const QString cFailurePrefix = QStringLiteral("导出图像操作失败！\r\n原因可能是分辨率设定太高，或者页面尺寸太大，或者指定页超范围.\r\n"
                                              "可以降低分辨率重新导出，或者换台电脑导出.\r\n");

// The save dialog answers Answer with the filter AnswerFilter (0: the one shown first).
class TFakeHost : public IZvkExportHost
{
public:
    // Records the hint before answering, so a declined hint is still counted. Any type other than
    // ofhtExportToImage_Before gets bAfter.
    bool OperationHint(TZvk4OperationHintType AType, const QString& ADetail) override
    {
        Hints.push_back({AType, ADetail});
        return AType == ofhtExportToImage_Before ? bBefore : bAfter;
    }
    bool CheckBeforeExportOrPrint() override { return bCheck; }
    QString AskSaveFileName(const TrecZvkExportSaveDialog& ADialog) override
    {
        Dialogs.push_back(ADialog);
        return Answer;
    }
    // Filter indexes count from 1, which leaves 0 free to mean that the user did not touch the
    // filter. The call is passed on to AskSaveFileName, so both ways of asking end up in Dialogs.
    QString AskSaveFileNameAndFilter(const TrecZvkExportSaveDialog& ADialog, int& AFilterIndex) override
    {
        AFilterIndex = AnswerFilter > 0 ? AnswerFilter : ADialog.FilterIndex;
        return AskSaveFileName(ADialog);
    }
    void ShowMessage(const QString& AText) override { Messages << AText; }
    void AutoSaveNow() override { ++AutoSaves; }
    void ShowWaitPanel(const QString&) override { ++WaitShown; }
    void HideWaitPanel() override { ++WaitHidden; }
    void RedrawAll() override {}
    void ShowFileInFolder(const QString& AFileName) override { Shown << AFileName; }

    // Left empty, this plays a cancelled save dialog.
    QString Answer;
    int AnswerFilter = 0;
    bool bBefore = true;
    bool bCheck = true;
    // Yes to the notice after the export is what leads to ShowFileInFolder, so a test that expects
    // an entry in Shown must set this to true.
    bool bAfter = false;
    std::vector<std::pair<TZvk4OperationHintType, QString>> Hints;
    std::vector<TrecZvkExportSaveDialog> Dialogs;
    QStringList Messages;
    QStringList Shown;
    int AutoSaves = 0;
    int WaitShown = 0;
    int WaitHidden = 0;
};

// What the format dialog answers; nullopt cancels it.
struct TFormatAnswer
{
    // Counts from 0, one less than the matching save filter: 2 is gif here and 3 in the filter
    // list.
    int Format = 0;
    TZvk5ResType Res = rtLow;
    // Counts with rtCustom. With rtLow the value 72 is ignored and the page is made at 96 DPI, 794
    // pixels wide for 210 mm paper.
    float CustomDpi = 72.0f;
    // Counts from 0, while file names count from 1: 1 writes Song_Page2.png. -1 exports the whole
    // document.
    int Page = -1;
};

// GoogleTest builds a new fixture for each test, so the folder, the defaults and the dialog
// counter start fresh. Within one test they are shared by its Export calls, so files of an earlier
// case are still there in the next one unless the case uses a folder of its own.
class ImageExportTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Path(const QString& AName) const { return FDir.filePath(AName); }
    // Hidden files are listed too, so a temporary file left by a failed write would show up in the
    // comparison. Folders are not listed, which lets a test put a folder in the place of a target
    // file and still expect an empty list. The order is by name, so expected lists must be sorted.
    QStringList Files(const QString& AFolder = QString()) const
    {
        return QDir(AFolder.isEmpty() ? FDir.path() : AFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The command on AModel with a document named Song.zvkabc in the test folder.
    bool Export(TZvk4SimpleBuffer& AModel, TFakeHost& AHost, const std::optional<TFormatAnswer>& AAnswer,
                QString* AReported = nullptr, bool bNoFolder = true)
    {
        TrecZvkExportContext Context;
        // The base name of this document is what the save dialog proposes and what a batch builds
        // its file names from. The file itself is not created here.
        Context.CurrentFileName = Path(QStringLiteral("Song.zvkabc"));
        Context.PageCount = AModel.GetPagesCount();
        Context.bNoFolderWhenExport = bNoFolder;
        Context.Batch = Batch;
        return Export_ToImage(AModel, AHost, Context, Folders, Defaults,
                              [&](TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APage) {
                                  ++FormatDialogs;
                                  // Copied before the answer is filled in, so Offered holds what
                                  // the command proposed and not what the test chose.
                                  Offered = AInfo;
                                  // Cancelling leaves AInfo and APage as they came in, and the
                                  // count above still goes up.
                                  if (!AAnswer)
                                      return false;
                                  AInfo.FileFormat = AAnswer->Format;
                                  AInfo.ResInfo.ResType = AAnswer->Res;
                                  AInfo.ResInfo.DPIOfCustum = AAnswer->CustomDpi;
                                  APage = AAnswer->Page;
                                  return true;
                              },
                              AReported);
    }

    QTemporaryDir FDir;
    TrecZvk4FileLocationInfo Folders;
    TrecZvk4FormInfo_SelectFormatAndRes Defaults;
    // Has to be set up before Export is called, which hands it over in the context. Tests that
    // leave it alone export with the dialogs.
    TrecZvkExportBatch Batch;
    TrecZvk4FormInfo_SelectFormatAndRes Offered;
    int FormatDialogs = 0;
};

// Restores the document's paper when the test changed it.
class TPaperRestore
{
public:
    // Takes the whole paper record, not just width and height. The destructor also runs when a
    // failed ASSERT leaves the test early, so later tests do not inherit a changed paper.
    TPaperRestore() : FSaved(DocOptions_Current().Param_Paper) {}
    ~TPaperRestore() { DocOptions_Current().Param_Paper = FSaved; }

private:
    TrecZvk4DocOptionsParam_Paper FSaved;
};

// The first pixel wholly covered by black ink in an opaque page.
QPoint FirstInk(const QImage& APage)
{
    // Goes row by row from the top and compares alpha as well, since qRgb gives 255. Edge pixels
    // softened to grey do not match, so the point found is also fully opaque in the transparent
    // version of the page.
    for (int y = 0; y < APage.height(); ++y)
        for (int x = 0; x < APage.width(); ++x)
            if (APage.pixel(x, y) == qRgb(0, 0, 0))
                return QPoint(x, y);
    // No page has a negative position, so callers check x before they use the point.
    return QPoint(-1, -1);
}

// Gives the colour of the i-th point passed to Pil_ImageInfo as red, green, blue and alpha, so
// index 3 is the alpha.
QJsonArray Px(const QJsonObject& AInfo, int i)
{
    return AInfo.value(QStringLiteral("px")).toArray().at(i).toArray();
}

} // namespace

TEST(ImageExportPixelSizeTest, PaperTimesDpiRoundedHalvesToEven)
{
    // Pixels are millimetres / 25.4 * DPI. For 210 x 297 at 96 that is 793.7 and 1122.5, rounded
    // to 794 and 1123. At 63.5 DPI one millimetre is exactly 2.5 pixels: halves to even give 2 and
    // 8 in the last case, where rounding halves up would give 3 and 8 and cutting off 2 and 7.
    struct Case
    {
        float Width, Height, Dpi;
        QSize Expected;
    } const Cases[] = {
        {210.0f, 297.0f, 96.0f, {794, 1123}},
        {210.0f, 297.0f, 300.0f, {2480, 3508}},
        {297.0f, 420.0f, 150.0f, {1754, 2480}},
        // 2.5 and 7.5 pixels.
        {1.0f, 3.0f, 63.5f, {2, 8}},
    };
    for (const Case& c : Cases)
        EXPECT_EQ(ExportImage_PagePixelSize(c.Width, c.Height, c.Dpi), c.Expected) << c.Width << "x" << c.Height << "@" << c.Dpi;
}

TEST(ImageExportPageFileNameTest, OnePageKeepsTheTargetElsePageNumbersBeforeTheExtension)
{
    // The page index counts from 0 and the number in the name from 1. With a single page the name
    // stays untouched; with several, only the last dot of the file name starts the extension, so
    // the dots in /a.b and Song.x are kept, as is the case of GIF.
    EXPECT_EQ(ExportImage_PageFileName(QStringLiteral("/a/Song.png"), 0, 1), QStringLiteral("/a/Song.png"));
    EXPECT_EQ(ExportImage_PageFileName(QStringLiteral("/a/Song.png"), 0, 3), QStringLiteral("/a/Song_Page1.png"));
    EXPECT_EQ(ExportImage_PageFileName(QStringLiteral("/a.b/Song.x.GIF"), 11, 12), QStringLiteral("/a.b/Song.x_Page12.GIF"));
}

TEST_F(ImageExportTest, PageImageIsThePaperAtTheDpiWithoutEditingMarks)
{
    TLaidOutScore Score(cThreePages, 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr);
    // A highlighted note on the page and the screen's marks switched on.
    const int Basic = 12;
    // Checks that the note index exists in this document before it is highlighted, since the test
    // would otherwise prove nothing about the highlight.
    ASSERT_TRUE(Model->Basic_CheckIndex(Basic));
    Model->Highlight_SetToBasic(Basic);
    const TrecZvk4References_AuxInfo Saved = References_Current().AuxInfo;
    // Turns the marks on so that their absence from the image comes from the export and not from
    // their being off already. The saved copy is put back further down.
    References_Current().AuxInfo.SetVisibleToAll();
    QImage Opaque;
    QImage Clear;
    ASSERT_TRUE(ExportPageToGpBmp(*Model, 1, 96.0f, true, Opaque));
    ASSERT_TRUE(ExportPageToGpBmp(*Model, 1, 96.0f, false, Clear));
    EXPECT_EQ(Opaque.size(), QSize(794, 1123));
    // 96 dots per inch are 96 / 0.0254 = 3779.5 dots per metre, stored as a whole number.
    EXPECT_EQ(Opaque.dotsPerMeterX(), 3780);
    EXPECT_EQ(Opaque.dotsPerMeterY(), 3780);
    EXPECT_FALSE(Opaque.hasAlphaChannel());
    EXPECT_TRUE(Clear.hasAlphaChannel());
    const QPoint Ink = FirstInk(Opaque);
    ASSERT_GE(Ink.x(), 0);
    // The point (2, 2) lies in the empty margin: transparent in one image, white in the other. The
    // ink found in the opaque image must be opaque at the same place in the clear one.
    EXPECT_EQ(qAlpha(Clear.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(Clear.pixel(Ink)), 255);
    EXPECT_EQ(Opaque.pixel(2, 2), qRgb(255, 255, 255));
    // As printed: black ink on white, nothing coloured.
    int Coloured = 0;
    for (int y = 0; y < Opaque.height(); ++y)
        for (int x = 0; x < Opaque.width(); ++x)
        {
            const QRgb p = Opaque.pixel(x, y);
            // Adds 1 for a pixel whose three channels are not equal. Greys from smoothed edges
            // pass, while a coloured highlight or mark would be counted.
            Coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    EXPECT_EQ(Coloured, 0);
    // The export must leave the user's view as it was: the highlight and the visible marks are
    // still set after both calls.
    EXPECT_EQ(Model->Highlight_Get().BasicIndex, Basic);
    EXPECT_TRUE(References_Current().AuxInfo.BarNumber_bDraw);
    EXPECT_TRUE(References_Current().AuxInfo.bShowGrid);
    References_Current().AuxInfo = Saved;

    // The document has pages 0 to 2, so these are the nearest values outside the range. The image
    // handed in must stay null.
    for (const int Page : {-1, 3})
    {
        QImage None;
        EXPECT_FALSE(ExportPageToGpBmp(*Model, Page, 96.0f, true, None)) << Page;
        EXPECT_TRUE(None.isNull());
    }
}

TEST_F(ImageExportTest, FilesAreNamedAsTheExportNamesThem)
{
    struct Case
    {
        const QString* Document;
        const char* Answer;
        int Filter; // at closing; 0 keeps the dialog's
        int Page;
        QStringList Expected;
        // The command reports one file, the first one written, even when it writes several.
        const char* Reported;
    } const Cases[] = {
        {&cOnePage, "Song.png", 0, -1, {"Song.png"}, "Song.png"},
        {&cThreePages, "Song.png", 0, -1, {"Song_Page1.png", "Song_Page2.png", "Song_Page3.png"}, "Song_Page1.png"},
        {&cThreePages, "Song.png", 0, 1, {"Song_Page2.png"}, "Song_Page2.png"},
        // No known extension: the chosen format's is added.
        {&cOnePage, "Song.img", 0, -1, {"Song.img.png"}, "Song.img.png"},
        {&cThreePages, "Song", 3, 2, {"Song_Page3.gif"}, "Song_Page3.gif"},
        // The extension decides, in any case.
        {&cOnePage, "Song.JPG", 0, -1, {"Song.JPG"}, "Song.JPG"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Answer);
        // A new folder for each case, so the file list holds this case's output alone.
        QTemporaryDir Out;
        TLaidOutScore Score(*c.Document, 96.0f);
        ASSERT_NE(Score.Model(), nullptr);
        TFakeHost Host;
        Host.Answer = QDir(Out.path()).filePath(QString::fromUtf8(c.Answer));
        // In the last case the filter stays on png, while the name ends in JPG and keeps that
        // ending: a known extension wins over the filter. In the case of Song without an
        // extension, filter 3 adds .gif although the format dialog said png.
        Host.AnswerFilter = c.Filter;
        QString Reported;
        EXPECT_TRUE(Export(*Score.Model(), Host, TFormatAnswer{0, rtLow, 72.0f, c.Page}, &Reported));
        EXPECT_EQ(Files(Out.path()), c.Expected);
        EXPECT_EQ(Reported, QDir(Out.path()).filePath(QString::fromUtf8(c.Reported)));
        EXPECT_EQ(Host.Messages, QStringList());
        // One save and one wait panel for the whole export, not one for each page; the panel must
        // be hidden as often as it is shown.
        EXPECT_EQ(Host.AutoSaves, 1);
        EXPECT_EQ(Host.WaitShown, 1);
        EXPECT_EQ(Host.WaitHidden, 1);
    }
}

TEST_F(ImageExportTest, EveryFormatDecodesWithAReaderWeDoNotWrite)
{
    TLaidOutScore Score(cOnePage, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    struct Case
    {
        int Filter;
        const char* Name;
        const char* PilFormat;
    } const Cases[] = {
        {1, "Song.png", "PNG"}, {2, "Clear.png", "PNG"}, {3, "Song.gif", "GIF"},
        {4, "Song.jpg", "JPEG"}, {5, "Song.bmp", "BMP"}, {6, "Song.tif", "TIFF"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TFakeHost Host;
        Host.Answer = Path(QString::fromUtf8(c.Name));
        Host.AnswerFilter = c.Filter;
        // The format dialog said PNG; the save dialog's filter and the name decide.
        ASSERT_TRUE(Export(*Score.Model(), Host, TFormatAnswer{0, rtLow}));
        QString Error;
        const QJsonObject Info = Pil_ImageInfo(Host.Answer, Error);
        ASSERT_FALSE(Info.isEmpty()) << Error.toStdString();
        EXPECT_EQ(Info.value(QStringLiteral("format")).toString(), QString::fromUtf8(c.PilFormat));
        EXPECT_EQ(Info.value(QStringLiteral("width")).toInt(), 794);
        EXPECT_EQ(Info.value(QStringLiteral("height")).toInt(), 1123);
    }

    QString Error;
    const QJsonObject Png = Pil_ImageInfo(Path(QStringLiteral("Song.png")), Error);
    const QJsonArray Dpi = Png.value(QStringLiteral("dpi")).toArray();
    ASSERT_EQ(Dpi.size(), 2) << Error.toStdString();
    // PNG keeps the density in whole dots per metre: 3780 * 0.0254 is 96.012, hence the tolerance.
    EXPECT_NEAR(Dpi.at(0).toDouble(), 96.0, 0.1);
    EXPECT_NEAR(Dpi.at(1).toDouble(), 96.0, 0.1);

    // The loop above wrote both PNG files from the same page at the same size, so a position found
    // in Song.png is valid in Clear.png too.
    const QPoint Ink = FirstInk(QImage(Path(QStringLiteral("Song.png"))));
    ASSERT_GE(Ink.x(), 0);
    const QJsonObject Clear = Pil_ImageInfo(Path(QStringLiteral("Clear.png")), Error, {QPoint(2, 2), Ink});
    EXPECT_EQ(Clear.value(QStringLiteral("mode")).toString(), QStringLiteral("RGBA"));
    EXPECT_EQ(Px(Clear, 0).at(3).toInt(), 0);
    EXPECT_EQ(Px(Clear, 1).at(3).toInt(), 255);
    const QJsonObject Opaque = Pil_ImageInfo(Path(QStringLiteral("Song.png")), Error, {QPoint(2, 2)});
    EXPECT_EQ(Px(Opaque, 0), (QJsonArray{255, 255, 255, 255}));

    const QJsonObject Gif = Pil_ImageInfo(Path(QStringLiteral("Song.gif")), Error);
    EXPECT_EQ(Gif.value(QStringLiteral("mode")).toString(), QStringLiteral("P"));
    // Six levels for each of three channels give 6 * 6 * 6 = 216 possible colours. More than one
    // is asked for so that a blank picture does not pass.
    EXPECT_LE(Gif.value(QStringLiteral("colors")).toInt(), 216);
    EXPECT_GT(Gif.value(QStringLiteral("colors")).toInt(), 1);
    EXPECT_TRUE(Gif.value(QStringLiteral("websafe")).toBool());
    EXPECT_TRUE(Pil_IsWebSafeRounding(Path(QStringLiteral("Song.png")), Path(QStringLiteral("Song.gif")), Error))
        << Error.toStdString();
}

TEST(ImageExportGifTest, EachChannelGoesToTheNearestWebSafeLevel)
{
    // Grey steps on the borders between levels, and pure colours.
    const std::vector<std::pair<QRgb, QRgb>> Cases = {
        {qRgb(0, 0, 0), qRgb(0, 0, 0)},          {qRgb(25, 25, 25), qRgb(0, 0, 0)},
        {qRgb(26, 26, 26), qRgb(51, 51, 51)},    {qRgb(127, 127, 127), qRgb(102, 102, 102)},
        {qRgb(128, 128, 128), qRgb(153, 153, 153)}, {qRgb(230, 229, 255), qRgb(255, 204, 255)},
        {qRgb(200, 10, 90), qRgb(204, 0, 102)},  {qRgb(255, 255, 255), qRgb(255, 255, 255)},
    };
    // One pixel for each case in a single row, so x is the index into Cases when writing and when
    // reading back.
    QImage Image(int(Cases.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < int(Cases.size()); ++x)
        Image.setPixel(x, 0, Cases[std::size_t(x)].first);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("steps.gif"));
    ASSERT_TRUE(SaveBitmapAsGif(Image, File));
    std::vector<QPoint> Points;
    for (int x = 0; x < int(Cases.size()); ++x)
        Points.emplace_back(x, 0);
    QString Error;
    const QJsonObject Info = Pil_ImageInfo(File, Error, Points);
    ASSERT_FALSE(Info.isEmpty()) << Error.toStdString();
    for (int x = 0; x < int(Cases.size()); ++x)
    {
        const QRgb Want = Cases[std::size_t(x)].second;
        EXPECT_EQ(Px(Info, x), (QJsonArray{qRed(Want), qGreen(Want), qBlue(Want), 255})) << "pixel " << x;
    }

    // Written to any device; nothing for no image or a folder that is not there.
    QBuffer Buffer;
    ASSERT_TRUE(Buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(SaveBitmapAsGif(Image, Buffer));
    // GIF8 begins both GIF versions, and the semicolon is the byte that ends a GIF, so a stream
    // cut short would be noticed.
    EXPECT_TRUE(Buffer.data().startsWith("GIF8"));
    EXPECT_TRUE(Buffer.data().endsWith(';'));
    EXPECT_FALSE(SaveBitmapAsGif(QImage(), Dir.filePath(QStringLiteral("null.gif"))));
    EXPECT_FALSE(SaveBitmapAsGif(Image, Dir.filePath(QStringLiteral("missing/steps.gif"))));
    // Neither failed call may leave a file behind.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("steps.gif")});
}

TEST_F(ImageExportTest, PngPagesMatchTheRenderToolsPages)
{
    constexpr float Dpi = 150.0f;
    struct Case
    {
        const QString* Document;
        int Page;
    } const Cases[] = {{&cJoy, 0}, {&cThreePages, 1}};
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Document->toStdString());
        QImage Tool;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(*c.Document, c.Page, Dpi, Tool, Error)) << Error.toStdString();
        QTemporaryDir Out;
        {
            // The layout is made for 96 DPI and exported at 150, so the image size has to follow
            // the export's resolution. The score is gone again before the images are compared.
            TLaidOutScore Score(*c.Document, 96.0f);
            ASSERT_NE(Score.Model(), nullptr);
            TFakeHost Host;
            Host.Answer = QDir(Out.path()).filePath(QStringLiteral("Page.png"));
            ASSERT_TRUE(Export(*Score.Model(), Host, TFormatAnswer{0, rtMiddle, 72.0f, c.Page}));
        }
        // The target was Page.png, so the number in the name shows that both documents have more
        // than one page.
        const QImage Page(QDir(Out.path()).filePath(QStringLiteral("Page_Page%1.png").arg(c.Page + 1)));
        ASSERT_EQ(Page.size(), Tool.size());
        const long long ToolInk = PageImages_InkPixels(Tool);
        // An almost empty page would make the relative limits below meaningless.
        ASSERT_GT(ToolInk, 1000);
        // The two ways of drawing need not agree pixel for pixel: the amount of ink may differ by
        // 15 percent, and the differing pixels must stay below 5 percent of the ink counted by the
        // second call.
        EXPECT_NEAR(double(PageImages_InkPixels(Page)), double(ToolInk), 0.15 * double(ToolInk));
        EXPECT_LT(double(PageImages_DifferentPixels(Page, Tool)), 0.05 * double(PageImages_InkPixels(Tool, 4)));
    }
}

TEST_F(ImageExportTest, BatchOfImagesWritesIntoItsFolderWithItsSetupAndNoDialog)
{
    TLaidOutScore Score(cThreePages, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    const QString Folder = Path(QStringLiteral("batch"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    Batch.bRunning = true;
    Batch.DestFolder = Folder;
    Batch.ExportSetup_Image.FileFormat = 2;
    Batch.ExportSetup_Image.ResInfo.ResType = rtCustom;
    Batch.ExportSetup_Image.ResInfo.DPIOfCustum = 48.0f;

    // A running batch of another type makes the image command stop at once: no file, no hint, no
    // automatic save.
    Batch.Type = metPdf;
    TFakeHost Other;
    EXPECT_FALSE(Export(*Score.Model(), Other, TFormatAnswer{}));
    EXPECT_EQ(Files(Folder), QStringList());
    EXPECT_TRUE(Other.Hints.empty());
    EXPECT_EQ(Other.AutoSaves, 0);

    Batch.Type = metImage;
    TFakeHost Host;
    QString Reported;
    // The scripted answer would give PNG files at 96 DPI. Getting GIF files shows that the setup
    // of the batch was used, and the format dialog is never opened. The last argument allows the
    // folder to be shown, yet a batch gives no notice at all.
    ASSERT_TRUE(Export(*Score.Model(), Host, TFormatAnswer{}, &Reported, false));
    EXPECT_EQ(Files(Folder), (QStringList{"Song_Page1.gif", "Song_Page2.gif", "Song_Page3.gif"}));
    EXPECT_EQ(Reported, QDir(Folder).filePath(QStringLiteral("Song_Page1.gif")));
    EXPECT_EQ(FormatDialogs, 0);
    EXPECT_TRUE(Host.Dialogs.empty());
    EXPECT_TRUE(Host.Hints.empty());
    EXPECT_TRUE(Host.Shown.isEmpty());
    QString Error;
    const QJsonObject Info = Pil_ImageInfo(Reported, Error);
    EXPECT_EQ(Info.value(QStringLiteral("format")).toString(), QStringLiteral("GIF")) << Error.toStdString();
    // 210 mm at the batch's 48 DPI are 396.9 pixels.
    EXPECT_EQ(Info.value(QStringLiteral("width")).toInt(), 397);
}

TEST_F(ImageExportTest, SaveDialogOffersTheImageFolderAndTheAfterNoticeTheReportedFile)
{
    TLaidOutScore Score(cThreePages, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    const QString Chosen = Path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(Chosen));
    // Differs from the folder the user picks, so the test can tell the folder offered by the
    // dialog from the one remembered afterwards.
    Folders.Path_Image = FDir.path();
    Defaults.FileFormat = 3;
    Defaults.ResInfo.ResType = rtHigh;
    TFakeHost Host;
    Host.Answer = QDir(Chosen).filePath(QStringLiteral("Song.jpg"));
    Host.bAfter = true;
    ASSERT_TRUE(Export(*Score.Model(), Host, TFormatAnswer{3, rtLow, 72.0f, 2}, nullptr, false));

    // The format dialog starts from the stored parameters with the document's paper.
    EXPECT_EQ(Offered.FileFormat, 3);
    EXPECT_EQ(Offered.ResInfo.ResType, rtHigh);
    EXPECT_EQ(Offered.ResInfo.PageSize.Width, DocOptions_Current().Param_Paper.Width);
    EXPECT_EQ(Offered.ResInfo.PageSize.Height, DocOptions_Current().Param_Paper.Height);

    ASSERT_EQ(Host.Dialogs.size(), 1u);
    const TrecZvkExportSaveDialog& d = Host.Dialogs[0];
    EXPECT_EQ(d.Title, QStringLiteral("导出图像文件"));
    EXPECT_EQ(d.Filter, QStringLiteral("png文件 (*.png)|*.png|透明png文件 (*.png)|*.png|gif文件 (*.gif)|*.gif|"
                                       "jpg文件 (*.jpg)|*.jpg|bmp文件 (*.bmp)|*.bmp|tif文件 (*.tif)|*.tif"));
    // Format 3 counted from 0 is filter 4 counted from 1, the jpg entry.
    EXPECT_EQ(d.FilterIndex, 4);
    EXPECT_EQ(d.DefaultExt, QStringLiteral(".jpg"));
    EXPECT_EQ(QDir(d.InitialFolder), QDir(FDir.path()));
    EXPECT_EQ(d.ProposedName, QStringLiteral("Song"));
    // The folder of the chosen file is stored for the next export.
    EXPECT_EQ(QDir(Folders.Path_Image), QDir(Chosen));

    const QString Page3 = QDir(Chosen).filePath(QStringLiteral("Song_Page3.jpg"));
    EXPECT_EQ(Files(Chosen), QStringList{QStringLiteral("Song_Page3.jpg")});
    ASSERT_EQ(Host.Hints.size(), 2u);
    EXPECT_EQ(Host.Hints[0].first, ofhtExportToImage_Before);
    EXPECT_EQ(Host.Hints[1], std::make_pair(ofhtExportToImage_After, Page3));
    EXPECT_EQ(Host.Shown, QStringList{Page3});

    // No folder afterwards when switched off.
    TFakeHost Quiet;
    Quiet.Answer = Host.Answer;
    Quiet.bAfter = true;
    // Writes the same page again over the file of the first export. Only the last argument differs
    // in effect: the hint before the export remains, the notice after it is dropped although the
    // host would say yes.
    ASSERT_TRUE(Export(*Score.Model(), Quiet, TFormatAnswer{3, rtLow, 72.0f, 2}, nullptr, true));
    EXPECT_EQ(Quiet.Hints.size(), 1u);
    EXPECT_TRUE(Quiet.Shown.isEmpty());
}

TEST_F(ImageExportTest, NothingIsWrittenWhenTheUserStopsOrTheTargetIsInUse)
{
    TLaidOutScore Score(cOnePage, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    // Kept in the test folder itself; the file list ignores folders, so it can still be expected
    // to be empty.
    const QString Busy = Path(QStringLiteral("Busy.png"));
    // A folder in the file's place cannot be written as the file.
    ASSERT_TRUE(QDir().mkpath(Busy));
    struct Case
    {
        const char* Name;
        bool bBefore, bCheck;
        bool bFormatDialogOk;
        QString Answer;
        QStringList Messages;
    } const Cases[] = {
        {"before declined", false, true, true, Path(QStringLiteral("Song.png")), {}},
        {"checks failed", true, false, true, Path(QStringLiteral("Song.png")), {}},
        {"format dialog cancelled", true, true, false, Path(QStringLiteral("Song.png")), {}},
        {"save dialog cancelled", true, true, true, QString(), {}},
        {"in use", true, true, true, Busy, {Export_FileInUseMessage(QStringLiteral("导出图像文件"), Busy)}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TFakeHost Host;
        Host.bBefore = c.bBefore;
        Host.bCheck = c.bCheck;
        Host.Answer = c.Answer;
        // Both branches need a common type, so the answer is wrapped in an optional to go with
        // nullopt.
        EXPECT_FALSE(Export(*Score.Model(), Host, c.bFormatDialogOk ? std::optional(TFormatAnswer{}) : std::nullopt));
        EXPECT_EQ(Files(), QStringList());
        EXPECT_EQ(Host.Messages, c.Messages);
        // The automatic save must come after the check that the target can be written, as the case
        // in use also ends without one.
        EXPECT_EQ(Host.AutoSaves, 0);
    }
}

TEST_F(ImageExportTest, PagesThatCannotBeMadeStopWithTheParametersInTheMessage)
{
    TLaidOutScore Score(cThreePages, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    // The cases overwrite the global paper, which is put back when the test ends.
    const TPaperRestore Restore;
    struct Case
    {
        float Width, Height;
        TFormatAnswer Answer;
        const char* Parameters;
    } const Cases[] = {
        // Wider than one image can be drawn.
        {1500.0f, 1500.0f, {0, rtVeryHigh, 72.0f, -1}, "导出参数：DPI=600, Paper=1500x1500mm"},
        {210.0f, 297.0f, {2, rtCustom, 5000.0f, -1}, "导出参数：DPI=5000, Paper=210x297mm"},
        // A page past the last.
        {210.0f, 297.0f, {0, rtLow, 72.0f, 5}, "导出参数：DPI=96, Paper=210x297mm"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Parameters);
        DocOptions_Current().Param_Paper.Width = c.Width;
        DocOptions_Current().Param_Paper.Height = c.Height;
        TFakeHost Host;
        Host.Answer = Path(QStringLiteral("Song.png"));
        Host.bAfter = true;
        EXPECT_FALSE(Export(*Score.Model(), Host, c.Answer, nullptr, false));
        EXPECT_EQ(Host.Messages, QStringList{cFailurePrefix + QString::fromUtf8(c.Parameters)});
        EXPECT_EQ(Files(), QStringList());
        // Only the hint before the export: a failed one gives no notice afterwards, even with a
        // host that would agree. The wait panel must still be taken down.
        EXPECT_EQ(Host.Hints.size(), 1u);
        EXPECT_EQ(Host.WaitHidden, 1);
    }
}

// Run in a mount namespace of its own: a folder made read-only and a full one fail at the first
// page and keep the older page file as it was, with no file left of the failed write.
TEST_F(ImageExportTest, DISABLED_FailedWrites)
{
    // Set by FailedWritesKeepTheOlderFile, which starts this test by name. The prefix DISABLED_
    // keeps it out of a normal run, where mounting would not be confined to a namespace.
    const QString Root = qEnvironmentVariable("SOVERSE_TEST_MOUNT_ROOT");
    ASSERT_FALSE(Root.isEmpty());
    TLaidOutScore Score(cThreePages, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    // The length is given by hand and leaves out the closing zero: one byte for \x89, 14
    // characters and the line break make 17.
    const QByteArray Older("\x89PNG older page\r\n", 17);
    for (const bool bFull : {false, true})
    {
        SCOPED_TRACE(bFull ? "full" : "read-only");
        const QString Folder = Root + (bFull ? QStringLiteral("/full") : QStringLiteral("/ro"));
        ASSERT_TRUE(QDir().mkpath(Folder));
        QString Error;
        // The small size lets the folder be filled with little data.
        ASSERT_TRUE(MountTmpfs(Folder, "size=64k", Error)) << Error.toStdString();
        const QString Page1 = Folder + QStringLiteral("/Song_Page1.png");
        // Has to be written before the folder is filled or made read-only, as it could not be
        // written afterwards.
        ASSERT_TRUE(WriteBytes(Page1, Older));
        if (bFull)
            ASSERT_TRUE(FillUp(Folder));
        else
            ASSERT_TRUE(RemountReadOnly(Folder));

        TFakeHost Host;
        Host.Answer = Folder + QStringLiteral("/Song.png");
        EXPECT_FALSE(Export(*Score.Model(), Host, TFormatAnswer{0, rtMiddle}));
        EXPECT_EQ(Host.Messages, QStringList{cFailurePrefix + QStringLiteral("导出参数：DPI=150, Paper=210x297mm")});
        EXPECT_EQ(ReadBytes(Page1), Older);
        // The filling leaves its own file named fill. Capitals sort before small letters, so it
        // comes second.
        const QStringList Left = bFull ? QStringList{QStringLiteral("Song_Page1.png"), QStringLiteral("fill")}
                                       : QStringList{QStringLiteral("Song_Page1.png")};
        EXPECT_EQ(Files(Folder), Left);
    }
}

TEST_F(ImageExportTest, FailedWritesKeepTheOlderFile)
{
    QProcessEnvironment Env;
    Env.insert(QStringLiteral("SOVERSE_TEST_MOUNT_ROOT"), FDir.path());
    const TrecMountNamespaceRun Run =
        RunTestInOwnMountNamespace(QStringLiteral("ImageExportTest.DISABLED_FailedWrites"), Env, FDir.path());
    // Some systems do not let a process create a mount namespace. That is reported as skipped, not
    // as a failure of the export.
    if (!Run.bAvailable)
        GTEST_SKIP() << "no mount namespace of the test's own: " << Run.Output.toStdString();
    EXPECT_TRUE(Run.bPassed) << Run.Output.toStdString();
}

TEST_F(ImageExportTest, PictureForAVideoKeepsTheLongerSideBelowTheLimit)
{
    TLaidOutScore Score(cOnePage, 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    const QString Png = Path(QStringLiteral("cover.png"));
    ASSERT_TRUE(Export_ToImageForConvertPictureToMp4(*Score.Model(), 1920, Png));
    QString Error;
    const QJsonObject Info = Pil_ImageInfo(Png, Error);
    ASSERT_FALSE(Info.isEmpty()) << Error.toStdString();
    // The limit applies to the longer side, here the height: 297 mm at about 162.6 DPI are 1901
    // pixels, below 1920. The width follows from the same DPI, 210 mm giving 1344, so the
    // proportions of the paper are kept.
    EXPECT_EQ(Info.value(QStringLiteral("height")).toInt(), 1901);
    EXPECT_EQ(Info.value(QStringLiteral("width")).toInt(), 1344);
    EXPECT_NEAR(Info.value(QStringLiteral("dpi")).toArray().at(0).toDouble(), 162.6, 0.1);

    const QString Gif = Path(QStringLiteral("cover.GIF"));
    ASSERT_TRUE(Export_ToImageForConvertPictureToMp4(*Score.Model(), 640, Gif));
    EXPECT_EQ(Pil_ImageInfo(Gif, Error).value(QStringLiteral("format")).toString(), QStringLiteral("GIF"));

    // Unlike the command, which turns Song.img into Song.img.png, this function refuses an unknown
    // extension and writes nothing.
    EXPECT_FALSE(Export_ToImageForConvertPictureToMp4(*Score.Model(), 1920, Path(QStringLiteral("cover.img"))));
    EXPECT_EQ(Files(), (QStringList{"cover.GIF", "cover.png"}));
}

TEST_F(ImageExportTest, ToolWritesThePagesAsTheCommandAndTakesThemBackWhenItFails)
{
    const auto Run = [](const QStringList& AArgs, QByteArray& AErr) {
        QProcess p;
        p.start(QStringLiteral(SOVERSE_EXPORT_IMAGES), AArgs);
        // Not starting, running longer than five minutes and crashing all give -1, which the
        // checks for 0 reject. AErr then keeps the text of the run before.
        if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        AErr = p.readAllStandardError();
        return p.exitCode();
    };
    QByteArray Err;
    ASSERT_EQ(Run({cThreePages, Path(QStringLiteral("Tool.png"))}, Err), 0) << Err.toStdString();
    ASSERT_EQ(Files(), (QStringList{"Tool_Page1.png", "Tool_Page2.png", "Tool_Page3.png"}));
    // The third argument is the DPI; without it the program uses 96, as the sizes compared below
    // show.
    ASSERT_EQ(Run({cOnePage, Path(QStringLiteral("One.png")), QStringLiteral("48")}, Err), 0) << Err.toStdString();
    QString Error;
    const QJsonObject One = Pil_ImageInfo(Path(QStringLiteral("One.png")), Error);
    EXPECT_EQ(One.value(QStringLiteral("width")).toInt(), 397) << Error.toStdString();
    EXPECT_EQ(One.value(QStringLiteral("height")).toInt(), 561);

    {
        TLaidOutScore Score(cThreePages, 96.0f);
        ASSERT_NE(Score.Model(), nullptr);
        TFakeHost Host;
        Host.Answer = Path(QStringLiteral("Command.png"));
        ASSERT_TRUE(Export(*Score.Model(), Host, TFormatAnswer{}));
    }
    for (int Page = 1; Page <= 3; ++Page)
    {
        const QImage Tool(Path(QStringLiteral("Tool_Page%1.png").arg(Page)));
        const QImage Command(Path(QStringLiteral("Command_Page%1.png").arg(Page)));
        ASSERT_FALSE(Tool.isNull());
        EXPECT_EQ(Tool.size(), QSize(794, 1123));
        // QImage counts images of different formats as different, so both are brought to the same
        // one before the pixels are compared.
        EXPECT_TRUE(Tool.convertToFormat(QImage::Format_RGB32) == Command.convertToFormat(QImage::Format_RGB32))
            << "page " << Page;
    }

    // Page 2 cannot be written: page 1 of this run goes again, an older page 3 stays.
    const QString Folder = Path(QStringLiteral("fail"));
    // A folder with the name of the second page makes that write fail after the first page has
    // been written.
    ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("/Out_Page2.png")));
    const QString Page3 = Folder + QStringLiteral("/Out_Page3.png");
    ASSERT_TRUE(WriteBytes(Page3, "older"));
    EXPECT_NE(Run({cThreePages, Folder + QStringLiteral("/Out.png")}, Err), 0);
    EXPECT_TRUE(QString::fromUtf8(Err).contains(cFailurePrefix + QStringLiteral("导出参数：DPI=96, Paper=210x297mm")))
        << Err.toStdString();
    // Out_Page1.png was written and removed again. Out_Page2.png is the folder and does not appear
    // in the list. The run stopped before the third page, so the older file keeps its bytes.
    EXPECT_EQ(Files(Folder), QStringList{QStringLiteral("Out_Page3.png")});
    EXPECT_EQ(ReadBytes(Page3), QByteArray("older"));
}
