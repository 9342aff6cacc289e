/*
 * Reads rhythm patterns from table rows, compares them and turns their counts into durations.
 * FromString fills a scratch item through the small field readers and copies it over only when the
 * whole row has read. A note's length is its count in Data times the value of MinDV, so changing
 * one without the other changes every duration derived from the pattern.
 */
#include "symbols/TrecZvk4DVGroupItem.h"

#include <QStringList>

namespace
{

bool ReadUCDV(const QString& S, TZvk4UCDV& AValue)
{
    if (S == QLatin1String("8th"))
        AValue = dvgiuc8th;
    else if (S == QLatin1String("4th"))
        AValue = dvgiuc4th;
    else if (S == QLatin1String("4thDot"))
        AValue = dvgiuc4thDot;
    else
        return false;
    return true;
}

bool ReadMinDV(const QString& S, TZvk4DVGroupItem_MinDV& AValue)
{
    // The order must match TZvk4DVGroupItem_MinDV, since the index is cast to it: "1/16" at index
    // 2 becomes dvgiut16th.
    static const char* const Names[] = {"1/4", "1/8", "1/16", "1/32", "1/64"};
    for (int i = 0; i < 5; ++i)
        if (S == QLatin1String(Names[i]))
        {
            AValue = TZvk4DVGroupItem_MinDV(i);
            return true;
        }
    return false;
}

// The column name is part of the value, so "TupletYes" in the Extra column fails instead of being
// read as a plain yes.
bool ReadYesNo(const QString& S, const char* AName, bool& AValue)
{
    const QString Name = QLatin1String(AName);
    if (S == Name + QLatin1String("Yes"))
        AValue = true;
    else if (S == Name + QLatin1String("No"))
        AValue = false;
    else
        return false;
    return true;
}

bool ReadPriority(const QString& S, TZvk4DVGroupItem_Priority& AValue)
{
    // The lowest priority, 10, has its own word because the Prt form holds a single digit: "Prt3"
    // gives 3, while "Prt10" is refused for its length.
    if (S == QLatin1String("PPPP"))
    {
        AValue = cDVGroupItemPriority_Lowest;
        return true;
    }
    if (S.size() == 4 && S.startsWith(QLatin1String("Prt")) && S[3] >= QLatin1Char('0') && S[3] <= QLatin1Char('9'))
    {
        AValue = TZvk4DVGroupItem_Priority(S[3].unicode() - '0');
        return true;
    }
    return false;
}

// "0Notes" .. "8Notes".
bool ReadNoteCount(const QString& S, int& ACount)
{
    if (S.size() != 6 || !S.endsWith(QLatin1String("Notes")) || S[0] < QLatin1Char('0') || S[0] > QLatin1Char('8'))
        return false;
    ACount = S[0].unicode() - '0';
    return true;
}

} // namespace

bool TrecZvk4DVGroupItem::FromString(const QString& S)
{
    // Reset before any check, so a row that fails leaves the default item, which has no notes and
    // is not valid.
    SetToDefault();
    QStringList Fields = S.split(QLatin1Char(','));
    for (QString& Field : Fields)
        Field = Field.trimmed();
    if (Fields.size() < 6)
        return false;
    TrecZvk4DVGroupItem Item;
    int NoteCount = 0;
    if (!ReadUCDV(Fields[0], Item.UCDV) || !ReadNoteCount(Fields[1], NoteCount) || !ReadMinDV(Fields[2], Item.MinDV) ||
        !ReadYesNo(Fields[3], "Extra", Item.bExtra) || !ReadYesNo(Fields[4], "Tuplet", Item.bTuplet) ||
        !ReadPriority(Fields[5], Item.Priority))
        return false;
    // The declared count must match the lengths that follow: "3Notes" needs exactly 9 fields. A
    // "0Notes" row of six fields reads successfully but gives an item for which IsValid is false.
    if (Fields.size() != 6 + NoteCount)
        return false;
    for (int i = 6; i < Fields.size(); ++i)
    {
        bool bOk = false;
        const int Value = Fields[i].toInt(&bOk);
        if (!bOk)
            return false;
        Item.Data.append(Value);
    }
    *this = Item;
    return true;
}

void TrecZvk4DVGroupItem::Initialize(TZvk4UCDV AUCDV, TZvk4DVGroupItem_MinDV AMinDV, const QList<std::int32_t>& AData,
                                     bool AbExtra, bool AbTuplet, TZvk4DVGroupItem_Priority APriority)
{
    UCDV = AUCDV;
    MinDV = AMinDV;
    Data = AData;
    bExtra = AbExtra;
    bTuplet = AbTuplet;
    Priority = APriority;
}

float TrecZvk4DVGroupItem::GetDV_MinDV() const
{
    switch (MinDV)
    {
    case dvgiut4th: return 1.0f;
    case dvgiut8th: return 0.5f;
    case dvgiut16th: return 0.25f;
    case dvgiut32th: return 0.125f;
    case dvgiut64th: return 0.0625f;
    }
    return 0.0f;
}

float TrecZvk4DVGroupItem::GetDV_TotalDV() const
{
    // Summed in 64 bits so that adding large counts does not overflow an int. Counts 2, 1 and 1 in
    // sixteenths give 4 * 0.25 = 1.0, one quarter.
    std::int64_t Sum = 0;
    for (std::int32_t v : Data)
        Sum += v;
    return GetDV_MinDV() * float(Sum);
}

float TrecZvk4DVGroupItem::GetDV_FromIndex(int AIndex) const
{
    if (!IsValid() || AIndex < 0 || AIndex >= Data.size())
        return 1.0f;
    return GetDV_MinDV() * float(Data[AIndex]);
}

TZvk4Duration TrecZvk4DVGroupItem::GetDuration_FromIndex(int AIndex) const
{
    TZvk4Duration Duration = sdNone;
    // A failed lookup and a result of sdNone both fall back to a quarter, so ToDurationArray has
    // one usable entry per note even for a length that matches no duration.
    if (!Duration_FromDV(Duration, GetDV_FromIndex(AIndex)) || Duration == sdNone)
        return sd4th;
    return Duration;
}

TZvk4DurationArray TrecZvk4DVGroupItem::ToDurationArray() const
{
    TZvk4DurationArray Result;
    Result.reserve(Data.size());
    for (int i = 0; i < Data.size(); ++i)
        Result.append(GetDuration_FromIndex(i));
    return Result;
}

int TrecZvk4DVGroupItem::GetTupletNumber() const
{
    // Tested before the general rule because these two patterns have two and four notes, so their
    // note count would give the wrong number.
    if (IsSpecial3Tuplet_4th_8th() || IsSpecial3Tuplet_8th_16th_16th_16th())
        return 3;
    return bTuplet ? GetNoteCount() : 0;
}

bool TrecZvk4DVGroupItem::IsSpecial3Tuplet_4th_8th() const
{
    // An exact match: the same rhythm written in sixteenths as 4 and 2 is not recognised.
    return bTuplet && UCDV == dvgiuc4th && MinDV == dvgiut8th && Data == QList<std::int32_t>{2, 1};
}

bool TrecZvk4DVGroupItem::IsSpecial3Tuplet_8th_16th_16th_16th() const
{
    return bTuplet && UCDV == dvgiuc4th && MinDV == dvgiut16th && Data == QList<std::int32_t>{2, 1, 1, 1};
}

bool TrecZvk4DVGroupItem::SameWith(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray) const
{
    // Compares the resulting durations and not the counts, so one note of 2 eighths equals one
    // note of 1 quarter. The extra and tuplet flags play no part.
    return UCDV == AUCDV && ToDurationArray() == ADurationArray;
}

bool TrecZvk4DVGroupItem::SameWith(const TrecZvk4DVGroupItem& Another) const
{
    // Here the way of writing counts too: 2 eighths and 1 quarter differ in both MinDV and Data.
    return UCDV == Another.UCDV && MinDV == Another.MinDV && bExtra == Another.bExtra &&
           bTuplet == Another.bTuplet && Data == Another.Data;
}
