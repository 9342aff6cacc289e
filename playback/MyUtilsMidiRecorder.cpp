/*
 * Writes notes as numbered notation, with lengths counted in 32nds of a whole note. MeasureText
 * cuts a note at beats and bar lines, DurationText spells each piece with its marks, and ChordText
 * and NoteText supply the pitches. AddTieParentheses then finds the pieces in the finished text
 * and ties them. InsertLineBreaks works on the text alone, counting its bar lines.
 */
#include "playback/MyUtilsMidiRecorder.h"

namespace
{

const char* const cPitchClassTexts[12] = {"1", "#1", "2", "#2", "3", "4", "#4", "5", "#5", "6", "#6", "7"};
// Indexed by note / 12. Octave 5, notes 60 to 71, carries no mark; d marks octaves below it and g
// those above.
const char* const cOctaveMarks[11] = {"", "dddd", "ddd", "dd", "d", "", "g", "gg", "ggg", "gggg", ""};

// The written form of every length from 1 to 32; N stands for the notes.
const char* const cDurationPatterns[32] = {
    "N___", "N__", "N__.", "N_", "N_N___", "N_.", "N_N__N___", "N",
    "NN___", "NN__", "NN__N___", "N.", "NN_N___", "NN_N__", "NN_N__N___", "N-",
    "N-N___", "N-N__", "N-N__N___", "N-N_", "N-N_N___", "N-N_N__", "N-N_N__N___", "N--",
    "N--N___", "N--N__", "N--N__N___", "N--N_", "N--N_N___", "N--N_N__", "N--N_N__N___", "N---",
};

bool IsRest(const QVector<std::int32_t>& ANotes)
{
    return ANotes.size() == 1 && ANotes[0] == 0;
}

bool IsDigit07(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('7');
}

bool IsDurationMark(QChar c)
{
    return c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// End lies one past the last character, duration marks included.
struct TNoteSpan
{
    int Start;
    int End;
};

// The notes of a text with their duration marks, in order.
QVector<TNoteSpan> FindNotes(const QString& AText)
{
    QVector<TNoteSpan> r;
    const int n = AText.size();
    int i = 0;
    while (i < n)
    {
        const QChar c = AText[i];
        int end = -1;
        if (c == QLatin1Char('['))
        {
            const int close = AText.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
            {
                // A chord without its closing bracket ends the search; the notes found so far are
                // kept.
                break;
            }
            end = close + 1;
        }
        else if (IsDigit07(c) ||
                 ((c == QLatin1Char('#') || c == QLatin1Char('b')) && i + 1 < n && IsDigit07(AText[i + 1])))
        {
            // An accidental takes one more character than a plain digit, and octave marks may
            // follow either.
            end = IsDigit07(c) ? i + 1 : i + 2;
            while (end < n && (AText[end] == QLatin1Char('d') || AText[end] == QLatin1Char('g')))
            {
                ++end;
            }
        }
        if (end < 0)
        {
            ++i;
            continue;
        }
        while (end < n && IsDurationMark(AText[end]))
        {
            ++end;
        }
        r.append({i, end});
        i = end;
    }
    return r;
}

} // namespace

QString NoteText(int ANote)
{
    if (ANote < 0 || ANote >= 128)
    {
        return QString();
    }
    // Note 0 stands for a rest, so it must not reach the pitch table.
    if (ANote == 0)
    {
        return QStringLiteral("0");
    }
    // 48 gives "1d", 61 gives "#1" and 74 gives "2g".
    return QLatin1String(cPitchClassTexts[ANote % 12]) + QLatin1String(cOctaveMarks[ANote / 12]);
}

QString ChordText(const QVector<std::int32_t>& ANotes)
{
    if (ANotes.isEmpty())
    {
        return QString();
    }
    if (ANotes.size() == 1)
    {
        return NoteText(ANotes[0]);
    }
    QString r = QStringLiteral("[");
    for (const std::int32_t note : ANotes)
    {
        r += NoteText(note);
    }
    return r + QLatin1Char(']');
}

QString DurationText(const QVector<std::int32_t>& ANotes, int ALength)
{
    if (ALength < 1 || ALength > 32)
    {
        return QString();
    }
    // Rests of 16, 24 and 32 repeat the zero for each quarter instead of using dashes: 24 gives "0
    // 0 0".
    if (IsRest(ANotes) && ALength % 8 == 0 && ALength >= 16)
    {
        QString r = QStringLiteral("0");
        for (int i = 1; i < ALength / 8; ++i)
        {
            r += QStringLiteral(" 0");
        }
        return r;
    }
    const QString notes = ChordText(ANotes);
    QString r;
    // For note 60, length 10 uses the pattern "NN__" and gives "11__".
    for (const char* p = cDurationPatterns[ALength - 1]; *p != '\0'; ++p)
    {
        if (*p == 'N')
        {
            r += notes;
        }
        else
        {
            r += QLatin1Char(*p);
        }
    }
    return r;
}

// Ties each note to the next, so a middle note both closes one tie and opens another: three notes
// a, b, c become "(a(b)c)". Text between the notes is copied unchanged.
QString AddTieParentheses(const QString& AText)
{
    const QVector<TNoteSpan> notes = FindNotes(AText);
    if (notes.size() < 2)
    {
        return AText;
    }
    QString r;
    int from = 0;
    for (int k = 0; k < notes.size(); ++k)
    {
        r += AText.mid(from, notes[k].Start - from);
        if (k < notes.size() - 1)
        {
            r += QLatin1Char('(');
        }
        r += AText.mid(notes[k].Start, notes[k].End - notes[k].Start);
        if (k > 0)
        {
            r += QLatin1Char(')');
        }
        from = notes[k].End;
    }
    return r + AText.mid(from);
}

// B32 and M32 are the lengths of a beat and a measure. With 8 and 32, note 60 of length 20 at
// position 4 first fills its beat with 4, then has 16 left from position 8, which gives "(1_  1-)"
// and two spaces.
QString MeasureText(const QVector<std::int32_t>& ANotes, int ALength, int APosition, int B32, int M32)
{
    if (ANotes.isEmpty() || ALength <= 0 || APosition < 0 || APosition >= M32 || B32 <= 0 || M32 <= 0)
    {
        return QString();
    }
    QString r;
    // 64-bit, so that a very long note cannot overflow its end.
    qint64 position = APosition;
    const qint64 end = position + ALength;
    while (position < end)
    {
        const qint64 barline = position - position % M32 + M32;
        qint64 len = end <= barline ? end - position : barline - position;
        if (len < 16 || position % B32 != 0)
        {
            // A piece of 8 or 12 starting on a multiple of 4 may run across the beat; other pieces
            // here end at the beat at the latest.
            if (!((len == 8 || len == 12) && position % 4 == 0))
            {
                const qint64 beat = position - position % B32 + B32;
                len = end <= beat ? end - position : beat - position;
            }
        }
        else
        {
            // Rounds down to 16, 24 or 32; what is left over is written in the next round.
            len = len >= 32 ? 32 : (len < 24 ? 16 : 24);
        }
        r += DurationText(ANotes, static_cast<int>(len));
        position += len;
        if (position % M32 == 0)
        {
            r += QStringLiteral("  |  ");
        }
        else if (position % B32 == 0)
        {
            r += QStringLiteral("  ");
        }
    }
    // Rests split into pieces are not tied.
    if (!IsRest(ANotes))
    {
        r = AddTieParentheses(r);
    }
    return r;
}

QString InsertLineBreaks(const QString& AText, int AEvery)
{
    if (AEvery <= 0)
    {
        return AText;
    }
    QString r;
    r.reserve(AText.size() + AText.size() / 8);
    int count = 0;
    for (const QChar c : AText)
    {
        r += c;
        // count rises only at a bar line, because the left side is tested first.
        if (c == QLatin1Char('|') && ++count % AEvery == 0)
        {
            r += QStringLiteral("\r\n");
        }
    }
    return r;
}
