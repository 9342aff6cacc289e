#include "dialogs/TFormSelectPercussVoice.h"

// Not built yet: the dialog never opens.
bool ExecuteSelectPercussVoice(TrecFormInfo_SelectPercussVoice&, QWidget*)
{
    return false;
}
