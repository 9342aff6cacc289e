// What the items of the main, extend-mode and layout-mode drop-down menus do beyond calling one
// command: help texts, questions before a setting, the colour groups, the spacing check marks and
// the right-line spacing interval.

#include "app/TFormZvk4Main.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include <array>

namespace
{

// A help text under its item's caption; tests read it through the message hook.
void ShowHelpBox(const QString& ATitle, const QString& AText)
{
    // With a hook set no box opens and the title is dropped: the hook gets the text alone, and the
    // call returns without waiting for a user.
    if (TFormZvk4Main::MessageHook)
    {
        TFormZvk4Main::MessageHook(AText);
        return;
    }
    // The active window becomes the parent of the box. Qt returns null when none is active, and
    // the box then has no parent.
    QMessageBox::information(QApplication::activeWindow(), ATitle, AText);
}

// The hook, when set, answers in place of the box. Callers join the result with && to the command
// they ask about, so a No keeps that command from starting.
bool AskYesNo(const QString& AText)
{
    const QString title = QStringLiteral("询问");
    return TFormZvk4Main::YesNoHook ? TFormZvk4Main::YesNoHook(AText, title)
                                    : TQXMyUtilsWindows::MyYesNoBox(AText, title);
}

// The spacing menu's items in the order of their favourites.
constexpr std::array<const char*, 7> cHorzSpacingItems = {
    "DropdownMenu_HorzSpacingFavorite_VeryNarrow", "DropdownMenu_HorzSpacingFavorite_Narrow",
    "DropdownMenu_HorzSpacingFavorite_Normal",     "DropdownMenu_HorzSpacingFavorite_Widely",
    "DropdownMenu_HorzSpacingFavorite_VeryWidely", "DropdownMenu_HorzSpacingFavorite_Linear",
    "DropdownMenu_HorzSpacingFavorite_SameGap"};
// The index handed to CheckOneOf picks the entry, so the order has to match the style numbers:
// narrow 0, normal 1, widely 2, MIDI import 3, as in the name list that parses the command's
// argument.
constexpr std::array<const char*, 4> cVertSpacingItems = {
    "DropdownMenu_VertSpacingFavorite_Narrow", "DropdownMenu_VertSpacingFavorite_Normal",
    "DropdownMenu_VertSpacingFavorite_Widely", "DropdownMenu_VertSpacingFavorite_MidiImport"};
// The right-line spacing items; the first adjusts interval 3.
constexpr std::array<const char*, 5> cRightlineSpacingItems = {
    "PopupMenu_AdjustRightlineSpacing_4th", "PopupMenu_AdjustRightlineSpacing_5th",
    "PopupMenu_AdjustRightlineSpacing_6th", "PopupMenu_AdjustRightlineSpacing_7th",
    "PopupMenu_AdjustRightlineSpacing_8th"};

// Marks the item at AIndex and clears the others of the same list; N comes from the array, so one
// function serves lists of different length. With the horizontal list and index 2, Normal is
// checked and the other six are cleared. An index outside the list clears them all. Only the
// menu's direct actions are searched, and actions not in the list stay as they are.
template <std::size_t N>
void CheckOneOf(QMenu* AMenu, const std::array<const char*, N>& ANames, int AIndex)
{
    if (!AMenu)
        return;
    for (QAction* action : AMenu->actions())
        for (int i = 0; i < int(N); ++i)
            if (action->objectName() == QLatin1String(ANames[i]))
            {
                // Only a checkable QAction can be checked, so this comes before the mark is set.
                action->setCheckable(true);
                action->setChecked(i == AIndex);
            }
}

} // namespace

// --- help texts ----------------------------------------------------------------------------------

void TFormZvk4Main::DropdownMenu_TitleBlock_Normal_EditClick()
{
    // The item only explains and edits nothing. The shortcuts in this and the following help texts
    // are plain text, so rebinding a command means correcting them by hand.
    ShowHelpBox(QStringLiteral("修改删除"),
                QStringLiteral("常规标题的修改：点击“-->设置…”（F11），在对话框中修改各项内容。\r\n\r\n"
                               "删除：在对话框中清空要删除的项目，确定。"));
}

void TFormZvk4Main::DropdownMenu_TitleBlock_AsPageSymbol_AddClick()
{
    ShowHelpBox(QStringLiteral("添加"),
                QStringLiteral("特殊标题是页面上的符号，可以放在任意一页的任意位置。\r\n\r\n"
                               "添加方法：切换到页面模式，按Shift+F11。"));
}

void TFormZvk4Main::DropdownMenu_TitleBlock_AsPageSymbol_EditClick()
{
    ShowHelpBox(QStringLiteral("修改删除"),
                QStringLiteral("特殊标题的修改：在页面模式下双击特殊标题。\r\n\r\n"
                               "删除：在页面模式下点击选中特殊标题，按Delete键。"));
}

void TFormZvk4Main::DropdownMenu_TitleBlock_AddSecondClick()
{
    // Names the same Shift+F11 as the text on adding a special title; a change of that key has to
    // reach both.
    ShowHelpBox(QStringLiteral("添加第二首标题"),
                QStringLiteral("使用页面模式下的“特殊标题”来实现。快捷键: Shift+F11"));
}

void TFormZvk4Main::DropdownMenu_AttachArc_HelpClick()
{
    ShowHelpBox(QStringLiteral("相关说明"),
                QStringLiteral("标准弧线：在扩展模式下点击选中起始音符，按F4添加弧线；再按F4，弧线延长到下一个音符。\r\n\r\n"
                               "特殊弧线用于跨行或跨反复的弧线：完整（Ctrl+Alt+F4）、左半边（Alt+F4）、"
                               "右半边（Shift+Alt+F4）。"));
}

void TFormZvk4Main::DropdownMenu_AttachFangZi_HelpClick()
{
    ShowHelpBox(QStringLiteral("相关说明"),
                QStringLiteral("特殊房子用于跨行或跨反复的房子：完整、左半边（Alt+F6）、右半边（Shift+Alt+F6）。\r\n\r\n"
                               "无定次反复、波浪线、虚线、直线：在扩展模式下点击选中起始音符，再点击菜单项。\r\n\r\n"
                               "更多的线条符号：Ctrl+L。"));
}

void TFormZvk4Main::DropdownMenu_AttachText_EditClick()
{
    ShowHelpBox(QStringLiteral("修改删除"),
                QStringLiteral("修改：在扩展模式下双击文本。\r\n\r\n删除：在扩展模式下点击选中文本，按Delete键。"));
}

void TFormZvk4Main::DropdownMenu_AttachText_CopyPasteClick()
{
    ShowHelpBox(QStringLiteral("复制粘贴"),
                QStringLiteral("在扩展模式下点击选中文本，按Ctrl+C复制；再点击选中要粘贴到的音符，按Ctrl+V粘贴。"));
}

void TFormZvk4Main::DropdownMenu_AttachText_HelpClick()
{
    ShowHelpBox(QStringLiteral("相关说明"),
                QStringLiteral("文本附属于音符等符号：标准模式下加在光标处的符号上，扩展模式下加在选中的符号上。\r\n\r\n"
                               "添加：F5；简易添加：Ctrl+T。"));
}

void TFormZvk4Main::DropdownMenu_AttachExtend_EditClick()
{
    ShowHelpBox(QStringLiteral("修改删除"),
                QStringLiteral("修改：在扩展模式下双击扩展符号。\r\n\r\n删除：在扩展模式下点击选中扩展符号，按Delete键。"));
}

void TFormZvk4Main::DropdownMenu_AttachExtend_CopyPasteClick()
{
    ShowHelpBox(QStringLiteral("复制粘贴"),
                QStringLiteral("在扩展模式下点击选中扩展符号，按Ctrl+C复制；再点击选中要粘贴到的音符，按Ctrl+V粘贴。\r\n\r\n"
                               "连续粘贴模式（Alt+R）下，每点击一个音符就粘贴一次。"));
}

void TFormZvk4Main::DropdownMenu_AttachExtend_HelpClick()
{
    ShowHelpBox(QStringLiteral("相关说明"),
                QStringLiteral("扩展符号附属于音符等符号：标准模式下加在光标处的符号上，扩展模式下加在选中的符号上。\r\n\r\n"
                               "添加：F7；简易添加：Ctrl+Q；通用线条：Ctrl+L。\r\n\r\n"
                               "常用的符号可以放进符号收藏夹（Alt+G）。"));
}

void TFormZvk4Main::DropdownMenu_LastOperation_E_HelpClick()
{
    ShowHelpBox(QStringLiteral("说明"),
                QStringLiteral("点击“重复操作”按钮右侧的箭头，可以选择并执行想要的功能，\r\n"
                               "此时是有对话框的，设定好参数，确定。\r\n\r\n"
                               "以后点击“重复操作”按钮，将会按照上次参数执行相应的功能(无对话框)。\r\n\r\n"
                               "按住Shift点击“重复操作”按钮，将会始终弹出对话框。"));
}

void TFormZvk4Main::DropdownMenu_Brace_Others_GroupedBracesClick()
{
    ShowHelpBox(QStringLiteral("连谱号分组"),
                QStringLiteral("连谱号分组：总谱的若干声部可以再用小连谱号归为一组。\r\n\r\n"
                               "在扩展模式下点击选中总谱的连谱号，再用右键菜单中的分组命令设置或删除分组。"));
}

void TFormZvk4Main::DropdownMenu_AdjustSpacing_RemarkClick()
{
    // The seven note spacings named here are the seven entries of cHorzSpacingItems, so a change
    // in that list needs this text changed as well.
    ShowHelpBox(QStringLiteral("相关说明"),
                QStringLiteral("间距是音符之间的水平距离，有七种可选（Ctrl+Alt+1 到 Ctrl+Alt+7）。\r\n"
                               "行距是各行之间的垂直距离（Ctrl+Alt+8、Ctrl+Alt+9、Ctrl+Alt+0）。\r\n\r\n"
                               "更细的调整在“设置水平定位…”和“设置垂直定位…”中。"));
}

// --- settings behind a question --------------------------------------------------------------------

bool TFormZvk4Main::DropdownMenu_AdjustFontSize_SetupFont_NoteClick()
{
    // The font command starts only after a Yes. A No and a command that failed both come back as
    // false, so the caller cannot tell them apart.
    return AskYesNo(QStringLiteral("此功能位于菜单“编辑-->设置音符字体…”当中. 是否现在就调用？")) &&
           Operation_EditNoteFonts();
}

bool TFormZvk4Main::DropdownMenu_AdjustFontSize_SetupFont_TextClick()
{
    // The argument 0 is the one the font items of the lyric and text menus pass as well.
    return AskYesNo(QStringLiteral("此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？")) &&
           Operation_EditTextFonts(0);
}

bool TFormZvk4Main::DropdownMenu_AdjustFontSize_SetupFont_ColorClick()
{
    return AskYesNo(QStringLiteral("此功能位于菜单“工具-->选项-->页面1”当中. 是否现在就调用？")) &&
           Operation_EditApplicationOptions(1);
}

// --- colour groups -----------------------------------------------------------------------------------

void TFormZvk4Main::DropdonwMenu_HighlightedModeGroupClick(int ATag)
{
    // Tags count from 1 and groups from 0: tag 1 selects group 0 and tag 4 group 3, while tag 0
    // passes -1. Tag 5 shows the help text instead, and larger tags do nothing.
    if (ATag < 5)
        HighlightedMode_SetGroup(ATag - 1);
    else if (ATag == 5)
        ShowHelpBox(QStringLiteral("修改配色"),
                    QStringLiteral("“工具菜单-->选项”当中，可以修改全局配色。\r\n\r\n"
                                   "此外，还可以“工具菜单-->局部修改音符”来局部修改颜色。"));
}

// --- spacing check marks and the right-line spacing interval ------------------------------------------

void TFormZvk4Main::HorzSpacingFavoriteMenu_CheckHorz(QMenu* AMenu, int AIndex)
{
    CheckOneOf(AMenu, cHorzSpacingItems, AIndex);
}

void TFormZvk4Main::HorzSpacingFavoriteMenu_CheckVert(QMenu* AMenu, int AStyle)
{
    CheckOneOf(AMenu, cVertSpacingItems, AStyle);
}

// Reads both settings afresh on each call, so the marks are right if it runs before the menu is
// shown. The two lists share one menu, yet marking one leaves the other alone, because CheckOneOf
// touches only the names it was given.
void TFormZvk4Main::DropdownMenu_HorzSpacingFavoritePopup(QMenu* AMenu)
{
    HorzSpacingFavoriteMenu_CheckHorz(AMenu, DocOptions_GetHorzSpacingFavoriteIndex());
    HorzSpacingFavoriteMenu_CheckVert(AMenu, DocOptions_GetVertSpacingStyle());
}

bool TFormZvk4Main::PopupMenu_AdjustRightlineSpacingClick(const QString& AItemName)
{
    int index = -1;
    for (int i = 0; i < int(cRightlineSpacingItems.size()); ++i)
        if (AItemName == QLatin1String(cRightlineSpacingItems[i]))
            index = i;
    // An unknown item leaves before the interval or a check mark has changed.
    if (index < 0)
        return false;
    // The interval is one less than the ordinal in the item's name: the 4th is entry 0 and gives
    // 3, the 8th is entry 4 and gives 7. The items must therefore stay in ascending order without
    // gaps.
    FAdjustRightlineSpacingInterval = 3 + index;
    // The actions are looked up by name below the window, as no menu is passed in. One that isn't
    // found is skipped, and of those found only the chosen one stays checked.
    for (int i = 0; i < int(cRightlineSpacingItems.size()); ++i)
        if (QAction* action = findChild<QAction*>(QLatin1String(cRightlineSpacingItems[i])))
        {
            action->setCheckable(true);
            action->setChecked(i == index);
        }
    return true;
}
