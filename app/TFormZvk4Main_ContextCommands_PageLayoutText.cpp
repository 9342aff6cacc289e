#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

std::span<const TKeyCommandEntry> WindowCommands_ContextMenus_PageLayoutText()
{
    return {};
}
