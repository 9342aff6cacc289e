/*
 * Finds the highest pass number of a volta; no numbers give 0.
 */
#include "model/TrecZvk5FangZiInfoItem.h"

#include <algorithm>

int TrecZvk5FangZiInfoItem::GetMaxVerseNumber() const
{
    return VerseNumberArray.isEmpty() ? 0 : *std::max_element(VerseNumberArray.begin(), VerseNumberArray.end());
}
