/*
 * Scores crowded verses low: 7 lyrics in 2 verses average 3.5, round to 4 and give 60.
 */
#include "model/TrecZvk4RulesCheckItem_LyricVerseSize.h"

#include <algorithm>
#include <cmath>

int TrecZvk4RulesCheckItem_LyricVerseSize::GetScore() const
{
    if (VerseCount < 2)
        return 0;
    const int PerVerse = int(std::nearbyint(double(LyricCount) / double(VerseCount)));
    return std::max(0, 100 - 10 * PerVerse);
}
