// MIDI out and in over the system's MIDI service, end to end: a TMidiOut sends to the virtual
// port of a TMidiIn of the same process. On JACK (a server of the test's own with the dummy
// driver, so it runs where the kernel has no sound support) and on the ALSA sequencer where
// the kernel provides one.

#include "foundation/ZvkProgramFolders.h"
#include "platform/TMidiOutputPort.h"
#include "playback/OptionsDef.h"
#include "playback/output/MidiDevList.h"
#include "playback/output/TMidiIn.h"
#include "playback/output/TMidiOut.h"
#include "playback/output/TZvk4SoundOutput_MidiOut.h"
#include "tests/support/DummyJackServer.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

namespace
{

using TMessages = QList<QByteArray>;

// Takes int so that sums such as 0xB0 + ch need no cast inside the braces; each value is then cut
// to one byte.
QByteArray M(std::initializer_list<int> ABytes)
{
    QByteArray m;
    for (int b : ABytes)
        m.append(char(b));
    return m;
}

// Byte AIndex of a message, 0 past its end.
std::uint8_t At(const QByteArray& AMessage, int AIndex)
{
    return AIndex < AMessage.size() ? std::uint8_t(AMessage[AIndex]) : 0;
}

// Makes failure output readable: a note on of key 60 at velocity 100 shows as "90 3C 64 | ".
std::string Hex(const TMessages& AMessages)
{
    std::string s;
    for (const QByteArray& m : AMessages)
        s += m.toHex(' ').toUpper().toStdString() + " | ";
    return s;
}

// Sent after the bytes under test: what arrives before it is all they gave.
const QByteArray cMarker = M({0xBF, 0x66, 0x55});

bool AlsaSequencerPresent()
{
    return QFileInfo::exists(QStringLiteral("/dev/snd/seq"));
}

// The JACK server of this test program: started on first use, stopped after the last test.
class TJackEnvironment : public ::testing::Environment
{
public:
    static bool EnsureServer(QString& AFailure)
    {
        // The server is stored once it has started, so a failed start leaves FServer empty and the
        // next call tries again.
        if (!FServer) {
            auto server = std::make_unique<TDummyJackServer>();
            if (!server->Start(AFailure))
                return false;
            FServer = std::move(server);
        }
        return true;
    }
    // Ends the server when the last test is done, not during the destruction of static objects.
    void TearDown() override { FServer.reset(); }

private:
    static inline std::unique_ptr<TDummyJackServer> FServer;
};

::testing::Environment* const g_JackEnvironment = ::testing::AddGlobalTestEnvironment(new TJackEnvironment);

// Runs the event loop between checks, so that callbacks delivered to this thread get their turn; a
// plain sleep would hold them back. The predicate is tried before the clock, so one that already
// holds returns at once.
bool WaitFor(const std::function<bool()>& APredicate, int ATimeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!APredicate()) {
        if (clock.elapsed() > ATimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The messages before the first marker, taken from AList with the marker; false when no
// marker came.
bool TakeUpToMarker(TMessages& AList, TMessages& ATaken, int ATimeoutMs = 5000)
{
    // Cleared first, so that a timeout leaves no messages of an earlier call behind.
    ATaken.clear();
    if (!WaitFor([&] { return AList.contains(cMarker); }, ATimeoutMs))
        return false;
    // The first marker counts, and what follows it stays for the next call: from a, b, marker, c
    // the caller gets a, b and the list keeps c.
    const qsizetype at = AList.indexOf(cMarker);
    ATaken = AList.mid(0, at);
    AList.remove(0, at + 1);
    return true;
}

// A TMidiIn on a virtual port, recording what it hands on.
class TReceiver
{
public:
    // The handlers are in place before the port opens, so that no early message goes unrecorded.
    // They hold this, so a receiver must stay where it was built.
    TReceiver(TMidiPortApi AApi, const QString& APortName) : In(AApi)
    {
        // Raw takes each message as it came, system messages included, while Passed below takes
        // what survives the channel message filter.
        In.OnMidiInMessage = [this](const QByteArray& AMessage) {
            Raw.append(AMessage);
            // Once false the flag stays false, so one call on a wrong thread is enough to fail the
            // later check.
            OnInterfaceThread = OnInterfaceThread && QThread::currentThread() == qApp->thread();
        };
        // Three bytes are recorded whatever the message's own length, so a program change shows up
        // with a trailing 0.
        In.OnMidiIn = [this](std::uint8_t s, std::uint8_t d1, std::uint8_t d2) {
            Passed.append(M({s, d1, d2}));
            OnInterfaceThread = OnInterfaceThread && QThread::currentThread() == qApp->thread();
        };
        Opened = In.OpenVirtual(APortName);
        In.Start();
    }

    TMidiIn In;
    bool Opened = false;
    TMessages Raw;
    TMessages Passed;
    // Starts true, so it says something only after a message has arrived.
    bool OnInterfaceThread = true;
};

// The open of a device in GM mode, as the port receives it.
TMessages ResetControllersAll()
{
    // Controller 121 resets the controllers before controller 7 sets the volume, channel by
    // channel: 32 messages.
    TMessages m;
    for (int ch = 0; ch < 16; ++ch) {
        m.append(M({0xB0 + ch, 121, 0}));
        m.append(M({0xB0 + ch, 7, OptionsDef_DefaultChannelVolume(ch)}));
    }
    return m;
}

// Controllers 101 and 100 select registered parameter 1, fine tuning; 6 and 38 carry the upper and
// lower seven bits, and 127 in both selectors deselects it again. The centre 8192 goes out as 64
// and 0, the top 16383 as 127 and 127. Channel index 9 is left out, which makes 15 times 6, or 90
// messages.
TMessages FineTuneOnAllButChannel10(int AValue)
{
    TMessages m;
    for (int ch = 0; ch < 16; ++ch)
        if (ch != 9)
            for (auto [c, v] : {std::pair{101, 0}, {100, 1}, {6, AValue / 128}, {38, AValue % 128}, {101, 127}, {100, 127}})
                m.append(M({0xB0 + ch, c, v}));
    return m;
}

const QByteArray cGMSystemOn = M({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
// The volume is sent low byte first: 0x00, then 0x7F.
const QByteArray cMasterVolume127 = M({0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, 0x7F, 0xF7});

// The controller reset stands on both sides of GM System On. In all 32 + 1 + 32 + 1 + 90 = 156
// messages, and their order is part of what is compared.
TMessages OpenInGMMode()
{
    return ResetControllersAll() + TMessages{cGMSystemOn} + ResetControllersAll() + TMessages{cMasterVolume127} +
           FineTuneOnAllButChannel10(8192);
}

// Here controller 120, all sound off, joins the first round of each channel, and no GM System On
// is sent: 48 + 32 + 1 + 90 = 171 messages.
TMessages SwitchToWindowsMode()
{
    TMessages m;
    for (int ch = 0; ch < 16; ++ch) {
        m.append(M({0xB0 + ch, 121, 0}));
        m.append(M({0xB0 + ch, 7, OptionsDef_DefaultChannelVolume(ch)}));
        m.append(M({0xB0 + ch, 120, 0}));
    }
    return m + ResetControllersAll() + TMessages{cMasterVolume127} + FineTuneOnAllButChannel10(8192);
}

// Values differ from channel to channel and from field to field, so a swapped channel or field
// shows: channel 3 gets volume 63, patch numbers 3, 23 and 43, and expression 103. Pan and Sustain
// are set too, although ChannelStateMessages has no message for them, so sending either would fail
// the comparison.
TUsefulChannelStatus_AllChannel DistinctChannelStates()
{
    TUsefulChannelStatus_AllChannel states;
    for (int ch = 0; ch < 16; ++ch) {
        states[ch].MainVolume = std::uint8_t(60 + ch);
        states[ch].Patch = TPatch{std::uint8_t(ch), std::uint8_t(20 + ch), std::uint8_t(40 + ch)};
        states[ch].Expression = std::uint8_t(100 + ch);
        states[ch].Pan = 10;
        states[ch].Sustain = true;
    }
    return states;
}

// Five messages a channel, 80 in all. Both bank bytes come before the program change, because a
// device picks the program from the bank selected by then.
TMessages ChannelStateMessages(const TUsefulChannelStatus_AllChannel& AStates)
{
    TMessages m;
    for (int ch = 0; ch < 16; ++ch) {
        const TUsefulChannelStatus& s = AStates[ch];
        m.append(M({0xB0 + ch, 7, s.MainVolume}));
        m.append(M({0xB0 + ch, 0, s.Patch.Bank_MSB}));
        m.append(M({0xB0 + ch, 32, s.Patch.Bank_LSB}));
        m.append(M({0xC0 + ch, s.Patch.ProgramNum}));
        m.append(M({0xB0 + ch, 11, s.Expression}));
    }
    return m;
}

// The suffix gtest puts on each test's name; it must be unique and made of letters, digits or
// underscores.
std::string ApiName(const ::testing::TestParamInfo<TMidiPortApi>& AInfo)
{
    return AInfo.param == mpaJack ? "Jack" : "AlsaSequencer";
}

// Runs each test once per MIDI service, with a program folder of its own, so that no list file
// carries over. A test opens a TReceiver first, then an output that finds it through the list
// file, and cuts the received stream at markers.
class MidiRoundTripTest : public ::testing::TestWithParam<TMidiPortApi>
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (GetParam() == mpaAlsaSequencer && !AlsaSequencerPresent())
            GTEST_SKIP() << "ALSA sequencer: the kernel provides none here (/dev/snd/seq is missing)";
        if (GetParam() == mpaJack) {
            QString failure;
            ASSERT_TRUE(TJackEnvironment::EnsureServer(failure)) << failure.toStdString();
        }
        ASSERT_TRUE(FDir.isValid());
        // The list file's place follows the program folder, so this must come before a TMidiOut is
        // built.
        SetProgramFolder(FDir.path());
    }
    // Also runs after a skip or a failed SetUp. The folder is unset here because FDir deletes it
    // along with the fixture.
    void TearDown() override { SetProgramFolder(QString()); }

    // A port name no other run uses.
    static QString UniquePortName(const char* ARole)
    {
        // The process id keeps parallel runs apart, and the counter keeps the ports within this
        // run apart.
        static int counter = 0;
        return QStringLiteral("SoVerse test %1 %2 %3").arg(QLatin1String(ARole)).arg(QCoreApplication::applicationPid()).arg(++counter);
    }

    // The name under which output ports list the virtual port APortName.
    QString ListedOutputName(const QString& APortName)
    {
        // A listed name may hold more than the port name, so it is searched by content. The result
        // is empty when the port is not listed, which callers have to check.
        TMidiOutputPort port(GetParam());
        QStringList names;
        QString failure;
        port.ListPorts(names, failure);
        for (const QString& name : names)
            if (name.contains(APortName))
                return name;
        return QString();
    }

    // A device opened on the receiver's port through the list file, its open traffic taken.
    std::unique_ptr<TMidiOut> OpenTo(TReceiver& AReceiver, const QString& APortName)
    {
        // The receiver's port must already be open to be listed, and the file must be written
        // before the TMidiOut is built, because its constructor reads the file and opens the
        // device.
        const QString listed = ListedOutputName(APortName);
        EXPECT_FALSE(listed.isEmpty());
        EXPECT_TRUE(MidiDevList_Write(TMidiOut::_GetMidiOutDevListFileName(), {listed}));
        auto out = std::make_unique<TMidiOut>(GetParam());
        EXPECT_EQ(out->MessageForOpenMidi, QString());
        // The marker follows the opening messages, so taking up to it leaves Raw empty for the
        // test proper.
        out->PutShortMsg(0xBF, 0x66, 0x55, stpsmUser);
        TMessages opened;
        EXPECT_TRUE(TakeUpToMarker(AReceiver.Raw, opened));
        // Controllers of the opening traffic pass the filter too, so what they left here is
        // dropped.
        AReceiver.Passed.clear();
        return out;
    }

    QTemporaryDir FDir;
};

TEST_P(MidiRoundTripTest, MissingListFileIsWrittenAndTheMapperOpensInGMMode)
{
    const QString portName = UniquePortName("mapper");
    TReceiver receiver(GetParam(), portName);
    ASSERT_TRUE(receiver.Opened) << receiver.In.MessageForOpen().toStdString();
    const QString fileName = TMidiOut::_GetMidiOutDevListFileName();
    // Without a file at this point, the one read back below can only come from the constructor.
    ASSERT_FALSE(QFileInfo::exists(fileName));

    TMidiOut out(GetParam());
    EXPECT_EQ(out.MessageForOpenMidi, QString());
    EXPECT_EQ(out.DevNameOpened, QStringLiteral("MIDI Mapper"));
    // The mapper has the number -1, not an index into the port list.
    EXPECT_EQ(out.DevID(), -1);

    // The file lists every output port, ours among them.
    const QStringList names = TZvk4SoundOutput_MidiOut::GetAllMidioutDeviceList(GetParam());
    ASSERT_TRUE(names.contains(ListedOutputName(portName)));
    QString text;
    for (const QString& name : names)
        text += name + QStringLiteral("\r\n");
    // Compared byte for byte: the mark, then each name in listing order with CR LF, the last one
    // included.
    EXPECT_EQ(ReadBytes(fileName), QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));

    // The mapper opened our port when it is the first that sounds (always so on the test's
    // own JACK server; a machine's own synthesiser may come first on ALSA).
    if (MidiDevList_FindMapperPort(names) != names.indexOf(ListedOutputName(portName)))
        return;
    out.PutShortMsg(0xBF, 0x66, 0x55, stpsmUser);
    TMessages opened;
    ASSERT_TRUE(TakeUpToMarker(receiver.Raw, opened));
    EXPECT_EQ(opened, OpenInGMMode()) << Hex(opened);
}

TEST_P(MidiRoundTripTest, FirstLineInOtherLetterCaseOpensThatPort)
{
    const QString decoyName = UniquePortName("decoy");
    const QString targetName = UniquePortName("target");
    TReceiver decoy(GetParam(), decoyName);
    TReceiver target(GetParam(), targetName);
    ASSERT_TRUE(decoy.Opened && target.Opened);
    const QString listed = ListedOutputName(targetName);
    // Flips each letter, so the line matches the listed name only if case is ignored.
    QString otherCase = listed;
    for (QChar& c : otherCase)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    ASSERT_NE(otherCase, listed);
    // The decoy stands on the second line in its exact spelling, so a lookup going past the first
    // line would open it and show in decoy.Raw.
    ASSERT_TRUE(MidiDevList_Write(TMidiOut::_GetMidiOutDevListFileName(), {otherCase, ListedOutputName(decoyName)}));

    TMidiOut out(GetParam());
    EXPECT_EQ(out.MessageForOpenMidi, QString());
    // The name reported is the port's own spelling, not the one in the file.
    EXPECT_EQ(out.DevNameOpened, listed);
    EXPECT_EQ(out.Caps().value(out.DevID()), listed);
    out.PutShortMsg(0xBF, 0x66, 0x55, stpsmUser);
    TMessages opened;
    ASSERT_TRUE(TakeUpToMarker(target.Raw, opened));
    // One GM System On is enough to show that this port was opened; the full sequence is compared
    // in the mapper test.
    EXPECT_EQ(opened.count(cGMSystemOn), 1);
    EXPECT_TRUE(decoy.Raw.isEmpty()) << Hex(decoy.Raw);
}

// One action on the shared device and the exact messages it must cause. An empty Expected means
// that nothing may be sent.
struct TSendCase
{
    const char* Name;
    std::function<void(TMidiOut&)> Action;
    TMessages Expected;
};

TEST_P(MidiRoundTripTest, SendsArriveAsTheDeviceShouldHaveThem)
{
    const QString portName = UniquePortName("sends");
    TReceiver receiver(GetParam(), portName);
    ASSERT_TRUE(receiver.Opened);
    std::unique_ptr<TMidiOut> out = OpenTo(receiver, portName);
    ASSERT_TRUE(out->IsOpen());

    const TUsefulChannelStatus_AllChannel states = DistinctChannelStates();
    // Notes 40 to 56 on channel index 3, first all struck, then all released in the same order
    // with release velocity 64.
    TMessages seventeen;
    for (int k = 0; k < 17; ++k)
        seventeen.append(M({0x93, 40 + k, 90}));
    for (int k = 0; k < 17; ++k)
        seventeen.append(M({0x83, 40 + k, 64}));

    // The cases share one device, so held notes and tuning carry over. Velocity 200 is cut to 127,
    // and a note on with velocity 0 becomes a note off with 64 unless the metronome is the sender.
    // A fine tune of 120 goes out as the top value 16383. The sysex string has its length of 9
    // spelt out because it contains zero bytes.
    const std::vector<TSendCase> cases{
        {"NoteOnOfNote128SendsNothing", [](TMidiOut& o) { o.NoteOn(0, 128, 100); }, {}},
        {"Velocity200SentAs127", [](TMidiOut& o) { o.NoteOn(1, 60, 200); }, {M({0x91, 60, 127})}},
        {"NoteOnOfVelocity0BecomesNoteOff64",
         [](TMidiOut& o) { o.PutShortMsg(0x92, 64, 0, stpsmPlayer); },
         {M({0x82, 64, 64})}},
        {"MetronomeSendsAsItIs", [](TMidiOut& o) { o.PutShortMsg(0x99, 76, 0, stpsmMetronome); }, {M({0x99, 76, 0})}},
        {"ChannelStatesAs80MessagesInOrder",
         [&](TMidiOut& o) { o.SetUsefulChannelStatus_AllChannel(&states); },
         ChannelStateMessages(states)},
        {"FineTune120AsRpn16383OnAllButChannel10",
         [](TMidiOut& o) { o.SetTotalFineTune(120); },
         FineTuneOnAllButChannel10(16383)},
        {"MuteAfter17NotesSends17NoteOffs",
         [](TMidiOut& o) {
             for (int k = 0; k < 17; ++k)
                 o.NoteOn(3, std::uint8_t(40 + k), 90);
             // Each key still held must get its own release, not one message for the whole
             // channel.
             o.MuteChannel(3);
         },
         seventeen},
        {"KeyStruckTwiceGetsTwoNoteOffs",
         [](TMidiOut& o) {
             // Strikes are counted per key, so the second strike adds a release instead of
             // replacing the first.
             o.NoteOn(4, 60, 90);
             o.NoteOn(4, 60, 80);
             o.MuteChannel(4);
         },
         {M({0x94, 60, 90}), M({0x94, 60, 80}), M({0x84, 60, 64}), M({0x84, 60, 64})}},
        {"SysexStringAsOneMessage",
         [](TMidiOut& o) { o.PutSysexWithString(QString::fromLatin1("\xF0\x43\x10\x4C\x00\x00\x7E\x00\xF7", 9)); },
         {M({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})}},
    };
    for (const TSendCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Action(*out);
        // The marker bounds the case: if it arrives alone, the action sent nothing.
        out->PutShortMsg(0xBF, 0x66, 0x55, stpsmUser);
        TMessages got;
        // Ends the test when the marker is missing, since the later cases would then take each
        // other's messages.
        ASSERT_TRUE(TakeUpToMarker(receiver.Raw, got));
        EXPECT_EQ(got, c.Expected) << Hex(got);
    }
    // The request for 120 was limited to 100, which fits the top value sent above.
    EXPECT_EQ(out->TotalFineTune(), 100);
    EXPECT_FALSE(out->MidiOutStatus().AnySounding(3));
}

TEST_P(MidiRoundTripTest, MidiInHandsOnChannelMessagesOnTheInterfaceThread)
{
    const QString portName = UniquePortName("filter");
    TReceiver receiver(GetParam(), portName);
    ASSERT_TRUE(receiver.Opened);
    std::unique_ptr<TMidiOut> out = OpenTo(receiver, portName);

    // A second input opened by device number on the output's own port hears the same.
    TMidiIn byNumber(GetParam());
    // The output's own port is listed among the inputs, and its position in this list is the
    // number Open takes.
    const QStringList inputs = byNumber.GetDevNameList();
    const auto found = std::find_if(inputs.begin(), inputs.end(),
                                    [](const QString& n) { return n.contains(QStringLiteral(":SoVerse Out")); });
    ASSERT_NE(found, inputs.end());
    TMessages byNumberPassed;
    byNumber.OnMidiIn = [&](std::uint8_t s, std::uint8_t d1, std::uint8_t d2) { byNumberPassed.append(M({s, d1, d2})); };
    ASSERT_TRUE(byNumber.Open(int(found - inputs.begin()))) << byNumber.LastErrorText().toStdString();
    EXPECT_EQ(byNumber.MessageForOpen(), QString());
    byNumber.Start();
    // The new connection may take a moment on a busy server: markers until the second input hears one.
    int probes = 0;
    // One marker goes out per ten checks, so the wait does not flood the connection while it is
    // being made.
    ASSERT_TRUE(WaitFor(
        [&] {
            if (probes++ % 10 == 0)
                out->PutShortMsg(0xBF, 0x66, 0x55, stpsmUser);
            return byNumberPassed.contains(cMarker);
        },
        5000));
    // The predicate stays false, so this is a plain wait of 150 ms with the event loop running;
    // the result is of no interest.
    WaitFor([] { return false; }, 150); // late probes drain
    // All three lists are emptied, since a leftover probe marker would end the next TakeUpToMarker
    // too early.
    receiver.Raw.clear();
    receiver.Passed.clear();
    byNumberPassed.clear();

    struct TFilterCase
    {
        QByteArray Sent;
        bool Passes;
    };
    // Note off, note on, controller, program change and pitch bend pass; key pressure, channel
    // pressure and system messages are held back.
    const std::vector<TFilterCase> cases{
        {M({0x80, 60, 64}), true},   {M({0x93, 60, 0}), true},  {M({0xA0, 60, 10}), false},
        {M({0xB2, 7, 100}), true},   {M({0xC4, 5}), true},       {M({0xD1, 32}), false},
        {M({0xE5, 0, 64}), true},    {M({0xF2, 16, 32}), false}, {M({0xF8}), false},
        {cGMSystemOn, false},
    };
    TMessages expected;
    for (const TFilterCase& c : cases) {
        // A sysex message does not fit the three bytes of a short message. Both sides are compared
        // as char, because 0xF0 is negative where char is signed.
        if (c.Sent[0] == char(0xF0))
            out->PutLongMsg(c.Sent.constData(), std::uint16_t(c.Sent.size()));
        else
            out->PutShortMsg(At(c.Sent, 0), At(c.Sent, 1), At(c.Sent, 2), stpsmMetronome);
        // Padded to three bytes as the handler gives them: C4 05 is expected as C4 05 00.
        if (c.Passes)
            expected.append(M({At(c.Sent, 0), At(c.Sent, 1), At(c.Sent, 2)}));
    }
    out->PutShortMsg(0xBF, 0x66, 0x55, stpsmUser);

    TMessages raw, passed, passedByNumber;
    ASSERT_TRUE(TakeUpToMarker(receiver.Raw, raw));
    ASSERT_TRUE(TakeUpToMarker(receiver.Passed, passed));
    ASSERT_TRUE(TakeUpToMarker(byNumberPassed, passedByNumber));
    // The filter affects OnMidiIn alone: all ten messages reach Raw, clock and sysex included.
    EXPECT_EQ(raw.size(), qsizetype(cases.size()));
    EXPECT_EQ(passed, expected) << Hex(passed);
    EXPECT_EQ(passedByNumber, expected) << Hex(passedByNumber);
    EXPECT_TRUE(receiver.OnInterfaceThread);

    // Nothing flows after Reset.
    receiver.In.Reset();
    out->NoteOn(0, 60, 100);
    QThread::msleep(100);
    out->PutShortMsg(0xBF, 0x66, 0x55, stpsmUser);
    // The second input still runs, so its marker proves that the note and marker really went out
    // before the first input is checked.
    ASSERT_TRUE(TakeUpToMarker(byNumberPassed, passedByNumber));
    // One more round of events gives anything still queued for the first input its chance to
    // arrive.
    QCoreApplication::processEvents();
    EXPECT_TRUE(receiver.Raw.isEmpty()) << Hex(receiver.Raw);
}

TEST_P(MidiRoundTripTest, OutputAdapterMapsTheEngineOperations)
{
    const QString portName = UniquePortName("adapter");
    TReceiver receiver(GetParam(), portName);
    ASSERT_TRUE(receiver.Opened);
    const QString listed = ListedOutputName(portName);
    ASSERT_TRUE(MidiDevList_Write(TMidiOut::_GetMidiOutDevListFileName(), {listed}));

    TZvk4SoundOutput_MidiOut output(GetParam());
    QString failure;
    ASSERT_TRUE(output.Open(failure)) << failure.toStdString();
    EXPECT_EQ(output.DeviceNameOpened(), listed);
    ASSERT_NE(output.MidiOut(), nullptr);
    // The adapter opens the device and then changes its mode, so the receiver sees 156 messages of
    // the GM opening followed by 171 of the switch.
    EXPECT_EQ(output.MidiOut()->SystemMode(), msmWindows);
    output.SendShortMsg(0xBF, 0x66, 0x55);
    TMessages opened;
    ASSERT_TRUE(TakeUpToMarker(receiver.Raw, opened));
    EXPECT_EQ(opened, OpenInGMMode() + SwitchToWindowsMode()) << Hex(opened);

    const TUsefulChannelStatus_AllChannel states = DistinctChannelStates();
    // The order matters: key 64 is released in the third case, so the later mute has just key 60
    // to release. The adapter's mute also sends a controller reset and the default volume, which
    // TMidiOut's own MuteChannel does not.
    const std::vector<std::pair<std::function<void()>, TMessages>> cases{
        {[&] { output.NoteOn(2, 64, 100); }, {M({0x92, 64, 100})}},
        {[&] { output.NoteOn(2, 200, 100); }, {}},
        {[&] { output.NoteOff(2, 64); }, {M({0x82, 64, 64})}},
        {[&] { output.ChangeProgram(2, 40); }, {M({0xC2, 40})}},
        {[&] {
             output.NoteOn(2, 60, 90);
             output.MuteChannel(2);
         },
         {M({0x92, 60, 90}), M({0x82, 60, 64}), M({0xB2, 121, 0}), M({0xB2, 7, OptionsDef_DefaultChannelVolume(2)})}},
        {[&] { output.SilenceChannelForPlay(5); }, {M({0xB5, 120, 0}), M({0xB5, 121, 0})}},
        {[&] { output.InitChannelVolume(6); }, {M({0xB6, 7, 100}), M({0xB6, 11, 127})}},
        {[&] { output.SendShortMsg(0x97, 50, 0); }, {M({0x87, 50, 64})}},
        {[&] { output.SetChannelStates(states); }, ChannelStateMessages(states)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        cases[i].first();
        output.SendShortMsg(0xBF, 0x66, 0x55);
        TMessages got;
        ASSERT_TRUE(TakeUpToMarker(receiver.Raw, got));
        EXPECT_EQ(got, cases[i].second) << Hex(got);
    }

    output.Close();
    EXPECT_EQ(output.MidiOut(), nullptr);
    // Nothing is expected of this call but that it returns, with no device behind it.
    output.NoteOn(0, 60, 100);
}

INSTANTIATE_TEST_SUITE_P(Services, MidiRoundTripTest, ::testing::Values(mpaJack, mpaAlsaSequencer), ApiName);

// A JACK server with no MIDI port at all.
class MidiNoDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString failure;
        // The server is shared with the other JACK tests, so a count of 0 depends on their ports
        // being gone once those tests end.
        ASSERT_TRUE(TJackEnvironment::EnsureServer(failure)) << failure.toStdString();
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    QTemporaryDir FDir;
};

TEST_F(MidiNoDeviceTest, NoPortIsTheNoDeviceCase)
{
    TMidiOut out(mpaJack);
    EXPECT_EQ(out.DeviceCount(), 0);
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(out.MessageForOpenMidi, QStringLiteral("没有MIDI输出设备！"));
    // The name stays that of the mapper although nothing was opened, so IsOpen is what tells the
    // two cases apart.
    EXPECT_EQ(out.DevNameOpened, QStringLiteral("MIDI Mapper"));
    // With no ports the file is still written, holding just the byte order mark.
    EXPECT_EQ(ReadBytes(TMidiOut::_GetMidiOutDevListFileName()), QByteArray("\xFF\xFE", 2));

    // Closed: sends do nothing and give 0, the table still follows.
    out.NoteOn(0, 60, 100);
    EXPECT_EQ(out.GetLastResult(), 0);
    // The table counts what was asked for, so a note shows as sounding even without a device.
    EXPECT_EQ(out.MidiOutStatus().SoundingCount(0, 60), 1);
    out.MuteChannel(0);
    EXPECT_EQ(out.MidiOutStatus().SoundingCount(0, 60), 0);

    TMidiIn in(mpaJack);
    EXPECT_EQ(in.DeviceCount(), 0);
    // Number 0 fails with a message still to be shown, while -1 fails with an empty message and
    // the flag already set, so there is nothing to tell the user.
    EXPECT_FALSE(in.Open(0));
    EXPECT_EQ(in.MessageForOpen(), QStringLiteral("没有MIDI输入设备!"));
    EXPECT_FALSE(in.bMessageForOpenMidiShowed);
    EXPECT_FALSE(in.Open(-1));
    EXPECT_EQ(in.MessageForOpen(), QString());
    EXPECT_TRUE(in.bMessageForOpenMidiShowed);
    EXPECT_FALSE(in.IsOpen());

    TZvk4SoundOutput_MidiOut output(mpaJack);
    QString failure;
    EXPECT_FALSE(output.Open(failure));
    // The adapter hands on the text of the TMidiOut it tried to open, and keeps no device after
    // the failure.
    EXPECT_EQ(failure, QStringLiteral("没有MIDI输出设备！"));
    EXPECT_EQ(output.MidiOut(), nullptr);
    output.NoteOn(0, 60, 100);
    // The list is not empty here: its single entry is a notice, not a port name.
    EXPECT_EQ(TZvk4SoundOutput_MidiOut::GetAllMidioutDeviceList(mpaJack), QStringList{QStringLiteral("没有找到MIDI输出设备.")});
}

TEST_F(MidiNoDeviceTest, HooksSeeAndChangeWhatIsSent)
{
    TMidiOut out(mpaJack);
    std::vector<std::array<int, 4>> after;
    // The first three parameters are references, so the hook can rewrite the message; here it
    // drops channel index 5 and raises notes by 12.
    out.SetBeforePutShortMsg([](std::uint8_t& s, std::uint8_t& d1, std::uint8_t&, bool& ignore, TSenderTypeOfPutShortMsg) {
        if ((s & 0x0F) == 5)
            ignore = true;
        else if ((s & 0xF0) == 0x90 || (s & 0xF0) == 0x80)
            d1 = std::uint8_t(d1 + 12);
    });
    out.SetAfterPutShortMsg([&](std::uint8_t s, std::uint8_t d1, std::uint8_t d2, TSenderTypeOfPutShortMsg sender) {
        after.push_back({s, d1, d2, sender});
    });
    // Key 60 becomes 72. The note on channel 5 reaches neither the second hook nor the table. The
    // player's key 48 at velocity 0 arrives as a release of 60 with 64, shifted once.
    // PutShortMsgForControl passes both hooks by, so key 48 stays 48, yet it is counted.
    out.NoteOn(0, 60, 100);
    out.NoteOn(5, 60, 100);
    out.PutShortMsg(0x90, 48, 0, stpsmPlayer);
    out.PutShortMsgForControl(0x91, 48, 100);
    const std::vector<std::array<int, 4>> expected{{0x90, 72, 100, stpsmUser}, {0x80, 60, 64, stpsmPlayer}};
    EXPECT_EQ(after, expected);
    const TMidiOutStatus status = out.MidiOutStatus();
    // The release was for key 60, so the strike on 72 still counts.
    EXPECT_EQ(status.SoundingCount(0, 72), 1);
    EXPECT_FALSE(status.AnySounding(5));
    EXPECT_EQ(status.SoundingCount(1, 48), 1);
}

TEST_F(MidiNoDeviceTest, SendsFromTwoThreadsKeepEveryCount)
{
    TMidiOut out(mpaJack);
    constexpr int cPerThread = 20000;
    // No device is needed, since the counts are kept for a closed output as well.
    auto strike = [&out] {
        for (int k = 0; k < cPerThread; ++k)
            out.NoteOn(0, 60, 100);
    };
    std::thread other(strike);
    // This thread strikes while the other one does; without locking around the count some of the
    // 40000 strikes could be lost. The join comes before the count is read.
    strike();
    other.join();
    EXPECT_EQ(out.MidiOutStatus().SoundingCount(0, 60), 2 * cPerThread);
}

TEST(MidiAlsaAbsent, WithoutTheSequencerEveryListIsEmpty)
{
    // Runs just where the round trip on ALSA is skipped, so one of the two applies on a given
    // machine.
    if (AlsaSequencerPresent())
        GTEST_SKIP() << "the kernel provides an ALSA sequencer here";
    QTemporaryDir dir;
    // There is no fixture here, so the test sets the program folder itself and has to unset it at
    // its end.
    SetProgramFolder(dir.path());
    TMidiOut out(mpaAlsaSequencer);
    EXPECT_EQ(out.MessageForOpenMidi, QStringLiteral("没有MIDI输出设备！"));
    // The user's message is the general one for no device; the cause, with the missing device
    // node, is found in LastErrorText.
    EXPECT_TRUE(out.LastErrorText().contains(QStringLiteral("/dev/snd/seq"))) << out.LastErrorText().toStdString();
    TMidiIn in(mpaAlsaSequencer);
    EXPECT_FALSE(in.Open(0));
    EXPECT_EQ(in.MessageForOpen(), QStringLiteral("没有MIDI输入设备!"));
    EXPECT_EQ(TZvk4SoundOutput_MidiOut::GetAllMidioutDeviceList(mpaAlsaSequencer),
              QStringList{QStringLiteral("没有找到MIDI输出设备.")});
    SetProgramFolder(QString());
}

} // namespace
