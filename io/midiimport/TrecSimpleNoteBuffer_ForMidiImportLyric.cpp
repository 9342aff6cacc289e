/*
 * Finds the note that a lyric syllable belongs to by its position in quarters. AddItem appends
 * without sorting, while FindItem searches by halving, so items must be added in ascending
 * position.
 */
#include "io/midiimport/TrecSimpleNoteBuffer_ForMidiImportLyric.h"

#include <algorithm>
#include <cmath>

void TrecSimpleNoteBufferItem_ForMidiImportLyric::Initialize(float ADVPos, int ANoteIndex, int APartIndex)
{
    DVPos = ADVPos;
    NoteIndex = ANoteIndex;
    PartIndex = APartIndex;
}

void TrecSimpleNoteBuffer_ForMidiImportLyric::AddItem(const TrecSimpleNoteBufferItem_ForMidiImportLyric& AItem)
{
    if (!AItem.IsInvalid())
        Items.append(AItem);
}

int TrecSimpleNoteBuffer_ForMidiImportLyric::FindItem(float ADVPos, int APartIndex) const
{
    const int n = GetItemCount();
    if (n == 0)
        return -1;
    const auto PartMatches = [APartIndex](const TrecSimpleNoteBufferItem_ForMidiImportLyric& e) {
        return APartIndex < 0 || e.PartIndex == APartIndex;
    };
    // From the last note's position on there is no successor to compare with, so a matching last
    // note takes all later syllables.
    if (Items[n - 1].DVPos <= ADVPos && PartMatches(Items[n - 1]))
        return n - 1;
    // The items run by position, so only the item before the first one after ADVPos can hold
    // the position between itself and its successor.
    const auto It = std::upper_bound(Items.cbegin(), Items.cend(), ADVPos,
                                     [](float v, const TrecSimpleNoteBufferItem_ForMidiImportLyric& e) {
                                         return v < e.DVPos;
                                     });
    const int i = int(It - Items.cbegin()) - 1;
    // A position before the first note finds nothing.
    if (i < 0 || i + 1 >= n || !PartMatches(Items[i]))
        return -1;
    // With notes at 0, 1 and 2, position 1.5 gives index 1 and position 1.6 gives index 2.
    return ADVPos - Items[i].DVPos <= Items[i + 1].DVPos - ADVPos ? i : i + 1;
}
