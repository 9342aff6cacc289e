/*
 * Drives the melody engine mostly through a recording output, which logs the calls it gets, and
 * through a clock that the tests move by hand. The fixture installs an output factory and a
 * message hook before an engine is made, because the constructor opens its output at once. Tests
 * then add notes, voices and effects, call UpdateBuffer to bring them into the MIDI buffer, and
 * read that buffer or the log. Playing needs ProcessBeforePlayOn and then SetPlayOn, after which
 * ticks of the global metronome move it along. The metronome tests at the end run a real thread in
 * real time.
 */
#include "playback/engine/TZvk4Melody.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiRead.h"
#include "playback/TTempoAndTactAndKeyInfo.h"
#include "playback/engine/MyUtilsMelody.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include "tests/support/FileBytes.h"
#include "tests/support/MidiCsv.h"
#include "tests/support/RecordingSoundOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

// The note-ons of a channel as "note@units/playing note", rest markers included.
QStringList NoteOns(const TMidiBuffer& ABuffer, int ACh)
{
    // The velocity test drops note-ons with velocity 0, which in MIDI mean note-off. A rest marker
    // is note 1 at velocity 1, so it passes and shows up as "1@...".
    QStringList r;
    for (const TMidiEventType& e : ABuffer.TrackEventList.ChannelEvent[ACh])
        if (e.IsNoteOn() && e.Data[2] > 0)
            r << QStringLiteral("%1@%2/%3").arg(e.Data[1]).arg(e.Units).arg(e.Reserved.GetPlayingNote());
    return r;
}

// The expression controllers of a channel as "value@units".
QStringList Expressions(const TMidiBuffer& ABuffer, int ACh)
{
    // The mask strips the channel from the status byte, leaving 0xB0 for a controller change;
    // controller 11 is expression.
    QStringList r;
    for (const TMidiEventType& e : ABuffer.TrackEventList.ChannelEvent[ACh])
        if ((e.Data[0] & 0xF0) == 0xB0 && e.Data[1] == 11)
            r << QStringLiteral("%1@%2").arg(e.Data[2]).arg(e.Units);
    return r;
}

// "<prefix> 0" .. "<prefix> 15".
QStringList EveryChannel(const QString& APrefix)
{
    QStringList r;
    for (int ch = 0; ch < 16; ++ch)
        r << QStringLiteral("%1 %2").arg(APrefix).arg(ch);
    return r;
}

// chattr on a folder, run without a shell and quietly; true when it succeeded.
bool Chattr(const QString& AFlag, const QString& AFolder)
{
    return RunMidiCsvTool(QStringLiteral("chattr"), {AFlag, AFolder}) == 0;
}

// Options, references, hooks and the clock are shared by the whole process, so they are put back
// to their defaults both before and after a test. Engines are to be made through Make, once the
// hooks are in place.
class MelodyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        // Runs whenever an engine opens an output. A new log is made for each one and shared with
        // the recorder, so a test can still read the calls after the engine has let go of the
        // output. Opens and FailureText are read at that moment, so a test must set them before
        // Make or OpenMidiDevice.
        TZvk4Melody::SoundOutputFactory = [this](TZvk4SoundOutputKind AKind)
        {
            Kinds.push_back(AKind);
            Output = std::make_shared<TRecordingSoundOutput::TLog>();
            auto o = std::make_unique<TRecordingSoundOutput>(Output, Opens, FailureText);
            // Taken before ownership passes to the engine. The pointer may outlive its object, so
            // it must not be followed.
            LastOutput = o.get();
            return o;
        };
        TZvk4Melody::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        // The engine goes while its hooks are still in place. The hooks are cleared next, since
        // they capture this fixture and would otherwise call into a destroyed object in a later
        // test.
        Engine.reset();
        TZvk4Melody::SoundOutputFactory = nullptr;
        TZvk4Melody::MessageHook = nullptr;
        // Takes away a counter that a test put in, because such counters read variables that end
        // with the test or its fixture.
        HighTimer_SetPerfCounter({}, 0);
        ApplicationOptions_Current().SetToDefault();
        References_Current().SetToDefault();
    }

    // An engine on the recording output (the SoundFont kind unless asked otherwise).
    TZvk4Melody& Make(bool AbUseBassMidi = true, bool AbUseDirectMusic = false)
    {
        // The old engine is destroyed before the new one is built. A plain assignment would build
        // the new one while the old still lived, and both work with the one global metronome.
        // References from an earlier Make, and from Buffer(), are dead after this.
        Engine.reset();
        Engine = std::make_unique<TZvk4Melody>(AbUseBassMidi, AbUseDirectMusic);
        return *Engine;
    }
    TMidiBuffer& Buffer() { return *Engine->MidiBuffer(); }

    std::unique_ptr<TZvk4Melody> Engine;
    // What the last output made was asked; the last output itself, only to compare with.
    std::shared_ptr<TRecordingSoundOutput::TLog> Output;
    TRecordingSoundOutput* LastOutput = nullptr;
    std::vector<TZvk4SoundOutputKind> Kinds;
    QStringList Messages;
    bool Opens = true;
    QString FailureText;
};

} // namespace

// ---- the output -------------------------------------------------------------------------------

TEST_F(MelodyTest, TheFlagsChooseTheOutputSoundFontFirst)
{
    struct TCase
    {
        bool BassMidi, DirectMusic;
        TZvk4SoundOutputKind Kind;
        const char* DeviceName;
    };
    // The SoundFont flag wins when both are set, the DirectMusic flag counts only without it, and
    // with neither the engine takes a MIDI port.
    const TCase Cases[] = {
        {true, true, sokBassMidi, "BassMidi"},
        {true, false, sokBassMidi, "BassMidi"},
        {false, true, sokDirectMusic, "DirectMusic"},
        {false, false, sokMidiOut, "Test port"},
    };
    for (const TCase& c : Cases)
    {
        Kinds.clear();
        TZvk4Melody& m = Make(c.BassMidi, c.DirectMusic);
        SCOPED_TRACE(c.DeviceName);
        ASSERT_EQ(Kinds.size(), 1u);
        EXPECT_EQ(Kinds[0], c.Kind);
        EXPECT_EQ(m.SoundOutputKind(), c.Kind);
        EXPECT_EQ(m.SoundOutput(), LastOutput);
        EXPECT_EQ(S(m.DeviceNameOpened()), c.DeviceName);
        // Nothing but Make has run so far, so this also shows that the constructor opens the
        // output, and does so once.
        EXPECT_EQ(Output->Texts(), QStringList{QStringLiteral("Open")});
        EXPECT_TRUE(m.OpenFailureText().isEmpty());
        m.NoteOn(2, 60, 90);
        EXPECT_EQ(Output->Texts().last(), QStringLiteral("NoteOn 2 60 90"));
    }
    EXPECT_TRUE(Messages.isEmpty());

    // The second synthesiser opens once; the others open anew.
    TZvk4Melody& m = Make(false, true);
    TRecordingSoundOutput* First = LastOutput;
    // For this kind false does not mean a failure: the output that is already open stays in use,
    // as the next line shows. The MIDI port kind below answers true and works on a newly made
    // output.
    EXPECT_FALSE(m.OpenMidiDevice());
    EXPECT_EQ(m.SoundOutput(), First);
    TZvk4Melody& n = Make(false, false);
    EXPECT_TRUE(n.OpenMidiDevice());
    EXPECT_NE(n.SoundOutput(), nullptr);
    EXPECT_EQ(n.SoundOutput(), LastOutput);
}

TEST_F(MelodyTest, AnOutputThatDoesNotOpenIsKeptOutAndOnlyTheMidiPortsFailureIsShown)
{
    Opens = false;
    FailureText = QStringLiteral("没有MIDI输出设备！");
    for (const bool BassMidi : {true, false})
    {
        for (const bool DirectMusic : {true, false})
        {
            Messages.clear();
            TZvk4Melody& m = Make(BassMidi, DirectMusic);
            // Output is replaced whenever the factory runs again, as it may in OpenMidiDevice
            // below, so the log of this first attempt is held separately.
            const std::shared_ptr<TRecordingSoundOutput::TLog> Failed = Output;
            SCOPED_TRACE(S(m.DeviceNameOpened()));
            EXPECT_EQ(m.SoundOutput(), nullptr);
            EXPECT_EQ(m.OpenFailureText(), FailureText);
            // A failed Open is followed by Close before the output is dropped. The note sent
            // further down must add no third entry.
            EXPECT_EQ(Failed->Texts(), (QStringList{QStringLiteral("Open"), QStringLiteral("Close")}));
            if (m.SoundOutputKind() == sokMidiOut)
            {
                // Must be an ASSERT, as Messages[0] is read next. The shown text starts with the
                // output's own failure text and goes on with general advice.
                ASSERT_EQ(Messages.size(), 1);
                EXPECT_TRUE(Messages[0].startsWith(FailureText + QStringLiteral("\r\n将会造成播放无声，但不会影响制谱。")));
                EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("还可以网络搜索“MIDI无声”.")));
            }
            else
                EXPECT_TRUE(Messages.isEmpty()) << S(Messages.join(QLatin1Char('|')));
            // Nothing reaches an output that did not open.
            m.NoteOn(0, 60, 100);
            EXPECT_EQ(Failed->Texts().size(), 2);
            EXPECT_FALSE(m.OpenMidiDevice());
        }
    }

    // Opening again returns whether it opened now.
    TZvk4Melody& m = Make(true, false);
    // Opens is still false here, so the constructor's attempt failed. Setting it to true changes
    // the result of the next attempt without a new engine.
    EXPECT_EQ(m.SoundOutput(), nullptr);
    Opens = true;
    EXPECT_TRUE(m.OpenMidiDevice());
    EXPECT_EQ(m.SoundOutput(), LastOutput);
    EXPECT_TRUE(m.OpenFailureText().isEmpty());
}

// The program's own outputs, as they open on this machine: a synthesiser that finds no audio
// driver keeps its step's text and says nothing; a MIDI port that does not open tells the user.
TEST_F(MelodyTest, TheProgramsOutputsOpenOrKeepWhyNot)
{
    // With no factory set the engine makes the program's own outputs.
    TZvk4Melody::SoundOutputFactory = nullptr;
    struct TCase
    {
        bool bBass, bDirect;
        TZvk4SoundOutputKind Kind;
        const char* Name;
    };
    // The MIDI port has no expected name because its name depends on the machine.
    for (const TCase& c : {TCase{true, true, sokBassMidi, "BassMidi"}, TCase{false, true, sokDirectMusic, "DirectMusic"},
                           TCase{false, false, sokMidiOut, nullptr}})
    {
        Messages.clear();
        TZvk4Melody& m = Make(c.bBass, c.bDirect);
        SCOPED_TRACE(static_cast<int>(c.Kind));
        EXPECT_EQ(m.SoundOutputKind(), c.Kind);
        if (c.Name)
        {
            EXPECT_EQ(m.DeviceNameOpened(), QString::fromUtf8(c.Name));
        }
        // Whether an output opens depends on the machine, so both results are accepted and each is
        // checked for its own consequences: a usable output without any text, or a failure told in
        // the way that suits its kind.
        if (m.SoundOutput())
        {
            EXPECT_TRUE(m.OpenFailureText().isEmpty());
            EXPECT_TRUE(Messages.isEmpty());
            m.NoteOn(0, 60, 100);
            m.MuteAllChannels();
        }
        else if (c.Kind == sokMidiOut)
        {
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_TRUE(Messages[0].startsWith(m.OpenFailureText() + QStringLiteral("\r\n将会造成播放无声")));
        }
        else
        {
            EXPECT_TRUE(Messages.isEmpty());
            if (c.Kind == sokBassMidi)
            {
                EXPECT_FALSE(m.OpenFailureText().isEmpty());
            }
        }
    }
}

TEST_F(MelodyTest, WithoutAnOutputEverythingIsSilentAndAPlayStillEnds)
{
    // The factory returns no output at all, which differs from one that fails to open: there is no
    // failure text to show, so no message comes.
    TZvk4Melody::SoundOutputFactory = [](TZvk4SoundOutputKind) { return std::unique_ptr<IZvk4SoundOutput>(); };
    std::int64_t Now = 0;
    // At 1000 counts per second one count is a millisecond, so adding 5 to Now moves time by 5 ms.
    HighTimer_SetPerfCounter([&Now] { return Now; }, 1000);
    TZvk4Melody& m = Make(false, false);
    EXPECT_EQ(m.SoundOutput(), nullptr);
    EXPECT_FALSE(m.OpenMidiDevice());
    EXPECT_TRUE(Messages.isEmpty());
    m.NoteOn(0, 60, 100);
    // The preview calls report success even though there is nothing to sound on.
    EXPECT_TRUE(m.tmpMidiNotesOn({60}, 0, 0, 100, 0, true));
    EXPECT_TRUE(m.tmpMidiAllNotesOff(false));

    m.AddTempo(0.0f, 120.0f);
    m.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    m.AddTempo(0.5f, 60.0f);
    m.UpdateBuffer();
    ASSERT_TRUE(m.ProcessBeforePlayOn());
    m.MidiPlay()->SetPlayOn(true);
    // Half a quarter at tempo 120 takes 250 ms and the other half at 60 takes 500 ms, so the note
    // ends after 750 ms, or 150 ticks. The limit of 400 ticks, two seconds, keeps a play that does
    // not end from hanging the test.
    for (int i = 0; i < 400 && GlobalMetronome->Start(); ++i)
    {
        Now += 5;
        GlobalMetronome->Tick();
    }
    EXPECT_FALSE(m.MidiPlay()->PlayOn());
    EXPECT_FALSE(GlobalMetronome->Start());
    // The tempo change at 0.5 was carried out although no output was there to hear it.
    EXPECT_EQ(GlobalMetronome->Tempo(), 60.0f);
}

// ---- adding notes -----------------------------------------------------------------------------

TEST_F(MelodyTest, OctaveDownAndDualVoiceCopyTheMelodyWithNoSymbol)
{
    TZvk4Melody& m = Make();
    TrecZvk5ExtraTranspose Transposes;
    Transposes.Values[0] = 2;
    Transposes.Values[10] = -12;
    m.AddExtraTranspose(0.0f, Transposes);
    TrecZvk5Effect Effect;
    ASSERT_TRUE(Effect.FromABCText_SingleItem(QStringLiteral("E=OD+D")));
    m.AddEffect(0.0f, Effect);

    // Note 60 goes up by channel 0's 2 to 62, and the octave-down copy is 62 - 12 = 50 on the same
    // channel. The dual voice copy goes to channel 10. Copies carry the playing note -2 instead of
    // 5, so they point to no symbol. Position 1.0 is 480 units, as a quarter has 480.
    m.AddNote(1.0f, 1.0f, 0, 60, 100, 5);
    // Other channels get no copies.
    m.AddNote(1.0f, 1.0f, 1, 60, 100, 6);
    m.UpdateBuffer();
    EXPECT_EQ(NoteOns(Buffer(), 0), (QStringList{QStringLiteral("62@480/5"), QStringLiteral("50@480/-2")}));
    EXPECT_EQ(NoteOns(Buffer(), 10), QStringList{QStringLiteral("50@480/-2")});
    EXPECT_EQ(NoteOns(Buffer(), 1), QStringList{QStringLiteral("60@480/6")});

    // The effects stay in force; switched off, only the note itself is added.
    m.AddNote(2.0f, 1.0f, 0, 64, 100, 7);
    // Effects act on the notes added after them, so the order of the Add calls matters: note 64
    // still gets its copies, note 65 does not.
    ASSERT_TRUE(Effect.FromABCText_SingleItem(QStringLiteral("E=O0+D0")));
    m.AddEffect(3.0f, Effect);
    m.AddNote(3.0f, 1.0f, 0, 65, 100, 8);
    m.UpdateBuffer();
    EXPECT_EQ(NoteOns(Buffer(), 0).mid(2), (QStringList{QStringLiteral("66@960/7"), QStringLiteral("54@960/-2"),
                                                        QStringLiteral("67@1440/8")}));
    // One copy each from the first two notes; the third was added after the dual voice was
    // switched off.
    EXPECT_EQ(NoteOns(Buffer(), 10).size(), 2);
}

TEST_F(MelodyTest, TranspositionsLeaveOutNotesBeyondTheRangeButNeverMoveARest)
{
    struct TCase
    {
        int Transpose, Note, Velocity;
        QStringList Expected;
    };
    // 120 + 24 = 144 and 23 - 24 = -1 fall outside 0 to 127 and the note is left out, while 103 +
    // 24 = 127 and 24 - 24 = 0 just fit. Note 1 at velocity 1 is the rest marker and must stay at
    // 1, or it would turn into an audible note 6; at velocity 2 the same note is an ordinary one
    // and moves.
    const TCase Cases[] = {
        {24, 120, 100, {}},
        {24, 103, 100, {QStringLiteral("127@0/1")}},
        {-24, 23, 100, {}},
        {-24, 24, 100, {QStringLiteral("0@0/1")}},
        {5, 1, 1, {QStringLiteral("1@0/1")}},
        {5, 1, 2, {QStringLiteral("6@0/1")}},
        // Beyond -24..24 a transposition does not count.
        {25, 60, 100, {QStringLiteral("60@0/1")}},
    };
    for (const TCase& c : Cases)
    {
        TZvk4Melody& m = Make();
        TrecZvk5ExtraTranspose Transposes;
        Transposes.Values[3] = c.Transpose;
        m.AddExtraTranspose(0.0f, Transposes);
        m.AddNote(0.0f, 1.0f, 3, c.Note, c.Velocity, 1);
        m.UpdateBuffer();
        EXPECT_EQ(NoteOns(Buffer(), 3), c.Expected) << c.Transpose << " on " << c.Note;
    }

    // Out-of-range channels and negative times or lengths add nothing.
    TZvk4Melody& m = Make();
    m.AddNote(0.0f, 1.0f, 16, 60, 100, 0);
    m.AddNote(-0.5f, 1.0f, 0, 60, 100, 0);
    m.AddNote(0.0f, -1.0f, 0, 60, 100, 0);
    m.UpdateBuffer();
    EXPECT_TRUE(Buffer().AllEmpty());
}

TEST_F(MelodyTest, PartIndexedNotesGoToThePartsChannelAtTheSetVelocity)
{
    struct TCase
    {
        int Part, Velocity;
        int Channel;
        int ExpectedVelocity;
    };
    // A velocity outside the MIDI range, here -1 or 128, falls back to 100. Parts 0, 3 and 7 go to
    // the channel of the same number; parts 8 and -1 add neither note nor rest. Channel -1 in the
    // table means that nothing is expected.
    const TCase Cases[] = {
        {0, -1, 0, 100}, {3, 70, 3, 70}, {7, 128, 7, 100}, {8, 70, -1, 0}, {-1, 70, -1, 0},
    };
    for (const TCase& c : Cases)
    {
        TZvk4Melody& m = Make();
        m.SetNoteVelocity(c.Velocity);
        m.AddNote_PartIndex(c.Part, 60, 0.0f, 1.0f, 4);
        m.AddRest_PartIndex(c.Part, 1.0f, 1.0f, 5);
        m.UpdateBuffer();
        QStringList All;
        for (int ch = 0; ch < 16; ++ch)
            for (const TMidiEventType& e : Buffer().TrackEventList.ChannelEvent[ch])
                if (e.IsNoteOn() && e.Data[2] > 0)
                    All << QStringLiteral("%1:%2:%3").arg(ch).arg(e.Data[1]).arg(e.Data[2]);
        // The rest does not take the set velocity: its marker stays note 1 at velocity 1 even when
        // notes are set to 70.
        const QStringList Expected =
            c.Channel < 0 ? QStringList()
                          : QStringList{QStringLiteral("%1:60:%2").arg(c.Channel).arg(c.ExpectedVelocity),
                                        QStringLiteral("%1:1:1").arg(c.Channel)};
        EXPECT_EQ(All, Expected) << "part " << c.Part;
    }
}

TEST_F(MelodyTest, ARampIsAddedOnceOnEveryChannelAndAMuteOnTheMelodyChannels)
{
    TZvk4Melody& m = Make();
    TrecZvk5Effect Ramp;
    ASSERT_TRUE(Ramp.FromABCText_SingleItem(QStringLiteral("E=J40/80/1")));
    QVector<float> Times;
    QVector<std::uint8_t> Values;
    // The ramp is worked out here a second time, in steps of 0.25, to compare the engine's events
    // with. It gives five points.
    Ramp.Value_JianQiangRuo.GetExpressionArray(0.25f, Times, Values);
    ASSERT_EQ(Times.size(), 5);

    m.AddEffect(2.0f, Ramp);
    TrecZvk5Effect Octave;
    ASSERT_TRUE(Octave.FromABCText_SingleItem(QStringLiteral("E=OU")));
    // A second effect is added so that a ramp left in force would be written again at 6.0 and
    // break the counts below.
    m.AddEffect(6.0f, Octave);
    m.UpdateBuffer();
    QStringList Expected;
    for (int i = 0; i < Times.size(); ++i)
        Expected << QStringLiteral("%1@%2").arg(Values[i]).arg(int((2.0f + Times[i]) * 480));
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(Expressions(Buffer(), ch), Expected) << "channel " << ch;
    // The ramp is dropped from the remembered effect once it has been written, while the octave
    // effect stays, as it has to act on the notes that follow.
    EXPECT_FALSE(m.RealTimeParamWhenMakeBuffer.Effect.Value_JianQiangRuo.IsValid());
    EXPECT_TRUE(m.RealTimeParamWhenMakeBuffer.Effect.Value_Octave.IsValid());

    TZvk4Melody& n = Make();
    TrecZvk5Effect Mute;
    ASSERT_TRUE(Mute.FromABCText_SingleItem(QStringLiteral("E=M2")));
    n.AddEffect(1.0f, Mute);
    n.AddEffect(4.0f, Octave);
    n.UpdateBuffer();
    // A mute writes two expression events on channels 0 and 10 and none elsewhere. Buffer() now
    // reads the second engine, since Make has replaced the first. The first event is value 0 at
    // 1.0 * 480 = 480 units.
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(Expressions(Buffer(), ch).size(), ch == 0 || ch == 10 ? 2 : 0) << "channel " << ch;
    EXPECT_EQ(Expressions(Buffer(), 0).first(), QStringLiteral("0@480"));
}

TEST_F(MelodyTest, ChannelSettingsReachTheBufferOnlyWhereTheyAreSet)
{
    TZvk4Melody& m = Make();
    TrecZvk5Voice Voice;
    // Everything is marked as not set first, so that just the entries filled in below can give
    // events. Program 128 lies beyond the MIDI range of 0 to 127 and gives none, hence no "c2" in
    // the expected list.
    Voice.SetToInvalid();
    Voice.Programs[0] = 40;
    Voice.Programs[9] = 5;
    Voice.Programs[2] = 128;
    m.AddVoice(0.0f, Voice);
    TrecZvk5Volume Volume;
    Volume.SetToInvalid();
    Volume.Values[1] = 90;
    m.AddVolume(0.0f, Volume);
    TrecZvk5Controller Controller;
    Controller.Values[4] = {64, 127};
    m.AddController(0.0f, Controller);
    TrecZvk5MeterAndKeyAndTempo Change;
    Change.SetToInvalid();
    Change.Tempo = 90.0f;
    // The last argument makes the engine leave the tempo out, so the 90 set above does not reach
    // the buffer.
    m.AddMeterAndKeyAndTempo(0.0f, Change, true);
    m.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    m.UpdateBuffer();

    // Events are gathered channel by channel, so the expected list follows channel numbers and not
    // the order of the calls. The first figure is the status byte in hex: c0 is a program change
    // on channel 0, b1 a controller on channel 1, where controller 7 is the volume.
    QStringList Events;
    for (int ch = 0; ch < 16; ++ch)
        for (const TMidiEventType& e : Buffer().TrackEventList.ChannelEvent[ch])
            if ((e.Data[0] & 0xF0) == 0xC0 || (e.Data[0] & 0xF0) == 0xB0)
                Events << QStringLiteral("%1 %2 %3").arg(e.Data[0], 0, 16).arg(e.Data[1]).arg(e.Data[2]);
    EXPECT_EQ(Events, (QStringList{QStringLiteral("c0 40 0"), QStringLiteral("b1 7 90"), QStringLiteral("b4 64 127")}));
    // The ignored tempo leaves the buffer's.
    EXPECT_EQ(m.GetTempoAtDVPos_FromMidiBuffer(0.5f), 120.0f);
    // The volume is also kept in the engine's running settings, beside the event in the buffer.
    EXPECT_EQ(m.RealTimeParamWhenMakeBuffer.Volumes.Values[1], 90);
}

TEST_F(MelodyTest, ItemsAddAtTheirOwnPlaces)
{
    TZvk4Melody& m = Make();
    TrecMidiDataBufferItems Items;
    TrecMidiDataBufferItem Item;
    Item.Notes = {35, 42};
    Item.vel = 90;
    Item.Duration_4th = 0.5f;
    // One Item is changed and added again, so fields not set anew keep their last value: the third
    // keeps note 38 and time 1.0 and differs in its length alone.
    Items.AddItem(Item);
    Item.Notes = {38};
    Item.AtTime_4th = 1.0f;
    Items.AddItem(Item);
    Item.Duration_4th = 0.0f; // not valid
    Items.AddItem(Item);
    // Item times count from the position given here: 4.0 * 480 = 1920 for the first, (4.0 + 1.0) *
    // 480 = 2400 for the second. The item of length 0 is left out.
    m.AddMidiBufferItems(4.0f, 9, Items, -2);
    m.UpdateBuffer();
    EXPECT_EQ(NoteOns(Buffer(), 9),
              (QStringList{QStringLiteral("35@1920/-2"), QStringLiteral("42@1920/-2"), QStringLiteral("38@2400/-2")}));
}

TEST_F(MelodyTest, TheCountInHasTheFirstMetersBeatsAndAFreeBeatCountsFour)
{
    struct TCase
    {
        int FenZi, FenMu, Measures;
        QStringList Clicks;
    };
    // The first beat of the count-in is note 77 and the others are 76. A meter with 0 above the
    // line is a free beat and is counted as four. Zero measures give no clicks and leave the music
    // where it was.
    const TCase Cases[] = {
        {3, 4, 1, {QStringLiteral("77@0/-2"), QStringLiteral("76@480/-2"), QStringLiteral("76@960/-2")}},
        {0, 4, 1, {QStringLiteral("77@0/-2"), QStringLiteral("76@480/-2"), QStringLiteral("76@960/-2"),
                   QStringLiteral("76@1440/-2")}},
        {2, 4, 0, {}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.FenZi << "/" << c.FenMu << " x" << c.Measures);
        TZvk4Melody& m = Make();
        m.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
        TrecZvk5MakeBufferOptions Options;
        Options.Metronome.PrepareBeatMeasureCount = c.Measures;
        // Called after the note has been added, because it pushes what is already there back by
        // the length of the count-in: three beats move the note from 0 to 3 * 480 = 1440.
        // Multiplying by 480 holds here because the beat is a quarter in all the cases.
        m.AddPrepareBeat(TrecZvk4Meter::Create(c.FenZi, c.FenMu), Options);
        m.UpdateBuffer();
        EXPECT_EQ(NoteOns(Buffer(), 9), c.Clicks);
        // The music starts after the count-in.
        EXPECT_EQ(NoteOns(Buffer(), 0), QStringList{QStringLiteral("60@%1/0").arg(c.Clicks.size() * 480)});
    }
}

TEST_F(MelodyTest, NoteInfoOfAPlayingNoteHasItsPositionsAndTimes)
{
    TZvk4Melody& m = Make();
    m.AddTempo(0.0f, 120.0f);
    m.AddNote(0.0f, 1.0f, 0, 60, 100, 7);
    m.AddNote(1.0f, 1.0f, 0, 62, 100, 8);
    m.AddNote(4.0f, 1.0f, 0, 60, 100, 7);
    m.UpdateBuffer();
    // Looks up notes by their playing note: 7 was given twice and both are found, while the note
    // with 8 is left out. At tempo 120 a quarter lasts half a second, so position 4.0 is at 2.0
    // seconds. The part name is simply passed through to the items.
    const TrecZvk6Mp3Tempo_NoteInfoArray Info = m.Mp3Tempo_GetNoteInfoArrayFromBasicIndex(7, QStringLiteral("S"));
    EXPECT_EQ(Info.Note, 7);
    ASSERT_EQ(Info.GetItemCount(), 2);
    EXPECT_FLOAT_EQ(Info.Items[1].DVPos, 4.0f);
    EXPECT_FLOAT_EQ(Info.Items[1].Time, 2.0f);
    EXPECT_EQ(Info.Items[1].PartName, QStringLiteral("S"));
    EXPECT_TRUE(m.Mp3Tempo_GetNoteInfoArrayFromBasicIndex(-1, QString()).IsEmpty());
}

// ---- previews and live input ------------------------------------------------------------------

TEST_F(MelodyTest, AnEnsuredPreviewSoundsUntilTheThirdTick)
{
    TZvk4Melody& m = Make();
    Output->Clear();
    // The last argument asks for a preview that is kept for a minimum time, so that a short click
    // can still be heard.
    ASSERT_TRUE(m.tmpMidiNotesOn({60, 64}, 2, 0, 100, 0, true));
    EXPECT_EQ(Output->Texts(), (QStringList{QStringLiteral("ChangeProgram 2 0"), QStringLiteral("MuteChannel 2"),
                                            QStringLiteral("NoteOn 2 60 100"), QStringLiteral("NoteOn 2 64 100")}));
    Output->Clear();
    // The release comes before three ticks have passed, so it is put off: the call returns true
    // but sends nothing. The third OnTimer then mutes all 16 channels, once, and later ticks stay
    // quiet.
    EXPECT_TRUE(m.tmpMidiAllNotesOff(true));
    m.OnTimer();
    m.OnTimer();
    EXPECT_TRUE(Output->Texts().isEmpty());
    m.OnTimer();
    EXPECT_EQ(Output->Texts(), EveryChannel(QStringLiteral("MuteChannel")));
    Output->Clear();
    for (int i = 0; i < 5; ++i)
        m.OnTimer();
    EXPECT_TRUE(Output->Texts().isEmpty());

    // Released after three ticks, it stops at once; so does a preview not started to be kept.
    ASSERT_TRUE(m.tmpMidiNotesOn({60}, 2, 0, 100, 0, true));
    for (int i = 0; i < 3; ++i)
        m.OnTimer();
    Output->Clear();
    m.tmpMidiAllNotesOff(true);
    EXPECT_EQ(Output->Texts(), EveryChannel(QStringLiteral("MuteChannel")));
    ASSERT_TRUE(m.tmpMidiNotesOn({60}, 2, 0, 100, 0, false));
    Output->Clear();
    m.tmpMidiAllNotesOff(true);
    EXPECT_EQ(Output->Texts(), EveryChannel(QStringLiteral("MuteChannel")));
}

TEST_F(MelodyTest, LiveNotesTakeTheDoReMiVoiceOrPianoButDrumsKeepTheirs)
{
    TZvk4Melody& m = Make();
    // This initial program of channel 0 overrides the 40 handed to the next call, so the note on
    // channel 4 sounds with 119.
    ApplicationOptions_Current().MakeBufferOptions.InitVoice.Programs[0] = 119;
    Output->Clear();
    ASSERT_TRUE(m.tmpMidiNotesOn({67}, 4, 40, 80, 2, false));
    // Drums go to channel 9 with no program change, so the kit stays as it is.
    ASSERT_TRUE(m.tmpMidiDrumOn({35}, 90));
    // An empty list of notes and a channel above 15 are refused before anything reaches the
    // output.
    EXPECT_FALSE(m.tmpMidiNotesOn({}, 4, 0, 80, 0, false));
    EXPECT_FALSE(m.tmpMidiNotesOn({60}, 16, 0, 80, 0, false));
    EXPECT_EQ(Output->Texts(),
              (QStringList{QStringLiteral("ChangeProgram 4 119"), QStringLiteral("MuteChannel 4"),
                           QStringLiteral("NoteOn 4 67 80"), QStringLiteral("MuteChannel 9"),
                           QStringLiteral("NoteOn 9 35 90")}));
    // The drum preview is kept: it waits for the ticks.
    Output->Clear();
    m.tmpMidiAllNotesOff(true);
    EXPECT_TRUE(Output->Texts().isEmpty());

    Output->Clear();
    // The test note has channel 15 to itself and sounds with program 0, although 119 is still set
    // as the initial program. It ends with a NoteOff for its own note instead of a mute.
    m.ForTest_MidiNoteOn(72);
    m.ForTest_MidiNoteOff(72);
    EXPECT_EQ(Output->Texts(), (QStringList{QStringLiteral("ChangeProgram 15 0"), QStringLiteral("MuteChannel 15"),
                                            QStringLiteral("NoteOn 15 72 127"), QStringLiteral("NoteOff 15 72")}));
}

TEST_F(MelodyTest, TheExtendedVoiceWarningComesOncePerDocument)
{
    TZvk4Melody& m = Make();
    m.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    m.UpdateBuffer();
    EXPECT_TRUE(m.CheckExtendVoice(true));

    TrecZvk5Voice Voice;
    Voice.SetToInvalid();
    // Programs are stored from 0 and the message counts from 1, so its range 113 to 128 is 112 to
    // 127 here, and 124 falls inside it.
    Voice.Programs[1] = 124;
    m.AddVoice(0.0f, Voice);
    m.UpdateBuffer();
    // With false the call just gives the answer and does not use up the one warning. The next two
    // calls ask for a message, but the second stays silent while still returning false.
    EXPECT_FALSE(m.CheckExtendVoice(false));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(m.CheckExtendVoice(true));
    EXPECT_FALSE(m.CheckExtendVoice(true));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("本谱包含了扩展音色(音色编号从113到128，包含二胡、笛子、DoReMi等).\r\n\r\n"
                                          "这些音色可能不会被正确播放（可能会听到枪声或者鸟鸣等音效，甚至可能无声）."));
    // A new document warns again.
    References_Current().bNeedWarningForIncludeExtendVoiceForCurrentDoc = true;
    // The flag set above allows one more message; the voice itself was found all along.
    EXPECT_FALSE(m.CheckExtendVoice(true));
    EXPECT_EQ(Messages.size(), 2);
}

// ---- the MIDI file ----------------------------------------------------------------------------

TEST_F(MelodyTest, TheFileIsTitledAfterItsNameAndMarkedAsOurs)
{
    QTemporaryDir Dir;
    TZvk4Melody& m = Make();
    // The name has two dots to show that the title ends at the first one: "b.c.mid" gives "b".
    const QString File = Dir.filePath(QStringLiteral("b.c.mid"));
    // Nothing has been added yet, and an empty buffer is refused without creating a file.
    EXPECT_FALSE(m.SaveBufferToMidiFile(File));
    // Rest markers alone are empty too.
    m.AddRest_PartIndex(0, 0.0f, 1.0f, 0);
    m.UpdateBuffer();
    EXPECT_FALSE(m.SaveBufferToMidiFile(File));
    EXPECT_FALSE(QFile::exists(File));

    m.AddTempo(0.0f, 100.0f);
    m.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    m.UpdateBuffer();
    ASSERT_TRUE(m.SaveBufferToMidiFile(File));
    EXPECT_EQ(S(Buffer().SongTitle), "b");
    // Saved twice, the mark is there once.
    ASSERT_TRUE(m.SaveBufferToMidiFile(File));

    TMidiBuffer Back;
    TMidiRead Reader;
    Reader.MidiBuffer = &Back;
    ASSERT_EQ(Reader.ReadMidiFile(File), TMidiRead::cReadOk);
    EXPECT_EQ(S(Back.SongTitle), "b");
    EXPECT_TRUE(Reader.MidiFileSystemInfo.CreatedByTonario);
    EXPECT_EQ(S(Back.CopyrightInfo), "");
    EXPECT_EQ(NoteOns(Back, 0).size(), 1);
}

TEST_F(MelodyTest, ASaveThatCannotBeWrittenIsAFailureAndKeepsTheOlderFile)
{
    QTemporaryDir Dir;
    TZvk4Melody& m = Make();
    m.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    m.UpdateBuffer();
    const QString Folder = Dir.filePath(QStringLiteral("songs"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    const QString File = Folder + QStringLiteral("/song.mid");
    const QByteArray Old("older file");
    ASSERT_TRUE(WriteBytes(File, Old));

    // A regular file where a folder should be stops even root.
    EXPECT_FALSE(m.SaveBufferToMidiFile(File + QStringLiteral("/inner.mid")));
    EXPECT_EQ(ReadBytes(File), Old);

    // A read-only folder; root ignores the permission bits, so then it is made immutable.
    const QFileDevice::Permissions OldPermissions = QFile::permissions(Folder);
    QFile::setPermissions(Folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString Probe = Folder + QStringLiteral("/probe");
    bool Immutable = false;
    // If this write works in spite of the permissions, the test runs as root. The probe is removed
    // and the folder is made immutable instead, which can fail where chattr is missing or not
    // allowed.
    if (WriteBytes(Probe, "x"))
    {
        QFile::remove(Probe);
        Immutable = Chattr(QStringLiteral("+i"), Folder);
    }
    // A second probe tells whether the folder is really locked now. If it can still be created,
    // the failed save cannot be tested here and the test is skipped further down.
    const bool ProbeCreated = WriteBytes(Probe, "x");
    const bool Saved = m.SaveBufferToMidiFile(File);
    // The results are only stored at this point. The folder has to be unlocked before any check or
    // skip, because an immutable folder could not be removed with the temporary directory.
    const QByteArray After = ReadBytes(File);
    if (Immutable)
        Chattr(QStringLiteral("-i"), Folder);
    QFile::setPermissions(Folder, OldPermissions);
    if (ProbeCreated)
        GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_FALSE(Saved);
    EXPECT_EQ(After, Old);
    // With the folder writable again the same call succeeds, so the failure came from the lock and
    // not from the buffer.
    EXPECT_TRUE(m.SaveBufferToMidiFile(File));
}

// ---- playing ----------------------------------------------------------------------------------

class MelodyPlayTest : public MelodyTest
{
protected:
    // The base must run first, as it sets the output factory. Now counts milliseconds; the base's
    // TearDown takes the counter away again.
    void SetUp() override
    {
        MelodyTest::SetUp();
        HighTimer_SetPerfCounter([this] { return Now; }, 1000);
    }
    // Real time passes in ticks of 5 ms while the clock runs.
    void Advance(int AMs)
    {
        // The clock pointer is tested each round because the metronome is gone once the device is
        // closed. The loop also ends when playing stops, so Advance may cover less time than
        // asked.
        for (int t = 0; t < AMs && GlobalMetronome && GlobalMetronome->Start(); t += 5)
        {
            Now += 5;
            GlobalMetronome->Tick();
        }
    }
    std::int64_t Now = 0;
};

TEST_F(MelodyPlayTest, APlaySendsTheBufferWithoutRestsAndStopsAtTheEnd)
{
    TZvk4Melody& m = Make();
    m.InitializeBeforeMakeBuffer();
    m.AddTempo(0.0f, 120.0f);
    m.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    m.AddRest_PartIndex(0, 1.0f, 1.0f, 1);
    m.AddNote(2.0f, 1.0f, 0, 62, 90, 2);
    m.UpdateBuffer();
    Output->Clear();

    // Must come before SetPlayOn: it silences the channels and sets their volumes, so a play does
    // not start on top of old sounds.
    ASSERT_TRUE(m.ProcessBeforePlayOn());
    ASSERT_NE(GlobalMetronome, nullptr);
    EXPECT_EQ(Output->Texts(),
              EveryChannel(QStringLiteral("SilenceChannelForPlay")) + EveryChannel(QStringLiteral("InitChannelVolume")));
    Output->Clear();
    m.MidiPlay()->SetPlayOn(true);
    // Three quarters at tempo 120 take 1500 ms, so 3000 ms is enough to run past the end.
    Advance(3000);
    EXPECT_FALSE(m.MidiPlay()->PlayOn());
    EXPECT_FALSE(GlobalMetronome->Start());
    // The rest marker at 1.0 is in the buffer but is not sent; otherwise note 1 would appear
    // between the two notes. Note-offs go out with velocity 64.
    EXPECT_EQ(Output->Texts(QStringLiteral("SendShortMsg")),
              (QStringList{QStringLiteral("SendShortMsg 90 60 100"), QStringLiteral("SendShortMsg 80 60 64"),
                           QStringLiteral("SendShortMsg 90 62 90"), QStringLiteral("SendShortMsg 80 62 64")}));
    const QStringList Calls = Output->Texts();
    const QStringList AfterEnd = Calls.mid(Calls.lastIndexOf(QStringLiteral("SendShortMsg 80 62 64")) + 1);
    // After the last note-off the channels are muted in two rounds and then get their volumes
    // back.
    EXPECT_EQ(AfterEnd, EveryChannel(QStringLiteral("MuteChannel")) + EveryChannel(QStringLiteral("MuteChannel")) +
                            EveryChannel(QStringLiteral("InitChannelVolume")));

    // Closing frees the output, the player and the clock.
    EXPECT_TRUE(m.CloseMidiDevice());
    EXPECT_EQ(GlobalMetronome, nullptr);
    EXPECT_EQ(m.MidiPlay(), nullptr);
    EXPECT_EQ(m.SoundOutput(), nullptr);
}

TEST_F(MelodyPlayTest, TheEventHandlerByKind)
{
    TUsefulChannelStatus_AllChannel States;
    // Program 40 on channel 3 should appear as the fourth number in the SetChannelStates entry
    // below, the others staying 0.
    States[3].Patch.ProgramNum = 40;
    TTempoAndTactAndKeyInfo Info;
    Info.Tempo = 75.0f;
    Info.Tact = TTact::Create(6, 8);

    struct TCase
    {
        const char* Name;
        TEventTypeForPlay Type;
        std::uint8_t d1, d2, d3;
        void* Sender;
        bool MuteMidi;
        QStringList Sent;
        float Tempo;
        TTact Tact;
        bool PlayOn;
    };
    const QStringList Mutes = EveryChannel(QStringLiteral("MuteChannel"));
    const TTact c44 = TTact::Create(4, 4);
    // A tempo comes as three bytes holding microseconds per quarter: 0x0F4240 is 1000000, one
    // second, so tempo 60. Three zero bytes cannot be turned into a tempo and leave it at 120.
    // Events of tempo, time signature or key change the clock at most and send nothing to the
    // output.
    const TCase Cases[] = {
        {"tempo", etpTempo, 0x0F, 0x42, 0x40, nullptr, false, {}, 60.0f, c44, true},
        {"zero tempo", etpTempo, 0, 0, 0, nullptr, false, {}, 120.0f, c44, true},
        {"time signature", etpTact, 3, 8, 0, nullptr, false, {}, 120.0f, TTact::Create(3, 8), true},
        {"key", etpTranspose, 2, 0, 0, nullptr, false, {}, 120.0f, c44, true},
        {"note", etpMidiMsg, 0x91, 60, 100, nullptr, false, {QStringLiteral("SendShortMsg 91 60 100")}, 120.0f, c44,
         true},
        {"rest", etpMidiMsg, 0x91, 1, 1, nullptr, false, {}, 120.0f, c44, true},
        {"rest end", etpMidiMsg, 0x81, 1, 64, nullptr, false, {}, 120.0f, c44, true},
        {"note with the audio file", etpMidiMsg, 0x91, 60, 100, nullptr, true,
         {QStringLiteral("SendShortMsg 91 60 0")}, 120.0f, c44, true},
        {"controller with the audio file", etpMidiMsg, 0xB1, 7, 90, nullptr, true,
         {QStringLiteral("SendShortMsg B1 7 90")}, 120.0f, c44, true},
        {"channel states", etpSetUsefulChannelStatusForForward, 0, 0, 0, &States, false,
         {QStringLiteral("SetChannelStates 0,0,0,40,0,0,0,0,0,0,0,0,0,0,0,0")}, 120.0f, c44, true},
        {"tempo and time signature", etpSetTempoAndTactAndKeyForForward, 0, 0, 0, &Info, false, {}, 75.0f,
         TTact::Create(6, 8), true},
        {"mute", etpMuteForForward, 0, 0, 0, nullptr, false, Mutes, 120.0f, c44, true},
        {"end", etpEndPlay, 0, 0, 0, nullptr, false,
         Mutes + Mutes + EveryChannel(QStringLiteral("InitChannelVolume")), 120.0f, c44, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case gets its own engine, since a changed tempo, a changed meter or a stopped play
        // would spill over into the next one.
        TZvk4Melody& m = Make();
        m.AddNote(0.0f, 8.0f, 0, 60, 100, 0);
        m.UpdateBuffer();
        m.ProcessBeforePlayOn();
        m.MidiPlay()->SetPlayOn(true);
        // With the audio file on, notes go out at velocity 0 so that they are not heard twice,
        // while controllers pass unchanged. It is set after the play has started, so just the
        // event below is affected.
        References_Current().Mp3SynchOptions.bEnable = c.MuteMidi;
        // Starting the play has already sent calls of its own; the log must hold the handler's
        // calls alone.
        Output->Clear();
        // For the two forward events with data, the sender argument carries the address of the
        // states or the tempo info; for the others it is the player.
        m.MidiPlay()->OnEventForPlay(c.Sender ? c.Sender : m.MidiPlay(), c.Type, c.d1, c.d2, c.d3,
                                     TrecMidiEventReserved(), 0.0f);
        EXPECT_EQ(Output->Texts(), c.Sent);
        EXPECT_EQ(GlobalMetronome->Tempo(), c.Tempo);
        EXPECT_TRUE(GlobalMetronome->Tact() == c.Tact);
        EXPECT_EQ(m.MidiPlay()->PlayOn(), c.PlayOn);
        // The option is shared by the process, so it is switched off before the next engine is
        // made.
        References_Current().Mp3SynchOptions.bEnable = false;
    }
}

// ---- the metronome test -----------------------------------------------------------------------

TEST_F(MelodyTest, TheMetronomeTestPlaysItsBeatsOnItsThreadUntilStopped)
{
    using Clock = std::chrono::steady_clock;
    TZvk4Melody& m = Make();
    TrecMidiDataBufferItems Items;
    const int Notes[] = {35, 42, 38, 42};
    for (int Beat = 0; Beat < 4; ++Beat)
    {
        TrecMidiDataBufferItem Item;
        Item.Notes = {std::uint8_t(Notes[Beat])};
        Item.vel = 100;
        Item.AtTime_4th = float(Beat);
        Item.Duration_4th = 1.0f;
        Items.AddItem(Item);
    }
    TestMetronome_SetItems(Items);
    // Cleared before the thread starts, since a flag left set would end the metronome at once.
    TestMetronome_StopFlag() = false;
    Output->Clear();

    const std::thread::id Interface = std::this_thread::get_id();
    // The thread uses the engine by reference, so it must be joined before the test ends or Make
    // is called again.
    std::thread Worker([&m] { m.ThreadProc_TestMetronome_New(); });
    const Clock::time_point Start = Clock::now();
    // Test notes of the interface thread meanwhile, into the next measure.
    while (Clock::now() - Start < std::chrono::milliseconds(2300))
    {
        m.ForTest_MidiNoteOn(72);
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
        m.ForTest_MidiNoteOff(72);
    }
    TestMetronome_StopFlag() = true;
    const Clock::time_point Stop = Clock::now();
    Worker.join();
    const Clock::time_point Joined = Clock::now();
    // The stop falls about 200 ms before the sixth beat is due, so the thread must notice the flag
    // while it waits and not go on playing.
    EXPECT_LT(Joined - Stop, std::chrono::milliseconds(200));
    // The flag and the items are shared by the process, so both are put back for the next test.
    TestMetronome_StopFlag() = false;
    TestMetronome_SetItems(TrecMidiDataBufferItems());

    std::vector<TRecordingSoundOutput::TCall> Beats;
    int InterfaceNotes = 0;
    for (const TRecordingSoundOutput::TCall& c : Output->Calls())
    {
        // The log notes the calling thread, which separates the two sources. Calls from the other
        // thread must be drum notes on channel 9, made no later than the join.
        if (c.Thread == Interface)
            ++InterfaceNotes;
        else
        {
            EXPECT_TRUE(c.Text.startsWith(QStringLiteral("NoteOn 9 "))) << S(c.Text);
            EXPECT_LE(c.At, Joined);
            Beats.push_back(c);
        }
    }
    // A round sleeps for 7 ms, so there are at most about 2300 / 7 = 328 of them, each with
    // several calls. The low limit leaves room for a slow machine.
    EXPECT_GT(InterfaceNotes, 100);
    // The loop below reads five beats by index, so it may not run with fewer.
    ASSERT_GE(Beats.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        // Times are measured from the first beat and not from the one before, so small delays may
        // not add up: beat 4 must fall between 1999 and 2100 ms. The index i % 4 brings it back to
        // note 35.
        const double Ms = std::chrono::duration<double, std::milli>(Beats[i].At - Beats[0].At).count();
        EXPECT_EQ(Beats[i].Text, QStringLiteral("NoteOn 9 %1 100").arg(Notes[i % 4]));
        EXPECT_GE(Ms, 500.0 * double(i) - 1.0) << "beat " << i;
        EXPECT_LE(Ms, 500.0 * double(i) + 100.0) << "beat " << i;
    }
}

TEST_F(MelodyTest, TheMetronomeTestEndsAtOnceWithoutItems)
{
    TZvk4Melody& m = Make();
    TestMetronome_SetItems(TrecMidiDataBufferItems());
    TestMetronome_StopFlag() = false;
    Output->Clear();
    std::thread Worker([&m] { m.ThreadProc_TestMetronome_New(); });
    // The stop flag is not set here, so the join returns only if the thread ends by itself when
    // there are no items.
    Worker.join();
    EXPECT_TRUE(Output->Texts().isEmpty());
}
