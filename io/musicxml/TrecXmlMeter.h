#pragma once

#include <QString>

// A time signature read from a file: FenZi beats of the note 1/FenMu.
struct TrecXmlMeter
{
    int FenZi = 0;
    int FenMu = 0;

    bool IsValid() const { return FenZi >= 1 && FenMu >= 1; }
    void SetToDefault()
    {
        FenZi = 4;
        FenMu = 4;
    }
    void SetToInvalid()
    {
        FenZi = 0;
        FenMu = 0;
    }
    // "4/4", with a blank on either side when asked; empty when invalid.
    QString ToABCText(bool bWithSpace) const;
    bool operator==(const TrecXmlMeter&) const = default;
};
