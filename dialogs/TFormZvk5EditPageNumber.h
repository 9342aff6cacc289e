#pragma once

#include <QString>

class QWidget;

// The page-number text with its macros and where it goes on the page (0..5).
struct TrecFormInfo_EditPageNumber
{
    QString PageFormatStr = QStringLiteral("总{TotalPages}页，第{PageNumber}页");
    int LocateType = 1;

    void SetToDefault() { *this = TrecFormInfo_EditPageNumber(); }
};

// The page-number dialog; true on OK with AInfo read back.
bool ExecuteEditPageNumber(TrecFormInfo_EditPageNumber& AInfo, QWidget* AParent = nullptr);
