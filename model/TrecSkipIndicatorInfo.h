#pragma once

// The mark of a jump in the play order.
struct TrecSkipIndicatorInfo
{
    bool bEnable = false;
    int Note_Now = -1;
    int Note_After = -1;
    float EscapedDV_Now = 0;
    float EscapedDV_After = 0;
    bool bNormalLineChange = false;

    void SetToDefault() { *this = TrecSkipIndicatorInfo(); }
    // Back to the defaults when the play position lies outside EscapedDV_Now .. EscapedDV_After.
    void IfOverRangeThenInit(float AEscapedDV);
};
