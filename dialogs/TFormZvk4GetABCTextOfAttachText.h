#pragma once

#include <QString>

class QWidget;
struct TrecZvk4SymbolAttachText;

// The special-text catalogue's record.
struct TrecZvk4FormInfo_GetABCTextOfAttachText
{
    // Opened from the main window: the remark group shows.
    bool bForExternalUsage = false;
    // The page shown first.
    int InitPageIndex = 0;
    QString ABCText;

    void SetToDefaultForExternalUsage()
    {
        bForExternalUsage = true;
        InitPageIndex = 0;
        ABCText.clear();
    }
    void SetToDefaultForInternalUsage()
    {
        bForExternalUsage = false;
        InitPageIndex = 0;
        ABCText.clear();
    }
    // True for plain words or a text that does not parse.
    bool IsNormalTextOnly() const;
    // A normal text of font usage 19 ("特殊文字1") with no occupancy.
    void ToRecZvk4SymbolAttachText(TrecZvk4SymbolAttachText& ARec) const;
};

// True only when closed with OK and ABCText is not empty.
bool ExecuteEditAttachText_GetABCText(TrecZvk4FormInfo_GetABCTextOfAttachText& AInfo, QWidget* AParent = nullptr);
