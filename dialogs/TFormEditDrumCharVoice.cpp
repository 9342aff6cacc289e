#include "dialogs/TFormEditDrumCharVoice.h"

// Not built yet: the dialog never opens.
bool ExecuteEditDrumCharVoice(TrecFormInfo_EditDrumCharVoice&, QWidget*)
{
    return false;
}
