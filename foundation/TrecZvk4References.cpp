/*
 * Resets and switches the run-time state shared through References_Current. One large reset gives
 * each field its starting value and hands nested structs to their own resets, while smaller
 * functions change flags that must agree, such as playing with recording. The cache switches can
 * also be written as a short text and read back.
 */
#include "foundation/TrecZvk4References.h"

void TrecZvk4References_AuxInfo::SetToDefault()
{
    *this = TrecZvk4References_AuxInfo();
    // This overwrites the flags just set from the member initializers, so a changed default has to
    // be made in both places.
    SetVisibleToDefault();
}

void TrecZvk4References_AuxInfo::SetVisible(bool AValue, bool AGrid)
{
    BarNumber_bDraw = AValue;
    LineNumber_bDraw = AValue;
    PageNumber_bDraw = AValue;
    bShowRulesCheckMarker = AValue;
    bShowGrid = AGrid;
    PageMarginMarker_bDraw = AValue;
    bShowHidedSymbol = AValue;
    SymbolAttachIndicator_bDraw = AValue;
    AWCeofLockedMarker_bDraw = AValue;
    bShowReturn = AValue;
    LyricVerseStart_bShow = AValue;
    AttachmentsSymbol_bShow = AValue;
    PageSymbol_bShow = AValue;
}

void TrecZvk4References_AuxInfo::SetVisibleToDefault() { SetVisible(true, false); }
void TrecZvk4References_AuxInfo::SetVisibleToAll() { SetVisible(true, true); }
void TrecZvk4References_AuxInfo::SetVisibleToNone() { SetVisible(false, false); }

void THashCacheOptions_ForReference::SetRedrawInside(bool Value)
{
    // While the cache is disabled the request is dropped, and bRedrawInside still has its earlier
    // value when bEnable comes back on.
    if (bEnable)
        bRedrawInside = Value;
}

QString THashCacheOptions_ForReference::ToText() const
{
    QString r;
    // FromText relies on this order. With only lyric off the text is 10111; bEnable, bRedrawInside
    // and bEnableBranch are not part of it.
    for (bool b : {bEnableNote, bEnableLyric, bEnableText, bEnableMemo, bEnableTitle})
        r += b ? QLatin1Char('1') : QLatin1Char('0');
    return r;
}

void THashCacheOptions_ForReference::FromText(const QString& Text)
{
    // Without the length test, 101 would pass as 00101 and switch note and lyric off.
    if (Text.size() != 5)
        return;
    bool ok = false;
    int v = Text.toInt(&ok);
    if (!ok)
        return;
    // Digits are taken from the right, so the list runs in reverse of ToText: 10110 gives title
    // off, memo and text on, lyric off, note on.
    bool* flags[5] = {&bEnableTitle, &bEnableMemo, &bEnableText, &bEnableLyric, &bEnableNote};
    for (bool* f : flags)
    {
        *f = (v % 10) == 1;
        v /= 10;
    }
}

void TrecInfoForConvertBranchToMain::Initialize()
{
    LyricSectionStrings.reset();
    BranchIndex = -1;
    bBreakLyricsSucess = false;
}

void TrecZvk4References::SetToDefault()
{
    // Written field by field because the constructor calls this function: assigning a fresh
    // TrecZvk4References here would recurse without end. A new field needs its own line, or a
    // later reset keeps its old value.
    bIsPlayWindowShow = false;
    bIsRecordingMp3Mp4 = false;
    bSingleColorForWorkArea = false;
    ColumnCount = 0;
    Color_Back_Highlighted = 0x800000FF;
    Color_Fore_Highlighted = 0xFFF0F8FF;
    PageGapX = 5.0f;
    PageGapY = 5.0f;
    GridSizeCoef = 0.25f;
    AuxInfo.SetToDefault();
    bShowAdjustAWFloatWindow = false;
    WhenSearchNotesForDVGroup_SearchOldDVGroup = true;
    WhenSearchNotesForDVGroup_AllNotesMustBe4th = true;
    WhenSearchNotesForDVGroup_MustStartAtFullBeat = true;
    LyricLockMode = llmAuto;
    bNewLocationForTitleBlockElement = true;
    FileLocationInfo.SetToDefault();
    bHighlightedMode = false;
    DisplayOption_CustomPlay.SetToDefault();
    bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc = true;
    bNeedWarningForIncludeExtendVoiceForCurrentDoc = true;
    bNeedWarningForNoInitTempoForCurrentDoc = true;
    bNeedWarningForTooManyTempoChangeForCurrentDoc = true;
    PlayTimerInterval_ms = 50;
    AtTickCount_PlayStart = 0;
    AtTickCount_PlayEnd = 0;
    bSinglePageConverted = false;
    InitPaper.SetToDefault();
    NoteButtonOctaveShift = 0;
    Mp3Tempo_SetToDefault();
    ForPlayIndicator_EnableFixTitle = true;
    ForPlayIndicator_EnableFixTitle_WhenScrollUpSlowly = false;
    ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly = false;
    ForPlayIndicator_EnableFixTitle_WhenKeepCenter = false;
    ExtractPartsMethod3Data.SetToDefault();
    bHideExpressionAtTitleBlock = false;
    HashCacheOptions.SetToDefault();
    InfoForConvertBranchToMain.Initialize();
    bForceNotUseClip = false;
    bForceRightlineUseNormaStyle = false;
}

void TrecZvk4References::Mp3Tempo_SetToDefault()
{
    Mp3SynchOptions.SetToDefault();
    Mp3TempoOptions.SetToDefault();
    Mp3TempoData.Clear();
}

void TrecZvk4References::IsPlaying_Set(bool Value)
{
    bIsPlayWindowShow = Value;
    // Cleared for either value, so starting plain playback also ends the recording state.
    bIsRecordingMp3Mp4 = false;
}

void TrecZvk4References::IsRecording_Set(bool Value)
{
    // Stays true even when Value is false: ending a recording leaves playback on until
    // IsPlaying_Set(false).
    bIsPlayWindowShow = true;
    bIsRecordingMp3Mp4 = Value;
}

TrecZvk4References& References_Current()
{
    static TrecZvk4References instance;
    return instance;
}
