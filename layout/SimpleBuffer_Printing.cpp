// Printing and PDF output: the pages drawn onto a paged device with the screen's page drawer,
// and every page written into a PDF through the drawing device of the PDF page.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvkPageAsPrinted.h"
#include "layout/ZvkPageDecorations.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "platform/MyUtilsPdf.h"
#include "platform/TZvk4PdfDrawDevice.h"
#include "platform/TZvkPdfDocument.h"
#include "platform/TZvkPdfPage.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPointF>

#include <cmath>

namespace
{
// Puts the score on paper or into a PDF file, page by page. The printer path gives the device the
// score's paper size, then runs the page drawer over the requested range with a new page between
// two pages. The PDF path opens the document, stores one background image for all pages, then
// sizes each page, lays the image down and draws the symbols over it. The small PDF methods each
// fetch the device of the current PDF page and hand over to the matching device method, so the
// right page must be made current before they run.
constexpr TGPColor cOpaqueWhite = 0xFFFFFFFFu;

// Switches every editing mark off while it lives; the marks never reach paper or PDF.
class TAuxInfoHider
{
public:
    // FSaved takes its copy before the body switches the marks off; the other way round, the
    // cleared state would be saved.
    TAuxInfoHider() : FSaved(References_Current().AuxInfo) { References_Current().AuxInfo.SetVisibleToNone(); }
    // The whole structure is written back, so a change made to AuxInfo while the hider lives is
    // lost.
    ~TAuxInfoHider() { References_Current().AuxInfo = FSaved; }
    // Not copyable, because a second hider with the same FSaved would write the old options back
    // once more at its own end.
    TAuxInfoHider(const TAuxInfoHider&) = delete;
    TAuxInfoHider& operator=(const TAuxInfoHider&) = delete;

private:
    TrecZvk4References_AuxInfo FSaved;
};

// Rounds to whole points. At 72 points to the inch, a width of 210 mm is 595.28 points and becomes
// 595.
float PaperPoints(float AMillimetres)
{
    return std::nearbyint(AMillimetres * cPdfPointsPerMM);
}

// How far the device's origin stands from the paper's top-left corner, in millimetres: none in
// full-page mode, else the corner of the printable area inside the margins.
QPointF PrinterOriginOffset(const QPagedPaintDevice& ADevice)
{
    const QPageLayout Layout = ADevice.pageLayout();
    if (Layout.mode() == QPageLayout::FullPageMode)
        return QPointF();
    // With a left margin of 5 mm and a top margin of 4 mm this gives (5, 4), and the printing loop
    // then shifts each page by (-5, -4).
    return Layout.paintRect(QPageLayout::Millimeter).topLeft() - Layout.fullRect(QPageLayout::Millimeter).topLeft();
}
} // namespace

// ---- printing ----

bool TZvk4SimpleBuffer::Draw_AllSymbols_ToPrinter(QPagedPaintDevice* ADevice, const TQXRange& PageRange,
                                                  const QString& AFileName)
{
    Q_UNUSED(AFileName);
    // Bad input is turned away before the device's layout is touched.
    if (!ADevice || PageRange.IsInvalidOrEmpty() || !Page_CheckIndex(PageRange))
        return false;

    bool bOk = false;
    {
        // Declared before g, so it is still alive when the painter closes and holds for each page
        // of the loop.
        const TZvkPageAsPrinted AsPrinted(*this);
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        // Portrait takes the size as given: a paper 297 mm wide and 210 mm high stays wide without
        // being turned.
        QPageLayout Layout(QPageSize(QSizeF(Paper.Width, Paper.Height), QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(), QPageLayout::Millimeter);
        Layout.setMode(QPageLayout::FullPageMode);
        // Set before g opens the device, so that the first page already has this size. A device
        // may refuse a layout, which is why the offset below is worked out from what the device
        // reports and not from Layout.
        ADevice->setPageLayout(Layout);
        // The local-print offset takes back the origin's distance from the paper's corner.
        const QPointF Offset = ApplicationOptions_Current().General.bModifyOffsetWhenLocalPrint
                                   ? PrinterOriginOffset(*ADevice)
                                   : QPointF();

        IGPGraphics g(ADevice);
        if (g.IsActive())
        {
            TZvk4DestGraphicsGuard Dest(&g, true);
            // Kept from before the first page as the common starting point of all pages.
            const PGPMatrix Base = g.GetTransform();
            bOk = true;
            for (int i = PageRange.StartIndex; i <= PageRange.GetEndIndex(); ++i)
            {
                // The device starts with a page of its own, so newPage is called only from the
                // second page on; calling it for the first would put out a blank sheet. If it
                // fails, the loop stops and the result is false, though the earlier pages are
                // already drawn.
                if (i > PageRange.StartIndex && !ADevice->newPage())
                {
                    bOk = false;
                    break;
                }
                // Without this reset the offsets would add up: at 5 mm each, the third page would
                // stand 15 mm off.
                g.SetTransform(*Base);
                if (!Offset.isNull())
                    g.TranslateTransform(-float(Offset.x()), -float(Offset.y()));
                TrecZvk4DrawOptions Options;
                Options.SetToDefault();
                Options.bFillBkGnd = true;
                if (PageImages)
                    Options.ABkGndImage = PageImages->PageBmp;
                Draw_AllSymbolsToPage_3(&g, i, Options, false, TGPRectF());
            }
        }
    }
    return bOk;
}

// ---- PDF ----

QImage TZvk4SimpleBuffer::Pdf_CreatePageBkGndImage(int AResolution) const
{
    const TrecZvk4ApplicationOptions_Page_Color& Colors = ApplicationOptions_Current().Page.Color;
    const TGPColor BackColor = Colors.GetColor_BackGnd();
    const QImage BkGndBmp = PageImages ? PageImages->PageBmp : QImage();
    // Plain white paper without a picture needs no image. The caller reads the null image as
    // "nothing to show" and keeps the index at -1.
    if (BackColor == cOpaqueWhite && BkGndBmp.isNull())
        return QImage();
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const float r = float(AResolution);
    // Pixels are dots per inch times millimetres over 25.4: at 300 dpi, 210 x 297 mm gives 2480 x
    // 3508.
    const QSize Size(int(std::nearbyint(r * Paper.Width / 25.4f)), int(std::nearbyint(r * Paper.Height / 25.4f)));
    if (Size.isEmpty())
        return QImage();
    QImage Image(Size, QImage::Format_RGB32);
    // QImage is null when its memory could not be had; the PDF is then written without a
    // background.
    if (Image.isNull())
        return QImage();
    // A new QImage holds undefined pixels, so it needs a solid ground before a colour that may be
    // partly transparent goes over it.
    Image.fill(Qt::white);
    {
        // The inner block ends the painter before Image is returned. Resolution r and the
        // millimetre unit together make PaperRect cover the whole bitmap.
        IGPGraphics g(&Image, r, r);
        g.SetPageUnit(UnitMillimeter);
        const TGPRectF PaperRect = Paper.GetPaperRect();
        if (References_Current().bHighlightedMode && Colors.HighlightedMode_GetBackGndIsGradientFill())
            TQXGDIPlusCommon::FillRectWithGradientFill(&g, PaperRect, BackColor, 0);
        else
            g.FillRectangle(*IGPBrush::CreateSolid(BackColor), PaperRect);
        // The picture goes over the colour and is stretched to the paper, so the colour shows only
        // where the picture is transparent.
        if (!BkGndBmp.isNull())
            g.DrawImage(BkGndBmp, PaperRect);
    }
    return Image;
}

bool TZvk4SimpleBuffer::Draw_AllSymbol_ToPDF(const QString& FileName, bool bUseCMYKForPureBlack)
{
    // Lives until the method returns, so the marks come back on the failure paths too.
    TAuxInfoHider Hider;
    PdfBeginDoc(FileName);
    PdfSetUseCMYKForPureBlack(bUseCMYKForPureBlack);
    TZvkPdfDocument* Doc = PdfDocument();
    if (!Doc)
        return false;

    const QImage BkGnd = Pdf_CreatePageBkGndImage(Doc->GetResolution());
    // Stored once and shown by index on each page, so the file does not carry one copy per page.
    const int BkGndIndex = BkGnd.isNull() ? -1 : Doc->AddImage(BkGnd);

    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const float PageWidth = PaperPoints(Paper.Width);
    const float PageHeight = PaperPoints(Paper.Height);
    bool bOk = true;
    for (int i = 0; i < GetPagesCount() && bOk; ++i)
    {
        // A page is added only when the document has none at i, so one that already has a first
        // page gets no extra page.
        if (i >= Doc->GetPageCount() && !Doc->AddPage())
            bOk = false;
        else if (!Doc->SetCurrentPageIndex(i))
            bOk = false;
        else
        {
            TZvkPdfPage* Page = Doc->CurrentPage();
            bOk = Page->SetWidth(PageWidth) && Page->SetHeight(PageHeight);
            // Shown before the symbols are drawn, or it would cover them.
            if (bOk && BkGndIndex >= 0)
                Page->ShowImage(BkGndIndex, 0.0f, 0.0f, PageWidth, PageHeight);
            TrecZvk4DrawOptions Options;
            Options.SetToDefault();
            if (bOk)
                Draw_AllSymbolToPdf_Page(i, Options);
        }
    }
    if (!bOk)
    {
        // Nothing of a half-written document reaches the disk.
        Doc->Abort();
        PdfEndDoc();
        return false;
    }
    // Success is known only here: closing the document can still fail after all pages were drawn.
    return PdfEndDoc();
}

// APageIndex picks the score page to draw, not the PDF page: the output lands on whichever page
// the caller made current.
void TZvk4SimpleBuffer::Draw_AllSymbolToPdf_Page(int APageIndex, const TrecZvk4DrawOptions& Options)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_PageToDevice(D, APageIndex, Options, false, TGPRectF());
}

void TZvk4SimpleBuffer::Draw_Basic_ToPdf(const TQXRange& ABasicIndexRange)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_Basic_ToDevice(D, ABasicIndexRange, false, TGPRectF());
}

void TZvk4SimpleBuffer::Draw_Basic_ToPdf(int ALineIndex)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_Basic_ToDevice(D, ALineIndex, false, TGPRectF());
}

void TZvk4SimpleBuffer::Draw_Attach_ToPdf(const TQXRange& ABasicIndexRange)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_Attach_ToDevice(D, ABasicIndexRange, false, TGPRectF());
}

void TZvk4SimpleBuffer::Draw_Attach_ToPdf(int ALineIndex)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_Attach_ToDevice(D, ALineIndex, false, TGPRectF());
}

void TZvk4SimpleBuffer::Draw_Underlines_ToPdf_ForBasicSymbol(const TQXRange& ABasicIndexRange, TGPColor AColor)
{
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return;
    // The update must come before the rectangles are read for the same range; the list then goes
    // to the overload below.
    _UnderlineConnect_Update(ABasicIndexRange);
    Draw_Underlines_ToPdf_ForBasicSymbol(_UnderlineConnect_GetRectArray_Notes(ABasicIndexRange), AColor);
}

void TZvk4SimpleBuffer::Draw_Underlines_ToPdf_ForBasicSymbol(const QList<TGPRectF>& AUnderlineRectArray,
                                                             TGPColor AColor)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_Underlines_ToDevice(D, AUnderlineRectArray, AColor);
}

void TZvk4SimpleBuffer::Draw_Underlines_ToPdf_ForLyrics(const QList<TGPRectF>& AUnderlineRectArray,
                                                        const QList<TGPColor>& AColorArray)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_Underlines_ToDevice(D, AUnderlineRectArray, AColorArray);
}

void TZvk4SimpleBuffer::Draw_PageSymbol_ToPdf(int APageSymbolIndex)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_PageSymbol_ToDevice(D, APageSymbolIndex);
}

void TZvk4SimpleBuffer::Draw_TitleBlock_ToPdf(TGPColor AColor_Title, TGPColor AColor_Other)
{
    TZvk4PdfDrawDevice D = Pdf_CurrentPageDevice();
    Draw_TitleBlock_ToDevice(D, AColor_Title, AColor_Other);
}
