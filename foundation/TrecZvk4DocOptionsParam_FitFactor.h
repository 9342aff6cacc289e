#pragma once

// Stretch limits when lines and pages are justified.
struct TrecZvk4DocOptionsParam_FitFactor
{
    float MaxFactorForFitWidth = 3.0f;
    bool bFitWidthForLastLine = true;
    float MaxFactorForFitHeight = 2.0f;
    bool bFitHeightForLastPage = true;

    void SetToDefault();
};
