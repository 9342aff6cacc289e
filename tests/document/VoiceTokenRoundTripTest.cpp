/*
 * Builds voice notes in memory, writes them as text, parses that text as one token and compares
 * what comes back with what went in. NoteFixture holds the record plus the arcs and articulations
 * that the parser reports beside it, and ExpectReadsBack does the round trip and the comparison.
 * The two tests differ in how they fill fixtures: one walks digits, accidentals, octaves and
 * durations with a running counter picking the extras, the other walks drum pitches. Both leave at
 * the first failing note.
 */
#include "symbols/ZvkABCFieldValues.h"
#include "symbols/ZvkABCNoteToken.h"
#include "symbols/ZvkABCSymbolHeader.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// beside QString; inside the unnamed namespace below it would not be picked up.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = TQXRange;

// Everything written at one note in the voice text: the note record and what the reader
// collects beside it.
struct NoteFixture
{
    TrecZvk4SymbolNote rec;
    TZvk4ABCArcStartingsInfoItems arcStarts;
    TZvk4ArticulationArray articulations;
    int arcEnds = 0;
    // Picks which of two spellings is written: control options before the closing parentheses, or
    // after them. The parser has to give the same note for both.
    bool bOptionsBeforeArcEnds = false;

    NoteFixture() { rec.SetToDefault(); }

    // Joins the parts in the order the parser takes them: arc starts, articulations, grace and
    // main notes, then arc ends and options in either order. With arcEnds 2 the tail is "))" after
    // the options when bOptionsBeforeArcEnds is set, else "))" before them.
    QString ToABCText() const
    {
        QString s;
        for (const TrecZvk4ABCArcStartingsInfoItem& a : arcStarts)
            s += a.ABCInfo.ToABCText_ArcStarting();
        s += ABC_DataToText_Articulations(articulations);
        // A count of 0 gives an empty string, so notes without arc ends need no branch.
        const QString ends(arcEnds, QLatin1Char(')'));
        if (bOptionsBeforeArcEnds)
            s += rec.ToABCText() + ends;
        else
            s += rec.ToABCText_OnlyGraceAndMainNote() + ends + rec.ControlOptions.ToABCText();
        return s;
    }
};

TrecZvk4Pitch Pitch(TZvk4Digit digit, TZvk4Accidental acc, int octave)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(digit, TZvk4Octave(octave), acc);
    // Digit and accidental are assigned again after the initializer, so the expected pitch holds
    // exactly the arguments.
    p.Digit = digit;
    p.Accidental = acc;
    return p;
}

TrecZvk4Pitch Drum(const QString& chars, bool bCoreFont)
{
    TrecZvk4Pitch p;
    p.Initialize_ToDrumPitch(chars, bCoreFont);
    return p;
}

// The size is asserted before any indexing. A failed ASSERT returns from this helper only, so
// callers carry on and have to ask for the failure themselves.
void ExpectSamePitches(const TZvk4PitchArray& actual, const TZvk4PitchArray& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].Digit, expected[i].Digit);
        // A drum pitch is identified by its characters, so accidental and octave are not compared
        // for it.
        if (expected[i].Digit == DigitDrum)
        {
            EXPECT_EQ(actual[i].DrumPitch, expected[i].DrumPitch);
            continue;
        }
        EXPECT_EQ(actual[i].Accidental, expected[i].Accidental);
        EXPECT_EQ(actual[i].Octave, expected[i].Octave);
    }
}

// The generated text is put in the trace, so a failure shows the exact token that did not read
// back.
void ExpectReadsBack(const NoteFixture& f)
{
    const QString text = f.ToABCText();
    SCOPED_TRACE(text.toStdString());
    int end = -1;
    PZvk4ABCParseInfo_BasicSymbol parsed = ABC_ParseBasicSymbolToken(text, R(0, int(text.size())), end);
    ASSERT_TRUE(parsed);
    // The downcast below is valid only for a note, so any other symbol type has to end the check
    // here.
    ASSERT_EQ(parsed->Header.aType, pitNote);
    // The parser reports the index of the last character it used, not one past it: 4 for a token
    // of five characters. Anything less means part of the token was left unread.
    EXPECT_EQ(end, text.size() - 1);
    const auto& note = static_cast<const TrecZvk4ABCParseInfo_Note&>(*parsed);

    TrecZvk4SymbolNote back;
    note.ToSymbolRecNote(back);
    ExpectSamePitches({back.GetMainNotePitch()}, {f.rec.GetMainNotePitch()});
    ExpectSamePitches(back.GetPitches(), f.rec.GetPitches());
    ExpectSamePitches(back.GetGracePitches(), f.rec.GetGracePitches());
    EXPECT_EQ(back.IsChord(), f.rec.IsChord());
    EXPECT_EQ(back.GetDuration(), f.rec.GetDuration());
    EXPECT_EQ(back.ControlOptions, f.rec.ControlOptions);
    // Writing the parsed record again also catches differences in fields that are not compared one
    // by one above.
    EXPECT_EQ(back.ToABCText(), f.rec.ToABCText());

    EXPECT_EQ(note.ArcEndings.Value, f.arcEnds);
    ASSERT_EQ(note.ArcStartings.Value.size(), f.arcStarts.size());
    for (int i = 0; i < f.arcStarts.size(); ++i)
    {
        // Depth counts inwards from the outermost arc, which is written first: of two starts the
        // first has depth 1 and the second 0.
        EXPECT_EQ(note.ArcStartings.Value[i].Depth, f.arcStarts.size() - 1 - i);
        const TrecZvk4ArcABCInfo& got = note.ArcStartings.Value[i].ABCInfo;
        const TrecZvk4ArcABCInfo& want = f.arcStarts[i].ABCInfo;
        EXPECT_EQ(got.TupletNumber, want.TupletNumber);
        EXPECT_EQ(got.Duration, want.Duration);
        EXPECT_NEAR(got.ExtraVertOffsetCoef, want.ExtraVertOffsetCoef, 0.005f);
        EXPECT_EQ(got.ArrowStyle, want.ArrowStyle);
    }
    ASSERT_EQ(note.Articulations.Value.size(), f.articulations.size());
    for (int i = 0; i < f.articulations.size(); ++i)
        EXPECT_EQ(note.Articulations.Value[i].Articulation, f.articulations[i]);
}

TrecZvk4ArcABCInfo ArcInfo(int tuplet, int duration, float offset, TZvk4ArcArrowStyle arrow)
{
    TrecZvk4ArcABCInfo info;
    info.TupletNumber = tuplet;
    info.Duration = duration;
    info.ExtraVertOffsetCoef = offset;
    info.ArrowStyle = arrow;
    return info;
}

// Choice 0 falls to the default branch and yields untouched options, so the rotation includes
// notes with no explicit settings.
TrecZvk4SymbolControlOptions Options(int which)
{
    TrecZvk4SymbolControlOptions o;
    switch (which)
    {
    case 1:
        o.AWCoef.AWCoef = 1.25f;
        break;
    case 2:
        o.AWCoef.AWCoef = 2.5f;
        o.AWCoef.RightLineSpacingCoefArray = {0.75f, 0.5f, 0.25f, 0, 0, 0, 0};
        break;
    case 3:
        o.HideLevel.FromSimpleLevel(shlDigitOnly2);
        break;
    case 4:
        o.HideLevel.FromInteger(77);
        o.UnderlineConnectType = ulctAlwaysUnconnect;
        break;
    case 5:
        o.AWCoef.AWCoef = 0.5f;
        o.UnderlineConnectType = ulctAlwaysConnect;
        break;
    default:
        break;
    }
    return o;
}

// Every pitch, accidental, octave and duration, each combined with a rotating choice of
// chord, graces, articulations, arc starts and ends, and control options.
TEST(VoiceTokenRoundTripTest, GeneratedNotesReadBackEqual)
{
    const TZvk4Accidental accidentals[] = {ssNone, ssSharp, ssFlat, ssNatural};
    const TrecZvk4ArcABCInfo arcChoices[] = {
        ArcInfo(0, 0, 0, aasNone),        ArcInfo(3, 0, 0, aasNone),     ArcInfo(3, 2, 0, aasNone),
        ArcInfo(0, 0, -1.25f, aasNone),   ArcInfo(6, 4, 0.5f, aasNone),  ArcInfo(0, 0, 0, aasDot),
        ArcInfo(5, 3, 2.0f, aasHide),
    };
    const TZvk4ArticulationArray articulationChoices[] = {
        {}, {mfsaDunYin}, {mfsaZhongYin, mfsaChanYin}, {mfsaBaoChiYin, mfsaYanYin, mfsaBoYin, mfsaDunYin2, mfsaBoYin2},
    };
    // Runs on across all four loops instead of restarting, so the extras shift against the
    // pitches. At i = 11 the note is a chord (11 % 5 = 1) with two graces, the five-mark
    // articulation list, arc choices 4 and 5, no arc ends, option set 5, and options written last.
    int i = 0;
    for (int digit = 0; digit <= 7; ++digit)
    {
        for (TZvk4Accidental acc : accidentals)
        {
            for (int octave = cOctaveMin; octave <= cOctaveMax; ++octave)
            {
                for (int d = sdNone; d <= sd1thPlus4; ++d, ++i)
                {
                    NoteFixture f;
                    TZvk4PitchArray pitches = {Pitch(TZvk4Digit(digit), acc, octave)};
                    if (i % 5 == 1)
                        pitches << Pitch(Digit3, ssFlat, 1) << Pitch(Digit5, ssNone, -1);
                    f.rec.SetPitches_Main(pitches);
                    f.rec.SetDuration(TZvk4Duration(d));
                    if (i % 3 == 1)
                        f.rec.SetGrace({Pitch(Digit6, ssNone, -1)});
                    else if (i % 3 == 2)
                        f.rec.SetGrace({Pitch(Digit1, ssSharp, 1), Pitch(Digit7, ssNatural, 0)});
                    f.articulations = articulationChoices[i % 4];
                    for (int a = 0; a < i % 3; ++a)
                    {
                        TrecZvk4ABCArcStartingsInfoItem item;
                        item.ABCInfo = arcChoices[(i + a) % std::size(arcChoices)];
                        f.arcStarts << item;
                    }
                    // Dividing by 3 first decouples the arc ends from the grace and arc-start
                    // counts, which both follow i % 3; nine notes in a row cover all nine
                    // pairings.
                    f.arcEnds = (i / 3) % 3;
                    f.rec.ControlOptions = Options(i % 6);
                    f.bOptionsBeforeArcEnds = i % 2 == 0;
                    ExpectReadsBack(f);
                    // A broken rule would otherwise be reported again for a great many later
                    // notes.
                    if (HasFatalFailure() || HasFailure())
                        return;
                }
            }
        }
    }
}

TEST(VoiceTokenRoundTripTest, DrumNotesReadBackEqual)
{
    // The first entry is a string of one null character, not an empty string, so text handling
    // that stops at a terminator would lose it. The others mix single characters, a three-letter
    // name and both font flags.
    const TrecZvk4Pitch drums[] = {
        Drum(QString(QChar(0)), false),           Drum(QStringLiteral("\u4E00"), true),
        Drum(QStringLiteral("\u4E8C"), false),    Drum(QStringLiteral("abc"), false),
        Drum(QStringLiteral("A"), false),         Drum(QString(QChar(0xF148)), true),
    };
    int i = 0;
    for (const TrecZvk4Pitch& drum : drums)
    {
        for (int d = sdNone; d <= sd1thPlus4; ++d, ++i)
        {
            NoteFixture f;
            f.rec.SetPitches_Main({drum});
            f.rec.SetDuration(TZvk4Duration(d));
            f.rec.ControlOptions = Options(i % 6);
            f.arcEnds = i % 2;
            ExpectReadsBack(f);
            if (HasFailure())
                return;
        }
    }
}

} // namespace
