#include "symbols/ZvkTaoDiFontTable.h"

#include <QtGlobal>

// Outside any namespace, as the resource initialiser requires.
static void InitTaoDiFontResource()
{
    Q_INIT_RESOURCE(zvktaodi);
}

// Unicode, covered holes, MIDI note: the rows that "make_taodi.py --cpp" prints, so the table
// and the font's glyphs come from one source.
const TrecZvk4TaoDiFingering Zvk4TaoDiFingerings[cZvk4TaoDiFingeringCount] = {
    {0x0021, 0xFFF, 69}, // A4
    {0x0022, 0xFDF, 70}, // A#4
    {0x0023, 0x7FF, 71}, // B4
    {0x0024, 0x7DF, 72}, // C5
    {0x0025, 0x7D7, 73}, // C#5
    {0x0026, 0x7DD, 74}, // D5
    {0x0027, 0x7D5, 75}, // D#5
    {0x0028, 0x7D9, 76}, // E5
    {0x0029, 0x7D1, 77}, // F5
    {0x002A, 0x7C9, 78}, // F#5
    {0x002B, 0x7C1, 79}, // G5
    {0x002C, 0x5C1, 80}, // G#5
    {0x002D, 0x741, 81}, // A5
    {0x002E, 0x541, 82}, // A#5
    {0x002F, 0x641, 83}, // B5
    {0x0030, 0x441, 84}, // C6
    {0x0031, 0x241, 85}, // C#6
    {0x0032, 0x041, 86}, // D6
    {0x0033, 0x240, 87}, // D#6
    {0x0034, 0x040, 88}, // E6
    {0x0035, 0x001, 89}, // F6
    {0x005C, 0xFDD, 72}, // C5
    {0x005D, 0x7FD, 73}, // C#5
    {0x005E, 0x7D3, 75}, // D#5
    {0x005F, 0x5DD, 75}, // D#5
    {0x0060, 0x5D1, 78}, // F#5
    {0x0061, 0x749, 80}, // G#5
    {0x0062, 0x649, 82}, // A#5
    {0x0063, 0x449, 83}, // B5
    {0x0064, 0x049, 85}, // C#6
    {0x0065, 0x048, 87}, // D#6
    {0x0066, 0x401, 87}, // D#6
};

void TaoDiFont_InitResource()
{
    static const bool done = [] {
        InitTaoDiFontResource();
        return true;
    }();
    (void)done;
}

const TrecZvk4TaoDiFingering* TaoDiFingering_Find(char16_t AUnicode)
{
    for (const TrecZvk4TaoDiFingering& f : Zvk4TaoDiFingerings)
        if (f.Unicode == AUnicode)
            return &f;
    return nullptr;
}

QString TaoDiAuto_ToABCText(char16_t AUnicode)
{
    return QStringLiteral("{tda:") + QStringLiteral("%1").arg(int(AUnicode), 4, 16, QLatin1Char('0')).toUpper() +
           QLatin1Char('}');
}

bool TaoDiAuto_FromCode(const QString& ACode, char16_t& AUnicode)
{
    AUnicode = 0;
    if (ACode.size() != 4)
        return false;
    for (QChar c : ACode)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    const char16_t code = char16_t(ACode.toUShort(nullptr, 16));
    if (!TaoDiFingering_Find(code))
        return false;
    AUnicode = code;
    return true;
}

bool TaoDiAuto_FromABCText(const QString& AText, char16_t& AUnicode)
{
    AUnicode = 0;
    static const QString prefix = QStringLiteral("{tda:");
    if (AText.size() != prefix.size() + 5 || !AText.startsWith(prefix) || !AText.endsWith(QLatin1Char('}')))
        return false;
    return TaoDiAuto_FromCode(AText.mid(prefix.size(), 4), AUnicode);
}
