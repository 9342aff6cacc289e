/*
 * Keeps nine flags, slot 0 for pass 1 up to slot 8 for pass 9, and converts them to and from text.
 * Method arguments are slots, counted from 0, while the text holds pass numbers, counted from 1.
 */
#include "symbols/TrecPassIndex.h"

void TrecPassIndex::Initialize(int aIndex, bool aValue)
{
    if (aIndex >= 0 && aIndex < 9)
        Value[size_t(aIndex)] = aValue;
}

void TrecPassIndex::SetToSinglePass(int APassIndex)
{
    // The check comes before the clearing, so an index out of range leaves the old set as it was.
    if (APassIndex < 0 || APassIndex >= 9)
        return;
    InitializeAll(false);
    Value[size_t(APassIndex)] = true;
}

void TrecPassIndex::Add(int APassIndex)
{
    Initialize(APassIndex, true);
}

bool TrecPassIndex::IsValid() const
{
    for (bool b : Value)
        if (b)
            return true;
    return false;
}

bool TrecPassIndex::IsAny() const
{
    for (bool b : Value)
        if (!b)
            return false;
    return true;
}

bool TrecPassIndex::Include(int APassIndex) const
{
    return APassIndex >= 0 && APassIndex < 9 && Value[size_t(APassIndex)];
}

QString TrecPassIndex::ToABCText() const
{
    if (!IsValid())
        return QString();
    if (IsAny())
        return QStringLiteral("-1");
    QString s;
    // Slots 0 and 2 give "13".
    for (int i = 0; i < 9; ++i)
        if (Value[size_t(i)])
            s += QChar(u'1' + i);
    return s;
}

void TrecPassIndex::FromABCText(const QString& ABCText)
{
    InitializeAll(false);
    if (ABCText.isEmpty())
        return;
    // Only the whole text counts here: "10" goes on to the loop, which skips the 0 and sets pass 1
    // alone.
    if (ABCText == QLatin1String("0") || ABCText == QLatin1String("-1"))
    {
        SetToAny();
        return;
    }
    // Other characters are skipped and repeats change nothing; a text without a digit from 1 to 9
    // leaves the set invalid.
    for (QChar c : ABCText)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            Value[size_t(c.unicode() - u'1')] = true;
}

QString TrecPassIndex::ToHMIText() const
{
    if (!IsValid() || IsAny())
        return QString();
    return ToABCText();
}
