// Accompaniment stretches: the marker pairs of every song, collected by the build, and the small
// or compressed style their notes take.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4VoiceSymbols.h"

void TZvk4SimpleBuffer::GetAccompMarkerRangeArray()
{
    AccompMarkerRangeArray.clear();
    const TZvk4VoiceSymbols Voice(BasicBuffer, AttachBuffer);
    // Pairs never cross a song: a start left open at a song's end is dropped.
    for (const TrecZvk4SectionInfoItem& Song : SectionInfoArray)
        AccompMarkerRangeArray.append(Voice.GetAccompMarkerRangeArray(Song.BasicIndexRange));
    const TZvk4NoteSubStyle SubStyle = DocOptions_Current().Param_Accomp.NoteSubStyle;
    if (SubStyle != nssNormal)
        Voice.SetSubStyle(AccompMarkerRangeArray, SubStyle);
}
