#pragma once

#include <QList>

#include <cstdint>

// One volta of a song: where it starts, the passes it is played in and its sign's place in the
// repeat-sign array.
struct TrecZvk5FangZiInfoItem
{
    std::int32_t SystemMeasure_Start = -1;
    QList<std::int32_t> VerseNumberArray;
    std::int32_t ItemIndexOfRepeatSymbolArray = -1;

    bool IsInvalid() const { return SystemMeasure_Start < 0 || ItemIndexOfRepeatSymbolArray < 0; }
    void SetToInvalid() { *this = TrecZvk5FangZiInfoItem(); }
    int GetMaxVerseNumber() const;
    bool IncludeVerseNumber(int n) const { return VerseNumberArray.contains(n); }
    // Exactly the one number n.
    bool IsVerseNumber(int n) const { return VerseNumberArray.size() == 1 && VerseNumberArray.at(0) == n; }
    // Exactly a and b, in this order.
    bool IsVerseNumber2(int a, int b) const
    {
        return VerseNumberArray.size() == 2 && VerseNumberArray.at(0) == a && VerseNumberArray.at(1) == b;
    }
    bool WithVerseNumber() const { return !IsInvalid() && !VerseNumberArray.isEmpty(); }
};
