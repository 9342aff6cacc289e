#pragma once

#include "app/IZvk4KeyCommandSink.h"
#include "foundation/TZvk4EditMode.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "symbols/TZvk4SymbolType.h"

#include <QChar>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

// The pending note entry of the standard mode: the keys I and O make the next note key add
// or remove a grace or chord pitch.
enum TZvk4QuickStatus : std::uint8_t
{
    qsNormal,
    gsGrace,
    gsChord,
};

// What is highlighted, as the extend- and layout-mode tables ask it.
enum TZvk4KeyHighlightKind : std::uint8_t
{
    khNone,
    khBasic,
    khAttach,
    khPage,
};

// The kind of a highlighted attached text that its step keys go by: the first that matches,
// in this order.
enum TZvk4KeyAttachTextKind : std::uint8_t
{
    aktOther,
    aktBarNumber,
    aktPureNote,
    aktChord_SingleNote,
    aktChordName,
    aktNoteWithCircle,
    aktPartName,
    aktNormalText,
};

// What the key tables read of the window at the moment a key arrives.
struct TrecZvk4KeyDispatchState
{
    bool bTextPage = false; // the text page is the active page of the work area
    TZvk4EditMode EditMode = emStandard;
    TZvk4QuickStatus QuickStatus = qsNormal;
    bool bWithinSymbolEdit = false;
    bool bCompiled = true; // the text page shows the compiled (read-only) text
    bool bSelectionEmpty = true;
    bool bCaretAtNote = false;
    bool bPageSymbolHighlighted = false;
    bool bMemoHighlighted = false;
    bool bTitleBlockHighlighted = false;
    bool bMainToolBarHidden = false;
    // The highlight: its kind, its symbol type, whether it is an item of the attachments
    // section and, for those, a line symbol; the kind of a highlighted attached text.
    TZvk4KeyHighlightKind HighlightKind = khNone;
    TZvk4SymbolType HighlightType = sbstNone;
    bool bHighlightAttachments = false;
    bool bHighlightLineSymbol = false;
    TZvk4KeyAttachTextKind AttachTextKind = aktOther;
    // Program options of the key layout.
    bool bToggleDVGroupIsTAB = false;
    bool bNoteKeysHaveFourOctave = false;
};

struct TrecZvk4KeyDispatchResult
{
    // The key goes no further: no control of the window receives it.
    bool bKeyCleared = false;
    // A table consumed the key.
    bool bConsumed = false;
    // The pending note entry after the key.
    TZvk4QuickStatus QuickStatus = qsNormal;
};

// The main window's key route: the keys common to all modes, the tables of the standard and
// page modes, the extend and layout modes, the pending grace and chord state, and the typed
// characters. It decides only; every action is a command sent to the sink. Within-symbol keys
// go to the sink whole, as the command DoKeyDown_WithinSymbolEdit (arguments: key and shift
// state).
class TZvk4KeyDispatch
{
public:
    // A typed character within this many milliseconds of the last one is swallowed on the
    // score page without its hint.
    static constexpr qint64 cKeyPressThrottle_ms = 100;

    TZvk4KeyDispatch(const TrecZvk4KeyDispatchState& AState, IZvk4KeyCommandSink& ASink);

    // One key down (shift state: the bits of ShiftStateFromModifiers).
    TrecZvk4KeyDispatchResult KeyDown(TZvkVirtualKey AKey, int AShift);
    // One typed character at ANow (milliseconds); ALastTick is the time stamp of the last one,
    // updated here. True when the character goes on to the text editor: always on the text
    // page, never on the score page.
    bool KeyPress(QChar AChar, qint64 ANow, qint64& ALastTick);

    // The browser, volume, media and mail keys.
    static bool IsMediaKey(TZvkVirtualKey AKey) { return AKey >= 170 && AKey <= 180; }
    // NumLock always; Tab with the option bToggleDVGroupIsTAB, Space without it.
    static bool IsDVGroupShortCutKey(TZvkVirtualKey AKey, bool bToggleDVGroupIsTAB);

private:
    // One row of a key table: the key with its modifiers, the command (none: the key is only
    // consumed) and its arguments, and whether the key counts as handled.
    struct TKeyRow
    {
        TZvkVirtualKey Key;
        int Shift;
        const char* Name;
        QStringList Args;
        bool bConsumed = true;
    };
    // Runs the row of the key, if the table has one; bConsumed then tells whether the key is handled.
    bool RunKeyRow(const TKeyRow* ARows, std::size_t ACount, TZvkVirtualKey Key, int Shift, bool& bConsumed);

    bool Run(const QString& AName, const QStringList& AArgs = {});
    bool RunPitch(const QString& AName, const TrecZvk4Pitch& APitch, const QStringList& AMoreArgs = {});

    bool DoKeyDown_Common(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_StandardMode(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_StandardMode_Caret(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_StandardMode_Clipboard(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_StandardMode_Pitch(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_StandardMode_Note(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_StandardMode_Insert(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_StandardMode_Others(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_PageMode(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_ExtendMode(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_ExtendMode_General(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_ExtendMode_Basic(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_ExtendMode_Basic_ByKind(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_ExtendMode_Symbol(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_ExtendMode_Lyric(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_ExtendMode_Attached(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_LayoutMode(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_LayoutMode_Attachment(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_LayoutMode_Caret(TZvkVirtualKey Key, int Shift);
    bool DoKeyDown_LayoutMode_Others(TZvkVirtualKey Key, int Shift);

    TrecZvk4KeyDispatchState FState;
    IZvk4KeyCommandSink& FSink;
};
