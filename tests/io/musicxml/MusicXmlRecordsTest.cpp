/*
 * Checks the records that turn numbered scale degrees, keys, durations, tuplets, bar lines and
 * rests into MusicXML text, plus the text escaping and the final reordering of a note's children.
 * Each test builds small value records, calls their conversion and compares the result with a
 * literal, mostly from a table of cases, so spacing and "\r\n" breaks count as part of the
 * expected output. Durations are counted at 480 divisions to a quarter note throughout. Two tests
 * touch state that outlives a record: the current key, and the process locale, which is put back
 * at the end of its test.
 */
#include "io/musicxml/TrecJianPuKey.h"
#include "io/musicxml/TrecJianPuPitch.h"
#include "io/musicxml/TrecXmlTuplet.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_LeftBarline.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_RightBarline.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Duration.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Full_Detail_JianPu.h"
#include "io/musicxml/ZvkMusicXmlReorder.h"
#include "io/musicxml/ZvkMusicXmlText.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

namespace {

// Spells a pitch as step, accidentals and octave, so a table row can state it in one word: step F,
// alter 1, octave 4 gives "F#4".
QString PitchName(const TrecXmlPitch& p)
{
    if (!p.IsValid())
        return QStringLiteral("-");
    // The accidental is repeated once per semitone, so an alter of 2 gives "##". An alter of 0
    // takes the second branch and yields an empty string.
    return QString(p.Step) + (p.Alter > 0 ? QString(p.Alter, QLatin1Char('#')) : QString(-p.Alter, QLatin1Char('b'))) +
           QString::number(p.Octave);
}

// Fifths are positive for sharps and negative for flats. Names that would need more than seven
// accidentals expect their enharmonic twin: "#D" would be 9 sharps, and 9 - 12 = -3, the same as
// "bE". "#C" and "bC" stay at 7 and -7. An empty or unknown name expects 0.
TEST(MusicXmlRecordsTest, KeyNamesGiveTheirFifths)
{
    const struct
    {
        const char* Name;
        int Fifths;
    } Cases[] = {{"C", 0},   {"#C", 7},  {"bC", -7}, {"bD", -5}, {"D", 2},  {"#D", -3}, {"bE", -3},
                 {"E", 4},   {"bF", 4},  {"#E", -1}, {"F", -1},  {"#F", 6}, {"bG", -6}, {"G", 1},
                 {"#G", -4}, {"bA", -4}, {"A", 3},   {"#A", -2}, {"bB", -2}, {"B", 5},  {"#B", 0},
                 {"", 0},    {"H", 0},   {"c", 0}};
    for (const auto& c : Cases)
        EXPECT_EQ(TrecJianPuKey{QString::fromLatin1(c.Name)}.ToXmlKey(), c.Fifths) << c.Name;
}

// Digit 1 lies between Bb3 and A4, so "A" starts at A4 but "bB" drops to Bb3. The octave number
// follows the written letter, not the sound: degree 4 of "bG" is Cb5 although it sounds as B4. An
// unknown key reads as C, and digits outside 1 to 7 give an invalid pitch, shown as "-".
TEST(MusicXmlRecordsTest, ScaleDegreesBecomePitchesInEveryKey)
{
    // Digit 1 of every key row, then whole rows where the octave turns inside the row.
    const struct
    {
        const char* Key;
        int Digit;
        const char* Pitch;
    } Cases[] = {
        {"C", 1, "C4"},   {"#B", 1, "C4"},  {"#C", 1, "C#4"}, {"bC", 1, "Cb4"}, {"bD", 1, "Db4"},
        {"D", 1, "D4"},   {"#D", 1, "Eb4"}, {"bE", 1, "Eb4"}, {"E", 1, "E4"},   {"bF", 1, "E4"},
        {"F", 1, "F4"},   {"#E", 1, "F4"},  {"#F", 1, "F#4"}, {"bG", 1, "Gb4"}, {"G", 1, "G4"},
        {"#G", 1, "Ab4"}, {"bA", 1, "Ab4"}, {"A", 1, "A4"},   {"#A", 1, "Bb3"}, {"bB", 1, "Bb3"},
        {"B", 1, "B3"},   {"nonsense", 1, "C4"},
        {"bD", 7, "C5"},  {"D", 3, "F#4"},  {"D", 7, "C#5"},  {"bG", 4, "Cb5"}, {"bG", 7, "F5"},
        {"G", 7, "F#5"},  {"bB", 2, "C4"},  {"bB", 4, "Eb4"}, {"B", 7, "A#4"},  {"#F", 7, "E#5"},
        {"C", 0, "-"},    {"C", 8, "-"},    {"C", -1, "-"},
    };
    for (const auto& c : Cases)
    {
        // Members in order: scale digit, accidental code, octave shift. The last two stay 0 here
        // so that only the key decides the result.
        const TrecJianPuPitch p{c.Digit, 0, 0};
        EXPECT_EQ(PitchName(p.ToXmlPitch(TrecJianPuKey{QString::fromLatin1(c.Key)})), QString::fromLatin1(c.Pitch))
            << c.Key << " " << c.Digit;
    }
}

// The accidental code is added to what the key already gives: 1 raises, 2 lowers, 3 leaves the
// key's pitch. In "D", digit 3 is F#4; a sharp and two octaves up make it step F, alter 2, octave
// 6. An alter of 0 writes no alter element. Digit 0 writes a rest whatever its accidental or
// octave, and a negative digit writes nothing.
TEST(MusicXmlRecordsTest, AccidentalsAndOctaveDotsMoveTheKeysPitch)
{
    const struct
    {
        const char* Key;
        TrecJianPuPitch Pitch;
        const char* Written;
    } Cases[] = {
        {"bB", {1, 0, 0}, "        <pitch> <step>B</step> <alter>-1</alter> <octave>3</octave> </pitch>"},
        {"bB", {1, 1, 0}, "        <pitch> <step>B</step> <octave>3</octave> </pitch>"},       // sharp cancels the flat
        {"D", {3, 1, 2}, "        <pitch> <step>F</step> <alter>2</alter> <octave>6</octave> </pitch>"},
        {"C", {4, 2, -1}, "        <pitch> <step>F</step> <alter>-1</alter> <octave>3</octave> </pitch>"},
        {"F", {4, 3, 0}, "        <pitch> <step>B</step> <alter>-1</alter> <octave>4</octave> </pitch>"}, // natural: as the key
        {"G", {5, 0, -2}, "        <pitch> <step>D</step> <octave>3</octave> </pitch>"},
        {"G", {0, 1, 1}, "        <rest/>"},
        {"G", {-1, 0, 0}, ""},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(c.Pitch.ToXml(TrecJianPuKey{QString::fromLatin1(c.Key)}), QString::fromUtf8(c.Written)) << c.Key;

    // Pitches follow the current key.
    TrecJianPuKey::SetCurrKey(QStringLiteral("A"));
    EXPECT_EQ(PitchName(TrecJianPuPitch{3, 0, 0}.ToXmlPitch_UseCurrKey()), QStringLiteral("C#5"));
    // Also leaves C as the current key for whatever runs afterwards in this process.
    TrecJianPuKey::SetCurrKey(QStringLiteral("C"));
    EXPECT_EQ(PitchName(TrecJianPuPitch{3, 0, 0}.ToXmlPitch_UseCurrKey()), QStringLiteral("E4"));
}

TEST(MusicXmlRecordsTest, DurationsMatchWrittenValuesWithinTheirTolerance)
{
    const struct
    {
        float Quarters;
        int Divisions;
        // Runs from the type name to the end of the output. Without dots the space after the
        // closing tag remains and is part of the comparison.
        const char* TypeLine;
    } Cases[] = {
        {0.0625f, 30, "64th</type> "},
        {0.066f, 30, "64th</type> "},
        {0.1875f, 90, "32nd</type> <dot/>"},
        {0.4375f, 210, "16th</type> <dot/> <dot/>"},
        {0.5f, 240, "eighth</type> "},
        {0.9375f, 450, "eighth</type> <dot/> <dot/> <dot/>"},
        {0.941f, 450, "eighth</type> <dot/> <dot/> <dot/>"},
        {1.0f, 480, "quarter</type> "},
        {1.495f, 720, "quarter</type> <dot/>"},
        {1.875f, 900, "quarter</type> <dot/> <dot/> <dot/>"},
        {3.0f, 1440, "half</type> <dot/>"},
        {3.992f, 1920, "whole</type> "},
        // Beyond the tolerance of every written value: a quarter.
        {1.48f, 480, "quarter</type> "},
        {0.08f, 480, "quarter</type> "},
        {2.5f, 480, "quarter</type> "},
        {6.0f, 480, "quarter</type> "},
    };
    for (const auto& c : Cases)
    {
        const TrecZvkMusicXmlNote_Duration d{c.Quarters};
        EXPECT_EQ(d.ToXml(), QStringLiteral("        <duration>%1</duration>\r\n        <voice>1</voice>\r\n"
                                            "        <type>%2")
                                 .arg(c.Divisions)
                                 .arg(QString::fromLatin1(c.TypeLine)))
            << c.Quarters;
    }
}

// Actual and normal counts are in units of the tuplet's basic note value: a quarter plus an eighth
// in one quarter is three eighths in the time of two, so 3 and 2. The ratio is not reduced, since
// six sixteenths expect 6 and 4.
TEST(MusicXmlRecordsTest, TupletNotesTakeTheirDurationsFromTheScore)
{
    // Each case: the written values and the duration the score gives the whole tuplet (quarter
    // notes, shared out as the written values are), then what every note writes.
    const struct
    {
        QList<float> Written;
        float Total;
        // Divisions for each note in turn. For nine sixteenths in a half, 960 / 9 rounds to 107;
        // eight of them take 856, leaving 104 for the last.
        QList<int> Divisions;
        QStringList Types;
        int Actual, Normal;
    } Cases[] = {
        {{0.5f, 0.5f, 0.5f}, 1, {160, 160, 160}, {"eighth", "eighth", "eighth"}, 3, 2},
        {{1, 1, 1}, 2, {320, 320, 320}, {"quarter", "quarter", "quarter"}, 3, 2},
        {{0.25f, 0.25f, 0.25f}, 0.5f, {80, 80, 80}, {"16th", "16th", "16th"}, 3, 2},
        {{1, 0.5f}, 1, {320, 160}, {"quarter", "eighth"}, 3, 2},
        {{0.5f, 1}, 1, {160, 320}, {"eighth", "quarter"}, 3, 2},
        // a triplet of 32nds lasts a 16th
        {{0.125f, 0.125f, 0.125f}, 0.25f, {40, 40, 40}, {"32nd", "32nd", "32nd"}, 3, 2},
        // five eighths in a half, five and six sixteenths in a quarter
        {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 2, {192, 192, 192, 192, 192}, QStringList(5, "eighth"), 5, 4},
        {{0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 1, {96, 96, 96, 96, 96}, QStringList(5, "16th"), 5, 4},
        {QList<float>(6, 0.25f), 1, {80, 80, 80, 80, 80, 80}, QStringList(6, "16th"), 6, 4},
        // nine sixteenths in a half: 107 rounded, the last note takes what is left
        {QList<float>(9, 0.25f), 2, {107, 107, 107, 107, 107, 107, 107, 107, 104}, QStringList(9, "16th"), 9, 8},
        // four underlines are 64ths, never a normal count of 0
        {{0.0625f, 0.0625f, 0.0625f}, 0.125f, {20, 20, 20}, {"64th", "64th", "64th"}, 3, 2},
    };
    for (const auto& c : Cases)
    {
        float Sum = 0;
        for (float w : c.Written)
            Sum += w;
        QList<float> Real;
        // Shares the total in proportion to the written values: {1, 0.5} with total 1 has sum 1.5,
        // giving 2/3 and 1/3 of a quarter, or 320 and 160 divisions.
        for (float w : c.Written)
            Real << w * c.Total / Sum;
        // Derived from the first note only and capped at 2, so the 32nd and 64th rows pass 2 as
        // well and still expect their own type names.
        const int Underlines = c.Written[0] >= 1 ? 0 : c.Written[0] >= 0.5f ? 1 : 2;
        const QList<TrecXmlTuplet> Notes = TrecXmlTuplet::OfSymbols(c.Written, Real, Underlines);
        // Must stop the test on a mismatch, because the loop below indexes the expected lists by
        // the position in Notes.
        ASSERT_EQ(Notes.size(), c.Written.size());
        int Sum480 = 0;
        for (qsizetype k = 0; k < Notes.size(); ++k)
        {
            const TrecXmlTupletInfo i = Notes[k].GetInfo();
            const std::string Where = std::to_string(c.Written.size()) + " x " + std::to_string(c.Written[0]) + " @" +
                                      std::to_string(k);
            EXPECT_EQ(i.DV_PerNote_Division, c.Divisions[k]) << Where;
            EXPECT_EQ(i.sDVType, c.Types[k]) << Where;
            EXPECT_EQ(i.actual_notes, c.Actual) << Where;
            EXPECT_EQ(i.normal_notes, c.Normal) << Where;
            // The first note opens the tuplet bracket and the last closes it; notes between them
            // carry an empty type.
            const bool bFirst = k == 0, bLast = k + 1 == Notes.size();
            EXPECT_EQ(i.sTupletType, bFirst ? "start" : bLast ? "stop" : "") << Where;
            Sum480 += i.DV_PerNote_Division;
        }
        // Rounding each note separately could drift: nine times 107 is 963, not 960. The sum must
        // match exactly or the notes after the tuplet would shift in the measure.
        EXPECT_EQ(Sum480, qRound(c.Total * 480)) << "a tuplet sums to its duration";
    }
    EXPECT_EQ(TrecXmlTuplet().GetInfo().actual_notes, 0);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the commas inside the braces.
    EXPECT_FALSE((TrecXmlTuplet{xstBegin, 0, 1}.IsValid()));
    EXPECT_TRUE(TrecXmlTuplet::OfSymbols({}, {}, 1).isEmpty());
}

// Left and right mirror each other, with the heavy line on the outer side. Styles 2 and 3 share
// the same bar-style, and only 3 adds a repeat, forward on the left and backward on the right.
// Codes without a style of their own, such as 4 and 7, fall back to regular, while -1 gives none.
TEST(MusicXmlRecordsTest, BarlinesByStyleCode)
{
    const struct
    {
        int Style;
        const char* Left;
        const char* Right;
    } Cases[] = {
        {1, "light-light", "light-light"},
        {2, "heavy-light", "light-heavy"},
        {3, "heavy-light", "light-heavy"},
        {-1, "none", "none"},
        {4, "regular", "regular"},
        {7, "regular", "regular"},
    };
    for (const auto& c : Cases)
    {
        // Stays empty for the other styles, so the second placeholder in the expected text
        // vanishes together with its line break.
        const QString Repeat = c.Style == 3 ? QStringLiteral("\r\n        <repeat direction=\"%1\"/>") : QString();
        EXPECT_EQ((TrecZvkMusicXmlMeasure_LeftBarline{c.Style, {}, {}}.ToXml()),
                  QStringLiteral("      <barline location=\"left\">\r\n        <bar-style>%1</bar-style>%2\r\n"
                                 "      </barline>")
                      .arg(QString::fromLatin1(c.Left), Repeat.arg(QStringLiteral("forward"))))
            << c.Style;
        EXPECT_EQ((TrecZvkMusicXmlMeasure_RightBarline{c.Style, {}, {}}.ToXml()),
                  QStringLiteral("      <barline location=\"right\">\r\n        <bar-style>%1</bar-style>%2\r\n"
                                 "      </barline>")
                      .arg(QString::fromLatin1(c.Right), Repeat.arg(QStringLiteral("backward"))))
            << c.Style;
    }
    // A plain bar line says nothing unless it starts a volta; a volta's label is escaped.
    EXPECT_EQ((TrecZvkMusicXmlMeasure_LeftBarline{0, {}, {}}.ToXml()), QString());
    EXPECT_TRUE((TrecZvkMusicXmlMeasure_RightBarline{0, {}, {}}.IsNormalStyle()));
    // The ending must stand between bar-style and repeat, the order the MusicXML schema requires.
    // Volta numbers are joined with commas.
    EXPECT_EQ((TrecZvkMusicXmlMeasure_LeftBarline{3, {1, 2}, QStringLiteral("1.<2>")}.ToXml()),
              QStringLiteral("      <barline location=\"left\">\r\n        <bar-style>heavy-light</bar-style>\r\n"
                             "        <ending number=\"1,2\" type=\"start\">1.&#60;2&#62;</ending>\r\n"
                             "        <repeat direction=\"forward\"/>\r\n      </barline>"));
    // With a volta, style 0 is no longer silent: it writes a regular bar line to carry the ending,
    // of type stop on the right side.
    EXPECT_EQ((TrecZvkMusicXmlMeasure_RightBarline{0, {3}, QStringLiteral("3.")}.ToXml()),
              QStringLiteral("      <barline location=\"right\">\r\n        <bar-style>regular</bar-style>\r\n"
                             "        <ending number=\"3\" type=\"stop\">3.</ending>\r\n      </barline>"));
}

// Were the ampersand replaced last, "<" would first become "&#60;" and then "&#38;#60;", damaging
// the entity just written. Both kinds of quote are replaced too, and text outside ASCII passes
// through unchanged.
TEST(MusicXmlRecordsTest, EscapingReplacesTheAmpersandFirst)
{
    const struct
    {
        const char* Text;
        const char* Escaped;
    } Cases[] = {
        {"Tom & Jerry", "Tom &#38; Jerry"},
        {"&#60;", "&#38;#60;"},  // an entity in the text stays text
        {"<a href=\"x\">'", "&#60;a href=&#34;x&#34;&#62;&#39;"},
        {"歌 & 词", "歌 &#38; 词"},
        {"", ""},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(XmlWrite_EscapeText(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Escaped)) << c.Text;
}

// The length is numerator * 1920 / denominator, 1920 being a whole note: 5/16 gives 5 * 1920 / 16
// = 600. A zero in either part expects the full 1920 instead of an empty measure or a division by
// zero.
TEST(MusicXmlRecordsTest, WholeMeasureRestLastsItsMeter)
{
    const struct
    {
        int FenZi, FenMu, Divisions;
    } Cases[] = {{3, 4, 1440}, {4, 4, 1920}, {6, 8, 1440}, {5, 16, 600}, {7, 8, 1680}, {0, 4, 1920}, {3, 0, 1920}};
    for (const auto& c : Cases)
        EXPECT_EQ(TrecZvkMusicXmlNote_Full_Detail_JianPu::ToXml_WholeMeasureRest(c.FenZi, c.FenMu),
                  QStringLiteral("      <note>\r\n        <rest measure=\"yes\"/>\r\n        <duration>%1</duration>\r\n"
                                 "        <voice>1</voice>\r\n      </note>")
                      .arg(c.Divisions))
            << c.FenZi << "/" << c.FenMu;
}

TEST(MusicXmlRecordsTest, NumbersIgnoreTheLocale)
{
    // A locale with grouping and a decimal comma must not reach the written numbers.
    const char* Old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the storage behind the returned
    // pointer.
    const std::string Saved = Old ? Old : "C";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Returns null and changes nothing where this locale is not installed; the Qt default set
    // above still applies then. With German grouping 1920 would read "1.920".
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_TRUE(TrecZvkMusicXmlNote_Full_Detail_JianPu::ToXml_WholeMeasureRest(4, 4).contains(u"<duration>1920<"));
    EXPECT_TRUE(TrecZvkMusicXmlNote_Duration{3.0f}.ToXml().contains(u"<duration>1440<"));
    EXPECT_EQ((TrecJianPuPitch{1, 0, 0}.ToXml(TrecJianPuKey{QStringLiteral("bB")})),
              QStringLiteral("        <pitch> <step>B</step> <alter>-1</alter> <octave>3</octave> </pitch>"));
    // The checks above are EXPECT, not ASSERT, so a failure still reaches these two lines and the
    // German settings do not leak into other tests.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, Saved.c_str());
}

// Reordering needs one element per entry, so entries are split at both "\r\n" and "\n" first. Tie
// moves up between duration and voice, and beam goes before notations.
TEST(MusicXmlRecordsTest, NoteChildrenAreTidiedIntoSchemaOrder)
{
    // A note as the records write it: tie after type, notations before the beam; a second
    // note already in order; entries of several lines and empty entries.
    QStringList List = {
        QStringLiteral("    <measure number=\"1\">"),
        QStringLiteral("      <note>\r\n        <pitch> <step>C</step> <octave>4</octave> </pitch>"),
        QStringLiteral("        <duration>240</duration>\r\n        <voice>1</voice>\r\n        <type>eighth</type> "),
        QStringLiteral("        <tie type=\"start\"/>\r\n        <notations> <tied type=\"start\" /> </notations>"),
        QStringLiteral("        <beam number=\"1\">begin</beam>"),
        QStringLiteral("        <notations> <slur type=\"start\" number=\"1\" /> </notations>"),
        QString(),
        QStringLiteral("      </note>"),
        QStringLiteral("      <note>\n        <rest/>\n        <duration>240</duration>\n        <voice>1</voice>"),
        QStringLiteral("        <type>eighth</type> \n        <beam number=\"1\">end</beam>\n      </note>"),
        QStringLiteral("        "),
        QStringLiteral("    </measure>"),
    };
    // Rewrites the list in place. The empty entry inside the first note disappears, while the
    // blank entry after the second note and the measure lines stay as they were.
    XmlWrite_ReorderNoteElements(List);
    // The two notations elements keep their relative order and are not merged, and the space after
    // the type element survives the split.
    const QStringList Want = {
        QStringLiteral("    <measure number=\"1\">"),
        QStringLiteral("      <note>"),
        QStringLiteral("        <pitch> <step>C</step> <octave>4</octave> </pitch>"),
        QStringLiteral("        <duration>240</duration>"),
        QStringLiteral("        <tie type=\"start\"/>"),
        QStringLiteral("        <voice>1</voice>"),
        QStringLiteral("        <type>eighth</type> "),
        QStringLiteral("        <beam number=\"1\">begin</beam>"),
        QStringLiteral("        <notations> <tied type=\"start\" /> </notations>"),
        QStringLiteral("        <notations> <slur type=\"start\" number=\"1\" /> </notations>"),
        QStringLiteral("      </note>"),
        QStringLiteral("      <note>"),
        QStringLiteral("        <rest/>"),
        QStringLiteral("        <duration>240</duration>"),
        QStringLiteral("        <voice>1</voice>"),
        QStringLiteral("        <type>eighth</type> "),
        QStringLiteral("        <beam number=\"1\">end</beam>"),
        QStringLiteral("      </note>"),
        QStringLiteral("        "),
        QStringLiteral("    </measure>"),
    };
    EXPECT_EQ(List, Want);
}

} // namespace
