#pragma once

#include "foundation/TrecZvk4FontInfo.h"
#include "ui/TZvk4ModalForm.h"

class QDoubleSpinBox;
class QLineEdit;
class QTabWidget;

// The record of the text-font dialog: one font per usage and the tab shown first.
struct TrecZvk4FormInfo_EditTextFonts
{
    TrecZvk4FontInfos Value;
    int InitPageIndex = 0;
};

// The text-font dialog ("设置文本字体"): family and size (mm) of every usage but the music
// font, on six tabs.
class TZvk4FormEditTextFonts : public TZvk4ModalForm
{
public:
    explicit TZvk4FormEditTextFonts(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditTextFonts& AInfo);
    // A blank family and a size the dialog did not change keep the record's value.
    void GetInfoFromHMI(TrecZvk4FormInfo_EditTextFonts& AInfo) const;
    QTabWidget* Tabs() const { return FTabs; }

private:
    QTabWidget* FTabs = nullptr;
    QLineEdit* FFamilies[cZvk4FontUsageCount] = {};
    QDoubleSpinBox* FSizes[cZvk4FontUsageCount] = {};
};

// True on OK with the controls read back into AInfo.
bool ExecuteEditOptions_TextFonts(TrecZvk4FormInfo_EditTextFonts& AInfo, QWidget* AParent = nullptr);
