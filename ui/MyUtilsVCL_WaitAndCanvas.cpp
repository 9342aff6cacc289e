// Hour-glass cursor, wait panel, canvas drawing and the colour box.
#include "foundation/TQXMyUtilsVCL.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace {
// Becomes null by itself when the parent form deletes the panel, so later calls do not touch a
// dead label.
QPointer<QLabel> g_WaitPanel;
// Hour-glass cursors this unit put on the override stack.
int g_HourGlassDepth = 0;
} // namespace

void TQXMyUtilsVCL::ChangeCursorToHourGlass()
{
    // If our wait cursor is already on top, nothing is pushed. If other code has put a different
    // cursor over it, a second one goes on the stack, which is why a depth is kept and not a flag.
    const QCursor* current = QGuiApplication::overrideCursor();
    if (current && current->shape() == Qt::WaitCursor && g_HourGlassDepth > 0)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++g_HourGlassDepth;
}

void TQXMyUtilsVCL::RestoreCursorBeforeHourGlass()
{
    // Removes all the cursors pushed here, so calls do not nest: one restore ends any number of
    // changes.
    while (g_HourGlassDepth > 0)
    {
        QGuiApplication::restoreOverrideCursor();
        --g_HourGlassDepth;
    }
}

void TQXMyUtilsVCL::ShowWaitPanelAndChangeCursorToHourGlass(QWidget* AParentFormOfWaitPanel, const QString& msg)
{
    ChangeCursorToHourGlass();
    // Keeps at most one panel alive; deleting null does nothing. Without a parent form only the
    // cursor changes.
    delete g_WaitPanel.data();
    if (!AParentFormOfWaitPanel)
        return;
    auto* panel = new QLabel(msg, AParentFormOfWaitPanel);
    panel->setObjectName(QStringLiteral("WaitPanel"));
    // Centred once, at a fixed size: a form of 1000 by 700 puts it at 300, 300. It does not follow
    // a later resize of the form.
    panel->setGeometry((AParentFormOfWaitPanel->width() - 400) / 2, (AParentFormOfWaitPanel->height() - 100) / 2, 400,
                       100);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A child label normally lets its parent show through; without this the Window colour set
    // below would not appear.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    panel->setPalette(palette);
    QFont font = panel->font();
    font.setPointSize(12);
    font.setBold(true);
    panel->setFont(font);
    panel->show();
    panel->raise();
    g_WaitPanel = panel;
    // Draws the panel now, since a caller that goes straight on to long work would not return to
    // the event loop. Other waiting events run here too, so handlers may be entered before this
    // returns.
    QCoreApplication::processEvents();
}

void TQXMyUtilsVCL::WaitPanel_ChangeCaption(const QString& NewCaption)
{
    if (!g_WaitPanel)
        return;
    g_WaitPanel->setText(NewCaption);
    QCoreApplication::processEvents();
}

void TQXMyUtilsVCL::HideWaitPanelAndResotreCursor()
{
    RestoreCursorBeforeHourGlass();
    // Deleted before the events are processed, so the form is repainted without the panel.
    delete g_WaitPanel.data();
    QCoreApplication::processEvents();
}

QLabel* TQXMyUtilsVCL::WaitPanel()
{
    return g_WaitPanel.data();
}

// --- canvas ---------------------------------------------------------------------------------------

void TQXMyUtilsVCL::Canvas_FillRect(QPainter* ACanvas, const QRect& ARect, const QColor& AColor)
{
    if (ACanvas)
        ACanvas->fillRect(ARect, AColor);
}

void TQXMyUtilsVCL::Canvas_Clear(QPainter* ACanvas, const QColor& AColor)
{
    if (!ACanvas || !ACanvas->device())
        return;
    // With a clip only the box around it is filled, and the painter still cuts to the clip's real
    // shape. Without one, the device's size is used in painter coordinates, which covers the
    // device only while the painter has no transform.
    const QRect area = ACanvas->hasClipping() ? ACanvas->clipBoundingRect().toAlignedRect()
                                              : QRect(0, 0, ACanvas->device()->width(), ACanvas->device()->height());
    Canvas_FillRect(ACanvas, area, AColor);
}

namespace {

// With a one-pixel pen drawRect covers one pixel more than the given size, so a 10 by 10 rectangle
// is drawn as 9 by 9 and touches pixels 0 to 9.
void Outline(QPainter* ACanvas, const QRect& ARect, const QColor& AColor, Qt::PenStyle AStyle)
{
    if (!ACanvas)
        return;
    ACanvas->save();
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
    ACanvas->setPen(QPen(AColor, 0, AStyle));
    ACanvas->setBrush(Qt::NoBrush);
    // The outline runs on the rectangle's edge pixels.
    ACanvas->drawRect(ARect.adjusted(0, 0, -1, -1));
    ACanvas->restore();
}

void Line(QPainter* ACanvas, const QColor& AColor, const QPoint& Pt1, const QPoint& Pt2, Qt::PenStyle AStyle)
{
    if (!ACanvas)
        return;
    ACanvas->save();
    // Unlike the outline's pen, width 1 grows with the painter's scale.
    ACanvas->setPen(QPen(AColor, 1, AStyle));
    ACanvas->drawLine(Pt1, Pt2);
    ACanvas->restore();
}

} // namespace

void TQXMyUtilsVCL::Canvas_DrawRect(QPainter* ACanvas, const QRect& ARect, const QColor& AColor)
{
    Outline(ACanvas, ARect, AColor, Qt::SolidLine);
}

void TQXMyUtilsVCL::Canvas_DrawDashedRect(QPainter* ACanvas, const QRect& ARect, const QColor& AColor)
{
    Outline(ACanvas, ARect, AColor, Qt::DotLine);
}

void TQXMyUtilsVCL::Canvas_DrawLine(QPainter* ACanvas, const QColor& AColor, const QPoint& Pt1, const QPoint& Pt2)
{
    Line(ACanvas, AColor, Pt1, Pt2, Qt::SolidLine);
}

void TQXMyUtilsVCL::Canvas_DrawDashLine(QPainter* ACanvas, const QColor& AColor, const QPoint& Pt1, const QPoint& Pt2)
{
    Line(ACanvas, AColor, Pt1, Pt2, Qt::DotLine);
}

// White combined by XOR inverts what lies below, so drawing the same indicator a second time
// removes it.
void TQXMyUtilsVCL::Canvas_DrawPointIndicator(QPainter* ACanvas, const QPoint& APt, int Size)
{
    if (!ACanvas)
        return;
    const QPainter::CompositionMode mode = ACanvas->compositionMode();
    ACanvas->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const int half = Size / 2;
    // The two corners are both inside the rectangle, so the side is 2 * half + 1: sizes 4 and 5
    // both give 5 pixels, with APt in the middle.
    Canvas_DrawDashedRect(ACanvas, QRect(QPoint(APt.x() - half, APt.y() - half), QPoint(APt.x() + half, APt.y() + half)),
                          Qt::white);
    ACanvas->setCompositionMode(mode);
}

void TQXMyUtilsVCL::Canvas_XorDraw(QPainter* ACanvas, const QRect& ARect, const QColor& AColor)
{
    if (!ACanvas || ARect.isEmpty())
        return;
    const QPainter::CompositionMode mode = ACanvas->compositionMode();
    // The colour is inverted before the XOR, so black inverts the area and white leaves it as it
    // was. A second call with the same arguments restores the picture.
    ACanvas->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    ACanvas->fillRect(ARect, AColor);
    ACanvas->setCompositionMode(mode);
}

void TQXMyUtilsVCL::ColorBox_AddItem(QComboBox* AColorBox, const QColor& ItemColor, const QString& ItemName)
{
    if (!AColorBox)
        return;
    QPixmap swatch(16, 16);
    swatch.fill(ItemColor);
    // The colour is also stored as the item's data, so it can be read back without relying on the
    // name or the swatch.
    AColorBox->addItem(QIcon(swatch), ItemName, ItemColor);
}

void TQXMyUtilsVCL::ColorBox_AddItems_1(QComboBox* AColorBox)
{
    static const std::pair<const char*, QRgb> cColours[] = {
        {"Custom1", 0xFFD7D7}, {"Custom2", 0xFF8080}, {"Custom3", 0xDC8D28}, {"Custom4", 0xFFCCFF}, {"Custom5", 0xFFC990},
        {"Custom6", 0xF2BABB}, {"Custom7", 0xFFD3A6}, {"Custom8", 0xFFDECD}, {"Custom9", 0xA15C35},
    };
    // fromRgb ignores the alpha byte and makes each colour opaque, although the values leave that
    // byte at 0. The items are appended, so a second call adds them again.
    for (const auto& [name, rgb] : cColours)
        ColorBox_AddItem(AColorBox, QColor::fromRgb(rgb), QString::fromLatin1(name));
}
