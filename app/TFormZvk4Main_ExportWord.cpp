// The Word export command of the main window.

#include "app/TFormZvk4Main.h"

bool TFormZvk4Main::Operation_ExportToWordDoc()
{
    return false;
}

bool TFormZvk4Main::CheckFileAvailableForExportWordDoc(const QString& AFileName)
{
    Q_UNUSED(AFileName);
    return false;
}

void TFormZvk4Main::WarnOutOfPageSymbolsBeforeWordExport() {}
