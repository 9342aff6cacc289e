/*
 * Sets the defaults of a QR code, works out its colour and bounds, and writes it as one line of
 * comma-separated fields. The two free texts pass through EscapeFieldText on the way out, because
 * a raw comma in them would look like a field separator.
 */
#include "symbols/TrecZvk4SymbolQRCodePrivateOptions.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/ZvkABCFieldValues.h"
#include "foundation/TrecZvk4ApplicationOptions.h"

void TrecZvk4SymbolQRCodePrivateOptions::SetToDefault()
{
    SetLink(QString());
    SetAnnotation(QString());
    Size = 22.0f;
    Color = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
}

// Color is used only while bAutoColor is off; otherwise the page's foreground colour is looked up
// at each call.
TGPColor TrecZvk4SymbolQRCodePrivateOptions::GetColor() const
{
    return bAutoColor ? ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

TGPRectF TrecZvk4SymbolQRCodePrivateOptions::GetBounds() const
{
    return TGPRectF(0.0f, 0.0f, Size, HasAnnotation() ? Size * 1.15f : Size);
}

QString TrecZvk4SymbolQRCodePrivateOptions::EscapeFieldText(const QString& AText)
{
    // For a text of blanks alone first reaches n, so each character counts as an edge blank and is
    // escaped.
    const int n = int(AText.size());
    int first = 0;
    while (first < n && AText.at(first).unicode() <= 32)
        ++first;
    int last = n - 1;
    while (last >= first && AText.at(last).unicode() <= 32)
        --last;
    QString result;
    for (int i = 0; i < n; ++i)
    {
        const QChar c = AText.at(i);
        const bool bEdgeBlank = i < first || i > last;
        if (c == QLatin1Char(','))
            result += QStringLiteral("\\x002C");
        else if (c == QLatin1Char('\\'))
        {
            // A backslash is escaped only where the parser would read an escape starting at it;
            // others stay as they are.
            QChar decoded;
            int end = -1;
            const bool bStartsEscape = ABC_Scan_ParseEscape(AText, TQXRange::Create2(i, n - 1), decoded, end);
            result += bStartsEscape ? QStringLiteral("\\x005C") : QStringLiteral("\\");
        }
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || bEdgeBlank)
            result += ABC_CharToEscapedText(c, true, false, false);
        else
            result += c;
    }
    return result;
}

QString TrecZvk4SymbolQRCodePrivateOptions::ToABCText() const
{
    const QString sep = QStringLiteral(", ");
    QString s = QString::number(double(Size), 'f', 1) + sep + ABC_DataToText_Boolean(bAutoColor) + sep
        + ABC_DataToText_Color(Color) + sep + EscapeFieldText(GetLink());
    if (HasAnnotation())
        s += sep + EscapeFieldText(GetAnnotation());
    return s;
}
