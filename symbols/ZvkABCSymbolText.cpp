/*
 * Turns a rich text written in ABC notation into a list of typed elements: runs of blanks, brace
 * commands and plain text. ABC_SymbolText_Parse finds the text to read, then calls
 * ABC_SymbolText_ParseElement again and again, each call starting one character after the last
 * element's end. A brace group's inside is offered to a table of command readers, and a group that
 * none accepts stays as plain text. The two functions at the end parse a whole string this way and
 * pick facts out of the elements. Range ends are inclusive throughout.
 */
#include "symbols/ZvkABCSymbolText.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/ZvkABCKeyAndMeters.h"
#include "symbols/ZvkABCNoteToken.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/ZvkABCTextElements.h"

#include <QStringList>

namespace
{

// The pair of header type and token type that KindInfo picks and FinishElement writes into an
// element's header.
struct TElementKindInfo
{
    TZvk4ABCParseInfoType HeaderType;
    TZvk4ABCTokenType TokenType;
};

// Several element types share one header type: wave, solid and general lines report
// pitText_BarNumber, an overlay reports pitText_Rectangle, and types without a case of their own
// fall to pitText_Arc. Code that must tell these apart has to look at Element.aType, not at the
// header. A new element type also lands in the default until it gets a case.
TElementKindInfo KindInfo(TZvk4TextElementType AType)
{
    switch (AType)
    {
    case stetWhiteSpace:
        return {pitText_WhiteSpace, ttString};
    case stetNormalText:
    case stetMultiLineRightAlignText:
        return {pitText_Text, ttString};
    case stetGap:
        return {pitText_Gap, ttNumber};
    case stetGrace:
        return {pitText_Grace, ttString};
    case stetBarNumber:
    case stetWaveLine:
    case stetSolidLine:
    case stetGeneralLine:
        return {pitText_BarNumber, ttString};
    case stetTempo:
    case stetComplexPlay:
        return {pitText_Tempo, ttNumber};
    case stetChord:
        return {pitText_Chord, ttString};
    case stetRectangle:
    case stetOverlay:
        return {pitText_Rectangle, ttString};
    case stetEllipse:
        return {pitText_Ellipse, ttString};
    case stetKeyAndMeters:
        return {pitText_KeyAndMeters, ttString};
    case stetPureNote:
        return {pitText_PureNote, ttString};
    case stetInvalid:
        return {pitInvalid, ttUnknown};
    default:
        return {pitText_Arc, ttString};
    }
}

// Call this after Element.aType is set, because the header type and the token type are both
// derived from it. ARange is the element's place in the source, braces included.
void FinishElement(TrecZvk4ABCParseInfo_TextElement& AElement, const TQXRange& ARange)
{
    const TElementKindInfo info = KindInfo(AElement.Element.aType);
    AElement.Header.InitializeWithToken(info.HeaderType, ARange, info.TokenType);
}

void SetPlainText(TrecZvk4ABCParseInfo_TextElement& AElement, const QString& ARealText)
{
    AElement.Element.aType = stetNormalText;
    AElement.Element.SetNormalText(ARealText);
}

using TCommandReader = bool (*)(const QString&, const TQXRange&, TRecZvk4TextElement&, int&);

// Adapts the key-and-meters parser to the reader signature. It parses into a local record first,
// so a failed attempt leaves AElement untouched for the next reader in the table.
bool ParseKeyAndMetersCommand(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                              int& AEndPos)
{
    TrecZvk4ABCParseInfo_KeyAndMeters info;
    if (!ABC_ParseKeyAndMeters(AText, ARange, info, AEndPos))
        return false;
    AElement.aType = stetKeyAndMeters;
    AElement.KeyAndMeters = info.KeyAndMeters;
    return true;
}

// Works like the key-and-meters adapter: the note is read into a local and copied into the element
// only on success.
bool ParsePureNoteCommand(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                          int& AEndPos)
{
    TrecZvk4MusicPureNote note;
    if (!ABC_SymbolNote_ParsePureNote(AText, ARange, note, AEndPos))
        return false;
    AElement.aType = stetPureNote;
    AElement.PureNote = note;
    return true;
}

// The commands in the order they are offered a brace group's inside.
const TCommandReader cCommandReaders[] = {
    ABC_Scan_ParseGap,
    ABC_SymbolText_ParseGrace,
    ABC_Scan_ParseBarNumber,
    ABC_Scan_ParseWaveLine,
    ABC_Scan_ParseSolidLine,
    ABC_Scan_ParseGeneralLine,
    ABC_Scan_ParseTempo,
    ABC_Scan_ParseComplexPlay,
    ABC_SymbolText_ParseChord,
    ABC_Scan_ParseRectangle,
    ABC_Scan_ParseOverlay,
    ABC_Scan_ParseEllipse,
    ABC_Scan_ParseArc,
    ABC_Scan_ParseInsideMeasure,
    ABC_Scan_ParseChordName,
    ABC_Scan_ParseNoteWithCircle,
    ABC_Scan_ParseScatterText,
    ABC_Scan_ParseMultiLines,
    ABC_Scan_ParseLinesAndCurves,
    ABC_Scan_ParseBeatDrawing,
    ABC_Scan_ParseMelodyLines,
    ABC_Scan_ParseCustomTaoDi,
    ABC_Scan_ParseTaoDiAuto,
    ParseKeyAndMetersCommand,
    ParsePureNoteCommand,
};

} // namespace

void TrecZvk4ABCParseInfo_TextElement::SetToInvalid()
{
    Header.SetToInvalid();
    Element.SetToInvalid();
}

void TrecZvk4ABCParseInfo_Text::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
    ElementArrayWithParseInfo.clear();
}

void TrecZvk4ABCParseInfo_Text::AddElement(const TrecZvk4ABCParseInfo_TextElement& AElement)
{
    ElementArrayWithParseInfo.append(AElement);
}

// Drops the headers and so the source positions, keeping the elements in text order.
TZvk4TextElementArray TrecZvk4ABCParseInfo_Text::GetElementArray() const
{
    TZvk4TextElementArray result;
    result.reserve(ElementArrayWithParseInfo.size());
    for (const TrecZvk4ABCParseInfo_TextElement& e : ElementArrayWithParseInfo)
        result.append(e.Element);
    return result;
}

bool TrecZvk4ABCParseInfo_Text::IsNormalTextOnly() const
{
    for (const TrecZvk4ABCParseInfo_TextElement& e : ElementArrayWithParseInfo)
        if (e.Element.aType != stetInvalid && e.Element.aType != stetNormalText)
            return false;
    return true;
}

// An empty text or one without elements passes. After that the raw text decides what is demanded:
// it must hold both braces and at least one of "1=" and "/", otherwise the answer is false. With
// "1=" some element must carry a valid key. With "/" any key-and-meters element is enough, and its
// list of meters is not looked at.
bool TrecZvk4ABCParseInfo_Text::CheckForKeyAndMeters() const
{
    const QString& s = Value.Text_ABC;
    if (s.isEmpty() || ElementArrayWithParseInfo.isEmpty())
        return true;
    if (!s.contains(QLatin1Char('{')) || !s.contains(QLatin1Char('}')))
        return false;
    const bool bKey = s.contains(QStringLiteral("1="));
    const bool bMeter = s.contains(QLatin1Char('/'));
    if (!bKey && !bMeter)
        return false;
    if (bKey)
    {
        bool bFound = false;
        for (const TrecZvk4ABCParseInfo_TextElement& e : ElementArrayWithParseInfo)
        {
            TrecZvk4KeyAndMeters km;
            if (e.Element.IsKeyAndMeters(km) && km.Key.IsValid())
            {
                bFound = true;
                break;
            }
        }
        if (!bFound)
            return false;
    }
    if (!bMeter)
        return true;
    for (const TrecZvk4ABCParseInfo_TextElement& e : ElementArrayWithParseInfo)
    {
        TrecZvk4KeyAndMeters km;
        if (e.Element.IsKeyAndMeters(km))
            return true;
    }
    return false;
}

// One tempo element settles the check. Otherwise the raw text is searched for a "j" in either case
// together with "=", wherever they stand. "J=120" without braces is an example that fails: only
// brace groups reach the tempo reader, so it is read as plain text.
bool TrecZvk4ABCParseInfo_Text::CheckForTempo() const
{
    const QString& s = Value.Text_ABC;
    if (s.isEmpty() || ElementArrayWithParseInfo.isEmpty())
        return true;
    for (const TrecZvk4ABCParseInfo_TextElement& e : ElementArrayWithParseInfo)
        if (e.Element.IsTempo())
            return true;
    const bool bJ = s.contains(QLatin1Char('j')) || s.contains(QLatin1Char('J'));
    return !(bJ && s.contains(QLatin1Char('=')));
}

bool ABC_SymbolText_ParseElement(const QString& AText, const TQXRange& ARange,
                                 TrecZvk4ABCParseInfo_TextElement& AElement, int& AEndPos)
{
    AElement.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int start = ARange.StartIndex;
    const int last = ARange.GetEndIndex();
    int end = -1;

    // A run of plain or escaped blanks.
    if (ABC_Scan_EscapedCharIsBlank(AText, start, end) && end <= last)
    {
        // The blank test is given only a start position, not the range, so its end was compared
        // with last before coming here. The count then moves end on to the last blank of the run.
        AElement.Element.aType = stetWhiteSpace;
        AElement.Element.WhiteSpaceCount = ABC_Scan_CountEscapedBlanks(AText, ARange, end);
        AEndPos = end;
        FinishElement(AElement, TQXRange::Create2(start, end));
        return true;
    }

    if (AText.at(start) == QLatin1Char('{'))
    {
        TQXRange inner;
        if (!ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), inner, end))
        {
            // An unclosed brace: plain text up to the first blank.
            const int blank = ABC_Scan_FindBlank(AText, ARange, false);
            // For "{ab cd" starting at 0 the blank is at 3, so the element is "{ab" and ends at 2;
            // the blank and "cd" become later elements. Without a blank the rest of the range is
            // taken.
            end = blank > start ? blank - 1 : last;
            SetPlainText(AElement, ABC_Scan_GetUnescapedRangeText(AText, TQXRange::Create2(start, end)));
        }
        else if (inner.Length <= 0)
        {
            // An empty group has nothing to offer the readers and is kept as its two literal
            // characters.
            SetPlainText(AElement, QStringLiteral("{}"));
        }
        else
        {
            // A reader changes the element only when it accepts the group.
            bool bRead = false;
            // The first reader that accepts wins, so the table order decides for any text two
            // readers could both take; the tempo reader, for example, comes before the
            // complex-play reader. Readers get the inside without its braces. Their own end
            // position is not used, since the element spans the whole group up to its closing
            // brace.
            for (TCommandReader reader : cCommandReaders)
            {
                int readerEnd = -1;
                if (reader(AText, inner, AElement.Element, readerEnd))
                {
                    bRead = true;
                    break;
                }
            }
            // The unread group is kept whole, braces included, so the user's text does not vanish
            // when a command is misspelled.
            if (!bRead)
                SetPlainText(AElement, ABC_Scan_GetUnescapedRangeText(AText, TQXRange::Create2(start, end)));
        }
        AEndPos = end;
        FinishElement(AElement, TQXRange::Create2(start, end));
        return true;
    }

    // Plain text up to the next brace, blank or tab.
    int which = -1;
    const int stop = ABC_Scan_PosOfFirstEscaped(
        AText, ARange, {QStringLiteral("{"), QStringLiteral(" "), QStringLiteral("\t")}, which);
    // With start 4, a stop at 9 gives end 8, and no stop gives last. A stop at start itself still
    // takes that one character, so end is never before start and the caller's loop moves forward.
    end = stop > start ? stop - 1 : (stop == start ? start : last);
    SetPlainText(AElement, ABC_Scan_GetUnescapedRangeText(AText, TQXRange::Create2(start, end)));
    AEndPos = end;
    FinishElement(AElement, TQXRange::Create2(start, end));
    return true;
}

bool ABC_SymbolText_Parse(const QString& AText, const TQXRange& ARange, bool bQuoted, int& AEndPos,
                          TrecZvk4ABCParseInfo_Text& AInfo)
{
    AInfo.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    TQXRange inner = ARange;
    int closingQuote = -1;
    if (bQuoted)
    {
        if (AText.at(ARange.StartIndex) != QLatin1Char('"'))
            return false;
        const QString quote = QStringLiteral("\"");
        closingQuote = ABC_Scan_FindMatchingClose(AText, ARange, quote, quote);
        if (closingQuote < 0)
            return false;
        // For a quoted "ab" starting at 0 the closing quote is at 3, and the inside runs from 1 to
        // 2.
        inner = TQXRange::Create2(ARange.StartIndex + 1, closingQuote - 1);
    }
    // The text is stored as written, escapes included; CheckForKeyAndMeters and CheckForTempo
    // search this form.
    AInfo.Value.Text_ABC = inner.Length > 0 ? ABC_Scan_GetRangeText(AText, inner) : QString();
    if (inner.Length <= 0)
    {
        AInfo.SetToInvalid();
        return false;
    }

    int end = -1;
    // This looks for a backslash followed by the letter n, two characters in the source. Such a
    // text becomes one single element over the whole inside, so no brace command within it is
    // read.
    if (AInfo.Value.Text_ABC.contains(QStringLiteral("\\n")))
    {
        TrecZvk4ABCParseInfo_TextElement element;
        element.SetToInvalid();
        const TQXRange inside = ABC_Scan_RemoveOuterBraces(AText, inner);
        if (ABC_Scan_RangeIsInBraces(AText, inner) && inside.Length > 0)
        {
            element.Element.aType = stetMultiLineRightAlignText;
            // The decoded text is stored twice, as the normal text and as the character array for
            // the right-aligned form.
            const QString decoded = ABC_UnescapeText(ABC_Scan_GetRangeText(AText, inside));
            element.Element.SetNormalText(decoded);
            ABC_StrToCharArray2(decoded, element.Element.MultiLineRightAlignText);
        }
        else
            SetPlainText(element, ABC_Scan_GetUnescapedRangeText(AText, inner));
        FinishElement(element, inner);
        AInfo.AddElement(element);
        end = inner.GetEndIndex();
    }
    else
    {
        const int innerLast = inner.GetEndIndex();
        int pos = inner.StartIndex;
        while (pos <= innerLast)
        {
            TrecZvk4ABCParseInfo_TextElement element;
            int elementEnd = -1;
            // For "ab {J=120}" the passes give plain text 0 to 1, a blank at 2 and a tempo from 3
            // to 9. The test on elementEnd keeps the loop from standing still.
            if (!ABC_SymbolText_ParseElement(AText, TQXRange::Create2(pos, innerLast), element, elementEnd)
                || elementEnd < pos)
                break;
            AInfo.AddElement(element);
            end = elementEnd;
            pos = elementEnd + 1;
        }
    }
    if (AInfo.ElementArrayWithParseInfo.isEmpty())
    {
        AInfo.SetToInvalid();
        return false;
    }

    // The end moves from the last element to the closing quote, so that the text token and the
    // header cover both quotes and the options group is looked for right after them.
    if (bQuoted)
        end = closingQuote;
    AInfo.Header.aType = pitText;
    AInfo.Header.ABCTextRange = TQXRange::Create2(ARange.StartIndex, end);
    ABC_TokenItems_Add(AInfo.Header.TokenItems, ttText, AInfo.Header.ABCTextRange);
    const int rangeLast = ARange.GetEndIndex();
    if (end < rangeLast)
    {
        int groupEnd = -1;
        TrecZvk4SymbolControlOptions options;
        // The group is optional: if it does not read, the text still counts and ends at its quote.
        // For "ab" in quotes followed by {C:1}, the text token is 0 to 3, the options token 4 to
        // 8, and the header range grows to 0 to 8.
        if (ABC_Parse_ControlOptionsGroup(AText, TQXRange::Create2(end + 1, rangeLast), options, groupEnd))
        {
            AInfo.Value.ControlOptions = options;
            ABC_TokenItems_Add(AInfo.Header.TokenItems, ttControlOptions, TQXRange::Create2(end + 1, groupEnd));
            end = groupEnd;
            AInfo.Header.ABCTextRange.SetEndIndex(end);
        }
    }
    AEndPos = end;
    return true;
}

// An empty text gives stetInvalid, because the parse refuses an empty inside.
TZvk4TextElementType ABC_SymbolText_GetFirstElementType(const QString& AText)
{
    TrecZvk4ABCParseInfo_Text info;
    int end = -1;
    if (!ABC_SymbolText_Parse(AText, TQXRange(0, int(AText.size())), false, end, info)
        || info.ElementArrayWithParseInfo.isEmpty())
        return stetInvalid;
    return info.ElementArrayWithParseInfo.at(0).Element.aType;
}

// The three parts are collected independently, so they may come from different elements, and the
// first match of each wins. A complex-play element adds no tempo here, although it shares the
// tempo header type.
TrecZvk5MeterAndKeyAndTempo ABC_SymbolKeyAndMeters_GetMeterAndKeyAndTempo(const QString& AText)
{
    TrecZvk5MeterAndKeyAndTempo result;
    result.SetToInvalid();
    TrecZvk4ABCParseInfo_Text info;
    int end = -1;
    if (!ABC_SymbolText_Parse(AText, TQXRange(0, int(AText.size())), false, end, info))
        return result;
    bool bKey = false;
    bool bMeter = false;
    bool bTempo = false;
    for (const TrecZvk4ABCParseInfo_TextElement& e : info.ElementArrayWithParseInfo)
    {
        const TRecZvk4TextElement& element = e.Element;
        if (element.aType == stetKeyAndMeters)
        {
            const TrecZvk4KeyAndMeters& km = element.KeyAndMeters;
            // A key written without "1=" is passed over, and a later element may still supply one.
            if (!bKey && km.Key.IsValid() && km.Key.bWithOneIs)
            {
                result.Key = km.Key;
                bKey = true;
            }
            if (!bMeter && !km.Meters.isEmpty())
            {
                result.Meter = km.Meters.at(0);
                bMeter = true;
            }
        }
        else if (!bTempo && element.aType == stetTempo && element.GetTempo_BPM() > 0.0f)
        {
            result.Tempo = element.GetTempo_BPM();
            bTempo = true;
        }
    }
    return result;
}
