#pragma once

#include "symbols/TZvkAttachBranchPlayMode.h"

#include <QByteArray>

// One played event of a temporary voice: times in quarter notes from the voice's first note.
struct TrecZvk5AttachBranchPlayInfoItem
{
    float AtTime = 0.0f;
    float Duration = 0.0f;
    bool bRest = false;
    bool bDrum = false;
    // MIDI note numbers for key 0; the score shifts them by the key at the voice's place.
    QByteArray MidiNotes;
    TZvkAttachBranchPlayMode PlayMode = abpmAuto;
};
