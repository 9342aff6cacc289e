/*
 * Edits a measure's notes and writes them as text, bForStave choosing the list to work on. Main
 * notes carry the time: totals, gaps and tuplets are reckoned from them, while grace and chord
 * notes are attached to a main note. GetRestNoteArray makes the rests used both for gaps and for
 * whole-measure rests. ToABCText first normalises a whole-measure rest, then walks the list group
 * by group with FindMainNote, and last repairs the nesting of slurs and triplets in the finished
 * text.
 */
#include "TrecXmlSimpleBuffer_Measure.h"

#include "io/musicxml/ZvkMusicXmlReadLimits.h"

#include <algorithm>

bool TrecXmlSimpleBuffer_Measure::AddNote(bool bForStave, const TNote& ANote)
{
    if (!ANote.IsValid())
        return false;
    Notes(bForStave).append(ANote);
    return true;
}

void TrecXmlSimpleBuffer_Measure::InsertNotes(bool bForStave, int APosition, const QList<TNote>& ANotes)
{
    QList<TNote>& List = Notes(bForStave);
    // A position outside the list is clamped: -1 inserts at the front, one past the size appends.
    const qsizetype At = std::clamp<qsizetype>(APosition, 0, List.size());
    // Room is made once with blank notes that are then overwritten, so the later notes move a
    // single time.
    List.insert(At, ANotes.size(), TNote());
    std::copy(ANotes.cbegin(), ANotes.cend(), List.begin() + At);
}

TrecXmlSimpleBuffer_Measure::TNote* TrecXmlSimpleBuffer_Measure::GetNotePtr(bool bForStave, int AIndex)
{
    QList<TNote>& List = Notes(bForStave);
    // The pointer leads into the list and may go stale as soon as notes are inserted or appended.
    return AIndex >= 0 && AIndex < List.size() ? &List[AIndex] : nullptr;
}

const TrecXmlSimpleBuffer_Measure::TNote* TrecXmlSimpleBuffer_Measure::GetNotePtr(bool bForStave, int AIndex) const
{
    const QList<TNote>& List = Notes(bForStave);
    return AIndex >= 0 && AIndex < List.size() ? &List[AIndex] : nullptr;
}

std::int64_t TrecXmlSimpleBuffer_Measure::GetTotalDuration(bool bForStave) const
{
    // Summed in 64 bits, so that many long notes do not overflow an int.
    std::int64_t Total = 0;
    for (const TNote& n : Notes(bForStave))
        if (n.IsMainNote())
            Total += n.Duration;
    return Total;
}

bool TrecXmlSimpleBuffer_Measure::IsPickup(bool bForStave) const
{
    return Header.RealTimeInfo.IsPickup(GetTotalDuration(bForStave));
}

// Fills a length with quarter rests and, when anything is left over, one closing eighth rest. With
// 24 divisions a length of 60 gives rests of 24, 24 and 12, placed one quarter apart from
// AFromDivisions on.
QList<TrecXmlSimpleBuffer_Measure::TNote> TrecXmlSimpleBuffer_Measure::GetRestNoteArray(std::int64_t ATotalDuration,
                                                                                       std::int64_t AFromDivisions) const
{
    QList<TNote> Rests;
    const int q = Header.RealTimeInfo.Divisions;
    const int Full = GetFullDivisions();
    // Also guards the division by q below; the result is then an empty list.
    if (q <= 0 || Full <= 0)
        return Rests;
    // A length of 0 or less stands for a full measure, so a caller filling a gap must make sure
    // that the gap is above 0.
    const std::int64_t T = ATotalDuration > 0 ? ATotalDuration : Full;
    const std::int64_t Quarters = T / q;
    const bool bEighth = T % q != 0;
    // Bounds the list when a huge length meets small divisions.
    const std::int64_t Count = std::min<std::int64_t>(Quarters + (bEighth ? 1 : 0), ZvkMusicXmlReadLimits::MaxGapRests);
    TNote Rest;
    Rest.bRest = true;
    Rest.MidiNote = 0;
    for (std::int64_t i = 0; i < Count; ++i)
    {
        const std::int64_t At = AFromDivisions + i * q;
        // Checked in 64 bits before the position is narrowed to int; the rests made so far are
        // kept.
        if (At > ZvkMusicXmlReadLimits::MaxPositionDivisions || At < -ZvkMusicXmlReadLimits::MaxPositionDivisions)
            break;
        Rest.AtDivisions = int(At);
        const bool bThisEighth = i >= Quarters;
        Rest.Duration = bThisEighth ? q / 2 : q;
        Rest.UnderlineCount = bThisEighth ? 1 : 0;
        Rests.append(Rest);
    }
    return Rests;
}

void TrecXmlSimpleBuffer_Measure::SetToWholeMeasureRest(bool bForStave, std::int64_t ATotalDuration)
{
    Notes(bForStave) = GetRestNoteArray(ATotalDuration, 0);
}

void TrecXmlSimpleBuffer_Measure::InsertRestIfExistsDurationGap(bool bForStave)
{
    const int Full = GetFullDivisions();
    // An empty measure is filled even when it is the first, as the pickup test comes afterwards.
    if (IsEmpty(bForStave))
    {
        SetToWholeMeasureRest(bForStave, Full);
        return;
    }
    // A short first measure is left short; filled up, it would no longer count as a pickup.
    if (IsPickup(bForStave))
        return;
    const QList<TNote>& List = Notes(bForStave);
    const auto IsMain = [](const TNote& n) { return n.IsMainNote(); };
    const auto First = std::find_if(List.cbegin(), List.cend(), IsMain);
    if (First == List.cend())
        return;
    const auto Last = std::find_if(List.crbegin(), List.crend(), IsMain);
    // Both ends are read before the list changes, because appending may move the notes and
    // invalidate First and Last.
    const std::int64_t Start = First->AtDivisions;
    const std::int64_t End = std::int64_t(Last->AtDivisions) + Last->Duration;
    // In 4/4 with 24 divisions a full measure is 96. Notes that run from 24 to 72 get a quarter
    // rest at 72 and another at 0. Gaps between notes are not looked at.
    if (End < Full)
        Notes(bForStave).append(GetRestNoteArray(Full - End, End));
    if (Start > 0)
        InsertNotes(bForStave, 0, GetRestNoteArray(Start, 0));
}

void TrecXmlSimpleBuffer_Measure::InsertRestIfExistsDurationGap_All()
{
    InsertRestIfExistsDurationGap(false);
    InsertRestIfExistsDurationGap(true);
}

bool TrecXmlSimpleBuffer_Measure::IsWholeMeasureRest(bool bForStave) const
{
    const QList<TNote>& List = Notes(bForStave);
    // One rest alone is enough, whatever its duration.
    return List.size() == 1 && List.front().bRest;
}

void TrecXmlSimpleBuffer_Measure::ModifyNotesForWholeMeasureRest(bool bForStave)
{
    if (!IsWholeMeasureRest(bForStave))
        return;
    const int Full = GetFullDivisions();
    // A lone short rest in the first measure may be a pickup, so it keeps its length.
    if (Header.RealTimeInfo.MeasureIndex == 0 && Notes(bForStave).front().Duration < Full)
        return;
    // The single rest gives way to quarter rests: one of 96 divisions in 4/4 becomes four of 24.
    SetToWholeMeasureRest(bForStave, Full);
}

// Finds the group that starts at AIndexStart: any leading notes, one main note and what follows it
// up to the next grace or main note. For grace, main, chord, grace, main from index 0 it sets
// AIndexMain to 1 and AIndexEnd to 2, so the next search starts at 3. Without a main note
// AIndexMain stays -1 and AIndexEnd reaches the last note, yet the result is true; false means
// that the start lies outside the list.
bool TrecXmlSimpleBuffer_Measure::FindMainNote(bool bForStave, int AIndexStart, int& AIndexMain, int& AIndexEnd) const
{
    const QList<TNote>& List = Notes(bForStave);
    AIndexMain = -1;
    AIndexEnd = AIndexStart;
    if (AIndexStart < 0 || AIndexStart >= List.size())
        return false;
    for (int i = AIndexStart; i < List.size(); ++i)
    {
        const TNote& n = List[i];
        if (n.IsMainNote())
        {
            if (AIndexMain >= 0)
                break;
            AIndexMain = i;
        }
        else if (n.bGrace && AIndexMain >= 0)
            break;
        AIndexEnd = i;
    }
    return true;
}

// Finds the next tuplet from AIndexFrom on: it opens at a main note of TupletType 1 and closes at
// the next one of type 3. The main notes from first to last are counted and their durations added,
// so three notes of 8 divisions give 3 and 24. When no end is found, the indices go back to -1 and
// the sums to 0.
bool TrecXmlSimpleBuffer_Measure::FindTupletGroup(bool bForStave, int AIndexFrom, int& AMainIndexStart,
                                                  int& AMainIndexEnd, int& AMainNoteCount,
                                                  std::int64_t& ATotalDivisions) const
{
    const QList<TNote>& List = Notes(bForStave);
    AMainIndexStart = -1;
    AMainIndexEnd = -1;
    AMainNoteCount = 0;
    ATotalDivisions = 0;
    for (int i = std::max(AIndexFrom, 0); i < List.size(); ++i)
    {
        const TNote& n = List[i];
        if (!n.IsMainNote())
            continue;
        if (AMainIndexStart < 0)
        {
            if (n.TupletType != 1)
                continue;
            AMainIndexStart = i;
        }
        ++AMainNoteCount;
        ATotalDivisions += n.Duration;
        if (i > AMainIndexStart && n.TupletType == 3)
        {
            AMainIndexEnd = i;
            return true;
        }
    }
    AMainIndexStart = -1;
    AMainNoteCount = 0;
    ATotalDivisions = 0;
    return false;
}

// --- as document text ---

namespace {

bool IsDigit07(QChar c)
{
    return c >= u'0' && c <= u'7';
}

// Scans from AFrom to the next digit over the characters a note may hold between two digits
// (and ")" when AWithClose); counts AMark. False when another character or no digit comes.
bool ScanToDigit(const QString& s, qsizetype AFrom, bool bWithClose, QChar AMark, qsizetype& ADigit, int& ACount)
{
    ACount = 0;
    for (qsizetype p = AFrom; p < s.size(); ++p)
    {
        const QChar c = s.at(p);
        if (IsDigit07(c))
        {
            ADigit = p;
            return true;
        }
        if (c == AMark)
            ++ACount;
        else if (!(c == u' ' || c == u'#' || c == u'_' || c == u'b' || c == u'd' || c == u'g' || c == u'(' ||
                   (bWithClose && c == u')')))
            return false;
    }
    return false;
}

// A slur starting with a triplet: when the slur ends after the triplet's second note it goes
// inside the triplet; when a second slur starts on that note the first one goes. After a
// change the search goes on from just before it.
QString RepairTupletNesting(QString s)
{
    static const QString Pattern = QStringLiteral("({(3}");
    qsizetype From = 0;
    for (;;)
    {
        const qsizetype k = s.indexOf(Pattern, From);
        if (k < 0)
            return s;
        // Moves past this match beforehand, so that the cases left unchanged below cannot find it
        // again.
        From = k + 1;
        const qsizetype First = k + Pattern.size();
        if (First >= s.size() || !IsDigit07(s.at(First)))
            continue;
        qsizetype Second = -1, Third = -1;
        int Opens = 0, Closes = 0;
        // A ")" right after the first note stops the scan, so a slur ending there is left alone;
        // after the second note it is allowed and counted.
        if (!ScanToDigit(s, First + 1, false, u'(', Second, Opens) || !ScanToDigit(s, Second + 1, true, u')', Third, Closes))
            continue;
        if (Closes == 1)
        {
            // "({(3}12)3" becomes "{(3}(12)3". Once the "(" at k is gone, the other four
            // characters of the pattern end just before k + 4, where it goes back in.
            s.remove(k, 1);
            s.insert(k + Pattern.size() - 1, QLatin1Char('('));
        }
        else if (Opens == 1)
            s.remove(s.indexOf(QLatin1Char('('), First + 1), 1);
        else
            continue;
        // The change may leave another match just before k, as when two slurs open ahead of the
        // triplet, so the search steps back by a pattern's length.
        From = std::max<qsizetype>(0, k - Pattern.size());
    }
}

} // namespace

QString TrecXmlSimpleBuffer_Measure::ToABCText(bool bForStave)
{
    QString MeterKeyTempo, Left, Right;
    Header.ToABCText(MeterKeyTempo, Left, Right);
    if (Header.RealTimeInfo.MeasureIndex == 0)
        MeterKeyTempo.clear(); // the title block holds the first measure's values
    else
        Left.clear();
    // May replace the stored notes, which is why this method is not const, and so runs before the
    // loop takes indices into them.
    ModifyNotesForWholeMeasureRest(bForStave);

    const int Fifths = Header.RealTimeInfo.GetFifths();
    const int Divisions = Header.RealTimeInfo.Divisions;
    const QList<TNote>& List = Notes(bForStave);
    QString Text;
    int Main = -1, End = -1;
    // Each pass writes one group, and going on from End + 1 keeps a note from being written twice.
    for (int i = 0; FindMainNote(bForStave, i, Main, End); i = End + 1)
    {
        // Notes with no main note after them, such as grace notes at the very end, are not
        // written.
        if (Main < 0)
            continue;
        QString Grace, Chord;
        for (int k = i; k < Main; ++k)
            if (List[k].bGrace)
                Grace += List[k].ToABCText_Pitch(Fifths);
        for (int k = Main + 1; k <= End; ++k)
            if (List[k].bChord)
                Chord += List[k].ToABCText_Pitch(Fifths);
        Text += QLatin1Char(' ') + List[Main].ToABCText(Fifths, Divisions, Grace, Chord);
    }
    // Done on the joined text, because a slur and its triplet reach over several notes.
    Text = RepairTupletNesting(Text);
    return Left + MeterKeyTempo + QLatin1Char(' ') + Text + QLatin1Char(' ') + Right + QLatin1Char(' ');
}
