#pragma once

#include "platform/GPTypes.h"

// Size of an overlay frame and whether it covers its whole area.
struct TrecOverlaySymbolParams
{
    TGPSizeF ASize{20.0f, 10.0f};
    bool bFullOverlay = false;

    void SetToDefault()
    {
        ASize = TGPSizeF{20.0f, 10.0f};
        bFullOverlay = false;
    }
};
