#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"

class QWidget;

struct TrecFormInfo_SetupMetronomeVoice
{
    TrecZvk5MakeBufferOptions_MetronomeData Metronome;
    TrecZvk5MakeBufferOptions_DrumChar Drums;

    void SetToDefault()
    {
        Metronome.SetToDefault();
        Drums.SetToDefault();
    }
};

// The percussion set-up dialog ("设置打击乐"); true on OK with the record read back.
// PrepareBeatMeasureCount and NoteForX come back at their defaults: callers keep their own.
bool ExecuteSetupMetronomeVoice(TrecFormInfo_SetupMetronomeVoice& Info, QWidget* AParent = nullptr);

// (The dialog class is declared below by its builder.)
