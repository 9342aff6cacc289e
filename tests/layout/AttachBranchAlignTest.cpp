// Temporary voices aligned with the main voice: where the aligned voice's points stand against
// the main points that sound with them, what each method stores, and the main voice spaced
// after a voice.

#include "tests/support/LaidOutScore.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TZvk4SymbolElement.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4CalcInfo_BoundsInfo.h"
#include "symbols/TrecSymbolAutoAlignInfo.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The option that chooses the method, for the life of the object.
class TAlignMethod
{
public:
    explicit TAlignMethod(bool bNew) : FSaved(ApplicationOptions_Current().General.bBranchAutoAlignUseNewMethod)
    {
        ApplicationOptions_Current().General.bBranchAutoAlignUseNewMethod = bNew;
    }
    ~TAlignMethod() { ApplicationOptions_Current().General.bBranchAutoAlignUseNewMethod = FSaved; }
    TAlignMethod(const TAlignMethod&) = delete;
    TAlignMethod& operator=(const TAlignMethod&) = delete;

private:
    bool FSaved;
};

// A Branch item at a note ("measure,note"), drawn small above it.
QString BranchItem(const char* AAt, const QString& AVoice, float AInit8th = 0.0f, bool bAutoAlign = true,
                   const char* ATransform = "{}", const char* ALyrics = "")
{
    return QStringLiteral("Branch@%1(0.00,-3.00) = %2, 4, 4, %3, {%4}, {%5}, %6, [], True, SubStyleSmallSize, Lyric, "
                          "$FF000000, True, PlayModeAuto, -1, False")
        .arg(QString::fromUtf8(AAt), bAutoAlign ? QStringLiteral("True") : QStringLiteral("False"))
        .arg(AInit8th, 0, 'f', 3)
        .arg(AVoice, QString::fromUtf8(ALyrics), QString::fromUtf8(ATransform));
}

// One voice line in 4/4 with its branches, laid out at 96 dpi with the chosen method.
std::unique_ptr<TLaidOutScore> LayOut(const QString& AVoice, const QStringList& ABranches, bool bNewMethod)
{
    const QString Text = QStringList{ABC_StandardFirstLine(), QString(), QStringLiteral(".Voice"), AVoice, QString(),
                                     QStringLiteral(".Attachments"), ABranches.join(QChar(13)), QString()}
                             .join(QChar(13));
    static QTemporaryDir Dir;
    static int Count = 0;
    const QString Path = Dir.filePath(QStringLiteral("align%1.zvkabc").arg(++Count));
    QFile Out(Path);
    if (!Out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    Out.write(Text.toUtf8());
    Out.close();
    const TAlignMethod Method(bNewMethod);
    return std::make_unique<TLaidOutScore>(Path, 96.0f);
}

// The attach index of the k-th temporary voice.
int BranchAt(const TZvk4SimpleBuffer& M, int k)
{
    for (int a = 0; a < M.Attach_GetCount(); ++a)
        if (M.Attach_IsAttachBranch(a) && k-- == 0)
            return a;
    return -1;
}

float PointX(const TZvk4Symbol* S, int ARightline)
{
    float x = S->Pos().X;
    if (const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(S); Note && ARightline >= 0)
        x += Note->GetRighlinePosX(ARightline);
    return x;
}

int DashCount(const TZvk4Symbol* S)
{
    const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(S);
    return Note && Note->WithRightline() ? Note->RightlineCount() : 0;
}

// The page x of a point of the voice as it is drawn.
float BranchPageX(const TZvk4SimpleBuffer& M, int AAttach, int ASymbol, int ARightline)
{
    TZvk4SymbolAttachBranch* B = M.AttachBranch_GetSymbol(AAttach);
    const TrecZvk4AttachBranchData* D = M.AttachBranch_GetDataPtr(AAttach);
    return B->Pos().X + PointX(D->Basic_GetSymbol(ASymbol), ARightline) * M.AttachBranch_GetScaleX(AAttach);
}

// A main point sounding at ADV in the measure: a note or one of its dashes starting there, or
// the closing barline at the measure's end; false when none.
bool MainPointAt(const TZvk4SimpleBuffer& M, int AMeasure, float ADV, float& X)
{
    const TQXRange R = M.Measure_GetBasicIndexRange(AMeasure);
    for (int j = R.StartIndex; j <= R.GetEndIndex(); ++j)
    {
        const TZvk4Symbol* S = M.Basic_GetSymbol(j);
        if (S->IsBarline() && j == M.Measure_GetRightBarline(AMeasure) && std::fabs(ADV - M.Measure_GetDVSum(AMeasure)) < 0.01f)
        {
            X = S->Pos().X;
            return true;
        }
        if (!S->IsNote())
            continue;
        for (int r = 0; r <= DashCount(S); ++r)
            if (std::fabs(M.GetBeatPosWithinMeasure(j) + float(r) - ADV) < 0.01f)
            {
                X = PointX(S, r - 1);
                return true;
            }
    }
    return false;
}

// Every voice note, dash and closing barline with a main point at its beat: how many there
// are and the largest distance between the two on the page.
struct TPairedPoints
{
    int Count = 0;
    float MaxDistance = 0.0f;
};

TPairedPoints PairedPoints(const TZvk4SimpleBuffer& M, int AAttach)
{
    TPairedPoints R;
    const TrecZvk4AttachBranchData* D = M.AttachBranch_GetDataPtr(AAttach);
    const int MainMeasure = M.GetMeasureIndexFromBasicIndex(M.Attach_GetBasicIndex(AAttach));
    const int First = D->GetMeasureIndexFromBasicIndex(D->Basic_GetFirstNote());
    auto Check = [&](int ASymbol, int ARightline, int AMeasure, float ADV) {
        float x = 0.0f;
        if (!MainPointAt(M, MainMeasure + AMeasure - First, ADV, x))
            return;
        ++R.Count;
        R.MaxDistance = std::max(R.MaxDistance, std::fabs(BranchPageX(M, AAttach, ASymbol, ARightline) - x));
    };
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        const TZvk4Symbol* S = D->Basic_GetSymbol(i);
        const int m = D->GetMeasureIndexFromBasicIndex(i);
        if (S->IsBarline() && m >= First && i == D->Measure_GetRightBarline(m) && i > 0 && D->Basic_IsNote(i - 1))
            Check(i, -1, m, D->Basic_GetSymbol(i - 1)->CalcInfo.DV.DVSumWithinMeasure_After);
        if (!S->IsNote())
            continue;
        for (int r = 0; r <= DashCount(S); ++r)
            Check(i, r - 1, m, D->GetBeatPos_Before(i) + float(r));
    }
    return R;
}

const QString cMain = QStringLiteral("3 3 4 5 | 5 4 3 2 | 1 1 2 3 | 3. 2_ 2- |]");

// New method: the voice is scaled between the points it shares with the main voice, so that
// each of them stands at its main point; a voice that ends before its measure does reaches the
// main note where it ends.
TEST(AttachBranchAlignTest, NewMethodPutsEveryPairedPointAtItsMainPoint)
{
    struct Case
    {
        const char* Name;
        const char* At;
        const char* Voice;
        float Init8th;
        int MinPairs;
    };
    const Case Cases[] = {
        {"eighths and a dash over two measures", "1,1", "5 3_ 4_ 5- | 3 2 1- |", 0.0f, 9},
        {"from the second beat, into a held note", "2,2", "3_ 4_ 5 6 | 7 1-- |", 2.0f, 9},
        {"over a held main note", "4,1", "3 2 1 7 |", 0.0f, 4},
        {"ends on an unpaired eighth", "1,1", "1 2_ 3_", 0.0f, 2},
        {"fills its measure without a barline", "1,1", "1 2 3 4_ 5_", 0.0f, 4},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const auto Score = LayOut(cMain, {BranchItem(c.At, QString::fromUtf8(c.Voice), c.Init8th)}, true);
        ASSERT_TRUE(Score && Score->Model());
        const TZvk4SimpleBuffer& M = *Score->Model();
        const int a = BranchAt(M, 0);
        ASSERT_GE(a, 0);
        const TPairedPoints P = PairedPoints(M, a);
        EXPECT_GE(P.Count, c.MinPairs);
        EXPECT_LT(P.MaxDistance, 0.01f);
    }
}

// Where a voice without a closing barline ends, its last advance reaches the main point that
// sounds then: the next main note, or the closing barline when it fills the measure.
TEST(AttachBranchAlignTest, NewMethodEndsTheVoiceAtTheMainPointWhereItStops)
{
    struct Case
    {
        const char* Voice;
        float EndDV;
    };
    for (const Case& c : {Case{"1 2_ 3_", 2.0f}, Case{"1 2 3 4_ 5_", 4.0f}})
    {
        SCOPED_TRACE(c.Voice);
        const auto Score = LayOut(cMain, {BranchItem("1,1", QString::fromUtf8(c.Voice))}, true);
        ASSERT_TRUE(Score && Score->Model());
        const TZvk4SimpleBuffer& M = *Score->Model();
        const int a = BranchAt(M, 0);
        const TrecZvk4AttachBranchData* D = M.AttachBranch_GetDataPtr(a);
        ASSERT_TRUE(D);
        const TZvk4Symbol* Last = D->Basic_GetSymbol(D->Basic_GetLast());
        const float End = BranchPageX(M, a, D->Basic_GetLast(), -1) + Last->AW() * M.AttachBranch_GetScaleX(a);
        float x = 0.0f;
        ASSERT_TRUE(MainPointAt(M, 0, c.EndDV, x));
        EXPECT_NEAR(End, x, 0.01f);
    }
}

// Old method: a voice that repeats the main rhythm takes the main coefficients in its own digit
// widths and starts at its main counterpart.
TEST(AttachBranchAlignTest, CopyUnderTheOldMethodTakesTheMainSpacing)
{
    struct Case
    {
        const char* At;
        const char* Voice;
        float Init8th;
        int MainOfFirst; // the main counterpart of the voice's first symbol
    };
    for (const Case& c : {Case{"1,1", "3 3 4 5 | 5 4 3 2 |", 0.0f, 0}, Case{"1,2", "3 4 5 | 5 4 3 2", 2.0f, 1}})
    {
        SCOPED_TRACE(c.Voice);
        const auto Score = LayOut(cMain, {BranchItem(c.At, QString::fromUtf8(c.Voice), c.Init8th)}, false);
        ASSERT_TRUE(Score && Score->Model());
        TZvk4SimpleBuffer& M = *Score->Model();
        const int a = BranchAt(M, 0);
        const TrecZvk4AttachBranchData* D = M.AttachBranch_GetDataPtr(a);
        ASSERT_TRUE(D);
        TrecSymbolAutoAlignInfo Info;
        float Offset = 0.0f;
        ASSERT_TRUE(M.GetBranchAlignBranchInfo(a, false, Info, Offset));
        ASSERT_EQ(Info.SymbolCount, D->Basic_GetCount());
        for (int i = 0; i < D->Basic_GetCount(); ++i)
        {
            const TZvk4Symbol* Main = M.Basic_GetSymbol(c.MainOfFirst + i);
            const float Ratio = Main->DigitSize().Width / D->Basic_GetSymbol(i)->DigitSize().Width;
            EXPECT_GT(Ratio, 1.1f);
            EXPECT_NEAR(Info.GetItem(i).AWCoef, Main->AWCoef() * Ratio, 1e-4f) << i;
        }
        EXPECT_NEAR(BranchPageX(M, a, 0, -1), M.Basic_GetSymbol(c.MainOfFirst)->Pos().X, 0.01f);
        // Laid out, every symbol stands at its counterpart.
        for (int i = 0; i < D->Basic_GetCount(); ++i)
            EXPECT_NEAR(BranchPageX(M, a, i, -1), M.Basic_GetSymbol(c.MainOfFirst + i)->Pos().X, 0.01f) << i;
    }
}

// With fewer than two points shared with the main voice, or none for its first note, the new
// method gives what the old one gives.
TEST(AttachBranchAlignTest, NewMethodFallsBackToTheOldWithoutTwoPairs)
{
    struct Case
    {
        const char* Name;
        const char* Voice;
        float Init8th;
    };
    const Case Cases[] = {
        {"one shared point", "5_ 6_", 0.0f},
        {"first note between main notes", "5_ 6 7", 1.0f},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const auto Score = LayOut(cMain, {BranchItem("1,1", QString::fromUtf8(c.Voice), c.Init8th)}, true);
        ASSERT_TRUE(Score && Score->Model());
        TZvk4SimpleBuffer& M = *Score->Model();
        const int a = BranchAt(M, 0);
        TrecSymbolAutoAlignInfo New, Old;
        float NewOffset = 0.0f, OldOffset = 0.0f;
        ASSERT_TRUE(M.GetBranchAlignBranchInfo(a, true, New, NewOffset));
        ASSERT_TRUE(M.GetBranchAlignBranchInfo(a, false, Old, OldOffset));
        EXPECT_TRUE(New == Old);
        EXPECT_FLOAT_EQ(NewOffset, OldOffset);
        EXPECT_FALSE(New.GetItem(0).IsDefault());
    }
}

// Accompaniment brackets stay with the notes they enclose: the opening one just before the first
// note (the old method places it there), the closing one just after the last; the notes still
// stand at the main notes.
TEST(AttachBranchAlignTest, BracketsStayCloseToTheVoice)
{
    for (const bool bNew : {true, false})
    {
        SCOPED_TRACE(bNew ? "new method" : "old method");
        const auto Score = LayOut(cMain, {BranchItem("1,2", QStringLiteral("( 3 4 5 )"), 2.0f)}, bNew);
        ASSERT_TRUE(Score && Score->Model());
        const TZvk4SimpleBuffer& M = *Score->Model();
        const int a = BranchAt(M, 0);
        const TrecZvk4AttachBranchData* D = M.AttachBranch_GetDataPtr(a);
        ASSERT_TRUE(D && D->Basic_GetCount() == 5 && D->Basic_IsAccompMarker(0) && D->Basic_IsAccompMarker(4));
        const TPairedPoints P = PairedPoints(M, a);
        EXPECT_EQ(P.Count, 3);
        EXPECT_LT(P.MaxDistance, 0.01f);
        const float Digit = D->Basic_GetSymbol(1)->DigitSize().Width * M.AttachBranch_GetScaleX(a);
        ASSERT_GT(Digit, 1.0f);
        const float Open = BranchPageX(M, a, 1, -1) - BranchPageX(M, a, 0, -1);
        const float Close = BranchPageX(M, a, 4, -1) - BranchPageX(M, a, 3, -1);
        const float Step = BranchPageX(M, a, 3, -1) - BranchPageX(M, a, 2, -1);
        EXPECT_GT(Open, Digit / 2.0f);
        EXPECT_LT(Open, Step / 2.0f);
        EXPECT_GT(Close, Digit / 2.0f);
        EXPECT_LT(Close, Step / 2.0f);
    }
}

// A voice drawn at 80 % width stores the coefficients of the full-size voice divided by 0.8;
// its offset from the note is the same.
TEST(AttachBranchAlignTest, ScaledVoiceStoresCoefficientsDividedByItsScale)
{
    const QString Voice = QStringLiteral("5 3_ 4_ 5- | 3 2 1- |");
    for (const bool bNew : {true, false})
    {
        SCOPED_TRACE(bNew ? "new method" : "old method");
        const auto Full = LayOut(cMain, {BranchItem("1,1", Voice)}, bNew);
        const auto Small = LayOut(cMain, {BranchItem("1,1", Voice, 0.0f, true, "{0.80, 0.80}")}, bNew);
        ASSERT_TRUE(Full && Full->Model() && Small && Small->Model());
        const TZvk4SimpleBuffer& F = *Full->Model();
        const TZvk4SimpleBuffer& S = *Small->Model();
        const int a = BranchAt(F, 0);
        ASSERT_FLOAT_EQ(S.AttachBranch_GetScaleX(a), 0.8f);
        const TrecSymbolAutoAlignInfo& I1 = F.AttachBranch_GetSymbol(a)->SymbolRec.AutoAlignInfo;
        const TrecSymbolAutoAlignInfo& I08 = S.AttachBranch_GetSymbol(a)->SymbolRec.AutoAlignInfo;
        ASSERT_GT(I1.SymbolCount, 0);
        ASSERT_EQ(I08.SymbolCount, I1.SymbolCount);
        for (int k = 0; k < I1.SymbolCount; ++k)
        {
            EXPECT_NEAR(I08.GetItem(k).AWCoef, I1.GetItem(k).AWCoef / 0.8f, 1e-3f) << k;
            for (int r = 0; r < 7; ++r)
                EXPECT_NEAR(I08.GetItem(k).RightLineSpacingCoefArray[r], I1.GetItem(k).RightLineSpacingCoefArray[r] / 0.8f,
                            1e-3f)
                    << k;
        }
        EXPECT_NEAR(S.Attach_GetOffset(a).X, F.Attach_GetOffset(a).X, 1e-3f);
    }
}

// A voice of 310 symbols aligns: its info counts them all and holds the first 300.
TEST(AttachBranchAlignTest, VoiceLongerThanTheInfoAligns)
{
    const QString Voice = QStringLiteral("1 2 3 4 | ").repeated(62).trimmed();
    for (const bool bNew : {true, false})
    {
        SCOPED_TRACE(bNew ? "new method" : "old method");
        const auto Score = LayOut(cMain, {BranchItem("1,1", Voice)}, bNew);
        ASSERT_TRUE(Score && Score->Model());
        TZvk4SimpleBuffer& M = *Score->Model();
        const int a = BranchAt(M, 0);
        ASSERT_EQ(M.AttachBranch_GetDataPtr(a)->Basic_GetCount(), 310);
        TrecSymbolAutoAlignInfo Info;
        float Offset = 0.0f;
        ASSERT_TRUE(M.GetBranchAlignBranchInfo(a, bNew, Info, Offset));
        EXPECT_EQ(Info.SymbolCount, 310);
        EXPECT_FALSE(Info.GetItem(299).IsDefault());
        EXPECT_EQ(M.AttachBranch_GetSymbol(a)->SymbolRec.AutoAlignInfo.SymbolCount, 310);
        EXPECT_LT(PairedPoints(M, a).MaxDistance, 0.01f);
    }
}

// The main voice spaced after a voice that is not aligned: the points they share stand as far
// apart in the main voice as in the voice drawn.
TEST(AttachBranchAlignTest, MainVoiceTakesTheVoiceSpacing)
{
    const auto Score = LayOut(QStringLiteral("1 2 3 4 | 5--- | 1 2 3 4 |]"),
                              {BranchItem("1,1", QStringLiteral("1_ 2_ 3_ 4_ 5 6 | 5- 3- |"), 0.0f, false)}, true);
    ASSERT_TRUE(Score && Score->Model());
    TZvk4SimpleBuffer& M = *Score->Model();
    const int a = BranchAt(M, 0);
    const TrecZvk4AttachBranchData* D = M.AttachBranch_GetDataPtr(a);
    ASSERT_TRUE(D);
    const float Sx = M.AttachBranch_GetScaleX(a);

    // Main and voice points at one beat: (main symbol, dash, voice symbol, dash).
    struct Pair
    {
        int Main, MainDash, Branch, BranchDash;
    };
    const QList<Pair> Pairs{{0, -1, 0, -1}, {1, -1, 2, -1}, {2, -1, 4, -1}, {3, -1, 5, -1}, {4, -1, 6, -1},
                            {5, -1, 7, -1}, {5, 0, 7, 0},   {5, 1, 8, -1},  {5, 2, 8, 0},   {6, -1, 9, -1}};
    auto Gaps = [&](QList<float>& Main, QList<float>& Voice) {
        Main.clear();
        Voice.clear();
        for (int k = 0; k + 1 < Pairs.size(); ++k)
        {
            const Pair& p = Pairs[k];
            const Pair& q = Pairs[k + 1];
            Main << PointX(M.Basic_GetSymbol(q.Main), q.MainDash) - PointX(M.Basic_GetSymbol(p.Main), p.MainDash);
            Voice << (PointX(D->Basic_GetSymbol(q.Branch), q.BranchDash) -
                      PointX(D->Basic_GetSymbol(p.Branch), p.BranchDash)) *
                         Sx;
        }
    };
    QList<float> Main, Voice;
    Gaps(Main, Voice);
    float Before = 0.0f;
    for (int k = 0; k < Main.size(); ++k)
        Before = std::max(Before, std::fabs(Main[k] - Voice[k]));
    ASSERT_GT(Before, 1.0f);

    TrecSymbolAutoAlignInfo Info;
    ASSERT_TRUE(M.GetMainAlignInfoFromAttachBranch(a, Info));
    EXPECT_EQ(Info.SymbolStartIndex, 0);
    EXPECT_EQ(Info.SymbolCount, M.Measure_GetLastBasicIndex(1) + 1);
    M.UpdateAWCoefFromAlignInfo(Info);
    M.UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0.0f, 0.0f));
    Gaps(Main, Voice);
    for (int k = 0; k < Main.size(); ++k)
        EXPECT_NEAR(Main[k], Voice[k], 0.01f) << k;
}

// The aligned voice's ink box, taken from its symbols' own, is the box of the paths it draws:
// notes, beams, an arc, lyrics and their extender, at its scale, mirrored and turned.
TEST(AttachBranchAlignTest, AlignedVoiceInkBoxIsThatOfItsPaths)
{
    for (const char* Transform : {"{}", "{0.80, 0.70, True, False, Rotate90}"})
    {
        SCOPED_TRACE(Transform);
        const auto Score = LayOut(cMain,
                                  {BranchItem("1,1", QStringLiteral("(5 3_) 4_ 5- | 3 2 1- |"), 0.0f, true, Transform,
                                              "la la la la_ la la la")},
                                  true);
        ASSERT_TRUE(Score && Score->Model());
        TZvk4SymbolAttachBranch* S = Score->Model()->AttachBranch_GetSymbol(BranchAt(*Score->Model(), 0));
        ASSERT_TRUE(S && !S->SymbolRec.AutoAlignInfo.IsEmpty());
        ASSERT_GT(S->ElementsCount(), 10);
        TGPRectF Paths;
        for (int e = 0; e < S->ElementsCount(); ++e)
            CalcInfo_UnionRect(Paths, S->ReadElement(e)->GetBlackBox());
        const TGPRectF Ink = S->BlackBox();
        EXPECT_NEAR(Ink.X, Paths.X, 0.01f);
        EXPECT_NEAR(Ink.Y, Paths.Y, 0.01f);
        EXPECT_NEAR(Ink.GetRight(), Paths.GetRight(), 0.01f);
        EXPECT_NEAR(Ink.GetBottom(), Paths.GetBottom(), 0.01f);
    }
}

// Nothing to align: an index without a voice, and a voice without notes.
TEST(AttachBranchAlignTest, NoVoiceOrNoNoteGivesEmptyInfo)
{
    const auto Score = LayOut(cMain, {BranchItem("1,1", QStringLiteral("| |"))}, true);
    ASSERT_TRUE(Score && Score->Model());
    TZvk4SimpleBuffer& M = *Score->Model();
    for (const int a : {-1, M.Attach_GetCount(), BranchAt(M, 0)})
    {
        TrecSymbolAutoAlignInfo Info;
        Info.SymbolCount = 3;
        float Offset = 5.0f;
        EXPECT_FALSE(M.GetBranchAlignBranchInfo(a, true, Info, Offset)) << a;
        EXPECT_TRUE(Info.IsEmpty());
        EXPECT_EQ(Offset, 0.0f);
        EXPECT_FALSE(M.GetMainAlignInfoFromAttachBranch(a, Info));
    }
}

} // namespace
