/*
 * Resets the accompaniment options by assigning a freshly constructed record over them.
 */
#include "foundation/TrecZvk4DocOptionsParam_Accomp.h"

void TrecZvk4DocOptionsParam_Accomp::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_Accomp{};
}
