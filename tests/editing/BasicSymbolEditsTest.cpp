// Inserting, changing and deleting basic symbols: the new voice text byte for byte, and the
// text compiled again with nothing unread and every arc mark paired.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4ApplicationOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using TEdit = std::function<bool(const TEditDoc&, TZvk4ABCTextReplaceItems&)>;

// An attached arc item at a basic index.
QString ArcAtBasic(int ABasicIndex)
{
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForArc(lscsFull, false);
    Item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return Item.ToABCText();
}

// The text the edit makes of the document; "refused" when it does not apply. The text must
// compile with nothing unread and every arc paired.
QString Edited(const TEditDoc& D, const TEdit& AEdit)
{
    TZvk4ABCTextReplaceItems Items;
    if (!AEdit(D, Items))
        return QStringLiteral("refused");
    const QString Text = D.Applied(Items);
    // An accepted edit whose replacements cannot be applied gets its own word, so it cannot pass
    // for an expected refusal.
    if (Text.isEmpty())
        return QStringLiteral("unappliable");
    const TEditDoc After = TEditDoc::FromText(Text);
    // These are EXPECT checks because gtest's ASSERT macros need a function returning void; the
    // text is still returned and compared after a failure here.
    EXPECT_TRUE(After.VoiceIsClean()) << Text.toStdString();
    EXPECT_EQ(After.HalfArcCount(), 0) << Text.toStdString();
    return Text;
}

QString Doc(const QStringList& AVoice, const QStringList& AAttachments = {})
{
    return TEditDoc::MakeText(AVoice, AAttachments, {});
}

TrecZvk4SymbolReturn ReturnWithIndent(float AIndent)
{
    TrecZvk4SymbolReturn R;
    R.SetToDefault();
    // The indent alone differs from the defaults. Such a return is written with its options behind
    // it, $(False,1.50) for 1.5, while a default one is a bare $.
    R.PrivateOptions.IndentValue = AIndent;
    return R;
}

// One edit on a document built from Voice and Attachments. An empty ExpectedAttachments means that
// the attachments come out as they went in.
struct TCase
{
    const char* Name;
    QStringList Voice;
    TEdit Edit;
    QStringList Expected; // empty: refused
    QStringList Attachments = {};
    QStringList ExpectedAttachments = {};
};

void RunCases(const QList<TCase>& ACases)
{
    for (const TCase& c : ACases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(c.Voice, c.Attachments);
        ASSERT_TRUE(D.VoiceIsClean());
        const QString Expected = c.Expected.isEmpty()
                                     ? QStringLiteral("refused")
                                     : Doc(c.Expected, c.ExpectedAttachments.isEmpty() ? c.Attachments
                                                                                       : c.ExpectedAttachments);
        EXPECT_EQ(Edited(D, c.Edit), Expected);
    }
}

// AIndex is the place the new barline takes; what stood there and behind it moves on by one. An
// index equal to the symbol count appends.
TEdit Barline(int AIndex, TZvk4BarlineStyle AStyle = blsNormal)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanInsertSymbol_Barline(AIndex, AStyle, I); };
}

TEdit Meter(int AIndex, int AFenZi, int AFenMu)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        TrecZvk4Meter M;
        M.Initialize(AFenZi, AFenMu);
        return D->CanInsertSymbol_Meter(AIndex, M, I);
    };
}

TEdit Text(int AIndex, const char* AText)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanInsertSymbol_Text(AIndex, QString::fromUtf8(AText), I); };
}

TEdit Note(int AIndex, int ADigit)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        TrecZvk4Pitch Pitch;
        Pitch.Initialize_ToNormalPitch(TZvk4Digit(ADigit), TZvk4Octave(0), 0);
        TrecZvk4MusicPureNote Note;
        Note.Initialize(Pitch, sd4th);
        // The call gets a pointer to a note that lives on this lambda's stack, so the pointer is
        // good for the length of the call.
        return D->CanInsertSymbol_PureNote(AIndex, &Note, I);
    };
}

TEdit Return(int AIndex)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        TrecZvk4SymbolReturnPrivateOptions O;
        O.SetToDefault();
        return D->CanInsertSymbol_Return(AIndex, O, I);
    };
}

TEdit Delete(int AIndex)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanDeleteBasicSymbol(AIndex, I); };
}

// A line of notes "1 2 3 ..." long enough to pass column 80.
QString LongLine(int ANotes)
{
    // Note i sits at column 2 * i, one digit and one space each, and the line has 2 * ANotes - 1
    // characters. The digits run from 1 to 7 and start again.
    QStringList Notes;
    for (int i = 0; i < ANotes; ++i)
        Notes << QString::number(i % 7 + 1);
    return Notes.join(QLatin1Char(' '));
}

} // namespace

TEST(BasicSymbolEditsTest, InsertingOneSymbol)
{
    const QString Long = LongLine(45); // columns 0 to 88
    // A new note is glued to a note beside it, as in 1 23, while the other symbols are set off by
    // spaces. A barline in place of note 42 would stand at column 84, so it ends its row and
    // mid(84) gives the last three notes for the next one; in place of note 40 it stands at column
    // 80 and the row stays whole. At the end of a voice without a closing return, the new symbol
    // gets its own row with a $.
    RunCases({
        {"barline between two notes", {"1 2 3 4 $"}, Barline(2), {"1 2 | 3 4 $"}},
        {"barline in front of the arc starts of a note", {"1 (2 3) $"}, Barline(1), {"1 | (2 3) $"}},
        {"barline between a note and a barline", {"1 2 | 3 $"}, Barline(2, blsRepeatEnd), {"1 2 :| | 3 $"}},
        {"meter between two notes", {"1 2 3 4 $"}, Meter(2, 3, 4), {"1 2 3/4 3 4 $"}},
        {"text at the start of a row after a return", {"1 2 $", "| 3 $"}, Text(3, "x"),
         {"1 2 $", "\"x\" | 3 $"}},
        {"text in front of the first symbol", {"| 1 $"}, Text(0, "x"), {"\"x\" | 1 $"}},
        {"note before a note", {"1 3 $"}, Note(1, 2), {"1 23 $"}},
        {"note after a note, before a barline", {"1 | $"}, Note(1, 2), {"12 | $"}},
        {"note in front of the first symbol", {"| 1 $"}, Note(0, 5), {"5 | 1 $"}},
        {"empty score", {""}, Barline(0), {" | $", ""}},
        {"note at the document end", {"1 2"}, Note(2, 3), {"1 2", " 3 $ "}},
        {"document end", {"1 2"}, Barline(2), {"1 2", " | $ "}},
        {"return between notes", {"1 2 3 4 $"}, Return(2), {"1 2 $", "3 4 $"}},
        {"barline past column 80 breaks its row", {Long + " $"}, Barline(42),
         {LongLine(42) + " |", LongLine(45).mid(84) + " $"}},
        {"barline at column 80 does not", {Long + " $"}, Barline(40),
         {LongLine(40) + " | " + LongLine(45).mid(80) + " $"}},
        {"attachments from the new symbol on move", {"1 2 3 4 $"}, Barline(2), {"1 2 | 3 4 $"},
         {ArcAtBasic(1), ArcAtBasic(2), ArcAtBasic(3)}, {ArcAtBasic(1), ArcAtBasic(3), ArcAtBasic(4)}},
        {"bad index", {"1 2 $"}, Barline(-1), {}},
    });
}

TEST(BasicSymbolEditsTest, ChangingAndRemovingOneSymbol)
{
    // setChange needs a return at AIndex; on another kind of symbol, such as the note at index 1
    // below, the edit is refused.
    const auto Change = [](int AIndex, TrecZvk4SymbolReturn AValue) -> TEdit
    { return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanEditSymbol_Return(setChange, AIndex, AValue, I); }; };
    const auto Remove = [](int AIndex) -> TEdit
    {
        return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I)
        {
            // The call takes a meter value even for a removal, so a default one is filled in. The
            // symbol to go is given by AIndex and has to be a meter: index 4 is the 3/4, index 3
            // the barline before it.
            TrecZvk4SymbolMeter M;
            M.SetToDefault();
            return D->CanEditSymbol_Meter(setRemove, AIndex, M, I);
        };
    };
    const auto AddReturn = [](int AIndex) -> TEdit
    { return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanEditSymbol_Return(setAdd, AIndex, ReturnWithIndent(2.0f), I); }; };
    RunCases({
        {"return options", {"1 2 $", "3 $"}, Change(2, ReturnWithIndent(1.5f)), {"1 2 $(False,1.50)", "3 $"}},
        {"return refused on a note", {"1 2 $"}, Change(1, ReturnWithIndent(1.5f)), {}},
        {"meter removed", {"2/4 1 2 | 3/4 3 4 5 $"}, Remove(4), {"2/4 1 2 | 3 4 5 $"}},
        {"meter removal refused on a barline", {"2/4 1 2 | 3 $"}, Remove(3), {}},
        {"return added with its options", {"1 2 3 $"}, AddReturn(2), {"1 2 $(False,2.00)", "3 $"}},
    });
}

TEST(BasicSymbolEditsTest, DeletingOneSymbol)
{
    // What belongs to the symbol goes with it: the partner mark of a slur, control options, a
    // volta, and the row itself when the return at index 3 was its single symbol. In the last case
    // the arc on 1 goes and leaves an empty entry in the attachments, the arc on 3 moves to 2 and
    // the one on 0 stays.
    RunCases({
        {"note between notes", {"1 2 3 $"}, Delete(1), {"1 3 $"}},
        {"glued note", {"123 $"}, Delete(1), {"13 $"}},
        {"first symbol of a row", {"| 1 2 $"}, Delete(0), {"1 2 $"}},
        {"last symbol before a line break", {"1 2 |", "3 $"}, Delete(2), {"1 2", "3 $"}},
        {"a slur start takes its end", {"(1 2) 3 $"}, Delete(0), {"2 3 $"}},
        {"a slur end takes its start", {"1 (2 3) 4 $"}, Delete(2), {"1 2 4 $"}},
        {"barline with control options and a volta", {"1 |{C:1.20}[1 2 $"}, Delete(1), {"1 2 $"}},
        {"a return that ends an empty line takes its line", {"1 2 $", "$", "3 $"}, Delete(3), {"1 2 $", "3 $"}},
        {"the last return stays", {"1 2 $"}, Delete(2), {}},
        {"past the end", {"1 2 $"}, Delete(3), {}},
        {"attachments of the symbol go, later ones move back", {"1 2 3 4 $"}, Delete(1), {"1 3 4 $"},
         {ArcAtBasic(0), ArcAtBasic(1), ArcAtBasic(3)}, {ArcAtBasic(0), QString(), ArcAtBasic(2)}},
    });
}

TEST(BasicSymbolEditsTest, DeletingAtTheCaretAndTheSelection)
{
    // A caret is a symbol index and a flag for standing right of that symbol. When Expected is
    // empty the edit is refused and NewCaret is not looked at.
    struct TCaretCase
    {
        const char* Name;
        QStringList Voice;
        TrecZvk4CaretPos_Index Caret;
        bool bBackspace;
        QStringList Expected;
        TrecZvk4CaretPos_Index NewCaret;
    };
    // After the 3 goes at the line start, {3, false} puts the caret before the 4, which now has
    // index 3; {2, true} would tie it to the return of the line above. Deleting a return takes its
    // $ but leaves the line break of the text, so the voice keeps two rows. Delete works on the
    // symbol after the caret: from {1, true} that is the closing return at 2, which stays.
    const TCaretCase Cases[] = {
        // Backspace takes the symbol left of the caret; the caret stays right of the one before.
        {"backspace", {"1 2 3 $"}, {1, true}, true, {"1 3 $"}, {0, true}},
        {"backspace at index 0", {"1 2 $"}, {0, true}, true, {"2 $"}, {0, false}},
        // The first symbol of a line: the caret goes before what follows it.
        {"backspace at a line start", {"1 2 $", "3 4 $"}, {3, true}, true, {"1 2 $", "4 $"}, {3, false}},
        {"backspace over a return", {"1 2 $", "3 4 $"}, {2, true}, true, {"1 2", "3 4 $"}, {1, true}},
        {"delete keeps the caret", {"1 2 3 $"}, {0, true}, false, {"1 3 $"}, {0, true}},
        {"delete on the last return", {"1 2 $"}, {1, true}, false, {}, {}},
        {"backspace on the last return", {"1 2 $"}, {2, true}, true, {}, {}},
    };
    for (const TCaretCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D(c.Voice);
        TrecZvk4Selection S;
        S.InitializeToEmpty(c.Caret);
        D->Selection_Set(S);
        TrecZvk4Selection NewSelection;
        // NewSelection is captured by reference because a TEdit has no place for a second output.
        // Edited runs the lambda before it returns, so the reference holds.
        const QString Text = Edited(D, [&](const TEditDoc& A, TZvk4ABCTextReplaceItems& I)
                                    { return A->CanDeleteBasicSymbol_Caret(c.bBackspace, I, NewSelection); });
        if (c.Expected.isEmpty())
        {
            EXPECT_EQ(Text, QStringLiteral("refused"));
            continue;
        }
        EXPECT_EQ(Text, Doc(c.Expected));
        EXPECT_TRUE(NewSelection.IsEmpty());
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, c.NewCaret.BasicIndex);
        EXPECT_EQ(NewSelection.GetCaretPos().bRight, c.NewCaret.bRight);
    }

    // A selection goes whole, with the outer mark of an arc reaching into it; the caret goes
    // to its head. A selection refuses the caret deletion.
    TEditDoc D({QStringLiteral("1 (2 3 4) 5 | 6 $")});
    TrecZvk4Selection S;
    // The ends are given back to front: from right of the 5 to right of the 2, which covers
    // indexes 2 to 4. The closing mark on the 4 is inside, so the opening mark on the 2 goes too
    // although the 2 stays.
    S.Initialize({4, true}, {1, true});
    D->Selection_Set(S);
    TrecZvk4Selection NewSelection;
    EXPECT_EQ(Edited(D, [&](const TEditDoc& A, TZvk4ABCTextReplaceItems& I)
                     { return A->CanDeleteBasicSymbol_Selection(true, I, NewSelection); }),
              Doc({"1 2 | 6 $"}));
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 1);
    EXPECT_TRUE(NewSelection.IsEmpty());
    // Edited works on a document of its own, so D still has its selection here.
    EXPECT_EQ(Edited(D, [&](const TEditDoc& A, TZvk4ABCTextReplaceItems& I)
                     { return A->CanDeleteBasicSymbol_Caret(true, I, NewSelection); }),
              QStringLiteral("refused"));
}

// Barlines and returns deleted together go with their whole text: a barline's control options
// and volta do not stay behind as unreadable text.
TEST(BasicSymbolEditsTest, ArraysOfSymbolsGoWhole)
{
    // Indexes run on over the rows: the first row has barlines at 1 and 3 and its return at 5, the
    // lone $ is 6, and the last row starts at 7. The arc on 2 has one deleted symbol before it and
    // moves to 1; the arc on 8 has three and moves to 5.
    const TEditDoc D({QStringLiteral("1 |{C:1.20}[1 2 | 3 $"), QStringLiteral("$"), QStringLiteral("4 | 5 $")},
                     {ArcAtBasic(2), ArcAtBasic(8)});
    QList<int> Array{6, 1, 3};
    // Starts as true, the opposite of the expected result, so the call has to write it.
    bool bAttached = true;
    TZvk4ABCTextReplaceItems Items;
    D->CanDeleteBasicSymbolArray(Array, bAttached, Items);
    EXPECT_FALSE(bAttached);
    // The call sorts the caller's own list in ascending order, so code that needs the order it
    // passed in must keep a copy.
    EXPECT_EQ(Array, QList<int>({1, 3, 6}));
    const QString Text = D.Applied(Items);
    EXPECT_EQ(Text, Doc({"1 2 3 $", "4 | 5 $"}, {ArcAtBasic(1), ArcAtBasic(5)}));
    const TEditDoc After = TEditDoc::FromText(Text);
    EXPECT_TRUE(After.VoiceIsClean());

    // A symbol with an attachment stops the whole deletion; so does a bad index.
    Array = {1, 2};
    D->CanDeleteBasicSymbolArray(Array, bAttached, Items);
    EXPECT_TRUE(bAttached);
    EXPECT_TRUE(Items.isEmpty());
    Array = {1, 30};
    D->CanDeleteBasicSymbolArray(Array, bAttached, Items);
    // Items is empty after both failures, and the flag tells them apart: false means that no
    // attachment was the cause.
    EXPECT_FALSE(bAttached);
    EXPECT_TRUE(Items.isEmpty());
}

// A closed volta hangs its bracket on the barline in front of its first measure: the barline
// carrying the mark inside a line, where the bracket stops the deletion like any attachment; the
// first symbol of the next line when the mark ends a line, where the marked barline goes whole,
// volta and all, and no bracket is left.
TEST(BasicSymbolEditsTest, BarlinesWithClosedVoltas)
{
    struct TVoltaCase
    {
        const char* Name;
        QStringList Voice;
        int Barline;
        QStringList Expected; // empty: the bracket stops the deletion
    };
    // The last two cases share one voice, whose bracket hangs on the |: at index 3. Deleting the
    // marked barline at 1 takes the mark and the bracket together; deleting the |: itself meets
    // the bracket and is stopped.
    const TVoltaCase Cases[] = {
        {"inside a line", {"1 |{C:1.20}[1. 2 :| 3 |]"}, 1, {}},
        {"ending a line", {"1 |{C:1.20}[1. $", "2 :| 3 |]"}, 1, {"1 $", "2 :| 3 |]"}},
        {"ending a line, the next opening with a barline", {"1 |[1. $", "|: 2 :| 3 |]"}, 1, {"1 $", "|: 2 :| 3 |]"}},
        {"that barline opening the next line", {"1 |[1. $", "|: 2 :| 3 |]"}, 3, {}},
    };
    for (const TVoltaCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(c.Voice);
        // Without a compiled volta at the start, finding none after the deletion would prove
        // nothing.
        ASSERT_EQ(D->FangZiInfoArray.size(), 1);
        QList<int> Array{c.Barline};
        bool bAttached = false;
        TZvk4ABCTextReplaceItems Items;
        D->CanDeleteBasicSymbolArray(Array, bAttached, Items);
        EXPECT_EQ(bAttached, c.Expected.isEmpty());
        if (c.Expected.isEmpty())
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        const QString Text = D.Applied(Items);
        EXPECT_EQ(Text, Doc(c.Expected));
        const TEditDoc After = TEditDoc::FromText(Text);
        EXPECT_TRUE(After.VoiceIsClean());
        EXPECT_TRUE(After->FangZiInfoArray.isEmpty());
    }
}

TEST(BasicSymbolEditsTest, BarlinesAtTheCaret)
{
    // The style cycle, control options and volta kept.
    const QStringList Cycle{"|", "|:", ":|", "|]", "||", "::", ":|:", "|"};
    // Neighbouring entries form a step, seven steps for eight entries, and the | repeated at the
    // end closes the cycle.
    for (int i = 0; i + 1 < Cycle.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The options carry three decimals, the form in which the ControlOptions test sees them
        // written, so the text compares equal whether they are kept or written anew.
        const TEditDoc D({QStringLiteral("1 %1{C:1.200}[1 2 $").arg(Cycle[i])});
        EXPECT_EQ(Edited(D, [](const TEditDoc& A, TZvk4ABCTextReplaceItems& I) { return A->CanToggleBarlineStyle(1, I); }),
                  Doc({QStringLiteral("1 %1{C:1.200}[1 2 $").arg(Cycle[i + 1])}));
    }
    // A hidden barline, written [|], turns into a visible plain one and not into the next style of
    // the cycle.
    const TEditDoc Hidden({QStringLiteral("1 [|] 2 $")});
    EXPECT_EQ(Edited(Hidden, [](const TEditDoc& A, TZvk4ABCTextReplaceItems& I) { return A->CanToggleBarlineStyle(1, I); }),
              Doc({"1 | 2 $"}));
    EXPECT_EQ(Edited(Hidden, [](const TEditDoc& A, TZvk4ABCTextReplaceItems& I) { return A->CanToggleBarlineStyle(0, I); }),
              QStringLiteral("refused"));

    struct TCaretCase
    {
        const char* Name;
        QStringList Voice;
        TrecZvk4CaretPos_Index Caret;
        QStringList Expected;
        int NewCaret; // right of this symbol
    };
    // The barline key: a barline left of the caret steps on, except at a line start.
    const TCaretCase Toggle[] = {
        {"after a note", {"1 2 $"}, {0, true}, {"1 | 2 $"}, 1},
        {"after a barline", {"1 | 2 $"}, {1, true}, {"1 |: 2 $"}, 1},
        {"at a line start after a barline", {"1 | $", "2 $"}, {3, false}, {"1 | $", "| 2 $"}, 3},
    };
    // In the last case the caret is left of the 2 at index 3 and the symbol before it is a return,
    // so a new barline goes in at 3 and the | of the line above keeps its style.
    for (const TCaretCase& c : Toggle)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D(c.Voice);
        TrecZvk4Selection S;
        S.InitializeToEmpty(c.Caret);
        D->Selection_Set(S);
        TrecZvk4Selection NewSelection;
        EXPECT_EQ(Edited(D, [&](const TEditDoc& A, TZvk4ABCTextReplaceItems& I)
                         { return A->CanInsertOrToggleBarline_Style_Caret(I, NewSelection); }),
                  Doc(c.Expected));
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, c.NewCaret);
        EXPECT_TRUE(NewSelection.GetCaretPos().bRight);
    }
    // A style at the caret: the barline there takes it, else a new one comes.
    TEditDoc D({QStringLiteral("1 | 2 $")});
    TrecZvk4Selection S;
    S.InitializeToEmpty(1, true);
    D->Selection_Set(S);
    TrecZvk4Selection NewSelection;
    EXPECT_EQ(Edited(D, [&](const TEditDoc& A, TZvk4ABCTextReplaceItems& I)
                     { return A->CanInsertOrReplaceBarline_Style_Caret(blsFinal, I, NewSelection); }),
              Doc({"1 |] 2 $"}));
    // D still holds 1 | 2 $. The caret is now right of the note at 2, where no barline stands, so
    // a new one goes in at 3 and the caret moves to it.
    S.InitializeToEmpty(2, true);
    D->Selection_Set(S);
    EXPECT_EQ(Edited(D, [&](const TEditDoc& A, TZvk4ABCTextReplaceItems& I)
                     { return A->CanInsertOrReplaceBarline_Style_Caret(blsFinal, I, NewSelection); }),
              Doc({"1 | 2 |] $"}));
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 3);
    // Not with a selection.
    S.Initialize({0, true}, {1, true});
    D->Selection_Set(S);
    EXPECT_EQ(Edited(D, [&](const TEditDoc& A, TZvk4ABCTextReplaceItems& I)
                     { return A->CanInsertOrToggleBarline_Style_Caret(I, NewSelection); }),
              QStringLiteral("refused"));
}

TEST(BasicSymbolEditsTest, ControlOptions)
{
    TrecZvk4SymbolControlOptions Default;
    Default.SetToDefault();
    const TEditDoc D({QStringLiteral("1{C:1.50} 2 | 3 $")});
    TrecZvk4ABCTextReplaceItem Item;
    // Default options are written as nothing, so the whole {C:1.50} block goes from the note.
    ASSERT_TRUE(D->CanChangeControlOptions(0, Default, Item));
    EXPECT_EQ(D.Applied({Item}), Doc({"1 2 | 3 $"}));
    TrecZvk4SymbolControlOptions Spaced = Default;
    Spaced.AWCoef.InitializeToLock(1.5f);
    // The replacement touches the barline alone: its options are written with three decimals,
    // 1.500, while the 1.50 on the first note stays as it stood.
    ASSERT_TRUE(D->CanChangeControlOptions(2, Spaced, Item));
    EXPECT_EQ(D.Applied({Item}), Doc({"1{C:1.50} 2 |{C:1.500} 3 $"}));
    // The voice has symbols 0 to 4, so 5 is past the end. Item still holds the replacement made
    // above and must come back invalid.
    EXPECT_FALSE(D->CanChangeControlOptions(5, Spaced, Item));
    EXPECT_TRUE(Item.IsInvalid());
}
