// Which neighbouring notes share their underlines (beams), and the connecting rectangles.
#include "model/TZvk4SimpleBuffer.h"

#include "layout/TZvk4VoiceLayout.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TZvk4SymbolNote.h"

// The TZvk4VoiceLayout is a temporary built over both buffers for this one call, so nothing is
// kept in it from one call to the next.
void TZvk4SimpleBuffer::_UnderlineConnect_Update(const TQXRange& ABasicIndexRange)
{
    TZvk4VoiceLayout(BasicBuffer, AttachBuffer).UnderlineConnect_Update(ABasicIndexRange);
}

QList<TQXRange> TZvk4SimpleBuffer::_UnderlineConnect_GetInfoArray_Notes(const TQXRange& ABasicIndexRange) const
{
    return TZvk4VoiceLayout(BasicBuffer, AttachBuffer).UnderlineConnect_GetInfoArray(ABasicIndexRange);
}

// An empty buffer or a range that fails the index check gives an empty list before the drawing
// mode is even looked up.
QList<TGPRectF> TZvk4SimpleBuffer::_UnderlineConnect_GetRectArray_Notes(const TQXRange& ABasicIndexRange) const
{
    if (Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return {};
    const bool bHighlighted = References_Current().bHighlightedMode;
    // Neighbours are searched within the drawn range, or the whole line in highlighted mode.
    TQXRange Search = ABasicIndexRange;
    if (bHighlighted)
    {
        const int Line = Basic_GetLineIndex(ABasicIndexRange.StartIndex);
        // Both the line number and that line's own range are checked. If either fails, the search
        // stays on the drawn range instead of widening.
        if (Line >= 0 && Line < LineInfoArray.size() && Basic_CheckIndex(LineInfoArray[Line].BasicIndexRange))
            Search = LineInfoArray[Line].BasicIndexRange;
    }
    return TZvk4VoiceLayout(BasicBuffer, AttachBuffer).UnderlineConnect_GetRectArray(ABasicIndexRange, Search, bHighlighted);
}

// --- lyric extender underlines ---

QList<TGPRectF> TZvk4SimpleBuffer::_UnderlineConnect_GetRectArray_Lyrics(const TQXRange& ABasicIndexRange,
                                                                        QList<TGPColor>& ColorArray) const
{
    // Cleared ahead of the range check, so a caller that gets no rectangles is not left with
    // colours from an earlier call.
    ColorArray.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return {};
    // The layout helper knows lyrics by their attach index, so the lambda lends it this buffer's
    // mapping to verses. It captures this and is handed over for the duration of the call.
    return TZvk4VoiceLayout(BasicBuffer, AttachBuffer).UnderlineConnect_GetRectArray_Lyrics(
        ABasicIndexRange, Lyric_GetAttachIndexRange(),
        [this](int ALyric) { return Lyric_GetVerseBufferIndexFromAttachIndex(ALyric); }, ColorArray);
}
