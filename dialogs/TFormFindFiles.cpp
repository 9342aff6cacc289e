#include "dialogs/TFormFindFiles.h"

bool ExecuteFindFiles(TrecZvk5FormInfo_FindFiles& /*AInfo*/, QWidget* /*AParent*/)
{
    return false;
}
