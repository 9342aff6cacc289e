// The font-usage layer over the music font, the lyric line spacing that depends on it, the
// program-wide underline width and the font caches in the program-wide cache reset.

#include <gtest/gtest.h>

#include <QImage>

#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/ZvkUnderlineWidthCoef.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

namespace
{

// The tests need the real DejaVu families: family names are compared with these strings, and the
// line spacing test relies on DejaVu lines being taller than the em.
const QString cSans = QStringLiteral("DejaVu Sans");
const QString cSerif = QStringLiteral("DejaVu Serif");

// Gives each test a fresh music font, installed as the program-wide gZvk4MusicFont, and a small
// graphics in millimetres to build paths on. The FontUsage functions find their font through that
// global, so a test can set fonts through them and inspect the result through Font().
class FontUsageRoutinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FImage = QImage(64, 64, QImage::Format_ARGB32);
        FGraphics = IGPGraphics::FromImage(&FImage);
        FGraphics->SetPageUnit(UnitMillimeter);
        // Kept so that TearDown can put back whatever font was installed before the test.
        FPrevious = gZvk4MusicFont;
        FFont = std::make_unique<TZvk4MusicFont>();
        // The global only borrows the font; FFont stays the owner.
        gZvk4MusicFont = FFont.get();
        // The document options are shared by the whole program, so values left by another test
        // must not leak in. TearDown resets them for the same reason.
        DocOptions_Current().SetToDefault();
    }
    void TearDown() override
    {
        // FFont is destroyed together with the fixture, after TearDown. Without this line the
        // global would point to a deleted font.
        gZvk4MusicFont = FPrevious;
        DocOptions_Current().SetToDefault();
    }

    IGPGraphics* g() { return FGraphics.get(); }
    TZvk4MusicFont& Font() { return *FFont; }

    // Declared before FGraphics, which draws on it: members are destroyed in reverse order, so the
    // graphics goes first and the image outlives it.
    QImage FImage;
    PGPGraphics FGraphics;
    std::unique_ptr<TZvk4MusicFont> FFont;
    TZvk4MusicFont* FPrevious = nullptr;
};

} // namespace

TEST_F(FontUsageRoutinesTest, NothingWithoutTheMusicFont)
{
    // Only the global is cleared. The font object lives on, which lets the test fill its variables
    // from it and later check that it was left alone.
    gZvk4MusicFont = nullptr;
    // The outputs start out non-null, so the null checks below prove that a failed call clears
    // them and does not merely leave them as they were.
    PGPFont font = Font().GetCoreFont();
    PGPFontFamily family = Font().GetCoreFont_FontInfoPtr()->Family;
    EXPECT_FALSE(FontUsage_GetFont(fuCore, font));
    EXPECT_EQ(font, nullptr);
    EXPECT_FALSE(FontUsage_GetYaHeiBoldFont(font));
    EXPECT_EQ(FontUsage_CreateGDIFont(fuCore), nullptr);
    EXPECT_EQ(FontUsage_GetFontInfoPtr(fuCore), nullptr);
    EXPECT_EQ(FontUsage_GetFamilyName(fuCore), QString());
    EXPECT_EQ(FontUsage_GetFamily(fuCore), nullptr);
    EXPECT_EQ(FontUsage_GetFontSize(fuCore), 0.0f);
    EXPECT_FALSE(FontUsage_GetFontAndFamily(fuCore, font, family));
    EXPECT_EQ(family, nullptr);
    EXPECT_FALSE(FontUsage_SetFontSize(fuCore, 3.0f));
    // These calls report nothing back. They have to return quietly without a music font; the last
    // check of the test shows that the lyric font was not set behind the global's back.
    FontUsage_SetFontInfo(fuLyric, cSans, FontStyleRegular, 4.0f);
    FontUsage_SetAllToDefault();
    FontUsage_ClearAllCachedTextPaths();
    FontUsage_ClearCachedCoreCharPaths();

    TZvk4DestGraphicsGuard guard(g());
    PGPGraphicsPath path = IGPGraphicsPath::Create();
    // A non-empty start value, so that the check below shows the bounds being reset.
    TGPRectF bounds(1, 2, 3, 4);
    FontUsage_GetCachedTextPath_AtLT(fuCore, QStringLiteral("1"), TGPPointF(5, 5), path, false, bounds);
    EXPECT_EQ(path, nullptr);
    EXPECT_TRUE(bounds.IsEmptyArea());
    EXPECT_FALSE(Font().GetFontInfoPtr(fuLyric)->IsAssigned());
}

TEST_F(FontUsageRoutinesTest, UsagesWithoutAFontFallBackToTheDefaultItem)
{
    // nothing at all for fuLyric while fuDefault has no font either
    PGPFont font;
    PGPFontFamily family;
    EXPECT_FALSE(FontUsage_GetFont(fuLyric, font));
    EXPECT_FALSE(FontUsage_GetFontAndFamily(fuLyric, font, family));
    EXPECT_EQ(FontUsage_GetFontSize(fuLyric), 0.0f);
    EXPECT_FALSE(FontUsage_SetFontSize(fuLyric, 4.0f));

    FontUsage_SetFontInfo(fuDefault, cSerif, FontStyleBold, 3.5f);
    const TrecZvk4CachedFontInfoItem* def = Font().GetFontInfoPtr(fuDefault);
    // Pointer equality: the fallback hands out the default item itself, so a later change of the
    // default font also reaches the usages that have none of their own.
    EXPECT_EQ(FontUsage_GetFontInfoPtr(fuLyric), def);
    EXPECT_EQ(FontUsage_GetFamilyName(fuLyric), cSerif);
    EXPECT_FLOAT_EQ(FontUsage_GetFontSize(fuLyric), 3.5f);
    ASSERT_TRUE(FontUsage_GetFontAndFamily(fuLyric, font, family));
    EXPECT_EQ(font, def->Font);
    EXPECT_EQ(family, def->Family);
    EXPECT_EQ(FontUsage_GetFamily(fuLyric), def->Family);

    // a usage of its own is its own item
    FontUsage_SetFontInfo(fuLyric, cSans, FontStyleRegular, 4.0f);
    EXPECT_EQ(FontUsage_GetFontInfoPtr(fuLyric), Font().GetFontInfoPtr(fuLyric));
    EXPECT_EQ(FontUsage_GetFamilyName(fuLyric), cSans);
    ASSERT_TRUE(FontUsage_GetFont(fuLyric, font));
    EXPECT_EQ(font, Font().GetFont(fuLyric));

    // the window-system font has the family and style, its size in points
    const std::unique_ptr<QFont> gdi = FontUsage_CreateGDIFont(fuDefault);
    ASSERT_NE(gdi, nullptr);
    EXPECT_EQ(gdi->family(), cSerif);
    EXPECT_TRUE(gdi->bold());
    // 3.5 mm are 3.5 / 25.4 * 72 = 9.92 points. The tolerance of 0.6 leaves room for a size
    // rounded to 10 points.
    EXPECT_NEAR(gdi->pointSizeF(), 3.5 / 25.4 * 72, 0.6);

    // no YaHei font here: the default usage's font
    ASSERT_TRUE(FontUsage_GetYaHeiBoldFont(font));
    EXPECT_EQ(font, def->Font);
}

TEST_F(FontUsageRoutinesTest, SettingAFontForgetsOnlyThatUsagesTextPaths)
{
    FontUsage_SetFontInfo(fuLyric, cSans, FontStyleRegular, 4.0f);
    TrecZvk4FontInfo title;
    title.Initialize(cSerif, 5.0f, FontStyleItalic);
    FontUsage_SetFontInfo(fuTitle, title);
    EXPECT_EQ(Font().GetFontInfoPtr(fuTitle)->FamilyName, cSerif);
    EXPECT_EQ(Font().GetFont(fuTitle)->GetStyle(), FontStyleItalic);

    TZvk4DestGraphicsGuard guard(g());
    PGPGraphicsPath path;
    TGPRectF bounds;
    // Two lyric entries with the title between them, so that dropping the lyric paths has to
    // remove entries on both sides of one that stays.
    FontUsage_GetCachedTextPath_AtLT(fuLyric, QStringLiteral("la"), TGPPointF(), path, false, bounds);
    FontUsage_GetCachedTextPath_AtLT(fuTitle, QStringLiteral("Title"), TGPPointF(), path, false, bounds);
    FontUsage_GetCachedTextPath_AtLT(fuLyric, QStringLiteral("li"), TGPPointF(), path, false, bounds);
    ASSERT_EQ(Font().CachedTextPathArray_GetItemCount(), 3);

    // the record form, then the size setter: each drops the lyric entries and keeps the title's
    FontUsage_SetFontInfo(fuLyric, cSerif, FontStyleBold, 4.5f);
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 1);
    // The key consists of usage, text, point and reference position. The AtLT call stores its
    // entry under rpLeftTop, and as the sole survivor the title now sits at index 0.
    EXPECT_EQ(Font().CachedTextPathArray_IndexOf({fuTitle, QStringLiteral("Title"), TGPPointF(), rpLeftTop}), 0);
    // Puts a lyric path back into the cache. Without it the count of 1 after the size change would
    // hold even if the setter dropped nothing.
    FontUsage_GetCachedTextPath_AtLT(fuLyric, QStringLiteral("la"), TGPPointF(), path, false, bounds);
    ASSERT_TRUE(FontUsage_SetFontSize(fuLyric, 6.0f));
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 1);
    // The size setter changes the size alone: family and style are still those of the preceding
    // call.
    EXPECT_EQ(FontUsage_GetFamilyName(fuLyric), cSerif);
    EXPECT_EQ(Font().GetFont(fuLyric)->GetStyle(), FontStyleBold);
    EXPECT_FLOAT_EQ(FontUsage_GetFontSize(fuLyric), 6.0f);
    // the title keeps its font
    EXPECT_FLOAT_EQ(FontUsage_GetFontSize(fuTitle), 5.0f);
}

TEST_F(FontUsageRoutinesTest, TheMusicFontKeepsItsFamilyAtANewSize)
{
    ASSERT_TRUE(FontUsage_SetFontSize(fuCore, 9.0f));
    EXPECT_EQ(FontUsage_GetFamilyName(fuCore), QStringLiteral("ZvkCore"));
    EXPECT_FLOAT_EQ(FontUsage_GetFontSize(fuCore), 9.0f);
    // The size per design unit has to follow the new size: 9 / 1000 = 0.009.
    EXPECT_NEAR(Font().GetCoreFont_FontInfoPtr()->FontSizePerDesignUnit, 0.009f, 1e-6f);
}

TEST_F(FontUsageRoutinesTest, AllUsagesButTheMusicFontToTheDefaults)
{
    // Moves one usage away from its default first, so that the reset has something to undo.
    FontUsage_SetFontInfo(fuText, cSans, FontStyleBold, 9.0f);
    FontUsage_SetAllToDefault();
    // The expected values come from a separate record filled with the defaults, not from the font
    // under test.
    TrecZvk4FontInfos defaults;
    defaults.SetToDefault_Init();
    // Starts at fuDefault because fuCore, the music font, is left out of the reset; its family and
    // size are checked after the loop.
    for (int u = fuDefault; u < cZvk4FontUsageCount; ++u)
    {
        const TrecZvk4CachedFontInfoItem* item = Font().GetFontInfoPtr(TZvk4FontUsage(u));
        ASSERT_TRUE(item->IsAssigned()) << u;
        EXPECT_EQ(item->FamilyName_Init, defaults.Value[u].FamilyName) << u;
        EXPECT_NEAR(item->Font->GetSize(), defaults.Value[u].Size, 0.01f) << u;
    }
    EXPECT_EQ(FontUsage_GetFamilyName(fuCore), QStringLiteral("ZvkCore"));
    EXPECT_FLOAT_EQ(FontUsage_GetFontSize(fuCore), 6.0f);
}

TEST_F(FontUsageRoutinesTest, TextPathsOnTheCurrentDestination)
{
    FontUsage_SetFontInfo(fuText, cSans, FontStyleRegular, 5.0f);
    const TGPPointF pt(10, 20);
    PGPGraphicsPath path;
    TGPRectF bounds;

    // no destination: nothing, and nothing cached
    FontUsage_GetCachedTextPath_AtPos(fuText, QStringLiteral("Ag"), pt, path, false, bounds, rpMiddleBaseline);
    EXPECT_EQ(path, nullptr);
    EXPECT_TRUE(bounds.IsEmptyArea());
    FontUsage_GetTextPath_AtPos_Scale(fuText, QStringLiteral("Ag"), pt, path, false, bounds, 2, 2, rpLeftTop);
    EXPECT_EQ(path, nullptr);
    EXPECT_TRUE(bounds.IsEmptyArea());
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 0);

    // Installs g() as the current destination until the end of the test. The calls above must stay
    // ahead of this line, as they test the state without a destination.
    TZvk4DestGraphicsGuard guard(g());
    TGPRectF expected;
    // The reference result, taken from the font object with an explicit graphics and without the
    // cache. The calls below must arrive at the same box through the current destination.
    const PGPGraphicsPath direct =
        Font().GetTextPath_AtPos_NoCached(g(), fuText, QStringLiteral("Ag"), pt, rpMiddleBaseline, expected, false);
    ASSERT_NE(direct, nullptr);

    FontUsage_GetTextPath_AtPos_NoCached(fuText, QStringLiteral("Ag"), pt, path, false, bounds, rpMiddleBaseline);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(bounds, expected);
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 0);

    // With the measuring flag set the caller gets bounds but no path, yet an entry is cached all
    // the same. The following call asks for the path and the count stays at 1, so one entry serves
    // both kinds of call.
    FontUsage_GetCachedTextPath_AtPos(fuText, QStringLiteral("Ag"), pt, path, true, bounds, rpMiddleBaseline);
    EXPECT_EQ(path, nullptr); // only measured
    EXPECT_EQ(bounds, expected);
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 1);
    FontUsage_GetCachedTextPath_AtPos(fuText, QStringLiteral("Ag"), pt, path, false, bounds, rpMiddleBaseline);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 1);
    EXPECT_NEAR(path->GetBounds().X, direct->GetBounds().X, 1e-4f);

    // at the left-top: the box starts on the point
    FontUsage_GetCachedTextPath_AtLT(fuText, QStringLiteral("Ag"), pt, path, false, bounds);
    EXPECT_NEAR(bounds.X, pt.X, 1e-4f);
    EXPECT_NEAR(bounds.Y, pt.Y, 1e-4f);
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 2);

    // scaled about the point, not cached
    TGPRectF lt = bounds;
    FontUsage_GetTextPath_AtPos_Scale(fuText, QStringLiteral("Ag"), pt, path, false, bounds, 2.0f, 0.5f, rpLeftTop);
    ASSERT_NE(path, nullptr);
    // Scaling about the point leaves an edge that lies on it in place: 10 + 2 * (10 - 10) = 10.
    // Only the extents change, the width by 2 and the height by 0.5.
    EXPECT_NEAR(bounds.X, pt.X, 1e-4f);
    EXPECT_NEAR(bounds.Width, 2.0f * lt.Width, 1e-3f);
    EXPECT_NEAR(bounds.Height, 0.5f * lt.Height, 1e-3f);
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 2);

    // a usage without a font of its own gives nothing here, scaled or not
    FontUsage_GetTextPath_AtPos_Scale(fuMemo4, QStringLiteral("Ag"), pt, path, false, bounds, 2.0f, 2.0f, rpLeftTop);
    EXPECT_EQ(path, nullptr);
    EXPECT_TRUE(bounds.IsEmptyArea());

    FontUsage_ClearAllCachedTextPaths();
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 0);
}

TEST_F(FontUsageRoutinesTest, ClearingTheGlyphCache)
{
    TGPRectF bounds;
    // Drawing one glyph through the music font is enough to leave one entry in the glyph cache.
    Font().CreatePath_CoreFont_Char(g(), &Zvk4CoreFontSymbols[cfsDigit0], TGPSizeF(4, 5), bounds, false);
    ASSERT_EQ(Font().CachedCoreCharPathArray_GetItemCount(), 1);
    FontUsage_ClearCachedCoreCharPaths();
    EXPECT_EQ(Font().CachedCoreCharPathArray_GetItemCount(), 0);
}

TEST_F(FontUsageRoutinesTest, TheProgramWideResetEmptiesTheFontCachesOnlyWhenAsked)
{
    FontUsage_SetFontInfo(fuText, cSans, FontStyleRegular, 5.0f);
    TGPRectF bounds;
    // One entry in each cache, so that the checks can tell the two apart. Glyphs and texts are
    // cached separately.
    Font().CreatePath_CoreFont_Char(g(), &Zvk4CoreFontSymbols[cfsDigit0], TGPSizeF(4, 5), bounds, false);
    Font().GetCachedTextPath_AtPos(g(), fuText, QStringLiteral("x"), TGPPointF(), rpLeftTop, bounds, false);
    ASSERT_EQ(Font().CachedCoreCharPathArray_GetItemCount(), 1);
    ASSERT_EQ(Font().CachedTextPathArray_GetItemCount(), 1);

    // With false the font caches survive the reset; the argument decides whether they take part.
    ABC_CachedDics_ClearAll(false);
    EXPECT_EQ(Font().CachedCoreCharPathArray_GetItemCount(), 1);
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 1);
    ABC_CachedDics_ClearAll(true);
    EXPECT_EQ(Font().CachedCoreCharPathArray_GetItemCount(), 0);
    EXPECT_EQ(Font().CachedTextPathArray_GetItemCount(), 0);

    // a font that is gone has left the reset; a second font takes part on its own
    gZvk4MusicFont = nullptr;
    FFont.reset();
    TZvk4MusicFont other;
    other.CreatePath_CoreFont_Char(g(), &Zvk4CoreFontSymbols[cfsDigit0], TGPSizeF(4, 5), bounds, false);
    // This reset runs after the first font was destroyed and would touch freed memory if that font
    // still took part. The second font was never installed in gZvk4MusicFont, so the reset reaches
    // it without the global.
    ABC_CachedDics_ClearAll(true);
    EXPECT_EQ(other.CachedCoreCharPathArray_GetItemCount(), 0);
}

TEST_F(FontUsageRoutinesTest, LyricLineSpacingIsThatOfTheLyricFont)
{
    TrecZvk4DocOptions& options = DocOptions_Current();
    options.Param_VertSpacing.GapCoef_Lyric_Lyric = 0.5f;
    // The coefficient is relative, so the expected gap is converted with the same function that
    // serves vertical distances in the document.
    const float extra = CoefToWorld_Y(0.5f);
    EXPECT_FLOAT_EQ(options.GetLyricTextLineExtraSpacing(), extra);
    // no lyric or default font yet
    EXPECT_EQ(options.GetLyricTextLineSpacing(), 0.0f);
    // Without a font the line itself counts as 0 and the total shrinks to the extra gap.
    EXPECT_FLOAT_EQ(options.GetLyricTextLineTotalSpacing(), extra);

    FontUsage_SetFontInfo(fuLyric, cSans, FontStyleRegular, 4.0f);
    float ascent = 0, descent = 0, lineSpacing = 0, perUnit = 0;
    // A font built independently with the same family, size and style supplies the expected line
    // height, so the test holds no fixed metric.
    const PGPFont sans4 = TQXGDIPlusFont::CreateFont(cSans, 4.0f, FontStyleRegular, UnitMillimeter);
    ASSERT_TRUE(TQXGDIPlusFont::GetFontMetrics(sans4, ascent, descent, lineSpacing, perUnit));
    ASSERT_GT(lineSpacing, 4.0f); // DejaVu's line is taller than its em
    EXPECT_NEAR(options.GetLyricTextLineSpacing(), lineSpacing, 1e-4f);
    EXPECT_NEAR(options.GetLyricTextLineTotalSpacing(), lineSpacing + extra, 1e-4f);

    FontUsage_SetFontSize(fuLyric, 8.0f);
    // The spacing is taken from the current lyric font at each call. Font metrics grow linearly
    // with the size, so going from 4 to 8 doubles it.
    EXPECT_NEAR(options.GetLyricTextLineSpacing(), 2.0f * lineSpacing, 1e-3f);
}

TEST(UnderlineWidthTest, CompactUnderlinesAreEightTenthsOfTheDigit)
{
    TrecZvk4ApplicationOptions_General general;
    const struct
    {
        // The third row switches back to false, which shows that the coefficient returns to 1 and
        // does not stick at 0.8.
        bool bCompact;
        float Coef;
    } cases[] = {{false, 1.0f}, {true, 0.8f}, {false, 1.0f}};
    for (const auto& c : cases)
    {
        general.bCompactUnderlineWidth = c.bCompact;
        // Two steps, and the order matters: this one writes the option into the global
        // coefficient, and PureNoteStyles_UpdateAll then carries the global into the note styles.
        // Updating first would leave the styles with the previous value.
        general.UnderlineWidth_SetToGloableParam();
        EXPECT_FLOAT_EQ(GlobalUnderlineWidthCoef, c.Coef);
        PureNoteStyles_UpdateAll();
        EXPECT_FLOAT_EQ(PureNoteStyle_GetPtr(0, nssNormal)->UnderLineWidthCoef, c.Coef);
        EXPECT_FLOAT_EQ(PureNoteStyle_GetPtr(10, nssGrace)->UnderLineWidthCoef, c.Coef);
    }
    // The global and the styles outlive the test, and the last case left 1.0 in them. Both are set
    // to 0.8 here, with the update keeping them in step.
    GlobalUnderlineWidthCoef = 0.8f;
    PureNoteStyles_UpdateAll();
}
