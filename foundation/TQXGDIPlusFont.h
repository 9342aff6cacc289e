#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPFont.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// Style set of a window-system font: fsBold, fsItalic, fsUnderline, fsStrikeOut as bits
// 1, 2, 4, 8 (the same order as the font style flags).
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// Font creation with fallbacks, conversions to and from window-system fonts (sizes in
// points), design metrics and glyph tests.
class TQXGDIPlusFont
{
public:
    // The font; when the family cannot give it, a regular "Arial" font of the size and unit.
    static PGPFont CreateFont(const PGPFontFamily& AFontFamily, float AFontSize, TGPFontStyle AFontStyle,
                              TGPUnit AFontUnit);
    // The font of the named family; "Arial" of the size, style and unit when no such family exists.
    static PGPFont CreateFont(const QString& AFamilyName, float AFontSize, TGPFontStyle AFontStyle, TGPUnit AFontUnit);
    static PGPFont CreateFont_Detail(const QString& AFamilyName, float AFontSize, TGPFontStyle AFontStyle,
                                     TGPUnit AFontUnit, bool bCreateDefaultFontIfFailure, bool& bNameIsAvailable,
                                     bool& bStyleIsAvailable);

    // Millimetre font of a window-system font (size in points).
    static PGPFont CreateGDIPLusFontFromGDIFont(const QFont& AGDIFont);
    static PGPFont CreateGDIPLusFontFromGDIFont_Detail(const QFont& AGDIFont, bool bCreateDefaultFontIfFailure,
                                                       bool& bNameIsAvailable, bool& bStyleIsAvailable);
    // Window-system font of a font: its family, styles and size in whole points; nullptr
    // for a missing font.
    static std::unique_ptr<QFont> CreateGDIFontFromGDIPlusFont(const PGPFont& AGDIPlusFont);

    static PGPFontFamily GetFamilyFromFont(const PGPFont& AFont);
    static QString GetFamilyNameFromFont(const PGPFont& AFont);

    // Design metrics of a family in a style; false for a missing family.
    static bool GetFontMetrics(const PGPFontFamily& AFontFamily, TGPFontStyle AFontStyle, int& UnitsPerEm,
                               int& WinAscent, int& WinDescent, int& LineSpacing);
    // Metrics scaled to the font's size (AFontFamily may be null: the font's own family).
    static bool GetFontMetrics(const PGPFont& AFont, float& WinAscent, float& WinDescent, float& LineSpacing,
                               float& FontSizePerDesignUnit, const PGPFontFamily& AFontFamily = nullptr);
    static float GetFontMetrics_WinAscent(const PGPFont& AFont);
    static float GetFontMetrics_WinDescent(const PGPFont& AFont);

    static TGPFontStyle GetGPFontStyleFromVCLFontStyles(TFontStyles AStyles);
    static TFontStyles GetVCLFontStylesFromGPFontStyle(TGPFontStyle AStyle);

    // Names of the installed families, aliased ones included.
    static QStringList GetInstalledFontsList();
    // True when the font itself has an outline with points for the character.
    static bool CodePointExists(const PGPFont& AFont, char16_t AUnicode);
};

// One font loaded into the private collection.
struct TQXGDIPlusPrivateFontInfoItem
{
    QString FileName;
    PGPFontFamily Family;
    QString FamilyName;
};

// Fonts kept inside the program, loaded for the life of the collection.
class TQXGDIPlusPrivateFontCollection
{
public:
    TQXGDIPlusPrivateFontCollection();
    ~TQXGDIPlusPrivateFontCollection();
    TQXGDIPlusPrivateFontCollection(const TQXGDIPlusPrivateFontCollection&) = delete;
    TQXGDIPlusPrivateFontCollection& operator=(const TQXGDIPlusPrivateFontCollection&) = delete;

    // Loads the font resource ResourceID (":/" + ResourceID, or ":/fonts/" + ResourceID);
    // the new item's index, or -1.
    int AddResouceFile(const QString& ResourceID);
    // Loads a font from memory under the name AFileName; the new item's index, or -1.
    int AddMemoryFont(const QByteArray& AFontData, const QString& AFileName);
    // A copy of the item; an empty item outside 0..count - 1.
    TQXGDIPlusPrivateFontInfoItem GetFontInfoItem(int AIndex) const;
    int GetFontInfoCount() const { return int(PrivateFontInfoArray.size()); }

private:
    std::vector<int> FApplicationFontIds;
    std::vector<TQXGDIPlusPrivateFontInfoItem> PrivateFontInfoArray;
};
