/*
 * Parses a text in ABC notation into elements and lays their figures side by side in one path.
 * Each element is drawn at a cursor that then moves to the figure's right edge, while the bounds
 * grow to take it in. Drawing goes through a path cache shared by all text symbols, whereas
 * GetBounds measures without it. The GetABCText functions go the other way and write the notation
 * for bar numbers, lines and other figures.
 */
#include "symbols/TZvk4SymbolText.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/ZvkABCSymbolText.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecLinesAndCurvesData.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/PureNotePathes.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/ZvkABCKeyAndMeters.h"
#include "symbols/TrecZvk4PureNote.h"
#include "symbols/ZvkSymbolKeySignature.h"
#include "symbols/ZvkSymbolNote.h"
#include "symbols/ZvkGeneralLines.h"
#include "symbols/ZvkTextElementFigures.h"
#include "symbols/ZvkTaoDiFontTable.h"
#include "foundation/TQXGDIPlusFont.h"

#include <QHash>

#include <cmath>

// --- text-path cache -----------------------------------------------------------

namespace
{

// A static inside the function is built on first use, so the cache exists whatever the order in
// which the program's static objects are initialised.
QHash<QString, TrecCachedDicItem_Text>& Cache()
{
    static QHash<QString, TrecCachedDicItem_Text> cache;
    return cache;
}

// The registration runs as a side effect of initialising this constant, before any text is drawn
// through the hooks.
const int gTextCacheHandle = ABC_CachedDics_Register(
    TrecZvk4CachedDicHooks{TextPathCache_Create, TextPathCache_Free, TextPathCache_Clear, false});

// Paths are cloned on the way in and on the way out. Callers may move or extend a path they hold,
// and without the clone that would alter the cached figure for later texts.
TrecCachedDicItem_Text CopyOf(const TrecCachedDicItem_Text& AItem)
{
    return TrecCachedDicItem_Text{TQXGDIPlusPath::PathClone(AItem.Path), AItem.Bounds,
                                  AItem.bElementsIncludeMeterAndKeyAndTempo};
}

} // namespace

// Reading the handle counts as a use of the constant; the call to Cache then builds the empty map.
void TextPathCache_Create()
{
    (void)gTextCacheHandle;
    Cache();
}

// Freeing and clearing both just empty the map, which stays usable, so a later add works after
// either.
void TextPathCache_Free()
{
    Cache().clear();
}

void TextPathCache_Clear()
{
    Cache().clear();
}

// The first entry under a key stays: a second add with the same key is ignored, as is one with an
// empty key.
void TextPathCache_Add(const QString& Key, const TrecCachedDicItem_Text& Value)
{
    if (Key.isEmpty() || Cache().contains(Key))
        return;
    Cache().insert(Key, CopyOf(Value));
}

// On a miss Value is left untouched, so the caller has to look at the result before using it.
bool TextPathCache_TryGet(const QString& Key, TrecCachedDicItem_Text& Value)
{
    if (Key.isEmpty())
        return false;
    const auto it = Cache().constFind(Key);
    if (it == Cache().constEnd())
        return false;
    Value = CopyOf(*it);
    return true;
}

// --- figures of the elements ---------------------------------------------------

namespace
{

// Factor on the font size of the usage: a size of 4 mm gives ocarina glyphs of 6.4 mm.
constexpr float cTaoDiAutoSizeCoef = 1.6f;

// The figure of one drawing element at P; nullptr path (and zero bounds) when it draws nothing.
PGPGraphicsPath CreatePath_Element(const TRecZvk4TextElement& E, const TGPPointF& P, TZvk4FontUsage FontUsage,
                                   TGPRectF& Bounds, bool bOnlyCalc)
{
    // Cleared first, so the early returns below report zero bounds, which the caller takes as
    // nothing drawn.
    Bounds = TGPRectF();
    IGPGraphics* g = DocOptions_GetDestGraphics();
    PGPGraphicsPath path;
    switch (E.aType)
    {
    case stetNormalText:
    {
        const QString text = E.GetNormalText();
        FontUsage_GetCachedTextPath_AtPos(FontUsage, text, P, path, bOnlyCalc, Bounds, rpLeftMiddle);
        // Dots of an ellipsis sit on the middle of the line, not on the baseline.
        if (path && ABC_TextIsEllipsis(text))
        {
            const TGPRectF own = path->GetBounds();
            // Moves the centre of the ink to the centre of the line box. A box from -4 to 0 has
            // its centre at -2; dots centred at -0.3 are shifted by -1.7. The bounds stay those of
            // the line, so the layout does not change.
            const float dy = (Bounds.Y + Bounds.Height / 2.0f) - (own.Y + own.Height / 2.0f);
            TQXGDIPlusPath::PathTranslate(path, 0.0f, dy);
        }
        return path;
    }
    case stetMultiLineRightAlignText:
    {
        PGPFont font;
        if (!FontUsage_GetFont(FontUsage, font))
            return nullptr;
        return TQXGDIPlusPath::CreateTextPath_MultiLines(g, font, E.GetMultiLineRightAlignText(), P, 0.0f,
                                                         StringAlignmentFar, Bounds, bOnlyCalc);
    }
    case stetKeyAndMeters:
        return CreatePath_KeyAndMeters(E.KeyAndMeters, P, Bounds, bOnlyCalc);
    case stetPureNote:
    {
        // The defaults fill in all that the element does not carry; only the musical content is
        // replaced.
        TrecZvk4PureNote note;
        note.SetToDefault();
        note.MusicNote = E.PureNote;
        TZvk4NotePathes pathes;
        PureNote_CreatePathes_AtPos(g, note, P, bOnlyCalc, pathes, Bounds);
        // The bounds are already set by the call above, so measuring needs no merged path.
        return bOnlyCalc ? nullptr : NotePathes_MergeToPath(pathes);
    }
    case stetTempo:
    {
        float centerY = 0.0f;
        return CreatePath_Tempo(E.TempoIsType, P, Bounds, E.Tempo, centerY, bOnlyCalc);
    }
    case stetComplexPlay:
    {
        // The framed text is made at full size and then halved about its lower left corner, which
        // keeps its left edge and its bottom in place.
        CreatePath_FramedText(P, Bounds, false, path, FontUsage, 7, E.ComplexPlay.ToHMIText());
        const TGPPointF leftBottom(Bounds.X, Bounds.GetBottom());
        TQXGDIPlusPath::PathScaleAt_WithBounds(path, 0.5f, 0.5f, leftBottom, Bounds);
        // With no path to scale, the bounds are halved here in the same way. A box at Y = -4 with
        // height 8 has its bottom at 4, so it becomes Y = 4 - 8 * 0.5 = 0 with height 4.
        if (!path)
            Bounds = TGPRectF(leftBottom.X + (Bounds.X - leftBottom.X) * 0.5f,
                              leftBottom.Y + (Bounds.Y - leftBottom.Y) * 0.5f, Bounds.Width * 0.5f,
                              Bounds.Height * 0.5f);
        return path;
    }
    // Grace notes and chords take their main style from the document options, not from the text
    // symbol's own record.
    case stetGrace:
        return CreatePath_Grace_AtPos(g, P, Bounds, DocOptions_Current().NoteMainStyle_Default, E.bGraceIs8th,
                                      E.bGraceIsRight, E.GracePitches);
    case stetChord:
    {
        TZvk4NotePathes pathes;
        CreatePathes_Chord_AtPos(g, P, Bounds, pathes,
                                 TrecZvk4NoteStyleIndex::Create(DocOptions_Current().NoteMainStyle_Default,
                                                                E.ChordSubStyle),
                                 E.ChordPitches);
        return NotePathes_MergeToPath(pathes);
    }
    case stetBarNumber:
        CreatePath_FramedText(P, Bounds, false, path, FontUsage, E.BarNumber_FrameType, E.BarNumber_Text);
        return path;
    case stetRectangle:
        CreatePath_FrameRect(P, E.Rectangle_Size, path, false, Bounds, E.Rectangle_Corner);
        return path;
    case stetEllipse:
        CreatePath_EllipseRect(P, E.Ellipse_Size, path, false, Bounds);
        return path;
    case stetOverlay:
        CreatePath_FrameRect(P, E.Params_Overlay.ASize, path, false, Bounds, 0);
        return path;
    case stetInsideMeasure:
        // The label is set in fuText, whatever font usage the caller passed for the rest of the
        // text.
        CreatePath_InsideMeasure(P, Bounds, bOnlyCalc, path, fuText, E.InsideMeasure_Text, E.InsideMeasure_Length,
                                 E.InsideMeasure_type);
        return path;
    case stetChordName:
        CreatePath_ChordName(P, Bounds, bOnlyCalc, path, E.ChordName_Text);
        return path;
    case stetNoteWithCircle:
        CreatePath_NoteWithCircle(P, Bounds, path, E.NoteWithCircle_Text);
        return path;
    case stetScatterText:
        CreatePath_ScatterText(P, Bounds, path, FontUsage, E.ScatterText);
        return path;
    case stetMultiLines:
        CreatePath_MultiLinesText(P, Bounds, path, FontUsage, E.MultiLines_Str);
        return path;
    case stetLinesAndCurves:
    {
        // The parsed data is needed only during the call; the path and the bounds are what is
        // kept. The three cases after this one work the same way.
        TrecLinesAndCurvesData data;
        CreatePath_LinesAndCurves_AtPos(E.LinesAndCurves_Str, P, Bounds, path, bOnlyCalc, data);
        return path;
    }
    case stetBeatDrawing:
    {
        TrecBeatDrawingData data;
        CreatePath_BeatDrawing_AtPos(E.BeatDrawing_Str, P, Bounds, path, bOnlyCalc, data);
        return path;
    }
    case stetMelodyLines:
    {
        TrecMelodyLinesData data;
        CreatePath_MelodyLines_AtPos(E.MelodyLines_Str, P, Bounds, path, bOnlyCalc, data);
        return path;
    }
    case stetCustomTaoDi:
    {
        TrecCustomTaoDiData data;
        CreatePath_CustomTaoDi_AtPos(E.CustomTaoDi_Str, P, Bounds, path, bOnlyCalc, data);
        return path;
    }
    case stetTaoDiAuto:
    {
        // The glyph of the ocarina font, larger than the usage's size so the holes read.
        char16_t glyph = 0;
        // An unknown code or a missing graphics ends here even when only measuring, because the
        // bounds come from building the glyph's path.
        if (!TaoDiAuto_FromCode(E.TaoDiAuto_Str, glyph) || !g)
            return nullptr;
        bool bName = false, bStyle = false;
        const PGPFont font = TQXGDIPlusFont::CreateFont_Detail(
            QString::fromUtf16(cZvk4TaoDiFontFamily), cTaoDiAutoSizeCoef * FontUsage_GetFontSize(FontUsage),
            FontStyleRegular, UnitMillimeter, false, bName, bStyle);
        // The glyph is given up unless the call has also set bName, so the code never draws it
        // with a font for which that flag stayed false.
        if (!font || !bName)
            return nullptr;
        path = TQXGDIPlusPath::CreateTextPath_2(g, font, QString(QChar(glyph)), P, rpLeftMiddle, Bounds);
        return bOnlyCalc ? nullptr : path;
    }
    case stetWaveLine:
        CreatePath_GeneralLine_Wave(DocOptions_Current().GetNormalStyleDigitSize(), P, E.WaveLine_AType, path,
                                    bOnlyCalc, Bounds, false, false, false, E.WaveLine_bVert, E.WaveLine_Length);
        return path;
    case stetSolidLine:
        CreatePath_GeneralLine_Solid(DocOptions_Current().GetNormalStyleDigitSize(), P, E.SolidLine_bVert, path,
                                     bOnlyCalc, Bounds, false, false, E.SolidLine_Length);
        return path;
    case stetGeneralLine:
    {
        // The full bracket types have both hooks; the half ones lose theirs under a label at that end.
        const bool bNoText = E.GeneralLine_Text.isEmpty();
        // A left half bracket with a label at fztpStart gets no hook at all, while the same
        // bracket with its label at the other end keeps the left one. Types not listed in the
        // switch have no hooks.
        bool bLeftHook = false, bRightHook = false;
        switch (E.GeneralLine_Type)
        {
        case gltDashedFangZi_Full:
        case gltSolidFangZi_Full:
            bLeftHook = bRightHook = true;
            break;
        case gltDashedFangZi_Left:
        case gltSolidFangZi_Left:
            bLeftHook = bNoText || E.GeneralLine_TextPos != fztpStart;
            break;
        case gltDashedFangZi_Right:
        case gltSolidFangZi_Right:
            bRightHook = bNoText || E.GeneralLine_TextPos != fztpEnd;
            break;
        default:
            break;
        }
        CreatePath_GeneralLine(DocOptions_Current().GetNormalStyleDigitSize(), P, E.GeneralLine_Type, path, bOnlyCalc,
                               Bounds, E.GeneralLine_bFangZiIsDown, E.GeneralLine_TextPos, E.GeneralLine_Text,
                               bRightHook, bLeftHook, E.GeneralLine_bVert, E.GeneralLine_Length);
        return path;
    }
    case stetArc:
        CreatePath_ArcFigure(P, E.Arc_Style, Bounds, path, E.Arc_Length);
        return path;
    // An unknown type yields no path and zero bounds, so the layout passes over it without moving
    // the cursor.
    default:
        return nullptr;
    }
}

} // namespace

// --- the symbol -----------------------------------------------------------------

TZvk4SymbolText::TZvk4SymbolText(const TrecZvk4SymbolText& ARec)
{
    CreateFromRec(&ARec);
}

// APSymbolRec must not be null and must point to a TrecZvk4SymbolText: it is dereferenced at once
// and the cast does not check the type.
void TZvk4SymbolText::SymbolRec_CopyFrom(const void* APSymbolRec)
{
    SymbolRec = *static_cast<const TrecZvk4SymbolText*>(APSymbolRec);
}

void TZvk4SymbolText::BuildElements()
{
    AddElementsFromSymbolPathes(GetPathes(SymbolRec));
}

// The text is parsed again on each call, so the answer follows SymbolRec.Text_ABC without any
// stored copy.
TrecZvk5MeterAndKeyAndTempo TZvk4SymbolText::GetMeterAndKeyAndTempo() const
{
    return ABC_SymbolKeyAndMeters_GetMeterAndKeyAndTempo(SymbolRec.Text_ABC);
}

TGPRectF TZvk4SymbolText::GetBounds(const TrecZvk4SymbolText& ARec)
{
    const float H = ARec.NoteStyleIndex.GetDigitSize().Height;
    TGPRectF bounds;
    bool bKeyEtc = false;
    // The text is centred on the middle of a digit standing on the origin: a digit height of 4
    // puts the line at y = -2. GetPathes must use the same point and font usage, or the measured
    // box would not fit the figure.
    CreatePath_Text_FromABCText(ARec.Text_ABC, TGPPointF(0.0f, -H / 2.0f), ARec.FontUsage, bounds, bKeyEtc, true);
    return bounds;
}

TZvk4SymbolPathItems TZvk4SymbolText::GetPathes(const TrecZvk4SymbolText& ARec)
{
    TZvk4SymbolPathItems pathes;
    const float H = ARec.NoteStyleIndex.GetDigitSize().Height;
    TGPRectF bounds;
    bool bKeyEtc = false;
    const PGPGraphicsPath path = CreatePath_Text_FromABCText_WithHashCache(ARec.Text_ABC, TGPPointF(0.0f, -H / 2.0f),
                                                                           ARec.FontUsage, bounds, bKeyEtc, false);
    if (path)
        SymbolPathes_SetFill(path, pathes);
    return pathes;
}

PGPGraphicsPath TZvk4SymbolText::CreatePath_Text_FromElementArray(const TZvk4TextElementArray& ElementArray,
                                                                  const TGPPointF& Pt_LeftMiddle,
                                                                  TZvk4FontUsage FontUsage, TGPRectF& Bounds,
                                                                  bool bOnlyCalc)
{
    // The box starts at the point, so that leading blanks widen it from there and not from the
    // origin of the page.
    Bounds = TGPRectF(Pt_LeftMiddle.X, Pt_LeftMiddle.Y, 0.0f, 0.0f);
    // Measuring returns null by design, with the result in Bounds. When drawing, the path exists
    // from the start, so elements that draw nothing leave it empty rather than null.
    PGPGraphicsPath result = bOnlyCalc ? nullptr : IGPGraphicsPath::Create(FillModeAlternate);
    float x = Pt_LeftMiddle.X;
    const float y = Pt_LeftMiddle.Y;
    const float quarterEm = FontUsage_GetFontSize(FontUsage) / 4.0f;
    for (const TRecZvk4TextElement& element : ElementArray)
    {
        if (element.aType == stetInvalid)
            continue;
        if (element.aType == stetWhiteSpace || element.aType == stetGap)
        {
            // A gap carries its own width, while blanks count a quarter of the font size each: 3
            // blanks at size 4 are 3 wide. A figure of width 5 after them starts at 3, and the box
            // runs from 0 to 8.
            const float width = element.aType == stetGap ? element.Gap : float(element.WhiteSpaceCount) * quarterEm;
            x += width;
            Bounds.Width += width;
            // A box holding only blanks has no height yet; the small one gives it an area, so the
            // width gained so far counts when figures are joined to it.
            if (Symbol_RectIsEmptyArea(Bounds))
                Bounds.Height = 0.1f;
            continue;
        }
        TGPRectF elementBounds;
        const PGPGraphicsPath elementPath = CreatePath_Element(element, TGPPointF(x, y), FontUsage, elementBounds,
                                                               bOnlyCalc);
        // A figure that drew nothing leaves the cursor where it was.
        if (!(elementBounds.Width > 0.0f) && !(elementBounds.Height > 0.0f))
            continue;
        x = elementBounds.GetRight();
        // A straight drawing may be flat: it still widens the text.
        TGPRectF united = elementBounds;
        // A horizontal line at y = -2 becomes a strip from -2.005 to -1.995 for the union only.
        // The cursor has already moved by the true bounds, so the padding does not add up along
        // the text.
        if (!(united.Height > 0.0f))
            united = TGPRectF(united.X, united.Y - 0.005f, united.Width, 0.01f);
        else if (!(united.Width > 0.0f))
            united = TGPRectF(united.X - 0.005f, united.Y, 0.01f, united.Height);
        RectF_UnionWith(Bounds, united, false, false);
        if (!bOnlyCalc && elementPath)
            TQXGDIPlusPath::PathAdd(result, elementPath, false, true);
    }
    return result;
}

PGPGraphicsPath TZvk4SymbolText::CreatePath_Text_FromABCText(const QString& Text_ABC, const TGPPointF& Pt_LeftMiddle,
                                                             TZvk4FontUsage FontUsage, TGPRectF& Bounds,
                                                             bool& bElementsIncludeMeterAndKeyAndTempo, bool bOnlyCalc)
{
    // Both outputs are reset before parsing, so a text that cannot be parsed returns null with
    // zero bounds and a false flag.
    Bounds = TGPRectF();
    bElementsIncludeMeterAndKeyAndTempo = false;
    TrecZvk4ABCParseInfo_Text info;
    int endPos = -1;
    if (!ABC_SymbolText_Parse(Text_ABC, TQXRange(0, Text_ABC.size()), false, endPos, info))
        return nullptr;
    const TZvk4TextElementArray elements = info.GetElementArray();
    // The flag records what the text contains, not what was drawn: a key, meter or tempo sets it
    // even if its figure turns out empty.
    for (const TRecZvk4TextElement& element : elements)
        if (element.aType == stetKeyAndMeters || element.aType == stetTempo)
            bElementsIncludeMeterAndKeyAndTempo = true;
    return CreatePath_Text_FromElementArray(elements, Pt_LeftMiddle, FontUsage, Bounds, bOnlyCalc);
}

// An empty key means that text caching is off. The text abc at (0, -2.5) with usage number 3, when
// drawing, gives abc+0.00,-2.50+3+0. Positions are rounded to two decimals, so points closer than
// that can share an entry. The key names the usage and not the font behind it, so an entry holds
// only while that font stays the same.
QString TZvk4SymbolText::TextPathCache_Key(const QString& Text_ABC, const TGPPointF& Pt_LeftMiddle,
                                           TZvk4FontUsage FontUsage, bool bOnlyCalc)
{
    if (!References_Current().HashCacheOptions.EnableText())
        return QString();
    return Text_ABC + QLatin1Char('+') + QString::number(double(Pt_LeftMiddle.X), 'f', 2) + QLatin1Char(',') +
           QString::number(double(Pt_LeftMiddle.Y), 'f', 2) + QLatin1Char('+') + QString::number(int(FontUsage)) +
           QLatin1Char('+') + QString::number(bOnlyCalc ? 1 : 0);
}

PGPGraphicsPath TZvk4SymbolText::CreatePath_Text_FromABCText_WithHashCache(const QString& Text_ABC,
                                                                           const TGPPointF& Pt_LeftMiddle,
                                                                           TZvk4FontUsage FontUsage, TGPRectF& Bounds,
                                                                           bool& bElementsIncludeMeterAndKeyAndTempo,
                                                                           bool bOnlyCalc)
{
    // The measuring flag is part of the key, so an entry without a path, made by measuring, cannot
    // be returned to a caller that wants to draw.
    const QString key = TextPathCache_Key(Text_ABC, Pt_LeftMiddle, FontUsage, bOnlyCalc);
    if (key.isEmpty())
        return CreatePath_Text_FromABCText(Text_ABC, Pt_LeftMiddle, FontUsage, Bounds,
                                           bElementsIncludeMeterAndKeyAndTempo, bOnlyCalc);
    TrecCachedDicItem_Text item;
    if (TextPathCache_TryGet(key, item))
    {
        // The flag and the bounds have to come from the entry as well, because a hit skips the
        // parsing that would set them.
        Bounds = item.Bounds;
        bElementsIncludeMeterAndKeyAndTempo = item.bElementsIncludeMeterAndKeyAndTempo;
        return item.Path;
    }
    const PGPGraphicsPath path = CreatePath_Text_FromABCText(Text_ABC, Pt_LeftMiddle, FontUsage, Bounds,
                                                             bElementsIncludeMeterAndKeyAndTempo, bOnlyCalc);
    // The cache stores a clone, so the path returned below belongs to the caller alone.
    TextPathCache_Add(key, TrecCachedDicItem_Text{path, Bounds, bElementsIncludeMeterAndKeyAndTempo});
    return path;
}

// Parses as CreatePath_Text_FromABCText does but draws nothing; a text that fails to parse gives
// an empty array.
TZvk4TextElementArray TZvk4SymbolText::GetElementArray_FromABCText(const QString& Text_ABC)
{
    TrecZvk4ABCParseInfo_Text info;
    int endPos = -1;
    if (!ABC_SymbolText_Parse(Text_ABC, TQXRange(0, Text_ABC.size()), false, endPos, info))
        return TZvk4TextElementArray();
    return info.GetElementArray();
}

// Number 12 with frame type 1 and stroke width 0 gives {bny:12,1,0.00}. The number is inserted
// unescaped, so it must not contain a comma or a brace.
QString TZvk4SymbolText::GetABCText_BarNumber_ForGeneral(const QString& strBarNumber, int AFrameType,
                                                         float AFrameStrokeWidth)
{
    return QStringLiteral("{bny:") + strBarNumber + QLatin1Char(',') + QString::number(AFrameType) +
           QLatin1Char(',') + QString::number(double(AFrameStrokeWidth), 'f', 2) + QLatin1Char('}');
}

QString TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(int intBarNumber, int AFrameType, int MinDigitCount)
{
    // Widening to 64 bits comes before the absolute value, since the smallest int has no positive
    // counterpart in 32 bits.
    QString digits = QString::number(std::abs(qint64(intBarNumber)));
    // The zeros are added before the sign, so the sign does not count as a digit: with a minimum
    // of 3, 7 becomes 007 and -7 becomes -007. Longer numbers are not cut.
    if (digits.size() < MinDigitCount)
        digits = QString(MinDigitCount - digits.size(), QLatin1Char('0')) + digits;
    if (intBarNumber < 0)
        digits.prepend(QLatin1Char('-'));
    return GetABCText_BarNumber_ForGeneral(digits, AFrameType, 0.0f);
}

QString TZvk4SymbolText::GetABCText_BeatDrawing(const TrecBeatDrawingData& Data)
{
    return Data.ToABCText();
}

QString TZvk4SymbolText::GetABCText_LinesAndCurves(const TrecLinesAndCurvesData& Data)
{
    return Data.ToABCText();
}

QString TZvk4SymbolText::GetABCText_PureNote(const TrecZvk4MusicPureNote& APureNote)
{
    return APureNote.ToABCText(true);
}

QString TZvk4SymbolText::GetABCText_ScatterText(float ALength, const QStringList& AStrings)
{
    QStringList lines;
    // Each string is escaped before joining, so a semicolon inside a string cannot be taken for
    // the separator. Strings a and b with length 12 give {sct:12.0,a;b}.
    for (const QString& line : AStrings)
        lines.append(ABC_EscapeChars(line, QStringLiteral(",;{}\"")));
    QString field = lines.join(QLatin1Char(';'));
    // Blanks at the ends of the field would be trimmed away by the reader.
    const QString blank = ABC_EscapeChars(QStringLiteral(" "), QStringLiteral(" "));
    // Only the outermost blank at each end is replaced; it shields any blanks further in.
    if (field.startsWith(QLatin1Char(' ')))
        field.replace(0, 1, blank);
    if (field.endsWith(QLatin1Char(' ')))
        field.replace(field.size() - 1, 1, blank);
    return QStringLiteral("{sct:") + QString::number(double(ALength), 'f', 1) + QLatin1Char(',') + field +
           QLatin1Char('}');
}

QString TZvk4SymbolText::GetABCText_GeneralLine(TZvk4GeneralLineType AType, bool bVert, float ALength,
                                                const QString& AText, TZvk4FangZiTextPos ATextPos,
                                                bool AbFangZiIsDown)
{
    // A horizontal line of type number 1, length 20, without text, at position number 0 and not
    // down gives {glh:1,20.0,,0,False}; an empty text keeps its commas, so the later fields stay
    // in place. The type and the position are written as enum numbers, so renumbering those enums
    // would change the meaning of texts already written.
    return QStringLiteral("{") + (bVert ? QStringLiteral("glv:") : QStringLiteral("glh:")) +
           QString::number(int(AType)) + QLatin1Char(',') + QString::number(double(ALength), 'f', 1) +
           QLatin1Char(',') + ABC_EscapeChars(AText, QStringLiteral(",{}\"")) + QLatin1Char(',') +
           QString::number(int(ATextPos)) + QLatin1Char(',') +
           (AbFangZiIsDown ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char('}');
}
