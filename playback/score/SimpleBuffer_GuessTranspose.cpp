/*
 * Collects the MIDI notes of the digits 1 to 7 in a range and has TMidiBuffer guess a
 * transposition from them; a range that fails the index check gives -1.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "playback/TMidiBuffer.h"

int TZvk4SimpleBuffer::GuessTranspose_Range(const TQXRange& NoteRange) const
{
    if (!Basic_CheckIndex(NoteRange))
        return -1;
    QVector<int> Notes;
    bool bHaveKey = false;
    int Key = 0;
    for (int i = NoteRange.StartIndex; i <= NoteRange.GetEndIndex(); ++i)
    {
        if (!Basic_IsNote_1to7(i))
            continue;
        // The guess holds for one key: it stops where the key changes.
        if (!bHaveKey)
        {
            // The first note that counts sets the key; whatever was skipped before it has no say.
            Key = Basic_GetKey(i);
            bHaveKey = true;
        }
        else if (Basic_GetKey(i) != Key)
            break;
        for (std::uint8_t n : BasicBuffer[std::size_t(i)]->CalcInfo.MidiNotes)
            Notes.append(int(n));
    }
    return TMidiBuffer::GuessTranspose(Notes);
}
