#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QImage>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class TQXRadioGroup;

// Beam groups of a measure in an irregular meter: group sizes counted in eighth notes.
struct TrecZvk4FormInfo_SetUnderlineGroup
{
    QList<int> AUnderlineGroup;

    // Code 0: eight groups of one eighth.
    void SetToDefault();
};

// The radio items of the dialog, by code 0..14.
inline constexpr int cUnderlineGroupCodeCount = 15;
// A group array matching no item.
inline constexpr int cUnderlineGroupNoCode = 255;

// The group array of an item code; empty for another code.
QList<int> UnderlineGroup_FromCode(int ACode);
// The item code of a group array, or cUnderlineGroupNoCode.
int UnderlineGroup_ToCode(const QList<int>& AUnderlineGroup);
// The caption of an item; empty for another code.
QString UnderlineGroup_Caption(int ACode);
// The preview voice of an item: four eighths and six sixteenths between barlines, each note
// forced to join its next or not as the item groups them; empty for another code.
QString UnderlineGroup_PreviewText(int ACode);

// The beam-grouping dialog: fifteen groupings in three columns and a preview of the chosen one.
class TFormZvk4SetUnderlineGroup : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk4SetUnderlineGroup(QWidget* AParent = nullptr);

    // The checked item; cUnderlineGroupNoCode when none is.
    int Code() const;
    // The preview of the checked item as drawn.
    const QImage& PreviewImage() const;

    void SetHMIFromInfo(const TrecZvk4FormInfo_SetUnderlineGroup& AInfo);
    // An array without item is kept.
    void GetInfoFromHMI(TrecZvk4FormInfo_SetUnderlineGroup& AInfo) const;
    void DrawPreview() override;

    TQXRadioGroup* rdgMeter = nullptr;
    QLabel* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    QImage FPreview;
};

// Shows the dialog on the record's grouping; on OK the record takes the checked item's array
// (kept when no item is checked) and the result is true.
bool ExecuteSetUnderlineGroup(TrecZvk4FormInfo_SetUnderlineGroup& AInfo, QWidget* AParent = nullptr);
