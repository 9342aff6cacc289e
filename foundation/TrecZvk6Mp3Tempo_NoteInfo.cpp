/*
 * Converts between positions (DVPos) and times by interpolating between known points. The nested
 * list groups points by note, where the index inside a group is the pass; ToNoteInfoArray2
 * flattens it into one list sorted by position. The flat list's nearest-item search and
 * conversions rely on that order, so items added directly need Sort_ByDVPos first. Index searches
 * report a miss as -1.
 */
#include "foundation/TrecZvk6Mp3Tempo_NoteInfo.h"

#include <algorithm>
#include <cmath>

namespace {

// Absorbs float rounding when positions are compared: 4.005 matches 4.0, but 4.02 does not.
constexpr float DVTolerance = 0.01f;

// The line through (x1, y1) and (x2, y2) at x; 0 when x1 = x2.
float LineAt(float x1, float y1, float x2, float y2, float x)
{
    // Two points may share an x, which would otherwise divide by zero.
    if (x2 == x1)
        return 0.0f;
    // An x outside the two points extends the line. Through (4, 2) and (8, 4), x = 6 gives 3 and x
    // = 10 gives 5.
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

} // namespace

void TrecZvk6Mp3Tempo_NoteInfoItem::Initialize(float ADVPos, float ATime, const QString& APartName)
{
    DVPos = ADVPos;
    Time = ATime;
    PartName = APartName;
}

void TrecZvk6Mp3Tempo_NoteInfoArray::AddItem(const TrecZvk6Mp3Tempo_NoteInfoItem& AItem)
{
    // Dropped silently. Since a pass number is an index into this list, later items then get a
    // lower pass number.
    if (!AItem.IsInvalid())
        Items.append(AItem);
}

TrecZvk6Mp3Tempo_NoteInfoItem TrecZvk6Mp3Tempo_NoteInfoArray::GetItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= GetItemCount())
        return TrecZvk6Mp3Tempo_NoteInfoItem();
    return Items.at(AIndex);
}

void TrecZvk6Mp3Tempo_NoteInfoItem2::Initialize(float ADVPos, float ATime, const QString& APartName, int ANote, int APass)
{
    DVPos = ADVPos;
    Time = ATime;
    PartName = APartName;
    Note = ANote;
    Pass = APass;
}

// ---- Flat list ----------------------------------------------------------------------------------

TrecZvk6Mp3Tempo_NoteInfoItem2 TrecZvk6Mp3Tempo_AllNoteInfoArray2::GetItem(int AIndex) const
{
    return CheckItemIndex(AIndex) ? Items.at(AIndex) : TrecZvk6Mp3Tempo_NoteInfoItem2();
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray2::IndexOf_ByDVPos(float ADVPos) const
{
    // Takes the first match, not the closest: with items at 1.000 and 1.008, a search for 1.008
    // returns the first. Order does not matter to this scan.
    for (int i = 0; i < GetItemCount(); ++i)
        if (std::fabs(Items.at(i).DVPos - ADVPos) <= DVTolerance)
            return i;
    return -1;
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray2::IndexOf_ByNoteAndPass(int ANote, int APass) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (Items.at(i).Note == ANote && Items.at(i).Pass == APass)
            return i;
    return -1;
}

void TrecZvk6Mp3Tempo_AllNoteInfoArray2::Sort_ByDVPos()
{
    std::stable_sort(Items.begin(), Items.end(),
                     [](const TrecZvk6Mp3Tempo_NoteInfoItem2& a, const TrecZvk6Mp3Tempo_NoteInfoItem2& b) {
                         // Compared exactly on purpose: equality within a tolerance is not
                         // transitive (0.000, 0.008, 0.016), and std::stable_sort needs a
                         // consistent ordering. Equal positions go by time, and full ties keep
                         // their insertion order.
                         if (a.DVPos != b.DVPos)
                             return a.DVPos < b.DVPos;
                         return a.Time < b.Time;
                     });
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray2::FindNearestItem_ByDVPos(float Value, bool bPrev) const
{
    const int n = GetItemCount();
    if (n == 0)
        return -1;
    // At or before the first item the answer is 0 whatever bPrev says; the end of the list is
    // handled likewise.
    if (Value <= Items.first().DVPos + DVTolerance)
        return 0;
    if (Value >= Items.last().DVPos - DVTolerance)
        return n - 1;
    // With positions 0, 4, 8 and Value 5, the loop stops at i = 2 and returns 1 for bPrev, else 2.
    // A Value of exactly 4 with bPrev returns 0, the item before the match.
    for (int i = 1; i < n; ++i)
        if (Value - DVTolerance <= Items.at(i).DVPos)
            return bPrev ? i - 1 : i;
    return n - 1;
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray2::GetPassIndexFromDVPos(float Value) const
{
    int k = IndexOf_ByDVPos(Value);
    // The direct match must come first, because the search with bPrev steps back past an item that
    // matches. Between items, the pass of the preceding one applies.
    if (k < 0)
        k = FindNearestItem_ByDVPos(Value, true);
    return k >= 0 ? Items.at(k).Pass : -1;
}

float TrecZvk6Mp3Tempo_AllNoteInfoArray2::GetTimeFromDV(float ADV) const
{
    const int n = GetItemCount();
    // A line needs two points. The 0 returned here cannot be told apart from a real time of 0.
    if (n < 2)
        return 0.0f;
    int a, b;
    if (ADV <= Items.first().DVPos)
        a = 0;
    else if (ADV >= Items.last().DVPos)
        a = n - 2;
    else
    {
        // Finds the first item at or after ADV. With positions 0, 4, 8 and times 0, 2, 5, ADV 6
        // stops at b = 2, and the segment from 4 to 8 gives 3.5.
        b = 1;
        while (b < n && Items.at(b).DVPos < ADV)
            ++b;
        a = b - 1;
    }
    b = a + 1;
    return LineAt(Items.at(a).DVPos, Items.at(a).Time, Items.at(b).DVPos, Items.at(b).Time, ADV);
}

// Inverse of GetTimeFromDV with the axes swapped: in the example there, time 3.5 leads back to 6.
// The search runs over Time although the list is sorted by DVPos, so times must rise along with
// positions.
float TrecZvk6Mp3Tempo_AllNoteInfoArray2::GetDVFromTime(float ATime) const
{
    const int n = GetItemCount();
    if (n < 2)
        return 0.0f;
    int a, b;
    if (ATime <= Items.first().Time)
        a = 0;
    else if (ATime >= Items.last().Time)
        a = n - 2;
    else
    {
        b = 1;
        while (b < n && Items.at(b).Time < ATime)
            ++b;
        a = b - 1;
    }
    b = a + 1;
    return LineAt(Items.at(a).Time, Items.at(a).DVPos, Items.at(b).Time, Items.at(b).DVPos, ATime);
}

// ---- Per-note list ------------------------------------------------------------------------------

void TrecZvk6Mp3Tempo_AllNoteInfoArray::AddItem(const TrecZvk6Mp3Tempo_NoteInfoArray& AItem)
{
    // Notes without any point are left out, so an index in this list is not a note index; use
    // FindItemIndexByNoteIndex to translate.
    if (!AItem.IsEmpty())
        Items.append(AItem);
}

TrecZvk6Mp3Tempo_NoteInfoArray TrecZvk6Mp3Tempo_AllNoteInfoArray::GetItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= GetItemCount())
        return TrecZvk6Mp3Tempo_NoteInfoArray();
    return Items.at(AIndex);
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray::FindItemIndexByDVPos(float DVPos, int& SubItemIndex) const
{
    // Set before the search so that a miss leaves -1, which GetPassIndexFromDVPos returns as its
    // result.
    SubItemIndex = -1;
    for (int i = 0; i < GetItemCount(); ++i)
        for (int j = 0; j < Items.at(i).GetItemCount(); ++j)
            if (std::fabs(Items.at(i).Items.at(j).DVPos - DVPos) <= DVTolerance)
            {
                SubItemIndex = j;
                return i;
            }
    return -1;
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray::FindItemIndexByNoteIndex(int Note) const
{
    // The lists made from a buffer are in note order: bisect, and walk only when that misses.
    int Low = 0;
    int High = GetItemCount();
    // Narrows to the first entry whose Note is not below the wanted one. For notes 3, 5, 9 and
    // Note 5, High drops to 1, then Low rises to 1.
    while (Low < High)
    {
        const int Mid = Low + (High - Low) / 2;
        if (Items.at(Mid).Note < Note)
            Low = Mid + 1;
        else
            High = Mid;
    }
    // Low equals the count when every note is smaller, so the bound must be tested before the
    // access.
    if (Low < GetItemCount() && Items.at(Low).Note == Note)
        return Low;
    // Finds entries in an unordered list, at the price of a full scan for each note that is
    // absent.
    for (int i = 0; i < GetItemCount(); ++i)
        if (Items.at(i).Note == Note)
            return i;
    return -1;
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray::GetNoteIndexByDVPos_Detail(float DVPos, int& PassIndex, int& PassCount) const
{
    int sub = -1;
    const int k = FindItemIndexByDVPos(DVPos, sub);
    PassIndex = sub;
    PassCount = k >= 0 ? Items.at(k).GetItemCount() : 0;
    return k >= 0 ? Items.at(k).Note : -1;
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray::GetPassIndexFromDVPos(float DVPos) const
{
    int sub = -1;
    FindItemIndexByDVPos(DVPos, sub);
    return sub;
}

int TrecZvk6Mp3Tempo_AllNoteInfoArray::GetPassCountFromNoteIndex(int Note) const
{
    const int k = FindItemIndexByNoteIndex(Note);
    return k >= 0 ? Items.at(k).GetItemCount() : 0;
}

float TrecZvk6Mp3Tempo_AllNoteInfoArray::GetDVPosFromNoteIndex(int Note, int PassIndex, float& AtTime, int& PassCount) const
{
    // Preset for the early exits. A bad PassIndex still reports the real PassCount, while an
    // unknown note leaves it at 0.
    AtTime = -1.0f;
    PassCount = 0;
    const int k = FindItemIndexByNoteIndex(Note);
    if (k < 0)
        return -1.0f;
    const TrecZvk6Mp3Tempo_NoteInfoArray& a = Items.at(k);
    PassCount = a.GetItemCount();
    if (PassIndex < 0 || PassIndex >= PassCount)
        return -1.0f;
    AtTime = a.Items.at(PassIndex).Time;
    return a.Items.at(PassIndex).DVPos;
}

TrecZvk6Mp3Tempo_AllNoteInfoArray2 TrecZvk6Mp3Tempo_AllNoteInfoArray::ToNoteInfoArray2() const
{
    TrecZvk6Mp3Tempo_AllNoteInfoArray2 r;
    for (const TrecZvk6Mp3Tempo_NoteInfoArray& a : Items)
        for (int p = 0; p < a.GetItemCount(); ++p)
        {
            TrecZvk6Mp3Tempo_NoteInfoItem2 item;
            // The index inside the group becomes the explicit Pass, since sorting destroys the
            // grouping.
            item.Initialize(a.Items.at(p).DVPos, a.Items.at(p).Time, a.Items.at(p).PartName, a.Note, p);
            r.AddItem(item);
        }
    // Repeated passes interleave: if note 5 sits at 4 and 20 and note 6 at 5 and 21, the sorted
    // order is 4, 5, 20, 21. The conversions by segment depend on this.
    r.Sort_ByDVPos();
    return r;
}
