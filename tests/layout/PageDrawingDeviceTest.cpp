// The one page walk seen through a recording device: the order of the layers of a page for the
// screen and for the PDF, and the colours symbols and the title block are drawn in.

#include "tests/support/LaidOutScore.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "layout/ZvkPageDecorations.h"
#include "platform/TZvk4RecordingDrawDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The three colours differ from one another and are opaque, so a recorded item can be traced back
// to the song name, the other title lines or the note by its colour alone.
constexpr TGPColor cTitleColor = 0xFF0000CCu;
constexpr TGPColor cOtherColor = 0xFFCC0000u;
constexpr TGPColor cNoteColor = 0xFF123456u;

// Every test gets a freshly loaded score and default options with two title colours and a
// watermark set on top. The options and the watermark are global, so TearDown puts them back for
// whatever test runs next.
class PageDrawingDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These globals may still hold values from an earlier test in the same process, so they
        // are reset before anything is set or loaded.
        References_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TrecZvk4ApplicationOptions_Page_Color& C = ApplicationOptions_Current().Page.Color;
        C.NonHighlightedMode_SetColor_TitleSongName(cTitleColor);
        C.NonHighlightedMode_SetColor_TitleOther(cOtherColor);
        // A watermark square in the middle of the paper.
        WaterMarkPath() = TQXGDIPlusPath::CreateRect(TGPRectF(90.0f, 130.0f, 30.0f, 30.0f));
        Score = std::make_unique<TLaidOutScore>(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"),
                                                96.0f);
        // Borrowed from Score, which must stay alive as long as Model is used.
        Model = Score->Model();
        // A fatal failure here makes gtest skip the test body, so the tests can use Model without
        // checking it again. TearDown still runs.
        ASSERT_NE(Model, nullptr);
        Options.SetToDefault();
        // Without this the dlPageNumber items expected among the drawn layers would depend on the
        // default.
        Options.bPageNumber = true;
    }
    void TearDown() override
    {
        Score.reset();
        // A watermark left behind would be drawn in the pages of later tests.
        WaterMarkPath().reset();
        References_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
    }

    // The layers announced, each run of one layer once.
    static std::vector<TZvk4DrawLayer> Runs(const std::vector<TZvk4DrawLayer>& ALayers)
    {
        // Only neighbours are merged: basic, basic, attach, basic becomes basic, attach, basic. A
        // layer that comes back later therefore shows up twice and breaks the comparison with the
        // expected list.
        std::vector<TZvk4DrawLayer> R;
        for (const TZvk4DrawLayer L : ALayers)
            if (R.empty() || R.back() != L)
                R.push_back(L);
        return R;
    }
    // The runs with every line's basic and attachment layers as one.
    static std::vector<TZvk4DrawLayer> LinesAsOne(const std::vector<TZvk4DrawLayer>& ALayers)
    {
        std::vector<TZvk4DrawLayer> L = ALayers;
        // The replacing has to come before the merging. Two lines give basic, attach, basic,
        // attach, which turns into four times basic and then into one run, so the expected lists
        // don't depend on the number of lines.
        std::replace(L.begin(), L.end(), dlAttach, dlBasic);
        return Runs(L);
    }
    static std::vector<TZvk4RecordingDrawDevice::TItem> InLayer(const TZvk4RecordingDrawDevice& D,
                                                               TZvk4DrawLayer ALayer)
    {
        // The items are copied in the order of Items(), so a test may index the result by drawing
        // order.
        std::vector<TZvk4RecordingDrawDevice::TItem> R;
        for (const auto& I : D.Items())
            if (I.Layer == ALayer)
                R.push_back(I);
        return R;
    }
    // The second note of the score: the beams of a line take the colour of its first note.
    TZvk4Symbol* SecondNote() const
    {
        int Notes = 0;
        // Empty slots and symbols that are not notes are passed over, and the counter rises only
        // once IsNote() has held. A score with fewer than two notes gives nullptr, which the
        // callers assert against.
        for (int i = 0; i < Model->Basic_GetCount(); ++i)
            if (Model->Basic_GetSymbol(i) && Model->Basic_GetSymbol(i)->IsNote() && ++Notes == 2)
                return Model->Basic_GetSymbol(i);
        return nullptr;
    }

    std::unique_ptr<TLaidOutScore> Score;
    TZvk4SimpleBuffer* Model = nullptr;
    TrecZvk4DrawOptions Options;
};

TEST_F(PageDrawingDeviceTest, LayerOrderOfTheScreenAndOfThePdf)
{
    // The cases draw page index 0 only, so the score has to fit on one page for the lists to
    // describe all of it.
    ASSERT_EQ(Model->GetPagesCount(), 1);
    struct TCase
    {
        const char* Name;
        TrecZvk4DrawDeviceTraits Traits;
        std::vector<TZvk4DrawLayer> Expected;
    };
    // Both lists hold the same ten layers and differ only in the place of dlWaterMark: last on the
    // screen, first in the PDF. dlAttach is missing because LinesAsOne turns it into dlBasic.
    const TCase Cases[] = {
        {"screen", TrecZvk4DrawDeviceTraits::ForGraphics(),
         {dlPageImagesBelow, dlAttachBottom, dlPageSymbols, dlPageNumber, dlTitleBlock, dlBasic, dlSignMarker,
          dlPageImagesAbove, dlAttachTop, dlWaterMark}},
        {"pdf", TrecZvk4DrawDeviceTraits::ForPdf(),
         {dlWaterMark, dlPageImagesBelow, dlAttachBottom, dlPageSymbols, dlPageNumber, dlTitleBlock, dlBasic,
          dlSignMarker, dlPageImagesAbove, dlAttachTop}},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TZvk4RecordingDrawDevice D(C.Traits);
        Model->Draw_PageToDevice(D, 0, Options, false, TGPRectF());
        // Layers() also holds layers that were announced without anything being drawn in them,
        // which is why this list is longer than the one checked through DrawnLayers() below.
        EXPECT_EQ(LinesAsOne(D.Layers()), C.Expected);
        // Every state saved during the walk must have been restored by its end.
        EXPECT_EQ(D.SaveDepth(), 0);

        // What was drawn: the watermark square under or over all the rest, the lines after
        // the title block and the page number.
        const std::vector<TZvk4DrawLayer> Drawn = LinesAsOne(D.DrawnLayers());
        // Three middle layers and the watermark make four. The check is fatal because front(),
        // back() and the iterator arithmetic below need a vector that is not empty.
        ASSERT_GE(Drawn.size(), 4u);
        const std::vector<TZvk4DrawLayer> Middle = {dlPageNumber, dlTitleBlock, dlBasic};
        if (C.Traits.bWaterMarkFirst)
        {
            EXPECT_EQ(Drawn.front(), dlWaterMark);
            EXPECT_EQ(std::vector<TZvk4DrawLayer>(Drawn.begin() + 1, Drawn.end()), Middle);
        }
        else
        {
            EXPECT_EQ(Drawn.back(), dlWaterMark);
            EXPECT_EQ(std::vector<TZvk4DrawLayer>(Drawn.begin(), Drawn.end() - 1), Middle);
        }
        const auto WM = InLayer(D, dlWaterMark);
        ASSERT_EQ(WM.size(), 1u);
        // The square set in SetUp starts at 90 and is 30 wide, and it must arrive at the device
        // neither moved nor scaled.
        EXPECT_NEAR(WM[0].Bounds.X, 90.0f, 1e-4);
        EXPECT_NEAR(WM[0].Bounds.Width, 30.0f, 1e-4);
    }
}

TEST_F(PageDrawingDeviceTest, BackgroundLayerWhenTheOptionsFillIt)
{
    Options.bFillBkGnd = true;
    ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFFFFF0E0u);
    TZvk4RecordingDrawDevice D;
    Model->Draw_PageToDevice(D, 0, Options, false, TGPRectF());
    const auto Back = InLayer(D, dlBackGnd);
    // One item for the paper and one for the corner mark. The check is fatal because both are
    // indexed below.
    ASSERT_EQ(Back.size(), 2u);
    EXPECT_EQ(Back[0].Kind, TZvk4RecordingDrawDevice::rkFillRect);
    EXPECT_EQ(Back[0].Color, 0xFFFFF0E0u);
    EXPECT_NEAR(Back[0].Bounds.Width, DocOptions_Current().Param_Paper.Width, 1e-4);
    // The corner mark just past the paper, a hairline.
    EXPECT_EQ(Back[1].Kind, TZvk4RecordingDrawDevice::rkStrokeRect);
    EXPECT_NEAR(Back[1].Bounds.X, DocOptions_Current().Param_Paper.Width, 1e-4);
    EXPECT_EQ(Back[1].Pen.Width, 0.0f);
    // The fill is opaque, so anything drawn before it would be hidden.
    EXPECT_EQ(D.DrawnLayers().front(), dlBackGnd);
}

TEST_F(PageDrawingDeviceTest, ColoursOfANoteAndOfTheTitleBlock)
{
    TZvk4Symbol* Note = SecondNote();
    ASSERT_NE(Note, nullptr);
    Note->SetColor(cNoteColor);
    // Taken once, before drawing, as the limits for the recorded bounds on both devices. The 0.01
    // allowed below absorbs float rounding.
    const TGPRectF NoteBox = Note->BoundsWithPos();

    for (const bool bPdf : {false, true})
    {
        SCOPED_TRACE(bPdf ? "pdf" : "screen");
        TZvk4RecordingDrawDevice D(bPdf ? TrecZvk4DrawDeviceTraits::ForPdf() : TrecZvk4DrawDeviceTraits::ForGraphics());
        Model->Draw_PageToDevice(D, 0, Options, false, TGPRectF());

        // The note's ink, and only the note's, in its colour, within its box.
        int NoteItems = 0;
        for (const auto& I : D.Items())
        {
            if (I.Color != cNoteColor)
                continue;
            // Counted because the checks in this loop would also pass if no item had the note's
            // colour.
            ++NoteItems;
            EXPECT_EQ(I.Layer, dlBasic);
            EXPECT_GE(I.Bounds.X, NoteBox.X - 0.01f);
            EXPECT_LE(I.Bounds.GetRight(), NoteBox.GetRight() + 0.01f);
        }
        EXPECT_GE(NoteItems, 1);

        // The song name in the title colour, the other title lines in theirs.
        const auto Title = InLayer(D, dlTitleBlock);
        ASSERT_FALSE(Title.empty());
        bool bTitle = false, bOther = false;
        for (const auto& I : Title)
        {
            bTitle |= I.Color == cTitleColor;
            bOther |= I.Color == cOtherColor;
            // Each item must have one of the two colours, and the flags then make sure that both
            // really occur.
            EXPECT_TRUE(I.Color == cTitleColor || I.Color == cOtherColor);
        }
        EXPECT_TRUE(bTitle);
        EXPECT_TRUE(bOther);
    }
}

TEST_F(PageDrawingDeviceTest, EditingMarksReachTheScreenOnly)
{
    TZvk4Symbol* Note = SecondNote();
    ASSERT_NE(Note, nullptr);
    Note->SetColor(cNoteColor);
    // The highlight belongs to the model, so both devices draw the same state and only their
    // traits can make the results differ.
    Note->SetHighlighted(true);
    const TrecZvk4References& Refs = References_Current();

    TZvk4RecordingDrawDevice Screen(TrecZvk4DrawDeviceTraits::ForGraphics());
    Model->Draw_PageToDevice(Screen, 0, Options, false, TGPRectF());
    TZvk4RecordingDrawDevice Pdf(TrecZvk4DrawDeviceTraits::ForPdf());
    Model->Draw_PageToDevice(Pdf, 0, Options, false, TGPRectF());

    // Compares the whole value including alpha, so a faint copy of a colour does not count as the
    // colour itself.
    auto Count = [](const TZvk4RecordingDrawDevice& D, TGPColor AColor) {
        return std::count_if(D.Items().begin(), D.Items().end(),
                             [AColor](const TZvk4RecordingDrawDevice::TItem& I) { return I.Color == AColor; });
    };
    // Screen: the highlight's back fill and fore colour; PDF: the note's own colour.
    EXPECT_EQ(Count(Screen, Refs.Color_Back_Highlighted), 1);
    EXPECT_GE(Count(Screen, Refs.Color_Fore_Highlighted), 1);
    EXPECT_EQ(Count(Screen, cNoteColor), 0);
    EXPECT_EQ(Count(Pdf, Refs.Color_Back_Highlighted), 0);
    EXPECT_GE(Count(Pdf, cNoteColor), 1);

    // A hidden note is faint on the screen when hidden symbols are shown, and left out of the PDF.
    Note->SetHighlighted(false);
    Note->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    References_Current().AuxInfo.bShowHidedSymbol = true;
    TZvk4RecordingDrawDevice Screen2(TrecZvk4DrawDeviceTraits::ForGraphics());
    Model->Draw_PageToDevice(Screen2, 0, Options, false, TGPRectF());
    TZvk4RecordingDrawDevice Pdf2(TrecZvk4DrawDeviceTraits::ForPdf());
    Model->Draw_PageToDevice(Pdf2, 0, Options, false, TGPRectF());
    // The note's colour with its alpha replaced: 0xFF123456 becomes 0x20123456, which is 32 of 255
    // or about an eighth of full strength.
    EXPECT_GE(Count(Screen2, (cNoteColor & 0x00FFFFFFu) | 0x20000000u), 1);
    EXPECT_EQ(Count(Pdf2, cNoteColor), 0);
}

TEST_F(PageDrawingDeviceTest, PureBlackIsCMYKOnADeviceThatAsksForIt)
{
    ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_TitleSongName(aclBlack);
    for (const bool bCMYK : {false, true})
    {
        SCOPED_TRACE(bCMYK);
        TZvk4RecordingDrawDevice D(TrecZvk4DrawDeviceTraits::ForPdf(), bCMYK);
        Model->Draw_PageToDevice(D, 0, Options, false, TGPRectF());
        int Black = 0;
        for (const auto& I : D.Items())
        {
            // Alpha is masked off, so black of any opacity counts as pure black.
            const bool bPureBlack = (I.Color & 0x00FFFFFFu) == 0;
            // Checked for every item, so on the CMYK device the other colours must stay RGB, and
            // on the plain device nothing may be CMYK.
            EXPECT_EQ(I.DeviceColor.bCMYK, bCMYK && bPureBlack);
            Black += bPureBlack;
        }
        // Makes sure that the loop met black items at all.
        EXPECT_GT(Black, 0);
    }
}

} // namespace
