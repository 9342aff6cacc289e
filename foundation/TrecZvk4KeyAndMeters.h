#pragma once

#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4Meter.h"

#include <QList>
#include <QString>

// A key with its meters in writing order (several meters alternate).
struct TrecZvk4KeyAndMeters
{
    TrecZvk4KeySignature Key;
    QList<TrecZvk4Meter> Meters;

    void SetToDefault();
    void SetToInvalid();
    void InitializeFromKeyAndMeter(const TrecZvk4KeySignature& aKey, const TrecZvk4Meter& aMeter);

    // At least one meter is valid.
    bool MetersIsValid() const;
    bool IsValid() const;
    bool IsValid2() const;
    bool IsOnlyKey() const;

    // Key, then the meters joined with ","; the comma stays when there is no valid key.
    QString ToABCString(bool bWithDaKuoHao) const;
};
