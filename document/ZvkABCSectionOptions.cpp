/*
 * Turns one option line, a name with a list of values, into a record of one kind, applies that
 * record to the current document options, and writes such a record back as text.
 * ABC_SectionOptions_ParseItem matches the name to a kind, has Initialize fill that kind's
 * parameters with defaults, and then hands the values one by one to ReadValue, which picks the
 * kind's reader by ItemType and the parameter by position. Only when every value it takes has been
 * read and ItemIsAcceptable agrees does ApplyTo copy the record into the options. ToABCText goes
 * the other way through GetValuesText, so the order of values there has to agree with the order of
 * the readers. The number of a kind is also its index in cItemInfos and in the list of names.
 */
#include "document/ZvkABCSectionOptions.h"

#include "symbols/ZvkABCFieldValues.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// The rows stand in the order of TZvk4SectionOptionItemType, because the enum value is the index
// here and a matched name's index is cast back to the enum. The two numbers are the least and
// greatest value count: Arc takes 1 to 5 values, so a sixth is ignored and none at all is refused.
const std::array<TrecZvk4SectionOptionItemInfo, cZvk4SectionOptionItemTypeCount> cItemInfos{{
    {"Digit", 1, 3},
    {"Paper", 1, 6},
    {"HorzSpacing_AW", 1, 12},
    {"HorzSpacing_Gap", 1, 8},
    {"VertSpacing", 1, 4},
    {"FitFactor", 4, 4},
    {"Arc", 1, 5},
    {"Accomp", 1, 2},
    {"Chord", 1, 7},
    {"DrumChar", 5, 6},
    {"Lyric", 3, 4},
    {"SpecialMeter", 1, 1},
}};

// Built once, on the first call, from cItemInfos. Deriving the list keeps a name's index equal to
// its kind, which ABC_SectionOptions_ParseItem depends on when it casts the index.
const QStringList& ItemNames()
{
    static const QStringList s = [] {
        QStringList r;
        for (const TrecZvk4SectionOptionItemInfo& info : cItemInfos)
            r.append(QString::fromLatin1(info.Name));
        return r;
    }();
    return s;
}

// Ranges of values read from the text: those of the option dialogs, and where a dialog sets no
// bound, one that keeps the score on its page.
constexpr float cDigitHeightMin = 1.0f, cDigitHeightMax = 100.0f;
constexpr float cDigitWHRatioMin = 0.3f, cDigitWHRatioMax = 2.0f;
// Where only a maximum is named here, the lower bound stands in the reader's call, 1 for this
// table and 0 for the horizontal gaps.
constexpr float cAWCoefTableMax = 100.0f;
constexpr float cHorzGapMax = 3.0f;
constexpr float cVertGapMin = -1.0f, cVertGapMax = 20.0f;
constexpr float cFitFactorMin = 1.0f, cFitFactorMax = 5.0f;
constexpr float cArcGapMax = 10.0f;
constexpr float cArcFlatLengthMax = 10000.0f;
constexpr float cChordRightDurationCoefMax = 8.0f;
constexpr float cChordSpacingMax = 9999.9f;
// Used with both signs, so an offset of 0.8 becomes 0.5 and one of -0.8 becomes -0.5.
// cChordSpacingMax is used in the same way.
constexpr float cDrumOffsetMax = 0.5f;
constexpr float cDrumCoreScaleMin = 0.2f, cDrumCoreScaleMax = 3.0f;
constexpr float cDrumExternalScaleMin = 0.5f, cDrumExternalScaleMax = 1.5f;
constexpr float cLyricGapMin = -1.0f, cLyricGapMax = 3.0f;

// Fixed notation with trailing zeros kept: 1.5 with 3 decimals gives "1.500". Digits beyond
// ADecimals are rounded off, so the text may read back as a slightly different value.
QString F(float AValue, int ADecimals)
{
    return QString::number(double(AValue), 'f', ADecimals);
}

QString B(bool AValue)
{
    return ABC_DataToText_Boolean(AValue);
}

// --- value readers: false when the value does not read or fails its check ---------

struct TValueReader
{
    // The members refer to variables of the caller, so a reader must not outlive the value it was
    // built for. It also explains how const methods can write: constness does not reach through a
    // reference to EndPos or Refusal.
    const QString& Text;
    const TQXRange& Range;
    int& EndPos;
    // Why a value was refused, when the user is to be told.
    QString& Refusal;

    // The target is written only on success, so a parameter whose value does not read keeps what
    // Initialize gave it. The other number methods are built on this one and keep the same rule.
    bool Number(float& AValue) const
    {
        float v = 0.0f;
        if (!ABC_Scan_ParseFloat(Text, Range, v, EndPos, false))
            return false;
        AValue = v;
        return true;
    }
    bool NumberAtLeast(float& AValue, float AMin) const
    {
        float v = 0.0f;
        // The comparison is negated on purpose of form: with a NaN both v >= AMin and v < AMin are
        // false, and only this form refuses it.
        if (!Number(v) || !(v >= AMin))
            return false;
        AValue = v;
        return true;
    }
    // Strictly greater, unlike NumberAtLeast: with AMin 0 a value of 0 fails here and passes
    // there.
    bool NumberAbove(float& AValue, float AMin) const
    {
        float v = 0.0f;
        if (!Number(v) || !(v > AMin))
            return false;
        AValue = v;
        return true;
    }
    // A number kept within AMin..AMax, as the option dialogs keep it.
    bool NumberClamped(float& AValue, float AMin, float AMax) const
    {
        float v = 0.0f;
        // The call of Number and v are arguments of one call, and C++ does not fix which is
        // evaluated first. Passing v by value could therefore take the 0 from before the read.
        return StoreClamped(Number(v), v, AValue, AMin, AMax);
    }
    // At least ACheck (else the value fails), then kept within AMin..AMax.
    bool NumberAtLeastClamped(float& AValue, float ACheck, float AMin, float AMax) const
    {
        // The check and the range do different work. With ACheck 1 and the range 1..100, 0.5 fails
        // the whole item, while 150 is accepted and stored as 100.
        float v = 0.0f;
        return StoreClamped(NumberAtLeast(v, ACheck), v, AValue, AMin, AMax);
    }
    bool NumberAboveClamped(float& AValue, float ACheck, float AMin, float AMax) const
    {
        // For the digit height, with ACheck 0 and the range 1..100, 0 fails, 0.4 is stored as 1
        // and 250 as 100.
        float v = 0.0f;
        return StoreClamped(NumberAbove(v, ACheck), v, AValue, AMin, AMax);
    }
    // AValue takes the read value (by reference: read after the reader ran) within AMin..AMax.
    static bool StoreClamped(bool bRead, const float& ARead, float& AValue, float AMin, float AMax)
    {
        if (!bRead)
            return false;
        AValue = std::clamp(ARead, AMin, AMax);
        return true;
    }
    bool NumberIn(float& AValue, float AMin, float AMax) const
    {
        // Refuses instead of clamping: for the range 1..5, 5.5 fails the item and is not turned
        // into 5.
        float v = 0.0f;
        if (!Number(v) || !(v >= AMin && v <= AMax))
            return false;
        AValue = v;
        return true;
    }
    bool Integer(int& AValue) const { return ABC_Scan_ParseInteger(Text, Range, AValue, EndPos); }
    // Both bounds are included. Callers cast the result to an enum, so the bounds given must be
    // those of the enum's usable values.
    bool IntegerIn(int& AValue, int AMin, int AMax) const
    {
        int v = 0;
        if (!Integer(v) || v < AMin || v > AMax)
            return false;
        AValue = v;
        return true;
    }
    bool Boolean(bool& AValue) const { return ABC_Scan_ParseBoolean(Text, Range, AValue, EndPos); }
    bool SubStyle(TZvk4NoteSubStyle& AValue) const
    {
        // Parsed into a local first, so the record keeps its present style when the text names
        // none.
        TZvk4NoteSubStyle v = nssNormal;
        if (!ABC_Parse_NoteSubStyle(Text, Range, v, EndPos))
            return false;
        AValue = v;
        return true;
    }
};

bool ReadDigit(TrecZvk4DocOptionsParam_Digit& P, int AIndex, const TValueReader& R)
{
    // The index is the value's position in the text. Here and in the other readers the default
    // case takes the last position, which holds because ABC_SectionOptions_ParseItem stops at the
    // kind's MaxValueCount.
    switch (AIndex)
    {
    case 0: {
        int face = 0;
        if (!R.Integer(face) || face < 0)
            return false;
        // A face number that is too high falls back to dfFace0, while a negative one fails: 19
        // gives dfFace0, 18 is kept, and -1 stops the item.
        P.Face = face > 18 ? dfFace0 : TZvk4DigitFace(face);
        return true;
    }
    case 1:
        return R.NumberAboveClamped(P.Height, 0.0f, cDigitHeightMin, cDigitHeightMax);
    default:
        return R.NumberAboveClamped(P.WHRatio, 0.0f, cDigitWHRatioMin, cDigitWHRatioMax);
    }
}

// A paper side above the greatest paper fails, and the user is told.
bool ReadPaperSide(float& AValue, const TValueReader& R)
{
    // Read into a local, so a refused side never reaches the record. A side must be more than 10;
    // at 10 or below it fails without a message to the user.
    float v = 0.0f;
    if (!R.NumberAbove(v, 10.0f))
        return false;
    if (v > TrecZvk4DocOptionsParam_Paper::cMaxSide)
    {
        // The value is quoted as it stands in the text, not as the parsed number, so the user can
        // find it. Passing both arguments in one arg call keeps a "%" sequence inside the quoted
        // text from being replaced as well.
        R.Refusal = QStringLiteral("纸张太大，页面设置未被采用：纸张的宽度和高度都不能超过%1毫米，文档中为“%2”。")
                        .arg(QString::number(double(TrecZvk4DocOptionsParam_Paper::cMaxSide), 'f', 0),
                             R.Text.mid(R.Range.StartIndex, R.Range.Length));
        return false;
    }
    AValue = v;
    return true;
}

bool ReadPaper(TrecZvk4DocOptionsParam_Paper& P, int AIndex, const TValueReader& R)
{
    // The margins are tested only for not being negative, since a reader sees one value at a time.
    // The record as a whole is put to Check in ItemIsAcceptable, after the last value.
    switch (AIndex)
    {
    case 0:
        return ReadPaperSide(P.Width, R);
    case 1:
        return ReadPaperSide(P.Height, R);
    case 2:
        return R.NumberAtLeast(P.MarginLeft, 0.0f);
    case 3:
        return R.NumberAtLeast(P.MarginRight, 0.0f);
    case 4:
        return R.NumberAtLeast(P.MarginTop, 0.0f);
    default:
        return R.NumberAtLeast(P.MarginBottom, 0.0f);
    }
}

bool ReadHorzSpacingAW(TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& P, int AIndex, const TValueReader& R)
{
    switch (AIndex)
    {
    case 0: {
        // Any other word leaves the duration unchanged without failing.
        const QString s = ABC_Scan_GetRangeText(R.Text, R.Range);
        // The comparison is case-sensitive, so "4TH" counts as another word and the default
        // duration stays.
        if (s == QLatin1String("4th"))
            P.RefDuration = sd4th;
        else if (s == QLatin1String("8th"))
            P.RefDuration = sd8th;
        else if (s == QLatin1String("16th"))
            P.RefDuration = sd16th;
        // No parser runs for this word, so the end is set by hand. Otherwise it would keep its
        // initial -1, and ABC_SectionOptions_ParseItem would report that as the end of a value it
        // accepted.
        R.EndPos = R.Range.GetEndIndex();
        return true;
    }
    case 1:
        // This value and the next are refused outside their range, not clamped, so a coefficient
        // of 6 leaves the whole item unapplied.
        return R.NumberIn(P.RefAWCoef, 1.0f, 5.0f);
    case 2:
        return R.NumberIn(P.PowerFactor, 0.0f, 1.0f);
    case 3:
        return R.Boolean(P.bUseAWCoefTable);
    default:
        // Positions 4 to 11 fill table entries 0 to 7. The maximum of 12 in cItemInfos is what
        // bounds the index, so the two must change together. An entry below 1 fails, and one above
        // 100 becomes 100.
        return R.NumberAtLeastClamped(P.AWCoefTable[size_t(AIndex - 4)], 1.0f, 1.0f, cAWCoefTableMax);
    }
}

bool ReadHorzSpacingGap(TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& P, int AIndex, const TValueReader& R)
{
    // The first five values are gaps, the last three are flags. A negative gap fails, while one
    // above the maximum is clamped: 4 is stored as 3.
    switch (AIndex)
    {
    case 0:
        return R.NumberAtLeastClamped(P.Note_Note, 0.0f, 0.0f, cHorzGapMax);
    case 1:
        return R.NumberAtLeastClamped(P.Note_Note_FullBeat, 0.0f, 0.0f, cHorzGapMax);
    case 2:
        return R.NumberAtLeastClamped(P.Note_Note_NonFullBeat_To4th, 0.0f, 0.0f, cHorzGapMax);
    case 3:
        return R.NumberAtLeastClamped(P.Note_Barline, 0.0f, 0.0f, cHorzGapMax);
    case 4:
        return R.NumberAtLeastClamped(P.Note_Other, 0.0f, 0.0f, cHorzGapMax);
    case 5:
        return R.Boolean(P.bNoteBarlineGapIsFixed);
    case 6:
        return R.Boolean(P.bCompactGraceAndAccidentalGapX);
    default:
        return R.Boolean(P.bCompactAccompMarkerGapX);
    }
}

bool ReadVertSpacing(TrecZvk4DocOptionsParam_VertSpacing& P, int AIndex, const TValueReader& R)
{
    // Gaps down to -1 are accepted here. A number cannot fail by its size, since -5 becomes -1 and
    // 50 becomes 20; only text that does not read as a number does.
    switch (AIndex)
    {
    case 0:
        return R.NumberClamped(P.GapCoef_TitleBlock_Score, cVertGapMin, cVertGapMax);
    case 1:
        return R.NumberClamped(P.GapCoef_Score_Lyric, cVertGapMin, cVertGapMax);
    case 2:
        return R.NumberClamped(P.GapCoef_Lyric_Lyric, cVertGapMin, cVertGapMax);
    default:
        return R.NumberClamped(P.GapCoef_Lyric_Score, cVertGapMin, cVertGapMax);
    }
}

bool ReadFitFactor(TrecZvk4DocOptionsParam_FitFactor& P, int AIndex, const TValueReader& R)
{
    // Numbers and flags alternate, width first and then height. The kind needs four values, so a
    // line that gives only the width pair is not taken as an item.
    switch (AIndex)
    {
    case 0:
        return R.NumberClamped(P.MaxFactorForFitWidth, cFitFactorMin, cFitFactorMax);
    case 1:
        return R.Boolean(P.bFitWidthForLastLine);
    case 2:
        return R.NumberClamped(P.MaxFactorForFitHeight, cFitFactorMin, cFitFactorMax);
    default:
        return R.Boolean(P.bFitHeightForLastPage);
    }
}

bool ReadArc(TrecZvk4DocOptionsParam_Arc& P, int AIndex, const TValueReader& R)
{
    int v = 0;
    switch (AIndex)
    {
    case 0:
        // The range is checked before the cast, so a number outside 0..3 fails the item and does
        // not become an undefined shape.
        if (!R.IntegerIn(v, 0, 3))
            return false;
        P.DefaultShape = TZvk4SymbolArcShape(v);
        return true;
    case 1:
        if (!R.IntegerIn(v, 0, 9))
            return false;
        P.CaseForConvertToFlat = TZvk4CaseForArcConvertToFlat(v);
        return true;
    case 2:
        // A length below 1 fails the item, but one above 10000 is accepted and stored as 10000.
        return R.NumberAtLeastClamped(P.MaxLengthForConvertToFlat, 1.0f, 1.0f, cArcFlatLengthMax);
    case 3:
        return R.NumberAtLeastClamped(P.GapCoefY_Arc_Underlay, 0.0f, 0.0f, cArcGapMax);
    default:
        return R.NumberAtLeastClamped(P.GapCoefY_Arcs, 0.0f, 0.0f, cArcGapMax);
    }
}

bool ReadAccomp(TrecZvk4DocOptionsParam_Accomp& P, int AIndex, const TValueReader& R)
{
    // Only the indexes 0 and 1 arrive here, because the kind takes at most two values.
    if (AIndex == 0)
        return R.SubStyle(P.NoteSubStyle);
    return R.Boolean(P.bAccompMarkerBreakUnderline);
}

bool ReadChord(TrecZvk4DocOptionsParam_Chord& P, int AIndex, const TValueReader& R)
{
    switch (AIndex)
    {
    case 0:
        return R.SubStyle(P.NoteSubStyle);
    case 1:
        return R.Boolean(P.bUseCommonRightDuration);
    case 2:
        return R.NumberClamped(P.CommonRightDurationPosYCoef, 0.0f, cChordRightDurationCoefMax);
    case 3:
        // The mode and the coefficients of both modes are separate values, and both coefficients
        // are read whichever mode is chosen. They are written through NoteSpacing.ToABCText, so
        // their order here has to agree with that method.
        return R.Boolean(P.NoteSpacing.bGapMode);
    case 4:
        return R.NumberClamped(P.NoteSpacing.SpacingCoef_GapMode, -cChordSpacingMax, cChordSpacingMax);
    case 5:
        return R.NumberClamped(P.NoteSpacing.SpacingCoef_NonGapMode, -cChordSpacingMax, cChordSpacingMax);
    default:
        return R.Boolean(P.bEnableSamePitch);
    }
}

bool ReadDrumPitchChar(TrecZvk4DocOptionsParam_DrumPitchChar& P, int AIndex, const TValueReader& R)
{
    // The kind requires five values and allows six. When the sixth is left out,
    // ExternalFont_ScaleX keeps its default.
    switch (AIndex)
    {
    case 0:
        return R.NumberClamped(P.ExternalFont_OffsetCoef.X, -cDrumOffsetMax, cDrumOffsetMax);
    case 1:
        return R.NumberClamped(P.ExternalFont_OffsetCoef.Y, -cDrumOffsetMax, cDrumOffsetMax);
    case 2:
        return R.NumberClamped(P.CoreFont_OffsetCoef.X, -cDrumOffsetMax, cDrumOffsetMax);
    case 3:
        return R.NumberClamped(P.CoreFont_OffsetCoef.Y, -cDrumOffsetMax, cDrumOffsetMax);
    case 4:
        return R.NumberClamped(P.CoreFont_Scale, cDrumCoreScaleMin, cDrumCoreScaleMax);
    default:
        return R.NumberClamped(P.ExternalFont_ScaleX, cDrumExternalScaleMin, cDrumExternalScaleMax);
    }
}

bool ReadLyric(TrecZvk4DocOptionsParam_Lyric& P, int AIndex, const TValueReader& R)
{
    switch (AIndex)
    {
    case 0:
        return R.Boolean(P.bCompressBiaoDian);
    case 1:
        return R.NumberClamped(P.GapBetweenLyrics, cLyricGapMin, cLyricGapMax);
    case 2:
        return R.NumberClamped(P.GapBetweenEnglishLyrics, cLyricGapMin, cLyricGapMax);
    default: {
        int v = 0;
        if (!R.Integer(v))
            return false;
        // An unknown number falls back to lctNormal instead of failing the item: 2 is kept, 3 and
        // -1 both give lctNormal. The cast is thus made only for 0..2.
        P.CompressType = (v < 0 || v > 2) ? lctNormal : TZvk4LyricCompressType(v);
        return true;
    }
    }
}

bool ReadValue(TrecZvk4ABCParseInfo_OptionItem& AItem, int AIndex, const TValueReader& R)
{
    // A new kind needs a case here as well as in Initialize, GetValuesText and ApplyTo, and a row
    // in cItemInfos at the position of its enum value.
    switch (AItem.ItemType)
    {
    case soitDigit:
        return ReadDigit(AItem.Param_Digit, AIndex, R);
    case soitPaper:
        return ReadPaper(AItem.Param_Paper, AIndex, R);
    case soitHorzSpacing_AW:
        return ReadHorzSpacingAW(AItem.Param_HorzSpacing_AW, AIndex, R);
    case soitHorzSpacing_Gap:
        return ReadHorzSpacingGap(AItem.Param_HorzSpacing_Gap, AIndex, R);
    case soitVertSpacing:
        return ReadVertSpacing(AItem.Param_VertSpacing, AIndex, R);
    case soitFitFactor:
        return ReadFitFactor(AItem.Param_FitFactor, AIndex, R);
    case soitArc:
        return ReadArc(AItem.Param_Arc, AIndex, R);
    case soitAccomp:
        return ReadAccomp(AItem.Param_Accomp, AIndex, R);
    case soitChord:
        return ReadChord(AItem.Param_Chord, AIndex, R);
    case soitDrumPitchChar:
        return ReadDrumPitchChar(AItem.Param_DrumPitchChar, AIndex, R);
    case soitLyric:
        return ReadLyric(AItem.Param_Lyric, AIndex, R);
    case soitSpecialMeter:
        // The kind takes a single value, so the index is not looked at.
        return R.Boolean(AItem.Param_SpecialMeter.bUCDVIs4thDotForMeter38);
    }
    // Reached only with an ItemType outside the enum. It counts as a failed value, so the item is
    // not applied.
    return false;
}

// Checks of the record as a whole once all its values are read.
bool ItemIsAcceptable(const TrecZvk4ABCParseInfo_OptionItem& AItem)
{
    // Check sees the complete record, in which the values missing from the text hold their
    // defaults. A width that passed alone may therefore still be refused together with the
    // margins.
    if (AItem.ItemType == soitPaper)
        return AItem.Param_Paper.Check();
    return true;
}

// The words must stay those that ReadHorzSpacingAW compares with. A duration other than sd4th and
// sd8th is written as "16th".
QString DurationWord(TZvk4Duration ADuration)
{
    switch (ADuration)
    {
    case sd4th:
        return QStringLiteral("4th");
    case sd8th:
        return QStringLiteral("8th");
    default:
        return QStringLiteral("16th");
    }
}

// 0.01 is one step in the last place of the two-decimal text used for the arc gaps, so a smaller
// difference from the default is not worth writing.
bool Near(float A, float B)
{
    return std::fabs(A - B) <= 0.01f;
}

} // namespace

// The index is not checked, so AType must be one of the enum's values.
const TrecZvk4SectionOptionItemInfo& ABC_SectionOptions_ItemInfo(TZvk4SectionOptionItemType AType)
{
    return cItemInfos[size_t(AType)];
}

// --- item record ---------------------------------------------------------------------

void TrecZvk4ABCParseInfo_OptionItem::SetToInvalid()
{
    // ItemType and the parameter records keep their old contents. They count only after Initialize
    // has run again, so IsValid, which asks the header, has to be consulted first.
    Header.SetToInvalid();
    NameRange.SetToInvalid();
    ValueRanges.clear();
    Refusal.clear();
}

void TrecZvk4ABCParseInfo_OptionItem::AddTokenItem(TZvk4ABCTokenType AType, const TQXRange& ARange)
{
    ABC_TokenItems_Add(Header.TokenItems, AType, ARange);
}

// Resets only the record of its own kind; the other parameter records are left alone. Starting
// from defaults is what lets an item give fewer values than the kind allows. The initializers
// below work in the same way.
void TrecZvk4ABCParseInfo_OptionItem::Initialize_Digit()
{
    ItemType = soitDigit;
    Param_Digit.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_Paper()
{
    ItemType = soitPaper;
    Param_Paper.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_HorzSpacing_AW()
{
    ItemType = soitHorzSpacing_AW;
    Param_HorzSpacing_AW.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_HorzSpacing_Gap()
{
    ItemType = soitHorzSpacing_Gap;
    Param_HorzSpacing_Gap.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_VertSpacing()
{
    ItemType = soitVertSpacing;
    Param_VertSpacing.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_FitFactor()
{
    ItemType = soitFitFactor;
    Param_FitFactor.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_Arc()
{
    ItemType = soitArc;
    Param_Arc.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_Accomp()
{
    ItemType = soitAccomp;
    Param_Accomp.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_Chord()
{
    ItemType = soitChord;
    Param_Chord.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_DrumPitchChar()
{
    ItemType = soitDrumPitchChar;
    Param_DrumPitchChar.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_Lyric()
{
    ItemType = soitLyric;
    Param_Lyric.SetToDefault();
}

void TrecZvk4ABCParseInfo_OptionItem::Initialize_SpecialMeter()
{
    ItemType = soitSpecialMeter;
    Param_SpecialMeter.SetToDefault();
}

// Must run before the first value is read, both because ReadValue chooses the reader by ItemType
// and because the defaults would otherwise overwrite the values read.
void TrecZvk4ABCParseInfo_OptionItem::Initialize(TZvk4SectionOptionItemType AType)
{
    switch (AType)
    {
    case soitDigit:
        Initialize_Digit();
        break;
    case soitPaper:
        Initialize_Paper();
        break;
    case soitHorzSpacing_AW:
        Initialize_HorzSpacing_AW();
        break;
    case soitHorzSpacing_Gap:
        Initialize_HorzSpacing_Gap();
        break;
    case soitVertSpacing:
        Initialize_VertSpacing();
        break;
    case soitFitFactor:
        Initialize_FitFactor();
        break;
    case soitArc:
        Initialize_Arc();
        break;
    case soitAccomp:
        Initialize_Accomp();
        break;
    case soitChord:
        Initialize_Chord();
        break;
    case soitDrumPitchChar:
        Initialize_DrumPitchChar();
        break;
    case soitLyric:
        Initialize_Lyric();
        break;
    case soitSpecialMeter:
        Initialize_SpecialMeter();
        break;
    }
}

QString ABC_SectionOptions_PaperNumberToText(float AValue)
{
    // Tries more and more decimals until the text reads back as the same float. 210 stops at
    // "210"; 215.9 first gives "216", which reads back as another value, and stops at "215.9".
    for (int decimals = 0; decimals <= 6; ++decimals)
    {
        const QString s = F(AValue, decimals);
        float back = 0.0f;
        int end = -1;
        if (ABC_Scan_ParseFloat(s, TQXRange(0, int(s.size())), back, end, true) && back == AValue)
            return s;
    }
    // Reached when six decimals are not enough: 0.0000001 is returned as "0.000000", so such a
    // value is not kept exactly.
    return F(AValue, 6);
}

QString TrecZvk4ABCParseInfo_OptionItem::GetValuesText() const
{
    // The list stays empty when there is nothing to write, which the paper and arc cases use for
    // records that hold their defaults.
    QStringList v;
    switch (ItemType)
    {
    case soitDigit:
        v << QString::number(int(Param_Digit.Face)) << F(Param_Digit.Height, 3) << F(Param_Digit.WHRatio, 2);
        break;
    case soitPaper: {
        const TrecZvk4DocOptionsParam_Paper& P = Param_Paper;
        // These are the values a reader assumes when the text leaves them out, so they must agree
        // with what Param_Paper.SetToDefault sets. The comparison is exact, as the numbers are
        // also written to read back exactly.
        const bool marginsDefault =
            P.MarginLeft == 20.0f && P.MarginRight == 20.0f && P.MarginTop == 20.0f && P.MarginBottom == 20.0f;
        if (marginsDefault && P.Width == 210.0f && P.Height == 297.0f)
            break;
        // Values are known by position, so both sides are written even if only a margin differs,
        // and then the four margins together. With a left margin of 25 the text is "210, 297, 25,
        // 20, 20, 20".
        v << ABC_SectionOptions_PaperNumberToText(P.Width) << ABC_SectionOptions_PaperNumberToText(P.Height);
        if (!marginsDefault)
            v << ABC_SectionOptions_PaperNumberToText(P.MarginLeft)
              << ABC_SectionOptions_PaperNumberToText(P.MarginRight)
              << ABC_SectionOptions_PaperNumberToText(P.MarginTop)
              << ABC_SectionOptions_PaperNumberToText(P.MarginBottom);
        break;
    }
    case soitHorzSpacing_AW: {
        const TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& P = Param_HorzSpacing_AW;
        QStringList table;
        for (float t : P.AWCoefTable)
            table << F(t, 3);
        // The table goes in as one piece joined by "," without spaces. The reader splits at every
        // comma of the list, so the entries come back as the positions from 4 on.
        v << DurationWord(P.RefDuration) << F(P.RefAWCoef, 3) << F(P.PowerFactor, 3) << B(P.bUseAWCoefTable)
          << table.join(QChar(','));
        break;
    }
    case soitHorzSpacing_Gap: {
        const TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef& P = Param_HorzSpacing_Gap;
        v << F(P.Note_Note, 3) << F(P.Note_Note_FullBeat, 3) << F(P.Note_Note_NonFullBeat_To4th, 3)
          << F(P.Note_Barline, 3) << F(P.Note_Other, 3) << B(P.bNoteBarlineGapIsFixed)
          << B(P.bCompactGraceAndAccidentalGapX) << B(P.bCompactAccompMarkerGapX);
        break;
    }
    case soitVertSpacing: {
        const TrecZvk4DocOptionsParam_VertSpacing& P = Param_VertSpacing;
        v << F(P.GapCoef_TitleBlock_Score, 2) << F(P.GapCoef_Score_Lyric, 2) << F(P.GapCoef_Lyric_Lyric, 2)
          << F(P.GapCoef_Lyric_Score, 2);
        break;
    }
    case soitFitFactor: {
        const TrecZvk4DocOptionsParam_FitFactor& P = Param_FitFactor;
        v << F(P.MaxFactorForFitWidth, 2) << B(P.bFitWidthForLastLine) << F(P.MaxFactorForFitHeight, 2)
          << B(P.bFitHeightForLastPage);
        break;
    }
    case soitArc: {
        const TrecZvk4DocOptionsParam_Arc& P = Param_Arc;
        // D supplies the defaults to compare with. They have to match those of SetToDefault,
        // because a value left out here is filled in from there on reading.
        const TrecZvk4DocOptionsParam_Arc D;
        const bool gapsDefault = Near(P.GapCoefY_Arc_Underlay, D.GapCoefY_Arc_Underlay)
                              && Near(P.GapCoefY_Arcs, D.GapCoefY_Arcs);
        const bool afterShapeDefault = P.CaseForConvertToFlat == D.CaseForConvertToFlat
                                    && Near(P.MaxLengthForConvertToFlat, D.MaxLengthForConvertToFlat)
                                    && gapsDefault;
        // Only trailing defaults can be dropped, as the position decides the meaning. The item
        // thus has no value, the shape alone, three values up to the length, or five once a gap
        // differs: shape 2 with the rest at default is written as "2".
        if (afterShapeDefault && P.DefaultShape == D.DefaultShape)
            break;
        v << QString::number(int(P.DefaultShape));
        if (afterShapeDefault)
            break;
        v << QString::number(int(P.CaseForConvertToFlat)) << F(P.MaxLengthForConvertToFlat, 1);
        if (gapsDefault)
            break;
        v << F(P.GapCoefY_Arc_Underlay, 2) << F(P.GapCoefY_Arcs, 2);
        break;
    }
    case soitAccomp:
        v << ABC_DataToText_NoteSubStyle(Param_Accomp.NoteSubStyle) << B(Param_Accomp.bAccompMarkerBreakUnderline);
        break;
    case soitChord: {
        const TrecZvk4DocOptionsParam_Chord& P = Param_Chord;
        v << ABC_DataToText_NoteSubStyle(P.NoteSubStyle) << B(P.bUseCommonRightDuration)
          << F(P.CommonRightDurationPosYCoef, 2) << P.NoteSpacing.ToABCText() << B(P.bEnableSamePitch);
        break;
    }
    case soitDrumPitchChar: {
        const TrecZvk4DocOptionsParam_DrumPitchChar& P = Param_DrumPitchChar;
        v << F(P.ExternalFont_OffsetCoef.X, 2) << F(P.ExternalFont_OffsetCoef.Y, 2) << F(P.CoreFont_OffsetCoef.X, 2)
          << F(P.CoreFont_OffsetCoef.Y, 2) << F(P.CoreFont_Scale, 2) << F(P.ExternalFont_ScaleX, 2);
        break;
    }
    case soitLyric: {
        const TrecZvk4DocOptionsParam_Lyric& P = Param_Lyric;
        // The lyric gaps are written with one decimal, so a gap of 0.37 comes back as 0.4 after
        // saving and reading.
        v << B(P.bCompressBiaoDian) << F(P.GapBetweenLyrics, 1) << F(P.GapBetweenEnglishLyrics, 1)
          << QString::number(int(P.CompressType));
        break;
    }
    case soitSpecialMeter:
        v << B(Param_SpecialMeter.bUCDVIs4thDotForMeter38);
        break;
    }
    return v.join(QStringLiteral(", "));
}

QString TrecZvk4ABCParseInfo_OptionItem::ToABCText() const
{
    const QString values = GetValuesText();
    // The empty result tells the caller to leave the item out. A name without values would not
    // read as an item, since each kind needs at least one.
    if (values.isEmpty())
        return QString();
    return QString::fromLatin1(ABC_SectionOptions_ItemInfo(ItemType).Name) + QStringLiteral(" = ") + values;
}

void TrecZvk4ABCParseInfo_OptionItem::ApplyTo(TrecZvk4DocOptions& AOptions) const
{
    // The whole record is copied, including defaults for values the text did not give. An item
    // with only a digit face therefore also resets the height and the ratio, and a later item of
    // the same kind replaces an earlier one entirely.
    switch (ItemType)
    {
    case soitDigit:
        AOptions.Param_MainDigit = Param_Digit;
        break;
    case soitPaper:
        AOptions.Param_Paper = Param_Paper;
        break;
    case soitHorzSpacing_AW:
        AOptions.Param_HorzSpacing_AW = Param_HorzSpacing_AW;
        break;
    case soitHorzSpacing_Gap:
        AOptions.Param_HorzSpacing_Gap = Param_HorzSpacing_Gap;
        break;
    case soitVertSpacing:
        AOptions.Param_VertSpacing = Param_VertSpacing;
        break;
    case soitFitFactor:
        AOptions.Param_FitFactor = Param_FitFactor;
        break;
    case soitArc:
        AOptions.Param_Arc = Param_Arc;
        break;
    case soitAccomp:
        AOptions.Param_Accomp = Param_Accomp;
        break;
    case soitChord:
        AOptions.Param_Chord = Param_Chord;
        break;
    case soitDrumPitchChar:
        AOptions.Param_DrumPitchChar = Param_DrumPitchChar;
        break;
    case soitLyric:
        AOptions.Param_Lyric = Param_Lyric;
        break;
    case soitSpecialMeter:
        AOptions.Param_SpecialMeter = Param_SpecialMeter;
        break;
    }
}

// --- section record ------------------------------------------------------------------

void TrecZvk4ABCParseInfo_Section_Options::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

void TrecZvk4ABCParseInfo_Section_Options::AddItem(const TrecZvk4ABCParseInfo_OptionItem& AItem)
{
    Buffer.append(AItem);
}

// --- reader --------------------------------------------------------------------------

bool ABC_SectionOptions_ParseItem(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_OptionItem& AItem,
                                  bool bParseOnly, int& AEndPos)
{
    // Cleared before the first test, so an early return leaves an invalid item with no ranges or
    // refusal from an earlier use.
    AItem.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;

    TQXRange nameRange;
    int listEnd = -1;
    QList<TQXRange> values;
    if (!ABC_Scan_ParseNameAndValueList(AText, ARange, QChar(','), QChar('='), true, true, nameRange, listEnd, values))
        return false;

    int kind = -1;
    int nameEnd = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, nameRange, ItemNames(), true, true, kind, nameEnd))
        return false;

    AItem.NameRange = nameRange;
    AItem.ValueRanges = values;
    // The item's range starts as the name alone and grows with each value accepted below, so it
    // ends at the last value that was read.
    AItem.Header.ABCTextRange = nameRange;
    AItem.Header.aType = pitOption;
    AItem.AddTokenItem(ttOpionName, nameRange);

    const TZvk4SectionOptionItemType type = TZvk4SectionOptionItemType(kind);
    AItem.Initialize(type);
    const TrecZvk4SectionOptionItemInfo& info = ABC_SectionOptions_ItemInfo(type);
    const int n = int(values.size());
    // Too few values means the line is no option item: the record is made invalid again and the
    // result is false. FitFactor with three values ends here, although the name was recognised.
    if (n < info.MinValueCount)
    {
        AItem.SetToInvalid();
        return false;
    }

    // Surplus values are ignored without an error. A Digit item with five values has three read,
    // and its range and AEndPos end at the third.
    const int k = qMin(n, info.MaxValueCount);
    for (int i = 0; i < k; ++i)
    {
        int end = -1;
        const TValueReader reader{AText, values[i], end, AItem.Refusal};
        if (!ABC_RangeIsInText(AText, values[i]) || !ReadValue(AItem, i, reader))
        {
            // The line is still an option item, hence true with -1 as the end. The tokens and
            // parameters read before the failure stay in the record, but ApplyTo is not reached,
            // so the document options do not change.
            AEndPos = -1;
            return true;
        }
        AItem.AddTokenItem(ttOptionValue, values[i]);
        AItem.Header.ABCTextRange.SetEndIndex(values[i].GetEndIndex());
        AEndPos = end;
    }

    // Here AEndPos keeps the end of the last value, as each one did read. Only the applying is
    // skipped.
    if (!ItemIsAcceptable(AItem))
        return true;

    if (!bParseOnly)
    {
        AItem.ApplyTo(DocOptions_Current());
        // Done after ApplyTo, when the new digit record is already in the options. The other kinds
        // do not ask for this update.
        if (AItem.ItemType == soitDigit)
            PureNoteStyles_UpdateAll();
    }
    return true;
}
