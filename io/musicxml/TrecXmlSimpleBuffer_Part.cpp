/*
 * Writes a whole part as voice text and lyric lines. The voice path first changes the measures in
 * place, moving barlines and voltas to the measure before and giving tuplet notes their written
 * values, and then lets each measure write itself, main list first and second stave after it. The
 * lyric path changes nothing: it walks the main list and ties each syllable to a position counted
 * in written notes, so it must count rests just as the note writer spells them.
 */
#include "TrecXmlSimpleBuffer_Part.h"

#include <algorithm>
#include <cmath>

namespace {

// More verses than any song sings: a file numbering its lyrics on and on is read this far.
constexpr int cMaxImportedVerses = 99;

} // namespace

bool TrecXmlSimpleBuffer_Part::ExistsPickup() const
{
    // The emptiness check must come first, as front() needs an element.
    return !Measures.isEmpty() && Measures.front().IsPickup();
}

bool TrecXmlSimpleBuffer_Part::ExistsStaves() const
{
    // std::all_of is true for an empty range, so a part without measures has to be ruled out
    // separately.
    return !Measures.isEmpty() && std::all_of(Measures.cbegin(), Measures.cend(), [](const TrecXmlSimpleBuffer_Measure& m) {
               return m.Header.RealTimeInfo.Staves >= 2;
           });
}

int TrecXmlSimpleBuffer_Part::Measure_GetRealTimeDivisions(int AIndex) const
{
    return AIndex >= 0 && AIndex < Measures.size() ? Measures[AIndex].Header.RealTimeInfo.Divisions : 0;
}

// --- as document text ---

void TrecXmlSimpleBuffer_Part::ProcessBeforeToABCText()
{
    // Must run before any measure is written, since the writers use the codes, durations and
    // tuplet numbers set here.
    ProcessBeforeToABCText_BarlineAndFangZi();
    ProcessBeforeToABCText_Tuplet(false);
    ProcessBeforeToABCText_Tuplet(true);
}

void TrecXmlSimpleBuffer_Part::ProcessBeforeToABCText_BarlineAndFangZi()
{
    // The notation writes a barline, and a volta's start, at the end of the measure before.
    for (qsizetype m = 1; m < Measures.size(); ++m)
    {
        // p is the measure whose left side is read, q the one before it, whose right side is
        // rewritten. The first measure has none before it and keeps its left barline and volta.
        TrecXmlSimpleBuffer_Measure_Header& p = Measures[m].Header;
        TrecXmlSimpleBuffer_Measure_Header& q = Measures[m - 1].Header;
        // A repeat start replaces whatever the earlier measure ends with, except that a backward
        // repeat (3) is merged into the double repeat 5. The codes are taken as read: a 5 met here
        // again would turn into 4.
        if (p.BarlineStyle_Left == xblLeftForwardRepeat)
            q.BarlineStyle_Right = q.BarlineStyle_Right == xblRightBackwardRepeat ? 5 : 4;
        else if (q.BarlineStyle_Right == xblRightRegular)
        {
            // Reached only when the earlier measure ends with a regular barline, so a style stated
            // on its right side wins over this left one.
            if (p.BarlineStyle_Left == xblLeftLightLight)
                q.BarlineStyle_Right = 1;
            else if (p.BarlineStyle_Left == xblLeftDashed)
                q.BarlineStyle_Right = 6;
        }
        // Code 9 has no token of its own in the header's writer and would come out as a plain bar;
        // 4 writes "|:".
        if (q.BarlineStyle_Right == xblRightForwardRepeat && p.BarlineStyle_Left == xblLeftRegular)
            q.BarlineStyle_Right = 4;
        if (!p.FangZiText_Left.isEmpty())
            q.FangZiText_Right = p.FangZiText_Left;
    }
}

void TrecXmlSimpleBuffer_Part::ProcessBeforeToABCText_Tuplet(bool bForStave)
{
    // The tolerance, in quarters, absorbs rounded durations: three notes of 21 at 64 divisions add
    // up to 63, or 0.98 of a quarter, and still count as one.
    const auto About = [](double d, double v) { return std::abs(d - v) <= 0.05; };
    for (TrecXmlSimpleBuffer_Measure& Measure : Measures)
    {
        const int q = Measure.Header.RealTimeInfo.Divisions;
        if (q <= 0)
            continue;
        int From = 0, Start = -1, End = -1, Count = 0;
        std::int64_t Total = 0;
        while (Measure.FindTupletGroup(bForStave, From, Start, End, Count, Total))
        {
            // Set before any continue below, or the same group would be found again without end.
            From = End + 1;
            const double d = double(Total) / q;
            // Each is the written length given to every main note, chosen from the note count and
            // the total, not from single durations. Three notes of 8 at 24 divisions total one
            // quarter, so each becomes 12, a written eighth, numbered 3. Five notes in a quarter
            // become sixteenths of 6, numbered 5. With no match Each stays -1.
            int Each = -1, Number = 0;
            if (Count == 3 && About(d, 1))
                Each = q / 2, Number = 3;
            else if (Count == 3 && About(d, 2))
                Each = q, Number = 3;
            else if (Count == 3 && About(d, 0.5))
                Each = q / 4, Number = 3;
            else if (Count == 3 && About(d, 0.25))
                Each = q / 8, Number = 3; // 32nds in a 16th, as our export writes them
            else if (Count >= 5 && About(d, 1))
                Each = Count >= 8 && Count <= 15 ? q / 8 : q / 4, Number = Count;
            else if (Count >= 5 && About(d, 2))
                Each = Count >= 8 ? q / 4 : q / 2, Number = Count;
            else if (Count >= 5 && About(d, 0.5))
                Each = Count >= 8 && Count <= 15 ? q / 16 : q / 8, Number = Count;
            QList<TrecXmlSimpleBuffer_Measure_Note>& List = Measure.Notes(bForStave);
            // At 24 divisions a pair read as 16 and 8 becomes 24 and 12, so one common value would
            // not do and the pair is handled apart.
            if (Count == 2 && About(d, 1))
            {
                // A quarter and an eighth: the shorter one is the eighth (the first when equal).
                const int Second = End;
                const bool bFirstShorter = List[Start].Duration <= List[Second].Duration;
                List[Start].Duration = bFirstShorter ? q / 2 : q;
                List[Second].Duration = bFirstShorter ? q : q / 2;
                List[Start].TupletNumber = List[Second].TupletNumber = 3;
                continue;
            }
            // An unmatched group, such as one of four notes, keeps the durations and number it was
            // read with.
            if (Each < 0)
                continue;
            for (int i = Start; i <= End; ++i)
                if (List[i].IsMainNote())
                {
                    // Grace and chord notes inside the group are left alone; the note writer
                    // receives them as pitches only.
                    List[i].Duration = Each;
                    List[i].TupletNumber = Number;
                }
        }
    }
}

QString TrecXmlSimpleBuffer_Part::ToABCText_Voice(bool bIncludeStave)
{
    ProcessBeforeToABCText();
    const auto Write = [this](bool bForStave) {
        QString r;
        for (qsizetype i = 0; i < Measures.size(); ++i)
        {
            // The accidental list is shared by all notes, so without this a sharp from the last
            // measure, or from the main stave, would suppress one here.
            TrecXmlSimpleBuffer_Measure_Note::MeasureAccidentalList_Clear();
            r += QLatin1Char(' ') + Measures[i].ToABCText(bForStave);
            if (i > 0 && i % 4 == 0)
                r += QStringLiteral("\r\n");
        }
        return r;
    };
    QString r = Write(false);
    if (bIncludeStave && ExistsStaves())
        r += QStringLiteral("\r\n$\r\n") + Write(true);
    return r;
}

TrecXmlLyricVerseItems TrecXmlSimpleBuffer_Part::ScanLyricVerse(int AVerseNumber) const
{
    TrecXmlLyricVerseItems r;
    r.VerseNumber = AVerseNumber;
    // Runs on through all measures and also counts notes without a syllable, so a position is an
    // index into the written voice.
    int Position = 0;
    for (const TrecXmlSimpleBuffer_Measure& Measure : Measures)
    {
        const QList<TrecXmlSimpleBuffer_Measure_Note>& List = Measure.MainNotes;
        const int Fifths = Measure.Header.RealTimeInfo.GetFifths();
        const int Divisions = Measure.Header.RealTimeInfo.Divisions;
        for (qsizetype k = 0; k < List.size(); ++k)
        {
            const TrecXmlSimpleBuffer_Measure_Note& n = List[k];
            if (!n.IsMainNote())
                continue;
            // A syllable may sit on the grace notes before the note.
            QString Text = n.FindLyric(AVerseNumber);
            // Looks back over at most two grace notes, nearest first, and stops at the first entry
            // that is not one, so a syllable of the previous main note is not taken.
            for (qsizetype g = k - 1; Text.isEmpty() && g >= 0 && g >= k - 2 && List[g].bGrace; --g)
                Text = List[g].FindLyric(AVerseNumber);
            if (!Text.isEmpty())
                r.Items.append({Position, Text});
            // A rest of c dashes is written as c + 1 rests.
            const int Dashes = n.IsWrittenAsRest(Fifths) ? n.GetRightLineCountFromDuration(Divisions) : 0;
            // A whole rest at four quarters has three dashes and takes four positions, while a
            // sung whole note takes one, because its dashes stay part of the note.
            Position += Dashes > 0 ? Dashes + 1 : 1;
        }
    }
    return r;
}

TrecXmlLyricVerses TrecXmlSimpleBuffer_Part::ScanAllLyricVerses() const
{
    TrecXmlLyricVerses r;
    // Verses from 1 up to the first without a syllable.
    for (int v = 1; v <= cMaxImportedVerses; ++v)
    {
        // The first empty verse ends the scan, so verse 3 is not reached when verse 2 has no
        // syllables.
        TrecXmlLyricVerseItems Verse = ScanLyricVerse(v);
        if (Verse.Items.isEmpty())
            break;
        r.Items.append(std::move(Verse));
    }
    return r;
}

QString TrecXmlSimpleBuffer_Part::ToABCText_Lyrics() const
{
    return ScanAllLyricVerses().ToABCText();
}
