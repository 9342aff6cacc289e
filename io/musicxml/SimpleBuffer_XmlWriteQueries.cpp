// The score read as the MusicXML writer's records: one note or one measure per query.
#include "model/TZvk4SimpleBuffer.h"

#include "io/musicxml/TrecJianPuPitch.h"
#include "io/musicxml/TrecXmlTuplet.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_LeftBarline.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_RightBarline.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Full_Detail_JianPu.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Lyric.h"
#include "layout/TZvk4VoiceLayout.h"
#include "symbols/TZvk4SymbolFangZi.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <algorithm>

namespace {

TrecJianPuPitch ToJianPuPitch(const TrecZvk4Pitch& APitch)
{
    return {int(APitch.Digit), int(APitch.Accidental), int(APitch.Octave)};
}

// None and natural count as the same accidental.
bool SameWrittenPitch(const TrecZvk4Pitch& a, const TrecZvk4Pitch& b)
{
    const auto Acc = [](TZvk4Accidental x) { return x == ssNatural ? ssNone : x; };
    return a.Digit == b.Digit && a.Octave == b.Octave && Acc(a.Accidental) == Acc(b.Accidental);
}

} // namespace

// Finds the ArcInfoArray items whose range covers the note. The index sorted by start is cut at
// the first arc starting after the note, and the collecting call then picks from that leading part
// the arcs that end at or after it.
QList<int> TZvk4SimpleBuffer::XmlWrite_GetArcsHolding(int ANote) const
{
    QList<int> Result;
    if (!Basic_CheckIndex(ANote))
        return Result;
    // The sorted index is a cache, refreshed here when its recorded size differs from the array's.
    if (FArcIndexSize != ArcInfoArray.size())
        ArcInfoArray_UpdateIndex();
    // Arcs starting at or before the note that end at or after it.
    const auto It = std::upper_bound(FArcIndexByStart.begin(), FArcIndexByStart.end(), ANote, [this](int v, int item) {
        return v < ArcInfoArray[item].BasicIndexRange.StartIndex;
    });
    ArcInfoArray_CollectEndingAtOrAfter(int(It - FArcIndexByStart.begin()), ANote, Result);
    // Back to array order: the tie and tuplet queries below let the first match decide, so the
    // order is part of the result.
    std::sort(Result.begin(), Result.end());
    return Result;
}

// Tells two cases apart: an index without a note record gives an invalid pitch, which stops
// XmlWrite_GetFullNote, while a note outside 1 to 7 keeps the default pitch and still gets its
// duration.
TrecZvkMusicXmlNote_Full_Detail_JianPu TZvk4SimpleBuffer::XmlWrite_GetSimpleJianPuNote(int ANote) const
{
    TrecZvkMusicXmlNote_Full_Detail_JianPu r;
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(ANote);
    if (!n)
    {
        r.MainPitch.SetToInvalid();
        return r;
    }
    if (n->Is1To7())
        r.MainPitch = ToJianPuPitch(Basic_GetRealPitch(ANote));
    r.Duration = Basic_GetDV(ANote);
    return r;
}

QList<TrecJianPuPitch> TZvk4SimpleBuffer::XmlWrite_GetGrace(int ANote) const
{
    QList<TrecJianPuPitch> r;
    if (const TrecZvk4SymbolNote* n = Basic_GetNoteRec(ANote))
        for (const TrecZvk4Pitch& p : n->GetGracePitches())
            r << ToJianPuPitch(p);
    return r;
}

// The chord without its main pitch, which the record already carries in MainPitch. The main one is
// recognised by its written pitch and not by its position, so a second copy of it is dropped as
// well, even if only one of the two has a natural sign.
QList<TrecJianPuPitch> TZvk4SimpleBuffer::XmlWrite_GetChord(int ANote) const
{
    QList<TrecJianPuPitch> r;
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(ANote);
    if (!n)
        return r;
    const TrecZvk4Pitch Main = n->GetMainNotePitch();
    for (const TrecZvk4Pitch& p : n->GetPitches())
        if (!SameWrittenPitch(p, Main))
            r << ToJianPuPitch(p);
    return r;
}

TXmlLineSymbolType TZvk4SimpleBuffer::XmlWrite_GetBeam(int ANote) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(ANote);
    if (!n || !n->WithUnderline())
        return xstNone;
    // Whether a note's underline joins the next one, as the page draws it (without a drawing).
    const TZvk4VoiceLayout Voice(BasicBuffer, AttachBuffer);
    // Joins are judged within the note's own line; when the line has no range, the last basic
    // index is the limit.
    const TQXRange Line = Line_GetBasicIndexRange(Basic_GetLineIndex(ANote));
    const int Last = Line.IsNonEmpty() ? Line.GetEndIndex() : Basic_GetLast();
    const bool bThis = Voice.UnderlineConnect_GetStatus(ANote, Last);
    // The status of the previous note says whether it joins this one. Index 0 has no previous
    // note, and a neighbour that is not a note cannot join.
    const bool bPrev = ANote > 0 && Basic_GetNoteRec(ANote - 1) && Voice.UnderlineConnect_GetStatus(ANote - 1, Last);
    // Joined to the next only is begin, to both is continue, to the previous only is end. An
    // underlined note joined to neither gets none.
    if (bThis)
        return bPrev ? xstContinue : xstBegin;
    return bPrev ? xstEnd : xstNone;
}

// The two lists run in parallel: entry k of each describes the same slur. Both are emptied first,
// also when the index is not a note.
void TZvk4SimpleBuffer::XmlWrite_GetSlurs(int ANote, int AMax, QList<TXmlLineSymbolType>& arr_Type,
                                          QList<int>& arr_SlurDepth) const
{
    arr_Type.clear();
    arr_SlurDepth.clear();
    if (!Basic_GetNoteRec(ANote))
        return;
    for (int a : XmlWrite_GetArcsHolding(ANote))
    {
        const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[a];
        const TQXRange& r = Arc.BasicIndexRange;
        // A negative AMax means no limit. The test is on the arc's end, so a slur past the limit
        // is dropped at its start as well and no begin is left without its end.
        if (!Arc.IsSlur() || (AMax >= 0 && r.GetEndIndex() > AMax))
            continue;
        // Notes strictly inside a slur get no entry; only its two ends are written.
        if (r.StartIndex != ANote && r.GetEndIndex() != ANote)
            continue;
        arr_Type << (r.StartIndex == ANote ? xstBegin : xstEnd);
        arr_SlurDepth << ArcInfoArray_GetSlurDepth(a);
    }
}

// The first tie in array order that holds the note and ends within AMax decides, and the others
// can only turn begin or end into continue. With ties 3-4 and 4-5 in that order, note 4 meets 3-4
// first, ends it, finds 4-5 starting there and becomes continue; note 3 is begin and note 5 is
// end.
TXmlLineSymbolType TZvk4SimpleBuffer::XmlWrite_GetTie(int ANote, int AMax) const
{
    if (!Basic_GetNoteRec(ANote))
        return xstNone;
    const QList<int> Arcs = XmlWrite_GetArcsHolding(ANote);
    for (qsizetype k = 0; k < Arcs.size(); ++k)
    {
        const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[Arcs[k]];
        const TQXRange& r = Arc.BasicIndexRange;
        if (!Arc.bTie || (AMax >= 0 && r.GetEndIndex() > AMax))
            continue;
        // Another tie meeting the note: before the deciding one in the array when it ends here,
        // after it when it starts here.
        const auto OtherTie = [&](bool bBefore, bool bEndsHere) {
            for (qsizetype j = bBefore ? 0 : k + 1; j < (bBefore ? k : Arcs.size()); ++j)
            {
                const TrecZvk4ArcInfoItem& o = ArcInfoArray[Arcs[j]];
                if (o.bTie && (bEndsHere ? o.BasicIndexRange.GetEndIndex() : o.BasicIndexRange.StartIndex) == ANote)
                    return true;
            }
            return false;
        };
        if (r.StartIndex == ANote)
            return OtherTie(true, true) ? xstContinue : xstBegin;
        if (r.GetEndIndex() == ANote)
            return OtherTie(false, false) ? xstContinue : xstEnd;
        // The note lies inside this tie without touching either end; later ties are not tried.
        return xstNone;
    }
    return xstNone;
}

// Works out the records of the whole tuplet each time and returns the one for this note. The first
// tuplet arc in array order wins; a note in none gets the default record.
TrecXmlTuplet TZvk4SimpleBuffer::XmlWrite_GetTuplet(int ANote) const
{
    TrecXmlTuplet Invalid;
    if (!Basic_GetNoteRec(ANote))
        return Invalid;
    for (int a : XmlWrite_GetArcsHolding(ANote))
    {
        const TrecZvk4ArcInfoItem& Arc = ArcInfoArray[a];
        if (!Arc.IsTuplet())
            continue;
        const TQXRange& r = Arc.BasicIndexRange;
        QList<float> Written, Real;
        // Every index of the range gets an entry, 0 for a symbol that is not a note, so that a
        // position in the lists equals the distance from the arc's start. The lookup by ANote -
        // r.StartIndex depends on that.
        for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        {
            const TrecZvk4SymbolNote* n = Basic_GetNoteRec(i);
            // The written length comes from the note's own duration, the real one from
            // Basic_GetDV; OfSymbols is given both.
            Written << (n ? Duration_ToDV(n->GetDuration()) : 0.0f);
            Real << (n ? Basic_GetDV(i) : 0.0f);
        }
        const TrecZvk4SymbolNote* First = Basic_GetNoteRec(r.StartIndex);
        const int Underlines = First ? Duration_GetUnderlineCount(First->GetDuration()) : 0;
        return TrecXmlTuplet::OfSymbols(Written, Real, Underlines).value(ANote - r.StartIndex);
    }
    return Invalid;
}

TXmlArticulationType TZvk4SimpleBuffer::XmlWrite_GetArticulation(int ANote) const
{
    if (!Basic_GetNoteRec(ANote))
        return xatNone;
    const TZvk4ArticulationArray Own = Basic_GetSymbol(ANote)->ABCAttachmentsInfo.GetArticulationArray();
    if (Own.isEmpty())
        return xatNone;
    // Only the first articulation is exported. If it is one of the two kinds without a counterpart
    // here, the result is none and later ones are not tried.
    switch (Own.first())
    {
    case mfsaDunYin: return xatDunYin;
    case mfsaZhongYin: return xatZhongYin;
    case mfsaBaoChiYin: return xatBaoChiYin;
    case mfsaYanYin: return xatYanChang;
    case mfsaBoYin: return xatBoYin;
    case mfsaChanYin: return xatChanYin;
    case mfsaDunYin2:
    case mfsaBoYin2: break;
    }
    return xatNone;
}

QList<TrecZvkMusicXmlNote_Lyric> TZvk4SimpleBuffer::XmlWrite_GetLyric(int ANote) const
{
    QList<TrecZvkMusicXmlNote_Lyric> r;
    if (!Basic_GetNoteRec(ANote))
        return r;
    // Verses count from 0 in the score and from 1 in the file. Empty ones are skipped without
    // renumbering: text in verses 0 and 2 gives numbers 1 and 3.
    for (int v = 0; v < 8; ++v)
    {
        const QString Text = Lyric_GetLyricText_FromBasicIndexAndVerseNumber(ANote, v);
        if (!Text.isEmpty())
            r << TrecZvkMusicXmlNote_Lyric{v + 1, Text};
    }
    return r;
}

// Returns the FangZiInfoArray index of the volta that starts, or with bEnd ends, exactly at the
// measure, or -1. The search by start runs on the array itself and so needs it ordered by start
// measure; the search by end uses a separate index sorted by end measure.
int TZvk4SimpleBuffer::XmlWrite_GetFangZiAtMeasure(int AMeasure, bool bEnd) const
{
    if (!bEnd)
    {
        const auto It = std::lower_bound(FangZiInfoArray.begin(), FangZiInfoArray.end(), AMeasure,
                                         [](const TrecZvk4FangZiInfoItem& f, int v) { return f.MeasureIndexRange.StartIndex < v; });
        return It != FangZiInfoArray.end() && It->MeasureIndexRange.StartIndex == AMeasure
                   ? int(It - FangZiInfoArray.begin())
                   : -1;
    }
    // The index by end is built on first need and again when the number of voltas changes.
    if (FFangZiIndexSize != FangZiInfoArray.size())
    {
        FFangZiIndexByEnd.resize(FangZiInfoArray.size());
        for (int i = 0; i < FangZiInfoArray.size(); ++i)
            FFangZiIndexByEnd[i] = i;
        // Stable, so among voltas ending at the same measure the lowest array index comes first,
        // and that is the one the search below returns.
        std::stable_sort(FFangZiIndexByEnd.begin(), FFangZiIndexByEnd.end(), [this](int a, int b) {
            return FangZiInfoArray[a].MeasureIndexRange.GetEndIndex() < FangZiInfoArray[b].MeasureIndexRange.GetEndIndex();
        });
        FFangZiIndexSize = FangZiInfoArray.size();
    }
    const auto It = std::lower_bound(FFangZiIndexByEnd.begin(), FFangZiIndexByEnd.end(), AMeasure, [this](int item, int v) {
        return FangZiInfoArray[item].MeasureIndexRange.GetEndIndex() < v;
    });
    return It != FFangZiIndexByEnd.end() && FangZiInfoArray[*It].MeasureIndexRange.GetEndIndex() == AMeasure ? *It : -1;
}

namespace {

// Gives the style code of a barline as seen from one side of it. A repeat start shows only as a
// left barline, a repeat end or final one only as a right barline; from the other side they count
// as plain, 0. This keeps a sign between two measures from being written twice, except for a
// double repeat, which belongs to both.
int BarlineStyleOf(const TZvk4SimpleBuffer& B, int ABarline, bool bLeft)
{
    const auto* p = dynamic_cast<const TZvk4SymbolBarline*>(B.Basic_GetSymbol(ABarline));
    // An index that does not lead to a barline symbol counts as a plain barline.
    if (!p)
        return 0;
    switch (p->Rec().BarlineStyle)
    {
    case blsRepeatStart: return bLeft ? 3 : 0;
    case blsRepeatEnd: return bLeft ? 0 : 3;
    case blsRepeatBoth: return 3;
    case blsFinal: return bLeft ? 0 : 2;
    case blsDouble: return 1;
    case blsDashed: return 4;
    case blsInvisible: return -1;
    case blsNormal: break;
    }
    return 0;
}

// The verses and the text before the first "+" of the volta of a FangZiInfoArray item.
template <typename TBarline>
void AddVolta(const TZvk4SimpleBuffer& B, int AItem, TBarline& ABarline)
{
    if (AItem < 0)
        return;
    const TrecZvk4FangZiInfoItem& Item = B.FangZiInfoArray[AItem];
    if (!dynamic_cast<const TZvk4SymbolFangZi*>(B.Attach_GetSymbol(Item.GetAttachIndex())))
        return;
    const QString Text = GetInfoFromABCText(Item.Text_ABC).RealText;
    const QList<int> Verses = GetVerseArrayFromRealText(Text);
    // Without verse numbers the barline stays untouched, so its verses and text are set together
    // or not at all.
    if (Verses.isEmpty())
        return;
    ABarline.FangZiVerseArray = Verses;
    ABarline.FangZiText = Text;
}

} // namespace

// Takes the measure's own left barline if it has one, else the right barline of the measure
// before, read from its left-hand role. A repeat start that closes measure 4 is thus written as
// the left barline of measure 5.
TrecZvkMusicXmlMeasure_LeftBarline TZvk4SimpleBuffer::XmlWrite_GetMeasureLeftBarline(int AMeasure) const
{
    TrecZvkMusicXmlMeasure_LeftBarline r;
    if (!Measure_CheckIndex(AMeasure))
        return r;
    const int Own = Measure_GetLeftBarline(AMeasure);
    if (Own >= 0)
        r.Style = BarlineStyleOf(*this, Own, true);
    else
    {
        // The barline before the measure closes the same part's previous measure.
        int Prev = -1;
        int s = -1, Within = -1, All = -1, Part = -1;
        // Within a system the measure before is the previous column of the same part; AMeasure - 1
        // could belong to another part. Column 0 has none, so the style keeps its default.
        if (System_GetSystemInfoFromMeasureIndex(AMeasure, s, Within, All, Part))
        {
            if (All > 0)
                Prev = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(All - 1, Part);
        }
        else if (AMeasure > 0)
            Prev = AMeasure - 1;
        if (Prev >= 0)
            r.Style = BarlineStyleOf(*this, Measure_GetRightBarline(Prev), true);
    }
    AddVolta(*this, XmlWrite_GetFangZiAtMeasure(AMeasure, false), r);
    return r;
}

// Reads the closing barline in its right-hand role and adds the volta that ends here. The caller
// skips the record only when the style is normal and there are no verses.
TrecZvkMusicXmlMeasure_RightBarline TZvk4SimpleBuffer::XmlWrite_GetMeasureRightBarline(int AMeasure) const
{
    TrecZvkMusicXmlMeasure_RightBarline r;
    if (!Measure_CheckIndex(AMeasure))
        return r;
    r.Style = BarlineStyleOf(*this, Measure_GetRightBarline(AMeasure), false);
    AddVolta(*this, XmlWrite_GetFangZiAtMeasure(AMeasure, true), r);
    return r;
}
