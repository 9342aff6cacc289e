#include "layout/ZvkLayoutDump.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"

namespace {

QString Num(float AValue)
{
    return QString::number(double(AValue), 'f', 2);
}

QString RangeText(const TQXRange& R)
{
    if (!R.IsValid())
        return QStringLiteral("none");
    if (R.Length == 0)
        return QStringLiteral("empty@%1").arg(R.StartIndex);
    return QStringLiteral("%1..%2").arg(R.StartIndex).arg(R.GetEndIndex());
}

QString RectText(const TGPRectF& R)
{
    return QStringLiteral("(%1 %2 %3 %4)").arg(Num(R.X), Num(R.Y), Num(R.Width), Num(R.Height));
}

QString Flag(bool b)
{
    return b ? QStringLiteral("T") : QStringLiteral("F");
}

QString TypeText(TZvk4SymbolType AType)
{
    switch (AType)
    {
    case sbstNote: return QStringLiteral("note");
    case sbstBarline: return QStringLiteral("barline");
    case sbstReturn: return QStringLiteral("return");
    case sbstMeter: return QStringLiteral("meter");
    case sbstText: return QStringLiteral("text");
    case sbstAccompMarker: return QStringLiteral("accomp");
    default: return QStringLiteral("other");
    }
}

} // namespace

QString ZvkLayoutDump(const TZvk4SimpleBuffer& M)
{
    QString s;
    const TrecZvk4DocOptions& o = DocOptions_Current();
    s += QStringLiteral("paper %1 %2 layout %3\n")
             .arg(Num(o.Param_Paper.Width), Num(o.Param_Paper.Height), RectText(o.GetLayoutRect()));

    s += QStringLiteral("paragraphs %1\n").arg(M.ParagraphInfoArray.size());
    for (int i = 0; i < M.ParagraphInfoArray.size(); ++i)
    {
        const TrecZvk4ParagraphInfoItem& p = M.ParagraphInfoArray[i];
        s += QStringLiteral("paragraph %1 basic %2 measures %3 lines %4 justify %5 indent %6\n")
                 .arg(i)
                 .arg(RangeText(p.BasicIndexRange), RangeText(p.MeasureIndexRange), RangeText(p.LineIndexRange),
                      Flag(p.Options.bJustifyHorz), Num(p.Options.IndentValue));
    }

    s += QStringLiteral("lines %1\n").arg(M.LineInfoArray.size());
    for (int l = 0; l < M.LineInfoArray.size(); ++l)
    {
        const TrecZvk4LineInfoItem& Line = M.LineInfoArray[l];
        s += QStringLiteral("line %1 basic %2 measures %3 return %4 zoom %5 baseline %6 top %7 bottom %8 rect %9\n")
                 .arg(l)
                 .arg(RangeText(Line.BasicIndexRange), RangeText(Line.MeasureIndexRange), Flag(Line.bWithReturn),
                      Num(Line.ZoomFactor), Num(Line.BaselineY), Num(Line.VertOffset_BasicSymbol_Top),
                      Num(Line.VertOffset_BasicSymbol_Bottom), RectText(Line.Bounds.Layout));
        const TQXRange R = M.Line_GetBasicIndexRange_NoReturn(l);
        if (Line.IsEmpty() || !M.Basic_CheckIndex(R))
            continue;
        QString Beams;
        for (const TGPRectF& r : M._UnderlineConnect_GetRectArray_Notes(R))
            Beams += QLatin1Char(' ') + RectText(r);
        if (!Beams.isEmpty())
            s += QStringLiteral("  beams") + Beams + QLatin1Char('\n');
    }

    s += QStringLiteral("systems %1\n").arg(M.SystemLineRangeArray.size());
    for (int i = 0; i < M.SystemLineRangeArray.size(); ++i)
        s += QStringLiteral("system %1 lines %2\n").arg(i).arg(RangeText(M.SystemLineRangeArray[i]));

    s += QStringLiteral("final-meters");
    for (int m = 0; m < M.Measure_GetCount(); ++m)
    {
        const TrecZvk4Meter Meter = M.MeasureInfoArray[m].Meter_Final;
        s += Meter.IsValid() ? QStringLiteral(" %1/%2").arg(Meter.FenZi).arg(Meter.FenMu) : QStringLiteral(" none");
    }
    s += QLatin1Char('\n');

    s += QStringLiteral("pages %1\n").arg(M.PageInfoArray.size());
    for (int p = 0; p < M.PageInfoArray.size(); ++p)
    {
        const TrecZvk4PageInfoItem& Page = M.PageInfoArray[p];
        s += QStringLiteral("page %1 lines %2 measures %3 basic %4 bounds %5\n")
                 .arg(p)
                 .arg(RangeText(Page.LineIndexRange), RangeText(Page.MeasureIndexRange),
                      RangeText(Page.BasicIndexRange), RectText(Page.Bounds.Layout));
    }

    s += QStringLiteral("symbols %1\n").arg(M.Basic_GetCount());
    for (int i = 0; i < M.Basic_GetCount(); ++i)
    {
        const TZvk4Symbol* S = M.Basic_GetSymbol(i);
        if (!S)
        {
            s += QStringLiteral("%1 missing\n").arg(i);
            continue;
        }
        s += QStringLiteral("%1 %2 line %3 x %4 y %5 aw-coef %6 aw %7%8\n")
                 .arg(i)
                 .arg(TypeText(S->GetSymbolType()))
                 .arg(M.GetLineIndexFromBasicIndex(i))
                 .arg(Num(S->Pos().X), Num(S->Pos().Y), Num(S->AWCoef()), Num(S->AW()),
                      S->AWCoefIsLocked() ? QStringLiteral(" locked") : QString());
    }
    return s;
}
