/*
 * Fills in by hand the records that make up a MusicXML export and compares the text from their
 * ToXml with the expected lines. Two small builders make plain notes and members of a tuplet;
 * where the order of a note's children matters, the text also goes through
 * XmlWrite_ReorderNoteElements. Written pitches depend on a current key shared by the whole
 * program, which SetCurrKey and a measure's attributes record both change, so it has to be set
 * before pitched notes are written. The last test strings the records into one document and has
 * xmllint check it against the schema.
 */
#include "io/musicxml/TrecJianPuKey.h"
#include "io/musicxml/TrecZvkMusicXmlEnd.h"
#include "io/musicxml/TrecZvkMusicXmlHeader.h"
#include "io/musicxml/TrecZvkMusicXmlMeasureBegin.h"
#include "io/musicxml/TrecZvkMusicXmlMeasureEnd.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_Attributes_JianPu.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_LeftBarline.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_RightBarline.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Full_Detail_JianPu.h"
#include "io/musicxml/TrecZvkMusicXmlTempo.h"
#include "io/musicxml/ZvkMusicXmlFiles.h"
#include "io/musicxml/ZvkMusicXmlReorder.h"
#include "tests/support/MusicXmlChecks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ADuration is in quarter notes. Digit 0 makes a rest, and the third pitch field shifts the
// octave: in 1=C {1, 0, 1} is written as C5. The tuplet is marked invalid here, and TupletNote
// fills it in afterwards.
TrecZvkMusicXmlNote_Full_Detail_JianPu Note(int ADigit, float ADuration)
{
    TrecZvkMusicXmlNote_Full_Detail_JianPu n;
    n.MainPitch = TrecJianPuPitch{ADigit, 0, 0};
    n.Duration = ADuration;
    n.Tuplet.SetToInvalid();
    return n;
}

// Note k of a tuplet of the written values (quarter notes) lasting ATotal quarter notes.
TrecZvkMusicXmlNote_Full_Detail_JianPu TupletNote(int ADigit, const QList<float>& AWritten, float ATotal, int k)
{
    // AWritten must not be empty and k must be an index into it, since both are used below without
    // a check.
    float Sum = 0;
    for (float w : AWritten)
        Sum += w;
    // The real lengths keep the proportions of the written ones but add up to ATotal. Three
    // eighths in one quarter give 0.5 * 1 / 1.5 = 0.333 each, which is 160 of the 480 divisions of
    // a quarter.
    QList<float> Real;
    for (float w : AWritten)
        Real << w * ATotal / Sum;
    // The first written value alone decides the underlines for the whole tuplet: a quarter or
    // longer has none, an eighth up to a quarter one, and anything shorter two.
    const int Underlines = AWritten[0] >= 1 ? 0 : AWritten[0] >= 0.5f ? 1 : 2;
    TrecZvkMusicXmlNote_Full_Detail_JianPu n = Note(ADigit, Real[k]);
    n.Tuplet = TrecXmlTuplet::OfSymbols(AWritten, Real, Underlines).at(k);
    return n;
}

// The note's lines as the tidy pass leaves them.
QStringList Tidied(const QString& AText)
{
    // The whole text goes in as one list element and the pass changes the list in place. It comes
    // out with one line per element, which is why the expected lists below hold single lines
    // without CR LF.
    QStringList l = {AText};
    XmlWrite_ReorderNoteElements(l);
    return l;
}

// A length of 0.75 quarters is 360 divisions of 480, written as a dotted eighth, and 5 in 1=C is
// G4. The tie shows up twice: as tie, the sound, near the duration and as tied, the drawn arc,
// among the notations.
TEST(MusicXmlNoteTest, TiedBeamedSlurredNoteComesOutInSchemaOrder)
{
    // The key is state shared between tests, so it is set here instead of relying on what an
    // earlier test left behind.
    TrecJianPuKey::SetCurrKey(QStringLiteral("C"));
    TrecZvkMusicXmlNote_Full_Detail_JianPu n = Note(5, 0.75f);
    n.Tie = xstBegin;
    n.Beam = xstBegin;
    n.arr_SlurType = {xstBegin};
    // Depths count from 0 and the slur numbers in the file from 1, so depth 0 becomes number="1".
    n.arr_SlurDepth = {0};
    n.Articulation = xatDunYin;
    // The slash is dropped from the text and the ampersand becomes a numeric character reference.
    // The entry numbered 0 is not written at all.
    n.Lyrics = {{1, QStringLiteral("a/b&")}, {0, QStringLiteral("lost")}};
    EXPECT_EQ(Tidied(n.ToXml()),
              QStringList({
                  QStringLiteral("      <note>"),
                  QStringLiteral("        <pitch> <step>G</step> <octave>4</octave> </pitch>"),
                  QStringLiteral("        <duration>360</duration>"),
                  QStringLiteral("        <tie type=\"start\"/>"),
                  QStringLiteral("        <voice>1</voice>"),
                  QStringLiteral("        <type>eighth</type> <dot/>"),
                  QStringLiteral("        <beam number=\"1\">begin</beam>"),
                  QStringLiteral("        <notations> <tied type=\"start\" /> </notations>"),
                  QStringLiteral("        <notations> <slur type=\"start\" number=\"1\" /> </notations>"),
                  QStringLiteral("        <notations> <articulations> <staccato/> </articulations> </notations>"),
                  QStringLiteral("        <lyric number=\"1\"> <syllabic>single</syllabic> <text>ab&#38;</text> </lyric>"),
                  QStringLiteral("      </note>"),
              }));
    // Slurs whose depths do not match them are left out; an invalid note writes nothing.
    n.arr_SlurDepth.clear();
    EXPECT_FALSE(n.ToXml().contains(u"<slur"));
    // Digit -1 and a length of 0 are each enough to make a note invalid. Digit 0 is different: it
    // is a rest and does get written.
    EXPECT_EQ(Note(-1, 1).ToXml(), QString());
    EXPECT_EQ(Note(1, 0).ToXml(), QString());
}

// Three eighths in the time of one quarter: the type stays eighth, the duration is 480 / 3 = 160,
// and the 3 to 2 ratio explains the difference. The first note opens the tuplet mark, the last
// closes it and the middle one has none.
TEST(MusicXmlNoteTest, TupletNotesCarryTheirTimeModification)
{
    TrecJianPuKey::SetCurrKey(QStringLiteral("C"));
    const QList<float> Eighths = {0.5f, 0.5f, 0.5f};
    TrecZvkMusicXmlNote_Full_Detail_JianPu First = TupletNote(1, Eighths, 1, 0);
    First.Beam = xstBegin;
    const QString Begin = First.ToXml();
    // Compared without the tidy pass, so this also pins the CR LF breaks inside the text and the
    // absence of one at its end.
    EXPECT_EQ(Begin, QStringLiteral("      <note>\r\n        <pitch> <step>C</step> <octave>4</octave> </pitch>\r\n"
                                    "        <duration>160</duration>\r\n        <voice>1</voice>\r\n"
                                    "        <type>eighth</type>\r\n        <time-modification>\r\n"
                                    "          <actual-notes>3</actual-notes> <normal-notes>2</normal-notes>\r\n"
                                    "        </time-modification>\r\n        <beam number=\"1\">begin</beam>\r\n"
                                    "        <notations> <tuplet number=\"1\" type=\"start\" bracket=\"no\"/> </notations>\r\n"
                                    "      </note>"));
    TrecZvkMusicXmlNote_Full_Detail_JianPu Second = TupletNote(2, Eighths, 1, 1);
    Second.Beam = xstContinue;
    const QString Middle = Second.ToXml();
    EXPECT_TRUE(Middle.contains(u"<beam number=\"1\">continue</beam>"));
    EXPECT_FALSE(Middle.contains(u"<tuplet"));
    // A quarter and an eighth under one arc: no beams.
    const QString Quarter = TupletNote(3, {1.0f, 0.5f}, 1, 0).ToXml();
    // The written lengths add up to 1.5 for one quarter of time, a factor of 2/3: the quarter gets
    // 320 divisions and the eighth 160, together 480 again.
    const QString Eighth = TupletNote(4, {1.0f, 0.5f}, 1, 1).ToXml();
    EXPECT_TRUE(Quarter.contains(u"<duration>320</duration>") && Quarter.contains(u"<type>quarter</type>"));
    EXPECT_TRUE(Eighth.contains(u"<duration>160</duration>") && Eighth.contains(u"<type>eighth</type>"));
    EXPECT_TRUE(Eighth.contains(u"type=\"stop\""));
    EXPECT_FALSE(Quarter.contains(u"<beam") || Eighth.contains(u"<beam"));
}

// The chord note repeats the duration, type and time modification of its main note. It has the
// tied arc but no tie element, beam or tuplet mark; those stay with the main note.
TEST(MusicXmlNoteTest, TupletNoteKeepsItsTieAndItsChordItsTime)
{
    TrecJianPuKey::SetCurrKey(QStringLiteral("C"));
    TrecZvkMusicXmlNote_Full_Detail_JianPu n = TupletNote(5, {0.5f, 0.5f, 0.5f}, 1, 2);
    n.Tie = xstBegin;
    n.Beam = xstEnd;
    n.ChordPitches = {{1, 0, 1}};
    EXPECT_EQ(Tidied(n.ToXml()),
              QStringList({
                  QStringLiteral("      <note>"),
                  QStringLiteral("        <pitch> <step>G</step> <octave>4</octave> </pitch>"),
                  QStringLiteral("        <duration>160</duration>"),
                  QStringLiteral("        <tie type=\"start\"/>"),
                  QStringLiteral("        <voice>1</voice>"),
                  QStringLiteral("        <type>eighth</type>"),
                  QStringLiteral("        <time-modification>"),
                  QStringLiteral("          <actual-notes>3</actual-notes> <normal-notes>2</normal-notes>"),
                  QStringLiteral("        </time-modification>"),
                  QStringLiteral("        <beam number=\"1\">end</beam>"),
                  QStringLiteral("        <notations> <tied type=\"start\" /> </notations>"),
                  QStringLiteral("        <notations> <tuplet number=\"1\" type=\"stop\" bracket=\"no\"/> </notations>"),
                  QStringLiteral("      </note>"),
                  QStringLiteral("      <note>"),
                  QStringLiteral("        <chord/>"),
                  QStringLiteral("        <pitch> <step>C</step> <octave>5</octave> </pitch>"),
                  QStringLiteral("        <duration>160</duration>"),
                  QStringLiteral("        <voice>1</voice>"),
                  QStringLiteral("        <type>eighth</type>"),
                  QStringLiteral("        <time-modification>"),
                  QStringLiteral("          <actual-notes>3</actual-notes> <normal-notes>2</normal-notes>"),
                  QStringLiteral("        </time-modification>"),
                  QStringLiteral("        <notations> <tied type=\"start\"/> </notations>"),
                  QStringLiteral("      </note>"),
              }));
}

TEST(MusicXmlNoteTest, LengthsNoWrittenValueHoldsBecomeTiedNotes)
{
    TrecJianPuKey::SetCurrKey(QStringLiteral("C"));
    // Keeps the lines that show how a length was split and where ties, slurs and lyrics went. The
    // blank in "<tie " matters: without it the tied lines of the notations would be caught as
    // well.
    const auto Durations = [](const QStringList& ALines) {
        QStringList r;
        for (const QString& l : ALines)
            if (l.contains(u"<duration>") || l.contains(u"<tie ") || l.contains(u"<slur") || l.contains(u"<lyric") ||
                l.contains(u"<rest"))
                r << l.trimmed();
        return r;
    };
    // Five quarters: a whole tied to a quarter, the slur starting on the first and the lyric there too.
    TrecZvkMusicXmlNote_Full_Detail_JianPu n = Note(1, 5);
    // 5 * 480 = 2400 divisions have no single note value and become 1920 + 480. The tie between
    // the two pieces is added by the writer, as the note itself has none.
    n.arr_SlurType = {xstBegin};
    n.arr_SlurDepth = {0};
    n.Lyrics = {{1, QStringLiteral("la")}};
    EXPECT_EQ(Durations(Tidied(n.ToXml())),
              QStringList({"<duration>1920</duration>", "<tie type=\"start\"/>",
                           "<notations> <slur type=\"start\" number=\"1\" /> </notations>",
                           "<lyric number=\"1\"> <syllabic>single</syllabic> <text>la</text> </lyric>",
                           "<duration>480</duration>", "<tie type=\"stop\"/>"}));
    // A tie from before and one to after chain through the pieces; the slur ends on the last one.
    n = Note(2, 2.5f);
    // 2.5 quarters split into a half of 960 and an eighth of 240. The first piece stops the
    // incoming tie and starts the one to the second piece; the second stops that one and starts
    // the outgoing tie, so both carry the same pair.
    n.Tie = xstContinue;
    n.arr_SlurType = {xstEnd};
    n.arr_SlurDepth = {0};
    EXPECT_EQ(Durations(Tidied(n.ToXml())),
              QStringList({"<duration>960</duration>", "<tie type=\"stop\"/> <tie type=\"start\"/>",
                           "<duration>240</duration>", "<tie type=\"stop\"/> <tie type=\"start\"/>",
                           "<notations> <slur type=\"stop\" number=\"1\" /> </notations>"}));
    // A long rest is rests in a row, untied; a chord note follows every piece.
    n = Note(0, 6);
    EXPECT_EQ(Durations(Tidied(n.ToXml())),
              QStringList({"<rest/>", "<duration>1920</duration>", "<rest/>", "<duration>960</duration>"}));
    n = Note(1, 5);
    n.ChordPitches = {{3, 0, 0}};
    const QString Chord = n.ToXml();
    // Two pieces, so the chord note appears twice, and the 1920 is counted twice because the main
    // note and its chord note both have it in the first piece.
    EXPECT_EQ(Chord.count(u"<chord/>"), 2);
    EXPECT_EQ(Chord.count(u"<duration>1920</duration>"), 2);
}

// In 1=D the digits 3, 2 and a 7 one octave down are F sharp, E and C sharp, all in octave 4.
// Grace notes have no duration and are beamed among themselves in list order. The blank after the
// quarter type belongs to the exact text.
TEST(MusicXmlNoteTest, GraceNotesBeforeAndChordNotesAfterTheNote)
{
    TrecJianPuKey::SetCurrKey(QStringLiteral("D"));
    TrecZvkMusicXmlNote_Full_Detail_JianPu n = Note(1, 1);
    n.Tie = xstEnd;
    n.GracePitches = {{3, 0, 0}, {2, 0, 0}, {7, 0, -1}};
    n.ChordPitches = {{5, 0, 0}};
    const QStringList l = Tidied(n.ToXml());
    const QStringList Want = {
        QStringLiteral("      <note>"), QStringLiteral("        <grace slash=\"no\"/>"),
        QStringLiteral("        <pitch> <step>F</step> <alter>1</alter> <octave>4</octave> </pitch>"),
        QStringLiteral("        <type>16th</type>"), QStringLiteral("        <beam number=\"1\">begin</beam>"),
        QStringLiteral("      </note>"), QStringLiteral("      <note>"), QStringLiteral("        <grace slash=\"no\"/>"),
        QStringLiteral("        <pitch> <step>E</step> <octave>4</octave> </pitch>"),
        QStringLiteral("        <type>16th</type>"), QStringLiteral("        <beam number=\"1\">continue</beam>"),
        QStringLiteral("      </note>"), QStringLiteral("      <note>"), QStringLiteral("        <grace slash=\"no\"/>"),
        QStringLiteral("        <pitch> <step>C</step> <alter>1</alter> <octave>4</octave> </pitch>"),
        QStringLiteral("        <type>16th</type>"), QStringLiteral("        <beam number=\"1\">end</beam>"),
        QStringLiteral("      </note>"), QStringLiteral("      <note>"),
        QStringLiteral("        <pitch> <step>D</step> <octave>4</octave> </pitch>"),
        QStringLiteral("        <duration>480</duration>"), QStringLiteral("        <tie type=\"stop\"/>"),
        QStringLiteral("        <voice>1</voice>"), QStringLiteral("        <type>quarter</type> "),
        QStringLiteral("        <notations> <tied type=\"stop\" /> </notations>"), QStringLiteral("      </note>"),
        QStringLiteral("      <note>"), QStringLiteral("        <chord/>"),
        QStringLiteral("        <pitch> <step>A</step> <octave>4</octave> </pitch>"),
        QStringLiteral("        <duration>480</duration>"), QStringLiteral("        <voice>1</voice>"),
        QStringLiteral("        <type>quarter</type> "),
        QStringLiteral("        <notations> <tied type=\"stop\"/> </notations>"), QStringLiteral("      </note>"),
    };
    EXPECT_EQ(l, Want);
}

TEST(MusicXmlNoteTest, HeaderEscapesTextAndNamesEveryPart)
{
    // The second part has an empty name and gets one made from its position, ZvkTrk2.
    const QString h = TrecZvkMusicXmlHeader{QStringLiteral("R&B"), QStringLiteral("甲\r\n乙\n<丙>"),
                                            {QStringLiteral("笛"), QString()}}
                          .ToXml();
    EXPECT_TRUE(h.contains(u"    <work-title>R&#38;B</work-title>"));
    // Both CR LF and a lone LF in the name become the two characters backslash and n, so the
    // element stays on one line.
    EXPECT_TRUE(h.contains(QStringLiteral("    <creator type=\"composer\">甲\\n乙\\n&#60;丙&#62;</creator>")));
    EXPECT_TRUE(h.contains(QStringLiteral("      <part-name>笛</part-name>")));
    EXPECT_TRUE(h.contains(u"    <score-part id=\"P2\">\r\n      <part-name>ZvkTrk2</part-name>"));
    // A header with no data leaves out the title and the creator but still lists one part.
    const QString Bare = TrecZvkMusicXmlHeader{}.ToXml();
    EXPECT_FALSE(Bare.contains(u"<work>") || Bare.contains(u"<creator"));
    EXPECT_EQ(Bare.count(u"<score-part "), 1);
    EXPECT_TRUE(Bare.contains(u"<part-name>ZvkTrk1</part-name>"));
}

TEST(MusicXmlNoteTest, MeasureFrameAndAttributes)
{
    EXPECT_EQ((TrecZvkMusicXmlMeasureBegin{2, 7, false}.ToXml()),
              QStringLiteral("<!--============== Part: P2, Measure: 7 ==============-->\r\n    <measure number=\"7\">"));
    EXPECT_EQ((TrecZvkMusicXmlMeasureBegin{1, 0, true}.ToXml()),
              QStringLiteral("<!--============== Part: P1, Measure: 0 ==============-->\r\n"
                             "    <measure number=\"0\" implicit=\"yes\">"));
    // Set to C first, so that the change to bB made by the constructor below can be seen.
    TrecJianPuKey::SetCurrKey(QStringLiteral("C"));
    const TrecZvkMusicXmlMeasure_Attributes_JianPu a(QStringLiteral("bB"), 3, 4);
    EXPECT_EQ(TrecJianPuKey::CurrKey().KeyName, QStringLiteral("bB"));
    // bB has two flats, hence -2 fifths.
    EXPECT_EQ(a.ToXml(true, true, true),
              QStringLiteral("      <attributes>\r\n        <divisions>480</divisions>\r\n"
                             "        <key> <fifths>-2</fifths> <mode>major</mode> </key>\r\n"
                             "        <time> <beats>3</beats> <beat-type>4</beat-type> </time>\r\n      </attributes>"));
    // No key name keeps the current key; a meter beyond 99 is not written.
    const TrecZvkMusicXmlMeasure_Attributes_JianPu b(QString(), 100, 4);
    EXPECT_EQ(TrecJianPuKey::CurrKey().KeyName, QStringLiteral("bB"));
    // An empty key name writes no key even though the key stays current. With the divisions off
    // and the meter refused too, the attributes element is left empty but is still written.
    EXPECT_EQ(b.ToXml(false, true, true), QStringLiteral("      <attributes>\r\n      </attributes>"));
}

// A document made of every kind of record, tidied and written, must pass the schema.
TEST(MusicXmlNoteTest, DocumentOfEveryRecordPassesTheSchema)
{
    QStringList List;
    List << TrecZvkMusicXmlHeader{QStringLiteral("<歌> & \"词\""), QStringLiteral("某'人"), {QStringLiteral("笛")}}.ToXml();
    List << QStringLiteral("  <part id=\"P1\">");
    List << TrecZvkMusicXmlMeasureBegin{1, 0, true}.ToXml()
         << TrecZvkMusicXmlMeasure_LeftBarline{3, {1, 2}, QStringLiteral("1.&2.")}.ToXml()
         << TrecZvkMusicXmlMeasure_Attributes_JianPu(QStringLiteral("#F"), 3, 4).ToXml(true, true, true)
         << TrecZvkMusicXmlTempo{96}.ToXml();
    // One note with nearly everything on it. It includes a slur depth of -1 and a chord pitch of
    // digit 0, so whatever is written for those has to validate too.
    TrecZvkMusicXmlNote_Full_Detail_JianPu Tied = Note(5, 1);
    Tied.Tie = xstBegin;
    Tied.Beam = xstBegin;
    Tied.arr_SlurType = {xstBegin, xstEnd};
    Tied.arr_SlurDepth = {1, -1};
    Tied.Articulation = xatChanYin;
    Tied.Lyrics = {{1, QStringLiteral("啊")}};
    Tied.GracePitches = {{1, 1, 1}};
    Tied.ChordPitches = {{3, 2, -1}, {0, 0, 0}};
    List << Tied.ToXml();
    const QList<float> Eighths = {0.5f, 0.5f, 0.5f};
    // The last note of a tuplet that also carries on a tie, with a chord note added: the tied arc
    // and the tuplet mark meet in the notations.
    TrecZvkMusicXmlNote_Full_Detail_JianPu TiedInTuplet = TupletNote(3, Eighths, 1, 2);
    TiedInTuplet.Tie = xstContinue;
    TiedInTuplet.ChordPitches = {{5, 0, 0}};
    List << TupletNote(1, Eighths, 1, 0).ToXml() << TupletNote(2, Eighths, 1, 1).ToXml() << TiedInTuplet.ToXml();
    List << TrecZvkMusicXmlMeasure_RightBarline{2, {1}, QStringLiteral("x")}.ToXml() << TrecZvkMusicXmlMeasureEnd{}.ToXml();
    List << TrecZvkMusicXmlMeasureBegin{1, 1, false}.ToXml()
         << TrecZvkMusicXmlMeasure_Attributes_JianPu(QString(), 3, 4).ToXml(false, false, true)
         << TrecZvkMusicXmlNote_Full_Detail_JianPu::ToXml_WholeMeasureRest(3, 4) << TrecZvkMusicXmlMeasureEnd{}.ToXml();
    List << TrecZvkMusicXmlMeasureBegin{1, 2, false}.ToXml();
    // Quintuplets of quarters (U = 0) down to 64ths (U = 4), five in the time of four. Only the
    // first and last members are written, which leaves the measure short; the schema checks the
    // structure, not the sum of the lengths.
    for (int U = 0; U <= 4; ++U)
    {
        const QList<float> Five(5, 1.0f / float(1 << U));
        List << TupletNote(6, Five, 4 * Five[0], 0).ToXml() << TupletNote(7, Five, 4 * Five[0], 4).ToXml();
    }
    List << TupletNote(1, {0.5f, 1}, 1, 0).ToXml() << TupletNote(1, {0.5f, 1}, 1, 1).ToXml();
    // Five quarters are split into tied pieces, here with a tie arriving from before and a chord
    // note following both pieces.
    TrecZvkMusicXmlNote_Full_Detail_JianPu Long = Note(2, 5);
    Long.Tie = xstEnd;
    Long.ChordPitches = {{4, 0, 0}};
    List << Long.ToXml();
    for (TXmlArticulationType a : {xatBoYin, xatZhongYin, xatBaoChiYin, xatYanChang})
    {
        TrecZvkMusicXmlNote_Full_Detail_JianPu n = Note(0, 0.25f);
        n.Articulation = a;
        n.Tie = xstContinue;
        List << n.ToXml();
    }
    List << TrecZvkMusicXmlMeasureEnd{}.ToXml() << QStringLiteral("  </part>") << TrecZvkMusicXmlEnd{}.ToXml();
    // Must run before saving: the schema fixes the order of a note's children, and the text from
    // ToXml is only put into that order by this pass.
    XmlWrite_ReorderNoteElements(List);

    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Name = Dir.filePath(QStringLiteral("all.musicxml"));
    ASSERT_TRUE(SaveStringListToXmlFile(Name, List));
    const QString XmlLint = Schema_XmlLint();
    // Skipped only at this point, so the building, tidying and saving above are tested even where
    // xmllint is missing.
    if (XmlLint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils): the schema check needs it";
    EXPECT_EQ(Schema_Complaint(XmlLint, Name, QStringLiteral("musicxml.xsd")).toStdString(), "");
}

} // namespace
