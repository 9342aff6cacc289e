/*
 * Turns score pages into PNG, JPEG, BMP, TIFF or GIF files, one file per page. Export_ToImage
 * settles the format, resolution and target, from the batch record or from dialogs, then hands the
 * pages one by one to a writer that picks the encoder from the file extension. The drawing goes
 * through ExportPageToGpBmp, which sizes the image from the paper in the current document options,
 * so those must hold this document's paper before a call. GIF pages take a side path through an
 * opaque image and SaveBitmapAsGif. A size that cannot be drawn comes back as false, not as a
 * smaller picture.
 */
#include "io/export/ZvkImageExport.h"

#include "foundation/TrecZvk4ApplicationOptions_General.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvkExportWaitPanel.h"
#include "io/ZvkExportCommon.h"
#include "layout/TZvkPageAsPrinted.h"
#include "layout/ZvkPageDecorations.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace
{
const QString cTitle = QStringLiteral("导出图像文件");

// The raster painter keeps span coordinates in 16 bits: no side beyond this.
constexpr int cMaxSide = 32767;
// Image writers index the pixel buffer with int.
constexpr qint64 cMaxBytes = INT_MAX;

// Ties go to the even neighbour under the default floating-point rounding mode: 2.5 gives 2 and
// 3.5 gives 4.
int RoundHalfToEven(double AValue)
{
    // Converting NaN, infinity or a value beyond int is undefined, so these become -1, which
    // PixelSizeDrawable then refuses as a side below 1.
    if (!std::isfinite(AValue) || AValue < double(INT_MIN) || AValue > double(INT_MAX))
        return -1;
    return int(std::nearbyint(AValue));
}

bool PixelSizeDrawable(const QSize& ASize)
{
    // The product is widened to 64 bits before multiplying, because the byte count itself can pass
    // INT_MAX. At 4 bytes a pixel the largest square that passes is 23170 by 23170, so a page can
    // fail here with both sides well under cMaxSide.
    return ASize.width() >= 1 && ASize.height() >= 1 && ASize.width() <= cMaxSide && ASize.height() <= cMaxSide &&
           qint64(ASize.width()) * ASize.height() * 4 <= cMaxBytes;
}

// The writer's format of a lower-case extension; empty for none of the six.
QByteArray WriterFormatOfExt(const QString& AExt)
{
    // The comparison is exact and expects the leading dot and lower case that LowerExt gives.
    // Spellings such as ".jpeg" or ".tiff" are not among the six and count as unknown.
    if (AExt == QStringLiteral(".png"))
        return "png";
    if (AExt == QStringLiteral(".jpg"))
        return "jpeg";
    if (AExt == QStringLiteral(".bmp"))
        return "bmp";
    if (AExt == QStringLiteral(".tif"))
        return "tiff";
    if (AExt == QStringLiteral(".gif"))
        return "gif";
    return QByteArray();
}

QString LowerExt(const QString& AFileName)
{
    // Only the part after the last dot counts: "Song.v2.PNG" gives ".png".
    const QString Suffix = QFileInfo(AFileName).suffix();
    return Suffix.isEmpty() ? QString() : QLatin1Char('.') + Suffix.toLower();
}

// Through a save file: a failed write leaves an older file of that name as it was.
bool WriteImageFile(const QImage& AImage, const QString& AFileName, const QByteArray& AFormat)
{
    QSaveFile File(AFileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    // The format is passed explicitly, so the encoder follows the caller's choice and not the file
    // name.
    QImageWriter Writer(&File, AFormat);
    if (!Writer.write(AImage))
    {
        File.cancelWriting();
        return false;
    }
    // The data reaches the final name only at commit, so its result counts as part of the write.
    return File.commit();
}

// Draws and writes one page by the file's extension; transparency is for PNG only.
bool WritePageFile(TZvk4SimpleBuffer& AModel, const QString& AFileName, int APageIndex, float ADpi,
                   bool bTransparent)
{
    const QString Ext = LowerExt(AFileName);
    const QByteArray Format = WriterFormatOfExt(Ext);
    if (Format.isEmpty())
        return false;
    // GIF branches off before the transparent image is considered, so bTransparent has no effect
    // on it.
    if (Format == "gif")
        return ExportPageToGif(AModel, AFileName, APageIndex, ADpi);
    QImage Image;
    // The background is left out only when transparency was asked for and the format is PNG. A
    // transparent request with a ".jpg" name therefore still gets the filled page.
    if (!ExportPageToGpBmp(AModel, APageIndex, ADpi, !(bTransparent && Format == "png"), Image))
        return false;
    return WriteImageFile(Image, AFileName, Format);
}

QString FailureMessage(float ADpi)
{
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    return QStringLiteral("导出图像操作失败！\r\n原因可能是分辨率设定太高，或者页面尺寸太大，或者指定页超范围.\r\n"
                          "可以降低分辨率重新导出，或者换台电脑导出.\r\n") +
           QStringLiteral("导出参数：DPI=") + QString::number(double(ADpi), 'f', 0) + QStringLiteral(", Paper=") +
           QString::number(double(Paper.Width), 'f', 0) + QLatin1Char('x') +
           QString::number(double(Paper.Height), 'f', 0) + QStringLiteral("mm");
}

int ValidFormat(int AFormat)
{
    // Format numbers follow the order of the save dialog's filters: 0 png, 1 transparent png, 2
    // gif, 3 jpg, 4 bmp, 5 tif. Anything else falls back to 0.
    return AFormat >= 0 && AFormat <= 5 ? AFormat : 0;
}
} // namespace

QSize ExportImage_PagePixelSize(float APaperWidth, float APaperHeight, float ADpi)
{
    // Over 254 tenths of a millimetre, exact in binary, so halves stay halves.
    const double Dpi = double(ADpi);
    // A4 at 300 DPI: 210 * 300 * 10 / 254 = 2480.3 gives 2480, and 297 * 300 * 10 / 254 = 3507.9
    // gives 3508. An exact half, such as 127 mm at 72.5 DPI = 362.5, gives 362.
    return QSize(RoundHalfToEven(double(APaperWidth) * Dpi * 10.0 / 254.0),
                 RoundHalfToEven(double(APaperHeight) * Dpi * 10.0 / 254.0));
}

bool ExportPageToGpBmp(TZvk4SimpleBuffer& AModel, int APageIndex, float DPI, bool bFillBkGnd, QImage& AImage)
{
    // Cleared first, so the caller holds a null image after any failure and never a page from an
    // earlier call.
    AImage = QImage();
    if (!AModel.Page_CheckIndex(APageIndex))
        return false;
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const QSize Size = ExportImage_PagePixelSize(Paper.Width, Paper.Height, DPI);
    // Checked before the image is made: beyond these Qt gives a null image or the painter fails.
    if (!PixelSizeDrawable(Size))
        return false;
    QImage Image(Size, bFillBkGnd ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (Image.isNull())
        return false;
    // A new QImage has uninitialised pixels, so it must be filled before drawing in both modes.
    Image.fill(bFillBkGnd ? Qt::white : Qt::transparent);
    {
        // The inner block ends the painting before the image is touched again: the graphics object
        // points at the local Image and must be gone before that is moved into AImage.
        const TZvkPageAsPrinted AsPrinted(AModel);
        IGPGraphics g(&Image, DPI, DPI);
        if (!g.IsActive())
            return false;
        TZvk4DestGraphicsGuard Dest(&g, true);
        TrecZvk4DrawOptions Options;
        Options.SetToDefault();
        Options.bFillBkGnd = bFillBkGnd;
        if (AModel.PageImages)
            Options.ABkGndImage = AModel.PageImages->PageBmp;
        AModel.Draw_AllSymbolsToPage_3(&g, APageIndex, Options, false, TGPRectF());
    }
    // Image files store resolution per metre, and an inch is 0.0254 m: 300 DPI gives 11811.
    const int DotsPerMeter = RoundHalfToEven(double(DPI) / 0.0254);
    Image.setDotsPerMeterX(DotsPerMeter);
    Image.setDotsPerMeterY(DotsPerMeter);
    AImage = std::move(Image);
    return true;
}

bool ExportPageToBmp(TZvk4SimpleBuffer& AModel, const QString& AFileName, int APageIndex, float DPI, bool bNoFile,
                     QImage& AImage)
{
    if (!ExportPageToGpBmp(AModel, APageIndex, DPI, true, AImage))
        return false;
    if (bNoFile)
        return true;
    const bool bWritten = WriteImageFile(AImage, AFileName, "bmp");
    // Once the file form has been tried the pixels are released, whether or not the write worked;
    // only bNoFile leaves an image with the caller.
    AImage = QImage();
    return bWritten;
}

bool ExportPageToGif(TZvk4SimpleBuffer& AModel, const QString& AFileName, int APageIndex, float DPI)
{
    QImage Image;
    // With bNoFile true, ExportPageToBmp returns before it would use the file name, so no BMP is
    // written on the way.
    return ExportPageToBmp(AModel, QString(), APageIndex, DPI, true, Image) && SaveBitmapAsGif(Image, AFileName);
}

QString ShowExportToImageFileDialog(IZvkExportHost& AHost, const QString& InitFileName, int AFormat,
                                    bool& bTransparentPNG, QString& APathImage, int* AChosenFormat)
{
    bTransparentPNG = false;
    const int Format = ValidFormat(AFormat);
    TrecZvkExportSaveDialog Dialog;
    Dialog.Title = cTitle;
    Dialog.Filter = QStringLiteral("png文件 (*.png)|*.png|透明png文件 (*.png)|*.png|gif文件 (*.gif)|*.gif|"
                                   "jpg文件 (*.jpg)|*.jpg|bmp文件 (*.bmp)|*.bmp|tif文件 (*.tif)|*.tif");
    // Filter indexes count from 1 and formats from 0, so gif, format 2, is filter 3.
    Dialog.FilterIndex = Format + 1;
    Dialog.DefaultExt = TrecZvk4FormInfo_SelectFormatAndRes::GetExtNameFromFileFormat(Format);
    const QFileInfo Init(InitFileName);
    // For a bare name absolutePath would give the working directory, so the folder is taken only
    // when the name contains a slash. A folder that does not exist is passed over too.
    const QString Folder = InitFileName.contains(QLatin1Char('/')) ? Init.absolutePath() : QString();
    Dialog.InitialFolder = !Folder.isEmpty() && QFileInfo(Folder).isDir() ? Folder : GetUserDocFolder();
    Dialog.ProposedName = Init.fileName();

    int FilterIndex = Dialog.FilterIndex;
    const QString FileName = AHost.AskSaveFileNameAndFilter(Dialog, FilterIndex);
    if (FileName.isEmpty())
        return QString();
    bTransparentPNG = FilterIndex == 2;
    // An index outside the six filters keeps the format the dialog was opened with.
    if (AChosenFormat)
        *AChosenFormat = FilterIndex >= 1 && FilterIndex <= 6 ? FilterIndex - 1 : Format;
    Export_StoreFolder(APathImage, FileName);
    return FileName;
}

QString ExportImage_PageFileName(const QString& ATargetName, int APageIndex, int APageCount)
{
    // The count is that of the whole document, not of the pages being exported: page index 1 alone
    // out of three still becomes "Song_Page2.png".
    if (APageCount == 1)
        return ATargetName;
    const QString Suffix = QFileInfo(ATargetName).suffix();
    // Removes the suffix and its dot but keeps the suffix's own case and any earlier dots:
    // "Song.v2.PNG" at index 0 gives "Song.v2_Page1.PNG".
    const QString Base = Suffix.isEmpty() ? ATargetName : ATargetName.left(ATargetName.size() - Suffix.size() - 1);
    const QString Ext = Suffix.isEmpty() ? QString() : QLatin1Char('.') + Suffix;
    return Base + QStringLiteral("_Page") + QString::number(APageIndex + 1) + Ext;
}

bool Export_ToImage(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                    TrecZvk4FileLocationInfo& AFileLocation, const TrecZvk4FormInfo_SelectFormatAndRes& ADefaults,
                    const TZvkExportImageFormatDialog& ADialog, QString* AReportedName)
{
    const bool bBatch = AContext.Batch.bRunning;
    if (bBatch && AContext.Batch.Type != metImage)
        return false;

    TrecZvk4FormInfo_SelectFormatAndRes Info;
    // Stays -1 in a batch, which has no format dialog, and so selects the whole document.
    int PageChoice = -1;
    if (bBatch)
        Info = AContext.Batch.ExportSetup_Image;
    else
    {
        if (!AHost.OperationHint(ofhtExportToImage_Before, QString()) || !AHost.CheckBeforeExportOrPrint())
            return false;
        Info = ADefaults;
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        Info.ResInfo.PageSize = TGPSizeF(Paper.Width, Paper.Height);
        if (!ADialog || !ADialog(Info, PageChoice))
            return false;
    }
    const float Dpi = Info.ResInfo.GetDPI();

    QString Target;
    bool bTransparent = false;
    int Format = ValidFormat(Info.FileFormat);
    if (bBatch)
    {
        Target = Export_BatchFileName(AContext, TrecZvk4FormInfo_SelectFormatAndRes::GetExtNameFromFileFormat(Format));
        bTransparent = Info.IsTransparent();
    }
    else
    {
        const QString InitFileName = QDir(AFileLocation.GetExportPath_Image(AContext.CurrentFileName))
                                         .filePath(Export_ProposedFileName(AContext, QString()));
        // The filter at closing replaces both the format and the transparency picked in the format
        // dialog. The format number then matters only for a name without a known extension, as the
        // pages are written by extension.
        Target = ShowExportToImageFileDialog(AHost, InitFileName, Format, bTransparent, AFileLocation.Path_Image,
                                             &Format);
        if (Target.isEmpty())
            return false;
        WarningWhenExportBigDoc(AHost, AContext.PageCount);
    }
    // A name of no known format is written in the chosen one, its extension added.
    if (WriterFormatOfExt(LowerExt(Target)).isEmpty())
        Target += TrecZvk4FormInfo_SelectFormatAndRes::GetExtNameFromFileFormat(Format);

    if (!Export_CheckFileNotInUse(AHost, cTitle, Target))
        return false;
    AHost.AutoSaveNow();

    const int PageCount = AModel.GetPagesCount();
    std::vector<int> Pages;
    if (PageChoice < 0)
        for (int i = 0; i < PageCount; ++i)
            Pages.push_back(i);
    else
        Pages.push_back(PageChoice);

    QString Reported;
    // A document without pages counts as a failure, not as an empty success.
    bool bOk = !Pages.empty();
    {
        const TZvkExportWaitPanel Wait(AHost);
        for (const int i : Pages)
        {
            const QString FileName = ExportImage_PageFileName(Target, i, PageCount);
            // Taken before the write, so the name of the first page is reported even when that
            // page fails.
            if (Reported.isEmpty())
                Reported = FileName;
            // One page image in memory at a time.
            if (!WritePageFile(AModel, FileName, i, Dpi, bTransparent))
            {
                bOk = false;
                // The first failure ends the export; pages already written stay on disk.
                break;
            }
        }
        AHost.RedrawAll();
    }
    if (AReportedName)
        *AReportedName = Reported;
    if (!bOk)
    {
        // The wait panel's block has ended by now, so the message does not appear under it. A
        // batch gets only the false result.
        if (!bBatch)
            AHost.ShowMessage(FailureMessage(Dpi));
        return false;
    }
    Export_ShowAfter(AHost, AContext, ofhtExportToImage_After, Reported);
    return true;
}

bool Export_ToImageForConvertPictureToMp4(TZvk4SimpleBuffer& AModel, int MaxSize_Pixel, const QString& DestFileName)
{
    const QByteArray Format = WriterFormatOfExt(LowerExt(DestFileName));
    if (Format.isEmpty() || MaxSize_Pixel <= 0)
        return false;
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const float Longer = std::max(Paper.Width, Paper.Height);
    // Written as a negated comparison so that NaN is refused along with zero, before the division
    // below.
    if (!(Longer > 0.0f))
        return false;
    // Just below MaxSize_Pixel on the longer side.
    const float Dpi = float(MaxSize_Pixel) / (Longer / 25.4f) * 0.99f;
    if (Format == "gif")
        return ExportPageToGif(AModel, DestFileName, 0, Dpi);
    QImage Image;
    return ExportPageToGpBmp(AModel, 0, Dpi, true, Image) && WriteImageFile(Image, DestFileName, Format);
}
