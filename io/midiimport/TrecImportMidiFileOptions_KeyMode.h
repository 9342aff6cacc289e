#pragma once

#include <cstdint>

enum TKeyModeForImportMidiFile : std::uint8_t
{
    kmfimfAuto,
    kmfimfFromMidiFile,
    kmfimfGuess,
    kmfimfFixed,
};

// How the MIDI import chooses its key. KeyForFixedMode is the tonic's semitone, -2..9
// (0 C, 1 C sharp, ... 9 A, -2 B flat, -1 B).
struct TrecImportMidiFileOptions_KeyMode
{
    TKeyModeForImportMidiFile KeyMode = kmfimfAuto;
    std::int32_t KeyForFixedMode = 0;

    void SetToDefault();
    bool KeyModeIsAuto() const { return KeyMode == kmfimfAuto; }
    // Auto: the file's key unless it is 0, else the guess; FromMidiFile; Guess; Fixed.
    int GetFinalKey(int AKeyFromMidiFile, int AKeyForGuess) const;
    // The dialog's mode index and key list index (10 for -2, 11 for -1).
    void ToHMI(int& CheckedItemIndexForKeyMode, int& ItemIndexForFixedKey) const;
    void FromHMI(int CheckedItemIndexForKeyMode, int ItemIndexForFixedKey);
};
