/*
 * Keeps a font for each font usage and turns text and music glyphs into vector paths, caching many
 * of the results. Text is measured at an anchor point with the usage's font and then outlined,
 * while core font glyphs are sized from the design-unit table Zvk4CoreFontSymbols. Each cache is
 * an array of entries plus an index holding positions in that array, so the two must change
 * together. Cached paths are handed out as clones, except by GetSharedCachedTextPath_AtPos, which
 * returns the stored path itself. The constructor loads the private fonts and registers the hooks
 * that empty both caches.
 */
#include "symbols/TZvk4MusicFont.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/ZvkTaoDiFontTable.h"

#include <cmath>

// CurrentFontUsageTable reads this pointer on every call, so another font object put here is
// picked up without registering again.
TZvk4MusicFont* gZvk4MusicFont = nullptr;

namespace
{
// The font-usage routines of the foundation find their table in the current music font.
IZvk4FontUsageTable* CurrentFontUsageTable()
{
    return gZvk4MusicFont;
}
// The registration runs as this constant is initialised; the comma expression only gives it a
// value, and no code reads it.
[[maybe_unused]] const bool GFontUsageTableRegistered = (FontUsage_SetTableSource(&CurrentFontUsageTable), true);
} // namespace

namespace
{

constexpr float cCoreFontSize = 6.0f;  // mm, the size of usage fuCore
constexpr float cSizeTolerance = 0.01f; // sizes and points of cache keys

// The relation does not chain: 1.000 matches 1.008 and 1.008 matches 1.016, but 1.000 does not
// match 1.016. The lookups therefore return the first entry close enough, not the closest.
bool NearlyEqual(float a, float b)
{
    return std::fabs(a - b) < cSizeTolerance;
}

// A table entry with another code point: runs of glyphs that share the metrics of their first entry.
TrecZvk4CoreFontSymbolInfoItem WithUnicode(int ATableIndex, int AUnicode)
{
    TrecZvk4CoreFontSymbolInfoItem item = Zvk4CoreFontSymbols[ATableIndex];
    item.Unicode = static_cast<char16_t>(AUnicode);
    return item;
}

} // namespace

TZvk4MusicFont::TZvk4MusicFont() : FPrivateFontCollection(std::make_unique<TQXGDIPlusPrivateFontCollection>())
{
    CoreFont_InitResource();
    const int index = FPrivateFontCollection->AddResouceFile(QString::fromUtf16(cZvk4CoreFontResourceID));
    // A failed load leaves fuCore without a font here, and without one the glyph methods return no
    // path.
    if (index >= 0)
        FontInfoArray_Set(fuCore, FPrivateFontCollection->GetFontInfoItem(index).Family, cCoreFontSize,
                          FontStyleRegular);
    // The ocarina fingering font: documents give it to a font usage by its family name.
    TaoDiFont_InitResource();
    FPrivateFontCollection->AddResouceFile(QString::fromUtf16(cZvk4TaoDiFontResourceID));
    TrecZvk4CachedDicHooks hooks;
    // The hook captures this object's address, so the object must stay in place until the
    // destructor unregisters the handle.
    hooks.Clear = [this] {
        CachedTextPathArray_ClearAll();
        CachedCoreCharPathArray_Clear();
    };
    // Both hooks drop the cached paths only; the fonts in FontInfoArray stay, so paths can be
    // built again on demand.
    hooks.Free = hooks.Clear;
    hooks.bFontCache = true;
    FCachedDicsHandle = ABC_CachedDics_Register(hooks);
}

TZvk4MusicFont::~TZvk4MusicFont()
{
    // Unregistering comes first so that no hook can reach the caches while they are being torn
    // down.
    ABC_CachedDics_Unregister(FCachedDicsHandle);
    // The cached paths and fonts go before the collection that holds the font data.
    CachedTextPathArray_ClearAll();
    CachedCoreCharPathArray_Clear();
    FontInfoArray_Clear();
    FPrivateFontCollection.reset();
}

// ---------------------------------------------------------------- usage fonts

void TZvk4MusicFont::FontInfoArray_Set(TZvk4FontUsage AUsage, const PGPFont& AFont, const QString& AFamilyName_Init)
{
    if (int(AUsage) >= cZvk4FontUsageCount)
        return;
    FontInfoArray[AUsage].Initialize(AFont, AFamilyName_Init);
}

// Usages with the same family, style and nearly the same size share one font: an existing entry is
// copied whole, and a font is created only when none matches.
void TZvk4MusicFont::FontInfoArray_Set(TZvk4FontUsage AUsage, const PGPFontFamily& AFamily, float AFontSize,
                                       TGPFontStyle AFontStyle)
{
    if (int(AUsage) >= cZvk4FontUsageCount)
        return;
    const int found = FontInfoArray_IndexOf(AFamily, AFontSize, AFontStyle);
    if (found >= 0)
    {
        FontInfoArray[AUsage] = FontInfoArray[found];
        return;
    }
    // Fonts are created in millimetres, which is why measuring text later demands a graphics
    // object with the same page unit.
    const PGPFont font = TQXGDIPlusFont::CreateFont(AFamily, AFontSize, AFontStyle, UnitMillimeter);
    FontInfoArray_Set(AUsage, font, TQXGDIPlusFont::GetFamilyNameFromFont(font));
}

void TZvk4MusicFont::FontInfoArray_Set(TZvk4FontUsage AUsage, const QString& AFamilyName, float AFontSize,
                                       TGPFontStyle AFontStyle)
{
    if (int(AUsage) >= cZvk4FontUsageCount)
        return;
    const int found = FontInfoArray_IndexOf(AFamilyName, AFontSize, AFontStyle);
    if (found >= 0)
    {
        FontInfoArray[AUsage] = FontInfoArray[found];
        return;
    }
    const PGPFont font = TQXGDIPlusFont::CreateFont(AFamilyName, AFontSize, AFontStyle, UnitMillimeter);
    // Passes on the name as it was asked for, not the one the font reports, because the lookup by
    // name compares FamilyName_Init.
    FontInfoArray_Set(AUsage, font, AFamilyName);
}

void TZvk4MusicFont::FontInfoArray_Set(TZvk4FontUsage AUsage, const TrecZvk4FontInfo& AFontInfo)
{
    FontInfoArray_Set(AUsage, AFontInfo.FamilyName, AFontInfo.Size, AFontInfo.Style);
}

int TZvk4MusicFont::FontInfoArray_IndexOf(const PGPFontFamily& AFamily, float AFontSize,
                                          TGPFontStyle AFontStyle) const
{
    // A null family matches nothing, so the caller goes on to create a font.
    if (!AFamily)
        return -1;
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
    {
        const TrecZvk4CachedFontInfoItem& item = FontInfoArray[i];
        if (item.Font && item.Family == AFamily && item.Font->GetStyle() == AFontStyle &&
            NearlyEqual(item.Font->GetSize(), AFontSize))
            return i;
    }
    return -1;
}

// The name must match exactly, including case, while the size may differ by less than the
// tolerance.
int TZvk4MusicFont::FontInfoArray_IndexOf(const QString& AFamilyName, float AFontSize, TGPFontStyle AFontStyle) const
{
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
    {
        const TrecZvk4CachedFontInfoItem& item = FontInfoArray[i];
        if (item.Font && item.FamilyName_Init == AFamilyName && item.Font->GetStyle() == AFontStyle &&
            NearlyEqual(item.Font->GetSize(), AFontSize))
            return i;
    }
    return -1;
}

void TZvk4MusicFont::FontInfoArray_Clear()
{
    for (TrecZvk4CachedFontInfoItem& item : FontInfoArray)
        item.Free();
}

// The pointer leads into the table itself, so a write through it changes the entry that the other
// methods read.
TrecZvk4CachedFontInfoItem* TZvk4MusicFont::GetFontInfoPtr(TZvk4FontUsage AUsage)
{
    if (int(AUsage) >= cZvk4FontUsageCount)
        return nullptr;
    return &FontInfoArray[AUsage];
}

// An unset or out-of-range usage falls back to the font of fuDefault; the result is still null
// when that usage has no font either.
PGPFont TZvk4MusicFont::GetFont(TZvk4FontUsage AUsage) const
{
    if (int(AUsage) < cZvk4FontUsageCount && FontInfoArray[AUsage].Font)
        return FontInfoArray[AUsage].Font;
    return FontInfoArray[fuDefault].Font;
}

// Unlike GetFont, this does not fall back to fuDefault: a usage without a font is reported with an
// empty name and size 0.
TrecZvk4FontInfos TZvk4MusicFont::GetFontInfos() const
{
    TrecZvk4FontInfos infos;
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
    {
        const TrecZvk4CachedFontInfoItem& item = FontInfoArray[i];
        if (item.Font)
            infos.Value[i].Initialize(item.FamilyName, item.Font->GetSize(), item.Font->GetStyle());
        else
            infos.Value[i].Initialize(QString(), 0.0f, FontStyleRegular);
    }
    return infos;
}

// The size includes GetFont's fallback, so an unset usage reports the size of the default font,
// and 0 means that there is none.
float TZvk4MusicFont::GetFontSize(TZvk4FontUsage AUsage) const
{
    const PGPFont font = GetFont(AUsage);
    return font ? font->GetSize() : 0.0f;
}

// Searches in three passes of falling preference, each from the first usage, so a bold match at
// usage 7 wins over a regular one at usage 2. The result fuDefault may also mean that nothing
// matched.
TZvk4FontUsage TZvk4MusicFont::FindYaHeiBold() const
{
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
        if (FontInfoArray[i].IsYaHeiBold())
            return TZvk4FontUsage(i);
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
        if (FontInfoArray[i].IsYaHeiRegular())
            return TZvk4FontUsage(i);
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
        if (FontInfoArray[i].Font && FontInfoArray[i].IsYaHei())
            return TZvk4FontUsage(i);
    return fuDefault;
}

bool TZvk4MusicFont::CodePointExsitsForCoreFont(char16_t AUnicode) const
{
    return TQXGDIPlusFont::CodePointExists(GetCoreFont(), AUnicode);
}

// ---------------------------------------------------------------- text paths

PGPGraphicsPath TZvk4MusicFont::GetTextPath_AtPos_NoCached(IGPGraphics* g, TZvk4FontUsage FontUsage,
                                                           const QString& Text, const TGPPointF& Pt,
                                                           TTextRectPos PtPos, TGPRectF& Bounds, bool bOnlyCalc)
{
    // Cleared before the checks, so a failed call leaves an empty box. A null result alone does
    // not mean failure, since bOnlyCalc also returns null but with Bounds filled in.
    Bounds = TGPRectF();
    if (!g || int(FontUsage) >= cZvk4FontUsageCount)
        return nullptr;
    const TrecZvk4CachedFontInfoItem& item = FontInfoArray[FontUsage];
    // Measuring needs g in the font's unit; without a box the path would land at the origin.
    if (!item.Font || g->GetPageUnit() != item.Font->GetUnit())
        return nullptr;
    // Measuring resolves the anchor PtPos into a box, and the outline is then placed by that box's
    // left-top corner.
    Bounds = TQXGDIPlusText::MeasureStringAtPos(g, Text, item.Font, Pt, PtPos, item.Family);
    if (bOnlyCalc)
        return nullptr;
    return TQXGDIPlusPath::CreateTextPath_AtLT(item.Font, Text, TGPPointF(Bounds.X, Bounds.Y), item.Family);
}

// The index stores array positions, so it has to be made anew after entries are erased: removing
// entry 2 of five turns entries 3 and 4 into 2 and 3.
void TZvk4MusicFont::RebuildTextPathIndex()
{
    FTextPathIndex.clear();
    for (int i = 0; i < int(CachedTextPathArray.size()); ++i)
    {
        const TrecCachedTextPathItem_Key& k = CachedTextPathArray[i].Key;
        FTextPathIndex[{k.FontUsage, k.PtPos, k.Text}].push_back(i);
    }
}

// The point is left out of the hashed key because it is compared with a tolerance. Points at X
// 10.000 and 10.004 with the same Y reach the same list and match there, which exact hashing would
// prevent.
int TZvk4MusicFont::CachedTextPathArray_IndexOf(const TrecCachedTextPathItem_Key& AKey) const
{
    const auto it = FTextPathIndex.constFind(TTextPathIndexKey{AKey.FontUsage, AKey.PtPos, AKey.Text});
    if (it == FTextPathIndex.constEnd())
        return -1;
    for (int i : it.value())
    {
        const TGPPointF& p = CachedTextPathArray[i].Key.Pt;
        if (NearlyEqual(p.X, AKey.Pt.X) && NearlyEqual(p.Y, AKey.Pt.Y))
            return i;
    }
    return -1;
}

// The returned path belongs to the cache, so callers must not transform it: a change would show up
// in every later use of the same key. GetCachedTextPath_AtPos gives a copy for that purpose.
PGPGraphicsPath TZvk4MusicFont::GetSharedCachedTextPath_AtPos(IGPGraphics* g, TZvk4FontUsage FontUsage,
                                                              const QString& Text, const TGPPointF& Pt,
                                                              TTextRectPos PtPos, TGPRectF& Bounds)
{
    Bounds = TGPRectF();
    if (!g)
        return nullptr;
    const TrecCachedTextPathItem_Key key{FontUsage, Text, Pt, PtPos};
    int index = CachedTextPathArray_IndexOf(key);
    if (index < 0)
    {
        TGPRectF bounds;
        const PGPGraphicsPath path = GetTextPath_AtPos_NoCached(g, FontUsage, Text, Pt, PtPos, bounds, false);
        // Failures are not stored, so a later call with a suitable graphics object can still
        // succeed.
        if (!path)
            return nullptr;
        path->GetBounds(); // measured once: the clones handed out know their bounds
        CachedTextPathArray.push_back({key, {bounds, path}});
        index = int(CachedTextPathArray.size()) - 1;
        FTextPathIndex[{FontUsage, PtPos, Text}].push_back(index);
    }
    // The reference is taken only after the possible push_back, which may move the entries to new
    // memory.
    const TrecCachedTextPathItem_Value& value = CachedTextPathArray[index].Value;
    Bounds = value.Bounds;
    return value.Path;
}

PGPGraphicsPath TZvk4MusicFont::GetCachedTextPath_AtPos(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                                        const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds,
                                                        bool bOnlyCalc)
{
    const PGPGraphicsPath path = GetSharedCachedTextPath_AtPos(g, FontUsage, Text, Pt, PtPos, Bounds);
    // Even with bOnlyCalc the path has been built and stored by now; only the clone is saved.
    return bOnlyCalc || !path ? nullptr : TQXGDIPlusPath::PathClone(path);
}

// Measures at the original size and then scales both box and path about Pt, so the anchor stays
// where it was. With Pt.X 10 and ScaleX 0.5, a box from 10 to 30 becomes one from 10 to 20.
PGPGraphicsPath TZvk4MusicFont::GetTextPath_AtPos_Scale(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                                        const TGPPointF& Pt, TTextRectPos PtPos, float ScaleX,
                                                        float ScaleY, TGPRectF& Bounds, bool bOnlyCalc)
{
    TGPRectF box;
    PGPGraphicsPath path = GetTextPath_AtPos_NoCached(g, FontUsage, Text, Pt, PtPos, box, bOnlyCalc);
    Bounds = TQXGDIPlusTransform::Rect_ScaleAt(box, Pt, ScaleX, ScaleY);
    if (path)
        TQXGDIPlusPath::PathScaleAt(path, ScaleX, ScaleY, Pt);
    return path;
}

PGPGraphicsPath TZvk4MusicFont::GetTextPath_AtPos_Size(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                                       const TGPPointF& Pt, TTextRectPos PtPos, float TextSize,
                                                       TGPRectF& Bounds, bool bOnlyCalc)
{
    TGPRectF box;
    PGPGraphicsPath path = GetTextPath_AtPos_NoCached(g, FontUsage, Text, Pt, PtPos, box, bOnlyCalc);
    // A failed measurement leaves the box empty, so this covers that case as well as the division
    // below.
    if (box.Height <= 0.0f)
    {
        Bounds = TGPRectF();
        return nullptr;
    }
    // TextSize is the wanted height of the measured box, not a font size: a box 8 high with
    // TextSize 4 gives 0.5. Using the same factor on both axes keeps the proportions.
    const float scale = TextSize / box.Height;
    Bounds = TQXGDIPlusTransform::Rect_ScaleAt(box, Pt, scale, scale);
    if (path)
        TQXGDIPlusPath::PathScaleAt(path, scale, scale, Pt);
    return path;
}

PGPGraphicsPath TZvk4MusicFont::CoreFont_GetTextPath_AtPos_Scale_String(IGPGraphics* g, const QString& Text,
                                                                        const TGPPointF& Pt, TTextRectPos PtPos,
                                                                        float ScaleX, float ScaleY, TGPRectF& Bounds,
                                                                        char16_t StartUnicode_x0021, bool bOnlyCalc)
{
    QString mapped(Text.size(), Qt::Uninitialized);
    // Shifts each character so that '!' (0x21) lands on the start code. With a start of 0xE000,
    // 'A' (0x41) becomes 0xE020.
    for (qsizetype i = 0; i < Text.size(); ++i)
        mapped[i] = QChar(ushort(Text[i].unicode() + StartUnicode_x0021 - 0x21));
    return GetTextPath_AtPos_Scale(g, fuCore, mapped, Pt, PtPos, ScaleX, ScaleY, Bounds, bOnlyCalc);
}

// ---------------------------------------------------------------- glyph paths

PGPGraphicsPath TZvk4MusicFont::CreatePath_CoreFont_Char_NoCached(IGPGraphics* g, PZvk4CoreFontSymbolInfoItem APInfo,
                                                                  const TGPSizeF& BlackBoxSize, TGPRectF& Bounds,
                                                                  float& ScaleX, float& ScaleY, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    ScaleX = 0.0f;
    ScaleY = 0.0f;
    // Converts design units to the font's millimetres. The check below keeps this factor and the
    // box sides above zero, as all of them end up in divisors.
    const float k = FontInfoArray[fuCore].FontSizePerDesignUnit;
    if (!APInfo || k <= 0.0f || APInfo->BlackBox.Width <= 0.0f || APInfo->BlackBox.Height <= 0.0f)
        return nullptr;
    const TGPRectF& box = APInfo->BlackBox;
    const TGPPointF& ref = APInfo->RefPt;
    // The scale is the wanted size over the natural size: with k 0.006 and a box 500 units wide
    // the glyph is 3 mm wide, so a wanted width of 6 gives 2.
    ScaleX = BlackBoxSize.Width / (k * box.Width);
    ScaleY = BlackBoxSize.Height / (k * box.Height);
    // The box is relative to the reference point, and Y changes sign because design units grow
    // upwards. With box.Y and box.Height 700, ref.Y 0 and a wanted height of 7, the top is at -7
    // and the bottom at 0.
    Bounds = TGPRectF((box.X - ref.X) * BlackBoxSize.Width / box.Width, -(box.Y - ref.Y) * BlackBoxSize.Height / box.Height,
                      BlackBoxSize.Width, BlackBoxSize.Height);
    const TrecZvk4CachedFontInfoItem& core = FontInfoArray[fuCore];
    // Bounds and scales are complete at this point, so a call that only measures needs no graphics
    // object.
    if (bOnlyCalc || !g || !core.Font)
        return nullptr;
    // The text's top is the ascent line, so this puts the reference point on the origin. The point
    // is the text's left-top as it is: measuring it through g would lose it whenever g is not in
    // millimetres, the unit of the font.
    PGPGraphicsPath path = TQXGDIPlusPath::CreateTextPath_AtLT(
        core.Font, QString(QChar(ushort(APInfo->Unicode))),
        TGPPointF(-k * ref.X, -k * (float(cZvk4CoreFontAscent) - ref.Y)), core.Family);
    // The reference point already lies on the origin, so scaling leaves it there and the path
    // agrees with Bounds.
    if (path)
        TQXGDIPlusPath::PathScale(path, ScaleX, ScaleY);
    return path;
}

// Narrows by exact code point first, then compares the box sizes with the tolerance.
int TZvk4MusicFont::CachedCoreCharPathArray_IndexOf(const TrecCachedCoreCharPathItem_Key& AKey) const
{
    const auto it = FCoreCharPathIndex.find(AKey.Unicode);
    if (it == FCoreCharPathIndex.end())
        return -1;
    for (int i : it->second)
    {
        const TGPSizeF& s = CachedCoreCharPathArray[i].Key.BlackBoxSize;
        if (NearlyEqual(s.Width, AKey.BlackBoxSize.Width) && NearlyEqual(s.Height, AKey.BlackBoxSize.Height))
            return i;
    }
    return -1;
}

// Looks up the glyph by code point and wanted size, builds it on a miss, and returns a clone that
// the caller may transform. A graphics object is required even when only the bounds are wanted.
PGPGraphicsPath TZvk4MusicFont::CreatePath_CoreFont_Char(IGPGraphics* g, PZvk4CoreFontSymbolInfoItem APInfo,
                                                         const TGPSizeF& BlackBoxSize, TGPRectF& Bounds,
                                                         bool bOnlyCalc)
{
    Bounds = TGPRectF();
    if (!g || !APInfo)
        return nullptr;
    const TrecCachedCoreCharPathItem_Key key{APInfo->Unicode, BlackBoxSize};
    int index = CachedCoreCharPathArray_IndexOf(key);
    if (index < 0)
    {
        TGPRectF bounds;
        float sx = 0.0f, sy = 0.0f;
        const PGPGraphicsPath path = CreatePath_CoreFont_Char_NoCached(g, APInfo, BlackBoxSize, bounds, sx, sy, false);
        if (!path)
            return nullptr;
        // The entry and its position in the index are added together; an entry missing from the
        // index would never be found again.
        CachedCoreCharPathArray.push_back({key, {bounds, path}});
        index = int(CachedCoreCharPathArray.size()) - 1;
        FCoreCharPathIndex[key.Unicode].push_back(index);
    }
    const TrecCachedCoreCharPathItem_Value& value = CachedCoreCharPathArray[index].Value;
    // Bounds follow the caller's entry: two entries may share a code point with slightly different
    // boxes ("BoYin2" and "BoYin-Down"), and the cached ones are those of the first.
    float sx = 0.0f, sy = 0.0f;
    CreatePath_CoreFont_Char_NoCached(g, APInfo, BlackBoxSize, Bounds, sx, sy, true);
    return bOnlyCalc ? nullptr : TQXGDIPlusPath::PathClone(value.Path);
}

PGPGraphicsPath TZvk4MusicFont::CreatePath_CoreFont_Char(IGPGraphics* g, PZvk4CoreFontSymbolInfoItem APInfo,
                                                         const TGPSizeF& ADigitSize, float AScale, TGPRectF& Bounds,
                                                         bool bOnlyCalc)
{
    if (!APInfo)
    {
        Bounds = TGPRectF();
        return nullptr;
    }
    // Size per design unit at which digit 0 gets the wanted width; the digit height plays no part.
    // If digit 0 is 500 units wide, a width of 5 at scale 1 gives 0.01, and a glyph box of 300 by
    // 800 becomes 3 by 8.
    const float e = ADigitSize.Width / Zvk4CoreFontSymbols[cfsDigit0].BlackBox.Width * AScale;
    return CreatePath_CoreFont_Char(g, APInfo, TGPSizeF(e * APInfo->BlackBox.Width, e * APInfo->BlackBox.Height),
                                    Bounds, bOnlyCalc);
}

PGPGraphicsPath TZvk4MusicFont::CreatePath_NoteDigit(IGPGraphics* g, TZvk4Digit Digit, TZvk4DigitFace Face,
                                                     const TGPSizeF& ADigitSize)
{
    const char16_t code = CoreFont_NoteDigitUnicode(Digit, Face);
    if (code == 0)
        return nullptr;
    // All digits borrow the metrics of digit 0, so they are scaled and placed alike whatever their
    // own outlines measure.
    const TrecZvk4CoreFontSymbolInfoItem item = WithUnicode(cfsDigit0, code);
    TGPRectF bounds;
    return CreatePath_CoreFont_Char(g, &item, ADigitSize, bounds, false);
}

// Picks one of three sources: the first character in the core font, a short text in the drum font,
// or the general drum digit when no usable character is given.
PGPGraphicsPath TZvk4MusicFont::CreatePath_NoteDigit_Drum(IGPGraphics* g, const TrecZvk4DrumPitch& ADrumPitch,
                                                          const TGPSizeF& ADigitSize, bool bScript)
{
    if (!g)
        return nullptr;
    const QString& chars = ADrumPitch.DrumChar;
    // A single null character counts as no character, just like an empty string.
    const bool bValid = !chars.isEmpty() && !(chars.size() == 1 && chars[0].unicode() == 0);
    TGPRectF bounds;
    if (bValid && ADrumPitch.bUseCoreFont)
    {
        const TrecZvk4DocOptionsParam_DrumPitchChar& p = DocOptions_Current().Param_DrumPitchChar;
        PGPGraphicsPath path =
            GetCachedTextPath_AtPos(g, fuCore, chars.left(1), TGPPointF(0, 0), rpMiddleBaseline, bounds, false);
        if (!path)
            return nullptr;
        // The path is scaled before it is moved, so the offset stays a plain fraction of the digit
        // size and is not multiplied by CoreFont_Scale.
        TQXGDIPlusPath::PathScale(path, p.CoreFont_Scale, p.CoreFont_Scale);
        TQXGDIPlusPath::PathTranslate(path, p.CoreFont_OffsetCoef.X * ADigitSize.Width,
                                      p.CoreFont_OffsetCoef.Y * ADigitSize.Height);
        return path;
    }
    if (bValid)
    {
        const TrecZvk4DocOptions& options = DocOptions_Current();
        const TrecZvk4DocOptionsParam_DrumPitchChar& p = options.Param_DrumPitchChar;
        const TGPSizeF s = options.GetNormalStyleDigitSize();
        // Both sides are divisors in the scaling below.
        if (s.Width <= 0.0f || s.Height <= 0.0f)
            return nullptr;
        // Here the offset is part of the anchor, so the later scaling applies to it too. It also
        // enters the cache key, so digit sizes with different offsets get separate entries.
        const TGPPointF at(p.ExternalFont_OffsetCoef.X * ADigitSize.Width, p.ExternalFont_OffsetCoef.Y * ADigitSize.Height);
        PGPGraphicsPath path = GetCachedTextPath_AtPos(g, fuDrumPitch, chars.left(TrecZvk4DrumPitch::cMaxCharCount), at,
                                                       rpMiddleBaseline, bounds, false);
        if (!path)
            return nullptr;
        // The text is built at its font size and fitted by the ratio to the normal digit: a digit
        // half as wide as normal halves the width, before ExternalFont_ScaleX is applied.
        TQXGDIPlusPath::PathScale(path, ADigitSize.Width / s.Width * p.ExternalFont_ScaleX, ADigitSize.Height / s.Height);
        return path;
    }
    // Digit code points step by nine from one face to the next, so this is the distance from the
    // first face to dfFace3.
    const int face3 = 9 * static_cast<int>(dfFace3);
    const TrecZvk4CoreFontSymbolInfoItem item =
        WithUnicode(cfsDigit0, Zvk4CoreFontSymbols[cfsDigit0].Unicode + static_cast<int>(DigitDrum) + (bScript ? face3 : 0));
    return CreatePath_CoreFont_Char(g, &item, ADigitSize, bounds, false);
}

PGPGraphicsPath TZvk4MusicFont::CreatePath_Accidental(IGPGraphics* g, TZvk4Accidental Accidental,
                                                      float AccidentalWidth, float AccidentalHeight)
{
    // The three signs lie on consecutive code points starting at the natural and share its
    // metrics; other accidentals have no glyph here and give null.
    int offset = 0;
    switch (Accidental)
    {
    case ssNatural:
        offset = 0;
        break;
    case ssSharp:
        offset = 1;
        break;
    case ssFlat:
        offset = 2;
        break;
    default:
        return nullptr;
    }
    const TrecZvk4CoreFontSymbolInfoItem item =
        WithUnicode(cfsNatural, Zvk4CoreFontSymbols[cfsNatural].Unicode + offset);
    TGPRectF bounds;
    return CreatePath_CoreFont_Char(g, &item, TGPSizeF(AccidentalWidth, AccidentalHeight), bounds, false);
}

// ATableIndex is used unchecked, so it must be a valid entry of the symbol table.
PGPGraphicsPath TZvk4MusicFont::CreateScriptShape(IGPGraphics* g, int ATableIndex, const TGPRectF& ABounds)
{
    TGPRectF bounds;
    PGPGraphicsPath path = CreatePath_CoreFont_Char(g, &Zvk4CoreFontSymbols[ATableIndex],
                                                    TGPSizeF(ABounds.Width, ABounds.Height), bounds, false);
    // The glyph comes placed around its reference point, so it is moved by the difference of the
    // left-top corners: from -2 to a wanted X of 10 is a shift of 12.
    if (path)
        TQXGDIPlusPath::PathTranslate(path, ABounds.X - bounds.X, ABounds.Y - bounds.Y);
    return path;
}

PGPGraphicsPath TZvk4MusicFont::CreateScriptLine_Vert(IGPGraphics* g, const TGPRectF& ABounds)
{
    return CreateScriptShape(g, cfsScriptVert, ABounds);
}

PGPGraphicsPath TZvk4MusicFont::CreateScriptLine_Horz(IGPGraphics* g, const TGPRectF& ABounds)
{
    return CreateScriptShape(g, cfsScriptHorz, ABounds);
}

PGPGraphicsPath TZvk4MusicFont::CreateScriptDot(IGPGraphics* g, const TGPRectF& ABounds)
{
    return CreateScriptShape(g, cfsScriptDot, ABounds);
}

// ---------------------------------------------------------------- caches

void TZvk4MusicFont::CachedTextPathArray_Clear(TZvk4FontUsage AFontUsage)
{
    // Runs backwards so that erasing an entry does not shift those still to be visited. This
    // clearing is needed when a usage gets another font, because the keys hold the usage and not
    // the font.
    for (int i = int(CachedTextPathArray.size()) - 1; i >= 0; --i)
        if (CachedTextPathArray[i].Key.FontUsage == AFontUsage)
            CachedTextPathArray.erase(CachedTextPathArray.begin() + i);
    RebuildTextPathIndex();
}

void TZvk4MusicFont::CachedTextPathArray_ClearAll()
{
    // Both go together, as positions left in the index would point past the emptied array.
    CachedTextPathArray.clear();
    FTextPathIndex.clear();
}

void TZvk4MusicFont::CachedCoreCharPathArray_Clear()
{
    // The glyph index also holds array positions and has to be emptied along with the entries.
    CachedCoreCharPathArray.clear();
    FCoreCharPathIndex.clear();
}

char16_t TZvk4MusicFont::TaoDi_GetUnicodeForNextAlternative(TZvk4TaoDiStyle AStyle, char16_t AOldUnicode,
                                                            int& NewAlternativeIndex)
{
    struct TStep
    {
        char16_t Old, New;
        int Index;
    };
    // The rows form closed cycles of two or three codes, and Index is the place of the new code in
    // its cycle: 0x0027 leads to 0x005E (1), then 0x005F (2), then back to 0x0027 (0).
    static constexpr TStep steps[] = {
        {0x0024, 0x005C, 1}, {0x005C, 0x0024, 0}, {0x0025, 0x005D, 1}, {0x005D, 0x0025, 0}, {0x0027, 0x005E, 1},
        {0x005E, 0x005F, 2}, {0x005F, 0x0027, 0}, {0x002A, 0x0060, 1}, {0x0060, 0x002A, 0}, {0x002C, 0x0061, 1},
        {0x0061, 0x002C, 0}, {0x002E, 0x0062, 1}, {0x0062, 0x002E, 0}, {0x002F, 0x0063, 1}, {0x0063, 0x002F, 0},
        {0x0031, 0x0064, 1}, {0x0064, 0x0031, 0}, {0x0033, 0x0065, 1}, {0x0065, 0x0066, 2}, {0x0066, 0x0033, 0},
    };
    // Index 0 is also what a call without a match leaves behind, so callers must use the returned
    // code, 0 for no alternative, to tell the cases apart.
    NewAlternativeIndex = 0;
    if (AStyle != tds12Holes)
        return 0;
    for (const TStep& s : steps)
        if (s.Old == AOldUnicode)
        {
            NewAlternativeIndex = s.Index;
            return s.New;
        }
    return 0;
}
