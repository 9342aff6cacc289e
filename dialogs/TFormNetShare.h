#pragma once

#include "ui/TZvk4ModalForm.h"

class QRadioButton;

// What to share: the document file (0), a PDF of the score (1) or the screen-recording
// video (2).
class TFormNetShare : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormNetShare(QWidget* AParent = nullptr);

    // 1 selects the PDF, 2 the video, anything else the document.
    void SetHMIFromInfo(int AKind);
    // The kind of the selected button; 0 when none is selected.
    void GetInfoFromHMI(int& AKind) const;

    QRadioButton* rbtnZvkabc = nullptr;
    QRadioButton* rbtnPdf = nullptr;
    QRadioButton* rbtnMp3Mp4 = nullptr;
};

// Shows the dialog with AKind preselected; on "确定" AKind takes the choice and the result is
// true; "取消" gives false and leaves AKind.
bool ExecuteNetShare(int& AKind, QWidget* AParent = nullptr);
void NetShare_InfoSetToDefault(int& AKind);
