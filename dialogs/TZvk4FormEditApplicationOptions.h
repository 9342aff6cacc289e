#pragma once

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTabWidget;

// The program-options dialog ("选项"), on pages: general, colours, multi-part systems and
// recording.
class TZvk4FormEditApplicationOptions : public TZvk4ModalForm
{
public:
    // Opened on page AInitTabIndex.
    explicit TZvk4FormEditApplicationOptions(QWidget* AParent = nullptr, int AInitTabIndex = 0);

    void SetHMIFromInfo(const TrecZvk4ApplicationOptions& AOptions);
    // The values of the controls into AOptions; what the dialog does not show stays.
    void GetInfoFromHMI(TrecZvk4ApplicationOptions& AOptions) const;
    QTabWidget* Tabs() const { return FTabs; }

protected:
    // Enter in the part names starts a new line there instead of closing the form.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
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
