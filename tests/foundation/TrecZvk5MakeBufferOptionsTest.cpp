/*
 * Runs the readers and writers of play settings kept as ABC text: channel items, effects,
 * metronome patterns, drum characters and the option record that holds presets. Most tests walk a
 * table of cases, parse one text into a record and compare the whole result, so a rejected text is
 * also checked for what it leaves behind. Channel arrays are indexed from 0 while the item texts
 * count channels from 1, and program numbers in text are likewise one higher than the stored
 * value. Later tests turn the parsed settings into expression points, percussion keys and MIDI
 * buffer items.
 */
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/TrecZvk5Effect.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TChannels = std::array<std::int32_t, MidiChannelCount>;

// Every channel gets AValue first, then the overrides replace single entries. The map keys are
// indexes from 0, so {8, 24} is the ninth channel, and they must stay below MidiChannelCount
// because operator[] does no range check.
TChannels Filled(std::int32_t AValue, std::map<int, int> AOverrides = {})
{
    TChannels r;
    r.fill(AValue);
    for (const auto& [ch, v] : AOverrides)
        r[ch] = v;
    return r;
}

// Index 9 is MIDI channel 10, the General MIDI percussion channel. An item for all channels gives
// it no program, so it stays at -1.
TChannels AllBut9(int AValue)
{
    TChannels r = Filled(AValue);
    r[9] = -1;
    return r;
}

} // namespace

TEST(ChannelItemsTest, VoiceItems)
{
    // Expected holds all channels even for a rejected text: a failed parse must leave -1
    // everywhere, not a half-filled record.
    struct TCase
    {
        const char16_t* Text;
        bool Valid;
        TChannels Expected;
    };
    // V alone addresses every channel but the drum one, VM the indexes 0 to 7, VA index 8 and VD
    // index 10. Numbers run from 1 to 128 and are stored one lower, so V=40 gives 39 and V2=0 and
    // V2=129 both fail. A name is looked up instead, as 小提琴 gives 40. The drum channel is refused
    // both as V10 and as VG.
    const TCase cases[] = {
        {u"V=40", true, AllBut9(39)},
        {u"V10=40", false, Filled(-1)},
        {u"VM=钢琴", true, Filled(-1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}})},
        {u"VA=25", true, Filled(-1, {{8, 24}})},
        {u"VD=128", true, Filled(-1, {{10, 127}})},
        {u"V3=小提琴", true, Filled(-1, {{2, 40}})},
        {u"V16=Banjo", true, Filled(-1, {{15, 105}})},
        {u"V2=0", false, Filled(-1)},
        {u"V2=129", false, Filled(-1)},
        {u"V2=no such voice", false, Filled(-1)},
        {u"VG=1", false, Filled(-1)},
        {u"V17=1", false, Filled(-1)},
        {u"V 40", false, Filled(-1)},
    };
    for (const TCase& c : cases)
    {
        TrecZvk5Voice v;
        // The default record already has programs set, so the -1 entries expected below prove that
        // parsing clears old values before it stores new ones.
        v.SetToDefault();
        EXPECT_EQ(v.FromABCText_SingleItem(QString::fromUtf16(c.Text)), c.Valid) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_EQ(v.Programs, c.Expected) << QString::fromUtf16(c.Text).toStdString();
    }
}

TEST(ChannelItemsTest, VolumeExpressionTransposeAndControllerItems)
{
    struct TCase
    {
        const char* Text;
        bool Valid;
        TChannels Expected;
    };
    // Text that is no number reads as 0, which is a legal volume, so Y3=abc is accepted, while 200
    // and -1 are out of range. Unlike a voice, a volume may address the drum channel: YG sets
    // index 9, and Y=127 fills it along with the others.
    const TCase volumes[] = {
        {"Y3=abc", true, Filled(-1, {{2, 0}})}, {"Y3=200", false, Filled(-1)}, {"Y3=-1", false, Filled(-1)},
        {"YG=90", true, Filled(-1, {{9, 90}})}, {"Y=127", true, Filled(127)}, {"YX=5", false, Filled(-1)},
    };
    for (const TCase& c : volumes)
    {
        TrecZvk5Volume v;
        EXPECT_EQ(v.FromABCText_SingleItem(QString::fromLatin1(c.Text)), c.Valid) << c.Text;
        EXPECT_EQ(v.Values, c.Expected) << c.Text;
    }
    const TCase expressions[] = {{"B=64", true, Filled(64)}, {"BM=10", true, Filled(-1, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}})}};
    for (const TCase& c : expressions)
    {
        TrecZvk5Expression e;
        EXPECT_EQ(e.FromABCText_SingleItem(QString::fromLatin1(c.Text)), c.Valid) << c.Text;
        EXPECT_EQ(e.Values, c.Expected) << c.Text;
    }
    // An unset transpose is 999, because -1 would be a possible transpose here. The limit lies at
    // 24 semitones: -24 is accepted and 25 is not. KG is refused, yet K alone stores its value at
    // index 9 too.
    const TCase transposes[] = {
        {"K=25", false, Filled(999)}, {"K=-24", true, Filled(-24)}, {"K2=x", true, Filled(999, {{1, 0}})},
        {"KG=3", false, Filled(999)},
    };
    for (const TCase& c : transposes)
    {
        TrecZvk5ExtraTranspose t;
        EXPECT_EQ(t.FromABCText_SingleItem(QString::fromLatin1(c.Text)), c.Valid) << c.Text;
        EXPECT_EQ(t.Values, c.Expected) << c.Text;
    }
    // K=5 is stored on all channels, but the getter still answers 0 for index 9, since a
    // transposed key there would be a different drum. Code that needs the effective transpose has
    // to ask the getter and not read Values.
    TrecZvk5ExtraTranspose t;
    t.FromABCText_SingleItem(QStringLiteral("K=5"));
    EXPECT_EQ(t.ForShowInfo_ToText(), QStringLiteral("+5"));
    EXPECT_EQ(t.GetExtraTranspose(9), 0);
    EXPECT_EQ(t.GetExtraTranspose(3), 5);

    TrecZvk5Controller c;
    // A controller item is number/value, so C5=7/100 puts controller 7 with value 100 at index 4
    // and leaves its neighbour unset.
    EXPECT_TRUE(c.FromABCText_SingleItem(QStringLiteral("C5=7/100")));
    EXPECT_EQ(c.Values[4].Number, 7);
    EXPECT_EQ(c.Values[4].Value, 100);
    EXPECT_FALSE(c.Values[3].IsValid());
    // The value 200 is above the MIDI maximum of 127, and C=7 has no value part. Both failures
    // also wipe what C5 stored earlier, which is why the record as a whole is invalid afterwards.
    EXPECT_FALSE(c.FromABCText_SingleItem(QStringLiteral("C=7/200")));
    EXPECT_FALSE(c.FromABCText_SingleItem(QStringLiteral("C=7")));
    EXPECT_FALSE(c.IsValid());
}

TEST(ChannelItemsTest, WritersAndMergeRoundTrip)
{
    // Index 0 is written as VM although only that one channel is set here, while index 1 becomes
    // V2. The fixed order, with VM in front of the single channels, matters when the text is read
    // back.
    TrecZvk5Voice v;
    v.SetToInvalid();
    v.Programs[0] = 0;
    v.Programs[1] = 25;
    EXPECT_EQ(v.ToABCText(), QStringLiteral("VM=钢琴,V2=吉他"));
    v.Programs[8] = 48;
    v.Programs[10] = 1;
    v.Programs[15] = 119;
    EXPECT_EQ(v.ToABCText(), QStringLiteral("VM=钢琴,V2=吉他,VA=弦乐,VD=亮音钢琴,V16=DoReMi唱谱"));

    // Reading the items one by one and merging gives the record back.
    TrecZvk5Voice back;
    back.SetToInvalid();
    // Merge copies only the channels that the new item sets, and a later item wins. VM sets the
    // indexes 0 to 7 to program 0, then V2 replaces index 1 with 25; in the opposite order the 25
    // would be lost.
    for (const QString& item : v.ToABCText().split(QLatin1Char(',')))
    {
        TrecZvk5Voice one;
        ASSERT_TRUE(one.FromABCText_SingleItem(item)) << item.toStdString();
        back.Merge(one);
    }
    // This is not equal to v.Programs: the indexes 2 to 7 were -1 there and come back as 0,
    // because VM stands for eight channels.
    TChannels expected = Filled(-1, {{0, 0}, {1, 25}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 48}, {10, 1}, {15, 119}});
    EXPECT_EQ(back.Programs, expected);

    // Volumes are written channel by channel, so index 0 gives Y1 and index 9 gives Y10, not the
    // group letters that the reader also accepts. A volume of 0 is a real setting and is written,
    // whereas -1 is left out.
    TrecZvk5Volume vol;
    vol.SetToInvalid();
    vol.Values[0] = 90;
    vol.Values[9] = 0;
    EXPECT_EQ(vol.ToABCText(), QStringLiteral("Y1=90,Y10=0"));
    EXPECT_TRUE(vol.VolumeTooLow());

    // The short display shows the programs of the indexes 0 and 8, counted from 1. Program 9
    // therefore appears as #10, and an unset channel as a dash.
    TrecZvk5Voice shown;
    shown.SetToDefault();
    EXPECT_EQ(shown.ForShowInfo_ToText(), QStringLiteral("#1/#1"));
    shown.Programs[8] = -1;
    shown.Programs[0] = 9;
    EXPECT_EQ(shown.ForShowInfo_ToText(), QStringLiteral("#10/-"));
}

TEST(ChannelItemsTest, DrumNames)
{
    struct TCase
    {
        const char16_t* Name;
        int Key;
    };
    // A number is read as one above the key, so 36 gives 35, but 0 gives key 0 and not -1. Empty
    // text, 129 and an unknown name all give -1.
    const TCase cases[] = {{u"", -1},  {u"0", 0},         {u"36", 35},      {u"129", -1},
                           {u"军鼓", 38}, {u"开镲", 46}, {u"Cowbell", 56}, {u"no drum", -1}};
    for (const TCase& c : cases)
        EXPECT_EQ(TrecZvk5Voice::GetGMDrumProgramFromShortName(QString::fromUtf16(c.Name)), c.Key)
            << QString::fromUtf16(c.Name).toStdString();
    EXPECT_EQ(TrecZvk5Voice::GetShortNameFromProgram_ForGMDrum(35), QStringLiteral("大鼓"));
    EXPECT_EQ(TrecZvk5Voice::GetShortNameFromProgram_ForGMDrum(53), QStringLiteral("Ride Bell"));
    EXPECT_EQ(TrecZvk5Voice::GetShortNameFromProgram_ForGMDrum(128), QString());
    EXPECT_EQ(TrecZvk5Voice::GetVoiceNameForPlayWindow_FromVoice(1, 1), QStringLiteral("亮音钢琴(#2)"));
    EXPECT_EQ(TrecZvk5Voice::GetVoiceNameForPlayWindow_FromVoice(124, 1), QStringLiteral("二胡"));
}

TEST(EffectTest, EffectItemsAndRamp)
{
    TrecZvk5Effect e;
    // Parts are joined by a plus sign and each fills its own member. OU raises by 12 semitones,
    // and J holds start value, end value and duration. No D part is present, so the dual voice
    // stays invalid.
    ASSERT_TRUE(e.FromABCText_SingleItem(QStringLiteral("E=OU+J100/60/2.0")));
    EXPECT_EQ(e.Value_Octave.GetTranspose(), 12);
    EXPECT_FALSE(e.Value_DualVoice.IsValid());
    EXPECT_EQ(e.Value_JianQiangRuo.StartValue, 100);
    EXPECT_EQ(e.Value_JianQiangRuo.EndValue, 60);
    EXPECT_EQ(e.Value_JianQiangRuo.Duration, 2.0f);
    EXPECT_EQ(e.Value_JianQiangRuo.ToABCText(), QStringLiteral("E=J100/60/2.0"));
    EXPECT_EQ(e.ForShowInfo_ToText(), QStringLiteral("八度/渐弱"));

    // The same object is parsed again, so the new text must replace the old octave and ramp. D0
    // makes the dual voice valid but not enabled, which is why the two queries differ. The unknown
    // part junk is dropped without failing the item.
    ASSERT_TRUE(e.FromABCText_SingleItem(QStringLiteral("E=OD+D0+J1/2/0.5/9+M3+junk")));
    EXPECT_EQ(e.Value_Octave.GetTranspose(), -12);
    EXPECT_TRUE(e.Value_DualVoice.IsValid());
    EXPECT_FALSE(e.Value_DualVoice.IsValidAndEnable());
    EXPECT_EQ(e.Value_JianQiangRuo.ToABCText(), QStringLiteral("E=J1/2/0.5/9"));
    EXPECT_EQ(e.Value_Mute.Duration, 3.0f);
    EXPECT_EQ(e.ForShowInfo_ToText(), QStringLiteral("八度/双音色/渐弱/静音"));

    // J200 and M13 are both out of range, so no usable part remains and the item fails. A bad part
    // next to good ones, as above, does not have that effect.
    EXPECT_FALSE(e.FromABCText_SingleItem(QStringLiteral("E=J200/1/2+M13")));
    EXPECT_FALSE(e.FromABCText_SingleItem(QStringLiteral("X=OU")));
}

TEST(EffectTest, RampExpressionPoints)
{
    TrecZvk5EffectItem_JianQiangRuo ramp;
    ASSERT_TRUE(ramp.FromABCText_SingleItem(QStringLiteral("J100/60/2.0")));
    QVector<float> times;
    QVector<std::uint8_t> values;
    // A ramp of 2.0 in steps of 0.5 has four steps and so five points, both ends included. The
    // value falls by (100 - 60) / 4 = 10 at each point.
    ramp.GetExpressionArray(0.5f, times, values);
    EXPECT_EQ(times, (QVector<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(values, (QVector<std::uint8_t>{100, 90, 80, 70, 60}));

    // A step longer than the ramp still gives one step, never a division by zero.
    ASSERT_TRUE(ramp.FromABCText_SingleItem(QStringLiteral("J0/127/0.1/50")));
    // Zero and negative intervals give the same two points as one that is too long. The last value
    // is 50, the fourth field of the text, and not the end value 127.
    for (float interval : {1.0f, 0.0f, -1.0f})
    {
        ramp.GetExpressionArray(interval, times, values);
        EXPECT_EQ(times, (QVector<float>{0.0f, 0.1f})) << interval;
        EXPECT_EQ(values, (QVector<std::uint8_t>{0, 50})) << interval;
    }

    // Equal start and end values need no steps, so a single value is returned whatever the
    // interval.
    ASSERT_TRUE(ramp.FromABCText_SingleItem(QStringLiteral("J70/70/4")));
    ramp.GetExpressionArray(0.5f, times, values);
    EXPECT_EQ(values, QVector<std::uint8_t>{70});

    TrecZvk5EffectItem_Mute mute;
    ASSERT_TRUE(mute.FromABCText_SingleItem(QStringLiteral("M2")));
    // Muting sets the expression to 0 at once and restores 127 shortly before the end: 2 - 0.05 =
    // 1.95.
    mute.GetExpressionArray(times, values);
    EXPECT_EQ(times, (QVector<float>{0.0f, 1.95f}));
    EXPECT_EQ(values, (QVector<std::uint8_t>{0, 127}));
}

TEST(MetronomeTest, PatternTexts)
{
    // A note of 255 is one that is not set. Enabled and Invalid are checked apart because a text
    // can switch the metronome on and still be faulty.
    struct TCase
    {
        const char* Text;
        bool Enabled;
        bool Jazz;
        int First, Other, Bass, HiHat, Snare;
        bool Invalid;
    };
    // Texts with a bare number select a preset, those with slashes list the notes. Metronome/77
    // lacks its second note and stays disabled, but Metronome/77/300 is enabled with 77 kept and
    // the other note left at 255. In Jazz/36/x/40 reading ends at the bad second note, so the 40
    // behind it is not taken either.
    const TCase cases[] = {
        {"Metronome2", true, false, 61, 60, 255, 255, 255, false},
        {"Jazz5", true, true, 255, 255, 35, 51, 38, false},
        {"Metronome/77", false, false, 255, 255, 255, 255, 255, true},
        {"Metronome/77/300", true, false, 77, 255, 255, 255, 255, true},
        {"Metronome/33/34", true, false, 33, 34, 255, 255, 255, false},
        {"Jazz/36/44/40", true, true, 255, 255, 36, 44, 40, false},
        {"Jazz/36/x/40", true, true, 255, 255, 36, 255, 255, true},
        {"Metronome9", false, false, 255, 255, 255, 255, 255, true},
    };
    for (const TCase& c : cases)
    {
        TrecZvk5MakeBufferOptions_MetronomeData m;
        m.FromABCText(QString::fromLatin1(c.Text));
        EXPECT_EQ(m.bEnable, c.Enabled) << c.Text;
        EXPECT_EQ(m.bUseJazzForMetronome, c.Jazz) << c.Text;
        EXPECT_EQ(m.Note_First, c.First) << c.Text;
        EXPECT_EQ(m.Note_Other, c.Other) << c.Text;
        EXPECT_EQ(m.Jazz_Note_Bass, c.Bass) << c.Text;
        EXPECT_EQ(m.Jazz_Note_HiHat, c.HiHat) << c.Text;
        EXPECT_EQ(m.Jazz_Note_Snare, c.Snare) << c.Text;
        EXPECT_EQ(m.IsInvalid(), c.Invalid) << c.Text;
    }
}

TEST(MetronomeTest, BeatPatterns)
{
    TrecZvk5MakeBufferOptions_MetronomeData m;
    m.SetToSimpleMetronomeType(1); // first 61, other 60, bell
    struct TCase
    {
        int FenZi, FenMu;
        QVector<int> Voice1; // p = 0, 1, 2, ...
    };
    // The position p counts eighths: in 4/4 the beats fall on 0, 2, 4 and 6, in 3/2 on every
    // fourth step. In 6/8 the accent 61 returns at p = 3, the second group of three, while 5/8 has
    // one accent only. In 3/4 the bar starts again at p = 6. A meter with 0 beats gives the accent
    // on each quarter.
    const TCase cases[] = {
        {4, 4, {61, -1, 60, -1, 60, -1, 60, -1}},
        {6, 8, {61, 60, 60, 61, 60, 60}},
        {3, 4, {61, -1, 60, -1, 60, -1, 61}},
        {3, 2, {61, -1, -1, -1, 60, -1, -1, -1, 60, -1, -1, -1, 61}},
        {2, 2, {61, -1, -1, -1, 60, -1, -1, -1, 61}},
        {5, 8, {61, 60, 60, 60, 60}},
        {0, 4, {61, -1, 61, -1}},
    };
    for (const TCase& c : cases)
        for (int p = 0; p < c.Voice1.size(); ++p)
        {
            // No case expects 0, so an output that the call fails to write shows up as a failure.
            int v1 = 0, v2 = 0;
            m.GetPercussVoiceFromBeatPos_ForSimpleMetronome(p, TrecZvk4Meter::Create(c.FenZi, c.FenMu), v1, v2);
            EXPECT_EQ(v1, c.Voice1[p]) << c.FenZi << "/" << c.FenMu << " p=" << p;
            // The bell sounds at p = 0 only, not at the start of each bar: in 3/4 the position 6
            // has the accent 61 but no bell.
            EXPECT_EQ(v2, p == 0 ? 34 : -1) << c.FenZi << "/" << c.FenMu << " p=" << p;
        }

    TrecZvk5MakeBufferOptions_MetronomeData jazz;
    jazz.SetToJazzType(0); // 35, 42, 38
    // In 4/4 the key 42 sounds on each eighth in the second voice. The first voice alternates 35
    // on the first beat and 38 on the second, with -1 on the eighths between.
    const int expected[4][2] = {{35, 42}, {-1, 42}, {38, 42}, {-1, 42}};
    for (int p = 0; p < 4; ++p)
    {
        int v1 = 0, v2 = 0;
        jazz.GetPercussVoiceFromBeatPos_ForJazz(p, TrecZvk4Meter::Create(4, 4), v1, v2);
        EXPECT_EQ(v1, expected[p][0]) << p;
        EXPECT_EQ(v2, expected[p][1]) << p;
    }

    m.SetToSimpleMetronomeType(0);
    // Three quarters of 3/4 give one item per beat at the times 0, 1 and 2. Times here are in
    // quarters, not in the eighths that count beat positions above. Each item holds one note, as
    // this type has no bell, and the velocity is passed through unchanged.
    const TrecMidiDataBufferItems items = m.GetMidiBufferItems(TrecZvk4Meter::Create(3, 4), 3.0f, 90);
    ASSERT_EQ(items.Value.size(), 3);
    EXPECT_EQ(items.Value[0].AtTime_4th, 0.0f);
    EXPECT_EQ(items.Value[0].Notes, QVector<std::uint8_t>{77});
    EXPECT_EQ(items.Value[2].AtTime_4th, 2.0f);
    EXPECT_EQ(items.Value[2].Notes, QVector<std::uint8_t>{76});
    EXPECT_EQ(items.Value[1].vel, 90);
    EXPECT_EQ(items.Value[1].Duration_4th, 0.25f);
    // A length of 0 and a disabled metronome both give an empty list, so callers need not test for
    // them first.
    EXPECT_TRUE(m.GetMidiBufferItems(TrecZvk4Meter::Create(3, 4), 0.0f, 90).IsEmpty());
    m.bEnable = false;
    EXPECT_TRUE(m.GetMidiBufferItems(TrecZvk4Meter::Create(3, 4), 3.0f, 90).IsEmpty());
}

TEST(DrumCharTest, VoicesOfCharacters)
{
    const TrecZvk5MakeBufferOptions_DrumChar drums;
    struct TCase
    {
        bool Internal;
        const char16_t* Chars;
        int Transpose;
        QVector<int> Voices;
        bool Drum;
    };
    const TCase cases[] = {
        {false, u"\u2460", -12, {48, 52, 55}, false},
        {false, u"\u2460", 0, {60, 64, 55}, false},
        {true, u"\uF14A", 0, {59, 64, 55}, false},
        {true, u"\uF175", 0, {59, 62, 53}, false},
        {false, u" ", 0, {65}, true},
        {false, u"动", 0, {35, 42}, true},
        {true, u"动", 0, {65}, true},
        {false, u"无", 0, {65}, true},
        {false, u"", 0, {65}, true},
    };
    for (const TCase& c : cases)
    {
        bool drum = false;
        EXPECT_EQ(drums.GetVoices(c.Internal, QString::fromUtf16(c.Chars), c.Transpose, drum), c.Voices)
            << QString::fromUtf16(c.Chars).toStdString();
        EXPECT_EQ(drum, c.Drum) << QString::fromUtf16(c.Chars).toStdString();
    }
}

TEST(DrumCharTest, CustomItemTexts)
{
    TrecZvk5MakeBufferOptions_DrumChar_Custom_Item item;
    // A voice of -1 is an unused slot. Numbers are written one above the key, so 35 and 42 become
    // 36+43.
    item.Initialize(QStringLiteral("动"), 35, 42, -1);
    EXPECT_EQ(item.ToText(false), QStringLiteral("动=36+43"));
    EXPECT_EQ(item.ToText(true), QStringLiteral("动=大鼓+镲"));
    // An unused first slot is skipped, leaving no empty place or stray plus sign in the text.
    item.Initialize(QStringLiteral("动"), -1, 37, -1);
    EXPECT_EQ(item.ToText(false), QStringLiteral("动=38"));

    struct TCase
    {
        const char16_t* Text;
        bool Valid;
        const char16_t* Chars;
        QVector<int> Voices;
    };
    // Reading stops at the first unknown voice, so the 42 after nothing is lost while the item
    // stays valid. The characters are cut to a width of four, in which a Chinese character counts
    // as two: abcdef becomes abcd, and three of 锵 become two. At most three voices are kept. An
    // item without voices is invalid but still keeps its characters.
    const TCase cases[] = {
        {u"锵=大鼓+开镲", true, u"锵", {35, 46}},
        {u"锵=大鼓+nothing+42", true, u"锵", {35}},
        {u"abcdef=36", true, u"abcd", {35}},
        {u"锵锵锵=36", true, u"锵锵", {35}},
        {u"x=1+2+3+4", true, u"x", {0, 1, 2}},
        {u"x=", false, u"x", {}},
        {u"no item", false, u"", {}},
    };
    for (const TCase& c : cases)
    {
        TrecZvk5MakeBufferOptions_DrumChar_Custom_Item i;
        EXPECT_EQ(i.FromText(QString::fromUtf16(c.Text)), c.Valid) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_EQ(i.FChars, QString::fromUtf16(c.Chars)) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_EQ(i.GetVoices(), c.Voices) << QString::fromUtf16(c.Text).toStdString();
    }

    TrecZvk5MakeBufferOptions_DrumChar_Custom_Items items;
    items.SetToDefault();
    EXPECT_TRUE(items.ToText(false).startsWith(QStringLiteral("X=66\r\nB=65\r\nS=66\r\n动=36+43\r\n")));
    EXPECT_EQ(items.ToStrings(true)->size(), 17);
    // FromText replaces the default list, so X is no longer found. Reading ends at the line that
    // is no item, so 丙 behind it is not found either.
    items.FromText(QStringLiteral("甲=36\r\n乙=开镲\r\nbad line\r\n丙=40\r\n"));
    EXPECT_EQ(items.IndexOf(QStringLiteral("乙")), 1);
    EXPECT_EQ(items.GetVoicesFromChars(QStringLiteral("乙")), QVector<int>{46});
    EXPECT_EQ(items.IndexOf(QStringLiteral("丙")), -1);
    EXPECT_EQ(items.IndexOf(QStringLiteral("X")), -1);
}

TEST(MakeBufferOptionsTest, PresetsAndTexts)
{
    // One object goes through all presets in turn, so each has to set its own flags: the repeat
    // that the score preset switches off must be on again for XStudio.
    TrecZvk5MakeBufferOptions o;
    o.SetToDefault_ForScore(false, true, false);
    EXPECT_FALSE(o.bWithRepeat);
    EXPECT_FALSE(o.bWithComplexPlay);
    EXPECT_FALSE(o.bWithSlur);
    EXPECT_FALSE(o.Metronome.bEnable);
    EXPECT_TRUE(o.Text.bWithLyric);
    EXPECT_FALSE(o.Text.bTextUseUtf8);

    o.SetToDefault_ForXStudio(true, false);
    EXPECT_TRUE(o.bWithRepeat);
    EXPECT_TRUE(o.bShortenDuration);
    EXPECT_FALSE(o.bWithZhuangShiYin);
    EXPECT_FALSE(o.bWithSlur);
    EXPECT_TRUE(o.Text.bLyricForXStudio);
    EXPECT_TRUE(o.Text.bUseSingNameAsLyric);

    // A solo part and a low drum velocity are set first to make the change visible. The chorus
    // mode puts program 52 on all channels except the indexes 8 and 9, which get 0, drops the solo
    // part and lifts the velocity.
    o.PartIndexOfSolo = 2;
    o.VelocityForDrum = 20;
    EXPECT_TRUE(o.VelocityTooLow());
    o.ChorusMode_Modify(52, 200);
    EXPECT_EQ(o.InitVoice.Programs, Filled(52, {{8, 0}, {9, 0}}));
    EXPECT_EQ(o.PartIndexOfSolo, -1);
    EXPECT_FALSE(o.VelocityTooLow());

    o.InitializeToInvalid();
    EXPECT_TRUE(o.IsInvalid());

    TrecZvk5MakeBufferOptions_Text t;
    EXPECT_EQ(t.SingNameTextArray_ToString(), QStringLiteral("dao rui mi fa sao la xi"));
    // Names are split at tabs and runs of spaces, and each is cut to eight characters, so
    // verylongname becomes verylong.
    t.SingNameTextArray_FromString(QStringLiteral(" do\tre  mi fa so la verylongname "));
    EXPECT_EQ(t.SingNameTextArray_ToString(), QStringLiteral("do re mi fa so la verylong"));
    // Seven names are needed. With three, the names set before are not kept and the default ones
    // return.
    t.SingNameTextArray_FromString(QStringLiteral("do re mi"));
    EXPECT_EQ(t.SingNameTextArray_ToString(), QStringLiteral("dao rui mi fa sao la xi"));
}
