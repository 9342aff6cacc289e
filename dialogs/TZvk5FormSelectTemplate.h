#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>

class QListWidget;
class QPushButton;

struct TrecZvk5FormInfo_SelectTemplate
{
    // The full path of the chosen template.
    QString FileName;

    void SetToDefault() { FileName.clear(); }
};

// "从模板新建": chooses one of the templates; "删除" deletes the one chosen in the list.
class TZvk5FormSelectTemplate : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormSelectTemplate(QWidget* AParent = nullptr);

    // Lists the templates as they are now, none chosen.
    void SetHMIFromInfo(const TrecZvk5FormInfo_SelectTemplate& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_SelectTemplate& AInfo) const;
    // A template is chosen and its file is still there.
    bool Check() override;

    QListWidget* lbTemplateFiles = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FillList();
    // Deletes the file of the name the list shows; when that name is gone the list is read again.
    void DeleteSelected();
};

// True when closed with OK; FileName is then the chosen template's full path.
bool ExecuteSelectTemplate(TrecZvk5FormInfo_SelectTemplate& AInfo, QWidget* AParent = nullptr);
