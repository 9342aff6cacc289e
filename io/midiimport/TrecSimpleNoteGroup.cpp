/*
 * Works out how long the notes of a group sound and writes the group as ABC text. Outside a tuplet
 * the written duration counts; inside one the length comes from the tuplet's total, with the
 * uneven two-note figure checked first.
 */
#include "io/midiimport/TrecSimpleNoteGroup.h"

#include <cmath>

bool TrecSimpleNoteGroup::IsSpecial3Tuplet(float& FirstDuration, float& LastDuration) const
{
    // Both outputs are zeroed first, so they are 0 whenever the answer is false.
    FirstDuration = 0.0f;
    LastDuration = 0.0f;
    if (!bArcIsTuplet || NoteArray.size() != 2 || std::fabs(TupletTotalDuration - 1.0f) > 0.001f)
        return false;
    const TZvk4Duration a = NoteArray[0].Duration;
    const TZvk4Duration b = NoteArray[1].Duration;
    if (a == sd4th && b == sd8th)
    {
        FirstDuration = 2.0f / 3.0f;
        LastDuration = 1.0f / 3.0f;
        return true;
    }
    if (a == sd8th && b == sd4th)
    {
        FirstDuration = 1.0f / 3.0f;
        LastDuration = 2.0f / 3.0f;
        return true;
    }
    return false;
}

float TrecSimpleNoteGroup::GetNoteRealDV(int ANoteIndex) const
{
    if (ANoteIndex < 0 || ANoteIndex >= NoteArray.size())
        return 0.0f;
    if (!bArcIsTuplet)
        return Duration_ToDV(NoteArray[ANoteIndex].Duration);
    float First = 0.0f;
    float Last = 0.0f;
    if (IsSpecial3Tuplet(First, Last))
        return ANoteIndex == 0 ? First : Last;
    // Members share the total equally whatever their written values: 3 over 1 quarter gives 1/3
    // each. The test on TupletNumber prevents a division by zero.
    return TupletNumber > 0 ? TupletTotalDuration / float(TupletNumber) : 0.0f;
}

QString TrecSimpleNoteGroup::ToABCText() const
{
    if (IsEmpty())
        return QString();
    QString Notes;
    for (const TrecSimpleNote& n : NoteArray)
        Notes += n.ToABCText();
    if (bArcIsTuplet)
        return QStringLiteral("{(") + QString::number(TupletNumber) + QLatin1Char('}') + Notes + QLatin1Char(')');
    return Notes;
}
