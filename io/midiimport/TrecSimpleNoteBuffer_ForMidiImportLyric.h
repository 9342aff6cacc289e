#pragma once

#include <QVector>

#include <cstdint>

// A note lyrics can attach to: its position in quarters, its running number in its part.
struct TrecSimpleNoteBufferItem_ForMidiImportLyric
{
    float DVPos = 0.0f;
    std::int32_t NoteIndex = 0;
    std::int32_t PartIndex = 0;

    void Initialize(float ADVPos, int ANoteIndex, int APartIndex);
    bool IsInvalid() const { return DVPos < 0.0f || NoteIndex < 0 || PartIndex < 0; }
};

struct TrecSimpleNoteBuffer_ForMidiImportLyric
{
    QVector<TrecSimpleNoteBufferItem_ForMidiImportLyric> Items;

    void Clear() { Items.clear(); }
    bool IsEmpty() const { return Items.isEmpty(); }
    int GetItemCount() const { return int(Items.size()); }
    // An invalid item is not added.
    void AddItem(const TrecSimpleNoteBufferItem_ForMidiImportLyric& AItem);
    // The note a syllable at ADVPos attaches to (the nearer neighbour, the earlier on a tie;
    // the last note from its position on); a negative part matches every part; -1 when none.
    int FindItem(float ADVPos, int APartIndex) const;
};
