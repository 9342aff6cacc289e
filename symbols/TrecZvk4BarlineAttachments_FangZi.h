#pragma once

#include <QString>

// The volta bracket text that a barline written in the voice may start.
struct TrecZvk4BarlineAttachments_FangZi
{
    bool bWithFangZi = false;
    QString FangZiText; // kept without blanks

    void SetToDefault();
    void Initialize(const QString& AFangZiText);
    void Check();
    // "[" and the text with a volta, else empty.
    QString ToABCText() const;

    friend bool operator==(const TrecZvk4BarlineAttachments_FangZi&,
                           const TrecZvk4BarlineAttachments_FangZi&) = default;
};
