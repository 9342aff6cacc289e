/*
 * Feeds raw three-byte MIDI messages to TMidiOutStatus and checks how many notes it counts as
 * sounding per channel and key. A table of cases supplies each message sequence with the counts
 * expected after its last message, and one separate test covers Clear. Each case starts from a
 * fresh object, so the order of messages matters only within a case.
 */
#include "playback/output/TMidiOutStatus.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using TMsg = std::array<std::uint8_t, 3>;

struct TStatusCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string Name;
    std::vector<TMsg> Messages;
    // Channel, key, expected count.
    std::vector<std::array<int, 3>> Counts;
};

// Keys 40 to 56, each struck once. The case looks at the first, the sixteenth and the seventeenth,
// so a tracker with room for only sixteen notes would fail on key 56.
std::vector<TMsg> SeventeenNotesOnChannel2()
{
    std::vector<TMsg> messages;
    for (int k = 0; k < 17; ++k)
        messages.push_back({0x92, std::uint8_t(40 + k), 90});
    return messages;
}

class MidiOutStatusTest : public ::testing::TestWithParam<TStatusCase>
{
};

TEST_P(MidiOutStatusTest, CountsSoundingNotesPerKey)
{
    TMidiOutStatus status;
    // The low half of the first byte is the channel: 0x95 is a note-on for channel 5.
    for (const TMsg& m : GetParam().Messages)
        status.OnMidiMsg(m[0], m[1], m[2]);
    for (const auto& c : GetParam().Counts)
        EXPECT_EQ(status.SoundingCount(c[0], c[1]), c[2]) << "channel " << c[0] << " key " << c[1];
}

// Counts go up per note-on and down per note-off but not below zero: two note-ons and one note-off
// on key 60 leave 1, and a stray note-off before a note-on still leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Messages, MidiOutStatusTest,
    ::testing::Values(
        TStatusCase{"NoteOnCountsUp", {{0x90, 60, 100}}, {{0, 60, 1}, {0, 61, 0}, {1, 60, 0}}},
        TStatusCase{"NoteOffCountsDown", {{0x90, 60, 100}, {0x80, 60, 64}}, {{0, 60, 0}}},
        TStatusCase{"NoteOnOfVelocityZeroIsANoteOff", {{0x95, 60, 100}, {0x95, 60, 0}}, {{5, 60, 0}}},
        TStatusCase{"NoteOffWithoutNoteOnStaysAtZero", {{0x80, 60, 64}, {0x90, 60, 100}}, {{0, 60, 1}}},
        TStatusCase{"SameKeyTwiceCountsTwo", {{0x93, 60, 100}, {0x93, 60, 90}, {0x83, 60, 64}}, {{3, 60, 1}}},
        TStatusCase{"SeventeenNotesAllCounted", SeventeenNotesOnChannel2(), {{2, 40, 1}, {2, 55, 1}, {2, 56, 1}}},
        TStatusCase{"AllSoundsOffClearsItsChannelOnly",
                    {{0x90, 60, 100}, {0x91, 60, 100}, {0x90, 62, 100}, {0xB0, 120, 0}},
                    {{0, 60, 0}, {0, 62, 0}, {1, 60, 1}}},
        TStatusCase{"AllNotesOffClearsTheChannel", {{0x9F, 60, 100}, {0x9F, 60, 100}, {0xBF, 123, 0}}, {{15, 60, 0}}},
        TStatusCase{"ResetControllersKeepsNotes", {{0x90, 60, 100}, {0xB0, 121, 0}, {0xB0, 7, 100}}, {{0, 60, 1}}},
        TStatusCase{"OtherMessagesChangeNothing", {{0x90, 60, 100}, {0xA0, 60, 10}, {0xC0, 60, 0}, {0xE0, 0, 0}}, {{0, 60, 1}}},
        TStatusCase{"KeyAbove127Ignored", {{0x90, 200, 100}, {0x90, 72, 100}, {0x80, 200, 64}}, {{0, 72, 1}, {0, 127, 0}}}),
    [](const ::testing::TestParamInfo<TStatusCase>& info) { return info.param.Name; });

TEST(MidiOutStatus, ClearFreesEveryChannel)
{
    TMidiOutStatus status;
    for (int ch = 0; ch < 16; ++ch)
        status.OnMidiMsg(std::uint8_t(0x90 + ch), 60, 100);
    // Shows that notes were counted, up to the last channel, before Clear is given credit for
    // removing them.
    EXPECT_TRUE(status.AnySounding(15));
    status.Clear();
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_FALSE(status.AnySounding(ch)) << ch;
}

} // namespace
