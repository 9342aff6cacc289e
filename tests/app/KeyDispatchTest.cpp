/*
 * Feeds key presses to the key dispatcher with a recording sink in place of the window, then
 * compares the commands it names and the flags it returns with tables of expected values. A row's
 * TState is turned by Make into the dispatcher's input, and the sink's answers decide whether a
 * command counts as applied. Single presses go through Check, while the sequence and
 * typed-character tests build a new dispatcher for each press and carry the pending status or the
 * last time forward themselves. Two sweeps run the key codes 1 to 255 with all eight modifier
 * sets, one to see which keys get past the dispatcher and one to match the command names against
 * the window's own lists.
 */
#include "app/TFormZvk4Main.h"
#include "app/TZvk4KeyDispatch.h"
#include "app/ZvkWindowCommands.h"
#include "layout/ZvkKeyboardTranslation.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

// GoogleTest finds this by argument-dependent lookup when an expectation on a QString fails. It
// therefore has to stay in the global namespace, where Qt by default declares QString; inside the
// unnamed namespace below, that lookup would miss it.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

// The separator differs from the comma used between a command's arguments, so two commands cannot
// be mistaken for one with more arguments. A list of "A(1, 2)" and "B" prints as [A(1, 2) | B], an
// empty list as [].
inline void PrintTo(const QStringList& AList, std::ostream* AOut)
{
    *AOut << '[' << AList.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace
{

// Records every command; the commands named in Applies succeed, all others do not apply.
class TRecordingSink : public IZvk4KeyCommandSink
{
public:
    // The return value tells the dispatcher whether the command applied, and so whether a fallback
    // is tried. Recording comes before the answer, so attempts that did not apply are in the lists
    // too; that is why a plain note key expects two commands.
    bool RunKeyCommand(const TrecZvk4KeyCommand& ACommand) override
    {
        // The text form includes the arguments, as in "MoveCaret(mdLeft, false)", so a wrong
        // direction or flag fails a case just as a wrong command does.
        Commands << ACommand.ToText();
        Names << ACommand.Name;
        return Applies.contains(ACommand.Name);
    }
    // Keeps call order and repeats. Comparing it with the expected list therefore checks the
    // sequence and number of commands as well as their text.
    QStringList Commands;
    // Bare names without arguments, each held once. The sweep over all keys needs no more than
    // this to compare against the window's lists.
    QSet<QString> Names;
    // Matched on the name alone: "MoveCaret" makes every direction succeed, with or without
    // selecting. Left empty, it makes every command report that it did not apply.
    QSet<QString> Applies;
};

// The three flags combine with |, so C | S is Ctrl+Shift. The sweeps below count shift from 0 to 7
// and thereby rely on the flags being the bits 1, 2 and 4, in whichever order.
constexpr int S = cZvkShiftState_Shift;
constexpr int A = cZvkShiftState_Alt;
constexpr int C = cZvkShiftState_Ctrl;

// Turns the number printed on a function key into its key code. It counts from one and relies on
// the codes being consecutive: F(1) is the code of F1 itself, F(12) is eleven above it. The number
// is not range-checked.
constexpr TZvkVirtualKey F(int N)
{
    return TZvkVirtualKey(ZvkVK::F1 + N - 1);
}

// A state of the window: the page, the mode and what the tables ask of the score.
struct TState
{
    // The defaults together describe a compiled score page in the standard mode, with the caret at
    // a note and nothing selected or highlighted, so a case names just what differs. Cases do so
    // with designated initializers, which must follow declaration order; moving a field can stop
    // them compiling.
    bool bText = false;
    TZvk4EditMode Mode = emStandard;
    // Stated positively so that the default is false; Make passes on the inverse as
    // bSelectionEmpty.
    bool bSelection = false;
    bool bAtNote = true;
    // Also the inverse of what the dispatcher receives, which is bCompiled. It matters for
    // Ctrl+Slash on the text page, which toggles line comments there while the text is uncompiled.
    bool bUncompiled = false;
    // While this is set, the cases expect keys to go to DoKeyDown_WithinSymbolEdit with the raw
    // key code and modifiers, even Ctrl+S and, on the text page, F1.
    bool bWithin = false;
    // Needed alone just for a page symbol that is neither a memo nor a title block; either of
    // those two implies it in Make.
    bool bPageSymbol = false;
    bool bMemo = false;
    bool bTitleBlock = false;
    bool bToolBarHidden = false;
    bool bTabGroups = false;
    // The highlight of the extend and layout modes.
    TZvk4KeyHighlightKind Highlight = khNone;
    // Refines Highlight. With a basic symbol highlighted, for example, Enter expects
    // EditHighlight_Note for a note but EditHighlight_Text for a text.
    TZvk4SymbolType Type = sbstNone;
    // Separate from Highlight, because khAttach covers more than this: the lyric, arc and volta
    // states below have khAttach with this flag off, and the states with an sbstAttach type turn
    // it on.
    bool bAttachments = false;
    // Chooses how Ctrl with an arrow resizes an attachment. Ctrl+Up on a text expects an inline
    // edit with aticaSizeY_Narrow_Small, while on a line it expects
    // Operation_ResizeLineSymbol_Highlight.
    bool bLine = false;
    // Tells attached texts apart that share one symbol type. PgUp and PgDn expect a different
    // command for a bar number, a part name and a normal text.
    TZvk4KeyAttachTextKind TextKind = aktOther;

    // The pending status is a parameter and not a field because it changes from key to key while
    // the rest of the state stands still; the sequence test passes in what the previous key
    // returned.
    TrecZvk4KeyDispatchState Make(TZvk4QuickStatus AQuick = qsNormal) const
    {
        TrecZvk4KeyDispatchState s;
        s.bTextPage = bText;
        s.EditMode = Mode;
        s.QuickStatus = AQuick;
        s.bWithinSymbolEdit = bWithin;
        // Inverted, as is the selection two lines on. Copying either flag straight across would
        // turn the default state into an uncompiled score with a selection.
        s.bCompiled = !bUncompiled;
        s.bSelectionEmpty = !bSelection;
        s.bCaretAtNote = bAtNote;
        // A memo or a title block is a page symbol as well, so a state that sets just bMemo
        // reaches the dispatcher with both flags on. Without this, such a state would claim a
        // highlighted memo but no highlighted page symbol.
        s.bPageSymbolHighlighted = bPageSymbol || bMemo || bTitleBlock;
        s.bMemoHighlighted = bMemo;
        s.bTitleBlockHighlighted = bTitleBlock;
        s.bMainToolBarHidden = bToolBarHidden;
        s.bToggleDVGroupIsTAB = bTabGroups;
        s.HighlightKind = Highlight;
        s.HighlightType = Type;
        s.bHighlightAttachments = bAttachments;
        s.bHighlightLineSymbol = bLine;
        s.AttachTextKind = TextKind;
        return s;
    }
};

// One key press and what must come of it. The tables fill it by position, so the order of the
// fields is part of every row; a new field belongs at the end, with a default, as Applies has.
struct TCase
{
    // Attached to each expectation of the case, since the failing line in Check is the same for
    // every row.
    const char* Label;
    TState State;
    TZvkVirtualKey Key;
    int Shift;
    // The full texts in the order they must be run. An empty list is an expectation too: the key
    // must run no command at all.
    QStringList Want;
    // Independent of bCleared, and the tables hold each mix. Ctrl+Shift+F12 on the score is
    // consumed but not cleared, while Ctrl+Y in the page mode is cleared without being consumed.
    bool bConsumed;
    bool bCleared;
    // Left out of most rows, which then show what happens when no command applies. Rows that name
    // a command here often come in pairs with one that does not, to show that the result depends
    // on the answer.
    QSet<QString> Applies = {};
};

// Uses EXPECT and not ASSERT, so one wrong row reports all its differences and the rows after it
// still run.
void Check(const TCase& c)
{
    TRecordingSink sink;
    // Has to be set before KeyDown, because the dispatcher asks the sink for its answers while it
    // is handling the key.
    sink.Applies = c.Applies;
    // Sink and dispatcher are new for each case and the pending status is qsNormal, so rows do not
    // depend on one another and may be reordered.
    TZvk4KeyDispatch dispatch(c.State.Make(), sink);
    const TrecZvk4KeyDispatchResult r = dispatch.KeyDown(c.Key, c.Shift);
    EXPECT_EQ(sink.Commands, c.Want) << c.Label;
    EXPECT_EQ(r.bConsumed, c.bConsumed) << c.Label;
    EXPECT_EQ(r.bKeyCleared, c.bCleared) << c.Label;
}

// The all-default state; the named states after it each change one thing, except the uncompiled
// text, which needs two.
const TState cScore{};
// EditMode stays at the standard mode here, yet letters must still go to the editor: the page is
// expected to outweigh the mode.
const TState cText{.bText = true};
const TState cTextUncompiled{.bText = true, .bUncompiled = true};
const TState cSelected{.bSelection = true};
const TState cPage{.Mode = emPage};

// A note key's pair of commands: a selection would take the pitch; without one a quarter
// note goes in.
QStringList NoteEntered(const char* APitch)
{
    // For "1g" the result is "Operation_ChangeNote_Pitch_Selection(1g)" followed by
    // "Operation_InsertSymbol_SingleNote(1g, sd4th)".
    const QString p = QString::fromLatin1(APitch);
    // Both are expected because the sink reports that the first did not apply. Where a case lists
    // the first one in Applies, as "5 over a selection" does, the dispatch must stop there and
    // this helper does not fit.
    return {QStringLiteral("Operation_ChangeNote_Pitch_Selection(%1)").arg(p),
            QStringLiteral("Operation_InsertSymbol_SingleNote(%1, sd4th)").arg(p)};
}

} // namespace

// Sets the two pages against each other. A key that the text page leaves to the editor has both
// flags false and no command, like Ctrl+Y; on the score page an unhandled key is still cleared, so
// no control sees it.
TEST(KeyDispatchTest, CommonKeysOnBothPages)
{
    // Letters and digits are written as characters because their virtual key codes equal the
    // uppercase character: 'S' is 83, which is the number the within-symbol row expects.
    // Punctuation keys have no such form and stand as hexadecimal codes, with the key named in the
    // label.
    const TCase cases[] = {
        {"Ctrl+C on the score", cScore, 'C', C, {"Operation_Clipboard_Copy(false)"}, true, true},
        {"Ctrl+C on the text", cText, 'C', C, {"Operation_Clipboard_Copy(false)"}, true, true},
        {"F1 on the text toggles the compiled view", cText, F(1), 0, {"Operation_ToggleCompiledOnTextPage"}, true, true},
        {"F1 on the score toggles the edit mode", cScore, F(1), 0, {"Operation_ToggleEditMode_StandardAndExtend"}, true, true},
        {"Shift+F1 on the text goes to the editor", cText, F(1), S, {}, false, false},
        {"Shift+F1 on the score", cScore, F(1), S, {"Operation_ToggleEditMode"}, true, true},
        {"Ctrl+F3", cScore, F(3), C, {"Operation_SetEditMode(emPage)"}, true, true},
        {"Ctrl+Y on the text goes to the editor", cText, 'Y', C, {}, false, false},
        {"Ctrl+Y in the standard mode converts to drums", cScore, 'Y', C, {"Operation_ChangeToToDrum_CaretOrSelection"}, true, true},
        {"Ctrl+Y in the page mode does nothing", cPage, 'Y', C, {}, false, true},
        {"Ctrl+Shift+Z on the score redoes", cScore, 'Z', C | S, {"Operation_Redo"}, true, true},
        {"Ctrl+Shift+Z on the text goes to the editor", cText, 'Z', C | S, {}, false, false},
        {"Ctrl+Z on the score undoes", cPage, 'Z', C, {"Operation_Undo"}, true, true},
        {"Ctrl+S", cScore, 'S', C, {"Operation_SaveFile"}, true, true},
        {"Ctrl+Slash on the uncompiled text", cTextUncompiled, 0xBF, C, {"ABCText_ToggleLineComments"}, true, true},
        {"Ctrl+Slash on the compiled text", cText, 0xBF, C, {}, false, false},
        {"Ctrl+Tab on the text", cText, ZvkVK::Tab, C, {"PageControlWorkArea_Toggle"}, true, true},
        {"Ctrl+Tab on the score", cScore, ZvkVK::Tab, C, {"PageControlWorkArea_Toggle"}, true, true},
        {"a letter on the text", cText, 'Q', 0, {}, false, false},
        {"Esc continues to the mode table",
         cScore, ZvkVK::Escape, S, {"ContinuePastesMode_Exit(true)", "NotesOff(true)"}, false, true},
        {"Esc with the tool bars hidden",
         TState{.bToolBarHidden = true}, ZvkVK::Escape, 0,
         {"ShowAllToolBar(true, true)", "ContinuePastesMode_Exit(true)", "NotesOff(true)"}, false, true},
        {"F11 in the page mode opens the title block and then adds it as a page symbol",
         cPage, F(11), 0, {"Operation_EditTitleBlock(-1)", "Operation_AddTitleBlockAsPageSymbol"}, true, true},
        {"Shift+F11 in the standard mode", cScore, F(11), S, {"Operation_AddTitleBlockAsPageSymbol"}, false, true},
        {"Ctrl+Shift+F12 leaves the key", cScore, F(12), C | S, {"HighlightedMode_Toggle"}, true, false},
        {"F12", cScore, F(12), 0, {"Operation_ToggleFloatTool"}, true, true},
        {"Ctrl+F9", cScore, F(9), C, {"Operation_Play"}, true, true},
        {"Shift+F10", cScore, F(10), S, {"Operation_ToggleParagraphJustifyHorz_Selection"}, true, true},
        {"Ctrl+Equals", cScore, 0xBB, C, {"Operation_Zoom(false)"}, true, true},
        {"Ctrl+Minus", cScore, 0xBD, C, {"Operation_Zoom(true)"}, true, true},
        {"a media key on the text page", cText, 175, 0, {"ExecuteOperationHint(ofhtMultiMediaKeyPressed)"}, false, true},
        {"within-symbol editing takes Ctrl+S", TState{.bWithin = true}, 'S', C, {"DoKeyDown_WithinSymbolEdit(83, 4)"}, false, true},
        {"within-symbol editing on the text page", TState{.bText = true, .bWithin = true}, F(1), 0,
         {"DoKeyDown_WithinSymbolEdit(112, 0)"}, false, true},
        {"the extend mode's own table", TState{.Mode = emExtend}, 'A', 0, {}, false, true},
        {"the layout mode's own table", TState{.Mode = emLayout}, ZvkVK::Left, S, {"MoveCaret(mdLeft, true)"}, true, true},
    };
    for (const TCase& c : cases)
        Check(c);
}

// Covers caret moves, clipboard, note entry, note changes and insertions. Some keys are consumed
// whatever the command answers, such as Ctrl+P, and others pass its answer on, such as Left; the
// rows without Applies are what tells the two apart.
TEST(KeyDispatchTest, StandardModeTables)
{
    // Lets the caret rows succeed. Left appears twice, without this set and with it: the command
    // is the same and the key is cleared both times, but just the second is consumed.
    const QSet<QString> caretMoves{QStringLiteral("MoveCaret")};
    // Does the same for the octave keys: Grave without it is not consumed, Shift+Grave with it is.
    const QSet<QString> octave{QStringLiteral("Operation_ChangeNote_Octave")};
    // The state matters as much as the key here. F2 expects a dialog at the caret but a conversion
    // over a selection, and with bTabGroups on Tab opens the grouping pop-up while Space resets
    // the count.
    const TCase cases[] = {
        // Caret: consumed only when the caret could move.
        {"Left that cannot move", cScore, ZvkVK::Left, 0, {"MoveCaret(mdLeft, false)"}, false, true},
        {"Left", cScore, ZvkVK::Left, 0, {"MoveCaret(mdLeft, false)"}, true, true, caretMoves},
        {"Shift+End", cScore, ZvkVK::End, S, {"MoveCaret(mdLineEnd, true)"}, true, true, caretMoves},
        {"Ctrl+Shift+Home", cScore, ZvkVK::Home, C | S, {"MoveCaret(mdDocStart, true)"}, true, true, caretMoves},
        {"PgDn", cScore, ZvkVK::Next, 0, {"MoveCaret(mdNextPage, false)"}, true, true, caretMoves},
        {"Shift+PgUp is no move", cScore, ZvkVK::Prior, S, {}, false, true},
        {"Shift+Comma steps left without selecting", cSelected, 0xBC, S, {"MoveCaret(mdLeft, false)"}, true, true},
        // Clipboard.
        {"Ctrl+V", cScore, 'V', C, {"Operation_ClipBoard_StandardMode_Paste(false)"}, false, true},
        {"Shift+Delete cuts", cScore, ZvkVK::Delete, S, {"Operation_ClipBoard_StandardMode_Cut(0)"}, false, true},
        {"Ctrl+Shift+C", cScore, 'C', C | S, {"Operation_ClipBoard_StandardMode_Copy(2)"}, false, true},
        {"Ctrl+P always consumed", cScore, 'P', C, {"Operation_Play"}, true, true},
        // Note keys.
        {"5", cScore, '5', 0, NoteEntered("5"), true, true},
        {"Q is a high 1", cScore, 'Q', 0, NoteEntered("1g"), true, true},
        {"Z is a low 1", cScore, 'Z', 0, NoteEntered("1d"), true, true},
        {"K is a rest", cScore, 'K', 0, NoteEntered("0"), true, true},
        {"5 over a selection", cSelected, '5', 0, {"Operation_ChangeNote_Pitch_Selection(5)"}, true, true,
         {QStringLiteral("Operation_ChangeNote_Pitch_Selection")}},
        // Note table.
        {"Ctrl+Left", cScore, ZvkVK::Left, C, {"Operation_ChangeNote_ToggleDuration_Caret(true, false)"}, true, true},
        {"Ctrl+Shift+Right", cScore, ZvkVK::Right, C | S, {"Operation_ChangeNote_ToggleDuration_Caret(false, true)"}, true, true},
        {"Ctrl+Up", cScore, ZvkVK::Up, C, {"Operation_Transpose_CaretOrSelection_WithoutDialog(1, false, false)"}, true, true},
        {"Ctrl+Shift+Down", cScore, ZvkVK::Down, C | S,
         {"Operation_Transpose_CaretOrSelection_WithoutDialog(-1, true, true)"}, true, true},
        {"Alt+2", cScore, '2', A, {"Operation_SetUnderline_CaretOrSelection(2)"}, true, true},
        {"Shift+3", cScore, '3', S, {"Operation_ChangeNote_ToggleAccidental_CaretOrSelection"}, true, true},
        {"Minus", cScore, 0xBD, 0, {"Operation_ChangeNote_ToggleRightline_CaretOrSelection"}, true, true},
        {"Shift+L", cScore, 'L', S, {"Operation_ToggleUnderline_CaretOrSelection(false)"}, true, true},
        {"numpad Minus that does not apply", cScore, 0x6D, 0, {"Operation_ChangeNote_ToggleRightline_CaretOrSelection"}, false, true},
        {"numpad Slash", cScore, 0x6F, 0, {"Operation_InsertOrToggleBarline_Style"}, true, true,
         {QStringLiteral("Operation_InsertOrToggleBarline_Style")}},
        {"Tab opens the duration pop-up", cScore, ZvkVK::Tab, 0, {"PostMessage(WM_USER+97)"}, true, true},
        {"Space opens the grouping pop-up", cScore, ZvkVK::Space, 0, {"PostMessage(WM_USER+98)"}, true, true},
        {"Tab with the option opens the grouping pop-up", TState{.bTabGroups = true}, ZvkVK::Tab, 0,
         {"PostMessage(WM_USER+98)"}, true, true},
        {"Space with the option resets the count", TState{.bTabGroups = true}, ZvkVK::Space, 0,
         {"TypedNoteCount_Reset"}, true, true},
        {"NumLock", cScore, 0x90, 0, {"PostMessage(WM_USER+98)"}, true, true},
        {"Alt+NumLock is a high 4", cScore, 0x90, A, NoteEntered("4g"), true, true},
        {"CapsLock resets the count", cScore, 0x14, 0, {"TypedNoteCount_Reset"}, true, true},
        {"Shift+CapsLock only swallows", cScore, 0x14, S, {}, true, true},
        {"F2 at the caret", cScore, F(2), 0, {"Operation_SetPitchesOfLeftGrace_Caret_WithDialog"}, true, true},
        {"F2 over a selection", cSelected, F(2), 0, {"Operation_ConvertSelectionToLeftGrace"}, true, true},
        {"F3 over a selection", cSelected, F(3), 0, {"Operation_ConvertSelectionToChord"}, true, true},
        {"F7 over a selection", cSelected, F(7), 0, {"tbtnToolBarModeStandard_Buttons_MultiPartsClick"}, true, true},
        {"Alt+F7 over a selection", cSelected, F(7), A,
         {"DropdownMenu_BraceClick(DropdownMenu_Brace_IndentThenBraceThenAlignLines)"}, false, true},
        {"Alt+F8", cScore, F(8), A, {"SelectLyricLockMode_WithDialog"}, false, true},
        {"Period", cScore, 0xBE, 0, {"Operation_ChangeNote_ToggleRightDot_CaretOrSelection"}, true, true},
        {"Grave that does not apply", cScore, 0xC0, 0, {"Operation_ChangeNote_Octave(false)"}, false, true},
        {"Shift+Grave", cScore, 0xC0, S, {"Operation_ChangeNote_Octave(true)"}, true, true, octave},
        {"Ctrl+Quote", cScore, 0xDE, C, {"Operation_ChangeNote_Octave(true)"}, true, true, octave},
        {"Ctrl+Alt+Grave", cScore, 0xC0, C | A, {"KeyOctaveShift_Cycle"}, false, true},
        // Insert table.
        {"9", cScore, '9', 0, {"Operation_ToggleAccompMarker_Selection_New"}, false, true},
        {"Shift+0", cScore, '0', S, {"Operation_InsertSymbol_AccompMarker(true)"}, false, true},
        {"Ctrl+4", cScore, '4', C, {"Operation_InsertSymbol_Meter(4/4)"}, true, true,
         {QStringLiteral("Operation_InsertSymbol_Meter")}},
        {"Ctrl+5", cScore, '5', C, {"Operation_InsertSymbol_Meter(3/8)"}, false, true},
        {"Ctrl+Shift+1", cScore, '1', C | S, {"Operation_InsertSymbol_Meter(12/8)"}, false, true},
        {"Ctrl+8 is no meter", cScore, '8', C, {}, false, true},
        {"Ctrl+I", cScore, 'I', C, {"Operation_InsertBarline_WithDialog"}, true, true},
        {"Ctrl+Alt+F4", cScore, F(4), C | A, {"Operation_AddAttachArc_CaretOrSelection(lscsFull)"}, true, true},
        {"Ctrl+Alt+F6", cScore, F(6), C | A, {"Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto(lscsFull, true)"}, true, true},
        {"Shift+F5", cScore, F(5), S, {"Operation_DblClick_Text(GetCaretEditPos)"}, true, true},
        {"Semicolon", cScore, 0xBA, 0, {"Operation_InsertOrToggleBarline_Style"}, true, true},
        {"Backslash", cScore, 0xDC, 0, {"Operation_InsertOrToggleBarline_Style"}, true, true},
        {"Slash", cScore, 0xBF, 0, {"Operation_ToggleUnderline_CaretOrSelection(false)"}, true, true},
        {"Ctrl+Slash repeats the last operation", cScore, 0xBF, C, {"tbtnModeStandard_Buttons_LastOperationClick"}, true, true},
        // Remaining keys.
        {"Backspace", cScore, ZvkVK::Back, 0, {"Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce"}, true, true},
        {"Delete", cScore, ZvkVK::Delete, 0, {"Operation_Delete_StandardMode(false)"}, true, true},
        {"Enter", cScore, ZvkVK::Return, 0, {"Operation_InsertSymbol_Return"}, true, true},
        {"Ctrl+Enter", cScore, ZvkVK::Return, C, {"Operation_InsertPageBreak(false, false)"}, true, true},
        {"Alt+Left", cScore, ZvkVK::Left, A, {"Operation_AdjustAWCoef_SelectionOrCaret(true, true)"}, true, true},
        {"Shift+5", cScore, '5', S, {"Operation_AddOrRemoveArticulation(mfsaBaoChiYin, false)"}, true, true},
        {"Ctrl+A", cScore, 'A', C, {"Operation_SelectAll"}, true, true},
        {"Shift+V", cScore, 'V', S, {"Operation_AddAttachOften_HuanQi_Caret(true)"}, true, true},
        {"Shift+Alt+Semicolon", cScore, 0xBA, S | A, {"Operation_SetUnderlineConnectType(ulctAuto, false)"}, true, true},
        {"Ctrl+Shift+Alt+LeftBracket", cScore, 0xDB, C | S | A, {"Operation_ZoomFontSize_Note(true, true)"}, true, true},
        {"Shift+RightBracket", cScore, 0xDD, S, {"Operation_AdjustParagraphGap_CarentOrSelection(false)"}, true, true},
        {"Ctrl+Alt+Shift+A is in no table", cScore, 'A', C | S | A, {}, false, true},
    };
    for (const TCase& c : cases)
        Check(c);
}

// The arrows show the pattern of this mode: on a page symbol a plain arrow moves by the small step
// and Shift by the large one, Ctrl does nothing, and without a page symbol the arrow does nothing
// either. Every key is cleared in all of these rows.
TEST(KeyDispatchTest, PageModeTable)
{
    // bPageSymbol can be left out because Make derives it. Enter then has to find the more
    // specific flag and open the memo, and likewise for the title block.
    const TState memo{.Mode = emPage, .bMemo = true};
    const TState titleBlock{.Mode = emPage, .bTitleBlock = true};
    // A page symbol of neither special kind: Delete removes it, but Enter has nothing to open and
    // is not consumed.
    const TState symbol{.Mode = emPage, .bPageSymbol = true};
    const TCase cases[] = {
        {"Tab", cPage, ZvkVK::Tab, 0, {"Operation_ToggleHighlight_PageMode(false)"}, true, true},
        {"F5", cPage, F(5), 0, {"Operation_AddMemo_WithDialog"}, true, true},
        {"Delete without a page symbol", cPage, ZvkVK::Delete, 0, {}, false, true},
        {"Delete", symbol, ZvkVK::Delete, 0, {"Operation_Delete_PageMode"}, true, true},
        {"Enter on a memo", memo, ZvkVK::Return, 0, {"EditHighlight_Memo"}, true, true},
        {"Enter on a title block", titleBlock, ZvkVK::Return, 0, {"EditHighlight_TitleBlockAsPageSymbol"}, true, true},
        {"Enter on another page symbol", symbol, ZvkVK::Return, 0, {}, false, true},
        {"Up", symbol, ZvkVK::Up, 0, {"Operation_InlineEditPageSymbol(aticaMoveUp_Small)"}, true, true},
        {"Shift+Left", symbol, ZvkVK::Left, S, {"Operation_InlineEditPageSymbol(aticaMoveLeft_Large)"}, true, true},
        {"Ctrl+Left", symbol, ZvkVK::Left, C, {}, false, true},
        {"Left without a page symbol", cPage, ZvkVK::Left, 0, {}, false, true},
        {"no note entry", cPage, '5', 0, {}, false, true},
    };
    for (const TCase& c : cases)
        Check(c);
}

// What is highlighted chooses the table here, so most keys recur with different states. Left alone
// moves the highlight on a note, nudges an attached text, selects another lyric, and on an arc is
// consumed without any command.
TEST(KeyDispatchTest, ExtendModeTables)
{
    // Highlight stays khNone, and arrow keys are still expected to work: Right runs the same
    // highlight move as on a basic symbol.
    const TState nothing{.Mode = emExtend};
    const TState note{.Mode = emExtend, .Highlight = khBasic, .Type = sbstNote};
    // Paired with the note to show keys that depend on the type: Ctrl+P adds a wave line on a note
    // but does nothing on a barline.
    const TState barline{.Mode = emExtend, .Highlight = khBasic, .Type = sbstBarline};
    const TState text{.Mode = emExtend, .Highlight = khBasic, .Type = sbstText};
    // Highlighted as khAttach but without bAttachments, as are the arc and the volta below. These
    // kinds have keys of their own: Grave nudges an attached text, yet on a lyric it does nothing
    // and is not consumed.
    const TState lyric{.Mode = emExtend, .Highlight = khAttach, .Type = sbstLyric};
    const TState arc{.Mode = emExtend, .Highlight = khAttach, .Type = sbstArc};
    const TState volta{.Mode = emExtend, .Highlight = khAttach, .Type = sbstFangZi};
    // Builds a highlighted attachment, with bAttachments on. The defaults give an ordinary symbol
    // that is no line and has no special text kind, so most rows pass just the type.
    auto attachment = [](TZvk4SymbolType AType, bool bLine = false, TZvk4KeyAttachTextKind AKind = aktOther)
    { return TState{.Mode = emExtend, .Highlight = khAttach, .Type = AType, .bAttachments = true, .bLine = bLine, .TextKind = AKind}; };
    // The ordinary attached text, used wherever a row is about attachments in general; its kind
    // matters just for PgUp and PgDn.
    const TState attachText = attachment(sbstAttachText, false, aktNormalText);
    // Has the same symbol type as the text above, so any difference between their rows comes from
    // the line flag alone.
    const TState line = attachment(sbstAttachText, true);
    // Completed in the rows with the key code in brackets, 37 for Left, 40 for Down, 192 for Grave
    // and 13 for Enter. In these rows a Shift key on a lyric or an attachment tries this first and
    // takes its usual meaning if no favourite applies; Shift+Tab is exempt.
    const QString favourite = QStringLiteral("Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode");
    // Decides how Space goes on. With it in Applies one command is enough; on a lyric without it,
    // the lyrics are moved as the second attempt.
    const QString nextNote = QStringLiteral("Operation_SetHighlightToNextNote");
    // A pattern that each row fills with an action: arg("aticaMoveLeft_Small") gives
    // "Operation_InlineEditAttachments_Highlight(aticaMoveLeft_Small)". The trailing underscore is
    // needed because inline is a keyword.
    const QString inline_ = QStringLiteral("Operation_InlineEditAttachments_Highlight(%1)");
    // Running a command does not imply that the key is consumed. F7 on a note, Ctrl+Q on an arc
    // and Ctrl+E on a lyric each expect one command with bConsumed false, while Ctrl+Grave on a
    // text expects none with bConsumed true.
    const TCase cases[] = {
        // General keys, whatever is highlighted.
        {"Space with nothing highlighted", nothing, ZvkVK::Space, 0, {"Operation_SetHighlightToNextNote"}, true, true, {nextNote}},
        {"Space on a lyric moves the lyrics", lyric, ZvkVK::Space, 0,
         {"Operation_SetHighlightToNextNote", "Operation_MoveLyrics(-1, false)"}, true, true},
        {"Tab", note, ZvkVK::Tab, 0, {"Operation_ToggleHighlight_ExtendMode(false, false)"}, true, true},
        {"Shift+Tab is no favourite", attachText, ZvkVK::Tab, S, {"Operation_ToggleHighlight_ExtendMode(true, false)"}, true, true},
        {"Delete that applies", attachText, ZvkVK::Delete, 0, {"Operation_Delete_ExtendMode"}, true, true,
         {QStringLiteral("Operation_Delete_ExtendMode")}},
        {"Alt+R", nothing, 'R', A, {"ContinuePastesMode_Enter(true)"}, false, true},
        {"Ctrl+Shift+F4", lyric, F(4), C | S, {"Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(true, true)"}, true, true},
        {"a stored favourite takes Shift+Left", lyric, ZvkVK::Left, S, {favourite + QStringLiteral("(37)")}, true, true, {favourite}},
        {"Shift+Left merges when no favourite was copied", lyric, ZvkVK::Left, S,
         {favourite + QStringLiteral("(37)"), "Operation_MergeLyric_Highlight"}, true, true},
        // Nothing or a basic symbol highlighted.
        {"Left", note, ZvkVK::Left, 0, {"Operation_MoveHighlight_BasicSymbol(true)"}, true, true},
        {"Right with nothing highlighted", nothing, ZvkVK::Right, 0, {"Operation_MoveHighlight_BasicSymbol(false)"}, true, true},
        {"Ctrl+Shift+Up moves the note's attachments", note, ZvkVK::Up, C | S,
         {"Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(true, true, true)"}, true, true},
        {"Ctrl+Shift+Right", note, ZvkVK::Right, C | S,
         {"Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(false, false, true)"}, true, true},
        {"Ctrl+Shift+Delete", note, ZvkVK::Delete, C | S, {"Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight"}, true, true},
        {"Ctrl+W", note, 'W', C, {"Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(3)"}, true, true},
        {"Shift+Alt+F4", note, F(4), S | A, {"Operation_AddAttachArc_Highlight(lscsRight, false)"}, true, true},
        {"Ctrl+Alt+F6", note, F(6), C | A, {"Operation_AddAttachFangZi_New_FromHighlight_Auto(lscsFull, true)"}, true, true},
        {"F7 is not consumed", note, F(7), 0, {"Operation_AddAttachExtend_CaretOrHighlight_WithDialog"}, false, true},
        {"Ctrl+P on a note", note, 'P', C, {"Operation_AddVertWaveline_Highlight"}, true, true},
        {"Ctrl+P on a barline", barline, 'P', C, {}, false, true},
        {"PgUp on a note", note, ZvkVK::Prior, 0, {"Operation_AdjustDrumChar_Highlight(true)"}, true, true},
        {"Enter on a note, by its result", note, ZvkVK::Return, 0, {"EditHighlight_Note"}, false, true},
        {"Enter on a text", text, ZvkVK::Return, 0, {"EditHighlight_Text"}, true, true, {QStringLiteral("EditHighlight_Text")}},
        {"Backslash on a barline", barline, 0xDC, 0, {}, true, true},
        {"Ctrl+I on a barline", barline, 'I', C, {"Operation_AddSolidLineOrRepeatDots_Highlight"}, true, true},
        {"the basic table is skipped for an attachment", attachText, 'E', C, {}, false, true},
        // An attachment.
        {"Enter on an attached symbol", volta, ZvkVK::Return, 0, {"Operation_EditAttachments_Highlight"}, true, true},
        {"Left nudges", attachText, ZvkVK::Left, 0, {inline_.arg("aticaMoveLeft_Small")}, true, true},
        {"Shift+Down nudges further", attachText, ZvkVK::Down, S,
         {favourite + QStringLiteral("(40)"), inline_.arg("aticaMoveDown_Large")}, true, true},
        {"Alt+Left rotates in the extend mode", attachText, ZvkVK::Left, A, {inline_.arg("aticaRotate_CounterClockwise_Small")}, true, true},
        {"Shift+Alt+Up enlarges", attachText, ZvkVK::Up, S | A, {inline_.arg("aticaSizeXY_Enlarge_Large")}, true, true},
        {"Ctrl+Up sizes a text", attachText, ZvkVK::Up, C, {inline_.arg("aticaSizeY_Narrow_Small")}, true, true},
        {"Ctrl+Up shortens a line", line, ZvkVK::Up, C, {"Operation_ResizeLineSymbol_Highlight(aticaLength_Vert_Narrow_Small)"}, true, true},
        {"Ctrl+Shift+Right lengthens a line", line, ZvkVK::Right, C | S,
         {"Operation_ResizeLineSymbol_Highlight(aticaLength_Horz_Enlarge_Large)"}, true, true},
        {"Ctrl+Alt+Up is no action", attachText, ZvkVK::Up, C | A, {inline_.arg("aticaNone")}, true, true},
        {"Grave", attachText, 0xC0, 0, {inline_.arg("aticaMoveUp_Large")}, true, true},
        {"Shift+Grave", attachText, 0xC0, S, {favourite + QStringLiteral("(192)"), inline_.arg("aticaMoveDown_Large")}, true, true},
        {"Ctrl+Grave is consumed", attachText, 0xC0, C, {}, true, true},
        {"Ctrl+Shift+Alt+Grave is consumed", attachText, 0xC0, C | S | A, {}, true, true},
        {"Grave on a lyric is not", lyric, 0xC0, 0, {}, false, true},
        // Kinds.
        {"PgDn on a bar number", attachment(sbstAttachText, false, aktBarNumber), ZvkVK::Next, 0,
         {"Operation_ChangeAttachText_BarNumber_Highlight(false)"}, true, true},
        {"PgUp on a normal text", attachText, ZvkVK::Prior, 0, {"Operation_ChangeAttachText_NormalText_ChangeFirstChar(true)"}, true, true},
        {"PgUp on a part name", attachment(sbstAttachText, false, aktPartName), ZvkVK::Prior, 0,
         {"Operation_TogglePartName_Highlight(true)"}, true, true},
        {"PgUp on an extended symbol", attachment(sbstAttachExtend), ZvkVK::Prior, 0,
         {"Operation_EditAttachExtend_ChangeFirstChar(true, false)"}, true, true},
        {"Ctrl+PgUp on an extended symbol", attachment(sbstAttachExtend), ZvkVK::Prior, C, {}, false, true},
        {"Left on an arc", arc, ZvkVK::Left, 0, {}, true, true},
        {"Ctrl+Down on an arc", arc, ZvkVK::Down, C, {"Operation_AdjustArcVertOffsetCoef_Highlight(0.1)"}, true, true},
        {"3 on an arc", arc, '3', 0, {"Operation_SetArcTuplet_Highlight(3)"}, true, true},
        {"Ctrl+Q on an arc is not consumed", arc, 'Q', C, {"Operation_ChangeArcArrow_Highlight(2)"}, false, true},
        {"Up on a volta", volta, ZvkVK::Up, 0, {"Operation_AdjustFangZiExtraYOffset_Highlight(-0.1)"}, true, true},
        {"5 on an attached arc", attachment(sbstAttachArc), '5', 0, {"Operation_SetAttachArcTuplet_Highlight(5)"}, true, true},
        {"B on a brace", attachment(sbstAttachBrace), 'B', 0, {"Operaiton_AddSolidlineToBarline_FromBrace_Highlight(false)"}, true, true},
        {"G on a brace", attachment(sbstAttachBrace), 'G', 0, {"Operation_System_AddExtraLineToBrace_Highlight(0)"}, true, true},
        {"Ctrl+M on a temporary voice", attachment(sbstAttachBranch), 'M', C, {"AttachBranch_ReverseSpacing(true)"}, true, true},
        {"Shift+Enter on a temporary voice", attachment(sbstAttachBranch), ZvkVK::Return, S,
         {favourite + QStringLiteral("(13)")}, true, true},
        // A lyric.
        {"Left on a lyric, by its result", lyric, ZvkVK::Left, 0, {"Operation_SelectLyricForEdit(mdLeft)"}, false, true},
        {"Ctrl+Up on a lyric", lyric, ZvkVK::Up, C, {"Operation_AdjustHighlightedLyricVerseVertLocation(-0.5, true, false)"}, true, true},
        {"Shift+Alt+Down on a lyric", lyric, ZvkVK::Down, S | A,
         {"Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(0.1)"}, true, true},
        {"Ctrl+Left on a lyric", lyric, ZvkVK::Left, C, {"Operation_MoveLyrics(-1, true)"}, true, true},
        {"3 on a lyric", lyric, '3', 0, {"Operation_Lyric_AddBiaoDian_Highlight(3)"}, true, true},
        {"9 on a lyric", lyric, '9', 0, {}, false, true},
        {"Ctrl+E on a lyric is not consumed", lyric, 'E', C, {"Operation_AddAttachBrace_HuaKuoHao_Highlight(false)"}, false, true},
        {"Alt+Left on a lyric", lyric, ZvkVK::Left, A, {}, true, true},
    };
    for (const TCase& c : cases)
        Check(c);
}

// With an attachment highlighted, this mode names one command per type where the extend mode has a
// shared one: Operation_InlineEditAttachText for a text, Operation_InlineEditAttachDynamic for a
// dynamic, Operation_InlineEditAttachBrace for a brace.
TEST(KeyDispatchTest, LayoutModeTables)
{
    // Nothing is highlighted, so keys act on the caret. The attachment states below show that a
    // highlight takes these keys away: Delete and Enter then run nothing.
    const TState caret{.Mode = emLayout};
    // Shorter than its namesake in the extend test: no row here varies the line flag or the text
    // kind, so both keep their defaults.
    auto attachment = [](TZvk4SymbolType AType)
    { return TState{.Mode = emLayout, .Highlight = khAttach, .Type = AType, .bAttachments = true}; };
    const TState text = attachment(sbstAttachText);
    // Highlighted but without bAttachments, so the arrow handling for attachments does not take
    // it, and Left must not move the caret either.
    const TState lyric{.Mode = emLayout, .Highlight = khAttach, .Type = sbstLyric};
    // Used by a single row. The row after it repeats Ctrl+Right without it and expects the same
    // result, which sets this mode apart from the standard mode, where a caret that cannot move
    // leaves the key unconsumed.
    const QSet<QString> moves{QStringLiteral("MoveCaret")};
    const TCase cases[] = {
        // The caret moves by measures as well; the key is consumed whether or not it moved.
        {"Ctrl+Right", caret, ZvkVK::Right, C, {"MoveCaret(mdNextMeasure, false)"}, true, true, moves},
        {"Ctrl+Right that cannot move", caret, ZvkVK::Right, C, {"MoveCaret(mdNextMeasure, false)"}, true, true},
        {"Ctrl+Shift+Left selects", caret, ZvkVK::Left, C | S, {"MoveCaret(mdPrevMeasure, true)"}, true, true},
        {"Ctrl+End", caret, ZvkVK::End, C, {"MoveCaret(mdDocEnd, false)"}, true, true},
        {"Shift+Up", caret, ZvkVK::Up, S, {"MoveCaret(mdUp, true)"}, true, true},
        {"Ctrl+Alt+PgDn", caret, ZvkVK::Next, C | A, {"MoveCaret(mdNextPage, false)"}, true, true},
        {"Ctrl+Up", caret, ZvkVK::Up, C, {}, false, true},
        {"Alt+Left narrows", caret, ZvkVK::Left, A, {"Operation_AdjustAWCoef_SelectionOrCaret(true, true)"}, true, true},
        {"Ctrl+M", caret, 'M', C, {"Operation_AdjustParagraphIndent_Grid(false, false, false)"}, true, true},
        {"Alt+M", caret, 'M', A, {"mnuPopLayout_ParagraphIndent_ModifyClick"}, true, true},
        // Space widens with any modifiers but Shift alone.
        {"Space", caret, ZvkVK::Space, 0, {"Operation_AdjustAWCoef_SelectionOrCaret(false, true)"}, true, true},
        {"Shift+Space", caret, ZvkVK::Space, S, {"Operation_AdjustAWCoef_SelectionOrCaret(true, true)"}, true, true},
        {"Ctrl+Shift+Space", caret, ZvkVK::Space, C | S, {"Operation_AdjustAWCoef_SelectionOrCaret(false, true)"}, true, true},
        {"Alt+Space", caret, ZvkVK::Space, A, {"Operation_AdjustAWCoef_SelectionOrCaret(false, true)"}, true, true},
        // The remaining keys.
        {"Delete", caret, ZvkVK::Delete, 0, {"Operation_Delete_LayoutMode(false)"}, true, true},
        {"Shift+Backspace", caret, ZvkVK::Back, S, {}, true, true},
        {"Shift+Enter", caret, ZvkVK::Return, S, {"Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(false)"}, true, true},
        {"Ctrl+Y is not consumed", caret, 'Y', C, {"Operation_DeleteReturnOfCaretLine"}, false, true},
        {"Shift+F4 is not consumed", caret, F(4), S,
         {"ForceJustify_SelectedLines(TrecForJustify_AdjustMeasureWidth_Options.InitializeToSimple)"}, false, true},
        {"F5", caret, F(5), 0, {"Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(IsKeepWidthMode, true, false, false)"}, true, true},
        {"Alt+F8", caret, F(8), A, {"tbtnModeLayout_Buttons2_KeepWidth_ToggleDown"}, true, true},
        {"Ctrl+Shift+Alt+LeftBracket", caret, 0xDB, C | S | A, {"Operation_QuickAdjustHorzSpacing(true, false)"}, true, true},
        {"Ctrl+RightBracket", caret, 0xDD, C, {"Operation_ZoomFontSize_Note(false, false)"}, true, true},
        // A highlighted attachment takes the arrows only.
        {"Alt+Left mirrors in the layout mode", text, ZvkVK::Left, A, {"Operation_InlineEditAttachText(aticaMirror)"}, true, true},
        {"Alt+Right rotates by a large step", text, ZvkVK::Right, A,
         {"Operation_InlineEditAttachText(aticaRotate_Clockwise_Large)"}, true, true},
        {"Shift+Alt+Left is no action", text, ZvkVK::Left, S | A, {"Operation_InlineEditAttachText(aticaNone)"}, true, true},
        {"Ctrl+Down on a dynamic", attachment(sbstAttachDynamic), ZvkVK::Down, C,
         {"Operation_InlineEditAttachDynamic(aticaSizeY_Enlarge_Small)"}, true, true},
        {"Shift+Up on a brace", attachment(sbstAttachBrace), ZvkVK::Up, S, {"Operation_InlineEditAttachBrace(aticaMoveUp_Large)"}, true, true},
        {"Ctrl+A with an attachment", text, 'A', C, {}, false, true},
        {"Delete with an attachment", text, ZvkVK::Delete, 0, {}, false, true},
        {"Enter with an attachment", text, ZvkVK::Return, 0, {}, false, true},
        {"Left on a lyric", lyric, ZvkVK::Left, 0, {}, false, true},
    };
    for (const TCase& c : cases)
        Check(c);
}

// Keys pressed one after another, the pending note entry carried from key to key.
TEST(KeyDispatchTest, PendingGraceAndChordState)
{
    // One key of a sequence. The consumed flag is not part of it; the test looks at the commands,
    // the status left behind and the cleared flag.
    struct TStep
    {
        TZvkVirtualKey Key;
        int Shift;
        // The commands of this key alone, not those gathered since the sequence began.
        QStringList Want;
        // The status the dispatcher must return for this key, which is then the input for the next
        // one.
        TZvk4QuickStatus After;
    };
    struct TSequence
    {
        const char* Label;
        // Stays the same for the whole sequence; the pending status is the one part that moves.
        TState State;
        QList<TStep> Steps;
    };
    const TSequence sequences[] = {
        {"I then 5 adds a grace pitch, the next 5 a note",
         cScore,
         {{'I', 0, {}, gsGrace},
          {'5', 0, {"Operation_ChangeNote_Pitch_Selection(5)", "Operation_ChangeNote_AddOrRemoveGracePitch(5)"}, qsNormal},
          {'5', 0, NoteEntered("5"), qsNormal}}},
        {"O then Q adds a chord pitch",
         cScore,
         {{'O', 0, {}, gsChord},
          {'Q', 0, {"Operation_ChangeNote_Pitch_Selection(1g)", "Operation_ChangeNote_AddOrRemoveChordPitch(1g)"}, qsNormal}}},
        {"I with a selection only swallows the key",
         cSelected,
         {{'I', 0, {}, qsNormal}, {'5', 0, NoteEntered("5"), qsNormal}}},
        {"I away from a note only swallows the key",
         TState{.bAtNote = false},
         {{'I', 0, {}, qsNormal}, {'5', 0, NoteEntered("5"), qsNormal}}},
        {"Esc reaches the mode table and ends the pending state",
         cScore,
         {{'I', 0, {}, gsGrace},
          {ZvkVK::Escape, 0, {"ContinuePastesMode_Exit(true)", "NotesOff(true)"}, qsNormal},
          {'5', 0, NoteEntered("5"), qsNormal}}},
        {"a key the common table consumes leaves it pending",
         cScore,
         {{'O', 0, {}, gsChord},
          {F(9), 0, {"Operation_ToggleAuxInfoVisible_NoneOrDefault"}, gsChord},
          {'5', 0, {"Operation_ChangeNote_Pitch_Selection(5)", "Operation_ChangeNote_AddOrRemoveChordPitch(5)"}, qsNormal}}},
        {"any other key of the standard mode ends it, whatever it did",
         cScore,
         {{'I', 0, {}, gsGrace}, {ZvkVK::Left, 0, {"MoveCaret(mdLeft, false)"}, qsNormal}}},
    };
    for (const TSequence& seq : sequences)
    {
        // Declared inside the outer loop so that a sequence ending with a pending grace or chord
        // cannot leak into the next.
        TZvk4QuickStatus quick = qsNormal;
        int n = 0;
        for (const TStep& step : seq.Steps)
        {
            // A new sink per key keeps the commands of earlier keys out of the comparison.
            TRecordingSink sink;
            // The dispatcher is rebuilt for every key too, so the only thing carried over is the
            // status handed to Make. A dispatcher that kept the pending entry in itself alone
            // would fail here.
            TZvk4KeyDispatch dispatch(seq.State.Make(quick), sink);
            const TrecZvk4KeyDispatchResult r = dispatch.KeyDown(step.Key, step.Shift);
            // The key number in the message counts from zero, so "key 1" is the second key of the
            // sequence.
            EXPECT_EQ(sink.Commands, step.Want) << seq.Label << ", key " << n;
            EXPECT_EQ(r.QuickStatus, step.After) << seq.Label << ", key " << n;
            EXPECT_TRUE(r.bKeyCleared) << seq.Label << ", key " << n;
            quick = r.QuickStatus;
            ++n;
        }
    }
}

// Every key with every modifier set: on the text page the editor gets all but the keys the
// common table takes; on the score page no control gets any but Ctrl+Shift+F12.
TEST(KeyDispatchTest, WhichKeysReachTheControls)
{
    // Despite the name it holds one command: caret moves succeed and everything else reports that
    // it did not apply. The expected result must hold either way, since it depends on page, key
    // and modifiers but not on any answer.
    const QSet<QString> all{QStringLiteral("MoveCaret")};
    // Five states with 255 keys and 8 modifier sets make 10200 presses, each with its own
    // dispatcher. Code 0 is left out.
    for (const TState& state : {cText, cTextUncompiled, cScore, cPage, TState{.Mode = emExtend}})
        for (int key = 1; key < 256; ++key)
            for (int shift = 0; shift < 8; ++shift)
            {
                TRecordingSink sink;
                sink.Applies = all;
                TZvk4KeyDispatch dispatch(state.Make(), sink);
                const bool bCleared = dispatch.KeyDown(TZvkVirtualKey(key), shift).bKeyCleared;
                // Starts from the rule of the score page, where a key is cleared even if nothing
                // handled it. The branches below replace it for the text page and for the one
                // exception.
                bool want = true;
                // Here the rule is reversed: a key is cleared just if it is in this list. The
                // modifiers must match exactly, so F1 is taken but Shift+F1 goes to the editor;
                // media keys are taken with any modifiers. A key added to the common table for the
                // text page has to be added here as well.
                if (state.bText)
                    want = (key == 'C' && shift == C) || (key == ZvkVK::F1 && shift == 0)
                           || (key == 0xBF && shift == C && state.bUncompiled) || (key == ZvkVK::Tab && shift == C)
                           || TZvk4KeyDispatch::IsMediaKey(TZvkVirtualKey(key));
                else if (key == F(12) && shift == (C | S))
                    want = false;
                EXPECT_EQ(bCleared, want) << "key " << key << " shift " << shift << " text page " << state.bText;
            }
}

// The window knows every command the tables can name: each runs or is a named no-op.
TEST(KeyDispatchTest, TheWindowKnowsEveryCommandTheTablesName)
{
    // The states must between them reach every table and branch that names a command. A command
    // that depends on a new flag needs a state with that flag here, or it goes unseen by both
    // comparisons at the end.
    QList<TrecZvk4KeyDispatchState> states;
    for (const bool bSelection : {false, true})
        for (const bool bTabGroups : {false, true})
            for (const TZvk4QuickStatus quick : {qsNormal, gsGrace, gsChord})
                states << TState{.bSelection = bSelection, .bTabGroups = bTabGroups}.Make(quick);
    // Ten more states for the remaining pages and modes. The one with hidden tool bars is there
    // for Esc, which then also runs ShowAllToolBar.
    for (const TState& state : {cText, cTextUncompiled, TState{.bWithin = true}, TState{.Mode = emExtend},
                                TState{.Mode = emLayout}, cPage, TState{.Mode = emPage, .bPageSymbol = true},
                                TState{.Mode = emPage, .bMemo = true}, TState{.Mode = emPage, .bTitleBlock = true},
                                TState{.bToolBarHidden = true}})
        states << state.Make();
    // Every kind of highlight in the extend and layout modes.
    for (const TZvk4EditMode mode : {emExtend, emLayout})
    {
        // Types highlighted as basic symbols, which choose among the commands for Enter and the
        // type-dependent keys.
        for (const TZvk4SymbolType type : {sbstNote, sbstBarline, sbstText, sbstAccompMarker, sbstReturn, sbstMeter})
            states << TState{.Mode = mode, .Highlight = khBasic, .Type = type}.Make();
        // Attached kinds that go without the bAttachments flag, like the lyric and arc of the
        // extend test.
        for (const TZvk4SymbolType type : {sbstLyric, sbstArc, sbstFangZi, sbstArticulation})
            states << TState{.Mode = mode, .Highlight = khAttach, .Type = type}.Make();
        // Each attachment type is taken as a line and as no line, 16 states per mode, because the
        // line flag swaps the resizing commands.
        for (const TZvk4SymbolType type : {sbstAttachText, sbstAttachFangZi, sbstAttachArc, sbstAttachDynamic,
                                           sbstAttachOften, sbstAttachExtend, sbstAttachBranch, sbstAttachBrace})
            for (const bool bLine : {false, true})
                states << TState{.Mode = mode, .Highlight = khAttach, .Type = type, .bAttachments = true, .bLine = bLine}.Make();
        // Walks the enumeration by number, so it relies on the kinds being consecutive from
        // aktOther to aktNormalText. A kind declared outside that range would be skipped.
        for (int kind = aktOther; kind <= aktNormalText; ++kind)
            states << TState{.Mode = mode, .Highlight = khAttach, .Type = sbstAttachText, .bAttachments = true,
                             .TextKind = TZvk4KeyAttachTextKind(kind)}.Make();
    }
    // Gathered over all states before anything is compared, since no single state names every
    // command.
    QSet<QString> names;
    for (const TrecZvk4KeyDispatchState& state : states)
        for (int key = 1; key < 256; ++key)
            for (int shift = 0; shift < 8; ++shift)
            {
                // Applies stays empty on purpose of the sweep: with every command declining, the
                // dispatcher goes on to its fallbacks, so one press of 5 yields both the selection
                // command and the note insertion.
                TRecordingSink sink;
                TZvk4KeyDispatch dispatch(state, sink);
                dispatch.KeyDown(TZvkVirtualKey(key), shift);
                names += sink.Names;
            }
    TRecordingSink sink;
    // Typed characters take a separate path, KeyPress, which no key code in the loop above
    // reaches. Its hint command has to be collected here, or the comparison with the window's
    // table could miss it.
    TZvk4KeyDispatch dispatch(cScore.Make(), sink);
    // Far enough before the press at 0 that the throttle does not hold the hint back; starting at
    // 0 would make the press look like part of a burst.
    qint64 last = -1000;
    dispatch.KeyPress(QChar(0x4E2D), 0, last);
    names += sink.Names;
    // The window knows every name the tables use, and its key family holds no name they never use.
    const QStringList known = TFormZvk4Main::KeyCommands_All();
    // First direction: a name that the tables use but the window does not list fails here, for
    // instance after a command was renamed on one side only.
    for (const QString& name : names)
        EXPECT_TRUE(known.contains(name)) << "unknown " << name.toStdString();
    // Opposite direction, over the key family alone: an entry that no state and key can name
    // fails. Removing a key from the tables therefore means removing its entry as well, unless
    // another key still uses it.
    for (const TKeyCommandEntry& entry : WindowCommands_Keys())
        EXPECT_TRUE(names.contains(QString::fromLatin1(entry.Name))) << "never named " << entry.Name;
}

// Two separate outcomes are checked for each character: whether it is passed on, and whether it
// triggers the hint. On the score page no character is passed on, and the throttle concerns just
// the hint.
TEST(KeyDispatchTest, TypedCharactersAreThrottledOnTheScorePageOnly)
{
    struct TPress
    {
        // On the same scale as the last time handed to KeyPress; the test supplies it, so no real
        // clock or waiting is involved.
        qint64 At;
        QChar Char;
        // The expected return value of KeyPress: true leaves the character to the control, false
        // swallows it.
        bool bPassOn;
        // True if this press must run the hint command; false means that it must run no command at
        // all.
        bool bHint;
    };
    struct TRun
    {
        const char* Label;
        TState State;
        // In order of time, because each press is judged against the one before it.
        QList<TPress> Presses;
    };
    const QChar zhong(0x4E2D), wen(0x6587);
    // In the score run the press at 1000 hints and the one at the same time does not. 1099 is 99
    // later and stays silent; 1198 is 198 after the hint but again 99 after the previous
    // character, so it stays silent too. 1298 comes 100 after its predecessor and hints. The gap
    // is thus measured from the last character, not the last hint, and 100 is enough.
    const TRun runs[] = {
        {"the text page gets every character however fast",
         cText,
         {{0, 'a', true, false}, {1, 'b', true, false}, {2, zhong, true, false}, {50, 'c', true, false}}},
        {"the score page hints once per burst of Chinese characters",
         cScore,
         {{1000, zhong, false, true}, {1000, wen, false, false}, {1099, zhong, false, false}, {1198, wen, false, false},
          {1298, zhong, false, true}}},
        {"letters on the score page are swallowed without a hint", cScore, {{0, 'a', false, false}}},
        {"no hint outside the standard mode", TState{.Mode = emExtend}, {{0, zhong, false, false}}},
    };
    for (const TRun& run : runs)
    {
        // KeyPress updates this through the call; the test itself does not touch it after the
        // start. One per run keeps a burst in one run from silencing the next, and -1000 leaves
        // the first press clear of the throttle.
        qint64 last = -1000;
        int n = 0;
        for (const TPress& press : run.Presses)
        {
            TRecordingSink sink;
            // Rebuilt for every character, so the throttle has to work from the passed time alone
            // and not from anything kept in the dispatcher.
            TZvk4KeyDispatch dispatch(run.State.Make(), sink);
            EXPECT_EQ(dispatch.KeyPress(press.Char, press.At, last), press.bPassOn) << run.Label << ", char " << n;
            // The hint carries the typed character as its second argument, so the text differs
            // from press to press and is built here from the one just sent. Without a hint the
            // expected list is empty, which also rules out any other command.
            const QStringList hint =
                press.bHint ? QStringList{QStringLiteral("ExecuteOperationHint(ofhtChineseCharEntered, %1)").arg(press.Char)}
                            : QStringList();
            EXPECT_EQ(sink.Commands, hint) << run.Label << ", char " << n;
            ++n;
        }
    }
}
