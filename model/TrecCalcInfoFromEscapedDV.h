#pragma once

// Where the playing indicator stands for a play position.
struct TrecCalcInfoFromEscapedDV
{
    float EscapedDV = -1;
    // Basic index of the sounding note, -1 for none.
    int PlayingNote = -1;
    // Quarter notes already played of that note.
    float DVEscapedAtNote = -1;
    float Indicator_ViewPosX = -1;
    float HorzBarLeft_ViewPosX = -1;

    void SetToInvalid() { *this = TrecCalcInfoFromEscapedDV(); }
    bool IsInvalid() const { return PlayingNote < 0 || Indicator_ViewPosX < 0 || HorzBarLeft_ViewPosX < 0; }
};
