/*
 * Keeps the settings of a free-standing arc and turns them into the arc record to be drawn or into
 * a line of text. Two lengths are stored side by side, and ContinueStyle decides which of them
 * GetLength reads. Lengths are stored as given and held to the drawable range only in
 * ToSymbolRecArc, so the text still shows the unclamped values.
 */
#include "symbols/TrecZvk4SymbolAttachArc.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/ZvkGeneralLines.h"

#include <algorithm>

namespace {

// Keeps the choice between fill and stroke and drops only the ellipse; a shape that is already
// flat comes back unchanged.
TZvk4SymbolArcShape FlatOf(TZvk4SymbolArcShape AShape)
{
    if (AShape == assEllipseFill)
        return assFlatFill;
    if (AShape == assEllipseStroke)
        return assFlatStroke;
    return AShape;
}

// A length typed in the document, held to what can be drawn: none when negative, at most the
// longest line.
float DrawnLength(float ALength)
{
    // The negated test also catches NaN, which fails every comparison and so gives 0.
    if (!(ALength > 0.0f))
        return 0.0f;
    return std::min(ALength, cGeneralLineMaxLength);
}

QString BoolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void TrecZvk4SymbolAttachArc::Initialize(TZvk4LineSymbolContinueStyle AContinueStyle, float ALength,
                                         TZvk4SymbolArcShape AShape, int ATupletNumber, bool AbOcupy,
                                         TZvk4ArcArrowStyle AArrowStyle, bool AbAutoAlign)
{
    NoteStyleIndex.SetToDefault();
    ContinueStyle = AContinueStyle;
    Shape = AShape;
    TupletNumber = ATupletNumber;
    if (AContinueStyle == lscsFull)
    {
        Length_Full = ALength;
        Length_LeftOrRight = 0.0f;
    }
    else
    {
        Length_LeftOrRight = ALength;
        // A part of length 10 stores a full length of 20, the same ratio that SetLength keeps.
        Length_Full = 2.0f * ALength;
        Shape = FlatOf(AShape);
        TupletNumber = 0;
    }
    bOcupy = AbOcupy;
    ArrowStyle = AArrowStyle;
    bAutoAlign = AbAutoAlign;
    Color = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
}

void TrecZvk4SymbolAttachArc::SetToDefault(TZvk4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign)
{
    Initialize(AContinueStyle, 10.0f, assEllipseFill, 0, false, aasNone, AbAutoAlign);
    Shape = DocOptions_Current().Param_Arc.DefaultShape;
    bAutoAlign = AbAutoAlign;
}

float TrecZvk4SymbolAttachArc::GetLength() const
{
    return IsFull() ? Length_Full : Length_LeftOrRight;
}

void TrecZvk4SymbolAttachArc::SetLength(float NewLength)
{
    if (IsFull())
        Length_Full = Length_LeftOrRight = NewLength;
    else
    {
        Length_LeftOrRight = NewLength;
        Length_Full = 2.0f * NewLength;
    }
}

TGPColor TrecZvk4SymbolAttachArc::GetColor() const
{
    // The page colour is looked up on each call, so an automatic arc follows a changed setting and
    // its stored Color is ignored.
    return bAutoColor ? ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

TrecZvk4SymbolArc TrecZvk4SymbolAttachArc::ToSymbolRecArc() const
{
    TrecZvk4SymbolArc r;
    r.SetToDefault();
    r.NoteStyleIndex = NoteStyleIndex;
    r.ABCInfo.SetToDefault();
    r.ABCInfo.TupletNumber = TupletNumber;
    r.ABCInfo.ArrowStyle = ArrowStyle;
    r.Style.Initialize(Shape, ContinueStyle);
    r.ArcLength_Full = DrawnLength(Length_Full);
    r.ArcLength_LeftOrRight = DrawnLength(Length_LeftOrRight);
    // Must follow the assignment of ArcLength_Full: height and thickness come from the clamped
    // full length, even for a part.
    TZvk4SymbolArc::GetArcHeightAndThickness(Shape, r.ArcLength_Full, NoteStyleIndex, r.FArcHeight,
                                             r.FArcThickness);
    return r;
}

QString TrecZvk4SymbolAttachArc::ToABCText() const
{
    // The style's number picks the word, so the order is tied to the enum; a number of 3 or more
    // is written as "Full".
    static const char* const Continues[] = {"Full", "Left", "Right"};
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,$%9,%10")
        .arg(QString::fromLatin1(Continues[int(ContinueStyle) < 3 ? int(ContinueStyle) : 0]))
        .arg(int(Shape))
        .arg(QString::number(Length_Full, 'f', 2))
        .arg(QString::number(Length_LeftOrRight, 'f', 2))
        .arg(TupletNumber)
        .arg(BoolText(bOcupy))
        .arg(int(ArrowStyle))
        .arg(BoolText(bAutoAlign))
        .arg(QStringLiteral("%1").arg(quint32(Color), 8, 16, QLatin1Char('0')).toUpper())
        .arg(BoolText(bAutoColor));
}
