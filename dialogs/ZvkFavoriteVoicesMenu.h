#pragma once

#include <functional>

class QMenu;
class QWidget;

// The menu of the 23 favourite voices, each item's tag its favourite index, a separator after
// index 10; with bWithOther a separator after the last and "其他…" with tag FavoriteVoiceCount.
// Choosing an item calls AOnClick with its tag.
QMenu* FavoriteVoicesMenu_Create(QWidget* AParent, bool bWithOther, const std::function<void(int ATag)>& AOnClick);
// Ticks exactly the enabled item whose tag is AIndex; a negative index ticks "其他…" when there
// is one.
void FavoriteVoicesMenu_Check(QMenu* AMenu, int AIndex);
