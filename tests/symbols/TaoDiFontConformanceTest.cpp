// The ocarina fingering font as embedded in the program: name, metrics, coverage, the holes of
// every glyph, its loading into the private collection and a document that writes with it.

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusTest.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/ZvkTaoDiFontTable.h"
#include "tests/support/MusicFontProbe.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

// The 12-hole ocarina of the fingering diagrams, in body units with y upwards from the body's
// bottom-left: centre, outer diameter, ring width.
struct THole
{
    float X, Y, Diameter, Ring;
};
const THole cHoles[12] = {
    {174, 134, 141, 12}, {102, 404, 83, 8}, {205, 432, 83, 8}, {311, 481, 83, 8},
    {382, 554, 83, 8},   {254, 368, 67, 6}, {580, 132, 141, 12}, {505, 347, 83, 8},
    {574, 440, 83, 8},   {674, 510, 83, 8}, {785, 557, 83, 8},  {520, 494, 67, 6},
};
constexpr float cBodyWidth = 1000.0f;
constexpr float cBodyHeight = 658.0f;

// The nine default fingerings that have alternatives, and those alternatives.
const char16_t cNamedCharacters[] = {0x0024, 0x0025, 0x0027, 0x002A, 0x002C, 0x002E, 0x002F, 0x0031, 0x0033,
                                     0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064,
                                     0x0065, 0x0066};

QByteArray FontData()
{
    TaoDiFont_InitResource();
    QFile file(QString::fromUtf16(cZvk4TaoDiFontResourcePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The font at pixel size = units per em, so path coordinates are design units (y downwards).
const QRawFont& Font()
{
    static const QRawFont font(FontData(), cZvk4TaoDiFontUnitsPerEm, QFont::PreferNoHinting);
    return font;
}

QPainterPath GlyphPath(char16_t AUnicode)
{
    const QList<quint32> glyphs = Font().glyphIndexesForString(QString(QChar(AUnicode)));
    if (glyphs.size() != 1 || glyphs[0] == 0)
        return {};
    return Font().pathForGlyph(glyphs[0]);
}

// A point of the body (units, y upwards) in a drawing of the body whose box is ABox.
QPointF MapBody(const QRectF& ABox, float AX, float AY)
{
    return QPointF(ABox.left() + AX * ABox.width() / cBodyWidth,
                   ABox.bottom() - AY * ABox.height() / cBodyHeight);
}

// The holes drawn in APath (body box ABox) against the covered holes of AFingering: a disc fills
// its centre; a ring leaves its centre empty and fills the middle of its band; nothing is drawn
// just outside the hole. Returns the holes that do not match, as text.
std::string HoleMismatches(const QPainterPath& APath, const QRectF& ABox,
                           const TrecZvk4TaoDiFingering& AFingering)
{
    std::string wrong;
    const auto at = [&](const THole& h, float dx, float dy) {
        return APath.contains(MapBody(ABox, h.X + dx, h.Y + dy));
    };
    for (int i = 0; i < 12; ++i)
    {
        const THole& h = cHoles[i];
        const float band = h.Diameter / 2 - h.Ring / 2;
        const float outside = h.Diameter / 2 + 2.5f;
        bool ok = AFingering.IsCovered(i) ? at(h, 0, 0) : !at(h, 0, 0);
        for (const auto& [ux, uy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}})
            ok = ok && at(h, ux * band, uy * band) && !at(h, ux * outside, uy * outside);
        if (!ok)
            wrong += " " + std::to_string(i);
    }
    return wrong;
}

} // namespace

TEST(TaoDiFontConformanceTest, FamilyMetricsAndCoverage)
{
    ASSERT_FALSE(FontData().isEmpty());
    ASSERT_TRUE(Font().isValid());
    EXPECT_EQ(Font().familyName(), QString::fromUtf16(cZvk4TaoDiFontFamily));
    EXPECT_EQ(Font().unitsPerEm(), 1000.0);
    for (char16_t c : cNamedCharacters)
    {
        SCOPED_TRACE(int(c));
        EXPECT_TRUE(Font().supportsCharacter(QChar(c)));
        EXPECT_NE(TaoDiFingering_Find(c), nullptr);
    }
    // Every glyph is the whole body, standing on the baseline.
    for (const TrecZvk4TaoDiFingering& f : Zvk4TaoDiFingerings)
    {
        SCOPED_TRACE(int(f.Unicode));
        const QRectF ink = GlyphPath(f.Unicode).boundingRect();
        EXPECT_NEAR(ink.width(), cBodyWidth, 0.5);
        EXPECT_NEAR(ink.height(), cBodyHeight, 0.5);
        EXPECT_NEAR(ink.bottom(), 0.0, 0.5);
    }
    EXPECT_FALSE(Font().supportsCharacter(QChar(0x0041)));
    EXPECT_EQ(TaoDiFingering_Find(0x0041), nullptr);
}

TEST(TaoDiFontConformanceTest, EveryGlyphShowsItsFingeringOnTheDiagramHoles)
{
    for (const TrecZvk4TaoDiFingering& f : Zvk4TaoDiFingerings)
    {
        SCOPED_TRACE(int(f.Unicode));
        const QPainterPath path = GlyphPath(f.Unicode);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(HoleMismatches(path, path.boundingRect(), f), "");
    }
    // No two characters share a fingering.
    for (int i = 0; i < cZvk4TaoDiFingeringCount; ++i)
        for (int j = i + 1; j < cZvk4TaoDiFingeringCount; ++j)
            EXPECT_NE(Zvk4TaoDiFingerings[i].CoveredHoles, Zvk4TaoDiFingerings[j].CoveredHoles) << i << " " << j;
}

TEST(TaoDiFontConformanceTest, AlternativesSoundTheSameNote)
{
    // The defaults run a semitone apart from A4 to F6.
    for (int i = 0; i <= 0x14; ++i)
    {
        const TrecZvk4TaoDiFingering* f = TaoDiFingering_Find(char16_t(0x0021 + i));
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(f->MidiNote, 69 + i);
    }
    // Every step of an alternative cycle keeps the note.
    for (char16_t c : cNamedCharacters)
    {
        int index = -1;
        const char16_t next = TZvk4MusicFont::TaoDi_GetUnicodeForNextAlternative(tds12Holes, c, index);
        const TrecZvk4TaoDiFingering* from = TaoDiFingering_Find(c);
        const TrecZvk4TaoDiFingering* to = TaoDiFingering_Find(next);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr) << int(c);
        EXPECT_EQ(from->MidiNote, to->MidiNote) << int(c);
    }
}

TEST(TaoDiFontConformanceTest, MusicFontLoadsItIntoThePrivateCollection)
{
    const QString family = QString::fromUtf16(cZvk4TaoDiFontFamily);
    ASSERT_FALSE(QFontDatabase::families().contains(family));
    {
        TZvk4MusicFont font;
        const TQXGDIPlusPrivateFontCollection& collection = font.PrivateFontCollection();
        ASSERT_EQ(collection.GetFontInfoCount(), 2);
        const TQXGDIPlusPrivateFontInfoItem item = collection.GetFontInfoItem(1);
        EXPECT_EQ(item.FileName, QString::fromUtf16(cZvk4TaoDiFontResourceID));
        EXPECT_EQ(item.FamilyName, family);
        EXPECT_TRUE(QFontDatabase::families().contains(family));

        bool bName = false, bStyle = false;
        const PGPFont made = TQXGDIPlusFont::CreateFont_Detail(family, 6.0f, FontStyleRegular, UnitMillimeter, false,
                                                               bName, bStyle);
        ASSERT_TRUE(made);
        EXPECT_TRUE(bName);
        EXPECT_TRUE(bStyle);
        EXPECT_TRUE(TQXGDIPlusTest::FontIsPrivate(made));
        EXPECT_TRUE(TQXGDIPlusFont::CodePointExists(made, u'\u0033'));
    }
    // The fonts go with the music font that loaded them.
    EXPECT_FALSE(QFontDatabase::families().contains(family));
}

// A fingering written as a text among the notes, whose font usage "Text" the document's ".Fonts"
// section gives the family.
TEST(TaoDiFontConformanceTest, DocumentWritesAFingeringInTheFont)
{
    const TMusicFontProbe probe;
    TZvk4ABCBuffer doc(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Options\r\r.Fonts\rText = ZVK_TaoDi, 12\r\r"
                                      ".Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r1 \"$\" 2 3 4 | $\r\r"
                                      ".Words\r\r.Attachments\r\r.Page\r"));
    TZvk4SimpleBuffer model(&doc);
    ASSERT_FALSE(model.BuildFailed()) << model.BuildError().toStdString();
    EXPECT_TRUE(doc.FontsCheckInfoArray.isEmpty());
    EXPECT_EQ(gZvk4MusicFont->GetFontInfoPtr(fuText)->FamilyName, QStringLiteral("ZVK_TaoDi"));

    TZvk4Symbol* text = nullptr;
    for (int i = 0; i < model.Basic_GetCount() && !text; ++i)
        if (model.Basic_GetSymbolType(i) == sbstText)
            text = model.Basic_GetSymbol(i);
    ASSERT_NE(text, nullptr);
    const auto* rec = static_cast<const TrecZvk4SymbolText*>(text->GetSymbolRecPtr());
    EXPECT_EQ(rec->Text_ABC, QStringLiteral("$"));
    const TZvk4SymbolPathItems items = TZvk4SymbolText::GetPathes(*rec);
    ASSERT_EQ(items.size(), 1);
    const QPainterPath drawn = items[0].APath->ToQPainterPath();
    // A 12 mm fingering: the body 12 mm wide, and its holes as the character's fingering says.
    const QRectF box = drawn.boundingRect();
    EXPECT_NEAR(box.width(), 12.0, 0.05);
    EXPECT_NEAR(box.height(), 12.0 * cBodyHeight / cBodyWidth, 0.05);
    EXPECT_EQ(HoleMismatches(drawn, box, *TaoDiFingering_Find(u'$')), "");
}

// The same fingering as an attached text on a note, in the font usage "AttachText1".
TEST(TaoDiFontConformanceTest, AttachedFingeringDrawsInTheFont)
{
    const TMusicFontProbe probe;
    TZvk4ABCBuffer doc(QStringLiteral(
        "// ZVK-ABC File Ver 1.0\r\r.Options\r\r.Fonts\rAttachText1 = ZVK_TaoDi, 12\r\r"
        ".Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r1 2 3 4 | $\r\r.Words\r\r.Attachments\r"
        "Text@1,1(0.00,-2.60) = AttachText1, $, {}, [U], $FF000000, True, False, DrawOrderNormal\r\r.Page\r"));
    TZvk4SimpleBuffer model(&doc);
    ASSERT_FALSE(model.BuildFailed()) << model.BuildError().toStdString();
    EXPECT_TRUE(doc.FontsCheckInfoArray.isEmpty());
    EXPECT_EQ(gZvk4MusicFont->GetFontInfoPtr(fuAttachText1)->FamilyName, QStringLiteral("ZVK_TaoDi"));
    ASSERT_EQ(model.Attach_GetCount(), 1);
    auto* attached = dynamic_cast<TZvk4SymbolAttachText*>(model.Attach_GetSymbol(0));
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->GetABCText(), QStringLiteral("$"));
    // The text box of a 12 mm fingering: the em high and the body's advance wide (a fallback
    // font's "$" is half as wide).
    const TGPRectF box = attached->CalcBounds();
    EXPECT_NEAR(box.Height, 12.0, 0.05);
    EXPECT_GT(box.Width, 12.0);
    EXPECT_LT(box.Width, 14.0);
}

// A sheet of every glyph with its code point and note, for a human look.
TEST(TaoDiFontConformanceTest, GlyphSheet)
{
    TZvk4MusicFont musicFont;
    const int columns = 4;
    const int cell = 230;
    const int rows = (cZvk4TaoDiFingeringCount + columns - 1) / columns;
    QImage sheet(columns * cell, rows * 150, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        QFont glyphFont(QString::fromUtf16(cZvk4TaoDiFontFamily));
        glyphFont.setPixelSize(180);
        QFont label(QStringLiteral("DejaVu Sans"));
        label.setPixelSize(14);
        static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
        for (int i = 0; i < cZvk4TaoDiFingeringCount; ++i)
        {
            const TrecZvk4TaoDiFingering& f = Zvk4TaoDiFingerings[i];
            const int x = i % columns * cell + 15;
            const int y = i / columns * 150;
            p.setFont(glyphFont);
            p.setPen(Qt::black);
            p.drawText(QPointF(x, y + 125), QString(QChar(f.Unicode)));
            p.setFont(label);
            const QString code = QString::number(int(f.Unicode), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            const QString note = QString::fromLatin1(names[f.MidiNote % 12]) + QString::number(f.MidiNote / 12 - 1);
            p.drawText(QPointF(x, y + 145), QStringLiteral("U+%1  %2").arg(code, note));
        }
    }
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString path = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("TaoDiGlyphsSheet.png"));
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
    // The glyphs were drawn in the fingering font, not a fallback: the first cell's ink is as
    // wide as the body at 180 pixels per em, far wider than a "!" of a text font.
    int left = cell, right = -1;
    for (int y = 0; y < 125; ++y)
        for (int x = 0; x < cell; ++x)
            if (qGray(sheet.pixel(x, y)) < 128)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR(right - left + 1, 180, 3);
}
