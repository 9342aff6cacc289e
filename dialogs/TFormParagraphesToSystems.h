#pragma once

#include "foundation/TrecPerLineMesaureCountInfo.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QContextMenuEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TQXLabeledEdit;
class TQXSpeedButton;

// What the parts-to-score dialog shows and returns: the selection's paragraphs, one part each,
// combined into system lines.
struct TrecFormInfo_ParagraphesToSystems
{
    int PartsCount = 2;
    int MeasuresCountPerPart = 4;
    TrecPerLineMesaureCountInfo MeasureCountPerLine;
    bool bWithLyric = true;
    bool bVeryNarrow = false;

    void SetToDefault() { *this = TrecFormInfo_ParagraphesToSystems(); }
    bool Check() const { return true; }
};

// The parts-to-score dialog: measures per system line, lyrics and the compact layout.
class TFormParagraphesToSystems : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormParagraphesToSystems(QWidget* AParent = nullptr);

    // The labels and the boxes; the measure-count edit keeps its "4".
    void SetHMIFromInfo(const TrecFormInfo_ParagraphesToSystems& AInfo);
    // The measure counts read from the edit (four per line for a text that cannot be read) and
    // the boxes; the counts of the selection are kept.
    void GetInfoFromHMI(TrecFormInfo_ParagraphesToSystems& AInfo) const;

    QLabel* lblPartsCountInfo = nullptr;
    QLabel* lblMeasureCountPerPart = nullptr;
    TQXLabeledEdit* ledMeasureCount = nullptr;
    TQXSpeedButton* sbtnAuoCalc = nullptr;
    TQXSpeedButton* sbtnExamplesForMeasureCount = nullptr;
    // The examples of the "..." button, also the form's context menu.
    QMenu* pmExamplesForMeasureCount = nullptr;
    QCheckBox* cbWithLyric = nullptr;
    QCheckBox* cbVeryNarrow = nullptr;
    QGroupBox* gbTips = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

private:
    // The document paper's estimate of measures per line.
    void AutoCalcMeasureCount();
};

// Shows the dialog for the record; true on OK with the record read back.
bool ExecuteParagraphesToSystems(TrecFormInfo_ParagraphesToSystems& AInfo, QWidget* AParent = nullptr);
