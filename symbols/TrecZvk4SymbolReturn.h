#pragma once

#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"
#include "symbols/TrecZvk4SymbolReturnPrivateOptions.h"

#include <QString>

// The data of a line-break symbol.
struct TrecZvk4SymbolReturn
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TrecZvk4SymbolControlOptions ControlOptions;
    TrecZvk4SymbolReturnPrivateOptions PrivateOptions;

    void SetToDefault();
    // "$" and the private options; with bPadWithSpace one blank on either side.
    QString ToABCText(bool bPadWithSpace) const;

    friend bool operator==(const TrecZvk4SymbolReturn&, const TrecZvk4SymbolReturn&) = default;
};
