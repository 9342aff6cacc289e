// A read MusicXML score written as document text: pitches, durations, accidentals, barlines,
// voltas, tuplets, rests and verses, and the text compiled back into a score.
#include "document/TZvk4ABCBuffer.h"
#include "io/musicxml/TrecXmlSimpleBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using TNote = TrecXmlSimpleBuffer_Measure_Note;

TNote Pitch(int AMidi, int ADuration, int AAlter = 0)
{
    TNote n;
    n.MidiNote = AMidi;
    n.Alter = AAlter;
    n.Duration = ADuration;
    return n;
}

TNote Rest(int ADuration)
{
    TNote n = Pitch(0, ADuration);
    n.bRest = true;
    return n;
}

// A measure read at 24 divisions a quarter in 4/4 and the key of AFifths.
TrecXmlSimpleBuffer_Measure Measure(int AIndex, const QList<TNote>& ANotes, int AFifths = 0)
{
    TrecXmlSimpleBuffer_Measure m;
    m.Header.RealTimeInfo.InitializeForNewPart(0);
    m.Header.RealTimeInfo.InitializeForNewMeasure(AIndex);
    m.Header.RealTimeInfo.Key.fifths = AFifths;
    int At = 0;
    for (TNote n : ANotes)
    {
        n.AtDivisions = At;
        if (n.IsMainNote())
            At += n.Duration;
        m.MainNotes << n;
    }
    return m;
}

// The note text of a measure, without its barline.
QString Notes(TrecXmlSimpleBuffer_Measure m)
{
    TrecXmlSimpleBuffer_Measure_Note::MeasureAccidentalList_Clear();
    const QString t = m.ToABCText(false).trimmed();
    return t.left(t.lastIndexOf(QLatin1Char(' '))).trimmed();
}

TrecXmlSimpleBuffer Score(const QList<TrecXmlSimpleBuffer_Measure>& AMeasures)
{
    TrecXmlSimpleBuffer b;
    b.Header.Title = QStringLiteral("T");
    b.Header.PartsCount = 1;
    TrecXmlSimpleBuffer_Part p;
    for (const TrecXmlSimpleBuffer_Measure& m : AMeasures)
        p.AddMeasure(m);
    b.AddPart(p);
    return b;
}

// The ".Voice" section's lines and the ".Words" section's lines of a document.
QStringList Section(const QStringList& ALines, const QString& AName)
{
    QStringList r;
    const qsizetype Start = ALines.indexOf(AName);
    for (qsizetype i = Start + 1; Start >= 0 && i < ALines.size() && !ALines[i].startsWith(QLatin1Char('.')); ++i)
        if (!ALines[i].trimmed().isEmpty())
            r << ALines[i];
    return r;
}

TEST(MusicXmlToTextTest, PitchesAreDegreesOfTheKey)
{
    const struct
    {
        int Midi, Alter, Fifths;
        const char* Text;
    } Cases[] = {
        {60, 0, 0, "1"},  {72, 0, 0, "1g"},   {59, 0, 0, "7d"}, {36, 0, 0, "1dd"}, {12, 0, 0, "1dddd"}, {96, 0, 0, "1ggg"}, {11, 0, 0, ""}, {120, 0, 0, ""},
        {77, 0, 1, "b7"}, {65, 0, 1, "b7d"}, // F natural in G major
        {71, 0, -1, "#4"}, // B natural in F major
        {70, 1, 1, "#2"}, // A sharp in G major: the alter is positive
        {70, -1, 0, "b7"}, {66, 1, 0, "#4"}, {63, -1, -3, "1"}, {62, 0, -3, "7d"},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(Pitch(c.Midi, 24, c.Alter).ToABCText_Pitch(c.Fifths), QLatin1String(c.Text))
            << c.Midi << " in " << c.Fifths;
    EXPECT_EQ(Rest(24).ToABCText_Pitch(0), QStringLiteral("0"));
}

TEST(MusicXmlToTextTest, DurationsAreUnderlinesDotsAndDashes)
{
    const struct
    {
        int Duration;
        const char* Note;
        const char* Rest;
    } Cases[] = {{6, "1__", "0__"}, {9, "1__.", "0__."}, {12, "1_", "0_"}, {18, "1_.", "0_."}, {24, "1", "0"},
                 {36, "1.", "0."},  {48, "1-", "00"},    {72, "1--", "000"}, {96, "1---", "0000"}, {120, "1----", "00000"}};
    for (const auto& c : Cases)
    {
        EXPECT_EQ(Pitch(60, c.Duration).ToABCText(0, 24, QString(), QString()), QLatin1String(c.Note)) << c.Duration;
        EXPECT_EQ(Rest(c.Duration).ToABCText(0, 24, QString(), QString()), QLatin1String(c.Rest)) << c.Duration;
    }
}

TEST(MusicXmlToTextTest, AccidentalsAreWrittenWhereTheMeasureNeedsThem)
{
    // Two F sharps and an F natural; the next measure starts again.
    EXPECT_EQ(Notes(Measure(1, {Pitch(66, 24, 1), Pitch(66, 24, 1), Pitch(65, 24), Pitch(66, 24, 1)})),
              QStringLiteral("#4 4 #b4 #4"));
    EXPECT_EQ(Notes(Measure(2, {Pitch(66, 24, 1), Pitch(78, 24, 1), Pitch(77, 24), Pitch(65, 24)})),
              QStringLiteral("#4 #4g #b4g #b4"));
}

TEST(MusicXmlToTextTest, PitchesTheKeyCannotWriteBecomeRestsOfTheirLength)
{
    // An unpitched note (step unknown: MIDI 0), a note below the key's lowest written octave.
    TNote Drum = Pitch(0, 48);
    TNote Low = Pitch(1, 24);
    EXPECT_EQ(Drum.ToABCText(0, 24, QString(), QString()), QStringLiteral("00"));
    EXPECT_EQ(Low.ToABCText(2, 24, QStringLiteral("3"), QStringLiteral("5")), QStringLiteral("0"));
    EXPECT_EQ(Notes(Measure(1, {Pitch(60, 24), Drum, Low})), QStringLiteral("1 00 0"));
    EXPECT_EQ(Notes(Measure(1, {Pitch(60, 24), Pitch(7, 24), Pitch(120, 24)})), QStringLiteral("1 0 0"));
}

TEST(MusicXmlToTextTest, ASingleRestFillsItsMeasure)
{
    EXPECT_EQ(Notes(Measure(1, {Rest(48)})), QStringLiteral("0 0 0 0"));
    // A shorter rest in the first measure is a pickup and stays.
    EXPECT_EQ(Notes(Measure(0, {Rest(24)})), QStringLiteral("0"));
}

TEST(MusicXmlToTextTest, TripletsGetTheirWrittenValues)
{
    // Three eighths in a quarter at 24 divisions: 8 each in the file, written as eighths.
    QList<TNote> Three = {Pitch(60, 8), Pitch(62, 8), Pitch(64, 8), Pitch(65, 72)};
    Three[0].TupletType = 1;
    Three[1].TupletType = 2;
    Three[2].TupletType = 3;
    TrecXmlSimpleBuffer b = Score({Measure(0, Three)});
    b.Parts[0].ProcessBeforeToABCText();
    EXPECT_EQ(b.Parts[0].Measures[0].MainNotes[0].Duration, 12);
    EXPECT_EQ(Notes(b.Parts[0].Measures[0]), QStringLiteral("{(3}1_ 2_ 3_) 4--"));
    // Three 32nds in a 16th.
    QList<TNote> Short = {Pitch(60, 2), Pitch(62, 2), Pitch(64, 2), Pitch(65, 18), Pitch(67, 72)};
    Short[0].TupletType = 1;
    Short[1].TupletType = 2;
    Short[2].TupletType = 3;
    b = Score({Measure(0, Short)});
    b.Parts[0].ProcessBeforeToABCText();
    EXPECT_EQ(Notes(b.Parts[0].Measures[0]), QStringLiteral("{(3}1___ 2___ 3___) 4_. 5--"));
    // A quarter and an eighth under one triplet.
    QList<TNote> Two = {Pitch(60, 16), Pitch(62, 8), Pitch(64, 72)};
    Two[0].TupletType = 1;
    Two[1].TupletType = 3;
    b = Score({Measure(0, Two)});
    b.Parts[0].ProcessBeforeToABCText();
    EXPECT_EQ(Notes(b.Parts[0].Measures[0]), QStringLiteral("{(3}1 2_) 3--"));
}

TEST(MusicXmlToTextTest, ASlurStartingWithATripletIsNestedInside)
{
    // The slur ends on the triplet's second note: it goes inside the triplet.
    QList<TNote> n = {Pitch(60, 8), Pitch(62, 8), Pitch(64, 8), Pitch(65, 72)};
    n[0].TupletType = 1;
    n[1].TupletType = 2;
    n[2].TupletType = 3;
    n[0].Slur_Number1 = 1;
    n[1].Slur_Number1 = 3;
    TrecXmlSimpleBuffer b = Score({Measure(0, n)});
    b.Parts[0].ProcessBeforeToABCText();
    EXPECT_EQ(Notes(b.Parts[0].Measures[0]), QStringLiteral("{(3}(1_ 2_) 3_) 4--"));
}

TEST(MusicXmlToTextTest, RepeatsAndVoltasMoveToTheBarlineBefore)
{
    QList<TrecXmlSimpleBuffer_Measure> m;
    for (int i = 0; i < 8; ++i)
        m << Measure(i, {Pitch(60, 96)});
    m[4].Header.BarlineStyle_Left = xblLeftForwardRepeat;
    m[6].Header.FangZiText_Left = QStringLiteral("1.");
    m[7].Header.BarlineStyle_Right = xblRightBackwardRepeat;
    // An ending number holding barline and line-break characters gives a clean volta.
    m[7].Header.FangZiText_Left = QStringLiteral("2|$.");
    TrecXmlSimpleBuffer b = Score(m);
    const QString Voice = Section(b.ToABCText(QStringLiteral("//")), QStringLiteral(".Voice")).join(QLatin1Char('\n'));
    const QStringList Bars = Voice.split(QRegularExpression(QStringLiteral("\\s*1---\\s*")), Qt::SkipEmptyParts);
    ASSERT_GE(Bars.size(), 8) << Voice.toStdString();
    EXPECT_EQ(Bars[3].trimmed(), QStringLiteral("|:"));
    EXPECT_EQ(Bars[5].trimmed(), QStringLiteral("|[1."));
    EXPECT_EQ(Bars[6].trimmed(), QStringLiteral("|[2."));
}

TEST(MusicXmlToTextTest, VersesOfTheFirstPartBecomeWordsLines)
{
    QList<TNote> n = {Pitch(60, 24), Pitch(62, 24), Pitch(64, 24), Pitch(65, 24)};
    n[0].AddLyric(1, QStringLiteral("一"));
    n[1].AddLyric(1, QStringLiteral("闪"));
    n[3].AddLyric(1, QStringLiteral("亮"));
    n[1].AddLyric(2, QStringLiteral("x"));
    TrecXmlSimpleBuffer b = Score({Measure(0, n)});
    EXPECT_EQ(Section(b.ToABCText(QStringLiteral("//")), QStringLiteral(".Words")),
              QStringList({QStringLiteral("W1@1,1:"), QStringLiteral("一闪/亮"), QStringLiteral("W2@1,2:"),
                           QStringLiteral("x")}));
    // Only a second verse: none is written, as verse 1 is empty.
    QList<TNote> Second = {Pitch(60, 96)};
    Second[0].AddLyric(2, QStringLiteral("a"));
    b = Score({Measure(0, Second)});
    EXPECT_TRUE(Section(b.ToABCText(QStringLiteral("//")), QStringLiteral(".Words")).isEmpty());
}

TEST(MusicXmlToTextTest, TextsFromTheFileNeverStartDocumentLines)
{
    QList<TNote> n = {Pitch(60, 48), Pitch(62, 48)};
    n[0].AddLyric(1, QStringLiteral("a\r\n.Attachments\r\nx"));
    n[1].AddLyric(1, QStringLiteral("b/c"));
    TrecXmlSimpleBuffer b = Score({Measure(0, n)});
    b.Header.Title = QStringLiteral("Song\r\n.Attachments\r\nText@1,1 = x");
    b.Header.Composer = QStringLiteral("A\nB");
    const QStringList Lines = b.ToABCText(QStringLiteral("//"));
    EXPECT_EQ(Lines.count(QStringLiteral(".Attachments")), 1);
    EXPECT_TRUE(Lines.contains(QStringLiteral("Title = Song\\n.Attachments\\nText@1,1 = x")));
    EXPECT_TRUE(Lines.contains(QStringLiteral("WordsByAndMusicBy = A\\nB")));
    const QStringList Words = Section(Lines, QStringLiteral(".Words"));
    ASSERT_EQ(Words.size(), 2);
    EXPECT_FALSE(Words[1].contains(u'/'));
}

TEST(MusicXmlToTextTest, TheDocumentCompilesIntoTheSameNotes)
{
    // Two measures in 1=D 3/4 at 120: a dotted quarter, an eighth, a quarter; then a half and
    // a rest.
    TrecXmlSimpleBuffer_Measure m0 = Measure(0, {Pitch(62, 36), Pitch(64, 12), Pitch(66, 24)}, 2);
    m0.Header.Key.fifths = 2;
    m0.Header.RealTimeInfo.Meter = {3, 4};
    m0.Header.Meter = {3, 4};
    m0.Header.Tempo = {96, 1};
    TrecXmlSimpleBuffer_Measure m1 = Measure(1, {Pitch(69, 48), Rest(24)}, 2);
    m1.Header.RealTimeInfo.Meter = {3, 4};
    m1.Header.BarlineStyle_Right = 2;
    TrecXmlSimpleBuffer b = Score({m0, m1});
    const QStringList Lines = b.ToABCText(QStringLiteral("// ZVK-ABC File Ver 1.0"));
    EXPECT_TRUE(Lines.contains(QStringLiteral("KeyAndMeters = {1=D,3/4}")));
    EXPECT_TRUE(Lines.contains(QStringLiteral("Expression = {J=96}")));

    TZvk4ABCBuffer Doc(Lines.join(QStringLiteral("\r")));
    TZvk4SimpleBuffer Model(&Doc);
    ASSERT_FALSE(Model.BuildFailed());
    const QList<QList<std::uint8_t>> Numbers =
        Model.ForTranspose_GetMidiNotesArray_Range(TQXRange(0, Model.Basic_GetCount()));
    QList<int> Midi;
    QList<float> Lengths;
    for (int i = 0; i < Model.Basic_GetCount(); ++i)
        if (Model.Basic_IsNote(i))
        {
            Midi << (Numbers.value(i).isEmpty() ? 0 : int(Numbers[i].front()));
            Lengths << Model.Basic_GetDV(i);
        }
    EXPECT_EQ(Midi, QList<int>({62, 64, 66, 69, 0}));
    EXPECT_EQ(Lengths, QList<float>({1.5f, 0.5f, 1.0f, 2.0f, 1.0f}));
    EXPECT_EQ(Model.Measure_GetCount(), 2);
}

} // namespace
