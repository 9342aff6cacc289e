// The articulation edits: a note's group grows, loses or changes one articulation, and one key
// steps a note through the common ones. Each result compiles with every voice piece read.

#include "tests/editing/NoteEditCases.h"

#include "symbols/TZvk4SymbolArticulation.h"

namespace
{

// The value is captured by copy, since the returned edit runs only after this function has
// returned. OneItem adapts a call that yields a single replacement to the list form the cases use.
TNoteEdit AddCaret(TZvk4Articulation AValue)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanAddArticulation_Caret(AValue, I); });
}

TNoteEdit AddHighlight(TZvk4Articulation AValue)
{
    // The same shape as the caret form, but the model call works from the highlight, so its cases
    // set one with Highlighted instead of a caret.
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanAddArticulation_Highlight(AValue, I); });
}

TNoteEdit AddCaretOrSelection(TZvk4Articulation AValue, bool bRemoveDuplicate)
{
    // This call fills the list itself, so it needs no OneItem: one selection can change several
    // notes.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    { return D->CanAddArticulation_CaretOrSelection(AValue, AItems, bRemoveDuplicate); };
}

TNoteEdit Toggle()
{
    return OneItem([](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeNote_ToggleArticulation_Caret(I); });
}

// The articulation attach symbol of AKind on basic symbol ANote highlighted, then AEdit.
TNoteEdit OnArticulation(int ANote, TZvk4Articulation AKind, TNoteEdit AEdit)
{
    // The highlight is set when the edit runs, not when the table is built, because the attach
    // index can be looked up only in the compiled document.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        for (int i = 0; i < D->Attach_GetCount(); ++i)
        {
            // The cast gives null for attach symbols of other classes, so the pointer is tested
            // before its kind is read.
            const auto* a = dynamic_cast<const TZvk4SymbolArticulation*>(D->Attach_GetSymbol(i));
            if (a && a->Articulation() == AKind && D->Attach_GetBasicIndex(i) == ANote)
                D->Highlight_SetToAttach(i);
        }
        // EXPECT is used because ASSERT returns without a value and would not compile in a lambda
        // that returns bool. When no symbol matched, the failure is recorded here and the edit
        // still runs.
        EXPECT_TRUE(D->Highlight_IsArticulation());
        return AEdit(D, AItems);
    };
}

// For a removal the highlight decides what goes, not AValue: the case with ChanYin highlighted
// passes mfsaDunYin and still loses ChanYin.
TNoteEdit ChangeOrRemove(TZvk4SymbolEditType AType, TZvk4Articulation AValue)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanChangeOrRemoveArticulation_Highlight(AType, AValue, I); });
}

} // namespace

TEST(ArticulationsTest, AddChangeAndRemove)
{
    // Each case holds a name, the voice text, the edit and the expected text, with nullptr where
    // the edit must be refused. Indices count every basic symbol, barlines included, so in "1 2 3
    // |" the second note is 1 and the barline is 3. Selected takes a first and a last index; a
    // last one below the first is a bare caret, as in (1, 0) or (0, -1), while (0, 3) spans four
    // symbols.
    const TNoteEditCase Cases[] = {
        {"added to a note without one", "1 2 3 |", Selected(1, 0, AddCaret(mfsaZhongYin)), "1 {ZhongYin}2 3 |"},
        {"appended after the ones there", "1 {DunYin}2 3 |", Selected(1, 0, AddCaret(mfsaZhongYin)),
         "1 {DunYin,ZhongYin}2 3 |"},
        {"a second one refused without duplicate removal", "1 {DunYin,ZhongYin}2 3 |",
         Selected(1, 0, AddCaret(mfsaDunYin)), nullptr},
        {"a second one removes it with duplicate removal", "1 {DunYin,ZhongYin}2 3 |",
         Selected(1, 0, AddCaretOrSelection(mfsaDunYin, true)), "1 {ZhongYin}2 3 |"},
        {"the only one removed takes the braces", "1 {DunYin}2 3 |",
         Selected(1, 0, AddCaretOrSelection(mfsaDunYin, true)), "1 2 3 |"},
        {"before the grace notes", "1 {5}2 3 |", Selected(1, 0, AddCaret(mfsaDunYin)), "1 {DunYin}{5}2 3 |"},
        {"after an arc start", "(1 2) 3 |", Selected(0, -1, AddCaret(mfsaBoYin)), "({BoYin}1 2) 3 |"},
        {"a rest takes a fermata", "1 0 3 |", Selected(1, 0, AddCaret(mfsaYanYin)), "1 {YanYin}0 3 |"},
        {"a rest refuses a staccato", "1 0 3 |", Selected(1, 0, AddCaret(mfsaDunYin)), nullptr},
        {"a barline takes none", "1 2 3 |", Selected(3, 2, AddCaret(mfsaDunYin)), nullptr},
        {"the caret form refuses a highlight", "1 2 3 |", Highlighted(1, Selected(1, 0, AddCaret(mfsaDunYin))),
         nullptr},
        {"the highlighted note", "1 2 3 |", Highlighted(2, AddHighlight(mfsaBaoChiYin)), "1 2 {BaoChiYin}3 |"},
        {"a highlighted barline takes none", "1 2 3 |", Highlighted(3, AddHighlight(mfsaBaoChiYin)), nullptr},
        // Each selected note on its own: the one with it loses it, the rest and the barline are passed.
        {"the selection, note by note", "1 {DunYin}2 0 |", Selected(0, 3, AddCaretOrSelection(mfsaDunYin, true)),
         "{DunYin}1 2 0 |"},
        {"nothing in the selection takes it", "0 0 |", Selected(0, 2, AddCaretOrSelection(mfsaDunYin, true)),
         nullptr},
        {"the selection form refuses a highlight", "1 2 3 |",
         Highlighted(2, Selected(0, 1, AddCaretOrSelection(mfsaDunYin, true))), nullptr},
        {"the highlighted one changed in place", "1 {DunYin,ZhongYin,BoYin}2 3 |",
         OnArticulation(1, mfsaZhongYin, ChangeOrRemove(setChange, mfsaYanYin)), "1 {DunYin,YanYin,BoYin}2 3 |"},
        {"the highlighted one removed", "1 {DunYin,ZhongYin}2 3 |",
         OnArticulation(1, mfsaDunYin, ChangeOrRemove(setRemove, mfsaDunYin)), "1 {ZhongYin}2 3 |"},
        {"the highlighted last one removed with its braces", "1 2 {ChanYin}3 |",
         OnArticulation(2, mfsaChanYin, ChangeOrRemove(setRemove, mfsaDunYin)), "1 2 3 |"},
        {"adding is not a change", "1 {DunYin}2 3 |", OnArticulation(1, mfsaDunYin, ChangeOrRemove(setAdd, mfsaBoYin)),
         nullptr},
        {"a highlighted note is no articulation", "1 {DunYin}2 3 |",
         Highlighted(1, ChangeOrRemove(setRemove, mfsaDunYin)), nullptr},
    };
    for (const TNoteEditCase& C : Cases)
        CheckNoteEditCase(C);
}

TEST(ArticulationsTest, TheToggleKeyRunsTheCycleBackToNone)
{
    // The first text is repeated at the end, so the eight entries give seven steps and the last
    // one checks the return to a bare note.
    const QStringList Cycle = {"1 2 3 |",          "1 {BoYin}2 3 |",   "1 {ZhongYin}2 3 |", "1 {DunYin}2 3 |",
                               "1 {BaoChiYin}2 3 |", "1 {YanYin}2 3 |", "1 {ChanYin}2 3 |",  "1 2 3 |"};
    // The bound leaves room for the entry after i, which is the expected result of the step.
    for (int i = 0; i + 1 < Cycle.size(); ++i)
    {
        // The case keeps plain character pointers, so both byte arrays must stay alive in named
        // variables until the check has run.
        const QByteArray From = Cycle[i].toUtf8();
        const QByteArray To = Cycle[i + 1].toUtf8();
        // The starting text also serves as the case name, so a failure shows which step broke.
        // Each step compiles its own text and does not build on the step before.
        CheckNoteEditCase({From.constData(), From.constData(), Selected(1, 0, Toggle()), To.constData()});
    }
}

TEST(ArticulationsTest, TheToggleKeyEndsOtherKindsAndRefusesWhatItCannotStep)
{
    // BoYin2 and DunYin2 are not among the cycle's steps, so the key clears them instead of moving
    // on. A group of two is refused and left as it is.
    const TNoteEditCase Cases[] = {
        {"a lower mordent ends", "1 {BoYin2}2 3 |", Selected(1, 0, Toggle()), "1 2 3 |"},
        {"the second staccato ends", "1 {DunYin2}2 3 |", Selected(1, 0, Toggle()), "1 2 3 |"},
        {"the group goes before the grace notes", "1 {5}2 3 |", Selected(1, 0, Toggle()), "1 {BoYin}{5}2 3 |"},
        {"two articulations stay", "1 {DunYin,ZhongYin}2 3 |", Selected(1, 0, Toggle()), nullptr},
        {"a selection refuses", "1 2 3 |", Selected(0, 1, Toggle()), nullptr},
        {"a barline refuses", "1 2 3 |", Selected(3, 2, Toggle()), nullptr},
    };
    for (const TNoteEditCase& C : Cases)
        CheckNoteEditCase(C);
}
