/*
 * Works out the size and the stroked lines of a crescendo or decrescendo hairpin. GetBounds and
 * GetPathes use the same clamped length and the same opening from GetHeightAndThickness, so box
 * and lines agree. The figure lies evenly about y = 0. Length itself is never clamped in place,
 * and ToABCText writes it as stored.
 */
#include "symbols/TrecZvk4SymbolAttachDynamic.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/ZvkABCFieldValues.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TGPColor PageForeColor()
{
    return ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

} // namespace

void TrecZvk4SymbolAttachDynamic::Initialize(float ALength, bool AbJianRuo, bool AbPartial, bool AbOcupy)
{
    NoteStyleIndex.SetToDefault();
    Length = ALength;
    bJianRuo = AbJianRuo;
    bPartial = AbPartial;
    bOcupy = AbOcupy;
    Color = PageForeColor();
    bAutoColor = true;
}

void TrecZvk4SymbolAttachDynamic::SetToDefault()
{
    Initialize(15.0f, false, false, false);
}

TGPColor TrecZvk4SymbolAttachDynamic::GetColor() const
{
    return bAutoColor ? PageForeColor() : Color;
}

bool TrecZvk4SymbolAttachDynamic::IsDrawableLength(float ALength)
{
    // Zero counts as drawable; NaN and the infinities do not.
    return std::isfinite(ALength) && ALength >= 0.0f;
}

float TrecZvk4SymbolAttachDynamic::DrawableLength(float ALength)
{
    return IsDrawableLength(ALength) ? std::min(ALength, cZvk4AttachDynamicMaxLength) : 0.0f;
}

void TrecZvk4SymbolAttachDynamic::GetHeightAndThickness(float ALength, float& AHeight, float& AThickness) const
{
    // Both results are set before the check, so the caller gets defined values for a length that
    // cannot be drawn.
    AHeight = 0.0f;
    AThickness = 0.0f;
    if (!IsDrawableLength(ALength))
        return;
    const TGPSizeF D = GetDigitSize();
    const float H = D.Height;
    const float W = D.Width;
    // The square root lets the opening grow more slowly than the length: with a digit width of 10,
    // a length of 90 gives r = 3. A width of 0 gives r = 0 instead of a division by zero.
    const float r = W > 0.0f ? std::sqrt(DrawableLength(ALength) / W) : 0.0f;
    // Sizes 3 to 5 follow the length, the others do not. For a digit height of 20, size 0 opens to
    // 13, size 2 to about 7.7 and the default to 10, while size 4 with r = 3 gives 10.2.
    switch (ApplicationOptions_Current().General.DynamicSize)
    {
    case 0:
        AHeight = 0.5f * H * 1.3f;
        break;
    case 2:
        AHeight = 0.5f * H / 1.3f;
        break;
    case 3:
        AHeight = r * 0.17f * H * 1.3f;
        break;
    case 4:
        AHeight = r * 0.17f * H;
        break;
    case 5:
        AHeight = r * 0.17f * H / 1.3f;
        break;
    default:
        AHeight = 0.5f * H;
        break;
    }
    // The pen width depends on the digit height alone, 1.4 for a height of 20.
    AThickness = 0.07f * H;
}

TGPRectF TrecZvk4SymbolAttachDynamic::GetBounds() const
{
    if (!IsDrawableLength(Length))
        return TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    float h = 0.0f;
    float t = 0.0f;
    GetHeightAndThickness(Length, h, t);
    // The box is measured along the centre of the lines; the pen width is not added.
    return TGPRectF(0.0f, -h / 2.0f, DrawableLength(Length), h);
}

TZvk4SymbolPathItems TrecZvk4SymbolAttachDynamic::GetPathes() const
{
    if (!IsDrawableLength(Length))
        return {};
    float h = 0.0f;
    float t = 0.0f;
    GetHeightAndThickness(Length, h, t);
    return CreatePathces_Dynamic(bJianRuo, bPartial, DrawableLength(Length), h, t);
}

QString TrecZvk4SymbolAttachDynamic::ToABCText() const
{
    return QStringLiteral("%1, %2, %3, %4, %5, %6")
        .arg(QString::number(Length, 'f', 2), ABC_DataToText_Boolean(bJianRuo), ABC_DataToText_Boolean(bPartial), ABC_DataToText_Boolean(bOcupy),
             ABC_DataToText_Color(Color), ABC_DataToText_Boolean(bAutoColor));
}

TZvk4SymbolPathItems CreatePathces_Dynamic(bool bJianRuo, bool bPartial, float ALength, float AHeight,
                                           float AThickness)
{
    TZvk4SymbolPathItems pathes;
    // Checked again because this function can be called without the struct. It does not clamp a
    // long length, which is left to the caller.
    if (!std::isfinite(ALength) || !std::isfinite(AHeight) || ALength < 0.0f)
        return pathes;
    const float L = ALength;
    const float h = AHeight;
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    if (!bPartial)
    {
        // The narrow end is a point: one open polyline.
        const float xTip = bJianRuo ? L : 0.0f;
        const float xOpen = bJianRuo ? 0.0f : L;
        // With L = 20 and h = 10 a crescendo runs (20, -5), (0, 0), (20, 5); going through the tip
        // in one polyline joins the two arms there.
        const std::vector<TGPPointF> P = {{xOpen, -h / 2.0f}, {xTip, 0.0f}, {xOpen, h / 2.0f}};
        path->StartFigure();
        path->AddLines(P);
    }
    else
    {
        // The narrow end stays open by h/2.
        const float yLeft = bJianRuo ? h / 2.0f : h / 4.0f;
        const float yRight = bJianRuo ? h / 4.0f : h / 2.0f;
        path->StartFigure();
        path->AddLine(TGPPointF(0.0f, -yLeft), TGPPointF(L, -yRight));
        // Without a new figure GDI+ would connect this line to the end of the first. With h = 8 a
        // crescendo's arms go from 2 to 4 on either side of the axis.
        path->StartFigure();
        path->AddLine(TGPPointF(0.0f, yLeft), TGPPointF(L, yRight));
    }
    SymbolPathes_AddStrokeSolid(pathes, path, AThickness);
    return pathes;
}
