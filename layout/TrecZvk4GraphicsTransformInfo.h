#pragma once

#include "platform/GPTypes.h"

// The view transform of the score panel: the view point shown at device (0, 0), in
// millimetres, and the zoom factor (1 = paper at its real size).
struct TrecZvk4GraphicsTransformInfo
{
    TGPPointF Location;
    float Scale = 1.0f;

    static TrecZvk4GraphicsTransformInfo Create(const TGPPointF& ALocation, float AScale);
    void SetToDefault();
    // A finite location and a finite scale above 0.
    bool IsValid() const;
    // Changes the scale so that the view point Center keeps its device position; a scale that
    // is not finite and above 0 changes nothing (false).
    bool ZoomAtCenter(const TGPPointF& Center, float NewScale);

    friend bool operator==(const TrecZvk4GraphicsTransformInfo&, const TrecZvk4GraphicsTransformInfo&) = default;
};
