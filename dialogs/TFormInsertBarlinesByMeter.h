#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

struct TrecFormInfo_InsertBarlinesByMeter
{
    // The meter of the new barlines; the main window gives the one in force at the selection's start.
    TrecZvk4Meter Meter;
    bool bDeleteExistingBarlines = true;
    bool bInsertNewBarlines = true;
    // The selection's measures and quarter-note beats, for the information line.
    int MeasureCount = 0;
    float TotalBeats = 0.0f;
};

// The record's defaults: 4/4, both flags set, no measures.
void InsertBarlinesByMeter_InfoSetToDefault(TrecFormInfo_InsertBarlinesByMeter& AInfo);

// The rebar dialog: the meter by which the selection's barlines are deleted and inserted again.
class TFormInsertBarlinesByMeter : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormInsertBarlinesByMeter(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_InsertBarlinesByMeter& AInfo);
    // The listed meter (invalid when none is chosen) and the two flags; the delete flag, whose
    // box is disabled, comes back as it was given.
    void GetInfoFromHMI(TrecFormInfo_InsertBarlinesByMeter& AInfo) const;

    QComboBox* cbbMeter = nullptr;
    QCheckBox* cbDeleteExistingBarlines = nullptr;
    QCheckBox* cbInsertNewBarlines = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

bool ExecuteInsertBarlinesByMeter(TrecFormInfo_InsertBarlinesByMeter& AInfo, QWidget* AParent = nullptr);
