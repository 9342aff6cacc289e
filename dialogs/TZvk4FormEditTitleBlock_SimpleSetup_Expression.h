#pragma once

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"
#include "ui/TZvk4ModalForm.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;
class TQXImageBox;
class TQXLabeledEdit;
class TQXUpDown;

// "简易设定速度表情" ("添加速度表情" for a tempo change): turns a few choices into the text of one
// title line.
bool ExecuteEditTitleBlock_SimpleSetup_Expression(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo, QWidget* AParent = nullptr);

// A tempo with its beat unit and the expression words. The beat unit is not filled from the
// record: the list keeps its own choice.
class TZvk4FormEditTitleBlock_SimpleSetup_Expression : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditTitleBlock_SimpleSetup_Expression(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression& AInfo) const;
    void DrawPreview() override;

    TQXLabeledEdit* ledTempo = nullptr;
    TQXUpDown* UpDownTempo_Fine = nullptr;
    TQXUpDown* UpDownTempo_Coase = nullptr;
    QComboBox* cbbBeatUnit = nullptr;
    QComboBox* cbbExpression = nullptr;
    QPushButton* btnDemo = nullptr;
    QGroupBox* gbPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    bool FbForTempoChange = false;
};
