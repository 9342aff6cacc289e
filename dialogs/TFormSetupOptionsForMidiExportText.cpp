#include "dialogs/TFormSetupOptionsForMidiExportText.h"

// Not built yet: the dialog never opens.
bool ExecuteSetupOptionsForMidiExportText(TrecZvk5MakeBufferOptions_Text&, QWidget*)
{
    return false;
}
