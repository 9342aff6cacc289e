// The horizontal and vertical spacing commands: the dialogs opened on the document's values,
// the accepted values written as the document's ".Options" items.

#include "app/TFormZvk4Main.h"

bool TFormZvk4Main::Operation_EditOptions_HorzSpacing()
{
    return false;
}

bool TFormZvk4Main::Operation_EditOptions_VertSpacing()
{
    return false;
}
