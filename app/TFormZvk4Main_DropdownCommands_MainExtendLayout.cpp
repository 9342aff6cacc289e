#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

std::span<const TKeyCommandEntry> WindowCommands_DropdownMenus_MainExtendLayout()
{
    return {};
}
