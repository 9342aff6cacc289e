// The score read as the MusicXML writer's records, one note or measure at a time.
#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "io/musicxml/TrecJianPuPitch.h"
#include "io/musicxml/TrecXmlTuplet.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_LeftBarline.h"
#include "io/musicxml/TrecZvkMusicXmlMeasure_RightBarline.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Full_Detail_JianPu.h"
#include "io/musicxml/TrecZvkMusicXmlNote_Lyric.h"
#include "model/TZvk4SimpleBuffer.h"

#include "tests/support/LaidOutScore.h"


#include <gtest/gtest.h>

#include <vector>

namespace {

// The document laid out as the program does: beams and voltas are placed by the layout.
struct TBuilt
{
    explicit TBuilt(const QString& AVoice, const QString& AWords = QString(), const QString& AAttachments = QString())
        : Score(TLaidOutScore::TFromText{},
                QStringLiteral("// ZVK-ABC File Ver 1.0\n\n.Title\nKeyAndMeters = {1=C,4/4}\n\n.Voice\n") + AVoice +
                    QStringLiteral("\n\n.Words\n") + AWords + QStringLiteral("\n\n.Attachments\n") + AAttachments +
                    QStringLiteral("\n\n.Page\n"),
                96.0f)
    {
    }
    TLaidOutScore Score;
    const TZvk4SimpleBuffer& Model() const { return *Score.Model(); }

    // The basic indices of the notes (rests included), in order.
    std::vector<int> Notes() const
    {
        std::vector<int> r;
        for (int i = 0; i < Model().Basic_GetCount(); ++i)
            if (Model().Basic_IsNote(i))
                r.push_back(i);
        return r;
    }
};

TEST(MusicXmlQueriesTest, BeamsFollowTheUnderlineConnections)
{
    // The first note after a barline begins a beam (the barline is no note); beams end with the beat.
    TBuilt b(QStringLiteral("1 | 2_ 3_ 4_ 5_ 6"));
    const std::vector<int> n = b.Notes();
    ASSERT_EQ(n.size(), 6u);
    const TXmlLineSymbolType Want[] = {xstNone, xstBegin, xstEnd, xstBegin, xstEnd, xstNone};
    for (std::size_t k = 0; k < n.size(); ++k)
        EXPECT_EQ(b.Model().XmlWrite_GetBeam(n[k]), Want[k]) << k;
    EXPECT_EQ(b.Model().XmlWrite_GetBeam(n[0] + 1), xstNone) << "the barline";
}

TEST(MusicXmlQueriesTest, TiesChainAndArcsEndingBeyondTheLimitAreIgnored)
{
    TBuilt Chain(QStringLiteral("(1 (1) 1) 2"));
    const std::vector<int> c = Chain.Notes();
    const TXmlLineSymbolType Ties[] = {xstBegin, xstContinue, xstEnd, xstNone};
    for (std::size_t k = 0; k < c.size(); ++k)
        EXPECT_EQ(Chain.Model().XmlWrite_GetTie(c[k], -1), Ties[k]) << k;
    // A tie ending past the limit is no tie at either end.
    EXPECT_EQ(Chain.Model().XmlWrite_GetTie(c[0], c[0]), xstNone);

    TBuilt b(QStringLiteral("(1 (2 | 3) 4)"));
    const std::vector<int> n = b.Notes();
    QList<TXmlLineSymbolType> Types;
    QList<int> Depths;
    b.Model().XmlWrite_GetSlurs(n[0], -1, Types, Depths);
    EXPECT_EQ(Types, QList<TXmlLineSymbolType>({xstBegin}));
    EXPECT_EQ(Depths, QList<int>({1})) << "the outer slur holds another";
    b.Model().XmlWrite_GetSlurs(n[2], -1, Types, Depths);
    EXPECT_EQ(Types, QList<TXmlLineSymbolType>({xstEnd}));
    EXPECT_EQ(Depths, QList<int>({0}));
    b.Model().XmlWrite_GetSlurs(n[3], -1, Types, Depths);
    EXPECT_EQ(Types, QList<TXmlLineSymbolType>({xstEnd}));
    // With the limit before the last note the outer slur goes at both ends, the inner one stays.
    const int Limit = n[2];
    b.Model().XmlWrite_GetSlurs(n[0], Limit, Types, Depths);
    EXPECT_TRUE(Types.isEmpty());
    b.Model().XmlWrite_GetSlurs(n[3], Limit, Types, Depths);
    EXPECT_TRUE(Types.isEmpty());
    b.Model().XmlWrite_GetSlurs(n[1], Limit, Types, Depths);
    EXPECT_EQ(Types, QList<TXmlLineSymbolType>({xstBegin}));
    // A note the slur only passes gets nothing.
    TBuilt Pass(QStringLiteral("(1 2 3)"));
    Pass.Model().XmlWrite_GetSlurs(Pass.Notes()[1], -1, Types, Depths);
    EXPECT_TRUE(Types.isEmpty());
}

TEST(MusicXmlQueriesTest, TupletsCountTheirSymbolsAndTheFirstNotesUnderlines)
{
    TBuilt b(QStringLiteral("{(3}1 2_) {(3}3_ 4_ 5_) 6"));
    const std::vector<int> n = b.Notes();
    ASSERT_EQ(n.size(), 6u);
    const struct
    {
        TXmlLineSymbolType Pos;
        int Total, Underlines, Divisions;
    } Want[] = {{xstBegin, 2, 0, 320}, {xstEnd, 2, 0, 160}, {xstBegin, 3, 1, 160},
                {xstContinue, 3, 1, 160}, {xstEnd, 3, 1, 160}};
    for (std::size_t k = 0; k < 5; ++k)
    {
        const TrecXmlTuplet t = b.Model().XmlWrite_GetTuplet(n[k]);
        EXPECT_EQ(t.Pos, Want[k].Pos) << k;
        EXPECT_EQ(t.TotalNoteCount, Want[k].Total) << k;
        EXPECT_EQ(t.UnderlineCount, Want[k].Underlines) << k;
        EXPECT_EQ(t.GetInfo().DV_PerNote_Division, Want[k].Divisions) << k;
    }
    EXPECT_FALSE(b.Model().XmlWrite_GetTuplet(n[5]).IsValid());
}

TEST(MusicXmlQueriesTest, NotesGiveTheirPitchesArticulationAndLyrics)
{
    TBuilt b(QStringLiteral("{YanYin}#4 {DunYin,ZhongYin}4 {ZhongYin,DunYin}[135] {DunYin2}0 X{ab}"),
             QStringLiteral("W1@1,1:一二三\r\nW2@1,1:四五六"));
    const std::vector<int> n = b.Notes();
    ASSERT_GE(n.size(), 5u);
    // The sharp stays in force on the second 4.
    const TrecZvkMusicXmlNote_Full_Detail_JianPu Second = b.Model().XmlWrite_GetSimpleJianPuNote(n[1]);
    EXPECT_EQ(Second.MainPitch.Digit, 4);
    EXPECT_EQ(Second.MainPitch.Accidental, 1);
    EXPECT_FLOAT_EQ(Second.Duration, 1.0f);
    // A rest and a drum note are rests.
    EXPECT_EQ(b.Model().XmlWrite_GetSimpleJianPuNote(n[3]).MainPitch.Digit, 0);
    EXPECT_EQ(b.Model().XmlWrite_GetSimpleJianPuNote(n[4]).MainPitch.Digit, 0);
    EXPECT_FALSE(b.Model().XmlWrite_GetSimpleJianPuNote(n[0] - 1).IsValid());

    const TXmlArticulationType Articulations[] = {xatYanChang, xatDunYin, xatZhongYin, xatNone, xatNone};
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(b.Model().XmlWrite_GetArticulation(n[k]), Articulations[k]) << k;

    const QList<TrecJianPuPitch> Chord = b.Model().XmlWrite_GetChord(n[2]);
    ASSERT_EQ(Chord.size(), 2);
    EXPECT_EQ(Chord[0].Digit, 3);
    EXPECT_EQ(Chord[1].Digit, 5);
    EXPECT_TRUE(b.Model().XmlWrite_GetChord(n[0]).isEmpty());

    const QList<TrecZvkMusicXmlNote_Lyric> Lyrics = b.Model().XmlWrite_GetLyric(n[1]);
    ASSERT_EQ(Lyrics.size(), 2);
    EXPECT_EQ(Lyrics[0].Verse, 1);
    EXPECT_EQ(Lyrics[0].Text, QStringLiteral("二"));
    EXPECT_EQ(Lyrics[1].Verse, 2);
    EXPECT_EQ(Lyrics[1].Text, QStringLiteral("五"));
}

TEST(MusicXmlQueriesTest, BarlinesOfMeasuresAndTheirVoltas)
{
    // Measure 1 has no barline of its own: the repeat start closing measure 0 opens it.
    TBuilt b(QStringLiteral("1 2 |: 3 4 |[1. 5 6 :|[2. 7 1 |]"));
    ASSERT_GE(b.Model().Measure_GetCount(), 4);
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureLeftBarline(0).Style, 0);
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureRightBarline(0).Style, 0);
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureLeftBarline(1).Style, 3);
    const TrecZvkMusicXmlMeasure_LeftBarline First = b.Model().XmlWrite_GetMeasureLeftBarline(2);
    EXPECT_EQ(First.FangZiVerseArray, QList<int>({1}));
    EXPECT_EQ(First.FangZiText, QStringLiteral("1."));
    const TrecZvkMusicXmlMeasure_RightBarline FirstEnd = b.Model().XmlWrite_GetMeasureRightBarline(2);
    EXPECT_EQ(FirstEnd.Style, 3);
    EXPECT_EQ(FirstEnd.FangZiVerseArray, QList<int>({1}));
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureLeftBarline(3).FangZiVerseArray, QList<int>({2}));
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureRightBarline(3).Style, 2);
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureRightBarline(99).Style, 0);
}

} // namespace

TEST(MusicXmlQueriesTest, AVoltaEndingAtABarlineWrittenPlainStillStops)
{
    // With the option, a repeat start may end a volta; on the right it is a plain barline.
    TrecZvk4ApplicationOptions& Options = ApplicationOptions_Current();
    const bool bWas = Options.General.bFangZiCanEndsWithMoreTypeBarline;
    Options.General.bFangZiCanEndsWithMoreTypeBarline = true;
    TBuilt b(QStringLiteral("1 2 |[1. 3 4 |: 5 6 :|"));
    Options.General.bFangZiCanEndsWithMoreTypeBarline = bWas;
    const TrecZvkMusicXmlMeasure_RightBarline Right = b.Model().XmlWrite_GetMeasureRightBarline(1);
    EXPECT_EQ(Right.Style, 0);
    EXPECT_EQ(Right.FangZiVerseArray, QList<int>({1}));
    QStringList Lines;
    ASSERT_TRUE(b.Model().XmlWrite_GetLines_FromSongOfCaret(QString(), QString(), nullptr, Lines));
    const qsizetype Stop = Lines.indexOf(QStringLiteral("        <ending number=\"1\" type=\"stop\">1.</ending>"));
    ASSERT_GT(Stop, 1);
    EXPECT_EQ(Lines[Stop - 1], QStringLiteral("        <bar-style>regular</bar-style>"));
    EXPECT_EQ(Lines[Stop - 2], QStringLiteral("      <barline location=\"right\">"));
}

TEST(MusicXmlQueriesTest, APartsLeftBarlineComesFromItsOwnPreviousMeasure)
{
    // Two systems of two parts: the second part's first measure of the second system follows
    // that part's repeat start, not the first part's repeat end just before it in the text.
    TBuilt b(QStringLiteral("1 2 3 4 | 5 6 7 1' |: $\n1 2 3 4 | 5 6 7 1 |: $\n"
                            "1 1 1 1 | 2 2 2 2 :| $\n3 3 3 3 | 4 4 4 4 :| $"),
             QString(),
             QStringLiteral("Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.0, []\n"
                            "Brace@5,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.0, []"));
    ASSERT_EQ(b.Model().Measure_GetCount(), 8);
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureRightBarline(5).Style, 3);
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureLeftBarline(6).Style, 3);
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureLeftBarline(4).Style, 3);
    EXPECT_EQ(b.Model().XmlWrite_GetMeasureLeftBarline(2).Style, 0) << "the first measure of a part";
}
