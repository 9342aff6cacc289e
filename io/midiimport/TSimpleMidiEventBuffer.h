#pragma once

#include "io/midiimport/TrecMetaChanngeEventTable.h"
#include "io/midiimport/TrecOptionsForGetABCTextFromMidiFile.h"
#include "io/midiimport/TrecSimpleMeasureInfoTable.h"
#include "io/midiimport/TrecSimpleMidiEvent.h"
#include "io/midiimport/TrecSimpleNoteBuffer.h"

#include <QString>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

class TMidiBuffer;

// Item indices of one chord in a channel list.
using TSimpleMidiChordItems = QVector<int>;

// The MIDI import's working buffer: per channel index a list of note and rest records and one
// list of meta records, timed in quarter notes. The conversion runs its passes over it; every
// pass is followed by UpdateAll, which packs and sorts the lists (a stable sort by start) and
// rebuilds the meta table, the end time and the measure grid. A pass removes a record by
// emptying its slot, so the indices it walks stay valid until the next UpdateAll.
class TSimpleMidiEventBuffer
{
public:
    // A song whose measure grid would pass this many measures is refused.
    static constexpr int cMaxMeasureCount = 50000;

    TSimpleMidiEventBuffer() = default;
    TSimpleMidiEventBuffer(const TSimpleMidiEventBuffer&) = delete;
    TSimpleMidiEventBuffer& operator=(const TSimpleMidiEventBuffer&) = delete;

    TrecMetaChanngeEventTable MetaChanngeEventTable;
    // The latest note end of the song.
    float EndTime_4th_ByNote = 0.0f;
    // The end of the measure grid's last measure.
    float EndTime_4th_ByMeasure = 0.0f;
    TrecSimpleMeasureInfoTable MeasureInfoTable;

    // The first internal error met (a present but invalid record, a song too long); the
    // conversion stops on it.
    bool Failed() const { return !FFailure.isEmpty(); }
    QString FailureText() const { return FFailure; }

    void Clear();

    // Lists. Adding copies the record; nothing happens outside 0..15 or for an invalid record.
    void AddItem_Channel(int ch, const TrecSimpleMidiEvent& AItem);
    void AddItem_Meta(const TrecSimpleMidiEvent& AItem);
    int GetItemCount_Channel(int ch) const;
    int GetItemCount_Meta() const;
    // nullptr outside the ranges and for an emptied slot.
    TrecSimpleMidiEvent* GetItemPtr_Channel(int ch, int ItemIndex) const;
    TrecSimpleMidiEvent* GetItemPtr_Meta(int ItemIndex) const;
    // Frees the record; bDelete removes the slot too, else it stays empty until UpdateAll.
    void NilItem_Channel(int ch, int ItemIndex, bool bDelete);
    // True when the channel holds no valid normal note.
    bool NoNormalNoteItem_Channel(int ch) const;
    int GetItemIndexOf_FirstNormalNote_Channel(int ch) const;
    float GetItemTime_Start_Channel(int ch, int ItemIndex) const;
    float GetItemTime_End_Channel(int ch, int ItemIndex) const;
    // True for a present valid record, false for an empty slot; a present invalid record is
    // an internal error (recorded, and false).
    bool CheckPtr(const TrecSimpleMidiEvent* AItemPtr) const;

    // Filling and updating.
    void InitializeFromMidiBuffer(const TMidiBuffer* AMidiBuffer);
    void UpdateAll();
    void PackAndSort_All();
    void UpdateMetaChanngeEventTable();
    void UpdateEndTime_ByNote();
    void UpdateMeasureInfoTable();
    void UpdateEndTime_ByMeasure();
    // Semitones of the key in force at the time.
    int GetTransposeByTime(float aTime) const;

    // Chords and items of a channel (sorted by start when a pass begins).
    TSimpleMidiChordItems FindChordItems_FromFirstItemIndex(int ch, int FirstItemIndex, bool bIncludeRest) const;
    QVector<TSimpleMidiChordItems> ChordItemsArray_GetAll(int ch, bool bIncludeRest) const;
    TSimpleMidiChordItems FindItems_StartsAtTime_Channel(int ch, float t, bool bIncludeRest) const;
    TSimpleMidiChordItems FindItems_IncludeAtTime_Channel(int ch, float t, bool bIncludeRest, bool bWithStart,
                                                          bool bWithEnd) const;
    TSimpleMidiChordItems ChordItems_Get_FromStartTime_Channel(int ch, float t) const;
    TSimpleMidiChordItems ChordItems_Get_FromPassTime_Channel(int ch, float t) const;
    int FindNextItem_AfterAtTime_Channel(int ch, float t, bool bIncludeRest, int fromItemIndex, float Err) const;
    TSimpleMidiChordItems FindChordItems_AfterAtTime_Channel(int ch, float t, bool bIncludeRest, float Err) const;
    int FindNextItem_Note_Channel(int ch, int from, bool bIncludeRest) const;
    int FindNextItem_Rest_Channel(int ch, int from) const;
    int GetFirstItemWithSameAtTime_Channel(int ch, int ItemIndexOfAtTime, bool bIncludeRest) const;
    TSimpleMidiChordItems ChordItems_FindNext_FromItems_Channel(int ch, const TSimpleMidiChordItems& Items) const;
    TSimpleMidiChordItems ChordItems_FindPrev_FromItemIndex_Channel(int ch, int ItemIndex) const;
    float ChordItems_GetStartTime_Channel(int ch, const TSimpleMidiChordItems& Items) const;
    float ChordItems_GetEndTime_Channel(int ch, const TSimpleMidiChordItems& Items) const;
    float ChordItems_GetDurationTime_Channel(int ch, const TSimpleMidiChordItems& Items) const;
    bool ChordItems_IsRest_Channel(int ch, const TSimpleMidiChordItems& Items) const;
    TrecSimpleMidiEvent* ChordItems_GetFirstItemPtr_Channel(int ch, const TSimpleMidiChordItems& Items) const;
    void ChordItems_SetTime_Start_Channel(int ch, const TSimpleMidiChordItems& Items, float v);
    void ChordItems_SetTime_End_Channel(int ch, const TSimpleMidiChordItems& Items, float v);
    // The transposition at the chord's start; 0 on channel index 9.
    int ChordItems_GetTranspose_Channel(int ch, const TSimpleMidiChordItems& Items) const;

    // Passes before quantising. Every _AllChannel pass skips channel index 9.
    void Process_ClearTupletStatus_AllChannel();
    void Process_ClearTupletStatus_Channel(int ch);
    void Process_FindAndAlignChord_AllChannel();
    void Process_FindAndAlignChord_Channel(int ch);
    void Process_DeleteOverlap_AllChannel(bool bIncludeRest);
    void Process_DeleteOverlap_Channel(int ch, bool bIncludeRest);
    void Process_FindAndInsertRest_AllChannel();
    void Process_FindAndInsertRest_Channel(int ch);
    void Process_DeleteShortRest_AllChannel();
    void Process_DeleteShortRest_Channel(int ch);

    // Quantising and tuplets.
    int Process_GetQuantizeLevel() const;
    void Process_GetQuantizeRes(const TrecOptionsForGetABCTextFromMidiFile& Options, float& QuantizeRes,
                                float& RestRes, bool& bOptimizeRest) const;
    void Process_Quantize_AllChannel(float QuantizeRes);
    void Process_Quantize_Channel(int ch, float QuantizeRes);
    void Process_AfterQuantize_DeleteOverlap_AllChannel();
    void Process_AfterQuantize_AlignChord_AllChannel();
    void Process_AfterQuantize_AlignChord_Channel(int ch);
    void Process_Chord_RemoveRestAndSame_AllChannel(bool bNoChord, bool bRemoveSameItem);
    void Process_Chord_RemoveRestAndSame_Channel(int ch, bool bNoChord, bool bRemoveSameItem);
    void Process_MergeRestToPrevNote_AllChannel(float MinDurationForRest, bool bOptimizeRest);
    void Process_MergeRestToPrevNote_Channel(int ch, float MinDurationForRest, bool bOptimizeRest);
    void Process_FindTuplet_AllChannel(bool bWithTupletRest);
    void Process_FindTuplet_Channel(int ch, bool bWithTupletRest);

    // Measures and written notes.
    TrecSimpleMeasureInfo_ChordItemArray GetMeasureInfo_ChordItemArray_Measure_Channel(int ch,
                                                                                        int AMeasureIndex) const;
    TrecSimpleNoteGroup_FullMeasure GetFullMeasureSimpleNoteGroup_Measure_Channel(int ch, int AMeasureIndex) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFromMeasureInfoChordItem_Channel(
        int ch, const TrecSimpleMeasureInfo_ChordItem* APMeasureNotes, const TrecZvk4Meter& AMeter,
        float AForceDuration) const;
    TrecSimpleNote GetSimpleNoteFromMeasureInfoChordItem_Channel(
        int ch, const TrecSimpleMeasureInfo_ChordItem* APMeasureNotes) const;
    // The tuplet groups: Chords holds the measure's chord items of the group, in order.
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_3_4th(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_3_8th(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_3_2th(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_3_4th_2(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_3_4th_3(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_5_4th(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_6_4th(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_7_4th(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteGroup GetSimpleNoteGroupFor3Tuplet_Channel_9_4th(
        int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const;
    TrecSimpleNoteBuffer GetSimpleNoteBuffer(const TrecOptionsForGetABCTextFromMidiFile& Options);

private:
    void SetFailure(const QString& AText) const;

    // The record of a slot when present and valid (CheckPtr), else nullptr.
    TrecSimpleMidiEvent* GetValidItemPtr_Channel(int ch, int ItemIndex) const;
    // Positions by start, by bisection over the present records while the channel is known to be
    // sorted (0 and the count otherwise, so that the callers scan all of it): the first slot from
    // which every present record starts at or after x, or after x.
    int LowerBoundByStart_Channel(int ch, float x) const;
    int UpperBoundByStart_Channel(int ch, float x) const;
    // The first slot from which records may still end at or after x (prefix maximum of the ends).
    int FirstIndexEndingFrom_Channel(int ch, float x) const;
    void RebuildTimeIndex_Channel(int ch);

    std::vector<std::unique_ptr<TrecSimpleMidiEvent>> FMetaEventList;
    std::array<std::vector<std::unique_ptr<TrecSimpleMidiEvent>>, 16> FChannelEventList;
    // What the queries by time may rely on: the starts ascend (set by UpdateAll, cleared when a
    // record is appended or a chord's start moves out of order) and, per slot, the latest end up
    // to it (cleared when a record is added or removed with its slot or an end moves later).
    // A pass that edits records directly through GetItemPtr_Channel keeps the starts in order and
    // moves no end later, or queries by time only after the next UpdateAll.
    std::array<bool, 16> FSorted{};
    std::array<bool, 16> FEndIndexValid{};
    std::array<std::vector<float>, 16> FPrefixMaxEnd;
    mutable QString FFailure;
};
