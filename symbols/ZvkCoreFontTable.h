#pragma once

#include <QStringView>

#include "foundation/TZvk4Articulation.h"
#include "foundation/TZvk4Digit.h"
#include "foundation/TZvk4DigitFace.h"
#include "platform/GPTypes.h"

// One glyph of the music font that the program places by its own metrics.
// BlackBox and RefPt are in font design units with y upwards from the baseline: BlackBox.X is
// the left edge, BlackBox.Y the top edge, and the box extends Height units down from Y.
struct TrecZvk4CoreFontSymbolInfoItem
{
    const char16_t* ShortName;
    const char16_t* DetailName;
    char16_t Unicode;
    TGPRectF BlackBox;
    TGPPointF RefPt;

    QStringView GetShortName() const { return QStringView(ShortName); }
    QStringView GetDetailName() const { return QStringView(DetailName); }
};
using PZvk4CoreFontSymbolInfoItem = const TrecZvk4CoreFontSymbolInfoItem*;

inline constexpr int cZvk4CoreFontSymbolCount = 77;

// The core-font symbol table, in table order.
extern const TrecZvk4CoreFontSymbolInfoItem Zvk4CoreFontSymbols[cZvk4CoreFontSymbolCount];

// Positions of the entries that callers reach without a name.
enum TZvk4CoreFontSymbolIndex : int
{
    cfsScriptVert = 0,
    cfsScriptHorz = 1,
    cfsScriptDot = 2,
    cfsDigit0 = 3,
    cfsNatural = 4,
    cfsDunYin = 5, // the eight articulations follow in the order of TZvk4Articulation
    cfsChanYin = 12,
    cfsBoYinDown = 13,
    cfsZuoKuoHao = 14,
    cfsMeterDigit0 = 15,
    cfsNumberDigit0 = 16,
    cfsKeyC = 17,
    cfsKeyOneIs = 18,
    cfsHuaKuoHao = 50,
};

// The music font inside the program: the resource ":/fonts/CoreTTF" (see CoreFont_InitResource).
inline constexpr char16_t cZvk4CoreFontResourceID[] = u"CoreTTF";
inline constexpr char16_t cZvk4CoreFontResourcePath[] = u":/fonts/CoreTTF";
inline constexpr char16_t cZvk4CoreFontFamily[] = u"ZvkCore";

// The design metrics of the music font.
inline constexpr int cZvk4CoreFontUnitsPerEm = 1000;
inline constexpr int cZvk4CoreFontAscent = 500;

// Registers the resource that holds the music font (the library is static); safe to call again.
void CoreFont_InitResource();

// Entry by position; nullptr outside 0..count - 1.
PZvk4CoreFontSymbolInfoItem CoreFontSymbol_Get(int AIndex);
// Entry by ShortName (first match in table order); nullptr when none.
PZvk4CoreFontSymbolInfoItem CoreFontSymbol_Find(QStringView AShortName);
// The articulation glyph; nullptr for a value outside the enumeration.
PZvk4CoreFontSymbolInfoItem CoreFontSymbol_Articulation(TZvk4Articulation AArticulation);

// Code point of a note digit glyph (the drum cross for DigitDrum) of a face; 0 for values outside the
// enumerations. Faces 0 to 3 run from U+0030, the others from U+2600, nine glyphs per face.
char16_t CoreFont_NoteDigitUnicode(TZvk4Digit ADigit, TZvk4DigitFace AFace);
