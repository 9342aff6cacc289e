#pragma once

#include "model/TZvk4SimpleBuffer.h"

#include <QList>
#include <QString>

#include <cstdint>

// Why paragraphs (one part each) cannot be combined into a full score: ErrorCode 1 to 7, -1
// when unset.
struct TZvk4SimpleBuffer::TrecCheckResultForParagraphesToSystems
{
    struct TrecMeasureCountNotSame
    {
        std::int32_t MeasureCountOfFirstParagraph = 0;
        std::int32_t ParagraphIndexOfErrorParagraph = -1;
        std::int32_t MeasureCountOfErrorParagraph = 0;
    };
    struct TrecMeasureDurationNotSame
    {
        std::int32_t MeasureOffsetWithinParagraph = -1;
        std::int32_t MeasureIndexOfFirstParagraph = -1;
        float MeasureDVSumOfFirstParagraph = 0.0f;
        std::int32_t ParagraphIndexOfErrorParagraph = -1;
        std::int32_t MeasureIndexOfErrorParagraph = -1;
        float MeasureDVSumOfErrorParagraph = 0.0f;
    };

    std::int32_t ErrorCode = -1;
    std::int32_t NonEmptyParagraphCount = 0;
    QList<std::int32_t> MeasureCountArray;
    TrecMeasureCountNotSame MeasureCountNotSameBetweenParagraphes;
    TrecMeasureDurationNotSame MeasureDurationNotSameBetweenParagraphes;

    void Initialize() { *this = TrecCheckResultForParagraphesToSystems(); }
    // The code's message; empty for a code without one.
    QString GetErrorMessage() const;
};
