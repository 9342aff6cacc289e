// Every enabled item of every menu and tool bar of each edit mode, and of the text page's
// context menu, on 欢乐颂: no crash, and undoing the item gives back the song's text.

#include "tests/app/MenuWalkFixture.h"

namespace
{

SOVERSE_MENU_WALK_SUITE(MenuWalk_HuanLeSongTest, "欢乐颂");

} // namespace
