/*
 * Builds the outlines of general lines, brackets, frames and arc figures as graphics paths
 * together with their bounds. CreatePath_GeneralLine picks a builder by line type, and the
 * builders share a pattern: clear the outputs, reject unusable input, set the bounds, and stop
 * there when just a measurement is wanted. Strokes and ornaments of the lines are sized from the
 * digit size, mostly in units of 0.07 of its height, while the length comes from the caller.
 * Composite figures are put together from the simpler builders, and wave lines depend on glyphs of
 * the music font.
 */
#include "symbols/ZvkGeneralLines.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPPen.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/ZvkCoreFontTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// The builders call this first, so an early return leaves a null path and an empty rectangle,
// never the result of an earlier call.
void ClearFigure(PGPGraphicsPath& Path, TGPRectF& Bounds)
{
    Path = nullptr;
    Bounds = TGPRectF();
}

// False when the figure is empty; otherwise the length cut to the largest one drawn.
bool UsableLength(float& ALength)
{
    // The finite test is needed on its own, because a NaN would pass the comparison with zero.
    if (!std::isfinite(ALength) || ALength <= 0.0f)
        return false;
    ALength = std::min(ALength, cGeneralLineMaxLength);
    return true;
}

bool UsableDigitSize(const TGPSizeF& ADigitSize)
{
    return std::isfinite(ADigitSize.Width) && std::isfinite(ADigitSize.Height) && ADigitSize.Width > 0.0f &&
           ADigitSize.Height > 0.0f;
}

// ALength is cut in place when it is too long, which is why the callers hand over a local copy and
// go on working with that copy.
bool UsableInputs(const TGPSizeF& ADigitSize, const TGPPointF& APt, float& ALength)
{
    return UsableDigitSize(ADigitSize) && std::isfinite(APt.X) && std::isfinite(APt.Y) && UsableLength(ALength);
}

// A count from a quotient that may be huge: rounded half to even and held in [0, max].
int ClampedCount(double AValue)
{
    if (!std::isfinite(AValue) || AValue <= 0.0)
        return 0;
    // The limit is applied before the conversion, since turning a double beyond the range of int
    // into an int is undefined. A quotient of 2.5 becomes 2 and one of 3.5 becomes 4.
    return int(std::nearbyint(std::min(AValue, double(cGeneralLineMaxCount))));
}

void AddTo(PGPGraphicsPath& Path, const PGPGraphicsPath& APart)
{
    // Part builders may return nullptr when there is nothing to draw, so their results can be
    // passed on unchecked.
    if (APart)
        TQXGDIPlusPath::PathAdd(Path, APart, false, false);
}

PGPGraphicsPath CreatePolygon(const std::vector<TGPPointF>& APoints)
{
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddPolygon(APoints);
    return p;
}

// The arrow head ending at (ARight, AMiddle), 10t long and 6t high.
PGPGraphicsPath CreateArrowHead(float ARight, float AMiddle, float t)
{
    return CreatePolygon({TGPPointF(ARight - 10.0f * t, AMiddle - 3.0f * t), TGPPointF(ARight, AMiddle),
                          TGPPointF(ARight - 10.0f * t, AMiddle + 3.0f * t)});
}

// Returns the tile glyph of a wave style and writes the scale that goes with it. The styles 1 to 4
// match the results of GeneralLineType_WaveStyle; other numbers fall back to the plain wave.
PZvk4CoreFontSymbolInfoItem WaveGlyph(int AWaveStyle, float& AScale)
{
    switch (AWaveStyle)
    {
    case 1:
        AScale = 1.4f;
        return CoreFontSymbol_Find(u"Wave2_Horz");
    case 2:
        AScale = 0.7f;
        return CoreFontSymbol_Find(u"Wave3_Horz");
    case 3:
        AScale = 0.8f;
        return CoreFontSymbol_Find(u"Wave4_Horz");
    case 4:
        AScale = 1.3f;
        return CoreFontSymbol_Find(u"Wave5_Horz");
    default:
        AScale = 1.1f;
        return CoreFontSymbol_Find(u"Wave_Horz");
    }
}

// A core-font glyph at its digit-relative scale; nullptr and zero bounds without the font.
PGPGraphicsPath CoreGlyph(const TGPSizeF& ADigitSize, PZvk4CoreFontSymbolInfoItem AInfo, float AScale,
                          TGPRectF& Bounds, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    // Both a missing font and a glyph name that was not found end here. The zero bounds are what
    // callers test to see that there is no tile.
    if (!gZvk4MusicFont || !AInfo)
        return nullptr;
    return gZvk4MusicFont->CreatePath_CoreFont_Char(DocOptions_GetDestGraphics(), AInfo, ADigitSize, AScale, Bounds,
                                                    bOnlyCalc);
}

// The line of a bracket-shaped figure from AFrom to ATo, centred on AY.
PGPGraphicsPath CreateFangZiSegment(const TGPSizeF& ADigitSize, float AFrom, float ATo, float AY, float t,
                                    bool bDashed)
{
    // The negated comparison also rejects NaN. A label that takes up the whole line leaves an end
    // that lies before the start, and then no segment is drawn.
    if (!(ATo - AFrom > 0.0f))
        return nullptr;
    if (!bDashed)
        return TQXGDIPlusPath::CreateRect(TGPRectF(AFrom, AY - t / 2.0f, ATo - AFrom, t));
    PGPGraphicsPath p;
    TGPRectF b;
    // The dashed builder takes the top edge of its band, so half the thickness is subtracted to
    // centre the dashes on AY.
    CreatePath_GeneralLine_Dashed(ADigitSize, TGPPointF(AFrom, AY - t / 2.0f), false, p, false, b, ATo - AFrom);
    return p;
}

// Draws a line with optional hooks at its ends and an optional label that interrupts it. The label
// is measured first, because its height sets where the line runs and its width sets how large the
// break is.
void CreatePath_FangZiLine(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bLeftHook, PGPGraphicsPath& Path,
                           bool bOnlyCalc, TGPRectF& Bounds, bool bFangZiIsDown, TZvk4FangZiTextPos ALabelPos,
                           const QString& AText, bool bRightHook, float ALength, bool bDashed)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableInputs(ADigitSize, APt, L))
        return;
    // The three lengths are the stroke thickness, the hook length and the gap between line and
    // label.
    const float t = 0.07f * ADigitSize.Height, k = 10.0f * t, s = 6.0f * t;
    QString label = AText;
    // A label marked "H:" is measured but not drawn, so the line keeps the break where the text
    // would stand. With nothing behind the mark there is no label and no break.
    const bool bHidden = label.startsWith(QLatin1String("H:"));
    if (bHidden)
        label.remove(0, 2);
    const bool bLabel = !label.isEmpty();

    PGPGraphicsPath labelPath;
    TGPRectF lb;
    if (bLabel)
        FontUsage_GetTextPath_AtPos_Scale(fuText, label, APt, labelPath, bOnlyCalc || bHidden, lb, 0.8f, 0.8f,
                                          rpMiddleMiddle);
    // The line runs at half the label's height, so the label's top stays at APt.Y. With a digit
    // height of 100 and a label 40 high, the line lies 20 below APt.Y and the bounds are 20 + 70 =
    // 90 high.
    const float e = bLabel ? lb.Height / 2.0f : 0.0f, lw = bLabel ? lb.Width : 0.0f;
    const float X = APt.X, right = APt.X + L, ly = APt.Y + e;
    Bounds = TGPRectF(X, APt.Y, L, e + k);
    if (bOnlyCalc)
        return;

    float lx = X;
    PGPGraphicsPath lines;
    if (!bLabel)
        AddTo(lines, CreateFangZiSegment(ADigitSize, X, right, ly, t, bDashed));
    else
    {
        switch (ALabelPos)
        {
        case fztpLeft:
        case fztpMiddle:
        case fztpRight:
            // The number of the enumeration value counts quarters of the length, so 2 centres the
            // label on the middle of the line. Reordering the enumeration would move the labels.
            lx = X + L * float(int(ALabelPos)) / 4.0f - lw / 2.0f;
            break;
        case fztpEnd:
            lx = right - lw;
            break;
        default:
            lx = X;
            break;
        }
        // A hook on the label's side would run through the label: the label moves clear of it
        // by the text gap.
        const bool bAtEnd = ALabelPos == fztpEnd;
        // Positions beyond fztpEnd are treated like the start, in line with the default branch
        // above.
        const bool bAtStart = !bAtEnd && (ALabelPos == fztpStart || int(ALabelPos) > int(fztpEnd));
        if (bAtStart && bLeftHook)
            lx = X + t + s;
        else if (bAtEnd && bRightHook)
            lx = right - t - s - lw;
        // A label at the start has no line before it, and one at the end has none after it; in
        // between there are two segments, each ending one gap away from the text.
        if (ALabelPos != fztpStart && int(ALabelPos) <= int(fztpEnd))
            AddTo(lines, CreateFangZiSegment(ADigitSize, X, lx - s, ly, t, bDashed));
        if (ALabelPos != fztpEnd)
            AddTo(lines, CreateFangZiSegment(ADigitSize, lx + lw + s, right, ly, t, bDashed));
    }
    // The hooks go down from the line; the mirroring below turns them up when asked.
    if (bLeftHook)
        AddTo(lines, TQXGDIPlusPath::CreateRect(TGPRectF(X, ly, t, k)));
    if (bRightHook)
        AddTo(lines, TQXGDIPlusPath::CreateRect(TGPRectF(right - t, ly, t, k)));
    // Without a label the mirror axis is half a hook length below the top, so line and hooks trade
    // places inside the same bounds. With a label the axis is the line itself, which keeps it at
    // the middle of the text.
    if (bFangZiIsDown && lines)
        TQXGDIPlusPath::PathScaleAt(lines, 1.0f, -1.0f, TGPPointF(X, bLabel ? ly : APt.Y + k / 2.0f));
    Path = lines;
    if (bLabel && !bHidden && labelPath)
    {
        // The label was built around APt and is moved to its place by the difference to its
        // measured box. It joins the path after the mirroring, so the text is not turned upside
        // down.
        TQXGDIPlusPath::PathTranslate(labelPath, lx - lb.X, APt.Y - lb.Y);
        AddTo(Path, labelPath);
    }
}

} // namespace

int GeneralLineType_WaveStyle(TZvk4GeneralLineType AType)
{
    switch (AType)
    {
    case gltWaveline2:
        return 1;
    case gltWaveline3:
        return 2;
    case gltWaveline4:
        return 3;
    case gltWaveline5:
        return 4;
    default:
        return 0;
    }
}

// Chooses the builder for a line type and translates the type into its flags. An unknown type
// leaves the cleared outputs. Not every argument reaches every builder: bVert goes to solid and
// wave lines, and the label and hook arguments go to the bracket shapes.
void CreatePath_GeneralLine(const TGPSizeF& ADigitSize, const TGPPointF& APt, TZvk4GeneralLineType ALineType,
                            PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bFangZiIsDown,
                            TZvk4FangZiTextPos ALabelPos, const QString& AText, bool bRightHook, bool bLeftHook,
                            bool bVert, float ALength)
{
    ClearFigure(Path, Bounds);
    switch (ALineType)
    {
    case gltSolidLine:
        CreatePath_GeneralLine_Solid(ADigitSize, APt, bVert, Path, bOnlyCalc, Bounds, false, false, ALength);
        break;
    case gltDashedLine:
        CreatePath_GeneralLine_Dashed(ADigitSize, APt, false, Path, bOnlyCalc, Bounds, ALength);
        break;
    case gltDottedLine:
        CreatePath_GeneralLine_Dotted(ADigitSize, APt, Bounds, Path, bOnlyCalc, ALength);
        break;
    case gltWaveline:
    case gltWaveline2:
    case gltWaveline3:
    case gltWaveline4:
    case gltWaveline5:
        CreatePath_GeneralLine_Wave(ADigitSize, APt, GeneralLineType_WaveStyle(ALineType), Path, bOnlyCalc, Bounds,
                                    false, false, false, bVert, ALength);
        break;
    case gltSolidLine_Arrow:
        CreatePath_GeneralLine_Solid(ADigitSize, APt, bVert, Path, bOnlyCalc, Bounds, false, true, ALength);
        break;
    case gltDashedLine_Arrow:
        CreatePath_GeneralLine_Dashed(ADigitSize, APt, true, Path, bOnlyCalc, Bounds, ALength);
        break;
    case gltWaveline_Arrow:
        CreatePath_GeneralLine_Wave(ADigitSize, APt, 0, Path, bOnlyCalc, Bounds, false, false, true, bVert, ALength);
        break;
    case gltSolidLine_Arrow_SingleSide:
        CreatePath_GeneralLine_Solid(ADigitSize, APt, bVert, Path, bOnlyCalc, Bounds, true, true, ALength);
        break;
    case gltWaveline_tr:
        CreatePath_GeneralLine_Wave(ADigitSize, APt, 0, Path, bOnlyCalc, Bounds, true, false, false, bVert, ALength);
        break;
    case gltWaveline_Circle:
        CreatePath_GeneralLine_Wave(ADigitSize, APt, 0, Path, bOnlyCalc, Bounds, false, true, false, bVert, ALength);
        break;
    // The Full, Left and Right types are built alike; which hooks appear depends on bLeftHook and
    // bRightHook, so the caller has to set these to suit the type.
    case gltDashedFangZi_Full:
    case gltDashedFangZi_Left:
    case gltDashedFangZi_Right:
        CreatePath_FangZiLine_Dashed(ADigitSize, APt, bLeftHook, Path, bOnlyCalc, Bounds, bFangZiIsDown, ALabelPos,
                                     AText, bRightHook, ALength);
        break;
    case gltSolidFangZi_Full:
    case gltSolidFangZi_Left:
    case gltSolidFangZi_Right:
        CreatePath_FangZiLine_Solid(ADigitSize, APt, bLeftHook, Path, bOnlyCalc, Bounds, bFangZiIsDown, ALabelPos,
                                    AText, bRightHook, ALength);
        break;
    case gltRepeatNoCount:
        CreatePath_RepeatNoCount(ADigitSize, APt, Bounds, Path, bOnlyCalc, ALength);
        break;
    case gltDaKuoHao:
        CreatePath_DaKuoHao(ADigitSize, APt, Bounds, Path, bOnlyCalc, ALength);
        break;
    default:
        break;
    }
}

void CreatePath_GeneralLine_Solid(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bVert,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bSingleSide,
                                  bool bArrow, float ALength)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableInputs(ADigitSize, APt, L))
        return;
    const float t = 0.07f * ADigitSize.Height, X = APt.X;
    if (!bArrow)
    {
        // A vertical line takes its thickness from the digit width and a horizontal one from the
        // height: for a digit of 50 by 100 that is 5 and 7. The arrow forms below do not look at
        // bVert.
        Bounds = bVert ? TGPRectF(X, APt.Y, 0.1f * ADigitSize.Width, L) : TGPRectF(X, APt.Y, L, t);
        if (!bOnlyCalc)
            Path = TQXGDIPlusPath::CreateRect(Bounds);
        return;
    }
    const float right = X + L;
    if (!bSingleSide)
    {
        Bounds = TGPRectF(X, APt.Y, L, 5.0f * t);
        if (bOnlyCalc)
            return;
        const float m = APt.Y + 2.5f * t, top = APt.Y, bottom = Bounds.GetBottom();
        // Shaft and head form one closed polygon, so there is no seam between them. The head is
        // 10t long and fills the 5t of height, with the shaft on its middle line.
        Path = CreatePolygon({TGPPointF(X, m - t / 2.0f), TGPPointF(right - 10.0f * t, m - t / 2.0f),
                              TGPPointF(right - 10.0f * t, top), TGPPointF(right, m),
                              TGPPointF(right - 10.0f * t, bottom), TGPPointF(right - 10.0f * t, m + t / 2.0f),
                              TGPPointF(X, m + t / 2.0f)});
        return;
    }
    Bounds = TGPRectF(X, APt.Y, L, 4.25f * t);
    if (bOnlyCalc)
        return;
    const float top = APt.Y, bottom = Bounds.GetBottom();
    // The barb rises above the shaft on one side only, and the shaft takes up the lowest t of the
    // 4.25t high box.
    Path = CreatePolygon({TGPPointF(X, bottom - t), TGPPointF(right - 9.0f * t, bottom - t),
                          TGPPointF(right - 15.0f * t, top), TGPPointF(right - 14.0f * t, top),
                          TGPPointF(right, bottom - t), TGPPointF(right, bottom), TGPPointF(X, bottom)});
}

void CreatePath_GeneralLine_Dashed(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bArrow,
                                   PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, float ALength)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableInputs(ADigitSize, APt, L))
        return;
    const float t = 0.07f * ADigitSize.Height, D = 0.6f * ADigitSize.Width;
    // The band grows to 6t with an arrow because the head reaches 3t above and below the middle
    // line.
    const float band = bArrow ? 6.0f * t : t;
    Bounds = TGPRectF(APt.X, APt.Y, L, band);
    if (bOnlyCalc)
        return;
    const float m = APt.Y + band / 2.0f;
    // Aims at gaps of 0.7 dash lengths: n dashes and n - 1 gaps fill 1.7n - 0.7 dash lengths,
    // solved here for n. With D = 30 and L = 300 this is 10.7 / 1.7 = 6.3, raised to 7, and the
    // gap becomes (300 - 210) / 6 = 15.
    const int d = std::max(2, ClampedCount(std::ceil((double(L) / D + 0.7) / 1.7)));
    const double g0 = (double(L) - d * double(D)) / (d - 1);
    int n = d;
    // One dash is taken away when the gap falls below 0.4 of a dash. For D = 30 and L = 190, five
    // dashes would leave gaps of 10, so four are drawn with gaps of about 23.
    if (g0 / D < 0.4)
        n = d - 1;
    else if (g0 / D > 1.0)
        n = d + 1;
    // The correction by one can leave the permitted range again, and a single dash would make the
    // next line divide by zero.
    n = std::clamp(n, 2, cGeneralLineMaxCount);
    // The dashes keep their length and the gaps take up the rest, so the last dash ends exactly at
    // L.
    const double g = (double(L) - n * double(D)) / (n - 1);
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    for (int k = 0; k < n; ++k)
        p->AddRectangle(TGPRectF(float(APt.X + k * (D + g)), m - t / 2.0f, D, t));
    // The head is laid over the end of the dashes, which are spaced as if there were no arrow.
    if (bArrow)
        AddTo(p, CreateArrowHead(APt.X + L, m, t));
    Path = p;
}

void CreatePath_GeneralLine_Dotted(const TGPSizeF& ADigitSize, const TGPPointF& APt, TGPRectF& Bounds,
                                   PGPGraphicsPath& Path, bool bOnlyCalc, float ALength)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableInputs(ADigitSize, APt, L))
        return;
    const float d = 0.14f * ADigitSize.Height;
    const int r = ClampedCount(double(L) / (0.5 * ADigitSize.Width));
    // One more dot than steps, and at least two, which keeps the divisor of the next line above
    // zero.
    const int n = r >= 1 ? std::min(r + 1, cGeneralLineMaxCount) : 2;
    // The diameter is subtracted so that the last dot ends at L. For a digit of 50 by 100 and L =
    // 100 there are 5 dots of diameter 14, set 86 / 4 = 21.5 apart.
    const double step = (double(L) - d) / (n - 1);
    Bounds = TGPRectF(APt.X, APt.Y, L, d);
    if (bOnlyCalc)
        return;
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    for (int k = 0; k < n; ++k)
        p->AddEllipse(TGPRectF(float(APt.X + k * step), APt.Y, d, d));
    Path = p;
}

// Fills a length with copies of a wave glyph laid end to end. The number of copies is rounded to
// whole tiles, and the finished row is then stretched or squeezed to the exact length.
void CreatePath_WaveBand(const TGPSizeF& ADigitSize, const TGPPointF& APt, int AWaveStyle, PGPGraphicsPath& Path,
                         bool bOnlyCalc, TGPRectF& Bounds, float ALength)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableInputs(ADigitSize, APt, L))
        return;
    float scale = 1.1f;
    const PZvk4CoreFontSymbolInfoItem info = WaveGlyph(AWaveStyle, scale);
    TGPRectF tb;
    const PGPGraphicsPath tile = CoreGlyph(ADigitSize, info, scale, tb, bOnlyCalc);
    const float w = tb.Width, h = tb.Height;
    // Without the font or the glyph the box is zero, and the bounds stay empty as well.
    if (!(w > 0.0f) || !(h > 0.0f))
        return;
    Bounds = TGPRectF(APt.X, APt.Y, L, h);
    if (bOnlyCalc || !tile)
        return;
    const int n = std::max(1, ClampedCount(double(L) / w));
    // The tile with its box's left-bottom corner on the origin.
    TQXGDIPlusPath::PathTranslate(tile, -tb.X, -tb.GetBottom());
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    for (int k = 0; k < n; ++k)
    {
        // A fresh clone is needed for each position because the translation changes the path it is
        // given.
        const PGPGraphicsPath copy = TQXGDIPlusPath::PathClone(tile);
        TQXGDIPlusPath::PathTranslate(copy, float(k) * w, 0.0f);
        p->AddPath(*copy, false);
    }
    // The row starts at the origin, so scaling leaves its left edge in place; this must come
    // before the move to APt, which would be scaled too. With tiles 40 wide and L = 110 there are
    // 3 tiles, and the factor is 110 / 120.
    TQXGDIPlusPath::PathScale(p, L / (float(n) * w), 1.0f);
    TQXGDIPlusPath::PathTranslate(p, APt.X, APt.Y + h);
    Path = p;
}

// Combines a wave band with an optional leading circle or tr sign and an optional arrow head. The
// figure is composed horizontally, with the band taking the length the ornaments leave, and is
// turned at the end for a vertical line.
void CreatePath_GeneralLine_Wave(const TGPSizeF& ADigitSize, const TGPPointF& APt, int AWaveStyle,
                                 PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bTr, bool bCircle,
                                 bool bArrow, bool bVert, float ALength)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableInputs(ADigitSize, APt, L))
        return;
    const float t = 0.07f * ADigitSize.Height, c = 6.5f * t;
    TGPRectF bandBounds;
    PGPGraphicsPath none;
    // This first call just measures the height of the band, which the common height below depends
    // on.
    CreatePath_WaveBand(ADigitSize, APt, AWaveStyle, none, true, bandBounds, L);
    const float hw = bandBounds.Height;
    TGPRectF trBounds;
    const PGPGraphicsPath tr =
        bTr && !bCircle ? CoreGlyph(ADigitSize, CoreFontSymbol_Find(u"ChanYin"), 1.1f, trBounds, bOnlyCalc)
                        : nullptr;
    // When both are asked for, the circle is drawn and the tr sign is not, but its height still
    // counts towards the bounds.
    if (bTr && bCircle)
        CoreGlyph(ADigitSize, CoreFontSymbol_Find(u"ChanYin"), 1.1f, trBounds, true);
    float B = hw;
    if (bCircle)
        B = std::max(B, c);
    if (bTr)
        B = std::max(B, trBounds.Height);
    if (bArrow)
        B = std::max(B, 6.0f * t);
    const TGPRectF horz(APt.X, APt.Y, L, B);
    // For a vertical line the two sides trade places, matching the rotation at the end.
    Bounds = bVert ? TGPRectF(APt.X, APt.Y, B, L) : horz;
    if (bOnlyCalc)
        return;

    // The middle line shared by band and arrow head lies a little lower when there is a tr sign.
    const float m = APt.Y + B / 2.0f + (bTr ? 0.05f * ADigitSize.Height : 0.0f);
    PGPGraphicsPath p;
    float lead = 0.0f, tail = 0.0f;
    if (bCircle)
    {
        AddTo(p, TQXGDIPlusPath::CreateCircleWithThickness(TGPPointF(APt.X + c / 2.0f, APt.Y + c / 2.0f), c / 2.0f,
                                                           t));
        lead = c + 0.4f;
    }
    else if (bTr && tr)
    {
        TQXGDIPlusPath::PathTranslate(tr, APt.X - trBounds.X, APt.Y - trBounds.Y);
        AddTo(p, tr);
        lead = trBounds.Width + 0.4f;
    }
    if (bArrow)
    {
        AddTo(p, CreateArrowHead(horz.GetRight(), m, t));
        // The head takes 10t and a small gap. At a digit height of 100, with a circle and an arrow
        // and L = 200, the band gets 200 - 45.9 - 70.3 = 83.8.
        tail = 10.0f * t + 0.3f;
    }
    PGPGraphicsPath band;
    TGPRectF b;
    // If the ornaments use up the length, the remainder is not positive, the band comes back null
    // and the ornaments are drawn alone.
    CreatePath_WaveBand(ADigitSize, TGPPointF(APt.X + lead, m - hw / 2.0f), AWaveStyle, band, false, b,
                        L - lead - tail);
    AddTo(p, band);
    if (!p)
        return;
    if (bVert)
    {
        TQXGDIPlusPath::PathRotateAt(p, 90.0f, APt);
        // The quarter turn about APt puts the figure to the left of that point, so it is moved
        // right by its height to lie inside the bounds.
        TQXGDIPlusPath::PathTranslate(p, B, 0.0f);
    }
    Path = p;
}

void CreatePath_RepeatNoCount(const TGPSizeF& ADigitSize, const TGPPointF& APt, TGPRectF& Bounds,
                              PGPGraphicsPath& Path, bool bOnlyCalc, float ALength)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableInputs(ADigitSize, APt, L))
        return;
    const float W = ADigitSize.Width, H = ADigitSize.Height;
    const float t = 0.07f * H, b = 0.5f * H, c = 0.6f * H;
    // The legs stand centred on the two ends of the length, half a stroke outside each, so the box
    // is wider than L by t.
    const float bw = L + t, bh = b / 2.0f + c + t / 2.0f;
    Bounds = TGPRectF(APt.X, APt.Y, bw, bh);
    if (bOnlyCalc)
        return;
    // The distance between the circles grows with the square root of the length. For W = 50, L =
    // 500 gives 125, which stays; L = 200 gives about 79, which is below 2W and shrinks to about
    // 55. A value reduced here cannot meet the second test.
    float f = std::sqrt(L / W / 10.0f) * 2.5f * W;
    if (f < 2.0f * W)
        f *= 0.7f;
    if (f > 5.0f * W)
        f *= 0.7f;
    // The circles lie at equal distances from the middle of the box, with their centres at the
    // height of the arms.
    const float cy = bh - c, lc = (bw - f) / 2.0f, rc = lc + f;
    PGPGraphicsPath p;
    AddTo(p, TQXGDIPlusPath::CreateCircleWithThickness(TGPPointF(lc, cy), b / 2.0f, t));
    AddTo(p, TQXGDIPlusPath::CreateCircleWithThickness(TGPPointF(rc, cy), b / 2.0f, t));
    const float armTop = cy - t / 2.0f, armBottom = cy + t / 2.0f;
    // The left leg and arm form one angled polygon that runs from the foot up and across to the
    // edge of the circle; the next one is its mirror image.
    AddTo(p, CreatePolygon({TGPPointF(0.0f, bh), TGPPointF(t, bh), TGPPointF(t, armBottom),
                            TGPPointF(lc - b / 2.0f, armBottom), TGPPointF(lc - b / 2.0f, armTop),
                            TGPPointF(0.0f, armTop)}));
    AddTo(p, CreatePolygon({TGPPointF(bw, bh), TGPPointF(bw - t, bh), TGPPointF(bw - t, armBottom),
                            TGPPointF(rc + b / 2.0f, armBottom), TGPPointF(rc + b / 2.0f, armTop),
                            TGPPointF(bw, armTop)}));
    TQXGDIPlusPath::PathTranslate(p, APt.X, APt.Y);
    Path = p;
}

// Draws a brace lying on its side, with its tip at the top and its ends at the bottom, as a centre
// line of four quarter arcs that is then widened to the stroke thickness.
void CreatePath_DaKuoHao(const TGPSizeF& ADigitSize, const TGPPointF& APt, TGPRectF& Bounds, PGPGraphicsPath& Path,
                         bool bOnlyCalc, float ALength)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableInputs(ADigitSize, APt, L))
        return;
    const float H = ADigitSize.Height, t = 0.07f * H, r = 0.5f * H;
    Bounds = TGPRectF(APt.X, APt.Y, L, H);
    if (bOnlyCalc)
        return;
    const auto arc = [](const TGPRectF& ARect, float AStart, float ASweep, bool bReverse) {
        PGPGraphicsPath a = IGPGraphicsPath::Create();
        a->AddArc(ARect, AStart, ASweep);
        // An arc can be reversed so that the four run from left to right in one direction, which
        // the joining depends on.
        if (bReverse)
            a->Reverse();
        return a;
    };
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    // Adding with the connect flag draws the straight stretches between the arcs. For H = 100 and
    // L = 400 the first arc ends at x = 50 and the second begins at 148.25, both at y = 50.
    p->AddPath(*arc(TGPRectF(0.0f, r, 2.0f * r, 2.0f * r), 180.0f, 90.0f, false), true);
    p->AddPath(*arc(TGPRectF(L / 2.0f - t / 4.0f - 2.0f * r, -r, 2.0f * r, 2.0f * r), 0.0f, 90.0f, true), true);
    p->AddPath(*arc(TGPRectF(L / 2.0f + t / 4.0f, -r, 2.0f * r, 2.0f * r), 90.0f, 90.0f, true), true);
    p->AddPath(*arc(TGPRectF(L - 2.0f * r, r, 2.0f * r, 2.0f * r), 270.0f, 90.0f, false), true);
    IGPPen pen(aclBlack, t);
    // Widening turns the open centre line into an outline that can be filled like the other
    // figures.
    TQXGDIPlusPath::PathWiden(p, &pen);
    TQXGDIPlusPath::PathTranslate(p, APt.X, APt.Y);
    Path = p;
}

void CreatePath_FangZiLine_Dashed(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bLeftHook,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bFangZiIsDown,
                                  TZvk4FangZiTextPos ALabelPos, const QString& AText, bool bRightHook,
                                  float ALength)
{
    CreatePath_FangZiLine(ADigitSize, APt, bLeftHook, Path, bOnlyCalc, Bounds, bFangZiIsDown, ALabelPos, AText,
                          bRightHook, ALength, true);
}

void CreatePath_FangZiLine_Solid(const TGPSizeF& ADigitSize, const TGPPointF& APt, bool bLeftHook,
                                 PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, bool bFangZiIsDown,
                                 TZvk4FangZiTextPos ALabelPos, const QString& AText, bool bRightHook,
                                 float ALength)
{
    CreatePath_FangZiLine(ADigitSize, APt, bLeftHook, Path, bOnlyCalc, Bounds, bFangZiIsDown, ALabelPos, AText,
                          bRightHook, ALength, false);
}

void CreatePath_FrameRect(const TGPPointF& APt, const TGPSizeF& ASize, PGPGraphicsPath& Path, bool bOnlyCalc,
                          TGPRectF& Bounds, int AFrameType)
{
    ClearFigure(Path, Bounds);
    // The negated comparisons reject NaN along with zero and negative sizes; infinity needs the
    // separate tests.
    if (!(ASize.Width > 0.0f) || !(ASize.Height > 0.0f) || !std::isfinite(ASize.Width) ||
        !std::isfinite(ASize.Height))
        return;
    Bounds = TGPRectF(APt.X, APt.Y, ASize.Width, ASize.Height);
    // Frame types outside 0 to 3 are drawn as type 0.
    if (!bOnlyCalc)
        Path = TQXGDIPlusPath::CreateRoundedRectWithoutThickness(Bounds,
                                                                 AFrameType > 3 || AFrameType < 0 ? 0 : AFrameType);
}

void CreatePath_EllipseRect(const TGPPointF& APt, const TGPSizeF& ASize, PGPGraphicsPath& Path, bool bOnlyCalc,
                            TGPRectF& Bounds)
{
    ClearFigure(Path, Bounds);
    if (!(ASize.Width > 0.0f) || !(ASize.Height > 0.0f) || !std::isfinite(ASize.Width) ||
        !std::isfinite(ASize.Height))
        return;
    Bounds = TGPRectF(APt.X, APt.Y, ASize.Width, ASize.Height);
    if (!bOnlyCalc)
        Path = TQXGDIPlusPath::CreateEllispe(Bounds);
}

// Builds a sample arc through the arc symbol class and takes over its merged paths. It has no
// measuring mode, because the bounds depend on what is really drawn.
void CreatePath_ArcFigure(const TGPPointF& APt, int AType, TGPRectF& Bounds, PGPGraphicsPath& Path, float ALength)
{
    ClearFigure(Path, Bounds);
    float L = ALength;
    if (!UsableLength(L) || !std::isfinite(APt.X) || !std::isfinite(APt.Y))
        return;
    static constexpr TZvk4ArcArrowStyle cEndings[] = {aasNone, aasArrow, aasDot, aasArrowAndDot, aasHorzLine};
    // Ten types combine five endings with two arc shapes: type 7 has 7 % 5 = 2, the dot, and takes
    // the flat shape because it is not below 5. Numbers out of range count as 0.
    const int type = AType >= 0 && AType <= 9 ? AType : 0;
    TrecZvk4ArcABCInfo info;
    info.SetToDefault();
    info.ArrowStyle = cEndings[type % 5];
    const auto arc = TZvk4SymbolArc::Create_Full(L, info, type < 5 ? assEllipseFill : assFlatFill);
    arc->Update(true);
    PGPGraphicsPath p;
    SymbolPathes_MergeToPath(arc->GetSymbolPathes(), p);
    if (!p || TQXGDIPlusPath::PathIsEmpty(p))
        return;
    // The dot stands above the arc's own box: the bounds take in all that is drawn.
    TGPRectF b = arc->Bounds();
    // The union has to be formed before the path is moved, while both boxes still use the arc's
    // own coordinates; afterwards path and bounds are shifted by the same APt.
    RectF_UnionWith(b, p->GetBounds(), false, false);
    TQXGDIPlusPath::PathTranslate(p, APt.X, APt.Y);
    Bounds = TGPRectF(b.X + APt.X, b.Y + APt.Y, b.Width, b.Height);
    Path = p;
}
