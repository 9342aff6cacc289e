/*
 * Edits a fixed set of page images, one at a time, on a working copy of the whole array. A user's
 * change is read from the controls into the current item of the copy, and both previews are then
 * drawn from that copy, so storing has to come before drawing. The page preview lets the host
 * compute the placement by lending the edited item to the live program options for a moment and
 * putting the old one back. Choosing another row only reloads the controls, because the row being
 * left has already been stored change by change.
 */
#include "dialogs/TFormZvk6EditAnyImage.h"

#include "dialogs/TZvk4FormSetupPaper.h"
#include "dialogs/ZvkPageDecorationDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/ZvkPageDecorations.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace
{
constexpr int cWidth = 820;
constexpr int cHeight = 560;
constexpr int cMaxPixels = 2000;
// Boundary in the page list: entries below it are values of TZvkDrawToPages, and entries from it
// onward are single pages counted from 0, so the entry two places after it means custom page 2.
constexpr int cCustomPageItem = dtpCustom;
constexpr QRgb cPlacement = 0x60FF0000u;

// The dialog's item in the program options' page-image array for one drawing: the item that
// was there, and the score panel's bitmap of that slot, come back however the drawing ends.
class TAnyImageForPreview
{
public:
    // FIndex is declared first and therefore initialized before FOldItem, which uses it. Both old
    // values are saved before the item is replaced. AIndex must be a valid array position; AImages
    // may be null, in which case only the options item is swapped.
    TAnyImageForPreview(int AIndex, const TrecZvk4ApplicationOptions_Page_AnyImage& AItem, TrecZvk4PageImages* AImages)
        : FIndex(std::size_t(AIndex)), FImages(AImages), FOldItem(Items()[FIndex])
    {
        if (FImages)
            FOldSlot = FImages->ForAnyImage_CachedPageBmpArray[FIndex];
        Items()[FIndex] = AItem;
    }
    // Running in the destructor, the restore also happens on an early return or an exception, so
    // the edited item does not stay in the program options.
    ~TAnyImageForPreview()
    {
        Items()[FIndex] = FOldItem;
        if (FImages)
            FImages->ForAnyImage_CachedPageBmpArray[FIndex] = FOldSlot;
    }
    // A copy would restore the same item and slot a second time, possibly over newer values.
    TAnyImageForPreview(const TAnyImageForPreview&) = delete;
    TAnyImageForPreview& operator=(const TAnyImageForPreview&) = delete;

private:
    static std::array<TrecZvk4ApplicationOptions_Page_AnyImage, TrecZvk4ApplicationOptions_Page_AnyImage_Array::ItemCount>&
    Items()
    {
        // Returns a reference into the current options, not a copy, so assigning through it
        // changes what the rest of the program sees until the destructor runs.
        return ApplicationOptions_Current().Page.AnyImages.Items;
    }

    std::size_t FIndex;
    TrecZvk4PageImages* FImages;
    TrecZvk4ApplicationOptions_Page_AnyImage FOldItem;
    TrecBmpInfoForAnyImage FOldSlot;
};

// A file's name with its size and time, so a changed file is read again.
QString FileStateKey(const QString& AFile)
{
    // The key joins name, size and modification time in milliseconds with "|". An empty name or
    // something that is not a file gives an empty key, which DrawPicturePreview takes as no
    // picture.
    const QFileInfo info(AFile);
    if (AFile.isEmpty() || !info.isFile())
        return QString();
    return AFile + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

QString Mm(float AValue)
{
    return QString::number(AValue, 'f', 1);
}
} // namespace

TFormZvk6EditAnyImage::TFormZvk6EditAnyImage(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormZvk6EditAnyImage"));
    setWindowTitle(QStringLiteral("设置任意图片"));
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);

    lstItems = new QListWidget(this);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    // The captions count from 1, but the row number, from 0, is used directly as the index into
    // FCopy.Items.
    for (int i = 1; i <= TrecZvk4ApplicationOptions_Page_AnyImage_Array::ItemCount; ++i)
        lstItems->addItem(QStringLiteral("图片%1").arg(i));
    lstItems->setGeometry(12, 12, 90, 180);

    cbEnable = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbEnable"), QStringLiteral("启用该图片"),
                                        QRect(116, 12, 160, 22));
    // Holds the controls that are disabled while the image is off. cbEnable is a child of the form
    // instead, so it remains usable to switch the image on again.
    gbItem = new QWidget(this);
    gbItem->setObjectName(QStringLiteral("gbItem"));
    gbItem->setGeometry(112, 40, 370, 300);
    QWidget* g = gbItem;
    ledPictureFile = new TQXLabeledEdit(g, QStringLiteral("ledPictureFile"), QStringLiteral("文件："),
                                        QRect(80, 6, 236, 22), TQXLabeledEdit::lpLeft);
    btnSelectFile = MakePlacedButton(g, QStringLiteral("btnSelectFile"), QStringLiteral("…"), QRect(322, 5, 40, 24));
    cbbDrawPos = new QComboBox(g);
    cbbDrawPos->setObjectName(QStringLiteral("cbbDrawPos"));
    cbbDrawPos->addItems(PageDecoration_PlacementNames());
    cbbDrawPos->setGeometry(80, 40, 110, 24);
    PageDecoration_CaptionAt(g, cbbDrawPos, QStringLiteral("页内位置："), 4, 44);
    MakeLabelAt(g, QStringLiteral("lblCustomPos"), QStringLiteral("自定义位置(mm)："), 4, 76);
    ledCustomPosX = PageDecoration_MakeSteppedEdit(g, QStringLiteral("ledCustomPosX"), QStringLiteral("X："),
                                                   80, 98, 1, 1, -1000, 1000);
    ledCustomPosY = PageDecoration_MakeSteppedEdit(g, QStringLiteral("ledCustomPosY"), QStringLiteral("Y："),
                                                   240, 98, 1, 1, -1000, 1000);
    ledScaleX = PageDecoration_MakeSteppedEdit(g, QStringLiteral("ledScaleX"), QStringLiteral("缩放X："),
                                               80, 132, 0.1, 2, 0.1, 10);
    ledScaleY = PageDecoration_MakeSteppedEdit(g, QStringLiteral("ledScaleY"), QStringLiteral("缩放Y："),
                                               240, 132, 0.1, 2, 0.1, 10);
    sedTransparency = MakeSpin(g, QStringLiteral("sedTransparency"), 0, 100);
    sedTransparency->setSingleStep(5);
    sedTransparency->setGeometry(80, 166, 80, 24);
    PageDecoration_CaptionAt(g, sedTransparency, QStringLiteral("透明度："), 4, 170);
    cbUseTransparentColor = MakeCaptioned<QCheckBox>(g, QStringLiteral("cbUseTransparentColor"),
                                                     QStringLiteral("透明色："), QRect(4, 200, 76, 22));
    ColorBoxTransparentColor = new TQXColorBox(g, false, true, 0);
    ColorBoxTransparentColor->setObjectName(QStringLiteral("ColorBoxTransparentColor"));
    ColorBoxTransparentColor->setGeometry(80, 199, 150, 24);
    cbbDrawOrder = new QComboBox(g);
    cbbDrawOrder->setObjectName(QStringLiteral("cbbDrawOrder"));
    cbbDrawOrder->addItems(PageDecoration_DrawOrderNames());
    cbbDrawOrder->setGeometry(80, 232, 90, 24);
    PageDecoration_CaptionAt(g, cbbDrawOrder, QStringLiteral("层序："), 4, 236);
    cbLayout = MakeCaptioned<QCheckBox>(g, QStringLiteral("cbLayout"), QStringLiteral("版心"), QRect(190, 233, 80, 22));
    cbbPages = new QComboBox(g);
    cbbPages->setObjectName(QStringLiteral("cbbPages"));
    cbbPages->addItems(PageDecoration_PageNames());
    cbbPages->setMaxVisibleItems(18);
    cbbPages->setGeometry(80, 266, 110, 24);
    PageDecoration_CaptionAt(g, cbbPages, QStringLiteral("页面："), 4, 270);

    imgPreviewPicture = new TQXImageBox(this, QStringLiteral("imgPreviewPicture"), QRect(494, 12, 110, 110));
    btnUpdatePreview = MakePlacedButton(this, QStringLiteral("btnUpdatePreview"), QStringLiteral("更新并且预览"),
                                        QRect(494, 132, 110, 26));
    imgPreviewPage = new TQXImageBox(this, QStringLiteral("imgPreviewPage"), QRect(614, 12, 194, 280));
    lblSizeAndPos = MakeLabelAt(this, QStringLiteral("lblSizeAndPos"), QString(), 494, 300);
    lblSizeAndPos->setFixedWidth(cWidth - 494 - 12);
    lblSizeAndPos->setWordWrap(true);
    lblSizeAndPos->setFixedHeight(40);
    lblSizeAndPos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    int y = 360;
    int n = 1;
    for (const QString& note : {QStringLiteral("允许最多8个图片。可以实现背景图片，落款，水印图片，二维码"),
                                QStringLiteral("，等等。"), QString(),
                                QStringLiteral("自定义方式下的XY位置，指的是图片左上角相对于页面左上角的偏"),
                                QStringLiteral("移。单位是mm。")})
    {
        MakeLabelAt(this, QStringLiteral("lblNote%1").arg(n++), note, 12, y);
        y += 20;
    }
    // The default button resets all the images in the copy, not just the selected one. The
    // controls are then refilled through FillQuietly, and the enable state and the previews are
    // refreshed once afterwards.
    PageDecoration_AddButtons(
        this, cHeight - 40, cWidth,
        [this] {
            FCopy.SetToDefault();
            TZvk4HMICommon::FillQuietly(this, [&] { FillItem(); });
            UpdateEnableState();
            DrawPreview();
        },
        btnDefault, btnOK, btnCancel);
    setFixedSize(cWidth, cHeight);

    connect(lstItems, &QListWidget::currentRowChanged, this, &TFormZvk6EditAnyImage::ItemChosen);
    // The clicked, textEdited and activated signals report user actions only, so filling these
    // controls from code does not come back into ControlChanged. The spin box's valueChanged below
    // also fires for setValue, which is a reason to fill the controls quietly.
    for (QCheckBox* c : {cbEnable, cbUseTransparentColor, cbLayout})
        connect(c, &QCheckBox::clicked, this, &TFormZvk6EditAnyImage::ControlChanged);
    for (TQXLabeledEdit* e : {ledPictureFile, ledCustomPosX, ledCustomPosY, ledScaleX, ledScaleY})
        connect(e, &QLineEdit::textEdited, this, &TFormZvk6EditAnyImage::ControlChanged);
    // The up-down controls have no member pointers, so they are looked up as children of gbItem.
    // This must come after the stepped edits are created; one added later would not be connected.
    for (TQXUpDown* u : gbItem->findChildren<TQXUpDown*>())
        connect(u, &TQXUpDown::Changed, this, &TFormZvk6EditAnyImage::ControlChanged);
    for (QComboBox* c : {cbbDrawPos, cbbDrawOrder, cbbPages})
        connect(c, &QComboBox::activated, this, &TFormZvk6EditAnyImage::ControlChanged);
    connect(sedTransparency, &QSpinBox::valueChanged, this, &TFormZvk6EditAnyImage::ControlChanged);
    connect(ColorBoxTransparentColor, &TQXColorBox::ColorChanged, this, &TFormZvk6EditAnyImage::ControlChanged);
    connect(btnSelectFile, &QPushButton::clicked, this, [this] {
        const QString file = PageDecoration_ChoosePictureFile(ledPictureFile->text(), this);
        if (file.isEmpty())
            return;
        // Setting the text from code does not emit textEdited, hence the explicit ControlChanged.
        // A cancelled choice returns an empty name and leaves the item alone.
        TQXMyUtilsVCL::LabeledEdit_SetText(ledPictureFile, file);
        ControlChanged();
    });
    // Reads the controls again even if nothing was edited, so a picture file that was changed on
    // disk meanwhile is noticed through its new state key.
    connect(btnUpdatePreview, &QPushButton::clicked, this, &TFormZvk6EditAnyImage::ControlChanged);
}

void TFormZvk6EditAnyImage::SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_AnyImage_Array& AInfo)
{
    // The copy is set first because setCurrentRow can run ItemChosen at once, and that fills the
    // controls from FCopy. On a later call the selected row is kept.
    FCopy = AInfo;
    if (lstItems->currentRow() < 0)
        lstItems->setCurrentRow(0);
    FIndex = lstItems->currentRow();
    FillItem();
    UpdateEnableState();
}

void TFormZvk6EditAnyImage::GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_AnyImage_Array& AInfo) const
{
    AInfo = FCopy;
    // The selected item is taken fresh from the controls, the others from the copy. The method is
    // const, so FCopy itself is not brought up to date here.
    AInfo.Items[std::size_t(FIndex)] = ReadItem();
}

bool TFormZvk6EditAnyImage::Check()
{
    // The size check never refuses the input: the method returns true in every case, so an
    // oversized picture can still be confirmed.
    PageDecoration_WarnIfPictureTooLarge(ledPictureFile->text(), cMaxPixels);
    return true;
}

TrecZvk4ApplicationOptions_Page_AnyImage TFormZvk6EditAnyImage::ReadItem() const
{
    using V = TQXMyUtilsVCL;
    // Starts from the stored item, so a combo box without a selection (index -1) and fields
    // without a control keep their old values.
    TrecZvk4ApplicationOptions_Page_AnyImage item = FCopy.Items[std::size_t(FIndex)];
    item.bEnable = cbEnable->isChecked();
    item.SetImageFile(ledPictureFile->text());
    if (cbbDrawPos->currentIndex() >= 0)
        item.DrawPos_WithinPage.AType = TPageBkGndBmpDrawPosType(cbbDrawPos->currentIndex());
    item.DrawPos_WithinPage.CustomPos =
        TGPPointF(V::LabeledEdit_GetValue_Single(ledCustomPosX, 0.0f), V::LabeledEdit_GetValue_Single(ledCustomPosY, 0.0f));
    // Limits the scale to 0.05 to 50, so 0 or a negative entry becomes 0.05 and the picture cannot
    // vanish or flip. The value 1 is handed over as the fallback.
    const auto scale = [](QLineEdit* AEdit) { return std::clamp(V::LabeledEdit_GetValue_Single(AEdit, 1.0f), 0.05f, 50.0f); };
    item.Scale = TGPPointF(scale(ledScaleX), scale(ledScaleY));
    item.Transparency = std::uint8_t(std::clamp(sedTransparency->value(), 0, 100));
    item.bUseTransparentColor = cbUseTransparentColor->isChecked();
    bool bAuto = false;
    item.TransparentColor = ColorBoxTransparentColor->MyGetColor(bAuto);
    if (cbbDrawOrder->currentIndex() >= 0)
        item.DrawPos_WithinPage.DrawOrder = TZvkDrawOrder(cbbDrawOrder->currentIndex());
    item.DrawPos_WithinPage.bForLayout = cbLayout->isChecked();
    // Splits the list index at cCustomPageItem, the reverse of the mapping in FillItem. An index
    // of -1 passes neither test and leaves PagesInfo as it was stored.
    const int pages = cbbPages->currentIndex();
    if (pages >= cCustomPageItem)
        item.PagesInfo.InitializeToCustomPage(pages - cCustomPageItem);
    else if (pages >= 0)
        item.PagesInfo.AType = TZvkDrawToPages(pages);
    return item;
}

void TFormZvk6EditAnyImage::FillItem()
{
    using V = TQXMyUtilsVCL;
    const TrecZvk4ApplicationOptions_Page_AnyImage& item = FCopy.Items[std::size_t(FIndex)];
    cbEnable->setChecked(item.bEnable);
    V::LabeledEdit_SetText(ledPictureFile, item.GetImageFile());
    cbbDrawPos->setCurrentIndex(int(item.DrawPos_WithinPage.AType));
    V::LabeledEdit_SetValue(ledCustomPosX, item.DrawPos_WithinPage.CustomPos.X, 0);
    V::LabeledEdit_SetValue(ledCustomPosY, item.DrawPos_WithinPage.CustomPos.Y, 0);
    V::LabeledEdit_SetValue(ledScaleX, item.Scale.X, 2);
    V::LabeledEdit_SetValue(ledScaleY, item.Scale.Y, 2);
    sedTransparency->setValue(item.Transparency);
    cbUseTransparentColor->setChecked(item.bUseTransparentColor);
    ColorBoxTransparentColor->MySetColor(false, item.TransparentColor);
    cbbDrawOrder->setCurrentIndex(int(item.DrawPos_WithinPage.DrawOrder));
    cbLayout->setChecked(item.DrawPos_WithinPage.bForLayout);
    int pages = int(item.PagesInfo.AType);
    // A custom page is shown at cCustomPageItem plus its number if the list is long enough. Were
    // the boundary 4 and the list 14 entries long, pages 0 to 9 would map to 4 to 13, and page 12
    // would give -1. ReadItem then leaves the page untouched, so a number beyond the list survives
    // editing.
    if (item.PagesInfo.AType == dtpCustom)
        pages = item.PagesInfo.CustomPage >= 0 && item.PagesInfo.CustomPage < cbbPages->count() - cCustomPageItem
                    ? cCustomPageItem + item.PagesInfo.CustomPage
                    : -1;
    cbbPages->setCurrentIndex(pages);
}

void TFormZvk6EditAnyImage::ItemChosen(int ARow)
{
    // A list without a current row reports -1, which must not become an array index. FIndex has to
    // change before FillItem, which reads the item it points to.
    if (ARow < 0 || ARow >= TrecZvk4ApplicationOptions_Page_AnyImage_Array::ItemCount)
        return;
    FIndex = ARow;
    TZvk4HMICommon::FillQuietly(this, [&] { FillItem(); });
    UpdateEnableState();
    DrawPreview();
}

void TFormZvk6EditAnyImage::ControlChanged()
{
    // Stored before anything is redrawn, since both previews take the item from FCopy and not from
    // the controls.
    FCopy.Items[std::size_t(FIndex)] = ReadItem();
    UpdateEnableState();
    DrawPreview();
}

void TFormZvk6EditAnyImage::UpdateEnableState()
{
    gbItem->setEnabled(cbEnable->isChecked());
}

void TFormZvk6EditAnyImage::DrawPreview()
{
    DrawPicturePreview();
    DrawPagePreview();
}

void TFormZvk6EditAnyImage::DrawPicturePreview()
{
    TZvk4HMICommon::ClearImage(imgPreviewPicture);
    QImage& picture = imgPreviewPicture->Picture();
    const QString file = FCopy.Items[std::size_t(FIndex)].GetImageFileWithFullPath();
    // The picture is read once per file state, scaled down to the box.
    const QString key = FileStateKey(file);
    // Redraws happen on every change of a control, so the file is decoded only when its key
    // differs from the last one. A file that has gone missing gives an empty key and drops the old
    // picture.
    if (key != FPictureKey)
    {
        FPictureKey = key;
        FPicture = QImage();
        if (!key.isEmpty())
        {
            QImageReader reader(file);
            const QSize size = reader.size();
            // The target size must be set before read() to let the reader deliver a small image. A
            // 4000 by 10 picture in a 110 by 110 box would round to a height of 0, so at least 1
            // by 1 is asked for. If the size is not known beforehand, the picture is read at full
            // size.
            if (size.isValid() && !picture.isNull())
                reader.setScaledSize(size.scaled(picture.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
            FPicture = reader.read();
        }
    }
    if (!FPicture.isNull() && !picture.isNull())
    {
        // Fits again because the image may have been read unscaled, then centres it: 200 by 100 in
        // a 110 by 110 box becomes 110 by 55, drawn 27 pixels down.
        const QSize fitted = FPicture.size().scaled(picture.size(), Qt::KeepAspectRatio);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint((picture.width() - fitted.width()) / 2, (picture.height() - fitted.height()) / 2),
                                fitted),
                          FPicture);
    }
    imgPreviewPicture->update();
}

void TFormZvk6EditAnyImage::DrawPagePreview()
{
    // Cleared first, so that the label shows zeros for size and position when the picture was not
    // placed.
    FPreviewBounds = TGPRectF();
    bool bPlaced = false;
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    if (host)
    {
        TrecZvk4PageImages* images = host->ScorePanelPageImages();
        // The swap has to precede the host's update, which is meant to work on the edited item.
        // The guard lasts until the end of this block, so the slot's result must be copied out
        // before then.
        const TAnyImageForPreview preview(FIndex, FCopy.Items[std::size_t(FIndex)], images);
        host->ForAnyImage_UpdatePageBmpArray();
        if (images)
        {
            const TrecBmpInfoForAnyImage& slot = images->ForAnyImage_CachedPageBmpArray[std::size_t(FIndex)];
            bPlaced = !slot.CachedBmp.isNull();
            // Copied by value: when the block ends, the guard puts the previous slot back and the
            // reference would show the old bounds.
            if (bPlaced)
                FPreviewBounds = slot.Bounds;
        }
    }

    QImage& picture = imgPreviewPage->Picture();
    if (picture.size() != imgPreviewPage->size() || picture.isNull())
        picture = QImage(imgPreviewPage->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    QPointF origin;
    double pixelsPerMm = 0;
    // The paper is drawn by the first operand, so it appears even when bPlaced is false; only the
    // placement mark depends on both. The call also fills in origin and pixelsPerMm, which the
    // mark needs.
    if (TZvk4FormSetupPaper::DrawPaperPreview(picture, paper, origin, pixelsPerMm) && bPlaced)
    {
        QPainter painter(&picture);
        // Converts millimetres on the page to pixels from the paper's corner: at 0.9 pixels per
        // mm, a left edge at 20 mm lies 18 pixels to the right of origin. fromRgba keeps the alpha
        // of cPlacement, which the QColor constructor taking a QRgb would ignore.
        painter.fillRect(QRectF(origin + QPointF(FPreviewBounds.X * pixelsPerMm, FPreviewBounds.Y * pixelsPerMm),
                                QSizeF(FPreviewBounds.Width * pixelsPerMm, FPreviewBounds.Height * pixelsPerMm)),
                         QColor::fromRgba(cPlacement));
    }
    imgPreviewPage->update();
    lblSizeAndPos->setText(QStringLiteral("PageSize=%1x%2 ImgSize=%3x%4 ImgPos=%5,%6")
                               .arg(Mm(paper.Width), Mm(paper.Height), Mm(FPreviewBounds.Width),
                                    Mm(FPreviewBounds.Height), Mm(FPreviewBounds.X), Mm(FPreviewBounds.Y)));
    // For a predefined position the edits show where the picture ended up. The next ReadItem
    // stores those numbers as CustomPos, so switching to the custom position starts from the
    // current place. In custom mode the edits hold the user's own input and are not overwritten.
    if (bPlaced && cbbDrawPos->currentIndex() != bbdtCustom)
    {
        TQXMyUtilsVCL::LabeledEdit_SetValue(ledCustomPosX, FPreviewBounds.X, 1);
        TQXMyUtilsVCL::LabeledEdit_SetValue(ledCustomPosY, FPreviewBounds.Y, 1);
    }
}

bool ExecuteEditAnyImage(TrecZvk4ApplicationOptions_Page_AnyImage_Array& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk6EditAnyImage>(AInfo, AParent);
}
