/*
 * Resets, tests and prints a key together with its meters; one valid half is enough for the pair
 * to count as valid, and the text joins the ToABCString of both halves.
 */
#include "foundation/TrecZvk4KeyAndMeters.h"

void TrecZvk4KeyAndMeters::SetToDefault()
{
    Key.SetToDefault();
    Meters.clear();
}

void TrecZvk4KeyAndMeters::SetToInvalid()
{
    Key.SetToInvalid();
    Meters.clear();
}

void TrecZvk4KeyAndMeters::InitializeFromKeyAndMeter(const TrecZvk4KeySignature& aKey, const TrecZvk4Meter& aMeter)
{
    Key = aKey;
    Meters = {aMeter};
}

bool TrecZvk4KeyAndMeters::MetersIsValid() const
{
    for (const TrecZvk4Meter& m : Meters)
        if (m.IsValid())
            return true;
    return false;
}

bool TrecZvk4KeyAndMeters::IsValid() const { return MetersIsValid() || Key.IsValid(); }

// Stricter than IsValid: a key without "1=" does not count here.
bool TrecZvk4KeyAndMeters::IsValid2() const { return MetersIsValid() || Key.IsKeyChange(); }

// With an empty list IsValid can only hold through the key, so this means a valid key and no
// meters.
bool TrecZvk4KeyAndMeters::IsOnlyKey() const { return IsValid() && Meters.isEmpty(); }

QString TrecZvk4KeyAndMeters::ToABCString(bool bWithDaKuoHao) const
{
    const QString keyPart = Key.IsValid() ? Key.ToABCString(false) : QString();
    QStringList meterTexts;
    meterTexts.reserve(Meters.size());
    for (const TrecZvk4Meter& m : Meters)
        meterTexts.append(m.ToABCString(false));
    const QString meterPart = meterTexts.join(QLatin1Char(','));
    // 1=C with 2/4 and 3/4 gives "1=C,2/4,3/4".
    QString s = meterPart.isEmpty() ? keyPart : keyPart + QLatin1Char(',') + meterPart;
    if (bWithDaKuoHao)
        s = QLatin1Char('{') + s + QLatin1Char('}');
    return s;
}
