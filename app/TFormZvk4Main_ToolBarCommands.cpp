/*
 * Ties the tool buttons' command names to code on the main window. Each entry pairs a name with a
 * lambda that receives the window and the command; most just forward to a handler and return its
 * result, which tells the caller whether the click did something. Where a handler wants numbers,
 * the lambda first parses them from the command's text arguments and refuses bad ones, and where a
 * handler returns nothing it reports success itself. Buttons that only open a menu are written
 * with a macro that builds the name and the call from one string. The table is handed out whole,
 * as a span.
 */
#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

#include <QToolButton>

namespace
{

using C = TrecZvk4KeyCommand;

// A button whose click drops its menu down.
#define DROPDOWN_BUTTON(Button, Menu)                                                                                   \
    {Button "Click", [](TFormZvk4Main& F, const C&) { return F.ToolButton_DropDown(QStringLiteral(Button), QStringLiteral(Menu)); }}

// The commands only the tool buttons run. An entry without a function does nothing yet; its
// comment names what builds it.
const TKeyCommandEntry cToolBarCommands[] = {
    // The main tool bar.
    {"tbtnHelpClick", [](TFormZvk4Main& F, const C&) { return F.tbtnHelpClick(); }},
    {"tbtnOpenFileClick", [](TFormZvk4Main& F, const C&) { return F.tbtnOpenFileClick(); }},
    {"tbtnExportAndPrintClick", [](TFormZvk4Main& F, const C&) { return F.tbtnExportAndPrintClick(); }},
    {"tbtnEditTitleBlockClick", [](TFormZvk4Main& F, const C&) { return F.tbtnEditTitleBlockClick(); }},
    {"tbtnUndoClick", [](TFormZvk4Main& F, const C&) { return F.tbtnUndoClick(); }},
    {"tbtnShowFloatToolClick", [](TFormZvk4Main& F, const C&) { return F.tbtnShowFloatToolClick(); }},
    {"tbtnShowOperationPanelClick", [](TFormZvk4Main& F, const C&) { return F.tbtnShowOperationPanelClick(); }},
    DROPDOWN_BUTTON("tbtnHighlightedMode", "DropdonwMenu_HighlightedModeGroup"),
    {"tbtnSetupDocOptionsClick", [](TFormZvk4Main& F, const C&) { return F.tbtnSetupDocOptionsClick(); }},

    // The note buttons and the standard tool bars.
    {"SetNoteButtonOctaveShift",
     [](TFormZvk4Main& F, const C& A)
     {
         // Args.value(0) gives an empty string when the argument is missing, and toInt then clears
         // bOk just as it does for text that is no number. In both cases the shift stays as it
         // was. A number such as 3 parses, but SetNoteButtonOctaveShift refuses it because its
         // range is -2..2.
         bool bOk = false;
         const int shift = A.Args.value(0).toInt(&bOk);
         return bOk && F.SetNoteButtonOctaveShift(shift);
     }},
    {"tbtnModeStandard_BasicSymbol_NoteButtonOctaveShiftClick",
     [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BasicSymbol_NoteButtonOctaveShiftClick(); }},
    {"tbtnModeStandard_BasicSymbol_Note_MouseDown",
     [](TFormZvk4Main& F, const C& A)
     {
         // Each number needs its own flag, because toInt returns 0 on failure and 0 is also a
         // usable octave. With the single argument "5" the digit parses but the octave does not,
         // so the handler is not called and no note is entered.
         bool bDigit = false;
         bool bOctave = false;
         const int digit = A.Args.value(0).toInt(&bDigit);
         const int octave = A.Args.value(1).toInt(&bOctave);
         return bDigit && bOctave && F.tbtnModeStandard_BasicSymbol_Note_MouseDown(digit, octave);
     }},
    {"tbtnModeStandard_BasicSymbol_Note_MouseUp",
     [](TFormZvk4Main& F, const C&)
     {
         // The handler returns nothing, so the entry answers true itself; otherwise letting the
         // button go would look like a command that failed.
         F.tbtnModeStandard_BasicSymbol_Note_MouseUp();
         return true;
     }},
    {"tbtnModeStandard_BasicSymbol_Note_RestClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BasicSymbol_Note_RestClick(); }},
    {"tbtnModeStandard_BasicSymbol_Note_XClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BasicSymbol_Note_XClick(); }},
    {"tbtnModeStandard_BasicSymbol_Note_2thUpClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BasicSymbol_Note_2thUpClick(); }},
    {"tbtnModeStandard_BasicSymbol_Note_2thDownClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BasicSymbol_Note_2thDownClick(); }},
    {"tbtnModeStandard_BasicSymbol_AccompStartClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BasicSymbol_AccompStartClick(); }},
    {"tbtnModeStandard_BasicSymbol_AccompEndClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BasicSymbol_AccompEndClick(); }},
    {"tbtnModeStandard_BasicSymbol_HideClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BasicSymbol_HideClick(); }},
    {"tbtnModeStandard_BackspaceClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeStandard_BackspaceClick(); }},
    {"Operation_InsertSymbol_ShengLueHao", [](TFormZvk4Main& F, const C&) { return F.Operation_InsertSymbol_ShengLueHao(); }},
    {"tbtnToolBarModeStandard_Buttons_SetDurationClick",
     [](TFormZvk4Main& F, const C&)
     {
         // This handler takes the button widget as its argument, so the button is looked up by
         // name on each call. The lookup gives null when the window has no such button, and the
         // entry reports true whatever the handler does.
         F.tbtnToolBarModeStandard_Buttons_SetDurationClick(F.ToolButtonWidget(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDuration")));
         return true;
     }},
    {"tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick",
     [](TFormZvk4Main& F, const C&)
     {
         // Same pattern as the duration button: the name passed here must match the object name of
         // the button or of its default action, or the handler receives null.
         F.tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick(F.ToolButtonWidget(QStringLiteral("tbtnToolBarModeStandard_Buttons_ToggleDVGroup")));
         return true;
     }},
    DROPDOWN_BUTTON("tbtnToolBarModeStandard_Buttons_Notes", "DropdownMenu_Notes"),
    DROPDOWN_BUTTON("tbtnToolBarModeStandard_Buttons_GraceAndChord", "DropdownMenu_GraceAndChord"),
    DROPDOWN_BUTTON("tbtnToolBarModeStandard_Buttons_ArcAndFangZi", "DropdownMenu_ArcAndFangiZi"),
    {"tbtnToolBarModeStandard_Buttons_LyricsClick", [](TFormZvk4Main& F, const C&) { return F.tbtnToolBarModeStandard_Buttons_LyricsClick(); }},
    DROPDOWN_BUTTON("tbtnToolBarModeStandard_Buttons_Text", "DropdownMenu_Text"),
    DROPDOWN_BUTTON("tbtnToolBarModeStandard_Buttons_AttachBranch", "DropdownMenu_AttachBranch"),
    DROPDOWN_BUTTON("tbtnToolBarModeStandard_Buttons_DongTaiPu", "DropdownMenu_DongTaiPu"),
    {"tbtnModeStandard_Buttons_TextToNotesClick", nullptr}, // waits for the text-to-score window
    DROPDOWN_BUTTON("tbtnModeStandard_Buttons_More", "PopupMenu_StandardMode"),

    // The extend-mode tool bars.
    {"Operation_AddAttachDynamic_Highlight", nullptr}, // waits for the crescendo and diminuendo marks
    DROPDOWN_BUTTON("tbtnModeExtend_Buttons_AttachArc", "DropdownMenu_AttachArc"),
    DROPDOWN_BUTTON("tbtnModeExtend_Buttons_AttachFangZi", "DropdownMenu_AttachFangZi"),
    DROPDOWN_BUTTON("tbtnModeExtend_Buttons_AttachText", "DropdownMenu_AttachText"),
    DROPDOWN_BUTTON("tbtnModeExtend_Buttons_AttachExtend", "DropdownMenu_AttachExtend"),
    {"tbtnModeExtend_Buttons_NoteMenuClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeExtend_Buttons_NoteMenuClick(); }},
    {"tbtnModeExtend_Buttons_EditLyricVerseClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeExtend_Buttons_EditLyricVerseClick(); }},
    {"tbtnModeExtend_Buttons_EditSingleLyricClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeExtend_Buttons_EditSingleLyricClick(); }},
    {"tbtnModeExtend_Buttons_VertMoveHighlightLyric_UpClick",
     [](TFormZvk4Main& F, const C&) { return F.tbtnModeExtend_Buttons_VertMoveHighlightLyricClick(false); }},
    {"tbtnModeExtend_Buttons_VertMoveHighlightLyric_DownClick",
     [](TFormZvk4Main& F, const C&) { return F.tbtnModeExtend_Buttons_VertMoveHighlightLyricClick(true); }},
    {"tbtnModeExtend_Buttons_LastOperationClick",
     [](TFormZvk4Main& F, const C&) { return F.RepeatLastOperationOfMenu(QStringLiteral("DropdownMenu_LastOperation_E")); }},
    DROPDOWN_BUTTON("tbtnModeExtend_Buttons_More", "PopupMenu_ExtendMode"),

    // The layout-mode tool bars.
    {"tbtnModeLayout_Buttons1_AverageMeasuresClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeLayout_Buttons1_AverageMeasuresClick(); }},
    {"Operation_ScatterBarlines_KeepWidth_SelectedLines", nullptr}, // waits for the barline alignment of lines
    {"tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeIntoClick",
     [](TFormZvk4Main& F, const C&) { return F.tbtnModeLayout_Buttons1_AdjustMeasureCountClick(true); }},
    {"tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOutClick",
     [](TFormZvk4Main& F, const C&) { return F.tbtnModeLayout_Buttons1_AdjustMeasureCountClick(false); }},
    {"tbtnModeLayout_Buttons1_HorzSpacingClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeLayout_Buttons1_HorzSpacingClick(); }},
    {"tbtnModeLayout_Buttons1_DecreaseHorzLocationClick",
     [](TFormZvk4Main& F, const C&) { return F.tbtnModeLayout_Buttons1_HorzLocationClick(true); }},
    {"tbtnModeLayout_Buttons1_IncreaseHorzLocationClick",
     [](TFormZvk4Main& F, const C&) { return F.tbtnModeLayout_Buttons1_HorzLocationClick(false); }},
    {"tbtnModeLayout_Buttons2_KeepWidthClick", [](TFormZvk4Main& F, const C&) { return F.tbtnModeLayout_Buttons2_KeepWidthClick(); }},
    {"AdjustRightlineSpacingForToolBarButton",
     [](TFormZvk4Main& F, const C& A)
     {
         // A number, or the menu whose checked item (4th to 8th) gives the interval.
         bool bOk = false;
         // bOk decides between the two forms of the argument: a number is used as the index
         // itself, and anything else, a missing argument included, leads to the menu's check
         // marks.
         int index = A.Args.value(0).toInt(&bOk);
         if (!bOk)
         {
             // The order matters, since an item's position plus 3 is its index: the 4th gives 3,
             // the 6th gives 5 and the 8th gives 7. An item added in the middle would move the
             // indexes of those after it.
             static const char* const cItems[] = {"PopupMenu_AdjustRightlineSpacing_4th", "PopupMenu_AdjustRightlineSpacing_5th",
                                                  "PopupMenu_AdjustRightlineSpacing_6th", "PopupMenu_AdjustRightlineSpacing_7th",
                                                  "PopupMenu_AdjustRightlineSpacing_8th"};
             // Replaces the 0 that the failed toInt left behind, so with no item checked the 4th
             // is used.
             index = 3;
             // The loop does not stop at the first hit, so if several items were checked the last
             // one would count: with the 4th and the 6th checked, the index is 5.
             for (int i = 0; i < int(std::size(cItems)); ++i)
                 if (F.ToolButtonIsDown(QString::fromLatin1(cItems[i])))
                     index = 3 + i;
         }
         // The keep-width button is read at the moment of the click and passed on as a plain flag.
         // If neither an action nor a button of that name exists, ToolButtonIsDown gives false and
         // the width is not kept.
         return F.AdjustRightlineSpacingForToolBarButton(index, F.ToolButtonIsDown(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth")));
     }},
    DROPDOWN_BUTTON("ToolBarModeLayout_Buttons1_More", "PopupMenu_LayoutMode"),

    // The page-mode tool bar.
    {"Operation_AddQRCode_WithDialog", [](TFormZvk4Main& F, const C&) { return F.Operation_AddQRCode_WithDialog(); }},
    DROPDOWN_BUTTON("tbtnModePage_More", "PopupMenu_PageMode"),
};

#undef DROPDOWN_BUTTON

} // namespace

// Gives the caller a view of the table without copying it. The array has static storage, so the
// span stays valid for as long as the program runs, and its length comes from the array type, so a
// new entry needs no count to be changed.
std::span<const TKeyCommandEntry> WindowCommands_ToolBars()
{
    return cToolBarCommands;
}
