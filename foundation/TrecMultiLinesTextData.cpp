/*
 * Converts a block of text between its fixed character array and QString, where a semicolon in the
 * stored form marks a line break.
 */
#include "foundation/TrecMultiLinesTextData.h"

void TrecMultiLinesTextData::SetToDefault()
{
    *this = TrecMultiLinesTextData();
}

QString TrecMultiLinesTextData::GetABCText() const
{
    return ABC_CharArray2ToStr(ABCText);
}

QString TrecMultiLinesTextData::GetABCText_Real() const
{
    return GetABCText().replace(QLatin1Char(';'), QStringLiteral("\r\n"));
}

void TrecMultiLinesTextData::SetABCText(const QString& AText)
{
    ABC_StrToCharArray2(AText, ABCText);
}
