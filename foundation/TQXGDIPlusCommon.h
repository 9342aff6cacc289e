#pragma once

#include "platform/GPTypes.h"

#include <QString>

class IGPGraphics;

// Where a reference point sits on a text's box. Baseline lies at top + the font's cell
// ascent, Descent at top + ascent + cell descent.
enum TTextRectPos : int
{
    rpLeftTop,
    rpMiddleTop,
    rpRightTop,
    rpLeftMiddle,
    rpMiddleMiddle,
    rpRightMiddle,
    rpLeftBottom,
    rpMiddleBottom,
    rpRightBottom,
    rpLeftBaseline,
    rpMiddleBaseline,
    rpRightBaseline,
    rpLeftDescent,
    rpMiddleDescent,
    rpRightDescent
};

// Colour, unit and rectangle conversions of the drawing layer.
class TQXGDIPlusCommon
{
public:
    TQXGDIPlusCommon() = delete;

    // Fills Bounds with a gradient from a lighter to a darker shade of Color: Direction 1 left
    // to right, 2 diagonal, any other top to bottom. Nothing without g.
    static void FillRectWithGradientFill(IGPGraphics* g, const TGPRectF& Bounds, TGPColor Color, int Direction);
    // Value in NewUnit = value in OldUnit x factor; 1 for pairs other than pixel/point/millimetre.
    static float GetUnitConverRatio(TGPUnit OldUnit, TGPUnit NewUnit, float DPI);

    static QString GPColorToHexStr(TGPColor AGPColor, bool bWithAlpha, bool bWithRGBEqual);
    static QString GPColorToHSLStr(TGPColor AGPColor);
    static TColor GPColorToVCLColor(TGPColor AGPColor);
    static TGPColor VCLColorToGPColor(TColor AVCLColor);
    // Hex digits without a prefix; a value with alpha 0 is read as opaque; bad text gives opaque black.
    static TGPColor HexStrToGPColor(const QString& AStr);

    static TGPRect GpRectFToGpRect(const TGPRectF& Value);
    static TGPRectF GpRectToGpRectF(const TGPRect& Value);
    static float MillimeterToPoint(float Value_mm);
    static float PointToMillimeter(float Value_Point);

    // HSL on a 0..240 scale (grey: hue 160, saturation 0).
    static void RGB2HSL(int r, int g, int b, int& h, int& s, int& l);
    static void HSL2RGB(int h, int s, int l, int& r, int& g, int& b);
    static int HUE2RGB(int p, int q, int hue);
};
