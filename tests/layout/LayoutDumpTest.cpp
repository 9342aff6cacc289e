// The layout of the demo songs against reviewed listings, and what any layout of them must
// satisfy.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/ZvkLayoutDump.h"
#include "model/ZvkModelDump.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QByteArray ReadAll(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Built as the program builds it: the program's fonts, texts measured at screen resolution.
struct TLoaded
{
    explicit TLoaded(const QString& AFileName) : Score(AFileName, 96.0f) {}
    TLaidOutScore Score;
};

// Tokens of a listing line: words, numbers and the brackets around rectangles.
QStringList Tokens(const QString& ALine)
{
    QString s = ALine;
    s.replace(QLatin1Char('('), QStringLiteral(" ( ")).replace(QLatin1Char(')'), QStringLiteral(" ) "));
    return s.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Same words, numbers within ATolerance; AWhere tells the first difference.
bool SameLine(const QString& AGot, const QString& AWant, double ATolerance, QString& AWhere)
{
    const QStringList g = Tokens(AGot);
    const QStringList w = Tokens(AWant);
    if (g.size() != w.size())
    {
        AWhere = QStringLiteral("token count");
        return false;
    }
    for (int i = 0; i < g.size(); ++i)
    {
        bool bOk1 = false, bOk2 = false;
        const double a = g[i].toDouble(&bOk1);
        const double b = w[i].toDouble(&bOk2);
        const bool bSame = bOk1 && bOk2 ? std::fabs(a - b) <= ATolerance + 1e-6 : g[i] == w[i];
        if (!bSame)
        {
            AWhere = g[i] + QStringLiteral(" instead of ") + w[i];
            return false;
        }
    }
    return true;
}

TEST(LayoutDumpCompareTest, NumbersWithinTheTolerance)
{
    QString Where;
    EXPECT_TRUE(SameLine(QStringLiteral("line 0 x 20.01 rect (1.00 2.00)"),
                         QStringLiteral("line 0 x 20.00 rect (1.00 2.01)"), 0.01, Where));
    EXPECT_FALSE(SameLine(QStringLiteral("x 20.02"), QStringLiteral("x 20.00"), 0.01, Where));
    EXPECT_FALSE(SameLine(QStringLiteral("return T"), QStringLiteral("return F"), 0.01, Where));
    EXPECT_FALSE(SameLine(QStringLiteral("beams (1.00 2.00)"), QStringLiteral("beams"), 0.01, Where));
}

struct TGoldenCase
{
    const char* Document;
    const char* Golden;
};

const TGoldenCase cGoldens[] = {
    {SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/xiaoxingxing.layout"},
    {SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/huanlesong.layout"},
    {SOVERSE_TEST_DATA_DIR "/layout/forced_page_break.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/forced_page_break.layout"},
    {SOVERSE_TEST_DATA_DIR "/layout/tall_line.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/tall_line.layout"},
    {SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts.layout"},
    {SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts_aligned.zvkabc",
     SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts_aligned.layout"},
    {SOVERSE_TEST_DATA_DIR "/layout/lyric_song.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/lyric_song.layout"},
    {SOVERSE_TEST_DATA_DIR "/layout/attachments.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/attachments.layout"},
    {SOVERSE_TEST_DATA_DIR "/layout/voltas_repeats.zvkabc", SOVERSE_TEST_DATA_DIR "/layout/voltas_repeats.layout"},
};

// Each golden was read as a musician would: lines of whole measures between the margins,
// symbols moving right along each line, four bars a line as the songs are written; syllables
// under their notes, verse rows apart; marks, hairpins and brackets of the attachments fixture
// where their items put them (above or below their notes, brackets over their measures); volta
// brackets from the barline with the mark to the closing barline, a split ending's parts at
// its line end and the next line's start, the endings of a pair at one height; the parts of a
// system put in columns (the braced fixture aligned, and 欢乐颂): each closing barline of a column
// at one x in both parts, the notes that sound together one above the other (the braced
// fixture's beat 2 of its first column: symbols 2 and 15), both lines ending at one x, the
// line of a system of its own as it was. A listing (verses and lyrics, then the layout) is
// written with: soverse_model_dump --layout FILE | sed -n '/^\(verses\|paper\) /,$p'
// and reviewed again before a golden is replaced.
TEST(LayoutDumpTest, MatchesReviewedGoldens)
{
    for (const TGoldenCase& c : cGoldens)
    {
        SCOPED_TRACE(c.Document);
        const QString Golden = QString::fromUtf8(ReadAll(QString::fromUtf8(c.Golden)));
        ASSERT_FALSE(Golden.isEmpty());
        TLoaded b(QString::fromUtf8(c.Document));
        ASSERT_TRUE(b.Score.Model());
        const QStringList Want = Golden.split(QLatin1Char('\n'));
        const QStringList Got =
            (ZvkModelDump_Lyrics(*b.Score.Model()) + ZvkLayoutDump(*b.Score.Model())).split(QLatin1Char('\n'));
        int Failures = 0;
        for (int i = 0; i < std::min(Want.size(), Got.size()) && Failures < 20; ++i)
        {
            QString Where;
            if (!SameLine(Got[i], Want[i], 0.01, Where))
            {
                ++Failures;
                ADD_FAILURE() << "line " << i + 1 << ": " << Where.toStdString() << "\n  got:  "
                              << Got[i].toStdString() << "\n  want: " << Want[i].toStdString();
            }
        }
        EXPECT_EQ(Got.size(), Want.size());
    }
}

TEST(LayoutDumpTest, DemoLinesFitThePageAndRunLeftToRight)
{
    for (const TGoldenCase& c : cGoldens)
    {
        SCOPED_TRACE(c.Document);
        TLoaded b(QString::fromUtf8(c.Document));
        ASSERT_TRUE(b.Score.Model());
        const TZvk4SimpleBuffer& M = *b.Score.Model();
        const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
        const float E = M.GetErrorOfLineOverWidth();
        ASSERT_GT(M.Line_GetCount(), 0);
        int Measures = 0;
        for (int l = 0; l < M.Line_GetCount(); ++l)
        {
            SCOPED_TRACE(l);
            if (M.Line_IsEmpty(l))
                continue;
            Measures += M.Line_GetMeasureCount(l);
            EXPECT_FALSE(M.Line_IsOverWidth(l));
            const TQXRange R = M.Line_GetBasicIndexRange(l);
            const TZvk4Symbol* First = M.Basic_GetSymbol(R.StartIndex);
            EXPECT_GE(First->Pos().X - First->LeftWidth(), Paper.GetLayoutLeft() - E);
            for (int i = R.StartIndex + 1; i <= R.GetEndIndex(); ++i)
            {
                const TZvk4Symbol* A = M.Basic_GetSymbol(i - 1);
                const TZvk4Symbol* B = M.Basic_GetSymbol(i);
                EXPECT_GE(B->Pos().X, A->Pos().X) << i;
                EXPECT_FLOAT_EQ(B->Pos().Y, A->Pos().Y) << i;
                if (!B->IsReturn())
                {
                    EXPECT_GT(B->Pos().X, A->Pos().X) << i;
                }
            }
        }
        EXPECT_EQ(Measures, M.Measure_GetCount());
    }
}

// Every item of the attachments fixture reads; all but the two whose location names no symbol
// (a position inside a measure, a measure past the end) become attached symbols.
TEST(LayoutDumpTest, AttachmentsFixtureReadsEveryItem)
{
    TLoaded b(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/attachments.zvkabc"));
    ASSERT_TRUE(b.Score.Model());
    const TZvk4SimpleBuffer& M = *b.Score.Model();
    const QString Text = M.GetABCBuffer()->GetABCText();
    const QStringList Lines = Text.mid(Text.indexOf(QStringLiteral(".Attachments"))).split(QLatin1Char('\r'));
    const int ItemLines = int(std::count_if(Lines.begin() + 1, Lines.end(), [](const QString& l) { return !l.trimmed().isEmpty(); }));
    EXPECT_EQ(ItemLines, 25);
    EXPECT_EQ(M.GetABCBuffer()->GetInvalidLinesCount(), 0);
    EXPECT_EQ(M.Attachments_GetCount(), ItemLines);
    QMap<int, int> Kinds;
    for (int a = 0; a < M.Attach_GetCount(); ++a)
        if (const TrecZvk4SectionItem_Attachments* Item = M.Attachments_GetItemPtr_FromAttachIndex(a))
            ++Kinds[Item->Header.aType];
    EXPECT_EQ(Kinds, (QMap<int, int>{{satitFangZi, 5}, {satitDynamic, 4}, {satitOften, 10}, {satitExtend, 4}}));
    EXPECT_EQ(M.Attachments_GetAttachIndexFromAttachmentsIndex(ItemLines - 1), -1);
}

TEST(LayoutDumpTest, EmptyDocumentListsNothing)
{
    TZvk4ABCBuffer Doc{QString()};
    TZvk4SimpleBuffer Model(&Doc);
    const QString Dump = ZvkLayoutDump(Model);
    EXPECT_TRUE(Dump.contains(QStringLiteral("\nlines 0\n")));
    EXPECT_TRUE(Dump.contains(QStringLiteral("\nsymbols 0\n")));
    EXPECT_FALSE(Dump.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

} // namespace
