/*
 * Builds the modal dialog for line numbers, with a small preview of the first mark, and moves the
 * data between a record and the controls. SetHMIFromInfo keeps a copy of the record in FShown and
 * fills the controls, and DataFromHMI reads them back for confirming, applying and previewing. A
 * deletion takes another path: GetInfoFromHMI then ignores the controls and returns FShown.
 * SetHMIFromInfo therefore has to run before a deletion can give back a meaningful record.
 */
#include "dialogs/TFormAddLineNumber.h"

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4SymbolAttachText.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Serves both as the image box's initial rectangle and as its fixed size, so the layout cannot
// stretch the preview.
constexpr QSize cPreviewSize(160, 80);

} // namespace

void AddLineNumber_DataSetToDefault(TrecFormInfo_AddLineNumber& AInfo)
{
    AInfo.SetToDefault();
}

QString AddLineNumber_GetMarkText(const TrecDataForAddLineNumber& AData)
{
    // Uses only the start number, digit count and frame type, which is why the preview is redrawn
    // for those three controls alone.
    return BatchMark_BarNumberText(AData.StartNumber, AData.Style.DigitCount, AData.Style.FrameType);
}

TFormAddLineNumber::TFormAddLineNumber(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("添加行号"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* gbStyle = MakeGroup(this, QStringLiteral("gbStyle"), QString(), QRect());
    auto* style = new QGridLayout(gbStyle);
    sedStart = MakeSpin(gbStyle, QStringLiteral("sedStart"), 1, 999);
    sedDigitCount = MakeSpin(gbStyle, QStringLiteral("sedDigitCount"), 1, 3);
    cbbFrameType = new QComboBox(gbStyle);
    cbbFrameType->setObjectName(QStringLiteral("cbbFrameType"));
    cbbFrameType->addItems(BatchMark_FrameTypeNames());
    // Lets the popup show all frame types at once without scrolling.
    cbbFrameType->setMaxVisibleItems(cbbFrameType->count());
    ledPosX = MakeEdit(gbStyle, QStringLiteral("ledPosX"), 60);
    ledPosY = MakeEdit(gbStyle, QStringLiteral("ledPosY"), 60);
    ledScaleXY = MakeEdit(gbStyle, QStringLiteral("ledScaleXY"), 60);
    UpDownPosX = new TQXUpDown(gbStyle, QStringLiteral("UpDownPosX"), ledPosX, 0.1, 2, -9999.9, 9999.9, false);
    UpDownPosY = new TQXUpDown(gbStyle, QStringLiteral("UpDownPosY"), ledPosY, 0.1, 2, -9999.9, 9999.9, false);
    UpDownScaleXY =
        new TQXUpDown(gbStyle, QStringLiteral("UpDownScaleXY"), ledScaleXY, 0.1, 2, -9999.9, 9999.9, false);
    ColorBox = MakeBatchMarkColorBox(gbStyle);
    int row = 0;
    style->addWidget(MakeLabelFor(gbStyle, sedStart, QStringLiteral("起始：")), row, 0);
    style->addWidget(sedStart, row++, 1, 1, 2, Qt::AlignLeft);
    style->addWidget(MakeLabelFor(gbStyle, sedDigitCount, QStringLiteral("位数：")), row, 0);
    style->addWidget(sedDigitCount, row++, 1, 1, 2, Qt::AlignLeft);
    style->addWidget(MakeLabelFor(gbStyle, cbbFrameType, QStringLiteral("边框：")), row, 0);
    style->addWidget(cbbFrameType, row++, 1, 1, 2);
    // The pairs and the captions below are matched by index, so a new edit needs an entry at the
    // same place in both arrays and a higher loop limit.
    const std::pair<QLineEdit*, TQXUpDown*> edits[] = {{ledPosX, UpDownPosX}, {ledPosY, UpDownPosY},
                                                       {ledScaleXY, UpDownScaleXY}};
    const QString captions[] = {QStringLiteral("位置X："), QStringLiteral("位置Y："), QStringLiteral("缩放：")};
    for (int i = 0; i < 3; ++i)
    {
        style->addWidget(MakeLabelFor(gbStyle, edits[i].first, captions[i]), row, 0);
        style->addWidget(edits[i].first, row, 1);
        edits[i].second->setFixedSize(17, 22);
        style->addWidget(edits[i].second, row++, 2, Qt::AlignLeft);
    }
    style->addWidget(MakeLabelFor(gbStyle, ColorBox, QStringLiteral("颜色：")), row, 0);
    style->addWidget(ColorBox, row++, 1, 1, 2);
    style->setColumnStretch(2, 1);
    top->addWidget(gbStyle);

    auto* gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect());
    auto* preview = new QVBoxLayout(gbPreview);
    imgPreview1 = new TQXImageBox(gbPreview, QStringLiteral("imgPreview1"), QRect(QPoint(), cPreviewSize));
    imgPreview1->setFixedSize(cPreviewSize);
    preview->addWidget(imgPreview1, 0, Qt::AlignHCenter);
    preview->addStretch(1);
    top->addWidget(gbPreview, 0, Qt::AlignTop);
    main->addLayout(top);

    auto* foot = new QHBoxLayout;
    // No defaults action is passed here, unlike in the solfège and melody-line dialogs. The first
    // callback only records the deletion, and GetInfoFromHMI acts on it later.
    Foot = AddBatchMarkFoot(
        this, foot, [this] { FbDelete = true; },
        [this](bool bDeleteOnly)
        {
            // Applies the values shown at the time of the click; without a current host nothing
            // happens.
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_AddLineNumber_Selection_NoDialog(DataFromHMI(), bDeleteOnly, true, true);
        });
    main->addLayout(foot);

    // Connected last, so filling the frame list above does not draw a half-built form. The lambda
    // takes no arguments, which Qt allows, so one function serves both kinds of signal.
    const auto redraw = [this] { DrawPreview(); };
    connect(sedStart, &QSpinBox::valueChanged, this, redraw);
    connect(sedDigitCount, &QSpinBox::valueChanged, this, redraw);
    connect(cbbFrameType, &QComboBox::currentIndexChanged, this, redraw);
}

void TFormAddLineNumber::SetHMIFromInfo(const TrecFormInfo_AddLineNumber& AInfo)
{
    // Kept as received, before the controls can limit any value, so that a deletion returns the
    // record unchanged.
    FShown = AInfo;
    const TrecDataForAddLineNumber& d = AInfo.Value;
    // The spin box limits the value to its range: a start number of 0 shows as 1, and 1200 shows
    // as 999. Each of these three setters redraws the preview only if its control really changes.
    sedStart->setValue(d.StartNumber);
    sedDigitCount->setValue(d.Style.DigitCount);
    // An index outside the list is moved to the nearest end, so -1 selects the first frame type.
    // This relies on the list not being empty, as std::clamp needs its lower bound not to exceed
    // the upper one.
    cbbFrameType->setCurrentIndex(std::clamp(d.Style.FrameType, 0, cbbFrameType->count() - 1));
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosX, d.Style.DeltaPosCoef.X, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledPosY, d.Style.DeltaPosCoef.Y, 2);
    TQXMyUtilsVCL::LabeledEdit_SetValue(ledScaleXY, d.Style.ScaleXY, 2);
    ColorBox->MySetColor(d.bAutoColor, TQXGDIPlusCommon::GPColorToVCLColor(d.Color));
}

TrecDataForAddLineNumber TFormAddLineNumber::DataFromHMI() const
{
    TrecDataForAddLineNumber d;
    // Gives a defined value to whatever the controls below do not cover.
    d.SetToDefault();
    d.StartNumber = sedStart->value();
    d.Style.DigitCount = sedDigitCount->value();
    d.Style.FrameType = cbbFrameType->currentIndex();
    d.Style.DeltaPosCoef.X = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosX, 0.0f);
    d.Style.DeltaPosCoef.Y = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledPosY, 0.0f);
    d.Style.ScaleXY = TQXMyUtilsVCL::LabeledEdit_GetValue_Single(ledScaleXY, 1.0f);
    bool bAuto = false;
    // MyGetColor also reports through bAuto whether the automatic colour is chosen, so it has to
    // run before bAuto is copied. The colour is stored in either case.
    d.Color = TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->MyGetColor(bAuto));
    d.bAutoColor = bAuto;
    return d;
}

void TFormAddLineNumber::GetInfoFromHMI(TrecFormInfo_AddLineNumber& AInfo) const
{
    if (FbDelete)
    {
        // The copy comes first because it overwrites the whole record, including bDelete. If the
        // user changed the start from 1 to 5 and then deleted, the record still says 1.
        AInfo = FShown;
        AInfo.bDelete = true;
        return;
    }
    AInfo.Value = DataFromHMI();
    AInfo.bDelete = false;
}

void TFormAddLineNumber::DrawPreview()
{
    // Draws the mark as an ordinary attached text with an empty set of occupy types. Position,
    // scale and colour from the dialog are not passed on, so the preview shows only the number and
    // its frame.
    TrecZvk4SymbolAttachText rec;
    rec.InitializeToNormalText(AddLineNumber_GetMarkText(DataFromHMI()), fuAttachText1,
                               TZvk4AttachmentsOcupyTypes());
    // The symbol lives only until this method returns, so the drawing call must not keep the
    // pointer it is given.
    TZvk4SymbolAttachText symbol(rec);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview1, &symbol, true, true);
}

TrecZvk4RepeatLast<TrecFormInfo_AddLineNumber>& AddLineNumber_Last()
{
    // One object for the whole run, created on first use, so a later call of the dialog finds what
    // an earlier one left.
    static TrecZvk4RepeatLast<TrecFormInfo_AddLineNumber> last;
    return last;
}

bool ExecuteAddLineNumber(TrecFormInfo_AddLineNumber& AInfo, bool bForLastOperation, QWidget* AParent)
{
    return ExecuteModalForm_RepeatLast<TFormAddLineNumber>(AInfo, bForLastOperation, AddLineNumber_Last(), AParent);
}
