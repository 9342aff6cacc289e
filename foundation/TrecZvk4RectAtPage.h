#pragma once

#include "platform/GPTypes.h"

#include <cstdint>

// A rectangle on a page in millimetres; PageIndex below 0 is invalid.
struct TrecZvk4RectAtPage
{
    std::int32_t PageIndex = -1;
    TGPRectF Rect;

    static TrecZvk4RectAtPage Create(std::int32_t APageIndex, const TGPRectF& ARectAtPage);
    void Initialize(std::int32_t APageIndex, const TGPRectF& ARectAtPage);
    void SetToDefault();
    void SetToInvalid();
    // A page and a rectangle whose width and height both exceed the float epsilon.
    bool IsValid() const;
};
