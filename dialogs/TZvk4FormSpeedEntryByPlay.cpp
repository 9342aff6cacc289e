#include "dialogs/TZvk4FormSpeedEntryByPlay.h"

// Not built yet: the dialog never opens.
bool ExecuteSpeedEntryByPlay(TrecZvk4Info_SpeedEntryByPlay&, QWidget*)
{
    return false;
}
