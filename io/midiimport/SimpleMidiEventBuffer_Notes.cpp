#include "io/midiimport/TSimpleMidiEventBuffer.h"

TrecSimpleMeasureInfo_ChordItemArray TSimpleMidiEventBuffer::GetMeasureInfo_ChordItemArray_Measure_Channel(int ch, int AMeasureIndex) const
{
    (void)ch;
    (void)AMeasureIndex;
    return {};
}

TrecSimpleNoteGroup_FullMeasure TSimpleMidiEventBuffer::GetFullMeasureSimpleNoteGroup_Measure_Channel(int ch, int AMeasureIndex) const
{
    (void)ch;
    (void)AMeasureIndex;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFromMeasureInfoChordItem_Channel( int ch, const TrecSimpleMeasureInfo_ChordItem* APMeasureNotes, const TrecZvk4Meter& AMeter, float AForceDuration) const
{
    (void)ch;
    (void)APMeasureNotes;
    (void)AMeter;
    (void)AForceDuration;
    return {};
}

TrecSimpleNote TSimpleMidiEventBuffer::GetSimpleNoteFromMeasureInfoChordItem_Channel( int ch, const TrecSimpleMeasureInfo_ChordItem* APMeasureNotes) const
{
    (void)ch;
    (void)APMeasureNotes;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_4th( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_8th( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_2th( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_4th_2( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_3_4th_3( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_5_4th( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_6_4th( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_7_4th( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteGroup TSimpleMidiEventBuffer::GetSimpleNoteGroupFor3Tuplet_Channel_9_4th( int ch, const QVector<const TrecSimpleMeasureInfo_ChordItem*>& Chords) const
{
    (void)ch;
    (void)Chords;
    return {};
}

TrecSimpleNoteBuffer TSimpleMidiEventBuffer::GetSimpleNoteBuffer(const TrecOptionsForGetABCTextFromMidiFile& Options)
{
    (void)Options;
    return {};
}
