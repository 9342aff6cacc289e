#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QStringList>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TZvk4SimpleBuffer;

struct TrecZvk4FormInfo_ShowFineTimerResults
{
    // Every line of the report, in order.
    QStringList Lines;
};

// The stopwatch's report of one timer ("FineTimer Results"): all lines, or with "Overview"
// only those holding "**", and a button that copies what is shown.
class TZvk4FormShowFineTimerResults : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormShowFineTimerResults(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_ShowFineTimerResults& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_ShowFineTimerResults&) const {}

    QPlainTextEdit* memFineTimerResults = nullptr;
    QCheckBox* cbImportantOnly = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnOK = nullptr;

    QStringList StringsDetail;
    QStringList StringsImportantOnly;

private:
    void ShowLines();
    void Copy();
};

// The report of timer ATimerIndex: the document's file name, its symbol counts (none without a
// model), the music font's cache sizes, the call counters, then the timer's result lines.
QStringList FineTimerResults_Lines(int ATimerIndex, const QString& AFileName, const TZvk4SimpleBuffer* AModel);

// Shows that report modally.
void ExecuteShowFineTimerResults(int ATimerIndex, const QString& AFileName, const TZvk4SimpleBuffer* AModel,
                                 QWidget* AParent = nullptr);
