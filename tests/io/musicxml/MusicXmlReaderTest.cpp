// Reading MusicXML files into the value tree: files are written into a temporary folder by the
// tests themselves.

#include "io/musicxml/ZvkMusicXmlReadLimits.h"
#include "io/musicxml/ZvkMusicXmlReader.h"

#include "tests/support/FileBytes.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

#include <cstddef>

// Under AddressSanitizer every allocation can be watched.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                          void (*)(const volatile void*));
// Defined only in builds with AddressSanitizer; elsewhere LargestAllocationOf() just runs its
// action and returns 0.
#define SOVERSE_ALLOCATION_HOOK 1
#endif

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

using TNote = TrecXmlSimpleBuffer_Measure_Note;

// Holds the divisions as well as the meter: a quarter is 24, so a full measure in most tests below
// is 96.
const QString Meter44 = QStringLiteral("<divisions>24</divisions><time><beats>4</beats><beat-type>4</beat-type></time>");

// "C4", "F#5", "Bb3" (step, accidental, octave); "R" a quarter-typed rest, "" no pitch at all.
QString Note(const QString& APitch, int ADuration, const QString& AExtra = {})
{
    QString Pitch;
    // The rest element carries no note type; a caller that wants one passes it in AExtra.
    if (APitch == QLatin1String("R"))
        Pitch = QStringLiteral("<rest/>");
    else if (!APitch.isEmpty())
    {
        // A three-character name has an accidental in the middle: "#" raises by one and any other
        // character lowers by one. "F#5" becomes step F, alter 1, octave 5, and "C4" gets no alter
        // element. Only the last character is the octave, so it is limited to one digit.
        const int Alter = APitch.size() == 3 ? (APitch[1] == u'#' ? 1 : -1) : 0;
        Pitch = QStringLiteral("<pitch><step>%1</step>%2<octave>%3</octave></pitch>")
                    .arg(APitch.left(1), Alter ? QStringLiteral("<alter>%1</alter>").arg(Alter) : QString(), APitch.right(1));
    }
    // AExtra comes after the duration, so types, ties, lyrics and notations can be added as plain
    // XML. The values go in one after another, so a percent sign followed by a digit in Pitch
    // would be taken as a place to fill.
    return QStringLiteral("<note>%1<duration>%2</duration>%3</note>").arg(Pitch).arg(ADuration).arg(AExtra);
}

QString Measure(const QString& AAttributes, const QString& ABody, const QString& ANumber = QStringLiteral("1"))
{
    // Without attributes the whole element is left out, so the measure states nothing itself and
    // lives on the values carried over from the measure before.
    const QString Attr = AAttributes.isEmpty() ? QString() : QStringLiteral("<attributes>%1</attributes>").arg(AAttributes);
    // One call with three texts fills all places in a single pass, so percent signs inside the
    // body are left alone.
    return QStringLiteral("<measure number=\"%1\">%2%3</measure>").arg(ANumber, Attr, ABody);
}

// One part per entry of AParts (its measures), named P1, P2, ...
QString Score(const QStringList& AParts, const QString& AHead = {})
{
    QString List, Parts;
    for (int i = 0; i < AParts.size(); ++i)
    {
        // The id is the link between the list entry and the part's content, so both loops of text
        // use the same number i + 1.
        List += QStringLiteral("<score-part id=\"P%1\"><part-name>P%1</part-name></score-part>").arg(i + 1);
        Parts += QStringLiteral("<part id=\"P%1\">%2</part>\n").arg(i + 1).arg(AParts[i]);
    }
    // AHead goes directly after the root tag and before the part list, where title, composer and
    // software belong.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
                          "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
                          "<score-partwise version=\"4.0\">%1<part-list>%2</part-list>\n%3</score-partwise>\n")
        .arg(AHead, List, Parts);
}

// "60@0+24" per note, "R" for a rest, "_" per underline; grace and chord notes marked "g" and "c".
QString Describe(const QList<TNote>& ANotes)
{
    // Grace is tested before chord, so a note with both flags prints "g". Every note shows start
    // and length, which lets a test see that grace and chord notes do not shift the ones after
    // them.
    QStringList Items;
    for (const TNote& n : ANotes)
        Items.append(QStringLiteral("%1%2@%3+%4%5")
                         .arg(n.bGrace ? QStringLiteral("g") : n.bChord ? QStringLiteral("c") : QString())
                         .arg(n.bRest ? QStringLiteral("R") : QString::number(n.MidiNote))
                         .arg(n.AtDivisions)
                         .arg(n.Duration)
                         .arg(QString(qMax(0, n.UnderlineCount), u'_')));
    return Items.join(u' ');
}

// Every test gets its own fixture object and with it its own temporary folder, which is deleted at
// the end. Cases in a loop mostly reuse one file name, so each file has to be read before the next
// one is written.
class MusicXmlReaderTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;

    QString Write(const QByteArray& ABytes, const QString& AName = QStringLiteral("score.musicxml"))
    {
        const QString Path = Dir.filePath(AName);
        // A failed write is reported but does not stop the function, since the ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(WriteBytes(Path, ABytes));
        return Path;
    }

    // Static because Read() uses it as a default argument, where no object is at hand. Gap filling
    // is off unless asked for, so the lists then show just what the file holds.
    static TrecImportXmlFileOptions Options(TStaveRecognizeMode AMode = srmAuto, bool bGaps = false)
    {
        TrecImportXmlFileOptions o;
        o.Initialize();
        o.StaveRecognizeMode = AMode;
        o.bInsertRestIfExistsDurationGap = bGaps;
        return o;
    }

    // Reads AText, expecting success.
    TrecXmlSimpleBuffer Read(const QString& AText, const TrecImportXmlFileOptions& AOptions = Options(),
                             const QString& AName = QStringLiteral("score.musicxml"))
    {
        TrecXmlSimpleBuffer b;
        QString Reason;
        // On failure the test goes on with whatever is in b. Callers therefore assert the number
        // of parts or measures before they index into it, wherever a wrong count is possible.
        EXPECT_TRUE(LoadMusicXmlFileToBuffer(Write(AText.toUtf8(), AName), AOptions, b, &Reason)) << S(Reason);
        return b;
    }
};

// Which notes of a measure go to the main list and which to the second stave's.
struct TStaveCase
{
    const char* Name;
    TStaveRecognizeMode Mode;
    QString Measure;
    const char* Main;
    const char* Stave;
};

TEST_F(MusicXmlReaderTest, NotesGoToTheListsTheModeChooses)
{
    const QString TwoStaves = Meter44 + QStringLiteral("<staves>2</staves>");
    // The backup is as long as the whole measure, so the notes after it start at 0 again.
    const QString Backup = QStringLiteral("<backup><duration>96</duration></backup>");
    const auto On = [](int AVoice, int AStaff) {
        return QStringLiteral("<voice>%1</voice><staff>%2</staff>").arg(AVoice).arg(AStaff);
    };
    // Two hands of a piano part, the left after a backup.
    const QString Piano = Measure(TwoStaves, Note("C5", 48, On(1, 1)) + Note("E5", 48, On(1, 1)) + Backup + Note("C3", 96, On(5, 2)));
    // One staff, a second voice after a backup.
    const QString TwoVoices = Measure(Meter44, Note("C4", 96, On(1, 1)) + Backup + Note("E4", 48, On(2, 1)) + Note("G4", 48, On(2, 1)));
    // Three backups: three voices of staff 1, then staff 2.
    const QString ThreeBackups = Measure(TwoStaves, Note("C5", 96, On(1, 1)) + Backup + Note("E5", 96, On(2, 1)) + Backup
                                                        + Note("G4", 96, On(3, 1)) + Backup + Note("C3", 96, On(5, 2)));
    // Two staves, two voices one after the other, no backup.
    const QString NoBackup = Measure(TwoStaves, Note("C4", 48, On(1, 1)) + Note("E4", 48, On(2, 2)));

    // With three backups the voice mode takes the second voice of staff 1, so 76, while the other
    // modes take staff 2, so 48. A second voice on a single staff is dropped in all four modes.
    // Without a backup the staff 2 note keeps its own time and stands at 48, not at 0.
    const TStaveCase Cases[] = {
        {"piano auto", srmAuto, Piano, "72@0+48 76@48+48", "48@0+96"},
        {"piano staff", srmStaff, Piano, "72@0+48 76@48+48", "48@0+96"},
        {"two voices auto", srmAuto, TwoVoices, "60@0+96", ""},
        {"two voices staff", srmStaff, TwoVoices, "60@0+96", ""},
        {"two voices voice", srmVoice, TwoVoices, "60@0+96", ""},
        {"two voices backup", srmBackup, TwoVoices, "60@0+96", ""},
        {"three backups backup", srmBackup, ThreeBackups, "72@0+96", "48@0+96"},
        {"three backups auto", srmAuto, ThreeBackups, "72@0+96", "48@0+96"},
        {"three backups voice", srmVoice, ThreeBackups, "72@0+96", "76@0+96"},
        {"three backups staff", srmStaff, ThreeBackups, "72@0+96", "48@0+96"},
        {"no backup auto", srmAuto, NoBackup, "60@0+48", "64@48+48"},
    };
    for (const TStaveCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TrecXmlSimpleBuffer b = Read(Score({c.Measure}), Options(c.Mode));
        // Stops the test before Parts[0] and Measures[0] are used.
        ASSERT_EQ(b.GetFirstPartMeasureCount(), 1);
        const TrecXmlSimpleBuffer_Measure& m = b.Parts[0].Measures[0];
        EXPECT_EQ(S(Describe(m.MainNotes)), c.Main);
        EXPECT_EQ(S(Describe(m.StaveNotes)), c.Stave);
    }
}

// Rests fill a measure's ends outside the pickup; gaps between notes stay.
TEST_F(MusicXmlReaderTest, GapsAtTheEndsOfMeasuresBecomeRests)
{
    // The place for the length stays open here and is filled at each use below.
    const QString Forward = QStringLiteral("<forward><duration>%1</duration></forward>");
    const QStringList Measures = {
        Measure(Meter44, Note("C4", 24), "0"),                                        // pickup of one quarter
        Measure({}, Forward.arg(48) + Note("D4", 24) + Note("E4", 24), "1"),          // the last two beats
        Measure({}, Note("F4", 48), "2"),                                             // the first two beats
        Measure({}, Forward.arg(36) + Note("G4", 60), "3"),                           // a dotted quarter's gap
        Measure({}, Note("A4", 24) + Forward.arg(48) + Note("B4", 24), "4"),          // a gap inside
        Measure({}, {}, "5"),                                                         // nothing
    };
    // In measure 3 the gap of 36 becomes a quarter and an eighth, 24 + 12, and G4 stays at 36. In
    // measure 4 the 48 between the two notes adds no rest, and B4 still starts at 72.
    const char* const Expected[] = {
        "60@0+24",
        "R@0+24 R@24+24 62@48+24 64@72+24",
        "65@0+48 R@48+24 R@72+24",
        "R@0+24 R@24+12_ 67@36+60",
        "69@0+24 71@72+24",
        "R@0+24 R@24+24 R@48+24 R@72+24",
    };
    // The measures are joined into one text because each entry given to Score() is a part; passing
    // the list itself would make six parts of one measure.
    const TrecXmlSimpleBuffer b = Read(Score({Measures.join(QString())}), Options(srmAuto, true));
    ASSERT_EQ(b.GetFirstPartMeasureCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(S(Describe(b.Parts[0].Measures[i].MainNotes)), Expected[i]) << "measure " << i;
    EXPECT_TRUE(b.Parts[0].ExistsPickup());
    // Without the option the lists hold only what the file has.
    const TrecXmlSimpleBuffer Plain = Read(Score({Measures.join(QString())}), Options(srmAuto, false));
    // Starts do not depend on the option: the notes stand at 48 and 72 with or without rests
    // before them.
    EXPECT_EQ(S(Describe(Plain.Parts[0].Measures[1].MainNotes)), "62@48+24 64@72+24");
    EXPECT_TRUE(Plain.Parts[0].Measures[5].MainNotes.isEmpty());
}

// What a note's elements give.
TEST_F(MusicXmlReaderTest, NoteElementsGiveTheirCodes)
{
    // Wraps marks in a notations element, where ties, slurs, tuplet ends, articulations and
    // ornaments of a note are looked for.
    const auto Notations = [](const QString& AInner) { return QStringLiteral("<notations>%1</notations>").arg(AInner); };
    // Pitches are MIDI keys: D4 is (4 + 1) * 12 + 2 = 62 and Bb2 is (2 + 1) * 12 + 11 - 1 = 46. An
    // unpitched note and an unknown step both give 0 without becoming rests. Tag names are matched
    // without regard to case, a grace note without duration gets length 1, and a cue note is left
    // out of the list.
    struct TCase
    {
        // Ties give 1 for a start, 3 for a stop and 2 for both. The tie elements decide when there
        // are any; the tied notation counts only without them, so a tie start with a tied stop
        // still gives 1. Slurs number 1 and 2 have a field each, a slur without a number counts as
        // number 1, and number 3 is ignored.
        QString Xml;
        // "lines" is underlines, right lines and dots. Eighth to 64th notes have 1 to 4
        // underlines. Right lines match the quarters after the first: 72 / 24 - 1 = 2 and 144 / 24
        // - 1 = 5, while the double-dotted half expects 0 with two dots. "art" is a single code,
        // so of two marks one wins: a tremolo alone gives 7, but 5 together with a fermata.
        const char* Expected;
    } Cases[] = {
        {Note("D4", 12, "<type>eighth</type>"), "62 +12 lines 1/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("F#5", 72, "<type>half</type><dot/>"), "78 +72 lines 0/2/1 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("Bb2", 96, "<type>whole</type>"), "46 +96 lines 0/3/0 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("C4", 144, "<type>whole</type><dot/>"), "60 +144 lines 0/5/1 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("C4", 48, "<type>half</type><dot/><dot/>"), "60 +48 lines 0/0/2 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("C4", 6, "<type>16th</type>"), "60 +6 lines 2/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("C4", 3, "<type>32nd</type>"), "60 +3 lines 3/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("C4", 1, "<type>64th</type>"), "60 +1 lines 4/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {QStringLiteral("<note><rest/><duration>96</duration></note>"), "rest 0 +96 lines -1/-1/-1 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("R", 24, "<type>quarter</type>"), "rest 0 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("", 24, "<unpitched><display-step>E</display-step></unpitched><type>quarter</type>"),
         "0 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {QStringLiteral("<note><pitch><step>H</step><octave>4</octave></pitch><duration>24</duration></note>"),
         "0 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("C4", 24, "<tie type=\"stop\"/><tie type=\"start\"/>"), "60 +24 lines 0/0/0 tup 0 tie 2 slurs 0/0 art 0"},
        {Note("C4", 24, "<tie type=\"start\"/>" + Notations("<tied type=\"stop\"/>")), "60 +24 lines 0/0/0 tup 0 tie 1 slurs 0/0 art 0"},
        {Note("C4", 24, Notations("<tied type=\"stop\"/>")), "60 +24 lines 0/0/0 tup 0 tie 3 slurs 0/0 art 0"},
        {Note("C4", 24, Notations("<slur number=\"2\" type=\"stop\"/><slur number=\"1\" type=\"start\"/>")),
         "60 +24 lines 0/0/0 tup 0 tie 0 slurs 1/3 art 0"},
        {Note("C4", 24, Notations("<slur type=\"stop\"/>")), "60 +24 lines 0/0/0 tup 0 tie 0 slurs 3/0 art 0"},
        {Note("C4", 24, Notations("<slur number=\"3\" type=\"start\"/>")), "60 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {Note("C4", 8, "<time-modification><actual-notes>3</actual-notes></time-modification>" + Notations("<tuplet type=\"start\"/>")),
         "60 +8 lines 0/0/0 tup 1 tie 0 slurs 0/0 art 0"},
        {Note("C4", 8, "<time-modification/>"), "60 +8 lines 0/0/0 tup 2 tie 0 slurs 0/0 art 0"},
        {Note("C4", 8, "<time-modification/>" + Notations("<tuplet type=\"stop\"/>")), "60 +8 lines 0/0/0 tup 3 tie 0 slurs 0/0 art 0"},
        {Note("C4", 24, Notations("<articulations><staccato/><accent/></articulations>")), "60 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 2"},
        {Note("C4", 24, Notations("<ornaments><trill-mark/><inverted-mordent/></ornaments>")),
         "60 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 1"},
        {Note("C4", 24, Notations("<articulations><tenuto/></articulations><fermata/>")), "60 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 4"},
        {Note("C4", 24, Notations("<fermata/><ornaments><tremolo>3</tremolo></ornaments>")), "60 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 5"},
        {Note("C4", 24, Notations("<ornaments><tremolo>3</tremolo></ornaments>")), "60 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 7"},
        {QStringLiteral("<NOTE><Pitch><STEP>E</STEP><Octave>3</Octave></Pitch><DURATION>24</DURATION></NOTE>"),
         "52 +24 lines 0/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {QStringLiteral("<note><grace/><pitch><step>G</step><octave>4</octave></pitch><type>eighth</type></note>"),
         "grace 67 +1 lines 1/0/0 tup 0 tie 0 slurs 0/0 art 0"},
        {QStringLiteral("<note><cue/><pitch><step>G</step><octave>4</octave></pitch><duration>24</duration></note>"), "none"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(S(c.Xml));
        const TrecXmlSimpleBuffer b = Read(Score({Measure(Meter44, c.Xml)}));
        ASSERT_EQ(b.GetFirstPartMeasureCount(), 1);
        const QList<TNote>& Notes = b.Parts[0].Measures[0].MainNotes;
        // Stays when the main list is empty, which is what the cue note case expects.
        QString Got = QStringLiteral("none");
        if (!Notes.isEmpty())
        {
            const TNote& n = Notes[0];
            // The first call fills two places at once and each later one the lowest place still
            // open, so the order of the calls must follow the numbers in the text.
            Got = QStringLiteral("%1%2%3 +%4 lines %5/%6/%7 tup %8 tie %9 slurs %10/%11 art %12")
                      .arg(QLatin1String(n.bGrace ? "grace " : ""), QLatin1String(n.bRest ? "rest " : ""))
                      .arg(n.MidiNote)
                      .arg(n.Duration)
                      .arg(n.UnderlineCount)
                      .arg(n.RightLineCount)
                      .arg(n.RightDotCount)
                      .arg(n.TupletType)
                      .arg(n.Tie)
                      .arg(n.Slur_Number1)
                      .arg(n.Slur_Number2)
                      .arg(n.Articulation);
        }
        EXPECT_EQ(S(Got), c.Expected);
    }
}

TEST_F(MusicXmlReaderTest, ChordAndGraceNotesDoNotMoveTheNextNote)
{
    // Chord notes print 24, the time after their main note, because the position has already moved
    // on by then. They do not move it further, so F4 also starts at 24 and not at 72.
    const QString Body = QStringLiteral("<note><grace/><pitch><step>D</step><octave>4</octave></pitch></note>") + Note("C4", 24)
                         + Note("E4", 24, "<chord/>") + Note("G4", 24, "<chord/>") + Note("F4", 72);
    const TrecXmlSimpleBuffer b = Read(Score({Measure(Meter44, Body)}));
    EXPECT_EQ(S(Describe(b.Parts[0].Measures[0].MainNotes)), "g62@0+1 60@0+24 c64@24+24 c67@24+24 65@24+72");
    // Only C4 and F4 count, 24 + 72 = 96; the grace note's 1 and the two chord notes are left out
    // of the total.
    EXPECT_EQ(b.Parts[0].Measures[0].GetTotalDuration(), 96);
}

TEST_F(MusicXmlReaderTest, LyricVerseNumbers)
{
    // Each call makes an eighth note of 12 with one lyric, so the eight notes below fill the
    // measure exactly.
    const auto Lyric = [](const QString& ANumberAttr, const QString& AText) {
        return Note("C4", 12, QStringLiteral("<lyric%1><syllabic>single</syllabic><text>%2</text></lyric>").arg(ANumberAttr, AText));
    };
    // The verse is the number at the end of the attribute, so "part1verse3" is verse 3 and not 1.
    // A missing number or a plain word gives verse 1. A negative number or an empty text leaves
    // the note without a lyric.
    const QString Body = Lyric(" number=\"verse2\"", "two") + Lyric(" number=\"1\"", "one") + Lyric("", "none")
                         + Lyric(" number=\"part1verse3\"", "three") + Lyric(" number=\"chorus\"", "word")
                         + Lyric(" number=\"-1\"", "negative") + Lyric(" number=\"2\"", "") + Lyric(" name=\"x\" number=\"4\"", "歌");
    const TrecXmlSimpleBuffer b = Read(Score({Measure(Meter44, Body)}));
    const QList<TNote>& Notes = b.Parts[0].Measures[0].MainNotes;
    QStringList Got;
    for (const TNote& n : Notes)
    {
        QStringList l;
        for (const auto& y : n.Lyrics)
            l.append(QString::number(y.Verse) + u':' + y.Text);
        // A dash stands for a note without lyrics, so the eight results stay lined up with the
        // eight notes.
        Got.append(l.isEmpty() ? QStringLiteral("-") : l.join(u','));
    }
    EXPECT_EQ(S(Got.join(u' ')), "2:two 1:one 1:none 3:three 1:word - - 4:歌");
}

TEST_F(MusicXmlReaderTest, PartsBeyondTheEnabledOnesAreNeverRead)
{
    QStringList Parts;
    // Each part's measure number is the part's index in the file, counted from 0, which shows
    // below which parts were really read.
    for (int i = 0; i < 101; ++i)
        Parts.append(Measure(Meter44, Note("C4", 96), QString::number(i)));
    const QString Text = Score(Parts);
    const TrecXmlSimpleBuffer b = Read(Text);
    EXPECT_EQ(b.Header.PartsCount, 101);
    // The default options enable indexes 0 to 98, so the last part read is the one numbered "98",
    // although the header still counts all 101.
    ASSERT_EQ(b.GetPartsCount(), 99);
    EXPECT_EQ(S(b.Parts.back().Measures[0].Header.MeasureNumber), "98");

    // Parts keep their numbers when an earlier one is skipped.
    TrecImportXmlFileOptions o = Options();
    // The array is indexed by the part's place in the file. Without 0 and 2, the parts read begin
    // with 1 and 3, and 99 - 2 = 97 remain.
    o.PartEnabledArray[0] = false;
    o.PartEnabledArray[2] = false;
    const TrecXmlSimpleBuffer Some = Read(Text, o);
    ASSERT_EQ(Some.GetPartsCount(), 97);
    EXPECT_EQ(S(Some.Parts[0].Measures[0].Header.MeasureNumber), "1");
    EXPECT_EQ(S(Some.Parts[1].Measures[0].Header.MeasureNumber), "3");
    // PartIndex is the place in the file, not in b.Parts, where this part stands at 1.
    EXPECT_EQ(Some.Parts[1].Measures[0].Header.RealTimeInfo.PartIndex, 3);

    QStringList Lines, Names;
    QString Info;
    // This call takes no options, so it lists the names of all 101 parts, including those beyond
    // the enabled ones.
    ASSERT_TRUE(LoadMusicXmlFileInfo(Write(Text.toUtf8()), Lines, Names, Info));
    EXPECT_EQ(Names.size(), 101);
    EXPECT_EQ(S(Names.back()), "P101");
    EXPECT_TRUE(Lines.front().startsWith(QLatin1String("<score-partwise")));
}

TEST_F(MusicXmlReaderTest, BarlineCodesAndVoltas)
{
    struct TCase
    {
        const char* Name;
        QString Before, After; // around the measure's one note; both empty parts of a measure without notes
        // Expected codes; 0 means nothing special on that side. The codes depend on the side: a
        // dashed line is 4 on the left and 6 on the right.
        int Left, Right;
        const char *FangZiLeft, *FangZiRight;
        bool bNote = true;
    };
    const auto Bar = [](const char* ALocation, const QString& AInner) {
        // An empty string leaves the location attribute out, so the side has to follow from where
        // the barline stands. The first character is read directly, so the argument must not be
        // null.
        const QString Loc = *ALocation ? QStringLiteral(" location=\"%1\"").arg(QLatin1String(ALocation)) : QString();
        return QStringLiteral("<barline%1>%2</barline>").arg(Loc, AInner);
    };
    const auto Style = [](const char* AStyle) { return QStringLiteral("<bar-style>%1</bar-style>").arg(QLatin1String(AStyle)); };
    const QString Forward = QStringLiteral("<repeat direction=\"forward\"/>");
    const QString Backward = QStringLiteral("<repeat direction=\"backward\"/>");
    const auto Ending = [](const char* ANumber, const char* AType) {
        return QStringLiteral("<ending number=\"%1\" type=\"%2\"/>").arg(QLatin1String(ANumber), QLatin1String(AType));
    };
    // A heavy style alone gives 2, and with a repeat 3. A repeat without a style also gives 3 on
    // the right, but an explicit regular style keeps 0. A volta text gets a dot after each number,
    // "1, 2" becoming "1.2.", other characters are dropped, and a stop alone gives no text.
    const TCase Cases[] = {
        {"left forward repeat", Bar("left", Style("heavy-light") + Forward), {}, 3, 0, "", ""},
        {"left light-light", Bar("left", Style("light-light")), {}, 1, 0, "", ""},
        {"left heavy-light", Bar("left", Style("heavy-light")), {}, 2, 0, "", ""},
        {"left dashed", Bar("left", Style("dashed")), {}, 4, 0, "", ""},
        {"left other style", Bar("left", Style("heavy")), {}, 0, 0, "", ""},
        {"right backward repeat", {}, Bar("right", Style("light-heavy") + Backward), 0, 3, "", ""},
        {"right final", {}, Bar("right", Style("light-heavy")), 0, 2, "", ""},
        {"right light-light", {}, Bar("right", Style("light-light")), 0, 1, "", ""},
        {"right dashed", {}, Bar("right", Style("dashed")), 0, 6, "", ""},
        {"right regular with repeat", {}, Bar("right", Style("regular") + Backward), 0, 0, "", ""},
        {"right repeat without style", {}, Bar("right", Backward), 0, 3, "", ""},
        {"right forward without style", {}, Bar("right", Forward), 0, 9, "", ""},
        {"volta start", Bar("left", Ending("1, 2", "start")), {}, 0, 0, "1.2.", ""},
        {"volta stop", {}, Bar("right", Ending("1", "stop")), 0, 0, "", ""},
        {"volta on the right", {}, Bar("right", Ending("3", "start")), 0, 0, "", "3."},
        {"volta number cleaned", Bar("left", Ending("1|&quot; $x", "start")), {}, 0, 0, "1.", ""},
        {"unmarked before and after", Bar("", Forward), Bar("", Style("light-heavy") + Backward), 3, 3, "", ""},
        {"marked right before the note", Bar("right", Style("dashed")), {}, 0, 6, "", ""},
        {"no notes, two barlines", Bar("", Style("light-light")), Bar("", Style("dashed")), 1, 6, "", "", false},
        {"no notes, one barline", Bar("", Style("light-light")), {}, 0, 1, "", "", false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The order matters for barlines without a location: before the note they count as left,
        // after it as right. In a measure without notes a single one counts as right, and of two
        // the first is left and the second right. A stated location wins over the place.
        const QString Body = c.Before + (c.bNote ? Note("C4", 96) : QString()) + c.After;
        const TrecXmlSimpleBuffer b = Read(Score({Measure(Meter44, Body)}));
        ASSERT_EQ(b.GetFirstPartMeasureCount(), 1);
        const TrecXmlSimpleBuffer_Measure_Header& h = b.Parts[0].Measures[0].Header;
        EXPECT_EQ(h.BarlineStyle_Left, c.Left);
        EXPECT_EQ(h.BarlineStyle_Right, c.Right);
        EXPECT_EQ(S(h.FangZiText_Left), c.FangZiLeft);
        EXPECT_EQ(S(h.FangZiText_Right), c.FangZiRight);
    }
}

TEST_F(MusicXmlReaderTest, TempoOfAMeasure)
{
    struct TCase
    {
        const char* Name;
        QString Directions;
        // BeatUnit is in quarters: an eighth is 0.5 and a dotted half is 2 * 1.5 = 3. A tempo from
        // a sound element counts quarters, so its unit is 1.
        float Value, BeatUnit; // 0, 0: the measure states none
    };
    const auto Sound = [](const char* ATempo) {
        return QStringLiteral("<direction><direction-type><words>x</words></direction-type><sound tempo=\"%1\"/></direction>")
            .arg(QLatin1String(ATempo));
    };
    const auto Metronome = [](const char* AUnit, bool bDot, const char* APerMinute) {
        return QStringLiteral("<direction><direction-type><metronome><beat-unit>%1</beat-unit>%2<per-minute>%3</per-minute>"
                              "</metronome></direction-type></direction>")
            .arg(QLatin1String(AUnit), bDot ? QStringLiteral("<beat-unit-dot/>") : QString(), QLatin1String(APerMinute));
    };
    // A metronome mark wins over a sound element even when it comes later, and of two sounds the
    // first is kept. A mark whose per-minute text is no number is passed over, so the sound after
    // it gives 96.
    const TCase Cases[] = {
        {"sound", Sound("90"), 90, 1},
        {"metronome quarter", Metronome("quarter", false, "100"), 100, 1},
        {"metronome eighth", Metronome("eighth", false, "160"), 160, 0.5f},
        {"metronome dotted half", Metronome("half", true, "40"), 40, 3},
        {"metronome whole", Metronome("whole", false, "30"), 30, 1},
        {"metronome beats sound", Sound("144") + Metronome("quarter", false, "72"), 72, 1},
        {"first sound wins", Sound("66") + Sound("77"), 66, 1},
        {"metronome without number", Metronome("quarter", false, "fast") + Sound("96"), 96, 1},
        {"none", {}, 0, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The second measure has no direction, so what its RealTimeInfo shows can only have been
        // carried over from the first.
        const TrecXmlSimpleBuffer b = Read(Score({Measure(Meter44, c.Directions + Note("C4", 96)) + Measure({}, Note("D4", 96), "2")}));
        ASSERT_EQ(b.GetFirstPartMeasureCount(), 2);
        const TrecXmlSimpleBuffer_Measure_Header& h = b.Parts[0].Measures[0].Header;
        EXPECT_FLOAT_EQ(h.Tempo.Value, c.Value);
        EXPECT_FLOAT_EQ(h.Tempo.BeatUnit, c.BeatUnit);
        // The tempo in force carries into the next measure; 120 a quarter when none was stated.
        const TrecXmlTempo& InForce = b.Parts[0].Measures[1].Header.RealTimeInfo.Tempo;
        EXPECT_FLOAT_EQ(InForce.Value, c.Value ? c.Value : 120.0f);
        EXPECT_FLOAT_EQ(InForce.BeatUnit, c.BeatUnit ? c.BeatUnit : 1.0f);
        // The carried tempo must not appear as the measure's own, or a tempo would seem to be
        // stated again in each measure.
        EXPECT_FALSE(b.Parts[0].Measures[1].Header.Tempo.IsValid());
    }
}

// The values in force start over with every part: 24 divisions, C major, 4/4, one staff.
TEST_F(MusicXmlReaderTest, EveryPartStartsFromTheDefaults)
{
    // With 480 per quarter a 3/8 measure is 480 * 4 * 3 / 8 = 720, so the one note fills it.
    const QString First = Measure(QStringLiteral("<divisions>480</divisions><key><fifths>-3</fifths><mode>minor</mode></key>"
                                                 "<time><beats>3</beats><beat-type>8</beat-type></time><staves>2</staves>"),
                                  Note("C4", 720));
    // The second measure of part one and the only measure of part two both have no attributes. The
    // first must show the carried values, the second the defaults, so nothing may pass from one
    // part to the next.
    const TrecXmlSimpleBuffer b = Read(Score({First + Measure({}, Note("C4", 720), "2"), Measure({}, Note("C4", 24))}));
    ASSERT_EQ(b.GetPartsCount(), 2);
    const TrecXmlReadRealTimeInfo& Carried = b.Parts[0].Measures[1].Header.RealTimeInfo;
    EXPECT_EQ(Carried.Divisions, 480);
    EXPECT_EQ(Carried.GetFifths(), -3);
    EXPECT_TRUE(Carried.Key.minor);
    EXPECT_EQ(Carried.GetMeasureFullDivisions(), 720);
    EXPECT_EQ(Carried.Staves, 2);
    EXPECT_EQ(Carried.MeasureIndex, 1);
    // The header's own fields hold only what this measure states. Here that is nothing, so they
    // are 0 or invalid while RealTimeInfo is fully filled.
    const TrecXmlSimpleBuffer_Measure_Header& Second = b.Parts[0].Measures[1].Header;
    EXPECT_EQ(Second.Divisions, 0);
    EXPECT_EQ(Second.Staves, 0);
    EXPECT_FALSE(Second.Key.IsValid());
    EXPECT_FALSE(Second.Meter.IsValid());
    const TrecXmlReadRealTimeInfo& Fresh = b.Parts[1].Measures[0].Header.RealTimeInfo;
    EXPECT_EQ(Fresh.PartIndex, 1);
    EXPECT_EQ(Fresh.Divisions, 24);
    EXPECT_EQ(Fresh.GetFifths(), 0);
    EXPECT_EQ(Fresh.GetMeasureFullDivisions(), 96);
    EXPECT_EQ(Fresh.Staves, 1);
    EXPECT_FLOAT_EQ(Fresh.Tempo.GetBPM(), 120.0f);
}

TEST_F(MusicXmlReaderTest, ScoreHead)
{
    // The work title is present but empty, so the movement title has to take its place. Of the two
    // creators only the one of type composer may be used, although the lyricist comes first.
    const QString Head = QStringLiteral(
        "<work><work-title></work-title></work><movement-title>Moved</movement-title>"
        "<identification><creator type=\"lyricist\">L</creator><creator type=\"composer\">C. Omposer</creator>"
        "<encoding><software>Writer 2</software><encoding-date>2025-05-06</encoding-date></encoding></identification>");
    const TrecXmlSimpleBuffer b = Read(Score({Measure(Meter44, Note("C4", 96)), Measure(Meter44, Note("C4", 96))}, Head));
    EXPECT_EQ(S(b.Header.Title), "Moved");
    EXPECT_EQ(S(b.Header.Composer), "C. Omposer");
    EXPECT_EQ(S(b.Header.EncodingSoftware), "Writer 2");
    EXPECT_EQ(S(b.Header.EncodingDate), "2025-05-06");
    EXPECT_EQ(b.Header.PartNames, QStringList({QStringLiteral("P1"), QStringLiteral("P2")}));
    // Now both titles have text, and the work title wins.
    const TrecXmlSimpleBuffer t = Read(Score({Measure(Meter44, Note("C4", 96))}, "<work><work-title>Work</work-title></work><movement-title>M</movement-title>"));
    EXPECT_EQ(S(t.Header.Title), "Work");
}

struct TZipEntry
{
    const char* Name;
    QByteArray Data;
};

// Writes the entries in the order given, which matters to the test below, where the first usable
// score entry is taken. Returns false when the archive cannot be opened, filled or written.
bool WriteZip(const QString& APath, const QList<TZipEntry>& AEntries)
{
    int Err = 0;
    zip_t* z = zip_open(QFile::encodeName(APath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &Err);
    if (!z)
        return false;
    for (const TZipEntry& e : AEntries)
    {
        // The last argument 0 means libzip neither copies nor frees the bytes. It reads them only
        // in zip_close(), so AEntries has to live until then.
        zip_source_t* s = zip_source_buffer(z, e.Data.constData(), zip_uint64_t(e.Data.size()), 0);
        if (!s || zip_file_add(z, e.Name, s, ZIP_FL_ENC_UTF_8) < 0)
        {
            // The archive takes over the source only when adding succeeds, so it must be freed
            // here after a failure; a null source is accepted. zip_discard() then drops the
            // archive without writing a file.
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    // The file is really written here, so a failure to read the sources or to write to disk shows
    // up only in this result.
    return zip_close(z) == 0;
}

TEST_F(MusicXmlReaderTest, CompressedFilesTakeTheFirstScoreEntryOutsideMetaInf)
{
    // The container is itself an ".xml" entry and stands first in the archive, so a search by
    // extension alone would take it for the score.
    const QByteArray Container = "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"scores/Song.MusicXML\"/>"
                                 "</rootfiles></container>";
    const auto Titled = [](const char* ATitle) {
        return Score({Measure(Meter44, Note("C4", 96))}, QStringLiteral("<work><work-title>%1</work-title></work>").arg(QLatin1String(ATitle)))
            .toUtf8();
    };
    // The mixed case is part of the cases: ".MXL" must count as an archive, ".XML" and ".MusicXML"
    // as score entries, and "meta-inf" as the folder to skip. "notes.txt" comes first but is no
    // score.
    struct TCase
    {
        const char* Name;
        const char* FileName;
        QList<TZipEntry> Entries;
        const char* Title; // null: refused
    } Cases[] = {
        {"subfolder", "a.mxl", {{"META-INF/container.xml", Container}, {"scores/Song.MusicXML", Titled("Sub")}}, "Sub"},
        {"first of two", "b.MXL", {{"notes.txt", "text"}, {"one.XML", Titled("One")}, {"two.xml", Titled("Two")}}, "One"},
        {"meta-inf only", "c.mxl", {{"META-INF/container.xml", Container}, {"meta-inf/score.musicxml", Titled("Hidden")}}, nullptr},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const QString Path = Dir.filePath(QLatin1String(c.FileName));
        ASSERT_TRUE(WriteZip(Path, c.Entries));
        TrecXmlSimpleBuffer b;
        QString Reason;
        const bool bRead = LoadMusicXmlFileToBuffer(Path, Options(), b, &Reason);
        EXPECT_EQ(bRead, c.Title != nullptr) << S(Reason);
        // A refused archive must leave the title empty and, below, no measures.
        EXPECT_EQ(S(b.Header.Title), c.Title ? c.Title : "");
        EXPECT_EQ(b.GetFirstPartMeasureCount(), c.Title ? 1 : 0);
    }
}

TEST_F(MusicXmlReaderTest, TheByteOrderMarkChoosesTheEncoding)
{
    // Score() always writes a declaration that says UTF-8. In the two UTF-16 cases that
    // declaration disagrees with the bytes, so the text can only come out right if the mark
    // decides.
    const QString Text = Score({Measure(Meter44, Note("C4", 96, "<lyric><text>星</text></lyric>"))}, "<work><work-title>小星星 ♪</work-title></work>");
    const auto Encode = [&Text](QStringConverter::Encoding AEnc, bool bBom) {
        QStringEncoder e(AEnc, bBom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        // encode() returns an object that converts later and refers to the encoder. Building the
        // QByteArray here does the work while the local encoder still exists.
        return QByteArray(e.encode(Text));
    };
    struct TCase
    {
        const char* Name;
        QByteArray Bytes;
    } Cases[] = {
        {"UTF-16 BE", Encode(QStringConverter::Utf16BE, true)},
        {"UTF-16 LE", Encode(QStringConverter::Utf16LE, true)},
        {"UTF-8 with mark", Encode(QStringConverter::Utf8, true)},
        {"UTF-8", Encode(QStringConverter::Utf8, false)},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecXmlSimpleBuffer b;
        QString Reason;
        ASSERT_TRUE(LoadMusicXmlFileToBuffer(Write(c.Bytes), Options(), b, &Reason)) << S(Reason);
        EXPECT_EQ(S(b.Header.Title), "小星星 ♪");
        ASSERT_EQ(b.GetFirstPartMeasureCount(), 1);
        EXPECT_EQ(S(b.Parts[0].Measures[0].MainNotes[0].FindLyric(1)), "星");
    }
}

// A ".xml" file gets its split barlines joined, and the older producer's pitches corrected.
TEST_F(MusicXmlReaderTest, OlderXmlFilesAreRepaired)
{
    const auto Text = [](const char* ARoot, const char* ASoftware) {
        // The line breaks matter: each barline is spread over several lines, and the left side has
        // two of them, one with the volta and one with the repeat. All six texts go in with a
        // single call.
        return QStringLiteral("<?xml version=\"1.0\"?>\n%1\n%2<part-list><score-part id=\"P1\"><part-name>A</part-name></score-part></part-list>\n"
                              "<part id=\"P1\">\n<measure number=\"1\">\n"
                              "<barline location=\"left\">\n<ending number=\"1\" type=\"start\"/>\n</barline>\n"
                              "  <barline>\n<repeat direction=\"forward\"/>\n</barline>\n"
                              "<attributes><divisions>24</divisions><key><fifths>1</fifths></key></attributes>\n"
                              "%3%4%5%6"
                              "  <barline location=\"right\"/>\n"
                              "</measure>\n</part>\n</score-partwise>\n")
            .arg(QLatin1String(ARoot), QLatin1String(ASoftware), Note("C4", 24) + u'\n', Note("F4", 24) + u'\n',
                 Note("G4", 24) + u'\n', Note("B3", 24) + u'\n');
    };
    // The old style needs three things together: an ".xml" name in any case, no version on the
    // root and no software entry. C4 then becomes 60 + 12 = 72, and F4 becomes 65 + 12 + 1 = 78,
    // with the sharp of the key; G4 and B3 stay. Joining the barlines depends on the extension
    // alone, so both "new.xml" cases have left code 3 and the ".musicxml" case has 0.
    struct TCase
    {
        const char* Name;
        QString Text;
        const char* FileName;
        bool bOldStyle;
        const char* Notes;
        int Left;
    } Cases[] = {
        {"older producer", Text("<score-partwise>", ""), "old.xml", true, "72@0+24 78@24+24 67@48+24 59@72+24", 3},
        {"upper-case extension", Text("<score-partwise>", ""), "old.XML", true, "72@0+24 78@24+24 67@48+24 59@72+24", 3},
        {"with software", Text("<score-partwise>", "<identification><encoding><software>S</software></encoding></identification>"),
         "new.xml", false, "60@0+24 65@24+24 67@48+24 59@72+24", 3},
        {"with version", Text("<score-partwise version=\"2.0\">", ""), "new.xml", false, "60@0+24 65@24+24 67@48+24 59@72+24", 3},
        {"other extension", Text("<score-partwise>", ""), "old.musicxml", false, "60@0+24 65@24+24 67@48+24 59@72+24", 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TrecXmlSimpleBuffer b = Read(c.Text, Options(), QLatin1String(c.FileName));
        // The function takes no argument, so it has to be asked right after the read it is about,
        // before the next case loads another file.
        EXPECT_EQ(XmlRead_IsOldStyleXmlFile(), c.bOldStyle);
        ASSERT_EQ(b.GetFirstPartMeasureCount(), 1);
        const TrecXmlSimpleBuffer_Measure& m = b.Parts[0].Measures[0];
        EXPECT_EQ(S(Describe(m.MainNotes)), c.Notes);
        EXPECT_EQ(m.Header.BarlineStyle_Left, c.Left);
        EXPECT_EQ(S(m.Header.FangZiText_Left), "1.");
    }
}

#ifdef SOVERSE_ALLOCATION_HOOK
// Atomic because the hook runs in whichever thread allocates.
std::atomic<std::size_t> LargestAllocation{0};
// Keeps allocations made outside the measured action, such as those of the test framework, out of
// the maximum.
std::atomic<bool> bWatching{false};

// Called for every allocation once installed. It must not allocate anything itself, since that
// would call it again.
void OnMalloc(const volatile void*, std::size_t ASize)
{
    if (bWatching.load(std::memory_order_relaxed))
    {
        std::size_t Old = LargestAllocation.load(std::memory_order_relaxed);
        // A failed exchange loads the present maximum into Old, so the loop ends either when ASize
        // is stored or when another thread has stored something at least as large.
        while (ASize > Old && !LargestAllocation.compare_exchange_weak(Old, ASize))
        {
        }
    }
}

// Frees are of no interest, because the largest single request is measured and not the memory in
// use.
void OnFree(const volatile void*) {}
#endif

// The largest single allocation while AAction runs, 0 where it cannot be watched.
template <class F> std::size_t LargestAllocationOf(F AAction)
{
#ifdef SOVERSE_ALLOCATION_HOOK
    // Each action type makes its own copy of this function with its own bInstalled, so the hook
    // may be installed more than once. That does no harm to the result, since the same size seen
    // twice gives the same maximum. If installing fails, watching stays off and the result is 0.
    static const bool bInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    // The reset comes before watching starts, so a value from an earlier run cannot carry over.
    LargestAllocation = 0;
    bWatching = bInstalled;
    AAction();
    bWatching = false;
    return LargestAllocation;
#else
    AAction();
    return 0;
#endif
}

// Files that cannot be read: false, an empty buffer and a reason.
TEST_F(MusicXmlReaderTest, UnreadableFilesAreRefused)
{
    namespace L = ZvkMusicXmlReadLimits;
    const QString Attr = QStringLiteral("<divisions>24</divisions><time><beats>%1</beats><beat-type>%2</beat-type></time>");
    // Each step is exactly MaxDuration long, so five in a row test how far the position may move
    // and not just the length of one step.
    const QString Forward = QStringLiteral("<forward><duration>%1</duration></forward>").arg(L::MaxDuration);
    QString Deep = QStringLiteral("<score-partwise>");
    // The loop runs MaxXmlDepth + 1 times, so together with the root the nesting goes past the
    // limit; no tag is closed.
    for (int i = 0; i <= L::MaxXmlDepth; ++i)
        Deep += QStringLiteral("<a>");
    // Replacing "24" in a note reaches only its duration, as pitch and octave do not contain it.
    // The durations tried include one beyond 32 bits and the lowest 32-bit value, whose negation
    // does not fit in an int.
    struct TCase
    {
        const char* Name;
        QByteArray Bytes;
        const char* FileName = "bad.musicxml";
    } Cases[] = {
        {"a 2,000,000,000/4 measure", Score({Measure(Attr.arg(2000000000).arg(4), Note("C4", 24))}).toUtf8()},
        {"a huge beat type", Score({Measure(Attr.arg(4).arg(1 << 20), Note("C4", 24))}).toUtf8()},
        {"huge divisions", Score({Measure("<divisions>1000000000</divisions>", Note("C4", 24))}).toUtf8()},
        {"a huge duration", Score({Measure(Meter44, Note("C4", 24).replace("24", "99999999999"))}).toUtf8()},
        {"a negative huge duration", Score({Measure(Meter44, Note("C4", 24).replace("24", "-2147483648"))}).toUtf8()},
        {"octave 12", Score({Measure(Meter44, Note("C4", 24).replace("<octave>4", "<octave>12"))}).toUtf8()},
        {"alter 40", Score({Measure(Meter44, Note("C#4", 24).replace("<alter>1", "<alter>40"))}).toUtf8()},
        {"staves 1000", Score({Measure(Meter44 + "<staves>1000</staves>", Note("C4", 24))}).toUtf8()},
        {"tempo 1e30", Score({Measure(Meter44, "<direction><sound tempo=\"1e30\"/></direction>" + Note("C4", 24))}).toUtf8()},
        {"forwards past the measure", Score({Measure(Meter44, Forward + Forward + Forward + Forward + Forward + Note("C4", 24))}).toUtf8()},
        {"malformed", "<?xml version=\"1.0\"?><score-partwise><part-list></score-partwise>"},
        {"undeclared entity", Score({Measure(Meter44, Note("C4", 24))}, "<work><work-title>&xxe;</work-title></work>").toUtf8()},
        {"no score-partwise", "<?xml version=\"1.0\"?><score-timewise version=\"4.0\"/>"},
        {"nested too deep", Deep.toUtf8()},
        {"empty", ""},
        {"not an archive", "plain text", "bad.mxl"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const QString Path = Write(c.Bytes, QLatin1String(c.FileName));
        TrecXmlSimpleBuffer b;
        // The buffer is filled beforehand, so the checks after the call show that a failed load
        // clears it and does not merely leave it alone.
        b.Header.Title = QStringLiteral("left over");
        b.Parts.resize(1);
        QString Reason;
        // Starts as true, so the check below can only pass if the action ran and returned false.
        bool bRead = true;
        // Gap filling is on, so a measure of two billion beats would have to be filled with rests
        // if its meter were accepted. No single allocation may reach 8 * 1,048,576 bytes.
        EXPECT_LT(LargestAllocationOf([&] { bRead = LoadMusicXmlFileToBuffer(Path, Options(srmAuto, true), b, &Reason); }),
                  std::size_t(8 << 20));
        EXPECT_FALSE(bRead);
        EXPECT_FALSE(Reason.isEmpty());
        EXPECT_TRUE(b.Header.Title.isEmpty());
        EXPECT_EQ(b.GetPartsCount(), 0);
        QStringList Lines, Names;
        QString Info;
        // The info call has to refuse the same files as the full load.
        EXPECT_FALSE(LoadMusicXmlFileInfo(Path, Lines, Names, Info));
    }
    TrecXmlSimpleBuffer b;
    QString Reason;
    // A file that does not exist must fail in the same way, with a reason for the user.
    EXPECT_FALSE(LoadMusicXmlFileToBuffer(Dir.filePath(QStringLiteral("missing.musicxml")), Options(), b, &Reason));
    EXPECT_FALSE(Reason.isEmpty());
}

// Bytes of a long run of blanks, made as the archive asks for them.
struct TBlankSource
{
    // The number of bytes to deliver and, in Done, how many were delivered since the last open.
    // The content is never held in memory as a whole.
    zip_uint64_t Size = 0;
    zip_uint64_t Done = 0;
    zip_error_t Error{};

    // The function libzip calls for each step of reading the source; AState is the TBlankSource
    // given to zip_source_function().
    static zip_int64_t Callback(void* AState, void* AData, zip_uint64_t ALength, zip_source_cmd_t ACmd)
    {
        auto* s = static_cast<TBlankSource*>(AState);
        switch (ACmd)
        {
        case ZIP_SOURCE_OPEN:
            // Opening starts from the beginning again, so the source can be read more than once.
            s->Done = 0;
            return 0;
        case ZIP_SOURCE_READ:
        {
            // Never more than the buffer takes or than is left. Once everything is delivered n is
            // 0, which tells libzip that the data has ended.
            const zip_uint64_t n = std::min(ALength, s->Size - s->Done);
            std::memset(AData, ' ', n);
            s->Done += n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT:
        {
            auto* st = static_cast<zip_stat_t*>(AData);
            zip_stat_init(st);
            st->size = s->Size;
            // Only the size is known, so only its flag is set; libzip ignores the fields whose
            // flags are missing.
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            // Error is zeroed at the start and no step changes it, so this reports "no error".
            return zip_error_to_data(&s->Error, AData, ALength);
        case ZIP_SOURCE_FREE:
            // Nothing to release, because the object belongs to the test and not to libzip.
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The list of commands ends with -1. Seeking is not in it, so the source is only read
            // from front to back.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
        }
    }
};

// An archive whose score entry unpacks past the size limit is refused before it is unpacked.
TEST_F(MusicXmlReaderTest, AnArchiveUnpackingPastTheLimitIsRefused)
{
    const QString Path = Dir.filePath(QStringLiteral("bomb.mxl"));
    // Declared outside the block below because libzip reads from it during zip_close(), so it has
    // to outlive the archive handle.
    TBlankSource Blanks;
    // One byte past the limit, the smallest size that has to be refused.
    Blanks.Size = zip_uint64_t(ZvkMusicXmlReadLimits::MaxTextBytes) + 1;
    {
        int Err = 0;
        zip_t* z = zip_open(QFile::encodeName(Path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &Err);
        ASSERT_TRUE(z);
        zip_source_t* s = zip_source_function(z, &TBlankSource::Callback, &Blanks);
        ASSERT_TRUE(s);
        ASSERT_GE(zip_file_add(z, "score.xml", s, 0), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    // Equal bytes pack very well, so the file on disk stays below 1,048,576 bytes; its own size
    // gives no ground for refusing it.
    EXPECT_LT(QFileInfo(Path).size(), 1 << 20);
    TrecXmlSimpleBuffer b;
    QString Reason;
    bool bRead = true;
    EXPECT_LT(LargestAllocationOf([&] { bRead = LoadMusicXmlFileToBuffer(Path, Options(), b, &Reason); }), std::size_t(1 << 20));
    EXPECT_FALSE(bRead);
    // The reason has to speak of bytes, which shows that the size was the cause and not, for
    // example, the blanks failing to parse as XML.
    EXPECT_TRUE(Reason.contains(QLatin1String("bytes"))) << S(Reason);
}

} // namespace
