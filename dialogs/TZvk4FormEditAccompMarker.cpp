/*
 * Edits which side of a pair of parentheses a marker stands for, with a live preview. The record
 * given to SetHMIFromInfo is kept in FValue, the radio group holds the choice, and Type() is the
 * one place that turns the choice into a marker type for both the preview and the result.
 */
#include "dialogs/TZvk4FormEditAccompMarker.h"

#include "symbols/TZvk4SymbolAccompMarker.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TZvk4FormEditAccompMarker::TZvk4FormEditAccompMarker(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑圆括号"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    rgType = new TQXRadioGroup(this, QStringLiteral("rgType"), QStringLiteral("类型"),
                               {QStringLiteral("左"), QStringLiteral("右")}, 1, QRect());
    row->addWidget(rgType);
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 100, 100));
    imgPreview->setFixedSize(100, 100);
    row->addWidget(imgPreview);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);
    // Gives the preview a complete record to draw from even before SetHMIFromInfo has run.
    FValue.SetToDefault();
    rgType->SetItemIndex(0);
    connect(rgType, &TQXRadioGroup::Clicked, this, [this] { DrawPreview(); });
}

TZvk4SymbolAccompMarkerType TZvk4FormEditAccompMarker::Type() const
{
    // Index 1 is the closing side; everything else, including no selection, counts as the opening
    // side.
    return rgType->ItemIndex() == 1 ? sctEnd : sctStart;
}

void TZvk4FormEditAccompMarker::SetHMIFromInfo(const TrecZvk4FormInfo_EditAccompMarker& AInfo)
{
    FValue = AInfo.Value;
    rgType->SetItemIndex(AInfo.Value.aType == sctEnd ? 1 : 0);
}

void TZvk4FormEditAccompMarker::GetInfoFromHMI(TrecZvk4FormInfo_EditAccompMarker& AInfo) const
{
    AInfo.Value.aType = Type();
}

void TZvk4FormEditAccompMarker::DrawPreview()
{
    // The chosen type goes into a copy, so FValue stays as it was loaded while the user switches
    // sides.
    TrecZvk4SymbolAccompMarker value = FValue;
    value.aType = Type();
    TZvk4SymbolAccompMarker symbol(value);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, false);
}

bool ExecuteEditAccompMarker(TrecZvk4FormInfo_EditAccompMarker& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditAccompMarker>(AInfo, AParent);
}
