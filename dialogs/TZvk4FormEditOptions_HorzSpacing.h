#pragma once

#include "foundation/TrecZvk4DocOptionsParam_HorzSpacing_AWCoef.h"
#include "foundation/TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class TQXImageBox;
class TQXRadioGroup;

struct TrecZvk4FormInfo_EditOptions_HorzSpacing_Value
{
    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef AW;
    TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef Gap;
};

struct TrecZvk4FormInfo_EditOptions_HorzSpacing
{
    TrecZvk4FormInfo_EditOptions_HorzSpacing_Value Value;

    // Both records from the current document options.
    void SetToDefault();
    // The built-in widths and gaps.
    void SetToDefault_Init();
    // One of the seven presets (TZvk4HorzSpacingFavorites); other indexes change nothing.
    void SetHorzSpacingFavoriteIndex(int FavoriteIndex);
    // Widths and gaps widened by ZoomFactor, or narrowed with bNarrow.
    void Scale(bool bNarrow, float ZoomFactor);
};

// The horizontal spacing dialog. True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_HorzSpacing(TrecZvk4FormInfo_EditOptions_HorzSpacing& AInfo, QWidget* AParent = nullptr);

// The two lines the preview draws.
QString HorzSpacing_PreviewSample(int AIndex);

class TZvk4FormEditOptions_HorzSpacing : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditOptions_HorzSpacing(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_HorzSpacing& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_HorzSpacing& AInfo) const;
    // The table must be at least 1 everywhere and never fall, in use or not.
    bool Check() override;
    // Both samples drawn with the edited values in the current document options for the drawing.
    void DrawPreview() override;
    // The tall form with the value groups, or the short one ending below the note.
    void SetExpanded(bool bExpanded);

    TQXRadioGroup* rdgFavorites = nullptr;
    QPushButton* btnIncrease = nullptr;
    QPushButton* btnDecrease = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnExpand = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TQXImageBox* imgPreview1 = nullptr;
    TQXImageBox* imgPreview2 = nullptr;
    QGroupBox* gbNote = nullptr;
    QGroupBox* gbAWCoef = nullptr;
    QGroupBox* gbParams = nullptr;
    QGroupBox* gbTable = nullptr;
    QGroupBox* gbGap = nullptr;
    QCheckBox* cbUseAWCoefTable = nullptr;
    QPushButton* btnSetTableFromParams = nullptr;
    QComboBox* cbbRefDuration = nullptr;
    QLabel* lblRefAWCoef = nullptr;
    QLabel* lblPowerFactor = nullptr;
    QLabel* lblAWCoefTable[TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::cTableCount] = {};
    QLabel* lblGap_Note_Note = nullptr;
    QLabel* lblGap_Note_Note_FullBeat = nullptr;
    QLabel* lblGap_Note_Note_NonFullBeat_To4th = nullptr;
    QLabel* lblGap_Note_Barline = nullptr;
    QLabel* lblGap_Note_Other = nullptr;
    QCheckBox* cbNoteBarlineGapIsFixed = nullptr;
    QCheckBox* cbCompactGraceAndAccidentalGapX = nullptr;
    QCheckBox* cbCompactAccompMarkerGapX = nullptr;

private:
    // A value label with its caption and up-down in the grid row.
    QLabel* AddValue(QWidget* AParent, QGridLayout* AGrid, int ARow, int AColumn, const QString& AName,
                     const QString& ACaption, double AStep, double AMin, double AMax);
    void EnableGroups();
    // The controls read, changed by AChange and filled again, then the preview.
    void Rework(const std::function<void(TrecZvk4FormInfo_EditOptions_HorzSpacing&)>& AChange);

    QWidget* FTallPart = nullptr;
    bool FbExpanded = false;
};
