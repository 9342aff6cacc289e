// Underline connections written into the notes' control options (one type for a range, the
// joins turned over, beam groups of measures) and the durations of a range halved or doubled.

#include "model/TZvk4SimpleBuffer.h"

#include "layout/TZvk4VoiceLayout.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <algorithm>
#include <cmath>

namespace
{

// The range cut to the buffer; invalid when nothing of it exists.
TQXRange ExistingRange(const TZvk4SimpleBuffer& AModel, const TQXRange& ABasicIndexRange)
{
    if (ABasicIndexRange.IsInvalidOrEmpty() || AModel.Basic_IsEmpty())
        return TQXRange::Invalid();
    // With a last index of 9, a range 7..12 becomes 7..9, while 12..15 gives first 12 and last 9
    // and so counts as invalid.
    const int first = std::max(ABasicIndexRange.StartIndex, 0);
    const int last = std::min(ABasicIndexRange.GetEndIndex(), AModel.Basic_GetLast());
    return first <= last ? TQXRange::Create2(first, last) : TQXRange::Invalid();
}

// Indices come out in ascending order, which lets callers take last() as the rightmost note; an
// invalid range gives an empty list.
QList<int> NotesOf(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange)
{
    QList<int> notes;
    if (ARange.IsValid())
        for (int i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
            if (AModel.Basic_IsNote(i))
                notes.append(i);
    return notes;
}

const TZvk4SymbolNote* NoteAt(const TZvk4SimpleBuffer& AModel, int AIndex)
{
    return AModel.Basic_IsNote(AIndex) ? static_cast<const TZvk4SymbolNote*>(AModel.Basic_GetSymbol(AIndex)) : nullptr;
}

// Joins are drawn line by line: the last basic index of the note's line.
int LineLast(const TZvk4SimpleBuffer& AModel, int AIndex)
{
    const TQXRange line = AModel.Line_GetBasicIndexRange(AModel.Basic_GetLineIndex(AIndex));
    return line.IsNonEmpty() ? line.GetEndIndex() : AModel.Basic_GetLast();
}

// The note's control options with AType, appended unless the type is there already.
void AppendConnectType(const TZvk4SimpleBuffer& AModel, int AIndex, TZvk4UnderlineConnectType AType,
                       TZvk4ABCTextReplaceItems& AItems)
{
    const TZvk4SymbolNote* note = NoteAt(AModel, AIndex);
    if (!note || !note->GetControlOptions())
        return;
    // Working on a copy carries the note's other options over unchanged into the new text.
    TrecZvk4SymbolControlOptions options = *note->GetControlOptions();
    if (options.UnderlineConnectType == AType)
        return;
    options.UnderlineConnectType = AType;
    TrecZvk4ABCTextReplaceItem item;
    // The second test drops an edit whose new text equals what already stands there. Callers
    // return whether the list is non-empty, so such an item would report a change where there is
    // none.
    if (AModel.CanChangeControlOptions(AIndex, options, item) && AModel.GetABCText(item.TextRange) != item.NewText)
        AItems.append(item);
}

// A group border lies at AEighths (within 0.01) when the sizes, repeated, add up to it.
bool IsGroupBorder(const QList<int>& AGroup, float AEighths)
{
    // For sizes 3 and 2 the sum runs 3, 5, 8, 10: 5 eighths is a border, 4 is not, since the sum
    // passes from 3 to 5. The list must be non-empty, or the modulo would divide by zero, and
    // sizes must be at least 1 so that the sum grows; CanSetUnderlineGroup_Range checks both.
    float sum = 0.0f;
    for (int k = 0; sum < AEighths - 0.01f; k = (k + 1) % int(AGroup.size()))
        sum += float(AGroup[k]);
    return std::fabs(sum - AEighths) <= 0.01f;
}

// The written value of exactly ADV; sdNone when none has it.
TZvk4Duration DurationOfDV(float ADV)
{
    // Relies on the enumerators from sd64th to sd1thPlus4 being consecutive; the tolerance absorbs
    // float rounding.
    for (int d = sd64th; d <= sd1thPlus4; ++d)
        if (std::fabs(Duration_ToDV(TZvk4Duration(d)) - ADV) < 0.001f)
            return TZvk4Duration(d);
    return sdNone;
}

} // namespace

bool TZvk4SimpleBuffer::CanSetUnderlineConnectType_Range(const TQXRange& ABasicIndexRange,
                                                         TZvk4UnderlineConnectType AType,
                                                         TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const QList<int> notes = NotesOf(*this, ExistingRange(*this, ABasicIndexRange));
    for (int i : notes)
    {
        if (AType != ulctAuto && !NoteAt(*this, i)->WithUnderline())
            continue;
        // On the last note the join would reach past the range. Notes 4, 5, 6 can give items for 4
        // and 5 only, while a range holding just note 6 does set it.
        if (AType == ulctAlwaysConnect && notes.size() > 1 && i == notes.last())
            continue;
        AppendConnectType(*this, i, AType, TextReplaceItems);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanModifyUnderlineConnect_Range(const TQXRange& ABasicIndexRange,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TQXRange range = ExistingRange(*this, ABasicIndexRange);
    const QList<int> notes = NotesOf(*this, range);
    const TZvk4VoiceLayout voice(BasicBuffer, AttachBuffer);
    QList<int> joins;
    for (int i : notes)
    {
        // A partner is looked for only up to the end of the note's line. Among several notes it
        // must also lie inside the range; a single note may join to one beyond it.
        const int partner = voice.UnderlineConnect_GetPartner(i, LineLast(*this, i));
        if (partner >= 0 && (notes.size() == 1 || partner <= range.GetEndIndex()))
            joins.append(i);
    }
    // all_of is true for an empty list, so without this return a range with no joins would count
    // as fully joined.
    if (joins.isEmpty())
        return false;
    // One open join is enough to make the whole range join; only when all are joined does the call
    // open them.
    const bool bAllJoined = std::all_of(joins.begin(), joins.end(), [&](int i)
                                        { return voice.UnderlineConnect_GetStatus(i, LineLast(*this, i)); });
    const bool bJoin = !bAllJoined;
    for (int i : joins)
    {
        const bool bAutoJoins = voice.UnderlineConnect_GetAutoStatus(i, LineLast(*this, i));
        // A type is forced only where the automatic result differs from the wanted one. When
        // joining, a note that joins by itself gets ulctAuto and another gets ulctAlwaysConnect;
        // when opening, one that joins by itself gets ulctAlwaysUnconnect.
        const TZvk4UnderlineConnectType type =
            bAutoJoins == bJoin ? ulctAuto : (bJoin ? ulctAlwaysConnect : ulctAlwaysUnconnect);
        AppendConnectType(*this, i, type, TextReplaceItems);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanModifyUnderlineConnect_CaretOrSelection(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    return CanModifyUnderlineConnect_Range(GetBasicIndexRangeFromSelection(false), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanSetUnderlineGroup_Range(const TQXRange& ABasicIndexRange, const QList<int>& AGroup,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TQXRange range = ExistingRange(*this, ABasicIndexRange);
    if (!range.IsValid() || AGroup.isEmpty() || std::any_of(AGroup.begin(), AGroup.end(), [](int n) { return n < 1; }))
        return false;
    int firstMeasure = -1;
    int lastMeasure = -1;
    // Symbols outside any measure are skipped. The measures found are then handled whole, even if
    // the range touches just one symbol in them.
    for (int i = range.StartIndex; i <= range.GetEndIndex(); ++i)
    {
        const int m = Measure_IndexOf_FromBasicIndex(i);
        if (m < 0)
            continue;
        if (firstMeasure < 0)
            firstMeasure = m;
        lastMeasure = m;
    }
    if (firstMeasure < 0)
        return false;
    const TZvk4VoiceLayout voice(BasicBuffer, AttachBuffer);
    for (int m = firstMeasure; m <= lastMeasure; ++m)
    {
        for (int i : NotesOf(*this, Measure_GetBasicIndexRange_NoBarline(m)))
        {
            const TZvk4SymbolNote* note = NoteAt(*this, i);
            if (!note->WithUnderline())
                continue;
            TZvk4UnderlineConnectType type = ulctAuto;
            // The sum after the note is doubled to get eighths. With groups 3, 3 a sum of 1.5
            // gives 3, a border, so the join is opened; a sum of 1.0 gives 2, inside the group, so
            // it is forced.
            if (voice.UnderlineConnect_GetPartner(i, LineLast(*this, i)) >= 0)
                type = IsGroupBorder(AGroup, note->CalcInfo.DV.DVSumWithinMeasure_After * 2.0f) ? ulctAlwaysUnconnect
                                                                                                : ulctAlwaysConnect;
            AppendConnectType(*this, i, type, TextReplaceItems);
        }
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanZoomDuration_Range(const TQXRange& ABasicIndexRange, bool bDecrease,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem item;
    for (int i : NotesOf(*this, ExistingRange(*this, ABasicIndexRange)))
    {
        const TZvk4Duration duration = Basic_GetNoteRec(i)->GetDuration();
        if (duration == sdNone)
            continue;
        const TZvk4Duration scaled = DurationOfDV(Duration_ToDV(duration) * (bDecrease ? 0.5f : 2.0f));
        if (scaled == sdNone)
        {
            // One note with no written value at the new length refuses the whole range, so the
            // items gathered for earlier notes go too.
            TextReplaceItems.clear();
            return false;
        }
        if (CanChangeNote_SetDuration(i, scaled, item))
            TextReplaceItems.append(item);
    }
    return !TextReplaceItems.isEmpty();
}
