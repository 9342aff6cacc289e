/*
 * Edits a meter through two number boxes, seFenZi and seFenMu, beside a group of presets. The
 * boxes hold the value: the result and the preview are read from them, while the group follows
 * along. A click on a preset fills the boxes and redraws; a change in a box looks up its preset
 * and redraws. FValue keeps the rest of the record for the preview.
 */
#include "dialogs/TZvk4FormEditMeter.h"

#include "symbols/TZvk4SymbolMeter.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

QSpinBox* NumberEdit(QWidget* AParent, const QString& AName, int AMin, int AMax, int AValue)
{
    auto* spin = new QSpinBox(AParent);
    spin->setObjectName(AName);
    // The range goes in before the value, since setValue clamps to the range in force.
    spin->setRange(AMin, AMax);
    spin->setValue(AValue);
    return spin;
}

} // namespace

TZvk4FormEditMeter::TZvk4FormEditMeter(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("编辑拍号"));
    auto* layout = new QVBoxLayout(this);
    rgMeters = new TQXRadioGroup(this, QStringLiteral("rgMeters"), QString(), TrecZvk4Meter::AllMetersList(true), 4,
                                 QRect());
    layout->addWidget(rgMeters);

    auto* row = new QHBoxLayout;
    auto* numbers = new QGridLayout;
    seFenZi = NumberEdit(this, QStringLiteral("seFenZi"), 0, 99, 1);
    seFenMu = NumberEdit(this, QStringLiteral("seFenMu"), 1, 99, 4);
    auto* lblFenZi = new QLabel(QStringLiteral("分子："), this);
    lblFenZi->setObjectName(QStringLiteral("lblFenZi"));
    auto* lblFenMu = new QLabel(QStringLiteral("分母："), this);
    lblFenMu->setObjectName(QStringLiteral("lblFenMu"));
    numbers->addWidget(lblFenZi, 0, 0);
    numbers->addWidget(seFenZi, 0, 1);
    numbers->addWidget(lblFenMu, 1, 0);
    numbers->addWidget(seFenMu, 1, 1);
    row->addLayout(numbers);
    row->addStretch(1);
    imgPreview = new TQXImageBox(this, QStringLiteral("imgPreview"), QRect(0, 0, 100, 100));
    imgPreview->setFixedSize(100, 100);
    row->addWidget(imgPreview);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    FValue.SetToDefault();
    rgMeters->SetItemIndex(TrecZvk4Meter::IndexOf(4, 4));
    // Connected last, so the starting values above run no handler while the form is half built.
    connect(rgMeters, &TQXRadioGroup::Clicked, this, &TZvk4FormEditMeter::PresetClicked);
    connect(seFenZi, &QSpinBox::valueChanged, this, &TZvk4FormEditMeter::NumbersChanged);
    connect(seFenMu, &QSpinBox::valueChanged, this, &TZvk4FormEditMeter::NumbersChanged);
}

void TZvk4FormEditMeter::PresetClicked(int AIndex)
{
    const TrecZvk4Meter meter = TrecZvk4Meter::FromIndex(AIndex, true);
    {
        // Both boxes stay quiet until the pair is complete. Going from 2/4 to 6/8, the numerator
        // alone would run NumbersChanged with 6/4 and move the preset just clicked. The preview is
        // then drawn once, below.
        const QSignalBlocker quietFenZi(seFenZi);
        const QSignalBlocker quietFenMu(seFenMu);
        seFenZi->setValue(meter.FenZi);
        seFenMu->setValue(meter.FenMu);
    }
    DrawPreview();
}

void TZvk4FormEditMeter::NumbersChanged()
{
    rgMeters->SetItemIndex(TrecZvk4Meter::IndexOf(seFenZi->value(), seFenMu->value()));
    DrawPreview();
}

void TZvk4FormEditMeter::SetHMIFromInfo(const TrecZvk4FormInfo_EditMeter& AInfo)
{
    // Stored first, because the boxes below can trigger DrawPreview, which copies FValue.
    FValue = AInfo.Value;
    rgMeters->SetItemIndex(AInfo.Value.Meter.IndexOf());
    // Fires NumbersChanged if the number differs from the one shown: 6/8 loaded over 1/4 passes
    // through 6/4. Equal numbers fire nothing, so the preset is also set directly above. Numbers
    // outside a box's range are clamped.
    seFenZi->setValue(AInfo.Value.Meter.FenZi);
    seFenMu->setValue(AInfo.Value.Meter.FenMu);
}

void TZvk4FormEditMeter::GetInfoFromHMI(TrecZvk4FormInfo_EditMeter& AInfo) const
{
    AInfo.Value.Meter = TrecZvk4Meter::Create(seFenZi->value(), seFenMu->value());
}

void TZvk4FormEditMeter::DrawPreview()
{
    TrecZvk4SymbolMeter value = FValue;
    value.Meter = TrecZvk4Meter::Create(seFenZi->value(), seFenMu->value());
    TZvk4SymbolMeter symbol(value);
    TZvk4HMICommon::DrawSymbolPreview(imgPreview, &symbol, true, false);
}

bool ExecuteEditMeter(TrecZvk4FormInfo_EditMeter& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditMeter>(AInfo, AParent);
}
