/*
 * Holds one articulation mark as a plain value: the articulation, its scale and the note style
 * that gives its digit size; two marks are equal when all three match.
 */
#pragma once

#include "foundation/TZvk4Articulation.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

// The data of an articulation mark attached to a note.
struct TrecZvk4SymbolArticulation
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TZvk4Articulation Articulation = mfsaDunYin;

    void SetToDefault();
    void Initialize(TZvk4Articulation AArticulation, float AScale);
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }

    friend bool operator==(const TrecZvk4SymbolArticulation&, const TrecZvk4SymbolArticulation&) = default;
};
