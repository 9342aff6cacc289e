#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "ui/TZvk4ModalForm.h"

#include <QStringList>

class QGroupBox;
class QImage;
class QPointF;
class QMenu;
class QPushButton;
class TQXImageBox;
class TQXLabeledEdit;
class TQXRadioGroup;
class TQXUpDown;

// The page set-up dialog's record: the paper and its steps by 5 % in whole millimetres.
struct TZvk4FormEditOptions_SetupPaper
{
    TrecZvk4DocOptionsParam_Paper Value;

    void SetToDefault() { Value.SetToDefault(); }
    void IncWidth();
    void IncHeight();
    void DecWidth();
    void DecHeight();
    // A paper the document can keep: it passes Check and no side is above cMaxSide.
    bool CanBeWritten() const;
};

// The page set-up dialog ("页面设置"): paper class and orientation, size, margins, the preset
// schemes, a drawn preview of the page and its layout corners, and buttons that write the
// paper into the open document at once (when bImmediate) while the dialog stays open.
class TZvk4FormSetupPaper : public TZvk4ModalForm
{
    Q_OBJECT

public:
    // The preset schemes in menu order.
    static const QStringList& FangAnNames();
    // The refusal of a paper that fails the check.
    static const QString cInvalidMessage;

    explicit TZvk4FormSetupPaper(QWidget* AParent = nullptr, bool bImmediate = true);

    void SetHMIFromInfo(const TZvk4FormEditOptions_SetupPaper& AInfo);
    // A text that is no number reads as 210 (width), 297 (height) or 20 (a margin).
    void GetInfoFromHMI(TZvk4FormEditOptions_SetupPaper& AInfo) const;
    // The edits hold numbers and the paper can be kept; otherwise the message and false.
    bool Check() override;
    void DrawPreview() override;
    // The paper as the preview shows it: APicture grey, the paper white at 0.95 of the fit,
    // centred, with the corner marks of its layout area. False, and only the grey, for a paper
    // that fails its check; else the pixel of the paper's top-left corner and pixels per mm.
    static bool DrawPaperPreview(QImage& APicture, const TrecZvk4DocOptionsParam_Paper& APaper, QPointF& AOrigin,
                                 double& APixelsPerMm);

    // The scheme of that menu position written into the controls.
    void ApplyFangAn(int AMenuIndex);
    // "增宽", "减宽", "增高", "减高": 0..3.
    void Adjust(int AKind);
    // "应用": the controls' paper written into the document.
    void ApplyNow();

    TQXRadioGroup* rdgPaperType = nullptr;
    TQXRadioGroup* rdgOrientation = nullptr;
    QGroupBox* gbPaperSize = nullptr;
    TQXLabeledEdit* ledWidth = nullptr;
    TQXLabeledEdit* ledHeight = nullptr;
    TQXUpDown* UpDownWidth = nullptr;
    TQXUpDown* UpDownHeight = nullptr;
    QGroupBox* gbMargins = nullptr;
    TQXLabeledEdit* ledMarginLeft = nullptr;
    TQXLabeledEdit* ledMarginRight = nullptr;
    TQXLabeledEdit* ledMarginTop = nullptr;
    TQXLabeledEdit* ledMarginBottom = nullptr;
    TQXUpDown* UpDownMarginLeft = nullptr;
    TQXUpDown* UpDownMarginRight = nullptr;
    TQXUpDown* UpDownMarginTop = nullptr;
    TQXUpDown* UpDownMarginBottom = nullptr;
    QGroupBox* gbImmediate = nullptr;
    TQXImageBox* imgPreviewPage = nullptr;
    QMenu* pmFangAn = nullptr;
    QPushButton* btnFangAn = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TrecZvk4DocOptionsParam_Paper ReadPaper() const;
    void WritePaper(const TrecZvk4DocOptionsParam_Paper& APaper);
    void UpdateEnableState();
    // The class's size in the chosen orientation written into the size edits.
    void ClassOrOrientationChosen();
    // The OK check over the controls and APaper; the message when it fails.
    bool CheckPaper(const TrecZvk4DocOptionsParam_Paper& APaper);
    void WriteToDocument(const TrecZvk4DocOptionsParam_Paper& APaper);
};

// Shows the dialog on AInfo; on OK (the check passed) the controls are read back and the result
// is true. Without bImmediate the "即时调整" buttons are disabled (no document to write to).
bool ExecuteSetupPaper(TZvk4FormEditOptions_SetupPaper& AInfo, QWidget* AParent = nullptr, bool bImmediate = true);
