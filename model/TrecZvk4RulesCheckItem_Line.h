#pragma once

#include <QString>

#include <cstdint>

// A line end: bit 0 no barline, bit 1 not justified, bit 2 locked spacing.
struct TrecZvk4RulesCheckItem_Line
{
    std::int32_t LineIndex = -1;
    float Extra = 0.0f;
    std::int32_t Cause = 0;

    int GetScore() const;
    QString GetDescription() const;

    friend bool operator==(const TrecZvk4RulesCheckItem_Line&, const TrecZvk4RulesCheckItem_Line&) = default;
};
