#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "ui/TZvk4ModalForm.h"

#include <QImage>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

struct TrecZvk4FormInfo_AddTupletArc
{
    // The meter in force at the selection.
    TrecZvk4Meter Meter;
    // Underlines given to the tuplet's notes; -1 keeps theirs.
    int UnderlineCount = 1;
    int TupletNumber = 3;
    // The selected notes as written, for the preview.
    QString ABCText;

    void SetToDefault();
};

// The tuplet's total duration in quarter notes: N notes of an N-tuplet with that many underlines.
float AddTupletArc_TotalDuration(int ATupletNumber, int AUnderlineCount, const TrecZvk4Meter& AMeter);

// The tuplet dialog ("设置多连音"): the tuplet number, optionally a new underline count, the
// total duration it gives in the meter and a preview of the selected notes made that tuplet.
class TZvk4FormAddTupletArc : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormAddTupletArc(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_AddTupletArc& AInfo);
    // The tuplet number and the underline count (-1 while the box is unticked).
    void GetInfoFromHMI(TrecZvk4FormInfo_AddTupletArc& AInfo) const;
    void DrawPreview() override;
    const QImage& PreviewImage() const { return FPreview; }

    QSpinBox* sedTupletNumber = nullptr;
    QCheckBox* cbNeedModifyUnderlineCount = nullptr;
    QSpinBox* sedUnderlineCount = nullptr;
    QLabel* lblCurrMeter = nullptr;
    QLabel* lblTotalDuration = nullptr;
    QLabel* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void ShowTotalDuration();
    void Changed();

    TrecZvk4Meter FMeter;
    QString FABCText;
    QImage FPreview;
};

// Shows the dialog on the record; on OK the tuplet number and underline count are read back.
bool ExecuteAddTupletArc(TrecZvk4FormInfo_AddTupletArc& AInfo, QWidget* AParent = nullptr);
