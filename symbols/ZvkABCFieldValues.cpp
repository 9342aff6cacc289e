/*
 * Translates between the keywords and small values used in fields and their enums, flags, colors
 * and note parts. The keyword tables serve both directions: a reader turns the index of the
 * matched keyword into the enum value, and a writer uses the enum value as the index, so table
 * order and enum order must agree. Readers set a default and an AEndPos of -1 before they try, and
 * on success AEndPos is the last character read. Writers return text and change nothing.
 */
#include "symbols/ZvkABCFieldValues.h"

#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4Meter.h"
#include "symbols/TrecZvk4PureNote.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <cstdint>

namespace {

// Bits of a "[" letters "]" flag set, one letter per bit 1, 2, 4, 8.
bool ParseLetterFlags(const QString& AText, const TQXRange& ARange, const char* ALetters, int& AValue, int& AEndPos)
{
    AValue = 0;
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText[ARange.StartIndex] != QLatin1Char('['))
        return false;
    const int close = ABC_Scan_FindMatchingClose(AText, ARange, QStringLiteral("["), QStringLiteral("]"));
    if (close < 0)
        return false;
    // Collected in a local, so a failure halfway leaves AValue at 0.
    int value = 0;
    for (int i = ARange.StartIndex + 1; i < close; ++i)
    {
        // Latin letters only are folded, so no other script's letter maps onto one.
        char16_t c = AText[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        int bit = -1;
        for (int k = 0; k < 4; ++k)
            if (c == char16_t(ALetters[k]))
                bit = k;
        // One unknown character, a blank included, rejects the whole group.
        if (bit < 0)
            return false;
        // With the letters "BIUS", "[BU]" gives 1 | 4 = 5. A repeated letter changes nothing, and
        // "[]" is a valid 0.
        value |= 1 << bit;
    }
    AValue = value;
    AEndPos = close;
    return true;
}

QString TableEntry(const QStringList& ATable, int AIndex)
{
    // A value outside the table gives an empty text, so writers need no range check of their own.
    return AIndex >= 0 && AIndex < ATable.size() ? ATable[AIndex] : QString();
}

// The platform's text-to-integer conversion: an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x" or "0x". Hexadecimal values wrap into 32 bits.
bool TextToInt32(const QString& AText, std::uint32_t& AValue)
{
    int i = 0;
    const int n = AText.length();
    bool negative = false;
    if (i < n && (AText[i] == QLatin1Char('-') || AText[i] == QLatin1Char('+')))
        negative = AText[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n && AText[i] == QLatin1Char('$'))
    {
        base = 16;
        ++i;
    }
    else if (i < n && (AText[i] == QLatin1Char('x') || AText[i] == QLatin1Char('X')))
    {
        base = 16;
        ++i;
    }
    else if (i + 1 < n && AText[i] == QLatin1Char('0') && (AText[i + 1] == QLatin1Char('x') || AText[i + 1] == QLatin1Char('X')))
    {
        base = 16;
        i += 2;
    }
    // A lone sign or prefix, such as "-" or "$", has no digits and is refused, as is an empty
    // text.
    if (i >= n)
        return false;
    std::uint64_t value = 0;
    for (; i < n; ++i)
    {
        const int d = base == 16 ? ABC_HexDigitValue(AText[i]) : ABC_DecDigitValue(AText[i]);
        if (d < 0)
            return false;
        // The limit is tested after each digit, so value fits 32 bits before the next
        // multiplication and the 64-bit result cannot overflow.
        value = value * base + d;
        // The decimal limit is one above the largest positive int so that -2147483648 gets
        // through; the test after the loop refuses the same digits without the minus.
        if (value > (base == 16 ? 0xFFFFFFFFull : 0x80000000ull))
            return false;
    }
    if (base == 10 && !negative && value > 0x7FFFFFFFull)
        return false;
    // Negative numbers are stored in two's complement, so "-1" becomes 0xFFFFFFFF.
    AValue = static_cast<std::uint32_t>(negative ? (~value + 1) : value);
    return true;
}

} // namespace

const QStringList& ABC_FontUsageKeywords()
{
    // The position in this list is the TZvk4FontUsage value. Inserting or moving a name shifts the
    // meaning of those after it, for reading and writing alike.
    static const QStringList table = {
        "Core", "Default", "Intro", "Title", "SubTitle", "SubTitle2", "WordsByAndMusicBy", "KeyAndMeters",
        "Expression", "Lyric", "LyricPrefix", "LyricVerseIndex", "LyricExtra1", "LyricExtra2", "LyricChenCi",
        "DrumPitch", "AuxInfo", "Text", "FangZi", "AttachText1", "AttachText2", "AttachText3", "AttachText4",
        "PartName", "Memo1", "Memo2", "Memo3", "Memo4", "WaterMark", "PageNumber"};
    return table;
}

const QStringList& ABC_NoteSubStyleKeywords()
{
    static const QStringList table = {"SubStyleNormal",       "SubStyleZip",       "SubStyleSmallSize",
                                      "SubStyleGrace",        "SubStyleItalicNormal", "SubStyleItalicZip",
                                      "SubStyleItalicSmallSize", "SubStyleItalicGrace"};
    return table;
}

const QStringList& ABC_ArticulationKeywords()
{
    static const QStringList table = {"DunYin", "ZhongYin", "BaoChiYin", "YanYin",
                                      "BoYin",  "DunYin2",  "BoYin2",    "ChanYin"};
    return table;
}

const QStringList& ABC_ContinueStyleKeywords()
{
    static const QStringList table = {"Full", "Left", "Right"};
    return table;
}

const QStringList& ABC_FangZiKindKeywords()
{
    static const QStringList table = {"Full", "Left", "Right", "RepeatNoCount", "DashedLine", "Line", "WaveLine"};
    return table;
}

const QStringList& ABC_TwoBooleansKeywords()
{
    static const QStringList table = {"TrueTrue", "TrueFalse", "FalseTrue", "FalseFalse", "False", "True"};
    return table;
}

const QStringList& ABC_AttachBranchPlayModeKeywords()
{
    static const QStringList table = {
        "PlayModeAuto",   "PlayModeNo",     "PlayModeAsAccomp", "PlayModeAsPart", "PlayModeAsDiff",
        "PlayModeAsCh1",  "PlayModeAsCh2",  "PlayModeAsCh3",    "PlayModeAsCh4",  "PlayModeAsCh5",
        "PlayModeAsCh6",  "PlayModeAsCh7",  "PlayModeAsCh8",    "PlayModeAsCh9",  "PlayModeAsDrum",
        "PlayModeAsCh11", "PlayModeAsCh12", "PlayModeAsCh13",   "PlayModeAsCh14", "PlayModeAsCh15",
        "PlayModeAsCh16"};
    return table;
}

// These test the enum counts, not the lengths of the lists. A new enum value needs a new keyword
// at the same position as well as a new number here.
static_assert(cZvk4FontUsageCount == 30);
static_assert(cZvkAttachBranchPlayModeCount == 21);

// --- readers -------------------------------------------------------------------

bool ABC_Scan_ParseFontStyle(const QString& AText, const TQXRange& ARange, int& AValue, int& AEndPos)
{
    return ParseLetterFlags(AText, ARange, "BIUS", AValue, AEndPos);
}

bool ABC_Scan_ParseUDLRFlags(const QString& AText, const TQXRange& ARange, int& AValue, int& AEndPos)
{
    // U is 1, D is 2, L is 4 and R is 8; ABC_DataToText_UDLRFlags passes the same letters, and the
    // two must stay alike.
    return ParseLetterFlags(AText, ARange, "UDLR", AValue, AEndPos);
}

bool ABC_Scan_ParseTwoBooleans(const QString& AText, const TQXRange& ARange, bool& B1, bool& B2, int& AEndPos)
{
    B1 = true;
    B2 = true;
    AEndPos = -1;
    int index = -1;
    int endPos = -1;
    // The longest match matters because "True" and "False" are also the beginnings of the double
    // words. On failure both results stay true.
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, ABC_TwoBooleansKeywords(), true, true, index, endPos))
        return false;
    // TrueTrue, TrueFalse, FalseTrue, FalseFalse, False, True
    static const bool first[] = {true, true, false, false, false, true};
    // The single words speak for the first value only and leave the second true, so "False" means
    // false and true. Both arrays follow the order of the keyword table.
    static const bool second[] = {true, false, true, false, true, true};
    B1 = first[index];
    B2 = second[index];
    AEndPos = endPos;
    return true;
}

bool ABC_Scan_ParseColor(const QString& AText, const TQXRange& ARange, TGPColor& AValue, int& AEndPos)
{
    AValue = 0xFF000000u;
    AEndPos = -1;
    // Nine characters are "$" and eight hexadecimal digits, the form ABC_DataToText_Color writes.
    // A shorter form such as "$FF" is refused, and AValue stays 0xFF000000.
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length != 9)
        return false;
    std::uint32_t value = 0;
    if (!TextToInt32(ABC_Scan_GetRangeText(AText, ARange), value))
        return false;
    AValue = value;
    AEndPos = ARange.GetEndIndex();
    return true;
}

bool ABC_Scan_ParseFontUsage(const QString& AText, const TQXRange& ARange, TZvk4FontUsage& AValue, int& AEndPos)
{
    AValue = fuDefault;
    AEndPos = -1;
    int index = -1;
    int endPos = -1;
    // Some names begin with another one, such as "SubTitle2" and "SubTitle", so the first match in
    // table order would not do.
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, ABC_FontUsageKeywords(), true, true, index, endPos))
        return false;
    AValue = static_cast<TZvk4FontUsage>(index);
    AEndPos = endPos;
    return true;
}

bool ABC_Parse_NoteSubStyle(const QString& AText, const TQXRange& ARange, TZvk4NoteSubStyle& AValue, int& AEndPos)
{
    AValue = nssNormal;
    AEndPos = -1;
    int index = -1;
    int endPos = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, ABC_NoteSubStyleKeywords(), true, true, index, endPos))
        return false;
    AValue = static_cast<TZvk4NoteSubStyle>(index);
    AEndPos = endPos;
    return true;
}

bool ABC_Scan_ParseContinueStyle(const QString& AText, const TQXRange& ARange, TZvk4LineSymbolContinueStyle& AValue,
                                 int& AEndPos)
{
    AValue = lscsFull;
    AEndPos = -1;
    int which = -1;
    if (ABC_Scan_PosOfFirst(AText, ARange, ABC_ContinueStyleKeywords(), which) < 0 || which < 0)
        return false;
    AValue = static_cast<TZvk4LineSymbolContinueStyle>(which);
    AEndPos = ARange.StartIndex + ABC_ContinueStyleKeywords()[which].length() - 1;
    return true;
}

bool ABC_Scan_ParseFangZiKind(const QString& AText, const TQXRange& ARange, TZvk4AttachFangZiType& AType,
                              TZvk4LineSymbolContinueStyle& AContinueStyle, int& AEndPos)
{
    AType = afztFangZi;
    AContinueStyle = lscsFull;
    AEndPos = -1;
    int which = -1;
    if (ABC_Scan_PosOfFirst(AText, ARange, ABC_FangZiKindKeywords(), which) < 0 || which < 0)
        return false;
    // The table joins two enums. Indexes 0 to 2 set the continue style and leave AType at
    // afztFangZi; the later ones are moved down by two, so "RepeatNoCount" at 3 gives type 1 and
    // "WaveLine" at 6 gives type 4.
    if (which <= int(lscsRight))
        AContinueStyle = static_cast<TZvk4LineSymbolContinueStyle>(which);
    else
        AType = static_cast<TZvk4AttachFangZiType>(which - 2);
    AEndPos = ARange.StartIndex + ABC_FangZiKindKeywords()[which].length() - 1;
    return true;
}

// --- writers -------------------------------------------------------------------

QString ABC_DataToText_Boolean(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

QString ABC_DataToText_TwoBooleans(bool B1, bool B2)
{
    // Uses the single word when B2 is true, which ABC_Scan_ParseTwoBooleans reads back as the same
    // pair. "TrueTrue" and "FalseTrue" are therefore read but not written.
    if (B1)
        return B2 ? QStringLiteral("True") : QStringLiteral("TrueFalse");
    return B2 ? QStringLiteral("False") : QStringLiteral("FalseFalse");
}

QString ABC_DataToText_FullLeftRight(TZvk4LineSymbolContinueStyle AValue)
{
    return TableEntry(ABC_ContinueStyleKeywords(), AValue);
}

QString ABC_DataToText_UDLRFlags(int AValue)
{
    return ABC_LetterFlagsToText(AValue, "UDLR");
}

QString ABC_DataToText_Color(TGPColor AValue)
{
    // Padding to eight digits is required, since ABC_Scan_ParseColor accepts exactly nine
    // characters: 0xFF becomes "$000000FF".
    return QLatin1Char('$') + QString::number(AValue, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

QString ABC_DataToText_FontUsage(TZvk4FontUsage AValue)
{
    return TableEntry(ABC_FontUsageKeywords(), AValue);
}

QString ABC_DataToText_NoteSubStyle(TZvk4NoteSubStyle AValue)
{
    return TableEntry(ABC_NoteSubStyleKeywords(), AValue);
}

QString ABC_DataToText_AttachBranchPlayMode(TZvkAttachBranchPlayMode AValue)
{
    // A value beyond the table is written as "PlayModeAuto", not as the empty text TableEntry
    // would give.
    const int index = int(AValue) < cZvkAttachBranchPlayModeCount ? int(AValue) : int(abpmAuto);
    return TableEntry(ABC_AttachBranchPlayModeKeywords(), index);
}

QString ABC_DataToText_PointF(const TGPPointF& AValue)
{
    // QString::number writes a decimal point in any locale, so the comma can separate the values:
    // 0.5 and 2 give "(0.50,2.00)".
    return QLatin1Char('(') + QString::number(AValue.X, 'f', 2) + QLatin1Char(',') + QString::number(AValue.Y, 'f', 2)
         + QLatin1Char(')');
}

QString ABC_DataToText_Meter(const TrecZvk4Meter& AMeter, bool bWithSpace)
{
    // The values 3 and 4 give "3/4", or " 3/4 " when bWithSpace is set.
    const QString s = QString::number(AMeter.FenZi) + QLatin1Char('/') + QString::number(AMeter.FenMu);
    return bWithSpace ? QLatin1Char(' ') + s + QLatin1Char(' ') : s;
}

QString ABC_DataToText_Articulation(TZvk4Articulation AValue)
{
    // The braces are written even for an unknown value, which gives "{}".
    return QLatin1Char('{') + TableEntry(ABC_ArticulationKeywords(), AValue) + QLatin1Char('}');
}

QString ABC_DataToText_Articulations(const TZvk4ArticulationArray& AValues)
{
    // No articulations means no text, not an empty pair of braces.
    if (AValues.isEmpty())
        return QString();
    QStringList names;
    names.reserve(AValues.size());
    // Names keep the order of the array, as in "{DunYin,BoYin}"; an unknown value leaves an empty
    // place between the commas.
    for (TZvk4Articulation a : AValues)
        names.append(TableEntry(ABC_ArticulationKeywords(), a));
    return QLatin1Char('{') + names.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString ABC_DataToText_Duration(TZvk4Duration AValue)
{
    return Duration_ToABCText(AValue);
}

QString ABC_DataToText_Pitch(const TrecZvk4Pitch& APitch)
{
    return APitch.ToABCText();
}

QString ABC_DataToText_Pitches(const TZvk4Pitches& APitches)
{
    return Pitches_ToABCText_AsChord(APitches);
}

QString ABC_DataToText_GracePitches(const TZvk4Pitches& APitches)
{
    // Returning early keeps a note without grace pitches free of empty braces.
    if (APitches.isEmpty())
        return QString();
    return Pitches_ToABCText_InBraces(APitches);
}

QString ABC_DataToText_MusicPureNote(const TrecZvk4MusicPureNote& APureNote)
{
    return APureNote.Pitch.ToABCText() + Duration_ToABCText(APureNote.Duration);
}

QString ABC_DataToText_PureNote(const TrecZvk4PureNote& APureNote)
{
    return ABC_DataToText_MusicPureNote(APureNote.MusicNote);
}

QString ABC_DataToText_NotePitches(const TrecZvk4SymbolNote& ANote)
{
    // A chord's pitches are in ChordNote, while a single note's pitch is in MainNote, so the kind
    // has to be asked first.
    if (ANote.IsChord())
        return ABC_DataToText_Pitches(ANote.ChordNote.Pitches);
    return ABC_DataToText_Pitch(ANote.MainNote.MusicNote.Pitch);
}

QString ABC_DataToText_NoteGrace(const TrecZvk4SymbolNote& ANote)
{
    return ABC_DataToText_GracePitches(ANote.GraceNote.Pitches);
}

QString ABC_DataToText_NotePitchesAndDuration(const TrecZvk4SymbolNote& ANote)
{
    // The duration comes from MainNote for chords too, so it must be set there even when the
    // pitches are in ChordNote.
    return ABC_DataToText_NotePitches(ANote) + ABC_DataToText_Duration(ANote.MainNote.MusicNote.Duration);
}
