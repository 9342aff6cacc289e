#include "model/ZvkModelDump.h"

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "foundation/TrecLinesAndCurvesData.h"
#include "foundation/TrecMelodyLinesData.h"
#include "symbols/TZvk4SymbolAttachText.h"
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

QString ChangeText(const TrecZvk5MeterAndKeyAndTempo& C)
{
    return QStringLiteral("meter %1 key %2 tempo %3")
        .arg(MeterText(C.Meter), C.KeyIsValid() ? C.Key.ToABCString(false) : QStringLiteral("none"),
             C.TempoIsValid() ? ZvkDump_Num(C.Tempo) : QStringLiteral("none"));
}

// The kinds an attached text answers to, each with its values.
QStringList AttachTextKinds(const TZvk4SymbolAttachText& T)
{
    QStringList k;
    QString Text;
    float Length = 0.0f;
    int Type = 0;
    bool bVert = false;
    if (T.IsNormalText(Text))
        k << QStringLiteral("normal-text(%1)").arg(Text);
    if (T.IsChordName(Text))
        k << QStringLiteral("chord-name(%1)").arg(Text);
    if (T.IsBarNumber(Text, Type))
        k << QStringLiteral("bar-number(%1,%2)").arg(Text).arg(Type);
    if (T.IsNoteWithCircle(Text))
        k << QStringLiteral("note-with-circle(%1)").arg(Text);
    if (T.IsPartName(Text))
        k << QStringLiteral("part-name(%1)").arg(Text);
    TrecZvk4KeyAndMeters KM;
    if (T.IsKeyAndMeters(KM))
        k << QStringLiteral("key-and-meters(%1)").arg(KM.ToABCString(false));
    TrecZvk4KeySignature Key;
    if (T.IsKeyChange(Key))
        k << QStringLiteral("key(%1)").arg(Key.ToABCString(false));
    float Tempo = 0.0f;
    TZvk4TempoIsType TempoType = tit4th;
    if (T.IsTempo(Tempo, TempoType))
        k << QStringLiteral("tempo(%1)").arg(ZvkDump_Num(Tempo));
    TrecComplexPlay CP;
    if (T.IsComplexPlay(CP))
        k << QStringLiteral("complex-play(%1)").arg(CP.ToHMIText());
    bool bRight = false;
    bool b8th = false;
    QList<TrecZvk4Pitch> Pitches;
    if (T.IsGrace(bRight, b8th, Pitches))
        k << QStringLiteral("grace(%1,%2,%3)")
                 .arg(bRight ? QStringLiteral("right") : QStringLiteral("left"), ZvkDump_Flag(b8th))
                 .arg(Pitches.size());
    TrecZvk4Pitch Pitch;
    TZvk4NoteSubStyle SubStyle = nssNormal;
    if (T.IsChord_SingleNote(Pitch, SubStyle))
        k << QStringLiteral("single-note");
    TrecZvk4MusicPureNote PureNote;
    if (T.IsPureNote(PureNote))
        k << QStringLiteral("pure-note");
    TGPSizeF Size;
    bool bDashed = false;
    bool bSolid = false;
    float Stroke = 0.0f;
    if (T.IsRectangle(Size, bDashed, Stroke, Type, bSolid))
        k << QStringLiteral("rectangle(%1x%2,dashed %3,filled %4,corner %5,stroke %6)")
                 .arg(ZvkDump_Num(Size.Width), ZvkDump_Num(Size.Height), ZvkDump_Flag(bDashed), ZvkDump_Flag(bSolid))
                 .arg(Type)
                 .arg(ZvkDump_Num(Stroke));
    if (T.IsAnnotation_Rectangle(Size))
        k << QStringLiteral("annotation-rectangle");
    if (T.IsEllipse(Size, bDashed, Stroke, bSolid))
        k << QStringLiteral("ellipse(%1x%2)").arg(ZvkDump_Num(Size.Width), ZvkDump_Num(Size.Height));
    if (T.IsAnnotation_Ellispe(Size))
        k << QStringLiteral("annotation-ellipse");
    TrecOverlaySymbolParams Overlay;
    if (T.Rec().IsOverlay(Overlay))
        k << QStringLiteral("overlay(%1x%2,full %3)")
                 .arg(ZvkDump_Num(Overlay.ASize.Width), ZvkDump_Num(Overlay.ASize.Height),
                      ZvkDump_Flag(Overlay.bFullOverlay));
    int Style = 0;
    if (T.IsArc(Length, Style))
        k << QStringLiteral("arc(%1,%2)").arg(ZvkDump_Num(Length)).arg(Style);
    if (T.IsWaveLine(bVert, Length, Type))
        k << QStringLiteral("wave-line(%1,%2)").arg(ZvkDump_Flag(bVert), ZvkDump_Num(Length));
    if (T.IsSolidLine(bVert, Length))
        k << QStringLiteral("solid-line(%1,%2)").arg(ZvkDump_Flag(bVert), ZvkDump_Num(Length));
    TZvk4GeneralLineType LineType = gltSolidLine;
    TZvk4FangZiTextPos TextPos = fztpStart;
    bool bDown = false;
    if (T.IsGeneralLine(LineType, bVert, Length, Text, TextPos, bDown))
        k << QStringLiteral("general-line(%1,%2,%3)").arg(int(LineType)).arg(ZvkDump_Flag(bVert), ZvkDump_Num(Length));
    if (T.IsInsideMeasure(Type, Length, Text))
        k << QStringLiteral("inside-measure(%1,%2,%3)").arg(Type).arg(ZvkDump_Num(Length), Text);
    int Rests = 0;
    if (T.IsLongRest(Rests))
        k << QStringLiteral("long-rest(%1)").arg(Rests);
    QStringList Lines;
    if (T.IsScatterText(Length, Lines))
        k << QStringLiteral("scatter-text(%1)").arg(Lines.join(QLatin1Char(';')));
    TrecLinesAndCurvesData Lac;
    if (T.IsLinesAndCurves(Lac))
        k << QStringLiteral("lines-and-curves(%1)").arg(Lac.Points.size());
    TrecBeatDrawingData Beat;
    if (T.IsBeatDrawing(Beat))
        k << QStringLiteral("beat-drawing");
    TrecMelodyLinesData Melody;
    if (T.IsMelodyLines(Melody))
        k << QStringLiteral("melody-lines(%1)").arg(Melody.GetItemCount());
    TrecCustomTaoDiData TaoDi;
    if (T.IsTaoDi_Custom(TaoDi))
        k << QStringLiteral("taodi(%1)").arg(TaoDi.Holes.size());
    if (T.Rec().IsFireSpider())
        k << QStringLiteral("glyph-text");
    if (T.IsLineSymbol(bVert))
        k << QStringLiteral("line-symbol(%1)").arg(ZvkDump_Flag(bVert));
    if (T.IsComplexPlaySymbol())
        k << QStringLiteral("complex-play-symbol");
    if (T.IsTempoChangeSymbol())
        k << QStringLiteral("tempo-symbol");
    float PenWidth = 0.0f;
    if (T.Rec().IsStroke(PenWidth, bDashed))
        k << QStringLiteral("stroke(%1,dashed %2)").arg(ZvkDump_Num(PenWidth), ZvkDump_Flag(bDashed));
    return k;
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
    s += ZvkModelDump_AttachTexts(AModel);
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

QString ZvkModelDump_AttachTexts(const TZvk4SimpleBuffer& AModel)
{
    static const char* const Orders[] = {"normal", "bottom", "top"};
    QString s;
    int Count = 0;
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
        if (AModel.Attach_IsAttachText(a))
            ++Count;
    if (Count > 0)
        s += QStringLiteral("attach-texts %1\n").arg(Count);
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
    {
        const TZvk4SymbolAttachText* T = AModel.Attach_GetAttachText(a);
        if (!T)
            continue;
        const TrecZvk4SymbolAttachText& R = T->Rec();
        // One pass, so a "%" in the text is kept as it is.
        s += QStringLiteral("attach-text %1 basic %2 \"%3\" hide %4 order %5 color $%6 %7\n")
                 .arg(QString::number(a), QString::number(AModel.Attach_GetBasicIndex(a)), R.Text_ABC,
                      ZvkDump_Flag(R.bHide), QLatin1String(Orders[R.DrawOrder <= jdoTop ? int(R.DrawOrder) : 0]),
                      QString::number(T->Color(), 16).toUpper().rightJustified(8, QLatin1Char('0')),
                      ChangeText(AModel.Attach_GetMeterAndKeyAndTempo(a)));
        const QStringList Kinds = AttachTextKinds(*T);
        s += QStringLiteral("  kinds %1\n").arg(Kinds.isEmpty() ? QStringLiteral("none") : Kinds.join(QLatin1Char(' ')));
    }
    const auto& Blocks = AModel.PageTitleBlockInfoArray_WithAttachPos;
    if (!Blocks.isEmpty())
        s += QStringLiteral("page-title-blocks %1\n").arg(Blocks.size());
    for (const TrecZvk5PageTitleBlockInfoItem_WithAttachPos& B : Blocks)
        s += QStringLiteral("page-title-block %1 basic %2 line %3 %4\n")
                 .arg(B.PageBufferIndex)
                 .arg(B.AttachPos_BasicIndex)
                 .arg(B.AttachPos_LineIndex)
                 .arg(ChangeText(B.MeterAndKeyAndTempo));
    return s;
}
