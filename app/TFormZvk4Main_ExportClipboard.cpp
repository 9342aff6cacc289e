// The page picture on the clipboard.

#include "app/TFormZvk4Main.h"

bool TFormZvk4Main::Operation_ExportToEmfAndCopyToClipboard()
{
    return false;
}
