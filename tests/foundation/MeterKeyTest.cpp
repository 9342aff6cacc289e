/*
 * Checks meters, key signatures and their combination, mostly by tables of inputs and expected
 * results. Meters are tested for validity, lengths, grouping, text and their place in the fixed
 * table; keys for comparison, text and the conversion to and from semitone numbers. Two special
 * meters must be kept apart: 0/0 is invalid, while 0/4 is the valid free beat. Grouping also
 * depends on a shared document option, which a fixture resets after each test.
 */
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4KeyAndMeters.h"
#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4Meter.h"

#include <gtest/gtest.h>

namespace {

using M = TrecZvk4Meter;

// Builds a key from its fields. mainKey counts letters from C = 0 to B = 6, and accidental is
// positive for sharp and negative for flat. By default the key has the "1=" form without an octave
// shift.
TrecZvk4KeySignature Key(int mainKey, int accidental, bool withOneIs = true, int digit = 1, int shift = 0)
{
    TrecZvk4KeySignature k;
    k.MainKey = mainKey;
    k.Accidental = accidental;
    k.bWithOneIs = withOneIs;
    k.DigitWithinOneIs = digit;
    k.OctaveShift = shift;
    return k;
}

TEST(MeterKeyTest, MeterValidityAndMeasureLength)
{
    // fullDV is the measure length in quarters, z * 4 / m: 6/8 gives 3 and 5/2 gives 10. It is
    // computed for invalid meters too, as 100/4 shows, but negative parts give 0.
    struct Case { int z, m; bool valid, nonFree, free; float fullDV, perBeat; };
    const Case cases[] = {
        {0, 0, false, false, true, 0.0f, 1.0f},
        {0, 4, true, false, true, 0.0f, 1.0f},
        {100, 4, false, false, false, 100.0f, 1.0f},
        {4, 10, false, false, false, 1.6f, 1.0f},
        {99, 9, true, true, false, 44.0f, 1.0f},
        {3, 4, true, true, false, 3.0f, 1.0f},
        {6, 8, true, true, false, 3.0f, 0.5f},
        {5, 2, true, true, false, 10.0f, 2.0f},
        {-3, 4, false, false, false, 0.0f, 1.0f},
        {3, -4, false, false, false, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.z << "/" << c.m);
        const M m = M::Create(c.z, c.m);
        EXPECT_EQ(m.IsValid(), c.valid);
        EXPECT_EQ(m.IsValidAndNonFreeBeat(), c.nonFree);
        EXPECT_EQ(m.IsFreeBeat(), c.free);
        EXPECT_FLOAT_EQ(m.GetFullDV(), c.fullDV);
        EXPECT_FLOAT_EQ(m.GetDVPerBeat(), c.perBeat);
    }

    M m = M::Create(100, 4);
    // An invalid meter becomes 4/4, whereas the valid free beat 0/4 passes unchanged.
    m.Check();
    EXPECT_EQ(m, M::Create(4, 4));
    m = M::Create(0, 4);
    m.Check();
    EXPECT_EQ(m, M::Create(0, 4));
    m.SetToInvalid();
    EXPECT_TRUE(m.Equal(0, 0));
}

TEST(MeterKeyTest, CompoundMeterTests)
{
    struct Case { int z, m; bool is8, is3Times, compound; };
    const Case cases[] = {
        {3, 8, true, true, true}, {12, 8, true, true, true}, {6, 4, false, true, false},
        {0, 8, true, false, false}, {3, 0, false, false, false}, {4, 8, true, false, false},
    };
    for (const Case& c : cases)
    {
        const M m = M::Create(c.z, c.m);
        EXPECT_EQ(m.FenMuIs8(), c.is8) << c.z << "/" << c.m;
        EXPECT_EQ(m.FenZiIs3Times(), c.is3Times) << c.z << "/" << c.m;
        EXPECT_EQ(m.FenMuIs8AndFenZiIs3Times(), c.compound) << c.z << "/" << c.m;
    }
}

// Resets the special meter options after each test, since they are shared by the whole program and
// the tests below change them.
class MeterGroupTest : public testing::Test
{
protected:
    void TearDown() override { DocOptions_Current().Param_SpecialMeter.SetToDefault(); }
};

TEST_F(MeterGroupTest, DurationGroupAndUnit)
{
    DocOptions_Current().Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false;
    struct Case { int z, m; float group; TZvk4UCDV unit; };
    // Over 8, the numerators 6, 9 and 12 group by a dotted quarter of 1.5, while others such as 5
    // and 7 group by a single eighth of 0.5. 3/8 can go either way and follows the document
    // option.
    const Case cases[] = {
        {2, 4, 1.0f, dvgiuc4th},
        {3, 2, 1.0f, dvgiuc4th},
        {6, 8, 1.5f, dvgiuc4thDot},
        {9, 8, 1.5f, dvgiuc4thDot},
        {12, 8, 1.5f, dvgiuc4thDot},
        {5, 8, 0.5f, dvgiuc8th},
        {7, 8, 0.5f, dvgiuc8th},
        {3, 8, 0.5f, dvgiuc8th},  // the document setting is off
        {0, 8, 0.5f, dvgiuc8th},
    };
    for (const Case& c : cases)
    {
        const M m = M::Create(c.z, c.m);
        EXPECT_FLOAT_EQ(m.GetDurationForDVGroup(), c.group) << c.z << "/" << c.m;
        EXPECT_EQ(m.GetUCDV(), c.unit) << c.z << "/" << c.m;
    }

    // The option is read at each call, so 3/8 now groups by 1.5 instead of 0.5.
    DocOptions_Current().Param_SpecialMeter.bUCDVIs4thDotForMeter38 = true;
    const M m38 = M::Create(3, 8);
    EXPECT_FLOAT_EQ(m38.GetDurationForDVGroup(), 1.5f);
    EXPECT_TRUE(m38.DurationForDVGroupIs4thDot());
    EXPECT_EQ(m38.GetUCDV(), dvgiuc4thDot);
}

TEST(MeterKeyTest, MeterTextAndTact)
{
    EXPECT_EQ(M::Create(3, 4).ToABCString(false), QStringLiteral("3/4"));
    EXPECT_EQ(M::Create(12, 8).ToABCString(true), QStringLiteral("{12/8}"));
    EXPECT_EQ(M::Create(0, 4).ToABCString(false), QStringLiteral("0/4"));

    // A tact cannot have a numerator of 0, so the free beat and the invalid meter both become 1/4.
    EXPECT_EQ(M::Create(0, 4).ToTact(), TTact::Create(1, 4));
    EXPECT_EQ(M::Create(0, 0).ToTact(), TTact::Create(1, 4));
    EXPECT_EQ(M::Create(6, 8).ToTact(), TTact::Create(6, 8));
}

TEST(MeterKeyTest, MeterTable)
{
    // The list with the free beat has one more entry at its front, so each other meter sits one
    // position later than in the list without it.
    const QStringList withFree = M::AllMetersList(true);
    ASSERT_EQ(withFree.size(), 20);
    EXPECT_EQ(withFree.first(), QStringLiteral("散板"));
    EXPECT_EQ(withFree.at(1), QStringLiteral("1/2"));
    EXPECT_EQ(withFree.last(), QStringLiteral("12/8"));
    const QStringList withoutFree = M::AllMetersList(false);
    ASSERT_EQ(withoutFree.size(), 19);
    EXPECT_EQ(withoutFree.first(), QStringLiteral("1/2"));

    // Every position round-trips through the pair, the text and FromIndex.
    for (int i = 0; i < 20; ++i)
    {
        const M m = M::FromIndex(i, true);
        EXPECT_EQ(m.IndexOf(), i);
        EXPECT_EQ(M::IndexOf(withFree.at(i)), i);
        if (i > 0)
        {
            // IndexOf counts with the free beat included. The same meter therefore has an index
            // one lower when FromIndex is called with false.
            EXPECT_EQ(M::FromIndex(i - 1, false), m);
        }
    }

    EXPECT_EQ(M::IndexOf(QStringLiteral("12/8")), 19);
    EXPECT_EQ(M::IndexOf(QStringLiteral("3/4")), 6);
    EXPECT_EQ(M::IndexOf(QStringLiteral("13/8")), -1);
    EXPECT_EQ(M::IndexOf(QStringLiteral("散板")), 0);
    EXPECT_EQ(M::IndexOf(0, 4), 0);
    EXPECT_EQ(M::IndexOf(8, 8), -1);
    // Index 6 is 3/4 with the free beat included but 4/4 here, so the flag has to match the list
    // that the index came from.
    EXPECT_EQ(M::FromIndex(6, false), M::Create(4, 4));
    EXPECT_EQ(M::FromIndex(0, true), M::Create(0, 4));

    const int badIndices[] = {-1, 20, 2147483647};
    // A bad index gives the invalid 0/0, which differs from the free beat 0/4 at index 0.
    for (int i : badIndices)
        EXPECT_EQ(M::FromIndex(i, true), M::Create(0, 0)) << i;
    // 19 is the last index with the free beat and the first one past the end without it.
    EXPECT_EQ(M::FromIndex(19, false), M::Create(0, 0));
    EXPECT_EQ(M::FromIndex(-1, false), M::Create(0, 0));
}

TEST(MeterKeyTest, KeyDefaultsAndComparison)
{
    TrecZvk4KeySignature k;
    k.SetToInvalid();
    EXPECT_FALSE(k.IsValid());
    EXPECT_FALSE(k.IsKeyChange());
    EXPECT_EQ(k.ToABCString(true), QString());
    EXPECT_EQ(k.ToABCString_Simple(), QString());
    EXPECT_EQ(k.ToKey12(), 0);
    k.SetToDefault();
    EXPECT_TRUE(k.IsKeyChange());
    EXPECT_FALSE(Key(3, 0, false).IsKeyChange());
    EXPECT_FALSE(Key(7, 0).IsValid());

    // The comparison looks at the pitch alone: the "1=" form and the digit may differ, but the
    // accidental and the octave shift must agree.
    EXPECT_TRUE(Key(4, 1, true, 1).SameWith(Key(4, 1, false, 5)));
    EXPECT_FALSE(Key(4, 1).SameWith(Key(4, -1)));
    EXPECT_FALSE(Key(4, 1, true, 1, 0).SameWith(Key(4, 1, true, 1, 1)));
}

TEST(MeterKeyTest, KeyText)
{
    // The simple text leaves out the digit and the octave mark. For accidental and octave only the
    // sign shows: -3 writes a single b and a shift of -2 a single d.
    struct Case { TrecZvk4KeySignature key; const char* plain; const char* simple; };
    const Case cases[] = {
        {Key(0, 0), "1=C", "C"},
        {Key(6, -1), "1=bB", "bB"},
        {Key(3, 1), "1=#F", "#F"},
        {Key(1, 0, true, 5), "5=D", "D"},
        {Key(0, 0, true, 0), "1=C", "C"},       // digit outside 1..7 is written as 1
        {Key(0, 0, true, 8), "1=C", "C"},
        {Key(0, 0, true, 1, 1), "1=Cg", "C"},
        {Key(5, -3, true, 1, -2), "1=bAd", "bA"},
        {Key(3, 0, false, 1, 1), "F", "F"},     // no octave mark without "="
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.key.ToABCString(false), QString::fromUtf8(c.plain));
        EXPECT_EQ(c.key.ToABCString(true), QStringLiteral("{") + QString::fromUtf8(c.plain) + QStringLiteral("}"));
        EXPECT_EQ(c.key.ToABCString_Simple(), QString::fromUtf8(c.simple));
    }
}

TEST(MeterKeyTest, Key12)
{
    // Semitones above C, with 10 and 11 folded down an octave: B flat is 10 - 12 = -2 and G stays
    // 7. The octave shift is added after folding, so F one up is 5 + 12 = 17. A shift of -3 counts
    // as one octave: -2 - 12 = -14.
    struct Case { TrecZvk4KeySignature key; int key12; };
    const Case cases[] = {
        {Key(0, 0), 0}, {Key(4, 0), 7}, {Key(6, -1), -2}, {Key(6, 0), -1}, {Key(5, 1), -2},
        {Key(5, 0), 9}, {Key(0, -1), -1}, {Key(3, 0, true, 1, 1), 17}, {Key(6, 0, true, 1, -1), -13},
        {Key(5, 0, true, 1, 1), 21}, {Key(6, -1, true, 1, -3), -14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key.ToKey12(), c.key12) << c.key.ToABCString(false).toStdString();

    // The number is taken modulo 12, so 13 gives 1, C sharp, and 2147483647 gives 7, G. -61 would
    // wrap to 11, which is B, but it lies below the limit and leaves C.
    struct Back { int key12; const char* text; };
    const Back backs[] = {
        {0, "1=C"}, {13, "1=#C"}, {-2, "1=bB"}, {3, "1=bE"}, {6, "1=#F"}, {8, "1=bA"}, {11, "1=B"},
        {-60, "1=C"}, {-61, "1=C"},  // below -60 the default stays
        {2147483647, "1=G"},
    };
    for (const Back& b : backs)
    {
        // The fields start out different from the expected ones, so anything that FromKey12
        // forgets to overwrite shows up.
        TrecZvk4KeySignature k = Key(2, 1, false, 3, 1);
        k.FromKey12(b.key12);
        EXPECT_EQ(k.ToABCString(false), QString::fromUtf8(b.text)) << b.key12;
        EXPECT_TRUE(k.bWithOneIs);
        EXPECT_EQ(k.OctaveShift, 0);
    }
}

TEST(MeterKeyTest, KeyAndMeters)
{
    TrecZvk4KeyAndMeters km;
    km.SetToDefault();
    EXPECT_EQ(km.ToABCString(false), QStringLiteral("1=C"));
    EXPECT_TRUE(km.IsOnlyKey());

    TrecZvk4KeySignature invalid;
    invalid.SetToInvalid();
    km.InitializeFromKeyAndMeter(invalid, M::Create(3, 4));
    // An invalid key writes nothing but keeps its place, hence the leading comma before the meter.
    EXPECT_EQ(km.ToABCString(false), QStringLiteral(",3/4"));
    EXPECT_TRUE(km.IsValid());
    EXPECT_TRUE(km.IsValid2());
    EXPECT_FALSE(km.IsOnlyKey());

    km.Key = Key(1, 0);
    km.Meters.append(M::Create(2, 4));
    // Copies own their meters.
    const TrecZvk4KeyAndMeters copy = km;
    // Clearing the original after copying shows that the copy does not lose its meters with it.
    km.Meters.clear();
    EXPECT_EQ(copy.ToABCString(true), QStringLiteral("{1=D,3/4,2/4}"));

    km.SetToInvalid();
    EXPECT_FALSE(km.IsValid());
    EXPECT_EQ(km.ToABCString(true), QStringLiteral("{}"));
    // A list holding only 0/0 counts as invalid, although it is not empty.
    km.Meters.append(M::Create(0, 0));
    EXPECT_FALSE(km.MetersIsValid());
    EXPECT_FALSE(km.IsValid());
    km.Key = Key(3, 0, false);  // a letter alone is valid but no key change
    EXPECT_TRUE(km.IsValid());
    // The two checks differ: IsValid accepts any valid key, while IsValid2 is not satisfied by a
    // key without "1=" when the meters are invalid.
    EXPECT_FALSE(km.IsValid2());
}

} // namespace
