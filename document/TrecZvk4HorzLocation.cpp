/*
 * Converts a horizontal location to its short text and back. Each setter stores the kind and that
 * kind's own fields but leaves the others as they were, so aType must be checked before a field is
 * read. Positions gain 1 when written and lose 1 when parsed; relative counts are not shifted,
 * since they are written as repeated characters.
 */
#include "document/TrecZvk4HorzLocation.h"

#include "abcscanner/ZvkABCScanner.h"

void TrecZvk4HorzLocation::InitializeToAbsLocate_Barline(int BarlineIndex, bool bLeft)
{
    aType = hltAbsLocate_Barline;
    AbsLocate_Barline_MeasurePos = BarlineIndex;
    AbsLocate_Barline_bLeft = bLeft;
}

void TrecZvk4HorzLocation::InitializeToAbsLocate_MeasurePos(float AMeasurePos)
{
    aType = hltAbsLocate_MeasurePos;
    AbsLocate_MeasurePos_MeasurePos = AMeasurePos;
}

void TrecZvk4HorzLocation::InitializeToAbsLocate_BarlineAndNote(int BarlinePos, int NotePos)
{
    aType = hltAbsLocate_BarlineAndNote;
    AbsLocate_BarlineAndNote_BarlinePos = BarlinePos;
    AbsLocate_BarlineAndNote_NotePos = NotePos;
}

void TrecZvk4HorzLocation::InitializeToAbsLocate_BasicIndex(int ABasicIndex)
{
    aType = hltAbsLocate_BasicIndex;
    AbsLocate_BasicIndex_BasicIndex = ABasicIndex;
}

void TrecZvk4HorzLocation::InitializeToRelLocate_BarlineAndNote(int BarlinesCount, int NotesCount)
{
    aType = hltRelLocate_BarlineAndNote;
    RelLocate_BarlineAndNote_BarlinesCount = BarlinesCount;
    RelLocate_BarlineAndNote_NotesCount = NotesCount;
}

TrecZvk4HorzLocation TrecZvk4HorzLocation::AdjustForRelBarlineNote(int NoteCountOffset) const
{
    TrecZvk4HorzLocation r = *this;
    // With an offset of 2, "|/" becomes "|///". A sum below zero is kept as it is and only clamped
    // when written.
    if (r.IsRelLocate_BarlineAndNote())
        r.RelLocate_BarlineAndNote_NotesCount += NoteCountOffset;
    return r;
}

QString TrecZvk4HorzLocation::ToABCText() const
{
    switch (aType)
    {
    case hltAbsLocate_Barline:
        return QStringLiteral("@%1%2")
            .arg(AbsLocate_Barline_MeasurePos + 1)
            .arg(AbsLocate_Barline_bLeft ? QLatin1Char('L') : QLatin1Char('R'));
    case hltAbsLocate_MeasurePos:
        // The two fixed decimals guarantee a point, by which the parser tells this form from the
        // others: 1.5 is written as "@2.50".
        return QLatin1Char('@') + QString::number(AbsLocate_MeasurePos_MeasurePos + 1.0f, 'f', 2);
    case hltAbsLocate_BarlineAndNote:
        return QStringLiteral("@%1,%2").arg(AbsLocate_BarlineAndNote_BarlinePos + 1).arg(AbsLocate_BarlineAndNote_NotePos + 1);
    case hltAbsLocate_BasicIndex:
        return QStringLiteral("@@%1").arg(AbsLocate_BasicIndex_BasicIndex + 1);
    case hltRelLocate_BarlineAndNote:
        // Barlines come first, then notes. With both counts at 0 the text is empty, just as for
        // hltNone.
        return QString(qMax(0, RelLocate_BarlineAndNote_BarlinesCount), QLatin1Char('|')) +
               QString(qMax(0, RelLocate_BarlineAndNote_NotesCount), QLatin1Char('/'));
    default:
        return QString();
    }
}

bool ABC_ParseHorzLocation(const QString& AText, const TQXRange& ARange, TrecZvk4HorzLocation& ALocation,
                           int& AEndPos)
{
    // Reset first, so that every failing return below leaves an invalid location and an end of -1.
    ALocation.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int s = ARange.StartIndex;
    const int e = ARange.GetEndIndex();
    const QChar c = AText.at(s);
    // The relative form may mix its two characters, as only the totals are kept: "/|/" gives one
    // barline and two notes, and would be written back as "|//".
    if (c == QLatin1Char('/') || c == QLatin1Char('|'))
    {
        int barlines = 0;
        int notes = 0;
        int i = s;
        for (; i <= e; ++i)
        {
            if (AText.at(i) == QLatin1Char('|'))
                ++barlines;
            else if (AText.at(i) == QLatin1Char('/'))
                ++notes;
            else
                break;
        }
        ALocation.InitializeToRelLocate_BarlineAndNote(barlines, notes);
        // The loop stops one past the last character it counted, or one past the range.
        AEndPos = i - 1;
        return true;
    }
    if (c != QLatin1Char('@') || s + 1 > e)
        return false;
    int n = 0;
    int end = -1;
    if (AText.at(s + 1) == QLatin1Char('@'))
    {
        // "@@5" gives basic index 4; a number below 1 is refused because it has no 0-based
        // counterpart.
        if (s + 2 > e || !ABC_Scan_ParseInteger(AText, TQXRange::Create2(s + 2, e), n, end) || n < 1)
            return false;
        ALocation.InitializeToAbsLocate_BasicIndex(n - 1);
        AEndPos = end;
        return true;
    }
    // The character after the number selects the form, so a bare "@3" at the end of the range
    // fails.
    if (!ABC_Scan_ParseInteger(AText, TQXRange::Create2(s + 1, e), n, end) || n < 1 || end + 1 > e)
        return false;
    const QChar next = AText.at(end + 1);
    if (next == QLatin1Char(','))
    {
        int m = 0;
        int mEnd = -1;
        if (end + 2 > e || !ABC_Scan_ParseInteger(AText, TQXRange::Create2(end + 2, e), m, mEnd) || m < 1)
            return false;
        ALocation.InitializeToAbsLocate_BarlineAndNote(n - 1, m - 1);
        AEndPos = mEnd;
        return true;
    }
    if (next == QLatin1Char('.'))
    {
        float v = 0.0f;
        int fEnd = -1;
        // The integer scan stopped at the point, so the number is read again from just after "@":
        // "@2.50" yields 2.5 and is stored as 1.5.
        if (!ABC_Scan_ParseFloat(AText, TQXRange::Create2(s + 1, e), v, fEnd))
            return false;
        ALocation.InitializeToAbsLocate_MeasurePos(v - 1.0f);
        AEndPos = fEnd;
        return true;
    }
    if (next == QLatin1Char('L') || next == QLatin1Char('l') || next == QLatin1Char('R') || next == QLatin1Char('r'))
    {
        // Either letter case is accepted, and the side letter belongs to the location: "@3L" gives
        // barline index 2 on the left, with AEndPos on the "L".
        ALocation.InitializeToAbsLocate_Barline(n - 1, next.toUpper() == QLatin1Char('L'));
        AEndPos = end + 1;
        return true;
    }
    return false;
}
