/*
 * Resets grace note options, taking the position from the current document options.
 */
#include "symbols/TrecZvk4GraceNoteOptions.h"

#include "foundation/TrecZvk4DocOptions.h"

void TrecZvk4GraceNoteOptions::SetToDefault()
{
    GapCoef = DocOptions_Current().GetGracePosCoef();
    bRight = false;
    b8th = false;
}
