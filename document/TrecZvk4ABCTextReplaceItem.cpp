/*
 * Builds edits of a text, each a range plus its new text, and applies lists of them to a string. A
 * deletion is an item with empty text, an insertion one with a zero-length range. Before a list is
 * applied, a copy of it is sorted back to front, so that ranges counted in the unedited text still
 * fit while the items change the string one by one.
 */
#include "document/TrecZvk4ABCTextReplaceItem.h"

#include <algorithm>
#include <cstdint>

void TrecZvk4ABCTextReplaceItem::Initialize(const TQXRange& ATextRange, const QString& ANewText)
{
    TextRange = ATextRange;
    NewText = ANewText;
}

void TrecZvk4ABCTextReplaceItem::InitializeForReplace(const TQXRange& ATextRange, const QString& ANewText)
{
    Initialize(ATextRange, ANewText);
}

void TrecZvk4ABCTextReplaceItem::InitializeForDelete(const TQXRange& ATextRange)
{
    Initialize(ATextRange, QString());
}

void TrecZvk4ABCTextReplaceItem::InitializeForInsert(int InsertPos, const QString& ANewText)
{
    Initialize(TQXRange(InsertPos, 0), ANewText);
}

void TrecZvk4ABCTextReplaceItem::SetToInvalid()
{
    // The negative start also makes ABC_TextReplaceItem_ApplyToText refuse the item.
    Initialize(TQXRange(-1, -1), QString());
}

bool TrecZvk4ABCTextReplaceItem::IsInvalid() const
{
    if (!TextRange.IsValid())
        return true;
    return TextRange.Length == 0 && NewText.isEmpty();
}

void TrecZvk4ABCTextReplaceItem::AdjustTextStartPos(int Offset)
{
    // The result is not checked: start 2 with offset -5 becomes -3, which is refused when applied.
    TextRange.StartIndex += Offset;
}

void ABC_TextReplaceItems_Add(TZvk4ABCTextReplaceItems& AItems, const TrecZvk4ABCTextReplaceItem& AItem)
{
    if (!AItem.IsInvalid())
        AItems.append(AItem);
}

void ABC_TextReplaceItems_AddItems(TZvk4ABCTextReplaceItems& AItems, const TZvk4ABCTextReplaceItems& AOther)
{
    // A copy, so that adding a list to itself is safe.
    const TZvk4ABCTextReplaceItems other = AOther;
    for (const TrecZvk4ABCTextReplaceItem& item : other)
        ABC_TextReplaceItems_Add(AItems, item);
}

void ABC_TextReplaceItems_Init2(TZvk4ABCTextReplaceItems& AItems, const TrecZvk4ABCTextReplaceItem& AItemA,
                                const TrecZvk4ABCTextReplaceItem& AItemB)
{
    // Copies first: either item may live in the list being emptied.
    const TrecZvk4ABCTextReplaceItem a = AItemA;
    const TrecZvk4ABCTextReplaceItem b = AItemB;
    AItems.clear();
    ABC_TextReplaceItems_Add(AItems, a);
    ABC_TextReplaceItems_Add(AItems, b);
}

void ABC_TextReplaceItems_FromDeleteRanges(TZvk4ABCTextReplaceItems& AItems, const QList<TQXRange>& ARanges)
{
    const QList<TQXRange> ranges = ARanges;
    AItems.clear();
    AItems.reserve(ranges.size());
    for (const TQXRange& range : ranges)
    {
        TrecZvk4ABCTextReplaceItem item;
        item.InitializeForDelete(range);
        // Appended directly because ABC_TextReplaceItems_Add would drop empty ranges; item i thus
        // belongs to range i.
        AItems.append(item);
    }
}

void ABC_TextReplaceItems_AdjustTextStartPos(TZvk4ABCTextReplaceItems& AItems, int Offset)
{
    for (TrecZvk4ABCTextReplaceItem& item : AItems)
        item.AdjustTextStartPos(Offset);
}

bool ABC_TextReplaceItems_IsEmpty(const TZvk4ABCTextReplaceItems& AItems)
{
    return AItems.isEmpty();
}

void ABC_TextReplaceItems_Sort(TZvk4ABCTextReplaceItems& AItems)
{
    std::sort(AItems.begin(), AItems.end(),
              [](const TrecZvk4ABCTextReplaceItem& a, const TrecZvk4ABCTextReplaceItem& b) {
                  // At equal starts a deletion, having empty text, runs before the insertions and
                  // cannot remove what they add. Insertions of "a" and "b" at one start end up as
                  // "ba", since the later one goes in front.
                  if (a.TextRange.StartIndex != b.TextRange.StartIndex)
                      return a.TextRange.StartIndex > b.TextRange.StartIndex;
                  // QString's operator< compares code units.
                  return a.NewText < b.NewText;
              });
}

bool ABC_TextReplaceItem_ApplyToText(QString& AText, const TrecZvk4ABCTextReplaceItem& AItem)
{
    const TQXRange& range = AItem.TextRange;
    if (range.StartIndex < 0 || range.Length < 0)
        return false;
    // The end index may be one past the last character; an insertion at 0 (end -1) applies.
    const std::int64_t endIndex = std::int64_t(range.StartIndex) + range.Length - 1;
    const std::int64_t textLength = AText.length();
    // Both values are 64-bit, so a large start plus length cannot overflow and pass. For "ab",
    // start 1 with length 2 ends at 2 and is accepted; length 3 ends at 3 and is refused.
    if (endIndex > textLength)
        return false;

    // An end index equal to the text length names no character, so that case must not be indexed
    // and goes through remove and insert.
    if (AItem.NewText.length() == range.Length && endIndex < textLength)
    {
        // Same length inside the text: overwrite in place.
        for (int i = 0; i < range.Length; ++i)
            AText[range.StartIndex + i] = AItem.NewText[i];
        return true;
    }
    // A range reaching past the end deletes to the end; a start past the end appends.
    const int start = std::min(range.StartIndex, static_cast<int>(AText.length()));
    AText.remove(start, range.Length);
    AText.insert(start, AItem.NewText);
    return true;
}

bool ABC_TextReplaceItems_ApplyToText(QString& AText, const TZvk4ABCTextReplaceItems& AItems)
{
    if (AItems.isEmpty())
        return true;
    TZvk4ABCTextReplaceItems sorted = AItems;
    ABC_TextReplaceItems_Sort(sorted);
    bool allApplied = true;
    // A refused item is skipped and the rest still apply, so the text may have changed even when
    // the result is false.
    for (const TrecZvk4ABCTextReplaceItem& item : sorted)
        if (!ABC_TextReplaceItem_ApplyToText(AText, item))
            allApplied = false;
    return allApplied;
}
