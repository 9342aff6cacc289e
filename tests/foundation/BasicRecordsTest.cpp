/*
 * Checks the small records and free functions of the foundation layer one at a time: measure
 * counts per line, part names, hole diagrams, multi-line text, long rests, attachment operations,
 * brace styles, articulations, export options and the time counter. Most tests build a record,
 * drive it through its setters or text parser and compare the fields or the text that comes back,
 * often over a table of cases. Several tests keep one record through successive steps, so their
 * statements depend on the order they stand in. The time counter is the exception, as its start
 * time lives outside the test and is replaced by a second start.
 */
#include "foundation/TZvk4Articulation.h"
#include "foundation/TZvk4AttachBraceStyle.h"
#include "foundation/TrecCustomTaoDiData.h"
#include "foundation/TrecMidiExportOptionsForXStudio.h"
#include "foundation/TrecMultiLinesTextData.h"
#include "foundation/TrecMultiMeasureLongRestData.h"
#include "foundation/TrecPerLineMesaureCountInfo.h"
#include "foundation/TrecZvk5AttachmentsOperation.h"
#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "foundation/Zvk4TimeCounter.h"

#include <gtest/gtest.h>

#include <QThread>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of
// QString. The macros open that namespace when Qt is built with one and expand to nothing
// otherwise. Failed comparisons then show readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Fills the array directly instead of through FromText, so that empty lists and entries below 1
// reach the methods under test unchanged.
TrecPerLineMesaureCountInfo Counts(const QList<int>& AEntries)
{
    TrecPerLineMesaureCountInfo info;
    info.MeasureCountArray = AEntries;
    return info;
}

TEST(PerLineMeasureCountTest, LineCountsAndScatterBarlines)
{
    // The last entry repeats until the total is used up: {4, 3} with 12 measures gives 4+3+3+2,
    // hence 4 lines. LastLine is the entry in force on the last line, 3 here, not the 2 measures
    // left over. An empty list or an entry of 0 gives no lines. The row with 2000000000 measures
    // needs a count that is computed, as stepping line by line would take far too long.
    const struct
    {
        QList<int> Entries;
        int Total;
        int Lines;
        int LastLine;
        bool Scatter;
    } cases[] = {
        {{4, 3}, 12, 4, 3, false},
        {{4}, 10, 3, 4, true},
        {{4}, 4, 1, 4, false},
        {{4, 4, 2}, 10, 3, 2, true},
        {{2, 5}, 2, 1, 2, false},
        {{3}, 0, 0, 0, false},
        {{1}, 2000000000, 2000000000, 1, true},
        {{}, 10, 0, 0, false},
        {{4, 0}, 10, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        const TrecPerLineMesaureCountInfo info = Counts(c.Entries);
        // Starts at a value no row expects, so the rows with 0 show that the out parameter is
        // written even when there are no lines.
        int last = -1;
        EXPECT_EQ(info.GetLineCount(c.Total, last), c.Lines) << c.Total;
        EXPECT_EQ(last, c.LastLine) << c.Total;
        EXPECT_EQ(info.AllowScatterBarlines(c.Total), c.Scatter) << c.Total;
    }
}

TEST(PerLineMeasureCountTest, MeasureCountPerLine)
{
    const TrecPerLineMesaureCountInfo info = Counts({4, 3});
    EXPECT_EQ(info.GetMeasureCount(0), 4);
    EXPECT_EQ(info.GetMeasureCount(1), 3);
    // Lines past the end of the list use its last entry, and so does a negative line index.
    EXPECT_EQ(info.GetMeasureCount(7), 3);
    EXPECT_EQ(info.GetMeasureCount(-1), 3);
    EXPECT_EQ(Counts({}).GetMeasureCount(0), 0);
    EXPECT_TRUE(Counts({}).IsInvalid());
    // One entry below 1 makes the whole list invalid, and ToText then gives an empty string, as
    // the {4, -1} case below shows.
    EXPECT_TRUE(Counts({3, 0}).IsInvalid());
    TrecPerLineMesaureCountInfo d;
    EXPECT_EQ(d.MeasureCountArray, QList<int>{4});
    d.InitializeToAllSame(6);
    EXPECT_EQ(d.ToText(), "6");
    EXPECT_EQ(Counts({4, 4, 3}).ToText(), "4, 4, 3");
    EXPECT_TRUE(Counts({4, -1}).ToText().isEmpty());
}

TEST(PerLineMeasureCountTest, FromText)
{
    // "4x3" means the value 4 three times. Parsing stops at an unreadable word but keeps what came
    // before, so "2x2 y 5" gives {2, 2}. A repeat of 0 adds nothing, while a value below 1
    // discards the whole list: "3 0 2" gives {4}, not {3, 2}.
    const struct
    {
        const char* Text;
        QList<int> Expected;
    } cases[] = {
        {"4, 4, 3", {4, 4, 3}},
        {"abc", {4}},
        {"4x3 5x2", {4, 4, 4, 5, 5}},
        {"0", {4}},
        {"", {4}},
        {"7;8/9", {7, 8, 9}},
        {"3 2x2", {3, 2, 2}},
        {"2x2 y 5", {2, 2}},
        {"6x0 3", {3}},
        // Entries below 1 fall back to the default in both forms.
        {"0x3", {4}},
        {"-2x2", {4}},
        {"3 0 2", {4}},
        {"99999999999", {4}},
    };
    for (const auto& c : cases)
    {
        // The old content differs from the default {4}, so a fallback row passes only if FromText
        // really replaces the list.
        TrecPerLineMesaureCountInfo info = Counts({1, 1});
        info.FromText(QString::fromLatin1(c.Text));
        EXPECT_EQ(info.MeasureCountArray, c.Expected) << c.Text;
    }
}

// A repeat count from the text must not make an unbounded list.
TEST(PerLineMeasureCountTest, FromTextBoundsRepeats)
{
    const int cap = TrecPerLineMesaureCountInfo::cMaxEntryCount;
    TrecPerLineMesaureCountInfo info;
    info.FromText(QStringLiteral("4x2000000000"));
    EXPECT_EQ(info.MeasureCountArray.size(), cap);
    EXPECT_EQ(info.MeasureCountArray.first(), 4);
    // The cut falls inside the second group, which holds only while the cap is above 3000 and at
    // most 6000. A cap outside that range needs other numbers here.
    info.FromText(QStringLiteral("3x3000 5x3000 6x10"));
    EXPECT_EQ(info.MeasureCountArray.size(), cap);
    EXPECT_EQ(info.MeasureCountArray[2999], 3);
    EXPECT_EQ(info.MeasureCountArray[3000], 5);
    EXPECT_EQ(info.MeasureCountArray.last(), 5);
    // Single entries without a repeat count towards the same cap. The text is built from the cap,
    // so it stays 10 entries too long if the cap changes.
    QString many;
    for (int i = 0; i < cap + 10; ++i)
        many += QStringLiteral("2,");
    info.FromText(many);
    EXPECT_EQ(info.MeasureCountArray.size(), cap);
}

TEST(SystemLineLayoutTest, PartNames)
{
    TrecZvk6SystemLineLayoutParams p;
    EXPECT_EQ(p.TotalPartsCount, 2);
    EXPECT_EQ(p.BraceStyle, absZhiKuoHao);
    // The blank line is skipped and takes no index, so the second name is part 1. The backslash
    // and n inside it are two characters that come back as a line break.
    p.PartNames = QStringLiteral("Sop\r\n   \r\nAlto\\nII\r\n");
    EXPECT_TRUE(p.GetPartNameFromPartIndex(1).isEmpty()); // part names off
    p.bWithPartNames = true;
    EXPECT_EQ(p.GetPartNameFromPartIndex(0), "Sop");
    EXPECT_EQ(p.GetPartNameFromPartIndex(1), "Alto\r\nII");
    EXPECT_TRUE(p.GetPartNameFromPartIndex(2).isEmpty());
    EXPECT_TRUE(p.GetPartNameFromPartIndex(-1).isEmpty());
    EXPECT_TRUE(p.HasPartName());
    p.SetPartNamesFromStrings({});
    EXPECT_FALSE(p.HasPartName());
    // Blank names are dropped and the others trimmed, so "Bass" moves up to index 0.
    p.SetPartNamesFromStrings({" ", "Bass "});
    EXPECT_EQ(p.GetPartNameFromPartIndex(0), "Bass");

    // Extra lines count only while they are fewer than all the parts: 3 of 3 is refused, 1 of 3
    // accepted.
    p.TotalPartsCount = 3;
    p.ExtraLinePartsCount = 3;
    EXPECT_FALSE(p.GetbWithExtraLine());
    p.ExtraLinePartsCount = 1;
    EXPECT_TRUE(p.GetbWithExtraLine());
    p.SetToDefault();
    EXPECT_FALSE(p.GetbWithExtraLine());
    EXPECT_TRUE(p.PartNames.isEmpty());
}

TEST(CustomTaoDiTest, HolesNamesAndText)
{
    TrecCustomTaoDiData t;
    // Only three holes remain, because the second 2 is a duplicate and 12 is past the last hole,
    // 11, of this style. The text is ordered by name, not by insertion: 0, 2 and 7 become A1, A3
    // and B2, with each letter written once.
    t.AddHole(7);
    t.AddHole(0);
    t.AddHole(2);
    t.AddHole(2);
    t.AddHole(12);
    EXPECT_EQ(t.Holes.size(), 3);
    EXPECT_EQ(t.ToABCText(true), "{ctd:T12,A13B2}");
    EXPECT_EQ(t.ToABCText(false), "T12,A13B2");
    EXPECT_EQ(t.GetHoleName(11), "B6");
    EXPECT_TRUE(t.GetHoleName(12).isEmpty());
    t.ToggleHole(0);
    t.ToggleHole(2);
    t.ToggleHole(7);
    EXPECT_EQ(t.ToABCText(true), "{ctd:T12}");
    EXPECT_EQ(t.ToABCText(false), "T12");

    t.Style = tds3Tubes;
    t.AddHole(12);
    EXPECT_EQ(t.GetHoleName(12), "C2");
    // In this style the names do not follow the index in a straight run: 6 is C1 but 7 is B2, and
    // 22 is C9 but 23 is C7. Index 28 is the first without a name.
    const struct
    {
        int Hole;
        const char* Name;
    } names[] = {{0, "A1"}, {6, "C1"}, {7, "B2"}, {16, "C6"}, {17, "D2"}, {22, "C9"}, {23, "C7"}, {24, "D7"}, {27, "E3"}, {28, ""}};
    for (const auto& n : names)
        EXPECT_EQ(t.GetHoleName(n.Hole), QString::fromLatin1(n.Name)) << n.Hole;
    // Hole 12 is still set from above and supplies the C2. Within a letter the digits are sorted
    // by name, so hole 23 (C7) is written before hole 22 (C9).
    for (int h : {22, 6, 23, 24, 25, 5, 9})
        t.AddHole(h);
    EXPECT_EQ(t.ToABCText(false), "T3,A6B4C1279D7E1");
    EXPECT_TRUE(t.GetHoleStatus(9));
    t.DeleteHole(9);
    EXPECT_FALSE(t.GetHoleStatus(9));

    t.Style = tds6Holes;
    EXPECT_TRUE(t.ToABCText(true).isEmpty());
    EXPECT_TRUE(t.GetHoleName(0).isEmpty());
    // Holes set under the previous style stay in the list, so the refused AddHole is measured
    // against the current size.
    const auto count = t.Holes.size();
    t.AddHole(1);
    EXPECT_EQ(t.Holes.size(), count);
}

TEST(MultiLinesTextTest, TextIsCutAndSplit)
{
    TrecMultiLinesTextData d;
    d.SetToDefault();
    EXPECT_FLOAT_EQ(d.LayoutWidth, 50.0f);
    EXPECT_EQ(d.Align, matNear);
    EXPECT_FLOAT_EQ(d.LineSpacingCoef, 1.0f);
    // Each semicolon is a line break in the real text, so two in a row leave an empty line. The
    // stored text keeps the semicolons.
    d.SetABCText(QStringLiteral("one;two;;three"));
    EXPECT_EQ(d.GetABCText(), "one;two;;three");
    EXPECT_EQ(d.GetABCText_Real(), "one\r\ntwo\r\n\r\nthree");
    d.SetABCText(QString(6000, QLatin1Char('a')));
    EXPECT_EQ(d.GetABCText().size(), 5000);
    d.SetABCText(QStringLiteral("x"));
    EXPECT_EQ(d.GetABCText(), "x");
}

TEST(MultiMeasureRestTest, DefaultsAndCoefficient)
{
    TrecMultiMeasureLongRestData r;
    EXPECT_EQ(r.Meter.FenZi, 4);
    EXPECT_EQ(r.Meter.FenMu, 4);
    EXPECT_EQ(r.Text, QStringLiteral("{小节数量}"));
    EXPECT_FLOAT_EQ(r.GetAWCoef(), 0.5f);
    // With the factor at 2, eight measures give 0.5 and a single one gives 4.0, so the coefficient
    // falls in proportion to the count.
    r.MeasureCount = 8;
    r.FactorForAWCoef = 2;
    EXPECT_FLOAT_EQ(r.GetAWCoef(), 0.5f);
    // A count below 1 is taken as one measure rather than divided by.
    for (int n : {0, -3})
    {
        r.MeasureCount = n;
        EXPECT_FLOAT_EQ(r.GetAWCoef(), 4.0f) << n;
    }
    r.SetToDefault();
    EXPECT_EQ(r.MeasureCount, 4);
}

TEST(AttachmentsOperationTest, Modes)
{
    TrecZvk5AttachmentsOperation op;
    EXPECT_FALSE(op.bSelectingAreaMode);
    EXPECT_FALSE(op.SelectingArea.IsValid());
    EXPECT_TRUE(op.Objects.none());
    EXPECT_EQ(op.AType, aotSetColor);
    EXPECT_EQ(op.Data.Value_Integer, 0);

    // An object is set first so that the empty set after the switch proves the initializer cleared
    // it.
    op.Objects.set(aooAttachArc);
    op.Data.Value_Single = 1.5f;
    op.InitializeForSelectingAreaMode(TrecZvk4RectAtPage::Create(2, TGPRectF(1, 1, 5, 5)));
    EXPECT_TRUE(op.bSelectingAreaMode);
    EXPECT_EQ(op.SelectingArea.PageIndex, 2);
    EXPECT_TRUE(op.Objects.none());
    op.InitializeForSelectionMode();
    EXPECT_FALSE(op.bSelectingAreaMode);
    EXPECT_EQ(op.SelectingArea.PageIndex, -1);
}

TEST(BraceStyleTest, HideVariants)
{
    const TZvk4AttachBraceStyle visible[] = {absZhiKuoHao, absHuaKuoHao, absHuaKuoHao2, absHuaKuoHao3};
    // Must keep the order of the visible styles above, since the inner loop expects function k to
    // match style k alone.
    bool (*const kinds[])(TZvk4AttachBraceStyle) = {AttachBraceStyle_IsZhiKuoHao, AttachBraceStyle_IsHuaKuoHao,
                                                     AttachBraceStyle_IsHuaKuoHao2, AttachBraceStyle_IsHuaKuoHao3};
    for (int i = 0; i < 4; ++i)
    {
        TZvk4AttachBraceStyle s = visible[i];
        EXPECT_FALSE(AttachBraceStyle_IsHide(s));
        AttachBraceStyle_SetHide(s);
        // A hidden style is its visible value plus 4. Hiding twice must not add 4 again, and the
        // kind tests must give the same answer for both forms.
        EXPECT_EQ(int(s), i + 4);
        EXPECT_TRUE(AttachBraceStyle_IsHide(s));
        AttachBraceStyle_SetHide(s);
        EXPECT_EQ(int(s), i + 4);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(kinds[k](s), k == i) << i << " " << k;
        AttachBraceStyle_RemoveHide(s);
        EXPECT_EQ(s, visible[i]);
        AttachBraceStyle_RemoveHide(s);
        EXPECT_EQ(s, visible[i]);
    }
}

TEST(ArticulationArrayTest, IndexOf)
{
    TZvk4ArticulationArray a;
    EXPECT_EQ(ArticulationArray_IndexOf(a, mfsaDunYin), -1);
    ArticulationArray_Add(a, mfsaYanYin);
    ArticulationArray_Add(a, mfsaChanYin);
    ArticulationArray_Add(a, mfsaYanYin);
    // The lookup returns the first position, so this holds whether or not Add keeps the repeated
    // entry.
    EXPECT_EQ(ArticulationArray_IndexOf(a, mfsaYanYin), 0);
    EXPECT_EQ(ArticulationArray_IndexOf(a, mfsaChanYin), 1);
    EXPECT_EQ(ArticulationArray_IndexOf(a, mfsaBoYin), -1);
}

TEST(XStudioOptionsTest, Defaults)
{
    TrecMidiExportOptionsForXStudio o;
    // Both fields are moved off their defaults first, otherwise SetToDefault could do nothing and
    // still pass.
    o.bWithZhuangShiYin = false;
    o.SingNameTextArray[0] = QStringLiteral("do");
    o.SetToDefault();
    EXPECT_TRUE(o.bWithZhuangShiYin);
    EXPECT_FALSE(o.bUseSingNameAsLyric);
    const char* names[] = {"dao", "rui", "mi", "fa", "sao", "la", "xi"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(o.SingNameTextArray[i], QString::fromLatin1(names[i]));
}

TEST(TimeCounterTest, MeasuresFromTheLastStart)
{
    TimeCounter_Start();
    QThread::msleep(20);
    const float first = TimeCounter_GetElapsedMS();
    // The bound is 1 ms below the sleep to leave room for timer rounding.
    EXPECT_GE(first, 19.0f);
    TimeCounter_Start();
    // Without a restart the reading could not be below the first one, so comparing the two needs
    // no fixed upper limit.
    EXPECT_LT(TimeCounter_GetElapsedMS(), first);
}

} // namespace
