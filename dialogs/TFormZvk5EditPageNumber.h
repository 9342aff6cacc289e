#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class TQXImageBox;
class TQXLabeledEdit;
class TQXRadioGroup;

// The page-number text with its macros and where it goes on the page (0..5).
struct TrecFormInfo_EditPageNumber
{
    QString PageFormatStr = QStringLiteral("总{TotalPages}页，第{PageNumber}页");
    int LocateType = 1;

    void SetToDefault() { *this = TrecFormInfo_EditPageNumber(); }
};

// The page-number dialog ("设置页码"): a text of the format list or a custom one, its start page
// and location, previewed on a page the size of the preview box.
class TFormZvk5EditPageNumber : public TZvk4ModalForm
{
    Q_OBJECT

public:
    // The format items in order; the eleventh carries the maker's web address from the settings
    // ("ContactHomePage"), the last is "自定义".
    static QStringList FormatItems();

    explicit TFormZvk5EditPageNumber(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_EditPageNumber& AInfo);
    void GetInfoFromHMI(TrecFormInfo_EditPageNumber& AInfo) const;
    void DrawPreview() override;

    TQXRadioGroup* rdgFormats = nullptr;
    TQXLabeledEdit* ledCustomFormat = nullptr;
    QComboBox* cbbLocationType = nullptr;
    QSpinBox* sedStartPageNumber = nullptr;
    TQXImageBox* imgPreview = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormatChosen(int AIndex);
    void CustomTextEdited(const QString& AText);
    void StartPageChanged(int AValue);
    void UpdateEnableState();

    QString FText;
    int FLocation = 1;
};

// The page-number dialog; true on OK with AInfo read back.
bool ExecuteEditPageNumber(TrecFormInfo_EditPageNumber& AInfo, QWidget* AParent = nullptr);
