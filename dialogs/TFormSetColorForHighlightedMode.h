#pragma once

#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "ui/TZvk4ModalForm.h"

#include <QImage>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TQXColorBox;

// The multi-colour mode dialog ("多彩模式配色") on the selected colour group of a colour record:
// one row per score element (hex text, named colour, colour box, H, S and L), the four
// subdivision switches that enable the finer rows, "应用" into the program options, and a
// smaller size.
class TFormSetColorForHighlightedMode : public TZvk4ModalForm
{
    Q_OBJECT

public:
    static constexpr QSize LargeBox{777, 620};
    static constexpr QSize SmallBox{420, 300};

    explicit TFormSetColorForHighlightedMode(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4ApplicationOptions_Page_Color& AInfo);
    void GetInfoFromHMI(TrecZvk4ApplicationOptions_Page_Color& AInfo) const;

    const TrecZvk4ApplicationOptions_Page_Color& WorkingInfo() const { return tmpInfo; }
    bool IsSmall() const { return FbSmall; }
    // The colour samples as drawn.
    QImage DrawPaintBox() const;
    // The colour of the screen pixel at AGlobalPos; false where the screen cannot be read.
    static bool ReadScreenPixel(const QPoint& AGlobalPos, TGPColor& AColor);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    struct TRow
    {
        QLabel* lblName = nullptr;
        QLineEdit* edtHex = nullptr;
        QPushButton* btnNamed = nullptr;
        TQXColorBox* cbxColor = nullptr;
        QSpinBox* seH = nullptr;
        QSpinBox* seS = nullptr;
        QSpinBox* seL = nullptr;
    };

    void BuildRow(QWidget* AParent, int ARow);
    void Refresh();
    void SetRowColor(int ARow, TGPColor AColor);
    void HexEntered(int ARow);
    void PickScreenPixel(int ARow);
    void NamedColorClicked(int ARow);
    void SpinChanged(int ARow, QSpinBox* ASpin);
    void XiFenClicked();
    void ApplyClicked();
    void SetSmall(bool bSmall);
    void PaintTo(QPaintDevice* ADevice) const;
    int HexEditRow(QObject* AObject) const;

    TrecZvk4ApplicationOptions_Page_Color tmpInfo;
    bool FbSmall = false;
    std::array<TRow, ScoreElementTypeCount> FRows;
    QScrollArea* sbxRows = nullptr;
    QWidget* pbxSamples = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnSize = nullptr;
    QGroupBox* gbXiFen = nullptr;
    QCheckBox* cbXiFen_TitleBlock = nullptr;
    QCheckBox* cbXiFen_Melody = nullptr;
    QCheckBox* cbXiFen_Lyric = nullptr;
    QCheckBox* cbXiFen_Part = nullptr;
};

// The multi-colour mode dialog on the selected colour group of AInfo; true on OK with the
// edited record in AInfo.
bool ExecuteSetColorForHilighlightedMode(TrecZvk4ApplicationOptions_Page_Color& AInfo, QWidget* AParent = nullptr);
