#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class IZvkExportHost;
class QIODevice;
class TZvk4SimpleBuffer;
struct TrecZvk4FileLocationInfo;
struct TrecZvk4FormInfo_SelectFormatAndRes;
struct TrecZvkExportContext;

// Score pages as image files: each page drawn as printed (no editing marks, no highlight) into
// an image of the paper's size at a resolution, one file per page.

// The pixel size of a paper of the given millimetres at ADpi: each side rounded to the nearest
// integer, halves to even.
QSize ExportImage_PagePixelSize(float APaperWidth, float APaperHeight, float ADpi);

// Draws page APageIndex (from 0) into a 32-bit image of the paper's pixel size at DPI, its
// resolution set to DPI: opaque RGB on the filled background, or premultiplied ARGB on a
// transparent one when bFillBkGnd is false. False for an invalid page or when the image cannot
// be made (a side beyond what the painter draws, or too large to hold).
bool ExportPageToGpBmp(TZvk4SimpleBuffer& AModel, int APageIndex, float DPI, bool bFillBkGnd, QImage& AImage);
// The page on its filled background; unless bNoFile it is written as a BMP file to AFileName
// (false when the write fails), else left in AImage for the caller.
bool ExportPageToBmp(TZvk4SimpleBuffer& AModel, const QString& AFileName, int APageIndex, float DPI, bool bNoFile,
                     QImage& AImage);
// The page as a GIF file; false when the page cannot be drawn or the file written.
bool ExportPageToGif(TZvk4SimpleBuffer& AModel, const QString& AFileName, int APageIndex, float DPI);
// Writes ABitmap as a GIF of the 216 web-safe colours (each channel 0, 51, ..., 255), each pixel
// the nearest colour, no dithering. False for a null image or a failed write; the file name
// form writes through a save file, so a failure leaves an older file as it was.
bool SaveBitmapAsGif(const QImage& ABitmap, const QString& AFileName);
bool SaveBitmapAsGif(const QImage& ABitmap, QIODevice& ADevice);

// The save dialog of the image export, in the folder of InitFileName (or the user documents
// folder), its filter chosen by AFormat (0..5). The chosen name, empty when cancelled;
// bTransparentPNG tells whether "透明png文件" was the filter at closing; the chosen folder is
// stored in APathImage. AChosenFormat, when given, gets the format of the filter at closing.
QString ShowExportToImageFileDialog(IZvkExportHost& AHost, const QString& InitFileName, int AFormat,
                                    bool& bTransparentPNG, QString& APathImage, int* AChosenFormat = nullptr);

// The format-and-resolution dialog of the export: true on OK with the record and the page
// choice (-1 all pages, else a zero-based page) filled.
using TZvkExportImageFormatDialog =
    std::function<bool(TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APageIndex)>;

// The image export command without windows: the hint and the checks, the format dialog (its
// record first set to ADefaults with the paper's size), the target (the batch folder, or the
// save dialog in the image folder), the big-document notice, the in-use test, the backup copy,
// the pages written under the wait panel, the failure message or the notice afterwards. The
// pages written are named as the export names them; AReportedName, when given, gets the name
// reported. A target whose extension is none of the formats' gets the chosen format's extension
// added. True when every chosen page was written.
bool Export_ToImage(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                    TrecZvk4FileLocationInfo& AFileLocation, const TrecZvk4FormInfo_SelectFormatAndRes& ADefaults,
                    const TZvkExportImageFormatDialog& ADialog, QString* AReportedName = nullptr);

// The file of page APageIndex (from 0) of an export to ATargetName: the target itself for a
// one-page document, else "<target without extension>_Page<n><extension>".
QString ExportImage_PageFileName(const QString& ATargetName, int APageIndex, int APageCount);

// The first page on its filled background for a video: its longer side just below
// MaxSize_Pixel. Written by the lower-case extension of DestFileName (.bmp, .gif, .jpg, .png,
// .tif); false for another extension or a failed write.
bool Export_ToImageForConvertPictureToMp4(TZvk4SimpleBuffer& AModel, int MaxSize_Pixel, const QString& DestFileName);
