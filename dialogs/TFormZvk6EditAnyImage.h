#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "ui/TZvk4ModalForm.h"

#include <QImage>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;
class TQXColorBox;
class TQXImageBox;
class TQXLabeledEdit;

// The free-image dialog ("设置任意图片") over a copy of all eight items: the entry chosen in the
// list is edited, every change stored into it at once, and both previews drawn again: the
// picture, and the page with the item's placement as the score panel computes it.
class TFormZvk6EditAnyImage : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk6EditAnyImage(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_AnyImage_Array& AInfo);
    // The whole copy, with the controls stored into the current item.
    void GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_AnyImage_Array& AInfo) const;
    // Warns of a current picture over 2000 pixels; always true.
    bool Check() override;
    void DrawPreview() override;

    // The entry being edited, 0..7.
    int ItemIndex() const { return FIndex; }
    // The placement of the last page preview in millimetres; empty when the item drew none.
    TGPRectF PreviewBounds() const { return FPreviewBounds; }

    QListWidget* lstItems = nullptr;
    QCheckBox* cbEnable = nullptr;
    QWidget* gbItem = nullptr;
    TQXLabeledEdit* ledPictureFile = nullptr;
    QPushButton* btnSelectFile = nullptr;
    QComboBox* cbbDrawPos = nullptr;
    TQXLabeledEdit* ledCustomPosX = nullptr;
    TQXLabeledEdit* ledCustomPosY = nullptr;
    TQXLabeledEdit* ledScaleX = nullptr;
    TQXLabeledEdit* ledScaleY = nullptr;
    QSpinBox* sedTransparency = nullptr;
    QCheckBox* cbUseTransparentColor = nullptr;
    TQXColorBox* ColorBoxTransparentColor = nullptr;
    QComboBox* cbbDrawOrder = nullptr;
    QCheckBox* cbLayout = nullptr;
    QComboBox* cbbPages = nullptr;
    TQXImageBox* imgPreviewPicture = nullptr;
    TQXImageBox* imgPreviewPage = nullptr;
    QLabel* lblSizeAndPos = nullptr;
    QPushButton* btnUpdatePreview = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TrecZvk4ApplicationOptions_Page_AnyImage ReadItem() const;
    void FillItem();
    void ItemChosen(int ARow);
    void ControlChanged();
    void UpdateEnableState();
    void DrawPicturePreview();
    void DrawPagePreview();

    TrecZvk4ApplicationOptions_Page_AnyImage_Array FCopy;
    int FIndex = 0;
    TGPRectF FPreviewBounds;
    // The picture preview's image, fitted to the box, and the file state it was made from.
    QString FPictureKey;
    QImage FPicture;
};

// The free-image dialog over all eight items; true on OK with AInfo read back.
bool ExecuteEditAnyImage(TrecZvk4ApplicationOptions_Page_AnyImage_Array& AInfo, QWidget* AParent = nullptr);
