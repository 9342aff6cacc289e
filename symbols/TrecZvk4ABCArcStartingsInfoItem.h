#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk4ArcABCInfo.h"

#include <QList>

#include <cstdint>

// One arc start written before a note; depth 0 is the one nearest the pitch.
struct TrecZvk4ABCArcStartingsInfoItem
{
    std::int32_t Depth = 0;
    TrecZvk4ArcABCInfo ABCInfo;
    TQXRange TextRange;

    friend bool operator==(const TrecZvk4ABCArcStartingsInfoItem&, const TrecZvk4ABCArcStartingsInfoItem&) = default;
};

using TZvk4ABCArcStartingsInfoItems = QList<TrecZvk4ABCArcStartingsInfoItem>;
