// The loose-text recogniser of the title lines: words and loose notation turned into title-text
// notation, in both modes, and odd inputs that must still give a result.

#include "symbols/ZvkDetectABCText.h"

#include <gtest/gtest.h>

namespace
{

struct TCase
{
    bool bForExpression;
    const char* Input;
    const char* Expected;
};

void PrintTo(const TCase& c, std::ostream* os)
{
    *os << (c.bForExpression ? "expression: " : "key and meters: ") << c.Input;
}

class DetectABCTextTable : public testing::TestWithParam<TCase>
{
};

TEST_P(DetectABCTextTable, GivesTheTitleNotation)
{
    const TCase& c = GetParam();
    EXPECT_EQ(DetectABCText(QString::fromUtf8(c.Input), c.bForExpression).toStdString(), std::string(c.Expected));
}

constexpr bool K = false;
constexpr bool X = true;

INSTANTIATE_TEST_SUITE_P(
    WorkedResults, DetectABCTextTable,
    testing::Values(TCase{K, "1=C 2/4", "{1=C,2/4}"}, TCase{K, "1=bE 2/4 3/4", "{1=bE,2/4,3/4}"},
                    TCase{K, "2/4 3/4 4/4", "{2/4,3/4,4/4}"}, TCase{K, "1=#A 筒音作低音2", "{1=#A} 筒音作{2d}"},
                    TCase{K, "音域从低音3一直到高音5", "音域从{3d}一直到{5g}"},
                    TCase{K, "转1=bB (前2=后3)", "转{1=bB} (前{2}=后{3})"},
                    TCase{K, "A调转bB调", "{1=A}转{1=bB}"}, TCase{K, "升4", "{#4}"}, TCase{K, "高音降3", "{b3g}"},
                    TCase{K, "D调", "{1=D}"}, TCase{K, "降B调", "{1=bB}"}, TCase{K, "每分钟120拍", "{J=120}"},
                    TCase{X, "每分钟120拍", "{J=120}"}, TCase{X, "稍慢 每分钟70拍", "稍慢 {J=70}"},
                    TCase{X, "{J=120},欢快地", "{J=120},欢快地"}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DetectABCTextTable,
    testing::Values(
        // Separators between a key and a meter vanish; after a lone key letter they stay text.
        TCase{K, "1=C  ,  2/4", "{1=C,2/4}"}, TCase{K, "C 2/4", "{C} {2/4}"},
        TCase{K, "倍低音b2", "{b2dd}"}, TCase{K, "倍高音1", "{1gg}"}, TCase{K, "倍低音1", "{1dd}"},
        // The middle octave word takes plain degrees only.
        TCase{K, "中音5 中音#5", "{5} 中音{#5}"},
        // A capital letter followed by a letter is no key.
        TCase{X, "Allegro", "Allegro"}, TCase{K, "E", "{E}"},
        // Plain digits are notes only on the key-and-meters line.
        TCase{K, "120", "{1}{2}0"}, TCase{X, "120", "120"},
        TCase{X, "每分钟120.5拍", "每分钟120.5拍"}, TCase{K, "bb调", "{1=bB}"},
        TCase{K, "＃F调", "{1=#F}"}, TCase{K, "#C调", "{1=#C}"}, TCase{X, "j_=96.5 慢", "{J_=96.5} 慢"},
        TCase{K, "1=Dg 3/8", "{1=Dg,3/8}"}, TCase{K, "12/8", "{12/8}"},
        // Already in the target form.
        TCase{K, "{1=G,2/4}", "{1=G,2/4}"}, TCase{X, "{J=120},欢快地", "{J=120},欢快地"},
        TCase{K, "{1=G} ( {A} )  {2/4}", "{1=G} ( {A} )  {2/4}"},
        // A written alternative key keeps even the loose digits around it.
        TCase{K, "{1=G} ( {A} ) {2/4} 筒音作2", "{1=G} ( {A} ) {2/4} 筒音作2"},
        // ... but only when its key reads.
        TCase{K, "{1=X} ( {A} )", "{1}=X ( {A} )"},
        TCase{K, "{1=bG} 或 {F}", "{1=bG} 或 {F}"}, TCase{K, "{1=bE,2/4} (筒音作{2d})", "{1=bE,2/4} (筒音作{2d})"}));

// Inputs that read as nothing in particular still give a text and never throw.
INSTANTIATE_TEST_SUITE_P(
    OddInputs, DetectABCTextTable,
    testing::Values(TCase{K, "", ""}, TCase{X, "", ""}, TCase{K, "{", ""}, TCase{X, "}}", ""},
                    TCase{K, "{}{", ""}, TCase{K, "每分钟", "每分钟"}, TCase{X, "每分钟拍", "每分钟拍"},
                    TCase{X, "每分钟120", "每分钟120"}, TCase{X, "每分钟120拍每分钟60拍", "{J=120}每分钟60拍"},
                    TCase{K, "8899", "8899"}, TCase{X, "0000", "0000"}, TCase{K, "1=", "{1}="},
                    TCase{X, "J=", "J="}, TCase{X, "J=0", "J=0"}, TCase{X, "J=1000", "J=1000"},
                    TCase{X, "J=-5", "J=-5"}, TCase{K, " , ", " , "}, TCase{K, "调", "调"}));

// A row of the title editor is at most 300 characters; every mode reads it to the end.
TEST(DetectABCText, ReadsALongRowToTheEnd)
{
    const QString unit = QStringLiteral("1=bE 2/4 筒音作低音2 ");
    QString row;
    while (row.size() + unit.size() <= 300)
        row += unit;
    const QString result = DetectABCText(row, false);
    EXPECT_EQ(result.count(QStringLiteral("{1=bE,2/4}")), row.count(unit));
    EXPECT_TRUE(result.endsWith(QStringLiteral("{2d} ")));
}

} // namespace
