/*
 * Lets the user pick file format, resolution and pages for an image export and shows the pixel
 * size that results. SetHMIFromInfo loads a record into the widgets and GetInfoFromHMI reads them
 * back, while CurrentResInfo is the one place that turns the resolution widgets into a record, for
 * the label, the check and the result alike. The page size has no widget: it is kept in FPageSize
 * and has to be set before a pixel size is computed. Check may warn about large exports but still
 * lets them through.
 */
#include "dialogs/TZvk4FormSelectFormatAndResForExportImage.h"

#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// The custom value used when the edit holds no number.
constexpr float cDefaultCustomDPI = 150.0f;
// A side of this many pixels or more may fail to export.
constexpr int cLargePixels = 32000;

// nearbyint follows the current rounding mode, by default halves to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4.
int RoundToInt(double AValue)
{
    return int(std::nearbyint(AValue));
}
} // namespace

TZvk4FormSelectFormatAndResForExportImage::TZvk4FormSelectFormatAndResForExportImage(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("Zvk4FormSelectFormatAndResForExportImage"));
    setWindowTitle(QStringLiteral("选择导出图像的格式和分辨率"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    rdgFileFormat = new QGroupBox(QStringLiteral("文件格式"), this);
    rdgFileFormat->setObjectName(QStringLiteral("rdgFileFormat"));
    grpFileFormat = TZvk4HMICommon::AddRadioGroup(
        this, rdgFileFormat,
        {QStringLiteral("png"), QStringLiteral("透明png"), QStringLiteral("gif"), QStringLiteral("jpg"),
         QStringLiteral("bmp"), QStringLiteral("tif")},
        1);
    top->addWidget(rdgFileFormat);

    gbRes = new QGroupBox(QStringLiteral("分辨率"), this);
    gbRes->setObjectName(QStringLiteral("gbRes"));
    auto* resLayout = new QVBoxLayout(gbRes);
    auto* resChoices = new QGroupBox(gbRes);
    resChoices->setObjectName(QStringLiteral("rdgRes"));
    // The button ids of this group are read as TZvk5ResType values by CurrentResInfo and
    // UpdatePixelSize, so these captions and that enum have to stay in step.
    grpRes = TZvk4HMICommon::AddRadioGroup(
        this, resChoices,
        {QStringLiteral("低  (DPI = 96)"), QStringLiteral("中  (DPI = 150)"), QStringLiteral("高  (DPI = 300)"),
         QStringLiteral("超高 (DPI = 600)"), QStringLiteral("自定义")},
        1);
    resLayout->addWidget(resChoices);
    auto* customRow = new QHBoxLayout;
    lblCustomDPI = new QLabel(QStringLiteral("自定义分辨率："), gbRes);
    ledCustomDPI = new QLineEdit(gbRes);
    ledCustomDPI->setObjectName(QStringLiteral("ledCustomDPI"));
    lblCustomDPI->setBuddy(ledCustomDPI);
    customRow->addWidget(lblCustomDPI);
    customRow->addWidget(ledCustomDPI);
    resLayout->addLayout(customRow);
    lblPixelSize = new QLabel(gbRes);
    lblPixelSize->setObjectName(QStringLiteral("lblPixelSize"));
    resLayout->addWidget(lblPixelSize);
    top->addWidget(gbRes);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    gbPageRange = new QGroupBox(QStringLiteral("页范围"), this);
    gbPageRange->setObjectName(QStringLiteral("gbPageRange"));
    auto* pageLayout = new QGridLayout(gbPageRange);
    rbAllPages = new QRadioButton(QStringLiteral("全部"), gbPageRange);
    rbAllPages->setObjectName(QStringLiteral("rbAllPages"));
    rbOnePage = new QRadioButton(QStringLiteral("指定页："), gbPageRange);
    rbOnePage->setObjectName(QStringLiteral("rbOnePage"));
    sedPage = new QSpinBox(gbPageRange);
    sedPage->setObjectName(QStringLiteral("sedPage"));
    // The user counts pages from 1 and the record from 0, so this range stands for PageIndex 0 to
    // 98.
    sedPage->setRange(1, 99);
    pageLayout->addWidget(rbAllPages, 0, 0);
    pageLayout->addWidget(rbOnePage, 1, 0);
    pageLayout->addWidget(sedPage, 1, 1);
    bottom->addWidget(gbPageRange);

    gbRemark = new QGroupBox(QStringLiteral("说明"), this);
    gbRemark->setObjectName(QStringLiteral("gbRemark"));
    auto* remarkLayout = new QVBoxLayout(gbRemark);
    auto* remark = new QLabel(QStringList{QStringLiteral("通常分辨率最高到300即可。没有必要使"),
                                          QStringLiteral("用600分辨率。"),
                                          QStringLiteral("想追求高清的话，应当导出pdf格式，它"),
                                          QStringLiteral("是矢量高清的。")}
                                  .join(QLatin1Char('\n')),
                              gbRemark);
    remark->setObjectName(QStringLiteral("lblRemark"));
    remarkLayout->addWidget(remark);
    bottom->addWidget(gbRemark);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    // idClicked reports user clicks and not setChecked(), which is why SetHMIFromInfo calls
    // UpdatePixelSize itself.
    connect(grpRes, &QButtonGroup::idClicked, this, [this](int) { UpdatePixelSize(); });
    connect(ledCustomDPI, &QLineEdit::textChanged, this, [this](const QString&) { UpdatePixelSize(); });

    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

TrecZvk5ResInfo TZvk4FormSelectFormatAndResForExportImage::CurrentResInfo() const
{
    TrecZvk5ResInfo res;
    const int type = grpRes->checkedId();
    // checkedId() is -1 when nothing is chosen; that and other ids outside the enum's range fall
    // back to the middle resolution.
    res.ResType = type >= rtLow && type <= rtCustom ? TZvk5ResType(type) : rtMiddle;
    bool bNumber = false;
    // toFloat expects a point as decimal separator whatever the system locale: "120.5" is taken as
    // it stands, while "120,5" or an empty edit gives the default of 150.
    const float custom = ledCustomDPI->text().trimmed().toFloat(&bNumber);
    res.DPIOfCustum = bNumber ? custom : cDefaultCustomDPI;
    res.CheckDPIOfCustom();
    res.PageSize = FPageSize;
    return res;
}

// Goes through CurrentResInfo, so the widgets are read anew on each call and the size cannot lag
// behind them.
QSize TZvk4FormSelectFormatAndResForExportImage::CurrentPixelSize() const
{
    const TGPSizeF pixels = CurrentResInfo().GetPixelSize();
    return QSize(RoundToInt(pixels.Width), RoundToInt(pixels.Height));
}

void TZvk4FormSelectFormatAndResForExportImage::UpdatePixelSize()
{
    // The custom edit is only disabled, not cleared, so its value survives a change to a preset
    // and back.
    const bool bCustom = grpRes->checkedId() == rtCustom;
    ledCustomDPI->setEnabled(bCustom);
    lblCustomDPI->setEnabled(bCustom);
    const QSize pixels = CurrentPixelSize();
    lblPixelSize->setText(QStringLiteral("像素大小：%1 x %2").arg(pixels.width()).arg(pixels.height()));
}

QString TZvk4FormSelectFormatAndResForExportImage::WarningText(float ADPI, const QSize& APixels,
                                                               const TGPSizeF& APaper)
{
    // Successive arg() calls fill the lowest marker left, so their order must follow %1 to %5:
    // resolution, pixel width, pixel height, paper width, paper height.
    return QStringLiteral("发现导出分辨率设置过高，或者纸张尺寸太大，可能导致导出失败。\r\n"
                          "建议降低分辨率，或者减小纸张大小。\r\n\r\n"
                          "绝大多数情况下，分辨率300已经足够清晰。没有必要使用超过600的分辨率。\r\n\r\n"
                          "想追求真正高清的话，应当导出pdf格式，它是矢量高清的。\r\n\r\n"
                          "(当前参数：分辨率%1，图像大小%2x%3像素，纸张大小%4x%5mm)")
        .arg(RoundToInt(ADPI))
        .arg(APixels.width())
        .arg(APixels.height())
        .arg(RoundToInt(APaper.Width))
        .arg(RoundToInt(APaper.Height));
}

void TZvk4FormSelectFormatAndResForExportImage::SetHMIFromInfo(
    const TrecFormInfo_SelectFormatAndResForExportImage& AInfo)
{
    const TrecZvk4FormInfo_SelectFormatAndRes& info = AInfo.FormatAndRes;
    // Stored first because setting the edit's text below can already trigger UpdatePixelSize,
    // which computes with this size.
    FPageSize = info.ResInfo.PageSize;
    // button() returns null for an id the group does not have; the present choice then stays.
    if (QAbstractButton* res = grpRes->button(int(info.ResInfo.ResType)))
        res->setChecked(true);
    // Two decimals are kept, so 123.456 becomes "123.46" and is read back as that.
    ledCustomDPI->setText(QString::number(double(info.ResInfo.DPIOfCustum), 'f', 2));
    if (QAbstractButton* format = grpFileFormat->button(info.FileFormat))
        format->setChecked(true);
    // A negative index means all pages and puts the spin box back to 1. Index 4 is shown as page 5
    // and GetInfoFromHMI turns it into 4 again.
    if (AInfo.PageIndex < 0)
    {
        rbAllPages->setChecked(true);
        sedPage->setValue(sedPage->minimum());
    }
    else
    {
        rbOnePage->setChecked(true);
        sedPage->setValue(AInfo.PageIndex + 1);
    }
    UpdatePixelSize();
}

void TZvk4FormSelectFormatAndResForExportImage::GetInfoFromHMI(
    TrecFormInfo_SelectFormatAndResForExportImage& AInfo) const
{
    // With no format checked the record keeps the one it came with.
    if (grpFileFormat->checkedId() >= 0)
        AInfo.FormatAndRes.FileFormat = grpFileFormat->checkedId();
    AInfo.FormatAndRes.ResInfo = CurrentResInfo();
    AInfo.PageIndex = rbOnePage->isChecked() ? sedPage->value() - 1 : -1;
}

bool TZvk4FormSelectFormatAndResForExportImage::Check()
{
    // The group itself has to be asked, since CurrentResInfo would hide a missing choice behind
    // the middle resolution.
    if (grpRes->checkedId() < 0)
        return false;
    UpdatePixelSize();
    const TrecZvk5ResInfo res = CurrentResInfo();
    const QSize pixels = CurrentPixelSize();
    // Both limits are inclusive: exactly 600 DPI or a side of exactly 32000 pixels already warns.
    // The message is advice and does not keep the dialog open.
    if (res.GetDPI() >= 600.0f || pixels.width() >= cLargePixels || pixels.height() >= cLargePixels)
        TZvk4DialogMessages::Show(WarningText(res.GetDPI(), pixels, FPageSize));
    return true;
}

bool ExecuteSelectFormatAndResForExportImage(TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APageIndex,
                                             QWidget* AParent)
{
    // The dialog works on a copy of both arguments, so cancelling leaves the caller's values as
    // they were.
    TrecFormInfo_SelectFormatAndResForExportImage info{AInfo, APageIndex};
    if (!ExecuteModalForm<TZvk4FormSelectFormatAndResForExportImage>(info, AParent))
        return false;
    AInfo = info.FormatAndRes;
    APageIndex = info.PageIndex;
    return true;
}
