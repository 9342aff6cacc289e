// Lyric symbols: a syllable laid out around its note with prefix and verse number, compressed
// punctuation, scale, filler syllables, extender underlines, and the lyric path cache.

#include "FigureTestSupport.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/FontAliasTable.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TrecZvk4AttachBufferItem.h"

#include <QFile>

using namespace figure_test;

namespace
{

using TCounts = QList<std::int32_t>;
using TLyric = TZvk4SymbolLyric;

// The program's lyric family, drawn from its pinned font file.
const QString cLyricFamily = QStringLiteral("微软雅黑");

// Each test starts from these font settings and an empty path cache, so a width taken with Width
// can be compared with a laid-out box, and LyricPathCache_Count counts what the test itself has
// built.
class SymbolLyricTest : public FigureTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the fonts are assigned, so the assignments below are the
        // last to take effect.
        FigureTest::SetUp();
        const TrecFontAliasItem* alias = TFontAliasTable::Find(cLyricFamily);
        // A fatal failure here makes GoogleTest skip the test body, so a missing font file shows
        // up as one clear failure instead of many wrong widths.
        ASSERT_TRUE(alias);
        ASSERT_TRUE(QFile::exists(alias->FontFile));
        for (TZvk4FontUsage u : {fuLyric, fuLyricPrefix, fuLyricVerseIndex})
            gZvk4MusicFont->FontInfoArray_Set(u, cLyricFamily, 4.0f, FontStyleRegular);
        // Filler syllables get 3.0 against the lyric's 4.0, so that a mix-up of the two fonts
        // changes both width and ascent.
        gZvk4MusicFont->FontInfoArray_Set(fuLyricChenCi, cLyricFamily, 3.0f, FontStyleRegular);
        // A different family for fuText makes the same letters come out at a different width than
        // with fuLyric.
        gZvk4MusicFont->FontInfoArray_Set(fuText, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
        LyricPathCache_Clear();
    }
    void TearDown() override
    {
        // Leaves no entries to whichever test runs next; one test here changes the verse number's
        // font size.
        LyricPathCache_Clear();
        FigureTest::TearDown();
    }

    // AStart and ALength count QString characters, not UTF-8 bytes: for “啊 the range 1, 1 picks 啊
    // and leaves the quote as prefix. ACounts holds the number of underlines per character, and an
    // empty list means none.
    static TrecZvk4SymbolLyric Rec(const char* AText, int AStart, int ALength, TCounts ACounts = {},
                                   const char* AVerse = "", float AScale = 1.0f)
    {
        TrecZvk4SymbolLyric r;
        // The defaults must come before the assignments, since they would otherwise overwrite
        // them.
        r.SetToDefault();
        r.Data.Text = QString::fromUtf8(AText);
        r.Data.TextCenteredRange = TQXRange(AStart, ALength);
        r.Data.TextUnderlineCountArray = ACounts;
        r.VerseNumberText = QString::fromUtf8(AVerse);
        r.ExtraData.Scale = AScale;
        return r;
    }
    // Lays the syllable out directly instead of through the path cache, so the result reflects the
    // destination and options in force at the call. The box is relative to the note, which stands
    // at x = 0.
    static TGPRectF Bounds(const TrecZvk4SymbolLyric& ARec)
    {
        TGPRectF bounds;
        TLyric::CreatePath_Lyric(&ARec, bounds, true);
        return bounds;
    }
    static PGPFont Font(TZvk4FontUsage AUsage)
    {
        PGPFont font;
        FontUsage_GetFont(AUsage, font);
        return font;
    }
    // Measures the bare string on the current destination, without lyric scale or punctuation
    // compression, as an independent yardstick for the layout. Inside a TDest scope the result
    // would come from that destination.
    static float Width(const QString& AText, TZvk4FontUsage AUsage = fuLyric)
    {
        return TQXGDIPlusText::MeasureStringAtPos(DocOptions_GetDestGraphics(), AText, Font(AUsage),
                                                  TGPPointF(0.0f, 0.0f), rpLeftTop)
            .Width;
    }
    static float Ascent(TZvk4FontUsage AUsage) { return TQXGDIPlusFont::GetFontMetrics_WinAscent(Font(AUsage)); }
};

// A destination in millimetres at the given resolution, or in pixels.
struct TDest
{
    // The unit is set before the guard is made, so the graphics is ready when it becomes the
    // current destination. Eight pixels square are enough, because it serves for measuring and not
    // for looking at ink.
    TDest(float ADpi, bool bMillimetre) : Image(8, 8, QImage::Format_ARGB32), G(&Image, ADpi, ADpi)
    {
        if (bMillimetre)
            G.SetPageUnit(UnitMillimeter);
        Guard = std::make_unique<TZvk4DestGraphicsGuard>(&G);
    }
    // The order of these members matters: the graphics points at the image and the guard at the
    // graphics. Destruction runs in reverse, so the guard lets go first.
    QImage Image;
    IGPGraphics G;
    std::unique_ptr<TZvk4DestGraphicsGuard> Guard;
};

} // namespace

// Only the centred range is balanced on the note; characters after it hang to the right. If 啊 and
// the comma were each 4 wide, 啊， with length 1 would run from -2 to 6, not from -4 to 4.
TEST_F(SymbolLyricTest, CentredPartStandsOnTheNote)
{
    // With compression on, the comma would be narrower than Width reports and the total width
    // would not match.
    DocOptions_Current().Param_Lyric.bCompressBiaoDian = false;
    struct TCase
    {
        const char* Text;
        int Length;
    };
    const TCase cases[] = {{"啊", 1}, {"la", 2}, {"啊啊", 2}, {"啊，", 1}, {"啊呀", 1}};
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Text);
        const TrecZvk4SymbolLyric r = Rec(c.Text, 0, c.Length);
        const QString text = QString::fromUtf8(c.Text);
        // Taking the leftmost characters works because every case starts its range at 0.
        const float centred = Width(text.left(c.Length));
        const TGPRectF b = Bounds(r);
        EXPECT_NEAR(b.X, -centred / 2.0f, 0.01f);
        EXPECT_NEAR(b.Width, Width(text), 0.01f);
        EXPECT_NEAR(b.Y, 0.0f, 0.001f);
        TZvk4SymbolLyric s(r);
        const TGPPointF pos(40.0f, 20.0f);
        const TGPRectF ink = DrawAlone(s, pos);
        ASSERT_FALSE(ink.IsEmptyArea());
        // The box is relative to the note while ink is in canvas coordinates, so the drawing
        // position is added before comparing.
        EXPECT_GE(ink.X, pos.X + b.X - cInkTol);
        EXPECT_LE(ink.GetRight(), pos.X + b.GetRight() + cInkTol);
        // Letters such as "la" have uneven side bearings, so ink is compared with the note only
        // for a lone square character.
        if (c.Length == 1 && text.size() == 1)
        {
            EXPECT_NEAR(ink.X + ink.Width / 2.0f, pos.X, 0.2f); // a square glyph's ink on the note
        }
    }
    // An empty text gives an empty box even though its range claims one character.
    EXPECT_TRUE(Bounds(Rec("", 0, 1)).IsEmptyArea());
}

// The comma and the opening quote give up half their width, while the ellipsis and the ASCII
// parenthesis keep theirs. With widths of 4, 啊， ends at 2 + 2 = 4 when compressed and at 2 + 4 = 6
// otherwise. The syllable stays centred either way.
TEST_F(SymbolLyricTest, CompressedPunctuationTakesHalfItsWidth)
{
    const float a = Width(QStringLiteral("啊"));
    const float comma = Width(QStringLiteral("，")), dots = Width(QStringLiteral("…"));
    const float quote = Width(QStringLiteral("“")), paren = Width(QStringLiteral("("));
    const struct
    {
        const char* Text;
        int Start;
        bool bCompress;
        float Left;
        float Right;
    } cases[] = {
        {"啊，", 0, true, -a / 2, a / 2 + comma / 2},  {"啊，", 0, false, -a / 2, a / 2 + comma},
        {"啊…", 0, true, -a / 2, a / 2 + dots},        {"“啊", 1, true, -a / 2 - quote / 2, a / 2},
        {"“啊", 1, false, -a / 2 - quote, a / 2},      {"(啊", 1, true, -a / 2 - paren, a / 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.Text) + (c.bCompress ? " compressed" : ""));
        // The option is read during layout, so it has to be set before Bounds and before the
        // symbol is drawn.
        DocOptions_Current().Param_Lyric.bCompressBiaoDian = c.bCompress;
        const TrecZvk4SymbolLyric r = Rec(c.Text, c.Start, 1);
        const TGPRectF b = Bounds(r);
        EXPECT_NEAR(b.X, c.Left, 0.01f);
        EXPECT_NEAR(b.GetRight(), c.Right, 0.01f);
        // The ink stays inside the narrowed box.
        TZvk4SymbolLyric s(r);
        const TGPPointF pos(40.0f, 20.0f);
        const TGPRectF ink = DrawAlone(s, pos);
        EXPECT_GE(ink.X, pos.X + b.X - cInkTol);
        EXPECT_LE(ink.GetRight(), pos.X + b.GetRight() + cInkTol);
    }
}

TEST_F(SymbolLyricTest, VerseNumberStandsBeforeThePrefixOnTheLyricBaseline)
{
    DocOptions_Current().Param_Lyric.bCompressBiaoDian = false;
    // At equal sizes, aligning tops and aligning baselines would give the same result; the smaller
    // font tells them apart.
    gZvk4MusicFont->FontInfoArray_Set(fuLyricVerseIndex, cLyricFamily, 3.0f, FontStyleRegular);
    const float a = Width(QStringLiteral("啊")), quote = Width(QStringLiteral("“"));
    const float verse = Width(QStringLiteral("1."), fuLyricVerseIndex);
    const TGPRectF b = Bounds(Rec("“啊", 1, 1, {}, "1."));
    // From the note leftwards come half the syllable, the prefix and then the verse number, so
    // neither addition moves the syllable off the note.
    EXPECT_NEAR(b.X, -a / 2 - quote - verse, 0.01f);
    EXPECT_NEAR(b.GetRight(), a / 2, 0.01f);
    // The smaller verse number shares the lyric's baseline: its box starts lower.
    EXPECT_NEAR(b.Y, 0.0f, 0.001f);
    const TGPRectF alone = Bounds(Rec("啊", 0, 1));
    // The verse number must not make the box taller than that of the syllable alone.
    EXPECT_NEAR(b.GetBottom(), alone.GetBottom(), 0.01f);

    // Drawn: the verse number's ink ends before the syllable's ink begins.
    TZvk4SymbolLyric s(Rec("啊", 0, 1, {}, "1."));
    const TGPPointF pos(40.0f, 20.0f);
    DrawAlone(s, pos);
    // The window starts 1 before the verse number's box and ends at the syllable's left edge. With
    // a = 4 and verse = 3 it runs from 40 - 2 - 3 - 1 = 34 to 38.
    const TGPRectF verseInk = Canvas.InkBox(TGPRectF(pos.X - a / 2 - verse - 1.0f, pos.Y, verse + 1.0f, 6.0f));
    ASSERT_FALSE(verseInk.IsEmptyArea());
    EXPECT_LE(verseInk.GetRight(), pos.X - a / 2 + cInkTol);
}

TEST_F(SymbolLyricTest, ScaleAndCompression)
{
    const TGPRectF one = Bounds(Rec("啊啊", 0, 2));
    // Exact equality is intended: a scale this close to 1 must not stretch the box by even half a
    // percent.
    EXPECT_EQ(Bounds(Rec("啊啊", 0, 2, {}, "", 1.005f)), one); // counts as unscaled
    const TGPRectF twice = Bounds(Rec("啊啊", 0, 2, {}, "", 2.0f));
    EXPECT_NEAR(twice.Width, 2.0f * one.Width, 0.01f);
    EXPECT_NEAR(twice.Height, 2.0f * one.Height, 0.01f);
    // Scaling is done about the note, so the doubled syllable is still centred on it.
    EXPECT_NEAR(twice.X + twice.Width / 2.0f, 0.0f, 0.01f);

    struct TCase
    {
        TZvk4LyricCompressType Type;
        float Sx, Sy;
    };
    // Each type shrinks one axis to 0.8 and leaves the other as it was.
    for (const TCase& c : {TCase{lctCompressX, 0.8f, 1.0f}, TCase{lctCompressY, 1.0f, 0.8f}})
    {
        TrecZvk4SymbolLyric r = Rec("啊啊", 0, 2);
        r.ExtraData.CompressType = c.Type;
        TZvk4SymbolLyric s(r);
        const TGPPointF pos(40.0f, 20.0f);
        const TGPRectF ink = DrawAlone(s, pos);
        // The origin is scaled along with the size, which keeps the syllable centred: a box from
        // -4 to 4 becomes -3.2 to 3.2 under lctCompressX.
        ExpectRectNear(s.Bounds(), TGPRectF(one.X * c.Sx, one.Y * c.Sy, one.Width * c.Sx, one.Height * c.Sy), 0.01f);
        EXPECT_GE(ink.X, pos.X + s.Bounds().X - cInkTol);
        EXPECT_LE(ink.GetRight(), pos.X + s.Bounds().GetRight() + cInkTol);
        EXPECT_LE(ink.GetBottom(), pos.Y + s.Bounds().GetBottom() + cInkTol);
    }
}

TEST_F(SymbolLyricTest, FillerSyllableSharesTheVerseBaseline)
{
    TrecZvk4SymbolLyric r = Rec("啊", 0, 1);
    r.ExtraData.bChenCi = true;
    const TGPRectF b = Bounds(r);
    // The smaller font has the smaller ascent, so its box is pushed down by the difference. With
    // ascents of 4.0 and 3.0 the filler's box would start at 1.0, and both baselines would lie at
    // 4.0.
    EXPECT_NEAR(b.Y + Ascent(fuLyricChenCi), Ascent(fuLyric), 0.01f);
    EXPECT_NEAR(b.Width, Width(QStringLiteral("啊"), fuLyricChenCi), 0.01f);
}

TEST_F(SymbolLyricTest, ExtenderUnderlines)
{
    // Counts of 2 and 1 work like beams: the first line joins both characters, and the second lies
    // under the first character alone.
    const TrecZvk4SymbolLyric r = Rec("啊呀", 0, 2, {2, 1});
    const TGPRectF b = Bounds(r);
    const auto ranges = TLyric::Underline_GeConnectRangeInfoArray(&r);
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_EQ(ranges[0].Deepth, 0);
    EXPECT_EQ(ranges[0].CharIndexRange, TQXRange(0, 2));
    EXPECT_EQ(ranges[1].Deepth, 1);
    EXPECT_EQ(ranges[1].CharIndexRange, TQXRange(0, 1));
    EXPECT_NEAR(ranges[0].X_Left, b.X, 0.01f);
    EXPECT_NEAR(ranges[0].X_Right, b.GetRight(), 0.05f);
    EXPECT_NEAR(ranges[1].X_Right, b.X + Width(QStringLiteral("啊")), 0.05f);

    const QList<TGPRectF> rects = TLyric::Underline_GetRectArray(&r);
    ASSERT_EQ(rects.size(), 2);
    const float h = 0.05f * b.Height;
    EXPECT_NEAR(rects[0].Y, b.GetBottom(), 0.001f);
    EXPECT_NEAR(rects[0].Height, h, 0.001f);
    EXPECT_NEAR(rects[1].Y - rects[0].Y, 2.2f * h, 0.001f);
    // Each underline halves a character's duration: two give 0.25, one gives 0.5, and the total is
    // their sum.
    EXPECT_FLOAT_EQ(TLyric::Underline_GetTotalDuration(&r), 0.25f + 0.5f);
    EXPECT_TRUE(TLyric::Underline_FirstCharIsWithUnderline(&r));
    EXPECT_TRUE(TLyric::Underline_LastCharIsWithUnderline(&r));

    // A closing mark at the end carries no underline.
    const TrecZvk4SymbolLyric marked = Rec("啊，", 0, 1, {1, 1});
    const auto markedRanges = TLyric::Underline_GeConnectRangeInfoArray(&marked);
    ASSERT_EQ(markedRanges.size(), 1);
    EXPECT_EQ(markedRanges[0].CharIndexRange, TQXRange(0, 1));
    EXPECT_FALSE(TLyric::Underline_LastCharIsWithUnderline(&marked));

    // A scaled syllable has its underlines under its scaled characters.
    const TrecZvk4SymbolLyric big = Rec("啊呀", 0, 2, {0, 1}, "", 2.0f);
    const TGPRectF bigBounds = Bounds(big);
    const QList<TGPRectF> bigRects = TLyric::Underline_GetRectArray(&big);
    ASSERT_EQ(bigRects.size(), 1);
    EXPECT_NEAR(bigRects[0].GetRight(), bigBounds.GetRight(), 0.1f);
    EXPECT_NEAR(bigRects[0].X, bigBounds.X + bigBounds.Width / 2.0f, 0.1f);

    const TrecZvk4SymbolLyric plain = Rec("啊", 0, 1);
    EXPECT_TRUE(TLyric::Underline_GetBuffer(&plain).Items.isEmpty());
    EXPECT_TRUE(TLyric::Underline_GetRectArray(&plain).isEmpty());
    // Characters without underlines add nothing to the total, so a plain syllable yields 0 and not
    // a whole beat.
    EXPECT_FLOAT_EQ(TLyric::Underline_GetTotalDuration(&plain), 0.0f);
}

// The same syllable in verses of other scales or font usages draws in its own size and font.
TEST_F(SymbolLyricTest, CachedPathsKeepScaleAndFontUsageApart)
{
    const TrecZvk4SymbolLyric normal = Rec("啊", 0, 1);
    TrecZvk4SymbolLyric big = Rec("啊", 0, 1, {}, "", 2.0f);
    TrecZvk4SymbolLyric text = Rec("la", 0, 2);
    TrecZvk4SymbolLyric lyricLa = Rec("la", 0, 2);
    text.ExtraData.FontUsage = fuText;

    TZvk4SymbolLyric s1(normal), s2(big), s3(lyricLa), s4(text);
    const TGPPointF pos(40.0f, 20.0f);
    const TGPRectF ink1 = DrawAlone(s1, pos);
    const TGPRectF ink2 = DrawAlone(s2, pos);
    EXPECT_NEAR(s2.Bounds().Width, 2.0f * s1.Bounds().Width, 0.01f);
    EXPECT_NEAR(ink2.Width, 2.0f * ink1.Width, 0.2f);

    // The lyric version of "la" is drawn first, so that its entry is already there when the fuText
    // version looks for one.
    DrawAlone(s3, pos);
    const TGPRectF ink4 = DrawAlone(s4, pos);
    EXPECT_NEAR(s4.Bounds().Width, Width(QStringLiteral("la"), fuText), 0.01f);
    // Confirms that the two fonts really differ in width; otherwise the check on s4 could pass
    // with the wrong font.
    EXPECT_GT(std::fabs(s4.Bounds().Width - s3.Bounds().Width), 0.1f);
    EXPECT_LE(ink4.GetRight(), pos.X + s4.Bounds().GetRight() + cInkTol);
    // One entry each for 啊 at scale 1, 啊 at scale 2, "la" as lyric and "la" as fuText.
    EXPECT_EQ(LyricPathCache_Count(), 4);
}

// After its first use a syllable's bounds and path come from the cache: measuring on a
// destination that measures nothing still gives them.
TEST_F(SymbolLyricTest, SyllablesAreMeasuredOnce)
{
    const TrecZvk4SymbolLyric r = Rec("“啊", 1, 1, {}, "2.");
    TZvk4SymbolLyric first(r);
    // Building the symbol here, on the normal destination, is what fills the cache for the checks
    // below.
    first.Update(true);
    const TGPRectF bounds = first.Bounds();
    ASSERT_FALSE(bounds.IsEmptyArea());
    EXPECT_EQ(LyricPathCache_Count(), 1);
    {
        // The scope limits how long the pixel destination is current; the uncached build after it
        // needs the normal one back in order to measure.
        const TDest pixels(96.0f, false);
        EXPECT_TRUE(Bounds(Rec("呀", 0, 1)).IsEmptyArea()); // this destination measures nothing

        TZvk4SymbolLyric again(r);
        EXPECT_EQ(again.Bounds(), bounds); // bounds asked before any build
        again.Update(true);
        EXPECT_EQ(again.Bounds(), bounds);
        // Verse number, prefix and syllable are joined in a single path, hence one element.
        ASSERT_EQ(again.ElementsCount(), 1);
        EXPECT_FALSE(again.BlackBox().IsEmptyArea());
        EXPECT_EQ(again.BlackBox(), first.BlackBox());

        TZvk4SymbolLyric unmeasured(Rec("呀", 0, 1));
        unmeasured.Update(true);
        // Keeping the empty result would leave 呀 without a size even after a working destination
        // came back.
        EXPECT_EQ(LyricPathCache_Count(), 1); // an empty measure is not kept
    }
    // The program-wide cache reset empties it.
    ABC_CachedDics_ClearAll(false);
    EXPECT_EQ(LyricPathCache_Count(), 0);
    // Without lyric caching nothing is stored.
    References_Current().HashCacheOptions.bEnableLyric = false;
    TZvk4SymbolLyric uncached(r);
    uncached.Update(true);
    // Measured afresh, the syllable gets the same bounds as the cached one, so caching changes the
    // cost and not the layout.
    EXPECT_EQ(uncached.Bounds(), bounds);
    EXPECT_EQ(LyricPathCache_Count(), 0);
}

// Built syllables share the cached path: a compressed one (same key as the plain one) scales a
// copy, so the entry and every later syllable keep the path as it was made.
TEST_F(SymbolLyricTest, SharedCachedPathStaysAsMade)
{
    const TrecZvk4SymbolLyric plain = Rec("啊啊", 0, 2);
    TZvk4SymbolLyric first(plain);
    first.Update(true);
    const TGPRectF ink = first.BlackBox();
    ASSERT_FALSE(ink.IsEmptyArea());
    // lctCompressX comes round again to reveal leftovers: had the first pass scaled the shared
    // path itself, later syllables would start from a path already narrowed.
    for (TZvk4LyricCompressType type : {lctCompressX, lctCompressY, lctCompressX})
    {
        TrecZvk4SymbolLyric r = plain;
        r.ExtraData.CompressType = type;
        TZvk4SymbolLyric squeezed(r);
        squeezed.Update(true);
        ASSERT_EQ(squeezed.ElementsCount(), 1);
        EXPECT_EQ(squeezed.BlackBox(), squeezed.Elements(0)->GetPath()->GetBounds());
        // Squeezing one axis to 0.8 leaves about 80% of the area, so 0.9 separates a squeezed path
        // from an untouched one with room for rounding.
        EXPECT_LT(squeezed.BlackBox().Width * squeezed.BlackBox().Height, 0.9f * ink.Width * ink.Height);
    }
    TZvk4SymbolLyric again(plain);
    again.Update(true);
    // Compared exactly, because a path that is reused unchanged has no rounding differences.
    EXPECT_EQ(again.BlackBox(), ink);
    EXPECT_EQ(again.Bounds(), first.Bounds());
    ASSERT_EQ(again.ElementsCount(), 1);
    EXPECT_EQ(again.Elements(0)->GetPath()->GetBounds(), ink);
    TGPRectF bounds;
    const PGPGraphicsPath copy = TLyric::CreatePath_Lyric_WithHashCache(&plain, bounds, false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBounds(), ink);
    // The fill mode belongs to the path as well as its points; it decides whether the inner
    // outlines of a glyph stay open.
    EXPECT_EQ(copy->GetFillMode(), FillModeAlternate);
    // Three squeezed and two plain syllables plus the direct request have all been served by one
    // entry.
    EXPECT_EQ(LyricPathCache_Count(), 1);
}

TEST_F(SymbolLyricTest, BoundsAreAlikeAtScreenAndPrinterResolutions)
{
    // Verse number, prefix and closing mark are all present, so a rounding error in any part would
    // shift the box.
    const TrecZvk4SymbolLyric r = Rec("“啊，", 1, 1, {}, "1.");
    const TGPRectF fine = Bounds(r);
    ASSERT_FALSE(fine.IsEmptyArea());
    for (float dpi : {96.0f, 600.0f})
    {
        SCOPED_TRACE(dpi);
        const TDest dest(dpi, true);
        ExpectRectNear(Bounds(r), fine, 0.01f);
        // Bounds measures anew at each resolution, while the symbol may use a path cached at an
        // earlier one; both have to agree with the first result.
        TZvk4SymbolLyric s(r);
        s.Update(true);
        ExpectRectNear(s.Bounds(), fine, 0.01f);
    }
    const TDest pixels(96.0f, false);
    // The entry cached above does not hide the empty result, since Bounds goes past the cache.
    EXPECT_TRUE(Bounds(r).IsEmptyArea());
}

TEST_F(SymbolLyricTest, AttachItemMakesAColouredUpdatedLyric)
{
    ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_Lyrics(0xFF0000AA);
    struct TCase
    {
        bool bAutoColor;
        TGPColor Color;
    };
    // Both cases store the same colour in the record. With automatic colour on, the page's lyric
    // colour wins and the stored one is ignored.
    for (const TCase& c : {TCase{true, 0xFF0000AA}, TCase{false, 0xFFCC0000}})
    {
        TrecZvk4SymbolLyric r = Rec("啊", 0, 1);
        r.ExtraData.bAutoColor = c.bAutoColor;
        r.ExtraData.Color = 0xFFCC0000;
        TrecZvk4AttachBufferItem item;
        // The arguments end up as the source index and the vertical offset from the note, with the
        // horizontal offset left at 0.
        item.InitializeForLyric(3, 12.5f, &r);
        ASSERT_TRUE(item.Symbol);
        EXPECT_EQ(item.GetSymbolType(), sbstLyric);
        EXPECT_EQ(item.SourceIndex, 3);
        EXPECT_FLOAT_EQ(item.AttachOffset.X, 0.0f);
        EXPECT_FLOAT_EQ(item.AttachOffset.Y, 12.5f);
        EXPECT_EQ(item.Symbol->Color(), c.Color);
        EXPECT_EQ(item.Symbol->IsAutoColor(), c.bAutoColor);
        // The item hands over a symbol that is already built, so it can be drawn without a further
        // Update.
        EXPECT_FALSE(item.Symbol->NeedUpdate());
        EXPECT_EQ(item.Symbol->ElementsCount(), 1);
        // The cast relies on the type check above. The whole record is kept, including the stored
        // colour when automatic colour overrides it.
        EXPECT_EQ(static_cast<TZvk4SymbolLyric*>(item.Symbol.get())->SymbolRec, r);
    }
}
