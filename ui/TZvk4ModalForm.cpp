/*
 * Runs a dialog whose edit type sets the caption and the state of the Remove button, and whose
 * closing goes through accept or Remove. While the form is shown, a filter on the application
 * object catches Enter and Esc bound for its child controls and hands them to keyPressEvent, which
 * accepts, cancels or declines them.
 */
#include "ui/TZvk4ModalForm.h"

#include "ui/TZvk4HMICommon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

TZvk4ModalForm::TZvk4ModalForm(QWidget* AParent) : QDialog(AParent)
{
    TZvk4HMICommon::GeneralSetupForCreatingModalForm(this, AParent);
}

void TZvk4ModalForm::SetEditType(TZvk4SymbolEditType AEditType)
{
    FEditType = AEditType;
    const QString name = SymbolName();
    if (!name.isEmpty())
    {
        switch (AEditType)
        {
        case setAdd: setWindowTitle(QStringLiteral("插入") + name); break;
        case setChange: setWindowTitle(QStringLiteral("修改") + name); break;
        case setRemove: setWindowTitle(QStringLiteral("删除") + name); break;
        }
    }
    if (FRemoveButton)
        FRemoveButton->setEnabled(AEditType != setAdd);
}

void TZvk4ModalForm::SetRemoveButton(QPushButton* AButton)
{
    FRemoveButton = AButton;
    if (!FRemoveButton)
        return;
    FRemoveButton->setEnabled(FEditType != setAdd);
    connect(FRemoveButton, &QPushButton::clicked, this, &TZvk4ModalForm::Remove, Qt::UniqueConnection);
}

void TZvk4ModalForm::accept()
{
    if (Check())
        QDialog::accept();
}

void TZvk4ModalForm::Remove()
{
    // Check is not run, so a removal goes through even with entries it would refuse. The type is
    // set before closing so that EditType already gives setRemove once the dialog returns.
    FEditType = setRemove;
    QDialog::accept();
}

void TZvk4ModalForm::keyPressEvent(QKeyEvent* AEvent)
{
    if (FbOkByCtrlEnter && (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter))
    {
        if (AEvent->modifiers() & Qt::ControlModifier)
        {
            AEvent->accept();
            accept();
        }
        else
            AEvent->ignore();
        return;
    }
    if (!TZvk4HMICommon::OkCancelKey(this, AEvent))
        QDialog::keyPressEvent(AEvent);
}

void TZvk4ModalForm::showEvent(QShowEvent* AEvent)
{
    qApp->installEventFilter(this);
    QDialog::showEvent(AEvent);
}

void TZvk4ModalForm::hideEvent(QHideEvent* AEvent)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(AEvent);
}

bool TZvk4ModalForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() != QEvent::KeyPress)
        return QDialog::eventFilter(AWatched, AEvent);
    auto* key = static_cast<QKeyEvent*>(AEvent);
    auto* w = qobject_cast<QWidget*>(AWatched);
    // isAncestorOf stops at window borders, so a popup or nested dialog keeps its own Enter and
    // Esc.
    const bool bOwnControl = w && w != this && isAncestorOf(w);
    const bool bClosingKey =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
    if (!bOwnControl || !bClosingKey)
        return QDialog::eventFilter(AWatched, AEvent);
    // The key starts out accepted; where keyPressEvent ignores it, false is returned and the
    // focused control still gets it.
    key->accept();
    keyPressEvent(key);
    return key->isAccepted();
}
