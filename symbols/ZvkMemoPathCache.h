#pragma once

#include "foundation/TZvk4FontUsage.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"

#include <QString>

class IGPGraphics;

// One laid-out memo text.
struct TrecCachedDicItem_Memo
{
    PGPGraphicsPath Path;
    TGPRectF Bounds;
};

// The program-wide cache of memo text paths, keyed by all inputs of the layout. Entries are
// never replaced; the cache is emptied with the other text-keyed caches.
void MemoPathCache_Create();
void MemoPathCache_Free();
void MemoPathCache_Clear();
// Adds a copy of the value unless the key is empty or already present.
void MemoPathCache_Add(const QString& Key, const TrecCachedDicItem_Memo& Value);
// False for an empty or missing key.
bool MemoPathCache_TryGet(const QString& Key, TrecCachedDicItem_Memo& Value);

// The multi-line text in the usage's font, laid out from Pt_LT within LayoutWidth.
void Memo_CreateTextPath(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text, PGPGraphicsPath& APath,
                         bool bOnlyCalc, TGPRectF& ABounds, float LineSpacingCoef, TGPStringAlignment Alignment,
                         float LayoutWidth, const TGPPointF& Pt_LT);
// The same through the cache when the run-time cache options allow memos; the path is the
// caller's own copy.
void Memo_CreateTextPath_Cached(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text, PGPGraphicsPath& APath,
                                bool bOnlyCalc, TGPRectF& ABounds, float LineSpacingCoef,
                                TGPStringAlignment Alignment, float LayoutWidth, const TGPPointF& Pt_LT);
// The cache key of those inputs; empty when memo caching is off.
QString Memo_CacheKey(TZvk4FontUsage FontUsage, const QString& Text, bool bOnlyCalc, float LineSpacingCoef,
                      TGPStringAlignment Alignment, float LayoutWidth, const TGPPointF& Pt_LT);
