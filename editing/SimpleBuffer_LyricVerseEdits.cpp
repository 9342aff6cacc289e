// Verse lines of the ".Words" section: added, changed, broken and merged, and the locations of
// their prefixes rewritten.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionLyrics.h"

bool TZvk4SimpleBuffer::LyricVersePrefix_SetHorzLocation_AllVerses(int HorzLocationType,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    Q_UNUSED(HorzLocationType);
    TextReplaceItems.clear();
    return false;
}


bool TZvk4SimpleBuffer::LyricVersePrefix_NormalizeHorzLocation(bool bBarlineAndNote,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    Q_UNUSED(bBarlineAndNote);
    TextReplaceItems.clear();
    return false;
}
