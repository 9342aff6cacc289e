// The text form of an automatic ocarina fingering: written and read back by one pair of
// functions, recognised by the attached text, and drawn as the glyph of the ocarina font.

#include "document/TZvk4ABCBuffer.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "symbols/ZvkTaoDiFontTable.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/MusicFontProbe.h"

#include <QImage>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <memory>

namespace
{

TrecZvk4SymbolAttachText Rec(const QString& AText)
{
    TrecZvk4SymbolAttachText r;
    r.SetABCText(AText);
    return r;
}

} // namespace

TEST(TaoDiAutoTextTest, EveryGlyphOfTheFontReadsBack)
{
    for (const TrecZvk4TaoDiFingering& f : Zvk4TaoDiFingerings)
    {
        const QString text = TaoDiAuto_ToABCText(f.Unicode);
        char16_t glyph = 0;
        ASSERT_TRUE(TaoDiAuto_FromABCText(text, glyph)) << text.toStdString();
        EXPECT_EQ(glyph, f.Unicode);
        int unicode = 0;
        EXPECT_TRUE(Rec(text).IsTaoDi_Auto(unicode)) << text.toStdString();
        EXPECT_EQ(unicode, int(f.Unicode));
    }
    EXPECT_EQ(TaoDiAuto_ToABCText(u'\u005C'), QStringLiteral("{tda:005C}"));
}

// Texts a user writes, in whatever font, are not automatic fingerings; nor are near misses.
TEST(TaoDiAutoTextTest, OtherTextsAreNoFingering)
{
    const char* const cTexts[] = {
        "$",            // the glyph itself, as a user writes it in the ocarina font
        "{tda:24}",     // short code
        "{tda:0024}x",  // more after the command
        " {tda:0024}",  // a blank before it
        "{tda:0020}",   // a character the font has no fingering for
        "{tda:005c}",   // the writer's digits are upper case
        "{tda:00G4}",   // not hex
        "{ctd:T12,A1}", // a hand-made fingering
        "",
    };
    for (const char* text : cTexts)
    {
        char16_t glyph = 7;
        EXPECT_FALSE(TaoDiAuto_FromABCText(QString::fromUtf8(text), glyph)) << text;
        EXPECT_EQ(glyph, 0) << text;
        int unicode = 7;
        EXPECT_FALSE(Rec(QString::fromUtf8(text)).IsTaoDi_Auto(unicode)) << text;
        EXPECT_EQ(unicode, 0) << text;
    }
}

// Attached to a note, the fingering is the ocarina body 1.6 times the usage's size wide, whatever
// font the usage has.
TEST(TaoDiAutoTextTest, DrawsTheOcarinaGlyph)
{
    const TMusicFontProbe probe;
    TZvk4ABCBuffer doc(QStringLiteral(
        "// ZVK-ABC File Ver 1.0\r\r.Options\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r1 2 3 4 | $\r\r"
        ".Words\r\r.Attachments\r"
        "Text@1,1(0.00,-3.20) = AttachText1, {tda:0024}, {}, [U], $FF000000, True, False, DrawOrderNormal\r"
        "Text@1,2(0.00,-3.20) = AttachText1, $, {}, [U], $FF000000, True, False, DrawOrderNormal\r\r.Page\r"));
    TZvk4SimpleBuffer model(&doc);
    ASSERT_FALSE(model.BuildFailed()) << model.BuildError().toStdString();
    EXPECT_EQ(doc.GetInvalidLinesCount(), 0);
    ASSERT_EQ(model.Attach_GetCount(), 2);
    int unicode = 0;
    EXPECT_TRUE(model.Attach_IsAttachText_TaoDi_Auto(0, unicode));
    EXPECT_EQ(unicode, 0x24);
    EXPECT_FALSE(model.Attach_IsAttachText_TaoDi_Auto(1, unicode));

    bool bKeyEtc = false;
    const TZvk4SymbolPathItems items = Rec(QStringLiteral("{tda:0024}")).GetPathes(bKeyEtc);
    ASSERT_FALSE(items.empty());
    QRectF box;
    for (const auto& item : items)
        if (item.APath)
            box = box.united(item.APath->ToQPainterPath().boundingRect());
    const float size = 1.6f * FontUsage_GetFontSize(fuAttachText1);
    EXPECT_NEAR(box.width(), size, size * 0.02);
    EXPECT_NEAR(box.height(), size * 658.0 / 1000.0, size * 0.02);
}
