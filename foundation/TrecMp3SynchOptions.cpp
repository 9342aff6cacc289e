/*
 * Decides whether and where audio playback starts, and answers queries on the list of
 * synchronisation markers. AddItem keeps invalid markers out, and the searches stop at
 * GetLastDVAndMp3ItemIndex, so a closing mtnisDVOnly marker is not counted or selected.
 */
#include "foundation/TrecMp3SynchOptions.h"

#include <QFileInfo>

bool TrecMp3SynchOptions::IsValid() const
{
    // Looks at the disk on each call, so the answer can change when the file is moved or deleted.
    return bEnable && !Mp3FileName.isEmpty() && QFileInfo(Mp3FileName).isFile();
}

float TrecMp3SynchOptions::GetMp3StartPos() const
{
    // Leaves a lead-in of at most 5 before the score begins: 12 starts the audio at 7, while 3
    // starts it at 0.
    if (bSkipIfMp3PosAtDVZeroIsTooLarge && Mp3PosAtDVZero - 5.0f >= 0.0f)
        return Mp3PosAtDVZero - 5.0f;
    return 0.0f;
}

void TrecMp3TempoDataPointIndicator::Initialize(int ANote, int APass, TMp3TempoNoteIndicatorState AState,
                                                float ATempoLeft, float ATempoRight, float ATempoTotal)
{
    Note = ANote;
    Pass = APass;
    State = AState;
    TempoLeft = ATempoLeft;
    TempoRight = ATempoRight;
    TempoTotal = ATempoTotal;
}

bool TrecMp3TempoDataPointIndicator::IsValid() const
{
    // Tempos of 0 are accepted, so a marker with no tempo on one side still counts as valid.
    return Note >= 0 && Pass >= 0 && State != mtnisNone && TempoLeft >= 0 && TempoRight >= 0 && TempoTotal >= 0;
}

void TrecMp3TempoOptions::SetToDefault()
{
    bEnableDisplay = false;
    DataPointIndicatorItems.clear();
    ArrowBoundsOfSelectedDataPoint.SetToDefault();
    DVIndicator.SetToDefault();
}

void TrecMp3TempoOptions::AddItem(const TrecMp3TempoDataPointIndicator& AItem)
{
    if (AItem.IsValid())
        DataPointIndicatorItems.append(AItem);
}

TrecMp3TempoDataPointIndicator TrecMp3TempoOptions::GetItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= GetItemCount())
        return TrecMp3TempoDataPointIndicator();
    return DataPointIndicatorItems.at(AIndex);
}

// Steps over one trailing mtnisDVOnly entry. If that is the sole entry the result is -1, as for an
// empty list, and the loops below do not run.
int TrecMp3TempoOptions::GetLastDVAndMp3ItemIndex() const
{
    const int last = GetItemCount() - 1;
    if (last >= 0 && DataPointIndicatorItems.at(last).State == mtnisDVOnly)
        return last - 1;
    return last;
}

int TrecMp3TempoOptions::GetItemCountWithSameNote(int ANote, bool& bSelectedIsThisNote) const
{
    bSelectedIsThisNote = false;
    int n = 0;
    for (int i = 0; i <= GetLastDVAndMp3ItemIndex(); ++i)
    {
        const TrecMp3TempoDataPointIndicator& item = DataPointIndicatorItems.at(i);
        if (item.Note != ANote)
            continue;
        ++n;
        if (item.IsSelected())
            bSelectedIsThisNote = true;
    }
    return n;
}

int TrecMp3TempoOptions::GetSelectedItemIndex() const
{
    for (int i = 0; i <= GetLastDVAndMp3ItemIndex(); ++i)
        if (DataPointIndicatorItems.at(i).IsSelected())
            return i;
    return -1;
}
