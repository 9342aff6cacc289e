#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

struct TrecZvk5FormInfo_SaveAsTemplate
{
    // The full path of the template file to write.
    QString FileName;

    void SetToDefault() { FileName.clear(); }
};

// "存为模板": the name of the template the document is saved as; the templates there are listed
// and a click on one copies its name.
class TZvk5FormSaveAsTemplate : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormSaveAsTemplate(QWidget* AParent = nullptr);

    // Lists the templates as they are now.
    void SetHMIFromInfo(const TrecZvk5FormInfo_SaveAsTemplate& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_SaveAsTemplate& AInfo) const;
    // A name a file can have inside the template folder; a name already there only when the
    // user agrees to overwrite it.
    bool Check() override;

    QListWidget* lbTemplateFiles = nullptr;
    QLineEdit* ledFileName = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    QStringList FNames;
};

// True when closed with OK; FileName is then the template file's full path.
bool ExecuteSaveAsTemplate(QString& FileName, QWidget* AParent = nullptr);
