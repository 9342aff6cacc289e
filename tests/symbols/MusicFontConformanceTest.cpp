// The built-in music font as embedded in the program: names, metrics, coverage and ink boxes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include <vector>

#include "symbols/ZvkCoreFontTable.h"

namespace
{

// Returns the whole font file, or an empty array when the resource can't be opened. Font() is
// built from the same bytes that the first test registers with the font database.
QByteArray FontData()
{
    CoreFont_InitResource();
    QFile file(QString::fromUtf16(cZvk4CoreFontResourcePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The font at pixel size = units per em, so path coordinates are design units (y downwards).
const QRawFont& Font()
{
    // Loaded on the first call and then shared by the tests. Hinting is off so that outlines keep
    // their design coordinates instead of being fitted to the pixel grid.
    static const QRawFont font(FontData(), cZvk4CoreFontUnitsPerEm, QFont::PreferNoHinting);
    return font;
}

// Bounding box of a character's outline, in design units with y downwards. A missing glyph and a
// blank one both give an empty rectangle, so callers can't tell them apart.
QRectF InkBox(char16_t code)
{
    const QString text(QChar(static_cast<ushort>(code)));
    const QList<quint32> glyphs = Font().glyphIndexesForString(text);
    // Index 0 is the font's missing-glyph entry; its outline must not be measured as if it were
    // the character's.
    if (glyphs.size() != 1 || glyphs[0] == 0)
        return {};
    return Font().pathForGlyph(glyphs[0]).boundingRect();
}

struct TBoxCase
{
    char16_t Unicode;
    TGPRectF BlackBox; // left, top upwards, width, height
    QString What;
};

// Every glyph that the program places by table metrics: the table itself and the runs that share
// the metrics of their first entry.
std::vector<TBoxCase> PlacedGlyphs()
{
    std::vector<TBoxCase> cases;
    for (const TrecZvk4CoreFontSymbolInfoItem& e : Zvk4CoreFontSymbols)
        cases.push_back({e.Unicode, e.BlackBox, e.GetShortName().toString()});
    const TrecZvk4CoreFontSymbolInfoItem& natural = Zvk4CoreFontSymbols[cfsNatural];
    cases.push_back({u'\u0022', natural.BlackBox, QStringLiteral("sharp")});
    cases.push_back({u'\u0023', natural.BlackBox, QStringLiteral("flat")});
    // Digit 0 of both runs is already in the list from the table loop, so this adds only the nine
    // codes that follow it.
    for (int d = 1; d <= 9; ++d)
    {
        const auto& m = Zvk4CoreFontSymbols[cfsMeterDigit0];
        const auto& n = Zvk4CoreFontSymbols[cfsNumberDigit0];
        cases.push_back({char16_t(m.Unicode + d), m.BlackBox, QStringLiteral("meter digit %1").arg(d)});
        cases.push_back({char16_t(n.Unicode + d), n.BlackBox, QStringLiteral("number digit %1").arg(d)});
    }
    // The run of "n=" glyphs starts at 1, so k = 1 is labelled "2=" and k = 6 is "7=".
    for (int k = 1; k <= 6; ++k)
    {
        const auto& key = Zvk4CoreFontSymbols[cfsKeyC];
        const auto& oneIs = Zvk4CoreFontSymbols[cfsKeyOneIs];
        cases.push_back({char16_t(key.Unicode + k), key.BlackBox, QStringLiteral("key letter %1").arg(k)});
        cases.push_back({char16_t(oneIs.Unicode + k), oneIs.BlackBox, QStringLiteral("%1=").arg(k + 1)});
    }
    // All faces are held to the one box of cfsDigit0, so a face with wider or taller digits would
    // fail the placement test.
    for (int f = 0; f < cZvk4DigitFaceCount; ++f)
        for (int d = 0; d <= static_cast<int>(DigitDrum); ++d)
            cases.push_back({CoreFont_NoteDigitUnicode(TZvk4Digit(d), TZvk4DigitFace(f)),
                             Zvk4CoreFontSymbols[cfsDigit0].BlackBox, QStringLiteral("face %1 digit %2").arg(f).arg(d)});
    // the ocarina bodies
    cases.push_back({u'\uF014', TGPRectF(0, 658, 1000, 658), QStringLiteral("12-hole body")});
    // Top 691 with height 691 puts the bottom at 0, so the body stands on the baseline.
    cases.push_back({u'\uF016', TGPRectF(0, 691, 710, 691), QStringLiteral("3-tube body")});
    return cases;
}

// The code points the font must cover, both ends of each range included. The coverage test also
// treats everything else as forbidden, so adding glyphs to the font means extending these ranges.
bool Listed(uint code)
{
    static const uint ranges[][2] = {{0x0020, 0x007E}, {0x00A0, 0x00A9}, {0x00AF, 0x00B9}, {0x2600, 0x26FF},
                                     {0xF000, 0xF7FF}};
    for (const auto& r : ranges)
        if (code >= r[0] && code <= r[1])
            return true;
    return false;
}

// Font tables store numbers in big-endian order. A missing or short table yields -32768, which
// matches none of the expected metrics, so the check fails without reading past the end.
qint16 BigEndian16(const QByteArray& table, int offset)
{
    if (table.size() < offset + 2)
        return -32768;
    return qFromBigEndian<qint16>(table.constData() + offset);
}

} // namespace

TEST(MusicFontConformanceTest, ResourceLoadsAsFamilyZvkCoreRegular)
{
    const QByteArray data = FontData();
    ASSERT_FALSE(data.isEmpty());
    ASSERT_TRUE(Font().isValid());
    EXPECT_EQ(Font().familyName(), QString::fromUtf16(cZvk4CoreFontFamily));
    EXPECT_EQ(Font().styleName(), QStringLiteral("Regular"));

    const int id = QFontDatabase::addApplicationFontFromData(data);
    // Qt returns -1 when it rejects the font data.
    ASSERT_GE(id, 0);
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("ZvkCore")});
    QFontDatabase::removeApplicationFont(id);
}

TEST(MusicFontConformanceTest, MetricsAreTheSameInEveryTable)
{
    // Font() has a pixel size equal to the units per em, so the ascent and descent below come out
    // directly in design units.
    EXPECT_EQ(Font().unitsPerEm(), 1000.0);
    EXPECT_EQ(Font().ascent(), 500.0);
    EXPECT_EQ(Font().descent(), 0.0);
    EXPECT_EQ(Font().leading(), 0.0);

    const QByteArray head = Font().fontTable("head");
    // The units per em sit at byte 18 of this table as an unsigned field, hence the cast.
    EXPECT_EQ(quint16(BigEndian16(head, 18)), 1000);
    const QByteArray hhea = Font().fontTable("hhea");
    EXPECT_EQ(BigEndian16(hhea, 4), 500);
    EXPECT_EQ(BigEndian16(hhea, 6), 0);
    EXPECT_EQ(BigEndian16(hhea, 8), 0);
    const QByteArray os2 = Font().fontTable("OS/2");
    EXPECT_EQ(BigEndian16(os2, 68), 500); // typographic ascender, descender, line gap
    EXPECT_EQ(BigEndian16(os2, 70), 0);
    EXPECT_EQ(BigEndian16(os2, 72), 0);
    EXPECT_EQ(quint16(BigEndian16(os2, 74)), 500); // Windows ascent and descent
    EXPECT_EQ(quint16(BigEndian16(os2, 76)), 0);
}

TEST(MusicFontConformanceTest, CoversExactlyTheListedCodePoints)
{
    int covered = 0;
    QList<uint> missing, extra;
    for (uint code = 0x20; code <= 0xFFFF; ++code) // Qt reports tab and other controls through the space
    {
        // Surrogates are halves of UTF-16 pairs, not characters of their own.
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const bool has = Font().supportsCharacter(code);
        covered += has ? 1 : 0;
        if (Listed(code) && !has)
            missing.append(code);
        if (!Listed(code) && has)
            extra.append(code);
    }
    EXPECT_TRUE(missing.isEmpty()) << "first missing " << std::hex << (missing.isEmpty() ? 0 : missing[0]);
    EXPECT_TRUE(extra.isEmpty()) << "first extra " << std::hex << (extra.isEmpty() ? 0 : extra[0]);
    // The sizes of the ranges in Listed add up to this: 95 + 10 + 11 + 256 + 2048 = 2420. Change
    // both together.
    EXPECT_EQ(covered, 2420);
}

TEST(MusicFontConformanceTest, PlacedGlyphsFillTheirBlackBoxes)
{
    for (const TBoxCase& c : PlacedGlyphs())
    {
        SCOPED_TRACE(QStringLiteral("U+%1 %2").arg(int(c.Unicode), 4, 16, QChar('0')).arg(c.What).toStdString());
        const QRectF ink = InkBox(c.Unicode);
        // A blank glyph ends the whole test here, while a misplaced edge below is reported and the
        // loop goes on.
        ASSERT_FALSE(ink.isEmpty());
        // the path has y downwards: the box top Y upwards is -Y in the path
        EXPECT_NEAR(ink.left(), c.BlackBox.X, 1.0);
        // For the 3-tube body (0, 691, 710, 691) the ink must run from 0 to 710 across and from
        // -691 to 0 down, each edge within one unit.
        EXPECT_NEAR(ink.right(), c.BlackBox.X + c.BlackBox.Width, 1.0);
        EXPECT_NEAR(ink.top(), -c.BlackBox.Y, 1.0);
        EXPECT_NEAR(ink.bottom(), -(c.BlackBox.Y - c.BlackBox.Height), 1.0);
    }
}

TEST(MusicFontConformanceTest, NamedGlyphsOfOtherFiguresHaveInk)
{
    // glyphs that symbols use by code point without table metrics
    const char16_t named[] = {0xF008, 0xF00C, 0xF00D, 0xF00E, 0xF018, 0xF01B, 0xF01C, 0xF01F, 0xF02C, 0xF04E,
                              0xF04F, 0xF050, 0xF055, 0xF061, 0xF062, 0xF063, 0xF0D4, 0xF148, 0xF14E, 0xF16F,
                              0xF175, 0xF20B, 0xF20D, 0xF250, 0xF253, 0xF256, 0xF25C, 0xF523, 0xF702, 0xF724,
                              0xF780, 0xF7DD};
    for (char16_t code : named)
        EXPECT_FALSE(InkBox(code).isEmpty()) << std::hex << int(code);
}

TEST(MusicFontConformanceTest, DigitRunsAreDistinctFaces)
{
    // the same digit in two faces must not be one outline
    for (int d = 0; d <= static_cast<int>(DigitDrum); ++d)
    {
        QList<QPainterPath> paths;
        for (int f = 0; f < cZvk4DigitFaceCount; ++f)
        {
            const QString text{QChar(ushort(CoreFont_NoteDigitUnicode(TZvk4Digit(d), TZvk4DigitFace(f))))};
            // An absent character falls back to glyph 0, so two faces that both lack a digit
            // compare equal and fail.
            const QPainterPath p = Font().pathForGlyph(Font().glyphIndexesForString(text).value(0));
            // Comparing only with the faces collected so far tests each pair once.
            for (int g = 0; g < paths.size(); ++g)
                EXPECT_FALSE(p == paths[g]) << "digit " << d << " faces " << g << " and " << f;
            paths.append(p);
        }
    }
}

TEST(MusicFontConformanceTest, OutlinesFillAlikeUnderBothFillRules)
{
    // text paths are filled with the alternate rule: no glyph may rely on overlapping contours
    auto render = [](QPainterPath path, Qt::FillRule rule, const QTransform& t) {
        QImage image(96, 96, QImage::Format_Grayscale8);
        image.fill(255);
        QPainter p(&image);
        // The path is a by-value copy, so the rule set here doesn't leak into the other rendering.
        // Mapping keeps the fill rule.
        path.setFillRule(rule);
        p.fillPath(t.map(path), Qt::black);
        return image;
    };
    // The bound is the top of the last range in Listed; a higher range there needs a higher bound
    // here and in the glyph sheet.
    for (uint code = 0x20; code <= 0xF7FF; ++code)
    {
        if (!Listed(code))
            continue;
        const QString text{QChar(ushort(code))};
        const QPainterPath path = Font().pathForGlyph(Font().glyphIndexesForString(text).value(0));
        const QRectF ink = path.boundingRect();
        // Blank characters such as the space have no outline to compare, and their zero size would
        // break the scale below.
        if (ink.isEmpty())
            continue;
        // The longer side becomes 90 of the 96 pixels: ink of 1000 x 658 units gets s = 0.09 and
        // covers about 90 x 59 pixels.
        const double s = 90.0 / std::max(ink.width(), ink.height());
        QTransform t;
        // Qt applies the last call first: the ink's centre moves to the origin, is scaled there,
        // then lands in the middle of the image.
        t.translate(48, 48);
        t.scale(s, s);
        t.translate(-ink.center().x(), -ink.center().y());
        const QImage odd = render(path, Qt::OddEvenFill, t);
        const QImage winding = render(path, Qt::WindingFill, t);
        int differing = 0, inked = 0;
        for (int y = 0; y < odd.height(); ++y)
        {
            const uchar* a = odd.constScanLine(y);
            const uchar* b = winding.constScanLine(y);
            for (int x = 0; x < odd.width(); ++x)
            {
                // Where two contours of the same direction overlap, the odd-even rule leaves a
                // hole and the winding rule fills it, so those pixels count as differing.
                differing += (a[x] < 128) != (b[x] < 128) ? 1 : 0;
                inked += b[x] < 128 ? 1 : 0;
            }
        }
        // Two blank images would agree perfectly, so some ink is required before the comparison
        // means anything.
        EXPECT_GT(inked, 0) << "U+" << std::hex << code;
        EXPECT_LE(differing, 2) << "U+" << std::hex << code;
    }
}

TEST(MusicFontConformanceTest, WritesAGlyphSheet)
{
    constexpr int cell = 96, cols = 24, label = 14;
    QList<uint> codes;
    for (uint code = 0x20; code <= 0xF7FF; ++code)
        if (Listed(code) && !InkBox(char16_t(code)).isEmpty())
            codes.append(code);
    ASSERT_FALSE(codes.isEmpty());
    // Rounds up so that a partly filled last row gets its space: 25 codes need (25 + 23) / 24 = 2
    // rows.
    const int rows = int((codes.size() + cols - 1) / cols);
    QImage sheet(cols * cell, rows * cell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont labelFont(QStringLiteral("DejaVu Sans"));
    labelFont.setPixelSize(10);
    p.setFont(labelFont);
    for (int i = 0; i < codes.size(); ++i)
    {
        // Cells fill row by row: i = 25 falls in column 1 of row 1, at (96, 96).
        const QRectF box((i % cols) * cell, (i / cols) * cell, cell, cell);
        p.setPen(QColor(200, 200, 200));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(Qt::darkBlue);
        p.drawText(box.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("%1").arg(codes[i], 4, 16, QChar('0')).toUpper());
        const QString text(QChar(ushort(codes[i])));
        QPainterPath path = Font().pathForGlyph(Font().glyphIndexesForString(text).value(0));
        path.setFillRule(Qt::OddEvenFill); // outlines must not rely on the non-zero rule
        const QRectF ink = path.boundingRect();
        const QRectF room = box.adjusted(6, label, -6, -6);
        // The room is 84 x 76 pixels. Treating smaller ink as 500 units caps the scale at 76 / 500
        // = 0.152, so a dot 100 units wide stays about 15 pixels wide instead of filling its cell.
        const double s = std::min(room.width() / std::max(ink.width(), 500.0), room.height() / std::max(ink.height(), 500.0));
        QTransform t;
        t.translate(room.center().x(), room.center().y());
        t.scale(s, s);
        t.translate(-ink.center().x(), -ink.center().y());
        p.fillPath(t.map(path), Qt::black);
    }
    // Painting has to be finished before the image is saved.
    p.end();
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    // Falls back to the working directory when the variable is unset or empty. The folder isn't
    // created here, so it must exist or the save fails.
    const QString file = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("ZvkCoreGlyphSheet.png"));
    ASSERT_TRUE(sheet.save(file));
}
