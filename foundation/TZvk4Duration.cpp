/*
 * Measures, prints and edits written note lengths. One constant table, indexed by the enum's
 * ordinal, supplies the length, part counts and text, so the getters are guarded lookups and the
 * conversions from a DV are searches over it. The edit functions change their argument in place
 * through switches or ordinal steps, which count on the enumerators from sd64th up being sorted by
 * rising length. A change to the enum has to be checked against the table, the switches and the
 * ladder together.
 */
#include "foundation/TZvk4Duration.h"

#include "foundation/QXFloatUtils.h"

#include <algorithm>
#include <array>

namespace {

// Holds what one duration measures and how it is written; Text has one '_' per underline, one '.'
// per dot and one '-' per right line, so it must agree with the counts.
struct TDurationInfo
{
    float DV;
    int Underlines;
    int RightDots;
    int RightLines;
    const char* Text;
};

// Last ordinal with a table row; a duration added after sd1thPlus4 counts as unknown until this
// moves too.
constexpr int cMaxOrdinal = sd1thPlus4;

// Row order must equal enum order, because lookups index by ordinal. Each dot adds half of the
// previous addition, so sd8thDotDot is 0.5 + 0.25 + 0.125 = 0.875; each right line adds a quarter,
// so sd1th is 1 + 3 = 4.
constexpr std::array<TDurationInfo, cMaxOrdinal + 1> cDurationInfo = {{
    {1.0f, 0, 0, 0, ""},           // sdNone
    {0.0625f, 4, 0, 0, "____"},    // sd64th
    {0.125f, 3, 0, 0, "___"},      // sd32th
    {0.1875f, 3, 1, 0, "___."},    // sd32thDot
    {0.25f, 2, 0, 0, "__"},        // sd16th
    {0.375f, 2, 1, 0, "__."},      // sd16thDot
    {0.4375f, 2, 2, 0, "__.."},    // sd16thDotDot
    {0.5f, 1, 0, 0, "_"},          // sd8th
    {0.75f, 1, 1, 0, "_."},        // sd8thDot
    {0.875f, 1, 2, 0, "_.."},      // sd8thDotDot
    {0.9375f, 1, 3, 0, "_..."},    // sd8thDotDotDot
    {1.0f, 0, 0, 0, ""},           // sd4th
    {1.5f, 0, 1, 0, "."},          // sd4thDot
    {1.75f, 0, 2, 0, ".."},        // sd4thDotDot
    {1.875f, 0, 3, 0, "..."},      // sd4thDotDotDot
    {2.0f, 0, 0, 1, "-"},          // sd2th
    {3.0f, 0, 0, 2, "--"},         // sd2thDot
    {4.0f, 0, 0, 3, "---"},        // sd1th
    {5.0f, 0, 0, 4, "----"},       // sd1thPlus1
    {6.0f, 0, 0, 5, "-----"},      // sd1thPlus2
    {7.0f, 0, 0, 6, "------"},     // sd1thPlus3
    {8.0f, 0, 0, 7, "-------"},    // sd1thPlus4
}};

bool IsKnown(TZvk4Duration ADuration)
{
    return int(ADuration) <= cMaxOrdinal;
}

// The rungs of the coarse toggle, shortest first.
constexpr std::array<TZvk4Duration, 10> cLadder = {sd32th,  sd16th,  sd16thDot, sd8th,    sd8thDot,
                                                   sd4th,   sd4thDot, sd2th,    sd2thDot, sd1th};

} // namespace

float Duration_ToDV(TZvk4Duration ADuration)
{
    return IsKnown(ADuration) ? cDurationInfo[ADuration].DV : 0.0f;
}

QString Duration_ToABCText(TZvk4Duration ADuration)
{
    return IsKnown(ADuration) ? QString::fromLatin1(cDurationInfo[ADuration].Text) : QString();
}

void Duration_GetElementCountInfo(TZvk4Duration ADuration, int& AUnderlineCount, int& ARightDotCount,
                                  int& ARightLineCount)
{
    // The outputs keep the caller's values here, unlike the single getters, which return 0.
    if (!IsKnown(ADuration))
        return;
    AUnderlineCount = cDurationInfo[ADuration].Underlines;
    ARightDotCount = cDurationInfo[ADuration].RightDots;
    ARightLineCount = cDurationInfo[ADuration].RightLines;
}

int Duration_GetUnderlineCount(TZvk4Duration ADuration)
{
    return IsKnown(ADuration) ? cDurationInfo[ADuration].Underlines : 0;
}

int Duration_GetRightDotCount(TZvk4Duration ADuration)
{
    return IsKnown(ADuration) ? cDurationInfo[ADuration].RightDots : 0;
}

int Duration_GetRightLineCount(TZvk4Duration ADuration)
{
    return IsKnown(ADuration) ? cDurationInfo[ADuration].RightLines : 0;
}

bool Duration_WithUnderline(TZvk4Duration ADuration)
{
    return Duration_GetUnderlineCount(ADuration) > 0;
}

bool Duration_WithRightDot(TZvk4Duration ADuration)
{
    return Duration_GetRightDotCount(ADuration) > 0;
}

bool Duration_WithRightLine(TZvk4Duration ADuration)
{
    return Duration_GetRightLineCount(ADuration) > 0;
}

// True for the parts that lengthen a note; no table row has both dots and right lines.
bool Duration_WithRightDuration(TZvk4Duration ADuration)
{
    return Duration_WithRightDot(ADuration) || Duration_WithRightLine(ADuration);
}

void Duration_SetToNone(TZvk4Duration& ADuration)
{
    ADuration = sdNone;
}

void Duration_FromUnderlineCount(TZvk4Duration& ADuration, int ACount)
{
    switch (ACount)
    {
    case 0: ADuration = sd4th; break;
    case 1: ADuration = sd8th; break;
    case 2: ADuration = sd16th; break;
    case 3: ADuration = sd32th; break;
    case 4: ADuration = sd64th; break;
    default: break;
    }
}

bool Duration_FromDV(TZvk4Duration& ADuration, float ADV)
{
    ADuration = sdNone;
    for (int i = 0; i <= cMaxOrdinal; ++i)
    {
        // Different DVs lie at least 0.0625 apart, so 0.01 can't confuse two lengths. Only 1.0 is
        // shared, by sdNone and sd4th; the sdNone row comes first, so 1.0 gives sdNone and a false
        // result.
        if (FloatEqual(cDurationInfo[i].DV, ADV, 0.01f))
        {
            ADuration = TZvk4Duration(i);
            break;
        }
    }
    return ADuration != sdNone;
}

void Duration_FromDV_Floor(TZvk4Duration& ADuration, float ADV, float ATolerance)
{
    // Going from longest to shortest makes the first fit the longest one: with tolerance 0.01, 2.5
    // passes over sd2thDot (3.0) and stops at sd2th (2.0). sdNone is left out of the search.
    for (int i = sd1thPlus4; i >= sd64th; --i)
    {
        if (FloatLessOrEqual(cDurationInfo[i].DV, ADV, ATolerance))
        {
            ADuration = TZvk4Duration(i);
            return;
        }
    }
    ADuration = sd64th;
}

void Duration_RemoveUnderline(TZvk4Duration& ADuration)
{
    // The dots stay: sd16thDotDot becomes sd4thDotDot. Lengths without underlines are left as they
    // are.
    switch (ADuration)
    {
    case sd64th:
    case sd32th:
    case sd16th:
    case sd8th: ADuration = sd4th; break;
    case sd32thDot:
    case sd16thDot:
    case sd8thDot: ADuration = sd4thDot; break;
    case sd16thDotDot:
    case sd8thDotDot: ADuration = sd4thDotDot; break;
    case sd8thDotDotDot: ADuration = sd4thDotDotDot; break;
    default: break;
    }
}

void Duration_RemoveRightDot(TZvk4Duration& ADuration)
{
    switch (ADuration)
    {
    case sd32thDot: ADuration = sd32th; break;
    case sd16thDot:
    case sd16thDotDot: ADuration = sd16th; break;
    case sd8thDot:
    case sd8thDotDot:
    case sd8thDotDotDot: ADuration = sd8th; break;
    default: ADuration = sd4th; break;
    }
}

void Duration_ToggleUnderline(TZvk4Duration& ADuration)
{
    // Adds an underline and keeps the dots while the enum has such a length, then wraps to a
    // quarter form.
    switch (ADuration)
    {
    case sd4th: ADuration = sd8th; break;
    case sd8th: ADuration = sd16th; break;
    case sd16th: ADuration = sd32th; break;
    case sd32th:
    case sd64th: ADuration = sd4th; break;
    case sd4thDot: ADuration = sd8thDot; break;
    case sd8thDot: ADuration = sd16thDot; break;
    case sd16thDot: ADuration = sd32thDot; break;
    case sd32thDot: ADuration = sd4thDot; break;
    case sd4thDotDot: ADuration = sd8thDotDot; break;
    case sd8thDotDot: ADuration = sd16thDotDot; break;
    // There is no double-dotted 32th, so one dot is dropped here and sd4thDotDot returns from its
    // cycle as sd4thDot.
    case sd16thDotDot: ADuration = sd32thDot; break;
    case sd4thDotDotDot: ADuration = sd8thDotDotDot; break;
    case sd8thDotDotDot: ADuration = sd16thDotDot; break;
    default: ADuration = sd8th; break;
    }
}

void Duration_ToggleUnderline_Plain(TZvk4Duration& ADuration)
{
    switch (ADuration)
    {
    case sd4th: ADuration = sd8th; break;
    case sd8th: ADuration = sd16th; break;
    case sd16th: ADuration = sd32th; break;
    case sd32th: ADuration = sd64th; break;
    // sd64th wraps here, and dotted or longer lengths lose their extra parts.
    default: ADuration = sd4th; break;
    }
}

void Duration_ToggleRightDot(TZvk4Duration& ADuration)
{
    switch (ADuration)
    {
    case sd4th: ADuration = sd4thDot; break;
    case sd4thDot: ADuration = sd4thDotDot; break;
    case sd4thDotDot:
    // The cycle ends after two dots; three dots are never produced here, only cleared.
    case sd4thDotDotDot: ADuration = sd4th; break;
    case sd8th: ADuration = sd8thDot; break;
    case sd8thDot: ADuration = sd8thDotDot; break;
    case sd8thDotDot:
    case sd8thDotDotDot: ADuration = sd8th; break;
    case sd16th: ADuration = sd16thDot; break;
    case sd16thDot:
    case sd16thDotDot: ADuration = sd16th; break;
    case sd32th: ADuration = sd32thDot; break;
    case sd32thDot: ADuration = sd32th; break;
    case sd64th: break;
    default: ADuration = sd4thDot; break;
    }
}

void Duration_ToggleRightLine(TZvk4Duration& ADuration)
{
    switch (ADuration)
    {
    case sdNone:
    case sd4th: ADuration = sd2th; break;
    case sd2th:
    case sd2thDot:
    case sd1th:
    case sd1thPlus1:
    case sd1thPlus2:
    // sd2th to sd1thPlus4 are consecutive with one more right line each, so the next ordinal adds
    // a line; sd1thPlus4 itself falls to the default and returns to sd4th.
    case sd1thPlus3: ADuration = TZvk4Duration(ADuration + 1); break;
    default: ADuration = sd4th; break;
    }
}

void Duration_Toggle(TZvk4Duration& ADuration, bool bShorter, bool bFine)
{
    // Must come first: a fine step up from sdNone by ordinal would land on sd64th.
    if (ADuration == sdNone)
    {
        ADuration = sd4th;
        return;
    }
    if (!IsKnown(ADuration))
        return;
    if (bFine)
    {
        if (bShorter)
        {
            // Stopping at sd64th keeps a step down from reaching sdNone.
            if (ADuration > sd64th)
                ADuration = TZvk4Duration(ADuration - 1);
        }
        else if (ADuration < sd1thPlus4)
            ADuration = TZvk4Duration(ADuration + 1);
        return;
    }
    const auto rung = std::find(cLadder.begin(), cLadder.end(), ADuration);
    if (bShorter)
    {
        if (rung != cLadder.end())
        {
            if (rung != cLadder.begin())
                ADuration = *(rung - 1);
            return;
        }
        // Between rungs: the rung below; below the ladder (sd64th): the lowest rung.
        TZvk4Duration result = cLadder.front();
        // The ladder ascends, so the last rung below wins: sd8thDotDot goes to sd8thDot.
        for (TZvk4Duration r : cLadder)
            if (r < ADuration)
                result = r;
        ADuration = result;
    }
    else
    {
        if (rung != cLadder.end())
        {
            if (rung + 1 != cLadder.end())
                ADuration = *(rung + 1);
            return;
        }
        // Between rungs: the rung above; beyond the ladder: the highest rung.
        TZvk4Duration result = cLadder.back();
        // Walking down leaves the nearest rung above: sd8thDotDot goes to sd4th.
        for (auto it = cLadder.rbegin(); it != cLadder.rend(); ++it)
            if (*it > ADuration)
                result = *it;
        ADuration = result;
    }
}

void DurationArray_Add(TZvk4DurationArray& AArray, TZvk4Duration ADuration)
{
    AArray.append(ADuration);
}

bool DurationArray_AllSame(const TZvk4DurationArray& AArray, TZvk4Duration& ADuration)
{
    if (AArray.isEmpty())
    {
        ADuration = sdNone;
        return false;
    }
    // Set before the comparison, so a false result for a mixed array still carries its first
    // element.
    ADuration = AArray.first();
    for (TZvk4Duration d : AArray)
        if (d != ADuration)
            return false;
    return true;
}

TZvk4DurationArray DurationArray_Reverse(const TZvk4DurationArray& AArray)
{
    TZvk4DurationArray result(AArray.rbegin(), AArray.rend());
    return result;
}

TZvk4DurationArray DurationArray_GetAll()
{
    TZvk4DurationArray result;
    for (int i = sd64th; i <= sd1thPlus4; ++i)
        result.append(TZvk4Duration(i));
    return result;
}

int DurationArray_GetAllCount()
{
    // Gives 21, with sdNone excluded; keep the bounds equal to those in DurationArray_GetAll.
    return sd1thPlus4 - sd64th + 1;
}
