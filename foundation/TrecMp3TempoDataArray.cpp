/*
 * Keeps pairs linking a time in an audio file (Mp3) to a position in the score (DV), and derives
 * tempos from them. Searches and tempos expect both values to rise along the list. New pairs pass
 * through CanAddtDataItem, which returns an insertion index or a refusal code, and the tempo
 * queries build on GetTempoBetweenItem. Optimize thins out points that a straight line between
 * kept ones predicts closely enough. Loading a file parses it line by line and adds the pairs
 * through the same insertion check.
 */
#include "foundation/TrecMp3TempoDataArray.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {

// Applies to DV and Mp3 values alike and equals one step of the last decimal written by
// Mp3Tempo_FormatNumber.
constexpr float DVTolerance = 0.01f;

// An optionally signed decimal number making up the whole text.
bool ParseDecimal(const QString& AText, float& AValue)
{
    // Narrower than toFloat, which would also take forms such as "1e3", "inf" or "nan".
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!re.match(AText).hasMatch())
        return false;
    bool ok = false;
    AValue = AText.toFloat(&ok);
    return ok && std::isfinite(AValue);
}

// "KEY=" [F] number; bFinal tells whether the "F" was there.
bool ParseKeyedNumber(const QString& APart, const QString& AKey, float& AValue, bool& bFinal)
{
    // Space around the part is dropped, but none may follow the equals sign. "DV=F012.50" gives
    // 12.5 with bFinal set.
    const QString s = APart.trimmed();
    if (!s.startsWith(AKey))
        return false;
    QString rest = s.mid(AKey.size());
    bFinal = rest.startsWith(QLatin1Char('F'));
    if (bFinal)
        rest = rest.mid(1);
    return ParseDecimal(rest, AValue);
}

} // namespace

// ---- Item ------------------------------------------------------------------------------------

void TrecMp3TempoDataItem::Initialize(float AMp3, float ADV)
{
    AtTime_OS = 0.0f;
    AtTime_Mp3 = AMp3;
    AtTime_DV = ADV;
}

void TrecMp3TempoDataItem::SetToInvalid()
{
    AtTime_OS = -1.0f;
    AtTime_Mp3 = -1.0f;
    AtTime_DV = -1.0f;
}

bool TrecMp3TempoDataItem::IsFinal() const
{
    // AtTime_OS doubles as the marker of the final item, so writing any other value there takes
    // the mark away.
    return std::fabs(AtTime_OS - FinalMark) <= 0.001f;
}

void TrecMp3TempoDataItem::AdjustPos(float AOffsetForMp3Pos, float AOffsetForDVPos)
{
    AtTime_Mp3 += AOffsetForMp3Pos;
    AtTime_DV += AOffsetForDVPos;
}

QString Mp3Tempo_FormatNumber(float AValue)
{
    QString s = QString::number(std::fabs(double(AValue)), 'f', 2);
    const int dot = s.indexOf(QLatin1Char('.'));
    // Pads the whole part to three digits: 7.5 becomes "7.50", its dot is at index 1, and two
    // zeros make "007.50".
    if (dot < 3)
        s.prepend(QString(3 - dot, QLatin1Char('0')));
    // The sign goes on after the padding, giving "-007.50". A value such as -0.001 rounds to zero
    // and gets no sign.
    if (AValue < 0 && s != QLatin1String("000.00"))
        s.prepend(QLatin1Char('-'));
    return s;
}

QString TrecMp3TempoDataItem::ToText() const
{
    const QString f = IsFinal() ? QStringLiteral("F") : QString();
    return QStringLiteral("DV=") + f + Mp3Tempo_FormatNumber(AtTime_DV) + QStringLiteral(", Mp3=") + f
           + Mp3Tempo_FormatNumber(AtTime_Mp3);
}

bool TrecMp3TempoDataItem::FromText(const QString& AText)
{
    SetToDefault();
    if (AText.startsWith(QLatin1String("//")))
        return false;
    QString s = AText;
    const int colon = s.indexOf(QLatin1Char(':'));
    const int bpm = s.indexOf(QLatin1String("BPM="));
    // A line written by the container reads "#01: DV=..., Mp3=...  BPM=...". Only the part between
    // the colon and "BPM=" is kept, since the tempo is derived anew from the pairs. Without both
    // marks the whole line is parsed.
    if (colon >= 0 && bpm >= 0)
        s = s.mid(colon + 1, bpm - colon - 1);
    const QStringList parts = s.trimmed().split(QLatin1Char(','));
    if (parts.size() < 2)
        return false;
    float dv = 0, mp3 = 0;
    bool finalDV = false, finalMp3 = false;
    if (!ParseKeyedNumber(parts.at(0), QStringLiteral("DV="), dv, finalDV))
        return false;
    if (!ParseKeyedNumber(parts.at(1), QStringLiteral("Mp3="), mp3, finalMp3))
        return false;
    // Initialize has to come before SetToFinal because it overwrites AtTime_OS, which IsFinal
    // tests. An "F" on either number is enough.
    Initialize(mp3, dv);
    if (finalDV || finalMp3)
        SetToFinal();
    return true;
}

// ---- Container -------------------------------------------------------------------------------

TrecMp3TempoDataItem TrecMp3TempoDataArray::GetItem(int AIndex) const
{
    return CheckItemIndex(AIndex) ? Items.at(AIndex) : TrecMp3TempoDataItem();
}

bool TrecMp3TempoDataArray::DeleteItem(int AItemIndex)
{
    if (!CheckItemIndex(AItemIndex))
        return false;
    Items.removeAt(AItemIndex);
    return true;
}

void TrecMp3TempoDataArray::DeleteItems(int DataIndex_From)
{
    // A negative start counts as 0 and empties the list.
    const int from = qMax(0, DataIndex_From);
    if (from < GetItemCount())
        Items.resize(from);
}

bool TrecMp3TempoDataArray::HasFinalItem() const
{
    return !IsEmpty() && Items.last().IsFinal();
}

void TrecMp3TempoDataArray::Sort()
{
    // Compares exactly rather than within DVTolerance: nearness is not transitive, and the sort
    // needs a consistent order.
    std::stable_sort(Items.begin(), Items.end(), [](const TrecMp3TempoDataItem& a, const TrecMp3TempoDataItem& b) {
        if (a.AtTime_DV != b.AtTime_DV)
            return a.AtTime_DV < b.AtTime_DV;
        return a.AtTime_Mp3 < b.AtTime_Mp3;
    });
}

// Returns the index to insert at, -1 when an item already has this DV within tolerance, or -2 when
// a position is negative or the Mp3 time does not fit. An item added at the end needs a later Mp3
// time than the last one.
int TrecMp3TempoDataArray::CanAddtDataItem(float NewMp3Pos, float NewDVPos) const
{
    if (NewMp3Pos < 0 || NewDVPos < 0)
        return -2;
    if (IsEmpty())
        return 0;
    if (IndexOf_ByDVPos(NewDVPos, 0) >= 0)
        return -1;
    const TrecMp3TempoDataItem& last = Items.last();
    if (NewDVPos > last.AtTime_DV)
        return NewMp3Pos > last.AtTime_Mp3 ? GetItemCount() : -2;
    for (int i = 0; i < GetItemCount(); ++i)
        if (Items.at(i).AtTime_DV > NewDVPos)
            return NewMp3Pos < Items.at(i).AtTime_Mp3 ? i : -2;
    return -2;
}

int TrecMp3TempoDataArray::AddItem(const TrecMp3TempoDataItem& AItem)
{
    const int k = CanAddtDataItem(AItem.AtTime_Mp3, AItem.AtTime_DV);
    if (k >= 0)
        Items.insert(k, AItem);
    return k;
}

int TrecMp3TempoDataArray::AddItem2(float aAtTime_mp3, float aAtTime_DV)
{
    TrecMp3TempoDataItem item;
    item.Initialize(aAtTime_mp3, aAtTime_DV);
    return AddItem(item);
}

// Matches by DV within tolerance; a matching item keeps its own DV and only its Mp3 time moves.
// bUpdated means a match was found, so it is also true when the new time is refused and -1 is
// returned.
int TrecMp3TempoDataArray::AddOrUpdateItem(float aAtTime_mp3, float aAtTime_DV, bool& bUpdated)
{
    bUpdated = false;
    if (aAtTime_mp3 < 0 || aAtTime_DV < 0)
        return -1;
    const int k = IndexOf_ByDVPos(aAtTime_DV, 0);
    if (k < 0)
    {
        const int r = AddItem2(aAtTime_mp3, aAtTime_DV);
        // Folds the separate refusal codes of AddItem into -1.
        return r >= 0 ? r : -1;
    }
    bUpdated = true;
    return UpdateItem_Mp3Pos(k, aAtTime_mp3) ? k : -1;
}

bool TrecMp3TempoDataArray::CanUpdateMp3Pos(int AItemIndex, float NewMp3Pos) const
{
    if (!CheckItemIndex(AItemIndex))
        return false;
    // The new time must lie strictly between those of the neighbours; the first and last items are
    // bound on one side only. The negated comparisons also turn away NaN.
    if (AItemIndex > 0 && !(NewMp3Pos > Items.at(AItemIndex - 1).AtTime_Mp3))
        return false;
    if (AItemIndex < GetItemCount() - 1 && !(NewMp3Pos < Items.at(AItemIndex + 1).AtTime_Mp3))
        return false;
    return true;
}

bool TrecMp3TempoDataArray::UpdateItem_Mp3Pos(int AItemIndex, float NewValue)
{
    if (!CanUpdateMp3Pos(AItemIndex, NewValue))
        return false;
    Items[AItemIndex].AtTime_Mp3 = NewValue;
    return true;
}

void TrecMp3TempoDataArray::AdjustPos(int DataIndex_From, float AOffsetForMp3Pos, float AOffsetForDVPos)
{
    for (int i = qMax(0, DataIndex_From); i < GetItemCount(); ++i)
        Items[i].AdjustPos(AOffsetForMp3Pos, AOffsetForDVPos);
}

int TrecMp3TempoDataArray::IndexOf_ByDVPos(float Value, int From) const
{
    for (int i = qMax(0, From); i < GetItemCount(); ++i)
        if (std::fabs(Items.at(i).AtTime_DV - Value) <= DVTolerance)
            return i;
    return -1;
}

int TrecMp3TempoDataArray::IndexOf_ByMp3Pos(float Value, int From) const
{
    for (int i = qMax(0, From); i < GetItemCount(); ++i)
        if (std::fabs(Items.at(i).AtTime_Mp3 - Value) <= DVTolerance)
            return i;
    return -1;
}

namespace {

// Expects rising values from AGet and clamps to the first or last index outside them. In between,
// bPrev picks the side of the gap, not the closer item: for 10, 20, 30 and a value of 24 the
// result is 1 with bPrev and 2 without.
template <typename TGet>
int FindNearestIn(int ACount, float Value, bool bPrev, TGet AGet)
{
    if (ACount <= 0)
        return -1;
    if (Value <= AGet(0))
        return 0;
    if (Value >= AGet(ACount - 1))
        return ACount - 1;
    for (int i = 1; i < ACount; ++i)
        if (Value <= AGet(i))
            return bPrev ? i - 1 : i;
    return ACount - 1;
}

} // namespace

int TrecMp3TempoDataArray::FindNearest_ByDVPos(float Value, bool bPrev) const
{
    if (IsEmpty())
        return -1;
    // An item within tolerance is taken first whatever bPrev says, because FindNearestIn with
    // bPrev would step back from an exact inner match.
    const int k = IndexOf_ByDVPos(Value, 0);
    if (k >= 0)
        return k;
    return FindNearestIn(GetItemCount(), Value, bPrev, [this](int i) { return Items.at(i).AtTime_DV; });
}

int TrecMp3TempoDataArray::FindNearest_ByMp3Pos(float Value, bool bPrev) const
{
    return FindNearestIn(GetItemCount(), Value, bPrev, [this](int i) { return Items.at(i).AtTime_Mp3; });
}

int TrecMp3TempoDataArray::FindNearest_ByDVPos_ForLoopMove(float Value, bool bPrev) const
{
    if (IsEmpty())
        return -1;
    // At or beyond either end the search wraps round: to the last item with bPrev, to the first
    // without. Inner values behave as in a plain search.
    if (Value <= Items.first().AtTime_DV || Value >= Items.last().AtTime_DV)
        return bPrev ? GetItemCount() - 1 : 0;
    return FindNearestIn(GetItemCount(), Value, bPrev, [this](int i) { return Items.at(i).AtTime_DV; });
}

// ---- Tempos ----------------------------------------------------------------------------------

float TrecMp3TempoDataArray::GetTempoBetweenItem(int AItemIndex1, int AItemIndex2) const
{
    if (!CheckItemIndex(AItemIndex1) || !CheckItemIndex(AItemIndex2) || AItemIndex1 >= AItemIndex2)
        return 0.0f;
    const float dDV = Items.at(AItemIndex2).AtTime_DV - Items.at(AItemIndex1).AtTime_DV;
    const float dT = Items.at(AItemIndex2).AtTime_Mp3 - Items.at(AItemIndex1).AtTime_Mp3;
    // Guards the division and makes 0 the sign for no usable tempo. Otherwise 4 DV in 2 seconds
    // gives 4 * 60 / 2 = 120.
    if (dDV <= 0 || dT <= 0)
        return 0.0f;
    return dDV * 60.0f / dT;
}

void TrecMp3TempoDataArray::GetTempo_InstantAndTotal(int AItemIndex, float& Tempo_Instant, float& Tempo_Total) const
{
    Tempo_Instant = 0.0f;
    Tempo_Total = 0.0f;
    if (!CheckItemIndex(AItemIndex) || GetItemCount() < 2)
        return;
    // The instant tempo is that of the gap after the item. The last item has no such gap and
    // repeats the one before it.
    if (AItemIndex < GetItemCount() - 1)
        Tempo_Instant = GetTempoBetweenItem(AItemIndex, AItemIndex + 1);
    else
        Tempo_Instant = GetTempoBetweenItem(AItemIndex - 1, AItemIndex);
    // The total tempo runs from the first item to this one, so it is 0 at index 0.
    Tempo_Total = AItemIndex > 0 ? GetTempoBetweenItem(0, AItemIndex) : 0.0f;
}

float TrecMp3TempoDataArray::GetInstantTempo(int AItemIndex) const
{
    float i, t;
    GetTempo_InstantAndTotal(AItemIndex, i, t);
    return i;
}

float TrecMp3TempoDataArray::GetTotalTempo(int AItemIndex) const
{
    float i, t;
    GetTempo_InstantAndTotal(AItemIndex, i, t);
    return t;
}

void TrecMp3TempoDataArray::GetAllTempo(int AItemIndex, float& TempoLeft, float& TempoRight, float& TempoTotal) const
{
    TempoLeft = TempoRight = TempoTotal = 0.0f;
    if (!CheckItemIndex(AItemIndex) || GetItemCount() < 2)
        return;
    // Unlike the instant tempo, a side without a neighbour stays 0 here instead of borrowing the
    // other gap.
    TempoLeft = AItemIndex > 0 ? GetTempoBetweenItem(AItemIndex - 1, AItemIndex) : 0.0f;
    TempoRight = AItemIndex < GetItemCount() - 1 ? GetTempoBetweenItem(AItemIndex, AItemIndex + 1) : 0.0f;
    TempoTotal = AItemIndex > 0 ? GetTempoBetweenItem(0, AItemIndex) : 0.0f;
}

float TrecMp3TempoDataArray::GetAverageBpm(bool bIgnoreFinalItem) const
{
    const int n = GetItemCount();
    if (n < 2)
        return 0.0f;
    // The final item is left out only if two others remain; with two items in the list it is
    // needed to form a tempo at all.
    if (bIgnoreFinalItem && HasFinalItem() && n > 2)
        return GetTotalTempo(n - 2);
    return GetTotalTempo(n - 1);
}

float TrecMp3TempoDataArray::GetMaxBpm(bool bIgnoreFinalItem) const
{
    // Index of the item that opens the last gap. The very last item would only repeat that gap.
    // With fewer than two items the loop does not run and 0 is returned.
    int last = GetItemCount() - 2;
    if (bIgnoreFinalItem && HasFinalItem())
        --last;
    float r = 0.0f;
    for (int i = 0; i <= last; ++i)
        r = qMax(r, GetInstantTempo(i));
    return r;
}

float TrecMp3TempoDataArray::GetMinBpm(bool bIgnoreFinalItem) const
{
    int last = GetItemCount() - 2;
    if (bIgnoreFinalItem && HasFinalItem())
        --last;
    // Starting value and upper limit at once: it comes back unchanged when there is no gap to look
    // at.
    float r = 999.0f;
    for (int i = 0; i <= last; ++i)
        r = qMin(r, GetInstantTempo(i));
    return r;
}

float TrecMp3TempoDataArray::GetBpmFromMp3Pos(float AMp3Pos) const
{
    // Uses the gap that the position falls in. An empty list ends in 0, since a tempo needs two
    // items.
    return GetInstantTempo(FindNearest_ByMp3Pos(AMp3Pos, true));
}

float TrecMp3TempoDataArray::GetMp3PosAtDVZero() const
{
    if (IsEmpty())
        return 0.0f;
    const float s = GetStartTempo();
    if (s <= 0)
        return 0.0f;
    // Extends the start tempo back to DV 0. A first item at Mp3 5 and DV 4 with a tempo of 120
    // gives 5 - 4 * 60 / 120 = 3. The result is negative if the score would begin before the
    // audio.
    return Items.first().AtTime_Mp3 - Items.first().AtTime_DV * 60.0f / s;
}

// ---- Checks and thinning -----------------------------------------------------------------------

int TrecMp3TempoDataArray::CheckItemData_Method2(int ANewItemIndex, float MaxLeftRightTempoRatio,
                                                 float& LeftRightTempoRatio) const
{
    LeftRightTempoRatio = 1.0f;
    if (!CheckItemIndex(ANewItemIndex) || !Items.at(ANewItemIndex).IsValid())
        return -1;
    // With two items or fewer there is no second gap to compare, so the item passes.
    const int n = GetItemCount();
    if (n <= 2)
        return 0;
    int start;
    // Picks the three items whose two gaps are compared. An inner item sits in the middle; at the
    // ends the window shifts inwards, so item 4 of 5 uses items 2 to 4.
    if (ANewItemIndex == 0)
        start = 0;
    else if (ANewItemIndex == n - 1)
        start = n - 3;
    else
        start = ANewItemIndex - 1;
    const float L = GetTempoBetweenItem(start, start + 1);
    const float R = GetTempoBetweenItem(start + 1, start + 2);
    if (L <= 0 || R <= 0)
        return -1;
    // Folded to at least 1 so that speeding up and slowing down are judged alike: 100 against 125
    // gives 0.8, then 1.25. A ratio above the limit returns -2, while -1 stands for an invalid
    // item or a gap without a tempo.
    float ratio = L / R;
    if (ratio < 1.0f)
        ratio = 1.0f / ratio;
    LeftRightTempoRatio = ratio;
    return ratio <= MaxLeftRightTempoRatio ? 0 : -2;
}

// Fits a straight line of DV over Mp3 time; Tempo is its slope times 60 and R the correlation
// coefficient. Mp3 times 0, 1, 2 with DV 0, 2, 4 give cov 4, vx 2 and vy 8, hence a tempo of 120
// and R = 1.
void TrecMp3TempoDataArray::_GetTempoByLeastSquareMethod(int StartIndex, int EndIndex, float& Tempo, float& R) const
{
    Tempo = 0.0f;
    R = 0.0f;
    if (!CheckItemIndex(StartIndex) || !CheckItemIndex(EndIndex) || StartIndex >= EndIndex)
        return;
    // Summed in double because the terms below are small differences of large sums.
    double sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    const double n = EndIndex - StartIndex + 1;
    for (int i = StartIndex; i <= EndIndex; ++i)
    {
        const double x = Items.at(i).AtTime_Mp3, y = Items.at(i).AtTime_DV;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
        syy += y * y;
    }
    const double cov = sxy - sx * sy / n;
    const double vx = sxx - sx * sx / n;
    const double vy = syy - sy * sy / n;
    // The variance is 0 when the Mp3 times coincide; the results then keep their 0.
    if (vx > 0)
        Tempo = float(60.0 * cov / vx);
    if (vx > 0 && vy > 0)
        R = float(cov / std::sqrt(vx * vy));
}

// Tells whether the inner items could be dropped: each one's Mp3 time is compared with the
// straight line from start to end. From DV 0 at 0 s to DV 8 at 4 s, an item at DV 4 is predicted
// at 2 s, so 2.1 s is off by 0.1. A span without inner items passes.
bool TrecMp3TempoDataArray::_Optimize_CheckError(int StartIndex, int EndIndex, float Mp3PosErr) const
{
    if (!CheckItemIndex(StartIndex) || !CheckItemIndex(EndIndex) || EndIndex - StartIndex <= 1)
        return true;
    const TrecMp3TempoDataItem& S = Items.at(StartIndex);
    const TrecMp3TempoDataItem& E = Items.at(EndIndex);
    // Returns before the division by the DV difference when the ends do not rise.
    if (!(E.AtTime_DV > S.AtTime_DV) || !(E.AtTime_Mp3 > S.AtTime_Mp3))
        return true;
    for (int i = StartIndex + 1; i < EndIndex; ++i)
    {
        const float predicted =
            S.AtTime_Mp3 + (Items.at(i).AtTime_DV - S.AtTime_DV) * (E.AtTime_Mp3 - S.AtTime_Mp3) / (E.AtTime_DV - S.AtTime_DV);
        if (std::fabs(Items.at(i).AtTime_Mp3 - predicted) > Mp3PosErr)
            return false;
    }
    return true;
}

// Variant of _Optimize_CheckError that goes through the whole span and reports the signed errors
// with their extremes. It is also more lenient, since an error over the limit can be excused by an
// abrupt tempo change, so the two may disagree.
bool TrecMp3TempoDataArray::_Optimize_CheckError_ForDebug(int StartIndex, int EndIndex, float Mp3PosErr,
                                                          float& ErrMin, float& ErrMax, int& IndexForErrMin,
                                                          int& IndexForErrMax, QVector<float>& ErrArray) const
{
    ErrArray.clear();
    // ErrMax stays 0 with index -1 when no item lies later than predicted, whereas ErrMin takes
    // the first error below 999.
    ErrMax = 0.0f;
    ErrMin = 999.0f;
    IndexForErrMin = -1;
    IndexForErrMax = -1;
    if (!CheckItemIndex(StartIndex) || !CheckItemIndex(EndIndex) || EndIndex - StartIndex <= 1)
        return true;
    const TrecMp3TempoDataItem& S = Items.at(StartIndex);
    const TrecMp3TempoDataItem& E = Items.at(EndIndex);
    if (!(E.AtTime_DV > S.AtTime_DV) || !(E.AtTime_Mp3 > S.AtTime_Mp3))
        return true;
    const float T = GetTempoBetweenItem(StartIndex, EndIndex);
    bool result = true;
    for (int i = StartIndex + 1; i < EndIndex; ++i)
    {
        const float predicted =
            S.AtTime_Mp3 + (Items.at(i).AtTime_DV - S.AtTime_DV) * (E.AtTime_Mp3 - S.AtTime_Mp3) / (E.AtTime_DV - S.AtTime_DV);
        const float err = Items.at(i).AtTime_Mp3 - predicted;
        ErrArray.append(err);
        if (err > ErrMax)
        {
            ErrMax = err;
            IndexForErrMax = i;
        }
        if (err < ErrMin)
        {
            ErrMin = err;
            IndexForErrMin = i;
        }
        // Once the result is false, later items still add to the statistics but cannot turn it
        // back.
        if (std::fabs(err) > Mp3PosErr && result)
        {
            const float cur = T > 0 ? GetInstantTempo(i) / T : 0.0f;
            const float prev = T > 0 ? GetInstantTempo(i - 1) / T : 0.0f;
            // Excuses the error where the tempo swings across the average: with an average of 100,
            // a gap of 115 before the item and 85 after it gives 1.15 and 0.85, which passes.
            result = (cur < 0.9f && prev >= 1.1f) || (cur > 1.1f && prev <= 0.9f);
        }
    }
    return result;
}

// Greedy thinning: from each kept item it looks for the farthest item that can be reached within
// Mp3PosErr, marks those between for removal and goes on from there. Items before From are kept,
// and lists of three or fewer are left alone.
void TrecMp3TempoDataArray::Optimize(int From, bool bIgnoreFinalItem, float Mp3PosErr, int& ItemCountRemoved)
{
    ItemCountRemoved = 0;
    if (GetItemCount() <= 3)
        return;
    int last = GetItemCount() - 1;
    // The final item is then not used as the end of a span and so stays in the list.
    if (bIgnoreFinalItem && HasFinalItem())
        --last;
    QVector<bool> remove(GetItemCount(), false);
    int p = qMax(0, From);
    while (p < last)
    {
        int found = -1;
        // Tries the longest span first and stops at p + 2, the shortest with an inner item. If the
        // span from 0 to 4 is the first to fit, items 1 to 3 are marked and the search continues
        // at 4.
        for (int e = last; e >= p + 2; --e)
            if (_Optimize_CheckError(p, e, Mp3PosErr))
            {
                found = e;
                break;
            }
        if (found < 0)
        {
            // No span fits from here, so the next item is kept too and becomes the new start.
            ++p;
            continue;
        }
        for (int k = p + 1; k < found; ++k)
            remove[k] = true;
        p = found;
    }
    // Removal waits until the scan is over, so the indexes stay valid, and runs backwards so that
    // removing one item does not shift those still to be checked.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (remove.at(i))
        {
            Items.removeAt(i);
            ++ItemCountRemoved;
        }
}

// ---- Text and file -------------------------------------------------------------------------

QString TrecMp3TempoDataArray::ToText() const
{
    QString r;
    // Gives lines such as "#01: DV=004.00, Mp3=002.00  BPM=120.00". The tempo is there for the
    // reader of the file; parsing ignores it.
    for (int k = 0; k < GetItemCount(); ++k)
        r += QStringLiteral("#%1: %2  BPM=%3\r\n")
                 .arg(k + 1, 2, 10, QLatin1Char('0'))
                 .arg(Items.at(k).ToText(), Mp3Tempo_FormatNumber(GetInstantTempo(k)));
    return r;
}

void TrecMp3TempoDataArray::FromText(const QString& AText)
{
    Clear();
    QString text = AText;
    // Windows line ends go first, or each pair would turn into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : text.split(QLatin1Char('\n')))
    {
        TrecMp3TempoDataItem item;
        // Comments, blank lines and malformed lines fail to parse, and a pair refused by AddItem
        // is dropped; neither stops the reading.
        if (item.FromText(line))
            AddItem(item);
    }
    Check();
}

bool TrecMp3TempoDataArray::LoadFromFile(const QString& AFileName)
{
    // Cleared before the file is opened, so a failed load leaves an empty list rather than the old
    // data.
    Clear();
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    // The encoding is taken from a byte order mark, with UTF-8 assumed when none is found.
    const auto enc = QStringConverter::encodingForData(data);
    QStringDecoder dec(enc.value_or(QStringConverter::Utf8));
    QString text = dec.decode(data);
    // A mark left in the text would keep a leading "//" from being recognised.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    FromText(text);
    return true;
}

bool TrecMp3TempoDataArray::SaveToFile(const QString& AFileName, const QString& AZvkFileName,
                                       const QString& AMp3FileName, float ATitleTempo, float AMp3PosAtDVZero) const
{
    // Each header line starts with "//", which makes the item parser skip it on loading. The
    // values in it are for information only.
    const QString text = QStringLiteral("//----- SoVerse Mp3Synch Data -----\r\n") + QStringLiteral("//乐谱文件: ")
                         + AZvkFileName + QStringLiteral("\r\n") + QStringLiteral("//Mp3文件: ") + AMp3FileName
                         + QStringLiteral("\r\n") + QStringLiteral("//标题速度: ")
                         + QString::number(ATitleTempo, 'f', 2) + QStringLiteral("\r\n")
                         + QStringLiteral("//乐谱起始时Mp3时间：") + QString::number(AMp3PosAtDVZero, 'f', 2)
                         + QStringLiteral("秒\r\n") + ToText() + QStringLiteral("\r\n");
    // Little-endian UTF-16 with its byte order mark, which LoadFromFile detects. Writing the low
    // byte first by hand makes the file the same on any machine.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text)
    {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file as it was.
    QSaveFile f(AFileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size())
    {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString TrecMp3TempoDataArray::DataFileName(const QString& AFolder, const QString& AScoreName)
{
    QString folder = AFolder;
    // Adds a separator only where neither kind is present. An empty folder gets none, as a slash
    // would turn the relative name into one at the root.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("Mp3TempoData_") + AScoreName + QStringLiteral(".txt");
}
