// Swing imitated by play-time tempo marks on a run of eighths: the eighth on the beat played
// longer, the one after it shorter, the tempo before the run given back on the next note.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"

#include "symbols/TrecComplexPlay.h"
#include "symbols/TrecComplexTempo.h"

namespace
{
QString PlayTempoText(float ATempo)
{
    TrecComplexTempo tempo;
    tempo.InitToSimpleTempo(ATempo);
    return QStringLiteral("{cpo:PT=") + tempo.ToABCText() + QLatin1Char('}');
}
} // namespace

// Walks back from ABasicIndex to the nearest symbol with a positive tempo, then tries the title
// block and last settles for 120, so callers always get a tempo they can scale. An index past the
// end is clamped; -1, for a run that opens the piece, skips the walk.
float TZvk4SimpleBuffer::Swing_GetWrittenTempoBefore(int ABasicIndex) const
{
    float tempo = 0.0f;
    for (int i = std::min(ABasicIndex, Basic_GetCount() - 1); i >= 0; --i)
        if (Basic_WithTempoChange(i, tempo) && tempo > 0.0f)
            return tempo;
    tempo = GetTempoFromTitleBlock();
    return tempo > 0.0f ? tempo : 120.0f;
}

QList<int> TZvk4SimpleBuffer::Swing_GetPlayTempoMarks(const TQXRange& ANoteRange) const
{
    QList<int> marks;
    for (int i = ANoteRange.StartIndex; i <= ANoteRange.GetEndIndex(); ++i)
    {
        const TrecZvk4SymbolCalcInfo* info = Basic_GetCalcInfoPtr(i);
        if (!info)
            continue;
        for (int k : info->AttachmentsInfo.Attachments.AttachIndexArray)
            if (Attach_IsAttachText_ComplexPlay_TempoChange(k))
                marks.append(k);
    }
    return marks;
}

// Finds the mark on the first note after the run that undoes the swing. It counts only when it
// holds for any pass and its simple tempo equals ATempo; a different tempo there is left alone and
// -1 is returned.
int TZvk4SimpleBuffer::Swing_GetRestoringMark(const TQXRange& ANoteRange, float ATempo) const
{
    const int next = Basic_FindNextNote(ANoteRange.GetEndIndex() + 1);
    int attach = -1;
    if (next < 0 || !Basic_WithPTTempoChange(next, attach))
        return -1;
    TrecComplexPlay play;
    float value = 0.0f;
    if (Attach_IsAttachText_ComplexPlay(attach, play) && play.recPassIndex.IsAny() &&
        play.Tempo.IsSimpleTempo_Detail(value) && value == ATempo)
        return attach;
    return -1;
}

bool TZvk4SimpleBuffer::CanAddSwing_Range(const TQXRange& ANoteRange, bool bTriplet,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Swing_CheckRange(ANoteRange))
        return false;
    // The base is read from the symbol before the run, so marks standing on the run itself cannot
    // feed into a second swing.
    const float base = Swing_GetWrittenTempoBefore(ANoteRange.StartIndex - 1);
    // 2:1 plays the pair as a triplet quarter and eighth, 3:1 as a dotted eighth and a sixteenth.
    const float onBeat = bTriplet ? base * 3.0f / 4.0f : base * 2.0f / 3.0f;
    // From a base of 120 the triplet form gives 90 and 180, the dotted form 80 and 240. Note
    // lengths scale by the inverse, 4/3 with 2/3 or 3/2 with 1/2, so a pair still takes the time
    // of two plain eighths.
    const float offBeat = bTriplet ? base * 3.0f / 2.0f : base * 2.0f;
    // Earlier swing of the run gives way; the restoring mark after it stays.
    CanDelete_AttachmentsArray(Swing_GetPlayTempoMarks(ANoteRange), TZvk5AttachmentsOperationObjects().set(aooAttachText),
                               TextReplaceItems);
    QList<TrecZvk4SectionItem_Attachments> marks;
    TrecZvk4SectionItem_Attachments mark;
    for (int i = ANoteRange.StartIndex; i <= ANoteRange.GetEndIndex(); ++i)
    {
        if (!Basic_IsNote(i))
            continue;
        const float tempo = Basic_GetCalcInfoPtr(i)->DV.bAtFullBeat_Before ? onBeat : offBeat;
        // Clearing also drops the deletions gathered above, so a failure does not leave half an
        // edit behind.
        if (!Attachments_MakeTextItem(i, PlayTempoText(tempo), TGPPointF(0.0f, -1.5f), mark))
            return TextReplaceItems.clear(), false;
        marks.append(mark);
    }
    const int next = Basic_FindNextNote(ANoteRange.GetEndIndex() + 1);
    int attach = -1;
    // A next note with a play tempo of its own needs no restoring mark, and without a next note
    // there is nothing to restore.
    if (next >= 0 && !Basic_WithPTTempoChange(next, attach))
    {
        if (!Attachments_MakeTextItem(next, PlayTempoText(base), GetNewAttachPosCoefForAddComplexPlaySymbol(next), mark))
            return TextReplaceItems.clear(), false;
        marks.append(mark);
    }
    TrecZvk4ABCTextReplaceItem item;
    if (!Attachments_CanAddItems(marks, item))
        return TextReplaceItems.clear(), false;
    TextReplaceItems.append(item);
    return true;
}

bool TZvk4SimpleBuffer::CanRemoveSwing_Range(const TQXRange& ANoteRange, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Swing_CheckRange(ANoteRange))
        return false;
    QList<int> marks = Swing_GetPlayTempoMarks(ANoteRange);
    if (marks.isEmpty())
        return false;
    // The base is worked out as in CanAddSwing_Range, so the tempo looked for is the one written
    // there.
    const int restoring = Swing_GetRestoringMark(ANoteRange, Swing_GetWrittenTempoBefore(ANoteRange.StartIndex - 1));
    if (restoring >= 0)
        marks.append(restoring);
    return CanDelete_AttachmentsArray(marks, TZvk5AttachmentsOperationObjects().set(aooAttachText), TextReplaceItems);
}
