/*
 * Pins down how a requested font name becomes a usable font and which metrics, styles and outlines
 * come from it. A name goes through the alias table to an installed family, a family gives a font
 * in a size, style and unit, and the metric, glyph and path helpers work on that font. The tests
 * compare the results with values read from the font files or with fixed design-unit numbers, so
 * they depend on those exact fonts being installed. Further tests cover fonts loaded from memory,
 * conversion to and from QFont, and the fallback to Arial when a family or style is missing.
 */
#include "foundation/TQXGDIPlusFont.h"

#include "foundation/TQXGDIPlusTest.h"
#include "platform/FontAliasTable.h"
#include "platform/IGPGraphicsPath.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>

#include <gtest/gtest.h>

namespace
{
const QString cYaHei = QStringLiteral("微软雅黑");

// Font tables store numbers with the high byte first, whatever the machine. The offset counts
// bytes and must leave two bytes before the end of the table.
int ReadU16(const QByteArray& table, int offset)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}
} // namespace

// Every alias must resolve to the font file it names, so metrics are the same on every machine.
TEST(FontAliasTableTest, EveryAliasResolvesToItsPinnedFontFile)
{
    for (const TrecFontAliasItem& item : TFontAliasTable::Items())
    {
        SCOPED_TRACE(item.RequestedName.toStdString());
        ASSERT_TRUE(QFile::exists(item.FontFile));
        // The file is registered just long enough to read its family names, and removed again
        // before the family is created through the alias.
        const int id = QFontDatabase::addApplicationFont(item.FontFile);
        ASSERT_GE(id, 0);
        EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(item.InstalledFamily));
        QFontDatabase::removeApplicationFont(id);

        // Asking in lower case shows that the lookup ignores case, while the family still reports
        // the spelling used in the table.
        const PGPFontFamily family = IGPFontFamily::Create(item.RequestedName.toLower());
        ASSERT_TRUE(family);
        EXPECT_EQ(family->GetFamilyName(), item.RequestedName);
        EXPECT_EQ(family->GetInstalledFamilyName(), item.InstalledFamily);
        EXPECT_EQ(family->IsForcedBold(), item.bBold);

        // The size of 100 has no influence here, because font tables and units per em are in
        // design units.
        const QRawFont fromFile(item.FontFile, 100.0);
        ASSERT_TRUE(fromFile.isValid());
        const QByteArray os2 = fromFile.fontTable("OS/2");
        TrecGPFontDesignMetrics m;
        // An alias marked bold names a bold font file, so the bold face has to be asked for to
        // compare like with like.
        ASSERT_TRUE(family->GetDesignMetrics(item.bBold ? FontStyleBold : FontStyleRegular, m));
        EXPECT_EQ(m.UnitsPerEm, qRound(fromFile.unitsPerEm()));
        // In the OS/2 table the Windows ascent is at byte 74 and the Windows descent at byte 76.
        // These two set the cell height used by the metric tests below.
        EXPECT_EQ(m.WinAscent, ReadU16(os2, 74));
        EXPECT_EQ(m.WinDescent, ReadU16(os2, 76));
    }
}

TEST(FontAliasTableTest, TheNamedFamiliesHaveTheExpectedStandIns)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},       {"微软雅黑", "Noto Sans CJK SC"},      {"微软雅黑 Bold", "Noto Sans CJK SC"},
        {"仿宋", "Noto Serif CJK SC"},      {"仿宋_GB2312", "Noto Serif CJK SC"}, {"楷体", "AR PL UKai CN"},
        {"楷体_GB2312", "AR PL UKai CN"},   {"Courier New", "Liberation Mono"},   {"Tahoma", "DejaVu Sans"},
        {"Liberation Serif", "Liberation Serif"},
        {"宋体", "Noto Serif CJK SC"},      {"SIMSUN", "Noto Serif CJK SC"},      {"新宋体", "Noto Serif CJK SC"},
        {"华文中宋", "Noto Serif CJK SC"},  {"华文仿宋", "Noto Serif CJK SC"},    {"黑体", "Noto Sans CJK SC"},
        {"华文细黑", "Noto Sans CJK SC"},   {"幼圆", "Noto Sans CJK SC"},         {"华文琥珀", "Noto Sans CJK SC"},
        {"华文楷体", "AR PL UKai CN"},      {"华文行楷", "AR PL UKai CN"},        {"隶书", "AR PL UKai CN"},
        {"华文隶书", "AR PL UKai CN"},      {"华文新魏", "AR PL UKai CN"},
    };
    for (const auto& [asked, installed] : cases)
    {
        EXPECT_EQ(TFontAliasTable::InstalledFamilyName(QString::fromUtf8(asked)), QString::fromUtf8(installed)) << asked;
        EXPECT_TRUE(TFontAliasTable::FamilyIsAvailable(QString::fromUtf8(asked))) << asked;
    }
    EXPECT_FALSE(TFontAliasTable::FamilyIsAvailable(QStringLiteral("No Such Family")));
    EXPECT_FALSE(TFontAliasTable::FamilyIsAvailable(QString()));
}

TEST(TQXGDIPlusFontTest, CreateFontDetailReportsNameAndStyle)
{
    struct Case
    {
        const char* family;
        int style;
        bool bDefault;
        bool nameOk;
        bool styleOk;
        const char* resultFamily; // nullptr: no font
        int resultStyle;
    };
    // Style 3 is bold (1) plus italic (2). With the default allowed, an unknown family yields a
    // regular Arial, so the bold asked for is dropped, and both flags still report failure.
    // Without it there is no font at all.
    const Case cases[] = {
        {"Liberation Sans", FontStyleBold | FontStyleItalic, false, true, true, "Liberation Sans", 3},
        {"微软雅黑", FontStyleItalic, false, true, true, "微软雅黑", FontStyleItalic},
        {"arial", FontStyleUnderline, false, true, true, "Arial", FontStyleUnderline},
        {"No Such Family", FontStyleBold, false, false, false, nullptr, 0},
        {"No Such Family", FontStyleBold, true, false, false, "Arial", 0},
        {"", 0, true, false, false, "Arial", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.family << " default " << c.bDefault);
        // Both flags start at the opposite of the expected value, so a call that forgets to write
        // them fails the test.
        bool nameOk = !c.nameOk;
        bool styleOk = !c.styleOk;
        const PGPFont f = TQXGDIPlusFont::CreateFont_Detail(QString::fromUtf8(c.family), 3.5f, TGPFontStyle(c.style),
                                                            UnitMillimeter, c.bDefault, nameOk, styleOk);
        EXPECT_EQ(nameOk, c.nameOk);
        EXPECT_EQ(styleOk, c.styleOk);
        if (!c.resultFamily)
        {
            EXPECT_FALSE(f);
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->GetFamilyName(), QString::fromUtf8(c.resultFamily));
        EXPECT_EQ(int(f->GetStyle()), c.resultStyle);
        // Size and unit must come through unchanged for the default font too.
        EXPECT_FLOAT_EQ(f->GetSize(), 3.5f);
        EXPECT_EQ(f->GetUnit(), UnitMillimeter);
    }
}

TEST(TQXGDIPlusFontTest, CreateFontFallsBackToArial)
{
    // A missing family keeps the style asked for.
    PGPFont f = TQXGDIPlusFont::CreateFont(QStringLiteral("No Such Family"), 4.0f, FontStyleBold, UnitPoint);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetFamilyName(), QStringLiteral("Arial"));
    // Here the style asked for survives the change of family, unlike in the null-family case
    // below.
    EXPECT_EQ(f->GetStyle(), FontStyleBold);
    EXPECT_EQ(f->GetUnit(), UnitPoint);

    // A font the family refuses (here: no size) gives a regular Arial.
    f = TQXGDIPlusFont::CreateFont(IGPFontFamily::Create(cYaHei), 0.0f, FontStyleBold, UnitMillimeter);
    // A size of 0 gives no font at all; Arial does not step in for an unusable size.
    EXPECT_FALSE(f);
    f = TQXGDIPlusFont::CreateFont(PGPFontFamily(), 3.0f, FontStyleBold, UnitMillimeter);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetFamilyName(), QStringLiteral("Arial"));
    // With no family to start from, the fallback is regular although bold was asked for.
    EXPECT_EQ(f->GetStyle(), FontStyleRegular);
}

TEST(TQXGDIPlusFontTest, DesignMetricsOfTheDefaultFamilies)
{
    struct Case
    {
        const char* family;
        int upem, ascent, descent, spacing;
    };
    // Line spacing can exceed ascent plus descent: Arial has 1854 + 434 = 2288 against 2355, a gap
    // of 67 units. For the second family the sum 1160 + 288 is exactly the spacing of 1448.
    const Case cases[] = {
        {"Arial", 2048, 1854, 434, 2355},
        {"微软雅黑", 1000, 1160, 288, 1448},
        {"仿宋", 1000, 1151, 286, 1437},
        {"楷体", 1024, 997, 133, 1136},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.family);
        int upem = 0, ascent = 0, descent = 0, spacing = 0;
        ASSERT_TRUE(TQXGDIPlusFont::GetFontMetrics(IGPFontFamily::Create(QString::fromUtf8(c.family)), FontStyleRegular,
                                                   upem, ascent, descent, spacing));
        EXPECT_EQ(upem, c.upem);
        EXPECT_EQ(ascent, c.ascent);
        EXPECT_EQ(descent, c.descent);
        EXPECT_EQ(spacing, c.spacing);

        const PGPFont font = TQXGDIPlusFont::CreateFont(QString::fromUtf8(c.family), 5.0f, FontStyleRegular, UnitMillimeter);
        float fa = 0, fd = 0, fs = 0, perUnit = 0;
        ASSERT_TRUE(TQXGDIPlusFont::GetFontMetrics(font, fa, fd, fs, perUnit));
        // One design unit is the font size divided by the units per em. Arial at 5 mm has 5 / 2048
        // mm per unit, so its ascent of 1854 units is about 4.53 mm.
        EXPECT_FLOAT_EQ(perUnit, 5.0f / float(c.upem));
        EXPECT_FLOAT_EQ(fa, float(c.ascent) * perUnit);
        EXPECT_FLOAT_EQ(fs, float(c.spacing) * perUnit);
        EXPECT_FLOAT_EQ(TQXGDIPlusFont::GetFontMetrics_WinDescent(font), float(c.descent) * perUnit);
    }
    // The values start at 1 to show that a failed call resets its output to 0 instead of leaving
    // it alone.
    int upem = 1, ascent = 1, descent = 1, spacing = 1;
    EXPECT_FALSE(TQXGDIPlusFont::GetFontMetrics(PGPFontFamily(), FontStyleRegular, upem, ascent, descent, spacing));
    EXPECT_EQ(upem, 0);
    EXPECT_EQ(TQXGDIPlusFont::GetFontMetrics_WinAscent(nullptr), 0.0f);
}

TEST(TQXGDIPlusFontTest, PlatformFontSizesAreWholePointsAndBack)
{
    // Millimetres are turned into points and rounded to the nearest whole one: 3.7 * 72 / 25.4 =
    // 10.49 gives 10, 3.5 gives 9.92 and so also 10, and 4.5 gives 12.76 and so 13. Going to a
    // platform font and back can therefore change the size.
    const std::pair<float, double> cases[] = {{3.7f, 10.0}, {3.5f, 10.0}, {4.5f, 13.0}, {2.2049f, 6.0}};
    for (const auto& [mm, pt] : cases)
    {
        const auto f = TQXGDIPlusFont::CreateGDIFontFromGDIPlusFont(
            TQXGDIPlusFont::CreateFont(cYaHei, mm, TGPFontStyle(FontStyleBold | FontStyleStrikeout), UnitMillimeter));
        ASSERT_TRUE(f);
        EXPECT_DOUBLE_EQ(f->pointSizeF(), pt) << mm;
        EXPECT_EQ(f->family(), cYaHei);
        EXPECT_TRUE(f->bold());
        EXPECT_FALSE(f->italic());
        EXPECT_TRUE(f->strikeOut());
    }
    EXPECT_EQ(TQXGDIPlusFont::CreateGDIFontFromGDIPlusFont(nullptr), nullptr);

    QFont qf(QStringLiteral("Arial"));
    qf.setPointSizeF(10.0);
    qf.setItalic(true);
    qf.setUnderline(true);
    const PGPFont back = TQXGDIPlusFont::CreateGDIPLusFontFromGDIFont(qf);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFamilyName(), QStringLiteral("Arial"));
    // 10 points are 10 * 25.4 / 72 = 3.5278 mm.
    EXPECT_NEAR(back->GetSize(), 3.5278f, 1e-4f);
    EXPECT_EQ(int(back->GetStyle()), FontStyleItalic | FontStyleUnderline);
    EXPECT_EQ(back->GetUnit(), UnitMillimeter);

    // A font sized in pixels keeps its size (24 px at 96 per inch).
    QFont px(QStringLiteral("Arial"));
    // A QFont sized in pixels has no point size and answers -1 for it, so the conversion has to
    // use the pixel size: 24 / 96 * 25.4 = 6.35 mm.
    px.setPixelSize(24);
    const PGPFont fromPx = TQXGDIPlusFont::CreateGDIPLusFontFromGDIFont(px);
    ASSERT_TRUE(fromPx);
    EXPECT_NEAR(fromPx->GetSize(), 6.35f, 1e-4f);

    qf.setFamily(QStringLiteral("No Such Family"));
    bool nameOk = true, styleOk = true;
    // The flags start as true, so the call itself must clear both when the family is unknown and
    // no default is allowed.
    EXPECT_FALSE(TQXGDIPlusFont::CreateGDIPLusFontFromGDIFont_Detail(qf, false, nameOk, styleOk));
    EXPECT_FALSE(nameOk);
    EXPECT_FALSE(styleOk);
}

TEST(TQXGDIPlusFontTest, StyleConversionsKeepTheLowFourBits)
{
    // Bold is 1 and strikeout is 8, which makes 9; the extra bits 0x30 must be masked off.
    EXPECT_EQ(int(TQXGDIPlusFont::GetGPFontStyleFromVCLFontStyles(TFontStyles(fsBold | fsStrikeOut | 0x30))), 9);
    // The low four bits of 0x1F6 are 6, that is italic (2) plus underline (4).
    EXPECT_EQ(int(TQXGDIPlusFont::GetVCLFontStylesFromGPFontStyle(TGPFontStyle(0x1F6))), fsItalic | fsUnderline);
}

TEST(TQXGDIPlusFontTest, CodePointExistsOnlyForVisibleGlyphsOfTheFontItself)
{
    const PGPFont arial = TQXGDIPlusFont::CreateFont(QStringLiteral("Arial"), 3.0f, FontStyleRegular, UnitMillimeter);
    const PGPFont yaHei = TQXGDIPlusFont::CreateFont(cYaHei, 3.0f, FontStyleRegular, UnitMillimeter);
    EXPECT_TRUE(TQXGDIPlusFont::CodePointExists(arial, u'A'));
    // A space has a code point but no visible outline, so it counts as missing.
    EXPECT_FALSE(TQXGDIPlusFont::CodePointExists(arial, u' '));
    EXPECT_FALSE(TQXGDIPlusFont::CodePointExists(arial, u'我'));
    EXPECT_TRUE(TQXGDIPlusFont::CodePointExists(yaHei, u'我'));
    EXPECT_FALSE(TQXGDIPlusFont::CodePointExists(yaHei, u' '));
    EXPECT_FALSE(TQXGDIPlusFont::CodePointExists(nullptr, u'A'));
}

TEST(TQXGDIPlusFontTest, InstalledFontsListIncludesTheAliasedNames)
{
    const QStringList list = TQXGDIPlusFont::GetInstalledFontsList();
    // The list has to offer real family names and alias names side by side.
    for (const char* name : {"Liberation Sans", "Arial", "微软雅黑", "楷体_GB2312", "Noto Serif CJK SC"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(name))) << name;
    // A name must not be listed twice, even if it could come from more than one source.
    EXPECT_EQ(list.count(QStringLiteral("Arial")), 1);
}

TEST(TQXGDIPlusPrivateFontCollectionTest, LoadsFontsAndAnswersEmptyItemsOutOfRange)
{
    TQXGDIPlusPrivateFontCollection collection;
    EXPECT_EQ(collection.GetFontInfoCount(), 0);
    // A failed load returns -1 and takes up no index, so the first successful load below still
    // gets index 0.
    EXPECT_EQ(collection.AddResouceFile(QStringLiteral("NoSuchResource")), -1);
    EXPECT_EQ(collection.AddMemoryFont(QByteArray("not a font"), QStringLiteral("Bad")), -1);
    EXPECT_EQ(collection.GetFontInfoCount(), 0);

    QFile file(QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(collection.AddMemoryFont(file.readAll(), QStringLiteral("Narrow")), 0);
    ASSERT_EQ(collection.GetFontInfoCount(), 1);
    const TQXGDIPlusPrivateFontInfoItem item = collection.GetFontInfoItem(0);
    // FileName is the label passed by the caller, while FamilyName is read from the font data.
    EXPECT_EQ(item.FileName, QStringLiteral("Narrow"));
    EXPECT_EQ(item.FamilyName, QStringLiteral("Liberation Sans Narrow"));
    ASSERT_TRUE(item.Family);
    EXPECT_TRUE(TQXGDIPlusFont::CreateFont(item.Family, 3.0f, FontStyleBold, UnitMillimeter));

    // These are the indexes on either side of the only valid one, 0. Both must give an empty item,
    // not a failure.
    for (int index : {-1, 1})
    {
        const TQXGDIPlusPrivateFontInfoItem empty = collection.GetFontInfoItem(index);
        EXPECT_TRUE(empty.FileName.isEmpty());
        EXPECT_TRUE(empty.FamilyName.isEmpty());
        EXPECT_FALSE(empty.Family);
    }
}

// BoldOnly.ttf holds the family "SoVerse Bold Only" with a bold face and nothing else.
TEST(TQXGDIPlusPrivateFontCollectionTest, AFamilyWithoutARegularFaceLacksTheOtherStyles)
{
    TQXGDIPlusPrivateFontCollection collection;
    QFile file(QStringLiteral(SOVERSE_TEST_DATA_DIR "/fonts/BoldOnly.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_EQ(collection.AddMemoryFont(file.readAll(), QStringLiteral("BoldOnly")), 0);
    const QString family = collection.GetFontInfoItem(0).FamilyName;
    EXPECT_EQ(family, QStringLiteral("SoVerse Bold Only"));

    // Underline needs no face of its own, so bold with underline is available. Regular and italic
    // would each need a face that the font lacks.
    const std::pair<int, bool> cases[] = {{FontStyleBold, true},
                                          {FontStyleBold | FontStyleUnderline, true},
                                          {FontStyleRegular, false},
                                          {FontStyleItalic, false}};
    for (const auto& [style, available] : cases)
    {
        SCOPED_TRACE(style);
        // The family is found by name in every case, so only styleOk tells a missing face from a
        // missing family.
        bool nameOk = false, styleOk = !available;
        const PGPFont f = TQXGDIPlusFont::CreateFont_Detail(family, 3.0f, TGPFontStyle(style), UnitMillimeter, false,
                                                            nameOk, styleOk);
        EXPECT_TRUE(nameOk);
        EXPECT_EQ(styleOk, available);
        EXPECT_EQ(f != nullptr, available);
    }
    // The family-name creation falls back to a regular "Arial".
    const PGPFont fallback = TQXGDIPlusFont::CreateFont(family, 3.0f, FontStyleItalic, UnitMillimeter);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->GetFamilyName(), QStringLiteral("Arial"));
    // The italic is dropped here, whereas an unknown family name keeps the requested style in its
    // fallback.
    EXPECT_EQ(fallback->GetStyle(), FontStyleRegular);
}

TEST(TQXGDIPlusTestTest, OnlyTheProgramFamiliesArePrivate)
{
    // A font reached through the alias table is not a private one, and null arguments must simply
    // answer false.
    EXPECT_FALSE(TQXGDIPlusTest::FontIsPrivate(
        TQXGDIPlusFont::CreateFont(QStringLiteral("Arial"), 3.0f, FontStyleRegular, UnitMillimeter)));
    EXPECT_FALSE(TQXGDIPlusTest::FontIsPrivate(nullptr));
    EXPECT_FALSE(TQXGDIPlusTest::FontFamilyIsPrivate(nullptr));
}

TEST(TQXGDIPlusTestTest, PathDataTypesBecomePathPointTypes)
{
    TrecGDIPathData data;
    data.Pts = {{0, 0}, {100, 0}, {100, 100}, {200, 0}, {300, 100}, {300, 200}, {200, 200}, {100, 300}};
    // Type 6 starts a figure, 2 is a line and 4 a curve point; an added 1 closes the figure. In
    // the result these become 0, 1 and 3, with 128 added for closing, so 3 turns into 129.
    data.types = {6, 2, 3, 6, 4, 4, 4, 3};
    data.count = int(data.Pts.size());
    const PGPGraphicsPath path = data.ToGDIPlusPath(TGPPointF(10.0f, 20.0f), 0.01f);
    ASSERT_TRUE(path);
    const std::vector<std::uint8_t> expected = {0, 1, 129, 0, 3, 3, 3, 129};
    EXPECT_EQ(path->GetPathTypes(), expected);
    // Points are scaled first and then shifted: 100 * 0.01 + 10 = 11 and 100 * 0.01 + 20 = 21.
    EXPECT_FLOAT_EQ(path->GetPathPoints()[2].X, 11.0f);
    EXPECT_FLOAT_EQ(path->GetPathPoints()[2].Y, 21.0f);

    // The count decides how much is converted, not the length of the vectors, which are still full
    // here. The result is an empty path, not null.
    data.count = 0;
    EXPECT_EQ(data.ToGDIPlusPath(TGPPointF(), 1.0f)->GetPointCount(), 0);
}

TEST(TQXGDIPlusTestTest, OutlineAndBoxMatchTheLayersOwn)
{
    const PGPFont font = TQXGDIPlusFont::CreateFont(QStringLiteral("Arial"), 4.0f, FontStyleRegular, UnitMillimeter);
    const PGPGraphicsPath gdi = TQXGDIPlusTest::CreatePathFromString_ByGDI_ByFont(font, QStringLiteral("H"), TGPPointF(5, 7));
    ASSERT_TRUE(gdi);
    const TGPRectF b = gdi->GetBounds();
    // "H": left side bearing 164 units, cap height 1409 units above the baseline (cell ascent 1854).
    EXPECT_NEAR(b.X, 5.0f + 164.0f * 4.0f / 2048.0f, 0.02f);
    EXPECT_NEAR(b.Y, 7.0f + (1854.0f - 1409.0f) * 4.0f / 2048.0f, 0.03f);

    // Two lines: widest line, two cell heights.
    const TGPRectF box = TQXGDIPlusTest::MeasureStringAtLT_ByGDI(nullptr, QStringLiteral("88\r\n8"), font, TGPPointF(1, 2));
    EXPECT_FLOAT_EQ(box.X, 1.0f);
    EXPECT_FLOAT_EQ(box.Y, 2.0f);
    // The first line is the wider one, with two digits of 1139 units each, about 4.45 mm together.
    EXPECT_NEAR(box.Width, 2.0f * 1139.0f * 4.0f / 2048.0f, 1e-3f);
    // A line is as high as the cell, 1854 + 434 = 2288 units, and not the line spacing of 2355.
    // Two lines make about 8.94 mm.
    EXPECT_NEAR(box.Height, 2.0f * 2288.0f * 4.0f / 2048.0f, 1e-3f);
    EXPECT_EQ(TQXGDIPlusTest::MeasureStringAtLT_ByGDI(nullptr, QStringLiteral("8"), nullptr, TGPPointF()), TGPRectF());
}
