#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QWidget;

// What every modal dialog shares.
class TZvk4HMICommon
{
public:
    TZvk4HMICommon() = delete;

    // A fixed dialog border, "Tahoma" at 11 pixels (height -11 at 96 pixels per inch), and the
    // form centred on the main window when one is given, its frame kept on the screen. Forms
    // preview keys themselves.
    static void GeneralSetupForCreatingModalForm(QWidget* AForm, QWidget* AMainForm = nullptr);
    // OK, Cancel and "恢复缺省" (which runs AOnDefaults) at the foot of an option dialog.
    static void AddOkCancelDefaultsButtons(QDialog* ADialog, QBoxLayout* ALayout,
                                           const std::function<void()>& AOnDefaults);
    // "确定" (the default button) and "取消" added to the row, accepting and rejecting the dialog.
    static void AddOkCancelButtons(QDialog* ADialog, QBoxLayout* ARow, QPushButton*& AOK, QPushButton*& ACancel);
    // Radio buttons for the items inside the box, row by row AColumns wide; each button's id is its index.
    static QButtonGroup* AddRadioGroup(QWidget* AOwner, QGroupBox* ABox, const QStringList& AItems, int AColumns);
    // Shift alone is held: read from AHook when set (tests), else from the keyboard.
    static bool IsShiftAlone(const std::function<unsigned()>& AHook);
    // Enter accepts, Esc rejects the dialog; true when the key was one of them.
    static bool OkCancelKey(QDialog* ADialog, QKeyEvent* AEvent);
};

// The dialog pattern: the form filled from the record, shown modally and, on OK, the record
// read back; false leaves the record untouched.
template <class TForm, class TInfo> bool ExecuteModalForm(TInfo& AInfo, QWidget* AParent)
{
    TForm Form(AParent);
    Form.SetHMIFromInfo(AInfo);
    if (Form.exec() != QDialog::Accepted)
        return false;
    Form.GetInfoFromHMI(AInfo);
    return true;
}
