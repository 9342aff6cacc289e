/*
 * Steps a barline through its toggle cycle and writes it as document text, picking the token by
 * the numeric value of the style, so the token list and the enum must keep the same order.
 */
#include "symbols/TrecZvk4SymbolBarline.h"

#include <QStringList>

const QStringList& BarlineStyle_Tokens()
{
    static const QStringList t = {QStringLiteral("|"),  QStringLiteral("|:"), QStringLiteral(":|"),
                                  QStringLiteral("|]"), QStringLiteral("||"), QStringLiteral("::"),
                                  QStringLiteral(":|:"), QStringLiteral("[|]")};
    return t;
}

TZvk4BarlineStyle BarlineStyle_Next(TZvk4BarlineStyle AStyle)
{
    switch (AStyle)
    {
    case blsNormal: return blsRepeatStart;
    case blsRepeatStart: return blsRepeatEnd;
    case blsRepeatEnd: return blsFinal;
    case blsFinal: return blsDouble;
    case blsDouble: return blsDashed;
    case blsDashed: return blsRepeatBoth;
    // No case returns blsInvisible, so toggling can leave that style but not reach it.
    default: return blsNormal;
    }
}

void TrecZvk4SymbolBarline::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    Scale = 1.0f;
    BarlineStyle = blsNormal;
    ControlOptions.SetToDefault();
    FangZi.SetToDefault();
}

void TrecZvk4SymbolBarline::Initialize(TZvk4BarlineStyle ABarlineStyle)
{
    SetToDefault();
    BarlineStyle = ABarlineStyle;
}

QString TrecZvk4SymbolBarline::ToABCText(bool bPadWithSpace) const
{
    // A value outside the list is written as "|" instead of indexing past the end; blsFinal, value
    // 3, gives "|]".
    const int i = int(BarlineStyle) < cBarlineStyleCount ? int(BarlineStyle) : 0;
    const QString s = BarlineStyle_Tokens().at(i) + ControlOptions.ToABCText() + FangZi.ToABCText();
    return bPadWithSpace ? QLatin1Char(' ') + s + QLatin1Char(' ') : s;
}
