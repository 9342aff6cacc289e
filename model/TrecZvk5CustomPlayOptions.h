#pragma once

#include "symbols/TrecZvk5RepeatRangeArray.h"

// The play order a song stores for itself, in the song's system measures.
struct TrecZvk5CustomPlayOptions
{
    TrecZvk5RepeatRangeArray PlayOrder;
};
