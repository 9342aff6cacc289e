// The batch attachment window: opened over a selection or a rectangle, and the operations it
// sends while it stays open.

#include "app/TFormZvk4Main.h"

#include "foundation/TrecFormInfo_ProcessAttachmentsOfSelection.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "io/export/ZvkPageMetafile.h"
#include "editing/ZvkAttachmentsBatchOps.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"
#include "ui/TFormProcessAttachmentsOfSelection.h"
#include "ui/TZvk4FormFloatTool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace
{
// The rectangle of the page as a picture on the clipboard: the SVG and an image of it.
bool CopyAreaToClipboard(TZvk4SimpleBuffer& AModel, const TrecZvk4RectAtPage& AArea, float ADpi)
{
    const TrecZvk4ApplicationOptions_General& General = ApplicationOptions_Current().General;
    QByteArray Svg;
    QSizeF Size_mm;
    // The export comes before any clipboard call, so when it fails the old clipboard content stays
    // as it was.
    if (!ExportPageToSvgMetafile(AModel, AArea.PageIndex, AArea.Rect, TrecZvkMetafileScreen::FromScreen(ADpi), General,
                                 true, Svg, Size_mm))
        return false;
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (!Clipboard)
        return false;
    // Allocated only after both early exits: the raw pointer has no owner until setMimeData takes
    // it over.
    auto* Data = new QMimeData;
    Data->setData(PageSvg_MimeType(), Svg);
    // The SVG is read back to size the image from its view box, rounded to whole pixels: 200.4 by
    // 99.6 gives 200 by 100.
    QSvgRenderer Renderer(Svg);
    const QSize Pixels = Renderer.viewBoxF().size().toSize();
    // An SVG that can't be read, or whose size rounds to zero on a side, goes on the clipboard
    // without an image; the function still returns true.
    if (Renderer.isValid() && !Pixels.isEmpty())
    {
        QImage Image(Pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be filled before anything is drawn over
        // it.
        Image.fill(Qt::transparent);
        {
            // The inner block ends the painter, and with it the drawing, before the image is
            // handed to the mime data.
            QPainter P(&Image);
            P.setRenderHint(QPainter::Antialiasing);
            Renderer.render(&P);
        }
        Data->setImageData(Image);
    }
    // The clipboard owns Data from here on; it must not be deleted or changed afterwards.
    Clipboard->setMimeData(Data);
    return true;
}
} // namespace

// Opens the tool over a rectangle dragged in the extend mode. Both sides must reach 2.0, so a 50
// by 1.5 rectangle is refused and a mere click opens nothing. True means the tool was run, not
// that an operation changed the text.
bool TFormZvk4Main::Operation_ProcessAttachmentsOfSelectingAreaMode(const TrecZvk4RectAtPage& ASelectingArea)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode) || ASelectingArea.Rect.Width < 2.0f ||
        ASelectingArea.Rect.Height < 2.0f)
        return false;
    TrecFormInfo_ProcessAttachmentsOfSelection info;
    // The count of attachments is taken once, before the window opens, and travels in the info
    // with the rectangle.
    info.InitializeForSelectingAreaMode(model->AttachmentsOperation_GetItemsCount_FromSelectingArea(ASelectingArea),
                                        ASelectingArea);
    // The callback gets the form so that its signal can be connected before operations arrive from
    // it.
    ExecuteProcessAttachmentsOfSelection(info, [this](TFormProcessAttachmentsOfSelection& AForm) {
        ConnectAttachmentsTool(AForm);
    });
    Redraw_Fast(false);
    return true;
}

bool TFormZvk4Main::Operation_ProcessAttachmentsOfSelectionMode()
{
    if (!CheckSelection_StandardMode(false))
    {
        ShowMessage(QStringLiteral(
            "批量修改符号，需要在标准模式下，鼠标抹黑要操作的若干音符。操作对象将会是这些音符所关联的符号。\r\n\r\n"
            "还可以在扩展模式下操作。就是从页面空白处按下鼠标左键然后拖动，形成选框，框住想要操作的符号之后，松开鼠标。"));
        return false;
    }
    TrecFormInfo_ProcessAttachmentsOfSelection info;
    // The model is used without a null test, so the selection check above has to come first.
    info.InitializeForSelectionMode(GetSimpleBuffer()->AttachmentsOperation_GetItemsCount_FromSelection());
    ExecuteProcessAttachmentsOfSelection(info, [this](TFormProcessAttachmentsOfSelection& AForm) {
        ConnectAttachmentsTool(AForm);
    });
    return true;
}

void TFormZvk4Main::ConnectAttachmentsTool(TFormProcessAttachmentsOfSelection& AForm)
{
    // Each operation arrives as the posted message: a copy on the heap the handler frees.
    connect(&AForm, &TFormProcessAttachmentsOfSelection::PostAttachmentsOperation, this,
            [this](TrecZvk5AttachmentsOperation AOperation) {
                // The signal's argument dies when this lambda returns, while the queued call runs
                // later from the event loop, so the operation has to outlive it on the heap.
                auto* Copy = new TrecZvk5AttachmentsOperation(AOperation);
                QMetaObject::invokeMethod(
                    this,
                    [this, Copy]() { MyWM_AttachmentsTool_ButtonClick(qint64(reinterpret_cast<quintptr>(Copy)), 0); },
                    Qt::QueuedConnection);
            });
}

// AWParam must be a pointer made with new in ConnectAttachmentsTool and may be handled just once,
// because this call deletes the object behind it.
bool TFormZvk4Main::MyWM_AttachmentsTool_ButtonClick(qint64 AWParam, qint64 /*ALParam*/)
{
    // Ownership is taken before any test, so each return below frees the operation. An AWParam of
    // 0 becomes a null pointer and ends in false.
    const std::unique_ptr<TrecZvk5AttachmentsOperation> Operation(
        reinterpret_cast<TrecZvk5AttachmentsOperation*>(quintptr(AWParam)));
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!Operation || !model)
        return false;
    // Copying changes no text, so it leaves before the replace items are built. It needs a
    // rectangle: in the selection mode the result is false.
    if (Operation->AType == aotCopyToClipboard)
        return Operation->bSelectingAreaMode &&
               CopyAreaToClipboard(*model, Operation->SelectingArea, float(logicalDpiX()));
    // The moves step by the fine grid step of the attachment nudges.
    const float Step = GetDelta_ForInlineChangeAction_AWCoef_FromPosX(nicaAWCoef_Increase_Small, 0.0f);
    TZvk4ABCTextReplaceItems items;
    // The items are computed from the model as it is when the message is handled, not as it was
    // when the window opened.
    if (!AttachmentsOperation_CanExecute(*model, *Operation, Step, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

void TFormZvk4Main::Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged()
{
    if (FFloatToolForm)
        FFloatToolForm->UpdateExtendSymbolButtons_External();
}
