/*
 * Forwards font and text path requests, keyed by usage, to a table that is fetched anew through a
 * registered function on each call. FontUsage_SetTableSource has to run first; until then Table()
 * gives nullptr and the routines hand back empty results. Questions about family and size go
 * through FontUsage_GetFontInfoPtr, which falls back to the fuDefault item. The setters replace a
 * usage's font and then drop the paths cached for it, in that order. The function pointer is the
 * only state held here.
 */
#include "foundation/ZvkFontUsageRoutines.h"

#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPBrush.h"

namespace
{

IZvk4FontUsageTable* (*GTableSource)() = nullptr;

IZvk4FontUsageTable* Table()
{
    return GTableSource ? GTableSource() : nullptr;
}

bool IsUsage(TZvk4FontUsage AUsage)
{
    return int(AUsage) < cZvk4FontUsageCount;
}

// Run before the table is used, so that a caller without a table gets a null path and an empty
// box, not the values its variables held before.
void ClearResult(PGPGraphicsPath& Path, TGPRectF& Bounds)
{
    Path.reset();
    Bounds = TGPRectF();
}

} // namespace

void FontUsage_SetTableSource(IZvk4FontUsageTable* (*AGetTable)())
{
    GTableSource = AGetTable;
}

bool FontUsage_GetFont(TZvk4FontUsage AUsage, PGPFont& AFont)
{
    IZvk4FontUsageTable* const Fonts = Table();
    AFont = Fonts ? Fonts->GetFont(AUsage) : nullptr;
    return AFont != nullptr;
}

// FindYaHeiBold is a method of the table, so the table must be there before the usage is known;
// the font itself then comes by the ordinary route.
bool FontUsage_GetYaHeiBoldFont(PGPFont& AFont)
{
    IZvk4FontUsageTable* const Fonts = Table();
    if (!Fonts)
    {
        AFont.reset();
        return false;
    }
    return FontUsage_GetFont(Fonts->FindYaHeiBold(), AFont);
}

std::unique_ptr<QFont> FontUsage_CreateGDIFont(TZvk4FontUsage AUsage)
{
    PGPFont font;
    if (!FontUsage_GetFont(AUsage, font))
        return nullptr;
    return TQXGDIPlusFont::CreateGDIFontFromGDIPlusFont(font);
}

// A usage out of range gives nullptr, not the fuDefault item. The fallback item is returned
// without an IsAssigned test, so callers still have to check its Font and Family.
const TrecZvk4CachedFontInfoItem* FontUsage_GetFontInfoPtr(TZvk4FontUsage AUsage)
{
    IZvk4FontUsageTable* const Fonts = Table();
    if (!Fonts || !IsUsage(AUsage))
        return nullptr;
    const TrecZvk4CachedFontInfoItem* item = Fonts->GetFontInfoPtr(AUsage);
    if (item && item->IsAssigned())
        return item;
    return Fonts->GetFontInfoPtr(fuDefault);
}

QString FontUsage_GetFamilyName(TZvk4FontUsage AUsage)
{
    const TrecZvk4CachedFontInfoItem* item = FontUsage_GetFontInfoPtr(AUsage);
    return item ? item->FamilyName : QString();
}

PGPFontFamily FontUsage_GetFamily(TZvk4FontUsage AUsage)
{
    const TrecZvk4CachedFontInfoItem* item = FontUsage_GetFontInfoPtr(AUsage);
    return item ? item->Family : nullptr;
}

float FontUsage_GetFontSize(TZvk4FontUsage AUsage)
{
    const TrecZvk4CachedFontInfoItem* item = FontUsage_GetFontInfoPtr(AUsage);
    // The item alone is not enough: a fallback item can come back without a font.
    return item && item->Font ? item->Font->GetSize() : 0.0f;
}

bool FontUsage_GetFontAndFamily(TZvk4FontUsage AUsage, PGPFont& AFont, PGPFontFamily& AFamily)
{
    const TrecZvk4CachedFontInfoItem* item = FontUsage_GetFontInfoPtr(AUsage);
    AFont = item ? item->Font : nullptr;
    AFamily = item ? item->Family : nullptr;
    // One missing half is enough for false, so use neither output unless the result is true.
    return AFont != nullptr && AFamily != nullptr;
}

void FontUsage_SetFontInfo(TZvk4FontUsage AFontUsage, const QString& AFamilyName, TGPFontStyle AFontStyle,
                           float AFontSize)
{
    IZvk4FontUsageTable* const Fonts = Table();
    if (!Fonts || !IsUsage(AFontUsage))
        return;
    // The table takes size before style, the reverse of this routine's own parameters.
    Fonts->FontInfoArray_Set(AFontUsage, AFamilyName, AFontSize, AFontStyle);
    // The cached outlines were made with the former font. Clearing after the change keeps them
    // from being served again.
    Fonts->CachedTextPathArray_Clear(AFontUsage);
}

void FontUsage_SetFontInfo(TZvk4FontUsage AFontUsage, const TrecZvk4FontInfo& AFontInfo)
{
    FontUsage_SetFontInfo(AFontUsage, AFontInfo.FamilyName, AFontInfo.Style, AFontInfo.Size);
}

// For a usage without a font of its own, the item found here is the fuDefault one. The usage then
// gets the default family and style at ASize as its own font, and fuDefault stays as it was.
bool FontUsage_SetFontSize(TZvk4FontUsage AUsage, float ASize)
{
    IZvk4FontUsageTable* const Fonts = Table();
    const TrecZvk4CachedFontInfoItem* item = FontUsage_GetFontInfoPtr(AUsage);
    // A non-null item also proves that Fonts is set and AUsage is in range, as
    // FontUsage_GetFontInfoPtr returns nullptr otherwise; neither is tested again below.
    if (!item || !item->Font || !item->Family)
        return false;
    // Copies first: the item may be the one that is about to be replaced.
    const PGPFontFamily family = item->Family;
    const TGPFontStyle style = item->Font->GetStyle();
    // By family object, so fonts of the private collection keep their family too.
    Fonts->FontInfoArray_Set(AUsage, family, ASize, style);
    Fonts->CachedTextPathArray_Clear(AUsage);
    return true;
}

void FontUsage_SetAllToDefault()
{
    IZvk4FontUsageTable* const Fonts = Table();
    if (!Fonts)
        return;
    TrecZvk4FontInfos infos;
    infos.SetToDefault_Init();
    // Starts at fuDefault, so fuCore keeps its font. Each round goes through FontUsage_SetFontInfo
    // and so also clears that usage's cached paths.
    for (int i = int(fuDefault); i < cZvk4FontUsageCount; ++i)
        FontUsage_SetFontInfo(TZvk4FontUsage(i), infos.Value[size_t(i)]);
}

void FontUsage_GetCachedTextPath_AtPos(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                       PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, TTextRectPos PtPos)
{
    IZvk4FontUsageTable* const Fonts = Table();
    ClearResult(Path, Bounds);
    if (Fonts)
        Path = Fonts->GetCachedTextPath_AtPos(DocOptions_GetDestGraphics(), FontUsage, Text, Pt, PtPos,
                                                       Bounds, bOnlyCalc);
}

void FontUsage_FillTextStamp_AtPos(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                   TTextRectPos PtPos, TGPColor Color, TGPRectF& Bounds)
{
    IZvk4FontUsageTable* const Fonts = Table();
    // Emptied before the first return, so a call that draws nothing for lack of a table or
    // graphics reports an empty box.
    Bounds = TGPRectF();
    if (!Fonts || !g)
        return;
    // Measuring uses the destination graphics, while the drawing goes to g; the two may be
    // different objects.
    IGPGraphics* const Dest = DocOptions_GetDestGraphics();
    // The text's one path, with its box at the origin.
    TGPRectF Origin;
    // Asking at the origin with rpLeftTop, whatever Pt and PtPos are, lets one path serve each
    // place the text is drawn at. The position is added only in the stamp's offset.
    const PGPGraphicsPath Path =
        Fonts->GetSharedCachedTextPath_AtPos(Dest, FontUsage, Text, TGPPointF(0.0f, 0.0f), rpLeftTop, Origin);
    if (!Path)
        return;
    // The box at Pt: the origin's box moved, placed by its sides; by the font's lines (baseline,
    // descent) measured at the place.
    float dx = 0.0f;
    float dy = 0.0f;
    // dx and dy move the box from left-top at Pt to the wanted anchor. With a box 40 wide and 10
    // high, rpMiddleBottom gives dx = -20 and dy = -10.
    switch (PtPos)
    {
    case rpLeftTop: break;
    case rpMiddleTop: dx = -Origin.Width / 2.0f; break;
    case rpRightTop: dx = -Origin.Width; break;
    case rpLeftMiddle: dy = -Origin.Height / 2.0f; break;
    case rpMiddleMiddle: dx = -Origin.Width / 2.0f; dy = -Origin.Height / 2.0f; break;
    case rpRightMiddle: dx = -Origin.Width; dy = -Origin.Height / 2.0f; break;
    case rpLeftBottom: dy = -Origin.Height; break;
    case rpMiddleBottom: dx = -Origin.Width / 2.0f; dy = -Origin.Height; break;
    case rpRightBottom: dx = -Origin.Width; dy = -Origin.Height; break;
    default:
        // This second path is not kept, only its Bounds. The offset is what is left after taking
        // off Pt and the origin box: Bounds.X 95, Pt.X 100 and Origin.X 2 give dx = -7, and 2 +
        // 100 - 7 is 95 again below.
        if (!Fonts->GetSharedCachedTextPath_AtPos(Dest, FontUsage, Text, Pt, PtPos, Bounds))
            return;
        dx = Bounds.X - Pt.X - Origin.X;
        dy = Bounds.Y - Pt.Y - Origin.Y;
        break;
    }
    // The same dx and dy go into the box and into the stamp, so the reported bounds match what is
    // drawn.
    Bounds = TGPRectF(Origin.X + Pt.X + dx, Origin.Y + Pt.Y + dy, Origin.Width, Origin.Height);
    // Glyph outlines fill by the winding rule, as text fills do everywhere.
    Path->SetFillMode(FillModeWinding);
    const PGPBrush Brush = IGPBrush::CreateSolid(Color);
    g->FillPathStamp(*Brush, *Path, TGPPointF(Pt.X + dx, Pt.Y + dy));
}

void FontUsage_GetSharedCachedTextPath_AtLT(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                            PGPGraphicsPath& Path, TGPRectF& Bounds)
{
    IZvk4FontUsageTable* const Fonts = Table();
    ClearResult(Path, Bounds);
    if (Fonts)
        Path = Fonts->GetSharedCachedTextPath_AtPos(DocOptions_GetDestGraphics(), FontUsage, Text, Pt, rpLeftTop, Bounds);
}

void FontUsage_GetTextPath_AtPos_NoCached(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                          PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds,
                                          TTextRectPos PtPos)
{
    IZvk4FontUsageTable* const Fonts = Table();
    ClearResult(Path, Bounds);
    if (Fonts)
        Path = Fonts->GetTextPath_AtPos_NoCached(DocOptions_GetDestGraphics(), FontUsage, Text, Pt, PtPos,
                                                          Bounds, bOnlyCalc);
}

void FontUsage_GetCachedTextPath_AtLT(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                      PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds)
{
    FontUsage_GetCachedTextPath_AtPos(FontUsage, Text, Pt, Path, bOnlyCalc, Bounds, rpLeftTop);
}

void FontUsage_GetTextPath_AtPos_Scale(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                       PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, float ScaleX,
                                       float ScaleY, TTextRectPos PtPos)
{
    IZvk4FontUsageTable* const Fonts = Table();
    ClearResult(Path, Bounds);
    // The tests below run left to right: IsUsage must hold before the item is fetched. The item is
    // the usage's own, without the fuDefault fallback of FontUsage_GetFontInfoPtr, so a usage with
    // no font gives an empty result.
    IGPGraphics* g = DocOptions_GetDestGraphics();
    // Nothing to scale without a destination or a font: the box would move off the empty rectangle.
    if (Fonts && g && IsUsage(FontUsage) && Fonts->GetFontInfoPtr(FontUsage)->IsAssigned())
        Path = Fonts->GetTextPath_AtPos_Scale(g, FontUsage, Text, Pt, PtPos, ScaleX, ScaleY, Bounds,
                                                       bOnlyCalc);
}

void FontUsage_ClearAllCachedTextPaths()
{
    IZvk4FontUsageTable* const Fonts = Table();
    if (Fonts)
        Fonts->CachedTextPathArray_ClearAll();
}

void FontUsage_ClearCachedCoreCharPaths()
{
    IZvk4FontUsageTable* const Fonts = Table();
    if (Fonts)
        Fonts->CachedCoreCharPathArray_Clear();
}
