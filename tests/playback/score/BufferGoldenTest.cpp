// The buffer made from small songs, compared with reviewed event listings.
// Each tests/data/playback/NAME.zvkabc is built with the options of NAME.options (key=value lines
// over the defaults, metronome off unless asked; "#" lines say what the listing must show) and
// its buffer is compared with NAME.events. SOVERSE_UPDATE_GOLDENS=1 rewrites the listings.

#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "model/ZvkModelDump.h"
#include "playback/TMidiBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

#include "tests/support/LaidOutScore.h"
#include "tests/support/PlaybackEngineScope.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{

// Each name stands for three files in the playback data folder: the score, its options and its
// reviewed listing. It also ends the name of a generated test, so a new entry must be unique and
// made of ASCII letters, digits and underscores only, as gtest requires.
const char* const Fixtures[] = {
    "grace_three",     "grace_over_half", "staccato",         "mordent",        "trill_short",
    "accent",          "two_dashes",      "pickup_metronome", "pickup_count_in", "free_meter",
    "nine_parts",      "repeat_off",      "accomp_single",    "closing_rit",     "temp_voice_melody",
    "voice_play_mark", "count_in_two",    "chorus_satb",      "solo_part1",      "tie_cross_line",
};

QString DataFile(const QString& AName, const char* AExtension)
{
    // The folder macro must expand to a string literal, because it is joined to "/playback/" at
    // compile time. "staccato" with ".events" ends in "/playback/staccato.events".
    return QStringLiteral(SOVERSE_TEST_DATA_DIR "/playback/") + AName + QLatin1String(AExtension);
}

QString ReadText(const QString& AFile)
{
    // A file that does not open reads as empty text. Missing options therefore leave the defaults
    // in force, while a missing listing fails the comparison, since a built listing starts with
    // "made=".
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool OnOff(const QString& AValue)
{
    // The match is exact: "On", "true" or "1" count as off.
    return AValue == QLatin1String("on");
}

// The options of a fixture over the play defaults; what is not understood fails the case.
TrecZvk5MakeBufferOptions ReadOptions(const QString& AText, QString& AChorusSolo)
{
    TrecZvk5MakeBufferOptions o;
    o.SetToDefault();
    // Set after the defaults and before the lines are read, so that "metronome=on" in a fixture
    // still wins.
    o.Metronome.bEnable = false;
    for (const QString& Raw : AText.split(QLatin1Char('\n')))
    {
        // The split is at "\n" alone; trimming also removes the "\r" of a file with Windows line
        // ends.
        const QString Line = Raw.trimmed();
        if (Line.isEmpty() || Line.startsWith(QLatin1Char('#')))
            continue;
        const int Eq = Line.indexOf(QLatin1Char('='));
        const QString Key = Line.left(Eq).trimmed();
        const QString Value = Line.mid(Eq + 1).trimmed();
        // Without "=" the index is -1, and with an empty key it is 0; both are caught here before
        // the key is looked at. The failure is not fatal, so one run reports each bad line.
        if (Eq <= 0)
            ADD_FAILURE() << "not key=value: " << Line.toStdString();
        else if (Key == QLatin1String("metronome"))
            o.Metronome.bEnable = OnOff(Value);
        else if (Key == QLatin1String("countin"))
            o.Metronome.PrepareBeatMeasureCount = Value.toInt();
        else if (Key == QLatin1String("solo"))
            o.PartIndexOfSolo = Value.toInt();
        else if (Key == QLatin1String("repeat"))
            o.bWithRepeat = OnOff(Value);
        else if (Key == QLatin1String("insertmeter"))
            o.bInsertMeter = OnOff(Value);
        else if (Key == QLatin1String("grace"))
            o.GraceDurationMode = Value.toInt();
        else if (Key == QLatin1String("accompvel"))
            o.VelocityForAccomp = std::uint8_t(Value.toInt());
        else if (Key == QLatin1String("accompvoice"))
            o.InitVoice.Accomp_SetPartVoice(Value.toInt());
        else if (Key == QLatin1String("melodyvel"))
            o.VelocityForMelody = std::uint8_t(Value.toInt());
        else if (Key == QLatin1String("chorus"))
            AChorusSolo = Value;
        else
            ADD_FAILURE() << "unknown option: " << Line.toStdString();
    }
    return o;
}

QString Num(float AValue)
{
    // Two decimals hide float noise: 2.9999998 is listed as 3.00.
    return QString::number(double(AValue), 'f', 2);
}

// The build's own figures, then the meta events and the channels in use.
QString BufferListing(bool AbMade, const TrecZvk4Melody_PlayInfo_AboutSong_InitParams& AParams,
                      const QList<TQXRange>& AOrder, const TMidiBuffer& ABuffer)
{
    // These figures are program-wide state, not results handed back by the build, so the listing
    // has to be made before another build can change them.
    const TrecNoteInfoForContinueScrollInfo& Indicator = NoteInfoForContinueScrollInfo_Current();
    QStringList Order;
    for (const TQXRange& r : AOrder)
        Order << ZvkDump_RangeText(r);
    QString r = QStringLiteral("made=%1\n").arg(ZvkDump_Flag(AbMade));
    r += QStringLiteral("first-note=%1 at=%2 escaped=%3\n")
             .arg(AParams.FirstNote)
             .arg(Num(AParams.AtTimeOfFirstNote), Num(Indicator.DVEscaped_ForFirstNote));
    // Without a count-in the meter is left empty and the line is "count-in=0 " with a blank at its
    // end. The reviewed file must keep that blank.
    r += QStringLiteral("count-in=%1 %2\n")
             .arg(Indicator.PrepareBeat_MeasureCount)
             .arg(Indicator.PrepareBeat_MeasureCount > 0 ? Indicator.PrepareBeat_Meter.ToABCString(false) : QString());
    r += QStringLiteral("order=%1\n").arg(Order.join(QLatin1Char(' ')));
    // Every channel gets its start-up settings; the listing keeps those that got more.
    TMidiChannelSet Used;
    for (int ch = 0; ch < 16; ++ch)
    {
        // A channel is kept if it has a note-on or an event later than its first one. With set-up
        // events at 0 and a voice change at 960 it is listed even without notes; with set-up
        // events at 0 alone it is not.
        const std::vector<TMidiEventType>& List = ABuffer.TrackEventList.ChannelEvent[ch];
        for (const TMidiEventType& e : List)
            if (e.IsNoteOn() || e.Units > List.front().Units)
                Used.set(ch);
    }
    const TTrackEventListType& Events = ABuffer.TrackEventList;
    const QString Listing = Used.none() ? Events.ToText_Data_Meta() : Events.ToText_Data_MetaAndChannel(Used);
    // The reviewed files are read without line-end translation, so the listing is brought to plain
    // "\n" before it is compared or written.
    return r + QString(Listing).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class BufferGoldenTest : public ::testing::TestWithParam<const char*>
{
protected:

    TPlaybackEngineScope Playback;
    // Members are initialised in the order they are declared, so this pointer has to stay below
    // Playback, from which it is taken.
    TZvk4Melody* const Engine = Playback.Engine.get();
};

TEST_P(BufferGoldenTest, EventsMatchTheReviewedListing)
{
    const QString Name = QString::fromLatin1(GetParam());
    const TLaidOutScore Score(DataFile(Name, ".zvkabc"), 96.0f);
    TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_NE(Model, nullptr) << "the fixture does not build";

    QString ChorusSolo;
    TrecZvk5MakeBufferOptions Options = ReadOptions(ReadText(DataFile(Name, ".options")), ChorusSolo);
    if (!ChorusSolo.isEmpty())
    {
        // The chorus settings are program-wide, unlike the local Options. Options is modified
        // here, before it is copied into the program's options below, so that the build's argument
        // and the program's copy are the same set.
        TrecChorusModeParams& Chorus = ChorusModeParams_Current();
        Chorus.bEnable = true;
        Chorus.PartNameForSolo = ChorusSolo;
        Options.ChorusMode_Modify(Chorus.MelodyVoice, Chorus.AccompVoice);
        Model->ChorusMode_PrepareForPlay();
    }
    // The multi-part walk reads its velocities from the program's options.
    ApplicationOptions_Current().MakeBufferOptions = Options;

    QList<TQXRange> Order;
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    const bool bMade = Model->Melody_MakeBuffer_ForAnySong(0, Options, Order, Params);
    // A refused build is not an error here: it is listed with its "made" flag, so a listing can
    // record a refusal too.
    if (bMade)
        Model->Melody_UpdateBuffer();
    const QString Listing = BufferListing(bMade, Params, Order, *Engine->MidiBuffer());

    const QString Golden = DataFile(Name, ".events");
    // In this mode the test writes and returns without comparing, so it passes whatever was built;
    // the changed listings have to be read by a person. An unset variable counts as 0.
    if (qEnvironmentVariableIntValue("SOVERSE_UPDATE_GOLDENS") == 1)
    {
        QFile f(Golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Listing.toUtf8());
        return;
    }
    // Compared as std::string, so that gtest can print the lines that differ.
    EXPECT_EQ(Listing.toStdString(), ReadText(Golden).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BufferGoldenTest, ::testing::ValuesIn(Fixtures),
                         [](const ::testing::TestParamInfo<const char*>& AInfo)
                         { return std::string(AInfo.param); });

} // namespace
