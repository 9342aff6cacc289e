#include "io/export/ZvkImageExport.h"

#include "io/ZvkExportCommon.h"

QSize ExportImage_PagePixelSize(float, float, float)
{
    return QSize();
}

bool ExportPageToGpBmp(TZvk4SimpleBuffer&, int, float, bool, QImage&)
{
    return false;
}

bool ExportPageToBmp(TZvk4SimpleBuffer&, const QString&, int, float, bool, QImage&)
{
    return false;
}

bool ExportPageToGif(TZvk4SimpleBuffer&, const QString&, int, float)
{
    return false;
}

bool SaveBitmapAsGif(const QImage&, const QString&)
{
    return false;
}

bool SaveBitmapAsGif(const QImage&, QIODevice&)
{
    return false;
}

QString ShowExportToImageFileDialog(IZvkExportHost&, const QString&, int, bool&, QString&)
{
    return QString();
}

bool Export_ToImage(TZvk4SimpleBuffer&, IZvkExportHost&, const TrecZvkExportContext&, TrecZvk4FileLocationInfo&,
                    const TrecZvk4FormInfo_SelectFormatAndRes&, const TZvkExportImageFormatDialog&, QString*)
{
    return false;
}

QString ExportImage_PageFileName(const QString&, int, int)
{
    return QString();
}

bool Export_ToImageForConvertPictureToMp4(TZvk4SimpleBuffer&, int, const QString&)
{
    return false;
}
