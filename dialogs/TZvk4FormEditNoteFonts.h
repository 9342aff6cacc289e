#pragma once

#include "foundation/TrecZvk4DocOptionsParam_Digit.h"
#include "ui/TZvk4ModalForm.h"

class QListWidget;
class QPainter;
class QRect;
class TQXImageBox;
class TQXLabeledEdit;
class TQXUpDown;

// The record of the note-font dialog: the document's main digit.
struct TrecZvk4FormInfo_EditNoteFonts
{
    TrecZvk4DocOptionsParam_Digit Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The note-font dialog ("设置音符字体"): face, height and width-to-height ratio of the digits,
// with the faces listed each in its own face and a preview line.
class TZvk4FormEditNoteFonts : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditNoteFonts(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditNoteFonts& AInfo);
    // "自定义" and no face selected give dfFace0; the numbers are kept within their ranges.
    void GetInfoFromHMI(TrecZvk4FormInfo_EditNoteFonts& AInfo) const;
    bool Check() override;
    void DrawPreview() override;

    // The face names in list order.
    static QStringList FaceNames();
    // The face's list item: its name and the digits 1 to 7 and 0 in that face, fitted into ARect
    // at 0.9, white on blue when selected, else black on white. The document options and the
    // note styles are as before afterwards.
    static void DrawFaceItem(QPainter& ACanvas, const QRect& ARect, int AFace, bool bSelected);

private:
    void Defaults();

    QListWidget* lbxFace = nullptr;
    TQXLabeledEdit* ledDigitSize = nullptr;
    TQXUpDown* udDigitSize = nullptr;
    TQXLabeledEdit* ledDigitWHRatio = nullptr;
    TQXUpDown* udDigitWHRatio = nullptr;
    TQXImageBox* imgPreview = nullptr;
};

// True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_NoteFonts(TrecZvk4FormInfo_EditNoteFonts& AInfo, QWidget* AParent = nullptr);
