/*
 * Builds a popup menu of checkable voice items and later sets the ticks on it. The tag stored in
 * an item's data joins the two halves: creation writes it, a click hands it to the callback, and
 * the check routine compares it with the wanted index.
 */
#include "dialogs/ZvkFavoriteVoicesMenu.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk5ChannelValues.h"

#include <QAction>
#include <QMenu>

QMenu* FavoriteVoicesMenu_Create(QWidget* AParent, bool bWithOther, const std::function<void(int ATag)>& AOnClick)
{
    auto* Menu = new QMenu(AParent);
    Menu->setObjectName(QStringLiteral("FPopupmenu_FavoriteVoices"));
    auto Add = [Menu, AOnClick](const QString& ACaption, int ATag)
    {
        QAction* a = Menu->addAction(TQXMyUtilsVCL::MenuCaption(ACaption));
        a->setData(ATag);
        // No QActionGroup makes the ticks exclusive: Qt toggles the clicked item alone, so
        // FavoriteVoicesMenu_Check has to clear the others.
        a->setCheckable(true);
        QObject::connect(a, &QAction::triggered, Menu, [AOnClick, ATag] { AOnClick(ATag); });
    };
    for (int i = 0; i < FavoriteVoiceCount; ++i)
    {
        Add(TrecZvk5Voice::FavoriteVoice_GetVoiceNameFromIndex(i), i);
        if (i == 10 || (bWithOther && i == FavoriteVoiceCount - 1))
            Menu->addSeparator();
    }
    if (bWithOther)
        Add(QStringLiteral("其他…"), FavoriteVoiceCount);
    return Menu;
}

void FavoriteVoicesMenu_Check(QMenu* AMenu, int AIndex)
{
    if (!AMenu)
        return;
    for (QAction* a : AMenu->actions())
        if (!a->isSeparator())
        {
            const int Tag = a->data().toInt();
            // A disabled item loses its tick even when its tag matches.
            a->setChecked(AIndex < 0 ? Tag == FavoriteVoiceCount : (a->isEnabled() && Tag == AIndex));
        }
}
