#pragma once

class QWidget;

// What every modal dialog shares.
class TZvk4HMICommon
{
public:
    TZvk4HMICommon() = delete;

    // A fixed dialog border, "Tahoma" at 11 pixels (height -11 at 96 pixels per inch), and the
    // form centred on the main window when one is given. Forms preview keys themselves.
    static void GeneralSetupForCreatingModalForm(QWidget* AForm, QWidget* AMainForm = nullptr);
};
