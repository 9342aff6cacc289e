#pragma once

#include "foundation/TrecPerLineMesaureCountInfo.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

// How the selected single-part lines are laid out again.
struct TrecZvk5FormInfo_SinglePartReformat
{
    int TotalMeasureCountWithinSelection = 40;
    TrecPerLineMesaureCountInfo MeasureCountPerLine;
    bool bScatterBarlines = false;
    bool bInsertRestMeasureToFitMeasureCount = false;

    // 40 measures, four per line, both switches off.
    void SetToDefault();
};

// "单声部重排": the measures per line of the selected lines, as a count list
// text.
class TFormZvk5SinglePartReformat : public TZvk4ModalForm
{
public:
    explicit TFormZvk5SinglePartReformat(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk5FormInfo_SinglePartReformat& AInfo);
    // The count list read from its text (four per line when unreadable) and both
    // switches; the total stays as filled.
    void GetInfoFromHMI(TrecZvk5FormInfo_SinglePartReformat& AInfo) const;

    QLabel* lblTotalMeasureCount = nullptr;
    QLineEdit* ledMeasureCount = nullptr;
    QToolButton* sbtnExamplesForMeasureCount = nullptr;
    QMenu* pmExamplesForMeasureCount = nullptr;
    QCheckBox* cbScatterBarlines = nullptr;
    QCheckBox* cbInsertRestMeasureToFitMeasureCount = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// True on OK with the record read back.
bool ExecuteSinglePartReformat(TrecZvk5FormInfo_SinglePartReformat& AInfo, QWidget* AParent = nullptr);
