// The main window's edit modes and the commands that work on the mode.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace
{

// Switches the main window between its four edit modes and runs commands that depend on the mode,
// such as selecting all, moving the highlight and continuous pasting. The tool button handlers and
// both toggles go through Operation_SetEditMode, which stores the mode and then updates menu
// marks, context menu, buttons, tool bars and status bar. The commands check the model or the mode
// first and return false without changing anything if they don't apply. The table of modes is
// indexed by the mode's value.
struct TrecEditModeItem
{
    TZvk4EditMode Mode;
    const char* MenuName;
    const char* ButtonName;
    const char* Caption;
};

// The lookups below index by mode and don't search the Mode field, so each row must stand at the
// position of its mode's value.
const TrecEditModeItem cEditModeItems[4] = {
    {emStandard, "mnuEditMode_Standard", "tbtnModeStandard", "标准模式"},
    {emExtend, "mnuEditMode_Extend", "tbtnModeExtend", "扩展模式"},
    {emPage, "mnuEditMode_Page", "tbtnModePage", "页面模式"},
    {emLayout, "mnuEditMode_Layout", "tbtnModeLayout", "排版模式"},
};

} // namespace

QAction* TFormZvk4Main::EditModeAction(TZvk4EditMode AMode) const
{
    // Keeps the index within the four rows; callers treat null as "no such item".
    if (AMode > emLayout)
        return nullptr;
    return MenuItem(QString::fromLatin1(cEditModeItems[AMode].MenuName));
}

QToolButton* TFormZvk4Main::EditModeButton(TZvk4EditMode AMode) const
{
    if (AMode > emLayout)
        return nullptr;
    return ToolButton(QString::fromLatin1(cEditModeItems[AMode].ButtonName));
}

// The full mode switch, also for the current mode: then selection and highlight stay while
// within-symbol editing and the continuous paste mode end and menu, buttons and the floating
// tool follow again.
bool TFormZvk4Main::Operation_SetEditMode(TZvk4EditMode AEditMode)
{
    // There may be no model; the mode switch still goes ahead and only the within-symbol step is
    // skipped.
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (model && model->InternalStatus.WithinSymbolEditStatusInfo.bEnable)
    {
        // Within-symbol editing ends: the status goes back to its defaults, the edited symbol
        // loses its mark and the highlight is cleared.
        model->WithinSymbolEdit_Disable();
        Redraw_Fast(false);
    }
    // Must come before UpdatePopMenu, which takes no mode and reads the stored FEditMode.
    SetEditMode(AEditMode);
    ContinuePastesMode_Exit(false);
    // All four marks are cleared before one is set, so the previous mode needn't be known and
    // exactly the new one stays marked.
    for (const TZvk4EditMode mode : {emStandard, emExtend, emPage, emLayout})
        if (QAction* action = EditModeAction(mode))
            action->setChecked(false);
    if (QAction* action = EditModeAction(AEditMode))
        action->setChecked(true);
    UpdatePopMenu();
    // A button built from the table is down through its action.
    const auto setDown = [](QToolButton* AButton, bool bDown)
    {
        // Sets the action as well as the button, so a button without a default action is handled
        // too and one with an action can't differ from it.
        if (AButton->defaultAction())
            AButton->defaultAction()->setChecked(bDown);
        AButton->setChecked(bDown);
    };
    for (const TZvk4EditMode mode : {emStandard, emExtend, emPage, emLayout})
        if (QToolButton* button = EditModeButton(mode))
            setDown(button, false);
    if (QToolButton* button = EditModeButton(AEditMode))
        setDown(button, true);
    Operation_SetToolBarVisible(AEditMode);
    FloatTool_FollowEditMode();
    UpdateStatusBar_EditMode();
    return true;
}

bool TFormZvk4Main::Operation_ToggleEditMode()
{
    // Cycles standard, extend, page, layout and back to standard; the default branch handles
    // layout.
    switch (FEditMode)
    {
    case emStandard: return Operation_SetEditMode(emExtend);
    case emExtend: return Operation_SetEditMode(emPage);
    case emPage: return Operation_SetEditMode(emLayout);
    default: return Operation_SetEditMode(emStandard);
    }
}

bool TFormZvk4Main::Operation_ToggleEditMode_StandardAndExtend()
{
    // From page or layout mode this leads to standard, since only standard mode leads to extend.
    return Operation_SetEditMode(EditMode_IsStandard(FEditMode) ? emExtend : emStandard);
}

void TFormZvk4Main::tbtnModeStandardClick()
{
    Operation_SetEditMode(emStandard);
}

void TFormZvk4Main::tbtnModeExtendClick()
{
    Operation_SetEditMode(emExtend);
}

void TFormZvk4Main::tbtnModePageClick()
{
    Operation_SetEditMode(emPage);
}

void TFormZvk4Main::tbtnModeLayoutClick()
{
    Operation_SetEditMode(emLayout);
}

bool TFormZvk4Main::Operation_SelectAll()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Select all works in standard and layout mode only; elsewhere, or without a model, the
    // selection stays as it was.
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    SetSelection(model->GetSelectionForAll());
    Redraw_Fast(false);
    return true;
}

// --- extend-mode highlight steps ----------------------------------------------------------------

bool TFormZvk4Main::Operation_MoveHighlight_BasicSymbol(bool bToLeft)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4Highlight moved;
    // The model fills in the target while it checks the move, so moved is used only after a true
    // result. At a refused move the highlight stays.
    if (!model || !model->CanMoveHighlight_BasicSymbol(bToLeft ? mdLeft : mdRight, moved))
        return false;
    SetHighlight(moved);
    Redraw_Fast(false);
    return true;
}

bool TFormZvk4Main::Operation_SetHighlightToNextNote()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    if (model->Highlight_IsLyric())
        return false;
    // The highlighted basic symbol, or the one a highlighted attach symbol hangs on.
    const int start = model->GetBasicIndexOfHighlight();
    // If no start or no further note is found, this default highlight is set and the result is
    // still true, so true doesn't mean that a note was reached.
    TrecZvk4Highlight next;
    if (start >= 0)
    {
        // Searching from start + 1 leaves out the current symbol: with the highlight at index 4
        // the search begins at 5. Starting at 4 could find the same note again.
        const int note = model->FindNote(start + 1, TQXRange(0, model->Basic_GetCount()), false);
        if (note >= 0)
            next.InitializeToBasic(note);
    }
    SetHighlight(next);
    Redraw_Fast(false);
    return true;
}

bool TFormZvk4Main::ContinuePastesMode_Enter(bool bShowMessage)
{
    if (!EditMode_IsExtend(FEditMode))
        return false;
    // Read before the flag is set, so the message can tell entering the mode from being in it
    // already.
    const bool bWasOn = bContinuePastesMode;
    bContinuePastesMode = true;
    if (bShowMessage)
    {
        const QString body = QStringLiteral(
            "此模式下，每次鼠标点击某个音符，都将会自动给该音符进行粘贴操作.\r\n\r\n按Esc键，将会退出连续粘贴模式.\r\n\r\n"
            "举例。假设已经给某个音符添加了吐音符号T，点击符号T，按Ctrl+C复制，然后点击下一个音符，将会自动给被点击的音符粘贴符号T。\r\n");
        ShowMessage((bWasOn ? QStringLiteral("本来就是连续粘贴模式。\r\n\r\n") : QStringLiteral("已经进入连续粘贴模式.\r\n\r\n"))
                    + body);
    }
    return true;
}

void TFormZvk4Main::ContinuePastesMode_Toggle()
{
    // Outside extend mode, entering is refused, so the toggle then leaves the mode off.
    if (bContinuePastesMode)
        ContinuePastesMode_Exit(true);
    else
        ContinuePastesMode_Enter(true);
}
