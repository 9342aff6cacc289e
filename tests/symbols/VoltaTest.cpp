/*
 * Checks volta brackets from their text form to the drawn figure. Label text is split into the
 * visible label, the continue types and a vertical offset, and the label gives the verse numbers.
 * A record with part, length, height and text is turned into path items and bounds, where a filled
 * label comes before the stroked bracket. The attached variant reuses this figure or draws one of
 * the general lines, and has its own record text with escaped commas. The drawing tests depend on
 * the shared font setting and on the option for the old bracket style.
 */
#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "symbols/TZvk4SymbolFangZi.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"
#include "symbols/ZvkABCFieldValues.h"
#include "symbols/ZvkGeneralLines.h"
#include "tests/symbols/FigureTestSupport.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace figure_test;

namespace {

// Adds a fixed label font to the base fixture. The automatic bracket height follows from this
// font's line spacing and the label's ink from its glyphs, so the numbers would move with another
// font.
class VoltaTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        FontUsage_SetFontInfo(fuFangZiText, QStringLiteral("DejaVu Sans"), FontStyleRegular, 3.5f);
    }
    // The height defaults to 0, which stands for the automatic height.
    static TrecZvk4SymbolFangZi Volta(TZvk4LineSymbolContinueStyle AStyle, float ALength, float AHeight = 0.0f,
                                      const QString& AText = QStringLiteral("1."))
    {
        TrecZvk4SymbolFangZi r;
        r.Initialize(AStyle, ALength, AHeight, AText);
        return r;
    }
    static TrecZvk4SymbolAttachFangZi Attached(TZvk4AttachFangZiType AType, TZvk4LineSymbolContinueStyle AStyle,
                                               float ALength, const QString& AText = QStringLiteral("1."))
    {
        TrecZvk4SymbolAttachFangZi r;
        r.SetToDefault(AType, AStyle, true);
        // Length and text are set after SetToDefault, so that it cannot replace them.
        r.Length = ALength;
        r.SetText(AText);
        return r;
    }
};

// Labels are filled and brackets stroked, so the first stroked item is the bracket. An empty
// result means there is none, and the size check in ExpectPoints then fails.
std::vector<TGPPointF> StrokePoints(const TZvk4SymbolPathItems& APathes)
{
    for (const TrecZvk4SymbolPathItem& item : APathes)
        if (item.IsStroke())
            return item.APath->GetPathPoints();
    return {};
}

void ExpectPoints(const std::vector<TGPPointF>& AActual, const std::vector<TGPPointF>& AExpected)
{
    // The sizes must match before the loop, which indexes both vectors by the length of the first.
    ASSERT_EQ(AActual.size(), AExpected.size());
    for (std::size_t i = 0; i < AActual.size(); ++i)
    {
        EXPECT_NEAR(AActual[i].X, AExpected[i].X, 1e-4f) << "point " << i;
        EXPECT_NEAR(AActual[i].Y, AExpected[i].Y, 1e-4f) << "point " << i;
    }
}

// Checks the points as well as the bounds, as a NaN can sit in one and not in the other. With no
// path items the result depends on the bounds alone.
bool AllFinite(const TZvk4SymbolPathItems& APathes, const TGPRectF& ABounds)
{
    for (const TrecZvk4SymbolPathItem& item : APathes)
        for (const TGPPointF& p : item.APath->GetPathPoints())
            if (!std::isfinite(p.X) || !std::isfinite(p.Y))
                return false;
    return std::isfinite(ABounds.X) && std::isfinite(ABounds.Y) && std::isfinite(ABounds.Width)
           && std::isfinite(ABounds.Height);
}

} // namespace

TEST(VoltaTextTest, TextSplitsIntoLabelContinueTypesAndOffset)
{
    // The text before "+" is the label. After it comes an optional letter for both continue types,
    // then the offset. "1.+B0.50" gives "1.", the types of B and 0.5, while "2.+1.5" has no letter
    // and keeps the default types. A tail that is no number gives offset 0.
    const struct
    {
        const char* Text;
        const char* Real;
        TZvk4FangZiContinueType_Left Left;
        TZvk4FangZiContinueType_Right Right;
        float Offset;
    } Cases[] = {
        {"1.+B0.50", "1.", fzctlLineEnd, fzctrOneMeasure, 0.5f},
        {"2.+1.5", "2.", fzctlLineEnd, fzctrLineStart, 1.5f},
        // "M" is no continue letter: it stays in the tail, which then is no number.
        {"1.+M", "1.", fzctlLineEnd, fzctrLineStart, 0.0f},
        {"1.2.+L-2.25", "1.2.", fzctlTwoMeasure, fzctrNone, -2.25f},
        {"3.+G", "3.", fzctlOneMeasure, fzctrTwoMeasure, 0.0f},
        {"1.", "1.", fzctlLineEnd, fzctrLineStart, 0.0f},
        {"+B", "", fzctlLineEnd, fzctrOneMeasure, 0.0f},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const TrecZvk4FangZiTextInfo info = GetInfoFromABCText(QString::fromUtf8(c.Text));
        EXPECT_EQ(info.RealText, QString::fromUtf8(c.Real));
        EXPECT_EQ(info.ContinueType_Left, c.Left);
        EXPECT_EQ(info.ContinueType_Right, c.Right);
        EXPECT_FLOAT_EQ(info.ExtraYOffset, c.Offset);
    }
}

TEST(VoltaTextTest, TextFromInfoDropsBlanksAndCodesTheContinueTypes)
{
    TrecZvk4FangZiTextInfo info;
    info.RealText = QStringLiteral("1. 2.");
    // With default types and no offset no tail is written, and the blank inside the label is
    // dropped.
    EXPECT_EQ(GetABCTextFromInfo(info), QStringLiteral("1.2."));
    info.ContinueType_Left = fzctlTwoMeasure;
    info.ContinueType_Right = fzctrNone;
    // One type that differs from the default is enough to write the whole tail, including a zero
    // offset with two decimals.
    EXPECT_EQ(GetABCTextFromInfo(info), QStringLiteral("1.2.+L0.00"));
    // Only the offset set: the default letter "A" is written with it.
    info.SetToDefault();
    info.ExtraYOffset = -0.5f;
    EXPECT_EQ(GetABCTextFromInfo(info), QStringLiteral("1.+A-0.50"));
    // Written and read again, every part survives.
    for (const char* Text : {"1.+B0.50", "2.+K1.25", "1.2.+L0.00"})
    {
        SCOPED_TRACE(Text);
        const QString s = QString::fromLatin1(Text);
        // The round trip gives back the same string because these samples are already in written
        // form: no blanks and two decimals.
        EXPECT_EQ(GetABCTextFromInfo(GetInfoFromABCText(s)), s);
    }
}

TEST(VoltaTextTest, LabelsNameTheirVerses)
{
    // Numbers between dots come back sorted, so "2.1." gives 1 and 2, and parts that are no number
    // are skipped. Roman numerals need the closing dot: "II" names nothing. A range must rise or
    // stay level and have no dot after it. "0-99" fails as it names 100 verses. The huge ranges
    // must be refused without building the list or overflowing when the ends are subtracted.
    const struct
    {
        const char* Label;
        QList<int> Verses;
    } Cases[] = {
        {"", {}},
        {"1.2.", {1, 2}},
        {"2.1.", {1, 2}},
        {"3", {3}},
        {"1.x.3", {1, 3}},
        {"I.", {1}},
        {"III.", {3}},
        {"\u2161.", {2}},
        {"\u2162.", {3}},
        {"II", {}},
        {"1-3", {1, 2, 3}},
        {"1-3.", {}},
        {"4-2", {}},
        {"5-5", {5}},
        // A range naming more than 99 verses names none.
        {"1-99", [] { QList<int> l; for (int i = 1; i <= 99; ++i) l.append(i); return l; }()},
        {"0-99", {}},
        {"1-2000000000", {}},
        {"-2147483648-2147483647", {}},
        {"1-99999999999", {}},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(GetVerseArrayFromRealText(QString::fromUtf8(c.Label)), c.Verses);
    }
    // The voice record reads the label before "+".
    TrecZvk4SymbolFangZi voice;
    voice.Initialize(lscsFull, 10.0f, 0.0f, QStringLiteral("1.2.+B0.50"));
    EXPECT_EQ(voice.GetVerseArray(), (QList<int>{1, 2}));
}

TEST(VoltaTextTest, KindKeywordEarliestInTheFieldWins)
{
    // The keyword that starts first decides: "LeftLine" is a left volta part, "xLineLeft" a line.
    // In "DashedLine" the longer word starts before "Line". Matching is case-sensitive, so "line"
    // fails. End is the keyword's length less one in each successful row, 3 for "Line" and 12 for
    // "RepeatNoCount".
    const struct
    {
        const char* Field;
        bool Ok;
        TZvk4AttachFangZiType Type;
        TZvk4LineSymbolContinueStyle Part;
        int End;
    } Cases[] = {
        {"Full", true, afztFangZi, lscsFull, 3},
        {"Right", true, afztFangZi, lscsRight, 4},
        {"Line", true, afztLine, lscsFull, 3},
        {"DashedLine", true, afztDashedLine, lscsFull, 9},
        {"WaveLine", true, afztWaveLine, lscsFull, 7},
        {"RepeatNoCount", true, afztRepeatNoCount, lscsFull, 12},
        {"xLineLeft", true, afztLine, lscsFull, 3},
        {"LeftLine", true, afztFangZi, lscsLeft, 3},
        {"line", false, afztFangZi, lscsFull, -1},
        {"Dashed", false, afztFangZi, lscsFull, -1},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Field);
        const QString s = QString::fromLatin1(c.Field);
        // The outputs start with values that differ from the failure results, so the two failing
        // rows prove that the parser resets them to a full volta with end -1.
        TZvk4AttachFangZiType type = afztWaveLine;
        TZvk4LineSymbolContinueStyle part = lscsRight;
        int end = 0;
        ASSERT_EQ(ABC_Scan_ParseFangZiKind(s, TQXRange(0, int(s.size())), type, part, end), c.Ok);
        EXPECT_EQ(type, c.Type);
        EXPECT_EQ(part, c.Part);
        EXPECT_EQ(end, c.End);
    }
}

TEST_F(VoltaTest, HeightIsAutomaticNearZero)
{
    const float automatic = TrecZvk4SymbolFangZi::GetFangZiHeight();
    const TrecZvk4CachedFontInfoItem* info = FontUsage_GetFontInfoPtr(fuFangZiText);
    ASSERT_NE(info, nullptr);
    EXPECT_NEAR(automatic, 0.8f * info->LineSpacing, 1e-5f);
    // Keeps the table meaningful: the automatic height must be clearly larger than 0.02, or a
    // height taken as given could not be told from an automatic one.
    ASSERT_GT(automatic, 0.5f);
    // Heights close to zero on either side, and NaN, mean automatic. The switch lies between 0.009
    // and 0.02, as 0.02 is already drawn as given.
    const struct
    {
        float Height;
        float Drawn;
    } Cases[] = {
        {0.0f, automatic}, {0.005f, automatic}, {-0.009f, automatic},
        {0.02f, 0.02f},    {3.0f, 3.0f},        {std::numeric_limits<float>::quiet_NaN(), automatic},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Height);
        float t = 0.0f;
        float h = 0.0f;
        TGPPointF textOffset;
        TGPRectF bounds;
        Volta(lscsFull, 20.0f, c.Height).GetFangZiParams(t, textOffset, h, bounds);
        EXPECT_NEAR(h, c.Drawn, 1e-6f);
        ExpectRectNear(bounds, TGPRectF(0.0f, 0.0f, 20.0f, c.Drawn), 1e-6f);
        // The line thickness follows the world scale and not the bracket height, so it is the same
        // in every row.
        EXPECT_NEAR(t, 0.07f * CoefToWorld_Y(1.0f), 1e-6f);
        EXPECT_NEAR(textOffset.X, CoefToWorld_X(1.0f), 1e-6f);
        EXPECT_FLOAT_EQ(textOffset.Y, 0.0f);
    }
}

TEST_F(VoltaTest, BracketLinesByPartAndStyle)
{
    const float L = 30.0f;
    const float h = 4.0f;
    // Points run from left to right, with y growing downwards and hooks reaching to h. A right
    // part has its origin at the right corner, so it spans -30 to 0. The old style moves the line
    // to mid-height, h / 2 = 2, but the bounds still cover the full height.
    const struct
    {
        TZvk4LineSymbolContinueStyle Part;
        bool OldStyle;
        bool Label;
        std::vector<TGPPointF> Pts;
        TGPRectF Bounds;
    } Cases[] = {
        {lscsFull, false, true, {{0, h}, {0, 0}, {L, 0}, {L, h}}, {0, 0, L, h}},
        {lscsLeft, false, true, {{0, h}, {0, 0}, {L, 0}}, {0, 0, L, h}},
        {lscsRight, false, false, {{-L, 0}, {0, 0}, {0, h}}, {-L, 0, L, h}},
        {lscsRight, true, false, {{-L, h / 2}, {0, h / 2}, {0, h}}, {-L, 0, L, h}},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << "part " << int(c.Part) << " old style " << c.OldStyle);
        ApplicationOptions_Current().General.bFangZiUseOldStyle = c.OldStyle;
        TGPRectF bounds;
        const TZvk4SymbolPathItems pathes = TZvk4SymbolFangZi::CreatePath_FangZi(Volta(c.Part, L, h), bounds, false);
        // A label adds one filled item in front of the bracket, so front() is the label if there
        // is one and back() is the stroked bracket.
        ASSERT_EQ(pathes.size(), c.Label ? 2u : 1u);
        EXPECT_EQ(pathes.front().IsStroke(), !c.Label);
        EXPECT_NEAR(pathes.back().PenWidth, 0.07f * CoefToWorld_Y(1.0f), 1e-6f);
        ExpectPoints(StrokePoints(pathes), c.Pts);
        ExpectRectNear(bounds, c.Bounds, 1e-6f);
        // Only the bounds when asked for them.
        TGPRectF calc;
        // The bounds-only call returns no items but must fill in the same rectangle, so that
        // measuring and drawing agree.
        EXPECT_TRUE(TZvk4SymbolFangZi::CreatePath_FangZi(Volta(c.Part, L, h), calc, true).empty());
        ExpectRectNear(calc, c.Bounds, 1e-6f);
    }
}

TEST_F(VoltaTest, OldStyleBreaksTheLineAroundTheLabel)
{
    ApplicationOptions_Current().General.bFangZiUseOldStyle = true;
    const float L = 30.0f;
    const float h = 4.0f;
    TGPRectF bounds;
    const TZvk4SymbolPathItems pathes =
        TZvk4SymbolFangZi::CreatePath_FangZi(Volta(lscsFull, L, h, QStringLiteral("12.")), bounds, false);
    ASSERT_EQ(pathes.size(), 2u);
    const TGPRectF label = pathes.front().APath->GetBounds();
    const std::vector<TGPPointF> pts = StrokePoints(pathes);
    // Two extra points compared with the usual four: the line ends at point 2 and resumes at point
    // 3, leaving room for the label between them. The size must be asserted, as the points are
    // indexed below.
    ASSERT_EQ(pts.size(), 6u);
    const float W = CoefToWorld_X(1.0f);
    // The first piece ends 0.8 before the label's offset W, at half of the height 4, which is y =
    // 2.
    ExpectPoints({pts[0], pts[1], pts[2]}, {{0, h}, {0, h / 2}, {W - 0.8f, h / 2}});
    ExpectPoints({pts[4], pts[5]}, {{L, h / 2}, {L, h}});
    // The gap holds the label's ink with 0.8 mm to spare on either side.
    EXPECT_LE(pts[2].X, label.X - 0.8f + 1e-4f);
    EXPECT_GE(pts[3].X, label.GetRight() + 0.8f - 1e-4f);
    // The upper limit keeps the gap tight. The lower limit alone would also accept a line that
    // resumes far to the right of the label.
    EXPECT_LT(pts[3].X, label.GetRight() + 1.5f);
    // The label sits at mid-height.
    EXPECT_NEAR(label.Y + label.Height / 2.0f, h / 2.0f, 0.5f);
    EXPECT_GT(label.X, W - 0.8f);
}

TEST_F(VoltaTest, DrawnPartsAndTheirLabels)
{
    const TGPPointF P(30.0f, 20.0f);
    const float L = 25.0f;
    // The whole volta: a label right of the left hook, both hooks down.
    auto full = TZvk4SymbolFangZi::Create_Full(L, QStringLiteral("1.+B0.50"), 0.0f);
    // The figure is created with height 0, so the automatic height is the one to expect.
    const float h = TrecZvk4SymbolFangZi::GetFangZiHeight();
    const TGPRectF ink = DrawAlone(*full, P);
    // The tolerance leaves room for the pen's thickness and the pixel grid, since the ink is
    // measured on a drawn image.
    ExpectRectNear(ink, TGPRectF(P.X, P.Y, L, h), 0.3f);
    // A sample at 80 % of the height lies well below the top line, so ink here can come from the
    // right hook alone.
    EXPECT_TRUE(Canvas.IsInked(P.X + L, P.Y + h * 0.8f));
    EXPECT_TRUE(full->IsFull());
    EXPECT_EQ(full->Text(), QStringLiteral("1.+B0.50"));
    // Ink inside the bracket, away from the lines, is the label.
    const TGPRectF labelInk = Canvas.InkBox(TGPRectF(P.X + 0.5f, P.Y + 0.5f, L - 1.0f, h));
    EXPECT_FALSE(labelInk.IsEmptyArea());
    EXPECT_NEAR(labelInk.X, P.X + CoefToWorld_X(1.0f), 0.5f);

    // The left part has no right hook.
    auto left = TZvk4SymbolFangZi::Create_Left(L, QStringLiteral("2."), 0.0f);
    DrawAlone(*left, P);
    EXPECT_FALSE(Canvas.IsInked(P.X + L - 0.05f, P.Y + h * 0.8f));
    EXPECT_TRUE(left->IsLeft());

    // The right part lies left of its origin and has no label.
    auto right = TZvk4SymbolFangZi::Create_Right(L, 0.0f);
    const TGPRectF rightInk = DrawAlone(*right, P);
    EXPECT_TRUE(right->IsRight());
    EXPECT_TRUE(right->Text().isEmpty());
    // Bounds are relative to the figure's origin and ink to the canvas. With P.X = 30 and a length
    // of 25 the same span reads -25 to 0 here and 5 to 30 in the ink.
    ExpectRectNear(right->Bounds(), TGPRectF(-L, 0.0f, L, h), 1e-5f);
    ExpectRectNear(rightInk, TGPRectF(P.X - L, P.Y, L, h), 0.3f);
    EXPECT_TRUE(Canvas.InkBox(TGPRectF(P.X - L + 0.5f, P.Y + 0.5f, L - 1.0f, h)).IsEmptyArea());
}

TEST_F(VoltaTest, LabelEscapesAreDecoded)
{
    const TGPPointF P(10.0f, 20.0f);
    TZvk4SymbolFangZi plain(Volta(lscsFull, 30.0f, 0.0f, QStringLiteral("1,2.")));
    const TGPRectF a = DrawAlone(plain, P);
    // Kept as a copy, because the next DrawAlone draws on the same canvas.
    const QImage plainImage = Canvas.Image;
    TZvk4SymbolFangZi escaped(Volta(lscsFull, 30.0f, 0.0f, QStringLiteral("1\\x002C2.")));
    const TGPRectF b = DrawAlone(escaped, P);
    ExpectRectNear(a, b, 1e-6f);
    // Pixel equality shows that the escape is drawn as a comma, where equal bounds alone could
    // come from different glyphs.
    EXPECT_TRUE(plainImage == Canvas.Image);
}

TEST_F(VoltaTest, UnusableLengthsGiveEmptyFigures)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (float L : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -5.0f})
    {
        SCOPED_TRACE(L);
        for (TZvk4LineSymbolContinueStyle part : {lscsFull, lscsRight})
        {
            // Starts out non-empty, so an empty result proves that the call wrote to the rectangle
            // even though it returned no paths.
            TGPRectF bounds(1, 1, 1, 1);
            EXPECT_TRUE(TZvk4SymbolFangZi::CreatePath_FangZi(Volta(part, L), bounds, false).empty());
            EXPECT_TRUE(bounds.IsEmptyArea());
            EXPECT_TRUE(AllFinite({}, bounds));
        }
        for (TZvk4AttachFangZiType type : {afztFangZi, afztRepeatNoCount, afztDashedLine, afztLine, afztWaveLine})
        {
            TZvk4SymbolAttachFangZi s(Attached(type, lscsFull, L));
            // Update builds the figure from the record, so it has to run before the paths and
            // bounds are read.
            s.Update(true);
            EXPECT_TRUE(AllFinite(s.GetSymbolPathes(), s.Bounds())) << "type " << int(type);
            EXPECT_TRUE(s.Bounds().IsEmptyArea()) << "type " << int(type);
        }
    }
    // A huge length is cut; the figure stays finite.
    TGPRectF bounds;
    const TZvk4SymbolPathItems pathes = TZvk4SymbolFangZi::CreatePath_FangZi(Volta(lscsFull, 1e30f), bounds, false);
    // A length that is finite but too large is cut to the maximum instead of being refused, unlike
    // NaN, the infinities and negative values above.
    EXPECT_FLOAT_EQ(bounds.Width, cFangZiMaxLength);
    EXPECT_TRUE(AllFinite(pathes, bounds));
}

TEST_F(VoltaTest, AttachedKindsDrawTheirFigure)
{
    const float L = 20.0f;
    const TGPSizeF digit = Attached(afztLine, lscsFull, L).GetDigitSize();
    // The line kinds draw the general line figure and ignore text and part.
    const struct
    {
        TZvk4AttachFangZiType Type;
        TGPRectF (*Figure)(const TGPSizeF&, float);
    } Lines[] = {
        {afztRepeatNoCount,
         [](const TGPSizeF& D, float A) { PGPGraphicsPath p; TGPRectF b; CreatePath_RepeatNoCount(D, {0, 0}, b, p, true, A); return b; }},
        {afztDashedLine,
         [](const TGPSizeF& D, float A) { PGPGraphicsPath p; TGPRectF b; CreatePath_GeneralLine_Dashed(D, {0, 0}, false, p, true, b, A); return b; }},
        {afztLine,
         [](const TGPSizeF& D, float A) { PGPGraphicsPath p; TGPRectF b; CreatePath_GeneralLine_Solid(D, {0, 0}, false, p, true, b, false, false, A); return b; }},
        {afztWaveLine,
         [](const TGPSizeF& D, float A) { PGPGraphicsPath p; TGPRectF b; CreatePath_GeneralLine_Wave(D, {0, 0}, 0, p, true, b, false, false, false, false, A); return b; }},
    };
    for (const auto& c : Lines)
    {
        SCOPED_TRACE(int(c.Type));
        const TGPRectF expected = c.Figure(digit, L);
        // An empty expected rectangle would match a figure that draws nothing, so the width is
        // checked first.
        ASSERT_GT(expected.Width, 0.0f);
        for (TZvk4LineSymbolContinueStyle part : {lscsFull, lscsRight})
            for (const QString& text : {QStringLiteral("1."), QString()})
            {
                // The same expected bounds serve for full and right parts and for both texts.
                // Unlike a volta's right part, a line still starts at the origin.
                TZvk4SymbolAttachFangZi s(Attached(c.Type, part, L, text));
                s.Update(true);
                ExpectRectNear(s.Bounds(), expected, 1e-5f);
                const TZvk4SymbolPathItems pathes = s.GetSymbolPathes();
                ASSERT_EQ(pathes.size(), 1u);
                EXPECT_FALSE(pathes[0].IsStroke());
            }
    }
    // The volta kind draws the volta with the automatic height; a right part lies left of the origin.
    const float h = TrecZvk4SymbolFangZi::GetFangZiHeight();
    TZvk4SymbolAttachFangZi right(Attached(afztFangZi, lscsRight, L));
    right.Update(true);
    ExpectRectNear(right.Bounds(), TGPRectF(-L, 0.0f, L, h), 1e-5f);
    // The record carries the default text "1.", but a right part draws no label, so the bracket is
    // the single item.
    EXPECT_EQ(right.GetSymbolPathes().size(), 1u);
    TZvk4SymbolAttachFangZi full(Attached(afztFangZi, lscsFull, L, QStringLiteral("1\\x002C2.")));
    const TGPPointF P(10.0f, 20.0f);
    // Three sides of the ink are compared. The bottom is left out because the comma can hang below
    // the hooks.
    const TGPRectF ink = DrawAlone(full, P);
    // The comma of the label may reach below the hooks.
    EXPECT_NEAR(ink.X, P.X, 0.3f);
    EXPECT_NEAR(ink.Y, P.Y, 0.3f);
    EXPECT_NEAR(ink.GetRight(), P.X + L, 0.3f);
    EXPECT_EQ(full.GetSymbolPathes().size(), 2u);
    EXPECT_EQ(full.GetSymbolType(), sbstAttachFangZi);
}

TEST_F(VoltaTest, AttachedColourOccupancyAndLength)
{
    TrecZvk4SymbolAttachFangZi r = Attached(afztFangZi, lscsFull, 20.0f);
    r.bAutoColor = false;
    r.Color = 0xFF112233u;
    TZvk4SymbolAttachFangZi s(r);
    EXPECT_EQ(s.Color(), 0xFF112233u);
    EXPECT_FALSE(s.IsAutoColor());
    // Occupancy starts empty and is set on the symbol.
    EXPECT_TRUE(s.GetOcupy().IsEmpty());
    s.SetOcupy(TZvk4AttachmentsOcupyTypes::UpDown());
    EXPECT_EQ(s.GetOcupy(), TZvk4AttachmentsOcupyTypes::UpDown());
    s.Update(true);
    s.SetLength(12.0f);
    // The first Update laid the figure out at length 20. After SetLength the unforced Update must
    // notice the change and rebuild it, giving a width of 12.
    s.Update(false);
    EXPECT_FLOAT_EQ(s.Bounds().Width, 12.0f);
}

TEST(VoltaRecordTest, ItemTextKeepsCommasInsideTheField)
{
    // The strings are C++ literals, so a doubled backslash is one in the text. A bare comma and a
    // backslash with a comma both become \x002C. Existing escapes are kept as they are, not
    // escaped twice, and so is the unknown one in "a\qb".
    const struct
    {
        const char* Text;
        const char* Written;
    } Cases[] = {
        {"1.", "1."},
        {"1,2.", "1\\x002C2."},
        {"1\\,2.", "1\\x002C2."},
        {"1\\x002C2.", "1\\x002C2."},
        {"\\x0031,", "\\x0031\\x002C"},
        {"a\\qb", "a\\qb"},
        {",", "\\x002C"},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString written = TrecZvk4SymbolAttachFangZi::EscapeCommas(QString::fromLatin1(c.Text));
        EXPECT_EQ(written, QString::fromLatin1(c.Written));
        // Escaping may change the spelling but not the meaning: both forms must decode to the same
        // text.
        EXPECT_EQ(ABC_UnescapeText(written), ABC_UnescapeText(QString::fromLatin1(c.Text)));
        // Commas separate the fields of the record text, so one left in the label would shift the
        // fields after it.
        EXPECT_FALSE(written.contains(QLatin1Char(',')));
    }
    TrecZvk4SymbolAttachFangZi r;
    r.SetToDefault(afztWaveLine, lscsFull, false);
    r.Length = 12.345f;
    r.SetText(QStringLiteral("1,2."));
    r.Color = 0xFFAB00CDu;
    r.bAutoColor = false;
    r.bOcupy = true;
    // The length is rounded to two decimals, 12.345 to 12.35, and the colour is written as eight
    // hexadecimal digits after "$". The label's comma appears in its escaped form.
    EXPECT_EQ(r.ToABCText(), QStringLiteral("WaveLine,12.35,1\\x002C2.,True,False,$FFAB00CD,False"));
    r.FangZiType = afztFangZi;
    r.ContinueStyle = lscsLeft;
    // A volta writes its part as the first field, where a line kind writes the kind. This fits the
    // keywords read by ABC_Scan_ParseFangZiKind, where "Left" alone means the left part of a
    // volta.
    EXPECT_TRUE(r.ToABCText().startsWith(QStringLiteral("Left,")));
}
