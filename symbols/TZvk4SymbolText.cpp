#include "symbols/TZvk4SymbolText.h"

#include "document/scanner/ZvkABCCachedDics.h"
#include "symbols/ZvkABCSymbolText.h"
#include "document/scanner/ZvkABCTextUtils.h"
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
#include "symbols/TZvk4SymbolMeter.h"
#include "symbols/TrecZvk4PureNote.h"
#include "symbols/ZvkSymbolKeySignature.h"
#include "symbols/ZvkSymbolNote.h"

#include <QHash>

#include <cmath>

// --- text-path cache -----------------------------------------------------------

namespace
{

QHash<QString, TrecCachedDicItem_Text>& Cache()
{
    static QHash<QString, TrecCachedDicItem_Text> cache;
    return cache;
}

const int gTextCacheHandle = ABC_CachedDics_Register(
    TrecZvk4CachedDicHooks{TextPathCache_Create, TextPathCache_Free, TextPathCache_Clear, false});

TrecCachedDicItem_Text CopyOf(const TrecCachedDicItem_Text& AItem)
{
    return TrecCachedDicItem_Text{TQXGDIPlusPath::PathClone(AItem.Path), AItem.Bounds,
                                  AItem.bElementsIncludeMeterAndKeyAndTempo};
}

} // namespace

void TextPathCache_Create()
{
    (void)gTextCacheHandle;
    Cache();
}

void TextPathCache_Free()
{
    Cache().clear();
}

void TextPathCache_Clear()
{
    Cache().clear();
}

void TextPathCache_Add(const QString& Key, const TrecCachedDicItem_Text& Value)
{
    if (Key.isEmpty() || Cache().contains(Key))
        return;
    Cache().insert(Key, CopyOf(Value));
}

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

constexpr float cFrameMargin = 0.7f;
constexpr float cFrameThickness = 0.2f;

bool HasArea(const TGPRectF& R)
{
    return !Symbol_RectIsEmptyArea(R);
}

// The key, then each meter one digit width further, centred on Pt.Y from Pt.X, scaled about Pt.
PGPGraphicsPath CreatePath_KeyAndMeters(const TrecZvk4KeyAndMeters& AKeyAndMeters, const TGPPointF& Pt,
                                        TGPRectF& Bounds, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    PGPGraphicsPath path = IGPGraphicsPath::Create(FillModeAlternate);
    const float W = GetNormalDigitSize().Width;
    float x = 0.0f;
    float centerY = 0.0f;
    bool bAny = false;
    if (AKeyAndMeters.Key.IsValid())
    {
        TrecZvk4SymbolKeySignature keyRec;
        InitializeSymbolRecKeySignature(keyRec, AKeyAndMeters.Key, 1.0f);
        TGPRectF keyBounds;
        float keyCenterY = 0.0f;
        const PGPGraphicsPath keyPath = CreatePath_KeySignature(keyRec, keyBounds, keyCenterY, false);
        if (HasArea(keyBounds))
        {
            TQXGDIPlusPath::PathAdd(path, keyPath, false, true);
            Bounds = keyBounds;
            centerY = keyCenterY;
            bAny = true;
            x += keyBounds.GetRight() + W * keyRec.Scale;
        }
    }
    for (const TrecZvk4Meter& meter : AKeyAndMeters.Meters)
    {
        TrecZvk4SymbolMeter meterRec;
        meterRec.SetToDefault();
        meterRec.Meter = meter;
        meterRec.Scale = 1.0f;
        TGPRectF meterBounds;
        float meterCenterY = 0.0f;
        const PGPGraphicsPath meterPath = TZvk4SymbolMeter::CreatePath_Meter(&meterRec, meterBounds, meterCenterY, false);
        if (!HasArea(meterBounds))
            continue;
        TQXGDIPlusPath::PathTranslate(meterPath, x, 0.0f);
        meterBounds.X += x;
        TQXGDIPlusPath::PathAdd(path, meterPath, false, true);
        RectF_UnionWith(Bounds, meterBounds, false, false);
        if (!bAny)
            centerY = meterCenterY;
        bAny = true;
        x = meterBounds.GetRight() + W * meterRec.Scale;
    }
    if (!bAny)
    {
        Bounds = TGPRectF();
        return nullptr;
    }
    const TGPPointF delta(Pt.X - Bounds.X, Pt.Y - centerY);
    TQXGDIPlusPath::PathTranslate_WithBounds(path, delta, Bounds);
    const float s = ApplicationOptions_Current().General.ScaleForKeyAndMeter;
    TQXGDIPlusPath::PathScaleAt_WithBounds(path, s, s, Pt, Bounds);
    return bOnlyCalc ? nullptr : path;
}

// "{w,h}" with both numbers above 0.
bool ParseFrameSizeText(const QString& AText, TGPSizeF& ASize)
{
    const QString t = AText.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('{')) || !t.endsWith(QLatin1Char('}')))
        return false;
    const QStringList parts = t.mid(1, t.size() - 2).split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    const float w = parts[0].trimmed().toFloat(&ok1), h = parts[1].trimmed().toFloat(&ok2);
    if (!ok1 || !ok2 || !(w > 0.0f) || !(h > 0.0f))
        return false;
    ASize = TGPSizeF(w, h);
    return true;
}

// A text in a frame (bar numbers, complex-play marks), its text's left-bottom near P.
PGPGraphicsPath CreatePath_FramedText(const TGPPointF& P, TGPRectF& Bounds, bool bOnlyCalc, TZvk4FontUsage FontUsage,
                                      int AFrameType, const QString& AText)
{
    Bounds = TGPRectF();
    TGPSizeF frameSize;
    if (ParseFrameSizeText(AText, frameSize))
    {
        Bounds = TGPRectF(P.X, P.Y - frameSize.Height, frameSize.Width, frameSize.Height);
        if (bOnlyCalc)
            return nullptr;
        if (AFrameType >= 0 && AFrameType <= 5)
            return TQXGDIPlusPath::CreateRoundedRectWithThickness(Bounds, cFrameThickness, AFrameType, 0.0f);
        return IGPGraphicsPath::Create(FillModeAlternate);
    }
    QString text = AText;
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
    FontUsage_GetCachedTextPath_AtPos(FontUsage, text, TGPPointF(P.X + cFrameMargin, P.Y), textPath, false, textBox,
                                      rpLeftBottom);
    if (!HasArea(textBox))
        return nullptr;
    Bounds = TGPRectF(textBox.X - cFrameMargin, textBox.Y, textBox.Width + 2.0f * cFrameMargin, textBox.Height);
    if ((AFrameType == 5 || AFrameType == 11) && Bounds.Height > Bounds.Width)
    {
        const float cx = textBox.X + textBox.Width / 2.0f;
        Bounds = TGPRectF(cx - Bounds.Height / 2.0f, Bounds.Y, Bounds.Height, Bounds.Height);
    }
    if (bOnlyCalc)
        return nullptr;
    PGPGraphicsPath path;
    if (AFrameType >= 0 && AFrameType <= 5)
        path = TQXGDIPlusPath::CreateRoundedRectWithThickness(Bounds, cFrameThickness, AFrameType, 0.0f);
    else if (AFrameType >= 6 && AFrameType <= 11)
    {
        path = TQXGDIPlusPath::CreateRoundedRectWithoutThickness(Bounds, AFrameType - 6);
        if (path)
            TQXGDIPlusPath::PathWiden_Dashed(path, cFrameThickness, DocOptions_GetDestGraphics(), 4.5f, 3.4f);
    }
    else if (AFrameType >= 12 && AFrameType <= 17)
    {
        path = TQXGDIPlusPath::CreateRoundedRectWithoutThickness(Bounds, AFrameType - 12);
        if (path)
        {
            TQXGDIPlusPath::Path_ReverseAndAddAndClose(path, textPath, false);
            return path;
        }
    }
    if (!path)
        path = IGPGraphicsPath::Create(FillModeAlternate);
    TQXGDIPlusPath::PathAdd(path, textPath, false, true);
    return path;
}

PGPGraphicsPath CreatePath_FrameRect(const TGPPointF& P, const TGPSizeF& ASize, TGPRectF& Bounds, int AFrameType)
{
    Bounds = TGPRectF();
    if (!(ASize.Width > 0.0f) || !(ASize.Height > 0.0f))
        return nullptr;
    Bounds = TGPRectF(P.X, P.Y, ASize.Width, ASize.Height);
    return TQXGDIPlusPath::CreateRoundedRectWithoutThickness(Bounds, AFrameType > 3 || AFrameType < 0 ? 0 : AFrameType);
}

PGPGraphicsPath CreatePath_EllipseRect(const TGPPointF& P, const TGPSizeF& ASize, TGPRectF& Bounds)
{
    Bounds = TGPRectF();
    if (!(ASize.Width > 0.0f) || !(ASize.Height > 0.0f))
        return nullptr;
    Bounds = TGPRectF(P.X, P.Y, ASize.Width, ASize.Height);
    return TQXGDIPlusPath::CreateEllispe(Bounds);
}

// The figure of one drawing element at P; nullptr path (and zero bounds) when it draws nothing.
PGPGraphicsPath CreatePath_Element(const TRecZvk4TextElement& E, const TGPPointF& P, TZvk4FontUsage FontUsage,
                                   TGPRectF& Bounds, bool bOnlyCalc)
{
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
        TrecZvk4PureNote note;
        note.SetToDefault();
        note.MusicNote = E.PureNote;
        TZvk4NotePathes pathes;
        PureNote_CreatePathes_AtPos(g, note, P, bOnlyCalc, pathes, Bounds);
        return bOnlyCalc ? nullptr : NotePathes_MergeToPath(pathes);
    }
    case stetTempo:
    {
        float centerY = 0.0f;
        return CreatePath_Tempo(E.TempoIsType, P, Bounds, E.Tempo, centerY, bOnlyCalc);
    }
    case stetComplexPlay:
    {
        path = CreatePath_FramedText(P, Bounds, false, FontUsage, 7, E.ComplexPlay.ToHMIText());
        const TGPPointF leftBottom(Bounds.X, Bounds.GetBottom());
        TQXGDIPlusPath::PathScaleAt_WithBounds(path, 0.5f, 0.5f, leftBottom, Bounds);
        if (!path)
            Bounds = TGPRectF(leftBottom.X + (Bounds.X - leftBottom.X) * 0.5f,
                              leftBottom.Y + (Bounds.Y - leftBottom.Y) * 0.5f, Bounds.Width * 0.5f,
                              Bounds.Height * 0.5f);
        return path;
    }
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
        return CreatePath_FramedText(P, Bounds, false, FontUsage, E.BarNumber_FrameType, E.BarNumber_Text);
    case stetRectangle:
        return CreatePath_FrameRect(P, E.Rectangle_Size, Bounds, E.Rectangle_Corner);
    case stetEllipse:
        return CreatePath_EllipseRect(P, E.Ellipse_Size, Bounds);
    case stetOverlay:
        return CreatePath_FrameRect(P, E.Params_Overlay.ASize, Bounds, 0);
    default:
        // Lines, arcs and the elaborate drawing commands have no figure here yet.
        return nullptr;
    }
}

} // namespace

// --- the symbol -----------------------------------------------------------------

TZvk4SymbolText::TZvk4SymbolText(const TrecZvk4SymbolText& ARec)
{
    CreateFromRec(&ARec);
}

void TZvk4SymbolText::SymbolRec_CopyFrom(const void* APSymbolRec)
{
    SymbolRec = *static_cast<const TrecZvk4SymbolText*>(APSymbolRec);
}

void TZvk4SymbolText::BuildElements()
{
    AddElementsFromSymbolPathes(GetPathes(SymbolRec));
}

TrecZvk5MeterAndKeyAndTempo TZvk4SymbolText::GetMeterAndKeyAndTempo() const
{
    return ABC_SymbolKeyAndMeters_GetMeterAndKeyAndTempo(SymbolRec.Text_ABC);
}

TGPRectF TZvk4SymbolText::GetBounds(const TrecZvk4SymbolText& ARec)
{
    const float H = ARec.NoteStyleIndex.GetDigitSize().Height;
    TGPRectF bounds;
    bool bKeyEtc = false;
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
            const float width = element.aType == stetGap ? element.Gap : float(element.WhiteSpaceCount) * quarterEm;
            x += width;
            Bounds.Width += width;
            if (Symbol_RectIsEmptyArea(Bounds))
                Bounds.Height = 0.1f;
            continue;
        }
        TGPRectF elementBounds;
        const PGPGraphicsPath elementPath = CreatePath_Element(element, TGPPointF(x, y), FontUsage, elementBounds,
                                                               bOnlyCalc);
        // A figure that drew nothing leaves the cursor where it was.
        if (!HasArea(elementBounds))
            continue;
        x = elementBounds.GetRight();
        RectF_UnionWith(Bounds, elementBounds, false, false);
        if (!bOnlyCalc && elementPath)
            TQXGDIPlusPath::PathAdd(result, elementPath, false, true);
    }
    return result;
}

PGPGraphicsPath TZvk4SymbolText::CreatePath_Text_FromABCText(const QString& Text_ABC, const TGPPointF& Pt_LeftMiddle,
                                                             TZvk4FontUsage FontUsage, TGPRectF& Bounds,
                                                             bool& bElementsIncludeMeterAndKeyAndTempo, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    bElementsIncludeMeterAndKeyAndTempo = false;
    TrecZvk4ABCParseInfo_Text info;
    int endPos = -1;
    if (!ABC_SymbolText_Parse(Text_ABC, TQXRange(0, Text_ABC.size()), false, endPos, info))
        return nullptr;
    const TZvk4TextElementArray elements = info.GetElementArray();
    for (const TRecZvk4TextElement& element : elements)
        if (element.aType == stetKeyAndMeters || element.aType == stetTempo)
            bElementsIncludeMeterAndKeyAndTempo = true;
    return CreatePath_Text_FromElementArray(elements, Pt_LeftMiddle, FontUsage, Bounds, bOnlyCalc);
}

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
    const QString key = TextPathCache_Key(Text_ABC, Pt_LeftMiddle, FontUsage, bOnlyCalc);
    if (key.isEmpty())
        return CreatePath_Text_FromABCText(Text_ABC, Pt_LeftMiddle, FontUsage, Bounds,
                                           bElementsIncludeMeterAndKeyAndTempo, bOnlyCalc);
    TrecCachedDicItem_Text item;
    if (TextPathCache_TryGet(key, item))
    {
        Bounds = item.Bounds;
        bElementsIncludeMeterAndKeyAndTempo = item.bElementsIncludeMeterAndKeyAndTempo;
        return item.Path;
    }
    const PGPGraphicsPath path = CreatePath_Text_FromABCText(Text_ABC, Pt_LeftMiddle, FontUsage, Bounds,
                                                             bElementsIncludeMeterAndKeyAndTempo, bOnlyCalc);
    TextPathCache_Add(key, TrecCachedDicItem_Text{path, Bounds, bElementsIncludeMeterAndKeyAndTempo});
    return path;
}

TZvk4TextElementArray TZvk4SymbolText::GetElementArray_FromABCText(const QString& Text_ABC)
{
    TrecZvk4ABCParseInfo_Text info;
    int endPos = -1;
    if (!ABC_SymbolText_Parse(Text_ABC, TQXRange(0, Text_ABC.size()), false, endPos, info))
        return TZvk4TextElementArray();
    return info.GetElementArray();
}

QString TZvk4SymbolText::GetABCText_BarNumber_ForGeneral(const QString& strBarNumber, int AFrameType,
                                                         float AFrameStrokeWidth)
{
    return QStringLiteral("{bny:") + strBarNumber + QLatin1Char(',') + QString::number(AFrameType) +
           QLatin1Char(',') + QString::number(double(AFrameStrokeWidth), 'f', 2) + QLatin1Char('}');
}

QString TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(int intBarNumber, int AFrameType, int MinDigitCount)
{
    QString digits = QString::number(std::abs(qint64(intBarNumber)));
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
