#include "tests/model/ModelDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolNote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Sets the compact arc width for one case and puts the former value back.
class TCompactArcWidth
{
public:
    explicit TCompactArcWidth(bool AValue) : FOld(Option()) { Option() = AValue; }
    ~TCompactArcWidth() { Option() = FOld; }

private:
    static bool& Option() { return ApplicationOptions_Current().General.bCompactArcWidth; }
    bool FOld;
};

// What the arc creation is given for one arc of a built model.
struct TArcPlacement
{
    bool bDone = false;
    bool bWrap = false;
    TZvk4SymbolArcShape Shape = assFlatFill;
    TGPPointF Start;
    TGPPointF End;
    float Length = 0.0f;
};

// Asked as the arc creation asks it: the arcs from AArc on have no symbols yet. A wrapped
// arc's ends are read from its two halves, as made: the barlines it clears settle later.
TArcPlacement Place(TZvk4SimpleBuffer& M, int AArc)
{
    const QList<TrecZvk4ArcInfoItem> Built = M.ArcInfoArray;
    for (int k = AArc; k < M.ArcInfoArray.size(); ++k)
    {
        M.ArcInfoArray[k].AttachIndex_Full = -1;
        M.ArcInfoArray[k].AttachIndex_Left = -1;
        M.ArcInfoArray[k].AttachIndex_Right = -1;
    }
    TArcPlacement p;
    TrecZvk4ArcInfoItem Item = M.ArcInfoArray[AArc];
    p.bDone = M._CalcArcBasicInfo(Item, p.bWrap, p.Shape, p.Start, p.End, p.Length);
    M.ArcInfoArray = Built;
    const TrecZvk4ArcInfoItem& Made = M.ArcInfoArray[AArc];
    if (p.bWrap)
    {
        p.Start = M.Attach_GetOffset(Made.AttachIndex_Left);
        p.End = M.Attach_GetOffset(Made.AttachIndex_Right);
    }
    else
    {
        // what is computed here is what the arc was made from
        EXPECT_NEAR(M.Attach_GetOffset(Made.AttachIndex_Full).X, p.Start.X, 1e-4f);
        EXPECT_NEAR(M.Attach_GetOffset(Made.AttachIndex_Full).Y, p.Start.Y, 1e-4f);
    }
    return p;
}

// The top of the note's digit (and chord), relative to its position.
float NoteTop(TZvk4SimpleBuffer& M, int ABasic)
{
    return dynamic_cast<const TZvk4SymbolNote*>(M.Basic_GetSymbol(ABasic))->BasicBounds().Y;
}

float Underlay()
{
    return DigitHeightToMM(DocOptions_Current().Param_Arc.GapCoefY_Arc_Underlay);
}

float ArcHeight(TZvk4SimpleBuffer& M, int AArc, const TArcPlacement& p)
{
    float Height = 0.0f;
    float Thickness = 0.0f;
    const int s = M.ArcInfoArray[AArc].BasicIndexRange.StartIndex;
    TZvk4SymbolArc::GetArcHeightAndThickness(p.Shape, p.Length, M.Basic_GetSymbol(s)->NoteStyleIndex(), Height,
                                             Thickness);
    return Height;
}

// How the two end heights of a case are judged.
enum TEndHeights
{
    ehNoteTops,            // level, at the higher note top less the underlay gap
    ehClearTheRow,         // level, no lower than the row and the symbol passed over allow
    ehAboveArticulation,   // level, the underlay gap above the start note's articulation
    ehOneDigitAboveStart,  // both at the unforced start height less one digit height
    ehTwoHeights,          // each end its own height
};

} // namespace

TEST(ArcPlacementTest, EndsOfArcsInTheirEdgeCases)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        int Arc;
        bool bCompact;
        float StartX; // in tenths of a digit width
        float EndX;
        bool bShortest; // the length is raised to 0.1
        TEndHeights Heights;
        const char* Unforced; // ehOneDigitAboveStart: the voice without the extra offset
    };
    const TCase Cases[] = {
        {"adjacent notes", "(1 2') 3 4", 0, false, -1, 1, false, ehNoteTops, ""},
        {"adjacent notes, the higher first", "(2' 1) 3 4", 0, false, -1, 1, false, ehNoteTops, ""},
        {"one symbol between", "(1 5'' 3) 4", 0, false, -1, 1, false, ehClearTheRow, ""},
        {"an articulation on the note between", "(1 {DunYin}5'' 3) 4", 0, false, -1, 1, false, ehClearTheRow, ""},
        {"a high note between", "(1 5'''' 3) 4", 0, false, -1, 1, false, ehClearTheRow, ""},
        {"chain, first arc", "(1 (2) 3) 4", 0, false, -1, -1, false, ehNoteTops, ""},
        {"chain, second arc", "(1 (2) 3) 4", 1, false, 1, 1, false, ehNoteTops, ""},
        {"compact chain, first arc", "(1 (2) 3) 4", 0, true, 1, -1, false, ehNoteTops, ""},
        {"compact chain, second arc", "(1 (2) 3) 4", 1, true, 1, -1, false, ehNoteTops, ""},
        {"compact, notes closer than two tenths", "(1{C:0.010} 2) 3 4", 0, true, 1, -1, true, ehNoteTops, ""},
        {"extra offset -1", "{(,-1.00}1 5'' 3) 4", 0, false, -1, 1, false, ehOneDigitAboveStart,
         "(1 5'' 3) 4"},
        // the end note lies left of the start note: the length is raised to 0.1
        {"extra offset -1 over a line end", "1 2 3 {(,-1.00}4 |\r$\r5'') 6 7 |", 0, false, -1, 1, true,
         ehOneDigitAboveStart, "1 2 3 (4 |\r$\r5'') 6 7 |"},
        {"wrapped", "1 2 3 (4 |\r$\r5'') 6 7 |", 0, false, -1, 1, true, ehTwoHeights, ""},
        {"articulation under the start note", "({ZhongYin}1 2) 3 4", 0, false, -1, 1, false, ehAboveArticulation,
         ""},
    };
    const float Tenth = CoefToWorld_X(0.1f);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TCompactArcWidth Compact(c.bCompact);
        TDocModel m(QString::fromLatin1(c.Voice));
        ASSERT_FALSE(m->BuildFailed()) << m->BuildError().toStdString();
        ASSERT_LT(c.Arc, m->ArcInfoArray.size());
        const TrecZvk4ArcInfoItem& Item = m->ArcInfoArray[c.Arc];
        const int s = Item.BasicIndexRange.StartIndex;
        const int e = Item.BasicIndexRange.GetEndIndex();
        const TArcPlacement p = Place(*m, c.Arc);
        ASSERT_TRUE(p.bDone);

        EXPECT_NEAR(p.Start.X, c.StartX * Tenth, 1e-4f);
        EXPECT_NEAR(p.End.X, c.EndX * Tenth, 1e-4f);
        const float Natural = m->Basic_GetSymbol(e)->Pos().X - m->Basic_GetSymbol(s)->Pos().X - p.Start.X + p.End.X;
        if (c.bShortest)
        {
            EXPECT_LT(Natural, 0.1f);
            EXPECT_FLOAT_EQ(p.Length, 0.1f);
        }
        else
            EXPECT_NEAR(p.Length, Natural, 1e-3f);
        // every line break of these voices lies inside the arc
        EXPECT_EQ(p.bWrap, std::strchr(c.Voice, '$') != nullptr);

        const float U = Underlay();
        const float Higher = std::min(NoteTop(*m, s), NoteTop(*m, e)) - U;
        switch (c.Heights)
        {
        case ehNoteTops:
            EXPECT_NEAR(p.Start.Y, Higher, 1e-4f);
            EXPECT_NEAR(p.End.Y, Higher, 1e-4f);
            break;
        case ehClearTheRow:
        {
            // Never lower than the row allows, nor than the symbol between.
            const float G = CoefToWorld_Y(0.25f);
            const float Height = ArcHeight(*m, c.Arc, p);
            const float Passed = std::min(0.0f, m->Basic_GetSymbol(s + 1)->CalcInfo.GetArticulationsTop());
            EXPECT_NEAR(p.Start.Y, std::min(Higher, Passed - G + Height), 1e-4f);
            EXPECT_LE(p.Start.Y, Height - G + 1e-4f);
            EXPECT_EQ(p.Start.Y, p.End.Y);
            break;
        }
        case ehAboveArticulation:
        {
            const float ArticulationTop = m->Basic_GetSymbol(s)->CalcInfo.GetArticulationsTop();
            ASSERT_LT(ArticulationTop, NoteTop(*m, s));
            EXPECT_NEAR(p.Start.Y, ArticulationTop - U, 1e-4f);
            EXPECT_EQ(p.Start.Y, p.End.Y);
            break;
        }
        case ehOneDigitAboveStart:
        {
            TCompactArcWidth Same(c.bCompact);
            TDocModel Plain(QString::fromLatin1(c.Unforced));
            const TArcPlacement q = Place(*Plain, c.Arc);
            const float Digit = m->Basic_GetSymbol(s)->DigitSize().Height;
            EXPECT_NEAR(p.Start.Y, q.Start.Y - Digit, 1e-4f);
            EXPECT_EQ(p.End.Y, p.Start.Y);
            break;
        }
        case ehTwoHeights:
            EXPECT_NE(p.Start.Y, p.End.Y);
            EXPECT_NEAR(p.End.Y, NoteTop(*m, e) - U, 1e-4f); // nothing before it on its line
            break;
        }
    }
}
