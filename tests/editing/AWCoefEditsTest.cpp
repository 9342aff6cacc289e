// Spacing-coefficient edits of the voice: lock, unlock, step, set and scale, read back from the
// model compiled from the edited text.

#include "tests/editing/EditDocFixture.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Returns a reference into the model of D, so D has to outlive it. The options pointer is not
// checked, so i must name a symbol that has options.
const TrecZvk4SymbolControlOptions_AWCoef& Options(const TEditDoc& D, int i)
{
    return D->Basic_GetSymbol(i)->GetControlOptions()->AWCoef;
}

} // namespace

TEST(AWCoefEditsTest, SingleSymbolChangesReadBackFromTheText)
{
    // Stays unchanged throughout: each case makes its item from this document and applies it to a
    // new one, so no case builds on another.
    const TEditDoc D({QStringLiteral("1 2_ 3_ 5 | 6 5 3 2 |")});
    const int Note = 1; // "2_"
    const float c = D->Basic_GetSymbol(Note)->AWCoef();
    // Keeps the small step down clear of the floor: with c above 0.1, c - 0.05 is still above 0.05
    // and cannot be clamped to 0.01.
    ASSERT_GT(c, 0.1f);
    struct Case
    {
        const char* Name;
        TZvk4InlineChangeAction_AWCoef Action;
        // Operand of the action: the new value, the factor or the amount to add. The step actions
        // bring their own amount, 0.25 for large and 0.05 for small, and are given 0 here.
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
        // The lock is checked apart from the number, because an automatic symbol can also report a
        // plausible coefficient.
        EXPECT_TRUE(Options(E, Note).AWCoefIsLocked());
        // Coefficients stand in the text with three decimals, so rounding alone can shift one by
        // up to 0.0005; the tolerance is just above that.
        EXPECT_NEAR(Options(E, Note).AWCoef, k.Want, 0.0006f);
        EXPECT_NEAR(E->Basic_GetSymbol(Note)->AWCoef(), k.Want, 0.0006f);
    }
}

TEST(AWCoefEditsTest, LockAndUnlock)
{
    // Symbol 1 is the only one with a coefficient in the text; 0 and 2 are automatic.
    const TEditDoc D({QStringLiteral("1 2{C:1.500} 3 5 |")});
    TrecZvk4ABCTextReplaceItem Item;
    // Locking freezes what the layout used; locking again writes the same value.
    ASSERT_TRUE(D->CanLockAWCoef(0, Item));
    const TEditDoc Locked = D.AppliedDoc({Item});
    EXPECT_NEAR(Options(Locked, 0).AWCoef, D->Basic_GetSymbol(0)->AWCoef(), 0.0006f);
    // Symbol 1 is locked at 1.500 already. The call still succeeds and yields an item, but
    // applying it must reproduce the text exactly.
    ASSERT_TRUE(D->CanLockAWCoef(1, Item));
    EXPECT_EQ(D.Applied({Item}), D.Text());
    // Unlocking a locked symbol leaves it automatic; unlocking an automatic one changes no text.
    ASSERT_TRUE(D->CanUnlockAWCoef(1, Item, true));
    const TEditDoc Unlocked = D.AppliedDoc({Item});
    EXPECT_FALSE(Options(Unlocked, 1).AWCoefIsLocked());
    // The fixture had a single coefficient block, so none may remain once it is unlocked.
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
    // Create2 takes the first and last index, both included, so this covers the four notes 0 to 3.
    // The two-argument constructor takes a start and a length instead.
    const TQXRange R = TQXRange::Create2(0, 3);
    const float S = D->_GetAWCoefSum_Range(R);
    TZvk4ABCTextReplaceItems Items;
    // For a range, the value to set is the sum of its coefficients, not the coefficient of each
    // symbol. Asking for 2 * S therefore has to double every symbol, which keeps their
    // proportions.
    ASSERT_TRUE(D->CanChangeAWCoef_Range(R, nicaAWCoef_SetToValue, 2.0f * S, Items));
    const TEditDoc E = D.AppliedDoc(Items);
    for (int i = 0; i <= 3; ++i)
        EXPECT_NEAR(E->Basic_GetSymbol(i)->AWCoef(), 2.0f * D->Basic_GetSymbol(i)->AWCoef(), 0.002f) << i;
    // Four rounded values can be off by 4 * 0.0005 = 0.002 together, so the sum needs a wider
    // tolerance than a single symbol.
    EXPECT_NEAR(E->_GetAWCoefSum_Range(R), 2.0f * S, 0.005f);
    // A delta moves the sum by that much.
    ASSERT_TRUE(D->CanChangeAWCoef_Range(R, nicaAWCoef_Delta, 1.0f, Items));
    EXPECT_NEAR(D.AppliedDoc(Items)->_GetAWCoefSum_Range(R), S + 1.0f, 0.005f);
    // A grid step asked at a line's end has no next symbol to move.
    const int LineEnd = D->Line_GetBasicIndexRange(0).GetEndIndex();
    EXPECT_FALSE(D->CanChangeAWCoef_Range(TQXRange::Create2(0, LineEnd), nicaAWCoef_SetToNextGrid, 0.0f, Items));
    // Items still held the edits of the delta above, so this also shows that a refused call
    // empties the list it was given.
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_FALSE(D->CanChangeAWCoef_Range(TQXRange::Invalid(), nicaAWCoef_Zoom, 1.1f, Items));
}

TEST(AWCoefEditsTest, NothingThatIsNotANumberReachesTheText)
{
    const TEditDoc D({QStringLiteral("1 2_ 3_ 5 | 6 5 3 2 |")});
    // NaN compares false with every number, so a plain test against the 0.01 floor would let it
    // through; it has to be refused explicitly.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const float Inf = std::numeric_limits<float>::infinity();
    TrecZvk4ABCTextReplaceItem Item;
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(D->CanChangeAWCoef(0, nicaAWCoef_SetToValue, NaN, Item));
    EXPECT_FALSE(D->CanChangeAWCoef(0, nicaAWCoef_Zoom, Inf, Item));
    EXPECT_FALSE(D->CanChangeAWCoef_Range(TQXRange::Create2(0, 3), nicaAWCoef_Zoom, NaN, Items));
    // The layout scaling is a separate entry point from the change actions and has to refuse a
    // non-finite factor as well.
    EXPECT_FALSE(D->Layout_AdjustAW_2(TQXRange::Create2(0, 3), Inf, Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(AWCoefEditsTest, ARangeOfNoWidthIsNotSetToAValue)
{
    // Every coefficient locked at the floor: the sum is too small to scale from.
    const TEditDoc D({QStringLiteral("1{C:0.001} 2{C:0.001} 3{C:0.001} 5 |")});
    const TQXRange R = TQXRange::Create2(0, 2);
    // Three coefficients of 0.001 add up to 0.003. Scaling that to the 6.0 asked for below would
    // take a factor of 2000, so both the set and the delta are refused rather than computed.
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
    // With false, locked symbols keep their value: symbol 1 stays at 1.5 while the automatic ones
    // double and become locked at the result.
    ASSERT_TRUE(D->Layout_AdjustAW(R, 2.0f, false, Items));
    TEditDoc E = D.AppliedDoc(Items);
    EXPECT_NEAR(Options(E, 1).AWCoef, 1.5f, 1e-4f);
    EXPECT_NEAR(Options(E, 0).AWCoef, 2.0f * D->Basic_GetSymbol(0)->AWCoef(), 0.002f);
    // Starts again from D, not from the document scaled above, so the locked symbol goes from 1.5
    // to 3.0.
    ASSERT_TRUE(D->Layout_AdjustAW_2(R, 2.0f, Items));
    E = D.AppliedDoc(Items);
    EXPECT_NEAR(Options(E, 1).AWCoef, 3.0f, 0.002f);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(Options(E, i).AWCoefIsLocked()) << i;
}

// --- lines, the selection and the caret's line ----------------------------------------------------

namespace
{

// One character per symbol of the voice: 'L' locked coefficient, '.' automatic, '-' no options.
QString LockMask(const TEditDoc& D)
{
    QString s;
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        const TrecZvk4SymbolControlOptions* o = D->Basic_GetSymbol(i)->GetControlOptions();
        // The null test comes first because the lock can only be read through existing options.
        s += !o ? QLatin1Char('-') : o->AWCoef.AWCoefIsLocked() ? QLatin1Char('L') : QLatin1Char('.');
    }
    return s;
}

// An empty selection at a symbol is how these tests place the caret. It is state of the model,
// which is why D cannot be const here or in Select.
void SetCaret(TEditDoc& D, int ABasicIndex)
{
    TrecZvk4Selection S;
    S.InitializeToEmpty(ABasicIndex, false);
    D->Selection_Set(S);
}

// Both ends are included: Select(D, 3, 7) takes five symbols.
void Select(TEditDoc& D, int AFirst, int ALast)
{
    D->Selection_Set(TZvk4SimpleBuffer::MakeSelection_FromBasicIndexRange(TQXRange::Create2(AFirst, ALast)));
}

using TLineOp = bool (*)(TEditDoc&, TZvk4ABCTextReplaceItems&);

// One edit and its expected result. Op is a plain function pointer, which works because the
// lambdas capture nothing; an Op may place the caret or selection before it makes the edit.
struct TLineCase
{
    const char* Name;
    QStringList Voice;
    TLineOp Op;
    bool Ok;
    const char* Mask; // after the edit; the input's mask when refused
};

} // namespace

TEST(AWCoefEditsTest, LinesSelectionAndCaretLine)
{
    // Symbols of the two-line fixture: "1 2 3 5 | $" are 0..5, "6 5 3 2 |" are 6..10.
    const QStringList Plain = {QStringLiteral("1 2 3 5 | $"), QStringLiteral("6{C:1.500} 5 3 2 |")};
    // Its mask is "LL..L.L.L..": locks on two notes and the closing barline of the first line, and
    // on two notes of the second. Plain has one lock, at 6, so its mask is "......L....".
    const QStringList Locked = {QStringLiteral("1{C:1.000} 2{C:1.000} 3 5 |{C:1.000} $"),
                                QStringLiteral("6{C:1.500} 5 3{C:1.000} 2 |")};
    // Locking a line leaves out its closing barline and line break, while unlocking a line clears
    // the barline too. That is why the lock cases show dots at 4, 5 and 10, and the unlock cases
    // lose the L at 4. Line ranges are given as start and length, so TQXRange(0, 2) is both lines
    // and TQXRange(0, 1) only the first.
    const TLineCase Cases[] = {
        {"a line is locked but its closing barline", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanLockAWCoef_Line(0, I); }, true, "LLLL..L...."},
        {"the last line, no return", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanLockAWCoef_Line(1, I); }, true, "......LLLL."},
        {"a line range", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanLockAWCoef_LineRange(TQXRange(0, 2), I); },
         true, "LLLL..LLLL."},
        {"no such line", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanLockAWCoef_Line(2, I); }, false, "......L...."},
        {"an empty line", {QStringLiteral("1 2 |{C:1.000} $"), QStringLiteral("$"), QStringLiteral("3 |")},
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanLockAWCoef_Line(1, I); }, false, "..L...."},
        {"a line of one symbol leaves nothing", {QStringLiteral("| $"), QStringLiteral("3 |")},
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanLockAWCoef_Line(0, I); }, false, "...."},
        {"selected lines without a selection: the caret's", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
         {
             // Symbol 7 is in the second line, so that whole line is locked and the first is left
             // alone.
             SetCaret(D, 7);
             TrecZvk4Selection S;
             return D->CanLockAWCoef_SelectedLines(I, S);
         },
         true, "......LLLL."},
        {"selected lines", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
         {
             // The selection straddles the line break. Touching a line is enough to have all of it
             // locked, so symbols 0 to 2 and 8 to 9 are included.
             Select(D, 3, 7);
             TrecZvk4Selection S;
             return D->CanLockAWCoef_SelectedLines(I, S);
         },
         true, "LLLL..LLLL."},
        {"the selection", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
         {
             // Here only the selected symbols 1 and 2 gain a lock; the L at 6 was there before.
             Select(D, 1, 2);
             TrecZvk4Selection S;
             return D->CanLockAWCoef_Selection(I, S);
         },
         true, ".LL...L...."},
        {"no selection to lock", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
         {
             // A caret is an empty selection, and this operation does not fall back to the caret's
             // line as the selected-lines one does.
             SetCaret(D, 1);
             TrecZvk4Selection S;
             return D->CanLockAWCoef_Selection(I, S);
         },
         false, "......L...."},
        {"unlock a line range, its return included", Locked,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanUnlockAWCoef_LineRange(TQXRange(0, 1), I); },
         true, "......L.L.."},
        {"unlock the caret's line", Locked,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
         {
             // Symbol 8 is in the second line, so the locks at 6 and 8 go and those of the first
             // line stay.
             SetCaret(D, 8);
             return D->CanUnlockAWCoef_CaretLine(I);
         },
         true, "LL..L......"},
        {"not the caret's line with a selection", Locked,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
         {
             Select(D, 7, 8);
             return D->CanUnlockAWCoef_CaretLine(I);
         },
         false, "LL..L.L.L.."},
        {"unlock the selected lines", Locked,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
         {
             // Symbols 4 to 6 reach into both lines, so the locks at 0, 1 and 8 are cleared as
             // well although they lie outside the selection.
             Select(D, 4, 6);
             TrecZvk4Selection S;
             return D->CanUnlockAWCoef_SelectedLines(I, S);
         },
         true, "..........."},
        {"unlock the selection", Locked,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
         {
             // Clears the locks at 1, 4 and 6 and nothing beyond the selection, so 0 and 8 stay
             // locked.
             Select(D, 1, 6);
             TrecZvk4Selection S;
             return D->CanUnlockAWCoef_Selection(I, S);
         },
         true, "L.......L.."},
        {"a line's change leaves its closing barline", Plain,
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanChangeAWCoef_Line(1, nicaAWCoef_Zoom, 1.2f, I); },
         true, "......LLLL."},
        {"a line's change of a line without a barline at its end", {QStringLiteral("1 2 3 $"), QStringLiteral("5 |")},
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanChangeAWCoef_Line(0, nicaAWCoef_Delta, 1.0f, I); },
         true, "LLL..."},
    };
    for (const TLineCase& k : Cases)
    {
        SCOPED_TRACE(k.Name);
        // Built anew for each case, because an Op may change the selection of its document.
        TEditDoc D(k.Voice);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_EQ(k.Op(D, Items), k.Ok);
        if (!k.Ok)
        {
            EXPECT_TRUE(Items.isEmpty());
        }
        // Refused cases run through here too: with no items the text is unchanged, so the mask
        // must be that of the input.
        const TEditDoc After = RecompiledClean(D, Items);
        EXPECT_EQ(LockMask(After), QString::fromLatin1(k.Mask));
    }
}

TEST(AWCoefEditsTest, LockedLinesKeepWhatTheLayoutUsed)
{
    const TEditDoc D({QStringLiteral("1 2_ 3_ 5 6 | $"), QStringLiteral("6. 5_ 3 2 |")});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanLockAWCoef_LineRange(TQXRange(0, 2), Items));
    // Rebuilds the layout from the edited text, so the positions compared below come from the
    // written coefficients and not from the old model.
    const TEditDoc After = RecompiledClean(D, Items);
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        // Closing barlines and line breaks are not locked, so only their position is compared. A
        // symbol's place depends on the widths before it, so the position check also covers what
        // the coefficients of its neighbours do to the line.
        if (Options(After, i).AWCoefIsLocked())
        {
            EXPECT_NEAR(Options(After, i).AWCoef, D->Basic_GetSymbol(i)->AWCoef(), 0.0006f);
        }
        EXPECT_NEAR(After->Basic_GetSymbol(i)->Pos().X, D->Basic_GetSymbol(i)->Pos().X, 0.01f);
    }
}

TEST(AWCoefEditsTest, UnlockAndRemoveIndent)
{
    // In the line break's parentheses the first value is the justified flag and the second the
    // indent. The first line has two locks and an indent, the second line one lock that must
    // survive.
    const TEditDoc D({QStringLiteral("1{C:1.500} 2 3 |{C:1.000} $(False,2.00)"), QStringLiteral("5{C:2.000} 6 |")});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanUnlockAWCoefAndRemoveIndent_LineRange(TQXRange(0, 1), Items));
    // Compares the whole text, so it also shows that the line break returns to a bare "$" and that
    // the coefficient in the second line is untouched.
    EXPECT_EQ(RecompiledClean(D, Items).Text(),
              TEditDoc::MakeText({QStringLiteral("1 2 3 | $"), QStringLiteral("5{C:2.000} 6 |")}, {}, {}));
    // There is no line with index 2. The refusal also has to clear the items left by the
    // successful call above.
    EXPECT_FALSE(D->CanUnlockAWCoefAndRemoveIndent_LineRange(TQXRange(2, 1), Items));
    EXPECT_TRUE(Items.isEmpty());
    // From the selection: its lines, and the selection emptied; not with a highlight.
    TEditDoc S({QStringLiteral("1{C:1.500} 2 3 |{C:1.000} $(False,2.00)"), QStringLiteral("5{C:2.000} 6 |")});
    // Neither selected symbol is locked. The locks at 0 and 3 are still removed, because the
    // operation works on the whole line.
    Select(S, 1, 2);
    TrecZvk4Selection NewSelection;
    ASSERT_TRUE(S->CanUnlockAWCoefAndRemoveIndent_SelectedLines(Items, NewSelection));
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(LockMask(RecompiledClean(S, Items)), QStringLiteral(".....L.."));
    // The same document was accepted just above; the highlight is what turns the next two calls
    // into refusals.
    S->Highlight_Set(TrecZvk4Highlight::Create(1, -1, -1));
    EXPECT_FALSE(S->CanUnlockAWCoefAndRemoveIndent_SelectedLines(Items, NewSelection));
    EXPECT_FALSE(S->CanLockAWCoef_SelectedLines(Items, NewSelection));
    EXPECT_TRUE(Items.isEmpty());
    // Nothing locked, no indent: nothing to do, and the last paragraph is given no line break.
    const TEditDoc Plain({QStringLiteral("1 2 | $"), QStringLiteral("3 |")});
    // The combined operation returns false when it finds nothing to change, while removing the
    // indent alone, below, returns true with an empty list. Callers cannot treat the two results
    // alike.
    EXPECT_FALSE(Plain->CanUnlockAWCoefAndRemoveIndent_LineRange(TQXRange(0, 2), Items));
    EXPECT_TRUE(Items.isEmpty());
    ASSERT_TRUE(Plain->CanRemoveParagraphIndent_Range(TQXRange(0, 2), Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(AWCoefEditsTest, SelectionZoomedDownAndUpReturnsToTheStart)
{
    TEditDoc D({QStringLiteral("1 2_ 3_ 5 6 | 1 2 |")});
    Select(D, 0, 4);
    TZvk4ABCTextReplaceItems Items;
    // True makes the selection narrower and false makes it wider, as the comparisons below show.
    ASSERT_TRUE(D->CanChangeAWCoef_Selection(true, Items));
    TEditDoc Smaller = RecompiledClean(D, Items);
    // The recompiled document is a new one, so the selection has to be made again before the
    // second zoom.
    Select(Smaller, 0, 4);
    ASSERT_TRUE(Smaller->CanChangeAWCoef_Selection(false, Items));
    const TEditDoc Back = RecompiledClean(Smaller, Items);
    for (int i = 0; i <= 4; ++i)
    {
        SCOPED_TRACE(i);
        // Demands a real decrease first; otherwise two calls that did nothing would pass as a
        // perfect return to the start.
        EXPECT_LT(Smaller->Basic_GetSymbol(i)->AWCoef(), D->Basic_GetSymbol(i)->AWCoef() - 0.01f);
        EXPECT_NEAR(Back->Basic_GetSymbol(i)->AWCoef(), D->Basic_GetSymbol(i)->AWCoef(), 0.001f);
    }
    SetCaret(D, 1);
    // D still had its selection from the start of the test, so it is replaced by a caret before
    // the refusal is checked.
    EXPECT_FALSE(D->CanChangeAWCoef_Selection(false, Items));
    EXPECT_TRUE(Items.isEmpty());

    // Across lines: the line break between them is given no options, which its text cannot hold.
    TEditDoc Two({QStringLiteral("1 2 3 | $(False,2.00)"), QStringLiteral("5 6 |")});
    // The voice runs 0 to 2 notes, 3 barline, 4 line break, 5 and 6 notes, 7 barline.
    const int Return = 4;
    ASSERT_TRUE(Two->Basic_IsReturn(Return));
    Select(Two, 1, 6);
    ASSERT_TRUE(Two->CanChangeAWCoef_Selection(false, Items));
    // The barline at 3 lies inside the selection and is scaled like a note, unlike in the line
    // operations, which leave out the closing barline. Only the line break at 4 is skipped.
    EXPECT_EQ(LockMask(RecompiledClean(Two, Items)), QStringLiteral(".LLL.LL."));
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(Two->CanChangeAWCoef(Return, nicaAWCoef_SetToValue, 1.0f, Item));
    // The range holds the line break alone, so nothing in it can be scaled and the call is
    // refused.
    EXPECT_FALSE(Two->Layout_AdjustAW_2(TQXRange(Return, 1), 2.0f, Items));
}

TEST(AWCoefEditsTest, LineSnappedToTheGridEndsEverySymbolOnAGridLine)
{
    const TEditDoc D({QStringLiteral("1 2_ 3_ 5. 6_ | 1- 2 3 | $"), QStringLiteral("5 6 |")});
    const float g = GetGridSize();
    // The step is used as a divisor below.
    ASSERT_GT(g, 0.0f);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanLockAWCoefToGrid_Line(0, Items));
    const TEditDoc After = RecompiledClean(D, Items);
    const TQXRange R = After->Line_GetBasicIndexRange(0);
    // The same range before and after allows the symbols to be compared index by index.
    ASSERT_EQ(R, D->Line_GetBasicIndexRange(0));
    // Snapping changes where symbols end, so the first one must still start where it did.
    EXPECT_NEAR(After->Basic_GetSymbol(R.StartIndex)->Pos().X, D->Basic_GetSymbol(R.StartIndex)->Pos().X, 1e-3f);
    // The closing barline and the line break are narrower than half a step: they end where they
    // start, which writes coefficient 0, automatic.
    EXPECT_EQ(LockMask(After).mid(R.StartIndex, R.Length), QStringLiteral("LLLLLLLLL.."));
    int OffGrid = 0;
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* s = After->Basic_GetSymbol(i);
        // Right edge of the symbol counted in grid steps. An edge at 3.01 steps passes the check
        // below, one at 3.3 does not.
        const float q = (s->Pos().X + s->AW()) / g;
        if (Options(After, i).AWCoefIsLocked())
        {
            EXPECT_NEAR(q, std::nearbyint(q), 0.02f) << i;
        }
        // Most symbols were off the grid before.
        const TZvk4Symbol* b = D->Basic_GetSymbol(i);
        const float qb = (b->Pos().X + b->AW()) / g;
        // Adds 1 for each symbol whose edge was more than 0.05 of a step off the grid before the
        // edit.
        OffGrid += std::fabs(qb - std::nearbyint(qb)) > 0.05f;
    }
    // Shows that the snap had work to do. With 11 symbols at least 6 must have been off the grid,
    // so a layout that was aligned by chance cannot satisfy the test.
    EXPECT_GT(OffGrid, R.Length / 2);

    // Not in a justified paragraph, not for the caret's line with a selection.
    TEditDoc J({QStringLiteral("1 2 3 | $(True)"), QStringLiteral("5 6 |")});
    EXPECT_FALSE(J->CanLockAWCoefToGrid_Line(0, Items));
    EXPECT_TRUE(Items.isEmpty());
    TrecZvk4Selection S;
    // The selection reaches from the justified line into the plain one. One justified line is
    // enough to refuse them all.
    Select(J, 2, 6);
    EXPECT_FALSE(J->CanLockAWCoefToGrid_SelectedLines(Items, S));
    Select(J, 1, 2);
    EXPECT_FALSE(J->CanLockAWCoefToGrid_CaretLine(Items));
    // Symbol 6 is in the second line, which is not justified, so the same document now accepts the
    // snap.
    SetCaret(J, 6);
    ASSERT_TRUE(J->CanLockAWCoefToGrid_CaretLine(Items));
    // The closing barline ends where it starts: coefficient 0, automatic.
    EXPECT_EQ(LockMask(RecompiledClean(J, Items)), QStringLiteral(".....LL."));
}

namespace
{

struct TGapCase
{
    const char* Name;
    const char* Voice;
    bool bDot; // the dot's gap, else the dash's of Index
    TZvk4InlineChangeAction_AWCoef Action;
    // Counts the dash gaps from 0; the index equal to the number of dashes means the space after
    // the last one. Dot cases do not use it.
    int Index;
    // When set, the note's total coefficient stays as it is and the change is taken up inside the
    // note; otherwise the total moves by as much as the gap does.
    bool bKeepWidth;
    bool Ok;
    float Want0, Want1, WantAW; // first two gaps and the coefficient read back
};

} // namespace

TEST(AWCoefEditsTest, DotAndDashGaps)
{
    // A total of 2.000, then the list of gaps, the first being the dot's. A large step down would
    // give 0.6 - 0.25 = 0.35, but the gap stops at 0.5, so the total falls by only 0.1 to 1.9.
    const char* Dot = "3.{C:2.000(0.600,0,0,0,0,0,0)} 2 |";
    // Two dashes with gaps of 1.2 each leave 4.0 - 2.4 = 1.6 after the last one. That remainder is
    // not stored; changing it means changing the total.
    const char* Dashes = "1--{C:4.000(1.200,1.200,0,0,0,0,0)} 2 |";
    // A dash gap stops at 1.0: from 1.2 a large step down moves it by 0.2, and the total goes to
    // 3.8. With the width kept, a gap raised to 1.45 takes its 0.25 from the next, 1.2 - 0.25 =
    // 0.95. After the last dash, a total of 3.5 leaves 1.1, which may shrink to 1.0 only, giving
    // 3.4. With the width kept that last space has nothing to give, so the call is refused.
    const TGapCase Cases[] = {
        {"a dot step up moves what follows", Dot, true, nicaAWCoef_Increase_Small, 0, false, true, 0.65f, 0, 2.05f},
        {"a dot stops at half a digit", Dot, true, nicaAWCoef_Decrease_Large, 0, false, true, 0.5f, 0, 1.9f},
        {"a dot moved within the note's width", Dot, true, nicaAWCoef_Decrease_Large, 0, true, true, 0.5f, 0, 2.0f},
        {"no dot", "3 2 |", true, nicaAWCoef_Increase_Small, 0, false, false, 0, 0, 0},
        {"a dash step up", Dashes, false, nicaAWCoef_Increase_Large, 0, false, true, 1.45f, 1.2f, 4.25f},
        {"a dash stops at a digit", Dashes, false, nicaAWCoef_Decrease_Large, 1, false, true, 1.2f, 1.0f, 3.8f},
        {"a dash moved within the width narrows the next gap", Dashes, false, nicaAWCoef_Increase_Large, 0, true,
         true, 1.45f, 0.95f, 4.0f},
        {"the gap after the last dash", Dashes, false, nicaAWCoef_Decrease_Large, 2, false, true, 1.2f, 1.2f, 3.75f},
        {"the gap after the last dash keeps a digit", "1--{C:3.500(1.200,1.200,0,0,0,0,0)} 2 |", false,
         nicaAWCoef_Decrease_Large, 2, false, true, 1.2f, 1.2f, 3.4f},
        {"the gap after the last dash is the width", Dashes, false, nicaAWCoef_Decrease_Large, 2, true, false, 0, 0,
         0},
        {"no dash", "3 2 |", false, nicaAWCoef_Increase_Large, 0, false, false, 0, 0, 0},
        {"no such dash", Dashes, false, nicaAWCoef_Increase_Large, -1, false, false, 0, 0, 0},
    };
    for (const TGapCase& k : Cases)
    {
        SCOPED_TRACE(k.Name);
        const TEditDoc D({QString::fromLatin1(k.Voice)});
        TZvk4ABCTextReplaceItems Items;
        // Both calls address symbol 0 and pass 0.0f as value, since each case is a fixed step.
        const bool Ok = k.bDot ? D->CanAdjustRightDotSpacingCoef(k.Action, 0, 0.0f, k.bKeepWidth, Items)
                               : D->CanAdjustRightlineSpacingCoef(k.Action, 0, k.Index, 0.0f, k.bKeepWidth, Items);
        ASSERT_EQ(Ok, k.Ok);
        if (!Ok)
        {
            EXPECT_TRUE(Items.isEmpty());
            // A refused case has no edited document to read, so its wanted numbers are not used.
            continue;
        }
        const TEditDoc After = RecompiledClean(D, Items);
        const TrecZvk4SymbolControlOptions_AWCoef& o = Options(After, 0);
        EXPECT_NEAR(o.RightLineSpacingCoefArray[0], k.Want0, 0.0006f);
        EXPECT_NEAR(o.RightLineSpacingCoefArray[1], k.Want1, 0.0006f);
        EXPECT_NEAR(o.AWCoef, k.WantAW, 0.0006f);
    }
}

TEST(AWCoefEditsTest, AGapMovedInAJustifiedLineHoldsTheRestOfTheLine)
{
    TEditDoc D({QStringLiteral("3.{C:2.000(0.600,0,0,0,0,0,0)} 2 5 | $(True)"), QStringLiteral("1 |")});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanAdjustRightDotSpacingCoef(nicaAWCoef_Increase_Large, 0, 0.0f, false, Items));
    // Only the first note had a coefficient. The two notes after it are now locked as well, while
    // the barline and line break stay automatic.
    EXPECT_EQ(LockMask(RecompiledClean(D, Items)), QStringLiteral("LLL...."));
    // A dash moved within the note's width holds the line too; one that widens the note does not.
    TEditDoc Dash({QStringLiteral("1-{C:4.000(1.200,1.200,0,0,0,0,0)} 2 5 | $(True)"), QStringLiteral("1 |")});
    ASSERT_TRUE(Dash->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, 0, 0.0f, true, Items));
    EXPECT_EQ(LockMask(RecompiledClean(Dash, Items)), QStringLiteral("LLL...."));
    ASSERT_TRUE(Dash->CanAdjustRightlineSpacingCoef(nicaAWCoef_Increase_Large, 0, 0, 0.0f, false, Items));
    // The L at 0 is the lock the fixture began with, so no other symbol was locked by widening the
    // note.
    EXPECT_EQ(LockMask(RecompiledClean(Dash, Items)), QStringLiteral("L......"));
    SetCaret(Dash, 0);
    // The caret version is stricter than the indexed call above: in a justified paragraph it
    // refuses to widen the note, but still moves a dash inside the width.
    EXPECT_FALSE(Dash->CanAdjustRightlineSpacingCoef_Caret(nicaAWCoef_Increase_Large, 0, 0.0f, false, Items));
    EXPECT_TRUE(Dash->CanAdjustRightlineSpacingCoef_Caret(nicaAWCoef_Increase_Large, 0, 0.0f, true, Items));
    // From the caret: not in a justified paragraph (the dot), nor with a selection.
    SetCaret(D, 0);
    // The indexed call accepted this same dot at the top of the test; the refusal comes from going
    // through the caret.
    EXPECT_FALSE(D->CanAdjustRightDotSpacingCoef_Caret(nicaAWCoef_Increase_Large, 0.0f, false, Items));
    TEditDoc Plain({QStringLiteral("3. 2 5 |")});
    SetCaret(Plain, 0);
    ASSERT_TRUE(Plain->CanAdjustRightDotSpacingCoef_Caret(nicaAWCoef_Increase_Large, 0.0f, false, Items));
    // The paragraph is not justified and the call has just succeeded from the caret, so the
    // selection alone causes this refusal.
    Select(Plain, 0, 1);
    EXPECT_FALSE(Plain->CanAdjustRightDotSpacingCoef_Caret(nicaAWCoef_Increase_Large, 0.0f, false, Items));
}

TEST(AWCoefEditsTest, ValuesBeyondAFloatAreRefused)
{
    TEditDoc D({QStringLiteral("1 2 3 | $"), QStringLiteral("5 6 |")});
    const float Huge = 3.0e38f;
    // Set on the compiled symbol and not in the text. The largest float is about 3.4e38, so the
    // value itself is finite, but both ten times it and twice it overflow to infinity.
    D->Basic_GetSymbol(1)->SetAWCoef(Huge);
    TrecZvk4ABCTextReplaceItem Item;
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(D->CanChangeAWCoef(1, nicaAWCoef_Zoom, 10.0f, Item));
    EXPECT_FALSE(D->CanChangeAWCoef(1, nicaAWCoef_Delta, Huge, Item));
    // A position that is not a number gives no coefficient in the line's snap.
    D->Basic_GetSymbol(2)->SetPos(TGPPointF(std::numeric_limits<float>::quiet_NaN(), 0.0f));
    // The line as a whole still succeeds; the symbol without a usable position is passed over
    // instead of failing the edit.
    ASSERT_TRUE(D->CanLockAWCoefToGrid_Line(0, Items));
    const QString Text = D.Applied(Items);
    // The search ignores case, so it finds a non-finite number in whichever spelling it was
    // written.
    EXPECT_FALSE(Text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    EXPECT_FALSE(Text.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    // A zoom that overflows on the huge symbol only: the others are still scaled.
    ASSERT_TRUE(D->CanChangeAWCoef_Range_Zoom(TQXRange::Create2(0, 2), 2.0f, Items));
    // The range has three symbols. Symbol 1 would reach 6.0e38 and gets no item, which leaves
    // those for 0 and 2.
    EXPECT_EQ(Items.size(), 2);
}
