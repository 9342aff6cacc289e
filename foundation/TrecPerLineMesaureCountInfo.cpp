/*
 * Holds how many measures each line takes and works out how a piece of a given length spreads over
 * the lines. Text is parsed into one list of counts, with the default taking over when the result
 * is unusable, and the list can be written back as comma-separated numbers. The line queries walk
 * the list first and then carry on with its last entry, so a short list can describe a long
 * layout. Counting needs entries of at least 1, so validity is checked before it starts.
 */
#include "foundation/TrecPerLineMesaureCountInfo.h"

#include <QStringList>

#include <algorithm>

void TrecPerLineMesaureCountInfo::SetToDefault()
{
    MeasureCountArray = {4};
}

void TrecPerLineMesaureCountInfo::SetToInvalid()
{
    MeasureCountArray.clear();
}

bool TrecPerLineMesaureCountInfo::IsInvalid() const
{
    if (MeasureCountArray.isEmpty())
        return true;
    return std::any_of(MeasureCountArray.begin(), MeasureCountArray.end(), [](int n) { return n < 1; });
}

void TrecPerLineMesaureCountInfo::InitializeToAllSame(int MeasureCountPerLine)
{
    MeasureCountArray = {MeasureCountPerLine};
}

int TrecPerLineMesaureCountInfo::GetMeasureCount(int ALineIndex) const
{
    if (MeasureCountArray.isEmpty())
        return 0;
    if (ALineIndex < 0 || ALineIndex >= MeasureCountArray.size())
        return MeasureCountArray.last();
    return MeasureCountArray[ALineIndex];
}

int TrecPerLineMesaureCountInfo::GetLineCount(int ATotalMeasureCount, int& LastLineMeasureCount) const
{
    LastLineMeasureCount = 0;
    if (IsInvalid())
        return 0;
    // The sum is 64-bit because large entries added together could pass the range of int.
    long long sum = 0;
    int lines = 0;
    while (sum < ATotalMeasureCount && lines < MeasureCountArray.size())
    {
        LastLineMeasureCount = MeasureCountArray[lines];
        sum += LastLineMeasureCount;
        ++lines;
    }
    if (sum < ATotalMeasureCount)
    {
        // The remaining lines all take the last entry.
        const long long last = MeasureCountArray.last();
        // Rounds up so that a partly filled line still counts. With entries 4, 4, 3 and 20
        // measures, the loop stops at 11 after 3 lines; (20 - 11 + 3 - 1) / 3 gives 3 more, so 6
        // lines.
        const long long more = (ATotalMeasureCount - sum + last - 1) / last;
        lines += int(more);
        LastLineMeasureCount = int(last);
    }
    return lines;
}

bool TrecPerLineMesaureCountInfo::AllowScatterBarlines(int ATotalMeasureCount) const
{
    int last = 0;
    const int lines = GetLineCount(ATotalMeasureCount, last);
    if (lines < 2)
        return false;
    const int first = GetMeasureCount(0);
    // Lines past the array repeat the last entry, so one more index covers them.
    const int checkCount = std::min(lines - 1, int(MeasureCountArray.size()) + 1);
    // The last line is left out of the comparison. Entries 4, 4, 3 pass with 11 measures, but fail
    // with 14, where the line of 3 is no longer the last.
    for (int i = 1; i < checkCount; ++i)
        if (GetMeasureCount(i) != first)
            return false;
    return true;
}

QString TrecPerLineMesaureCountInfo::ToText() const
{
    if (IsInvalid())
        return QString();
    QStringList parts;
    for (int n : MeasureCountArray)
        parts.append(QString::number(n));
    return parts.join(QStringLiteral(", "));
}

void TrecPerLineMesaureCountInfo::FromText(const QString& AText)
{
    MeasureCountArray.clear();
    if (AText.isEmpty())
    {
        SetToDefault();
        return;
    }
    bool bOverflow = false;
    if (!AText.contains(QLatin1Char('x')))
    {
        int i = 0;
        while (i < AText.size() && MeasureCountArray.size() < cMaxEntryCount)
        {
            // Only ASCII digits start a number; other characters, a minus sign included, merely
            // separate the runs.
            if (!AText[i].isDigit() || AText[i].unicode() > 127)
            {
                ++i;
                continue;
            }
            int j = i;
            while (j < AText.size() && AText[j].unicode() <= 127 && AText[j].isDigit())
                ++j;
            bool ok = false;
            const int n = AText.mid(i, j - i).toInt(&ok);
            if (!ok)
                bOverflow = true;
            MeasureCountArray.append(ok ? n : 0);
            i = j;
        }
    }
    else
    {
        const QStringList items = AText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& item : items)
        {
            const int x = item.indexOf(QLatin1Char('x'));
            bool okN = false;
            bool okR = true;
            const int n = (x < 0 ? item : item.left(x)).toInt(&okN);
            const int r = x < 0 ? 1 : item.mid(x + 1).toInt(&okR);
            // An unreadable item ends the reading, and the entries gathered before it stay.
            if (!okN || !okR)
                break;
            // Repeats are bounded by the list's capacity.
            const int room = cMaxEntryCount - int(MeasureCountArray.size());
            for (int k = 0; k < std::min(r, room); ++k)
                MeasureCountArray.append(n);
            if (MeasureCountArray.size() >= cMaxEntryCount)
                break;
        }
    }
    if (bOverflow || IsInvalid())
        SetToDefault();
}
