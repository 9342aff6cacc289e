/*
 * Lays out, measures and outlines text with a font of fixed pixel size, then scales the results to
 * the requested em size. The constructor picks the font and reads its vertical metrics from the
 * font tables. Layout() turns text into positioned lines, and Measure(), MeasureRange() and
 * Outline() all start from those lines, so boxes and glyphs agree. These three check FValid first;
 * Layout() itself doesn't.
 */
#include "platform/GPTextLayout.h"
#include "platform/FontAliasTable.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace
{
// Pixel size of the reference font; outlines and advances are scaled from it.
constexpr int kRefPixelSize = 1000;

// Returns -1 when the table is too short, a value no unsigned 16-bit field can hold, so callers
// can tell missing from zero.
int ReadU16(const QByteArray& table, int offset)
{
    if (offset + 2 > table.size())
        return -1;
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}

// Returns 0 when the table is too short, which is also a legal value, so the caller checks the
// table size first.
int ReadS16(const QByteArray& table, int offset)
{
    if (offset + 2 > table.size())
        return 0;
    return qFromBigEndian<qint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}

struct TParagraph
{
    int Start;
    int Length;
};

// A CR LF pair counts as one break, and the break characters belong to no paragraph. "a\r\n\nb"
// gives {0,1}, {3,0} and {4,1}; empty text still gives one paragraph, {0,0}.
std::vector<TParagraph> SplitParagraphs(const QString& text)
{
    std::vector<TParagraph> paras;
    int start = 0;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i)
    {
        const QChar c = text[i];
        if (c == QChar(u'\r') || c == QChar(u'\n'))
        {
            paras.push_back({start, i - start});
            if (c == QChar(u'\r') && i + 1 < n && text[i + 1] == QChar(u'\n'))
                ++i;
            start = i + 1;
        }
    }
    paras.push_back({start, n - start});
    return paras;
}
}

TGPTextLayout::TGPTextLayout(const QString& familyName, int style, float emSize)
{
    FEmSize = emSize;
    // NaN fails the > 0 test and infinity fails isfinite(), so neither size gets through.
    FValid = !familyName.isEmpty() && emSize > 0.0f && std::isfinite(emSize);
    FFont = QFont(TFontAliasTable::InstalledFamilyName(familyName));
    FFont.setPixelSize(kRefPixelSize);
    FFont.setBold((style & FontStyleBold) != 0);
    FFont.setItalic((style & FontStyleItalic) != 0);
    FFont.setUnderline((style & FontStyleUnderline) != 0);
    FFont.setStrikeOut((style & FontStyleStrikeout) != 0);
    FFont.setHintingPreference(QFont::PreferNoHinting);
    FFont.setKerning(false);
    FFont.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    FScale = double(emSize) / kRefPixelSize;

    const QRawFont raw = QRawFont::fromFont(FFont);
    const int upem = ReadU16(raw.fontTable("head"), 18);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    // The fallback also keeps the divisor in Ascent(), Descent() and LineSpacing() from being zero
    // or negative.
    FUnitsPerEm = upem > 0 ? upem : 2048;
    const int winAscent = ReadU16(os2, 74);
    const int winDescent = ReadU16(os2, 76);
    if (winAscent >= 0 && winDescent >= 0)
    {
        FDesignAscent = winAscent;
        FDesignDescent = winDescent;
    }
    else
    {
        // The raw font reports pixels at the reference size, so they are converted to design
        // units: 905 pixels at 2048 units per em become 905 / 1000 * 2048, rounded to 1853.
        FDesignAscent = int(std::lround(raw.ascent() / kRefPixelSize * FUnitsPerEm));
        FDesignDescent = int(std::lround(raw.descent() / kRefPixelSize * FUnitsPerEm));
    }
    // The last field read ends at byte 10. The descender is normally negative, so subtracting it
    // adds to the height: 1854 - (-434) + 67 = 2355.
    if (hhea.size() >= 10)
        FDesignLineSpacing = ReadS16(hhea, 4) - ReadS16(hhea, 6) + ReadS16(hhea, 8);
    if (FDesignLineSpacing <= 0)
        FDesignLineSpacing = FDesignAscent + FDesignDescent;
}

float TGPTextLayout::Ascent() const
{
    return FEmSize * float(FDesignAscent) / float(FUnitsPerEm);
}

float TGPTextLayout::Descent() const
{
    return FEmSize * float(FDesignDescent) / float(FUnitsPerEm);
}

float TGPTextLayout::LineSpacing() const
{
    return FEmSize * float(FDesignLineSpacing) / float(FUnitsPerEm);
}

float TGPTextLayout::Padding(const TGPTextFormat& format) const
{
    return format.Typographic ? 0.0f : FEmSize / 6.0f;
}

std::vector<TGPTextLayout::TLine> TGPTextLayout::Layout(const QString& text, const TGPRectF& layoutRect,
                                                        const TGPTextFormat& format, TGPRectF* box) const
{
    std::vector<TLine> lines;
    const float pad = Padding(format);
    const bool wrap = !format.NoWrap && layoutRect.Width > 0.0f;
    // A little slack so that a width measured here lays the same text out on one line again.
    const double wrapWidthRef = wrap ? std::max(0.0, double(layoutRect.Width - 2.0f * pad) / FScale) + 0.5 : 1.0e9;
    const float step = LineSpacing();
    float y = layoutRect.Y;
    for (const TParagraph& para : SplitParagraphs(text))
    {
        if (para.Length == 0)
        {
            // A blank line gets an entry of length 0, so it still takes up height and counts in
            // the block.
            lines.push_back({para.Start, 0, 0.0f, y, 0.0f});
            y += step;
            continue;
        }
        QTextLayout tl(text.mid(para.Start, para.Length), FFont);
        QTextOption opt;
        opt.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        tl.setTextOption(opt);
        tl.beginLayout();
        for (;;)
        {
            QTextLine line = tl.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(wrapWidthRef);
            line.setPosition(QPointF(0, 0));
            const float w = ToWorld(line.naturalTextWidth());
            // Qt counts from the start of the paragraph; adding para.Start makes the index refer
            // to the whole text, as MeasureRange() and Outline() expect.
            lines.push_back({para.Start + line.textStart(), line.textLength(), 0.0f, y, w});
            y += step;
        }
        tl.endLayout();
    }
    const float blockHeight = y - layoutRect.Y;
    float dy = 0.0f;
    if (layoutRect.Height > 0.0f)
    {
        // The shift may be negative: a block 30 high centred in a height of 20 moves up by 5 and
        // sticks out equally at both ends.
        if (format.LineAlignment == StringAlignmentCenter)
            dy = (layoutRect.Height - blockHeight) / 2.0f;
        else if (format.LineAlignment == StringAlignmentFar)
            dy = layoutRect.Height - blockHeight;
    }
    float boxLeft = 1e30f, boxRight = -1e30f;
    // With a positive width the line is aligned inside the rectangle; otherwise X is an anchor.
    // For X = 100 and a padded width of 40, centre starts at 80 and far at 60.
    for (TLine& l : lines)
    {
        l.Top += dy;
        const float full = l.Width + 2.0f * pad;
        float left = layoutRect.X;
        if (layoutRect.Width > 0.0f)
        {
            if (format.Alignment == StringAlignmentCenter)
                left = layoutRect.X + (layoutRect.Width - full) / 2.0f;
            else if (format.Alignment == StringAlignmentFar)
                left = layoutRect.X + layoutRect.Width - full;
        }
        else if (format.Alignment == StringAlignmentCenter)
            left = layoutRect.X - full / 2.0f;
        else if (format.Alignment == StringAlignmentFar)
            left = layoutRect.X - full;
        l.X = left + pad;
        boxLeft = std::min(boxLeft, left);
        boxRight = std::max(boxRight, left + full);
    }
    if (box)
    {
        // Empty text still produces one line, so it needs its own test to give an empty box.
        if (lines.empty() || text.isEmpty())
            *box = TGPRectF();
        else
            *box = TGPRectF(boxLeft, layoutRect.Y + dy, boxRight - boxLeft, blockHeight);
    }
    return lines;
}

TGPRectF TGPTextLayout::Measure(const QString& text, const TGPRectF& layoutRect, const TGPTextFormat& format) const
{
    if (!FValid || text.isEmpty())
        return TGPRectF();
    TGPRectF box;
    Layout(text, layoutRect, format, &box);
    return box;
}

TGPRectF TGPTextLayout::MeasureRange(const QString& text, const TGPRectF& layoutRect, const TGPTextFormat& format,
                                     int start, int length) const
{
    if (!FValid || start < 0 || length <= 0 || start + length > text.size())
        return TGPRectF();
    const std::vector<TLine> lines = Layout(text, layoutRect, format, nullptr);
    const float step = LineSpacing();
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    for (const TLine& line : lines)
    {
        const int from = std::max(start, line.Start);
        const int to = std::min(start + length, line.Start + line.Length);
        if (from >= to)
            continue;
        // The line is laid out again on its own, so cursor positions count from its first
        // character; the huge width keeps it from wrapping.
        QTextLayout tl(text.mid(line.Start, line.Length), FFont);
        tl.beginLayout();
        QTextLine ql = tl.createLine();
        ql.setLineWidth(1.0e9);
        tl.endLayout();
        const float x1 = line.X + ToWorld(ql.cursorToX(from - line.Start));
        const float x2 = line.X + ToWorld(ql.cursorToX(to - line.Start));
        // Both ends go into min and max because in right-to-left text the later character lies
        // further left.
        l = std::min({l, x1, x2});
        r = std::max({r, x1, x2});
        t = std::min(t, line.Top);
        b = std::max(b, line.Top + step);
    }
    // Holds when no line overlapped the range, for example when it covers only a line break, and r
    // and l kept their starting values.
    if (r < l)
        return TGPRectF();
    return TGPRectF(l, t, r - l, b - t);
}

QPainterPath TGPTextLayout::Outline(const QString& text, const TGPRectF& layoutRect, const TGPTextFormat& format) const
{
    QPainterPath out;
    if (!FValid || text.isEmpty())
        return out;
    const float ascent = Ascent();
    for (const TLine& line : Layout(text, layoutRect, format, nullptr))
    {
        if (line.Length == 0)
            continue;
        QTextLayout tl(text.mid(line.Start, line.Length), FFont);
        tl.beginLayout();
        QTextLine ql = tl.createLine();
        ql.setLineWidth(1.0e9);
        ql.setPosition(QPointF(0, 0));
        tl.endLayout();
        const double qtAscent = ql.ascent();
        QTransform toWorld;
        // Points are scaled first and then moved. Subtracting qtAscent below puts Qt's baseline at
        // y = 0, and this shift sets it at the line top plus the ascent from the font tables.
        toWorld.translate(line.X, line.Top + ascent);
        toWorld.scale(FScale, FScale);
        for (const QGlyphRun& run : tl.glyphRuns())
        {
            const QRawFont rf = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i)
            {
                QPainterPath g = rf.pathForGlyph(glyphs[i]);
                g.translate(positions[i].x(), positions[i].y() - qtAscent);
                out.addPath(toWorld.map(g));
            }
        }
    }
    return out;
}

// A space has a glyph but no contours, so it gives false.
bool TGPTextLayout::HasGlyphOutline(QChar ch) const
{
    const QPainterPath p = Outline(QString(ch), TGPRectF(), TGPTextFormat());
    return p.elementCount() > 0;
}
