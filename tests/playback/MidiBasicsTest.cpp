/*
 * Checks small playback helpers: meter arithmetic, reset messages, byte packing, key signatures,
 * tempo data and channel defaults. Fixed inputs go straight into the functions and the results are
 * compared with known values, mostly row by row from tables. The tests share no state, so they can
 * run in any order.
 */
#include "foundation/TTact.h"
#include "playback/MidiFile.h"
#include "playback/MidiGloable.h"
#include "playback/OptionsDef.h"
#include "playback/TUsefulChannelStatus.h"

#include <gtest/gtest.h>

namespace
{

QByteArray Bytes(std::initializer_list<int> AValues)
{
    QByteArray r;
    // The cast keeps the low eight bits, so 0xF0 becomes one byte whether or not char is signed,
    // and zero bytes stay in the message.
    for (int v : AValues)
        r.append(char(v));
    return r;
}

} // namespace

TEST(MidiBasicsTest, TactForms)
{
    struct TCase
    {
        TTact Tact;
        float PerBeat, PerMeasure;
        bool Free, Invalid;
    };
    // A beat is 4 / FenMu quarter notes and a measure is FenZi beats: 6/8 gives 4 / 8 = 0.5 and 6
    // * 0.5 = 3. With a FenZi of 0 the beat still has a length, but the measure has none.
    const TCase cases[] = {
        {TTact(), 1.0f, 4.0f, false, false},
        {TTact::Create(6, 8), 0.5f, 3.0f, false, false},
        {TTact::Create(3, 2), 2.0f, 6.0f, false, false},
        {TTact::Create(0, 4), 1.0f, 0.0f, true, false},
        // No denominator: nothing is divided by it.
        {TTact::Create(0, 0), 0.0f, 0.0f, false, true},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Tact.FenZi << "/" << c.Tact.FenMu);
        EXPECT_FLOAT_EQ(c.Tact.Get4thPerBeat(), c.PerBeat);
        EXPECT_FLOAT_EQ(c.Tact.Get4thPerMeasure(), c.PerMeasure);
        EXPECT_EQ(c.Tact.IsFreeBeat(), c.Free);
        EXPECT_EQ(c.Tact.IsInvalid(), c.Invalid);
    }
    TTact t = TTact::Create(5, 8);
    t.SetToInvalid();
    EXPECT_TRUE(t.IsInvalid());
    t.SetToDefault();
    EXPECT_EQ(t, TTact::Create(4, 4));
}

TEST(MidiBasicsTest, ResetMessagesGiveTheirSystemMode)
{
    struct TCase
    {
        QByteArray Data;
        TMidiSystemMode Mode;
    };
    // msmWindows is the answer when no reset is recognised, as for the GS message without its
    // closing 0xF7 and for the empty array.
    const TCase cases[] = {
        {Bytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), msmGM},
        // GM System Off is not a reset.
        {Bytes({0xF0, 0x7E, 0x7F, 0x09, 0x02, 0xF7}), msmWindows},
        {Bytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), msmXG},
        // XG System On for device 2.
        {Bytes({0xF0, 0x43, 0x12, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), msmXG},
        {Bytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x01, 0xF7}), msmWindows},
        {Bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}), msmGS},
        {Bytes({0xF0, 0x41, 0x11, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}), msmGS},
        {Bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41}), msmWindows},
        {QByteArray(), msmWindows},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SysexToSystemMode(c.Data), c.Mode) << c.Data.toHex().constData();
}

TEST(MidiBasicsTest, ByteHelpers)
{
    using B = std::array<std::uint8_t, 3>;
    EXPECT_EQ(MidiGloable_Int24ToBytes(0x07A120), (B{0x07, 0xA1, 0x20}));
    // The top byte 0x12 does not fit in 24 bits and is dropped.
    EXPECT_EQ(MidiGloable_Int24ToBytes(0x12345678), (B{0x34, 0x56, 0x78}));
    EXPECT_EQ(MidiGloable_Low3BytesReversed(0x12345678), (B{0x78, 0x56, 0x34}));
}

TEST(MidiBasicsTest, DefaultChannelVolumes)
{
    const int expected[16] = {110, 110, 90, 80, 80, 80, 80, 100, 100, 80, 100, 100, 100, 100, 100, 100};
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(OptionsDef_DefaultChannelVolume(ch), expected[ch]) << ch;
    EXPECT_EQ(OptionsDef_DefaultChannelVolume(16), 100);
}

TEST(MidiBasicsTest, KeySignaturesAndSemitones)
{
    // One more sharp is 7 semitones up, modulo 12, with 10 and 11 written as -2 and -1: five
    // sharps give 35 mod 12 = 11, so -1.
    const int semitones[15] = {-1, 6, 1, 8, 3, -2, 5, 0, 7, 2, 9, 4, -1, 6, 1};
    for (int sf = -7; sf <= 7; ++sf)
        EXPECT_EQ(KeySignatureToSemitone(sf), semitones[sf + 7]) << sf;
    EXPECT_EQ(KeySignatureToSemitone(8), 0);
    EXPECT_EQ(KeySignatureToSemitone(-8), 0);

    // Where two signatures share a semitone, the one with fewer accidentals is chosen: 1 gives -5,
    // not 7. Semitone 6 is a draw and goes to six sharps.
    const int sharps[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
    for (int s = 0; s < 12; ++s)
    {
        EXPECT_EQ(SemitoneToKeySignature(s), sharps[s]) << s;
        EXPECT_EQ(SemitoneToKeySignature(s - 24), sharps[s]) << s - 24;
        EXPECT_EQ(SemitoneToKeySignature(s + 12), sharps[s]) << s + 12;
    }
}

TEST(MidiBasicsTest, TempoDataNeverDividesByZero)
{
    EXPECT_EQ(MidiFile_GetTempoDataFromTempo(120.0f), 500000u);
    // 60000000 / 90 is 666666.67 microseconds per quarter, rounded to the nearest.
    EXPECT_EQ(MidiFile_GetTempoDataFromTempo(90.0f), 666667u);
    EXPECT_EQ(MidiFile_GetTempoDataFromTempo(0.0f), 0u);
    EXPECT_EQ(MidiFile_GetTempoDataFromTempo(-30.0f), 0u);
    // 60000000 exceeds 24 bits and is capped. The next tempo would round to 0 and is held at 1.
    EXPECT_EQ(MidiFile_GetTempoDataFromTempo(1.0f), 0xFFFFFFu);
    EXPECT_EQ(MidiFile_GetTempoDataFromTempo(1e9f), 1u);
    EXPECT_FLOAT_EQ(MidiFile_GetTempoFromTempoData({0x07, 0xA1, 0x20}), 120.0f);
    EXPECT_EQ(MidiFile_GetTempoFromTempoData({0, 0, 0}), 0.0f);
}

TEST(MidiBasicsTest, ChannelStatusDefaults)
{
    const TUsefulChannelStatus s;
    EXPECT_EQ(s.MainVolume, 100);
    EXPECT_EQ(s.Patch, TPatch());
    EXPECT_EQ(s.Expression, 127);
    EXPECT_EQ(s.Modulation, 0);
    EXPECT_EQ(s.Pan, 0);
    EXPECT_EQ(s.Chorus, 0);
    EXPECT_EQ(s.Reverb, 40);
    EXPECT_FALSE(s.Sustain);
    EXPECT_EQ(s.PitchWheel, 0);
}
