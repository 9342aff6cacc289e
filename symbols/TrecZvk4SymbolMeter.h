#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <QString>

// The data of a time-signature symbol.
struct TrecZvk4SymbolMeter
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TrecZvk4Meter Meter;
    TrecZvk4SymbolControlOptions ControlOptions;

    // Scale 1, 4/4, default control options.
    void SetToDefault();
    void Initialize(const TrecZvk4Meter& AMeter, float AScale);
    // "%d/%d" and the control options; with bPadWithSpace one blank on either side.
    QString ToABCText(bool bPadWithSpace) const;

    friend bool operator==(const TrecZvk4SymbolMeter&, const TrecZvk4SymbolMeter&) = default;
};
