// The grid and step deltas of the spacing-coefficient edits, with the default grid (a quarter of
// a digit width).

#include "tests/editing/EditDocFixture.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>

namespace
{

// Checks how far, in digit widths, a spacing edit moves a symbol, first as a function of a bare
// position and then through a laid-out document. The parameterised test builds each position as a
// multiple of the current grid step, so its cases do not depend on how large a step is. The model
// test adds the returned deltas to real symbol positions and requires the sums to land on grid
// lines. Both read the step from the global grid setting, and the expected values of the cases
// hold only while its coefficient is 0.25.
struct TGridCase
{
    const char* Name;
    TZvk4InlineChangeAction_AWCoef Action;
    float PosInGridSteps; // x as a multiple of the grid step
    float Expected;       // in digit widths
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the case's name
// instead of its raw bytes.
void PrintTo(const TGridCase& C, std::ostream* AStream)
{
    *AStream << C.Name;
}

class AWCoefGridDeltaTest : public ::testing::TestWithParam<TGridCase>
{
};

TEST_P(AWCoefGridDeltaTest, DeltaAtPosition)
{
    const TGridCase& C = GetParam();
    // The Expected column is worked out for a quarter-width grid, so any other setting must stop
    // the case here.
    ASSERT_FLOAT_EQ(References_Current().GridSizeCoef, 0.25f);
    const float g = GetGridSize();
    ASSERT_GT(g, 0.0f);
    EXPECT_NEAR(GetDelta_ForInlineChangeAction_AWCoef_FromPosX(C.Action, C.PosInGridSteps * g), C.Expected, 1e-4f);
}

// One step is 0.25 widths. From 3.95 the next line is 5, not 4, which is only 0.05 steps away: (5
// - 3.95) * 0.25 = 0.2625. From 4.05 it is also 5, giving 0.95 * 0.25 = 0.2375. From -2.5 it is
// -2, giving 0.125.
INSTANTIATE_TEST_SUITE_P(
    DefaultGrid, AWCoefGridDeltaTest,
    ::testing::Values(TGridCase{"small step up", nicaAWCoef_Increase_Small, 4.3f, 0.05f},
                      TGridCase{"large step up", nicaAWCoef_Increase_Large, 4.3f, 0.25f},
                      TGridCase{"small step down", nicaAWCoef_Decrease_Small, 4.3f, -0.05f},
                      TGridCase{"large step down", nicaAWCoef_Decrease_Large, 4.3f, -0.25f},
                      TGridCase{"next line from between two", nicaAWCoef_SetToNextGrid, 4.5f, 0.125f},
                      TGridCase{"previous line from between two", nicaAWCoef_SetToPrevGrid, 4.5f, -0.125f},
                      TGridCase{"next line from a line goes one further", nicaAWCoef_SetToNextGrid, 4.0f, 0.25f},
                      TGridCase{"previous line from a line goes one further", nicaAWCoef_SetToPrevGrid, 4.0f,
                                -0.25f},
                      TGridCase{"next line from just below a line", nicaAWCoef_SetToNextGrid, 3.95f, 0.2625f},
                      TGridCase{"previous line from just above a line", nicaAWCoef_SetToPrevGrid, 4.05f, -0.2625f},
                      TGridCase{"next line from just above a line", nicaAWCoef_SetToNextGrid, 4.05f, 0.2375f},
                      TGridCase{"next line left of the origin", nicaAWCoef_SetToNextGrid, -2.5f, 0.125f},
                      TGridCase{"no delta for a zoom", nicaAWCoef_Zoom, 4.3f, 0.0f},
                      TGridCase{"no delta for an unlock", nicaAWCoef_Unlock, 4.3f, 0.0f}),
    [](const ::testing::TestParamInfo<TGridCase>& I)
    {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
        // two cases must not differ in punctuation alone.
        std::string s = I.param.Name;
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return s;
    });

TEST(AWCoefGridDeltaModelTest, GridDeltaMovesTheSymbolOntoTheNextLine)
{
    const TEditDoc D({QStringLiteral("1 2_ 3 | 5 6 |")});
    const float g = GetGridSize();
    // Deltas come in digit widths, so this factor turns them into the units of Pos().X.
    const float w = GetNormalDigitSize().Width;
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        const float x = D->Basic_GetSymbol(i)->Pos().X;
        const float next = x + D->_GetDelta_ForInlineChangeAction_AWCoef(i, nicaAWCoef_SetToNextGrid) * w;
        const float prev = x + D->_GetDelta_ForInlineChangeAction_AWCoef(i, nicaAWCoef_SetToPrevGrid) * w;
        EXPECT_NEAR(next / g, std::nearbyint(next / g), 1e-3f);
        EXPECT_NEAR(prev / g, std::nearbyint(prev / g), 1e-3f);
        // A symbol on a line, or nearly on it, has to go to the following one, so no move may be
        // shorter than a tenth of a step.
        EXPECT_GT(next - x, 0.1f * g);
        EXPECT_LT(prev - x, -0.1f * g);
    }
    // An index just past the end or below zero gives exactly 0, even for an action whose delta is
    // otherwise a constant 0.25.
    EXPECT_EQ(D->_GetDelta_ForInlineChangeAction_AWCoef(D->Basic_GetCount(), nicaAWCoef_Increase_Large), 0.0f);
    EXPECT_EQ(D->_GetDelta_ForInlineChangeAction_AWCoef(-1, nicaAWCoef_Increase_Large), 0.0f);
}

} // namespace
