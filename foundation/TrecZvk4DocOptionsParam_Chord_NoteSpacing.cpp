/*
 * Resets the chord note spacing and writes it as text.
 */
#include "foundation/TrecZvk4DocOptionsParam_Chord_NoteSpacing.h"

void TrecZvk4DocOptionsParam_Chord_NoteSpacing::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_Chord_NoteSpacing{};
}

QString TrecZvk4DocOptionsParam_Chord_NoteSpacing::ToABCText() const
{
    // QString::number ignores the locale, so the decimal separator is a point and cannot be
    // confused with the commas.
    return QStringLiteral("%1, %2, %3")
        .arg(bGapMode ? QStringLiteral("True") : QStringLiteral("False"),
             QString::number(SpacingCoef_GapMode, 'f', 2), QString::number(SpacingCoef_NonGapMode, 'f', 2));
}
