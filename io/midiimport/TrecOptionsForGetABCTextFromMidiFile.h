#pragma once

#include "foundation/TAccidentalModeForMidiImport.h"
#include "io/midiimport/TrecImportMidiFileOptions_KeyMode.h"

#include <bitset>

// A set of channel indices 0..15.
using TMidiChannels = std::bitset<16>;

// What the MIDI import converts and how.
struct TrecOptionsForGetABCTextFromMidiFile
{
    // Empty: every channel, channel index 9 included.
    TMidiChannels chs = TMidiChannels(1);
    // A diagnostic dump switch that no caller sets.
    bool bMakeDataFile = false;
    bool bAutoRes = true;
    // Quarters; 0.1 or below means no quantising.
    float QuantizeRes = 0.25f;
    // The shortest rest kept, in quarters.
    float RestRes = 0.5f;
    // Keep one note per chord.
    bool bNoChord = false;
    bool bWithTuplet = true;
    bool bWithTupletRest = false;
    TrecImportMidiFileOptions_KeyMode KeyMode;
    // The reader may move tracks to other channels.
    bool bCanModifyChannel = true;
    TAccidentalModeForMidiImport AccidentalMode = ammiAuto;
    bool bWithLyrics = true;
    bool bWithKeyTempoChange = true;
    bool bOptimizeRest = true;

    void SetToDefault() { *this = TrecOptionsForGetABCTextFromMidiFile(); }
    bool IsSingleChannel() const { return chs.count() == 1; }
    bool KeyModeIsAuto() const { return KeyMode.KeyModeIsAuto(); }
};
