#pragma once

#include <cstdint>

class QWidget;

struct TrecFormInfo_SelectPercussVoice
{
    // Only listen, no choice required.
    bool bForPreview = false;
    // Percussion note 0..127, -1 for none.
    std::int32_t Voice = -1;

    void SetToDefault() { *this = TrecFormInfo_SelectPercussVoice(); }
};

// The percussion voice dialog; true on OK with Voice read back (-1 for "(无)").
bool ExecuteSelectPercussVoice(TrecFormInfo_SelectPercussVoice& Info, QWidget* AParent = nullptr);

// (The dialog class is declared below by its builder.)
