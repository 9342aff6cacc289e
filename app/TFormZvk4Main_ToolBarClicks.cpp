// The tool buttons' handlers: the note buttons with their octave shift and images, the buttons
// that drop menus down or build them from copies of the main menu's items, and the buttons
// whose command depends on the modifier keys or the score.

#include "app/TFormZvk4Main.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "ui/TZvk4NoteButtonImages.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

// Shared by all windows of this class. When set, its result replaces the real keyboard state in
// ToolButtonShiftState, so code can choose the modifiers a handler sees; while it is empty the
// live keys are read.
std::function<unsigned()> TFormZvk4Main::ToolButtonShiftStateHook;

namespace
{

// Masking with these three lets handlers compare the state with ssShift by ==, which any further
// bit in it would break.
constexpr unsigned cModifierKeys = TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssCtrl | TQXMyUtilsWindows::ssAlt;

// The note buttons in image order: low, middle, high 1..7.
QString NoteButtonName(int AButton)
{
    // AButton must be 0..20, because the row is picked without a range check. Button 9 gives digit
    // 9 % 7 + 1 = 3 and row 9 / 7 = 1, so its name ends in "Note_3Mid".
    static const char* const cRows[] = {"Low", "Mid", "High"};
    return QStringLiteral("tbtnModeStandard_BasicSymbol_Note_%1%2").arg(AButton % 7 + 1).arg(QLatin1String(cRows[AButton / 7]));
}

// The octave-shift menu's items for the shifts -2..2.
const char* const cOctaveShiftItems[] = {"DropdownMenu_OctaveShift_2Down", "DropdownMenu_OctaveShift_1Down",
                                         "DropdownMenu_OctaveShift_Reset", "DropdownMenu_OctaveShift_1Up",
                                         "DropdownMenu_OctaveShift_2Up"};

// Drawn once, when first shown; kept to the end (pixmaps are not freed after the application).
const TZvk4NoteButtonImages& NoteButtonImages()
{
    static const TZvk4NoteButtonImages* const images = new TZvk4NoteButtonImages;
    return *images;
}

} // namespace

// --- helpers ------------------------------------------------------------------------------------

unsigned TFormZvk4Main::ToolButtonShiftState() const
{
    // The keys are read at the moment of the call, not when the mouse went down. The hook's result
    // is masked in the same way as the real state, so 0 means that none of the three keys is held.
    return (ToolButtonShiftStateHook ? ToolButtonShiftStateHook() : TQXMyUtilsWindows::GetShiftState()) & cModifierKeys;
}

// Packs a command name and text arguments into a key command and hands it to RunKeyCommand, whose
// result becomes the click handler's own. Pitch is left as constructed, so handlers that need a
// pitch build the command themselves.
bool TFormZvk4Main::RunToolCommand(const QString& AName, const QStringList& AArgs)
{
    TrecZvk4KeyCommand command;
    command.Name = AName;
    command.Args = AArgs;
    return RunKeyCommand(command);
}

// A button that shows an action may carry the name only on that action, so both names are
// compared. The first match wins; null means there is no such button, and callers must be ready
// for that.
QToolButton* TFormZvk4Main::ToolButtonWidget(const QString& AName) const
{
    const QList<QToolButton*> buttons = findChildren<QToolButton*>();
    for (QToolButton* button : buttons)
        if (button->objectName() == AName || (button->defaultAction() && button->defaultAction()->objectName() == AName))
            return button;
    return nullptr;
}

// Asks the menu item first, then any action of that name, then the button widget. The first one
// found decides, even if it is unchecked, and an unknown name counts as not down.
bool TFormZvk4Main::ToolButtonIsDown(const QString& AName) const
{
    if (const QAction* action = MenuItem(AName))
        return action->isChecked();
    if (const QAction* action = findChild<QAction*>(AName))
        return action->isChecked();
    const QToolButton* button = ToolButtonWidget(AName);
    return button && button->isChecked();
}

// Fails only when the menu does not exist. A missing button merely changes where the menu opens.
bool TFormZvk4Main::ToolButton_DropDown(const QString& AButton, const QString& AMenu)
{
    QMenu* menu = findChild<QMenu*>(AMenu);
    if (!menu)
        return false;
    // The point (0, height) in the button's own coordinates is its lower left corner, so the menu
    // hangs below it. Without a button the menu opens at the mouse pointer.
    const QToolButton* button = ToolButtonWidget(AButton);
    PopupMenu(menu, button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    return true;
}

// AMenu is a reference to the window's member, which CopyMenuItemsOnce fills on the first success.
// Later clicks reuse that menu, so AItems has no effect once it is built.
bool TFormZvk4Main::DropDownCopiedMenu(QMenu*& AMenu, const QString& AButton, const QStringList& AItems)
{
    if (!CopyMenuItemsOnce(AMenu, AItems))
        return false;
    const QToolButton* button = ToolButtonWidget(AButton);
    PopupMenu(AMenu, button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    return true;
}

// In AItems, "-" is a separator, a name ending in "/" stands for the contents of that menu, and a
// plain name is a single action. On failure AMenu stays null, so the next click tries to build it
// again.
bool TFormZvk4Main::CopyMenuItemsOnce(QMenu*& AMenu, const QStringList& AItems)
{
    if (!AMenu)
    {
        QList<QAction*> sources;
        for (const QString& item : AItems)
        {
            if (item == QLatin1String("-"))
            {
                // A null keeps the separator's place in the list, so that sources and the finished
                // menu's actions match index by index.
                sources << nullptr;
                continue;
            }
            if (item.endsWith(QLatin1Char('/')))
            {
                // "mnuHelp/" becomes "mnuHelp". The name may belong to the menu itself or to the
                // action that opens it, so the menu is tried first and the action's submenu
                // second.
                const QString name = item.chopped(1);
                const QMenu* sub = findChild<QMenu*>(name);
                if (!sub)
                    if (const QAction* action = findChild<QAction*>(name))
                        sub = action->menu();
                if (sub)
                    sources << sub->actions();
                continue;
            }
            // A name that is not found is left out without an error, so the menu just gets
            // shorter.
            if (QAction* action = findChild<QAction*>(item))
                sources << action;
        }
        // all_of is also true for an empty list, so a menu is made only when at least one real
        // item was found, and separators alone do not count.
        if (std::all_of(sources.cbegin(), sources.cend(), [](const QAction* a) { return !a || a->isSeparator(); }))
            return false;
        // The window is the parent and so deletes the menu; the member pointer only remembers it.
        AMenu = new QMenu(this);
        for (QAction* source : std::as_const(sources))
        {
            if (!source || source->isSeparator())
            {
                AMenu->addSeparator();
                continue;
            }
            // A copy runs its original, which keeps the check marks and enabling in one place.
            // The key is only shown: the original owns it.
            QString text = source->text();
            // Qt menus draw the text after a tab in the shortcut column. Giving the copy a real
            // shortcut would leave two actions with the same key, which Qt treats as ambiguous.
            if (!source->shortcut().isEmpty())
                text += QLatin1Char('\t') + source->shortcut().toString(QKeySequence::NativeText);
            // A submenu is shared rather than copied: addMenu returns the submenu's own action, so
            // nothing has to be forwarded for it, while a plain item gets a new action connected
            // to its original below.
            QAction* copy = source->menu() ? AMenu->addMenu(source->menu()) : AMenu->addAction(source->icon(), text);
            copy->setEnabled(source->isEnabled());
            if (!source->menu())
                connect(copy, &QAction::triggered, source, &QAction::trigger);
        }
        // The copies are made once, so their enabled state is taken again from the originals each
        // time the menu opens. Pairing by index works because each source added exactly one
        // action, in order. The lambda holds plain pointers to the originals, which therefore must
        // live as long as this menu.
        connect(AMenu, &QMenu::aboutToShow, AMenu,
                [menu = AMenu, sources]()
                {
                    const QList<QAction*> copies = menu->actions();
                    for (int i = 0; i < copies.size() && i < sources.size(); ++i)
                        if (sources[i])
                            copies[i]->setEnabled(sources[i]->isEnabled());
                });
    }
    return true;
}

// --- the note buttons ---------------------------------------------------------------------------

bool TFormZvk4Main::SetNoteButtonOctaveShift(int AShift)
{
    // The range matches the five entries of cOctaveShiftItems. A shift outside it changes nothing,
    // neither the check mark nor the stored value.
    if (AShift < -2 || AShift > 2)
        return false;
    // Adding 2 turns -2..2 into the indexes 0..4, so a shift of -1 checks entry 1, the "1Down"
    // item. In Qt, setChecked does not emit triggered, so the item's command is not started from
    // here.
    if (QAction* item = findChild<QAction*>(QLatin1String(cOctaveShiftItems[AShift + 2])))
        item->setChecked(true);
    // Must be stored before UpdateNoteButtonImages, which reads the shift back from here, as the
    // note buttons' mouse-down handler does. The keyboard's shift is set to the same value, so
    // keys and buttons stay in step.
    References_Current().NoteButtonOctaveShift = AShift;
    SetKeyOctaveShift(AShift);
    UpdateNoteButtonImages();
    return true;
}

// Picks an image for each button from its position and the stored shift. It has to run again
// whenever that shift changes, since nothing here watches the value.
void TFormZvk4Main::UpdateNoteButtonImages()
{
    const TZvk4NoteButtonImages& images = NoteButtonImages();
    const int shift = References_Current().NoteButtonOctaveShift;
    for (int i = 0; i < TZvk4NoteButtonImages::cButtonCount; ++i)
    {
        const QIcon icon(images.Image(TZvk4NoteButtonImages::ImageIndex(i, shift)));
        const QString name = NoteButtonName(i);
        // The action comes first, because a button that shows an action takes its icon from it.
        // Only without an action is the widget's own icon set, and a button that has neither is
        // passed over.
        if (QAction* action = findChild<QAction*>(name))
            action->setIcon(icon);
        else if (QToolButton* button = ToolButtonWidget(name))
            button->setIcon(icon);
    }
}

// Turns a pressed note button into one command: the digit, octave and Shift key make the pitch,
// then Ctrl, Alt and the selection choose what is done with it. A digit outside 1..7 is refused
// before anything runs.
bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_Note_MouseDown(int ADigit, int ABaseOctave)
{
    if (ADigit < 1 || ADigit > 7)
        return false;
    // The user's shift is added to the button's octave and the sum is held within -4..4. A base of
    // 1 with shift 2 gives 3, while a base of 3 with shift 2 would give 5 and becomes 4.
    const int octave = std::clamp(ABaseOctave + References_Current().NoteButtonOctaveShift, -4, 4);
    const unsigned keys = ToolButtonShiftState();
    TrecZvk4KeyCommand command;
    // Shift only sharpens the pitch and does not take part in the choice of command below, so
    // Shift with Ctrl gives a sharpened grace pitch.
    command.Pitch.Initialize_ToNormalPitch(TZvk4Digit(ADigit), TZvk4Octave(octave),
                                           (keys & TQXMyUtilsWindows::ssShift) ? ssSharp : ssNone);
    // The pitch travels in two forms, as the record in Pitch and as ABC text in the first
    // argument. Both must describe the same note.
    command.Args = QStringList{command.Pitch.ToABCText()};
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The order of the tests sets the priority: Ctrl wins over Alt when both are held, and either
    // one wins over the selection. With neither held, a missing score counts as an empty selection
    // and leads to the insert command.
    if (keys & TQXMyUtilsWindows::ssCtrl)
        command.Name = QStringLiteral("Operation_ChangeNote_AddOrRemoveGracePitch");
    else if (keys & TQXMyUtilsWindows::ssAlt)
        command.Name = QStringLiteral("Operation_ChangeNote_AddOrRemoveChordPitch");
    else if (!model || model->Selection_IsEmpty())
    {
        command.Name = QStringLiteral("Operation_InsertSymbol_SingleNote");
        command.Args << QStringLiteral("sd4th");
    }
    else
        command.Name = QStringLiteral("Operation_ChangeNote_Pitch_Selection");
    return RunKeyCommand(command);
}

// Runs when the button is let go. The result of NotesOff is dropped, so a release has no failure
// to report.
void TFormZvk4Main::tbtnModeStandard_BasicSymbol_Note_MouseUp()
{
    RunToolCommand(QStringLiteral("NotesOff"), {QStringLiteral("true")});
}

namespace
{

// The rest and rhythm-note buttons: a grace pitch with Ctrl, else a note inserted or the
// selection's pitch set.
TrecZvk4KeyCommand RestOrXCommand(const TrecZvk4Pitch& APitch, unsigned AKeys, bool bSelectionEmpty)
{
    // Of the modifier keys only Ctrl matters here. Shift and Alt, which sharpen or choose a chord
    // pitch on the note buttons, change nothing for these pitches.
    TrecZvk4KeyCommand command;
    command.Pitch = APitch;
    command.Args = QStringList{APitch.ToABCText()};
    if (AKeys & TQXMyUtilsWindows::ssCtrl)
        command.Name = QStringLiteral("Operation_ChangeNote_AddOrRemoveGracePitch");
    else if (bSelectionEmpty)
    {
        command.Name = QStringLiteral("Operation_InsertSymbol_SingleNote");
        command.Args << QStringLiteral("sd4th");
    }
    else
        command.Name = QStringLiteral("Operation_ChangeNote_Pitch_Selection");
    return command;
}

} // namespace

bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_Note_RestClick()
{
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToRest();
    // Without a score the selection counts as empty, so RestOrXCommand chooses the insert command
    // unless Ctrl is held.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return RunKeyCommand(RestOrXCommand(pitch, ToolButtonShiftState(), !model || model->Selection_IsEmpty()));
}

bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_Note_XClick()
{
    TrecZvk4Pitch pitch;
    // The text passed is a single NUL character, a string of length 1 and not an empty one.
    pitch.Initialize_ToDrumPitch(QString(QChar(0)), false);
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return RunKeyCommand(RestOrXCommand(pitch, ToolButtonShiftState(), !model || model->Selection_IsEmpty()));
}

bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_NoteButtonOctaveShiftClick()
{
    return ToolButton_DropDown(QStringLiteral("tbtnModeStandard_BasicSymbol_NoteButtonOctaveShift"),
                               QStringLiteral("DropdownMenu_OctaveShift"));
}

// --- the standard tool bars ---------------------------------------------------------------------

bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_Note_2thUpClick()
{
    // Shift is tested as a bit, so it also counts when held with Ctrl or Alt. It only turns the
    // second argument to "true"; the step stays "1" here and "-1" in the handler for down.
    const bool bSemitone = (ToolButtonShiftState() & TQXMyUtilsWindows::ssShift) != 0;
    return RunToolCommand(QStringLiteral("Operation_Transpose_CaretOrSelection_WithoutDialog"),
                          {QStringLiteral("1"), bSemitone ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("false")});
}

bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_Note_2thDownClick()
{
    const bool bSemitone = (ToolButtonShiftState() & TQXMyUtilsWindows::ssShift) != 0;
    return RunToolCommand(QStringLiteral("Operation_Transpose_CaretOrSelection_WithoutDialog"),
                          {QStringLiteral("-1"), bSemitone ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("false")});
}

// Without a selection this inserts a marker, and the argument "false" tells the start marker from
// the end marker, for which the next handler passes "true". With a selection both buttons run the
// same toggle command.
bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_AccompStartClick()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || model->Selection_IsEmpty())
        return RunToolCommand(QStringLiteral("Operation_InsertSymbol_AccompMarker"), {QStringLiteral("false")});
    return RunToolCommand(QStringLiteral("Operation_ToggleAccompMarker_Selection_New"));
}

bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_AccompEndClick()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || model->Selection_IsEmpty())
        return RunToolCommand(QStringLiteral("Operation_InsertSymbol_AccompMarker"), {QStringLiteral("true")});
    return RunToolCommand(QStringLiteral("Operation_ToggleAccompMarker_Selection_New"));
}

// Shift opens the dialog for the hide level; a plain click toggles it at once.
bool TFormZvk4Main::tbtnModeStandard_BasicSymbol_HideClick()
{
    if (ToolButtonShiftState() & TQXMyUtilsWindows::ssShift)
        return RunToolCommand(QStringLiteral("Operation_EditHideLevel_Selection_WithDialog"));
    return RunToolCommand(QStringLiteral("Operation_ToggleHideLevel_Selection"));
}

bool TFormZvk4Main::tbtnModeStandard_BackspaceClick()
{
    // Shift turns the button from backspace into the delete command. Only the bit is tested, so
    // adding Ctrl or Alt makes no difference.
    if (ToolButtonShiftState() & TQXMyUtilsWindows::ssShift)
        return RunToolCommand(QStringLiteral("Operation_Delete_StandardMode"), {QStringLiteral("false")});
    return RunToolCommand(QStringLiteral("Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce"));
}

bool TFormZvk4Main::tbtnToolBarModeStandard_Buttons_LyricsClick()
{
    // One flag governs the lyrics, multi-part and title block buttons alike: when set, a click
    // drops the menu down, otherwise it runs the button's main command directly.
    if (FbDropdownWhenClickTitleAndLyricAndMultiparts)
        return ToolButton_DropDown(QStringLiteral("tbtnToolBarModeStandard_Buttons_Lyrics"), QStringLiteral("DropdownMenu_Lyric"));
    return RunToolCommand(QStringLiteral("Operation_AddLyricVerse_CaretOrHighlight_WithDialog"));
}

bool TFormZvk4Main::tbtnToolBarModeStandard_Buttons_MultiPartsClick()
{
    if (FbDropdownWhenClickTitleAndLyricAndMultiparts)
        return ToolButton_DropDown(QStringLiteral("tbtnToolBarModeStandard_Buttons_MultiParts"), QStringLiteral("DropdownMenu_Brace"));
    return RunToolCommand(QStringLiteral("Operation_ReformatSystemLine_Multi_FromSeletion_WithDialog"));
}

// --- the main tool bar --------------------------------------------------------------------------

bool TFormZvk4Main::tbtnHelpClick()
{
    // The trailing slash asks for the contents of mnuHelp rather than for one item of that name.
    // FPopupMenu_Help keeps the copied menu between clicks.
    return DropDownCopiedMenu(FPopupMenu_Help, QStringLiteral("tbtnHelp"), {QStringLiteral("mnuHelp/")});
}

bool TFormZvk4Main::tbtnOpenFileClick()
{
    // This menu is held in a member and shown as it is, not copied or looked up by name. Until it
    // has been created the click reports failure.
    if (!FMenuRecentFiles)
        return false;
    const QToolButton* button = ToolButtonWidget(QStringLiteral("tbtnOpenFile"));
    PopupMenu(FMenuRecentFiles, button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    return true;
}

bool TFormZvk4Main::tbtnExportAndPrintClick()
{
    // The items of mnuExport come first, then a separator, then the single item mnuPrint. If only
    // one of the two names is found, the menu is still built.
    return DropDownCopiedMenu(FPopupMenu_ExportAndPrint, QStringLiteral("tbtnExportAndPrint"),
                              {QStringLiteral("mnuExport/"), QStringLiteral("-"), QStringLiteral("mnuPrint")});
}

bool TFormZvk4Main::tbtnSetupDocOptionsClick()
{
    // The order here is the order in the menu. These are plain names without a slash, so each adds
    // at most one item.
    static const char* const cItems[] = {"mnuSetupPaper",
                                         "mnuSetupTitle",
                                         "mnuEditTextFonts",
                                         "mnuEditNoteHorzSpacing",
                                         "mnuEditOptionsParam_VertSpacing_Note",
                                         "mnuEditOptionsParam_Arc",
                                         "mnuEditOptionsParam_Chord",
                                         "mnuEditOptionsParam_Accomp",
                                         "mnuEditOptionsParam_DrumPitchChar",
                                         "mnuEditOptionsParam_Lyric",
                                         "mnuEditOptionsParam_FitFactor",
                                         "mnuEditOptionsParam_SpecialMeter"};
    QStringList items;
    for (const char* item : cItems)
        items << QLatin1String(item);
    return DropDownCopiedMenu(FPopupMenu_SetupDocOptions, QStringLiteral("tbtnSetupDocOptions"), items);
}

bool TFormZvk4Main::tbtnEditTitleBlockClick()
{
    if (FbDropdownWhenClickTitleAndLyricAndMultiparts)
        return ToolButton_DropDown(QStringLiteral("tbtnEditTitleBlock"), QStringLiteral("DropdownMenu_TitleBlock"));
    return RunToolCommand(QStringLiteral("Operation_EditTitleBlock"), {QStringLiteral("-1")});
}

bool TFormZvk4Main::tbtnUndoClick()
{
    // Compared by ==, so only Shift alone means redo; Shift with Ctrl or Alt still runs undo.
    if (ToolButtonShiftState() == TQXMyUtilsWindows::ssShift)
        return RunToolCommand(QStringLiteral("Operation_Redo"));
    return RunToolCommand(QStringLiteral("Operation_Undo"));
}

// --- the extend-mode tool bars ------------------------------------------------------------------

bool TFormZvk4Main::tbtnModeExtend_Buttons_NoteMenuClick()
{
    return DropDownCopiedMenu(FPopupMenu_NoteMenu, QStringLiteral("tbtnModeExtend_Buttons_NoteMenu"),
                              {QStringLiteral("mnuPopExtend_Note/")});
}

bool TFormZvk4Main::tbtnModeExtend_Buttons_EditLyricVerseClick()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The && chain stops at the first false, so without a score or a highlighted lyric the command
    // does not run and the click returns false.
    return model && model->Highlight_IsLyric() && RunToolCommand(QStringLiteral("EditHighlight_LyricVerse"));
}

bool TFormZvk4Main::tbtnModeExtend_Buttons_EditSingleLyricClick()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && model->Highlight_IsLyric() && RunToolCommand(QStringLiteral("EditHighlight_Lyric"));
}

bool TFormZvk4Main::tbtnModeExtend_Buttons_VertMoveHighlightLyricClick(bool bDown)
{
    // Shift makes the step finer, and the sign gives the direction. Up with Shift sends "-0.1",
    // down without it sends "0.5".
    const bool bFine = (ToolButtonShiftState() & TQXMyUtilsWindows::ssShift) != 0;
    QString delta = bFine ? QStringLiteral("0.1") : QStringLiteral("0.5");
    if (!bDown)
        delta.prepend(QLatin1Char('-'));
    return RunToolCommand(QStringLiteral("Operation_AdjustHighlightedLyricVerseVertLocation"),
                          {delta, QStringLiteral("true"), QStringLiteral("false")});
}

// --- the layout-mode tool bars ------------------------------------------------------------------

bool TFormZvk4Main::tbtnModeLayout_Buttons1_AverageMeasuresClick()
{
    const bool bShift = (ToolButtonShiftState() & TQXMyUtilsWindows::ssShift) != 0;
    return RunToolCommand(QStringLiteral("Operation_ScatterBarlines_KeepWidth_SelectedLines"),
                          {bShift ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("true"), QStringLiteral("true")});
}

bool TFormZvk4Main::tbtnModeLayout_Buttons1_AdjustMeasureCountClick(bool bMakeInto)
{
    // Any modifier key held: nothing.
    if (ToolButtonShiftState() != 0)
        return false;
    // The two directions are separate commands with different argument counts, two for moving into
    // the line and one for moving out, so they cannot share one argument list.
    if (bMakeInto)
        return RunToolCommand(QStringLiteral("Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod"),
                              {QStringLiteral("true"), QStringLiteral("true")});
    return RunToolCommand(QStringLiteral("Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod"), {QStringLiteral("true")});
}

bool TFormZvk4Main::tbtnModeLayout_Buttons1_HorzSpacingClick()
{
    static const char* const cItems[] = {"DropdownMenu_HorzSpacingFavorite_VeryNarrow", "DropdownMenu_HorzSpacingFavorite_Narrow",
                                         "DropdownMenu_HorzSpacingFavorite_Normal",     "DropdownMenu_HorzSpacingFavorite_Widely",
                                         "DropdownMenu_HorzSpacingFavorite_VeryWidely", "DropdownMenu_HorzSpacingFavorite_Linear",
                                         "DropdownMenu_HorzSpacingFavorite_SameGap"};
    // The stored favorite is an index into cItems: 2 checks the "Normal" item. The marks are set
    // on each click, before the menu opens, so they follow the current document options.
    const int favorite = DocOptions_GetHorzSpacingFavoriteIndex();
    for (int i = 0; i < int(std::size(cItems)); ++i)
        if (QAction* item = findChild<QAction*>(QLatin1String(cItems[i])))
        {
            // A stored value outside the items leaves none checked, in a radio group too.
            QActionGroup* group = item->actionGroup();
            // The group's own policy is saved and put back after each item, so the user's clicks
            // still obey it. For an item without a group the None here is just a filler and is
            // never applied.
            const auto policy = group ? group->exclusionPolicy() : QActionGroup::ExclusionPolicy::None;
            if (group)
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            item->setChecked(i == favorite);
            if (group)
                group->setExclusionPolicy(policy);
        }
    return ToolButton_DropDown(QStringLiteral("tbtnModeLayout_Buttons1_HorzSpacing"), QStringLiteral("DropdownMenu_HorzSpacingFavorite"));
}

bool TFormZvk4Main::tbtnModeLayout_Buttons1_HorzLocationClick(bool bNarrow)
{
    // Only Shift alone gives "false"; no key, or Shift along with another modifier, counts as
    // fine. The first argument carries the direction.
    const bool bFine = ToolButtonShiftState() != TQXMyUtilsWindows::ssShift;
    return RunToolCommand(QStringLiteral("Operation_QuickAdjustHorzSpacing"),
                          {bNarrow ? QStringLiteral("true") : QStringLiteral("false"),
                           bFine ? QStringLiteral("true") : QStringLiteral("false")});
}

bool TFormZvk4Main::tbtnModeLayout_Buttons2_KeepWidthClick()
{
    // By now the button must already have its new state: going down gives the hint, while coming
    // up does nothing and returns false.
    if (!ToolButtonIsDown(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth")))
        return false;
    ExecuteOperationHint(ofhtLineLockButtonPressed);
    return true;
}

// Switches the button from code. It needs a button whose default action is checkable, and returns
// false otherwise.
bool TFormZvk4Main::tbtnModeLayout_Buttons2_KeepWidth_ToggleDown()
{
    const QToolButton* button = ToolButton(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"));
    QAction* action = button ? button->defaultAction() : nullptr;
    if (!action || !action->isCheckable())
        return false;
    action->setChecked(!action->isChecked());
    // setChecked does not emit triggered, so the click handler is called by hand after the state
    // has changed. Its false for a released button is ignored, because the toggle itself
    // succeeded.
    tbtnModeLayout_Buttons2_KeepWidthClick();
    return true;
}

bool TFormZvk4Main::RepeatLastOperationOfMenu(const QString& AMenu)
{
    // The menu serves as the memory of the last choice: its checked item holds the command name
    // and arguments in the properties "Command" and "Args". An unknown menu acts like one with
    // nothing checked.
    const QMenu* menu = PopupMenuByName(AMenu);
    const QList<QAction*> items = menu ? menu->actions() : QList<QAction*>();
    const auto checked = std::find_if(items.cbegin(), items.cend(), [](const QAction* a) { return a->isChecked(); });
    if (checked == items.cend())
    {
        // With no function chosen yet, the user is told to pick one from the arrow beside the
        // button, and no command runs.
        ShowMessage(QStringLiteral("还未选择功能。\r\n\r\n点击“重复操作”按钮右侧的箭头，可以选择功能。\r\n\r\n"
                                   "以后就可以直接点击“重复操作”按钮，无对话框直接执行功能(使用上次参数)。\r\n"));
        return false;
    }
    QStringList args = (*checked)->property("Args").toStringList();
    const bool bForLastOperation = ToolButtonShiftState() != TQXMyUtilsWindows::ssShift;
    // last() needs a list that is not empty, so an item without arguments gets one slot first.
    if (args.isEmpty())
        args << QString();
    // The last argument is always overwritten, so each item's list must end with this flag. Args
    // of "2", "false" become "2", "true" on a plain click, and only Shift alone sends "false".
    args.last() = bForLastOperation ? QStringLiteral("true") : QStringLiteral("false");
    return RunToolCommand((*checked)->property("Command").toString(), args);
}

// Works on the note at the caret and returns false without running anything unless the window is
// in layout mode with neither a highlight nor a selection.
bool TFormZvk4Main::AdjustRightlineSpacingForToolBarButton(int ARightlineIndex, bool bKeepWidth)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || FEditMode != emLayout || !model->Highlight_IsEmpty() || !model->Selection_IsEmpty())
        return false;
    const int index = model->GetCaretEditPos();
    const TrecZvk4SymbolNote* note = model->Basic_GetNoteRec(index);
    if (!note)
        return false;
    // Only Shift alone steps back to the previous grid; any other key state steps forward.
    const QString action = ToolButtonShiftState() == TQXMyUtilsWindows::ssShift ? QStringLiteral("nicaAWCoef_SetToPrevGrid")
                                                                                 : QStringLiteral("nicaAWCoef_SetToNextGrid");
    const QString keepWidth = bKeepWidth ? QStringLiteral("true") : QStringLiteral("false");
    // A right dot takes precedence over a rightline on the same note, and ARightlineIndex is then
    // not used. A note with neither returns false.
    if (note->WithRightDot())
        return RunToolCommand(QStringLiteral("Operation_AdjustRightDotSpacingCoef"), {action, keepWidth});
    if (model->Basic_IsWithRightline(index))
        return RunToolCommand(QStringLiteral("Operation_AdjustRightlineSpacingCoef"),
                              {action, QString::number(ARightlineIndex), QStringLiteral("0"), keepWidth, QStringLiteral("false")});
    return false;
}
