/*
 * Writes the state of a laid-out model as one string, from the paper down to single attached
 * symbols. Each section opens with a row giving its item count, or for the meters a label,
 * followed by rows in index order, so two dumps can be compared row by row. The model is only
 * read; paper size and layout rectangle come from the current document options instead. Number,
 * range and flag formatting is left to the shared ZvkDump helpers.
 */
#include "layout/ZvkLayoutDump.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/ZvkModelDump.h"
#include "document/ZvkABCSectionAttachments.h"

namespace {

// The last two numbers are a size, not a corner: a rectangle running from X 10 to X 40 shows 10
// and a width of 30.
QString RectText(const TGPRectF& R)
{
    return QStringLiteral("(%1 %2 %3 %4)")
        .arg(ZvkDump_Num(R.X), ZvkDump_Num(R.Y), ZvkDump_Num(R.Width), ZvkDump_Num(R.Height));
}

} // namespace

QString ZvkLayoutDump(const TZvk4SimpleBuffer& M)
{
    QString s;
    // These are the program's current options, not something stored in M, so the paper row fits
    // the rest only while the options M was laid out with are still current.
    const TrecZvk4DocOptions& o = DocOptions_Current();
    s += QStringLiteral("paper %1 %2 layout %3\n")
             .arg(ZvkDump_Num(o.Param_Paper.Width), ZvkDump_Num(o.Param_Paper.Height), RectText(o.GetLayoutRect()));

    s += QStringLiteral("paragraphs %1\n").arg(M.ParagraphInfoArray.size());
    for (int i = 0; i < M.ParagraphInfoArray.size(); ++i)
    {
        const TrecZvk4ParagraphInfoItem& p = M.ParagraphInfoArray[i];
        // The integer index goes in through its own arg call, because the overload that fills
        // several markers at once takes only strings. It uses up %1, and the strings then fill %2
        // onwards.
        s += QStringLiteral("paragraph %1 basic %2 measures %3 lines %4 justify %5 indent %6\n")
                 .arg(i)
                 .arg(ZvkDump_RangeText(p.BasicIndexRange), ZvkDump_RangeText(p.MeasureIndexRange), ZvkDump_RangeText(p.LineIndexRange),
                      ZvkDump_Flag(p.Options.bJustifyHorz), ZvkDump_Num(p.Options.IndentValue));
    }

    s += QStringLiteral("lines %1\n").arg(M.LineInfoArray.size());
    for (int l = 0; l < M.LineInfoArray.size(); ++l)
    {
        const TrecZvk4LineInfoItem& Line = M.LineInfoArray[l];
        s += QStringLiteral("line %1 basic %2 measures %3 return %4 zoom %5 baseline %6 top %7 bottom %8 rect %9\n")
                 .arg(l)
                 .arg(ZvkDump_RangeText(Line.BasicIndexRange), ZvkDump_RangeText(Line.MeasureIndexRange), ZvkDump_Flag(Line.bWithReturn),
                      ZvkDump_Num(Line.ZoomFactor), ZvkDump_Num(Line.BaselineY), ZvkDump_Num(Line.VertOffset_BasicSymbol_Top),
                      ZvkDump_Num(Line.VertOffset_BasicSymbol_Bottom), RectText(Line.Bounds.Layout));
        // The row above is written for each line, but beams and extenders need a valid basic range
        // without the line's return. An empty line or a failed range check therefore skips only
        // these two extra rows.
        const TQXRange R = M.Line_GetBasicIndexRange_NoReturn(l);
        if (Line.IsEmpty() || !M.Basic_CheckIndex(R))
            continue;
        // The rectangles are collected first so that a line without beams gets no "beams" row at
        // all. The extenders below work the same way.
        QString Beams;
        for (const TGPRectF& r : M._UnderlineConnect_GetRectArray_Notes(R))
            Beams += QLatin1Char(' ') + RectText(r);
        if (!Beams.isEmpty())
            s += QStringLiteral("  beams") + Beams + QLatin1Char('\n');
        // Filled by the lyrics call along with the rectangles; the colours are not part of the
        // dump.
        QList<TGPColor> Colors;
        QString Extenders;
        for (const TGPRectF& r : M._UnderlineConnect_GetRectArray_Lyrics(R, Colors))
            Extenders += QLatin1Char(' ') + RectText(r);
        if (!Extenders.isEmpty())
            s += QStringLiteral("  extenders") + Extenders + QLatin1Char('\n');
    }

    s += QStringLiteral("systems %1\n").arg(M.SystemLineRangeArray.size());
    for (int i = 0; i < M.SystemLineRangeArray.size(); ++i)
        s += QStringLiteral("system %1 lines %2\n").arg(i).arg(ZvkDump_RangeText(M.SystemLineRangeArray[i]));

    s += QStringLiteral("final-meters");
    // All measures share one row, so an entry's position is its measure index. An invalid meter
    // has to print "none" to keep the later ones in place: "4/4 none 3/4" says that measure 1 has
    // no valid meter.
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
                 .arg(ZvkDump_RangeText(Page.LineIndexRange), ZvkDump_RangeText(Page.MeasureIndexRange),
                      ZvkDump_RangeText(Page.BasicIndexRange), RectText(Page.Bounds.Layout));
    }

    s += QStringLiteral("symbols %1\n").arg(M.Basic_GetCount());
    for (int i = 0; i < M.Basic_GetCount(); ++i)
    {
        const TZvk4Symbol* S = M.Basic_GetSymbol(i);
        // A missing symbol still takes a row, which keeps the number of rows equal to the count
        // printed above.
        if (!S)
        {
            s += QStringLiteral("%1 missing\n").arg(i);
            continue;
        }
        // %8 follows %7 directly and brings its own leading space, so an unlocked symbol leaves no
        // trailing blank.
        s += QStringLiteral("%1 %2 line %3 x %4 y %5 aw-coef %6 aw %7%8\n")
                 .arg(i)
                 .arg(ZvkDump_TypeText(S->GetSymbolType()))
                 .arg(M.GetLineIndexFromBasicIndex(i))
                 .arg(ZvkDump_Num(S->Pos().X), ZvkDump_Num(S->Pos().Y), ZvkDump_Num(S->AWCoef()), ZvkDump_Num(S->AW()),
                      S->AWCoefIsLocked() ? QStringLiteral(" locked") : QString());
    }
    // The volta brackets: measures, parts, neighbours, arc heights and their symbols.
    s += QStringLiteral("voltas %1\n").arg(M.FangZiInfoArray.size());
    for (int k = 0; k < M.FangZiInfoArray.size(); ++k)
    {
        // Text_ABC is free text. Passing it in one arg call with its neighbours matters: the
        // markers are replaced in a single pass, so a "%5" inside the text is not taken for a
        // marker.
        const TrecZvk4FangZiInfoItem& v = M.FangZiInfoArray[k];
        s += QStringLiteral("volta %1 measures %2 text %3 wrap %4 full %5 left %6 right %7 line-start %8 line-end %9")
                 .arg(k)
                 .arg(ZvkDump_RangeText(v.MeasureIndexRange), v.Text_ABC, ZvkDump_Flag(v.bWrap),
                      ZvkDump_RangeText(v.BasicIndexRange_Full), ZvkDump_RangeText(v.BasicIndexRange_Left),
                      ZvkDump_RangeText(v.BasicIndexRange_Right), ZvkDump_Flag(v.bFangZiStartIsAtLineStart),
                      ZvkDump_Flag(v.bFangZiEndIsAtLineEnd));
        // Continues the same row; the first half ends without a line break.
        s += QStringLiteral(" meets-left %1 meets-right %2 arcs-top %3 %4 %5 attach %6 %7 %8\n")
                 .arg(ZvkDump_Flag(v.bFangZiStartWithOtherFangZiEndAtThisLine),
                      ZvkDump_Flag(v.bFangZiEndWithOtherFangZiStartAtThisLine), ZvkDump_Num(v.ArcsTopAtLine_Full),
                      ZvkDump_Num(v.ArcsTopAtLine_Left), ZvkDump_Num(v.ArcsTopAtLine_Right))
                 .arg(v.AttachIndex_Full)
                 .arg(v.AttachIndex_Left)
                 .arg(v.AttachIndex_Right);
        // An index for which the model has no symbol writes nothing, so a volta is followed by
        // none to three symbol rows, in the order full, left, right.
        for (const int a : {v.AttachIndex_Full, v.AttachIndex_Left, v.AttachIndex_Right})
            if (TZvk4Symbol* S = M.Attach_GetSymbol(a))
                s += QStringLiteral("  symbol %1 basic %2 at (%3 %4) bounds %5\n")
                         .arg(a)
                         .arg(M.Attach_GetBasicIndex(a))
                         .arg(ZvkDump_Num(S->Pos().X), ZvkDump_Num(S->Pos().Y), RectText(S->Bounds()));
    }

    // The symbols of the ".Attachments" items: item, kind, basic symbol, place and bounds.
    const QStringList& Kinds = ABC_SectionAttachmentsItemTypeNames();
    // Held back in its own string because the count row comes first and the count is known only
    // after the loop.
    QString Items;
    int Count = 0;
    for (int a = 0; a < M.Attach_GetCount(); ++a)
    {
        // Attached symbols without an ".Attachments" item behind them are passed over. The printed
        // number stays the model's attach index, so it may have gaps, and the count can be lower
        // than Attach_GetCount.
        const TrecZvk4SectionItem_Attachments* Item = M.Attachments_GetItemPtr_FromAttachIndex(a);
        TZvk4Symbol* S = M.Attach_GetSymbol(a);
        if (!Item || !S)
            continue;
        ++Count;
        // Kinds.value gives an empty name for a type outside the list, where operator[] would need
        // a valid index.
        Items += QStringLiteral("attach %1 item %2 %3 basic %4 at (%5 %6) bounds %7\n")
                     .arg(a)
                     .arg(S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex())
                     .arg(Kinds.value(Item->Header.aType))
                     .arg(M.Attach_GetBasicIndex(a))
                     .arg(ZvkDump_Num(S->Pos().X), ZvkDump_Num(S->Pos().Y), RectText(S->Bounds()));
    }
    s += QStringLiteral("attachments %1\n").arg(Count) + Items;
    return s;
}
