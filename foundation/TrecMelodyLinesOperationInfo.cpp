/*
 * Restores the parameters by assigning a freshly constructed record over them.
 */
#include "foundation/TrecMelodyLinesOperationInfo.h"

void TrecMelodyLinesOperationInfo::SetToDefault()
{
    *this = TrecMelodyLinesOperationInfo{};
}
