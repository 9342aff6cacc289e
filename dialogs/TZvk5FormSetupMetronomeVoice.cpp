#include "dialogs/TZvk5FormSetupMetronomeVoice.h"

// Not built yet: the dialog never opens.
bool ExecuteSetupMetronomeVoice(TrecFormInfo_SetupMetronomeVoice&, QWidget*)
{
    return false;
}
