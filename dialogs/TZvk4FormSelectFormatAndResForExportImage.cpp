#include "dialogs/TZvk4FormSelectFormatAndResForExportImage.h"

bool ExecuteSelectFormatAndResForExportImage(TrecZvk4FormInfo_SelectFormatAndRes&, int&, QWidget*)
{
    return false;
}
