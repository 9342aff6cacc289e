/*
 * Reads the commands that can stand inside a brace group of a rich text, such as gaps, lines,
 * shapes, tempos, grace notes and chords. Most readers match a short prefix, split the rest at
 * commas, read the pieces into locals, and fill the element only once the required pieces have
 * read. Because a refusing reader leaves the element alone, a caller can try them one after
 * another on the same element. An accepted command reports the end of the whole range.
 * ABC_Scan_ParseLineSpacingCoef stands apart: it yields a bare number and its own end position.
 */
#include "symbols/ZvkABCTextElements.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/ZvkABCFieldValues.h"
#include "symbols/ZvkABCNoteToken.h"
#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The longest of the prefixes the range begins with (any case) when the range is longer
// than AMinLength; AIndex is its place in the list, APrefixLength its length.
bool MatchPrefix(const QString& AText, const TQXRange& ARange, const QStringList& APrefixes, int AMinLength,
                 int& AIndex, int& APrefixLength)
{
    // Both results are reset first, so a refused text leaves -1 and 0 behind.
    AIndex = -1;
    APrefixLength = 0;
    // With a minimum of 4 and a prefix of four characters, at least one character must follow the
    // prefix, so a bare "arc:" is refused here.
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length <= AMinLength)
        return false;
    int end = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, APrefixes, false, true, AIndex, end))
        return false;
    // The matched end is inclusive, hence the 1: a prefix found from 10 to 13 has length 4.
    APrefixLength = end - ARange.StartIndex + 1;
    return true;
}

// The result can have length 0 when nothing follows the prefix; a caller that needs content has to
// check. A range at 10 of length 7 with a prefix of 4 gives 14 and length 3.
TQXRange RestAfter(const TQXRange& ARange, int APrefixLength)
{
    return TQXRange(ARange.StartIndex + APrefixLength, ARange.Length - APrefixLength);
}

// Returns the comma-separated arguments after the prefix, or an empty list when nothing follows.
// Callers address them by position, starting at 0.
QList<TQXRange> Pieces(const QString& AText, const TQXRange& ARange, int APrefixLength)
{
    const TQXRange rest = RestAfter(ARange, APrefixLength);
    if (rest.Length <= 0)
        return {};
    return ABC_Scan_SplitBySeparator(AText, rest, QLatin1Char(','), true, true);
}

// AValue is written only on success. A missing piece and an unreadable one look the same to the
// caller, so a default set beforehand survives both.
bool PieceFloat(const QString& AText, const QList<TQXRange>& APieces, int AIndex, float& AValue)
{
    if (AIndex >= APieces.size())
        return false;
    float v = 0.0f;
    int end = -1;
    if (!ABC_Scan_ParseFloat(AText, APieces.at(AIndex), v, end, true))
        return false;
    AValue = v;
    return true;
}

// The integer must fill the whole piece: "12x" is refused instead of being read as 12. As with the
// other piece readers, AValue keeps its old value on failure.
bool PieceInt(const QString& AText, const QList<TQXRange>& APieces, int AIndex, int& AValue)
{
    if (AIndex >= APieces.size())
        return false;
    int v = 0;
    int end = -1;
    const TQXRange& piece = APieces.at(AIndex);
    if (!ABC_Scan_ParseInteger(AText, piece, v, end) || end != piece.GetEndIndex())
        return false;
    AValue = v;
    return true;
}

// Follows the same contract as PieceFloat: the caller's default stays unless the piece exists and
// reads.
bool PieceBool(const QString& AText, const QList<TQXRange>& APieces, int AIndex, bool& AValue)
{
    if (AIndex >= APieces.size())
        return false;
    bool v = false;
    int end = -1;
    if (!ABC_Scan_ParseBoolean(AText, APieces.at(AIndex), v, end))
        return false;
    AValue = v;
    return true;
}

// A prefix and the decimal right after it.
bool PrefixAndFloat(const QString& AText, const TQXRange& ARange, const QStringList& APrefixes, int& AIndex,
                    float& AValue)
{
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, APrefixes, 4, AIndex, prefixLength))
        return false;
    int end = -1;
    return ABC_Scan_ParseFloat(AText, RestAfter(ARange, prefixLength), AValue, end);
}

// Commands that keep everything after the prefix as written.
bool PrefixAndRawText(const QString& AText, const TQXRange& ARange, const QString& APrefix, QString& AValue)
{
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, QStringList{APrefix}, 4, index, prefixLength))
        return false;
    // The text is taken without unescaping and without splitting, so commas and escapes reach the
    // element unchanged.
    AValue = ABC_Scan_GetRangeText(AText, RestAfter(ARange, prefixLength));
    return true;
}

// Claims the whole range for the command, even where a reader ignored surplus pieces at its end.
bool Succeed(const TQXRange& ARange, int& AEndPos)
{
    AEndPos = ARange.GetEndIndex();
    return true;
}

// An exponent right after a number that ends at ANumberEnd ("e" or "E", a sign, digits) scales
// AValue; false when the result is no finite float.
bool ReadExponent(const QString& AText, const TQXRange& ARange, int ANumberEnd, float& AValue)
{
    // ANumberEnd is the inclusive index of the number's last character, so the exponent can only
    // start right after it. Without an "e" there, the value stands as it is and the result is
    // true.
    const int Last = ARange.GetEndIndex();
    int i = ANumberEnd + 1;
    if (i > Last || (AText.at(i) != QLatin1Char('e') && AText.at(i) != QLatin1Char('E')))
        return true;
    ++i;
    const bool bNegative = i <= Last && AText.at(i) == QLatin1Char('-');
    if (i <= Last && (AText.at(i) == QLatin1Char('-') || AText.at(i) == QLatin1Char('+')))
        ++i;
    int Exponent = 0;
    const int FirstDigit = i;
    // The check against 0x80 limits this to ASCII digits, since isDigit also accepts digits of
    // other scripts, for which subtracting '0' would give a wrong number. The cap at 1000 prevents
    // integer overflow on long digit runs and is still far beyond what a float can hold: "1e99999"
    // stops at 1000 and is then refused as infinite.
    for (; i <= Last && AText.at(i).isDigit() && AText.at(i).unicode() < 0x80; ++i)
        Exponent = std::min(Exponent * 10 + (AText.at(i).unicode() - '0'), 1000);
    // An "e" without digits is no exponent; the number before it is kept and the call succeeds.
    if (i == FirstDigit)
        return true;
    // The scaling is done in double so that the result can be compared with the float limit before
    // the conversion. A value of 1.2 with exponent 2 gives 120. A very negative exponent gives 0,
    // which passes here and is left to the caller to judge.
    const double v = double(AValue) * std::pow(10.0, bNegative ? -Exponent : Exponent);
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return false;
    AValue = float(v);
    return true;
}

} // namespace

// Takes "GAP:" and a decimal; a prefix without a readable number is refused.
bool ABC_Scan_ParseGap(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement, int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    float value = 0.0f;
    if (!PrefixAndFloat(AText, ARange, {QStringLiteral("GAP:")}, index, value))
        return false;
    AElement.aType = stetGap;
    AElement.Gap = value;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseBarNumber(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                             int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, {QStringLiteral("bny:")}, 4, index, prefixLength))
        return false;
    const QList<TQXRange> pieces = Pieces(AText, ARange, prefixLength);
    if (pieces.isEmpty())
        return false;
    // The label is stored unescaped, and a blank one refuses the command.
    const QString text = ABC_Scan_GetUnescapedRangeText(AText, pieces.at(0));
    if (ABC_TextIsBlank(text))
        return false;
    // Frame type 1 applies when the second piece is missing or no integer: "bny:12" gives the text
    // "12" with frame type 1, and "bny:12,0" gives frame type 0.
    int frameType = 1;
    if (PieceInt(AText, pieces, 1, frameType))
    {
        float strokeWidth = 0.0f;
        PieceFloat(AText, pieces, 2, strokeWidth);
    }
    AElement.aType = stetBarNumber;
    AElement.BarNumber_Text = text;
    AElement.BarNumber_FrameType = frameType;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseWaveLine(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                            int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    float value = 0.0f;
    if (!PrefixAndFloat(AText, ARange, {QStringLiteral("wlv:"), QStringLiteral("wlh:")}, index, value))
        return false;
    AElement.aType = stetWaveLine;
    // The index is the place in the prefix list, so "wlv:" at 0 means vertical. Reordering that
    // list would swap the directions.
    AElement.WaveLine_bVert = index == 0;
    AElement.WaveLine_Length = value;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseSolidLine(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                             int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    float value = 0.0f;
    if (!PrefixAndFloat(AText, ARange, {QStringLiteral("slv:"), QStringLiteral("slh:")}, index, value))
        return false;
    AElement.aType = stetSolidLine;
    // As with the wave line, the vertical prefix "slv:" comes first in the list and has index 0.
    AElement.SolidLine_bVert = index == 0;
    AElement.SolidLine_Length = value;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseGeneralLine(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    int prefixLength = 0;
    // The minimum of 6 asks for at least three characters after the prefix, the shortest form
    // being a type, a comma and a length, as in "glh:0,5".
    if (!MatchPrefix(AText, ARange, {QStringLiteral("glh:"), QStringLiteral("glv:")}, 6, index, prefixLength))
        return false;
    const QList<TQXRange> pieces = Pieces(AText, ARange, prefixLength);
    int type = 0;
    float length = 0.0f;
    // The type is checked against the count before it is cast to the enum below. Type and length
    // are required, and failure of either refuses the command.
    if (!PieceInt(AText, pieces, 0, type) || type < 0 || type >= cZvk4GeneralLineTypeCount)
        return false;
    if (!PieceFloat(AText, pieces, 1, length))
        return false;
    QString text;
    if (pieces.size() > 2)
        text = ABC_Scan_GetUnescapedRangeText(AText, pieces.at(2));
    int textPos = 0;
    bool bDown = false;
    // The direction flag is read only when the text position is present and in range. Otherwise
    // the position falls back to 0 and the flag stays false, but the line itself is still
    // accepted.
    if (PieceInt(AText, pieces, 3, textPos) && textPos >= 0 && textPos <= int(fztpEnd))
    {
        if (!PieceBool(AText, pieces, 4, bDown))
            bDown = false;
    }
    else
        textPos = 0;
    AElement.aType = stetGeneralLine;
    AElement.GeneralLine_Type = TZvk4GeneralLineType(type);
    // Here the horizontal prefix "glh:" is first in the list, the reverse of the wave and solid
    // lines, so vertical is index 1.
    AElement.GeneralLine_bVert = index == 1;
    AElement.GeneralLine_Length = length;
    AElement.GeneralLine_Text = text;
    AElement.GeneralLine_TextPos = TZvk4FangZiTextPos(textPos);
    AElement.GeneralLine_bFangZiIsDown = bDown;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseRectangle(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                             int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, {QStringLiteral("rct:")}, 4, index, prefixLength))
        return false;
    const QList<TQXRange> pieces = Pieces(AText, ARange, prefixLength);
    TGPSizeF size{0.0f, 0.0f};
    bool bDashed = false;
    // Width, height and the dashed flag are required. They go into locals, so a failure on the
    // third piece leaves no half-filled element.
    if (pieces.size() < 3 || !PieceFloat(AText, pieces, 0, size.Width) || !PieceFloat(AText, pieces, 1, size.Height)
        || !PieceBool(AText, pieces, 2, bDashed))
        return false;
    bool bFilled = false;
    int corner = 0;
    float strokeWidth = 0.0f;
    // The optional pieces are read as a chain, and the first that is missing or unreadable stops
    // the rest. "rct:10,5,false,true,x,2" gives a filled rectangle, but corner and stroke width
    // stay 0 because "x" is no integer.
    if (PieceBool(AText, pieces, 3, bFilled) && PieceInt(AText, pieces, 4, corner))
        PieceFloat(AText, pieces, 5, strokeWidth);
    AElement.aType = stetRectangle;
    AElement.Rectangle_Size = size;
    AElement.Rectangle_bDashed = bDashed;
    AElement.Rectangle_bFilled = bFilled;
    AElement.Rectangle_Corner = corner;
    AElement.Rectangle_StrokeWidth = strokeWidth;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseOverlay(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                           int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, {QStringLiteral("ovl:")}, 4, index, prefixLength))
        return false;
    const QList<TQXRange> pieces = Pieces(AText, ARange, prefixLength);
    // The pieces are read straight into a local parameter record, which is copied to the element
    // only when all three have read.
    TrecOverlaySymbolParams params;
    if (pieces.size() < 3 || !PieceFloat(AText, pieces, 0, params.ASize.Width)
        || !PieceFloat(AText, pieces, 1, params.ASize.Height) || !PieceBool(AText, pieces, 2, params.bFullOverlay))
        return false;
    AElement.aType = stetOverlay;
    AElement.Params_Overlay = params;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseEllipse(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                           int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, {QStringLiteral("els:")}, 4, index, prefixLength))
        return false;
    const QList<TQXRange> pieces = Pieces(AText, ARange, prefixLength);
    TGPSizeF size{0.0f, 0.0f};
    bool bDashed = false;
    if (pieces.size() < 3 || !PieceFloat(AText, pieces, 0, size.Width) || !PieceFloat(AText, pieces, 1, size.Height)
        || !PieceBool(AText, pieces, 2, bDashed))
        return false;
    bool bFilled = false;
    float strokeWidth = 0.0f;
    // An ellipse has no corner piece, so its stroke width is the fifth piece, where a rectangle
    // has it sixth. It is looked at only when the filled flag before it reads.
    if (PieceBool(AText, pieces, 3, bFilled))
        PieceFloat(AText, pieces, 4, strokeWidth);
    AElement.aType = stetEllipse;
    AElement.Ellipse_Size = size;
    AElement.Ellipse_bDashed = bDashed;
    AElement.Ellipse_bFilled = bFilled;
    AElement.Ellipse_StrokeWidth = strokeWidth;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseArc(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement, int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, {QStringLiteral("arc:")}, 4, index, prefixLength))
        return false;
    const QList<TQXRange> pieces = Pieces(AText, ARange, prefixLength);
    float length = 0.0f;
    int style = 0;
    // The order is length, then style; the style is stored as a plain integer.
    if (pieces.size() < 2 || !PieceFloat(AText, pieces, 0, length) || !PieceInt(AText, pieces, 1, style))
        return false;
    AElement.aType = stetArc;
    AElement.Arc_Length = length;
    AElement.Arc_Style = style;
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseInsideMeasure(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                                 int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, {QStringLiteral("ims:")}, 4, index, prefixLength))
        return false;
    const QList<TQXRange> pieces = Pieces(AText, ARange, prefixLength);
    int type = 0;
    float length = 0.0f;
    // The order is type, then length, the opposite of the arc command.
    if (pieces.size() < 2 || !PieceInt(AText, pieces, 0, type) || !PieceFloat(AText, pieces, 1, length))
        return false;
    AElement.aType = stetInsideMeasure;
    AElement.InsideMeasure_type = type;
    AElement.InsideMeasure_Length = length;
    // The third piece is optional and kept as written, whereas the bar number and general line
    // readers unescape theirs. Without it the text is set to empty.
    AElement.InsideMeasure_Text = pieces.size() > 2 ? ABC_Scan_GetRangeText(AText, pieces.at(2)) : QString();
    return Succeed(ARange, AEndPos);
}

// Generates one reader for each command whose arguments are kept as one raw string. FIELD is the
// element member that receives the text after PREFIX. The string is not checked here beyond being
// non-empty, so whoever uses the field has to interpret it.
#define ZVK_RAW_TEXT_COMMAND(FUNC, PREFIX, TYPE, FIELD)                                                        \
    bool FUNC(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement, int& AEndPos)   \
    {                                                                                                        \
        AEndPos = -1;                                                                                        \
        QString value;                                                                                       \
        if (!PrefixAndRawText(AText, ARange, QStringLiteral(PREFIX), value))                                 \
            return false;                                                                                    \
        AElement.aType = TYPE;                                                                               \
        AElement.FIELD = value;                                                                              \
        return Succeed(ARange, AEndPos);                                                                     \
    }

ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseChordName, "cnn:", stetChordName, ChordName_Text)
ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseNoteWithCircle, "nwc:", stetNoteWithCircle, NoteWithCircle_Text)
ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseScatterText, "sct:", stetScatterText, ScatterText)
ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseMultiLines, "mlt:", stetMultiLines, MultiLines_Str)
ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseMelodyLines, "xlx:", stetMelodyLines, MelodyLines_Str)
ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseBeatDrawing, "hpf:", stetBeatDrawing, BeatDrawing_Str)
ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseCustomTaoDi, "ctd:", stetCustomTaoDi, CustomTaoDi_Str)
ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseTaoDiAuto, "tda:", stetTaoDiAuto, TaoDiAuto_Str)
ZVK_RAW_TEXT_COMMAND(ABC_Scan_ParseLinesAndCurves, "lac:", stetLinesAndCurves, LinesAndCurves_Str)

#undef ZVK_RAW_TEXT_COMMAND

bool ABC_Scan_ParseTempo(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement, int& AEndPos)
{
    AEndPos = -1;
    // The order must match the types array below, which is indexed with the position of the
    // matched prefix: "J=" gives tit4th, "J_=" tit8th and "J2.=" tit2thDot. Add a prefix to both
    // lists at the same place.
    static const QStringList prefixes{QStringLiteral("J="), QStringLiteral("J_="), QStringLiteral("J.="),
                                      QStringLiteral("J2="), QStringLiteral("J2.=")};
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, prefixes, 2, index, prefixLength))
        return false;
    float value = 0.0f;
    int end = -1;
    if (!ABC_Scan_ParseFloat(AText, RestAfter(ARange, prefixLength), value, end))
        return false;
    // ReadExponent needs the inclusive end of the number just read, so it has to follow that call
    // directly. "J=1.2e2" becomes 120. Writing the test as a negated "greater than zero" also
    // refuses a value that is not a number, and an exponent that scaled the value down to 0 fails
    // here too.
    if (!ReadExponent(AText, ARange, end, value) || !(value > 0.0f) || value > cABC_MaxTempo)
        return false;
    static const TZvk4TempoIsType types[] = {tit4th, tit8th, tit4thDot, tit2th, tit2thDot};
    AElement.aType = stetTempo;
    AElement.Tempo = value;
    AElement.TempoIsType = types[index];
    return Succeed(ARange, AEndPos);
}

bool ABC_Scan_ParseComplexPlay(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    TrecComplexPlay play;
    // FromABCText is given the text with its braces, which are put back here because the range
    // covers only the inside of the group.
    play.FromABCText(QLatin1Char('{') + ABC_Scan_GetRangeText(AText, ARange) + QLatin1Char('}'));
    if (play.IsInvalid())
        return false;
    AElement.aType = stetComplexPlay;
    AElement.ComplexPlay = play;
    return Succeed(ARange, AEndPos);
}

bool ABC_SymbolText_ParseGrace(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos)
{
    AEndPos = -1;
    int index = -1;
    int prefixLength = 0;
    if (!MatchPrefix(AText, ARange, {QStringLiteral("qyy:"), QStringLiteral("hyy:")}, 4, index, prefixLength))
        return false;
    TQXRange pitchRange = RestAfter(ARange, prefixLength);
    // The marker ",true" is searched for anywhere after the prefix, and the pitches end just
    // before it. In "qyy:56,true" the rest starts at 4 and the marker is at 6, so the pitch range
    // has length 2 and holds "56". Without the marker the whole rest is read as pitches.
    const int posTrue = ABC_Scan_Pos(AText, pitchRange, QStringLiteral(",true"));
    const bool bIs8th = posTrue >= 0;
    if (bIs8th)
        pitchRange.Length = posTrue - pitchRange.StartIndex;
    QList<TrecZvk4Pitch> pitches;
    int end = -1;
    // The length check covers a command such as "qyy:,true", where cutting at the marker leaves
    // nothing to read.
    if (pitchRange.Length <= 0 || !ABC_SymbolNote_ParsePitches(AText, pitchRange, pitches, end))
        return false;
    AElement.aType = stetGrace;
    // The second prefix, "hyy:", has index 1 and puts the grace notes on the right.
    AElement.bGraceIsRight = index == 1;
    AElement.bGraceIs8th = bIs8th;
    AElement.GracePitches = pitches;
    return Succeed(ARange, AEndPos);
}

// A chord has no prefix and is recognised by its first piece, which must open with "[" and close
// with "]". An optional second piece names the note sub-style. "[135]" passes "135" to the pitch
// parser, while "[]" is refused because nothing is left inside.
bool ABC_SymbolText_ParseChord(const QString& AText, const TQXRange& ARange, TRecZvk4TextElement& AElement,
                               int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length <= 2)
        return false;
    const QList<TQXRange> pieces = ABC_Scan_SplitBySeparator(AText, ARange, QLatin1Char(','), true, true);
    if (pieces.isEmpty())
        return false;
    const TQXRange& first = pieces.at(0);
    // The length of at least 2 ensures that the two brackets are separate characters.
    if (first.Length < 2 || AText.at(first.StartIndex) != QLatin1Char('[')
        || AText.at(first.GetEndIndex()) != QLatin1Char(']'))
        return false;
    QList<TrecZvk4Pitch> pitches;
    int end = -1;
    const TQXRange inside(first.StartIndex + 1, first.Length - 2);
    if (inside.Length <= 0 || !ABC_SymbolNote_ParsePitches(AText, inside, pitches, end))
        return false;
    // The sub-style starts from the current document options, so the same text can give a
    // different element after those options change. A named sub-style replaces it only when it
    // reads; an unknown name does not refuse the chord.
    TZvk4NoteSubStyle subStyle = DocOptions_Current().Param_Chord.NoteSubStyle;
    if (pieces.size() > 1 && pieces.at(1).Length > 0)
    {
        TZvk4NoteSubStyle named = nssNormal;
        if (ABC_Parse_NoteSubStyle(AText, pieces.at(1), named, end))
            subStyle = named;
    }
    AElement.aType = stetChord;
    AElement.ChordPitches = pitches;
    AElement.ChordSubStyle = subStyle;
    return Succeed(ARange, AEndPos);
}

// The keyword alone is enough for success: the value is then 1 and the end is the keyword's last
// character. In "LineSpacingCoef1.5" starting at 0 the keyword ends at 14, and the number moves
// the end to 17. On failure the value is still 1, but the end is -1.
bool ABC_Scan_ParseLineSpacingCoef(const QString& AText, const TQXRange& ARange, float& AValue, int& AEndPos)
{
    AValue = 1.0f;
    AEndPos = -1;
    static const QString prefix = QStringLiteral("LineSpacingCoef");
    if (!ABC_Scan_StartsWith(AText, ARange, prefix, false, false))
        return false;
    AEndPos = ARange.StartIndex + int(prefix.size()) - 1;
    const TQXRange rest = RestAfter(ARange, int(prefix.size()));
    float value = 0.0f;
    int end = -1;
    // The number is read into a local, so an unreadable one leaves both the default value and the
    // keyword's end in place.
    if (rest.Length > 0 && ABC_Scan_ParseFloat(AText, rest, value, end))
    {
        AValue = value;
        AEndPos = end;
    }
    return true;
}
