#include "model/ZvkModelDump.h"

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolLyric.h"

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
    s += ZvkModelDump_Lyrics(AModel);
    return s;
}

QString ZvkModelDump_Lyrics(const TZvk4SimpleBuffer& AModel)
{
    QString s;
    const int VerseCount = AModel.Lyric_GetVerseBufferCount();
    if (VerseCount == 0)
        return s;
    const TrecZvk4ABCSectionCalcInfo_Lyrics* Figures = AModel.Lyric_GetSectionCalcInfoPtr();
    QStringList Compounds;
    for (int v : Figures->CompoundVerseArray)
        Compounds << QString::number(v);
    s += QStringLiteral("verses %1 total %2 compound [%3]\n")
             .arg(VerseCount)
             .arg(Figures->TotalVerseCount)
             .arg(Compounds.join(QLatin1Char(' ')));
    for (int v = 0; v < VerseCount; ++v)
    {
        const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        s += QStringLiteral("verse %1 prefix \"%2\" from %3 attach %4 basic %5\n")
                 .arg(QString::number(v),
                      Verse->IsValid() ? Verse->VersePrefix.Value.ToABCText(true) : QStringLiteral("invalid"),
                      QString::number(AModel.Lyric_GetBasicIndexOfVerseStart(v)),
                      ZvkDump_RangeText(AModel.Lyric_GetAttachIndexRangeFromVerseBufferIndex(v)),
                      ZvkDump_RangeText(AModel.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v)));
    }
    int LyricCount = 0;
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
        if (AModel.Attach_IsLyric(a))
            ++LyricCount;
    s += QStringLiteral("lyrics %1\n").arg(LyricCount);
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
    {
        auto* Lyric = dynamic_cast<TZvk4SymbolLyric*>(AModel.Attach_GetSymbol(a));
        if (!Lyric)
            continue;
        const TGPRectF B = Lyric->Bounds();
        s += QStringLiteral("lyric %1 note %2 verse %3 pos %4 \"%5\" at (%6 %7) bounds (%8 %9 %10 %11)\n")
                 .arg(QString::number(a), QString::number(AModel.Attach_GetBasicIndex(a)),
                      QString::number(AModel.Lyric_GetVerseBufferIndexFromAttachIndex(a)),
                      QString::number(AModel.Lyric_GetVerseBufferPosFromAttachIndex(a)), Lyric->SymbolRec.Data.Text,
                      ZvkDump_Num(Lyric->Pos().X), ZvkDump_Num(Lyric->Pos().Y), ZvkDump_Num(B.X), ZvkDump_Num(B.Y))
                 .arg(ZvkDump_Num(B.Width), ZvkDump_Num(B.Height));
    }
    return s;
}
