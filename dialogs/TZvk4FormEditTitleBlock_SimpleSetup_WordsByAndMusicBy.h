#pragma once

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"
#include "ui/TZvk4ModalForm.h"

class QGroupBox;
class QPushButton;
class QWidget;
class TQXImageBox;
class TQXLabeledEdit;

// "简易设定词曲作者": turns a few choices into the text of one title line.
bool ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy& AInfo, QWidget* AParent = nullptr);

// The two names of the credits; the record's check is applied on reading back.
class TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy& AInfo) const;
    void DrawPreview() override;

    TQXLabeledEdit* ledWordsBy = nullptr;
    TQXLabeledEdit* ledMusicBy = nullptr;
    QPushButton* btnDemo = nullptr;
    QGroupBox* gbPreview = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
