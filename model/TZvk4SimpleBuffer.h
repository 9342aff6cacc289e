#pragma once

#include "document/TrecZvk4UndoRedoItem.h"
#include "foundation/TQXRange.h"
#include "foundation/TZvk4Accidental.h"
#include "foundation/TrecTupletInfoItem.h"
#include "foundation/TrecZvk4Highlight.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4Pitch.h"
#include "foundation/TrecZvk4Selection.h"
#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "model/TrecZvk4SectionInfoItem.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TZvk4SymbolType.h"
#include "symbols/TrecZvk4ArcInfoItem.h"
#include "symbols/TrecZvk4LineInfoItem.h"
#include "symbols/TrecZvk4MeasureInfoItem.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "symbols/TrecZvk4SystemLineInfoItem.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TZvk4ABCBuffer;
class TZvk4SimpleBuffer;
struct TrecZvk4SymbolNote;

// Called by the build right after the option items are applied.
using TZvk4NotifyEvent = std::function<void(TZvk4SimpleBuffer* Sender)>;

using PZvk4Symbol = std::unique_ptr<TZvk4Symbol>;
using TZvk4SymbolArray = std::vector<PZvk4Symbol>;

// The state carried from one model to the next at every compile.
struct TrecZvk4SimpleBufferInternalStatus
{
    TrecZvk4Selection Selection;
    TrecZvk4Highlight Highlight;
    std::int32_t CurrPageIndexForPageMode = 0;
    TrecZvk4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    void SetToDefault();
};

// The score model of the open document: every symbol as an object in three arrays, the index
// arrays of songs, measures, lines and pages, and the state kept across compiles. Built once
// by the constructor and never patched. Queries check their indices and answer nullptr, -1,
// 0 or false for bad ones.
class TZvk4SimpleBuffer
{
public:
    // Builds the whole model. When a step fails the model is left empty (one empty song)
    // and BuildFailed() tells why.
    TZvk4SimpleBuffer(TZvk4ABCBuffer* AABCBuffer, TZvk4NotifyEvent AEventHandler_RequestHMIDocOptions = {});
    ~TZvk4SimpleBuffer();
    TZvk4SimpleBuffer(const TZvk4SimpleBuffer&) = delete;
    TZvk4SimpleBuffer& operator=(const TZvk4SimpleBuffer&) = delete;

    TZvk4ABCBuffer* GetABCBuffer() const { return FABCBuffer; }
    TZvk4ABCBuffer* ABCBuffer() const { return FABCBuffer; }
    bool BuildFailed() const { return FBuildFailed; }
    const QString& BuildError() const { return FBuildError; }

    // --- data ----------------------------------------------------------------------------
    TZvk4SymbolArray BasicBuffer;
    TZvk4SymbolArray AttachBuffer;
    TZvk4SymbolArray PageBuffer;

    // View context, set by the host before drawing.
    QList<TGPRectF> PageRectArray_View;
    TGPRectF ViewPortArea;
    TGPRectF ScoreArea;

    QList<TrecZvk4SectionInfoItem> SectionInfoArray;
    QList<TQXRange> ParagraphRangeArray;
    QList<TrecZvk4MeasureInfoItem> MeasureInfoArray;
    QList<TQXRange> LineRangeArray; // measure indices
    QList<TrecZvk4LineInfoItem> LineInfoArray;
    QList<TQXRange> PageRangeArray; // line indices
    QList<TQXRange> ArcRangeArray;
    QList<TrecZvk4ArcInfoItem> ArcInfoArray;
    QList<TQXRange> AccompMarkerRangeArray;
    QList<TQXRange> AccompMarkerRangeArrayForPlay;
    QList<TQXRange> SystemLineRangeArray; // line indices
    QList<TrecZvk4SystemLineInfoItem> SystemLineInfoArray;

    // Title block
    float FirstLineTop_Min = 0.0f;
    QList<QList<PGPGraphicsPath>> TitleBlockPathes;
    TGPRectF TitleBlockBounds;
    QList<TGPRectF> TitleItemsBoundsArray;
    bool bWithTitleBlock = false;

    TrecZvk4SimpleBufferInternalStatus InternalStatus;

    // --- build sequence ----------------------------------------------------------------------
    // False when a step failed; the model is then cleared.
    bool ProcessABCBuffer();
    void ProcessABCBuffer_SectionFonts();
    void ProcessABCBuffer_SectionOptions();
    void ProcessABCBuffer_SectionTitle();
    void ProcessABCBuffer_SectionVoice();
    void ProcessABCBuffer_SectionLyrics();
    void ProcessABCBuffer_SectionAttachments();
    void ProcessABCBuffer_SectionPage();
    void Process_HideSymbol();
    void Process_System();
    void Process_ModifyAtFullBeat();
    // Colours for highlighted mode, only when the shared state asks for it.
    void Process_HighlightedMode();
    void Process_HighlightedMode_Line(int ALineIndex);
    void HighlightedMode_SetColor_BasicIndexRange(const TQXRange& ABasicIndexRange, TGPColor AColor_Basic,
                                                  TGPColor AColor_Attach, bool bIncludeAttachSymbol);
    void HighlightedMode_SetColor_BasicIndexRange_MainMelody(const TQXRange& ABasicIndexRange);
    void HighlightedMode_SetColor_BasicIndexRange_AccompMelody(const TQXRange& ABasicIndexRange);
    void HighlightedMode_SetColor_AccompMelody();
    void HighlightedMode_SetColor_PageSymbol();
    // Frees every symbol and empties every structure array; leaves one empty song.
    void ClearModel();

    // Steps of later work; they do nothing yet.
    void LocateAllSymbols();
    void GetArcInfoArray();
    void GetCalcInfo_Arc();
    void GetMeasureInfoArray();
    void CreateArticulationsFromNoteABCAttachmentsInfo();
    void SectionInfo_Update_MeasureIndexRange();
    void GetAccompMarkerRangeArray();
    void Lyric_CreateAll();
    void ProcessABCBuffer_SectionLyrics_GetCalcInfo_TotalVerseCount();
    void ProcessABCBuffer_SectionLyrics_GetCalcInfo_CompoundVerseArray();
    void ProcessLyricChenCi();
    void Attachments_CreateAll();
    void PageBuffer_CreateAll();
    void CreateTitleBlock();
    void SectionInfo_Update_LineIndexRange();
    void SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock();
    void SectionInfo_Update_SystemRange();
    void MeasureInfo_UpdateFinalMeter_AllSong();
    void EventArray_MeterAndKeyAndTempoChange_Update_AllSong();
    void UpdateMidiNotes_AllSong();
    void Process_HighlightRepeatSymbol();
    void RulesCheck(bool bForOnlineCheck);
    void WithinSymbolEdit_UpdataSymbolStatus(bool bEnable);

    // --- symbols from the sections -------------------------------------------------------------
    void CreateAndAddBasicSymbols();
    // The songs: runs closed by a line break that starts a new section; never empty after it.
    void SectionInfo_Update_BasicIndexRange();
    static QString GetSymbolTypeName(TZvk4SymbolType AType);
    static QString GetSymbolTypeName_FromSymbol(const TZvk4Symbol* ASymbol);

    // --- basic symbols -------------------------------------------------------------------------
    int Basic_GetCount() const { return int(BasicBuffer.size()); }
    int Basic_GetLast() const { return Basic_GetCount() - 1; }
    TZvk4Symbol* Basic_GetSymbol(int AIndex) const;
    bool Basic_CheckIndex(int AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TQXRange& AIndexRange) const;
    // Takes ownership; the new last index (-1 for nullptr, which is not added).
    int Basic_AddItem(PZvk4Symbol AItem);
    void Basic_Clear();
    TrecZvk4SymbolCalcInfo* Basic_GetCalcInfoPtr(int ABasicIndex) const;
    TZvk4SymbolType Basic_GetSymbolType(int AIndex) const;
    TZvk4Symbol* GetSymbolFromSymbolBufferIndex(const TrecZvk4SymbolBufferIndex& AIndex) const;
    void Basic_UpdateSymbols(bool bForce);
    TZvk4Symbol* Attach_GetSymbol(int AIndex) const;
    TZvk4Symbol* PageBuffer_GetSymbol(int AIndex) const;
    void Attach_Clear();
    void PageBuffer_Clear();

    bool Basic_IsEmpty() const { return BasicBuffer.empty(); }
    bool IsEmpty_Basic() const { return Basic_IsEmpty(); }
    bool IsEmpty_Basic_2() const;
    bool IsEmpty_Attach() const { return AttachBuffer.empty(); }
    bool IsEmpty_PageBuffer() const { return PageBuffer.empty(); }
    bool IsEmpty_Title() const { return !bWithTitleBlock; }
    bool IsEmpty_All() const;

    bool Basic_IsFirst(int AIndex) const { return AIndex == 0; }
    bool Basic_IsLast(int AIndex) const { return AIndex == Basic_GetCount() - 1; }
    bool Basic_IsDocEnd(int AIndex) const { return !Basic_IsEmpty() && AIndex > Basic_GetLast(); }

    bool Basic_IsNote(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstNote; }
    bool Basic_IsBarline(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstBarline; }
    bool Basic_IsMeter(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstMeter; }
    bool Basic_IsReturn(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstReturn; }
    bool Basic_IsText(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstText; }
    bool Basic_IsAccompMarker(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstAccompMarker; }
    bool Basic_IsNoteOrBarline(int AIndex) const { return Basic_IsNote(AIndex) || Basic_IsBarline(AIndex); }
    bool Basic_IsAccompMarker_Start(int AIndex) const;
    bool Basic_IsAccompMarker_End(int AIndex) const;
    bool Basic_IsHided(int AIndex) const;
    bool Basic_IsWithRightline(int AIndex) const;
    // A line break that closes a song.
    bool Basic_IsNewSectionReturn(int AIndex) const;

    // The note record of a note symbol; nullptr for anything else.
    const TrecZvk4SymbolNote* Basic_GetNoteRec(int AIndex) const;
    bool Basic_IsNote_1to7(int AIndex) const;
    bool Basic_IsNote_Drum(int AIndex) const;
    bool Basic_IsNote_Rest(int AIndex) const;
    bool Basic_IsRest(int AIndex) const { return Basic_IsNote_Rest(AIndex); }
    bool Basic_IsNote_NotRest(int AIndex) const;
    bool Basic_IsChord(int AIndex) const;
    bool Basic_WithGrace(int AIndex) const;
    // ChordLevel is 0 unless the note is an accordion chord.
    bool Basic_IsShouFengQinChord(int ABasicIndex, int& ChordLevel) const;
    bool Basic_PitchesIsSame(int NoteA, int NoteB) const;
    int Basic_GetUnderlineCount(int AIndex) const;

    bool Basic_IsAccomp(int AIndex) const;
    bool Basic_IsAccompForPlay(int ABasicIndex) const;
    bool Basic_IsAccompStart(int ANote, int& AccompEnd) const;

    TZvk4Accidental Basic_GetAccidental(int ABasicIndex) const;
    bool Basic_AccidentalIsSharpOrFlat(int ABasicIndex) const;
    bool Basic_WithSameAccidental(int AIndexA, int AIndexB) const;
    int Basic_GetAccidentOffset(int ANote) const;
    TrecZvk4Pitch Basic_GetRealPitch(int ANote) const;
    int Basic_GetKey(int ABasicIndex) const;

    float Basic_GetAW(int AIndex) const;
    float Basic_GetAWCoef(int AIndex) const;
    float Basic_GetArcsTop(const TQXRange& ABasicIndexRange) const;
    void Basic_OffsetSymbols(const TQXRange& AIndexRange, const TGPPointF& AOffset);

    int GetNoteCount(const TQXRange& ABasicIndexRange) const;
    int Basic_GetNoteOffset(int OldPos, int NewPos) const;
    // The note's place among the notes of its measure; -1 for a non-note or no measure.
    int Basic_GetNoteIndexAtMeasure(int ABasicIndex) const;
    // The symbol's text ends its document line: the last symbol, or the next symbol's text
    // starts on another line.
    bool FormatABCText_SymbolABCTextIsAtABCLineEnd(int ABasicIndex) const;
    // -1 for an empty buffer or a symbol without text.
    int _GetABCTextInsertPosFromBufferInsertPos(int ABufferInsertPos) const;

    // --- songs and measures used by the durations -------------------------------------------------
    int SectionInfo_GetCount() const { return int(SectionInfoArray.size()); }
    // The song holding the basic index; -1 when none.
    int SectionInfo_IndexOf_FromBasicIndex(int ABasicIndex) const;
    bool Song_IsEmpty(int ASongIndex) const;
    // Systems are not built yet: every song is single-part.
    bool SectionInfo_SongIsMultiPart(int ASongIndex) const;
    // The measure holding the basic index; -1 when none.
    int Measure_IndexOf_FromBasicIndex(int ABasicIndex) const;
    // The final meter of the measure holding the index; invalid when none.
    TrecZvk4Meter GetFinalMeterFromBasicIndex(int ABasicIndex, bool bCheck) const;
    static bool _IsAtFullBeatPos(const TrecZvk4Meter& AMeter, float ADVPos);

    // --- durations ---------------------------------------------------------------------------
    void Basic_UpdateDV();
    // The tuplet records of ArcInfoArray; an invalid or empty arc range is skipped.
    QList<TrecTupletInfoItem> Basic_GetTupletInfoArray() const;
    void Basic_ModifyTupletDVWhenMeterFenMuIs8();
    void CalcInfo_UpdateDVPosWithinSong_AllSong();
    void CalcInfo_UpdateDVPosWithinSong_FromSongIndex(int ASongIndex);

    float Basic_GetDV(int ABasicIndex) const;
    float Basic_GetDVSum(const TQXRange& ABasicIndexRange) const;
    float Basic_GetDVSumWithinMeasure_Before(int ABasicIndex) const;
    float Basic_GetDVPosWithinSong(int ABasicIndex) const;
    int Basic_GetGraceCount(int ABasicIndex) const;
    int Basic_FindNote_FromMeasureAndDV(int AMeasureIndex, float ADVPosWithinMeasure, int& RightLineIndex) const;

    // The first note at or after the index; -1 when none.
    int Basic_GetFirstNoteFrom(int ABasicIndex) const;
    // Rebuilds the next-note index after BasicBuffer changed.
    void Basic_UpdateNextNoteIndex();

private:
    void ResetForBuild();
    // The text range of the symbol's voice item; invalid when none.
    TQXRange Basic_GetABCTextRange(int ABasicIndex) const;

    TZvk4ABCBuffer* FABCBuffer = nullptr;
    TZvk4NotifyEvent FEventHandler_RequestHMIDocOptions;
    bool FBuildFailed = false;
    QString FBuildError;
    // For each basic index the first note at or after it (-1 none); one past the last too.
    std::vector<std::int32_t> FNextNoteIndex;
};
