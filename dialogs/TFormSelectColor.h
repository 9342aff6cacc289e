#pragma once

#include "platform/GPTypes.h"
#include "ui/TZvk4ModalForm.h"

#include <QImage>
#include <QPoint>

class QScrollArea;
class QWidget;

// The named-colour picker's background and the chosen colour.
struct TrecZvk4FormInfo_SelectColor
{
    TGPColor Color_BackGnd = 0xFFFFFFFF;
    TGPColor Color_Selected = 0xFF000000;

    void SetToDefault() { *this = TrecZvk4FormInfo_SelectColor(); }
};

// The named-colour picker ("选择颜色(双击选择)"): the named colours as coloured samples on the
// record's background, six to a row; the one equal to the selection framed in red. A double-click
// chooses; closing the window cancels.
class TFormSelectColor : public TZvk4ModalForm
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 6;
    static constexpr int CellWidth = 130;
    static constexpr int CellHeight = 40;
    static constexpr int Margin = 10;

    explicit TFormSelectColor(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_SelectColor& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_SelectColor& AInfo) const;

    // Index of the table item equal to the selection; -1 when none.
    int SelectedItem() const { return FSelectedItem; }
    // Where item AIndex is drawn, in the paint box.
    static QPoint ItemPoint(int AIndex);
    // The item under APoint of the paint box: column and row (negative ones as 0), at most the last.
    static int IndexAtPoint(const QPoint& APoint);
    // The paint box as drawn.
    QImage DrawPaintBox() const;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    // Enter chooses nothing: only a double-click does.
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void PaintTo(QPaintDevice* ADevice) const;
    void ShowItemInCaption(const QPoint& APoint);
    void ChooseAt(const QPoint& APoint);

    TrecZvk4FormInfo_SelectColor tmpInfo;
    int FSelectedItem = -1;
    QScrollArea* sbxColors = nullptr;
    QWidget* pbxColors = nullptr;
};

// The named-colour picker; true when a colour was double-clicked, which is then in
// AInfo.Color_Selected.
bool ExecuteSelectColorByRecord(TrecZvk4FormInfo_SelectColor& AInfo, QWidget* AParent = nullptr);
