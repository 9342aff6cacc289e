#pragma once

#include "document/TrecZvk4HorzLocation.h"
#include "document/TrecZvk4SymbolAttachBranch.h"
#include "document/ZvkABCSectionLyrics.h"
#include "abcscanner/TQXRange.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TZvk4NoteSubStyle.h"
#include "foundation/TZvk4SymbolEditType.h"
#include "foundation/TrecZvk4DocOptionsParam_Arc.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4Pitch.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TZvk4SymbolType.h"
#include "symbols/TZvkAttachBranchPlayMode.h"
#include "symbols/TrecPassIndex.h"
#include "symbols/TrecSymbolAutoAlignInfo.h"
#include "symbols/TrecZvk4ArcInfoItem.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4LineInfoItem.h"
#include "symbols/TrecZvk4MeasureInfoItem.h"
#include "symbols/TrecZvk4NormalIndexAndRightlineIndex.h"
#include "symbols/TrecZvk4SymbolPathItem.h"
#include "symbols/TrecZvk5AttachBranchPlayInfoItem.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TrecZvk4HorzSpacingInfoForGetAW;
struct TrecZvk4PureNote;
struct TrecZvk4SymbolNote;
struct TrecZvk4SymbolLyric;

// The parsed voice of a temporary voice: a score of one line built from its voice and lyric
// texts, with its own symbols, measures, arcs and lyrics, laid out from x = 0 on the baseline
// y = 0. Built once by AttachBranch_CreateData and never patched. Queries check their indexes
// and answer nullptr, -1, 0 or false for bad ones.
class TrecZvk4AttachBranchData
{
public:
    using PSymbol = std::unique_ptr<TZvk4Symbol>;

    // --- data --------------------------------------------------------------------------------
    TZvkAttachBranchPlayMode PlayMode = abpmAuto;
    TrecPassIndex recPassIndex;
    bool bHide = false;
    bool bAutoAlign = false;
    TrecSymbolAutoAlignInfo AutoAlignInfo;
    bool bForceUseSubStyle = false;
    TZvk4NoteSubStyle SubStyleToForceUse = nssNormal;
    TrecZvk4Meter InitMeter;
    float InitBeatPos_8thCount = 0.0f;
    QString ABCText_Voice;
    QString ABCText_Lyrics;
    TZvk4FontUsage FontUsageForLyric = fuLyric;
    std::vector<PZvk4ABCParseInfo_BasicSymbol> ABCBuf_Voice;
    TZvk4ABCParseInfo_Lyrics_VerseArray ABCBuf_Lyrics;
    QList<TQXRange> ArcRangeArray;
    QList<TrecZvk4ArcInfoItem> ArcInfoArray;
    QList<TrecZvk4MeasureInfoItem> MeasureInfoArray;
    QList<TQXRange> AccompMarkerRangeArray;
    TrecZvk4LineInfoItem LineInfo;
    // The ink box of the paths the last GetPathes gave (not bOnlyCalc), from the symbols' own.
    TGPRectF PathesBlackBox;
    std::vector<PSymbol> Buf_Basic;
    std::vector<PSymbol> Buf_Attach;
    // What the data was built from: the options' generation (AttachBranchData_OptionsGeneration)
    // and the texts.
    std::uint64_t OptionsGeneration = 0;
    QString BuiltFrom_Voice;
    QString BuiltFrom_Lyrics;

    TrecZvk4AttachBranchData() = default;
    ~TrecZvk4AttachBranchData();
    TrecZvk4AttachBranchData(const TrecZvk4AttachBranchData&) = delete;
    TrecZvk4AttachBranchData& operator=(const TrecZvk4AttachBranchData&) = delete;

    // --- build and lifetime ----------------------------------------------------------------------
    // The whole build. False with AData empty for an empty voice text; false with data without
    // symbols when no symbol could be built.
    static bool AttachBranch_CreateData(const QString& AABCText_Voice, const QString& AABCText_Lyrics,
                                        const TrecZvk4SymbolAttachBranch& ASettings, PZvk4AttachBranchData& AData);
    // At least one voice token reads.
    static bool AttachBranch_VoiceTextHasSymbols(const QString& AABCText_Voice);
    // Built under the current options from these texts and settings: a build now would give the
    // same data.
    bool IsBuiltFrom(const QString& AABCText_Voice, const QString& AABCText_Lyrics,
                     const TrecZvk4SymbolAttachBranch& ASettings) const;
    // Frees parse records and symbols, empties every array and resets LineInfo.
    void ClearAll();
    int ABCBuf_Voice_AddItem(PZvk4ABCParseInfo_BasicSymbol AItem);
    // Takes ownership; the new basic index (-1 for nullptr, which is not added).
    int Basic_AddItem(PSymbol AItem);
    // Ignored for an index outside the verse array.
    void Lyrics_AddItem(int AVerseIndex, const TrecZvk4ABCParseInfo_Lyric& AItem);
    // Takes the item's symbol and binds it to its basic symbol; the new attach index, or -1 (the
    // symbol stays with the item) for a bad source index or no symbol.
    int Attach_AddItem(TrecZvk4AttachBufferItem& APItem);

    // Build steps, in the order of the build.
    void ParseVoiceText(const QString& AABCText_Voice);
    void CreateAndAddBasicSymbols();
    void GetArcRangeArrayFromNoteABCAttachmentsInfo();
    void GetArcInfoArray();
    void ArcInfoArray_GetBasicIndexRange();
    void ArcInfoArray_GetArcDepth();
    void ArcInfoArray_GetABCInfo();
    void ArcInfoArray_GetbTie();
    void GetCalcInfo_Arc();
    void Basic_UpdateDV();
    void GetMeasureInfoArray(const TrecZvk4Meter& AInitMeterOfFirstMeasure, float AInitBeatPos_8thCount);
    void Basic_ModifyTupletDVWhenMeterFenMuIs8();
    void CreateArticulationsFromNoteABCAttachmentsInfo();
    void GetAccompMarkerRangeArray();
    void AttachBranch_ParseLyricsText(const QString& AABCText_Lyrics);
    void Lyric_CreateAll();
    void Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int AVerseIndex, int FromIndex, int& LastIndex);
    // A lyric symbol on the note, AVertLocation lyric lines below the first; its attach index or -1.
    int Lyric_Add(int ABasicIndex, const TrecZvk4SymbolLyric& ALyricRec, float AVertLocation);
    // The basic index a location names inside the branch; -1 when none.
    int GetBasicIndexFromHorzLocation(const TrecZvk4HorzLocation& AHorzLocation, int From) const;
    void ProcessLyricChenCi();

    // --- basic symbols ---------------------------------------------------------------------------
    int Basic_GetCount() const { return int(Buf_Basic.size()); }
    int Basic_GetLast() const { return Basic_GetCount() - 1; }
    bool IsEmpty_Basic() const { return Buf_Basic.empty(); }
    bool Basic_IsEmpty() const { return Buf_Basic.empty(); }
    bool Basic_CheckIndex(int AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TQXRange& AIndexRange) const;
    bool Basic_IsDocEnd(int AIndex) const { return !Basic_IsEmpty() && AIndex > Basic_GetLast(); }
    TZvk4Symbol* Basic_GetSymbol(int AIndex) const;
    TZvk4SymbolType Basic_GetSymbolType(int AIndex) const;
    bool Basic_IsNote(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstNote; }
    bool Basic_IsBarline(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstBarline; }
    bool Basic_IsAccompMarker(int AIndex) const { return Basic_GetSymbolType(AIndex) == sbstAccompMarker; }
    bool Basic_IsAccompMarker_Start(int AIndex) const;
    bool Basic_IsAccompMarker_End(int AIndex) const;
    // (0, 0) for none.
    TGPPointF Basic_GetSymbolPos(int AIndex) const;
    int Basic_GetFirstNote() const;
    int Basic_GetLastNote() const;
    // The first note at or after From; -1 when none.
    int Basic_FindNextNote(int From) const;
    int Basic_GetNoteCount() const;

    // Edit positions: one after every symbol and after every dash of a note; -1 is home.
    int Basic_GetSymbolCount_WithRightline() const;
    bool Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
        int AIndexWithRightline, TrecZvk4NormalIndexAndRightlineIndex& ANormalIndexAndRightlineIndex) const;
    // The last edit position of the symbol.
    int Basic_GetIndexWithRightline_FromNormalIndex(int AIndex) const;
    int GetBasicIndexFromEditPos(int AEditPos) const;
    TZvk4Symbol* GetSymbolFromEditPos(int AEditPos) const;
    bool EditPosIsHome(int AEditPos) const { return AEditPos < 0; }
    bool EditPosIsEnd(int AEditPos) const;
    // 0 at home, 9999 at the end, else the basic index + 1.
    int EditPosToInsertPos(int AEditPos) const;
    int GetEditPos_First_OfSameSymbol(int AEditPos) const;
    int GetEditPos_End_OfSameSymbol(int AEditPos) const;

    // The spacing actually used, in digit widths.
    float Basic_GetAWCoef_2(int AIndex) const;
    float GetPosX_FirstNote() const;
    TrecZvk4Pitch GetPitchOfFirstNote() const;
    bool _AllIsNote(const TQXRange& ABasicIndexRange) const;
    static bool PitchesIsEqual(const TZvk4Symbol* ANoteA, const TZvk4Symbol* ANoteB);
    bool PitchesIsEqual(int ABasicIndexA, int ABasicIndexB) const;

    // --- measures, beats and durations ---------------------------------------------------------
    int GetMeasureCount() const { return int(MeasureInfoArray.size()); }
    int GetMeasureIndexFromBasicIndex(int AIndex) const;
    int Measure_GetRightBarline(int AMeasureIndex) const;
    float GetBeatPos_Before(int ABasicIndex) const;
    int Basic_FindNote_FromMeasureAndDV(int AMeasureIndex, float ADVPosWithinMeasure, int& RightLineIndex) const;
    float GetTotalDuration(const TQXRange& ABasicIndexRange) const;
    float GetNoteDurationWithTie(int ANote, int& EndNote) const;
    // Follows tie arcs from the note; EndIndex < 0 allows any end.
    bool FindTieArc(int TieArc_Start, int& TieArc_End, int EndIndex) const;
    static bool _IsAtFullBeatPos(const TrecZvk4Meter& AMeter, float ADVSumWithinMeasure);
    void GetWidthInfo(float& Width_Total, float& Width_Left, float& Width_Middle, float& Width_Right) const;
    void ForCheck_GetInfo(float& FirstNotePosX, float& FirstMeasureTotalDuration,
                          bool& HasBarlineAtEndOfFirstMeasure) const;
    bool StartsWithKuoHao() const;
    bool EndsWithKuoHao() const;
    bool GetInfo_AccompMarkerOfTwoSides(bool& bWithLeft, bool& bLeftIsHide, bool& bWithRight,
                                        bool& bRightIsHide) const;

    // --- arcs, attachments, lyrics ---------------------------------------------------------------
    int ArcInfoArray_BasicIndexOf(int BasicIndex1, int BasicIndex2) const;
    bool ArcInfoArray_CanAddArc(int BasicIndex1, int BasicIndex2) const;
    QList<int> ArcInfoArray_GetArcArray_StartsFrom(int ABasicIndex) const;
    QList<int> ArcInfoArray_WithinBasicIndexRange(const TQXRange& ABasicIndexRange) const;
    int Attach_GetCount() const { return int(Buf_Attach.size()); }
    bool Attach_CheckIndex(int AIndex) const { return AIndex >= 0 && AIndex < Attach_GetCount(); }
    TZvk4Symbol* Attach_GetSymbol(int AIndex) const;
    int Attach_GetBasicIndex(int AIndex) const;
    TZvk4Symbol* Attach_GetBasicSymbol(int AIndex) const;
    bool Attach_IsLyric(int AIndex) const;
    int Lyric_FindBasicIndexWithLyric(int AFrom, bool bBackward) const;
    TQXRange Lyric_GetAttachIndexRange() const;
    int Lyric_GetVerseBufferIndexFromAttachIndex(int ALyric) const;

    // --- layout and drawing ----------------------------------------------------------------------
    void LocateAllSymbols();
    void Process_HideSymbol();
    // The line's bounds and, unless bOnlyCalc, its path items, in branch coordinates.
    TZvk4SymbolPathItems GetPathes(TGPRectF& Bounds, bool bOnlyCalc);
    void GetAllSymbolBoundsInfo();
    void AutoSetAWCoef();
    void AutoSetAWCoefFromAutoAlignInfo();
    float _AutoGetAWCoef(const TrecZvk4HorzSpacingInfoForGetAW& APHorzSpacingInfoForGetAW) const;
    void Lyric_CheckAllOcupy();
    void LineInfoArray_GetIndexRange();
    void Basic_UpdateSymbols(bool bForce);
    void UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF& AFirstSymbolRefPt);
    void CreateArcs();
    bool _CalcArcBasicInfo(TrecZvk4ArcInfoItem& APArcInfoItem, bool& bWrap, TZvk4SymbolArcShape& ArcShape,
                           TGPPointF& ArcOffset_Start, TGPPointF& ArcOffset_End, float& ArcLength_Full);
    void LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    void LineInfoArray_Get_VertOffset_FirstLyricLine();
    void AdjustLyricsVertPos();
    void LineInfoArray_GetBounds_SingleLine();
    void LineInfoArray_GetBaselineY();
    void UpdateAllAttachSymbolsPos();
    void _UnderlineConnect_Update(const TQXRange& ABasicIndexRange);
    QList<TQXRange> _UnderlineConnect_GetInfoArray(const TQXRange& ABasicIndexRange) const;
    QList<TGPRectF> _UnderlineConnect_GetRectArray(const TQXRange& ABasicIndexRange) const;
    // The lyrics are rebuilt as they are examined.
    QList<TGPRectF> _UnderlineConnect_GetRectArray_Lyrics(const TQXRange& ABasicIndexRange);

    // --- play information ------------------------------------------------------------------------
    QList<TrecZvk5AttachBranchPlayInfoItem> GetPlayInfo() const;

    // --- text ranges and edit computations (TextRanges, Edits, ArcEdits, SpacingEdits) -----------
    // Positions count from 0 in the voice text that was parsed. The computations only say what
    // to write: a false result comes with an invalid item or an empty list.

    // The parse record a basic symbol was read from; nullptr when none.
    const TrecZvk4ABCParseInfo_BasicSymbol* ABCBuf_Voice_GetItemFromBasicSymbol(const TZvk4Symbol* ASymbol) const;
    // The record of the note at the index; nullptr for any other symbol.
    const TrecZvk4SymbolNote* Basic_GetNoteRec(int AIndex) const;
    // The control options of the symbol at the index; the defaults for none.
    TrecZvk4SymbolControlOptions Basic_GetControlOptions(int AIndex) const;

    // Ranges of a basic symbol's token and its parts; invalid for a missing symbol. A part the
    // token lacks gives the empty range where it would be written.
    TQXRange GetABCTextRangeFromBasicSymbol(const TZvk4Symbol* ASymbol) const;
    // Invalid for ttUnknown.
    TQXRange GetABCTextRangeFromBasicSymbolAndTokenType(const TZvk4Symbol* ABasicSymbol,
                                                        TZvk4ABCTokenType ATokenType) const;
    TQXRange GetABCTextRangeForNote_Pitches(const TZvk4Symbol* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_Duration(const TZvk4Symbol* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_PitchesAndDuration(const TZvk4Symbol* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_Grace(const TZvk4Symbol* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_Articulations(const TZvk4Symbol* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_ArcStartings(const TZvk4Symbol* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_ArcEndings(const TZvk4Symbol* ANoteSymbol) const;
    TQXRange GetABCTextRangeForNote_ControlOptions(const TZvk4Symbol* ANoteSymbol) const;
    TQXRange GetABCTextRangeForBarline_ControlOptions(const TZvk4Symbol* ABarlineSymbol) const;
    TQXRange GetABCTextRangeForAllSymbol_ControlOptions(const TZvk4Symbol* ASymbol) const;
    // Beyond the last symbol: the empty range at the end of the text. With bAll the whole token,
    // else its core (a note without its arc marks).
    TQXRange GetABCTextRangeFromBasicIndex(int ABasicIndex, bool bAll) const;
    // The start mark and the end ")" of an attached arc; false (both invalid) for anything else.
    bool GetABCTextRangeForArc(int AAttachIndex, TQXRange& ABCTextRange_ArcStart,
                               TQXRange& ABCTextRange_ArcEnd) const;
    // The same for item AArcIndex of ArcInfoArray.
    bool GetABCTextRangeForArc_FromArcIndex(int AArcIndex, TQXRange& ABCTextRange_ArcStart,
                                            TQXRange& ABCTextRange_ArcEnd) const;
    // The symbol's whole token and the other marks of the arcs starting or ending at it,
    // highest start first.
    QList<TQXRange> GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int ABasicIndex) const;
    // -1 for an empty branch; past the last symbol, right after its token; else the start of the
    // symbol's token.
    int GetABCTextInsertPosFromBufferInsertPos(int ABufferInsertPos) const;

    // Symbols inserted, replaced and deleted.
    bool _CanEditSymbol(TZvk4SymbolEditType AEditType, int ABasicIndex, const QString& SymbolText,
                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool SectionVoice_AppendSymbol(const QString& ASymbolText, TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const;
    bool CanInsertSymbol_PureNote(int InsertPos, const TrecZvk4PureNote& APPureNote,
                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInsertSymbol_Barline(int InsertPos, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInsertSymbol_AccompMarker(int InsertPos, bool bRight, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanInsertOrToggleBarline(int InsertPos, TrecZvk4ABCTextReplaceItem& TextReplaceItem, bool& bToggled) const;
    // Never the last symbol; the other marks of its arcs go with it.
    bool CanDeleteBasicSymbol(int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanDeleteBasicSymbol_FromEditPos(int EditPos, bool bForBackspace, int& NewEditPos,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanSetupAccompMarkerOfTwoSides(bool bWithLeft, bool bLeftIsHide, bool bWithRight, bool bRightIsHide,
                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const;

    // Notes.
    bool CanChangeNote_SetDuration(int ANote, TZvk4Duration NewDuration,
                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_ToggleRightDot(int ANote, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_ToggleRightline(int ANote, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_ToggleUnderline(int ANote, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanSetUnderline_Range(const TQXRange& ABasicIndexRange, int Count,
                               TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeNote_Pitch(int ANote, const TrecZvk4Pitch& NewPitch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_Pitches(int ANote, const QList<TrecZvk4Pitch>& NewPitches,
                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_Digit(int ABasicIndex, TZvk4Digit NewDigit, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_ToggleAccidental_FromEditPos(int EditPos, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_Octave_FromEditPos(int EditPos, bool bDecrease,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_AddOrRemoveChordPitch_FromEditPos(int EditPos, const TrecZvk4Pitch& APitch,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_AddOrRemoveGracePitch_FromEditPos(int EditPos, const TrecZvk4Pitch& APitch,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNote_TransposeGrace(int ANote, int Offset, bool bSemitone, bool bUseFlat,
                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanTranspose(int ANote, int Offset, bool bSemitone, bool bUseFlat,
                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanTranspose_Range(const TQXRange& ABasicIndexRange, int Offset, bool bSemitone, bool bUseFlat,
                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanChangeNote_ToggleArticulation(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeNoteToDrum(int ANote, const QString& DrumChar, bool bUseCoreFont,
                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanConvertNoteToDrum_Range(const TQXRange& ABasicIndexRange, const QString& DrumString,
                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const;

    // Control options, hide levels and barlines.
    bool CanChangeControlOptions(int ABasicIndex, const TrecZvk4SymbolControlOptions& NewValue,
                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanChangeHideLevel(int ABasicIndex, const TrecSymbolHideLevel& AHideLevel,
                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanToggleHideLevel(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanToggleAllBarlineHideLevel(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The next style; the barline keeps its control options and volta.
    bool CanToggleBarlineStyle(int ABarline, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;

    // Arcs and tuplets.
    bool CanAddArc(int ABasicIndex_ArcStart, int ABasicIndex_ArcEnd, int& ABCTextInsertPos_ArcStart,
                   int& ABCTextInsertPos_ArcEnd) const;
    bool CanAddArc_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems,
                         bool bWithTuplet) const;
    bool CanAddArc_From(int AFrom, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAddArc_FromEditPos(int EditPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdd3TupletArc_From(int AFrom, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdd3TupletArc_FromEditPos(int EditPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAddTupletArc_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems,
                               int TupletNumber) const;
    bool CanDeleteArc(int ABasicIndex_ArcStart, int ABasicIndex_ArcEnd, TQXRange& ABCTextRange_ArcStart,
                      TQXRange& ABCTextRange_ArcEnd) const;
    bool CanToggleArc_Range(const TQXRange& ABasicIndexRange, bool bWithTuplet,
                            TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanExtendArc_From(int AFrom, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanExtendArc_FromEditPos(int EditPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const;

    // Spacing coefficients.
    bool CanChangeAWCoef(int ABasicIndex, TZvk4InlineChangeAction_AWCoef AAction, float NewValue,
                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanLockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;
    bool CanLockAWCoef_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanUnlockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                         bool bUnlockRightlineSpacing) const;
    bool CanUnlockAWCoef_Range(const TQXRange& ABasicIndexRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanUnlockAWCoef_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanZoomAWCoef_All(float ZoomFactor, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    // The spacing used by every symbol but the last; a lone note with dashes gives its width.
    float _GetAWCoefSum_All() const;
    bool CanAdjustAWCoef_All(float Delta_mm, TZvk4ABCTextReplaceItems& TextReplaceItems) const;
    bool CanAdjustRightlineSpacingCoef(TZvk4InlineChangeAction_AWCoef AAction, int ABasicIndex, int ARightlineIndex,
                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem) const;

private:
    // The arcs by start index, in array order; rebuilt when the arc array changed size.
    void ArcInfoArray_UpdateIndex();
    // The last edit position of every symbol, made after the layout.
    void EditPos_Update();

    std::vector<QList<int>> FArcIndexesByStart;
    int FArcIndexSize = -1;
    std::vector<int> FEditPosLast;
};

// A voice is built again only when its texts or settings changed or the document options it was
// built under did: code that changes the options under built voices (other than a compile, whose
// symbols are all new) calls AttachBranchData_OptionsChanged, and the voices built before are
// out of date.
std::uint64_t AttachBranchData_OptionsGeneration();
void AttachBranchData_OptionsChanged();

// The deleter the record's PZvk4AttachBranchData is made with: ClearAll, then delete.
void AttachBranchData_Dispose(TrecZvk4AttachBranchData* AData);
// A holder of new data with that deleter.
PZvk4AttachBranchData AttachBranchData_MakeNew();
