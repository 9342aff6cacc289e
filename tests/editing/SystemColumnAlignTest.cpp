// The parts of a multi-part system put in columns: barlines and common beats at one x, no
// symbol pressed below its no-gap width, justified systems at the layout width, and nothing
// but control options written.

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& AText, std::ostream* AStream)
{
    *AStream << '"' << AText.toStdString() << '"';
}

namespace {

QString ReadDocument(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())) : QString();
}

// A document text laid out as the program lays it out (through a file, as the tool reads it).
class TScore
{
public:
    explicit TScore(const QString& AText)
    {
        const QString File = FDir.filePath(QStringLiteral("score.zvkabc"));
        if (ABC_SaveDocumentFile(File, AText))
            FScore = std::make_unique<TLaidOutScore>(File, 96.0f);
    }
    const TZvk4SimpleBuffer* Model() const { return FScore ? FScore->Model() : nullptr; }
    QString Text() const { return Model() ? Model()->GetABCBuffer()->GetABCText() : QString(); }

    // The text with the alignment of one system (or of all when ASystem is -1) applied.
    QString Aligned(int ASystem, bool* AAccepted = nullptr, int* AItemCount = nullptr) const
    {
        TZvk4ABCTextReplaceItems Items;
        const bool bAccepted = ASystem < 0 ? Model()->System_CanAlignColumns_All(Items)
                                           : Model()->System_CanAlignColumns_SystemLine(ASystem, Items);
        if (AAccepted)
            *AAccepted = bAccepted;
        if (AItemCount)
            *AItemCount = int(Items.size());
        QString s = Text();
        return ABC_TextReplaceItems_ApplyToText(s, Items) ? s : QString();
    }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TLaidOutScore> FScore;
};

// What an aligned system shows, checked from the positions alone: per column the closing
// barlines at one x (0.01 mm) and the first notes at each beat position at one x (0.2 mm), and
// no symbol closer to the next than its no-gap width. Returns the first fault found.
QString AlignmentFault(const TZvk4SimpleBuffer& M, int ASystem)
{
    const TrecZvk4SystemLineInfoItem* Info = M.System_GetLineInfoPtr(ASystem);
    if (!Info)
        return QStringLiteral("no system");
    const QList<std::int32_t>& Lines = Info->NonEmptyLineArray;
    for (int c = 0; c < M.Line_GetMeasureCount(Lines[0]); ++c)
    {
        QList<float> Barlines;
        QMap<int, QList<float>> Beats; // beat position in 1/960 of a quarter
        for (const int l : Lines)
        {
            const int m = M.Line_GetMeasureRange(l).StartIndex + c;
            if (const int b = M.Measure_GetRightBarline(m); b >= 0)
                Barlines.append(M.Basic_GetSymbol(b)->Pos().X);
            const TQXRange R = M.Measure_GetBasicIndexRange(m);
            QSet<int> Seen;
            for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            {
                if (!M.Basic_IsNote(i) || i == M.Line_GetBasicIndexRange(l).StartIndex)
                    continue;
                const int Pos = int(std::lround(M.Basic_GetDVSumWithinMeasure_Before(i) * 960.0f));
                if (!Seen.contains(Pos))
                    Beats[Pos].append(M.Basic_GetSymbol(i)->Pos().X);
                Seen.insert(Pos);
            }
        }
        const auto Spread = [](const QList<float>& X) {
            return *std::max_element(X.begin(), X.end()) - *std::min_element(X.begin(), X.end());
        };
        if (Barlines.size() == Lines.size() && Spread(Barlines) > 0.01f)
            return QStringLiteral("column %1: barlines %2 mm apart").arg(c).arg(Spread(Barlines));
        for (auto It = Beats.begin(); It != Beats.end(); ++It)
            if (Spread(It.value()) > 0.2f)
                return QStringLiteral("column %1 beat %2: notes %3 mm apart").arg(c).arg(It.key() / 960.0).arg(Spread(It.value()));
    }
    for (const int l : Lines)
    {
        const TQXRange R = M.Line_GetBasicIndexRange_NoReturn(l);
        for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
        {
            float c0 = 0.0f, w0 = 0.0f;
            M.GetNoGapAWCoef(i, c0, w0);
            if (M.Basic_GetSymbol(i + 1)->Pos().X - M.Basic_GetSymbol(i)->Pos().X < w0 - 0.01f)
                return QStringLiteral("symbol %1 below its no-gap width").arg(i);
        }
    }
    return QString();
}

float LineEnd(const TZvk4SimpleBuffer& M, int ALine)
{
    const TZvk4Symbol* Last = M.Basic_GetSymbol(M.Line_GetBasicIndexRange_NoReturn(ALine).GetEndIndex());
    return Last->Pos().X + Last->RightWidth();
}

// The ".Voice" lines of a text, control options taken out when asked.
QStringList VoiceLines(const QString& AText, bool bWithoutControlOptions)
{
    QString Voice = AText.section(QStringLiteral(".Voice\r"), 1).section(QStringLiteral("\r\r"), 0, 0);
    if (bWithoutControlOptions)
        Voice.remove(QRegularExpression(QStringLiteral("\\{C:[^}]*\\}")));
    return Voice.split(QLatin1Char('\r'));
}

const char* const cBraced = SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts.zvkabc";

TEST(SystemColumnAlignTest, BracedFixtureAlignsItsSystemAndNothingElse)
{
    const QString Original = ReadDocument(QString::fromUtf8(cBraced));
    const TScore Before(Original);
    ASSERT_TRUE(Before.Model());
    ASSERT_FALSE(AlignmentFault(*Before.Model(), 0).isEmpty()); // the rhythms differ

    bool bAccepted = false;
    const QString Text = Before.Aligned(0, &bAccepted);
    ASSERT_TRUE(bAccepted);
    // Only control options of the system's two lines change.
    EXPECT_NE(Text, Before.Text());
    EXPECT_EQ(Text.section(QStringLiteral(".Voice"), 0, 0), Before.Text().section(QStringLiteral(".Voice"), 0, 0));
    EXPECT_EQ(Text.section(QStringLiteral(".Words"), 1), Before.Text().section(QStringLiteral(".Words"), 1));
    const QStringList Old = VoiceLines(Before.Text(), false);
    const QStringList New = VoiceLines(Text, false);
    ASSERT_EQ(New.size(), Old.size());
    EXPECT_NE(New[0], Old[0]);
    EXPECT_NE(New[1], Old[1]);
    EXPECT_EQ(New.mid(2), Old.mid(2));
    EXPECT_EQ(VoiceLines(Text, true), VoiceLines(Before.Text(), true));

    const TScore After(Text);
    ASSERT_TRUE(After.Model());
    const TZvk4SimpleBuffer& M = *After.Model();
    EXPECT_EQ(AlignmentFault(M, 0), QString());
    // Beat 2 of the first column: the upper part's third note, the lower part's second.
    EXPECT_NEAR(M.Basic_GetSymbol(2)->Pos().X, M.Basic_GetSymbol(15)->Pos().X, 0.2f);
    EXPECT_NEAR(LineEnd(M, 0), LineEnd(M, 1), 0.01f);
    // Line 2, a system of its own, stands as it stood.
    const TQXRange R = M.Line_GetBasicIndexRange(2);
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        EXPECT_FLOAT_EQ(M.Basic_GetSymbol(i)->Pos().X, Before.Model()->Basic_GetSymbol(i)->Pos().X) << i;

    // The stored aligned fixture (whose layout listing is reviewed) is this text.
    EXPECT_EQ(Text, ReadDocument(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/braced_two_parts_aligned.zvkabc")));

    // Aligned again: accepted, nothing to write.
    int Items = -1;
    EXPECT_EQ(After.Aligned(0, &bAccepted, &Items), Text);
    EXPECT_TRUE(bAccepted);
    EXPECT_EQ(Items, 0);
}

TEST(SystemColumnAlignTest, JustifiedSystemEndsAtTheLayoutWidth)
{
    QString Original = ReadDocument(QString::fromUtf8(cBraced));
    QStringList Voice = VoiceLines(Original, false);
    for (int l = 0; l < 2; ++l)
    {
        ASSERT_TRUE(Voice[l].endsWith(QLatin1Char('$')));
        Original.replace(Voice[l], Voice[l] + QStringLiteral("(True)"));
    }
    const TScore Before(Original);
    ASSERT_TRUE(Before.Model());
    ASSERT_TRUE(Before.Model()->Paragraph_GetJustifyHorz(0));
    const QString Text = Before.Aligned(0);
    const TScore After(Text);
    ASSERT_TRUE(After.Model());
    const TZvk4SimpleBuffer& M = *After.Model();
    EXPECT_EQ(AlignmentFault(M, 0), QString());
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const float Width = Paper.GetLayoutRight() - Paper.GetLayoutLeft();
    for (int l = 0; l < 2; ++l)
        EXPECT_NEAR(LineEnd(M, l), Paper.GetLayoutRight(), 0.001f * Width) << l;
    // Stretched with one factor: the two quarters of the first measure keep equal room.
    EXPECT_NEAR(M.Basic_GetSymbol(1)->Pos().X - M.Basic_GetSymbol(0)->Pos().X,
                M.Basic_GetSymbol(2)->Pos().X - M.Basic_GetSymbol(1)->Pos().X, 0.01f);
    int Items = -1;
    EXPECT_EQ(After.Aligned(0, nullptr, &Items), Text);
    EXPECT_EQ(Items, 0);
}

// Two parts under a brace; the upper part's line first.
QString TwoParts(const QString& AUpper, const QString& ALower, const QString& AMeter = QStringLiteral("3/4"))
{
    return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,%1}\r\r.Voice\r%2 $\r%3 $\r\r"
                          ".Words\r\r.Attachments\rBrace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.1, []\r\r.Page\r")
        .arg(AMeter, AUpper, ALower);
}

struct TRefusedCase
{
    const char* Name;
    const char* Upper;
    const char* Lower;
};

TEST(SystemColumnAlignTest, PartsThatDoNotMatchAreRefused)
{
    const TRefusedCase Cases[] = {
        {"measure count", "1 2 3 | 4 5 6 | 5-- |", "1- 2 | 3-- |"},
        {"column duration", "1 2 3 | 4 5 6 |", "1- 2 | 3- |"},
    };
    for (const TRefusedCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TScore S(TwoParts(QString::fromUtf8(c.Upper), QString::fromUtf8(c.Lower)));
        ASSERT_TRUE(S.Model());
        ASSERT_TRUE(S.Model()->System_IsMultiParts(0));
        TZvk4ABCTextReplaceItems Items;
        EXPECT_FALSE(S.Model()->System_CanAlignColumns_SystemLine(0, Items));
        EXPECT_TRUE(Items.isEmpty());
        EXPECT_FALSE(S.Model()->System_CanAlignColumns_All(Items));
        EXPECT_TRUE(Items.isEmpty());
    }
    // A single part has nothing to line up with.
    const TScore Single(TwoParts(QStringLiteral("1 2 3 |"), QStringLiteral("1- 2 |")).remove(QStringLiteral("Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.1, []")));
    ASSERT_TRUE(Single.Model());
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(Single.Model()->System_CanAlignColumns_SystemLine(0, Items));
    EXPECT_TRUE(Items.isEmpty());
}

// Dense eighths against long notes, a dotted rhythm against triplet-free quarters, and a rest:
// every beat either part starts on lines up, and the eighths keep their no-gap room.
TEST(SystemColumnAlignTest, DifferentRhythmsShareTheirBeats)
{
    const TScore S(TwoParts(QStringLiteral("1_2_3_4_ 5_6_7_1'_ | 3. 2_ 1 2 | 5--- |"),
                            QStringLiteral("1--- | 1 0 5,_6,_ 7, | 1,- 5,- |"), QStringLiteral("4/4")));
    ASSERT_TRUE(S.Model());
    ASSERT_FALSE(AlignmentFault(*S.Model(), 0).isEmpty());
    const TScore After(S.Aligned(0));
    ASSERT_TRUE(After.Model());
    EXPECT_EQ(AlignmentFault(*After.Model(), 0), QString());
    EXPECT_NEAR(LineEnd(*After.Model(), 0), LineEnd(*After.Model(), 1), 0.01f);
    int Items = -1;
    After.Aligned(0, nullptr, &Items);
    EXPECT_EQ(Items, 0);
}

// A justified system that its columns make wider than the layout is pressed (its sixteenths
// below their automatic widths, never below their no-gap widths) until both lines end at the
// layout right.
TEST(SystemColumnAlignTest, JustifiedSystemTooWideWhenAlignedIsPressed)
{
    const QString Upper = QStringLiteral("1__2__3__4__5__6__7__1'__ 5 6 | ").repeated(3) + QStringLiteral("$(True)");
    const QString Lower = QStringLiteral("5 6 1__2__3__4__5__6__7__1'__ | ").repeated(3) + QStringLiteral("$(True)");
    QString Text = TwoParts(Upper, Lower, QStringLiteral("4/4"));
    Text.replace(QStringLiteral("$(True) $"), QStringLiteral("$(True)"));
    const TScore S(Text);
    ASSERT_TRUE(S.Model());
    ASSERT_EQ(S.Model()->Line_GetCount(), 2);
    const float AutoAW = S.Model()->Basic_GetAW(0) / S.Model()->Line_GetZoomFactor(0);
    const TScore After(S.Aligned(0));
    ASSERT_TRUE(After.Model());
    const TZvk4SimpleBuffer& M = *After.Model();
    float NoGapCoef = 0.0f, NoGapAW = 0.0f;
    M.GetNoGapAWCoef(0, NoGapCoef, NoGapAW);
    EXPECT_LT(M.Basic_GetAW(0), 0.99f * AutoAW);
    EXPECT_GE(M.Basic_GetAW(0), NoGapAW);
    EXPECT_EQ(AlignmentFault(M, 0), QString());
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    for (int l = 0; l < 2; ++l)
        EXPECT_NEAR(LineEnd(M, l), Paper.GetLayoutRight(), 0.001f * (Paper.GetLayoutRight() - Paper.GetLayoutLeft()));
}

// A lower part indented: its first note stays at the indent, the later beats and the barlines
// still line up.
TEST(SystemColumnAlignTest, IndentedPartKeepsItsStart)
{
    QString Text = TwoParts(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), QStringLiteral("1- 2 3 | 4 5 6- |"), QStringLiteral("4/4"));
    Text.replace(QStringLiteral("6- | $"), QStringLiteral("6- | $(False,8.0)"));
    const TScore S(Text);
    ASSERT_TRUE(S.Model());
    const int Lower = S.Model()->Line_GetBasicIndexRange(1).StartIndex;
    const float Start = S.Model()->Basic_GetSymbol(Lower)->Pos().X;
    ASSERT_GT(Start, S.Model()->Basic_GetSymbol(0)->Pos().X + 1.0f);
    const TScore After(S.Aligned(0));
    ASSERT_TRUE(After.Model());
    const TZvk4SimpleBuffer& M = *After.Model();
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(Lower)->Pos().X, Start);
    EXPECT_EQ(AlignmentFault(M, 0), QString());
    EXPECT_NEAR(M.Basic_GetSymbol(2)->Pos().X, M.Basic_GetSymbol(Lower + 1)->Pos().X, 0.2f);
}

// The demo is stored aligned: every system passes and aligning it writes nothing.
TEST(SystemColumnAlignTest, OdeToJoyIsStoredAligned)
{
    const TScore S(ReadDocument(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc")));
    ASSERT_TRUE(S.Model());
    const TZvk4SimpleBuffer& M = *S.Model();
    ASSERT_EQ(M.System_GetSystemLineCount(), 32);
    for (int s = 0; s < M.System_GetSystemLineCount(); ++s)
    {
        SCOPED_TRACE(s);
        ASSERT_TRUE(M.System_IsMultiParts(s));
        EXPECT_EQ(AlignmentFault(M, s), QString());
        const int Upper = M.System_GetLineIndex(s, 0);
        EXPECT_NEAR(LineEnd(M, Upper), LineEnd(M, M.System_GetLineIndex(s, 1)), 0.01f);
    }
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(M.System_CanAlignColumns_All(Items));
    EXPECT_TRUE(Items.isEmpty());
}

} // namespace
