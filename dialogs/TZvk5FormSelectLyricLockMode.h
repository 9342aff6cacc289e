#pragma once

#include "foundation/TrecZvk4References.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

class QPushButton;
class TQXRadioGroup;

// Whether lyrics follow the notes inserted or deleted before them.
struct TrecZvk4FormInfo_SelectLyricLockMode
{
    TZvk4LyricLockMode Value = llmAuto;

    void SetToDefault() { *this = TrecZvk4FormInfo_SelectLyricLockMode(); }
};

// The text of the help button.
QString SelectLyricLockMode_HelpText();

// The lyric lock dialog: one radio item per mode (item = mode).
class TZvk5FormSelectLyricLockMode : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormSelectLyricLockMode(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_SelectLyricLockMode& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_SelectLyricLockMode& AInfo) const;

    TQXRadioGroup* rdgMode = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog on the record's mode; on OK the record takes the checked mode and the
// result is true.
bool ExecuteSelectLyricLockMode(TrecZvk4FormInfo_SelectLyricLockMode& AInfo, QWidget* AParent = nullptr);
