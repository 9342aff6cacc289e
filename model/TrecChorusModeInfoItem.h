#pragma once

#include "abcscanner/TQXRange.h"

#include <QString>

// One stretch of a line sung under one part name in chorus mode.
struct TrecChorusModeInfoItem
{
    TQXRange BasicIndexRange;
    QString PartName;
    int LineIndex = -1;

    bool IsValid() const { return BasicIndexRange.IsNonEmpty() && !PartName.isEmpty() && LineIndex >= 0; }
    bool IncludeNote(int n) const { return n >= 0 && IsValid() && BasicIndexRange.Include(n); }
};
