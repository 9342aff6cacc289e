// One kind of symbol put on, or taken from, every note of a range: the staccato, the tonguing
// syllables of wind players, and the octave doubling of a single note.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TrecZvk4SymbolNote.h"

namespace
{
// Straight above the note: no shift sideways, and a negative height goes up.
const TGPPointF cTonguingPosCoef(0.0f, -2.0f);

// The order of the two pitches does not matter. The same digit and accidental in octaves 0 and 1
// pass; octaves 0 and 2, or a chord of three pitches, do not.
bool IsOctaveDoubling(const QList<TrecZvk4Pitch>& APitches)
{
    return APitches.size() == 2 && APitches[0].Digit == APitches[1].Digit &&
           APitches[0].Accidental == APitches[1].Accidental && std::abs(APitches[0].Octave - APitches[1].Octave) == 1;
}
} // namespace

QString TZvk4SimpleBuffer::BatchAddSymbol_TonguingOf(int AType, int ANoteOrdinal)
{
    // ANoteOrdinal counts from 0, so double tonguing runs T, K, T, K from the first note of the
    // range.
    if (AType == cBatchAddSymbol_T)
        return QStringLiteral("T");
    if (AType == cBatchAddSymbol_TK)
        return ANoteOrdinal % 2 == 0 ? QStringLiteral("T") : QStringLiteral("K");
    return QString();
}

// Walks the range once. Staccato and octave changes are added note by note, while tonguing
// syllables are only gathered and then written or deleted together after the loop. Returns false
// when no note needed a change.
bool TZvk4SimpleBuffer::CanBatchAddSymbol_Range(const TQXRange& ABasicIndexRange, int AType, bool bDelete,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length <= 0)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    QList<int> tonguing;
    QList<TrecZvk4SectionItem_Attachments> syllables;
    TrecZvk4SectionItem_Attachments syllable;
    int ordinal = 0;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        const TrecZvk4SymbolNote* note = Basic_IsNote(i) ? Basic_GetNoteRec(i) : nullptr;
        // Rests and drum notes are passed over before the ordinal is raised, so the T and K
        // alternation goes on across a rest: note, rest, note gives T and K.
        if (!note || note->IsRest() || note->IsDrum())
            continue;
        switch (AType)
        {
        case cBatchAddSymbol_Staccato:
            // Added a second time the articulation goes, so each way touches only the notes it must.
            if (Basic_IsWithArticulation(i, mfsaDunYin) == bDelete &&
                CanEditArticulation(setAdd, i, -1, mfsaDunYin, item, bDelete))
                TextReplaceItems.append(item);
            break;
        case cBatchAddSymbol_T:
        case cBatchAddSymbol_TK:
        {
            const TrecZvk4SymbolCalcInfo* info = Basic_GetCalcInfoPtr(i);
            bool bHas = false;
            // T and K both count as tonguing whichever type is asked for. A note that has either
            // keeps it when adding, and loses it when deleting.
            for (int k : info->AttachmentsInfo.Attachments.AttachIndexArray)
            {
                const TZvk4SymbolAttachText* text = Attach_GetAttachText(k);
                QString real;
                if (text && text->IsNormalText(real) &&
                    (real == QLatin1String("T") || real == QLatin1String("K")))
                {
                    bHas = true;
                    tonguing.append(k);
                }
            }
            if (!bDelete && !bHas &&
                Attachments_MakeTextItem(i, BatchAddSymbol_TonguingOf(AType, ordinal), cTonguingPosCoef, syllable))
                syllables.append(syllable);
            break;
        }
        case cBatchAddSymbol_OctaveUp:
        case cBatchAddSymbol_OctaveDown:
        {
            const bool bUp = AType == cBatchAddSymbol_OctaveUp;
            QList<TrecZvk4Pitch> pitches = note->GetPitches();
            if (bDelete)
            {
                // Only a true doubling is reduced; other chords stay as they are.
                if (!IsOctaveDoubling(pitches))
                    break;
                // The doubling above (or below) the other pitch goes.
                const bool bFirstIsHigher = pitches[0].Octave > pitches[1].Octave;
                // With octaves 0 and 1, the first is not higher. Removing the upper doubling then
                // takes index 1, the higher pitch, and removing the lower one takes index 0.
                pitches.removeAt(bFirstIsHigher == bUp ? 0 : 1);
            }
            else
            {
                // Only single notes are doubled, so a second run does not pile up more octaves.
                if (pitches.size() != 1)
                    break;
                TrecZvk4Pitch doubled = pitches[0];
                doubled.Octave = TZvk4Octave(doubled.Octave + (bUp ? 1 : -1));
                // Octaves run from -4 to 4; a note in octave 4 has no room for a doubling above
                // and is left alone.
                if (doubled.Octave > 4 || doubled.Octave < -4)
                    break;
                pitches.append(doubled);
            }
            if (CanSetPitchesOfChord(i, pitches, item))
                TextReplaceItems.append(item);
            break;
        }
        default:
            return false;
        }
        // Counts each sounding note, also one that kept its old syllable, so the syllables after
        // it hold their place in the pattern.
        ++ordinal;
    }
    // The new syllables go in as one text change.
    if (!syllables.isEmpty() && Attachments_CanAddItems(syllables, item))
        TextReplaceItems.append(item);
    // The gathered syllables matter only for deleting; when adding they merely marked notes as
    // done. The kind is limited to attached text, so other attachments on the notes stay.
    if (bDelete && !tonguing.isEmpty())
    {
        TZvk4ABCTextReplaceItems deletions;
        if (CanDelete_AttachmentsArray(tonguing, TZvk5AttachmentsOperationObjects().set(aooAttachText), deletions))
            TextReplaceItems.append(deletions);
    }
    return !TextReplaceItems.isEmpty();
}
