#include "dialogs/TZvk5FormPlayOptions.h"

// Not built yet: the dialog never opens.
bool ExecuteEditPlayOptions(TrecZvk5MakeBufferOptions&, QWidget*)
{
    return false;
}
