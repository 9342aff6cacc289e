/*
 * Converts colours, units and rectangles, and paints gradient fills. The colour work runs on
 * integers: RGB2HSL and HSL2RGB map between 0..255 channels and the 0..240 scale, with HUE2RGB
 * computing one channel at a time. FillRectWithGradientFill shifts lightness by going through
 * both. No state is kept, so calls need no order.
 */
#include "foundation/TQXGDIPlusCommon.h"

#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"

#include <algorithm>
#include <cmath>

void TQXGDIPlusCommon::FillRectWithGradientFill(IGPGraphics* g, const TGPRectF& Bounds, TGPColor Color, int Direction)
{
    if (!g)
        return;
    int h = 0, s = 0, l = 0;
    RGB2HSL(GPColorRed(Color), GPColorGreen(Color), GPColorBlue(Color), h, s, l);
    const std::uint8_t alpha = GPColorAlpha(Color);
    int r = 0, gr = 0, b = 0;
    // Lightness alone moves, by +10 here and -20 below, held within 0..240; alpha is carried over.
    // Pure red has lightness 120, so it runs from 130 to 100.
    HSL2RGB(h, s, std::clamp(l + 10, 0, 240), r, gr, b);
    const TGPColor color1 = MakeGPColor(alpha, std::uint8_t(r), std::uint8_t(gr), std::uint8_t(b));
    HSL2RGB(h, s, std::clamp(l - 20, 0, 240), r, gr, b);
    const TGPColor color2 = MakeGPColor(alpha, std::uint8_t(r), std::uint8_t(gr), std::uint8_t(b));

    const TGPPointF start(Bounds.X, Bounds.Y);
    TGPPointF end(Bounds.X, Bounds.GetBottom());
    if (Direction == 1)
        end = TGPPointF(Bounds.GetRight(), Bounds.Y);
    else if (Direction == 2)
        end = TGPPointF(Bounds.GetRight(), Bounds.GetBottom());
    const PGPBrush brush = IGPBrush::CreateLinearGradient(start, end, color1, color2);
    g->FillRectangle(*brush, Bounds);
}

float TQXGDIPlusCommon::GetUnitConverRatio(TGPUnit OldUnit, TGPUnit NewUnit, float DPI)
{
    // DPI matters only when one side is pixels: pixel to point at 96 DPI gives 72 / 96 = 0.75. The
    // fixed factors are 25.4 / 72 and 72 / 25.4.
    switch (OldUnit)
    {
    case UnitPixel:
        if (NewUnit == UnitPoint)
            return 72.0f / DPI;
        if (NewUnit == UnitMillimeter)
            return 25.4f / DPI;
        break;
    case UnitPoint:
        if (NewUnit == UnitPixel)
            return DPI / 72.0f;
        if (NewUnit == UnitMillimeter)
            return 0.35277778f;
        break;
    case UnitMillimeter:
        if (NewUnit == UnitPixel)
            return DPI / 25.4f;
        if (NewUnit == UnitPoint)
            return 2.8346457f;
        break;
    default:
        break;
    }
    return 1.0f;
}

QString TQXGDIPlusCommon::GPColorToHexStr(TGPColor AGPColor, bool bWithAlpha, bool bWithRGBEqual)
{
    if (bWithAlpha)
    {
        const QString hex = QString::number(AGPColor, 16).toUpper().rightJustified(8, QChar(u'0'));
        return bWithRGBEqual ? QStringLiteral("ARGB=$") + hex : hex;
    }
    const QString hex = QString::number(AGPColor & 0x00FFFFFFu, 16).toUpper().rightJustified(6, QChar(u'0'));
    return bWithRGBEqual ? QStringLiteral("RGB=$") + hex : hex;
}

QString TQXGDIPlusCommon::GPColorToHSLStr(TGPColor AGPColor)
{
    int h = 0, s = 0, l = 0;
    RGB2HSL(GPColorRed(AGPColor), GPColorGreen(AGPColor), GPColorBlue(AGPColor), h, s, l);
    auto three = [](int v) { return QString::number(v).rightJustified(3, QChar(u'0')); };
    return QStringLiteral("HSL=%1,%2,%3").arg(three(h), three(s), three(l));
}

TColor TQXGDIPlusCommon::GPColorToVCLColor(TGPColor AGPColor)
{
    // Red goes to the low byte and alpha is dropped: 0xFF112233 becomes 0x332211.
    return TColor(GPColorRed(AGPColor)) | (TColor(GPColorGreen(AGPColor)) << 8) | (TColor(GPColorBlue(AGPColor)) << 16);
}

TGPColor TQXGDIPlusCommon::VCLColorToGPColor(TColor AVCLColor)
{
    return MakeGPColor(255, std::uint8_t(AVCLColor & 0xFF), std::uint8_t((AVCLColor >> 8) & 0xFF),
                       std::uint8_t((AVCLColor >> 16) & 0xFF));
}

TGPColor TQXGDIPlusCommon::HexStrToGPColor(const QString& AStr)
{
    // A 32-bit hexadecimal number: 1 to 8 digits, leading zeros aside.
    QString digits = AStr;
    while (digits.size() > 1 && digits.front() == QChar(u'0'))
        digits.remove(0, 1);
    bool ok = !digits.isEmpty() && digits.size() <= 8;
    // Refuses signs, spaces and prefixes before toUInt sees them. isDigit also admits digits of
    // other scripts, so the parse result is checked too.
    for (QChar c : digits)
        if (!ok || !(c.isDigit() || (c >= QChar(u'a') && c <= QChar(u'f')) || (c >= QChar(u'A') && c <= QChar(u'F'))))
            ok = false;
    if (!ok)
        return aclBlack;
    TGPColor v = digits.toUInt(&ok, 16);
    if (!ok)
        return aclBlack;
    // FF0000 becomes 0xFFFF0000, while 80FF0000 keeps its alpha. A fully transparent colour
    // written by GPColorToHexStr therefore reads back opaque.
    if ((v & 0xFF000000u) == 0)
        v |= 0xFF000000u;
    return v;
}

TGPRect TQXGDIPlusCommon::GpRectFToGpRect(const TGPRectF& Value)
{
    // Each field is rounded on its own: X 0.4 and Width 1.4 give 0 and 1, though the right edge at
    // 1.8 would round to 2.
    return TGPRect(int(std::nearbyint(Value.X)), int(std::nearbyint(Value.Y)), int(std::nearbyint(Value.Width)),
                   int(std::nearbyint(Value.Height)));
}

TGPRectF TQXGDIPlusCommon::GpRectToGpRectF(const TGPRect& Value)
{
    return TGPRectF(float(Value.X), float(Value.Y), float(Value.Width), float(Value.Height));
}

float TQXGDIPlusCommon::MillimeterToPoint(float Value_mm)
{
    return Value_mm / 25.4f * 72.0f;
}

float TQXGDIPlusCommon::PointToMillimeter(float Value_Point)
{
    return Value_Point / 72.0f * 25.4f;
}

void TQXGDIPlusCommon::RGB2HSL(int r, int g, int b, int& h, int& s, int& l)
{
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    l = ((cMax + cMin) * 240 + 255) / 510;
    // Grey must leave here, because d would be 0 and is a divisor below.
    if (cMax == cMin)
    {
        s = 0;
        h = 160;
        return;
    }
    const int d = cMax - cMin;
    if (l <= 120)
        s = (d * 240 + (cMax + cMin) / 2) / (cMax + cMin);
    else
        s = (d * 240 + (510 - cMax - cMin) / 2) / (510 - cMax - cMin);
    // Each channel's distance below the maximum, scaled to 0..40. The largest channel sets a base
    // hue of 0, 80 or 160 and the other two shift it. For 255, 0, 128, gd is 40 and bd 20, so h is
    // -20 and wraps to 220.
    const int rd = ((cMax - r) * 40 + d / 2) / d;
    const int gd = ((cMax - g) * 40 + d / 2) / d;
    const int bd = ((cMax - b) * 40 + d / 2) / d;
    if (r == cMax)
        h = bd - gd;
    else if (g == cMax)
        h = 80 + rd - bd;
    else
        h = 160 + gd - rd;
    if (h < 0)
        h += 240;
    if (h > 240)
        h -= 240;
}

int TQXGDIPlusCommon::HUE2RGB(int p, int q, int hue)
{
    if (hue < 0)
        hue += 240;
    if (hue > 240)
        hue -= 240;
    // The value climbs from p to q over hue 0..40, holds q up to 120, falls back to p by 160 and
    // stays there. With p 0, q 240 and hue 20 the result is 4820 / 40 = 120.
    if (hue < 40)
        return p + ((q - p) * hue + 20) / 40;
    if (hue < 120)
        return q;
    if (hue < 160)
        return p + ((q - p) * (160 - hue) + 20) / 40;
    return p;
}

void TQXGDIPlusCommon::HSL2RGB(int h, int s, int l, int& r, int& g, int& b)
{
    if (s == 0)
    {
        // The division truncates, so grey 128 goes to lightness 120 and comes back as 127.
        r = g = b = l * 255 / 240;
        return;
    }
    // m2 and m1 are the highest and lowest channel values on the 0..240 scale; the three channels
    // read the same curve 80 hue units apart. Hue 0, s 240, l 120 gives m2 240 and m1 0, hence
    // 255, 0, 0.
    const int m2 = l <= 120 ? (l * (240 + s) + 120) / 240 : l + s - (l * s + 120) / 240;
    const int m1 = 2 * l - m2;
    r = (HUE2RGB(m1, m2, h + 80) * 255 + 120) / 240;
    g = (HUE2RGB(m1, m2, h) * 255 + 120) / 240;
    b = (HUE2RGB(m1, m2, h - 80) * 255 + 120) / 240;
}
