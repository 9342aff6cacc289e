#include "dialogs/TFormZvk6EditAnyImage.h"

bool ExecuteEditAnyImage(TrecZvk4ApplicationOptions_Page_AnyImage_Array& /*AInfo*/, QWidget* /*AParent*/)
{
    return false;
}
