/*
 * Collects meter, key and tempo changes and answers what holds at a given measure. Meters are
 * stored by measure but keys and tempos by time, so a key or tempo query first turns the measure
 * into a time by adding up the measure lengths, then searches for the last entry up to it. Entries
 * are appended as they come, so callers must add them in ascending order.
 */
#include "io/midiimport/TrecSimpleBufferMetaEventTable.h"

#include "foundation/TrecZvk4KeySignature.h"

#include <algorithm>
#include <cmath>

void TrecSimpleBufferMetaEventTable::Clear()
{
    *this = TrecSimpleBufferMetaEventTable();
}

void TrecSimpleBufferMetaEventTable::AddItem_Meter(int AMeasure, const TrecZvk4Meter& AMeter)
{
    Meter.append({AMeasure, AMeter});
}

void TrecSimpleBufferMetaEventTable::AddItem_Key(float AtTime_4th, int ATranspose)
{
    Key.append({AtTime_4th, ATranspose});
}

void TrecSimpleBufferMetaEventTable::AddItem_Tempo(float AtTime_4th, float ATempo)
{
    Tempo.append({AtTime_4th, ATempo});
}

TrecZvk4Meter TrecSimpleBufferMetaEventTable::GetMeterAtMeasure(int m) const
{
    TrecZvk4Meter r = TrecZvk4Meter::Create(4, 4);
    // The scan runs to the end without stopping, so of several entries for one measure the last
    // added wins.
    for (const TrecSimpleBufferMetaEvent_Meter& e : Meter)
        if (e.Measure <= m)
            r = e.Meter;
    return r;
}

float TrecSimpleBufferMetaEventTable::GetDVPosFromMeasureIndex(int m) const
{
    // The meter entries run by measure: each holds from its measure up to the next entry's.
    float r = 0.0f;
    int From = 0;
    float Length = TrecZvk4Meter::Create(4, 4).GetFullDV();
    for (const TrecSimpleBufferMetaEvent_Meter& e : Meter)
    {
        // A meter that begins at measure m cannot change where m starts.
        if (e.Measure >= m)
            break;
        // Closes the stretch under the previous meter. With 4/4 at measure 0 and 3/4 at measure 2,
        // measure 4 starts at 2 * 4 + 2 * 3 = 14.
        if (e.Measure > From)
        {
            r += Length * float(e.Measure - From);
            From = e.Measure;
        }
        Length = e.Meter.GetFullDV();
    }
    if (m > From)
        r += Length * float(m - From);
    return r;
}

namespace
{
// The last entry at or before the time; nullptr when none.
template <typename T> const T* EntryAtTime(const QVector<T>& AEntries, float t)
{
    // The binary search needs entries sorted by time. Among entries at the same time it yields the
    // last one.
    const auto It = std::upper_bound(AEntries.cbegin(), AEntries.cend(), t,
                                     [](float v, const T& e) { return v < e.AtTime_4th; });
    return It == AEntries.cbegin() ? nullptr : &*(It - 1);
}
} // namespace

int TrecSimpleBufferMetaEventTable::GetKeyAtMeasure(int m) const
{
    const TrecSimpleBufferMetaEvent_Key* e = EntryAtTime(Key, GetDVPosFromMeasureIndex(m));
    return e ? e->Transpose : 0;
}

float TrecSimpleBufferMetaEventTable::GetTempoAtMeasure(int m) const
{
    const TrecSimpleBufferMetaEvent_Tempo* e = EntryAtTime(Tempo, GetDVPosFromMeasureIndex(m));
    return e ? e->Tempo : 120.0f;
}

bool TrecSimpleBufferMetaEventTable::WithMeterChangeAtMeasure(int m, TrecZvk4Meter& NewMeter) const
{
    NewMeter = GetMeterAtMeasure(m);
    // Measure 0 always reports a change, so its meter is announced even when it is 4/4.
    return m == 0 || NewMeter != GetMeterAtMeasure(m - 1);
}

bool TrecSimpleBufferMetaEventTable::WithKeyChangeAtMeasure(int m, int& NewKey) const
{
    NewKey = GetKeyAtMeasure(m);
    // For measure 0 both lookups use time 0, because the position of measure -1 is 0 as well, so
    // no change is reported there.
    return NewKey != GetKeyAtMeasure(m - 1);
}

bool TrecSimpleBufferMetaEventTable::WithTempoChangeAtMeasure(int m, float& NewTempo) const
{
    NewTempo = GetTempoAtMeasure(m);
    // The tolerance hides tiny differences: 120.005 after 120 is no change.
    return std::fabs(NewTempo - GetTempoAtMeasure(m - 1)) > 0.01f;
}

int TrecSimpleBufferMetaEventTable::GetInitKey() const
{
    // Takes the first entry whatever its time.
    return Key.isEmpty() ? 0 : Key.front().Transpose;
}

TrecZvk4Meter TrecSimpleBufferMetaEventTable::GetInitMeter() const
{
    return Meter.isEmpty() ? TrecZvk4Meter::Create(4, 4) : Meter.front().Meter;
}

float TrecSimpleBufferMetaEventTable::GetInitTempo() const
{
    return Tempo.isEmpty() ? 120.0f : Tempo.front().Tempo;
}

QString TrecSimpleBufferMetaEventTable::ToABCText_ForInitValue() const
{
    TrecZvk4KeySignature k;
    k.FromKey12(GetInitKey());
    k.bWithOneIs = true;
    // The tempo is written without decimals, so 92.6 appears as 93.
    return QStringLiteral("\"{") + k.ToABCString(false) + QLatin1Char(',') + GetInitMeter().ToABCString(false) +
           QStringLiteral("}\\s\\s{J=") + QString::number(double(GetInitTempo()), 'f', 0) + QStringLiteral("}\"");
}
