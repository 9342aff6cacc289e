#pragma once

#include "foundation/IZvk4FontUsageTable.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TZvk4Accidental.h"
#include "foundation/TZvk4Digit.h"
#include "foundation/TZvk4DigitFace.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TZvk4TaoDiStyle.h"
#include "foundation/TrecZvk4DrumPitch.h"
#include "foundation/TrecZvk4FontInfo.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/ZvkCoreFontTable.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class IGPGraphics;

// The music font and the fonts of all usages, with the caches of text and glyph paths through
// which every symbol turns glyphs and texts into outlines. Lengths are millimetres, y downwards.
class TZvk4MusicFont final : public IZvk4FontUsageTable
{
public:
    struct TrecCachedTextPathItem_Key
    {
        TZvk4FontUsage FontUsage = fuCore;
        QString Text;
        TGPPointF Pt;
        TTextRectPos PtPos = rpLeftTop;
    };
    struct TrecCachedTextPathItem_Value
    {
        TGPRectF Bounds;
        PGPGraphicsPath Path;
    };
    struct TrecCachedTextPathItem
    {
        TrecCachedTextPathItem_Key Key;
        TrecCachedTextPathItem_Value Value;
    };
    struct TrecCachedCoreCharPathItem_Key
    {
        char16_t Unicode = 0;
        TGPSizeF BlackBoxSize;
    };
    struct TrecCachedCoreCharPathItem_Value
    {
        TGPRectF Bounds;
        PGPGraphicsPath Path;
    };
    struct TrecCachedCoreCharPathItem
    {
        TrecCachedCoreCharPathItem_Key Key;
        TrecCachedCoreCharPathItem_Value Value;
    };

    // Loads the built-in music font and gives it to usage fuCore (6 mm, regular). Both path
    // caches are registered as font caches of the program-wide cache reset while the font lives.
    TZvk4MusicFont();
    ~TZvk4MusicFont();
    TZvk4MusicFont(const TZvk4MusicFont&) = delete;
    TZvk4MusicFont& operator=(const TZvk4MusicFont&) = delete;

    // Usage fonts
    void FontInfoArray_Set(TZvk4FontUsage AUsage, const PGPFont& AFont, const QString& AFamilyName_Init);
    void FontInfoArray_Set(TZvk4FontUsage AUsage, const PGPFontFamily& AFamily, float AFontSize,
                           TGPFontStyle AFontStyle) override;
    void FontInfoArray_Set(TZvk4FontUsage AUsage, const QString& AFamilyName, float AFontSize,
                           TGPFontStyle AFontStyle) override;
    void FontInfoArray_Set(TZvk4FontUsage AUsage, const TrecZvk4FontInfo& AFontInfo);
    int FontInfoArray_IndexOf(const PGPFontFamily& AFamily, float AFontSize, TGPFontStyle AFontStyle) const;
    int FontInfoArray_IndexOf(const QString& AFamilyName, float AFontSize, TGPFontStyle AFontStyle) const;
    void FontInfoArray_Clear();

    TrecZvk4CachedFontInfoItem* GetFontInfoPtr(TZvk4FontUsage AUsage) override;
    TrecZvk4CachedFontInfoItem* GetCoreFont_FontInfoPtr() { return GetFontInfoPtr(fuCore); }
    // The usage's font, or the font of fuDefault when the usage has none.
    PGPFont GetFont(TZvk4FontUsage AUsage) const override;
    PGPFont GetCoreFont() const { return GetFont(fuCore); }
    TrecZvk4FontInfos GetFontInfos() const;
    float GetFontSize(TZvk4FontUsage AUsage) const;
    float GetFontSize_Lyric() const { return GetFontSize(fuLyric); }
    float GetFontSize_TitleTitle() const { return GetFontSize(fuTitle); }
    TZvk4FontUsage FindYaHeiBold() const override;
    bool CodePointExsitsForCoreFont(char16_t AUnicode) const;

    // Text paths; nothing (nullptr, empty Bounds) without g or without a font for the usage.
    PGPGraphicsPath GetTextPath_AtPos_NoCached(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                               const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds,
                                               bool bOnlyCalc) override;
    PGPGraphicsPath GetCachedTextPath_AtPos(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                            const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds,
                                            bool bOnlyCalc) override;
    PGPGraphicsPath GetSharedCachedTextPath_AtPos(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                                  const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds) override;
    PGPGraphicsPath GetTextPath_AtPos_Scale(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                            const TGPPointF& Pt, TTextRectPos PtPos, float ScaleX, float ScaleY,
                                            TGPRectF& Bounds, bool bOnlyCalc) override;
    PGPGraphicsPath GetTextPath_AtPos_Size(IGPGraphics* g, TZvk4FontUsage FontUsage, const QString& Text,
                                           const TGPPointF& Pt, TTextRectPos PtPos, float TextSize,
                                           TGPRectF& Bounds, bool bOnlyCalc);
    // Every character c of Text drawn as the music-font glyph c + StartUnicode_x0021 - 0x21.
    PGPGraphicsPath CoreFont_GetTextPath_AtPos_Scale_String(IGPGraphics* g, const QString& Text,
                                                            const TGPPointF& Pt, TTextRectPos PtPos, float ScaleX,
                                                            float ScaleY, TGPRectF& Bounds,
                                                            char16_t StartUnicode_x0021, bool bOnlyCalc);

    // Glyph paths: the glyph scaled so its black box becomes BlackBoxSize, its reference point
    // on the origin; Bounds is the black box around it.
    PGPGraphicsPath CreatePath_CoreFont_Char_NoCached(IGPGraphics* g, PZvk4CoreFontSymbolInfoItem APInfo,
                                                      const TGPSizeF& BlackBoxSize, TGPRectF& Bounds, float& ScaleX,
                                                      float& ScaleY, bool bOnlyCalc);
    // Through the glyph cache; the path is the caller's own copy.
    PGPGraphicsPath CreatePath_CoreFont_Char(IGPGraphics* g, PZvk4CoreFontSymbolInfoItem APInfo,
                                             const TGPSizeF& BlackBoxSize, TGPRectF& Bounds, bool bOnlyCalc);
    // At the size the glyph has next to a note digit of ADigitSize, times AScale.
    PGPGraphicsPath CreatePath_CoreFont_Char(IGPGraphics* g, PZvk4CoreFontSymbolInfoItem APInfo,
                                             const TGPSizeF& ADigitSize, float AScale, TGPRectF& Bounds,
                                             bool bOnlyCalc);
    PGPGraphicsPath CreatePath_NoteDigit(IGPGraphics* g, TZvk4Digit Digit, TZvk4DigitFace Face,
                                         const TGPSizeF& ADigitSize);
    PGPGraphicsPath CreatePath_NoteDigit_Drum(IGPGraphics* g, const TrecZvk4DrumPitch& ADrumPitch,
                                              const TGPSizeF& ADigitSize, bool bScript);
    // Reference point (middle of the right edge) on the origin; nullptr for ssNone.
    PGPGraphicsPath CreatePath_Accidental(IGPGraphics* g, TZvk4Accidental Accidental, float AccidentalWidth,
                                          float AccidentalHeight);
    PGPGraphicsPath CreateScriptLine_Vert(IGPGraphics* g, const TGPRectF& ABounds);
    PGPGraphicsPath CreateScriptLine_Horz(IGPGraphics* g, const TGPRectF& ABounds);
    PGPGraphicsPath CreateScriptDot(IGPGraphics* g, const TGPRectF& ABounds);

    // Caches
    void CachedTextPathArray_Clear(TZvk4FontUsage AFontUsage) override;
    void CachedTextPathArray_ClearAll() override;
    void CachedCoreCharPathArray_Clear() override;
    int CachedTextPathArray_IndexOf(const TrecCachedTextPathItem_Key& AKey) const;
    int CachedCoreCharPathArray_IndexOf(const TrecCachedCoreCharPathItem_Key& AKey) const;
    int CachedTextPathArray_GetItemCount() const { return int(CachedTextPathArray.size()); }
    int CachedCoreCharPathArray_GetItemCount() const { return int(CachedCoreCharPathArray.size()); }

    // The next alternative fingering character of a 12-hole ocarina character; 0 (index 0) for
    // other styles and characters without alternatives.
    static char16_t TaoDi_GetUnicodeForNextAlternative(TZvk4TaoDiStyle AStyle, char16_t AOldUnicode,
                                                       int& NewAlternativeIndex);

    // The program's own fonts, loaded at construction: the music font, then the fingering font.
    const TQXGDIPlusPrivateFontCollection& PrivateFontCollection() const { return *FPrivateFontCollection; }

private:
    PGPGraphicsPath CreateScriptShape(IGPGraphics* g, int ATableIndex, const TGPRectF& ABounds);
    void RebuildTextPathIndex();
    // The exact parts of a cached text path's key: usage, anchor and text.
    struct TTextPathIndexKey
    {
        TZvk4FontUsage Usage;
        TTextRectPos PtPos;
        QString Text;

        friend bool operator==(const TTextPathIndexKey&, const TTextPathIndexKey&) = default;
        friend size_t qHash(const TTextPathIndexKey& AKey, size_t ASeed)
        {
            return qHashMulti(ASeed, int(AKey.Usage), int(AKey.PtPos), AKey.Text);
        }
    };

    std::unique_ptr<TQXGDIPlusPrivateFontCollection> FPrivateFontCollection;
    std::array<TrecZvk4CachedFontInfoItem, cZvk4FontUsageCount> FontInfoArray;
    std::vector<TrecCachedTextPathItem> CachedTextPathArray;
    std::vector<TrecCachedCoreCharPathItem> CachedCoreCharPathArray;
    // Positions in the arrays by the exact parts of a key, in insertion order, so a lookup
    // scans only the entries that can match.
    QHash<TTextPathIndexKey, std::vector<int>> FTextPathIndex;
    std::unordered_map<char16_t, std::vector<int>> FCoreCharPathIndex;
    int FCachedDicsHandle = 0;
};

// The one music font of the program, created by the main window; nullptr before that.
extern TZvk4MusicFont* gZvk4MusicFont;
