#include "dialogs/TFormZvk5EditPageNumber.h"

bool ExecuteEditPageNumber(TrecFormInfo_EditPageNumber& /*AInfo*/, QWidget* /*AParent*/)
{
    return false;
}
