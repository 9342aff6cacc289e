/*
 * Supplies an empty table, so looping over it yields no rows.
 */
#include "app/ZvkMenuTable.h"

std::span<const TrecZvk4MenuItemDef> MenuTable_DropdownMenus_Standard()
{
    return {};
}
