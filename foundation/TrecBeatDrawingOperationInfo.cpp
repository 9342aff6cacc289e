/*
 * Puts the beat-drawing parameters back to the initial values their declarations give.
 */
#include "foundation/TrecBeatDrawingOperationInfo.h"

void TrecBeatDrawingOperationInfo::SetToDefault()
{
    *this = TrecBeatDrawingOperationInfo{};
}
