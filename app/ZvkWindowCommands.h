#pragma once

// The window's commands by name, as key rows, menu items and tool buttons name them. The
// registry is kept in several tables, one per family of ways in; a name is registered once.

#include "app/IZvk4KeyCommandSink.h"
#include "foundation/TZvk4Articulation.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TZvk4EditMode.h"
#include "foundation/TZvk4MoveDirection.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4Meter.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <span>

class TFormZvk4Main;

using TKeyCommandRun = bool (*)(TFormZvk4Main&, const TrecZvk4KeyCommand&);

struct TKeyCommandEntry
{
    const char* Name;
    TKeyCommandRun Run; // nullptr: the command is not built yet and does nothing
};

// The commands the key tables name (app/TFormZvk4Main_Keys.cpp).
std::span<const TKeyCommandEntry> WindowCommands_Keys();
// The commands only the main menu's items run (app/TFormZvk4Main_MainMenuCommands.cpp).
std::span<const TKeyCommandEntry> WindowCommands_MainMenu();
// The commands only the tool bars' buttons run (app/TFormZvk4Main_ToolBarCommands.cpp).
std::span<const TKeyCommandEntry> WindowCommands_ToolBars();
// The commands only the drop-down menus of the tool buttons run: of the main, extend and layout tool bars
// (app/TFormZvk4Main_DropdownCommands_MainExtendLayout.cpp) and of the standard tool bars
// (app/TFormZvk4Main_DropdownCommands_Standard.cpp).
std::span<const TKeyCommandEntry> WindowCommands_DropdownMenus_MainExtendLayout();
std::span<const TKeyCommandEntry> WindowCommands_DropdownMenus_Standard();
// The commands only the context menus run: of the standard and extend modes
// (app/TFormZvk4Main_ContextCommands_StandardExtend.cpp), of the page and layout modes and the text page
// (app/TFormZvk4Main_ContextCommands_PageLayoutText.cpp).
std::span<const TKeyCommandEntry> WindowCommands_ContextMenus_StandardExtend();
std::span<const TKeyCommandEntry> WindowCommands_ContextMenus_PageLayoutText();

// Arguments as the tables write them (app/TFormZvk4Main_Keys.cpp).
bool ArgIsTrue(const TrecZvk4KeyCommand& ACommand, int AIndex);
TZvk4EditMode EditModeFromName(const QString& AName);                            // "emExtend"; standard otherwise
TZvk4MoveDirection MoveDirectionFromName(const QString& AName);                  // "mdLeft"
TZvk4Duration DurationFromName(const QString& AName);                            // "sd4th"
TrecZvk4Meter MeterFromText(const QString& AText);                               // "3/4"
TZvk4InlineChangeAction InlineChangeActionFromName(const QString& AName);        // "aticaMoveUp"
bool ArticulationFromName(const QString& AName, TZvk4Articulation& AValue);      // "mfsaBoYin"
TZvk4HorzSpacingFavorites HorzSpacingFavoriteFromName(const QString& AName);     // "hsfNarrow"
