/*
 * Shared set-up for modal dialogs: the window frame and font, the standard button row with a
 * defaults button, and the mapping of Enter and Esc. The functions keep no state and work only on
 * the objects passed in.
 */
#include "dialogs/TZvk4HMICommon.h"

#include "ui/ZvkWindowPlacement.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

void TZvk4HMICommon::GeneralSetupForCreatingModalForm(QWidget* AForm, QWidget* AMainForm)
{
    if (!AForm)
        return;
    // This replaces the complete set of window flags, and Qt hides a visible window when they
    // change, so call it before the form is shown.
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
    // A button with the reset role triggers neither accepted nor rejected. It therefore needs its
    // own connection, and the dialog stays open after the defaults are restored.
    QObject::connect(defaults, &QPushButton::clicked, ADialog, AOnDefaults);
    QObject::connect(buttons, &QDialogButtonBox::accepted, ADialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, ADialog, &QDialog::reject);
    ALayout->addWidget(buttons);
}

bool TZvk4HMICommon::OkCancelKey(QDialog* ADialog, QKeyEvent* AEvent)
{
    switch (AEvent->key())
    {
    // Return is the main key and Enter the one on the keypad; both confirm.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AEvent->accept();
        ADialog->accept();
        return true;
    case Qt::Key_Escape:
        AEvent->accept();
        ADialog->reject();
        return true;
    // The event is left untouched here, so the caller can go on handling the key.
    default: return false;
    }
}
