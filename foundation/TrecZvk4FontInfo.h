#pragma once

#include "foundation/TZvk4FontUsage.h"
#include "platform/GPTypes.h"
#include "platform/IGPFont.h"

#include <QString>

#include <array>

// Chinese default families, set once at start-up.
extern QString DefaultFontName_FangSong;
extern QString DefaultFontName_KaiTi;

// One font: family, em size in millimetres and style flags.
struct TrecZvk4FontInfo
{
    QString FamilyName;
    float Size = 0.0f;
    TGPFontStyle Style = FontStyleRegular;

    void Initialize(const QString& AFamilyName, float ASize, TGPFontStyle AStyle);
    void Initialize(const PGPFont& AFont);
    void SetToInvalid();

    // A millimetre font of this record; "Arial" when the family or style is unavailable.
    PGPFont CreateFont() const;

    float GetSizeOfPoint() const;
    float GetSizeForDisplay(bool bFontSizeUnitIsPoint_WhenDisplay) const;
    void SetSize(float DisplayValue, bool bFontSizeUnitIsPoint_WhenDisplay);

    // The family name this system knows for an old or new name of the Chinese defaults.
    static QString GetNewFamilyNameForXPWin7(const QString& OldFamilyName);
    void CheckFamilyName();

    // "family, size" or "family, size, [style]"; the size with three decimals, or empty.
    QString ToABCText(bool bFontSizeUnitIsPoint_WhenDisplay, bool bIncludeSize) const;

    friend bool operator==(const TrecZvk4FontInfo& a, const TrecZvk4FontInfo& b) = default;
};

// One font per usage.
struct TrecZvk4FontInfos
{
    std::array<TrecZvk4FontInfo, cZvk4FontUsageCount> Value;

    TrecZvk4FontInfo& operator[](TZvk4FontUsage AUsage) { return Value[size_t(AUsage)]; }
    const TrecZvk4FontInfo& operator[](TZvk4FontUsage AUsage) const { return Value[size_t(AUsage)]; }

    // The default fonts of usages fuDefault to fuPageNumber; the families of "defaultfont.txt"
    // in the program folder replace those of the usages it covers.
    void SetToDefault_Init();
};

// A font kept for one usage, with its metrics in millimetres.
struct TrecZvk4CachedFontInfoItem
{
    QString FamilyName_Init;
    PGPFont Font;
    PGPFontFamily Family;
    QString FamilyName;
    float WinAscent = 0.0f;
    float WinDescent = 0.0f;
    float LineSpacing = 0.0f;
    float FontSizePerDesignUnit = 0.0f;

    void Initialize(const PGPFont& AFont, const QString& AFamilyName_Init);
    void Free();
    // The family in effect is the one asked for (letter case ignored).
    bool Check() const;
    bool IsAssigned() const { return Font != nullptr; }
    bool IsAvailable() const { return Font != nullptr; }
    float GetHeight() const { return WinAscent + WinDescent; }
    bool IsYaHei() const;
    bool IsYaHeiBold() const;
    bool IsYaHeiRegular() const;
};
