#pragma once

#include "foundation/TZvk4TaoDiStyle.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"

// The picture of a user-defined ocarina fingering: the instrument's body (a glyph of the music
// font) with every hole drawn as a ring when open and as a disc when covered. The picture is
// 12 mm wide with its left-top at the origin; the 6-hole style has none.
class TQXCustomTaoDiSymbol
{
public:
    TQXCustomTaoDiSymbol() = delete;

    // The picture with Bounds (0, 0, 12, height); with bOnlyCalc only Bounds. Nullptr and
    // empty bounds for a style without a picture.
    static PGPGraphicsPath CreatePath(const TrecCustomTaoDiData& Data, TGPRectF& Bounds, bool bOnlyCalc);
    // The picture scaled to 85% of the container's limiting side and centred in it.
    static PGPGraphicsPath CreatePathForHMI_AtCenter(const TGPSizeF& ContainerSize, const TrecCustomTaoDiData& Data,
                                                     TGPRectF& Bounds, TGPPointF& Offset, float& Scale,
                                                     bool bOnlyCalc);
    // The hole or mark whose bounding square holds the point of the enlarged picture (left and
    // top edges in, right and bottom out); -1 when none does.
    static int HitTest(TZvk4TaoDiStyle AStyle, const TGPPointF& Pt_HMI, const TGPPointF& Offset, float Scale);

    // Size of the picture; empty for a style without one.
    static TGPSizeF GetPictureSize(TZvk4TaoDiStyle AStyle);
};
