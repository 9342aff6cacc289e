// The music font: usage fonts, glyph placement and the two path caches.

#include <gtest/gtest.h>

#include <QImage>

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

namespace
{

// Fixture with a font object of its own for each test, so both path caches start empty and the
// entry counts below are exact. The graphics refer to FImage by address, so the image is declared
// first and is destroyed after them. The small image serves to get graphics in millimetres; these
// tests look at paths and bounds and draw nothing on it.
class TZvk4MusicFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FImage = QImage(64, 64, QImage::Format_ARGB32);
        FGraphics = IGPGraphics::FromImage(&FImage);
        FGraphics->SetPageUnit(UnitMillimeter);
    }

    IGPGraphics* g() { return FGraphics.get(); }

    QImage FImage;
    PGPGraphics FGraphics;
    TZvk4MusicFont Font;
};

void ExpectRectNear(const TGPRectF& a, const TGPRectF& b, float tol)
{
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Width, b.Width, tol);
    EXPECT_NEAR(a.Height, b.Height, tol);
}

} // namespace

TEST_F(TZvk4MusicFontTest, CreateGivesTheCoreUsageTheBuiltInFont)
{
    const TrecZvk4CachedFontInfoItem* core = Font.GetCoreFont_FontInfoPtr();
    ASSERT_TRUE(core->IsAssigned());
    EXPECT_EQ(core->FamilyName, QStringLiteral("ZvkCore"));
    EXPECT_FLOAT_EQ(Font.GetFontSize(fuCore), 6.0f);
    // 0.006 is the 6 mm size over 1000 design units. The ascent of 3 mm below is then 500 such
    // units.
    EXPECT_NEAR(core->FontSizePerDesignUnit, 0.006f, 1e-6f);
    EXPECT_NEAR(core->WinAscent, 3.0f, 1e-4f);
    EXPECT_NEAR(core->WinDescent, 0.0f, 1e-4f);
    EXPECT_TRUE(Font.CodePointExsitsForCoreFont(u'\u0030'));
    EXPECT_TRUE(Font.CodePointExsitsForCoreFont(u'\uF0A6'));
    EXPECT_FALSE(Font.CodePointExsitsForCoreFont(u'\uF800'));
    // usages without a font fall back to fuDefault, which has none yet
    EXPECT_EQ(Font.GetFont(fuLyric), nullptr);
    EXPECT_EQ(Font.GetFontInfos()[fuLyric].FamilyName, QString());
    EXPECT_EQ(Font.GetFontInfos()[fuCore].FamilyName, QStringLiteral("ZvkCore"));
}

// Sizes less than 0.01 apart count as the same font, so 4.0 and 4.005 share one object.
TEST_F(TZvk4MusicFontTest, UsagesWithTheSameFontShareItUntilOneChanges)
{
    const QString family = QStringLiteral("DejaVu Sans");
    Font.FontInfoArray_Set(fuLyric, family, 4.0f, FontStyleRegular);
    Font.FontInfoArray_Set(fuTitle, family, 4.005f, FontStyleRegular);
    const PGPFont lyric = Font.GetFont(fuLyric);
    ASSERT_NE(lyric, nullptr);
    EXPECT_EQ(Font.GetFont(fuTitle), lyric);
    // 4.009 is within the tolerance of both usages. The answer is the first in usage order, even
    // though fuLyric was set earlier.
    EXPECT_EQ(Font.FontInfoArray_IndexOf(family, 4.009f, FontStyleRegular), int(fuTitle)); // the first usage
    EXPECT_EQ(Font.FontInfoArray_IndexOf(family, 4.02f, FontStyleRegular), -1);
    EXPECT_EQ(Font.FontInfoArray_IndexOf(family, 4.0f, FontStyleBold), -1);
    // The family name is compared with regard to case.
    EXPECT_EQ(Font.FontInfoArray_IndexOf(QStringLiteral("dejavu sans"), 4.0f, FontStyleRegular), -1);

    Font.FontInfoArray_Set(fuTitle, family, 6.0f, FontStyleBold);
    // Changing one usage must give it a new font and leave the shared object in place for the
    // other.
    EXPECT_NE(Font.GetFont(fuTitle), lyric);
    EXPECT_EQ(Font.GetFont(fuLyric), lyric);
    EXPECT_FLOAT_EQ(Font.GetFontSize_Lyric(), 4.0f);
    EXPECT_FLOAT_EQ(Font.GetFontSize_TitleTitle(), 6.0f);

    // a family object already in use is shared the same way
    Font.FontInfoArray_Set(fuMemo1, Font.GetCoreFont_FontInfoPtr()->Family, 6.0f, FontStyleRegular);
    EXPECT_EQ(Font.GetFont(fuMemo1), Font.GetCoreFont());
}

TEST_F(TZvk4MusicFontTest, GlyphsAreScaledIntoTheirBlackBoxAroundTheReferencePoint)
{
    // Index picks an entry of Zvk4CoreFontSymbols, and -1 stands for the entry looked up by name
    // below. Size is the box the glyph is to fill.
    struct TCase
    {
        int Index;
        TGPSizeF Size;
    };
    const TCase cases[] = {{cfsDigit0, {4, 5}}, {cfsNatural, {1.2f, 3.6f}}, {cfsScriptVert, {0.3f, 2.0f}},
                           {cfsHuaKuoHao, {1.0f, 20.0f}}, {cfsChanYin, {3.0f, 1.6f}}, {cfsKeyOneIs, {5.5f, 2.5f}},
                           {-1, {6.0f, 2.5f}}};
    // the eighth-note tempo figure sits on the space character
    const int tempo8 = int(CoreFontSymbol_Find(u"速度-J=(8th)") - Zvk4CoreFontSymbols);
    // Taken by value because the index of the last case is replaced inside the loop.
    for (TCase c : cases)
    {
        if (c.Index < 0)
            c.Index = tempo8;
        const TrecZvk4CoreFontSymbolInfoItem& e = Zvk4CoreFontSymbols[c.Index];
        SCOPED_TRACE(e.GetShortName().toString().toStdString());
        TGPRectF bounds;
        const PGPGraphicsPath path = Font.CreatePath_CoreFont_Char(g(), &e, c.Size, bounds, false);
        ASSERT_NE(path, nullptr);
        // Width and height are scaled separately, with the reference point moved to the origin.
        // The vertical offset changes sign because design units grow upwards and the page grows
        // downwards. For the digit at 4 x 5 this gives (-2, -5, 4, 5), as checked at the end.
        const TGPRectF expected((e.BlackBox.X - e.RefPt.X) * c.Size.Width / e.BlackBox.Width,
                                -(e.BlackBox.Y - e.RefPt.Y) * c.Size.Height / e.BlackBox.Height, c.Size.Width,
                                c.Size.Height);
        ExpectRectNear(bounds, expected, 1e-4f);
        // the outline itself fills the box (one design unit of slack)
        ExpectRectNear(path->GetBounds(), expected, std::max(c.Size.Width, c.Size.Height) / 400.0f);
    }

    TGPRectF bounds;
    // Asking for the bounds alone must give the same box as building the path.
    Font.CreatePath_CoreFont_Char(g(), &Zvk4CoreFontSymbols[cfsDigit0], TGPSizeF(4, 5), bounds, true);
    ExpectRectNear(bounds, TGPRectF(-2, -5, 4, 5), 1e-5f);
}

TEST_F(TZvk4MusicFontTest, GlyphSizeRelativeToADigit)
{
    // "Natural" next to a 2.4 mm digit at scale 0.5: e = 2.4 / 400 x 0.5 per design unit
    TGPRectF bounds;
    Font.CreatePath_CoreFont_Char(g(), &Zvk4CoreFontSymbols[cfsNatural], TGPSizeF(2.4f, 3.0f), 0.5f, bounds, true);
    // 2.4 / 400 x 0.5 = 0.003 mm per unit, so the glyph of 200 x 593 units measures 0.6 x 1.779
    // mm.
    EXPECT_NEAR(bounds.Width, 200 * 0.003f, 1e-5f);
    EXPECT_NEAR(bounds.Height, 593 * 0.003f, 1e-5f);
}

TEST_F(TZvk4MusicFontTest, GlyphCacheMatchesSizesWithinAHundredth)
{
    const PZvk4CoreFontSymbolInfoItem digit = &Zvk4CoreFontSymbols[cfsDigit0];
    TGPRectF bounds;
    const PGPGraphicsPath first = Font.CreatePath_CoreFont_Char(g(), digit, TGPSizeF(4, 5), bounds, false);
    // 4.005 is within a hundredth of 4, so this is answered from the first entry and comes back at
    // width 4. The loose tolerance on the box below allows for that.
    const PGPGraphicsPath second = Font.CreatePath_CoreFont_Char(g(), digit, TGPSizeF(4.005f, 5), bounds, false);
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 1);
    // each caller gets its own copy
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    // Moving one copy shows that the second does not share its points.
    TQXGDIPlusPath::PathTranslate(first, 10, 10);
    ExpectRectNear(second->GetBounds(), TGPRectF(-2, -5, 4, 5), 0.02f);

    // 5.02 is 0.02 away from the stored 5, which is too far, so a second entry is added.
    Font.CreatePath_CoreFont_Char(g(), digit, TGPSizeF(4, 5.02f), bounds, false);
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 2);
    // another glyph at the same size is another entry; only bOnlyCalc still fills the cache
    Font.CreatePath_CoreFont_Char(g(), &Zvk4CoreFontSymbols[cfsNatural], TGPSizeF(4, 5), bounds, true);
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 3);
    // Both dimensions are 0.009 off the first entry and have to match together.
    EXPECT_EQ(Font.CachedCoreCharPathArray_IndexOf({digit->Unicode, TGPSizeF(4.009f, 4.991f)}), 0);
    // 5.015 is 0.015 from the first entry's height but 0.005 from the second's, so the search
    // passes over index 0.
    EXPECT_EQ(Font.CachedCoreCharPathArray_IndexOf({digit->Unicode, TGPSizeF(4, 5.015f)}), 1);
    EXPECT_EQ(Font.CachedCoreCharPathArray_IndexOf({u'\u0022', TGPSizeF(4, 5)}), -1);

    Font.CachedCoreCharPathArray_Clear();
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 0);
    EXPECT_EQ(Font.CachedCoreCharPathArray_IndexOf({digit->Unicode, TGPSizeF(4, 5)}), -1);
}

TEST_F(TZvk4MusicFontTest, TextCacheMatchesPointsWithinAHundredth)
{
    TGPRectF bounds, cachedBounds;
    Font.GetCachedTextPath_AtPos(g(), fuCore, QStringLiteral("5"), TGPPointF(1, 1), rpLeftTop, cachedBounds, false);
    Font.GetCachedTextPath_AtPos(g(), fuCore, QStringLiteral("5"), TGPPointF(1.005f, 1), rpLeftTop, bounds, false);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 1);
    // The tolerance is zero because a hit returns the stored bounds as they are, those of x = 1
    // and not moved to 1.005.
    ExpectRectNear(bounds, cachedBounds, 0.0f);
    Font.GetCachedTextPath_AtPos(g(), fuCore, QStringLiteral("5"), TGPPointF(1.02f, 1), rpLeftTop, bounds, false);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 2);
    // the position mode and the text are exact parts of the key
    Font.GetCachedTextPath_AtPos(g(), fuCore, QStringLiteral("5"), TGPPointF(1, 1), rpLeftBottom, bounds, false);
    // With the same point and mode, the longer text still makes an entry of its own, the fourth.
    Font.GetCachedTextPath_AtPos(g(), fuCore, QStringLiteral("55"), TGPPointF(1, 1), rpLeftTop, bounds, false);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 4);

    // nothing without graphics or without a font for the usage
    EXPECT_EQ(Font.GetCachedTextPath_AtPos(nullptr, fuCore, QStringLiteral("5"), TGPPointF(), rpLeftTop, bounds, false),
              nullptr);
    // The bounds held the box of the last text, so this shows that a refused call empties them.
    EXPECT_TRUE(bounds.IsEmptyArea());
    // This test never sets a font for fuLyric, and the fallback usage has none either.
    EXPECT_EQ(Font.GetCachedTextPath_AtPos(g(), fuLyric, QStringLiteral("5"), TGPPointF(), rpLeftTop, bounds, false),
              nullptr);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 4);
}

TEST_F(TZvk4MusicFontTest, ClearingOneUsageKeepsTheOthersInOrder)
{
    Font.FontInfoArray_Set(fuLyric, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
    Font.FontInfoArray_Set(fuTitle, QStringLiteral("DejaVu Serif"), 5.0f, FontStyleRegular);
    TGPRectF bounds;
    // The two usages alternate, so clearing one leaves gaps that have to be closed up.
    const struct
    {
        TZvk4FontUsage Usage;
        const char* Text;
    } items[] = {{fuLyric, "a"}, {fuTitle, "T1"}, {fuLyric, "b"}, {fuTitle, "T2"}, {fuLyric, "c"}};
    for (const auto& it : items)
        Font.GetCachedTextPath_AtPos(g(), it.Usage, QString::fromLatin1(it.Text), TGPPointF(), rpLeftTop, bounds, false);
    ASSERT_EQ(Font.CachedTextPathArray_GetItemCount(), 5);

    Font.CachedTextPathArray_Clear(fuLyric);
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 2);
    // T1 moves from index 1 to 0 and T2 from 3 to 1, keeping their order.
    EXPECT_EQ(Font.CachedTextPathArray_IndexOf({fuTitle, QStringLiteral("T1"), TGPPointF(), rpLeftTop}), 0);
    EXPECT_EQ(Font.CachedTextPathArray_IndexOf({fuTitle, QStringLiteral("T2"), TGPPointF(), rpLeftTop}), 1);
    EXPECT_EQ(Font.CachedTextPathArray_IndexOf({fuLyric, QStringLiteral("a"), TGPPointF(), rpLeftTop}), -1);
    // entries added after the clear are found at their new places
    Font.GetCachedTextPath_AtPos(g(), fuLyric, QStringLiteral("a"), TGPPointF(), rpLeftTop, bounds, false);
    // The text was at index 0 before the clear. Finding it at 2 shows that the lookup follows the
    // moved entries and the newly added one.
    EXPECT_EQ(Font.CachedTextPathArray_IndexOf({fuLyric, QStringLiteral("a"), TGPPointF(), rpLeftTop}), 2);

    Font.CachedTextPathArray_ClearAll();
    EXPECT_EQ(Font.CachedTextPathArray_GetItemCount(), 0);
}

TEST_F(TZvk4MusicFontTest, ScaledTextPathsScaleAboutThePoint)
{
    TGPRectF plain, scaled;
    const TGPPointF pt(10, 10);
    // The unscaled box is the base from which the expected scaled box is worked out.
    Font.GetTextPath_AtPos_NoCached(g(), fuCore, QStringLiteral("0"), pt, rpLeftBottom, plain, true);
    ASSERT_FALSE(plain.IsEmptyArea());
    const PGPGraphicsPath path =
        Font.GetTextPath_AtPos_Scale(g(), fuCore, QStringLiteral("0"), pt, rpLeftBottom, 2.0f, 0.5f, scaled, false);
    ASSERT_NE(path, nullptr);
    // The distance of the box from the point is scaled as well as its size, by 2 across and 0.5
    // down, so the point itself stays put.
    ExpectRectNear(scaled, TGPRectF(pt.X + (plain.X - pt.X) * 2, pt.Y + (plain.Y - pt.Y) * 0.5f, plain.Width * 2,
                                    plain.Height * 0.5f),
                   1e-4f);
    Font.GetTextPath_AtPos_Size(g(), fuCore, QStringLiteral("0"), pt, rpLeftBottom, 1.5f, scaled, true);
    // Here the wanted height is given instead of factors. With rpLeftBottom the bottom edge stays
    // on the point.
    EXPECT_NEAR(scaled.Height, 1.5f, 1e-4f);
    EXPECT_NEAR(scaled.GetBottom(), pt.Y, 1e-4f);

    // "!" stands for the first glyph of a run: "#" of the chord alphabet is U+F782
    TGPRectF mapped, direct;
    // "#" is two characters after "!", so the run starting at U+F780 gives U+F780 + 2 = U+F782.
    Font.CoreFont_GetTextPath_AtPos_Scale_String(g(), QStringLiteral("#"), pt, rpLeftTop, 1, 1, mapped, u'\uF780', true);
    Font.GetTextPath_AtPos_NoCached(g(), fuCore, QString(QChar(0xF782)), pt, rpLeftTop, direct, true);
    ExpectRectNear(mapped, direct, 1e-5f);
}

TEST_F(TZvk4MusicFontTest, NoteDigitsAccidentalsAndScriptShapes)
{
    const TGPSizeF digit(2.4f, 3.0f);
    // digits and the drum cross stand on the origin, centred
    for (TZvk4DigitFace face : {dfFace0, dfFace3, dfOther1, dfCustom})
    {
        // Each face must fill the same box: 2.4 wide and centred, so from -1.2, and 3.0 high,
        // standing on the origin.
        const PGPGraphicsPath path = Font.CreatePath_NoteDigit(g(), Digit5, face, digit);
        ASSERT_NE(path, nullptr);
        ExpectRectNear(path->GetBounds(), TGPRectF(-1.2f, -3.0f, 2.4f, 3.0f), 0.01f);
    }
    // A drum pitch with nothing set in it is drawn as the cross.
    TrecZvk4DrumPitch plain;
    const PGPGraphicsPath cross = Font.CreatePath_NoteDigit_Drum(g(), plain, digit, true);
    ASSERT_NE(cross, nullptr);
    ExpectRectNear(cross->GetBounds(), TGPRectF(-1.2f, -3.0f, 2.4f, 3.0f), 0.01f);
    // The glyph at U+0053 is the newest cache entry, which shows that the cross was taken from the
    // music font at the digit's size.
    EXPECT_EQ(Font.CachedCoreCharPathArray_IndexOf({u'\u0053', digit}), Font.CachedCoreCharPathArray_GetItemCount() - 1);

    // the accidental's reference point, the middle of its right edge, is the origin
    const PGPGraphicsPath sharp = Font.CreatePath_Accidental(g(), ssSharp, 1.26f, 3.6f);
    ASSERT_NE(sharp, nullptr);
    const TGPRectF b = sharp->GetBounds();
    EXPECT_NEAR(b.GetRight(), 0.0f, 0.01f);
    // The top is (500 - 204) x 3.6 / 593 = 1.797 above the origin, about half of the height of
    // 3.6.
    EXPECT_NEAR(b.Y, -(500 - 204) * 3.6f / 593, 0.01f);
    // No accidental is an ordinary input that gives no path, so callers have to allow for null.
    EXPECT_EQ(Font.CreatePath_Accidental(g(), ssNone, 1.26f, 3.6f), nullptr);

    const TGPRectF where(5, 6, 0.3f, 2.0f);
    // Unlike the glyphs above, script shapes are given the rectangle they have to fill, place
    // included.
    const PGPGraphicsPath vert = Font.CreateScriptLine_Vert(g(), where);
    ASSERT_NE(vert, nullptr);
    ExpectRectNear(vert->GetBounds(), where, 0.01f);
    const PGPGraphicsPath dot = Font.CreateScriptDot(g(), TGPRectF(1, 1, 0.5f, 0.5f));
    ASSERT_NE(dot, nullptr);
    ExpectRectNear(dot->GetBounds(), TGPRectF(1, 1, 0.5f, 0.5f), 0.01f);
}

TEST_F(TZvk4MusicFontTest, DrumCharacters)
{
    // The document options are shared by the whole program, and this test changes them further
    // down, so it starts from the defaults.
    DocOptions_Current().SetToDefault();
    const TGPSizeF digit(2.4f, 3.0f);
    // a music-font character: its middle-baseline point on the origin, then scaled and offset
    TrecZvk4DrumPitch core;
    core.Initiallize(QString(QChar(0xF250)), true);
    PGPGraphicsPath path = Font.CreatePath_NoteDigit_Drum(g(), core, digit, false);
    ASSERT_NE(path, nullptr);
    ExpectRectNear(path->GetBounds(), TGPRectF(-1.5f, -3.0f, 3.0f, 3.0f), 0.02f);
    // Options are read when the path is made; the same pitch is built again below with the new
    // values.
    DocOptions_Current().Param_DrumPitchChar.CoreFont_Scale = 0.5f;
    DocOptions_Current().Param_DrumPitchChar.CoreFont_OffsetCoef = TGPPointF(0.1f, -0.2f);
    path = Font.CreatePath_NoteDigit_Drum(g(), core, digit, false);
    ASSERT_NE(path, nullptr);
    // The box shrinks by 0.5 about the origin to (-0.75, -1.5, 1.5, 1.5). The offset is measured
    // in digits and not scaled: 0.1 x 2.4 = 0.24 and -0.2 x 3.0 = -0.6.
    ExpectRectNear(path->GetBounds(), TGPRectF(-0.75f + 0.24f, -1.5f - 0.6f, 1.5f, 1.5f), 0.02f);

    // ordinary characters in the drum usage's font follow the digit size against the normal one
    DocOptions_Current().SetToDefault();
    Font.FontInfoArray_Set(fuDrumPitch, QStringLiteral("DejaVu Sans"), 3.0f, FontStyleRegular);
    TrecZvk4DrumPitch text;
    text.Initiallize(QStringLiteral("ab"), false);
    const PGPGraphicsPath normal = Font.CreatePath_NoteDigit_Drum(g(), text, digit, false);
    // The digit is twice as large in both directions, so the text is drawn at 6.0 / 3.0 = 2 times
    // its size.
    const PGPGraphicsPath twice = Font.CreatePath_NoteDigit_Drum(g(), text, TGPSizeF(4.8f, 6.0f), false);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(twice, nullptr);
    const TGPRectF n = normal->GetBounds(), t = twice->GetBounds();
    EXPECT_NEAR(n.X + n.Width / 2, 0.0f, 0.05f);
    EXPECT_NEAR(n.GetBottom(), -0.3f, 0.05f); // on the baseline, 0.1 digit heights up
    EXPECT_NEAR(t.Width, 2 * n.Width, 0.01f);
    // The lift above the origin grows with the square of the digit size: at double size it is 1.2
    // and not 0.6.
    EXPECT_NEAR(t.GetBottom(), 4 * n.GetBottom(), 0.1f);
}

TEST_F(TZvk4MusicFontTest, NothingWithoutGraphics)
{
    // Starts with an area, so the check for empty bounds shows that the call has cleared them.
    TGPRectF bounds(1, 1, 1, 1);
    EXPECT_EQ(Font.CreatePath_CoreFont_Char(nullptr, &Zvk4CoreFontSymbols[cfsDigit0], TGPSizeF(4, 5), bounds, false),
              nullptr);
    EXPECT_TRUE(bounds.IsEmptyArea());
    EXPECT_EQ(Font.CreatePath_NoteDigit(nullptr, Digit1, dfFace0, TGPSizeF(4, 5)), nullptr);
    // Refused calls must not leave entries behind, or a later call with graphics could be answered
    // by an empty one.
    EXPECT_EQ(Font.CachedCoreCharPathArray_GetItemCount(), 0);
}

// Uses a static function, so no font object is needed. Each result is passed in again as the next
// character, and after the last alternative the cycle returns to the first: 0x33, 0x65, 0x66,
// 0x33. The index is the place of the character returned, hence 1, 2, 0.
TEST(TZvk4MusicFontTaoDiTest, AlternativeFingeringsCycle)
{
    int index = -1;
    char16_t c = u'\u0033';
    const char16_t expected[] = {0x0065, 0x0066, 0x0033};
    const int expectedIndex[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i)
    {
        c = TZvk4MusicFont::TaoDi_GetUnicodeForNextAlternative(tds12Holes, c, index);
        EXPECT_EQ(c, expected[i]);
        EXPECT_EQ(index, expectedIndex[i]);
    }
    EXPECT_EQ(TZvk4MusicFont::TaoDi_GetUnicodeForNextAlternative(tds12Holes, u'\u0024', index), u'\u005C');
    EXPECT_EQ(index, 1);
    // A character without alternatives gives 0 and index 0. Index 0 also comes up when a cycle
    // wraps round, so callers must test the character and not the index.
    EXPECT_EQ(TZvk4MusicFont::TaoDi_GetUnicodeForNextAlternative(tds6Holes, u'\u0033', index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(TZvk4MusicFont::TaoDi_GetUnicodeForNextAlternative(tds12Holes, u'\u0040', index), 0);
    EXPECT_EQ(index, 0);
}
