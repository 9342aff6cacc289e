/*
 * Tests the readers for meters, key signatures and lists that combine them, such as "1=C,2/4,3/4".
 * Each table states whether a text reads, what value it gives and the inclusive index where
 * reading stops; a read can succeed and still leave text over. The meter and combined tests end by
 * feeding writer output back through the reader.
 */
#include "symbols/ZvkABCKeyAndMeters.h"

#include <gtest/gtest.h>

#include <ostream>

// Stays in the global namespace with QString, where GoogleTest's argument-dependent lookup finds
// it.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = TQXRange;

R Whole(const QString& s)
{
    return R(0, int(s.size()));
}

TEST(KeyMeterTokenTest, Meters)
{
    struct Case { QString text; bool ok; int fenZi; int fenMu; int end; float aw; };
    // The numbers go up to 99, and 100 is refused, not cut to 10. Options in braces count only
    // when they read: "{C:1.5}" moves end to 9, while "{C:-1}" is left over, with end at 2 and aw
    // at 0.
    const Case cases[] = {
        {"3/4", true, 3, 4, 2, 0},          {"12/8", true, 12, 8, 3, 0},     {"0/0", true, 0, 0, 2, 0},
        {"99/99", true, 99, 99, 4, 0},      {"3/4{C:1.5}", true, 3, 4, 9, 1.5f},
        {"3/4{C:-1}", true, 3, 4, 2, 0},    {"3/4x", true, 3, 4, 2, 0},
        {"100/4", false, 0, 0, -1, 0},      {"3/100", false, 0, 0, -1, 0},   {"3/", false, 0, 0, -1, 0},
        {"-3/4", false, 0, 0, -1, 0},       {"3/-4", false, 0, 0, -1, 0},    {"3-4", false, 0, 0, -1, 0},
        {"/4", false, 0, 0, -1, 0},         {"34", false, 0, 0, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4ABCParseInfo_Meter m;
        int end = 99;
        ASSERT_EQ(ABC_SymbolMeter_ParseMeter(c.text, Whole(c.text), m, end), c.ok);
        EXPECT_EQ(end, c.end);
        TrecZvk4Meter only;
        int end2 = 99;
        // This reader returns the meter alone but must stop at the same index, so it passes over
        // readable options too.
        EXPECT_EQ(ABC_SymbolMeter_ParseMeterText(c.text, Whole(c.text), only, end2), c.ok);
        EXPECT_EQ(end2, c.end);
        if (!c.ok)
        {
            EXPECT_FALSE(m.IsValid());
            // "0/0" also reads successfully with this value, so only the return value and end
            // reveal a failure.
            EXPECT_EQ(only, TrecZvk4Meter::Create(0, 0));
            continue;
        }
        EXPECT_EQ(m.Header.aType, pitMeter);
        EXPECT_EQ(m.Value.Meter, TrecZvk4Meter::Create(c.fenZi, c.fenMu));
        EXPECT_EQ(only, m.Value.Meter);
        EXPECT_FLOAT_EQ(m.Value.ControlOptions.AWCoef.AWCoef, c.aw);
        // Create2 takes the first and last index, unlike the constructor, which takes a length.
        EXPECT_EQ(m.Header.ABCTextRange, R::Create2(0, c.end));
        EXPECT_EQ(ABC_TokenItems_GetRange(m.Header.TokenItems, ttKeyAndMeters).StartIndex, 0);
    }

    TrecZvk4SymbolMeter rec;
    rec.Initialize(TrecZvk4Meter::Create(6, 8), 1.0f);
    rec.ControlOptions.AWCoef.AWCoef = 3.0f;
    const QString text = rec.ToABCText(false);
    // The coefficient is written with three decimals, so the options fill indexes 3 to 11, the
    // R(3, 9) checked below.
    EXPECT_EQ(text, QStringLiteral("6/8{C:3.000}"));
    TrecZvk4ABCParseInfo_Meter back;
    int end = -1;
    ASSERT_TRUE(ABC_SymbolMeter_ParseMeter(text, Whole(text), back, end));
    EXPECT_EQ(back.Value, rec);
    EXPECT_EQ(ABC_TokenItems_GetRange(back.Header.TokenItems, ttControlOptions), R(3, 9));
}

TEST(KeyMeterTokenTest, Keys)
{
    struct Case { QString text; bool ok; int mainKey; int acc; bool oneIs; int digit; int shift; int end; };
    // mainKey counts the letters from C = 0 to B = 6; acc is 1 for "#" and -1 for "b". A trailing
    // "g" or "d" shifts the octave by 1 or -1. A bare letter gives oneIs false with digit 1.
    // Reading stops before a comma, so "1=Gd,3/4" ends at 3.
    const Case cases[] = {
        {"1=C", true, 0, 0, true, 1, 0, 2},     {"1=#F", true, 3, 1, true, 1, 0, 3},
        {"1=bB", true, 6, -1, true, 1, 0, 3},   {"C", true, 0, 0, false, 1, 0, 0},
        {"bE", true, 2, -1, false, 1, 0, 1},    {"6=A", true, 5, 0, true, 6, 0, 2},
        {"1=Dg", true, 1, 0, true, 1, 1, 3},    {"1=Gd,3/4", true, 4, 0, true, 1, -1, 3},
        {"1=C,2/4", true, 0, 0, true, 1, 0, 2},
        {"1C", false, 0, 0, false, 0, 0, -1},   {"=C", false, 0, 0, false, 0, 0, -1},
        {"1=c", false, 0, 0, false, 0, 0, -1},  {"8=C", false, 0, 0, false, 0, 0, -1},
        {"1=", false, 0, 0, false, 0, 0, -1},   {"#", false, 0, 0, false, 0, 0, -1},
        {"1=#bC", false, 0, 0, false, 0, 0, -1}, {"H", false, 0, 0, false, 0, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4ABCParseInfo_KeySignature k;
        int end = 99;
        ASSERT_EQ(ABC_ParseKeySignature(c.text, Whole(c.text), k, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (!c.ok)
        {
            EXPECT_FALSE(k.IsValid());
            EXPECT_FALSE(k.KeySignature.IsValid());
            continue;
        }
        EXPECT_EQ(k.Header.aType, pitKey);
        EXPECT_EQ(k.Header.ABCTextRange, R::Create2(0, c.end));
        EXPECT_EQ(k.KeySignature.MainKey, c.mainKey);
        EXPECT_EQ(k.KeySignature.Accidental, c.acc);
        EXPECT_EQ(k.KeySignature.bWithOneIs, c.oneIs);
        EXPECT_EQ(k.KeySignature.DigitWithinOneIs, c.digit);
        EXPECT_EQ(k.KeySignature.OctaveShift, c.shift);
    }
}

TEST(KeyMeterTokenTest, KeyAndMeters)
{
    struct Case { QString text; bool ok; bool key; int mainKey; QList<TrecZvk4Meter> meters; int end; };
    // Reading stops at the first item that does not read: "1=G,x,2/4" keeps the key and drops the
    // 2/4 behind the "x". If the first item fails, the whole read fails, as in "x,3/4". "Allegro"
    // begins with a key letter but is no key as a whole.
    const Case cases[] = {
        {"1=C,2/4,3/4", true, true, 0, {TrecZvk4Meter::Create(2, 4), TrecZvk4Meter::Create(3, 4)}, 10},
        {"3/4", true, false, 0, {TrecZvk4Meter::Create(3, 4)}, 2},
        {"1=G,x,2/4", true, true, 4, {}, 2},
        {"{1=C,3/4}", true, true, 0, {TrecZvk4Meter::Create(3, 4)}, 7},
        {"1=#F, 3/4 , 6/8", true, true, 3, {TrecZvk4Meter::Create(3, 4), TrecZvk4Meter::Create(6, 8)}, 14},
        {"C", true, true, 0, {}, 0},
        {"Allegro", false, false, 0, {}, -1},
        {"Cg,3/4", false, false, 0, {}, -1},
        {"x,3/4", false, false, 0, {}, -1},
        {"{}", false, false, 0, {}, -1},
        {" ", false, false, 0, {}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4ABCParseInfo_KeyAndMeters km;
        int end = 99;
        ASSERT_EQ(ABC_ParseKeyAndMeters(c.text, Whole(c.text), km, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (!c.ok)
            continue;
        EXPECT_EQ(km.KeyAndMeters.Key.IsValid(), c.key);
        if (c.key)
        {
            EXPECT_EQ(km.KeyAndMeters.Key.MainKey, c.mainKey);
        }
        EXPECT_EQ(km.KeyAndMeters.Meters, c.meters);
        // The reported range leaves out the enclosing braces: "{1=C,3/4}" gives 1 to 7.
        const int start = c.text.startsWith(QLatin1Char('{')) ? 1 : 0;
        EXPECT_EQ(km.ABCTextRange, R::Create2(start, c.end));
        // The key, when present, and each meter add one token item.
        EXPECT_EQ(km.TokenItems.size(), (c.key ? 1 : 0) + c.meters.size());
    }

    // What the key-and-meters writer produces reads back.
    TrecZvk4KeyAndMeters written;
    // Starting from the default, the key becomes D flat one octave lower, so the accidental and
    // the octave mark must survive the trip as well.
    written.Key.SetToDefault();
    written.Key.MainKey = 1;
    written.Key.Accidental = -1;
    written.Key.OctaveShift = -1;
    written.Meters = {TrecZvk4Meter::Create(2, 4), TrecZvk4Meter::Create(3, 8)};
    const QString text = written.ToABCString(true);
    TrecZvk4ABCParseInfo_KeyAndMeters km;
    int end = -1;
    ASSERT_TRUE(ABC_ParseKeyAndMeters(text, Whole(text), km, end));
    EXPECT_TRUE(km.KeyAndMeters.Key.SameWith(written.Key));
    EXPECT_EQ(km.KeyAndMeters.Meters, written.Meters);
}

} // namespace
