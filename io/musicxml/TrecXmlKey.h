#pragma once

#include <QString>

// A key read from a file: the fifths of its signature (-7..7) and whether it is minor.
struct TrecXmlKey
{
    static constexpr int InvalidFifths = 99;

    int fifths = InvalidFifths;
    bool minor = false;

    bool IsValid() const { return fifths >= -7 && fifths <= 7; }
    void SetToDefault()
    {
        fifths = 0;
        minor = false;
    }
    void SetToInvalid()
    {
        fifths = InvalidFifths;
        minor = false;
    }
    // "1=bE" by the fifths (the mode is not written), in braces when asked; empty when invalid.
    QString ToABCText(bool bWithDaKuoHao) const;
    bool operator==(const TrecXmlKey&) const = default;
};
