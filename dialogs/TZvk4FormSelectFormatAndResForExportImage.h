#pragma once

#include "foundation/TrecZvk4ApplicationOptions_General.h"

#include "ui/TZvk4ModalForm.h"

#include <QSize>
#include <QString>

#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// The dialog's record: the format and resolution, and the pages (-1 all, else from 0).
struct TrecFormInfo_SelectFormatAndResForExportImage
{
    TrecZvk4FormInfo_SelectFormatAndRes FormatAndRes;
    std::int32_t PageIndex = -1;
};

// "选择导出图像的格式和分辨率": the file format, the resolution with the pixel size it gives,
// and the pages of an image export.
class TZvk4FormSelectFormatAndResForExportImage : public TZvk4ModalForm
{
public:
    explicit TZvk4FormSelectFormatAndResForExportImage(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_SelectFormatAndResForExportImage& AInfo);
    void GetInfoFromHMI(TrecFormInfo_SelectFormatAndResForExportImage& AInfo) const;

    // The resolution chosen now (the custom value read as the edit holds it); the page size is
    // the record's.
    TrecZvk5ResInfo CurrentResInfo() const;
    // The pixel size of the current choice, each side rounded.
    QSize CurrentPixelSize() const;
    // Recomputes the pixel size label and the custom edit's enabled state.
    void UpdatePixelSize();
    // The warning of a resolution or size that may fail, with the given figures.
    static QString WarningText(float ADPI, const QSize& APixels, const TGPSizeF& APaper);

    QGroupBox* rdgFileFormat = nullptr;
    QButtonGroup* grpFileFormat = nullptr;
    QGroupBox* gbRes = nullptr;
    QButtonGroup* grpRes = nullptr;
    QLabel* lblCustomDPI = nullptr;
    QLineEdit* ledCustomDPI = nullptr;
    QLabel* lblPixelSize = nullptr;
    QGroupBox* gbPageRange = nullptr;
    QRadioButton* rbAllPages = nullptr;
    QRadioButton* rbOnePage = nullptr;
    QSpinBox* sedPage = nullptr;
    QGroupBox* gbRemark = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Warns when the export may fail and passes; fails only without a resolution.
    bool Check() override;

private:
    TGPSizeF FPageSize{210.0f, 297.0f};
};

// The format, resolution and pages of an image export: true on OK with the record and
// APageIndex (-1 all pages, else from 0) filled; the page size is kept.
bool ExecuteSelectFormatAndResForExportImage(TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APageIndex,
                                             QWidget* AParent = nullptr);
