#pragma once

#include "platform/GPTypes.h"

// Place and value of the grace notes of a note.
struct TrecZvk4GraceNoteOptions
{
    TGPPointF GapCoef{0.1f, 0.0f}; // x in main digit widths, y in main digit heights
    bool bRight = false;           // after the note instead of before it
    bool b8th = false;             // eighths instead of sixteenths

    // The document's grace position, both flags false.
    void SetToDefault();
};
