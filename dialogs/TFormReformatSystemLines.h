#pragma once

#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TQXImageBox;
class TQXLabeledEdit;
class TQXRadioGroup;
class TQXSpeedButton;
class TQXUpDown;

// What the system-lines dialog is given and gives back: the selected lines grouped into
// systems of Value's layout.
struct TrecFormInfo_ReformatSystemLines
{
    int NonEmptyParagraphCountOfSelection = 0;
    TrecZvk6SystemLineLayoutParams Value;
    bool bProcessSelectionOverPage = false;
    bool bHorzSpacingIsVeryNarrow = false;

    void SetToDefault() { *this = TrecFormInfo_ReformatSystemLines(); }
};

// The system-lines dialog: part count within the selection's lines, brace type, extra line,
// barlines through the parts, the bracket gap (a program option) and the part names, with a
// preview of the brace and names.
class TFormReformatSystemLines : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormReformatSystemLines(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_ReformatSystemLines& AInfo);
    // Also writes the gap into the program options.
    void GetInfoFromHMI(TrecFormInfo_ReformatSystemLines& AInfo) const;
    void DrawPreview() override;
    // "获取参数": the system in the host's selection shown; nothing changes when none is read.
    void GetParamsFromSelection();
    void accept() override;

    QLabel* lblNonEmptyLineCount = nullptr;
    QSpinBox* sedPartsCount = nullptr;
    QToolButton* sbtnMaxPartsCount = nullptr;
    QCheckBox* cbProcessSelectionOverPage = nullptr;
    QCheckBox* cbHorzSpacingIsVeryNarrow = nullptr;
    QGroupBox* gbBrace = nullptr;
    TQXRadioGroup* rdgBraceStyle = nullptr;
    QCheckBox* cbWithExtraLine = nullptr;
    QCheckBox* cbWithSolidLine = nullptr;
    TQXLabeledEdit* ledBraccePosDelta = nullptr;
    TQXUpDown* UpDownBracePos = nullptr;
    QGroupBox* gbPartName = nullptr;
    QCheckBox* cbEnablePartName = nullptr;
    QLabel* lblPartNameHint = nullptr;
    QPlainTextEdit* memPartNameList = nullptr;
    TQXSpeedButton* sbtnPartNameExamples = nullptr;
    QMenu* mnuPartNameExamples = nullptr;
    QPushButton* btnGetParamsFromSelection = nullptr;
    TQXImageBox* imgPreview_Brace = nullptr;
    QPushButton* btnPreview = nullptr;
    QPlainTextEdit* memTips = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void PartsCountChanged();
    void EnablePartNameGroup();
    int FMinPartsCount = 2;
    int FMaxPartsCount = 32;
};

bool ExecuteReformatSystemLines(TrecFormInfo_ReformatSystemLines& AInfo, QWidget* AParent);
