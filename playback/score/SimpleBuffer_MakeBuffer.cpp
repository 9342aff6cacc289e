/*
 * Turns a song of the score into MIDI events through gZvk4Melody. Melody_MakeBuffer_ForAnySong
 * collects the lyrics, then picks the single-part or multi-part builder; both go through
 * MakeBuffer_WalkOrder, which sets up the engine, walks the play order range by range and adds the
 * count-in last. The running time, in quarter notes, and the melody or accompaniment state of the
 * first part pass by reference from one range to the next. The walkers also share members, chiefly
 * InitParamsWhenMakeBuffer and EventArray_MeterAndKeyAndTempoChange, whose entry for the song has
 * to be up to date before a build starts.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiBufferInitStatus.h"
#include "playback/TMidiWrite.h"
#include "playback/TrecLyricItemArray.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

namespace
{

// More parts of a system line are not played.
constexpr int cMaxPlayedPartCount = 8;
// A voice change goes in this long (seconds) before its note in a single-part walk.
constexpr float cVoiceChangeLead_s = 0.1f;
// The closing slow-down: each step's factor, its spacing (quarter notes) and the lowest ratio.
constexpr float cJianManFactor = 0.92f;
constexpr float cJianManStep = 0.5f;
// With a factor of 0.92 the tenth step is about 0.434 and the eleventh about 0.3996, so at most
// ten steps are written.
constexpr float cJianManMinRatio = 0.4f;

TrecZvk5Voice VoiceOfFirstPart(int AProgram)
{
    TrecZvk5Voice v;
    v.InitializeForVoiceChange_FirstPart(AProgram);
    return v;
}

} // namespace

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_UpdateInitParams(int ASongIndex,
                                                            TrecZvk4Melody_PlayInfo_AboutSong_InitParams& Value) const
{
    // Cleared first, so that a refused song does not leave the values of an earlier one behind.
    Value.SetToInvalid();
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount() || Song_IsEmpty(ASongIndex))
        return false;
    Value.FirstNote = Song_GetFirstNote(ASongIndex);
    if (Value.FirstNote < 0)
        return false;
    Value.BasicIndexRange = SectionInfo_Get_BasicIndexRange(ASongIndex);
    Value.MeasureRange = SectionInfo_Get_MeasureIndexRange(ASongIndex);
    Value.SystemMeasureRange = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    Value.MeasureOfFirstNote = GetMeasureIndexFromBasicIndex(Value.FirstNote);
    Value.MeterAndKeyAndTempoOfFirstNote = Song_GetMeterAndKeyAndTempo_ForFirstNote(ASongIndex);
    float DV_Rest = 0.0f;
    // DV_Rest of a pickup measure becomes the time of the first note. The builders start their
    // walk at that time, and both walkers compare against it to tell the opening note from its
    // later repeats.
    if (Song_IsPickupMeasure(ASongIndex, Value.MeasureOfFirstNote, Value.MeterAndKeyAndTempoOfFirstNote.Meter, DV_Rest))
        Value.AtTimeOfFirstNote = DV_Rest;
    Value.MeasureRangeArrayForFirstPart = SectionInfo_GetMeasureRangeArray_FromPartIndex(ASongIndex, 0);
    Value.BasicIndexRangeArrayForFirstPart = SectionInfo_GetBasicIndexRangeArray_FromPartIndex(ASongIndex, 0);
    int AttachIndexForJianMan = -1;
    // AttachIndexForJianMan, like the check result and attach index of Song_GetComplexOrder below,
    // only satisfies the signature; nothing here reads it.
    Value.Note_JianManStart = Song_GetNoteOfJianManStart(ASongIndex, AttachIndexForJianMan);
    int DataRangeCheckResult = 0;
    int AttachIndexWithComplexOrder = -1;
    Song_GetComplexOrder(ASongIndex, Value.CustomPlayOptions.PlayOrder, DataRangeCheckResult,
                         AttachIndexWithComplexOrder);
    Song_GetInitComplexRhythm(ASongIndex, Value.InitComplexRhythm);
    Value.bIncludeComplexPlaySymbol = Song_IncludeComplexPlaySymbol(ASongIndex);
    return true;
}

bool TZvk4SimpleBuffer::Melody_MakeBuffer_GetRepeatInfo_New(int ASongIndex,
                                                            QList<TQXRange>& ARepeatMeasureRangeArray) const
{
    ARepeatMeasureRangeArray.clear();
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount())
        return false;
    TrecZvk5RepeatRangeArray Order;
    if (!Song_GetRepeatRangeArray(ASongIndex, Order) || Order.IsInvalid())
        return false;
    // Empty ranges are dropped, and an order that held nothing else counts as a failure.
    for (const TQXRange& r : Order.RangeArray)
        if (r.IsNonEmpty())
            ARepeatMeasureRangeArray.append(r);
    return !ARepeatMeasureRangeArray.isEmpty();
}

// Building and playing are separate choices, and a step that was not asked for counts as done.
// With bMakeBuffer false and bPlay true the engine is asked to play what it already holds. The
// result is true only when each requested step succeeded.
bool TZvk4SimpleBuffer::MakeBufferAndPlay(const TrecZvk5MakeBufferOptions& AOptions, bool bMakeBuffer, bool bPlay,
                                          float SpeedRatio, bool bCheckExtendVoice)
{
    const TrecZvk5MakeBufferOptions Options = AOptions;
    bool bMade = true;
    if (bMakeBuffer)
    {
        TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
        QList<TQXRange> Order;
        bMade = Melody_MakeBuffer_FromSongOfCaret(Options, Params, Order);
        if (bMade && bCheckExtendVoice && gZvk4Melody)
            gZvk4Melody->CheckExtendVoice(true);
    }
    bool bPlaying = true;
    if (bPlay)
        bPlaying = Melody_SetPlayOn(true, SpeedRatio);
    return bMade && bPlaying;
}

bool TZvk4SimpleBuffer::Melody_MakeBuffer_FromSongOfCaret(const TrecZvk5MakeBufferOptions& AOptions,
                                                          TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AInitParamsOfSong,
                                                          QList<TQXRange>& ARepeatMeasureRangeArray)
{
    AInitParamsOfSong.SetToInvalid();
    ARepeatMeasureRangeArray.clear();
    const int Song = GetSongOfCaret();
    if (Song < 0)
        return false;
    // Both walkers look up meter, key and tempo changes in this array by song index, so it is
    // refreshed before the build.
    EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong();
    if (!Melody_MakeBuffer_ForAnySong(Song, AOptions, ARepeatMeasureRangeArray, AInitParamsOfSong))
        return false;
    // Done once, after the whole build has succeeded; Melody_MakeBuffer_ForAnySong does not do it
    // itself.
    Melody_UpdateBuffer();
    return true;
}

bool TZvk4SimpleBuffer::Melody_MakeBuffer_ForAnySong(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                                     QList<TQXRange>& ARepeatMeasureRangeArray,
                                                     TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AInitParamsOfSong)
{
    ARepeatMeasureRangeArray.clear();
    AInitParamsOfSong.SetToInvalid();
    if (!gZvk4Melody)
        return false;
    // Comes before the song check, so a refused index also resets the engine instead of leaving an
    // earlier song in it.
    gZvk4Melody->InitializeBeforeMakeBuffer();
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount() || Song_IsEmpty(ASongIndex))
        return false;
    try
    {
        // The lyric items come from a build of their own, which leaves the buffer empty.
        TrecLyricItemArray Lyrics;
        _Melody_MakeBuffer_GetLyricItemArray(ASongIndex, AOptions, Lyrics);
        // A nested lyric build passes through this function with lyrics off and stores an empty
        // list here, so the real list has to be stored after it returns. MakeBuffer_Start copies
        // it into the MIDI buffer.
        FLyricItemArray = std::make_shared<TrecLyricItemArray>(std::move(Lyrics));
        if (SectionInfo_SongIsMultiPart(ASongIndex))
            return Melody_MakeBuffer_ForMultiPartSong(ASongIndex, AOptions, ARepeatMeasureRangeArray,
                                                      AInitParamsOfSong);
        return Melody_MakeBuffer_ForSinglePartSong(ASongIndex, AOptions, ARepeatMeasureRangeArray, AInitParamsOfSong);
    }
    catch (const std::exception&)
    {
        // A standard exception from the lyric step or from a builder is turned into an ordinary
        // failed build.
        return false;
    }
}

namespace
{

// Song setup, play order, count-in state and the running values shared by both builders.
struct TSongWalkStart
{
    float AtTime = 0.0f;
    bool bNoteIsAccomp = false;
    TrecZvk4Meter FirstMeter;
};

} // namespace

// Steps shared by the two builders, up to the walk; false when the song cannot be played.
static bool MakeBuffer_Start(TZvk4SimpleBuffer& B, int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                             QList<TQXRange>& AOrder, TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AParams,
                             TSongWalkStart& AStart)
{
    B.MelodyDiffInfoItem.SetToInvalid();
    gZvk4Melody->InitializeBeforeMakeBuffer();
    // The init parameters have to be filled before anything below, because the opening key, meter
    // and tempo and the play order are read from AParams.
    if (B.Song_IsEmpty(ASongIndex) || !B._Melody_MakeBuffer_UpdateInitParams(ASongIndex, AParams))
        return false;
    // Kept for the walkers, which switch the first part between these two voices.
    B.MelodyVoiceWhenMakeBuffer = AOptions.InitVoice.Melody_GetFirstPartVoice();
    B.AccompVoiceWhenMakeBuffer = AOptions.InitVoice.Accomp_GetPartVoice();

    const TrecZvk5MeterAndKeyAndTempo& First = AParams.MeterAndKeyAndTempoOfFirstNote;
    // The engine starts with the meter of the first note, except in free beat with bInsertMeter
    // on, where it is given an invalid one.
    TTact Tact = First.Meter.ToTact();
    if (First.Meter.IsFreeBeat() && AOptions.bInsertMeter)
        Tact.SetToInvalid();
    std::array<int, 16> Voices{};
    std::array<int, 16> Volumes{};
    for (int ch = 0; ch < 16; ++ch)
    {
        Voices[std::size_t(ch)] = AOptions.InitVoice.Programs[std::size_t(ch)];
        Volumes[std::size_t(ch)] = AOptions.InitVolume.Values[std::size_t(ch)];
    }
    TMidiBufferInitStatus Status;
    Status.Initialize(First.Key.ToKey12(), Tact, First.Tempo, Voices, Volumes);
    // Opens the buffer with the first note's key, meter and tempo and the settings of all 16
    // channels, which is why the walkers skip change events at the opening note. The text and
    // lyric settings follow because they are put on the objects the engine holds after this call.
    gZvk4Melody->InitBuffer(Status);
    if (gZvk4Melody->MidiWrite())
        gZvk4Melody->MidiWrite()->bUseUtf8 = AOptions.Text.bTextUseUtf8;
    if (gZvk4Melody->MidiBuffer())
    {
        if (B.FLyricItemArray && AOptions.Text.bWithLyric)
            gZvk4Melody->MidiBuffer()->LyricArray = *B.FLyricItemArray;
        else
            gZvk4Melody->MidiBuffer()->LyricArray.Clear();
    }
    gZvk4Melody->RealTimeParamWhenMakeBuffer.UpdateComplexRhythm_Init(AParams.InitComplexRhythm);

    // The signs' order, or the stored one when play marks are used; a stored order that keeps
    // nothing of the song plays it once, one too long fails the build.
    if (!AOptions.bWithRepeat)
        AOrder = {AParams.SystemMeasureRange};
    else if (!AOptions.bWithComplexPlay || AParams.CustomPlayOptions.PlayOrder.IsInvalid())
    {
        if (!B.Melody_MakeBuffer_GetRepeatInfo_New(ASongIndex, AOrder))
            return false;
    }
    else
    {
        AOrder = B.Song_GetRepeatMeasureRangeArray_FromCustomPlayOrder(ASongIndex, AParams.CustomPlayOptions.PlayOrder);
        if (AOrder.isEmpty())
            AOrder = {AParams.SystemMeasureRange};
        // Checked before the walk, while only the setup has been done; the order is emptied so
        // that the caller gets none of it.
        if (!B.Song_PlayOrderIsWithinLimit(ASongIndex, AOrder))
        {
            AOrder.clear();
            return false;
        }
    }

    AStart.FirstMeter = First.Meter;
    TrecZvk4Meter CountInMeter = First.Meter;
    // A free-beat or invalid meter gives no usable bar length, so its count-in is measured in 4/4.
    if (CountInMeter.IsFreeBeat() || !CountInMeter.IsValid())
        CountInMeter = TrecZvk4Meter::Create(4, 4);
    // A negative measure count is taken as 0. Two count-in measures put the first note two full
    // measures plus AtTimeOfFirstNote from the start, which is the value stored for scrolling
    // below.
    const float CountIn = CountInMeter.GetFullDV() * float(std::max(0, AOptions.Metronome.PrepareBeatMeasureCount));
    TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
    Info.FirstNote = AParams.FirstNote;
    Info.DVEscaped_ForFirstNote = CountIn + AParams.AtTimeOfFirstNote;
    Info.RepeatMeasureRangeArray = AOrder;
    // Reset here and set again in MakeBuffer_Finish, so a build that fails in between reports no
    // count-in.
    Info.PrepareBeat_Meter = TrecZvk4Meter();
    Info.PrepareBeat_MeasureCount = 0;

    B.Song_GetAccompRangeArrayForPlay(ASongIndex);
    // The walkers add each range they play to this list, so it has to start empty for a new build.
    B.BasicIndexRangeArray_MadeBuffer_Clear();
    AStart.AtTime = AParams.AtTimeOfFirstNote;
    // The opposite of the first note's state: the first note always sets its voice.
    AStart.bNoteIsAccomp = !B.Basic_IsAccompForPlay(AParams.FirstNote);
    return true;
}

static void MakeBuffer_Finish(const TrecZvk4Meter& AFirstMeter, const TrecZvk5MakeBufferOptions& AOptions)
{
    // Comes after the walk, whose times do not include the count-in; of the times set before it,
    // only DVEscaped_ForFirstNote does.
    gZvk4Melody->AddPrepareBeat(AFirstMeter, AOptions);
    if (AOptions.Metronome.HasPrepareBeat())
    {
        TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
        Info.PrepareBeat_Meter = AFirstMeter;
        Info.PrepareBeat_MeasureCount = AOptions.Metronome.PrepareBeatMeasureCount;
    }
}

// Sets the song up, walks each range of the play order with AWalkRange (the slow-down note
// passed only with the last range; a range that fails fails the build) and adds the count-in.
template <typename TWalkRange>
static bool MakeBuffer_WalkOrder(TZvk4SimpleBuffer& B, int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                 QList<TQXRange>& AOrder, TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AParams,
                                 TWalkRange AWalkRange)
{
    if (!gZvk4Melody)
        return false;
    TSongWalkStart Start;
    if (!MakeBuffer_Start(B, ASongIndex, AOptions, AOrder, AParams, Start))
        return false;
    // Both values are passed by reference to each range, so a repeat carries on at the time and in
    // the voice where the range before it ended.
    float AtTime = Start.AtTime;
    bool bNoteIsAccomp = Start.bNoteIsAccomp;
    for (int k = 0; k < AOrder.size(); ++k)
    {
        // Without this test, a slow-down note inside a repeated passage would slow each pass and
        // not just the last.
        const int JianMan = k == AOrder.size() - 1 ? AParams.Note_JianManStart : -1;
        if (!AWalkRange(AOrder[k], JianMan, bNoteIsAccomp, AtTime))
            return false;
    }
    MakeBuffer_Finish(Start.FirstMeter, AOptions);
    return true;
}

bool TZvk4SimpleBuffer::Melody_MakeBuffer_ForSinglePartSong(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                                            QList<TQXRange>& ARepeatMeasureRangeArray,
                                                            TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AInitParamsOfSong)
{
    return MakeBuffer_WalkOrder(
        *this, ASongIndex, AOptions, ARepeatMeasureRangeArray, AInitParamsOfSong,
        [&](const TQXRange& ASystemMeasures, int AJianMan, bool& bNoteIsAccomp, float& AtTime) {
            const TQXRange MeasureRange =
                System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(ASystemMeasures, 0);
            // A range without measures in the first part is passed over as a success; only a walk
            // that fails stops the build.
            return MeasureRange.IsInvalidOrEmpty() ||
                   Melody_MakeBuffer_ForSinglePartSong_MeasureRange(ASongIndex, MeasureRange, AJianMan, bNoteIsAccomp,
                                                                    AOptions, AtTime);
        });
}

bool TZvk4SimpleBuffer::Melody_MakeBuffer_ForMultiPartSong(int ASongIndex, const TrecZvk5MakeBufferOptions& AOptions,
                                                           QList<TQXRange>& ARepeatMeasureRangeArray,
                                                           TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AInitParamsOfSong)
{
    // A range that cannot be walked leaves a cut-off buffer: the build fails.
    return MakeBuffer_WalkOrder(
        *this, ASongIndex, AOptions, ARepeatMeasureRangeArray, AInitParamsOfSong,
        [&](const TQXRange& ASystemMeasures, int AJianMan, bool& bNoteIsAccomp, float& AtTime) {
            return Melody_MakeBuffer_ForMultiPartSong_MeasureRange(ASongIndex, ASystemMeasures, AJianMan,
                                                                   bNoteIsAccomp, AOptions, AtTime);
        });
}

// Writes a staircase of falling tempos from the slow-down note to the end of the last measure.
// With tempo 100 and two quarter notes left, it sets 92, 84.6, 77.9 and 71.6 at offsets 0, 0.5, 1
// and 1.5. Each ratio is the one before times cJianManFactor, and the steps stop when the
// remaining length is used up or the ratio falls below cJianManMinRatio.
void TZvk4SimpleBuffer::Melody_MakeBuffer_AddJianMan(int ANote, int ALastMeasure, float AtTime, float ATempo)
{
    if (!gZvk4Melody || ATempo <= 0.0f)
        return;
    const int LastIndex = Measure_GetLastBasicIndex(ALastMeasure);
    // When the note lies behind the last index, nothing is left to slow down.
    if (LastIndex < ANote)
        return;
    const float Remaining = Basic_GetDVSum(TQXRange::Create2(ANote, LastIndex));
    float Ratio = cJianManFactor;
    for (int k = 0; Ratio >= cJianManMinRatio && float(k) * cJianManStep < Remaining; ++k)
    {
        gZvk4Melody->AddTempo(AtTime + float(k) * cJianManStep, ATempo * Ratio);
        Ratio *= cJianManFactor;
    }
    if (gZvk4Melody->MidiBuffer())
        gZvk4Melody->MidiBuffer()->Update();
}

// Walks the measures note by note and writes the velocity, any meter, key or tempo change, the
// voice change and the slow-down ahead of the note itself, so that they are in force when it
// sounds. AtTime and bNoteIsAccomp are written back only at the end; an early false leaves them as
// they were.
bool TZvk4SimpleBuffer::Melody_MakeBuffer_ForSinglePartSong_MeasureRange(int ASongIndex, const TQXRange& MeasureRange,
                                                                         int NoteOfJianManStart, bool& bNoteIsAccomp,
                                                                         const TrecZvk5MakeBufferOptions& AOptions,
                                                                         float& AtTime)
{
    if (!gZvk4Melody || !Measure_CheckIndex(MeasureRange))
        return false;
    const TQXRange Range = MeasureRange_GetBasicIndexRange(MeasureRange);
    if (Range.IsInvalidOrEmpty())
        return false;
    BasicIndexRangeArray_MadeBuffer_Add(Range);
    if (!_Melody_MakeBuffer_UpdateInitParams(ASongIndex, InitParamsWhenMakeBuffer))
        return false;
    const TrecZvk4Melody_PlayInfo_AboutSong_InitParams& Params = InitParamsWhenMakeBuffer;
    const TQXRange PickupRange = Params.IsWithPickup() ? Measure_GetBasicIndexRange(Params.MeasureOfFirstNote)
                                                       : TQXRange::Invalid();
    gZvk4Melody->SetNoteVelocity(AOptions.VelocityForMelody);

    const int End = Range.GetEndIndex();
    float T = AtTime;
    bool bAccompRun = bNoteIsAccomp;
    int i = Range.StartIndex;
    while (i <= End)
    {
        // Jumps over symbols that are not notes and may land beyond the range, which the next test
        // catches.
        i = Basic_GetFirstNoteFrom(i);
        if (i < 0 || i > End)
            break;
        const float Tempo = Song_GetTempoFromBasicIndex(ASongIndex, i);
        const bool bAccomp = Basic_IsAccompForPlay(i);
        gZvk4Melody->SetNoteVelocity(bAccomp ? AOptions.VelocityForAccomp : AOptions.VelocityForMelody);
        const int Event = EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(ASongIndex, i);
        // The opening note's values are already in the initial status. On a later pass the same
        // note comes at a greater T, so its event is written again and undoes changes made further
        // on in the song.
        if (Event >= 0 && T > Params.AtTimeOfFirstNote)
            gZvk4Melody->AddMeterAndKeyAndTempo(T, EventArray_MeterAndKeyAndTempoChange[ASongIndex][Event].Value,
                                                true);
        if (bAccomp != bAccompRun)
        {
            // The lead is turned from seconds into quarter notes: at tempo 120, 0.1 s is 0.2 of a
            // quarter note. It is limited at 0 because a change at the very start has no room for
            // it.
            const float At = std::max(0.0f, T - Tempo * cVoiceChangeLead_s / 60.0f);
            gZvk4Melody->AddVoice(At, VoiceOfFirstPart(bAccomp ? AccompVoiceWhenMakeBuffer : MelodyVoiceWhenMakeBuffer));
            bAccompRun = bAccomp;
        }
        if (i == NoteOfJianManStart)
            Melody_MakeBuffer_AddJianMan(i, MeasureRange.GetEndIndex(), T, Tempo);
        float T_End = T;
        int TieEnd = i;
        // The note is written together with what is tied to it; T_End comes back as the time for
        // the next note and TieEnd as the last index used up.
        if (!_Melody_MakeBuffer_ForNote_Tie_ForSinglePart(0, i, AOptions, T_End, TieEnd, End, T,
                                                          PickupRange.Include(i)))
            break;
        T = T_End;
        // Steps past the whole tie; taking the larger index makes the loop move on even if TieEnd
        // came back behind i.
        i = std::max(TieEnd, i) + 1;
    }
    AtTime = T;
    bNoteIsAccomp = bAccompRun;
    return true;
}

// Splits the range into runs by the number of parts on each line and plays them one after the
// other: runs with fewer than two parts go to the single-part walker, the others line by line to
// the walker below. AtTime runs through all of them, so each run starts where the one before it
// ended.
bool TZvk4SimpleBuffer::Melody_MakeBuffer_ForMultiPartSong_MeasureRange(int ASongIndex,
                                                                        const TQXRange& SystemMeasureRange,
                                                                        int NoteOfJianManStart, bool& bNoteIsAccomp,
                                                                        const TrecZvk5MakeBufferOptions& AOptions,
                                                                        float& AtTime)
{
    if (!gZvk4Melody || SystemMeasureRange.IsInvalidOrEmpty())
        return false;
    if (!_Melody_MakeBuffer_UpdateInitParams(ASongIndex, InitParamsWhenMakeBuffer))
        return false;

    // Runs of system measures whose lines have two or more parts, or fewer.
    struct TRun
    {
        TQXRange Range;
        bool bMulti;
    };
    QList<TRun> Runs;
    for (int sm = SystemMeasureRange.StartIndex; sm <= SystemMeasureRange.GetEndIndex(); ++sm)
    {
        const int Line = System_GetSystemLineIndexFromSystemMeasureIndex(sm);
        if (Line < 0)
            continue;
        const bool bMulti = System_GetPartsCount_FromSystemLineIndex(Line) >= 2;
        // A run grows only while the kind stays the same and the measure follows directly.
        // Measures 0 to 3 on a two-part line and 4 to 7 on a one-part line give two runs; a
        // measure without a line leaves a gap that also ends a run.
        if (!Runs.isEmpty() && Runs.last().bMulti == bMulti && Runs.last().Range.GetEndIndex() == sm - 1)
            Runs.last().Range = TQXRange::Create2(Runs.last().Range.StartIndex, sm);
        else
            Runs.append({TQXRange::Create2(sm, sm), bMulti});
    }

    for (int k = 0; k < Runs.size(); ++k)
    {
        const TRun& Run = Runs[k];
        if (!Run.bMulti)
        {
            const TQXRange Measures = System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(Run.Range);
            if (Measures.IsInvalidOrEmpty())
                continue;
            const int First = Basic_GetFirstNoteFrom(Measure_GetFirstBasicIndex(Measures.StartIndex));
            // Set to the opposite of the run's first note, so the single-part walker writes a
            // voice at the start of the run.
            if (First >= 0)
                bNoteIsAccomp = !Basic_IsAccompForPlay(First);
            if (!Melody_MakeBuffer_ForSinglePartSong_MeasureRange(ASongIndex, Measures,
                                                                  k == Runs.size() - 1 ? NoteOfJianManStart : -1,
                                                                  bNoteIsAccomp, AOptions, AtTime))
                return false;
            continue;
        }
        const TQXRange Lines = System_GetSystemLineRangeFromSystemMeasureRange(Run.Range);
        if (Lines.IsInvalidOrEmpty())
            return false;
        const int MaxParts = System_GetMaxPartsCount_FromSystemLineRange(Lines);
        // One slot for each part, carrying a tie over to the next line. The list is made anew for
        // each run, so a tie kept here does not pass from one run to the next.
        QList<TQXRange> CrossLineTies;
        for (int p = 0; p < MaxParts && MaxParts >= 2; ++p)
            CrossLineTies.append(TQXRange::Invalid());
        // Ties are followed no further than the last measure of the run, since what comes next in
        // the score need not be what is played next.
        const int MaxSM = Run.Range.GetEndIndex();
        for (int Line = Lines.StartIndex; Line <= Lines.GetEndIndex(); ++Line)
        {
            // Only the played share of a line counts: a run of measures 2 to 9 on lines of four
            // takes 2 to 3, then 4 to 7, then 8 to 9.
            const TQXRange LineMeasures =
                TQXRange::Intersect(System_GetSystemMeasureRangeFromSystemLineIndex(Line), Run.Range);
            if (LineMeasures.IsInvalidOrEmpty())
                continue;
            if (!Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
                    ASongIndex, LineMeasures, CrossLineTies, NoteOfJianManStart, bNoteIsAccomp, AOptions, AtTime, MaxSM))
                return false;
        }
    }
    return true;
}

// Plays one line's measures part after part, each part starting again at T0 so that they sound
// together. Only the first part drives the tempo, meter, key, voice and slow-down events, and only
// its length moves AtTime on. The range has to lie within the song and on a single line; otherwise
// nothing is played and the result is false.
bool TZvk4SimpleBuffer::Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
    int ASongIndex, const TQXRange& SystemMeasureRange, QList<TQXRange>& CrossLineTieArcItems, int NoteOfJianManStart,
    bool& bNoteIsAccomp, const TrecZvk5MakeBufferOptions& AOptions, float& AtTime, int MaxSystemMeasureForTieArc)
{
    if (!gZvk4Melody || SystemMeasureRange.IsInvalidOrEmpty())
        return false;
    if (!SectionInfo_Get_SystemMeasureIndexRange(ASongIndex).Include(SystemMeasureRange))
        return false;
    const int SystemLine = System_GetSystemLineIndexFromSystemMeasureIndex(SystemMeasureRange.StartIndex);
    if (SystemLine < 0 || SystemLine != System_GetSystemLineIndexFromSystemMeasureIndex(SystemMeasureRange.GetEndIndex()))
        return false;
    // The multi-part walker above has already filled these for its range; this covers a call that
    // comes without it.
    if (InitParamsWhenMakeBuffer.FirstNote < 0 && !_Melody_MakeBuffer_UpdateInitParams(ASongIndex, InitParamsWhenMakeBuffer))
        return false;
    const TrecZvk4Melody_PlayInfo_AboutSong_InitParams& Params = InitParamsWhenMakeBuffer;
    const int FirstSystemMeasure = System_GetSystemMeasureIndexFromMeasureIndex(Params.MeasureOfFirstNote);
    const bool bPickupHere = Params.IsWithPickup() && SystemMeasureRange.Include(FirstSystemMeasure);
    const bool bLineStart = SystemMeasure_IsAtLineStart(SystemMeasureRange.StartIndex);
    const bool bLineEnd = SystemMeasure_IsAtLineEnd(SystemMeasureRange.GetEndIndex());
    const TrecZvk5MakeBufferOptions& AppOptions = ApplicationOptions_Current().MakeBufferOptions;

    // With ten parts on the line, parts 0 to 7 are played.
    const int PartCount = std::min(System_GetPartsCount_FromSystemLineIndex(SystemLine), cMaxPlayedPartCount);
    const float T0 = AtTime;
    float DVSumOfFirstPart = 0.0f;
    bool bAccompOfFirstPart = bNoteIsAccomp;
    for (int p = 0; p < PartCount; ++p)
    {
        TQXRange Measures = System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(SystemMeasureRange, p);
        if (Measures.IsInvalidOrEmpty())
            continue;
        if (!MeasureRangeIsAtSameLine(Measures))
            Measures = TQXRange::Create2(Measures.StartIndex, Measures.GetEndIndex() - 1);
        const TQXRange Range = MeasureRange_GetBasicIndexRange(Measures);
        if (Range.IsInvalidOrEmpty())
            continue;
        BasicIndexRangeArray_MadeBuffer_Add(Range);
        // Summed from the range itself, since the walk's own time T is local to each part.
        if (p == 0)
            DVSumOfFirstPart = Basic_GetDVSum(Range);
        gZvk4Melody->SetNoteVelocity(AppOptions.VelocityForMelody);

        const TQXRange PickupRange =
            bPickupHere ? Measure_GetBasicIndexRange(System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(
                              FirstSystemMeasure, p))
                        : TQXRange::Invalid();
        const int MaxMeasureForTie = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(MaxSystemMeasureForTieArc, p);
        // The tie limit as a symbol index of this part; where the part has no such measure, the
        // end of its own range serves.
        int MaxNoteForTie = Measure_CheckIndex(MaxMeasureForTie) ? Measure_GetLastBasicIndex(MaxMeasureForTie) : -1;
        if (MaxNoteForTie < 0)
            MaxNoteForTie = Range.GetEndIndex();

        float T = T0;
        int i = Range.StartIndex;
        // The tied notes that continue a tie from the line before sound no new attack.
        if (p < CrossLineTieArcItems.size())
        {
            const TQXRange Continuation = CrossLineTieArcItems[p];
            // Emptied as soon as it is read, so a tie that does not fit this line cannot turn up
            // on a later one.
            CrossLineTieArcItems[p] = TQXRange::Invalid();
            // The tie goes on only if play enters at the line's start and the first note there is
            // the one the tie expects; otherwise the notes are left to the main loop.
            if (!Continuation.IsInvalidOrEmpty() && bLineStart &&
                Continuation.StartIndex == Basic_GetFirstNoteFrom(Range.StartIndex))
            {
                for (int n = Continuation.StartIndex; n <= Continuation.GetEndIndex(); ++n)
                {
                    if (!Basic_IsNote(n))
                        continue;
                    float T_End = T;
                    if (!_Melody_MakeBuffer_ForNote(p, n, AOptions, -1, T_End, T, PickupRange.Include(n), true))
                        return false;
                    T = T_End;
                }
                // These notes are done, so the main loop starts behind them.
                i = Continuation.GetEndIndex() + 1;
            }
        }
        while (i <= Range.GetEndIndex())
        {
            i = Basic_GetFirstNoteFrom(i);
            if (i < 0 || i > Range.GetEndIndex())
                break;
            // Tempo, meter and key hold for the song as a whole; writing them from each part would
            // repeat the same events.
            if (p == 0)
            {
                const float Tempo = Song_GetTempoFromBasicIndex(ASongIndex, i);
                const bool bAccomp = Basic_IsAccompForPlay(i);
                gZvk4Melody->SetNoteVelocity(bAccomp ? AppOptions.VelocityForAccomp : AppOptions.VelocityForMelody);
                const int Event = EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(ASongIndex, i);
                if (Event >= 0 && T > Params.AtTimeOfFirstNote)
                    gZvk4Melody->AddMeterAndKeyAndTempo(
                        T, EventArray_MeterAndKeyAndTempoChange[ASongIndex][Event].Value, true);
                if (bAccomp != bAccompOfFirstPart)
                {
                    gZvk4Melody->AddVoice(T, VoiceOfFirstPart(bAccomp ? AccompVoiceWhenMakeBuffer
                                                                      : MelodyVoiceWhenMakeBuffer));
                    bAccompOfFirstPart = bAccomp;
                }
                if (i == NoteOfJianManStart)
                    Melody_MakeBuffer_AddJianMan(i, Measures.GetEndIndex(), T, Tempo);
            }
            TQXRange Continuation = TQXRange::Invalid();
            float T_End = T;
            int TieEnd = i;
            // Unlike the single-part call, this one also hands back, in Continuation, the notes of
            // the next line that the tie reaches.
            if (!_Melody_MakeBuffer_ForNote_Tie_ForMultiPart(p, i, Continuation, AOptions, T_End, TieEnd,
                                                             MaxNoteForTie, T, PickupRange.Include(i)))
                return false;
            // Kept only when play reaches the end of the line, because a tie into the next line
            // has no meaning if the range stops before it.
            if (!Continuation.IsInvalidOrEmpty() && bLineEnd && p < CrossLineTieArcItems.size())
                CrossLineTieArcItems[p] = Continuation;
            T = T_End;
            i = std::max(TieEnd, i) + 1;
        }
    }
    // Uses the first part's length because the T of each part is gone by now, and the next line
    // has to start at one common time for all parts.
    AtTime = T0 + DVSumOfFirstPart;
    bNoteIsAccomp = bAccompOfFirstPart;
    return true;
}
