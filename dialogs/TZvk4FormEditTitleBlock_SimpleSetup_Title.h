#pragma once

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QPushButton;
class QWidget;
class TQXLabeledEdit;

// "简易设定标题": turns a few choices into the text of one title line.
bool ExecuteEditTitleBlock_SimpleSetup_Title(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& AInfo, QWidget* AParent = nullptr);

// The song's title, optionally spread over the line's width.
class TZvk4FormEditTitleBlock_SimpleSetup_Title : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditTitleBlock_SimpleSetup_Title(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title& AInfo) const;

    TQXLabeledEdit* ledTitle = nullptr;
    QCheckBox* cbScatterAlign = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
