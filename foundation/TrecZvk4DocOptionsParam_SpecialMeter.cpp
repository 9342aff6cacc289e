/*
 * Resets the meter options by assigning a newly constructed record over them.
 */
#include "foundation/TrecZvk4DocOptionsParam_SpecialMeter.h"

void TrecZvk4DocOptionsParam_SpecialMeter::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_SpecialMeter{};
}
