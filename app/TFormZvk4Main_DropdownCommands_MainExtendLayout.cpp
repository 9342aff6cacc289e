// The commands only the drop-down menus of the main, extend-mode and layout-mode tool buttons run.

#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

#include "foundation/TrecZvk4DocOptionsParam_VertSpacing.h"

#include <iterator>

namespace
{

// "vsfWidely" or its number; narrow otherwise.
TZvk4VertSpacingFavorites VertSpacingFavoriteFromName(const QString& AName)
{
    // The position found is cast straight to the enum, so the names have to stand in the order of
    // its values. "vsfWidely" and "2" both stop at i = 2.
    static const char* const cNames[] = {"vsfNarrow", "vsfNormal", "vsfWidely", "vsfMidiImport"};
    for (int i = 0; i < int(std::size(cNames)); ++i)
        if (AName == QLatin1String(cNames[i]) || AName == QString::number(i))
            return TZvk4VertSpacingFavorites(i);
    // A missing argument arrives as an empty string and ends here too, so the command still runs,
    // with the narrow style, instead of being refused.
    return vsfNarrow;
}

// "hsfWidely" or its number.
TZvk4HorzSpacingFavorites HorzSpacingFavoriteFromNameOrNumber(const QString& AName)
{
    bool bNumber = false;
    const int index = AName.toInt(&bNumber);
    // The range is tested before the cast so that no value outside the enum gets through. A number
    // below 0 or above hsfSameGap is handed on as text, like a name.
    if (bNumber && index >= 0 && index <= int(hsfSameGap))
        return TZvk4HorzSpacingFavorites(index);
    return HorzSpacingFavoriteFromName(AName);
}

// Builds a row whose command name is the method's own name, so the two cannot drift apart. The row
// reports true whatever the method did, since its result isn't looked at.
#define ZVK_HELP(name) {#name, [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { F.name(); return true; }}

// Each row ties a command name to a function that gets the window and the command with its text
// arguments. The functions turn these texts into numbers, flags or enum values, and their bool
// tells the caller whether the command did its work.
const TKeyCommandEntry cCommands[] = {
    // Help texts.
    ZVK_HELP(DropdownMenu_TitleBlock_Normal_EditClick),
    ZVK_HELP(DropdownMenu_TitleBlock_AsPageSymbol_AddClick),
    ZVK_HELP(DropdownMenu_TitleBlock_AsPageSymbol_EditClick),
    ZVK_HELP(DropdownMenu_TitleBlock_AddSecondClick),
    ZVK_HELP(DropdownMenu_AttachArc_HelpClick),
    ZVK_HELP(DropdownMenu_AttachFangZi_HelpClick),
    ZVK_HELP(DropdownMenu_AttachText_EditClick),
    ZVK_HELP(DropdownMenu_AttachText_CopyPasteClick),
    ZVK_HELP(DropdownMenu_AttachText_HelpClick),
    ZVK_HELP(DropdownMenu_AttachExtend_EditClick),
    ZVK_HELP(DropdownMenu_AttachExtend_CopyPasteClick),
    ZVK_HELP(DropdownMenu_AttachExtend_HelpClick),
    ZVK_HELP(DropdownMenu_LastOperation_E_HelpClick),
    ZVK_HELP(DropdownMenu_Brace_Others_GroupedBracesClick),
    ZVK_HELP(DropdownMenu_AdjustSpacing_RemarkClick),

    // Settings behind a question.
    {"DropdownMenu_AdjustFontSize_SetupFont_NoteClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.DropdownMenu_AdjustFontSize_SetupFont_NoteClick(); }},
    {"DropdownMenu_AdjustFontSize_SetupFont_TextClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.DropdownMenu_AdjustFontSize_SetupFont_TextClick(); }},
    {"DropdownMenu_AdjustFontSize_SetupFont_ColorClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.DropdownMenu_AdjustFontSize_SetupFont_ColorClick(); }},
    {"Operation_EditTextFonts",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_EditTextFonts(C.Args.value(0).toInt()); }},

    // Multicolour groups by tag.
    {"DropdonwMenu_HighlightedModeGroupClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         bool bOk = false;
         const int tag = C.Args.value(0).toInt(&bOk);
         // A failed toInt gives 0, which the handler would take as a tag below 5 and pass on as
         // group -1; text that is no number is therefore refused first.
         if (!bOk)
             return false;
         F.DropdonwMenu_HighlightedModeGroupClick(tag);
         return true;
     }},

    // Marks, arcs, voltas and lines.
    {"Operation_AddAttachOften_Highlight", nullptr}, // waits for the often-used mark commands
    {"Operation_AddOrExtendArc_From_Highlight_Forward", nullptr}, // waits for the window's arc commands
    {"Operation_AddAttachFangZi_Highlight", nullptr}, // waits for the window's volta commands
    {"mnuViewPanel_FavoriteKeysClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.mnuViewPanel_FavoriteKeysClick(); }},
    {"ContinuePastesMode_Toggle",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     {
         // The state is read before and after the toggle, so the command reports success only if
         // the mode really changed.
         const bool bWasOn = F.ContinuePastesMode();
         F.ContinuePastesMode_Toggle();
         return F.ContinuePastesMode() != bWasOn;
     }},

    // Systems and parts.
    {"Operation_ParagraphesToSystems_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ParagraphesToSystems_WithDialog(ArgIsTrue(C, 0)); }},
    {"Operation_SystemsToParagraphes", nullptr}, // waits for the window's part commands

    // Spacing.
    {"Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // The first argument is a name or a number, the second a flag. How an unknown name is
         // treated is left to HorzSpacingFavoriteFromName.
         return F.Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(
             HorzSpacingFavoriteFromNameOrNumber(C.Args.value(0)), ArgIsTrue(C, 1));
     }},
    {"Operation_EidtOptions_SetVertSpacingFavorites_NoDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         return F.Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(VertSpacingFavoriteFromName(C.Args.value(0)),
                                                                        ArgIsTrue(C, 1));
     }},
    {"PopupMenu_AdjustRightlineSpacingClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.PopupMenu_AdjustRightlineSpacingClick(C.Args.value(0)); }},
};

#undef ZVK_HELP

} // namespace

// The span points into the table above, which lives as long as the program, so a caller may keep
// it without copying the rows.
std::span<const TKeyCommandEntry> WindowCommands_DropdownMenus_MainExtendLayout()
{
    return cCommands;
}
