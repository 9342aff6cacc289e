#pragma once

#include "ui/TZvk4ModalForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TQXImageBox;

struct TrecZvk4FormInfo_AddInsideMeasureSymbol
{
    // 0 long rest, 1 free rest, 2 measure repeat, 3 measure symbol.
    int AType = 0;
    QString AText = QStringLiteral("4");

    void SetToDefault();
    // "{ims:<type>,20.0,<text>}", the text attached to the measure's middle note.
    QString ToABCText() const;
};

// The in-measure symbol dialog: one sign in the middle of the caret's measure (long rest, free
// rest, measure repeat or a text sign), with its preview.
class TZvk4FormAddInsideMeasureSymbol : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormAddInsideMeasureSymbol(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_AddInsideMeasureSymbol& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_AddInsideMeasureSymbol& AInfo) const;
    // The record's text drawn as an attached text; white when it draws nothing.
    void DrawPreview() override;

    QRadioButton* rdbtnLongRest = nullptr;
    QLabel* lblTextForLongRest = nullptr;
    QComboBox* cbbTextForLongRest = nullptr;
    QRadioButton* rdbtnFreeRest = nullptr;
    QRadioButton* rdbtnRepeat = nullptr;
    QRadioButton* rdbtnSymbol = nullptr;
    QLabel* lblTextForSymbol = nullptr;
    QComboBox* cbbTextForSymbol = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void UpdateEnabled();
    void Changed();
};

bool ExecuteAddInsideMeasureSymbol(TrecZvk4FormInfo_AddInsideMeasureSymbol& AInfo, QWidget* AParent = nullptr);
