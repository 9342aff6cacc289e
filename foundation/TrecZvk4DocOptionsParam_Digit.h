#pragma once

#include "foundation/TZvk4DigitFace.h"

// The normal note digit: face, height in millimetres and width / height.
struct TrecZvk4DocOptionsParam_Digit
{
    TZvk4DigitFace Face = dfFace0;
    float Height = 3.0f;
    float WHRatio = 0.8f;

    void SetToDefault();
    float GetWidth() const;
    bool IsScript() const;
    // Positive, finite height and ratio.
    bool IsValid() const;
    // Setters for values read from document text: a value that is not positive and finite is
    // refused and the current one kept.
    bool SetHeightIfValid(float AHeight);
    bool SetWHRatioIfValid(float AWHRatio);
};
