#pragma once

#include "foundation/TZvk4SymbolEditType.h"

#include <QDialog>
#include <QString>

class QKeyEvent;
class QPushButton;

// The base of the dialogs on the execute pattern (ExecuteModalForm): OK closes only when Check
// passes, Enter and Esc act as OK and Cancel, and Remove ("删除") closes with OK as setRemove.
class TZvk4ModalForm : public QDialog
{
    Q_OBJECT

public:
    explicit TZvk4ModalForm(QWidget* AParent = nullptr);

    // True when the entries can be taken; otherwise the form has shown its own message.
    virtual bool Check() { return true; }
    // Drawn once after filling and on every change; nothing by default.
    virtual void DrawPreview() {}
    // The symbol's name in the caption ("小节线" gives "插入小节线"); empty keeps the caption.
    virtual QString SymbolName() const { return {}; }

    // The edit type of the open dialog: the caption follows it and Remove is disabled for setAdd.
    void SetEditType(TZvk4SymbolEditType AEditType);
    TZvk4SymbolEditType EditType() const { return FEditType; }
    // The Remove button the edit type enables; none by default.
    void SetRemoveButton(QPushButton* AButton);

    // OK runs Check first; Remove closes with OK as setRemove.
    void accept() override;
    void Remove();

protected:
    // Ctrl+Enter is OK and a plain Enter stays with the focused control (a line break in a text
    // box); by default Enter is OK.
    void SetOkByCtrlEnter(bool bValue) { FbOkByCtrlEnter = bValue; }

    // Enter and Esc reach this first from every control of the form (a focused button or text
    // field included); a form that treats them otherwise overrides it.
    void keyPressEvent(QKeyEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TZvk4SymbolEditType FEditType = setAdd;
    QPushButton* FRemoveButton = nullptr;
    bool FbOkByCtrlEnter = false;
};
