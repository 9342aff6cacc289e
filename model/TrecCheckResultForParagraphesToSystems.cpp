/*
 * Turns the stored ErrorCode into a Chinese message for the user. Codes 4 and 5 add figures from
 * the result's other fields, so those must be filled in before the message is asked for; the other
 * messages are fixed texts.
 */
#include "model/TrecCheckResultForParagraphesToSystems.h"

QString TZvk4SimpleBuffer::TrecCheckResultForParagraphesToSystems::GetErrorMessage() const
{
    switch (ErrorCode)
    {
    case 1:
        return QStringLiteral("分谱合成总谱，要求选区内至少要有2个分谱(每个非空段落视做1个分谱)。\r\n\r\n"
                              "敲回车键，将会插入回车符，将会强制换行，结束本段，开始新段。\r\n"
                              "开启辅助信息，将会看到回车符(弯曲的蓝色箭头)。回车符必然位于行末。");
    case 2:
        return QStringLiteral("分谱合成总谱，要求选区内不能包含多声部。");
    case 3:
        return QStringLiteral("分谱合成总谱，要求选区内不能包含空行。");
    case 4:
    {
        QString Counts;
        for (const std::int32_t Count : MeasureCountArray)
            Counts += QString::number(Count) + QStringLiteral(", ");
        // The same count fills both places, because every non-empty paragraph is taken as one
        // part. Each arg call replaces the lowest-numbered place still left, first %1, then %2.
        const QString Detail = QStringLiteral("目前，选区内共有%1个非空段落，将会视作%2个分谱。\r\n各个分谱的小节数量分别是：")
                                   .arg(NonEmptyParagraphCount)
                                   .arg(NonEmptyParagraphCount) +
                               Counts;
        return QStringLiteral("分谱合成总谱，要求选区内各段的小节数量相同。\r\n\r\n") + Detail;
    }
    case 5:
    {
        const TrecMeasureDurationNotSame& d = MeasureDurationNotSameBetweenParagraphes;
        // Stored indexes start at 0 and are shown from 1, so offset 2 reads as measure 3. The
        // single arg call fills %1 to %7 in argument order, so the list must keep to the order of
        // the text. The offset is passed twice because the two measures compared stand at the same
        // place in their paragraphs.
        return QStringLiteral("分谱合成总谱，要求选区内各段的对应小节的时值相同。\r\n\r\n具体错误信息：\r\n"
                              "选区内的第1段的第%1小节(总第%2小节)，其时值为%3拍(4th)，\r\n"
                              "而选区内的第%4段的第%5小节(总第%6小节)，其时值为%7拍(4th)。")
            .arg(QString::number(d.MeasureOffsetWithinParagraph + 1),
                 QString::number(d.MeasureIndexOfFirstParagraph + 1),
                 QString::number(d.MeasureDVSumOfFirstParagraph, 'f', 2),
                 QString::number(d.ParagraphIndexOfErrorParagraph + 1),
                 QString::number(d.MeasureOffsetWithinParagraph + 1),
                 QString::number(d.MeasureIndexOfErrorParagraph + 1),
                 QString::number(d.MeasureDVSumOfErrorParagraph, 'f', 2));
    }
    case 6:
        return QStringLiteral("分谱合成总谱，要求选区内各段的末尾必须有小节线。");
    case 7:
        return QStringLiteral("分谱合成总谱，要求选区内各段的开头符号必须是相同的类型(比如都是音符，或者都是拍号，之类)。");
    default:
        return QString();
    }
}
