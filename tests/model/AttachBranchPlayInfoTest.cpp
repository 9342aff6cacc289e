// What a parsed temporary voice plays: times, lengths, pitches with the accidentals carried
// through a measure, ties, grace notes and drums.

#include "tests/model/AttachBranchDataFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using TBranchPlayInfoTest = TAttachBranchDataTest;

// Each item as "at/length/notes" with "r" for a rest and "d" for a drum item.
QString PlayText(const QList<TrecZvk5AttachBranchPlayInfoItem>& AItems)
{
    QStringList s;
    for (const TrecZvk5AttachBranchPlayInfoItem& i : AItems)
    {
        QStringList Notes;
        for (char n : i.MidiNotes)
            Notes << QString::number(int(static_cast<unsigned char>(n)));
        s << QStringLiteral("%1/%2/%3%4%5")
                 .arg(double(i.AtTime))
                 .arg(double(i.Duration))
                 .arg(Notes.join(QLatin1Char('+')))
                 .arg(i.bRest ? "r" : "")
                 .arg(i.bDrum ? "d" : "");
    }
    return s.join(QLatin1Char(' '));
}

TEST_F(TBranchPlayInfoTest, AccidentalsCarryToTheSameDigitWithinTheMeasure)
{
    struct TCase
    {
        const char* Voice;
        const char* Played;
    } Cases[] = {
        // The octave does not matter; the next measure is natural again.
        {"#4 4' 4 | 4", "0/1/66 1/1/78 2/1/66 3/1/65"},
        {"b7 7, 7", "0/1/70 1/1/58 2/1/70"},
        // A natural of any digit ends the carry; another digit is not touched.
        {"#4 5 4 #b1 4", "0/1/66 1/1/67 2/1/66 3/1/60 4/1/65"},
        // A later accidental replaces the carry.
        {"#4 b5 4 5", "0/1/66 1/1/66 2/1/65 3/1/66"},
    };
    for (const TCase& c : Cases)
    {
        Build(QString::fromUtf8(c.Voice));
        EXPECT_EQ(PlayText(D->GetPlayInfo()), QString::fromUtf8(c.Played)) << c.Voice;
    }
}

TEST_F(TBranchPlayInfoTest, TiesRestsAndGraces)
{
    struct TCase
    {
        const char* Voice;
        const char* Played;
    } Cases[] = {
        {"(1- (1) 1_) 2 | 0", "0/3.5/60 3.5/1/62 4.5/1/0r"},
        {"(1 2) 3", "0/1/60 1/1/62 2/1/64"}, // a slur is no tie
        {"{23}1 2", "0/0.25/62 0.25/0.25/64 0.5/0.5/60 1/1/62"},
        {"{2}1_ 3", "0/0.25/62 0.25/0.25/60 0.5/1/64"},
        // Graces that would take the whole note share it with the note.
        {"{2}1__ 3", "0/0.125/62 0.125/0.125/60 0.25/1/64"},
        {"{234}1_ 3", "0/0.125/62 0.125/0.125/64 0.25/0.125/65 0.375/0.125/60 0.5/1/64"},
    };
    for (const TCase& c : Cases)
    {
        Build(QString::fromUtf8(c.Voice));
        EXPECT_EQ(PlayText(D->GetPlayInfo()), QString::fromUtf8(c.Played)) << c.Voice;
    }
}

TEST_F(TBranchPlayInfoTest, TheClockNeverRunsBackWithManyGraces)
{
    Build(QStringLiteral("{2345}1__ {23}2__ 3"));
    float Clock = 0.0f;
    for (const TrecZvk5AttachBranchPlayInfoItem& i : D->GetPlayInfo())
    {
        EXPECT_GT(i.Duration, 0.0f);
        EXPECT_FLOAT_EQ(i.AtTime, Clock);
        Clock += i.Duration;
    }
    EXPECT_FLOAT_EQ(Clock, 1.5f);
}

TEST_F(TBranchPlayInfoTest, DrumsAndThePlayMode)
{
    Settings.PlayMode = abpmPlayAsCh5;
    Build(QStringLiteral("X{K} 1"));
    const QList<TrecZvk5AttachBranchPlayInfoItem> Items = D->GetPlayInfo();
    ASSERT_EQ(Items.size(), 2);
    EXPECT_TRUE(Items[0].bDrum);
    EXPECT_FALSE(Items[1].bDrum);
    for (const TrecZvk5AttachBranchPlayInfoItem& i : Items)
        EXPECT_EQ(i.PlayMode, abpmPlayAsCh5);

    Settings.PlayMode = abpmPlayAsDrum;
    Build(QStringLiteral("X{K} {2}1"));
    for (const TrecZvk5AttachBranchPlayInfoItem& i : D->GetPlayInfo())
    {
        EXPECT_TRUE(i.bDrum);
        EXPECT_EQ(i.PlayMode, abpmPlayAsDrum);
    }
}

} // namespace
