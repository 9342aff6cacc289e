/*
 * Words the findings of the line check in Chinese. The flags are tested in a fixed order and the
 * first one set decides the message, so a result with several findings reports just one. Each
 * branch reads the detail fields that belong to its flag.
 */
#include "model/TrecCheckResult_AlignSystemLines.h"

QString TrecCheckResult_AlignSystemLines::GetErrMsg() const
{
    QString Result;
    if (Has(alaslNotSameMeasureCount))
    {
        Result = QStringLiteral("多声部操作发现错误：各行小节数量不同。\r\n\r\n选区内共有%1行，各行的小节数量分别是：\r\n")
                     .arg(NonEmptyLineCount);
        for (const std::int32_t Count : NotSameMeasureCount_MeasureCountArray)
            Result += QString::number(Count) + QStringLiteral(", ");
    }
    else if (Has(alaslNotSameMeasureDVSum))
    {
        // The index counts from 0 and is shown from 1: index 4 reads as measure 5.
        Result = QStringLiteral("多声部操作发现错误：各行对应小节时值不同。\r\n\r\n选区内各行第%1小节的时值不同，具体数值分别是：\r\n")
                     .arg(NotSameMeasureDVSum_MeasureIndex + 1);
        for (const float Sum : NotSameMeasureDVSum_DVSumArray)
            Result += QString::number(Sum, 'f', 2) + QStringLiteral("拍, ");
        Result += QStringLiteral("\r\n\r\n开启辅助信息，注意带有红色序号的小节。");
    }
    else if (Has(alaslNotSameSymbolTypeAtStart))
    {
        Result = QStringLiteral("多声部操作发现错误：各行的行首符号类型不同。\r\n\r\n选区内共有%1行，各行的行首符号类型分别是：\r\n")
                     .arg(NonEmptyLineCount);
        for (const QString& Name : NotSameSymbolTypeAtStart_SymbolTypeArray)
            Result += Name + QStringLiteral(", ");
    }
    else if (Has(alaslNoBarlineAtEnd))
        Result = QStringLiteral("多声部操作发现错误：第%1行的行末缺少小节线。").arg(NoBarlineAtEnd_FirstLine + 1);
    return Result;
}
