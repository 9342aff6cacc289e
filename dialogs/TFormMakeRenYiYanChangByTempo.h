#pragma once

#include "ui/TZvk4ModalForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TQXImageBox;
class TQXUpDown;

// A fermata simulated by a tempo change: the tempo, the note's own beats and the beats added.
// bRestore asks for the simulation to be taken back instead.
struct TrecFormInfo_MakeRenYiYanChangByTempo
{
    float BPM = 80.0f;
    float OldDuration = 1.0f;
    float DeltaDuration = 1.0f;
    bool bRestore = false;

    void SetToDefault();
};

// 80, 1 and 1 beats, no restore.
void MakeRenYiYanChangByTempo_InfoSetToDefault(TrecFormInfo_MakeRenYiYanChangByTempo& AInfo);

// The free-fermata dialog ("模拟任意延长（变速）").
class TFormMakeRenYiYanChangByTempo : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormMakeRenYiYanChangByTempo(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_MakeRenYiYanChangByTempo& AInfo);
    // The numbers (120, 1 and 1 for entries that are no number) with bRestore false; after
    // "还原" only bRestore, set.
    void GetInfoFromHMI(TrecFormInfo_MakeRenYiYanChangByTempo& AInfo) const;
    void DrawPreview() override;

    QLineEdit* ledBPM = nullptr;
    QLineEdit* ledOldDuration = nullptr;
    TQXUpDown* udOldDuration = nullptr;
    QLineEdit* ledDeltaDuration = nullptr;
    TQXUpDown* udDeltaDuration = nullptr;
    TQXImageBox* imgExample = nullptr;
    QLabel* lblTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRestore = nullptr;

private:
    bool FbRestore = false;
};

// True on OK (the numbers read back) and on "还原" (bRestore set, the numbers as they were).
bool ExecuteMakeRenYiYanChangByTempo(TrecFormInfo_MakeRenYiYanChangByTempo& AInfo, QWidget* AParent = nullptr);
