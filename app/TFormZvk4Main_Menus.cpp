// The window's menus and tool bars built from the menu table: the keys of the items, showing
// and hiding the tool bars with the main menu, the mode's context menu and the hints.

#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPalette>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

// Builds the window's menus, tool bars and buttons once from tables and then keeps them in step
// with the edit mode and the options. CreateMenusFromTable creates FMenuBuilder, and the other
// methods find their items through it by name; until then the lookups give null, so callers test
// each result. The edit mode picks the tool bars through ModeToolBars and the context menu through
// UpdatePopMenu. FbMainMenuAttached records whether bars and main menu are shown, and the toggle
// reads it. If this hook is set, its tables replace the built-in ones.
std::function<std::vector<std::span<const TrecZvk4MenuItemDef>>()> TFormZvk4Main::MenuTableHook;

namespace
{

// The keys the window gives its items at creation, replacing those the rows store.
const TrecZvk4ShortCutDef cShortCuts[] = {
    // Main menu.
    {"mnuRedo", "Ctrl+Shift+Z"},
    {"mnuSaveAs", "Ctrl+Shift+S"},
    {"mnuSetHorzSpacingFavoriteToVeryNarrow", "Ctrl+Alt+1"},
    {"mnuSetHorzSpacingFavoriteToNarrow", "Ctrl+Alt+2"},
    {"mnuSetHorzSpacingFavoriteToNormal", "Ctrl+Alt+3"},
    {"mnuSetHorzSpacingFavoriteToWidely", "Ctrl+Alt+4"},
    {"mnuSetHorzSpacingFavoriteToVeryWidely", "Ctrl+Alt+5"},
    {"mnuSetHorzSpacingFavoriteToLinear", "Ctrl+Alt+6"},
    {"mnuSetHorzSpacingFavoriteToSameGap", "Ctrl+Alt+7"},
    {"mnuSetVertSpacingFavoriteToNarrow", "Ctrl+Alt+8"},
    {"mnuSetVertSpacingFavoriteToNormal", "Ctrl+Alt+9"},
    {"mnuSetVertSpacingFavoriteToWidely", "Ctrl+Alt+0"},
    {"mnuViewPanel_FavoriteKeys", "Alt+G"},
    {"mnuViewVirtualKB", "Alt+J"},
    // Standard mode's context menu.
    {"mnuPopStandard_ZoomIn", "Ctrl+Equals"},
    {"mnuPopStandard_ZoomOut", "Ctrl+Minus"},
    {"mnuPopStandard_EditCurrParagraphAttribute", "Alt+Enter"},
    {"mnuPopStandard_Add_BarNumber_Caret", "Ctrl+Shift+B"},
    {"mnuPopStandard_Insert_RestMeasures", "Alt+R"},
    {"mnuPopStandard_Insert_MultiMeasureLongRest", "Ctrl+Shift+R"},
    {"mnuPopStandard_Insert_ToggleSelectionAccompMarker", "9"},
    {"mnuPopStandard_AddComplexPlaySymbol_Add", "Ctrl+Shift+T"},
    {"mnuPopStandard_Add_HuanQi", "Shift+V"},
    {"mnuPopStandard_Others_Copy2", "Ctrl+Shift+C"},
    {"mnuPopStandard_Others_Cut2", "Ctrl+Shift+X"},
    {"mnuPopStandard_Others_Paste2", "Ctrl+Shift+V"},
    // Extend mode's context menu.
    {"mnuPopExtend_Note_ConvertTo_HideAndAddAttachText", "Ctrl+Shift+M"},
    {"mnuPopExtend_Note_Attachments_Copy", "Ctrl+Shift+C"},
    {"mnuPopExtend_Note_Attachments_Cut", "Ctrl+Shift+X"},
    {"mnuPopExtend_Note_Attachments_Paste", "Ctrl+Shift+V"},
    {"mnuPopExtend_Note_Attachments_Move_Left", "Ctrl+Shift+Left"},
    {"mnuPopExtend_Note_Attachments_Move_Right", "Ctrl+Shift+Right"},
    {"mnuPopExtend_Note_Attachments_Move_Up", "Ctrl+Shift+Up"},
    {"mnuPopExtend_Note_Attachments_Move_Down", "Ctrl+Shift+Down"},
    {"mnuPopExtend_Note_Attachments_Remove", "Ctrl+Shift+Delete"},
    {"mnuPopExtend_Note_ConvertTo_CoreSymbolDrumPitch", "Ctrl+Shift+G"},
    {"mnuPopExtend_Note_AddComplexPlaySymbol", "Ctrl+Shift+T"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up", "Ctrl+Up"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down", "Ctrl+Down"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine", "Ctrl+Shift+Up"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine", "Ctrl+Shift+Down"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_All", "Alt+Up"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_All", "Alt+Down"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine_All", "Shift+Alt+Up"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine_All", "Shift+Alt+Down"},
    {"mnuPopExtend_Lyric_MoveLeft", "Ctrl+Left"},
    {"mnuPopExtend_Lyric_MoveRight", "Ctrl+Right"},
    {"mnuPopExtend_Lyric_MergeToLeftLyric", "Shift+Left"},
    {"mnuPopExtend_Lyric_BreakLyricVerse", "Alt+Right"},
    {"mnuPopExtend_Lyric_AddHuaKuoHao_Left", "Ctrl+Shift+E"},
    {"mnuPopExtend_Lyric_AddBiaoDian_Remove", "0"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", "1"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao", "2"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao", "3"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao", "4"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao", "5"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao", "6"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao", "7"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao", "8"},
    {"mnuPopExtend_Lyric_AddPrefix", "Q"},
    {"mnuPopExtend_PartName_Toggle_Decrease", "PageUp"},
    {"mnuPopExtend_PartName_Toggle_Increase", "PageDown"},
    {"mnuPopExtend_ZoomIn", "Ctrl+Equals"},
    {"mnuPopExtend_ZoomOut", "Ctrl+Minus"},
    {"mnuPopExtend_Brace_Update", "A"},
    {"mnuPopExtend_Brace_AddSolidLineToBarline", "B"},
    {"mnuPopExtend_Brace_AddRepeatDots", "C"},
    {"mnuPopExtend_Brace_RemoveSolidLinesAndRepeatDots", "D"},
    {"mnuPopExtend_Brace_AddExtraLine_1Part", "E"},
    {"mnuPopExtend_Brace_AddExtraLine_2Part", "F"},
    {"mnuPopExtend_Brace_RemoveExtraLine", "G"},
    {"mnuPopExtend_Brace_AddVertLine", "I"},
    {"mnuPopExtend_Brace_AddGroupedBrace", "H"},
    {"mnuPopExtend_Brace_RemoveGroupedBrace", "J"},
    {"mnuPopExtend_AttachBranch_AdjustWidth_Inc", "Ctrl+Right"},
    {"mnuPopExtend_AttachBranch_AdjustWidth_Dec", "Ctrl+Left"},
    // Page and layout modes' context menus.
    {"mnuPopPage_ZoomIn", "Ctrl+Equals"},
    {"mnuPopPage_ZoomOut", "Ctrl+Minus"},
    {"mnuPopLayout_ParagraphIndent_Decrease", "Ctrl+Shift+M"},
    {"mnuPopLayout_ParagraphIndent_Modify", "Alt+M"},
    {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase", "Space"},
    {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Decrease", "Shift+Space"},
    {"mnuPopLayout_EditParagraphAttribute", "Alt+Enter"},
    {"mnuPopLayout_ZoomIn", "Ctrl+Equals"},
    {"mnuPopLayout_ZoomOut", "Ctrl+Minus"},
    // Drop-down menus.
    {"DropdownMenu_Notes_SetDuration", "Tab"},
    {"DropdownMenu_Notes_DurationGroup", "Space"},
    {"DropdownMenu_Notes_DurationUp", "Ctrl+Right"},
    {"DropdownMenu_Notes_DurationDown", "Ctrl+Left"},
    {"DropdownMenu_Notes_ToggleUnderlines", "Shift+Minus"},
    {"DropdownMenu_Notes_Accidental_None", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Sharp", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Flat", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Natural", "Shift+3"},
    {"DropdownMenu_Notes_Up2th", "Ctrl+Up"},
    {"DropdownMenu_Notes_Down2th", "Ctrl+Down"},
    {"DropdownMenu_Notes_UpHalf", "Ctrl+Shift+Up"},
    {"DropdownMenu_Notes_DownHalf", "Ctrl+Shift+Down"},
    {"DropdownMenu_Notes_Up8th", "Grave"},
    {"DropdownMenu_Notes_Down8th", "Shift+Grave"},
    {"DropdownMenu_Notes_SetUnderlineCount_None", "Alt+0"},
    {"DropdownMenu_Notes_SetUnderlineCount_1", "Alt+1"},
    {"DropdownMenu_Notes_SetUnderlineCount_2", "Alt+2"},
    {"DropdownMenu_Notes_SetUnderlineCount_3", "Alt+3"},
    {"DropdownMenu_Notes_SetUnderlineCount_4", "Alt+4"},
    {"DropdownMenu_Notes_UnderlineConnect_Auto", "Shift+Alt+Semicolon"},
    {"DropdownMenu_Notes_UnderlineConnect_Yes", "Shift+Alt+K"},
    {"DropdownMenu_Notes_UnderlineConnect_No", "Shift+Alt+L"},
    {"DropdownMenu_Notes_Hide_All", "Shift+Alt+Period"},
    {"DropdownMenu_Notes_Hide_None", "Shift+Alt+Comma"},
    {"DropdownMenu_Notes_Hide_DetailSetup", "Ctrl+Shift+H"},
    {"DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", "Ctrl+Alt+F4"},
    {"DropdownMenu_ArcAndFangiZi_AttachArc_AddRight", "Shift+Alt+F4"},
    {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", "Ctrl+Alt+F6"},
    {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight", "Shift+Alt+F6"},
    {"DropdownMenu_Lyric_BreakLyricVerseEveryMeasure", "Shift+Alt+F8"},
    {"DropdownMenu_Text_AddBarNumber_Caret", "Ctrl+Shift+B"},
    {"DropdownMenu_Text_AddComplexPlaySymbol", "Ctrl+Shift+T"},
    {"DropdownMenu_Text_FavoriteKeys", "Alt+G"},
    {"DropdownMenu_Meters_Freedom", "Ctrl+0"},
    {"DropdownMenu_Meters_1_4", "Ctrl+1"},
    {"DropdownMenu_Meters_2_4", "Ctrl+2"},
    {"DropdownMenu_Meters_3_4", "Ctrl+3"},
    {"DropdownMenu_Meters_4_4", "Ctrl+4"},
    {"DropdownMenu_Meters_3_8", "Ctrl+5"},
    {"DropdownMenu_Meters_6_8", "Ctrl+6"},
    {"DropdownMenu_Meters_12_8", "Ctrl+7"},
    {"DropdownMenu_Meters_9_8", "Ctrl+9"},
    {"DropdownMenu_Brace_IndentThenBraceThenAlignLines", "Alt+F7"},
    {"DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", "Ctrl+Alt+F7"},
    {"DropdownMenu_Brace_RestoreToSinglePart", "Shift+Alt+F7"},
    {"DropdownMenu_Brace_ReformatSystemLine_Simple", "Ctrl+Shift+D"},
    {"DropdownMenu_AttachExtend_ContinuePasteMode", "Alt+R"},
    {"DropdownMenu_AttachExtend_FavoriteKeys", "Alt+G"},
    {"DropdownMenu_AttachFangZi_AddRight", "Shift+Alt+F6"},
    {"DropdownMenu_AttachArc_AddFull", "Ctrl+Alt+F4"},
    {"DropdownMenu_AttachArc_AddRight", "Shift+Alt+F4"},
    {"DropdownMenu_HorzSpacingFavorite_VeryNarrow", "Ctrl+Alt+1"},
    {"DropdownMenu_HorzSpacingFavorite_Narrow", "Ctrl+Alt+2"},
    {"DropdownMenu_HorzSpacingFavorite_Normal", "Ctrl+Alt+3"},
    {"DropdownMenu_HorzSpacingFavorite_Widely", "Ctrl+Alt+4"},
    {"DropdownMenu_HorzSpacingFavorite_VeryWidely", "Ctrl+Alt+5"},
    {"DropdownMenu_HorzSpacingFavorite_Linear", "Ctrl+Alt+6"},
    {"DropdownMenu_HorzSpacingFavorite_SameGap", "Ctrl+Alt+7"},
    {"DropdownMenu_VertSpacingFavorite_Narrow", "Ctrl+Alt+8"},
    {"DropdownMenu_VertSpacingFavorite_Normal", "Ctrl+Alt+9"},
    {"DropdownMenu_VertSpacingFavorite_Widely", "Ctrl+Alt+0"},
};

// The tool bars each edit mode shows, besides the main tool bar.
QStringList ModeToolBars(TZvk4EditMode AEditMode)
{
    // Standard mode has no case of its own: it takes the default branch, as does a value outside
    // the four modes, so the list is never empty.
    switch (AEditMode)
    {
    case emExtend:
        return {QStringLiteral("ToolBarModeExtend_BasicSymbols"), QStringLiteral("ToolBarModeExtend_Buttons")};
    case emPage: return {QStringLiteral("ToolBarModePage")};
    case emLayout:
        return {QStringLiteral("ToolBarModeLayout_Buttons1"), QStringLiteral("ToolBarModeLayout_Buttons2")};
    default:
        return {QStringLiteral("ToolBarModeStandard_BasicSymbols"), QStringLiteral("ToolBarModeStandard_Buttons")};
    }
}

// Indexed by the numeric value of TZvk4EditMode, so the order has to stay standard, extend, page,
// layout. UpdatePopMenu checks the range before it reads here.
const char* const cModePopupMenus[4] = {"PopupMenu_StandardMode", "PopupMenu_ExtendMode", "PopupMenu_PageMode",
                                        "PopupMenu_LayoutMode"};

// The buttons that drop their menus on a click while the window asks so.
const char* const cDropdownOnClickButtons[] = {"tbtnEditTitleBlock", "tbtnToolBarModeStandard_Buttons_Lyrics",
                                               "tbtnToolBarModeStandard_Buttons_MultiParts"};

// Drawing stays off while tool bars come and go.
class TUpdatesLock
{
public:
    // Remembers the earlier state instead of assuming that drawing was on. With two locks nested
    // on one widget, the inner one restores "off" and only the outer one turns drawing on again.
    explicit TUpdatesLock(QWidget* AWidget) : FWidget(AWidget), FbWasEnabled(AWidget->updatesEnabled())
    {
        FWidget->setUpdatesEnabled(false);
    }
    // Runs at the end of the scope, also on an early return or an exception, so the widget isn't
    // left without drawing.
    ~TUpdatesLock() { FWidget->setUpdatesEnabled(FbWasEnabled); }
    // Copying is barred because a copy would restore the state a second time, perhaps while
    // another lock still needs drawing off.
    TUpdatesLock(const TUpdatesLock&) = delete;
    TUpdatesLock& operator=(const TUpdatesLock&) = delete;

private:
    // Not owned; the widget has to outlive the lock, since the destructor still calls it.
    QWidget* FWidget;
    bool FbWasEnabled;
};

// A note button inserts and sounds its note when pressed and ends the sound when released
// (a plain click would run its command only on release and leave the note sounding).
class TNoteButtonPressFilter : public QObject
{
public:
    // The button becomes the filter's parent, so the filter is deleted together with it and needs
    // no other owner. What ARelease captures must live as long as the button.
    TNoteButtonPressFilter(QToolButton* AButton, std::function<void()> ARelease)
        : QObject(AButton), FButton(AButton), FRelease(std::move(ARelease))
    {
    }

protected:
    // Returning true swallows the event, so the button's own click handling doesn't run and can't
    // trigger the action a second time. Returning false lets the event go on to the button as
    // usual.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        // Just press and release pass this test, which also makes the cast to QMouseEvent below
        // valid.
        if (AWatched != FButton || (AEvent->type() != QEvent::MouseButtonPress && AEvent->type() != QEvent::MouseButtonRelease))
            return false;
        if (static_cast<QMouseEvent*>(AEvent)->button() != Qt::LeftButton)
            return false;
        if (AEvent->type() == QEvent::MouseButtonPress)
        {
            // The button doesn't see the press itself, so its pressed look is set by hand. The
            // same state tells the release branch that a press came before it.
            FButton->setDown(true);
            // The command runs right here on the press. An action that is missing or disabled is
            // passed over, while the button still goes down and the release callback still
            // follows.
            if (QAction* action = FButton->defaultAction(); action && action->isEnabled())
                action->trigger();
        }
        else if (FButton->isDown())
        {
            // Reached only while the button is down, so a release with no press before it doesn't
            // call FRelease. The button is raised first, then the sound is ended.
            FButton->setDown(false);
            FRelease();
        }
        return true;
    }

private:
    QToolButton* FButton;
    // Called once for each left-button release that finds the button down; it must not be empty,
    // as it is called without a test.
    std::function<void()> FRelease;
};

} // namespace

// Collects the tables in the order in which they are handed to the builder. The spans only refer
// to the rows, so the rows must stay alive while the builder uses them.
std::vector<std::span<const TrecZvk4MenuItemDef>> TFormZvk4Main::MenuTables()
{
    // A hook that is set supplies the whole list; its tables aren't merged with the ones below.
    if (MenuTableHook)
        return MenuTableHook();
    return {MenuTable_MainMenu(),
            MenuTable_ToolBars(),
            MenuTable_DropdownMenus_MainExtendLayout(),
            MenuTable_DropdownMenus_Standard(),
            MenuTable_ContextMenus_StandardExtend(),
            MenuTable_ContextMenus_PageLayoutText()};
}

// The span points at a constant array with static lifetime, so callers may keep it.
std::span<const TrecZvk4ShortCutDef> TFormZvk4Main::ShortCutTable()
{
    return cShortCuts;
}

// The order matters: items must be built before they get keys, are cloned or are looked up by
// name, and the mode, hint and image updates need the finished bars and buttons.
void TFormZvk4Main::CreateMenusFromTable()
{
    // A second call does nothing, so items aren't built twice and the note buttons don't get a
    // second event filter, which would stay on them beside the first.
    if (FMenuBuilder)
        return;
    // Chosen items come back to the window through this callback, which passes their command to
    // RunKeyCommand. It captures the window, so the builder must not outlive it.
    FMenuBuilder = std::make_unique<TZvk4MenuBuilder>(*this, [this](const TrecZvk4KeyCommand& C) { RunKeyCommand(C); });
    // A command counts as bound if it is in the full list and not in the unbound one. With A, B
    // and C in all and B in unbound, the builder gets true for A and C and false for B.
    const QStringList all = KeyCommands_All();
    const QStringList unbound = KeyCommands_Unbound();
    QSet<QString> bound(all.begin(), all.end());
    for (const QString& name : unbound)
        bound.remove(name);
    // The test refers to the local set, so it is valid only during this call and must not be kept
    // for later.
    FMenuBuilder->Build(MenuTables(), [&bound](const QString& ACommand) { return bound.contains(ACommand); });
    // Has to follow Build, because it replaces the keys that the table rows gave to items that now
    // exist.
    SetShortCut();
    // The highlighted-mode drop-down gets its items from the main menu's group. The target name is
    // spelled this way in UpdateHMI_HighlightedMode too; changing it in one place would break the
    // lookup in the other.
    FMenuBuilder->CloneItems(PopupMenuByName(QStringLiteral("mnuHighlightedModeGroup")),
                             {QStringLiteral("DropdonwMenu_HighlightedModeGroup")});
    FindMenuMembers();
    // Sets the starting state for ToggleToolBarAndMainMenu, so that its first call hides the bars.
    FbMainMenuAttached = true;
    Operation_SetToolBarVisible(FEditMode);
    UpdatePopMenu();
    SetupToolButtonHints();
    UpdateNoteButtonImages();
    // Buttons the tables give no hint show a short caption of ours instead of an empty gap.
    static const std::pair<const char*, const char*> cOwnCaptions[] = {
        {"tbtnToolBarModeStandard_Buttons_ArcAndFangZi", "弧线"}, {"tbtnModeExtend_Buttons_AttachText", "文本"},
        {"tbtnModeExtend_Buttons_AttachExtend", "扩展符号"},       {"tbtnModeExtend_Buttons_NoteMenu", "音符"},
        {"tbtnModePage_Buttons_Copy", "复制"},                     {"tbtnModePage_Buttons_Cut", "剪切"},
        {"tbtnModePage_Buttons_Paste", "粘贴"},
    };
    // QAction::iconText falls back to the action's text when none was set, so a caption is filled
    // in only where both are empty. Names that aren't found are skipped.
    for (const auto& [name, caption] : cOwnCaptions)
        if (QAction* action = MenuItem(QString::fromLatin1(name)); action && action->iconText().isEmpty())
            action->setIconText(QString::fromUtf8(caption));
    // Covers 3 rows of 7 digits, 21 names in all. The digit comes before the row, so the first
    // name ends in "Note_1Low" and the last in "Note_7High"; a name without a button is skipped.
    for (const char* row : {"Low", "Mid", "High"})
        for (int digit = 1; digit <= 7; ++digit)
            if (QToolButton* button =
                    ToolButton(QStringLiteral("tbtnModeStandard_BasicSymbol_Note_%1%2").arg(digit).arg(QLatin1String(row))))
                button->installEventFilter(
                    new TNoteButtonPressFilter(button, [this]() { tbtnModeStandard_BasicSymbol_Note_MouseUp(); }));
}

// Keeps the results of the name lookups for later use. It must run after Build, and any of these
// members can be null if the tables lack the name, so users have to test them.
void TFormZvk4Main::FindMenuMembers()
{
    FMenuFile = PopupMenuByName(QStringLiteral("mnuFile"));
    FMenuRecentFiles = PopupMenuByName(QStringLiteral("mnuRecentFiles"));
    FMenuDemoSongs = PopupMenuByName(QStringLiteral("mnuDemoSongs"));
    FMenuExport = PopupMenuByName(QStringLiteral("mnuExport"));
    FActionUndo = MenuItem(QStringLiteral("mnuUndo"));
    FActionRedo = MenuItem(QStringLiteral("mnuRedo"));
}

// This and the three lookups below give null while there is no builder, so they may be called at
// any time during start-up.
QAction* TFormZvk4Main::MenuItem(const QString& AName) const
{
    return FMenuBuilder ? FMenuBuilder->Action(AName) : nullptr;
}

QToolButton* TFormZvk4Main::ToolButton(const QString& AName) const
{
    return FMenuBuilder ? FMenuBuilder->Button(AName) : nullptr;
}

QToolBar* TFormZvk4Main::ToolBar(const QString& AName) const
{
    return FMenuBuilder ? FMenuBuilder->ToolBar(AName) : nullptr;
}

QMenu* TFormZvk4Main::PopupMenuByName(const QString& AName) const
{
    return FMenuBuilder ? FMenuBuilder->Menu(AName) : nullptr;
}

void TFormZvk4Main::SetShortCut()
{
    if (!FMenuBuilder)
        return;
    // Keys needn't be unique in the table: "Ctrl+Equals" stands in four rows, one for the zoom-in
    // item of each mode's context menu. Each row is applied to its own item by name.
    for (const TrecZvk4ShortCutDef& row : ShortCutTable())
        FMenuBuilder->SetItemShortCut(QString::fromLatin1(row.Name), QString::fromLatin1(row.ShortCut));
}

void TFormZvk4Main::SetMenuItemCheckedFromReferences()
{
    if (!FMenuBuilder)
        return;
    // The auxiliary-information items follow their flags there, the floating tool window's item
    // the window.
    UpdateAuxInfo_Menu();
    UpdateViewSwitches_Menu();
    SetMenuItemChecked(QStringLiteral("mnuShowFloatToolWindow"), FloatToolWindowVisible());
}

// The button's checked state is itself the setting; there is no separate flag. If the button
// doesn't exist, the answer is false.
bool TFormZvk4Main::IsKeepWidthMode() const
{
    const QToolButton* button = ToolButton(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"));
    return button && button->isChecked();
}

// Brings the check marks of the drop-down in line with the references and the colour option. One
// item ends up checked, and the "None" item stands in when the mode is off or no item fits.
void TFormZvk4Main::UpdateHMI_HighlightedMode()
{
    QMenu* menu = PopupMenuByName(QStringLiteral("DropdonwMenu_HighlightedModeGroup"));
    if (!menu)
        return;
    // With the mode on and group index 2, the tag is 3 and the item tagged 3 is looked for. With
    // the mode off the tag is 0, which the loop below doesn't accept, so the "None" item is used.
    const TrecZvk4References& refs = References_Current();
    // Items tagged 1 to 4 stand for the colour groups 0 to 3.
    const int tag = refs.bHighlightedMode ? ApplicationOptions_Current().Page.Color.HighlightedMode_GetGourpIndex() + 1 : 0;
    QAction* none = MenuItem(QStringLiteral("DropdonwMenu_HighlightedModeGroup_None"));
    QAction* checked = nullptr;
    for (QAction* action : menu->actions())
        if (tag > 0 && action->isCheckable() && action->property("Tag").toInt() == tag)
            checked = action;
    // Also covers a group index that no checkable item carries. If the "None" item is missing as
    // well, checked stays null and the last loop clears every checkable item.
    if (!checked)
        checked = none;
    if (checked)
        checked->setChecked(true);
    for (QAction* action : menu->actions())
        if (action != checked && action->isCheckable())
            action->setChecked(false);
}

// Shows the bars of the given mode and hides those of the others. The main tool bar is left as it
// is, and calling this again for the same mode changes no bar's visibility.
void TFormZvk4Main::Operation_SetToolBarVisible(TZvk4EditMode AEditMode)
{
    if (!FMenuBuilder)
        return;
    // Hiding one mode's bars and showing the next would otherwise draw the steps in between.
    TUpdatesLock lock(this);
    const QStringList shown = ModeToolBars(AEditMode);
    // Walks all known bars and not just the new mode's, so the previous mode needn't be known to
    // hide its bars.
    for (const QString& name : TZvk4MenuBuilder::ToolBarNames())
        if (name != QLatin1String("ToolBarMain"))
            if (QToolBar* bar = ToolBar(name))
                bar->setVisible(shown.contains(name));
    // Each switch to layout mode starts with the keep-width button up, so IsKeepWidthMode gives
    // false until it is pressed again.
    if (AEditMode == emLayout)
        if (QToolButton* keepWidth = ToolButton(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth")))
        {
            // A button with a default action mirrors that action, so the action is cleared too;
            // otherwise the two could disagree and the next click would toggle from the wrong
            // state.
            if (keepWidth->defaultAction())
                keepWidth->defaultAction()->setChecked(false);
            keepWidth->setChecked(false);
        }
}

// Touches the given mode's bars and the main one. To undo a disabling, pass the same mode again:
// after a mode change the current mode would name other bars.
void TFormZvk4Main::Operation_SetToolBarEnable(TZvk4EditMode AEditMode, bool Value)
{
    QStringList names = ModeToolBars(AEditMode);
    names << QStringLiteral("ToolBarMain");
    for (const QString& name : names)
        if (QToolBar* bar = ToolBar(name))
            bar->setEnabled(Value);
}

// Stores the option only; the bars aren't laid out again here.
void TFormZvk4Main::Operation_SetToolBarWrapable(bool Value)
{
    ApplicationOptions_Current().bToolBarWrapable = Value;
}

void TFormZvk4Main::ShowAllToolBar(bool bVisible, bool bShowMessage)
{
    {
        // The inner block ends the lock before the message below appears, so the window is drawn
        // in its new state by then.
        TUpdatesLock lock(this);
        // Takes the current mode's bars only, so showing everything again doesn't bring up the
        // bars of other modes.
        QStringList names = ModeToolBars(FEditMode);
        names << QStringLiteral("ToolBarMain");
        for (const QString& name : names)
            if (QToolBar* bar = ToolBar(name))
                bar->setVisible(bVisible);
        statusBar()->setVisible(bVisible);
        // A hidden menu bar keeps none of its keys live.
        menuBar()->setVisible(bVisible);
        // Kept in step with the visibility set above, because the toggle decides by this flag and
        // doesn't ask the widgets.
        FbMainMenuAttached = bVisible;
    }
    // The message tells how to get the bars back, so it appears only on hiding and only if the
    // caller wants it.
    if (!bVisible && bShowMessage)
        ShowMessage(QStringLiteral("工具栏已被隐藏.\r\n\r\n按ESC键可恢复工具栏(如果按一次不行可按多次).\r\n\r\n按Ctrl+F9可打开播放窗口."));
}

// With the bars shown the flag is true, so ShowAllToolBar gets false and hides them; the next call
// reverses that.
void TFormZvk4Main::ToggleToolBarAndMainMenu(bool bShowMessage)
{
    ShowAllToolBar(!FbMainMenuAttached, bShowMessage);
}

void TFormZvk4Main::UpdatePopMenu()
{
    // The range test guards the four-entry name array. Any mode beyond layout leaves the score
    // panel without a context menu.
    FScorePanelPopupMenu = FEditMode <= emLayout ? PopupMenuByName(QString::fromLatin1(cModePopupMenus[FEditMode])) : nullptr;
}

// Remembers the choice and applies it to the existing buttons. A button that has no menu is passed
// over, so its menu must be attached before this call for the mode to take effect.
void TFormZvk4Main::SetDropdownWhenClickTitleAndLyricAndMultiparts(bool Value)
{
    FbDropdownWhenClickTitleAndLyricAndMultiparts = Value;
    for (const char* name : cDropdownOnClickButtons)
        if (QToolButton* button = ToolButton(QString::fromLatin1(name)); button && button->menu())
            // Without the arrow a click runs the button's handler, which drops the menu down.
            button->setPopupMode(Value ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
}

void TFormZvk4Main::SetupToolButtonHints()
{
    if (!FMenuBuilder)
        return;
    // The option governs only the tool tips; the status tips are set in either case. After the
    // option changes, this has to run again for the buttons to follow.
    const bool bShow = ApplicationOptions_Current().General.bShowHint;
    for (QToolButton* button : FMenuBuilder->Buttons())
    {
        const QAction* action = button->defaultAction();
        const TrecZvk4MenuItemDef* row = FMenuBuilder->Row(button->objectName());
        // The table row's caption comes first, then the action's text, and a button with neither
        // gets an empty hint.
        const QString hint = row ? QString::fromUtf8(row->Caption) : action ? action->text() : QString();
        button->setToolTip(bShow ? hint : QString());
        button->setStatusTip(hint);
    }
}

// Sets both the window flag and the check mark of the menu item, so the two agree even when the
// call doesn't come from the menu.
void TFormZvk4Main::SetStayOnTop(bool Value)
{
    if (QAction* item = MenuItem(QStringLiteral("mnuAlwaysTop")))
        item->setChecked(Value);
    // Read before the flag changes, since afterwards the window is hidden in any case. A window
    // that wasn't shown yet thus stays hidden.
    const bool bShown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, Value);
    // Changing the flag hides the window.
    if (bShown)
        show();
}

// QToolTip's font is static, so this changes the tool tips of the whole application and not just
// this window's.
void TFormZvk4Main::SetHintFont()
{
    QFont font = QToolTip::font();
    font.setPointSize(16);
    QToolTip::setFont(font);
}

void TFormZvk4Main::OnMyShowHint()
{
    SetHintFont();
    // Starts from the current palette, so only the background changes, to a light blue, and the
    // other tool tip colours stay.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(166, 202, 240));
    QToolTip::setPalette(palette);
}
