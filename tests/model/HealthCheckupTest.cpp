// The health check-up's lists, totals, grade and picked lines over the rules check's findings.

#include "model/TZvk4SimpleBuffer.h"
#include "tests/model/ModelDocFixture.h"
#include "tests/support/LaidOutScore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace
{

QString Fixture(const char* AName)
{
    return QStringLiteral(SOVERSE_TEST_DATA_DIR "/rules/%1.zvkabc").arg(QString::fromLatin1(AName));
}

// The four lists, the totals and the grade of a fixture with findings of every check type, against
// the reviewed text.
TEST(HealthCheckupTest, AllTypesAgainstGolden)
{
    TLaidOutScore S(Fixture("health_all"), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    M->RulesCheck(false);
    QStringList Text;
    for (int Type = 0; Type < 4; ++Type)
    {
        Text << QStringLiteral("[%1]").arg(Type);
        Text << M->HealthCheckup_GetResultStringsFromType(Type);
    }
    int Count = 0, Scores = 0;
    QString Grade;
    M->HealthCheckup_GetAllItemsCountAndScores(Count, Scores, Grade);
    Text << QStringLiteral("[total] %1 %2 %3").arg(Count).arg(Scores).arg(Grade);
    const QString Actual = Text.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile Golden(QStringLiteral(SOVERSE_TEST_DATA_DIR "/rules/health_all.txt"));
    ASSERT_TRUE(Golden.open(QIODevice::ReadOnly)) << qPrintable(Actual);
    EXPECT_EQ(Actual, QString::fromUtf8(Golden.readAll()));
}

TEST(HealthCheckupTest, TypeWithoutFindingsSaysNormal)
{
    TLaidOutScore S(Fixture("title_miss"), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    for (int Type = 0; Type < 3; ++Type)
    {
        EXPECT_EQ(M->HealthCheckup_GetResultStringsFromType(Type), QStringList{QStringLiteral("正常.")}) << Type;
        EXPECT_EQ(M->HealthCheckup_GetResultItemsCountFromType(Type), 0);
        EXPECT_EQ(M->HealthCheckup_GetResultScoresFromType(Type), 0);
    }
    TZvk4RulesCheckResult_ErrorID ID = rcreBarline;
    int Index = 7;
    M->HealthCheckup_GetItemClickedInfoFromType(0, 0, ID, Index);
    EXPECT_EQ(ID, rcreNone);
    EXPECT_EQ(Index, -1);
}

// Big duration errors come before the others whatever their order in the model; the picked line
// gives the finding's place in the measure list.
TEST(HealthCheckupTest, MeasureDurationsByKindAndPickedLine)
{
    TLaidOutScore S(Fixture("measure_dvsum"), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->RulesCheckResult_ErrorArray_MeasureDVSum, (QList<int>{1, 2, 3}));
    int Count = 0, Scores = 0, Index = -1;
    TZvk4RulesCheckResult_ErrorID ID = rcreNone;
    const QStringList Lines = M->HealthCheckup_GetResultFromType(1, Count, Scores, 1, ID, Index);
    EXPECT_EQ(Lines, (QStringList{QStringLiteral("#01 小节时值严重错误. (3) +50"), QStringLiteral("#02 小节时值不匹配. (4) +10"),
                                  QStringLiteral("#03 小节时值模糊匹配. (2) +1"), QString(),
                                  QStringLiteral("合计3条，61分")}));
    EXPECT_EQ(Count, 3);
    EXPECT_EQ(Scores, 61);
    EXPECT_EQ(ID, rcreMeasureDVSum);
    EXPECT_EQ(Index, 2); // measure 3, the third of the list
    EXPECT_TRUE(M->HealthCheckup_ExistsMeasureDurationBigError());

    M->RulesCheckResult_ErrorArray_MeasureDVSum = {1, 2}; // detMaybe, then detBigError
    M->HealthCheckup_GetItemClickedInfoFromType(1, 1, ID, Index);
    EXPECT_EQ(ID, rcreMeasureDVSum);
    EXPECT_EQ(Index, 0);
    // The blank and the total line stand for nothing.
    M->HealthCheckup_GetItemClickedInfoFromType(1, 2, ID, Index);
    EXPECT_EQ(ID, rcreNone);
    EXPECT_EQ(Index, -1);
    M->RulesCheckResult_ErrorArray_MeasureDVSum = {1};
    EXPECT_FALSE(M->HealthCheckup_ExistsMeasureDurationBigError());
}

// Barline and slur numbers are listed as stored, from 0.
TEST(HealthCheckupTest, BarlineAndSlurNumbersAsStored)
{
    TLaidOutScore S(Fixture("barline"), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    M->RulesCheckResult_ErrorArray_MeasureDVSum.clear();
    M->RulesCheckResult_ErrorArray_Arc = {TrecZvk4RulesCheckItem_Arc{0, 0}};
    EXPECT_EQ(M->HealthCheckup_GetResultStringsFromType(1),
              (QStringList{QStringLiteral("#01 小节线：行末是反复起始. (10) +20"), QStringLiteral("#02 小节线：连续小节线. (14) +100"),
                           QStringLiteral("#03 小节线：行末连续小节线. (23) +100"),
                           QStringLiteral("#04 连线(弧线)用法错误. (0) +10"), QString(), QStringLiteral("合计4条，230分")}));
}

TEST(HealthCheckupTest, GradeBoundaries)
{
    // 16 notes and 4 barlines; without the last barline 19 symbols.
    TDocModel Twenty(QStringLiteral("1 2 3 4 | 1 2 3 4 | 1 2 3 4 | 1 2 3 4 |"));
    TDocModel Nineteen(QStringLiteral("1 2 3 4 | 1 2 3 4 | 1 2 3 4 | 1 2 3 4"));
    ASSERT_EQ(Twenty->HealthCheckup_GetAllSymbolCount(), 20);
    ASSERT_EQ(Nineteen->HealthCheckup_GetAllSymbolCount(), 19);
    int Count = 0, Scores = 0;
    QString Grade;
    Nineteen->HealthCheckup_GetAllItemsCountAndScores(Count, Scores, Grade);
    EXPECT_EQ(Scores, 0);
    EXPECT_EQ(Grade, QStringLiteral("横空出世，一尘不染"));
    Twenty->HealthCheckup_GetAllItemsCountAndScores(Count, Scores, Grade);
    EXPECT_EQ(Scores, 0);
    EXPECT_EQ(Grade, QStringLiteral("完美无瑕，惊为天人"));

    struct TCase
    {
        float TooFarExtra; // the score is a fifth of it
        const char* Grade;
    } Cases[] = {
        {245.0f, "璧玉微瑕，无伤大雅"},      {250.0f, "+ 偶有小恙，自行调理"},   {495.0f, "+ 偶有小恙，自行调理"},
        {500.0f, "++ 病在肌肤，门诊吃药"},   {1000.0f, "+++ 病在肠胃，住院治疗"}, {2500.0f, "++++ 病在骨髓，重症监护"},
        {4995.0f, "++++ 病在骨髓，重症监护"}, {5000.0f, "+++++ 病入膏肓，千疮百孔"},
    };
    for (const TCase& c : Cases)
    {
        Twenty->RulesCheckResult_ErrorArray_TooFar = {TrecZvk4RulesCheckItem_TooFar{0, c.TooFarExtra, 0}};
        Twenty->HealthCheckup_GetAllItemsCountAndScores(Count, Scores, Grade);
        EXPECT_EQ(Count, 1);
        EXPECT_EQ(Scores, int(c.TooFarExtra / 5.0f));
        EXPECT_EQ(Grade, QString::fromUtf8(c.Grade)) << c.TooFarExtra;
    }
}

// The full check's summary, and its verdict at a total of 50.
TEST(HealthCheckupTest, FullCheckSummary)
{
    TLaidOutScore S(Fixture("title_hit"), 96.0f);
    TZvk4SimpleBuffer* M = S.Model();
    ASSERT_NE(M, nullptr);
    M->HealthCheckup_PageRectArray_SetToSingleRect(TrecZvk4RectAtPage::Create(0, TGPRectF(1.0f, 1.0f, 5.0f, 5.0f)));
    QString Summary;
    // 5 + 50 + 10 for the title block, 10 for the last line's end.
    EXPECT_FALSE(M->RulesCheck_Full(Summary));
    EXPECT_EQ(Summary, QStringLiteral("问题数量: 4; 疾病指数: 75; + 偶有小恙，自行调理"));
    EXPECT_TRUE(M->HealthCheckup_IndicatorForItemClicked_PageRectArray.isEmpty());

    TLaidOutScore Clean(Fixture("title_miss"), 96.0f);
    ASSERT_NE(Clean.Model(), nullptr);
    EXPECT_TRUE(Clean.Model()->RulesCheck_Full(Summary));
    EXPECT_EQ(Summary, QStringLiteral("问题数量: 1; 疾病指数: 10; 璧玉微瑕，无伤大雅"));
}

} // namespace
