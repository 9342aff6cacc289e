#include "dialogs/TFormSelectColor.h"

bool ExecuteSelectColorByRecord(TrecZvk4FormInfo_SelectColor& /*AInfo*/, QWidget* /*AParent*/)
{
    return false;
}
