/*
 * Steps, counts and prints the octave marks of a note, where the sign picks high or low dots and
 * the size gives their number. Up and Down ask CanUp and CanDown first, and the total dot count
 * feeds the ABC text.
 */
#include "foundation/TZvk4Octave.h"

#include <algorithm>
#include <cstdlib>

bool Octave_CanUp(TZvk4Octave AOctave)
{
    return AOctave < cOctaveMax;
}

bool Octave_CanDown(TZvk4Octave AOctave)
{
    return AOctave > cOctaveMin;
}

bool Octave_Up(TZvk4Octave& AOctave)
{
    if (!Octave_CanUp(AOctave))
        return false;
    ++AOctave;
    return true;
}

bool Octave_Down(TZvk4Octave& AOctave)
{
    if (!Octave_CanDown(AOctave))
        return false;
    --AOctave;
    return true;
}

bool Octave_IsHigh(TZvk4Octave AOctave)
{
    return AOctave > 0;
}

int Octave_GetDotCount(TZvk4Octave AOctave)
{
    return std::abs(int(AOctave));
}

int Octave_GetHighDotCount(TZvk4Octave AOctave)
{
    return AOctave > 0 ? int(AOctave) : 0;
}

int Octave_GetLowDotCount(TZvk4Octave AOctave)
{
    return AOctave < 0 ? -int(AOctave) : 0;
}

void Octave_GetDotCounts(TZvk4Octave AOctave, int& AHighDotCount, int& ALowDotCount, int& ATotal)
{
    AHighDotCount = Octave_GetHighDotCount(AOctave);
    ALowDotCount = Octave_GetLowDotCount(AOctave);
    ATotal = Octave_GetDotCount(AOctave);
}

QString Octave_ToABCText(TZvk4Octave AOctave)
{
    // Out-of-range values write at most four marks.
    const int n = std::min(Octave_GetDotCount(AOctave), int(cOctaveMax));
    // At 0 the count is 0, so the d picked here is not written; -2 gives "dd" and 3 gives "ggg".
    return QString(n, AOctave > 0 ? QChar(u'g') : QChar(u'd'));
}

void Octave_Toggle(TZvk4Octave& AOctave)
{
    // The old size is lost: -3 becomes 1, and 3 becomes 0.
    if (AOctave == 0)
        AOctave = -1;
    else if (AOctave < 0)
        AOctave = 1;
    else
        AOctave = 0;
}
