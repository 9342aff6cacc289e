// The notes the verse dialog previews: the voice text from a note to the end of its line, and
// of the next line when asked.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TrecZvk4HorzLocation.h"
#include "foundation/TrecZvk4Meter.h"

namespace {

QString OneLineOfText(QString AText)
{
    // Each break becomes one blank, so the length stays the same and the tokens on both sides
    // remain separated.
    AText.replace(QLatin1Char('\r'), QLatin1Char(' '));
    AText.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return AText;
}

} // namespace

QString TZvk4SimpleBuffer::LyricVersePreview_GetABCText_FromBasicIndex(int from, bool bTwoLines) const
{
    if (!Basic_CheckIndex(from))
        return QString();
    const int Line = GetLineIndexFromBasicIndex(from);
    const TQXRange LineRange = Line_GetBasicIndexRange_NoReturn(Line);
    // The line's range can end before the requested index, and then there is nothing to show from
    // there on.
    if (!LineRange.IsNonEmpty() || from > LineRange.GetEndIndex())
        return QString();
    QString Result =
        OneLineOfText(GetABCTextFromBasicIndexRange(TQXRange::Create2(from, LineRange.GetEndIndex()), false, true));
    // The second line is added only if neither line belongs to a system of several parts;
    // otherwise the preview keeps to the first line.
    if (!bTwoLines || System_IsMultiParts_FromLineIndex(Line))
        return Result;
    const int Next = Line_FindNextNonEmptyLine(Line, false);
    const TQXRange NextRange = Line_GetBasicIndexRange_NoReturn(Next);
    if (Next < 0 || !NextRange.IsNonEmpty() || System_IsMultiParts_FromLineIndex(Next))
        return Result;
    return Result + QLatin1Char(' ') + OneLineOfText(GetABCTextFromBasicIndexRange(NextRange, false, true));
}

// Starts the preview at the full-beat note found for the given location, which need not be the
// location itself. NoteOffset_FullBeat, the meter and the beat position describe that start to the
// caller.
QString TZvk4SimpleBuffer::LyricVersePreview_GetABCText_FromHorzLocation(const TrecZvk4HorzLocation& from,
                                                                         bool bTwoLines, int& NoteOffset_FullBeat,
                                                                         TrecZvk4Meter& InitMeter_FullBeat,
                                                                         int& InitBeatPos_8thCount_FullBeat) const
{
    // The outputs get defined values first, because the method may return before the search that
    // fills them.
    NoteOffset_FullBeat = 0;
    InitMeter_FullBeat.SetToDefault();
    InitBeatPos_8thCount_FullBeat = 0;
    const int Start = GetBasicIndexFromHorzLocation(&from, 0);
    if (Start < 0)
        return QString();
    const int FullBeat =
        FindFullBeatNote_ForAttachBranchPreview(Start, NoteOffset_FullBeat, InitMeter_FullBeat, InitBeatPos_8thCount_FullBeat);
    if (FullBeat < 0)
        return QString();
    return LyricVersePreview_GetABCText_FromBasicIndex(FullBeat, bTwoLines);
}
