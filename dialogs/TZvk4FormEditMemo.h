#pragma once

#include "document/ZvkABCSectionPage.h"
#include "foundation/TZvk4SymbolEditType.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TQXColorBox;
class TQXImageBox;
class TQXLabeledEdit;

struct TrecZvk4FormInfo_EditMemo
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SectionItem_Page Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefaultForMemo();
    }
};

// The memo text as typed and as stored: a blank is "\s", a line break "\n".
QString EditMemo_TextToABCText(const QString& AText);
QString EditMemo_ABCTextToText(const QString& AABCText);

// The standard positions of a box AWidth x AHeight on the paper.
enum TZvk4MemoHorzPos
{
    mhpLeft,
    mhpCenter,
    mhpRight,
};
enum TZvk4MemoVertPos
{
    mvpHeader,
    mvpTop,
    mvpMiddle,
    mvpBottom,
    mvpFooter,
};
float EditMemo_HorzPos(const TrecZvk4DocOptionsParam_Paper& APaper, float AWidth, TZvk4MemoHorzPos APos);
float EditMemo_VertPos(const TrecZvk4DocOptionsParam_Paper& APaper, float AHeight, TZvk4MemoVertPos APos);

// The text box of a page: text, page and position, width, font, alignment, frame, line spacing
// and colour, with a preview on the page and one of the text alone.
class TZvk4FormEditMemo : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditMemo(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditMemo& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditMemo& AInfo) const;
    // A text that is not blank and numbers in the position and width.
    bool Check() override;
    void DrawPreview() override;
    // A text longer than the record holds is told before it is cut.
    void accept() override;

    QPlainTextEdit* memRealText = nullptr;
    QSpinBox* sedPageIndex = nullptr;
    TQXLabeledEdit* ledOffsetX = nullptr;
    TQXLabeledEdit* ledOffsetY = nullptr;
    TQXLabeledEdit* ledLayoutWidth = nullptr;
    TQXLabeledEdit* ledLineSpacingCoef = nullptr;
    QComboBox* cbbFontUsage = nullptr;
    QComboBox* cbbAlign = nullptr;
    QCheckBox* cbWithFrame = nullptr;
    TQXColorBox* ColorBox = nullptr;
    QComboBox* cbbAdjustPos_Horz = nullptr;
    QComboBox* cbbAdjustPos_Vert = nullptr;
    TQXImageBox* imgPreview_Page = nullptr;
    TQXImageBox* imgPreview_Text = nullptr;
    QPushButton* btnSetFont = nullptr;
    QPushButton* btnSample = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // Ctrl+Enter is OK; a plain Enter types a line break in the text and closes nothing.

private:
    bool NumbersAreValid() const;
    void Step(TQXLabeledEdit* AEdit, double ADelta, int ADigits, double AMin, double AMax, bool bDec);
    void AdjustPos(bool bHorz, int AIndex);
    void SetFonts();
    void FillSample();
};

// True after OK or Remove (EditType setRemove).
bool ExecuteEditMemo(TrecZvk4FormInfo_EditMemo& AInfo, QWidget* AParent = nullptr);
