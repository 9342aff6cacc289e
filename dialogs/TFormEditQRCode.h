#pragma once

#include "document/ZvkABCSectionPage.h"
#include "foundation/TZvk4SymbolEditType.h"
#include "ui/TZvk4ModalForm.h"

class QPushButton;
class QSpinBox;
class TQXColorBox;
class TQXImageBox;
class TQXLabeledEdit;
class TQXUpDown;

struct TrecFormInfo_EditQRCode
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SectionItem_Page Item;
};

// setAdd and a QR code at its defaults.
void EditQRCode_InfoSetToDefault(TrecFormInfo_EditQRCode& AInfo);

// The QR code of a page: link, annotation, size, page and position, colour, and its preview.
class TFormEditQRCode : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormEditQRCode(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_EditQRCode& AInfo);
    void GetInfoFromHMI(TrecFormInfo_EditQRCode& AInfo) const;
    void DrawPreview() override;

    TQXLabeledEdit* ledLink = nullptr;
    TQXLabeledEdit* ledAnnotation = nullptr;
    TQXLabeledEdit* ledSize = nullptr;
    TQXUpDown* udSize = nullptr;
    QSpinBox* sedPageIndex = nullptr;
    TQXLabeledEdit* ledOffsetX = nullptr;
    TQXUpDown* udOffsetX = nullptr;
    TQXLabeledEdit* ledOffsetY = nullptr;
    TQXUpDown* udOffsetY = nullptr;
    TQXColorBox* ColorBox = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnSample = nullptr;

private:
    void FillSample();
};

// True after OK or Remove (EditType setRemove).
bool ExecuteEditQRCode(TrecFormInfo_EditQRCode& AInfo, QWidget* AParent = nullptr);
