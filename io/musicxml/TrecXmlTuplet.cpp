/*
 * Works out what each note of a tuplet writes, in two stages. OfSymbols walks the symbols once for
 * the sums and the shortest written value, then again to make one record per symbol. GetInfo later
 * turns a single record into divisions, a type and a ratio, needing no look at its neighbours
 * because the record carries the totals and the divisions already used.
 */
#include "TrecXmlTuplet.h"
#include "TrecZvkMusicXmlNote_Duration.h"

#include <algorithm>
#include <cmath>

namespace {

int ToDivisions(double AQuarters)
{
    return int(std::lround(AQuarters * ZVK_XML_DIVISIONS));
}

QString TupletTypeOf(TXmlLineSymbolType APos)
{
    if (APos == xstBegin)
        return QStringLiteral("start");
    if (APos == xstEnd)
        return QStringLiteral("stop");
    return QString();
}

} // namespace

TrecXmlTupletInfo TrecXmlTuplet::GetInfo() const
{
    TrecXmlTupletInfo r;
    if (!IsValid())
        return r;
    r.sTupletType = TupletTypeOf(Pos);
    r.sDVType = TrecZvkMusicXmlNote_Duration{WrittenDV}.TypeText();
    r.DV_Total_Division = ToDivisions(TotalDV);
    // At 480 divisions a quarter, seven equal notes in one quarter round to 69 each; six make 414,
    // so the last gets 66.
    r.DV_PerNote_Division = Pos == xstEnd ? r.DV_Total_Division - DivisionsBefore : ToDivisions(NoteDV);
    if (MinWrittenDV > 0.0f)
    {
        // Three written eighths in the time of a quarter give 1.5 / 0.5 = 3 and 1 / 0.5 = 2, so 3
        // in the time of 2.
        r.actual_notes = std::max(1, int(std::lround(WrittenSumDV / MinWrittenDV)));
        r.normal_notes = std::max(1, int(std::lround(TotalDV / MinWrittenDV)));
    }
    else
        r.actual_notes = r.normal_notes = 1;
    return r;
}

QList<TrecXmlTuplet> TrecXmlTuplet::OfSymbols(const QList<float>& AWrittenDV, const QList<float>& ANoteDV,
                                              int AUnderlineCount)
{
    QList<TrecXmlTuplet> Result;
    // Lists of unequal length are cut to the shorter one.
    const qsizetype N = std::min(AWrittenDV.size(), ANoteDV.size());
    if (N == 0)
        return Result;
    TrecXmlTuplet t;
    t.TotalNoteCount = int(N);
    t.UnderlineCount = AUnderlineCount;
    double WrittenSum = 0, Total = 0;
    float MinWritten = 0.0f;
    for (qsizetype i = 0; i < N; ++i)
    {
        WrittenSum += AWrittenDV[i];
        Total += ANoteDV[i];
        // Zeros, the symbols that are no note, are passed over; a minimum of 0 would make GetInfo
        // fall back to 1 in the time of 1.
        if (AWrittenDV[i] > 0.0f && (MinWritten <= 0.0f || AWrittenDV[i] < MinWritten))
            MinWritten = AWrittenDV[i];
    }
    t.WrittenSumDV = float(WrittenSum);
    t.TotalDV = float(Total);
    t.MinWrittenDV = MinWritten;
    int Before = 0;
    for (qsizetype i = 0; i < N; ++i)
    {
        t.Pos = i == 0 ? xstBegin : i + 1 == N ? xstEnd : xstContinue;
        t.NoteDV = ANoteDV[i];
        t.WrittenDV = AWrittenDV[i];
        t.DivisionsBefore = Before;
        Result << t;
        // Adds up rounded values, with the same rounding GetInfo uses, so the last note's
        // subtraction comes out exact.
        Before += ToDivisions(ANoteDV[i]);
    }
    return Result;
}
