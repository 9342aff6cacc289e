/*
 * Resets the justification limits by assigning a freshly constructed record.
 */
#include "foundation/TrecZvk4DocOptionsParam_FitFactor.h"

void TrecZvk4DocOptionsParam_FitFactor::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_FitFactor{};
}
