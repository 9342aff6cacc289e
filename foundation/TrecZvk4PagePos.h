#pragma once

#include "platform/GPTypes.h"

#include <QString>

#include <cstdint>
#include <span>

// A point on a page, in millimetres from the page's top-left corner. PageIndex counts from 0;
// below 0 is invalid.
struct TrecZvk4PagePos
{
    std::int32_t PageIndex = 0;
    TGPPointF PosAtPage;

    static TrecZvk4PagePos Create(std::int32_t APageIndex, const TGPPointF& APosAtPage);
    void Initialize(std::int32_t APageIndex, const TGPPointF& APosAtPage);
    void SetToDefault();
    void SetToInvalid();
    bool IsValid() const;
    // "@page,x,y" with the page counted from 1 and two decimals.
    QString ToABCText() const;
};

// The absolute point of a page position; (-1, -1) when the page is not in APageRects.
TGPPointF PagePos_ToPoint(std::span<const TGPRectF> APageRects, const TrecZvk4PagePos& APagePos);
// The page position of an absolute point: the last page rectangle holding it (left and top
// edges inside, right and bottom outside); page -1 at (0, 0) when none does.
TrecZvk4PagePos PagePos_FromPoint(std::span<const TGPRectF> APageRects, const TGPPointF& APoint);
