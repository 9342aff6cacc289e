#include "dialogs/TFormSetColorForHighlightedMode.h"

bool ExecuteSetColorForHilighlightedMode(TrecZvk4ApplicationOptions_Page_Color& /*AInfo*/, QWidget* /*AParent*/)
{
    return false;
}
