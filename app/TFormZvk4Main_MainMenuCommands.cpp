/*
 * Ties the command names used by the main menu to short functions that run them on the window. The
 * macros build an entry from the method's own name, so the two can't differ. Commands with
 * arguments are written out and turn the text arguments into flags, numbers or a view scale just
 * before the call. The result says whether the command did something, and methods that return
 * nothing report true. Some entries hold a null function, so whoever looks up a command has to
 * test the function before calling it. The table is handed out whole through
 * WindowCommands_MainMenu.
 */
#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

#include "dialogs/TFormZvkSplash.h"
#include "dialogs/TZvk4FormContact.h"
#include "dialogs/ZvkExportDialogs.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkProgramFolders.h"
#include "ui/TFormZvk5AdjustFontSize.h"

namespace
{

using F_ = TFormZvk4Main;
using C_ = TrecZvk4KeyCommand;

// A view scale as the menu names it ("vslPercent150"); 100% for any other text.
TZvk4ViewScaleLevel ViewScaleLevelFromName(const QString& AName)
{
    // The menu carries the scale as text and C++ can't turn text into an enumerator, so the pairs
    // are listed by hand. A further scale level needs its own row here, otherwise a menu item
    // naming it would quietly show the page at 100%. The table is static, so it is not rebuilt on
    // each call.
    static const struct
    {
        // A plain Latin-1 literal, spelled exactly like the enumerator beside it. It is compared
        // through QLatin1String below, which avoids making a QString for each row.
        const char* Name;
        // The value handed to Operation_SetViewScaleLevel when the name matches.
        TZvk4ViewScaleLevel Level;
    } cLevels[] = {{"vslPercent25", vslPercent25},   {"vslPercent50", vslPercent50},
                   {"vslPercent75", vslPercent75},   {"vslPercent100", vslPercent100},
                   {"vslPercent150", vslPercent150}, {"vslPercent200", vslPercent200},
                   {"vslPercent500", vslPercent500}};
    // Rows are tried in order and the comparison is exact, including upper and lower case.
    // "vslPercent150" passes four rows and returns at the fifth, while "150" or "VSLPERCENT150"
    // matches none of the seven and falls through to the default.
    for (const auto& level : cLevels)
        if (AName == QLatin1String(level.Name))
            return level.Level;
    // A command that came without an argument ends here too: Args.value(0) then gives an empty
    // string, which equals no row's name. A wrong name therefore changes the scale to 100% and is
    // not reported as an error.
    return vslPercent100;
}

// A command without arguments that returns whether it did something.
#define ZVK_MENU_COMMAND(NAME) {#NAME, [](F_& F, const C_&) { return F.NAME(); }}
// A command whose window method returns nothing.
#define ZVK_MENU_COMMAND_VOID(NAME)                                                                                    \
    {#NAME, [](F_& F, const C_&)                                                                                       \
     {                                                                                                                 \
         F.NAME();                                                                                                     \
         return true;                                                                                                  \
     }}

// Every command only the main menu names. An entry without a function does nothing yet; its
// comment names what builds it.
const TKeyCommandEntry cMainMenuCommands[] = {
    // 文件
    ZVK_MENU_COMMAND(Operation_NewFile),
    {"Operation_OpenFile", [](F_& F, const C_& C) { return F.Operation_OpenFile(C.Args.value(0)); }},
    {"Operation_SaveAs",
     [](F_& F, const C_&)
     {
         // Operation_SaveAs hands back the chosen name and a saved flag through its parameters.
         // The menu has no use for either, but the variables must exist for the call.
         QString name;
         bool bSaved = false;
         // The command's result is the method's return value, not bSaved. Code that needs to know
         // whether a file was really written should call Operation_SaveAs itself and read the
         // flag, as this entry discards it.
         return F.Operation_SaveAs(QString(), name, bSaved);
     }},
    ZVK_MENU_COMMAND(Operation_OpenFileFromClipboard),
    ZVK_MENU_COMMAND(Operation_ViewAutoSaveFiles),
    ZVK_MENU_COMMAND(mnuViewRecentFilesTextClick),
    ZVK_MENU_COMMAND(Operation_OpenFileLocation),
    ZVK_MENU_COMMAND(mnuOpenMp3Mp4FolderClick),
    ZVK_MENU_COMMAND(Operation_NetShare),
    ZVK_MENU_COMMAND(Operation_FindFiles),
    ZVK_MENU_COMMAND(Operation_Print),
    ZVK_MENU_COMMAND(Operation_ShowDocInfo),
    ZVK_MENU_COMMAND(mnuExitClick),
    ZVK_MENU_COMMAND(Operation_NewFileFromTemplate_WithDialog),
    {"Operation_ApplyTemplate_WithDialog",
     [](F_& F, const C_& C) { return F.Operation_ApplyTemplate_WithDialog(ArgIsTrue(C, 0)); }},
    ZVK_MENU_COMMAND(Operation_Cleanup_ForMakeTemplate),
    ZVK_MENU_COMMAND(Operation_SaveAsTemplate),
    ZVK_MENU_COMMAND(Operation_ExportAllPagesToImageFile2),
    ZVK_MENU_COMMAND(mnuExportToPdfClick),
    ZVK_MENU_COMMAND(Operation_ExportToWordDoc),
    {"Operation_MultiExports", nullptr}, // waits for the batch export
    ZVK_MENU_COMMAND(Operation_ExportToEmfAndCopyToClipboard),
    {"Operation_ExportToMidi", [](F_& F, const C_&) { return F.Operation_ExportToMidi(); }},
    ZVK_MENU_COMMAND(Operation_ExportToMusicXml_WithDialog),
    ZVK_MENU_COMMAND(mnuExportToMp3Mp4Click),
    {"ConvertPictureAndMp3ToMp4_WithDialog", nullptr}, // waits for the picture-and-MP3 video window
    ZVK_MENU_COMMAND(mnuReplaceAudioAndAdjustAVSynthClick),
    {"ProcessVideo_WithDialog", nullptr}, // waits for the video-processing window
    ZVK_MENU_COMMAND(Operation_ImportFromMidiFile_WithDialog),
    ZVK_MENU_COMMAND(Operation_ImportFromMusicXml_WithDialog),
    {"mnuShowManuscriptWindowClick", nullptr}, // waits for the manuscript window
    {"ShowPictureRecognitionWebInfo",
     [](F_& F, const C_& C)
     {
         // The argument counts as set only when it is exactly "1". A missing argument reads as an
         // empty string and so gives false, the same as "0" or any other text.
         F.ShowPictureRecognitionWebInfo(C.Args.value(0) == QLatin1String("1"));
         // Reports success whatever happened, in the same way as the entries made by
         // ZVK_MENU_COMMAND_VOID. The entry is written out only because the method takes an
         // argument, which the macro can't pass.
         return true;
     }},
    ZVK_MENU_COMMAND(mnuImportMp3Click),

    // 编辑
    ZVK_MENU_COMMAND(Operation_Clipboard_Cut),
    ZVK_MENU_COMMAND(Operation_Clipboard_Paste),
    ZVK_MENU_COMMAND(mnuDeleteClick),
    {"Operation_SetupPaper", [](F_& F, const C_&) { return F.Operation_SetupPaper(); }},
    ZVK_MENU_COMMAND(Operation_EditNoteFonts),
    ZVK_MENU_COMMAND(Operation_EditOptions_HorzSpacing),
    ZVK_MENU_COMMAND(Operation_EditOptions_VertSpacing),
    ZVK_MENU_COMMAND(Operation_EditOptions_Arc),
    ZVK_MENU_COMMAND(Operation_EditOptions_Chord),
    ZVK_MENU_COMMAND(Operation_EditOptions_Accomp),
    ZVK_MENU_COMMAND(Operation_EditOptions_DrumPitchChar),
    ZVK_MENU_COMMAND(Operation_EditOptions_Lyric),
    ZVK_MENU_COMMAND(Operation_EditOptions_FitFactor),
    ZVK_MENU_COMMAND(Operation_EditOptions_SpecialMeter),

    // 查看
    ZVK_MENU_COMMAND(OperationPanel_ToggleShowHide),
    ZVK_MENU_COMMAND(ShowStartWorkWindow),
    ZVK_MENU_COMMAND(mnuViewPanel_FavoriteDrumPitchClick),
    ZVK_MENU_COMMAND_VOID(HideExpressionAtTitleBlock_Toggle),
    ZVK_MENU_COMMAND_VOID(SingleColorForWorkArea_Toggle),
    ZVK_MENU_COMMAND_VOID(FixTitleForFirstLine_Toggle),
    ZVK_MENU_COMMAND_VOID(AllowOverPageWhenScrollupSlowly_Toggle),
    ZVK_MENU_COMMAND_VOID(EnableHashCache_Toggle),
    {"RecordScreen_BeforeProcess_AdjustMainForm_WithDialog", nullptr}, // waits for the recording region
    {"Operation_ConvertToSinglePage",
     [](F_& F, const C_& C) { return F.Operation_ConvertToSinglePage(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_ConvertToSingleLine", nullptr}, // waits for the window's line commands
    ZVK_MENU_COMMAND(mnuConvertToA4Click),
    ZVK_MENU_COMMAND(Operation_ApplyTemplate_MobileVertScreen),
    {"Operation_SetViewScaleLevel",
     [](F_& F, const C_& C) { return F.Operation_SetViewScaleLevel(ViewScaleLevelFromName(C.Args.value(0))); }},
    ZVK_MENU_COMMAND(CustomizeViewScale_WithDialog),
    ZVK_MENU_COMMAND(Operation_SetAuxInfoVisibleToAll),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowGrid),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowBarNumber),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowLineNumber),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowPageNumber),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowReturnSymbol),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowAttachmentsSymbol),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowPageSymbol),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowLyricVerseStart),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowAWCoefLockedMarker),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowSymbolAttachIndicator),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowPageMarginMarker),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker),
    ZVK_MENU_COMMAND(Operation_ToggleAuxInfo_ShowHidedSymbol),

    // 工具
    {"Operation_EditApplicationOptions",
     [](F_& F, const C_& C) { return F.Operation_EditApplicationOptions(C.Args.value(0).toInt()); }},
    ZVK_MENU_COMMAND(mnuAlwaysTopClick),
    ZVK_MENU_COMMAND(Operation_SetFileAssociate),
    ZVK_MENU_COMMAND(Operation_HealthCheckup),
    {"CheckMidiOutDevice", nullptr},      // waits for the MIDI-output check window
    {"Operation_SpeedEntry", [](F_& F, const C_& C) { return F.Operation_SpeedEntry(ArgIsTrue(C, 0)); }},
    ZVK_MENU_COMMAND(mnuViewVirtualKBClick),
    {"ExecuteAdjustFontSize",
     [](F_&, const C_&)
     {
         // Calls a free function and not a window method, so the macros, which call a member of F,
         // don't fit. Neither the window nor the command is used, and their parameters have no
         // names for that reason.
         ExecuteAdjustFontSize();
         // Tells the caller that the command was carried out. The function's own outcome, if it
         // has one, is not passed on.
         return true;
     }},
    {"Operation_SetSytleAndColor_Selection_WithDialog",
     [](F_& F, const C_& C) { return F.Operation_SetSytleAndColor_Selection_WithDialog(ArgIsTrue(C, 0)); }},
    ZVK_MENU_COMMAND(Operation_ProcessAttachmentsOfSelectionMode),
    ZVK_MENU_COMMAND(Operation_BatchAddSymbol_WithDialog),
    {"SetupChorusMode", nullptr},                                // waits for the chorus mode
    ZVK_MENU_COMMAND_VOID(Operation_ExtractParts_Method),
    ZVK_MENU_COMMAND(Operation_ToggleShouFengQinTool),
    ZVK_MENU_COMMAND(Operation_ToggleTaoDiTool),
    {"Operation_AddBeatDrawing_WithDialog",
     [](F_& F, const C_& C)
     { return F.Operation_AddBeatDrawing_WithDialog(ArgIsTrue(C, 0), ArgIsTrue(C, 1), ArgIsTrue(C, 2)); }},
    {"Operation_AddDoReMi_WithDialog",
     [](F_& F, const C_& C)
     { return F.Operation_AddDoReMi_WithDialog(ArgIsTrue(C, 0), ArgIsTrue(C, 1), ArgIsTrue(C, 2)); }},
    {"Operation_AddMelodyLines_WithDialog",
     [](F_& F, const C_& C)
     { return F.Operation_AddMelodyLines_WithDialog(ArgIsTrue(C, 0), ArgIsTrue(C, 1), ArgIsTrue(C, 2)); }},
    {"Operation_AddAnnotation_FromHighlight_WithDialog",
     [](F_& F, const C_& C) { return F.Operation_AddAnnotation_FromHighlight_WithDialog(ArgIsTrue(C, 0)); }},
    {"DoReMi", [](F_& F, const C_& C) { return F.DoReMi(C.Args.value(0)); }},
    {"mnuShellExecute_CharMapClick", [](F_&, const C_&) { return TQXMyUtilsWindows::MyShellExec_CharMap(true); }},
    {"mnuShellExecute_EudcEditClick", [](F_&, const C_&) { return TQXMyUtilsWindows::MyShellExec_EudcEdit(true); }},
    {"mnuShellExecute_OSKClick", [](F_&, const C_&) { return TQXMyUtilsWindows::MyShellExec_Osk(true); }},
    ZVK_MENU_COMMAND(mnuRedrawClick),
    ZVK_MENU_COMMAND(Operation_Transpose_Selection_WithDialog_Semitone),
    ZVK_MENU_COMMAND(Operation_RewriteAccidental_Selection_WithDialog),
    ZVK_MENU_COMMAND(Operation_AddOrRemoveAccidental_Selection_WithDialog),
    ZVK_MENU_COMMAND(Operation_StaffToJP_Selection_WithDialog),
    ZVK_MENU_COMMAND(Operation_ZoomDuration_Selection_WithDialog),
    ZVK_MENU_COMMAND(Operation_ChangeMeter_24To44_Selection),
    ZVK_MENU_COMMAND(Operation_ChangeMeter_44To24_Selection),
    {"mnuNotationTransform_InsertBarlinesByMeterClick", nullptr}, // waits for the barline reorganisation
    {"mnuMp3SynchTools_SetupOptionsClick", nullptr},              // waits for the MP3 synchronisation
    {"mnuMp3SynchTools_TempoAnlyzClick", nullptr},                // waits for the MP3 tempo analysis
    {"mnuMp3SynchTools_HelpClick", nullptr},                      // waits for the MP3 tempo analysis
    {"mnuMp3SynchTools_TempoChangeSymbol_ClearClick", nullptr},   // waits for the MP3 tempo marks
    {"mnuMp3SynchTools_TempoChangeSymbol_HideClick", nullptr},    // waits for the MP3 tempo marks
    {"mnuMp3SynchTools_TempoChangeSymbol_ShowClick", nullptr},    // waits for the MP3 tempo marks

    // 帮助
    ZVK_MENU_COMMAND(mnuVideoClick),
    ZVK_MENU_COMMAND(mnuShowQuickStartWindowClick),
    ZVK_MENU_COMMAND(mnuShowOperatingInstructionClick),
    {"RequestExportFolder", [](F_& F, const C_&) { return RequestExportFolder(&F, GetProgramFolder()); }},
    ZVK_MENU_COMMAND(mnuWhatsNewClick),
    {"mnuContactClick", [](F_& F, const C_&) { return ExecuteContact(&F); }},
    {"ShowAbout",
     [](F_& F, const C_&)
     {
         // A free function again, this time given the window as a pointer. The entry receives the
         // window by reference, hence the address operator.
         ShowAbout(&F);
         // Reported as done once ShowAbout has returned, since opening the window is all the
         // command has to do.
         return true;
     }},
    ZVK_MENU_COMMAND(mnuTutorialVideo1Click),
    ZVK_MENU_COMMAND(mnuTutorialVideoMoreClick),
    {"mnuTutorial_ItemClick",
     [](F_& F, const C_& C)
     {
         // toInt returns 0 for text that is not a number, and 0 might also be a tag in its own
         // right, so the flag is what tells the two apart. "3" gives tag 3 with bOk true, while a
         // missing argument gives tag 0 with bOk false.
         bool bOk = false;
         const int tag = C.Args.value(0).toInt(&bOk);
         // The order matters: with bOk false the window method is not called, so a bad argument
         // makes the command return false and doesn't open the item with tag 0.
         return bOk && F.mnuTutorial_ItemClick(tag);
     }},
};

#undef ZVK_MENU_COMMAND
#undef ZVK_MENU_COMMAND_VOID

} // namespace

// Gives access to the table without copying it. The array has static storage, so the span can be
// kept for as long as the program runs, and its entries are const, so a caller can look up and run
// commands but can't add or replace any.
std::span<const TKeyCommandEntry> WindowCommands_MainMenu()
{
    // The span takes its length from the array type, so a new row in the table is picked up
    // without a count to maintain.
    return cMainMenuCommands;
}
