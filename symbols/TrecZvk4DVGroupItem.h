#pragma once

#include "foundation/TZvk4Duration.h"
#include "foundation/TZvk4UCDV.h"

#include <QList>
#include <QString>

#include <cstdint>

// The counting unit of a rhythm pattern: a quarter down to a sixty-fourth.
enum TZvk4DVGroupItem_MinDV : std::uint8_t
{
    dvgiut4th,
    dvgiut8th,
    dvgiut16th,
    dvgiut32th,
    dvgiut64th,
};

// 0..9: often-used patterns in their toggle order; 10: the others.
using TZvk4DVGroupItem_Priority = std::uint8_t;
inline constexpr TZvk4DVGroupItem_Priority cDVGroupItemPriority_Lowest = 10;

// One rhythm pattern: how a beat of the beat unit is divided among its notes, one length per
// note in counting units.
struct TrecZvk4DVGroupItem
{
    TZvk4UCDV UCDV = dvgiuc4th;
    TZvk4DVGroupItem_MinDV MinDV = dvgiut16th;
    // Found when toggling, never by the exact lookups that leave extras out.
    bool bExtra = false;
    bool bTuplet = false;
    TZvk4DVGroupItem_Priority Priority = cDVGroupItemPriority_Lowest;
    QList<std::int32_t> Data;

    // A row such as "4th,2Notes,1/8,ExtraNo,TupletNo,Prt0,1,1"; the item is reset first.
    bool FromString(const QString& S);
    void Initialize(TZvk4UCDV AUCDV, TZvk4DVGroupItem_MinDV AMinDV, const QList<std::int32_t>& AData, bool AbExtra,
                    bool AbTuplet, TZvk4DVGroupItem_Priority APriority);
    void SetToDefault() { *this = TrecZvk4DVGroupItem(); }
    void SetToInvalid() { SetToDefault(); }

    int GetNoteCount() const { return int(Data.size()); }
    // 0 for a unit outside the enumeration.
    float GetDV_MinDV() const;
    float GetDV_TotalDV() const;
    // 1.0 for an invalid item or an index out of range.
    float GetDV_FromIndex(int AIndex) const;
    // sd4th when no duration has that value.
    TZvk4Duration GetDuration_FromIndex(int AIndex) const;
    TZvk4DurationArray ToDurationArray() const;
    // 3 for the two special triplets, 0 without bTuplet, else the note count.
    int GetTupletNumber() const;
    bool IsSpecial3Tuplet_4th_8th() const;
    bool IsSpecial3Tuplet_8th_16th_16th_16th() const;
    bool IsValid() const { return !Data.isEmpty(); }
    bool PriorityIsLowest() const { return Priority > 9; }
    bool SameWith(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray) const;
    bool SameWith(TZvk4UCDV AUCDV, int ANoteCount) const { return UCDV == AUCDV && GetNoteCount() == ANoteCount; }
    // Everything but the priority.
    bool SameWith(const TrecZvk4DVGroupItem& Another) const;
};
