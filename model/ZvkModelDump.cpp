/*
 * Writes a model as plain text, one fact line after another, so that two states of a model can be
 * compared as text. ZvkModelDump prints songs, measures, symbols, arcs and tuplets, then appends
 * the separate dumps of lyrics, attached texts and attached branches. The small ZvkDump helpers
 * fix how numbers, ranges, flags and types look, and the sections share them. Items are named by
 * their index in the model's arrays, which lets a line of one section refer to a line of another.
 * The functions build and return strings and keep nothing between calls.
 */
#include "model/ZvkModelDump.h"

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "foundation/TrecLinesAndCurvesData.h"
#include "foundation/TrecMelodyLinesData.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TZvk4SymbolAttachText.h"
#include "symbols/TZvk4SymbolLyric.h"

QString ZvkDump_Num(float AValue)
{
    // Fixed notation with two decimals keeps the columns uniform: 1.5 becomes "1.50". Values
    // closer than that can look equal, as 0.333 and 0.334 both give "0.33".
    return QString::number(double(AValue), 'f', 2);
}

QString ZvkDump_RangeText(const TQXRange& R)
{
    // Validity is tested first, because the start and end of an invalid range mean nothing.
    if (!R.IsValid())
        return QStringLiteral("none");
    // An empty range has a place but no last item, so it prints its start alone. Otherwise the end
    // is inclusive: start 4 with length 3 gives "4..6".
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
    // A symbol type without a case of its own prints as "other", so a new type needs a case here
    // to be told apart in the dump.
    default: return QStringLiteral("other");
    }
}

namespace {

QString MeterText(const TrecZvk4Meter& M)
{
    // Numerator and denominator are read from a valid meter alone; three over four gives "3/4".
    return M.IsValid() ? QStringLiteral("%1/%2").arg(M.FenZi).arg(M.FenMu) : QStringLiteral("none");
}

QString ChangeText(const TrecZvk5MeterAndKeyAndTempo& C)
{
    // Meter, key and tempo are tested one by one, so a change that sets just a tempo of 120 reads
    // "meter none key none tempo 120.00".
    return QStringLiteral("meter %1 key %2 tempo %3")
        .arg(MeterText(C.Meter), C.KeyIsValid() ? C.Key.ToABCString(false) : QStringLiteral("none"),
             C.TempoIsValid() ? ZvkDump_Num(C.Tempo) : QStringLiteral("none"));
}

// The kinds an attached text answers to, each with its values.
QStringList AttachTextKinds(const TZvk4SymbolAttachText& T)
{
    // The tests below are independent rather than an else chain, so one text may report several
    // kinds, in the order of the tests. They fill shared variables such as Text, Length, Type and
    // bVert, which later tests overwrite; a value must therefore be printed directly after the
    // test that set it.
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
    // The grace notes are given by side, eighth flag and number of pitches; the pitches themselves
    // are not printed.
    if (T.IsGrace(bRight, b8th, Pitches))
        k << QStringLiteral("grace(%1,%2,%3)")
                 .arg(bRight ? QStringLiteral("right") : QStringLiteral("left"), ZvkDump_Flag(b8th))
                 .arg(Pitches.size());
    TrecZvk4Pitch Pitch;
    TZvk4NoteSubStyle SubStyle = nssNormal;
    // The test needs variables for the pitch and sub-style, but the dump records just that the
    // text answers to this kind.
    if (T.IsChord_SingleNote(Pitch, SubStyle))
        k << QStringLiteral("single-note");
    TrecZvk4MusicPureNote PureNote;
    if (T.IsPureNote(PureNote))
        k << QStringLiteral("pure-note");
    TGPSizeF Size;
    bool bDashed = false;
    bool bSolid = false;
    float Stroke = 0.0f;
    // Type carries the corner value here, unlike the bar number above. Being an integer it needs
    // an arg call of its own, which splits the chain: the four strings fill %1 to %4, then come
    // the corner and the stroke.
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
    // This question goes to the text's record, not to the symbol, as do the glyph-text and stroke
    // tests further down.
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
    // The line type is written as its enum number, so reordering that enum changes the dump. Text,
    // text position and the down flag are filled in but not printed.
    if (T.IsGeneralLine(LineType, bVert, Length, Text, TextPos, bDown))
        k << QStringLiteral("general-line(%1,%2,%3)").arg(int(LineType)).arg(ZvkDump_Flag(bVert), ZvkDump_Num(Length));
    // The type goes in first and the text in the last pass, so a "%" inside the text is not taken
    // for a place marker.
    if (T.IsInsideMeasure(Type, Length, Text))
        k << QStringLiteral("inside-measure(%1,%2,%3)").arg(Type).arg(ZvkDump_Num(Length), Text);
    int Rests = 0;
    if (T.IsLongRest(Rests))
        k << QStringLiteral("long-rest(%1)").arg(Rests);
    QStringList Lines;
    // The lines are joined with semicolons because the kinds themselves are later joined with
    // blanks.
    if (T.IsScatterText(Length, Lines))
        k << QStringLiteral("scatter-text(%1)").arg(Lines.join(QLatin1Char(';')));
    // For the drawing kinds that carry lists, the number of points, items or holes stands for the
    // content, which keeps the line short.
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
    // The list may be empty; the caller then prints "none".
    return k;
}

// The symbol's own text in the document; empty when it has none.
QString SymbolText(const TZvk4SimpleBuffer& AModel, const TZvk4Symbol& ASymbol)
{
    const TZvk4ABCBuffer* Doc = AModel.GetABCBuffer();
    // The buffer index means something just for text in the voice section, so the section type is
    // checked before the index is read.
    if (!Doc || ASymbol.CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice)
        return QString();
    const int Item = ASymbol.CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto& Records = Doc->Section_Voice.Buffer;
    // The tests run from left to right: a negative index is refused before the cast to an unsigned
    // size, and the entry is looked at once the index is known to be inside the buffer. An entry
    // may itself be null.
    if (Item < 0 || std::size_t(Item) >= Records.size() || !Records[std::size_t(Item)])
        return QString();
    return Doc->GetABCTextFromRange(Records[std::size_t(Item)]->Header.ABCTextRange);
}

} // namespace

// The heads of songs, measures, symbols, arcs and tuplets are printed even when their count is 0.
// The three appended dumps return an empty string when they have nothing to tell, so a plain song
// gets no lines from them.
QString ZvkModelDump(const TZvk4SimpleBuffer& AModel)
{
    QString s;
    s += QStringLiteral("songs %1\n").arg(AModel.SectionInfo_GetCount());
    for (int i = 0; i < AModel.SectionInfo_GetCount(); ++i)
    {
        const TrecZvk4SectionInfoItem& Song = AModel.SectionInfoArray[i];
        // The arg calls follow the order of the markers: the index fills %1, the four ranges %2 to
        // %5, then the note figures and the meter. Filling in several passes works because the
        // inserted numbers and ranges hold no "%".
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
        // Both meters of the measure are shown, Meterrr and Meter_Final, so a difference between
        // them is visible. The extra duration is asked for with a 0/0 meter as argument. "%10" is
        // read by Qt as marker ten, not as marker one followed by a zero.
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
        // The two beat flags are printed without a blank between them: "beat TF" says that the
        // full-beat flag is set before the symbol and not after it.
        const TrecZvk4CalcInfo_DV& dv = p.CalcInfo.DV;
        // One pass, so a "%" in the symbol's text is kept as it is.
        s += QStringLiteral("%1 %2 \"%3\" measure %4 dv %5 before %6 after %7 beat %8%9 song-pos %10\n")
                 .arg(QString::number(i), ZvkDump_TypeText(p.SymbolType()), SymbolText(AModel, p),
                      QString::number(AModel.GetMeasureIndexFromBasicIndex(i)), ZvkDump_Num(dv.DV),
                      ZvkDump_Num(dv.DVSumWithinMeasure_Before), ZvkDump_Num(dv.DVSumWithinMeasure_After), ZvkDump_Flag(dv.bAtFullBeat_Before),
                      ZvkDump_Flag(dv.bAtFullBeat_After), ZvkDump_Num(dv.DVPosWithinSong));
    }

    // Tuplets are counted while the arcs are printed, because their number has to stand in the
    // head before the tuplet lines.
    int Tuplets = 0;
    s += QStringLiteral("arcs %1\n").arg(AModel.ArcInfoArray.size());
    for (int a = 0; a < AModel.ArcInfoArray.size(); ++a)
    {
        const TrecZvk4ArcInfoItem& Arc = AModel.ArcInfoArray[a];
        if (Arc.IsTuplet())
            ++Tuplets;
        // The tuplet test comes before the tie flag, so an arc that has both is called a tuplet;
        // an arc with neither is a slur.
        s += QStringLiteral("arc %1 basic %2 kind %3\n")
                 .arg(a)
                 .arg(ZvkDump_RangeText(Arc.BasicIndexRange),
                      Arc.IsTuplet() ? QStringLiteral("tuplet") : (Arc.bTie ? QStringLiteral("tie") : QStringLiteral("slur")));
    }
    s += QStringLiteral("tuplets %1\n").arg(Tuplets);
    // This second pass keeps the index of the arc array. With a slur, a tuplet and a tie in that
    // order, the head says "tuplets 1" and the line says "tuplet arc 1", the same number as in its
    // arc line.
    for (int a = 0; a < AModel.ArcInfoArray.size(); ++a)
    {
        const TrecZvk4ArcInfoItem& Arc = AModel.ArcInfoArray[a];
        if (!Arc.IsTuplet())
            continue;
        // The total is the duration stored with the arc, while dv is summed by the model over the
        // same symbols, so the two can be compared in one line.
        s += QStringLiteral("tuplet arc %1 basic %2 number %3 total %4 dv %5\n")
                 .arg(a)
                 .arg(ZvkDump_RangeText(Arc.BasicIndexRange))
                 .arg(Arc.ABCInfo.TupletNumber)
                 .arg(Arc.ABCInfo.Duration)
                 .arg(ZvkDump_Num(AModel.Basic_GetDVSum(Arc.BasicIndexRange)));
    }
    s += ZvkModelDump_Lyrics(AModel);
    s += ZvkModelDump_AttachTexts(AModel);
    s += ZvkModelDump_AttachBranches(AModel);
    return s;
}

QString ZvkModelDump_Lyrics(const TZvk4SimpleBuffer& AModel)
{
    QString s;
    const int VerseCount = AModel.Lyric_GetVerseBufferCount();
    // Without verses nothing is printed, not even the lyric count. The return also stands before
    // the section figures are used, whose pointer is followed without a null test.
    if (VerseCount == 0)
        return s;
    const TrecZvk4ABCSectionCalcInfo_Lyrics* Figures = AModel.Lyric_GetSectionCalcInfoPtr();
    // Gathering the numbers in a list puts blanks between them and none at the ends: verses 0 and
    // 2 give "[0 2]", no compound verse gives "[]".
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
        // The prefix is read from a valid verse alone; another one is still listed, with "invalid"
        // in the prefix's place, so the verse numbers stay complete.
        s += QStringLiteral("verse %1 prefix \"%2\" from %3 attach %4 basic %5\n")
                 .arg(QString::number(v),
                      Verse->IsValid() ? Verse->VersePrefix.Value.ToABCText(true) : QStringLiteral("invalid"),
                      QString::number(AModel.Lyric_GetBasicIndexOfVerseStart(v)),
                      ZvkDump_RangeText(AModel.Lyric_GetAttachIndexRangeFromVerseBufferIndex(v)),
                      ZvkDump_RangeText(AModel.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v)));
    }
    // The count needs its own pass because it is printed ahead of the lines. It matches them as
    // long as Attach_IsLyric holds for exactly the attachments that the cast below accepts.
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
        // The first index is that of the attachment, not of the lyric, so numbers can jump where
        // other attachments lie between. The verse and the position within it are looked up from
        // the same index.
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
    // The names are indexed by the numeric draw order, so they must stay in the order of that
    // enum. A value above jdoTop falls back to entry 0, "normal".
    static const char* const Orders[] = {"normal", "bottom", "top"};
    QString s;
    int Count = 0;
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
        if (AModel.Attach_IsAttachText(a))
            ++Count;
    // Unlike the heads of the main dump, this one is left out when the count is 0.
    if (Count > 0)
        s += QStringLiteral("attach-texts %1\n").arg(Count);
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
    {
        // A null result marks an attachment that is not a text, and the loop goes on to the next.
        const TZvk4SymbolAttachText* T = AModel.Attach_GetAttachText(a);
        if (!T)
            continue;
        // The color is padded to eight upper-case hex digits, so FF0000 reads "$00FF0000" and the
        // columns keep their width. The closing part is the meter, key and tempo the model gives
        // for this attachment.
        const TrecZvk4SymbolAttachText& R = T->Rec();
        // One pass, so a "%" in the text is kept as it is.
        s += QStringLiteral("attach-text %1 basic %2 \"%3\" hide %4 order %5 color $%6 %7\n")
                 .arg(QString::number(a), QString::number(AModel.Attach_GetBasicIndex(a)), R.Text_ABC,
                      ZvkDump_Flag(R.bHide), QLatin1String(Orders[R.DrawOrder <= jdoTop ? int(R.DrawOrder) : 0]),
                      QString::number(T->Color(), 16).toUpper().rightJustified(8, QLatin1Char('0')),
                      ChangeText(AModel.Attach_GetMeterAndKeyAndTempo(a)));
        // The kinds get a line of their own under the text, indented by two blanks, and the line
        // is written even when no test answers.
        const QStringList Kinds = AttachTextKinds(*T);
        s += QStringLiteral("  kinds %1\n").arg(Kinds.isEmpty() ? QStringLiteral("none") : Kinds.join(QLatin1Char(' ')));
    }
    // The title blocks do not depend on the attached texts: they are printed, in the order of
    // their array, even if there was no text above.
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

namespace {

QString UsageText(TZvk4SimpleBuffer::TAttachBranchUsage AUsage)
{
    switch (AUsage)
    {
    case TZvk4SimpleBuffer::abuAccomp: return QStringLiteral("accomp");
    case TZvk4SimpleBuffer::abuMelodyDiff: return QStringLiteral("melody-diff");
    case TZvk4SimpleBuffer::abuOneToTwo_Above: return QStringLiteral("one-to-two-above");
    case TZvk4SimpleBuffer::abuOneToTwo_Below: return QStringLiteral("one-to-two-below");
    case TZvk4SimpleBuffer::abuSetColorAndStyle: return QStringLiteral("set-color-and-style");
    // A usage without a name here still gives a line, so the fields after it keep their places.
    default: return QStringLiteral("unknown");
    }
}

QString PlayModeText(TZvkAttachBranchPlayMode AMode)
{
    switch (AMode)
    {
    // The modes that are not channels need cases of their own, since whatever reaches the default
    // is turned into a channel number. That works on the distance from abpmPlayAsCh1: two steps
    // further gives "ch3", and ten steps give "ch11".
    case abpmAuto: return QStringLiteral("auto");
    case abpmNoPlay: return QStringLiteral("no");
    case abpmPlayAsAccomp: return QStringLiteral("accomp");
    case abpmPlayAsPart: return QStringLiteral("part");
    case abpmPlayAsMelodyDiff: return QStringLiteral("diff");
    case abpmPlayAsDrum: return QStringLiteral("drum");
    // Channels 1 to 9 and 11 to 16; the drum mode stands in the place of 10.
    default: return QStringLiteral("ch%1").arg(int(AMode) - int(abpmPlayAsCh1) + 1);
    }
}

QString StyleText(const TrecZvk4SymbolAttachBranch& ARec)
{
    // Automatic style is tested first and hides the zip setting, which would otherwise choose
    // between "zip" and "small".
    if (ARec.GetAutoStyle())
        return QStringLiteral("auto");
    return ARec.GetZipStyle() ? QStringLiteral("zip") : QStringLiteral("small");
}

QString RectText(const TGPRectF& R)
{
    // The last two figures are width and height, not the right and bottom edges.
    return QStringLiteral("(%1 %2 %3 %4)").arg(ZvkDump_Num(R.X), ZvkDump_Num(R.Y), ZvkDump_Num(R.Width), ZvkDump_Num(R.Height));
}

// The voice's own text of a symbol of its parsed voice.
QString BranchSymbolText(const TrecZvk4AttachBranchData& AData, const TZvk4Symbol& ASymbol)
{
    // This follows the same steps as SymbolText, but the record comes from the branch's own voice
    // buffer, and its range counts characters in ABCText_Voice instead of the document.
    if (ASymbol.CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice)
        return QString();
    const int Item = ASymbol.CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    if (Item < 0 || std::size_t(Item) >= AData.ABCBuf_Voice.size() || !AData.ABCBuf_Voice[std::size_t(Item)])
        return QString();
    // An invalid range gives an empty text rather than a cut at a meaningless start.
    const TQXRange R = AData.ABCBuf_Voice[std::size_t(Item)]->Header.ABCTextRange;
    return R.IsValid() ? AData.ABCText_Voice.mid(R.StartIndex, R.Length) : QString();
}

// The lines are indented by two blanks to sit under their attach-branch line. The indexes count
// within the branch's own data, so symbol 0 here is not symbol 0 of the model.
QString BranchDataText(const TrecZvk4AttachBranchData& D)
{
    QString s;
    s += QStringLiteral("  symbols %1\n").arg(D.Basic_GetCount());
    for (int i = 0; i < D.Basic_GetCount(); ++i)
    {
        // Two width figures follow each other: "aw" is the symbol's own coefficient, "used" is
        // what the branch data returns for the same index.
        const TZvk4Symbol& p = *D.Basic_GetSymbol(i);
        const TrecZvk4CalcInfo_DV& dv = p.CalcInfo.DV;
        // One pass, so a "%" in the symbol's text is kept as it is.
        s += QStringLiteral("  %1 %2 \"%3\" x %4 aw %5 used %6 measure %7 dv %8 before %9 after %10 beat %11%12\n")
                 .arg(QString::number(i), ZvkDump_TypeText(p.SymbolType()), BranchSymbolText(D, p),
                      ZvkDump_Num(p.Pos().X), ZvkDump_Num(p.AWCoef()), ZvkDump_Num(D.Basic_GetAWCoef_2(i)),
                      QString::number(D.GetMeasureIndexFromBasicIndex(i)), ZvkDump_Num(dv.DV),
                      ZvkDump_Num(dv.DVSumWithinMeasure_Before))
                 .arg(ZvkDump_Num(dv.DVSumWithinMeasure_After), ZvkDump_Flag(dv.bAtFullBeat_Before),
                      ZvkDump_Flag(dv.bAtFullBeat_After));
    }
    s += QStringLiteral("  measures %1\n").arg(D.GetMeasureCount());
    for (int m = 0; m < D.GetMeasureCount(); ++m)
    {
        const TrecZvk4MeasureInfoItem& M = D.MeasureInfoArray[m];
        // Three figures for one measure are set side by side: the sum of the symbols' durations,
        // the running sum after the last symbol, and the stored DVSum. For durations 1, 1 and 2
        // the first is 4.00, and a difference from the others shows in the same line.
        float Sum = 0.0f;
        float End = 0.0f;
        // The range is checked before its symbols are followed; if it fails, both figures stay at
        // 0.00 and the measure is still listed.
        if (D.Basic_CheckIndex(M.BasicIndexRange))
        {
            for (int i = M.BasicIndexRange.StartIndex; i <= M.BasicIndexRange.GetEndIndex(); ++i)
                Sum += D.Basic_GetSymbol(i)->GetDV();
            End = D.Basic_GetSymbol(M.BasicIndexRange.GetEndIndex())->CalcInfo.DV.DVSumWithinMeasure_After;
        }
        s += QStringLiteral("  measure %1 basic %2 meter %3 dv %4 ends-at %5 stored %6 right-barline %7\n")
                 .arg(QString::number(m), ZvkDump_RangeText(M.BasicIndexRange), MeterText(M.Meterrr), ZvkDump_Num(Sum),
                      ZvkDump_Num(End), ZvkDump_Num(M.DVSum), QString::number(D.Measure_GetRightBarline(m)));
    }
    s += QStringLiteral("  arcs %1\n").arg(D.ArcInfoArray.size());
    for (int a = 0; a < D.ArcInfoArray.size(); ++a)
    {
        const TrecZvk4ArcInfoItem& Arc = D.ArcInfoArray[a];
        // The tuplet number is printed for slurs and ties too, because here the arcs have no
        // separate tuplet section.
        s += QStringLiteral("  arc %1 basic %2 depth %3/%4 tie %5 tuplet %6 attach %7\n")
                 .arg(QString::number(a), ZvkDump_RangeText(Arc.BasicIndexRange), QString::number(Arc.Depth_Start),
                      QString::number(Arc.Depth_End), ZvkDump_Flag(Arc.bTie), QString::number(Arc.ABCInfo.TupletNumber),
                      QString::number(Arc.AttachIndex_Full));
    }
    // As in the main lyric dump, the lyrics are counted in a first pass so that the head can
    // precede them. Bounds and the position within the verse are not part of these shorter lines.
    int Lyrics = 0;
    for (int a = 0; a < D.Attach_GetCount(); ++a)
        if (D.Attach_IsLyric(a))
            ++Lyrics;
    s += QStringLiteral("  lyrics %1\n").arg(Lyrics);
    for (int a = 0; a < D.Attach_GetCount(); ++a)
    {
        const auto* Lyric = dynamic_cast<const TZvk4SymbolLyric*>(D.Attach_GetSymbol(a));
        if (!Lyric)
            continue;
        s += QStringLiteral("  lyric %1 note %2 verse %3 \"%4\" at (%5 %6)\n")
                 .arg(QString::number(a), QString::number(D.Attach_GetBasicIndex(a)),
                      QString::number(D.Lyric_GetVerseBufferIndexFromAttachIndex(a)), Lyric->SymbolRec.Data.Text,
                      ZvkDump_Num(Lyric->Pos().X), ZvkDump_Num(Lyric->Pos().Y));
    }
    return s;
}

} // namespace

QString ZvkModelDump_AttachBranches(const TZvk4SimpleBuffer& AModel)
{
    QString s;
    // The indexes are collected first, so the head's number and the blocks below come from the
    // same list and cannot differ.
    QList<int> Branches;
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
        if (AModel.Attach_IsAttachBranch(a))
            Branches.append(a);
    if (Branches.isEmpty())
        return s;
    s += QStringLiteral("attach-branches %1\n").arg(Branches.size());
    for (const int a : Branches)
    {
        // The pointer is used without a null test, relying on Attach_IsAttachBranch having
        // accepted this index above.
        TZvk4SymbolAttachBranch* B = AModel.AttachBranch_GetSymbol(a);
        const TrecZvk4SymbolAttachBranch& R = B->SymbolRec;
        const TGPPointF Offset = AModel.Attach_GetOffsetCoef(a);
        // These four are filled by the call below and printed in this order as "sides": left, left
        // hidden, right, right hidden. "TFTT" therefore means markers on both sides, the right one
        // hidden.
        bool bLeft = false;
        bool bLeftHide = false;
        bool bRight = false;
        bool bRightHide = false;
        AModel.GetAttachBranchInfo_AccompMarkerOfTwoSides(a, bLeft, bLeftHide, bRight, bRightHide);
        bool bAccomp = false;
        const bool bAuto = AModel.AttachBranch_CanBeAutoPlay(a, bAccomp);
        // The comparison with the main voice is a number, so it is filled by a separate arg call
        // after the nine strings.
        s += QStringLiteral("attach-branch %1 basic %2 offset (%3 %4) usage %5 measure %6 measures %7 above %8 part %9 "
                            "pitch-to-main %10\n")
                 .arg(QString::number(a), QString::number(AModel.Attach_GetBasicIndex(a)), ZvkDump_Num(Offset.X),
                      ZvkDump_Num(Offset.Y), UsageText(AModel.AttachBranch_GetUsage(a)),
                      QString::number(AModel.AttachBranch_GetMeasureOfAttachTo(a)),
                      QString::number(AModel.AttachBranch_GetMeasureCount(a)),
                      ZvkDump_Flag(AModel.AttachBranch_AboveBasicSymbol(a)),
                      QString::number(AModel.AttachBranch_GetAttachedPartIndex(a)))
                 .arg(AModel.AttachBranch_ComparePitchToMain(a));
        // The last flag is asked for the basic symbol the branch is attached to, not for the
        // branch.
        s += QStringLiteral("  brackets start %1 end %2 sides %3%4%5%6 auto-play %7 accomp %8 style-set-here %9\n")
                 .arg(ZvkDump_Flag(AModel.AttachBranch_StartsWithKuoHao(a)), ZvkDump_Flag(AModel.AttachBranch_EndsWithKuoHao(a)),
                      ZvkDump_Flag(bLeft), ZvkDump_Flag(bLeftHide), ZvkDump_Flag(bRight), ZvkDump_Flag(bRightHide),
                      ZvkDump_Flag(bAuto), ZvkDump_Flag(bAccomp),
                      ZvkDump_Flag(AModel.Basic_StyleAndColorIsSetted(AModel.Attach_GetBasicIndex(a))));
        // These are mainly the settings stored in the record. The color comes from the symbol
        // instead, with the automatic-color flag beside it, and of the transform just the Sx
        // factor is shown as the scale.
        s += QStringLiteral("  record auto-align %1 meter %2 beat %3 scale %4 style %5 hide %6 color $%7 auto-color %8 "
                            "play-mode %9 passes %10\n")
                 .arg(ZvkDump_Flag(R.bAutoAlign), MeterText(R.InitMeter), ZvkDump_Num(R.InitBeatPos_8thCount),
                      ZvkDump_Num(R.Transform.Sx), StyleText(R), ZvkDump_Flag(R.bHide),
                      QString::number(B->Color(), 16).toUpper().rightJustified(8, QLatin1Char('0')),
                      ZvkDump_Flag(R.bAutoColor), PlayModeText(R.PlayMode))
                 .arg(R.recPassIndex.ToABCText());
        // Each text is the single argument of its line, so a "%" in it stays as written. The words
        // line is left out when there are none.
        s += QStringLiteral("  voice \"%1\"\n").arg(R.GetABCText_Voice());
        if (!R.GetABCText_Lyrics().isEmpty())
            s += QStringLiteral("  words \"%1\"\n").arg(R.GetABCText_Lyrics());
        s += QStringLiteral("  at (%1 %2) bounds %3\n")
                 .arg(ZvkDump_Num(B->Pos().X), ZvkDump_Num(B->Pos().Y), RectText(B->Bounds()));

        TZvkAttachBranchPlayMode Mode = abpmAuto;
        TrecPassIndex Passes;
        float InitBeat = 0.0f;
        float Total = 0.0f;
        // When the model gives no play parameters, the play line and its events are left out
        // altogether, and the dump goes on with the branch's data.
        if (AModel.AttachBranch_GetPlayParams(a, Mode, Passes, InitBeat, Total))
        {
            const QList<TrecZvk5AttachBranchPlayInfoItem> Events = AModel.AttachBranch_GetPlayInfo(a);
            // The key offset the MIDI numbers are shifted by: that of the measure's first note.
            const int KeyNote = AModel.Measure_GetFirstNote(
                AModel.GetMeasureIndexFromBasicIndex(AModel.Attach_GetBasicIndex(a)));
            // The lookup may yield no symbol, for instance in a measure without notes; the key is
            // then printed as 0.
            const TZvk4Symbol* KeySymbol = AModel.Basic_GetSymbol(KeyNote);
            s += QStringLiteral("  play %1 mode %2 passes %3 init-beat %4 total %5 key %6\n")
                     .arg(QString::number(Events.size()), PlayModeText(Mode), Passes.ToABCText(), ZvkDump_Num(InitBeat),
                          ZvkDump_Num(Total), QString::number(KeySymbol ? KeySymbol->CalcInfo.Key : 0));
            for (const TrecZvk5AttachBranchPlayInfoItem& E : Events)
            {
                // The notes are stored as chars, which can be signed. Going through an unsigned
                // byte keeps the value in 0 to 255, so a byte of 200 would not print as -56, and
                // the int makes it a number instead of a letter.
                QStringList Notes;
                for (const char c : E.MidiNotes)
                    Notes << QString::number(int(std::uint8_t(c)));
                // A dash stands for an event without notes, so the field is never blank.
                s += QStringLiteral("  event at %1 dur %2 rest %3 drum %4 notes %5\n")
                         .arg(ZvkDump_Num(E.AtTime), ZvkDump_Num(E.Duration), ZvkDump_Flag(E.bRest), ZvkDump_Flag(E.bDrum),
                              Notes.isEmpty() ? QStringLiteral("-") : Notes.join(QLatin1Char(' ')));
            }
        }
        const TrecZvk4AttachBranchData* D = B->GetDataPtr(false);
        // Without data there are no symbols or edit positions to walk, so the block ends here and
        // the loop takes the next branch.
        if (!D)
        {
            s += QStringLiteral("  no data\n");
            continue;
        }
        s += BranchDataText(*D);
        // Each edit position: its symbol and dash, and the cursor's x from the voice's x.
        QStringList Edits;
        // Position -1 is the home place before the first symbol. Subtracting the branch's own x
        // turns the cursor places into distances from the voice, here and in the loop below.
        Edits << QStringLiteral("home@%1").arg(ZvkDump_Num(B->GetCursorX_FromEditPos(-1) - B->Pos().X));
        for (int e = 0; e < D->Basic_GetSymbolCount_WithRightline(); ++e)
        {
            TrecZvk4NormalIndexAndRightlineIndex P;
            D->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(e, P);
            Edits << QStringLiteral("%1.%2@%3")
                         .arg(P.ASymbolIndex)
                         .arg(P.ARightlineIndex)
                         .arg(ZvkDump_Num(B->GetCursorX_FromEditPos(e) - B->Pos().X));
        }
        // The number leaves out the home entry, so a count of 5 is followed by six entries.
        s += QStringLiteral("  edit-positions %1: %2\n").arg(D->Basic_GetSymbolCount_WithRightline()).arg(Edits.join(QLatin1Char(' ')));
    }
    return s;
}
