/*
 * Keeps one shared object of run-time values for playback, drawing aids, caching, MP3 tempo and
 * branch conversion. Small structs group values that belong together, each with its own reset, and
 * TrecZvk4References holds one of each and resets them from its constructor. The fields are
 * public, but some depend on each other: the playing and recording flags are kept in step by their
 * setters, and the cache switches are combined by getters. Code reaches the object through
 * References_Current.
 */
#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecMp3SynchOptions.h"
#include "foundation/TrecMp3TempoDataArray.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "platform/GPTypes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// The program's shared run-time state: values read and set while the program runs that are
// neither document options nor stored program options.

enum TZvk4LyricLockMode : std::uint8_t { llmAuto, llmYes, llmNo };

// SetVisible writes each bool here, so a new flag has to be added there too, or the SetVisibleTo
// functions leave it unchanged. Colours and the offset return to these values only with
// SetToDefault.
struct TrecZvk4References_AuxInfo
{
    bool BarNumber_bDraw = true;
    TGPPointF BarNumber_OffsetCoef{-0.5f, -2.5f};
    TGPColor BarNumber_Color_Normal = 0xC0808080;
    TGPColor BarNumber_Color_Warning = 0xC00000FF;
    TGPColor BarNumber_Color_Irregular = 0xC0FF0000;
    bool LineNumber_bDraw = true;
    bool PageNumber_bDraw = true;
    TGPColor RulesCheckMarker_Color_ErrorFrame = 0x80FF0000;
    bool bShowRulesCheckMarker = true;
    bool bShowGrid = false;
    bool PageMarginMarker_bDraw = true;
    bool bShowHidedSymbol = true;
    bool SymbolAttachIndicator_bDraw = true;
    bool AWCeofLockedMarker_bDraw = true;
    bool bShowReturn = true;
    bool LyricVerseStart_bShow = true;
    TGPColor LyricVerseStart_BackColor = 0x60808080;
    bool AttachmentsSymbol_bShow = true;
    TGPColor AttachmentsSymbol_BackColor = 0x20A52A2A;
    bool PageSymbol_bShow = true;
    TGPColor PageSymbol_BackColor = 0x30FFFF00;

    void SetToDefault();
    void SetVisibleToDefault();
    void SetVisibleToAll();
    void SetVisibleToNone();

private:
    void SetVisible(bool AValue, bool AGrid);
};

struct TrecZvk5DisplayOption_CustomPlay
{
    bool bEnable = false;
    bool bEnableBarlineNumber = false;
    bool bEnableRangeArea = true;
    bool bSmallBarlineNumber = false;
    // Invalid until a range is chosen. SetToDefault assigns a fresh object, so a new field with an
    // initializer needs no extra reset line.
    TQXRange SelectedSystemMeasureRange_WithinSong = TQXRange::Invalid();
    std::int32_t SelectedRepeatCount = 1;
    bool bHighlightRepeatSymbol = false;
    std::int32_t SongIndex = -1;

    void SetToDefault() { *this = TrecZvk5DisplayOption_CustomPlay(); }
};

struct TrecExtractPartsMethod3Data
{
    bool bEnable = false;
    void SetToDefault() { bEnable = false; }
};

// The switches work in levels: bEnable, then bRedrawInside, then one flag for a kind of content.
// The getter of a kind is true only when all three are, and its own flag keeps its value while a
// level above is off.
struct THashCacheOptions_ForReference
{
    bool bEnable = true;
    bool bRedrawInside = true;
    bool bEnableNote = true;
    bool bEnableLyric = true;
    bool bEnableText = true;
    bool bEnableMemo = true;
    bool bEnableTitle = true;
    bool bEnableBranch = true;

    void SetToDefault() { *this = THashCacheOptions_ForReference(); }
    bool EnableRedrawInside() const { return bEnable && bRedrawInside; }
    bool EnableNote() const { return EnableRedrawInside() && bEnableNote; }
    bool EnableLyric() const { return EnableRedrawInside() && bEnableLyric; }
    bool EnableText() const { return EnableRedrawInside() && bEnableText; }
    bool EnableMemo() const { return EnableRedrawInside() && bEnableMemo; }
    bool EnableTitle() const { return EnableRedrawInside() && bEnableTitle; }
    void SetRedrawInside(bool Value);
    // Five digits 0/1: note, lyric, text, memo, title.
    QString ToText() const;
    void FromText(const QString& Text);
};

// State of a running conversion of a branch into the main part.
struct TrecInfoForConvertBranchToMain
{
    // From 0 up a conversion is running; Initialize returns it to -1.
    std::int32_t BranchIndex = -1;
    bool bBreakLyricsSucess = false;
    // Owned here; the unique_ptr makes this struct, and TrecZvk4References with it, impossible to
    // copy.
    std::unique_ptr<QStringList> LyricSectionStrings;

    void Initialize();
    // Releases the strings only: BranchIndex keeps its value, so IsProcessing can still be true
    // until Initialize runs.
    void Free() { LyricSectionStrings.reset(); }
    bool IsProcessing() const { return BranchIndex >= 0; }
    // Null and an empty list count alike, so callers need no pointer test.
    bool LyricIsEmpty() const { return !LyricSectionStrings || LyricSectionStrings->isEmpty(); }
    // Both parts are needed: after Free the flag may still be true, but no text is left to put
    // back.
    bool NeedResotreLyricSection() const { return bBreakLyricsSucess && !LyricIsEmpty(); }
};

struct TrecZvk4References
{
    // With the setters, a true bIsRecordingMp3Mp4 implies that this is true too; writing either
    // field directly can break that.
    bool bIsPlayWindowShow = false;
    bool bIsRecordingMp3Mp4 = false;
    bool bSingleColorForWorkArea = false;
    std::int32_t ColumnCount = 0;
    TGPColor Color_Back_Highlighted = 0x800000FF;
    TGPColor Color_Fore_Highlighted = 0xFFF0F8FF;
    float PageGapX = 5.0f;
    float PageGapY = 5.0f;
    float GridSizeCoef = 0.25f;
    TrecZvk4References_AuxInfo AuxInfo;
    bool bShowAdjustAWFloatWindow = false;
    bool WhenSearchNotesForDVGroup_SearchOldDVGroup = true;
    bool WhenSearchNotesForDVGroup_AllNotesMustBe4th = true;
    bool WhenSearchNotesForDVGroup_MustStartAtFullBeat = true;
    TZvk4LyricLockMode LyricLockMode = llmAuto;
    bool bNewLocationForTitleBlockElement = true;
    TrecZvk4FileLocationInfo FileLocationInfo;
    bool bHighlightedMode = false;
    TrecZvk5DisplayOption_CustomPlay DisplayOption_CustomPlay;
    bool bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc = true;
    bool bNeedWarningForIncludeExtendVoiceForCurrentDoc = true;
    bool bNeedWarningForNoInitTempoForCurrentDoc = true;
    bool bNeedWarningForTooManyTempoChangeForCurrentDoc = true;
    std::int32_t PlayTimerInterval_ms = 50;
    std::int32_t AtTickCount_PlayStart = 0;
    std::int32_t AtTickCount_PlayEnd = 0;
    bool bSinglePageConverted = false;
    TrecZvk4DocOptionsParam_Paper InitPaper;
    std::int32_t NoteButtonOctaveShift = 0;
    // These three are reset as a group by Mp3Tempo_SetToDefault, which can be called alone to drop
    // the tempo data without touching the rest.
    TrecMp3SynchOptions Mp3SynchOptions;
    TrecMp3TempoOptions Mp3TempoOptions;
    TrecMp3TempoDataArray Mp3TempoData;
    bool ForPlayIndicator_EnableFixTitle = true;
    bool ForPlayIndicator_EnableFixTitle_WhenScrollUpSlowly = false;
    bool ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly = false;
    bool ForPlayIndicator_EnableFixTitle_WhenKeepCenter = false;
    TrecExtractPartsMethod3Data ExtractPartsMethod3Data;
    bool bHideExpressionAtTitleBlock = false;
    THashCacheOptions_ForReference HashCacheOptions;
    TrecInfoForConvertBranchToMain InfoForConvertBranchToMain;
    bool bForceNotUseClip = false;
    bool bForceRightlineUseNormaStyle = false;

    // SetToDefault runs after the member initializers, so where the two differ its value wins.
    TrecZvk4References() { SetToDefault(); }
    void SetToDefault();
    void Mp3Tempo_SetToDefault();
    bool IsPlaying_Get() const { return bIsPlayWindowShow; }
    bool IsRecording_Get() const { return bIsRecordingMp3Mp4; }
    void IsPlaying_Set(bool Value);
    // Recording always counts as playing.
    void IsRecording_Set(bool Value);
};

// The shared run-time state of the program.
TrecZvk4References& References_Current();
