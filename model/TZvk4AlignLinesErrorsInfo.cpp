/*
 * Turns the recorded alignment errors into one message for the user. The kinds in Types are tested
 * in a fixed order and the first match returns, so the order of the tests is the priority of the
 * messages. Where a kind has a detail record, its numbers are put into the text, so whoever
 * includes such a kind must fill its record too.
 */
#include "model/TZvk4AlignLinesErrorsInfo.h"

#include "model/TZvk4SimpleBuffer.h"

namespace
{

QString Num(int AValue)
{
    return QString::number(AValue);
}

} // namespace

// The records are reset along with the kinds, so no line numbers of an earlier check survive into
// the next one.
void TZvk4AlignLinesErrorsInfo::SetToEmpty()
{
    Types.reset();
    Data_NoReturn.SetToInvalid();
    Data_NoBarlineAtEnd.SetToInvalid();
    Data_NotSameSymbolTypeAtStart.SetToInvalid();
    Data_NotSameMeasureCount.SetToInvalid();
    Data_NotSameMeasureDVSum.SetToInvalid();
}

QString TZvk4AlignLinesErrorsInfo::GetErrorsMessage() const
{
    const QString CRLF = QStringLiteral("\r\n");
    if (Has(alrNoSelection) || Has(alrFirstLineIsEmpty) || Has(alrNoEnoughLines) || Has(alrNotSamePage))
        return QStringLiteral("请选中声部组内各行(至少2行).\r\n\r\n假设有4个声部，请选中4行.\r\n\r\n"
                              "同时需要注意：选区开头不能是空行，并且选区不能跨页！") +
               CRLF;
    if (Has(alrJustifyHorz))
        return QStringLiteral("错误：选区内存在两端对齐的段落.\r\n\r\n注意：“两端对齐”按钮一定要松开(快捷键是F10).") +
               CRLF;
    // Tested before the symbol type at the line start, although the enum lists that kind first:
    // with both present, only the measure counts are reported.
    if (Has(alrNotSameMeasureCount))
    {
        const TZvk4AlignLinesErrorItem_NotSameMeasureCount& d = Data_NotSameMeasureCount;
        return QStringLiteral("错误：选区内各行的小节数量不完全相同.") +
               QStringLiteral("\r\n详细信息：\r\n1#: 选区内第%1行(总第%2行)，其小节数量：%3个.\r\n"
                              "2#: 选区内第%4行(总第%5行)，其小节数量：%6个.")
                   .arg(Num(d.Line_WithinSelection_One + 1), Num(d.Line_WithinDocument_One + 1), Num(d.Count_One),
                        Num(d.Line_WithinSelection_Another + 1), Num(d.Line_WithinDocument_Another + 1),
                        Num(d.Count_Another)) +
               CRLF;
    }
    if (Has(alrNotSameMeasureDVSum))
    {
        const TZvk4AlignLinesErrorItem_NotSameMeasureDVSum& d = Data_NotSameMeasureDVSum;
        // The arg overload for several strings takes at most nine, so the tenth value goes in
        // through a second call, which fills %10 as the only placeholder left. Durations are
        // rounded to one decimal: 3.96 and 4.0 beats both read 4.0.
        return QStringLiteral("错误：选区内各行的对应小节时值不同.") +
               QStringLiteral("\r\n详细信息：\r\n1#: 选区内第%1行第%2小节(总第%3行，第%4小节)，其小节总时值为：%5拍.\r\n"
                              "2#: 选区内第%6行第%7小节(总第%8行，第%9小节)，其小节总时值：%10拍.")
                   .arg(Num(d.Line_WithinSelection_One + 1), Num(d.Measure_WithinSelection_One + 1),
                        Num(d.Line_WithinDocument_One + 1), Num(d.Measure_WithinDocument_One + 1),
                        QString::number(d.DVSum_One, 'f', 1), Num(d.Line_WithinSelection_Another + 1),
                        Num(d.Measure_WithinSelection_Another + 1), Num(d.Line_WithinDocument_Another + 1),
                        Num(d.Measure_WithinDocument_Another + 1))
                   .arg(QString::number(d.DVSum_Another, 'f', 1)) +
               CRLF;
    }
    if (Has(alrNotSameSymbolTypeAtStart))
    {
        const TZvk4AlignLinesErrorItem_NotSameSymbolTypeAtStart& d = Data_NotSameSymbolTypeAtStart;
        return QStringLiteral("错误：选区内各行的行首符号的类型不完全相同(应当都是音符，或者都是拍号，或者都是圆括号，之类).") +
               QStringLiteral("\r\n详细信息：\r\n1#: 选区内第%1行(总第%2行)，其行首符号类型：%3.\r\n"
                              "2#: 选区内第%4行(总第%5行)，其行首符号类型：%6.")
                   .arg(Num(d.Line_WithinSelection_One + 1), Num(d.Line_WithinDocument_One + 1),
                        TZvk4SimpleBuffer::GetSymbolTypeName(d.SymbolType_One),
                        Num(d.Line_WithinSelection_Another + 1), Num(d.Line_WithinDocument_Another + 1),
                        TZvk4SimpleBuffer::GetSymbolTypeName(d.SymbolType_Another)) +
               CRLF;
    }
    const bool bNoReturnInSelection = Has(alrExistsLinesNoReturn_InSelection);
    const bool bNoReturnAbove = Has(alrNoReturnAtLineAboveSelection);
    // The case with both missing returns must come before the single ones, or it would never be
    // reached. It has a text of its own and gives no line numbers.
    if (bNoReturnInSelection && bNoReturnAbove)
        return QStringLiteral("多声部谱要求每行的行末都要有回车符号，并且选区前一行的行末也要有回车符号.") + CRLF;
    if (bNoReturnInSelection)
        return QStringLiteral("错误：选区内各行，至少有一行的行末没有回车符号.\r\n\r\n多声部谱要求每行的行末都要有回车符号.") +
               QStringLiteral("\r\n详细信息：\r\n选区内第%1行(总第%2行)，其行末没有回车符号.")
                   .arg(Num(Data_NoReturn.Line_WithinSelection + 1), Num(Data_NoReturn.Line_WithinDocument + 1)) +
               CRLF;
    if (bNoReturnAbove)
        return QStringLiteral("错误：选区开头的前一行，其行末没有回车符号.\r\n\r\n"
                              "多声部谱要求每行的行末都要有回车，并且选区前一行的行末也要有回车符号.") +
               CRLF;
    if (Has(alrNoBarlineAtEnd))
        return QStringLiteral("错误：选区内各行，至少有一行的行末没有小节线.\r\n\r\n多声部谱要求每行的行末都要有小节线.") +
               QStringLiteral("\r\n详细信息：\r\n选区内第%1行(总第%2行)，其行末没有小节线.")
                   .arg(Num(Data_NoBarlineAtEnd.Line_WithinSelection + 1),
                        Num(Data_NoBarlineAtEnd.Line_WithinDocument + 1)) +
               CRLF;
    if (Has(alrOverWidth))
        return QStringLiteral("\r\n\r\n对齐之后至少有一行超宽将导致折行.\r\n\r\n") + CRLF;
    // All twelve kinds have been tested by now, so this is reached only when Types is empty.
    return QString();
}
