#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TZvk4Articulation.h"

#include <QList>

// An articulation written with a note and the range of its name.
struct TrecZvk4ArticulationInfoItem
{
    TZvk4Articulation Articulation = mfsaDunYin;
    TQXRange TextRange;

    void Initialize(TZvk4Articulation AArticulation, const TQXRange& ATextRange)
    {
        Articulation = AArticulation;
        TextRange = ATextRange;
    }

    friend bool operator==(const TrecZvk4ArticulationInfoItem&, const TrecZvk4ArticulationInfoItem&) = default;
};

using TZvk4ArticulationInfoItems = QList<TrecZvk4ArticulationInfoItem>;
