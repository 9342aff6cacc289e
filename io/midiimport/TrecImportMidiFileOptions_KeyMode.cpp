/*
 * Picks the key an import uses and converts that choice to and from the indices a dialog shows.
 * ToHMI and FromHMI mirror each other, so a change to the key list order must be made in both.
 */
#include "io/midiimport/TrecImportMidiFileOptions_KeyMode.h"

void TrecImportMidiFileOptions_KeyMode::SetToDefault()
{
    *this = TrecImportMidiFileOptions_KeyMode();
}

int TrecImportMidiFileOptions_KeyMode::GetFinalKey(int AKeyFromMidiFile, int AKeyForGuess) const
{
    switch (KeyMode)
    {
    case kmfimfAuto:
        // A file key of 0 counts as no key, so the guess also replaces a key of C.
        return AKeyFromMidiFile != 0 ? AKeyFromMidiFile : AKeyForGuess;
    case kmfimfFromMidiFile:
        return AKeyFromMidiFile;
    case kmfimfGuess:
        return AKeyForGuess;
    case kmfimfFixed:
        return KeyForFixedMode;
    }
    return AKeyFromMidiFile;
}

void TrecImportMidiFileOptions_KeyMode::ToHMI(int& CheckedItemIndexForKeyMode, int& ItemIndexForFixedKey) const
{
    CheckedItemIndexForKeyMode = int(KeyMode);
    ItemIndexForFixedKey = 0;
    if (KeyMode != kmfimfFixed)
        return;
    // Any key outside -2..9 leaves the index at 0.
    if (KeyForFixedMode >= 0 && KeyForFixedMode <= 9)
        ItemIndexForFixedKey = KeyForFixedMode;
    else if (KeyForFixedMode == -2)
        ItemIndexForFixedKey = 10;
    else if (KeyForFixedMode == -1)
        ItemIndexForFixedKey = 11;
}

void TrecImportMidiFileOptions_KeyMode::FromHMI(int CheckedItemIndexForKeyMode, int ItemIndexForFixedKey)
{
    // The range check comes before the cast, so an unknown index becomes automatic mode.
    KeyMode = CheckedItemIndexForKeyMode >= 0 && CheckedItemIndexForKeyMode <= 3
                  ? TKeyModeForImportMidiFile(CheckedItemIndexForKeyMode)
                  : kmfimfAuto;
    // Modes other than fixed discard the stored key.
    KeyForFixedMode = 0;
    if (KeyMode != kmfimfFixed)
        return;
    if (ItemIndexForFixedKey >= 0 && ItemIndexForFixedKey <= 9)
        KeyForFixedMode = ItemIndexForFixedKey;
    else if (ItemIndexForFixedKey == 10)
        KeyForFixedMode = -2;
    else if (ItemIndexForFixedKey == 11)
        KeyForFixedMode = -1;
}
