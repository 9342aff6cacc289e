#pragma once

#include "symbols/TZvk4InlineChangeAction_AWCoef.h"

#include "abcscanner/TQXRange.h"

#include <QList>
#include <QString>

#include <cstdint>

// One edit of a text: the characters of TextRange (positions in the text before any item
// of the same list is applied) give way to NewText. Length 0 inserts before StartIndex;
// an empty NewText deletes.
struct TrecZvk4ABCTextReplaceItem
{
    TQXRange TextRange;
    QString NewText;

    void Initialize(const TQXRange& ATextRange, const QString& ANewText);
    void InitializeForReplace(const TQXRange& ATextRange, const QString& ANewText);
    void InitializeForDelete(const TQXRange& ATextRange);
    void InitializeForInsert(int InsertPos, const QString& ANewText);
    void SetToInvalid();
    // The range is not valid, or the item does nothing (empty range and no new text).
    bool IsInvalid() const;
    void AdjustTextStartPos(int Offset);

    friend bool operator==(const TrecZvk4ABCTextReplaceItem& a, const TrecZvk4ABCTextReplaceItem& b)
    {
        return a.TextRange == b.TextRange && a.NewText == b.NewText;
    }
};

// The items of one edit. Their order carries no meaning: a list is sorted before it is
// applied. Items must not overlap; several may share a start when at most one deletes.
using TZvk4ABCTextReplaceItems = QList<TrecZvk4ABCTextReplaceItem>;

// Appends a copy of the item unless it is invalid.
void ABC_TextReplaceItems_Add(TZvk4ABCTextReplaceItems& AItems, const TrecZvk4ABCTextReplaceItem& AItem);
void ABC_TextReplaceItems_AddItems(TZvk4ABCTextReplaceItems& AItems, const TZvk4ABCTextReplaceItems& AOther);
// The list becomes A and B, each only when valid.
void ABC_TextReplaceItems_Init2(TZvk4ABCTextReplaceItems& AItems, const TrecZvk4ABCTextReplaceItem& AItemA,
                                const TrecZvk4ABCTextReplaceItem& AItemB);
// One deletion per range, in range order, invalid ranges included.
void ABC_TextReplaceItems_FromDeleteRanges(TZvk4ABCTextReplaceItems& AItems, const QList<TQXRange>& ARanges);
void ABC_TextReplaceItems_AdjustTextStartPos(TZvk4ABCTextReplaceItems& AItems, int Offset);
bool ABC_TextReplaceItems_IsEmpty(const TZvk4ABCTextReplaceItems& AItems);

// The order of application: start descending, equal starts by new text ascending
// (code-unit order), so every item sees positions no earlier item has moved.
void ABC_TextReplaceItems_Sort(TZvk4ABCTextReplaceItems& AItems);

// Applies one item to a string; false, with the text unchanged, when the item is not
// applicable (negative start or length, or an end index beyond the text length).
bool ABC_TextReplaceItem_ApplyToText(QString& AText, const TrecZvk4ABCTextReplaceItem& AItem);
// Applies a sorted copy of the list to a string, new texts unchanged; true when every
// item was applicable.
bool ABC_TextReplaceItems_ApplyToText(QString& AText, const TZvk4ABCTextReplaceItems& AItems);

