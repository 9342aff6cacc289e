/*
 * Keeps the settings and text of a memo and writes them as one comma-separated item line. The text
 * is stored in its document form, and TextToField adds the escapes that the line itself needs when
 * ToABCText puts it at the end.
 */
#include "symbols/TrecZvk4SymbolMemoPrivateOptions.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/ZvkABCFieldValues.h"
#include "foundation/TrecZvk4ApplicationOptions.h"

namespace
{

// The memo text as the last field of its item line: every line break becomes the escape
// "\n", and blanks at either end and commas at its end are escaped, so that splitting
// and trimming the line keeps them.
QString TextToField(const QString& AText)
{
    QString s = AText;
    // The pair goes first; otherwise one "\r\n" would become two escapes.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    int first = 0;
    // Line breaks are escape text by now, so this scan stops at their backslash and does not
    // escape them twice.
    while (first < s.size() && s.at(first).unicode() <= 32)
        ++first;
    int last = int(s.size()) - 1;
    // The bound by first keeps the two scans apart. For two blanks first is 2 and last is 1, so
    // the middle is empty and each blank is written once.
    while (last >= first && (s.at(last).unicode() <= 32 || s.at(last) == QLatin1Char(',')))
        --last;
    QString result;
    for (int i = 0; i < first; ++i)
        result += ABC_CharToEscapedText(s.at(i), true, false, false);
    result += s.mid(first, last - first + 1);
    for (int i = last + 1; i < s.size(); ++i)
        result += s.at(i) == QLatin1Char(',') ? QStringLiteral("\\x002C")
                                               : ABC_CharToEscapedText(s.at(i), true, false, false);
    return result;
}

} // namespace

void TrecZvk4SymbolMemoPrivateOptions::SetToDefault()
{
    LayoutWidth = 0.0f;
    FontUsage = fuMemo1;
    ABCText.fill(0);
    Align = matNear;
    bWithFrame = false;
    LineSpacingCoef = 1.0f;
    // This is a snapshot of the page colour. While bAutoColor is set GetColor asks the options
    // again, so a later change of the page colour still shows.
    Color = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
}

TGPColor TrecZvk4SymbolMemoPrivateOptions::GetColor() const
{
    return bAutoColor ? ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

void TrecZvk4SymbolMemoPrivateOptions::SetABCText(const QString& AText)
{
    ABC_StrToCharArray2(AText, ABCText);
}

QString TrecZvk4SymbolMemoPrivateOptions::AlignToABCText(TZvk4TextAlignType AAlign)
{
    switch (AAlign)
    {
    case matCenter:
        return QStringLiteral("AlignCenter");
    case matFar:
        return QStringLiteral("AlignRight");
    default:
        return QStringLiteral("AlignLeft");
    }
}

QString TrecZvk4SymbolMemoPrivateOptions::ToABCText() const
{
    const QString sep = QStringLiteral(", ");
    // The text has to stay last, because commas inside it are not escaped.
    return QString::number(double(LayoutWidth), 'f', 1) + sep + ABC_DataToText_FontUsage(FontUsage) + sep
        + AlignToABCText(Align) + sep + ABC_DataToText_Boolean(bWithFrame) + sep + ABC_DataToText_Color(Color) + sep
        + ABC_DataToText_Boolean(bAutoColor) + sep + QStringLiteral("LineSpacingCoef")
        + QString::number(double(LineSpacingCoef), 'f', 2) + sep + TextToField(GetABCText());
}
