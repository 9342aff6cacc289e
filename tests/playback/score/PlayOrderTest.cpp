// The play order a song's repeat signs give: scanned, sorted, checked, recognised as one of the
// patterns, cut into passages and expanded by their pass counts.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk5RepeatSymbolArray.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace
{

// "a-b" 1-based song measures joined by ",".
QString OrderText(const QList<TQXRange>& AOrder, int AFirstMeasure = 0)
{
    QStringList Items;
    for (const TQXRange& r : AOrder)
        Items << (r.Length == 1 ? QString::number(r.StartIndex - AFirstMeasure + 1)
                                : QStringLiteral("%1-%2")
                                      .arg(r.StartIndex - AFirstMeasure + 1)
                                      .arg(r.GetEndIndex() - AFirstMeasure + 1));
    return Items.join(QLatin1Char(','));
}

// The signs as scanned, for failure messages: "measure:type[verses]".
std::string SignsText(const TZvk4SimpleBuffer& M)
{
    TrecZvk5RepeatSymbolArray Signs;
    M.Song_ScanRepeatSymbol(0, Signs);
    Signs.Sort();
    QStringList Items;
    for (const TrecZvk5RepeatSymbol& s : Signs.Value)
    {
        QStringList Verses;
        for (int v : s.VerseArray)
            Verses << QString::number(v);
        Items << QStringLiteral("%1:%2[%3]").arg(s.SystemMeasure).arg(int(s.AType)).arg(Verses.join(QLatin1Char('.')));
    }
    return QStringLiteral("range %1-%2 signs %3")
        .arg(Signs.SystemMeasureRange.StartIndex)
        .arg(Signs.SystemMeasureRange.GetEndIndex())
        .arg(Items.join(QLatin1Char(' ')))
        .toStdString();
}

QString SongOrder(const TZvk4SimpleBuffer& M, bool* bMade = nullptr)
{
    TrecZvk5RepeatRangeArray Order;
    const bool b = M.Song_GetRepeatRangeArray(0, Order);
    if (bMade)
        *bMade = b;
    return OrderText(Order.RangeArray);
}

// Sets the play option for one test and puts the former value back.
class TRecognizeExtendRepeat
{
public:
    explicit TRecognizeExtendRepeat(bool AValue) : FOld(Option()) { Option() = AValue; }
    ~TRecognizeExtendRepeat() { Option() = FOld; }
    static bool& Option() { return ApplicationOptions_Current().Play.bRecognizeExtendSymbol_Repeat; }

private:
    bool FOld;
};

} // namespace

TEST(PlayOrderTest, OrderOfEachShapeOfSigns)
{
    struct TCase
    {
        const char* File;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"no_sign", "1-4"},
        // a passage repeated once per verse under it, at least twice
        {"repeat_one_verse", "1-3,2-4"},
        {"repeat_two_verses", "1-3,2-4"},
        {"repeat_three_verses", "1-3,2-3,2-4"},
        // four dots say four passes, whatever the verses
        {"repeat_four_dots", "1-3,2-3,2-3,2-4"},
        // the second end sign has no start of its own: the rest once
        {"end_without_start", "1-2,1-5"},
        // main body with each volta, then the music after the last volta; the end repeat
        // closing volta 1 makes no repeat of its own
        {"voltas_then_more", "1-3,1-2,4-6"},
        // a volta without number after [1] is [2]
        {"volta_without_number", "1-3,1-2,4"},
        {"dc_at_end_with_voltas", "1-3,1-2,4,1-3,1-2,4"},
        // back to the Segno, leaving the Coda passage out, to Fine
        {"ds_segno_coda_fine", "1-8,2-3,6-7"},
        {"dc_fine", "1-6,1-3"},
        // voltas [1],[2],[1],[2]: the second pair inside the second volta
        {"two_layers", "1-2,1,3-5,3-4,6"},
        // [1] and [2.3] with the D.S. inside the second volta
        {"ds_in_second_volta", "1-3,1-2,4-5,2,4-6"},
        // Segno1/DS1 after volta 1, Segno2/DS2 after volta 2
        {"two_ds_jumps", "1-5,2-3,6-7,3,8-10"},
        // a start and an end repeat on one measure
        {"one_measure_repeat", "1-2,2-3"},
    };
    TRecognizeExtendRepeat Extend(true);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.File);
        const TLaidOutScore Score(QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/playorder/%1.zvkabc")
                                      .arg(QString::fromLatin1(c.File)),
                                  96.0f);
        const TZvk4SimpleBuffer* M = Score.Model();
        ASSERT_NE(M, nullptr);
        EXPECT_EQ(SongOrder(*M), QString::fromLatin1(c.Expected)) << SignsText(*M);
    }
}

// The numbered D.S. and Segno signs are extend glyphs: read only while the play option says so.
TEST(PlayOrderTest, NumberedJumpsNeedTheExtendSignsRead)
{
    const TLaidOutScore Score(QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/playorder/two_ds_jumps.zvkabc"), 96.0f);
    const TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_NE(M, nullptr);
    TRecognizeExtendRepeat Extend(false);
    // three plain voltas: each after the main body from the start repeat
    EXPECT_EQ(SongOrder(*M), QStringLiteral("1-5,1-3,6-7,1-3,8-10")) << SignsText(*M);
}

// 小星星: |: 1-3 [1. 4 :| [2. 5 || 6-14.
TEST(PlayOrderTest, LittleStarRepeatsItsFirstLine)
{
    const TLaidOutScore Score(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(SongOrder(*M), QStringLiteral("1-4,1-3,5-14")) << SignsText(*M);
    QList<TQXRange> Order;
    ASSERT_TRUE(M->Melody_MakeBuffer_GetRepeatInfo_New(0, Order));
    EXPECT_EQ(OrderText(Order), QStringLiteral("1-4,1-3,5-14"));
    // the caret's song, in song numbering
    EXPECT_EQ(OrderText(M->Song_GetAutoRepeatRangeArray_FromCaretSong()), QStringLiteral("1-4,1-3,5-14"));
}

namespace
{

// A line of its own, then two parts under a brace whose repeat dots, when given, open a repeat
// at the system's first measure; the first part's end repeat closes that same measure.
QString BracedSong(const QString& ADotsItem)
{
    return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,3/4}\r\r.Voice\r"
                          "1 2 3 | 4 5 6 | $\r1 2 3 :| 5 - 3 | $\r1, - 5, | 3, - 1, |]\r\r.Words\r\r"
                          ".Attachments\rBrace@3,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []\r") +
           ADotsItem + QStringLiteral("\r\r.Page\r");
}

} // namespace

TEST(PlayOrderTest, RepeatDotsOfABraceOpenARepeat)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    auto Order = [&](const QString& AText, int* ADots = nullptr) {
        const QString File = Dir.filePath(QStringLiteral("braced.zvkabc"));
        QFile Out(File);
        if (!Out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("unwritten");
        Out.write(AText.toUtf8());
        Out.close();
        const TLaidOutScore Score(File, 96.0f);
        const TZvk4SimpleBuffer* M = Score.Model();
        if (!M)
            return QStringLiteral("unbuilt");
        if (ADots)
        {
            // The dots' offset that puts them on the digit middle of the system's first line.
            const int Brace = M->System_GetBraceFromSystemLineIndex(1);
            const int Dots = M->Attach_GetCount() - 1;
            const TGPRectF r = M->Attach_GetSymbol(Dots)->BoundsWithPos();
            *ADots = Brace >= 0 ? int(std::lround(100.0f * WorldToCoef_Y(r.Y + r.Height / 2.0f -
                                                                          M->Line_GetDigitMiddle(1))))
                                : 9999;
        }
        int Found = -1;
        const bool bDots = M->SystemLineIncludeRepeatDots(1, Found);
        return SongOrder(*M) + (bDots ? QStringLiteral(" dots") : QString());
    };
    int Natural = 0;
    Order(BracedSong(QStringLiteral("Extend@3,1(-1.00,0.00) = {{\\xF02C}}")), &Natural);
    ASSERT_NE(Natural, 9999);
    const QString Dots =
        QStringLiteral("Extend@3,1(-1.00,%1) = {{\\xF02C}}").arg(-Natural / 100.0, 0, 'f', 2);
    // The end sign is scanned before the dots that open its measure: sorting puts the start first.
    EXPECT_EQ(Order(BracedSong(Dots)), QStringLiteral("1-3,3-4 dots"));
    // Without the dots the end repeats from the start.
    EXPECT_EQ(Order(BracedSong(QString())), QStringLiteral("1-3,1-4"));
}
