/*
 * Draws a rich text from its record and answers which kind of text it is. A plain filled text
 * takes its figure from a cache shared by all symbols with the same font usage and text; other
 * texts have the record make their paths for each symbol. Building also measures the text, and
 * those bounds serve CalcBounds until another record is copied in. The kind queries forward to the
 * record, but line kinds take their direction from the symbol's bounds.
 */
#include "symbols/TZvk4SymbolAttachText.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecBeatDrawingData.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/ZvkTextElementFigures.h"

#include "abcscanner/ZvkABCCachedDics.h"

#include <QHash>

namespace
{

// The filled figure of an untransformed text, centred on its place, by font usage and text: the
// symbols of one text hold its path, which never changes, with its ink box known. Emptied with
// the text-path cache it is made from.
struct TAttachTextFigure
{
    // Shared by the symbols of one text, so it must not be moved or transformed in place; null
    // when the text draws nothing.
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    TGPRectF InkBox;
    // Kept with the figure so that a cache hit reports the same flag as a fresh layout.
    bool bIncludeMeterAndKeyAndTempo = false;
};

constexpr int cMaxFigures = 4096;

QHash<QString, TAttachTextFigure>& Figures()
{
    // A local static exists from its first use on, whatever the order in which the program's
    // static objects are set up.
    static QHash<QString, TAttachTextFigure> Dic;
    return Dic;
}

// The hooks just empty the dictionary, since a lost figure is made again when next asked for.
const int gFiguresHandle = ABC_CachedDics_Register(
    TrecZvk4CachedDicHooks{nullptr, [] { Figures().clear(); }, [] { Figures().clear(); }, false});

// False for texts drawn otherwise (transformed, stroked, or several items) and when texts are
// not cached.
bool GetFigure(const TrecZvk4SymbolAttachText& ARec, TAttachTextFigure& AFigure)
{
    (void)gFiguresHandle;
    float PenWidth = 0.0f;
    bool bDashed = false;
    if (!References_Current().HashCacheOptions.EnableText() || !ARec.Transform.IsDefault() ||
        ARec.IsStroke(PenWidth, bDashed))
        return false;
    // Font usage 2 with the text abc gives the key 2+abc; the number ends at the first plus, so
    // different pairs cannot share a key.
    const QString Key = QString::number(int(ARec.FontUsage)) + QLatin1Char('+') + ARec.Text_ABC;
    QHash<QString, TAttachTextFigure>& Dic = Figures();
    const auto it = Dic.constFind(Key);
    if (it != Dic.constEnd())
    {
        AFigure = *it;
        return true;
    }
    TAttachTextFigure Made;
    const TZvk4SymbolPathItems Items = ARec.GetPathes(Made.bIncludeMeterAndKeyAndTempo, &Made.Bounds);
    // AFigure stays untouched and nothing is cached; BuildElements then has the record make the
    // paths again.
    if (Items.size() > 1 || (Items.size() == 1 && Items[0].IsStroke()))
        return false;
    // A text without items passes as well and is cached with a null path, so its bounds need not
    // be measured again.
    if (Items.size() == 1 && Items[0].APath)
    {
        Made.Path = Items[0].APath;
        Made.InkBox = Made.Path->GetBounds();
    }
    // At 4096 figures the whole dictionary is dropped rather than single entries, which needs no
    // record of use.
    if (Dic.size() >= cMaxFigures)
        Dic.clear();
    Dic.insert(Key, Made);
    AFigure = Made;
    return true;
}

} // namespace

TZvk4SymbolAttachText::TZvk4SymbolAttachText(const TrecZvk4SymbolAttachText& ARec)
{
    CreateFromRec(ARec);
}

bool TZvk4SymbolAttachText::GetRecordColor(TGPColor& AColor) const
{
    AColor = FRec.GetColor();
    return true;
}

TGPRectF TZvk4SymbolAttachText::CalcBounds()
{
    return FbBuiltBounds ? FBuiltBounds : FRec.GetBounds();
}

void TZvk4SymbolAttachText::SymbolRec_CopyFrom(const void* APSymbolRec)
{
    TZvk4SymbolWithRec<TrecZvk4SymbolAttachText>::SymbolRec_CopyFrom(APSymbolRec);
    // The measured bounds belong to the former record; without this CalcBounds would go on
    // returning them.
    FbBuiltBounds = false;
}

void TZvk4SymbolAttachText::BuildElements()
{
    bool bKeyEtc = false;
    TGPRectF LayoutBounds;
    TAttachTextFigure Figure;
    if (GetFigure(FRec, Figure))
    {
        // A null path adds no element, but the bounds and the flag below are still taken over.
        if (Figure.Path)
            AddElement(std::make_unique<TZvk4SymbolElementFillPath>(Figure.Path, Figure.InkBox));
        LayoutBounds = Figure.Bounds;
        bKeyEtc = Figure.bIncludeMeterAndKeyAndTempo;
    }
    else
        AddElementsFromSymbolPathes(FRec.GetPathes(bKeyEtc, &LayoutBounds));
    CalcInfo.bElementsIncludeMeterAndKeyAndTempo_WhenAttachText = bKeyEtc;
    SetHideLevel(FRec.bHide ? TrecSymbolHideLevel::CreateAll() : TrecSymbolHideLevel::CreateNone());
    // The layout just made measures the text as the record's bounds would.
    FBuiltBounds = LayoutBounds;
    FbBuiltBounds = true;
    // For this kind of text the ink box replaces the layout bounds, so the elements must have been
    // added before.
    if (ApplicationOptions_Current().General.bDetectFireSpider && FRec.IsFireSpider())
        FBuiltBounds = BlackBox();
    // Comes last, so that the cached bounds get the final value and not the layout bounds replaced
    // above.
    SetCachedBounds(FBuiltBounds);
}

bool TZvk4SymbolAttachText::IsComplexPlaySymbol() const
{
    TrecComplexPlay cp;
    return FRec.IsComplexPlay(cp);
}

bool TZvk4SymbolAttachText::IsTempoChangeSymbol() const
{
    float tempo = 0.0f;
    TZvk4TempoIsType type = tit4th;
    return FRec.IsTempo(tempo, type);
}

bool TZvk4SymbolAttachText::BoundsAreVert() const
{
    // Bounds() is not const, hence the cast.
    return RectF_IsVert(const_cast<TZvk4SymbolAttachText*>(this)->Bounds());
}

bool TZvk4SymbolAttachText::IsGeneralLine(TZvk4GeneralLineType& AType, bool& AbVert, float& ALength, QString& AText,
                                          TZvk4FangZiTextPos& ATextPos, bool& AbFangZiIsDown) const
{
    const bool Result = FRec.IsGeneralLine(AType, AbVert, ALength, AText, ATextPos, AbFangZiIsDown);
    AbVert = BoundsAreVert();
    return Result;
}

bool TZvk4SymbolAttachText::IsSolidLine(bool& AbVert, float& ALength) const
{
    const bool Result = FRec.IsSolidLine(AbVert, ALength);
    AbVert = BoundsAreVert();
    return Result;
}

bool TZvk4SymbolAttachText::IsWaveLine(bool& AbVert, float& ALength, int& AType) const
{
    const bool Result = FRec.IsWaveLine(AbVert, ALength, AType);
    AbVert = BoundsAreVert();
    return Result;
}

bool TZvk4SymbolAttachText::IsScatterText(float& ALength, QStringList& AStrings) const
{
    // ALength is replaced after a positive answer alone, unlike the vertical flag of the line
    // kinds, which is written either way.
    if (!FRec.IsScatterText(ALength, AStrings))
        return false;
    ALength = const_cast<TZvk4SymbolAttachText*>(this)->Bounds().Width;
    return true;
}

bool TZvk4SymbolAttachText::IsLineSymbol(bool& bVert) const
{
    bVert = false;
    float length = 0.0f;
    int type = 0;
    QString text;
    // When both tests fail, bVert still holds the direction of the bounds, not false.
    if (IsWaveLine(bVert, length, type) || IsSolidLine(bVert, length))
        return true;
    TZvk4GeneralLineType lineType = gltSolidLine;
    TZvk4FangZiTextPos textPos = fztpStart;
    bool bDown = false;
    if (IsGeneralLine(lineType, bVert, length, text, textPos, bDown))
        return true;
    // The failed line tests above have set bVert from the bounds; the kinds below have no
    // direction and answer false.
    bVert = false;
    TGPSizeF size;
    bool bDashed = false;
    bool bSolid = false;
    float strokeWidth = 0.0f;
    int corner = 0;
    // A solid rectangle is a filled area and does not count as a line.
    if (IsRectangle(size, bDashed, strokeWidth, corner, bSolid) && !bSolid)
        return true;
    int style = 0;
    if (IsArc(length, style) || IsInsideMeasure(type, length, text))
        return true;
    QStringList lines;
    // Asks the record directly, as the length is dropped here and the symbol's bounds are not
    // needed.
    if (FRec.IsScatterText(length, lines))
        return true;
    TrecBeatDrawingData beat;
    return IsBeatDrawing(beat);
}

PGPGraphicsPath TZvk4SymbolAttachText::CreateChordNameBackingPath() const
{
    QString Text;
    if (!FRec.IsChordName(Text))
        return nullptr;
    TGPRectF Bounds;
    PGPGraphicsPath Path;
    CreatePath_ChordName(TGPPointF(0.0f, 0.0f), Bounds, false, Path, Text);
    if (!Path)
        return nullptr;
    // Centres the name on its place: a width of 40 moves the path 20 to the left. This must
    // precede the transform, so that turning or scaling acts about the centre.
    TQXGDIPlusPath::PathTranslate(Path, -Bounds.Width / 2.0f, 0.0f);
    if (!FRec.Transform.IsDefault())
    {
        const PGPMatrix m = FRec.Transform.GetMatrix();
        TQXGDIPlusPath::PathTransform(Path, m.get());
    }
    return Path;
}
