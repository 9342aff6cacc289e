#pragma once

#include "foundation/TZvk4FontUsage.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <QString>

// The data of a text symbol standing among the notes of a voice.
struct TrecZvk4SymbolText
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    // The document text without its quotes, escapes not decoded.
    QString Text_ABC;
    TZvk4FontUsage FontUsage = fuText;
    TrecZvk4SymbolControlOptions ControlOptions;

    void SetToDefault();
    // Defaults, then the text.
    void Initialize(const QString& AText_ABC);
    // The text in double quotes followed by the control options; with bPadWithSpace one
    // blank before and after.
    QString ToABCText(bool bPadWithSpace) const;
};
