#pragma once

#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"

#include <QPoint>

#include <cstdint>

// What lies under a point of the score panel: page, title item, line and the symbols of the
// three arrays hit there, with their document-text ranges; -1 or invalid for none.
struct TrecZvk4BufferPos
{
    QPoint DevicePos{0, 0};
    bool bAtTitleBlock = false;
    std::int32_t TitleItemIndex = -1;
    std::int32_t PageIndex = -1;
    std::int32_t LineIndex = -1;
    std::int32_t MeasureIndex = -1;
    std::int32_t BasicIndex = -1;
    std::int32_t AttachIndex = -1;
    std::int32_t PageSymbolIndex = -1;
    TGPPointF PosAtPage{-1.0f, -1.0f};
    TQXRange ABCTextRange_Basic = TQXRange::Invalid();
    TQXRange ABCTextRange_Attach = TQXRange::Invalid();
    TQXRange ABCTextRange_Page = TQXRange::Invalid();

    void SetToDefault() { *this = TrecZvk4BufferPos(); }
};
