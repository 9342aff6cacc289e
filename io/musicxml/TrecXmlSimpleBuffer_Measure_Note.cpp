/*
 * Converts one read note into jianpu text: arcs, articulation, pitch, then length marks. The pitch
 * is a degree counted from the key's tonic, and the length is matched against a table of quarter
 * fractions. Accidentals depend on the notes written before, through one list shared by all notes.
 * Notes must therefore be written once each, in playing order, with MeasureAccidentalList_Clear
 * called before each measure.
 */
#include "TrecXmlSimpleBuffer_Measure_Note.h"

#include "io/musicxml/ZvkMusicXmlReader.h"

#include <QStringList>

#include <cmath>

QString TrecXmlSimpleBuffer_Measure_Note::FindLyric(int AVerseNumber) const
{
    for (const TrecXmlSimpleBuffer_Measure_Note_Lyric& l : Lyrics)
        if (l.Verse == AVerseNumber)
            return l.Text;
    return QString();
}

void TrecXmlSimpleBuffer_Measure_Note::AddLyric(int AVerse, const QString& AText)
{
    // Verses are not checked for duplicates; FindLyric returns the text added first.
    Lyrics.append({AVerse, AText});
}

// --- as document text ---

namespace {

QStringList& MeasureAccidentalList()
{
    // A single list for the whole program, so accidentals carry from note to note, and also into
    // the next measure or stave unless it is emptied.
    static QStringList List;
    return List;
}

// The tonic's distance from C in semitones, -2..9; 0 for an invalid key.
int TonicOffset(int AFifths)
{
    if (AFifths < -7 || AFifths > 7)
        return 0;
    // Each fifth adds 7 semitones; 96, a multiple of 12, keeps the remainder from going negative.
    // One sharp gives 103 % 12 = 7 (G); two flats give 82 % 12 = 10, which becomes -2, the B flat
    // below C.
    const int t = (7 * AFifths + 96) % 12;
    return t >= 10 ? t - 12 : t;
}

// The length in quarter notes of the older producer's written type.
double NotationQuarters(int AUnderlines, int ADots, double AKeep)
{
    // Each underline halves the quarter and dots lengthen it: one underline with one dot is 0.75.
    // Only an unknown underline count, or more than three dots on zero or one underline, returns
    // AKeep.
    switch (AUnderlines)
    {
    case 0: {
        static const double f[] = {1, 1.5, 1.75, 1.875};
        return ADots >= 0 && ADots <= 3 ? f[ADots] : AKeep;
    }
    case 1: {
        static const double f[] = {0.5, 0.75, 0.875, 0.9375};
        return ADots >= 0 && ADots <= 3 ? f[ADots] : AKeep;
    }
    case 2: {
        static const double f[] = {0.25, 0.375, 0.4375};
        return ADots >= 0 && ADots <= 2 ? f[ADots] : 0.25;
    }
    case 3:
        return ADots == 1 ? 0.1875 : 0.125;
    case 4:
        return 0.0625;
    default:
        return AKeep;
    }
}

// Writes the pitch tokens of a pitch part with the accidentals the measure needs: a repeated
// sharp or flat is left out, a plain degree after one gets the natural sign. Any character
// that is no pitch token leaves the text as it is.
QString ProcessAccidentals(const QString& APitchPart)
{
    QStringList& List = MeasureAccidentalList();
    // Saved so that a text abandoned halfway leaves no accidentals behind in the shared list.
    const QStringList Before = List;
    QString r;
    const qsizetype n = APitchPart.size();
    qsizetype i = 0;
    while (i < n)
    {
        const QChar c = APitchPart.at(i);
        if (c == u'[' || c == u']' || c == u'{' || c == u'}')
        {
            r += c;
            ++i;
            continue;
        }
        // A token is an optional sign, one digit from 0 to 7, then its octave marks.
        qsizetype j = i;
        QString Sign;
        if (c == u'#' || c == u'b')
        {
            Sign = c;
            ++j;
        }
        if (j >= n || APitchPart.at(j) < u'0' || APitchPart.at(j) > u'7')
        {
            List = Before;
            return APitchPart;
        }
        ++j;
        while (j < n && (APitchPart.at(j) == u'd' || APitchPart.at(j) == u'g'))
            ++j;
        const QString Token = APitchPart.mid(i, j - i);
        const QString Plain = Token.mid(Sign.size());
        if (!Sign.isEmpty())
        {
            // The list keeps sign, degree and octave marks together, so "#1" does not cover "#1g".
            // A first "#1" is written in full and remembered, and a second one becomes "1".
            if (List.contains(Token))
                r += Plain;
            else
            {
                List << Token;
                r += Token;
            }
        }
        else if (List.contains(QLatin1Char('#') + Plain) || List.contains(QLatin1Char('b') + Plain))
        {
            // "#b" is the natural sign. The remembered accidental is dropped with it, so after
            // "#1" a plain 1 is written "#b1" and the next plain 1 needs no sign.
            r += QStringLiteral("#b") + Plain;
            if (!List.removeOne(QLatin1Char('#') + Plain))
                List.removeOne(QLatin1Char('b') + Plain);
        }
        else
            r += Token;
        i = j;
    }
    return r;
}

} // namespace

void TrecXmlSimpleBuffer_Measure_Note::MeasureAccidentalList_Clear()
{
    MeasureAccidentalList().clear();
}

bool TrecXmlSimpleBuffer_Measure_Note::IsWrittenAsRest(int AFifths) const
{
    // Octave marks reach four octaves either side of the middle one.
    const int Octave = (MidiNote - TonicOffset(AFifths)) / 12;
    // Octave 5 is the unmarked one; the limits 1 and 9 match the four "d" and four "g" marks that
    // ToABCText_Pitch can write.
    return bRest || MidiNote <= 0 || MidiNote - TonicOffset(AFifths) < 0 || Octave < 1 || Octave > 9;
}

QString TrecXmlSimpleBuffer_Measure_Note::ToABCText_Pitch(int AFifths) const
{
    if (bRest)
        return QStringLiteral("0");
    if (IsWrittenAsRest(AFifths))
        return QString();
    // The check above keeps this value from 12 to 119, so both table lookups below stay in range.
    // In G, key 66 gives 59: semitone 11 is "7" and octave 4 is "d", hence "7d".
    const int b = MidiNote - TonicOffset(AFifths);
    static const char* const Sharp[] = {"1", "#1", "2", "#2", "3", "4", "#4", "5", "#5", "6", "#6", "7"};
    static const char* const Flat[] = {"1", "b2", "2", "b3", "3", "4", "b5", "5", "b6", "6", "b7", "7"};
    // A natural in a sharp key can be a lowered degree: F (65) in G gives 58, semitone 10, written
    // "b7" and not "#6". In a flat key it can be a raised one, so B in F is "#4".
    const bool bFlat = Alter < 0 || (Alter == 0 && AFifths > 0);
    static const char* const Octaves[] = {"", "dddd", "ddd", "dd", "d", "", "g", "gg", "ggg", "gggg"};
    return QLatin1String((bFlat ? Flat : Sharp)[b % 12]) + QLatin1String(Octaves[b / 12]);
}

void TrecXmlSimpleBuffer_Measure_Note::UpdateDurationFromNotations(int ADivisions)
{
    // Tuplet notes keep their duration because the written type alone does not tell their real
    // length.
    if (TupletType != 0 || IsRest_WholeMeasure() || ADivisions <= 0)
        return;
    // Dashes count the quarters after the first, so two dashes at 24 divisions give 72. Dots are
    // ignored here.
    if (RightLineCount > 0)
    {
        Duration = ADivisions * (RightLineCount + 1);
        return;
    }
    const double Keep = double(Duration) / ADivisions;
    Duration = int(std::lround(ADivisions * NotationQuarters(UnderlineCount, RightDotCount, Keep)));
}

QString TrecXmlSimpleBuffer_Measure_Note::ToABCText_Duration(int ADivisions) const
{
    if (ADivisions <= 0)
        return QString();
    // Works on a copy, so recomputing the length for an older file leaves the stored Duration
    // unchanged.
    TrecXmlSimpleBuffer_Measure_Note n = *this;
    if (XmlRead_IsOldStyleXmlFile())
        n.UpdateDurationFromNotations(ADivisions);
    static const struct
    {
        double Quarters;
        const char* Text;
    } Marks[] = {
        {0.0625, "____"}, {0.125, "___"},  {0.1875, "___."}, {0.25, "__"},      {0.375, "__."},
        {0.4375, "__.."}, {0.5, "_"},      {0.75, "_."},     {0.875, "_.."},    {0.9375, "_..."},
        {1, ""},          {1.5, "."},      {1.75, ".."},     {1.875, "..."},    {2, "-"},
        {3, "--"},        {4, "---"},      {5, "----"},      {6, "-----"},      {7, "------"},
        {8, "-------"},
    };
    // Neighbouring entries lie at least 0.0625 apart, so the tolerance of 0.01 cannot match two of
    // them. Duration 18 at 24 divisions is 0.75, an underline and a dot. A triplet eighth, 8 of
    // 24, matches nothing, which is why the part rewrites tuplet durations before writing.
    const double Q = double(n.Duration) / ADivisions;
    for (const auto& m : Marks)
        if (std::abs(Q - m.Quarters) < 0.01)
            return QLatin1String(m.Text);
    return QString();
}

int TrecXmlSimpleBuffer_Measure_Note::GetRightLineCountFromDuration(int ADivisions) const
{
    return int(ToABCText_Duration(ADivisions).count(u'-'));
}

void TrecXmlSimpleBuffer_Measure_Note::GetArcCount(int& StartArcCount, int& EndArcCount) const
{
    // A tie that stops and starts again (2) counts on both sides, closing one arc and opening the
    // next.
    StartArcCount = int(Slur_Number1 == 1) + int(Slur_Number2 == 1) + int(Tie == 1 || Tie == 2) + int(TupletType == 1);
    EndArcCount = int(Slur_Number1 == 3) + int(Slur_Number2 == 3) + int(Tie == 2 || Tie == 3) + int(TupletType == 3);
}

void TrecXmlSimpleBuffer_Measure_Note::ToABCText_Arcs(QString& sArcStart, QString& sArcEnd) const
{
    int Starts = 0, Ends = 0;
    GetArcCount(Starts, Ends);
    sArcStart = QString(Starts, QLatin1Char('('));
    sArcEnd = QString(Ends, QLatin1Char(')'));
    // The last parenthesis becomes the numbered tuplet opening, so a slur starting on the same
    // note stays outside it: "({(3}". TupletNumber must hold its final value by now.
    if (TupletType == 1 && Starts > 0)
        sArcStart = sArcStart.left(Starts - 1) + QStringLiteral("{(%1}").arg(TupletNumber);
}

QString TrecXmlSimpleBuffer_Measure_Note::ToABCText_Articulation() const
{
    // Codes without a case here, 7 among them, add no text.
    switch (Articulation)
    {
    case 1: return QStringLiteral("{BoYin}");
    case 2: return QStringLiteral("{ZhongYin}");
    case 3: return QStringLiteral("{DunYin}");
    case 4: return QStringLiteral("{BaoChiYin}");
    case 5: return QStringLiteral("{YanYin}");
    case 6: return QStringLiteral("{ChanYin}");
    default: return QString();
    }
}

QString TrecXmlSimpleBuffer_Measure_Note::ToABCText(int AFifths, int ADivisions, const QString& sGracePitch,
                                                  const QString& sChordPitch) const
{
    if (ADivisions <= 0 || !IsValid())
        return QString();
    const bool bAsRest = IsWrittenAsRest(AFifths);
    // For a rest each dash below turns into a further "0": a half note's "-" becomes "0", giving
    // "00". ScanLyricVerse in the part counts its positions by the same rule.
    QString D = ToABCText_Duration(ADivisions);
    QString PitchPart;
    if (bAsRest)
    {
        // A pitch the key cannot write keeps its length as a rest, without its graces and chord.
        D.replace(QLatin1Char('-'), QLatin1Char('0'));
        PitchPart = QStringLiteral("0");
    }
    else
    {
        const QString P = ToABCText_Pitch(AFifths);
        if (!sGracePitch.isEmpty())
            PitchPart = QLatin1Char('{') + sGracePitch + QLatin1Char('}');
        PitchPart += sChordPitch.isEmpty() ? P : QLatin1Char('[') + P + sChordPitch + QLatin1Char(']');
    }
    QString Start, End;
    ToABCText_Arcs(Start, End);
    // Graces, main pitch and chord pass through the accidental list as one string, left to right,
    // so a sharp on a grace note already holds for the main note. Calling this twice for a note
    // can drop its accidental the second time.
    return Start + ToABCText_Articulation() + ProcessAccidentals(PitchPart) + D + End;
}
