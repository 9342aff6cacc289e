// Attachments moved to other symbols, duplicated, deleted by kind and all of one symbol,
// counted by kind, and the highlight stepped through a symbol's attach symbols. Every edit is
// applied and the text compiled again.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCDocumentText.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Basic indices: 0 1 2 notes, 3 barline, 4 5 6 notes, 7 barline, 8 9 10 notes, 11 barline.
const QString cVoice = QStringLiteral("1 2 3 | 4 5 6 | 7 1 2 |");

enum TKind
{
    kText,
    kDynamic,
    kOften,
    kExtend,
    kArc,
    kFangZi,
    kBrace,
};

// A default item of the kind at "@@" of ABasicIndex with the offset (AX, AY).
QString Item(TKind AKind, int ABasicIndex, float AX = 0.0f, float AY = -2.5f)
{
    TrecZvk4SectionItem_Attachments I;
    switch (AKind)
    {
    case kText:
        I.InitializeToText(QStringLiteral("rit."), fuDefault, AX, AY, 1.0f, 1.0f, {});
        break;
    case kDynamic:
        I.SetToDefaultForDynamic();
        break;
    case kOften:
        I.SetToDefaultForOften(agitoHuanQi);
        break;
    case kExtend:
        I.InitializeToExtend(u'\xF045', AX, AY, 1.0f, 1.0f, {});
        break;
    case kArc:
        I.SetToDefaultForArc(lscsFull, false);
        break;
    case kFangZi:
        I.SetToDefaultForFangZi(afztFangZi, lscsFull, false);
        break;
    case kBrace:
        I.SetToDefaultForBrace();
        break;
    }
    I.Header.OffsetCoef = TGPPointF(AX, AY);
    I.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return I.ToABCText();
}

// The text after "=" of an item line: its value, whatever its header.
QString ValueOf(const QString& AItemText)
{
    return AItemText.mid(AItemText.indexOf(QLatin1Char('=')));
}

// What a compiled document says of its ".Attachments" items, in item order.
struct TItems
{
    QList<int> Anchors;
    QStringList Values;
    QList<TGPPointF> Offsets;
};

TItems ItemsOf(const TEditDoc& D)
{
    TItems R;
    for (int i = 0; i < D->Attachments_GetCount(); ++i)
    {
        const int a = D->Attachments_GetAttachIndexFromAttachmentsIndex(i);
        R.Anchors << D->Attach_GetBasicIndex(a);
        R.Values << ValueOf(D->GetABCText(D->Attachments_GetPtr_FromAttachmentsIndex(i)->ParseInfo.ABCTextRange));
        R.Offsets << D->Attachments_GetItemPtr_FromAttachmentsIndex(i)->Header.OffsetCoef;
    }
    return R;
}

// The document the replacements make, checked to read whole: no unreadable line and as many
// items as ItemCount.
TEditDoc Recompiled(const TEditDoc& D, const TZvk4ABCTextReplaceItems& AItems, int ItemCount)
{
    const QString Text = D.Applied(AItems);
    EXPECT_FALSE(Text.isEmpty()) << "the replacements do not fit the text";
    TEditDoc After = TEditDoc::FromText(Text);
    EXPECT_EQ(After.Doc->GetInvalidLinesCount(), 0);
    EXPECT_EQ(After->Attachments_GetCount(), ItemCount);
    EXPECT_TRUE(After.VoiceIsClean());
    return After;
}

int AttachOfItem(const TEditDoc& D, int AItem)
{
    return D->Attachments_GetAttachIndexFromAttachmentsIndex(AItem);
}

} // namespace

TEST(AttachmentMovesTest, MovedAttachmentsKeepTheirOffsetsAndStayWhenTheNewAnchorIsMissing)
{
    const TEditDoc D({cVoice}, {Item(kText, 1, 0.5f, -3.0f), Item(kDynamic, 9), Item(kExtend, 10), Item(kOften, 11)});
    ASSERT_EQ(D->Basic_GetCount(), 12);
    ASSERT_EQ(ItemsOf(D).Anchors, QList<int>({1, 9, 10, 11}));
    struct TCase
    {
        int Start;
        int Count;
        int Offset;
        QList<int> Anchors; // empty: refused
    };
    const TCase Cases[] = {
        // The last symbol of the document has nowhere to go: its attachment stays.
        {8, 4, 1, {1, 10, 11, 11}},
        {9, 3, -2, {1, 7, 8, 9}},
        {0, 12, -1, {0, 8, 9, 10}},
        {1, 1, 3, {4, 9, 10, 11}},
        {2, 6, 1, {}},    // no item in the range
        {11, 1, 1, {}},   // only the last symbol
        {10, 3, 1, {}},   // past the end
        {4, 0, 1, {}},    // empty
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Start << "+" << c.Count << " by " << c.Offset);
        TZvk4ABCTextReplaceItems Items;
        const bool bDone = D->CanMoveAttachments(TQXRange(c.Start, c.Count), c.Offset, Items);
        ASSERT_EQ(bDone, !c.Anchors.isEmpty());
        if (!bDone)
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        const TEditDoc After = Recompiled(D, Items, 4);
        const TItems A = ItemsOf(After);
        EXPECT_EQ(A.Anchors, c.Anchors);
        EXPECT_EQ(A.Values, ItemsOf(D).Values);
        EXPECT_EQ(A.Offsets, ItemsOf(D).Offsets);
    }
}

TEST(AttachmentMovesTest, VoiceMarksAreNotMoved)
{
    // An arc and an articulation written in the voice, one item.
    const TEditDoc D({QStringLiteral("({DunYin}1 2) 3 |")}, {Item(kText, 0)});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanMoveAttachments(TQXRange(0, 2), 1, Items));
    ASSERT_EQ(Items.size(), 1);
    const TEditDoc After = Recompiled(D, Items, 1);
    EXPECT_EQ(ItemsOf(After).Anchors, QList<int>({1}));
    EXPECT_EQ(After->Attach_GetBasicIndex(0), 0);
}

TEST(AttachmentMovesTest, DuplicateAppendsACopyAtTheNewSymbol)
{
    const TEditDoc D({QStringLiteral("{DunYin}1 2 3 | 4 5 6 |")},
                     {Item(kText, 1, 0.5f, -3.0f), Item(kDynamic, 2), QString()});
    const int Source = AttachOfItem(D, 0);
    TrecZvk4ABCTextReplaceItem Copy;
    ASSERT_TRUE(D->CanDuplicateAttachmentsSymbol(Source, 5, TGPPointF(1.0f, -2.0f), Copy));
    // Located as a new attachment is: the note by its measure.
    EXPECT_TRUE(Copy.NewText.startsWith(QStringLiteral("Text") +
                                        D->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(5).ToABCText() +
                                        QStringLiteral("(1.00,-2.00)")));
    const TEditDoc After = Recompiled(D, {Copy}, 3);
    const TItems A = ItemsOf(After);
    EXPECT_EQ(A.Anchors, QList<int>({1, 2, 5}));
    EXPECT_EQ(A.Values[2], A.Values[0]);
    EXPECT_EQ(A.Offsets[2], TGPPointF(1.0f, -2.0f));

    // The highlight form copies the highlighted attachment and highlights the copy.
    TrecZvk4Highlight H;
    H.InitializeToAttach(AttachOfItem(D, 1));
    D->Highlight_Set(H);
    TrecZvk4Highlight NewHighlight;
    ASSERT_TRUE(D->CanDuplicateAttachmentsSymbol_Highlight(4, TGPPointF(0.0f, 1.0f), Copy, NewHighlight));
    const TEditDoc After2 = Recompiled(D, {Copy}, 3);
    EXPECT_EQ(ItemsOf(After2).Anchors, QList<int>({1, 2, 4}));
    EXPECT_TRUE(NewHighlight.IsAttach());
    EXPECT_EQ(NewHighlight.AttachIndex, AttachOfItem(After2, 2));

    // Refused: a symbol without an item, a missing symbol, a highlighted basic symbol.
    int Articulation = -1;
    for (int i = 0; i < D->Attach_GetCount(); ++i)
        if (D->Attach_IsArticulation(i))
            Articulation = i;
    ASSERT_GE(Articulation, 0);
    EXPECT_FALSE(D->CanDuplicateAttachmentsSymbol(Articulation, 5, TGPPointF(), Copy));
    EXPECT_FALSE(D->CanDuplicateAttachmentsSymbol(Source, 8, TGPPointF(), Copy));
    EXPECT_FALSE(D->CanDuplicateAttachmentsSymbol(-1, 5, TGPPointF(), Copy));
    EXPECT_TRUE(Copy.IsInvalid());
    H.InitializeToBasic(1);
    D->Highlight_Set(H);
    EXPECT_FALSE(D->CanDuplicateAttachmentsSymbol_Highlight(4, TGPPointF(), Copy, NewHighlight));
}

TEST(AttachmentMovesTest, DeletionByKindTakesOnlyTheChosenKinds)
{
    const QStringList Lines{Item(kText, 0), Item(kDynamic, 1), Item(kOften, 2),  Item(kExtend, 4),
                            Item(kArc, 5),  Item(kFangZi, 6),  Item(kBrace, 0)};
    const TEditDoc D({cVoice}, Lines);
    ASSERT_EQ(D->Attachments_GetCount(), 7);
    QList<int> All;
    for (int i = 0; i < D->Attach_GetCount(); ++i)
        All << i;
    All << AttachOfItem(D, 0) << -1 << D->Attach_GetCount(); // a repeat and two bad indices
    struct TCase
    {
        std::initializer_list<TZvk5AttachmentsOperationObject> Objects;
        QList<int> Kept; // item lines left, by their place in Lines
    };
    const TCase Cases[] = {
        {{aooAttachText}, {1, 2, 3, 4, 5, 6}},
        {{aooAttachDynamic, aooAttachArc}, {0, 2, 3, 5, 6}},
        {{aooAttachOften, aooAttachExtend, aooAttachFangZi}, {0, 1, 4, 6}},
        // Braces are never among the kinds.
        {{aooAttachText, aooAttachExtend, aooAttachBranch, aooAttachOften, aooAttachDynamic, aooAttachFangZi,
          aooAttachArc},
         {6}},
        {{aooAttachBranch}, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const TCase& c : Cases)
    {
        TZvk5AttachmentsOperationObjects Objects;
        for (TZvk5AttachmentsOperationObject o : c.Objects)
            Objects.set(o);
        SCOPED_TRACE(Objects.to_string());
        TZvk4ABCTextReplaceItems Items;
        const bool bDone = D->CanDelete_AttachmentsArray(All, Objects, Items);
        ASSERT_EQ(bDone, c.Kept.size() < Lines.size());
        if (!bDone)
            continue;
        const TEditDoc After = Recompiled(D, Items, int(c.Kept.size()));
        QStringList Expected;
        for (int k : c.Kept)
            Expected << ValueOf(Lines[k]);
        EXPECT_EQ(ItemsOf(After).Values, Expected);
    }
    TrecZvk4ABCTextReplaceItem One;
    TZvk5AttachmentsOperationObjects Text;
    Text.set(aooAttachText);
    EXPECT_TRUE(D->AttachmentsOperation_AttachmentsIsTypeOf(AttachOfItem(D, 0), Text));
    EXPECT_FALSE(D->AttachmentsOperation_AttachmentsIsTypeOf(AttachOfItem(D, 1), Text));
    EXPECT_FALSE(D->CanDelete_Attachments(AttachOfItem(D, 1), Text, One));
    EXPECT_TRUE(One.IsInvalid());
}

TEST(AttachmentMovesTest, RemovingTheAttachmentsOfOneNote)
{
    // Note 1 carries an arc start, two articulations and two items; note 2 an item. Only the
    // items go: the marks written in the voice stay.
    const QString Voice = QStringLiteral("({DunYin}{ZhongYin}1 2) 3 |");
    const TEditDoc D({Voice}, {Item(kText, 0), Item(kDynamic, 0), Item(kOften, 1)});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->AttachmentsOfSingleBasicSymbol_CanRemove(0, Items));
    const TEditDoc After = Recompiled(D, Items, 1);
    EXPECT_EQ(After.Text(), TEditDoc::MakeText({Voice}, {QString(), QString(), Item(kOften, 1)}, {}));
    EXPECT_EQ(ItemsOf(After).Anchors, QList<int>({1}));

    EXPECT_FALSE(D->AttachmentsOfSingleBasicSymbol_CanRemove(2, Items));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_FALSE(D->AttachmentsOfSingleBasicSymbol_CanRemove(9, Items));
}

TEST(AttachmentMovesTest, NudgingTheAttachmentsOfOneNote)
{
    const TEditDoc D({QStringLiteral("{DunYin}1 2 3 |")},
                     {Item(kText, 0, 0.5f, -3.0f), Item(kDynamic, 0, 0.0f, 1.5f), Item(kOften, 1, 0.0f, -2.0f)});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->AttachmentsOfSingleBasicSymbol_CanMove(0, TGPPointF(0.25f, -0.5f), Items));
    EXPECT_EQ(Items.size(), 2);
    const TItems A = ItemsOf(Recompiled(D, Items, 3));
    EXPECT_EQ(A.Anchors, QList<int>({0, 0, 1}));
    EXPECT_EQ(A.Offsets, QList<TGPPointF>({TGPPointF(0.75f, -3.5f), TGPPointF(0.25f, 1.0f), TGPPointF(0.0f, -2.0f)}));
    // A note without attachments, a missing symbol.
    EXPECT_FALSE(D->AttachmentsOfSingleBasicSymbol_CanMove(2, TGPPointF(1.0f, 0.0f), Items));
    EXPECT_FALSE(D->AttachmentsOfSingleBasicSymbol_CanMove(-1, TGPPointF(1.0f, 0.0f), Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(AttachmentMovesTest, CountsByKind)
{
    // Laid out as the screen does, texts measured with the fonts of their usages (not with the
    // sizes the earlier tests' texts were cached with).
    FontUsage_SetAllToDefault();
    ABC_CachedDics_ClearAll(false);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("counts.zvkabc"));
    {
        QFile F(File);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(ABC_EncodeFileLines(
            TEditDoc::MakeText({cVoice}, {Item(kText, 0), Item(kText, 1), Item(kDynamic, 1), Item(kExtend, 5),
                                          Item(kArc, 5), Item(kFangZi, 9), Item(kBrace, 0)},
                               {})
                .split(QLatin1Char('\r'))));
    }
    const TLaidOutScore Score(File, 96.0f);
    TZvk4SimpleBuffer* D = Score.Model();
    ASSERT_TRUE(D);
    const auto AttachOfItem = [D](int AItem) { return D->Attachments_GetAttachIndexFromAttachmentsIndex(AItem); };
    const auto Counts = [](std::initializer_list<int> AList)
    {
        TZvk5AttachmentsOperationItemsCount R{};
        std::copy(AList.begin(), AList.end(), R.begin());
        return R;
    };
    // text, extend, branch, often, dynamic, volta, arc
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromBasicRange(TQXRange(0, 12)), Counts({2, 1, 0, 0, 1, 1, 1}));
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromBasicRange(TQXRange(1, 5)), Counts({1, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromBasicRange(TQXRange(6, 7)), Counts({}));
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromBasicRange(TQXRange::Invalid()), Counts({}));
    TrecZvk4Selection S;
    S.InitializeToEmpty(0, true);
    D->Selection_Set(S);
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromSelection(), Counts({}));
    D->Selection_SetFromBasicIndexRange(TQXRange(0, 2));
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromSelection(), Counts({2, 0, 0, 0, 1, 0, 0}));

    // A rectangle that covers the first text whole counts it; one that covers half of it does not.
    const TrecZvk4RectAtPage Text = D->Attach_GetSymbolBounds_RectAtPage(AttachOfItem(0));
    ASSERT_TRUE(Text.IsValid());
    TrecZvk4RectAtPage Area = Text;
    Area.Rect = TGPRectF(Text.Rect.X - 0.01f, Text.Rect.Y - 0.01f, Text.Rect.Width + 0.02f, Text.Rect.Height + 0.02f);
    EXPECT_TRUE(D->AttachmentsOperation_SymbolWithinSelectingArea(AttachOfItem(0), Area));
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromSelectingArea(Area)[aooAttachText], 1);
    Area.Rect.Width = Text.Rect.Width / 2.0f;
    EXPECT_FALSE(D->AttachmentsOperation_SymbolWithinSelectingArea(AttachOfItem(0), Area));
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromSelectingArea(Area)[aooAttachText], 0);
    // The whole page counts what the basic range counts; another page nothing.
    Area.Rect = TGPRectF(-1000.0f, -1000.0f, 3000.0f, 3000.0f);
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromSelectingArea(Area),
              D->AttachmentsOperation_GetItemsCount_FromBasicRange(TQXRange(0, 12)));
    EXPECT_FALSE(D->AttachmentsOperation_SelectingAreaIsNoSymbol(Area));
    Area.PageIndex = 1;
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromSelectingArea(Area), Counts({}));
    EXPECT_TRUE(D->AttachmentsOperation_SelectingAreaIsNoSymbol(Area));
    Area.PageIndex = 0;
    Area.Rect.Width = 0.0f;
    EXPECT_TRUE(D->AttachmentsOperation_SelectingAreaIsNoSymbol(Area));
    EXPECT_EQ(D->AttachmentsOperation_GetItemsCount_FromSelectingArea(Area), Counts({}));
}

TEST(AttachmentMovesTest, ClearingTheSection)
{
    const TEditDoc D({cVoice}, {Item(kText, 0), QStringLiteral("not an item"), Item(kBrace, 0)});
    ASSERT_EQ(D.Doc->GetInvalidLinesCount(), 1);
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanClearSection_Attachments(Item));
    const TEditDoc After = Recompiled(D, {Item}, 0);
    // The section stays, empty, between its neighbours.
    EXPECT_TRUE(After.Text().startsWith(D.Text().left(D.Text().indexOf(QStringLiteral(".Attachments\r")))));
    EXPECT_TRUE(After.Text().contains(QRegularExpression(QStringLiteral("\r\\.Attachments\r\r+\\.Page\r"))));
    EXPECT_EQ(After->Attach_GetCount(), 0);
    // An empty section is emptied again; a missing one cannot be.
    EXPECT_TRUE(After->CanClearSection_Attachments(Item));
    const TEditDoc NoSection =
        TEditDoc::FromText(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r1 2 |\r"));
    EXPECT_FALSE(NoSection->CanClearSection_Attachments(Item));
    EXPECT_TRUE(Item.IsInvalid());
}

TEST(AttachmentMovesTest, HighlightStepsThroughTheAttachSymbolsBothWays)
{
    // Note 0: a lyric, an articulation and two items; the barline 3 nothing.
    const TEditDoc D = TEditDoc::FromText(
        TEditDoc::MakeText({QStringLiteral("{DunYin}1 2 3 |")}, {Item(kText, 0), Item(kDynamic, 0)}, {})
            .replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\rW1@1,1:一二三\r")));
    const QList<int> Attaches = D->GetAttachIndexArray(0);
    ASSERT_EQ(Attaches.size(), 4);
    EXPECT_TRUE(std::any_of(Attaches.begin(), Attaches.end(), [&D](int a) { return D->Attach_IsLyric(a); }));
    const auto Basic = [](int B)
    {
        TrecZvk4Highlight H;
        H.InitializeToBasic(B);
        return H;
    };
    const auto Attach = [](int A)
    {
        TrecZvk4Highlight H;
        H.InitializeToAttach(A);
        return H;
    };
    const auto Same = [](const TrecZvk4Highlight& a, const TrecZvk4Highlight& b)
    { return a.BasicIndex == b.BasicIndex && a.AttachIndex == b.AttachIndex && a.PageSymbolIndex == b.PageSymbolIndex; };
    for (bool bBackward : {false, true})
    {
        SCOPED_TRACE(bBackward ? "backward" : "forward");
        QList<TrecZvk4Highlight> Expected;
        for (int a : Attaches)
            Expected << Attach(a);
        if (bBackward)
            std::reverse(Expected.begin(), Expected.end());
        Expected << Basic(0);
        D->Highlight_Set(Basic(0));
        for (const TrecZvk4Highlight& e : Expected)
        {
            TrecZvk4Highlight H;
            ASSERT_TRUE(D->CanToggleHighlight_BasicAndAttach(bBackward, H));
            EXPECT_TRUE(Same(H, e)) << H.BasicIndex << " " << H.AttachIndex;
            D->Highlight_Set(H);
        }
        // A symbol without attach symbols.
        D->Highlight_Set(Basic(3));
        TrecZvk4Highlight H;
        EXPECT_FALSE(D->CanToggleHighlight_BasicAndAttach(bBackward, H));
    }
    // Nothing highlighted: the last highlight that was not empty.
    TZvk4SimpleBuffer::LastNonEmtpyHighlight_Update(Attach(Attaches[1]));
    D->Highlight_Set(TrecZvk4Highlight());
    TrecZvk4Highlight H;
    ASSERT_TRUE(D->CanToggleHighlight_BasicAndAttach(false, H));
    EXPECT_TRUE(Same(H, Attach(Attaches[1])));
    TZvk4SimpleBuffer::LastNonEmtpyHighlight_Reset();
}
