#pragma once

#include <QList>
#include <QMenu>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QAction;
class QPainter;

// A pop-up menu whose items its owner measures and draws. Items stand in columns: an item
// added with a bar break starts a new column at the top. Each item is an action whose text
// carries the item's access key ("&") and whose data is its tag; choosing an item (mouse,
// Enter, its access key, or ClickItem) calls OnItemClick with the tag and closes the menu.
class TZvkOwnerDrawnMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TZvkOwnerDrawnMenu(QWidget* AParent = nullptr);

    // The item's size in pixels, by tag.
    std::function<QSize(int ATag)> OnMeasureItem;
    // Draws the item into ARect; the painter's brush is the item's background (the highlight
    // colour while the item is selected).
    std::function<void(QPainter& ACanvas, const QRect& ARect, int ATag, bool bSelected)> OnDrawItem;
    std::function<void(int ATag)> OnItemClick;

    QAction* AddItem(const QString& ACaption, int ATag, bool bBarBreak);
    int ItemCount() const { return int(FItems.size()); }
    int ItemTag(int AIndex) const;
    QString ItemCaption(int AIndex) const;
    bool ItemHasBarBreak(int AIndex) const;
    // The item's rectangle in the menu, and the column it stands in; empty and -1 out of range.
    QRect ItemRect(int AIndex) const;
    int ItemColumn(int AIndex) const;
    int ColumnCount() const;
    // The item whose access key is AKey (upper-case compared); -1 when none.
    int ItemIndexOfAccessKey(QChar AKey) const;
    // Chooses the item as a click does; false out of range.
    bool ClickItem(int AIndex);
    int ActiveItem() const { return FActive; }
    void SetActiveItem(int AIndex);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;

private:
    struct TItem
    {
        QAction* Action = nullptr;
        bool bBarBreak = false;
    };
    static constexpr int cFrame = 2;

    void UpdateLayout() const;
    int ItemAt(const QPoint& APos) const;
    // The item of the next column (or the previous one) nearest to the active item's row.
    int ItemBeside(int AIndex, bool bRight) const;

    QList<TItem> FItems;
    int FActive = -1;
    mutable bool FbLayoutValid = false;
    mutable QList<QRect> FRects;
    mutable QList<int> FColumns;
    mutable QSize FContentSize;
};
