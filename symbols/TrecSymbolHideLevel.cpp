/*
 * Converts a ten-bit set of hidden symbol parts to and from eight simple levels and a text form.
 * Writing uses the level's keyword if the set matches one, else "Detail" and the number; parsing
 * tries the keywords first and then that form. The set table and the keyword list are both indexed
 * by the level's ordinal, so their order must follow the enum.
 */
#include "symbols/TrecSymbolHideLevel.h"

#include "abcscanner/ZvkABCScanner.h"

namespace {

// Each entry is a sum of part bits: 519 is 512 + 4 + 2 + 1, which hides non-note symbols, octave
// dot, accidental and digit.
constexpr std::uint16_t cSimpleSets[8] = {0, 1023, 7, 3, 519, 515, 511, 512};

const QStringList& Keywords()
{
    static const QStringList k = {QStringLiteral("All"),           QStringLiteral("None"),
                                  QStringLiteral("UnderlineOnly"), QStringLiteral("DigitExclude"),
                                  QStringLiteral("UnderlineOnly2"), QStringLiteral("DigitExclude2"),
                                  QStringLiteral("Other"),         QStringLiteral("Note")};
    return k;
}

} // namespace

TrecSymbolHideLevel TrecSymbolHideLevel::CreateNone()
{
    return TrecSymbolHideLevel();
}

TrecSymbolHideLevel TrecSymbolHideLevel::CreateAll()
{
    TrecSymbolHideLevel r;
    r.Value = cAllBits;
    return r;
}

TrecSymbolHideLevel TrecSymbolHideLevel::CreateNoteOnly()
{
    TrecSymbolHideLevel r;
    // Bits 0 to 6. No simple level has this set, so it is written as "Detail127".
    r.Value = 127;
    return r;
}

TrecSymbolHideLevel TrecSymbolHideLevel::CreateFromSimpleLevel(TZvk4SymbolHideLevel ASimpleLevel)
{
    TrecSymbolHideLevel r;
    r.FromSimpleLevel(ASimpleLevel);
    return r;
}

void TrecSymbolHideLevel::FromSimpleLevel(int ASimpleLevel)
{
    Value = (ASimpleLevel >= 1 && ASimpleLevel <= 7) ? cSimpleSets[ASimpleLevel] : 0;
}

bool TrecSymbolHideLevel::IsSimpleLevel(TZvk4SymbolHideLevel& ASimpleLevel) const
{
    for (int i = 0; i < 8; ++i)
    {
        // ToInteger drops the bits above 9, so they cannot spoil a match.
        if (cSimpleSets[i] == ToInteger())
        {
            ASimpleLevel = TZvk4SymbolHideLevel(i);
            return true;
        }
    }
    // A failed search also yields shlNone, so callers must look at the result to tell it from a
    // truly empty set.
    ASimpleLevel = shlNone;
    return false;
}

bool TrecSymbolHideLevel::IsAll() const
{
    TZvk4SymbolHideLevel level;
    return IsSimpleLevel(level) && level == shlAll;
}

bool TrecSymbolHideLevel::FromInteger(int AInteger)
{
    // The mask keeps the ten low bits of whatever comes in: 1024 becomes 0 and -1 becomes 1023.
    Value = std::uint16_t(AInteger & cAllBits);
    return true;
}

QString TrecSymbolHideLevel::ToABCText() const
{
    TZvk4SymbolHideLevel level;
    if (IsSimpleLevel(level))
        return Keywords().at(int(level));
    return QStringLiteral("Detail") + QString::number(ToInteger());
}

bool TrecSymbolHideLevel::FromABCText(const QString& AABCText)
{
    // Cleared first, so that a failed parse leaves the empty set and not the old one.
    Value = 0;
    if (!AABCText.startsWith(QStringLiteral("Detail"), Qt::CaseInsensitive))
        return false;
    const QString rest = AABCText.mid(6);
    int value = 0;
    int endPos = -1;
    // The number must reach the last character of the text, so "Detail12x" fails.
    if (!ABC_Scan_ParseInteger(rest, TQXRange(0, int(rest.size())), value, endPos) || endPos != rest.size() - 1)
        return false;
    return FromInteger(value);
}

QString HideLevel_ToABCText(std::uint16_t AValue)
{
    TrecSymbolHideLevel h;
    h.Value = AValue;
    return h.ToABCText();
}

bool ABC_Parse_HideLevel(const QString& AText, const TQXRange& ARange, TrecSymbolHideLevel& AHideLevel,
                         int& AEndPos)
{
    AHideLevel.Initialize();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    int index = -1;
    int endPos = -1;
    if (ABC_Scan_MatchLongestKeyword(AText, ARange, Keywords(), false, true, index, endPos))
    {
        // The keyword's place in the list is the level's ordinal, so it can be passed on directly.
        AHideLevel.FromSimpleLevel(index);
        AEndPos = endPos;
        return true;
    }
    if (!AHideLevel.FromABCText(ABC_Scan_GetRangeText(AText, ARange)))
        return false;
    AEndPos = ARange.GetEndIndex();
    return true;
}
