// The main window's key tables: which command a key runs in which page, mode and state.

#include "app/TZvk4KeyDispatch.h"

#include <iterator>

#include "abcscanner/ZvkABCTextUtils.h"

namespace
{

// Exact modifier sets.
constexpr int mNone = 0;
constexpr int mShift = cZvkShiftState_Shift;
constexpr int mAlt = cZvkShiftState_Alt;
constexpr int mCtrl = cZvkShiftState_Ctrl;
constexpr int mShiftAlt = mShift | mAlt;
constexpr int mCtrlShift = mCtrl | mShift;
constexpr int mCtrlAlt = mCtrl | mAlt;
constexpr int mCtrlShiftAlt = mCtrl | mShift | mAlt;

// Punctuation keys by word, and the lock and keypad keys the tables name.
constexpr TZvkVirtualKey kSemicolon = 0xBA;
constexpr TZvkVirtualKey kEquals = 0xBB;
constexpr TZvkVirtualKey kComma = 0xBC;
constexpr TZvkVirtualKey kMinus = 0xBD;
constexpr TZvkVirtualKey kPeriod = 0xBE;
constexpr TZvkVirtualKey kSlash = 0xBF;
constexpr TZvkVirtualKey kGrave = 0xC0;
constexpr TZvkVirtualKey kLeftBracket = 0xDB;
constexpr TZvkVirtualKey kBackslash = 0xDC;
constexpr TZvkVirtualKey kRightBracket = 0xDD;
constexpr TZvkVirtualKey kQuote = 0xDE;
constexpr TZvkVirtualKey kNumLock = 0x90;
constexpr TZvkVirtualKey kCapsLock = 0x14;
constexpr TZvkVirtualKey kNumpadMinus = 0x6D;
constexpr TZvkVirtualKey kNumpadSlash = 0x6F;

constexpr TZvkVirtualKey F(int N)
{
    return TZvkVirtualKey(ZvkVK::F1 + N - 1);
}

QString B(bool Value)
{
    return Value ? QStringLiteral("true") : QStringLiteral("false");
}

QString Str(const char* AText)
{
    return QString::fromLatin1(AText);
}

bool IsArrow(TZvkVirtualKey Key)
{
    return Key == ZvkVK::Left || Key == ZvkVK::Up || Key == ZvkVK::Right || Key == ZvkVK::Down;
}

// The column of an arrow key in the action tables: Left, Up, Right, Down.
int ArrowColumn(TZvkVirtualKey Key)
{
    switch (Key)
    {
    case ZvkVK::Left: return 0;
    case ZvkVK::Up: return 1;
    case ZvkVK::Right: return 2;
    default: return 3;
    }
}

// The inline change action of an arrow key on a highlighted attachment in the extend mode;
// the Ctrl rows change the length of a line symbol and the size of any other.
const char* ExtendModeArrowAction(TZvkVirtualKey Key, int Shift, bool bLineSymbol)
{
    static const char* const cNone[4] = {"aticaMoveLeft_Small", "aticaMoveUp_Small", "aticaMoveRight_Small",
                                         "aticaMoveDown_Small"};
    static const char* const cShift[4] = {"aticaMoveLeft_Large", "aticaMoveUp_Large", "aticaMoveRight_Large",
                                          "aticaMoveDown_Large"};
    static const char* const cAlt[4] = {"aticaRotate_CounterClockwise_Small", "aticaSizeXY_Enlarge_Small",
                                        "aticaRotate_Clockwise_Small", "aticaSizeXY_Narrow_Small"};
    static const char* const cShiftAlt[4] = {"aticaRotate_CounterClockwise_Large", "aticaSizeXY_Enlarge_Large",
                                             "aticaRotate_Clockwise_Large", "aticaSizeXY_Narrow_Large"};
    static const char* const cCtrlLine[4] = {"aticaLength_Horz_Narrow_Small", "aticaLength_Vert_Narrow_Small",
                                             "aticaLength_Horz_Enlarge_Small", "aticaLength_Vert_Enlarge_Small"};
    static const char* const cCtrl[4] = {"aticaSizeX_Narrow_Small", "aticaSizeY_Narrow_Small",
                                         "aticaSizeX_Enlarge_Small", "aticaSizeY_Enlarge_Small"};
    static const char* const cCtrlShiftLine[4] = {"aticaLength_Horz_Narrow_Large", "aticaLength_Vert_Narrow_Large",
                                                  "aticaLength_Horz_Enlarge_Large", "aticaLength_Vert_Enlarge_Large"};
    static const char* const cCtrlShift[4] = {"aticaSizeX_Narrow_Large", "aticaSizeY_Narrow_Large",
                                              "aticaSizeX_Enlarge_Large", "aticaSizeY_Enlarge_Large"};
    const int column = ArrowColumn(Key);
    switch (Shift)
    {
    case mNone: return cNone[column];
    case mShift: return cShift[column];
    case mAlt: return cAlt[column];
    case mShiftAlt: return cShiftAlt[column];
    case mCtrl: return bLineSymbol ? cCtrlLine[column] : cCtrl[column];
    case mCtrlShift: return bLineSymbol ? cCtrlShiftLine[column] : cCtrlShift[column];
    default: return "aticaNone";
    }
}

// The same for the layout mode: Alt mirrors and rotates by a large step, Shift+Alt only sizes.
const char* LayoutModeArrowAction(TZvkVirtualKey Key, int Shift)
{
    static const char* const cAlt[4] = {"aticaMirror", "aticaSizeXY_Enlarge_Small", "aticaRotate_Clockwise_Large",
                                        "aticaSizeXY_Narrow_Small"};
    static const char* const cShiftAlt[4] = {"aticaNone", "aticaSizeXY_Enlarge_Large", "aticaNone",
                                             "aticaSizeXY_Narrow_Large"};
    switch (Shift)
    {
    case mAlt: return cAlt[ArrowColumn(Key)];
    case mShiftAlt: return cShiftAlt[ArrowColumn(Key)];
    case mCtrlShiftAlt:
    case mCtrlAlt: return "aticaNone";
    default: return ExtendModeArrowAction(Key, Shift, false);
    }
}

} // namespace

TZvk4KeyDispatch::TZvk4KeyDispatch(const TrecZvk4KeyDispatchState& AState, IZvk4KeyCommandSink& ASink)
    : FState(AState), FSink(ASink)
{
}

bool TZvk4KeyDispatch::IsDVGroupShortCutKey(TZvkVirtualKey AKey, bool bToggleDVGroupIsTAB)
{
    if (AKey == kNumLock)
        return true;
    return bToggleDVGroupIsTAB ? AKey == ZvkVK::Tab : AKey == ZvkVK::Space;
}

bool TZvk4KeyDispatch::RunKeyRow(const TKeyRow* ARows, std::size_t ACount, TZvkVirtualKey Key, int Shift,
                                 bool& bConsumed)
{
    for (std::size_t i = 0; i < ACount; ++i)
    {
        const TKeyRow& row = ARows[i];
        if (row.Key != Key || row.Shift != Shift)
            continue;
        if (row.Name)
            Run(Str(row.Name), row.Args);
        bConsumed = row.bConsumed;
        return true;
    }
    return false;
}

bool TZvk4KeyDispatch::Run(const QString& AName, const QStringList& AArgs)
{
    TrecZvk4KeyCommand command;
    command.Name = AName;
    command.Args = AArgs;
    return FSink.RunKeyCommand(command);
}

bool TZvk4KeyDispatch::RunPitch(const QString& AName, const TrecZvk4Pitch& APitch, const QStringList& AMoreArgs)
{
    TrecZvk4KeyCommand command;
    command.Name = AName;
    command.Args = QStringList{APitch.ToABCText()} + AMoreArgs;
    command.Pitch = APitch;
    return FSink.RunKeyCommand(command);
}

// --- the route of a key ---------------------------------------------------------------------------

TrecZvk4KeyDispatchResult TZvk4KeyDispatch::KeyDown(TZvkVirtualKey AKey, int AShift)
{
    TrecZvk4KeyDispatchResult result;
    result.QuickStatus = FState.QuickStatus;
    if (AKey == 0)
        return result;
    if (IsMediaKey(AKey))
    {
        Run(Str("ExecuteOperationHint"), {Str("ofhtMultiMediaKeyPressed")});
        result.bKeyCleared = true;
        return result;
    }
    // Within-symbol editing takes every key, on either page.
    if (FState.bWithinSymbolEdit)
    {
        result.bConsumed = Run(Str("DoKeyDown_WithinSymbolEdit"), {QString::number(AKey), QString::number(AShift)});
        result.bKeyCleared = true;
        return result;
    }
    if (DoKeyDown_Common(AKey, AShift))
    {
        result.bConsumed = true;
        result.bKeyCleared = true;
        return result;
    }
    // The text editor receives every other key of the text page.
    if (FState.bTextPage)
        return result;
    if (AKey == F(12) && AShift == mCtrlShift)
    {
        Run(Str("HighlightedMode_Toggle"));
        result.bConsumed = true;
        return result;
    }
    switch (FState.EditMode)
    {
    case emStandard:
        if ((AKey == 'I' || AKey == 'O') && AShift == mNone)
        {
            if (FState.bSelectionEmpty && FState.bCaretAtNote)
                result.QuickStatus = AKey == 'I' ? gsGrace : gsChord;
            result.bConsumed = true;
        }
        else
        {
            result.bConsumed = DoKeyDown_StandardMode(AKey, AShift);
            result.QuickStatus = qsNormal;
        }
        break;
    case emExtend:
        result.bConsumed = DoKeyDown_ExtendMode(AKey, AShift);
        break;
    case emPage:
        result.bConsumed = DoKeyDown_PageMode(AKey, AShift);
        break;
    case emLayout:
        result.bConsumed = DoKeyDown_LayoutMode(AKey, AShift);
        break;
    }
    // On the score page no key reaches the controls.
    result.bKeyCleared = true;
    return result;
}

bool TZvk4KeyDispatch::KeyPress(QChar AChar, qint64 ANow, qint64& ALastTick)
{
    const bool bTooSoon = ANow - ALastTick < cKeyPressThrottle_ms;
    ALastTick = ANow;
    // A character bound for the text is never dropped, however fast it follows the last.
    if (FState.bTextPage)
        return true;
    if (!bTooSoon && EditMode_IsStandard(FState.EditMode) && ABC_CharIsCJK(AChar))
        Run(Str("ExecuteOperationHint"), {Str("ofhtChineseCharEntered"), QString(AChar)});
    return false;
}

// --- keys of every mode ------------------------------------------------------------------------------

bool TZvk4KeyDispatch::DoKeyDown_Common(TZvkVirtualKey Key, int Shift)
{
    if (Key == 'C' && Shift == mCtrl)
    {
        Run(Str("Operation_Clipboard_Copy"), {B(false)});
        return true;
    }
    if (FState.bTextPage)
    {
        if (Key == F(1) && Shift == mNone)
        {
            Run(Str("Operation_ToggleCompiledOnTextPage"));
            return true;
        }
        if (Key == kSlash && Shift == mCtrl && !FState.bCompiled)
        {
            Run(Str("ABCText_ToggleLineComments"));
            return true;
        }
    }
    if (Key == ZvkVK::Tab && Shift == mCtrl)
    {
        Run(Str("PageControlWorkArea_Toggle"));
        return true;
    }
    if (FState.bTextPage)
        return false;

    if (Key == ZvkVK::Escape)
    {
        if (FState.bMainToolBarHidden)
            Run(Str("ShowAllToolBar"), {B(true), B(true)});
        Run(Str("ContinuePastesMode_Exit"), {B(true)});
        Run(Str("NotesOff"), {B(true)});
        return false;
    }
    static const TKeyRow cRows[] = {
        {'S', mCtrl, "Operation_SaveFile", {}, true},
        {'Z', mCtrl, "Operation_Undo", {}, true},
        {'Z', mCtrlShift, "Operation_Redo", {}, true},
        {F(1), mNone, "Operation_ToggleEditMode_StandardAndExtend", {}, true},
        {F(1), mShift, "Operation_ToggleEditMode", {}, true},
        {F(1), mCtrl, "Operation_SetEditMode", {QStringLiteral("emStandard")}, true},
        {F(2), mCtrl, "Operation_SetEditMode", {QStringLiteral("emExtend")}, true},
        {F(3), mCtrl, "Operation_SetEditMode", {QStringLiteral("emPage")}, true},
        {F(4), mCtrl, "Operation_SetEditMode", {QStringLiteral("emLayout")}, true},
        {F(9), mNone, "Operation_ToggleAuxInfoVisible_NoneOrDefault", {}, true},
        {F(9), mCtrl, "Operation_Play", {}, true},
        {F(10), mNone, "Operation_ToggleParagraphJustifyHorz_All", {}, true},
        {F(10), mShift, "Operation_ToggleParagraphJustifyHorz_Selection", {}, true},
        {F(11), mNone, "Operation_EditTitleBlock", {QStringLiteral("-1")}, false},
        {F(11), mShift, "Operation_AddTitleBlockAsPageSymbol", {}, false},
        {F(12), mNone, "Operation_ToggleFloatTool", {}, true},
        {kEquals, mCtrl, "Operation_Zoom", {QStringLiteral("false")}, true},
        {kMinus, mCtrl, "Operation_Zoom", {QStringLiteral("true")}, true},
    };
    if (bool bConsumed = false; RunKeyRow(cRows, std::size(cRows), Key, Shift, bConsumed))
        return bConsumed;
    return false;
}

// --- standard mode ---------------------------------------------------------------------------------

bool TZvk4KeyDispatch::DoKeyDown_StandardMode(TZvkVirtualKey Key, int Shift)
{
    return DoKeyDown_StandardMode_Caret(Key, Shift) || DoKeyDown_StandardMode_Clipboard(Key, Shift)
           || DoKeyDown_StandardMode_Note(Key, Shift) || DoKeyDown_StandardMode_Insert(Key, Shift)
           || DoKeyDown_StandardMode_Others(Key, Shift);
}

bool TZvk4KeyDispatch::DoKeyDown_StandardMode_Caret(TZvkVirtualKey Key, int Shift)
{
    if (Shift & mAlt)
        return false;
    const bool bCtrl = (Shift & mCtrl) != 0;
    const char* direction = nullptr;
    switch (Key)
    {
    case ZvkVK::Prior: direction = Shift == mNone ? "mdPrevPage" : nullptr; break;
    case ZvkVK::Next: direction = Shift == mNone ? "mdNextPage" : nullptr; break;
    case ZvkVK::Home: direction = bCtrl ? "mdDocStart" : "mdLineStart"; break;
    case ZvkVK::End: direction = bCtrl ? "mdDocEnd" : "mdLineEnd"; break;
    case ZvkVK::Left: direction = bCtrl ? nullptr : "mdLeft"; break;
    case ZvkVK::Right: direction = bCtrl ? nullptr : "mdRight"; break;
    case ZvkVK::Up: direction = bCtrl ? nullptr : "mdUp"; break;
    case ZvkVK::Down: direction = bCtrl ? nullptr : "mdDown"; break;
    default: break;
    }
    if (!direction)
        return false;
    // Consumed only when the caret could move.
    return Run(Str("MoveCaret"), {Str(direction), B((Shift & mShift) != 0)});
}

bool TZvk4KeyDispatch::DoKeyDown_StandardMode_Clipboard(TZvkVirtualKey Key, int Shift)
{
    const QString copy = Str("Operation_ClipBoard_StandardMode_Copy");
    const QString paste = Str("Operation_ClipBoard_StandardMode_Paste");
    const QString cut = Str("Operation_ClipBoard_StandardMode_Cut");
    if (Key == 'C' && Shift == mCtrlShift)
        return Run(copy, {Str("2")});
    if (Key == ZvkVK::Insert && Shift == mCtrl)
        return Run(copy, {Str("0")});
    if ((Key == ZvkVK::Insert && Shift == mShift) || (Key == 'V' && Shift == mCtrl))
        return Run(paste, {B(false)});
    if (Key == 'V' && Shift == mCtrlShift)
        return Run(paste, {B(true)});
    if (Key == 'X' && Shift == mCtrl)
        return Run(cut, {Str("1")});
    if (Key == 'X' && Shift == mCtrlShift)
        return Run(cut, {Str("2")});
    if (Key == ZvkVK::Delete && Shift == mShift)
        return Run(cut, {Str("0")});
    if (Key == 'P' && Shift == mCtrl)
    {
        Run(Str("Operation_Play"));
        return true;
    }
    return false;
}

bool TZvk4KeyDispatch::DoKeyDown_StandardMode_Pitch(TZvkVirtualKey Key, int Shift)
{
    TrecZvk4Pitch pitch;
    if (!VirtualKeyToPitch(Key, Shift, FState.bNoteKeysHaveFourOctave, pitch))
        return false;
    // A selection takes the pitch; otherwise the pending state decides.
    if (RunPitch(Str("Operation_ChangeNote_Pitch_Selection"), pitch))
        return true;
    switch (FState.QuickStatus)
    {
    case gsGrace: RunPitch(Str("Operation_ChangeNote_AddOrRemoveGracePitch"), pitch); break;
    case gsChord: RunPitch(Str("Operation_ChangeNote_AddOrRemoveChordPitch"), pitch); break;
    default: RunPitch(Str("Operation_InsertSymbol_SingleNote"), pitch, {Str("sd4th")}); break;
    }
    return true;
}

bool TZvk4KeyDispatch::DoKeyDown_StandardMode_Note(TZvkVirtualKey Key, int Shift)
{
    if (DoKeyDown_StandardMode_Pitch(Key, Shift))
        return true;
    const bool bEmpty = FState.bSelectionEmpty;
    switch (Key)
    {
    case ZvkVK::Tab:
    case ZvkVK::Space:
    case kNumLock:
        if (Shift != mNone)
            return false;
        if (IsDVGroupShortCutKey(Key, FState.bToggleDVGroupIsTAB))
            Run(Str("PostMessage"), {Str("WM_USER+98")});
        else if (Key == ZvkVK::Tab)
            Run(Str("PostMessage"), {Str("WM_USER+97")});
        else
            Run(Str("TypedNoteCount_Reset"));
        return true;
    case kCapsLock:
        if (Shift == mNone)
            Run(Str("TypedNoteCount_Reset"));
        return true;
    case ZvkVK::Left:
    case ZvkVK::Right:
        if (Shift != mCtrl && Shift != mCtrlShift)
            return false;
        Run(Str("Operation_ChangeNote_ToggleDuration_Caret"), {B(Key == ZvkVK::Left), B(Shift == mCtrlShift)});
        return true;
    case ZvkVK::Up:
    case ZvkVK::Down:
        if (Shift != mCtrl && Shift != mCtrlShift)
            return false;
        Run(Str("Operation_Transpose_CaretOrSelection_WithoutDialog"),
            {Key == ZvkVK::Up ? Str("1") : Str("-1"), B(Shift == mCtrlShift), B(Key == ZvkVK::Down)});
        return true;
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
        if (Shift == mAlt)
        {
            Run(Str("Operation_SetUnderline_CaretOrSelection"), {QString(QChar(Key))});
            return true;
        }
        if (Key == '3' && Shift == mShift)
        {
            Run(Str("Operation_ChangeNote_ToggleAccidental_CaretOrSelection"));
            return true;
        }
        return false;
    case 'L':
    case kMinus:
        if (Shift == mNone)
            Run(Str("Operation_ChangeNote_ToggleRightline_CaretOrSelection"));
        else if (Shift == mShift)
            Run(Str("Operation_ToggleUnderline_CaretOrSelection"), {B(false)});
        else
            return false;
        return true;
    case kNumpadMinus:
        return Shift == mNone && Run(Str("Operation_ChangeNote_ToggleRightline_CaretOrSelection"));
    case kNumpadSlash:
        return Shift == mNone && Run(Str("Operation_InsertOrToggleBarline_Style"));
    default: break;
    }
    if (Key == F(2) && (Shift == mNone || Shift == mShift))
    {
        const bool bLeft = Shift == mNone;
        if (bEmpty)
            Run(Str(bLeft ? "Operation_SetPitchesOfLeftGrace_Caret_WithDialog" : "Operation_SetPitchesOfRightGrace_Caret_WithDialog"));
        else
            Run(Str(bLeft ? "Operation_ConvertSelectionToLeftGrace" : "Operation_ConvertSelectionToRightGrace"));
        return true;
    }
    if (Key == F(3) && Shift == mNone)
    {
        Run(Str(bEmpty ? "Operation_SetPitchesOfChord_Caret_WithDialog" : "Operation_ConvertSelectionToChord"));
        return true;
    }
    if (Key == F(7))
    {
        switch (Shift)
        {
        case mNone:
            Run(Str(bEmpty ? "Operation_ChangeNote_ToggleArticulation" : "tbtnToolBarModeStandard_Buttons_MultiPartsClick"));
            return true;
        case mAlt:
            if (bEmpty)
                Run(Str("Operation_AddAttachExtend_CaretOrHighlight_WithDialog"));
            else
                Run(Str("DropdownMenu_BraceClick"), {Str("DropdownMenu_Brace_IndentThenBraceThenAlignLines")});
            return false;
        case mCtrlAlt:
            Run(Str("DropdownMenu_BraceClick"), {Str("DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines")});
            return false;
        case mShiftAlt:
            Run(Str("Operation_System_RestoreToSinglePart_SelectedLines_NewMethod"), {B(true), B(true)});
            return false;
        default: return false;
        }
    }
    if (Key == F(8))
    {
        switch (Shift)
        {
        case mNone: Run(Str("Operation_AddLyricVerse_CaretOrHighlight_WithDialog")); return true;
        case mShift: Run(Str("Operation_BreakLyricVerse_SelectionOrCaret")); return false;
        case mAlt: Run(Str("SelectLyricLockMode_WithDialog")); return false;
        case mShiftAlt: Run(Str("Operation_BreakLyricVerseEveryMeasure_SelectionOrCaret")); return false;
        case mCtrlShift: Run(Str("Operation_MergeAllLyricVerses")); return false;
        default: return false;
        }
    }
    if (Key == kPeriod && Shift == mNone)
    {
        Run(Str("Operation_ChangeNote_ToggleRightDot_CaretOrSelection"));
        return true;
    }
    if (Key == kGrave)
    {
        if (Shift == mNone || Shift == mShift)
            return Run(Str("Operation_ChangeNote_Octave"), {B(Shift == mShift)});
        if (Shift == mCtrlAlt)
            Run(Str("KeyOctaveShift_Cycle"));
        return false;
    }
    if (Key == kQuote)
        return Run(Str("Operation_ChangeNote_Octave"), {B(true)});
    return false;
}

bool TZvk4KeyDispatch::DoKeyDown_StandardMode_Insert(TZvkVirtualKey Key, int Shift)
{
    const QString meter = Str("Operation_InsertSymbol_Meter");
    if (Key >= '0' && Key <= '9')
    {
        if (Key == '9' && Shift == mNone)
        {
            Run(Str("Operation_ToggleAccompMarker_Selection_New"));
            return false;
        }
        if ((Key == '0' || Key == '9') && Shift == mShift)
            return Run(Str("Operation_InsertSymbol_AccompMarker"), {B(Key == '0')});
        if (Shift == mCtrl)
        {
            static const char* const cMeters[10] = {"0/4", "1/4", "2/4", "3/4", "4/4", "3/8", "6/8", "12/8", nullptr, "9/8"};
            const char* m = cMeters[Key - '0'];
            return m && Run(meter, {Str(m)});
        }
        if (Shift == mCtrlShift && Key == '1')
            return Run(meter, {Str("12/8")});
        if (Shift == mCtrlShift && Key == '3')
            return Run(meter, {Str("3/8")});
        return false;
    }
    static const TKeyRow cRows[] = {
        {'B', mCtrl, "Operation_AddBarNumber_Selection_WithDialog", {B(false)}},
        {'B', mCtrlShift, "Operation_AddBarNumber_Caret", {}},
        {'D', mCtrl, "Operation_ReformatSystemLine_Multi_FromSeletion_WithDialog", {}},
        {'D', mCtrlShift, "Operation_ReformatSystemLine_Selection", {B(false), B(false), B(true), B(true)}},
        {'F', mCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", {Str("5")}},
        {'I', mCtrl, "Operation_InsertBarline_WithDialog", {}},
        {'J', mCtrl, "Operation_AddTempoChange_CaretOrHighlight_WithDialog", {}},
        {'K', mCtrl, "Operation_AddKeyChange_CaretOrHighlight_WithDialog", {}},
        {'L', mCtrl, "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog", {}},
        {'M', mCtrl, "Operation_InsertMeter_WithDialog", {}},
        {'Q', mCtrl, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple", {Str("8")}},
        {'R', mCtrl, "Operation_InsertInsideMeasureSymbol_Caret_WithDialog", {}},
        {'R', mCtrlShift, "Operation_InsertMultiMeasureLongRest_FromCaret_WithDialog", {}},
        {'R', mAlt, "Operation_InsertRestMeasures_WithDialog", {}},
        {'T', mCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", {Str("0")}},
        {'T', mCtrlShift, "Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple", {}},
        {'W', mCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", {Str("3")}},
        {F(4), mNone, "Operation_AddOrRemoveArc_Forward", {B(false), B(false), B(false)}},
        {F(4), mShift, "Operation_AddOrRemoveTupletArc", {}},
        {F(4), mCtrlShift, "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse", {B(true), B(true)}},
        {F(4), mAlt, "Operation_AddAttachArc_CaretOrSelection", {Str("lscsLeft")}},
        {F(4), mShiftAlt, "Operation_AddAttachArc_CaretOrSelection", {Str("lscsRight")}},
        {F(4), mCtrlAlt, "Operation_AddAttachArc_CaretOrSelection", {Str("lscsFull")}},
        {F(5), mNone, "Operation_InsertText_WithDialog", {}},
        {F(5), mShift, "Operation_DblClick_Text", {Str("GetCaretEditPos")}},
        {F(5), mAlt, "Operation_AddAttachText_CaretOrHighlight_WithDialog", {}},
        {F(6), mNone, "Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber", {B(true)}},
        {F(6), mShift, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto", {Str("lscsFull"), B(true)}},
        {F(6), mCtrlAlt, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto", {Str("lscsFull"), B(true)}},
        {F(6), mAlt, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto", {Str("lscsLeft"), B(true)}},
        {F(6), mShiftAlt, "Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto", {Str("lscsRight"), B(true)}},
        {kSemicolon, mNone, "Operation_InsertOrToggleBarline_Style", {}},
        {kBackslash, mNone, "Operation_InsertOrToggleBarline_Style", {}},
        {kComma, mNone, "Operation_AddOrRemoveArc_Backward", {B(false), B(false)}},
        {kComma, mShift, "MoveCaret", {Str("mdLeft"), B(false)}},
        {kPeriod, mShift, "MoveCaret", {Str("mdRight"), B(false)}},
        {kSlash, mNone, "Operation_ToggleUnderline_CaretOrSelection", {B(false)}},
        {kSlash, mShift, "Operation_DeleteArc_Caret", {}},
        {kSlash, mCtrl, "tbtnModeStandard_Buttons_LastOperationClick", {}},
    };
    if (bool bConsumed = false; RunKeyRow(cRows, std::size(cRows), Key, Shift, bConsumed))
        return bConsumed;
    return false;
}

bool TZvk4KeyDispatch::DoKeyDown_StandardMode_Others(TZvkVirtualKey Key, int Shift)
{
    static const TKeyRow cRows[] = {
        {ZvkVK::Back, mNone, "Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce", {}},
        {ZvkVK::Delete, mNone, "Operation_Delete_StandardMode", {B(false)}},
        {ZvkVK::Return, mNone, "Operation_InsertSymbol_Return", {}},
        {ZvkVK::Return, mCtrl, "Operation_InsertPageBreak", {B(false), B(false)}},
        {ZvkVK::Return, mAlt, "Operation_EditCurrParagraphAttribute", {B(false)}},
        {ZvkVK::Left, mAlt, "Operation_AdjustAWCoef_SelectionOrCaret", {B(true), B(true)}},
        {ZvkVK::Right, mAlt, "Operation_AdjustAWCoef_SelectionOrCaret", {B(false), B(true)}},
        {'1', mShift, "Operation_AddOrRemoveArticulation", {Str("mfsaBoYin"), B(false)}},
        {'2', mShift, "Operation_AddOrRemoveArticulation", {Str("mfsaZhongYin"), B(false)}},
        {'4', mShift, "Operation_AddOrRemoveArticulation", {Str("mfsaDunYin"), B(false)}},
        {'5', mShift, "Operation_AddOrRemoveArticulation", {Str("mfsaBaoChiYin"), B(false)}},
        {'6', mShift, "Operation_AddOrRemoveArticulation", {Str("mfsaYanYin"), B(false)}},
        {'7', mShift, "Operation_AddOrRemoveArticulation", {Str("mfsaChanYin"), B(false)}},
        {'A', mCtrl, "Operation_SelectAll", {}},
        {'E', mCtrl, "Operation_AddAttachBrace_CaretOrHighlight_WithDialog", {}},
        {'H', mCtrl, "Operation_ToggleHideLevel_Selection", {}},
        {'H', mCtrlShift, "Operation_EditHideLevel_Selection_WithDialog", {}},
        {'K', mShiftAlt, "Operation_SetUnderlineConnectType", {Str("ulctAlwaysConnect"), B(false)}},
        {'L', mShiftAlt, "Operation_SetUnderlineConnectType", {Str("ulctAlwaysUnconnect"), B(false)}},
        {kSemicolon, mShiftAlt, "Operation_SetUnderlineConnectType", {Str("ulctAuto"), B(false)}},
        {'U', mCtrl, "Operation_ModifyUnderlineConnect_CaretOrSelection", {}},
        {'V', mShift, "Operation_AddAttachOften_HuanQi_Caret", {B(true)}},
        {'Y', mCtrl, "Operation_ChangeToToDrum_CaretOrSelection", {}},
        {F(11), mCtrl, "Operation_PasteAsAttachBranch", {}},
        {F(11), mAlt, "Operation_ConvertSelectionToAttachBranch", {}},
        {F(11), mCtrlShift, "Operation_AddAttachBranch_WithinSymbolEdit", {}},
        {F(12), mCtrl, "Operation_CalcKeyAndTempo", {}},
        {kComma, mShiftAlt, "Operation_ChangeHideLevel_Selection", {Str("TrecSymbolHideLevel.CreateNone")}},
        {kPeriod, mShiftAlt, "Operation_ChangeHideLevel_Selection", {Str("TrecSymbolHideLevel.CreateAll")}},
        {kSlash, mShiftAlt, "Operation_ChangeHideLevel_Selection", {Str("TrecSymbolHideLevel.CreateFromSimpleLevel(2)")}},
    };
    if (bool bConsumed = false; RunKeyRow(cRows, std::size(cRows), Key, Shift, bConsumed))
        return bConsumed;
    if (Key != kLeftBracket && Key != kRightBracket)
        return false;
    const QString narrow = B(Key == kLeftBracket);
    switch (Shift)
    {
    case mCtrl: Run(Str("Operation_ZoomFontSize_Note"), {B(false), narrow}); return true;
    case mCtrlShiftAlt: Run(Str("Operation_ZoomFontSize_Note"), {B(true), narrow}); return true;
    case mCtrlShift: Run(Str("Operation_ZoomFontSize_Lyric"), {narrow}); return true;
    case mCtrlAlt: Run(Str("Operation_ZoomFontSize_TitleBlock"), {narrow}); return true;
    case mAlt: Run(Str("Operation_QuickAdjustHorzSpacing"), {narrow, B(true)}); return true;
    case mShiftAlt: Run(Str("Operation_QuickAdjustVertSpacing"), {narrow}); return true;
    case mShift: Run(Str("Operation_AdjustParagraphGap_CarentOrSelection"), {narrow}); return true;
    default: return false;
    }
}

// --- page mode ------------------------------------------------------------------------------------

bool TZvk4KeyDispatch::DoKeyDown_PageMode(TZvkVirtualKey Key, int Shift)
{
    if (Shift == mNone)
    {
        switch (Key)
        {
        case ZvkVK::Tab: Run(Str("Operation_ToggleHighlight_PageMode"), {B(false)}); return true;
        case F(5): Run(Str("Operation_AddMemo_WithDialog")); return true;
        case F(11): Run(Str("Operation_AddTitleBlockAsPageSymbol")); return true;
        case ZvkVK::Delete:
            if (!FState.bPageSymbolHighlighted)
                return false;
            Run(Str("Operation_Delete_PageMode"));
            return true;
        case ZvkVK::Return:
            if (FState.bMemoHighlighted)
                Run(Str("EditHighlight_Memo"));
            else if (FState.bTitleBlockHighlighted)
                Run(Str("EditHighlight_TitleBlockAsPageSymbol"));
            else
                return false;
            return true;
        default: break;
        }
    }
    if ((Shift != mNone && Shift != mShift) || !FState.bPageSymbolHighlighted)
        return false;
    const char* action = nullptr;
    switch (Key)
    {
    case ZvkVK::Left: action = "aticaMoveLeft"; break;
    case ZvkVK::Up: action = "aticaMoveUp"; break;
    case ZvkVK::Right: action = "aticaMoveRight"; break;
    case ZvkVK::Down: action = "aticaMoveDown"; break;
    default: return false;
    }
    Run(Str("Operation_InlineEditPageSymbol"),
        {Str(action) + (Shift == mShift ? QStringLiteral("_Large") : QStringLiteral("_Small"))});
    return true;
}

// --- extend mode ------------------------------------------------------------------------------------

bool TZvk4KeyDispatch::DoKeyDown_ExtendMode(TZvkVirtualKey Key, int Shift)
{
    return DoKeyDown_ExtendMode_General(Key, Shift) || DoKeyDown_ExtendMode_Basic(Key, Shift)
           || DoKeyDown_ExtendMode_Symbol(Key, Shift);
}

bool TZvk4KeyDispatch::DoKeyDown_ExtendMode_General(TZvkVirtualKey Key, int Shift)
{
    if (Key == ZvkVK::Space && Shift == mNone)
        return Run(Str("Operation_SetHighlightToNextNote"));
    if (Key == 'R' && Shift == mCtrl)
        return Run(Str("Operation_FavoriteKey_AddItem_FromHighlight"));
    if (Key == 'R' && Shift == mAlt)
        return Run(Str("ContinuePastesMode_Enter"), {B(true)});
    if (Key == ZvkVK::Delete && Shift == mNone)
        return Run(Str("Operation_Delete_ExtendMode"));
    if (Key == ZvkVK::Tab && (Shift == mNone || Shift == mShift))
    {
        Run(Str("Operation_ToggleHighlight_ExtendMode"), {B(Shift == mShift), B(false)});
        return true;
    }
    if (Key == F(4) && Shift == mCtrlShift)
    {
        Run(Str("Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse"), {B(true), B(true)});
        return true;
    }
    // Every other Shift key first pastes the favourite stored under it.
    if (Shift == mShift)
        return Run(Str("Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode"), {QString::number(Key)});
    return false;
}

bool TZvk4KeyDispatch::DoKeyDown_ExtendMode_Basic(TZvkVirtualKey Key, int Shift)
{
    if (FState.HighlightKind != khNone && FState.HighlightKind != khBasic)
        return false;
    if ((Key == ZvkVK::Left || Key == ZvkVK::Right) && Shift == mNone)
    {
        Run(Str("Operation_MoveHighlight_BasicSymbol"), {B(Key == ZvkVK::Left)});
        return true;
    }
    if (IsArrow(Key) && Shift == mCtrlShift)
    {
        const bool bVert = Key == ZvkVK::Up || Key == ZvkVK::Down;
        const bool bDecrease = Key == ZvkVK::Left || Key == ZvkVK::Up;
        Run(Str("Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight"), {B(bVert), B(bDecrease), B(true)});
        return true;
    }
    static const TKeyRow cRows[] = {
        {ZvkVK::Delete, mCtrlShift, "Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight", {}},
        {'C', mCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy", {}},
        {'V', mCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste", {}},
        {'X', mCtrlShift, "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut", {}},
        {'E', mCtrl, "Operation_AddAttachBrace_CaretOrHighlight_WithDialog", {}},
        {'H', mCtrl, "Operation_ToggleHideLevel_Highlight", {}},
        {'J', mCtrl, "Operation_AddTempoChange_CaretOrHighlight_WithDialog", {}},
        {'K', mCtrl, "Operation_AddKeyChange_CaretOrHighlight_WithDialog", {}},
        {'L', mCtrl, "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog", {}},
        {'M', mCtrl, "Operation_HideAndAddExtendSymbol_Highlight_WithDialog", {}},
        {'M', mCtrlShift, "Operation_HideAndAddAttachText_Highlight_WithDialog", {}},
        {'Q', mCtrl, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple", {Str("8")}},
        {'T', mCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", {Str("0")}},
        {'T', mCtrlShift, "Operation_AddComplexPlaySymbol_CaretOrHighlight_WithDialog_Simple", {}},
        {'W', mCtrl, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", {Str("3")}},
        {'Y', mCtrl, "Operation_HideAndConvertToAttachBranch_Highlight", {}},
        {F(4), mNone, "Operation_AddOrRemoveArc_Forward", {B(false), B(false), B(false)}},
        {F(4), mAlt, "Operation_AddAttachArc_Highlight", {Str("lscsLeft"), B(false)}},
        {F(4), mShiftAlt, "Operation_AddAttachArc_Highlight", {Str("lscsRight"), B(false)}},
        {F(4), mCtrlAlt, "Operation_AddAttachArc_Highlight", {Str("lscsFull"), B(false)}},
        {F(5), mNone, "Operation_AddAttachText_CaretOrHighlight_WithDialog", {}},
        {F(5), mShift, "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", {Str("0")}},
        {F(6), mShift, "Operation_AddAttachFangZi_New_FromHighlight_Auto", {Str("lscsFull"), B(true)}},
        {F(6), mCtrlAlt, "Operation_AddAttachFangZi_New_FromHighlight_Auto", {Str("lscsFull"), B(true)}},
        {F(6), mAlt, "Operation_AddAttachFangZi_New_FromHighlight_Auto", {Str("lscsLeft"), B(true)}},
        {F(6), mShiftAlt, "Operation_AddAttachFangZi_New_FromHighlight_Auto", {Str("lscsRight"), B(true)}},
        {F(7), mNone, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog", {}, false},
    };
    if (bool bConsumed = false; RunKeyRow(cRows, std::size(cRows), Key, Shift, bConsumed))
        return bConsumed;
    return DoKeyDown_ExtendMode_Basic_ByKind(Key, Shift);
}

// The keys of the highlighted basic symbol's kind.
bool TZvk4KeyDispatch::DoKeyDown_ExtendMode_Basic_ByKind(TZvkVirtualKey Key, int Shift)
{
    if (FState.HighlightKind != khBasic)
        return false;
    const bool bEnter = Key == ZvkVK::Return && Shift == mNone;
    switch (FState.HighlightType)
    {
    case sbstText: return bEnter && Run(Str("EditHighlight_Text"));
    case sbstAccompMarker: return bEnter && Run(Str("EditHighlight_AccompMarker"));
    case sbstReturn: return bEnter && Run(Str("EditHighlight_Return"));
    case sbstBarline:
        if (bEnter)
            Run(Str("EditHighlight_Barline"));
        else if (Key == 'I' && Shift == mCtrl)
            Run(Str("Operation_AddSolidLineOrRepeatDots_Highlight"));
        else if (!(Key == kBackslash && Shift == mNone))
            return false;
        return true;
    case sbstNote:
        break;
    default: return false;
    }
    if (bEnter)
        return Run(Str("EditHighlight_Note"));
    if ((Key == ZvkVK::Prior || Key == ZvkVK::Next) && Shift == mNone)
    {
        Run(Str("Operation_AdjustDrumChar_Highlight"), {B(Key == ZvkVK::Prior)});
        return true;
    }
    static const TKeyRow cRows[] = {
        {'B', mCtrl, "Operation_AddHorzWaveline_Highlight", {}},
        {'G', mCtrlShift, "Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog", {}},
        {'H', mCtrlAlt, "Operation_AddGuZhengSymbol_Highlight_WithDialog", {}},
        {'I', mCtrl, "Operation_AddSolidLineOrRepeatDots_Highlight", {}},
        {'P', mCtrl, "Operation_AddVertWaveline_Highlight", {}},
        {F(8), mNone, "Operation_AddLyricVerse_CaretOrHighlight_WithDialog", {}},
    };
    if (bool bConsumed = false; RunKeyRow(cRows, std::size(cRows), Key, Shift, bConsumed))
        return bConsumed;
    return false;
}

bool TZvk4KeyDispatch::DoKeyDown_ExtendMode_Symbol(TZvkVirtualKey Key, int Shift)
{
    if (FState.HighlightKind != khAttach)
        return false;
    if (Key == ZvkVK::Return && Shift == mNone)
    {
        Run(Str("Operation_EditAttachments_Highlight"));
        return true;
    }
    if (FState.bHighlightAttachments)
    {
        if (IsArrow(Key))
        {
            const QString action = Str(ExtendModeArrowAction(Key, Shift, FState.bHighlightLineSymbol));
            Run(action.startsWith(QLatin1String("aticaLength_")) ? Str("Operation_ResizeLineSymbol_Highlight")
                                                                 : Str("Operation_InlineEditAttachments_Highlight"),
                {action});
            return true;
        }
        if (Key == kGrave)
        {
            if (Shift == mNone || Shift == mShift)
                Run(Str("Operation_InlineEditAttachments_Highlight"),
                    {Str(Shift == mNone ? "aticaMoveUp_Large" : "aticaMoveDown_Large")});
            return true;
        }
    }
    if (FState.HighlightType == sbstLyric)
        return DoKeyDown_ExtendMode_Lyric(Key, Shift);
    return DoKeyDown_ExtendMode_Attached(Key, Shift);
}

// Arcs, voltas, attached arcs, extended symbols, attached texts, braces and temporary voices.
bool TZvk4KeyDispatch::DoKeyDown_ExtendMode_Attached(TZvkVirtualKey Key, int Shift)
{
    const bool bDigit = Key >= '0' && Key <= '9' && Shift == mNone;
    const bool bUpDown = Key == ZvkVK::Up || Key == ZvkVK::Down;
    const bool bPage = (Key == ZvkVK::Prior || Key == ZvkVK::Next) && Shift == mNone;
    const QString up = B(Key == ZvkVK::Prior);
    switch (FState.HighlightType)
    {
    case sbstArc:
        if (Key == ZvkVK::Left || Key == ZvkVK::Right)
            return true;
        if (bUpDown)
        {
            Run(Str("Operation_AdjustArcVertOffsetCoef_Highlight"), {Str(Key == ZvkVK::Up ? "-0.1" : "0.1")});
            return true;
        }
        if (bDigit)
        {
            Run(Str("Operation_SetArcTuplet_Highlight"), {QString(QChar(Key))});
            return true;
        }
        if (Key == 'Q')
            Run(Str("Operation_ChangeArcArrow_Highlight"), {Str("2")});
        return false;
    case sbstFangZi:
        if (!bUpDown)
            return false;
        Run(Str("Operation_AdjustFangZiExtraYOffset_Highlight"), {Str(Key == ZvkVK::Up ? "-0.1" : "0.1")});
        return true;
    case sbstAttachArc:
        if (!bDigit)
            return false;
        Run(Str("Operation_SetAttachArcTuplet_Highlight"), {QString(QChar(Key))});
        return true;
    case sbstAttachExtend:
        if (!bPage)
            return false;
        Run(Str("Operation_EditAttachExtend_ChangeFirstChar"), {up, B(false)});
        return true;
    case sbstAttachText:
    {
        if (!bPage)
            return false;
        static const char* const cByKind[] = {nullptr,
                                              "Operation_ChangeAttachText_BarNumber_Highlight",
                                              "Operation_ChangeAttachText_PureNote_Highlight",
                                              "Operation_ChangeAttachText_Chord_SingleNote_Highlight",
                                              "Operation_ChangeAttachText_ChordName_Highlight",
                                              "Operation_ChangeAttachText_NoteWithCircle_Highlight",
                                              "Operation_TogglePartName_Highlight",
                                              "Operation_ChangeAttachText_NormalText_ChangeFirstChar"};
        if (const char* name = cByKind[FState.AttachTextKind])
            Run(Str(name), {up});
        return true;
    }
    case sbstAttachBrace:
    {
        if (Shift != mNone)
            return false;
        switch (Key)
        {
        case 'A': Run(Str("Operation_System_UpdateLengthAndPos_ForBrace_Highlight")); return true;
        case 'B': Run(Str("Operaiton_AddSolidlineToBarline_FromBrace_Highlight"), {B(false)}); return true;
        case 'C': Run(Str("Operation_System_AddRepeatDotsToBrace_Highlight")); return true;
        case 'D': Run(Str("Operation_System_RemoveSolidLinesAndRepeatDots_Highlight")); return true;
        case 'E': Run(Str("Operation_System_AddExtraLineToBrace_Highlight"), {Str("1")}); return true;
        case 'F': Run(Str("Operation_System_AddExtraLineToBrace_Highlight"), {Str("2")}); return true;
        case 'G': Run(Str("Operation_System_AddExtraLineToBrace_Highlight"), {Str("0")}); return true;
        case 'H': Run(Str("Operation_System_AddGroupedBraces_Highlight")); return true;
        case 'I': Run(Str("Operation_System_AddVertLineToBrace_Highlight")); return true;
        default: return false;
        }
    }
    case sbstAttachBranch:
        if (Key == ZvkVK::Return && Shift == mShift)
            return true;
        if (Shift != mCtrl)
            return false;
        switch (Key)
        {
        case 'D': Run(Str("Operation_CheckAttachBranch_Highlight")); return true;
        case 'L': Run(Str("Operation_AttachBranch_UpdateAllAW_Highlight"), {Str("hsfVeryNarrow")}); return true;
        case 'M': Run(Str("AttachBranch_ReverseSpacing"), {B(true)}); return true;
        case 'U': Run(Str("AttachBranch_ReverseSpacing"), {B(false)}); return true;
        case 'Q': Run(Str("Operation_CopyAttachBranchToInternalClipboard_Highlight")); return true;
        case 'Y': Run(Str("Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight")); return true;
        default: return false;
        }
    default: return false;
    }
}

bool TZvk4KeyDispatch::DoKeyDown_ExtendMode_Lyric(TZvkVirtualKey Key, int Shift)
{
    const QString moveLyrics = Str("Operation_MoveLyrics");
    const QString verseVert = Str("Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight");
    const QString lyricVert = Str("Operation_AdjustHighlightedLyricVerseVertLocation");
    const bool bUp = Key == ZvkVK::Up;
    const bool bUpDown = bUp || Key == ZvkVK::Down;
    const bool bLeftRight = Key == ZvkVK::Left || Key == ZvkVK::Right;
    if (Shift == mNone)
    {
        const char* direction = nullptr;
        switch (Key)
        {
        case ZvkVK::Home: direction = "mdLineStart"; break;
        case ZvkVK::End: direction = "mdLineEnd"; break;
        case ZvkVK::Left: direction = "mdLeft"; break;
        case ZvkVK::Up: direction = "mdUp"; break;
        case ZvkVK::Right: direction = "mdRight"; break;
        case ZvkVK::Down: direction = "mdDown"; break;
        default: break;
        }
        if (direction)
            return Run(Str("Operation_SelectLyricForEdit"), {Str(direction)});
        if (Key >= '0' && Key <= '8')
        {
            Run(Str("Operation_Lyric_AddBiaoDian_Highlight"), {QString(QChar(Key))});
            return true;
        }
    }
    if (Key == ZvkVK::Space && (Shift == mNone || Shift == mShift))
    {
        Run(moveLyrics, {Str("-1"), B(Shift == mShift)});
        return true;
    }
    if (bLeftRight && Shift == mCtrl)
    {
        Run(moveLyrics, {Str("-1"), B(Key == ZvkVK::Left)});
        return true;
    }
    if (bUpDown && (Shift == mAlt || Shift == mShiftAlt))
    {
        const char* delta = Shift == mAlt ? (bUp ? "-0.5" : "0.5") : (bUp ? "-0.1" : "0.1");
        Run(verseVert, {Str(delta)});
        return true;
    }
    if (bUpDown && (Shift == mCtrl || Shift == mCtrlShift))
    {
        const char* delta = Shift == mCtrl ? (bUp ? "-0.5" : "0.5") : (bUp ? "-0.1" : "0.1");
        Run(lyricVert, {Str(delta), B(true), B(false)});
        return true;
    }
    static const TKeyRow cRows[] = {
        {ZvkVK::Back, mNone, "Operation_MoveLyrics", {Str("-1"), B(true)}},
        {ZvkVK::Left, mShift, "Operation_MergeLyric_Highlight", {}},
        {ZvkVK::Right, mShift, nullptr, {}},
        {ZvkVK::Right, mAlt, "Operation_BreakHighlightLyricVerse", {B(false)}},
        {ZvkVK::Left, mAlt, nullptr, {}},
        {'E', mCtrl, "Operation_AddAttachBrace_HuaKuoHao_Highlight", {B(false)}, false},
        {'E', mCtrlShift, "Operation_AddAttachBrace_HuaKuoHao_Highlight", {B(true)}, false},
        {'Q', mNone, "Operation_Lyric_AddPrefix_Highlight", {}},
        {'Y', mCtrl, "Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight", {}},
        {F(4), mNone, "Operation_ReformatLyricsVerseFromPos_Highlight", {}},
        {F(4), mShift, nullptr, {}},
        {F(4), mCtrlShift, nullptr, {}},
        {F(8), mNone, "EditHighlight_LyricVerse", {}},
        {F(8), mShift, "EditHighlight_Lyric", {}},
    };
    if (bool bConsumed = false; RunKeyRow(cRows, std::size(cRows), Key, Shift, bConsumed))
        return bConsumed;
    return false;
}

// --- layout mode ------------------------------------------------------------------------------------

bool TZvk4KeyDispatch::DoKeyDown_LayoutMode(TZvkVirtualKey Key, int Shift)
{
    if (FState.HighlightKind != khNone)
        return DoKeyDown_LayoutMode_Attachment(Key, Shift);
    return DoKeyDown_LayoutMode_Caret(Key, Shift) || DoKeyDown_LayoutMode_Others(Key, Shift);
}

bool TZvk4KeyDispatch::DoKeyDown_LayoutMode_Attachment(TZvkVirtualKey Key, int Shift)
{
    if (!FState.bHighlightAttachments || !IsArrow(Key))
        return false;
    const char* name = nullptr;
    switch (FState.HighlightType)
    {
    case sbstAttachText: name = "Operation_InlineEditAttachText"; break;
    case sbstAttachFangZi: name = "Operation_InlineEditAttachFangZi"; break;
    case sbstAttachArc: name = "Operation_InlineEditAttachArc"; break;
    case sbstAttachDynamic: name = "Operation_InlineEditAttachDynamic"; break;
    case sbstAttachOften: name = "Operation_InlineEditAttachOften"; break;
    case sbstAttachExtend: name = "Operation_InlineEditAttachExtend"; break;
    case sbstAttachBranch: name = "Operation_InlineEditAttachBranch"; break;
    case sbstAttachBrace: name = "Operation_InlineEditAttachBrace"; break;
    default: return false;
    }
    Run(Str(name), {Str(LayoutModeArrowAction(Key, Shift))});
    return true;
}

bool TZvk4KeyDispatch::DoKeyDown_LayoutMode_Caret(TZvkVirtualKey Key, int Shift)
{
    const bool bPlain = Shift == mNone || Shift == mShift;
    const bool bCtrl = Shift == mCtrl || Shift == mCtrlShift;
    const char* direction = nullptr;
    switch (Key)
    {
    case ZvkVK::Prior: direction = "mdPrevPage"; break;
    case ZvkVK::Next: direction = "mdNextPage"; break;
    case ZvkVK::Home: direction = bPlain ? "mdLineStart" : bCtrl ? "mdDocStart" : nullptr; break;
    case ZvkVK::End: direction = bPlain ? "mdLineEnd" : bCtrl ? "mdDocEnd" : nullptr; break;
    case ZvkVK::Left: direction = bPlain ? "mdLeft" : bCtrl ? "mdPrevMeasure" : nullptr; break;
    case ZvkVK::Right: direction = bPlain ? "mdRight" : bCtrl ? "mdNextMeasure" : nullptr; break;
    case ZvkVK::Up: direction = bPlain ? "mdUp" : nullptr; break;
    case ZvkVK::Down: direction = bPlain ? "mdDown" : nullptr; break;
    default: break;
    }
    if (direction)
    {
        // Consumed whether or not the caret could move.
        Run(Str("MoveCaret"), {Str(direction), B((Shift & mShift) != 0)});
        return true;
    }
    if (Key != 'M')
        return false;
    switch (Shift)
    {
    case mCtrl: Run(Str("Operation_AdjustParagraphIndent_Grid"), {B(false), B(false), B(false)}); return true;
    case mCtrlShift: Run(Str("Operation_AdjustParagraphIndent_Grid"), {B(true), B(false), B(false)}); return true;
    case mAlt: Run(Str("mnuPopLayout_ParagraphIndent_ModifyClick")); return true;
    default: return false;
    }
}

bool TZvk4KeyDispatch::DoKeyDown_LayoutMode_Others(TZvkVirtualKey Key, int Shift)
{
    const QString awCoef = Str("Operation_AdjustAWCoef_SelectionOrCaret");
    if (Key == ZvkVK::Space)
    {
        Run(awCoef, {B(Shift == mShift), B(true)});
        return true;
    }
    if ((Key == ZvkVK::Left || Key == ZvkVK::Right) && Shift == mAlt)
    {
        Run(awCoef, {B(Key == ZvkVK::Left), B(true)});
        return true;
    }
    if (Key == kLeftBracket || Key == kRightBracket)
    {
        const QString narrow = B(Key == kLeftBracket);
        switch (Shift)
        {
        case mAlt: Run(Str("Operation_QuickAdjustHorzSpacing"), {narrow, B(true)}); return true;
        case mCtrlShiftAlt: Run(Str("Operation_QuickAdjustHorzSpacing"), {narrow, B(false)}); return true;
        case mShiftAlt: Run(Str("Operation_QuickAdjustVertSpacing"), {narrow}); return true;
        case mShift: Run(Str("Operation_AdjustParagraphGap_CarentOrSelection"), {narrow}); return true;
        case mCtrl: Run(Str("Operation_ZoomFontSize_Note"), {B(false), narrow}); return true;
        case mCtrlAlt: Run(Str("Operation_ZoomFontSize_TitleBlock"), {narrow}); return true;
        case mCtrlShift: Run(Str("Operation_ZoomFontSize_Lyric"), {narrow}); return true;
        default: return false;
        }
    }
    static const TKeyRow cRows[] = {
        {ZvkVK::Back, mNone, "Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce", {}},
        {ZvkVK::Back, mShift, nullptr, {}},
        {ZvkVK::Delete, mNone, "Operation_Delete_LayoutMode", {B(false)}},
        {ZvkVK::Return, mNone, "Operation_InsertSymbol_Return", {}},
        {ZvkVK::Return, mShift, "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod", {B(false)}},
        {ZvkVK::Return, mCtrl, "Operation_InsertPageBreak", {B(false), B(false)}},
        {ZvkVK::Return, mAlt, "Operation_EditCurrParagraphAttribute", {B(false)}},
        {'A', mCtrl, "Operation_SelectAll", {}},
        {'D', mCtrl, "Operation_ReformatSystemLine_Multi_FromSeletion_WithDialog", {}},
        {'D', mCtrlShift, "Operation_ReformatSystemLine_Selection", {B(false), B(false), B(true), B(true)}},
        {'Y', mCtrl, "Operation_DeleteReturnOfCaretLine", {}, false},
        {F(2), mNone, "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod", {B(true), B(true)}},
        {F(2), mShift, "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod", {B(true)}},
        {F(2), mAlt, "Operation_MakeIntoSingleLine_Selection", {B(true), B(true), B(true)}},
        {F(3), mNone, "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines", {B(true)}},
        {F(3), mShift, "Operation_UnlockAWCoef_SelectedLines", {B(false)}},
        {F(3), mAlt, "Operation_UnlockAWCoef_Selection", {B(false)}},
        {F(4), mNone, "ForceJustify_SelectedLines_WithDialog", {}},
        {F(4), mShift, "ForceJustify_SelectedLines", {Str("TrecForJustify_AdjustMeasureWidth_Options.InitializeToSimple")}, false},
        {F(4), mAlt, "Operation_JustifyCaretLine_AdjustSelectedMeasures", {B(true), B(false)}},
        {F(5), mNone, "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline", {Str("IsKeepWidthMode"), B(true), B(false), B(false)}},
        {F(5), mShift, "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline", {Str("IsKeepWidthMode"), B(true), B(true), B(false)}},
        {F(6), mNone, "Operation_AdjustLineWidth_Delta_SelectedLines", {B(false), B(true), B(false)}},
        {F(6), mShift, "Operation_AdjustLineWidth_Delta_SelectedLines", {B(true), B(true), B(false)}},
        {F(7), mNone, "tbtnModeLayout_Buttons1_AlignLinesAndAddBraceClick", {}},
        {F(7), mAlt, "DropdownMenu_BraceClick", {Str("DropdownMenu_Brace_IndentThenBraceThenAlignLines")}},
        {F(7), mShiftAlt, "DropdownMenu_BraceClick", {Str("DropdownMenu_Brace_RestoreToSinglePart")}},
        {F(7), mCtrlAlt, "DropdownMenu_BraceClick", {Str("DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines")}},
        {F(8), mAlt, "tbtnModeLayout_Buttons2_KeepWidth_ToggleDown", {}},
        {F(8), mShift, "ReformatSelectedLines_Check", {}},
    };
    if (bool bConsumed = false; RunKeyRow(cRows, std::size(cRows), Key, Shift, bConsumed))
        return bConsumed;
    return false;
}
