// Title block: the seven items laid out in a rectangle, the stacked credits, the spread song
// name, the hidden expression and the title-path cache.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4SymbolTitleBlock.h"
#include "symbols/TrecZvk4TitelBlockText_WordsByAndMusicBy.h"
#include "symbols/ZvkTitleBlock.h"

#include <QDir>
#include <QPainter>

using namespace figure_test;

namespace
{

// The height is 0 because the layout finds its own bottom from the items. The right edge is at 180
// and the centre at 100, which the expected values below build on.
const TGPRectF cRect(20.0f, 15.0f, 160.0f, 0.0f);

// The tests call Layout, which goes past the title-path cache, so a changed option takes effect at
// once. Only the cache test calls the cached function directly.
class TitleBlockLayoutTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        // Every item font is fixed, the title at 8 and the others at 4, so that the sizes measured
        // below do not depend on fonts set elsewhere. The cache is cleared after this, as its
        // paths may come from other fonts.
        for (TZvk4FontUsage u : {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy,
                                 fuExpression})
            gZvk4MusicFont->FontInfoArray_Set(u, QStringLiteral("Noto Sans CJK SC"), u == fuTitle ? 8.0f : 4.0f,
                                              FontStyleRegular);
        TitlePathCache_Clear();
    }
    void TearDown() override
    {
        TitlePathCache_Clear();
        FigureTest::TearDown();
    }

    // Gathers the outputs of one layout. Paths and Items are indexed by the item type and hold
    // seven entries, but both are empty for a blank buffer, so check their size before indexing.
    struct TLayout
    {
        TGPRectF Bounds;
        TZvk4TitlePathArrayArray Paths;
        QList<TGPRectF> Items;
    };
    static TLayout Layout(TrecZvk4SectionTitleBuffer B, bool bOnlyCalc = false)
    {
        TLayout L;
        TitleBlock_CreatePathes(cRect, B, L.Bounds, L.Paths, bOnlyCalc, L.Items);
        return L;
    }
    // Sets the listed items only; those not named stay empty, which the tests use to get blank
    // lines.
    static TrecZvk4SectionTitleBuffer Buffer(std::initializer_list<std::pair<TZvk4SectionTitleItemType, QString>> AItems)
    {
        TrecZvk4SectionTitleBuffer B;
        for (const auto& [type, text] : AItems)
            B.SetText(type, text);
        return B;
    }
};

TEST_F(TitleBlockLayoutTest, ItemsStandWhereTheirAlignmentsPutThem)
{
    const TLayout L = Layout(Buffer({{tbitTitle, QStringLiteral("Song")},
                                     {tbitKeyAndMeters, QStringLiteral("{1=C,4/4}")},
                                     {tbitWordsByAndMusicBy, QStringLiteral("Anon")},
                                     {tbitExpression, QStringLiteral("Slowly")}}));
    // These two must stop the test, since the lines below index both lists by item type and would
    // run out of range on a shorter one.
    ASSERT_EQ(L.Items.size(), 7);
    ASSERT_EQ(L.Paths.size(), 7);
    const TGPRectF& Title = L.Items[tbitTitle];
    const TGPRectF& Key = L.Items[tbitKeyAndMeters];
    const TGPRectF& Credits = L.Items[tbitWordsByAndMusicBy];
    const TGPRectF& Expression = L.Items[tbitExpression];
    // Title centred at the top, key left and credits right on the row at 16 below, expression left at 20.
    EXPECT_NEAR(Title.X + Title.Width / 2.0f, cRect.X + cRect.Width / 2.0f, 0.01f);
    EXPECT_NEAR(Title.Y, cRect.Y, 0.01f);
    EXPECT_NEAR(Key.X, cRect.X, 0.01f);
    // The key is placed by its centre, at 15 + 16 = 31, while the expression below is placed by
    // its top, at 15 + 20 = 35. A larger font therefore grows the key both ways but the expression
    // downwards only.
    EXPECT_NEAR(Key.Y + Key.Height / 2.0f, cRect.Y + 16.0f, 0.01f);
    EXPECT_NEAR(Credits.GetRight(), cRect.GetRight(), 0.01f);
    EXPECT_NEAR(Credits.Y + Credits.Height / 2.0f, cRect.Y + 16.0f, 0.01f);
    EXPECT_NEAR(Expression.X, cRect.X, 0.01f);
    EXPECT_NEAR(Expression.Y, cRect.Y + 20.0f, 0.01f);
    // Empty items take no room and draw nothing.
    EXPECT_TRUE(L.Items[tbitIntro].IsEmptyArea());
    EXPECT_TRUE(L.Paths[tbitIntro].isEmpty());
    EXPECT_FALSE(L.Paths[tbitTitle].isEmpty());
    // The block spans the rectangle's width down to the lowest item.
    EXPECT_EQ(L.Bounds.X, cRect.X);
    EXPECT_EQ(L.Bounds.Width, cRect.Width);
    // The expression is the lowest item here, so its bottom is also the bottom of the block.
    EXPECT_NEAR(L.Bounds.GetBottom(), Expression.GetBottom(), 0.01f);
}

TEST_F(TitleBlockLayoutTest, BlankBufferGivesNothing)
{
    // Spaces and a tab count as blank, just as an empty text does. Bounds stay at their default,
    // and the lists have no entries at all instead of seven empty ones.
    const TLayout L = Layout(Buffer({{tbitTitle, QStringLiteral("   ")}, {tbitSubTitle, QStringLiteral("\t")}}));
    EXPECT_EQ(L.Bounds, TGPRectF());
    EXPECT_TRUE(L.Items.isEmpty());
    EXPECT_TRUE(L.Paths.isEmpty());
}

TEST_F(TitleBlockLayoutTest, TwoCharacterSongNameInBracesSpreadsOverAQuarterOfTheWidth)
{
    // The braces ask for the spread form. A quarter of 160 is 40, so the name runs from 80 to 120
    // around the centre at 100.
    const TLayout L = Layout(Buffer({{tbitTitle, QStringLiteral("{小 星}")}}));
    const TGPRectF& Title = L.Items[tbitTitle];
    EXPECT_NEAR(Title.Width, 0.25f * cRect.Width, 0.01f);
    EXPECT_NEAR(Title.X + Title.Width / 2.0f, cRect.X + cRect.Width / 2.0f, 0.01f);
    ASSERT_EQ(L.Paths[tbitTitle].size(), 1);
    // The two characters stand at both ends of that width.
    const TGPRectF Ink = L.Paths[tbitTitle][0]->GetBounds();
    // The ink is allowed 1.5 mm at each end, because a glyph does not fill its own cell up to the
    // edge.
    EXPECT_NEAR(Ink.X, Title.X, 1.5f);
    EXPECT_NEAR(Ink.GetRight(), Title.GetRight(), 1.5f);
}

TEST_F(TitleBlockLayoutTest, HiddenExpressionKeepsItsRoomButDrawsNothing)
{
    const auto B = Buffer({{tbitTitle, QStringLiteral("Song")}, {tbitExpression, QStringLiteral("Slowly")}});
    const TLayout Shown = Layout(B);
    // The flag is switched between two layouts of the same buffer, so any difference between them
    // comes from the flag.
    References_Current().bHideExpressionAtTitleBlock = true;
    const TLayout Hidden = Layout(B);
    EXPECT_FALSE(Shown.Paths[tbitExpression].isEmpty());
    EXPECT_TRUE(Hidden.Paths[tbitExpression].isEmpty());
    // Equal bounds mean that hiding the expression does not move whatever is placed below the
    // block.
    EXPECT_EQ(Hidden.Bounds, Shown.Bounds);
    EXPECT_EQ(Hidden.Items[tbitExpression], Shown.Items[tbitExpression]);
}

TEST_F(TitleBlockLayoutTest, CreditsAreStackedNamesWithLabels)
{
    // Names are the stacked lines and Labels the texts beside them. Each range gives the first
    // name line a label covers and how many lines it covers.
    struct TCase
    {
        QString Text;
        QStringList Names;
        QStringList Labels;
        QList<TQXRange> Ranges;
    };
    const QList<TCase> Cases = {
        {QStringLiteral("Anon"), {}, {QStringLiteral("Anon")}, {TQXRange(0, 1)}},
        {QStringLiteral("{Anon}"), {}, {QStringLiteral("{Anon}")}, {TQXRange(0, 1)}},
        {QStringLiteral("{A, B}"), {"A", "B"}, {"词", "曲"}, {TQXRange(0, 1), TQXRange(1, 1)}},
        {QStringLiteral("{A,B,C,D}"),
         {"A", "B", "C", "D"},
         {"词", "曲", "唱", "谱"},
         {TQXRange(0, 1), TQXRange(1, 1), TQXRange(2, 1), TQXRange(3, 1)}},
        {QStringLiteral("{{A,B}词,C}"), {"A", "B", "C"}, {"词", "曲"}, {TQXRange(0, 2), TQXRange(2, 1)}},
        {QStringLiteral("{{A,B}作词,{C}}"), {"A", "B", "C"}, {"作词", "曲"}, {TQXRange(0, 2), TQXRange(2, 1)}},
        // An empty name takes no line and no label; with both empty there is nothing.
        {QStringLiteral("{,}"), {}, {}, {}},
        {QStringLiteral("{ , }"), {}, {}, {}},
        {QStringLiteral("{A,}"), {"A"}, {"词"}, {TQXRange(0, 1)}},
        {QStringLiteral("{A, }"), {"A"}, {"词"}, {TQXRange(0, 1)}},
        {QStringLiteral("{,B}"), {"B"}, {"曲"}, {TQXRange(0, 1)}},
        {QStringLiteral("{A,,C}"), {"A", "C"}, {"词", "唱"}, {TQXRange(0, 1), TQXRange(1, 1)}},
    };
    for (const TCase& c : Cases)
    {
        TrecZvk4TitleBlockTextItem Item;
        Item.Initialize_WordsByAndMusicBy(c.Text);
        EXPECT_EQ(Item.TextChord, c.Names) << c.Text.toStdString();
        // A wrong count ends the test here, because the loop indexes the array by the expected
        // labels.
        ASSERT_EQ(Item.AfterTextChordArray.size(), c.Labels.size()) << c.Text.toStdString();
        for (int i = 0; i < c.Labels.size(); ++i)
        {
            EXPECT_EQ(Item.AfterTextChordArray[i].Text, c.Labels[i]) << c.Text.toStdString();
            EXPECT_EQ(Item.AfterTextChordArray[i].LineRange, c.Ranges[i]) << c.Text.toStdString();
        }
        EXPECT_EQ(Item.FontUsage, fuWordsByAndMusicBy);
        EXPECT_EQ(Item.HorzAlign, tbthaRight);
    }
}

// Credits whose names are all empty draw nothing and take no room; a brace or a comma is never
// printed for them.
TEST_F(TitleBlockLayoutTest, EmptyCreditsDrawNothing)
{
    for (const QString& Text : {QStringLiteral("{,}"), QStringLiteral("{ , }"), QStringLiteral("{,,,}")})
    {
        SCOPED_TRACE(Text.toStdString());
        // The title keeps the buffer from being blank, which would give empty lists instead of
        // seven entries.
        const TLayout L = Layout(Buffer({{tbitTitle, QStringLiteral("Song")}, {tbitWordsByAndMusicBy, Text}}));
        ASSERT_EQ(L.Paths.size(), 7);
        EXPECT_TRUE(L.Paths[tbitWordsByAndMusicBy].isEmpty());
        EXPECT_TRUE(L.Items[tbitWordsByAndMusicBy].IsEmptyArea());
    }
    // One name left: its line and label alone.
    const TLayout One = Layout(Buffer({{tbitWordsByAndMusicBy, QStringLiteral("{,Bob}")}}));
    // The same name comes second in one text and first in the other, so its label differs. The
    // right edge must be the same with one line as with two.
    const TLayout Plain = Layout(Buffer({{tbitWordsByAndMusicBy, QStringLiteral("{Bob,Ann}")}}));
    EXPECT_NEAR(One.Items[tbitWordsByAndMusicBy].Height, FontUsage_GetFontInfoPtr(fuWordsByAndMusicBy)->LineSpacing,
                0.01f);
    EXPECT_NEAR(One.Items[tbitWordsByAndMusicBy].GetRight(), Plain.Items[tbitWordsByAndMusicBy].GetRight(), 0.01f);
}

TEST_F(TitleBlockLayoutTest, StackedCreditsStandRightWithTheirLabelsBeside)
{
    const TLayout L = Layout(Buffer({{tbitWordsByAndMusicBy, QStringLiteral("{Alice,Bob}")}}));
    const TGPRectF& Credits = L.Items[tbitWordsByAndMusicBy];
    EXPECT_NEAR(Credits.GetRight(), cRect.GetRight(), 0.01f);
    // Two name lines, centred on the row.
    const float Pitch = FontUsage_GetFontInfoPtr(fuWordsByAndMusicBy)->LineSpacing;
    // The height comes from the line spacing and not from the ink, so it does not change with the
    // letters in the names.
    EXPECT_NEAR(Credits.Height, 2.0f * Pitch, 0.01f);
    EXPECT_NEAR(Credits.Y + Credits.Height / 2.0f, cRect.Y + 16.0f, 0.01f);
    // Names and labels are drawn, the labels right of the names.
    ASSERT_EQ(L.Paths[tbitWordsByAndMusicBy].size(), 3);
    // Path 0 holds all the names together, and each label has a path of its own after it, which
    // makes three paths for two names.
    const TGPRectF Names = L.Paths[tbitWordsByAndMusicBy][0]->GetBounds();
    const TGPRectF Words = L.Paths[tbitWordsByAndMusicBy][1]->GetBounds();
    const TGPRectF Music = L.Paths[tbitWordsByAndMusicBy][2]->GetBounds();
    EXPECT_GT(Words.X, Names.GetRight());
    EXPECT_LT(Words.GetBottom(), Music.Y + 0.5f);
    // The block itself ends exactly at the right edge; the ink of the label may stop up to 1 mm
    // short of it.
    EXPECT_NEAR(Music.GetRight(), cRect.GetRight(), 1.0f);
}

// The same item is filled from a record here, not from a text to be parsed. Names and roles arrive
// apart, so neither braces nor commas are needed.
TEST_F(TitleBlockLayoutTest, CreditsRecordGivesNamesAndLabels)
{
    struct TCase
    {
        const char* What;
        TrecZvk4TitelBlockText_WordsByAndMusicBy Info;
        QStringList Names;
        QStringList Labels; // or the plain line when there are no names
    };
    TrecZvk4TitelBlockText_WordsByAndMusicBy Plain, Two, Three, Four, Shapeless;
    Plain.Initialize_NormalText(QStringLiteral("Traditional"));
    Two.Initialize_Two_Two(QStringLiteral("Alice"), QStringLiteral("Bob"), QStringLiteral("作词"), QStringLiteral("作曲"));
    // The first two roles are empty and fall back to 词 and 曲, while the third one is given and
    // kept.
    Three.Initialize_Three_Three(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString(), QString(),
                                 QStringLiteral("演唱"));
    Four.Initialize_Four_Four(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                              QString(), QString(), QString(), QString());
    // The type alone is set, with no texts behind it; such a record must give no names and no
    // labels.
    Shapeless.aType = tbtitTwo_One;
    const QList<TCase> Cases = {
        {"plain", Plain, {}, {"Traditional"}},
        {"two", Two, {"Alice", "Bob"}, {"作词", "作曲"}},
        {"three", Three, {"A", "B", "C"}, {"词", "曲", "演唱"}},
        {"four", Four, {"A", "B", "C", "D"}, {"词", "曲", "唱", "谱"}},
        {"no texts", Shapeless, {}, {}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.What);
        TrecZvk4TitleBlockTextItem Item;
        Item.Initialize_WordsByAndMusicBy(c.Info);
        EXPECT_EQ(Item.TextChord, c.Names);
        QStringList Labels;
        for (int i = 0; i < Item.AfterTextChordArray.size(); ++i)
        {
            Labels << Item.AfterTextChordArray[i].Text;
            // A plain line has no name lines to stand beside, so ranges are compared only when
            // there are names. Each label then covers the one line with its own index.
            if (!c.Names.isEmpty())
            {
                EXPECT_EQ(Item.AfterTextChordArray[i].LineRange, TQXRange(i, 1));
            }
        }
        EXPECT_EQ(Labels, c.Labels);
        EXPECT_EQ(Item.FontUsage, fuWordsByAndMusicBy);
        EXPECT_EQ(Item.HorzAlign, tbthaRight);
    }
    TrecZvk4TitelBlockText_WordsByAndMusicBy Long;
    // A plain text is cut at 300 characters, so the last 100 of these 400 are dropped.
    Long.Initialize_NormalText(QString(400, QLatin1Char('x')));
    EXPECT_EQ(Long.NormalText_Text.size(), 300);
}

// Four credited names stand right, one above the other, each with its label beside it in one
// column; the sheet is written for looking at.
TEST_F(TitleBlockLayoutTest, FourCreditsLayOutWithTheirLabels)
{
    TrecZvk4TitelBlockText_WordsByAndMusicBy Info;
    Info.Initialize_Four_Four(QStringLiteral("李白"), QStringLiteral("张三丰"), QStringLiteral("Carol King"),
                              QStringLiteral("王五"), QString(), QString(), QString(), QString());
    TrecZvk4TitleBlockTextItem Item;
    Item.Initialize_WordsByAndMusicBy(Info);
    // The right edge is at 5 + 70 = 75, and the height is again left to the layout.
    const TGPRectF R(5.0f, 5.0f, 70.0f, 0.0f);
    QList<PGPGraphicsPath> Paths;
    TGPRectF Bounds;
    Item.CreatePathes(R, tbtlaTop, 20.0f, false, Paths, Bounds);
    EXPECT_NEAR(Bounds.GetRight(), R.GetRight(), 0.01f);
    const float Pitch = FontUsage_GetFontInfoPtr(fuWordsByAndMusicBy)->LineSpacing;
    EXPECT_NEAR(Bounds.Height, 4.0f * Pitch, 0.01f);
    ASSERT_EQ(Paths.size(), 5); // the names, then one label per name
    const TGPRectF Names = Paths[0]->GetBounds();
    // Lies above the top of the page, so the first label passes the comparison and later ones are
    // held against the label before them.
    float PrevLabelTop = -1.0f;
    // Starts at 1 because path 0 holds the names. The middle of name line i is (i - 0.5) pitches
    // below the top of the block, so 0.5 for the first and 3.5 for the fourth.
    for (int i = 1; i <= 4; ++i)
    {
        const TGPRectF Label = Paths[i]->GetBounds();
        EXPECT_GT(Label.X, Names.GetRight()) << i;
        EXPECT_NEAR(Label.X, Paths[1]->GetBounds().X, 0.3f) << i; // one column
        EXPECT_GT(Label.Y, PrevLabelTop) << i;
        PrevLabelTop = Label.Y;
        // Each label beside its own name line.
        const float Row = Bounds.Y + (float(i) - 0.5f) * Pitch;
        EXPECT_NEAR(Label.Y + Label.Height / 2.0f, Row, 0.5f * Pitch) << i;
    }
    Canvas.Clear();
    for (const PGPGraphicsPath& p : Paths)
        TQXGDIPlusPath::PathFill(Canvas.G.get(), p, 0xFF000000u, false);
    const QByteArray dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString path = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("FourCredits.png"));
    // The canvas is painted over a white image, so that any transparent part of it comes out white
    // in the PNG.
    QImage Sheet(Canvas.Image.size(), QImage::Format_ARGB32);
    Sheet.fill(Qt::white);
    {
        // The painter lives in a block of its own, so it has finished with Sheet before the image
        // is saved.
        QPainter P(&Sheet);
        P.drawImage(0, 0, Canvas.Image);
    }
    EXPECT_TRUE(Sheet.save(path)) << path.toStdString();
}

TEST_F(TitleBlockLayoutTest, PageTitleBlockSymbolDrawsOneElementPerLine)
{
    // The gap is taken off both sides: a layout width of 70 leaves 70 - 2 * 5 = 60, starting at 5.
    // It is set before the symbol is built and updated.
    ApplicationOptions_Current().General.GapForTitleBlock = 5.0f;
    TrecZvk4SymbolTitleBlock Rec;
    Rec.LayoutWidth = 70.0f;
    Rec.TitleBuffer.SetText(tbitTitle, QStringLiteral("Part Two"));
    Rec.TitleBuffer.SetText(tbitKeyAndMeters, QStringLiteral("{1=D,3/4}"));
    Rec.TitleBuffer.SetText(tbitWordsByAndMusicBy, QStringLiteral("{A,B,C,D}"));
    Rec.TitleBuffer.SetText(tbitExpression, QStringLiteral("{J=80}"));
    TZvk4SymbolTitleBlock Symbol(Rec);
    // Bounds and elements are read only after this update.
    Symbol.Update(true);
    EXPECT_EQ(Symbol.ElementsCount(), 7); // empty lines keep their place
    const TGPRectF B = Symbol.Bounds();
    EXPECT_FLOAT_EQ(B.X, 5.0f);
    EXPECT_FLOAT_EQ(B.Width, 60.0f);
    EXPECT_FLOAT_EQ(B.Y, 0.0f);
    EXPECT_GT(B.Height, 10.0f);
    const TGPRectF Ink = DrawAlone(Symbol, TGPPointF(2.0f, 3.0f));
    EXPECT_FALSE(Ink.IsEmptyArea());
    // The symbol is drawn at (2, 3), so its box from 5 to 65 lies between 7 and 67 on the canvas.
    EXPECT_GE(Ink.X, 2.0f + 5.0f - cInkTol);
    EXPECT_LE(Ink.GetRight(), 2.0f + 65.0f + cInkTol);
    // The symbol reads these values out of its own title texts: "{1=D,3/4}" gives the key and the
    // meter, and "{J=80}" the tempo.
    const TrecZvk5MeterAndKeyAndTempo C = Symbol.GetMeterAndKeyAndTempo();
    EXPECT_TRUE(C.Meter.Equal(3, 4));
    EXPECT_EQ(C.Key.ToABCString(false), QStringLiteral("1=D"));
    EXPECT_FLOAT_EQ(C.Tempo, 80.0f);
    // A blank title block measures zero and draws nothing.
    TZvk4SymbolTitleBlock Blank{TrecZvk4SymbolTitleBlock()};
    Blank.Update(true);
    EXPECT_TRUE(Symbol_RectIsEmptyArea(Blank.Bounds()));
}

TEST_F(TitleBlockLayoutTest, CacheSharesPathsForTheSameTitle)
{
    auto B = Buffer({{tbitTitle, QStringLiteral("Song")}});
    TLayout First;
    TLayout Second;
    // The second call has the same rectangle, buffer and measuring flag, so it must find the entry
    // the first one left.
    TitleBlock_CreatePathes_Cached(cRect, B, First.Bounds, First.Paths, false, First.Items);
    TitleBlock_CreatePathes_Cached(cRect, B, Second.Bounds, Second.Paths, false, Second.Items);
    ASSERT_FALSE(First.Paths[tbitTitle].isEmpty());
    // Compares the pointers and not the shapes: both results hold the same path object. A caller
    // that changed a returned path in place would change it for the others too.
    EXPECT_EQ(Second.Paths[tbitTitle][0], First.Paths[tbitTitle][0]);
    EXPECT_EQ(Second.Bounds, First.Bounds);
    EXPECT_EQ(Second.Items, First.Items);

    // Another text or a measuring call is another entry; with title caching off nothing is kept.
    EXPECT_NE(TitleBlock_CacheKey(cRect, B, true), TitleBlock_CacheKey(cRect, B, false));
    B.SetText(tbitTitle, QStringLiteral("Other"));
    TLayout Other;
    TitleBlock_CreatePathes_Cached(cRect, B, Other.Bounds, Other.Paths, false, Other.Items);
    // A different width shows that the new text was laid out afresh and not served from the entry
    // for "Song".
    EXPECT_NE(Other.Items[tbitTitle].Width, First.Items[tbitTitle].Width);
    References_Current().HashCacheOptions.bEnableTitle = false;
    // An empty key stands for "do not cache".
    EXPECT_TRUE(TitleBlock_CacheKey(cRect, B, false).isEmpty());
    TLayout Uncached;
    TitleBlock_CreatePathes_Cached(cRect, B, Uncached.Bounds, Uncached.Paths, false, Uncached.Items);
    // The buffer is the one just cached for Other, so getting a different path object shows that
    // the old entry was not used once the option was off.
    EXPECT_NE(Uncached.Paths[tbitTitle][0], Other.Paths[tbitTitle][0]);
}

} // namespace
