/*
 * Turns zero-based sound numbers into one-based display texts, and finds a percussion key again by
 * comparing texts.
 */
#include "dialogs/ZvkVoiceTexts.h"

#include "foundation/ZvkGMNames.h"

QString PercussVoiceText(int ANote)
{
    if (ANote < 0 || ANote > 127)
        return QString();
    return QStringLiteral("%1:%2").arg(ANote + 1).arg(GMDrum_GetName(ANote));
}

int PercussVoiceText_Find(const QString& AText)
{
    if (AText.isEmpty())
        return -1;
    // Rebuilds each key's text instead of parsing the number, so a text with a changed name finds
    // nothing.
    for (int n = 0; n < 128; ++n)
        if (PercussVoiceText(n) == AText)
            return n;
    return -1;
}

QString GMVoiceText(int AProgram)
{
    if (AProgram < 0 || AProgram > 127)
        return QString();
    // Padded to three digits: program 4 starts with "#005 ".
    return QStringLiteral("#%1 %2").arg(AProgram + 1, 3, 10, QLatin1Char('0')).arg(GMVoice_GetShortName(AProgram, false));
}
