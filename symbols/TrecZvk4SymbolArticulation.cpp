/*
 * Fills in an articulation mark; Initialize resets it first, so no earlier note style is carried
 * over.
 */
#include "symbols/TrecZvk4SymbolArticulation.h"

void TrecZvk4SymbolArticulation::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    Articulation = mfsaDunYin;
    Scale = 1.0f;
}

void TrecZvk4SymbolArticulation::Initialize(TZvk4Articulation AArticulation, float AScale)
{
    SetToDefault();
    Articulation = AArticulation;
    Scale = AScale;
}
