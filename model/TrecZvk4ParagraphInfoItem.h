#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk4SymbolReturnPrivateOptions.h"

// One paragraph: a run of basic symbols up to and including a line break.
struct TrecZvk4ParagraphInfoItem
{
    TQXRange BasicIndexRange = TQXRange::Invalid();   // closing line break included
    TQXRange MeasureIndexRange = TQXRange::Invalid(); // invalid for a lone line break
    TQXRange LineIndexRange = TQXRange::Invalid();    // invalid until lines exist
    TrecZvk4SymbolReturnPrivateOptions Options;       // defaults without a closing line break
};
