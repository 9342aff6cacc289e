/*
 * Turns the parameter texts of special text elements into vector paths with bounds: inside-measure
 * symbols, chord names, circled notes, framed, spread and multi-line texts, and small drawings.
 * The ABC_Parse functions read a text into a data record, and the CreatePath functions build the
 * figure, many of them at the origin first and then shifted to the cursor P. For most figures P is
 * the left edge at the vertical middle, while framed texts stand with their bottom on P.Y. Where
 * bOnlyCalc is offered, the bounds are worked out without building the figure. Sizes hang on the
 * document's current digit height, font usages, music font and destination graphics, so these must
 * be set up before a call.
 */
#include "symbols/ZvkTextElementFigures.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkDrawingParamText.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TQXCustomTaoDiSymbol.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/ZvkGeneralLines.h"
#include "symbols/ZvkPitches.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// Framed texts use this margin on the left and right only, multi-line frames use half of it above
// and below, and chord name frames use it on all four sides.
constexpr float cFrameMargin = 0.7f;
constexpr float cFrameThickness = 0.2f;
constexpr char16_t cChordNameAlphabet = 0xF780;

// Bounds that fail this test count as nothing drawn, and callers then give back empty bounds.
bool HasArea(const TGPRectF& R)
{
    return !R.IsEmptyArea();
}

// The unit for most vertical sizes here, such as 1.3 digit heights for a repeat sign. It is asked
// for on each call, not stored.
float DigitHeight()
{
    return CoefToWorld_Y(1.0f);
}

void Unite(TGPRectF& R, const TGPRectF& R2)
{
    RectF_UnionWith(R, R2, false, false);
}

// Appends a figure-keeping copy of ASource to APath, making APath when there is none yet.
void Append(PGPGraphicsPath& APath, const PGPGraphicsPath& ASource)
{
    // A missing or point-free source leaves APath as it was, possibly null, so callers can pass on
    // whatever a bounds-only call returned and a null path keeps meaning that nothing was drawn.
    if (!ASource || ASource->GetPointCount() == 0)
        return;
    if (!APath)
        APath = IGPGraphicsPath::Create(FillModeAlternate);
    APath->AddPath(*ASource, false);
}

// The bounds move even when there is no path, so a bounds-only call ends with the same box as a
// drawing call.
void Move(PGPGraphicsPath& APath, TGPRectF& ABounds, float Dx, float Dy)
{
    ABounds.X += Dx;
    ABounds.Y += Dy;
    if (APath)
        TQXGDIPlusPath::PathTranslate(APath, Dx, Dy);
}

// Moves path and bounds so that the bounds' left edge is at P.X and their vertical centre at P.Y.
void MoveLeftMiddleTo(PGPGraphicsPath& APath, TGPRectF& ABounds, const TGPPointF& P)
{
    // With bounds at X 2, Y -1 and height 4, and P at (10, 0), the shift is 8 across and 0 - (-1 +
    // 2) = -1 down, which leaves the box from Y -2 to 2.
    Move(APath, ABounds, P.X - ABounds.X, P.Y - (ABounds.Y + ABounds.Height / 2.0f));
}

// Path and bounds take the same factor about the same centre, so the box still fits the figure
// afterwards.
void ScaleAt(PGPGraphicsPath& APath, TGPRectF& ABounds, float S, const TGPPointF& ACenter)
{
    ABounds = TQXGDIPlusTransform::Rect_ScaleAt(ABounds, ACenter, S, S);
    if (APath)
        TQXGDIPlusPath::PathScaleAt(APath, S, S, ACenter);
}

// A text of the usage scaled so that its box is AHeight high, with the anchor APos of its box on
// APt. Nothing when the text has no box.
void ScaledTextAt(TZvk4FontUsage AUsage, const QString& AText, const TGPPointF& APt, TTextRectPos APos, float AHeight,
                  bool bOnlyCalc, PGPGraphicsPath& APath, TGPRectF& ABounds)
{
    // Outputs are cleared first, so a text without a box leaves a null path and empty bounds.
    APath = nullptr;
    ABounds = TGPRectF();
    PGPGraphicsPath none;
    TGPRectF box;
    FontUsage_GetTextPath_AtPos_NoCached(AUsage, AText, APt, none, true, box, APos);
    // Written as a negated comparison so that NaN is turned away along with zero, since the height
    // is the divisor below.
    if (!(box.Height > 0.0f))
        return;
    // The first call only measures the text at its natural size. A box 4 high that should be 6
    // high gives a factor of 1.5, and the second call applies it about the same anchor.
    const float s = AHeight / box.Height;
    FontUsage_GetTextPath_AtPos_Scale(AUsage, AText, APt, APath, bOnlyCalc, ABounds, s, s, APos);
}

// A parameter field: its text (trimmed) and where that text starts in the parameter text.
struct TParamField
{
    QString Text;
    // Index of the first character after trimming, so in "30, AlignLeft" the second field starts
    // at 4. ABC_Parse_MultiLinesTextData uses it to go back to the raw text.
    int Start = 0;
};

// Fields split at commas outside "{" "}" groups, trimmed; a trailing empty field is dropped.
QList<TParamField> SplitFields(const QString& AText)
{
    // Keeps empty fields in the middle: "a,,b" gives three fields, "a," gives one and a blank text
    // gives none. A brace that is never closed keeps the commas after it inside the same field.
    QList<TParamField> fields;
    int depth = 0;
    int start = 0;
    // Trims by moving the two indexes inwards instead of trimming a copy, because the start index
    // has to be stored as well.
    auto take = [&](int AEnd, bool bLast) {
        int s = start, e = AEnd;
        while (s < e && AText.at(s).isSpace())
            ++s;
        while (e > s && AText.at(e - 1).isSpace())
            --e;
        if (!(bLast && s == e))
            fields.append(TParamField{AText.mid(s, e - s), s});
    };
    for (int i = 0; i < AText.size(); ++i)
    {
        const QChar c = AText.at(i);
        if (c == u'{')
            ++depth;
        else if (c == u'}' && depth > 0)
            --depth;
        else if (c == u',' && depth == 0)
        {
            take(i, false);
            start = i + 1;
        }
    }
    take(int(AText.size()), true);
    return fields;
}

} // namespace

// --- parameter texts -------------------------------------------------------------

bool ABC_Parse_ScatterTextData(const QString& AParamText, float& ALength, QStringList& AStrings)
{
    // Expects a length and then the lines joined by semicolons. On failure the length is 0 and the
    // list is empty, and fields after the second are ignored.
    ALength = 0.0f;
    AStrings.clear();
    const QStringList fields = DrawingParamText_Split(AParamText);
    float length = 0.0f;
    if (fields.size() < 2 || !DrawingParamText_ToFloat(fields[0], length))
        return false;
    ALength = length;
    // Splitting comes before unescaping, so a semicolon that an escape might yield would not start
    // a new line. "a;;b" keeps its blank middle line.
    for (const QString& line : fields[1].split(u';'))
        AStrings.append(ABC_UnescapeText(line));
    return true;
}

bool ABC_Parse_LinesAndCurvesData(const QString& AParamText, TrecLinesAndCurvesData& Data)
{
    return Data.FromParamText(AParamText);
}

bool ABC_Parse_BeatDrawingData(const QString& AParamText, TrecBeatDrawingData& Data)
{
    return Data.FromParamText(AParamText);
}

bool ABC_Parse_MelodyLinesData(const QString& AParamText, TrecMelodyLinesData& Data)
{
    return Data.FromParamText(AParamText);
}

bool ABC_Parse_CustomTaoDiData(const QString& AParamText, TrecCustomTaoDiData& Data)
{
    // Reads a style name and an optional list of holes. An unknown style returns false with the
    // defaults in Data.
    Data.SetToDefault();
    const QStringList fields = DrawingParamText_Split(AParamText);
    if (fields.isEmpty())
        return false;
    if (fields[0].compare(QStringLiteral("T12"), Qt::CaseInsensitive) == 0)
        Data.Style = tds12Holes;
    else if (fields[0].compare(QStringLiteral("T3"), Qt::CaseInsensitive) == 0)
        Data.Style = tds3Tubes;
    else
        return false;
    // A style without a hole field is valid and adds no hole to the default data.
    if (fields.size() < 2)
        return true;
    // Hole numbers by tube letter and digit; 0 where the digit names no hole.
    auto holeOf = [&Data](char16_t ATube, int ADigit) -> int {
        // The same digit can name different holes depending on the tube letter, and tubes C, D and
        // E exist only in the three-tube style.
        const bool b3 = Data.Style == tds3Tubes;
        switch (ATube)
        {
        case u'A': return ADigit >= 1 && ADigit <= 6 ? ADigit - 1 : -1;
        // B1 to B6 follow straight after A1 to A6, which are holes 0 to 5, so B3 is 3 + 5 = 8.
        case u'B': return ADigit >= 1 && ADigit <= 6 ? ADigit + 5 : -1;
        case u'C':
            if (!b3)
                return -1;
            if (ADigit == 1)
                return 6;
            if (ADigit == 9)
                return 22;
            if (ADigit == 7)
                return 23;
            // C2 to C6 are holes 12 to 16, after the twelve of A and B.
            return ADigit >= 2 && ADigit <= 6 ? ADigit + 10 : -1;
        case u'D':
            if (!b3)
                return -1;
            if (ADigit == 1)
                return 6;
            if (ADigit == 7)
                return 24;
            // D2 to D6 carry on from tube C as holes 17 to 21.
            return ADigit >= 2 && ADigit <= 6 ? ADigit + 15 : -1;
        // E1 to E3 are holes 25 to 27.
        case u'E': return b3 && ADigit >= 1 && ADigit <= 3 ? ADigit + 24 : -1;
        default: return -1;
        }
    };
    const QString holes = fields[1];
    const QString tubes = Data.Style == tds3Tubes ? QStringLiteral("ABCDE") : QStringLiteral("AB");
    // A letter stays in force for the digits after it, so "A12B3" adds holes 0, 1 and 8. Any
    // character that is neither a known letter nor an ASCII digit drops it, and digits are then
    // skipped until the next letter.
    char16_t tube = 0;
    for (const QChar c : holes)
    {
        if (tubes.contains(c))
            tube = c.unicode();
        else if (tube != 0 && c.isDigit() && c.unicode() < 128)
        {
            const int hole = holeOf(tube, c.unicode() - u'0');
            // A result of -1 means the digit names no hole on this tube and is passed over. The
            // test must let 0 through, because 0 is hole A1.
            if (hole >= 0)
                Data.AddHole(hole);
        }
        else
            tube = 0;
    }
    return true;
}

bool ABC_Parse_MultiLinesTextData(const QString& AParamText, TrecMultiLinesTextData& Data)
{
    // Fields are width, alignment, frame flag, line spacing and text. They are read into a local
    // record that is copied out only at the end, so after a failure Data holds plain defaults.
    Data.SetToDefault();
    const QList<TParamField> fields = SplitFields(AParamText);
    if (fields.size() < 5)
        return false;
    TrecMultiLinesTextData d;
    if (!DrawingParamText_ToFloat(fields[0].Text, d.LayoutWidth))
        return false;
    const QString& align = fields[1].Text;
    if (align.compare(QStringLiteral("AlignLeft"), Qt::CaseInsensitive) == 0)
        d.Align = matNear;
    else if (align.compare(QStringLiteral("AlignCenter"), Qt::CaseInsensitive) == 0)
        d.Align = matCenter;
    else if (align.compare(QStringLiteral("AlignRight"), Qt::CaseInsensitive) == 0)
        d.Align = matFar;
    else
        return false;
    if (!DrawingParamText_ToBool(fields[2].Text, d.bWithFrame))
        return false;
    const QString spacingKey = QStringLiteral("LineSpacingCoef");
    const QString& spacing = fields[3].Text;
    if (!spacing.startsWith(spacingKey, Qt::CaseInsensitive))
        return false;
    // The number is written straight after the keyword: "LineSpacingCoef1.2" gives 1.2, and the
    // bare keyword keeps 1.
    const QString number = spacing.mid(spacingKey.size()).trimmed();
    d.LineSpacingCoef = 1.0f;
    if (!number.isEmpty() && !DrawingParamText_ToFloat(number, d.LineSpacingCoef))
        return false;
    // Taken from the raw parameter text and not from the fifth field, so a text such as "a, b"
    // keeps its comma and everything after it.
    const QString text = AParamText.mid(fields[4].Start).trimmed();
    if (ABC_TextIsBlank(text))
        return false;
    d.SetABCText(text);
    Data = d;
    return true;
}

// Accepts exactly two positive numbers in braces, so "{20,10}" is 20 wide and 10 high. ASize is
// left untouched on failure, and CreatePath_FramedText then treats the text as ordinary words.
bool ABC_Parse_FrameSizeText(const QString& AText, TGPSizeF& ASize)
{
    const QString t = AText.trimmed();
    if (t.size() < 2 || !t.startsWith(u'{') || !t.endsWith(u'}'))
        return false;
    const QStringList parts = t.mid(1, t.size() - 2).split(u',');
    float w = 0.0f, h = 0.0f;
    if (parts.size() != 2 || !DrawingParamText_ToFloat(parts[0], w) || !DrawingParamText_ToFloat(parts[1], h) ||
        !(w > 0.0f) || !(h > 0.0f))
        return false;
    ASize = TGPSizeF(w, h);
    return true;
}

// --- inside-measure symbols --------------------------------------------------------

void CreatePath_InsideMeasure(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                              TZvk4FontUsage FontUsage, const QString& AText, float ALength, int AType)
{
    Bounds = TGPRectF();
    Path = nullptr;
    // A length that is NaN, infinite or below 5 becomes 5. This guard sits only here, so a direct
    // call to one of the four functions below uses its length as given.
    const float L = std::isfinite(ALength) && ALength >= 5.0f ? ALength : 5.0f;
    switch (AType)
    {
    case 0: CreatePath_InsideMeasure_LongRest(P, Bounds, bOnlyCalc, Path, FontUsage, AText, L); break;
    case 1: CreatePath_InsideMeasure_FreeRest(P, Bounds, bOnlyCalc, Path, FontUsage, L); break;
    case 2: CreatePath_InsideMeasure_Repeat(P, Bounds, bOnlyCalc, Path, L); break;
    case 3: CreatePath_InsideMeasure_Symbol(P, Bounds, bOnlyCalc, Path, FontUsage, AText, L); break;
    // An unknown type leaves the empty bounds and null path set above.
    default: break;
    }
}

void CreatePath_InsideMeasure_LongRest(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                                       TZvk4FontUsage FontUsage, const QString& AText, float ALength)
{
    const float h = DigitHeight();
    const float L = ALength;
    // Half thicknesses of the end strokes and of the bar, and half the stroke height. With a digit
    // height of 4, the strokes are 0.2 wide and 4 high and the bar is 1 thick.
    const float e = 0.025f * h, bar = 0.125f * h, half = 0.5f * h;
    // The box runs between the centre lines of the two end strokes, so half of each stroke's width
    // lies outside it.
    Bounds = TGPRectF(P.X, P.Y - half, L, h);
    Path = nullptr;
    if (!bOnlyCalc)
    {
        Path = IGPGraphicsPath::Create(FillModeAlternate);
        // Bar and strokes form one outline of twelve points. Separate overlapping rectangles would
        // leave holes where they meet under the alternate fill mode.
        Path->AddPolygon({{P.X - e, P.Y - half},
                          {P.X + e, P.Y - half},
                          {P.X + e, P.Y - bar},
                          {P.X + L - e, P.Y - bar},
                          {P.X + L - e, P.Y - half},
                          {P.X + L + e, P.Y - half},
                          {P.X + L + e, P.Y + half},
                          {P.X + L - e, P.Y + half},
                          {P.X + L - e, P.Y + bar},
                          {P.X + e, P.Y + bar},
                          {P.X + e, P.Y + half},
                          {P.X - e, P.Y + half}});
    }
    // An empty text or "0" means no count, and the bar stands alone.
    if (AText.isEmpty() || AText == QStringLiteral("0"))
        return;
    // The count stands on the middle of the bar.
    PGPGraphicsPath count;
    TGPRectF countBounds;
    ScaledTextAt(FontUsage, AText, TGPPointF(P.X + L / 2.0f, P.Y), rpMiddleBottom, 1.3f * h, bOnlyCalc, count,
                 countBounds);
    // The count grows the box upwards only: with a digit height of 4 the top goes from 2 to 5.2
    // above P.Y, while the bottom stays 2 below it.
    Unite(Bounds, countBounds);
    Append(Path, count);
}

void CreatePath_InsideMeasure_FreeRest(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                                       TZvk4FontUsage FontUsage, float ALength)
{
    TGPRectF text;
    ScaledTextAt(FontUsage, QStringLiteral(")0("), TGPPointF(P.X + ALength / 2.0f, P.Y), rpMiddleMiddle,
                 1.8f * DigitHeight(), bOnlyCalc, Path, text);
    // Width comes from the requested length and height from the glyphs, so the symbol fills its
    // measure however narrow the drawn text is.
    Bounds = HasArea(text) ? TGPRectF(P.X, text.Y, ALength, text.Height) : TGPRectF();
}

void CreatePath_InsideMeasure_Repeat(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                                     float ALength)
{
    TGPRectF text;
    // The sign comes from the core music font, so this function takes no font usage. Its bounds
    // follow the same rule as the free rest: requested length, glyph height.
    ScaledTextAt(fuCore, QString(QChar(0xF008)), TGPPointF(P.X + ALength / 2.0f, P.Y), rpMiddleMiddle,
                 1.3f * DigitHeight(), bOnlyCalc, Path, text);
    Bounds = HasArea(text) ? TGPRectF(P.X, text.Y, ALength, text.Height) : TGPRectF();
}

// AText is a fixed name that selects what is drawn. Four names give glides, four are drawn as
// their own text, and any other name leaves bounds and path empty.
void CreatePath_InsideMeasure_Symbol(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                                     TZvk4FontUsage FontUsage, const QString& AText, float ALength)
{
    Bounds = TGPRectF();
    Path = nullptr;
    // These strings are compared whole with the element's text, brackets included, so changing a
    // character here stops existing texts from being recognised.
    static const QStringList omitted = {QStringLiteral("(前奏略)"), QStringLiteral("(间奏略)"),
                                        QStringLiteral("(尾奏略)"), QStringLiteral("(过门略)")};
    static const QStringList glides = {QStringLiteral("上滑音(波浪线)"), QStringLiteral("上滑音(箭头)"),
                                       QStringLiteral("下滑音(波浪线)"), QStringLiteral("下滑音(箭头)")};
    const float h = DigitHeight();
    const TGPRectF B(P.X, P.Y - h / 2.0f, ALength, h);
    if (glides.contains(AText))
    {
        // A wave or an arrow along the diagonal of the glide box, rising or falling.
        const TGPRectF G(B.X, B.Y + B.Height / 2.0f - 0.7f * h, ALength, 1.2f * h);
        const TGPPointF c = RectF_GetCenter(G);
        // The line is made as long as the box's diagonal and later turned by the diagonal's angle.
        // A glide box 12 wide and 9 high gives a length of 15 and an angle of about 36.9 degrees.
        const float D = std::hypot(G.Width, G.Height);
        const float A = float(std::atan2(G.Height, G.Width) * 180.0 / std::numbers::pi);
        const bool bWave = AText.endsWith(QStringLiteral("(波浪线)"));
        TGPRectF lineBounds;
        // The line is laid level with its middle on the box centre, so the turn about that centre
        // brings its ends to two opposite corners.
        CreatePath_GeneralLine(DocOptions_Current().GetNormalStyleDigitSize(), TGPPointF(c.X - D / 2.0f, c.Y),
                               bWave ? gltWaveline : gltSolidLine_Arrow, Path, bOnlyCalc, lineBounds, false,
                               fztpStart, QString(), false, false, false, D);
        // Y grows downwards, so a positive angle turns the line clockwise into a falling glide,
        // and the rising names need the negative one.
        if (Path)
            TQXGDIPlusPath::PathRotateAt(Path, AText.startsWith(QStringLiteral("上")) ? -A : A, c);
        // The bounds come from the two boxes and not from the rotated line, which gives the same
        // result in bounds-only mode. Together they reach from 0.7 digit heights above P.Y to 0.5
        // below, so the final move shifts the figure down by 0.1.
        Bounds = B;
        Unite(Bounds, G);
        MoveLeftMiddleTo(Path, Bounds, P);
        return;
    }
    if (!omitted.contains(AText))
        return;
    TGPRectF text;
    ScaledTextAt(FontUsage, AText, RectF_GetCenter(B), rpMiddleMiddle, 1.3f * h, bOnlyCalc, Path, text);
    if (!HasArea(text))
        return;
    // The text is centred on the requested width and may be wider than it. The union keeps such a
    // text inside the bounds, and the final move then brings its left edge to P.X.
    Bounds = B;
    Unite(Bounds, text);
    MoveLeftMiddleTo(Path, Bounds, P);
}

// --- chord names -----------------------------------------------------------------------

namespace
{

// One piece of a chord name: a main run, or a bracket group's two parts.
struct TChordRun
{
    // Tells which fields are filled: Main when false, Upper and Lower when true. In a group either
    // part may be empty.
    bool bGroup = false;
    QString Main;
    QString Upper;
    QString Lower;
};

// Splits a name into plain runs and bracket groups in reading order: "C[7,b]m" gives the main run
// "C", a group with upper "7" and lower "b", and the main run "m".
QList<TChordRun> ChordRuns(const QString& AText)
{
    QList<TChordRun> runs;
    int i = 0;
    const int n = int(AText.size());
    while (i < n)
    {
        if (AText.at(i) != u'[')
        {
            int j = int(AText.indexOf(u'[', i));
            if (j < 0)
                j = n;
            runs.append(TChordRun{false, AText.mid(i, j - i), {}, {}});
            i = j;
            continue;
        }
        // Counts nested brackets, so the group ends at the bracket that matches its first one and
        // not at the first closing bracket met.
        int depth = 0, close = -1;
        for (int j = i; j < n; ++j)
        {
            if (AText.at(j) == u'[')
                ++depth;
            else if (AText.at(j) == u']' && --depth == 0)
            {
                close = j;
                break;
            }
        }
        // Without a matching bracket the rest of the text, opening bracket included, becomes one
        // main run, so no typed text is lost.
        if (close < 0)
        {
            runs.append(TChordRun{false, AText.mid(i), {}, {}});
            break;
        }
        // Split the group at its commas outside nested brackets.
        QStringList parts;
        QString cur;
        int nest = 0;
        for (int j = i + 1; j < close; ++j)
        {
            const QChar c = AText.at(j);
            if (c == u'[')
                ++nest;
            else if (c == u']')
                --nest;
            if (c == u',' && nest == 0)
            {
                parts.append(cur);
                cur.clear();
            }
            else
                cur.append(c);
        }
        parts.append(cur);
        // Parts that are not there read as empty: "[7]" has only an upper part and "[,5]" only a
        // lower one. Parts after the second are ignored.
        runs.append(TChordRun{true, {}, parts.value(0), parts.value(1)});
        i = close + 1;
    }
    return runs;
}

// The core-font glyph of a named chord degree or letter; 0 for other names.
char16_t ChordNameGlyph(const QString& AName)
{
    // The glyphs lie in consecutive blocks, with the letters A to G at 0xF710 to 0xF716. For the
    // two-character names the letter picks a block of seven and the digit the place in it, so "R3"
    // is 0xF717 + 2 = 0xF719.
    if (AName.size() == 1 && AName.at(0) >= u'A' && AName.at(0) <= u'G')
        return char16_t(0xF710 + (AName.at(0).unicode() - u'A'));
    if (AName.size() != 2 || AName.at(1) < u'1' || AName.at(1) > u'7')
        return 0;
    const int d = AName.at(1).unicode() - u'1';
    switch (AName.at(0).unicode())
    {
    case u'c': return char16_t(0xF702 + d);
    case u'o':
    case u'O': return char16_t(0xF709 + d);
    case u'R': return char16_t(0xF717 + d);
    case u'r': return char16_t(0xF71E + d);
    default: return 0;
    }
}

} // namespace

void CreatePath_ChordName(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                          const QString& AText)
{
    Bounds = TGPRectF();
    Path = nullptr;
    IGPGraphics* g = DocOptions_GetDestGraphics();
    const TrecZvk4CachedFontInfoItem* core = FontUsage_GetFontInfoPtr(fuCore);
    // The core font's height is a divisor below, and without the music font or a destination
    // graphics no glyph can be fetched, so in those cases nothing is drawn.
    if (!gZvk4MusicFont || !g || !core || !(core->GetHeight() > 0.0f))
        return;
    const float h = DigitHeight();
    const float E = core->GetHeight();
    // Brings the core font's height to one digit height. Main letters are then narrowed to 0.85 of
    // their width, and script parts are a further 0.65 of that size both ways.
    const float k = h / E;
    float mainSX = 0.85f * k;
    const float mainSY = k;
    const float scriptSX = 0.85f * 0.65f * k, scriptSY = 0.65f * k;
    // Half a digit height below the cursor, so the band of main letters, one digit high, is
    // centred on P.Y.
    const float Yb = P.Y + h / 2.0f;

    // 1. The frame tag.
    QString text = AText;
    // -1 means no tag, 0 to 5 a frame style, and 6 the bare tag. The tag has to be removed before
    // the text is split into runs, or it would be read as a bracket group.
    int frame = -1;
    for (int n = 0; n <= 5; ++n)
    {
        const QString tag = QStringLiteral("[frame%1]").arg(n);
        if (text.startsWith(tag, Qt::CaseInsensitive))
        {
            frame = n;
            text.remove(0, tag.size());
            break;
        }
    }
    if (frame < 0 && text.startsWith(QStringLiteral("[frame]"), Qt::CaseInsensitive))
    {
        frame = 6;
        text.remove(0, 7);
    }

    // Every string is placed by its left baseline, so runs of different sizes line up when they
    // share a Y.
    auto draw = [&](const QString& AString, float X, float Y, float SX, float SY, TGPRectF& R) {
        return gZvk4MusicFont->CoreFont_GetTextPath_AtPos_Scale_String(g, AString, TGPPointF(X, Y), rpLeftBaseline, SX,
                                                                       SY, R, cChordNameAlphabet, bOnlyCalc);
    };
    // Runs are laid out from x = 0 and moved to P.X at the end, while their Y values are final
    // from the start.
    float x = 0.0f;
    for (const TChordRun& run : ChordRuns(text))
    {
        TGPRectF runBounds;
        if (!run.bGroup)
        {
            // Applies only when a whole run is exactly "m", as between two bracket groups, not to
            // "Am". The narrower width stays in force for later main runs, going from 0.85 to 0.68
            // of the scale, but script parts and degree glyphs keep theirs.
            if (run.Main == QStringLiteral("m"))
                mainSX *= 0.8f;
            Append(Path, draw(run.Main, x, Yb, mainSX, mainSY, runBounds));
            Unite(Bounds, runBounds);
            x = Bounds.GetRight();
            continue;
        }
        const bool bUpper = !run.Upper.isEmpty(), bLower = !run.Lower.isEmpty();
        if (bUpper && !bLower)
        {
            // A group holding just a known degree or letter name is drawn as a full-size glyph on
            // the baseline. Any other upper part becomes a small raised script.
            if (const char16_t glyph = ChordNameGlyph(run.Upper))
                Append(Path, gZvk4MusicFont->GetTextPath_AtPos_Scale(g, fuCore, QString(QChar(glyph)),
                                                                     TGPPointF(x, Yb), rpLeftBaseline, 0.85f * k, k,
                                                                     runBounds, bOnlyCalc));
            else
            {
                QString upper = run.Upper;
                // The two marks are swapped for single characters before the string goes to the
                // core font's chord name lookup.
                upper.replace(QStringLiteral("oo1"), QStringLiteral("!")).replace(QStringLiteral("oo2"),
                                                                                   QStringLiteral("\""));
                Append(Path, draw(upper, x, Yb - 0.35f * E * h / 3.0f, scriptSX, scriptSY, runBounds));
            }
            Unite(Bounds, runBounds);
            x = Bounds.GetRight();
        }
        else if (!bUpper && bLower)
        {
            Append(Path, draw(run.Lower, x, Yb + 0.05f * E, scriptSX, scriptSY, runBounds));
            Unite(Bounds, runBounds);
            x = runBounds.GetRight();
        }
        else if (bUpper && bLower)
        {
            // Both parts start at the same x. They are set further from the baseline than a part
            // standing alone, which leaves room for one above the other.
            TGPRectF upperBounds, lowerBounds;
            const PGPGraphicsPath upper = draw(run.Upper, x, Yb - 0.55f * E * h / 3.0f, scriptSX, scriptSY,
                                               upperBounds);
            const PGPGraphicsPath lower = draw(run.Lower, x, Yb + 0.25f * E, scriptSX, scriptSY, lowerBounds);
            Unite(Bounds, upperBounds);
            Unite(Bounds, lowerBounds);
            const float Wu = upperBounds.Width, Wl = lowerBounds.Width;
            // The narrower part is moved right towards the middle of the wider one. Widths 2 and 4
            // give 0.4 * 2 * sqrt(4 / 2 - 1) = 0.8, where exact centring would be 1, and equal
            // widths give 0. Zero widths are kept out because they would be divisors.
            if (Wu > 0.0f && Wl > 0.0f)
            {
                if (Wl >= Wu)
                {
                    if (upper)
                        TQXGDIPlusPath::PathTranslate(upper, 0.4f * Wu * std::sqrt(Wl / Wu - 1.0f), 0.0f);
                }
                else if (lower)
                    TQXGDIPlusPath::PathTranslate(lower, 0.4f * Wl * std::sqrt(Wu / Wl - 1.0f), 0.0f);
            }
            Append(Path, upper);
            Append(Path, lower);
            x = Bounds.GetRight();
        }
    }
    if (!HasArea(Bounds))
    {
        Bounds = TGPRectF();
        Path = nullptr;
        return;
    }
    // Only X is shifted, because the baseline already took P.Y into account.
    Move(Path, Bounds, P.X, 0.0f);
    // The bare tag, numbered 6, leaves here like an untagged name: it is removed from the text but
    // draws no frame.
    if (frame < 0 || frame > 5)
        return;
    // The frame holds the band of the main letters and whatever stands above or below it.
    const float top = std::min(Yb - h, Bounds.Y), bottom = std::max(Yb, Bounds.GetBottom());
    // Names whose letters stay within the main band get frames of equal height: a digit height of
    // 4 gives 4 + 1.4 = 5.4 before the final scaling.
    Bounds = TGPRectF(Bounds.X - cFrameMargin, top - cFrameMargin, Bounds.Width + 2.0f * cFrameMargin,
                      bottom - top + 2.0f * cFrameMargin);
    if (!bOnlyCalc)
        Append(Path, TQXGDIPlusPath::CreateRoundedRectWithThickness(Bounds, cFrameThickness, frame, 0.0f));
    // Letters and frame shrink together about the cursor. The left margin still reaches about 0.6
    // left of P.X afterwards, which the last move takes back.
    ScaleAt(Path, Bounds, 0.85f, P);
    // The frame starts at the cursor, clear of what stands before it.
    Move(Path, Bounds, P.X - Bounds.X, 0.0f);
}

// --- circled notes ---------------------------------------------------------------------

void CreatePath_NoteWithCircle(const TGPPointF& P, TGPRectF& Bounds, PGPGraphicsPath& Path, const QString& AText)
{
    // Reads a pitch text and an optional frame number: 0 for an ellipse, 1 for a circle, 2 for a
    // pair of brackets. If the text holds several pitches, only the first is drawn.
    Bounds = TGPRectF();
    Path = nullptr;
    const QStringList fields = DrawingParamText_Split(AText);
    if (fields.isEmpty())
        return;
    const TZvk4Pitches pitches = Pitches_FromABCText(fields[0]);
    if (pitches.isEmpty())
        return;
    int frame = 0;
    // A frame field that cannot be read as a number falls back to 0, while a readable number
    // outside 0 to 2 draws nothing.
    if (fields.size() > 1 && !DrawingParamText_ToInt(fields[1], frame))
        frame = 0;
    if (frame < 0 || frame > 2)
        return;
    PGPGraphicsPath note;
    TGPRectF NB;
    TGPSizeF digit;
    {
        // The symbol exists only inside this block, so its merged path, bounds and digit size are
        // taken out before it is destroyed.
        const std::unique_ptr<TZvk4SymbolNote> symbol = CreateSymbolNote_FromPitch(pitches.first());
        SymbolPathes_MergeToPath(symbol->GetSymbolPathes(), note);
        NB = symbol->Bounds();
        digit = symbol->NoteStyleIndex().GetDigitSize();
    }
    if (!HasArea(NB))
        return;
    const float dw = digit.Width, dh = digit.Height;
    Path = note ? note : IGPGraphicsPath::Create(FillModeAlternate);
    switch (frame)
    {
    case 0:
    {
        // The width follows the digit's diagonal, and the height grows with the note's octave dots
        // and underlines. A digit 3 by 4 in a note 7.2 high gives an ellipse 5 wide and 7.8 high.
        const float w = std::sqrt(dw * dw + dh * dh), hh = std::sqrt(dw * dw + NB.Height * NB.Height);
        const TGPPointF c = RectF_GetCenter(NB);
        Bounds = TGPRectF(c.X - w / 2.0f, c.Y - hh / 2.0f, w, hh);
        Append(Path, TQXGDIPlusPath::CreateEllispeWithThickness(Bounds, cFrameThickness));
        break;
    }
    case 1:
    {
        // The note made exactly one digit high.
        const float sy = dh / NB.Height;
        TQXGDIPlusPath::PathScale(Path, 1.0f, sy);
        NB = TGPRectF(NB.X, NB.Y * sy, NB.Width, NB.Height * sy);
        const float d = std::sqrt(dw * dw + dh * dh);
        const TGPPointF c = RectF_GetCenter(NB);
        Bounds = TGPRectF(c.X - d / 2.0f, c.Y - d / 2.0f, d, d);
        Append(Path, TQXGDIPlusPath::CreateCircleWithThickness(c, d / 2.0f, cFrameThickness));
        break;
    }
    case 2:
    {
        IGPGraphics* g = DocOptions_GetDestGraphics();
        if (!gZvk4MusicFont || !g)
            return;
        // The bracket glyph is measured unscaled first, to find the factor that makes it one digit
        // high.
        TGPRectF unscaled;
        gZvk4MusicFont->GetTextPath_AtPos_NoCached(g, fuCore, QString(QChar(0xF00D)), TGPPointF(0.0f, 0.0f),
                                                   rpLeftTop, unscaled, true);
        if (!(unscaled.Height > 0.0f))
            return;
        const float s = dh / unscaled.Height;
        TGPRectF left, right;
        // The brackets stand on y = 0, the bottom of the main digit, with a gap of 0.25 to the
        // note's box on each side. They therefore span the digit itself and not the dots or
        // underlines around it.
        Append(Path, gZvk4MusicFont->GetTextPath_AtPos_Scale(g, fuCore, QString(QChar(0xF00D)),
                                                             TGPPointF(NB.X - 0.25f, 0.0f), rpRightBottom, s, s, left,
                                                             false));
        Append(Path, gZvk4MusicFont->GetTextPath_AtPos_Scale(g, fuCore, QString(QChar(0xF00E)),
                                                             TGPPointF(NB.GetRight() + 0.25f, 0.0f), rpLeftBottom, s,
                                                             s, right, false));
        Bounds = NB;
        Unite(Bounds, left);
        Unite(Bounds, right);
        break;
    }
    default: break;
    }
    if (!Path || Path->GetPointCount() == 0 || !HasArea(Bounds))
    {
        Bounds = TGPRectF();
        Path = nullptr;
        return;
    }
    // The move has to come first: once the left edge and the vertical middle are on P, shrinking
    // about P leaves both in place.
    MoveLeftMiddleTo(Path, Bounds, P);
    ScaleAt(Path, Bounds, 0.8f, P);
}

// --- framed texts ------------------------------------------------------------------------

void CreatePath_FramedText(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, PGPGraphicsPath& Path,
                           TZvk4FontUsage FontUsage, int AFrameType, const QString& AText)
{
    Bounds = TGPRectF();
    Path = nullptr;
    TGPSizeF frameSize;
    // A text that gives a size asks for an empty frame standing on P.Y. Types 0 to 5 draw it, and
    // other types still return the bounds as reserved space.
    if (ABC_Parse_FrameSizeText(AText, frameSize))
    {
        Bounds = TGPRectF(P.X, P.Y - frameSize.Height, frameSize.Width, frameSize.Height);
        if (!bOnlyCalc && AFrameType >= 0 && AFrameType <= 5)
            Path = TQXGDIPlusPath::CreateRoundedRectWithThickness(Bounds, cFrameThickness, AFrameType, 0.0f);
        return;
    }
    QString text = AText;
    // Types 18 to 21 put brackets into the text itself, so the brackets are measured and drawn
    // with the font and need no frame path later.
    switch (AFrameType)
    {
    case 18: text = QStringLiteral("(%1)").arg(AText); break;
    case 19: text = QStringLiteral("[%1]").arg(AText); break;
    case 20: text = QStringLiteral("\u3008%1\u3009").arg(AText); break;
    case 21: text = QStringLiteral("\uFE5D%1\uFE5E").arg(AText); break;
    default: break;
    }
    PGPGraphicsPath textPath;
    TGPRectF textBox;
    // The text starts one margin to the right of the cursor, which puts the frame's left edge on
    // P.X.
    FontUsage_GetCachedTextPath_AtPos(FontUsage, text, TGPPointF(P.X + cFrameMargin, P.Y), textPath, bOnlyCalc,
                                      textBox, rpLeftBottom);
    if (!HasArea(textBox))
        return;
    Bounds = TGPRectF(textBox.X - cFrameMargin, textBox.Y, textBox.Width + 2.0f * cFrameMargin, textBox.Height);
    // For these two types a box taller than wide becomes a square about the text's centre. A text
    // 2 wide and 5 high has a box 3.4 wide that grows to 5, so its left edge lies 0.8 left of P.X.
    if ((AFrameType == 5 || AFrameType == 11) && Bounds.Height > Bounds.Width)
    {
        const float cx = textBox.X + textBox.Width / 2.0f;
        Bounds = TGPRectF(cx - Bounds.Height / 2.0f, Bounds.Y, Bounds.Height, Bounds.Height);
    }
    if (bOnlyCalc)
        return;
    // Types run in three sets of six: solid from 0, dashed from 6 and filled from 12. Taking off
    // the set's first number leaves the same 0 to 5 corner style, so type 8 is the dashed form of
    // type 2.
    if (AFrameType >= 0 && AFrameType <= 5)
        Path = TQXGDIPlusPath::CreateRoundedRectWithThickness(Bounds, cFrameThickness, AFrameType, 0.0f);
    else if (AFrameType >= 6 && AFrameType <= 11)
    {
        Path = TQXGDIPlusPath::CreateRoundedRectWithoutThickness(Bounds, AFrameType - 6);
        if (Path)
            TQXGDIPlusPath::PathWiden_Dashed(Path, cFrameThickness, DocOptions_GetDestGraphics(), 4.5f, 3.4f);
    }
    else if (AFrameType >= 12 && AFrameType <= 17)
    {
        Path = TQXGDIPlusPath::CreateRoundedRectWithoutThickness(Bounds, AFrameType - 12);
        if (Path)
        {
            // The text is cut out of the filled shape.
            TQXGDIPlusPath::Path_ReverseAndAddAndClose(Path, textPath, false);
            // Returns before the shared Append below, which would add the text a second time. If
            // no shape could be made, the text is drawn plain instead.
            return;
        }
    }
    Append(Path, textPath);
}

// --- texts over a width --------------------------------------------------------------------

namespace
{

float LinePitch(TZvk4FontUsage AUsage)
{
    const TrecZvk4CachedFontInfoItem* p = FontUsage_GetFontInfoPtr(AUsage);
    // Without font information the pitch is 0, which would put all lines on top of each other.
    // CreatePath_ScatteredTextLines makes sure beforehand that the font can be had.
    return p ? p->LineSpacing : 0.0f;
}

TGPStringAlignment ToStringAlignment(TZvk4TextAlignType AAlign)
{
    switch (AAlign)
    {
    case matCenter: return StringAlignmentCenter;
    case matFar: return StringAlignmentFar;
    default: return StringAlignmentNear;
    }
}

} // namespace

void CreatePath_ScatteredText(const QString& AText, TZvk4FontUsage FontUsage, const TGPPointF& Pt_LT,
                              PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, float AWidth)
{
    Path = nullptr;
    Bounds = TGPRectF();
    if (AText.isEmpty())
        return;
    // One character has no gap to widen, and the division by n - 1 below would fail, so it stays
    // at the left with its own width as bounds.
    if (AText.size() == 1)
    {
        FontUsage_GetCachedTextPath_AtLT(FontUsage, AText, Pt_LT, Path, bOnlyCalc, Bounds);
        return;
    }
    PGPFont font;
    if (!FontUsage_GetFont(FontUsage, font))
        return;
    IGPGraphics* g = DocOptions_GetDestGraphics();
    const TGPRectF box = TQXGDIPlusText::MeasureStringAtLT(g, AText, font, Pt_LT);
    Bounds = box;
    // The requested width is a minimum: a text that is naturally wider keeps its own width.
    Bounds.Width = std::max(box.Width, AWidth);
    if (bOnlyCalc)
        return;
    const int n = int(AText.size());
    // The spare width is shared equally among the gaps. Four characters measuring 12 in a width of
    // 18 get 6 / 3 = 2 extra per gap, so they move by 0, 2, 4 and 6.
    const float d = (AWidth - box.Width) / float(n - 1);
    // With no spare width the text is drawn in one piece, and the bounds found above are kept.
    if (!(d > 0.0f))
    {
        TGPRectF b;
        FontUsage_GetCachedTextPath_AtLT(FontUsage, AText, Pt_LT, Path, false, b);
        return;
    }
    Path = IGPGraphicsPath::Create();
    for (int i = 0; i < n; ++i)
    {
        // Each character is measured inside the whole string, so it starts from its natural place
        // there and then adds the extra gaps before it.
        const TGPRectF r = TQXGDIPlusText::MeasureStringRange(g, AText, font, Pt_LT, TQXRange(i, 1));
        PGPGraphicsPath one;
        TGPRectF b;
        FontUsage_GetCachedTextPath_AtLT(FontUsage, AText.mid(i, 1), TGPPointF(r.X + float(i) * d, Pt_LT.Y), one,
                                         false, b);
        Append(Path, one);
    }
}

void CreatePath_ScatteredTextLines(TZvk4FontUsage FontUsage, const QStringList& ALines, const TGPPointF& Pt_LT,
                                   PGPGraphicsPath& Path, float AWidth, bool bOnlyCalc, TGPRectF& Bounds)
{
    Path = nullptr;
    Bounds = TGPRectF();
    if (ALines.isEmpty())
        return;
    PGPFont font;
    if (!FontUsage_GetFont(FontUsage, font))
        return;
    IGPGraphics* g = DocOptions_GetDestGraphics();
    float W = AWidth;
    // The widest line sets the width for all when it exceeds the requested one, so lines of two or
    // more characters end at the same right edge.
    for (const QString& line : ALines)
        W = std::max(W, TQXGDIPlusText::MeasureStringAtLT(g, line, font, Pt_LT).Width);
    const float pitch = LinePitch(FontUsage);
    Bounds = TGPRectF(Pt_LT.X, Pt_LT.Y, W, float(ALines.size()) * pitch);
    if (bOnlyCalc)
        return;
    Path = IGPGraphicsPath::Create();
    // A blank line gives no path but still takes up its line pitch, and the lines below keep their
    // places.
    for (int i = 0; i < ALines.size(); ++i)
    {
        PGPGraphicsPath p;
        TGPRectF b;
        CreatePath_ScatteredText(ALines[i], FontUsage, TGPPointF(Pt_LT.X, Pt_LT.Y + float(i) * pitch), p, false, b,
                                 W);
        Append(Path, p);
    }
}

void CreatePath_ScatterText(const TGPPointF& P, TGPRectF& Bounds, PGPGraphicsPath& Path, TZvk4FontUsage FontUsage,
                            const QString& AParamText)
{
    Bounds = TGPRectF();
    Path = nullptr;
    float length = 0.0f;
    QStringList lines;
    if (!ABC_Parse_ScatterTextData(AParamText, length, lines))
        return;
    // Laid out from the origin because the height is known only afterwards. The last step then
    // puts the left middle of the block on P.
    CreatePath_ScatteredTextLines(FontUsage, lines, TGPPointF(0.0f, 0.0f), Path, length, false, Bounds);
    if (!Path || Path->GetPointCount() == 0)
    {
        Bounds = TGPRectF();
        Path = nullptr;
        return;
    }
    MoveLeftMiddleTo(Path, Bounds, P);
}

void CreatePath_MultiLinesText(const TGPPointF& P, TGPRectF& Bounds, PGPGraphicsPath& Path,
                               TZvk4FontUsage FontUsage, const QString& AParamText)
{
    Bounds = TGPRectF();
    Path = nullptr;
    TrecMultiLinesTextData data;
    PGPFont font;
    if (!ABC_Parse_MultiLinesTextData(AParamText, data) || !FontUsage_GetFont(FontUsage, font))
        return;
    // The lines are laid out from the origin, and Bounds receives their box before any frame or
    // shift is applied.
    Path = TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(
        DocOptions_GetDestGraphics(), font, data.GetABCText_Real(), TGPPointF(0.0f, 0.0f), data.LayoutWidth,
        ToStringAlignment(data.Align), data.LineSpacingCoef, Bounds, false);
    if (!Path || Path->GetPointCount() == 0 || !HasArea(Bounds))
    {
        Bounds = TGPRectF();
        Path = nullptr;
        return;
    }
    if (data.bWithFrame)
    {
        // The frame keeps the margins of a framed text off the lines; its outer edge is the bounds.
        Bounds = TGPRectF(Bounds.X - cFrameMargin, Bounds.Y - cFrameMargin / 2.0f, Bounds.Width + 2.0f * cFrameMargin,
                          Bounds.Height + cFrameMargin);
        // The rectangle is set in by half a thickness, 0.1 on each side, so the stroke around it
        // ends on the bounds. Lines measuring 20 by 10 get bounds of 21.4 by 10.7 and a rectangle
        // of 21.2 by 10.5.
        const float t = cFrameThickness;
        Append(Path, TQXGDIPlusPath::CreateRectWithThickness(
                         TGPRectF(Bounds.X + t / 2.0f, Bounds.Y + t / 2.0f, Bounds.Width - t, Bounds.Height - t), t));
    }
    MoveLeftMiddleTo(Path, Bounds, P);
}

// --- drawings ------------------------------------------------------------------------------

void CreatePath_LinesAndCurves(const TrecLinesAndCurvesData& Data, TGPRectF& Bounds, PGPGraphicsPath& Path)
{
    Bounds = TGPRectF();
    Path = nullptr;
    const TZvk4PointFArray& pts = Data.Points;
    // One point makes no line, and the arrow below needs the last two points for its direction.
    if (pts.size() < 2)
        return;
    // The box is that of the given points, so an arrow head added later does not widen it.
    Bounds = PointFArray_GetBounds(pts);
    Path = IGPGraphicsPath::Create(FillModeAlternate);
    // The order of these tests matters: Bezier wins over a plain closed curve and needs its figure
    // closed by hand, and without bCurve the Bezier flag has no effect.
    if (Data.bCurve && Data.bBezier)
    {
        Path->AddBeziers(pts);
        if (Data.bClosed)
            Path->CloseFigure();
    }
    else if (Data.bCurve && Data.bClosed)
        Path->AddClosedCurve(pts);
    else if (Data.bCurve)
        Path->AddCurve(pts);
    else if (Data.bClosed)
        Path->AddPolygon(pts);
    else
        Path->AddLines(pts);
    if (Data.WithArrow())
    {
        const TGPPointF& last = pts.back();
        // The head is modelled with its tip towards positive y, which is 90 degrees when y grows
        // downwards, hence the subtraction. A last segment running to the right has angle 0 and
        // turns the head by -90, so the tip lies 1.25 to the right of the end point.
        const float angle = (PointF_GetAngle(pts[pts.size() - 2], last) - 90.0f) * std::numbers::pi_v<float> / 180.0f;
        std::vector<TGPPointF> head = {{-0.6f, -1.25f}, {0.6f, -1.25f}, {0.0f, 1.25f}};
        for (TGPPointF& p : head)
        {
            PointF_RotateAround(p, TGPPointF(0.0f, 0.0f), angle);
            p.X += last.X;
            p.Y += last.Y;
        }
        Path->AddPolygon(head);
    }
}

void CreatePath_LinesAndCurves_AtPos(const QString& AParamText, const TGPPointF& P, TGPRectF& Bounds,
                                     PGPGraphicsPath& Path, bool bOnlyCalc, TrecLinesAndCurvesData& Data)
{
    Bounds = TGPRectF();
    Path = nullptr;
    if (!ABC_Parse_LinesAndCurvesData(AParamText, Data) || Data.Points.size() < 2)
        return;
    const TGPRectF own = PointFArray_GetBounds(Data.Points);
    const TGPPointF offset(P.X - own.X, P.Y - (own.Y + own.Height / 2.0f));
    // The points themselves are moved, so the path needs no later shift and the caller gets Data
    // back in placed coordinates.
    PointFArray_Offset(Data.Points, offset);
    if (bOnlyCalc)
        Bounds = PointFArray_GetBounds(Data.Points);
    else
        CreatePath_LinesAndCurves(Data, Bounds, Path);
}

void CreatePath_BeatDrawingData(const TrecBeatDrawingData& Data, TGPRectF& Bounds, PGPGraphicsPath& Path)
{
    Bounds = TGPRectF();
    Path = nullptr;
    if (!Data.IsValid())
        return;
    // A copy is needed because the three-beat check runs on the record itself, while the caller's
    // is const.
    TrecBeatDrawingData data = Data;
    TZvk4PointFArray outline;
    std::vector<TZvk4PointFArray> arrows;
    TGPPointF shift(0.0f, 0.0f);
    if (data.IsThreeBeat())
    {
        data.CheckDurationArray_ForThreeBeat();
        float minX = 0.0f, maxX = 0.0f;
        data.GetHorzInfo_ForThreeBeat(minX, maxX);
        // Moves the leftmost part of a three-beat figure to x = 0. The other kind needs no shift.
        shift = TGPPointF(-minX, 0.0f);
        outline = data.GetAllPtPosArray_ForThreeBeat();
    }
    else
        outline = data.GetAllPtPosArray_ForNonThreeBeat();
    Bounds = data.GetBounds();
    if (outline.empty())
        return;
    PointFArray_Offset(outline, shift);
    Path = IGPGraphicsPath::Create(FillModeAlternate);
    Path->AddLines(outline);
    for (int i = 0; i < data.GetDurationCount(); ++i)
        for (TZvk4PointFArray& arrow : data.GetArrowPtArrayFromDurationIndex(i))
            if (!arrow.empty())
            {
                // The arrows need the same shift as the outline, or they would come away from it.
                PointFArray_Offset(arrow, shift);
                Path->AddPolygon(arrow);
            }
}

void CreatePath_BeatDrawing_AtPos(const QString& AParamText, const TGPPointF& P, TGPRectF& Bounds,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TrecBeatDrawingData& Data)
{
    Bounds = TGPRectF();
    Path = nullptr;
    if (!ABC_Parse_BeatDrawingData(AParamText, Data) || !Data.IsValid())
        return;
    // Goes through the same three-beat check as CreatePath_BeatDrawingData, so the bounds measured
    // here belong to the figure that function draws. Data goes back to the caller as parsed.
    TrecBeatDrawingData fitted = Data;
    if (fitted.IsThreeBeat())
        fitted.CheckDurationArray_ForThreeBeat();
    const TGPRectF own = fitted.GetBounds();
    if (!HasArea(own))
        return;
    // The path's own coordinates run from x = 0 with y = 0 on its middle line; path and bounds
    // move together, so a drawing after other elements stands where its bounds say.
    const TGPPointF offset(P.X - own.X, P.Y - own.Height / 2.0f - own.Y);
    Bounds = RectF_Offset(own, offset);
    if (bOnlyCalc)
        return;
    TGPRectF b;
    CreatePath_BeatDrawingData(Data, b, Path);
    // The bounds are measured from their top edge but the path from its middle line, hence the
    // extra half height. With own.Y at 0, a height of 6 and P.Y at 10, the box spans 7 to 13 and
    // the path moves down by 10.
    if (Path)
        TQXGDIPlusPath::PathTranslate(Path, offset.X, offset.Y + own.Height / 2.0f);
}

void CreatePath_MelodyLinesData(const TrecMelodyLinesData& Data, TGPRectF& Bounds, PGPGraphicsPath& Path)
{
    // An empty record gets empty bounds without being asked for its own.
    Bounds = Data.IsEmpty() ? TGPRectF() : Data.GetBounds();
    Path = Data.CreatePath_Total();
}

void CreatePath_MelodyLines_AtPos(const QString& AParamText, const TGPPointF& P, TGPRectF& Bounds,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TrecMelodyLinesData& Data)
{
    Bounds = TGPRectF();
    Path = nullptr;
    if (!ABC_Parse_MelodyLinesData(AParamText, Data) || Data.IsEmpty())
        return;
    const TGPRectF own = Data.GetBounds();
    const TGPPointF offset(P.X - own.X, P.Y - (own.Y + own.Height / 2.0f));
    Bounds = RectF_Offset(own, offset);
    if (bOnlyCalc)
        return;
    // Takes the unshifted bounds, which are not needed because the placed ones are already set.
    TGPRectF b;
    CreatePath_MelodyLinesData(Data, b, Path);
    if (Path)
        TQXGDIPlusPath::PathTranslate(Path, offset);
}

void CreatePath_CustomTaoDi_AtPos(const QString& AParamText, const TGPPointF& P, TGPRectF& Bounds,
                                  PGPGraphicsPath& Path, bool bOnlyCalc, TrecCustomTaoDiData& Data)
{
    Bounds = TGPRectF();
    Path = nullptr;
    if (!ABC_Parse_CustomTaoDiData(AParamText, Data))
        return;
    TGPRectF own;
    // The first pass only measures, so the figure is built only when its size is usable and a path
    // is wanted.
    TQXCustomTaoDiSymbol::CreatePath(Data, own, true);
    if (!HasArea(own))
        return;
    // The next element may come close to the mouthpiece.
    own.Width *= Data.Style == tds12Holes ? 0.835f : Data.Style == tds3Tubes ? 0.985f : 1.0f;
    const TGPPointF offset(P.X - own.X, P.Y - (own.Y + own.Height / 2.0f));
    // These bounds have the reduced width while the path keeps its full size, so a 12-hole body 20
    // wide reports 16.7 and its right end reaches past the box.
    Bounds = RectF_Offset(own, offset);
    if (bOnlyCalc)
        return;
    // Receives the full-width box again and is dropped, so that the reduced bounds stand.
    TGPRectF b;
    Path = TQXCustomTaoDiSymbol::CreatePath(Data, b, false);
    if (Path)
        TQXGDIPlusPath::PathTranslate(Path, offset);
}
