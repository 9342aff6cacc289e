#pragma once

#include "foundation/TTact.h"
#include "playback/TEventIndexAtTime.h"
#include "playback/TMidiBufferInitStatus.h"
#include "playback/TMidiEventType.h"
#include "playback/TTempoAndTactAndKeyInfo.h"
#include "playback/TTrackEventListType.h"
#include "playback/TUsefulChannelStatus.h"
#include "playback/TrecLyricItemArray.h"

#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <vector>

class TMidiRead;
class TMidiWrite;

// One entry of the tempo table: a tempo change at a position.
struct TTempoChangeEntry
{
    std::int32_t Units = -1;
    float time = -1.0f;
    float Tempo = 120.0f;
};

// A piece as timed MIDI events: one list of meta events, one of system-exclusive events and
// sixteen channel lists. Every event carries its position in units (ticks) and its time in
// ms, computed when it is added from the tempo changes already in the buffer.
class TMidiBuffer
{
public:
    // A piece with more tempo changes than this has too many of them (all are still timed).
    static constexpr int cMaxTempoChangeCount = 1000;

    TMidiBuffer();
    TMidiBuffer(const TMidiBuffer&) = delete;
    TMidiBuffer& operator=(const TMidiBuffer&) = delete;

    int InitTranspose() const { return FInitTranspose; }
    float InitTempo() const { return FInitTempo; }
    TTact InitTact() const { return FInitTact; }
    float FirstNoteTime() const { return FFirstNoteTime; }
    bool AllEmpty() const { return FullEmpty; }
    float TotalTime() const { return FTotalTime; }
    float TotalMeasure() const { return FTotalMeasure; }
    int TransposeForGuess() const { return FTransposeForGuess; }
    int TrackCount() const { return FTrackCount; }
    int UnitsPerQuarterNote() const { return FUnitsPerQuarterNote; }
    int MidiFormat() const { return FMidiFormat; }
    int TotalUnits() const { return FTotalUnits; }

    void Clear();
    // Clear, then the initial key, time signature, tempo and every channel's state at 0.
    void InitBuffer(const TMidiBufferInitStatus& InitStatus);

    // Adding by position in quarter notes.
    void AddNote(float AtTime_4th, float Duration_4th, int ChannelNum, int NoteIndex, int Velocity,
                 int PlayingNoteOfBasicBufferIndex);
    void AddNotes(float AtTime_4th, float Duration_4th, int ChannelNum, const QVector<std::uint8_t>& Notes,
                  int Velocity, int PlayingNoteOfBasicBufferIndex);
    // A tempo that is not above 0 is ignored.
    void AddTempo(float AtTime_4th, float NewTempo);
    void AddTact(float AtTime_4th, const TTact& NewTact);
    void AddTranspose(float AtTime_4th, int NewTranspose);
    void AddProgram(float AtTime_4th, int ChannelNum, int NewProgram);
    void AddVolume(float AtTime_4th, int ChannelNum, int Volume);
    void AddExpression(float AtTime_4th, int ChannelNum, int Expression);
    void AddController(float AtTime_4th, int ChannelNum, int ControllerID, int ControllerValue);
    // The count-in: a blank before everything, filled with clicks on channel 10.
    void AddPrepareBeat(const TTact& AInitTact, int MeasureCount, int Metronome_FirstNote, int Metronome_OtherNote,
                        int Metronome_Velocity);

    // Adding by units and ms.
    void AddMidiEvent(int AtUnits, float AtTime, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2,
                      const TrecMidiEventReserved& Reserved);
    void AddMidiEvent_NoteOn(int AtUnits, float AtTime, int ChannelNum, int NoteIndex, int Velocity,
                             int PlayingNoteOfBasicBufferIndex);
    void AddMidiEvent_NoteOff(int AtUnits, float AtTime, int ChannelNum, int NoteIndex);
    void AddMidiEvent_ChangeProgram(int AtUnits, float AtTime, int ChannelNum, int NewProgram);
    void AddMidiEvent_ChangeController(int AtUnits, float AtTime, int ChannelNum, int ControllerID,
                                       int ControllerValue);
    void AddMidiEvent_ChangeChannelVolume(int AtUnits, float AtTime, int ChannelNum, int Volume);
    void AddMidiEvent_ChangeChannelExpression(int AtUnits, float AtTime, int ChannelNum, int Expression);
    void AddMidiEvent_ChangeController_ResetController(int AtUnits, float AtTime, int ChannelNum);
    void AddMetaEvent_ChangeTempo(int AtUnits, float AtTime, float NewTempo);
    void AddMetaEvent_ChangeTact(int AtUnits, float AtTime, const TTact& NewTact);
    void AddMetaEvent_ChangeTranspose(int AtUnits, float AtTime, int NewTranspose);
    // A copy to channel list ch (0..15) or, for -1, to the meta list.
    void AddEvent(int ch, const TMidiEventType& Event);
    void AddSysexEvent(const TSysexEventType& Event);

    // Conversions.
    int GetAtUnitsFromAtTime4th(double dv) const;
    int GetUnitsFromDV(double dv) const;
    float ConvertAtTime_4th_To_ms(double dv) const;
    // ms at a position in units, from the tempo table.
    double GetTimeAtUnits(double AUnits) const;
    // Units (not rounded) at a time in ms, from the tempo table.
    double GetUnitsAtTime(double ATime) const;
    float GetTotalDV() const;
    float GetTempoAtDVPos(double dv) const;
    float GetDVAtTime(float ATime) const;
    float GetMeasureAtTime(float ATime) const;
    static float GetTempoFromTempoData(const std::array<std::uint8_t, 3>& AData);
    static std::uint32_t GetTempoDataFromTempo(float ATempo);
    static float GetTempoFromTempoEvent(const TMidiEventType& AEvent);
    static TTact GetTactFromTactEvent(const TMidiEventType& AEvent);
    static int GetKeyFromKeyEvent(const TMidiEventType& AEvent);

    // Queries.
    bool GetChannelEmpty(int i) const;
    int GetChannelNoteCount(int i);
    float GetFirstKeyChangeTime() const;
    bool IncludeExtendVoice() const;
    float GetTimeFromBasicIndex(int ABasicIndex, int Channel, bool bDrumChannel) const;
    QVector<TMidiEventType> GetNoteOnEventArrayFromBasicIndex(int ABasicIndex, const QString& APartName) const;
    TTempoAndTactAndKeyInfo GetTempoAndTactAndKeyInfoAtTime(float ATime) const;
    TUsefulChannelStatus_AllChannel GetUsefulChannelStatusAtTime_AllChannel(float ATime) const;
    TEventIndexAtTime GetEventIndexAtTime(float ATime) const;

    // Edits.
    void InsertBlank(float from_ms, float Blank_ms, int Blank_Units);
    void TrimBefore_FromTime(float ATime);
    void TrimAfter_FromTime(float ATime);
    void TrimBefore_FromNote(int ANote);
    void TrimAfter_FromNote(int ANote);
    void DeleteMetaEventBefore_FromTime(float ATime);
    void DeleteChannelEventBefore_FromTime(float ATime);
    void DeleteMetaEventAfter_FromTime(float ATime);
    void DeleteChannelEventAfter_FromTime(float ATime);
    // A tempo, a key signature and a time signature put first in the meta list.
    void InsertMetaEvent_FromTime(float ATime, const TTempoAndTactAndKeyInfo& AInfo);
    // A program change (not on channel 10) and a volume put first in each channel list.
    void InsertChannelEvent_FromTime(float ATime, const TUsefulChannelStatus_AllChannel& AStatus);
    void Process_ModifyTranspose(int NewTranspose);
    // Removes the rest markers.
    void RemoveChannelAfterTouchEvents_Channel(int ch);
    void RemoveChannelAfterTouchEvents_AllChannel();
    void SortEvent_AllChannel();
    void MergeSameEvent_Meta();
    void MergeSameEvent_OneChannel(int ch);
    void MergeSameEvent_AllChannel();
    void AdustEventTimeToZeroBeforeFirstNote_OneChannel(int ch);
    void AdustEventTimeToZeroBeforeFirstNote_AllChannel();
    void Process_OverlapSamePitch_Channel(int ch);
    void Process_OverlapSamePitch_AllChannels();

    // The major tonic (0 = C) that fits the notes best; -1 for fewer than eight notes.
    static int GuessTranspose(const QVector<int>& MidiNoteArray);
    int GuessTranspose_Channel(int ch) const;
    int GuessTranspose_AllChannel() const;

    // Rebuilds the tempo table from the meta list; for code that edits the meta list directly.
    void RebuildTempoTable() const;
    // The normalisation that ends every change of the buffer as a whole.
    void Update();

    // The tempo changes of the meta list (tempos above 0) ordered by position, kept current as
    // tempo events are added and rebuilt when the meta list changes otherwise.
    mutable std::vector<TTempoChangeEntry> TempoChangeTable;

    std::array<float, 16> ChannelFirstNoteTime{};
    std::array<QString, 16> ChannelName;
    QString InfoText;
    QString TonarioRemarkText;
    QString CopyrightInfo;
    QString SongTitle;
    QString GeneralText;
    QString TrackNameText;
    QString InstrumentText;
    QString MarkerText;
    QString CuePointText;
    QString Lyric;
    bool NotSaved = true;
    TTrackEventListType TrackEventList;
    TrecLyricItemArray LyricArray;

    // The channel numbers by ascending note-on count (the busiest last).
    const std::array<std::int32_t, 16>& ChannelNoForSortNoteOnEventCount() const
    {
        return FChannelNoForSortNoteOnEventCount;
    }
    int ChannelNoteOnEventCount(int ch) const { return ch >= 0 && ch < 16 ? FChannelNoteOnEventCount[ch] : 0; }
    float ChannelTime(int ch) const { return ch >= 0 && ch < 16 ? FChannelTime[ch] : 0.0f; }
    QString ChannelInstrumentName(int ch) const { return ch >= 0 && ch < 16 ? FChannelInstrumentName[ch] : QString(); }

private:
    friend class TMidiRead;
    friend class TMidiWrite;

    TMidiEventType MakeChannelEvent(int AtUnits, float AtTime, std::uint8_t Status, std::uint8_t Data1,
                                    std::uint8_t Data2) const;
    // Appends to the meta list and keeps the tempo table current.
    void AppendMetaEvent(const TMidiEventType& AEvent);
    void EnsureTempoTable() const;
    void UpdateChannelFirstNoteTimes();
    void UpdateTotals();
    void UpdateInitStatus();
    void UpdateInstrumentNames();

    std::int32_t FInitTranspose = 0;
    float FFirstNoteTime = -1.0f;
    float FInitTempo = 120.0f;
    TTact FInitTact;
    std::int32_t FTransposeForGuess = 0;
    std::int32_t FMidiFormat = 1;
    std::int32_t FTrackCount = 0;
    std::int32_t FUnitsPerQuarterNote = 480;
    std::array<std::int32_t, 16> FChannelNoteOnEventCount{};
    std::array<float, 16> FChannelTime{};
    std::array<QString, 16> FChannelInstrumentName;
    std::array<std::int32_t, 16> FChannelNoteCount{};
    float FTotalTime = 0.0f;
    std::int32_t FTotalUnits = 0;
    std::array<bool, 16> FChannelEmpty{};
    bool FullEmpty = true;
    float FTotalMeasure = 0.0f;
    std::array<std::int32_t, 16> FChannelNoForSortNoteOnEventCount{};

    // The table is rebuilt before its next use when the meta list changed other than by an
    // appended tempo event, or its length differs from the one the table was made from.
    mutable bool FTempoTableDirty = false;
    mutable std::size_t FTempoTableMetaCount = 0;
};
