// Menus from captions, menu cloning, button popups.
#include "foundation/TQXMyUtilsVCL.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

// The handler is copied into the connection, so the caller's object need not outlive the menu.
// With the action as context, the connection ends when the action is destroyed.
void ConnectClick(QAction* AAction, const TQXMyUtilsVCL::TMenuClick& AOnClick)
{
    if (AOnClick)
        QObject::connect(AAction, &QAction::triggered, AAction, [AAction, AOnClick]() { AOnClick(AAction); });
}

// Clones the sub-items of ASrc into ADest, ALevels levels deep.
void CloneSubItems(QMenu* ADest, QMenu* ASrc, int ALevels)
{
    for (QAction* item : ASrc->actions())
    {
        if (item->isSeparator())
        {
            ADest->addSeparator();
            continue;
        }
        // On the last level an item that has a submenu is cloned as a plain item, which also ends
        // the recursion.
        if (item->menu() && ALevels > 1)
        {
            QMenu* sub = ADest->addMenu(item->text());
            // addMenu takes over only the caption, so data and enabled state are copied to the
            // action that stands for the submenu.
            sub->menuAction()->setData(item->data());
            sub->menuAction()->setEnabled(item->isEnabled());
            CloneSubItems(sub, item->menu(), ALevels - 1);
        }
        else
            TQXMyUtilsVCL::AddMenuItem_Clone(ADest, item);
    }
}

} // namespace

// Qt reads a single "&" as the mark of a shortcut letter, so "A&B" becomes "A&&B" to be shown as
// "A&B".
QString TQXMyUtilsVCL::MenuCaption(const QString& ACaption)
{
    QString caption = ACaption;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The caption is used as it is, so "&" marks a shortcut letter unless the caller passes it through
// MenuCaption. The tag goes into the action's data, where the click handler can read it from the
// action it receives. Dest owns the new action.
QAction* TQXMyUtilsVCL::AddMenuItem(QMenu* Dest, const QString& ACaption, const TMenuClick& AOnClick, int ATag,
                                    bool AEnabled)
{
    if (!Dest)
        return nullptr;
    QAction* item = Dest->addAction(ACaption);
    item->setData(ATag);
    item->setEnabled(AEnabled);
    ConnectClick(item, AOnClick);
    return item;
}

QAction* TQXMyUtilsVCL::AddSubMenuItem(QMenu* Dest, const QString& ACaption, const TMenuClick& AOnClick, int ATag)
{
    return AddMenuItem(Dest, ACaption, AOnClick, ATag, true);
}

QAction* TQXMyUtilsVCL::AddMenuItem_Seperator(QMenu* Dest)
{
    if (!Dest)
        return nullptr;
    QAction* separator = Dest->addSeparator();
    separator->setEnabled(false);
    return separator;
}

QAction* TQXMyUtilsVCL::AddSubMenuItem_Seperator(QMenu* Dest)
{
    return AddMenuItem_Seperator(Dest);
}

void TQXMyUtilsVCL::InsertMenuItemToStart(QMenu* Dest, const QString& ACaption)
{
    if (!Dest)
        return;
    // Looked up before anything is inserted. Both new actions go in front of it, giving caption,
    // separator, then the old items; in an empty menu it is null and insertAction appends.
    QAction* first = Dest->actions().isEmpty() ? nullptr : Dest->actions().constFirst();
    auto* item = new QAction(ACaption, Dest);
    item->setData(0);
    item->setEnabled(false);
    Dest->insertAction(first, item);
    auto* separator = new QAction(Dest);
    separator->setSeparator(true);
    separator->setEnabled(false);
    Dest->insertAction(first, separator);
}

// Copies the item's state as it is now; later changes to the original do not reach the clone. With
// a null AParent the caller owns the result.
QAction* TQXMyUtilsVCL::CloneMenuItem(QAction* AOldItem, QObject* AParent)
{
    if (!AOldItem)
        return nullptr;
    auto* item = new QAction(AOldItem->text(), AParent);
    item->setShortcut(AOldItem->shortcut());
    item->setCheckable(AOldItem->isCheckable());
    item->setChecked(AOldItem->isChecked());
    item->setEnabled(AOldItem->isEnabled());
    item->setObjectName(AOldItem->objectName());
    item->setData(AOldItem->data());
    item->setWhatsThis(AOldItem->whatsThis());
    // A click on the clone triggers the original, so the handlers stay connected in one place. The
    // original is the context: once it is destroyed, the clone does nothing. A disabled original
    // ignores the trigger even if the clone is still enabled.
    QObject::connect(item, &QAction::triggered, AOldItem, [AOldItem]() { AOldItem->trigger(); });
    return item;
}

QAction* TQXMyUtilsVCL::AddMenuItem_Clone(QMenu* Dst, QAction* Src)
{
    if (!Dst || !Src)
        return nullptr;
    QAction* item = CloneMenuItem(Src, Dst);
    Dst->addAction(item);
    return item;
}

void TQXMyUtilsVCL::AddMenu_MenuToMenu(QMenu* Dest, QMenu* Src)
{
    if (!Dest || !Src)
        return;
    for (QAction* item : Src->actions())
        AddMenuItem_Clone(Dest, item);
}

void TQXMyUtilsVCL::AddMenu_MenuToMenuItem(QMenu* Dest, QMenu* Src)
{
    AddMenu_MenuToMenu(Dest, Src);
}

// An item with a filled submenu is replaced by the contents of that submenu, up to three levels
// deep; any other item is cloned itself.
void TQXMyUtilsVCL::AddMenu_MenuItemToMenu(QMenu* Dest, QAction* Src)
{
    if (!Dest || !Src)
        return;
    if (!Src->menu() || Src->menu()->actions().isEmpty())
        AddMenuItem_Clone(Dest, Src);
    else
        CloneSubItems(Dest, Src->menu(), 3);
}

// Separators do not use up a tag: "A", "---", "B" gives A tag 0 and B tag 1. An empty list gives
// an empty menu, and only a null list gives null. The menu has no parent, so the caller must
// delete it.
QMenu* TQXMyUtilsVCL::CreateMenuFromStrings(const QStringList* CaptionStrings, const TMenuClick& AOnClick)
{
    if (!CaptionStrings)
        return nullptr;
    auto* menu = new QMenu;
    int tag = 0;
    for (const QString& line : *CaptionStrings)
    {
        if (line == QLatin1String("---"))
            AddMenuItem_Seperator(menu);
        else
            AddMenuItem(menu, MenuCaption(line), AOnClick, tag++, true);
    }
    return menu;
}

// Here the tag is the position in the list, separators included: "A", "---", "B" gives B tag 2,
// unlike CreateMenuFromStrings. Handlers written for one numbering do not fit the other. An empty
// list gives null, and the caller owns the menu.
QMenu* TQXMyUtilsVCL::CreateMenuFromStringArray(const QStringList& CaptionStrings, const TMenuClick& AOnClick)
{
    if (CaptionStrings.isEmpty())
        return nullptr;
    auto* menu = new QMenu;
    for (int i = 0; i < CaptionStrings.size(); ++i)
    {
        if (CaptionStrings.at(i) == QLatin1String("---"))
            AddMenuItem_Seperator(menu);
        else
            AddMenuItem(menu, MenuCaption(CaptionStrings.at(i)), AOnClick, i, true);
    }
    return menu;
}

// The caller owns the menu. Its items forward clicks to the originals, which therefore have to
// outlive it.
QMenu* TQXMyUtilsVCL::CreatePopupMenuFromMenuSubItems(QAction* Src)
{
    if (!Src)
        return nullptr;
    auto* menu = new QMenu;
    AddMenu_MenuItemToMenu(menu, Src);
    return menu;
}

void TQXMyUtilsVCL::PopupMenu_ToolButton(QObject* AButton)
{
    // The cast gives null for a null sender or another class, and nothing opens. popup() returns
    // at once, with the menu below the button's lower left corner.
    auto* button = qobject_cast<QToolButton*>(AButton);
    if (button && button->menu())
        button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TQXMyUtilsVCL::PopupMenu_SpeedButton(QObject* AButton)
{
    PopupMenu_ToolButton(AButton);
}
