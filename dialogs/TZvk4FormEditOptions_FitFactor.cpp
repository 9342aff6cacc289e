/*
 * Edits how far lines and pages may be stretched to fill the available space, with one group for
 * the horizontal and one for the vertical direction. The record is copied from the document
 * options, shown by SetHMIFromInfo and read back by GetInfoFromHMI. The check boxes are worded as
 * "do not fit" while the record stores "fit", so both methods negate the flags. The dialog has no
 * preview.
 */
#include "dialogs/TZvk4FormEditOptions_FitFactor.h"

#include "dialogs/ZvkOptionGroupDialogs.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

// Replaces AInfo.Value as a whole with a copy of the current document option.
void EditOptions_FitFactor_GetInfoFromDocOptions(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo)
{
    AInfo.Value = DocOptions_Current().Param_FitFactor;
}

TZvk4FormEditOptions_FitFactor::TZvk4FormEditOptions_FitFactor(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置撑满算法"));
    auto* layout = new QVBoxLayout(this);

    auto* gbHorz = MakeGroup(this, QStringLiteral("gbHorz"), QStringLiteral("水平方向"), QRect());
    auto* horz = new QGridLayout(gbHorz);
    // The factor runs from 1.0, which means no stretching, to 5.0 in steps of 0.1. The empty
    // callback is passed because there is nothing to redraw.
    lblMaxFitCoefX = OptionGroups_AddValueRow(gbHorz, horz, 0, QStringLiteral("lblMaxFitCoefX"),
                                              QStringLiteral("最大拉伸系数："), 0.1, 2, 1.0, 5.0, {})
                         .Value;
    cbNoFitWidthForLastLine =
        MakeCaptioned<QCheckBox>(gbHorz, QStringLiteral("cbNoFitWidthForLastLine"), QStringLiteral("最后一行不撑满"));
    // Spans the three columns of the value row above; column 3 is left to absorb the spare width.
    horz->addWidget(cbNoFitWidthForLastLine, 1, 0, 1, 3);
    horz->setColumnStretch(3, 1);
    layout->addWidget(gbHorz);

    auto* gbVert = MakeGroup(this, QStringLiteral("gbVert"), QStringLiteral("垂直方向"), QRect());
    auto* vert = new QGridLayout(gbVert);
    lblMaxFitCoefY = OptionGroups_AddValueRow(gbVert, vert, 0, QStringLiteral("lblMaxFitCoefY"),
                                              QStringLiteral("最大拉伸系数："), 0.1, 2, 1.0, 5.0, {})
                         .Value;
    cbNoFitHeightForLastPage =
        MakeCaptioned<QCheckBox>(gbVert, QStringLiteral("cbNoFitHeightForLastPage"), QStringLiteral("最后一页不撑满"));
    // Kept in the record, not offered.
    cbNoFitHeightForLastPage->setEnabled(false);
    cbNoFitHeightForLastPage->setVisible(false);
    vert->addWidget(cbNoFitHeightForLastPage, 1, 0, 1, 3);
    vert->setColumnStretch(3, 1);
    layout->addWidget(gbVert);

    OptionGroups_AddButtons<TrecZvk4FormInfo_EditOptions_FitFactor>(this, layout);
}

void TZvk4FormEditOptions_FitFactor::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_FitFactor& AInfo)
{
    TQXMyUtilsVCL::Label_SetValue(lblMaxFitCoefX, AInfo.Value.MaxFactorForFitWidth, 2);
    // Negated on the way in and again in GetInfoFromHMI: a stored true leaves the box unchecked,
    // and the unchecked box reads back as true.
    cbNoFitWidthForLastLine->setChecked(!AInfo.Value.bFitWidthForLastLine);
    TQXMyUtilsVCL::Label_SetValue(lblMaxFitCoefY, AInfo.Value.MaxFactorForFitHeight, 2);
    cbNoFitHeightForLastPage->setChecked(!AInfo.Value.bFitHeightForLastPage);
}

void TZvk4FormEditOptions_FitFactor::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo) const
{
    AInfo.Value.MaxFactorForFitWidth = TQXMyUtilsVCL::Label_GetValue_Single(lblMaxFitCoefX, AInfo.Value.MaxFactorForFitWidth);
    AInfo.Value.bFitWidthForLastLine = !cbNoFitWidthForLastLine->isChecked();
    // The current field value goes in as the second argument, so AInfo should be filled before
    // this method is called.
    AInfo.Value.MaxFactorForFitHeight =
        TQXMyUtilsVCL::Label_GetValue_Single(lblMaxFitCoefY, AInfo.Value.MaxFactorForFitHeight);
    // The hidden box still carries its flag. Since the user cannot change it, the value set by
    // SetHMIFromInfo comes back unaltered; dropping either half would lose it.
    AInfo.Value.bFitHeightForLastPage = !cbNoFitHeightForLastPage->isChecked();
}

bool ExecuteEditOptions_FitFactor(TrecZvk4FormInfo_EditOptions_FitFactor& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_FitFactor>(AInfo, AParent);
}
