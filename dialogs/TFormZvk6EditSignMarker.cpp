#include "dialogs/TFormZvk6EditSignMarker.h"

bool ExecuteEditSignMarker(TrecZvk4ApplicationOptions_Page_SignMarker& /*AInfo*/, QWidget* /*AParent*/)
{
    return false;
}
