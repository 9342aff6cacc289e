/*
 * Pairs a page index with a rectangle and judges whether the pair can be used; both resets go
 * through Initialize with the same values.
 */
#include "foundation/TrecZvk4RectAtPage.h"

#include <limits>

TrecZvk4RectAtPage TrecZvk4RectAtPage::Create(std::int32_t APageIndex, const TGPRectF& ARectAtPage)
{
    TrecZvk4RectAtPage r;
    r.Initialize(APageIndex, ARectAtPage);
    return r;
}

void TrecZvk4RectAtPage::Initialize(std::int32_t APageIndex, const TGPRectF& ARectAtPage)
{
    PageIndex = APageIndex;
    Rect = ARectAtPage;
}

void TrecZvk4RectAtPage::SetToDefault() { Initialize(-1, TGPRectF()); }

void TrecZvk4RectAtPage::SetToInvalid() { Initialize(-1, TGPRectF()); }

bool TrecZvk4RectAtPage::IsValid() const
{
    // This is about 1.2e-7, so a zero or negative width or height fails too.
    constexpr float eps = std::numeric_limits<float>::epsilon();
    return PageIndex >= 0 && Rect.Width > eps && Rect.Height > eps;
}
