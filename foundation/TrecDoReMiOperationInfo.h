#pragma once

#include "platform/GPTypes.h"

#include <QString>

#include <array>

// Parameters of writing sol-fa syllables under the notes of a selection.
struct TrecDoReMiOperationInfo
{
    float PosCoefY = -2.0f;
    float ScaleX = 0.8f;
    float ScaleY = 1.0f;
    bool bOcupyHorz = true;
    bool bOcupyVert = true;
    bool bLyricMoveDown = true;
    bool bAutoColor = false;
    TGPColor Color = 0xFF008000u;
    bool bWithOctaveNumber = false;
    // The syllables of the degrees 1 to 7.
    std::array<QString, 7> TextArray{QStringLiteral("do"), QStringLiteral("re"), QStringLiteral("mi"),
                                     QStringLiteral("fa"), QStringLiteral("sol"), QStringLiteral("la"),
                                     QStringLiteral("si")};

    void SetToDefault();
};
