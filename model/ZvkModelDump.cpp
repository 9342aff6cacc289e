#include "model/ZvkModelDump.h"

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

QString ZvkDump_Num(float AValue)
{
    return QString::number(double(AValue), 'f', 2);
}

QString ZvkDump_RangeText(const TQXRange& R)
{
    if (!R.IsValid())
        return QStringLiteral("none");
    if (R.Length == 0)
        return QStringLiteral("empty@%1").arg(R.StartIndex);
    return QStringLiteral("%1..%2").arg(R.StartIndex).arg(R.GetEndIndex());
}

QString ZvkDump_Flag(bool b)
{
    return b ? QStringLiteral("T") : QStringLiteral("F");
}

QString ZvkDump_TypeText(TZvk4SymbolType AType)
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

namespace {

QString MeterText(const TrecZvk4Meter& M)
{
    return M.IsValid() ? QStringLiteral("%1/%2").arg(M.FenZi).arg(M.FenMu) : QStringLiteral("none");
}

// The symbol's own text in the document; empty when it has none.
QString SymbolText(const TZvk4SimpleBuffer& AModel, const TZvk4Symbol& ASymbol)
{
    const TZvk4ABCBuffer* Doc = AModel.GetABCBuffer();
    if (!Doc || ASymbol.CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice)
        return QString();
    const int Item = ASymbol.CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto& Records = Doc->Section_Voice.Buffer;
    if (Item < 0 || std::size_t(Item) >= Records.size() || !Records[std::size_t(Item)])
        return QString();
    return Doc->GetABCTextFromRange(Records[std::size_t(Item)]->Header.ABCTextRange);
}

} // namespace

QString ZvkModelDump(const TZvk4SimpleBuffer& AModel)
{
    QString s;
    s += QStringLiteral("songs %1\n").arg(AModel.SectionInfo_GetCount());
    for (int i = 0; i < AModel.SectionInfo_GetCount(); ++i)
    {
        const TrecZvk4SectionInfoItem& Song = AModel.SectionInfoArray[i];
        s += QStringLiteral("song %1 basic %2 measures %3 lines %4 columns %5 notes %6 first-note %7 init-meter %8\n")
                 .arg(i)
                 .arg(ZvkDump_RangeText(Song.BasicIndexRange), ZvkDump_RangeText(Song.MeasureIndexRange),
                      ZvkDump_RangeText(Song.LineIndexRange), ZvkDump_RangeText(Song.SystemMeasureIndexRange))
                 .arg(AModel.Song_GetNoteCount(i))
                 .arg(AModel.Song_GetFirstNote(i))
                 .arg(MeterText(Song.InitMeterAndKeyAndTempo_FromTitleBlock.Meter));
    }

    s += QStringLiteral("measures %1\n").arg(AModel.Measure_GetCount());
    for (int m = 0; m < AModel.Measure_GetCount(); ++m)
    {
        const TrecZvk4MeasureInfoItem& Item = AModel.MeasureInfoArray[m];
        s += QStringLiteral("measure %1 line %2 bar %3 basic %4 dv %5 meter %6 final %7 extra %8 pickup %9 error %10\n")
                 .arg(m)
                 .arg(AModel.Measure_GetLineIndex(m))
                 .arg(AModel.GetBarNumberOfMeasure(m))
                 .arg(ZvkDump_RangeText(Item.BasicIndexRange), ZvkDump_Num(Item.DVSum), MeterText(Item.Meterrr),
                      MeterText(Item.Meter_Final), ZvkDump_Num(AModel.Measure_GetExtraDV(m, TrecZvk4Meter::Create(0, 0))),
                      ZvkDump_Flag(AModel.Measure_IsPickupMeasure(m)), ZvkDump_Flag(AModel.Measure_IsWithDVError(m)));
    }

    s += QStringLiteral("symbols %1\n").arg(AModel.Basic_GetCount());
    for (int i = 0; i < AModel.Basic_GetCount(); ++i)
    {
        const TZvk4Symbol& p = *AModel.BasicBuffer[std::size_t(i)];
        const TrecZvk4CalcInfo_DV& dv = p.CalcInfo.DV;
        // One pass, so a "%" in the symbol's text is kept as it is.
        s += QStringLiteral("%1 %2 \"%3\" measure %4 dv %5 before %6 after %7 beat %8%9 song-pos %10\n")
                 .arg(QString::number(i), ZvkDump_TypeText(p.SymbolType()), SymbolText(AModel, p),
                      QString::number(AModel.GetMeasureIndexFromBasicIndex(i)), ZvkDump_Num(dv.DV),
                      ZvkDump_Num(dv.DVSumWithinMeasure_Before), ZvkDump_Num(dv.DVSumWithinMeasure_After), ZvkDump_Flag(dv.bAtFullBeat_Before),
                      ZvkDump_Flag(dv.bAtFullBeat_After), ZvkDump_Num(dv.DVPosWithinSong));
    }

    int Tuplets = 0;
    s += QStringLiteral("arcs %1\n").arg(AModel.ArcInfoArray.size());
    for (int a = 0; a < AModel.ArcInfoArray.size(); ++a)
    {
        const TrecZvk4ArcInfoItem& Arc = AModel.ArcInfoArray[a];
        if (Arc.IsTuplet())
            ++Tuplets;
        s += QStringLiteral("arc %1 basic %2 kind %3\n")
                 .arg(a)
                 .arg(ZvkDump_RangeText(Arc.BasicIndexRange),
                      Arc.IsTuplet() ? QStringLiteral("tuplet") : (Arc.bTie ? QStringLiteral("tie") : QStringLiteral("slur")));
    }
    s += QStringLiteral("tuplets %1\n").arg(Tuplets);
    for (int a = 0; a < AModel.ArcInfoArray.size(); ++a)
    {
        const TrecZvk4ArcInfoItem& Arc = AModel.ArcInfoArray[a];
        if (!Arc.IsTuplet())
            continue;
        s += QStringLiteral("tuplet arc %1 basic %2 number %3 total %4 dv %5\n")
                 .arg(a)
                 .arg(ZvkDump_RangeText(Arc.BasicIndexRange))
                 .arg(Arc.ABCInfo.TupletNumber)
                 .arg(Arc.ABCInfo.Duration)
                 .arg(ZvkDump_Num(AModel.Basic_GetDVSum(Arc.BasicIndexRange)));
    }
    return s;
}
