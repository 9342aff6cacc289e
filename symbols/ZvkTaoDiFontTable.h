#pragma once

#include <QString>

#include <cstdint>

// The ocarina fingering font inside the program: the resource ":/fonts/TaoDiTTF" (see
// TaoDiFont_InitResource), one of the two fonts of the private collection.
inline constexpr char16_t cZvk4TaoDiFontResourceID[] = u"TaoDiTTF";
inline constexpr char16_t cZvk4TaoDiFontResourcePath[] = u":/fonts/TaoDiTTF";
inline constexpr char16_t cZvk4TaoDiFontFamily[] = u"ZVK_TaoDi";
inline constexpr int cZvk4TaoDiFontUnitsPerEm = 1000;

// One character of the fingering font: a 12-hole alto C ocarina with the holes it covers (bit n
// for hole n of the fingering diagrams) and the note it sounds (MIDI number). Each glyph is the
// 12-hole body 1000 x 658 units standing on the baseline, covered holes drawn as discs and open
// ones as rings.
struct TrecZvk4TaoDiFingering
{
    char16_t Unicode;
    std::uint16_t CoveredHoles;
    std::uint8_t MidiNote;

    bool IsCovered(int AHole) const { return AHole >= 0 && AHole < 12 && (CoveredHoles >> AHole & 1) != 0; }
};

// The default fingerings U+0021 (A4) to U+0035 (F6), one per semitone, then the alternatives
// U+005C to U+0066.
inline constexpr int cZvk4TaoDiFingeringCount = 32;
extern const TrecZvk4TaoDiFingering Zvk4TaoDiFingerings[cZvk4TaoDiFingeringCount];

// Registers the resource that holds the fingering font (the library is static); safe to call again.
void TaoDiFont_InitResource();
// The fingering of a character; nullptr when the font has none.
const TrecZvk4TaoDiFingering* TaoDiFingering_Find(char16_t AUnicode);

// An automatic fingering as an attached text: "{tda:XXXX}", the glyph's code in four hex digits.
// Texts typed by hand, in whatever font, are never this form unless written so on purpose.
QString TaoDiAuto_ToABCText(char16_t AUnicode);
// The glyph of a text that is exactly that form and names a glyph of the font; false otherwise.
bool TaoDiAuto_FromABCText(const QString& AText, char16_t& AUnicode);
// The glyph of the command's parameter (the four hex digits); false when the font has none.
bool TaoDiAuto_FromCode(const QString& ACode, char16_t& AUnicode);
