#pragma once

#include <QString>

#include <cstdint>

// A large leap (cause 0), a rest with extension lines (1) or grace notes far from their note (2).
struct TrecZvk4RulesCheckItem_Note
{
    std::int32_t SymbolIndex = -1;
    std::int32_t Extra = 0;
    std::int32_t Cause = 0;

    int GetScore() const;
    QString GetDescription() const;

    friend bool operator==(const TrecZvk4RulesCheckItem_Note&, const TrecZvk4RulesCheckItem_Note&) = default;
};
