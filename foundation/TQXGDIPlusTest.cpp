/*
 * Measures and outlines text with Qt's platform fonts at a large pixel size and scales the result
 * down to the font's own size. Outlining takes two steps: GetGDIPathDataFromFont lays out the
 * lines and records them as rounded points with type bytes, then ToGDIPlusPath turns those into a
 * path at the wanted position and scale. Measuring and outlining split lines with the same helper
 * and prefer the font's Win ascent and descent for the line height, falling back on Qt's metrics.
 * The family name tests let a caller keep certain fonts out of this route.
 */
#include "foundation/TQXGDIPlusTest.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include <cmath>

bool gUseGDIWhenCreateTextPath = false;

namespace
{
// Types are compared whole once the close bit is masked off: a move, 6, has the bits of both a
// line and a Bezier, so testing single bits would mistake it for either.
constexpr std::uint8_t PT_CLOSEFIGURE = 1;
constexpr std::uint8_t PT_LINETO = 2;
constexpr std::uint8_t PT_BEZIERTO = 4;
constexpr std::uint8_t PT_MOVETO = 6;

// CR, LF and CR LF each end one line, and what follows the last break is a line too: "a\r\nb\n"
// gives "a", "b" and "". An empty text gives one empty line, so it still measures one line high.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        {
            lines.append(line);
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        }
        else
        {
            line.append(c);
        }
    }
    lines.append(line);
    return lines;
}

// A window-system font of the font's installed family and styles at a pixel height.
QFont PlatformFont(const PGPFont& AFont, int APixelHeight)
{
    QFont f = AFont->GetFamily()->MakeQFont(AFont->GetStyle(), APixelHeight);
    // Hinting would fit the glyphs to the pixel grid of this size, while callers scale the result
    // to another size.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
} // namespace

PGPGraphicsPath TrecGDIPathData::ToGDIPlusPath(const TGPPointF& Offset, float Scale) const
{
    QPainterPath q;
    // The shortest of the three lengths bounds the loop, so a count larger than either vector
    // cannot read past its end.
    const int n = std::min<int>(count, int(std::min(Pts.size(), types.size())));
    std::vector<QPointF> bezier;
    for (int i = 0; i < n; ++i)
    {
        const QPointF p(Offset.X + Scale * float(Pts[size_t(i)].X), Offset.Y + Scale * float(Pts[size_t(i)].Y));
        const std::uint8_t t = types[size_t(i)];
        switch (t & ~PT_CLOSEFIGURE)
        {
        case PT_LINETO:
            q.lineTo(p);
            break;
        case PT_BEZIERTO:
            bezier.push_back(p);
            if (bezier.size() == 3)
            {
                q.cubicTo(bezier[0], bezier[1], bezier[2]);
                bezier.clear();
            }
            break;
        default:
            bezier.clear();
            q.moveTo(p);
            break;
        }
        // The close bit is ignored on a move. On a curve it takes effect at the third point, after
        // the cubic has been added.
        if ((t & PT_CLOSEFIGURE) != 0 && (t & ~PT_CLOSEFIGURE) != PT_MOVETO)
            q.closeSubpath();
    }
    return IGPGraphicsPath::FromQPainterPath(q, FillModeAlternate);
}

bool TQXGDIPlusTest::FontFamilyIsPrivate(const PGPFontFamily& AFontFamily)
{
    if (!AFontFamily)
        return false;
    const QString name = AFontFamily->GetFamilyName();
    return name == QStringLiteral("ZvkCore") || name == QStringLiteral("ZVK_TaoDi");
}

bool TQXGDIPlusTest::FontIsPrivate(const PGPFont& AFont)
{
    return AFont && FontFamilyIsPrivate(AFont->GetFamily());
}

// Measures at 1000 pixels and scales by size / 1000. With Win ascent 1854, descent 434 and 2048
// units per em a line is 1117.19 pixels high, so a font of size 5 gets about 5.59 per line. Blanks
// at line ends count towards the width here.
TGPRectF TQXGDIPlusTest::MeasureStringAtLT_ByGDI(IGPGraphics* g, const QString& Text, const PGPFont& Font,
                                                 const TGPPointF& Pt_LT)
{
    Q_UNUSED(g);
    if (!Font)
        return TGPRectF();
    constexpr int cHeight = 1000;
    const QFontMetricsF fm(PlatformFont(Font, cHeight));
    TrecGPFontDesignMetrics m;
    qreal lineHeight = fm.ascent() + fm.descent();
    if (Font->GetFamily()->GetDesignMetrics(Font->GetStyle(), m) && m.UnitsPerEm > 0)
        lineHeight = qreal(m.WinAscent + m.WinDescent) * cHeight / m.UnitsPerEm;
    qreal width = 0;
    const QStringList lines = SplitLines(Text);
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    const float size = Font->GetSize();
    return TGPRectF(Pt_LT.X, Pt_LT.Y, size * float(width) / cHeight, size * float(lineHeight * lines.size()) / cHeight);
}

void TQXGDIPlusTest::GetGDIPathDataFromFont(const QFont& Font, const TGPPoint& Pos_LT, const QString& Text,
                                            TrecGDIPathData& PathData)
{
    Q_UNUSED(Pos_LT); // the outline is always taken at (0, 0)
    PathData = TrecGDIPathData();
    // Lines start one cell ascent above their baseline and are one cell height apart.
    const QFontMetricsF fm(Font);
    qreal ascent = fm.ascent();
    qreal cellHeight = fm.ascent() + fm.descent();
    const QRawFont raw = QRawFont::fromFont(Font);
    const QByteArray os2 = raw.fontTable("OS/2");
    // The Win ascent and descent are big-endian 16-bit values at bytes 74 and 76 of the OS/2
    // table, hence the 78 bytes required.
    if (raw.isValid() && raw.unitsPerEm() > 0 && os2.size() >= 78)
    {
        const uchar* d = reinterpret_cast<const uchar*>(os2.constData());
        const qreal perUnit = raw.pixelSize() / raw.unitsPerEm();
        ascent = qFromBigEndian<quint16>(d + 74) * perUnit;
        cellHeight = ascent + qFromBigEndian<quint16>(d + 76) * perUnit;
    }
    QPainterPath q;
    qreal y = ascent;
    for (const QString& line : SplitLines(Text))
    {
        q.addText(QPointF(0, y), Font, line);
        y += cellHeight;
    }
    int figureStart = -1;
    for (int i = 0; i < q.elementCount(); ++i)
    {
        const QPainterPath::Element e = q.elementAt(i);
        std::uint8_t type = PT_LINETO;
        if (e.isMoveTo())
        {
            // The previous figure ends where it began: mark it closed.
            if (figureStart >= 0 && PathData.count > figureStart + 1 && PathData.Pts.back() == PathData.Pts[size_t(figureStart)])
                PathData.types.back() |= PT_CLOSEFIGURE;
            figureStart = PathData.count;
            type = PT_MOVETO;
        }
        else if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement)
        {
            // A cubic arrives as one curve element and two data elements. Giving all three this
            // type produces the triples that ToGDIPlusPath collects.
            type = PT_BEZIERTO;
        }
        // Rounding to integers lets the closing test compare a figure's first and last points
        // exactly.
        PathData.Pts.push_back(TGPPoint(int(std::lround(e.x)), int(std::lround(e.y))));
        PathData.types.push_back(type);
        ++PathData.count;
    }
    // The loop closes a figure only when the next move arrives, so the last figure is tested here.
    if (figureStart >= 0 && PathData.count > figureStart + 1 && PathData.Pts.back() == PathData.Pts[size_t(figureStart)])
        PathData.types.back() |= PT_CLOSEFIGURE;
}

PGPGraphicsPath TQXGDIPlusTest::CreatePathFromString_ByGDI_ByFont(const PGPFont& Font, const QString& Text,
                                                                 const TGPPointF& Pt_LT)
{
    if (!Font)
        return nullptr;
    // Points are whole pixels at 100 times the size, so the outline has a grid of 0.01 units: size
    // 3.527 becomes 353 pixels and comes back as 3.53. A size that rounds to 0 is raised to one
    // pixel below.
    const int height = int(std::lround(Font->GetSize() * 100.0f));
    TrecGDIPathData data;
    GetGDIPathDataFromFont(PlatformFont(Font, std::max(1, height)), TGPPoint(0, 0), Text, data);
    return data.ToGDIPlusPath(Pt_LT, 0.01f);
}
