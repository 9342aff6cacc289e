// Slurs as played: whether a note is joined legato to the note after it.

#include "model/TZvk4SimpleBuffer.h"

#include "symbols/TrecZvk4SymbolNote.h"

#include <algorithm>

bool TZvk4SimpleBuffer::_CanSlur(int ANote) const
{
    const TrecZvk4SymbolNote* Note = Basic_GetNoteRec(ANote);
    if (!Note)
        return false;
    // The next note; after a tie, the next one after the tied note.
    int From = ANote + 1;
    for (int k : ArcInfoArray_GetArcArray_StartsFrom(ANote))
        if (ArcInfoArray[k].bTie && ArcInfoArray[k].BasicIndexRange.GetEndIndex() > ANote)
        {
            From = ArcInfoArray[k].BasicIndexRange.GetEndIndex() + 1;
            break;
        }
    const int Next = Basic_CheckIndex(From) ? Basic_FindNextNote(From) : -1;
    const TrecZvk4SymbolNote* NextNote = Basic_GetNoteRec(Next);
    if (!NextNote)
        return false;

    // A slur reaching from the note to the next: among the arcs starting at or before the note,
    // those ending at the next note or later.
    if (FArcIndexSize != ArcInfoArray.size())
        ArcInfoArray_UpdateIndex();
    const auto StartsAfter = std::upper_bound(FArcIndexByStart.cbegin(), FArcIndexByStart.cend(), ANote,
                                              [this](int v, int item) {
                                                  return v < ArcInfoArray[item].BasicIndexRange.StartIndex;
                                              });
    QList<int> Covering;
    ArcInfoArray_CollectEndingAtOrAfter(int(StartsAfter - FArcIndexByStart.cbegin()), Next, Covering);
    if (std::none_of(Covering.cbegin(), Covering.cend(), [this](int k) { return ArcInfoArray[k].IsSlur(); }))
        return false;

    const TrecZvk4Pitch Main = Note->GetMainNotePitch();
    const TrecZvk4Pitch NextMain = NextNote->GetMainNotePitch();
    const QList<TrecZvk4Pitch> Graces = NextNote->GetGracePitches();
    const TrecZvk4Pitch Target = Graces.isEmpty() ? NextMain : Graces.constFirst();
    if (Target == Main)
        return false;
    // #4 then 4 in one measure: the sharp holds, the two are one pitch.
    const int Measure = Measure_IndexOf_FromBasicIndex(ANote);
    return !(Main.Digit == NextMain.Digit && Main.IsSharpOrFlat() && NextMain.Accidental == ssNone &&
             Graces.isEmpty() && Measure >= 0 && Measure == Measure_IndexOf_FromBasicIndex(Next));
}

bool TZvk4SimpleBuffer::_Basic_LastGraceNoteIsSameWithMainNote_ForSlur(int ANote) const
{
    const TrecZvk4SymbolNote* Note = Basic_GetNoteRec(ANote);
    if (!Note)
        return false;
    const QList<TrecZvk4Pitch> Graces = Note->GetGracePitches();
    return !Graces.isEmpty() && Graces.constLast() == Note->GetMainNotePitch();
}
