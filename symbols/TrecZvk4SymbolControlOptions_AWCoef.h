#pragma once

#include "symbols/TrecZvk4PureNoteOptions.h"

#include <QString>

// The greatest spacing coefficient a symbol keeps, in digit widths: a mistyped locked value
// cannot push the rest of the score out of reach.
inline constexpr float cZvk4MaxAWCoef = 64.0f;

// A coefficient kept within -cZvk4MaxAWCoef..cZvk4MaxAWCoef; 0 when not finite.
float ClampAWCoef(float AValue);

// The advance-width coefficient of one symbol (0 = automatic) and its locked dash spacing.
struct TrecZvk4SymbolControlOptions_AWCoef
{
    float AWCoef = 0.0f;
    TRightLineSpacingCoefArray RightLineSpacingCoefArray{};

    void SetToDefault();
    void InitializeToAuto() { SetToDefault(); }
    void Unlock() { SetToDefault(); }
    void InitializeToLock(float AAWCoef) { AWCoef = ClampAWCoef(AAWCoef); }
    void LockTo(float NewAWCoef) { AWCoef = ClampAWCoef(NewAWCoef); }
    void UnlockAWCoef() { AWCoef = 0.0f; }
    void UnlockRightLineSpacing() { RightLineSpacingCoefArray.fill(0.0f); }

    bool AWCoefIsLocked() const { return AWCoef != 0.0f; }
    bool RightLineSpacingCoefIsLocked() const { return RightLineSpacingCoefArray[0] != 0.0f; }
    bool RightLineSpacingCoefIsAllZero() const;
    bool IsDefault() const { return !AWCoefIsLocked() && !RightLineSpacingCoefIsLocked(); }

    // 0 unlocks everything; a locked coefficient scales a locked dash spacing with it.
    void ChangeAWCoef(float Value);
    void Zoom(float Factor);

    // "0" when default; else "%.3f", and with locked dash spacing "(" seven values ")".
    QString ToABCText() const;

    friend bool operator==(const TrecZvk4SymbolControlOptions_AWCoef&,
                           const TrecZvk4SymbolControlOptions_AWCoef&) = default;
};
