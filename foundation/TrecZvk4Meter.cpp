/*
 * Holds the arithmetic of a time signature and the fixed table of meters that can be picked by
 * index. The table drives AllMetersList, IndexOf and FromIndex, so its order is the numbering
 * callers see. The length functions count in quarter notes, and the result of
 * GetDurationForDVGroup decides the three DurationForDVGroup tests and through them GetUCDV.
 */
#include "foundation/TrecZvk4Meter.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"

namespace {

struct TMeterEntry
{
    std::int32_t FenZi;
    std::int32_t FenMu;
};

// Entry 0 must stay the free beat, because AllMetersList and FromIndex leave it out by position.
constexpr TMeterEntry cMeterTable[TrecZvk4Meter::cMeterCount] = {
    {0, 4}, {1, 2}, {2, 2}, {3, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4},
    {7, 4}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}, {12, 8},
};

const QString cFreeBeatText = QStringLiteral("散板");

constexpr float cGroupEps = 0.01f;

} // namespace

TrecZvk4Meter TrecZvk4Meter::Create(std::int32_t AFenZi, std::int32_t AFenMu)
{
    TrecZvk4Meter m;
    m.Initialize(AFenZi, AFenMu);
    return m;
}

void TrecZvk4Meter::Initialize(std::int32_t AFenZi, std::int32_t AFenMu)
{
    FenZi = AFenZi;
    FenMu = AFenMu;
}

void TrecZvk4Meter::SetToDefault() { Initialize(4, 4); }

void TrecZvk4Meter::SetToInvalid() { Initialize(0, 0); }

void TrecZvk4Meter::Check()
{
    if (!IsValid())
        SetToDefault();
}

// FenZi 0 passes here, so 0/4 is a valid free beat, while 0/0 fails on FenMu.
bool TrecZvk4Meter::IsValid() const { return FenZi >= 0 && FenZi <= 99 && FenMu >= 1 && FenMu <= 9; }

bool TrecZvk4Meter::IsValidAndNonFreeBeat() const { return FenZi >= 1 && FenZi <= 99 && FenMu >= 1 && FenMu <= 9; }

bool TrecZvk4Meter::IsFreeBeat() const { return FenZi == 0; }

bool TrecZvk4Meter::Equal(std::int32_t AFenZi, std::int32_t AFenMu) const { return FenZi == AFenZi && FenMu == AFenMu; }

bool TrecZvk4Meter::Equal(const TrecZvk4Meter& Another) const { return *this == Another; }

bool TrecZvk4Meter::SameWith(const TrecZvk4Meter& Another) const { return *this == Another; }

bool TrecZvk4Meter::FenMuIs8() const { return FenMu == 8; }

bool TrecZvk4Meter::FenZiIs3Times() const { return FenMu > 0 && FenZi > 0 && FenZi % 3 == 0; }

bool TrecZvk4Meter::FenMuIs8AndFenZiIs3Times() const { return FenMu == 8 && FenZi > 0 && FenZi % 3 == 0; }

float TrecZvk4Meter::GetFullDV() const
{
    if (FenZi <= 0 || FenMu <= 0)
        return 0.0f;
    // 6/8 gives 0.75 * 4 = 3 quarter notes.
    return static_cast<float>(FenZi) / static_cast<float>(FenMu) * 4.0f;
}

float TrecZvk4Meter::GetDVPerBeat() const
{
    if (FenMu == 2)
        return 2.0f;
    if (FenMu == 8)
        return 0.5f;
    return 1.0f;
}

// Only x/8 meters can differ from a quarter: 6/8, 9/8 and 12/8 group three eighths (1.5), 3/8
// follows the current document option, and the rest, such as 5/8, group by single eighths.
float TrecZvk4Meter::GetDurationForDVGroup() const
{
    if (FenMu != 8)
        return 1.0f;
    if (FenZi == 6 || FenZi == 9 || FenZi == 12)
        return 1.5f;
    if (FenZi == 3)
        return DocOptions_Current().Param_SpecialMeter.bUCDVIs4thDotForMeter38 ? 1.5f : 0.5f;
    return 0.5f;
}

bool TrecZvk4Meter::DurationForDVGroupIs4th() const { return FloatEqual(GetDurationForDVGroup(), 1.0f, cGroupEps); }

bool TrecZvk4Meter::DurationForDVGroupIs4thDot() const { return FloatEqual(GetDurationForDVGroup(), 1.5f, cGroupEps); }

bool TrecZvk4Meter::DurationForDVGroupIs8th() const { return FloatEqual(GetDurationForDVGroup(), 0.5f, cGroupEps); }

TZvk4UCDV TrecZvk4Meter::GetUCDV() const
{
    if (DurationForDVGroupIs4th())
        return dvgiuc4th;
    if (DurationForDVGroupIs4thDot())
        return dvgiuc4thDot;
    if (DurationForDVGroupIs8th())
        return dvgiuc8th;
    return dvgiuc4th;
}

QString TrecZvk4Meter::ToABCString(bool bWithDaKuoHao) const
{
    const QString s = QString::number(FenZi) + QLatin1Char('/') + QString::number(FenMu);
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}

TTact TrecZvk4Meter::ToTact() const
{
    // FenZi 0 has no length, so a free beat is passed on as 1/4; 0/0 takes the same path.
    if (IsFreeBeat())
        return TTact::Create(1, 4);
    return TTact::Create(FenZi, FenMu);
}

QStringList TrecZvk4Meter::AllMetersList(bool bIncludeFreeBeat)
{
    QStringList list;
    list.reserve(cMeterCount);
    for (int i = 0; i < cMeterCount; ++i)
    {
        if (i == 0)
        {
            if (bIncludeFreeBeat)
                list.append(cFreeBeatText);
            continue;
        }
        list.append(Create(cMeterTable[i].FenZi, cMeterTable[i].FenMu).ToABCString(false));
    }
    return list;
}

int TrecZvk4Meter::IndexOf(std::int32_t AFenZi, std::int32_t AFenMu)
{
    for (int i = 0; i < cMeterCount; ++i)
        if (cMeterTable[i].FenZi == AFenZi && cMeterTable[i].FenMu == AFenMu)
            return i;
    return -1;
}

int TrecZvk4Meter::IndexOf() const { return IndexOf(FenZi, FenMu); }

// The text must match exactly: "4/4" gives 7, the free beat is found by its word and not as "0/4",
// and an unlisted text gives -1.
int TrecZvk4Meter::IndexOf(const QString& AText)
{
    return static_cast<int>(AllMetersList(true).indexOf(AText));
}

TrecZvk4Meter TrecZvk4Meter::FromIndex(int AIndex, bool bIncludeFreeBeat)
{
    const int count = bIncludeFreeBeat ? cMeterCount : cMeterCount - 1;
    if (AIndex < 0 || AIndex >= count)
        return Create(0, 0);
    // Without the free beat the list starts at table entry 1, so index 0 is 1/2 and index 6 is
    // 4/4. An index from IndexOf counts the free beat and needs bIncludeFreeBeat true.
    const int i = bIncludeFreeBeat ? AIndex : AIndex + 1;
    return Create(cMeterTable[i].FenZi, cMeterTable[i].FenMu);
}
