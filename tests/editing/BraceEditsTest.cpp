// Braces added over lines or at a symbol, replaced over the selection, stepped, resized, deleted,
// and system braces rewritten for part counts and refitted to the lines around them; each result
// read back from the recompiled document.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4Selection.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

// A system brace grows only over lines with like measures, so the voices of two and three measures
// serve as like and unlike lines.
const QString cBar2 = QStringLiteral("1 2 3 4 | 5 6 7 1' | $");
const QString cBar3 = QStringLiteral("1 2 3 4 | 5 6 7 1' | 3 3 3 3 | $");

// The pair in parentheses is the X and Y offset, read back below as OffsetCoef; after the equals
// sign come style, direction and bracket length.
const QString cSquare20 = QStringLiteral("Brace@1,1(-2.00,-1.70) = ZhiKuoHao, Right, 20.0, []");

// The brace items of a document, in section order.
QList<TrecZvk4SectionItem_Attachments> BraceItems(const TEditDoc& D)
{
    // The items are copied out, so a list may be taken from a temporary document, as several tests
    // do. Other attachments are skipped, so a position in this list is not an attachment index.
    QList<TrecZvk4SectionItem_Attachments> Result;
    for (int i = 0; i < D->Attachments_GetCount(); ++i)
        if (const TrecZvk4SectionItem_Attachments* p = D->Attachments_GetItemPtr_FromAttachmentsIndex(i);
            p && p->IsBrace())
            Result << *p;
    return Result;
}

// The document after adding an automatically placed brace over each line range in turn.
TEditDoc WithBraces(const QStringList& AVoice, const QList<TQXRange>& ALineRanges,
                    TZvk4AttachBraceStyle AStyle = absZhiKuoHao)
{
    TEditDoc D(AVoice);
    for (const TQXRange& r : ALineRanges)
    {
        TrecZvk4ABCTextReplaceItem Item;
        EXPECT_TRUE(D->CanAddAttachBrace_LineRange(r, AStyle, false, Item)) << RangeText(r).toStdString();
        // An edit item holds a text range of the document it was made for, so each brace is
        // compiled in before the next one is asked for.
        D = RecompiledClean(D, {Item});
    }
    return D;
}

// The attach index of the system brace whose first part is ALine.
int SystemBraceAt(const TEditDoc& D, int ALine)
{
    return D->FindSystemBraceAtLine(ALine);
}

// "total/extra lines" of a system brace, "none" when it is none.
QString PartsOf(const TEditDoc& D, int ABrace)
{
    int Total = 0;
    int Extra = 0;
    TQXRange Lines;
    // A brace that is not a system brace is an ordinary answer here and not a failure, so a case
    // table can ask for "none" like any other value.
    if (!D->SystemBrace_GetPartsCountAndLineRange(ABrace, Total, Lines, Extra))
        return QStringLiteral("none");
    return QStringLiteral("%1/%2 %3").arg(Total).arg(Extra).arg(RangeText(Lines));
}

} // namespace

TEST(BraceEditsTest, CurlyBraceAtASymbol)
{
    struct TCase
    {
        bool bLeft;
        float X;
        TZvk4AttachBraceDirection Direction;
    };
    // The flag turns both offset and direction: without it the brace stands at a negative X offset
    // and points right, with it at a positive one and points left. The Y offset and the length of
    // 7 are the same for both.
    const TCase Cases[] = {{false, -1.4f, abdRight}, {true, 0.9f, abdLeft}};
    const TEditDoc D({cBar2});
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.bLeft);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->CanAddAttachBrace_HuaKuoHao(2, c.bLeft, Item));
        const TEditDoc After = RecompiledClean(D, {Item});
        const QList<TrecZvk4SectionItem_Attachments> Braces = BraceItems(After);
        ASSERT_EQ(Braces.size(), 1);
        // The item's text keeps offsets to two decimals, as in "-2.00", so rounding can move a
        // value by 0.005 and the margin sits just above that. Lengths have one decimal and can
        // move by 0.05, hence the 0.06 used for them in other tests.
        EXPECT_NEAR(Braces[0].Header.OffsetCoef.X, c.X, 0.006f);
        EXPECT_NEAR(Braces[0].Header.OffsetCoef.Y, 1.25f, 0.006f);
        EXPECT_EQ(Braces[0].Brace.Style, absHuaKuoHao);
        EXPECT_EQ(Braces[0].Brace.Direction, c.Direction);
        EXPECT_FLOAT_EQ(Braces[0].Brace.BracketLength, 7.0f);
        // It hangs on the symbol it was added at.
        EXPECT_EQ(After->Attach_GetBasicIndex(0), 2);
    }
    // Valid symbols run from 0 to the count less one. The two calls step just past either end, and
    // a refusal must leave the item unset.
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(D->CanAddAttachBrace_HuaKuoHao(-1, false, Item));
    EXPECT_FALSE(D->CanAddAttachBrace_HuaKuoHao(D->Basic_GetCount(), false, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

TEST(BraceEditsTest, BraceOverLinesInEveryStyleShownOrHidden)
{
    struct TCase
    {
        TZvk4AttachBraceStyle Style;
        const char* Keyword;
    };
    const TCase Cases[] = {{absZhiKuoHao, "ZhiKuoHao"},
                           {absHuaKuoHao, "HuaKuoHao"},
                           {absHuaKuoHao2, "HuaKuoHao2"},
                           {absHuaKuoHao3, "HuaKuoHao3"}};
    const TEditDoc D({cBar2, cBar2, cBar2});
    // First and last line, both included. The third line stays outside, so a brace that ran over
    // the whole document would be noticed.
    const TQXRange Lines = TQXRange::Create2(0, 1);
    for (const TCase& c : Cases)
    {
        for (const bool bHide : {false, true})
        {
            SCOPED_TRACE(std::string(c.Keyword) + (bHide ? " hidden" : ""));
            TrecZvk4ABCTextReplaceItem Item;
            ASSERT_TRUE(D->CanAddAttachBrace_LineRange(Lines, c.Style, bHide, Item));
            const QString Keyword = QString::fromLatin1(c.Keyword) + (bHide ? QStringLiteral("_Hide") : QString());
            EXPECT_TRUE(Item.NewText.contains(QStringLiteral(" = ") + Keyword + QStringLiteral(", Right, ")))
                << Item.NewText.toStdString();
            const TEditDoc After = RecompiledClean(D, {Item});
            const QList<TrecZvk4SectionItem_Attachments> Braces = BraceItems(After);
            ASSERT_EQ(Braces.size(), 1);
            // The hidden styles follow the four shown ones in the same order, so a hidden style is
            // the shown value plus 4. A new style put between them would break this sum.
            EXPECT_EQ(int(Braces[0].Brace.Style), int(c.Style) + (bHide ? 4 : 0));
            // Placed over the two lines: a system brace of two parts.
            TrecZvk4BracePosInfo Place;
            // The wanted length is worked out by the placement call on the unchanged document, so
            // the test follows the layout and needs no fixed number.
            ASSERT_TRUE(D->GetBracePosInfo_ForAutoPlacement_FromLineRange(Lines, 0, c.Style, Place));
            EXPECT_NEAR(Braces[0].Brace.BracketLength, Place.GetTotalLength(), 0.06f);
            if (!bHide)
            {
                EXPECT_EQ(PartsOf(After, 0), QStringLiteral("2/0 0+2"));
            }
        }
    }
    TrecZvk4ABCTextReplaceItem Item;
    // The lines are 0 to 2, so a range ending at 7 is refused although it starts on a real line.
    EXPECT_FALSE(D->CanAddAttachBrace_LineRange(TQXRange::Create2(2, 7), absZhiKuoHao, false, Item));
}

// Over a selection whose first line carries a system brace the new brace takes the old one's
// item in one replacement; with bNotRemove it is added beside it.
TEST(BraceEditsTest, BraceOverTheSelectionReplacesTheSystemBrace)
{
    TEditDoc D({cBar2, cBar2, cBar2}, {cSquare20});
    TrecZvk4Selection s;
    s.InitializeFromBasicIndexRange(TQXRange::Create2(D->Line_GetFirstBasicIndex(0), D->Line_GetLastBasicIndex(1)));
    D->Selection_Set(s);
    // Taken from the text before the edit. The replacement must cover exactly this range: less
    // would leave a remnant of the old item, more would eat into its neighbours.
    const TQXRange Old = D->GetABCTextRangeFromAttachIndex(0, TGPPointF(0.0f, 0.0f));
    ASSERT_TRUE(Old.IsNonEmpty());

    TrecZvk4ABCTextReplaceItem Item;
    TrecZvk4Selection NewSelection;
    ASSERT_TRUE(D->CanAddOrReplaceAttachBrace_Selection(absHuaKuoHao, false, false, Item, NewSelection));
    EXPECT_EQ(Item.TextRange, Old);
    EXPECT_TRUE(NewSelection.IsEmpty());
    TEditDoc After = RecompiledClean(D, {Item});
    QList<TrecZvk4SectionItem_Attachments> Braces = BraceItems(After);
    ASSERT_EQ(Braces.size(), 1);
    EXPECT_EQ(Braces[0].Brace.Style, absHuaKuoHao);
    EXPECT_EQ(PartsOf(After, 0), QStringLiteral("2/0 0+2"));

    // The first edit only filled Item and left D as it was, so the old brace and the selection are
    // still there for this second call.
    ASSERT_TRUE(D->CanAddOrReplaceAttachBrace_Selection(absHuaKuoHao, false, true, Item, NewSelection));
    EXPECT_FALSE(Item.TextRange.Include(Old.StartIndex));
    After = RecompiledClean(D, {Item});
    EXPECT_EQ(BraceItems(After).size(), 2);

    // No selection: nothing to brace.
    s.InitializeToEmpty(0, true);
    D->Selection_Set(s);
    EXPECT_FALSE(D->CanAddOrReplaceAttachBrace_Selection(absHuaKuoHao, false, false, Item, NewSelection));
}

TEST(BraceEditsTest, InlineStepsMoveAndLengthenAlongTheBrace)
{
    struct TCase
    {
        const char* Direction;
        float Length;
        TZvk4InlineChangeAction Action;
        bool bDone;
        float X, Y, NewLength;
    };
    // A small move is 0.1 and a large one 1.0, with Y growing downwards: up from -1.7 gives -1.8.
    // A small size step is 0.5 and a large one 5.0, and it counts only along the brace: Y for Left
    // and Right, X for Up and Down. A step that would end below 4 is refused, not cut short: 4.5
    // may go to 4.0, but 4.4 would give 3.9 and 8.0 would give 3.0.
    const TCase Cases[] = {
        {"Right", 15.0f, aticaMoveUp_Small, true, -2.0f, -1.8f, 15.0f},
        {"Right", 15.0f, aticaMoveDown_Large, true, -2.0f, -0.7f, 15.0f},
        {"Right", 15.0f, aticaMoveLeft_Large, true, -3.0f, -1.7f, 15.0f},
        {"Right", 15.0f, aticaMoveRight_Small, true, -1.9f, -1.7f, 15.0f},
        {"Right", 15.0f, aticaSizeY_Enlarge_Large, true, -2.0f, -1.7f, 20.0f},
        {"Left", 15.0f, aticaSizeY_Narrow_Small, true, -2.0f, -1.7f, 14.5f},
        // Across a left or right brace the length stays; the item is still rewritten.
        {"Right", 15.0f, aticaSizeX_Enlarge_Small, true, -2.0f, -1.7f, 15.0f},
        {"Up", 10.0f, aticaSizeY_Enlarge_Small, true, -2.0f, -1.7f, 10.0f},
        {"Down", 10.0f, aticaSizeX_Narrow_Small, true, -2.0f, -1.7f, 9.5f},
        {"Up", 10.0f, aticaSizeX_Enlarge_Large, true, -2.0f, -1.7f, 15.0f},
        {"Up", 10.0f, aticaRotate_Clockwise_Small, true, -2.0f, -1.7f, 10.0f},
        // The floor of 4.
        {"Right", 4.5f, aticaSizeY_Narrow_Small, true, -2.0f, -1.7f, 4.0f},
        {"Right", 4.4f, aticaSizeY_Narrow_Small, false, 0, 0, 0},
        {"Up", 8.0f, aticaSizeX_Narrow_Large, false, 0, 0, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 %2 action %3")
                         .arg(QString::fromLatin1(c.Direction))
                         .arg(c.Length)
                         .arg(int(c.Action))
                         .toStdString());
        const TEditDoc D({cBar2}, {QStringLiteral("Brace@1,1(-2.00,-1.70) = ZhiKuoHao, %1, %2, []")
                                       .arg(QString::fromLatin1(c.Direction), QString::number(c.Length, 'f', 1))});
        TrecZvk4ABCTextReplaceItem Item;
        // Ends the test on a wrong answer, since the read-back below needs a filled item.
        ASSERT_EQ(D->CanInlineEditAttachBrace(0, c.Action, Item), c.bDone);
        if (!c.bDone)
        {
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        const QList<TrecZvk4SectionItem_Attachments> Braces = BraceItems(RecompiledClean(D, {Item}));
        ASSERT_EQ(Braces.size(), 1);
        EXPECT_NEAR(Braces[0].Header.OffsetCoef.X, c.X, 0.006f);
        EXPECT_NEAR(Braces[0].Header.OffsetCoef.Y, c.Y, 0.006f);
        EXPECT_NEAR(Braces[0].Brace.BracketLength, c.NewLength, 0.06f);
    }
    // Only braces step.
    const TEditDoc D({cBar2}, {QStringLiteral("Text@1,1(0.00,-2.50) = AttachText1, a, {}, [], $FF000000, True, "
                                              "False, DrawOrderNormal")});
    TrecZvk4ABCTextReplaceItem Item;
    // Index 0 is the text and index 1 lies past the only attachment, so both calls are refused.
    EXPECT_FALSE(D->CanInlineEditAttachBrace(0, aticaMoveUp_Small, Item));
    EXPECT_FALSE(D->CanInlineEditAttachBrace(1, aticaMoveUp_Small, Item));
}

// A drag at the top keeps the bottom where it was: the offset follows the length; at the bottom
// only the length changes. The worker keeps the bracket at 4 at least.
TEST(BraceEditsTest, ResizingByAnEnd)
{
    const TEditDoc D({cBar2}, {QStringLiteral("Brace@1,1(-2.00,-1.70) = ZhiKuoHao, Right, 15.0, []")});
    struct TCase
    {
        TZvk4SymbolResizeType Type;
        float Delta;
        bool bDone;
        float Y, Length;
    };
    // In world units. The bracket length is in the same units but the Y offset is not, so the
    // wanted offset goes through WorldToCoef_Y while the wanted length takes the delta as it is.
    const float d = 3.0f;
    // A positive delta lengthens at either end: 3 at the top gives 18 and a smaller Y, -3 gives 12
    // and a larger one. At the bottom, 15 - 40 would be -25 and is raised to 4, where an inline
    // step would be refused instead. The side ends are refused because this brace runs up and
    // down, and a zero delta because it changes nothing.
    const TCase Cases[] = {
        {srtToTop, d, true, -1.7f - WorldToCoef_Y(d), 15.0f + d},
        {srtToTop, -d, true, -1.7f + WorldToCoef_Y(d), 15.0f - d},
        {srtToBottom, d, true, -1.7f, 15.0f + d},
        {srtToBottom, -40.0f, true, -1.7f, 4.0f},
        {srtToLeft, d, false, 0, 0},
        {srtToRight, d, false, 0, 0},
        {srtToTop, 0.0f, false, 0, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("type %1 delta %2").arg(int(c.Type)).arg(c.Delta).toStdString());
        TrecZvk4SymbolResizeInfo Info;
        Info.Initialize(c.Type, c.Delta);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_EQ(D->CanResizeAttachmentsSymbol(0, Info, Items), c.bDone);
        if (!c.bDone)
            continue;
        const QList<TrecZvk4SectionItem_Attachments> Braces = BraceItems(RecompiledClean(D, Items));
        ASSERT_EQ(Braces.size(), 1);
        EXPECT_NEAR(Braces[0].Header.OffsetCoef.Y, c.Y, 0.006f);
        // Neither end may shift the brace sideways, so X is checked against the same value in each
        // case.
        EXPECT_NEAR(Braces[0].Header.OffsetCoef.X, -2.0f, 0.006f);
        EXPECT_NEAR(Braces[0].Brace.BracketLength, c.Length, 0.06f);
    }
}

// The keyboard length steps are resizes of one end: the right end (the bottom one for vertical
// steps), the left end of the right-hand part of an arc or a volta.
TEST(BraceEditsTest, KeyboardLengthStepsResizeOneEnd)
{
    const QString RightArc = QStringLiteral("Arc@1,1(0.00,-1.60) = Right,0,30.00,20.00,0,False,0,False,$FF000000,True");
    const QString WholeArc = QStringLiteral("Arc@1,1(0.00,-1.60) = Full,0,30.00,30.00,0,False,0,False,$FF000000,True");
    const QString RightVolta = QStringLiteral("FangZi@1,1(0.00,-2.89) = Right,30.00,1.,False,False,$FF000000,True");
    const QString Brace = QStringLiteral("Brace@1,1(-2.00,-1.70) = ZhiKuoHao, Right, 15.0, []");
    struct TCase
    {
        // Refers to the strings declared above, which outlive the table.
        const QString& Item;
        TZvk4InlineChangeAction Action;
        TZvk4SymbolResizeType Type;
        float Delta; // world units
    };
    // One coefficient unit in world units, across and down. A large keyboard step is one of these
    // and a small one a fifth.
    const float w = CoefToWorld_X(1.0f);
    const float h = CoefToWorld_Y(1.0f);
    // The sign follows the end that moves. Lengthening at the right or bottom end is positive, but
    // at the left end it is negative, since that end goes further left; so the large narrowing of
    // the right-hand volta is +w. An arc lies across, so even its vertical step moves a side end,
    // by a fifth of h.
    const TCase Cases[] = {
        {WholeArc, aticaLength_Horz_Enlarge_Large, srtToRight, w},
        {WholeArc, aticaLength_Horz_Narrow_Small, srtToRight, -0.2f * w},
        {RightArc, aticaLength_Horz_Enlarge_Small, srtToLeft, -0.2f * w},
        {RightArc, aticaLength_Vert_Enlarge_Small, srtToLeft, -0.2f * h},
        {RightVolta, aticaLength_Horz_Narrow_Large, srtToLeft, w},
        {Brace, aticaLength_Vert_Enlarge_Large, srtToBottom, h},
        {Brace, aticaLength_Vert_Narrow_Small, srtToBottom, -0.2f * h},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 action %2").arg(c.Item).arg(int(c.Action)).toStdString());
        const TEditDoc D({cBar2}, {c.Item});
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->CanResizeLineSymbol(0, c.Action, Items));
        TrecZvk4SymbolResizeInfo Info;
        Info.Initialize(c.Type, c.Delta);
        // The same change asked for through the drag worker. Comparing the items ties each
        // keyboard step to one resize exactly, without repeating the geometry here.
        TZvk4ABCTextReplaceItems Expected;
        ASSERT_TRUE(D->CanResizeAttachmentsSymbol(0, Info, Expected));
        EXPECT_EQ(Items, Expected);
        // Two edits that change nothing would also compare equal, so the text has to differ as
        // well.
        EXPECT_NE(D.Applied(Items), D.Text());
        RecompiledClean(D, Items);
    }
    const TEditDoc D({cBar2}, {Brace});
    TZvk4ABCTextReplaceItems Items;
    // Size and move steps are not length steps, and index 1 lies past the only attachment. The
    // list must still be empty after all three refusals.
    EXPECT_FALSE(D->CanResizeLineSymbol(0, aticaSizeY_Enlarge_Small, Items));
    EXPECT_FALSE(D->CanResizeLineSymbol(0, aticaMoveUp_Small, Items));
    EXPECT_FALSE(D->CanResizeLineSymbol(1, aticaLength_Vert_Enlarge_Large, Items));
    EXPECT_TRUE(Items.isEmpty());
}

// The brace before a line's first note is the one a line deletion finds; deleting the braces of
// lines takes those at the left margin and leaves one further right.
TEST(BraceEditsTest, DeletingTheBracesOfLines)
{
    TEditDoc D = WithBraces({cBar3, cBar3, cBar3}, {TQXRange::Create2(0, 1)});
    TrecZvk4ABCTextReplaceItem Small;
    ASSERT_TRUE(D->CanAddAttachBrace_HuaKuoHao(D->Line_GetLastBasicIndex(0) - 1, false, Small));
    D = RecompiledClean(D, {Small});
    ASSERT_EQ(BraceItems(D).size(), 2);

    // Starts at a value the check below does not accept, so the style has to come from the call.
    int Style = -1;
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->System_CanDeleteBrace(0, Style, Items));
    EXPECT_EQ(Style, int(absZhiKuoHao));
    TEditDoc After = RecompiledClean(D, Items);
    ASSERT_EQ(BraceItems(After).size(), 1);
    EXPECT_EQ(BraceItems(After)[0].Brace.Style, absHuaKuoHao);
    EXPECT_FALSE(D->System_CanDeleteBrace(2, Style, Items));
    EXPECT_TRUE(Items.isEmpty());

    ASSERT_TRUE(D->DeleteAllBraces_LineRange(TQXRange::Create2(0, 2), Items));
    After = RecompiledClean(D, Items);
    ASSERT_EQ(BraceItems(After).size(), 1);
    EXPECT_EQ(BraceItems(After)[0].Brace.Style, absHuaKuoHao);
    EXPECT_FALSE(D->DeleteAllBraces_LineRange(TQXRange::Create2(1, 2), Items));
    EXPECT_FALSE(D->DeleteAllBraces_LineRange(TQXRange::Create2(2, 9), Items));
}

TEST(BraceEditsTest, SystemBraceRewrittenForPartCounts)
{
    const TEditDoc D = WithBraces({cBar2, cBar2, cBar2, cBar2}, {TQXRange::Create2(0, 1)});
    const int Brace = SystemBraceAt(D, 0);
    ASSERT_GE(Brace, 0);
    ASSERT_EQ(PartsOf(D, Brace), QStringLiteral("2/0 0+2"));
    struct TCase
    {
        int Total, Extra;
        bool bLeft;
        const char* Parts; // after, "refused" when refused
    };
    const TCase Cases[] = {
        {3, 0, false, "3/0 0+3"},
        {4, 1, false, "4/1 0+4"},
        {2, 1, false, "2/1 0+2"},
        {3, 3, false, "refused"},
        {3, -1, false, "refused"},
        {5, 0, false, "refused"},
        {3, 0, true, "none"}, // pointing left: no system brace any more
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.Total).arg(c.Extra).toStdString());
        TrecZvk4ABCTextReplaceItem Item;
        const bool bDone = D->SystemBrace_CanUpdate_FromPartsCount(Brace, c.Total, c.bLeft, absZhiKuoHao, c.Extra,
                                                                   -2.5f, Item);
        // Both sides are wrapped so that the characters are compared; two plain char pointers
        // would be compared by address.
        ASSERT_EQ(bDone, QLatin1String(c.Parts) != QLatin1String("refused"));
        if (!bDone)
        {
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        const TEditDoc After = RecompiledClean(D, {Item});
        const QList<TrecZvk4SectionItem_Attachments> Braces = BraceItems(After);
        ASSERT_EQ(Braces.size(), 1);
        // Both counts share one number, the extra lines in steps of 64: four parts with one extra
        // line give 4 + 64 = 68. The brace pointing left still stores its 3, although it no longer
        // reads as a system brace.
        EXPECT_EQ(Braces[0].Brace.ExtraOptions, c.Total + 64 * c.Extra);
        EXPECT_NEAR(Braces[0].Header.OffsetCoef.X, -2.5f, 0.006f);
        EXPECT_TRUE(Braces[0].Header.HorzLocation.Is_AtAt());
        EXPECT_EQ(PartsOf(After, 0), QString::fromLatin1(c.Parts));
    }
}

TEST(BraceEditsTest, SystemBraceRefits)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        QList<TQXRange> Braces; // the first is refitted
        QString Parts;
    };
    const TCase Cases[] = {
        {"grows over two like lines", {cBar2, cBar2, cBar2, cBar2}, {TQXRange::Create2(0, 1)},
         QStringLiteral("4/0 0+4")},
        {"grows over one like line", {cBar2, cBar2, cBar2, cBar3}, {TQXRange::Create2(0, 1)},
         QStringLiteral("3/0 0+3")},
        {"a line of other measures stops it", {cBar2, cBar2, cBar3, cBar2}, {TQXRange::Create2(0, 1)},
         QStringLiteral("2/0 0+2")},
        {"gives up the parts of the next system",
         {cBar2, cBar2, cBar2, cBar2, cBar2},
         {TQXRange::Create2(0, 3), TQXRange::Create2(2, 3)},
         QStringLiteral("2/0 0+2")},
        {"gives up its last part", {cBar2, cBar2, cBar2, cBar2}, {TQXRange::Create2(0, 2), TQXRange::Create2(2, 3)},
         QStringLiteral("2/0 0+2")},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D = WithBraces(c.Voice, c.Braces);
        // Looked up by its first line, since some cases hold two system braces and the attachment
        // index alone would not tell which is refitted.
        const int Brace = SystemBraceAt(D, 0);
        ASSERT_GE(Brace, 0);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->System_CanUpdateLengthAndPos_ForBrace(Brace, Item));
        const TEditDoc After = RecompiledClean(D, {Item});
        EXPECT_EQ(PartsOf(After, SystemBraceAt(After, 0)), c.Parts);
    }
    // Given counts are taken as they are.
    const TEditDoc D = WithBraces({cBar2, cBar2, cBar2, cBar2}, {TQXRange::Create2(0, 1)});
    TrecZvk4ABCTextReplaceItem Item;
    // All four lines are alike, so a free refit would give four parts, as the highlight does
    // below. The result of 3 with one extra line shows that the given counts win.
    ASSERT_TRUE(D->SystemBrace_CanUpdatePosYAndLength_Auto(SystemBraceAt(D, 0), 3, 1, Item));
    const TEditDoc After = RecompiledClean(D, {Item});
    EXPECT_EQ(PartsOf(After, SystemBraceAt(After, 0)), QStringLiteral("3/1 0+3"));
    EXPECT_FALSE(D->System_CanUpdateLengthAndPos_ForBrace(-1, Item));

    // On the highlight: the same refit, and the highlight is let go.
    TrecZvk4Highlight NewHighlight;
    // A highlighted note is no brace, so the highlight form refuses until the brace itself is
    // highlighted.
    D->Highlight_SetToBasic(0);
    EXPECT_FALSE(D->System_CanUpdateLengthAndPos_ForBrace_Highlight(Item, NewHighlight));
    D->Highlight_SetToAttach(SystemBraceAt(D, 0));
    ASSERT_TRUE(D->System_CanUpdateLengthAndPos_ForBrace_Highlight(Item, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    const TEditDoc Refitted = RecompiledClean(D, {Item});
    EXPECT_EQ(PartsOf(Refitted, SystemBraceAt(Refitted, 0)), QStringLiteral("4/0 0+4"));
}

// The geometry of a system brace over given lines reads back as their part counts.
TEST(BraceEditsTest, GeometryToPartCounts)
{
    const TEditDoc D({cBar2, cBar2, cBar2, cBar2});
    struct TCase
    {
        TQXRange Lines;
        int Extra;
        bool bSquare;
    };
    // The ranges include both ends, so 1 to 3 is three parts and 1 to 1 is a single one. With two
    // extra lines of three parts, the third case has the largest number of extra lines tried.
    const TCase Cases[] = {
        {TQXRange::Create2(0, 2), 0, true},
        {TQXRange::Create2(0, 2), 1, true},
        {TQXRange::Create2(1, 3), 2, false},
        {TQXRange::Create2(1, 1), 0, true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(RangeText(c.Lines).toStdString() + " extra " + std::to_string(c.Extra));
        float Bracket = 0.0f;
        float ExtraLine = 0.0f;
        float Top = 0.0f;
        ASSERT_TRUE(D->SystemBrace_GetYInfoFromLineInfo(c.Lines, c.Extra, c.bSquare, Bracket, ExtraLine, Top));
        int Total = -1;
        int Extra = -1;
        ASSERT_TRUE(D->SystemBrace_GetLineInfoFromYInfo(0, c.bSquare, Top, ExtraLine, Bracket, Total, Extra));
        EXPECT_EQ(Total, c.Lines.Length);
        EXPECT_EQ(Extra, c.Extra);
    }
    // Both start at -1, so the zeros below show that a refusal writes the counts and does not just
    // leave them.
    int Total = -1;
    int Extra = -1;
    EXPECT_FALSE(D->SystemBrace_GetLineInfoFromYInfo(3, true, 0.0f, 0.0f, 10.0f, Total, Extra));
    EXPECT_EQ(Total, 0);
    EXPECT_EQ(Extra, 0);
}

// The add, change and remove worker on a brace item, directly and on the highlight.
TEST(BraceEditsTest, EditWorker)
{
    const TEditDoc D({cBar2}, {cSquare20});
    TrecZvk4SectionItem_Attachments Value;
    // The defaults make the value a brace, which the worker needs: a value of another kind is
    // refused further down. Only the style is then changed, to tell it from the square brace in D.
    Value.SetToDefaultForBrace();
    Value.Brace.Style = absHuaKuoHao2;
    TrecZvk4ABCTextReplaceItem Item;

    // Adding goes by the symbol index and passes -1 for the attachment; changing and removing go
    // by the attachment index and pass -1 for the symbol. The new brace hangs on symbol 3 and
    // comes after the old one, at index 1.
    ASSERT_TRUE(D->CanEditAttachBrace(setAdd, 3, Value, -1, Item));
    TEditDoc After = RecompiledClean(D, {Item});
    ASSERT_EQ(BraceItems(After).size(), 2);
    EXPECT_EQ(After->Attach_GetBasicIndex(1), 3);

    ASSERT_TRUE(D->CanEditAttachBrace(setChange, -1, Value, 0, Item));
    After = RecompiledClean(D, {Item});
    ASSERT_EQ(BraceItems(After).size(), 1);
    EXPECT_EQ(BraceItems(After)[0].Brace.Style, absHuaKuoHao2);

    ASSERT_TRUE(D->CanEditAttachBrace(setRemove, -1, Value, 0, Item));
    EXPECT_TRUE(BraceItems(RecompiledClean(D, {Item})).isEmpty());

    // D holds one attachment, so index 1 is out of range, as symbol 99 is for adding. The text
    // value below is refused although index 0 is valid.
    EXPECT_FALSE(D->CanEditAttachBrace(setChange, -1, Value, 1, Item));
    EXPECT_FALSE(D->CanEditAttachBrace(setAdd, 99, Value, -1, Item));
    TrecZvk4SectionItem_Attachments Text;
    Text.SetToDefaultForText();
    EXPECT_FALSE(D->CanEditAttachBrace(setChange, -1, Text, 0, Item));

    TrecZvk4Highlight NewHighlight;
    // Nothing is highlighted yet, so there is no brace to remove.
    EXPECT_FALSE(D->CanEditAttachBrace_Highlight(setRemove, Value, Item, NewHighlight));
    D->Highlight_SetToAttach(0);
    ASSERT_TRUE(D->CanEditAttachBrace_Highlight(setRemove, Value, Item, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    // The removal above only filled Item, so brace 0 is still in D and still highlighted. A change
    // keeps a highlight, while a removal has nothing left to point at.
    ASSERT_TRUE(D->CanEditAttachBrace_Highlight(setChange, Value, Item, NewHighlight));
    EXPECT_FALSE(NewHighlight.IsEmpty());
    // With a note highlighted there is no brace to change, but adding works and takes the
    // highlighted symbol as the place for the new brace.
    D->Highlight_SetToBasic(2);
    EXPECT_FALSE(D->CanEditAttachBrace_Highlight(setChange, Value, Item, NewHighlight));
    ASSERT_TRUE(D->CanEditAttachBrace_Highlight(setAdd, Value, Item, NewHighlight));
    EXPECT_EQ(RecompiledClean(D, {Item})->Attach_GetBasicIndex(1), 2);
}
