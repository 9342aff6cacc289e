// The Word export command of the main window.

#include "app/TFormZvk4Main.h"

#include "foundation/TrecZvk4References.h"
#include "io/export/ZvkPageMetafile.h"
#include "io/export/ZvkWordExport.h"
#include "model/TZvk4SimpleBuffer.h"

bool TFormZvk4Main::Operation_ExportToWordDoc()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    // Falls back to 96 when the window reports no usable resolution, so the metafile screen is not
    // built from 0: a reported 144 is kept, 0 becomes 96.
    const float pixelsPerInch = float(logicalDpiX() > 0 ? logicalDpiX() : 96);
    return Export_ToWordDoc(*model, *FExportHost, ExportContext(), References_Current().FileLocationInfo,
                            TrecZvkMetafileScreen::FromScreen(pixelsPerInch));
}

bool TFormZvk4Main::CheckFileAvailableForExportWordDoc(const QString& AFileName)
{
    // Without a host the file counts as not available, unlike in the image check, which still
    // tests it.
    if (!FExportHost)
        return false;
    return Export_CheckFileNotInUse(*FExportHost, QStringLiteral("导出Word文件"), AFileName);
}

void TFormZvk4Main::WarnOutOfPageSymbolsBeforeWordExport()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Does nothing unless both model and host exist.
    if (model && FExportHost)
        Export_WarnOutOfPageSymbolsBeforeWordExport(*model, *FExportHost);
}
