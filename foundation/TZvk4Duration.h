#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The written length of a note: underlines below the digit, dots to its right and
// dashes (right lines) after it. DV is counted in quarter notes.
// sdNone marks a length that was not given; it is measured and written as a quarter.
enum TZvk4Duration : std::uint8_t
{
    sdNone,
    sd64th,
    sd32th,
    sd32thDot,
    sd16th,
    sd16thDot,
    sd16thDotDot,
    sd8th,
    sd8thDot,
    sd8thDotDot,
    sd8thDotDotDot,
    sd4th,
    sd4thDot,
    sd4thDotDot,
    sd4thDotDotDot,
    sd2th,
    sd2thDot,
    sd1th,
    sd1thPlus1,
    sd1thPlus2,
    sd1thPlus3,
    sd1thPlus4,
};

using TZvk4DurationArray = QList<TZvk4Duration>;

// Ordinals above sd1thPlus4 have DV 0, empty text and no drawn parts.
float Duration_ToDV(TZvk4Duration ADuration);
QString Duration_ToABCText(TZvk4Duration ADuration);
void Duration_GetElementCountInfo(TZvk4Duration ADuration, int& AUnderlineCount, int& ARightDotCount,
                                  int& ARightLineCount);
int Duration_GetUnderlineCount(TZvk4Duration ADuration);
int Duration_GetRightDotCount(TZvk4Duration ADuration);
int Duration_GetRightLineCount(TZvk4Duration ADuration);
bool Duration_WithUnderline(TZvk4Duration ADuration);
bool Duration_WithRightDot(TZvk4Duration ADuration);
bool Duration_WithRightLine(TZvk4Duration ADuration);
bool Duration_WithRightDuration(TZvk4Duration ADuration);

void Duration_SetToNone(TZvk4Duration& ADuration);
// 0..4 underlines give sd4th .. sd64th; another count leaves ADuration unchanged.
void Duration_FromUnderlineCount(TZvk4Duration& ADuration, int ACount);
// The first duration (sdNone first) whose DV equals ADV within 0.01; true unless sdNone.
bool Duration_FromDV(TZvk4Duration& ADuration, float ADV);
// The longest duration whose DV is at most ADV within ATolerance; sd64th when none.
void Duration_FromDV_Floor(TZvk4Duration& ADuration, float ADV, float ATolerance);

void Duration_RemoveUnderline(TZvk4Duration& ADuration);
void Duration_RemoveRightDot(TZvk4Duration& ADuration);
void Duration_ToggleUnderline(TZvk4Duration& ADuration);
void Duration_ToggleUnderline_Plain(TZvk4Duration& ADuration);
void Duration_ToggleRightDot(TZvk4Duration& ADuration);
void Duration_ToggleRightLine(TZvk4Duration& ADuration);
// bFine steps one ordinal; otherwise along the ladder 32th .. whole.
void Duration_Toggle(TZvk4Duration& ADuration, bool bShorter, bool bFine);

void DurationArray_Add(TZvk4DurationArray& AArray, TZvk4Duration ADuration);
// False (and sdNone) for an empty array; else whether all equal the first, returned in ADuration.
bool DurationArray_AllSame(const TZvk4DurationArray& AArray, TZvk4Duration& ADuration);
TZvk4DurationArray DurationArray_Reverse(const TZvk4DurationArray& AArray);
// sd64th .. sd1thPlus4 in order.
TZvk4DurationArray DurationArray_GetAll();
int DurationArray_GetAllCount();
