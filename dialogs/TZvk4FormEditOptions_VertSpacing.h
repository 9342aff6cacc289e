#pragma once

#include "foundation/TrecZvk4DocOptionsParam_VertSpacing.h"
#include "ui/TZvk4ModalForm.h"

class QGridLayout;
class QLabel;
class QPushButton;

struct TrecZvk4FormInfo_EditOptions_VertSpacing_Value
{
    TrecZvk4DocOptionsParam_VertSpacing VertSpacingParam;
};

struct TrecZvk4FormInfo_EditOptions_VertSpacing
{
    TrecZvk4FormInfo_EditOptions_VertSpacing_Value Value;

    // From the current document options.
    void SetToDefault();
    // The built-in gaps: 1.0, 0.3, 0.2, 2.0.
    void SetToDefault_Init();
    // The compact gaps: 0.2, 0.1, 0.1, 0.2.
    void SetToCompact_Init();
};

// The vertical spacing dialog. True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_VertSpacing(TrecZvk4FormInfo_EditOptions_VertSpacing& AInfo, QWidget* AParent = nullptr);

class TZvk4FormEditOptions_VertSpacing : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditOptions_VertSpacing(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_VertSpacing& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_VertSpacing& AInfo) const;

    QLabel* lblGapCoef_TitleBlock_Score = nullptr;
    QLabel* lblGapCoef_Score_Lyric = nullptr;
    QLabel* lblGapCoef_Lyric_Lyric = nullptr;
    QLabel* lblGapCoef_Lyric_Score = nullptr;
    // The lyric-to-score gap shown a second time, beside the note.
    QLabel* lblGapCoef_Lyric_Score_2 = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnCompact = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    QLabel* AddValue(QWidget* AParent, QGridLayout* AGrid, int ARow, const QString& AName, const QString& ACaption);
    void StepLyricScore(bool bDec);
    void Fill(const TrecZvk4FormInfo_EditOptions_VertSpacing& AInfo);
};
