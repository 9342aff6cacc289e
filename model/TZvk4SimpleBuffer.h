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
struct TrecZvk4ABCParseInfo_Section_Title;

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
    // Outside a measure: 4/4, or with bBackwardSearchWhenReturn the meter of the nearest
    // measure before (else after) the index.
    TrecZvk4Meter GetFinalMeterFromBasicIndex(int ABasicIndex, bool bBackwardSearchWhenReturn) const;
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

    // --- songs and measures (families Songs, Measures) ----------------------------------------
    TrecZvk4SectionInfoItem* SectionInfo_GetItemPtr(int ASongIndex);
    const TrecZvk4SectionInfoItem* SectionInfo_GetItemPtr(int ASongIndex) const;
    TQXRange SectionInfo_Get_BasicIndexRange(int ASongIndex) const;
    TQXRange SectionInfo_Get_MeasureIndexRange(int ASongIndex) const;
    TQXRange SectionInfo_Get_LineIndexRange(int ASongIndex) const;
    TQXRange SectionInfo_Get_SystemMeasureIndexRange(int ASongIndex) const;
    TQXRange SectionInfo_Get_SystemLineIndexRange(int ASongIndex) const;
    TrecZvk5MeterAndKeyAndTempo SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(int ASongIndex) const;
    int SectionInfo_IndexOf_FromMeasureIndex(int AMeasureIndex) const;
    int SectionInfo_IndexOf_FromLineIndex(int ALineIndex) const;
    bool SectionInfo_IsSingleSong() const { return SectionInfo_GetCount() < 2; }
    TQXRange GetBasicIndexRangeOfSongFromBasicIndex(int ABasicIndex) const;
    // Two indices outside every song are in the same song too.
    bool Song_AtSameSong(int BasicIndexA, int BasicIndexB) const;
    int Song_GetSystemMeasureIndex_FromDocToSong(int ASongIndex, int ASystemMeasureIndexWithinDoc) const;
    int Song_GetSystemMeasureIndex_FromSongToDoc(int ASongIndex, int ASystemMeasureIndexWithinSong) const;
    TQXRange Song_GetSystemMeasureRange_FromDocToSong(int ASongIndex, const TQXRange& ARange) const;
    TQXRange Song_GetSystemMeasureRange_FromSongToDoc(int ASongIndex, const TQXRange& ARange) const;
    int Song_GetFirstNote(int ASongIndex) const;
    int Song_GetNoteCount(int ASongIndex) const;
    int Song_GetFirstMeasureHasNote(int ASongIndex) const;
    bool Song_IsFirstMeasureHasNote(int ASongIndex, int AMeasureIndex) const;
    bool Song_IsFirstMeasureHasNote_ForSinglePartSong(int ASongIndex, int AMeasureIndex) const;
    // The song's first measure with a note lacks more than a tenth of a quarter; DV_Rest is
    // what it lacks.
    bool Song_IsPickupMeasure(int ASongIndex, int AMeasureIndex, const TrecZvk4Meter& AMeterShouldBe,
                              float& DV_Rest) const;
    TrecZvk4Meter GetFirstMeterFromTitleBlock() const;
    QList<TrecZvk4Meter> GetMetersFromTitleBlock() const;
    TrecZvk5MeterAndKeyAndTempo GetMeterAndKeyAndTempo_FromTitleBlock() const;
    // The first tempo of the title texts; 0 when none.
    float GetTempoFromTitleBlock() const;
    QString GetTitleText(bool bRemoveSpace, bool bRemoveDaKuoHao) const;
    QString GetSubTitleText() const;
    QString GetComposerText() const;
    // With one song, the document's first line holding measures; else the song's.
    bool SectionInfo_Line_IsFirstNonEmptyLineOfSong(int ALineIndex) const;
    // The line whose basic range holds the index; -1 when none.
    int Basic_GetLineIndex(int ABasicIndex) const;

    int Measure_GetCount() const { return int(MeasureInfoArray.size()); }
    int GetMeasuresCount() const { return Measure_GetCount(); }
    bool Measure_CheckIndex(int AMeasureIndex) const { return AMeasureIndex >= 0 && AMeasureIndex < Measure_GetCount(); }
    bool Measure_CheckIndex(const TQXRange& AMeasureIndexRange) const;
    // -1 for a line break, which belongs to no measure.
    int GetMeasureIndexFromBasicIndex(int AIndex) const;
    int GetMeasureIndexFromBasicIndex_Fast(int ABasicIndex, int fromMeasure) const;
    TQXRange GetMeasureRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    TQXRange MeasureRange_GetBasicIndexRange(const TQXRange& AMeasureRange) const;
    TQXRange GetBasicIndexRangeFromMeasureRange(const TQXRange& AMeasureRange) const
    {
        return MeasureRange_GetBasicIndexRange(AMeasureRange);
    }
    TQXRange Measure_GetBasicIndexRange(int AMeasureIndex) const;
    int Measure_GetFirstBasicIndex(int AMeasureIndex) const;
    int Measure_GetLastBasicIndex(int AMeasureIndex) const;
    int Measure_GetFirstNote(int AMeasureIndex) const;
    int Measure_GetLastNote(int AMeasureIndex) const;
    bool Measure_HasNote(int AMeasureIndex) const { return Measure_GetFirstNote(AMeasureIndex) >= 0; }
    float Measure_GetDVSum(int AMeasureIndex) const;
    TQXRange Measure_GetBasicIndexRange_NoBarline(int AMeasureIndex) const;
    int Measure_GetRightBarline(int AMeasureIndex) const;
    bool Measure_IsEndsWithBarline(int AMeasureIndex) const { return Measure_GetRightBarline(AMeasureIndex) >= 0; }
    bool MeasureEndsWithBarline_RepeatEnd(int AMeasureIndex) const;
    // A first barline of a measure with more symbols; -1 otherwise.
    int Measure_GetLeftBarline(int AMeasureIndex) const;
    bool Measure_IsWithLeftBarline(int AMeasureIndex) const { return Measure_GetLeftBarline(AMeasureIndex) >= 0; }
    bool Measure_IsStartsWithBarline(int AMeasureIndex) const { return Measure_IsWithLeftBarline(AMeasureIndex); }
    // The line whose measure range holds the measure; -1 when none.
    int Measure_GetLineIndex(int AMeasureIndex) const;
    bool Measure_IsAtLineStart(int AMeasureIndex) const;
    bool Measure_IsAtLineEnd(int AMeasureIndex) const;
    bool IsFirstMeasureOfLine(int AMeasureIndex) const { return Measure_IsAtLineStart(AMeasureIndex); }
    bool IsLastMeasureOfLine(int AMeasureIndex) const { return Measure_IsAtLineEnd(AMeasureIndex); }
    TQXRange MeasureRange_GetLineRange(const TQXRange& AMeasureRange) const;
    bool MeasureRangeIsAtSameLine(const TQXRange& AMeasureRange) const;
    bool MeasureRange_AtSameLine(const TQXRange& AMeasureRange) const;
    bool MeasureRange_AtLineStart(const TQXRange& AMeasureRange) const;
    int GetMeasureCountFromLineRange(const TQXRange& ALineRange) const;
    TQXRange GetMeasureRangeFromLineIndexRange(const TQXRange& ALineIndexRange) const;
    TrecZvk4Meter Measure_GetMeter_System(int AMeasureIndex) const;
    TrecZvk4Meter Measure_GetFinalMeter(int AMeasureIndex) const;
    TrecZvk4Meter GetFinalMeterAtBasicIndex(int ABasicIndex) const;
    TrecZvk4Meter GetFinalMeterFromMeasureIndex(int AMeasureIndex) const { return Measure_GetFinalMeter(AMeasureIndex); }
    TrecZvk4Meter GetMeterFromMeasureIndex_ByScan(const TrecZvk4Meter& InitMeter, int AMeasureIndex) const;
    void MeasureInfo_UpdateFinalMeter_FromSongIndex(int ASongIndex);
    // DV sum minus a full measure of AMeterShouldBe, or of the final meter; 0 without either.
    float Measure_GetExtraDV(int AMeasureIndex, const TrecZvk4Meter& AMeterShouldBe) const;
    bool Measure_IsPickupMeasure(int AMeasureIndex) const;
    bool Measure_IsWithDVError(int AMeasureIndex) const;
    bool IsFirstNoteWithinMeasure(int ABasicIndex) const;
    float GetBeatPosWithinMeasure(int ABasicIndex) const;
    bool IsHidedRestMeasure(int AMeasureIndex) const;
    // Helpers of the songs and measures: the meter a meter or text symbol states, the
    // ".Title" items read from the document, a line's part in its system line.
    bool Basic_GetOwnMeter(int ABasicIndex, TrecZvk4Meter& AMeter) const;
    TrecZvk4ABCParseInfo_Section_Title ReadTitleSection() const;
    bool Line_GetPartIndex(int ALineIndex, int& APartIndex, int& APartCount) const;

    // --- arcs, find helpers, change tests (families Arcs, Find, ChangeTests) -------------------
    // A run of tied notes cut by a line end and its continuation on the next line of the part.
    struct TrecZvk5TieArcInfoForMultiParts
    {
        TQXRange BasicIndexRange1 = TQXRange::Invalid();
        TQXRange BasicIndexRange2 = TQXRange::Invalid();

        void SetToInvalid() { BasicIndexRange1 = BasicIndexRange2 = TQXRange::Invalid(); }
        bool IsInvalid() const { return BasicIndexRange1.IsInvalidOrEmpty(); }
        int GetFirstNote() const { return BasicIndexRange1.IsNonEmpty() ? BasicIndexRange1.StartIndex : -1; }
        int GetLine1EndNote() const { return BasicIndexRange1.IsNonEmpty() ? BasicIndexRange1.GetEndIndex() : -1; }
        // Cuts the run so that it ends at AMax at the latest.
        void ModifyByMaxValue(int AMax);
    };

    // Build steps of GetArcInfoArray, in their order.
    void GetArcRangeArrayFromNoteABCAttachmentsInfo();
    void ArcInfoArray_GetBasicIndexRange();
    void ArcInfoArray_GetArcDepth();
    static void ArcInfoArray_GetArcDepth_Start(QList<TrecZvk4ArcInfoItem>& AArray);
    static void ArcInfoArray_GetArcDepth_End(QList<TrecZvk4ArcInfoItem>& AArray);
    void ArcInfoArray_GetTupletNumberAndVertOffsetCoef();
    void ArcInfoArray_GetbTie();
    // Rebuilds the start-note index of ArcInfoArray; queries also rebuild it when the size changed.
    void ArcInfoArray_UpdateIndex() const;

    QList<int> ArcInfoArray_GetArcArray_StartsFrom(int ABasicIndex) const;
    QList<int> ArcInfoArray_GetArcArray_EndsFrom(int ABasicIndex) const;
    int GetArcCountStartsFrom(int ABasicIndex) const { return int(ArcInfoArray_GetArcArray_StartsFrom(ABasicIndex).size()); }
    int GetArcCountEndsFrom(int ABasicIndex) const { return int(ArcInfoArray_GetArcArray_EndsFrom(ABasicIndex).size()); }
    QList<int> ArcInfoArray_GetArcsPassBy(int ABasicIndexOfPassby) const;
    QList<int> ArcInfoArray_GetArcsWithinBasicIndexRange(const TQXRange& ABasicIndexRange, bool bIncludeWrappedArc) const;
    int ArcInfoArray_BasicIndexOf(int BasicIndex1, int BasicIndex2) const;
    int ArcInfoArray_BasicIndexOf(const TQXRange& ABasicIndexRange) const;
    bool ArcInfoArray_CanAddArc(int BasicIndex1, int BasicIndex2) const;
    int ArcInfoArray_GetSlurDepth(int AIndex) const;
    int ArcInfoArray_GetAttachIndexFromItemIndex(int AItemIndex) const;
    bool FindTieArc_StandardArcOnly_Forward(int TieArc_Start, int MaxEndIndex, int& TieArc_End) const;
    bool FindTieArc_StandardArcOnly_Backward(int TieArc_End, int MinStartIndex, int& TieArc_Start) const;
    // Same pitches pitch by pitch, an accidental on one side allowed; the flags of the last pair.
    bool ForTieArc_IsSamePitchTo_WithAccidental_FromBasicIndex(int ANoteA, int ANoteB, bool& bHasAccidental_A,
                                                               bool& bHasAccidental_B) const;

    int FindNote(int from, const TQXRange& ABasicIndexRange, bool bPrev) const;
    int Basic_FindFirstNote(const TQXRange& ABasicIndexRange) const;
    int Basic_FindLastNote(const TQXRange& ABasicIndexRange) const;
    int Basic_FindNextNote(int From) const;
    int Basic_FindPrevNote(int From) const;
    int Basic_FindNote(int From, int NoteOffset) const;
    int _SkipArcs(int from) const;
    int _SkipAccomp(int from) const;
    int _SkipRest(int from) const;

    bool Basic_HasAttahcemnts(int ABasicIndex) const;
    bool Basic_IsWithArticulation(int ABasicIndex, TZvk4Articulation AArticulation) const;
    bool Basic_WithMeterChange(int ABasicIndex, TrecZvk4Meter& Value) const;

    // --- find helpers, DV groups, automatic octaves (Find) ---
    // (end find helpers, DV groups, automatic octaves)

    // --- attachment and change tests (ChangeTests) ---
    // (end attachment and change tests)

    // --- lines (Lines) ---
    // (end lines)

    // --- paragraphs (Paragraphs) ---
    // (end paragraphs)

    // --- systems (Systems) ---
    // (end systems)

    // --- pages and page symbols (Pages) ---
    // (end pages and page symbols)

    // --- attachment buffer (AttachBuffer) ---
    // (end attachment buffer)

    // --- layout pipeline, horizontal spacing, line breaking (layout/) ---
    // (end layout pipeline, horizontal spacing, line breaking)

    // --- vertical layout of lines and page breaking (layout/) ---
    // (end vertical layout of lines and page breaking)

    // --- underline connections (layout/) ---
    // (end underline connections)

    // --- page drawing and decorations (layout/) ---
    // (end page drawing and decorations)

    // --- caret, selection and highlight (Caret) ---
    // (end caret, selection and highlight)

    // --- hit testing and position conversion (layout/) ---
    // (end hit testing and position conversion)

private:
    // Arc item indices sorted by start index, then end index; rebuilt when stale.
    mutable QList<int> FArcIndexByStart;
    mutable qsizetype FArcIndexSize = -1;

public:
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
