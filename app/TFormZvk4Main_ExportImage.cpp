// The image export command of the main window.

#include "app/TFormZvk4Main.h"

#include "foundation/TrecZvk4ApplicationOptions_General.h"

std::function<bool(TrecZvk4FormInfo_SelectFormatAndRes&, int&)> TFormZvk4Main::SelectFormatAndResHook;

bool TFormZvk4Main::Operation_ExportAllPagesToImageFile2()
{
    return false;
}

bool TFormZvk4Main::Operation_ExportToImageForConvertPictureToMp4(int MaxSize_Pixel, const QString& DestFileName)
{
    Q_UNUSED(MaxSize_Pixel);
    Q_UNUSED(DestFileName);
    return false;
}

bool TFormZvk4Main::CheckFileAvailableForExportImage(const QString& AFileName)
{
    Q_UNUSED(AFileName);
    return false;
}
