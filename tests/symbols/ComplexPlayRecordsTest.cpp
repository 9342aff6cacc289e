// The playback-instruction records: passes, descriptions, merges, tempo ramps, drum
// patterns and the custom play order.

#include "foundation/TrecZvk4Meter.h"
#include "symbols/TrecComplexPlay.h"
#include "symbols/TrecZvk5CustomPlayOrderItemArray.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// The UTF-8 result lets the tests compare with plain literals, Chinese texts included, and gtest
// prints both sides readably when they differ.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Malformed text is not reported here: the record comes back in whatever state FromABCText left
// it, so callers that need a usable record check IsValidAndIsTempo or IsValidAndIsRhythm first.
TrecComplexPlay Play(const QString& AText)
{
    TrecComplexPlay p;
    p.FromABCText(AText);
    return p;
}

// Takes the bare list, such as "1-4,5-8", while ToABCText writes the whole "{cpo:PO=...}" form.
// That is why inputs and expected texts look different in the tests below.
TrecZvk5RepeatRangeArray Ranges(const QString& AText)
{
    TrecZvk5RepeatRangeArray r;
    r.FromABCText(AText);
    return r;
}

// "first-last(count)" per item, 1-based, joined by " ".
std::string Items(const TrecZvk5CustomPlayOrderItemArray& AArray)
{
    // Both ends are shifted by one because ranges count from 0 and GetEndIndex is the last measure
    // inside the range: TQXRange(4, 4) played twice prints as "5-8(2)".
    QStringList items;
    for (const TrecZvk5CustomPlayOrderItem& item : AArray.Value)
        items << QStringLiteral("%1-%2(%3)")
                     .arg(item.MeasureRange.StartIndex + 1)
                     .arg(item.MeasureRange.GetEndIndex() + 1)
                     .arg(item.RepeatCount);
    return S(items.join(QLatin1Char(' ')));
}

} // namespace

TEST(ComplexPlayRecordsTest, PassIndexTextForms)
{
    // Text numbers the passes from 1, while Include takes an index from 0, so Pass1 to Pass3 stand
    // for Include(0) to Include(2).
    struct TCase
    {
        const char* Text;
        const char* ABC;
        const char* HMI;
        bool Valid, Any, Pass1, Pass2, Pass3;
    };
    // Digits are gathered as a set and written in ascending order, with other characters skipped:
    // "x9a2" gives "29". Naming all nine passes is the same as any pass and is written "-1", as is
    // a lone "0". "0a" is not that special text, and as it holds no digit from 1 to 9 it leaves
    // the record invalid.
    const TCase Cases[] = {
        {"13", "13", "13", true, false, true, false, true},
        {"31", "13", "13", true, false, true, false, true},
        {"x9a2", "29", "29", true, false, false, true, false},
        {"-1", "-1", "", true, true, true, true, true},
        {"0", "-1", "", true, true, true, true, true},
        {"123456789", "-1", "", true, true, true, true, true},
        {"", "", "", false, false, false, false, false},
        {"0a", "", "", false, false, false, false, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        TrecPassIndex p;
        // Starting from "any" shows that parsing replaces the old state: without a reset, the rows
        // "" and "0a" would still include every pass.
        p.SetToAny();
        p.FromABCText(QString::fromUtf8(c.Text));
        EXPECT_EQ(S(p.ToABCText()), c.ABC);
        EXPECT_EQ(S(p.ToHMIText()), c.HMI);
        EXPECT_EQ(p.IsValid(), c.Valid);
        EXPECT_EQ(p.IsAny(), c.Any);
        EXPECT_EQ(p.Include(0), c.Pass1);
        EXPECT_EQ(p.Include(1), c.Pass2);
        EXPECT_EQ(p.Include(2), c.Pass3);
        // Only indexes 0 to 8 exist, so even a record that means any pass refuses 9 and -1.
        EXPECT_FALSE(p.Include(9));
        EXPECT_FALSE(p.Include(-1));
    }

    // Index 4 is written as 5 and index 8 as 9. The final SetToSinglePass(-1) must leave the set
    // alone rather than clear it, otherwise "59" would be lost.
    TrecPassIndex p;
    p.SetToSinglePass(4);
    p.Add(8);
    p.Add(9); // outside: nothing
    p.SetToSinglePass(-1);
    EXPECT_EQ(S(p.ToABCText()), "59");
}

TEST(ComplexPlayRecordsTest, ShowInfoTexts)
{
    struct TCase
    {
        const char* Text;
        const char* Info;
        const char* HMI;
    };
    // The tempo wording depends on comparing start and end: 120 to 60 is 渐慢, 60 to 120 is 渐快, and
    // equal values give plain 变速 even when a different final tempo follows. In the PV rows the
    // parts are listed in a fixed order, whatever their order in the text: {B=90,Y=80} still names
    // 音量 first. Text that cannot be read, such as the unclosed "{cpo:P", gives the fallback name
    // and an empty short form.
    const TCase Cases[] = {
        {"{cpo:PO=1-4,5-8}", "PO(自定义反复)", "PO"},
        {"{cpo:PT13=120,60,4}", "PT13(变速(渐慢))", "PT13=120J"},
        {"{cpo:PT=60,120,4}", "PT(变速(渐快))", "PT=60J"},
        {"{cpo:PT2=100}", "PT2(变速)", "PT2=100"},
        {"{cpo:PT=100,100,4,0,80}", "PT(变速)", "PT=100J"},
        {"{cpo:PR=InitHMI}", "PR(节奏(界面))", "PR=HMI"},
        {"{cpo:PR=InitNone}", "PR(节奏(禁用))", "PR=None"},
        {"{cpo:PR=InitDefault,Popular1}", "PR(节奏(初始))", "PR=Init"},
        {"{cpo:PR2=NewDefault,Popular3}", "PR2(节奏(中间))", "PR2=New"},
        {"{cpo:PR=FillIn,FillIn2}", "PR(节奏(加花))", "PR=Fill"},
        {"{cpo:PR39=InsertCrash}", "PR39(节奏(吊镲))", "PR39=Crash"},
        {"{cpo:PV={Y=80}}", "PV(音量)", "PV=Y"},
        {"{cpo:PV={B=90,Y=80}}", "PV(音量/表情)", "PV=Y"},
        {"{cpo:PV={K=2}}", "PV(移调(+2))", "PV=K"},
        {"{cpo:PV={K=-3,Y=70}}", "PV(音量/移调(-3))", "PV=Y"},
        {"{cpo:PX=1}", "Unkown", ""},
        {"{cpo:P", "Unkown", ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const TrecComplexPlay p = Play(QString::fromUtf8(c.Text));
        EXPECT_EQ(S(p.ForShowInfo_ToText()), c.Info);
        EXPECT_EQ(S(p.ToHMIText()), c.HMI);
    }

    // A kind outside the enumeration still describes itself.
    TrecComplexRhythm rhythm;
    rhythm.bValid = true;
    rhythm.aType = TComplexRhythmType(9);
    EXPECT_EQ(S(rhythm.ForShowInfo_ToText()), "节奏(Unkown)");
    // No part at all leaves nothing to list.
    EXPECT_EQ(S(TrecComplexVoiceVolumeTranspose().ForShowInfo_ToText()), "");
}

TEST(ComplexPlayRecordsTest, TempoArrayFollowsTheRamp)
{
    struct TCase
    {
        const char* Text;
        float Interval;
        std::vector<float> Times, Tempos;
    };
    // The numbers are start tempo, end tempo, duration, delay and final tempo. The last point lies
    // 0.005 before the end of the ramp, so a duration of 4 ends at 3.995, or at 5.995 after a
    // delay of 2. A final tempo above 0 replaces the end tempo in that last point, as 90 does in
    // the third row. With equal start and end there is no ramp to sample: only the start point
    // remains, plus the final one if given.
    const TCase Cases[] = {
        // The ramp halves the tempo over four units: each step multiplies it by 2^(-1/4).
        {"120,60,4", 1.0f, {0, 1, 2, 3, 3.995f}, {120, 100.9076f, 84.8528f, 71.3524f, 60}},
        {"120,60,4", 2.0f, {0, 2, 3.995f}, {120, 84.8528f, 60}},
        {"120,60,4,2,90", 1.0f, {2, 3, 4, 5, 5.995f}, {120, 100.9076f, 84.8528f, 71.3524f, 90}},
        {"60,120,1", 0.5f, {0, 0.5f, 0.995f}, {60, 84.8528f, 120}},
        {"100", 1.0f, {0}, {100}},
        {"100,100,4,2,0", 1.0f, {2}, {100}},
        {"100,100,4,0,80", 1.0f, {0, 3.995f}, {100, 80}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        TrecComplexTempo tempo;
        tempo.FromABCText(QString::fromUtf8(c.Text));
        // The -1 entries must be gone afterwards, since the call has to replace the contents of
        // both lists and not append to them.
        QList<float> times{-1.0f};
        QList<float> tempos{-1.0f};
        ASSERT_TRUE(tempo.GetTempoArray(c.Interval, times, tempos));
        // The sizes are asserted, not just expected, because the loop below indexes the lists and
        // the expected vectors together.
        ASSERT_EQ(times.size(), qsizetype(c.Times.size()));
        ASSERT_EQ(tempos.size(), times.size());
        for (int i = 0; i < times.size(); ++i)
        {
            EXPECT_NEAR(times[i], c.Times[size_t(i)], 1e-4) << i;
            EXPECT_NEAR(tempos[i], c.Tempos[size_t(i)], 2e-3) << i;
        }
    }
}

TEST(ComplexPlayRecordsTest, TempoArrayEndsForEveryInput)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TrecComplexTempo ramp;
    ramp.FromABCText(QStringLiteral("120,60,4"));
    // An interval that is not a finite value above 0 is refused.
    for (float interval : {0.0f, -1.0f, nan, inf})
    {
        SCOPED_TRACE(interval);
        // The lists start with an entry so that a refusal is seen to clear them; a caller that
        // ignores the returned false then finds no stale points.
        QList<float> times{1.0f}, tempos{1.0f};
        EXPECT_FALSE(ramp.GetTempoArray(interval, times, tempos));
        EXPECT_TRUE(times.isEmpty());
        EXPECT_TRUE(tempos.isEmpty());
    }

    // A non-finite value makes the tempo invalid, whatever field holds it.
    for (float TrecComplexTempo::*field : {&TrecComplexTempo::TempoStart, &TrecComplexTempo::TempoEnd,
                                           &TrecComplexTempo::TimeContinue, &TrecComplexTempo::TimeDelay,
                                           &TrecComplexTempo::TempoFinal})
        for (float bad : {inf, nan})
        {
            // Each round starts from a fresh copy of the good ramp, so exactly one field is bad
            // and the refusal can be traced to it.
            TrecComplexTempo t = ramp;
            t.*field = bad;
            EXPECT_TRUE(t.IsInvalid());
            QList<float> times, tempos;
            EXPECT_FALSE(t.GetTempoArray(1.0f, times, tempos));
            EXPECT_TRUE(times.isEmpty());
        }
    // The same rule reached through text: with "inf" as the end tempo, the whole record does not
    // count as a valid tempo.
    EXPECT_FALSE(Play(QStringLiteral("{cpo:PT=120,inf}")).IsValidAndIsTempo());

    // A ramp of a thousand million units is walked in at most 10,000 wider steps and still
    // reaches its end.
    const TrecComplexPlay longRamp = Play(QStringLiteral("{cpo:PT=120,60,1000000000}"));
    // At the requested interval of 1 this ramp would need a thousand million points. With the cap,
    // a step covers about 100,000 units instead, and the one extra point allowed below is the end
    // point.
    ASSERT_TRUE(longRamp.IsValidAndIsTempo());
    QList<float> times, tempos;
    ASSERT_TRUE(longRamp.Tempo.GetTempoArray(1.0f, times, tempos));
    ASSERT_GE(times.size(), 2);
    EXPECT_LE(times.size(), TrecComplexTempo::cMaxTempoPoints + 1);
    EXPECT_FLOAT_EQ(tempos.first(), 120.0f);
    EXPECT_FLOAT_EQ(tempos.last(), 60.0f);
    // The 0.005 taken off the end disappears here, because neighbouring floats near 1e9 are 64
    // apart.
    EXPECT_FLOAT_EQ(times.last(), 1e9f);
    // The point before the last must already be close to the end tempo. One step in 10,000 changes
    // 60 by about 0.004, whereas a walk cut off at the cap with the end point simply added would
    // show a big jump here.
    EXPECT_NEAR(tempos[times.size() - 2], 60.0f, 0.01f);
    // Times must strictly rise, while neighbouring tempos may be equal, since rounding can swallow
    // a very small change.
    for (int i = 1; i < times.size(); ++i)
    {
        ASSERT_GT(times[i], times[i - 1]) << i;
        ASSERT_LE(tempos[i], tempos[i - 1]) << i;
    }

    // A delay so long that the interval no longer moves the time in single precision.
    TrecComplexTempo late = ramp;
    // In single precision 1e30 + 1 is still 1e30, so a walk that waits for the time to pass the
    // end would never finish. The number of points has to be bounded separately from the time.
    late.TimeDelay = 1e30f;
    ASSERT_TRUE(late.GetTempoArray(1.0f, times, tempos));
    EXPECT_LE(times.size(), TrecComplexTempo::cMaxTempoPoints + 1);
    EXPECT_FLOAT_EQ(tempos.last(), 60.0f);
}

TEST(ComplexPlayRecordsTest, TryMergeJoinsNeighbouringRanges)
{
    struct TCase
    {
        const char* Text;
        const char* Merged;
    };
    // Two ranges join only when the second starts right after the first ends, and the joined range
    // can go on growing: 1-4 and 5-8 become 1-8, which then takes in 9. Repeats, gaps, overlaps
    // and jumps back stay separate, so merging never changes which measures are played or in what
    // order.
    const TCase Cases[] = {
        {"1-4,5-8,9", "{cpo:PO=1-9}"},
        {"1-2,3-4,1-2,3-4", "{cpo:PO=1-4,1-4}"},
        {"1-4,1-4", "{cpo:PO=1-4,1-4}"},
        {"1-4,6-8", "{cpo:PO=1-4,6-8}"},
        {"5-8,1-4", "{cpo:PO=5-8,1-4}"},
        {"1-4,3-8", "{cpo:PO=1-4,3-8}"},
        {"7,8", "{cpo:PO=7-8}"},
        {"", "{cpo:PO=}"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        TrecZvk5RepeatRangeArray r = Ranges(QString::fromUtf8(c.Text));
        r.TryMerge();
        EXPECT_EQ(S(r.ToABCText()), c.Merged);
    }

    // An empty range between two neighbours keeps them apart.
    TrecZvk5RepeatRangeArray r;
    // The middle range has no measures but starts at index 4, exactly where the first one ends. It
    // is neither absorbed nor removed, and it shows as the nothing between two commas in the text.
    r.RangeArray = {TQXRange(0, 4), TQXRange(4, 0), TQXRange(4, 4)};
    r.TryMerge();
    EXPECT_EQ(S(r.ToABCText()), "{cpo:PO=1-4,,5-8}");
}

TEST(ComplexPlayRecordsTest, CheckDataRangeNamesWhatThePlayOrderMisses)
{
    const TQXRange score(0, 10); // measures 1 to 10, all with notes
    struct TCase
    {
        const char* Text;
        TQXRange Max, Notes;
        int Result;
    };
    // Result 1 means the order reaches beyond Max, 2 means it stops before the last measure with
    // notes, and 0 means there is nothing to report. The last three rows lack a play order, a
    // score or a notes range, so there is nothing to compare and the result is 0.
    const TCase Cases[] = {
        {"1-10", score, score, 0},
        {"1-4,1-10", score, score, 0},
        {"1-4,5-9", score, score, 2},           // the last measure with notes is never played
        {"1-4,5-9", score, TQXRange(0, 9), 0},  // the tenth measure has no notes
        {"1-12", score, score, 1},              // beyond the score
        {"1-12,2-3", score, TQXRange(3, 2), 1}, // reaching too far is reported first
        {"", score, score, 0},
        {"1-10", TQXRange(0, 0), score, 0},
        {"1-10", score, TQXRange::Invalid(), 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        // -1 is none of the expected codes, so a call that leaves the result unwritten fails in
        // every row, including those that expect 0.
        int result = -1;
        Ranges(QString::fromUtf8(c.Text)).CheckDataRange(c.Max, c.Notes, result);
        EXPECT_EQ(result, c.Result);
    }

    // A list of nothing but empty ranges is invalid and has no data range.
    TrecZvk5RepeatRangeArray empty;
    empty.RangeArray = {TQXRange(2, 0), TQXRange::Invalid()};
    EXPECT_TRUE(empty.IsInvalid());
    EXPECT_TRUE(empty.GetDataRange().IsInvalidOrEmpty());
}

TEST(ComplexPlayRecordsTest, CustomPlayOrderConversions)
{
    struct TCase
    {
        const char* Ranges;
        const char* Items;
        const char* Back;
    };
    // Only equal ranges next to each other are folded into one item with a count; 1-4 coming back
    // after 5-8 gets an item of its own. Converting back writes each repeat out again, and a
    // single measure comes back as a pair, so "3" returns as "3-3".
    const TCase Cases[] = {
        {"1-4,1-4,5-8", "1-4(2) 5-8(1)", "{cpo:PO=1-4,1-4,5-8}"},
        {"1-4,5-8,1-4", "1-4(1) 5-8(1) 1-4(1)", "{cpo:PO=1-4,5-8,1-4}"},
        {"1-4,1-5", "1-4(1) 1-5(1)", "{cpo:PO=1-4,1-5}"},
        {"3,3,3", "3-3(3)", "{cpo:PO=3-3,3-3,3-3}"},
        {"", "", "{cpo:PO=}"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Ranges);
        TrecZvk5CustomPlayOrderItemArray items;
        // This leftover item must vanish in the conversion; if it stayed, it would show up at the
        // front of the Items text.
        items.AddItem(TrecZvk5CustomPlayOrderItem());
        items.ConvertFromRepeatRangeArray(Ranges(QString::fromUtf8(c.Ranges)));
        EXPECT_EQ(Items(items), c.Items);
        EXPECT_EQ(S(items.ConvertToRepeatRangeArray().ToABCText()), c.Back);
    }

    // Empty and invalid ranges are skipped; the bare range list reads the same way.
    TrecZvk5CustomPlayOrderItemArray items;
    // The empty TQXRange(2, 0) is dropped before neighbours are compared, so the two 1-4 ranges
    // around it still fold into one item with count 2.
    items.ConvertFromRepeatRangeArray(
        QList<TQXRange>{TQXRange(0, 4), TQXRange(2, 0), TQXRange(0, 4), TQXRange::Invalid(), TQXRange(4, 2)});
    EXPECT_EQ(Items(items), "1-4(2) 5-6(1)");
    EXPECT_EQ(items.GetDataRange(), TQXRange(0, 6));

    // Invalid items are kept in the list but play nothing.
    TrecZvk5CustomPlayOrderItem never;
    // The two ways an item can be unplayable: a real range with a count of 0, and an empty range
    // with a count of 3.
    never.Initialize(TQXRange(8, 2), 0);
    TrecZvk5CustomPlayOrderItem nowhere;
    nowhere.Initialize(TQXRange(8, 0), 3);
    items.InsertItem(1, never);
    items.AddItem(nowhere);
    EXPECT_EQ(items.GetItemsCount(), 4);
    EXPECT_EQ(S(items.ConvertToRepeatRangeArray().ToABCText()), "{cpo:PO=1-4,1-4,5-6}");
    // The data range grows from 6 to 10 measures because of the item with count 0: its measures 9
    // and 10 are included although they are never played. Do not read this range as the extent of
    // what sounds.
    EXPECT_EQ(items.GetDataRange(), TQXRange(0, 10));

    // A repeat count far beyond any song stops at the cap instead of exhausting memory.
    TrecZvk5CustomPlayOrderItemArray huge;
    TrecZvk5CustomPlayOrderItem often;
    // Written out in full, this one item would become 2,147,483,647 ranges; the cap limits the
    // entries of the resulting list, not the stored count.
    often.Initialize(TQXRange(0, 1), std::numeric_limits<std::int32_t>::max());
    huge.AddItem(often);
    EXPECT_EQ(huge.ConvertToRepeatRangeArray().GetItemsCount(), TrecZvk5CustomPlayOrderItemArray::cMaxRepeatRanges);
}

TEST(ComplexPlayRecordsTest, CustomPlayOrderListEdits)
{
    TrecZvk5CustomPlayOrderItem a, b, c;
    a.SetToDefault();
    b.Initialize(TQXRange(4, 4), 2);
    c.Initialize(TQXRange(8, 1), 1);
    EXPECT_TRUE(a.IsValid());
    EXPECT_EQ(a.MeasureRange, TQXRange(0, 1));
    EXPECT_EQ(a.RepeatCount, 1);

    TrecZvk5CustomPlayOrderItemArray list;
    EXPECT_TRUE(list.IsEmpty());
    list.AddItem(a);
    list.AddItem(c);
    list.InsertItem(1, b);
    // The list holds three items here, so index 3 equals the count and appends. With four items
    // after that, index 5 lies past the end and is ignored, just like -1.
    list.InsertItem(3, a); // at the end
    list.InsertItem(5, c); // beyond: nothing
    list.InsertItem(-1, c);
    EXPECT_EQ(Items(list), "1-1(1) 5-8(2) 9-9(1) 1-1(1)");
    list.SwapItem(0, 2);
    // Index 4 does not exist, so this swap does nothing and the order from the swap before it
    // stands.
    list.SwapItem(0, 4);
    EXPECT_EQ(Items(list), "9-9(1) 5-8(2) 1-1(1) 1-1(1)");
    list.DeleteItem(3);
    // The first deletion shortened the list to three items, so the same index is now out of range
    // and nothing more is removed. SetItem(7) is ignored too and does not extend the list.
    list.DeleteItem(3);
    list.SetItem(7, b);
    EXPECT_EQ(Items(list), "9-9(1) 5-8(2) 1-1(1)");
    EXPECT_FALSE(list.CheckItemIndex(3));
    // A bad index yields an empty item with count 0 instead of failing. This differs from
    // SetToDefault, which makes a valid item that plays the first measure once, so callers can
    // tell them apart with IsValid.
    for (int bad : {-1, 3})
    {
        const TrecZvk5CustomPlayOrderItem item = list.GetItem(bad);
        EXPECT_FALSE(item.IsValid());
        EXPECT_EQ(item.MeasureRange, TQXRange(0, 0));
        EXPECT_EQ(item.RepeatCount, 0);
    }
    list.SetItem(0, a);
    EXPECT_EQ(list.GetItem(0).MeasureRange, TQXRange(0, 1));
    list.Clear();
    EXPECT_EQ(list.GetItemsCount(), 0);
}

TEST(ComplexPlayRecordsTest, BuiltInPatternsFillTheirMeasure)
{
    const TrecZvk4Meter meter = TrecZvk4Meter::Create(4, 4);
    struct TPattern
    {
        QString Name;
        float Quarters;
    };
    std::vector<TPattern> patterns;
    // The loops cover the full numbered sets, 48 and 15. Patterns that do not add up to four
    // quarters have their own expected length and must be listed here if their data changes.
    for (int n = 1; n <= 48; ++n)
        patterns.push_back({QStringLiteral("Popular%1").arg(n), n == 27 || n == 28 ? 3.0f : 4.0f});
    for (int n = 1; n <= 15; ++n)
        patterns.push_back(
            {QStringLiteral("FillIn%1").arg(n), n == 10 ? 4.25f : (n == 14 || n == 15) ? 3.75f : 4.0f});
    for (const TPattern& p : patterns)
    {
        SCOPED_TRACE(S(p.Name));
        TrecComplexRhythmDataItems data;
        data.FromABCText(p.Name);
        ASSERT_FALSE(data.IsInvalid());
        // The length of 4.0 neither cuts nor stretches a pattern: FillIn10 still yields 4.25
        // quarters, and Popular27 yields 3.
        const TrecMidiDataBufferItems items = data.GetMidiBufferItems(meter, 4.0f, 100);
        // Every stroke names drums that resolve, so none is dropped.
        ASSERT_EQ(items.Value.size(), data.Data_NormalMode.size());
        float sum = 0.0f;
        for (const TrecMidiDataBufferItem& item : items.Value)
        {
            // Each event must start where the previous ones end, so the running sum of durations
            // serves as the expected start time.
            EXPECT_NEAR(item.AtTime_4th, sum, 1e-4);
            EXPECT_TRUE(item.IsValid());
            sum += item.Duration_4th;
        }
        // Sixteenth triplets of 0.166 leave a measure 0.002 short per triplet (Popular29 to 31
        // end with them and so fill a 4/4 measure).
        EXPECT_NEAR(sum, p.Quarters, 0.005) << sum;
    }

    // One number past the end of each set, a missing number and number 0 are all refused, and the
    // invalid record then produces no events.
    for (const char* beyond : {"Popular49", "FillIn16", "FillIn", "Popular0"})
    {
        SCOPED_TRACE(beyond);
        TrecComplexRhythmDataItems data;
        data.FromABCText(QString::fromUtf8(beyond));
        EXPECT_TRUE(data.IsInvalid());
        EXPECT_TRUE(data.GetMidiBufferItems(meter, 4.0f, 100).IsEmpty());
    }
}

TEST(ComplexPlayRecordsTest, RhythmEventsLayStrokesEndToEnd)
{
    const TrecZvk4Meter meter = TrecZvk4Meter::Create(4, 4);
    // A plain stroke lasts one quarter. Here "_" halves it to 0.5, "_." makes 0.75 and "-" adds a
    // quarter to give 2. "+" puts two drums in one stroke, and 0 is a rest. With the unknown drum
    // gone, the starts are 0, 0.5 and 0.5 + 0.75 = 1.25, and the unfilled remainder of the measure
    // gets no event.
    const TrecComplexPlay p = Play(QStringLiteral("{cpo:PR=NewDefault,{(大鼓+镲)_,(无此鼓),(0)_.,(小鼓)-}}"));
    ASSERT_TRUE(p.IsValidAndIsRhythm());
    const TrecMidiDataBufferItems items = p.Rhythm.GetMidiBufferItems(meter, 4.0f, 90);
    ASSERT_EQ(items.Value.size(), 3);
    const TrecMidiDataBufferItem& drums = items.Value[0];
    // Expected notes come from the name lookup instead of fixed numbers, so this test checks how
    // strokes are laid out and not the drum table itself.
    const auto drum = [](const QString& AName) {
        return std::uint8_t(TrecZvk5Voice::GetGMDrumProgramFromShortName(AName));
    };
    EXPECT_EQ(drums.Notes, (QVector<std::uint8_t>{drum(QStringLiteral("大鼓")), drum(QStringLiteral("镲"))}));
    EXPECT_EQ(drums.vel, 90);
    EXPECT_FLOAT_EQ(drums.AtTime_4th, 0.0f);
    EXPECT_FLOAT_EQ(drums.Duration_4th, 0.5f);
    // The stroke of an unknown drum is dropped and takes no time; the rest is a rest item.
    TrecMidiDataBufferItem rest;
    rest.SetToRest();
    EXPECT_EQ(items.Value[1].Notes, rest.Notes);
    EXPECT_EQ(items.Value[1].vel, rest.vel);
    EXPECT_FLOAT_EQ(items.Value[1].AtTime_4th, 0.5f);
    EXPECT_FLOAT_EQ(items.Value[1].Duration_4th, 0.75f);
    EXPECT_FLOAT_EQ(items.Value[2].AtTime_4th, 1.25f);
    EXPECT_FLOAT_EQ(items.Value[2].Duration_4th, 2.0f);

    // No events without a meter, a length or a kind that carries a pattern.
    EXPECT_TRUE(p.Rhythm.GetMidiBufferItems(TrecZvk4Meter::Create(0, 0), 4.0f, 90).IsEmpty());
    EXPECT_TRUE(p.Rhythm.GetMidiBufferItems(meter, 0.0f, 90).IsEmpty());
    // Only the kind changes in this copy while the pattern data stays, so the empty results come
    // from the kind alone.
    TrecComplexRhythm crash = p.Rhythm;
    crash.aType = crtInsertCrash;
    EXPECT_TRUE(crash.GetMidiBufferItems(meter, 4.0f, 90).IsEmpty());
    crash.aType = crtInit_NoRhythm;
    EXPECT_TRUE(crash.GetMidiBufferItems(meter, 4.0f, 90).IsEmpty());

    // A metronome pattern plays the metronome's events.
    const TrecComplexPlay simple = Play(QStringLiteral("{cpo:PR=InitDefault,Metronome1}"));
    ASSERT_TRUE(simple.Rhythm.RhythmData.bSimpleMode);
    const TrecMidiDataBufferItems beats = simple.Rhythm.GetMidiBufferItems(meter, 4.0f, 70);
    // The reference events come straight from the metronome data with the same arguments, which
    // shows that the rhythm passes them on unchanged when bSimpleMode is set.
    const TrecMidiDataBufferItems metronome =
        simple.Rhythm.RhythmData.Data_SimpleMode.GetMidiBufferItems(meter, 4.0f, 70);
    // Without this check, two empty lists would agree and the comparison below would prove
    // nothing.
    ASSERT_FALSE(beats.IsEmpty());
    ASSERT_EQ(beats.Value.size(), metronome.Value.size());
    for (int i = 0; i < beats.Value.size(); ++i)
    {
        EXPECT_EQ(beats.Value[i].Notes, metronome.Value[i].Notes);
        EXPECT_FLOAT_EQ(beats.Value[i].AtTime_4th, metronome.Value[i].AtTime_4th);
    }
}
