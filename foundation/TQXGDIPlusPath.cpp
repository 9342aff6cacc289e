/*
 * Builds outlines of shapes and text as path objects, combines and transforms them, and paints
 * them through a graphics target. Creation code hands back a new path, or null when there is
 * nothing to build, while the reverse, transform and widen calls alter the path they are given,
 * even though its handle is passed as const. Text is measured first, laid out at or near the
 * origin when it must fit a rectangle, then scaled and moved into place. Bands and frames rely on
 * opposite figure directions to leave their holes open. Moves, scales and rotations end in
 * PathTransform, which ignores null and empty paths, so callers can chain steps without checking
 * in between.
 */
#include "foundation/TQXGDIPlusPath.h"

#include "foundation/TQXGDIPlusDrawing.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusTest.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "platform/GPTextLayout.h"
#include "platform/IGPGraphics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Moves each edge outwards, so the centre stays put and the size grows by twice the distance: {10,
// 10, 20, 20} by 2 gives {8, 8, 24, 24}. Negative distances shrink the rectangle and are not
// limited, so a large one turns the width or height negative.
TGPRectF Inflate(const TGPRectF& r, float dx, float dy)
{
    return TGPRectF(r.X - dx, r.Y - dy, r.Width + 2.0f * dx, r.Height + 2.0f * dy);
}

// Outer figure and, reversed, the inner figure of a band of width Thickness.
PGPGraphicsPath MakeBand(const PGPGraphicsPath& outer, const PGPGraphicsPath& inner)
{
    // Reversing the inner figure makes the two windings cancel inside it, so the hole stays open
    // under a winding fill as well as an alternate one. This changes the path passed in, which is
    // why callers hand over freshly made figures.
    inner->Reverse();
    // Adding without connecting keeps the inner figure separate; a connection would draw a line
    // from the outer edge to the inner one.
    outer->AddPath(*inner, false);
    return outer;
}

// The side comes from the height alone and the square is centred across the width: {0, 0, 100, 40}
// gives {30, 0, 40, 40}. A rectangle taller than wide gets a square that sticks out on both sides,
// so {0, 0, 20, 40} gives {-10, 0, 40, 40}.
TGPRectF CircleSquare(const TGPRectF& r)
{
    return TGPRectF(r.X + r.Width / 2.0f - r.Height / 2.0f, r.Y, r.Height, r.Height);
}
}

// ---- Shapes ----

PGPGraphicsPath TQXGDIPlusPath::CreateRect(const TGPRectF& Rect)
{
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddRectangle(Rect);
    return p;
}

PGPGraphicsPath TQXGDIPlusPath::CreateEllispe(const TGPRectF& Rect)
{
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddEllipse(Rect);
    return p;
}

// Size is the diameter here, unlike CreateCircleWithThickness, which takes a radius.
PGPGraphicsPath TQXGDIPlusPath::CreateCircle(const TGPPointF& Pt_Center, float Size)
{
    return CreateEllispe(TGPRectF(Pt_Center.X - Size / 2.0f, Pt_Center.Y - Size / 2.0f, Size, Size));
}

// Pt_Start is the middle of the short starting edge, and the bar runs from there towards larger X
// or Y. A horizontal line from (10, 10) with length 50 and thickness 4 becomes {10, 8, 50, 4}.
PGPGraphicsPath TQXGDIPlusPath::CreateLineWithThickness(const TGPPointF& Pt_Start, float Length, float Thickness,
                                                        bool bVert)
{
    if (bVert)
        return CreateRect(TGPRectF(Pt_Start.X - Thickness / 2.0f, Pt_Start.Y, Thickness, Length));
    return CreateRect(TGPRectF(Pt_Start.X, Pt_Start.Y - Thickness / 2.0f, Length, Thickness));
}

// The band is centred on the edge of Rect, half outside and half inside: {0, 0, 100, 50} with
// thickness 4 has the outer figure {-2, -2, 104, 54} and the inner one {2, 2, 96, 46}. A thickness
// of exactly 0 gives the solid rectangle, not an empty band.
PGPGraphicsPath TQXGDIPlusPath::CreateRectWithThickness(const TGPRectF& Rect, float Thickness)
{
    if (Thickness == 0.0f)
        return CreateRect(Rect);
    const float h = Thickness / 2.0f;
    return MakeBand(CreateRect(Inflate(Rect, h, h)), CreateRect(Inflate(Rect, -h, -h)));
}

PGPGraphicsPath TQXGDIPlusPath::CreateEllispeWithThickness(const TGPRectF& Rect, float Thickness)
{
    if (Thickness == 0.0f)
        return CreateEllispe(Rect);
    const float h = Thickness / 2.0f;
    return MakeBand(CreateEllispe(Inflate(Rect, h, h)), CreateEllispe(Inflate(Rect, -h, -h)));
}

PGPGraphicsPath TQXGDIPlusPath::CreateCircleWithThickness(const TGPPointF& CenterPt, float Radius, float Thickness)
{
    return CreateEllispeWithThickness(TGPRectF(CenterPt.X - Radius, CenterPt.Y - Radius, 2.0f * Radius, 2.0f * Radius),
                                      Thickness);
}

// Joins four quarter arcs clockwise from the top left. Radius is not limited here, so it should be
// at most half the shorter side; beyond that the corner boxes overlap and the straight sides run
// backwards.
PGPGraphicsPath TQXGDIPlusPath::CreateRoundedRect(const TGPRectF& Rect, float Radius)
{
    if (Radius <= 0.0f)
        return CreateRect(Rect);
    const float d = 2.0f * Radius;
    PGPGraphicsPath result = IGPGraphicsPath::Create();
    IGPGraphicsPath arc;
    TGPRectF box(Rect.X, Rect.Y, d, d);
    // These are steps from the previous box, not positions, because the loop adds them up. For {0,
    // 0, 100, 60} with radius 10 the 20 by 20 box visits (0, 0), (80, 0), (80, 40) and (0, 40).
    const float moves[4][2] = {{0.0f, 0.0f}, {Rect.Width - d, 0.0f}, {0.0f, Rect.Height - d}, {-(Rect.Width - d), 0.0f}};
    const float starts[4] = {180.0f, 270.0f, 0.0f, 90.0f};
    for (int i = 0; i < 4; ++i)
    {
        box.X += moves[i][0];
        box.Y += moves[i][1];
        // The same arc object serves all four corners, so without the reset each pass would add
        // the earlier corners again.
        arc.Reset();
        arc.AddArc(box, starts[i], 90.0f);
        // Connecting each arc to the end of the previous one draws the top, right and bottom
        // sides; CloseFigure then supplies the left one.
        result->AddPath(arc, true);
    }
    result->CloseFigure();
    return result;
}

// The outer radius grows and the inner one shrinks by half the thickness, which keeps both arcs on
// the same centre and the band equally wide around the corners. Radius 5 with thickness 4 gives 7
// and 3. Once the radius is no more than half the thickness, the inner figure has square corners.
PGPGraphicsPath TQXGDIPlusPath::CreateRoundedRectWithThickness(const TGPRectF& Rect, float Radius, float Thickness)
{
    if (Thickness == 0.0f)
        return CreateRoundedRect(Rect, Radius);
    const float h = Thickness / 2.0f;
    return MakeBand(CreateRoundedRect(Inflate(Rect, h, h), Radius + h),
                    CreateRoundedRect(Inflate(Rect, -h, -h), Radius - h));
}

// Types 1 and 2 scale with the shorter side up to a fixed cap, while type 3 takes half of it,
// which makes the short ends semicircles. For a 100 by 20 rectangle the results are 1.5 (capped
// from 2.4), 3 (capped from 5) and 10. Other types give 0, meaning square corners.
float TQXGDIPlusPath::GetFrameTypeRadius(const TGPRectF& Rect, int FrameType)
{
    const float shorter = std::min(Rect.Width, Rect.Height);
    switch (FrameType)
    {
    case 1: return std::min(0.12f * shorter, 1.5f);
    case 2: return std::min(0.25f * shorter, 3.0f);
    case 3: return 0.5f * shorter;
    default: return 0.0f;
    }
}

// Mind the argument order: here Thickness comes before the radius, while the overload without a
// frame type takes the radius first. An unknown frame type returns null.
PGPGraphicsPath TQXGDIPlusPath::CreateRoundedRectWithThickness(const TGPRectF& Rect, float Thickness, int FrameType,
                                                               float Radius)
{
    switch (FrameType)
    {
    case 0: return CreateRectWithThickness(Rect, Thickness);
    case 1:
    case 2:
    case 3:
        // A positive Radius overrides the one derived from the type. Type 6 below uses Radius as
        // given, so 0 there means square corners rather than a derived value.
        return CreateRoundedRectWithThickness(Rect, Radius > 0.0f ? Radius : GetFrameTypeRadius(Rect, FrameType),
                                              Thickness);
    case 4: return CreateEllispeWithThickness(Rect, Thickness);
    case 5: return CreateEllispeWithThickness(CircleSquare(Rect), Thickness);
    case 6: return CreateRoundedRectWithThickness(Rect, Radius, Thickness);
    default: return nullptr;
    }
}

// Gives the solid shapes for the same type numbers, with the radius always taken from the type.
// Type 6 has no counterpart here and returns null like any unknown type.
PGPGraphicsPath TQXGDIPlusPath::CreateRoundedRectWithoutThickness(const TGPRectF& Rect, int FrameType)
{
    switch (FrameType)
    {
    case 0: return CreateRect(Rect);
    case 1:
    case 2:
    case 3: return CreateRoundedRect(Rect, GetFrameTypeRadius(Rect, FrameType));
    case 4: return CreateEllispe(Rect);
    case 5: return CreateEllispe(CircleSquare(Rect));
    default: return nullptr;
    }
}

// Y1 and Y2 are the centres of the round caps, with Y1 the upper one, so the figure reaches half a
// width past both. X 10, Y1 20, Y2 50 and Width 6 cover 17 to 53 vertically.
PGPGraphicsPath TQXGDIPlusPath::CreateRoundedLine_Vert(float X, float Y1, float Y2, float Width)
{
    const float r = Width / 2.0f;
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    // This arc runs from the left over the top to the right and the next from the right under the
    // bottom to the left, so the outline goes round in one direction.
    p->AddArc(TGPRectF(X - r, Y1 - r, Width, Width), 180.0f, 180.0f);
    p->AddArc(TGPRectF(X - r, Y2 - r, Width, Width), 0.0f, 180.0f);
    p->CloseFigure();
    return p;
}

// The tip sits on the given point. The shaft is half of Size wide and the head is Size wide and
// half of Size high: with the tip at (0, 0) and Size 8 the shaft spans -2 to 2 from y -8 to -4,
// and the head spans -4 to 4 at y -4.
PGPGraphicsPath TQXGDIPlusPath::CreateArrow_Down_FromMiddleBottom(const TGPPointF& Pt_MiddleBottom, float Size)
{
    const float x = Pt_MiddleBottom.X, y = Pt_MiddleBottom.Y;
    const float a = Size / 4.0f, h = Size / 2.0f;
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddPolygon({{x - a, y - Size}, {x + a, y - Size}, {x + a, y - h}, {x + h, y - h}, {x, y}, {x - h, y - h},
                   {x - a, y - h}});
    return p;
}

PGPGraphicsPath TQXGDIPlusPath::CreateArrow_45Degree_FromRightBottom(const TGPPointF& Pt_RightBottom, float Size)
{
    PGPGraphicsPath p = CreateArrow_Down_FromMiddleBottom(Pt_RightBottom, Size);
    // The tip is the fixed point of the rotation, so it stays at Pt_RightBottom while the shaft
    // swings from straight above to the upper left.
    PathRotateAt(p, -45.0f, Pt_RightBottom);
    return p;
}

PGPGraphicsPath TQXGDIPlusPath::CreateYinZhangFrame(const TGPRectF& ALimitRectForText, bool bEllispe)
{
    return bEllispe ? CreateYinZhangFrame_Ellispe(ALimitRectForText) : CreateYinZhangFrame_Rectangle(ALimitRectForText);
}

// Two nested oval rings, sized from the height of the text rectangle; its width only helps to
// place the centre. For {0, 0, 30, 100} the oval is 42 by 140 and the outer ring 3.5 thick, and
// the inner ring is 1.05 thick, inset by 4.2 horizontally and 5.25 vertically.
PGPGraphicsPath TQXGDIPlusPath::CreateYinZhangFrame_Ellispe(const TGPRectF& ALimitRectForText)
{
    const float cx = ALimitRectForText.X + ALimitRectForText.Width / 2.0f;
    const float cy = ALimitRectForText.Y + ALimitRectForText.Height / 2.0f;
    const float ovalH = 1.4f * ALimitRectForText.Height;
    const float ovalW = 0.3f * ovalH;
    const TGPRectF box(cx - ovalW / 2.0f, cy - ovalH / 2.0f, ovalW, ovalH);
    const float t = 0.025f * ovalH;
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddPath(*CreateEllispeWithThickness(box, t), false);
    p->AddPath(*CreateEllispeWithThickness(Inflate(box, -1.2f * t, -1.5f * t), 0.3f * t), false);
    return p;
}

// Every measure comes from the width, also the vertical ones. With a width of 100, a band 5 thick
// lies on the rectangle's edge and one 12 thick is centred 15 outside it, covering 9 to 21, which
// leaves a gap between the two.
PGPGraphicsPath TQXGDIPlusPath::CreateYinZhangFrame_Rectangle(const TGPRectF& ALimitRectForText)
{
    const float w = ALimitRectForText.Width;
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddPath(*CreateRectWithThickness(ALimitRectForText, 0.05f * w), false);
    p->AddPath(*CreateRectWithThickness(Inflate(ALimitRectForText, 0.15f * w, 0.15f * w), 0.12f * w), false);
    return p;
}

// ---- Text paths ----

namespace
{
// Compared with side lengths, not with an area: a limit rectangle whose width or height does not
// exceed this counts as empty.
constexpr float kMinArea = 1.192092896e-7f;

// Adds Text in the font (or in AFamily at the font's size and style) with its layout
// origin at Pt_LT, in the typographic format.
void AddStringAt(IGPGraphicsPath& path, const PGPFont& font, const QString& text, const TGPPointF& pt,
                 const PGPFontFamily& family = nullptr)
{
    // The given font stays in use when no other family is asked for or when a font of that family
    // cannot be created, so a failed substitution still yields text.
    PGPFont f = font;
    if (family && family != font->GetFamily())
        if (const PGPFont other = IGPFont::Create(family, font->GetSize(), font->GetStyle(), font->GetUnit()))
            f = other;
    // The rectangle has no extent and serves as a bare origin, so the text is not wrapped.
    path.AddString(text, f->MakeTextLayout(), TGPRectF(pt.X, pt.Y, 0.0f, 0.0f),
                   TQXGDIPlusText::StringFormatGenericTypographic());
}

TGPPointF RectCentre(const TGPRectF& r)
{
    return TGPPointF(r.X + r.Width / 2.0f, r.Y + r.Height / 2.0f);
}

// Splits at CR, LF and CR LF.
QStringList SplitLines(const QString& text)
{
    QString t = text;
    // CR LF has to be reduced first. Otherwise its CR would become a second line feed, and "a", CR
    // LF, "b" would split into three lines with an empty one between. Genuine empty lines are
    // kept.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(u'\r'), QChar(u'\n'));
    return t.split(QChar(u'\n'));
}
}

PGPGraphicsPath TQXGDIPlusPath::CreateTextPath(IGPGraphics* g, const PGPFont& Font, const QString& Text,
                                               const TGPPointF& Pt, TTextRectPos PtPos)
{
    if (!Font)
        return nullptr;
    // The measurement turns the anchor Pt and its meaning PtPos into a box, whose top left corner
    // is the layout origin the outline needs.
    const TGPRectF box = TQXGDIPlusText::MeasureStringAtPos(g, Text, Font, Pt, PtPos);
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    AddStringAt(*p, Font, Text, TGPPointF(box.X, box.Y));
    return p;
}

PGPGraphicsPath TQXGDIPlusPath::CreateTextPath_2(IGPGraphics* g, const PGPFont& Font, const QString& Text,
                                                 const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds)
{
    // Cleared before the checks, so a caller that gets null also gets empty bounds instead of
    // stale ones.
    Bounds = TGPRectF();
    // The size is measured through the graphics object and the outline built from the font, so
    // both have to work in the same unit for Bounds to match the path.
    if (!g || !Font || g->GetPageUnit() != Font->GetUnit())
        return nullptr;
    Bounds = TQXGDIPlusText::MeasureStringAtPos(g, Text, Font, Pt, PtPos);
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    AddStringAt(*p, Font, Text, TGPPointF(Bounds.X, Bounds.Y));
    return p;
}

PGPGraphicsPath TQXGDIPlusPath::CreateTextPath_AtLT(const PGPFont& Font, const QString& Text, const TGPPointF& Pt_LT,
                                                    const PGPFontFamily& AFontFamily)
{
    if (!Font)
        return nullptr;
    const PGPFontFamily family = AFontFamily ? AFontFamily : Font->GetFamily();
    // The layout route is taken when GDI is switched off and also for private font families,
    // whatever the switch says. A null AFontFamily stands for the font's own family.
    if (!gUseGDIWhenCreateTextPath || TQXGDIPlusTest::FontFamilyIsPrivate(family))
    {
        PGPGraphicsPath p = IGPGraphicsPath::Create();
        AddStringAt(*p, Font, Text, Pt_LT, family);
        return p;
    }
    return TQXGDIPlusTest::CreatePathFromString_ByGDI_ByFont(Font, Text, Pt_LT);
}

// With bOnlyCalc the result is null although the call succeeded, so such callers must look at
// Bounds, which stays empty when the input is unusable.
PGPGraphicsPath TQXGDIPlusPath::CreateTextPath_MultiLines(IGPGraphics* g, const PGPFont& Font, const QString& Text,
                                                          const TGPPointF& Pt_LT, float LayoutWidth,
                                                          TGPStringAlignment Alignment, TGPRectF& Bounds,
                                                          bool bOnlyCalc)
{
    Bounds = TGPRectF();
    if (!g || !Font || Text.isEmpty())
        return nullptr;
    // The layer's default format: padded, wrapping within a width above 0.
    TGPTextFormat format;
    format.Alignment = Alignment;
    format.Typographic = false;
    const TGPTextLayout layout = Font->MakeTextLayout();
    const TGPRectF measured = layout.Measure(Text, TGPRectF(Pt_LT.X, Pt_LT.Y, LayoutWidth, 0.0f), format);
    // Only the size is taken from the measurement; the corner stays at Pt_LT. The text is then
    // laid out inside this rectangle, so alignment works within the measured width and not within
    // LayoutWidth.
    Bounds = TGPRectF(Pt_LT.X, Pt_LT.Y, measured.Width, measured.Height);
    if (bOnlyCalc)
        return nullptr;
    PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddString(Text, layout, Bounds, format);
    return p;
}

// Places the rows itself so that their distance can be scaled; a coefficient of 1 uses the
// ordinary layout instead. As there, bOnlyCalc fills Bounds and returns null.
PGPGraphicsPath TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(
    IGPGraphics* g, const PGPFont& Font, const QString& Text, const TGPPointF& Pt_LT, float LayoutWidth,
    TGPStringAlignment Alignment, float LineSpacingCoef, TGPRectF& Bounds, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    if (!g || !Font || Text.isEmpty())
        return nullptr;
    if (LineSpacingCoef == 1.0f)
        return CreateTextPath_MultiLines(g, Font, Text, Pt_LT, LayoutWidth, Alignment, Bounds, bOnlyCalc);

    float ascent = 0.0f, descent = 0.0f, lineSpacing = 0.0f, perUnit = 0.0f;
    TQXGDIPlusFont::GetFontMetrics(Font, ascent, descent, lineSpacing, perUnit);
    const float step = LineSpacingCoef * lineSpacing;
    const float fullHeight = ascent + descent;

    float y = Pt_LT.Y;
    int lineCount = 0;
    float widest = 0.0f;
    PGPGraphicsPath result = bOnlyCalc ? nullptr : IGPGraphicsPath::Create();
    // Moves y and counts the row even if it is empty or only being measured, so blank lines take
    // up space and Bounds comes out the same with and without a path.
    auto addRow = [&](const QString& row, float rowWidth) {
        if (result && !row.isEmpty())
        {
            float x = Pt_LT.X;
            if (Alignment == StringAlignmentCenter)
                x = Pt_LT.X + (LayoutWidth - rowWidth) / 2.0f;
            else if (Alignment == StringAlignmentFar)
                x = Pt_LT.X + LayoutWidth - rowWidth;
            AddStringAt(*result, Font, row, TGPPointF(x, y));
        }
        y += step;
        ++lineCount;
    };
    for (const QString& line : SplitLines(Text))
    {
        // An empty line skips the row splitting and is added directly, which guarantees exactly
        // one blank row for it.
        if (line.isEmpty())
        {
            addRow(QString(), 0.0f);
            continue;
        }
        for (const TQXGDIPlusText::TRow& row : TQXGDIPlusText::SplitIntoRows(g, line, Font, Pt_LT, LayoutWidth))
        {
            widest = std::max(widest, row.Width);
            addRow(line.mid(row.Start, row.Length), row.Width);
        }
    }
    // The last row adds its full height instead of a step. Three rows with ascent 10, descent 3,
    // line spacing 15 and coefficient 2 give 2 * 30 + 13 = 73.
    Bounds = TGPRectF(Pt_LT.X, Pt_LT.Y, widest, float(lineCount - 1) * step + fullHeight);
    if (result)
    {
        // The rows were aligned within LayoutWidth, but Bounds starts at Pt_LT.X and is as wide as
        // the widest row. With LayoutWidth 200 and a widest row of 120, centred text begins 40 to
        // the right, so it moves back by 40. This also works out for a LayoutWidth of 0, where the
        // shift goes the other way.
        if (Alignment == StringAlignmentCenter)
            PathTranslate(result, -(LayoutWidth - widest) / 2.0f, 0.0f);
        else if (Alignment == StringAlignmentFar)
            PathTranslate(result, -(LayoutWidth - widest), 0.0f);
    }
    return result;
}

// Stretches the unwrapped text to fill LimitRect, each axis by its own factor, so proportions are
// not kept. What gets fitted is the measured layout box, not the ink of the glyphs.
PGPGraphicsPath TQXGDIPlusPath::CreateTextPath_Horz_WithLimitRect(IGPGraphics* g, const PGPFont& Font,
                                                                  const QString& Text, const TGPRectF& LimitRect)
{
    if (Text.isEmpty() || LimitRect.Width <= kMinArea || LimitRect.Height <= kMinArea)
        return nullptr;
    TGPRectF b;
    const PGPGraphicsPath p =
        CreateTextPath_MultiLines(g, Font, Text, TGPPointF(0, 0), 0.0f, StringAlignmentCenter, b, false);
    // A text without extent cannot be stretched.
    if (!p || b.Width <= 0.0f || b.Height <= 0.0f)
        return nullptr;
    // The call scales b along with the path, so the centre read from b afterwards is already the
    // scaled one. A 50 by 20 box going into {100, 100, 100, 100} is scaled by 2 and 5, becomes 100
    // by 100 around (50, 50), and moves by (100, 100).
    PathScaleAt_WithBounds(p, LimitRect.Width / b.Width, LimitRect.Height / b.Height, TGPPointF(0, 0), b);
    const TGPPointF from = RectCentre(b), to = RectCentre(LimitRect);
    PathTranslate(p, to.X - from.X, to.Y - from.Y);
    return p;
}

// Stacks the characters upright, one per line, or turns the whole line by 90 degrees when
// bRotate90 is set. The turned variant goes through CreateTextPath_2 and so also needs the page
// unit to equal the font unit.
PGPGraphicsPath TQXGDIPlusPath::CreateTextPath_Vert_WithLimitRect(IGPGraphics* g, const PGPFont& Font,
                                                                  const QString& Text, const TGPRectF& LimitRect,
                                                                  bool bRotate90)
{
    if (Text.isEmpty() || LimitRect.Width <= kMinArea || LimitRect.Height <= kMinArea)
        return nullptr;
    if (!bRotate90)
    {
        // One character (code point) per line.
        QStringList chars;
        for (int i = 0; i < Text.size(); ++i)
        {
            // Characters outside the basic plane take two UTF-16 units. Splitting them would put
            // half a character on each line, so the pair is taken together and the index skips its
            // second half.
            const bool pair = Text[i].isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate();
            chars << Text.mid(i, pair ? 2 : 1);
            if (pair)
                ++i;
        }
        return CreateTextPath_Horz_WithLimitRect(g, Font, chars.join(QStringLiteral("\r\n")), LimitRect);
    }
    TGPRectF box;
    const PGPGraphicsPath p = CreateTextPath_2(g, Font, Text, TGPPointF(0, 0), rpLeftTop, box);
    if (!p || box.Width <= 0.0f || box.Height <= 0.0f)
        return nullptr;
    const float w = box.Width, h = box.Height;
    PathRotate(p, 90.0f);
    // Rotating by 90 degrees maps (x, y) to (-y, x), so the box at the origin ends up left of it:
    // 80 by 20 becomes {-20, 0, 20, 80}. Width and height have swapped roles, hence the division
    // by h for the horizontal factor and by w for the vertical one.
    TGPRectF b(-h, 0.0f, h, w);
    PathScaleAt_WithBounds(p, LimitRect.Width / h, LimitRect.Height / w, TGPPointF(0, 0), b);
    const TGPPointF from = RectCentre(b), to = RectCentre(LimitRect);
    PathTranslate(p, to.X - from.X, to.Y - from.Y);
    return p;
}

// Centres the text on the page and turns it to run along the diagonal from the top left to the
// bottom right.
PGPGraphicsPath TQXGDIPlusPath::CreateWaterMarker(IGPGraphics* g, const PGPFont& AFont, const TGPRectF& PageRect,
                                                  const QString& AText, float Scale)
{
    if (AText.isEmpty())
        return nullptr;
    TGPRectF b;
    const PGPGraphicsPath p =
        CreateTextPath_MultiLines(g, AFont, AText, TGPPointF(0, 0), 0.0f, StringAlignmentCenter, b, false);
    // Leaves before the division by the width below; the result is then null or the unscaled path.
    if (!p || b.Width == 0.0f)
        return p;
    const TGPPointF c = RectCentre(b);
    // PathScale and PathRotate work about the origin, so the centre of the text has to be there
    // first and goes to the page centre last.
    PathTranslate(p, -c.X, -c.Y);
    const float diag = std::sqrt(PageRect.Width * PageRect.Width + PageRect.Height * PageRect.Height);
    const float angle = float(std::atan2(double(PageRect.Height), double(PageRect.Width)) * 180.0 / std::numbers::pi);
    const float sx = Scale * 0.65f * diag / b.Width;
    float sy = Scale * sx;
    // Keeps text of several lines from growing too tall. On a 300 by 400 page the diagonal is 500,
    // so text 100 wide at Scale 1 gets the factor 3.25; if it is also 100 high, the vertical
    // factor drops to 0.65 * 300 / 100 = 1.95.
    if (b.Height > 0.0f)
        sy = std::min(sy, 0.65f * std::min(PageRect.Width, PageRect.Height) / b.Height);
    // Scaling has to come before rotating, because unequal factors applied to slanted text would
    // skew the letters.
    PathScale(p, sx, sy);
    PathRotate(p, angle);
    const TGPPointF pc = RectCentre(PageRect);
    PathTranslate(p, pc.X, pc.Y);
    return p;
}

// ---- Combination and queries ----

bool TQXGDIPlusPath::PathIsEmpty(const PGPGraphicsPath& APath)
{
    return !APath || APath->GetPointCount() == 0;
}

// An empty source changes nothing, not even the fill mode. Otherwise the mode of the whole
// destination is set by the latest call, including for figures added earlier.
void TQXGDIPlusPath::PathAdd(PGPGraphicsPath& dstPath, const PGPGraphicsPath& srcPath, bool bConnect, bool bAlternate)
{
    if (PathIsEmpty(srcPath))
        return;
    // A clone is stored so that later changes to dstPath do not reach srcPath.
    if (!dstPath)
        dstPath = srcPath->Clone();
    else
        dstPath->AddPath(*srcPath, bConnect);
    dstPath->SetFillMode(bAlternate ? FillModeAlternate : FillModeWinding);
}

// The source itself stays reversed afterwards, so adding the same path a second time this way
// would add it in its former direction.
void TQXGDIPlusPath::PathAdd_Reverse(PGPGraphicsPath& dstPath, const PGPGraphicsPath& srcPath)
{
    if (PathIsEmpty(srcPath))
        return;
    srcPath->Reverse();
    PathAdd(dstPath, srcPath, false, false);
}

// Unlike PathAdd_Reverse, this needs an existing destination, leaves its fill mode alone and
// closes the last figure.
void TQXGDIPlusPath::Path_ReverseAndAddAndClose(const PGPGraphicsPath& dstPath, const PGPGraphicsPath& srcPath,
                                                bool bConnect)
{
    if (!dstPath || PathIsEmpty(srcPath))
        return;
    srcPath->Reverse();
    dstPath->AddPath(*srcPath, bConnect);
    dstPath->CloseFigure();
}

// Works on a clone of PathA, which stays unchanged, whereas PathB is reversed in place when asked.
// An empty PathA gives null whatever PathB holds.
PGPGraphicsPath TQXGDIPlusPath::PathMerge(const PGPGraphicsPath& PathA, const PGPGraphicsPath& PathB,
                                          bool bReversePathB)
{
    PGPGraphicsPath result = PathClone(PathA);
    if (!result)
        return nullptr;
    if (bReversePathB && !PathIsEmpty(PathB))
        PathB->Reverse();
    PathAdd(result, PathB, false, false);
    return result;
}

PGPGraphicsPath TQXGDIPlusPath::PathClone(const PGPGraphicsPath& APath)
{
    return PathIsEmpty(APath) ? nullptr : APath->Clone();
}

void TQXGDIPlusPath::PathRevese(const PGPGraphicsPath& APath)
{
    if (!PathIsEmpty(APath))
        APath->Reverse();
}

PGPGraphicsPath TQXGDIPlusPath::GetSubPath(const PGPGraphicsPath& srcPath, int SubPathIndex)
{
    if (PathIsEmpty(srcPath))
        return nullptr;
    return srcPath->GetFigure(SubPathIndex);
}

// Tests the bounding box and not the outline, so a point in the hole of a ring counts as inside.
// Left and top edges belong to the box, right and bottom edges do not, so boxes that touch never
// both claim a point.
bool TQXGDIPlusPath::MyIsVisible(const PGPGraphicsPath& APath, const TGPPointF& APt)
{
    if (PathIsEmpty(APath))
        return false;
    const TGPRectF b = APath->GetBounds();
    return APt.X >= b.X && APt.X < b.GetRight() && APt.Y >= b.Y && APt.Y < b.GetBottom();
}

// Transforms the four corners and returns the upright box around them. Under rotation this is
// larger than the original: a 10 by 10 square turned by 45 degrees gives about 14.14 by 14.14.
TGPRectF TQXGDIPlusPath::GetNewBoundsAfterTransform(const TGPRectF& OldBounds, const IGPMatrix* AMatrix)
{
    if (OldBounds.IsEmptyArea())
        return TGPRectF();
    if (!AMatrix)
        return OldBounds;
    std::vector<TGPPointF> pts = {{OldBounds.X, OldBounds.Y},
                                  {OldBounds.GetRight(), OldBounds.Y},
                                  {OldBounds.GetRight(), OldBounds.GetBottom()},
                                  {OldBounds.X, OldBounds.GetBottom()}};
    AMatrix->TransformPoints(pts);
    float l = pts[0].X, t = pts[0].Y, r = pts[0].X, b = pts[0].Y;
    for (const TGPPointF& p : pts)
    {
        l = std::min(l, p.X);
        t = std::min(t, p.Y);
        r = std::max(r, p.X);
        b = std::max(b, p.Y);
    }
    return TGPRectF(l, t, r - l, b - t);
}

// ---- Transforms ----

void TQXGDIPlusPath::PathTranslate(const PGPGraphicsPath& APath, float Dx, float Dy)
{
    IGPMatrix m;
    m.Translate(Dx, Dy);
    PathTransform(APath, &m);
}

void TQXGDIPlusPath::PathTranslate(const PGPGraphicsPath& APath, const TGPPointF& DeltaPt)
{
    PathTranslate(APath, DeltaPt.X, DeltaPt.Y);
}

// The bounds move only if the path does, so an empty path leaves both as they were.
void TQXGDIPlusPath::PathTranslate_WithBounds(const PGPGraphicsPath& APath, const TGPPointF& DeltaPt,
                                              TGPRectF& ABounds)
{
    if (PathIsEmpty(APath))
        return;
    PathTranslate(APath, DeltaPt);
    ABounds.X += DeltaPt.X;
    ABounds.Y += DeltaPt.Y;
}

// Scales about the origin, so a path lying elsewhere also moves: with factor 2 the point (10, 10)
// goes to (20, 20). PathScaleAt keeps a chosen point fixed instead.
void TQXGDIPlusPath::PathScale(const PGPGraphicsPath& APath, float Sx, float Sy)
{
    IGPMatrix m;
    m.Scale(Sx, Sy);
    PathTransform(APath, &m);
}

void TQXGDIPlusPath::PathScaleAt(const PGPGraphicsPath& APath, float Sx, float Sy, const TGPPointF& CenterPt)
{
    if (PathIsEmpty(APath))
        return;
    PathTransform(APath, TQXGDIPlusTransform::GetMatrix_ScaleAt(CenterPt, Sx, Sy).get());
}

void TQXGDIPlusPath::PathScaleAt_WithBounds(const PGPGraphicsPath& APath, float Sx, float Sy,
                                            const TGPPointF& CenterPt, TGPRectF& ABounds)
{
    if (PathIsEmpty(APath))
        return;
    PathScaleAt(APath, Sx, Sy, CenterPt);
    ABounds = TQXGDIPlusTransform::Rect_ScaleAt(ABounds, CenterPt, Sx, Sy);
}

void TQXGDIPlusPath::PathRotate(const PGPGraphicsPath& APath, float Angle_deg)
{
    IGPMatrix m;
    m.Rotate(Angle_deg);
    PathTransform(APath, &m);
}

void TQXGDIPlusPath::PathRotateAt(const PGPGraphicsPath& APath, float Angle, const TGPPointF& CenterPt)
{
    if (PathIsEmpty(APath))
        return;
    PathTransform(APath, TQXGDIPlusTransform::GetMatrix_RotateAt(CenterPt, Angle).get());
}

// Maps x to 2 * AxleX - x and keeps y, so with the axis at 10 the point at 3 goes to 17. Mirroring
// also flips the direction of the figures, which matters if the path is later combined with others
// under a winding fill.
void TQXGDIPlusPath::PathMirrorY(const PGPGraphicsPath& APath, float AxleX)
{
    const IGPMatrix m(-1.0f, 0.0f, 0.0f, 1.0f, 2.0f * AxleX, 0.0f);
    PathTransform(APath, &m);
}

// Shifts x by -t * y, so with Y pointing down whatever lies above y = 0 leans right: at 45 degrees
// (0, -10) goes to (10, -10). The line y = 0 is the one that stays put, so a path far from it is
// displaced as well as slanted.
void TQXGDIPlusPath::PathItalic(const PGPGraphicsPath& APath, float Angle_deg)
{
    const float t = float(std::tan(double(Angle_deg) * std::numbers::pi / 180.0));
    const IGPMatrix m(1.0f, 0.0f, -t, 1.0f, 0.0f, 0.0f);
    PathTransform(APath, &m);
}

// Changes the path object itself, so others holding the same handle see the new points too.
void TQXGDIPlusPath::PathTransform(const PGPGraphicsPath& APath, const IGPMatrix* AMatrix)
{
    if (PathIsEmpty(APath) || !AMatrix)
        return;
    APath->Transform(*AMatrix);
}

// ---- Fill, stroke and widen ----

void TQXGDIPlusPath::PathFill(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor, bool bFillModeIsWind)
{
    const PGPBrush brush = IGPBrush::CreateSolid(AColor);
    PathFill(g, APath, brush.get(), bFillModeIsWind);
}

void TQXGDIPlusPath::PathFill(IGPGraphics* g, const PGPGraphicsPath& APath, const IGPBrush* ABrush,
                              bool bFillModeIsWind)
{
    if (!g || !ABrush || PathIsEmpty(APath))
        return;
    // The mode is stored in the path and remains after the fill, so later calls that do not set
    // one will use it.
    APath->SetFillMode(bFillModeIsWind ? FillModeWinding : FillModeAlternate);
    g->FillPath(*ABrush, *APath);
}

void TQXGDIPlusPath::PathFill_Rectangle(IGPGraphics* g, const TGPRectF& ARectangle, TGPColor AColor)
{
    PathFill(g, CreateRect(ARectangle), AColor, true);
}

// Recognises a path made up solely of upright four-point rectangles. ARects is meaningful only
// when the result is true, since a later mismatch leaves the rectangles found before it in the
// list.
bool TQXGDIPlusPath::PathGetRectangles(const PGPGraphicsPath& APath, QList<TGPRectF>& ARects)
{
    ARects.clear();
    if (PathIsEmpty(APath))
        return false;
    const std::vector<TGPPointF>& Pts = APath->GetPathPoints();
    const std::vector<std::uint8_t>& Types = APath->GetPathTypes();
    if (Pts.size() % 4 != 0)
        return false;
    for (std::size_t i = 0; i < Pts.size(); i += 4)
    {
        // The mask strips the flag bits, such as the one closing a figure, so only the kind of
        // point is compared. A group must begin a figure and go on with three lines; any curve
        // ends the search.
        if ((Types[i] & PathPointTypePathTypeMask) != PathPointTypeStart)
            return false;
        for (std::size_t k = 1; k < 4; ++k)
            if ((Types[i + k] & PathPointTypePathTypeMask) != PathPointTypeLine)
                return false;
        const TGPPointF& A = Pts[i];
        const TGPPointF& B = Pts[i + 1];
        const TGPPointF& C = Pts[i + 2];
        const TGPPointF& D = Pts[i + 3];
        // Corners in AddRectangle's order: top-left, top-right, bottom-right, bottom-left.
        if (A.Y != B.Y || B.X != C.X || C.Y != D.Y || D.X != A.X)
            return false;
        // Minimum and absolute value allow for rectangles that were mirrored, where the first
        // corner is no longer the top left one.
        ARects.append(TGPRectF(std::min(A.X, B.X), std::min(A.Y, D.Y), std::fabs(B.X - A.X), std::fabs(D.Y - A.Y)));
    }
    return true;
}

// Turns device rectangles into whole pixels, in the order of the input, and pushes bars down where
// they would touch or cover one above. Each bar comes out at least one pixel wide and high.
QList<QRect> TQXGDIPlusPath::SnapBarsToPixels(const QList<QRectF>& ADeviceRects)
{
    struct TBar
    {
        int Left, Right, Top, Height, Index;
    };
    // Far outside any raster device; keeps the conversions to int defined.
    static constexpr double cLimit = 1.0e7;
    const auto Px = [](double v) { return int(std::nearbyint(std::clamp(v, -cLimit, cLimit))); };
    std::vector<TBar> Bars;
    Bars.reserve(std::size_t(ADeviceRects.size()));
    int MinX = 0, MaxX = 0;
    for (int i = 0; i < ADeviceRects.size(); ++i)
    {
        const QRectF r = ADeviceRects.at(i).normalized();
        TBar b;
        b.Left = Px(r.left());
        b.Right = std::max(b.Left + 1, Px(r.right()));
        // The height is rounded by itself and the top derived from the centre, so equal bars stay
        // equal wherever they lie. Bars 2.6 high starting at 10.4 and 20.6 both become 3 pixels;
        // rounding their edges would give 3 and 2.
        b.Height = std::max(1, Px(r.height()));
        b.Top = Px(r.center().y() - b.Height / 2.0);
        b.Index = i;
        MinX = Bars.empty() ? b.Left : std::min(MinX, b.Left);
        MaxX = Bars.empty() ? b.Right : std::max(MaxX, b.Right);
        Bars.push_back(b);
    }
    QList<QRect> Result(ADeviceRects.size());
    if (Bars.empty())
        return Result;
    // Wider than any raster device: each bar keeps its own row.
    constexpr int cMaxColumns = 1 << 16;
    // The subtraction cannot overflow because of the clamping above, and the limit holds the
    // column table to 65536 entries.
    if (MaxX - MinX > cMaxColumns)
    {
        for (const TBar& b : Bars)
            Result[b.Index] = QRect(b.Left, b.Top, b.Right - b.Left, b.Height);
        return Result;
    }
    // Bars from the top down; per column the snapped top and the bottom of the last bar placed.
    std::stable_sort(Bars.begin(), Bars.end(), [](const TBar& A, const TBar& B) { return A.Top < B.Top; });
    struct TColumn
    {
        // Top holds the row before any push and Bottom the row just past the bar after it, so the
        // same-row test compares unpushed positions while the spacing uses the real ones.
        int Top = 0, Bottom = 0;
        bool bUsed = false;
    };
    std::vector<TColumn> Columns(std::size_t(MaxX - MinX));
    for (const TBar& b : Bars)
    {
        // One free row is kept between bars. If a bar at 10 is 3 high, its Bottom is 13, so one
        // snapped to 12 below it moves to 14; if that is also 3 high, its Bottom of 17 is passed
        // on to the next.
        int Top = b.Top;
        for (int x = b.Left; x < b.Right; ++x)
        {
            const TColumn& c = Columns[std::size_t(x - MinX)];
            // Only a bar that lies above this one pushes it; one on the same row is a neighbour.
            if (c.bUsed && c.Top < b.Top)
                Top = std::max(Top, c.Bottom + 1);
        }
        // Needs a second pass, since the final Top is known only after all columns of the bar have
        // been examined.
        for (int x = b.Left; x < b.Right; ++x)
            Columns[std::size_t(x - MinX)] = TColumn{b.Top, Top + b.Height, true};
        Result[b.Index] = QRect(b.Left, Top, b.Right - b.Left, b.Height);
    }
    return Result;
}

// A false result means nothing was painted, so the caller can still draw the bars another way. It
// applies to raster targets only, where whole pixels exist to snap to.
bool TQXGDIPlusPath::PathFill_BarsSnappedToPixels(IGPGraphics* g, const QList<TGPRectF>& ARects,
                                                  const QList<TGPColor>& AColors)
{
    if (!g || !g->IsActive() || AColors.isEmpty())
        return false;
    QPainter* P = g->Painter();
    const int Kind = P->device() ? P->device()->devType() : 0;
    if (Kind != QInternal::Image && Kind != QInternal::Pixmap && Kind != QInternal::Widget)
        return false;
    const QTransform T = g->WorldToDeviceTransform();
    // QTransform orders its types by complexity, so this admits translation and scaling, which
    // keep rectangles upright, and turns away rotation, shear and projection.
    if (T.type() > QTransform::TxScale)
        return false;
    QList<QRectF> DeviceRects;
    DeviceRects.reserve(ARects.size());
    for (const TGPRectF& r : ARects)
        DeviceRects.append(T.mapRect(QRectF(r.X, r.Y, r.Width, r.Height)));
    const QList<QRect> Bars = SnapBarsToPixels(DeviceRects);
    P->save();
    // The bars are already in device pixels, so the world transform must not be applied again.
    // Save and restore bring back the caller's transform and render hint.
    P->setTransform(QTransform());
    P->setRenderHint(QPainter::Antialiasing, false);
    // A single colour serves all bars; otherwise colours go by index, and value() keeps a list
    // that is too short from being read past its end.
    for (int i = 0; i < Bars.size(); ++i)
        P->fillRect(Bars.at(i), GPColorToQColor(AColors.size() == 1 ? AColors.first() : AColors.value(i)));
    P->restore();
    return true;
}

void TQXGDIPlusPath::PathFillAndStroke(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor ColorFill,
                                       TGPColor ColorStroke, float APenWidth)
{
    // Filling first leaves the full pen width visible, as the stroke lies on top.
    PathFill(g, APath, ColorFill, true);
    PathStroke_Solid(g, APath, ColorStroke, APenWidth);
}

void TQXGDIPlusPath::PathStrokeAndFill(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor ColorFill,
                                       TGPColor ColorStroke, float APenWidth, bool bFill, bool bStroke)
{
    if (PathIsEmpty(APath))
        return;
    if (bStroke && bFill)
    {
        // Here the fill comes last and covers the inner half of the stroke, so a width of 4 shows
        // as 2 outside the shape. The branch that only strokes halves the pen width to show the
        // same 2.
        PathStroke_Solid_RoundJoin(g, APath, ColorStroke, APenWidth, false);
        PathFill(g, APath, ColorFill, true);
    }
    else if (bFill)
        PathFill(g, APath, ColorFill, true);
    else if (bStroke)
        PathStroke_Solid_RoundJoin(g, APath, ColorStroke, APenWidth / 2.0f, false);
}

void TQXGDIPlusPath::PathFillGradient_2Colors(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor1,
                                              TGPColor AColor2, int Direction)
{
    if (!g || PathIsEmpty(APath))
        return;
    // A direction outside the known modes falls back to horizontal instead of being cast to an
    // invalid value.
    const TGPLinearGradientMode mode =
        Direction >= LinearGradientModeHorizontal && Direction <= LinearGradientModeBackwardDiagonal
            ? TGPLinearGradientMode(Direction)
            : LinearGradientModeHorizontal;
    const PGPBrush brush = IGPBrush::CreateLinearGradient(APath->GetBounds(), AColor1, AColor2, mode);
    // Uses whatever fill mode the path already carries, unlike PathFill, which sets one.
    g->FillPath(*brush, *APath);
}

namespace
{
// Needs at least one colour, as the first and last are read for the base brush, and one position
// per colour, rising from 0 to 1.
void FillGradientN(IGPGraphics* g, const PGPGraphicsPath& APath, const std::vector<TGPColor>& colors,
                   std::vector<float> positions, int Direction)
{
    if (!g || TQXGDIPlusPath::PathIsEmpty(APath))
        return;
    float angle = 0.0f;
    if (Direction == LinearGradientModeVertical)
        angle = 90.0f;
    else if (Direction == LinearGradientModeForwardDiagonal)
        angle = 135.0f;
    else if (Direction == LinearGradientModeBackwardDiagonal)
        angle = 45.0f;
    const PGPBrush brush = IGPBrush::CreateLinearGradient(APath->GetBounds(), colors.front(), colors.back(), angle);
    // The stops replace the plain blend between first and last colour that the brush was created
    // with.
    brush->SetInterpolationColors(colors, positions);
    g->FillPath(*brush, *APath);
}
}

void TQXGDIPlusPath::PathFillGradient_3Colors(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor1,
                                              TGPColor AColor2, TGPColor AColor3, int Direction)
{
    FillGradientN(g, APath, {AColor1, AColor2, AColor3}, {0.0f, 0.5f, 1.0f}, Direction);
}

void TQXGDIPlusPath::PathFillGradient_4Colors(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor1,
                                              TGPColor AColor2, TGPColor AColor3, TGPColor AColor4, int Direction)
{
    FillGradientN(g, APath, {AColor1, AColor2, AColor3, AColor4}, {0.0f, 0.33f, 0.67f, 1.0f}, Direction);
}

void TQXGDIPlusPath::PathFillGradient_5Colors(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor1,
                                              TGPColor AColor2, TGPColor AColor3, TGPColor AColor4,
                                              TGPColor AColor5, int Direction)
{
    // Vertical gradients put the second and fourth colours close to the edges: on a path 200 high
    // the second one lies at 20, where even spacing would put it at 50.
    const std::vector<float> positions = Direction == LinearGradientModeVertical
                                             ? std::vector<float>{0.0f, 0.1f, 0.5f, 0.9f, 1.0f}
                                             : std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    FillGradientN(g, APath, {AColor1, AColor2, AColor3, AColor4, AColor5}, positions, Direction);
}

void TQXGDIPlusPath::PathFillHatch(IGPGraphics* g, const PGPGraphicsPath& APath, TGPHatchStyle AHatchStyle,
                                   TGPColor AForeColor, TGPColor ABackColor)
{
    if (!g || PathIsEmpty(APath))
        return;
    const PGPBrush brush = IGPBrush::CreateHatch(AHatchStyle, AForeColor, ABackColor);
    g->FillPath(*brush, *APath);
}

void TQXGDIPlusPath::PathStroke(IGPGraphics* g, const PGPGraphicsPath& APath, IGPPen* APen)
{
    if (!g || !APen || PathIsEmpty(APath))
        return;
    // This overrides the join of the caller's pen and stays set on it. PathStroke_Solid_RoundJoin
    // therefore draws directly instead of going through here.
    APen->SetLineJoin(LineJoinBevel);
    g->DrawPath(*APen, *APath);
}

void TQXGDIPlusPath::PathStroke_Solid(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor, float APenWidth)
{
    IGPPen pen(AColor, APenWidth);
    PathStroke(g, APath, &pen);
}

void TQXGDIPlusPath::PathStroke_Solid_RoundJoin(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor,
                                                float APenWidth, bool bPenAlignmentIsInset)
{
    if (!g || PathIsEmpty(APath))
        return;
    IGPPen pen(AColor, APenWidth);
    pen.SetLineJoin(LineJoinRound);
    pen.SetAlignment(bPenAlignmentIsInset ? PenAlignmentInset : PenAlignmentCenter);
    g->DrawPath(pen, *APath);
}

void TQXGDIPlusPath::PathStroke_Rectangle(IGPGraphics* g, const TGPRectF& ARectangle, TGPColor AColor, float APenWidth)
{
    PathStroke_Solid(g, CreateRect(ARectangle), AColor, APenWidth);
}

void TQXGDIPlusPath::PathStroke_Dashed(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor, float APenWidth,
                                       float ADashPatternLengthCoef_Solid, float ADashPatternLengthCoef_Gap)
{
    // Widening replaces a path by the outline of its stroke, so it is done on a clone and the
    // caller's path survives. The dashes are then painted as filled shapes.
    const PGPGraphicsPath copy = PathClone(APath);
    if (!copy)
        return;
    PathWiden_Dashed(copy, APenWidth, g, ADashPatternLengthCoef_Solid, ADashPatternLengthCoef_Gap);
    PathFill(g, copy, AColor, true);
}

void TQXGDIPlusPath::PathWiden(const PGPGraphicsPath& APath, const IGPPen* APen)
{
    if (!APen || PathIsEmpty(APath))
        return;
    const float w = APen->GetWidth();
    if (w > 0.0f && w < 1.0f)
    {
        // Widen at unit width in a space scaled by 1 / w, so curves flatten relative to the pen.
        IGPPen unitPen(*APen);
        // Set on a copy, so the caller's pen keeps its width. For a width of 0.5 the path is
        // doubled, widened by 1 and halved again, which gives a stroke of 0.5 and makes the
        // flatness of 0.25 count as 0.125 in the original units.
        unitPen.SetWidth(1.0f);
        PathScale(APath, 1.0f / w, 1.0f / w);
        APath->Widen(unitPen, nullptr, 0.25f);
        PathScale(APath, w, w);
    }
    else
        APath->Widen(*APen, nullptr, 0.25f);
}

void TQXGDIPlusPath::PathWiden_Solid(const PGPGraphicsPath& APath, float AThickness)
{
    // The colour has no influence, as only the geometry of the pen shapes the outline.
    const IGPPen pen(aclBlack, AThickness);
    PathWiden(APath, &pen);
}

void TQXGDIPlusPath::PathWiden_Dashed(const PGPGraphicsPath& APath, float AThickness, IGPGraphics* g,
                                      float ADashPattern_LengthCoef_Solid, float ADashPattern_LengthCoef_Gap)
{
    (void)g;
    const PGPPen pen = TQXGDIPlusDrawing::CreateDashPen(AThickness, aclBlack, ADashPattern_LengthCoef_Solid,
                                                        ADashPattern_LengthCoef_Gap);
    PathWiden(APath, pen.get());
}
