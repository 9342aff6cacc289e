#pragma once

#include <QString>

#include <cstdint>

// A brace away from its automatic place (cause 0) or a straight bracket (cause 1).
struct TrecZvk4RulesCheckItem_Brace
{
    std::int32_t SymbolIndex = -1;
    float Extra = 0.0f;
    std::int32_t Cause = 0;

    int GetScore() const;
    // "text. (number) +score"; the text is empty for an unknown cause.
    QString GetDescription() const;

    friend bool operator==(const TrecZvk4RulesCheckItem_Brace&, const TrecZvk4RulesCheckItem_Brace&) = default;
};
