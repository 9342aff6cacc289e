#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Two songs, the small accompaniment style set in the options:
//   song 0, basic 0..20:  1 ( 2 3 ) 4 | ) 5 ( 6 ( 7 1' ) | 2 ( 3 |] $
//   song 1, basic 21..26: 4 ) 5 6 7 ||
// Pairs: 1..4, and 11..14 (the start at 11 replaces the one at 9). The end at 7 has no start, the
// start at 17 is open at its song's end and the end at 22 lies in the next song.
QString FixtureText(bool bSmallStyle)
{
    QFile In(QStringLiteral(SOVERSE_TEST_DATA_DIR "/model/accomp_markers.zvkabc"));
    if (!In.open(QIODevice::ReadOnly))
        return QString();
    QString Text = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll()));
    if (!bSmallStyle)
        Text.remove(QStringLiteral("Accomp = SubStyleSmallSize, False"));
    return Text;
}

const QList<TQXRange> PairedRanges = {TQXRange::Create2(1, 4), TQXRange::Create2(11, 14)};
} // namespace

TEST(AccompRangesTest, PairsMarkersWithinEachSongAndStylesThePairedStretch)
{
    for (const bool bSmall : {true, false})
    {
        SCOPED_TRACE(bSmall);
        const QString Text = FixtureText(bSmall);
        ASSERT_FALSE(Text.isEmpty());
        QTemporaryDir Dir;
        QFile Out(Dir.filePath(QStringLiteral("doc.zvkabc")));
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(Text.toUtf8());
        Out.close();
        const TLaidOutScore Score(Out.fileName(), 96.0f);
        ASSERT_NE(Score.Model(), nullptr);
        TZvk4SimpleBuffer& M = *Score.Model();
        ASSERT_EQ(M.SectionInfo_GetCount(), 2);
        ASSERT_EQ(M.Basic_GetCount(), 27);
        EXPECT_EQ(M.AccompMarkerRangeArray, PairedRanges);

        const TZvk4NoteSubStyle Inside = bSmall ? nssSmallSize : nssNormal;
        struct TCase
        {
            int Index;
            bool bInside;
        };
        // Markers and notes of the pairs; the notes after a dropped start or before a stray end.
        const TCase Cases[] = {{1, true},   {2, true},   {4, true},   {11, true},  {12, true},
                               {14, true},  {0, false},  {8, false},  {10, false}, {18, false},
                               {21, false}, {23, false}};
        for (const TCase& c : Cases)
            EXPECT_EQ(M.Basic_GetSymbol(c.Index)->SubStyle(), c.bInside ? Inside : nssNormal) << c.Index;

        // The small "2" of the pair against the plain "2" at 16.
        const float PairedHeight = M.Basic_GetSymbol(2)->CalcInfo.Bounds_Self.Black.Height;
        const float PlainHeight = M.Basic_GetSymbol(16)->CalcInfo.Bounds_Self.Black.Height;
        if (bSmall)
            EXPECT_LT(PairedHeight, PlainHeight * 0.9f);
        else
            EXPECT_FLOAT_EQ(PairedHeight, PlainHeight);
    }
}

TEST(AccompRangesTest, EveryBuildCollectsTheRangesAgain)
{
    TZvk4ABCBuffer Doc(FixtureText(true));
    TZvk4SimpleBuffer M(&Doc);
    ASSERT_FALSE(M.BuildFailed());
    M.AccompMarkerRangeArray = {TQXRange::Create2(0, 26)};
    M.GetAccompMarkerRangeArray();
    EXPECT_EQ(M.AccompMarkerRangeArray, PairedRanges);
}
