#pragma once

#include "foundation/TZvk4UCDV.h"
#include "foundation/TTact.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// A time signature FenZi/FenMu. FenZi 0 is the free beat; 0/0 is invalid.
struct TrecZvk4Meter
{
    std::int32_t FenZi = 4;
    std::int32_t FenMu = 4;

    // Number of entries in the table of offered meters; entry 0 is the free beat.
    static constexpr int cMeterCount = 20;

    static TrecZvk4Meter Create(std::int32_t AFenZi, std::int32_t AFenMu);
    void Initialize(std::int32_t AFenZi, std::int32_t AFenMu);
    void SetToDefault();
    void SetToInvalid();
    // An invalid meter becomes 4/4.
    void Check();

    bool IsValid() const;
    bool IsValidAndNonFreeBeat() const;
    bool IsFreeBeat() const;
    bool Equal(std::int32_t AFenZi, std::int32_t AFenMu) const;
    bool Equal(const TrecZvk4Meter& Another) const;
    bool SameWith(const TrecZvk4Meter& Another) const;
    bool FenMuIs8() const;
    bool FenZiIs3Times() const;
    bool FenMuIs8AndFenZiIs3Times() const;

    // Quarter notes in a full measure; 0 for a free beat.
    float GetFullDV() const;
    float GetDVPerBeat() const;
    // Quarter notes in one group of the duration grouping.
    float GetDurationForDVGroup() const;
    bool DurationForDVGroupIs4th() const;
    bool DurationForDVGroupIs4thDot() const;
    bool DurationForDVGroupIs8th() const;
    TZvk4UCDV GetUCDV() const;

    // "%d/%d", in braces when asked.
    QString ToABCString(bool bWithDaKuoHao) const;
    TTact ToTact() const;

    static QStringList AllMetersList(bool bIncludeFreeBeat);
    static int IndexOf(std::int32_t AFenZi, std::int32_t AFenMu);
    int IndexOf() const;
    // Position of the text in the list with the free beat.
    static int IndexOf(const QString& AText);
    // An index into the list with or without the free beat; out of range gives the invalid meter.
    static TrecZvk4Meter FromIndex(int AIndex, bool bIncludeFreeBeat);

    friend bool operator==(const TrecZvk4Meter& a, const TrecZvk4Meter& b)
    {
        return a.FenZi == b.FenZi && a.FenMu == b.FenMu;
    }
    friend bool operator!=(const TrecZvk4Meter& a, const TrecZvk4Meter& b) { return !(a == b); }
};
