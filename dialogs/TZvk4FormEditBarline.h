#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolBarline.h"
#include "ui/TZvk4ModalForm.h"

#include <QStringList>

class QPushButton;
class QWidget;
class TQXImageBox;
class TQXRadioGroup;

struct TrecZvk4FormInfo_EditBarline
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolBarline Value;
    // A repeat sign of two to six dots drawn over a hidden barline.
    bool MultiDotsRepeat_Enable = false;
    bool MultiDotsRepeat_bStart = false;
    int MultiDotsRepeat_DotsCount = 3;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
        MultiDotsRepeat_Enable = false;
        MultiDotsRepeat_bStart = false;
        MultiDotsRepeat_DotsCount = 3;
    }
};

// The barline dialog: sixteen buttons, the eight styles and the repeat signs of three to six
// dots, with a preview of the ticked one.
class TZvk4FormEditBarline : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditBarline(QWidget* AParent = nullptr);

    QString SymbolName() const override { return QStringLiteral("小节线"); }
    void SetHMIFromInfo(const TrecZvk4FormInfo_EditBarline& AInfo);
    // The style and the multi-dot fields from the ticked button; the volta text comes back empty.
    void GetInfoFromHMI(TrecZvk4FormInfo_EditBarline& AInfo) const;
    void DrawPreview() override;

    TQXRadioGroup* rgBarline = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TrecZvk4SymbolBarline FValue;
};

// True on OK with the style and the multi-dot fields read back (a plain style: off, not a start,
// 0 dots). A test's answer in the dialog seam ("TZvk4FormEditBarline") stands for it.
bool ExecuteEditBarline(TrecZvk4FormInfo_EditBarline& AInfo, QWidget* AParent);

// The dialog's buttons in order, the one that shows AInfo, and AInfo read back from a button
// (false for an index out of the list).
QStringList EditBarline_Choices();
int EditBarline_ChoiceOf(const TrecZvk4FormInfo_EditBarline& AInfo);
bool EditBarline_ReadChoice(int AChoice, TrecZvk4FormInfo_EditBarline& AInfo);
