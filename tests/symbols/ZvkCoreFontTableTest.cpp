// The core-font symbol table: lookups, the articulation run and the note-digit code points.

#include <gtest/gtest.h>

#include "symbols/ZvkCoreFontTable.h"

// Checks the core-font table through each way of reaching an entry: by name, by position, by
// articulation and by digit with face. The tests share no state and can run in any order. Each
// walks a small list of expected values, then most probe inputs just outside the valid range,
// which must give nullptr, or 0 where a code point is returned.
TEST(ZvkCoreFontTableTest, FindsEntriesByShortName)
{
    struct TCase
    {
        const char16_t* Name;
        char16_t Unicode;
    };
    // BoYin2 and BoYin-Down share 0x002B, so a code point alone does not identify an entry.
    const TCase cases[] = {{u"Digit0", 0x0030},       {u"Natural", 0x0021},  {u"HuaKuoHao", 0x00A0},
                           {u"调号-1=", 0xF0A0},      {u"反复-Segno123", 0xF07A}, {u"BoYin2", 0x002B},
                           {u"BoYin-Down", 0x002B},   {u"ScriptVert", 0xF011}};
    for (const TCase& c : cases)
    {
        const PZvk4CoreFontSymbolInfoItem item = CoreFontSymbol_Find(QStringView(c.Name));
        // ASSERT ends the test here, because the next lines dereference item.
        ASSERT_NE(item, nullptr) << QString::fromUtf16(c.Name).toStdString();
        EXPECT_EQ(item->Unicode, c.Unicode);
        EXPECT_EQ(item->GetShortName(), QStringView(c.Name));
    }
    EXPECT_EQ(CoreFontSymbol_Find(u"digit0"), nullptr); // names are case-sensitive
    EXPECT_EQ(CoreFontSymbol_Find(u""), nullptr);
    // Valid positions end at count - 1, so the count itself is the first one refused.
    EXPECT_EQ(CoreFontSymbol_Get(cZvk4CoreFontSymbolCount), nullptr);
    EXPECT_EQ(CoreFontSymbol_Get(-1), nullptr);
}

TEST(ZvkCoreFontTableTest, NamedPositionsPointAtTheirEntries)
{
    struct TCase
    {
        int Index;
        const char16_t* Name;
    };
    // These constants are positions in the array: an entry inserted ahead of one shifts it and
    // breaks its pair here.
    const TCase cases[] = {{cfsScriptVert, u"ScriptVert"}, {cfsScriptHorz, u"ScriptHorz"}, {cfsScriptDot, u"ScriptDot"},
                           {cfsDigit0, u"Digit0"},         {cfsNatural, u"Natural"},       {cfsChanYin, u"ChanYin"},
                           {cfsBoYinDown, u"BoYin-Down"},  {cfsZuoKuoHao, u"左括号"},      {cfsMeterDigit0, u"通用数字-0"},
                           {cfsNumberDigit0, u"通用数字2-0"}, {cfsKeyC, u"调号-C"},        {cfsKeyOneIs, u"调号-1="},
                           {cfsHuaKuoHao, u"HuaKuoHao"}};
    for (const TCase& c : cases)
        EXPECT_EQ(Zvk4CoreFontSymbols[c.Index].GetShortName(), QStringView(c.Name));
}

TEST(ZvkCoreFontTableTest, ArticulationsFollowTheEnumerationOrder)
{
    const char16_t* names[] = {u"DunYin", u"ZhongYin", u"BaoChiYin", u"YanYin",
                               u"BoYin",  u"DunYin2",  u"BoYin2",    u"ChanYin"};
    // names is indexed by the enumeration value, so a value added up to mfsaChanYin needs its name
    // at the same place, or names[a] reads the wrong element or past the end.
    for (int a = 0; a <= static_cast<int>(mfsaChanYin); ++a)
    {
        const PZvk4CoreFontSymbolInfoItem item = CoreFontSymbol_Articulation(TZvk4Articulation(a));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetShortName(), QStringView(names[a]));
    }
    EXPECT_EQ(CoreFontSymbol_Articulation(TZvk4Articulation(8)), nullptr);
}

TEST(ZvkCoreFontTableTest, NoteDigitCodePoints)
{
    struct TCase
    {
        TZvk4Digit Digit;
        TZvk4DigitFace Face;
        char16_t Unicode;
    };
    // In dfOther1, Digit7 lies seven past Digit0 (0x2600 + 7 = 0x2607); in dfFace0, DigitDrum lies
    // eight past it (0x0030 + 8 = 0x0038).
    const TCase cases[] = {{Digit7, dfOther1, 0x2607},   {Digit3, dfFace2, 0x0045}, {DigitDrum, dfFace0, 0x0038},
                           {Digit0, dfFace0, 0x0030},    {DigitDrum, dfFace3, 0x0053}, {Digit0, dfOther1, 0x2600},
                           {DigitDrum, dfCustom, 0x2686}};
    for (const TCase& c : cases)
        EXPECT_EQ(CoreFont_NoteDigitUnicode(c.Digit, c.Face), c.Unicode) << int(c.Digit) << " " << int(c.Face);
    // An unknown digit or face yields 0, even when the other argument is valid.
    EXPECT_EQ(CoreFont_NoteDigitUnicode(TZvk4Digit(9), dfFace0), 0);
    EXPECT_EQ(CoreFont_NoteDigitUnicode(Digit1, TZvk4DigitFace(19)), 0);
}
