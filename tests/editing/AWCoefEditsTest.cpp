// Spacing-coefficient edits of the voice: lock, unlock, step, set and scale, read back from the
// model compiled from the edited text.

#include "tests/editing/EditDocFixture.h"

#include "symbols/TZvk4InlineChangeAction_AWCoef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

const TrecZvk4SymbolControlOptions_AWCoef& Options(const TEditDoc& D, int i)
{
    return D->Basic_GetSymbol(i)->GetControlOptions()->AWCoef;
}

} // namespace

TEST(AWCoefEditsTest, SingleSymbolChangesReadBackFromTheText)
{
    const TEditDoc D({QStringLiteral("1 2_ 3_ 5 | 6 5 3 2 |")});
    const int Note = 1; // "2_"
    const float c = D->Basic_GetSymbol(Note)->AWCoef();
    ASSERT_GT(c, 0.1f);
    struct Case
    {
        const char* Name;
        TZvk4InlineChangeAction_AWCoef Action;
        float Value;
        float Want; // the locked coefficient read back
    };
    const Case Cases[] = {
        {"set to a value", nicaAWCoef_SetToValue, 2.5f, 2.5f},
        {"zoom", nicaAWCoef_Zoom, 2.0f, 2.0f * c},
        {"delta", nicaAWCoef_Delta, 0.5f, c + 0.5f},
        {"large step up", nicaAWCoef_Increase_Large, 0.0f, c + 0.25f},
        {"small step down", nicaAWCoef_Decrease_Small, 0.0f, c - 0.05f},
        {"never below 0.01", nicaAWCoef_Delta, -100.0f, 0.01f},
        {"a zero value is raised to 0.01, not read as automatic", nicaAWCoef_SetToValue, 0.0f, 0.01f},
    };
    for (const Case& k : Cases)
    {
        SCOPED_TRACE(k.Name);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->CanChangeAWCoef(Note, k.Action, k.Value, Item));
        const TEditDoc E = D.AppliedDoc({Item});
        ASSERT_TRUE(E.Model);
        EXPECT_TRUE(Options(E, Note).AWCoefIsLocked());
        EXPECT_NEAR(Options(E, Note).AWCoef, k.Want, 0.0006f);
        EXPECT_NEAR(E->Basic_GetSymbol(Note)->AWCoef(), k.Want, 0.0006f);
    }
}

TEST(AWCoefEditsTest, LockAndUnlock)
{
    const TEditDoc D({QStringLiteral("1 2{C:1.500} 3 5 |")});
    TrecZvk4ABCTextReplaceItem Item;
    // Locking freezes what the layout used; locking again writes the same value.
    ASSERT_TRUE(D->CanLockAWCoef(0, Item));
    const TEditDoc Locked = D.AppliedDoc({Item});
    EXPECT_NEAR(Options(Locked, 0).AWCoef, D->Basic_GetSymbol(0)->AWCoef(), 0.0006f);
    ASSERT_TRUE(D->CanLockAWCoef(1, Item));
    EXPECT_EQ(D.Applied({Item}), D.Text());
    // Unlocking a locked symbol leaves it automatic; unlocking an automatic one changes no text.
    ASSERT_TRUE(D->CanUnlockAWCoef(1, Item, true));
    const TEditDoc Unlocked = D.AppliedDoc({Item});
    EXPECT_FALSE(Options(Unlocked, 1).AWCoefIsLocked());
    EXPECT_FALSE(Unlocked.Text().contains(QStringLiteral("{C:")));
    ASSERT_TRUE(D->CanUnlockAWCoef(2, Item, true));
    EXPECT_EQ(D.Applied({Item}), D.Text());
    // No symbol, no item.
    EXPECT_FALSE(D->CanLockAWCoef(-1, Item));
    EXPECT_FALSE(D->CanChangeAWCoef(D->Basic_GetCount(), nicaAWCoef_SetToValue, 1.0f, Item));
}

TEST(AWCoefEditsTest, RangeChangesKeepProportions)
{
    const TEditDoc D({QStringLiteral("1 2_ 3_ 5 | 6 5 3 2 |")});
    const TQXRange R = TQXRange::Create2(0, 3);
    const float S = D->_GetAWCoefSum_Range(R);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanChangeAWCoef_Range(R, nicaAWCoef_SetToValue, 2.0f * S, Items));
    const TEditDoc E = D.AppliedDoc(Items);
    for (int i = 0; i <= 3; ++i)
        EXPECT_NEAR(E->Basic_GetSymbol(i)->AWCoef(), 2.0f * D->Basic_GetSymbol(i)->AWCoef(), 0.002f) << i;
    EXPECT_NEAR(E->_GetAWCoefSum_Range(R), 2.0f * S, 0.005f);
    // A delta moves the sum by that much.
    ASSERT_TRUE(D->CanChangeAWCoef_Range(R, nicaAWCoef_Delta, 1.0f, Items));
    EXPECT_NEAR(D.AppliedDoc(Items)->_GetAWCoefSum_Range(R), S + 1.0f, 0.005f);
    // A grid step asked at a line's end has no next symbol to move.
    const int LineEnd = D->Line_GetBasicIndexRange(0).GetEndIndex();
    EXPECT_FALSE(D->CanChangeAWCoef_Range(TQXRange::Create2(0, LineEnd), nicaAWCoef_SetToNextGrid, 0.0f, Items));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_FALSE(D->CanChangeAWCoef_Range(TQXRange::Invalid(), nicaAWCoef_Zoom, 1.1f, Items));
}

TEST(AWCoefEditsTest, NothingThatIsNotANumberReachesTheText)
{
    const TEditDoc D({QStringLiteral("1 2_ 3_ 5 | 6 5 3 2 |")});
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const float Inf = std::numeric_limits<float>::infinity();
    TrecZvk4ABCTextReplaceItem Item;
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(D->CanChangeAWCoef(0, nicaAWCoef_SetToValue, NaN, Item));
    EXPECT_FALSE(D->CanChangeAWCoef(0, nicaAWCoef_Zoom, Inf, Item));
    EXPECT_FALSE(D->CanChangeAWCoef_Range(TQXRange::Create2(0, 3), nicaAWCoef_Zoom, NaN, Items));
    EXPECT_FALSE(D->Layout_AdjustAW_2(TQXRange::Create2(0, 3), Inf, Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(AWCoefEditsTest, ARangeOfNoWidthIsNotSetToAValue)
{
    // Every coefficient locked at the floor: the sum is too small to scale from.
    const TEditDoc D({QStringLiteral("1{C:0.001} 2{C:0.001} 3{C:0.001} 5 |")});
    const TQXRange R = TQXRange::Create2(0, 2);
    ASSERT_LE(D->_GetAWCoefSum_Range(R), 0.01f);
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(D->CanChangeAWCoef_Range_SetValue(R, 6.0f, Items));
    EXPECT_FALSE(D->CanChangeAWCoef_Range(R, nicaAWCoef_Delta, 1.0f, Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(AWCoefEditsTest, AdjustScalesUnlockedOnlyUnlessAskedForAll)
{
    const TEditDoc D({QStringLiteral("1 2{C:1.500} 3 5 |")});
    const TQXRange R = TQXRange::Create2(0, 3);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->Layout_AdjustAW(R, 2.0f, false, Items));
    TEditDoc E = D.AppliedDoc(Items);
    EXPECT_NEAR(Options(E, 1).AWCoef, 1.5f, 1e-4f);
    EXPECT_NEAR(Options(E, 0).AWCoef, 2.0f * D->Basic_GetSymbol(0)->AWCoef(), 0.002f);
    ASSERT_TRUE(D->Layout_AdjustAW_2(R, 2.0f, Items));
    E = D.AppliedDoc(Items);
    EXPECT_NEAR(Options(E, 1).AWCoef, 3.0f, 0.002f);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(Options(E, i).AWCoefIsLocked()) << i;
}
