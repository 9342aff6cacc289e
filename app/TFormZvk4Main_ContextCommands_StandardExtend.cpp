/*
 * Maps command names of the standard and extend context menus to functions that run them on the
 * main form. A row pairs a name with a lambda or with null; the lambda gets the form and the key
 * command, calls into the form and returns a bool. Only the attachment move reads the command's
 * arguments, turning the first into a direction; the other lambdas ignore them. The table is
 * constant and keeps no state, and the function at the end hands it out as a span, so a caller has
 * to test a row's function for null before calling it.
 */
#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

#include <QToolBar>

namespace
{

// The commands only the standard and extend context menus name. An entry without a function
// does nothing yet; its comment names what builds it.
const TKeyCommandEntry cContextCommands_StandardExtend[] = {
    // The standard mode's menu.
    {"HighlightedMode_ToggleEnable",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     {
         // The outcome of the toggle is not looked at: the row reports true whether the mode ends
         // up on or off.
         F.HighlightedMode_ToggleEnable();
         return true;
     }},
    {"mnuPopStandard_MultiPartsClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     {
         // The brace menu drops down at the mode's multi-part button.
         if (F.EditMode() == emStandard)
             return F.ToolButton_DropDown(QStringLiteral("tbtnToolBarModeStandard_Buttons_MultiParts"), QStringLiteral("DropdownMenu_Brace"));
         // The layout mode drops the same brace menu, only from a button of its own toolbar, so a
         // renamed button has to be renamed here as well.
         if (F.EditMode() == emLayout)
             return F.ToolButton_DropDown(QStringLiteral("tbtnModeLayout_Buttons1_AlignLinesAndAddBrace"), QStringLiteral("DropdownMenu_Brace"));
         // In a mode other than these two there is no button to hang the menu on, so nothing opens
         // and the command reports false.
         return false;
     }},
    {"mnuPopStandard_Others_ToggleToolBarVisibleClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     {
         // The main toolbar stands for all of them: its state alone decides whether the whole set
         // is shown or hidden, even if another bar differs from it.
         const QToolBar* bar = F.ToolBar(QStringLiteral("ToolBarMain"));
         if (!bar)
             return false;
         // isVisibleTo asks whether the bar would show once the form does, so a minimised or
         // hidden form does not make a switched-on bar count as hidden. With the main bar on, the
         // first argument becomes false and the bars go off; with it off, it becomes true.
         F.ShowAllToolBar(!bar->isVisibleTo(&F), false);
         return true;
     }},
    {"mnuPopStandard_SinglePartReformatClick", nullptr}, // waits for the single-part reformat dialog

    // Custom play order and play marks.
    {"AddPTTempoChangeForSwing_FromSelection_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.AddPTTempoChangeForSwing_FromSelection_WithDialog(); }},
    {"ComplexPlay_ShowInfo",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.ComplexPlay_ShowInfo(); }},
    {"MakeRenYiYanChangByTempo_FromCaret_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.MakeRenYiYanChangByTempo_FromCaret_WithDialog(); }},
    {"Operation_ComplexOrder_AddMeasureRangeFromSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ComplexOrder_AddMeasureRangeFromSelection(); }},
    {"Operation_ComplexOrder_Clear",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ComplexOrder_Clear(); }},
    {"Operation_ComplexOrder_DetailSetupWithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ComplexOrder_DetailSetupWithDialog(); }},
    {"Operation_ComplexPlay_DeleteAll",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ComplexPlay_DeleteAll(); }},
    {"Operation_MakeRenYiYanChangByAddNote_FromCaret_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_MakeRenYiYanChangByAddNote_FromCaret_WithDialog(); }},
    {"mnuComplexOrder_AddPiecesForLoopClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.mnuComplexOrder_AddPiecesForLoopClick(); }},

    // Inserting and adding.
    {"Operation_InsertAccompMarker_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_InsertAccompMarker_WithDialog(); }},
    {"Operation_InsertNote_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_InsertNote_WithDialog(); }},
    {"Operation_InsertReturn_WithDialog", nullptr}, // waits for the return dialog

    // Cleaning up.
    {"Operation_CheckAllAttachments_TooFar_2",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_CheckAllAttachments_TooFar_2(); }},
    {"Operation_Cleanup_AllArcs", nullptr}, // waits for the window's arc commands
    {"Operation_Cleanup_AllDocOptions",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Cleanup_AllDocOptions(); }},
    {"Operation_Cleanup_OutOfPage",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Cleanup_OutOfPage(); }},
    {"Operation_Cleanup_Section_Attachments",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Cleanup_Section_Attachments(); }},
    {"Operation_Cleanup_Section_Lyrics",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Cleanup_Section_Lyrics(); }},
    {"Operation_Cleanup_Section_Page",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Cleanup_Section_Page(); }},
    {"Operation_DeleteReturns_Selection_WithDialog_2", nullptr}, // waits for the delete-returns dialog's command
    {"Operation_MoveInto_OutOfPage",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_MoveInto_OutOfPage(); }},
    {"Operation_UpdatePaYin_Selection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_UpdatePaYin_Selection(); }},

    // The extend mode's menu.
    {"AttachBranch_AdjustLengthAndPos_Highlight", nullptr}, // waits for the window's temporary-voice editing
    {"Operation_AddAttachArc_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddAttachArc_CaretOrHighlight_WithDialog(); }},
    {"Operation_AddAttachDynamic_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddAttachDynamic_CaretOrHighlight_WithDialog(); }},
    {"Operation_AddAttachFangZi_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddAttachFangZi_CaretOrHighlight_WithDialog(); }},
    {"Operation_AddAttachOften_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddAttachOften_CaretOrHighlight_WithDialog(); }},
    {"Operation_AddVertLine_Highlight", nullptr}, // waits for the attachment adding commands
    {"Operation_System_RemoveGroupedBrace_Highlight", nullptr}, // waits for the window's brace commands
    {"PartNameList_CreateAndPopupMenu_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.PartNameList_CreateAndPopupMenu_Highlight(); }},
    {"WithinSymbolEdit_Transpose", nullptr}, // waits for the window's temporary-voice editing
    {"mnuPopExtend_Note_Attachments_MoveClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.mnuPopExtend_Note_Attachments_MoveClick(MoveDirectionFromName(C.Args.value(0))); }},
};

} // namespace

// The only way to the table from outside, since the table itself sits in the unnamed namespace.
std::span<const TKeyCommandEntry> WindowCommands_ContextMenus_StandardExtend()
{
    // The span takes its length from the array, so a new row needs no count changed anywhere. The
    // array has static storage, which keeps the span valid after the return.
    return cContextCommands_StandardExtend;
}
