#pragma once

#include "foundation/TrecZvk4FontInfo.h"
#include "ui/TZvk4ModalForm.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TQXImageBox;
class TQXRadioGroup;
class TQXUpDown;

// The record of the text-font dialog: one font per usage and the tab shown first.
struct TrecZvk4FormInfo_EditTextFonts
{
    TrecZvk4FontInfos Value;
    int InitPageIndex = 0;
};

// The text-font dialog ("设置文本字体"): family, size and style of every usage but the music
// font, one row per usage on six tabs, each with a sample.
class TZvk4FormEditTextFonts : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormEditTextFonts(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_EditTextFonts& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_EditTextFonts& AInfo) const;
    QTabWidget* Tabs() const { return pcMain; }
    // The fonts as edited so far.
    const TrecZvk4FontInfos& Fonts() const { return FFonts; }

    // The tab of each usage's row (-1: no row), and the usages of a tab in their order.
    static int TabOfUsage(int AUsage);
    static QList<int> UsagesOfTab(int ATab);

private:
    struct TFontItem
    {
        QLabel* Name = nullptr;
        QLabel* Description = nullptr;
        QLineEdit* Size = nullptr;
        TQXUpDown* UpDown = nullptr;
        QPushButton* Choose = nullptr;
        TQXImageBox* Sample = nullptr;
    };

    bool UnitIsPoint() const;
    // Name colour, description and sample of the usage; the size edit too with bWithSize.
    void RefreshRow(int AUsage, bool bWithSize);
    void RefreshAll();
    void DrawSample(int AUsage);
    void SizeEdited(int AUsage);
    void SizeStepped(int AUsage, bool bDec);
    void ChooseFont(int AUsage);
    bool ChooseFont_System(int AUsage);
    void ChooseFont_Own(int AUsage);
    void UnitClicked(int AIndex);
    void Defaults();
    void ClickTimerElapsed();

    QTabWidget* pcMain = nullptr;
    TQXRadioGroup* rdgFontSizeUnit = nullptr;
    QCheckBox* cbNewMethodForSelectFont = nullptr;
    QTimer* FClickTimer = nullptr;
    std::array<TFontItem, cZvk4FontUsageCount> FontItems{};
    TrecZvk4FontInfos FFonts;
    int FClickCountForChangingKeyAndMeterAndTempo = 0;
};

// True on OK with the edited fonts in AInfo.Value. The size unit chosen in the dialog is saved
// into the program options at once, also when the dialog is cancelled.
bool ExecuteEditOptions_TextFonts(TrecZvk4FormInfo_EditTextFonts& AInfo, QWidget* AParent = nullptr);
