#pragma once

#include "ui/TZvk4ModalForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TQXRadioGroup;

// What to do with an attachment dragged too far from its anchor: 0 move it and anchor it to the
// nearest note, 1 move it keeping its anchor, 2 cancel the move.
struct TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar
{
    int Value = 2;

    void SetToDefault() { Value = 2; }
};

// The warning shown when an attachment is dropped too far from its anchor.
class TZvk5FormQueryWhenDraggingAttachmentsTooFar : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormQueryWhenDraggingAttachmentsTooFar(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar& AInfo);
    void GetInfoFromHMI(TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar& AInfo) const;

    QLabel* lblHint = nullptr;
    TQXRadioGroup* rdgChoice = nullptr;
    QPlainTextEdit* memHint = nullptr;
    QPushButton* btnOK = nullptr;
};

// On OK the choice is read back and the result is true; Esc gives false (the move is cancelled).
bool ExecuteQueryWhenDraggingAttachmentsTooFar(TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar& AInfo,
                                               QWidget* AParent = nullptr);
