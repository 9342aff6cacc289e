/*
 * Checks the quantising side of a MIDI import on short note lists written out by hand. MakeBuffer
 * turns a list of TN into an event buffer, a test runs a pass over it, Records copies one channel
 * back out as TOut, and ExpectRecords compares that with the expected list in order. RunPasses
 * chains the passes instead of running one alone, and asks the buffer for its resolution midway.
 * Times are in quarters, and UpdateAll is called after records are added and between chained
 * passes.
 */
#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Thirds and sixths of a quarter have no exact float value, so sums built from them are compared
// with a tolerance and not for equality.
constexpr float cThird = 1.0f / 3.0f;
constexpr float cSixth = 1.0f / 6.0f;

// A note or, with pitch -1, a rest.
struct TN
{
    float Start;
    float Duration;
    int Pitch = 60;
    // Held as an int so that a case can be written with plain braces; MakeBuffer casts it to the
    // enum.
    int Tuplet = snttNone;
};

// What a record of a channel looks like after a pass.
struct TOut
{
    float Start;
    // An end time, where TN holds a duration: the rest written {1, 1, -1} as a TN is {1, 2, -1} as
    // a TOut.
    float End;
    int Pitch = 60;
    int Tuplet = snttNone;
};

// The channel goes both into the record and into the call that stores it, so the two agree. One
// call fills one channel; a test that needs a second one adds its records itself and calls
// UpdateAll again.
std::unique_ptr<TSimpleMidiEventBuffer> MakeBuffer(const std::vector<TN>& ANotes, int ch = 0)
{
    auto b = std::make_unique<TSimpleMidiEventBuffer>();
    for (const TN& n : ANotes)
    {
        TrecSimpleMidiEvent e;
        if (n.Pitch < 0)
            e.InitialzeToRest(n.Start, ch, n.Duration);
        else
            e.InitialzeToNote(n.Start, ch, n.Pitch, n.Duration);
        // The initialising calls take no tuplet argument, so the type is put into the finished
        // record before it is added.
        e.NoteTupletType = TSimpleNoteTupletType(n.Tuplet);
        b->AddItem_Channel(ch, e);
    }
    b->UpdateAll();
    return b;
}

// Returns copies, so a list taken before a pass can be compared with the buffer after it. An index
// without a record is left out, which then shows up as a difference in the number of records.
std::vector<TOut> Records(const TSimpleMidiEventBuffer& b, int ch = 0)
{
    std::vector<TOut> Out;
    for (int i = 0; i < b.GetItemCount_Channel(ch); ++i)
        if (const TrecSimpleMidiEvent* p = b.GetItemPtr_Channel(ch, i))
            Out.push_back({p->GetEventStartTime(), p->GetEventEndTime(), p->NotePitch, int(p->NoteTupletType)});
    return Out;
}

void ExpectRecords(const std::vector<TOut>& AExpected, const std::vector<TOut>& AActual)
{
    // The sizes must agree before the loop may index both lists. The assertion leaves this helper
    // alone; the calling test goes on.
    ASSERT_EQ(AExpected.size(), AActual.size());
    for (size_t i = 0; i < AExpected.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "record " << i);
        // The tolerance takes up float error from thirds, yet is far below the smallest shift
        // these cases look for, such as 0.015.
        EXPECT_NEAR(AExpected[i].Start, AActual[i].Start, 1e-4);
        EXPECT_NEAR(AExpected[i].End, AActual[i].End, 1e-4);
        EXPECT_EQ(AExpected[i].Pitch, AActual[i].Pitch);
        EXPECT_EQ(AExpected[i].Tuplet, AActual[i].Tuplet);
    }
}

// Single records through the quantiser at 0.25: halves go up, and a note that would shrink to
// nothing keeps one step on the side of its grid point where it lay closer.
TEST(MidiImportQuantize, RoundsStartAndEndToTheGrid)
{
    struct TCase
    {
        float Start, End, QStart, QEnd;
    };
    // In steps of 0.25, 0.1 is 0.4 and goes to 0, while 0.2 is 0.8 and goes to 0.25. 0.9 and 1.05
    // are 3.6 and 4.2 steps and both land on 1.0; the start was 0.1 off and the end 0.05, so the
    // start moves back to 0.75. 1.01 and 1.1 both land on 1.0 too, but there the end was further
    // off and moves on to 1.25. 0.125 is exactly half a step and goes up to 0.25.
    const TCase Cases[] = {
        {0.1f, 0.2f, 0.0f, 0.25f},
        {0.9f, 1.05f, 0.75f, 1.0f},
        {1.01f, 1.1f, 1.0f, 1.25f},
        {0.125f, 0.375f, 0.25f, 0.5f},
        {2.3f, 3.7f, 2.25f, 3.75f},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Start << ".." << c.End);
        auto b = MakeBuffer({{c.Start, c.End - c.Start}});
        b->Process_Quantize_AllChannel(0.25f);
        ExpectRecords({{c.QStart, c.QEnd}}, Records(*b));
    }
}

// A tuplet's start member only has its start rounded, its other members stay; rests are rounded;
// the percussion channel is left as read.
TEST(MidiImportQuantize, TupletMembersRestsAndPercussion)
{
    // The first member runs from 0.1 to a third. Its start goes to 0 and its end stays on the
    // third, so it grows longer and still meets the second member. The rest from 1.1 to 1.9 is 4.4
    // to 7.6 steps and becomes 1.0 to 2.0.
    auto b = MakeBuffer({{0.1f, cThird - 0.1f, 60, sntt3_4th_Number1},
                         {cThird, cThird, 62, sntt3_4th_Number2},
                         {2 * cThird, cThird, 64, sntt3_4th_Number3},
                         {1.1f, 0.8f, -1}});
    TrecSimpleMidiEvent Drum;
    // Channel index 9 is the percussion channel. Rounded, this note from 0.1 to 0.4 would become 0
    // to 0.5, so unchanged times show that the channel was passed over.
    Drum.InitialzeToNote(0.1f, 9, 36, 0.3f);
    b->AddItem_Channel(9, Drum);
    b->UpdateAll();
    b->Process_Quantize_AllChannel(0.25f);
    ExpectRecords({{0.0f, cThird, 60, sntt3_4th_Number1},
                   {cThird, 2 * cThird, 62, sntt3_4th_Number2},
                   {2 * cThird, 1.0f, 64, sntt3_4th_Number3},
                   {1.0f, 2.0f, -1}},
                  Records(*b));
    ExpectRecords({{0.1f, 0.4f, 36}}, Records(*b, 9));
}

// The automatic resolution follows how many notes lie on the 1/32 grid.
TEST(MidiImportQuantize, AutomaticResolutionFromTheGrid)
{
    // Level is the expected Process_GetQuantizeLevel, and the last three fields are what the
    // automatic mode makes of it. In these cases level 0 gives 0.125 and 0.25 without rest
    // optimising, level 1 the same with it, and level 2 gives 0.25 and 0.5 with it.
    struct TCase
    {
        const char* Name;
        std::vector<TN> Notes;
        int Level;
        float QuantizeRes, RestRes;
        bool bOptimizeRest;
    };
    std::vector<TN> AllOnGrid;
    std::vector<TN> OneOff;
    std::vector<TN> ManyOff;
    // A 1/32 is 0.125 quarters, so starts at multiples of 0.375 lie exactly on that grid. A shift
    // of 0.05 takes a note clearly off it: OneOff moves note 7 from 2.625 to 2.675, and ManyOff
    // moves notes 0, 4, 8, 12 and 16, which is five of twenty.
    for (int i = 0; i < 20; ++i)
    {
        AllOnGrid.push_back({0.375f * float(i), 0.125f});
        OneOff.push_back({0.375f * float(i) + (i == 7 ? 0.05f : 0.0f), 0.125f});
        ManyOff.push_back({0.375f * float(i) + (i % 4 == 0 ? 0.05f : 0.0f), 0.125f});
    }
    // Tuplet members are not counted.
    std::vector<TN> OnGridAndTriplet = AllOnGrid;
    // The last plain note ends at 7.25, so the triplet at 8.0 overlaps nothing. Its second and
    // third members start off the grid; if they counted, two of 23 notes would be off, a larger
    // share than the one in twenty that already gives level 1.
    OnGridAndTriplet.push_back({8.0f, cThird, 60, sntt3_4th_Number1});
    OnGridAndTriplet.push_back({8.0f + cThird, cThird, 60, sntt3_4th_Number2});
    OnGridAndTriplet.push_back({8.0f + 2 * cThird, cThird, 60, sntt3_4th_Number3});
    const TCase Cases[] = {
        {"four notes on the grid", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 2, 0.25f, 0.5f, true},
        {"all on the grid", AllOnGrid, 0, 0.125f, 0.25f, false},
        {"one start in twenty off", OneOff, 1, 0.125f, 0.25f, true},
        {"a quarter off", ManyOff, 2, 0.25f, 0.5f, true},
        {"a triplet beside notes on the grid", OnGridAndTriplet, 0, 0.125f, 0.25f, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        auto b = MakeBuffer(c.Notes);
        EXPECT_EQ(c.Level, b->Process_GetQuantizeLevel());
        TrecOptionsForGetABCTextFromMidiFile Options;
        Options.bAutoRes = true;
        // The outputs start at 0 and false, so a resolution that is not written fails the
        // comparison.
        float QuantizeRes = 0, RestRes = 0;
        bool bOptimizeRest = false;
        b->Process_GetQuantizeRes(Options, QuantizeRes, RestRes, bOptimizeRest);
        EXPECT_FLOAT_EQ(c.QuantizeRes, QuantizeRes);
        EXPECT_FLOAT_EQ(c.RestRes, RestRes);
        EXPECT_EQ(c.bOptimizeRest, bOptimizeRest);
    }
}

TEST(MidiImportQuantize, ResolutionFromTheOptionsAndPercussionIgnored)
{
    std::vector<TN> Drums;
    // Ten drum notes at 0.01, 0.31, 0.61 and so on lie off the grid and outnumber the six melody
    // notes. Level 0 below can come out only if channel index 9 is left out of the count.
    for (int i = 0; i < 10; ++i)
        Drums.push_back({0.3f * float(i) + 0.01f, 0.1f, 36});
    auto b = MakeBuffer(Drums, 9);
    TrecSimpleMidiEvent e;
    for (int i = 0; i < 6; ++i)
    {
        e.InitialzeToNote(0.5f * float(i), 0, 60, 0.5f);
        b->AddItem_Channel(0, e);
    }
    b->UpdateAll();
    // Six notes on the grid are enough for level 0 here, whereas the four in the test above give
    // level 2.
    EXPECT_EQ(0, b->Process_GetQuantizeLevel());

    TrecOptionsForGetABCTextFromMidiFile Options;
    // With the automatic mode off the three values are taken from the options as they are,
    // although level 0 would have given 0.125, 0.25 and no rest optimising.
    Options.bAutoRes = false;
    Options.QuantizeRes = 0.0625f;
    Options.RestRes = 0.125f;
    Options.bOptimizeRest = true;
    float QuantizeRes = 0, RestRes = 0;
    bool bOptimizeRest = false;
    b->Process_GetQuantizeRes(Options, QuantizeRes, RestRes, bOptimizeRest);
    EXPECT_FLOAT_EQ(0.0625f, QuantizeRes);
    EXPECT_FLOAT_EQ(0.125f, RestRes);
    EXPECT_TRUE(bOptimizeRest);
}

// The passes from the chords to the rests in the conversion's order, each followed by UpdateAll.
void RunPasses(TSimpleMidiEventBuffer& b, const TrecOptionsForGetABCTextFromMidiFile& Options)
{
    // The order matters: chords are aligned before overlaps are cut, gaps become rests after that,
    // and tuplets are looked for last, when the rests that may be members are in place. The
    // lambdas hold references to the parameters, which is fine because they run before this
    // function returns.
    const std::vector<std::function<void()>> Before = {
        [&] { b.Process_ClearTupletStatus_AllChannel(); },
        [&] { b.Process_FindAndAlignChord_AllChannel(); },
        [&] { b.Process_DeleteOverlap_AllChannel(false); },
        [&] { b.Process_FindAndInsertRest_AllChannel(); },
        [&] { b.Process_DeleteShortRest_AllChannel(); },
        [&] { b.Process_FindTuplet_AllChannel(Options.bWithTupletRest); },
    };
    for (const auto& Pass : Before)
    {
        Pass();
        b.UpdateAll();
    }
    // The resolution is asked for after the tuplet pass because marked tuplet members are not
    // counted. Asked earlier, a song with many triplets would look as if it were played off the
    // grid.
    float QuantizeRes = 0, RestRes = 0;
    bool bOptimizeRest = false;
    b.Process_GetQuantizeRes(Options, QuantizeRes, RestRes, bOptimizeRest);
    // A resolution of 0.0625 ends the chain here and keeps the played times; the 0.125 and 0.25 of
    // the automatic mode go on to the quantising passes.
    if (QuantizeRes <= 0.1f)
        return;
    // Rounding can push a note into its neighbour and give the notes of a chord different ends, so
    // overlaps and chords are dealt with again after it. Rests are merged last, on the final
    // positions.
    const std::vector<std::function<void()>> After = {
        [&] { b.Process_Quantize_AllChannel(QuantizeRes); },
        [&] { b.Process_AfterQuantize_DeleteOverlap_AllChannel(); },
        [&] { b.Process_AfterQuantize_AlignChord_AllChannel(); },
        [&] { b.Process_Chord_RemoveRestAndSame_AllChannel(Options.bNoChord, true); },
        [&] { b.Process_MergeRestToPrevNote_AllChannel(RestRes, bOptimizeRest); },
    };
    for (const auto& Pass : After)
    {
        Pass();
        b.UpdateAll();
    }
}

// Without quantising every played time and every rest the early passes give stays; quantising the
// same song moves them onto the grid.
TEST(MidiImportQuantize, NoQuantisingKeepsTimesAndRests)
{
    // The notes run 0 to 0.3, 0.7 to 1.25 and 1.45 to 2.55. That leaves gaps of 0.4 and 0.2
    // between them and one from 2.55 to the bar's end at 4.0, which become the three rests
    // expected below.
    const std::vector<TN> Song = {{0.0f, 0.3f, 60}, {0.7f, 0.55f, 62}, {1.45f, 1.1f, 64}};
    TrecOptionsForGetABCTextFromMidiFile Options;
    Options.bAutoRes = false;
    // Below the 0.1 limit in RunPasses, so the song stops short of the quantising passes.
    Options.QuantizeRes = 0.0625f;
    Options.bWithTuplet = true;
    auto b = MakeBuffer(Song);
    RunPasses(*b, Options);
    ASSERT_FALSE(b->Failed());
    // The rests come from the rest pass: 0.2 is long enough to stay.
    ExpectRecords({{0.0f, 0.3f, 60},
                   {0.3f, 0.7f, -1},
                   {0.7f, 1.25f, 62},
                   {1.25f, 1.45f, -1},
                   {1.45f, 2.55f, 64},
                   {2.55f, 4.0f, -1}},
                  Records(*b));

    Options.QuantizeRes = 0.25f;
    // The passes changed the first buffer in place, so the second run starts from the song again.
    auto q = MakeBuffer(Song);
    RunPasses(*q, Options);
    ASSERT_FALSE(q->Failed());
    const std::vector<TOut> Quantised = Records(*q);
    // With an empty list the loop below would pass without comparing anything.
    ASSERT_FALSE(Quantised.empty());
    for (const TOut& r : Quantised)
    {
        // Tests that a time lies on the grid, not which grid point it went to. Multiples of 0.25
        // are exact in a float, so a time on the grid equals its own rounding.
        EXPECT_FLOAT_EQ(r.Start, 0.25f * std::round(r.Start / 0.25f));
        EXPECT_FLOAT_EQ(r.End, 0.25f * std::round(r.End / 0.25f));
    }
}

// The tuplet finders on the times as played, in 4/4.
TEST(MidiImportQuantize, FindsTuplets)
{
    struct TCase
    {
        const char* Name;
        std::vector<TN> Notes;
        bool bWithTupletRest;
        std::vector<int> Tuplets;
    };
    // Count equal notes from From on, with rising pitches, then a quarter at NextAt that closes
    // the group. A NextAt of 0 leaves the closing note out, so the group ends the channel.
    const auto Run = [](float From, float Step, int Count, float NextAt) {
        std::vector<TN> Notes;
        for (int i = 0; i < Count; ++i)
            Notes.push_back({From + Step * float(i), Step, 60 + i});
        if (NextAt > 0)
            Notes.push_back({NextAt, 1.0f, 72});
        return Notes;
    };
    std::vector<TN> ChordFirst = Run(0.0f, cThird, 3, 1.0f);
    // Starts 0.02 after the first note and ends with it, so it counts as part of the same chord
    // and gets the same member number. Inserted second to keep the records in order of start.
    ChordFirst.insert(ChordFirst.begin() + 1, {0.02f, cThird - 0.02f, 64});
    // One type is expected per record, rests and the closing note included. A quarter triplet from
    // 0.5 to 1.5 does not start on a beat and stays unmarked, while an eighth triplet from 0.5 to
    // 1.0 is found. A half triplet from 2.0 to 4.0 fills the bar's second half; from 3.0 to 5.0 it
    // crosses the bar line and is refused. Six sixths could also be read as two eighth triplets,
    // and the group of six wins. A start 0.015 late is accepted for six notes but not for five.
    const TCase Cases[] = {
        {"triplet on a beat", Run(0.0f, cThird, 3, 1.0f), false,
         {sntt3_4th_Number1, sntt3_4th_Number2, sntt3_4th_Number3, snttNone}},
        {"triplet on the off-beat", Run(0.5f, cThird, 3, 1.5f), false, {0, 0, 0, 0}},
        {"triplet ending the channel", Run(1.0f, cThird, 3, 0.0f), false,
         {sntt3_4th_Number1, sntt3_4th_Number2, sntt3_4th_Number3}},
        {"triplet with a chord", ChordFirst, false,
         {sntt3_4th_Number1, sntt3_4th_Number1, sntt3_4th_Number2, sntt3_4th_Number3, snttNone}},
        {"five a little late", Run(1.015f, 0.2f, 5, 2.015f), false, {0, 0, 0, 0, 0, 0}},
        {"six a little late", Run(1.015f, cSixth, 6, 2.015f), false,
         {sntt6_4th_Number1, sntt6_4th_Number2, sntt6_4th_Number3, sntt6_4th_Number4, sntt6_4th_Number5,
          sntt6_4th_Number6, snttNone}},
        {"six on a beat, not two eighth triplets", Run(0.0f, cSixth, 6, 1.0f), false,
         {sntt6_4th_Number1, sntt6_4th_Number2, sntt6_4th_Number3, sntt6_4th_Number4, sntt6_4th_Number5,
          sntt6_4th_Number6, snttNone}},
        {"eighth triplet", Run(0.5f, cSixth, 3, 1.0f), false,
         {sntt3_8th_Number1, sntt3_8th_Number2, sntt3_8th_Number3, snttNone}},
        {"half triplet inside the bar", Run(2.0f, 2 * cThird, 3, 4.0f), false,
         {sntt3_2th_Number1, sntt3_2th_Number2, sntt3_2th_Number3, snttNone}},
        {"half triplet over the bar line", Run(3.0f, 2 * cThird, 3, 5.0f), false, {0, 0, 0, 0}},
        {"long and short", {{1.0f, 2 * cThird}, {1.0f + 2 * cThird, cThird}, {2.0f, 1.0f}}, false,
         {sntt3_4th_2_Number1, sntt3_4th_2_Number2, snttNone}},
        {"short and long", {{1.0f, cThird}, {1.0f + cThird, 2 * cThird}, {2.0f, 1.0f}}, false,
         {sntt3_4th_3_Number1, sntt3_4th_3_Number2, snttNone}},
        {"quintuplet", Run(0.0f, 0.2f, 5, 1.0f), false,
         {sntt5_4th_Number1, sntt5_4th_Number2, sntt5_4th_Number3, sntt5_4th_Number4, sntt5_4th_Number5,
          snttNone}},
        {"septuplet", Run(0.0f, 1.0f / 7.0f, 7, 1.0f), false,
         {sntt7_4th_Number1, sntt7_4th_Number2, sntt7_4th_Number3, sntt7_4th_Number4, sntt7_4th_Number5,
          sntt7_4th_Number6, sntt7_4th_Number7, snttNone}},
        {"nine", Run(0.0f, 1.0f / 9.0f, 9, 1.0f), false,
         {sntt9_4th_Number1, sntt9_4th_Number2, sntt9_4th_Number3, sntt9_4th_Number4, sntt9_4th_Number5,
          sntt9_4th_Number6, sntt9_4th_Number7, sntt9_4th_Number8, sntt9_4th_Number9, snttNone}},
        {"a rest as a member", {{0, cThird}, {cThird, cThird, -1}, {2 * cThird, cThird}, {1, 1}}, true,
         {sntt3_4th_Number1, sntt3_4th_Number2, sntt3_4th_Number3, snttNone}},
        {"without rests a note and a rest make the long member",
         {{0, cThird}, {cThird, cThird, -1}, {2 * cThird, cThird}, {1, 1}}, false,
         {sntt3_4th_2_Number1, snttNone, sntt3_4th_2_Number2, snttNone}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        auto b = MakeBuffer(c.Notes);
        b->Process_FindTuplet_AllChannel(c.bWithTupletRest);
        ASSERT_FALSE(b->Failed());
        std::vector<int> Tuplets;
        for (const TOut& r : Records(*b))
            Tuplets.push_back(r.Tuplet);
        EXPECT_EQ(c.Tuplets, Tuplets);
    }
}

// Without rests as members each member lasts up to the next one, over the rests between; a
// member of an earlier group is not taken again.
TEST(MidiImportQuantize, TupletMembersLastToTheNextMember)
{
    // The first note ends at 0.1 and is drawn out to a third, over the rest, whose own record
    // stays as it was. The third member ends at about 0.867 and reaches 1.0, where the next note
    // starts.
    auto b = MakeBuffer({{0, 0.1f, 60},
                         {0.1f, cThird - 0.1f, -1},
                         {cThird, 0.1f, 62},
                         {2 * cThird, 0.2f, 64},
                         {1.0f, 0.5f, 65}});
    b->Process_FindTuplet_AllChannel(false);
    ExpectRecords({{0, cThird, 60, sntt3_4th_Number1},
                   {0.1f, cThird, -1},
                   {cThird, 2 * cThird, 62, sntt3_4th_Number2},
                   {2 * cThird, 1.0f, 64, sntt3_4th_Number3},
                   {1.0f, 1.5f, 65}},
                  Records(*b));

    // Already marked: the second run finds nothing new and changes nothing.
    b->UpdateAll();
    const std::vector<TOut> Once = Records(*b);
    b->Process_FindTuplet_AllChannel(false);
    ExpectRecords(Once, Records(*b));
}

TEST(MidiImportQuantize, AlignsChordsAfterQuantising)
{
    struct TCase
    {
        const char* Name;
        std::vector<TN> Notes;
        std::vector<TOut> Expected;
    };
    // A chord takes the end of its longest note unless the next item starts earlier: 0.5 and 1.0
    // with an item at 0.75 both end at 0.75, while 0.5 and 0.25 with an item at 1.0 both end at
    // 0.5. In the last chord a longer rest moves its start to the notes' end and keeps its own end
    // of 2.0; a shorter one keeps its start and ends with the notes.
    const TCase Cases[] = {
        {"a chord cut at the next item",
         {{0, 0.5f, 60}, {0, 1.0f, 64}, {0.75f, 1.0f, 67}},
         {{0, 0.75f, 60}, {0, 0.75f, 64}, {0.75f, 1.75f, 67}}},
        {"a chord lengthened to its longest note",
         {{0, 0.5f, 60}, {0, 0.25f, 64}, {1.0f, 1.0f, 67}},
         {{0, 0.5f, 60}, {0, 0.5f, 64}, {1.0f, 2.0f, 67}}},
        {"a single note cut at the next item",
         {{0, 1.0f, 60}, {0.5f, 1.0f, -1}},
         {{0, 0.5f, 60}, {0.5f, 1.5f, -1}}},
        {"the last chord's rest follows its notes",
         {{0, 0.5f, 60}, {0, 0.75f, 64}, {0, 2.0f, -1}},
         {{0, 0.75f, 60}, {0, 0.75f, 64}, {0.75f, 2.0f, -1}}},
        {"the last chord's notes end together",
         {{1.0f, 0.5f, 60}, {1.0f, 1.0f, 64}, {1.0f, 0.25f, -1}},
         {{1.0f, 2.0f, 60}, {1.0f, 2.0f, 64}, {1.0f, 2.0f, -1}}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        auto b = MakeBuffer(c.Notes);
        b->Process_AfterQuantize_AlignChord_AllChannel();
        ExpectRecords(c.Expected, Records(*b));
    }
}

// After quantising a rest that runs into the next note is cut there too.
TEST(MidiImportQuantize, OverlapPassAfterQuantisingCutsRests)
{
    auto b = MakeBuffer({{0, 1.0f, 60}, {1.0f, 1.0f, -1}, {1.5f, 0.5f, 62}});
    b->Process_AfterQuantize_DeleteOverlap_AllChannel();
    ExpectRecords({{0, 1.0f, 60}, {1.0f, 1.5f, -1}, {1.5f, 2.0f, 62}}, Records(*b));
}

TEST(MidiImportQuantize, ThinsOutChords)
{
    // The chord at 0 holds pitch 60 twice and a rest among its notes. The rest alone at 1 stays,
    // but the two rests starting together at 2 both go, so nothing is left between 2 and 3.
    const std::vector<TN> Song = {{0, 1, 60}, {0, 1, 64}, {0, 1, 60}, {0, 1, -1}, {0, 1, 67},
                                  {1, 1, -1},
                                  {2, 1, -1}, {2, 1, -1},
                                  {3, 1, 62}, {3, 1, 62}};
    struct TCase
    {
        bool bNoChord;
        std::vector<TOut> Expected;
    };
    const TCase Cases[] = {
        {false, {{0, 1, 60}, {0, 1, 64}, {0, 1, 67}, {1, 2, -1}, {3, 4, 62}}},
        {true, {{0, 1, 60}, {1, 2, -1}, {3, 4, 62}}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.bNoChord ? "one note per chord" : "chords");
        auto b = MakeBuffer(Song);
        b->Process_Chord_RemoveRestAndSame_AllChannel(c.bNoChord, true);
        ExpectRecords(c.Expected, Records(*b));
    }
}

TEST(MidiImportQuantize, MergesRestsIntoThePreviousChord)
{
    struct TCase
    {
        const char* Name;
        bool bOptimizeRest;
        std::vector<TN> Notes;
        std::vector<TOut> Expected;
    };
    // With optimising on, the note before a rest is drawn out to the next eighth line: a rest from
    // 0.25 to 1 starts at 0.5 afterwards, one from 0.75 to 1 is used up, and one from 0.5 to 1 is
    // already on a line and stays. With it off, a rest shorter than the 0.5 resolution is
    // swallowed whole and a longer one gives up its part before the next grid line. An opening
    // rest has no note before it, and a tuplet's rest is a member, so both stay.
    const TCase Cases[] = {
        {"a quarter rest after a whole-note chord", true,
         {{0, 4, 60}, {0, 4, 64}, {4, 1, -1}, {5, 1, 62}},
         {{0, 5, 60}, {0, 5, 64}, {5, 6, 62}}},
        {"a rest up to the next eighth line", true,
         {{0, 0.75f, 60}, {0.75f, 0.25f, -1}, {1, 1, 62}},
         {{0, 1, 60}, {1, 2, 62}}},
        {"a rest from the next eighth line on", true,
         {{0, 0.25f, 60}, {0.25f, 0.75f, -1}, {1, 1, 62}},
         {{0, 0.5f, 60}, {0.5f, 1, -1}, {1, 2, 62}}},
        {"a rest on the eighth lines", true,
         {{0, 0.5f, 60}, {0.5f, 0.5f, -1}, {1, 1, 62}},
         {{0, 0.5f, 60}, {0.5f, 1, -1}, {1, 2, 62}}},
        {"a rest ending off the eighth lines", true,
         {{0, 0.25f, 60}, {0.25f, 1.0f, -1}, {1.25f, 1, 62}},
         {{0, 0.5f, 60}, {0.5f, 1.25f, -1}, {1.25f, 2.25f, 62}}},
        {"a short rest", false,
         {{0, 0.75f, 60}, {0.75f, 0.25f, -1}, {1, 1, 62}},
         {{0, 1, 60}, {1, 2, 62}}},
        {"a long rest from the next grid line on", false,
         {{0, 0.25f, 60}, {0.25f, 1.25f, -1}, {1.5f, 1, 62}},
         {{0, 0.5f, 60}, {0.5f, 1.5f, -1}, {1.5f, 2.5f, 62}}},
        {"a rest opening the channel", false,
         {{0, 0.25f, -1}, {0.25f, 1, 62}},
         {{0, 0.25f, -1}, {0.25f, 1.25f, 62}}},
        {"a rest in a tuplet", false,
         {{0, cThird, 60, sntt3_4th_Number1}, {cThird, 0.1f, -1, sntt3_4th_Number2},
          {2 * cThird, cThird, 62, sntt3_4th_Number3}},
         {{0, cThird, 60, sntt3_4th_Number1}, {cThird, cThird + 0.1f, -1, sntt3_4th_Number2},
          {2 * cThird, 1, 62, sntt3_4th_Number3}}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        auto b = MakeBuffer(c.Notes);
        b->Process_MergeRestToPrevNote_AllChannel(0.5f, c.bOptimizeRest);
        ExpectRecords(c.Expected, Records(*b));
    }
}

// A record that turns invalid in the list stops every pass with the internal error.
TEST(MidiImportQuantize, InvalidRecordStopsThePass)
{
    using TPass = std::function<void(TSimpleMidiEventBuffer&)>;
    const TPass Passes[] = {
        [](TSimpleMidiEventBuffer& b) { b.Process_Quantize_AllChannel(0.25f); },
        [](TSimpleMidiEventBuffer& b) { b.Process_AfterQuantize_AlignChord_AllChannel(); },
        [](TSimpleMidiEventBuffer& b) { b.Process_Chord_RemoveRestAndSame_AllChannel(true, true); },
        [](TSimpleMidiEventBuffer& b) { b.Process_MergeRestToPrevNote_AllChannel(0.5f, true); },
        [](TSimpleMidiEventBuffer& b) { b.Process_FindTuplet_AllChannel(true); },
    };
    for (size_t k = 0; k < std::size(Passes); ++k)
    {
        SCOPED_TRACE(testing::Message() << "pass " << k);
        auto b = MakeBuffer({{0, 1, 60}, {0, 1, 64}, {1, 1, -1}, {2, 1, 62}});
        // Written straight into the stored rest at 1, after MakeBuffer has finished, so the pass
        // itself is the first to meet a record without length. Two good notes lie before it and
        // one after.
        b->GetItemPtr_Channel(0, 2)->NoteDuration_4th = 0.0f;
        Passes[k](*b);
        ASSERT_TRUE(b->Failed());
        // The failure is recorded in the buffer and not thrown, so the pass returns normally and a
        // caller has to ask Failed. Only the beginning of the text is compared.
        EXPECT_TRUE(b->FailureText().startsWith(QStringLiteral("CheckMidiEventPtr failure!\r\n")));
    }
}
} // namespace
