// The MusicXML export of the caret's song: every part and measure asked of the score and
// written with the writer's records, then tidied and saved.
#include "model/TZvk4SimpleBuffer.h"

#include "io/musicxml/TrecJianPuKey.h"
#include "io/musicxml/TrecJianPuPitch.h"
#include "io/musicxml/TrecXmlTuplet.h"
#include "io/musicxml/TrecZvkMusicXmlEnd.h"
#include "io/musicxml/TrecZvkMusicXmlHeader.h"
#include "io/musicxml/TrecZvkMusicXmlMeasureBegin.h"
#include "io/musicxml/TrecZvkMusicXmlMeasureEnd.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_Attributes_JianPu.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_LeftBarline.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_RightBarline.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Full_Detail_JianPu.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Lyric.h"
#include "io/musicxml/TrecZvkMusicXmlTempo.h"
#include "io/musicxml/ZvkMusicXmlFiles.h"
#include "io/musicxml/ZvkMusicXmlReorder.h"
#include "io/musicxml/ZvkMusicXmlText.h"
#include "model/TrecZvk4Melody_PlayInfo_AboutSong_InitParams.h"

#include <QFileInfo>

#include <cmath>

// Starts from the pitch and duration and adds one field per query. AMax is the last basic index a
// slur or tie may end at; those reaching past it are left out, so that no arc is opened whose end
// is not written.
TrecZvkMusicXmlNote_Full_Detail_JianPu TZvk4SimpleBuffer::XmlWrite_GetFullNote(int ANote, int AMax) const
{
    TrecZvkMusicXmlNote_Full_Detail_JianPu r = XmlWrite_GetSimpleJianPuNote(ANote);
    // Invalid means the index holds no note record, and the other queries are not asked.
    if (!r.IsValid())
        return r;
    r.GracePitches = XmlWrite_GetGrace(ANote);
    r.ChordPitches = XmlWrite_GetChord(ANote);
    r.Beam = XmlWrite_GetBeam(ANote);
    XmlWrite_GetSlurs(ANote, AMax, r.arr_SlurType, r.arr_SlurDepth);
    r.Tie = XmlWrite_GetTie(ANote, AMax);
    r.Tuplet = XmlWrite_GetTuplet(ANote);
    r.Articulation = XmlWrite_GetArticulation(ANote);
    r.Lyrics = XmlWrite_GetLyric(ANote);
    return r;
}

void TZvk4SimpleBuffer::XmlWrite_WriteMeasure_AllNotes(int AMeasure, int AMax, QStringList& AList) const
{
    const TQXRange r = Measure_GetBasicIndexRange(AMeasure);
    // A measure without a valid symbol range adds no lines.
    if (!Basic_CheckIndex(r))
        return;
    bool bAnyPitch = false;
    for (int i = r.StartIndex; i <= r.GetEndIndex() && !bAnyPitch; ++i)
        bAnyPitch = Basic_IsNote_1to7(i);
    // With no pitch from 1 to 7 the whole measure becomes a single rest as long as its final
    // meter, and its symbols are not written one by one. The scan above stops at the first pitch,
    // since one is enough to rule this out.
    if (!bAnyPitch)
    {
        const TrecZvk4Meter& Meter = MeasureInfoArray[AMeasure].Meter_Final;
        AList << TrecZvkMusicXmlNote_Full_Detail_JianPu::ToXml_WholeMeasureRest(Meter.FenZi, Meter.FenMu);
        return;
    }
    // The range can also hold symbols that are not notes; they are passed over.
    for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        if (Basic_IsNote(i))
            AList << XmlWrite_GetFullNote(i, AMax).ToXml();
}

namespace {

// Quarter notes per minute, halves to the even neighbour.
int TempoOf(float ATempo)
{
    // Under the default rounding mode 72.5 gives 72 and 73.5 gives 74.
    return int(std::nearbyint(double(ATempo)));
}

// Any note symbol counts here, not just the pitches 1 to 7, so a measure with note symbols but no
// pitch is still exported, as a whole-measure rest.
bool MeasureHoldsNote(const TZvk4SimpleBuffer& B, int AMeasure)
{
    const TQXRange r = B.Measure_GetBasicIndexRange(AMeasure);
    if (!B.Basic_CheckIndex(r))
        return false;
    for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        if (B.Basic_IsNote(i))
            return true;
    return false;
}

// The arguments of WriteMeasure for one measure. Both callers fill it with a braced list in field
// order, so moving a field changes what their values mean.
struct TMeasureToWrite
{
    int Part = 1;
    int Measure = -1;
    int Number = 1;
    bool bImplicit = false;
    // Set for the measure that opens a part: it gets the full attributes of the song's first note
    // instead of a lookup for changes.
    bool bFirst = false;
    int ChangeMeasure = -1; // where a meter, key or tempo change is looked up
    // The last basic index at which a slur or tie may end, handed on as AMax.
    int ArcLimit = -1;
};

} // namespace

bool TZvk4SimpleBuffer::XmlWrite_GetLines_FromSongOfCaret(const QString& ATitle, const QString& AComposer,
                                                          const QStringList* PartNameList, QStringList& AList) const
{
    // Lines are appended only after the last check below, so the list is empty whenever the result
    // is false.
    AList.clear();
    const int Song = GetSongOfCaret();
    if (Song < 0 || Song_IsEmpty(Song))
        return false;
    bool bSamePartCount = true;
    const int PartCount = std::max(1, GetPartsCountFormLineRange(SectionInfo_Get_LineIndexRange(Song), bSamePartCount));
    const bool bWithNames = PartNameList && !PartNameList->isEmpty();
    // Names must match the parts one to one; a list of two names for three parts refuses the
    // export.
    if (bWithNames && PartNameList->size() != PartCount)
        return false;
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Init;
    if (!_Melody_MakeBuffer_UpdateInitParams(Song, Init))
        return false;

    // Without names every part is still declared, by its default name.
    AList << TrecZvkMusicXmlHeader{ATitle, AComposer, bWithNames ? *PartNameList : QStringList(PartCount, QString())}.ToXml();
    const TrecZvk5MeterAndKeyAndTempo& First = Init.MeterAndKeyAndTempoOfFirstNote;
    // Pitches are written in the first note's key from the start, whatever an earlier export left.
    TrecJianPuKey::SetCurrKey(First.KeyIsValid() ? First.Key.ToABCString_Simple() : QStringLiteral("C"));

    // Writes one measure for either layout below, in the order left barline, attributes and tempo,
    // notes, right barline. It appends to AList directly, so the calls must come in part and
    // measure order.
    const auto WriteMeasure = [&](const TMeasureToWrite& w) {
        AList << TrecZvkMusicXmlMeasureBegin{w.Part, w.Number, w.bImplicit}.ToXml();
        AList << XmlWrite_GetMeasureLeftBarline(w.Measure).ToXml();
        if (w.bFirst)
        {
            const TrecZvkMusicXmlMeasure_Attributes_JianPu a(First.Key.ToABCString_Simple(), First.Meter.FenZi,
                                                             First.Meter.FenMu);
            AList << a.ToXml(true, true, true);
            // Tempo directions once, in the first part: they hold for the whole score.
            if (w.Part == 1)
                AList << TrecZvkMusicXmlTempo{TempoOf(First.Tempo)}.ToXml();
        }
        else
        {
            TrecZvk5MeterAndKeyAndTempo Change;
            // Looked up in ChangeMeasure rather than in the measure itself: with several parts
            // that is the first part's measure in the same column, so a change marked there
            // reaches every part.
            if (Measure_WithMeterAndKeyAndTempoChange(w.ChangeMeasure, Change))
            {
                const TrecZvkMusicXmlMeasure_Attributes_JianPu a(
                    Change.KeyIsValid() ? Change.Key.ToABCString_Simple() : QString(), Change.Meter.FenZi,
                    Change.Meter.FenMu);
                // The flags follow what is valid in the change, so a change of tempo alone asks
                // for neither key nor meter.
                AList << a.ToXml(false, Change.KeyIsValid(), Change.MeterIsValid());
                if (Change.TempoIsValid() && w.Part == 1)
                    AList << TrecZvkMusicXmlTempo{TempoOf(Change.Tempo)}.ToXml();
            }
        }
        XmlWrite_WriteMeasure_AllNotes(w.Measure, w.ArcLimit, AList);
        // A volta that ends at a plain barline still needs its closing ending.
        const TrecZvkMusicXmlMeasure_RightBarline Right = XmlWrite_GetMeasureRightBarline(w.Measure);
        if (!Right.IsNormalStyle() || !Right.FangZiVerseArray.isEmpty())
            AList << Right.ToXml();
        AList << TrecZvkMusicXmlMeasureEnd().ToXml();
    };

    for (int p = 0; p < PartCount; ++p)
    {
        AList << QStringLiteral("  <part id=\"P") + QString::number(p + 1) + QStringLiteral("\">");
        if (PartCount > 1)
        {
            // A part's measures come as separate ranges, which are written one after another under
            // the same part element.
            for (const TQXRange& Range : SectionInfo_GetMeasureRangeArray_FromPartIndex(Song, p).RangeArray)
            {
                if (Range.IsInvalidOrEmpty())
                    continue;
                // Arcs are cut at the end of this range, because the basic indexes after it need
                // not belong to the same part.
                const int Limit = Measure_GetBasicIndexRange(Range.GetEndIndex()).GetEndIndex();
                for (int m = Range.StartIndex; m <= Range.GetEndIndex(); ++m)
                {
                    const int Column = System_GetSystemMeasureIndexFromMeasureIndex(m);
                    const int WithinSong = Song_GetSystemMeasureIndex_FromDocToSong(Song, Column);
                    // A negative value means the column lies outside the song. Measures without
                    // notes are left out but still use up their number, so the numbers can have
                    // gaps.
                    if (WithinSong < 0 || !MeasureHoldsNote(*this, m))
                        continue;
                    // Numbers come from the column in the song, so measures sounding together
                    // share a number in every part: column 0 is measure 1 and also carries the
                    // opening attributes.
                    WriteMeasure({p + 1, m, WithinSong + 1, false, WithinSong == 0,
                                  System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(Column, 0), Limit});
                }
            }
        }
        else
        {
            const int FirstMeasure = Init.MeasureOfFirstNote;
            const int Limit = Init.BasicIndexRange.GetEndIndex();
            // With a pickup, the first measure is number 0 and implicit, and the next is 1.
            // Without one, counting starts at 1: if the first note is in measure 4, measure 4 is
            // written as 1 and measure 5 as 2.
            const int Shift = Init.IsWithPickup() ? 0 : 1;
            for (int m = FirstMeasure; m <= Init.MeasureRange.GetEndIndex(); ++m)
            {
                if (!MeasureHoldsNote(*this, m))
                    continue;
                WriteMeasure({1, m, m - FirstMeasure + Shift, Init.IsWithPickup() && m == FirstMeasure,
                              m == FirstMeasure, m, Limit});
            }
        }
        AList << QStringLiteral("  </part>");
    }
    AList << TrecZvkMusicXmlEnd().ToXml();
    // Works in place on the finished list, so it has to come after the last line is appended.
    XmlWrite_ReorderNoteElements(AList);
    return true;
}

bool TZvk4SimpleBuffer::XmlWrite_SaveToFile_FromSongOfCaret(const QString& AFileName, const QString& ATitle,
                                                            const QString& AComposer, const QStringList* PartNameList,
                                                            QString* AError) const
{
    QStringList Lines;
    // Every refusal, from an empty song to a wrong number of names, is reported with this one
    // text.
    if (!XmlWrite_GetLines_FromSongOfCaret(ATitle, AComposer, PartNameList, Lines))
    {
        if (AError)
            *AError = QStringLiteral("The song cannot be exported.");
        return false;
    }
    // The suffix alone picks the format, in any letter case: "song.MXL" takes the first branch.
    // That writer gets one string, so the line ends, including the last, are added here.
    if (QFileInfo(AFileName).suffix().compare(QLatin1String("mxl"), Qt::CaseInsensitive) == 0)
        return SaveXmlTextToMxlFile(Lines.join(ZVK_XML_EOL) + ZVK_XML_EOL, AFileName, AError);
    return SaveStringListToXmlFile(AFileName, Lines, AError);
}
