#pragma once

#include "platform/GPTypes.h"

// The union used for symbol boxes: an added rectangle without positive width and height adds
// nothing; bNoHorz / bNoVert keep that direction out (an empty target then takes a 0.01 wide or
// high strip through the added box's centre).
void CalcInfo_UnionRect(TGPRectF& T, const TGPRectF& A, bool bNoHorz = false, bool bNoVert = false);

// Ink box and layout box of a symbol or group, relative to the symbol's position.
struct TrecZvk4CalcInfo_BoundsInfo
{
    TGPRectF Black;
    TGPRectF Layout;

    void SetToDefault() { *this = TrecZvk4CalcInfo_BoundsInfo(); }
    void MyOffset(const TGPPointF& AOffset);
    void MyOffsetY(float AOffsetY);
    void MyUnion(const TrecZvk4CalcInfo_BoundsInfo& APValue, bool bNoHorz, bool bNoVert);

    friend bool operator==(const TrecZvk4CalcInfo_BoundsInfo&, const TrecZvk4CalcInfo_BoundsInfo&) = default;
};
