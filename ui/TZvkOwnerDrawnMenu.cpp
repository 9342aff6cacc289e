/*
 * Lays out, paints and drives a pop-up menu whose item sizes and looks come from callbacks. Calls
 * that need geometry go through UpdateLayout, which caches one rectangle and one column number per
 * item; painting, hit testing and sideways movement read that cache. Mouse and keyboard both move
 * a single active index and choose through ClickItem, which closes the menu before it reports the
 * tag. AddItem is what drops the cache, so an OnMeasureItem set after a layout has no effect until
 * another item is added.
 */
#include "ui/TZvkOwnerDrawnMenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

TZvkOwnerDrawnMenu::TZvkOwnerDrawnMenu(QWidget* AParent) : QMenu(AParent)
{
    // Moves must arrive with no button held, or the highlight would not follow the pointer.
    setMouseTracking(true);
}

QAction* TZvkOwnerDrawnMenu::AddItem(const QString& ACaption, int ATag, bool bBarBreak)
{
    QAction* action = addAction(ACaption);
    action->setData(ATag);
    FItems.append({action, bBarBreak});
    // The cached lists are now shorter than FItems, and paintEvent indexes FRects by item number,
    // so they must be rebuilt first.
    FbLayoutValid = false;
    return action;
}

int TZvkOwnerDrawnMenu::ItemTag(int AIndex) const
{
    // An item tagged -1 cannot be told from an index out of range.
    return AIndex >= 0 && AIndex < FItems.size() ? FItems[AIndex].Action->data().toInt() : -1;
}

QString TZvkOwnerDrawnMenu::ItemCaption(int AIndex) const
{
    return AIndex >= 0 && AIndex < FItems.size() ? FItems[AIndex].Action->text() : QString();
}

bool TZvkOwnerDrawnMenu::ItemHasBarBreak(int AIndex) const
{
    return AIndex >= 0 && AIndex < FItems.size() && FItems[AIndex].bBarBreak;
}

// Stacks items downwards and starts a new column at a bar break. Three items of 100 by 20 with a
// break on the third stand at (2,2), (2,22) and (102,2), in columns 0, 0 and 1, and the content
// size is 204 by 44 with the frame.
void TZvkOwnerDrawnMenu::UpdateLayout() const
{
    if (FbLayoutValid)
        return;
    FRects.clear();
    FColumns.clear();
    int x = cFrame, y = cFrame, columnWidth = 0, column = 0, bottom = cFrame;
    for (int i = 0; i < FItems.size(); ++i)
    {
        const QSize size = OnMeasureItem ? OnMeasureItem(ItemTag(i)) : QSize(100, 20);
        // A break on the first item is ignored; it would number the first column 1 and make
        // ColumnCount one too high.
        if (FItems[i].bBarBreak && i > 0)
        {
            x += columnWidth;
            y = cFrame;
            columnWidth = 0;
            ++column;
        }
        FRects.append(QRect(QPoint(x, y), size));
        FColumns.append(column);
        y += size.height();
        columnWidth = std::max(columnWidth, size.width());
        bottom = std::max(bottom, y);
    }
    FContentSize = QSize(x + columnWidth + cFrame, bottom + cFrame);
    FbLayoutValid = true;
}

QRect TZvkOwnerDrawnMenu::ItemRect(int AIndex) const
{
    UpdateLayout();
    return AIndex >= 0 && AIndex < FRects.size() ? FRects[AIndex] : QRect();
}

int TZvkOwnerDrawnMenu::ItemColumn(int AIndex) const
{
    UpdateLayout();
    return AIndex >= 0 && AIndex < FColumns.size() ? FColumns[AIndex] : -1;
}

int TZvkOwnerDrawnMenu::ColumnCount() const
{
    UpdateLayout();
    // Column numbers never fall along the list, so the last one is the highest.
    return FColumns.isEmpty() ? 0 : FColumns.last() + 1;
}

QSize TZvkOwnerDrawnMenu::sizeHint() const
{
    UpdateLayout();
    return FContentSize;
}

int TZvkOwnerDrawnMenu::ItemIndexOfAccessKey(QChar AKey) const
{
    // Looks at the character after the first "&" of a caption; a trailing "&" gives no key. When
    // two items share a key, the earlier one wins.
    const QChar key = AKey.toUpper();
    for (int i = 0; i < FItems.size(); ++i)
    {
        const QString text = FItems[i].Action->text();
        const int at = int(text.indexOf(QLatin1Char('&')));
        if (at >= 0 && at + 1 < text.size() && text.at(at + 1).toUpper() == key)
            return i;
    }
    return -1;
}

bool TZvkOwnerDrawnMenu::ClickItem(int AIndex)
{
    if (AIndex < 0 || AIndex >= FItems.size())
        return false;
    const int tag = ItemTag(AIndex);
    // The handler may rebuild the menu's owner: it runs from a copy, after the menu is done.
    const std::function<void(int)> handler = OnItemClick;
    // Slots connected to the action run after the close and before OnItemClick.
    close();
    FItems[AIndex].Action->trigger();
    if (handler)
        handler(tag);
    return true;
}

void TZvkOwnerDrawnMenu::SetActiveItem(int AIndex)
{
    // An index out of range means no selection, so the -1 from ItemAt clears the highlight.
    const int index = AIndex >= 0 && AIndex < FItems.size() ? AIndex : -1;
    if (index == FActive)
        return;
    FActive = index;
    update();
}

int TZvkOwnerDrawnMenu::ItemAt(const QPoint& APos) const
{
    UpdateLayout();
    for (int i = 0; i < FRects.size(); ++i)
        if (FRects[i].contains(APos))
            return i;
    return -1;
}

// With no active item both directions give item 0. Rows are compared by vertical centre, and on a
// tie the earlier item stays: centres 10 and 30 are equally far from 20, so 10 wins. Past the
// outer columns AIndex comes back, so the selection does not wrap.
int TZvkOwnerDrawnMenu::ItemBeside(int AIndex, bool bRight) const
{
    UpdateLayout();
    if (AIndex < 0 || AIndex >= FRects.size())
        return FRects.isEmpty() ? -1 : 0;
    const int column = FColumns[AIndex] + (bRight ? 1 : -1);
    const int y = FRects[AIndex].center().y();
    int best = -1;
    for (int i = 0; i < FRects.size(); ++i)
        if (FColumns[i] == column &&
            (best < 0 || std::abs(FRects[i].center().y() - y) < std::abs(FRects[best].center().y() - y)))
            best = i;
    return best < 0 ? AIndex : best;
}

void TZvkOwnerDrawnMenu::paintEvent(QPaintEvent*)
{
    UpdateLayout();
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i < FItems.size(); ++i)
    {
        // Pen, brush and clip changes made by OnDrawItem must not reach the next item.
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(i == FActive ? palette().highlight() : palette().window());
        painter.setClipRect(FRects[i]);
        if (OnDrawItem)
            OnDrawItem(painter, FRects[i], ItemTag(i), i == FActive);
        else
            painter.fillRect(FRects[i], painter.brush());
        painter.restore();
    }
}

void TZvkOwnerDrawnMenu::mouseMoveEvent(QMouseEvent* AEvent)
{
    SetActiveItem(ItemAt(AEvent->position().toPoint()));
}

void TZvkOwnerDrawnMenu::mousePressEvent(QMouseEvent* AEvent)
{
    // A press outside closes the menu as any pop-up does.
    if (!rect().contains(AEvent->position().toPoint()))
        QMenu::mousePressEvent(AEvent);
    else
        AEvent->accept();
}

void TZvkOwnerDrawnMenu::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // The choice falls on release, not on press; a release on the frame hits no item and leaves
    // the menu open.
    const int index = ItemAt(AEvent->position().toPoint());
    if (index >= 0)
        ClickItem(index);
    AEvent->accept();
}

void TZvkOwnerDrawnMenu::keyPressEvent(QKeyEvent* AEvent)
{
    const int count = int(FItems.size());
    switch (AEvent->key())
    {
    case Qt::Key_Escape: close(); return;
    // Up from no selection or from item 0 goes to the last item, and Down from the last to item 0.
    // The test for an empty menu also keeps the modulo in Key_Down from dividing by zero.
    case Qt::Key_Up: SetActiveItem(count == 0 ? -1 : (FActive <= 0 ? count - 1 : FActive - 1)); return;
    case Qt::Key_Down: SetActiveItem(count == 0 ? -1 : (FActive + 1) % count); return;
    case Qt::Key_Left: SetActiveItem(ItemBeside(FActive, false)); return;
    case Qt::Key_Right: SetActiveItem(ItemBeside(FActive, true)); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FActive >= 0)
            ClickItem(FActive);
        return;
    default: break;
    }
    const QString text = AEvent->text();
    if (text.size() == 1)
    {
        const int index = ItemIndexOfAccessKey(text.at(0));
        if (index >= 0)
        {
            ClickItem(index);
            return;
        }
    }
    // Keys that match nothing stop here and do not reach QMenu's own handling.
    AEvent->accept();
}

void TZvkOwnerDrawnMenu::leaveEvent(QEvent*)
{
    SetActiveItem(-1);
}
