/*
 * Draws text, measures it and breaks it into rows, all with one shared typographic format.
 * MeasureStringAtLT is the base: it picks the window-system or the layout measure, and the box
 * around a reference point, the string width and the row breaking are built on it. Range measuring
 * and drawing go to the font's text layout directly, so the window-system switch does not affect
 * them. Without a font, measuring yields an empty rectangle and drawing does nothing.
 */
#include "foundation/TQXGDIPlusText.h"

#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusTest.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPPen.h"

#include <QPainter>

#include <algorithm>

namespace
{
constexpr float cHairWidth = 0.01f;

// The typographic measure leaves out the blanks at the end of each line.
QString WithoutTrailingBlanks(const QString& AText)
{
    QString result;
    result.reserve(AText.size());
    // Counts the blanks now at the end of result, so they can be chopped once a line break or the
    // end of the text shows that nothing follows them. "ab  \ncd " becomes "ab\ncd", while blanks
    // inside a line stay.
    qsizetype blanks = 0;
    for (const QChar c : AText)
    {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        {
            result.chop(blanks);
            blanks = 0;
        }
        else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000))
        {
            ++blanks;
        }
        else
        {
            blanks = 0;
        }
        result.append(c);
    }
    result.chop(blanks);
    return result;
}

// A rectangle without extent: the layout receives a position but no width or height to fit the
// text to.
TGPRectF AtPoint(const TGPPointF& pt)
{
    return TGPRectF(pt.X, pt.Y, 0.0f, 0.0f);
}
} // namespace

const TGPTextFormat& TQXGDIPlusText::StringFormatGenericTypographic()
{
    // Built on the first call and then shared by reference, so callers must treat it as constant.
    // Near alignment both ways makes the layout point the left top of the text.
    static const TGPTextFormat format = [] {
        TGPTextFormat f;
        f.Alignment = StringAlignmentNear;
        f.LineAlignment = StringAlignmentNear;
        f.Typographic = true;
        f.NoWrap = false;
        return f;
    }();
    return format;
}

void TQXGDIPlusText::DrawStringAtLT(IGPGraphics* g, const QString& Text, const PGPFont& Font, const TGPPointF& Pt_LT,
                                    TGPColor Color, bool bDrawBounds)
{
    if (!g || !Font || Text.isEmpty())
        return;
    const TGPTextLayout layout = Font->MakeTextLayout();
    const PGPGraphicsPath path =
        IGPGraphicsPath::FromQPainterPath(layout.Outline(Text, AtPoint(Pt_LT), StringFormatGenericTypographic()),
                                          FillModeWinding);
    const PGPBrush brush = IGPBrush::CreateSolid(Color);
    g->FillPath(*brush, *path);
    if (bDrawBounds)
    {
        const IGPPen pen(Color, cHairWidth);
        // The box follows the window-system switch through MeasureStringAtLT, while the glyphs
        // above come from the layout in either case.
        g->DrawRectangle(pen, MeasureStringAtLT(g, Text, Font, Pt_LT));
    }
}

void TQXGDIPlusText::DrawStringAtLT_FromVcl(QPainter* ACanvas, TGPColor AColor, const QString& Text,
                                            const TGPPoint& Pt_LT)
{
    if (!ACanvas || !ACanvas->isActive() || Text.isEmpty())
        return;
    const PGPFont mmFont = TQXGDIPlusFont::CreateGDIPLusFontFromGDIFont(ACanvas->font());
    if (!mmFont)
        return;
    // A millimetre font on a pixel canvas: em size in pixels at the canvas's resolution.
    const QPaintDevice* device = ACanvas->device();
    const float dpiY = device ? float(device->logicalDpiY()) : 96.0f;
    // Millimetres become pixels through 25.4 mm per inch: 5.08 mm at 96 dpi gives 5.08 * 96 / 25.4
    // = 19.2 pixels.
    const PGPFont pxFont = IGPFont::Create(mmFont->GetFamily(), mmFont->GetSize() * dpiY / 25.4f,
                                           mmFont->GetStyle(), UnitPixel);
    if (!pxFont)
        return;
    const TGPTextLayout layout = pxFont->MakeTextLayout();
    const QPainterPath outline = layout.Outline(Text, TGPRectF(float(Pt_LT.X), float(Pt_LT.Y), 0.0f, 0.0f),
                                                StringFormatGenericTypographic());
    // The caller's painter gets its own render hints back at the restore below.
    ACanvas->save();
    ACanvas->setRenderHint(QPainter::Antialiasing, true);
    ACanvas->setRenderHint(QPainter::TextAntialiasing, true);
    ACanvas->fillPath(outline, QBrush(GPColorToQColor(AColor)));
    ACanvas->restore();
}

// The two routes treat blanks differently: the window-system measure counts those at line ends,
// the layout measure has them removed first. The graphics is only passed on, so this method itself
// works without one.
TGPRectF TQXGDIPlusText::MeasureStringAtLT(IGPGraphics* g, const QString& Text, const PGPFont& Font,
                                           const TGPPointF& Pt_LT)
{
    if (!Font)
        return TGPRectF();
    if (gUseGDIWhenCreateTextPath && !TQXGDIPlusTest::FontIsPrivate(Font))
        return TQXGDIPlusTest::MeasureStringAtLT_ByGDI(g, Text, Font, Pt_LT);
    const TGPTextLayout layout = Font->MakeTextLayout();
    TGPRectF box = layout.Measure(WithoutTrailingBlanks(Text), AtPoint(Pt_LT), StringFormatGenericTypographic());
    // An empty or all-blank text is measured at its origin.
    box.X = Pt_LT.X;
    box.Y = Pt_LT.Y;
    return box;
}

// Measures the box with its left top at RefPt, then shifts it so that the named position falls on
// RefPt. A 40 by 12 box at (100, 50) moves to (60, 38) for rpRightBottom and to (80, 44) for
// rpMiddleMiddle. The rectangle is empty if the page unit differs from the font's unit, since the
// two lengths could not be combined.
TGPRectF TQXGDIPlusText::MeasureStringAtPos(IGPGraphics* g, const QString& Text, const PGPFont& Font,
                                            const TGPPointF& RefPt, TTextRectPos RefPtPos,
                                            const PGPFontFamily& AFontFamily)
{
    if (!g || !Font || g->GetPageUnit() != Font->GetUnit())
        return TGPRectF();
    float ascent = 0.0f, descent = 0.0f, spacing = 0.0f, perUnit = 0.0f;
    // AFontFamily goes only into these metrics, so it affects the baseline and descent positions
    // but not the size of the box.
    TQXGDIPlusFont::GetFontMetrics(Font, ascent, descent, spacing, perUnit, AFontFamily);
    TGPRectF box = MeasureStringAtLT(g, Text, Font, RefPt);
    const float w = box.Width;
    const float h = box.Height;
    float dx = 0.0f;
    float dy = 0.0f;
    switch (RefPtPos)
    {
    case rpLeftTop:
    case rpLeftMiddle:
    case rpLeftBottom:
    case rpLeftBaseline:
    case rpLeftDescent:
        break;
    case rpMiddleTop:
    case rpMiddleMiddle:
    case rpMiddleBottom:
    case rpMiddleBaseline:
    case rpMiddleDescent:
        dx = -w / 2.0f;
        break;
    case rpRightTop:
    case rpRightMiddle:
    case rpRightBottom:
    case rpRightBaseline:
    case rpRightDescent:
        dx = -w;
        break;
    default:
        // An unknown position leaves the box with its left top at RefPt and skips the vertical
        // shift as well.
        return box;
    }
    switch (RefPtPos)
    {
    case rpLeftMiddle:
    case rpMiddleMiddle:
    case rpRightMiddle:
        dy = -h / 2.0f;
        break;
    case rpLeftBottom:
    case rpMiddleBottom:
    case rpRightBottom:
        dy = -h;
        break;
    case rpLeftBaseline:
    case rpMiddleBaseline:
    case rpRightBaseline:
        dy = -ascent;
        break;
    case rpLeftDescent:
    case rpMiddleDescent:
    case rpRightDescent:
        dy = -(ascent + descent);
        break;
    default:
        break;
    }
    box.X += dx;
    box.Y += dy;
    return box;
}

TGPRectF TQXGDIPlusText::MeasureStringRange(IGPGraphics* g, const QString& Text, const PGPFont& Font,
                                            const TGPPointF& Pt_LT, const TQXRange& TextRange)
{
    Q_UNUSED(g);
    // The last index of the range must lie inside the text: in a text of 4 characters, start 2
    // with length 2 ends at 3 and passes, length 3 is rejected. The sum is taken in 64 bits so
    // that large values cannot overflow.
    if (!Font || Text.isEmpty() || TextRange.StartIndex < 0 || TextRange.Length <= 0 ||
        qint64(TextRange.StartIndex) + TextRange.Length - 1 >= Text.size())
        return TGPRectF();
    QString measured = Text;
    // Em dashes are measured as the ideograph U+6211. One character replaces one, so the range
    // indexes stay valid; removing trailing blanks here would shift them on later lines.
    measured.replace(QChar(0x2014), QChar(0x6211));
    const TGPTextLayout layout = Font->MakeTextLayout();
    return layout.MeasureRange(measured, TGPRectF(Pt_LT.X, Pt_LT.Y, 10000.0f, 10000.0f),
                               StringFormatGenericTypographic(), TextRange.StartIndex, TextRange.Length);
}

float TQXGDIPlusText::GetStringWidth(IGPGraphics* g, const QString& Text, const PGPFont& Font)
{
    return MeasureStringAtLT(g, Text, Font, TGPPointF(0.0f, 0.0f)).Width;
}

// Each row is stored as start, length and width, and the next row starts where it ends, so the
// rows cover the line without gaps. A piece must be strictly narrower than LayoutWidth to fit, yet
// a row takes at least one character, which guarantees progress even for a width of 0. An empty
// line gives no rows.
std::vector<TQXGDIPlusText::TRow> TQXGDIPlusText::SplitIntoRows(IGPGraphics* g, const QString& Line,
                                                               const PGPFont& Font, const TGPPointF& Pt_LT,
                                                               float LayoutWidth)
{
    // Appending whole characters never makes a piece narrower (trailing blanks are not
    // measured), so the first piece that does not fit is searched for, by doubling and then
    // halving, instead of measuring every piece. A piece ending inside a surrogate pair
    // measures its half character on its own, wider than the whole one: such pieces are
    // searched for separately. Combining marks (on blanks and tabs above all) can narrow a
    // longer piece, so a line with marks has every piece measured.
    const int n = int(Line.size());
    // Takes an index into the whole line, at least 1, and tells whether cutting there would
    // separate a surrogate pair. The test against n comes first because it protects the read of
    // Line[end].
    const auto splitsPair = [&](int end) {
        return end < n && Line[end - 1].isHighSurrogate() && Line[end].isLowSurrogate();
    };
    const bool marked = std::any_of(Line.begin(), Line.end(), [](QChar c) { return c.isMark(); });
    std::vector<TRow> rows;
    std::vector<int> halves;
    int p = 0;
    while (p < n)
    {
        const int m = n - p;
        const auto widthOf = [&](int length) {
            return MeasureStringAtLT(g, Line.mid(p, length), Font, Pt_LT).Width;
        };
        // Rounds a length, counted from p, up to the end of a whole character. It cannot exceed m,
        // because a pair is only reported when its second half is still inside the line.
        const auto whole = [&](int length) { return splitsPair(p + length) ? length + 1 : length; };
        float rowWidth = widthOf(1); // one character always makes a row
        if (marked)
        {
            int e = 2;
            for (; e <= m; ++e)
            {
                const float w = widthOf(e);
                if (!(w < LayoutWidth))
                    break;
                rowWidth = std::max(rowWidth, w);
            }
            // The scan stops at the first length that does not fit, or at m + 1 if all fit, so the
            // row is one shorter in both cases.
            rows.push_back({p, e - 1, rowWidth});
            p += e - 1;
            continue;
        }

        // Longest fitting and shortest not fitting length among those ending at whole characters.
        int fit = 1, tooLong = m + 1;
        float fitWidth = rowWidth;
        // Doubling brackets the break and halving narrows it. If 20 characters remain and up to 13
        // fit, lengths 2, 4 and 8 fit and 16 does not; then 12 fits, 14 does not and 13 fits. That
        // takes eight measurements with the first character, against fourteen one by one. If
        // everything fits, tooLong stays at m + 1.
        for (int e = whole(2); e < tooLong; e = whole(std::min(2 * e, m)))
        {
            const float w = widthOf(e);
            if (!(w < LayoutWidth))
            {
                tooLong = e;
                break;
            }
            fit = e;
            fitWidth = w;
            if (e == m)
                break;
        }
        for (;;)
        {
            int mid = fit + (tooLong - fit) / 2;
            // A middle inside a pair moves to a neighbouring whole length, upwards if that is
            // still below tooLong. When this leads back to fit, no whole length is left between
            // the bounds and the search ends.
            if (mid > fit && splitsPair(p + mid))
                mid = mid + 1 < tooLong ? mid + 1 : mid - 1;
            if (mid <= fit)
                break;
            const float w = widthOf(mid);
            if (w < LayoutWidth)
            {
                fit = mid;
                fitWidth = w;
            }
            else
                tooLong = mid;
        }

        // The lengths ending inside a pair below that, the first of them not fitting.
        halves.clear();
        for (int e = 2; e < tooLong; ++e)
            if (splitsPair(p + e))
                halves.push_back(e);
        // Finds the first half-character piece that does not fit; lo ends as the number of those
        // that do.
        int lo = 0, hi = int(halves.size()); // halves[lo..hi) undecided; those before lo fit
        float halfWidth = 0.0f;
        while (lo < hi)
        {
            const int mid = lo + (hi - lo) / 2;
            const float w = widthOf(halves[mid]);
            if (w < LayoutWidth)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo > 0)
            halfWidth = widthOf(halves[lo - 1]);
        int breakAt = tooLong;
        if (lo < int(halves.size()))
        {
            // A half piece that fails earlier than the whole ones sets the break, so the row ends
            // where measuring every length in turn would have stopped. The fitting width found
            // above may belong to a longer piece and is measured again.
            breakAt = halves[lo];
            // The whole-character piece just before it, one character shorter.
            fitWidth = breakAt - 1 >= 2 ? widthOf(breakAt - 1) : rowWidth;
        }
        // The row's width is the largest among its fitting pieces, not just that of the last one,
        // since a half character can measure wider than the whole. The first character counts even
        // if it is wider than LayoutWidth.
        rowWidth = std::max({rowWidth, fitWidth, halfWidth});
        rows.push_back({p, breakAt - 1, rowWidth});
        p += breakAt - 1;
    }
    return rows;
}
