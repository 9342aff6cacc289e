#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;
class TQXImageBox;

struct TrecZvk4FormInfo_EditNote_Value
{
    // The note's text.
    QString ABCText;

    void SetToDefault() { ABCText = QStringLiteral("1"); }
};

struct TrecZvk4FormInfo_EditNote
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4FormInfo_EditNote_Value Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// One note's code edited through its digit, accidental, octave, duration and drum character:
// a change rewrites only the pitch-and-duration part of the code, so arcs, graces,
// articulations, control options and chord brackets stay as written. The caption follows the
// edit type ("插入音符", "修改音符"); there is no Remove.
class TZvk4FormEditNote : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditNote(QWidget* AParent = nullptr);

    QString SymbolName() const override { return QStringLiteral("音符"); }
    void DrawPreview() override { UpdatePreview(); }

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditNote& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditNote& AInfo) const;

    // The code typed whole in the advanced dialog; on OK it replaces the code and the controls
    // follow it. No control of the form calls it.
    void btnAdvancedClick();

    QGroupBox* gbPureNoteInfo = nullptr;
    QComboBox* cbbDigit = nullptr;
    QComboBox* cbbAccidental = nullptr;
    QSpinBox* sedOctave = nullptr;
    QComboBox* cbbDuration = nullptr;
    QLineEdit* ledDrumChar = nullptr;
    QComboBox* cbbFont = nullptr;
    QLabel* lblABCText = nullptr;
    TQXImageBox* imgPreview = nullptr;

private:
    // The controls from the code when it reads as one note; otherwise they stay.
    void UpdateHMIFromABCText();
    // The code's pitch-and-duration part rewritten from the controls.
    void UpdateABCTextFromHMI();
    void UpdatePreview();
    void UpdateEnabled();
    void OnNoteInfoHMIChange();

    QLabel* FAccidentalLabel = nullptr;
    QLabel* FOctaveLabel = nullptr;
    QLabel* FDrumCharLabel = nullptr;
    QLabel* FFontLabel = nullptr;
};

// The note dialog on the record. True on OK with the code read back.
bool ExecuteEditNote(TrecZvk4FormInfo_EditNote& AInfo, QWidget* AParent);
