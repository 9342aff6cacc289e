// Edits of a temporary voice as a whole: its item text before and after each edit, the
// auto-align flag, length, position and resize, its spacing locked, a voice made from main-voice
// notes, its notes copied to the clipboard and a selection dragged off its line.

#include "tests/editing/EditDocFixture.h"
#include "tests/editing/PanelEditDoc.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TrecSymbolHideLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

// Notes 0-3, barline 4, notes 5-8, closing barline 9.
const QStringList cVoice{QStringLiteral("1 2 3 4 | 5 6 7 1' |]")};
// The voice on the second note, in the form every rewrite writes.
const QString cBranch = QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {5 6 7}, {}, {}, [], False, "
                                          "SubStyleNormal, Lyric, $FF000000, True, PlayModeAuto, -1, False");

// The attach index of the k-th temporary voice; -1 when there is none.
int Branch(const TEditDoc& D, int k = 0)
{
    for (int a = 0; a < D->Attach_GetCount(); ++a)
        if (D->Attach_IsAttachBranch(a) && k-- == 0)
            return a;
    return -1;
}

const TrecZvk4SectionItem_Attachments& Item(const TEditDoc& D, int k = 0)
{
    static const TrecZvk4SectionItem_Attachments None;
    const TrecZvk4SectionItem_Attachments* p = D->Attachments_GetItemPtr_FromAttachIndex(Branch(D, k));
    return p ? *p : None;
}

// The ".Attachments" lines of the text.
QStringList AttachmentLines(const QString& AText)
{
    const QStringList Lines = AText.split(QLatin1Char('\r'));
    QStringList Result;
    for (qsizetype i = Lines.indexOf(QStringLiteral(".Attachments")) + 1; i > 0 && i < Lines.size(); ++i)
    {
        if (Lines[i].isEmpty())
            break;
        Result << Lines[i];
    }
    return Result;
}

// cBranch with the given piece replaced.
QString BranchWith(const char* AOld, const char* ANew)
{
    QString s = cBranch;
    EXPECT_TRUE(s.contains(QLatin1String(AOld))) << AOld;
    return s.replace(QLatin1String(AOld), QLatin1String(ANew));
}

} // namespace

// Each whole-item edit writes the voice's item again with only its fields changed.
TEST(AttachBranchItemEditsTest, WholeItemEditsRewriteTheItem)
{
    using TEdit = std::function<bool(const TZvk4SimpleBuffer&, int, TrecZvk4ABCTextReplaceItem&)>;
    struct TCase
    {
        const char* Name;
        TEdit Edit;
        QString Expected;
    };
    TrecPassIndex Passes;
    Passes.SetToSinglePass(1);
    Passes.Add(2);
    const QList<TCase> Cases{
        {"play mode and pass",
         [&](const TZvk4SimpleBuffer& M, int a, TrecZvk4ABCTextReplaceItem& I)
         { return M.CanEditAttachBranch_ChangePlayModeAndPass(a, abpmPlayAsCh3, Passes, I); },
         BranchWith("PlayModeAuto, -1,", "PlayModeAsCh3, 23,")},
        {"forced sub style",
         [](const TZvk4SimpleBuffer& M, int a, TrecZvk4ABCTextReplaceItem& I)
         { return M.CanEditAttachBranch_ChangeSubStyleToForceUse(a, true, nssSmallSize, I); },
         BranchWith("False, SubStyleNormal,", "True, SubStyleSmallSize,")},
        {"toggled to zip",
         [](const TZvk4SimpleBuffer& M, int a, TrecZvk4ABCTextReplaceItem& I)
         { return M.CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(a, I); },
         BranchWith("False, SubStyleNormal,", "True, SubStyleZip,")},
        {"style auto to zip",
         [](const TZvk4SimpleBuffer& M, int a, TrecZvk4ABCTextReplaceItem& I)
         { return M.CanEditAttachBranch_ToggleStyle(a, I); },
         BranchWith("False, SubStyleNormal,", "True, SubStyleZip,")},
        {"offset, sub style, second-verse melody on pass 1",
         [](const TZvk4SimpleBuffer& M, int a, TrecZvk4ABCTextReplaceItem& I)
         { return M.CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(a, TGPPointF(1.5f, 2.25f),
                                                                                 nssSmallSize, I); },
         QStringLiteral("Branch@1,2(1.50,2.25) = False, 4, 4, 0.000, {5 6 7}, {}, {}, [], True, SubStyleSmallSize, "
                        "Lyric, $FF000000, True, PlayModeAsDiff, 1, False")},
    };
    const TEditDoc D(cVoice, {cBranch});
    const int a = Branch(D);
    ASSERT_GE(a, 0);
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TrecZvk4ABCTextReplaceItem I;
        ASSERT_TRUE(C.Edit(*D.Model, a, I));
        const TEditDoc After = RecompiledClean(D, {I});
        EXPECT_EQ(AttachmentLines(After.Text()), QStringList{C.Expected});
        EXPECT_EQ(Branch(After), a);
    }

    // Not a temporary voice.
    TrecZvk4ABCTextReplaceItem I;
    EXPECT_FALSE(D->CanEditAttachBranch_ToggleStyle(-1, I));
    EXPECT_FALSE(D->CanEditAttachBranch_ChangePlayModeAndPass(a + 1, abpmNoPlay, Passes, I));
    EXPECT_TRUE(I.IsInvalid());
}

// The forced style steps auto, zip, small and back; the auto/zip toggle goes back to normal.
TEST(AttachBranchItemEditsTest, StyleCycles)
{
    TEditDoc D(cVoice, {cBranch});
    const QList<std::pair<bool, TZvk4NoteSubStyle>> Steps{{true, nssZip}, {true, nssSmallSize}, {false, nssNormal}};
    for (const auto& [bForce, SubStyle] : Steps)
    {
        TrecZvk4ABCTextReplaceItem I;
        ASSERT_TRUE(D->CanEditAttachBranch_ToggleStyle(Branch(D), I));
        D = RecompiledClean(D, {I});
        bool bF = false;
        TZvk4NoteSubStyle S = nssNormal;
        ASSERT_TRUE(D->CanEditAttachBranch_GetSubStyleToForceUse(Branch(D), bF, S));
        EXPECT_EQ(bF, bForce);
        EXPECT_EQ(S, SubStyle);
    }
    TrecZvk4ABCTextReplaceItem I;
    ASSERT_TRUE(D->CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(Branch(D), I));
    D = RecompiledClean(D, {I});
    ASSERT_TRUE(D->CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(Branch(D), I));
    EXPECT_EQ(AttachmentLines(D.Applied({I})), QStringList{cBranch});
}

// Every inline action once: offsets and scales in steps of 0.1 and 0.5; the others write the
// item as it is.
TEST(AttachBranchItemEditsTest, InlineActions)
{
    struct TCase
    {
        TZvk4InlineChangeAction Action;
        float dX, dY, dSx, dSy;
    };
    const QList<TCase> Cases{
        {aticaMoveUp_Small, 0, -0.1f, 0, 0},          {aticaMoveUp_Large, 0, -0.5f, 0, 0},
        {aticaMoveDown_Small, 0, 0.1f, 0, 0},         {aticaMoveDown_Large, 0, 0.5f, 0, 0},
        {aticaMoveLeft_Small, -0.1f, 0, 0, 0},        {aticaMoveLeft_Large, -0.5f, 0, 0, 0},
        {aticaMoveRight_Small, 0.1f, 0, 0, 0},        {aticaMoveRight_Large, 0.5f, 0, 0, 0},
        {aticaSizeXY_Enlarge_Small, 0, 0, 0.1f, 0.1f}, {aticaSizeXY_Enlarge_Large, 0, 0, 0.5f, 0.5f},
        {aticaSizeXY_Narrow_Small, 0, 0, -0.1f, -0.1f}, {aticaSizeXY_Narrow_Large, 0, 0, -0.5f, -0.5f},
        {aticaSizeX_Enlarge_Small, 0, 0, 0.1f, 0},    {aticaSizeX_Enlarge_Large, 0, 0, 0.5f, 0},
        {aticaSizeX_Narrow_Small, 0, 0, -0.1f, 0},    {aticaSizeX_Narrow_Large, 0, 0, -0.5f, 0},
        {aticaSizeY_Enlarge_Small, 0, 0, 0, 0.1f},    {aticaSizeY_Enlarge_Large, 0, 0, 0, 0.5f},
        {aticaSizeY_Narrow_Small, 0, 0, 0, -0.1f},    {aticaSizeY_Narrow_Large, 0, 0, 0, -0.5f},
        {aticaRotate_Clockwise_Large, 0, 0, 0, 0},    {aticaMirror, 0, 0, 0, 0},
        {aticaLength_Horz_Enlarge_Small, 0, 0, 0, 0}, {aticaNone, 0, 0, 0, 0},
    };
    const TEditDoc D(cVoice, {cBranch});
    const TrecZvk4SectionItem_Attachments& Before = Item(D);
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(int(C.Action));
        TrecZvk4ABCTextReplaceItem I;
        ASSERT_TRUE(D->CanInlineEditAttachBranch(Branch(D), C.Action, I));
        const TEditDoc After = RecompiledClean(D, {I});
        const TrecZvk4SectionItem_Attachments& A = Item(After);
        EXPECT_NEAR(A.Header.OffsetCoef.X, Before.Header.OffsetCoef.X + C.dX, 1e-4);
        EXPECT_NEAR(A.Header.OffsetCoef.Y, Before.Header.OffsetCoef.Y + C.dY, 1e-4);
        EXPECT_NEAR(A.Branch.Transform.Sx, Before.Branch.Transform.Sx + C.dSx, 1e-4);
        EXPECT_NEAR(A.Branch.Transform.Sy, Before.Branch.Transform.Sy + C.dSy, 1e-4);
        if (C.dX == 0 && C.dY == 0 && C.dSx == 0 && C.dSy == 0)
        {
            EXPECT_EQ(AttachmentLines(After.Text()), QStringList{cBranch});
        }
    }

    // The highlighted voice; a scale cannot go to nothing.
    TrecZvk4ABCTextReplaceItem I;
    EXPECT_FALSE(D->CanInlineEditAttachBranch_Highlight(aticaMoveUp_Small, I));
    D->Highlight_SetToAttach(Branch(D));
    ASSERT_TRUE(D->CanInlineEditAttachBranch_Highlight(aticaMoveUp_Small, I));
    EXPECT_NEAR(Item(RecompiledClean(D, {I})).Header.OffsetCoef.Y, Before.Header.OffsetCoef.Y - 0.1f, 1e-4);
    const TEditDoc Small(cVoice, {BranchWith("{}, []", "{0.30, 1.00}, []")});
    EXPECT_FALSE(Small->CanInlineEditAttachBranch(Branch(Small), aticaSizeX_Narrow_Large, I));
    EXPECT_TRUE(Small->CanInlineEditAttachBranch(Branch(Small), aticaSizeX_Narrow_Small, I));
}

// Only the flag's own token changes; setting the value it has is refused.
TEST(AttachBranchItemEditsTest, AutoAlignFlag)
{
    const TEditDoc D(cVoice, {cBranch});
    const int a = Branch(D);
    bool Value = true;
    ASSERT_TRUE(D->CanEditAttachBranch_GetAutoAlign(a, Value));
    EXPECT_FALSE(Value);
    TrecZvk4ABCTextReplaceItem I;
    EXPECT_FALSE(D->CanEditAttachBranch_SetAutoAlign(a, false, I));
    EXPECT_TRUE(I.IsInvalid());
    ASSERT_TRUE(D->CanEditAttachBranch_SetAutoAlign(a, true, I));
    EXPECT_EQ(I.NewText, QStringLiteral("True"));
    const TEditDoc On = RecompiledClean(D, {I});
    EXPECT_EQ(AttachmentLines(On.Text()), QStringList{BranchWith("= False,", "= True,")});

    ASSERT_TRUE(On->CanEditAttachBranch_GetAutoAlign(Branch(On), Value));
    EXPECT_TRUE(Value);
    EXPECT_FALSE(On->CanEditAttachBranch_SetAutoAlign(Branch(On), true, I));
    ASSERT_TRUE(On->CanEditAttachBranch_ToggleAutoAlign(Branch(On), I));
    EXPECT_EQ(AttachmentLines(On.Applied({I})), QStringList{cBranch});
    EXPECT_FALSE(D->CanEditAttachBranch_GetAutoAlign(-1, Value));
}

// A resize by one end: the voice's spacing grows by the length, the left end also moves it
// left by as much; auto-align goes off. Other ends and no change are refused.
TEST(AttachBranchItemEditsTest, ResizeByEitherEnd)
{
    struct TCase
    {
        const char* Name;
        TZvk4SymbolResizeType Type;
        float Length_mm;
        bool bOk;
        float Shift_mm;
    };
    const QList<TCase> Cases{
        {"left end", srtToLeft, 4.0f, true, -4.0f},
        {"right end", srtToRight, 4.0f, true, 0.0f},
        {"right end shorter", srtToRight, -2.0f, true, 0.0f},
        {"top end", srtToTop, 4.0f, false, 0.0f},
        {"bottom end", srtToBottom, 4.0f, false, 0.0f},
        {"no change", srtToLeft, 0.0f, false, 0.0f},
    };
    const TEditDoc D(cVoice, {cBranch});
    const int a = Branch(D);
    const float SumBefore = D->AttachBranch_GetDataPtr(a)->_GetAWCoefSum_All();
    ASSERT_GT(SumBefore, 0.0f);
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TrecZvk4SymbolResizeInfo Info;
        Info.Initialize(C.Type, C.Length_mm);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_EQ(D->CanResizeAttachmentsSymbol_AttachBranch(a, Info, Items), C.bOk);
        // The attachments' worker hands a voice to it.
        TZvk4ABCTextReplaceItems Worker;
        EXPECT_EQ(D->CanResizeAttachmentsSymbol(a, Info, Worker), C.bOk);
        if (!C.bOk)
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        const TEditDoc After = RecompiledClean(D, Items);
        EXPECT_EQ(D.Applied(Worker), After.Text());
        const int b = Branch(After);
        EXPECT_NEAR(After->AttachBranch_GetDataPtr(b)->_GetAWCoefSum_All(), SumBefore + WorldToCoef_X(C.Length_mm),
                    1e-3);
        // The offset is written with two decimals.
        EXPECT_NEAR(Item(After).Header.OffsetCoef.X, WorldToCoef_X(C.Shift_mm), 0.005);
        EXPECT_FALSE(Item(After).Branch.bAutoAlign);
    }

    // A voice that aligns itself stops doing so in the same edit, and stays where it was drawn
    // (its left end moved by the length for a left resize).
    const TEditDoc Aligned(cVoice, {BranchWith("= False,", "= True,")});
    const TGPPointF Drawn = Aligned->Attachments_GetOffsetCoef(Branch(Aligned));
    ASSERT_GT(std::fabs(Drawn.X - Item(Aligned).Header.OffsetCoef.X), 0.5f);
    for (const TZvk4SymbolResizeType Type : {srtToRight, srtToLeft})
    {
        TrecZvk4SymbolResizeInfo Info;
        Info.Initialize(Type, 4.0f);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(Aligned->CanResizeAttachmentsSymbol_AttachBranch(Branch(Aligned), Info, Items));
        const TEditDoc After = RecompiledClean(Aligned, Items);
        EXPECT_FALSE(Item(After).Branch.bAutoAlign);
        const float Shift = Type == srtToLeft ? WorldToCoef_X(-4.0f) : 0.0f;
        EXPECT_NEAR(After->Attachments_GetOffsetCoef(Branch(After)).X, Drawn.X + Shift, 0.005);
        EXPECT_NEAR(After->Attachments_GetOffsetCoef(Branch(After)).Y, Drawn.Y, 0.005);
    }
}

// The position alone moves the offset; a voice not aligning itself keeps its flag's text.
TEST(AttachBranchItemEditsTest, PositionAloneMovesTheOffset)
{
    const TEditDoc D(cVoice, {cBranch});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanEditAttachBranch_AdjustLengthAndPos(Branch(D), 0.0f, CoefToWorld_X(1.0f), Items));
    ASSERT_EQ(Items.size(), 1);
    EXPECT_EQ(AttachmentLines(D.Applied(Items)), QStringList{BranchWith("(0.00,-3.00)", "(1.00,-3.00)")});
    EXPECT_FALSE(D->CanEditAttachBranch_AdjustLengthAndPos(Branch(D), 0.0f, 0.0f, Items));
    EXPECT_FALSE(D->CanEditAttachBranch_AdjustLengthAndPos(-1, 1.0f, 1.0f, Items));
}

// The voice's spacing locked: every symbol's coefficient written into the voice, a hidden rest
// or barline added on request, the flag written for statuses 1 and 2 only.
TEST(AttachBranchItemEditsTest, SpacingLocked)
{
    struct TCase
    {
        int AddToEnd;
        int AutoAlignStatus;
        int AddedSymbols;
        const char* Flag;
    };
    const QList<TCase> Cases{{0, 0, 0, "= False,"}, {1, 1, 1, "= True,"}, {2, 2, 1, "= False,"}};
    const TEditDoc D(cVoice, {cBranch});
    const int a = Branch(D);
    const int Count = D->AttachBranch_GetDataPtr(a)->Basic_GetCount();
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.AddToEnd);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->AttachBranch_CanUpdateAllAW(a, hsfWidely, C.AddToEnd, C.AutoAlignStatus, Items));
        EXPECT_EQ(Items.size(), C.AutoAlignStatus == 0 ? 1 : 2);
        const TEditDoc After = RecompiledClean(D, Items);
        const TrecZvk4AttachBranchData* Data = After->AttachBranch_GetDataPtr(Branch(After));
        ASSERT_TRUE(Data);
        ASSERT_EQ(Data->Basic_GetCount(), Count + C.AddedSymbols);
        for (int i = 0; i < Data->Basic_GetCount(); ++i)
            EXPECT_TRUE(Data->Basic_GetControlOptions(i).AWCoefIsLocked()) << i;
        EXPECT_TRUE(AttachmentLines(After.Text()).value(0).contains(QLatin1String(C.Flag)));
    }

    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Highlight Highlight;
    EXPECT_FALSE(D->AttachBranch_CanUpdateAllAW_Highlight(hsfVeryNarrow, Items, Highlight));
    D->Highlight_SetToAttach(a);
    ASSERT_TRUE(D->AttachBranch_CanUpdateAllAW_Highlight(hsfVeryNarrow, Items, Highlight));
    EXPECT_EQ(Items.size(), 1);
    EXPECT_TRUE(Highlight.IsEmpty());
}

// A selection on one line becomes a voice on its first note: its notes without the breaks of
// the text, its meter and beat, the given offset and occupation, black with automatic colour.
TEST(AttachBranchItemEditsTest, SelectionBecomesAVoice)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        TQXRange Range;
        const char* Notes; // without blanks; nullptr: refused
        int NoteCount;
        int Anchor;
        float Beat8th;
    };
    const QList<TCase> Cases{
        {"one line", cVoice, TQXRange::Create2(1, 3), "234", 3, 1, 2.0f},
        {"from a barline", cVoice, TQXRange::Create2(4, 6), "|56", 2, 5, 0.0f},
        {"text lines of one line", {"1 2", "3 4 |]"}, TQXRange::Create2(0, 3), "1234", 4, 0, 0.0f},
        {"two lines", {"1 2 3 4 | $", "5 6 7 1' |]"}, TQXRange::Create2(2, 7), nullptr, 0, -1, 0.0f},
        {"no note", cVoice, TQXRange(4, 1), nullptr, 0, -1, 0.0f},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const TEditDoc D(C.Voice);
        TrecZvk4ABCTextReplaceItem I;
        const bool bOk =
            D->CanConvertSelection_ToAttachBranch_Range(C.Range, -2.5f, TZvk4AttachmentsOcupyTypes::UpDown(), true, I);
        ASSERT_EQ(bOk, C.Notes != nullptr);
        if (!bOk)
        {
            EXPECT_TRUE(I.IsInvalid());
            continue;
        }
        const TEditDoc After = RecompiledClean(D, {I});
        ASSERT_GE(Branch(After), 0);
        EXPECT_EQ(After->Attach_GetBasicIndex(Branch(After)), C.Anchor);
        const TrecZvk4SectionItem_Attachments& A = Item(After);
        EXPECT_EQ(QString(A.Branch.GetABCText_Voice()).remove(QLatin1Char(' ')), QLatin1String(C.Notes));
        EXPECT_EQ(After->AttachBranch_GetDataPtr(Branch(After))->Basic_GetNoteCount(), C.NoteCount);
        EXPECT_FALSE(A.Branch.GetABCText_Voice().contains(QLatin1Char('\r')));
        EXPECT_TRUE(A.Branch.GetABCText_Lyrics().isEmpty());
        EXPECT_EQ(A.Branch.InitMeter.FenZi, 4);
        EXPECT_EQ(A.Branch.InitMeter.FenMu, 4);
        EXPECT_FLOAT_EQ(A.Branch.InitBeatPos_8thCount, C.Beat8th);
        EXPECT_FLOAT_EQ(A.Header.OffsetCoef.X, 0.0f);
        EXPECT_FLOAT_EQ(A.Header.OffsetCoef.Y, -2.5f);
        EXPECT_EQ(A.Branch.Ocupy, TZvk4AttachmentsOcupyTypes::UpDown());
        EXPECT_TRUE(A.Branch.bAutoAlign);
        EXPECT_TRUE(A.Branch.bAutoColor);
        EXPECT_EQ(A.Branch.Color, 0xFF000000u);
        EXPECT_FALSE(A.Branch.bForceUseSubStyle);
    }
}

// A chord note is hidden whole and drawn again as a voice over it that aligns itself.
TEST(AttachBranchItemEditsTest, ChordNoteHiddenAndShownAsAVoice)
{
    const TEditDoc D({QStringLiteral("1 [135] 3 4 |]")});
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(D->CanHideAndAddAttachBranch(4, Items)) << "a barline";
    ASSERT_TRUE(D->CanHideAndAddAttachBranch(1, Items));
    const TEditDoc After = RecompiledClean(D, Items);
    EXPECT_EQ(After->GetHideLevel(1), TrecSymbolHideLevel::CreateAll());
    EXPECT_EQ(After->GetHideLevel(0), TrecSymbolHideLevel::CreateNone());
    ASSERT_GE(Branch(After), 0);
    EXPECT_EQ(After->Attach_GetBasicIndex(Branch(After)), 1);
    const TrecZvk4SectionItem_Attachments& A = Item(After);
    EXPECT_EQ(A.Branch.GetABCText_Voice().simplified(), QStringLiteral("[135]"));
    EXPECT_EQ(A.Branch.Ocupy, TZvk4AttachmentsOcupyTypes::UpDown());
    EXPECT_TRUE(A.Branch.bAutoAlign);
    // The voice's middle on the chord's: half the chord's height, less half a digit.
    const float Height = D->Basic_GetSymbol(1)->BoundsWithPos().Height;
    EXPECT_NEAR(A.Header.OffsetCoef.Y, WorldToCoef_Y(Height / 2.0f) - 0.5f, 0.01f);
    EXPECT_GT(A.Header.OffsetCoef.Y, 0.0f);

    TrecZvk4Highlight Highlight;
    EXPECT_FALSE(D->CanHideAndAddAttachBranch_Highlight(Items, Highlight));
    D->Highlight_SetToBasic(1);
    ASSERT_TRUE(D->CanHideAndAddAttachBranch_Highlight(Items, Highlight));
    EXPECT_TRUE(Highlight.IsEmpty());
}

// The voice's notes go to the standard record; pasted into the main voice they are its notes.
TEST(AttachBranchItemEditsTest, VoiceCopiedAndPastedIntoTheMainVoice)
{
    const TEditDoc D(cVoice, {cBranch});
    const int a = Branch(D);
    EXPECT_FALSE(D->CopyAttachBranchToInternalClipboard(-1));
    EXPECT_TRUE(D->InternalStatus.ClipBoardData_StandardMode.IsEmpty());
    ASSERT_TRUE(D->CopyAttachBranchToInternalClipboard(a));
    const TrecZvk4ClipBoardData_StandardMode& Data = D->InternalStatus.ClipBoardData_StandardMode;
    EXPECT_EQ(Data.BasicSymbolCount, 3);
    EXPECT_EQ(Data.NoteCount, 3);
    EXPECT_TRUE(Data.LyricsInfoArray.isEmpty());
    EXPECT_TRUE(Data.AttachmentsInfoArray.isEmpty());

    int Count = 0;
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->ClipBoard_StandardMode_CanPaste_FromBasicIndex(5, false, Count, Items));
    EXPECT_EQ(Count, 3);
    const TEditDoc After = RecompiledClean(D, Items);
    ASSERT_EQ(After->Basic_GetCount(), 13);
    EXPECT_EQ(After.Text().split(QLatin1Char('\r')).value(6).simplified(), QStringLiteral("1 2 3 4 | 5 6 7 5 6 7 1' |]"));

    TrecZvk4Highlight Highlight;
    D->Highlight_SetToBasic(1);
    EXPECT_FALSE(D->CopyAttachBranchToInternalClipboard_Highlight(Highlight));
    D->Highlight_SetToAttach(a);
    ASSERT_TRUE(D->CopyAttachBranchToInternalClipboard_Highlight(Highlight));
    EXPECT_TRUE(Highlight.IsEmpty());
}

// The main voice under a voice takes the voice's spacing: the span's symbols are locked at the
// aligned coefficients, dashes included.
TEST(AttachBranchItemEditsTest, MainVoiceLockedAtTheVoiceSpacing)
{
    const TPanelEditDoc P(
        QStringList{QStringLiteral("1 2 3 4 | 5--- | 1 2 3 4 |]")},
        QStringList{QStringLiteral("Branch@1,1(0.00,-3.00) = False, 4, 4, 0.000, {1_ 2_ 3_ 4_ 5 6 | 5- 3- |}, {}, {}, "
                                   "[], True, SubStyleSmallSize, Lyric, $FF000000, True, PlayModeAuto, -1, False")});
    const TEditDoc& D = P.D();
    const int a = Branch(D);
    TrecSymbolAutoAlignInfo Info;
    ASSERT_TRUE(D->GetMainAlignInfoFromAttachBranch(a, Info));
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->AttachBranch_CanAdjustMainAWToFitBranchAW(a, Items));
    const TEditDoc After = RecompiledClean(D, Items);
    ASSERT_EQ(After->Basic_GetCount(), D->Basic_GetCount());
    for (int k = 0; k < Info.SymbolCount; ++k)
    {
        const int b = Info.GetSymbolIndexFromItemIndex(k);
        const TrecZvk4SymbolControlOptions_AWCoef Aligned = Info.GetItem(k);
        const TrecZvk4SymbolControlOptions* Options = After->Basic_GetSymbol(b)->GetControlOptions();
        ASSERT_TRUE(Options) << b;
        EXPECT_TRUE(Options->AWCoefIsLocked()) << b;
        if (Aligned.AWCoefIsLocked())
        {
            EXPECT_NEAR(Options->AWCoef.AWCoef, Aligned.AWCoef, 0.001f) << b;
        }
        for (int r = 0; r < 3 && !Aligned.RightLineSpacingCoefIsAllZero(); ++r)
        {
            EXPECT_NEAR(Options->AWCoef.RightLineSpacingCoefArray[r], Aligned.RightLineSpacingCoefArray[r], 0.001f)
                << b << " dash " << r;
        }
    }
    // The symbols after the span keep their automatic spacing.
    EXPECT_FALSE(After->Basic_GetSymbol(Info.SymbolStartIndex + Info.SymbolCount + 1)->GetControlOptions()->AWCoefIsLocked());
    EXPECT_FALSE(D->AttachBranch_CanAdjustMainAWToFitBranchAW(-1, Items));
}

// Dragging: a selection of one line with a note is good (a closing line break left aside); its
// device rectangle is the panel's, and the first symbol's reference point lies in it.
TEST(AttachBranchItemEditsTest, DraggingTheSelection)
{
    struct TCase
    {
        const char* Name;
        TQXRange Range;
        bool bGood;
    };
    const QList<TCase> Cases{
        {"notes", TQXRange::Create2(1, 3), true},
        {"a line with its break", TQXRange::Create2(0, 5), true},
        {"only the break", TQXRange(5, 1), false},
        {"a barline", TQXRange(4, 1), false},
        {"two lines", TQXRange::Create2(3, 7), false},
    };
    const TPanelEditDoc P(QStringList{QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1' |]")});
    TZvk4SimpleBuffer& M = *P.D().Model;
    TRect R;
    QPoint First;
    EXPECT_FALSE(M.DraggingSelctionBecomeAttachBranch_IsGood()) << "no selection";
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        M.Selection_SetFromBasicIndexRange(C.Range);
        EXPECT_EQ(M.DraggingSelctionBecomeAttachBranch_IsGood(), C.bGood);
        EXPECT_EQ(M.DraggingSelctionBecomeAttachBranch_GetSelectionInfo(R, First), C.bGood);
        if (!C.bGood)
        {
            EXPECT_EQ(R, TRect());
            continue;
        }
        EXPECT_EQ(R, P.G.PageRectToDeviceRect(M.GetSelectionRectArray().first()));
        EXPECT_GT(R.Width(), 0);
        EXPECT_GT(R.Height(), 0);
        EXPECT_TRUE(M.DraggingSelctionBecomeAttachBranch_PtInSelection(First));
        EXPECT_TRUE(M.DraggingSelctionBecomeAttachBranch_PtInSelection(QPoint(R.Left, R.Top)));
        EXPECT_FALSE(M.DraggingSelctionBecomeAttachBranch_PtInSelection(QPoint(R.Right + 1, First.y())));
        EXPECT_FALSE(M.DraggingSelctionBecomeAttachBranch_PtInSelection(QPoint(First.x(), R.Bottom + 1)));
    }
}

// The meter and first beat of a voice about to be added: at the caret's note when nothing is
// highlighted, at a highlighted note, none for another highlight.
TEST(AttachBranchItemEditsTest, MeterAndBeatForANewVoice)
{
    TEditDoc D(cVoice, {cBranch});
    TrecZvk4Selection Caret;
    Caret.InitializeToEmpty(2, false);
    D->Selection_Set(Caret);
    TrecZvk4Meter Meter;
    float Beat = -1.0f;
    D->GetInitMeterAndInitBeatPosForAddAttachBranch(Meter, Beat);
    EXPECT_EQ(Meter.FenZi, 4);
    EXPECT_EQ(Meter.FenMu, 4);
    EXPECT_FLOAT_EQ(Beat, 4.0f);

    D->Highlight_SetToBasic(8);
    D->GetInitMeterAndInitBeatPosForAddAttachBranch(Meter, Beat);
    EXPECT_EQ(Meter.FenZi, 4);
    EXPECT_FLOAT_EQ(Beat, 6.0f);

    // A barline, an attachment: no meter.
    for (const bool bAttach : {false, true})
    {
        if (bAttach)
            D->Highlight_SetToAttach(Branch(D));
        else
            D->Highlight_SetToBasic(4);
        D->GetInitMeterAndInitBeatPosForAddAttachBranch(Meter, Beat);
        EXPECT_EQ(Meter.FenZi, 0) << bAttach;
        EXPECT_EQ(Meter.FenMu, 0) << bAttach;
        EXPECT_FLOAT_EQ(Beat, 0.0f) << bAttach;
    }
}
