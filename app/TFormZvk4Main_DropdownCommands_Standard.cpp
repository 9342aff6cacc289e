// The commands only the drop-down menus of the standard-mode tool buttons run.
#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

#include <iterator>

namespace
{

// A barline style as the menu rows name it ("blsDouble"); false for any other text.
bool BarlineStyleFromName(const QString& AName, TZvk4BarlineStyle& AStyle)
{
    static const char* const cNames[] = {"blsNormal", "blsRepeatStart", "blsRepeatEnd", "blsFinal",
                                         "blsDouble", "blsDashed",      "blsRepeatBoth", "blsInvisible"};
    static_assert(std::size(cNames) == std::size_t(cBarlineStyleCount));
    for (int i = 0; i < int(std::size(cNames)); ++i)
        if (AName == QLatin1String(cNames[i]))
        {
            AStyle = TZvk4BarlineStyle(i);
            return true;
        }
    return false;
}

// An accidental as the menu rows name it ("ssSharp"); false for any other text.
bool AccidentalFromName(const QString& AName, TZvk4Accidental& AValue)
{
    static const char* const cNames[] = {"ssNone", "ssSharp", "ssFlat", "ssNatural"};
    for (int i = 0; i < int(std::size(cNames)); ++i)
        if (AName == QLatin1String(cNames[i]))
        {
            AValue = TZvk4Accidental(i);
            return true;
        }
    return false;
}

// A menu's shared handler, given the item's component name.
template <bool (TFormZvk4Main::*AClick)(const QString&)>
bool RunMenuClick(TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
{
    return (F.*AClick)(C.Args.value(0));
}

const TKeyCommandEntry cDropdownCommands_Standard[] = {
    // Shared handlers of the menus.
    {"mnuNoteButtonOctaveShiftClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         bool bOk = false;
         const int tag = C.Args.value(0).toInt(&bOk);
         return bOk && F.mnuNoteButtonOctaveShiftClick(tag);
     }},
    {"DropdownMenu_NotesClick", RunMenuClick<&TFormZvk4Main::DropdownMenu_NotesClick>},
    {"DropdownMenu_GraceAndChordClick", RunMenuClick<&TFormZvk4Main::DropdownMenu_GraceAndChordClick>},
    {"DropdownMenu_ArcAndFangiZiClick", RunMenuClick<&TFormZvk4Main::DropdownMenu_ArcAndFangiZiClick>},
    {"DropdownMenu_LyricClick", RunMenuClick<&TFormZvk4Main::DropdownMenu_LyricClick>},
    {"DropdownMenu_TextClick", RunMenuClick<&TFormZvk4Main::DropdownMenu_TextClick>},
    {"DropdownMenu_AttachBranchClick", RunMenuClick<&TFormZvk4Main::DropdownMenu_AttachBranchClick>},
    {"DropdownMenu_DongTaiPuClick", RunMenuClick<&TFormZvk4Main::DropdownMenu_DongTaiPuClick>},
    {"DropdownMenu_LastOperation_SClick", RunMenuClick<&TFormZvk4Main::DropdownMenu_LastOperation_SClick>},
    {"DropdownMenu_DongTaiPu_Exsamples_KangDingQingGeClick", nullptr}, // waits for the MP3 synchronisation

    // Barlines and notes.
    {"Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         TZvk4BarlineStyle style = blsNormal;
         bool bOk = false;
         const int dots = C.Args.value(3).toInt(&bOk);
         return bOk && BarlineStyleFromName(C.Args.value(0), style) &&
                F.Operation_InsertOrChangeBarline_WithMultiDotsRepeat_Caret(style, ArgIsTrue(C, 1), ArgIsTrue(C, 2),
                                                                            dots);
     }},
    {"Operation_ChangeNote_SetAccidental_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         TZvk4Accidental value = ssNone;
         return AccidentalFromName(C.Args.value(0), value) &&
                F.Operation_ChangeNote_SetAccidental_CaretOrSelection(value, ArgIsTrue(C, 1));
     }},
    {"Operation_SetUnderlineGroup_Selection_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_SetUnderlineGroup_Selection_WithDialog(); }},

    // Arcs, lyrics and temporary voices.
    {"Operation_DeleteArc_All", nullptr}, // waits for the window's arc commands
    {"Operation_AddAttachBranch_Normal", nullptr}, // waits for the window's temporary-voice adding
    {"Operation_System_ConvertSelectionToTwoBranches", nullptr}, // waits for the window's system commands

    // The repeated operations.
    {"Operation_AddLineNumber_Selection_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_AddLineNumber_Selection_WithDialog(ArgIsTrue(C, 0)); }},

    // Dynamic scores.
    {"LoadHelpFile", [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.LoadHelpFile(C.Args.value(0)); }},
};

} // namespace

std::span<const TKeyCommandEntry> WindowCommands_DropdownMenus_Standard()
{
    return cDropdownCommands_Standard;
}
