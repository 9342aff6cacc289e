#pragma once

#include "io/midiimport/TrecOptionsForGetABCTextFromMidiFile.h"
#include "io/midiimport/TrecSimpleBufferMetaEventTable.h"
#include "io/midiimport/TrecSimpleNoteBuffer_ForMidiImportLyric.h"
#include "io/midiimport/TrecSimpleNoteGroup_FullMeasure.h"

#include <QString>
#include <QVector>

#include <array>

struct TrecLyricItemArray;

// The written notes of a MIDI import: per channel index one entry per measure, and the
// meters, keys and tempos.
struct TrecSimpleNoteBuffer
{
    std::array<QVector<TrecSimpleNoteGroup_FullMeasure>, 16> Buffer;
    TrecSimpleBufferMetaEventTable BufferMetaEventTable;

    void Clear_AllChannel();
    void Clear_Channel(int ch);
    // True outside 0..15.
    bool IsEmpty_Channel(int ch) const;
    // Ignored outside 0..15.
    void AddItem_Channel(int ch, const TrecSimpleNoteGroup_FullMeasure& AItem);

    // The voice section's text: one paragraph per channel, lines ending with a lone CR; with
    // every channel, a title line naming Title's file and a label line per channel.
    QString ToABCText_Voice(const TrecOptionsForGetABCTextFromMidiFile& Options, const QString& Title) const;
    // The lyric section's text from the syllables of the file, attached to channel 1's notes.
    // LyricArray is cleaned and given note indices in place.
    QString ToABCText_Lyric(const TrecOptionsForGetABCTextFromMidiFile& Options, TrecLyricItemArray& LyricArray) const;
    // The notes of channel index 0 with their positions.
    TrecSimpleNoteBuffer_ForMidiImportLyric ScanForMidiImportLyric() const;
};
