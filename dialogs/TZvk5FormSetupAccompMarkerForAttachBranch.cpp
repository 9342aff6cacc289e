/*
 * Edits four flags through two rows of check boxes, a bracket and its hide option in each row. A
 * hide box can be used just while its bracket is ticked, and a click on the bracket clears it.
 * Loading a record sets the boxes without running those click handlers and then refreshes the
 * enabled state, so every path that changes a bracket box must end in UpdateEnabled.
 */
#include "dialogs/TZvk5FormSetupAccompMarkerForAttachBranch.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

QCheckBox* Box(QWidget* AParent, const QString& AName, const QString& ACaption)
{
    auto* box = new QCheckBox(ACaption, AParent);
    box->setObjectName(AName);
    return box;
}

} // namespace

TZvk5FormSetupAccompMarkerForAttachBranch::TZvk5FormSetupAccompMarkerForAttachBranch(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置临时声部两端括号"));
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    cbWithLeft = Box(this, QStringLiteral("cbWithLeft"), QStringLiteral("左括号"));
    cbLeftIsHide = Box(this, QStringLiteral("cbLeftIsHide"), QStringLiteral("隐藏左括号"));
    cbWithRight = Box(this, QStringLiteral("cbWithRight"), QStringLiteral("右括号"));
    cbRightIsHide = Box(this, QStringLiteral("cbRightIsHide"), QStringLiteral("隐藏右括号"));
    grid->addWidget(cbWithLeft, 0, 0);
    grid->addWidget(cbLeftIsHide, 0, 1);
    grid->addWidget(cbWithRight, 1, 0);
    grid->addWidget(cbRightIsHide, 1, 1);
    grid->setHorizontalSpacing(24);
    main->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"));
    // Enter confirms the form from any check box, as this is the default button.
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    main->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    // Ticking or unticking a bracket unticks its hide box.
    connect(cbWithLeft, &QCheckBox::clicked, this,
            [this]
            {
                cbLeftIsHide->setChecked(false);
                UpdateEnabled();
            });
    // The handlers listen to clicked, which setChecked does not emit. With toggled, loading a
    // record could clear a hide box as its bracket changes.
    connect(cbWithRight, &QCheckBox::clicked, this,
            [this]
            {
                cbRightIsHide->setChecked(false);
                UpdateEnabled();
            });
    // Both brackets start unticked, so the hide boxes start disabled even before a record is
    // loaded.
    UpdateEnabled();
}

// Changes the enabled state alone and leaves the ticks as they are; clearing a hide box is up to
// the click handlers.
void TZvk5FormSetupAccompMarkerForAttachBranch::UpdateEnabled()
{
    cbLeftIsHide->setEnabled(cbWithLeft->isChecked());
    cbRightIsHide->setEnabled(cbWithRight->isChecked());
}

void TZvk5FormSetupAccompMarkerForAttachBranch::SetHMIFromInfo(
    const TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch& AInfo)
{
    cbWithLeft->setChecked(AInfo.bWithLeft);
    cbLeftIsHide->setChecked(AInfo.bLeftIsHide);
    cbWithRight->setChecked(AInfo.bWithRight);
    cbRightIsHide->setChecked(AInfo.bRightIsHide);
    UpdateEnabled();
}

void TZvk5FormSetupAccompMarkerForAttachBranch::GetInfoFromHMI(
    TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch& AInfo) const
{
    // Disabled boxes are read like the others: a record loaded with bWithLeft false and
    // bLeftIsHide true comes back the same if the user clicks nothing.
    AInfo.bWithLeft = cbWithLeft->isChecked();
    AInfo.bLeftIsHide = cbLeftIsHide->isChecked();
    AInfo.bWithRight = cbWithRight->isChecked();
    AInfo.bRightIsHide = cbRightIsHide->isChecked();
}

bool ExecuteSetupAccompMarkerForAttachBranch(TrecZvk5FormInfo_SetupAccompMarkerForAttachBranch& AInfo,
                                             QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormSetupAccompMarkerForAttachBranch>(AInfo, AParent);
}
