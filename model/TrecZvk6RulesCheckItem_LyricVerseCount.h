#pragma once

#include <cstdint>

// A verse line that holds several verses.
struct TrecZvk6RulesCheckItem_LyricVerseCount
{
    std::int32_t VerseIndex = -1;
    float Extra = 0.0f;
    std::int32_t Cause = 0;

    int GetScore() const { return 50; }

    friend bool operator==(const TrecZvk6RulesCheckItem_LyricVerseCount&, const TrecZvk6RulesCheckItem_LyricVerseCount&) = default;
};
