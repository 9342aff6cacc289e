/*
 * Checks two kinds of attachment: hairpins, whose shape is computed from length and options, and
 * marks, which take glyph and transform from a shared static table. Hairpin and Mark build the
 * records, which are tested directly through bounds, paths and text, and then wrapped in symbols
 * for drawing and the style setters. Hairpin height depends on the global DynamicSize option, so
 * tests set it before measuring. The table does not follow its option by itself: it changes when
 * Init or Update_HuanQi is called, which is why the fixture rebuilds it around each test.
 */
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/TZvk4SymbolAttachDynamic.h"
#include "symbols/TZvk4SymbolAttachOften.h"
#include "tests/symbols/FigureTestSupport.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace figure_test;

namespace {

class AttachDynamicOftenTest : public FigureTest
{
protected:
    // The base set-up runs first and the table is filled after it, so Init sees the state the base
    // class has prepared.
    void SetUp() override
    {
        FigureTest::SetUp();
        TZvk4AttachmentsGroupItemArray_Often::Init();
    }
    // The table is static and outlives the test, so a row switched by one test would otherwise
    // still be there for the next user of the table in this process. It is rebuilt after the base
    // class has finished its own clean-up.
    void TearDown() override
    {
        FigureTest::TearDown();
        TZvk4AttachmentsGroupItemArray_Often::Init();
    }
    // The last argument of Initialize is fixed to false; a test that needs bOcupy sets it on the
    // record or through SetOcupy.
    static TrecZvk4SymbolAttachDynamic Hairpin(float ALength, bool bJianRuo = false, bool bPartial = false)
    {
        TrecZvk4SymbolAttachDynamic r;
        r.Initialize(ALength, bJianRuo, bPartial, false);
        return r;
    }
    static TrecZvk4SymbolAttachOften Mark(TZvk4AttachmentsGroupItemType_Often AType)
    {
        TrecZvk4SymbolAttachOften r;
        r.Initialize(AType);
        return r;
    }
    // The digit size does not come from the length, so a hairpin of length 1 serves merely as a
    // source for it.
    static TGPSizeF Digit() { return Hairpin(1.0f).GetDigitSize(); }
};

// Every point of every item path, in order.
std::vector<TGPPointF> Points(const TZvk4SymbolPathItems& APathes)
{
    std::vector<TGPPointF> r;
    for (const TrecZvk4SymbolPathItem& item : APathes)
        for (const TGPPointF& p : item.APath->GetPathPoints())
            r.push_back(p);
    return r;
}

// The size check guards the indexing below. ASSERT returns from this helper only, not from the
// calling test, and needs the function to return void.
void ExpectPoints(const std::vector<TGPPointF>& AActual, const std::vector<TGPPointF>& AExpected)
{
    ASSERT_EQ(AActual.size(), AExpected.size());
    for (std::size_t i = 0; i < AActual.size(); ++i)
    {
        EXPECT_NEAR(AActual[i].X, AExpected[i].X, 1e-5f) << "point " << i;
        EXPECT_NEAR(AActual[i].Y, AExpected[i].Y, 1e-5f) << "point " << i;
    }
}

} // namespace

TEST_F(AttachDynamicOftenTest, HairpinHeightFollowsTheSizeOption)
{
    const float H = Digit().Height;
    const float W = Digit().Width;
    // r = sqrt(L / W) = 2.
    const float L = 4.0f * W;
    // Sizes 0 to 2 give a fixed height around 0.5 H, and sizes 3 to 5 a height of r * 0.17 H that
    // grows with the root of the length. Within each group the steps are times 1.3, unchanged and
    // divided by 1.3. With r = 2, size 4 gives 0.34 H. Values outside 0 to 5, here 6 and -1, fall
    // back to the result of size 1.
    const struct
    {
        int Size;
        float Height;
    } Cases[] = {
        {0, 0.5f * H * 1.3f},         {1, 0.5f * H},        {2, 0.5f * H / 1.3f},
        {3, 2.0f * 0.17f * H * 1.3f}, {4, 2.0f * 0.17f * H}, {5, 2.0f * 0.17f * H / 1.3f},
        {6, 0.5f * H},                {-1, 0.5f * H},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << "DynamicSize " << c.Size);
        ApplicationOptions_Current().General.DynamicSize = c.Size;
        const TrecZvk4SymbolAttachDynamic r = Hairpin(L);
        float h = 0.0f;
        float t = 0.0f;
        r.GetHeightAndThickness(L, h, t);
        EXPECT_NEAR(h, c.Height, 1e-5f);
        EXPECT_NEAR(t, 0.07f * H, 1e-6f);
        // The hairpin is centred on its axis, so y = 0 is the middle and the top lies at minus
        // half the height.
        ExpectRectNear(r.GetBounds(), TGPRectF(0.0f, -c.Height / 2.0f, L, c.Height), 1e-5f);
    }
    // The length-dependent sizes give nothing for length 0, still at the origin.
    ApplicationOptions_Current().General.DynamicSize = 3;
    // With length 0 the root is 0 and so is the height. Y is compared with 0 as well, since it
    // comes from half of that height.
    const TGPRectF b = Hairpin(0.0f).GetBounds();
    EXPECT_FLOAT_EQ(b.Y, 0.0f);
    EXPECT_FLOAT_EQ(b.Height, 0.0f);
    EXPECT_FLOAT_EQ(b.Width, 0.0f);
}

TEST_F(AttachDynamicOftenTest, HairpinFormsAndThePartialGap)
{
    const float L = 12.0f;
    const float h = 0.5f * Digit().Height;
    // Points are listed in drawing order. A whole hairpin is one line through its tip: open end,
    // tip, open end. A partial one has no tip and consists of two separate lines, upper then
    // lower, whose narrow ends lie at h/4 above and below the axis, half as far out as the wide
    // ends at h/2.
    const struct
    {
        bool bJianRuo;
        bool bPartial;
        std::size_t Figures;
        std::vector<TGPPointF> Pts;
    } Cases[] = {
        {false, false, 1, {{L, -h / 2}, {0, 0}, {L, h / 2}}},
        {true, false, 1, {{0, -h / 2}, {L, 0}, {0, h / 2}}},
        {false, true, 2, {{0, -h / 4}, {L, -h / 2}, {0, h / 4}, {L, h / 2}}},
        {true, true, 2, {{0, -h / 2}, {L, -h / 4}, {0, h / 2}, {L, h / 4}}},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << "decrescendo " << c.bJianRuo << " partial " << c.bPartial);
        const TZvk4SymbolPathItems pathes = Hairpin(L, c.bJianRuo, c.bPartial).GetPathes();
        // The hairpin is one path item even when it consists of two lines; the check also protects
        // the access to pathes[0].
        ASSERT_EQ(pathes.size(), 1u);
        EXPECT_TRUE(pathes[0].IsStroke());
        EXPECT_NEAR(pathes[0].PenWidth, 0.07f * Digit().Height, 1e-6f);
        ExpectPoints(Points(pathes), c.Pts);
    }

    // Drawn: the whole crescendo closes at its left end, the partial one stays open there by h/2.
    const TGPPointF P(10.0f, 20.0f);
    TZvk4SymbolAttachDynamic Whole(Hairpin(L));
    DrawAlone(Whole, P);
    // At 0.1 from the tip the two arms are still so close together that the stroke covers the
    // axis. In the partial form the same spot is blank and the ink is found at h/4 on either side.
    EXPECT_TRUE(Canvas.IsInked(P.X + 0.1f, P.Y));
    TZvk4SymbolAttachDynamic Part(Hairpin(L, false, true));
    const TGPRectF Ink = DrawAlone(Part, P);
    EXPECT_TRUE(Part.IsRight());
    EXPECT_FALSE(Canvas.IsInked(P.X + 0.1f, P.Y));
    EXPECT_TRUE(Canvas.IsInked(P.X + 0.1f, P.Y - h / 4));
    EXPECT_TRUE(Canvas.IsInked(P.X + 0.1f, P.Y + h / 4));
    // The tolerance is wider than for points, because the stroke's own thickness can reach past
    // the ends of the path.
    EXPECT_NEAR(Ink.X, P.X, 0.2f);
    EXPECT_NEAR(Ink.GetRight(), P.X + L, 0.2f);
}

TEST_F(AttachDynamicOftenTest, HairpinLengthsFromTextAreClamped)
{
    // Size 3 is chosen because its height uses the square root of the length; an unclamped -5 or
    // NaN would spread into the height and from there into the bounds.
    ApplicationOptions_Current().General.DynamicSize = 3;
    const float Bad[] = {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float L : Bad)
    {
        SCOPED_TRACE(testing::Message() << "length " << L);
        const TrecZvk4SymbolAttachDynamic r = Hairpin(L);
        // Both outputs start at 1, so the zeros below show that they are written for a bad length
        // too.
        float h = 1.0f;
        float t = 1.0f;
        r.GetHeightAndThickness(L, h, t);
        EXPECT_EQ(h, 0.0f);
        EXPECT_EQ(t, 0.0f);
        EXPECT_TRUE(r.GetPathes().empty());
        const TGPRectF b = r.GetBounds();
        EXPECT_EQ(b.X, 0.0f);
        EXPECT_EQ(b.Y, 0.0f);
        EXPECT_EQ(b.Width, 0.0f);
        EXPECT_EQ(b.Height, 0.0f);
        // The same record also goes through the symbol's layout, where the width has to stay
        // finite.
        TZvk4SymbolAttachDynamic S(r);
        S.Update(true);
        EXPECT_TRUE(std::isfinite(S.Bounds().Width));
    }
    // A huge but finite length is cut to the maximum, whereas infinity above counts as invalid and
    // gives 0. The height then follows from the cut length, which keeps it small as well.
    const TGPRectF Huge = Hairpin(1e30f).GetBounds();
    EXPECT_FLOAT_EQ(Huge.Width, cZvk4AttachDynamicMaxLength);
    EXPECT_TRUE(std::isfinite(Huge.Height));
    EXPECT_LT(Huge.Height, 100.0f);
}

TEST_F(AttachDynamicOftenTest, HairpinSymbolAndText)
{
    TrecZvk4SymbolAttachDynamic r = Hairpin(15.0f, true, false);
    // The fields are length, decrescendo, partial, bOcupy, colour and automatic colour.
    EXPECT_EQ(r.ToABCText(), QStringLiteral("15.00, True, False, False, $FF000000, True"));
    r.Color = 0xFF12AB34;
    r.bAutoColor = false;
    r.bOcupy = true;
    // 7.125 lies exactly halfway between 7.12 and 7.13 and is stored exactly in binary, so this
    // pins down that the text rounds such a tie up.
    r.Length = 7.125f;
    EXPECT_EQ(r.ToABCText(), QStringLiteral("7.13, True, False, True, $FF12AB34, False"));

    TZvk4SymbolAttachDynamic S(Hairpin(15.0f));
    EXPECT_EQ(S.GetSymbolType(), sbstAttachDynamic);
    EXPECT_TRUE(S.GetOcupy().IsEmpty());
    // The record keeps a single flag for the occupied sides, so setting up and down turns bOcupy
    // on, and GetOcupy reports the pair again from it.
    S.SetOcupy(TZvk4AttachmentsOcupyTypes::UpDown());
    EXPECT_EQ(S.GetOcupy(), TZvk4AttachmentsOcupyTypes::UpDown());
    EXPECT_TRUE(S.Rec().bOcupy);
    TrecZvk4NoteStyleIndex Other;
    Other.Initialize(1, nssGrace);
    // A hairpin does not take part in note style changes: both setters may be called, but the
    // record keeps the index it was created with.
    S.SymbolRec_SetNoteStyleIndex(Other);
    S.SymbolRec_SetSubStyle(nssGrace);
    EXPECT_EQ(S.Rec().NoteStyleIndex, Hairpin(15.0f).NoteStyleIndex);
}

TEST_F(AttachDynamicOftenTest, TheOftenTableRows)
{
    // Expected table contents: type, keyword, glyph name, offset coefficients and scale. The rows
    // must stand in enum order, because the loop below takes the position as the type's value.
    // Keyword and glyph name are separate strings and often differ, as with RenYiYanChang and
    // YanYin, so one cannot be derived from the other.
    const struct
    {
        TZvk4AttachmentsGroupItemType_Often Type;
        const char* Keyword;
        const char16_t* Glyph;
        float X, Y, Sx, Sy;
    } Rows[] = {
        {agitoHuanQi, "HuanQi", u"换气", -1, -0.8f, 1, 1},
        {agitoRepeat_DC, "Repeat-DC", u"反复-DC", 0, 1.8f, 1, 1},
        {agitoRepeat_DS, "Repeat-DS", u"反复-DS", 0, 1.8f, 1, 1},
        {agitoRepeat_Fine, "Repeat-Fine", u"反复-Fine", 0, 1.8f, 1, 1},
        {agitoRepeat_Coda, "Repeat-Coda", u"反复-Coda", 0, -2, 1, 1},
        {agitoRepeat_Segno, "Repeat-Segno", u"反复-Segno", 0, -2, 1, 1},
        {agitoForce_ppp, "Force-ppp", u"力度-ppp", 0, -1.7f, 1, 1},
        {agitoForce_pp, "Force-pp", u"力度-pp", 0, -1.7f, 1, 1},
        {agitoForce_p, "Force-p", u"力度-p", 0, -1.7f, 1, 1},
        {agitoForce_mp, "Force-mp", u"力度-mp", 0, -1.7f, 1, 1},
        {agitoForce_mf, "Force-mf", u"力度-mf", 0, -1.7f, 1, 1},
        {agitoForce_f, "Force-f", u"力度-f", 0, -1.7f, 1, 1},
        {agitoForce_ff, "Force-ff", u"力度-ff", 0, -1.7f, 1, 1},
        {agitoForce_fff, "Force-fff", u"力度-fff", 0, -1.7f, 1, 1},
        {agitoArticulation_DunYin, "DunYin", u"DunYin", 0, -1.7f, 1, 1},
        {agitoArticulation_ZhongYin, "ZhongYin", u"ZhongYin", 0, -1.7f, 1, 1},
        {agitoArticulation_BaoChiYin, "BaoChiYin", u"BaoChiYin", 0, -1.7f, 1, 1},
        {agitoArticulation_YanYin, "RenYiYanChang", u"YanYin", 0, -1.7f, 1, 1},
        {agitoArticulation_BoYin, "BoYin", u"BoYin", 0, -1.7f, 1, 1},
        {agitoArticulation_BoYin_Down, "BoYin-down", u"BoYin-Down", 0, -1.7f, 1, 1},
        {agitoArticulation_ChanYin, "ChanYin", u"ChanYin", 0, -1.7f, 1, 1},
        {agitoAccompStart, "YuanKuoHao-Left", u"左圆括号", -1, 0.2f, 1.3f, 1},
        {agitoAccompEnd, "YuanKuoHao-Right", u"右圆括号", 1, 0.2f, 1.3f, 1},
        {agitoGlideUp_Arrow, "GlideUp-Arc", u"上滑音(箭头)", -0.9f, -0.3f, 1.2f, 1},
        {agitoGlideDown_Arrow, "GlideDown-Arc", u"下滑音(箭头)", 0.9f, -0.3f, 1.2f, 1},
        {agitoGlideUp_Wave, "GlideUp-Wave", u"上滑音(波浪线)", 1, -0.4f, 1, 1},
        {agitoGlideDown_Wave, "GlideDown-Wave", u"下滑音(波浪线)", 1, -0.4f, 1, 1},
        {agitoFineUp, "FineUp", u"微升", -0.9f, 0, 1, 1},
        {agitoFineDown, "FineDown", u"微降", -0.9f, 0, 1, 1},
        {agitoZhenYin, "ZhenYin", u"ZhenYin", 0.8f, 0, 1, 1},
        {agitoWaveVert, "WaveVert", u"Wave_Vert", -0.8f, -1, 1, 1},
        {agitoLineVert, "LineVert", u"Line_Vert", -1, -1, 1, 1},
        {agitoWaveHorz, "WaveHorz", u"Wave_Horz", -0.5f, -2, 1, 1},
        {agitoLineHorz, "LineHorz", u"Line_Horz", -0.5f, -2, 1, 1},
        {agitoRing, "Ring", u"ring", 0, -2, 1, 1},
        {agitoCircle, "Circle", u"Circle", 0, -2, 1, 1},
        {agitoRit, "rit", u"rit.", 0, -2, 1, 1},
        {agitoRepeat_DS1, "DS1", u"反复-DS1", 0, 1.8f, 1, 1},
        {agitoRepeat_DS2, "DS2", u"反复-DS2", 0, 1.8f, 1, 1},
        {agitoRepeat_Segno1, "Segno1", u"反复-Segno1", 0, -2, 1, 1},
        {agitoRepeat_Segno2, "Segno2", u"反复-Segno2", 0, -2, 1, 1},
        {agitoRepeat_DS3, "DS3", u"反复-DS3", 0, 1.8f, 1, 1},
        {agitoRepeat_DS12, "DS12", u"反复-DS12", 0, 1.8f, 1, 1},
        {agitoRepeat_DS13, "DS13", u"反复-DS13", 0, 1.8f, 1, 1},
        {agitoRepeat_DS23, "DS23", u"反复-DS23", 0, 1.8f, 1, 1},
        {agitoRepeat_DS123, "DS123", u"反复-DS123", 0, 1.8f, 1, 1},
        {agitoRepeat_Segno3, "Segno3", u"反复-Segno3", 0, -2, 1, 1},
        {agitoRepeat_Segno12, "Segno12", u"反复-Segno12", 0, -2, 1, 1},
        {agitoRepeat_Segno13, "Segno13", u"反复-Segno13", 0, -2, 1, 1},
        {agitoRepeat_Segno23, "Segno23", u"反复-Segno23", 0, -2, 1, 1},
        {agitoRepeat_Segno123, "Segno123", u"反复-Segno123", 0, -2, 1, 1},
    };
    // The loop runs to the table's count while indexing Rows, so a difference in size has to stop
    // the test before the first access.
    ASSERT_EQ(std::size(Rows), std::size_t(cZvk4AttachmentsGroupItemCount_Often));
    for (int i = 0; i < cZvk4AttachmentsGroupItemCount_Often; ++i)
    {
        const auto& c = Rows[i];
        SCOPED_TRACE(c.Keyword);
        // Ties the enum value to the row number; a type inserted in the middle shows up here for
        // the rows after it.
        EXPECT_EQ(int(c.Type), i);
        const TrecZvk4CoreFontAttachmentsSymbolInfoItem* row = TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(c.Type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TZvk4AttachmentsGroupItemArray_Often::GetKeyword(c.Type), QLatin1String(c.Keyword));
        // The name pointer is checked before GetShortName builds a view from it.
        ASSERT_NE(row->FontInfo.ShortName, nullptr);
        EXPECT_EQ(row->FontInfo.GetShortName(), QStringView(c.Glyph));
        EXPECT_EQ(row->ShortName, QStringView(c.Glyph).toString());
        EXPECT_EQ(row->DetailName, row->FontInfo.GetDetailName().toString());
        EXPECT_FLOAT_EQ(row->OffsetCoef.X, c.X);
        EXPECT_FLOAT_EQ(row->OffsetCoef.Y, c.Y);
        EXPECT_FLOAT_EQ(row->Transform.Sx, c.Sx);
        EXPECT_FLOAT_EQ(row->Transform.Sy, c.Sy);
        // Scale is the one part of the transform that rows use; mirror, italic and rotation stay
        // at their defaults.
        EXPECT_FALSE(row->Transform.bMirror || row->Transform.bItalic || !row->Transform.Rotate.IsDefault());
        EXPECT_TRUE(row->Ocupy.IsEmpty());

        // A new mark takes the row's transform; its glyph fills its bounds when drawn.
        TZvk4SymbolAttachOften S(Mark(c.Type));
        EXPECT_EQ(S.Rec().Transform, row->Transform);
        const TGPPointF P(20.0f, 20.0f);
        const TGPRectF b = S.Bounds();
        EXPECT_GT(b.Width, 0.0f);
        EXPECT_GT(b.Height, 0.0f);
        ExpectRectNear(DrawAlone(S, P), Moved(b, P), 0.25f, "ink");
    }
    // The 51 rows have the values 0 to 50, so 51 is the first one past the end. Such a type gives
    // a null row and an empty keyword, and callers have to test for that.
    EXPECT_EQ(TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(TZvk4AttachmentsGroupItemType_Often(51)), nullptr);
    EXPECT_TRUE(TZvk4AttachmentsGroupItemArray_Often::GetKeyword(TZvk4AttachmentsGroupItemType_Often(200)).isEmpty());
}

TEST_F(AttachDynamicOftenTest, BoldBreathMarkOnlyAfterUpdate)
{
    // Looks the row up again on each call, so the result reflects the table at that moment and not
    // a copy taken earlier.
    const auto Glyph = [] {
        return TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(agitoHuanQi)->FontInfo.GetShortName().toString();
    };
    EXPECT_EQ(Glyph(), QStringLiteral("换气"));
    ApplicationOptions_Current().General.bUseBoldHuanQi = true;
    // Setting the option has no effect on its own; the row keeps the old glyph until Update_HuanQi
    // reads the option.
    EXPECT_EQ(Glyph(), QStringLiteral("换气"));
    TZvk4AttachmentsGroupItemArray_Often::Update_HuanQi();
    EXPECT_EQ(Glyph(), QStringLiteral("换气2"));
    EXPECT_EQ(TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(agitoHuanQi)->ShortName, QStringLiteral("换气2"));
    // A mark created now gets its font information from the updated row.
    EXPECT_EQ(Mark(agitoHuanQi).GetFontInfoPtr()->GetShortName(), u"换气2");
    // Only the breath mark row changes.
    EXPECT_EQ(TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(agitoRepeat_DC)->ShortName, QStringLiteral("反复-DC"));
    EXPECT_FLOAT_EQ(TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(agitoHuanQi)->OffsetCoef.Y, -0.8f);
    // The option has to be cleared before Init, since the last check expects the rebuilt row to
    // hold the regular glyph.
    ApplicationOptions_Current().General.bUseBoldHuanQi = false;
    TZvk4AttachmentsGroupItemArray_Often::Init();
    EXPECT_EQ(Glyph(), QStringLiteral("换气"));
}

TEST_F(AttachDynamicOftenTest, OftenMarkTransformTextAndLines)
{
    TrecZvk4SymbolAttachOften r = Mark(agitoHuanQi);
    // A default transform is written as empty braces and an empty set of sides as empty brackets.
    // With a scale of 1.3 by 1 and the sides up and right, the same places read {1.30, 1.00} and
    // [UR].
    EXPECT_EQ(r.ToABCText(), QStringLiteral("HuanQi, {}, [], $FF000000, True"));
    r = Mark(agitoAccompStart);
    r.Ocupy.Include(atotUp);
    r.Ocupy.Include(atotRight);
    r.Color = 0xFF0000FF;
    r.bAutoColor = false;
    EXPECT_EQ(r.ToABCText(), QStringLiteral("YuanKuoHao-Left, {1.30, 1.00}, [UR], $FF0000FF, False"));

    // The row's scale widens the glyph; AdjustScaleY stretches it the other way.
    TrecZvk4SymbolAttachOften Plain = Mark(agitoAccompStart);
    // Removing the row's scale gives the natural glyph size, the base for the factors 1.3 and 2
    // below.
    Plain.Transform.SetToDefault();
    const TGPRectF b1 = Plain.GetBounds();
    const TGPRectF b13 = Mark(agitoAccompStart).GetBounds();
    EXPECT_NEAR(b13.Width, 1.3f * b1.Width, 1e-4f);
    EXPECT_NEAR(b13.Height, b1.Height, 1e-4f);
    TrecZvk4SymbolAttachOften Tall = Mark(agitoAccompStart);
    // The vertical scale starts at 1, so a factor of 2 doubles the height, while Sx has to keep
    // the row's 1.3.
    Tall.AdjustScaleY(2.0f);
    EXPECT_NEAR(Tall.GetBounds().Height, 2.0f * b1.Height, 1e-4f);
    EXPECT_FLOAT_EQ(Tall.Transform.Sx, 1.3f);

    // Only the straight lines count as line symbols; the waves do not, although they also come in
    // a vertical and a horizontal form. For types that are not lines, bVert just seeds the
    // variable below and is not compared afterwards.
    const struct
    {
        TZvk4AttachmentsGroupItemType_Often Type;
        bool bLine;
        bool bVert;
    } Lines[] = {{agitoLineVert, true, true},
                 {agitoLineHorz, true, false},
                 {agitoWaveVert, false, false},
                 {agitoWaveHorz, false, false},
                 {agitoCircle, false, false}};
    for (const auto& c : Lines)
    {
        SCOPED_TRACE(int(c.Type));
        TZvk4SymbolAttachOften S(Mark(c.Type));
        // Seeded with the opposite of the expected direction, so a line passes only if the call
        // really writes it. Len starts at -1 for the same reason: it must become the long side of
        // the bounds for a line and 0 otherwise.
        bool bVert = !c.bVert;
        float Len = -1.0f;
        EXPECT_EQ(S.IsLineSymbol(bVert, Len), c.bLine);
        const TGPRectF b = S.Bounds();
        if (c.bLine)
        {
            EXPECT_EQ(bVert, c.bVert);
            EXPECT_FLOAT_EQ(Len, c.bVert ? b.Height : b.Width);
            EXPECT_GT(Len, 0.0f);
        }
        else
            EXPECT_EQ(Len, 0.0f);
    }

    TZvk4SymbolAttachOften S(Mark(agitoForce_mf));
    EXPECT_EQ(S.GetSymbolType(), sbstAttachOften);
    S.SetOcupy(TZvk4AttachmentsOcupyTypes::UpDown());
    EXPECT_EQ(S.GetOcupy(), TZvk4AttachmentsOcupyTypes::UpDown());
    // Taken before the style setters, to show that neither they nor the forced update change the
    // layout.
    const TGPRectF Before = S.Bounds();
    TrecZvk4NoteStyleIndex Other;
    Other.Initialize(1, nssGrace);
    S.SymbolRec_SetNoteStyleIndex(Other);
    // All three style setters are tried, and the record must still hold the index of a newly made
    // mark, so a mark keeps its size when a grace style is passed to it.
    S.SymbolRec_SetMainStyle(1);
    S.SymbolRec_SetSubStyle(nssGrace);
    S.Update(true);
    EXPECT_EQ(S.Rec().NoteStyleIndex, Mark(agitoForce_mf).NoteStyleIndex);
    ExpectRectNear(S.Bounds(), Before, 1e-6f);
}
