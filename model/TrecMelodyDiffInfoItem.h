/*
 * Keeps a start and an end time and tests play positions against them; -1 at both ends marks the
 * span as unset.
 */
#pragma once

// The time span (quarter notes) in which a temporary voice replaces part 0's melody.
struct TrecMelodyDiffInfoItem
{
    float AtTime_Start = -1;
    float AtTime_End = -1;

    void SetToInvalid() { AtTime_Start = AtTime_End = -1; }
    void Initialize2(float ADuration, float AStart)
    {
        AtTime_Start = AStart;
        AtTime_End = AStart + ADuration;
    }
    bool IsValid() const
    {
        const float d = AtTime_End - AtTime_Start;
        return AtTime_Start >= 0 && AtTime_Start <= 1000 && AtTime_End >= 0.5f && AtTime_End <= 1000 && d >= 0.5f &&
               d <= 1000;
    }
    float GetDuration() const { return AtTime_End - AtTime_Start; }
    // Both ends are shifted 0.05 earlier: a span from 4 to 8 includes times between 3.95 and 7.95,
    // and 7.97 already counts as past it.
    bool IncludeAtTime(float t) const { return AtTime_Start - 0.05f < t && t < AtTime_End - 0.05f; }
    bool BeforeAtTime(float t) const { return t > AtTime_End - 0.05f; }
};
