/*
 * Turns the text of one drum stroke into note numbers and a length in quarter notes. FromABCText
 * takes the names between the brackets and works out the length from the marks after them, then
 * InitializeFromShortNameWithPlus looks the names up and stores both. Text without a matching
 * bracket pair leaves the item invalid.
 */
#include "symbols/TrecComplexRhythmDataItem.h"

#include "abcscanner/ZvkABCScanner.h"
#include "foundation/TrecZvk5ChannelValues.h"

#include <QStringList>

void TrecComplexRhythmDataItem::SetToInvalid()
{
    Notes.clear();
    Duration_4th = 0.0f;
}

void TrecComplexRhythmDataItem::InitializeFromShortNameWithPlus(const QString& ShortNameWithPlus,
                                                                float ADuration_4th)
{
    Notes.clear();
    for (const QString& rawName : ShortNameWithPlus.split(QLatin1Char('+')))
    {
        const QString name = rawName.trimmed();
        if (name == QLatin1String("0"))
        {
            Notes.append(0);
            continue;
        }
        // Results outside 1 to 127 are dropped, which keeps 0 free to mean a rest.
        const int note = TrecZvk5Voice::GetGMDrumProgramFromShortName(name);
        if (note > 0 && note < 128)
            Notes.append(std::uint8_t(note));
    }
    Duration_4th = ADuration_4th;
}

void TrecComplexRhythmDataItem::FromABCText(const QString& ABCText)
{
    SetToInvalid();
    if (!ABCText.startsWith(QLatin1Char('(')))
        return;
    const int close = ABC_Scan_FindMatchingClose(ABCText, TQXRange(0, int(ABCText.size())), QStringLiteral("("),
                                                 QStringLiteral(")"));
    if (close < 0)
        return;
    const QString tail = ABCText.mid(close + 1);
    float duration = 1.0f;
    // A dash decides alone: "(大鼓)--" lasts 3 quarters, and any "_" or "." is then ignored. Without
    // dashes, "_." gives 1 x 0.5 x 1.5 = 0.75.
    if (tail.contains(QLatin1Char('-')))
        duration = float(tail.count(QLatin1Char('-')) + 1);
    else
    {
        for (int i = 0; i < tail.count(QLatin1Char('_')); ++i)
            duration *= 0.5f;
        for (int i = 0; i < tail.count(QLatin1Char('.')); ++i)
            duration *= 1.5f;
    }
    InitializeFromShortNameWithPlus(ABCText.mid(1, close - 1), duration);
}
