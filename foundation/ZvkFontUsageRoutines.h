#pragma once

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/IZvk4FontUsageTable.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4FontInfo.h"
#include "platform/GPTypes.h"
#include "platform/IGPFont.h"
#include "platform/IGPGraphicsPath.h"

#include <QFont>
#include <QString>

#include <memory>

// The fonts of the font usages, kept by the program's music font. Every routine works on the
// global music font and gives nothing (nullptr, empty, 0, false) while there is none. Texts
// are measured on the current destination graphics (DocOptions_GetDestGraphics).

// Where the routines find the table: the music font registers a function returning the
// current one (nullptr while there is none).
void FontUsage_SetTableSource(IZvk4FontUsageTable* (*AGetTable)());

// The usage's font (the fuDefault font when the usage has none); false when there is none.
bool FontUsage_GetFont(TZvk4FontUsage AUsage, PGPFont& AFont);
// The font of the usage that FindYaHeiBold picks.
bool FontUsage_GetYaHeiBoldFont(PGPFont& AFont);
// A new window-system font made from the usage's font; nullptr when there is none.
std::unique_ptr<QFont> FontUsage_CreateGDIFont(TZvk4FontUsage AUsage);

// The usage's font item, or the fuDefault item when the usage has no font.
const TrecZvk4CachedFontInfoItem* FontUsage_GetFontInfoPtr(TZvk4FontUsage AUsage);
QString FontUsage_GetFamilyName(TZvk4FontUsage AUsage);
PGPFontFamily FontUsage_GetFamily(TZvk4FontUsage AUsage);
float FontUsage_GetFontSize(TZvk4FontUsage AUsage);
// Font and family of that item; false (both nullptr) when absent.
bool FontUsage_GetFontAndFamily(TZvk4FontUsage AUsage, PGPFont& AFont, PGPFontFamily& AFamily);

// Set the usage's font, then forget the usage's cached text paths.
void FontUsage_SetFontInfo(TZvk4FontUsage AFontUsage, const QString& AFamilyName, TGPFontStyle AFontStyle,
                           float AFontSize);
void FontUsage_SetFontInfo(TZvk4FontUsage AFontUsage, const TrecZvk4FontInfo& AFontInfo);
// The usage's family and style at a new size; false when the usage has no font to keep.
bool FontUsage_SetFontSize(TZvk4FontUsage AUsage, float ASize);
// Usages fuDefault..fuPageNumber from the default font table.
void FontUsage_SetAllToDefault();

// Text paths on the current destination. Path is nullptr when bOnlyCalc, and with Bounds empty
// when there is no destination or no font for the usage.
// Fills the text of the usage where its text path at Pt lies (its bounds in Bounds), as a
// stamp of the text's one path: for small screen marks drawn in many places on every paint.
void FontUsage_FillTextStamp_AtPos(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                   TTextRectPos PtPos, TGPColor Color, TGPRectF& Bounds);
void FontUsage_GetCachedTextPath_AtPos(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                       PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, TTextRectPos PtPos);
// The cached path itself, shared: it must not be changed.
void FontUsage_GetSharedCachedTextPath_AtLT(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                            PGPGraphicsPath& Path, TGPRectF& Bounds);
void FontUsage_GetTextPath_AtPos_NoCached(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                          PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds,
                                          TTextRectPos PtPos);
// Pt is the left-top of the text's box.
void FontUsage_GetCachedTextPath_AtLT(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                      PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds);
// Scaled about Pt; not cached.
void FontUsage_GetTextPath_AtPos_Scale(TZvk4FontUsage FontUsage, const QString& Text, const TGPPointF& Pt,
                                       PGPGraphicsPath& Path, bool bOnlyCalc, TGPRectF& Bounds, float ScaleX,
                                       float ScaleY, TTextRectPos PtPos);

void FontUsage_ClearAllCachedTextPaths();
void FontUsage_ClearCachedCoreCharPaths();
