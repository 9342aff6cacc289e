// One note of the score becomes the engine's events: grace notes, articulations and ornaments,
// dashes, ties, solo, play marks, temporary voices, chorus mode and the do-re-mi timing. The
// events are read back from the engine's buffer (480 ticks a quarter).

#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecChorusModeInfoItems.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiBufferInitStatus.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkPitches.h"

#include "tests/model/ModelDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"
#include "tests/support/AttachmentsDoc.h"
#include "tests/support/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace
{

// One note-on of the buffer with its length; a rest marker is note 1 at velocity 1.
struct TEv
{
    int Note;
    // Start and length are in quarters: Events divides the buffer's ticks by its units per
    // quarter, so 240 ticks read as 0.5. Len stays -1 when no note-off of the same pitch follows.
    float At;
    float Len;
    int Vel;
    // What the event says it belongs to. In the expected lists this is the note's symbol index,
    // plus 65536 for each dash passed, or -2 for sounds with no attack of their own in the score,
    // such as later trill strokes, a temporary voice or metronome clicks.
    int PlayingNote;
};

QString Text(const TEv& e)
{
    return QStringLiteral("%1@%2+%3 v%4 #%5")
        .arg(e.Note)
        .arg(double(e.At), 0, 'g', 5)
        .arg(double(e.Len), 0, 'g', 5)
        .arg(e.Vel)
        .arg(e.PlayingNote);
}

QString Text(const std::vector<TEv>& AEvents)
{
    QStringList s;
    for (const TEv& e : AEvents)
        s << Text(e);
    return s.join(QStringLiteral(", "));
}

// The same marker stands for rests, for dashes and for tied notes that get no new attack, so a
// silent stretch of the score still appears in the expected lists.
constexpr int cRest = 1;

// A text of the voice's events, a mark's text at a note and a temporary voice item.
QString AttachText(const QString& ALocation, const QString& AText, const QString& AFlags = QString())
{
    return QStringLiteral("Text%1(0.90,-0.60) = AttachText1, %2, {}, [%3], $FF000000, True, False, DrawOrderNormal")
        .arg(ALocation, AText, AFlags);
}

QString Branch(const QString& ALocation, const QString& AVoice, const QString& APlayMode)
{
    // The three texts go in through one arg call, which fills the places in a single pass. With
    // chained calls, a percent sign inside the voice text could be taken for a place.
    return QStringLiteral("Branch%1(0.00,-3.00) = False, 4, 4, 0.000, {%2}, {}, {}, [UD], True, SubStyleSmallSize, "
                          "Lyric, $FF000000, True, %3, -1, False")
        .arg(ALocation, AVoice, APlayMode);
}

// Each test runs in the same order: options, StartBuffer, Load, then notes played into the engine
// and read back with Events, Programs or MeterAndTempo. The engine is reached through the global
// gZvk4Melody, so only one fixture can be live at a time.
class NoteEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        ChorusModeParams_Current() = TrecChorusModeParams();
        ChorusModeInfoItems_Current().Clear();
        // The factory is set before the engine is constructed, so an output the engine asks for is
        // the recording one and not a sound device.
        TZvk4Melody::SoundOutputFactory = [](TZvk4SoundOutputKind)
        { return std::make_unique<TRecordingSoundOutput>(std::make_shared<TRecordingSoundOutput::TLog>()); };
        Engine = std::make_unique<TZvk4Melody>(true, false);
        gZvk4Melody = Engine.get();
        Options.SetToDefault();
        // With metronome, shortening and slur overlap off, lengths in the buffer are the plain
        // ones. A test that needs one of them turns it on after SetUp.
        Options.Metronome.bEnable = false;
        Options.bShortenDuration = false;
        Options.bWithSlur = false;
        StartBuffer(120.0f);
    }
    void TearDown() override
    {
        // The global is cleared before the engine it points to is destroyed, so it does not dangle
        // between tests.
        gZvk4Melody = nullptr;
        Engine.reset();
        Doc.reset();
        TZvk4Melody::SoundOutputFactory = nullptr;
        ChorusModeParams_Current() = TrecChorusModeParams();
        ChorusModeInfoItems_Current().Clear();
        ApplicationOptions_Current().SetToDefault();
    }

    void StartBuffer(float ATempo)
    {
        // Tempo matters to the expectations because several lengths are fixed in seconds: 0.1 s is
        // 0.2 of a quarter at 120 but 0.125 at 75. The velocity of 100 set last is the one the
        // expected events carry.
        TMidiBufferInitStatus Status;
        Status.Initialize(0, TTact(), ATempo, 0);
        Engine->InitBuffer(Status);
        Engine->SetNoteVelocity(100);
    }

    // The document with its notes' MIDI numbers in C, APartsPerSystem lines a system and
    // every symbol in the first pass.
    TZvk4SimpleBuffer& Load(const QString& AVoice, const QStringList& AAttachments = {}, int APartsPerSystem = 1,
                            const QString& AKeyAndMeters = QStringLiteral("{1=C,4/4}"))
    {
        // Replacing Doc destroys the previous document, so a model reference returned by an
        // earlier Load must not be used after the next one.
        Doc = std::make_unique<TAttachmentsDoc>(AVoice, AAttachments, QString(), AKeyAndMeters);
        TZvk4SimpleBuffer& m = *Doc->Model;
        EXPECT_FALSE(m.BuildFailed());
        SetLinesAndSystems(m, APartsPerSystem);
        for (int i = 0; i < m.Basic_GetCount(); ++i)
        {
            // GetNoteRec may give null, and rests are not 1 to 7, so both are passed over and only
            // pitched notes receive MIDI numbers.
            const TrecZvk4SymbolNote* Rec = m.Basic_GetNoteRec(i);
            if (Rec && Rec->Is1To7())
                m.Basic_GetCalcInfoPtr(i)->MidiNotes = Pitches_GetMidiNotes(Rec->GetPitches(), 0);
        }
        m.BasicIndexRangeArray_MadeBuffer_Clear();
        m.BasicIndexRangeArray_MadeBuffer_Add(TQXRange(0, m.Basic_GetCount()));
        // The running voices are copied from Options at this point. A test that changes InitVoice
        // therefore has to do it before Load, as the table cases do with their Tweak.
        m.MelodyVoiceWhenMakeBuffer = Options.InitVoice.Melody_GetFirstPartVoice();
        m.AccompVoiceWhenMakeBuffer = Options.InitVoice.Accomp_GetPartVoice();
        m.MelodyDiffInfoItem.SetToInvalid();
        return m;
    }

    // Plays part 0's notes from the start as the single-part walker does; the end time.
    float WalkPart0(TZvk4SimpleBuffer& m)
    {
        float t = 0.0f;
        const int Last = m.Basic_GetCount() - 1;
        for (int i = 0; i <= Last; ++i)
        {
            if (!m.Basic_IsNote(i))
                continue;
            // End and TieEnd are filled by the call: the time after the note, and the last symbol
            // index its tie covers. For a note without a tie, TieEnd is the note itself.
            float End = t;
            int TieEnd = i;
            EXPECT_TRUE(m._Melody_MakeBuffer_ForNote_Tie_ForSinglePart(0, i, Options, End, TieEnd, Last, t, false));
            t = End;
            // Jumping to the tie's end keeps the tied notes from being played again. In "(5 | 5) 3
            // |" the first call covers symbols 0 to 2 and ends at 2 quarters, so the loop goes on
            // with symbol 3 at time 2.
            i = TieEnd;
        }
        return t;
    }

    std::vector<TEv> Events(int ACh) const
    {
        const TMidiBuffer& b = *Engine->MidiBuffer();
        std::vector<TMidiEventType> List = b.TrackEventList.ChannelEvent[std::size_t(ACh)];
        // The sort works on a copy and must be stable. When one pitch ends and starts again on the
        // same tick, the note-off added first has to stay ahead of the new note-on; otherwise the
        // search below would pair them and give the new note length 0.
        std::stable_sort(List.begin(), List.end(),
                         [](const TMidiEventType& a, const TMidiEventType& c) { return a.Units < c.Units; });
        const float q = float(b.UnitsPerQuarterNote());
        std::vector<TEv> r;
        for (std::size_t k = 0; k < List.size(); ++k)
        {
            const TMidiEventType& e = List[k];
            // MIDI treats a note-on with velocity 0 as a note-off, so it opens no event here and
            // closes one in the inner loop.
            if (!e.IsNoteOn() || e.Data[2] == 0)
                continue;
            float Len = -1.0f;
            // The first later note-off of the same pitch closes the note. Playing notes are not
            // compared, so two overlapping notes of one pitch would both end at the earlier
            // note-off.
            for (std::size_t j = k + 1; j < List.size(); ++j)
                if ((List[j].IsNoteOff() || (List[j].IsNoteOn() && List[j].Data[2] == 0)) &&
                    List[j].Data[1] == e.Data[1])
                {
                    Len = float(List[j].Units - e.Units) / q;
                    break;
                }
            r.push_back({e.Data[1], float(e.Units) / q, Len, e.Data[2], e.Reserved.GetPlayingNote()});
        }
        return r;
    }

    // Meter and tempo events as "3/4@0" and "96@2" (tempos rounded).
    QStringList MeterAndTempo() const
    {
        const TMidiBuffer& b = *Engine->MidiBuffer();
        QStringList r;
        // The events are listed in the order the buffer stores them, without the sort Events does,
        // so comparisons against this list also check that order.
        for (const TMidiEventType& e : b.TrackEventList.MetaEvent)
        {
            TTact t;
            float Tempo = 0;
            // The default number format keeps six significant digits, so tick 1438 prints as
            // 2.99583.
            const double At = double(e.Units) / b.UnitsPerQuarterNote();
            if (e.IsTactChange(t))
                r << QStringLiteral("%1/%2@%3").arg(t.FenZi).arg(t.FenMu).arg(At);
            else if (e.IsTempoChange(Tempo))
                r << QStringLiteral("%1@%2").arg(qRound(Tempo)).arg(At);
        }
        return r;
    }

    // Program changes of a channel as "program@time".
    QStringList Programs(int ACh) const
    {
        const TMidiBuffer& b = *Engine->MidiBuffer();
        QStringList r;
        for (const TMidiEventType& e : b.TrackEventList.ChannelEvent[std::size_t(ACh)])
        {
            int ch = 0, p = 0;
            if (e.IsProgramChange(ch, p))
                r << QStringLiteral("%1@%2").arg(p).arg(double(e.Units) / b.UnitsPerQuarterNote());
        }
        return r;
    }

    std::unique_ptr<TZvk4Melody> Engine;
    std::unique_ptr<TAttachmentsDoc> Doc;
    TrecZvk5MakeBufferOptions Options;
};

// In time order; events at one time by note and playing note.
std::vector<TEv> Sorted(std::vector<TEv> AEvents)
{
    // Times are compared as whole ticks, so float noise from a sum such as 0.2 + 0.2 cannot swap
    // two events. Note and playing note settle ties, which lets a test list simultaneous events in
    // any order: a rest marker, being note 1, sorts ahead of the melody note beside it.
    std::stable_sort(AEvents.begin(), AEvents.end(), [](const TEv& a, const TEv& b) {
        const int ta = int(std::lround(a.At * 480.0f)), tb = int(std::lround(b.At * 480.0f));
        if (ta != tb)
            return ta < tb;
        return a.Note != b.Note ? a.Note < b.Note : a.PlayingNote < b.PlayingNote;
    });
    return AEvents;
}

void ExpectEvents(const std::vector<TEv>& AGotAsAdded, const std::vector<TEv>& AWantAsListed)
{
    const std::vector<TEv> AGot = Sorted(AGotAsAdded);
    const std::vector<TEv> AWant = Sorted(AWantAsListed);
    // The tolerance is one and a half ticks, because the buffer holds whole ticks while the
    // expected values may fall between them: 0.92 of a quarter is 441.6 ticks, and either 441 or
    // 442 passes.
    const float Tick = 1.5f / 480.0f;
    // Lists of different sizes fail here, before the loop could index past the shorter one.
    bool Same = AGot.size() == AWant.size();
    for (std::size_t k = 0; Same && k < AGot.size(); ++k)
    {
        const TEv& g = AGot[k];
        const TEv& w = AWant[k];
        Same = g.Note == w.Note && std::abs(g.At - w.At) < Tick && std::abs(g.Len - w.Len) < Tick && g.Vel == w.Vel &&
               g.PlayingNote == w.PlayingNote;
    }
    EXPECT_TRUE(Same) << "got:  " << Text(AGot).toStdString() << "\nwant: " << Text(AWant).toStdString();
}

// ---- a single part's notes ---------------------------------------------------------------------

struct TWalkCase
{
    const char* Name;
    const char* Voice;
    // Quarters a minute. It turns the lengths given in seconds into the quarters of Want: seconds
    // times tempo over 60.
    float Tempo;
    // Changes the options after SetUp has restored the defaults and before the buffer and the
    // document are made.
    std::function<void(TrecZvk5MakeBufferOptions&)> Tweak;
    std::vector<TEv> Want; // channel 0
};

TEST_F(NoteEventsTest, NotesOfOnePart)
{
    const auto None = [](TrecZvk5MakeBufferOptions&) {};
    // Ornament and articulation signs in braces take no symbol index, nor do dashes, while a
    // barline does. In "(5 | 5) 3 |" the tied note is therefore 2 and the last note 3, and the
    // second dash of note 1 is marked 131072 + 1. An early do-re-mi start follows the same
    // conversion from seconds: 0.06 s at 75 is 0.075 of a quarter, so the note due at 1 begins at
    // 0.925.
    const TWalkCase Cases[] = {
        {"three grace notes, automatic length: 0.1 s each, then the note",
         "{123}5-",
         120,
         None,
         {{60, 0, 0.2f, 100, 0}, {62, 0.2f, 0.2f, 100, 0}, {64, 0.4f, 0.2f, 100, 0}, {67, 0.6f, 1.4f, 100, 0},
          {cRest, 1, 1, 1, 65536}}},
        {"two grace notes over half an eighth: 0.125 each",
         "{12}3_ 0_",
         120,
         None,
         {{60, 0, 0.125f, 100, 0}, {62, 0.125f, 0.125f, 100, 0}, {64, 0.25f, 0.25f, 100, 0},
          {cRest, 0.5f, 0.5f, 1, 1}}},
        {"one grace note on a quarter: 0.25",
         "{2}3",
         120,
         None,
         {{62, 0, 0.25f, 100, 0}, {64, 0.25f, 0.75f, 100, 0}}},
        {"one grace note at 60: capped at 0.2 s",
         "{2}3",
         60,
         None,
         {{62, 0, 0.2f, 100, 0}, {64, 0.2f, 0.8f, 100, 0}}},
        {"grace notes too long for the note are dropped",
         "{123}3_",
         120,
         None,
         {{64, 0, 0.5f, 100, 0}}},
        {"grace length fixed at a sixteenth",
         "{2}3",
         120,
         [](TrecZvk5MakeBufferOptions& o) { o.GraceDurationMode = 2; },
         {{62, 0, 0.25f, 100, 0}, {64, 0.25f, 0.75f, 100, 0}}},
        {"without ornaments the grace notes are not played",
         "{2}3",
         120,
         [](TrecZvk5MakeBufferOptions& o) { o.bWithZhuangShiYin = false; },
         {{64, 0, 1, 100, 0}}},
        {"staccato quarter at 120: 0.25",
         "{DunYin}5",
         120,
         None,
         {{67, 0, 0.25f, 100, 0}}},
        {"staccato quarter at 75: capped at 0.15 s",
         "{DunYin}5",
         75,
         None,
         {{67, 0, 0.1875f, 100, 0}}},
        {"mordent on 3: a semitone up",
         "{BoYin}3",
         75,
         None,
         {{64, 0, 0.1f, 100, 0}, {65, 0.1f, 0.1f, 100, 0}, {64, 0.2f, 0.8f, 100, 0}}},
        {"mordent on 5: a whole tone up",
         "{BoYin}5",
         75,
         None,
         {{67, 0, 0.1f, 100, 0}, {69, 0.1f, 0.1f, 100, 0}, {67, 0.2f, 0.8f, 100, 0}}},
        {"trill under half a beat plays plain",
         "{ChanYin}5__",
         120,
         None,
         {{67, 0, 0.25f, 100, 0}}},
        {"trill on a quarter at 75: 4 turns (4.5 rounds to even), then the rest",
         "{ChanYin}5",
         75,
         None,
         {{67, 0, 0.1f, 100, 0},
          {69, 0.1f, 0.1f, 100, -2},
          {67, 0.2f, 0.1f, 100, -2},
          {69, 0.3f, 0.1f, 100, -2},
          {67, 0.4f, 0.1f, 100, -2},
          {69, 0.5f, 0.1f, 100, -2},
          {67, 0.6f, 0.1f, 100, -2},
          {69, 0.7f, 0.1f, 100, -2},
          {67, 0.8f, 0.2f, 100, -2}}},
        {"trill too fast to turn still sounds, as its note",
         "{ChanYin}5_",
         400,
         None,
         {{67, 0, 0.5f, 100, 0}}},
        {"accent at velocity 100 plays 127 for half the quarter",
         "{ZhongYin}5",
         120,
         None,
         {{67, 0, 0.5f, 127, 0}}},
        {"accent on a half note keeps its length",
         "{ZhongYin}5-",
         120,
         None,
         {{67, 0, 2, 127, 0}, {cRest, 1, 1, 1, 65536}}},
        {"two dashes: markers at +1 and +2 of the note's index",
         "1 5--",
         120,
         None,
         {{60, 0, 1, 100, 0}, {67, 1, 3, 100, 1}, {cRest, 2, 1, 1, 65536 + 1}, {cRest, 3, 1, 1, 131072 + 1}}},
        {"a tie over the barline: one attack, a marker for the tied note",
         "(5 | 5) 3 |",
         120,
         None,
         {{67, 0, 2, 100, 0}, {cRest, 1, 1, 1, 2}, {64, 2, 1, 100, 3}}},
        {"shortened by 0.04 s at 120",
         "5",
         120,
         [](TrecZvk5MakeBufferOptions& o) { o.bShortenDuration = true; },
         {{67, 0, 0.92f, 100, 0}}},
        {"slurred notes overlap by 0.01 s; the slur's last note is shortened",
         "(1 2)",
         120,
         [](TrecZvk5MakeBufferOptions& o) { o.bShortenDuration = o.bWithSlur = true; },
         {{60, 0, 1.02f, 100, 0}, {62, 1, 0.92f, 100, 1}}},
        {"a last grace note on the main pitch ends the overlap",
         "{35}5",
         120,
         [](TrecZvk5MakeBufferOptions& o) { o.bWithSlur = true; },
         {{64, 0, 0.27f, 100, 0}, {67, 0.25f, 0.25f, 100, 0}, {67, 0.5f, 0.5f, 100, 0}}},
        {"sung by the do-re-mi voice: 5 starts 0.06 s early",
         "1 5",
         75,
         [](TrecZvk5MakeBufferOptions& o) { o.InitVoice.Programs[0] = 119; },
         {{60, 0, 1, 100, 0}, {67, 0.925f, 1, 100, 1}}},
        {"sung b7 takes the flat-named sample 19, 0.04 s early",
         "1 b7",
         75,
         [](TrecZvk5MakeBufferOptions& o) { o.InitVoice.Programs[0] = 119; },
         {{60, 0, 1, 100, 0}, {19, 0.95f, 1, 100, 1}}},
    };
    for (const TWalkCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // gtest calls SetUp and TearDown once for the whole test, so the loop calls them itself to
        // give each case a new engine and default options. The extra TearDown by gtest at the end
        // only resets members that are already empty.
        SetUp();
        c.Tweak(Options);
        // SetUp has started the buffer at 120; this starts it again at the case's own tempo, after
        // the tweak.
        StartBuffer(c.Tempo);
        TZvk4SimpleBuffer& m = Load(QString::fromUtf8(c.Voice));
        WalkPart0(m);
        ExpectEvents(Events(0), c.Want);
        TearDown();
    }
}

TEST_F(NoteEventsTest, GraceAndMordentLengthsAreWrittenToTheNote)
{
    // At 75, a grace note of 0.1 s comes to 0.1 * 75 / 60 = 0.125 of a quarter, which is the value
    // the first note must hold. The last note has no ornament, and its length must stay 0.
    StartBuffer(75);
    TZvk4SimpleBuffer& m = Load(QStringLiteral("{123}5- {BoYin}3 5"));
    WalkPart0(m);
    EXPECT_FLOAT_EQ(m.Basic_GetCalcInfoPtr(0)->ZhuangShiYin.Grace_SingleNoteDuration, 0.125f);
    EXPECT_FLOAT_EQ(m.Basic_GetCalcInfoPtr(1)->ZhuangShiYin.BoYin_SingleNoteDuration, 0.1f);
    EXPECT_FLOAT_EQ(m.Basic_GetCalcInfoPtr(2)->ZhuangShiYin.Grace_SingleNoteDuration, 0.0f);
}

TEST_F(NoteEventsTest, NonNotesAndNotesPastTheLimitGiveNothing)
{
    TZvk4SimpleBuffer& m = Load(QStringLiteral("1 | 2"));
    // Both results start at -1, so the checks below prove that a refused call still writes them:
    // End becomes the start time passed in, and TieEnd the note itself.
    float End = -1;
    int TieEnd = -1;
    // Symbol 1 is the barline, which is no note.
    EXPECT_FALSE(m._Melody_MakeBuffer_ForNote(0, 1, Options, -1, End, 3.0f, false, false));
    EXPECT_FLOAT_EQ(End, 3.0f);
    // Symbol 2 is a note, but the last symbol allowed here is 1.
    EXPECT_FALSE(m._Melody_MakeBuffer_ForNote_Tie_ForSinglePart(0, 2, Options, End, TieEnd, 1, 0.0f, false));
    EXPECT_EQ(TieEnd, 2);
    EXPECT_FLOAT_EQ(End, 0.0f);
    EXPECT_TRUE(Events(0).empty());
}

// An often-used sign at a place, digit widths right of its symbol.
QString Often(const QString& ALocation, const char* AKeyword, float AOffsetX)
{
    return QStringLiteral("Often%1(%2,-1.70) = %3, {}")
        .arg(ALocation, QString::number(AOffsetX, 'f', 2), QString::fromLatin1(AKeyword));
}

TEST_F(NoteEventsTest, VibratoRepeatsTheNoteAndABreathShortensIt)
{
    // Vibrato on a half note at 120: (2 - 0.1) / 0.2 = 9.5 rounds to 10 strokes of 0.1 s.
    std::vector<TEv> Strokes;
    // Ten strokes of 0.2 of a quarter fill the half note's 2 quarters exactly. Only the first
    // carries the note's index; the dash still gets its marker at 1.
    for (int j = 0; j < 10; ++j)
        Strokes.push_back({67, 0.2f * float(j), 0.2f, 100, j == 0 ? 0 : -2});
    Strokes.push_back({cRest, 1, 1, 1, 65536});
    TZvk4SimpleBuffer& m = Load(QStringLiteral("5- |"), {Often(QStringLiteral("@1,1"), "ZhenYin", 0.0f)});
    // Checks that the sign was really bound to the note, so that a failure to read the attachment
    // is not mistaken for one of playback. The breath and right grace tests check the same before
    // walking.
    ASSERT_TRUE(m.Basic_IsWithZhenYin(0));
    WalkPart0(m);
    ExpectEvents(Events(0), Strokes);

    // A breath after the first note takes 0.25 s, at most half the note; the next note keeps
    // its usual gap of 0.04 s.
    SetUp();
    // SetUp has just put the options back to their defaults, so shortening is turned on here,
    // after it.
    Options.bShortenDuration = true;
    // At 120 the breath's 0.25 s is half a quarter, which is also the limit of half the note, so
    // 0.5 is left. The second note loses only 0.04 s, or 0.08 of a quarter.
    TZvk4SimpleBuffer& b = Load(QStringLiteral("5 5 |"), {Often(QStringLiteral("@1,1"), "HuanQi", 0.5f)});
    ASSERT_TRUE(b.Basic_IsWithHuanQi(0));
    WalkPart0(b);
    ExpectEvents(Events(0), {{67, 0, 0.5f, 100, 0}, {67, 1, 0.92f, 100, 1}});
}

TEST_F(NoteEventsTest, GraceNotesAfterTheNoteTakeTheEndOfItsLength)
{
    const QString Grace = AttachText(QStringLiteral("@1,1"), QStringLiteral("{hyy:5}"), QStringLiteral("R"));
    TZvk4SimpleBuffer& m = Load(QStringLiteral("3 1 |"), {Grace});
    QList<TrecZvk4Pitch> Pitches;
    ASSERT_TRUE(m.Basic_IsWithRightGrace(0, Pitches));
    WalkPart0(m);
    // The grace note takes the last 0.25 of the quarter and keeps the main note's index 0. The
    // following note still starts at 1.
    ExpectEvents(Events(0), {{64, 0, 0.75f, 100, 0}, {67, 0.75f, 0.25f, 100, 0}, {60, 1, 1, 100, 1}});
}

// ---- measure starts ----------------------------------------------------------------------------

TEST_F(NoteEventsTest, MetronomeClicksOfAPickupStartAtZero)
{
    Options.Metronome.bEnable = true;
    // The lone note is the fourth beat of its measure, so it is played at time 3 and the clicks
    // fill beats 0 to 3 around it.
    TZvk4SimpleBuffer& m = Load(QStringLiteral("5 | 1 2 3 4 |"));
    float End = 0;
    ASSERT_TRUE(m._Melody_MakeBuffer_ForNote(0, 0, Options, -1, End, 3.0f, true, false));
    // Channels count from 0 here, so 9 is the MIDI percussion channel.
    const std::vector<TEv> Clicks = Events(9);
    ASSERT_EQ(Clicks.size(), 4u);
    EXPECT_FLOAT_EQ(Clicks[0].At, 0.0f);
    EXPECT_EQ(Clicks[0].Note, Options.Metronome.Note_First);
    EXPECT_FLOAT_EQ(Clicks[3].At, 3.0f);
    EXPECT_EQ(Clicks[3].Note, Options.Metronome.Note_Other);
    EXPECT_EQ(Clicks[0].PlayingNote, -2);
    // The pickup adds no meter; the next full measure does, at its first note.
    ASSERT_TRUE(m._Melody_MakeBuffer_ForNote(0, 2, Options, -1, End, 4.0f, false, false));
    QList<int> TactUnits;
    for (const TMidiEventType& e : Engine->MidiBuffer()->TrackEventList.MetaEvent)
    {
        TTact t;
        if (e.IsTactChange(t))
            TactUnits << e.Units;
    }
    EXPECT_FALSE(TactUnits.contains(3 * 480));
    EXPECT_TRUE(TactUnits.contains(4 * 480));
    // The full measure adds its own four clicks to the four of the pickup.
    EXPECT_EQ(Events(9).size(), 8u);
}

TEST_F(NoteEventsTest, MeasureStartMeterAndTempoEvents)
{
    struct TCase
    {
        const char* Name;
        const char* KeyAndMeters;
        const char* Voice;
        QStringList Attachments;
        QStringList Want;
    };
    // A short measure is given a meter that fits its real length: three quarters under 4/4 become
    // 3/4, and 4/4 returns at quarter 3. Where the length already fits, the written meter stays,
    // as two quarters equal 4/8. The last sample of the tempo mark falls on tick 1438, two ticks
    // before quarter 3.
    const TCase Cases[] = {
        {"a full measure", "{1=C,4/4}", "1 2 3 4 |", {}, {"4/4@0"}},
        {"three quarters in 4/4 play as 3/4", "{1=C,4/4}", "1 2 3 | 4 5 6 7 |", {}, {"3/4@0", "4/4@3"}},
        {"two quarters under 4/8 stay 4/8", "{1=C,4/8}", "1 2 |", {}, {"4/8@0"}},
        {"three quarters under 6/8 stay 6/8", "{1=C,6/8}", "1. 2. |", {}, {"6/8@0"}},
        {"a tempo text on the third note",
         "{1=C,4/4}",
         "1 2 3 4 |",
         {AttachText(QStringLiteral("@1,3"), QStringLiteral("{J=72}"))},
         {"4/4@0", "72@2"}},
        {"a tempo mark sampled every half beat from its note",
         "{1=C,4/4}",
         "1 2 3 4 |",
         {AttachText(QStringLiteral("@1,2"), QStringLiteral("{cpo:PT=96,96,2,0,60}"))},
         {"4/4@0", "96@1", "60@2.99583"}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        SetUp();
        TZvk4SimpleBuffer& m = Load(QString::fromUtf8(c.Voice), c.Attachments, 1, QString::fromLatin1(c.KeyAndMeters));
        // Starting the buffer already writes meta events, so they are noted before the walk and
        // taken out of the result.
        const QStringList Initial = MeterAndTempo();
        WalkPart0(m);
        QStringList Got = MeterAndTempo();
        // Only one copy is removed for each initial event. If the walk writes an equal "4/4@0",
        // that copy stays and is compared.
        for (const QString& e : Initial)
            Got.removeOne(e);
        EXPECT_EQ(Got.join(QLatin1Char(' ')).toStdString(), c.Want.join(QLatin1Char(' ')).toStdString());
        TearDown();
    }
}

TEST_F(NoteEventsTest, AnInitialNoRhythmStateSilencesTheMetronome)
{
    Options.Metronome.bEnable = true;
    for (const char* Init : {"InitNone", "InitHMI"})
    {
        SCOPED_TRACE(Init);
        // The state is set before StartBuffer so that the new buffer begins with it. The check
        // below makes sure the text was read as an initial state; otherwise the click counts would
        // prove nothing.
        Engine->RealTimeParamWhenMakeBuffer.ComplexRhythm_Init.FromABCText(QString::fromLatin1(Init));
        ASSERT_TRUE(Engine->RealTimeParamWhenMakeBuffer.ComplexRhythm_Init.IsInitParam());
        StartBuffer(120);
        TZvk4SimpleBuffer& m = Load(QStringLiteral("1 2 3 4 |"));
        WalkPart0(m);
        // InitNone silences the clicks, while InitHMI leaves all four, so being an initial state
        // is not enough by itself.
        EXPECT_EQ(Events(9).size(), std::strcmp(Init, "InitNone") == 0 ? 0u : 4u);
    }
}

// ---- parts ----------------------------------------------------------------------------------------

TEST_F(NoteEventsTest, SoloPartAloneSoundsButEveryPartKeepsTime)
{
    const QString FourParts = QStringLiteral("1 |\r$\r2 |\r$\r3 |\r$\r4 |");
    // -1 means no solo part, and all four parts must sound.
    for (const int Solo : {-1, 1})
    {
        SCOPED_TRACE(Solo);
        SetUp();
        Options.PartIndexOfSolo = Solo;
        TZvk4SimpleBuffer& m = Load(FourParts, {}, 4);
        // Every line holds a note, a barline and a line end, so the notes of the parts stand three
        // symbols apart.
        const int Notes[] = {0, 3, 6, 9};
        const int Midi[] = {60, 62, 64, 65};
        for (int p = 0; p < 4; ++p)
        {
            float End = 0;
            EXPECT_TRUE(m._Melody_MakeBuffer_ForNote(p, Notes[p], Options, -1, End, 0.0f, false, false));
            // A silenced part must still report the end of its note, since the caller takes the
            // next start time from it.
            EXPECT_FLOAT_EQ(End, 1.0f);
        }
        // Part p writes to channel p, so each channel shows whether its part sounded.
        for (int p = 0; p < 4; ++p)
            if (Solo < 0 || p == Solo)
                ExpectEvents(Events(p), {{Midi[p], 0, 1, 100, Notes[p]}});
            else
                EXPECT_TRUE(Events(p).empty()) << p;
        TearDown();
    }
}

TEST_F(NoteEventsTest, TieAcrossTheLineEndOfAMultiPartSystemIsOneAttack)
{
    // Part 0 ends its first line with a tie that a free-standing arc continues on its line of
    // the next system.
    TZvk4SimpleBuffer& m = Load(QStringLiteral("1 (3 3) |\r$\r5 5 5 |\r$\r(3 3) 2 |\r$\r5 5 5 |"), {}, 2);
    // The arc is attached as two halves, the left one on symbol 2 at the end of part 0's first
    // line and the right one on symbol 10 at the start of its next line.
    for (const auto& [Note, Side] : {std::pair{2, lscsLeft}, std::pair{10, lscsRight}})
    {
        TrecZvk4SymbolAttachArc Rec;
        Rec.SetToDefault(Side, false);
        TrecZvk4AttachBufferItem Item;
        Item.Initialize(Note);
        Item.Symbol = std::make_unique<TZvk4SymbolAttachArc>(Rec);
        Item.Symbol->Update(false);
        ASSERT_GE(m.Attach_AddItem(Item), 0);
    }
    TQXRange Next;
    // End will stop at 3, where this line's notes end, although the attack sounds for 4 quarters.
    // The notes on the next line come back in Next, so that the caller can play them without a new
    // attack.
    float End = 0;
    int TieEnd = -1;
    ASSERT_TRUE(m._Melody_MakeBuffer_ForNote_Tie_ForMultiPart(0, 1, Next, Options, End, TieEnd, 100, 1.0f, false));
    EXPECT_FLOAT_EQ(End, 3.0f);
    EXPECT_EQ(TieEnd, 2);
    EXPECT_EQ(RangeText(Next), QStringLiteral("10..11"));
    ExpectEvents(Events(0), {{64, 1, 4, 100, 1}, {cRest, 2, 1, 1, 2}});

    // The next line plays the rest of the tie as markers only.
    for (int i = 10; i <= 11; ++i)
        ASSERT_TRUE(m._Melody_MakeBuffer_ForNote(0, i, Options, -1, End, float(i - 7), false, true));
    // Symbols 10 and 11 are placed at i - 7, quarters 3 and 4. They add markers but leave the
    // first attack and its length of 4 unchanged.
    ExpectEvents(Events(0), {{64, 1, 4, 100, 1}, {cRest, 2, 1, 1, 2}, {cRest, 3, 1, 1, 10}, {cRest, 4, 1, 1, 11}});
}

TEST_F(NoteEventsTest, ChorusModeSoloPartLoudOthersSoftMalePartsAnOctaveLower)
{
    TrecChorusModeParams& c = ChorusModeParams_Current();
    c.bEnable = true;
    c.PartNameForSolo = QStringLiteral("S");
    c.VelocityForNonSoloPart = 45;
    c.bOctaveDownForMalePart = true;
    TZvk4SimpleBuffer& m = Load(QStringLiteral("5 |\r$\r3 |\r$\r1 |\r$\r{ZhongYin}1 |"), {}, 4);
    const char* Names[] = {"S", "A", "T", "B"};
    const int Notes[] = {0, 3, 6, 9};
    for (int p = 0; p < 4; ++p)
    {
        TrecChorusModeInfoItem Item;
        // The chorus items tie a range of symbols to a part name. All four are registered before
        // the first note is played, hence the two separate loops.
        Item.BasicIndexRange = m.Line_GetBasicIndexRange(p);
        Item.PartName = QString::fromLatin1(Names[p]);
        Item.LineIndex = p;
        ChorusModeInfoItems_Current().AddItem(Item);
    }
    for (int p = 0; p < 4; ++p)
    {
        float End = 0;
        ASSERT_TRUE(m._Melody_MakeBuffer_ForNote(p, Notes[p], Options, -1, End, 0.0f, false, false));
    }
    ExpectEvents(Events(0), {{67, 0, 1, 100, 0}});
    ExpectEvents(Events(1), {{64, 0, 1, 45, 3}});
    // The 1 of part T drops from 60 to 48. Parts S and A keep their octave, and only S keeps
    // velocity 100.
    ExpectEvents(Events(2), {{48, 0, 1, 45, 6}});
    // An accent adds 30 to the part's chorus velocity.
    ExpectEvents(Events(3), {{48, 0, 0.5f, 75, 9}});
}

// ---- play marks and temporary voices ---------------------------------------------------------------

TEST_F(NoteEventsTest, VoicePlayMarkTakesEffectAtItsNote)
{
    // The mark counts voices from 1 while the events count programs from 0, so V1=41 must come out
    // as program 40.
    TZvk4SimpleBuffer& m = Load(QStringLiteral("1 2 3 4 |"), {AttachText(QStringLiteral("@1,2"),
                                                                       QStringLiteral("{cpo:PV={V1=41}}"))});
    WalkPart0(m);
    // The buffer's initial voice, then the mark's at the second note.
    EXPECT_EQ(Programs(0), (QStringList{QStringLiteral("0@0"), QStringLiteral("40@1")}));
    // The model keeps the new voice as its current one after the walk, not just in the event.
    EXPECT_EQ(m.MelodyVoiceWhenMakeBuffer, 40);

    // Marked for the second pass only: nothing in the first.
    SetUp();
    // Load puts every symbol in the first pass, so a mark for the second pass must change neither
    // the events nor the model's voice.
    TZvk4SimpleBuffer& m2 = Load(QStringLiteral("1 2 3 4 |"), {AttachText(QStringLiteral("@1,2"),
                                                                        QStringLiteral("{cpo:PV2={V1=41}}"))});
    WalkPart0(m2);
    EXPECT_EQ(Programs(0), QStringList{QStringLiteral("0@0")});
    EXPECT_EQ(m2.MelodyVoiceWhenMakeBuffer, 0);
}

TEST_F(NoteEventsTest, TemporaryVoiceReplacesTheMelodyForItsLength)
{
    TZvk4SimpleBuffer& m = Load(QStringLiteral("1 2 3 4 | 5 6 7 1' |"),
                                {Branch(QStringLiteral("@1,1"), QStringLiteral("5 5 6- |"),
                                        QStringLiteral("PlayModeAsDiff"))});
    WalkPart0(m);
    // For the 4 quarters of the temporary voice, its notes sound with playing note -2 while the
    // covered melody notes leave only markers under their own indices. From quarter 4 the melody
    // sounds again, starting at symbol 5 because the barline is symbol 4.
    ExpectEvents(Events(0), {{67, 0, 1, 100, -2},
                             {cRest, 0, 1, 1, 0},
                             {67, 1, 1, 100, -2},
                             {cRest, 1, 1, 1, 1},
                             {69, 2, 2, 100, -2},
                             {cRest, 2, 1, 1, 2},
                             {cRest, 3, 1, 1, 3},
                             {67, 4, 1, 100, 5},
                             {69, 5, 1, 100, 6},
                             {71, 6, 1, 100, 7},
                             {72, 7, 1, 100, 8}});
}

} // namespace
