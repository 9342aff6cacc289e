#pragma once

// What the play window tells its opener when it closes.
struct TrecFormInfo_Play
{
    bool bTempoRatioChanged = false;
    // The metronome's real tempo (quarter notes per minute) at closing.
    float TempoWhenExitPlay = 120.0f;

    void SetToDefault() { *this = TrecFormInfo_Play(); }
};
