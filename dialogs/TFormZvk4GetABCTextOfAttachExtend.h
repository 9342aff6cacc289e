#pragma once

#include <QString>

class QWidget;
struct TrecZvk4SymbolAttachExtend;

// The extended-symbol chooser's record.
struct TrecZvk4FormInfo_GetABCTextOfAttachExtend
{
    // Opened from the main window: the remark group shows.
    bool bForExternalUsage = false;
    // The page of the symbol control shown first.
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
        InitPageIndex = 8;
        ABCText.clear();
    }
    // The first character of the text with its escapes decoded; 0 for an empty text.
    char16_t GetUnicode() const;
    // An extended symbol of that one character.
    void ToRecZvk4SymbolAttachExtend(TrecZvk4SymbolAttachExtend& ARec) const;
};

// True when closed with OK; ABCText then holds the chosen glyph's text.
bool ExecuteEditAttachExtend_GetABCText(TrecZvk4FormInfo_GetABCTextOfAttachExtend& AInfo, QWidget* AParent = nullptr);
