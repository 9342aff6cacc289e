/*
 * Resets an accompaniment mark to an opening one at scale 1 and writes it as a parenthesis
 * directly followed by its options.
 */
#include "symbols/TrecZvk4SymbolAccompMarker.h"

void TrecZvk4SymbolAccompMarker::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    Scale = 1.0f;
    aType = sctStart;
    ControlOptions.SetToDefault();
}

QString TrecZvk4SymbolAccompMarker::ToABCText(bool bPadWithSpace) const
{
    const QString s = QString(aType == sctEnd ? QLatin1Char(')') : QLatin1Char('(')) + ControlOptions.ToABCText();
    return bPadWithSpace ? QLatin1Char(' ') + s + QLatin1Char(' ') : s;
}
