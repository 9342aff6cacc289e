/*
 * Resets the drum-pitch placement by assigning a freshly constructed record.
 */
#include "foundation/TrecZvk4DocOptionsParam_DrumPitchChar.h"

void TrecZvk4DocOptionsParam_DrumPitchChar::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_DrumPitchChar{};
}
