#pragma once

#include "platform/IGPFont.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TQXImageBox;
class TQXRadioGroup;
class TQXUpDown;

// The record of the font chooser: the font to start from and the one chosen (none when no
// family is selected).
struct TrecFormInfo_SelectGDIPlusFont
{
    PGPFont OldGPFont;
    PGPFont NewGPFont;

    void SetToDefault()
    {
        OldGPFont.reset();
        NewGPFont.reset();
    }
};

// The font chooser ("选择字体"): an installed family, style, underline and strikeout, and a size
// in millimetres, with a sample.
class TFormSelectGDIPlusFont : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormSelectGDIPlusFont(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_SelectGDIPlusFont& AInfo);
    void GetInfoFromHMI(TrecFormInfo_SelectGDIPlusFont& AInfo) const;
    void DrawPreview() override;

    // The font of the controls; none without a family.
    PGPFont BuildFont() const;
    // The style bits of the controls: the style index, 4 with underline, 8 with strikeout.
    int StyleOfHMI() const;
    // The size edit's number (8 when it does not read), at least 0.1.
    float SizeOfHMI() const;

private:
    void PreviewClicked();

    QListWidget* lbxFamily = nullptr;
    TQXRadioGroup* rdgStyle = nullptr;
    QCheckBox* cbUnderline = nullptr;
    QCheckBox* cbStrikeout = nullptr;
    QLineEdit* edtSize = nullptr;
    TQXUpDown* udSize = nullptr;
    QComboBox* cbSampleText = nullptr;
    QCheckBox* cbZoom = nullptr;
    TQXImageBox* imgSample = nullptr;
    QPushButton* btnPreview = nullptr;
};

// True on OK; NewGPFont then holds the font chosen, or none.
bool ExecuteSelectGDIPlusFont(TrecFormInfo_SelectGDIPlusFont& AInfo, QWidget* AParent = nullptr);
