#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecPerLineMesaureCountInfo.h"
#include "ui/TZvk4ModalForm.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

// How the selected multi-part systems are laid out again.
struct TrecZvk5FormInfo_MultiPartReformat
{
    int PartCount = 2;
    int PerPartMeasureCount = 10;
    TQXRange MeasureRange_All{0, 10};
    TrecPerLineMesaureCountInfo MeasureCountPerLine;

    // Two parts of ten measures, the range 0 / 10, four per line.
    void SetToDefault();
};

// "多声部重排": the measures per line of the selected systems, as a count list
// text.
class TFormZvkMultiPartReformat : public TZvk4ModalForm
{
public:
    explicit TFormZvkMultiPartReformat(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk5FormInfo_MultiPartReformat& AInfo);
    // The count list read from its text (four per line when unreadable); the rest
    // stays as filled.
    void GetInfoFromHMI(TrecZvk5FormInfo_MultiPartReformat& AInfo) const;

    QLabel* lblPartAndMeasureCount = nullptr;
    QLineEdit* ledMeasureCount = nullptr;
    QToolButton* sbtnExamplesForMeasureCount = nullptr;
    QMenu* pmExamplesForMeasureCount = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// True on OK with the record read back.
bool ExecuteMultiPartReformat(TrecZvk5FormInfo_MultiPartReformat& AInfo, QWidget* AParent = nullptr);
