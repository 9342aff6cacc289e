#pragma once

#include <QDialog>

struct TrecZvk4FormInfo_SelectFormatAndRes;
class QWidget;

// The format, resolution and pages of an image export ("选择导出图像的格式和分辨率"): true on
// OK with the record and APageIndex (-1 all pages, else from 0) filled; the page size is kept.
bool ExecuteSelectFormatAndResForExportImage(TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APageIndex,
                                             QWidget* AParent = nullptr);
