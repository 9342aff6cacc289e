/*
 * Turns check boxes and lists for a key and up to three meters into a record of list indices, with
 * -1 for an optional part that is switched off. ShowOptional and ReadOptional translate between
 * such an index and a box with its list, in opposite directions. Every change by the user runs
 * through Changed, which first enables or disables the dependent controls and then redraws the
 * preview from a fresh record. The indices refer to the shared key and meter lists, so the order
 * of those lists is part of the record's meaning.
 */
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters.h"

#include "symbols/TrecZVk4SectionTitleItem.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace
{

// A position in the meter list, so it must be adjusted if entries are put in front of it.
constexpr int cDefaultMeter = 5; // "4/4"

QComboBox* NewList(QWidget* AParent, const QString& AName, const QStringList& AItems, const QRect& AGeometry)
{
    auto* c = new QComboBox(AParent);
    c->setObjectName(AName);
    c->addItems(AItems);
    // Lets the drop-down show all its entries without scrolling.
    c->setMaxVisibleItems(AItems.size());
    c->setGeometry(AGeometry);
    return c;
}

// The list at AIndex and the box checked when AIndex is in the list; else unchecked at ADefault.
void ShowOptional(QCheckBox* ABox, QComboBox* AList, int AIndex, int ADefault)
{
    const bool bValid = AIndex >= 0 && AIndex < AList->count();
    ABox->setChecked(bValid);
    // The list gets a usable entry even when the part is absent. With AIndex -1 and ADefault 5 the
    // box is cleared and the list stands at 5, so ticking the box later starts from that entry.
    AList->setCurrentIndex(bValid ? AIndex : ADefault);
}

// The reverse of ShowOptional: a cleared box gives -1, whatever entry its list still shows.
int ReadOptional(const QCheckBox* ABox, const QComboBox* AList)
{
    return ABox->isChecked() ? AList->currentIndex() : -1;
}

} // namespace

TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters::TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters(QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("简易设定调号拍号"));
    const QStringList& keys = TitleBlockSimpleSetup_KeyList();
    const QStringList& meters = TitleBlockSimpleSetup_MeterList();

    // This box is a child of the dialog and not of gbKey, because UpdateEnabled disables the whole
    // group when it is cleared; inside the group it could not be ticked again.
    cbIncludeKey = MakeCaptioned<QCheckBox>(this, QStringLiteral("cbIncludeKey"), QStringLiteral("包含调号"), QRect(12, 8, 120, 20));
    gbKey = MakeGroup(this, QStringLiteral("gbKey"), QStringLiteral("调号"), QRect(8, 30, 250, 150));
    MakeLabel(gbKey, QStringLiteral("lblKey"), QStringLiteral("调号："), QRect(12, 26, 80, 20));
    cbbKey = NewList(gbKey, QStringLiteral("cbbKey"), keys, QRect(100, 24, 136, 22));
    MakeLabel(gbKey, QStringLiteral("lblOctaveShift"), QStringLiteral("升降八度："), QRect(12, 56, 80, 20));
    cbbOctaveShift = NewList(gbKey, QStringLiteral("cbbOctaveShift"),
                             {QStringLiteral("（无）"), QStringLiteral("降低8度"), QStringLiteral("升高8度")},
                             QRect(100, 54, 136, 22));
    cbExtraKey = MakeCaptioned<QCheckBox>(gbKey, QStringLiteral("cbExtraKey"), QStringLiteral("附加调号："), QRect(12, 86, 86, 20));
    // Filled from the same list as cbbKey, so an index means the same key in both.
    cbbExtraKey = NewList(gbKey, QStringLiteral("cbbExtraKey"), keys, QRect(100, 84, 136, 22));
    cbUseKuoHaoForExtraKey = MakeCaptioned<QCheckBox>(gbKey, QStringLiteral("cbUseKuoHaoForExtraKey"),
                                         QStringLiteral("附加调号使用括号"), QRect(12, 116, 224, 20));

    cbIncludeMeter =
        MakeCaptioned<QCheckBox>(this, QStringLiteral("cbIncludeMeter"), QStringLiteral("包含拍号"), QRect(274, 8, 120, 20));
    gbMeter = MakeGroup(this, QStringLiteral("gbMeter"), QStringLiteral("拍号"), QRect(270, 30, 250, 150));
    MakeLabel(gbMeter, QStringLiteral("lblMeter"), QStringLiteral("拍号："), QRect(12, 26, 80, 20));
    cbbMeter = NewList(gbMeter, QStringLiteral("cbbMeter"), meters, QRect(100, 24, 136, 22));
    cbExtraMeter1 =
        MakeCaptioned<QCheckBox>(gbMeter, QStringLiteral("cbExtraMeter1"), QStringLiteral("附加拍号1："), QRect(12, 56, 86, 20));
    cbbExtraMeter1 = NewList(gbMeter, QStringLiteral("cbbExtraMeter1"), meters, QRect(100, 54, 136, 22));
    cbExtraMeter2 =
        MakeCaptioned<QCheckBox>(gbMeter, QStringLiteral("cbExtraMeter2"), QStringLiteral("附加拍号2："), QRect(12, 86, 86, 20));
    cbbExtraMeter2 = NewList(gbMeter, QStringLiteral("cbbExtraMeter2"), meters, QRect(100, 84, 136, 22));

    gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect(8, 188, 512, 110));
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(8, 20, 496, 82));

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(344, 308, 84, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(436, 308, 84, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(528, 344);

    // Changed reads boxes and lists from both groups and draws on imgPreview, so the signals are
    // connected only once all of these exist.
    for (QCheckBox* c :
         {cbIncludeKey, cbExtraKey, cbUseKuoHaoForExtraKey, cbIncludeMeter, cbExtraMeter1, cbExtraMeter2})
        connect(c, &QCheckBox::toggled, this, &TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters::Changed);
    for (QComboBox* c : {cbbKey, cbbOctaveShift, cbbExtraKey, cbbMeter, cbbExtraMeter1, cbbExtraMeter2})
        connect(c, &QComboBox::currentIndexChanged, this, &TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters::Changed);

    // The starting state comes from the record's own defaults, so a newly built dialog agrees with
    // a default record.
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters defaults;
    defaults.SetToDefault();
    SetHMIFromInfo(defaults);
}

void TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters::SetHMIFromInfo(
    const TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& AInfo)
{
    ShowOptional(cbIncludeKey, cbbKey, AInfo.Key, 0);
    // Only the sign of the shift counts: -1 selects entry 1 (lower), 1 selects entry 2 (higher)
    // and 0 selects entry 0.
    cbbOctaveShift->setCurrentIndex(AInfo.OctaveShift < 0 ? 1 : AInfo.OctaveShift > 0 ? 2 : 0);
    ShowOptional(cbExtraKey, cbbExtraKey, AInfo.ExtraKey, 0);
    cbUseKuoHaoForExtraKey->setChecked(AInfo.bUseKuoHaoForExtraKey);
    ShowOptional(cbIncludeMeter, cbbMeter, AInfo.Meter, cDefaultMeter);
    ShowOptional(cbExtraMeter1, cbbExtraMeter1, AInfo.ExtraMeter1, cDefaultMeter);
    ShowOptional(cbExtraMeter2, cbbExtraMeter2, AInfo.ExtraMeter2, cDefaultMeter);
    // The signals fire only for controls whose state really changes, so the enabled states are set
    // once more here in case nothing did.
    UpdateEnabled();
}

void TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters::GetInfoFromHMI(
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& AInfo) const
{
    // Both halves below may leave fields unwritten, so the record starts from its defaults and
    // keeps nothing from an earlier use.
    AInfo.SetToDefault();
    if (cbIncludeKey->isChecked())
    {
        AInfo.Key = cbbKey->currentIndex();
        const int shift = cbbOctaveShift->currentIndex();
        // Undoes the mapping in SetHMIFromInfo: entry 1 gives -1, entry 2 gives 1, and the first
        // entry gives 0.
        AInfo.OctaveShift = shift == 1 ? -1 : shift == 2 ? 1 : 0;
        // Read only when a key is included, so an extra key that is still ticked in the disabled
        // group does not reach the record.
        AInfo.ExtraKey = ReadOptional(cbExtraKey, cbbExtraKey);
        AInfo.bUseKuoHaoForExtraKey = cbUseKuoHaoForExtraKey->isChecked();
    }
    else
        AInfo.SetKeyToInvalid();
    if (cbIncludeMeter->isChecked())
    {
        AInfo.Meter = cbbMeter->currentIndex();
        AInfo.ExtraMeter1 = ReadOptional(cbExtraMeter1, cbbExtraMeter1);
        AInfo.ExtraMeter2 = ReadOptional(cbExtraMeter2, cbbExtraMeter2);
    }
    else
        AInfo.SetMeterToInvalid();
}

void TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters::UpdateEnabled()
{
    // Disabling a group disables the controls in it as well. A list enabled below while its group
    // is off becomes usable only when the group is switched on again, so the order of these calls
    // does not matter.
    gbKey->setEnabled(cbIncludeKey->isChecked());
    cbbExtraKey->setEnabled(cbExtraKey->isChecked());
    gbMeter->setEnabled(cbIncludeMeter->isChecked());
    cbbExtraMeter1->setEnabled(cbExtraMeter1->isChecked());
    cbbExtraMeter2->setEnabled(cbExtraMeter2->isChecked());
}

// Also runs while SetHMIFromInfo is filling the controls, once for each that changes; the last of
// these calls draws the finished state.
void TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters::Changed()
{
    UpdateEnabled();
    DrawPreview();
}

void TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters::DrawPreview()
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters info;
    // The options pass through the same reading as the result, so parts switched off are left out
    // of the preview too.
    GetInfoFromHMI(info);
    TZvk4HMICommon::ClearImage(imgPreview);
    DrawTextPathToImage(imgPreview->Picture(), tbitKeyAndMeters, info.ToABCText(), 0xFF000000, 0.9f, true, false);
    imgPreview->update();
}

bool ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters& AInfo,
                                                    QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTitleBlock_SimpleSetup_KeyAndMeters>(AInfo, AParent);
}
