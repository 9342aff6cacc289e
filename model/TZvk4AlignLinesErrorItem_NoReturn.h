#pragma once

#include <cstdint>

// A line of the selection without a return (or without a barline at its end): its document
// index and its position among the selected lines; -1 when unset.
struct TZvk4AlignLinesErrorItem_NoReturn
{
    std::int32_t Line_WithinDocument = -1;
    std::int32_t Line_WithinSelection = -1;

    void SetToInvalid() { *this = TZvk4AlignLinesErrorItem_NoReturn(); }
    bool IsValid() const { return Line_WithinDocument >= 0; }
};

using TZvk4AlignLinesErrorItem_NoBarlineAtEnd = TZvk4AlignLinesErrorItem_NoReturn;
