// Note-style and colour overlays: a styled copy of the notes laid over them as a temporary voice,
// the notes hidden under it, and the plain look restored; every result compiled again.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <gtest/gtest.h>

namespace
{

// Three lines: notes 0-3, barline 4, return 5; notes 6-9, barline 10, return 11; notes 12-15,
// closing barline 16.
const QStringList kThreeLines{"1 2 3 4 | $", "5 6 7 1 | $", "2 3 4 5 |]"};


// The hide levels of the basic symbols: "-" none, "n" note only, "a" all, "?" another.
QString Levels(const TEditDoc& D)
{
    // One character per basic symbol, so a character's position is the symbol's index and a whole
    // document compares as one string of 17.
    QString Result;
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        // An unexpected level becomes "?", which no expected string contains, so it fails the
        // comparison.
        const TrecSymbolHideLevel L = D->GetHideLevel(i);
        Result += L == TrecSymbolHideLevel::CreateNone()       ? QLatin1Char('-')
                  : L == TrecSymbolHideLevel::CreateNoteOnly() ? QLatin1Char('n')
                  : L == TrecSymbolHideLevel::CreateAll()      ? QLatin1Char('a')
                                                               : QLatin1Char('?');
    }
    return Result;
}

// One temporary voice as found in a document. Item is a copy, because the list may outlive that
// document: one test below calls Branches on a recompiled document that is gone at the end of the
// statement.
struct TBranch
{
    int AttachIndex = -1;
    int Anchor = -1;
    TrecZvk4SectionItem_Attachments Item;
};

QList<TBranch> Branches(const TEditDoc& D)
{
    QList<TBranch> Result;
    // Goes in attachment order, which also fixes the order in Anchors: after a replaced overlay
    // the new one comes last.
    for (int i = 0; i < D->Attach_GetCount(); ++i)
        if (D->Attach_IsAttachBranch(i))
            if (const TrecZvk4SectionItem_Attachments* Item = D->Attachments_GetItemPtr_FromAttachIndex(i))
                Result.append({i, D->Attach_GetBasicIndex(i), *Item});
    return Result;
}

// The anchors of the branches, "a@y" each, joined by blanks.
QString Anchors(const TEditDoc& D)
{
    // arg prints a double with six significant digits, so an offset of -2.7f reads "-2.7" and not
    // the longer value the float really has.
    QStringList Parts;
    for (const TBranch& B : Branches(D))
        Parts << QStringLiteral("%1@%2").arg(B.Anchor).arg(double(B.Item.Header.OffsetCoef.Y));
    return Parts.join(QLatin1Char(' '));
}

// Every symbol of the branch's parsed voice is shown; its note count.
int ShownNotes(const TEditDoc& D, int AAttachIndex)
{
    // Returns -1 for a voice without parsed data and -2 for one with a hidden symbol, so neither
    // can pass for a note count.
    const TrecZvk4AttachBranchData* Data = D->AttachBranch_GetDataPtr(AAttachIndex);
    if (!Data)
        return -1;
    // A symbol without control options is passed over and counts as shown.
    for (int i = 0; i < Data->Basic_GetCount(); ++i)
        if (const TrecZvk4SymbolControlOptions* Options = Data->Basic_GetSymbol(i)->GetControlOptions())
            if (!(Options->HideLevel == TrecSymbolHideLevel::CreateNone()))
                return -2;
    return Data->Basic_GetNoteCount();
}

// A temporary voice copying the range, placed at OffsetY.
TEditDoc WithBranch(const TEditDoc& D, const TQXRange& ARange, float OffsetY)
{
    TrecZvk4Meter Meter;
    float Beat = 0.0f;
    D->GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(ARange.StartIndex, Meter, Beat);
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_TRUE(D->CanConvertRange_ToAttachBranch(ARange, ARange.StartIndex, TGPPointF(0.0f, OffsetY), Meter, Beat,
                                                  TZvk4AttachmentsOcupyTypes(), true, false, nssNormal, 0xFF000000,
                                                  true, false, false, false, Item));
    return RecompiledClean(D, {Item});
}

} // namespace

// A range is cut at the returns, and each line part with a note gets its own overlay, anchored at
// its first note.
TEST(StyleOverlaysTest, OneOverlayPerLine)
{
    struct TCase
    {
        const char* Name;
        TQXRange Range;
        const char* Anchors;
        const char* Levels;
        QList<int> NoteCounts;
    };
    // Create2 includes both ends. 2 to 7 covers notes 2 and 3, barline 4, return 5 and notes 6 and
    // 7: two overlays of two notes, with the barline hidden and the return left alone. In 4 to 7
    // the first line offers only a barline before its return, which therefore stays visible.
    const QList<TCase> Cases{
        {"three lines", TQXRange::Create2(0, 16), "0@0 6@0 12@0", "aaaaa-aaaaa-aaaaa", {4, 4, 4}},
        {"a line part that is only a return", TQXRange::Create2(5, 10), "6@0", "------aaaaa------", {4}},
        {"cut on both lines", TQXRange::Create2(2, 7), "2@0 6@0", "--aaa-aa---------", {2, 2}},
        {"a line part without a note gives none", TQXRange::Create2(4, 7), "6@0", "------aa---------", {2}},
    };
    const TEditDoc D(kThreeLines);
    // The index tables count on this: five symbols and a return on each of the first two lines,
    // five on the last.
    ASSERT_EQ(D->Basic_GetCount(), 17);
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->CanSetStyleAndColor_FromRange(C.Range, false, nssNormal, 0xFFFF0000, false, Items));
        const TEditDoc After = RecompiledClean(D, Items);
        EXPECT_EQ(Anchors(After), QLatin1String(C.Anchors));
        EXPECT_EQ(Levels(After), QLatin1String(C.Levels));
        const QList<TBranch> List = Branches(After);
        ASSERT_EQ(List.size(), C.NoteCounts.size());
        for (int k = 0; k < List.size(); ++k)
        {
            EXPECT_EQ(ShownNotes(After, List[k].AttachIndex), C.NoteCounts[k]) << k;
            EXPECT_TRUE(List[k].Item.Branch.bAutoAlign);
            EXPECT_EQ(List[k].Item.Branch.Color, 0xFFFF0000u);
            EXPECT_FALSE(List[k].Item.Branch.bAutoColor);
            // Every run starts at its anchor note.
            EXPECT_FLOAT_EQ(List[k].Item.Header.OffsetCoef.X, 0.0f);
        }
    }
}

TEST(StyleOverlaysTest, StyleAndColourOfTheOverlay)
{
    struct TCase
    {
        const char* Name;
        bool bForce;
        TZvk4NoteSubStyle SubStyle;
        TGPColor Color;
        bool bAutoColor;
    };
    const QList<TCase> Cases{
        {"a colour", false, nssNormal, 0xFF0000FF, false},
        {"automatic colour", false, nssNormal, 0xFF000000, true},
        {"a forced small style", true, nssSmallSize, 0xFF00FF00, false},
    };
    const TEditDoc D(kThreeLines);
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->CanSetStyleAndColor_FromRange(TQXRange::Create2(6, 9), C.bForce, C.SubStyle, C.Color,
                                                     C.bAutoColor, Items));
        const TEditDoc After = RecompiledClean(D, Items);
        const QList<TBranch> List = Branches(After);
        ASSERT_EQ(List.size(), 1);
        const TrecZvk4SymbolAttachBranch& B = List[0].Item.Branch;
        EXPECT_EQ(B.bAutoColor, C.bAutoColor);
        // The stored colour is compared only when it is in use; with automatic colour its value is
        // left open. The forced style below is treated likewise.
        if (!C.bAutoColor)
        {
            EXPECT_EQ(B.Color, C.Color);
        }
        EXPECT_EQ(B.bForceUseSubStyle, C.bForce);
        if (C.bForce)
        {
            EXPECT_EQ(B.SubStyleToForceUse, C.SubStyle);
        }
        EXPECT_TRUE(B.GetABCText_Lyrics().isEmpty());
    }
}

TEST(StyleOverlaysTest, ASecondOverlayReplacesTheFirst)
{
    const TEditDoc D(kThreeLines);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanSetStyleAndColor_FromRange(TQXRange::Create2(0, 3), false, nssNormal, 0xFFFF0000, false, Items));
    const TEditDoc Once = RecompiledClean(D, Items);
    ASSERT_EQ(Anchors(Once), QStringLiteral("0@0"));

    // The copy is taken from notes that are hidden now: the new voice still shows them.
    ASSERT_TRUE(
        Once->CanSetStyleAndColor_FromRange(TQXRange::Create2(0, 3), false, nssNormal, 0xFF0000FF, false, Items));
    const TEditDoc Twice = RecompiledClean(Once, Items);
    const QList<TBranch> List = Branches(Twice);
    // One voice, not two: the earlier overlay has to go in the same set of replacements that adds
    // the new one.
    ASSERT_EQ(List.size(), 1);
    EXPECT_EQ(List[0].Anchor, 0);
    EXPECT_EQ(List[0].Item.Branch.Color, 0xFF0000FFu);
    EXPECT_EQ(ShownNotes(Twice, List[0].AttachIndex), 4);
    EXPECT_EQ(Levels(Twice), QStringLiteral("aaaa-------------"));

    // A voice placed above the notes is no overlay and stays.
    const TEditDoc Above = WithBranch(Once, TQXRange::Create2(0, 1), -2.7f);
    ASSERT_TRUE(
        Above->CanSetStyleAndColor_FromRange(TQXRange::Create2(0, 3), false, nssNormal, 0xFF00FF00, false, Items));
    // The first overlay at 0@0 is gone, the voice at -2.7 moves up to its place in the order, and
    // the new overlay is appended.
    EXPECT_EQ(Anchors(RecompiledClean(Above, Items)), QStringLiteral("0@-2.7 0@0"));
}

TEST(StyleOverlaysTest, RestoreRemovesOverlaysOnly)
{
    // An overlay on each of the first two lines, and voices above, below and just off the
    // notes of the first.
    const TEditDoc Plain(kThreeLines);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(
        Plain->CanSetStyleAndColor_FromRange(TQXRange::Create2(0, 10), false, nssNormal, 0xFFFF0000, false, Items));
    TEditDoc D = RecompiledClean(Plain, Items);
    // Each voice is added to the result of the one before. The ranges stay valid because a
    // temporary voice is an attachment and does not shift the basic indices.
    D = WithBranch(D, TQXRange::Create2(1, 2), -2.7f);
    D = WithBranch(D, TQXRange::Create2(2, 3), 2.5f);
    D = WithBranch(D, TQXRange::Create2(3, 3), 0.08f);
    ASSERT_EQ(Anchors(D), QStringLiteral("0@0 6@0 1@-2.7 2@2.5 3@0.08"));

    // The distance from the notes decides. Within 0 to 5 the voices at 0 and at 0.08 go, those at
    // -2.7 and 2.5 stay; the overlay at 6 lies outside the range, and its line stays hidden.
    ASSERT_TRUE(D->CanRestoreStyleAndColor_FromRange(TQXRange::Create2(0, 5), Items));
    const TEditDoc After = RecompiledClean(D, Items);
    EXPECT_EQ(Anchors(After), QStringLiteral("6@0 1@-2.7 2@2.5"));
    EXPECT_EQ(Levels(After), QStringLiteral("------aaaaa------"));

    // Restoring the plain last line takes no voice away.
    TZvk4ABCTextReplaceItems None;
    // The return value is not looked at; what counts is that the replacements, if there are some,
    // leave the voices as they were.
    D->CanRestoreStyleAndColor_FromRange(TQXRange::Create2(12, 16), None);
    EXPECT_EQ(Anchors(RecompiledClean(D, None)), Anchors(D));
}

TEST(StyleOverlaysTest, RefusedRanges)
{
    const TEditDoc D(kThreeLines);
    struct TCase
    {
        const char* Name;
        TQXRange Range;
    };
    // In indices: 5 is the return, 3 to 7 runs across it, 4 alone is a barline, and 15 to 30 goes
    // beyond the last symbol, 16.
    const QList<TCase> OneLine{
        {"empty", TQXRange(3, 0)},
        {"invalid", TQXRange::Invalid()},
        {"ends on a return", TQXRange::Create2(0, 5)},
        {"over two lines", TQXRange::Create2(3, 7)},
        {"no note", TQXRange::Create2(4, 4)},
        {"past the end", TQXRange::Create2(15, 30)},
    };
    // Starts with an entry in it, so the first refusal has to empty the list and not merely leave
    // it alone.
    TZvk4ABCTextReplaceItems Items{TrecZvk4ABCTextReplaceItem()};
    for (const TCase& C : OneLine)
    {
        SCOPED_TRACE(C.Name);
        EXPECT_FALSE(D->CanSetStyleAndColor_FromRange_WithinOneLine(C.Range, true, false, nssNormal, 0xFF000000, true,
                                                                    Items));
        EXPECT_TRUE(Items.isEmpty());
    }
    // Barline and return, no note: the form that may span lines refuses as well when no line part
    // yields an overlay.
    EXPECT_FALSE(D->CanSetStyleAndColor_FromRange(TQXRange::Create2(4, 5), false, nssNormal, 0xFF000000, true, Items));
    EXPECT_FALSE(D->CanSetStyleAndColor_FromRange(TQXRange::Invalid(), false, nssNormal, 0xFF000000, true, Items));
    EXPECT_FALSE(D->CanRestoreStyleAndColor_FromRange(TQXRange::Invalid(), Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(StyleOverlaysTest, AccompanimentMarkersAroundACutRun)
{
    // A run inside an accompaniment gets hidden markers where it cuts it; a forced style none.
    const TEditDoc D({QStringLiteral("( 1 2 3 4 ) | 5 6 7 1 |]")});
    // Here the parenthesis is an accompaniment marker, a basic symbol of its own. It shifts the
    // notes inside to indices 1 to 4, so the range 2 to 3 below cuts the accompaniment on both
    // sides.
    ASSERT_TRUE(D->Basic_IsAccompMarker_Start(0));
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanSetStyleAndColor_FromRange(TQXRange::Create2(2, 3), false, nssNormal, 0xFF000000, true, Items));
    const TEditDoc After = RecompiledClean(D, Items);
    QList<TBranch> List = Branches(After);
    ASSERT_EQ(List.size(), 1);
    const TrecZvk4AttachBranchData* Data = After->AttachBranch_GetDataPtr(List[0].AttachIndex);
    ASSERT_NE(Data, nullptr);
    // Two notes between two added markers.
    ASSERT_EQ(Data->Basic_GetCount(), 4);
    EXPECT_TRUE(Data->Basic_IsAccompMarker_Start(0));
    EXPECT_TRUE(Data->Basic_IsAccompMarker_End(3));

    ASSERT_TRUE(D->CanSetStyleAndColor_FromRange(TQXRange::Create2(2, 3), true, nssZip, 0xFF000000, true, Items));
    List = Branches(RecompiledClean(D, Items));
    ASSERT_EQ(List.size(), 1);
    // Looks in the voice text itself, where an added start marker would show as a parenthesis.
    EXPECT_EQ(List[0].Item.Branch.GetABCText_Voice().count(QLatin1Char('(')), 0);

    // From the start marker: anchored at the first note and drawn from the marker, left of it;
    // only the cut end gets a hidden marker.
    ASSERT_TRUE(D->CanSetStyleAndColor_FromRange(TQXRange::Create2(0, 3), false, nssNormal, 0xFF000000, true, Items));
    const TEditDoc FromMarker = RecompiledClean(D, Items);
    List = Branches(FromMarker);
    ASSERT_EQ(List.size(), 1);
    EXPECT_EQ(List[0].Anchor, 1);
    // Distance from the first note back to the marker, in offset units. The check for a negative
    // value makes sure the comparison after it really tests a shift to the left.
    const float Dx = WorldToCoef_X(D->Basic_GetSymbol(0)->Pos().X - D->Basic_GetSymbol(1)->Pos().X);
    EXPECT_LT(Dx, 0.0f);
    EXPECT_NEAR(List[0].Item.Header.OffsetCoef.X, Dx, 0.01f);
    Data = FromMarker->AttachBranch_GetDataPtr(List[0].AttachIndex);
    ASSERT_NE(Data, nullptr);
    // The start marker, three notes and one added end marker. The start marker comes from the
    // range itself, so it is not added a second time.
    EXPECT_EQ(Data->Basic_GetCount(), 5);
    EXPECT_TRUE(Data->Basic_IsAccompMarker_End(4));
}

TEST(StyleOverlaysTest, RestoreFromTheSelectionOrTheCaretLine)
{
    const TEditDoc Plain(kThreeLines);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(
        Plain->CanSetStyleAndColor_FromRange(TQXRange::Create2(0, 16), false, nssNormal, 0xFFFF0000, false, Items));
    const TEditDoc D = RecompiledClean(Plain, Items);
    // Nothing selected: the caret's line.
    TrecZvk4Selection NewSelection;
    ASSERT_TRUE(D->CanRestoreStyleAndColor_FromSelection(NewSelection, Items));
    const TEditDoc After = RecompiledClean(D, Items);
    // Three overlays before, two after: only one line is restored, although all three carried one.
    EXPECT_EQ(Branches(After).size(), 2);
}
