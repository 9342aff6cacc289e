/*
 * Lets the user number the measures of the selected lines in one go: a dialog collects the
 * numbering mode and the look of the mark. SetHMIFromInfo fills the controls and keeps the record,
 * and DataFromHMI reads the controls back for the preview, for the foot's second callback and for
 * the result. GetInfoFromHMI then returns either that data or, after "删除", the kept record. The
 * mark's text comes from one helper, which both preview pictures go through. The record confirmed
 * last lives in a static shared by all calls.
 */
#include "dialogs/TZvk4FormAddBarNumber.h"

#include "dialogs/ZvkBatchMarkDialogs.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXColorBox.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

const char* const cTips = "1. 本操作针对选区所在的行。\n"
                          "2. 将会首先删除已有的小节序号。\n"
                          "3. “起始序号”指的是选区第一行的行首小节应当对应的小节序号。";

const QString cSampleMeasure = QStringLiteral("| 3_5_ 6_6__5__ |");
// The sample's first note, which carries the mark.
constexpr int cSampleNote = 1;
// Each size serves twice, for the image box's rectangle and for its fixed widget size, so the
// picture and the widget stay equally large.
constexpr QSize cPreview1Size(160, 60);
constexpr QSize cPreview2Size(240, 110);
constexpr float cPreview2Zoom = 1.6f;

} // namespace

void AddBarNumber_DataSetToDefault(TrecFormInfo_AddBarNumber& AInfo)
{
    AInfo.SetToDefault();
}

QString AddBarNumber_GetMarkText(const TrecDataForAddBarNumber& AData)
{
    // Only the start number, the digit count and the frame go into the text. Scale, position and
    // colour travel outside it, so a change to those leaves the text as it is.
    return BatchMark_BarNumberText(AData.Mode.Start, AData.Style.DigitCount, AData.Style.FrameType);
}

TrecZvk4SymbolAttachText AddBarNumber_CreateSymbolRec(const TrecDataForAddBarNumber& AData)
{
    TrecZvk4SymbolAttachText rec;
    rec.InitializeToNormalText(AddBarNumber_GetMarkText(AData), fuAttachText1, TZvk4AttachmentsOcupyTypes());
    return rec;
}

TZvk4FormAddBarNumber::TZvk4FormAddBarNumber(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("批量添加小节序号"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    // The group gets an empty rectangle because the layout it is added to places it; the same
    // holds for the other groups here.
    auto* gbMode = MakeGroup(this, QStringLiteral("gbMode"), QString(), QRect());
    auto* mode = new QGridLayout(gbMode);
    rbEveryLineStart = MakeCaptioned<QRadioButton>(gbMode, QStringLiteral("rbEveryLineStart"), QStringLiteral("每行开头"));
    rbEveryLineEnd = MakeCaptioned<QRadioButton>(gbMode, QStringLiteral("rbEveryLineEnd"), QStringLiteral("每行末尾"));
    rbEveryCount = MakeCaptioned<QRadioButton>(gbMode, QStringLiteral("rbEveryCount"), QStringLiteral("每"));
    sedEveryCount = MakeSpin(gbMode, QStringLiteral("sedEveryCount"), 1, 99);
    sedStart = MakeSpin(gbMode, QStringLiteral("sedStart"), -9999, 9999);
    // The two line modes span all three columns, since the third mode needs them for its button,
    // its count and the unit after it.
    mode->addWidget(rbEveryLineStart, 0, 0, 1, 3);
    mode->addWidget(rbEveryLineEnd, 1, 0, 1, 3);
    mode->addWidget(rbEveryCount, 2, 0);
    mode->addWidget(sedEveryCount, 2, 1);
    mode->addWidget(MakeLabelFor(gbMode, sedEveryCount, QStringLiteral("个小节")), 2, 2);
    mode->addWidget(MakeLabelFor(gbMode, sedStart, QStringLiteral("起始序号：")), 3, 0);
    mode->addWidget(sedStart, 3, 1, 1, 2, Qt::AlignLeft);
    mode->setColumnStretch(2, 1);
    left->addWidget(gbMode);

    auto* gbStyle = MakeGroup(this, QStringLiteral("gbStyle"), QString(), QRect());
    auto* style = new QGridLayout(gbStyle);
    sedDigitCount = MakeSpin(gbStyle, QStringLiteral("sedDigitCount"), 1, 4);
    cbbFrameType = new QComboBox(gbStyle);
    cbbFrameType->setObjectName(QStringLiteral("cbbFrameType"));
    cbbFrameType->addItems(BatchMark_FrameTypeNames());
    // As many rows as there are items, so the list opens without scrolling.
    cbbFrameType->setMaxVisibleItems(cbbFrameType->count());
    lblPosY = MakeValueLabel(gbStyle, QStringLiteral("lblPosY"));
    lblScaleXY = MakeValueLabel(gbStyle, QStringLiteral("lblScaleXY"));
    // Shared by the two arrow pairs and by the connections at the end of the constructor.
    const auto redraw = [this] { DrawPreview(); };
    // The label itself stores the value: the arrows change its text and DataFromHMI parses that
    // text, so there is no separate number to keep in step.
    UpDownPosY = MakeLabelUpDown(gbStyle, QStringLiteral("UpDownPosY"), lblPosY, 0.05, 2, redraw);
    UpDownScaleXY = MakeLabelUpDown(gbStyle, QStringLiteral("UpDownScaleXY"), lblScaleXY, 0.05, 2, redraw);
    ColorBox = MakeBatchMarkColorBox(gbStyle);
    style->addWidget(MakeLabelFor(gbStyle, sedDigitCount, QStringLiteral("位数：")), 0, 0);
    style->addWidget(sedDigitCount, 0, 1, 1, 2, Qt::AlignLeft);
    style->addWidget(MakeLabelFor(gbStyle, cbbFrameType, QStringLiteral("边框：")), 1, 0);
    style->addWidget(cbbFrameType, 1, 1, 1, 2);
    style->addWidget(MakeLabelFor(gbStyle, lblPosY, QStringLiteral("位置：")), 2, 0);
    style->addWidget(lblPosY, 2, 1);
    style->addWidget(UpDownPosY, 2, 2, Qt::AlignLeft);
    style->addWidget(MakeLabelFor(gbStyle, lblScaleXY, QStringLiteral("缩放：")), 3, 0);
    style->addWidget(lblScaleXY, 3, 1);
    style->addWidget(UpDownScaleXY, 3, 2, Qt::AlignLeft);
    style->addWidget(MakeLabelFor(gbStyle, ColorBox, QStringLiteral("颜色：")), 4, 0);
    style->addWidget(ColorBox, 4, 1, 1, 2);
    style->setColumnStretch(2, 1);
    left->addWidget(gbStyle);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect());
    auto* preview = new QVBoxLayout(gbPreview);
    imgPreview1 = new TQXImageBox(gbPreview, QStringLiteral("imgPreview1"), QRect(QPoint(), cPreview1Size));
    imgPreview1->setFixedSize(cPreview1Size);
    imgPreview2 = new TQXImageBox(gbPreview, QStringLiteral("imgPreview2"), QRect(QPoint(), cPreview2Size));
    imgPreview2->setFixedSize(cPreview2Size);
    preview->addWidget(imgPreview1, 0, Qt::AlignHCenter);
    preview->addWidget(imgPreview2, 0, Qt::AlignHCenter);
    right->addWidget(gbPreview);
    auto* checks = new QVBoxLayout;
    cbAttachToBarline = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbAttachToBarline"), QStringLiteral("关联到小节线"));
    cbOcupy = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    cbAlignToLeftMarginWhenLineStart = MakeCaptioned<QCheckBox>(
        this, QStringLiteral("cbAlignToLeftMarginWhenLineStart"), QStringLiteral("行首时对齐边界"));
    cbDetectPickup = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbDetectPickup"), QStringLiteral("识别弱起小节"));
    for (QCheckBox* box : {cbAttachToBarline, cbOcupy, cbAlignToLeftMarginWhenLineStart, cbDetectPickup})
        checks->addWidget(box);
    right->addLayout(checks);
    right->addStretch(1);
    top->addLayout(right);
    main->addLayout(top);

    auto* gbTips = MakeTipsGroup(this, QString(), QString::fromUtf8(cTips), &memTips);
    memTips->setFixedHeight(64);
    main->addWidget(gbTips);

    auto* foot = new QHBoxLayout;
    // The first callback only raises a flag, which GetInfoFromHMI looks at later. The second hands
    // the host the data as the controls hold it at that moment, and does nothing when there is no
    // current host.
    Foot = AddBatchMarkFoot(
        this, foot, [this] { FbDelete = true; },
        [this](bool bDeleteOnly)
        {
            if (IZvk4DialogHost* host = IZvk4DialogHost::Current())
                host->Operation_AddBarNumber_Selection_NoDialog(DataFromHMI(), bDeleteOnly);
        });
    main->addLayout(foot);

    // Connected last, because filling the empty frame list already changes its index, and a redraw
    // at that point would meet image boxes that are still null. The mode buttons and the measure
    // count are left out here, as nothing drawn depends on them.
    connect(sedStart, &QSpinBox::valueChanged, this, redraw);
    connect(sedDigitCount, &QSpinBox::valueChanged, this, redraw);
    connect(cbbFrameType, &QComboBox::currentIndexChanged, this, redraw);
    connect(cbOcupy, &QCheckBox::toggled, this, redraw);
}

void TZvk4FormAddBarNumber::SetHMIFromInfo(const TrecFormInfo_AddBarNumber& AInfo)
{
    // Kept whole, so that "删除" can return the record untouched by later edits in the controls. The
    // setters below may already redraw while further controls still hold old values, so
    // DrawPreview has to cope with such a mixture.
    FShown = AInfo;
    const TrecDataForAddBarNumber& d = AInfo.Value;
    // Exactly one of the three conditions holds: 1 is the line end, 2 is every so many measures,
    // and the rest falls to the line start. A record with 7 therefore shows the line start and is
    // read back as 0.
    rbEveryLineEnd->setChecked(d.Mode.Every == 1);
    rbEveryCount->setChecked(d.Mode.Every == 2);
    rbEveryLineStart->setChecked(d.Mode.Every != 1 && d.Mode.Every != 2);
    // The spin boxes clamp to their ranges, so a count of 0 shows as 1 and six digits show as 4,
    // and DataFromHMI returns the clamped numbers.
    sedEveryCount->setValue(d.Mode.EveryCount);
    sedStart->setValue(d.Mode.Start);
    sedDigitCount->setValue(d.Style.DigitCount);
    // An index out of range selects the nearest frame. The list must hold at least one item, or
    // the upper bound would be -1 and lie below the lower one, which std::clamp does not allow.
    cbbFrameType->setCurrentIndex(std::clamp(d.Style.FrameType, 0, cbbFrameType->count() - 1));
    TQXMyUtilsVCL::Label_SetValue(lblPosY, d.Style.PosYCoef, 2);
    TQXMyUtilsVCL::Label_SetValue(lblScaleXY, d.Style.ScaleXY, 2);
    ColorBox->MySetColor(d.bAutoColor, TQXGDIPlusCommon::GPColorToVCLColor(d.Color));
    cbAttachToBarline->setChecked(d.Style.bAttachToBarline);
    cbOcupy->setChecked(d.Style.bOcupy);
    cbAlignToLeftMarginWhenLineStart->setChecked(d.bAlignToLeftMarginWhenLineStart);
    cbDetectPickup->setChecked(d.bDetectPickup);
}

TrecDataForAddBarNumber TZvk4FormAddBarNumber::DataFromHMI() const
{
    TrecDataForAddBarNumber d;
    // Must come first: it gives fields without a control their value, and supplies the fallbacks
    // for the two labels read below.
    d.SetToDefault();
    // The inverse of the choice in SetHMIFromInfo; with neither of the other two buttons checked
    // the result is 0, the line start.
    d.Mode.Every = rbEveryLineEnd->isChecked() ? 1 : rbEveryCount->isChecked() ? 2 : 0;
    d.Mode.EveryCount = sedEveryCount->value();
    d.Mode.Start = sedStart->value();
    d.Style.DigitCount = sedDigitCount->value();
    d.Style.FrameType = cbbFrameType->currentIndex();
    // The default just set is passed in as the value to use when the label's text is no number.
    d.Style.PosYCoef = TQXMyUtilsVCL::Label_GetValue_Single(lblPosY, d.Style.PosYCoef);
    d.Style.ScaleXY = TQXMyUtilsVCL::Label_GetValue_Single(lblScaleXY, d.Style.ScaleXY);
    // MyGetColor reports the automatic state through its argument, so bAuto may be read only after
    // that call.
    bool bAuto = false;
    d.Color = TQXGDIPlusCommon::VCLColorToGPColor(ColorBox->MyGetColor(bAuto));
    d.bAutoColor = bAuto;
    d.Style.bAttachToBarline = cbAttachToBarline->isChecked();
    d.Style.bOcupy = cbOcupy->isChecked();
    d.bAlignToLeftMarginWhenLineStart = cbAlignToLeftMarginWhenLineStart->isChecked();
    d.bDetectPickup = cbDetectPickup->isChecked();
    return d;
}

void TZvk4FormAddBarNumber::GetInfoFromHMI(TrecFormInfo_AddBarNumber& AInfo) const
{
    // Edits made before "删除" are dropped: the caller gets the record given to SetHMIFromInfo,
    // marked for deletion. Nothing here lowers FbDelete again, so one form object answers for one
    // showing.
    if (FbDelete)
    {
        AInfo = FShown;
        AInfo.bDelete = true;
        return;
    }
    AInfo.Value = DataFromHMI();
    AInfo.bDelete = false;
}

void TZvk4FormAddBarNumber::DrawPreview()
{
    const TrecDataForAddBarNumber d = DataFromHMI();
    TrecZvk4SymbolAttachText rec = AddBarNumber_CreateSymbolRec(d);
    // Drawn before the scale is put into the record, so the first picture shows the mark unscaled;
    // moving the scale line up would change that picture too.
    TZvk4SymbolAttachText alone(rec);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview1, &alone, true, true);

    rec.Transform.Initialize_Scale(d.Style.ScaleXY);
    TZvk4SymbolAttachText attached(rec);
    // The sample is drawn in black whatever colour is chosen, so the colour box has no effect on
    // it.
    attached.SetColor(aclBlack);
    // The picture keeps what was painted last, so without clearing it the marks of successive
    // redraws would pile up.
    TZvk4HMICommon::ClearImage(imgPreview2);
    // The position goes in as the vertical offset with no sideways shift, and the zoom is the same
    // on both axes, so the mark keeps its proportions.
    DrawAttachBranchToImage_Centered(imgPreview2->Picture(), cSampleMeasure, QString(), &attached, cSampleNote,
                                     TGPPointF(0.0f, d.Style.PosYCoef), TGPPointF(cPreview2Zoom, cPreview2Zoom));
    // The drawing went into the picture behind the widget, which has to be told to repaint.
    imgPreview2->update();
}

TrecZvk4RepeatLast<TrecFormInfo_AddBarNumber>& AddBarNumber_Last()
{
    // Created on the first call and alive until the program ends. Callers get a reference to this
    // one object, so what one call stores the next one finds.
    static TrecZvk4RepeatLast<TrecFormInfo_AddBarNumber> last;
    return last;
}

bool ExecuteAddBarNumber(TrecFormInfo_AddBarNumber& AInfo, bool bForLastOperation, QWidget* AParent)
{
    return ExecuteModalForm_RepeatLast<TZvk4FormAddBarNumber>(AInfo, bForLastOperation, AddBarNumber_Last(),
                                                              AParent);
}
