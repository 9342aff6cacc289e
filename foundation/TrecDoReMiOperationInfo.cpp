/*
 * Puts the sol-fa parameters, syllables included, back to their declared initial values.
 */
#include "foundation/TrecDoReMiOperationInfo.h"

void TrecDoReMiOperationInfo::SetToDefault()
{
    *this = TrecDoReMiOperationInfo{};
}
