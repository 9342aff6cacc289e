/*
 * Reads one note of the document text into a parse record: arc starts, articulations and grace
 * pitches first, then a pitch or chord, then duration marks, control options and arc ends.
 * ParseNote looks at the next character, hands the rest of the range to the reader for that
 * component and goes on behind the end position it returns. What a brace group means is settled by
 * ABC_SymbolNote_ClassifyBraceGroup, which tries the component readers in a fixed order.
 * ABC_SymbolNote_ParseNote adds an optional memo of places where no note can be read, and
 * ToSymbolRecNote carries the result into a symbol record.
 */
#include "symbols/ZvkABCNoteToken.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/ZvkABCFieldValues.h"
#include "abcscanner/ZvkABCScanner.h"

#include <algorithm>
#include <vector>

namespace {

bool IsDigitChar(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digits 8 and 9 pass here, but ABC_SymbolNote_ParsePitch takes only 0 to 7, so a note whose
// pitch begins with one of them fails there.
bool IsPitchStartChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('b') || IsDigitChar(c) || c == QLatin1Char('X')
        || c == QLatin1Char('x');
}

// This list must match the marks ABC_SymbolNote_ParseDuration knows. ParseNote does not look at
// that reader's result, so a mark known only here would leave its end position at -1 and send the
// loop back to position 0.
bool IsDurationMark(QChar c)
{
    switch (c.unicode())
    {
    case u'-':
    case u'.':
    case u'_':
    case u'f':
    case u'j':
    case u'z':
        return true;
    default:
        return false;
    }
}

// The component's header covers only its own text, while the note's range always runs from the
// note start to the end of the newest component. Groups that were skipped in between lie inside
// that range but add no token.
void SetComponent(TrecZvk4ABCParseInfo_Note& ANote, TrecZvk4ABCParseInfo_SymbolHeader& AHeader,
                  TZvk4ABCParseInfoType AType, TZvk4ABCTokenType AToken, int ANoteStart, int AStart, int AEnd)
{
    AHeader.InitializeWithToken(AType, TQXRange::Create2(AStart, AEnd), AToken);
    ANote.Header.ABCTextRange = TQXRange::Create2(ANoteStart, AEnd);
    ABC_TokenItems_AddItems(ANote.Header.TokenItems, AHeader.TokenItems);
}

// The arc starts after the first of a run read from a stop before the pitches are stops too.
void AddArcStartStops(const TZvk4ABCArcStartingsInfoItems& AItems, std::vector<int>* AStops)
{
    if (!AStops)
        return;
    // Item 0 is left out because ParseNote has already recorded that position, unless it is the
    // note start, which is no stop. For "(((1" read from 0 the stops added here are 1 and 2.
    for (int i = 1; i < int(AItems.size()); ++i)
        AStops->push_back(AItems.at(i).TextRange.StartIndex);
}

// The pitch-like inside of a brace group: digits with "#"/"b" before a digit and
// "d"/"g" at the start or after a digit.
bool LooksLikePitches(const QString& s)
{
    if (s.isEmpty())
        return false;
    const QChar first = s.at(0);
    if (!(first == QLatin1Char('#') || first == QLatin1Char('b') || first == QLatin1Char('d')
          || first == QLatin1Char('g') || IsDigitChar(first)))
        return false;
    for (int i = 0; i < s.size(); ++i)
    {
        const QChar c = s.at(i);
        if (IsDigitChar(c))
            continue;
        if (c == QLatin1Char('#') || c == QLatin1Char('b'))
        {
            // An accidental as the last character is accepted too, so "1#" looks like pitches.
            // Doubled marks do not: "##1" fails at the first '#', and "5gg" at the second 'g'.
            if (i == s.size() - 1 || IsDigitChar(s.at(i + 1)))
                continue;
            return false;
        }
        if (c == QLatin1Char('d') || c == QLatin1Char('g'))
        {
            if (i == 0 || IsDigitChar(s.at(i - 1)))
                continue;
            return false;
        }
        return false;
    }
    return true;
}

TZvk4Duration DurationFromCounts(int ADashes, int AUnderlines, int ADots)
{
    // The index is the number of dashes: one gives sd2th, three give sd1th, and seven or more give
    // sd1thPlus4.
    static constexpr TZvk4Duration cByDashes[8] = {sd4th,      sd2th,      sd2thDot,   sd1th,
                                                   sd1thPlus1, sd1thPlus2, sd1thPlus3, sd1thPlus4};
    // Rows are underlines, columns are dots: two underlines and one dot give sd16thDot. The
    // shorter the note, the fewer dots are told apart: a 16th stops at two, a 32nd at one, and a
    // 64th has none. Larger counts are clamped to the last row or column.
    static constexpr TZvk4Duration cTable[5][4] = {
        {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot},
        {sd8th, sd8thDot, sd8thDotDot, sd8thDotDotDot},
        {sd16th, sd16thDot, sd16thDotDot, sd16thDotDot},
        {sd32th, sd32thDot, sd32thDot, sd32thDot},
        {sd64th, sd64th, sd64th, sd64th},
    };
    // Dashes take precedence over the other two counts. ABC_SymbolNote_ParseDuration does not mix
    // them, so at least one side is zero when it calls.
    if (ADashes > 0)
        return cByDashes[std::min(ADashes, 7)];
    return cTable[std::min(AUnderlines, 4)][std::min(ADots, 3)];
}

} // namespace

void TrecZvk4ABCParseInfo_Note::SetToInvalid()
{
    Header.SetToInvalid();
    ArcStartings.Header.SetToInvalid();
    ArcStartings.Value.clear();
    Articulations.Header.SetToInvalid();
    Articulations.Value.clear();
    Grace.Header.SetToInvalid();
    Grace.Value.clear();
    Grace.Value2.clear();
    Pitches.Header.SetToInvalid();
    Pitches.Value.clear();
    Duration.Header.SetToInvalid();
    Duration.Value = sdNone;
    ControlOptions.SetToInvalid();
    ArcEndings.Header.SetToInvalid();
    ArcEndings.Value = 0;
}

// Arc starts, arc ends, articulations and the second grace list are not carried over; a caller
// that needs them must take them from the parse record. The duration is passed on as sdNone when
// the note had no marks.
void TrecZvk4ABCParseInfo_Note::ToSymbolRecNote(TrecZvk4SymbolNote& ARec) const
{
    ARec.SetToDefault();
    ARec.SetDuration(Duration.Value);
    ARec.SetPitches_Main(Pitches.Value);
    ARec.SetGrace(Grace.Value);
    ARec.ControlOptions = ControlOptions.Value;
}

// Takes accidentals, then one digit or a drum "X"/"x", then octave marks, and stops at the first
// character that does not fit. For "#5gg" the sums are accidental 1, digit 5 and octave 2, and
// AEndPos is 3. APitch is written only on success, so a failed read leaves the caller's value as
// it was.
bool ABC_SymbolNote_ParsePitch(const QString& AText, const TQXRange& ARange, TrecZvk4Pitch& APitch, int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    enum { sStart, sAccidental, sDigit, sOctave } state = sStart;
    int accidental = 0;
    bool bWithAccidental = false;
    int digit = 0;
    bool bDrum = false;
    bool bUseCoreFont = false;
    QString drumChar;
    int octave = 0;
    int last = -1;
    const int rangeEnd = ARange.GetEndIndex();
    int pos = ARange.StartIndex;
    while (pos <= rangeEnd)
    {
        const QChar c = AText.at(pos);
        if (state == sStart || state == sAccidental)
        {
            if (c == QLatin1Char('#') || c == QLatin1Char('b'))
            {
                accidental += c == QLatin1Char('#') ? 1 : -1;
                bWithAccidental = true;
                state = sAccidental;
                last = pos++;
                continue;
            }
            if (c >= QLatin1Char('0') && c <= QLatin1Char('7'))
            {
                digit = c.unicode() - u'0';
                state = sDigit;
                last = pos++;
                continue;
            }
            if (c == QLatin1Char('X') || c == QLatin1Char('x'))
            {
                bDrum = true;
                // The case of the letter matters only when drum text follows; without text the
                // font flag is dropped further down.
                bUseCoreFont = c == QLatin1Char('x');
                state = sDigit;
                last = pos++;
                if (pos > rangeEnd)
                    break;
                const TQXRange rest = TQXRange::Create2(pos, rangeEnd);
                const QChar next = AText.at(pos);
                QString braced;
                int endPos = -1;
                QChar escaped;
                // Drum text has three forms, tried in this order: a brace group, one character
                // from code 256 up, or an escape. A group that ABC_Scan_ParseDrumTextInBraces
                // refuses, such as the one in "X{5}", is not taken as drum text, so it can still
                // be read as a group of its own.
                if (next == QLatin1Char('{') && ABC_Scan_ParseDrumTextInBraces(AText, rest, braced, endPos))
                {
                    drumChar = braced;
                    last = endPos;
                    pos = endPos + 1;
                }
                else if (next.unicode() >= 256)
                {
                    drumChar = QString(next);
                    last = pos++;
                }
                else if (ABC_Scan_ParseEscape(AText, rest, escaped, endPos))
                {
                    drumChar = QString(escaped);
                    last = endPos;
                    pos = endPos + 1;
                }
                // The state is already sDigit, so the next pass accepts octave marks behind the
                // drum text.
                continue;
            }
            return false;
        }
        // Both spellings count alike and opposite marks cancel: "5gd" ends at octave 0.
        if (c == QLatin1Char('\'') || c == QLatin1Char('g'))
            ++octave;
        else if (c == QLatin1Char(',') || c == QLatin1Char('d'))
            --octave;
        else
            break;
        state = sOctave;
        last = pos++;
    }
    if (state == sStart || state == sAccidental)
        return false;

    TrecZvk4Pitch pitch;
    pitch.DrumPitch.SetToDefault();
    if (bDrum)
    {
        pitch.Digit = DigitDrum;
        // A drum note without text and one with empty braces end up the same, since the brace
        // reader returns a single null character for empty text. Both are stored as that
        // character.
        if (drumChar.isEmpty() || drumChar == QString(QChar(0)))
            pitch.DrumPitch.Initiallize(QString(QChar(0)), false);
        else
            pitch.DrumPitch.Initiallize(drumChar, bUseCoreFont);
    }
    else
        pitch.Digit = TZvk4Digit(digit);
    // The signs are summed, so "##1" is still one sharp. The flag is needed to tell "#b1", whose
    // sum is 0 and which becomes a natural, from a pitch with no accidental at all.
    if (!bWithAccidental)
        pitch.Accidental = ssNone;
    else
        pitch.Accidental = accidental > 0 ? ssSharp : (accidental < 0 ? ssFlat : ssNatural);
    // Octave marks beyond the range are consumed and count towards AEndPos, but the value stays at
    // the limit.
    pitch.Octave = TZvk4Octave(std::clamp(octave, int(cOctaveMin), int(cOctaveMax)));
    APitch = pitch;
    AEndPos = last;
    return true;
}

bool ABC_SymbolNote_ParsePitches(const QString& AText, const TQXRange& ARange, TZvk4PitchArray& APitches,
                                 int& AEndPos)
{
    APitches.clear();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int rangeEnd = ARange.GetEndIndex();
    int pos = ARange.StartIndex;
    // Each pitch consumes at least one character, so the loop always moves on. "135" gives three
    // pitches; "1 3" stops at the blank and gives one, which is still a success.
    while (pos <= rangeEnd)
    {
        TrecZvk4Pitch pitch;
        int endPos = -1;
        if (!ABC_SymbolNote_ParsePitch(AText, TQXRange::Create2(pos, rangeEnd), pitch, endPos))
            break;
        APitches.append(pitch);
        AEndPos = endPos;
        pos = endPos + 1;
    }
    return !APitches.isEmpty();
}

bool ABC_SymbolNote_ParseChordInBrackets(const QString& AText, const TQXRange& ARange, TZvk4PitchArray& APitches,
                                         int& AEndPos)
{
    APitches.clear();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) != QLatin1Char('['))
        return false;
    TQXRange inner;
    int closePos = -1;
    if (!ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("["), QStringLiteral("]"), inner, closePos)
        || inner.IsInvalidOrEmpty())
        return false;
    int endPos = -1;
    if (!ABC_SymbolNote_ParsePitches(AText, inner, APitches, endPos))
        return false;
    // The end is the closing bracket even if the pitches stopped earlier: "[13 5]" gives the
    // pitches 1 and 3, and the rest of the group is passed over.
    AEndPos = closePos;
    return true;
}

bool ABC_SymbolNote_ParseDuration(const QString& AText, const TQXRange& ARange, TZvk4Duration& ADuration,
                                  int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    // The first mark decides whether the run consists of dashes or of underlines and dots, and a
    // mark of the other sort ends it. In "_.-" the read stops on the dot with one underline and
    // one dot, which is sd8thDot. Within the second sort the order is free, so "._" gives the
    // same.
    enum { mNone, mDash, mUnderlineOrDot } mode = mNone;
    int dashes = 0;
    int underlines = 0;
    int dots = 0;
    int last = -1;
    for (int pos = ARange.StartIndex; pos <= ARange.GetEndIndex(); ++pos)
    {
        const QChar c = AText.at(pos);
        if (c == QLatin1Char('-') || c == QLatin1Char('z'))
        {
            if (mode == mUnderlineOrDot)
                break;
            mode = mDash;
            ++dashes;
        }
        else if (c == QLatin1Char('_') || c == QLatin1Char('j') || c == QLatin1Char('.') || c == QLatin1Char('f'))
        {
            if (mode == mDash)
                break;
            mode = mUnderlineOrDot;
            if (c == QLatin1Char('_') || c == QLatin1Char('j'))
                ++underlines;
            else
                ++dots;
        }
        else
            break;
        last = pos;
    }
    // Without a mark ADuration is left untouched, so the callers set it to sdNone beforehand.
    if (mode == mNone)
        return false;
    ADuration = DurationFromCounts(dashes, underlines, dots);
    AEndPos = last;
    return true;
}

bool ABC_SymbolNote_ParsePureNote(const QString& AText, const TQXRange& ARange, TrecZvk4MusicPureNote& APureNote,
                                  int& AEndPos)
{
    APureNote.SetToDefault();
    // sdNone stands for a pitch without marks. The duration reader itself does not return a plain
    // sd4th, because it needs at least one mark, so such a pitch keeps sdNone.
    APureNote.Duration = sdNone;
    AEndPos = -1;
    int endPos = -1;
    if (!ABC_SymbolNote_ParsePitch(AText, ARange, APureNote.Pitch, endPos))
        return false;
    AEndPos = endPos;
    if (endPos < ARange.GetEndIndex())
    {
        TZvk4Duration duration = sdNone;
        int durationEnd = -1;
        if (ABC_SymbolNote_ParseDuration(AText, TQXRange::Create2(endPos + 1, ARange.GetEndIndex()), duration,
                                         durationEnd))
        {
            APureNote.Duration = duration;
            AEndPos = durationEnd;
        }
    }
    return true;
}

bool ABC_SymbolNote_ParsePureNote(const QString& AText, const TQXRange& ARange, TrecZvk4PureNote& APureNote,
                                  int& AEndPos)
{
    APureNote.SetToDefault();
    TrecZvk4MusicPureNote note;
    if (!ABC_SymbolNote_ParsePureNote(AText, ARange, note, AEndPos))
        return false;
    APureNote.SetPitch(note.Pitch);
    APureNote.SetDuration(note.Duration);
    return true;
}

// Reads "(" with an optional tuplet number, ":" and duration, then an offset and an arrow style,
// separated by commas. "(3:2,0.5" gives TupletNumber 3, Duration 2 and ExtraVertOffsetCoef 0.5. No
// closing parenthesis belongs to this form: "(3)" fails at the ")".
bool ABC_SymbolNote_ParseArcABCInfo(const QString& AText, const TQXRange& ARange, TrecZvk4ArcABCInfo& AInfo,
                                    int& AEndPos)
{
    AInfo.SetToDefault();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) != QLatin1Char('('))
        return false;
    // A lone "(" is a complete arc start with default values. As AEndPos is set this early, it can
    // differ from -1 after a failure, so callers must go by the return value.
    AEndPos = ARange.StartIndex;
    if (ARange.Length == 1)
        return true;
    const QList<TQXRange> pieces = ABC_Scan_SplitBySeparator(
        AText, TQXRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex()), QLatin1Char(','), true, true);
    if (pieces.isEmpty())
        return false;
    auto isEmptyPiece = [&](const TQXRange& r) { return r.IsInvalidOrEmpty() || ABC_Scan_RangeIsBlank(AText, r); };

    TrecZvk4ArcABCInfo info;
    const TQXRange& p1 = pieces.at(0);
    if (!isEmptyPiece(p1))
    {
        int endPos = -1;
        if (!ABC_Scan_ParseInteger(AText, p1, info.TupletNumber, endPos))
            return false;
        // The first piece is strict: whatever follows the number must be ":" and a second integer
        // that fills the piece, otherwise the whole read fails.
        if (endPos < p1.GetEndIndex())
        {
            if (AText.at(endPos + 1) != QLatin1Char(':')
                || !ABC_Scan_ParseInteger(AText, TQXRange::Create2(endPos + 2, p1.GetEndIndex()), info.Duration,
                                          endPos)
                || endPos != p1.GetEndIndex())
                return false;
        }
        AEndPos = endPos;
    }
    // The later pieces are lenient: a bad one ends the loop and keeps what was read, with AEndPos
    // on the last good value. Pieces after the third are not looked at.
    for (int i = 1; i < pieces.size() && i < 3; ++i)
    {
        const TQXRange& p = pieces.at(i);
        if (isEmptyPiece(p))
            continue;
        int endPos = -1;
        if (i == 1)
        {
            float offset = 0.0f;
            if (!ABC_Scan_ParseFloat(AText, p, offset, endPos, true))
                break;
            info.ExtraVertOffsetCoef = offset;
        }
        else
        {
            int arrow = 0;
            // The range test must come before the cast below, so that only an existing arrow style
            // is stored. Unlike the offset, the arrow number must fill its piece.
            if (!ABC_Scan_ParseInteger(AText, p, arrow, endPos) || endPos != p.GetEndIndex() || arrow < 0
                || arrow >= cArcArrowStyleCount)
                break;
            info.ArrowStyle = TZvk4ArcArrowStyle(arrow);
        }
        AEndPos = endPos;
    }
    AInfo = info;
    return true;
}

bool ABC_SymbolNote_ParseArcStartings(const QString& AText, const TQXRange& ARange,
                                      TZvk4ABCArcStartingsInfoItems& AItems, int& AEndPos)
{
    AItems.clear();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int rangeEnd = ARange.GetEndIndex();
    int pos = ARange.StartIndex;
    while (pos <= rangeEnd)
    {
        TrecZvk4ABCArcStartingsInfoItem item;
        const QChar c = AText.at(pos);
        if (c == QLatin1Char('('))
        {
            item.TextRange = TQXRange(pos, 1);
            AEndPos = pos++;
        }
        else if (c == QLatin1Char('{'))
        {
            TQXRange inner;
            int closePos = -1;
            int infoEnd = -1;
            // A group that holds no arc info ends the run without being consumed, so in "({12}3"
            // only the "(" is taken and the grace group is left to the caller.
            if (!ABC_Scan_GetEnclosedRange(AText, TQXRange::Create2(pos, rangeEnd), QStringLiteral("{"),
                                           QStringLiteral("}"), inner, closePos)
                || inner.IsInvalidOrEmpty() || !ABC_SymbolNote_ParseArcABCInfo(AText, inner, item.ABCInfo, infoEnd))
                break;
            item.TextRange = TQXRange::Create2(pos, closePos);
            AEndPos = closePos;
            pos = closePos + 1;
        }
        else
            break;
        AItems.append(item);
    }
    const int n = int(AItems.size());
    // Depth can be set only once the length of the run is known. For "(((" the items get 2, 1 and
    // 0, so the arc start next to the note has depth 0.
    for (int i = 0; i < n; ++i)
        AItems[i].Depth = n - 1 - i;
    return !AItems.isEmpty();
}

bool ABC_SymbolNote_ParseArcEndings(const QString& AText, const TQXRange& ARange, int& ACount, int& AEndPos)
{
    ACount = 0;
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    for (int pos = ARange.StartIndex; pos <= ARange.GetEndIndex() && AText.at(pos) == QLatin1Char(')'); ++pos)
    {
        ++ACount;
        AEndPos = pos;
    }
    return ACount > 0;
}

bool ABC_SymbolNote_ParseGracePitches(const QString& AText, const TQXRange& ARange, TZvk4PitchArray& APitches,
                                      TZvk4PitchArray& APitches2, int& AEndPos)
{
    APitches.clear();
    APitches2.clear();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) == QLatin1Char(';'))
        return false;
    int endPos = -1;
    if (!ABC_SymbolNote_ParsePitches(AText, ARange, APitches, endPos))
        return false;
    AEndPos = endPos;
    const int rangeEnd = ARange.GetEndIndex();
    // The part after ";" is optional. "12;34" gives two pitches in each list, while "12;" succeeds
    // with an empty second list and AEndPos on the ";". A failed second read sets endPos to -1,
    // which is why AEndPos is set beforehand.
    if (endPos < rangeEnd && AText.at(endPos + 1) == QLatin1Char(';'))
    {
        AEndPos = endPos + 1;
        if (endPos + 1 < rangeEnd
            && ABC_SymbolNote_ParsePitches(AText, TQXRange::Create2(endPos + 2, rangeEnd), APitches2, endPos))
            AEndPos = endPos;
    }
    return true;
}

bool ABC_SymbolNote_ParseArticulations(const QString& AText, const TQXRange& ARange,
                                       TZvk4ArticulationInfoItems& AItems, int& AEndPos)
{
    AItems.clear();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const QStringList& names = ABC_ArticulationKeywords();
    // Pieces that match no name are skipped, and one known name is enough for success. AEndPos is
    // then the end of the last known piece, not of the whole range.
    for (const TQXRange& piece : ABC_Scan_SplitBySeparator(AText, ARange, QLatin1Char(','), true, true))
    {
        const QString s = ABC_Scan_GetRangeText(AText, piece);
        for (int i = 0; i < names.size(); ++i)
        {
            if (s.compare(names.at(i), Qt::CaseInsensitive) == 0)
            {
                TrecZvk4ArticulationInfoItem item;
                // The position in the keyword table is cast to the enumeration, so both must keep
                // the same order.
                item.Initialize(TZvk4Articulation(i), piece);
                AItems.append(item);
                AEndPos = piece.GetEndIndex();
                break;
            }
        }
    }
    return !AItems.isEmpty();
}

TZvk4NoteBraceGroupKind ABC_SymbolNote_ClassifyBraceGroup(const QString& AText, const TQXRange& ARange,
                                                          int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) != QLatin1Char('{'))
        return nbgkUnmatched;
    TQXRange inner;
    int closePos = -1;
    if (!ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), inner, closePos))
        return nbgkUnmatched;
    // Every kind except nbgkUnmatched returns the closing brace here, which lets ParseNote step
    // over a group whatever its kind.
    AEndPos = closePos;
    if (inner.IsInvalidOrEmpty())
        return nbgkEmpty;
    int endPos = -1;
    TrecZvk4ArcABCInfo info;
    if (AText.at(inner.StartIndex) == QLatin1Char('(') && ABC_SymbolNote_ParseArcABCInfo(AText, inner, info, endPos))
        return nbgkArcInfo;
    TZvk4PitchArray pitches;
    TZvk4PitchArray pitches2;
    // One readable pitch at the front is enough for a grace group, whatever follows it: "{1abc}"
    // is grace. The order of these tests therefore decides groups that more than one reader would
    // accept.
    if (ABC_SymbolNote_ParseGracePitches(AText, inner, pitches, pitches2, endPos))
        return nbgkGrace;
    TZvk4ArticulationInfoItems articulations;
    if (ABC_SymbolNote_ParseArticulations(AText, inner, articulations, endPos))
        return nbgkArticulations;
    TrecZvk4SymbolControlOptions options;
    if (ABC_Parse_ControlOptions(AText, inner, options, endPos))
        return nbgkControlOptions;
    return nbgkOther;
}

bool ABC_Scan_ParseDrumTextInBraces(const QString& AText, const TQXRange& ARange, QString& ADrumText, int& AEndPos)
{
    ADrumText.clear();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) != QLatin1Char('{'))
        return false;
    TQXRange inner;
    int closePos = -1;
    if (!ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), inner, closePos))
        return false;
    const QString s = inner.IsInvalidOrEmpty() ? QString() : ABC_Scan_GetRangeText(AText, inner);
    // A keyword anywhere in the text refuses the group, even inside a longer word. The comparison
    // here is case sensitive, whereas ABC_SymbolNote_ParseArticulations ignores case.
    for (const QString& name : ABC_ArticulationKeywords())
        if (s.contains(name))
            return false;
    if (s.startsWith(QStringLiteral("C:")))
        return false;
    // Text such as "(3" is left to the arc info reader; a "(" followed by something other than a
    // digit may still be drum text.
    if (s.size() > 1 && s.at(0) == QLatin1Char('(') && IsDigitChar(s.at(1)))
        return false;
    if (LooksLikePitches(s))
        return false;
    QString text = s;
    text.remove(QLatin1Char(' '));
    // Blank text becomes one null character rather than an empty string, so "{}" counts as a
    // successful read.
    ADrumText = text.isEmpty() ? QString(QChar(0)) : text;
    AEndPos = closePos;
    return true;
}

bool ABC_SymbolNote_ParseDrumText(const QString& AText, QStringList& ANames, QList<TrecZvk4DrumPitch>& ADrumPitches,
                                  QString& ANormalizedText)
{
    ANames.clear();
    ADrumPitches.clear();
    ANormalizedText.clear();
    const int len = int(AText.size());
    int pos = 0;
    while (pos < len)
    {
        const QChar c = AText.at(pos);
        QString name;
        int endPos = -1;
        // A group that is refused falls through to the last branch, where the "{" itself becomes a
        // name and the characters after it are read one by one. Outside braces each character is a
        // name of its own, so "ab" gives two.
        if (c == QLatin1Char('{') && ABC_Scan_ParseDrumTextInBraces(AText, TQXRange::Create2(pos, len - 1), name, endPos))
            pos = endPos + 1;
        else if (c == QLatin1Char(' '))
        {
            ++pos;
            continue;
        }
        else
        {
            name = QString(c);
            ++pos;
        }
        TrecZvk4DrumPitch drum;
        drum.Initiallize(name, false);
        ANames.append(name);
        ADrumPitches.append(drum);
        // Each item is followed by a blank, so the normalized text ends with one.
        ANormalizedText += drum.ToABCText(true) + QLatin1Char(' ');
    }
    return !ANames.isEmpty();
}

namespace
{

// Reads one note. Every place after the start where the reading stood before the pitches (the
// start of each component, each arc start of a run) is put in AStopsBeforePitches when it is
// given: from any of them the reading goes on as from the start, so a note that fails fails
// from each.
bool ParseNote(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Note& ANote, int& AEndPos,
               std::vector<int>* AStopsBeforePitches)
{
    ANote.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    // The order of the states matters: everything below sAfterPitches counts as before the
    // pitches. The components there may come in any order, and a later group of one kind replaces
    // the value of an earlier one.
    enum { sStart, sAfterArcStarts, sAfterArticulations, sAfterGrace, sAfterPitches, sAfterDuration,
           sAfterControlOptions, sAfterArcEnds } state = sStart;
    const int start = ARange.StartIndex;
    const int rangeEnd = ARange.GetEndIndex();
    int lastEnd = -1;
    bool bSkippedEmptyAfterPitches = false;
    int pos = start;
    while (pos <= rangeEnd)
    {
        const TQXRange rest = TQXRange::Create2(pos, rangeEnd);
        const QChar c = AText.at(pos);
        const bool bBeforePitches = state < sAfterPitches;
        if (bBeforePitches && AStopsBeforePitches && pos > start)
            AStopsBeforePitches->push_back(pos);
        int endPos = -1;
        // Cleared on each pass, so the flag survives only if an empty group is the last thing in
        // the range. "1{}" therefore fails, while "1{}_" reads as an eighth note.
        bSkippedEmptyAfterPitches = false;
        if (IsPitchStartChar(c) || c == QLatin1Char('['))
        {
            // A second pitch ends the note instead of failing it: from "12" only the 1 is read,
            // with AEndPos 0, and the caller goes on at the 2.
            if (!bBeforePitches)
                break;
            TZvk4PitchArray pitches;
            if (c == QLatin1Char('['))
            {
                if (!ABC_SymbolNote_ParseChordInBrackets(AText, rest, pitches, endPos))
                    return false;
            }
            else
            {
                TrecZvk4Pitch pitch;
                if (!ABC_SymbolNote_ParsePitch(AText, rest, pitch, endPos))
                    return false;
                pitches.append(pitch);
            }
            ANote.Pitches.Value = pitches;
            SetComponent(ANote, ANote.Pitches.Header, pitNote_Pithces, ttNote_Pitches, start, pos, endPos);
            state = sAfterPitches;
        }
        else if (c == QLatin1Char('('))
        {
            if (!bBeforePitches)
                break;
            if (!ABC_SymbolNote_ParseArcStartings(AText, rest, ANote.ArcStartings.Value, endPos))
                return false;
            AddArcStartStops(ANote.ArcStartings.Value, AStopsBeforePitches);
            SetComponent(ANote, ANote.ArcStartings.Header, pitNote_ArcStartings, ttNote_ArcStartings, start, pos,
                         endPos);
            state = sAfterArcStarts;
        }
        else if (c == QLatin1Char('{'))
        {
            const TZvk4NoteBraceGroupKind kind = ABC_SymbolNote_ClassifyBraceGroup(AText, rest, endPos);
            if (kind == nbgkUnmatched)
                return false;
            const TQXRange inner = TQXRange::Create2(pos + 1, endPos - 1);
            int innerEnd = -1;
            if (kind == nbgkEmpty)
            {
                bSkippedEmptyAfterPitches = !bBeforePitches;
                pos = endPos + 1;
                continue;
            }
            if (bBeforePitches)
            {
                switch (kind)
                {
                case nbgkArcInfo:
                    // The whole run is read from here, so arc starts that follow the group join
                    // the same component, and endPos moves from this group's brace to the end of
                    // the run.
                    if (!ABC_SymbolNote_ParseArcStartings(AText, rest, ANote.ArcStartings.Value, endPos))
                        return false;
                    AddArcStartStops(ANote.ArcStartings.Value, AStopsBeforePitches);
                    SetComponent(ANote, ANote.ArcStartings.Header, pitNote_ArcStartings, ttNote_ArcStartings, start,
                                 pos, endPos);
                    state = sAfterArcStarts;
                    break;
                case nbgkGrace:
                    ABC_SymbolNote_ParseGracePitches(AText, inner, ANote.Grace.Value, ANote.Grace.Value2, innerEnd);
                    SetComponent(ANote, ANote.Grace.Header, pitNote_Grace, ttNote_Grace, start, pos, endPos);
                    state = sAfterGrace;
                    break;
                case nbgkArticulations:
                    ABC_SymbolNote_ParseArticulations(AText, inner, ANote.Articulations.Value, innerEnd);
                    SetComponent(ANote, ANote.Articulations.Header, pitNote_Articulations, ttNote_Articulations,
                                 start, pos, endPos);
                    state = sAfterArticulations;
                    break;
                default:
                    break; // other groups and control options are skipped before the pitches
                }
                pos = endPos + 1;
                continue;
            }
            // After the pitches only control options still belong to this note. In "1{2}3" the
            // grace group ends the note at the 1 and is left for the next one.
            if (kind != nbgkControlOptions)
                break;
            ABC_Parse_ControlOptionsGroup(AText, rest, ANote.ControlOptions.Value, endPos);
            SetComponent(ANote, ANote.ControlOptions.Header, pitSymbolControlOptions, ttControlOptions, start, pos,
                         endPos);
            state = sAfterControlOptions;
        }
        else if (c == QLatin1Char(')'))
        {
            // Arc ends need pitches before them; afterwards they may follow the pitch, the
            // duration or the control options.
            if (bBeforePitches)
                return false;
            ABC_SymbolNote_ParseArcEndings(AText, rest, ANote.ArcEndings.Value, endPos);
            SetComponent(ANote, ANote.ArcEndings.Header, pitNote_ArcEndings, ttNote_ArcEndings, start, pos, endPos);
            state = sAfterArcEnds;
        }
        else if (IsDurationMark(c))
        {
            // Duration marks must follow the pitches directly, apart from empty groups, and
            // elsewhere they fail the whole note. "1_-" fails this way: the duration reader stops
            // before the dash, which is then met in sAfterDuration.
            if (state != sAfterPitches)
                return false;
            ABC_SymbolNote_ParseDuration(AText, rest, ANote.Duration.Value, endPos);
            SetComponent(ANote, ANote.Duration.Header, pitNote_Duration, ttNote_Duration, start, pos, endPos);
            state = sAfterDuration;
        }
        else
        {
            // An unknown character before the pitches means there is no note here; after them it
            // only marks the end, as the blank does in "1 2".
            if (bBeforePitches)
                return false;
            break;
        }
        lastEnd = endPos;
        pos = endPos + 1;
    }
    // The range may run out before a pitch was seen, as in "((", and that is no note.
    if (state < sAfterPitches || bSkippedEmptyAfterPitches)
        return false;
    // The note type is set only here. After a failure the record can still hold the components
    // read up to that point, so callers must go by the return value.
    ANote.Header.aType = pitNote;
    ANote.Header.ABCTextRange = TQXRange::Create2(start, lastEnd);
    AEndPos = lastEnd;
    return true;
}

} // namespace

bool ABC_SymbolNote_ParseNote(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Note& ANote,
                              int& AEndPos, TZvk4ABCTokenReadMemo* AMemo)
{
    if (!AMemo || !AMemo->Serves(AText, ARange))
        return ParseNote(AText, ARange, ANote, AEndPos, nullptr);
    if (AMemo->NoNoteAt(ARange.StartIndex))
    {
        ANote.SetToInvalid();
        AEndPos = -1;
        return false;
    }
    std::vector<int> stops;
    if (ParseNote(AText, ARange, ANote, AEndPos, &stops))
        return true;
    // A run such as "(((" fails at 0 and records 1 and 2, so later tries from there are answered
    // without reading again. This holds only while the reading before the pitches does not depend
    // on what came earlier; a rule about the order of those components would make the recorded
    // places wrong.
    for (const int pos : stops)
        AMemo->SetNoNoteAt(pos);
    return false;
}

bool ABC_SymbolNote_TextToSymbolRec(const QString& AText, TrecZvk4SymbolNote& ARec)
{
    ARec.SetToDefault();
    TrecZvk4ABCParseInfo_Note note;
    int endPos = -1;
    // The note must begin at the first character, since a leading blank fails. Text behind the
    // note is ignored: "12" gives the note 1. On failure ARec keeps its defaults.
    if (!ABC_SymbolNote_ParseNote(AText, TQXRange(0, int(AText.size())), note, endPos))
        return false;
    note.ToSymbolRecNote(ARec);
    return true;
}
