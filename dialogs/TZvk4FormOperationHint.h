#pragma once

#include "foundation/ZvkOperationHints.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <cstddef>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The hint asked for: its kind and the caller's detail.
struct TrecZvk4FormInfo_OperationHint
{
    TZvk4OperationHintType HintType = ofhtCheckHealthWhenExport;
    QString Detail;
};

// The hint window ("操作提示"): how often the hint shows, its text, and OK or Yes and No.
class TZvk4FormOperationHint : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormOperationHint(QWidget* AParent = nullptr);

    // The kind's record as the table holds it now (filled with the caller's detail).
    void SetHMIFromInfo(const TrecZvk4FormInfo_OperationHint& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_OperationHint& AInfo) const;
    // Shows AData for the kind: the combo on the kind's mode in the options (disabled for
    // ohosmForce), the text, and the buttons of AData.Buttons.
    void SetHintData(TZvk4OperationHintType AType, const TrecZvk4OperationHintData& AData);

    // The mode chosen in the combo goes into the options however the window closes.
    void done(int AResult) override;

    QLabel* lblShowMode = nullptr;
    QComboBox* cbbShowMode = nullptr;
    QGroupBox* gbHint = nullptr;
    QPlainTextEdit* memHint = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnYes = nullptr;
    QPushButton* btnNo = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // The bottom row: the label and combo at the left, the visible buttons at the right,
    // 2 pixels above the combo's top.
    void PlaceControls();

    TZvk4OperationHintType FHintType = ofhtCheckHealthWhenExport;
    TrecZvk4OperationHintData FOperationHintData;
    bool FbFilled = false;
};

// Shows the hint of the kind as its show mode in the options says: ohosmNever answers the
// kind's default answer without a window, ohosmOnce shows once per run and then answers the
// default, ohosmAlways and ohosmForce show. True for OK or Yes; false for No, Cancel, Esc or
// closing the window. An answer in the dialog seam stands for the whole function.
bool ExecuteOperationHint(TZvk4OperationHintType AType, const QString& ADetail, QWidget* AParent = nullptr);

// Whether the kind's window has shown in this run.
bool OperationHint_ShownInThisRun(TZvk4OperationHintType AType);

// A window's hook for the hints kept as a forward onto the dialog seam: assigning a function
// answers every hint with it, assigning nullptr clears it.
class TZvk4OperationHintHook
{
public:
    using TAnswer = std::function<bool(TZvk4OperationHintType AType, const QString& ADetail)>;

    TZvk4OperationHintHook& operator=(TAnswer AAnswer);
    TZvk4OperationHintHook& operator=(std::nullptr_t);
    explicit operator bool() const;
};
