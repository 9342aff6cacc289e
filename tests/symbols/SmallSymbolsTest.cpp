// Articulations, accompaniment markers, line breaks and memos: glyph sizes against the digit
// size, mirroring, the line-break glyphs and the memo text with its frame and cache.

#include "FigureTestSupport.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TQXGDIPlusPath.h"
#include "symbols/TZvk4SymbolAccompMarker.h"
#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolMemo.h"
#include "symbols/TZvk4SymbolReturn.h"
#include "symbols/ZvkMemoPathCache.h"

using namespace figure_test;

namespace
{

// Builds small score symbols, draws each one alone on the fixture's canvas and compares the
// calculated bounds with the ink found there. Most expected sizes are written as multiples of the
// digit size, so they follow the note style instead of fixed lengths. Two helpers fill default
// records that the tests pass to the symbol constructors. Memo layouts go through a cache that
// outlives the symbols, so the fixture empties it after the base set-up and before the test body
// runs.
class SmallSymbolsTest : public FigureTest
{
protected:
    // The cache test looks entries up by key. A layout left behind by an earlier test would let
    // such a lookup succeed although the test itself had stored nothing.
    void SetUp() override
    {
        FigureTest::SetUp();
        MemoPathCache_Clear();
    }
    TGPSizeF Digit() const { return TrecZvk4NoteStyleIndex().GetDigitSize(); }
};

// The defaults are written first, since SetToDefault called later could undo the type and scale
// given here.
TrecZvk4SymbolAccompMarker Marker(TZvk4SymbolAccompMarkerType AType, float AScale = 1.0f)
{
    TrecZvk4SymbolAccompMarker rec;
    rec.SetToDefault();
    rec.aType = AType;
    rec.Scale = AScale;
    return rec;
}

// The text is handed over as ABC text, so escapes in it are still undecoded at this point; the
// symbol decodes them when it lays the memo out.
TrecZvk4SymbolMemo Memo(const QString& AABCText)
{
    TrecZvk4SymbolMemo rec;
    rec.SetToDefault();
    rec.PrivateOptions.SetABCText(AABCText);
    return rec;
}

} // namespace

TEST_F(SmallSymbolsTest, ArticulationGlyphsScaleWithTheDigitWidth)
{
    // Glyph black boxes in font units against the 400 units of the digit's width.
    struct TCase
    {
        TZvk4Articulation Articulation;
        float BoxW, BoxH;
    };
    // Widths and heights are both measured against the digit's width; its height plays no part.
    // For mfsaDunYin at scale 2 the expected box is 226 / 400 * 2 = 1.13 digit widths wide and 318
    // / 400 * 2 = 1.59 digit widths high.
    const TCase cases[] = {{mfsaDunYin, 226, 318}, {mfsaDunYin2, 226, 318}, {mfsaChanYin, 500, 266}};
    const float W = Digit().Width;
    const TGPPointF pos(20.0f, 30.0f);
    for (const TCase& c : cases)
    {
        for (const float scale : {1.0f, 2.0f})
        {
            // Packs the case into one number for the failure message: the last digit is the scale,
            // the digits before it are the enumeration value.
            SCOPED_TRACE(int(c.Articulation) * 10 + int(scale));
            TZvk4SymbolArticulation mark(c.Articulation, scale);
            const float k = W / 400.0f * scale;
            const TGPRectF ink = DrawAlone(mark, pos);
            EXPECT_NEAR(mark.Bounds().Width, k * c.BoxW, 0.05f);
            EXPECT_NEAR(mark.Bounds().Height, k * c.BoxH, 0.05f);
            // The bounds are the ink box of the glyph.
            EXPECT_EQ(mark.Bounds(), mark.BlackBox());
            // Bounds are relative to the symbol's position, the ink is in canvas coordinates, so
            // the bounds are moved by pos before the two are compared.
            ExpectRectNear(ink, Moved(mark.Bounds(), pos), cInkTol);
        }
    }
    // Every articulation of the enumeration has a glyph.
    for (int a = mfsaDunYin; a <= mfsaChanYin; ++a)
    {
        // The cast relies on the enumeration having no gaps between the two ends of the loop. An
        // articulation added after mfsaChanYin is not covered until the loop's end is moved.
        TZvk4SymbolArticulation mark(TZvk4Articulation(a), 1.0f);
        mark.Update(true);
        EXPECT_EQ(mark.ElementsCount(), 1) << a;
        EXPECT_GT(mark.Bounds().Width, 0.1f) << a;
    }
}

TEST_F(SmallSymbolsTest, AccompMarkersAreParenthesesAboutTheMiddleLine)
{
    const float W = Digit().Width, H = Digit().Height;
    const TGPPointF pos(20.0f, 30.0f);
    for (const float scale : {1.0f, 1.5f})
    {
        SCOPED_TRACE(scale);
        TZvk4SymbolAccompMarker start(Marker(sctStart, scale));
        TZvk4SymbolAccompMarker end(Marker(sctEnd, scale));
        // At scale 1.5 this gives a box 0.75 digit widths wide and 2.1 digit heights high.
        const float bw = 0.5f * W * scale, bh = 1.4f * H * scale;
        // Both have the unmirrored bounds, centred on the digits' middle line.
        for (TZvk4SymbolAccompMarker* m : {&start, &end})
        {
            const TGPRectF b = m->CalcBounds();
            EXPECT_NEAR(b.Width, bw, 1e-4f);
            EXPECT_NEAR(b.Height, bh, 1e-4f);
            // Y grows downwards and the digits stand on y = 0, so their middle line is at -H / 2.
            // Scaling must keep that centre: the box runs from -1.2 H to 0.2 H at scale 1 and from
            // -1.55 H to 0.55 H at scale 1.5.
            EXPECT_NEAR(b.Y + b.Height / 2.0f, -H / 2.0f, 1e-4f);
        }
        EXPECT_EQ(start.CalcBounds(), end.CalcBounds());
        EXPECT_TRUE(start.IsStart());
        EXPECT_TRUE(end.IsEnd());
        EXPECT_TRUE(start.IsAccompMarker_Left());
        EXPECT_TRUE(end.IsAccompMarker_Right());

        // "(" bulges to the left at the middle line, ")" to the right: the end's ink is the
        // start's mirrored about the position.
        const TGPRectF startInk = DrawAlone(start, pos);
        const float midY = pos.Y - H / 2.0f;
        // Thin strips at the middle line and at the top edge show which way the curve bends. They
        // must be read before the end marker is drawn, because DrawAlone leaves only the latest
        // symbol on the canvas.
        const TGPRectF startMid = Canvas.InkBox(TGPRectF(0.0f, midY - 0.05f, 80.0f, 0.1f));
        const TGPRectF startTop = Canvas.InkBox(TGPRectF(0.0f, startInk.Y, 80.0f, 0.1f));
        EXPECT_LT(startMid.X, startTop.X - 0.05f);
        const TGPRectF endInk = DrawAlone(end, pos);
        const TGPRectF endMid = Canvas.InkBox(TGPRectF(0.0f, midY - 0.05f, 80.0f, 0.1f));
        const TGPRectF endTop = Canvas.InkBox(TGPRectF(0.0f, endInk.Y, 80.0f, 0.1f));
        EXPECT_GT(endMid.GetRight(), endTop.GetRight() + 0.05f);
        // Mirroring swaps the edges. If the start's ink ran from -3 to -1 relative to pos, the
        // end's would have to run from 1 to 3, so each left edge is compared with the negated
        // right edge of the other.
        EXPECT_NEAR(endInk.X - pos.X, -(startInk.GetRight() - pos.X), cInkTol);
        EXPECT_NEAR(endInk.GetRight() - pos.X, -(startInk.X - pos.X), cInkTol);
        EXPECT_NEAR(endInk.Y, startInk.Y, cInkTol);
        EXPECT_NEAR(endInk.Height, bh, 0.2f);
    }
}

TEST_F(SmallSymbolsTest, LineBreakGlyphAndItsNewSectionForm)
{
    const float W = Digit().Width, H = Digit().Height;
    const TGPPointF pos(20.0f, 30.0f);
    for (const bool bNewSection : {false, true})
    {
        SCOPED_TRACE(bNewSection);
        TrecZvk4SymbolReturn rec;
        rec.SetToDefault();
        rec.PrivateOptions.bNewSection = bNewSection;
        TZvk4SymbolReturn symbol(rec);
        EXPECT_EQ(symbol.IsNewSection(), bNewSection);
        // The new-section form is half as large again in both directions: 1.3 * 1.5 = 1.95.
        const float f = bNewSection ? 1.95f : 1.3f;
        const TGPRectF b = symbol.CalcBounds();
        EXPECT_NEAR(b.Width, f * W, 1e-4f);
        EXPECT_NEAR(b.Height, f * H, 1e-4f);
        DrawAlone(symbol, pos);
        const TGPRectF ink = Canvas.InkBox(TGPRectF(0, 0, 80, 60), 16);
        ExpectRectNear(ink, Moved(b, pos), 0.15f);
        // Drawn faint blue, and only when the view shows line breaks.
        QRgb px = 0;
        // Pixels on the glyph's edge may be only partly covered and so have less alpha. The pixel
        // with the highest alpha shows the drawing colour itself.
        for (int y = 0; y < Canvas.Image.height(); ++y)
            for (int x = 0; x < Canvas.Image.width(); ++x)
                if (qAlpha(Canvas.Image.pixel(x, y)) > qAlpha(px))
                    px = Canvas.Image.pixel(x, y);
        EXPECT_EQ(qAlpha(px), 0x60);
        // qRgb sets alpha to 255 on both sides, so this compares the colour parts alone; the alpha
        // has its own check above.
        EXPECT_EQ(qRgb(qRed(px), qGreen(px), qBlue(px)), qRgb(0, 0, 255));
        References_Current().AuxInfo.bShowReturn = false;
        DrawAlone(symbol, pos);
        EXPECT_TRUE(Canvas.InkBox(TGPRectF(0, 0, 80, 60), 1).IsEmptyArea());
        // The option is global. Left off, it would make the second pass of the loop find no ink at
        // all.
        References_Current().AuxInfo.bShowReturn = true;
    }
}

TEST_F(SmallSymbolsTest, MemoTextDecodesEscapesAndIsFramedByItsBounds)
{
    TZvk4SymbolMemo one(Memo(QStringLiteral("Allegro")));
    // The doubled backslash puts a backslash and the letter n into the text, not a newline
    // character, so the memo's own decoding is what gets tested.
    TZvk4SymbolMemo two(Memo(QStringLiteral("Allegro\\nvivace")));
    const TGPRectF b1 = one.CalcBounds(), b2 = two.CalcBounds();
    // With an empty box for the single line, the ratio check below would pass for nearly anything.
    ASSERT_GT(b1.Height, 0.5f);
    // "\n" is a line break: two lines, each about one line high.
    EXPECT_GT(b2.Height, 1.7f * b1.Height);
    EXPECT_EQ(one.IsAutoColor(), true);

    TrecZvk4SymbolMemo framed = Memo(QStringLiteral("Allegro"));
    framed.PrivateOptions.bWithFrame = true;
    TZvk4SymbolMemo frame(framed);
    frame.Update(true);
    const TZvk4SymbolPathItems items = frame.GetSymbolPathes();
    // The order matters to whoever reads the items: the filled text comes first, the stroked frame
    // second.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].IsStroke());
    EXPECT_TRUE(items[1].IsStroke());
    EXPECT_FLOAT_EQ(items[1].PenWidth, 0.2f);
    // The frame's path runs exactly along the bounds. A pen is centred on its path, so half of the
    // 0.2 width lies outside them.
    ExpectRectNear(items[1].APath->GetBounds(), frame.Bounds(), 1e-4f);
    // The frame sits around the text: ink reaches beyond the text's own ink on every side.
    const TGPPointF pos(10.0f, 10.0f);
    const TGPRectF textInk = DrawAlone(one, pos);
    const TGPRectF frameInk = DrawAlone(frame, pos);
    EXPECT_LE(frameInk.X, textInk.X);
    EXPECT_LE(frameInk.Y, textInk.Y);
    EXPECT_GE(frameInk.GetRight(), textInk.GetRight());
    EXPECT_GE(frameInk.GetBottom(), textInk.GetBottom());

    // An empty memo draws nothing.
    TZvk4SymbolMemo empty(Memo(QString()));
    empty.Update(true);
    EXPECT_EQ(empty.ElementsCount(), 0);
}

TEST_F(SmallSymbolsTest, MemoLinesAlignWithinTheWidestAndUnknownValuesAlignLeft)
{
    const TGPPointF pos(10.0f, 10.0f);
    struct TRows
    {
        TGPRectF Long, Short;
    };
    // Ink of the long first row and the short second row.
    auto rowsOf = [&](TZvk4TextAlignType AAlign) {
        TrecZvk4SymbolMemo rec = Memo(QStringLiteral("Andante cantabile\\nmosso"));
        rec.PrivateOptions.Align = AAlign;
        TZvk4SymbolMemo memo(rec);
        DrawAlone(memo, pos);
        const TGPRectF b = memo.BoundsWithPos();
        const float half = b.Height / 2.0f;
        // Splitting the box at half its height separates the rows because both have the same line
        // height. The strips are much wider than the memo, so alignment can't move ink out of
        // them.
        return TRows{Canvas.InkBox(TGPRectF(0.0f, b.Y, 80.0f, half)), Canvas.InkBox(TGPRectF(0.0f, b.Y + half, 80.0f, half))};
    };
    const TRows left = rowsOf(matNear), centre = rowsOf(matCenter), right = rowsOf(matFar);
    const TRows other = rowsOf(TZvk4TextAlignType(7));
    // If the rows were nearly equal in length, the three alignments would almost coincide and the
    // checks below would prove little.
    ASSERT_GT(left.Long.Width, 2.0f * left.Short.Width);
    EXPECT_NEAR(left.Short.X, left.Long.X, 0.5f);
    EXPECT_NEAR(centre.Short.X + centre.Short.Width / 2.0f, centre.Long.X + centre.Long.Width / 2.0f, 0.5f);
    EXPECT_NEAR(right.Short.GetRight(), right.Long.GetRight(), 0.5f);
    // The block starts at the position whatever the alignment.
    EXPECT_NEAR(right.Long.X, left.Long.X, 0.1f);
    ExpectRectNear(other.Short, left.Short, 1e-4f);
    ExpectRectNear(other.Long, left.Long, 1e-4f);
}

TEST_F(SmallSymbolsTest, MemoLayoutsAreCachedByAllTheirInputs)
{
    // The key is spelled out by hand, so a change to the order, the number or the two-decimal
    // format of its parts shows up here. The lookups append one more digit, 0 or 1.
    const QString expectedKey = QStringLiteral("%1+Moderato+0.00,0.00+0.00+0+1.00+").arg(int(fuMemo1));
    TrecCachedDicItem_Memo item;

    TZvk4SymbolMemo first(Memo(QStringLiteral("Moderato")));
    first.Update(true);
    // Measuring and building are two entries.
    EXPECT_TRUE(MemoPathCache_TryGet(expectedKey + QLatin1Char('0'), item));
    EXPECT_TRUE(MemoPathCache_TryGet(expectedKey + QLatin1Char('1'), item));
    // A second memo with the same inputs gets the stored layout, as its own copy.
    TZvk4SymbolMemo second(Memo(QStringLiteral("Moderato")));
    second.Update(true);
    EXPECT_EQ(second.Bounds(), first.Bounds());
    ASSERT_EQ(second.ElementsCount(), 1);
    // Equal bounds but different path objects: were the path shared, transforming one symbol's
    // text would move the other's too.
    EXPECT_NE(second.ReadElement(0)->GetPath().get(), first.ReadElement(0)->GetPath().get());
    ASSERT_TRUE(MemoPathCache_TryGet(expectedKey + QLatin1Char('0'), item));
    // Moves the path just fetched. The next lookup must still give the unmoved bounds, which shows
    // that a caller can't alter the stored entry through its result.
    TQXGDIPlusPath::PathTranslate(item.Path, 5.0f, 5.0f);
    TrecCachedDicItem_Memo again;
    ASSERT_TRUE(MemoPathCache_TryGet(expectedKey + QLatin1Char('0'), again));
    EXPECT_NE(again.Path->GetBounds(), item.Path->GetBounds());

    // Clearing all text caches empties it; with memo caching off nothing is stored.
    ABC_CachedDics_ClearAll(false);
    EXPECT_FALSE(MemoPathCache_TryGet(expectedKey + QLatin1Char('0'), item));
    References_Current().HashCacheOptions.bEnableMemo = false;
    TZvk4SymbolMemo uncached(Memo(QStringLiteral("Moderato")));
    uncached.Update(true);
    // Caching may only save work: the layout made without it has to measure the same.
    EXPECT_EQ(uncached.Bounds(), first.Bounds());
    EXPECT_FALSE(MemoPathCache_TryGet(expectedKey + QLatin1Char('0'), item));
    EXPECT_FALSE(MemoPathCache_TryGet(expectedKey + QLatin1Char('1'), item));
}
