/*
 * Moves and merges paired ink and layout boxes. Merging treats a box without positive width and
 * height as empty, so the first real box replaces such a target instead of being stretched to the
 * origin.
 */
#include "symbols/TrecZvk4CalcInfo_BoundsInfo.h"

#include <algorithm>

void CalcInfo_UnionRect(TGPRectF& T, const TGPRectF& A, bool bNoHorz, bool bNoVert)
{
    if (A.Width <= 0.0f || A.Height <= 0.0f || (bNoHorz && bNoVert))
        return;
    if (T.Width > 0.0f && T.Height > 0.0f)
    {
        if (!bNoHorz)
        {
            const float l = std::min(T.GetLeft(), A.GetLeft());
            const float r = std::max(T.GetRight(), A.GetRight());
            T.X = l;
            T.Width = r - l;
        }
        if (!bNoVert)
        {
            const float t = std::min(T.GetTop(), A.GetTop());
            const float b = std::max(T.GetBottom(), A.GetBottom());
            T.Y = t;
            T.Height = b - t;
        }
        return;
    }
    // An empty target takes the added box, with an excluded direction cut to a strip: X 10 and
    // width 4 give X 12 and width 0.01 under bNoHorz. A zero width would make the next union see
    // the target as empty and replace it.
    T = A;
    if (bNoHorz)
    {
        T.X = A.X + A.Width / 2.0f;
        T.Width = 0.01f;
    }
    if (bNoVert)
    {
        T.Y = A.Y + A.Height / 2.0f;
        T.Height = 0.01f;
    }
}

void TrecZvk4CalcInfo_BoundsInfo::MyOffset(const TGPPointF& AOffset)
{
    Black.X += AOffset.X;
    Black.Y += AOffset.Y;
    Layout.X += AOffset.X;
    Layout.Y += AOffset.Y;
}

void TrecZvk4CalcInfo_BoundsInfo::MyOffsetY(float AOffsetY)
{
    Black.Y += AOffsetY;
    Layout.Y += AOffsetY;
}

void TrecZvk4CalcInfo_BoundsInfo::MyUnion(const TrecZvk4CalcInfo_BoundsInfo& APValue, bool bNoHorz, bool bNoVert)
{
    CalcInfo_UnionRect(Black, APValue.Black, bNoHorz, bNoVert);
    CalcInfo_UnionRect(Layout, APValue.Layout, bNoHorz, bNoVert);
}
