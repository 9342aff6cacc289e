/*
 * Keeps an attached text as its document string and derives the rest from it: kind, bounds,
 * drawable paths and saved form. Writers build a braced string such as "{arc:...}", and readers
 * parse the string into elements and ask whether it is of a given kind. Parsing goes through a
 * shared cache and then a copy kept in the record, which is refreshed when the string differs.
 * Drawing centres the text path on its anchor, applies the record's transform and then uses the
 * kind tests to choose between filling and stroking.
 */
#include "symbols/TrecZvk4SymbolAttachText.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "symbols/ZvkTaoDiFontTable.h"
#include "foundation/TrecLinesAndCurvesData.h"
#include "foundation/TrecMelodyLinesData.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/TrecZvk4SymbolPureLyricData.h"
#include "symbols/ZvkABCFieldValues.h"
#include "symbols/ZvkPitches.h"

#include <QHash>
#include <QImage>

#include <optional>

namespace
{

// Parsed texts by their document form, shared by the records holding the same text (most
// attached texts of a score repeat a few chord names, bar numbers and tempos). Emptied with the
// other text caches, and when it grows past its bound.
constexpr int cMaxParsedTexts = 4096;

// A function-local static is built on first use, so the cache exists even when it is reached
// during the start-up of another source file.
QHash<QString, TZvk4TextElementArray>& ParsedTexts()
{
    static QHash<QString, TZvk4TextElementArray> Dic;
    return Dic;
}

// Registered during static initialisation, so that clearing the shared caches empties this one as
// well. Both clearing hooks do the same work here.
const int gParsedTextsHandle = ABC_CachedDics_Register(
    TrecZvk4CachedDicHooks{nullptr, [] { ParsedTexts().clear(); }, [] { ParsedTexts().clear(); }, false});

// Looks the text up in the shared cache and parses it on a miss. Empty text gives an empty array
// and takes no cache slot.
TZvk4TextElementArray ParseText(const QString& AText)
{
    (void)gParsedTextsHandle;
    if (AText.isEmpty())
        return TZvk4TextElementArray();
    QHash<QString, TZvk4TextElementArray>& Dic = ParsedTexts();
    const auto it = Dic.constFind(AText);
    if (it != Dic.constEnd())
        return *it;
    // The whole cache is dropped at the bound instead of single entries. Results are returned by
    // value, so records that already took theirs are not affected.
    if (Dic.size() >= cMaxParsedTexts)
        Dic.clear();
    const TZvk4TextElementArray Elements = TZvk4SymbolText::GetElementArray_FromABCText(AText);
    Dic.insert(AText, Elements);
    return Elements;
}

QString BoolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// QString::number ignores the locale and writes a point, so a decimal comma can't split a field:
// 12.34 gives "12.3".
QString Num1(float x)
{
    return QString::number(double(x), 'f', 1);
}

} // namespace

// --- defaults and initialisers ------------------------------------------------------------------

void TrecZvk4SymbolAttachText::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    FontUsage = fuAttachText1;
    Text_ABC.clear();
    Transform.SetToDefault();
    Ocupy = TZvk4AttachmentsOcupyTypes();
    Color = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
    bHide = false;
    DrawOrder = jdoNormal;
}

void TrecZvk4SymbolAttachText::InitializeToNormalText(const QString& AText, TZvk4FontUsage AFontUsage,
                                                      TZvk4AttachmentsOcupyTypes AOcupy)
{
    SetToDefault();
    FontUsage = AFontUsage;
    SetABCTextFromRealText(AText);
    Transform.SetToDefault();
    Ocupy = AOcupy;
}

// The pitches are written as document text behind "{hyy:", one of the two prefixes that IsGrace
// accepts.
void TrecZvk4SymbolAttachText::InitializeToRightGrace(const QList<TrecZvk4Pitch>& APitches,
                                                      TZvk4AttachmentsOcupyTypes AOcupy)
{
    SetToDefault();
    SetABCText(QStringLiteral("{hyy:") + Pitches_ToABCText(APitches) + QLatin1Char('}'));
    Ocupy = AOcupy;
}

void TrecZvk4SymbolAttachText::InitializeToBarNumber_FromBarNumber(int intBarNumber, int AFrameType,
                                                                   TZvk4AttachmentsOcupyTypes AOcupy)
{
    SetToDefault();
    SetABCText(TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(intBarNumber, AFrameType, 2));
    Ocupy = AOcupy;
}

// --- text ---------------------------------------------------------------------------------------

void TrecZvk4SymbolAttachText::SetABCText(const QString& AABCText)
{
    // The limit counts the document form, so braces and escapes use up part of it. The parsed
    // elements need no reset here, because GetElementArray compares the text itself.
    Text_ABC = AABCText.left(cMaxTextLength);
}

QString TrecZvk4SymbolAttachText::EscapeRealText(const QString& ARealText)
{
    // A comma outside braces would end the item's field.
    QString Result;
    // Counts open braces so that commas inside an element stay its own separators. In "a,{b,c}"
    // the first comma is met at depth 0 and escaped, the second at depth 1 and not escaped as a
    // separator. A closing brace without an opening one leaves the depth at 0.
    int Depth = 0;
    for (const QChar c : ARealText)
    {
        if (c == QLatin1Char('{'))
            ++Depth;
        else if (c == QLatin1Char('}') && Depth > 0)
            --Depth;
        if (c == QLatin1Char(',') && Depth == 0)
            Result += ABC_CharToEscapedText(c, false, true, false);
        else
            Result += ABC_CharToEscapedText(c, false, false, false);
    }
    return Result;
}

void TrecZvk4SymbolAttachText::SetABCTextFromRealText(const QString& ARealText)
{
    SetABCText(EscapeRealText(ARealText));
}

QString TrecZvk4SymbolAttachText::GetABCTextOfGeneralLine(TZvk4GeneralLineType AType, bool bVert, float ALength,
                                                          const QString& AText, TZvk4FangZiTextPos ATextPos,
                                                          bool AbFangZiIsDown)
{
    return TZvk4SymbolText::GetABCText_GeneralLine(AType, bVert, ALength, AText, ATextPos, AbFangZiIsDown);
}

void TrecZvk4SymbolAttachText::SetABCTextToArc(float ALength, int AStyle)
{
    // Length 12.5 and style 0 give "{arc:12.5,0}". IsArc looks for this same prefix, so the two
    // must change together.
    SetABCText(QStringLiteral("{arc:%1,%2}").arg(Num1(ALength), QString::number(AStyle)));
}

void TrecZvk4SymbolAttachText::SetABCTextToBeatDrawing(const TrecBeatDrawingData& Data)
{
    SetABCText(TZvk4SymbolText::GetABCText_BeatDrawing(Data));
}

void TrecZvk4SymbolAttachText::SetABCTextToGeneralLine(TZvk4GeneralLineType AType, bool bVert, float ALength,
                                                       const QString& AText, TZvk4FangZiTextPos ATextPos,
                                                       bool AbFangZiIsDown)
{
    SetABCText(GetABCTextOfGeneralLine(AType, bVert, ALength, AText, ATextPos, AbFangZiIsDown));
}

void TrecZvk4SymbolAttachText::SetABCTextToInsideMeasure(int AType, float ALength, const QString& AText)
{
    SetABCText(QStringLiteral("{ims:%1,%2,%3}").arg(QString::number(AType), Num1(ALength), AText));
}

void TrecZvk4SymbolAttachText::SetABCTextToRectangle(const TGPSizeF& ASize, bool AbDashed, bool AbFilled, int ACorner,
                                                     float AStrokeWidth)
{
    // The stroke width gets two decimals, since with one a width of 0.04 would be stored as 0.0
    // and read back as no width. A 20 by 10 box, undashed, unfilled, corner 1 and width 0.35,
    // gives "{rct:20.0,10.0,False,False,1,0.35}".
    SetABCText(QStringLiteral("{rct:%1,%2,%3,%4,%5,%6}")
                   .arg(Num1(ASize.Width), Num1(ASize.Height), BoolText(AbDashed), BoolText(AbFilled),
                        QString::number(ACorner), QString::number(double(AStrokeWidth), 'f', 2)));
}

void TrecZvk4SymbolAttachText::SetABCTextToScatterText(float ALength, const QStringList& AStrings)
{
    SetABCText(TZvk4SymbolText::GetABCText_ScatterText(ALength, AStrings));
}

void TrecZvk4SymbolAttachText::SetABCTextToSolidLine(bool bVert, float ALength)
{
    // The direction is part of the prefix, not a field: a vertical line of length 30 is
    // "{slv:30.0}".
    SetABCText(QStringLiteral("{%1%2}").arg(bVert ? QStringLiteral("slv:") : QStringLiteral("slh:"), Num1(ALength)));
}

void TrecZvk4SymbolAttachText::SetABCTextToWaveLine(bool bVert, float ALength, int AType)
{
    SetABCText(QStringLiteral("{%1%2,%3}")
                   .arg(bVert ? QStringLiteral("wlv:") : QStringLiteral("wlh:"), Num1(ALength), QString::number(AType)));
}

// --- elements and kinds -------------------------------------------------------------------------

const TZvk4TextElementArray& TrecZvk4SymbolAttachText::GetElementArray() const
{
    // Asked many times per text: a text still sharing its data with the parsed one is the same.
    if (!FParsed || (!FParsedText.isSharedWith(Text_ABC) && FParsedText != Text_ABC))
    {
        // Copying the string shares its data, so later calls on an unchanged text pass the sharing
        // test without comparing characters.
        FParsedText = Text_ABC;
        FElements = ParseText(Text_ABC);
        FParsed = true;
    }
    // The reference leads to the record's own array, which the next call after a text change
    // overwrites. Don't keep it, or an element pointer taken from it, across an edit.
    return FElements;
}

// Tests the prefix before parsing, so a text of another kind is turned down cheaply. An empty
// prefix skips that test. The text must parse to exactly one element, so an element with more text
// beside it gives null. The pointer has the lifetime of GetElementArray's result.
const TRecZvk4TextElement* TrecZvk4SymbolAttachText::SingleElement(const QString& APrefix) const
{
    if (!APrefix.isEmpty() && !Text_ABC.startsWith(APrefix))
        return nullptr;
    const TZvk4TextElementArray& E = GetElementArray();
    return E.size() == 1 ? &E.first() : nullptr;
}

// One matching element is enough, wherever it stands in the text.
bool TrecZvk4SymbolAttachText::ElementsIncludeMeterAndKeyAndTempo() const
{
    for (const TRecZvk4TextElement& e : GetElementArray())
        if (e.aType == stetKeyAndMeters || e.aType == stetTempo)
            return true;
    return false;
}

// The outputs are set first, so a text that fails the prefix or single-element test still leaves
// defined values. The other kind tests follow the same pattern.
bool TrecZvk4SymbolAttachText::IsArc(float& ALength, int& AStyle) const
{
    ALength = 0.0f;
    AStyle = 0;
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{arc:"));
    return e && e->IsArc(ALength, AStyle);
}

bool TrecZvk4SymbolAttachText::IsBarNumber(QString& AText, int& AFrameType) const
{
    AText.clear();
    AFrameType = 0;
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{bny:"));
    return e && e->IsBarNumber(AText, AFrameType);
}

// Data is reset here when there is no single element with this prefix. Otherwise the element's own
// test fills it and decides the result.
bool TrecZvk4SymbolAttachText::IsBeatDrawing(TrecBeatDrawingData& Data) const
{
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{hpf:"));
    if (!e)
    {
        Data.SetToDefault();
        return false;
    }
    return e->IsBeatDrawing(Data);
}

bool TrecZvk4SymbolAttachText::IsChordName(QString& aText) const
{
    aText.clear();
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{cnn:"));
    return e && e->IsChordName(aText);
}

bool TrecZvk4SymbolAttachText::IsComplexPlay(TrecComplexPlay& AComplexPlay) const
{
    AComplexPlay.SetToInvalid();
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{cpo:"));
    return e && e->IsComplexPlay(AComplexPlay);
}

bool TrecZvk4SymbolAttachText::IsEllipse(TGPSizeF& ASize, bool& AbDashed, float& AStrokeWidth, bool& AbSolid) const
{
    ASize = TGPSizeF(0.0f, 0.0f);
    AbDashed = false;
    AStrokeWidth = 0.0f;
    AbSolid = false;
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{els:"));
    // The element takes the solid flag before the stroke width, the reverse of this method's own
    // parameter order.
    return e && e->IsEllipse(ASize, AbDashed, AbSolid, AStrokeWidth);
}

bool TrecZvk4SymbolAttachText::IsGeneralLine(TZvk4GeneralLineType& AType, bool& AbVert, float& ALength, QString& AText,
                                             TZvk4FangZiTextPos& ATextPos, bool& AbFangZiIsDown) const
{
    AType = gltSolidLine;
    AbVert = false;
    ALength = 0.0f;
    AText.clear();
    ATextPos = fztpStart;
    AbFangZiIsDown = false;
    // SingleElement takes one prefix, so both directions are checked here and it is then called
    // with an empty one.
    if (!Text_ABC.startsWith(QStringLiteral("{glh:")) && !Text_ABC.startsWith(QStringLiteral("{glv:")))
        return false;
    const TRecZvk4TextElement* e = SingleElement(QString());
    return e && e->IsGeneralLine(AType, AbVert, ALength, AText, ATextPos, AbFangZiIsDown);
}

bool TrecZvk4SymbolAttachText::IsGrace(bool& AbIsRight, bool& AbIs8th, QList<TrecZvk4Pitch>& AGracePitches) const
{
    AbIsRight = false;
    AbIs8th = false;
    AGracePitches.clear();
    if (!Text_ABC.startsWith(QStringLiteral("{qyy:")) && !Text_ABC.startsWith(QStringLiteral("{hyy:")))
        return false;
    const TRecZvk4TextElement* e = SingleElement(QString());
    return e && e->IsGrace(AbIsRight, AbIs8th, AGracePitches);
}

bool TrecZvk4SymbolAttachText::IsInsideMeasure(int& aType, float& aLength, QString& aText) const
{
    aType = 0;
    aLength = 0.0f;
    aText.clear();
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{ims:"));
    return e && e->IsInsideMeasure(aType, aLength, aText);
}

// Shares the "{ims:" prefix with IsInsideMeasure, so the prefix alone doesn't tell the two apart
// and the element has to decide.
bool TrecZvk4SymbolAttachText::IsLongRest(int& RestCount) const
{
    RestCount = 0;
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{ims:"));
    return e && e->IsLongRest(RestCount);
}

bool TrecZvk4SymbolAttachText::IsLinesAndCurves(TrecLinesAndCurvesData& Data) const
{
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{lac:"));
    if (!e)
    {
        Data.SetToDefault();
        return false;
    }
    return e->IsLinesAndCurves(Data);
}

bool TrecZvk4SymbolAttachText::IsMelodyLines(TrecMelodyLinesData& Data) const
{
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{xlx:"));
    if (!e)
    {
        Data.SetToDefault();
        return false;
    }
    return e->IsMelodyLines(Data);
}

bool TrecZvk4SymbolAttachText::IsNoteWithCircle(QString& aText) const
{
    aText.clear();
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{nwc:"));
    return e && e->IsNoteWithCircle(aText);
}

bool TrecZvk4SymbolAttachText::IsOverlay(TrecOverlaySymbolParams& AParams_Overlay) const
{
    AParams_Overlay.SetToDefault();
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{ovl:"));
    return e && e->IsOverlay(AParams_Overlay);
}

bool TrecZvk4SymbolAttachText::IsRectangle(TGPSizeF& ASize, bool& AbDashed, float& AStrokeWidth, int& ACorner,
                                           bool& AbSolid) const
{
    ASize = TGPSizeF(0.0f, 0.0f);
    AbDashed = false;
    AStrokeWidth = 0.0f;
    ACorner = 0;
    AbSolid = false;
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{rct:"));
    return e && e->IsRectangle(ASize, AbDashed, AbSolid, ACorner, AStrokeWidth);
}

bool TrecZvk4SymbolAttachText::IsScatterText(float& ALength, QStringList& AStrings) const
{
    ALength = 0.0f;
    AStrings.clear();
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{sct:"));
    return e && e->IsScatterText(ALength, AStrings);
}

bool TrecZvk4SymbolAttachText::IsSolidLine(bool& AbVert, float& ALength) const
{
    AbVert = false;
    ALength = 0.0f;
    if (!Text_ABC.startsWith(QStringLiteral("{slh:")) && !Text_ABC.startsWith(QStringLiteral("{slv:")))
        return false;
    const TRecZvk4TextElement* e = SingleElement(QString());
    return e && e->IsSolidLine(AbVert, ALength);
}

// Works on the document text directly, without parsing it into elements. The glyph goes through a
// char16_t because the helper fills that type, and is then widened to the caller's int.
bool TrecZvk4SymbolAttachText::IsTaoDi_Auto(int& Unicode) const
{
    char16_t glyph = 0;
    const bool bAuto = TaoDiAuto_FromABCText(Text_ABC, glyph);
    Unicode = glyph;
    return bAuto;
}

bool TrecZvk4SymbolAttachText::IsTaoDi_Custom(TrecCustomTaoDiData& Data) const
{
    const TRecZvk4TextElement* e = SingleElement(QStringLiteral("{ctd:"));
    if (!e)
    {
        Data.SetToDefault();
        return false;
    }
    return e->IsCustomTaoDi(Data);
}

bool TrecZvk4SymbolAttachText::IsWaveLine(bool& AbVert, float& ALength, int& AType) const
{
    AbVert = false;
    ALength = 0.0f;
    AType = 0;
    // The general line prefixes are let through too, since the element decides whether such a line
    // is a wave. A caller that tells wave lines from general lines should mind the order in which
    // it asks.
    static const QStringList Prefixes{QStringLiteral("{wlh:"), QStringLiteral("{wlv:"), QStringLiteral("{glh:"),
                                      QStringLiteral("{glv:")};
    bool bPrefix = false;
    for (const QString& p : Prefixes)
        bPrefix = bPrefix || Text_ABC.startsWith(p);
    if (!bPrefix)
        return false;
    const TRecZvk4TextElement* e = SingleElement(QString());
    return e && e->IsWaveLine(AbVert, ALength, AType);
}

// With no prefix to test, this parses the text whatever its kind. The cached elements keep
// repeated questions cheap.
bool TrecZvk4SymbolAttachText::IsChord_SingleNote(TrecZvk4Pitch& APitch, TZvk4NoteSubStyle& ASubStyle) const
{
    APitch.SetToDefault();
    ASubStyle = nssNormal;
    const TRecZvk4TextElement* e = SingleElement(QString());
    return e && e->IsChord_SingleNote(APitch, ASubStyle);
}

bool TrecZvk4SymbolAttachText::IsPureNote(TrecZvk4MusicPureNote& APureNote) const
{
    APureNote.SetToDefault();
    const TRecZvk4TextElement* e = SingleElement(QString());
    return e && e->IsPureNote(APureNote);
}

// Joins the elements into real text, with one blank for each white-space element. An element of
// another type fails the whole text, and the output then stays empty because the joined string is
// assigned at the end. Empty text returns false.
bool TrecZvk4SymbolAttachText::IsNormalText(QString& ARealText) const
{
    ARealText.clear();
    const TZvk4TextElementArray& E = GetElementArray();
    if (E.isEmpty())
        return false;
    QString s;
    for (const TRecZvk4TextElement& e : E)
    {
        if (e.aType == stetNormalText)
            s += e.GetNormalText();
        else if (e.aType == stetWhiteSpace)
            s += QLatin1Char(' ');
        else
            return false;
    }
    ARealText = s;
    return true;
}

// Differs from IsNormalText in three ways: empty text passes, invalid elements pass, and a
// white-space element makes it false.
bool TrecZvk4SymbolAttachText::IsNormalTextOnly() const
{
    for (const TRecZvk4TextElement& e : GetElementArray())
        if (e.aType != stetNormalText && e.aType != stetInvalid)
            return false;
    return true;
}

// Takes the first element that carries a valid key. Elements holding meters without a key are
// passed over.
bool TrecZvk4SymbolAttachText::IsKeyChange(TrecZvk4KeySignature& AKey) const
{
    AKey.SetToInvalid();
    for (const TRecZvk4TextElement& e : GetElementArray())
    {
        TrecZvk4KeyAndMeters km;
        if (e.IsKeyAndMeters(km) && km.Key.IsValid())
        {
            AKey = km.Key;
            return true;
        }
    }
    return false;
}

// Key and meters are searched separately, so they may come from different elements: a key in the
// first and meters in the third still give one combined result. Finding either is enough for true,
// and the part not found stays invalid, so check each before using it.
bool TrecZvk4SymbolAttachText::IsKeyAndMeters(TrecZvk4KeyAndMeters& AKeyAndMeters) const
{
    AKeyAndMeters.SetToInvalid();
    bool Result = false;
    TrecZvk4KeySignature Key;
    if (MayBeKey() && IsKeyChange(Key))
    {
        AKeyAndMeters.Key = Key;
        Result = true;
    }
    if (MayBeMeter())
        for (const TRecZvk4TextElement& e : GetElementArray())
        {
            TrecZvk4KeyAndMeters km;
            if (e.IsKeyAndMeters(km) && km.MetersIsValid())
            {
                AKeyAndMeters.Meters = km.Meters;
                Result = true;
                // The first valid meters win, as with the key.
                break;
            }
        }
    return Result;
}

bool TrecZvk4SymbolAttachText::IsTempo(float& ATempo, TZvk4TempoIsType& ATempoIsType) const
{
    ATempo = 120.0f;
    ATempoIsType = tit4th;
    if (!MayBeTempo())
        return false;
    const TZvk4TextElementArray& E = GetElementArray();
    // Looks at the first two elements at most, so a tempo standing third or later is not reported.
    for (int i = 0; i < 2 && i < E.size(); ++i)
        if (E[i].IsTempo(ATempo, ATempoIsType))
            return true;
    return false;
}

bool TrecZvk4SymbolAttachText::IsPartName(QString& sPartName) const
{
    sPartName.clear();
    if (FontUsage != fuPartName)
        return false;
    QString s = Text_ABC;
    // The pair must go before the single characters. "A", CR, LF, "B" then gets one "\n" marker,
    // where replacing LF and CR separately would give two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    sPartName = s;
    return true;
}

// True for a text that IsNormalText accepts and whose joined characters pass the private-use glyph
// test.
bool TrecZvk4SymbolAttachText::IsFireSpider() const
{
    QString s;
    return IsNormalText(s) && TextIsPrivateUseGlyphText(s);
}

// Accepts an undashed ellipse with a stated stroke width above zero. The size is cleared again on
// failure, because IsEllipse may already have filled it for an ellipse that fails the other
// conditions.
bool TrecZvk4SymbolAttachText::IsAnnotation_Ellispe(TGPSizeF& ASize) const
{
    bool bDashed = false;
    bool bSolid = false;
    float w = 0.0f;
    if (IsEllipse(ASize, bDashed, w, bSolid) && !bDashed && w > 0.0f)
        return true;
    ASize = TGPSizeF(0.0f, 0.0f);
    return false;
}

bool TrecZvk4SymbolAttachText::IsAnnotation_Rectangle(TGPSizeF& ASize) const
{
    bool bDashed = false;
    bool bSolid = false;
    float w = 0.0f;
    int corner = 0;
    // Unlike the ellipse test, this also demands corner value 1, so a rectangle with another
    // corner value is no annotation.
    if (IsRectangle(ASize, bDashed, w, corner, bSolid) && !bDashed && corner == 1 && w > 0.0f)
        return true;
    ASize = TGPSizeF(0.0f, 0.0f);
    return false;
}

// Tells GetPathes whether to stroke or fill, and with which pen. Kinds not handled here fall
// through to false and are filled.
bool TrecZvk4SymbolAttachText::IsStroke(float& AStrokeWidth, bool& AbDashed) const
{
    const float Default = GetDigitWidth_Tenth();
    AStrokeWidth = Default;
    AbDashed = false;
    TGPSizeF size;
    bool bSolid = false;
    float w = 0.0f;
    int corner = 0;
    if (IsRectangle(size, AbDashed, w, corner, bSolid) || IsEllipse(size, AbDashed, w, bSolid))
    {
        // A width of zero in the text stands for the default pen. The width is set for solid
        // shapes too, although they return false and are then filled.
        AStrokeWidth = w > 0.0f ? w : Default;
        return !bSolid;
    }
    // Cleared again because the shape tests above receive the same variable.
    AbDashed = false;
    TrecLinesAndCurvesData lac;
    if (IsLinesAndCurves(lac))
    {
        // The pen width stays at the default for this kind. Only the dash setting and the stroke
        // decision come from the data.
        AbDashed = lac.bDashed;
        return lac.IsStroke();
    }
    TrecBeatDrawingData beat;
    // The dash flag is not passed on here. GetPathes reads it from the beat data itself.
    if (IsBeatDrawing(beat))
        return true;
    TrecMelodyLinesData melody;
    if (IsMelodyLines(melody))
    {
        AStrokeWidth = 1.5f * Default;
        return true;
    }
    return false;
}

// --- geometry -----------------------------------------------------------------------------------

TGPRectF TrecZvk4SymbolAttachText::GetBounds() const
{
    TGPRectF Bounds;
    bool bKeyEtc = false;
    TZvk4SymbolText::CreatePath_Text_FromABCText_WithHashCache(Text_ABC, TGPPointF(0.0f, 0.0f), FontUsage, Bounds,
                                                               bKeyEtc, true);
    // The text is laid out from the origin and then moved left by half its width: a box at X 0
    // with width 20 ends up at X -10, centred on the anchor. GetPathes makes the same shift, and
    // the two must agree or the bounds no longer fit the drawing.
    Bounds.X -= Bounds.Width / 2.0f;
    if (Transform.IsDefault())
        return Bounds;
    const PGPMatrix m = Transform.GetMatrix();
    return TQXGDIPlusPath::GetNewBoundsAfterTransform(Bounds, m.get());
}

TZvk4SymbolPathItems TrecZvk4SymbolAttachText::GetPathes(bool& bIncludeMeterAndKeyAndTempo, TGPRectF* ABounds) const
{
    TZvk4SymbolPathItems Result;
    TGPRectF Bounds;
    const PGPGraphicsPath Path = TZvk4SymbolText::CreatePath_Text_FromABCText_WithHashCache(
        Text_ABC, TGPPointF(0.0f, 0.0f), FontUsage, Bounds, bIncludeMeterAndKeyAndTempo, false);
    Bounds.X -= Bounds.Width / 2.0f;
    // The identity transform (most texts) leaves path and bounds as they are.
    const PGPMatrix m = Transform.IsDefault() ? nullptr : Transform.GetMatrix();
    // Written before the path is tested, so the caller gets bounds even when there is nothing to
    // draw.
    if (ABounds)
        *ABounds = m ? TQXGDIPlusPath::GetNewBoundsAfterTransform(Bounds, m.get()) : Bounds;
    if (!Path)
        return Result;
    // The shift comes before the transform, so scaling and rotation act on the centred text. In
    // the other order the half width would be wrong for scaled text.
    TQXGDIPlusPath::PathTranslate(Path, -Bounds.Width / 2.0f, 0.0f);
    if (m)
        TQXGDIPlusPath::PathTransform(Path, m.get());

    float PenWidth = 0.0f;
    bool bDashed = false;
    if (!IsStroke(PenWidth, bDashed))
    {
        SymbolPathes_SetFill(Path, Result);
        return Result;
    }
    auto AddStroke = [&Result](const PGPGraphicsPath& P, bool bDash, float Width) {
        // Empty figures are skipped, so no stroke item is made for a path that draws nothing.
        if (TQXGDIPlusPath::PathIsEmpty(P))
            return;
        TrecZvk4SymbolPathItem item;
        if (bDash)
            item.InitializeToStroke_Dashed(P, Width, cSymbolDashPatternLength_Solid, cSymbolDashPatternLength_Gap);
        else
            item.InitializeToStroke_Solid(P, Width);
        Result.push_back(item);
    };
    // Figure 0 is the line; later figures (arrows, markers) are filled.
    auto StrokeFirstFillRest = [&](bool bDash, float Width, int LastFill) {
        AddStroke(TQXGDIPlusPath::GetSubPath(Path, 0), bDash, Width);
        const int Count = Path->GetFigureCount();
        // LastFill is the index of the last figure to fill, and a negative value means no limit.
        // With four figures, 1 fills figure 1 alone, while -1 fills figures 1, 2 and 3.
        for (int i = 1; i < Count && (LastFill < 0 || i <= LastFill); ++i)
            SymbolPathes_AddFill(Result, TQXGDIPlusPath::GetSubPath(Path, i), true);
    };
    // The kind is asked again because IsStroke returns just the width and dash, while these three
    // kinds split their path into a stroked line and filled figures. Rectangles and ellipses reach
    // the last branch, where the whole path is stroked.
    TrecLinesAndCurvesData lac;
    TrecBeatDrawingData beat;
    TrecMelodyLinesData melody;
    if (IsLinesAndCurves(lac))
        StrokeFirstFillRest(bDashed, PenWidth, 1);
    else if (IsBeatDrawing(beat))
        StrokeFirstFillRest(beat.bDashed, PenWidth, -1);
    else if (IsMelodyLines(melody))
        StrokeFirstFillRest(false, PenWidth, -1);
    else
        AddStroke(Path, bDashed, PenWidth);
    return Result;
}

TGPColor TrecZvk4SymbolAttachText::GetColor() const
{
    TGPColor c = bAutoColor ? ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
    TrecOverlaySymbolParams overlay;
    // A full overlay is opaque white whatever the record's colour. Otherwise the colour keeps its
    // red, green and blue and its alpha becomes 96, so 0xFF112233 turns into 0x60112233.
    if (IsOverlay(overlay))
        c = overlay.bFullOverlay ? TGPColor(0xFFFFFFFFu) : ((c & 0x00FFFFFFu) | (TGPColor(96) << 24));
    return c;
}

QString TrecZvk4SymbolAttachText::ToABCText() const
{
    static const char* const Orders[] = {"DrawOrderNormal", "DrawOrderBottom", "DrawOrderTop"};
    // The value indexes the name table, so one beyond jdoTop is written as the normal order
    // instead of reading past the end. The names must stay in enum order.
    const int order = DrawOrder <= jdoTop ? int(DrawOrder) : 0;
    // The arguments go in through one call on purpose: chained arg calls would also replace a "%3"
    // that happens to stand in the user's text. The stored colour is written even when automatic
    // colour is on.
    return QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8")
        .arg(ABC_DataToText_FontUsage(FontUsage), Text_ABC, Transform.ToABCText(true),
             ABC_DataToText_UDLRFlags(Ocupy.Value), ABC_DataToText_Color(Color), BoolText(bAutoColor), BoolText(bHide),
             QLatin1String(Orders[order]));
}

bool TrecZvk4SymbolAttachText::PathIsEmpty(const QString& ABCText)
{
    // Texts are measured in millimetres; an edit asks outside any drawing, so without such a
    // destination a probe of the screen's resolution stands in.
    static QImage ProbeImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Draws on ProbeImage by pointer, so the image has to be declared first and live as long. Both
    // are static and built once.
    static IGPGraphics Probe(&ProbeImage, 96.0f, 96.0f);
    // Declared outside the condition so that the guard, when one is made, lasts until the function
    // returns and covers the path creation below.
    std::optional<TZvk4DestGraphicsGuard> Dest;
    const IGPGraphics* Current = DocOptions_GetDestGraphics();
    if (!Current || Current->GetPageUnit() != UnitMillimeter)
        Dest.emplace(&Probe, true);
    TGPRectF Bounds;
    bool bKeyEtc = false;
    // Uses the default font usage, since this asks about a bare text and no record supplies one.
    const PGPGraphicsPath p = TZvk4SymbolText::CreatePath_Text_FromABCText_WithHashCache(
        ABCText, TGPPointF(0.0f, 0.0f), fuDefault, Bounds, bKeyEtc, false);
    return TQXGDIPlusPath::PathIsEmpty(p);
}
