#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TQXUpDown;

struct TrecFormInfo_ModifyParagraphGapOfSelection
{
    // The space after each paragraph, as a multiple of the global line gap.
    float NewValue = 1.0f;
    // The selected paragraphs' current values, for display.
    QList<float> OldValueArray;
    // The document's gap between lyric and melody lines, in note heights, for display.
    float GlobalParagraphGap = 2.0f;

    void SetToDefault() { *this = TrecFormInfo_ModifyParagraphGapOfSelection(); }
};

// The range the arrows keep the value in; a typed value is read back within it.
inline constexpr float cParagraphGapMin = -10.0f;
inline constexpr float cParagraphGapMax = 10.0f;

// The paragraph-gap dialog ("修改选区行距"): one space-after value for every selected paragraph.
class TFormModifyParagraphGapOfSelection : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormModifyParagraphGapOfSelection(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_ModifyParagraphGapOfSelection& AInfo);
    // NewValue: 1.0 for a text that is no number, else within the arrows' range.
    void GetInfoFromHMI(TrecFormInfo_ModifyParagraphGapOfSelection& AInfo) const;

    QLabel* lblOldValue = nullptr;
    QLineEdit* edValue = nullptr;
    TQXUpDown* UpDownValue = nullptr;
    QPushButton* btnSetToDefault = nullptr;
    QLabel* lblGlobalParagrahGap = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

bool ExecuteModifyParagraphGapOfSelection(TrecFormInfo_ModifyParagraphGapOfSelection& AInfo,
                                          QWidget* AParent = nullptr);
