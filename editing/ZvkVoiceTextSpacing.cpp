/*
 * Works out how blanks and line breaks must change when text is put into or taken out of a
 * document string. Both entry points look at the characters next to the edited range through the
 * same small helpers, which treat the outside of the text as a line break. Insertion returns the
 * adjusted text, while deletion only appends replacement items; neither changes the document
 * string itself.
 */
#include "editing/ZvkVoiceTextSpacing.h"

#include <algorithm>

namespace
{
bool IsLineBreak(QChar C)
{
    return C == QChar(13) || C == QChar(10);
}

// A character of a symbol's text.
bool IsSymbolChar(QChar C)
{
    return C != QChar(' ') && C != QChar('\t') && !IsLineBreak(C);
}

// The character at APos; a line break outside the text.
QChar CharAt(const QString& AText, int APos)
{
    return APos >= 0 && APos < AText.size() ? AText.at(APos) : QChar(13);
}
} // namespace

QString VoiceText_FitToPlace(const QString& ADocText, const TQXRange& ARange, const QString& AText)
{
    // The padding is cut off and remembered as a wish per side. Putting " x " directly between two
    // symbol characters gives " x ", but with a blank already on the right it gives " x".
    int first = 0;
    int last = int(AText.size());
    while (first < last && AText.at(first) == QChar(' '))
        ++first;
    const bool bWantLeft = first > 0;
    while (last > first && AText.at(last - 1) == QChar(' '))
        --last;
    const bool bWantRight = last < AText.size();
    bool bBreak = false;
    // The CR is looked for after trailing blanks are gone, and blanks before it are dropped too,
    // so "x \r " goes in as x and a CR. The break then stands in for the right-hand separator.
    if (last > first && AText.at(last - 1) == QChar(13))
    {
        bBreak = true;
        --last;
        while (last > first && AText.at(last - 1) == QChar(' '))
            --last;
    }
    QString result;
    if (bWantLeft && IsSymbolChar(CharAt(ADocText, ARange.StartIndex - 1)))
        result += QChar(' ');
    result += QStringView(AText).mid(first, last - first);
    if (bBreak)
        result += QChar(13);
    else if (bWantRight && IsSymbolChar(CharAt(ADocText, ARange.StartIndex + ARange.Length)))
        result += QChar(' ');
    return result;
}

void VoiceText_AddDeletions(const QString& ADocText, QList<TQXRange> ARanges, TZvk4ABCTextReplaceItems& AItems)
{
    ARanges.removeIf([](const TQXRange& R) { return R.IsInvalidOrEmpty(); });
    // Joining compares each range only with the last joined one, so it depends on ascending
    // starts.
    std::sort(ARanges.begin(), ARanges.end(),
              [](const TQXRange& A, const TQXRange& B) { return A.StartIndex < B.StartIndex; });
    // Start and end (exclusive) of each joined range.
    QList<QPair<int, int>> joined;
    for (const TQXRange& r : ARanges)
    {
        const int start = r.StartIndex;
        const int end = r.StartIndex + r.Length;
        if (!joined.isEmpty())
        {
            // Overlapping or touching ranges skip the scan because the gap starts at or beyond the
            // new start. Taking the larger end keeps a range nested in an earlier one from
            // shortening it.
            int& lastEnd = joined.last().second;
            int gap = lastEnd;
            while (gap < start && ADocText.at(gap) == QChar(' '))
                ++gap;
            if (gap >= start)
            {
                lastEnd = std::max(lastEnd, end);
                continue;
            }
        }
        joined.append({start, end});
    }
    for (auto [start, end] : joined)
    {
        const QChar left = CharAt(ADocText, start - 1);
        const QChar right = CharAt(ADocText, end);
        const bool bLineStart = start == 0 || IsLineBreak(left);
        const bool bLineEnd = IsLineBreak(right);
        const bool bBlankLeft = left == QChar(' ');
        const bool bBlankRight = right == QChar(' ');
        // In "a b c", deleting b also takes the blank after it and leaves "a c". In "a b" at a
        // line end, the blank before b goes instead, leaving just "a".
        if ((bBlankLeft || bLineStart) && bBlankRight)
            ++end;
        else if (bBlankLeft && bLineEnd)
            --start;
        // Nothing left on the line: the line goes too.
        if ((start == 0 || IsLineBreak(CharAt(ADocText, start - 1))) && end < ADocText.size() &&
            IsLineBreak(ADocText.at(end)))
            ++end;
        TrecZvk4ABCTextReplaceItem item;
        item.InitializeForDelete(TQXRange(start, end - start));
        ABC_TextReplaceItems_Add(AItems, item);
    }
}
