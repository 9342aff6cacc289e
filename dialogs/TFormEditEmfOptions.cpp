#include "dialogs/TFormEditEmfOptions.h"

bool ExecuteEditEmfOptions(TrecZvk4ApplicationOptions_General& /*AGeneral*/, QWidget* /*AParent*/)
{
    return false;
}
