/*
 * Holds the behaviour of a bracket or line attachment record: its defaults, its effective colour
 * and its one-line document form. Defaults take the page's foreground colour, and automatic colour
 * looks that colour up again at each request. When written out, the text passes through comma
 * escaping so that the joined fields keep their count.
 */
#include "symbols/TrecZvk4SymbolAttachFangZi.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"
#include "symbols/ZvkABCFieldValues.h"

namespace
{

TGPColor PageForeColor()
{
    return ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

} // namespace

void TrecZvk4SymbolAttachFangZi::SetToDefault(TZvk4AttachFangZiType AFangZiType,
                                              TZvk4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign)
{
    NoteStyleIndex.SetToDefault();
    FangZiType = AFangZiType;
    ContinueStyle = AContinueStyle;
    Length = 30.0f;
    SetText(QStringLiteral("1."));
    bOcupy = false;
    bAutoAlign = AbAutoAlign;
    Color = PageForeColor();
    bAutoColor = true;
}

TGPColor TrecZvk4SymbolAttachFangZi::GetColor() const
{
    return bAutoColor ? PageForeColor() : Color;
}

QList<int> TrecZvk4SymbolAttachFangZi::GetVerseArray() const
{
    return GetVerseArrayFromRealText(GetText());
}

// Walks the text once and turns plain and escaped commas into the same spelling. "1,2" becomes
// "1\x002C2", and a comma already escaped comes out as "\x002C" again, so a second pass changes
// nothing.
QString TrecZvk4SymbolAttachFangZi::EscapeCommas(const QString& AText)
{
    static const QString cComma = QStringLiteral("\\x002C");
    QString r;
    r.reserve(AText.size());
    const int n = int(AText.size());
    for (int i = 0; i < n; ++i)
    {
        const QChar c = AText.at(i);
        if (c == QLatin1Char(','))
        {
            r += cComma;
            continue;
        }
        if (c == QLatin1Char('\\'))
        {
            QChar decoded;
            int end = -1;
            if (ABC_Scan_ParseEscape(AText, TQXRange::Create2(i, n - 1), decoded, end))
            {
                r += decoded == QLatin1Char(',') ? cComma : AText.mid(i, end - i + 1);
                // The loop's own increment then steps past the last character of the escape.
                i = end;
                continue;
            }
        }
        r += c;
    }
    return r;
}

QString TrecZvk4SymbolAttachFangZi::ToABCText() const
{
    // The keyword list is offset by two from the enum, so changing the order of either changes
    // what is written.
    const QString kind = FangZiType == afztFangZi ? ABC_DataToText_FullLeftRight(ContinueStyle)
                                                  : ABC_FangZiKindKeywords().value(int(FangZiType) + 2);
    return QStringList{kind,
                       QString::number(Length, 'f', 2),
                       EscapeCommas(GetText()),
                       ABC_DataToText_Boolean(bOcupy),
                       ABC_DataToText_Boolean(bAutoAlign),
                       ABC_DataToText_Color(Color),
                       ABC_DataToText_Boolean(bAutoColor)}
        .join(QLatin1Char(','));
}
