/*
 * Lays out multi-line memo text as a graphics path and remembers the results in one map for the
 * whole program. A cached request first turns its inputs into a text key and looks that up; only
 * on a miss does it run the layout and store the outcome. Paths are cloned on the way in and again
 * on the way out, so entries and callers do not share one.
 */
#include "symbols/ZvkMemoPathCache.h"

#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4MusicFont.h"

#include <QHash>

namespace
{

QHash<QString, TrecCachedDicItem_Memo>& Cache()
{
    // Built on the first call, so code that runs during static initialisation in another source
    // file can already use it.
    static QHash<QString, TrecCachedDicItem_Memo> cache;
    return cache;
}

const int gMemoCacheHandle = ABC_CachedDics_Register(
    TrecZvk4CachedDicHooks{MemoPathCache_Create, MemoPathCache_Free, MemoPathCache_Clear, false});

QString Num2(float AValue)
{
    // Two decimals are the resolution of the key: 10.001 and 10.004 both become 10.00 and so share
    // one entry.
    return QString::number(double(AValue), 'f', 2);
}

} // namespace

void MemoPathCache_Create()
{
    (void)gMemoCacheHandle;
    Cache();
}

void MemoPathCache_Free()
{
    // The map object itself stays alive, so the cache can be filled again afterwards.
    Cache().clear();
}

void MemoPathCache_Clear()
{
    Cache().clear();
}

void MemoPathCache_Add(const QString& Key, const TrecCachedDicItem_Memo& Value)
{
    if (Key.isEmpty() || Cache().contains(Key))
        return;
    Cache().insert(Key, TrecCachedDicItem_Memo{TQXGDIPlusPath::PathClone(Value.Path), Value.Bounds});
}

bool MemoPathCache_TryGet(const QString& Key, TrecCachedDicItem_Memo& Value)
{
    if (Key.isEmpty())
        return false;
    const auto it = Cache().constFind(Key);
    if (it == Cache().constEnd())
        return false;
    Value = TrecCachedDicItem_Memo{TQXGDIPlusPath::PathClone(it->Path), it->Bounds};
    return true;
}

void Memo_CreateTextPath(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text, PGPGraphicsPath& APath,
                         bool bOnlyCalc, TGPRectF& ABounds, float LineSpacingCoef, TGPStringAlignment Alignment,
                         float LayoutWidth, const TGPPointF& Pt_LT)
{
    // Reset first, so that a call made while there is no music font leaves a null path and zero
    // bounds.
    APath = nullptr;
    ABounds = TGPRectF();
    if (!gZvk4MusicFont)
        return;
    APath = TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(g, gZvk4MusicFont->GetFont(FontUsage), Text, Pt_LT,
                                                                      LayoutWidth, Alignment, LineSpacingCoef, ABounds,
                                                                      bOnlyCalc);
}

QString Memo_CacheKey(TZvk4FontUsage FontUsage, const QString& Text, bool bOnlyCalc, float LineSpacingCoef,
                      TGPStringAlignment Alignment, float LayoutWidth, const TGPPointF& Pt_LT)
{
    if (!References_Current().HashCacheOptions.EnableMemo())
        return QString();
    const QChar plus(u'+');
    // With usage 3, text A, point (1.5, 2), width 40, alignment 1, spacing 1 and bOnlyCalc false
    // the key is 3+A+1.50,2.00+40.00+1+1.00+0. A plus inside the text stays unambiguous, as
    // exactly five fields without a plus follow it.
    return QString::number(int(FontUsage)) + plus + Text + plus + Num2(Pt_LT.X) + QLatin1Char(',') + Num2(Pt_LT.Y)
        + plus + Num2(LayoutWidth) + plus + QString::number(int(Alignment)) + plus + Num2(LineSpacingCoef) + plus
        + QString::number(bOnlyCalc ? 1 : 0);
}

void Memo_CreateTextPath_Cached(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text, PGPGraphicsPath& APath,
                                bool bOnlyCalc, TGPRectF& ABounds, float LineSpacingCoef,
                                TGPStringAlignment Alignment, float LayoutWidth, const TGPPointF& Pt_LT)
{
    const QString key = Memo_CacheKey(FontUsage, Text, bOnlyCalc, LineSpacingCoef, Alignment, LayoutWidth, Pt_LT);
    if (key.isEmpty())
    {
        Memo_CreateTextPath(g, FontUsage, Text, APath, bOnlyCalc, ABounds, LineSpacingCoef, Alignment, LayoutWidth,
                            Pt_LT);
        return;
    }
    TrecCachedDicItem_Memo item;
    if (MemoPathCache_TryGet(key, item))
    {
        APath = item.Path;
        ABounds = item.Bounds;
        return;
    }
    Memo_CreateTextPath(g, FontUsage, Text, APath, bOnlyCalc, ABounds, LineSpacingCoef, Alignment, LayoutWidth, Pt_LT);
    // The cache stores a clone, so APath stays the caller's to change.
    MemoPathCache_Add(key, TrecCachedDicItem_Memo{APath, ABounds});
}
