/*
 * Copies the key fields of a key signature and a scale into a drawing record and resets its note
 * style.
 */
#include "symbols/TrecZvk4SymbolKeySignature.h"

void InitializeSymbolRecKeySignature(TrecZvk4SymbolKeySignature& ARec, const TrecZvk4KeySignature& AKey, float AScale)
{
    ARec.NoteStyleIndex.SetToDefault();
    ARec.Scale = AScale;
    ARec.MainKey = AKey.MainKey;
    ARec.Accidental = AKey.Accidental;
    ARec.bWithOneIs = AKey.bWithOneIs;
    ARec.DigitWithinOneIs = AKey.DigitWithinOneIs;
    ARec.OctaveShift = AKey.OctaveShift;
}
