#include "document/TrecZvk4SymbolAttachBranch.h"
#include "foundation/TrecZvk4ApplicationOptions.h"

#include <gtest/gtest.h>

#include <ostream>

// QString is a global type, so GoogleTest finds this overload by argument lookup just when it too
// is global, not inside the unnamed namespace below.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Read from the options on each call, so the expected text does not depend on one fixed page
// colour.
TGPColor PageForeGnd()
{
    return ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

// Stand-in parsed data: this floor never sees the real type, only the pointer and its deleter.
int gFreedData = 0;

// The pointer has to be cast back to the int it was allocated as before the delete. The counter
// lets a test see the moment of release.
void FreeStandIn(TrecZvk4AttachBranchData* p)
{
    delete reinterpret_cast<int*>(p);
    ++gFreedData;
}

PZvk4AttachBranchData StandInData()
{
    return PZvk4AttachBranchData(reinterpret_cast<TrecZvk4AttachBranchData*>(new int(7)), &FreeStandIn);
}

// An insertion has a position and no range to remove, unlike the replacement below, which takes a
// start and a length.
TrecZvk4ABCTextReplaceItem Insert(int APos, const char* AText)
{
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForInsert(APos, QString::fromUtf8(AText));
    return item;
}

TrecZvk4ABCTextReplaceItem Replace(int AStart, int ALength, const char* AText)
{
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForReplace(TQXRange(AStart, ALength), QString::fromUtf8(AText));
    return item;
}

} // namespace

TEST(AttachBranchRecordTest, DefaultRecordWritesEverySixteenFields)
{
    TrecZvk4SymbolAttachBranch r;
    // The record writes a colour as "$" and eight upper case hex digits, so the page colour is put
    // in the same form.
    const QString Colour = QString::asprintf("$%08X", unsigned(PageForeGnd()));
    EXPECT_EQ(r.ToABCText(), QStringLiteral("False, 4, 4, 0.000, {}, {}, {}, [UD], False, SubStyleNormal, Lyric, %1, "
                                            "True, PlayModeAuto, -1, False")
                                 .arg(Colour));
    EXPECT_EQ(r.GetColor(), PageForeGnd());
    // The stored colour counts only once the automatic colour is off; until then GetColor answers
    // with the page colour.
    r.bAutoColor = false;
    r.Color = 0xFF123456u;
    EXPECT_EQ(r.GetColor(), 0xFF123456u);
    // A play mode past the last one is written as the automatic one.
    r.PlayMode = TZvkAttachBranchPlayMode(cZvkAttachBranchPlayModeCount);
    // The pass field is -1 in the default record and comes out as 3 after this call.
    r.recPassIndex.SetToSinglePass(2);
    r.InitBeatPos_8thCount = 12.25f;
    EXPECT_EQ(r.ToABCText(), QStringLiteral("False, 4, 4, 12.250, {}, {}, {}, [UD], False, SubStyleNormal, Lyric, "
                                            "$FF123456, False, PlayModeAuto, 3, False"));
}

// Initialize forces the normal style, which is not a stop on the cycle: the first toggle leaves it
// for auto. From there the order is auto, zip, small size and auto again, and in auto nothing is
// forced although the sub style field reads normal.
TEST(AttachBranchRecordTest, ToggleStyleCyclesFromTheForcedNormalStyle)
{
    TrecZvk4SymbolAttachBranch r;
    r.Initialize(QStringLiteral("1 2 3"), QStringLiteral("a b c"), nssNormal, 1.0f);
    EXPECT_FALSE(r.GetAutoStyle());
    EXPECT_FALSE(r.GetZipStyle());
    struct Step
    {
        bool Auto;
        bool Zip;
        bool Forced;
        TZvk4NoteSubStyle SubStyle;
    };
    const Step Steps[] = {
        {true, false, false, nssNormal},
        {false, true, true, nssZip},
        {false, false, true, nssSmallSize},
        {true, false, false, nssNormal},
    };
    for (const Step& s : Steps)
    {
        r.ToggleStyle();
        EXPECT_EQ(r.GetAutoStyle(), s.Auto);
        EXPECT_EQ(r.GetZipStyle(), s.Zip);
        EXPECT_EQ(r.bForceUseSubStyle, s.Forced);
        EXPECT_EQ(r.SubStyleToForceUse, s.SubStyle);
    }
    // Any other forced sub style toggles to auto.
    r.Initialize(QStringLiteral("1"), QString(), nssItalicGrace, 0.8f);
    EXPECT_FLOAT_EQ(r.Transform.Sx, 0.8f);
    EXPECT_FLOAT_EQ(r.Transform.Sy, 0.8f);
    r.ToggleStyle();
    EXPECT_TRUE(r.GetAutoStyle());
}

TEST(AttachBranchRecordTest, TextsAreCutAt5000Characters)
{
    TrecZvk4SymbolAttachBranch r;
    // The "X" is character 5001, the first one past the limit, so finding it in the stored text
    // would mean the cut came too late.
    const QString Long = QStringLiteral("1234567890").repeated(500) + QStringLiteral("X");
    r.SetABCText_Voice(Long);
    r.SetABCText_Lyrics(Long);
    EXPECT_EQ(r.GetABCText_Voice().size(), 5000);
    EXPECT_EQ(r.GetABCText_Lyrics().size(), 5000);
    EXPECT_FALSE(r.GetABCText_Voice().contains(QLatin1Char('X')));
    r.Initialize(Long.left(5000));
    EXPECT_EQ(r.GetABCText_Voice(), Long.left(5000));
    EXPECT_TRUE(r.GetABCText_Lyrics().isEmpty());
    // A replacement that would grow the text past the limit is cut as well.
    r.ReplaceText(Insert(0, "0 "));
    // Two characters go in at the front, so the last two of the old text fall off and the length
    // stays 5000.
    EXPECT_EQ(r.GetABCText_Voice(), QStringLiteral("0 ") + Long.left(4998));
}

TEST(AttachBranchRecordTest, ReplacementsApply)
{
    struct Case
    {
        const char* Name;
        QList<TrecZvk4ABCTextReplaceItem> Items;
        const char* Result;
    };
    // In the second row both positions refer to "1 2 3". If the later edit used the text already
    // changed to "5 5 2 3", position 4 would hit the "2" instead of the "3".
    const Case Cases[] = {
        // Equal starts: the smaller new text goes in first, so the larger one ends up in front.
        {"one start", {Insert(2, "b "), Insert(2, "a ")}, "1 b a 2 3"},
        {"positions of the text before the edit", {Replace(0, 1, "5 5"), Replace(4, 1, "7_")}, "5 5 2 7_"},
        {"CR LF of a new text", {Insert(5, "\r\n4")}, "1 2 3\r4"},
        {"invalid items", {Replace(-1, 1, "x"), Replace(3, 0, "")}, "1 2 3"},
        {"no items", {}, "1 2 3"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4SymbolAttachBranch r;
        r.Initialize(QStringLiteral("1 2 3"));
        r.ReplaceText(c.Items);
        EXPECT_EQ(r.GetABCText_Voice(), QString::fromUtf8(c.Result));
    }
}

TEST(AttachBranchRecordTest, CopiesCarryTextsAndSettingsButNoParsedData)
{
    gFreedData = 0;
    TrecZvk4SymbolAttachBranch a;
    // The fields are moved off their defaults here, so a copy that missed one would differ from
    // its source in the comparisons below.
    a.Initialize(QStringLiteral("1 2 | 3 4 |"), QStringLiteral("la la"), nssZip, 0.7f);
    a.bAutoAlign = true;
    a.InitMeter.Initialize(3, 8);
    a.InitBeatPos_8thCount = 1.5f;
    a.PlayMode = abpmPlayAsCh3;
    a.bHide = true;
    a.NoteStyleIndex.Initialize(2, nssSmallSize);
    TrecZvk4SymbolControlOptions_AWCoef Coef;
    Coef.LockTo(1.25f);
    a.AutoAlignInfo.SymbolCount = 2;
    a.AutoAlignInfo.SetItem(1, Coef);
    a.FDataPtr = StandInData();

    const TrecZvk4SymbolAttachBranch copy(a);
    EXPECT_EQ(copy.GetDataPtrIfBuilt(), nullptr);
    EXPECT_NE(a.GetDataPtrIfBuilt(), nullptr);
    EXPECT_EQ(copy.ToABCText(), a.ToABCText());
    EXPECT_TRUE(copy.AutoAlignInfo == a.AutoAlignInfo);
    EXPECT_TRUE(copy.NoteStyleIndex == a.NoteStyleIndex);

    // Assigning over a record drops the data it built from its old texts; the source keeps its own.
    TrecZvk4SymbolAttachBranch b;
    // The target gets data of its own first, so the count of 1 after the assignment shows that
    // this data was released and not that of the source.
    b.FDataPtr = StandInData();
    b = a;
    EXPECT_EQ(gFreedData, 1);
    EXPECT_EQ(b.GetDataPtrIfBuilt(), nullptr);
    EXPECT_EQ(b.ToABCText(), a.ToABCText());
    EXPECT_NE(a.GetDataPtrIfBuilt(), nullptr);

    // A reset releases the data of the source as well, which raises the count to 2.
    a.SetToDefault();
    EXPECT_EQ(gFreedData, 2);
    EXPECT_EQ(a.GetDataPtrIfBuilt(), nullptr);
    EXPECT_EQ(a.ToABCText(), TrecZvk4SymbolAttachBranch().ToABCText());
}
