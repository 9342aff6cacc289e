/*
 * Resets the lyric options by assigning a newly constructed record over them.
 */
#include "foundation/TrecZvk4DocOptionsParam_Lyric.h"

void TrecZvk4DocOptionsParam_Lyric::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_Lyric{};
}
