#include "app/TFormZvk4Main.h"

#include "dialogs/TFormFindFiles.h"

bool TFormZvk4Main::Operation_FindFiles()
{
    // The dialog opens what the user picks through the dialog host; it has no OK of its own.
    TrecZvk5FormInfo_FindFiles info;
    return ExecuteFindFiles(info, this);
}
