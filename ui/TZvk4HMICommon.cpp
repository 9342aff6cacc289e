#include "ui/TZvk4HMICommon.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "ui/ZvkWindowPlacement.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

void TZvk4HMICommon::GeneralSetupForCreatingModalForm(QWidget* AForm, QWidget* AMainForm)
{
    if (!AForm)
        return;
    AForm->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    AForm->setFont(f);
    if (AMainForm)
        WindowPlacement_CentreOn(AForm, AMainForm);
}

void TZvk4HMICommon::AddOkCancelDefaultsButtons(QDialog* ADialog, QBoxLayout* ALayout,
                                               const std::function<void()>& AOnDefaults)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ADialog);
    QPushButton* defaults = buttons->addButton(QStringLiteral("恢复缺省"), QDialogButtonBox::ResetRole);
    QObject::connect(defaults, &QPushButton::clicked, ADialog, AOnDefaults);
    QObject::connect(buttons, &QDialogButtonBox::accepted, ADialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, ADialog, &QDialog::reject);
    ALayout->addWidget(buttons);
}

void TZvk4HMICommon::AddOkCancelButtons(QDialog* ADialog, QBoxLayout* ARow, QPushButton*& AOK, QPushButton*& ACancel)
{
    AOK = new QPushButton(QStringLiteral("确定"), ADialog);
    AOK->setObjectName(QStringLiteral("btnOK"));
    AOK->setAutoDefault(false);
    AOK->setDefault(true);
    QObject::connect(AOK, &QPushButton::clicked, ADialog, &QDialog::accept);
    ACancel = new QPushButton(QStringLiteral("取消"), ADialog);
    ACancel->setObjectName(QStringLiteral("btnCancel"));
    ACancel->setAutoDefault(false);
    QObject::connect(ACancel, &QPushButton::clicked, ADialog, &QDialog::reject);
    ARow->addWidget(AOK);
    ARow->addWidget(ACancel);
}

QButtonGroup* TZvk4HMICommon::AddRadioGroup(QWidget* AOwner, QGroupBox* ABox, const QStringList& AItems, int AColumns)
{
    auto* grid = new QGridLayout(ABox);
    auto* group = new QButtonGroup(AOwner);
    for (int i = 0; i < AItems.size(); ++i)
    {
        auto* r = new QRadioButton(AItems.at(i), ABox);
        group->addButton(r, i);
        grid->addWidget(r, i / AColumns, i % AColumns);
    }
    return group;
}

bool TZvk4HMICommon::IsShiftAlone(const std::function<unsigned()>& AHook)
{
    const unsigned shift = AHook ? AHook() : TQXMyUtilsWindows::GetShiftState();
    return shift == TQXMyUtilsWindows::ssShift;
}

bool TZvk4HMICommon::OkCancelKey(QDialog* ADialog, QKeyEvent* AEvent)
{
    switch (AEvent->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AEvent->accept();
        ADialog->accept();
        return true;
    case Qt::Key_Escape:
        AEvent->accept();
        ADialog->reject();
        return true;
    default: return false;
    }
}

bool TZvk4HMICommon::CheckAllLabledEditsOfForm(QWidget*, std::initializer_list<QLineEdit*>)
{
    return true;
}

void TZvk4HMICommon::ClearImage(TQXImageBox*) {}

void TZvk4HMICommon::DrawFontCharToBmp(TZvk4FontUsage, QImage&, QChar, const QPoint&, quint32, float, QRect& Bounds,
                                       bool)
{
    Bounds = QRect();
}

float TZvk4HMICommon::Pixel2mm(int Length_Pixel)
{
    return float(Length_Pixel) * 25.4f / 96.0f;
}
