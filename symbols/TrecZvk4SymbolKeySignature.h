#pragma once

#include "foundation/TrecZvk4KeySignature.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

#include <cstdint>

// What a key signature figure ("1=C", "1=#F", ...) is drawn from.
struct TrecZvk4SymbolKeySignature
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    std::int32_t MainKey = 0;    // 0..6: C D E F G A B
    std::int32_t Accidental = 0; // 0 none, > 0 sharp, < 0 flat
    bool bWithOneIs = true;
    std::int32_t DigitWithinOneIs = 1;
    std::int32_t OctaveShift = 0; // carried, not drawn
};

// Default note style, AScale, and the key fields of AKey.
void InitializeSymbolRecKeySignature(TrecZvk4SymbolKeySignature& ARec, const TrecZvk4KeySignature& AKey,
                                     float AScale);
