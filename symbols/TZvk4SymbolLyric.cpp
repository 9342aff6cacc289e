/*
 * Lays out a sung syllable with its prefix and verse number, makes its path, and computes the
 * extender underlines below it. Lyric_CalcLayout is the common base: the path, the bounds and the
 * underlines take their rectangles from it, so they agree on position and scale. Finished paths go
 * into a cache by record key, stored with the winding rule; elements share the stored path, while
 * other callers get a clone. Underlines start as a count per character, become runs of
 * neighbouring characters per level, and end as rectangles. Compression of the whole symbol is
 * applied last, outside the cache.
 */
#include "symbols/TZvk4SymbolLyric.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4SymbolElement.h"

#include <QHash>

#include <algorithm>
#include <cmath>

// --- lyric path cache ------------------------------------------------------------

namespace
{

QHash<QString, TrecCachedDicItem_Lyric>& Cache()
{
    // Constructed at the first call, so the registered hooks and early callers find a live table.
    static QHash<QString, TrecCachedDicItem_Lyric> cache;
    return cache;
}

const int gLyricCacheHandle = ABC_CachedDics_Register(
    TrecZvk4CachedDicHooks{LyricPathCache_Create, LyricPathCache_Free, LyricPathCache_Clear, false});

} // namespace

void LyricPathCache_Create()
{
    (void)gLyricCacheHandle;
    Cache();
}

void LyricPathCache_Free()
{
    Cache().clear();
}

void LyricPathCache_Clear()
{
    Cache().clear();
}

namespace
{

// Stores a clone of the path (filled with the winding rule, as shared fill elements are) with
// its bounds; the stored entry, or nullptr for an empty key.
const TrecCachedDicItem_Lyric* Store(const QString& Key, const PGPGraphicsPath& APath, const TGPRectF& ABounds)
{
    // An empty key means that caching is off for this record. Callers see nullptr and go on with
    // their own path.
    if (Key.isEmpty())
        return nullptr;
    // The first entry for a key wins; a later path under the same key is dropped. The returned
    // pointer leads into the hash and holds only until the next insertion or clearing.
    auto it = Cache().find(Key);
    if (it != Cache().end())
        return &*it;
    // The clone separates the entry from the caller's path, so setting the fill mode below does
    // not reach the caller.
    TrecCachedDicItem_Lyric item{TQXGDIPlusPath::PathClone(APath), ABounds, TGPRectF()};
    if (item.Path)
    {
        item.Path->SetFillMode(FillModeWinding);
        // The ink box is measured once here and later given to the elements that share this path.
        // It differs from Bounds, which is the layout box of the text.
        item.InkBounds = item.Path->GetBounds();
    }
    return &*Cache().insert(Key, item);
}

} // namespace

// The InkBounds of the value are ignored, as Store measures them afresh, and an existing entry is
// not replaced.
void LyricPathCache_Add(const QString& Key, const TrecCachedDicItem_Lyric& Value)
{
    Store(Key, Value.Path, Value.Bounds);
}

// Returns a pointer into the hash, not a copy: use it before anything is added or cleared, and do
// not change the path behind it.
const TrecCachedDicItem_Lyric* LyricPathCache_Find(const QString& Key)
{
    if (Key.isEmpty())
        return nullptr;
    const auto it = Cache().constFind(Key);
    return it == Cache().constEnd() ? nullptr : &*it;
}

bool LyricPathCache_TryGet(const QString& Key, TrecCachedDicItem_Lyric& Value)
{
    const TrecCachedDicItem_Lyric* item = LyricPathCache_Find(Key);
    if (!item)
        return false;
    Value = *item;
    // The caller gets a path of its own, switched back to the alternate rule that freshly built
    // lyric paths have. The entry keeps the winding rule. On a miss, Value is left untouched.
    Value.Path = TQXGDIPlusPath::PathClone(item->Path);
    if (Value.Path)
        Value.Path->SetFillMode(FillModeAlternate);
    return true;
}

int LyricPathCache_Count()
{
    return int(Cache().size());
}

// --- layout ------------------------------------------------------------------------

namespace
{

bool CompressBiaoDian()
{
    return DocOptions_Current().Param_Lyric.bCompressBiaoDian;
}

// Chinese punctuation that compression halves; an ellipsis keeps its width.
bool IsCompressibleMark(QChar C)
{
    return ABC_CharIsChineseBiaoDian(C) && C != QChar(0x2026);
}

TGPRectF MeasureAtLT(IGPGraphics* g, const QString& AText, const PGPFont& AFont, const TGPPointF& APt)
{
    return TQXGDIPlusText::MeasureStringAtPos(g, AText, AFont, APt, rpLeftTop);
}

PGPFont UsageFont(TZvk4FontUsage AUsage)
{
    PGPFont font;
    return FontUsage_GetFont(AUsage, font) ? font : nullptr;
}

// The text measured with the centred range's middle on APt.X, its top on APt.Y; empty without
// a text, a font or a range inside the text.
bool Lyric_MeasureCenteredText(IGPGraphics* g, const QString& AText, const PGPFont& AFont, const TGPPointF& APt,
                               TGPRectF& ARect, const TQXRange& ACenteredRange)
{
    ARect = TGPRectF();
    // The sum is taken in 64 bits so that a huge start and length cannot wrap round and pass the
    // test.
    if (AText.isEmpty() || !AFont || ACenteredRange.StartIndex < 0 || ACenteredRange.Length <= 0 ||
        qint64(ACenteredRange.StartIndex) + ACenteredRange.Length > AText.size())
        return false;
    TGPRectF box = MeasureAtLT(g, AText, AFont, TGPPointF(0.0f, 0.0f));
    // A closing mark counts for half its width: a character and a mark of 20 each measure 30
    // instead of 40.
    if (CompressBiaoDian() && IsCompressibleMark(AText.back()))
        box.Width -= MeasureAtLT(g, QString(AText.back()), AFont, TGPPointF(0.0f, 0.0f)).Width / 2.0f;
    if (ACenteredRange.StartIndex == 0 && ACenteredRange.Length == AText.size())
    {
        box.X += APt.X - box.Width / 2.0f;
        box.Y += APt.Y;
    }
    else
    {
        // Only part of the text is centred, so that trailing punctuation hangs out to the right.
        // The one call passes a range starting at 0: with a first character 20 wide in a box of
        // 30, the box runs from -10 to 20.
        const TGPRectF part = MeasureAtLT(g, AText.mid(ACenteredRange.StartIndex, ACenteredRange.Length), AFont,
                                          TGPPointF(0.0f, 0.0f));
        box.X += APt.X - (part.Width / 2.0f + part.X);
        box.Y += APt.Y;
    }
    ARect = box;
    return true;
}

// Texts, fonts and boxes of one syllable, in coordinates whose x = 0 is the syllable's centre. The
// boxes already include scaling and halved marks, so the path code must place its text to match
// them.
struct TLyricLayout
{
    QString LyricText;
    QString PrefixText;
    QString VerseText;
    bool bPrefixIsOpening = false;
    bool bCompressPrefix = false;
    PGPFont LyricFont;
    PGPFont PrefixFont;
    PGPFont VerseFont;
    float S = 1.0f;
    bool bScaled = false;
    TGPRectF RectLyric;
    TGPRectF RectPrefix;
    TGPRectF RectVerse;
    TGPRectF Total;
};

// False for a record without a lyric.
bool Lyric_CalcLayout(const TrecZvk4SymbolLyric& ARec, TLyricLayout& L)
{
    L = TLyricLayout();
    if (!ARec.IsValid())
        return false;
    IGPGraphics* g = DocOptions_GetDestGraphics();
    L.LyricText = ARec.Data.GetLyricText();
    L.PrefixText = ARec.Data.GetPrefixText();
    L.VerseText = ARec.VerseNumberText;
    L.bPrefixIsOpening = L.PrefixText.size() == 1 && ABC_CharIsOpeningBiaoDian(L.PrefixText[0]);
    L.bCompressPrefix = L.bPrefixIsOpening && CompressBiaoDian() && IsCompressibleMark(L.PrefixText[0]);
    L.LyricFont = ARec.GetFont();
    // An opening mark belongs to the sung text and takes its font; other prefixes have a font
    // usage of their own.
    L.PrefixFont = L.bPrefixIsOpening ? L.LyricFont : UsageFont(fuLyricPrefix);
    L.VerseFont = UsageFont(fuLyricVerseIndex);
    L.S = ARec.ExtraData.Scale;
    // Scales within 0.01 of 1 count as unscaled, so 1.005 is laid out and drawn at full size.
    L.bScaled = std::fabs(L.S - 1.0f) >= 0.01f;
    const float S = L.bScaled ? L.S : 1.0f;

    Lyric_MeasureCenteredText(g, L.LyricText, L.LyricFont, TGPPointF(0.0f, 0.0f), L.RectLyric,
                              TQXRange(0, ARec.Data.GetCenteredTextCharCount()));
    // The scaled box is centred by its whole width, not by the centred range: a width of 30 at
    // scale 0.5 gives -7.5 to 7.5, with the top back at 0.
    if (L.bScaled)
        L.RectLyric = TGPRectF(-L.RectLyric.Width * S / 2.0f, 0.0f, L.RectLyric.Width * S, L.RectLyric.Height * S);
    const float lyricAscent = TQXGDIPlusFont::GetFontMetrics_WinAscent(L.LyricFont);
    // A filler syllable stands on the baseline of its verse's font.
    if (ARec.IsChenCi())
        L.RectLyric.Y += S * TQXGDIPlusFont::GetFontMetrics_WinAscent(UsageFont(ARec.ExtraData.FontUsage)) -
                         lyricAscent;
    L.Total = L.RectLyric;
    // Prefix and verse number hang from this line by their own ascents, so fonts of different size
    // stand level. With the baseline at 12 and a verse font ascent of 8, the verse box starts at y
    // = 4.
    const float baseline = L.RectLyric.Y + S * lyricAscent;

    float prefixWidth = 0.0f;
    if (!L.PrefixText.isEmpty())
    {
        TGPRectF box = MeasureAtLT(g, L.PrefixText, L.PrefixFont, TGPPointF(0.0f, L.RectLyric.Y));
        // The prefix ends where the lyric begins; the x used for measuring is thrown away.
        box.X = L.RectLyric.X - box.Width;
        box.Y = baseline - TQXGDIPlusFont::GetFontMetrics_WinAscent(L.PrefixFont);
        if (L.bCompressPrefix)
        {
            // Only the right half of the box is kept, so it still touches the lyric: -30 to -10
            // becomes -20 to -10.
            box.X += box.Width / 2.0f;
            box.Width /= 2.0f;
        }
        L.RectPrefix = box;
        prefixWidth = box.Width;
        RectF_UnionWith(L.Total, box, false, false);
    }
    if (!L.VerseText.isEmpty())
    {
        TGPRectF box = MeasureAtLT(g, L.VerseText, L.VerseFont, TGPPointF(0.0f, 0.0f));
        // The verse number stands left of the prefix by the width the prefix really takes, halved
        // if compressed and 0 when there is none.
        box.X = L.RectLyric.X - prefixWidth - box.Width;
        box.Y = baseline - TQXGDIPlusFont::GetFontMetrics_WinAscent(L.VerseFont);
        L.RectVerse = box;
        RectF_UnionWith(L.Total, box, false, false);
    }
    return true;
}

TGPPointF LeftTop(const TGPRectF& R)
{
    return TGPPointF(R.X, R.Y);
}

// Moves the path so that the middle of its ink lies at AInkCenterX.
void MoveInkCenterTo(const PGPGraphicsPath& APath, float AInkCenterX)
{
    // An empty path has no ink to centre.
    if (TQXGDIPlusPath::PathIsEmpty(APath))
        return;
    const TGPRectF ink = APath->GetBounds();
    TQXGDIPlusPath::PathTranslate(APath, AInkCenterX - (ink.X + ink.Width / 2.0f), 0.0f);
}

// The first extender under the lyric box, 5 % of its height, the next 1.2 heights apart.
void UnderlineParamsFromLayout(const TLyricLayout& L, float& ATop, float& AHeight, float& AGap)
{
    ATop = L.RectLyric.GetBottom();
    AHeight = 0.05f * L.RectLyric.Height;
    AGap = 1.2f * AHeight;
}

} // namespace

// --- paths -------------------------------------------------------------------------

PGPGraphicsPath TZvk4SymbolLyric::CreatePath_Lyric(const TrecZvk4SymbolLyric* APSymbolRec, TGPRectF& Bounds,
                                                   bool bOnlyCalc)
{
    // Returned empty, not null, when there is no layout or only the bounds are wanted.
    PGPGraphicsPath result = IGPGraphicsPath::Create(FillModeAlternate);
    Bounds = TGPRectF();
    TLyricLayout L;
    if (!APSymbolRec || !Lyric_CalcLayout(*APSymbolRec, L))
        return result;
    Bounds = L.Total;
    if (bOnlyCalc)
        return result;

    const TZvk4FontUsage usage = APSymbolRec->ExtraData.GetFontUsage();
    const TGPPointF lt = LeftTop(L.RectLyric);
    PGPGraphicsPath lyricPath = IGPGraphicsPath::Create(FillModeAlternate);
    PGPGraphicsPath path;
    TGPRectF box;
    if (CompressBiaoDian() && IsCompressibleMark(L.LyricText.back()))
    {
        // The mark hangs after the shortened text, the middle of its ink a quarter of its width on.
        const QString shortened = L.LyricText.chopped(1);
        // Without text before the mark, the mark is placed from the left edge of the lyric box.
        float shortenedEnd = lt.X;
        if (!shortened.isEmpty())
        {
            FontUsage_GetCachedTextPath_AtLT(usage, shortened, lt, path, false, box);
            TQXGDIPlusPath::PathAdd(lyricPath, path, false, true);
            shortenedEnd = box.GetRight();
        }
        FontUsage_GetCachedTextPath_AtLT(usage, QString(L.LyricText.back()), TGPPointF(lt.X, lt.Y), path, false, box);
        // The quarter is the middle of the half cell that the layout left for the mark. If the
        // shortened text ends at 20 and the mark is 20 wide, its ink is centred on 25, between 20
        // and 30.
        MoveInkCenterTo(path, shortenedEnd + box.Width / 4.0f);
        TQXGDIPlusPath::PathAdd(lyricPath, path, false, true);
    }
    else
    {
        FontUsage_GetCachedTextPath_AtLT(usage, L.LyricText, lt, path, false, box);
        TQXGDIPlusPath::PathAdd(lyricPath, path, false, true);
    }
    // The scale is applied about the box's left-top, where the text was placed, so the path lands
    // in the scaled box. It comes before prefix and verse number are added, which keep their size.
    if (L.bScaled)
        TQXGDIPlusPath::PathScaleAt(lyricPath, L.S, L.S, lt);
    TQXGDIPlusPath::PathAdd(result, lyricPath, false, true);

    if (!L.PrefixText.isEmpty())
    {
        FontUsage_GetCachedTextPath_AtLT(L.bPrefixIsOpening ? usage : fuLyricPrefix, L.PrefixText,
                                         LeftTop(L.RectPrefix), path, false, box);
        // A halved opening mark keeps the middle of its ink in the middle of its half.
        if (L.bCompressPrefix)
            MoveInkCenterTo(path, L.RectPrefix.X + box.Width / 4.0f);
        TQXGDIPlusPath::PathAdd(result, path, false, true);
    }
    if (!L.VerseText.isEmpty())
    {
        FontUsage_GetCachedTextPath_AtLT(fuLyricVerseIndex, L.VerseText, LeftTop(L.RectVerse), path, false, box);
        TQXGDIPlusPath::PathAdd(result, path, false, true);
    }
    return result;
}

PGPGraphicsPath TZvk4SymbolLyric::CreatePath_Lyric_WithHashCache(const TrecZvk4SymbolLyric* APSymbolRec,
                                                                 TGPRectF& Bounds, bool bOnlyCalc)
{
    const QString key = APSymbolRec && References_Current().HashCacheOptions.EnableLyric() ? APSymbolRec->GetDicKey()
                                                                                          : QString();
    if (key.isEmpty())
        return CreatePath_Lyric(APSymbolRec, Bounds, bOnlyCalc);
    if (const TrecCachedDicItem_Lyric* item = LyricPathCache_Find(key))
    {
        Bounds = item->Bounds;
        // On a hit, a request for bounds is answered without cloning the path.
        if (bOnlyCalc)
            return IGPGraphicsPath::Create(FillModeAlternate);
        const PGPGraphicsPath path = TQXGDIPlusPath::PathClone(item->Path);
        if (path)
            path->SetFillMode(FillModeAlternate);
        return path;
    }
    // The full path is built even when only bounds are asked for, so that it can be stored and a
    // later draw finds it ready.
    const PGPGraphicsPath path = CreatePath_Lyric(APSymbolRec, Bounds, false);
    // A syllable measured without a usable destination is not kept.
    if (!Symbol_RectIsEmptyArea(Bounds))
        Store(key, path, Bounds);
    return bOnlyCalc ? IGPGraphicsPath::Create(FillModeAlternate) : path;
}

// --- symbol ------------------------------------------------------------------------

TZvk4SymbolLyric::TZvk4SymbolLyric(const TrecZvk4SymbolLyric& ARec)
{
    CreateFromRec(&ARec);
}

void TZvk4SymbolLyric::SymbolRec_CopyFrom(const void* APSymbolRec)
{
    SymbolRec = *static_cast<const TrecZvk4SymbolLyric*>(APSymbolRec);
    // Both remembered boxes belong to the old record. Left set, they would make CalcBounds answer
    // for the previous syllable until the next build.
    FbGlyphBounds = false;
    FbCachedBounds = false;
}

QString TZvk4SymbolLyric::CacheKey() const
{
    // An empty key is how the callers learn that caching is switched off; Find and Store both turn
    // it into nullptr.
    return References_Current().HashCacheOptions.EnableLyric() ? SymbolRec.GetDicKey() : QString();
}

// Takes the best box at hand: the ink box if the last build chose one, then the cached layout box,
// and otherwise a fresh measurement through the cache.
TGPRectF TZvk4SymbolLyric::CalcBounds()
{
    if (FbGlyphBounds)
        return FGlyphBounds;
    TGPRectF bounds;
    if (FbCachedBounds)
        bounds = FCachedBounds;
    else
        CreatePath_Lyric_WithHashCache(&SymbolRec, bounds, true);
    if (SymbolRec.IsCompress())
    {
        const TGPPointF s = SymbolRec.GetScaleForCompress();
        // Cached and freshly measured bounds are those before compression, so they are scaled here
        // about the origin, the same point BuildElements uses for the path.
        bounds = TQXGDIPlusTransform::Rect_ScaleAt(bounds, TGPPointF(0.0f, 0.0f), s.X, s.Y);
    }
    return bounds;
}

void TZvk4SymbolLyric::BuildElements()
{
    FbGlyphBounds = false;
    FbCachedBounds = false;
    // The cached path is shared by the element, not copied, and its bounds come with it.
    const QString key = CacheKey();
    const TrecCachedDicItem_Lyric* item = LyricPathCache_Find(key);
    PGPGraphicsPath path;
    TGPRectF bounds;
    if (!item)
    {
        path = CreatePath_Lyric(&SymbolRec, bounds, false);
        // A syllable measured without a usable destination is not kept.
        if (!Symbol_RectIsEmptyArea(bounds))
            item = Store(key, path, bounds);
    }
    if (item)
    {
        // Even right after a build the stored clone is used instead of the fresh path, so this
        // symbol shares with those that come later.
        path = item->Path;
        FbCachedBounds = true;
        FCachedBounds = item->Bounds;
    }
    if (ApplicationOptions_Current().General.bDetectFireSpider && SymbolRec.Data.IsFireSpider() &&
        !TQXGDIPlusPath::PathIsEmpty(path))
    {
        // For these syllables the bounds follow the ink instead of the layout box, unless the ink
        // box has no area.
        FGlyphBounds = item ? item->InkBounds : path->GetBounds();
        FbGlyphBounds = !Symbol_RectIsEmptyArea(FGlyphBounds);
    }
    // Old elements go first, so that a rebuild replaces them and does not draw the syllable twice.
    ClearElement();
    if (SymbolRec.IsCompress())
    {
        const TGPPointF s = SymbolRec.GetScaleForCompress();
        // Scaling works in place. A path from the cache must be cloned first, or the other symbols
        // holding it would be squeezed as well.
        if (item)
            path = TQXGDIPlusPath::PathClone(path);
        TQXGDIPlusPath::PathScaleAt(path, s.X, s.Y, TGPPointF(0.0f, 0.0f));
        AddElement_SharedFillPath(path);
    }
    else if (item)
        AddElement(std::make_unique<TZvk4SymbolElementFillPath>(path, item->InkBounds));
    else
        AddElement_SharedFillPath(path);
}

// --- extender underlines ----------------------------------------------------------------

void TZvk4SymbolLyric::TrecZvk4LyricUnderlineBuffer::Initialize(float ATop, float AHeight, float AGap)
{
    Top_FirstUnderline = ATop;
    UnderlineHeight = AHeight;
    UnderlineGap = AGap;
    Items.clear();
}

bool TZvk4SymbolLyric::TrecZvk4LyricUnderlineBuffer::IsEmpty() const
{
    // Also true for a buffer without items, as left by a record without underlines.
    return std::all_of(Items.begin(), Items.end(), [](const TrecZvk4LyricUnderlineInfoItem& I) { return I.IsEmpty(); });
}

TZvk4SymbolLyric::TZvk4LyricUnderlineConnectRangeInfoArray
TZvk4SymbolLyric::TrecZvk4LyricUnderlineBuffer::ToUnderlineConnectRangeInfoArray() const
{
    TZvk4LyricUnderlineConnectRangeInfoArray result;
    // The counts are used up level by level, so the work is done on a copy and the buffer stays as
    // it was.
    QList<TrecZvk4LyricUnderlineInfoItem> items = Items;
    const int n = int(items.size());
    // Each pass finds the runs of characters that still need a line and takes one off each of
    // their counts. Counts 2, 1, 0, 1 give characters 0 to 1 and 3 on level 0, then character 0 on
    // level 1; the next pass finds none and ends the loop.
    for (int level = 0;; ++level)
    {
        bool bAny = false;
        for (int i = 0; i < n;)
        {
            if (items[i].IsEmpty())
            {
                ++i;
                continue;
            }
            int j = i;
            while (j < n && !items[j].IsEmpty())
                items[j++].DecCount();
            // The line runs from the left edge of the run's first character to the right edge of
            // its last, covering any space between them.
            result.append(TrecZvk4LyricUnderlineConnectRangeInfoItem{level, TQXRange(i, j - i), items[i].CharRect.X,
                                                                     items[j - 1].CharRect.GetRight()});
            bAny = true;
            i = j;
        }
        if (!bAny)
            return result;
    }
}

QList<TGPRectF> TZvk4SymbolLyric::TrecZvk4LyricUnderlineBuffer::ToUnderlineRectArray() const
{
    return Underline_GetRectArray2(ToUnderlineConnectRangeInfoArray(), Top_FirstUnderline, UnderlineHeight,
                                   UnderlineGap);
}

void TZvk4SymbolLyric::Underline_GetCommonParams(const TrecZvk4SymbolLyric* APSymbolRec, float& AFirstUnderlineTop,
                                                 float& AUnderlineHeight, float& AUnderlineGap)
{
    // Zeros remain when there is no record or no layout, so callers need no separate check for
    // stale values.
    AFirstUnderlineTop = 0.0f;
    AUnderlineHeight = 0.0f;
    AUnderlineGap = 0.0f;
    TLyricLayout L;
    if (APSymbolRec && Lyric_CalcLayout(*APSymbolRec, L))
        UnderlineParamsFromLayout(L, AFirstUnderlineTop, AUnderlineHeight, AUnderlineGap);
}

TZvk4SymbolLyric::TrecZvk4LyricUnderlineBuffer TZvk4SymbolLyric::Underline_GetBuffer(
    const TrecZvk4SymbolLyric* APSymbolRec)
{
    TrecZvk4LyricUnderlineBuffer buffer;
    TLyricLayout L;
    if (!APSymbolRec || !APSymbolRec->IsWithUnderline() || !Lyric_CalcLayout(*APSymbolRec, L))
        return buffer;
    float top = 0.0f, height = 0.0f, gap = 0.0f;
    UnderlineParamsFromLayout(L, top, height, gap);
    buffer.Initialize(top, height, gap);
    const TrecZvk4SymbolPureLyricData& data = APSymbolRec->Data;
    const int start = data.TextCenteredRange.StartIndex;
    const int n = data.GetLyricTextCharCount();
    const bool bLastIsMark = data.PostfixIsRightBiaoDian();
    const TGPPointF lt = LeftTop(L.RectLyric);
    IGPGraphics* g = DocOptions_GetDestGraphics();
    for (int i = 0; i < n; ++i)
    {
        TrecZvk4LyricUnderlineInfoItem item;
        // The counts are indexed over the whole text including the prefix, hence the start offset:
        // with a prefix of one character, lyric character 0 reads entry 1. A closing mark at the
        // end gets no line whatever its entry says.
        item.UnderlineCount = (i == n - 1 && bLastIsMark) ? 0 : data.TextUnderlineCountArray[start + i];
        if (item.UnderlineCount > 0)
        {
            item.CharRect = TQXGDIPlusText::MeasureStringRange(g, L.LyricText, L.LyricFont, lt, TQXRange(i, 1));
            // Scaled with the drawn text, about its left-top.
            if (L.bScaled)
                item.CharRect = TQXGDIPlusTransform::Rect_ScaleAt(item.CharRect, lt, L.S, L.S);
        }
        // Characters without a line are added too. They keep buffer positions equal to text
        // positions and break the runs between their neighbours.
        buffer.AddItem(item);
    }
    return buffer;
}

TZvk4SymbolLyric::TZvk4LyricUnderlineConnectRangeInfoArray TZvk4SymbolLyric::Underline_GeConnectRangeInfoArray(
    const TrecZvk4SymbolLyric* APSymbolRec)
{
    return Underline_GetBuffer(APSymbolRec).ToUnderlineConnectRangeInfoArray();
}

QList<TGPRectF> TZvk4SymbolLyric::Underline_GetRectArray(const TrecZvk4SymbolLyric* APSymbolRec)
{
    return Underline_GetBuffer(APSymbolRec).ToUnderlineRectArray();
}

QList<TGPRectF> TZvk4SymbolLyric::Underline_GetRectArray2(
    const TZvk4LyricUnderlineConnectRangeInfoArray& AConnectRangeInfoArray, float AFirstUnderlineTop,
    float AUnderlineHeight, float AUnderlineGap)
{
    QList<TGPRectF> result;
    for (const TrecZvk4LyricUnderlineConnectRangeInfoItem& item : AConnectRangeInfoArray)
        if (item.CharIndexRange.StartIndex >= 0 && item.CharIndexRange.Length > 0)
            result.append(TGPRectF(item.X_Left,
                                   AFirstUnderlineTop + float(item.Deepth) * (AUnderlineGap + AUnderlineHeight),
                                   item.X_Right - item.X_Left, AUnderlineHeight));
    return result;
}

float TZvk4SymbolLyric::Underline_GetTotalDuration(const TrecZvk4SymbolLyric* APSymbolRec)
{
    if (!APSymbolRec || !APSymbolRec->IsValid() || !APSymbolRec->IsWithUnderline())
        return 0.0f;
    return APSymbolRec->Data.GetTotalDuration();
}

bool TZvk4SymbolLyric::Underline_FirstCharIsWithUnderline(const TrecZvk4SymbolLyric* APSymbolRec)
{
    if (!APSymbolRec || !APSymbolRec->IsWithUnderline())
        return false;
    const TrecZvk4SymbolPureLyricData& data = APSymbolRec->Data;
    // The first sung character sits at the start of the centred range, after any prefix. The entry
    // is read without a size check, so a record that reports underlines needs one there.
    return data.TextUnderlineCountArray[data.TextCenteredRange.StartIndex] > 0;
}

bool TZvk4SymbolLyric::Underline_LastCharIsWithUnderline(const TrecZvk4SymbolLyric* APSymbolRec)
{
    if (!APSymbolRec || !APSymbolRec->IsWithUnderline())
        return false;
    const TrecZvk4SymbolPureLyricData& data = APSymbolRec->Data;
    // A closing mark as last character makes this false, in step with Underline_GetBuffer, which
    // gives such a mark no line.
    return data.TextUnderlineCountArray.back() > 0 && !data.PostfixIsRightBiaoDian();
}
