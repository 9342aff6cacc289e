/*
 * Draws an ocarina fingering and finds the hole under a point, both from the same tables of hole
 * positions. The tables are in the body glyph's design units with y upwards; ToPicture flips and
 * scales them to a picture 12 mm wide. CreatePathForHMI_AtCenter enlarges that picture and hands
 * back the offset and scale, which HitTest needs to map a point back. The index in a table is the
 * hole number throughout, and the marks of the three-tube body continue that numbering.
 */
#include "symbols/TQXCustomTaoDiSymbol.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4MusicFont.h"

#include <algorithm>
#include <array>
#include <span>

namespace
{

constexpr float cPictureWidth = 12.0f;

// A hole in design units of the body glyph, y upwards: centre, outer diameter, ring width.
struct THole
{
    float X, Y, Diameter, Ring;
};

// The order is part of the data's meaning: an entry's index is the number given to GetHoleStatus
// and returned by HitTest.
constexpr std::array<THole, 12> cHoles12 = {{
    {174, 134, 141, 12}, {102, 404, 83, 8}, {205, 432, 83, 8}, {311, 481, 83, 8},
    {382, 554, 83, 8},   {254, 368, 67, 6}, {580, 132, 141, 12}, {505, 347, 83, 8},
    {574, 440, 83, 8},   {674, 510, 83, 8}, {785, 557, 83, 8},  {520, 494, 67, 6},
}};

// These 25 entries take the numbers 0 to 24, so cFirstMark has to follow the size of this table.
constexpr std::array<THole, 25> cHoles3 = {{
    {144, 164, 60, 7}, {52, 373, 60, 7},  {119, 425, 40, 6}, {173, 476, 50, 6}, {228, 522, 50, 6},
    {142, 394, 24, 6}, {544, 148, 60, 7}, {332, 442, 50, 6}, {396, 496, 40, 6}, {450, 558, 50, 6},
    {502, 611, 50, 6}, {368, 522, 24, 6}, {420, 379, 50, 6}, {480, 437, 40, 6}, {524, 508, 50, 6},
    {566, 568, 50, 6}, {449, 459, 24, 6}, {506, 312, 50, 6}, {560, 372, 40, 6}, {592, 458, 50, 6},
    {631, 520, 50, 6}, {532, 397, 24, 6}, {457, 343, 40, 6}, {488, 532, 24, 6}, {664, 580, 40, 6},
}};

// The three marks of the three-tube ocarina (holes 25 to 27): mark j is moved j times this.
constexpr TGPPointF cMarkStep(56, -18);
constexpr std::array<TGPPointF, 3> cMarkTriangle = {{{250, 36}, {207, 0}, {265, -18}}};
// Only the bounding box of these corners is used, so for mark 0 the area is x 223 to 288 and y 36
// to 89.
constexpr std::array<TGPPointF, 4> cMarkHitArea = {{{235, 89}, {288, 73}, {276, 36}, {223, 52}}};
constexpr int cFirstMark = 25;

// The bodies: glyphs of the music font, their black boxes in design units, y upwards.
const TrecZvk4CoreFontSymbolInfoItem cBody12{u"陶笛12孔", u"十二孔陶笛", 0xF014, TGPRectF(0, 658, 1000, 658),
                                             TGPPointF(0, 658)};
const TrecZvk4CoreFontSymbolInfoItem cBody3{u"陶笛三管", u"三管陶笛", 0xF016, TGPRectF(0, 691, 710, 691),
                                            TGPPointF(0, 691)};

// The table entries live as long as the program, so the pointer can be kept. Callers must test for
// nullptr before they use ScaleOf or ToPicture, which read through it.
PZvk4CoreFontSymbolInfoItem BodyOf(TZvk4TaoDiStyle AStyle)
{
    switch (AStyle)
    {
    case tds12Holes: return &cBody12;
    case tds3Tubes: return &cBody3;
    default: return nullptr;
    }
}

std::span<const THole> HolesOf(TZvk4TaoDiStyle AStyle)
{
    switch (AStyle)
    {
    case tds12Holes: return cHoles12;
    case tds3Tubes: return cHoles3;
    default: return {};
    }
}

// Millimetres per design unit.
float ScaleOf(PZvk4CoreFontSymbolInfoItem ABody)
{
    return cPictureWidth / ABody->BlackBox.Width;
}

TGPPointF ToPicture(PZvk4CoreFontSymbolInfoItem ABody, const TGPPointF& P)
{
    // BlackBox.Y is the top of the glyph, so subtracting from it turns y downwards. Hole 0 of the
    // 12-hole body at (174, 134), with a scale of 0.012, lands at (2.088, 6.288).
    const float s = ScaleOf(ABody);
    return TGPPointF(P.X * s, (ABody->BlackBox.Y - P.Y) * s);
}

TGPPointF MarkPoint(PZvk4CoreFontSymbolInfoItem ABody, const TGPPointF& P, int AMark)
{
    return ToPicture(ABody, TGPPointF(P.X + float(AMark) * cMarkStep.X, P.Y + float(AMark) * cMarkStep.Y));
}

// The body path of each style, kept once it has been built.
PGPGraphicsPath& KeptBody(TZvk4TaoDiStyle AStyle)
{
    static PGPGraphicsPath body12, body3;
    // Every style other than tds12Holes shares the second slot, so only styles that have a body
    // may be passed.
    return AStyle == tds12Holes ? body12 : body3;
}

PGPGraphicsPath BodyPath(TZvk4TaoDiStyle AStyle)
{
    PGPGraphicsPath& kept = KeptBody(AStyle);
    // While the music font is missing nothing is kept, so a later call tries again. Until then the
    // result is an empty path, on which the holes can still be drawn.
    if (!kept && gZvk4MusicFont)
    {
        const PZvk4CoreFontSymbolInfoItem body = BodyOf(AStyle);
        // The height follows the glyph's proportions: 12 * 658 / 1000 gives 7.896 for the 12-hole
        // body.
        const TGPSizeF size(cPictureWidth, cPictureWidth * body->BlackBox.Height / body->BlackBox.Width);
        TGPRectF bounds;
        kept = gZvk4MusicFont->CreatePath_CoreFont_Char(DocOptions_GetDestGraphics(), body, size, bounds, false);
    }
    // The caller adds circles to the path and may scale it, so it gets a clone and the kept body
    // stays as built.
    return kept ? kept->Clone() : IGPGraphicsPath::Create(FillModeWinding);
}

void AddCircle(IGPGraphicsPath& APath, const TGPPointF& ACenter, float ADiameter, bool bReversed)
{
    IGPGraphicsPath circle(FillModeWinding);
    circle.AddEllipse(TGPRectF(ACenter.X - ADiameter / 2.0f, ACenter.Y - ADiameter / 2.0f, ADiameter, ADiameter));
    // Under winding fill a reversed circle cancels a forward one around it, which leaves a ring.
    if (bReversed)
        circle.Reverse();
    APath.AddPath(circle, false);
}

bool InBox(const TGPRectF& R, const TGPPointF& P)
{
    return P.X >= R.X && P.Y >= R.Y && P.X < R.GetRight() && P.Y < R.GetBottom();
}

} // namespace

TGPSizeF TQXCustomTaoDiSymbol::GetPictureSize(TZvk4TaoDiStyle AStyle)
{
    const PZvk4CoreFontSymbolInfoItem body = BodyOf(AStyle);
    if (!body)
        return TGPSizeF(0.0f, 0.0f);
    return TGPSizeF(cPictureWidth, body->BlackBox.Height * ScaleOf(body));
}

PGPGraphicsPath TQXCustomTaoDiSymbol::CreatePath(const TrecCustomTaoDiData& Data, TGPRectF& Bounds, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    const PZvk4CoreFontSymbolInfoItem body = BodyOf(Data.Style);
    if (!body)
        return nullptr;
    const TGPSizeF size = GetPictureSize(Data.Style);
    Bounds = TGPRectF(0.0f, 0.0f, size.Width, size.Height);
    // nullptr is also the normal result of measuring, so a caller tells a missing picture by the
    // empty Bounds.
    if (bOnlyCalc)
        return nullptr;
    PGPGraphicsPath path = BodyPath(Data.Style);
    // The rings depend on winding fill, whatever mode the glyph path came with.
    path->SetFillMode(FillModeWinding);
    const float s = ScaleOf(body);
    const std::span<const THole> holes = HolesOf(Data.Style);
    for (int i = 0; i < int(holes.size()); ++i)
    {
        const THole& h = holes[std::size_t(i)];
        const TGPPointF c = ToPicture(body, TGPPointF(h.X, h.Y));
        AddCircle(*path, c, h.Diameter * s, false);
        // An open hole gets a second, reversed circle that is smaller by the ring width on both
        // sides. For diameter 141 and ring 12 at scale 0.012, the circles are 1.692 and 1.404 mm
        // wide.
        if (!Data.GetHoleStatus(i))
            AddCircle(*path, c, (h.Diameter - 2.0f * h.Ring) * s, true);
    }
    // Holes are drawn in either state, but a mark appears only when its number is listed. Numbers
    // 25 to 27 become marks 0 to 2, and the rest are skipped here because the loop above handles
    // holes.
    if (Data.Style == tds3Tubes)
        for (const std::uint8_t hole : Data.Holes)
        {
            const int mark = int(hole) - cFirstMark;
            if (mark < 0 || mark > 2)
                continue;
            std::vector<TGPPointF> pts;
            for (const TGPPointF& p : cMarkTriangle)
                pts.push_back(MarkPoint(body, p, mark));
            path->AddPolygon(pts);
        }
    return path;
}

PGPGraphicsPath TQXCustomTaoDiSymbol::CreatePathForHMI_AtCenter(const TGPSizeF& ContainerSize,
                                                                const TrecCustomTaoDiData& Data, TGPRectF& Bounds,
                                                                TGPPointF& Offset, float& Scale, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    Offset = TGPPointF(0.0f, 0.0f);
    Scale = 0.0f;
    const TGPSizeF size = GetPictureSize(Data.Style);
    // This also keeps the divisions below away from a zero size. Scale stays 0 in that case, which
    // HitTest answers with -1.
    if (!(size.Width > 0.0f))
        return nullptr;
    // A 100 by 100 container and the 12-hole picture give the smaller of 7.08 and 10.76, so the
    // width limits, and the offset becomes about (7.5, 22).
    Scale = std::min(0.85f * ContainerSize.Width / size.Width, 0.85f * ContainerSize.Height / size.Height);
    Offset = TGPPointF((ContainerSize.Width - size.Width * Scale) / 2.0f,
                       (ContainerSize.Height - size.Height * Scale) / 2.0f);
    Bounds = TGPRectF(Offset.X, Offset.Y, size.Width * Scale, size.Height * Scale);
    if (bOnlyCalc)
        return nullptr;
    TGPRectF picture;
    const PGPGraphicsPath path = CreatePath(Data, picture, false);
    // The offset is in container units, so it must be applied after the scaling.
    TQXGDIPlusPath::PathScale(path, Scale, Scale);
    TQXGDIPlusPath::PathTranslate(path, Offset);
    return path;
}

int TQXCustomTaoDiSymbol::HitTest(TZvk4TaoDiStyle AStyle, const TGPPointF& Pt_HMI, const TGPPointF& Offset,
                                  float Scale)
{
    const PZvk4CoreFontSymbolInfoItem body = BodyOf(AStyle);
    // Written this way, the test rejects a NaN scale as well as zero and negative ones.
    if (!body || !(Scale > 0.0f))
        return -1;
    // Undoes the enlargement in reverse order, offset first and then scale, to get back to
    // millimetres.
    const TGPPointF p((Pt_HMI.X - Offset.X) / Scale, (Pt_HMI.Y - Offset.Y) / Scale);
    const float s = ScaleOf(body);
    const std::span<const THole> holes = HolesOf(AStyle);
    // Where squares overlap, the lowest hole number wins, and holes win over marks.
    for (int i = 0; i < int(holes.size()); ++i)
    {
        const THole& h = holes[std::size_t(i)];
        const TGPPointF c = ToPicture(body, TGPPointF(h.X, h.Y));
        const float d = h.Diameter * s;
        if (InBox(TGPRectF(c.X - d / 2.0f, c.Y - d / 2.0f, d, d), p))
            return i;
    }
    // The fingering isn't known here, so a mark can be hit whether or not it is drawn.
    // Neighbouring areas overlap, as with x 279 to 288 for marks 0 and 1, and there the lower mark
    // is returned.
    if (AStyle == tds3Tubes)
        for (int mark = 0; mark < 3; ++mark)
        {
            TZvk4PointFArray pts;
            for (const TGPPointF& q : cMarkHitArea)
                pts.push_back(MarkPoint(body, q, mark));
            if (InBox(PointFArray_GetBounds(pts), p))
                return cFirstMark + mark;
        }
    return -1;
}
