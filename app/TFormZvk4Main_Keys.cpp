// The main window's keys: the route from the score panel and the text page to the key
// tables, the commands the tables name bound to the window, typed characters and key release.

#include "app/TFormZvk4Main.h"
#include "app/ZvkWindowCommands.h"

#include "document/TQXABCSynRichEdit.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <array>

// When set, this replaces the clock that FormKeyPress reads, so the time between two typed
// characters can be controlled from outside.
std::function<qint64()> TFormZvk4Main::TickCountHook;
// Told of each command before it is looked up, including names that have no function. It only
// observes: the command runs afterwards all the same.
std::function<void(const TrecZvk4KeyCommand&)> TFormZvk4Main::KeyCommandHook;

namespace
{

// Joins the key dispatcher to the window. The dispatcher knows only the sink interface and names a
// command; this class hands it to the window's RunKeyCommand, and the result travels back the same
// way. It holds a plain reference, so it must not outlive the window; FormKeyDown and FormKeyPress
// create one on the stack for each event.
class TWindowKeySink : public IZvk4KeyCommandSink
{
public:
    explicit TWindowKeySink(TFormZvk4Main& AForm) : FForm(AForm) {}
    bool RunKeyCommand(const TrecZvk4KeyCommand& ACommand) override { return FForm.RunKeyCommand(ACommand); }

private:
    TFormZvk4Main& FForm;
};

qint64 DefaultTickCount()
{
    // The clock starts with the first call, so that call gives about 0 and later ones the
    // milliseconds since then. Only the difference of two values means anything; they are not
    // times of day.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

// --- arguments as the tables write them ---------------------------------------------------------------

bool ArgIsTrue(const TrecZvk4KeyCommand& ACommand, int AIndex)
{
    // An absent argument reads as an empty text and therefore as false, so entries may ask for
    // arguments that a table left out. The comparison is exact: "True" and "1" are false too.
    return ACommand.Args.value(AIndex) == QLatin1String("true");
}

TZvk4EditMode EditModeFromName(const QString& AName)
{
    // Any text other than the three names below, an empty one included, ends in standard mode. A
    // misspelt mode in a table therefore switches to standard mode instead of failing.
    if (AName == QLatin1String("emExtend"))
        return emExtend;
    if (AName == QLatin1String("emPage"))
        return emPage;
    if (AName == QLatin1String("emLayout"))
        return emLayout;
    return emStandard;
}

// A direction as the key tables name it; mdNone for any other text.
TZvk4MoveDirection MoveDirectionFromName(const QString& AName)
{
    // The position in this list is cast straight to the enum, so the names must stand in the order
    // of TZvk4MoveDirection. "mdUp" is at index 3 and becomes the value 3. A direction inserted in
    // the enum has to be inserted here at the same place, or all names after it would mean their
    // neighbours.
    static const char* const cNames[] = {"mdNone",        "mdLeft",        "mdRight",     "mdUp",       "mdDown",
                                         "mdNextMeasure", "mdPrevMeasure", "mdNextPage",  "mdPrevPage", "mdLineStart",
                                         "mdLineEnd",     "mdDocStart",    "mdDocEnd"};
    for (int i = 0; i < int(std::size(cNames)); ++i)
        if (AName == QLatin1String(cNames[i]))
            return TZvk4MoveDirection(i);
    return mdNone;
}

// The durations the key tables name.
TZvk4Duration DurationFromName(const QString& AName)
{
    // Built once, at the first call. A name that isn't listed gives sd4th, so an insert command
    // without a duration argument still has one.
    static const QHash<QString, TZvk4Duration> names{
        {QStringLiteral("sd8th"), sd8th}, {QStringLiteral("sd4th"), sd4th}, {QStringLiteral("sd2th"), sd2th},
        {QStringLiteral("sd1th"), sd1th}};
    return names.value(AName, sd4th);
}

// A meter written "n/m"; invalid when it does not read so.
TrecZvk4Meter MeterFromText(const QString& AText)
{
    TrecZvk4Meter meter;
    const QStringList parts = AText.split(QLatin1Char('/'));
    bool bFenZi = false;
    bool bFenMu = false;
    // Both flags start as false and are set only when there are exactly two parts. "3/4" gives 3
    // and 4 with both flags true; "3/4/4" has three parts and never reaches the conversion.
    if (parts.size() == 2)
        meter.Initialize(parts[0].toInt(&bFenZi), parts[1].toInt(&bFenMu));
    // Also catches a half-read meter: for "x/4" the first number fails, and the meter set above is
    // replaced by 0/0. A number that reads correctly is not checked for its range here.
    if (!bFenZi || !bFenMu)
        meter.Initialize(0, 0);
    return meter;
}

// An inline change action as the key tables name it; aticaNone for any other text.
TZvk4InlineChangeAction InlineChangeActionFromName(const QString& AName)
{
    // As with the directions, the index in this list becomes the enum value, so the order counts.
    // Note that the groups don't share one pattern: the size entries have Small before Large,
    // while the length and rotate entries have Large first.
    static const char* const cNames[] = {
        "aticaNone",
        "aticaMoveUp_Small",
        "aticaMoveUp_Large",
        "aticaMoveDown_Small",
        "aticaMoveDown_Large",
        "aticaMoveLeft_Small",
        "aticaMoveLeft_Large",
        "aticaMoveRight_Small",
        "aticaMoveRight_Large",
        "aticaSizeXY_Enlarge_Small",
        "aticaSizeXY_Enlarge_Large",
        "aticaSizeXY_Narrow_Small",
        "aticaSizeXY_Narrow_Large",
        "aticaSizeX_Enlarge_Small",
        "aticaSizeX_Enlarge_Large",
        "aticaSizeX_Narrow_Small",
        "aticaSizeX_Narrow_Large",
        "aticaSizeY_Enlarge_Small",
        "aticaSizeY_Enlarge_Large",
        "aticaSizeY_Narrow_Small",
        "aticaSizeY_Narrow_Large",
        "aticaLength_Horz_Narrow_Large",
        "aticaLength_Horz_Enlarge_Large",
        "aticaLength_Horz_Narrow_Small",
        "aticaLength_Horz_Enlarge_Small",
        "aticaLength_Vert_Narrow_Large",
        "aticaLength_Vert_Enlarge_Large",
        "aticaLength_Vert_Narrow_Small",
        "aticaLength_Vert_Enlarge_Small",
        "aticaRotate_Clockwise_Large",
        "aticaRotate_CounterClockwise_Large",
        "aticaRotate_Clockwise_Small",
        "aticaRotate_CounterClockwise_Small",
        "aticaMirror",
        "aticaRotate180",
        "aticaRotate180AndMirror",
    };
    // Stops the build when a name is added or dropped on one side only. It compares the number of
    // names with the last enum value plus one, so it can't notice two names that have changed
    // places.
    static_assert(std::size(cNames) == std::size_t(aticaRotate180AndMirror) + 1);
    for (int i = 0; i < int(std::size(cNames)); ++i)
        if (AName == QLatin1String(cNames[i]))
            return TZvk4InlineChangeAction(i);
    return aticaNone;
}

// A hide level as the tables write it: "TrecSymbolHideLevel.CreateNone", ".CreateAll" or
// ".CreateFromSimpleLevel(n)"; false for any other text.
bool HideLevelFromName(const QString& AName, TrecSymbolHideLevel& AValue)
{
    static const QString prefix = QStringLiteral("TrecSymbolHideLevel.");
    // The prefix is required for all three forms. On every false return AValue is left as the
    // caller passed it.
    if (!AName.startsWith(prefix))
        return false;
    const QString name = AName.mid(prefix.size());
    if (name == QLatin1String("CreateNone"))
        AValue = TrecSymbolHideLevel::CreateNone();
    else if (name == QLatin1String("CreateAll"))
        AValue = TrecSymbolHideLevel::CreateAll();
    else if (name.startsWith(QLatin1String("CreateFromSimpleLevel(")) && name.endsWith(QLatin1Char(')')))
    {
        bool bOk = false;
        // "CreateFromSimpleLevel(" has 22 characters, and the closing bracket takes one more,
        // hence size - 23 for the digits. For "CreateFromSimpleLevel(3)" the size is 24, so one
        // character is taken from position 22: "3". Empty brackets give an empty text, which toInt
        // refuses.
        const int level = name.mid(22, name.size() - 23).toInt(&bOk);
        // The range is checked before the cast below, so a number outside shlNone to shlOther
        // never becomes an enum value.
        if (!bOk || level < shlNone || level > shlOther)
            return false;
        AValue = TrecSymbolHideLevel::CreateFromSimpleLevel(TZvk4SymbolHideLevel(level));
    }
    else
        return false;
    return true;
}

// An articulation as the key tables name it ("mfsaBoYin"); false for any other text.
bool ArticulationFromName(const QString& AName, TZvk4Articulation& AValue)
{
    // The index is cast to TZvk4Articulation, so this order must follow the enum. Unlike the
    // direction names there is no neutral value to return, which is why success is reported apart
    // from AValue.
    static const char* const cNames[] = {"mfsaDunYin", "mfsaZhongYin", "mfsaBaoChiYin", "mfsaYanYin",
                                         "mfsaBoYin",  "mfsaDunYin2",  "mfsaBoYin2",    "mfsaChanYin"};
    for (int i = 0; i < int(std::size(cNames)); ++i)
        if (AName == QLatin1String(cNames[i]))
        {
            AValue = TZvk4Articulation(i);
            return true;
        }
    return false;
}

// A spacing preset as the key tables name it ("hsfVeryNarrow"); the very narrow one for any other text.
TZvk4HorzSpacingFavorites HorzSpacingFavoriteFromName(const QString& AName)
{
    // Index and enum value are the same here too: "hsfNormal" is at index 2. There is no failure
    // result, so a caller can't tell a misspelt preset from "hsfVeryNarrow".
    static const char* const cNames[] = {"hsfVeryNarrow", "hsfNarrow", "hsfNormal", "hsfWidely",
                                         "hsfVeryWidely", "hsfLinear", "hsfSameGap"};
    for (int i = 0; i < int(std::size(cNames)); ++i)
        if (AName == QLatin1String(cNames[i]))
            return TZvk4HorzSpacingFavorites(i);
    return hsfVeryNarrow;
}

namespace
{

// Every command the key tables name. An entry without a function does nothing yet; its comment
// names what builds it.
const TKeyCommandEntry cKeyCommands[] = {
    // The window's own.
    {"ABCText_ToggleLineComments", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.ABCText_ToggleLineComments(); }},
    {"ContinuePastesMode_Exit",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // The window's method returns nothing, so the entry itself reports true; otherwise
         // RunKeyCommand would say that the command had not run. Other entries with such methods
         // do the same.
         F.ContinuePastesMode_Exit(ArgIsTrue(C, 0));
         return true;
     }},
    {"ExecuteOperationHint",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // Only the hints that the key tables name are translated; another name gives false and
         // shows nothing. The second hint also takes the entered character, from argument 1.
         if (C.Args.value(0) == QLatin1String("ofhtMultiMediaKeyPressed"))
             return F.ExecuteOperationHint(ofhtMultiMediaKeyPressed, QString());
         if (C.Args.value(0) == QLatin1String("ofhtChineseCharEntered"))
             return F.ExecuteOperationHint(ofhtChineseCharEntered, C.Args.value(1));
         return false;
     }},
    {"KeyOctaveShift_Cycle",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     {
         F.KeyOctaveShift_Cycle();
         return true;
     }},
    {"Operation_Redo", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Redo(); }},
    {"Operation_SaveFile",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     {
         // The save method reports through this variable as well, but a key command has only one
         // result to give, so just the returned value is passed on.
         bool bSaved = false;
         return F.Operation_SaveFile(bSaved);
     }},
    {"Operation_SelectAll", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_SelectAll(); }},
    {"Operation_SetEditMode",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_SetEditMode(EditModeFromName(C.Args.value(0))); }},
    {"Operation_ToggleCompiledOnTextPage",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleCompiledOnTextPage(); }},
    {"Operation_ToggleEditMode", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleEditMode(); }},
    {"Operation_ToggleEditMode_StandardAndExtend",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleEditMode_StandardAndExtend(); }},
    {"Operation_Undo", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Undo(); }},
    {"PageControlWorkArea_Toggle", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.PageControlWorkArea_Toggle(); }},
    {"PostMessage",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // Handled once the current input is done, as a posted message is.
         if (C.Args.value(0) == QLatin1String("WM_USER+97"))
             QMetaObject::invokeMethod(&F, [&F]() { F.OnMyMsg_SetDuration(); }, Qt::QueuedConnection);
         else if (C.Args.value(0) == QLatin1String("WM_USER+98"))
             QMetaObject::invokeMethod(&F, [&F]() { F.OnMyMsg_SetDVGroup(); }, Qt::QueuedConnection);
         else
             return false;
         // True means that the call is queued, not that it has run. The window is the context
         // object of the queued call, so Qt drops the call if the window is destroyed first; the
         // captured reference is then never used.
         return true;
     }},
    {"TypedNoteCount_Reset",
     [](TFormZvk4Main&, const TrecZvk4KeyCommand&)
     {
         // The counter is a static member of the buffer class, which is why the window isn't
         // needed. It is one count for all buffers, not one for each document.
         TZvk4SimpleBuffer::TypedNoteCount = 0;
         return true;
     }},

    // Within-symbol editing.
    {"DoKeyDown_WithinSymbolEdit", nullptr}, // waits for the window's within-symbol editing of a temporary voice

    // Common keys.
    {"HighlightedMode_Toggle", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { F.HighlightedMode_Toggle(); return true; }},
    {"NotesOff",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         F.NotesOff(ArgIsTrue(C, 0));
         return true;
     }},
    {"Operation_AddTitleBlockAsPageSymbol",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddTitleBlockAsPageSymbol(); }},
    {"Operation_Clipboard_Copy",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_Clipboard_Copy(ArgIsTrue(C, 0)); }},
    {"Operation_EditTitleBlock",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // A title item that is absent or not a number turns into -1. The flag is needed because
         // toInt gives 0 on failure, which couldn't be told from a real item 0.
         bool bOk = false;
         const int item = C.Args.value(0).toInt(&bOk);
         return F.Operation_EditTitleBlock(bOk ? item : -1);
     }},
    {"Operation_Play", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Play(); }},
    {"Operation_ToggleAuxInfoVisible_NoneOrDefault", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleAuxInfoVisible_NoneOrDefault(); }},
    {"Operation_ToggleFloatTool", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleFloatTool(); }},
    {"Operation_ToggleParagraphJustifyHorz_All",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleParagraphJustifyHorz_All(); }},
    {"Operation_ToggleParagraphJustifyHorz_Selection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleParagraphJustifyHorz_Selection(); }},
    {"Operation_Zoom", [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_Zoom(ArgIsTrue(C, 0)); }},
    {"ShowAllToolBar",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // Each of the two arguments that a table leaves out counts as false.
         F.ShowAllToolBar(ArgIsTrue(C, 0), ArgIsTrue(C, 1));
         return true;
     }},

    // Standard mode: caret and clipboard.
    {"MoveCaret",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.MoveCaret(MoveDirectionFromName(C.Args.value(0)), ArgIsTrue(C, 1)); }},
    {"Operation_ClipBoard_StandardMode_Copy",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ClipBoard_StandardMode_Copy(C.Args.value(0).toInt()); }},
    {"Operation_ClipBoard_StandardMode_Cut",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ClipBoard_StandardMode_Cut(C.Args.value(0).toInt()); }},
    {"Operation_ClipBoard_StandardMode_Paste",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ClipBoard_StandardMode_Paste(ArgIsTrue(C, 0)); }},

    // Standard mode: notes.
    {"DropdownMenu_BraceClick", nullptr}, // waits for the brace drop-down menu
    {"Operation_AddAttachExtend_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); }},
    {"Operation_AddLyricVerse_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); }},
    {"Operation_BreakLyricVerse_SelectionOrCaret",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_BreakLyricVerse_SelectionOrCaret(); }},
    {"Operation_BreakLyricVerseEveryMeasure_SelectionOrCaret",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_BreakLyricVerseEveryMeasure_SelectionOrCaret(); }},
    {"Operation_ChangeNote_AddOrRemoveChordPitch",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeNote_AddOrRemoveChordPitch(C.Pitch); }},
    {"Operation_ChangeNote_AddOrRemoveGracePitch",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeNote_AddOrRemoveGracePitch(C.Pitch); }},
    {"Operation_ChangeNote_Octave",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeNote_Octave(ArgIsTrue(C, 0)); }},
    {"Operation_ChangeNote_Pitch_Selection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeNote_Pitch_Selection(C.Pitch); }},
    {"Operation_ChangeNote_ToggleAccidental_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ChangeNote_ToggleAccidental_CaretOrSelection(); }},
    {"Operation_ChangeNote_ToggleArticulation",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ChangeNote_ToggleArticulation(); }},
    {"Operation_ChangeNote_ToggleDuration_Caret",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_ChangeNote_ToggleDuration_Caret(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_ChangeNote_ToggleRightDot_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ChangeNote_ToggleRightDot_CaretOrSelection(); }},
    {"Operation_ChangeNote_ToggleRightline_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ChangeNote_ToggleRightline_CaretOrSelection(); }},
    {"Operation_ConvertSelectionToChord",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ConvertSelectionToChord(); }},
    {"Operation_ConvertSelectionToLeftGrace",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ConvertSelectionToLeftGrace(); }},
    {"Operation_ConvertSelectionToRightGrace",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ConvertSelectionToRightGrace(); }},
    {"Operation_InsertOrToggleBarline_Style",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_InsertOrToggleBarline_Style(); }},
    {"Operation_InsertSymbol_SingleNote",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InsertSymbol_SingleNote(C.Pitch, DurationFromName(C.Args.value(1))); }},
    {"Operation_MergeAllLyricVerses",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_MergeAllLyricVerses(); }},
    {"Operation_SetPitchesOfChord_Caret_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_SetPitchesOfChord_Caret_WithDialog(); }},
    {"Operation_SetPitchesOfLeftGrace_Caret_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_SetPitchesOfLeftGrace_Caret_WithDialog(); }},
    {"Operation_SetPitchesOfRightGrace_Caret_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_SetPitchesOfRightGrace_Caret_WithDialog(); }},
    {"Operation_SetUnderline_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // Here a bad number must stop the command: toInt would give 0 for it, and 0 underlines
         // would be taken as a real request. Compare the title block entry, which has -1 to fall
         // back on.
         bool bOk = false;
         const int count = C.Args.value(0).toInt(&bOk);
         return bOk && F.Operation_SetUnderline_CaretOrSelection(count);
     }},
    {"Operation_System_RestoreToSinglePart_SelectedLines_NewMethod", nullptr}, // waits for the window's system commands
    {"Operation_ToggleUnderline_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ToggleUnderline_CaretOrSelection(ArgIsTrue(C, 0)); }},
    {"Operation_Transpose_CaretOrSelection_WithoutDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // As with the underlines, text that isn't a number ends the command rather than
         // transposing by 0. Negative offsets such as "-12" read correctly, since toInt accepts a
         // sign.
         bool bOk = false;
         const int offset = C.Args.value(0).toInt(&bOk);
         return bOk && F.Operation_Transpose_CaretOrSelection_WithoutDialog(offset, ArgIsTrue(C, 1), ArgIsTrue(C, 2));
     }},
    {"SelectLyricLockMode_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.SelectLyricLockMode_WithDialog(); }},
    {"tbtnToolBarModeStandard_Buttons_MultiPartsClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.tbtnToolBarModeStandard_Buttons_MultiPartsClick(); }},

    // Standard mode: inserts.
    {"Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_AddAttachArc_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_AddAttachArc_CaretOrSelection(TFormZvk4Main::LineContinueStyleFromName(C.Args.value(0))); }},
    {"Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(C.Args.value(0).toInt()); }},
    {"Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // The line style comes first and the flag second. The highlight version of this command
         // further down takes its arguments in the same order.
         return F.Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto(
             TFormZvk4Main::LineContinueStyleFromName(C.Args.value(0)), ArgIsTrue(C, 1));
     }},
    {"Operation_AddAttachText_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog(); }},
    {"Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(C.Args.value(0).toInt()); }},
    {"Operation_AddBarNumber_Caret",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddBarNumber_Caret(); }},
    {"Operation_AddBarNumber_Selection_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_AddBarNumber_Selection_WithDialog(ArgIsTrue(C, 0)); }},
    {"Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple(); }},
    {"Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(ArgIsTrue(C, 0)); }},
    {"Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(); }},
    {"Operation_AddKeyChange_CaretOrHighlight_WithDialog", nullptr}, // waits for the key-change dialog
    {"Operation_AddOrRemoveArc_Backward", nullptr}, // waits for the window's arc commands
    {"Operation_AddOrRemoveArc_Forward", nullptr}, // waits for the window's arc commands
    {"Operation_AddOrRemoveTupletArc", nullptr}, // waits for the window's arc commands
    {"Operation_AddTempoChange_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddTempoChange_CaretOrHighlight_WithDialog(); }},
    {"Operation_DblClick_Text",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     {
         // The text left of the caret.
         const TZvk4SimpleBuffer* model = F.GetSimpleBuffer();
         // Without a model the result is false and no position is asked for. The position is read
         // when the command runs, so it is that of the caret at this moment.
         return model && F.Operation_DblClick_Text(model->GetCaretEditPos());
     }},
    {"Operation_DeleteArc_Caret", nullptr}, // waits for the window's arc commands
    {"Operation_InsertBarline_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_InsertBarline_WithDialog(); }},
    {"Operation_InsertInsideMeasureSymbol_Caret_WithDialog", nullptr}, // waits for the inside-measure symbol dialog
    {"Operation_InsertMeter_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_InsertMeter_WithDialog(); }},
    {"Operation_InsertMultiMeasureLongRest_FromCaret_WithDialog", nullptr}, // waits for the rest-measure dialogs
    {"Operation_InsertRestMeasures_WithDialog", nullptr}, // waits for the rest-measure dialogs
    {"Operation_InsertSymbol_AccompMarker",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_InsertSymbol_AccompMarker(ArgIsTrue(C, 0)); }},
    {"Operation_InsertSymbol_Meter",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_InsertSymbol_Meter(MeterFromText(C.Args.value(0))); }},
    {"Operation_InsertText_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_InsertText_WithDialog(); }},
    {"Operation_ReformatSystemLine_Multi_FromSeletion_WithDialog", nullptr}, // waits for the window's system commands
    {"Operation_ReformatSystemLine_Selection", nullptr}, // waits for the window's system commands
    {"Operation_ToggleAccompMarker_Selection_New",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleAccompMarker_Selection_New(); }},
    {"tbtnModeStandard_Buttons_LastOperationClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.RepeatLastOperationOfMenu(QStringLiteral("DropdownMenu_LastOperation_S")); }},

    // Standard mode: the remaining keys.
    {"Operation_AddAttachBranch_WithinSymbolEdit", nullptr}, // waits for the window's within-symbol editing of a temporary voice
    {"Operation_AddAttachBrace_CaretOrHighlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddAttachBrace_CaretOrHighlight_WithDialog(); }},
    {"Operation_AddAttachOften_HuanQi_Caret",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_AddAttachOften_HuanQi_Caret(ArgIsTrue(C, 0)); }},
    {"Operation_AddOrRemoveArticulation",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // The start value is never used by the command: the name is converted first, and && skips
         // the call when that fails. It only keeps the variable from being uninitialised.
         TZvk4Articulation value = mfsaDunYin;
         return ArticulationFromName(C.Args.value(0), value) && F.Operation_AddOrRemoveArticulation(value, ArgIsTrue(C, 1));
     }},
    {"Operation_AdjustAWCoef_SelectionOrCaret", nullptr}, // waits for the grid steps of the spacing
    {"Operation_AdjustParagraphGap_CarentOrSelection", nullptr}, // waits for the paragraph-gap commands and dialog
    {"Operation_CalcKeyAndTempo", nullptr}, // waits for the key and tempo finder
    {"Operation_ChangeHideLevel_Selection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // The level is handed over only after the text has been read in full; an unknown form or
         // a number outside the range gives false and the selection stays as it is.
         TrecSymbolHideLevel level;
         return HideLevelFromName(C.Args.value(0), level) && F.Operation_ChangeHideLevel_Selection(level);
     }},
    {"Operation_ChangeToToDrum_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ChangeToToDrum_CaretOrSelection(); }},
    {"Operation_ConvertSelectionToAttachBranch", nullptr}, // waits for the window's temporary-voice adding
    {"Operation_Delete_StandardMode",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_Delete_StandardMode(ArgIsTrue(C, 0)); }},
    {"Operation_EditCurrParagraphAttribute", nullptr}, // waits for the return dialog
    {"Operation_EditHideLevel_Selection_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_EditHideLevel_Selection_WithDialog(); }},
    {"Operation_InsertPageBreak",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_InsertPageBreak(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_InsertSymbol_Return",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_InsertSymbol_Return(); }},
    {"Operation_ModifyUnderlineConnect_CaretOrSelection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ModifyUnderlineConnect_CaretOrSelection(); }},
    {"Operation_PasteAsAttachBranch", nullptr}, // waits for the window's temporary-voice adding
    {"Operation_QuickAdjustHorzSpacing",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_QuickAdjustHorzSpacing(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_QuickAdjustVertSpacing",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_QuickAdjustVertSpacing(ArgIsTrue(C, 0)); }},
    {"Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce(); }},
    {"Operation_SetUnderlineConnectType",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // Just the two fixed types are compared by name. Every other text, including "ulctAuto"
         // itself and an absent argument, means ulctAuto.
         const QString name = C.Args.value(0);
         const TZvk4UnderlineConnectType type = name == QLatin1String("ulctAlwaysConnect")     ? ulctAlwaysConnect
                                                : name == QLatin1String("ulctAlwaysUnconnect") ? ulctAlwaysUnconnect
                                                                                               : ulctAuto;
         return F.Operation_SetUnderlineConnectType(type, ArgIsTrue(C, 1));
     }},
    {"Operation_ToggleHideLevel_Selection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleHideLevel_Selection(); }},
    {"Operation_ZoomFontSize_Lyric",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ZoomFontSize_Lyric(ArgIsTrue(C, 0)); }},
    {"Operation_ZoomFontSize_Note",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ZoomFontSize_Note(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_ZoomFontSize_TitleBlock",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ZoomFontSize_TitleBlock(ArgIsTrue(C, 0)); }},

    // Page mode.
    {"EditHighlight_Memo", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.EditHighlight_Memo(); }},
    {"EditHighlight_TitleBlockAsPageSymbol", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.EditHighlight_TitleBlockAsPageSymbol(); }},
    {"Operation_AddMemo_WithDialog", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddMemo_WithDialog(); }},
    {"Operation_Delete_PageMode", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Delete_PageMode(); }},
    {"Operation_InlineEditPageSymbol",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditPageSymbol(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_ToggleHighlight_PageMode",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ToggleHighlight_PageMode(ArgIsTrue(C, 0)); }},

    // Extend mode.
    {"AttachBranch_ReverseSpacing", nullptr}, // waits for the window's temporary-voice spacing preparation
    {"ContinuePastesMode_Enter",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.ContinuePastesMode_Enter(ArgIsTrue(C, 0)); }},
    {"EditHighlight_AccompMarker", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.EditHighlight_AccompMarker(); }},
    {"EditHighlight_Barline", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.EditHighlight_Barline(); }},
    {"EditHighlight_Lyric", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.EditHighlight_Lyric(); }},
    {"EditHighlight_LyricVerse", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.EditHighlight_LyricVerse(); }},
    {"EditHighlight_Note", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.EditHighlight_Note(); }},
    {"EditHighlight_Return", nullptr}, // waits for the return edit command
    {"EditHighlight_Text", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.EditHighlight_Text(); }},
    {"Operaiton_AddSolidlineToBarline_FromBrace_Highlight", nullptr}, // waits for the window's system commands
    {"Operation_AddAttachArc_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // The same two arguments as for the square-bracket command below: a line style, then a
         // flag.
         return F.Operation_AddAttachArc_Highlight(TFormZvk4Main::LineContinueStyleFromName(C.Args.value(0)),
                                                   ArgIsTrue(C, 1));
     }},
    {"Operation_AddAttachBrace_HuaKuoHao_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_AddAttachBrace_HuaKuoHao_Highlight(ArgIsTrue(C, 0)); }},
    {"Operation_AddAttachFangZi_New_FromHighlight_Auto",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         return F.Operation_AddAttachFangZi_New_FromHighlight_Auto(
             TFormZvk4Main::LineContinueStyleFromName(C.Args.value(0)), ArgIsTrue(C, 1));
     }},
    {"Operation_AddGuZhengSymbol_Highlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddGuZhengSymbol_Highlight_WithDialog(); }},
    {"Operation_AddHorzWaveline_Highlight", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddHorzWaveline_Highlight(); }},
    {"Operation_AddSolidLineOrRepeatDots_Highlight", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddSolidLineOrRepeatDots_Highlight(); }},
    {"Operation_AddVertWaveline_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AddVertWaveline_Highlight(); }},
    {"Operation_AdjustArcVertOffsetCoef_Highlight", nullptr}, // waits for the window's arc commands
    {"Operation_AdjustDrumChar_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_AdjustDrumChar_Highlight(ArgIsTrue(C, 0)); }},
    {"Operation_AdjustFangZiExtraYOffset_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // QString reads floats in the C locale, so the tables must write "0.5" with a point on
         // every system; "0,5" is refused and the command returns false.
         bool bOk = false;
         const float delta = C.Args.value(0).toFloat(&bOk);
         return bOk && F.Operation_AdjustFangZiExtraYOffset_Highlight(delta);
     }},
    {"Operation_AdjustHighlightedLyricVerseVertLocation",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // Checked like the offset above: without a readable number nothing moves. The two flags
         // after it count as false when they are absent.
         bool bOk = false;
         const float delta = C.Args.value(0).toFloat(&bOk);
         return bOk && F.Operation_AdjustHighlightedLyricVerseVertLocation(delta, ArgIsTrue(C, 1), ArgIsTrue(C, 2));
     }},
    {"Operation_AttachBranch_UpdateAllAW_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_AttachBranch_UpdateAllAW_Highlight(HorzSpacingFavoriteFromName(C.Args.value(0))); }},
    {"Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(ArgIsTrue(C, 0), ArgIsTrue(C, 1), ArgIsTrue(C, 2)); }},
    {"Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight(); }},
    {"Operation_BreakHighlightLyricVerse",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_BreakHighlightLyricVerse(ArgIsTrue(C, 0)); }},
    {"Operation_ChangeArcArrow_Highlight", nullptr}, // waits for the window's arc commands
    {"Operation_ChangeAttachText_BarNumber_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeAttachText_BarNumber_Highlight(ArgIsTrue(C, 0)); }},
    {"Operation_ChangeAttachText_ChordName_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeAttachText_ChordName_Highlight(ArgIsTrue(C, 0)); }},
    {"Operation_ChangeAttachText_Chord_SingleNote_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeAttachText_Chord_SingleNote_Highlight(ArgIsTrue(C, 0)); }},
    {"Operation_ChangeAttachText_NormalText_ChangeFirstChar",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeAttachText_NormalText_ChangeFirstChar(ArgIsTrue(C, 0)); }},
    {"Operation_ChangeAttachText_NoteWithCircle_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeAttachText_NoteWithCircle_Highlight(ArgIsTrue(C, 0)); }},
    {"Operation_ChangeAttachText_PureNote_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_ChangeAttachText_PureNote_Highlight(ArgIsTrue(C, 0)); }},
    {"Operation_CheckAttachBranch_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_CheckAttachBranch_Highlight(); }},
    {"Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy(); }},
    {"Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut(); }},
    {"Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste(); }},
    {"Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight(); }},
    {"Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(); }},
    {"Operation_CopyAttachBranchToInternalClipboard_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_CopyAttachBranchToInternalClipboard_Highlight(); }},
    {"Operation_Delete_ExtendMode", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Delete_ExtendMode(); }},
    {"Operation_EditAttachExtend_ChangeFirstChar",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_EditAttachExtend_ChangeFirstChar(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_EditAttachments_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_EditAttachments_Highlight(); }},
    {"Operation_FavoriteKey_AddItem_FromHighlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_FavoriteKey_AddItem_FromHighlight(); }},
    {"Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode(C.Args.value(0).toInt()); }},
    {"Operation_HideAndAddAttachText_Highlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_HideAndAddAttachText_Highlight_WithDialog(); }},
    {"Operation_HideAndAddExtendSymbol_Highlight_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_HideAndAddExtendSymbol_Highlight_WithDialog(); }},
    {"Operation_HideAndConvertToAttachBranch_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_HideAndConvertToAttachBranch_Highlight(); }},
    {"Operation_InlineEditAttachments_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachments_Highlight(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_Lyric_AddBiaoDian_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_Lyric_AddBiaoDian_Highlight(C.Args.value(0).toInt()); }},
    {"Operation_Lyric_AddPrefix_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_Lyric_AddPrefix_Highlight(); }},
    {"Operation_MergeLyric_Highlight", [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_MergeLyric_Highlight(); }},
    {"Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     { return F.Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(); }},
    {"Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // This variant needs an explicit distance, while the "ForAuto" entry just above takes no
         // argument at all.
         bool bOk = false;
         const float delta = C.Args.value(0).toFloat(&bOk);
         return bOk && F.Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(delta);
     }},
    {"Operation_MoveHighlight_BasicSymbol",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_MoveHighlight_BasicSymbol(ArgIsTrue(C, 0)); }},
    {"Operation_MoveLyrics",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_MoveLyrics(C.Args.value(0, QStringLiteral("-1")).toInt(), ArgIsTrue(C, 1)); }},
    {"Operation_ReformatLyricsVerseFromPos_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ReformatLyricsVerseFromPos_Highlight(); }},
    {"Operation_ResizeLineSymbol_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_ResizeLineSymbol_Highlight(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_SelectLyricForEdit",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_SelectLyricForEdit(MoveDirectionFromName(C.Args.value(0))); }},
    {"Operation_SetArcTuplet_Highlight", nullptr}, // waits for the window's arc commands
    {"Operation_SetAttachArcTuplet_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_SetAttachArcTuplet_Highlight(C.Args.value(0).toInt()); }},
    {"Operation_SetHighlightToNextNote",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_SetHighlightToNextNote(); }},
    {"Operation_System_AddExtraLineToBrace_Highlight", nullptr}, // waits for the window's brace commands
    {"Operation_System_AddGroupedBraces_Highlight", nullptr}, // waits for the window's brace commands
    {"Operation_System_AddRepeatDotsToBrace_Highlight", nullptr}, // waits for the window's brace commands
    {"Operation_System_AddVertLineToBrace_Highlight", nullptr}, // waits for the window's brace commands
    {"Operation_System_RemoveSolidLinesAndRepeatDots_Highlight", nullptr}, // waits for the window's brace commands
    {"Operation_System_UpdateLengthAndPos_ForBrace_Highlight", nullptr}, // waits for the window's brace commands
    {"Operation_ToggleHideLevel_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_ToggleHideLevel_Highlight(); }},
    {"Operation_ToggleHighlight_ExtendMode",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_ToggleHighlight_ExtendMode(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_TogglePartName_Highlight",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_TogglePartName_Highlight(ArgIsTrue(C, 0)); }},

    // Layout mode.
    {"ForceJustify_SelectedLines",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     {
         // The table passes the options as the name of the routine that sets them up. Only this
         // one name is known, and anything else is refused, so that a new name can't silently run
         // with the simple options.
         TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options options;
         if (C.Args.value(0) != QLatin1String("TrecForJustify_AdjustMeasureWidth_Options.InitializeToSimple"))
             return false;
         options.InitializeToSimple();
         return F.ForceJustify_SelectedLines(options);
     }},
    {"ForceJustify_SelectedLines_WithDialog",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.ForceJustify_SelectedLines_WithDialog(); }},
    {"Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline", nullptr}, // waits for the grid steps of the spacing
    {"Operation_AdjustLineWidth_Delta_SelectedLines", nullptr}, // waits for the grid steps of the spacing
    {"Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod", nullptr}, // waits for moving measures between lines
    {"Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod", nullptr}, // waits for moving measures between lines
    {"Operation_AdjustParagraphIndent_Grid", nullptr}, // waits for the paragraph indent steps
    {"Operation_DeleteReturnOfCaretLine",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.Operation_DeleteReturnOfCaretLine(); }},
    {"Operation_Delete_LayoutMode",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_Delete_LayoutMode(ArgIsTrue(C, 0)); }},
    {"Operation_InlineEditAttachArc",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachArc(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_InlineEditAttachBrace",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachBrace(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_InlineEditAttachBranch",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachBranch(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_InlineEditAttachDynamic",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachDynamic(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_InlineEditAttachExtend",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachExtend(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_InlineEditAttachFangZi",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachFangZi(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_InlineEditAttachOften",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachOften(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_InlineEditAttachText",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_InlineEditAttachText(InlineChangeActionFromName(C.Args.value(0))); }},
    {"Operation_JustifyCaretLine_AdjustSelectedMeasures",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C)
     { return F.Operation_JustifyCaretLine_AdjustSelectedMeasures(ArgIsTrue(C, 0), ArgIsTrue(C, 1)); }},
    {"Operation_MakeIntoSingleLine_Selection", nullptr}, // waits for moving measures between lines
    {"Operation_UnlockAWCoefAndRemoveIndent_SelectedLines",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(ArgIsTrue(C, 0)); }},
    {"Operation_UnlockAWCoef_SelectedLines",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_UnlockAWCoef_SelectedLines(ArgIsTrue(C, 0)); }},
    {"Operation_UnlockAWCoef_Selection",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand& C) { return F.Operation_UnlockAWCoef_Selection(ArgIsTrue(C, 0)); }},
    {"ReformatSelectedLines_Check", nullptr}, // waits for the window's system commands
    {"mnuPopLayout_ParagraphIndent_ModifyClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     {
         // Builds a second command and sends it by name instead of calling a method.
         // KeyCommandHook therefore sees both commands, and the function used is whichever one the
         // merged table holds for the second name. In this family that name has no function, so
         // the result is false unless another family supplies one.
         TrecZvk4KeyCommand modify;
         modify.Name = QStringLiteral("Operation_AdjustParagraphIndent_Grid");
         modify.Args = QStringList{QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("true")};
         return F.RunKeyCommand(modify);
     }},
    {"tbtnModeLayout_Buttons1_AlignLinesAndAddBraceClick",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&)
     { return F.ToolButton_DropDown(QStringLiteral("tbtnModeLayout_Buttons1_AlignLinesAndAddBrace"), QStringLiteral("DropdownMenu_Brace")); }},
    {"tbtnModeLayout_Buttons2_KeepWidth_ToggleDown",
     [](TFormZvk4Main& F, const TrecZvk4KeyCommand&) { return F.tbtnModeLayout_Buttons2_KeepWidth_ToggleDown(); }},
};

// What the extend- and layout-mode tables ask of the highlight.
void KeyDispatchState_Highlight(const TZvk4SimpleBuffer& M, TrecZvk4KeyDispatchState& AState)
{
    // The type is recorded whatever the kind turns out to be. The kinds below are asked in turn
    // and the first match wins; with no match HighlightKind keeps the value AState came with.
    AState.HighlightType = M.Highlight_GetSymbolType();
    if (M.Highlight_IsBasic())
        AState.HighlightKind = khBasic;
    else if (M.Highlight_IsAttach())
        AState.HighlightKind = khAttach;
    else if (M.Highlight_IsPage())
        AState.HighlightKind = khPage;
    // Everything after this point concerns attachments only. For a basic or page symbol the fields
    // below keep their defaults, which the tables must be able to read as "does not apply".
    if (AState.HighlightKind != khAttach || !M.Highlight_IsAttachments())
        return;
    AState.bHighlightAttachments = true;
    // Needed only to make the call; whether the line is vertical is of no interest to the key
    // tables.
    bool bVert = false;
    AState.bHighlightLineSymbol = M.Attachments_IsLineSymbol(M.Highlight_GetSymbol(), bVert);
    if (AState.HighlightType != sbstAttachText)
        return;
    // The first test that holds decides, so the order matters if a text fits more than one kind.
    // The special kinds come first and normal text is asked last. If none holds, AttachTextKind
    // stays as it was.
    if (M.Highlight_Is_AttachText_BarNumber())
        AState.AttachTextKind = aktBarNumber;
    else if (M.Highlight_Is_AttachText_PureNote())
        AState.AttachTextKind = aktPureNote;
    else if (M.Highlight_Is_AttachText_Chord_SingleNote())
        AState.AttachTextKind = aktChord_SingleNote;
    else if (M.Highlight_Is_AttachText_ChordName())
        AState.AttachTextKind = aktChordName;
    else if (M.Highlight_Is_AttachText_NoteWithCircle())
        AState.AttachTextKind = aktNoteWithCircle;
    else if (M.Highlight_Is_AttachText_PartName())
        AState.AttachTextKind = aktPartName;
    else if (M.Highlight_Is_AttachText_NormalText())
        AState.AttachTextKind = aktNormalText;
}

// Every family's table, the key tables' first.
std::array<std::span<const TKeyCommandEntry>, 7> CommandFamilies()
{
    // The order sets the priority for names that occur in several families: the earlier function
    // is kept. The array size is fixed at seven, so an eighth family needs the number raised too;
    // with fewer families the rest would be empty spans.
    return {WindowCommands_Keys(),
            WindowCommands_MainMenu(),
            WindowCommands_ToolBars(),
            WindowCommands_DropdownMenus_MainExtendLayout(),
            WindowCommands_DropdownMenus_Standard(),
            WindowCommands_ContextMenus_StandardExtend(),
            WindowCommands_ContextMenus_PageLayoutText()};
}

const QHash<QString, TKeyCommandRun>& KeyCommandTable()
{
    // Built at the first lookup and kept for the rest of the run, so entries can't be added or
    // replaced afterwards. The merge happens here once, and each key press then costs one hash
    // lookup.
    static const QHash<QString, TKeyCommandRun> table = []()
    {
        QHash<QString, TKeyCommandRun> t;
        for (const std::span<const TKeyCommandEntry> family : CommandFamilies())
            for (const TKeyCommandEntry& entry : family)
            {
                // A name registered twice keeps its function.
                TKeyCommandRun& run = t[QString::fromLatin1(entry.Name)];
                // An entry without a function leaves the place open. If a name stands in the key
                // family with nullptr and in a later family with a function, the later function is
                // used. If both have one, the first stays.
                if (!run)
                    run = entry.Run;
            }
        return t;
    }();
    return table;
}

} // namespace

std::span<const TKeyCommandEntry> WindowCommands_Keys()
{
    // The span points into the constant array and copies nothing. The array lives as long as the
    // program, so the span may be kept.
    return cKeyCommands;
}

// --- route -------------------------------------------------------------------------------------------

void TFormZvk4Main::CreateKeyRoute()
{
    // The panel is optional: without it the signals aren't connected and the method goes on to the
    // text page.
    if (FScorePanel)
    {
        connect(FScorePanel, &TQXScorePanel::keyDown, this,
                [this](const TrecZvkKeyMessage& AMsg)
                {
                    // FormKeyDown takes the key by reference and may set it to 0. The message is
                    // constant, so a local copy is passed, and the change ends with this lambda.
                    TZvkVirtualKey key = AMsg.Key;
                    FormKeyDown(key, AMsg.ShiftState);
                });
        connect(FScorePanel, &TQXScorePanel::keyUp, this,
                [this](const TrecZvkKeyMessage& AMsg)
                {
                    // A copy for the same reason; the key isn't read again after the call.
                    TZvkVirtualKey key = AMsg.Key;
                    FormKeyUp(key, AMsg.ShiftState);
                });
        // One function serves both the keyboard and the input method, so a composed Chinese
        // character takes the same path as a typed letter. Text is passed on one QChar at a time,
        // and a character outside the basic plane therefore arrives as two calls.
        auto typed = [this](const QString& AText)
        {
            for (QChar c : AText)
                FormKeyPress(c);
        };
        // The window is the context of these connections, so Qt cuts them when it is destroyed and
        // the captured pointer isn't used after that.
        connect(FScorePanel, &TQXScorePanel::keyPress, this, typed);
        connect(FScorePanel, &TQXScorePanel::inputMethodText, this, typed);
    }
    // The text page's keys come here before the text editor sees them.
    if (FABCTextView)
        FABCTextView->installEventFilter(this);
}

bool TFormZvk4Main::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Only key presses and releases of the text page are taken. Every other object and event goes
    // to the base class, which has to see them for its own filtering.
    if (AWatched != FABCTextView || (AEvent->type() != QEvent::KeyPress && AEvent->type() != QEvent::KeyRelease))
        return QMainWindow::eventFilter(AWatched, AEvent);
    // The cast relies on the type test above: both event types that get here are carried by a
    // QKeyEvent.
    const auto* event = static_cast<QKeyEvent*>(AEvent);
    TrecZvkKeyMessage msg;
    // A key that has no virtual key code can't be looked up in the tables. False leaves it to the
    // text editor, which handles it as usual.
    if (!KeyMessage_FromQKeyEvent(*event, msg) || msg.Key == 0)
        return false;
    // The held keys are known on the text page too (Ctrl+C there must come from the keyboard).
    KeyboardState_Record(msg.Key, msg.bKeyUp);
    TZvkVirtualKey key = msg.Key;
    if (msg.bKeyUp)
    {
        // The release ends sounding notes and still goes on to the editor, so the editor sees a
        // matching release for each press it was given.
        FormKeyUp(key, msg.ShiftState);
        return false;
    }
    FormKeyDown(key, msg.ShiftState);
    // FormKeyDown sets the key to 0 when a command has used it up. True then keeps the press from
    // the editor; otherwise the shortcut would also type its character. This is why the cleared
    // key is tested, and not the method's return value.
    if (key == 0)
        return true;
    // Keys without text, such as the arrows, skip the loop and pass on to the editor.
    bool bPassOn = true;
    // FormKeyPress stands before &&, so it is called for each character even after one was
    // refused. One refusal holds back the whole event: for the text "ab" with only "a" refused,
    // both are dispatched and the editor gets neither.
    for (QChar c : event->text())
        bPassOn = FormKeyPress(c) && bPassOn;
    return !bPassOn;
}

TrecZvk4KeyDispatchState TFormZvk4Main::KeyDispatchState() const
{
    // A snapshot taken afresh for each key event, so it reflects what the previous command has
    // changed. The dispatcher works on this copy and doesn't look into the window itself.
    TrecZvk4KeyDispatchState state;
    state.bTextPage = PageControlIsABCText();
    state.EditMode = FEditMode;
    // The one field that is fed back: FormKeyDown stores the status that the dispatcher returns,
    // and it comes in here with the next key. Keys that act in sequence depend on it.
    state.QuickStatus = FQuickStatus;
    state.bCompiled = GetCompiled();
    // The state asks for the opposite of the field: a main menu that isn't attached counts as a
    // hidden tool bar.
    state.bMainToolBarHidden = !FbMainMenuAttached;
    // Without a model all fields in this block keep their defaults, and the dispatcher still gets
    // a complete state for keys that don't need a score.
    if (const TZvk4SimpleBuffer* model = GetSimpleBuffer())
    {
        state.bWithinSymbolEdit = model->InternalStatus.WithinSymbolEditStatusInfo.bEnable;
        state.bSelectionEmpty = model->Selection_IsEmpty();
        // Asked of the symbol at the caret's edit position, so it follows the caret and not the
        // selection or the highlight.
        state.bCaretAtNote = model->Basic_IsNote(model->GetCaretEditPos());
        state.bPageSymbolHighlighted = model->Highlight_IsPage();
        state.bMemoHighlighted = model->Highlight_IsMemo();
        state.bTitleBlockHighlighted =
            model->PageBuffer_GetSymbolType(model->Highlight_GetPageSymbolIndex()) == sbstTitleBlock;
        // Called for every edit mode; the dispatcher, not this method, decides which tables look
        // at the highlight.
        KeyDispatchState_Highlight(*model, state);
    }
    // Read at each key, so a change in the options dialog takes effect with the next press and
    // nothing has to be rebuilt.
    const TrecZvk4ApplicationOptions_KeyDefine& keys = ApplicationOptions_Current().General.KeyDefine;
    state.bToggleDVGroupIsTAB = keys.bToggleDVGroupIsTAB;
    state.bNoteKeysHaveFourOctave = keys.bNoteKeysHaveFourOctave;
    return state;
}

bool TFormZvk4Main::FormKeyDown(TZvkVirtualKey& Key, int Shift)
{
    // 0 stands for no key, and also for one that was already used up. It returns before the focus
    // is moved.
    if (Key == 0)
        return false;
    // An ordinary key brings the focus to the score, so the keys that follow go there as well. A
    // media key may be pressed while the user works in some other control, and leaves the focus
    // where it is.
    if (!TZvk4KeyDispatch::IsMediaKey(Key))
        MySetFocus();
    // Sink and dispatcher live only for this one key. The commands run inside KeyDown through the
    // sink, so their effects are already in place when the result is read.
    TWindowKeySink sink(*this);
    TZvk4KeyDispatch dispatch(KeyDispatchState(), sink);
    const TrecZvk4KeyDispatchResult result = dispatch.KeyDown(Key, Shift);
    // The status must be stored even when the key did nothing, because an unrelated key may be
    // what ends a started sequence.
    FQuickStatus = result.QuickStatus;
    // Two separate answers: clearing the key suppresses its text, while the return value says
    // whether a command took it. eventFilter uses the first and ignores the second.
    if (result.bKeyCleared)
        Key = 0;
    return result.bConsumed;
}

bool TFormZvk4Main::FormKeyPress(QChar& Key)
{
    // The current tick and the one kept from the last character both go to the dispatcher, so it
    // can tell how quickly the characters follow each other. Both must come from the same clock; a
    // hook set between two characters would make the difference meaningless.
    const qint64 now = TickCountHook ? TickCountHook() : DefaultTickCount();
    TWindowKeySink sink(*this);
    TZvk4KeyDispatch dispatch(KeyDispatchState(), sink);
    // True means that the character may go on to the control. On false the character is also set
    // to 0, so a caller that looks only at Key gets the same answer.
    if (dispatch.KeyPress(Key, now, FLastKeyPressTick))
        return true;
    Key = QChar(0);
    return false;
}

void TFormZvk4Main::FormKeyUp(TZvkVirtualKey& Key, int Shift)
{
    // Any release counts, whichever key it is, Shift and Ctrl included. Notes are not tracked for
    // single keys, so letting go of one key also ends a note started by another that is still
    // held.
    Q_UNUSED(Key);
    Q_UNUSED(Shift);
    // Sent by name and not as a direct call, so that KeyCommandHook sees the end of a note like
    // any other command.
    TrecZvk4KeyCommand notesOff;
    notesOff.Name = QStringLiteral("NotesOff");
    notesOff.Args = {QStringLiteral("true")};
    RunKeyCommand(notesOff);
}

void TFormZvk4Main::MySendKey(TZvkVirtualKey Key, int Shift)
{
    // Runs only the key-down part: no character is typed, no release follows and the held keys
    // aren't recorded. Key is a copy, so the caller doesn't learn whether it was used up.
    FormKeyDown(Key, Shift);
}

void TFormZvk4Main::MySetFocus()
{
    // On the text page this does nothing, so FormKeyDown can call it for keys typed there without
    // taking the focus away from the text.
    if (FScorePanel && PageControlIsScore())
        FScorePanel->MySetFocus();
}

// --- commands by name --------------------------------------------------------------------------------

bool TFormZvk4Main::RunKeyCommand(const TrecZvk4KeyCommand& ACommand)
{
    // Comes before the lookup, so names without a function are reported as well. The hook can't
    // stop or change the command, which it receives as a constant.
    if (KeyCommandHook)
        KeyCommandHook(ACommand);
    // value() doesn't insert, so an unknown name leaves the table unchanged. A name that is
    // unknown and one that has no function both end in false, the same as a command that ran and
    // had nothing to do; callers can't tell these apart.
    const TKeyCommandRun run = KeyCommandTable().value(ACommand.Name, nullptr);
    return run && run(*this, ACommand);
}

QStringList TFormZvk4Main::KeyCommands_All()
{
    // Names come in family order and are not made unique: one that stands in two families is
    // listed twice.
    QStringList names;
    for (const std::span<const TKeyCommandEntry> family : CommandFamilies())
        for (const TKeyCommandEntry& entry : family)
            names << QString::fromLatin1(entry.Name);
    return names;
}

QStringList TFormZvk4Main::KeyCommands_Unbound()
{
    // This looks at the single entries, not at the merged table. A name with no function in one
    // family is listed even if another family supplies it, so a name from this list may still run.
    QStringList names;
    for (const std::span<const TKeyCommandEntry> family : CommandFamilies())
        for (const TKeyCommandEntry& entry : family)
            if (!entry.Run)
                names << QString::fromLatin1(entry.Name);
    return names;
}

// --- the window's own key commands -------------------------------------------------------------------

bool TFormZvk4Main::IsDVGroupShortCutKey(TZvkVirtualKey AKey) const
{
    // The answer depends on a user option, because the option decides which key has this role. It
    // is read at each call and never cached.
    return TZvk4KeyDispatch::IsDVGroupShortCutKey(AKey,
                                                  ApplicationOptions_Current().General.KeyDefine.bToggleDVGroupIsTAB);
}

void TFormZvk4Main::ContinuePastesMode_Exit(bool bShowMessage)
{
    // The old value is kept because the mode is switched off in any case, while the message is
    // only right if it was on. Leaving a mode that wasn't active stays silent, even with
    // bShowMessage set.
    const bool bWasOn = bContinuePastesMode;
    bContinuePastesMode = false;
    if (bWasOn && EditMode_IsExtend(FEditMode) && bShowMessage)
        ShowMessage(QStringLiteral("已经退出连续粘贴模式."));
}

void TFormZvk4Main::KeyOctaveShift_Cycle()
{
    // A reference into the shared settings: each assignment below changes the stored value at
    // once. The call at the end then passes this new value to the window.
    int& shift = References_Current().NoteButtonOctaveShift;
    // Five presses make the full circle: 0, 1, 2, -2, -1 and back to 0. The default branch covers
    // -1 and also brings any value outside the circle back to 0.
    switch (shift)
    {
    case 0: shift = 1; break;
    case 1: shift = 2; break;
    case 2: shift = -2; break;
    case -2: shift = -1; break;
    default: shift = 0; break;
    }
    SetKeyOctaveShift(shift);
}

bool TFormZvk4Main::ABCText_ToggleLineComments()
{
    // Only uncompiled source on the visible text page may be changed. With compiled text showing,
    // the lines on screen are not the ones that the edit would hit.
    if (!FABCTextView || !FABCSynRichEdit || !PageControlIsABCText() || GetCompiled())
        return false;
    const int lineCount = FABCSynRichEdit->GetLineCount();
    // Must come before the clamping below, where a count of 0 would give the line -1.
    if (lineCount <= 0)
        return false;
    const QTextCursor cursor = FABCTextView->textCursor();
    const QTextDocument* doc = FABCTextView->document();
    // A selection ending at a line start leaves that line out.
    const int first = doc->findBlock(cursor.selectionStart()).blockNumber();
    const int lastPos = cursor.hasSelection() ? cursor.selectionEnd() - 1 : cursor.selectionStart();
    const int last = std::max(first, doc->findBlock(lastPos).blockNumber());
    // The view counts its blocks, the editor object its lines. The clamp keeps both ends inside
    // the editor's lines in case the view has more, for instance an empty block at the end.
    const TQXRange lines = TQXRange::Create2(std::min(first, lineCount - 1), std::min(last, lineCount - 1));
    // The same key adds and removes the slashes, depending on what the lines start with now. One
    // decision holds for the whole range, so the lines aren't switched one by one.
    const bool bChanged = FABCSynRichEdit->LineIsStartWithDoubleSlash(lines)
                              ? FABCSynRichEdit->RemoveDoubleSlashAtLineStart(lines)
                              : FABCSynRichEdit->InsertDoubleSlashToLineStart(lines);
    // Set only after a real change, so a call without effect doesn't mark the document as
    // modified.
    if (bChanged)
        FABCSynRichEdit->MyUpdateModifiedStatus(true);
    return bChanged;
}

bool TFormZvk4Main::PageControlWorkArea_Toggle()
{
    // The page change runs the work area's change handler.
    if (!FPageControl)
        return false;
    // Index 0 is the score and 1 the text page. From any page other than the score this goes back
    // to the score.
    FPageControl->setCurrentIndex(PageControlIsScore() ? 1 : 0);
    return true;
}

bool TFormZvk4Main::MoveCaret(TZvk4MoveDirection ADirection, bool bShift)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4CaretPos_Index moved;
    // CanMoveCaret works out the target and writes it to moved without setting the caret, so a
    // refused move leaves everything as it was. mdNone is what MoveDirectionFromName gives for an
    // unknown name, and it is refused here.
    if (!model || ADirection == mdNone || !model->CanMoveCaret(GetCaretPos(), ADirection, moved))
        return false;
    SetupCaretPos(moved, true, bShift);
    // Only page moves scroll to the page as a whole. This has to follow SetupCaretPos, because the
    // page is looked up from the caret's new place; before it, the view would scroll to the page
    // just left.
    if ((ADirection == mdNextPage || ADirection == mdPrevPage) && FScorePanel)
    {
        FScorePanel->Geometry().ScrollToPageVisible_2(model->GetPageIndexOfCaret());
        Redraw_Fast(true);
    }
    return true;
}
