/*
 * Checks the edits that treat several parts as one system: barline strokes and repeat dots through
 * all parts, part names, and the part count kept in a brace. SystemDoc builds a score in two
 * compiles, an edit call fills a list of text replacements while its score stays usable as it was,
 * and RecompiledClean turns score and list into a new score that is then inspected. Several edits
 * can therefore start from one score. Attach indexes belong to the score they were read from, so
 * the tests look them up again after a recompile. Refused edits return false, and the tests hand
 * in filled lists or items to see them emptied.
 */
#include "tests/editing/EditDocFixture.h"

#include "document/ZvkABCSectionAttachments.h"
#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk6SystemLineLayoutParams.h"
#include "foundation/ZvkFontUsageRoutines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class SystemLinesTest : public ::testing::Test
{
protected:
    // Font usage is set through a free function rather than an object of the test, so it is reset
    // before each test to keep the measured positions independent of what ran earlier.
    void SetUp() override { FontUsage_SetAllToDefault(); }
};

// Indexed by part in SystemDoc, so a document with names can have at most three parts; a fourth
// would read past the end.
const char* const cPartNames[] = {"S", "A", "B"};

// APartsCount lines "1 2 3 4 <barline> 5 6 7 1' |]", joined by a bracket when bBrace, each part
// named on its first note when bNames.
TEditDoc SystemDoc(int APartsCount, const QString& ABarline, bool bBrace = true, bool bNames = true)
{
    // Each line holds two measures: column 0 is closed by ABarline, column 1 by the final barline.
    // The tests count on this when they look at column 1 for the untouched or last barline.
    QStringList Voice;
    for (int p = 0; p < APartsCount; ++p)
        Voice << QStringLiteral("1 2 3 4 %1 5 6 7 1' |] $").arg(ABarline);
    // Compiled once without attachments, because the location an attachment is written with has to
    // be computed from a compiled score. The same voice lines are compiled again below, so these
    // locations still hold there.
    const TEditDoc Plain(Voice);
    QStringList Attachments;
    if (bBrace)
    {
        TrecZvk4SectionItem_Attachments Brace;
        Brace.SetToDefaultForBrace();
        // The brace hangs on basic index 0, the first symbol of the first line; only its height
        // makes it reach the lower parts.
        Brace.Header.HorzLocation = Plain->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(0);
        Brace.Header.OffsetCoef = TGPPointF(-2.2f, -2.18f);
        // The height grows by 11.05 for each part: 22.1 for two parts, 33.15 for three.
        Brace.Brace.Initialize(11.05f * float(APartsCount), absZhiKuoHao, abdRight, 0.0f);
        Attachments << Brace.ToABCText();
    }
    for (int p = 0; bNames && p < APartsCount; ++p)
    {
        TrecZvk4SectionItem_Attachments Name;
        Name.InitializeToText(QString::fromLatin1(cPartNames[p]), fuPartName, -5.0f, -0.5f, 1.0f, 1.0f, {});
        // Line_GetFirstNote(p) is asked per line, which works as a part index because the document
        // has one line for each part.
        Name.Header.HorzLocation =
            Plain->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Plain->Line_GetFirstNote(p));
        Attachments << Name.ToABCText();
    }
    return TEditDoc(Voice, Attachments);
}

// The barline closing the part's measure of the column.
int BarlineOf(const TEditDoc& D, int APart, int AColumn)
{
    return D->Measure_GetLastBasicIndex(D->System_GetMeasureIndexFromSystemInfo(0, APart, AColumn));
}

QString Num(float V)
{
    // Positions are compared as text with two decimals, which absorbs float noise and makes a
    // failed list comparison readable.
    return QString::number(double(V), 'f', 2);
}

// The system strokes ("x/Sx") and dots ("x/y") on a barline, in attach order.
void StrokesAndDots(const TEditDoc& D, int ABarline, QStringList& AStrokes, QStringList& ADots)
{
    // Cleared first, so the callers can pass the same two lists for one barline after another.
    AStrokes.clear();
    ADots.clear();
    // Only attachments of this one symbol are visited. The strokes for a whole system hang on the
    // first part's barline, so callers pass that one; attachments that are neither stroke nor dots
    // are left out.
    for (const int a : D->GetAttachIndexArray(ABarline))
    {
        const TrecZvk4SectionItem_Attachments* Item = D->Attachments_GetItemPtr_FromAttachIndex(a);
        if (!Item)
            continue;
        if (D->Attach_IsSolidLineForSystem(a))
            AStrokes << Num(Item->Header.OffsetCoef.X) + QLatin1Char('/') + Num(Item->Text.Transform.Sx);
        else if (D->Attach_IsRepeatDotsForSystem(a))
            ADots << Num(Item->Header.OffsetCoef.X) + QLatin1Char('/') + Num(Item->Header.OffsetCoef.Y);
    }
}

int DeletionCount(const TZvk4ABCTextReplaceItems& AItems)
{
    int n = 0;
    // A pure deletion has a range with length and no new text. Insertions have no length and
    // replacements have new text, so neither is counted.
    for (const TrecZvk4ABCTextReplaceItem& Item : AItems)
        n += Item.NewText.isEmpty() && Item.TextRange.Length > 0;
    return n;
}

} // namespace

// The strokes by barline style on the first part's barline of the column, the dots of every
// part, the parts' barlines hidden. The dots of the second part sit lower by the distance of
// the two baselines.
TEST_F(SystemLinesTest, SystemBarlineStrokesAndDotsByStyle)
{
    struct TCase
    {
        const char* Name;
        int Parts;
        const char* Barline;
        QStringList Strokes;
        QList<float> DotSets;
    };
    // Strokes read as offset/width scale, in the order they are attached, not from left to right:
    // the repeat-both case has its thin strokes at 0.00 and 0.70 before the thick one at 0.35.
    // DotSets gives one X for each side that has dots, so repeat-both has two.
    const TCase Cases[] = {
        {"final across three parts", 3, "|]", {"0.00/1.00", "0.35/3.00"}, {}},
        {"repeat-both across two parts", 2, ":|:", {"0.00/1.00", "0.70/1.00", "0.35/3.00"}, {-0.5f, 1.2f}},
        {"repeat-start across two parts", 2, "|:", {"0.00/3.00", "0.35/1.00"}, {0.85f}},
        {"repeat-end across three parts", 3, ":|", {"0.00/1.00", "0.35/3.00"}, {-0.5f}},
        {"double across two parts", 2, "||", {"0.00/1.00", "0.25/1.00"}, {}},
        {"dashed across two parts", 2, "::", {"0.00/1.00"}, {}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D = SystemDoc(c.Parts, QString::fromLatin1(c.Barline));
        ASSERT_EQ(D->System_GetSystemLineCount(), 1);
        ASSERT_EQ(D->System_GetPartsCount_FromSystemLineIndex(0), c.Parts);
        TZvk4ABCTextReplaceItems Items;
        // Measure 0 is the first part's measure in column 0, the one closed by the barline of the
        // case.
        ASSERT_TRUE(D->System_CanAddSolidLineToBarline_FromMeasureIndex(0, Items));
        const TEditDoc After = RecompiledClean(D, Items);
        ASSERT_EQ(After->System_GetPartsCount_FromSystemLineIndex(0), c.Parts);

        QStringList Strokes;
        QStringList Dots;
        StrokesAndDots(After, BarlineOf(After, 0, 0), Strokes, Dots);
        EXPECT_EQ(Strokes, c.Strokes);
        QStringList ExpectedDots;
        // The X of the set is the outer loop, since the dots are attached side by side: for
        // repeat-both, -0.5 for parts 0 and 1, then 1.2 for parts 0 and 1.
        for (const float X : c.DotSets)
            for (int p = 0; p < c.Parts; ++p)
                ExpectedDots << Num(X) + QLatin1Char('/') +
                                    Num(WorldToCoef_Y(D->Line_GetLineBaseY(p) - D->Line_GetLineBaseY(0)) - 1.025f);
        EXPECT_EQ(Dots, ExpectedDots);

        // Every stroke reaches from the first part's barline top to the last part's bottom.
        const float H = D->Line_GetBarlineBottom(c.Parts - 1) - D->Line_GetBarlineTop(0);
        // A stroke may be a solid line or a general line of another type, so both readers are
        // tried and either one fills Length. Attachments that neither recognises are not measured.
        for (const int a : After->GetAttachIndexArray(BarlineOf(After, 0, 0)))
        {
            bool bVert = false;
            float Length = 0.0f;
            TZvk4GeneralLineType Type = gltSolidLine;
            QString Text;
            TZvk4FangZiTextPos Pos = fztpStart;
            bool bDown = false;
            if (After->Attach_IsAttachText_SolidLine(a, bVert, Length)
                || After->Attach_IsAttachText_GeneralLine(a, Type, bVert, Length, Text, Pos, bDown))
            {
                EXPECT_NEAR(Length, H, 0.05f);
            }
        }
        // The first part's barline is hidden as well, although it carries the strokes: they draw
        // the barline for the whole system, and a visible one would be drawn along with them.
        for (int p = 0; p < c.Parts; ++p)
            EXPECT_TRUE(After->GetHideLevel(BarlineOf(After, p, 0)).IsAll()) << p;
        // The other column is left alone.
        EXPECT_TRUE(After->GetHideLevel(BarlineOf(After, 0, 1)).IsNone());
    }
}

// A second add on a barline that has its system barline deletes the old strokes and dots in the
// same list, so the barline ends with one set.
TEST_F(SystemLinesTest, SecondAddReplacesTheOldStrokes)
{
    const TEditDoc D = SystemDoc(2, QStringLiteral(":|:"));
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->System_CanAddSolidLineToBarline_FromMeasureIndex(0, Items));
    const TEditDoc Once = RecompiledClean(D, Items);
    QStringList Strokes1;
    QStringList Dots1;
    StrokesAndDots(Once, BarlineOf(Once, 0, 0), Strokes1, Dots1);
    // Repeat-both has three strokes, and two sets of dots for each of the two parts make four.
    ASSERT_EQ(Strokes1.size(), 3);
    ASSERT_EQ(Dots1.size(), 4);

    ASSERT_TRUE(Once->System_CanAddSolidLineToBarline_FromMeasureIndex(0, Items));
    // The 3 old strokes and 4 old dots, each removed by an item of its own; an item that put new
    // text in the place of old would not count.
    EXPECT_EQ(DeletionCount(Items), 7);
    const TEditDoc Twice = RecompiledClean(Once, Items);
    QStringList Strokes2;
    QStringList Dots2;
    StrokesAndDots(Twice, BarlineOf(Twice, 0, 0), Strokes2, Dots2);
    EXPECT_EQ(Strokes2, Strokes1);
    EXPECT_EQ(Dots2, Dots1);
}

// Every measure of the system line, or its last only; then the strokes and dots removed again:
// with restore only the barlines that carried strokes are shown again.
TEST_F(SystemLinesTest, WholeSystemLineAddedAndRemoved)
{
    const TEditDoc D = SystemDoc(3, QStringLiteral(":|"));
    const int Brace = D->System_GetBraceFromSystemLineIndex(0);
    ASSERT_GE(Brace, 0);
    TZvk4ABCTextReplaceItems Items;
    // With true only the last measure gets its strokes, so column 0 stays bare and column 1 gets
    // the two strokes of its final barline.
    ASSERT_TRUE(D->System_CanAddSolidLineToBarline_FromBrace(Brace, true, Items));
    TEditDoc LineEnd = RecompiledClean(D, Items);
    QStringList Strokes;
    QStringList Dots;
    StrokesAndDots(LineEnd, BarlineOf(LineEnd, 0, 0), Strokes, Dots);
    EXPECT_TRUE(Strokes.isEmpty());
    StrokesAndDots(LineEnd, BarlineOf(LineEnd, 0, 1), Strokes, Dots);
    EXPECT_EQ(Strokes.size(), 2);

    // Starts from D again, not from LineEnd, so no strokes exist yet and every column gets its
    // first set.
    ASSERT_TRUE(D->System_CanAddSolidLineToBarline_FromSystemLineIndex(0, false, Items));
    const TEditDoc All = RecompiledClean(D, Items);
    StrokesAndDots(All, BarlineOf(All, 0, 0), Strokes, Dots);
    EXPECT_EQ(Strokes.size(), 2);
    // One set of dots at the repeat end for each of the three parts.
    EXPECT_EQ(Dots.size(), 3);
    EXPECT_TRUE(All->GetSystemLineInfo_ForReformatSystem_GetbWithSolidLine(0));

    const TQXRange Lines = TQXRange::Create(0, All->Line_GetCount());
    // Removing the dots alone leaves both strokes. The result goes into a separate score, so All
    // still has its dots for the full removal below.
    ASSERT_TRUE(All->System_CanRemoveRepeatDots_FromLineRange(Lines, Items));
    const TEditDoc NoDots = RecompiledClean(All, Items);
    StrokesAndDots(NoDots, BarlineOf(NoDots, 0, 0), Strokes, Dots);
    EXPECT_EQ(Strokes.size(), 2);
    EXPECT_TRUE(Dots.isEmpty());

    ASSERT_TRUE(All->System_CanRemoveSolidLinesAndRepeatDots_FromLineRange(Lines, true, Items));
    const TEditDoc Removed = RecompiledClean(All, Items);
    // Only the first part's barlines carried strokes, so only they are shown again; those of the
    // lower parts stay hidden even with restore.
    for (int Column = 0; Column < 2; ++Column)
    {
        StrokesAndDots(Removed, BarlineOf(Removed, 0, Column), Strokes, Dots);
        EXPECT_TRUE(Strokes.isEmpty() && Dots.isEmpty()) << Column;
        EXPECT_TRUE(Removed->GetHideLevel(BarlineOf(Removed, 0, Column)).IsNone()) << Column;
        EXPECT_TRUE(Removed->GetHideLevel(BarlineOf(Removed, 1, Column)).IsAll()) << Column;
        EXPECT_TRUE(Removed->GetHideLevel(BarlineOf(Removed, 2, Column)).IsAll()) << Column;
    }
    // With no strokes or dots left there is nothing to do: the call returns false and empties the
    // list that still held the previous removal.
    EXPECT_FALSE(Removed->System_CanRemoveSolidLinesAndRepeatDots_FromLineRange(Lines, true, Items));
    EXPECT_TRUE(Items.isEmpty());
}

// Adding a system barline needs at least two parts, a visible barline and an existing measure,
// brace and system line; each refusal below breaks one of these.
TEST_F(SystemLinesTest, SystemBarlineRefused)
{
    const TEditDoc Three = SystemDoc(3, QStringLiteral("|"));
    const TEditDoc Single = SystemDoc(1, QStringLiteral("|"));
    const TEditDoc Invisible = SystemDoc(2, QStringLiteral("[|]"));
    const TEditDoc NoBarline({QStringLiteral("1 2 3 4 | 5 6 7 1' $"), QStringLiteral("1 2 3 4 | 5 6 7 1' $")});
    struct TCase
    {
        const char* Name;
        // A reference, so the documents above must outlive the table.
        const TEditDoc& Doc;
        int Measure;
    };
    const TCase Cases[] = {
        {"a single part", Single, 0},
        {"an invisible barline", Invisible, 0},
        {"no measure", Three, -1},
        {"beyond the measures", Three, 99},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // Starts with one item in it, so the check for an empty list shows that a refusal clears
        // what the caller passed in.
        TZvk4ABCTextReplaceItems Items{TrecZvk4ABCTextReplaceItem()};
        EXPECT_FALSE(c.Doc->System_CanAddSolidLineToBarline_FromMeasureIndex(c.Measure, Items));
        EXPECT_TRUE(Items.isEmpty());
        EXPECT_FALSE(c.Doc->System_CanAddSolidLineToBarline_FromMeasure(c.Measure, Items));
    }
    // A line without brace is a system of one part.
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(NoBarline->System_CanAddSolidLineToBarline_FromMeasure(1, Items));
    EXPECT_FALSE(Three->System_CanAddSolidLineToBarline_FromBrace(-1, false, Items));
    // The document has a single system line, so index 1 is already past the end.
    EXPECT_FALSE(Three->System_CanAddSolidLineToBarline_FromSystemLineIndex(1, false, Items));
}

// Renaming a part: the name goes in as given except that a comma that would split the item's
// fields is escaped, so the whole name and every later field read back.
TEST_F(SystemLinesTest, PartRenamed)
{
    const TEditDoc D = SystemDoc(3, QStringLiteral("|"));
    QString Name;
    // Found once and used for all cases, which is possible because each rename is compiled into a
    // new score and D keeps its indexes.
    const int Alto = D->System_FindPartName(1, Name);
    ASSERT_EQ(Name, QStringLiteral("A"));
    struct TCase
    {
        const char* NewName;
        bool bDone;
        const char* ReadBack; // unescaped
    };
    // The backslash is doubled in the source, so the last name is passed in with a backslash and
    // an n, and only unescaping turns them into a line break. An empty name is refused.
    const TCase Cases[] = {
        {"", false, ""},
        {"Alto", true, "Alto"},
        {"Soprano, Alto", true, "Soprano, Alto"},
        {"Alto 1\\nAlto 2", true, "Alto 1\nAlto 2"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.NewName);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_EQ(D->System_CanChangePartName(Alto, QString::fromUtf8(c.NewName), Item), c.bDone);
        if (!c.bDone)
        {
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        const TEditDoc After = RecompiledClean(D, {Item});
        QString Read;
        const int Renamed = After->System_FindPartName(1, Read);
        ASSERT_GE(Renamed, 0);
        // The name is read back in its escaped form, so it is unescaped before it is compared with
        // the expected text.
        EXPECT_EQ(ABC_UnescapeText(Read), QString::fromUtf8(c.ReadBack));
        // Every field of the item read back as written.
        EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachIndex(Renamed)->ToABCText(), Item.NewText);
        EXPECT_EQ(After->GetPartNameListFromFirstSystemLine().size(), 3);
    }
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(D->System_CanChangePartName(D->System_GetBraceFromSystemLineIndex(0), QStringLiteral("X"), Item));
    EXPECT_FALSE(D->System_CanChangePartName(-1, QStringLiteral("X"), Item));
    EXPECT_FALSE(D->System_CanChangePartName_Highlight(QStringLiteral("X"), Item));
}

// The layout parameters of a system line, and the part names and part counts read from them.
TEST_F(SystemLinesTest, SystemLineParameters)
{
    const TEditDoc Braced = SystemDoc(3, QStringLiteral("|"));
    const TEditDoc Plain = SystemDoc(1, QStringLiteral("|"), false, false);
    TrecZvk6SystemLineLayoutParams Info;

    ASSERT_TRUE(Braced->GetSystemLineInfo_ForReformatSystem_GetAllInfo(0, Info));
    EXPECT_EQ(Info.TotalPartsCount, 3);
    EXPECT_EQ(Info.ExtraLinePartsCount, 0);
    // The names are joined with CR LF in part order, in one string.
    EXPECT_EQ(Info.PartNames, QStringLiteral("S\r\nA\r\nB"));
    EXPECT_TRUE(Info.bWithPartNames);
    EXPECT_EQ(Info.BraceStyle, absZhiKuoHao);
    EXPECT_FALSE(Info.bWithSolidLine);
    EXPECT_EQ(Braced->GetPartNameListFromFirstSystemLine(), QStringList({"S", "A", "B"}));
    EXPECT_EQ(Braced->GetSystemLineInfo_ForReformatSystem_GetSystemLineFromLineRange(TQXRange::Create(1, 2)), 0);

    ASSERT_TRUE(Plain->GetSystemLineInfo_ForReformatSystem_GetAllInfo(0, Info));
    EXPECT_EQ(Info.TotalPartsCount, 1);
    EXPECT_EQ(Info.ExtraLinePartsCount, 0);
    EXPECT_EQ(Info.BraceStyle, absZhiKuoHao);
    EXPECT_FALSE(Info.bWithPartNames);
    // One entry per part even without a name, so the list has one empty string and is not empty
    // itself.
    EXPECT_EQ(Plain->GetPartNameListFromFirstSystemLine(), QStringList({""}));
    // Filled beforehand to show that a failed search clears the name as well as returning -1.
    QString Name = QStringLiteral("x");
    EXPECT_EQ(Plain->System_FindPartName(0, Name), -1);
    EXPECT_TRUE(Name.isEmpty());

    // A failed call does not leave the parameters as they were: the 7 set here becomes a part
    // count of 2, so callers cannot rely on earlier values after false.
    Info.TotalPartsCount = 7;
    EXPECT_FALSE(Plain->GetSystemLineInfo_ForReformatSystem_GetAllInfo(1, Info));
    EXPECT_EQ(Info.TotalPartsCount, 2);
    EXPECT_FALSE(Plain->GetSystemLineInfo_ForReformatSystem_GetAllInfo_FromLineRange(TQXRange::Invalid(), Info));
    EXPECT_EQ(Plain->GetSystemLineInfo_ForReformatSystem_GetSystemLineFromLineRange(TQXRange::Create(3, 1)), -1);
}

// A system brace's part counts rewritten from its system line, once per braced system line.
TEST_F(SystemLinesTest, BracePartsCountUpdated)
{
    const TEditDoc D = SystemDoc(3, QStringLiteral("|"));
    const int Brace = D->System_GetBraceFromSystemLineIndex(0);
    ASSERT_GE(Brace, 0);
    // The brace is written without a stored count, yet the system already counts three parts. The
    // update only writes that number into the brace, as the 3 read back below shows.
    ASSERT_EQ(D->Attachments_GetItemPtr_FromAttachIndex(Brace)->Brace.ExtraOptions, 0);

    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->System_CanUpdatePartsCountInfo(Brace, Item));
    const TEditDoc After = RecompiledClean(D, {Item});
    const int NewBrace = After->System_GetBraceFromSystemLineIndex(0);
    ASSERT_GE(NewBrace, 0);
    EXPECT_EQ(After->Attachments_GetItemPtr_FromAttachIndex(NewBrace)->Brace.ExtraOptions, 3);
    EXPECT_EQ(After->System_GetPartsCount_FromSystemLineIndex(0), 3);

    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->System_CanUpdateAllBracePartsCountInfo(Items));
    // One braced system line gives one item, the same as the one made for the brace directly.
    EXPECT_EQ(Items, TZvk4ABCTextReplaceItems({Item}));

    QString Name;
    // A part name is an attachment but not a brace, so it is refused like the index -1.
    EXPECT_FALSE(D->System_CanUpdatePartsCountInfo(D->System_FindPartName(0, Name), Item));
    EXPECT_FALSE(D->System_CanUpdatePartsCountInfo(-1, Item));
    EXPECT_TRUE(Item.IsInvalid());
    EXPECT_FALSE(SystemDoc(2, QStringLiteral("|"), false)->System_CanUpdateAllBracePartsCountInfo(Items));
}

// Deleting the system lines of lines: the system strokes always, a vertical line drawn along a
// system brace only when asked; other vertical lines on the brace's symbol stay.
TEST_F(SystemLinesTest, StrokesAlongTheBraceDeletedOnRequest)
{
    const TEditDoc Plain = SystemDoc(2, QStringLiteral("|"));
    const int Brace = Plain->System_GetBraceFromSystemLineIndex(0);
    ASSERT_GE(Brace, 0);
    // Added from the highlighted brace, which is left without highlight.
    Plain->Highlight_SetToAttach(Brace);
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Highlight NewHighlight;
    ASSERT_TRUE(Plain->System_CanAddSolidLineToBarline_FromBrace_Highlight(false, Items, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    TEditDoc Strokes = RecompiledClean(Plain, Items);

    // A vertical line along the brace's thick line and one a digit to its right.
    const int BraceBasic = Strokes->Attach_GetBasicIndex(Strokes->System_GetBraceFromSystemLineIndex(0));
    // Points into Strokes, which therefore has to stay alive while the item is used.
    const TrecZvk4SectionItem_Attachments* BraceItem =
        Strokes->Attachments_GetItemPtr_FromAttachIndex(Strokes->System_GetBraceFromSystemLineIndex(0));
    ASSERT_NE(BraceItem, nullptr);
    // Brace offset and thick line offset are in different units; the latter is converted so that
    // X0 is the thick line's place in offset units.
    const float X0 = BraceItem->Header.OffsetCoef.X + WorldToCoef_X(BraceItem->Brace.GetThickLineOffsetX());
    TZvk4ABCTextReplaceItems Lines;
    // The first line is 0.05 from the thick line and counts as drawn along the brace; the second
    // is 1.0 away and does not.
    for (const float X : {X0 + 0.05f, X0 + 1.0f})
    {
        TrecZvk4SectionItem_Attachments Line;
        Line.SetToDefaultForText();
        Line.Header.OffsetCoef = TGPPointF(X, -2.0f);
        Line.Text.SetABCTextToSolidLine(true, 20.0f);
        TrecZvk4ABCTextReplaceItem Added;
        ASSERT_TRUE(Strokes->CanEditAttachText(setAdd, BraceBasic, -1, Line, Added));
        Lines << Added;
    }
    // Both go in as separate insertions at one place.
    const TEditDoc D = RecompiledClean(Strokes, Lines);
    const auto VerticalLinesOnBrace = [&](const TEditDoc& ADoc)
    {
        QStringList Result;
        // The same basic index is used in every score, which holds because these edits change
        // attachments and hide levels but no symbols. The system strokes hang on barlines and so
        // do not show up here.
        for (const int a : ADoc->GetAttachIndexArray(BraceBasic))
        {
            bool bVert = false;
            float Length = 0.0f;
            if (ADoc->Attach_IsAttachText_SolidLine(a, bVert, Length) && bVert)
                Result << Num(ADoc->Attach_GetOffsetCoef_FromHeader(a).X);
        }
        return Result;
    };
    ASSERT_EQ(VerticalLinesOnBrace(D).size(), 2);

    const TQXRange All = TQXRange::Create(0, D->Line_GetCount());
    // Both runs start from D, so the second one still finds the line that the first left standing.
    for (const bool bBraceLines : {false, true})
    {
        SCOPED_TRACE(bBraceLines);
        ASSERT_TRUE(D->DeleteAllSolidLines_LineRange(All, bBraceLines, Items));
        const TEditDoc After = RecompiledClean(D, Items);
        QStringList SystemStrokes;
        QStringList Dots;
        StrokesAndDots(After, BarlineOf(After, 0, 1), SystemStrokes, Dots);
        EXPECT_TRUE(SystemStrokes.isEmpty());
        // Deleting the strokes also shows the first part's barline again, without being asked to
        // restore it.
        EXPECT_TRUE(After->GetHideLevel(BarlineOf(After, 0, 1)).IsNone());
        EXPECT_EQ(VerticalLinesOnBrace(After),
                  bBraceLines ? QStringList({Num(X0 + 1.0f)}) : QStringList({Num(X0 + 0.05f), Num(X0 + 1.0f)}));
    }
    // The range begins past the two lines of the document, so nothing is found and the list left
    // from the loop is emptied.
    EXPECT_FALSE(D->DeleteAllSolidLines_LineRange(TQXRange::Create(5, 1), true, Items));
    EXPECT_TRUE(Items.isEmpty());
}
