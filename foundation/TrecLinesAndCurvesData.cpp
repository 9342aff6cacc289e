/*
 * Converts a drawing of lines or curves to its "{lac:...}" text and back. The text holds the
 * coordinates of all points, followed by six flags, so the reader finds the flags by counting from
 * the end.
 */
#include "foundation/TrecLinesAndCurvesData.h"

#include "foundation/ZvkDrawingParamText.h"

namespace {
const QString cCommand = QStringLiteral("lac:");
}

void TrecLinesAndCurvesData::SetToDefault()
{
    *this = TrecLinesAndCurvesData{};
}

bool TrecLinesAndCurvesData::IsStroke() const
{
    return !bFill;
}

bool TrecLinesAndCurvesData::WithArrow() const
{
    // An arrow needs a free end, so a closed or filled shape has none even with bArrow set.
    return bArrow && !bClosed && !bFill;
}

QString TrecLinesAndCurvesData::ToABCText() const
{
    QString s = QStringLiteral("{") + cCommand;
    for (const TGPPointF& p : Points)
        s += DrawingParamText_Float2(p.X) + u',' + DrawingParamText_Float2(p.Y) + u',';
    const QStringList flags{DrawingParamText_Bool(bCurve),  DrawingParamText_Bool(bClosed),
                            DrawingParamText_Bool(bFill),   DrawingParamText_Bool(bArrow),
                            DrawingParamText_Bool(bDashed), DrawingParamText_Bool(bBezier)};
    return s + flags.join(u',') + u'}';
}

bool TrecLinesAndCurvesData::FromParamText(const QString& AParamText)
{
    SetToDefault();
    const QStringList f = DrawingParamText_Split(AParamText);
    const int n = static_cast<int>(f.size());
    // Twelve fields are three points and the six flags; a shorter text is refused.
    if (n < 12)
        return false;
    // Parsed into a separate record, so a failure halfway leaves this one at the defaults set
    // above.
    TrecLinesAndCurvesData d;
    // Must keep the order in which ToABCText writes the flags.
    bool* flags[] = {&d.bCurve, &d.bClosed, &d.bFill, &d.bArrow, &d.bDashed, &d.bBezier};
    for (int i = 0; i < 6; ++i)
        if (!DrawingParamText_ToBool(f[n - 6 + i], *flags[i]))
            return false;
    const int pairs = (n - 6) / 2;
    for (int i = 0; i < pairs; ++i)
    {
        TGPPointF p;
        if (!DrawingParamText_ToFloat(f[2 * i], p.X) || !DrawingParamText_ToFloat(f[2 * i + 1], p.Y))
            return false;
        d.Points.push_back(p);
    }
    *this = d;
    return true;
}

bool TrecLinesAndCurvesData::FromABCText(const QString& AText)
{
    QString param;
    if (!DrawingParamText_StripCommand(AText, cCommand, param))
    {
        SetToDefault();
        return false;
    }
    return FromParamText(param);
}
