/*
 * Checks the data that ties score positions (DV) to times in an audio file, in seconds. Points are
 * parsed from text lines, inserted in order of both DV and time, searched, thinned out and saved.
 * Tempo between two points is the DV difference divided by the seconds, times 60. Further tests
 * cover the option records, tempo changes by note and pass, and the note tables that convert
 * between DV and time.
 */
#include "foundation/TrecMp3SynchOptions.h"
#include "foundation/TrecMp3TempoAnlyzOptions.h"
#include "foundation/TrecMp3TempoDataArray.h"
#include "foundation/TrecZvk6Mp3Tempo_NoteInfo.h"
#include "foundation/TrecZvk6TempoChangeArray.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points given as (DV, seconds).
TrecMp3TempoDataArray MakeArray(std::initializer_list<std::pair<float, float>> APoints)
{
    TrecMp3TempoDataArray a;
    for (const auto& [dv, t] : APoints)
    {
        TrecMp3TempoDataItem item;
        // Initialize takes the time first and the DV second, the reverse of the pairs given here.
        item.Initialize(t, dv);
        a.Items.append(item);
    }
    return a;
}

} // namespace

TEST(Mp3TempoDataItemTest, ReadsDataLines)
{
    struct TCase
    {
        const char* Line;
        bool Ok;
        float DV, Mp3;
        bool Final;
    };
    // DV must come before Mp3 and both must be complete numbers; an F before a number marks the
    // final point, and one on the Mp3 value alone is enough. Lines without a # number pass without
    // a BPM part, but the numbered row that lacks one is refused, as is a line beginning with
    // slashes.
    const TCase cases[] = {
        {"#01: DV=000.00, Mp3=002.00  BPM=120.00", true, 0.0f, 2.0f, false},
        {"DV=F016.00, Mp3=F033.50", true, 16.0f, 33.5f, true},
        {"  DV=4, Mp3=-1.5", true, 4.0f, -1.5f, false},
        {"#02: DV=001.00, Mp3=F003.00  BPM=060.00", true, 1.0f, 3.0f, true},
        {"//#01: DV=000.00, Mp3=002.00", false, 0, 0, false},
        {"#01: Mp3=002.00, DV=000.00  BPM=1", false, 0, 0, false},
        {"DV=1.0.0, Mp3=2", false, 0, 0, false},
        {"DV=1, Mp3=", false, 0, 0, false},
        {"DV=1", false, 0, 0, false},
        {"#02: DV=000.00, Mp3=002.00", false, 0, 0, false},
        {"", false, 0, 0, false},
    };
    for (const TCase& c : cases)
    {
        TrecMp3TempoDataItem item;
        EXPECT_EQ(item.FromText(QString::fromLatin1(c.Line)), c.Ok) << c.Line;
        // A refused line makes no promise about the item's contents, so only the return value is
        // compared.
        if (!c.Ok)
            continue;
        EXPECT_FLOAT_EQ(item.AtTime_DV, c.DV) << c.Line;
        EXPECT_FLOAT_EQ(item.AtTime_Mp3, c.Mp3) << c.Line;
        EXPECT_EQ(item.IsFinal(), c.Final) << c.Line;
    }
}

TEST(Mp3TempoDataItemTest, WritesItemTextAndNumbers)
{
    TrecMp3TempoDataItem item;
    item.Initialize(33.5f, 16.0f);
    // Numbers are padded to three integer digits with two decimals.
    EXPECT_EQ(item.ToText(), QStringLiteral("DV=016.00, Mp3=033.50"));
    item.SetToFinal();
    EXPECT_EQ(item.ToText(), QStringLiteral("DV=F016.00, Mp3=F033.50"));
    TrecMp3TempoDataItem back;
    // The F marks must survive a round trip, because the text is the only place where the final
    // state is stored in the file.
    ASSERT_TRUE(back.FromText(item.ToText()));
    EXPECT_TRUE(back.IsFinal());

    // Larger numbers are not cut to three digits, tiny ones round to zero, and the minus sign
    // stands outside the padding.
    EXPECT_EQ(Mp3Tempo_FormatNumber(1234.567f), QStringLiteral("1234.57"));
    EXPECT_EQ(Mp3Tempo_FormatNumber(0.004f), QStringLiteral("000.00"));
    EXPECT_EQ(Mp3Tempo_FormatNumber(-2.5f), QStringLiteral("-002.50"));
}

TEST(Mp3TempoDataArrayTest, InsertRules)
{
    const TrecMp3TempoDataArray base = MakeArray({{0, 1}, {4, 3}, {8, 5}});
    struct TCase
    {
        float Mp3, DV;
        int Expected;
    };
    // A result of 0 or more is the index for the new point, -1 means the DV is taken and -2 means
    // a negative value or a time out of order. DV 4.005 counts as equal to 4, so the match uses a
    // tolerance.
    const TCase cases[] = {
        {6, 12, 3},      // after the last point
        {5, 12, -2},     // after the last DV but not later in the audio
        {4, 6, 2},       // before the point at DV 8, earlier than its time
        {5.5f, 6, -2},   // not earlier than the following point
        {0.5f, 6, 2},    // only the following point's time is compared
        {2, 4.005f, -1}, // DV already there
        {-1, 2, -2},
        {2, -1, -2},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(base.CanAddtDataItem(c.Mp3, c.DV), c.Expected) << c.DV << " " << c.Mp3;
    // An empty list accepts a point at index 0, since there are no neighbours to compare with.
    EXPECT_EQ(TrecMp3TempoDataArray().CanAddtDataItem(7, 7), 0);

    TrecMp3TempoDataArray a = base;
    EXPECT_EQ(a.AddItem2(4, 6), 2);
    // The refused duplicate leaves the list alone, so the count below is the original three plus
    // the point at DV 6.
    EXPECT_EQ(a.AddItem2(2, 4), -1);
    EXPECT_EQ(a.GetItemCount(), 4);
    EXPECT_FLOAT_EQ(a.GetItem(2).AtTime_DV, 6.0f);

    bool updated = false;
    // An existing DV has its time replaced and keeps its index. After the insert above, the next
    // point is at 4 seconds, so 3.5 fits while 4.5 is refused with -1.
    EXPECT_EQ(a.AddOrUpdateItem(3.5f, 4, updated), 1);
    EXPECT_TRUE(updated);
    EXPECT_FLOAT_EQ(a.GetItem(1).AtTime_Mp3, 3.5f);
    EXPECT_EQ(a.AddOrUpdateItem(4.5f, 4, updated), -1); // would pass the next point
    // The flag tells that the DV was already there, even when the new time is refused.
    EXPECT_TRUE(updated);
    EXPECT_EQ(a.AddOrUpdateItem(9, 20, updated), 4);
    EXPECT_FALSE(updated);
}

TEST(Mp3TempoDataArrayTest, TemposAndSearches)
{
    // The segments run at 4 / 2 * 60 = 120, 4 / 4 * 60 = 60 and again 120. Over the whole range 12
    // DV in 8 seconds give 90.
    const TrecMp3TempoDataArray a = MakeArray({{0, 1}, {4, 3}, {8, 7}, {12, 9}});
    EXPECT_FLOAT_EQ(a.GetTempoBetweenItem(0, 1), 120.0f);
    EXPECT_FLOAT_EQ(a.GetTempoBetweenItem(1, 2), 60.0f);
    // A segment without length and an index out of range both give tempo 0, so 0 means that no
    // tempo is available.
    EXPECT_EQ(a.GetTempoBetweenItem(1, 1), 0.0f);
    EXPECT_EQ(a.GetTempoBetweenItem(0, 9), 0.0f);
    float instant = 0, total = 0;
    a.GetTempo_InstantAndTotal(3, instant, total);
    EXPECT_FLOAT_EQ(instant, 120.0f);
    EXPECT_FLOAT_EQ(total, 90.0f);
    float left = 0, right = 0;
    // The first point has nothing on its left, so the left and total tempos are 0.
    a.GetAllTempo(0, left, right, total);
    EXPECT_EQ(left, 0.0f);
    EXPECT_FLOAT_EQ(right, 120.0f);
    EXPECT_EQ(total, 0.0f);
    EXPECT_FLOAT_EQ(a.GetMaxBpm(false), 120.0f);
    EXPECT_FLOAT_EQ(a.GetMinBpm(false), 60.0f);
    EXPECT_FLOAT_EQ(a.GetAverageBpm(false), 90.0f);
    EXPECT_FLOAT_EQ(a.GetMp3PosAtDVZero(), 1.0f);
    // Second 5 falls between the points at 3 and 7 seconds, so the tempo of that segment applies.
    EXPECT_FLOAT_EQ(a.GetBpmFromMp3Pos(5.0f), 60.0f);

    EXPECT_FLOAT_EQ(MakeArray({{0, 1}, {4, 3}}).GetMinBpm(false), 120.0f);
    // With fewer than two points there is no segment, and the minimum comes back as 999; callers
    // must not take that for a real tempo.
    EXPECT_FLOAT_EQ(MakeArray({{0, 1}}).GetMinBpm(false), 999.0f);

    TrecMp3TempoDataArray withFinal = a;
    withFinal.Items[3].SetToFinal();
    // Leaving out the final point drops the last segment: 8 DV in 6 seconds give 80.
    EXPECT_FLOAT_EQ(withFinal.GetAverageBpm(true), 80.0f);
    EXPECT_FLOAT_EQ(withFinal.GetMaxBpm(true), 120.0f);

    struct TSearch
    {
        float Value;
        bool Prev;
        int ByDV, ByMp3, Loop;
    };
    // The ordinary searches stop at the ends of the list, while the loop search wraps around: -1
    // backwards leads to index 3 and 12 forwards to index 0. The loop search also moves off a
    // point it stands on, so 4 backwards gives 0 instead of 1. The same value is used as DV and as
    // seconds, where the points lie at 1, 3, 7 and 9.
    const TSearch searches[] = {
        {-1, false, 0, 0, 0},  {-1, true, 0, 0, 3},  {4, true, 1, 1, 0},    {5, false, 2, 2, 2},
        {5, true, 1, 1, 1},    {12, false, 3, 3, 0}, {100, true, 3, 3, 3}, {8.005f, true, 2, 2, 2},
    };
    for (const TSearch& s : searches)
    {
        EXPECT_EQ(a.FindNearest_ByDVPos(s.Value, s.Prev), s.ByDV) << s.Value << s.Prev;
        EXPECT_EQ(a.FindNearest_ByMp3Pos(s.Value, s.Prev), s.ByMp3) << s.Value << s.Prev;
        EXPECT_EQ(a.FindNearest_ByDVPos_ForLoopMove(s.Value, s.Prev), s.Loop) << s.Value << s.Prev;
    }
    EXPECT_EQ(TrecMp3TempoDataArray().FindNearest_ByDVPos(1, true), -1);

    float ratio = 0;
    // Point 1 lies between tempos 120 and 60, a ratio of 2. That exceeds the limit 1.5 and gives
    // -2, but it passes with 2.5; an unknown index gives -1.
    EXPECT_EQ(a.CheckItemData_Method2(1, 1.5f, ratio), -2);
    EXPECT_FLOAT_EQ(ratio, 2.0f);
    EXPECT_EQ(a.CheckItemData_Method2(1, 2.5f, ratio), 0);
    EXPECT_EQ(a.CheckItemData_Method2(7, 2.5f, ratio), -1);
    // A single segment has no neighbour to be compared with, so even the tight limit 1.1 passes.
    EXPECT_EQ(MakeArray({{0, 1}, {4, 3}}).CheckItemData_Method2(0, 1.1f, ratio), 0);
}

TEST(Mp3TempoDataArrayTest, Optimise)
{
    struct TCase
    {
        const char* Name;
        TrecMp3TempoDataArray Points;
        bool IgnoreFinal;
        int Removed;
        QVector<float> RemainingDV;
    };
    // The first four points lie on a line at 120. The last one is far off and marked final, so it
    // must neither bend the fit nor be removed.
    TrecMp3TempoDataArray finalOnLine = MakeArray({{0, 0}, {1, 0.5f}, {2, 1}, {3, 1.5f}, {4, 9}});
    finalOnLine.Items[4].SetToFinal();
    // Points inside a straight stretch go, while its ends and the points where the tempo changes
    // stay. Three points are left untouched. In the tolerance row the deviations are only 0.02 and
    // 0.01 seconds, below the 0.05 passed in.
    const TCase cases[] = {
        {"on a line", MakeArray({{0, 0}, {1, 0.5f}, {2, 1}, {3, 1.5f}, {4, 2}}), false, 3, {0, 4}},
        {"three points", MakeArray({{0, 0}, {1, 0.5f}, {2, 1}}), false, 0, {0, 1, 2}},
        {"tempo change", MakeArray({{0, 0}, {1, 0.5f}, {2, 1}, {3, 2}, {4, 3}}), false, 2, {0, 2, 4}},
        {"final kept apart", finalOnLine, true, 2, {0, 3, 4}},
        {"within tolerance", MakeArray({{0, 0}, {1, 0.52f}, {2, 1}, {3, 1.49f}, {4, 2}}), false, 3, {0, 4}},
    };
    for (const TCase& c : cases)
    {
        // Work on a copy, because Optimize changes the list in place and the table is constant.
        TrecMp3TempoDataArray a = c.Points;
        int removed = -1;
        a.Optimize(0, c.IgnoreFinal, 0.05f, removed);
        EXPECT_EQ(removed, c.Removed) << c.Name;
        QVector<float> dv;
        for (const auto& item : a.Items)
            dv << item.AtTime_DV;
        EXPECT_EQ(dv, c.RemainingDV) << c.Name;
    }

    float tempo = 0, r = 0;
    // The last index is inclusive. Points exactly on a line give tempo 120 and a fit value of 1.
    MakeArray({{0, 0}, {1, 0.5f}, {2, 1}, {3, 1.5f}})._GetTempoByLeastSquareMethod(0, 3, tempo, r);
    EXPECT_NEAR(tempo, 120.0f, 0.001f);
    EXPECT_NEAR(r, 1.0f, 0.0001f);
}

TEST(Mp3TempoDataArrayTest, TextAndFile)
{
    TrecMp3TempoDataArray a = MakeArray({{0, 2}, {4, 4}, {8, 6}});
    a.Items[2].SetToFinal();
    const QString text = a.ToText();
    // Lines are numbered from 1 and end in CR LF, and the last point carries a BPM as well.
    EXPECT_EQ(text, QStringLiteral("#01: DV=000.00, Mp3=002.00  BPM=120.00\r\n"
                                   "#02: DV=004.00, Mp3=004.00  BPM=120.00\r\n"
                                   "#03: DV=F008.00, Mp3=F006.00  BPM=120.00\r\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = TrecMp3TempoDataArray::DataFileName(dir.path(), QStringLiteral("小河"));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/Mp3TempoData_小河.txt")));
    // The score name, audio name, title tempo and start time go into the heading only.
    ASSERT_TRUE(a.SaveToFile(file, QStringLiteral("小河.zvkabc"), QStringLiteral("小河.mp3"), 96.0f, 2.0f));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // The file is UTF-16 with the little-endian byte order mark FF FE.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE", 2)));
    // Skips the two mark bytes and halves the rest, since a UTF-16 unit takes two bytes.
    const QString written = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(written.startsWith(QStringLiteral("//----- SoVerse Mp3Synch Data -----\r\n//乐谱文件: 小河.zvkabc\r\n"
                                                  "//Mp3文件: 小河.mp3\r\n//标题速度: 96.00\r\n//乐谱起始时Mp3时间：2.00秒\r\n#01:")));
    EXPECT_TRUE(written.endsWith(QStringLiteral("BPM=120.00\r\n\r\n")));

    TrecMp3TempoDataArray back;
    // The heading lines begin with slashes, so the loader passes over them and the text comes back
    // unchanged.
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.ToText(), text);
    EXPECT_TRUE(back.HasFinalItem());

    // A failed write is reported and leaves the old file as it was.
    EXPECT_FALSE(a.SaveToFile(dir.filePath(QStringLiteral("missing/x.txt")), QString(), QString(), 0, 0));
    // A directory at the target path cannot be replaced by a file, which gives a second way for
    // the save to fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    EXPECT_FALSE(a.SaveToFile(dir.filePath(QStringLiteral("sub")), QString(), QString(), 0, 0));
    EXPECT_FALSE(back.LoadFromFile(dir.filePath(QStringLiteral("none.txt"))));
    // The list was filled by the earlier load, so being empty here shows that a failed load clears
    // old points.
    EXPECT_TRUE(back.IsEmpty());
}

TEST(Mp3TempoDataArrayTest, FromTextSkipsBadLinesAndKeepsOrder)
{
    TrecMp3TempoDataArray a;
    // The second line has the smaller DV and is inserted in front of the first. DV 2 at 9 seconds
    // would lie later than DV 4 at 4 seconds, and the last line repeats DV 0, so neither adds a
    // point.
    a.FromText(QStringLiteral("//comment\r\nno data here\r\n#01: DV=004.00, Mp3=004.00  BPM=1\r\n"
                              "#02: DV=000.00, Mp3=002.00  BPM=1\r\n#03: DV=002.00, Mp3=009.00\r\n"
                              "#04: DV=000.00, Mp3=001.00\r"));
    ASSERT_EQ(a.GetItemCount(), 2);
    EXPECT_FLOAT_EQ(a.GetItem(0).AtTime_DV, 0.0f);
    EXPECT_FLOAT_EQ(a.GetItem(1).AtTime_DV, 4.0f);
}

TEST(Mp3TempoRecordsTest, OptionsAndIndicators)
{
    TrecMp3TempoAnlyzOptions anlyz;
    EXPECT_FLOAT_EQ(anlyz.GetCompensate(true), 0.12f);
    EXPECT_FLOAT_EQ(anlyz.GetCompensate(false), 0.1f);
    // Switching compensation off gives 0 for both kinds of input, whatever amounts are stored.
    anlyz.bEnableCompensate = false;
    EXPECT_EQ(anlyz.GetCompensate(true), 0.0f);

    TrecMp3SynchOptions synch;
    EXPECT_EQ(synch.GetMp3StartPos(), 0.0f);
    synch.Mp3PosAtDVZero = 7.5f;
    // Playback starts somewhat before the position of DV zero: 7.5 gives 2.5, while 0 stays 0
    // instead of going negative.
    EXPECT_FLOAT_EQ(synch.GetMp3StartPos(), 2.5f);
    synch.bEnable = true;
    // Enabling alone does not make the options valid, yet MIDI is already to be muted.
    EXPECT_FALSE(synch.IsValid());
    EXPECT_TRUE(synch.NeedMuteMidi());

    TrecMp3TempoOptions opts;
    TrecMp3TempoDataPointIndicator p;
    // An indicator that was never initialized is not added.
    opts.AddItem(p);
    EXPECT_EQ(opts.GetItemCount(), 0);
    p.Initialize(3, 0, mtnisDVAndMp3, 100, 100, 100);
    opts.AddItem(p);
    p.Initialize(5, 0, mtnisDVAndMp3_Selected, 100, 100, 100);
    opts.AddItem(p);
    p.Initialize(5, 1, mtnisDVOnly, 0, 0, 0);
    opts.AddItem(p);
    // A selected point still counts as one with DV and Mp3, so index 1 is the last of that kind;
    // the DV-only one does not count.
    EXPECT_EQ(opts.GetLastDVAndMp3ItemIndex(), 1);
    EXPECT_EQ(opts.GetSelectedItemIndex(), 1);
    bool selected = false;
    // AddItem was called twice with note 5, but only one is counted; the output flag tells that
    // the selected one is among them.
    EXPECT_EQ(opts.GetItemCountWithSameNote(5, selected), 1);
    EXPECT_TRUE(selected);

    TrecMp3TempoSelectedIndicator sel;
    sel.InitializeToClickedNote(4, 1);
    EXPECT_TRUE(sel.NoteIsClicked());
    // Selecting a data point replaces the clicked note, so the two kinds of selection exclude each
    // other.
    sel.InitializeToDataItemIndex(2);
    EXPECT_TRUE(sel.DataPointItemIsSelected());
    EXPECT_FALSE(sel.NoteIsClicked());
}

TEST(Mp3TempoRecordsTest, TempoChanges)
{
    TrecZvk6TempoChangeArray a;
    TrecZvk6TempoChangeItem item;
    // Note 7 is given three times with passes out of order, to exercise both the sorting and the
    // removal of repeats.
    for (auto [note, pass, ctrlJ] : {std::tuple{7, 1, true}, {3, 0, false}, {7, 0, true}, {7, 2, true}, {5, 0, false}})
    {
        item.Initialize(note, 100.0f, pass, ctrlJ);
        a.AddItem(item);
    }
    // A negative note is invalid and is not added, so the count stays at five.
    item.Initialize(-1, 100.0f, 0, false);
    a.AddItem(item);
    EXPECT_EQ(a.GetItemCount(), 5);
    EXPECT_FALSE(a.IsAllFirstPass());
    a.Sort();
    // After sorting, notes 3 and 5 come first and the three entries of note 7 fill indexes 2 to 4,
    // so index 4 has order 2 counted from zero.
    EXPECT_EQ(a.GetOrder_WithSameNote(4), 2);
    // Check keeps one entry per note here; for note 7 it is the one with pass 0.
    a.Check();
    ASSERT_EQ(a.GetItemCount(), 3);
    EXPECT_EQ(a.Items[2].Note, 7);
    EXPECT_EQ(a.Items[2].PassIndex, 0);
}

TEST(Mp3TempoRecordsTest, NoteInfoMaps)
{
    // Note 10 is played twice, at DV 0 and 8, and note 11 once at DV 4. This mimics a repeat,
    // where one note has several passes.
    TrecZvk6Mp3Tempo_AllNoteInfoArray all;
    TrecZvk6Mp3Tempo_NoteInfoArray note;
    note.Note = 10;
    TrecZvk6Mp3Tempo_NoteInfoItem info;
    info.Initialize(0.0f, 1.0f, QString());
    note.AddItem(info);
    info.Initialize(8.0f, 5.0f, QString());
    note.AddItem(info);
    all.AddItem(note);
    // The local record is reused for the next note. Note 10 is still found with both passes below,
    // so the list holds its own copy.
    note.Clear();
    note.Note = 11;
    info.Initialize(4.0f, 3.0f, QString());
    note.AddItem(info);
    all.AddItem(note);
    // A record without a note is ignored, so two entries remain.
    all.AddItem(TrecZvk6Mp3Tempo_NoteInfoArray());
    EXPECT_EQ(all.GetItemCount(), 2);

    int pass = -1, count = -1;
    EXPECT_EQ(all.GetNoteIndexByDVPos_Detail(8.0f, pass, count), 10);
    EXPECT_EQ(pass, 1);
    EXPECT_EQ(count, 2);
    float at = 0;
    EXPECT_FLOAT_EQ(all.GetDVPosFromNoteIndex(10, 1, at, count), 8.0f);
    EXPECT_FLOAT_EQ(at, 5.0f);
    // An unknown note gives -1 as its DV position, which must not be used as a real place.
    EXPECT_EQ(all.GetDVPosFromNoteIndex(12, 0, at, count), -1.0f);

    // The flat list has one entry per pass in DV order: note 10, note 11, then note 10 again.
    const TrecZvk6Mp3Tempo_AllNoteInfoArray2 flat = all.ToNoteInfoArray2();
    ASSERT_EQ(flat.GetItemCount(), 3);
    EXPECT_EQ(flat.GetItem(1).Note, 11);
    struct TCase
    {
        float DV, Time;
    };
    // The entries lie at 1, 3 and 5 seconds, half a second per DV. Positions between them are
    // interpolated and those outside are extended at the same rate: DV -4 gives 1 - 2 = -1 and DV
    // 12 gives 7. Both directions must be exact inverses.
    for (const TCase& c : {TCase{-4, -1}, TCase{2, 2}, TCase{6, 4}, TCase{12, 7}})
    {
        EXPECT_FLOAT_EQ(flat.GetTimeFromDV(c.DV), c.Time) << c.DV;
        EXPECT_FLOAT_EQ(flat.GetDVFromTime(c.Time), c.DV) << c.Time;
    }
    // A position belongs to the last entry at or before it: 7 falls to the entry at DV 4, while 8
    // starts the second pass.
    EXPECT_EQ(flat.GetPassIndexFromDVPos(7.0f), 0);
    EXPECT_EQ(flat.GetPassIndexFromDVPos(8.0f), 1);
    // A forward search from 5 lands on the entry at DV 8, although DV 4 is closer.
    EXPECT_EQ(flat.FindNearestItem_ByDVPos(5.0f, false), 2);
}

TEST(Mp3TempoRecordsTest, NotesAreFoundInAListOutOfNoteOrderToo)
{
    TrecZvk6Mp3Tempo_AllNoteInfoArray all;
    TrecZvk6Mp3Tempo_NoteInfoItem info;
    info.Initialize(0.0f, 0.0f, QString());
    // Note 5 comes after 9, so a search relying on ascending notes alone could miss it.
    for (int n : {3, 9, 5, 12})
    {
        TrecZvk6Mp3Tempo_NoteInfoArray note;
        note.Note = n;
        note.AddItem(info);
        all.AddItem(note);
    }
    // Pairs of the wanted note and its expected list index; absent notes, including -1, give -1.
    const int Want[][2] = {{3, 0}, {9, 1}, {5, 2}, {12, 3}, {4, -1}, {13, -1}, {-1, -1}};
    for (const auto& c : Want)
        EXPECT_EQ(all.FindItemIndexByNoteIndex(c[0]), c[1]) << c[0];
}
