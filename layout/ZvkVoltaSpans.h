#pragma once

#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"

class TZvk4SimpleBuffer;
class TZvk4SymbolFangZi;
struct TrecZvk4FangZiInfoItem;

// The plain rule a volta bracket draws over a line it passes over without a part of its own
// there. The vertical layout makes room for it and the page drawing draws it, both from here.

// The bracket of the voice that passes over the whole of a line without a part of its own there;
// nullptr when none. Only a bracket whose first part runs to its line's end and whose last part
// starts at its line's start passes over the lines between: a part shortened to a measure or two
// leaves them out.
const TrecZvk4FangZiInfoItem* VoltaPassingOver(const TZvk4SimpleBuffer& M, const TQXRange& ALine);

// The rule over a line, in the line's coordinates: y is relative to the line's baseline (the y
// of its symbols), x is absolute.
struct TZvkVoltaRule
{
    TZvk4SymbolFangZi* FirstPart = nullptr; // gives the rule its pen and colour
    float y = 0.0f;                         // the rule
    float Top = 0.0f;                       // the room it takes, as its first part's box takes over its line
    float Bottom = 0.0f;
    float x0 = 0.0f;
    float x1 = 0.0f;
    float Thickness = 0.0f;
};

// The rule over line ALineIndex at its first part's height over its own line, from the line's
// first symbol to its last; false when no bracket passes over the line.
bool VoltaRuleOverLine(TZvk4SimpleBuffer& M, int ALineIndex, TZvkVoltaRule& ARule);
