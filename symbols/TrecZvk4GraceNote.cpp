/*
 * Empties a note's grace pitches and resets their options with them.
 */
#include "symbols/TrecZvk4GraceNote.h"

void TrecZvk4GraceNote::SetToDefault()
{
    Pitches.clear();
    Options.SetToDefault();
}
