#pragma once

#include "foundation/TZvk4TaoDiStyle.h"

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol.h"
#include "document/TrecZvk4ClipBoardData_ExtendMode.h"
#include "document/TrecZvk4ClipBoardData_PageMode.h"
#include "document/TrecZvk4ClipBoardData_StandardMode.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/TrecZvk4UndoRedoItem.h"
#include "abcscanner/TQXRange.h"
#include "abcscanner/ZvkABCScanner.h"
#include "foundation/TZvk4Accidental.h"
#include "foundation/TrecApplicationOptions_Play.h"
#include "foundation/TZvk4Digit.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TZvk4MoveDirection.h"
#include "foundation/TrecZvk4CaretPos_PtAndSize.h"
#include "foundation/TZvk4SymbolEditType.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecTupletInfoItem.h"
#include "foundation/TrecZvk4PagePos.h"
#include "foundation/TrecZvk4Highlight.h"
#include "foundation/TrecZvk4KeyAndMeters.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4DocOptionsParam_Arc.h"
#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "foundation/TrecZvk4Pitch.h"
#include "foundation/TrecZvk4Selection.h"
#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "document/ZvkABCSectionLyrics.h"
#include "model/TrecZvk4BracePosInfo.h"
#include "model/TrecZvk4DrawOptions.h"
#include "model/TZvk4RulesCheckResult_ErrorID.h"
#include "model/TrecZvk4RulesCheckItem_AccompMarker.h"
#include "model/TrecZvk4RulesCheckItem_Arc.h"
#include "model/TrecZvk4RulesCheckItem_AttachSymbolFullOverlay.h"
#include "model/TrecZvk4RulesCheckItem_Barline.h"
#include "model/TrecZvk4RulesCheckItem_Brace.h"
#include "model/TrecZvk4RulesCheckItem_FangZi.h"
#include "model/TrecZvk4RulesCheckItem_Line.h"
#include "model/TrecZvk4RulesCheckItem_LyricOverlap.h"
#include "model/TrecZvk4RulesCheckItem_LyricVerseSize.h"
#include "model/TrecZvk4RulesCheckItem_MeterChange.h"
#include "model/TrecZvk4RulesCheckItem_Note.h"
#include "model/TrecZvk4RulesCheckItem_OutOfPageLayout.h"
#include "model/TrecZvk4RulesCheckItem_PitchAccidental.h"
#include "model/TrecZvk4RulesCheckItem_SystemAlign.h"
#include "model/TrecZvk4RulesCheckItem_SystemDuration.h"
#include "model/TrecZvk4RulesCheckItem_TooFar.h"
#include "model/TrecZvk6RulesCheckItem_LyricVerseCount.h"
#include "model/TrecZvk4SectionInfoItem.h"
#include "model/TZvk4DocInfo.h"
#include "model/TrecComplexPlayInfoItem.h"
#include "model/TrecCalcInfoFromEscapedDV.h"
#include "model/TrecMelodyDiffInfoItem.h"
#include "model/TrecZvk4Melody_PlayInfo_AboutSong_InitParams.h"
#include "model/TrecMeterAndKeyAndTempoChangeEventItem.h"
#include "model/TrecSameMeasureRepeatInfo.h"
#include "model/TrecSkipIndicatorInfo.h"
#include "model/TrecSmoothScrollInfo.h"
#include "model/TrecZvk5PlayingNoteCalcInfo.h"
#include "model/TrecZvk5PageTitleBlockInfoItem_WithAttachPos.h"
#include "model/TrecZvk4PageInfoItem.h"
#include "model/TrecZvk4ParagraphInfoItem.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "foundation/TrecZvk6Mp3Tempo_NoteInfo.h"
#include "foundation/TrecZvk5AttachmentsOperation.h"
#include "foundation/TrecMultiMeasureLongRestData.h"
#include "foundation/TrecPerLineMesaureCountInfo.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TZvk4AttachmentsGroupItemType_Often.h"
#include "symbols/TZvk4FangZiContinueType.h"
#include "symbols/TZvk4FangZiTextPos.h"
#include "symbols/TZvk4GeneralLineType.h"
#include "symbols/TZvk4SymbolType.h"
#include "symbols/TZvk4TempoIsType.h"
#include "symbols/TZvkAttachBranchPlayMode.h"
#include "symbols/TrecPassIndex.h"
#include "symbols/TrecZvk4ArcInfoItem.h"
#include "symbols/TrecZvk4FangZiInfoItem.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4LineInfoItem.h"
#include "symbols/TrecZvk4MeasureInfoItem.h"
#include "symbols/TrecZvk4SymbolAttachBrace.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"
#include "symbols/TrecZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "symbols/TrecZvk4SymbolMeter.h"
#include "symbols/TrecZvk4SymbolResizeInfo.h"
#include "symbols/TrecZvk4SymbolReturn.h"
#include "symbols/TrecZvk4SymbolText.h"
#include "symbols/TrecZvk4SystemLineInfoItem.h"
#include "symbols/TrecZvk5AttachBranchPlayInfoItem.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TZvk4ABCBuffer;
class TZvk4SimpleBuffer;
class TZvk4ScorePanelGeometry;
class IGPGraphics;
class IZvk4DrawDevice;
enum TZvk4SectionAttachmentsItemType : std::uint8_t;
struct TrecZvk4PageImages;
struct TrecZvk4SymbolNote;
struct TrecComplexRhythm;
struct TrecZvk5MakeBufferOptions;
struct TrecNoteEventOutput;
struct TrecLyricItemArray;
struct TrecMidiExportOptionsForXStudio;
struct TrecJianPuPitch;
struct TrecXmlTuplet;
struct TrecZvkMusicXmlNote_Lyric;
struct TrecZvkMusicXmlNote_Full_Detail_JianPu;
struct TrecZvkMusicXmlMeasure_LeftBarline;
struct TrecZvkMusicXmlMeasure_RightBarline;
enum TXmlLineSymbolType : std::uint8_t;
enum TXmlArticulationType : std::uint8_t;
struct TrecZvk4ABCParseInfo_Section_Title;
struct TrecZvk4SymbolLyric;
struct TrecZvk4SymbolAccompMarker;
class TZvk4SymbolLyric;
class TZvk4SymbolNote;
class TZvk4SymbolBarline;
class TZvk4SymbolAttachText;
class TZvk4SymbolAttachBranch;
class TrecZvk4AttachBranchData;
struct TrecZvk4DVGroupItem;
class TZvk4SymbolTitleBlock;
struct TrecBeatDrawingData;
struct TrecCustomTaoDiData;
struct TrecLinesAndCurvesData;
struct TrecNotePairArray_NeedAlign;
struct TrecSymbolAutoAlignInfo;
struct TrecZvk6Mp3Tempo_AllNoteInfoArray;
enum TZvk4HorzSpacingFavorites : std::uint8_t;
struct TrecZvk5CustomPlayOrderItem;
struct TrecZvk5RepeatRangeArray;
struct TrecZvk5RepeatSymbolArray;
struct TrecZvk4References_AuxInfo;

// Called by the build right after the option items are applied.
using TZvk4NotifyEvent = std::function<void(TZvk4SimpleBuffer* Sender)>;

using PZvk4Symbol = std::unique_ptr<TZvk4Symbol>;
using TZvk4SymbolArray = std::vector<PZvk4Symbol>;

// The state carried from one model to the next at every compile, the internal clipboard too.
struct TrecZvk4SimpleBufferInternalStatus
{
    TrecZvk4Selection Selection;
    TrecZvk4Highlight Highlight;
    std::int32_t CurrPageIndexForPageMode = 0;
    TrecZvk4ClipBoardData_StandardMode ClipBoardData_StandardMode;
    TrecZvk4ClipBoardData_ExtendMode ClipBoardData_ExtendMode;
    TrecZvk4ClipBoardData_PageMode ClipBoardData_PageMode;
    TrecZvk4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol
        ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    TrecZvk4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    void SetToDefault();
    // Collapses the selection, drops the highlight, empties the copied symbols, attachment and
    // page symbol and resets the within-symbol state. The attachments of one symbol and the
    // page of the page mode are kept.
    void ClearAll();
    void Clear_ClipBoardData_Basic() { ClipBoardData_StandardMode.Clear(); }
    void Clear_ClipBoardData_Page() { ClipBoardData_PageMode.Clear(); }
    // The copied attachment of the extend mode.
    void Clear_ClipBoardData_Attachments() { ClipBoardData_ExtendMode.Clear(); }
    void Clear_Highlight() { Highlight.Clear(); }
    // Collapses the selection to the caret.
    void Clear_Selection() { Selection.Clear(); }
    bool IsEmpty_Highlight() const { return Highlight.IsEmpty(); }
    bool IsEmpty_Selection() const { return Selection.IsEmpty(); }
    // No symbol selected and nothing highlighted.
    bool IsEmpty_SelectionAndHighlight() const
    {
        return Selection.IsEmpty() && Highlight.IsEmpty();
    }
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
    // Counts the models made in this process: a later model has a larger number, whatever
    // address it gets.
    std::uint64_t Generation() const { return FGeneration; }

    // The most symbols a document may make (voice symbols, their arcs, attachments and page
    // items), about a hundred times a long score; a larger one fails to build with a message
    // saying so instead of exhausting memory.
    static constexpr int cMaxSymbolCount = 2000000;
    // The bound in force; tests set a small one, and a value below 1 restores cMaxSymbolCount.
    static int MaxSymbolCount();
    static void SetMaxSymbolCount(int Value);
    // The number of symbols the document's parsed sections will make, counted without making
    // them; stops counting once past the bound.
    int CountSymbolsToMake() const;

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
    QList<TrecZvk4FangZiInfoItem> FangZiInfoArray; // by start measure
    // The barlines that mark a bracket: basic index and bracket text. Equal texts of nearby marks
    // share one string, so the layout reads a few strings rather than one per barline.
    std::vector<std::pair<int, QString>> BasicFangZiMarks;
    int AttachFangZiCount = 0; // attached brackets in the attach buffer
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
    // The page title blocks tied to a return symbol of the score, in page-symbol order.
    QList<TrecZvk5PageTitleBlockInfoItem_WithAttachPos> PageTitleBlockInfoArray_WithAttachPos;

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
    // After the layout: where the page title blocks stand in the score.
    void Update_PageTitleBlockInfoArray_WithAttachPos();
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
    // The extend record of an accordion chord-type mark ("大", "小", "7", "七"): its glyph at a third
    // of the digit height; the default record for any other character.
    static TrecZvk4SymbolAttachExtend GetSymbolRecFromShouFengQinChordType(char16_t ChordType);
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
    void Basic_OffsetYSymbols(int ALineIndex, float AOffsetY);
    // The distance to the next symbol of the same line, also in digit widths.
    bool Basic_GetAW_2(int ABasicIndex, float& AW_Coef, float& AW) const;
    // Invalid (page -1) for a bad index or a symbol on no page.
    TrecZvk4PagePos Basic_GetPagePos(int ABasicIndex) const;
    TrecZvk4RectAtPage Basic_GetSymbolBounds_RectAtPage(int AIndex) const;
    // Both ends on one page: the union of the bounds of the range.
    TrecZvk4RectAtPage Basic_GetSymbolBounds_RectAtPage_Range(const TQXRange& AIndexRange) const;
    // The centre of the rectangle lies outside the page layout rectangle.
    static bool _SymbolIsOutOfPage(const TGPRectF& rectSymbol);

    bool Basic_IsLineStart(int AIndex) const;
    bool Basic_IsLineEnd(int AIndex) const;
    bool Basic_IsLineEnd_NoReturn(int AIndex) const;
    bool Basic_IsLeftBarlineOfMeasure(int ABasicIndex) const;
    // The range spans more than one measure.
    bool BasicRangeIsOverMeasure(const TQXRange& ABasicIndexRange) const;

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
    // A system line of the song holds more than one part.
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
    // From the part counts of the song's system lines; both false without system lines.
    bool SectionInfo_SongIsSinglePart(int ASongIndex) const;
    // The song's system measures without leading and trailing ones whose first part lasts 0.
    TQXRange SectionInfo_Get_SystemMeasureIndexRange_HasNote(int ASongIndex) const;
    // Per system line of the song, the basic (measure) range of the part's line, when it has one.
    TrecZvk5RangeArray SectionInfo_GetBasicIndexRangeArray_FromPartIndex(int ASongIndex, int APartIndex) const;
    TrecZvk5RangeArray SectionInfo_GetMeasureRangeArray_FromPartIndex(int ASongIndex, int APartIndex) const;
    // The smallest part count as StartIndex, the largest as end index; invalid without system lines.
    TQXRange Song_GetPartCountRange(int ASongIndex) const;
    TQXRange Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(int ASongIndex) const;
    bool Song_IsFirstMeasureHasNote_ForMultiPartSong(int ASongIndex, int AMeasureIndex) const;
    // The title's meter, key and tempo with the changes up to the song's first note merged in.
    TrecZvk5MeterAndKeyAndTempo Song_GetMeterAndKeyAndTempo_ForFirstNote(int ASongIndex) const;
    // The tempo the caret's song starts with: the title's, else a change up to its first note.
    bool Song_IncludeInitTempo(float& InitTempo) const;
    // Every meter, key and tempo change in the measure, its closing barline left out.
    bool Measure_WithMeterAndKeyAndTempoChange(int AMeasureIndex, TrecZvk5MeterAndKeyAndTempo& Value) const;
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
    // Long rests: one measure carrying a long-rest sign, or a run of hidden rest measures with
    // the sign on one of their notes.
    bool Measure_IsSingleLongRest(int AMeasure, int& RestCount) const;
    bool Measure_IsMultiLongRest(int AMeasure, int& AttachIndexForLongRestSymbol,
                                 TQXRange& RestMeasureRangeFromHidedBasicIndex,
                                 int& RestMeasureCountFromLongRestSymbol) const;
    // The attached symbol is a text that is a long-rest sign for RestCount measures.
    bool Attach_IsLongRestText(int AAttachIndex, int& RestCount) const;
    // System measures counted with every single long rest at its full length.
    int GetMeasureCount_WithLongRest(const TQXRange& ASystemMeasureRange) const;
    // What the long rest of one system measure adds to the count (rest count - 1, or 0).
    int GetLongRestExtra_FromSystemMeasure(int ASystemMeasureIndex) const;
    // Measures before a first-part measure, long rests counted in full; -1 otherwise.
    int GetBarNumberWithLongRestFromMeasureIndex(int AMeasure) const;
    // "n", or "n(c)" with the system measure c when the document has several parts.
    QString GetBarNumberOfMeasure(int AMeasureIndex) const;
    // Union of the bounds from the first to the last note; a zero rectangle without notes.
    TGPRectF Measure_GetBounds_Note(int AMeasureIndex) const;
    TrecZvk4RectAtPage Measure_GetBounds_Note_RectAtPage(int AMeasureIndex) const;
    // The note under PosX on a line and the beat position there, for placing a temporary voice.
    bool GetBeatPosWithinMeasureFromPosX(int ALineIndex, float PosX, int& AttachTo, float& BeatPos) const;

private:
    // Long-rest extras summed over the system measures before each one; rebuilt when the
    // counts it was made from change.
    mutable std::vector<std::int32_t> FLongRestExtraSum;
    mutable std::vector<std::int32_t> FLongRestExtraSumKey;

public:
    // Helpers of the songs and measures: the meter a meter or text symbol states, the
    // ".Title" items read from the document, a line's part in its system line.
    bool Basic_GetOwnMeter(int ABasicIndex, TrecZvk4Meter& AMeter) const;
    TrecZvk4ABCParseInfo_Section_Title ReadTitleSection() const;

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
    // The attached symbol is an arc written with the notes that runs over a barline.
    bool ArcIsOverMeasure(int AArc) const;
    bool FindTieArc_StandardArcOnly_Forward(int TieArc_Start, int MaxEndIndex, int& TieArc_End) const;
    bool FindTieArc_StandardArcOnly_Backward(int TieArc_End, int MinStartIndex, int& TieArc_Start) const;
    // Same pitches pitch by pitch, an accidental on one side allowed; the flags of the last pair.
    static bool ForTieArc_IsSamePitchTo_WithAccidental_FromSymbol(const TZvk4SymbolNote& A, const TZvk4SymbolNote& B,
                                                                  bool& bHasAccidental_A, bool& bHasAccidental_B);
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
    // Lines from Line_from towards the range's end (start with bPrev); -1 unless the range is valid
    // and holds Line_from.
    int FindNonEmptyLine(int Line_from, const TQXRange& ALineRange, bool bPrev) const;
    int FindLineWithNote(int Line_from, const TQXRange& ALineRange, bool bPrev) const;
    // The next note at or after From when it lies on From's line.
    int Basic_FindNextNote_AtSameLine(int From) const;
    // The first start (bFindStart) or end (bFindEnd) marker from `from` to the end of its line,
    // or to its start with bBackward.
    int FindAccompMarker_WithinLine(int from, bool bBackward, bool bFindEnd, bool bFindStart) const;
    // Where an accompaniment passage starts (ends) at or after `from` on its line.
    int FindAccompStart_WithinLine(int from) const;
    int FindAccompEnd_WithinLine(int from) const;

    // The count of notes typed in a row, one for the program: note entry raises it (sets 1
    // after an automatic barline), Backspace over a note lowers it, the grouping and duration
    // commands and the keys Space and CapsLock reset it. Limits how far back the rhythm
    // grouping looks; a typed note gets an automatic barline only while it is 0.
    static int TypedNoteCount;

    // The beat unit of the meter in force at the index; a quarter outside every measure.
    TZvk4UCDV GetUCDV(int ABasicIndex) const;
    // The notes ending at From that form one beat of the pattern table.
    TQXRange GetNoteRangeForDVGroup_from(int From, bool bAllNotesMustBe4th, bool bStartAtFullBeat) const;
    TQXRange GetNoteRangeForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th, bool bStartAtFullBeat) const;
    // The patterns that fit the notes of the range; DVGroupItemIndex is the place in
    // AllDVGroupItems of the pattern they form now (-1 when none).
    // For every note of a valid range in order its pitches and its written duration; false
    // when the range is out of bounds or holds no note.
    bool GetPitchesAndDuration_Range(const TQXRange& ABasicIndexRange, QList<QList<TrecZvk4Pitch>>& APitchesArray,
                                     TZvk4DurationArray& ADurationArray) const;
    bool GetDVGroupInfo_Range(const TQXRange& ABasicIndexRange, bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                              TZvk4UCDV& UCDV, TZvk4DurationArray& DurationArray,
                              QList<QList<TrecZvk4Pitch>>& PitchesArray, QList<int>& AllDVGroupItems,
                              int& DVGroupItemIndex) const;

    // Octaves of notes typed as text: each note is moved by octaves to lie within a fourth of
    // the one before; true when a replacement was made.
    bool ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Range(const TQXRange& NoteRange,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool ForSimpleABCTextToNotes_CanToggleOctaveWithAutoOctave_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end find helpers, DV groups, automatic octaves)

    // --- attachment and change tests (ChangeTests) ---
    // An attached arc drawn as its left (right) half hangs on the symbol.
    bool Basic_WithAttachArc_LeftSemiSide(int ABasicIndex) const;
    bool Basic_WithAttachArc_RightSemiSide(int ABasicIndex) const;
    // A free fermata: a fermata articulation, an often-used fermata sign or the extend fermata
    // glyph, whatever the play option says.
    bool Basic_WithRenYiYanChang(int ANote) const;
    // A breath mark right of the note, or one of the next symbol's placed between the two; false
    // at a line end.
    bool Basic_IsWithHuanQi(int ABasicIndex) const;
    // An often-used vibrato sign, or the extend vibrato glyph when the play option recognises
    // extend articulations.
    bool Basic_IsWithZhenYin(int ABasicIndex) const;
    // A repeat barline with a multi-dot repeat glyph attached: the first such glyph gives bStart,
    // DotsCount and its attach index; false, 0 and -1 otherwise.
    bool Basic_WithMultiDotsRepeat(int ABarLine, bool& bStart, int& DotsCount, int& AttachExtend) const;
    // The change the symbol carries: its own meter or text, for the tempo the text right before
    // a note, then its attached texts and a page title block tied to it. The last valid source
    // wins; false leaves the invalid value. Without a tempo, the first symbol back to the last
    // note that has a page title block gives its tempo.
    bool Basic_WithKeyChange(int ABasicIndex, TrecZvk4KeySignature& Value) const;
    bool Basic_WithTempoChange(int ABasicIndex, float& Value) const;
    // Each part from the operations above; true when any of them answers true.
    bool Basic_WithMeterAndKeyAndTempoChange(int ABasicIndex, TrecZvk5MeterAndKeyAndTempo& Value) const;
    // What the first page title block tied to the symbol states; false when none is.
    bool Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(int ABasicIndex,
                                                                TrecZvk5MeterAndKeyAndTempo& Value) const;
    // A vertical wave-line text; PaYin is its attach index (-1 otherwise).
    bool Basic_IsWithPaPin(int ABasicIndex, int& PaYin) const;
    // A grace text right of the note that is not of the eighth kind, with its pitches.
    bool Basic_IsWithRightGrace(int ABasicIndex, QList<TrecZvk4Pitch>& Pitches) const;
    // The first key-change text; the invalid key and -1 otherwise.
    bool Basic_WithAttachText_KeyChange(int ABasicIndex, int& AAttachIndex, TrecZvk4KeySignature& Value) const;
    // The first complex-play text of a valid tempo kind; -1 otherwise.
    bool Basic_WithPTTempoChange(int ABasicIndex, int& AttachIndex) const;
    // The complex-play texts on the symbol in attachment order: of kind aType, or all with bAllType.
    QList<TrecComplexPlayInfoItem> Basic_GetComplexPlayArray(int ABasicIndex, bool bAllType,
                                                             TComplexPlayType aType) const;
    // The first valid rhythm (tempo) instruction for the pass, of the kind named.
    bool Basic_WithComplexPlayChange_Rhythm_NewDefaultAndFillIn(int ABasicIndex, int PassIndex,
                                                                TrecComplexRhythm& Value) const;
    bool Basic_WithComplexPlayChange_Rhythm_InsertCrash(int ABasicIndex, int PassIndex, TrecComplexRhythm& Value) const;
    bool Basic_WithComplexPlayChange_Tempo(int ABasicIndex, int APassIndex, TrecComplexTempo& Value) const;
    // A temporary voice laid on the main line of the symbol's line (vertical offset under 0.1)
    // covers the symbol's x: it gives the notes it covers another colour or style.
    bool Basic_StyleAndColorIsSetted(int ABasicIndex) const;
    // (end attachment and change tests)

    // --- lines (Lines) ---
    int Line_GetCount() const { return int(LineInfoArray.size()); }
    int GetLinesCount() const { return Line_GetCount(); }
    bool Line_CheckIndex(int ALineIndex) const { return ALineIndex >= 0 && ALineIndex < Line_GetCount(); }
    // A valid, non-empty range of existing lines.
    bool Line_CheckIndex(const TQXRange& ALineRange) const;
    TrecZvk4LineInfoItem* Line_GetLineInfoItemPtr(int ALineIndex);
    const TrecZvk4LineInfoItem* Line_GetLineInfoItemPtr(int ALineIndex) const;
    TQXRange Line_GetBasicIndexRange(int ALineIndex) const;
    // Without the closing line break.
    TQXRange Line_GetBasicIndexRange_NoReturn(int ALineIndex) const;
    int Line_GetFirstBasicIndex(int ALineIndex) const;
    int Line_GetLastBasicIndex(int ALineIndex) const;
    // As above, but 0 for a bad line.
    int Line_GetBasicIndex_LineStart(int ALineIndex) const;
    int Line_GetBasicIndex_LineEnd(int ALineIndex) const;
    int Line_GetLastBasicIndexExcludeReturn(int ALineIndex) const;
    TZvk4Symbol* Line_GetSymbol_LineStart(int ALineIndex) const;
    TZvk4Symbol* Line_GetSymbol_Start(int ALineIndex) const;
    TQXRange Line_GetMeasureRange(int ALineIndex) const;
    int Line_GetMeasureCount(int ALineIndex) const;
    int Line_GetFirstNote(int ALineIndex) const;
    int Line_GetLastNote(int ALineIndex) const;
    bool Line_HasNote(int ALineIndex) const { return Line_GetFirstNote(ALineIndex) >= 0; }
    float Line_GetTop(int ALineIndex) const;
    float Line_GetBottom(int ALineIndex) const;
    TGPRectF Line_GetLineRect(int ALineIndex) const;
    float Line_GetLineBaseY(int ALineIndex) const;
    float Line_GetDigitMiddle(int ALineIndex) const;
    float Line_GetBarlineTop(int ALineIndex) const;
    float Line_GetBarlineBottom(int ALineIndex) const;
    float Line_GetZoomFactor(int ALineIndex) const;

    // Paragraph values of a line.
    bool Line_GetJustifyHorz(int ALineIndex) const;
    // False with IndentValue 0 for a bad line or an unindented paragraph.
    bool Line_IsWithIndent(int ALineIndex, float& IndentValue) const;
    float Line_GetIndent(int ALineIndex) const;
    // The indent less the first symbol's left width; 0 when not indented.
    float Line_GetIndentGap(int ALineIndex) const;
    bool Line_IsParagraphEnd(int ALineIndex) const;

    // True for a bad index.
    bool Line_IsEmpty(int ALineIndex) const;
    bool Line_LastLineIsEmpty() const { return Line_IsEmpty(Line_GetCount() - 1); }
    bool Line_IsWithReturn(int ALineIndex) const;
    bool Line_EndWithBarline(int ALineIndex) const;
    bool Line_IsNotEndsWithBarline(int ALineIndex) const;
    bool Line_IsWithDVError(int ALineIndex) const;
    bool Line_IsWithLockedSymbol(int ALineIndex) const;
    // Every symbol but the closing one has a locked coefficient.
    bool Line_IsAllSymbolsLocked(int ALineIndex) const;
    // Tolerance of the line width tests: a thousandth of the layout width.
    float GetErrorOfLineOverWidth() const;
    bool Line_IsJustify(int ALineIndex, bool& bLastBarlineNoJustify) const;
    bool Line_IsOverWidth(int ALineIndex) const;
    bool HasPickupMeasure_Line(int ALineIndex) const;
    bool Line_IsAtSameLine_FromBasicIndex(int ABasicIndex1, int ABasicIndex2) const;
    bool Line_IsAtSameLine_FromBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    // The factor that stretches the line's variable widths to the layout width; 0 for an
    // empty line, 1 when nothing in the line can stretch.
    float GetLineZoomFactorForJustify(int ALineIndex) const;
    // What the first page title block tied to the line states; false when none is.
    bool Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(int ALineIndex,
                                                               TrecZvk5MeterAndKeyAndTempo& Value) const;

    int Line_GetLastNonEmptyLine() const;
    // -1 when none; with bSamePage the search stays on the line's page.
    int Line_FindNextNonEmptyLine(int ALineIndex_From, bool bSamePage) const;
    int Line_FindPrevNonEmptyLine(int ALineIndex_From, bool bSamePage) const;
    TQXRange Line_RemoveEmptyLine(const TQXRange& ALineRange) const;
    QList<int> GetNonEmptyLineArrayFromLineIndexRange(const TQXRange& ALineIndexRange) const;
    TQXRange GetNonEmptyLineRangeFromLineIndexRange(const TQXRange& ALineIndexRange) const;

    // The last line starting at or before the index; -1 outside the buffer or without lines.
    int GetLineIndexFromBasicIndex(int AIndex) const;
    int GetLineIndexFromAttachIndex(int AIndex) const;
    int GetLineIndexFromMeasureIndex(int AMeasureIndex) const;
    TQXRange GetLineBasicIndexRangeFromBasicIndex(int ABasicIndex) const;
    TQXRange GetLineRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    TQXRange GetLineRangeFromMeasureIndexRange(const TQXRange& AMeasureIndexRange) const;
    TQXRange GetBasicIndexRangeFromLineRange(const TQXRange& ALineRange) const;
    // Sum of the notes' durations.
    float GetTotalDuration(const TQXRange& ABasicIndexRange) const;
    float GetTotalDuration_FromLine(int ALineIndex) const;
    // "n", or "n(s)" with the system line when the document has multi-part systems.
    QString GetLineNumberOfLine(int ALineIndex) const;
    // The line under a page position; -1 when none.
    int GetLineIndexFromPagePos(const struct TrecZvk4PagePos& APagePos, bool bUseTwoLinesCenterAsBorder,
                                bool bNoEmptyLine) const;
    TrecZvk4RectAtPage Line_GetSymbolBounds_RectAtPage(int ALineIndex) const;
    float Line_GetParagraphGapCoef(int ALineIndex) const;
    float Line_GetRealIndentValue(int ALineIndex) const;
    // False for a bad line.
    bool Line_GetAuxInfo(int ALineIndex, struct TrecZvk4LineAuxInfo& ALineAuxInfo) const;
    TQXRange GetBasicIndexRangeOfCaretLine() const;
    TQXRange GetLineRangeFromSelection() const;
    // An empty selection gives the whole buffer (bAllDocWhenNoSelection) or the caret's symbol.
    TQXRange GetBasicIndexRangeFromSelection(bool bAllDocWhenNoSelection) const;
    // Part extraction: the non-empty lines of the parts to keep, and the runs of lines to delete.
    QList<int> ExtractParts_GetLineArrayToExtract(const TQXRange& ALineRange,
                                                  const QList<int>& APartsArrayToExtract) const;
    QList<TQXRange> ExtractParts_GetLineRangeArrayToDelete(const TQXRange& ALineRange,
                                                           const QList<int>& APartsArrayToDelete,
                                                           bool bDeleteEmptyLine) const;
    // (end lines)

    // --- paragraphs (Paragraphs) ---
    QList<TrecZvk4ParagraphInfoItem> ParagraphInfoArray;
    // Build steps of the layout: the paragraph split, then its records (run again once lines exist).
    void GetParagraphRangeArray();
    void GetParagraphInfoArray();
    int Paragraph_GetCount() const { return int(ParagraphInfoArray.size()); }
    int GetParagraphsCount() const { return Paragraph_GetCount(); }
    bool Paragraph_CheckIndex(int AParagraphIndex) const
    {
        return AParagraphIndex >= 0 && AParagraphIndex < Paragraph_GetCount();
    }
    bool Paragraph_CheckIndex(const TQXRange& AParagraphIndexRange) const;
    TQXRange Paragraph_GetBasicIndexRange(int AParagraphIndex) const;
    TQXRange Paragraph_GetMeasureIndexRange(int AParagraphIndex) const;
    TQXRange Paragraph_GetLineIndexRange(int AParagraphIndex) const;
    int Paragraph_GetFirstBasicIndex(int AParagraphIndex) const;
    int Paragraph_GetLastBasicIndex(int AParagraphIndex) const;
    int Paragraph_GetFirstLineIndex(int AParagraphIndex) const;
    int Paragraph_GetLastLineIndex(int AParagraphIndex) const;
    int Paragraph_GetLineCount(int AParagraphIndex) const;
    int Paragraph_GetMeasureCount(int AParagraphIndex) const;
    int Paragraph_GetLastBasicIndexFromBasicIndex(int ABasicIndex) const;
    // The closing line break of the paragraph holding the index; -1 when it has none.
    int Paragraph_GetReturnBasicIndex(int ABasicIndex) const;
    // A bad index, no symbols or a lone line break.
    bool Paragraph_IsEmpty(int AParagraphIndex) const;
    TrecZvk4SymbolReturnPrivateOptions Paragraph_GetPrivateOptions(int AParagraphIndex) const;
    bool Paragraph_GetJustifyHorz(int AParagraphIndex) const;
    bool Paragraph_GetPageBreak(int AParagraphIndex) const;
    // Only together with a page break.
    bool Paragraph_GetJustifyVert(int AParagraphIndex) const;
    float Paragraph_GetIndentValue(int AParagraphIndex) const;
    bool Paragraph_IsWithIndent(int AParagraphIndex, float& Indent) const;
    float Paragraph_GetRealIndentValue(int AParagraphIndex) const;
    // 1.0 for a bad index.
    float Paragraph_GetGapCoef(int AParagraphIndex) const;
    // 0 for a bad index.
    float Paragraph_GetParagraphGapCoef(int AParagraphIndex) const;
    bool ParagraphIsJustifyHorzFromLineIndex(int ALineIndex) const;
    bool ParagraphIsJustifyHorzFromMeasureIndex(int AMeasureIndex) const;
    bool AllParagraphJustifyHorzIsFalse() const;
    // Over all paragraphs or the selection's; true for none.
    bool AllParagraphJustifyHorzIsTrue(bool bSelectionOnly) const;
    int GetParagraphIndexFromBasicIndex(int ABasicIndex) const;
    int GetParagraphIndexFromLineIndex(int ALineIndex) const;
    int GetParagraphIndexFromMeasureIndex(int AMeasureIndex) const;
    TQXRange GetParagraphIndexRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    TQXRange GetParagraphRangeFromBasicRange(const TQXRange& ABasicIndexRange) const
    {
        return GetParagraphIndexRangeFromBasicIndexRange(ABasicIndexRange);
    }
    TQXRange GetParagraphIndexRangeFromLineIndexRange(const TQXRange& ALineIndexRange) const;
    TQXRange GetParagraphRangeFromLineRange(const TQXRange& ALineRange) const
    {
        return GetParagraphIndexRangeFromLineIndexRange(ALineRange);
    }
    TQXRange GetParagraphRangeFromMeasureRange(const TQXRange& AMeasureRange) const;
    TQXRange GetLineRangeFromParagraphRange(const TQXRange& AParagraphRange) const;
    QList<int> GetNonEmptyParagraphArrayFromParagraphRange(const TQXRange& AParagraphRange) const;
    int GetNonEmptyParagraphCountFromParagraphRange(const TQXRange& AParagraphRange) const
    {
        return int(GetNonEmptyParagraphArrayFromParagraphRange(AParagraphRange).size());
    }
    TQXRange GetNonEmptyParagraphRangeFromLineRange(const TQXRange& ALineRange) const;
    QList<float> GetParagrahGap_Range(const TQXRange& AParagraphIndexRange) const;
    // The selection's paragraphs; an empty selection gives the caret symbol's paragraph.
    TQXRange GetParagraphIndexRangeFromSelection() const;
    TQXRange GetParagraphRangeFromSelection() const;
    QList<int> GetNonEmptyParagraphArrayFromSelection() const;
    int GetNonEmptyParagraphCountFromSelection() const { return int(GetNonEmptyParagraphArrayFromSelection().size()); }
    TQXRange GetNonEmptyParagraphRangeFromSelection() const;
    QList<float> GetParagrahGap_FromSelection() const;
    bool FirstLineOfParagraph_IsAtSamePage(int Para1, int Para2) const;
    bool FirstLineOfParagraph_IsAtSamePage(const TQXRange& AParagraphRange) const;
    // (end paragraphs)

    // --- systems (Systems) ---
    // Build steps of Process_System, in this order.
    void System_GetLineRangeArray();
    void System_GetLineInfoArray();
    void System_GetMeasureInfoArray_Meter();
    // The tallest brace on the line's leading symbols (up to its first note); -1 when none.
    // ALineIndex_End is the last non-empty line the brace reaches.
    int System_FindBrace(int ALineIndex_From, int& ALineIndex_End, int& BraceStyle) const;
    // The lines of its page the brace spans; all -1 (style 0) when it cannot be placed.
    void System_GetBraceInfo(int ABrace, int& LineIndex_BraceStart, int& BraceStyle, int& LineIndex_BraceEnd) const;
    // From StartLineIndex on, the first braced line and the lines its brace joins; invalid when none.
    TQXRange System_FindSystem(int StartLineIndex, int& AttachBraceIndex) const;
    int System_GetSystemLineCount() const { return int(SystemLineInfoArray.size()); }
    int GetSystemLineCount() const { return System_GetSystemLineCount(); }
    bool System_CheckSystemLineIndex(int ASystemLineIndex) const
    {
        return ASystemLineIndex >= 0 && ASystemLineIndex < System_GetSystemLineCount();
    }
    bool System_CheckLineIndex(int ASystemLineIndex) const { return System_CheckSystemLineIndex(ASystemLineIndex); }
    bool System_CheckSystemLineRange(const TQXRange& ASystemLineRange) const;
    const TrecZvk4SystemLineInfoItem* System_GetLineInfoPtr(int SystemLineIndex) const;
    int GetSystemMeasureCount() const;
    int GetMaxPartCount() const;
    bool IsMultiParts() const;
    bool IsSinglePart_BySystemLineRangeArray() const;
    TQXRange System_GetLineIndexRange(int ASystemLineIndex) const;
    TQXRange System_GetSystemMeasureRangeFromSystemLineIndex(int ASystemLineIndex) const;
    int System_GetBraceFromSystemLineIndex(int ASystemLineIndex) const;
    int System_GetMaxMeasureCount(int ASystemLineIndex) const;
    int System_GetPartsCount_FromSystemLineIndex(int ASystemLineIndex) const;
    bool System_IsMultiParts(int ASystemLineIndex) const;
    bool System_IsSinglePart(int ASystemLineIndex) const;
    int System_GetLineIndex(int SystemLineIndex, int PartIndex) const;
    TQXRange System_GetBasicIndexRange(int SystemLineIndex, int PartIndex) const;
    // -1 beyond the part's own measures.
    int System_GetMeasureIndexFromSystemInfo(int SystemLineIndex, int PartIndex, int SystemMeasureIndex_WithinSystem) const;
    QList<int> System_GetMeasureArray(int SystemLineIndex, int SystemMeasureIndex_WithinSystem) const;
    int System_GetSystemLineIndexFromBrace(int ABrace) const;
    bool System_GetLineInfoFromLineIndex(int ALineIndex, int& LineIndexOfAllSystem, int& LineIndexOfThisSystem) const;
    int GetSystemLineIndexFromLineIndex(int ALineIndex) const;
    int System_GetSystemLineIndexFromLineIndex(int ALineIndex) const { return GetSystemLineIndexFromLineIndex(ALineIndex); }
    int GetSystemLineIndexFromBasicIndex(int ABasicIndex) const;
    int GetSystemLineIndexFromMeasureIndex(int AMeasureIndex) const;
    int GetPartIndexFromLineIndex(int ALineIndex) const;
    int GetPartIndexFromBasicIndex(int ABasicIndex) const;
    bool IsFirstPartFromLineIndex(int ALineIndex) const;
    bool IsFirstPartFromMBasicIndex(int ABasicIndex) const;
    bool System_IsMultiParts_FromLineIndex(int ALineIndex) const;
    bool System_IsMultiParts_FromBasicIndex(int ABasicIndex) const;
    bool IsSinglePartFromLineIndex(int ALineIndex) const;
    bool IsSinglePartFromLineRange(const TQXRange& ALineRange) const;
    bool IsSinglePartFromPargraphRange(const TQXRange& AParagraphRange) const;
    bool IsSinglePartFromMeasureIndex(int AMeasureIndex) const;
    int GetPartsCountFormLineRange(const TQXRange& ALineRange, bool& bAllWithSamePartCount) const;
    bool IsMultiPartFromLineRange_Detail(const TQXRange& ALineRange, TQXRange& SystemLineRange,
                                         int& MeasureCountOfFirstPart, int& PartCount) const;
    bool System_GetSystemInfoFromMeasureIndex(int AMeasureIndex, int& SystemLineIndex, int& SystemMeasureIndex_WithinSystem,
                                              int& SystemMeasureIndex_All, int& PartIndex) const;
    bool System_GetMeasureInfoFromMeasureIndex(int AMeasureIndex, int& MeasureIndexOfAllSystem, TrecZvk4Meter& Meter,
                                               int& MeasureIndexOfThisSystem) const;
    int System_GetSystemMeasureIndexFromMeasureIndex(int AMeasureIndex) const;
    int System_GetSystemMeasureIndexFromBasicIndex(int ABasicIndex) const;
    // -1 beyond the part's own measures.
    int System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(int SystemMeasureIndex_All, int PartIndex) const;
    TQXRange System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(const TQXRange& SystemMeasureIndexRange,
                                                                               int PartIndex) const;
    TQXRange System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(const TQXRange& SystemMeasureRange) const;
    TQXRange System_GetMeasureRangeFromSystemLineRange_ForMultiPart(const TQXRange& SystemLineRange) const;
    TQXRange System_GetSystemMeasureRangeFromMeasureRange(const TQXRange& AMeasureRange) const;
    TQXRange System_GetSystemMesaureRangeFromMeasureRange(const TQXRange& AMeasureIndexRange) const
    {
        return System_GetSystemMeasureRangeFromMeasureRange(AMeasureIndexRange);
    }
    int System_GetSystemLineIndexFromSystemMeasureIndex(int ASystemMeasureIndex) const;
    TQXRange System_GetSystemLineRangeFromSystemMeasureRange(const TQXRange& ASystemMeasureRange) const;
    TQXRange System_GetSystemLineRangeFromLineIndexRange(const TQXRange& ALineIndexRange) const;
    int System_GetPartsCount_FromSystemMeasureIndex(int SystemMeasureIndex) const;
    int System_GetMaxPartsCount_FromSystemLineRange(const TQXRange& SystemLineRange) const;
    // From the smallest to the largest part count; invalid for a bad range.
    TQXRange System_GetPartCountRange_FromSystemLineRange(const TQXRange& ASystemLineRange) const;
    bool System_IsMultiPart_FromSystemLineRange(const TQXRange& ASystemLineRange) const;
    bool System_IsSinglePart_FromSystemLineRange(const TQXRange& ASystemLineRange) const;
    bool System_IsSameSystemLine_ByMeasureIndex(int AMeasureIndex1, int AMeasureIndex2) const;
    bool SystemMeasure_IsAtLineStart(int ASystemMeasure) const;
    bool SystemMeasure_IsAtLineEnd(int ASystemMeasure) const;
    bool IsSinglePartFromSystemMeasureIndex(int ASystemMeasureIndex) const;
    bool IsSinglePartFromSystemMeasureRange(const TQXRange& ASystemMeasureRange) const;
    // The measures of parts 0, 1, 2 ... at the column, up to the first part without one.
    QList<int> System_GetMeasureArray_FromSystemMeasure(int SystemMeasureIndex_All) const;
    bool IsHidedRestSystemMeasure(int ASystemMeasureIndex) const;
    // (end systems)

    // --- repeat marks and repeat dots (Repeats) ---
    // The repeat kind of an attached mark: an often-used mark's own kind, or the kind an extend
    // item of one repeat glyph shows when bRecognizeExtendSymbol_Repeat (the play option, or
    // the value passed) is on; agitoHuanQi (0) for anything else.
    TZvk4AttachmentsGroupItemType_Often Attatch_GetRepeatSymbolType_DCDS(int AAttachIndex) const;
    TZvk4AttachmentsGroupItemType_Often Attatch_GetRepeatSymbolType_DCDS(int AAttachIndex,
                                                                         bool bRecognizeExtendSymbol_Repeat) const;
    // The barline closing the measure has a repeat style, a volta, or an attached mark of a
    // repeat kind (extend glyphs always read) or a volta item.
    bool BarlineHasRepeatSymbol(int AMeasure) const;
    // The measure a repeat mark drawn at PosX on the line belongs to: a measure-end mark to the
    // last measure whose centre lies left of it, a measure-start mark to the first whose centre
    // lies right of it. A mark beyond every centre takes the line's first (last) measure and
    // sets the matching flag; -1 for a bad or empty line.
    int GetMeasureIndexForRepeatSymbol_FromX(int ALineIndex, float PosX, bool bThisSymbolIsAtMeasureEnd,
                                             bool& bSymbolAtMeasureEndButPosXAtLineStart,
                                             bool& bSymbolAtMeasureStartButPosXAtLineEnd) const;
    // PosX is the right edge of the symbol for a measure-end mark, else its left edge.
    int GetMeasureIndexForRepeatSymbol_FromAttachIndex(int AAttachIndex, bool bThisSymbolIsAtMeasureEnd,
                                                       bool& bSymbolAtMeasureEndButPosXAtLineStart,
                                                       bool& bSymbolAtMeasureStartButPosXAtLineEnd) const;
    int GetMeasureIndexForRepeatSymbol_FromBasicIndex(int ABasicIndex, bool bThisSymbolIsAtMeasureEnd,
                                                      bool& bSymbolAtMeasureEndButPosXAtLineStart,
                                                      bool& bSymbolAtMeasureStartButPosXAtLineEnd) const;
    // The system measure of the mark's measure; a mark beyond the line's first (last) centre
    // moves to the column before (after) when that lies in ASystemMeasureRange. -1 when none.
    int GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(int AAttachIndex, bool bThisSymbolIsAtMeasureEnd,
                                                             const TQXRange& ASystemMeasureRange) const;
    int GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(int ABasicIndex, bool bThisSymbolIsAtMeasureEnd,
                                                            const TQXRange& ASystemMeasureRange) const;
    // The first system repeat-dots item on the system line's brace symbol whose centre lies
    // within one vertical unit of the brace line's digit middle.
    bool SystemLineIncludeRepeatDots(int ASystemLine, int& AttachIndexForFirstPartRepeatDot) const;
    // (end repeat marks)

    // --- brace geometry (BraceGeometry) ---
    // A brace as drawn: its anchor and offset, its top (extra line included), its bounds with
    // position and its record.
    struct TrecZvk5BraceBasicInfo
    {
        int AttachTo = -1;
        TGPPointF OffsetCoef{0.0f, 0.0f};
        float Top = 0.0f;
        TGPRectF BracketBounds;
        TrecZvk4SymbolAttachBrace SymbolRec;

        void SetToDefault();
        float GetBracketTop() const { return BracketBounds.Y; }
        // Between a square bracket's end and its barline; 0 for curly braces.
        float GetGapBetweenBarlineAndTop() const;
        float GetExtraLineLength() const { return SymbolRec.GetExtraLineLength(); }
        float GetTotalLength() const { return SymbolRec.GetTotalLength(); }
        bool HasExtraLine() const { return GetExtraLineLength() > 0.0f; }
        float GetBarlineTop() const;
        float GetBarlineBottom() const;
        float GetBracketTopBarlineTop() const;
        bool IsDirectionLeft() const { return SymbolRec.Direction == abdLeft; }
    };
    // The lines a brace covers, in page order: those under its extra line, then those under
    // its bracket.
    struct TrecZvk5BraceLineInfo
    {
        QList<int> LineArray_ExtraLine;
        QList<int> LineArray_Bracket;

        void SetToDefault();
        TQXRange GetLineRange_Bracket() const;
        TQXRange GetLineRange_Extraline() const;
        TQXRange GetLineRange_Total() const;
        int GetLine_FirstPart() const;
        int GetLine_LastPart() const;
        // The next-to-last line of the whole list; -1 with fewer than two.
        int GetLine_LastLastPart() const;
        int GetPartsCount_Bracket() const { return int(LineArray_Bracket.size()); }
        int GetPartsCount_Extraline() const { return int(LineArray_ExtraLine.size()); }
        int GetPartsCount_Total() const { return GetPartsCount_Bracket() + GetPartsCount_Extraline(); }
    };
    // False for an index that is no brace.
    bool GetBraceBasicInfo(int ABrace, TrecZvk5BraceBasicInfo& BraceInfo) const;
    // False when the lines at its barline top, bracket top or barline bottom are not found.
    bool GetBraceBasicInfoAndLineInfo(int ABrace, TrecZvk5BraceBasicInfo& BasicInfo,
                                      TrecZvk5BraceLineInfo& LineInfo) const;
    // The first non-empty line of the page whose barline bottom is at or below the y; -1 when none.
    int _GetBraceLineIndexFromBraceTop(int PageIndex, float Y_BraceTop) const;
    // The last non-empty line of the page whose barline top lies above the y; -1 when the y lies
    // above the first one.
    int _GetBraceLineIndexFromBraceBottom(int PageIndex, float Y_BraceBottom) const;
    // The line's barline top and bottom, moved outwards by a square bracket's gap.
    bool GetBracePosY_ForAutoPlacement(int ALineIndex, TZvk4AttachBraceStyle BraceStyle, float& BraceTopPos,
                                       float& BraceBottomPos) const;
    // The largest left width of the first symbols of the lines; lines without symbols are skipped.
    float LineRange_GetMaxLeftWidth(const TQXRange& ALineRange) const;
    // How far left of the lines' first symbols an automatically placed brace stands.
    float _GetBracePosX_ForAutoPlacement(const TQXRange& ALineRange) const;
    bool GetBracePosInfo_ForAutoPlacement_FromLineRange(const TQXRange& ALineRange, int PartCount_ForExtraLine,
                                                        TZvk4AttachBraceStyle BraceStyle,
                                                        TrecZvk4BracePosInfo& APosInfo_ForAutoPlacement) const;
    // Where the brace stands and where automatic placement over its system's lines would put it.
    bool GetBracePosInfo_FromBrace(int ABrace, TrecZvk4BracePosInfo& APosInfo_Now,
                                   TrecZvk4BracePosInfo& APosInfo_ForAutoPlacement) const;
    bool SystemBrace_GetYInfoFromLineInfo(const TQXRange& LineRange, int PartsCount_Extraline, bool bStyleIsZhiKuoHao,
                                          float& Length_Bracket, float& Length_Extraline, float& Y_BracketTop) const;
    // 0 the only brace at the start of its first line, 1 anchored there off the leading symbols,
    // 2 the tallest of several there, 3 another one or anchored on another line, 4 covering no
    // line, 5 a tall curly brace over one line; -1 otherwise.
    int GetBraceUsage(int ABrace) const;
    // (end brace geometry)

    // --- attachment queries (AttachQueries) ---
    // The attachment is drawn as a line; bVert: the line is vertical.
    bool Attachments_IsLineSymbol(TZvk4Symbol* ASymbol, bool& bVert) const;
    // The digit size attachments of the symbol are scaled to: a normal digit for a chord.
    TGPSizeF GetSymbolSize_ForAttachments_SpecialForChord(TZvk4Symbol* ASymbol) const;
    int FindAttachIndexOfShouFengQinChordType(int AttachTo) const;
    // The system brace whose first line is ALine; -1 when none.
    int FindSystemBraceAtLine(int ALine) const;
    bool BraceIsSystemBrace_FromGlyph(int ABrace, bool bIncludeGroupedBraceAndLineMiddleBrace,
                                      TrecZvk5BraceBasicInfo& BasicInfo, TrecZvk5BraceLineInfo& LineInfo) const;
    bool BraceIsSystemBrace_FromSystemLineInfo(int ABrace) const;
    // An attached text on a barline that draws the vertical line joining a system's barlines.
    bool Attach_IsSolidLineForSystem(int AAttachIndex) const;
    // (end attachment queries)

    // --- pages and page symbols (Pages) ---
    QList<TrecZvk4PageInfoItem> PageInfoArray;
    // At least 1: an empty score still has a page.
    int GetPagesCount() const;
    bool Page_CheckIndex(int APageIndex) const { return APageIndex >= 0 && APageIndex < GetPagesCount(); }
    bool Page_CheckIndex(const TQXRange& APageIndexRange) const;
    TQXRange Page_GetLineIndexRange(int APageIndex) const;
    // With bFullParagraph, paragraphs that begin before or go on after the page are left out.
    TQXRange Page_GetParagraphIndexRange(int APageIndex, bool bFullParagraph) const;
    int Page_GetLastParagraph(int APageIndex, bool bFullParagraph) const;
    TQXRange GetBasicIndexRangeFromPageIndex(int APageIndex) const;
    int GetPageIndexFromLineIndex(int ALineIndex) const;
    int GetPageIndexFromBasicIndex(int ABasicIndex) const;
    int GetPageIndexFromMeasureIndex(int AMeasureIndex) const;
    int GetPageIndexFromAttachIndex(int AAttachIndex) const;
    int GetPageIndexFromPageSymbolIndex(int APageSymbolIndex) const { return PageBuffer_GetPageIndex(APageSymbolIndex); }
    int GetPageIndexFromSymbol(const TZvk4Symbol* ASymbol) const;
    int GetPageIndexFromSymbolBufferIndex(const TrecZvk4SymbolBufferIndex& ASymbolBufferIndex) const;
    // Two lines on no page count as the same page.
    bool IsSamePage(int ALineIndex1, int ALineIndex2) const;
    bool IsSamePage(const TQXRange& ALineRange) const;
    TrecZvk4RectAtPage Page_GetSymbolBounds_RectAtPage(int AIndex) const;
    int PageBuffer_AddItem(PZvk4Symbol AItem);
    int PageBuffer_GetCount() const { return int(PageBuffer.size()); }
    int PageBuffer_GetLast() const { return PageBuffer_GetCount() - 1; }
    int PageBuffer_GetNewPosForAddSymbol() const { return PageBuffer_GetCount(); }
    bool PageBuffer_CheckIndex(int AIndex) const { return AIndex >= 0 && AIndex < PageBuffer_GetCount(); }
    TZvk4SymbolType PageBuffer_GetSymbolType(int AIndex) const;
    bool PageBuffer_IsMemo(int AIndex) const { return PageBuffer_GetSymbolType(AIndex) == sbstMemo; }
    bool PageBuffer_IsQRCode(int AIndex) const { return PageBuffer_GetSymbolType(AIndex) == sbstQRCode; }
    bool PageBuffer_IsTitleBlock(int AIndex) const { return PageBuffer_GetSymbolType(AIndex) == sbstTitleBlock; }
    // The return symbol that starts the first line more than 5 below the centre of the page title
    // block; -1 when that line starts otherwise, or for another symbol.
    int GetAttachPosForPageTitleBlock(int APageTitleBlock) const;
    QList<TrecZvk5PageTitleBlockInfoItem_WithAttachPos> GetPageTitleBlockInfoArray_WithAttachPos() const;
    // The page stored in the symbol's ".Page" item; -1 when it cannot be found.
    int PageBuffer_GetPageIndex(int ABufferIndex) const;
    QList<int> PageBuffer_GetAllPageSymbolsAtPage(int APageIndex) const;
    // Page 0 at (0, 0) when the item cannot be found.
    TrecZvk4PagePos PageBuffer_GetPageLocation(int ABufferIndex) const;
    // The ".Page" item a page symbol was made from; nullptr when it cannot be found.
    const struct TrecZvk4SectiontItemWithParseInfo_Page* GetSectionItemPtr_Page_WithParseInfo(int APageSymbolIndex) const;
    const struct TrecZvk4SectionItem_Page* GetSectionItemPtr_Page(int APageSymbolIndex) const;
    // Deletions of the ".Page" items of page symbols whose page no longer exists (with their
    // lines) and of the blank lines of the section; false when there is nothing to change.
    bool PageBuffer_CleanUpInvalidSectionItem(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    void GetDocInfo(TZvk4DocInfo& ADocInfo) const;
    void GetParam_For_GetTotalLineRect_ExtraCoefX(float& ExtraCoefX_Left, float& ExtraCoefX_Right) const;
    // (end pages and page symbols)

    // --- attachment buffer (AttachBuffer) ---
    // Takes the item's symbol and binds it to its basic symbol; the new attach index, or -1
    // (the symbol stays with the item) for a bad source index or no symbol.
    int Attach_AddItem(TrecZvk4AttachBufferItem& AItem);
    bool Attach_CheckIndex(int AIndex) const { return AIndex >= 0 && AIndex < Attach_GetCount(); }
    int Attach_GetCount() const { return int(AttachBuffer.size()); }
    int Attach_GetLast() const { return Attach_GetCount() - 1; }
    TZvk4SymbolType Attach_GetSymbolType(int AIndex) const;
    int Attach_GetBasicIndex(int AIndex) const;
    int Attach_GetBasicIndex2(int AIndex) const;
    // The attach indices whose basic symbol lies in the range, ascending; looked up in an index
    // by basic symbol that is rebuilt when the buffer's size changed.
    QList<int> Attach_GetIndexArrayFromBasicRange(const TQXRange& ABasicIndexRange) const;
    TZvk4Symbol* Attach_GetBasicSymbol(int AIndex) const;
    TZvk4Symbol* Attach_GetBasicSymbol2(int AIndex) const;
    TGPPointF Attach_GetOffset(int AAttachIndex) const;
    // The offset in normal digit widths and heights.
    TGPPointF Attach_GetOffsetCoef(int AAttachIndex) const;
    // The symbols bound to the basic symbol in attach order; of one kind unless sbstNone.
    QList<TZvk4Symbol*> Attach_GetAttachmentsArray(int ABasicIndex, TZvk4SymbolType AAttachType) const;
    QList<int> GetAttachIndexArray(int ABasicIndex) const;
    // The page of its basic symbol; -1 when none.
    int Attach_GetPageIndex(int AIndex) const;
    // Page 0 and (0, 0) for a bad index.
    TrecZvk4PagePos Attach_GetPagePos(int AAttachIndex) const;
    // Invalid when the symbol or its page is missing.
    TrecZvk4RectAtPage Attach_GetSymbolBounds_RectAtPage(int AIndex) const;
    int Attach_GetLastArticulation() const;
    int Attach_GetLastLyric() const;
    int Attach_GetLastAttachments() const;
    int Attach_GetNewPosForAddAttachments() const;
    bool Attach_IsArc(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstArc; }
    bool Attach_IsArticulation(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstArticulation; }
    bool Attach_IsFangZi(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstFangZi; }
    bool Attach_IsLyric(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstLyric; }
    bool Attach_IsAttachments(int AIndex) const { return SymbolType_IsAttachments(Attach_GetSymbolType(AIndex)); }
    bool Attach_IsAttachText(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachText; }
    bool Attach_IsText(int AIndex) const { return Attach_IsAttachText(AIndex); }
    bool Attach_IsAttachFangZi(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachFangZi; }
    bool Attach_IsAttachArc(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachArc; }
    bool Attach_IsAttachDynamic(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachDynamic; }
    bool Attach_IsAttachOften(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachOften; }
    bool Attach_IsAttachExtend(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachExtend; }
    // An extend symbol made of the one character AUnicode.
    bool Attach_IsAttachExtend(int AIndex, char16_t AUnicode) const;
    // An extend symbol of one character; AUnicode is that character, 0 when false.
    bool Attach_IsAttachExtend_Detail(int AIndex, char16_t& AUnicode) const;
    // The repeat-dots glyph drawn on the barlines of a system.
    bool Attach_IsRepeatDotsForSystem(int AIndex) const;
    bool Attach_IsAttachBranch(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachBranch; }
    bool Attach_IsAttachBrace(int AIndex) const { return Attach_GetSymbolType(AIndex) == sbstAttachBrace; }
    // The attached text at the index; nullptr for another kind or a bad index.
    const TZvk4SymbolAttachText* Attach_GetAttachText(int AIndex) const;
    // What an attached text states: the first meter and the key of its key-and-meters element,
    // its tempo; invalid parts otherwise (only texts that hold such elements are read).
    TrecZvk5MeterAndKeyAndTempo Attach_GetMeterAndKeyAndTempo(int AIndex) const;
    // Kinds of attached texts; false for other symbols and bad indices, outputs cleared first.
    bool Attach_IsAttachText_Arc(int AIndex, float& ALength, int& AStyle) const;
    bool Attach_IsAttachText_BarNumber(int AIndex, QString& AText, int& AFrameType) const;
    bool Attach_IsAttachText_BeatDrawing(int AIndex, TrecBeatDrawingData& Data) const;
    bool Attach_IsAttachText_ChordName(int AIndex, QString& aText) const;
    bool Attach_IsAttachText_Chord_SingleNote(int AIndex, TrecZvk4Pitch& APitch, TZvk4NoteSubStyle& ASubStyle) const;
    bool Attach_IsAttachText_ComplexPlay(int AIndex, TrecComplexPlay& AComplexPlay) const;
    // A complex-play text of a valid tempo kind.
    bool Attach_IsAttachText_ComplexPlay_TempoChange(int AIndex) const;
    bool Attach_IsAttachText_GeneralLine(int AIndex, TZvk4GeneralLineType& AType, bool& AbVert, float& ALength,
                                         QString& AText, TZvk4FangZiTextPos& ATextPos, bool& AbFangZiIsDown) const;
    bool Attach_IsAttachText_GeneralLine_Simple(int AIndex, bool& AbVert, float& ALength) const;
    bool Attach_IsAttachText_Grace(int AIndex, bool& AbIsRight, bool& AbIs8th,
                                   QList<TrecZvk4Pitch>& AGracePitches) const;
    bool Attach_IsAttachText_InsideMeasureSymbol(int AIndex, int& AType, float& ALength, QString& AText) const;
    bool Attach_IsAttachText_KeyAndMeters(int AIndex, TrecZvk4KeyAndMeters& AKeyAndMeters) const;
    // A key-and-meters element with a key and no meter.
    bool Attach_IsAttachText_KeyChange(int AIndex, TrecZvk4KeySignature& AKey) const;
    bool Attach_IsAttachText_LinesAndCurves(int AIndex, TrecLinesAndCurvesData& Data) const;
    bool Attach_IsAttachText_NormalText(int AIndex, QString& AText) const;
    bool Attach_IsAttachText_NoteWithCircle(int AIndex, QString& aText) const;
    bool Attach_IsAttachText_PartName(int AIndex, QString& sPartName) const;
    bool Attach_IsAttachText_PureNote(int AIndex, TrecZvk4MusicPureNote& APureNote) const;
    bool Attach_IsAttachText_Rectangle(int AIndex, TGPSizeF& ASize, bool& AbDashed, bool& AbFilled, int& ACorner,
                                       float& AStrokeWidth) const;
    bool Attach_IsAttachText_ScatterText(int AIndex, float& ALength, QStringList& AStrings) const;
    bool Attach_IsAttachText_SolidLine(int AIndex, bool& AbVert, float& ALength) const;
    bool Attach_IsAttachText_TaoDi_Auto(int AIndex, int& Unicode) const;
    bool Attach_IsAttachText_TaoDi_Custom(int AIndex, TrecCustomTaoDiData& Data) const;
    bool Attach_IsAttachText_Tempo(int AIndex, float& ATempo, TZvk4TempoIsType& ATempoIsType) const;
    bool Attach_IsAttachText_WaveLine(int AIndex, bool& AbVert, float& ALength, int& AType) const;

    // Arc symbols from ArcInfoArray, once the symbols have their horizontal places.
    void CreateArcs();
    // The whole arc, or its halves on the first and the last line; an item without symbol
    // keeps source -1.
    void _CreateAttachItemFromArcInfoItem(TrecZvk4ArcInfoItem& AArcInfoItem, bool& bWrap,
                                          TrecZvk4AttachBufferItem& AAttachItem_Full,
                                          TrecZvk4AttachBufferItem& AAttachItem_Left,
                                          TrecZvk4AttachBufferItem& AAttachItem_Right);
    // Writes the lines of the two ends; false (nothing else computed) when either is on no line.
    bool _CalcArcBasicInfo(TrecZvk4ArcInfoItem& AArcInfoItem, bool& bWrap, TZvk4SymbolArcShape& AArcShape,
                           TGPPointF& AArcOffset_Start, TGPPointF& AArcOffset_End, float& AArcLength_Full);

    // Tie chains across the lines of a part.
    bool HasLeftSemiSideArc_AtLineLastNote(int ALineIndex, int& LineLastNote) const;
    bool HasRightSemiSideArc_AtLineFirstNote(int ALineIndex, int& LineFirstNote) const;
    bool HasCrossLineTieSemiSideArc(int ALineIndex1, int ALineIndex2, int& Line1LastNote, int& Line2FirstNote) const;
    // The chain through the cross-line tie from the end of line 1 to the start of line 2.
    bool HasCrossLineTieArc_FromLineIndex1AndLineIndex2(int ALineIndex1, int ALineIndex2,
                                                        TrecZvk5TieArcInfoForMultiParts& AInfo) const;
    bool FindTieArc_WithAttachArc_Forward(int TieArc_Start, int AMaxNoteForTieEnd,
                                          TrecZvk5TieArcInfoForMultiParts& TieArcInfoForMultiParts) const;
    float TieArcInfoForMultiParts_GetDuration1(const TrecZvk5TieArcInfoForMultiParts& AInfo) const;
    float TieArcInfoForMultiParts_GetTotalDuration(const TrecZvk5TieArcInfoForMultiParts& AInfo) const;
    // (end attachment buffer)

    // --- lyric model (Lyrics) ---
    // Verses are the ".Words" verse records, read through the document buffer; what the build
    // placed is kept by the model too, so every query answers for this model only.
    // Places the verse's lyrics from FromIndex; LastIndex is the note of its last lyric or -1.
    void Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int LyricsVerseBufferIndex, int FromIndex, int& LastIndex);
    // A lyric symbol on the note, AVertLocation lyric lines below the first; its attach index or -1.
    int Lyric_Add(int ABasicIndex, const TrecZvk4SymbolLyric* APLyricSymbolRec, float ALyricsVerseVertLocation);

    int Lyric_GetVerseBufferCount() const;
    bool Lyric_CheckVerseBufferIndex(int AVerseBufferIndex) const;
    static bool Lyric_CheckVerseInfo(const TrecZvk4ABCParseInfo_Lyrics_Verse* APVerseInfo);
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Lyric_GetVerseBufferPtrFromVerseBufferIndex(int AVerseBufferIndex) const;
    int Lyric_GetVerseBufferIndexFromAttachIndex(int ALyric) const;
    int Lyric_GetVerseBufferPosFromAttachIndex(int ALyric) const;
    bool Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int ALyric, int& VerseIndex, int& BufferPos) const;
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Lyric_GetVerseBufferPtrFromAttachIndex(int ALyric) const;
    // APLyricInfo is nullptr when the position lies outside the verse's tokens.
    bool Lyric_GetDetailInfoFromAttachIndex(int ALyric, int& VerseBufferIndex, int& BufferPos,
                                            const TrecZvk4ABCParseInfo_Lyrics_Verse*& APVerseInfo,
                                            const TrecZvk4ABCParseInfo_Lyric*& APLyricInfo) const;
    const TrecZvk4ABCParseInfo_Lyric* Lyric_GetParseInfoPtrFromAttachIndex(int ALyric) const;
    TrecZvk4ABCParseInfo_Lyric Lyric_GetParseInfoFromAttachIndex(int ALyric) const;
    TrecZvk4SymbolPureLyricData Lyric_GetPureLyricData(int ALyric) const;
    TrecZvk4LyricVersePrefix LyricVerse_GetVersePrefix(int AVerseBufferIndex) const;
    const TrecZvk4ABCSectionCalcInfo_Lyrics* Lyric_GetSectionCalcInfoPtr() const { return &FLyricSectionCalcInfo; }

    // Ranges of verses and lyrics.
    TQXRange Lyric_GetAttachIndexRange() const;
    TQXRange Lyric_GetAttachIndexRangeFromVerseBufferIndex(int AVerseBufferIndex) const;
    TQXRange Lyric_GetBasicIndexRangeFromVerseBufferIndex(int AVerseBufferIndex) const;
    int Lyric_GetBasicIndexOfVerseStart(int AVerseBufferIndex) const;
    TQXRange Lyric_GetAttachIndexRange_FromBasicIndexRange(int AVerseBufferIndex, const TQXRange& ABasicIndexRange) const;
    TQXRange _Lyric_GetAttachIndexRangeFromBasicIndexRange(int AVerseBufferIndex, const TQXRange& ABasicIndexRange) const;
    TQXRange Lyric_GetBasicIndexRangeWithLyric_FromBasicIndexRange(int AVerseBufferIndex,
                                                                   const TQXRange& ABasicIndexRange) const;
    bool Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(int AVerseBufferIndex, int ALineIndex,
                                                             TQXRange& Range_BasicBuffer, TQXRange& Range_AttachBuffer,
                                                             TQXRange& Range_VerseBuffer) const;

    // Verse numbers and counts.
    TQXRange Lyric_GetVerseNumberRangeFromVerseBufferIndex(int AVerseBufferIndex) const;
    TQXRange Lyric_GetVerseNumberRangeFromAttachIndex(int ALyric) const;
    TQXRange Lyric_GetVerseNumberRange(const TQXRange& VerseStartBasicIndexRange) const;
    TQXRange Lyric_GetVerseNumberRange() const;
    int GetLyricVerseCountFromBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    int GetLyricVerseCountFromMeasureRange(const TQXRange& AMeasureRange) const;
    int GetLyricVerseCountFromSystemMeasureRange(const TQXRange& ASystemMeasureRange) const;
    void Lyric_GetInfo(int& VerseCount, int& LyricCount) const;

    // Lists of verse buffer indices; verses of one start note keep their buffer order.
    QList<int> Lyric_GetVerseArray(const TQXRange& ABasicIndexRange, int VerseNumber) const;
    QList<int> Lyric_GetVerseArrayFromStartNote(int ANote) const;
    QList<int> Lyric_GetVerseArray_AfterNote(int ANote, int VerseNumber) const;
    QList<int> Lyric_GetVerseArray_IncludeBasicIndex(int ABasicIndex) const;
    QList<int> Lyric_GetVerseArray_IncludedByBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    QList<int> Lyric_GetCompoundVerseArray() const;
    int Lyric_GetVerseCountFromStartNote(int ANote) const;
    int Lyric_GetVerseCount_IncludeBasicIndex(int ABasicIndex) const;

    // Tests of a verse.
    bool Lyric_VerseIsStartFromBasicIndex(int AVerseBufferIndex, int ABasicIndex) const;
    bool Lyric_VerseIsAfterBasicIndex(int AVerseBufferIndex, int ABasicIndex) const;
    bool Lyric_VerseIsBeforeBasicIndex(int AVerseBufferIndex, int ABasicIndex) const;
    bool Lyric_VerseIsBeforeBasicIndexRange(int AVerseBufferIndex, const TQXRange& ABasicIndexRange) const;
    bool Lyric_VerseIntersectsWithBasicIndexRange(int AVerseBufferIndex, const TQXRange& ABasicIndexRange) const;
    bool Lyric_BasicIndexRangeIsIncludeVerse(const TQXRange& ABasicIndexRange, int AVerseBufferIndex) const;
    bool Lyric_IsVerseStart_FromAttachIndex(int ALyric, int& VerseBufferIndex) const;

    // Finding lyrics and notes.
    int Lyric_Find(int AVerseBufferIndex, int ANote) const;
    int Lyric_FindPrev(int AVerseBufferIndex, int ANote) const;
    int Lyric_FindNext(int AVerseBufferIndex, int ANote) const;
    int Lyric_FindBasicIndexWithLyric(const TQXRange& ABasicIndexRange, bool bBackward) const;
    int Lyric_FindBasicIndexWithLyric(int AFrom, bool bBackward) const;
    int Lyric_GetFirstLyric(int ALineIndex, int AVerseNumber) const;
    int Lyric_GetFirstLyricAfterNote(int AVerseBufferIndex, int from) const;
    // The note the lyric after the one on `from` is expected on: past slurs and ties,
    // accompaniment and rests.
    int FindNextLyricPos(int from, int& NoteCountToSkip) const;
    // The note ordinal from the score start (for another symbol, that of the note before it).
    int Lyrics_GetNoteIndex(int ANote) const;
    // Notes in the whole score.
    int GetNoteOrdinalCount() const;
    int Lyrics_GetSkipNoteCount(int Note_From, int Note_To) const;
    bool Lyrics_GetRightLocation(int From, int To, int& BarlineCount, int& NoteCount) const;
    int Lyric_GetBasicIndexForAddNewVerse() const;

    // Texts.
    QString Lyric_GetLyricText_FromBasicIndexAndVerseNumber(int ABasicIndex, int AVerseNumber) const;
    // APassNotes: the MP3 synchronisation notes that count the passes of a note; none counts 0.
    QString Lyric_GetLyricText_FromBasicIndexAndPass(int ABasicIndex, int APass,
                                                     const TrecZvk6Mp3Tempo_AllNoteInfoArray* APassNotes = nullptr) const;
    QString Lyric_GetLyricText_FromVerseIndex(int AVerseBufferIndex) const;
    QString Lyric_GetLyricText_FromLyric(int ALyric) const;
    TQXRange Lyric_GetABCTextRange_All(int ALyric) const;
    TQXRange Lyric_GetABCTextRange_Text(int ALyric) const;
    TQXRange Lyric_GetABCTextRange_FromBasicIndexRange(int AVerseBufferIndex, const TQXRange& ABasicIndexRange) const;
    TQXRange Lyric_GetABCTextRange_VerseIndex(int AVerseBufferIndex) const;
    static TQXRange Lyric_GetABCTextRange_VersePrefix(const TrecZvk4ABCParseInfo_Lyrics_Verse* APVerseInfo);
    TQXRange LyricVerse_GetABCTextRange_VersePrefix(int AVerseBufferIndex) const;
    // Invalid for an empty text.
    TrecZvk4ABCParseInfo_Lyrics_Verse Lyric_MakeVerseParseInfo(const TrecZvk4LyricVerseInfo& ALyricVerseInfo) const;
    QString Lyric_GetABCTextOfVerse(const TrecZvk4LyricVerseInfo& ALyricVerseInfo, bool bNoReturn) const;
    QString Lyric_GetABCTextOfVerse_AutoRightLocation(const QString& ABCText_Lyrics,
                                                      const TrecZvk4HorzLocation& AHorzLocation) const;
    QString Lyric_GetABCText_FromBasicIndexRange(const TQXRange& ABasicIndexRange, int AVerseNumber, bool bWithPrefix,
                                                 bool bOcupy, QChar PadCharBeforeFirstLyric) const;
    // With bAutoRightLocate, gives every token the skip counts that put it on the next lyric note.
    void Lyrics_ReformatLyricsVerse(TrecZvk4ABCParseInfo_Lyrics_Verse& ALyricsVerse, bool bAutoRightLocate,
                                    bool bUseBarlineCountToSkip) const;

    // Compound verses on a line, vertical places, overlaps.
    int Lyric_FindBasicIndexPosForVerseSplit(int ALineIndex, int& CompoundVerseBufferIndex) const;
    int Lyric_FindBasicIndexPosForVerseCompound(int ALineIndex, int& CompoundVerseBufferIndex) const;
    bool Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(int ALineIndex, float& NewVertLocation) const;
    bool Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(int ALineIndex, float& NewVertLocation) const;
    // Either of the two above, by the line's field of the relocated verse.
    bool Lyric_GetCompoundVerseRelocate_Line(int ALineIndex, std::int32_t TrecZvk4LineInfoItem::*ARelocatedVerse,
                                             float& NewVertLocation) const;
    float Lyric_GetActualVerseVertLocation(int AVerseBufferIndex, int ALineIndex) const;
    float Lyric_GetActualVertLocationFromLyric(int ALyric) const;
    QList<int> Lyric_GetOverlayLyricArray(int ALyric) const;
    QList<TrecZvk4RulesCheckItem_LyricOverlap> Lyric_GetOverlayInfoArray(int VerseNumber) const;
    // (end lyric model)

    // --- layout pipeline, horizontal spacing, line breaking (layout/) ---
    void GetAllSymbolBoundsInfo();
    void UpdateAllAttachSymbolsPos();
    // Room for lyrics: Delta_AW is how much wider the symbols from the lyric note up to the next
    // lyric note must be for their lyrics to keep the document's gap; true when it is more than
    // 0.01. Lyric_CheckAllOcupy widens the symbol before each next lyric note (unless its
    // coefficient is locked) by that much; true when it widened any.
    bool _Lyric_CheckOcupy(int ABasicIndexFrom_WithLyric, int& ABasicIndexNext_WithLyric, float& Delta_AW) const;
    bool Lyric_CheckAllOcupy();
    // Layout steps: attached arcs and brackets that wrap to the next line reach its edges.
    void ProcessAutoAlign_WrappedAttachArcs();
    void ProcessAutoAlign_WrappedAttachFangZis();

    // --- volta brackets of the voice (FangZis, model/) ---
    // Layout step: the brackets from the volta marks of the barlines, once the lines are known.
    void GetFangZiInfoArray();
    // Layout step: a bracket symbol (or its two parts) for every item of FangZiInfoArray.
    void CreateFangZis();
    void _CreateAttachItemFromFangZiInfoItem(int FangZiInfoItemIndex, TrecZvk4AttachBufferItem& AAttachBufferItem_Full,
                                             TrecZvk4AttachBufferItem& AAttachBufferItem_Left,
                                             TrecZvk4AttachBufferItem& AAttachBufferItem_Right);
    // The label of a bracket symbol, from its first-line part; empty when there is none.
    QString GetFangZiText(int AFangZi) const;
    int GetAttachIndexOfFangZiLeftHeader(int AFangZi) const;
    // Attached volta symbols bound to the basic index that are not (are) last-line parts.
    QList<int> GetAttachFangZiArray_StartsWith(int ABasicIndex) const;
    QList<int> GetAttachFangZiArray_EndsWith(int ABasicIndex) const;
    int FangZiInfoArray_GetItemIndex_FromStartMeasure(int AStartMeasure) const;
    int FangZiInfoArray_GetItemIndex_FromEndMeasure(int AEndMeasure) const;
    int FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(const TQXRange& AMeasureRange) const;
    // The measure a new bracket at the basic index starts at; -1 when there is none.
    int FangZi_GetStartMeasureFromBasicIndex(int ABasicIndex) const;
    // One more than the largest verse of the bracket that ends just before; 1 without one.
    int FangZi_GetNewVerseNumber_FromStartMeasure(int AStartMeasure_ForNewFangZi) const;
    int FangZi_GetNewVerseNumber_FromBasicIndex(int ABasicIndex) const;
    int FangZi_GetNewVerseNumber_FromCaret() const;
    // Where the first-line part of a wrapped bracket ends and its last-line part starts.
    int _LeftFangZi_GetEndPos(int AStartMeasure, TZvk4FangZiContinueType_Left AType) const;
    int _RightFangZi_GetStartPos(int AEndMeasure, TZvk4FangZiContinueType_Right AType) const;

    // --- temporary voices aligned with the main voice (AttachBranchAlign, layout/) ---
    // Once pages exist: every temporary voice set to align takes the spacing and the offset
    // from its note that put its notes at the main notes sounding with them.
    void ProcessAutoAlign_AttachBranches();
    // The voice's spacing (one item per symbol of the voice, in its own digit widths at its own
    // scale) and its offset from its note in the note's digit widths; the new method pairs the
    // points that sound together and scales the voice between them, the old one places each
    // symbol at the beat it sounds on. False, with empty info and offset 0, for an index that
    // holds no voice, a note in no measure or in one without notes, or a voice without notes.
    bool GetBranchAlignBranchInfo(int AAttachBranch, bool bUseNewMethod, TrecSymbolAutoAlignInfo& SymbolAlignInfo_Branch,
                                  float& NewOffsetCoefX);
    // Both at the voice's full size; the new method falls back to the old one with fewer than
    // two pairs or none for the voice's first note.
    bool GetBranchAlignBranchInfo_NewMethod(int AAttachBranch, TrecSymbolAutoAlignInfo& SymbolAlignInfo_Branch,
                                            float& NewOffsetCoefX);
    bool GetBranchAlignBranchInfo_OldMethod(int AAttachBranch, TrecSymbolAutoAlignInfo& BranchAlignInfo,
                                            float& NewOffsetCoefX);
    // The reverse: the main voice's spacing over the measures the voice covers, so that the main
    // points stand as far apart as the voice's points drawn; false without pairs.
    bool GetMainAlignInfoFromAttachBranch(int AAttachBranch, TrecSymbolAutoAlignInfo& AlignInfo_Main);
    // Every item that is not the default sets its symbol's coefficient, and a note's dash
    // spacing unless the item's is all zero.
    void UpdateAWCoefFromAlignInfo(const TrecSymbolAutoAlignInfo& AlignInfo_Main);
    // The points of AMainMeasureCount main measures from AMainMeasure and of the voice's
    // measures from ABranchMeasure that sound at one time, measure by measure: the closing
    // barlines when both measures have one, and each main note and dash with the voice's note or
    // dash that starts there.
    void AttachBranch_GetNotePairsOfMeasures(const TrecZvk4AttachBranchData& AData, int AMainMeasure,
                                             int AMainMeasureCount, int ABranchMeasure,
                                             TrecNotePairArray_NeedAlign& APairs) const;
    // (end temporary voices aligned)

    // Spacing coefficients (in digit widths of each symbol's own style) and widths (mm).
    void AutoSetAWCoef();
    float _AutoGetAWCoef(const struct TrecZvk4HorzSpacingInfoForGetAW& AInfo) const;
    static float _GetAWCoefFromDV(float ADV);
    // AHorzSpacingFavorite 255 uses the document's own parameters; zeros without a successor.
    void GetAutoAWCoef_FromBasicIndex(int ABasicIndex, int AHorzSpacingFavorite, float& AWCoef_Auto,
                                      float& AWCoef_NoGap, float& AW_Auto, float& AW_NoGap) const;
    void GetAutoAWCoef_FromNoteRange(const TQXRange& ANoteRange, int AHorzSpacingFavorite, float& AWCoefSum_Auto,
                                     float& AWSum_Auto) const;
    void GetAutoAWCoef_FromNoteRange_Detail(const TQXRange& ANoteRange, int AHorzSpacingFavorite,
                                            float& AWCoefSum_Auto, float& AWSum_Auto, QList<float>& AWCoefArray,
                                            QList<float>& AWArray) const;
    void GetNoGapAWCoef(int ABasicIndex, float& AWCoef_NoGap, float& AW_NoGap) const;
    float _GetAWCoefSum_Range(const TQXRange& ABasicIndexRange) const;
    // The symbols whose coefficients make up the measure's width.
    TQXRange GetBasicIndexRange_ForChangeAWCoef_FromMeasure(int AMeasureIndex) const;
    float _GetAWSum_Measure_WithAccompSmallNoteStyle(int AMeasureIndex) const;
    float _GetAWSum_Range(const TQXRange& ABasicIndexRange) const;
    // Left part (indent or first symbol's left width) plus the last symbol's right width.
    float _GetLeftWidthPlusRightWidth_Range(const TQXRange& ABasicIndexRange) const;
    float _GetTotalWidth_Range(const TQXRange& ABasicIndexRange) const;
    float _GetTotalWidthFromMeasureIndexRange(const TQXRange& AMeasureIndexRange) const;
    float _GetTotalFixedWidth_Range(const TQXRange& ABasicIndexRange, bool bIgnoreLockedAW) const;
    float Layout_GetTotalWidth(int ALineIndex) const;
    float Layout_GetTotalWidth_2(int ALineIndex) const { return Layout_GetTotalWidth(ALineIndex); }
    float Layout_GetFixedWidth(int ALineIndex, bool bIgnoreLockedAW) const;
    float Layout_GetFixedWidth_2(int ALineIndex) const;
    float Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth_FromMeasureRange(const TQXRange& AMeasureRange,
                                                                               bool bIgnoreLockedAWCoef) const;
    float Layout_GetMeasureWidth_NoLeftWidthAndRightWidth_FromMeasureRange(const TQXRange& AMeasureRange) const;
    void UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF& FirstSymbolRefPt);
    // Unlocking every barline of the range (of the selection, or of the whole voice when the
    // selection is empty) whose coefficient is locked below 0.1; false when there is none, and
    // while a symbol is highlighted. NewSelection is the empty selection on success.
    bool Layout_UnlockBarlineAW_WhenOverlap_Range(const TQXRange& ABasicIndexRange,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                             TrecZvk4Selection& NewSelection) const;

    // Line breaking and justification.
    void GetLineRangeArray();
    void LineInfoArray_GetBasicIndexRange() {}
    void AdjustAWCoefToFitLayoutWidth();
    // The factor that justification applies for total width T and fixed width F; 1 when
    // nothing can stretch.
    static float GetJustifyFactor(float ALayoutWidth, float ATotalWidth, float AFixedWidth);
    float Layout_GetLineGapX_Measure(int AMeasureIndex) const;
    float Layout_GetLineGapX_Line(int ALineIndex) const;
    float Layout_GetLineRight(int ALineIndex) const;
    float Layout_GetLineLeft(int ALineIndex) const;
    bool Layout_GetLineWidthData(int ALineIndex, float& WidthErr, float& TotalWidth, float& FixedWidth,
                                 float& MiddleWidth, float& LeftWidth, float& RightWidth, float& Indent) const;
    // The edits that put every laid-out line of the ".Voice" text on a text line of its own;
    // false when there is nothing to change.
    bool FormatABCText_SectionVoice_Wrap(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end layout pipeline, horizontal spacing, line breaking)

    // --- beat position to page x (layout/) ---
    // The page x (mm) of a beat position (quarters from the measure's start), the note sounding
    // then (-1 when none) and, for a note with dashes, the position within it (else 0). 0 and -1
    // for a negative position, a bad measure or a measure without notes. Not for the every-beat
    // jump modes: their callers truncate the position and ask with ipmSmooth_Exactly.
    float GetPagePosXFromBeatPos(int AMeasureIndex, float ABeatPos, int& APlayingNote,
                                 float& BeatPosWithinPlayingNote, bool bNoGapAtFullBeat,
                                 const TrecIndicatorPos& IndicatorPos) const;
    // In the part's measure of the system measure (part 0 when the part has none); with
    // MyPartIndex < 0 in the part whose playing point lies furthest (the first on a tie).
    float GetPagePosXFromBeatPos_FromPartIndex(int MyPartIndex, int ASystemMeasure, float ABeatPosWithinMeausre,
                                               int& APlayingNote, bool bNoGapAtFullBeat,
                                               const TrecIndicatorPos& IndicatorPos) const;
    // The beat unit at the index in quarters: 0.5, 1.5 or 1.
    float GetUCDV_4th(int from) const;
    // Where the measure's notes end on the page: the left edge of the next measure's first note,
    // or at a line end (or before a measure without notes) the right edge of its last symbol.
    float BeatPosToX_GetMeasureEndX(int AMeasureIndex) const;
    // The averaged modes: x moving evenly through the beat, or the measure, of the playing note.
    float BeatPosToX_AverageBeat(int AMeasureIndex, float ABeatPos, int APlayingNote) const;
    float BeatPosToX_AverageMeasure(int AMeasureIndex, float ABeatPos) const;
    // (end beat position to page x)

    // --- vertical layout of lines and page breaking (layout/) ---
    // Layout steps, in this order (all symbol bounds are recomputed between the third and fourth).
    void LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    void LineInfoArray_Get_VertOffset_FirstLyricLine();
    void AdjustLyricsVertPos();
    void LineInfoArray_GetBounds_SingleLine();
    void LineInfoArray_GetBaselineY();
    // y of the lyric verse relative to the line's baseline; 0 for a bad line.
    float LineInfoArray_Get_VertOffset(int LineIndex, int VerseNumber) const;
    QList<int> AlignLines_GetLinesFromLineRange(const TQXRange& ALineRange) const;
    // True when the selected lines hold no empty line and every non-empty one ends with a return.
    bool AdjustSelectionLineGap_Check(bool& bHasEmptyLine, bool& bHasNoReturnLine) const;
    // Page breaking steps, in this order.
    void SingleLineToSinglePage();
    void GetPageRangeArray();
    void PageInfoArray_GetIndexRange();
    void SinglePageToMultiPage();
    void GetPageInfoArray();
    // (end vertical layout of lines and page breaking)

    // --- underline connections (layout/) ---
    // The connection status of every note of the range.
    void _UnderlineConnect_Update(const TQXRange& ABasicIndexRange);
    // The connected groups of notes, as basic ranges in order.
    QList<TQXRange> _UnderlineConnect_GetInfoArray_Notes(const TQXRange& ABasicIndexRange) const;
    // The beam rectangles on the page, level 0 first; the range lies on one line.
    QList<TGPRectF> _UnderlineConnect_GetRectArray_Notes(const TQXRange& ABasicIndexRange) const;
    // The extender rectangles on the page of the lyrics sung on notes of the range, one colour
    // per rectangle (that of the first lyric of its run). The lyrics are updated first.
    QList<TGPRectF> _UnderlineConnect_GetRectArray_Lyrics(const TQXRange& ABasicIndexRange,
                                                          QList<TGPColor>& ColorArray) const;
    // (end underline connections)

    // --- page drawing and decorations (layout/) ---
    // The attachments of the page's basic range in the top or the bottom drawing layer, updated
    // and in buffer order.
    QList<TZvk4Symbol*> Attach_GetPageLayerSymbols(const TQXRange& APageBasicRange, bool bTop);
    // The panel to clip against (none without clipping) and the page of the range's first
    // symbol; false when clipping is asked and that symbol lies on no page.
    bool Draw_GetClipPanel(const TQXRange& ABasicIndexRange, bool bUseClip, TZvk4ScorePanelGeometry*& APanel,
                           int& APageIndex) const;
    // The panel the screen drawing asks which pages and symbols are visible, and the page
    // images it keeps; set by the host before drawing, either may be unset.
    TZvk4ScorePanelGeometry* ScorePanel = nullptr;
    const TrecZvk4PageImages* PageImages = nullptr;

    // Every visible page of the panel onto the current destination graphics.
    void Draw_AllSymbols_ToDisplay_3();
    // The one page walk, for screen, printer, bitmaps and PDF: the layers of a page onto a
    // device already placed at the page's top-left corner, in the order the device's traits
    // ask for (the watermark first or last), each announced to the device. With bUseClip the
    // symbols outside the panel's clip rectangle are left out.
    void Draw_PageToDevice(IZvk4DrawDevice& ADevice, int APageIndex, const TrecZvk4DrawOptions& Options,
                           bool bUseClip, const TGPRectF& ClipRect_View);
    // The walk's steps; the Draw_*_2 and Draw_*_ToPdf names draw them onto graphics or onto
    // the current PDF page.
    void Draw_Basic_ToDevice(IZvk4DrawDevice& ADevice, const TQXRange& ABasicIndexRange, bool bUseClip,
                             const TGPRectF& ClipRect_View);
    void Draw_Basic_ToDevice(IZvk4DrawDevice& ADevice, int ALineIndex, bool bUseClip, const TGPRectF& ClipRect_View);
    void Draw_Attach_ToDevice(IZvk4DrawDevice& ADevice, const TQXRange& ABasicIndexRange, bool bUseClip,
                              const TGPRectF& ClipRect_View);
    void Draw_Attach_ToDevice(IZvk4DrawDevice& ADevice, int ALineIndex, bool bUseClip, const TGPRectF& ClipRect_View);
    // Beams in one colour: snapped to pixels where the device can, else filled (as script
    // lines under script digits where the device's traits ask for them).
    static void Draw_Underlines_ToDevice(IZvk4DrawDevice& ADevice, const QList<TGPRectF>& AUnderlineRectArray,
                                         TGPColor AColor);
    // The i-th bar in the i-th colour, as many bars as colours.
    static void Draw_Underlines_ToDevice(IZvk4DrawDevice& ADevice, const QList<TGPRectF>& AUnderlineRectArray,
                                         const QList<TGPColor>& AColorArray);
    void Draw_PageSymbol_ToDevice(IZvk4DrawDevice& ADevice, int APageSymbolIndex);
    void Draw_TitleBlock_ToDevice(IZvk4DrawDevice& ADevice, TGPColor AColor_Title, TGPColor AColor_Other);
    // One page; g is already translated to the page's top-left corner.
    void Draw_AllSymbolsToPage_3(IGPGraphics* g, int APageIndex, const TrecZvk4DrawOptions& Options, bool bUseClip,
                                 const TGPRectF& ClipRect_View);
    void Draw_Basic_2(IGPGraphics* g, const TQXRange& ABasicIndexRange, bool bUseClip, const TGPRectF& ClipRect_View);
    void Draw_Basic_2(IGPGraphics* g, int ALineIndex, bool bUseClip, const TGPRectF& ClipRect_View);
    void Draw_Attach_2(IGPGraphics* g, const TQXRange& ABasicIndexRange, bool bUseClip, const TGPRectF& ClipRect_View);
    void Draw_Attach_2(IGPGraphics* g, int ALineIndex, bool bUseClip, const TGPRectF& ClipRect_View);
    static void Draw_Underlines_2(IGPGraphics* g, const QList<TGPRectF>& AUnderlineRectArray, TGPColor AColor);
    static void Draw_Underlines_2(IGPGraphics* g, const QList<TGPRectF>& AUnderlineRectArray,
                                  const QList<TGPColor>& AColorArray);
    void Draw_PageSymbol_2(IGPGraphics* g, int APageSymbolIndex);
    void Draw_TitleBlock_2(IGPGraphics* g, TGPColor AColor_Title, TGPColor AColor_Other);
    // The pieces a line is drawn in: in highlighted mode every accompaniment part apart.
    QList<TQXRange> Draw_GetLinePieces(int ALineIndex) const;

    // Page decorations.
    void DrawPageNumber_3(IGPGraphics* g, int APageIndex, bool bForAuxInfo, bool bForPdf, bool bForPreview,
                          const QString& ForPreview_PageNumberText, int ForPreview_PageNumberLocationType,
                          const TGPSizeF& ForPreview_PageSize);
    void DrawAnyImage(IGPGraphics* g, int APageIndex, bool bForBottom, bool bForPdf);
    void DrawSignMarker(IGPGraphics* g, bool bForPdf);
    static void CreateWM();
    static void DrawWM(IGPGraphics* g, bool bForPdf);
    // The decorations onto a device; the names above draw onto graphics, or with bForPdf
    // onto the current PDF page.
    void DrawPageNumber_ToDevice(IZvk4DrawDevice& ADevice, int APageIndex, bool bForAuxInfo, bool bForPreview,
                                 const QString& ForPreview_PageNumberText, int ForPreview_PageNumberLocationType,
                                 const TGPSizeF& ForPreview_PageSize);
    void DrawAnyImage_ToDevice(IZvk4DrawDevice& ADevice, int APageIndex, bool bForBottom);
    void DrawSignMarker_ToDevice(IZvk4DrawDevice& ADevice);
    static void DrawWM_ToDevice(IZvk4DrawDevice& ADevice);
    // (end page drawing and decorations)

    // --- auxiliary marks of the screen (AuxInfo) ---
    // The marks of one page in page coordinates (g at the page's origin), as References.AuxInfo
    // chooses; lines outside ScoreArea get none.
    void Draw_AuxInfo_3(IGPGraphics* g, int APageIndex);
    void Draw_BarNumberAndLineNumber(IGPGraphics* g, int ALineIndex, bool bBarNumber, bool bLineNumber);
    // "*" at every symbol with a locked spacing coefficient: of the whole model on the destination
    // graphics in view coordinates, or of one line in page coordinates.
    void DrawAWCoefLockedIndicator();
    void DrawAWCoefLockedIndicator_Line(IGPGraphics* g, int ALineIndex);
    // On the destination graphics in view coordinates: the ends of A4 pages on a single long page
    // and the forced page breaks.
    void DrawPageBreakMarker();
    // The y of each A4 page end on a single long page of this size; none unless the score has
    // one page, the paper is 210 mm wide and longer than 297 mm, and the A4 step is above 0.
    static QList<float> PageBreakMarker_GetA4GuideArray(int APageCount, float APaperWidth, float APaperHeight,
                                                        float AMarginTop);
    // A dashed link from a highlighted attachment to its note, in view coordinates.
    void DrawHighlightSymbolIndicator();
    // Measure numbers of the song in a custom play order; the selected ones in red, with the
    // repeat count left of the first.
    void _Draw_SongBarlineNumber_FromSongIndex(int ASongIndex, const TQXRange& SelectedSystemeasureRange_WithinSong,
                                               int APageIndex, bool bSmallStyle, IGPGraphics* g);
    void _Draw_SongBarlineNumber_FromMeasureIndex(int AMeasureIndex, IGPGraphics* g, int APageIndex, bool bSmallStyle,
                                                  bool bSelected, int RepeatCount);
    void _DrawCustomPlayPieceData_MeasureRangeArea_FromSongIndex(int ASongIndex,
                                                                 const TrecZvk5CustomPlayOrderItem& APieceData,
                                                                 int APageIndex, IGPGraphics* g);
    // The page of AttachTo drawn into g in the given colours with AttachSymbolToEdit on top, for
    // an attachment dialog's preview; the destination graphics and AuxInfo stay as they were.
    void ForPreview_DrawBackgroundAndSymbol(IGPGraphics* g, const TGPPointF& Translate, float Scale,
                                            TZvk4Symbol* AttachSymbolToEdit, int AttachTo, int AttachIndex,
                                            TGPColor Color_HidedSymbol, TGPColor Color_BackGround,
                                            TGPColor Color_AttachSymbol, TGPColor Color_AttachToSymbol,
                                            const TrecZvk4References_AuxInfo& AuxInfo, bool bDrawAttachLine);
    // The symbols of the range with their lyrics, grown by 0.2 digit widths; zero when invalid.
    TGPRectF ForExportEmf_GetFrameRect(const TQXRange& ABasicIndexRange);

    // Rules-check marks. The bar number in the colour of its measure's duration verdict, with a
    // frame round the notes of a big error.
    void Draw_RulesCheckIndicator_BarNumber(IGPGraphics* g, int AMeasureIndex);
    void _Draw_RulesCheckIndicator_Bounds(IGPGraphics* g, const TGPRectF& Bounds, float Delta);
    // A frame (Delta 1) round the symbol, or an underline 1 mm below it at least 3 mm long.
    void _Draw_RulesCheckInicator_FromSymbol(IGPGraphics* g, TZvk4Symbol* ASymbol, bool bFrame);
    // The marks of findings, drawn in this order by the page's marks; all but the clicked-item
    // mark need bShowRulesCheckMarker.
    void Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(IGPGraphics* g);
    void Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(IGPGraphics* g);
    void Draw_RulesCheckIndicator_TitleBlock_Tempo(IGPGraphics* g);
    void Draw_RulesCheckIndicator_Lyric_Locate(IGPGraphics* g, int ALineIndex);
    void Draw_RulesCheckIndicator_Lyric_Overlap(IGPGraphics* g, int ALineIndex);
    void Draw_RulesCheckIndicator_AttachBrace(IGPGraphics* g, int ALineIndex);
    void Draw_RulesCheckIndicator_Barline(IGPGraphics* g, int ALineIndex);
    void Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(IGPGraphics* g, int ALineIndex);
    void Draw_RulesCheckIndicator_Arc(IGPGraphics* g, int ALineIndex);
    void Draw_RulesCheckIndicator_OutOfPage_PageSymbol(IGPGraphics* g, int APageIndex);
    void Draw_HealthCheckupIndicator(IGPGraphics* g, int APageIndex);

    // --- caret, selection and highlight (Caret) ---
    TrecZvk4Selection Selection_Get() const { return InternalStatus.Selection; }
    void Selection_Set(const TrecZvk4Selection& ASelection) { InternalStatus.Selection = ASelection; }
    void Selection_Clear();
    bool Selection_IsEmpty() const;
    TQXRange Selection_GetBasicRange() const;
    TrecZvk4CaretPos_Index Selection_GetCaretPos() const;
    TrecZvk4Selection Selection_GetEmpty() const;
    // Collapsed to the tail: the caret after the last selected symbol.
    TrecZvk4Selection Selection_GetNewSelectionForClear() const;
    TrecZvk4Selection Selection_GetNewSelectionAfterInsertSymbol() const;
    void Selection_SetFromBasicIndexRange(const TQXRange& ABasicIndexRange);
    TrecZvk4Selection GetSelectionForBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    TrecZvk4Selection GetSelectionForAll() const;
    TrecZvk4Selection GetSelectionFromHighlight() const;
    static TrecZvk4Selection MakeSelection_FromBasicIndexRange(const TQXRange& ABasicIndexRange);
    // The default selection unless the lines (paragraphs) exist; else over all their symbols.
    TrecZvk4Selection MakeSelection_FromLineIndexRange(const TQXRange& ALineIndexRange) const;
    TrecZvk4Selection MakeSelection_FromParagraphRange(const TQXRange& AParagraphRange) const;
    // The selection in document text: an empty selection gives the insert position at the caret.
    TQXRange Selection_GetABCTextRange() const;
    // An empty selection gives all lines (bAllDocWhenNoSelection) or the caret's line.
    TQXRange Selection_GetLineRange(bool bAllDocWhenNoSelection) const;
    // Leading barlines and line breaks and trailing line breaks do not count; invalid when
    // nothing else is selected.
    TQXRange Selection_GetMeasureRange(bool bAllDocWhenNoSelection) const;
    // An empty selection gives the caret's paragraph.
    TQXRange Selection_GetParagraphRange() const;
    // Repairs a selection that no longer fits the buffer (with bCorrect); false when it did not fit.
    bool Selection_Check(bool bCorrect);
    // A caret never stays right of a line break.
    void _Selection_Check();

    int GetCaretEditPos() const;
    int GetCaretRightPos() const { return InternalStatus.Selection.GetCaretRightPos(); }
    int GetCaretLeftPos() const { return InternalStatus.Selection.GetCaretLeftPos(); }
    int GetBasicIndexOfCaret() const { return GetCaretEditPos(); }
    int GetBasicIndexOfCaretOrSelectionStart() const;
    int GetSongOfCaret() const;
    int GetParagraphIndexOfCaret() const;
    int GetLineIndexOfCaret() const;
    int GetPageIndexOfCaret() const;
    int GetMeasureIndexOfCaret() const;
    TrecZvk4Meter GetMeterForCaretPos() const;
    TZvk4Symbol* GetSymbolOfCaret() const;
    int GetBasicIndexOfHighlight() const;

    TrecZvk4Highlight Highlight_Get() const { return InternalStatus.Highlight; }
    bool Highlight_IsEmpty() const;
    bool Highlight_IsBasic() const { return InternalStatus.Highlight.BasicIndex >= 0; }
    bool Highlight_IsPage() const { return InternalStatus.Highlight.PageSymbolIndex >= 0; }
    int Highlight_GetBasicIndex() const;
    int Highlight_GetAttachIndex() const;
    int Highlight_GetPageSymbolIndex() const { return InternalStatus.Highlight.PageSymbolIndex; }
    TZvk4Symbol* Highlight_GetSymbol() const;
    TZvk4SymbolType Highlight_GetSymbolType() const;
    // Basic symbols give their core text (without arc marks); invalid without a highlight.
    TQXRange Highlight_GetABCTextRange() const;
    // Where a new page symbol goes: the centre of the visible part of the page-mode page;
    // (0, 0) when that page is not in view.
    TGPPointF PageMode_GetNewSymbolPos() const;
    // --- page-symbol edits (editing/) ---
    // The page position at the centre of the score view; a centre in a gap between pages
    // tries the point one page gap up and left; page 0 at the centre of the paper when that
    // lies on no page either.
    TrecZvk4PagePos PageMode_GetPagePosOfScoreCenter() const;
    void Highlight_Set(const TrecZvk4Highlight& AHighlight);
    void Highlight_SetToBasic(int ABasicIndex);
    void Highlight_SetToAttach(int AAttachIndex);
    void Highlight_SetToPage(int APageSymbolIndex);
    void Highlight_SetFromSymbolBufferIndex(const TrecZvk4SymbolBufferIndex& AIndex);
    void Highlight_Clear();
    void Highlight_Clear_Basic();
    void Highlight_Clear_Attach();
    void Highlight_Clear_Page();
    // Switches the highlighted flag on for the highlighted symbol only.
    void Highlight_Update();
    static void LastNonEmtpyHighlight_Update(const TrecZvk4Highlight& AHighlight);
    static TrecZvk4Highlight LastNonEmtpyHighlight_Get();
    // Back to the start-of-run state (basic symbol 0).
    static void LastNonEmtpyHighlight_Reset();
    bool Highlight_IsNote() const { return Basic_IsNote(Highlight_GetBasicIndex()); }
    bool Highlight_IsBarline() const { return Basic_IsBarline(Highlight_GetBasicIndex()); }
    bool Highlight_IsMeter() const { return Basic_IsMeter(Highlight_GetBasicIndex()); }
    bool Highlight_IsReturn() const { return Basic_IsReturn(Highlight_GetBasicIndex()); }
    bool Highlight_IsText() const { return Basic_IsText(Highlight_GetBasicIndex()); }
    bool Highlight_IsAccompMarker() const { return Basic_IsAccompMarker(Highlight_GetBasicIndex()); }
    bool Highlight_IsAttach() const;
    bool Highlight_IsAttachments() const;
    bool Highlight_IsLyric() const;
    bool Highlight_IsArc() const;
    bool Highlight_IsArticulation() const;
    bool Highlight_IsFangZi() const;
    bool Highlight_IsAttachText() const;
    bool Highlight_IsAttachFangZi() const;
    bool Highlight_IsAttachArc() const;
    bool Highlight_IsAttachDynamic() const;
    bool Highlight_IsAttachOften() const;
    bool Highlight_IsAttachExtend() const;
    bool Highlight_IsAttachBranch() const;
    bool Highlight_IsAttachBrace() const;
    bool Highlight_IsMemo() const { return PageBuffer_IsMemo(InternalStatus.Highlight.PageSymbolIndex); }
    // The highlighted attachment is an attached text of that kind.
    bool Highlight_Is_AttachText_BarNumber() const;
    bool Highlight_Is_AttachText_ChordName() const;
    bool Highlight_Is_AttachText_Chord_SingleNote() const;
    bool Highlight_Is_AttachText_NormalText() const;
    bool Highlight_Is_AttachText_NoteWithCircle() const;
    bool Highlight_Is_AttachText_PartName() const;
    bool Highlight_Is_AttachText_PureNote() const;
    bool Highlight_IsQRCode() const { return PageBuffer_IsQRCode(InternalStatus.Highlight.PageSymbolIndex); }
    // (end caret, selection and highlight)

    // --- caret and highlight moves (editing/) ---
    // The caret after a move; false when the move is impossible (no symbols, up from the first
    // line, down from the last, a measure move where the caret has no measure). Vertical moves
    // keep one remembered column for the whole run; every other move forgets it.
    bool CanMoveCaret(const TrecZvk4CaretPos_Index& CurrCaretPos, TZvk4MoveDirection MoveDirection,
                      TrecZvk4CaretPos_Index& NewCaretPos) const;
    // A basic highlight one symbol left or right; false at either end and for other directions.
    bool CanMoveHighlight_BasicSymbol(TZvk4MoveDirection MoveDirection, TrecZvk4Highlight& NewHighlight) const;
    // True when the highlight must go (within-symbol editing off, and a highlight shown or an
    // empty selection whose caret the panel does not show); with bCorrect it is cleared.
    bool CheckCaretAndHighlight(bool bCorrect);
    bool CaretPos_IsLineStart() const;
    bool CaretPos_IsLineEnd() const;
    // As tall as a barline, beside the symbol at the caret; an empty score gives the top-left
    // of the first line. Left unchanged when no symbol stands there.
    void ConvertCaretInfo_IndexToPosAndSize(const TrecZvk4CaretPos_Index& ACaretInfo_Index,
                                            TrecZvk4CaretPos_PtAndSize& ACaretInfo_PosAndSize) const;
    bool Range_AtSameLine(const TQXRange& ABasicIndexRange) const;
    // Linear over the measure table.
    bool Range_AtSameMeasure_Fast(const TQXRange& ABasicIndexRange) const;
    // Over the lines of ALineRange: the line of the N-th (from 0) non-empty one, and the
    // ordinal of a line among the non-empty ones; -1 when there is none.
    int NonEmptyLine_GetLineIndex(const TQXRange& ALineRange, int N) const;
    int NonEmptyLine_GetOrdinal(const TQXRange& ALineRange, int ALineIndex) const;
    // (end caret and highlight moves)

    // --- hit testing and position conversion (layout/) ---
    // What lies under a device point of the panel (ScorePanel); the default without a panel.
    struct TrecZvk4BufferPos DevicePosToBufferPos(const TGPPoint& ADevicePos) const;
    // Page, title item, line, basic symbol, smallest attachment and smallest page symbol
    // under a view point; each found on its own.
    struct TrecZvk4BufferPos ViewPosToBufferPos(const TGPPointF& AViewPos) const;
    // Conversions on PageRectArray_View; (-1, -1) or page -1 when no page holds the point.
    TGPPointF PagePosToViewPos(const TrecZvk4PagePos& APagePos) const;
    TrecZvk4PagePos ViewPosToPagePos(const TGPPointF& AViewPos) const;
    int DevicePosToBasicIndex(const TGPPoint& ADevicePos, bool bUseTwoLinesCenterAsBorder,
                              bool bUseTwoSymbolCenterAsBorder) const;
    int DevicePosToBasicIndex_NoteOnly(const TGPPoint& ADevicePos) const;
    // The nearest basic symbol; with bNoReturn a line break gives the symbol before it.
    int PagePosToBasicIndex(const TrecZvk4PagePos& APagePos, bool bUseTwoLinesCenterAsBorder,
                            bool bUseTwoSymbolCenterAsBorder, bool bNoReturn) const;
    TrecZvk4CaretPos_Index PagePosToCaretPos(const TrecZvk4PagePos& APagePos) const;
    int GetBasicIndexFromPosXAndLineIndex(float PosX, int ALineIndex, bool bUseTwoSymbolCenterAsBorder) const;
    // The note nearest a page position, for clicks that must land on a note; -1 when none.
    int GetBasicIndexFromPagePos_NoteOnly(const TrecZvk4PagePos& APagePos) const;
    // (0, 0, 0, 0) when there is no such symbol or no panel.
    TRect GetDeviceRectOfSymbol(const TrecZvk4SymbolBufferIndex& ASymbolBufferIndex) const;
    TGPPoint GetDevicePosOfBasicSymbolRefPt(int ABasicIndex) const;
    // The symbol's bounds on screen; empty for no symbol, a symbol on no page or no panel.
    TRect GetSymbolRect_Screen(TZvk4Symbol* ASymbol) const;
    // The mouse pointer's place in view coordinates; (0, 0) without a panel.
    TGPPointF GetViewPosOfMousePos() const;
    TGPPoint GetDevicePosOfAttachSymbolRefPt(int AAttachIndex) const;
    // Line of the caret within its page and the caret's symbol within its line.
    void GetRawColumnIndexWithCaret(int& Raw, int& Column) const;
    // The page rectangle of a drag: on the page holding the device rectangle's centre,
    // relative to that page and not cut to it; invalid when the centre lies on no page.
    struct TrecZvk4RectAtPage DeviceRectToPageRect_ForSelectingArea(const TRect& DeviceRect) const;
    // One rectangle per line the selection covers, from the caret before its first symbol there
    // to the caret after its last; empty for an empty selection.
    QList<TrecZvk4RectAtPage> GetSelectionRectArray() const;
    // (end hit testing and position conversion)

    // --- printing and PDF output (layout/) ---
    // Prints the pages of the range (zero-based) onto a paged device (a printer or a PDF
    // writer), one device page per score page at the paper size; the caller names the job.
    // False for an empty range or one outside the pages, or when the device cannot be drawn on.
    bool Draw_AllSymbols_ToPrinter(class QPagedPaintDevice* ADevice, const TQXRange& PageRange,
                                   const QString& AFileName);
    // Writes every page to a PDF file; true only when every page was written and the file is
    // in place (an existing file of that name is replaced only then).
    bool Draw_AllSymbol_ToPDF(const QString& FileName, bool bUseCMYKForPureBlack);
    // One page into the current PDF page, the layers in the order of the screen but the
    // watermark first; the background is the caller's.
    void Draw_AllSymbolToPdf_Page(int APageIndex, const TrecZvk4DrawOptions& Options);
    void Draw_Basic_ToPdf(const TQXRange& ABasicIndexRange);
    void Draw_Basic_ToPdf(int ALineIndex);
    void Draw_Attach_ToPdf(const TQXRange& ABasicIndexRange);
    void Draw_Attach_ToPdf(int ALineIndex);
    // Beams of the range in the colour of its first note.
    void Draw_Underlines_ToPdf_ForBasicSymbol(const TQXRange& ABasicIndexRange, TGPColor AColor);
    static void Draw_Underlines_ToPdf_ForBasicSymbol(const QList<TGPRectF>& AUnderlineRectArray, TGPColor AColor);
    static void Draw_Underlines_ToPdf_ForLyrics(const QList<TGPRectF>& AUnderlineRectArray,
                                                const QList<TGPColor>& AColorArray);
    void Draw_PageSymbol_ToPdf(int APageSymbolIndex);
    void Draw_TitleBlock_ToPdf(TGPColor AColor_Title, TGPColor AColor_Other);
    // The page background of a PDF of r dots per inch: the background colour (gradient in
    // highlighted mode when so set) with the background picture stretched over it. Null when
    // the pages need none (opaque white and no picture).
    QImage Pdf_CreatePageBkGndImage(int AResolution) const;
    // (end printing and PDF output)

    // --- document text ranges (TextMapping, editing/) ---
    // Every range comes from the token tables of the parsed document the model was built
    // from and holds until the next text change. Invalid is (-1, 0); an empty range at a
    // valid start is the place where a missing part is inserted.
    // The whole text of the symbol's ".Voice" item; invalid for nullptr.
    TQXRange GetABCTextRangeFromBasicSymbol(const TZvk4Symbol* ASymbol) const;
    // The first token of the type; invalid for nullptr, ttUnknown or a symbol without one.
    TQXRange GetABCTextRangeFromBasicSymbolAndTokenType(const TZvk4Symbol* ABasicSymbol,
                                                         TZvk4ABCTokenType ATokenType) const;
    // The text of a basic symbol: with bAll its whole token, else its core (for a note the
    // pitches to the control options, arc marks left out). An empty score gives the voice
    // insert position, the document end the place after the last symbol (both empty ranges).
    TQXRange GetABCTextRangeFromBasicIndex(int ABasicIndex, bool bAll) const;
    // From the start of the first symbol's token to the end of the last one's.
    TQXRange GetABCTextRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    // Where text inserted before the symbol goes; -1 when there is no such place.
    int GetABCTextInsertPosFromBasicIndex(int ABasicIndex) const;
    int GetABCTextInsertPosFromCaretRightPos() const;

    // The parts of a note, in text order: arc starts, articulations, grace group, pitches,
    // duration, control options, arc ends. A missing part gives an empty range where it goes.
    TQXRange GetABCTextRangeForNote_Pitches(const TZvk4SymbolNote* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_Duration(const TZvk4SymbolNote* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_PitchesAndDuration(const TZvk4SymbolNote* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_Grace(const TZvk4SymbolNote* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_Articulations(const TZvk4SymbolNote* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_ControlOptions(const TZvk4SymbolNote* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_ArcStartings(const TZvk4SymbolNote* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_ArcEndings(const TZvk4SymbolNote* ANoteSymbol) const;
    // The control-options group, or the empty range after the barline sign.
    TQXRange GetABCTextRangeForBarline_ControlOptions(const TZvk4SymbolBarline* ABarlineSymbol) const;
    // Notes and barlines as above; other symbols their group or the place after their text.
    TQXRange GetABCTextRangeForAllSymbol_ControlOptions(const TZvk4Symbol* ASymbol) const;

    // By kind: arc marks (Pos_Page picks the end of an arc drawn whole), lyric items,
    // articulation marks and the ".Attachments" items; invalid for other kinds.
    TQXRange GetABCTextRangeFromAttachIndex(int AAttachIndex, const TGPPointF& Pos_Page) const;
    // A token of the ".Attachments" item of an attachment; invalid for nullptr or another kind.
    TQXRange GetABCTextRangeFromAttachmentsSymbolAndTokenType(const TZvk4Symbol* AAttachmentsSymbol,
                                                               TZvk4ABCTokenType ATokenType) const;
    // The whole ".Page" item; invalid for a bad index.
    TQXRange GetABCTextRangeFromPageSymbolIndex(int APageSymbolIndex) const;

    // The start mark ("(" or "{(...}") and the end mark (one ")") of an arc; both invalid
    // when either is not found.
    void GetABCTextRangeForArc_FromArcAttachIndex(int AAttachIndex, TQXRange& ABCTextRange_ArcStart,
                                                  TQXRange& ABCTextRange_ArcEnd) const;
    // The same for arc item AArcIndex; false when either is not found.
    bool GetABCTextRangeForArc_FromArcIndex(int AArcIndex, TQXRange& ABCTextRange_ArcStart,
                                            TQXRange& ABCTextRange_ArcEnd) const;
    // The same for the arc running exactly between the two indices; false when there is none.
    bool GetABCTextRangeForArc_FromArcBasicIndexRange(int ABasicIndex_ArcStart, int ABasicIndex_ArcEnd,
                                                      TQXRange& ABCTextRange_ArcStart,
                                                      TQXRange& ABCTextRange_ArcEnd) const;
    // What goes with the symbol: its whole text and, for every arc starting or ending on it,
    // the mark at the arc's other end; largest start first. Empty when there is no symbol.
    QList<TQXRange> GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int ABasicIndex) const;
    // The same for a range: its whole text and the outer marks of the arcs with one end inside.
    QList<TQXRange> _GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(const TQXRange& ABasicIndexRange) const;

    // Texts.
    QString GetABCText(const TQXRange& ATextRange) const;
    QString GetABCTextFromBasicIndex(int ABasicIndex, bool bAll) const;
    // With bRemoveReturnSymbol the lines are joined by blanks (the result starts with one);
    // with bUnlock every locked spacing "{C:n" becomes "{C:0". Line ends become blanks.
    QString GetABCTextFromBasicIndexRange(const TQXRange& ABasicIndexRange, bool bRemoveReturnSymbol,
                                          bool bUnlock) const;
    // Notes written one after another, with bTuplet inside a tuplet bracket; empty when the
    // arrays are empty or differ in length.
    static QString GetABCTextFromPitchesArrayAndDurationArray(const QList<QList<TrecZvk4Pitch>>& APitchesArray,
                                                              const std::vector<TZvk4Duration>& ADurationArray,
                                                              bool bTuplet);
    static QString GetABCTextFromPitchesArrayAndDurationArray(const QList<QList<TrecZvk4Pitch>>& APitchesArray,
                                                              const TZvk4DurationArray& ADurationArray, bool bTuplet);
    // (end document text ranges)

    // --- attachments section (Attachments) ---
    // The basic symbol a location names; relative locations count from From. -1 when none.
    int GetBasicIndexFromHorzLocation(const struct TrecZvk4HorzLocation* APHorzLocation, int From) const;
    // Locations naming a basic symbol, invalid when none fits: a note by its measure and its
    // place among the measure's notes, a barline opening (L) or closing (R) its measure.
    TrecZvk4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int ABasicIndex) const;
    // The symbol the location names (counted from 0), in the form above.
    TrecZvk4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNote(
        const TrecZvk4HorzLocation& AHorzLocation) const;
    // "@@": the basic index itself.
    TrecZvk4HorzLocation GetAbsHorzLocationFromBasicIndex_BasicIndex(int ABasicIndex) const;
    // The first form for notes and barlines, "@@" for the other symbols.
    TrecZvk4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(int ABasicIndex) const;
    // The note NoteOffset notes from the basic symbol's note ordinal, as "@1,n"; invalid when
    // the symbol or the resulting ordinal does not exist.
    TrecZvk4HorzLocation GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(int BasicIndex, int NoteOffset) const;
    TrecZvk4HorzLocation GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(
        const TrecZvk4HorzLocation& OldHorzLocation, int NoteOffset) const;

    // The parsed ".Attachments" items and the attached symbols made from them; nullptr or -1
    // for a bad index or a symbol of another kind.
    int Attachments_GetCount() const;
    const struct TrecZvk4SectiontItemWithParseInfo_Attachments* Attachments_GetPtr_FromAttachmentsIndex(
        int AAttachmentsIndex) const;
    const struct TrecZvk4SectionItem_Attachments* Attachments_GetItemPtr_FromAttachmentsIndex(
        int AAttachmentsIndex) const;
    const struct TrecZvk4SectiontItemWithParseInfo_Attachments* Attachments_GetPtr_FromAttachIndex(
        int AAttachIndex) const;
    const struct TrecZvk4SectionItem_Attachments* Attachments_GetItemPtr_FromAttachIndex(int AAttachIndex) const;
    // The lowest attach index made from the item; -1 when the item made no symbol.
    int Attachments_GetAttachIndexFromAttachmentsIndex(int AAttachmentsIndex) const;
    // The item's whole text; invalid for a symbol of another kind.
    TQXRange Attachments_GetABCTextRange(int AAttachIndex) const;
    // The item header's location; cleared for a symbol of another kind.
    TrecZvk4HorzLocation Attachments_GetHorzLocation(int AAttachIndex) const;
    // The location is valid and names the basic index itself ("@@").
    bool Attachments_HorzLocationIsAbsBasic(int AAttachIndex) const;
    TGPPointF Attachments_GetOffsetCoef(int AAttachIndex) const { return Attach_GetOffsetCoef(AAttachIndex); }
    // The item header's offset in digit sizes; (0, 0) for a symbol without an item.
    TGPPointF Attach_GetOffsetCoef_FromHeader(int AAttachIndex) const;
    // The attached symbol of an ".Attachments" item, not yet updated; nullptr for a kind
    // without a symbol class.
    static std::unique_ptr<TZvk4Symbol> CreateAttachSymbol_FromSectionItem(
        const struct TrecZvk4SectionItem_Attachments& AItem);
    // (end attachments section)

    // --- temporary voices (AttachBranches) ---
    // What a temporary voice is used for, decided from where it is drawn.
    enum TAttachBranchUsage
    {
        abuUnkown,
        // At least one digit height above its note.
        abuAccomp,
        // Below the first lyric line of a line with two verses: the other verse's melody.
        abuMelodyDiff,
        // The two voices where the main voice divides.
        abuOneToTwo_Above,
        abuOneToTwo_Below,
        // On the main line itself: colours and styles the notes it covers.
        abuSetColorAndStyle,
    };
    // How the temporary voice that belongs to a measure is played.
    struct TZvkAttachBranchPlayInfoItem
    {
        std::int32_t AttachIndex = -1;
        bool bIsAuto = false;
        bool bIsAccomp = false;
        std::int32_t PartIndex = -1;
        TZvkAttachBranchPlayMode PlayMode = abpmAuto;
        TrecPassIndex recPassIndex;
        float InitBeatPos_8thCount = 0.0f;
        float TotalDuration = 0.0f;

        bool PlayModeIsMelodyDiff() const { return PlayMode == abpmPlayAsMelodyDiff; }
        // The channel (-1 for none) and velocity the voice plays with; bOK when a channel was
        // chosen and the voice plays in the pass.
        void CheckPassIndexAndGetChannel(int APassIndex, int APartChannel, int& AVelocity, int& AChannel,
                                         bool& bOK) const;
    };

    // Each takes an attach index; an index that holds no temporary voice gets the neutral
    // answer (abuUnkown, false, 0, -1, 1.0 for the scale, empty).
    TZvk4SymbolAttachBranch* AttachBranch_GetSymbol(int AAttachBranch) const;
    TAttachBranchUsage AttachBranch_GetUsage(int AAttachBranch) const;
    bool AttachBranch_IsAccomp(int AAttachBranch) const { return AttachBranch_GetUsage(AAttachBranch) == abuAccomp; }
    bool AttachBranch_IsMelodyDiff(int AAttachBranch) const
    {
        return AttachBranch_GetUsage(AAttachBranch) == abuMelodyDiff;
    }
    bool AttachBranch_IsOneToTwo_Above(int AAttachBranch) const
    {
        return AttachBranch_GetUsage(AAttachBranch) == abuOneToTwo_Above;
    }
    bool AttachBranch_IsOneToTwo_Below(int AAttachBranch) const
    {
        return AttachBranch_GetUsage(AAttachBranch) == abuOneToTwo_Below;
    }
    bool AttachBranch_IsOneToTwo(int AAttachBranch) const;
    // Below, at or above 0 as the voice's first pitch is lower than, equal to or higher than its
    // note's; 0 when the symbol is no note or either pitch is missing or a rest.
    int AttachBranch_ComparePitchToMain(int AAttachBranch) const;
    bool AttachBranch_IsOneToTwo_PitchEqual(int AAttachBranch) const;
    bool AttachBranch_IsOneToTwo_PitchHigher(int AAttachBranch) const;
    bool AttachBranch_IsOneToTwo_PitchLower(int AAttachBranch) const;
    bool AttachBranch_IsOneToTwo_PitchNotEqual(int AAttachBranch) const;

    // Accompaniment brackets at the voice's ends.
    bool AttachBranch_StartsWithKuoHao(int AAttachBranch) const;
    bool AttachBranch_EndsWithKuoHao(int AAttachBranch) const;
    bool AttachBranch_LeftKuoHaoOnly(int AAttachBranch) const;
    bool AttachBranch_RightKuoHaoOnly(int AAttachBranch) const;
    bool AttachBranch_NoKuoHao(int AAttachBranch) const;
    bool GetAttachBranchInfo_AccompMarkerOfTwoSides(int AAttachBranch, bool& bWithLeft, bool& bLeftIsHide,
                                                    bool& bWithRight, bool& bRightIsHide) const;
    // Over the line's measures, with the voice played with each: one with only its left bracket
    // that reaches the line's last measure; one without brackets (with only its right one)
    // that started at the line's first measure.
    bool AttachBranchWithLeftKuoHaoIsAtLineEnd(int ALine) const;
    bool AttachBranchWithoutKuoHaoIsAtLineStart(int ALine) const;
    bool AttachBranchWithRightKuoHaoIsAtLineStart(int ALine) const;

    // Its note lies lower on the page than the voice (by more than a page unit in digit heights).
    bool AttachBranch_AboveBasicSymbol(int AAttachBranch) const;
    // The measure of the main voice the voice belongs to: its symbol's, or the next one for a
    // voice drawn right of the closing barline it hangs on (not at a line's last measure).
    int AttachBranch_GetMeasureOfAttachTo(int AAttachBranch) const;
    int AttachBranch_GetMeasureCount(int AAttachBranch) const;
    int AttachBranch_GetAttachedPartIndex(int AAttachBranch) const;
    int AttachBranch_GetMidiChannelOfAttachedPart(int AAttachBranch) const;
    // The parsed voice as it is (not rebuilt); nullptr when none.
    TrecZvk4AttachBranchData* AttachBranch_GetDataPtr(int AAttachBranch) const;
    float AttachBranch_GetScaleX(int AAttachIndex) const;
    // The voices that belong to the measure, in attach order; with bIncludeOtherParts those of
    // every part at its place in the system. Empty for a measure outside every system.
    QList<int> GetAttachBranches_AttachToMeasure(int AMeasure, bool bIncludeOtherParts) const;
    // The first voice of the measure (its part only) drawn above its note; -1 when none.
    int GetAttachBranch_AttachToMeasure_ForPlay(int AMeasure) const;

    // The voice's events, its MIDI notes shifted by the key at its measure in a song.
    QList<TrecZvk5AttachBranchPlayInfoItem> AttachBranch_GetPlayInfo(int AAttachBranch) const;
    bool AttachBranch_GetPlayParams(int AAttachBranch, TZvkAttachBranchPlayMode& PlayMode,
                                    TrecPassIndex& recPassIndex, float& InitBeatPos_8thCount,
                                    float& TotalDuration) const;
    QList<TZvkAttachBranchPlayInfoItem> GetAttachBranchPlayInfoItems_AttachToMeasure(int AMeasure) const;

    // Whether the voice's stored anchor, first beat and first meter agree with where it stands;
    // when one does not, TextReplaceItem rewrites its item with the corrected values. False
    // when the voice cannot be placed (bad index, invalid meters, a first note left of the
    // voice's origin, a first measure of no whole half beat, a position in no measure).
    bool AttachBranch_Check(int AAttachBranch, struct TrecZvk5AttachBranchCheckResult& CheckResult,
                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // What aligning the voice must add at its end first: 0 nothing, 1 a rest, 2 a barline.
    int AttachBranch_Align_NeedAddRestOrBarlineToEnd(int AAttachBranch) const;
    // (end temporary voices)

    // --- moving, duplicating and deleting attachments (AttachMoves, editing/) ---
    // Each clears its output and returns false when nothing applies; a list keeps the items
    // that could be written and skips the others.
    // The ".Attachments" items of the symbols of NoteRange go Offset basic symbols on ("@@" form,
    // offsets kept); an item whose new anchor does not exist stays where it is.
    bool CanMoveAttachments(const TQXRange& NoteRange, int Offset, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A copy of the source's item anchored at NewBasicIndex with NewOffsetCoef, appended to the
    // section; the highlight form copies the highlighted attachment and highlights the copy.
    bool CanDuplicateAttachmentsSymbol(int AAttachments_Source, int NewBasicIndex, const TGPPointF& NewOffsetCoef,
                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanDuplicateAttachmentsSymbol_Highlight(int NewBasicIndex, const TGPPointF& NewOffsetCoef,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                 TrecZvk4Highlight& NewHighlight) const;
    // The attachment is of a kind in Objects (braces never are).
    bool AttachmentsOperation_AttachmentsIsTypeOf(int AAttachments, const TZvk5AttachmentsOperationObjects& Objects) const;
    // The whole item of an attachment of a kind in Objects deleted; the array form collects the
    // deletions of its indices (each item once).
    bool CanDelete_Attachments(int AAttachments, const TZvk5AttachmentsOperationObjects& Objects,
                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanDelete_AttachmentsArray(const QList<int>& AttachmentsArray, const TZvk5AttachmentsOperationObjects& Objects,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The symbol's bounds lie wholly inside the valid area, on its page.
    bool AttachmentsOperation_SymbolWithinSelectingArea(int AAttachIndex, const TrecZvk4RectAtPage& ASelectingArea) const;
    // The area is invalid or on no page of the model.
    bool AttachmentsOperation_SelectingAreaIsNoSymbol(const TrecZvk4RectAtPage& ASelectingArea) const;
    // Counts by kind (indexed by TZvk5AttachmentsOperationObject) of the attach symbols wholly
    // inside the area, of the attachments of a basic range, of the selection's.
    TZvk5AttachmentsOperationItemsCount AttachmentsOperation_GetItemsCount_FromSelectingArea(
        const TrecZvk4RectAtPage& ASelectingArea) const;
    TZvk5AttachmentsOperationItemsCount AttachmentsOperation_GetItemsCount_FromBasicRange(
        const TQXRange& ABasicIndexRange) const;
    TZvk5AttachmentsOperationItemsCount AttachmentsOperation_GetItemsCount_FromSelection() const;
    // Every attachment of the basic symbol moved by the delta (in digit sizes), or every attach
    // symbol of it deleted; true when any gave a replacement.
    bool AttachmentsOfSingleBasicSymbol_CanMove(int ABasicIndex, const TGPPointF& Delta_OffsetCoef,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool AttachmentsOfSingleBasicSymbol_CanRemove(int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The ".Attachments" section emptied, its keyword line kept; false without the section.
    bool CanClearSection_Attachments(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The highlight steps from a basic symbol to its first (bBackward: last) attach symbol, along
    // them and back to the basic symbol; nothing highlighted gives the last non-empty highlight.
    bool CanToggleHighlight_BasicAndAttach(bool bBackward, TrecZvk4Highlight& NewHighlight) const;
    // (end moving, duplicating and deleting attachments)

    // --- temporary voice edits (AttachBranchEdits, editing/) ---
    // Played by itself: an accompaniment (bIsAccomp), or one voice of a divided main voice
    // whose pitch differs from the note's.
    bool AttachBranch_CanBeAutoPlay(int AAttachBranch, bool& bIsAccomp) const;
    // The whole item of a temporary voice: setAdd appends NewValue at the note ABasicIndex (at
    // the note's location), setChange replaces the item line of AAttachBranch by NewValue
    // written out, setRemove deletes it.
    bool CanEditAttachBranch(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachBranch,
                             const struct TrecZvk4SectionItem_Attachments& NewValue,
                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Whole-item edits: the branch's item rewritten with the named fields changed.
    bool CanEditAttachBranch_ChangePlayModeAndPass(int AAttachBranch, TZvkAttachBranchPlayMode APlayMode,
                                                   const TrecPassIndex& ArecPassIndex,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ChangeSubStyleToForceUse(int AAttachBranch, bool bForceUseSubStyle,
                                                      TZvk4NoteSubStyle SubStyleToForceUse,
                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Forced off (normal) when it was on, else forced on with the zip style.
    bool CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(int AAttachBranch,
                                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_GetSubStyleToForceUse(int AAttachBranch, bool& bForceUseSubStyle,
                                                   TZvk4NoteSubStyle& SubStyleToForceUse) const;
    // The offset, the forced sub-style, played as a different melody on pass 1 only.
    bool CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(int AAttachBranch, const TGPPointF& NewOffsetCoef,
                                                                      TZvk4NoteSubStyle SubStyleToForceUse,
                                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Display style auto, small, zip, auto.
    bool CanEditAttachBranch_ToggleStyle(int AAttachBranch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Offset or scale by one inline step; other actions write the item unchanged.
    bool CanInlineEditAttachBranch(int AAttachBranch, TZvk4InlineChangeAction Action,
                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachBranch_Highlight(TZvk4InlineChangeAction Action,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The auto-align flag and the branch's length and position.
    bool CanEditAttachBranch_GetAutoAlign(int AAttachBranch, bool& Value) const;
    bool CanEditAttachBranch_SetAutoAlign(int AAttachBranch, bool NewValue,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleAutoAlign(int AAttachBranch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_AdjustLengthAndPos(int AAttachBranch, float LengthDelta_mm, float PosDelta_mm,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanResizeAttachmentsSymbol_AttachBranch(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool AttachBranch_CanUpdateAllAW(int AAttachBranch, TZvk4HorzSpacingFavorites AHorzSpacingFavorites,
                                     int AddRestOrBarlineToEndStatus, int AutoAlignStatus,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool AttachBranch_CanUpdateAllAW_Highlight(TZvk4HorzSpacingFavorites AHorzSpacingFavorites,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems,
                                               TrecZvk4Highlight& NewHighlight) const;
    bool AttachBranch_CanAdjustMainAWToFitBranchAW(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems);
    // A chord note hidden whole and shown again as a temporary voice over it.
    bool CanHideAndAddAttachBranch(int ANote, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanHideAndAddAttachBranch_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                             TrecZvk4Highlight& NewHighlight) const;
    bool CanConvertSelection_ToAttachBranch_Range(const TQXRange& ABasicIndexRange, float OffsetCoefY,
                                                  TZvk4AttachmentsOcupyTypes Ocupy, bool bAutoAlign,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // For a note: the final meter at it and its beat position in its measure, in eighths;
    // otherwise an invalid meter and 0.
    void GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(int ABasicIndex, TrecZvk4Meter& InitMeter,
                                                                     float& InitBeatPos_8thCount) const;
    // A temporary voice copying the range (no lyrics), added at ASourceIndex (a note). With
    // bForceHideLevelToDisplayAll the copied symbols hidden whole are shown; the two flags
    // wrap the copy in hidden accompaniment markers.
    bool CanConvertRange_ToAttachBranch(const TQXRange& ABasicIndexRange, int ASourceIndex, const TGPPointF& OffsetCoef,
                                        const TrecZvk4Meter& InitMeter, float InitBeatPos_8thCount,
                                        TZvk4AttachmentsOcupyTypes Ocupy, bool bAutoAlign, bool bForceUseSubStyle,
                                        TZvk4NoteSubStyle SubStyleToForceUse, TGPColor Color, bool bAutoColor,
                                        bool bAddHidedAccompMarkerStart_AtStart, bool bAddHidedAccompMarkerEnd_AtEnd,
                                        bool bForceHideLevelToDisplayAll, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // From the caret or the highlighted note; defaults for another highlight.
    void GetInitMeterAndInitBeatPosForAddAttachBranch(TrecZvk4Meter& InitMeter, float& InitBeatPos_8thCount) const;
    // The branch's voice into the standard clipboard record (no lyrics).
    bool CopyAttachBranchToInternalClipboard(int AAttachBranch);
    bool CopyAttachBranchToInternalClipboard_Highlight(TrecZvk4Highlight& NewHighlight);
    // Dragging the selection off the line to make a temporary voice of it.
    bool DraggingSelctionBecomeAttachBranch_IsGood() const;
    bool DraggingSelctionBecomeAttachBranch_PtInSelection(const QPoint& APt_Device) const;
    bool DraggingSelctionBecomeAttachBranch_GetSelectionInfo(TRect& SelectionRect_Device,
                                                             QPoint& FirstSymbolPos_Device) const;
    // (end temporary voice edits)

    // --- edits inside a temporary voice (AttachBranchWithinEdits, editing/) ---
    // EditPos counts the branch's symbols with every right line a place of its own; -1 is the
    // home position. Each edit is the branch data's own, in voice-text coordinates, moved into
    // the document past the voice token's "{". NewEditPos is where the within-symbol caret goes
    // after the rebuild. Each clears its outputs and returns false when the edit does not apply.
    bool CanEditAttachBranch_Add3TupletArc(int AAttachBranch, int EditPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_AddArc(int AAttachBranch, int EditPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_ExtendArc(int AAttachBranch, int EditPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_AddOrRemoveChordPitch(int AAttachBranch, int EditPos, const TrecZvk4Pitch& APitch,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_AddOrRemoveGracePitch(int AAttachBranch, int EditPos, const TrecZvk4Pitch& APitch,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ChangeOctave(int AAttachBranch, int EditPos, bool bDecrease,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleAccidental(int AAttachBranch, int EditPos,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_SetDuration(int AAttachBranch, int EditPos, TZvk4Duration NewDuration, int& NewEditPos,
                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleDuration(int AAttachBranch, int EditPos, bool bPrev, bool bDetail, int& NewEditPos,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleUnderline(int AAttachBranch, int EditPos, bool bEditPosIsRight, int& NewEditPos,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleRightline(int AAttachBranch, int EditPos, bool bEditPosIsRight, int& NewEditPos,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleRightDot(int AAttachBranch, int EditPos, bool bEditPosIsRight, int& NewEditPos,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleArticulation(int AAttachBranch, int EditPos, bool bEditPosIsRight,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleHideLevel(int AAttachBranch, int EditPos, bool bEditPosIsRight,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_ToggleAllBarlineHideLevel(int AAttachBranch,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // EditPos below 0 transposes every symbol of the voice.
    bool CanEditAttachBranch_Transpose(int AAttachBranch, int EditPos, int Offset, bool bSemitone, bool bUseFlat,
                                       bool bEditPosIsRight, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_Transpose_All(int AAttachBranch, int Offset, bool bSemitone, bool bUseFlat,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_InsertSymbol_PureNote(int AAttachBranch, int EditPos,
                                                   const TrecZvk4MusicPureNote* APPureNote, int& NewEditPos,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_InsertSymbol_Barline(int AAttachBranch, int EditPos, int& NewEditPos,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_InsertSymbol_AccompMarker(int AAttachBranch, int EditPos, bool bRight, int& NewEditPos,
                                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachBranch_DeleteBasicSymbol(int AAttachBranch, int EditPos, bool bForBackspace, int& NewEditPos,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_DeleteLastSymbol_RestOrBarline_ForAlign(int AAttachBranch,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_SetupAccompMarkerOfTwoSides(int AAttachBranch, bool bWithLeft, bool bLeftIsHide,
                                                         bool bWithRight, bool bRightIsHide,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Refused while the branch aligns itself.
    bool CanEditAttachBranch_AdjustSymbolSpacing(int AAttachBranch, int EditPos, TZvk4InlineChangeAction_AWCoef AAction,
                                                 float NewValue_AWCoef,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Also switches the branch's own alignment off.
    bool CanEditAttachBranch_AdjustAWCoef_All(int AAttachBranch, float Delta_mm,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_LockAll(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_UnlockAll(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditAttachBranch_GetDuration(int AAttachBranch, int EditPos, TZvk4Duration& Value) const;
    bool CanEditAttachBranch_GetPitches(int AAttachBranch, int EditPos, QList<TrecZvk4Pitch>& Value) const;
    // Every temporary voice attached inside the range transposed whole; true when any moves.
    bool CanTransposeAllBranch_FromBasicIndexRange(const TQXRange& ABasicIndexRange, int Offset, bool bSemitone,
                                                   bool bUseFlat, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end edits inside a temporary voice)

    // --- main/temporary-voice conversion (BranchConversion, editing/) ---
    // Each clears its outputs and returns false when the edit does not apply.
    // Every verse line below the branch's line broken at its first lyric there.
    bool _BeforeConvertBranchToMain_BreakLyrics(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The branch's notes pasted between two marker returns after its line; the conversion state
    // names the branch from here on.
    bool CanConvertBranchToMain(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                TrecZvk4Selection& NewSelection);
    // The converted line with its text and the text range of it and its two markers.
    bool _ConvertBranchFromMain_ExistValidLine(int AAttachBranch, int& ValidLineIndex, QString& ABCText_ValidLine,
                                               TQXRange& ABCTextRange_ValidLine_WithReturns,
                                               TQXRange& ABasicIndexRange_WithReturns) const;
    // The converted line written back into the branch and deleted.
    bool CanConvertBranchFromMain(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems);
    bool CanDeleteBasicSymbol_Range_ForConvertBranchFromMain(const TQXRange& ABasicIndexRange,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The branch's voice appended as a new part.
    bool CanConvertAttachBranchToMelody(int ABranch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The branch placed and styled as the melody of the second verse of its line's lyrics.
    bool CanConvertAttachBranchToMelodyOfSecondVerse(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                               TrecZvk4Highlight& NewHighlight) const;
    // (end main/temporary-voice conversion)

    // --- conversion state and frames (BranchConversionDrawing, layout/) ---
    // The ordinal of a temporary voice among all temporary voices, and back; -1 for none.
    int _MainBranchConvert_GetBranchIndexFromAttachIndex(int AAttachIndex) const;
    int _MainBranchConvert_GetAttachIndexFromBranchIndex(int ABranchIndex) const;
    // The branch under conversion; -1 when none runs.
    int _MainBranchConvert_GetAttachIndex() const;
    // The converted line from the model's symbols: both markers after the branch's note with
    // notes and no other return between them, starting at most 3 layout lines below the
    // branch's line and spanning at most 2.
    bool _ConvertBranchFromMain_FindLine(int AAttachBranch, int& ValidLineIndex,
                                         TQXRange& ABasicIndexRange_WithReturns) const;
    // The frames and the hint of a running conversion on one page.
    void ConvertBranchToMain_DrawInfo(int APageIndex, IGPGraphics* g);
    // (end conversion state and frames)

    // --- attachment placement (Attachments, editing/) ---
    // Each clears its output and returns false when the edit does not apply; the lists hold
    // the items that could be written.
    // The item's location text gives way to NewValue's; refused when the item has none.
    bool Attachments_CanChangeHorzLocation(int AAttachIndex, const TrecZvk4HorzLocation& NewValue,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // SymbolCount basic symbols go in at `from`: the attachments from there on are moved on
    // by that count, written in "@@" form.
    bool Attachments_CanInsertBasicSymbol(int from, int SymbolCount, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The basic symbols from `from` on, Count of them, go: their attachments are deleted, the
    // later ones moved back by Count in "@@" form.
    bool Attachments_CanDeleteBasicSymbol(int from, int Count, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The whole item of an attachment, or of a section item, deleted.
    bool Attachments_CanDelete_FromAttachIndex(int AAttachIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool Attachments_CanDelete_FromAttachmentsIndex(int AAttachmentsIndex,
                                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // (end attachment placement)

    // --- one attachment of a kind added, changed or removed (AttachmentEdits, editing/) ---
    // The highlight an appended item will have after the rebuild.
    TrecZvk4Highlight GetNewHighlightForAddAttachments() const;
    // The item's header (kind, location, offset) rewritten; refused when the item has none.
    bool CanChangeAttachmentsHeader(int AAttachments, const struct TrecZvk4SectionItem_Attachments_Header& NewValue,
                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // setAdd appends NewValue at ABasicIndex (its location written back into NewValue);
    // setChange writes NewValue over the item of the attach index, setRemove empties it.
    bool CanEditAttachText(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachText,
                           struct TrecZvk4SectionItem_Attachments& NewValue,
                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachExtend(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachExtend,
                             struct TrecZvk4SectionItem_Attachments& NewValue,
                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachOften(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachOften,
                            struct TrecZvk4SectionItem_Attachments& NewValue,
                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachDynamic(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachDynamic,
                              struct TrecZvk4SectionItem_Attachments& NewValue,
                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The same on the highlight: a change or removal of the highlighted attachment, an add at
    // the highlighted basic symbol (or the anchor of a highlighted attach symbol).
    bool CanEditAttachText_Highlight(TZvk4SymbolEditType AEditType, struct TrecZvk4SectionItem_Attachments& NewValue,
                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                     TrecZvk4Highlight& NewHighlight) const;
    bool CanEditAttachExtend_Highlight(TZvk4SymbolEditType AEditType, struct TrecZvk4SectionItem_Attachments& NewValue,
                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                       TrecZvk4Highlight& NewHighlight) const;
    bool CanEditAttachOften_Highlight(TZvk4SymbolEditType AEditType, struct TrecZvk4SectionItem_Attachments& NewValue,
                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                      TrecZvk4Highlight& NewHighlight) const;
    bool CanEditAttachDynamic_Highlight(TZvk4SymbolEditType AEditType,
                                        struct TrecZvk4SectionItem_Attachments& NewValue,
                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                        TrecZvk4Highlight& NewHighlight) const;
    // The whole item of an attachment deleted.
    bool CanDeleteAttachmentsSymbol(int AAttachIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Any attach symbol deleted: an arc's two marks, an articulation's whole group, a lyric's
    // text, a volta's mark, an attachment's item.
    bool CanDeleteAttachSymbol(int AAttachIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteAttachSymbol_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                         TrecZvk4Highlight& NewHighlight) const;
    // A note's duration in beats and, within a song, the song's tempo there (both -1 when unknown).
    void RenYiYanChang_GetBPMAndDuration_FromBasicIndex(int ANote, float& BPM, float& Duration) const;
    // Whether the caret stands at a free fermata simulated by a hidden note; InitNote is the
    // visible note of the pair (-1 when not).
    bool CaretPosIsRenYiYanChangByAddNote(int& InitNote) const;
private:
    bool _CanEditAttachmentsOfKind(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachIndex,
                                   TZvk4SectionAttachmentsItemType AType,
                                   struct TrecZvk4SectionItem_Attachments& NewValue,
                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool _CanEditAttachmentsOfKind_Highlight(TZvk4SymbolEditType AEditType, TZvk4SectionAttachmentsItemType AType,
                                             struct TrecZvk4SectionItem_Attachments& NewValue,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                             TrecZvk4Highlight& NewHighlight) const;
public:
    // (end one attachment edits)

    // --- attachment offsets, anchors and bulk locations (AttachPlacement, editing/) ---
    // Each clears its output and returns false when the edit does not apply; the lists hold
    // the items that could be written.
    // The item's offset text written anew; refused when the item has none.
    bool Attachments_CanSetOffsetCoef(int AAttachIndex, const TGPPointF& NewOffsetCoef,
                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The present offset moved by the delta.
    bool Attachments_CanChangeOffsetCoef(int AAttachIndex, const TGPPointF& Delta_OffsetCoef,
                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The header anchored at NewAttachTo in "@@" form; without bChangePosCoef the offset makes
    // up for the anchors' distance, so the attachment stays where it is drawn.
    bool CanChangeAttachmentsSymbolAttachTo(int AAttachments, int NewAttachTo, bool bChangePosCoef,
                                            const TGPPointF& NewPosCoef,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The header with the new offset; refused when the point would leave the paper.
    bool CanChangeAttachmentsSymbolOffsetCoef(int AAttachments, const TGPPointF& NewOffsetCoef,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The best anchor for the attachment drawn at NewPosCoef from its present anchor (NewPagePos
    // the page point, invalid when no anchor is found), or at a page point; -1 when none.
    int AAttachments_GetBestAttachTo_FromPosCoef(int AAttachments, const TGPPointF& NewPosCoef,
                                                 struct TrecZvk4PagePos& NewPagePos) const;
    int AAttachments_GetBestAttachTo_FromPagePos(int AAttachments, const struct TrecZvk4PagePos& NewRefPt) const;
    // Re-anchored at the best anchor: for NewPosCoef (bChangePos) or where it is drawn now.
    // AttachTo_New is the anchor chosen, also when the re-anchoring fails.
    bool CanChangeAttachTo_ToBestBasicSymbol(int AAttachments, bool bChangePos, const TGPPointF& NewPosCoef,
                                             int& AttachTo_New, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Attachments too far from their anchors re-anchored where they are drawn, when the best
    // anchor is near enough. True when any was too far.
    bool CheckAllAttachments_TooFar_2(int& ItemsCount_TooFar, int& ItemsCount_Checked,
                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every item that made a symbol gets its anchor's location, "@@" (bBasicIndexMode) or the
    // note and barline form, also when the text stays the same.
    bool Attachments_NormalizeHorzLocation(bool bBasicIndexMode, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The items that made no symbol deleted.
    bool Attachments_CleanUpInvalidSectionItem(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Both above and the section's blank lines removed, all against the present text.
    bool Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(bool bBasicIndexMode,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // An attachment on a note written in form 0 ("@@"), 1 ("@B,N") or 2 ("@1,N"); skipped when
    // already in that form.
    bool Attachments_SetHorzLocation_AttachToNote_Single(int AAttachIndex, int HorzLocationType,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool Attachments_SetHorzLocation_AttachToNote_All(int HorzLocationType,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // An attachment on a barline written in "@@" form (bAtAt) or the barline form; skipped when
    // already in that form or when the barline stands inside its measure.
    bool Attachments_SetHorzLocation_AttachToBarline_Single(int AAttachIndex, bool bAtAt,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool Attachments_SetHorzLocation_AttachToBarline_All(bool bAtAt, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The offset of a new complex-play text: above the topmost one the symbol has, else (0, -1.5).
    TGPPointF GetNewAttachPosCoefForAddComplexPlaySymbol(int ABasicIndex) const;
    // (end attachment offsets, anchors and bulk locations)

    // --- section clearing (SectionClearing, editing/) ---
    // The section from its keyword to its last non-empty line gives way to the bare keyword line
    // (the title keeps its "LinePos" line, the voice one empty voice line); false without the
    // section.
    bool CanClearSection(TZvk4ABCSectionType Section, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // ".Options" and ".Fonts".
    bool CanClearSections_AllDoctions(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every section but ".Options" and ".Fonts".
    bool CanClearSections_ForMakeTemplate(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanClearSection_Page(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Each unread piece of the voice section becomes one blank; true when there is any.
    bool CanCleanupInvalidABCText_SectionVoice(TZvk4ABCTextReplaceItems& TextReplaceItems, int& InvalidPieceCount_Total,
                                               int& InvalidPieceCount_IncludeNonSpace) const;
    // (end section clearing)

    // --- note pitches, octaves and accidentals (NotePitch, editing/) ---
    // Each clears its output and returns false when the edit does not apply. A note's pitch
    // part is its pitch or "[" chord "]"; where the grace group is written anew too, the range
    // covers both and the new text is the grace group followed by the pitch part.
    // Any note, rests, drums and chords included: the pitch part becomes NewPitch (NewPitches
    // in the chord form); duration, grace notes, articulations and arcs stay.
    bool CanChangeNote_Pitch(int ANote, const TrecZvk4Pitch& NewPitch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_Pitches(int ANote, const QList<TrecZvk4Pitch>& NewPitches,
                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The main pitch with NewDigit (at most DigitDrum), the middle octave and no drum character;
    // the accidental stays and a chord becomes its main pitch.
    bool CanChangeNote_Digit(int ABasicIndex, TZvk4Digit NewDigit, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // A single note that is no rest or drum.
    bool CanChangeNote_SetAccidental(int ANote, TZvk4Accidental NewValue,
                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Every pitch and grace pitch one octave up (down) of a note that is no rest or drum;
    // refused when any of them would leave -4..4.
    bool CanChangeNote_Octave(int ABasicIndex, bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // For a single note that is no rest or drum. The toggle steps middle to low, low to high
    // and high to middle; the change moves the octave by OctaveOffset and is refused outside
    // -4..4. Grace notes are written again unchanged.
    bool CanChangeNote_ToggleOctave(int ABasicIndex, int& OctaveOffset,
                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_ChangeOctave(int ABasicIndex, int OctaveOffset, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The caret form needs an empty selection and takes the caret's edit position; the
    // selection form every selected symbol that can move.
    bool CanChangeNote_Octave_Caret(bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_Octave_Selection(bool bDecrease, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeNote_Pitch_Range(const TQXRange& ABasicIndexRange, const TrecZvk4Pitch& NewPitch,
                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Needs a selection; NewSelection is it collapsed to its last position.
    bool CanChangeNote_Pitch_Selection(const TrecZvk4Pitch& NewPitch, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                       TrecZvk4Selection& NewSelection) const;
    bool CanChangeNote_SetAccidental_Range(const TQXRange& ABasicIndexRange, TZvk4Accidental NewValue,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The selection's symbols or the caret's edit position; refused while a symbol is highlighted.
    bool CanChangeNote_SetAccidental_CaretOrSelection(TZvk4Accidental NewValue,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The accidental after that of the first single note (none, sharp, flat, natural, none) set
    // on every note of the selection or at the caret.
    bool CanChangeNote_ToggleAccidental_CaretOrSelection(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The symbol at the caret's edit position is a note (rests included); with a selection,
    // its first symbol.
    bool CaretPos_IsNote() const;
    bool CaretPosIsNote_Or_SelectionStartIsNote() const;
    // (end note pitches, octaves and accidentals)

    // --- note durations and underlines (NoteDuration, editing/) ---
    // The duration part of the note (an empty range after the pitches when it has none) gets
    // the text of NewDuration, or of the next value of the underline cycle.
    bool CanChangeNote_SetDuration(int ANote, TZvk4Duration NewDuration, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_ToggleUnderline_FromBasicIndex(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Refused with a highlight or a selection; the caret's edit position.
    bool CanChangeNote_SetDuration_Caret(TZvk4Duration NewDuration, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Every note of a valid range; true when any was met.
    bool CanChangeNote_SetDuration_Range(const TQXRange& ABasicIndexRange, TZvk4Duration NewDuration,
                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The selection's symbols or the caret's edit position; refused with a highlight.
    bool CanChangeNote_SetDuration_CaretOrSelection(TZvk4Duration NewDuration,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeNote_ToggleUnderline_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Every note of the range (up to the first missing symbol) gets the plain value one
    // underline shorter than their common one: quarter to 64th, anything else to a quarter.
    bool CanToggleUnderline_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanToggleUnderline_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    // Every note gets the plain value of Count (0..4) underlines; refused for another Count.
    bool CanSetUnderline_Range(const TQXRange& ABasicIndexRange, int Count,
                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // NewSelection is the selection emptied at its caret, whatever the result.
    bool CanSetUnderline_CaretOrSelection(int Count, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                          TrecZvk4Selection& NewSelection) const;
    // Tests of a basic range, false when it is invalid. Symbols past the buffer's end are not
    // looked at.
    bool _AllIsNote(const TQXRange& ABasicIndexRange) const;
    // ADuration: the first note's duration when the first symbol is a note and every note has
    // it, else sdNone.
    bool _AllIsNoteAndSameDuration(const TQXRange& ABasicIndexRange, TZvk4Duration& ADuration) const;
    // Single notes (drums only with bIncludingDrum); their main pitches in order.
    bool _AllIsNormalSingleNote2(const TQXRange& ABasicIndexRange, bool bIncludingDrum,
                                 QList<TrecZvk4Pitch>& APitches, TZvk4Duration& ADurationOfFirstNote) const;
    bool _AllIsNormalSingleNoteAndSameDuraiton(const TQXRange& ABasicIndexRange, bool bIncludingDrum,
                                               QList<TrecZvk4Pitch>& APitches, TZvk4Duration& ADuration) const;
    // The underline count the notes share (0 for a range without notes); -1 when they differ,
    // when a note follows a first symbol that is not one, or for an invalid range.
    int GetUnderlineCountFromRange(const TQXRange& ABasicIndexRange) const;
    // (end note durations and underlines)

    // --- a note from its text (NoteText, editing/) ---
    // The text must be one note and nothing else. setAdd puts it before the symbol at
    // ABasicIndex (the document end appends it), setChange writes it over the note there,
    // setRemove deletes the symbol there with the other ends of its arcs and its attachments.
    bool CanEditNote(TZvk4SymbolEditType AEditType, int ABasicIndex, const QString& NewValue_ABCText,
                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end a note from its text)

    // --- inserting and deleting basic symbols, barlines at the caret (SymbolsAndMeasures, editing/) ---
    // Each clears its output and returns false when the edit does not apply. Inserted and
    // changed texts are fitted to their place: one blank between the new text and a symbol
    // beside it, none at a line start or beside a blank already there; a deletion takes the
    // blank that would be left doubled. Unpadded texts (notes) go in as they are.
    // The worker of every insertion, change and removal of one basic symbol's text; it trusts
    // the caller for the kind of symbol at ABasicIndex.
    bool _CanEditSymbol(TZvk4SymbolEditType AEditType, int ABasicIndex, const QString& SymbolText,
                        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // With an empty element set the record is Value; else the existing barline's record takes
    // the listed parts of Value. An added barline past column 80 breaks its text row.
    bool CanEditSymbol_Barline(TZvk4SymbolEditType AEditType, int ABasicIndex,
                               TZvk4SymbolElementEditTypes_Barline SymbolElementEditType,
                               const TrecZvk4SymbolBarline& Value, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditSymbol_Meter(TZvk4SymbolEditType AEditType, int ABasicIndex, const TrecZvk4SymbolMeter& NewValue,
                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The highlighted meter; NewHighlight is cleared.
    bool CanEditSymbol_Meter_Highlight(TZvk4SymbolEditType AEditType, const TrecZvk4SymbolMeter& NewValue,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems,
                                       TrecZvk4Highlight& NewHighlight) const;
    bool CanEditSymbol_Text(TZvk4SymbolEditType AEditType, int ABasicIndex, const TrecZvk4SymbolText& NewValue,
                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // An added return breaks its text row.
    bool CanEditSymbol_Return(TZvk4SymbolEditType AEditType, int ABasicIndex, const TrecZvk4SymbolReturn& Value,
                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertSymbol_Barline(int InsertPos, TZvk4BarlineStyle Style,
                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertSymbol_Meter(int InsertPos, const TrecZvk4Meter& Meter,
                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertSymbol_Text(int InsertPos, const QString& Text_ABC, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertSymbol_Return(int InsertPos, const TrecZvk4SymbolReturnPrivateOptions& Options,
                                TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // At the caret's right position, with nothing selected or highlighted; the caret goes
    // right of the new symbol.
    bool CanInsertSymbol_Barline_Caret(TZvk4BarlineStyle Style, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                       TrecZvk4Selection& NewSelection) const;
    bool CanInsertSymbol_Meter_Caret(const TrecZvk4Meter& Meter, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                     TrecZvk4Selection& NewSelection) const;
    bool CanInsertSymbol_Text_Caret(const QString& Text_ABC, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                    TrecZvk4Selection& NewSelection) const;
    // The measure left of the caret is full (not a free meter): a normal barline at the caret.
    bool CanAutoInsertBarline_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    // The symbol with its own arc marks and the other ends of its arcs, and its attachments;
    // refused for the return that is the last symbol.
    bool CanDeleteBasicSymbol(int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Backspace deletes the symbol left of the caret, Delete the one right of it.
    bool CanDeleteBasicSymbol_Caret(bool bForBackspace, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                    TrecZvk4Selection& NewSelection) const;
    // Always true; a bad range gives no deletion.
    bool CanDeleteBasicSymbol_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteBasicSymbol_Selection(bool bWithLyrics, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                        TrecZvk4Selection& NewSelection) const;
    // Any set of symbols at once (sorted in place), or none of them when one is invalid or
    // carries attachments (bHasAttachmentsAttachToBasicSymbol). Barlines and returns go with
    // their whole text (control options and volta included), other symbols with their core.
    void CanDeleteBasicSymbolArray(QList<int>& ABasicSymbolArray, bool& bHasAttachmentsAttachToBasicSymbol,
                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The barline's style steps on through the cycle, its control options and volta kept.
    bool CanToggleBarlineStyle(int ABarline, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A barline at the caret's edit position takes Style; else one of Style is inserted.
    bool CanInsertOrReplaceBarline_Style_Caret(TZvk4BarlineStyle Style, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                               TrecZvk4Selection& NewSelection) const;
    // The barline key: a barline left of the caret (not at a line start) steps its style,
    // otherwise a normal barline is inserted.
    bool CanInsertOrToggleBarline_Style_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                              TrecZvk4Selection& NewSelection) const;
    // (end inserting and deleting basic symbols)

    // --- note entry (NoteEntry, editing/) ---
    bool CanInsertSymbol_PureNote(int InsertPos, const TrecZvk4MusicPureNote* APPureNote,
                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The typed note at the caret, after a normal barline when automatic barlines are on, no
    // note was typed in a row yet (TypedNoteCount 0) and the measure left of the caret is full.
    bool CanInsertSymbol_PureNote_Caret(const TrecZvk4MusicPureNote* APPureNote,
                                        TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection,
                                        bool& bBarlineInsertted) const;
    // (end note entry)

    // --- barlines in bulk and multi-dot repeats (Barlines, editing/) ---
    // Each clears its outputs and returns false when the edit does not apply.
    // A hidden repeat barline of zero width at InsertPos carrying the glyph of a start or end
    // repeat sign of DotsCount (2 to 6) dots.
    bool CanInsertMultiDotsRepeatBarline(int InsertPos, bool bStart, int DotsCount,
                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The barline becomes a multi-dot repeat (hidden, with its glyph) or a plain barline of
    // BarlineStyle_New (shown, any glyph of the old repeat removed).
    bool CanChangeBarline_WithMultiDotsRepeat(int ABarline, TZvk4BarlineStyle BarlineStyle_New, bool bIsMultiDots_New,
                                              bool MultiDots_bStart_New, int MultiDots_DotsCount_New,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A normal barline before each of the ascending basic indices; the attachments after them
    // move on with their symbols.
    bool CanInsertBarlines(const QList<int>& InsertPosArray, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // None of them when one carries an attachment.
    bool CanDeleteBarlines(QList<int>& ABasicSymbolArray, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A barline wherever the notes of the range fill a whole number of AMeter's measures
    // (after an accompaniment end marker that follows; none where a barline already stands).
    bool CanInsertBarlinesByMeter_FromBasicIndexRange(const TQXRange& ABasicIndexRange, const TrecZvk4Meter& AMeter,
                                                      int& BarlinesCountToInsert,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Pairs of 2/4 measures merged by deleting every second barline.
    bool ChangeMeter_24To44_FromMeasureRange(const TQXRange& AMeasureRange,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A measure longer than two beats split once where two beats are reached.
    bool ChangeMeter_44To24_FromMeasureRange(const TQXRange& AMeasureRange,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The selection's measures, the whole score without a selection; NewSelection is empty.
    bool ChangeMeter_24To44_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                          TrecZvk4Selection& NewSelection) const;
    bool ChangeMeter_44To24_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                          TrecZvk4Selection& NewSelection) const;
    // (end barlines in bulk and multi-dot repeats)

    // --- beat groups (BeatGroups, editing/) ---
    // The rhythm of a run of notes (a beat group) toggled to the next pattern of the table, or
    // set to NewDVGroupItemForSet (bSetDVGroup).
    bool CanToggleOrSetDVGroup_Range(const TQXRange& ABasicIndexRange, bool bSetDVGroup, bool bAllNotesMustBe4th,
                                     bool bStartAtFullBeat, const TrecZvk4DVGroupItem& NewDVGroupItemForSet,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The notes of the range rewritten as one text in the pattern's rhythm.
    bool CanSetDVGroup_Range(const TQXRange& ABasicIndexRange, const TrecZvk4DVGroupItem& NewDVGroupItem,
                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The group ending at the caret, or a barline when the measure is full after one typed note.
    bool CanToggleDVGroup_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection,
                                bool& bBarlineInsertted) const;
    bool CanToggleDVGroup_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanSetDVGroup_CaretOrSelection(const TrecZvk4DVGroupItem& NewDVGroupItemForSet,
                                        TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    // The texts of the patterns that fit the group at the caret or selection; DVGroupItems
    // gets their indexes in the pattern table.
    QStringList GetABCTextArrayForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                                                           QList<int>& DVGroupItems) const;
    // (end beat groups)

    // --- arcs and tuplets (ArcEdits, editing/) ---
    // Where the marks of a new arc from note ABasicIndex_ArcStart to note ABasicIndex_ArcEnd go;
    // false, with both -1, when it may not be added.
    bool CanAddArc(int ABasicIndex_ArcStart, int ABasicIndex_ArcEnd, int& ABCTextInsertPos_ArcStart,
                   int& ABCTextInsertPos_ArcEnd) const;
    bool CanAddArc(const TQXRange& ABasicIndexRange) const;
    // The two insertions of a new arc over the range's ends: a tuplet arc counting its notes, an
    // arrow arc, an arc raised by ExtraOffsetCoef, or a plain one.
    bool CanAddArc_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems,
                         bool bWithTuplet = false, float ExtraOffsetCoef = 0.0f, bool bWithArrow = false) const;
    // The arc over exactly the range's ends removed, or else added.
    bool CanToggleArc_Range(const TQXRange& ABasicIndexRange, bool bWithTuplet,
                            TZvk4ABCTextReplaceItems& TextReplaceItems, bool bWithArrow = false) const;
    bool CanToggleArc_Selection(bool bWithTuplet, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                TrecZvk4Selection& NewSelection, bool bWithArrow = false) const;
    // A new arc from note from to the nearest note it may reach, forward or backward.
    bool CanAddArc_From_Forward(int from, TZvk4ABCTextReplaceItems& TextReplaceItems, bool bWithArrow = false) const;
    bool CanAddArc_From_Backward(int from, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAddArc_From_Highlight_Forward(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAddArc_From_Highlight_Backward(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // One end of arc symbol AArc moved to the nearest note that may take it, within the arc's
    // first line unless bCanCrossLine; the other end stays.
    bool CanExtendArc_FromAttachIndex(int AArc, bool bCanCrossLine, bool bBackward,
                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The one arc without a tuplet number starting at note from (forward) or ending there.
    bool CanExtendArc_FromBasicIndex(int from, bool bCanCrossLine, bool bBackward,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanExtendArc_From_Highlight_Forward(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanExtendArc_From_Highlight_Backward(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Deleting arcs: both marks go.
    bool CanDeleteArc_FromArcAttachIndex(int AAttachIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteArc_FromBasicIndexRange(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteArc_FromArcInfoIndex(int AArcInfoIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The innermost arc over the symbol: the one with the largest first note.
    bool CanDeleteArc_FromInternalBasicIndex(int ABasicIndex_ArcPassBy, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteArc_FromCaret(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every arc without a tuplet number.
    bool CanDeleteArc_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The outermost arcs lying inside the notes, neither tuplets nor right parts only; arcs
    // nested in a deleted one stay for the next run.
    bool CanDeleteAllArcs(const TQXRange& NoteRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The start mark of arc symbol AAttachIndex rewritten from NewValue; the end mark stays.
    bool CanSetArcABCInfo(int AAttachIndex, const TrecZvk4ArcABCInfo& NewValue,
                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanSetArcABCInfo_Highlight(const TrecZvk4ArcABCInfo& NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                    TrecZvk4Highlight& NewHighlight) const;
    bool CanEditSymbol_Arc(TZvk4SymbolEditType AEditType, int AArc, const TrecZvk4ArcABCInfo& NewValue,
                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanEditSymbol_Arc_Highlight(TZvk4SymbolEditType AEditType, const TrecZvk4ArcABCInfo& NewValue,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Highlight& NewHighlight) const;
    // Tuplets: the range holds notes only and may take an arc.
    bool CanAddTupletArc(const TQXRange& ABasicIndexRange) const;
    // A tuplet arc over 2 to 31 notes; TupletNumber < 0 counts the notes; the number is kept
    // within 2..31.
    bool CanAddTupletArc_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems,
                               int TupletNumber) const;
    bool CanAddTupletArc_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection,
                                   int TupletNumber) const;
    // The quarter notes typed in a row up to the caret, from a full beat, made a tuplet of the
    // shorter notes their count asks for.
    bool CanAddTupletArc_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A tuplet arc "{(TupletNumber}" over the range: the arc over exactly its ends rewritten,
    // or a new one.
    bool CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(const TQXRange& ABasicIndexRange, int TupletNumber,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A voice text with a tuplet arc over all its symbols and, for UnderlineCount >= 0, that
    // many underlines on every note; the text unchanged when no tuplet fits.
    static QString ABCText_AddTupletArc_ForPreview(const QString& ABCText, int UnderlineCount, int TupletNumber);
    // (end arcs and tuplets)

    // --- underline connections and duration scaling (UnderlineAndDurationScaling, editing/) ---
    // Each clears its output and returns false when nothing would change. Items that would write
    // the text already there are left out.
    // The notes of the range take AType in their control options. ulctAuto goes to every note;
    // a forced type only to notes showing underlines, and ulctAlwaysConnect not to the last of
    // several notes (the selection's notes join each other, not what follows).
    bool CanSetUnderlineConnectType_Range(const TQXRange& ABasicIndexRange, TZvk4UnderlineConnectType AType,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The joins of the range's notes to their next notes turned over: the caret note's join, or
    // those of the selected notes whose next note is selected too (one selected note: its own);
    // all join when any of them is apart, else all come apart. Only notes showing underlines
    // with a next note that shows them count. A note takes ulctAuto when that gives the wanted
    // join, else the forced type.
    bool CanModifyUnderlineConnect_Range(const TQXRange& ABasicIndexRange,
                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanModifyUnderlineConnect_CaretOrSelection(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Beams of the measures the range touches grouped by AGroup (sizes in eighths, repeated
    // through the measure): a note showing underlines whose next note shows them too joins it
    // unless the note ends on a group border; one without such a next note goes back to
    // ulctAuto. Refused for an empty group or a size below 1.
    bool CanSetUnderlineGroup_Range(const TQXRange& ABasicIndexRange, const QList<int>& AGroup,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every note of the range halved (bDecrease) or doubled; refused as a whole when a note's
    // value has no half or double among the durations.
    bool CanZoomDuration_Range(const TQXRange& ABasicIndexRange, bool bDecrease,
                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end underline connections and duration scaling)

    // --- transposition and key changes (Transpose, editing/) ---
    // Each clears its output and returns false when the edit does not apply.
    // A note that is no rest, by Offset scale degrees (-7..7) or semitones (-12..12). A drum note
    // steps its drum character back (Offset <= 0) or on only with bAllowDrumChar. Grace notes
    // move along when they can and stay as they are otherwise.
    bool CanTranspose(int ANote, int Offset, bool bSemitone, bool bUseFlat, bool bAllowDrumChar,
                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The grace group alone, all of its pitches or none.
    bool CanChangeNote_TransposeGrace(int ANote, int Offset, bool bSemitone, bool bUseFlat,
                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // By semitones through the note's MIDI numbers (measure accidentals included), written
    // anew in the key in force; grace notes too with bProcessGrace. No rest or drum note.
    bool CanChangeNote_Transpose(int ANote, int AOffset, bool bProcessGrace, bool bUseFlat,
                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Drum characters step only when the range holds one symbol.
    bool CanTranspose_Range(const TQXRange& ABasicIndexRange, int Offset, bool bSemitone, bool bUseFlat,
                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Refused with a highlight; the selection, or the caret's edit position (the whole score
    // with bAllDocWhenNoSelection). NewSelection is the current selection.
    bool CanTranspose_CaretOrSelection(int Offset, bool bSemitone, bool bUseFlat, bool bAllDocWhenNoSelection,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems,
                                       TrecZvk4Selection& NewSelection) const;
    bool CanTranspose_Semitone(int ANote, int AOffset, bool bProcessGrace, bool bUseFlat,
                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanTranspose_Semitone_Range(const TQXRange& ABasicIndexRange, int Offset, bool bProcessGrace, bool bUseFlat,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Grace notes included; refused with a highlight.
    bool CanTranspose_Semitone_Selection(int Offset, bool bAllDocWhenNoSelection, bool bUseFlat,
                                         TZvk4ABCTextReplaceItems& TextReplaceItems,
                                         TrecZvk4Selection& NewSelection) const;
    // One entry per index of the range: the MIDI numbers of a 1-to-7 note, empty for any other
    // symbol; empty for an invalid range.
    QList<QList<std::uint8_t>> ForTranspose_GetMidiNotesArray_Range(const TQXRange& ABasicIndexRange) const;
    QList<QList<std::uint8_t>> ForTranspose_GetMidiNotesArray_Selection(bool bAllDocWhenNoSelection) const;
    // The indices whose single old and single new MIDI number lie other than CorrectTranspose
    // apart; nothing for arrays of different lengths.
    static QList<int> ForTranspose_CompareMidiNotesArray(const QList<QList<std::uint8_t>>& MidiNotesArrayOld,
                                                         const QList<QList<std::uint8_t>>& MidiNotesArrayNew,
                                                         int CorrectTranspose);
    // A natural on every note the comparison reports (its index + StartBasicIndex).
    bool ForTranspose_ModifyAccidental(const QList<QList<std::uint8_t>>& MidiNotesArrayOld,
                                       const QList<QList<std::uint8_t>>& MidiNotesArrayNew, int CorrectTranspose,
                                       int StartBasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The key-change text of the attach index rewritten as NewKey.
    bool CanEditKeyChange(int AIndex, const TrecZvk4KeySignature& NewKey,
                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The note's key change becomes NewKey; a note without one gets a new key-change text.
    bool CanAddOrChangeKeyChange(int ANote, const TrecZvk4KeySignature& NewKey,
                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The pitches of the selected notes (the whole score without a selection) written anew:
    // black keys respelled by the attribute, accidentals replaced by the table (main and chord
    // pitches), or a staff copy made in C renamed for a key of SharpCount sharps (> 0) or
    // flats (< 0), grace notes included. Only notes that change give an item.
    bool CanChangeNote_RewriteAccident_Selection(const TrecZvk4RewriteAccidentAttr& AAttr,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeNote_AddOrRemoveAccidental_Selection(const struct TrecAddOrRemoveAccident& ATable,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeNote_StaffToJP_Selection(int SharpCount, bool bConvertToShouDiao,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end transposition and key changes)

    // --- grace notes and chords (GraceAndChord, editing/) ---
    // Each clears its outputs and returns false when the edit does not apply. A chord and a
    // grace group hold at most 12 pitches; pitches are equal by their MIDI note.
    // The last grace pitch removed when it equals APitch, else APitch appended.
    bool CanChangeNote_AddOrRemoveGracePitch(int ABasicIndex, const TrecZvk4Pitch& APitch,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // APitch removed from the note's pitches when there (not the only one), else appended;
    // with the same-pitch option always appended. No drum notes.
    bool CanChangeNote_AddOrRemoveChordPitch(int ABasicIndex, const TrecZvk4Pitch& APitch,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanSetPitchesOfChord(int ABasicIndex, const QList<TrecZvk4Pitch>& APitches,
                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // An empty list removes the grace group.
    bool CanSetPitchesOfLeftGrace(int ABasicIndex, const QList<TrecZvk4Pitch>& APitches,
                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // A new right grace text right of the note.
    bool CanAddRightGrace(int ABasicIndex, const QList<TrecZvk4Pitch>& APitches,
                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // A chord reduced to the last pitch of its list.
    bool CanDeleteChord(int AChord, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Single notes (no chord, no drum) of at least two distinct pitches become one chord of the
    // first note's duration; the outer marks of arcs cut by the range go too.
    bool CanConvertRangeToChord(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The notes of the range, of one duration, become the grace notes of the note after it; an
    // empty range removes the grace notes of the note at its start.
    bool CanConvertRangeToGrace(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The notes of the range, of one duration, become a right grace text of the note before it.
    bool CanConvertRangeToRightGrace(const TQXRange& ABasicIndexRange,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The note's arpeggio line refitted to the note's height.
    bool CanUpdatePaYin_FromBasicIndex(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanUpdatePaYin_FromRange(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Nothing highlighted or selected; the caret's edit position.
    bool CanChangeNote_AddOrRemoveGracePitch_Caret(const TrecZvk4Pitch& APitch,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_AddOrRemoveChordPitch_Caret(const TrecZvk4Pitch& APitch,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanDeleteChord_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // NewSelection: the caret right of the new chord.
    bool CanConvertRangeToChord_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                          TrecZvk4Selection& NewSelection) const;
    // Nothing selected: the grace notes of the caret note removed, the selection kept.
    // Otherwise the caret goes right of the note that took the grace notes.
    bool CanConvertRangeToGrace_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                          TrecZvk4Selection& NewSelection) const;
    // Nothing highlighted; the caret goes right of the note that took the grace notes.
    bool CanConvertSelectionToRightGrace(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                         TrecZvk4Selection& NewSelection) const;
    // (end grace notes and chords)

    // --- drum notes and accompaniment marks (DrumsAndAccomp, editing/) ---
    // Each clears its output and returns false when the edit does not apply.
    // The pitch part of a note that has one becomes the drum (DrumChar, bUseCoreFont).
    bool CanChangeNoteToDrum(int ANote, const QString& DrumChar, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                             bool bUseCoreFont) const;
    // Each note of the range takes the next name of the drum text, other symbols none: "/"
    // keeps the note, "0" makes it a rest, the plain X an X note, any other name that drum.
    bool CanConvertNoteToDrum_Range(const TQXRange& ABasicIndexRange, const QString& DrumString,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The voice text with its notes from the NoteOffset_FullBeat-th on turned into the drums
    // of sDrum; unchanged when nothing applies.
    static QString ABCText_ConvertNoteToDrum_ForPreview(const QString& ABCText_Voice, int NoteOffset_FullBeat,
                                                        const QString& sDrum);
    // The drum text's notes, written out, inserted before the symbol at InsertPos.
    bool CanInsertDrums(int InsertPos, const QString& DrumString, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The first character of a drum note one code back (bPrevChar) or on, over the
    // surrogate block.
    bool CanAdjustDrumChar(int ABasicIndex, bool bPrevChar, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Brackets " ( " and " ) " around a range that overlaps no accompaniment.
    bool CanConvetRange_ToAccomp(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The two brackets of a range that is exactly one accompaniment.
    bool CanConvetRange_ToNonAccomp(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Change and removal need a bracket at ABasicIndex; an added one is padded with blanks.
    bool CanEditSymbol_AccompMarker(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                    const TrecZvk4SymbolAccompMarker& Value,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertSymbol_AccompMarker(int InsertPos, bool bEnd, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // At the caret, with a normal barline after an end bracket (before a start bracket) when
    // automatic barlines are on and the measure left of the caret is full.
    bool CanInsertSymbol_AccompMarker_Caret(bool bEnd, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                            TrecZvk4Selection& NewSelection) const;
    // The note on a full beat where a preview from `from` starts: from a note, back over the
    // notes (NoteOffset_FullBeat counts them, `from` itself 0); from another symbol, the next
    // note. Gives its meter and its beat position in the measure in eighths; -1 when none.
    int FindFullBeatNote_ForAttachBranchPreview(int from, int& NoteOffset_FullBeat, TrecZvk4Meter& InitMeter_FullBeat,
                                                int& InitBeatPos_8thCount_FullBeat) const;
    // (end drum notes and accompaniment marks)

    // --- articulations (Articulations, editing/) ---
    // The note's articulation group rewritten: setAdd appends NewValue to ABasicIndex's group (a
    // rest takes only YanYin; one present already is removed with bRemoveDuplicateWhenAdd,
    // refused without); setChange and setRemove replace or delete the kind of the articulation
    // attach symbol AAttachIndex. An empty list removes the group.
    bool CanEditArticulation(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachIndex,
                             TZvk4Articulation NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                             bool bRemoveDuplicateWhenAdd) const;
    // The caret's symbol, with no selection and nothing highlighted.
    bool CanAddArticulation_Caret(TZvk4Articulation NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The highlighted note.
    bool CanAddArticulation_Highlight(TZvk4Articulation NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Every symbol of the range that takes it, nothing highlighted; true when one did.
    bool CanAddArticulation_Range(const TQXRange& ABasicIndexRange, TZvk4Articulation NewValue,
                                  TZvk4ABCTextReplaceItems& TextReplaceItems, bool bRemoveDuplicateWhenAdd) const;
    // The selection's symbols, or the caret's with no selection.
    bool CanAddArticulation_CaretOrSelection(TZvk4Articulation NewValue, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                             bool bRemoveDuplicateWhenAdd) const;
    // The highlighted articulation changed (setChange) or removed (setRemove).
    bool CanChangeOrRemoveArticulation_Highlight(TZvk4SymbolEditType AEditType, TZvk4Articulation NewValue,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // One key steps a note's single articulation: none, BoYin, ZhongYin, DunYin, BaoChiYin,
    // YanYin, ChanYin, none. False with a selection, for a symbol that is no note, and for a note
    // with two or more articulations.
    bool CanChangeNote_ToggleArticulation(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_ToggleArticulation_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // (end articulations)

    // --- rest measures and long rests (RestMeasures, editing/) ---
    // Measures of rests (meters over 4 or 8 only) in front of the symbol at I, with the
    // barlines the place needs before and after them.
    bool CanInsertRestMeasures_FromBasicIndex(int BasicIndexToInsert, int MeasureCountToInsert,
                                              const TrecZvk4Meter& MeterToInsert, bool bHideNote, bool bHideBarline,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // At the line's start, or in front of its last symbol.
    bool CanInsertRestMeasures_FromLineIndex(int LineIndexToInsert, int MeasureCountToInsert, bool bInsertToLineStart,
                                             bool bHideNote, bool bHideBarline,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertHidedRestMeasures_FromCaret(TrecZvk4Selection& NewSelection,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertHidedRestMeasures_ToLineEnd_Caret(int MeasureCountToInsert,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Hidden measures that give the line as many measures as the previous non-empty line of
    // its page.
    bool CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(int LineIndexToInsert, bool bInsertToLineStart,
                                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertRestMeasuresToFitMeasureCount_FromLineIndex(int ALineIndex, int MeasureCountPerLine,
                                                              int& RestMeasuresCountToInsert,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // BasicIndexRangeForInsert: the inserted rests and inner barlines, without brackets and
    // outer barlines.
    bool CanInsertMultiMeasureLongRest(int InsertPos, const TrecMultiMeasureLongRestData& Data,
                                       TQXRange& BasicIndexRangeForInsert,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertMultiMeasureLongRest_Caret(const TrecMultiMeasureLongRestData& Data,
                                             TQXRange& BasicIndexRangeForInsert,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool LongRest_CanAdd_NewMethod_2(int ABasicIndex, float ALength, const QString& AText, float OffsetCoefX,
                                     float OffsetCoefY, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The mark centred over the range (one line), whose symbols are then hidden.
    bool LongRest_CanAdd_Range_2(const TQXRange& ABasicIndexRange, const QString& AText,
                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool LongRest_CanAdd_BasicIndex(int ABasicIndex, const QString& AText,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool LongRest_CanAdd_CaretOrSelection(const QString& AText, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                          TrecZvk4Selection& NewSelection) const;
    bool InsideMeasureSymbol_CanAdd_BasicIndex(int ABasicIndex, int AType, float ALength, const QString& AText,
                                               float OffsetCoefX, float OffsetCoefY,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool InsideMeasureSymbol_CanAdd_Range(const TQXRange& ABasicIndexRange, int AType, const QString& AText,
                                          bool bHide, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool InsideMeasureSymbol_CanAdd_Measure(int AMeasureIndex, int AType, const QString& AText, bool bHide,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool InsideMeasureSymbol_CanAdd_Caret(int AType, const QString& AText, bool bHide,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const;

private:
    bool _InsideMeasureSymbol_CanAdd_Range(const TQXRange& ABasicIndexRange, int AType, const QString& AText,
                                           bool bHide, bool bZoomLength,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;

public:
    // (end rest measures and long rests)

    // --- paragraph options and returns (LayoutAndSystems, editing/) ---
    // Every paragraph of the range gets NewValue in its return; the last paragraph without one
    // gains it. True for any valid range.
    bool CanChangeParagraphOptions_Range(const TQXRange& AParagraphRange,
                                         const TrecZvk4SymbolReturnPrivateOptions& NewValue,
                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool System_CanChangeParagraphOptions_Indent_Range(const TQXRange& AParagraphRange, float NewValue,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanRemoveParagraphIndent_Range(const TQXRange& AParagraphRange,
                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The selection's paragraphs (the caret's without one); nothing highlighted.
    bool CanRemoveParagraphIndent_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                            TrecZvk4Selection& NewSelection) const;
    // Nothing selected or highlighted, the caret's line exists, is empty and is indented.
    bool CaretIsEmptyLineAndWithIndent() const;
    // A return at the caret with the justification and indent of the caret's paragraph; the
    // caret goes before the symbol after it.
    bool CanInsertSymbol_Return_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    // The return at the caret when the caret's line is wider than the layout width.
    bool CanInsertReturnIfOverWidth(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    // Every paragraph of the selection gets NewValue; nothing highlighted.
    bool CanChangeParagraphOptions_Selection(const TrecZvk4SymbolReturnPrivateOptions& NewValue,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems,
                                             TrecZvk4Selection& NewSelection) const;
    bool CanChangeParagraphOptions_JustifyHorz_Range(const TQXRange& AParagraphRange, bool NewValue,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeParagraphOptions_JustifyHorz_Selection(bool NewValue, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                         TrecZvk4Selection& NewSelection) const;
    // Each paragraph's gap coefficient times ZoomFactor; false when the lyric-to-score gap is 0
    // or nothing changed.
    bool CanZoomParagrahGap_FromParagraphRange(const TQXRange& AParagraphRange, float ZoomFactor,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Invalid when nothing is selected.
    TQXRange _GetParaRangeFromSelection() const;
    // A return before each buffer position (ascending); the attachments from the first
    // position on move by the returns inserted at or before them.
    bool CanInsertReturns(const QList<int>& InsertPosArray, bool bJustifyHorz,
                          TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Returns after every n-th measure of the range, n taken per line from the counts.
    bool CanInsertReturnsToFitMeasureCount_FromBasicIndexRange(const TQXRange& ABasicIndexRange,
                                                               const TrecPerLineMesaureCountInfo& AInfo,
                                                               int& ReturnsCountToInsert,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanInsertSymbol_PageBreak_Caret(bool NewValue_bJustifyVert, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                         TrecZvk4Selection& NewSelection) const;
    bool CanEditSymbol_Return_ForcePageBreak(int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;

    enum TReturnAttribute : std::uint8_t
    {
        rtEmptyLine,
        rtNonEmptyLine,
        rtOutsideBraces,
        rtInsideBrace,
        rtSystemLine,
        rtPageBreak,
        rtSectionBreak,
        rtAttachments
    };
    struct TReturnAttributes
    {
        std::uint8_t Bits = 0;
        bool Has(TReturnAttribute A) const { return (Bits >> int(A)) & 1u; }
        void Include(TReturnAttribute A) { Bits = std::uint8_t(Bits | (1u << int(A))); }
        void Exclude(TReturnAttribute A) { Bits = std::uint8_t(Bits & ~(1u << int(A))); }
        bool IsEmpty() const { return Bits == 0; }
    };
    struct TrecDeleteReturnsOptions
    {
        bool bDeleteEmptyLine = true;
        bool bDeleteNonEmptyLine = false;
        bool bReserveOutsideBraces = true;
        bool bReserveInsideBrace = true;
        bool bReserveSystemLine = true;
        bool bReservePageBreak = true;
        bool bReserveSectionBreak = true;
        bool bReserveAttachments = true;
        void SetToDefault() { *this = TrecDeleteReturnsOptions(); }
    };
    struct TrecReturnsCountInfo
    {
        int Count_Total = 0;
        int Count_EmptyLine = 0;
        int Count_NonEmptyLine = 0;
        int Count_OutsideBraces = 0;
        int Count_InsideBrace = 0;
        int Count_SystemLine = 0;
        int Count_PageBreak = 0;
        int Count_SectionBreak = 0;
        int Count_Attachments = 0;
        void SetToDefault() { *this = TrecReturnsCountInfo(); }
    };
    // Empty for a bad index, a symbol that is no return, the last symbol, or one outside a line.
    TReturnAttributes DeleteReturns_GetAttribute_FromBasicIndex(int ABasicIndex) const;
    // Counts the returns of the lines and chooses those the options delete; system-line
    // returns are never chosen.
    void DeleteReturns_GetInfo_FromLineRange(const TQXRange& ALineRange, const TrecDeleteReturnsOptions& AOptions,
                                             TrecReturnsCountInfo& Info, QList<int>& BasicIndexArrayToDelete) const;
    // Every return of the range together, or none when one carries attachments.
    void CanDeleteReturns_FromBasicIndexRange(const TQXRange& ABasicIndexRange, bool& bHasAttachmentsAttachToReturn,
                                              int& ReturnsCountToDelete,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every return but a final one.
    bool CanDeleteReturns_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    void CanDeleteReturns_FromLineRange(const TQXRange& ALineRange, bool bDeleteLastReturn,
                                        bool& bHasAttachmentsAttachToReturn, int& ReturnsCountToDelete,
                                        TQXRange& NewBasicIndexRangeOfLineRange,
                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Returns with attachments are counted, never deleted.
    void CanDeleteReturns_FromLineRange_New(const TQXRange& ALineRange, bool bOnlyDeleteEmptyLine,
                                            int& ReturnCount_Total, int& ReturnCount_EmptyLine,
                                            int& ReturnCount_HasAttachment, int& ReturnsCountDeleted,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    void CanDeleteReturns_FromSelection_New(bool bOnlyDeleteEmptyLine, int& ReturnCount_Total,
                                            int& ReturnCount_EmptyLine, int& ReturnCount_HasAttachment,
                                            int& ReturnsCountDeleted, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteReturn_FromLineIndex(int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteReturn_FromCaretLine(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Empty lines of one return without attachments, the document's last symbol kept.
    bool CanDeleteEmptyLines_FromLineRange(const TQXRange& ALineRange, int& EmptyLineCountToDelete,
                                           TQXRange& NewLineRangeAfterDelete,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteEmptyLines_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                           TrecZvk4Selection& NewSelection) const;
    // The empty lines that end the document; the last return stays.
    bool CanDeleteAllEmptyLines_AtDocEnd(int& EmptyLinesCountToDelete,
                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteEmptyLine_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                          TrecZvk4Selection& NewSelection) const;
    // Whole lines, less the document's last symbol.
    bool DeleteLines_Range(const TQXRange& ALineRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end paragraph options and returns)

    // --- control options (ClipboardAndPageSymbols, editing/) ---
    // The symbol's control-options group written anew (removed for default options).
    bool CanChangeControlOptions(int ABasicIndex, const TrecZvk4SymbolControlOptions& NewValue,
                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The deletion of the page symbol's ".Page" item text; false for a bad index.
    bool CanDeletePageSymbol(int APageSymbolIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // (end control options)

    // --- inline steps and resizing of attachments (AttachInlineEdits, editing/) ---
    // Each clears its output and returns false when the edit does not apply. The item of the
    // attach index is changed by one step of the action and written whole; an action that
    // leaves the kind unchanged writes the item as it stands. Texts and often marks refuse a
    // scale of 0.01 or less; a dynamic keeps a length of at least 3.
    bool CanInlineEditAttachText(int AAttachText, TZvk4InlineChangeAction Action,
                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachExtend(int AAttachExtend, TZvk4InlineChangeAction Action,
                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachOften(int AAttachOften, TZvk4InlineChangeAction Action,
                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachDynamic(int AAttachDynamic, TZvk4InlineChangeAction Action,
                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The same on the highlighted attachment, which must be of the kind.
    bool CanInlineEditAttachText_Highlight(TZvk4InlineChangeAction Action,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachExtend_Highlight(TZvk4InlineChangeAction Action,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachOften_Highlight(TZvk4InlineChangeAction Action,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachDynamic_Highlight(TZvk4InlineChangeAction Action,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // One end of a line-like attachment dragged by ResizeInfo.LengthDelta (world units, positive
    // longer): the delta is first cut so that the attachment keeps its kind's least size, then
    // the kind's function changes length (or scale) and offset so that the other end stays.
    bool CanResizeAttachmentsSymbol(int AAttachments, TrecZvk4SymbolResizeInfo ResizeInfo,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanResizeAttachmentsSymbol_AttachDynamic(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachExtend(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachOften(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_WaveLine(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_SolidLine(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_GeneralLine(int AAttachments,
                                                           const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_Rectangle(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(int AAttachments,
                                                                   const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_ScatterText(int AAttachments,
                                                           const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_BeatDrawing(int AAttachments,
                                                           const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // (end inline steps and resizing of attachments)

    // --- standard voltas (Voltas, editing/) ---
    // A volta is written into the barline that opens its first measure ("[" and its text).
    // ErrCode: 0 none or other, 1 starts at measure 0, 2 no measure that can end it, 3 a measure
    // before the last could end it, 4 meets another volta, 5 spans lines of a multi-part system.
    // Lists are cleared first; refusals leave no replacement.
    // The measure's last symbol is a barline that can end a volta.
    bool FangZi_CanBeEndMeasure(int AMeasure) const;
    // The barline that carries a volta starting at AStartMeasure; -1 when none.
    int FangZi_GetBarlineOfAttachTo(int AStartMeasure) const;
    bool FangZi_CanAdd_FromMeasureRange(const TQXRange& AMeasureRange, int& ErrCode) const;
    // The volta from AStartMeasure up to the first measure that can end it.
    bool FangZi_CanAdd_FromStartMeasure(int AStartMeasure, int& AEndMeasure, int& ErrCode) const;
    bool CanAddFangZi_FromMeasureRange(const TQXRange& AMeasureRange, const QString& NewText_ABC,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems, int& ErrCode) const;
    bool CanAddFangZi_FromStartMeasure(int AStartMeasure, const struct TrecZvk4FangZiTextInfo& Info,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems, int& ErrCode) const;
    bool CanAddFangZi_FromBasicIndex(int ABasicIndex, const struct TrecZvk4FangZiTextInfo& Info,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems, int& ErrCode) const;
    bool CanAddFangZi_FromCaret(const struct TrecZvk4FangZiTextInfo& Info, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                int& ErrCode) const;
    // Over the selected measures with Info's label only.
    bool CanAddFangZi_FromSelection(const struct TrecZvk4FangZiTextInfo& Info,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection,
                                    int& ErrCode) const;
    // setChange/setRemove rewrite or delete the volta text of AFangZi (an attach index);
    // setAdd writes a volta over MeasureRange, or with bRemoveDuplicateWhenAdd deletes the
    // volta that covers exactly that range.
    bool CanEditFangZi_MeasureRange(TZvk4SymbolEditType AEditType, const TQXRange& MeasureRange, int AFangZi,
                                    const QString& NewText_ABC, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                    bool bRemoveDuplicateWhenAdd) const;
    bool CanAddFangZi_Selection(TZvk4SymbolEditType AEditType, const QString& NewText_ABC,
                                TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    bool CanChangeOrRemoveFangZi_Highlight(TZvk4SymbolEditType AEditType, const QString& NewText_ABC,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems,
                                           TrecZvk4Highlight& NewHighlight) const;
    // Labelled "n." with n one above the highest verse of the volta ending just before.
    bool CanAddFangZi_FromCaret_AutoVerseNumber(TZvk4ABCTextReplaceItems& TextReplaceItems, int& ErrCode) const;
    bool CanAddFangZi_FromSelection_AutoVerseNumber(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                    TrecZvk4Selection& NewSelection, int& ErrCode) const;
    // (end standard voltas)

    // --- special arcs and voltas (SpecialArcsAndVoltas, editing/) ---
    // ".Attachments" items of the kinds "Arc" and "FangZi", always written whole. Each clears
    // its output and returns false when the edit does not apply.
    // setAdd appends NewValue at ABasicIndex (a note for an arc; its location written back into
    // NewValue); setChange writes NewValue over the item of the attach index, setRemove deletes it.
    bool CanEditAttachArc(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachArc,
                          struct TrecZvk4SectionItem_Attachments& NewValue,
                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachFangZi(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachFangZi,
                             struct TrecZvk4SectionItem_Attachments& NewValue,
                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // On the highlight; NewHighlight is the added item, the same one after a change, none after
    // a removal.
    bool CanEditAttachArc_Highlight(TZvk4SymbolEditType AEditType, struct TrecZvk4SectionItem_Attachments& NewValue,
                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight) const;
    bool CanEditAttachFangZi_Highlight(TZvk4SymbolEditType AEditType,
                                       struct TrecZvk4SectionItem_Attachments& NewValue,
                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                       TrecZvk4Highlight& NewHighlight) const;
    // One move or length step; an arc keeps lengths of at least 2, a volta a length of 5.
    bool CanInlineEditAttachArc(int AAttachArc, TZvk4InlineChangeAction Action,
                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachFangZi(int AAttachFangZi, TZvk4InlineChangeAction Action,
                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachArc_Highlight(TZvk4InlineChangeAction Action,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachFangZi_Highlight(TZvk4InlineChangeAction Action,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The left or right end dragged by ResizeInfo.LengthDelta from the drawn length; the
    // offset moves so that the other end stays.
    bool CanResizeAttachmentsSymbol_AttachArc(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachFangZi(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanResizeAttachmentsSymbol_AttachText_Arc(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The tuplet number of a whole special arc.
    bool CanChangeAttachArc_TupletNumber(int AAttachArc, int Value, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeAttachArc_TupletNumber_Highlight(int Value, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                   TrecZvk4Highlight& NewHighlight) const;
    // (end special arcs and voltas)

    // --- automatic ocarina fingerings (TaoDiAuto, editing/) ---
    // The default glyph of the note's sounding pitch (12 holes only); 0 when the note is no
    // pitched note or sounds outside the ocarina's range.
    char16_t TaoDi_GetAutoUnicode(int ABasicIndex, TZvk4TaoDiFinger AFinger) const;
    // One automatic fingering text on each note of the range that has none yet, in one
    // insertion; AOutOfRange counts the pitched notes with no glyph.
    bool CanAddTaoDi_FromRange_Auto(const TQXRange& ABasicIndexRange, TZvk4TaoDiStyle AStyle,
                                    TZvk4TaoDiFinger AFinger, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                    int& AOutOfRange) const;
    // (end automatic ocarina fingerings)

    // --- hide levels, ocarina glyphs and accordion signs (HideLevelAndGlyphs, editing/) ---
    // The symbol's control options with the new hide level; false without a symbol or when it
    // has no control options. The range form: every index of a valid range, true when any applied.
    bool CanChangeHideLevel(int ABasicIndex, const TrecSymbolHideLevel& AHideLevel,
                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeHideLevel_Range(const TQXRange& ABasicIndexRange, const TrecSymbolHideLevel& AHideLevel,
                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // None without a symbol; the range's shared level, none when they differ or for no range.
    TrecSymbolHideLevel GetHideLevel(int ABasicIndex) const;
    TrecSymbolHideLevel GetHideLevel_Range(const TQXRange& ABasicIndexRange) const;
    TrecSymbolHideLevel GetHideLevel_Selection() const;
    // The automatic ocarina glyphs of a note, in attach order: the first one whose colour (0 for
    // automatic) or inline step applies, or all of them deleted.
    bool CanChangeTaoDiColor_FromBasicIndex(int ABasicIndex, TGPColor NewColor,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeTaoDi_FromBasicIndex(int ABasicIndex, TZvk4InlineChangeAction AAction,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteTaoDi_FromBasicIndex(int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeTaoDi_FromRange(const TQXRange& ABasicIndexRange, TZvk4InlineChangeAction AAction,
                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeTaoDiColor_FromRange(const TQXRange& ABasicIndexRange, TGPColor NewColor,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteTaoDi_FromRange(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Refused while a symbol is highlighted; the selection's range, the whole score without one.
    // NewSelection is the current selection.
    bool CanChangeTaoDiColor_FromSelection(TGPColor NewColor, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                           TrecZvk4Selection& NewSelection) const;
    bool CanChangeTaoDi_FromSelection(TZvk4InlineChangeAction AAction, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                      TrecZvk4Selection& NewSelection) const;
    bool CanDeleteTaoDi_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                      TrecZvk4Selection& NewSelection) const;
    // The chord-type sign of an accordion chord note: "大", "小", "7" or "七" set (added at
    // (0.8, -2.2) when the note has none), "无" removes it.
    bool CanChangeShouFengQinChordType(int AttachTo, char16_t NewChordType,
                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanAddShouFengQinChordType(int AttachTo, char16_t ChordType, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // (end hide levels, ocarina glyphs and accordion signs)

    // --- spacing-coefficient edits (AWCoefEdits, editing/) ---
    // The coefficient change the action asks at the x of the basic symbol (grid and step deltas);
    // 0 without a symbol there.
    float _GetDelta_ForInlineChangeAction_AWCoef(int ABasicIndex, TZvk4InlineChangeAction_AWCoef AAction) const;
    // One symbol's coefficient locked at the value the layout used, unlocked, or changed by the
    // action (kept at least 0.01 unless unlocked); false without the symbol or its options.
    bool CanLockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanUnlockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                         bool bUnlockRightlineSpacing) const;
    bool CanChangeAWCoef(int ABasicIndex, TZvk4InlineChangeAction_AWCoef AAction, float Value,
                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // A range's coefficients moved together, keeping their proportions. A range whose
    // coefficients sum to no more than 0.01 cannot be set to a value or moved by a delta.
    bool CanChangeAWCoef_Range(const TQXRange& ABasicIndexRange, TZvk4InlineChangeAction_AWCoef AAction, float Value,
                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeAWCoef_Range_Delta(const TQXRange& ABasicIndexRange, float ADelta,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeAWCoef_Range_SetValue(const TQXRange& ABasicIndexRange, float AValue,
                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeAWCoef_Range_Zoom(const TQXRange& ABasicIndexRange, float AFactor,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every coefficient of the range (only the unlocked ones unless bIgnoreLockedAWCoef) set to
    // the value the layout used times Factor.
    bool Layout_AdjustAW(const TQXRange& ABasicIndexRange, float Factor, bool bIgnoreLockedAWCoef,
                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool Layout_AdjustAW_2(const TQXRange& ABasicIndexRange, float Factor,
                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The line's basic range without its closing line break and, when something is left, without
    // a closing barline: the symbols whose coefficients make up the line's width.
    TQXRange _ChangeAWCoef_GetBasicIndexRangeFromLine(int ALineIndex) const;
    bool CanChangeAWCoef_Line(int ALineIndex, TZvk4InlineChangeAction_AWCoef AAction, float Value,
                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The selection's coefficients scaled by 1/1.05 (bDecrease) or by 1.05.
    bool CanChangeAWCoef_Selection(bool bDecrease, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A line's symbols locked at the values the layout used, all but its last one.
    bool CanLockAWCoef_Line(int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanLockAWCoef_LineRange(const TQXRange& ALineRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanLockAWCoef_SelectedLines(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    bool CanLockAWCoef_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    // Coefficients and dash spacings made automatic again.
    bool CanUnlockAWCoef_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanUnlockAWCoef_LineRange(const TQXRange& ALineRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanUnlockAWCoef_CaretLine(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanUnlockAWCoef_SelectedLines(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                       TrecZvk4Selection& NewSelection) const;
    bool CanUnlockAWCoef_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Selection& NewSelection) const;
    // The lines unlocked and the paragraphs they touch unindented.
    bool CanUnlockAWCoefAndRemoveIndent_LineRange(const TQXRange& ALineRange,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanUnlockAWCoefAndRemoveIndent_SelectedLines(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                      TrecZvk4Selection& NewSelection) const;
    // Every symbol of the line locked so that its right edge falls on the nearest grid line;
    // false for a line of a horizontally justified paragraph.
    bool CanLockAWCoefToGrid_Line(int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanLockAWCoefToGrid_CaretLine(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanLockAWCoefToGrid_SelectedLines(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                           TrecZvk4Selection& NewSelection) const;
    // The gap of a note's augmentation dot (at least 0.5) or of one of its dashes (at least 1.0)
    // moved by the action; bKeepWidth keeps the note's width, else what follows moves along.
    // NewSpacing and NewValue are not read.
    bool CanAdjustRightDotSpacingCoef(TZvk4InlineChangeAction_AWCoef AAction, int ABasicIndex, float NewSpacing,
                                      bool bKeepWidth, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustRightDotSpacingCoef_Caret(TZvk4InlineChangeAction_AWCoef AAction, float NewValue, bool bKeepWidth,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustRightlineSpacingCoef(TZvk4InlineChangeAction_AWCoef AAction, int ABasicIndex, int ARightlineIndex,
                                       float NewSpacing, bool bKeepWidth,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustRightlineSpacingCoef_Caret(TZvk4InlineChangeAction_AWCoef AAction, int ARightlineIndex,
                                             float NewValue, bool bKeepWidth,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end spacing-coefficient edits)

    // --- column alignment of multi-part systems (SystemColumnAlign, editing/) ---
    // The control-options edits that put the parts of a multi-part system in columns: every
    // closing barline of a column at one x in all parts, and the notes that start at one beat of
    // a column at one x (the lines' first symbols stay where they are). No symbol gets less than
    // its no-gap width; a system with a justified paragraph is stretched to the layout width with
    // one factor for all its lines. False, with no items, for a single-part system and for parts
    // that differ in measure count or in a column's duration; true with no items when the system
    // is aligned already.
    bool System_CanAlignColumns_SystemLine(int ASystemLineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every system that can be aligned; true when any gave items.
    bool System_CanAlignColumns_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end column alignment of multi-part systems)

    // --- forced justification of measures (ForcedJustify, layout/) ---
    enum TAdjustMeasureWidthMode : std::uint8_t
    {
        amwmSimple,
        amwmControlGap,
        amwmAutoLayout,
    };
    enum TAdjustMeasureWidth_ControlGap_GapType : std::uint8_t
    {
        amwctVeryNarrow,
        amwctNarrow,
        amwctNormal,
        amwctWidely,
        amwctVeryWidely,
    };
    // How a measure is given a new width: one factor for all its coefficients, fixed gaps at
    // its barlines with the notes between scaled, or respaced with a spacing preset.
    struct TrecForJustify_AdjustMeasureWidth_Options
    {
        TAdjustMeasureWidthMode Mode = amwmSimple;
        TAdjustMeasureWidth_ControlGap_GapType ControlGap_GapType = amwctNormal;
        bool ControlGap_WithLeft = false;
        bool ControlGap_LetTextCentered = false;
        TZvk4HorzSpacingFavorites AutoLayout_Favorite;

        TrecForJustify_AdjustMeasureWidth_Options();
        void InitializeToSimple();
        void SetToDefault() { InitializeToSimple(); }
        void InitializeToControlGap(TAdjustMeasureWidth_ControlGap_GapType AGapType, bool bWithLeft,
                                    bool bLetTextCentered);
        void InitializeToControlGap_VeryNarrow();
        void InitializeToAutoLayout(TZvk4HorzSpacingFavorites AFavorite);
        void InitializeToAutoLayout_VeryNarrow();
        bool ModeIsSimple() const { return Mode == amwmSimple; }
        bool ModeIsControlGap() const { return Mode == amwmControlGap; }
        bool ModeIsAutoLayout() const { return Mode == amwmAutoLayout; }
        bool NeedControlBarlineLeftGap() const { return ModeIsControlGap() && ControlGap_WithLeft; }
        // In digit widths.
        float ControlGap_GetGap() const;
    };
    // The measure's closing barline and the advance from it to the next measure's opening
    // barline on the same line (also in digit widths); RightBarline -1 and zero gaps otherwise.
    bool ForForceJustify_MeasureRightSideGapExists(int AMeasureIndex, int& RightBarline, float& Gap_Coef,
                                                   float& Gap) const;
    // A measure of texts without notes between two barlines, its content centred in NewWidth.
    bool ForForceJustify_ProcessMeasure_HasText(int AMeasureIndex, float NewWidth,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The control-gap and auto-layout modes for one measure; false without items in simple mode.
    bool ForForceJustify_ProcessMeasure_Mostly_ControlGapOrAutoLayout(
        int AMeasureIndex, float NewWidth, const TrecForJustify_AdjustMeasureWidth_Options& Options,
        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A note with dashes that ends its line (a closing line break not counted): the offset of its
    // last dash as coefficient and width, and half a dash's width.
    bool ForJustify_GetRightLineInfo_FromBasicIndex(int ABasicIndex, float& AWCoef, float& AW,
                                                    float& FixedWidth) const;
    // (end forced justification of measures)

    // --- line and measure width edits (JustifyEdits, editing/) ---
    // One measure given NewWidth (mm) by the options' mode, falling back to a plain scaling.
    bool CanChangeMesaureWidth(int AMeasureIndex, float NewWidth, const TrecForJustify_AdjustMeasureWidth_Options& Options,
                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The line stretched to the layout width measure by measure (simple mode: as a whole).
    bool CanForceJustify_Line(int ALineIndex, const TrecForJustify_AdjustMeasureWidth_Options& Options,
                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanForceJustify_LineRange(const TQXRange& ALineRange, const TrecForJustify_AdjustMeasureWidth_Options& Options,
                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The line's coefficients scaled so that it is as wide as the layout; not in a justified
    // paragraph. The second form counts a line-ending note up to its last dash, scales locked
    // coefficients too and takes justified paragraphs.
    bool CanAdjustAllSymbolPosAtLineToJustifyLine_Line(int ALineIndex, bool bIgnoreLockedAWCoef,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustAllSymbolPosAtLineToJustifyLine_Line_2(int ALineIndex,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The lines under the selection forced to the layout width; NewSelection is the selection
    // with its extent cleared.
    bool CanForceJustify_SelectedLines(const TrecForJustify_AdjustMeasureWidth_Options& Options,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems,
                                       TrecZvk4Selection& NewSelection) const;
    // The caret's line (no selection, no highlight) scaled to the layout width.
    bool CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(bool bIgnoreLockedAWCoef,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The line's last barline moved to the right margin through the symbol before it.
    bool CanAdjustLastSymbolPosAtLineToJustifyLine(int ALineIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Measures of one line widened (narrowed) by Delta mm; the factor on their flexible width
    // stays within 0.1 to 10.
    bool CanAdjustMeasureWidth_Range(const TQXRange& AMeasureIndexRange, float Delta, bool bIgnoreLockedAWCoef,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustMeasureWidth_Selection(float Delta, bool bIgnoreLockedAWCoef,
                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The measures widened by their line's gap to the right margin.
    bool CanAdjustMeasuresWidthToJustifyLine_Range(const TQXRange& AMeasureIndexRange, bool bIgnoreLockedAWCoef,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustMeasuresWidthToJustifyLine_Selection(bool bIgnoreLockedAWCoef,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                       TrecZvk4Selection& NewSelection) const;
    // Each line's coefficient sum (no return, no closing barline) grown by Delta, up to the
    // first line of a justified paragraph.
    bool CanAdjustLineWidth_Range_Delta(const TQXRange& ALineRange, float Delta, bool bIgnoreLockedAWCoef,
                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustLineWidth_Caret(float Delta, bool bIgnoreLockedAWCoef,
                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The line zoomed by 0.95 over the factor its justification applied; nothing when that
    // factor is not above 0.01.
    bool CanNarrowLine(int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanNarrowAllLine(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The coefficients that make the layout divide the score into ALines again (each a line's
    // basic range, its return included): a line of several measures now wider than the layout
    // width is narrowed to it, and a line that ended without a return and would now take the
    // next line's first measure is widened to it. Widths are the unjustified ones. False when
    // no line needs a change.
    bool Layout_CanKeepLines(const QList<TQXRange>& ALines, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The measure kept at its width with the narrowest gaps.
    bool CanNarrowBarlineRightGap(int AMeasureIndex, bool bAutoLayout, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The first measures of the measure's line, up to it, pulled to the end of the previous
    // non-empty line; the line breaks between follow them.
    bool Layout_CanMakeInto_NewMethod(int AMeasureIndex, bool bUnlock, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool Layout_CanMakeIntoSingleLine_FromMeasureRange(const TQXRange& AMeasureIndexRange, bool bUnlock,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A paragraph of two or three lines made one line.
    bool Layout_CanMakeIntoParagraphToSingleLine_NewMethod(int AParagraphIndex,
                                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(const TQXRange& AParagraphRange, bool bUnlock,
                                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // AText (voice text of the basic range, one line) zoomed to fill a line of the given indent
    // when the factor lies within the bounds; false otherwise.
    bool _Layout_ZoomSingleLineText(const QString& AText, const TQXRange& ABasicIndexRange, float AIndent,
                                    float AMinFactor, float AMaxFactor, QString& NewText) const;
    // (end line and measure width edits)

    // --- braces and system braces (BraceEdits, editing/) ---
    // setAdd writes NewValue (a brace item) at ABasicIndex; setChange writes it over the brace's
    // whole item, setRemove deletes that item.
    bool CanEditAttachBrace(TZvk4SymbolEditType AEditType, int ABasicIndex, struct TrecZvk4SectionItem_Attachments& NewValue,
                            int AAttachBrace, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // On the highlighted brace (change, remove) or at the highlighted basic symbol (add).
    bool CanEditAttachBrace_Highlight(TZvk4SymbolEditType AEditType, struct TrecZvk4SectionItem_Attachments& NewValue,
                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                      TrecZvk4Highlight& NewHighlight) const;
    // The part counts and the total line range of a system brace (grouped and line-middle braces
    // not counted as such); false for any other attachment.
    bool SystemBrace_GetPartsCountAndLineRange(int ABrace, int& PartsCount_Total, TQXRange& LineRange,
                                               int& PartsCount_Extraline) const;
    // A brace over the lines, placed automatically; bHide writes the style's hidden variant.
    bool CanAddAttachBrace_LineRange(const TQXRange& ALineRange, TZvk4AttachBraceStyle BraceStyle, bool bHide,
                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The same over the selection's lines (no highlight, a non-empty selection); unless bNotRemove
    // the brace before the first line's first note is replaced in the same replacement.
    // NewSelection is the cleared selection.
    bool CanAddOrReplaceAttachBrace_Selection(TZvk4AttachBraceStyle BraceStyle, bool bHide, bool bNotRemove,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                              TrecZvk4Selection& NewSelection) const;
    // A small curly brace at one symbol, opening right (or left).
    bool CanAddAttachBrace_HuaKuoHao(int ABasicIndex, bool bDirectionIsLeft,
                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // One step of moving or lengthening; a bracket shorter than 4 is refused.
    bool CanInlineEditAttachBrace(int AAttachBrace, TZvk4InlineChangeAction Action,
                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditAttachBrace_Highlight(TZvk4InlineChangeAction Action,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The top or bottom end moved by the resize's delta.
    bool CanResizeAttachmentsSymbol_AttachBrace(int AAttachments, const TrecZvk4SymbolResizeInfo& ResizeInfo,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // A keyboard length step of a line-like attachment, as a resize of one of its ends.
    bool CanResizeLineSymbol(int AAttachments, TZvk4InlineChangeAction Action,
                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The brace before the line's first note deleted; BraceStyle its style. False when none.
    bool System_CanDeleteBrace(int ALineIndex, int& BraceStyle, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every brace at the left margin whose line lies in the range deleted.
    bool DeleteAllBraces_LineRange(const TQXRange& ALineRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A system brace rewritten to span NewPartsCount_Total parts, NewPartsCount_Extraline of them
    // under its extra line.
    bool SystemBrace_CanUpdate_FromPartsCount(int ABrace, int NewPartsCount_Total, bool NewbDirectionIsLeft,
                                              TZvk4AttachBraceStyle NewStyle, int NewPartsCount_Extraline,
                                              float NewOffsetCoefX, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // A system brace refitted to its parts; -1 for a count: found from the lines around it.
    bool SystemBrace_CanUpdatePosYAndLength_Auto(int ABrace, int NewTotalPartsCount, int NewExtralinePartsCount,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool System_CanUpdateLengthAndPos_ForBrace(int ABrace, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool System_CanUpdateLengthAndPos_ForBrace_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                         TrecZvk4Highlight& NewHighlight) const;
    // The record and the y offset of a system brace over the lines, hanging on AAttachTo.
    bool SystemBrace_GetSymbolRecAndOffsetCoefY(const TQXRange& ALineRange, int AAttachTo, bool bDirectionIsLeft,
                                                TZvk4AttachBraceStyle AStyle, int PartsCount_Extraline,
                                                float OffsetCoefX, float& OffsetCoefY,
                                                TrecZvk4SymbolAttachBrace& BraceRec) const;
    // The part counts a brace geometry covers on the page; false only for a bad page index.
    bool SystemBrace_GetLineInfoFromYInfo(int APageIndex, bool bStyleIsZhiKuoHao, float Y_BracketTop,
                                          float Length_Extraline, float Length_Bracket, int& PartsCount_Total,
                                          int& PartsCount_Extraline) const;
    // (end braces and system braces)

    // --- lyric moves (LyricMoves, editing/) ---
    // The shared steps of the lyric edits. Each clears its output and returns false when the
    // edit does not apply. A verse line is an entry of the ".Words" verse buffer; a lyric is
    // an attach index.
    // The lyric's skip part rewritten; an English word left without one gets a blank.
    bool Lyrics_CanChangeLyricRightLocation(const TrecZvk4ABCParseInfo_Lyric* APLyricInfo,
                                            const TrecZvk4HorzLocation& NewHorzLocation,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool Lyrics_CanChangeLyricRightLocation(int ALyric, const TrecZvk4HorzLocation& NewHorzLocation,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The lyric and the rest of its line moved by ANoteOffset notes: the prefix for the line's
    // first lyric, else the skip part of the lyric before it.
    bool Lyrics_CanMoveLyrics(int ALyric, int ANoteOffset, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The same; with bMoveAllOfAfter also the later lines of the lyric's first verse.
    bool Lyrics_CanMoveLyrics_All_FromLyric(int ALyric, int ANoteOffset, bool bMoveAllOfAfter,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The line's prefix placed on a note ordinal, or moved by a note count.
    bool Lyrics_CanMoveVerse_FromNoteIndex(int AVerseIndex, int NewNoteIndex,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool Lyrics_CanMoveVerse_FromNoteOffset(int AVerseIndex, int NoteOffset,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The whole verse line, prefix included, deleted.
    bool CanDeleteLyricsVerse(int AVerseIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // (end lyric moves)

    // --- alignment checks and line-middle multi-part sections (AlignChecks, LineMiddleMultiParts, editing/) ---
    // Checks before lines, paragraphs or parts are aligned into systems; nothing is changed.
    // Lines: non-empty line indexes; true when no error.
    bool CheckBeforeAlignLines_Lines(const QList<int>& Lines, int& LineCount, int& MeasureCountPerLine,
                                     struct TZvk4AlignLinesErrorsInfo& ErrorsInfo) const;
    // Without bProcessAlignLines only the selection, page and start-symbol errors are kept.
    struct TZvk4AlignLinesErrorsInfo CheckBeforeAlignLines_Selection(bool bProcessAlignLines) const;
    bool CheckBeforeAlignParagraphes(const QList<int>& ParagraphArray,
                                     struct TZvk4AlignParagraphErrorsInfo& ErrorsInfo) const;
    bool CheckBeforeAlignParagraphes_FromSelection(struct TZvk4AlignParagraphErrorsInfo& ErrorsInfo) const;
    struct TrecCheckResult_AlignSystemLines QuickCheck_AlignSystemLines_FromSelection() const;
    // Each non-empty paragraph of the range is one part (defined in its own header).
    struct TrecCheckResultForParagraphesToSystems;
    bool ParagraphesToSystems_Check(const TQXRange& AParagraphRange, bool bAllowEmptyParagraph,
                                    QList<int>& NonEmptyParagraphArray, int& MeasureCountOfFirstParagraph,
                                    TrecCheckResultForParagraphesToSystems& DetailResult) const;

    // Lines whose music splits into parts in their middle (bMultiPartsToSinglePart false) or
    // merges from parts into one. The paste positions and hide ranges count the earlier pastes.
    bool LineMiddleMultiParts_Check(const QList<int>& PartLineArray, bool bMultiPartsToSinglePart,
                                    TQXRange& BasicIndexRange_NeedCopyOfFistPart,
                                    QList<TQXRange>& BasicIndexRangeArray_NeedHideOfOtherPart,
                                    QList<int>& PastePosArray_OtherPart, int& BraceAttachTo, QString& ErrMsg) const;
    bool LineMiddleMultiParts_CanHideRangeArray(const QList<TQXRange>& ABasicIndexRangeArray,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool LineMiddleMultiParts_CanAddMiddleBrace(int AttachTo, const TQXRange& NonEmptyLineRange,
                                                bool bMultiPartsToSinglePart,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // A hidden note with a one-to-two voice above and below: its hidden run becomes rests and
    // Action (0 both, 1 above, 2 below, other unchanged) chooses the voices that play.
    bool CanSetupOneToTwo_FromNote(int ANote, int Action, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanSetupOneToTwo_FromRange(const TQXRange& ABasicIndexRange, int Action,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanSetupOneToTwo_FromLine(int ALineIndex, int Action, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end alignment checks and line-middle multi-part sections)

    // --- locked lyrics (LyricLock, editing/) ---
    // The lyric fix-ups of inserted and deleted basic symbols, by the lock mode; they append
    // to the items.
    void ProcessLyricLock_WhenInsertSymbol_Single(int InsertPos, int NoteOffset, bool bForceLyricLockModeToAlways,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    void ProcessLyricLock_WhenDeleteSymbol_Single(int DeletePos, int NoteOffset, bool bForceLyricLockModeToAlways,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    void ProcessLyricLock_WhenDeleteSymbol_Range(const TQXRange& DeleteRange, bool bForceLyricLockModeToAlways,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    void ProcessLyricLock_WhenDeleteSymbol_Range_ForCovertBranchFromMain(const TQXRange& DeleteRange,
                                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Notes of the range made one chord (bForChord) or grace notes: the verse lines starting
    // after the range are moved back by the notes that no longer count. Appends to the items.
    void ProcessLyric_WhenConvertRangeToGraceOrChord(const TQXRange& BasicRange, bool bForChord,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool InsertPosIsBetweenLyricVerse(int InsertPos) const;
    bool DeletePosIsBetweenLyricVerse(int DeletePos) const;
    // One verse line's edits for one deleted symbol, or for a deleted basic range.
    bool Lyrics_CanDeleteLyric(int AVerseIndex, int DeletePos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool Lyrics_CanDeleteLyric_Range(int AVerseIndex, const TQXRange& DeleteRange,
                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end locked lyrics)

    // --- single lyrics (SingleLyricEdits, editing/) ---
    bool Lyrics_CanMoveLyrics_Highlight(bool bToLeft, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanDeleteLyric_FromLyric(int ALyric, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanDeleteLyric_FromNote(int AVerseIndex, int ANote, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool Lyrics_CanMergeLyric(int ALyric, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool Lyrics_CanMergeLyric_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                        TrecZvk4Highlight& NewHighlight) const;
    bool CanChangePureLyric(int ALyric, const TrecZvk4SymbolPureLyricData& NewValue,
                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangePureLyric_Highlight(const TrecZvk4SymbolPureLyricData& NewValue,
                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight) const;
    TrecZvk4SymbolPureLyricData Lyric_Highlight_GetPureLyricData() const;
    bool CanClearSection_Lyric(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanReformatLyricsVerseFromPos(int fromLyric, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanReformatLyricsVerseFromPos_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                 TrecZvk4Highlight& NewHighlight) const;
    bool CanSelectLyricToEdit_Highlight(TZvk4MoveDirection ADirection, TrecZvk4Highlight& NewHighlight) const;
    bool _SelectLyricToEdit2(int From, TZvk4MoveDirection ADirection, int& NewHighlightPos) const;
    // Up and down by position on the page.
    bool _SelectLyricToEdit(int From, TZvk4MoveDirection ADirection, int& NewHighlightPos) const;
    // (end single lyrics)

    // --- verse lines (LyricVerseEdits, editing/) ---
    bool CanAddLyricsVerse(int From, const TrecZvk4LyricVerseInfo& ALyricVerseInfo, bool bUseBarlineCountToSkip,
                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditLyricVerse(TZvk4SymbolEditType AEditType, int from, int ALyricVerseBufferIndex,
                           const TrecZvk4LyricVerseInfo& NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditLyricVerse_Change(int ALyricVerseBufferIndex, const TrecZvk4LyricVerseInfo& NewValue,
                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditLyricVerse_Caret(TZvk4SymbolEditType AEditType, int ALyricVerseBufferIndex,
                                 const TrecZvk4LyricVerseInfo& NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditLyricVerse_Highlight(TZvk4SymbolEditType AEditType, int ALyricVerseBufferIndex,
                                     const TrecZvk4LyricVerseInfo& NewValue,
                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanBreakLyricVerse(int ALyricVerseBufferIndex, int BreakPosWithinVerseBuffer,
                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanBreakLyricVerse(int ALyric, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanBreakLyricVerse_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight) const;
    bool CanBreakLyricVerse_FromBasicIndex(int ABasicIndex_From, int ABasicIndex_Max,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanBreakLyricVerse_FromBasicIndexRange(const TQXRange& ABasicIndexRange,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanBreakLyricVerse_FromCaretOrSelection(TrecZvk4Selection& NewSelection,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanBreakLyricVerse_FromStartOfMeasure(int AMeasureIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanBreakLyricVerseEveryMeasure_Range(const TQXRange& AMeasureRange,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanBreakLyricVerseEveryMeasure_SelectionOrCaret(TrecZvk4Selection& NewSelection,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanBreakLyricVerseEveryLine_Range(const TQXRange& ALineRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanBreakLyricVerseEveryLine_SelectionOrCaret(TrecZvk4Selection& NewSelection,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool LyricVerse_CanChangeVersePrefix(int ALyricVerseBufferIndex, const TrecZvk4LyricVersePrefix& NewValue,
                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Every prefix that names a note rewritten to "@n,m" (bBarlineAndNote) or to "@@n".
    bool LyricVersePrefix_NormalizeHorzLocation(bool bBarlineAndNote, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // 0: "@@n", 1: "@n,m", 2: the note-number form "@1,m".
    bool LyricVersePrefix_SetHorzLocation_SingleVerse(int AVerseIndex, int HorzLocationType,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool LyricVersePrefix_SetHorzLocation_AllVerses(int HorzLocationType,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanMergeAllVerses(TZvk4ABCTextReplaceItems& TextReplaceItems, const TQXRange& VerseStartBasicIndexRange) const;
    bool CanMergeAllVerses_Range(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                 const TQXRange& VerseStartBasicIndexRange) const;
    bool CanMergeAllVersesWithSameVerseNumber(int VerseNumber, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                              const TQXRange& BasicIndexRange) const;
    // Verse 2's lyrics appended to verse 1; the last lyric of verse 1 skips to verse 2's start.
    bool _MergeVerse(TrecZvk4ABCParseInfo_Lyrics_Verse* APVerse1, const TrecZvk4ABCParseInfo_Lyrics_Verse* APVerse2,
                     int& LastBasicIndexOfVerse1) const;
    // (end verse lines)

    // --- system lines: barlines, repeat dots, part names (SystemLines, editing/) ---
    // Each clears its output and returns false when the edit does not apply.
    // The system barline at the end of a measure of a multi-part system: strokes on the first
    // part's barline, repeat dots for every part, the parts' barlines hidden, the old strokes
    // and dots of that barline deleted.
    bool System_CanAddSolidLineToBarline_FromMeasureIndex(int AMeasureIndex,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The same when the measure's last symbol is a barline.
    bool System_CanAddSolidLineToBarline_FromMeasure(int AMeasureIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Every measure of the first part's line, or only its last with bOnlyForLineEnd.
    bool System_CanAddSolidLineToBarline_FromSystemLineIndex(int ASystemLineIndex, bool bOnlyForLineEnd,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool System_CanAddSolidLineToBarline_FromBrace(int ABrace, bool bOnlyForLineEnd,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool System_CanAddSolidLineToBarline_FromBrace_Highlight(bool bOnlyForLineEnd,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                             TrecZvk4Highlight& NewHighlight) const;
    // The system strokes on the barlines of the lines deleted; with bRestoreBarlineHideLevel a
    // hidden barline that carried one is shown again.
    bool System_CanRemoveSolidLines_FromLineRange(const TQXRange& ALineRange, bool bRestoreBarlineHideLevel,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool System_CanRemoveRepeatDots_FromLineRange(const TQXRange& ALineRange,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool System_CanRemoveSolidLinesAndRepeatDots_FromLineRange(const TQXRange& ALineRange, bool bRestoreBarlineHideLevel,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The system strokes of the lines, and with bIncludeGroupedBraceSolidLine the vertical lines
    // drawn along the braces of their system lines.
    bool DeleteAllSolidLines_LineRange(const TQXRange& ALineRange, bool bIncludeGroupedBraceSolidLine,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A part-name label given a new name (line breaks written "\n"); its commas are escaped.
    bool System_CanChangePartName(int AAttachIndex, const QString& NewPartName,
                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool System_CanChangePartName_Highlight(const QString& NewPartName, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The layout parameters of a system line; false (defaults) for a bad system line.
    bool GetSystemLineInfo_ForReformatSystem_GetAllInfo(int ASystemLineIndex,
                                                        struct TrecZvk6SystemLineLayoutParams& AllInfo) const;
    bool GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromLineRange(const TQXRange& ALineRange,
                                                                      struct TrecZvk6SystemLineLayoutParams& AllInfo) const;
    bool GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromSelection(struct TrecZvk6SystemLineLayoutParams& AllInfo) const;
    // The system line of the range's first non-empty line; -1 for an invalid range.
    int GetSystemLineInfo_ForReformatSystem_GetSystemLineFromLineRange(const TQXRange& ALineRange) const;
    int GetSystemLineInfo_ForReformatSystem_GetTotalPartsCount(int ASystemLineIndex) const;
    int GetSystemLineInfo_ForReformatSystem_GetExtraLinePartsCount(int ASystemLineIndex) const;
    // One name per part, empty where a part has none.
    QStringList GetSystemLineInfo_ForReformatSystem_GetPartsNameList(int ASystemLineIndex) const;
    TZvk4AttachBraceStyle GetSystemLineInfo_ForReformatSystem_GetBraceStyle(int ASystemLineIndex) const;
    bool GetSystemLineInfo_ForReformatSystem_GetbWithSolidLine(int ASystemLineIndex) const;
    // The part counts of a system line's brace rewritten from its system line.
    bool System_CanUpdatePartsCountInfo(int ABrace, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool System_CanUpdateAllBracePartsCountInfo(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The first part name on the line's symbols up to its first note; -1 and empty when none.
    int System_FindPartName(int ALineIndex, QString& sPartName) const;
    // The part names of the first system line, one per part; empty when it cannot be had.
    QStringList GetPartNameListFromFirstSystemLine() const;
    // (end system lines)

    // --- verse rows and the verse preview (LyricVerseVertPos, LyricVersePreview, editing/) ---
    bool CanChangeLyricVerseVertLocationOfPartial(int ALyricVerseBufferIndex, const TQXRange& BreakRangeWithinVerseBuffer,
                                                  float NewVertLocationLocked,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustLyricVerseVertPos_WithinOneLine(int ALineIndex, int ALyricVerseBufferIndex, float Delta_VertPos,
                                                  bool bForSet, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustLyricVerseVertPos_WithinOneLine(int ALyric, float Delta_VertPos, bool bForSet,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustLyricVerseVertPos_WithinOneLine_New(int ALyric, bool bWholeLine, float Delta_VertPos, bool bForSet,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustLyricVerseVertPos_WithinOneLine_Highlight(float Delta_VertPos, bool bWholeLine,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(int ALineIndex, int AVerseNumber,
                                                                          float Delta_VertPos, bool bForSet,
                                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine(int ALineIndex, int VerseNumber_from,
                                                                       float Delta_VertPos,
                                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(
        int ALineIndex, int VerseNumber_from, float VertPosForVerseNumberFrom,
        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(
        int ALyric, float VertPosForVerseNumberFrom, bool bUseDefaultPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(
        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric(
        int ALyric, float Delta_VertPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(
        float Delta_VertPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool DragForChangeLyricVertPos_CanChangeLyricVertPos(int ALyric, const TGPPointF& DragOffset_View, bool bFineStep,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The device rectangle of the lyrics a drag moves; empty when none.
    TRect DragForChangeLyricVertPos_GetSymbolRect(int ALyric) const;
    // The voice text the verse dialog previews, from `from` to the end of its line (and the
    // next line with bTwoLines); empty when there is none.
    QString LyricVersePreview_GetABCText_FromBasicIndex(int from, bool bTwoLines) const;
    QString LyricVersePreview_GetABCText_FromHorzLocation(const TrecZvk4HorzLocation& from, bool bTwoLines,
                                                          int& NoteOffset_FullBeat, TrecZvk4Meter& InitMeter_FullBeat,
                                                          int& InitBeatPos_8thCount_FullBeat) const;
    // (end verse rows and the verse preview)

    // --- note-style and colour overlays (StyleOverlays, editing/) ---
    // Each clears its outputs and returns false when the edit does not apply.
    // A styled copy of a one-line run laid over its notes, which are hidden under it; an earlier
    // overlay on the same first note (vertical offset 0) is deleted.
    bool CanSetStyleAndColor_FromRange_WithinOneLine(const TQXRange& ABasicIndexRange, bool bHideArcAndArticulation,
                                                     bool bForceUseSubStyle, TZvk4NoteSubStyle SubStyleToForceUse,
                                                     TGPColor Color, bool bAutoColor,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // One overlay per line the range covers, closing returns left out.
    bool CanSetStyleAndColor_FromRange(const TQXRange& ABasicIndexRange, bool bForceUseSubStyle,
                                       TZvk4NoteSubStyle SubStyleToForceUse, TGPColor Color, bool bAutoColor,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The range shown again, and the temporary voices anchored in it within 0.1 of the notes
    // vertically deleted.
    bool CanRestoreStyleAndColor_FromRange(const TQXRange& ABasicIndexRange,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The selection's range, or the caret line's when nothing is selected.
    bool CanRestoreStyleAndColor_FromSelection(TrecZvk4Selection& NewSelection,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end note-style and colour overlays)

    // --- page-symbol moves and page queries (PageSymbolEdits, editing/; PageBreaking, layout/) ---
    // Each clears its outputs and returns false when the edit does not apply. "Outside its page"
    // here means the centre of the symbol's bounds lies off the paper (0, 0, width, height).
    static bool PageSymbol_CentreIsOffPaper(const TGPRectF& ARectAtPage);
    // The item rewritten at the new page and position (the two are one computation).
    bool CanChangePageSymbolPos(int APageSymbolIndex, const TrecZvk4PagePos& NewPagePos,
                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangePageSymbolLocation(int APageSymbolIndex, const TrecZvk4PagePos& NewPagePos,
                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
    {
        return CanChangePageSymbolPos(APageSymbolIndex, NewPagePos, TextReplaceItem);
    }
    bool CanDeletePageSymbol_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                       TrecZvk4Highlight& NewHighlight) const;
    // A copy of the item at NewPagePos, added to the ".Page" section.
    bool CanDuplicatePageSymbol(int APageSymbol_Source, const TrecZvk4PagePos& NewPagePos,
                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanDuplicatePageSymbol_Highlight(const TrecZvk4PagePos& NewPagePos,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                          TrecZvk4Highlight& NewHighlight) const;
    // The highlight of the page symbol the next addition creates.
    TrecZvk4Highlight GetNewHighlightForAddPageSymbol() const;
    // The next page symbol of the highlighted one's page, wrapping; with nothing highlighted the
    // first of the page-mode page (the caret's page when that is negative).
    bool CanToggleHighlight_PageSymbol(TrecZvk4Highlight& NewHighlight) const;
    // A nudge of 0.5 mm (small) or 2.5 mm (large); refused when the symbol's centre would land
    // on another page of the view.
    bool CanInlineEditPageSymbol(int APageSymbolIndex, TZvk4InlineChangeAction Action,
                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInlineEditPageSymbol_Highlight(TZvk4InlineChangeAction Action,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Where a symbol drawn as the device rectangle goes: its top-left corner on the page under
    // the rectangle's centre; the corner's own page position when the centre is on no page.
    TrecZvk4PagePos GetNewPagePos_ForPageSymbol(const TRect& DeviceRect) const;
    // The ".Title" section emptied down to its header line; false without the section.
    bool CanDeleteTitleBlock(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // One page as tall as all pages together, and no page breaks; false with one page.
    bool CanConvertToSinglePage(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool _CanMoveAttachmentsSymbolToPageLeftTop(int AAttachIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool _CanMovePageSymbolToPageLeftTop_ForOutOfPage(int APageSymbolIndex,
                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const;
    bool CanMoveAllPageSymbolOutOfPageToPageLeftTop(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const;
    bool CanMoveAllSymbolOutOfPageToPageLeftTop(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const;
    bool CanCleanupOutOfPage_Attachments(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const;
    bool CanCleanupOutOfPage_Page(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const;
    bool CanCleanupOutOfPage_All(TZvk4ABCTextReplaceItems& TextReplaceItems, int& Count) const;
    // The paragraph's return with bPageBreak set to the value; false for a bad index or when
    // it already has it.
    bool CanChangeParagraphOptions_PageBreak_2(int AParagraphIndex, bool NewValue_PageBreak,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteAllPageBreaks(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // Top-left of Page2's view rectangle minus Page1's; (0, 0) for an index off the rectangles.
    TGPPointF GetPageRectOffset(int APage1, int APage2) const;
    // The LineOffset-th non-empty line counting from Line_from itself; -1 when there is none.
    int _FindNextNonEmpty_WithOffset(int ALine_from, int ALineOffset) const;
    // A valid basic range whose first and last symbols are notes.
    bool _FirstAndLastAreBothNote(const TQXRange& ABasicIndexRange) const;
    // (end page-symbol moves and page queries)

    // --- conversion marker returns, voice unlock, range lock (BranchMarkers, editing/; the three marker
    // recognisers are defined with the conversion frames in BranchConversionDrawing, layout/) ---
    // The line breaks framing a voice pasted for main/temporary-voice conversion.
    static const QString& MainBranchConvert_MarkerReturnText();
    // Exactly the marker's options: not justified, indent 0, gap 1.02, all else at defaults.
    static bool MainBranchConvert_IsMarkerReturnOptions(const TrecZvk4SymbolReturnPrivateOptions& AOptions);
    // A return symbol at the index whose options are the marker's.
    bool MainBranchConvert_IsMarkerReturn(int ABasicIndex) const;
    // Every marker return's gap written back as 1.00, so it loads as an ordinary return; false
    // when there is none.
    bool MainBranchConvert_ChangeAllRetures_With1Dot02(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A temporary voice's text with every symbol's spacing coefficient unlocked; the text as it
    // was when it does not read as a voice or has nothing locked.
    static QString ABCText_Unlock(const QString& ABCText_Init);
    // CanLockAWCoef for every index of the range; false only for an invalid or empty range.
    bool CanLockAWCoef_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // (end conversion marker returns, voice unlock, range lock)

    // --- internal clipboard (ClipboardStandard, ClipboardExtendAndPage, editing/) ---
    // The records live in InternalStatus, which every compile carries over. Each computation
    // clears its item outputs and returns false without touching the document when it does not
    // apply; a copy that fails before extracting leaves the previous record as it was.
    // The standard record of a basic range: the voice text without the marks of arcs the range
    // cuts, the attachments at relative basic indices and, with bWithLyrics, the verses inside.
    void _ExtractClipBoardDataFromBasicIndexRange(const TQXRange& ABasicIndexRange, bool bWithLyrics,
                                                  TrecZvk4ClipBoardData_StandardMode& Data) const;
    // The selection into the standard record; NewSelection is not written.
    bool ClipBoard_StandardMode_CanCopy(bool bWithLyrics, TrecZvk4Selection& NewSelection);
    // The copy, then the selection's deletion with lyrics.
    bool ClipBoard_StandardMode_CanCut(bool bWithLyrics, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                       TrecZvk4Selection& NewSelection);
    // The paste at the caret (empty selection); the caret ends after the pasted symbols.
    bool ClipBoard_StandardMode_CanPaste(bool bPasteLyrics, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                         TrecZvk4Selection& NewSelection) const;
    bool ClipBoard_StandardMode_CanPaste_FromBasicIndex(int PastePos_BasicIndex, bool bPasteLyrics,
                                                        int& BasicSymbolCount,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The voice text only, with the lyric lock forced (temporary voice to main voice).
    bool ClipBoard_StandardMode_CanPaste_FromBasicIndex_ForConvertBranchToMain(
        int PastePos_BasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The range into the standard record, then pasted at InsertPos.
    bool _CopyBasicIndexRangeToPos(const TQXRange& ABasicIndexRange, int InsertPos, bool bPasteLyrics,
                                   TZvk4ABCTextReplaceItems& TextReplaceItems);
    // The standard record from a voice text; cleared when the text holds no basic symbol.
    void CopyToInternalClipboard_FromABCText(const QString& AABCText);
    // One highlighted attachment; the highlight is dropped.
    bool ClipBoard_ExtendMode_CanCopy(TrecZvk4Highlight& NewHighlight);
    bool ClipBoard_ExtendMode_CanCut(TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight);
    // The copied attachment added to the highlighted basic symbol; the new attachment highlighted.
    bool ClipBoard_ExtendMode_CanPaste(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                       TrecZvk4Highlight& NewHighlight) const;
    // All attachments of one basic symbol.
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(int ABasicIndex);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(TrecZvk4Highlight& NewHighlight);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(int ABasicIndex,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
        TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Highlight& NewHighlight);
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(int ABasicIndex,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
        TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Highlight& NewHighlight) const;
    // One highlighted page symbol; the highlight is dropped.
    bool ClipBoard_PageMode_CanCopy(TrecZvk4Highlight& NewHighlight);
    bool ClipBoard_PageMode_CanCut(TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight);
    // The copied page symbol added on the page-mode page (the caret's page when none is set),
    // the new symbol highlighted.
    bool ClipBoard_PageMode_CanPaste(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                     TrecZvk4Highlight& NewHighlight) const;
    // (end internal clipboard)

    // --- within-symbol edit state (WithinSymbolState, editing/) ---
    // The state is InternalStatus.WithinSymbolEditStatusInfo: it survives every rebuild and is
    // carried by every undo snapshot. A status that no longer fits the highlight stays on but is
    // not valid: no cursor is drawn and the moves do nothing.
    bool WithinSymbolEdit_GetEnable() const { return InternalStatus.WithinSymbolEditStatusInfo.bEnable; }
    bool WithinSymbolEdit_IsBranch() const { return InternalStatus.WithinSymbolEditStatusInfo.IsBranch(); }
    // On, and the highlight is the branch (or the note with right lines) the status names.
    bool WithinSymbolEdit_IsValid() const;
    // The highlighted symbol while the status is valid, else null.
    TZvk4Symbol* WithinSymbolEdit_GetSymbol() const;
    // Sets the branch cursor unchecked (positions come from the edit computations).
    bool WithinSymbolEdit_MovePos(int ANewEditPos);
    // Branch cursor moves within -1 .. n - 1 (n symbols, right lines counted); false unless
    // on, a branch status and valid; Next and Prev also on an empty voice.
    bool WithinSymbolEdit_MovePos_Home();
    bool WithinSymbolEdit_MovePos_End();
    bool WithinSymbolEdit_MovePos_Next();
    bool WithinSymbolEdit_MovePos_Prev();
    // Status back to its defaults, the edited symbol unmarked, the highlight cleared.
    bool WithinSymbolEdit_Disable();
    // The cursor bar in device pixels, one pixel wide, 2 pixels left of the cursor x at home
    // and 2 right of it after a symbol, as high as the branch's bounds widened by 5 pixels;
    // (0, 0, 0, 0) when there is none.
    TRect WithinSymbolEdit_GetCursorRect_View() const;
    // The branch's bounds in device pixels widened by 5 pixels; (0, 0, 0, 0) when there is no
    // cursor.
    TRect WithinSymbolEdit_GetBranchRect_View() const;
    // (end within-symbol edit state)

    // --- adding and changing attachments (AttachAdding, editing/) ---
    // Each clears its outputs and returns false when the edit does not apply.
    // Memos and QR codes of the ".Page" section: setAdd appends NewValue; setChange rewrites and
    // setRemove empties the item of the page symbol, which must be of the function's kind, as
    // NewValue. The highlight forms take the highlighted page symbol and do not add.
    bool CanEditMemo(TZvk4SymbolEditType AEditType, int APageSymbolIndex, const struct TrecZvk4SectionItem_Page& NewValue,
                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditQRCode(TZvk4SymbolEditType AEditType, int APageSymbolIndex,
                       const struct TrecZvk4SectionItem_Page& NewValue, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditMemo_Highlight(TZvk4SymbolEditType AEditType, const struct TrecZvk4SectionItem_Page& NewValue,
                               TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight) const;
    bool CanEditQRCode_Highlight(TZvk4SymbolEditType AEditType, const struct TrecZvk4SectionItem_Page& NewValue,
                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight) const;
    // A new attached text item of the already escaped ABCText on the basic symbol, offset by
    // AttachPosCoef (digit sizes).
    // A text item of the escaped ABCText on the basic symbol at its default location, offset by
    // AttachPosCoef; false for an empty text or a symbol without a location.
    bool Attachments_MakeTextItem(int ABasicIndex, const QString& ABCText, const TGPPointF& AttachPosCoef,
                                  struct TrecZvk4SectionItem_Attachments& Item) const;
    // The items appended to the ".Attachments" section as one insertion (the section made when missing).
    bool Attachments_CanAddItems(const QList<struct TrecZvk4SectionItem_Attachments>& AItems,
                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanAddAttachText_FromBasic(int ABasicIndex, const QString& ABCText, const TGPPointF& AttachPosCoef,
                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem, bool bMirror, float RotateAngle,
                                    TZvk4FontUsage FontUsage, TZvk4AttachmentsOcupyTypes Ocupy, float ScaleX,
                                    float ScaleY, bool bAutoColor, TGPColor ColorValueForNonAuto,
                                    TZvkDrawOrder DrawOrder) const;
    bool CanAddAttachText_FromSymbolRec(const struct TrecZvk4SymbolAttachText& SymbolRec, int AttachTo,
                                        const TGPPointF& AttachPosCoef,
                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Located in the "@@" form.
    bool CanAddAttachExtend_FromSymbolRec(const TrecZvk4SymbolAttachExtend& SymbolRec, int AttachTo,
                                          const TGPPointF& AttachPosCoef,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // One music-font character on the basic symbol.
    bool CanAddAttachExtendSymbol(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem, char16_t AUnicode,
                                  float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                                  TZvk4AttachmentsOcupyTypes AOcupy, float RotateAngle) const;
    // The basic symbol hidden (a note but its duration marks, anything else whole) and the glyph
    // shown in its place; the hide change first.
    bool CanHideAndAddExtendSymbol(int BasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems, char16_t AUnicode,
                                   float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                                   TZvk4AttachmentsOcupyTypes AOcupy) const;
    bool CanHideAndAddExtendSymbol_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems, TrecZvk4Highlight& NewHighlight,
                                             char16_t AUnicode, float OffsetCoefX, float OffsetCoefY, float AScaleX,
                                             float AScaleY, TZvk4AttachmentsOcupyTypes AOcupy) const;
    // The basic symbol inserted at InsertPos and, unless the extend record is the single
    // character 0, the extend symbol on it; true once the symbol goes in.
    bool CanInsertBasicSymbolAndAttachExtend(int InsertPos,
                                             const struct TrecParamsForInsertBasicSymbolAndAttachExtend& Params,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A bar number that continues the nearest numbered bar before the symbol (a copy of that
    // item with the number counted on), else the measure's own number in the default look.
    bool CanAddBarNumber_FromBasicIndex(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // On the measure's first note, else its first symbol.
    bool CanAddBarNumber_FromMeasure(int MeasureIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The caret's measure; needs an empty selection.
    bool CanAddBarNumber_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // --- batch marks over lines (BatchMarks) ---
    // The selection's lines, or every line without a selection; invalid without lines.
    TQXRange BatchMarks_GetLineRange() const;
    // Each pass deletes the marks of its kind on the lines' symbols, then, unless bDeleteOnly,
    // adds new ones by the record; false when that changes nothing.
    bool CanAddBarNumbers_Lines(const TQXRange& ALineRange, const struct TrecDataForAddBarNumber& AData,
                                bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAddLineNumbers_Lines(const TQXRange& ALineRange, const struct TrecDataForAddLineNumber& AData,
                                 bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAddMelodyLines_Lines(const TQXRange& ALineRange, const struct TrecMelodyLinesOperationInfo& AInfo,
                                 bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAddBeatDrawings_Lines(const TQXRange& ALineRange, const struct TrecBeatDrawingOperationInfo& AInfo,
                                  bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAddDoReMi_Lines(const TQXRange& ALineRange, const struct TrecDoReMiOperationInfo& AInfo,
                            bool bDeleteOnly, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // A line number is written "{bny:text,frame}", a bar number with the frame's stroke width too.
    static QString BatchMarks_LineNumberText(int ANumber, int ADigitCount, int AFrameType);
    static bool BatchMarks_IsLineNumberText(const QString& ABCText);
    // (end batch marks over lines)
    // An arpeggio wave line as tall as the note, left of it.
    bool CanAddVertWaveline(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanAddVertWaveline_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem, TrecZvk4Highlight& NewHighlight) const;
    // NewColor 0 sets the automatic colour.
    bool CanChangeColor_AttachText(int AAttachText, TGPColor NewColor, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The record of an attached text; nullptr for another symbol.
    const struct TrecZvk4SymbolAttachText* AttachText_GetSymbolRecPtr(int AAttachIndex) const;
    // The attached text's item rewritten with ASymbolRec as its record.
    bool AttachText_CanModifyFromSymbolRec(int AAttachIndex, const struct TrecZvk4SymbolAttachText& ASymbolRec,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool AttachText_CanHideOrShow(int AAttachIndex, bool bHide, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The attachment frames or circles a note, a barline or a lyric: bForNote for a note or
    // barline (bExtendNote when an extend glyph does it), SymbolIndex the basic index, or the
    // lyric's attach index.
    bool _IsAnnotation(int AAnnotation, bool& bForNote, bool& bExtendNote, int& SymbolIndex) const;
    // A general line drawn as an attached text on the basic symbol.
    bool GeneralLineSymbol_CanAdd_BasicIndex(int ABasicIndex, TZvk4GeneralLineType AType, float ALength,
                                             const QString& AText, TZvk4FangZiTextPos ATextPos, bool AbFangZiIsDown,
                                             float ARotateAngle, float OffsetCoefX, float OffsetCoefY,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // (end adding and changing attachments)

    // --- stepping attached contents (AttachContentSteps, editing/) ---
    // One step of what an attached text or extend symbol shows, its item header kept; each
    // clears its output and returns false when the content is not of its kind. The highlight
    // forms take the highlighted attachment.
    // The bar number one less (bDecrease) or more, as many digits as before (at least two).
    bool CanChangeAttachText_BarNumber(int AAttachIndex, bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeAttachText_BarNumber_Highlight(bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The first character of a plain text one code point down or up, over the surrogate block.
    bool CanChangeAttachText_NormalText_ChangeFirstChar(int AAttachIndex, bool bDecrease,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeAttachText_NormalText_ChangeFirstChar_Highlight(bool bDecrease,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // The circled note (or pure note) one natural scale degree down or up.
    bool CanChangeAttachText_NoteWithCircle(int AAttachIndex, bool bDecrease,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeAttachText_NoteWithCircle_Highlight(bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeAttachText_PureNote(int AAttachIndex, bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeAttachText_PureNote_Highlight(bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // Every octave mark of a chord name one down or up, within 1..7.
    bool CanChangeAttachText_ChordName(int AAttachIndex, bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeAttachText_ChordName_Highlight(bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // An automatic ocarina fingering shown as NewUnicode, or as its next 12-hole alternative.
    bool CanChangeTaoDiUnicode_FromAttachIndex(int AAttachIndex, char16_t NewUnicode,
                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanToggleTaoDiAlternativeUnicode_FromAttachIndex(int AAttachIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                          int& NewAlternativeIndex) const;
    // The extend symbol's first character replaced, or stepped to the font's previous or next glyph.
    bool CanEditAttachExtend_ChangeFirstChar(int AAttachExtend, char16_t NewUnicode,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachExtend_AdjustFirstChar(int AAttachExtend, bool bPrevChar,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanEditAttachExtend_ChangeFirstChar_Highlight(bool bPrevChar, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    // (end stepping attached contents)

    // --- rules check (RulesCheck) ---
    // The findings of the last RulesCheck on this model; each check clears its own field first.
    bool RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    bool RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
    bool RulesCheckResult_Error_TitleBlock_Tempo = false;
    TrecZvk4RulesCheckItem_LyricVerseSize RulesCheckResult_Error_Lyric_VerseSize;
    int RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    QList<int> RulesCheckResult_ErrorArray_MeasureDVSum; // measure indices
    QList<int> RulesCheckResult_ErrorArray_LyricLocate;  // lyric attach indices
    QList<TrecZvk4RulesCheckItem_LyricOverlap> RulesCheckResult_ErrorArray_LyricOverlap;
    QList<TrecZvk4RulesCheckItem_Barline> RulesCheckResult_ErrorArray_Barline;
    QList<TrecZvk4RulesCheckItem_OutOfPageLayout> RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol;
    QList<TrecZvk4RulesCheckItem_OutOfPageLayout> RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol;
    QList<TrecZvk4RulesCheckItem_Arc> RulesCheckResult_ErrorArray_Arc;
    QList<TrecZvk4RulesCheckItem_Brace> RulesCheckResult_ErrorArray_Brace;
    QList<TrecZvk4RulesCheckItem_Note> RulesCheckResult_ErrorArray_Note;
    QList<TrecZvk4RulesCheckItem_SystemAlign> RulesCheckResult_ErrorArray_SystemAlign;
    QList<TrecZvk4RulesCheckItem_SystemDuration> RulesCheckResult_ErrorArray_SystemDuration;
    QList<TrecZvk6RulesCheckItem_LyricVerseCount> RulesCheckResult_ErrorArray_LyricVerseCount;
    QList<TrecZvk4RulesCheckItem_Line> RulesCheckResult_ErrorArray_Line;
    QList<TrecZvk4RulesCheckItem_AttachSymbolFullOverlay> RulesCheckResult_ErrorArray_AttachSymbolFullOverlay;
    QList<TrecZvk4RulesCheckItem_MeterChange> RulesCheckResult_ErrorArray_MeterChange;
    QList<TrecZvk4RulesCheckItem_TooFar> RulesCheckResult_ErrorArray_TooFar;
    QList<TrecZvk4RulesCheckItem_FangZi> RulesCheckResult_ErrorArray_FangZi;
    QList<TrecZvk4RulesCheckItem_AccompMarker> RulesCheckResult_ErrorArray_AccompMarker;
    QList<TrecZvk4RulesCheckItem_PitchAccidental> RulesCheckResult_ErrorArray_PitchAccidental;
    // The page rectangles of the finding picked in the health check-up; RulesCheck clears it.
    QList<TrecZvk4RectAtPage> HealthCheckup_IndicatorForItemClicked_PageRectArray;

    // RulesCheck(bool) is declared with the build steps: checks 1 to 5, and with false all twenty.
    // Runs the full check; sResult gets the one-line summary. True when the total score is below 50.
    bool RulesCheck_Full(QString& sResult);
    void RulesCheck_TitleBlock();
    void RulesCheck_Measure_DVSum();
    void RulesCheck_Lyric_VerseLocate();
    void RulesCheck_Lyric_Overlap();
    void RulesCheck_Barline();
    void RulesCheck_Lyric_VerseTooSmall();
    void RulesCheck_OutOfPageLayout();
    void RulesCheck_Arc();
    void RulesCheck_Brace();
    void RulesCheck_Note();
    void RulesCheck_SystemAlign();
    void RulesCheck_SystemDuration();
    void RulesCheck_LyricVerseCount();
    void RulesCheck_Line();
    void RulesCheck_AttachSymbolFullOverlay();
    void RulesCheck_MeterChange();
    void RulesCheck_TooFar();
    void RulesCheck_FangZi();
    void RulesCheck_AccompMarker();
    void RulesCheck_PitchAccidental();
    // The too-far test of one attachment as if moved by OffsetCoef_Delta (digit widths, heights).
    bool RulesCheck_TooFar_SingleSymbol(int AAttachIndex, const TGPPointF& OffsetCoef_Delta,
                                        TrecZvk4RulesCheckItem_TooFar& AItem) const;
    bool _RulesCheck_TooFar_BetweenBasicAndAttach(int ABasicIndex, int AAttachIndex, const TGPPointF& OffsetCoef_Delta,
                                                  float& Distance) const;
    // The lyrics of the verse that are not on the note the one before them leads to.
    void _RulesCheck_Lyric_VerseLocate(int AVerseIndex, QList<int>& ErrorLyricArray) const;
    bool _RulesCheck_SystemAlign_FromMeasureArrayOfSystem(const QList<int>& AMeasureArray) const;
    bool _RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(const QList<int>& AMeasureArray,
                                                                    float ABeatPos) const;
    // Both measures exist within their lines and their duration sums differ by less than 0.01.
    bool _MeasureDVSumIsSame(int Line1, int MeasureOffset1, int Line2, int MeasureOffset2) const;
    // (end rules check)

    // --- health check-up (HealthCheckup) ---
    // The numbered lines of check type 0 (title block), 1 (melody), 2 (lyrics) or 3 (layout), with
    // their count and score; a line picked by ItemIndexClicked (-1 none) gives its finding.
    QStringList HealthCheckup_GetResultFromType(int CheckType, int& ItemsCount, int& Scores, int ItemIndexClicked,
                                                TZvk4RulesCheckResult_ErrorID& ErrorID, int& ErrorItemIndex) const;
    QStringList HealthCheckup_GetResultStringsFromType(int CheckType) const;
    int HealthCheckup_GetResultItemsCountFromType(int CheckType) const;
    int HealthCheckup_GetResultScoresFromType(int CheckType) const;
    void HealthCheckup_GetItemClickedInfoFromType(int CheckType, int ItemIndexClicked,
                                                  TZvk4RulesCheckResult_ErrorID& ErrorID, int& ErrorItemIndex) const;
    // Totals over the four types and the grade text.
    void HealthCheckup_GetAllItemsCountAndScores(int& ItemsCount, int& Scores, QString& ShortDescription) const;
    int HealthCheckup_GetAllSymbolCount() const;
    bool HealthCheckup_ExistsMeasureDurationBigError() const;
    void HealthCheckup_PageRectArray_SetToSingleRect(const TrecZvk4RectAtPage& ARectAtPage);
    // (end health check-up)

    // --- finding rectangles (SimpleBuffer_RulesCheckRects) ---
    // The page rectangle of one finding; invalid when the symbol, line or page is missing.
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_AccompMarker(const TrecZvk4RulesCheckItem_AccompMarker& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_PitchAccidental(
        const TrecZvk4RulesCheckItem_PitchAccidental& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
        const TrecZvk4RulesCheckItem_AttachSymbolFullOverlay& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_TooFar(const TrecZvk4RulesCheckItem_TooFar& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_Line(const TrecZvk4RulesCheckItem_Line& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_FangZi(const TrecZvk4RulesCheckItem_FangZi& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_Barline(const TrecZvk4RulesCheckItem_Barline& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_Note(const TrecZvk4RulesCheckItem_Note& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_SystemAlign(const TrecZvk4RulesCheckItem_SystemAlign& AItem) const;
    TrecZvk4RectAtPage _RulesCheck_GetBounds_RectAtPage_SystemDuration(
        const TrecZvk4RulesCheckItem_SystemDuration& AItem) const;
    // The overlapping lyrics on one line (the zero rectangle when none), and on each line of the
    // overlap in turn, up to the first line on no page.
    TGPRectF _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(int ALineIndex,
                                                            const TrecZvk4RulesCheckItem_LyricOverlap& APOverlapInfoItem) const;
    QList<TrecZvk4RectAtPage> _RulesCheck_LyricOverlap_GetTotalBounds_All(
        const TrecZvk4RulesCheckItem_LyricOverlap& APOverlapInfoItem) const;
    // (end finding rectangles)

private:
    // Arc item indices sorted by start index, then end index; rebuilt when stale.
    mutable QList<int> FArcIndexByStart;
    // Over FArcIndexByStart, a segment tree of the largest end index (root 1, leaves from
    // FArcEndTreeLeaves), for the arcs that reach into a range from before it.
    mutable QList<int> FArcEndTree;
    mutable int FArcEndTreeLeaves = 0;
    mutable qsizetype FArcIndexSize = -1;
    // Attach indices sorted by basic index, equal ones by attach index.
    // Notes before each basic index, and the basic count it was built for.
    const std::vector<std::int32_t>& NotesBeforeTable() const;
    mutable std::vector<std::int32_t> FNotesBefore;
    mutable int FNotesBeforeSize = -1;
    mutable std::vector<std::int32_t> FAttachIndexByBasic;
    mutable qsizetype FAttachIndexSize = -1;
    // The attach indices of the temporary voices, ascending; rebuilt when the buffer's size changed.
    mutable QList<int> FAttachBranchIndices;
    mutable qsizetype FAttachBranchIndexSize = -1;
    const QList<int>& Attach_GetAttachBranchIndices() const;
    // Appends the arcs among the first ACount of FArcIndexByStart that end at AEnd or later.
    void ArcInfoArray_CollectEndingAtOrAfter(int ACount, int AEnd, QList<int>& AResult) const;
    // The arcs whose range holds ANote, in array order.
    QList<int> XmlWrite_GetArcsHolding(int ANote) const;
    // The FangZiInfoArray item starting (bEnd false) or ending at the measure; -1 for none.
    int XmlWrite_GetFangZiAtMeasure(int AMeasure, bool bEnd) const;
    // FangZiInfoArray item indices by end measure; rebuilt when the size changed.
    mutable QList<int> FFangZiIndexByEnd;
    mutable qsizetype FFangZiIndexSize = -1;

public:
    // --- playback: the score's play queries (model/SimpleBuffer_PlayQueries.cpp) ---------------
    // Refills AccompMarkerRangeArrayForPlay for the song.
    void Song_GetAccompRangeArrayForPlay(int ASongIndex);
    bool AccompRangeArrayForPlay_ScanLine(int ALine, bool bThisLineStartsWithAccomp,
                                          QList<TQXRange>& AccompRangeArrayForPlay,
                                          bool& bNextLineStartsWithAccomp) const;
    // The note where the closing ritardando starts; -1 for none.
    int Song_GetNoteOfJianManStart(int ASongIndex, int& AAttachIndexForJianMan) const;
    void Song_GetInitComplexRhythm(int ASongIndex, TrecComplexRhythm& Value) const;
    bool Song_IncludeComplexPlaySymbol(int ASongIndex) const;
    int ForPlay_GetFirstNoteFromCaret() const;
    int GetFirstNoteFromRange(const TQXRange& ABasicIndexRange) const;
    bool Swing_CheckRange(const TQXRange& ANoteRange) const;
    // Each non-empty line of the caret's single-part song twice, in song numbering; none for a
    // song with parts.
    QList<TQXRange> Song_GetTwicePerLineRangeArray_FromCaretSong() const;

    // --- the repeat signs of a song (model/SimpleBuffer_RepeatScan.cpp) ----------------------------
    // The signs of the system measures' first parts, unsorted; invalid when no measure holds a note.
    void ScanRepeatSymbol_Range(const TQXRange& ASystemMeasureRange, TrecZvk5RepeatSymbolArray& result) const;
    // Over the song without a trailing hidden rest measure; invalid for a song without notes.
    void Song_ScanRepeatSymbol(int ASongIndex, TrecZvk5RepeatSymbolArray& result) const;

    // --- the play order (playback/score/SimpleBuffer_PlayOrder.cpp) ------------------------------
    // The song's play order from its signs, in document numbering; false (and no ranges) when it
    // would play more than the limit below.
    bool Song_GetRepeatRangeArray(int ASongIndex, TrecZvk5RepeatRangeArray& result) const;
    // A play order may play at most this many times the song's system measures.
    static constexpr int cPlayOrderMaxPassesPerMeasure = 100;
    bool Song_PlayOrderIsWithinLimit(int ASongIndex, const QList<TQXRange>& AOrder) const;
    // The custom order stored on the song's first note (song numbering), its data-range check
    // (0 fine, 1 beyond the song, 2 not over every measure with notes) and its attach index.
    void Song_GetComplexOrder(int ASongIndex, TrecZvk5RepeatRangeArray& Value, int& DataRangeCheckResult,
                              int& AttachIndexWithComplexOrder) const;
    // The valid ranges of a custom order in document numbering.
    QList<TQXRange> Song_GetRepeatMeasureRangeArray_FromCustomPlayOrder(int ASongIndex,
                                                                        const TrecZvk5RepeatRangeArray& ACustomPlayOrder) const;
    // The caret song's play order from its signs, in song numbering.
    QList<TQXRange> Song_GetAutoRepeatRangeArray_FromCaretSong() const;
    // The stored custom order's data-range check only.
    void Song_IncludeComplexOrderSymbolAndHasErrItem(int ASongIndex, int& DataRangeCheckResult) const;
    bool Swing_CheckSelection() const;

    // --- swing by play-time tempo marks (Swing, editing/) ---
    // A play-time tempo mark on every note of a run Swing_CheckRange accepts, slower on the beat
    // and faster off it (bTriplet 2:1, else 3:1), replacing the run's earlier ones, and the
    // written tempo before the run given back on the next note unless it has a mark.
    bool CanAddSwing_Range(const TQXRange& ANoteRange, bool bTriplet, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The run's play-time tempo marks deleted, with the restoring one on the next note.
    bool CanRemoveSwing_Range(const TQXRange& ANoteRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The last written tempo change at or before the index, else the title block's (120 without).
    float Swing_GetWrittenTempoBefore(int ABasicIndex) const;
    QList<int> Swing_GetPlayTempoMarks(const TQXRange& ANoteRange) const;
    // The next note's mark when it plays ATempo on every pass; -1 otherwise.
    int Swing_GetRestoringMark(const TQXRange& ANoteRange, float ATempo) const;
    // (end swing)

    // --- one kind of symbol on every note of a range (BatchAddSymbol, editing/) ---
    // The kinds of the batch-add dialog this computation serves; 5 and 6 are the bar and line
    // numbers of the batch marks.
    static constexpr int cBatchAddSymbol_Staccato = 0;
    static constexpr int cBatchAddSymbol_T = 1;
    static constexpr int cBatchAddSymbol_TK = 2;
    static constexpr int cBatchAddSymbol_OctaveUp = 3;
    static constexpr int cBatchAddSymbol_OctaveDown = 4;
    // Every note (not rest or drum) of the range gets the kind where it lacks it, or loses it
    // with bDelete: the staccato, "T" or alternating "T" and "K" above the note, a single pitch
    // doubled an octave up or down. False when no note changes.
    bool CanBatchAddSymbol_Range(const TQXRange& ABasicIndexRange, int AType, bool bDelete,
                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    static QString BatchAddSymbol_TonguingOf(int AType, int ANoteOrdinal);
    // (end one kind of symbol on every note)

    // --- playback: slurs as played (editing/SimpleBuffer_SlurPlay.cpp) --------------------------
    bool _CanSlur(int ANote) const;
    bool _Basic_LastGraceNoteIsSameWithMainNote_ForSlur(int ANote) const;

    // --- chorus mode (model/SimpleBuffer_ChorusMode.cpp; items in ChorusModeInfoItems_Current) ----
    void ChorusMode_UpdateInfoItemsByScan_ByNote();
    void ChorusMode_PrepareForPlay();
    void ChorusMode_GetLastPartNameOfLine(int ALine, QString& result) const;
    void ChorusMode_GetPartName_FromLineIndex_WithBackwardSearch(int ALine, QString& result) const;
    // The notes sounding with the indicator's playing note, one per line of its system line.
    void ChorusMode_GetPlayingNotes_FromDV(QList<int>& result) const;

    // --- the playing indicator's state ----------------------------------------------------------
    TrecCalcInfoFromEscapedDV FCalcInfoFromEscapedDV;
    TrecZvk5PlayingNoteCalcInfo FCalcInfoFromNote;
    TrecSmoothScrollInfo FSmoothScrollInfo;
    TrecSkipIndicatorInfo FSkipIndicatorInfo;
    TrecSameMeasureRepeatInfo FSameMeasureRepeatInfo;
    // The five records to their defaults (a new model, play starting or stopping).
    void PlayIndicator_ResetAll();
    // The indicator's playing note; -1 for none.
    int GetPlayingNote() const { return FCalcInfoFromEscapedDV.PlayingNote; }
    // Play jumped: the smooth-scroll, skip and same-measure records to their defaults.
    void UpdateDataForPlayGoTo();

    // --- the note at a play position (model/SimpleBuffer_PlayPosition.cpp) ----------------------
    // The note sounding at the escaped DV along the play order of NoteInfoForContinueScrollInfo;
    // Note -1 when none. MyPartIndex -1 means every part.
    void FindNote_FromEscapedDV(float EscapedDV, int MyPartIndex, int& Note, float& EscapedDVAtNote,
                                int& NoteForHorzBarLeft) const;

private:
    // --- the play order's steps, kept once per play (model/SimpleBuffer_PlayPosition.cpp) ------
    // One system measure of the play order with the measure played there.
    struct TrecPlayOrderStep
    {
        std::int32_t RangeIndex = -1;
        std::int32_t SystemMeasure = -1;
        std::int32_t Measure = -1;
    };
    // The steps of one part and the escaped DV reached after each; rebuilt when the ranges
    // (compared by their shared data, so an unchanged record costs nothing), the start or the
    // part differ.
    struct TrecPlayOrderCache
    {
        bool bValid = false;
        QList<TQXRange> Ranges;
        float DVEscaped_ForFirstNote = 0;
        int PartIndex = -1;
        std::vector<TrecPlayOrderStep> Steps;
        std::vector<float> DVEnd;
        void Clear() { *this = TrecPlayOrderCache(); }
    };
    mutable TrecPlayOrderCache FPlayOrderCache;
    const TrecPlayOrderCache& PlayOrderCache_Get(int PartIndex) const;
    // The measure of the part in the system measure, or of part 0 when the part has none there.
    int PlayOrder_GetMeasure(int SystemMeasure, int PartIndex) const;
    // The song's area on all pages in view units, kept once per play while the song, the options
    // and the page grid stay (layout/SimpleBuffer_PlayIndicatorPos.cpp).
    struct TrecTotalLineRectCache
    {
        bool bValid = false;
        int SongIndex = -1;
        bool bIgnoreTitle = false;
        float ExtraLeft = 0;
        float ExtraRight = 0;
        TGPRectF FirstPageRect;
        int PageColumnCount = 0;
        TGPRectF Rect;
        void Clear() { *this = TrecTotalLineRectCache(); }
    };
    TrecTotalLineRectCache FTotalLineRectCache;

public:

    // --- the playing indicator's position (layout/SimpleBuffer_PlayIndicatorPos.cpp) -----------
    void PlayingIndicator_GetCalcInfo_FromEscapedDV(float EscapedDV, int PartIndex, const TrecIndicatorPos& IndicatorPos);
    bool PlayingIndicator_GetCalcInfo_FromNote(int APlayingNote, int SoloPart, float AIndicatorX,
                                               const TrecApplicationOptions_PlayIndicator& APlayIndicatorOptions,
                                               float ExtraCoefY, float ExtraCoefX);
    bool PlayingIndicator_ShouldBeHiden(int ANote) const;
    bool PlayingIndicator_GetWholePageMode() const;

    // --- the song's area on the pages (layout/SimpleBuffer_TotalLineRect.cpp) ------------------
    struct TrecParam_For_GetTotalLineRectWhenRecordScreen
    {
        bool bIgnoreTitle = false;
        bool bIgnoreNoNoteLine = false;
        bool bIgnoreHeaderEmtpyLine = false;
        bool bIgnoreTailerEmtpyLine = false;

        void Initialize(bool AFlag)
        {
            bIgnoreTitle = AFlag;
            bIgnoreNoNoteLine = AFlag;
            bIgnoreHeaderEmtpyLine = false;
            bIgnoreTailerEmtpyLine = false;
        }
        void SetToDefault() { Initialize(false); }
    };
    TGPRectF GetTotalLineRectFromLineRange(const TQXRange& ALineRange, float ExtraCoefX_Left, float ExtraCoefX_Right,
                                           float ExtraCoefY,
                                           const TrecParam_For_GetTotalLineRectWhenRecordScreen& AParam) const;
    TGPRectF GetTotalLineRect_FromPageIndexAndSongIndex(int APageIndex, int ASongIndex,
                                                        const TrecParam_For_GetTotalLineRectWhenRecordScreen& AParam,
                                                        float ExtraCoefY, float ExtraCoefX_Left,
                                                        float ExtraCoefX_Right) const;
    TGPRectF GetTotalLineRect_FromPageIndexAndSongIndex_View(int APageIndex, int ASongIndex,
                                                             const TrecParam_For_GetTotalLineRectWhenRecordScreen& AParam,
                                                             float ExtraCoefY, float ExtraCoefX_Left,
                                                             float ExtraCoefX_Right) const;
    TGPRectF GetTotalLineRect_ForAllPage_View(int ASongIndex,
                                              const TrecParam_For_GetTotalLineRectWhenRecordScreen& AParam,
                                              float ExtraCoefY, float ExtraCoefX_Left, float ExtraCoefX_Right) const;
    // The device rectangle to record; empty without a score panel.
    TRect GetRecordRect_TotalLineRect(int ASongIndex);

    // --- the playing indicator's scrolling (layout/SimpleBuffer_PlayIndicatorScroll.cpp) --------
    // The per-tick controller of the play window.
    void PlayingIndicator_ScrollToVisible_ThenRedraw(float EscapedDV, bool bWholePageMode);
    bool PlayingNote_GetNewViewLocation_ForScrollVisible(int PlayingNote, int PartIndex, float EscapedDV,
                                                         TGPPointF& NewViewLocation);
    float GetScrollUpSpeed(int ANote, float ATempo);
    void PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong();
    float _PlayingIndicator_ForFixTitle_GetMaxViewLocationY(int ALine) const;
    bool _PlayingIndicator_ForFixTitle_WhenKeepCenter_ModifyViewLocationY(int ANote, float& AVewLocationY) const;
    bool _PlayingIndicator_ForFixTitle_WhenScrollupSlowly_CannotScrollUp(int ALine) const;

    // --- the scrolling's helpers (layout/SimpleBuffer_PlayIndicatorScroll.cpp) -------------------
    // How far ahead of the play position the view looks, in quarter notes: one second of music
    // within 0.5 .. 2, and at most one measure of AMeasureDV quarter notes (no bound for 0).
    // Without a positive tempo the longest look-ahead.
    static float PlayingIndicator_GetLookAheadDV(float ATempo, float AMeasureDV);
    // A smooth scroll from the current view location to ATo over the first 0.35 of r.
    void PlayingIndicator_StartSmoothScroll(bool bTiQian, const TGPPointF& AFrom, const TGPPointF& ATo,
                                            float AEscapedDV, float r);

    // --- the note under the mouse pointer (layout/SimpleBuffer_NoteUnderCursor.cpp) ------------
    int Mp3Tempo_GetNoteUnderCursor(bool& bSpecial, int& LyricVerseIndex) const;

    // --- the playing indicator's drawing (layout/SimpleBuffer_PlayIndicatorDraw.cpp) -----------
    void DrawPlayingIndicator();
    void DrawPlayingIndicator_UpdateImage(bool bForVertBar,
                                          const TrecApplicationOptions_PlayIndicator_Others_TextAndImage& ATextAndImageOptions);

    // --- the indicator's drawing helpers (layout/SimpleBuffer_PlayIndicator*.cpp) ----------------
    // One part's bar in chorus mode.
    struct TrecColorRectItem
    {
        TGPRectF ARect;
        TGPColor Color = 0;
    };
    // The prepared indicator image; null for none.
    QImage FPlayingIndicator_Image;
    // Bounds: the image's rectangle (the indicator's without an image); drawn unless bOnlyCalc.
    void DrawPlayingIndicator_DrawImage(IGPGraphics* g, const TGPRectF& IndicatorRect, bool bForVertBar,
                                        bool bOnlyCalc, TGPRectF& Bounds) const;
    // The fill effects of the two bars; an effect out of their tables paints nothing.
    static void DrawPlayingIndicator_FillHorzBar(IGPGraphics* g, const PGPGraphicsPath& APath, int AEffect,
                                                 TGPColor AColorFirst, TGPColor AColorSecond);
    static void DrawPlayingIndicator_FillVertBar(IGPGraphics* g, const PGPGraphicsPath& APath, int AEffect,
                                                 TGPColor AColorFirst, TGPColor AColorSecond);
    void DrawPlayingIndicator_SkipFrame(int ANote, TGPColor AColor);
    void DrawPlayingIndicator_SkipArrow(int Note_Now, int Note_After, TGPColor AColor);
    void DrawPlayingIndicator_RepeatPass(int AMeasure, TGPColor AColor);
    void DrawPrepareBeatCounter_BallLight(int BallLightCount, int BallLightIndex, TGPColor Color);
    void DrawPrepareBeatCounter_Digit(int Counter, TGPColor Color);
    // The chorus-mode bars of the vertical indicator from Y1 to Y2 at X, W wide.
    void DrawPlayingIndicator_ChorusModeBars(IGPGraphics* g, float X, float W, float Y1, float Y2,
                                             TGPColor AColorFill);
    QList<TrecColorRectItem> DrawPlayingIndicator_GetChorusModeRects(float X, float W, float Y1, float Y2,
                                                                     TGPColor AColorFill) const;
    // The view place of a page's top-left corner.
    TGPPointF PlayIndicator_GetPageOrigin(int APageIndex) const;

    // The lines under the indicator drawn again over it (layout/SimpleBuffer_PlayingLines.cpp).
    void Draw_PlayingLines(IGPGraphics* g, const TGPPointF& APageOrigin);
    void PlayingLine_ShowHiddenBarlinesForSolo();

    // The colours of the lines under the indicator, saved while they are drawn in one colour
    // (model/SimpleBuffer_LinePlayColors.cpp).
    struct TrecLineColorItem
    {
        TGPColor NoteColor = 0;
        QList<TGPColor> AttachColorArray;
    };
    QList<QList<TrecLineColorItem>> ForPlayIndicator_LinesColorArray;
    void Line_SetColor_ForPlayIndicator(TGPColor AColor);
    void Line_RestoreColor_ForPlayIndicator();

    // --- the buffer being made (playback/score/SimpleBuffer_PassIndex.cpp) -----------------------
    // The voices to switch to between melody and accompaniment; play marks change them.
    int MelodyVoiceWhenMakeBuffer = 0;
    int AccompVoiceWhenMakeBuffer = 0;
    TrecMelodyDiffInfoItem MelodyDiffInfoItem;
    // Every basic-index range walked so far, in order.
    QList<TQXRange> BasicIndexRangeArray_MadeBuffer;
    void BasicIndexRangeArray_MadeBuffer_Clear();
    void BasicIndexRangeArray_MadeBuffer_Add(const TQXRange& ARange);
    // How many walked ranges hold the note, minus 1 (-1 none, 0 in the first pass).
    int GetPassIndex_MadeBuffer(int ANote) const;

    // --- notes to the engine's events (playback/score/SimpleBuffer_NoteEvents.cpp) --------------
    bool _Melody_MakeBuffer_ForNote(int APartIndex, int ANote, const TrecZvk5MakeBufferOptions& AOptions,
                                    float ADuration_Force, float& AtTime_End, float AtTime, bool bIsPickup,
                                    bool bAsTie);
    bool _Melody_MakeBuffer_ForNote_Tie_ForSinglePart(int APartIndex, int ANote,
                                                      const TrecZvk5MakeBufferOptions& AOptions, float& AtTime_End,
                                                      int& ANoteForTieEnd, int AMaxNoteForTieEnd, float AtTime,
                                                      bool bIsPickup);
    // TieNotes_ContinueToNextSystemLine: the tie's notes on the next system line (invalid for none).
    bool _Melody_MakeBuffer_ForNote_Tie_ForMultiPart(int APartIndex, int ANote,
                                                     TQXRange& TieNotes_ContinueToNextSystemLine,
                                                     const TrecZvk5MakeBufferOptions& AOptions, float& AtTime_End,
                                                     int& ANoteForTieEnd, int AMaxNoteForTieEnd, float AtTime,
                                                     bool bIsPickup);
    bool _Melody_MakeBuffer_ForFirstNoteOfMeasure(int APartIndex, int ANote, const TrecZvk5MakeBufferOptions& AOptions,
                                                  float AtTime, bool bIsPickup);

    // --- the steps of one note's events (playback/score/) ----------------------------------------
    // The voice, volume, transposition, effect, expression and controller marks of the note.
    void _Melody_MakeBuffer_PlayMarksOfNote(int ANote, int APassIndex, bool bIsAccomp, float AtTime);
    // The temporary voices of the note's measure, and the position markers of the notes a
    // melody-replacing voice covers.
    void _Melody_MakeBuffer_AttachBranchesOfMeasure(int ANote, int APassIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                                    float AtTime);
    // The note's sound with its grace notes, or its articulation or ornament, or plain.
    void _Melody_MakeBuffer_NoteWithGrace(const TrecNoteEventOutput& AOut,
                                          const TrecZvk5MakeBufferOptions& AOptions, float AtTime, float D, float S,
                                          float O);
    void _Melody_MakeBuffer_NoteWithOrnament(const TrecNoteEventOutput& AOut,
                                             const TrecZvk5MakeBufferOptions& AOptions, float AtTime, float D, float S,
                                             float O);
    // The length ratio of the note's main sound: shortened, or stretched into the next note.
    float _Melody_MakeBuffer_MainNoteRatio(int ANote, const TrecZvk5MakeBufferOptions& AOptions, float D, float S,
                                           float O) const;

    // --- playback: meter, key and tempo changes and the notes' MIDI numbers ----------------------
    // (model/SimpleBuffer_ChangeEvents.cpp, model/SimpleBuffer_MidiNotes.cpp)
    // Per song, where the values in force change, in ascending Pos; the first item is at the
    // song's first note.
    QList<QList<TrecMeterAndKeyAndTempoChangeEventItem>> EventArray_MeterAndKeyAndTempoChange;
    void EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong();
    void EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(int ASongIndex);
    void EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(int ASongIndex);
    void EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(int ASongIndex);
    // The item at exactly that basic index; -1 when none.
    int EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(int ASongIndex, int APos_BasicIndex) const;
    // The tempo of the last item at or before the basic index; 120 when none.
    float EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(int ASongIndex, int APos_BasicIndex) const;
    // The first item after item Pos_from with another key; -1 when none.
    int EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(int ASongIndex, int Pos_from) const;
    float Song_GetTempoFromBasicIndex(int ASongIndex, int ABasicIndex) const;

    // Every note's MIDI numbers in the key in force (CalcInfo.MidiNotes and .Key).
    void UpdateMidiNotes_ForAnySong(int ASongIndex);
    void UpdateMidiNotes_ForSinglePartSong(int ASongIndex);
    // All parts change key at the DV position of the change in the first part.
    void UpdateMidiNotes_ForMultiPartSong(int ASongIndex);
    // Sharps and flats carried to later unmarked notes of their measure (CalcInfo.AccidentalOffset).
    void UpdateMidiNotes_ModifiedByAccidental();
    // The transposition the 1-to-7 notes of the range suggest, up to the first key change; -1
    // when the range is bad or too short to tell (playback/score/SimpleBuffer_GuessTranspose.cpp).
    int GuessTranspose_Range(const TQXRange& NoteRange) const;

    // --- the song's playback buffer (playback/score/) ------------------------------------------
    // The song's ranges, first note and what is in force there; false for an empty song.
    bool _Melody_MakeBuffer_UpdateInitParams(int ASongIndex, TrecZvk4Melody_PlayInfo_AboutSong_InitParams& Value) const;
    // 0 fine; 1 the caret's song has no note; 2 a velocity or volume of the play options is too
    // low; 3 a solo part is set for a song with parts.
    int Melody_Check_BeforePlayMakeBuffer() const;
    // True when the caret's song has no play mark or the options do not use them.
    bool CheckComplexPlaySymbolOfCaretSong(const TrecZvk5MakeBufferOptions& AOptions, bool bShowMessage) const;
    // Five or more shown tempo marks in the document, once per document.
    bool CheckTooManyTempoChangeOfCurrDoc() const;
    bool MakeBufferAndPlay(const TrecZvk5MakeBufferOptions& AOptions, bool bMakeBuffer, bool bPlay, float SpeedRatio,
                           bool bCheckExtendVoice);
    bool Melody_MakeBuffer_FromSongOfCaret(const TrecZvk5MakeBufferOptions& AOptions,
                                           TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AInitParamsOfSong,
                                           QList<TQXRange>& ARepeatMeasureRangeArray);
    bool Melody_MakeBuffer_ForAnySong(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                      QList<TQXRange>& ARepeatMeasureRangeArray,
                                      TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AInitParamsOfSong);
    bool Melody_MakeBuffer_ForSinglePartSong(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                             QList<TQXRange>& ARepeatMeasureRangeArray,
                                             TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AInitParamsOfSong);
    bool Melody_MakeBuffer_ForMultiPartSong(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                            QList<TQXRange>& ARepeatMeasureRangeArray,
                                            TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AInitParamsOfSong);
    // Part 0's measures; AtTime runs on, bNoteIsAccomp is the last note's state.
    bool Melody_MakeBuffer_ForSinglePartSong_MeasureRange(int ASongIndex, const TQXRange& MeasureRange,
                                                          int NoteOfJianManStart, bool& bNoteIsAccomp,
                                                          const TrecZvk5MakeBufferOptions& AOptions, float& AtTime);
    bool Melody_MakeBuffer_ForMultiPartSong_MeasureRange(int ASongIndex, const TQXRange& SystemMeasureRange,
                                                         int NoteOfJianManStart, bool& bNoteIsAccomp,
                                                         const TrecZvk5MakeBufferOptions& AOptions, float& AtTime);
    // CrossLineTieArcItems: per part, the tied notes that continue at the next system line.
    bool Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
        int ASongIndex, const TQXRange& SystemMeasureRange, QList<TQXRange>& CrossLineTieArcItems,
        int NoteOfJianManStart, bool& bNoteIsAccomp, const TrecZvk5MakeBufferOptions& AOptions, float& AtTime,
        int MaxSystemMeasureForTieArc);
    // The parameters of the song being walked, remade for each range.
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams InitParamsWhenMakeBuffer;
    // The slowing tempo steps from the note to the end of the range's last measure.
    void Melody_MakeBuffer_AddJianMan(int ANote, int ALastMeasure, float AtTime, float ATempo);
    // The song's play order from its signs; false when it has none or it is too long.
    bool Melody_MakeBuffer_GetRepeatInfo_New(int ASongIndex, QList<TQXRange>& ARepeatMeasureRangeArray) const;
    // The lyric items of a MIDI file of the caret's song made with AOptions; none without
    // Text.bWithLyric, the singing-synthesis items with Text.bLyricForXStudio. Builds a buffer
    // on the way.
    void Melody_MakeBuffer_GetLyricItemArray(const TrecZvk5MakeBufferOptions& AOptions, TrecLyricItemArray& result);
    // The indicator records reset; false when Value is the playing state or nothing can play.
    bool Melody_SetPlayOn(bool Value, float SpeedRatio);
    void Melody_MuteAll();
    bool Melody_IsPlaying() const;
    bool Melody_SaveBufferToMidiFile_FromSongOfCaret(const QString& AFileName);

    // --- MusicXML export: the score read as the writer's records (io/musicxml/SimpleBuffer_XmlWrite*.cpp)
    // Each note query answers its empty value for an index that is no note. AMax is the last
    // basic index an arc may end at (negative: no limit).
    TrecZvkMusicXmlNote_Full_Detail_JianPu XmlWrite_GetSimpleJianPuNote(int ANote) const;
    QList<TrecJianPuPitch> XmlWrite_GetGrace(int ANote) const;
    QList<TrecJianPuPitch> XmlWrite_GetChord(int ANote) const;
    TXmlLineSymbolType XmlWrite_GetBeam(int ANote) const;
    void XmlWrite_GetSlurs(int ANote, int AMax, QList<TXmlLineSymbolType>& arr_Type, QList<int>& arr_SlurDepth) const;
    TXmlLineSymbolType XmlWrite_GetTie(int ANote, int AMax) const;
    TrecXmlTuplet XmlWrite_GetTuplet(int ANote) const;
    TXmlArticulationType XmlWrite_GetArticulation(int ANote) const;
    QList<TrecZvkMusicXmlNote_Lyric> XmlWrite_GetLyric(int ANote) const;
    TrecZvkMusicXmlMeasure_LeftBarline XmlWrite_GetMeasureLeftBarline(int AMeasure) const;
    TrecZvkMusicXmlMeasure_RightBarline XmlWrite_GetMeasureRightBarline(int AMeasure) const;
    // Every query of one note together, as the measure writer fills it.
    TrecZvkMusicXmlNote_Full_Detail_JianPu XmlWrite_GetFullNote(int ANote, int AMax) const;
    // The measure's notes, or one whole-measure rest when it holds no pitch.
    void XmlWrite_WriteMeasure_AllNotes(int AMeasure, int AMax, QStringList& AList) const;
    // The tidied document of the caret's song; false when it is empty or PartNameList, when
    // given and not empty, does not hold one name per part.
    bool XmlWrite_GetLines_FromSongOfCaret(const QString& ATitle, const QString& AComposer,
                                           const QStringList* PartNameList, QStringList& AList) const;
    // The document written to AFileName (".mxl" in any case: the archive); true only when all
    // of it was written. On failure an older file stays as it was and AError says why.
    bool XmlWrite_SaveToFile_FromSongOfCaret(const QString& AFileName, const QString& ATitle, const QString& AComposer,
                                             const QStringList* PartNameList, QString* AError = nullptr) const;
    bool Melody_SaveBufferToMidiFile_FromSongIndex(int ASongIndex, const QString& AFileName);
    // Only the notes of ABasicRange (whole measures from its first note); invalid: the song.
    bool Melody_SaveBufferToMidiFile_FromSongIndex(int ASongIndex, const QString& AFileName,
                                                   const TQXRange& ABasicRange);
    // bOnlyCalc: the notes of the range's first measure before it become rests in the model
    // (Melody_Trim_RestoreNotes puts them back); else the buffer keeps only the range.
    void Melody_Trim(const TQXRange& ABasicRange, bool bOnlyCalc);
    void Melody_Trim_RestoreNotes();
    void Melody_UpdateBuffer();
    // A note Melody_Trim made a rest, with what it was.
    struct TrecTrimmedNote
    {
        int BasicIndex = -1;
        int Digit = 0;
        QList<std::uint8_t> MidiNotes;
    };
    QList<TrecTrimmedNote> FTrimmedNoteArray;

    // --- the notes as the engine's buffer plays them (playback/score/SimpleBuffer_NoteTimings.cpp) ---
    // Per note, where and when each of its passes sounds, in basic-index order; and every pass
    // of every note in one list by DV position, always made from the first. Empty in a new model.
    TrecZvk6Mp3Tempo_AllNoteInfoArray FMp3Tempo_AllNoteInfoArray;
    TrecZvk6Mp3Tempo_AllNoteInfoArray2 FMp3Tempo_AllNoteInfoArray2;
    // The note's note-ons in the engine's buffer; empty (Note -1) for a non-note or no engine.
    TrecZvk6Mp3Tempo_NoteInfoArray Mp3Tempo_GetNoteInfoArray_FromMidiBuffer(int ANote) const;
    // Both lists from the engine's buffer, its note-ons indexed once.
    void Mp3Tempo_UpdateAllNoteInfoArray();
    void Mp3Tempo_SetAllNoteInfoArray(const TrecZvk6Mp3Tempo_AllNoteInfoArray& Value);

    // --- lyric events of a MIDI file (playback/score/SimpleBuffer_LyricExport.cpp) ------------
    // The items of the last build with lyrics, a copy of which the engine's buffer carries;
    // null before any.
    std::shared_ptr<TrecLyricItemArray> FLyricItemArray;
    // A buffer of the caret's song with every voice 0 and no lyrics, then the note lists.
    bool ForMidiExportLyric_Advanced_Prepare();
    bool ForMidiExportLyric_Advanced_Prepare_MakeBuffer();
    void ForMidiExportLyric_Advanced_Prepare_UpdateAllNoteInfoArray();
    // Empties the engine's buffer.
    void ForMidiExportLyric_Advanced_Unprepare();
    // One item per sung note and pass of the caret's song at its DV position as played, the
    // verse following the pass; the engine's buffer is left empty.
    void ForMidiExportLyric_GetLyricItemArray_WithRepeat(TrecLyricItemArray& result);

    // --- lyric items for singing synthesis (playback/score/SimpleBuffer_LyricXStudio.cpp) -----
    // One item per sung note and pass of the caret's song in play order, with "-" for a note
    // without a syllable, "la" in an accompaniment passage and "-" items for the ornaments;
    // none without Text.bWithLyric. The preliminary build uses AOptions.
    void ForXStudio_GetLyricItemArray(const TrecZvk5MakeBufferOptions& AOptions, TrecLyricItemArray& result);
    // The two variants over the playback options' build; each empty when the other is asked for.
    void ForXStudio_GetLyricItemArray_Normal_WithRepeat(const TrecMidiExportOptionsForXStudio& Options,
                                                        TrecLyricItemArray& result);
    void ForXStudio_GetLyricItemArray_SingName_WithRepeat(const TrecMidiExportOptionsForXStudio& Options,
                                                          TrecLyricItemArray& result);
    // The sung names of the note's grace pitches; empty for an index that is no note.
    QStringList ForXStudio_GetGraceSingleNames(int ABasicIndex, const std::array<QString, 7>& SingNameTextArray) const;
    // The lyric cut at its first punctuation mark, a CJK start kept alone; ALyric when nothing remains.
    static QString ForXStudio_ProcessSingleLyric_RemoveBiaoDian(const QString& ALyric);

    // --- play marks (editing/SimpleBuffer_PlayMarkList.cpp) ----------------------------------
    // The play marks on the range's symbols listed by measure; false when none or a bad range.
    bool ComplexPlay_GetAllInfo(const TQXRange& NoteRange, int& count, QString& Info) const;
    // The edits that delete the range's play marks, a custom play order only when asked.
    bool ComplexPlay_CanDeleteAll(const TQXRange& NoteRange, bool bIncludeCustomOrder,
                                  TZvk4ABCTextReplaceItems& TextReplaceItems, int& count) const;

private:
    // The preliminary build for the lyric items of the song, with the options given.
    bool _ForMidiExportLyric_Prepare_MakeBuffer(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions);
    void _ForMidiExportLyric_GetLyricItemArray(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                               TrecLyricItemArray& result);
    // ForXStudio_GetLyricItemArray for any song.
    void _ForXStudio_GetLyricItemArray(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                       TrecLyricItemArray& result);
    // The walk of both variants over a preliminary build of the song made with AOptions.
    void _ForXStudio_GetLyricItemArray_Walk(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                            const TrecMidiExportOptionsForXStudio& Options,
                                            TrecLyricItemArray& result);
    // Melody_MakeBuffer_GetLyricItemArray for any song.
    void _Melody_MakeBuffer_GetLyricItemArray(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                              TrecLyricItemArray& result);
    // Per basic index, how many walked ranges hold it.
    std::vector<std::int32_t> FMadeBufferPassCount;
    void ResetForBuild();
    // The text range of the symbol's voice item; invalid when none.
    TQXRange Basic_GetABCTextRange(int ABasicIndex) const;

    TZvk4ABCBuffer* FABCBuffer = nullptr;
    TZvk4NotifyEvent FEventHandler_RequestHMIDocOptions;
    std::uint64_t FGeneration = 0;
    bool FBuildFailed = false;
    QString FBuildError;
    // For each basic index the first note at or after it (-1 none); one past the last too.
    std::vector<std::int32_t> FNextNoteIndex;
    // What the build placed of each verse (indexed like the verse buffer), the section figures,
    // the verses by their start note and, per basic index, how many verses are sung on it.
    struct TrecLyricVersePlace
    {
        std::int32_t FromBasicIndex = -1;
        TQXRange AttachIndexRange = TQXRange::Invalid();
        TQXRange BasicIndexRange = TQXRange::Invalid();
    };
    QList<TrecLyricVersePlace> FLyricVersePlaces;
    TrecZvk4ABCSectionCalcInfo_Lyrics FLyricSectionCalcInfo;
    QHash<std::int32_t, QList<std::int32_t>> FLyricVersesByStartNote;
    std::vector<std::int32_t> FLyricVerseCountByBasicIndex;
    void Lyric_ClearPlaces();
    void Lyric_UpdateIndices();
    // The lyric symbol at the attach index when it is one of this model's verses; else nullptr.
    const TZvk4SymbolLyric* Lyric_GetSymbol(int ALyric) const;
    const TrecLyricVersePlace* Lyric_GetPlace(int AVerseBufferIndex) const;
};
