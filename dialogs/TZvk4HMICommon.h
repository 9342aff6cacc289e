#pragma once

#include <functional>

class QBoxLayout;
class QDialog;
class QWidget;

// What every modal dialog shares.
class TZvk4HMICommon
{
public:
    TZvk4HMICommon() = delete;

    // A fixed dialog border, "Tahoma" at 11 pixels (height -11 at 96 pixels per inch), and the
    // form centred on the main window when one is given. Forms preview keys themselves.
    static void GeneralSetupForCreatingModalForm(QWidget* AForm, QWidget* AMainForm = nullptr);
    // OK, Cancel and "恢复缺省" (which runs AOnDefaults) at the foot of an option dialog.
    static void AddOkCancelDefaultsButtons(QDialog* ADialog, QBoxLayout* ALayout,
                                           const std::function<void()>& AOnDefaults);
};
