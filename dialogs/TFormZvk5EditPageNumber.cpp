/*
 * Edits the page-number text of a score, with its location on the page and its start page, and
 * previews the result. FText and FLocation are the real state: the controls write into them, and
 * both the preview and the returned record are taken from them. A listed format replaces FText,
 * typing in the custom field sets it directly, and the start-page box rewrites the number inside
 * it. Filling the form derives the checked format and the start page back from the text, since the
 * record stores neither.
 */
#include "dialogs/TFormZvk5EditPageNumber.h"

#include "dialogs/ZvkPageDecorationDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "io/ZvkWebAddresses.h"
#include "platform/IGPGraphics.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace
{
constexpr int cWidth = 690;
constexpr int cHeight = 460;

// Equal but for the case of ASCII letters.
bool SameText(const QString& A, const QString& B)
{
    if (A.size() != B.size())
        return false;
    // Letters match across case only when both are ASCII, so "{pagenumber}" equals "{PageNumber}".
    // The limit of 128 matters because some other characters lower to ASCII letters: the Kelvin
    // sign U+212A becomes "k".
    for (qsizetype i = 0; i < A.size(); ++i)
    {
        const QChar a = A.at(i), b = B.at(i);
        if (a == b)
            continue;
        if (a.unicode() >= 128 || b.unicode() >= 128 || a.toLower() != b.toLower())
            return false;
    }
    return true;
}
} // namespace

// The position in this list is the radio index, and FormatChosen turns an index back into text
// through a fresh call, so the order must stay the same from call to call. The last entry is a
// label and not a format; the code that looks up texts leaves it out.
QStringList TFormZvk5EditPageNumber::FormatItems()
{
    const QString credit = QStringLiteral("本谱使用SoVerse简谱软件制作");
    const QString address = WebAddresses_Get(QStringLiteral("ContactHomePage"));
    // Items 9 and 10 contain fixed text such as a total of 45, which is shown as written, unlike
    // the parts in braces.
    return {QStringLiteral("__ {PageNumber} / {TotalPages} __"),
            QStringLiteral("《{SongName}》 __ {PageNumber} / {TotalPages} __"),
            QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页"),
            QStringLiteral("《{SongName}》 __ {PageNumber} __"),
            QStringLiteral("第{PageNumber}页"),
            QStringLiteral("总{TotalPages}页，第{PageNumber}页"),
            QStringLiteral("{FileName}.zvkabc  __ {PageNumber} / {TotalPages} __"),
            QStringLiteral("{FileName}.zvkabc  总{TotalPages}页，第{PageNumber}页"),
            QStringLiteral("{FileName}.zvkabc  __ {PageNumber} / 45 __"),
            QStringLiteral("《黄河大合唱》 总45页，第{PageNumber+12}页"),
            address.isEmpty() ? credit : credit + QStringLiteral(" (") + address + QStringLiteral(")"),
            credit + QStringLiteral(" (__ {PageNumber} / {TotalPages} __)"),
            QStringLiteral("自定义")};
}

TFormZvk5EditPageNumber::TFormZvk5EditPageNumber(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("FormZvk5EditPageNumber"));
    setWindowTitle(QStringLiteral("设置页码"));
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);

    const QStringList items = FormatItems();
    rdgFormats = new TQXRadioGroup(this, QStringLiteral("rdgFormats"), QStringLiteral("页码格式"), items, 1,
                                   QRect(12, 10, 450, 24 * int(items.size()) + 28));
    ledCustomFormat = new TQXLabeledEdit(this, QStringLiteral("ledCustomFormat"), QStringLiteral("自定义格式："),
                                         QRect(12, 374, 450, 22));
    cbbLocationType = new QComboBox(this);
    cbbLocationType->setObjectName(QStringLiteral("cbbLocationType"));
    cbbLocationType->addItems(PageDecoration_LocationNames());
    cbbLocationType->setGeometry(520, 30, 158, 24);
    PageDecoration_CaptionAt(this, cbbLocationType, QStringLiteral("位置："), 476, 34);
    sedStartPageNumber = MakeSpin(this, QStringLiteral("sedStartPageNumber"), 1, 999);
    sedStartPageNumber->setGeometry(550, 64, 80, 24);
    PageDecoration_CaptionAt(this, sedStartPageNumber, QStringLiteral("起始页码："), 476, 68);
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(476, 100, 202, 260));
    btnPreview = MakePlacedButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"), QRect(476, 370, 76, 26));
    // The callback restores the record's defaults. SetHMIFromInfo does not draw by itself, hence
    // the DrawPreview after it.
    PageDecoration_AddButtons(
        this, cHeight - 40, cWidth,
        [this] {
            TrecFormInfo_EditPageNumber info;
            info.SetToDefault();
            TZvk4HMICommon::FillQuietly(this, [&] { SetHMIFromInfo(info); });
            DrawPreview();
        },
        btnDefault, btnOK, btnCancel);
    setFixedSize(cWidth, cHeight);

    // textEdited and activated report user actions only, so setting the text or the index from
    // code does not come back through these handlers. QSpinBox::valueChanged differs: it also
    // fires when setValue changes the number.
    connect(rdgFormats, &TQXRadioGroup::Clicked, this, &TFormZvk5EditPageNumber::FormatChosen);
    connect(ledCustomFormat, &QLineEdit::textEdited, this, &TFormZvk5EditPageNumber::CustomTextEdited);
    connect(sedStartPageNumber, &QSpinBox::valueChanged, this, &TFormZvk5EditPageNumber::StartPageChanged);
    connect(cbbLocationType, &QComboBox::activated, this, [this](int AIndex) {
        FLocation = AIndex;
        DrawPreview();
    });
    connect(btnPreview, &QPushButton::clicked, this, &TFormZvk5EditPageNumber::DrawPreview);
}

void TFormZvk5EditPageNumber::SetHMIFromInfo(const TrecFormInfo_EditPageNumber& AInfo)
{
    FText = AInfo.PageFormatStr;
    FLocation = AInfo.LocateType;
    TQXMyUtilsVCL::LabeledEdit_SetText(ledCustomFormat, FText);
    const QStringList items = FormatItems();
    // Starts at the custom item, which stays chosen when no listed format equals the text.
    int chosen = int(items.size()) - 1;
    for (int i = 0; i + 1 < int(items.size()); ++i)
        if (SameText(items.at(i), FText))
        {
            chosen = i;
            break;
        }
    // The index must be set before UpdateEnableState, which reads it.
    rdgFormats->SetItemIndex(chosen);
    UpdateEnableState();
    // A location outside the list shows no selection, but FLocation keeps the value and
    // GetInfoFromHMI returns it unless the user picks another.
    cbbLocationType->setCurrentIndex(FLocation >= 0 && FLocation < cbbLocationType->count() ? FLocation : -1);
    // The text carries the start page one lower than the box shows, so 1 is added here and taken
    // off again in StartPageChanged. Unless signals are held back, a changed value here also runs
    // StartPageChanged, which rewrites FText.
    sedStartPageNumber->setValue(TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetStartPageNumberFromInitText(FText) + 1);
}

void TFormZvk5EditPageNumber::GetInfoFromHMI(TrecFormInfo_EditPageNumber& AInfo) const
{
    AInfo.PageFormatStr = FText;
    AInfo.LocateType = FLocation;
}

void TFormZvk5EditPageNumber::UpdateEnableState()
{
    const int index = rdgFormats->ItemIndex();
    // The custom field is open for typing when the last item is checked or none is.
    ledCustomFormat->setEnabled(index < 0 || index == rdgFormats->Count() - 1);
}

void TFormZvk5EditPageNumber::FormatChosen(int AIndex)
{
    // Choosing the custom item leaves FText alone, so the previous format becomes the starting
    // point for editing.
    if (AIndex >= 0 && AIndex < rdgFormats->Count() - 1)
    {
        FText = FormatItems().at(AIndex);
        TQXMyUtilsVCL::LabeledEdit_SetText(ledCustomFormat, FText);
    }
    UpdateEnableState();
    DrawPreview();
}

void TFormZvk5EditPageNumber::CustomTextEdited(const QString& AText)
{
    // The field already shows this text; setting it again would move the cursor to the end.
    FText = AText;
    DrawPreview();
}

void TFormZvk5EditPageNumber::StartPageChanged(int AValue)
{
    // A box value of 5 is passed on as 4, and 1 as 0.
    FText = TrecZvk4ApplicationOptions_Page_HeadAndFoot::SetStartPageNumberToInitText(FText, AValue - 1);
    TQXMyUtilsVCL::LabeledEdit_SetText(ledCustomFormat, FText);
    DrawPreview();
}

void TFormZvk5EditPageNumber::DrawPreview()
{
    TZvk4HMICommon::ClearImage(imgPreview);
    // Taken by reference, so the drawing below goes into the box's own image.
    QImage& picture = imgPreview->Picture();
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    // Without a host the box stays as cleared. The null test also keeps a zero width out of the
    // division for dpi.
    if (host && !picture.isNull())
    {
        // One image pixel is one screen pixel: the image's millimetres are the page's.
        const float width_mm = TZvk4HMICommon::Pixel2mm(picture.width());
        const float height_mm = TZvk4HMICommon::Pixel2mm(picture.height());
        // Recovers the resolution behind Pixel2mm: if 192 pixels measure 50.8 mm, the result is
        // 192 * 25.4 / 50.8 = 96.
        const float dpi = float(picture.width()) * 25.4f / width_mm;
        IGPGraphics g(&picture, dpi, dpi);
        g.SetPageUnit(UnitMillimeter);
        host->DrawPageNumberForPreview(g, FText, QSizeF(width_mm, height_mm), FLocation);
    }
    imgPreview->update();
}

void TFormZvk5EditPageNumber::showEvent(QShowEvent* AEvent)
{
    TZvk4ModalForm::showEvent(AEvent);
    // Set after the base class has handled the event, and again on each showing, so the keyboard
    // starts at OK and not at the first control.
    btnOK->setFocus();
}

bool ExecuteEditPageNumber(TrecFormInfo_EditPageNumber& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormZvk5EditPageNumber>(AInfo, AParent);
}
