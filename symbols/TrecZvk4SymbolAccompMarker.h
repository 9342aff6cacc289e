#pragma once

#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <QString>

#include <cstdint>

enum TZvk4SymbolAccompMarkerType : std::uint8_t
{
    sctStart, // "("
    sctEnd,   // ")"
};

// The data of the start or end mark of an accompaniment passage.
struct TrecZvk4SymbolAccompMarker
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TZvk4SymbolAccompMarkerType aType = sctStart;
    TrecZvk4SymbolControlOptions ControlOptions;

    void SetToDefault();
    // "(" or ")" and the control options; with bPadWithSpace one blank on either side.
    QString ToABCText(bool bPadWithSpace) const;

    friend bool operator==(const TrecZvk4SymbolAccompMarker&, const TrecZvk4SymbolAccompMarker&) = default;
};
