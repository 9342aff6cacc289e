#pragma once

#include <QString>

#include <cstdint>

// A badly placed barline.
struct TrecZvk4RulesCheckItem_Barline
{
    std::int32_t SymbolIndex = -1;
    std::int32_t Cause = 0;

    int GetScore() const;
    // The cause's text alone.
    QString GetDescript() const;

    friend bool operator==(const TrecZvk4RulesCheckItem_Barline&, const TrecZvk4RulesCheckItem_Barline&) = default;
};
