// The page picture on the clipboard.

#include "app/TFormZvk4Main.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "io/export/ZvkPageMetafile.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>

#include <cmath>

namespace
{
// The SVG drawn into an image of its own pixels, for programs that take no SVG.
QImage SvgToImage(const QByteArray& ASvg, const QSizeF& ASize_mm)
{
    // A null image is the failure result throughout this function. PutOnClipboard then leaves the
    // image out and offers the SVG alone.
    QSvgRenderer Renderer(ASvg);
    if (!Renderer.isValid())
        return QImage();
    // One pixel per viewBox unit, rounded: a viewBox of 793.7 by 1122.5 gives 794 by 1123 pixels.
    const QSize Pixels = Renderer.viewBoxF().size().toSize();
    if (Pixels.isEmpty())
        return QImage();
    QImage Image(Pixels, QImage::Format_ARGB32_Premultiplied);
    if (Image.isNull())
        return QImage();
    // A new QImage has undefined pixels, so it must be cleared before painting.
    Image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is changed further and returned.
        QPainter P(&Image);
        P.setRenderHint(QPainter::Antialiasing);
        Renderer.render(&P);
    }
    if (ASize_mm.width() > 0.0 && ASize_mm.height() > 0.0)
    {
        // Pixels per metre from the size in millimetres: 794 pixels over 210 mm give 794000 / 210,
        // rounded to 3781, about 96 dpi. Programs that honour it paste the picture at its real
        // size.
        Image.setDotsPerMeterX(int(std::nearbyint(Pixels.width() * 1000.0 / ASize_mm.width())));
        Image.setDotsPerMeterY(int(std::nearbyint(Pixels.height() * 1000.0 / ASize_mm.height())));
    }
    return Image;
}

// The picture and its image on the clipboard; false when the clipboard did not take them.
bool PutOnClipboard(const QByteArray& ASvg, const QImage& AImage)
{
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (!Clipboard)
        return false;
    // setMimeData returns no result, so success is judged by reading the clipboard back and
    // looking for the SVG format.
    auto Holds = [Clipboard]() {
        const QMimeData* Data = Clipboard->mimeData();
        return Data && Data->hasFormat(PageSvg_MimeType());
    };
    // Another program may hold the clipboard for a moment: one more try after 100 ms.
    for (int Attempt = 0; Attempt < 2; ++Attempt)
    {
        if (Attempt > 0)
            QThread::msleep(100);
        // The clipboard takes ownership of the data, so each attempt needs a new object.
        auto* Data = new QMimeData;
        Data->setData(PageSvg_MimeType(), ASvg);
        if (!AImage.isNull())
            Data->setImageData(AImage);
        Clipboard->setMimeData(Data);
        if (Holds())
            return true;
    }
    return false;
}
} // namespace

bool TFormZvk4Main::Operation_ExportToEmfAndCopyToClipboard()
{
    TZvk4SimpleBuffer* Model = GetSimpleBuffer();
    if (!Model || !ExecuteOperationHint(ofhtExportToClipboard_Before))
        return false;

    const TrecZvk4ApplicationOptions_General& General = ApplicationOptions_Current().General;
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    // Without a selection the page of the caret is used and Frame stays empty; a selection
    // replaces both, taking the page where it starts.
    int PageIndex = Model->GetPageIndexOfCaret();
    TGPRectF Frame;
    const TrecZvk4Selection Selection = GetSelection();
    if (!Selection.IsEmpty())
    {
        const TQXRange Range = Selection.GetBasicIndexRange();
        Frame = Model->ForExportEmf_GetFrameRect(Range);
        PageIndex = Model->GetPageIndexFromBasicIndex(Range.StartIndex);
    }
    // An empty frame, from no selection or from one without an area, means the whole page: the
    // layout rectangle or the full paper, as the option says.
    if (Frame.IsEmptyArea())
        Frame = General.ExportEmf_GetValue_bUseLayoutRectForWholePage() ? Paper.GetLayoutRect() : Paper.GetPaperRect();

    const TrecZvkMetafileScreen Screen = TrecZvkMetafileScreen::FromScreen(float(logicalDpiX()));
    QByteArray Svg;
    QSizeF Size_mm;
    if (!ExportPageToSvgMetafile(*Model, PageIndex, Frame, Screen, General, General.ExportEmf_GetValue_bUseClipRect(),
                                 Svg, Size_mm))
        return false;
    // The clipboard is touched only once the SVG has been made, so a failed export leaves its
    // content alone.
    if (!PutOnClipboard(Svg, SvgToImage(Svg, Size_mm)))
        return false;
    ExecuteOperationHint(ofhtExportToClipboard_After);
    return true;
}
