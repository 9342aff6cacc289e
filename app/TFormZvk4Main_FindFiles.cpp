#include "app/TFormZvk4Main.h"

bool TFormZvk4Main::Operation_FindFiles()
{
    return false;
}
