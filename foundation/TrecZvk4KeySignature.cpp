/*
 * Converts a key between its letter form, its text and a semitone offset from C. ToKey12 and
 * FromKey12 use separate tables, so a round trip keeps the pitch class but may change the
 * spelling: D flat gives 1, which comes back as C sharp. The conversions from a key test IsValid
 * first, because MainKey indexes the tables directly.
 */
#include "foundation/TrecZvk4KeySignature.h"

namespace {

constexpr char cKeyLetters[7] = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};
constexpr std::int32_t cKeySemitones[7] = {0, 2, 4, 5, 7, 9, 11};

struct TKey12Entry
{
    std::int32_t MainKey;
    std::int32_t Accidental;
};

// Spelling of each semitone above C.
constexpr TKey12Entry cKey12Table[12] = {
    {0, 0}, {0, 1}, {1, 0}, {2, -1}, {2, 0}, {3, 0}, {3, 1}, {4, 0}, {5, -1}, {5, 0}, {6, -1}, {6, 0},
};

} // namespace

void TrecZvk4KeySignature::SetToDefault()
{
    MainKey = 0;
    Accidental = 0;
    bWithOneIs = true;
    DigitWithinOneIs = 1;
    OctaveShift = 0;
}

void TrecZvk4KeySignature::SetToInvalid()
{
    MainKey = -1;
    Accidental = 0;
    bWithOneIs = false;
    DigitWithinOneIs = 0;
    OctaveShift = 0;
}

bool TrecZvk4KeySignature::IsValid() const { return MainKey >= 0 && MainKey <= 6; }

bool TrecZvk4KeySignature::IsKeyChange() const { return IsValid() && bWithOneIs; }

bool TrecZvk4KeySignature::SameWith(const TrecZvk4KeySignature& Another) const
{
    return MainKey == Another.MainKey && Accidental == Another.Accidental && OctaveShift == Another.OctaveShift;
}

QString TrecZvk4KeySignature::ToABCString_Simple() const
{
    if (!IsValid())
        return QString();
    QString s;
    if (Accidental < 0)
        s += QLatin1Char('b');
    else if (Accidental > 0)
        s += QLatin1Char('#');
    s += QLatin1Char(cKeyLetters[MainKey]);
    return s;
}

QString TrecZvk4KeySignature::ToABCString(bool bWithDaKuoHao) const
{
    if (!IsValid())
        return QString();
    QString s = ToABCString_Simple();
    if (bWithOneIs)
    {
        // A digit outside 1..7 is written as 1.
        const std::int32_t digit = (DigitWithinOneIs >= 1 && DigitWithinOneIs <= 7) ? DigitWithinOneIs : 1;
        s = QString::number(digit) + QLatin1Char('=') + s;
        if (OctaveShift > 0)
            s += QLatin1Char('g');
        else if (OctaveShift < 0)
            s += QLatin1Char('d');
    }
    if (bWithDaKuoHao)
        s = QLatin1Char('{') + s + QLatin1Char('}');
    return s;
}

std::int32_t TrecZvk4KeySignature::ToKey12() const
{
    if (!IsValid())
        return 0;
    std::int32_t k = cKeySemitones[MainKey];
    if (Accidental < 0)
        k -= 1;
    else if (Accidental > 0)
        k += 1;
    // Folds the highest keys below C, so that the value is within -2..9 before the octave shift: B
    // is 11 and becomes -1, while A stays 9.
    if (k > 9)
        k -= 12;
    if (OctaveShift > 0)
        k += 12;
    else if (OctaveShift < 0)
        k -= 12;
    return k;
}

void TrecZvk4KeySignature::FromKey12(std::int32_t AKey)
{
    SetToDefault();
    // Adding 60 keeps the remainder non-negative for keys from -60 up: -3 gives 57 % 12 = 9, which
    // is A. The 64-bit sum cannot overflow. A negative remainder would index before the table, so
    // such a key stays at the default C.
    const std::int64_t r = (std::int64_t(AKey) + 60) % 12;
    if (r < 0)
        return;
    MainKey = cKey12Table[r].MainKey;
    Accidental = cKey12Table[r].Accidental;
}
