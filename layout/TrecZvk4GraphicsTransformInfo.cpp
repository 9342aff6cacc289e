/*
 * A view point shows on the device in proportion to (point - Location) * Scale, so a zoom has to
 * move Location together with Scale.
 */
#include "layout/TrecZvk4GraphicsTransformInfo.h"

#include <cmath>

TrecZvk4GraphicsTransformInfo TrecZvk4GraphicsTransformInfo::Create(const TGPPointF& ALocation, float AScale)
{
    TrecZvk4GraphicsTransformInfo R;
    R.Location = ALocation;
    R.Scale = AScale;
    return R;
}

void TrecZvk4GraphicsTransformInfo::SetToDefault()
{
    *this = TrecZvk4GraphicsTransformInfo();
}

bool TrecZvk4GraphicsTransformInfo::IsValid() const
{
    return std::isfinite(Location.X) && std::isfinite(Location.Y) && std::isfinite(Scale) && Scale > 0.0f;
}

bool TrecZvk4GraphicsTransformInfo::ZoomAtCenter(const TGPPointF& Center, float NewScale)
{
    if (!std::isfinite(NewScale) || NewScale <= 0.0f || !(Scale > 0.0f))
        return false;
    // Scale 1, Location.X 0, Center.X 100 and NewScale 2 give k 0.5 and Location.X 50.
    const float k = Scale / NewScale;
    Location.X = Center.X - (Center.X - Location.X) * k;
    Location.Y = Center.Y - (Center.Y - Location.Y) * k;
    Scale = NewScale;
    return true;
}
