#pragma once

#include <QString>

#include <array>

// The passes 1 to 9 through a repeat in which a playback instruction applies.
// No pass set is invalid; all set means any pass.
struct TrecPassIndex
{
    std::array<bool, 9> Value{};

    void InitializeAll(bool aValue) { Value.fill(aValue); }
    void InitializeToInvalid() { InitializeAll(false); }
    void SetToInvalid() { InitializeAll(false); }
    void InitializeToAny() { InitializeAll(true); }
    void SetToAny() { InitializeAll(true); }
    // Ignored outside 0..8.
    void Initialize(int aIndex, bool aValue);
    void SetToSinglePass(int APassIndex);
    void Add(int APassIndex);

    bool IsValid() const;
    bool IsAny() const;
    bool Include(int APassIndex) const;

    // "" when invalid, "-1" for any pass, else the pass numbers in increasing order ("13").
    QString ToABCText() const;
    // "" and invalid for an empty text; "0" and "-1" any pass; else each digit 1..9 sets its pass.
    void FromABCText(const QString& ABCText);
    // "" when invalid or any.
    QString ToHMIText() const;
};
