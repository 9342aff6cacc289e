/*
 * Draws small hand-built pages into an image and reads single pixels to learn which layer ends on
 * top, what a clip rectangle leaves out and how the paper is filled. The fixture holds the image,
 * the graphics on it and the model. BuildPage creates the model, so it comes before AddTitle and
 * DrawAndProbe, which work on that model. The squares share one position, so the probed pixel
 * shows the last one drawn there. The final test draws nothing and checks how a line is split into
 * ranges of symbols.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "platform/IGPGraphics.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace {

// Picks which one of the three DrawOrder questions a square answers with true.
enum TLayer
{
    lyBottom,
    lyNormal,
    lyTop
};

// A square of 4 mm in one colour at its position, of a chosen kind and draw layer.
class TSquareSymbol : public TZvk4Symbol
{
public:
    TSquareSymbol(TZvk4SymbolType AType, TLayer ALayer, TGPColor AColor) : FType(AType), FLayer(ALayer)
    {
        SetColor(AColor);
        SetNeedUpdate(true);
    }
    // Relative to the symbol's position: placed at (50, 50), the square covers 50 to 54 both ways,
    // and the probe at (52, 52) hits its middle.
    TGPRectF CalcBounds() override { return TGPRectF(0.0f, 0.0f, 4.0f, 4.0f); }
    // The ink fills exactly the bounds, so a decision made on the bounds can be judged by the ink.
    void BuildElements() override { AddElement_FillPath(TQXGDIPlusPath::CreateRect(CalcBounds())); }
    // The square has no record behind it, so this returns null and the SymbolRec methods below do
    // nothing.
    void* GetSymbolRecPtr() override { return nullptr; }
    void SymbolRec_CopyFrom(const void*) override {}
    TZvk4SymbolType GetSymbolType() const override { return FType; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex&) override {}
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle) override {}
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle) override {}
    bool DrawOrderIsBottom() const override { return FLayer == lyBottom; }
    bool DrawOrderIsTop() const override { return FLayer == lyTop; }
    bool DrawOrderIsNormal() const override { return FLayer == lyNormal; }

private:
    TZvk4SymbolType FType;
    TLayer FLayer;
};

// All are opaque, so the colour drawn last replaces what is beneath it and no blended values turn
// up.
constexpr TGPColor cRed = 0xFFFF0000u;
constexpr TGPColor cGreen = 0xFF00FF00u;
constexpr TGPColor cBlue = 0xFF0000FFu;
constexpr TGPColor cYellow = 0xFFFFFF00u;
constexpr TGPColor cPurple = 0xFF800080u;

class PageDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        Image = QImage(400, 400, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Starting from transparent makes alpha 0 mean that
        // nothing was drawn there.
        Image.fill(Qt::transparent);
        G = std::make_unique<IGPGraphics>(&Image, 25.4f, 25.4f); // one pixel per millimetre
        // With 25.4 dots to the inch and units of millimetres, page point (52, 52) falls on pixel
        // (52, 52).
        G->SetPageUnit(UnitMillimeter);
    }
    void TearDown() override
    {
        // G was made on the address of Image, so it is released while the image still exists.
        G.reset();
        References_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
    }

    // One line of one barline on one page; attachments of that barline in the given layers.
    void BuildPage(bool bBasic, const std::vector<std::pair<TLayer, TGPColor>>& AAttachments)
    {
        // Every call starts a new model, so a loop can build page after page without attachments,
        // a title or a panel left from the case before.
        Model = std::make_unique<TTestModel>();
        TZvk4SimpleBuffer& M = **Model;
        // Without bBasic the barline is fully transparent but still there: it carries the
        // attachments and lets the layers beneath it show.
        auto Basic = std::make_unique<TSquareSymbol>(sbstBarline, lyNormal, bBasic ? cGreen : 0x00000000u);
        Basic->SetPos(TGPPointF(50.0f, 50.0f));
        M.Basic_AddItem(std::move(Basic));
        for (const auto& [Layer, Color] : AAttachments)
        {
            auto A = std::make_unique<TSquareSymbol>(sbstArticulation, Layer, Color);
            A->SetPos(TGPPointF(50.0f, 50.0f));
            // The link is kept on both sides: the attachment names its barline by index 0, and the
            // barline lists the attachment's index in AttachBuffer. That index is read after the
            // push, so the first attachment gets 0 and the second 1.
            A->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = 0;
            M.AttachBuffer.push_back(std::move(A));
            M.Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Attachments.AddAttachIndexToArray(
                int(M.AttachBuffer.size()) - 1);
        }
        // The tables that lead from the page to the symbols are filled by hand with one entry
        // each, as no layout is run. They must agree with the single barline added above.
        TrecZvk4MeasureInfoItem Measure;
        Measure.BasicIndexRange = TQXRange(0, 1);
        M.MeasureInfoArray = {Measure};
        TrecZvk4LineInfoItem Line;
        Line.BasicIndexRange = TQXRange(0, 1);
        Line.MeasureIndexRange = TQXRange(0, 1);
        M.LineInfoArray = {Line};
        M.LineRangeArray = {TQXRange(0, 1)};
        M.PageRangeArray = {TQXRange(0, 1)};
    }
    void AddTitle(TGPColor AColor)
    {
        TZvk4SimpleBuffer& M = **Model;
        // The title square covers 51 to 53, inside the symbols' square and over the probe, so it
        // competes with them for the same pixel. It sits in the second group; the first stays
        // empty.
        M.TitleBlockPathes = {{}, {TQXGDIPlusPath::CreateRect(TGPRectF(51.0f, 51.0f, 2.0f, 2.0f))}};
        M.bWithTitleBlock = true;
        ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_TitleSongName(AColor);
    }
    // Draws on top of whatever the image holds. Callers that draw more than once clear the image
    // first.
    QColor DrawAndProbe(bool bUseClip = false, const TGPRectF& AClip = TGPRectF())
    {
        TrecZvk4DrawOptions Options;
        Options.SetToDefault();
        (*Model)->Draw_AllSymbolsToPage_3(G.get(), 0, Options, bUseClip, AClip);
        // fromRgba keeps the alpha, while building a QColor straight from the value would make an
        // untouched pixel look opaque.
        return QColor::fromRgba(Image.pixel(52, 52));
    }

    QImage Image;
    std::unique_ptr<IGPGraphics> G;
    std::unique_ptr<TTestModel> Model;
};

TEST_F(PageDrawingTest, LayersAreStackedBottomScoreNormalTop)
{
    struct Case
    {
        bool bBasic;
        std::vector<std::pair<TLayer, TGPColor>> Attachments;
        bool bTitle;
        bool bNoPageRanges;
        QColor Expected;
    };
    // The attachments are listed from top to bottom, against the stacking order. In the first row,
    // drawing them in list order would leave red on top instead of blue.
    const Case Cases[] = {
        {true, {{lyTop, cBlue}, {lyNormal, cYellow}, {lyBottom, cRed}}, false, false, QColor(Qt::blue)},
        {true, {{lyNormal, cYellow}, {lyBottom, cRed}}, false, false, QColor(Qt::yellow)},
        {true, {{lyBottom, cRed}}, false, false, QColor(Qt::green)},
        {false, {{lyBottom, cRed}}, false, false, QColor(Qt::red)},
        // The title block lies over the bottom layer and under the lines.
        {false, {{lyBottom, cRed}}, true, false, QColor(cPurple)},
        {true, {{lyBottom, cRed}}, true, false, QColor(Qt::green)},
        // Without page ranges the page ends after the title block.
        {true, {{lyTop, cBlue}, {lyBottom, cRed}}, true, true, QColor(cPurple)},
    };
    int Row = 0;
    for (const Case& C : Cases)
    {
        Image.fill(Qt::transparent);
        BuildPage(C.bBasic, C.Attachments);
        if (C.bTitle)
            AddTitle(cPurple);
        if (C.bNoPageRanges)
            (*Model)->PageRangeArray.clear();
        EXPECT_EQ(DrawAndProbe(), C.Expected) << "row " << Row;
        ++Row;
    }
}

TEST_F(PageDrawingTest, SymbolsOutsideTheClipRectangleAreLeftOut)
{
    TZvk4ScorePanelGeometry Panel;
    Panel.SetMemGraphics(G.get());
    Panel.SetViewSize_Pixel(QSize(400, 400));
    Panel.SetPageCount(1);
    // The panel has to work out its geometry before GetPageRect can be asked for the page's place.
    ASSERT_TRUE(Panel.GetCalcInfo());
    // The panel was given the same graphics. Clearing the transform keeps page millimetres on the
    // pixels that are probed.
    G->ResetTransform();
    const TGPRectF Page = Panel.GetPageRect(0);
    struct Case
    {
        TGPRectF ClipInPage;
        bool bDrawn;
    };
    // The square covers 50 to 54. The second rectangle starts at 53 and leaves out the probe at
    // 52, yet the square is expected there: the rectangle selects whole symbols and does not cut
    // their ink. The third starts past the square and the fourth ends before it.
    const Case Cases[] = {
        {TGPRectF(0.0f, 0.0f, 100.0f, 100.0f), true},
        {TGPRectF(53.0f, 53.0f, 10.0f, 10.0f), true},   // overlaps the square's corner
        {TGPRectF(60.0f, 60.0f, 10.0f, 10.0f), false},
        {TGPRectF(0.0f, 0.0f, 40.0f, 40.0f), false},
    };
    for (const Case& C : Cases)
    {
        Image.fill(Qt::transparent);
        BuildPage(true, {{lyBottom, cRed}, {lyNormal, cYellow}});
        (*Model)->ScorePanel = &Panel;
        // The clip rectangle is given in panel coordinates, so the page's origin on the panel is
        // added to each case.
        const TGPRectF Clip(Page.X + C.ClipInPage.X, Page.Y + C.ClipInPage.Y, C.ClipInPage.Width, C.ClipInPage.Height);
        const QColor Got = DrawAndProbe(true, Clip);
        EXPECT_EQ(Got.alpha() != 0, C.bDrawn) << C.ClipInPage.X << "," << C.ClipInPage.Y;
        // Without clipping the same page is drawn whatever the rectangle.
        Image.fill(Qt::transparent);
        // Yellow is the normal attachment, which lies over the green barline and the red bottom
        // layer.
        EXPECT_EQ(DrawAndProbe(false, Clip), QColor(Qt::yellow));
    }
}

TEST_F(PageDrawingTest, OpaqueWhiteIsLeftUnfilledOnlyWhenAsked)
{
    BuildPage(false, {});
    QImage Picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::red);
    struct Case
    {
        TGPColor Back;
        bool bNotFillWhite;
        bool bPicture;
        QColor AtPaper;      // inside the paper, away from the score
    };
    // With bNotFillWhite only opaque white is skipped: yellow is still filled, and a picture is
    // drawn even though the colour beneath it is white.
    const Case Cases[] = {
        {0xFFFFFFFFu, false, false, QColor(Qt::white)},
        {0xFFFFFFFFu, true, false, QColor(Qt::transparent)},
        {0xFFFFFFFFu, true, true, QColor(Qt::red)},
        {0xFFFFFF00u, true, false, QColor(Qt::yellow)},
    };
    for (const Case& C : Cases)
    {
        // Needed between the rows: the white of the first would otherwise still be there when the
        // second expects transparent.
        Image.fill(Qt::transparent);
        ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_BackGnd(C.Back);
        TrecZvk4DrawOptions Options;
        Options.InitializeToFillBkGndForExportEmf(C.bPicture ? Picture : QImage());
        // Set after the initialising call, so that the value of the case is the one in force.
        Options.bNotFillWhite = C.bNotFillWhite;
        (*Model)->Draw_AllSymbolsToPage_3(G.get(), 0, Options, false, TGPRectF());
        EXPECT_EQ(QColor::fromRgba(Image.pixel(10, 10)), C.AtPaper) << C.Back << C.bNotFillWhite << C.bPicture;
    }
}

TEST_F(PageDrawingTest, AnInvalidPageOrNoGraphicsDrawsNothing)
{
    BuildPage(true, {{lyBottom, cRed}});
    TrecZvk4DrawOptions Options;
    Options.SetToDefault();
    // With the background fill on, even a page without symbols would leave a mark, so the pixel at
    // (10, 10) also shows that no paper was drawn.
    Options.bFillBkGnd = true;
    (*Model)->Draw_AllSymbolsToPage_3(G.get(), 1, Options, false, TGPRectF());
    (*Model)->Draw_AllSymbolsToPage_3(nullptr, 0, Options, false, TGPRectF());
    EXPECT_EQ(QColor::fromRgba(Image.pixel(52, 52)), QColor(Qt::transparent));
    EXPECT_EQ(QColor::fromRgba(Image.pixel(10, 10)), QColor(Qt::transparent));
}

// Lines 0..19 with accompaniment parts laid over them.
TEST_F(PageDrawingTest, HighlightedModeDrawsEveryAccompanimentPartAsAPieceOfItsOwn)
{
    Model = std::make_unique<TTestModel>();
    TZvk4SimpleBuffer& M = **Model;
    TrecZvk4LineInfoItem Line;
    // Create2 takes the first and the last index, both included, so this line holds the 20 symbols
    // 10 to 29.
    Line.BasicIndexRange = TQXRange::Create2(10, 29);
    M.LineInfoArray = {Line};
    struct Case
    {
        bool bHighlighted;
        QList<TQXRange> Parts;
        QList<TQXRange> Expected;
    };
    // In each row the expected pieces follow one another without gap or overlap and cover the
    // whole line. In the first they hold 3, 3, 3, 4 and 7 symbols, 20 together. Parts reaching
    // over an end are cut to the line: 5 to 12 counts as 10 to 12, and 25 to 40 as 25 to 29.
    const Case Cases[] = {
        // Two parts with notes between them: before, part 1, gap, part 2, after.
        {true, {TQXRange::Create2(13, 15), TQXRange::Create2(19, 22)},
         {TQXRange::Create2(10, 12), TQXRange::Create2(13, 15), TQXRange::Create2(16, 18), TQXRange::Create2(19, 22),
          TQXRange::Create2(23, 29)}},
        {false, {TQXRange::Create2(13, 15)}, {TQXRange::Create2(10, 29)}},
        {true, {TQXRange::Create2(0, 5)}, {TQXRange::Create2(10, 29)}},
        // A part begun on the line before; a part running on past the line.
        {true, {TQXRange::Create2(5, 12), TQXRange::Create2(25, 40)},
         {TQXRange::Create2(10, 12), TQXRange::Create2(13, 24), TQXRange::Create2(25, 29)}},
        // Parts of an earlier line are skipped.
        {true, {TQXRange::Create2(0, 3), TQXRange::Create2(20, 29)},
         {TQXRange::Create2(10, 19), TQXRange::Create2(20, 29)}},
    };
    for (const Case& C : Cases)
    {
        References_Current().bHighlightedMode = C.bHighlighted;
        M.AccompMarkerRangeArray = C.Parts;
        const QList<TQXRange> Got = M.Draw_GetLinePieces(0);
        // Fatal, because the loop below indexes both lists by the size of the first. The message
        // reads Parts.first(), so every case needs at least one part.
        ASSERT_EQ(Got.size(), C.Expected.size()) << C.Parts.first().StartIndex;
        for (int i = 0; i < Got.size(); ++i)
        {
            EXPECT_EQ(Got[i].StartIndex, C.Expected[i].StartIndex) << i;
            EXPECT_EQ(Got[i].Length, C.Expected[i].Length) << i;
        }
    }
    EXPECT_TRUE(M.Draw_GetLinePieces(1).isEmpty());
}

} // namespace
