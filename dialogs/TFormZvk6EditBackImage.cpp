#include "dialogs/TFormZvk6EditBackImage.h"

bool ExecuteEditBackImage(TrecZvk4ApplicationOptions_Page_BkImage& /*AInfo*/, QWidget* /*AParent*/)
{
    return false;
}
