#include "dialogs/TFormZvk6EditWaterMarker.h"

bool ExecuteEditWaterMarker(TrecZvk4ApplicationOptions_Page_WaterMarker& /*AInfo*/, QWidget* /*AParent*/)
{
    return false;
}
