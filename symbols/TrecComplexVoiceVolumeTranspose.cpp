/*
 * Collects the channel changes of one playback instruction from a braced, comma-separated list and
 * summarises them as text. FromABCText offers each item to six value types in turn and merges it
 * into the member of the first type that accepts it, so several items can build up one part. The
 * parts are independent: any of them may stay unset, and the instruction counts as invalid only
 * when all six are.
 */
#include "symbols/TrecComplexVoiceVolumeTranspose.h"

#include "abcscanner/ZvkABCScanner.h"

#include <QStringList>

void TrecComplexVoiceVolumeTranspose::SetToInvalid()
{
    Voice.SetToInvalid();
    Volume.SetToInvalid();
    Expression.SetToInvalid();
    Transpose.SetToInvalid();
    Effect.SetToInvalid();
    Controller.SetToInvalid();
}

bool TrecComplexVoiceVolumeTranspose::IsInvalid() const
{
    return !(Voice.IsValid() || Volume.IsValid() || Expression.IsValid() || Transpose.IsValid() || Effect.IsValid()
             || Controller.IsValid());
}

void TrecComplexVoiceVolumeTranspose::FromABCText(const QString& ABCText)
{
    // Merging adds to what is already there, so old values must be cleared before the first item.
    SetToInvalid();
    if (!ABC_TextIsInBraces(ABCText))
        return;
    const QString inside = ABC_RemoveOuterBraces(ABCText);
    const QList<TQXRange> items =
        ABC_Scan_SplitBySeparator(inside, TQXRange(0, int(inside.size())), QLatin1Char(','), true, true);
    for (const TQXRange& range : items)
    {
        const QString item = range.Length > 0 ? inside.mid(range.StartIndex, range.Length).trimmed() : QString();
        if (item.isEmpty())
            continue;
        // Each attempt uses a fresh local, so a failed or partial read can't disturb what earlier
        // items have merged. The order of attempts decides who gets an item that more than one
        // type could read. An item that no type accepts is ignored, and the rest of the list is
        // still read.
        TrecZvk5Voice voice;
        if (voice.FromABCText_SingleItem(item) && voice.IsValid())
        {
            Voice.Merge(voice);
            continue;
        }
        TrecZvk5Volume volume;
        if (volume.FromABCText_SingleItem(item) && volume.IsValid())
        {
            Volume.Merge(volume);
            continue;
        }
        TrecZvk5ExtraTranspose transpose;
        if (transpose.FromABCText_SingleItem(item) && transpose.IsValid())
        {
            Transpose.Merge(transpose);
            continue;
        }
        TrecZvk5Effect effect;
        if (effect.FromABCText_SingleItem(item) && effect.IsValid())
        {
            Effect.Merge(effect);
            continue;
        }
        TrecZvk5Expression expression;
        if (expression.FromABCText_SingleItem(item) && expression.IsValid())
        {
            Expression.Merge(expression);
            continue;
        }
        TrecZvk5Controller controller;
        if (controller.FromABCText_SingleItem(item) && controller.IsValid())
            Controller.Merge(controller);
    }
}

// Gives one letter even when several parts are set, so the order of the tests is a priority:
// volume together with transpose shows "Y". It differs from the order used for reading and for
// ForShowInfo_ToText.
QString TrecComplexVoiceVolumeTranspose::ToHMIText() const
{
    if (Voice.IsValid())
        return QStringLiteral("V");
    if (Volume.IsValid())
        return QStringLiteral("Y");
    if (Effect.IsValid())
        return QStringLiteral("E");
    if (Transpose.IsValid())
        return QStringLiteral("K");
    if (Expression.IsValid())
        return QStringLiteral("B");
    if (Controller.IsValid())
        return QStringLiteral("C");
    return QString();
}

// Lists every valid part, unlike ToHMIText: volume and controller together give "音量/控制器". With no
// valid part the join returns an empty string.
QString TrecComplexVoiceVolumeTranspose::ForShowInfo_ToText() const
{
    QStringList parts;
    if (Voice.IsValid())
        parts << QStringLiteral("音色(%1)").arg(Voice.ForShowInfo_ToText());
    if (Volume.IsValid())
        parts << QStringLiteral("音量");
    if (Expression.IsValid())
        parts << QStringLiteral("表情");
    if (Transpose.IsValid())
        parts << QStringLiteral("移调(%1)").arg(Transpose.ForShowInfo_ToText());
    if (Effect.IsValid())
        parts << QStringLiteral("音效(%1)").arg(Effect.ForShowInfo_ToText());
    if (Controller.IsValid())
        parts << QStringLiteral("控制器");
    return parts.join(QLatin1Char('/'));
}
