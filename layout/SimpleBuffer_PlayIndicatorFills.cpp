// The fill effects of the playing indicator's horizontal and vertical bars.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "platform/GPHatchTextures.h"

// Paints one path in the way AEffect picks, 0 to 14; any other number paints nothing. Effects 4 to
// 6 repeat the colours of 1 to 3 along the diagonal, 7 to 10 run from top to bottom, and 11 to 14
// lay a hatch in the first colour.
void TZvk4SimpleBuffer::DrawPlayingIndicator_FillHorzBar(IGPGraphics* g, const PGPGraphicsPath& APath, int AEffect,
                                                         TGPColor AColorFirst, TGPColor AColorSecond)
{
    const TGPColor M = AColorFirst;
    const TGPColor S = AColorSecond;
    // A quarter of the first colour's own alpha, in whole numbers: 200 becomes 50, and an alpha
    // below 4 becomes 0.
    const TGPColor MQuarter = GPColor_ChangeAlpha(M, std::uint8_t(GPColorAlpha(M) / 4));
    const TGPColor MClear = GPColor_ChangeAlpha(M, 0);
    // The hatches take this as their background, so whatever is already drawn shows between their
    // lines.
    const TGPColor SClear = GPColor_ChangeAlpha(S, 0);
    constexpr int H = LinearGradientModeHorizontal;
    constexpr int V = LinearGradientModeVertical;
    constexpr int D = LinearGradientModeForwardDiagonal;
    switch (AEffect)
    {
    case 0: TQXGDIPlusPath::PathFill(g, APath, M, false); break;
    case 1: TQXGDIPlusPath::PathFillGradient_5Colors(g, APath, M, MQuarter, M, MQuarter, M, H); break;
    case 2: TQXGDIPlusPath::PathFillGradient_2Colors(g, APath, M, S, H); break;
    case 3: TQXGDIPlusPath::PathFillGradient_4Colors(g, APath, M, S, M, S, H); break;
    case 4: TQXGDIPlusPath::PathFillGradient_5Colors(g, APath, M, MQuarter, M, MQuarter, M, D); break;
    case 5: TQXGDIPlusPath::PathFillGradient_2Colors(g, APath, M, S, D); break;
    case 6: TQXGDIPlusPath::PathFillGradient_4Colors(g, APath, M, S, M, S, D); break;
    case 7: TQXGDIPlusPath::PathFillGradient_2Colors(g, APath, M, MClear, V); break;
    case 8: TQXGDIPlusPath::PathFillGradient_3Colors(g, APath, MClear, M, MClear, V); break;
    case 9: TQXGDIPlusPath::PathFillGradient_2Colors(g, APath, M, S, V); break;
    case 10: TQXGDIPlusPath::PathFillGradient_5Colors(g, APath, S, MClear, M, MClear, S, V); break;
    case 11: TQXGDIPlusPath::PathFillHatch(g, APath, HatchStyleCross, M, SClear); break;
    case 12: TQXGDIPlusPath::PathFillHatch(g, APath, HatchStyleDiagonalCross, M, SClear); break;
    case 13: TQXGDIPlusPath::PathFillHatch(g, APath, cHatchStyleZigZag, M, SClear); break;
    case 14: TQXGDIPlusPath::PathFillHatch(g, APath, cHatchStyleSolidDiamond, M, SClear); break;
    default: break;
    }
}

// The numbers do not mean the same as for the horizontal bar: 1 here is the fade that is 7 there,
// and 2 here is the two-colour gradient that is 9 there. From 3 upwards nothing is painted, so an
// effect number chosen for one bar must not be passed to the other unchecked.
void TZvk4SimpleBuffer::DrawPlayingIndicator_FillVertBar(IGPGraphics* g, const PGPGraphicsPath& APath, int AEffect,
                                                         TGPColor AColorFirst, TGPColor AColorSecond)
{
    switch (AEffect)
    {
    case 0: TQXGDIPlusPath::PathFill(g, APath, AColorFirst, false); break;
    case 1:
        TQXGDIPlusPath::PathFillGradient_2Colors(g, APath, AColorFirst, GPColor_ChangeAlpha(AColorFirst, 0),
                                                 LinearGradientModeVertical);
        break;
    case 2:
        TQXGDIPlusPath::PathFillGradient_2Colors(g, APath, AColorFirst, AColorSecond, LinearGradientModeVertical);
        break;
    default: break;
    }
}
