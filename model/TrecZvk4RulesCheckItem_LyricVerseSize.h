#pragma once

#include <cstdint>

// How many verses have lyrics and how many lyrics they hold together.
struct TrecZvk4RulesCheckItem_LyricVerseSize
{
    std::int32_t VerseCount = 0;
    std::int32_t LyricCount = 0;

    // 0 below two verses; else 100 less 10 per lyric a verse holds on average, not below 0.
    int GetScore() const;

    friend bool operator==(const TrecZvk4RulesCheckItem_LyricVerseSize&, const TrecZvk4RulesCheckItem_LyricVerseSize&) = default;
};
