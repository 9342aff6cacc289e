/*
 * Tests the clipboard export of a three-page score by reading back what the command left on the
 * clipboard. The first two tests place a caret or a selection on the second page, trigger the menu
 * action, and then rasterise the SVG and compare it with the same area cut from a page rendered
 * straight from the document. Both images are made at 200 dpi, so they can be compared pixel by
 * pixel once the frame's offset is applied. The last test calls the operation directly to see its
 * return value when the first hint is declined. The clipboard is shared by the whole process, so
 * it has to be reset before an export is judged.
 */
#include "app/TFormZvk4Main.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "io/export/ZvkPageMetafile.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/app/ExportCommandFixture.h"
#include "tests/support/PageImages.h"
#include "tests/support/SvgPage.h"
#include "tests/tools/render_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>

#include <gtest/gtest.h>

namespace
{

// The reference pages are rendered from the original test data, while the window works on the copy
// that OpenThreePages makes in the test's folder.
const QString cThreePages = QStringLiteral(SOVERSE_TEST_DATA_DIR "/export/three_pages.zvkabc");

class ExportClipboardCommandTest : public TExportCommandFixture
{
protected:
    // The hook answers no to this hint but still records it, so a completed export shows both the
    // before and the after hint in Hints.
    ExportClipboardCommandTest() : TExportCommandFixture(ofhtExportToClipboard_After) {}

    void SetUp() override
    {
        TExportCommandFixture::SetUp();
        // The clipboard outlives a test; a picture left by an earlier one could otherwise satisfy
        // the format and size checks.
        QGuiApplication::clipboard()->clear();
    }

    // A fatal assertion leaves only this function, so when the menu item is missing the caller
    // still goes on to its own clipboard checks, which then fail as well.
    static void Run(TFormZvk4Main* w)
    {
        QAction* Item = w->findChild<QAction*>(QStringLiteral("mnuExportCurrPageOrSelectionToWindowsClipboard"));
        ASSERT_NE(Item, nullptr);
        Item->trigger();
    }

    // The first symbol of page APage.
    static int FirstOnPage(const TZvk4SimpleBuffer& M, int APage)
    {
        // A linear scan in document order, so the first hit is the lowest index. Pages count from
        // 0: APage 1 is the second page. A page without symbols gives -1, which callers must test
        // before using the index.
        for (int i = 0; i < M.Basic_GetCount(); ++i)
            if (M.GetPageIndexFromBasicIndex(i) == APage)
                return i;
        return -1;
    }

    // An empty array means either no data object or no SVG among its formats, because
    // QMimeData::data returns an empty array for a format it lacks.
    static QByteArray ClipboardSvg()
    {
        const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
        return Data ? Data->data(PageSvg_MimeType()) : QByteArray();
    }
};

} // namespace

// The caret's page, framed by the layout rectangle or the paper as the option says, comes as
// SVG with a PNG beside it; the SVG is that page as printed.
TEST_F(ExportClipboardCommandTest, CaretOnPageTwoCopiesThatPage)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* M = w->GetSimpleBuffer();
    const int Symbol = FirstOnPage(*M, 1);
    ASSERT_GE(Symbol, 0);
    TrecZvk4Selection Caret;
    // An empty selection at a symbol acts as the caret; the assertion after SetSelection confirms
    // it landed on page index 1 before anything is exported.
    Caret.InitializeToEmpty(Symbol, false);
    w->SetSelection(Caret);
    ASSERT_EQ(w->GetSimpleBuffer()->GetPageIndexOfCaret(), 1);

    // The PNG is measured at the screen's resolution, while the SVG is rasterised at the fixed 200
    // dpi below.
    const float ScreenDpi = float(w->logicalDpiX());
    constexpr float Dpi = 200.0f;
    QImage Printed;
    QString Error;
    ASSERT_TRUE(RenderPageToImage(cThreePages, 1, Dpi, Printed, Error)) << Error.toStdString();
    QImage OtherPage;
    ASSERT_TRUE(RenderPageToImage(cThreePages, 0, Dpi, OtherPage, Error)) << Error.toStdString();

    for (bool bLayoutRect : {true, false})
    {
        SCOPED_TRACE(bLayoutRect);
        // Each pass compares Hints with an exact list, so the records of the pass before must go
        // first.
        ClearRecords();
        QGuiApplication::clipboard()->clear();
        ApplicationOptions_Current().General.ExportEmf_SetValue_bUseLayoutRectForWholePage(bLayoutRect);
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        const TGPRectF Frame = bLayoutRect ? Paper.GetLayoutRect() : Paper.GetPaperRect();

        Run(w);
        EXPECT_EQ(Hints, (QList<TZvk4OperationHintType>{ofhtExportToClipboard_Before, ofhtExportToClipboard_After}));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(Data, nullptr);
        ASSERT_TRUE(Data->hasFormat(PageSvg_MimeType()));
        ASSERT_TRUE(Data->hasImage());
        const QImage Png = qvariant_cast<QImage>(Data->imageData());
        // Frames are in millimetres and 25.4 mm make an inch: paper 210 mm wide at 96 dpi is 793.7
        // pixels, so the tolerance of one pixel accepts rounding either way.
        EXPECT_NEAR(Png.width(), Frame.Width * ScreenDpi / 25.4f, 1.0f);
        EXPECT_NEAR(Png.height(), Frame.Height * ScreenDpi / 25.4f, 1.0f);

        float Width = 0.0f;
        float Height = 0.0f;
        ASSERT_TRUE(GetMetaFileSizeFromClipboard(Width, Height));
        EXPECT_NEAR(Width, Frame.Width, 0.001f);
        EXPECT_NEAR(Height, Frame.Height, 0.001f);

        QImage Page;
        ASSERT_TRUE(RsvgRenderOnWhite(ClipboardSvg(), Dpi, Page, Error)) << Error.toStdString();
        // The frame's corner becomes a pixel offset, for example 10 mm at 200 dpi is 78.7, rounded
        // to 79. The size comes from the rendered SVG and not from the frame, so both images have
        // equal dimensions whatever way the renderer rounded.
        const QRect Part(int(std::lround(Frame.X * Dpi / 25.4f)), int(std::lround(Frame.Y * Dpi / 25.4f)),
                         Page.width(), Page.height());
        const QImage PrintedPart = Printed.copy(Part);
        if (qEnvironmentVariableIsSet("SOVERSE_SVG_PNG_DIR"))
        {
            const QString Base = qEnvironmentVariable("SOVERSE_SVG_PNG_DIR") + QStringLiteral("/clipboard_p2_") +
                                 QString::number(int(bLayoutRect));
            Page.save(Base + QStringLiteral("_svg.png"));
            Png.save(Base + QStringLiteral("_png.png"));
            PrintedPart.save(Base + QStringLiteral("_printed.png"));
        }
        const long long Ink = PageImages_InkPixels(PrintedPart, 4);
        // The limits below are shares of the ink, so a nearly blank cut would make them
        // meaningless. With 10000 ink pixels, fewer than 500 may differ from the right page and
        // more than 2000 must differ from the first page.
        ASSERT_GT(Ink, 100);
        EXPECT_LT(double(PageImages_DifferentPixels(Page, PrintedPart)), 0.05 * double(Ink));
        // Not the first page.
        EXPECT_GT(double(PageImages_DifferentPixels(Page, OtherPage.copy(Part))), 0.2 * double(Ink));
    }
}

// With a selection the picture is the frame of the selected symbols.
TEST_F(ExportClipboardCommandTest, SelectionCopiesItsFrame)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* M = w->GetSimpleBuffer();
    const int First = FirstOnPage(*M, 1);
    ASSERT_GE(First, 0);
    const TQXRange Range(First, 4);
    TrecZvk4Selection Selection;
    Selection.InitializeFromBasicIndexRange(Range);
    w->SetSelection(Selection);
    const TGPRectF Frame = M->ForExportEmf_GetFrameRect(Range);
    ASSERT_FALSE(Frame.IsEmptyArea());
    // A frame narrower than half the paper ensures that an export of the whole page cannot pass
    // the size checks by chance.
    ASSERT_LT(Frame.Width, DocOptions_Current().Param_Paper.Width / 2.0f);

    Run(w);
    float Width = 0.0f;
    float Height = 0.0f;
    ASSERT_TRUE(GetMetaFileSizeFromClipboard(Width, Height));
    EXPECT_NEAR(Width, Frame.Width, 0.001f);
    EXPECT_NEAR(Height, Frame.Height, 0.001f);

    // That part of page 2 as printed.
    constexpr float Dpi = 200.0f;
    QImage Picture;
    QString Error;
    ASSERT_TRUE(RsvgRenderOnWhite(ClipboardSvg(), Dpi, Picture, Error)) << Error.toStdString();
    QImage Printed;
    ASSERT_TRUE(RenderPageToImage(cThreePages, 1, Dpi, Printed, Error)) << Error.toStdString();
    const QImage PrintedPart = Printed.copy(int(std::lround(Frame.X * Dpi / 25.4f)),
                                            int(std::lround(Frame.Y * Dpi / 25.4f)), Picture.width(), Picture.height());
    const long long Ink = PageImages_InkPixels(PrintedPart);
    ASSERT_GT(Ink, 200);
    // Total ink and position are checked separately: for 1000 ink pixels the picture may hold 850
    // to 1150, and the next check limits how many pixels may differ at their places.
    EXPECT_NEAR(double(PageImages_InkPixels(Picture)), double(Ink), 0.15 * double(Ink));
    EXPECT_LT(double(PageImages_DifferentPixels(Picture, PrintedPart)),
              0.1 * double(PageImages_InkPixels(PrintedPart, 4)));
    // Exporting must leave the user's selection as it was.
    EXPECT_EQ(w->GetSelection().GetBasicIndexRange(), Range);
}

TEST_F(ExportClipboardCommandTest, DecliningTheHintLeavesTheClipboard)
{
    TFormZvk4Main* w = OpenThreePages();
    ASSERT_NE(w, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // The hook reads Declined when the hint is asked, so it can be filled after the window is
    // open.
    Declined << ofhtExportToClipboard_Before;

    EXPECT_FALSE(w->Operation_ExportToEmfAndCopyToClipboard());
    EXPECT_EQ(Hints, QList<TZvk4OperationHintType>{ofhtExportToClipboard_Before});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    float Width = 0.0f;
    float Height = 0.0f;
    // Only text is on the clipboard now, so no picture size can be read from it.
    EXPECT_FALSE(GetMetaFileSizeFromClipboard(Width, Height));
}
