#pragma once

#include "abcscanner/TQXRange.h"

#include <QString>

#include <cstdint>

// One volta bracket of the voice as the score model lays it out: its measures, its basic
// symbols (whole, or the parts on its first and last line when it crosses a line end), the
// height the arcs under it reach and whether it meets a neighbouring bracket.
struct TrecZvk4FangZiInfoItem
{
    TQXRange MeasureIndexRange = TQXRange::Invalid();
    QString Text_ABC;
    bool bWrap = false;
    TQXRange BasicIndexRange_Full = TQXRange::Invalid();
    TQXRange BasicIndexRange_Left = TQXRange::Invalid();
    // Invalid when the text asks for no part on the last line.
    TQXRange BasicIndexRange_Right = TQXRange::Invalid();
    bool bFangZiStartIsAtLineStart = false;
    bool bFangZiEndIsAtLineEnd = false;
    bool bFangZiStartWithOtherFangZiEndAtThisLine = false;
    bool bFangZiEndWithOtherFangZiStartAtThisLine = false;
    float ArcsTopAtLine_Full = 0.0f;
    float ArcsTopAtLine_Left = 0.0f;
    float ArcsTopAtLine_Right = 0.0f;
    std::int32_t AttachIndex_Full = -1;
    std::int32_t AttachIndex_Left = -1;
    std::int32_t AttachIndex_Right = -1;

    void SetToDefault() { *this = TrecZvk4FangZiInfoItem(); }
    // The first-line part of a wrapped bracket, else the whole bracket.
    std::int32_t GetAttachIndex() const { return bWrap ? AttachIndex_Left : AttachIndex_Full; }
    // The last-line part of a wrapped bracket, else the whole bracket.
    std::int32_t GetAttachIndex2() const { return bWrap ? AttachIndex_Right : AttachIndex_Full; }
};
