/*
 * Turns an arc record into filled or stroked paths, with an optional tuplet number, arrow, dot or
 * bar. The Create_ functions derive height and thickness from a length and store them in the
 * record; BuildElements and CalcBounds read those stored values. The shape helpers work with y
 * growing downwards, so the top of an arc lies at S.Y - h. Filled shapes are an outer and an inner
 * outline joined into one closed path, and right-hand pieces are mirrored left-hand ones. Check
 * has to run before a record is measured or drawn, because it settles which shapes a part may
 * have.
 */
#include "symbols/TZvk4SymbolArc.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/ZvkCoreFontTable.h"

#include <cmath>
#include <numbers>

namespace {

// How far the ellipse's centre lies below the end points, as a fraction of the arc height.
constexpr float cShapeFactor = 0.4f;
constexpr float cFlatCornerDeg = 60.0f;
constexpr float cArrowMaxLengthCoef = 12.0f;

float Deg(float ARad)
{
    return ARad * 180.0f / std::numbers::pi_v<float>;
}

float Rad(float ADeg)
{
    return ADeg * std::numbers::pi_v<float> / 180.0f;
}

// The ellipse through the start point and the point L right of it, its top h above them.
// With AHalfSweep the rising left part only.
PGPGraphicsPath Ellipse_Hair(const TGPPointF& S, float L, float h, bool AHalfSweep)
{
    auto p = IGPGraphicsPath::Create();
    const float s = cShapeFactor;
    // Solved from the ellipse passing through both end points with its centre s * h below them.
    // For L = 20 and h = 2, rx is about 10.4, ry is 2.8 and the centre lies 0.8 below the ends.
    const float rx = (L / 2.0f) * (s + 1.0f) / std::sqrt(2.0f * s + 1.0f);
    const float ry = (s + 1.0f) * h;
    // An ellipse needs two positive radii, so a flat or empty arc becomes a straight line.
    if (rx <= 0.0f || ry <= 0.0f)
    {
        p->AddLine(S, TGPPointF(S.X + (AHalfSweep ? L / 2.0f : L), S.Y));
        return p;
    }
    // The angle at the centre between straight up (270 degrees) and an end point, about 85.4 in
    // the example above. The half sweep covers 0.8 of it and so stops shortly before the top.
    const float a = Deg(std::atan2(L / 2.0f, s * h));
    p->AddArc(TGPRectF(S.X + L / 2.0f - rx, S.Y - h, 2.0f * rx, 2.0f * ry), 270.0f - a,
              AHalfSweep ? 0.8f * a : 2.0f * a);
    return p;
}

// Crescent: t thick at the top, t/2 at the ends.
PGPGraphicsPath Ellipse_Thick(const TGPPointF& S, float L, float h, float t, bool AHalfSweep)
{
    // The tops land at h + t/2 and h - t/2, but the ends only t/4 either side of S.Y, which gives
    // the taper.
    auto Outer = Ellipse_Hair(TGPPointF(S.X, S.Y - t / 4.0f), L, h + t / 4.0f, AHalfSweep);
    auto Inner = Ellipse_Hair(TGPPointF(S.X, S.Y + t / 4.0f), L, h - t / 4.0f, AHalfSweep);
    TQXGDIPlusPath::Path_ReverseAndAddAndClose(Outer, Inner, true);
    return Outer;
}

// Two rounded corners joined by a straight top; a single circular arc when too short.
PGPGraphicsPath Flat_Hair_Full(const TGPPointF& S, float L, float h)
{
    auto p = IGPGraphicsPath::Create();
    if (h <= 0.0f)
    {
        p->AddLine(S, TGPPointF(S.X + L, S.Y));
        return p;
    }
    const float th = Rad(cFlatCornerDeg);
    // At 60 degrees R is 2h and c about 1.73h, so both corners fit only if L is at least about
    // 3.46h.
    const float R = h / (1.0f - std::cos(th));
    const float c = R * std::sin(th);
    const float Straight = L - 2.0f * c;
    if (Straight >= 0.0f)
    {
        const TGPRectF Box(S.X - (R - c), S.Y - h, 2.0f * R, 2.0f * R);
        p->AddArc(Box, 270.0f - cFlatCornerDeg, cFlatCornerDeg);
        // AddArc links this arc to the end of the previous one with a straight line, which forms
        // the flat top.
        p->AddArc(TGPRectF(Box.X + Straight, Box.Y, Box.Width, Box.Height), 270.0f, cFlatCornerDeg);
        return p;
    }
    // The circle through both ends and the top; its centre lies r - h below the ends.
    const float e = h + L * L / (4.0f * h);
    // For L = 3 and h = 1 the diameter e is 3.25, the centre lies 0.625 below the ends and b is
    // about 67.4 degrees. At L = 2c the radius equals R and b is 60, so the two forms meet without
    // a jump.
    const float b = Deg(std::atan2(L / 2.0f, e / 2.0f - h));
    p->AddArc(TGPRectF(S.X + (L - e) / 2.0f, S.Y - h, e, e), 270.0f - b, 2.0f * b);
    return p;
}

// The left corner of Flat_Hair_Full, continued by a straight top to Lw if that reaches beyond the
// corner.
PGPGraphicsPath Flat_Hair_Left(const TGPPointF& S, float h, float Lw)
{
    auto p = IGPGraphicsPath::Create();
    if (h <= 0.0f)
    {
        p->AddLine(S, TGPPointF(S.X + Lw, S.Y));
        return p;
    }
    const float th = Rad(cFlatCornerDeg);
    const float R = h / (1.0f - std::cos(th));
    const float c = R * std::sin(th);
    p->AddArc(TGPRectF(S.X - (R - c), S.Y - h, 2.0f * R, 2.0f * R), 270.0f - cFlatCornerDeg, cFlatCornerDeg);
    if (Lw > c)
        p->AddLine(TGPPointF(S.X + c, S.Y - h), TGPPointF(S.X + Lw, S.Y - h));
    return p;
}

// Both outlines keep the height h and are only moved apart, so the band is t thick at the ends
// too, unlike the crescent.
PGPGraphicsPath Flat_Thick_Full(const TGPPointF& S, float L, float h, float t)
{
    auto Outer = Flat_Hair_Full(TGPPointF(S.X, S.Y - t / 2.0f), L, h);
    auto Inner = Flat_Hair_Full(TGPPointF(S.X, S.Y + t / 2.0f), L, h);
    TQXGDIPlusPath::Path_ReverseAndAddAndClose(Outer, Inner, true);
    return Outer;
}

// Unfilled, this is a bare line for the caller to stroke; filled, the band widens from t/2 at the
// end to t along the top.
PGPGraphicsPath Flat_Part(const TGPPointF& S, float h, float t, float Lw, bool bFill)
{
    if (!bFill)
        return Flat_Hair_Left(S, h, Lw);
    auto Outer = Flat_Hair_Left(TGPPointF(S.X, S.Y - t / 4.0f), h + t / 4.0f, Lw);
    auto Inner = Flat_Hair_Left(TGPPointF(S.X, S.Y + t / 4.0f), h - t / 4.0f, Lw);
    TQXGDIPlusPath::Path_ReverseAndAddAndClose(Outer, Inner, true);
    return Outer;
}

// Arrow head with its tip at the end of an arc of length L from S.
PGPGraphicsPath CreateArrow(const TGPPointF& S, float L, bool bFlat)
{
    const TGPPointF Tip(S.X + L, S.Y);
    const float g = GetDigitHeight_Third();
    const float Lc = WorldToCoef_X(L);
    float r, p, q;
    if (bFlat)
    {
        r = 1.6f * g;
        p = 46.0f;
        q = 22.0f;
    }
    else
    {
        // Longer arcs keep the head of an arc of cArrowMaxLengthCoef digit widths: further on
        // the head would grow without end and its barbs turn past the tip.
        const float Lh = std::min(L, CoefToWorld_X(cArrowMaxLengthCoef));
        // The angles must stop changing at the same length as r. At the limit of 12, p is 20.4 +
        // 2g and q is 10; unlimited, q would turn negative beyond 22.
        const float Lhc = std::min(Lc, cArrowMaxLengthCoef);
        r = 0.7f * std::sqrt(std::max(Lh, 0.0f)) * std::pow(g, 0.125f);
        p = 42.0f - 1.8f * Lhc + 2.0f * g;
        q = 22.0f - Lhc;
    }
    // Measures back from the tip: 0 degrees points left along the base line and larger angles turn
    // upwards, where the arc comes from.
    auto At = [&](float ALen, float ADeg) {
        return TGPPointF(Tip.X - ALen * std::cos(Rad(ADeg)), Tip.Y - ALen * std::sin(Rad(ADeg)));
    };
    auto Path = IGPGraphicsPath::Create();
    // Two barbs of length r with a notch at 0.6r between them; on flat arcs the barbs stand at 68
    // and 24 degrees.
    Path->AddPolygon({At(r, p + q), Tip, At(r, p - q), At(0.6f * r, p)});
    return Path;
}

PGPGraphicsPath CreateDot(const TGPPointF& S, float L, float h)
{
    // The fourth root makes the dot grow slowly: a length coefficient of 16 gives a diameter of
    // 0.8. Clamping at zero avoids the NaN that a negative base would give.
    const float d = CoefToWorld_X(0.4f * std::pow(std::max(WorldToCoef_X(L), 0.0f), 0.25f));
    auto p = IGPGraphicsPath::Create();
    p->AddEllipse(TGPRectF(S.X + L / 2.0f - d / 2.0f, -h - d / 2.0f, d, d));
    return p;
}

PGPGraphicsPath CreateHorzLine(const TGPPointF& S, float L)
{
    const float Len = 1.5f * std::pow(std::max(WorldToCoef_X(L), 0.0f), 0.25f);
    const float Th = 0.06f * GetNormalDigitSize().Height;
    auto p = IGPGraphicsPath::Create();
    // The bar ends flush with the arc's right end and straddles the base line.
    p->AddRectangle(TGPRectF(S.X + L - Len, S.Y - Th / 2.0f, Len, Th));
    return p;
}

} // namespace

void TrecZvk4SymbolArcStyle::SetToDefault()
{
    Initialize(DocOptions_Current().Param_Arc.DefaultShape, lscsFull);
}

void TrecZvk4SymbolArc::SetToDefault()
{
    *this = TrecZvk4SymbolArc();
    NoteStyleIndex.SetToDefault();
    ABCInfo.SetToDefault();
    Style.SetToDefault();
}

// A part of a broken arc changes to the flat shape of the same fill or stroke kind, since parts
// are drawn by Flat_Part alone, and loses its tuplet number.
void TrecZvk4SymbolArc::Check()
{
    if (IsFull())
        return;
    if (Style.Shape == assEllipseFill)
        Style.Shape = assFlatFill;
    else if (Style.Shape == assEllipseStroke)
        Style.Shape = assFlatStroke;
    ABCInfo.TupletNumber = 0;
}

void TrecZvk4SymbolArc::GetArcHeightAndThicknessFromArcLength()
{
    // The shape must be settled first because the formulas depend on it: a filled part left as an
    // ellipse would get a thickness of 0.1 digit heights instead of 0.07.
    Check();
    TZvk4SymbolArc::GetArcHeightAndThickness(Style.Shape, ArcLength_Full, NoteStyleIndex, FArcHeight, FArcThickness);
}

TZvk4SymbolArc::TZvk4SymbolArc(const TrecZvk4SymbolArc& ARec)
{
    CreateFromRec(ARec);
}

std::unique_ptr<TZvk4SymbolArc> TZvk4SymbolArc::Create_Full(float AArcLength_Full, const TrecZvk4ArcABCInfo& AABCInfo,
                                                            TZvk4SymbolArcShape AShapeStyle)
{
    TrecZvk4SymbolArc r;
    r.SetToDefault();
    r.Style.Initialize(AShapeStyle, lscsFull);
    r.ArcLength_Full = AArcLength_Full;
    // Reads the note style, shape and length, so it has to follow their assignment.
    r.GetArcHeightAndThicknessFromArcLength();
    r.ArcRotateAngle_deg = 0.0f;
    r.ABCInfo = AABCInfo;
    return std::make_unique<TZvk4SymbolArc>(r);
}

std::unique_ptr<TZvk4SymbolArc> TZvk4SymbolArc::Create_LeftOrRight(bool bRight, float AArcLength_Full,
                                                                   float AArcLength_LeftOrRight,
                                                                   const TrecZvk4ArcABCInfo& AABCInfo,
                                                                   TZvk4SymbolArcShape AShapeStyle)
{
    TrecZvk4SymbolArc r;
    r.SetToDefault();
    r.Style.Initialize(AShapeStyle, bRight ? lscsRight : lscsLeft);
    // Height and thickness come from this substitute length, so parts match whatever their real
    // lengths are. It grows only for digits wider than 16: a width of 24 gives 6, a width of 8
    // leaves 4.
    float Nominal = 4.0f;
    const float k = r.GetDigitSize().Width / 16.0f;
    if (k > 1.0f)
        Nominal *= k;
    r.ArcLength_Full = Nominal;
    r.GetArcHeightAndThicknessFromArcLength();
    r.ArcLength_LeftOrRight = AArcLength_LeftOrRight;
    // The real length may replace the nominal one only now that height and thickness are stored.
    r.ArcLength_Full = AArcLength_Full;
    r.ArcRotateAngle_deg = 0.0f;
    r.ABCInfo = AABCInfo;
    return std::make_unique<TZvk4SymbolArc>(r);
}

bool TZvk4SymbolArc::GetHided() const
{
    return FRec.ABCInfo.ArrowStyleIsHide() || TZvk4Symbol::GetHided();
}

void TZvk4SymbolArc::GetArcHeightAndThickness(TZvk4SymbolArcShape AArcShape, float AArcLength_Full,
                                              const TrecZvk4NoteStyleIndex& ANoteStyleIndex, float& ArcHeight,
                                              float& Thickness)
{
    const TGPSizeF D = ANoteStyleIndex.GetDigitSize();
    const float L = std::max(AArcLength_Full, 0.1f);
    // Arcs shorter than a quarter digit width become practically flat, with no thickness.
    if (L < 0.25f * D.Width)
    {
        ArcHeight = 0.01f;
        Thickness = 0.0f;
        return;
    }
    switch (AArcShape)
    {
    case assEllipseFill:
        // Ellipses rise with the square root of the length, flat arcs with its eighth root. For a
        // digit height of 4, going from length 16 to 64 lifts an ellipse from 2.24 to 4.48, a flat
        // arc only from about 1.81 to 2.15.
        ArcHeight = std::sqrt(L) * std::sqrt(D.Height) * 0.28f;
        Thickness = 0.1f * D.Height;
        break;
    case assEllipseStroke:
        ArcHeight = std::sqrt(L) * std::sqrt(D.Height) * 0.28f;
        Thickness = 0.07f * D.Height;
        break;
    default:
        ArcHeight = std::pow(L, 0.125f) * 0.32f * D.Height;
        Thickness = 0.07f * D.Height;
        break;
    }
}

PGPGraphicsPath TZvk4SymbolArc::CreatePath_Arc_NoTuplet(const TrecZvk4SymbolArc& ARec)
{
    const float h = ARec.FArcHeight;
    const float t = ARec.FArcThickness;
    const TGPPointF O;
    if (ARec.IsFull())
    {
        if (ARec.IsEllispe())
            return ARec.IsFill() ? Ellipse_Thick(O, ARec.ArcLength_Full, h, t, false)
                                 : Ellipse_Hair(O, ARec.ArcLength_Full, h, false);
        return ARec.IsFill() ? Flat_Thick_Full(O, ARec.ArcLength_Full, h, t)
                             : Flat_Hair_Full(O, ARec.ArcLength_Full, h);
    }
    // Built rightwards from the origin; mirroring puts a right part on the negative side with its
    // end on the origin.
    auto p = Flat_Part(O, h, t, ARec.ArcLength_LeftOrRight, ARec.IsFill());
    if (ARec.IsRight())
        TQXGDIPlusPath::PathMirrorY(p, 0.0f);
    return p;
}

void TZvk4SymbolArc::BuildElements()
{
    FRec.Check();
    const float h = FRec.FArcHeight;
    const float t = FRec.FArcThickness;
    const float L = FRec.ArcLength_Full;
    // Filled outlines already contain the thickness, while open ones receive it as stroke width.
    auto AddPath = [&](const PGPGraphicsPath& p, bool bFill) {
        if (!p || TQXGDIPlusPath::PathIsEmpty(p))
            return;
        if (bFill)
            AddElement_FillPath(p);
        else
            AddElement(TZvk4SymbolElementStrokePath::Create_Solid(p, t));
    };

    const int Tuplet = FRec.ABCInfo.TupletNumber;
    if (!FRec.IsFull() || Tuplet <= 0)
        AddPath(CreatePath_Arc_NoTuplet(FRec), FRec.IsFill());
    else
    {
        const float W = FRec.GetDigitSize().Width;
        const float Wt = 0.6f * W;
        const float Ht = 0.72f * W;
        const float nw = Tuplet < 10 ? Wt : 2.0f * Wt;
        // Leaves 0.3 * Wt of air on each side of the number. With W = 5 and L = 24.8, tuplet 3
        // gives nw = 3 and hl = 10; tuplet 12 gives nw = 6 and hl = 8.5.
        const float hl = (L - nw - 0.6f * Wt) / 2.0f;
        // If the number does not fit, both the side pieces and the number are left out.
        if (hl >= 0.0f)
        {
            PGPGraphicsPath Left;
            // An ellipse of length 2 * hl has its top at hl, so its half sweep ends before the
            // gap.
            if (FRec.IsEllispe())
                Left = FRec.IsFill() ? Ellipse_Thick(TGPPointF(), 2.0f * hl, h, t, true)
                                     : Ellipse_Hair(TGPPointF(), 2.0f * hl, h, true);
            else
                Left = Flat_Part(TGPPointF(), h, t, hl, FRec.IsFill());
            // Mirroring works in place, hence the clone. About L / 2, the piece from 0 to hl lands
            // on L - hl to L.
            auto Right = TQXGDIPlusPath::PathClone(Left);
            TQXGDIPlusPath::PathMirrorY(Right, L / 2.0f);
            AddPath(Left, FRec.IsFill());
            AddPath(Right, FRec.IsFill());
            if (Tuplet < 100 && gZvk4MusicFont)
            {
                const TGPPointF LT(L / 2.0f - nw / 2.0f, -h - Ht / 2.0f);
                auto Number = IGPGraphicsPath::Create();
                const QString Digits = QString::number(Tuplet);
                const PZvk4CoreFontSymbolInfoItem Zero = CoreFontSymbol_Find(u"通用数字-0");
                for (int i = 0; Zero && i < Digits.size(); ++i)
                {
                    // The digits follow the zero in the font.
                    TrecZvk4CoreFontSymbolInfoItem Glyph = *Zero;
                    // Changes a local copy, so the shared table entry for zero stays intact.
                    Glyph.Unicode = char16_t(Zero->Unicode + (Digits.at(i).unicode() - u'0'));
                    TGPRectF B;
                    auto g = gZvk4MusicFont->CreatePath_CoreFont_Char(DocOptions_GetDestGraphics(), &Glyph,
                                                                      TGPSizeF(Wt, Ht), B, false);
                    if (!g)
                        continue;
                    // Subtracting the bounds' corner puts the ink at the top left of the digit's
                    // own cell; a digit without a path leaves its cell empty.
                    TQXGDIPlusPath::PathTranslate(g, LT.X + i * Wt - B.X, LT.Y - B.Y);
                    Number->AddPath(*g, false);
                }
                if (!TQXGDIPlusPath::PathIsEmpty(Number))
                {
                    // Slanted about the middle of the digits.
                    TQXGDIPlusPath::PathTranslate(Number, 0.0f, -(LT.Y + Ht / 2.0f));
                    TQXGDIPlusPath::PathItalic(Number, 11.3f);
                    TQXGDIPlusPath::PathTranslate(Number, 0.0f, LT.Y + Ht / 2.0f);
                    AddElement_FillPath(Number);
                }
            }
        }
    }

    const TZvk4ArcArrowStyle A = FRec.ABCInfo.ArrowStyle;
    // A right part contains the arc's end, so it can carry an arrow, and starting at minus its
    // length puts the tip on the origin. A left part gets no ornament.
    if (FRec.IsFull())
    {
        if (A == aasArrow || A == aasArrowAndDot)
            AddElement_FillPath(CreateArrow(TGPPointF(), L, FRec.IsFlat()));
        if (A == aasDot || A == aasArrowAndDot)
            AddElement_FillPath(CreateDot(TGPPointF(), L, h));
        if (A == aasHorzLine)
            AddElement_FillPath(CreateHorzLine(TGPPointF(), L));
    }
    else if (FRec.IsRight() && A == aasArrow)
        AddElement_FillPath(CreateArrow(TGPPointF(-FRec.ArcLength_LeftOrRight, 0.0f), FRec.ArcLength_LeftOrRight,
                                        FRec.IsFlat()));
}

TGPRectF TZvk4SymbolArc::CalcBounds()
{
    FRec.Check();
    const float h = FRec.FArcHeight;
    const float t = FRec.FArcThickness;
    if (FRec.IsFull())
    {
        // The number rises above the arc, so the simple box below would cut it off.
        if (FRec.ABCInfo.TupletNumber > 0)
            return BlackBox();
        return TGPRectF(0.0f, -(h + t / 2.0f), FRec.ArcLength_Full, h + t / 2.0f);
    }
    const float Lr = FRec.ArcLength_LeftOrRight;
    return TGPRectF(FRec.IsRight() ? -Lr : 0.0f, -(h + t / 2.0f), Lr, h + t / 2.0f);
}
