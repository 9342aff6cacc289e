/*
 * Holds the flat order of play as measure ranges, tests it against a score and converts it to and
 * from text. Ranges are 0-based in memory and 1-based in text, so the writer adds one and the
 * reader subtracts it. AddItem filters out empty ranges, but SetItem and direct access to
 * RangeArray do not, so the other methods cope with empty entries.
 */
#include "symbols/TrecZvk5RepeatRangeArray.h"

#include <QStringList>

#include <cstdint>

TQXRange TrecZvk5RepeatRangeArray::GetItem(int ItemIndex) const
{
    if (ItemIndex < 0 || ItemIndex >= RangeArray.size())
        return TQXRange::Invalid();
    return RangeArray.at(ItemIndex);
}

void TrecZvk5RepeatRangeArray::SetItem(int ItemIndex, const TQXRange& Value)
{
    if (ItemIndex >= 0 && ItemIndex < RangeArray.size())
        RangeArray[ItemIndex] = Value;
}

void TrecZvk5RepeatRangeArray::AddItem(const TQXRange& AItem)
{
    if (AItem.IsNonEmpty())
        RangeArray.append(AItem);
}

void TrecZvk5RepeatRangeArray::DeleteItem(int AItemIndex)
{
    if (AItemIndex >= 0 && AItemIndex < RangeArray.size())
        RangeArray.removeAt(AItemIndex);
}

bool TrecZvk5RepeatRangeArray::IsInvalid() const
{
    // An empty list counts as invalid too, as the loop then finds nothing.
    for (const TQXRange& r : RangeArray)
        if (r.IsNonEmpty())
            return false;
    return true;
}

TQXRange TrecZvk5RepeatRangeArray::GetDataRange() const
{
    TQXRange result = TQXRange::Invalid();
    for (const TQXRange& r : RangeArray)
        result = TQXRange::Merge(result, r);
    return result;
}

void TrecZvk5RepeatRangeArray::CheckDataRange(const TQXRange& Score_MaxRange, const TQXRange& Score_NoteRange,
                                              int& CheckResult) const
{
    CheckResult = 0;
    const TQXRange data = GetDataRange();
    // With nothing to compare, CheckResult stays 0, the same value as for a good fit.
    if (Score_MaxRange.IsInvalidOrEmpty() || Score_NoteRange.IsInvalidOrEmpty() || data.IsInvalidOrEmpty())
        return;
    // Only the covering span is compared, and going beyond the score takes precedence. With a
    // maximum of 0-9 and notes in 2-7, data 0-11 give 1 and data 3-7 give 2.
    if (!Score_MaxRange.Include(data))
        CheckResult = 1;
    else if (!data.Include(Score_NoteRange))
        CheckResult = 2;
}

void TrecZvk5RepeatRangeArray::TryMerge()
{
    // A merged range keeps the start of the first, so the pairs before it stay apart and one
    // pass does what restarting from the front would.
    QList<TQXRange> merged;
    merged.reserve(RangeArray.size());
    for (const TQXRange& r : RangeArray)
    {
        // Start 0 with length 4 joins a range starting at 4. The sum is made in 64 bits because
        // start plus length could exceed an int. Order counts: 5-8 followed by 1-4 stays two
        // ranges.
        if (!merged.isEmpty() && merged.last().IsNonEmpty() && r.IsNonEmpty()
            && std::int64_t(r.StartIndex) == std::int64_t(merged.last().StartIndex) + merged.last().Length)
            merged.last() = TQXRange::Merge(merged.last(), r);
        else
            merged.append(r);
    }
    RangeArray = merged;
}

QString TrecZvk5RepeatRangeArray::ToABCText() const
{
    QStringList items;
    // Start 0 with length 4 is written "1-4". An empty range leaves an empty item between the
    // commas, which FromABCText skips.
    for (const TQXRange& r : RangeArray)
        items.append(r.IsNonEmpty() ? QStringLiteral("%1-%2").arg(r.StartIndex + 1).arg(r.GetEndIndex() + 1)
                                    : QString());
    return QStringLiteral("{cpo:PO=") + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

void TrecZvk5RepeatRangeArray::FromABCText(const QString& ABCText)
{
    // Expects the bare item list: with the "{cpo:PO=" and "}" that ToABCText adds, the first and
    // last items would not parse as numbers and would be dropped.
    RangeArray.clear();
    if (ABCText.size() <= 2)
        return;
    for (const QString& rawItem : ABCText.split(QLatin1Char(',')))
    {
        // The hyphen is purely a separator, so "-3" splits into an empty part and "3" and is
        // skipped.
        const QStringList parts = rawItem.trimmed().split(QLatin1Char('-'));
        bool ok1 = false;
        bool ok2 = false;
        if (parts.size() == 2)
        {
            const int a = parts.at(0).trimmed().toInt(&ok1);
            const int b = parts.at(1).trimmed().toInt(&ok2);
            if (ok1 && ok2)
                AddItem(TQXRange::Create2(a - 1, b - 1));
        }
        else if (parts.size() == 1)
        {
            const int a = parts.at(0).trimmed().toInt(&ok1);
            if (ok1)
                AddItem(TQXRange(a - 1, 1));
        }
    }
}

QString TrecZvk5RepeatRangeArray::ForShowInfo_ToText() const
{
    // A fixed label meaning "custom repeat"; the ranges do not show in it.
    return QStringLiteral("自定义反复");
}
