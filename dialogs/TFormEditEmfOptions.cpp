/*
 * Maps the EMF settings of the general options to three combo boxes and five check boxes, and
 * back. A combo box's position is itself the stored number, with no table between them. The
 * Defaults button runs through the same loading method as the stored options, so a new setting
 * needs a line in both SetHMIFromInfo and GetInfoFromHMI and is then covered by the defaults too.
 */
#include "dialogs/TFormEditEmfOptions.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

QComboBox* MakeCombo(QWidget* AParent, const QString& AName, const QStringList& AItems)
{
    auto* combo = new QComboBox(AParent);
    combo->setObjectName(AName);
    combo->addItems(AItems);
    return combo;
}

} // namespace

TFormEditEmfOptions::TFormEditEmfOptions(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置Emf选项"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The order of the entries is part of the stored value: "EmfPlus" is third and is stored as 2.
    // An entry put in the middle would change the meaning of the values after it, and the same
    // holds for the two lists below.
    cbbExportEmfType = MakeCombo(this, QStringLiteral("cbbExportEmfType"),
                                 {QStringLiteral("Auto"), QStringLiteral("Emf"), QStringLiteral("EmfPlus"),
                                  QStringLiteral("Dual")});
    cbbExportEmfFillBkGnd = MakeCombo(this, QStringLiteral("cbbExportEmfFillBkGnd"),
                                      {QStringLiteral("Auto"), QStringLiteral("No"), QStringLiteral("Yes")});
    cbbScaleType = MakeCombo(this, QStringLiteral("cbbScaleType"),
                             {QStringLiteral("Auto"), QStringLiteral("Normal"), QStringLiteral("Word2016")});
    form->addRow(MakeLabelFor(this, cbbExportEmfType, QStringLiteral("Emf类型：")), cbbExportEmfType);
    form->addRow(MakeLabelFor(this, cbbExportEmfFillBkGnd, QStringLiteral("填充背景：")), cbbExportEmfFillBkGnd);
    form->addRow(MakeLabelFor(this, cbbScaleType, QStringLiteral("EmfPlus缩放：")), cbbScaleType);
    layout->addLayout(form);

    // Each call appends its box to the layout, so the order of the calls is the order on screen.
    // The caption is read as UTF-8 because it holds Chinese text, which fromLatin1 would garble;
    // the object name is plain ASCII.
    const auto check = [this, layout](const char* AName, const char* ACaption) {
        auto* box = MakeCaptioned<QCheckBox>(this, QString::fromLatin1(AName), QString::fromUtf8(ACaption));
        layout->addWidget(box);
        return box;
    };
    cbNewMethodForGetMetaScale = check("cbNewMethodForGetMetaScale", "使用新方法缩放");
    // The user cannot switch a disabled box, but it still shows the stored flag and is read back
    // on OK.
    cbNewMethodForGetMetaScale->setEnabled(false);
    cbUseLayoutRectForWholePage = check("cbUseLayoutRectForWholePage", "整页粘贴时仅版心");
    cbZoomForWholePage = check("cbZoomForWholePage", "整页粘贴时放大");
    cbZoomForWholePage->setEnabled(false);
    cbUseLayoutRectForExport = check("cbUseLayoutRectForExport", "导出时仅版心");
    cbUseClipRect = check("cbUseClipRect", "局部粘贴使用裁剪");
    layout->addStretch(1);
    // The defaults go into the controls alone. The caller's options change when GetInfoFromHMI
    // writes to them.
    TZvk4HMICommon::AddOkCancelDefaultsButtons(this, layout, [this] { SetDefaults(); });
}

void TFormEditEmfOptions::SetHMIFromInfo(const TrecZvk4ApplicationOptions_General& AInfo)
{
    // The values must lie within the lists, 0 to 3 here and 0 to 2 for the next two. QComboBox has
    // no selection for an index beyond its entries, and currentIndex() is then -1.
    cbbExportEmfType->setCurrentIndex(AInfo.ExportEmf_GetValue_EmfType());
    cbbExportEmfFillBkGnd->setCurrentIndex(AInfo.ExportEmf_GetValue_FillBkGnd());
    cbbScaleType->setCurrentIndex(AInfo.ExportEmf_GetValue_ScaleType());
    cbNewMethodForGetMetaScale->setChecked(AInfo.ExportEmf_GetValue_bNewMethodForGetMetaScale());
    cbUseLayoutRectForWholePage->setChecked(AInfo.ExportEmf_GetValue_bUseLayoutRectForWholePage());
    cbZoomForWholePage->setChecked(AInfo.ExportEmf_GetValue_bZoomForWholePage());
    cbUseLayoutRectForExport->setChecked(AInfo.ExportEmf_GetValue_bUseLayoutRectForExport());
    cbUseClipRect->setChecked(AInfo.ExportEmf_GetValue_bUseClipRect());
}

void TFormEditEmfOptions::GetInfoFromHMI(TrecZvk4ApplicationOptions_General& AInfo) const
{
    AInfo.ExportEmf_SetValue_EmfType(cbbExportEmfType->currentIndex());
    AInfo.ExportEmf_SetValue_FillBkGnd(cbbExportEmfFillBkGnd->currentIndex());
    AInfo.ExportEmf_SetValue_ScaleType(cbbScaleType->currentIndex());
    // The two disabled boxes are read like the others, so the flag they were loaded with survives
    // an OK.
    AInfo.ExportEmf_SetValue_bNewMethodForGetMetaScale(cbNewMethodForGetMetaScale->isChecked());
    AInfo.ExportEmf_SetValue_bUseLayoutRectForWholePage(cbUseLayoutRectForWholePage->isChecked());
    AInfo.ExportEmf_SetValue_bZoomForWholePage(cbZoomForWholePage->isChecked());
    AInfo.ExportEmf_SetValue_bUseLayoutRectForExport(cbUseLayoutRectForExport->isChecked());
    AInfo.ExportEmf_SetValue_bUseClipRect(cbUseClipRect->isChecked());
}

void TFormEditEmfOptions::SetDefaults()
{
    // A whole options record is set to its defaults, but SetHMIFromInfo picks just the EMF values
    // from it, so the other general options are not affected.
    TrecZvk4ApplicationOptions_General defaults;
    defaults.SetToDefault();
    SetHMIFromInfo(defaults);
}

bool ExecuteEditEmfOptions(TrecZvk4ApplicationOptions_General& AGeneral, QWidget* AParent)
{
    return ExecuteModalForm<TFormEditEmfOptions>(AGeneral, AParent);
}
