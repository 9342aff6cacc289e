// The title lines the set-up records write, and the credits the newer builder composes from its
// standard lines and its free lines.

#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"
#include "symbols/ZvkTitleBlockTextBuilders.h"

#include <gtest/gtest.h>

namespace
{

using TKeyAndMeters = TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters;

// The records store a place in the list and not a name, so the cases look it up here. A name that
// is not in the list gives -1, as indexOf does. The text is decoded as UTF-8 to match the list
// entries.
int KeyIndex(const char* AName)
{
    return int(TitleBlockSimpleSetup_KeyList().indexOf(QString::fromUtf8(AName)));
}

int MeterIndex(const char* AName)
{
    return int(TitleBlockSimpleSetup_MeterList().indexOf(QString::fromUtf8(AName)));
}

TEST(TitleBlockSetupText, KeyAndMeters)
{
    // An empty name in a case means that this part is not set. Expected is the whole line, with
    // its braces and spaces.
    struct TCase
    {
        const char* Key;
        int OctaveShift;
        const char* ExtraKey;
        bool bKuoHao;
        const char* Meter;
        const char* Meter1;
        const char* Meter2;
        const char* Expected;
    };
    // An octave shift of 1 adds g to the key and -1 adds d, so bB becomes "1=bBg". Key and meters
    // share one pair of braces until there is an extra key; then each key and the meter get their
    // own, as in "{1=G} ( {A} )  {2/4}". Unset extra meters leave no empty place between commas.
    // An extra key without a key writes nothing.
    const TCase cases[] = {
        {"C", 0, "", false, "4/4", "", "", "{1=C,4/4}"},
        {"bB", 1, "", false, "", "", "", "{1=bBg}"},
        {"#F", -1, "", false, "", "", "", "{1=#Fd}"},
        {"", 0, "", false, "3/4", "", "4/4", "{3/4,4/4}"},
        {"", 0, "", false, "12/8", "9/8", "", "{12/8,9/8}"},
        {"G", 0, "A", true, "2/4", "", "", "{1=G} ( {A} )  {2/4}"},
        {"G", 0, "A", false, "", "", "", "{1=G} 或 {A}"},
        {"E", 0, "", false, "2/4", "3/4", "4/4", "{1=E,2/4,3/4,4/4}"},
        // Further meters without a meter, and no key nor meter, write nothing.
        {"", 0, "", false, "", "3/4", "4/4", ""},
        {"", 0, "A", true, "", "", "", ""},
    };
    for (const TCase& c : cases)
    {
        TKeyAndMeters rec;
        rec.Key = KeyIndex(c.Key);
        rec.OctaveShift = c.OctaveShift;
        rec.ExtraKey = KeyIndex(c.ExtraKey);
        rec.bUseKuoHaoForExtraKey = c.bKuoHao;
        rec.Meter = MeterIndex(c.Meter);
        rec.ExtraMeter1 = MeterIndex(c.Meter1);
        rec.ExtraMeter2 = MeterIndex(c.Meter2);
        EXPECT_EQ(rec.ToABCText().toStdString(), std::string(c.Expected)) << c.Expected;
    }
}

TEST(TitleBlockSetupText, KeyAndMetersDefaultAndLists)
{
    TKeyAndMeters rec;
    // Both fields are moved off their defaults first, so that SetToDefault has something to put
    // back.
    rec.Key = 3;
    rec.Meter = -1;
    rec.SetToDefault();
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("{1=C,4/4}"));
    // A record keeps plain indexes into these lists, so adding or removing an entry can change
    // what a stored number means.
    EXPECT_EQ(TitleBlockSimpleSetup_KeyList().size(), 17);
    EXPECT_EQ(TitleBlockSimpleSetup_MeterList().size(), 16);
    rec.SetKeyToInvalid();
    rec.SetMeterToInvalid();
    EXPECT_TRUE(rec.KeyIsInvalid());
    EXPECT_TRUE(rec.MeterIsInvalid());
    EXPECT_EQ(rec.ToABCText(), QString());
}

TEST(TitleBlockSetupText, WordsByAndMusicBy)
{
    struct TCase
    {
        const char* WordsBy;
        const char* MusicBy;
        const char* Expected;
    };
    // A comma separates the two sides in the result, so one inside a name comes out full-width:
    // "张三,李四" stays one side as "张三，李四". If either side is empty or only spaces, the whole line is
    // empty, even when the other is filled.
    const TCase cases[] = {
        {"张三,李四", "店小二", "{张三，李四,店小二}"},
        {"张三", "", ""},
        {"  ", "店小二", ""},
        {"张三", "店小二", "{张三,店小二}"},
    };
    for (const TCase& c : cases)
    {
        TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy rec;
        rec.sWordsBy = QString::fromUtf8(c.WordsBy);
        rec.sMusicBy = QString::fromUtf8(c.MusicBy);
        // Check runs on the filled record before its text is asked for.
        rec.Check();
        EXPECT_EQ(rec.ToABCText().toStdString(), std::string(c.Expected)) << c.Expected;
    }
}

TEST(TitleBlockSetupText, Expression)
{
    struct TCase
    {
        const char* Tempo;
        int BeatUnit;
        const char* Expression;
        const char* Expected;
    };
    // BeatUnit picks the sign: 0 is J, 1 is J_, 2 is J., 3 is J2 and 4 is J2. with a dot. The
    // tempo is written as a number with at most three decimals and no closing zeros, so 66.666666
    // gives 66.667 and 110.00 gives 110. A tempo that is not a number is left out, and the
    // expression then stands alone without the two spaces.
    const TCase cases[] = {
        {"120", 0, "", "{J=120}"},
        {"120", 0, "欢快地", "{J=120}  欢快地"},
        {"abc", 0, "中速", "中速"},
        {"96.5", 1, "", "{J_=96.5}"},
        {"110.00", 2, "", "{J.=110}"},
        {"67.53", 3, "慢速", "{J2=67.53}  慢速"},
        {"66.666666", 4, "", "{J2.=66.667}"},
        // A beat unit outside the list counts as a quarter.
        {"80", 7, "", "{J=80}"},
        {"", 0, "", ""},
    };
    for (const TCase& c : cases)
    {
        TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression rec;
        rec.sTempo = QString::fromUtf8(c.Tempo);
        rec.BeatUnit = c.BeatUnit;
        rec.sExpression = QString::fromUtf8(c.Expression);
        EXPECT_EQ(rec.ToABCText().toStdString(), std::string(c.Expected)) << c.Expected;
    }
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression rec;
    rec.sTempo = QStringLiteral("60");
    // Set to true beforehand, so that the check below shows SetToDefault clearing it.
    rec.bForTempoChange = true;
    rec.SetToDefault();
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("{J=120}"));
    EXPECT_FALSE(rec.bForTempoChange);
}

TEST(TitleBlockSetupText, Title)
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title rec;
    rec.sTitle = QStringLiteral("十五的月亮");
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("十五的月亮"));
    // The scattered title is the same text in braces, the form the title block spreads over a
    // width.
    rec.bScatterAlign = true;
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("{十五的月亮}"));
}

using TStandardLines = std::array<TrecZvk5WordsByAndMusicBy_StandardLine, 4>;

TEST(TitleBlockSetupText, NewerBuilderStandardFormat)
{
    struct TCase
    {
        TStandardLines Lines;
        QString Expected;
    };
    const QString zs = QStringLiteral("张三");
    const QString dxe = QStringLiteral("店小二");
    const QString wemz = QStringLiteral("王二麻子");
    const QString ci = QStringLiteral("作词");
    const QString qu = QStringLiteral("作曲");
    // One person with one role gives a plain line, "张三  作词". Two persons sharing the only role
    // need the grouped form, and its second group is then filled with full-width spaces.
    const TCase cases[] = {
        {{{{zs, ci}, {}, {}, {}}}, QStringLiteral("张三  作词")},
        {{{{QStringLiteral("张三,李四"), ci}, {}, {}, {}}}, QStringLiteral("{{张三,李四}作词,{　}　}")},
        // A full-width comma separates persons as well; braces typed in a name are dropped.
        {{{{QStringLiteral("张三，李四"), ci}, {dxe, qu}, {}, {}}}, QStringLiteral("{{张三,李四}作词,{店小二}作曲}")},
        {{{{QStringLiteral("{张三}"), ci}, {dxe, qu}, {wemz, QStringLiteral("译配")}, {}}},
         QStringLiteral("{{张三}作词,{店小二}作曲,{王二麻子}译配}")},
        {{{{zs, QStringLiteral("唱歌")},
           {dxe, QStringLiteral("跳舞")},
           {wemz, QStringLiteral("翻跟头")},
           {QStringLiteral("吃瓜群众"), QStringLiteral("围观")}}},
         QStringLiteral("{{张三}唱歌,{店小二}跳舞,{王二麻子}翻跟头,{吃瓜群众}围观}")},
        // A line with persons but no role contributes nothing.
        {{{{zs, ci}, {dxe, QString()}, {}, {}}}, QStringLiteral("张三  作词")},
        {{{{zs, ci}, {dxe, qu}, {wemz, QString()}, {QStringLiteral("王五"), qu}}},
         QStringLiteral("{{张三}作词,{店小二}作曲}")},
        {{{{zs, QString()}, {dxe, qu}, {}, {}}}, QString()},
        {TStandardLines{}, QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(WordsByAndMusicBy_New_StandardFormatText(c.Lines).toStdString(), c.Expected.toStdString());
}

TEST(TitleBlockSetupText, NewerBuilderOtherFormat)
{
    // Left, Right and Scatter are the results for the same four lines under each alignment.
    struct TCase
    {
        std::array<QString, 4> Lines;
        const char* Left;
        const char* Right;
        const char* Scatter;
    };
    const QString a = QStringLiteral("作词：张三");
    const QString b = QStringLiteral("作曲：店小二");
    const QString c3 = QStringLiteral("演唱：王二麻子");
    const QString d = QStringLiteral("旁观：吃瓜群众");
    const TCase cases[] = {
        {{{a, b, c3, d}},
         "作词：张三\\n作曲：店小二\\n演唱：王二麻子\\n旁观：吃瓜群众",
         "{作词：张三\\n作曲：店小二\\n演唱：王二麻子\\n旁观：吃瓜群众}",
         "{{作词：张三,作曲：店小二,演唱：王二麻子,旁观：吃瓜群众}　,{}　}"},
        {{{a, b, c3, {}}}, "作词：张三\\n作曲：店小二\\n演唱：王二麻子", "{作词：张三\\n作曲：店小二\\n演唱：王二麻子}",
         "{{作词：张三,作曲：店小二,演唱：王二麻子}　,{}　}"},
        {{{a, QStringLiteral("{作曲：店小二}"), {}, {}}}, "作词：张三\\n作曲：店小二", "{作词：张三\\n作曲：店小二}",
         "{{作词：张三,作曲：店小二}　,{}　}"},
        // Lines 1 and 3 without line 2, or a gap before line 4: line 1 alone.
        {{{a, {}, c3, {}}}, "作词：张三", "{作词：张三}", "作词：张三"},
        {{{a, b, {}, d}}, "作词：张三", "{作词：张三}", "作词：张三"},
        {{{{}, b, c3, {}}}, "", "{}", ""},
    };
    for (const TCase& c : cases)
    {
        EXPECT_EQ(WordsByAndMusicBy_New_OtherFormatText(c.Lines, wbamLeft).toStdString(), std::string(c.Left));
        EXPECT_EQ(WordsByAndMusicBy_New_OtherFormatText(c.Lines, wbamRight).toStdString(), std::string(c.Right));
        EXPECT_EQ(WordsByAndMusicBy_New_OtherFormatText(c.Lines, wbamScatter).toStdString(), std::string(c.Scatter));
    }
}

} // namespace
