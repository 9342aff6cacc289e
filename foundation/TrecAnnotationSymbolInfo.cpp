/*
 * Restores the annotation mark defaults from the header's member initialisers.
 */
#include "foundation/TrecAnnotationSymbolInfo.h"

void TrecAnnotationSymbolInfo::SetToDefault()
{
    *this = TrecAnnotationSymbolInfo{};
}
