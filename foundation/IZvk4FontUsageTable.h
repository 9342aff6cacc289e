/*
 * Declares the abstract access to fonts and text paths, keyed throughout by a font usage, so that
 * callers depend on this interface and not on the object that owns the tables. A font is assigned
 * to a usage and later fetched by it; the path calls take the same usage with a text and a
 * position and report the extent through Bounds. Paths can be requested uncached, cached, shared
 * from the cache or scaled, and separate calls clear the caches.
 */
#pragma once

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4FontInfo.h"
#include "platform/GPTypes.h"
#include "platform/IGPFont.h"
#include "platform/IGPGraphicsPath.h"

#include <QString>

// Only pointers to it appear here, so the full type need not be included.
class IGPGraphics;

// The fonts of the font usages and their text-path caches, as the font-usage routines reach
// them. The program's music font keeps the table and registers where it is found
// (FontUsage_SetTableSource).
class IZvk4FontUsageTable
{
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~IZvk4FontUsageTable() = default;

    virtual void FontInfoArray_Set(TZvk4FontUsage AUsage, const PGPFontFamily& AFamily, float AFontSize,
                                   TGPFontStyle AFontStyle) = 0;
    virtual void FontInfoArray_Set(TZvk4FontUsage AUsage, const QString& AFamilyName, float AFontSize,
                                   TGPFontStyle AFontStyle) = 0;
    virtual TrecZvk4CachedFontInfoItem* GetFontInfoPtr(TZvk4FontUsage AUsage) = 0;
    virtual PGPFont GetFont(TZvk4FontUsage AUsage) const = 0;
    virtual TZvk4FontUsage FindYaHeiBold() const = 0;

    // Bounds is a non-const reference, so each path call needs a variable of the caller's to write
    // to.
    virtual PGPGraphicsPath GetTextPath_AtPos_NoCached(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                                       const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds,
                                                       bool bOnlyCalc) = 0;
    virtual PGPGraphicsPath GetCachedTextPath_AtPos(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                                    const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds,
                                                    bool bOnlyCalc) = 0;
    // The cached path itself, shared by every caller: it must not be changed.
    virtual PGPGraphicsPath GetSharedCachedTextPath_AtPos(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                                          const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds) = 0;
    virtual PGPGraphicsPath GetTextPath_AtPos_Scale(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                                    const TGPPointF& Pt, TTextRectPos PtPos, float ScaleX,
                                                    float ScaleY, TGPRectF& Bounds, bool bOnlyCalc) = 0;

    virtual void CachedTextPathArray_Clear(TZvk4FontUsage AFontUsage) = 0;
    virtual void CachedTextPathArray_ClearAll() = 0;
    virtual void CachedCoreCharPathArray_Clear() = 0;
};
