/*
 * Resets the symbol's three parts and writes its text, which holds neither the style index nor the
 * control options.
 */
#include "symbols/TrecZvk4SymbolReturn.h"

void TrecZvk4SymbolReturn::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    ControlOptions.SetToDefault();
    PrivateOptions.SetToDefault();
}

QString TrecZvk4SymbolReturn::ToABCText(bool bPadWithSpace) const
{
    const QString s = QLatin1Char('$') + PrivateOptions.ToABCText();
    return bPadWithSpace ? QLatin1Char(' ') + s + QLatin1Char(' ') : s;
}
