#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPMatrix.h"

class IGPGraphics;

// Page and world transforms of a graphics context and conversions between world units and
// device pixels. World -> page by the world matrix, page -> device by the page unit at the
// context's DPI times the page scale. Without a context the conversions give zero values.
class TQXGDIPlusTransform
{
public:
    TQXGDIPlusTransform() = delete;

    static void SetPageTransform(IGPGraphics* g, TGPUnit PageUnit, float PageScale);
    // page = (world + Offset) x Scale
    static void SetWorldTransform(IGPGraphics* g, float ScaleX, float ScaleY, float OffsetX, float OffsetY);
    // Reads back what SetWorldTransform set; offsets are 0 for a zero scale.
    static void GetInfoFromMatrix(const IGPMatrix* m, float& ScaleX, float& ScaleY, float& OffsetX, float& OffsetY);
    static void GetWorldTransformInfo(IGPGraphics* g, float& ScaleX, float& ScaleY, float& OffsetX, float& OffsetY);

    // p' = Center + Zoom x (p - Center)
    static PGPMatrix GetMatrix_ScaleAt(const TGPPointF& CenterPt, float ZoomX, float ZoomY);
    static PGPMatrix GetMatrix_RotateAt(const TGPPointF& CenterPt, float RotateAngle);
    static TGPRectF Rect_ScaleAt(const TGPRectF& ARect, const TGPPointF& CenterPt, float ZoomX, float ZoomY);

    static TGPPointF WorldToDevice_Point(IGPGraphics* g, const TGPPointF& WorldPt);
    static TGPRectF WorldToDevice_Rect_GP(IGPGraphics* g, const TGPRectF& WorldRect);
    static TRect WorldToDevice_Rect_VCL(IGPGraphics* g, const TGPRectF& WorldRect);
    static TGPSizeF WorldToDevice_Size(IGPGraphics* g, const TGPSizeF& WorldSize);
    static float WorldToDevice_Height(IGPGraphics* g, float WorldHeight);

    // Inverse for scale-and-offset world matrices; a zero scale gives 0.
    static TGPPointF DeviceToWorld_Point(IGPGraphics* g, const TGPPointF& DevicePt);
    static TGPPointF DeviceToWorld_Point(IGPGraphics* g, float X, float Y);
    static TGPRectF DeviceToWorld_Rect(IGPGraphics* g, const TGPRectF& DeviceRect);
    static TGPSizeF DeviceToWorld_Size(IGPGraphics* g, const TGPSizeF& DeviceSize);
    static float DeviceToWorld_Width(IGPGraphics* g, float DeviceWidth);
};
