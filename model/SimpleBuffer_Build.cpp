/*
 * Builds the score model from the parsed ABC buffer. The constructor runs ProcessABCBuffer, which
 * empties the model, checks the symbol count against the limit and then runs a fixed series of
 * steps: fonts and options, title, voice, lyrics, attachments and page items, then placement,
 * meters, timing, MIDI notes and highlighting. The steps pass their results on through the model's
 * member arrays, so their order matters. A refused or failed build leaves an empty model, with
 * FBuildFailed set and the reason in FBuildError.
 */
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk5RepeatSymbolArray.h"
#include "model/TZvk4VoiceSymbols.h"

#include "document/TZvk4ABCBuffer.h"
#include "symbols/ZvkABCNoteToken.h"
#include "document/ZvkABCSectionPage.h"
#include "document/ZvkABCSymbolBound.h"
#include "foundation/TQXFineTimer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4SymbolMemo.h"
#include "symbols/TZvk4SymbolQRCode.h"
#include "symbols/TZvk4SymbolTitleBlock.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <new>

namespace {

// The temporary takes over the old storage and frees it at the end of the statement.
template <typename T>
void Release(T& AContainer)
{
    T().swap(AContainer);
}

void Mark(const char* AHint)
{
    TQXFineTimer::Pause(0, QString::fromUtf8(AHint));
}

// Ties the model's constant to the one on the ABC side, so changing just one of them stops
// compilation.
static_assert(TZvk4SimpleBuffer::cMaxSymbolCount == cABCMaxSymbolCount);
// Source of the model generation numbers. It is atomic so that models made on different threads
// get different numbers, and since it is incremented before use the first model gets 1.
std::atomic<std::uint64_t> GModelGeneration{0};

} // namespace

int TZvk4SimpleBuffer::MaxSymbolCount()
{
    return ABC_MaxSymbolCount();
}

// The limit belongs to the ABC side and not to one model, so a new value also applies to later
// builds of other models.
void TZvk4SimpleBuffer::SetMaxSymbolCount(int Value)
{
    ABC_SetMaxSymbolCount(Value);
}

// Estimates the symbols from the parsed records before one is made: one for each attachment, page
// item and voice record, plus one for each arc that starts at a note. Two attachments, one page
// item and three voice records, one of them a note starting two arcs, give 8.
int TZvk4SimpleBuffer::CountSymbolsToMake() const
{
    if (!FABCBuffer)
        return 0;
    const qint64 bound = qint64(MaxSymbolCount());
    qint64 count = qint64(FABCBuffer->Section_Attachments.Buffer.size()) + FABCBuffer->Section_Page.Buffer.size();
    for (const PZvk4ABCParseInfo_BasicSymbol& record : FABCBuffer->Section_Voice.Buffer)
    {
        // Once the limit is passed the answer is settled, so counting stops. The result then shows
        // that there are too many, not how many there are.
        if (count > bound)
            break;
        ++count;
        if (record && record->Header.IsNote())
            count += static_cast<const TrecZvk4ABCParseInfo_Note&>(*record).ArcStartings.Value.size();
    }
    return int(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

void TrecZvk4SimpleBufferInternalStatus::SetToDefault()
{
    *this = TrecZvk4SimpleBufferInternalStatus();
    Selection.SetToDefault();
    Highlight.SetToDefault();
}

void TrecZvk4SimpleBufferInternalStatus::ClearAll()
{
    Clear_Selection();
    Clear_Highlight();
    Clear_ClipBoardData_Basic();
    Clear_ClipBoardData_Attachments();
    Clear_ClipBoardData_Page();
    WithinSymbolEditStatusInfo = TrecZvk4WithinSymbolEditStatusInfo();
}

// Runs the complete build. Exceptions from the build steps are caught in ProcessABCBuffer, so a
// caller learns of a failure from FBuildFailed and not from a throw.
TZvk4SimpleBuffer::TZvk4SimpleBuffer(TZvk4ABCBuffer* AABCBuffer, TZvk4NotifyEvent AEventHandler_RequestHMIDocOptions)
    : FABCBuffer(AABCBuffer), FEventHandler_RequestHMIDocOptions(std::move(AEventHandler_RequestHMIDocOptions)),
      FGeneration(++GModelGeneration)
{
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.Create"));
    // Must come before the build, whose last step reads the edit status and the highlight from
    // InternalStatus.
    InternalStatus.SetToDefault();
    ProcessABCBuffer();
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.Create"));
}

TZvk4SimpleBuffer::~TZvk4SimpleBuffer()
{
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.Destroy**"));
    TitleBlockPathes.clear();
    Basic_Clear();
    Attach_Clear();
    PageBuffer_Clear();
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.Destroy"));
}

// Lets the same object be built again: old symbols, play indicators and the last error go.
// InternalStatus is not assigned here or in ClearModel.
void TZvk4SimpleBuffer::ResetForBuild()
{
    ClearModel();
    PlayIndicator_ResetAll();
    FBuildFailed = false;
    FBuildError.clear();
}

// Serves both as the start of a build and as the clean-up after a failed one. A new member array
// filled by a build step needs its release here too, or it would outlast the symbols it describes.
void TZvk4SimpleBuffer::ClearModel()
{
    TitleBlockPathes.clear();
    Basic_Clear();
    Attach_Clear();
    PageBuffer_Clear();
    Lyric_ClearPlaces();
    // Replaced, not cleared: a cleared list keeps its storage, and a refused or failed build
    // must give its memory back.
    Release(TitleBlockPathes);
    Release(BasicBuffer);
    Release(BasicFangZiMarks);
    Release(AttachBuffer);
    Release(PageBuffer);
    Release(FNextNoteIndex);
    Release(SectionInfoArray);
    Release(ParagraphRangeArray);
    Release(ParagraphInfoArray);
    Release(MeasureInfoArray);
    Release(LineRangeArray);
    Release(LineInfoArray);
    Release(PageRangeArray);
    Release(PageInfoArray);
    Release(ArcRangeArray);
    Release(ArcInfoArray);
    Release(FangZiInfoArray);
    Release(AccompMarkerRangeArray);
    Release(AccompMarkerRangeArrayForPlay);
    Release(SystemLineRangeArray);
    Release(SystemLineInfoArray);
    FirstLineTop_Min = 0.0f;
    TitleBlockBounds = TGPRectF();
    Release(TitleItemsBoundsArray);
    bWithTitleBlock = false;
    Release(PageTitleBlockInfoArray_WithAttachPos);
    Release(EventArray_MeterAndKeyAndTempoChange);
    // The song structure is never empty: an empty model is one empty song.
    SectionInfo_Update_BasicIndexRange();
}

// Returns true when the steps ran through. The early exits need no ClearModel call, because
// ResetForBuild has already emptied the model.
bool TZvk4SimpleBuffer::ProcessABCBuffer()
{
    ResetForBuild();
    if (FABCBuffer == nullptr)
    {
        FBuildFailed = true;
        FBuildError = QStringLiteral("no document buffer");
        return false;
    }

    // The buffer counted the text before reading it; the records it read are counted here.
    if (FABCBuffer->bTooManySymbols || CountSymbolsToMake() > MaxSymbolCount())
    {
        FBuildFailed = true;
        FBuildError = ABC_TooManySymbolsMessage();
        return false;
    }

    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.Process"));
    try
    {
        ProcessABCBuffer_SectionFonts();
        Mark("ProcessABCBuffer_SectionFonts");
        ProcessABCBuffer_SectionOptions();
        Mark("ProcessABCBuffer_SectionOptions");
        ProcessABCBuffer_SectionTitle();
        Mark("ProcessABCBuffer_SectionTitle");
        ProcessABCBuffer_SectionVoice();
        Mark("ProcessABCBuffer_SectionVoice");
        ProcessABCBuffer_SectionLyrics();
        Mark("ProcessABCBuffer_SectionLyrics");
        ProcessABCBuffer_SectionAttachments();
        Mark("ProcessABCBuffer_SectionAttachments**");
        ProcessABCBuffer_SectionPage();
        Mark("ProcessABCBuffer_SectionPage**");
        LocateAllSymbols();
        Mark("LocateAllSymbols");
        // Works on both the basic and the attachment list, so it has to follow the steps that fill
        // them.
        Process_HideSymbol();
        Mark("Process_HideSymbol");
        SectionInfo_Update_LineIndexRange();
        SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock();
        Update_PageTitleBlockInfoArray_WithAttachPos();
        Mark("SectionInfo_Update_InitMeterAndKeyAndTempo");
        Process_System();
        Mark("Process_System");
        SectionInfo_Update_SystemRange();
        Mark("SectionInfo_Update_SystemRange");
        MeasureInfo_UpdateFinalMeter_AllSong();
        Mark("MeasureInfo_UpdateFinalMeter_AllSong");
        Basic_ModifyTupletDVWhenMeterFenMuIs8();
        Mark("Basic_ModifyTupletDVWhenMeterFenMuIs8");
        // Reads Meter_Final of the measures, so it belongs after the step that settles the final
        // meter.
        Process_ModifyAtFullBeat();
        Mark("Process_ModifyAtFullBeat");
        CalcInfo_UpdateDVPosWithinSong_AllSong();
        Mark("CalcInfo_UpdateDVPosWithinSong_AllSong");
        EventArray_MeterAndKeyAndTempoChange_Update_AllSong();
        Mark("EventArray_MeterAndKeyAndTempoChange_Update_AllSong");
        UpdateMidiNotes_AllSong();
        Mark("UpdateMidiNotes_AllSong**");
        Process_HighlightedMode();
        Mark("Process_HighlightedMode");
        // Comes after Process_HighlightedMode because it rewrites the colours of the symbols; in
        // the other order that step could colour over the marked signs.
        Process_HighlightRepeatSymbol();
        Mark("Process_HighlightRepeatSymbol");
        RulesCheck(true);
        Mark("RulesCheck");
        // A build makes new symbol objects, so the edit flag kept in InternalStatus has to be put
        // on the highlighted one again.
        WithinSymbolEdit_UpdataSymbolStatus(InternalStatus.WithinSymbolEditStatusInfo.bEnable);
    }
    catch (const std::exception& e)
    {
        FBuildError = QString::fromUtf8(e.what());
        FBuildFailed = true;
    }
    catch (...)
    {
        FBuildError = QStringLiteral("unknown error");
        FBuildFailed = true;
    }
    if (FBuildFailed)
    {
        // Never leave a half-built model in use.
        ClearModel();
    }
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.Process"));
    return !FBuildFailed;
}

void TZvk4SimpleBuffer::ProcessABCBuffer_SectionFonts()
{
    FABCBuffer->UpdateFonts();
}

void TZvk4SimpleBuffer::ProcessABCBuffer_SectionOptions()
{
    // The order sets the precedence: defaults, then the options of the document, then whatever the
    // handler changes. The options are the shared current ones, so without the reset, values from
    // another document could remain.
    DocOptions_Current().SetToDefault();
    FABCBuffer->UpdateOptions();
    if (FEventHandler_RequestHMIDocOptions)
        FEventHandler_RequestHMIDocOptions(this);
    // Runs last so that the note styles see the options as the handler left them.
    PureNoteStyles_UpdateAll();
}

void TZvk4SimpleBuffer::ProcessABCBuffer_SectionTitle()
{
    CreateTitleBlock();
}

void TZvk4SimpleBuffer::ProcessABCBuffer_SectionVoice()
{
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.ProcesSectionVoice**"));
    CreateAndAddBasicSymbols();
    Mark("  PSV_CreateAndAddBasicSymbols");
    if (Basic_IsEmpty())
        return;
    GetArcInfoArray();
    Mark("  PSV_GetArcInfoArray");
    GetCalcInfo_Arc();
    Mark("  PSV_GetCalcInfo_Arc");
    Basic_UpdateDV();
    Mark("  PSV_Basic_UpdateDV");
    GetMeasureInfoArray();
    Mark("  PSV_GetMeasureInfoArray");
    CreateArticulationsFromNoteABCAttachmentsInfo();
    Mark("  PSV_CreateArticulationsFromNoteABCAttachmentsInfo");
    SectionInfo_Update_BasicIndexRange();
    Mark("  PSV_SectionInfo_Update_BasicIndexRange");
    SectionInfo_Update_MeasureIndexRange();
    Mark("  PSV_SectionInfo_Update_MeasureIndexRange");
    GetAccompMarkerRangeArray();
    Mark("  PSV_GetAccompMarkerRangeArray");
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.ProcesSectionVoice"));
}

void TZvk4SimpleBuffer::ProcessABCBuffer_SectionLyrics()
{
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.ProcesSectionLyrics**"));
    Lyric_CreateAll();
    Mark("  PSL Lyric_CreateAll");
    ProcessABCBuffer_SectionLyrics_GetCalcInfo_TotalVerseCount();
    Mark("  PSL GetCalcInfo_TotalVerseCount");
    ProcessABCBuffer_SectionLyrics_GetCalcInfo_CompoundVerseArray();
    Mark("  PSL GetCalcInfo_CompoundVerseArray");
    ProcessLyricChenCi();
    Mark("  PSL ProcessLyricChenCi");
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.ProcesSectionLyrics"));
}

void TZvk4SimpleBuffer::ProcessABCBuffer_SectionAttachments()
{
    Attachments_CreateAll();
}

void TZvk4SimpleBuffer::ProcessABCBuffer_SectionPage()
{
    PageBuffer_CreateAll();
}

void TZvk4SimpleBuffer::Process_HideSymbol()
{
    // The wrapper is a short-lived temporary over the two lists, whose symbols stay owned by the
    // model.
    TZvk4VoiceSymbols(BasicBuffer, AttachBuffer).HideAttachmentsByHideLevel();
}

// Marks for each symbol whether its start and its end fall on a full beat, judged from the
// durations summed within the measure before and after it. Measures without a valid symbol range
// are skipped.
void TZvk4SimpleBuffer::Process_ModifyAtFullBeat()
{
    for (const TrecZvk4MeasureInfoItem& m : MeasureInfoArray)
    {
        if (!Basic_CheckIndex(m.BasicIndexRange))
            continue;
        // A copy, so that Check can adjust the meter without touching the value stored in the
        // measure.
        TrecZvk4Meter Meter = m.Meter_Final;
        Meter.Check();
        for (int i = m.BasicIndexRange.StartIndex; i <= m.BasicIndexRange.GetEndIndex(); ++i)
        {
            TrecZvk4CalcInfo_DV& dv = BasicBuffer[std::size_t(i)]->CalcInfo.DV;
            dv.bAtFullBeat_Before = _IsAtFullBeatPos(Meter, dv.DVSumWithinMeasure_Before);
            dv.bAtFullBeat_After = _IsAtFullBeatPos(Meter, dv.DVSumWithinMeasure_After);
        }
    }
}

// Makes one symbol for each page item of a known kind. Items of another kind are skipped, so the
// two indexes can drift apart: if item 1 is skipped, item 2 lands at PageBuffer index 1 while its
// text link keeps 2.
void TZvk4SimpleBuffer::PageBuffer_CreateAll()
{
    const auto& Items = FABCBuffer->Section_Page.Buffer;
    for (int i = 0; i < Items.size(); ++i)
    {
        const TrecZvk4SectionItem_Page& Item = Items[i].Value;
        PZvk4Symbol Symbol;
        if (Item.IsMemo())
            Symbol = std::make_unique<TZvk4SymbolMemo>(Item.Memo);
        else if (Item.IsTitleBlock())
            Symbol = std::make_unique<TZvk4SymbolTitleBlock>(Item.TitleBlock);
        else if (Item.IsQRCode())
            Symbol = std::make_unique<TZvk4SymbolQRCode>(Item.QRCode);
        if (!Symbol)
            continue;
        Symbol->Update(false);
        Symbol->SetPos(Item.Header.Location.PosAtPage);
        // Taken before the move, which leaves Symbol null. The object itself stays where it is, so
        // the pointer can still be used to store both indexes.
        TZvk4Symbol* p = Symbol.get();
        const int Index = PageBuffer_AddItem(std::move(Symbol));
        p->CalcInfo.SymbolBufferIndex.InitializeToPage(Index);
        p->CalcInfo.SymbolABCTextInfo.InitializeForPage(i);
    }
}

// --- symbol arrays ---------------------------------------------------------------------------

void TZvk4SimpleBuffer::Basic_Clear()
{
    BasicBuffer.clear();
    // The marks hold indexes into BasicBuffer and would point at wrong symbols if they outlived
    // it.
    BasicFangZiMarks.clear();
    FNextNoteIndex.clear();
}

void TZvk4SimpleBuffer::Attach_Clear()
{
    AttachBuffer.clear();
    // The count describes the content of AttachBuffer, so it is reset together with it.
    AttachFangZiCount = 0;
}

void TZvk4SimpleBuffer::PageBuffer_Clear()
{
    PageBuffer.clear();
}

// --- steps of later work -----------------------------------------------------------------------

// The signs of the play order stand out: everything else fades, the signs of the chosen song
// turn opaque magenta. Nothing runs unless the option asks.
void TZvk4SimpleBuffer::Process_HighlightRepeatSymbol()
{
    const TrecZvk5DisplayOption_CustomPlay& Option = References_Current().DisplayOption_CustomPlay;
    if (!Option.bHighlightRepeatSymbol)
        return;
    // Keeps the RGB part and sets alpha to 48 of 255, so opaque black 0xFF000000 becomes
    // 0x30000000.
    const auto Fade = [](TZvk4Symbol* p)
    {
        if (p)
            p->SetColor((p->Color() & 0x00FFFFFFu) | (TGPColor(48) << 24));
    };
    for (const auto& p : BasicBuffer)
        Fade(p.get());
    for (const auto& p : AttachBuffer)
        Fade(p.get());
    for (const auto& p : PageBuffer)
        Fade(p.get());
    // The scan comes after the fading, since a sign coloured earlier would be faded with the rest.
    // Signs are looked up in the basic and attachment lists; another buffer type leaves p null and
    // is passed over.
    TrecZvk5RepeatSymbolArray Signs;
    Song_ScanRepeatSymbol(Option.SongIndex, Signs);
    for (int i = 0; i < Signs.GetItemsCount(); ++i)
    {
        const TrecZvk4SymbolBufferIndex Index = Signs.GetItem(i).SymbolIndex;
        TZvk4Symbol* p = nullptr;
        if (Index.IsBasic())
            p = Basic_GetSymbol(Index.BufferInex);
        else if (Index.IsAttach())
            p = Attach_GetSymbol(Index.BufferInex);
        if (p)
            p->SetColor(0xFFFF00FFu);
    }
}
void TZvk4SimpleBuffer::WithinSymbolEdit_UpdataSymbolStatus(bool bEnable)
{
    // Touches just the highlighted symbol and does nothing when there is none.
    if (TZvk4Symbol* p = Highlight_GetSymbol())
        p->bWithinSymbolEditStatus = bEnable;
}
