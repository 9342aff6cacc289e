// The page x of a beat position inside a measure, the note sounding then, and the beat unit.

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolNote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

namespace {

struct TDoc
{
    explicit TDoc(const QString& AVoice, const QString& AKeyAndMeters = QStringLiteral("{1=C,4/4}"),
                  const QString& AAttachments = QString())
        : Doc(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = ") + AKeyAndMeters +
              QStringLiteral("\r\r.Voice\r") + AVoice + QStringLiteral("\r\r.Words\r\r.Attachments\r") + AAttachments +
              QStringLiteral("\r\r.Page\r")),
          Model(std::make_unique<TZvk4SimpleBuffer>(&Doc))
    {
    }
    TZvk4ABCBuffer Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;
};

TrecIndicatorPos Mode(TIndicatorPosMode AMode)
{
    TrecIndicatorPos r;
    r.Mode = AMode;
    return r;
}

// Places on the page of a laid-out model, in millimetres.
struct TGeo
{
    const TZvk4SimpleBuffer& M;
    float X(int i) const { return M.Basic_GetSymbol(i)->Pos().X; }
    float AW(int i) const { return M.Basic_GetSymbol(i)->AW(); }
    float Dw(int i) const { return M.Basic_GetSymbol(i)->DigitSize().Width; }
    float Left(int i) const { return M.Basic_GetSymbol(i)->BoundsWithPos().X; }
    float Right(int i) const { return M.Basic_GetSymbol(i)->BoundsWithPos().GetRight(); }
    float Dash(int i, int k) const
    {
        return X(i) + static_cast<const TZvk4SymbolNote*>(M.Basic_GetSymbol(i))->GetRighlineOffsetX(k);
    }
    // The gap before a beat boundary over a stretch of AWidth millimetres.
    float Gap(int i, float AWidth) const { return std::max(0.5f, 0.15f * AWidth / Dw(i)) * Dw(i); }
};

// Measure 0: a quarter on the beat, a half note (one dash) from beat 1, a quarter.
// Measure 1: an eighth, a quarter half a beat off the beat, an eighth, two quarters.
// Measure 2 (the line's last): a quarter and a dotted half written with two dashes.
const char* const cVoice = "1 5- 6 | 1_ 2 3_ 4 5 | 5-- 6 |";
// Basic indices of the voice above.
enum
{
    q0 = 0, h1 = 1, q2 = 2, bar3 = 3,
    e4 = 4, q5 = 5, e6 = 6, q7 = 7, q8 = 8, bar9 = 9,
    d10 = 10, q11 = 11, bar12 = 12
};

struct TCase
{
    const char* Name;
    int Measure;
    float Beat;
    TIndicatorPosMode Mode;
    bool bNoGap;
    int Note;
    float Within;
    std::function<float(const TGeo&)> X;
};

class BeatPosToXTest : public ::testing::TestWithParam<TCase>
{
};

TEST_P(BeatPosToXTest, PlaceAndPlayingNote)
{
    const TCase& c = GetParam();
    TDoc d(QString::fromLatin1(cVoice));
    const TZvk4SimpleBuffer& M = *d.Model;
    ASSERT_EQ(M.Basic_GetSymbolType(bar12), sbstBarline);
    ASSERT_EQ(M.Line_GetCount(), 1);
    const TGeo g{M};
    int Note = -2;
    float Within = -1.0f;
    const float x = M.GetPagePosXFromBeatPos(c.Measure, c.Beat, Note, Within, c.bNoGap, Mode(c.Mode));
    EXPECT_EQ(Note, c.Note) << c.Name;
    EXPECT_NEAR(Within, c.Within, 0.0001f) << c.Name;
    EXPECT_NEAR(x, c.X(g), 0.001f) << c.Name;
}

const auto Exactly = ipmSmooth_Exactly;

INSTANTIATE_TEST_SUITE_P(
    Cases, BeatPosToXTest,
    ::testing::Values(
        TCase{"measure start", 0, 0.0f, Exactly, false, q0, 0.0f, [](const TGeo& g) { return g.X(q0); }},
        TCase{"on a note start within 0.01", 0, 1.005f, Exactly, false, h1, 0.005f,
              [](const TGeo& g) { return g.X(h1); }},
        TCase{"just before a note start", 0, 0.992f, Exactly, true, h1, -0.008f,
              [](const TGeo& g) { return g.X(h1); }},
        TCase{"the measure's DV sum", 0, 4.0f, Exactly, false, q2, 0.0f, [](const TGeo& g) { return g.X(bar3); }},
        TCase{"past the DV sum", 0, 7.0f, ipmSmooth_AverageMeasure, false, q2, 0.0f,
              [](const TGeo& g) { return g.X(bar3); }},
        // The half note's second beat runs from its dash to the next note.
        TCase{"half note 1.5 beats in, no gap", 0, 2.5f, Exactly, true, h1, 1.5f,
              [](const TGeo& g) { return (g.Dash(h1, 0) + g.X(q2)) / 2.0f; }},
        TCase{"half note 1.5 beats in, with gap", 0, 2.5f, Exactly, false, h1, 1.5f,
              [](const TGeo& g) {
                  const float Span = g.X(q2) - g.Dash(h1, 0);
                  return g.Dash(h1, 0) + (Span - g.Gap(h1, Span)) / 2.0f;
              }},
        TCase{"half note 0.5 beats in, no gap", 0, 1.5f, Exactly, true, h1, 0.5f,
              [](const TGeo& g) { return (g.X(h1) + g.Dash(h1, 0)) / 2.0f; }},
        TCase{"half note on its dash", 0, 2.5f, ipmJump_EveryNoteAndRightLine, false, h1, 1.5f,
              [](const TGeo& g) { return g.Dash(h1, 0); }},
        TCase{"half note, every note", 0, 2.5f, ipmJump_EveryNote, false, h1, 1.5f,
              [](const TGeo& g) { return g.X(h1); }},
        TCase{"half note first beat on its digit", 0, 1.5f, ipmJump_EveryNoteAndRightLine, false, h1, 0.5f,
              [](const TGeo& g) { return g.X(h1); }},
        // A quarter that ends on the next beat keeps a gap before it, and jumps it at the end.
        TCase{"quarter on the beat, with gap", 0, 0.5f, Exactly, false, q0, 0.0f,
              [](const TGeo& g) { return g.X(q0) + (g.AW(q0) - g.Gap(q0, g.AW(q0))) / 2.0f; }},
        TCase{"quarter on the beat, just before the next", 0, 0.98f, Exactly, false, q0, 0.0f,
              [](const TGeo& g) { return g.X(q0) + 0.98f * (g.AW(q0) - g.Gap(q0, g.AW(q0))); }},
        TCase{"quarter on the beat, no gap", 0, 0.5f, Exactly, true, q0, 0.0f,
              [](const TGeo& g) { return g.X(q0) + g.AW(q0) / 2.0f; }},
        TCase{"quarter with its gap, every note", 0, 0.5f, ipmJump_EveryNote, false, q0, 0.0f,
              [](const TGeo& g) { return g.X(q0); }},
        // A quarter from half a beat runs past the next beat: evenly over its advance.
        TCase{"quarter off the beat, with gap", 1, 1.0f, Exactly, false, q5, 0.0f,
              [](const TGeo& g) { return g.X(q5) + g.AW(q5) / 2.0f; }},
        TCase{"quarter off the beat, no gap", 1, 1.0f, Exactly, true, q5, 0.0f,
              [](const TGeo& g) { return g.X(q5) + g.AW(q5) / 2.0f; }},
        // The eighth on the off-beat ends on the beat: the gap.
        TCase{"eighth before the beat, with gap", 1, 1.75f, Exactly, false, e6, 0.0f,
              [](const TGeo& g) { return g.X(e6) + 0.5f * (g.AW(e6) - g.Gap(e6, g.AW(e6))); }},
        // Two dashes: the third beat runs from the second dash to the next note.
        TCase{"dotted half, third beat", 2, 2.25f, Exactly, true, d10, 2.25f,
              [](const TGeo& g) { return g.Dash(d10, 1) + 0.25f * (g.X(q11) - g.Dash(d10, 1)); }},
        TCase{"dotted half, second beat", 2, 1.5f, Exactly, true, d10, 1.5f,
              [](const TGeo& g) { return (g.Dash(d10, 0) + g.Dash(d10, 1)) / 2.0f; }},
        TCase{"dotted half, on the second dash", 2, 2.9f, ipmJump_EveryNoteAndRightLine, false, d10, 2.9f,
              [](const TGeo& g) { return g.Dash(d10, 1); }},
        // Averaged over the measure: to the next measure's first note, or at a line end to the
        // right edge of the measure's last symbol.
        TCase{"average measure", 0, 2.0f, ipmSmooth_AverageMeasure, false, h1, 1.0f,
              [](const TGeo& g) { return g.Left(q0) + (g.Left(e4) - g.Left(q0)) * 0.5f; }},
        TCase{"average measure at the line end", 2, 1.0f, ipmSmooth_AverageMeasure, false, d10, 1.0f,
              [](const TGeo& g) { return g.Left(d10) + (g.Right(bar12) - g.Left(d10)) * 0.25f; }},
        // Averaged over the beat: from the note on the beat before to the next one on a beat.
        TCase{"average beat across an off-beat note", 1, 1.25f, ipmSmooth_AverageBeat, false, q5, 0.0f,
              [](const TGeo& g) { return g.Left(e4) + (g.Left(q7) - g.Left(e4)) * 1.25f / 2.0f; }},
        TCase{"average beat in the last beat", 1, 3.5f, ipmSmooth_AverageBeat, false, q8, 0.0f,
              [](const TGeo& g) { return g.Left(q8) + (g.Left(d10) - g.Left(q8)) * 0.5f; }},
        TCase{"negative beat", 0, -0.5f, Exactly, false, -1, 0.0f, [](const TGeo&) { return 0.0f; }},
        TCase{"measure out of range", 3, 0.0f, Exactly, false, -1, 0.0f, [](const TGeo&) { return 0.0f; }},
        TCase{"negative measure", -1, 0.0f, Exactly, false, -1, 0.0f, [](const TGeo&) { return 0.0f; }}),
    [](const ::testing::TestParamInfo<TCase>& AInfo) {
        std::string s = AInfo.param.Name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

// The indicator never runs backwards inside a note, even where the note is narrower than the
// gap before the beat would be.
TEST(BeatPosToXMonotonicTest, NarrowNoteBeforeTheBeat)
{
    TDoc d(QString::fromLatin1(cVoice));
    TZvk4SimpleBuffer& M = *d.Model;
    M.Basic_GetSymbol(q0)->SetAWCoef(0.3f);
    const TrecIndicatorPos Exact = Mode(ipmSmooth_Exactly);
    int Note = -1;
    float Within = 0.0f;
    float Prev = M.GetPagePosXFromBeatPos(0, 0.0f, Note, Within, false, Exact);
    for (float p = 0.05f; p < 1.0f; p += 0.05f)
    {
        const float x = M.GetPagePosXFromBeatPos(0, p, Note, Within, false, Exact);
        ASSERT_EQ(Note, q0);
        EXPECT_GE(x, Prev - 0.0001f) << p;
        EXPECT_LE(x, M.Basic_GetSymbol(q0)->Pos().X + M.Basic_GetSymbol(q0)->AW() + 0.0001f) << p;
        Prev = x;
    }
}

// --- several parts ------------------------------------------------------------------------------

// Part 1 holds a half note and two quarters, part 2 the eighths and the off-beat quarter.
struct TTwoParts : TDoc
{
    TTwoParts()
        : TDoc(QStringLiteral("5- 3 4 | $\r1_ 2 3_ 4 5 | $"), QStringLiteral("{1=C,4/4}"),
               QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []"))
    {
    }
};

TEST(BeatPosToXPartsTest, FurthestPlayingPointWins)
{
    TTwoParts d;
    const TZvk4SimpleBuffer& M = *d.Model;
    const QList<int> Measures = M.System_GetMeasureArray_FromSystemMeasure(0);
    ASSERT_EQ(Measures.size(), 2);
    const int Part2Note2 = M.Measure_GetFirstNote(Measures[1]) + 1;
    const int Part1Half = M.Measure_GetFirstNote(Measures[0]);
    ASSERT_NEAR(M.GetBeatPosWithinMeasure(Part2Note2), 0.5f, 0.001f);

    struct Case
    {
        const char* Name;
        float Beat;
        int Part; // whose result is expected
        int Note;
    };
    const Case Cases[] = {
        // Part 2's quarter started half a beat in; part 1 is still on its half note's first beat.
        {"later note start", 0.75f, 1, Part2Note2},
        // Part 1's half note has passed a whole beat: 0 + 1 beats against part 2's 0.5.
        {"whole beats inside a long note", 1.25f, 0, Part1Half},
        {"tie goes to the first part", 0.25f, 0, Part1Half},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        for (const bool bNoGap : {false, true})
        {
            int Note = -1;
            const float x =
                M.GetPagePosXFromBeatPos_FromPartIndex(-1, 0, c.Beat, Note, bNoGap, Mode(ipmSmooth_Exactly));
            int Expected = -1;
            float Within = 0.0f;
            const float xPart = M.GetPagePosXFromBeatPos(Measures[c.Part], c.Beat, Expected, Within, bNoGap,
                                                         Mode(ipmSmooth_Exactly));
            EXPECT_EQ(Note, c.Note);
            EXPECT_EQ(Note, Expected);
            EXPECT_FLOAT_EQ(x, xPart);
        }
    }
}

TEST(BeatPosToXPartsTest, OnePartAndItsFallback)
{
    TTwoParts d;
    const TZvk4SimpleBuffer& M = *d.Model;
    const QList<int> Measures = M.System_GetMeasureArray_FromSystemMeasure(0);
    ASSERT_EQ(Measures.size(), 2);
    const TrecIndicatorPos Exact = Mode(ipmSmooth_Exactly);
    for (const int Part : {0, 1, 5})
    {
        SCOPED_TRACE(Part);
        const int Measure = Part < 2 ? Measures[Part] : Measures[0];
        int Note = -1, Expected = -1;
        float Within = 0.0f;
        const float x = M.GetPagePosXFromBeatPos_FromPartIndex(Part, 0, 0.75f, Note, false, Exact);
        EXPECT_FLOAT_EQ(x, M.GetPagePosXFromBeatPos(Measure, 0.75f, Expected, Within, false, Exact));
        EXPECT_EQ(Note, Expected);
    }
    int Note = 7;
    EXPECT_EQ(M.GetPagePosXFromBeatPos_FromPartIndex(-1, 99, 0.5f, Note, false, Exact), 0.0f);
    EXPECT_EQ(Note, -1);
}

// --- the beat unit ----------------------------------------------------------------------------------

TEST(BeatUnitTest, QuartersPerBeat)
{
    struct Case
    {
        const char* Meter;
        float Unit;
    };
    const Case Cases[] = {{"{1=C,6/8}", 1.5f}, {"{1=C,2/4}", 1.0f}, {"{1=C,12/8}", 1.5f}, {"{1=C,5/8}", 0.5f}};
    for (const Case& c : Cases)
    {
        TDoc d(QStringLiteral("1 2 3 | $"), QString::fromLatin1(c.Meter));
        EXPECT_FLOAT_EQ(d.Model->GetUCDV_4th(0), c.Unit) << c.Meter;
    }
    // A line break belongs to no measure.
    TDoc d(QStringLiteral("1 2 3 | $"), QStringLiteral("{1=C,6/8}"));
    const int Return = d.Model->Basic_GetLast();
    ASSERT_TRUE(d.Model->Basic_IsReturn(Return));
    ASSERT_LT(d.Model->GetMeasureIndexFromBasicIndex(Return), 0);
    EXPECT_FLOAT_EQ(d.Model->GetUCDV_4th(Return), 1.0f);
}

} // namespace
