#include "dialogs/TFormSelectVoice.h"

// Not built yet: the dialog never opens.
bool ExecuteSelectVoice(TrecFormInfo_SelectVoice&, QWidget*)
{
    return false;
}
