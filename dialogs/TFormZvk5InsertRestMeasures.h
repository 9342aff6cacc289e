#pragma once

#include "ui/TZvk4ModalForm.h"

class QPlainTextEdit;
class QPushButton;
class TQXRadioGroup;

struct TrecFormInfo_InsertRestMeasures
{
    // The chosen use 0..6; -1 for none.
    int Value = -1;

    void SetToDefault() { Value = -1; }
};

// The hidden-rest-measures dialog: which of the seven uses of filling with hidden rest measures
// the main window carries out.
class TFormZvk5InsertRestMeasures : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk5InsertRestMeasures(QWidget* AParent = nullptr);

    // The items of rdgUsage: title, a run of ideographic spaces, description.
    static QStringList UsageItems();

    void SetHMIFromInfo(const TrecFormInfo_InsertRestMeasures& AInfo);
    void GetInfoFromHMI(TrecFormInfo_InsertRestMeasures& AInfo) const;

    TQXRadioGroup* rdgUsage = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// True on OK with the chosen use (-1 when none) in Value.
bool ExecuteInsertRestMeasures(TrecFormInfo_InsertRestMeasures& AInfo, QWidget* AParent = nullptr);
