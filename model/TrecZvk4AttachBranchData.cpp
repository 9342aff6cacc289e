#include "model/TrecZvk4AttachBranchData.h"

#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"

TrecZvk4AttachBranchData::~TrecZvk4AttachBranchData() = default;

void AttachBranchData_Dispose(TrecZvk4AttachBranchData* AData)
{
    if (AData == nullptr)
        return;
    AData->ClearAll();
    delete AData;
}

PZvk4AttachBranchData AttachBranchData_MakeNew()
{
    return PZvk4AttachBranchData(new TrecZvk4AttachBranchData(), &AttachBranchData_Dispose);
}

bool TrecZvk4AttachBranchData::AttachBranch_CreateData(const QString& AABCText_Voice, const QString& AABCText_Lyrics,
                                                       const TrecZvk4SymbolAttachBranch& ASettings,
                                                       PZvk4AttachBranchData& AData)
{
    (void)AABCText_Voice;
    (void)AABCText_Lyrics;
    (void)ASettings;
    AData.reset();
    return false;
}

bool TrecZvk4AttachBranchData::AttachBranch_VoiceTextHasSymbols(const QString& AABCText_Voice)
{
    (void)AABCText_Voice;
    return false;
}

void TrecZvk4AttachBranchData::ClearAll()
{
    Buf_Attach.clear();
    Buf_Basic.clear();
    ABCBuf_Voice.clear();
    ABCBuf_Lyrics.clear();
    ArcRangeArray.clear();
    ArcInfoArray.clear();
    MeasureInfoArray.clear();
    AccompMarkerRangeArray.clear();
    LineInfo.SetToDefault();
}

int TrecZvk4AttachBranchData::ABCBuf_Voice_AddItem(PZvk4ABCParseInfo_BasicSymbol AItem) { (void)AItem; return -1; }
int TrecZvk4AttachBranchData::Basic_AddItem(PSymbol AItem) { (void)AItem; return -1; }
void TrecZvk4AttachBranchData::Lyrics_AddItem(int AVerseIndex, const TrecZvk4ABCParseInfo_Lyric& AItem) { (void)AVerseIndex; (void)AItem; }
int TrecZvk4AttachBranchData::Attach_AddItem(TrecZvk4AttachBufferItem& APItem) { (void)APItem; return -1; }

void TrecZvk4AttachBranchData::ParseVoiceText(const QString& AABCText_Voice) { (void)AABCText_Voice; }
void TrecZvk4AttachBranchData::CreateAndAddBasicSymbols() {}
void TrecZvk4AttachBranchData::GetArcRangeArrayFromNoteABCAttachmentsInfo() {}
void TrecZvk4AttachBranchData::GetArcInfoArray() {}
void TrecZvk4AttachBranchData::ArcInfoArray_GetBasicIndexRange() {}
void TrecZvk4AttachBranchData::ArcInfoArray_GetArcDepth() {}
void TrecZvk4AttachBranchData::ArcInfoArray_GetABCInfo() {}
void TrecZvk4AttachBranchData::ArcInfoArray_GetbTie() {}
void TrecZvk4AttachBranchData::GetCalcInfo_Arc() {}
void TrecZvk4AttachBranchData::Basic_UpdateDV() {}
void TrecZvk4AttachBranchData::GetMeasureInfoArray(const TrecZvk4Meter& AInitMeterOfFirstMeasure, float AInitBeatPos_8thCount) { (void)AInitMeterOfFirstMeasure; (void)AInitBeatPos_8thCount; }
void TrecZvk4AttachBranchData::Basic_ModifyTupletDVWhenMeterFenMuIs8() {}
void TrecZvk4AttachBranchData::CreateArticulationsFromNoteABCAttachmentsInfo() {}
void TrecZvk4AttachBranchData::GetAccompMarkerRangeArray() {}
void TrecZvk4AttachBranchData::AttachBranch_ParseLyricsText(const QString& AABCText_Lyrics) { (void)AABCText_Lyrics; }
void TrecZvk4AttachBranchData::Lyric_CreateAll() {}
void TrecZvk4AttachBranchData::Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int AVerseIndex, int FromIndex, int& LastIndex) { (void)AVerseIndex; (void)FromIndex; LastIndex = -1; }
int TrecZvk4AttachBranchData::Lyric_Add(int ABasicIndex, const TrecZvk4SymbolLyric& ALyricRec, float AVertLocation) { (void)ABasicIndex; (void)ALyricRec; (void)AVertLocation; return -1; }
int TrecZvk4AttachBranchData::GetBasicIndexFromHorzLocation(const TrecZvk4HorzLocation& AHorzLocation, int From) const { (void)AHorzLocation; (void)From; return -1; }
void TrecZvk4AttachBranchData::ProcessLyricChenCi() {}

bool TrecZvk4AttachBranchData::Basic_CheckIndex(const TQXRange& AIndexRange) const { (void)AIndexRange; return false; }
TZvk4Symbol* TrecZvk4AttachBranchData::Basic_GetSymbol(int AIndex) const { (void)AIndex; return nullptr; }
TZvk4SymbolType TrecZvk4AttachBranchData::Basic_GetSymbolType(int AIndex) const { (void)AIndex; return sbstNone; }
bool TrecZvk4AttachBranchData::Basic_IsAccompMarker_Start(int AIndex) const { (void)AIndex; return false; }
bool TrecZvk4AttachBranchData::Basic_IsAccompMarker_End(int AIndex) const { (void)AIndex; return false; }
TGPPointF TrecZvk4AttachBranchData::Basic_GetSymbolPos(int AIndex) const { (void)AIndex; return TGPPointF(); }
int TrecZvk4AttachBranchData::Basic_GetFirstNote() const { return -1; }
int TrecZvk4AttachBranchData::Basic_GetLastNote() const { return -1; }
int TrecZvk4AttachBranchData::Basic_FindNextNote(int From) const { (void)From; return -1; }
int TrecZvk4AttachBranchData::Basic_GetNoteCount() const { return 0; }
int TrecZvk4AttachBranchData::Basic_GetSymbolCount_WithRightline() const { return 0; }
bool TrecZvk4AttachBranchData::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(int AIndexWithRightline, TrecZvk4NormalIndexAndRightlineIndex& ANormalIndexAndRightlineIndex) const
{
    (void)AIndexWithRightline;
    ANormalIndexAndRightlineIndex = {-1, 0};
    return false;
}
int TrecZvk4AttachBranchData::Basic_GetIndexWithRightline_FromNormalIndex(int AIndex) const { (void)AIndex; return -1; }
int TrecZvk4AttachBranchData::GetBasicIndexFromEditPos(int AEditPos) const { (void)AEditPos; return -1; }
TZvk4Symbol* TrecZvk4AttachBranchData::GetSymbolFromEditPos(int AEditPos) const { (void)AEditPos; return nullptr; }
bool TrecZvk4AttachBranchData::EditPosIsEnd(int AEditPos) const { (void)AEditPos; return false; }
int TrecZvk4AttachBranchData::EditPosToInsertPos(int AEditPos) const { (void)AEditPos; return 0; }
int TrecZvk4AttachBranchData::GetEditPos_First_OfSameSymbol(int AEditPos) const { (void)AEditPos; return -1; }
int TrecZvk4AttachBranchData::GetEditPos_End_OfSameSymbol(int AEditPos) const { (void)AEditPos; return -1; }
float TrecZvk4AttachBranchData::Basic_GetAWCoef_2(int AIndex) const { (void)AIndex; return 0.0f; }
float TrecZvk4AttachBranchData::GetPosX_FirstNote() const { return 0.0f; }
TrecZvk4Pitch TrecZvk4AttachBranchData::GetPitchOfFirstNote() const { return TrecZvk4Pitch(); }
bool TrecZvk4AttachBranchData::_AllIsNote(const TQXRange& ABasicIndexRange) const { (void)ABasicIndexRange; return false; }
bool TrecZvk4AttachBranchData::PitchesIsEqual(const TZvk4Symbol* ANoteA, const TZvk4Symbol* ANoteB) { (void)ANoteA; (void)ANoteB; return false; }
bool TrecZvk4AttachBranchData::PitchesIsEqual(int ABasicIndexA, int ABasicIndexB) const { (void)ABasicIndexA; (void)ABasicIndexB; return false; }

int TrecZvk4AttachBranchData::GetMeasureIndexFromBasicIndex(int AIndex) const { (void)AIndex; return -1; }
int TrecZvk4AttachBranchData::Measure_GetRightBarline(int AMeasureIndex) const { (void)AMeasureIndex; return -1; }
float TrecZvk4AttachBranchData::GetBeatPos_Before(int ABasicIndex) const { (void)ABasicIndex; return 0.0f; }
int TrecZvk4AttachBranchData::Basic_FindNote_FromMeasureAndDV(int AMeasureIndex, float ADVPosWithinMeasure, int& RightLineIndex) const
{
    (void)AMeasureIndex;
    (void)ADVPosWithinMeasure;
    RightLineIndex = -1;
    return -1;
}
float TrecZvk4AttachBranchData::GetTotalDuration(const TQXRange& ABasicIndexRange) const { (void)ABasicIndexRange; return 0.0f; }
float TrecZvk4AttachBranchData::GetNoteDurationWithTie(int ANote, int& EndNote) const { EndNote = ANote; return 0.0f; }
bool TrecZvk4AttachBranchData::FindTieArc(int TieArc_Start, int& TieArc_End, int EndIndex) const { (void)TieArc_Start; (void)EndIndex; TieArc_End = -1; return false; }
bool TrecZvk4AttachBranchData::_IsAtFullBeatPos(const TrecZvk4Meter& AMeter, float ADVSumWithinMeasure) { (void)AMeter; (void)ADVSumWithinMeasure; return false; }
void TrecZvk4AttachBranchData::GetWidthInfo(float& Width_Total, float& Width_Left, float& Width_Middle, float& Width_Right) const
{
    Width_Total = Width_Left = Width_Middle = Width_Right = 0.0f;
}
void TrecZvk4AttachBranchData::ForCheck_GetInfo(float& FirstNotePosX, float& FirstMeasureTotalDuration, bool& HasBarlineAtEndOfFirstMeasure) const
{
    FirstNotePosX = 0.0f;
    FirstMeasureTotalDuration = 0.0f;
    HasBarlineAtEndOfFirstMeasure = false;
}
bool TrecZvk4AttachBranchData::StartsWithKuoHao() const { return false; }
bool TrecZvk4AttachBranchData::EndsWithKuoHao() const { return false; }
bool TrecZvk4AttachBranchData::GetInfo_AccompMarkerOfTwoSides(bool& bWithLeft, bool& bLeftIsHide, bool& bWithRight, bool& bRightIsHide) const
{
    bWithLeft = bLeftIsHide = bWithRight = bRightIsHide = false;
    return true;
}

int TrecZvk4AttachBranchData::ArcInfoArray_BasicIndexOf(int BasicIndex1, int BasicIndex2) const { (void)BasicIndex1; (void)BasicIndex2; return -1; }
bool TrecZvk4AttachBranchData::ArcInfoArray_CanAddArc(int BasicIndex1, int BasicIndex2) const { (void)BasicIndex1; (void)BasicIndex2; return false; }
QList<int> TrecZvk4AttachBranchData::ArcInfoArray_GetArcArray_StartsFrom(int ABasicIndex) const { (void)ABasicIndex; return {}; }
QList<int> TrecZvk4AttachBranchData::ArcInfoArray_WithinBasicIndexRange(const TQXRange& ABasicIndexRange) const { (void)ABasicIndexRange; return {}; }
TZvk4Symbol* TrecZvk4AttachBranchData::Attach_GetSymbol(int AIndex) const { (void)AIndex; return nullptr; }
int TrecZvk4AttachBranchData::Attach_GetBasicIndex(int AIndex) const { (void)AIndex; return -1; }
TZvk4Symbol* TrecZvk4AttachBranchData::Attach_GetBasicSymbol(int AIndex) const { (void)AIndex; return nullptr; }
bool TrecZvk4AttachBranchData::Attach_IsLyric(int AIndex) const { (void)AIndex; return false; }
int TrecZvk4AttachBranchData::Lyric_FindBasicIndexWithLyric(int AFrom, bool bBackward) const { (void)AFrom; (void)bBackward; return -1; }
TQXRange TrecZvk4AttachBranchData::Lyric_GetAttachIndexRange() const { return TQXRange::Invalid(); }
int TrecZvk4AttachBranchData::Lyric_GetVerseBufferIndexFromAttachIndex(int ALyric) const { (void)ALyric; return -1; }

void TrecZvk4AttachBranchData::LocateAllSymbols() {}
void TrecZvk4AttachBranchData::Process_HideSymbol() {}
TZvk4SymbolPathItems TrecZvk4AttachBranchData::GetPathes(TGPRectF& Bounds, bool bOnlyCalc)
{
    (void)bOnlyCalc;
    Bounds = TGPRectF();
    return {};
}
void TrecZvk4AttachBranchData::GetAllSymbolBoundsInfo() {}
void TrecZvk4AttachBranchData::AutoSetAWCoef() {}
void TrecZvk4AttachBranchData::AutoSetAWCoefFromAutoAlignInfo() {}
float TrecZvk4AttachBranchData::_AutoGetAWCoef(const TrecZvk4HorzSpacingInfoForGetAW& APHorzSpacingInfoForGetAW) const { (void)APHorzSpacingInfoForGetAW; return 0.0f; }
void TrecZvk4AttachBranchData::Lyric_CheckAllOcupy() {}
void TrecZvk4AttachBranchData::LineInfoArray_GetIndexRange() {}
void TrecZvk4AttachBranchData::Basic_UpdateSymbols(bool bForce) { (void)bForce; }
void TrecZvk4AttachBranchData::UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF& AFirstSymbolRefPt) { (void)AFirstSymbolRefPt; }
void TrecZvk4AttachBranchData::CreateArcs() {}
bool TrecZvk4AttachBranchData::_CalcArcBasicInfo(TrecZvk4ArcInfoItem& APArcInfoItem, bool& bWrap, TZvk4SymbolArcShape& ArcShape, TGPPointF& ArcOffset_Start, TGPPointF& ArcOffset_End, float& ArcLength_Full)
{
    (void)APArcInfoItem;
    (void)ArcShape;
    bWrap = false;
    ArcOffset_Start = TGPPointF();
    ArcOffset_End = TGPPointF();
    ArcLength_Full = 0.0f;
    return false;
}
void TrecZvk4AttachBranchData::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom() {}
void TrecZvk4AttachBranchData::LineInfoArray_Get_VertOffset_FirstLyricLine() {}
void TrecZvk4AttachBranchData::AdjustLyricsVertPos() {}
void TrecZvk4AttachBranchData::LineInfoArray_GetBounds_SingleLine() {}
void TrecZvk4AttachBranchData::LineInfoArray_GetBaselineY() {}
void TrecZvk4AttachBranchData::UpdateAllAttachSymbolsPos() {}
void TrecZvk4AttachBranchData::_UnderlineConnect_Update(const TQXRange& ABasicIndexRange) { (void)ABasicIndexRange; }
QList<TQXRange> TrecZvk4AttachBranchData::_UnderlineConnect_GetInfoArray(const TQXRange& ABasicIndexRange) const { (void)ABasicIndexRange; return {}; }
QList<TGPRectF> TrecZvk4AttachBranchData::_UnderlineConnect_GetRectArray(const TQXRange& ABasicIndexRange) const { (void)ABasicIndexRange; return {}; }
QList<TGPRectF> TrecZvk4AttachBranchData::_UnderlineConnect_GetRectArray_Lyrics(const TQXRange& ABasicIndexRange) { (void)ABasicIndexRange; return {}; }

QList<TrecZvk5AttachBranchPlayInfoItem> TrecZvk4AttachBranchData::GetPlayInfo() const { return {}; }
