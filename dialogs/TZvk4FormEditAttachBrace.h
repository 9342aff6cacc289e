#pragma once

#include "document/TrecZvk4FormInfo_EditAttachments.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TQXColorBox;
class TQXImageBox;
class TQXLabeledEdit;
class TQXRadioGroup;

// The dialog of a system brace: position, bracket and extra-line lengths, style, direction,
// room taken and colour, previewed in place on the anchor's page of the host's score, with the
// parts it spans shown and turned back into its geometry.
class TZvk4FormEditAttachBrace : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditAttachBrace(QWidget* AParent = nullptr);

    // Neither does anything for a record whose item is not a brace.
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditAttachments& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditAttachments& AInfo) const;
    // Offsets and lengths must be numbers and the bracket longer than 4 mm.
    bool Check() override;
    void DrawPreview() override;
    // The lengths and position Y from the two part counts; nothing when the score cannot place them.
    void UpdateGeometryFromPartsCount();

    TQXLabeledEdit* ledPosX = nullptr;
    TQXLabeledEdit* ledPosY = nullptr;
    TQXLabeledEdit* ledLength = nullptr;
    TQXLabeledEdit* ledExtraLine = nullptr;
    QToolButton* btnPosXUp = nullptr;
    QToolButton* btnPosXDown = nullptr;
    QToolButton* btnPosYUp = nullptr;
    QToolButton* btnPosYDown = nullptr;
    QToolButton* btnLengthUp = nullptr;
    QToolButton* btnLengthDown = nullptr;
    QToolButton* btnExtraLineUp = nullptr;
    QToolButton* btnExtraLineDown = nullptr;
    TQXRadioGroup* rgStyle = nullptr;
    QCheckBox* cbHide = nullptr;
    TQXRadioGroup* rgDirection = nullptr;
    QCheckBox* cbOcupy = nullptr;
    QGroupBox* gbColor = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QSpinBox* seTotalParts = nullptr;
    QSpinBox* seExtraLineParts = nullptr;
    QPushButton* btnUpdateFromParts = nullptr;
    QPushButton* btnPreview = nullptr;
    QCheckBox* cbZoomIn = nullptr;
    QCheckBox* cbAttachLine = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    struct TStep;
    void Step(const TStep& AStep, bool bDec);
    void EnableExtraLine();
    bool FIsBrace = false;
    int FAttachTo = -1;
    int FAttachIndexToModify = -1;
};

// True on OK, or on Remove with EditType setRemove; otherwise the host's window is redrawn.
bool ExecuteEditAttachBrace(TrecZvk4FormInfo_EditAttachments& AInfo, QWidget* AParent);
