#pragma once

// Every menu item and tool button of the main window as one row of data: where it sits, its
// caption or hint, the key stored with it and the command it runs. The window builds its main
// menu, tool bars, drop-down and context menus from these rows once, at creation.

#include "app/IZvk4KeyCommandSink.h"

#include <QString>

#include <span>

enum TZvk4MenuItemKind
{
    mikPlain,     // runs its command
    mikCheck,     // a check item or check button
    mikRadio,     // one of a radio group (RadioGroup); a check button of a group on a tool bar
    mikSeparator, // Caption "-"
    mikSubmenu,   // a sub-menu: the rows whose Parent is this row's Name are its items
    mikDropdown,  // a tool button with an arrow that opens DropdownMenu; a click runs Command
};

enum TZvk4MenuItemFlag
{
    mifNone = 0,
    mifHidden = 1,      // not visible unless a command shows it
    mifChecked = 2,     // checked (down) at start
    mifFilledAtRun = 4, // a sub-menu the window fills at run time (recent files, demo songs, ...)
};

struct TrecZvk4MenuItemDef
{
    const char* Parent;       // the container's name: "MainMenu", a sub-menu item, a tool bar or a pop-up menu
    const char* Name;         // component name ("mnuNewFile"); "" for a separator
    const char* Caption;      // UTF-8 caption with "&" access keys; a tool button's hint
    const char* ShortCut;     // the key stored with the item as the Parts write it ("Ctrl+N", "Ctrl+Shift+F1"); "" none
    TZvk4MenuItemKind Kind;
    int Flags;                // TZvk4MenuItemFlag values or-ed
    int Tag;                  // the item's tag (0 when the Parts give none)
    int RadioGroup;           // the group of a radio item; 0 for none
    const char* Command;      // the registered command's name; "" for separators and sub-menus
    const char* Args;         // its arguments as the key tables write them, separated by "|"; "" none
    const char* DropdownMenu; // a tool button's drop-down or pop-up menu; "" none
};

// The rows of the main menu "MainMenu" and its sub-menus (app/ZvkMenuTable_MainMenu.cpp).
std::span<const TrecZvk4MenuItemDef> MenuTable_MainMenu();
// The buttons of the eight tool bars (app/ZvkMenuTable_ToolBars.cpp).
std::span<const TrecZvk4MenuItemDef> MenuTable_ToolBars();
// The drop-down menus of the main, extend-mode and layout-mode tool buttons
// (app/ZvkMenuTable_DropdownMenus_MainExtendLayout.cpp).
std::span<const TrecZvk4MenuItemDef> MenuTable_DropdownMenus_MainExtendLayout();
// The drop-down menus of the standard-mode tool buttons (app/ZvkMenuTable_DropdownMenus_Standard.cpp).
std::span<const TrecZvk4MenuItemDef> MenuTable_DropdownMenus_Standard();
// The context menus of the standard and extend modes (app/ZvkMenuTable_ContextMenus_StandardExtend.cpp).
std::span<const TrecZvk4MenuItemDef> MenuTable_ContextMenus_StandardExtend();
// The context menus of the page and layout modes and of the text page
// (app/ZvkMenuTable_ContextMenus_PageLayoutText.cpp).
std::span<const TrecZvk4MenuItemDef> MenuTable_ContextMenus_PageLayoutText();

// The row named AName in ATable; nullptr when there is none.
const TrecZvk4MenuItemDef* MenuTable_FindRow(std::span<const TrecZvk4MenuItemDef> ATable, const QString& AName);
// The command the row's item runs: its name with the arguments split on "|".
TrecZvk4KeyCommand MenuTable_CommandOfRow(const TrecZvk4MenuItemDef& ARow);
