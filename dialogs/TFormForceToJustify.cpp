/*
 * Lets the user choose one of three ways to force lines to full width: uniform scaling, fixed gaps
 * or automatic layout. The options record goes in through SetHMIFromInfo and comes back through
 * GetInfoFromHMI, which rebuilds it with the initializer of the checked mode. Each mode's extra
 * settings can be used only while its radio button is checked; UpdateEnabled derives this from the
 * buttons alone, so it may be called at any time.
 */
#include "dialogs/TFormForceToJustify.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// The items go in before the index is set, since an empty combo box has no row to select.
QComboBox* NewList(QWidget* AParent, const QString& AName, const QStringList& AItems, int AIndex)
{
    auto* c = new QComboBox(AParent);
    c->setObjectName(AName);
    c->addItems(AItems);
    c->setCurrentIndex(AIndex);
    return c;
}

} // namespace

TFormForceToJustify::TFormForceToJustify(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("强制撑满"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;

    rbtnSimple = MakeCaptioned<QRadioButton>(this, QStringLiteral("rbtnSimple"), QStringLiteral("统一缩放"));
    rbtnControlGap = MakeCaptioned<QRadioButton>(this, QStringLiteral("rbtnControlGap"), QStringLiteral("固定间隙"));
    rbtnAutoLayout = MakeCaptioned<QRadioButton>(this, QStringLiteral("rbtnAutoLayout"), QStringLiteral("自动排版"));
    // GetInfoFromHMI casts the row number straight to the gap type, so the third caption comes
    // back as value 2. The captions must therefore stay in the order of the enum values; the same
    // holds for the spacing list below.
    cbbGapType = NewList(this, QStringLiteral("cbbGapType"),
                         {QStringLiteral("小节线右侧间隙 - 很窄"), QStringLiteral("小节线右侧间隙 - 稍窄"),
                          QStringLiteral("小节线右侧间隙 - 适中"), QStringLiteral("小节线右侧间隙 - 稍宽"),
                          QStringLiteral("小节线右侧间隙 - 很宽")},
                         TZvk4SimpleBuffer::amwctNormal);
    cbWithLeftGap = new QCheckBox(QStringLiteral("也固定左侧间隙"), this);
    cbWithLeftGap->setObjectName(QStringLiteral("cbWithLeftGap"));
    cbbHorzSpacingFavorites =
        NewList(this, QStringLiteral("cbbHorzSpacingFavorites"),
                {QStringLiteral("疏密 - 很紧"), QStringLiteral("疏密 - 稍紧"), QStringLiteral("疏密 - 标准"),
                 QStringLiteral("疏密 - 稍松"), QStringLiteral("疏密 - 很松"), QStringLiteral("疏密 - 线性"),
                 QStringLiteral("疏密 - Midi")},
                hsfNormal);

    // The group makes the three modes exclusive. A change of mode sends toggled twice, once for
    // the button released and once for the one checked; the second call leaves the enabled states
    // right.
    auto* modes = new QButtonGroup(this);
    for (QRadioButton* r : {rbtnSimple, rbtnControlGap, rbtnAutoLayout})
    {
        modes->addButton(r);
        connect(r, &QRadioButton::toggled, this, &TFormForceToJustify::UpdateEnabled);
    }
    grid->addWidget(rbtnSimple, 0, 0);
    grid->addWidget(rbtnControlGap, 1, 0);
    grid->addWidget(cbbGapType, 1, 1);
    grid->addWidget(cbWithLeftGap, 2, 1);
    grid->addWidget(rbtnAutoLayout, 3, 0);
    grid->addWidget(cbbHorzSpacingFavorites, 3, 1);
    layout->addLayout(grid);

    auto* buttons = MakeOkCancelButtons(this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // No mode is checked yet and no signal has been sent, so this call is what disables all the
    // extra settings at the start.
    UpdateEnabled();
}

void TFormForceToJustify::UpdateEnabled()
{
    cbbGapType->setEnabled(rbtnControlGap->isChecked());
    cbWithLeftGap->setEnabled(rbtnControlGap->isChecked());
    cbbHorzSpacingFavorites->setEnabled(rbtnAutoLayout->isChecked());
}

// Only the settings of the record's own mode are loaded; the widgets of the other modes keep the
// values they had.
void TFormForceToJustify::SetHMIFromInfo(const TrecForJustify_AdjustMeasureWidth_Options& AInfo)
{
    switch (AInfo.Mode)
    {
    case TZvk4SimpleBuffer::amwmSimple: rbtnSimple->setChecked(true); break;
    case TZvk4SimpleBuffer::amwmControlGap:
        rbtnControlGap->setChecked(true);
        cbbGapType->setCurrentIndex(AInfo.ControlGap_GapType);
        cbWithLeftGap->setChecked(AInfo.ControlGap_WithLeft);
        break;
    case TZvk4SimpleBuffer::amwmAutoLayout:
        rbtnAutoLayout->setChecked(true);
        cbbHorzSpacingFavorites->setCurrentIndex(AInfo.AutoLayout_Favorite);
        break;
    }
    // Checking a button that is already checked sends no signal, so the states are refreshed here
    // in any case.
    UpdateEnabled();
}

void TFormForceToJustify::GetInfoFromHMI(TrecForJustify_AdjustMeasureWidth_Options& AInfo) const
{
    // With no button checked, AInfo is left exactly as the caller passed it.
    if (rbtnSimple->isChecked())
        AInfo.InitializeToSimple();
    else if (rbtnControlGap->isChecked())
        AInfo.InitializeToControlGap(
            TZvk4SimpleBuffer::TAdjustMeasureWidth_ControlGap_GapType(cbbGapType->currentIndex()),
            cbWithLeftGap->isChecked(), true);
    else if (rbtnAutoLayout->isChecked())
        AInfo.InitializeToAutoLayout(TZvk4HorzSpacingFavorites(cbbHorzSpacingFavorites->currentIndex()));
}

bool ExecuteForceToJustify(TrecForJustify_AdjustMeasureWidth_Options& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormForceToJustify>(AInfo, AParent);
}

void ForceToJustify_OptionsSetToDefault(TrecForJustify_AdjustMeasureWidth_Options& AInfo)
{
    AInfo.SetToDefault();
}
