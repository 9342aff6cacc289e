#pragma once

#include "dialogs/TZvk4FormSetupPaper.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

class QComboBox;
class QPushButton;
class QRadioButton;
class TQXLabeledEdit;

// How a new document starts: blank (with its paper and title block), from a template, or from
// another document whose settings stay while its content goes.
struct TrecZvk4FormInfo_NewFile
{
    bool bTitleChanged = false;
    // 0 blank, 1 from a template, 2 from an existing document.
    int Choice = 0;
    TZvk4FormEditOptions_SetupPaper Blank_PaperSetup;
    TrecZvk4SectionTitleBuffer Blank_TitleSetup;
    QString Template_FileName;
    QString Another_FileName;

    void SetToDefault();
    // The chosen source exists: the template file for 1, the other file for 2.
    bool Check() const;
};

// The new-document dialog ("新建文档").
class TZvk4FormNewFile : public TZvk4ModalForm
{
    Q_OBJECT

public:
    static const QString cMissingFileMessage;
    static const QString cOtherSettingsMessage;

    // bPreferTemplate: open on the template choice when a template is selected.
    explicit TZvk4FormNewFile(QWidget* AParent = nullptr, bool bPreferTemplate = false);

    void SetHMIFromInfo(const TrecZvk4FormInfo_NewFile& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_NewFile& AInfo) const;
    // The chosen source exists; otherwise the message and false.
    bool Check() override;

    QRadioButton* rbBlank = nullptr;
    QRadioButton* rbTemplate = nullptr;
    QRadioButton* rbAnotherFile = nullptr;
    QPushButton* btnSetupPaper = nullptr;
    QPushButton* btnSetupTitle = nullptr;
    QPushButton* btnOtherSettings = nullptr;
    QComboBox* cbbTemplateFiles = nullptr;
    QPushButton* btnSetDefaultTemplate = nullptr;
    TQXLabeledEdit* ledAnotherFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    int Choice() const;
    void UpdateEnableState();
    void SetupPaper();
    void SetupTitle();
    void SetDefaultTemplate();
    void Browse();

    bool FbPreferTemplate = false;
    TZvk4FormEditOptions_SetupPaper FPaper;
    TrecZvk4SectionTitleBuffer FTitle;
    bool FbTitleChanged = false;
};

// Shows the dialog on AInfo; on OK (the chosen source exists) the record is read back and the
// result is true.
bool ExecuteNewFile(TrecZvk4FormInfo_NewFile& AInfo, bool bPreferTemplate, QWidget* AParent = nullptr);
