/*
 * Fills a text symbol and writes it back; the stored text goes between the quotes unchanged, since
 * it is kept in document form.
 */
#include "symbols/TrecZvk4SymbolText.h"

void TrecZvk4SymbolText::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    Scale = 1.0f;
    Text_ABC.clear();
    FontUsage = fuText;
    ControlOptions.SetToDefault();
}

void TrecZvk4SymbolText::Initialize(const QString& AText_ABC)
{
    // The reset comes first because it clears Text_ABC.
    SetToDefault();
    Text_ABC = AText_ABC;
}

QString TrecZvk4SymbolText::ToABCText(bool bPadWithSpace) const
{
    const QString s = QLatin1Char('"') + Text_ABC + QLatin1Char('"') + ControlOptions.ToABCText();
    return bPadWithSpace ? QLatin1Char(' ') + s + QLatin1Char(' ') : s;
}
