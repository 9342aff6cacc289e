// The export tool's files checked by peers: the MusicXML schema (plain and inside the
// compressed archive) and a second notation program (musescore3), which must read back, part
// by part and measure by measure, the notes and endings of our score model.
// Runs on both demo songs and on every *.zvkabc in tests/data/musicxml/. The tool's refusals
// are checked here too.

#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4FangZiInfoItem.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include "tests/support/LaidOutScore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <zip.h>

#include "tests/support/MusicXmlChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// Label becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct TPeerCase
{
    std::string Label;
    QString File;
    // Measures per part, when known by heart.
    QList<int> MeasureCounts;
};

std::vector<TPeerCase> PeerCases()
{
    // The numbers are measures of written notes, one entry per part: 14 for a song with one part,
    // 128 and 128 for a song with two.
    std::vector<TPeerCase> Cases = {
        {"XiaoXingXing", QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"), {14}},
        {"HuanLeSong", QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"), {128, 128}},
    };
    const QDir Data(QStringLiteral(SOVERSE_TEST_DATA_DIR "/musicxml"));
    // Sorted by name, so the order of the cases does not depend on the file system.
    for (const QFileInfo& f : Data.entryInfoList({QStringLiteral("*.zvkabc")}, QDir::Files, QDir::Name))
    {
        std::string Label = f.completeBaseName().toStdString();
        // gtest does not accept other characters in a parameter name, so my-song 2 becomes
        // my_song_2. Two files that differ only in such characters would get the same label. The
        // cast is needed because isalnum is undefined for the negative char values that UTF-8
        // bytes can have.
        std::replace_if(Label.begin(), Label.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        // With no counts given, the check of the measure numbers is left out for this file.
        Cases.push_back({Label, f.absoluteFilePath(), {}});
    }
    return Cases;
}

// One sounding event of a part: where it starts in its measure (quarter notes), its pitches
// from low to high and the grace pitches before it.
struct TEvent
{
    double Onset = 0;
    QList<int> Pitches;
    QList<int> Graces;
    bool bTiedOn = false; // every note continues a tie (the second program's side only)
};

// Used for both sides. On ours Length is the sum of the notes' lengths and Meter stays -1; on the
// other side a Length of -1 means that the measure has the length of its meter.
struct TMeasure
{
    QList<TEvent> Events;
    double Length = -1; // the second program's "len" of an irregular measure, in quarter notes
    double Meter = -1;  // the second program's time signature in quarter notes
};

// On our side the two lists run in parallel: ModelMeasures[i] is the model's index of Measures[i].
// The other side leaves ModelMeasures empty.
struct TPart
{
    QList<TMeasure> Measures;
    QList<int> ModelMeasures; // our side: the model's measure of each written measure
};

// Both ends are measure indexes from 0 and both belong to the ending. The order by First and then
// Last lets two lists be sorted and compared whatever order they were found in.
struct TVolta
{
    int First = -1;
    int Last = -1;
    bool operator==(const TVolta&) const = default;
    bool operator<(const TVolta& o) const { return First != o.First ? First < o.First : Last < o.Last; }
};

std::ostream& operator<<(std::ostream& os, const TVolta& v)
{
    return os << "[" << v.First + 1 << ".." << v.Last + 1 << "]";
}

std::string Describe(const TEvent& e)
{
    std::string s = "@" + std::to_string(e.Onset) + " {";
    for (int p : e.Pitches)
        s += " " + std::to_string(p);
    s += " }";
    if (!e.Graces.isEmpty())
    {
        s += " graces";
        for (int p : e.Graces)
            s += " " + std::to_string(p);
    }
    return s;
}

// Gives a fraction of a whole note, so callers multiply by 4: "3/8" is 0.375, or 1.5 quarters.
// Text without exactly one slash or with a denominator that is not positive gives 0.
double Fraction(const QString& AText)
{
    const QStringList p = AText.split(u'/');
    return p.size() == 2 && p[1].toDouble() > 0 ? p[0].toDouble() / p[1].toDouble() : 0;
}

// Returns -1 for a name that is not in the table. That includes "measure", whose length the caller
// takes from a separate element.
double QuartersOf(const QString& AType)
{
    static const QList<std::pair<QString, double>> Types = {
        {QStringLiteral("long"), 16},     {QStringLiteral("breve"), 8},     {QStringLiteral("whole"), 4},
        {QStringLiteral("half"), 2},      {QStringLiteral("quarter"), 1},   {QStringLiteral("eighth"), 0.5},
        {QStringLiteral("16th"), 0.25},   {QStringLiteral("32nd"), 0.125}, {QStringLiteral("64th"), 0.0625},
        {QStringLiteral("128th"), 0.03125},
    };
    for (const auto& t : Types)
        if (t.first == AType)
            return t.second;
    return -1;
}

// The second program's score: per staff its measures and the endings (measure numbers from 0).
struct TMscx
{
    QList<TPart> Parts;
    QList<TVolta> Voltas;
};

bool ReadMscx(const QString& AFile, TMscx& AScore, QString& AError)
{
    QFile f(AFile);
    if (!f.open(QIODevice::ReadOnly))
    {
        AError = QStringLiteral("cannot read ") + AFile;
        return false;
    }
    QXmlStreamReader x(&f);
    // Number of open elements. readElementText and the inner readNextStartElement loops swallow
    // the end tag of the element they read, so the branches that use them take one off Depth by
    // hand. If one did not, the tests on the depth of Staff and Measure would fail from there on.
    int Depth = 0;
    int ScoreStaffDepth = -1; // the depth of <Staff> holding measures
    // Both pointers go into lists that grow. They are taken again right after an append, which may
    // move the elements, and are null between staves and between measures.
    TPart* Part = nullptr;
    TMeasure* Measure = nullptr;
    int MeasureOfPart = -1;
    double Onset = 0;
    double TupletRatio = 1;
    QMap<QString, double> Tuplets; // id -> normal/actual
    // Grace chords come before the chord they belong to. Their pitches wait here until the next
    // ordinary chord takes them.
    QList<int> PendingGraces;
    // Carries over from measure to measure until the next time signature.
    double Meter = 4;
    bool bAnyChordInMeasure = false;
    QList<int> OpenVoltas; // start measures of endings not yet closed (per staff)

    // The chord or rest element being read.
    bool bInChord = false, bInRest = false, bGrace = false, bInNote = false, bNoteTiedOn = false;
    bool bAllTiedOn = true;
    QString DurationType, DurationText;
    int Dots = 0;
    double ElementRatio = 1;
    QList<int> Pitches;
    // The spanner being read.
    bool bInSpanner = false, bSpannerVolta = false, bSpannerStart = false, bSpannerPrev = false;
    bool bSpannerTie = false;

    while (!x.atEnd())
    {
        x.readNext();
        if (x.isStartElement())
        {
            ++Depth;
            // The name is a view into the reader and goes stale once the reader moves on, so the
            // comparisons are done before a branch reads further.
            const QStringView n = x.name();
            // Depth 3 is a staff two levels below the root, the kind that holds measures. Staff
            // elements at other depths are passed over.
            if (n == u"Staff" && x.attributes().hasAttribute(QStringLiteral("id")) && Depth == 3)
            {
                AScore.Parts.append(TPart());
                Part = &AScore.Parts.last();
                ScoreStaffDepth = Depth;
                MeasureOfPart = -1;
                OpenVoltas.clear();
            }
            else if (Part && n == u"Measure" && Depth == ScoreStaffDepth + 1)
            {
                Part->Measures.append(TMeasure());
                Measure = &Part->Measures.last();
                ++MeasureOfPart;
                const QString Len = x.attributes().value(QStringLiteral("len")).toString();
                // "len" is there only for an irregular measure: a pickup of "1/4" becomes 0.25 * 4
                // = 1 quarter.
                if (!Len.isEmpty())
                    Measure->Length = Fraction(Len) * 4;
                bAnyChordInMeasure = false;
            }
            else if (Measure && n == u"voice")
            {
                // A measure's voices run side by side, so the clock goes back to the start of the
                // measure for a new one.
                Onset = 0;
                TupletRatio = 1;
            }
            else if (Measure && n == u"Tuplet" && !bInChord && !bInRest)
            {
                const QString Id = x.attributes().value(QStringLiteral("id")).toString();
                double Normal = 1, Actual = 1;
                // Ends after reading the closing tag of Tuplet, which the main loop therefore does
                // not see. The same holds for the time signature below.
                while (x.readNextStartElement())
                {
                    if (x.name() == u"normalNotes")
                        Normal = x.readElementText().toDouble();
                    else if (x.name() == u"actualNotes")
                        Actual = x.readElementText().toDouble();
                    else
                        x.skipCurrentElement();
                }
                --Depth;
                // Normal over actual is the factor on the written length: with 2 and 3 an eighth
                // lasts 0.5 * 2 / 3 = 0.333. It is stored by id, because a chord may name its
                // tuplet instead of standing after it.
                if (Actual > 0)
                    Tuplets[Id] = Normal / Actual;
                TupletRatio = Actual > 0 ? Normal / Actual : 1;
            }
            else if (Measure && n == u"TimeSig")
            {
                double Beats = 0, BeatType = 0;
                while (x.readNextStartElement())
                {
                    if (x.name() == u"sigN")
                        Beats = x.readElementText().toDouble();
                    else if (x.name() == u"sigD")
                        BeatType = x.readElementText().toDouble();
                    else
                        x.skipCurrentElement();
                }
                --Depth;
                // A 3/8 signature gives 4 * 3 / 8 = 1.5 quarters. A signature without two positive
                // numbers leaves the old meter in force.
                if (Beats > 0 && BeatType > 0)
                    Meter = 4 * Beats / BeatType;
            }
            else if (Measure && (n == u"Chord" || n == u"Rest") && !bInSpanner)
            {
                bInChord = n == u"Chord";
                bInRest = !bInChord;
                bGrace = false;
                bAllTiedOn = true;
                DurationType.clear();
                DurationText.clear();
                Dots = 0;
                // Starts with the tuplet in force; a Tuplet child of the chord can replace it
                // below.
                ElementRatio = TupletRatio;
                Pitches.clear();
            }
            else if ((bInChord || bInRest) && !bInNote && !bInSpanner)
            {
                if (n == u"durationType")
                {
                    DurationType = x.readElementText();
                    --Depth;
                }
                else if (n == u"duration")
                {
                    DurationText = x.readElementText();
                    --Depth;
                }
                else if (n == u"dots")
                {
                    Dots = x.readElementText().toInt();
                    --Depth;
                }
                else if (n == u"Tuplet")
                {
                    ElementRatio = Tuplets.value(x.readElementText(), TupletRatio);
                    --Depth;
                }
                else if (n.startsWith(u"grace") || n == u"acciaccatura" || n == u"appoggiatura")
                    bGrace = true;
                else if (n == u"Note")
                {
                    bInNote = true;
                    bNoteTiedOn = false;
                }
            }
            else if (bInNote && !bInSpanner && n == u"pitch")
            {
                Pitches << x.readElementText().toInt();
                --Depth;
            }
            else if (n == u"Spanner")
            {
                // Spanners inside a note and those outside chords arrive here. One that sits
                // directly in a chord or rest is taken by the branch for their children and
                // ignored.
                bInSpanner = true;
                const QString Type = x.attributes().value(QStringLiteral("type")).toString();
                bSpannerVolta = Type == u"Volta";
                bSpannerTie = Type == u"Tie";
                // Set by the children: a Volta or Tie element inside means that the spanner starts
                // here, and prev means that it comes from an earlier place.
                bSpannerStart = bSpannerPrev = false;
            }
            else if (bInSpanner && (n == u"Volta" || n == u"Tie"))
                bSpannerStart = true;
            else if (bInSpanner && n == u"prev")
                bSpannerPrev = true;
        }
        else if (x.isEndElement())
        {
            const QStringView n = x.name();
            if (n == u"Spanner" && bInSpanner)
            {
                // The spanner is judged at its end tag, when its children have been seen. A tie
                // with prev inside a note means that the note goes on from an earlier one.
                bInSpanner = false;
                if (bSpannerTie && bInNote && bSpannerPrev)
                    bNoteTiedOn = true;
                if (bSpannerVolta && Measure && bSpannerStart)
                    OpenVoltas << MeasureOfPart;
                else if (bSpannerVolta && Measure && bSpannerPrev)
                {
                    if (OpenVoltas.isEmpty())
                    {
                        AError = QStringLiteral("an ending closes in measure %1 that never opened").arg(MeasureOfPart + 1);
                        return false;
                    }
                    // Closed before the measure's first chord: the ending ended with the measure before.
                    const TVolta v{OpenVoltas.takeFirst(), bAnyChordInMeasure ? MeasureOfPart : MeasureOfPart - 1};
                    // The same ending may be found on more than one staff, but it is listed once.
                    if (!AScore.Voltas.contains(v))
                        AScore.Voltas << v;
                }
            }
            else if (n == u"Note" && bInNote)
            {
                bInNote = false;
                // A single newly struck note is enough to make the chord a new event and not the
                // continuation of a tie.
                bAllTiedOn = bAllTiedOn && bNoteTiedOn;
            }
            else if ((n == u"Chord" && bInChord) || (n == u"Rest" && bInRest))
            {
                double q = QuartersOf(DurationType);
                // A rest for the full measure has its length as a fraction: "3/4" gives 3
                // quarters.
                if (DurationType == u"measure")
                    q = Fraction(DurationText) * 4;
                // The first dot adds a half of the plain value, the second a quarter: a quarter
                // note with two dots is 1 + 0.5 + 0.25 = 1.75.
                for (int d = 0, Add = 1; d < Dots; ++d, Add *= 2)
                    q += QuartersOf(DurationType) / (2 * Add);
                // The -1 of an unknown type stays negative through the dots, so this catches it
                // with or without them.
                if (q < 0)
                {
                    AError = QStringLiteral("unknown duration type ") + DurationType;
                    return false;
                }
                // The order of the notes inside a chord carries no meaning, so both sides are
                // sorted from low to high before they are compared.
                std::sort(Pitches.begin(), Pitches.end());
                // A grace chord takes no time: Onset stays where it is, and no event is made for
                // it.
                if (bInChord && bGrace)
                    PendingGraces << Pitches;
                else if (bInChord)
                {
                    bAnyChordInMeasure = true;
                    Measure->Events << TEvent{Onset, Pitches, PendingGraces, bAllTiedOn};
                    PendingGraces.clear();
                    Onset += q * ElementRatio;
                }
                else
                {
                    // A rest makes no event but counts for the flag as well: an ending that closes
                    // after it still includes this measure.
                    bAnyChordInMeasure = true;
                    Onset += q * ElementRatio;
                }
                bInChord = bInRest = false;
            }
            else if (n == u"endTuplet")
                TupletRatio = 1;
            else if (n == u"Measure" && Measure && Depth == ScoreStaffDepth + 1)
            {
                // Taken at the end of the measure, because a new signature stands inside the
                // measure it applies to.
                Measure->Meter = Meter;
                Measure = nullptr;
            }
            else if (n == u"Staff" && Depth == ScoreStaffDepth)
            {
                // An ending cannot run on into the next staff, so one still open here is an error
                // in the file.
                if (!OpenVoltas.isEmpty())
                {
                    AError = QStringLiteral("an ending from measure %1 is never closed").arg(OpenVoltas.first() + 1);
                    return false;
                }
                Part = nullptr;
                ScoreStaffDepth = -1;
            }
            --Depth;
        }
    }
    // atEnd is also true after a parse error, so malformed XML leaves the loop quietly and has to
    // be caught here.
    if (x.hasError())
    {
        AError = x.errorString();
        return false;
    }
    return true;
}

// The written pitch of digit 1 in a key of the given semitones above C: 1=C to 1=A upwards
// from middle C, 1=bB and 1=B below it.
int DigitOneOffset(int AKey)
{
    // The double remainder brings negative keys into 0 to 11 as well: -2 becomes 10. Then 9 (1=A)
    // stays 9 above middle C, while 10 (1=bB) becomes -2 and 11 (1=B) becomes -1.
    const int k = ((AKey % 12) + 12) % 12;
    return k > 9 ? k - 12 : k;
}

// Our side: per part the written measures of the song at the start, each with its notes' pitches.
QList<TPart> ModelParts(const TZvk4SimpleBuffer& M)
{
    const int Song = 0;
    bool bSame = true;
    // At least one part is read even if the model reports none.
    const int PartCount = std::max(1, M.GetPartsCountFormLineRange(M.SectionInfo_Get_LineIndexRange(Song), bSame));
    QList<TPart> Parts;
    for (int p = 0; p < PartCount; ++p)
    {
        TPart Part;
        for (const TQXRange& Range : M.SectionInfo_GetMeasureRangeArray_FromPartIndex(Song, p).RangeArray)
        {
            if (Range.IsInvalidOrEmpty())
                continue;
            for (int m = Range.StartIndex; m <= Range.GetEndIndex(); ++m)
            {
                const TQXRange r = M.Measure_GetBasicIndexRange(m);
                TMeasure Measure;
                bool bAnyNote = false;
                for (int i = r.StartIndex; i <= r.GetEndIndex() && M.Basic_CheckIndex(r); ++i)
                {
                    if (!M.Basic_IsNote(i))
                        continue;
                    // Set before the digit is looked at. A measure of nothing but rests is
                    // therefore kept, with no events, while one without any note symbol is left
                    // out of the list.
                    bAnyNote = true;
                    const TrecZvk4SymbolNote* n = M.Basic_GetNoteRec(i);
                    if (!n || !n->Is1To7())
                        continue;
                    // Read at each note, so a change of key within the song is followed. The
                    // model's pitches do not include the key, which is why the offset is added to
                    // them.
                    const int Offset = DigitOneOffset(M.Basic_GetKey(i));
                    TEvent e;
                    e.Onset = M.Basic_GetDVSumWithinMeasure_Before(i);
                    for (std::uint8_t Midi : M.Basic_GetSymbol(i)->CalcInfo.GetMidiNotes(true))
                        e.Pitches << int(Midi) + Offset;
                    std::sort(e.Pitches.begin(), e.Pitches.end());
                    // Unlike the chord's pitches, the graces keep the order in which they are
                    // played.
                    for (const TrecZvk4Pitch& g : n->GetGracePitches())
                        e.Graces << int(g.ToMidiNote()) + Offset;
                    Measure.Events << e;
                }
                if (!bAnyNote)
                    continue;
                Measure.Length = M.Basic_GetDVSum(r);
                Part.Measures << Measure;
                // Appended together with the measure, which keeps the two lists in step.
                Part.ModelMeasures << m;
            }
        }
        Parts << Part;
    }
    return Parts;
}

// Our endings as written measure numbers of the part that holds them.
QList<TVolta> ModelVoltas(const TZvk4SimpleBuffer& M, const QList<TPart>& AParts)
{
    QList<TVolta> Voltas;
    for (const TrecZvk4FangZiInfoItem& f : M.FangZiInfoArray)
        for (const TPart& p : AParts)
        {
            // indexOf gives -1 for a measure that this part did not write, so an ending counts
            // only for a part that holds both its first and its last measure.
            const int First = int(p.ModelMeasures.indexOf(f.MeasureIndexRange.StartIndex));
            const int Last = int(p.ModelMeasures.indexOf(f.MeasureIndexRange.GetEndIndex()));
            if (First >= 0 && Last >= 0 && !Voltas.contains(TVolta{First, Last}))
                Voltas << TVolta{First, Last};
        }
    // Sorted, because the test compares this list in order with the sorted endings of the second
    // program.
    std::sort(Voltas.begin(), Voltas.end());
    return Voltas;
}

// In quarter notes. Wide enough for the rounding of tuplet lengths, and smaller than the shortest
// value in QuartersOf, a 128th of 0.03125.
constexpr double cOnsetTolerance = 0.01;

// Element by element (Qt's own comparison of lists trips the sanitizer on empty ones).
bool Same(const QList<int>& a, const QList<int>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Every note of ours starts a chord of the same pitches and graces at its place in the measure;
// any other chord of the second program continues the tie of the chord before it.
void ExpectSameNotes(const TMeasure& AOurs, const TMeasure& ATheirs, const std::string& AWhere)
{
    // Index of the next chord of the second program. It only moves forward, so both lists have to
    // be in order of onset.
    int t = 0;
    QList<int> Previous;
    for (const TEvent& e : AOurs.Events)
    {
        // Chords that begin before our next note must be later pieces of the note before. Ours of
        // 2.5 quarters at 0 is exported as a half and an eighth, so theirs has a tied chord at 2,
        // which is passed over here before our note at 2.5.
        while (t < ATheirs.Events.size() && ATheirs.Events[t].Onset < e.Onset - cOnsetTolerance)
        {
            const TEvent& Extra = ATheirs.Events[t];
            EXPECT_TRUE(Extra.bTiedOn && Same(Extra.Pitches, Previous) && Extra.Graces.isEmpty())
                << AWhere << ": an extra chord " << Describe(Extra);
            Previous = Extra.Pitches;
            ++t;
        }
        if (t >= ATheirs.Events.size())
        {
            // Stops at the first missing note, as the rest of ours would be reported missing too.
            ADD_FAILURE() << AWhere << ": our note " << Describe(e) << " is missing";
            return;
        }
        const TEvent& Theirs = ATheirs.Events[t];
        EXPECT_TRUE(std::fabs(Theirs.Onset - e.Onset) <= cOnsetTolerance && Same(Theirs.Pitches, e.Pitches) &&
                    Same(Theirs.Graces, e.Graces))
            << AWhere << ": ours " << Describe(e) << ", theirs " << Describe(Theirs);
        Previous = Theirs.Pitches;
        ++t;
    }
    // What remains can only be later pieces of our last note. In a measure without notes of ours
    // Previous is empty, so a chord with pitches fails here.
    for (; t < ATheirs.Events.size(); ++t)
    {
        EXPECT_TRUE(ATheirs.Events[t].bTiedOn && Same(ATheirs.Events[t].Pitches, Previous))
            << AWhere << ": an extra chord " << Describe(ATheirs.Events[t]);
        Previous = ATheirs.Events[t].Pitches;
    }
}

// gtest makes a new fixture for each test and song, so the temporary folder is not shared and is
// removed with its files afterwards.
class MusicXmlPeerTest : public ::testing::TestWithParam<TPeerCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // An empty path means that the program was not found. The test that needs it then skips
        // itself, so the other one can still run.
        XmlLint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        MuseScore = QStandardPaths::findExecutable(QStringLiteral("mscore3"));
    }

    // The tool's file; false (with a failure) when it did not write one.
    bool Export(const QString& AOut)
    {
        // The tool picks the plain or the compressed form by the extension of AOut.
        const TRun r = RunProgram(QStringLiteral(SOVERSE_EXPORT_MUSICXML), {GetParam().File, AOut},
                           QProcessEnvironment::systemEnvironment(), 120000);
        EXPECT_TRUE(r.bFinished && r.ExitCode == 0) << r.Output.toStdString();
        EXPECT_TRUE(QFileInfo::exists(AOut)) << AOut.toStdString();
        return r.bFinished && r.ExitCode == 0 && QFileInfo::exists(AOut);
    }

    // The second program's score of the file, its log checked.
    bool Convert(const QString& AIn, TMscx& AScore)
    {
        // The whole input name is kept in front of the new extension, so song.musicxml and
        // song.mxl do not convert to the same file.
        const QString Out = AIn + QStringLiteral(".mscx");
        const TRun r = RunProgram(MuseScore, {QStringLiteral("-o"), Out, AIn}, MuseScore_Environment(Dir.path()));
        EXPECT_TRUE(r.bFinished && r.ExitCode == 0) << r.Output.toStdString();
        // Besides its progress lines it may only miss the instruments, which the export leaves out.
        static const QRegularExpression Allowed(
            QStringLiteral("^(convert <.*>\\.\\.\\.|\\tto <.*>|\\.\\.\\. success!|"
                           "Error at line \\d+ col \\d+: no instrument found for part 'P\\d+')$"));
        // The list of expected lines is closed: a new warning from the second program fails the
        // test, even if the program exits with 0.
        for (const QString& Line : r.Output.split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(Allowed.match(Line).hasMatch()) << "musescore3 on " << QFileInfo(AIn).fileName().toStdString()
                                                        << ": " << Line.toStdString();
        QString Error;
        // The file is read only after a successful run. Otherwise Error stays empty, and the
        // checks above have already reported the run's output.
        const bool bRead = r.bFinished && r.ExitCode == 0 && ReadMscx(Out, AScore, Error);
        EXPECT_TRUE(bRead) << Error.toStdString();
        return bRead;
    }

    QTemporaryDir Dir;
    QString XmlLint;
    QString MuseScore;
};

TEST_P(MusicXmlPeerTest, SchemaAndArchiveHold)
{
    if (XmlLint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils)";
    const QString Plain = Dir.filePath(QStringLiteral("song.musicxml"));
    // Upper case on purpose: the extension must select the archive in this spelling too, while the
    // other test uses .mxl.
    const QString Packed = Dir.filePath(QStringLiteral("song.MXL"));
    ASSERT_TRUE(Export(Plain));
    ASSERT_TRUE(Export(Packed));
    EXPECT_EQ(Schema_Complaint(XmlLint, Plain, QStringLiteral("musicxml.xsd")).toStdString(), "");

    QList<TZipEntry> Entries;
    ASSERT_TRUE(Zip_ReadEntries(Packed, Entries)) << "not a ZIP archive";
    ASSERT_EQ(Entries.size(), 2);
    // The order is fixed, with the container first, and the loop below relies on it when it picks
    // a schema by entry number.
    EXPECT_EQ(Entries[0].Name.toStdString(), "META-INF/container.xml");
    EXPECT_EQ(Entries[1].Name.toStdString(), "score.xml");
    EXPECT_TRUE(Entries[0].bDeflated && Entries[1].bDeflated);
    const QList<std::pair<int, QString>> Checks = {{0, QStringLiteral("container.xsd")},
                                                   {1, QStringLiteral("musicxml.xsd")}};
    for (const auto& [Entry, Schema] : Checks)
    {
        const QString Name = Dir.filePath(QStringLiteral("entry%1.xml").arg(Entry));
        QFile f(Name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Entries[Entry].Data);
        // Closed before xmllint opens the file by name, so that the bytes are on disk.
        f.close();
        EXPECT_EQ(Schema_Complaint(XmlLint, Name, Schema).toStdString(), "") << Entries[Entry].Name.toStdString();
    }
    // The archive holds the plain file's text.
    QFile f(Plain);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Entries[1].Data == f.readAll());
}

TEST_P(MusicXmlPeerTest, SecondProgramReadsOurNotesAndEndings)
{
    if (MuseScore.isEmpty())
        GTEST_SKIP() << "mscore3 is not installed (package musescore3)";
    TLaidOutScore Score(GetParam().File, 96.0f);
    const TZvk4SimpleBuffer* Model = Score.Model();
    ASSERT_TRUE(Model);
    const QList<TPart> Ours = ModelParts(*Model);
    // Checked before the second program is involved, so a wrong count points at our own reading of
    // the song.
    if (!GetParam().MeasureCounts.isEmpty())
    {
        std::vector<int> Counts;
        for (const TPart& p : Ours)
            Counts.push_back(int(p.Measures.size()));
        ASSERT_EQ(Counts, std::vector<int>(GetParam().MeasureCounts.begin(), GetParam().MeasureCounts.end()));
    }
    const QList<TVolta> OurVoltas = ModelVoltas(*Model, Ours);

    // The plain file and the archive must lead to the same score, so both go through the same
    // comparison.
    for (const QString& Name : {QStringLiteral("song.musicxml"), QStringLiteral("song.mxl")})
    {
        SCOPED_TRACE(Name.toStdString());
        const QString File = Dir.filePath(Name);
        ASSERT_TRUE(Export(File));
        TMscx Theirs;
        ASSERT_TRUE(Convert(File, Theirs));
        // An ASSERT, as are the measure counts below, because the loops index both sides with the
        // same numbers.
        ASSERT_EQ(Theirs.Parts.size(), Ours.size());
        for (int p = 0; p < Ours.size(); ++p)
        {
            const QList<TMeasure>& a = Ours[p].Measures;
            const QList<TMeasure>& b = Theirs.Parts[p].Measures;
            ASSERT_EQ(b.size(), a.size()) << "measures of part " << p + 1;
            for (int m = 0; m < a.size(); ++m)
            {
                const std::string Where = "part " + std::to_string(p + 1) + " measure " + std::to_string(m + 1);
                ExpectSameNotes(a[m], b[m], Where);
                // Our meter, and the length of our notes: a measure they do not fill (a pickup,
                // an overfull measure) keeps its own length.
                const TrecZvk4Meter& Meter = Model->MeasureInfoArray[Ours[p].ModelMeasures[m]].Meter_Final;
                // The 4.0 keeps the division in floating point: 3/8 gives 1.5 quarters, where
                // whole numbers would give 1.
                EXPECT_NEAR(b[m].Meter, 4.0 * Meter.FenZi / Meter.FenMu, cOnsetTolerance) << Where;
                // For a pickup of one quarter in 4/4 theirs has "len" 1/4, read as 1, and our
                // notes add up to 1. A full measure has no "len", so its meter is compared with
                // our sum.
                EXPECT_NEAR(b[m].Length < 0 ? b[m].Meter : b[m].Length, a[m].Length, cOnsetTolerance) << Where;
            }
        }
        // Copied to vectors so that gtest compares them in order and prints the endings with the
        // operator above, counted from 1.
        std::vector<TVolta> TheirVoltas(Theirs.Voltas.begin(), Theirs.Voltas.end());
        std::sort(TheirVoltas.begin(), TheirVoltas.end());
        EXPECT_EQ(TheirVoltas, std::vector<TVolta>(OurVoltas.begin(), OurVoltas.end()));
    }
}

// A document of the given voice lines (CR LF) whose first system line braces two parts.
QByteArray BracedDocument(const char* AVoice)
{
    // The document starts with the UTF-8 byte order mark. Its .Words section is left blank, since
    // the cases differ only in their voice lines.
    return QByteArray("\xEF\xBB\xBF// ZVK-ABC File Ver 1.0\r\n\r\n.Title\r\nTitle = T\r\nKeyAndMeters = {1=C,4/4}\r\n\r\n"
                      ".Voice\r\n") +
           AVoice +
           "\r\n\r\n.Words\r\n\r\n\r\n.Attachments\r\nBrace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.0, []\r\n\r\n.Page\r\n";
}

// Covers two kinds of refusal: scores that cannot be exported, and output places that cannot be
// written. In both the tool must end with an error and leave the folder as it was.
TEST(MusicXmlExportToolTest, RefusesWithTheProgramsMessageAndWritesNothing)
{
    const char* const Failed = "导出MusicXML文件失败！\r\n请关闭已经打开的MusicXML文件再试。";
    struct
    {
        const char* What;
        const char* Voice;
        const char* Out; // in the test's folder; "old:" an older file is there, "dir:" a folder
        const char* Message;
    } const Cases[] = {
        {"two songs, two parts", "5 5 6 5 | 1'--- |] $\r\n3 3 4 3 | 5--- |] $(False,0,1,False,False,True)\r\n1 2 3 4 |] $",
         "old:a.musicxml", "错误：导出xml时，不允许多song并且多声部！"},
        {"unequal part groups", "5 5 6 5 | 1'--- | $\r\n3 3 4 3 | 5--- | $\r\n1 2 3 4 |] $", "old:a.MXL",
         "错误：各个声部组的声部数量不完全相同！"},
        {"empty song", "", "a.xml", "empty"},
        {"missing folder", "5 5 6 5 |] $", "missing/a.musicxml", Failed},
        {"a folder in the way", "5 5 6 5 |] $", "dir:a.mxl", Failed},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.What);
        QTemporaryDir Dir;
        ASSERT_TRUE(Dir.isValid());
        const QString Doc = Dir.filePath(QStringLiteral("doc.zvkabc"));
        QFile f(Doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(BracedDocument(c.Voice));
        f.close();
        QString Out = QString::fromUtf8(c.Out);
        // Both prefixes are 4 characters long, so one mid(4) strips either of them.
        const bool bOld = Out.startsWith(u"old:");
        const bool bDir = Out.startsWith(u"dir:");
        Out = Dir.filePath(Out.mid(bOld || bDir ? 4 : 0));
        const QByteArray Older = "older file";
        if (bOld)
        {
            QFile o(Out);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly));
            o.write(Older);
        }
        if (bDir)
        {
            // A folder with the output's own name stands where the file should go, so the score
            // can be exported but not written.
            ASSERT_TRUE(QDir().mkpath(Out));
        }

        QProcess p;
        p.start(QStringLiteral(SOVERSE_EXPORT_MUSICXML), {Doc, Out});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_NE(p.exitCode(), 0);
        const QString Err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(Err.contains(QString::fromUtf8(c.Message))) << Err.toStdString();
        if (bOld)
        {
            QFile o(Out);
            ASSERT_TRUE(o.open(QIODevice::ReadOnly));
            // The older file must still have its old bytes: a refused export may neither empty it
            // nor replace it.
            EXPECT_EQ(o.readAll(), Older);
        }
        else
        {
            // With nothing there before, nothing may be there now; the folder in the way must
            // still be a folder.
            EXPECT_EQ(QFileInfo(Out).isDir(), bDir);
            EXPECT_EQ(QFileInfo::exists(Out), bDir);
        }
        // No temporary file of the writers is left beside the document.
        QStringList Left = QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Hidden files are listed as well, since a temporary file may have a name that starts with
        // a dot. After the document and the older file are taken out, the list must be empty.
        Left.removeOne(QStringLiteral("doc.zvkabc"));
        if (bOld)
            Left.removeOne(QFileInfo(Out).fileName());
        EXPECT_TRUE(Left.isEmpty()) << Left.join(u' ').toStdString();
    }
}

// PeerCases runs while gtest registers the tests, so the songs are looked up once at the start,
// and the label shows in the test's name.
INSTANTIATE_TEST_SUITE_P(Songs, MusicXmlPeerTest, ::testing::ValuesIn(PeerCases()),
                         [](const ::testing::TestParamInfo<TPeerCase>& AInfo) { return AInfo.param.Label; });

} // namespace
