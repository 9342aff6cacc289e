/*
 * Shows the named colours as a grid of sample texts and returns the one that is double-clicked.
 * The grid is a plain widget in a scroll box; the form is its event filter and does the painting,
 * the caption while the mouse moves, and the choice. Painting and hit testing must agree on the
 * cell layout, which ItemPoint and IndexAtPoint compute in opposite directions. The record is kept
 * in tmpInfo from loading until it is read back.
 */
#include "dialogs/TFormSelectColor.h"

#include "foundation/TQXGDIPlusText.h"
#include "foundation/ZvkNamedColors.h"
#include "platform/IGPPen.h"
#include "ui/TZvk4HMICommon.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

const QString SampleText = QStringLiteral("我们123█");
constexpr int SampleFontHeight = 24;
constexpr int FrameWidth = 120;
constexpr int FrameHeight = 30;
// Rounds up, so a partly filled last row is counted: 13 colours in six columns give (13 + 5) / 6 =
// 3 rows.
constexpr int RowCount = (NamedColorCount + TFormSelectColor::ColumnCount - 1) / TFormSelectColor::ColumnCount;

} // namespace

TFormSelectColor::TFormSelectColor(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("选择颜色(双击选择)"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sbxColors = new QScrollArea(this);
    sbxColors->setObjectName(QStringLiteral("sbxColors"));
    pbxColors = new QWidget;
    pbxColors->setObjectName(QStringLiteral("pbxColors"));
    // Exactly six columns wide, so a point right of the last column is still in it.
    pbxColors->setFixedSize(Margin + ColumnCount * CellWidth, Margin + RowCount * CellHeight);
    // Without tracking, Qt reports moves only while a button is held, and the caption would not
    // follow the mouse.
    pbxColors->setMouseTracking(true);
    pbxColors->installEventFilter(this);
    sbxColors->setWidget(pbxColors);
    layout->addWidget(sbxColors);
    resize(pbxColors->width() + 24, 560);
}

void TFormSelectColor::SetHMIFromInfo(const TrecZvk4FormInfo_SelectColor& AInfo)
{
    tmpInfo = AInfo;
    // A negative index stands for no item; showEvent then does not scroll and PaintTo draws no
    // frame.
    FSelectedItem = IndexOfNamedColor(tmpInfo.Color_Selected);
    pbxColors->update();
}

void TFormSelectColor::showEvent(QShowEvent* AEvent)
{
    TZvk4ModalForm::showEvent(AEvent);
    // The framed item in view, once the scroll box has its size.
    if (FSelectedItem >= 0)
        sbxColors->ensureVisible(ItemPoint(FSelectedItem).x() + FrameWidth / 2,
                                 ItemPoint(FSelectedItem).y() + FrameHeight / 2, FrameWidth, 2 * CellHeight);
}

void TFormSelectColor::GetInfoFromHMI(TrecZvk4FormInfo_SelectColor& AInfo) const
{
    AInfo = tmpInfo;
}

QPoint TFormSelectColor::ItemPoint(int AIndex)
{
    return {Margin + CellWidth * (AIndex % ColumnCount), Margin + CellHeight * (AIndex / ColumnCount)};
}

// Always yields a valid index. Points in the left or top margin count as the first column or row,
// and empty cells after the last colour count as that colour: with 13 colours in six columns,
// column 4 of row 2 gives 16, cut to 12.
int TFormSelectColor::IndexAtPoint(const QPoint& APoint)
{
    const int column = std::max((APoint.x() - Margin) / CellWidth, 0);
    const int row = std::max((APoint.y() - Margin) / CellHeight, 0);
    return std::min(column + ColumnCount * row, NamedColorCount - 1);
}

QImage TFormSelectColor::DrawPaintBox() const
{
    QImage image(pbxColors->size(), QImage::Format_ARGB32_Premultiplied);
    PaintTo(&image);
    return image;
}

void TFormSelectColor::PaintTo(QPaintDevice* ADevice) const
{
    QPainter painter(ADevice);
    painter.fillRect(QRect(QPoint(0, 0), pbxColors->size()), GPColorToQColor(tmpInfo.Color_BackGnd));
    // The sample font is SampleFontHeight pixels high on this device, given in points: the text
    // routine takes a font of a point size.
    QFont font = painter.font();
    // At 96 dpi this is 24 * 72 / 96 = 18 points; the max avoids a division by zero for a device
    // that reports no resolution.
    font.setPointSizeF(SampleFontHeight * 72.0 / std::max(ADevice->logicalDpiY(), 1));
    painter.setFont(font);
    for (int i = 0; i < NamedColorCount; ++i)
    {
        const QPoint pt = ItemPoint(i);
        TQXGDIPlusText::DrawStringAtLT_FromVcl(&painter, GetNamedColor(i), SampleText, TGPPoint(pt.x(), pt.y()));
    }
    if (FSelectedItem >= 0)
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(Qt::red);
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(ItemPoint(FSelectedItem), QSize(FrameWidth, FrameHeight)));
    }
}

void TFormSelectColor::ShowItemInCaption(const QPoint& APoint)
{
    const int index = IndexAtPoint(APoint);
    const TrecZvk5GPColorItem* item = GetNamedColorItem(index);
    // Numbers start at 1 and are padded to three digits, so index 6 reads #007.
    setWindowTitle(QStringLiteral("选择颜色(双击确定)     (#%1 - %2)")
                       .arg(QString::number(index + 1).rightJustified(3, QChar(u'0')),
                            item ? item->GetInfoStr() : QString()));
}

void TFormSelectColor::ChooseAt(const QPoint& APoint)
{
    tmpInfo.Color_Selected = GetNamedColor(IndexAtPoint(APoint));
    accept();
}

bool TFormSelectColor::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == pbxColors)
    {
        switch (AEvent->type())
        {
        case QEvent::Paint:
            // Qt lets a widget be painted only during its own paint event, which is still in
            // progress inside the filter. Returning true keeps the event from the widget itself.
            PaintTo(pbxColors);
            return true;
        case QEvent::MouseMove:
            ShowItemInCaption(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
            break;
        case QEvent::MouseButtonDblClick:
            ChooseAt(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
            return true;
        default:
            break;
        }
    }
    return TZvk4ModalForm::eventFilter(AWatched, AEvent);
}

void TFormSelectColor::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter)
    {
        // Enter is swallowed: moving the mouse changes just the caption, so there is no newly
        // picked colour that the key could confirm.
        AEvent->accept();
        return;
    }
    TZvk4ModalForm::keyPressEvent(AEvent);
}

bool ExecuteSelectColorByRecord(TrecZvk4FormInfo_SelectColor& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormSelectColor>(AInfo, AParent);
}
