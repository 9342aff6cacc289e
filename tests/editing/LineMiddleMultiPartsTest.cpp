// Lines that split into parts or merge from parts in their middle: the checks, the copy, paste
// and hide ranges, the middle brace; and one-to-two voices set up. Every result recompiled.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "symbols/TrecSymbolHideLevel.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <gtest/gtest.h>

namespace
{

// Single part first, in 2/4: the first line whole, six measures; the others carry the last
// half of measure 2 and three more.
const QStringList cSingleFirst{"2/4 1 2 | 1 2 | 1 2 | 5 6 | 5 6 | 5 6 | $", "2 | 5 6 | 5 6 | 5 6 | $",
                               "3 | 5 5 | 6 6 | 7 7 | $"};
// Parts first: the others carry the first two measures of four.
const QStringList cPartsFirst{"1 1 1 1 | 2 2 2 2 | 3 3 3 3 | 4 4 4 4 | $", "5 5 5 5 | 6 6 6 6 | $",
                              "1 1 1 1 | 2 2 2 2 | $"};

// Gathers the outputs of one LineMiddleMultiParts_Check call. Copy is the range taken from the
// first line, Paste holds an insertion index for the other lines, Hide the ranges that the pasted
// copies will cover, and Brace the symbol that the middle brace is attached to.
struct TCheck
{
    TQXRange Copy;
    QList<TQXRange> Hide;
    QList<int> Paste;
    int Brace = -1;
    QString ErrMsg;
    bool bOK = false;
};

// Runs the check on lines ALines of D. The flag is true when the parts come first and merge into a
// single part, false when a single part splits.
TCheck Check(const TEditDoc& D, const QList<int>& ALines, bool bMultiPartsToSinglePart)
{
    TCheck c;
    c.bOK = D->LineMiddleMultiParts_Check(ALines, bMultiPartsToSinglePart, c.Copy, c.Hide, c.Paste, c.Brace, c.ErrMsg);
    return c;
}

// The voice text of the basic symbols of a range, one blank apart.
QString SymbolsText(const TEditDoc& D, const TQXRange& R)
{
    QStringList Parts;
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
    {
        const TQXRange T = D->GetABCTextRangeFromBasicIndex(i, true);
        Parts.append(D.Text().mid(T.StartIndex, T.Length));
    }
    return Parts.join(QLatin1Char(' '));
}

// Gives the option text that hides a symbol at all levels. The voices below append it directly to
// the digit of a note.
QString Hidden()
{
    TrecZvk4SymbolControlOptions Options;
    Options.HideLevel = TrecSymbolHideLevel::CreateAll();
    return Options.ToABCText();
}

// Writes one attached branch, an extra voice tied to the symbol at ABasicIndex, with AVoice in its
// first pair of braces. Y is the vertical offset, negative for a voice above and positive for one
// below: -3.0 is written as "(0.00,-3.00)".
QString BranchAt(int ABasicIndex, float Y, const QString& AVoice)
{
    TrecZvk4HorzLocation At;
    At.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return QStringLiteral("Branch%1(0.00,%2) = False, 4, 4, 0.000, {%3}, {}, {}, [UD], True, SubStyleSmallSize")
        .arg(At.ToABCText(), QString::number(Y, 'f', 2), AVoice);
}

// Collects the attachment indexes of the branches in ascending order. Other kinds of attachment
// are passed over, so a position in this list is not itself an attachment index.
QList<int> Branches(const TEditDoc& D)
{
    QList<int> Result;
    for (int a = 0; a < D->Attach_GetCount(); ++a)
        if (D->Attach_IsAttachBranch(a))
            Result.append(a);
    return Result;
}

} // namespace

TEST(LineMiddleMultiPartsTest, FixturesAreLaidOutAsTheCasesAssume)
{
    const TEditDoc S(cSingleFirst);
    ASSERT_EQ(S->Line_GetCount(), 3);
    EXPECT_EQ(S->Line_GetMeasureCount(0), 6);
    EXPECT_EQ(S->Line_GetBasicIndexRange(1), TQXRange(20, 12));
    EXPECT_EQ(S->Line_GetFirstBasicIndex(2), 32);
    const TEditDoc P(cPartsFirst);
    ASSERT_EQ(P->Line_GetCount(), 3);
    EXPECT_EQ(P->Line_GetBasicIndexRange(1), TQXRange(21, 11));
}

TEST(LineMiddleMultiPartsTest, SingleFirstComparesTheMeasuresAfterTheSeam)
{
    // The first line's measures 3 to 5 go with the others' 1 to 3; its measure 2 (2 beats) and
    // the others' measure 0 (1 beat) are the seam and not compared.
    struct TCase
    {
        const char* Name;
        QString First;
        QString Third;
        QString ErrMsg;
    };
    const QString Differ = QStringLiteral("(前单后多时)选区内第1行的后半行应当跟其余各行的对应小节时值相同");
    // In the first case the third line has 5 5, 6 6 and 7 7 against three times 5 6 in the first
    // line. It passes because durations are compared, not pitches.
    const TCase Cases[] = {
        {"as given", cSingleFirst[0], cSingleFirst[2], QString()},
        {"the first line's measure 3 shorter", "2/4 1 2 | 1 2 | 1 2 | 5 | 5 6 | 5 6 | $", cSingleFirst[2], Differ},
        {"the third line's last measure shorter", cSingleFirst[0], "3 | 5 5 | 6 6 | 7 | $", Differ},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D({c.First, cSingleFirst[1], c.Third});
        const TCheck r = Check(D, {0, 1, 2}, false);
        EXPECT_EQ(r.bOK, c.ErrMsg.isEmpty());
        EXPECT_EQ(r.ErrMsg, c.ErrMsg);
    }
}

TEST(LineMiddleMultiPartsTest, PastesAreShiftedByTheEarlierPastes)
{
    // Single part first: the five beats "2/4 1 2 | 1 2 | 1" go to the start of each other line;
    // the brace stands on the first note after them.
    const TEditDoc S(cSingleFirst);
    const TCheck s = Check(S, {0, 1, 2}, false);
    ASSERT_TRUE(s.bOK) << s.ErrMsg.toStdString();
    EXPECT_EQ(s.Copy, TQXRange(0, 8));
    EXPECT_EQ(s.Paste, (QList<int>{20, 32 + 8}));
    EXPECT_EQ(s.Hide, (QList<TQXRange>{TQXRange(20, 8), TQXRange(40, 8)}));
    // Index 8 is the second note of measure 2, right behind the copied range 0 to 7. Both pastes
    // lie further on in the text, so this index is the same before and after them.
    EXPECT_EQ(s.Brace, 8);

    // Parts first: "3 3 3 3 | 4 4 4 4 |" goes before each other line's return; the brace
    // stands on the barline before it.
    const TEditDoc P(cPartsFirst);
    const TCheck p = Check(P, {0, 1, 2}, true);
    ASSERT_TRUE(p.bOK) << p.ErrMsg.toStdString();
    EXPECT_EQ(p.Copy, TQXRange(10, 10));
    EXPECT_EQ(p.Paste, (QList<int>{31, 42 + 10}));
    EXPECT_EQ(p.Hide, (QList<TQXRange>{TQXRange(31, 10), TQXRange(52, 10)}));
    EXPECT_EQ(p.Brace, 9);

    // After the pastes every line has the first line's measures, and the hide ranges cover
    // exactly the pasted copies.
    const QString Copy = SymbolsText(P, p.Copy);
    const TEditDoc Pasted({cPartsFirst[0], "5 5 5 5 | 6 6 6 6 | " + Copy + " $", "1 1 1 1 | 2 2 2 2 | " + Copy + " $"});
    for (const TQXRange& R : p.Hide)
        EXPECT_EQ(SymbolsText(Pasted, R), Copy);
    TZvk4ABCTextReplaceItems Items;
    // The ranges must be given to the document after the pastes: in P, index 31 is still a return
    // and 52 lies past the end.
    ASSERT_TRUE(Pasted->LineMiddleMultiParts_CanHideRangeArray(p.Hide, Items));
    const TEditDoc Hidden = RecompiledClean(Pasted, Items);
    for (int i = 0; i < Hidden->Basic_GetCount(); ++i)
    {
        // Compared in both directions: a symbol of a pasted copy, barlines included, has to be
        // hidden at all levels, and one outside must not be.
        const bool bInHide = p.Hide[0].Include(i) || p.Hide[1].Include(i);
        EXPECT_EQ(Hidden->GetHideLevel(i) == TrecSymbolHideLevel::CreateAll(), bInHide) << i;
    }
    // Four measures of four beats make 16, so hidden notes still count towards the duration of
    // their line.
    for (int l = 0; l < 3; ++l)
        EXPECT_FLOAT_EQ(Hidden->GetTotalDuration_FromLine(l), 16.0f) << l;
    EXPECT_FALSE(Pasted->LineMiddleMultiParts_CanHideRangeArray({TQXRange::Invalid()}, Items));
}

TEST(LineMiddleMultiPartsTest, RefusalsExplainThemselves)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        QList<int> Lines;
        // Chooses the set of rules. With parts first, the last measure of the other lines is the
        // seam: it must end with a barline when its beats are complete (1 2 3 4) and without one
        // when they are short (1 2).
        bool bMultiPartsToSinglePart;
        QString ErrMsg;
    };
    const TCase Cases[] = {
        {"one line", {"1 2 3 4 | $"}, {0}, false, "选区内应当至少有2行"},
        {"an empty line", {"1 2 3 4 | $", "$"}, {0, 1}, false, "选区内不能有空行"},
        {"a line without a return", {"1 2 3 4 | 5{C:200} 6 7 1 | $"}, {0, 1}, false, "选区内各行的末尾都要有回车"},
        {"start symbols of two types", {"1 2 3 4 | 1 2 3 4 | $", "2/4 1 2 | $"}, {0, 1}, true,
         "(前多后单时)选区内各行的行首符号类型应当相同"},
        {"the second line longer", {"1 2 3 4 | $", "1 2 3 4 | 1 2 3 4 | $"}, {0, 1}, false,
         "选区内第2行的小节数量应当小于等于第1行"},
        {"the other lines differ", {"1 2 3 4 | 1 2 3 4 | 1 2 3 4 | $", "1 2 3 4 | 1 2 3 4 | $", "1 2 3 4 | $"},
         {0, 1, 2}, false, "选区内第1行以外的各行的小节数量应当相同"},
        {"parts first, the first half differs", {"1 2 3 4 | 1 2 3 4 | 1 2 3 4 | $", "1 2 3 | 1 2 3 4 $"}, {0, 1},
         true, "(前多后单时)选区内第1行的前半行应当跟其余各行的对应小节时值相同"},
        {"single first, no end barline", {"1 2 3 4 | 1 2 3 4 | $", "1 2 3 4 $"}, {0, 1}, false,
         "(前单后多时)各行末尾都应当有小节线"},
        {"parts first, the first line without end barline", {"1 2 3 4 | 1 2 3 4 $", "1 2 3 4 | $"}, {0, 1}, true,
         "(前多后单时)选区内的第1行的行末必须有小节线"},
        {"parts first, a full seam without barline", {"1 2 3 4 | 1 2 3 4 | $", "1 2 3 4 $"}, {0, 1}, true,
         "(前多后单时)非第1行的行末小节时值足够的情况下，行末应当有小节线"},
        {"parts first, a short seam with barline", {"1 2 3 4 | 1 2 3 4 | $", "1 2 | $"}, {0, 1}, true,
         "(前多后单时)非第1行的行末小节时值不足的情况下，行末不能有小节线"},
        {"a long note over the seam", {"1--- | 2 2 2 2 | $", "2 2 | 2 2 2 2 | $"}, {0, 1}, false,
         "遇到特殊情况无法操作(可能是一个长音符下面对应了一个短音符)，需要适当改写(比如说补充休止符变成完整的小节)。"},
        {"the first line shorter", {"1 2 3 | $", "1 2 3 4 | $"}, {0, 1}, false, ""},
        {"the first line as long", {"1 2 3 4 | $", "5 6 7 1 | $"}, {0, 1}, false, ""},
        {"the other lines of other lengths", {"1 2 3 4 | 1 2 3 4 | $", "1 2 3 4 | $", "1 2 3 | $"}, {0, 1, 2}, false,
         ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(c.Voice);
        const TCheck r = Check(D, c.Lines, c.bMultiPartsToSinglePart);
        EXPECT_FALSE(r.bOK);
        EXPECT_EQ(r.ErrMsg, c.ErrMsg);
        EXPECT_FALSE(r.Copy.IsValid());
        EXPECT_TRUE(r.Paste.isEmpty());
        EXPECT_EQ(r.Brace, -1);
    }
}

TEST(LineMiddleMultiPartsTest, MiddleBracePointsTowardsTheParts)
{
    // Sets the application-wide default style first, so that the brace text compared below does
    // not depend on what was set before.
    ApplicationOptions_Current().System.DefaultBraceStyle = absZhiKuoHao;
    const TEditDoc D(cPartsFirst);
    struct TCase
    {
        const char* Name;
        int AttachTo;
        bool bMultiPartsToSinglePart;
        const char* Offset;
        const char* Direction;
    };
    // Index 9 is the barline after measure 1, index 10 the first note of measure 2. The X offset
    // depends on both the direction and the kind of symbol; Y is left open, as the expected text
    // ends at the comma.
    const TCase Cases[] = {
        {"parts first at a barline", 9, true, "(-0.28,", ", Left,"},
        {"parts first at a note", 10, true, "(-1.61,", ", Left,"},
        {"single first at a barline", 9, false, "(-0.52,", ", Right,"},
        {"single first at a note", 10, false, "(-1.50,", ", Right,"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->LineMiddleMultiParts_CanAddMiddleBrace(c.AttachTo, TQXRange(0, 3), c.bMultiPartsToSinglePart,
                                                              Item));
        EXPECT_TRUE(Item.NewText.contains(QLatin1String(c.Offset))) << Item.NewText.toStdString();
        EXPECT_TRUE(Item.NewText.contains(QLatin1String(c.Direction))) << Item.NewText.toStdString();
        const TEditDoc After = RecompiledClean(D, {Item});
        // The source has no attachments, so the count shows that the edit adds exactly one brace.
        // Attachments for which GetBraceBasicInfo returns false are skipped.
        int Braces = 0;
        for (int a = 0; a < After->Attach_GetCount(); ++a)
        {
            TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo Info;
            if (!After->GetBraceBasicInfo(a, Info))
                continue;
            ++Braces;
            EXPECT_EQ(After->Attach_GetBasicIndex(a), c.AttachTo);
            EXPECT_EQ(Info.IsDirectionLeft(), c.bMultiPartsToSinglePart);
        }
        EXPECT_EQ(Braces, 1);
    }
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(D->LineMiddleMultiParts_CanAddMiddleBrace(-1, TQXRange(0, 3), true, Item));
    EXPECT_FALSE(D->LineMiddleMultiParts_CanAddMiddleBrace(9, TQXRange::Invalid(), true, Item));
}

TEST(LineMiddleMultiPartsTest, OneToTwoSilencesTheHiddenNotesAndChoosesTheVoices)
{
    // The two hidden notes take the two beats that the voices fill, "5 6" above and "1 2" below,
    // both tied to note 0.
    const QString Voice = "1" + Hidden() + " 2" + Hidden() + " 3 4 | $";
    const QStringList Pair{BranchAt(0, -3.0f, "5 6"), BranchAt(0, 2.0f, "1 2")};
    struct TCase
    {
        // The number passed to CanSetupOneToTwo: 0 plays both voices, 1 the one above, 2 the one
        // below, and 5 leaves both on automatic.
        int Action;
        TZvkAttachBranchPlayMode Above;
        TZvkAttachBranchPlayMode Below;
    };
    const TCase Cases[] = {
        {0, abpmPlayAsPart, abpmPlayAsPart},
        {1, abpmPlayAsPart, abpmNoPlay},
        {2, abpmNoPlay, abpmPlayAsPart},
        {5, abpmAuto, abpmAuto},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Action);
        const TEditDoc D({Voice}, Pair);
        const QList<int> B = Branches(D);
        ASSERT_EQ(B.size(), 2);
        // Fixes the order that the play mode checks rely on: first the voice above, then the one
        // below.
        ASSERT_TRUE(D->AttachBranch_IsOneToTwo_Above(B[0]));
        ASSERT_TRUE(D->AttachBranch_IsOneToTwo_Below(B[1]));
        TZvk4ABCTextReplaceItems Items;
        // The call names note 0 but has to silence the whole hidden run, so note 1 becomes a rest
        // as well.
        ASSERT_TRUE(D->CanSetupOneToTwo_FromNote(0, c.Action, Items));
        const TEditDoc After = RecompiledClean(D, Items);
        // The hidden run became rests, hidden still; the visible notes kept their pitches.
        EXPECT_TRUE(After->Basic_IsNote_Rest(0));
        EXPECT_TRUE(After->Basic_IsNote_Rest(1));
        EXPECT_FALSE(After->Basic_IsNote_Rest(2));
        EXPECT_TRUE(After->Basic_GetSymbol(0)->Hided());
        const QList<int> A = Branches(After);
        ASSERT_EQ(A.size(), 2);
        EXPECT_EQ(After->AttachBranch_GetSymbol(A[0])->SymbolRec.PlayMode, c.Above);
        EXPECT_EQ(After->AttachBranch_GetSymbol(A[1])->SymbolRec.PlayMode, c.Below);
        EXPECT_TRUE(After->AttachBranch_IsOneToTwo_Above(A[0]));
    }

    // The line and range forms find the note; the second hidden note has no voices of its own.
    const TEditDoc D({Voice}, Pair);
    TZvk4ABCTextReplaceItems FromNote;
    TZvk4ABCTextReplaceItems FromLine;
    TZvk4ABCTextReplaceItems FromRange;
    ASSERT_TRUE(D->CanSetupOneToTwo_FromNote(0, 2, FromNote));
    ASSERT_TRUE(D->CanSetupOneToTwo_FromLine(0, 2, FromLine));
    ASSERT_TRUE(D->CanSetupOneToTwo_FromRange(TQXRange(0, 3), 2, FromRange));
    EXPECT_EQ(D.Applied(FromLine), D.Applied(FromNote));
    EXPECT_EQ(D.Applied(FromRange), D.Applied(FromNote));
    EXPECT_FALSE(D->CanSetupOneToTwo_FromRange(TQXRange(1, 3), 2, FromRange));
    EXPECT_FALSE(D->CanSetupOneToTwo_FromLine(4, 2, FromLine));
}

TEST(LineMiddleMultiPartsTest, OneToTwoNeedsAHiddenNoteWithBothVoices)
{
    const QString HiddenVoice = "1" + Hidden() + " 2 3 4 | $";
    struct TCase
    {
        const char* Name;
        QString Voice;
        QStringList Attachments;
        int Note;
    };
    // The first row has both voices, but its note is visible. In the third both offsets are
    // negative, so no voice is below. Index 4 is the barline after the four notes, and 99 lies
    // past the end.
    const TCase Cases[] = {
        {"a visible note", "1 2 3 4 | $", {BranchAt(0, -3.0f, "5 6"), BranchAt(0, 2.0f, "1 2")}, 0},
        {"only a voice above", HiddenVoice, {BranchAt(0, -3.0f, "5 6")}, 0},
        {"two voices above", HiddenVoice, {BranchAt(0, -3.0f, "5 6"), BranchAt(0, -5.0f, "1 2")}, 0},
        {"a barline", HiddenVoice, {}, 4},
        {"no symbol", HiddenVoice, {}, 99},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D({c.Voice}, c.Attachments);
        TZvk4ABCTextReplaceItems Items;
        EXPECT_FALSE(D->CanSetupOneToTwo_FromNote(c.Note, 0, Items));
        EXPECT_TRUE(Items.isEmpty());
    }
}
