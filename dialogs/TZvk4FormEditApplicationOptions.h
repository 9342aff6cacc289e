#pragma once

#include "foundation/TrecZvk4ApplicationOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTabWidget;

// The program-options dialog ("选项"), on pages: general, colours, multi-part systems and
// recording.
class TZvk4FormEditApplicationOptions : public QDialog
{
public:
    TZvk4FormEditApplicationOptions(const TrecZvk4ApplicationOptions& AOptions, int AInitTabIndex,
                                    QWidget* AParent = nullptr);
    // AOptions with the values of the controls.
    TrecZvk4ApplicationOptions Info() const;
    QTabWidget* Tabs() const { return FTabs; }

private:
    TrecZvk4ApplicationOptions FOptions;
    QTabWidget* FTabs = nullptr;
    QCheckBox* FCompactUnderline = nullptr;
    QCheckBox* FFastRedraw = nullptr;
    QCheckBox* FGDITextPath = nullptr;
    QComboBox* FColorGroup = nullptr;
    QCheckBox* FEnablePartName = nullptr;
    QComboBox* FBraceStyle = nullptr;
    QPlainTextEdit* FPartNames = nullptr;
    QCheckBox* FAudioUseAAC = nullptr;
    QCheckBox* FAudioLossless = nullptr;
    QCheckBox* FVideoLossless = nullptr;
};

// Shows the dialog on AOptions, opened on page AInitTabIndex; true on OK with the controls read
// back into AOptions.
bool ExecuteEditApplicationOptions(TrecZvk4ApplicationOptions& AOptions, int AInitTabIndex,
                                   QWidget* AParent = nullptr);
