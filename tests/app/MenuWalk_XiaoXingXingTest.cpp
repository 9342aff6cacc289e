// Every enabled item of every menu and tool bar of each edit mode, and of the text page's
// context menu, on 小星星: no crash, and undoing the item gives back the song's text.

#include "tests/app/MenuWalkFixture.h"

namespace
{

SOVERSE_MENU_WALK_SUITE(MenuWalk_XiaoXingXingTest, "小星星");

} // namespace
