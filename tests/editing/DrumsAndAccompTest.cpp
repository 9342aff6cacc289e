// Drum notes and accompaniment brackets: voice text in, voice text out, recompiled.

#include "tests/editing/NoteEditCases.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"

#include <gtest/gtest.h>

namespace
{

// Names go to the notes of the range in order, passing over rests and barlines, and notes left
// without a name stay as they are. Unbraced characters are one name each, so 大仓才 names three
// notes.
TNoteEdit Drums(int AFirst, int ALast, const char* ADrums)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanConvertNoteToDrum_Range(TQXRange::Create2(AFirst, ALast), QString::fromUtf8(ADrums), I); };
}

// Adds new symbols before AInsertPos instead of renaming notes; a 0 among the names becomes a
// rest.
TNoteEdit InsertDrums(int AInsertPos, const char* ADrums)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanInsertDrums(AInsertPos, QString::fromUtf8(ADrums), I); };
}

// The step goes to the neighbouring character code, down with bPrev and up without it. It yields a
// single item, which OneItem adapts to the list form of the other edits.
TNoteEdit StepDrum(int ANote, bool bPrev)
{
    return OneItem([=](const TZvk4SimpleBuffer& M, TrecZvk4ABCTextReplaceItem& I)
                   { return M.CanAdjustDrumChar(ANote, bPrev, I); });
}

// Accompaniment brackets stand alone between blanks and are symbols with an index of their own,
// unlike the arc marks written against a note as in (1- 2).
TNoteEdit ToAccomp(int AFirst, int ALast)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanConvetRange_ToAccomp(TQXRange::Create2(AFirst, ALast), I); };
}

// The range must run exactly from the start bracket to the end bracket: in 1 ( 2 3 ) 4 that is 1
// to 4, and 1 to 3 is refused.
TNoteEdit ToNonAccomp(int AFirst, int ALast)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->CanConvetRange_ToNonAccomp(TQXRange::Create2(AFirst, ALast), I); };
}

// For setAdd the bracket goes in before symbol AIndex; for setChange and setRemove AIndex is the
// bracket itself. The type is set after SetToDefault so that the defaults cannot overwrite it.
TNoteEdit EditMarker(TZvk4SymbolEditType AType, int AIndex, bool bEnd)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        TrecZvk4SymbolAccompMarker m;
        m.SetToDefault();
        m.aType = bEnd ? sctEnd : sctStart;
        return D->CanEditSymbol_AccompMarker(AType, AIndex, m, I);
    };
}

class DrumsAndAccompTest : public ::testing::TestWithParam<TNoteEditCase>
{
};

TEST_P(DrumsAndAccompTest, GivesTheVoiceText)
{
    CheckNoteEditCase(GetParam());
}

// GoogleTest accepts letters, digits and underscores in a parameter name, so the rest is replaced:
// "not a drum" becomes not_a_drum. Names that differ in punctuation alone would collide within a
// suite. The cast is needed because isalnum is undefined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<TNoteEditCase>& AInfo)
{
    std::string s = AInfo.param.Name;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

// A nullptr result marks an edit that must be refused. With 1 0 | 2_ 3_ the three names go to
// symbols 0, 3 and 4. A slash uses up its turn and leaves the note alone, so a text of slashes
// changes nothing and is refused. The surrogate cases step between U+D7FF and U+E000, as the codes
// between them are not characters.
INSTANTIATE_TEST_SUITE_P(
    Drums, DrumsAndAccompTest,
    ::testing::Values(
        TNoteEditCase{"five notes and three names", "1 2 3 4 5 $", Drums(0, 4, "大仓才"), "X大 X仓 X才 4 5 $"},
        TNoteEditCase{"slash keeps a note and zero makes a rest", "1 2 3 $", Drums(0, 2, "大 / 0"), "X大 2 0 $"},
        TNoteEditCase{"rests and barlines take no name", "1 0 | 2_ 3_ $", Drums(0, 4, "大仓才"),
                      "X大 0 | X仓_ X才_ $"},
        TNoteEditCase{"X and its slashed form give the plain X", "1 2 3 $", Drums(0, 2, "X \xC3\x98 {}"),
                      "X X X $"},
        TNoteEditCase{"a braced name is one drum of several characters", "1 2 $", Drums(0, 1, "{大仓}"),
                      "X{大仓} 2 $"},
        TNoteEditCase{"the duration and arcs stay", "(1- 2) $", Drums(0, 1, "大"), "(X大- 2) $"},
        TNoteEditCase{"blanks only", "1 2 $", Drums(0, 1, "   "), nullptr},
        TNoteEditCase{"no note in the range", "1 | 2 $", Drums(1, 1, "大"), nullptr},
        TNoteEditCase{"every name a slash", "1 2 $", Drums(0, 1, "//"), nullptr},
        TNoteEditCase{"drums inserted before a note", "1 2 $", InsertDrums(1, "大 0"), "1 X大 0 2 $"},
        TNoteEditCase{"a drum text that does not split", "1 2 $", InsertDrums(1, ""), nullptr},
        TNoteEditCase{"the next drum character", "X大 $", StepDrum(0, false), "X夨 $"},
        TNoteEditCase{"the previous drum character", "X大- $", StepDrum(0, true), "X夦- $"},
        TNoteEditCase{"the music-font step keeps x", "x\\xf148 $", StepDrum(0, false), "x\\xf149 $"},
        TNoteEditCase{"up over the surrogates", "X\xED\x9F\xBF $", StepDrum(0, false), "X\xEE\x80\x80 $"},
        TNoteEditCase{"down over the surrogates", "X\xEE\x80\x80 $", StepDrum(0, true), "X\xED\x9F\xBF $"},
        TNoteEditCase{"the plain X has no character", "X $", StepDrum(0, false), nullptr},
        TNoteEditCase{"not a drum", "5 $", StepDrum(0, false), nullptr}),
    CaseName);

// A range may not take in a bracket that is already there, whether it cuts through an interlude (0
// to 2) or holds it whole (0 to 4).
INSTANTIATE_TEST_SUITE_P(
    Accompaniment, DrumsAndAccompTest,
    ::testing::Values(
        TNoteEditCase{"brackets around two notes", "1 2 3 4 $", ToAccomp(1, 2), "1 ( 2 3 ) 4 $"},
        TNoteEditCase{"brackets at the line ends", "1 2 $", ToAccomp(0, 1), "( 1 2 ) $"},
        TNoteEditCase{"an overlapping interlude refused", "1 ( 2 3 ) 4 $", ToAccomp(0, 2), nullptr},
        TNoteEditCase{"an interlude inside refused", "1 ( 2 ) 4 $", ToAccomp(0, 4), nullptr},
        TNoteEditCase{"brackets removed", "1 ( 2 3 ) 4 $", ToNonAccomp(1, 4), "1 2 3 4 $"},
        TNoteEditCase{"not exactly the interlude", "1 ( 2 3 ) 4 $", ToNonAccomp(1, 3), nullptr},
        TNoteEditCase{"no interlude", "1 2 3 4 $", ToNonAccomp(0, 3), nullptr},
        TNoteEditCase{"an end bracket added", "1 ( 2 3 4 $", EditMarker(setAdd, 4, true), "1 ( 2 3 ) 4 $"},
        TNoteEditCase{"a bracket turned", "1 ( 2 3 ( 4 $", EditMarker(setChange, 4, true), "1 ( 2 3 ) 4 $"},
        TNoteEditCase{"a bracket removed", "1 ( 2 3 $", EditMarker(setRemove, 1, false), "1 2 3 $"},
        TNoteEditCase{"change needs a bracket", "1 2 $", EditMarker(setChange, 0, true), nullptr},
        TNoteEditCase{"no place before the score", "1 2 $", EditMarker(setAdd, -1, true), nullptr}),
    CaseName);

// --- at the caret, with the automatic barline ----------------------------------------------------------

class AccompMarkerCaretTest : public ::testing::Test
{
protected:
    void SetUp() override { ApplicationOptions_Current().General.bAutoInsertBarline = true; }
    // The options are shared by the whole process and the test's last case turns the barline off,
    // so they are reset for the tests that follow.
    void TearDown() override { ApplicationOptions_Current().SetToDefault(); }
};

// Gives the attachment line for an arc on the symbol, so the same call writes the input and the
// expected text at the shifted index.
QString ArcAtBasic(int ABasicIndex)
{
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForArc(lscsFull, false);
    Item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return Item.ToABCText();
}

TEST_F(AccompMarkerCaretTest, ABracketAtAFullMeasureBringsItsBarline)
{
    struct TCase
    {
        const char* Name;
        bool bAuto;
        bool bEnd;
        const char* Expected;
        int CaretAfter; // right of this symbol
    };
    // The caret stands right of the fourth quarter note, where the measure is full. An end bracket
    // belongs to the measure it closes and goes before the barline; a start bracket goes after it.
    // Bracket and barline together move the arc from symbol 4 to 6, the bracket alone to 5.
    const TCase Cases[] = {
        {"end bracket, then the barline", true, true, "1 2 3 4 ) | 5 6 $", 5},
        {"start bracket after the barline", true, false, "1 2 3 4 | ( 5 6 $", 5},
        {"option off", false, true, "1 2 3 4 ) 5 6 $", 4},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        ApplicationOptions_Current().General.bAutoInsertBarline = C.bAuto;
        TEditDoc D({QStringLiteral("1 2 3 4 5 6 $")}, {ArcAtBasic(4)});
        TrecZvk4Selection S;
        S.InitializeToEmpty(3, true);
        D->Selection_Set(S);
        TZvk4ABCTextReplaceItems items;
        TrecZvk4Selection after;
        ASSERT_TRUE(D->CanInsertSymbol_AccompMarker_Caret(C.bEnd, items, after));
        const int shift = C.bAuto ? 2 : 1;
        EXPECT_EQ(D.Applied(items), TEditDoc::MakeText({QString::fromUtf8(C.Expected)}, {ArcAtBasic(4 + shift)}, {}));
        EXPECT_EQ(after.GetCaretLeftPos(), C.CaretAfter);
        EXPECT_TRUE(after.IsEmpty());
        EXPECT_TRUE(D.AppliedDoc(items).VoiceIsClean());
    }
}

TEST(AccompMarkerCaret, RefusedWithASelection)
{
    TEditDoc D({QStringLiteral("1 2 3 $")});
    TrecZvk4Selection S;
    S.InitializeFromBasicIndexRange(TQXRange::Create2(0, 1));
    D->Selection_Set(S);
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection after;
    EXPECT_FALSE(D->CanInsertSymbol_AccompMarker_Caret(false, items, after));
    EXPECT_TRUE(items.isEmpty());
}

// --- the drum dialog's preview ---------------------------------------------------------------------------

TEST(DrumPreview, StartsAtTheFullBeatNote)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
        int From;
        int Found;
        int Offset;
        int BeatPos8th;
    };
    // Offset counts the notes from the found one to From, and BeatPos8th is the found note's place
    // in its measure in eighths. In 1 2_ 3_ 4, starting from 3_, the beat begins at 2_: one note
    // back, two eighths into the measure.
    const TCase Cases[] = {
        {"a note on the beat", "1 2 3 4 $", 2, 2, 0, 4},
        {"the second eighth of a beat", "1 2_ 3_ 4 $", 2, 1, 1, 2},
        {"a sixteenth late in the beat", "1 2__ 3__ 4_ 5 $", 3, 1, 2, 2},
        {"from a barline, the next note", "1 2 3 4 | 5 6 $", 4, 5, 0, 0},
        {"from the last barline, none", "1 2 3 4 | $", 4, -1, 0, 0},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TEditDoc D({QString::fromUtf8(C.Voice)});
        // No case expects -9, so an output the call fails to write is noticed.
        int offset = -9, beat = -9;
        TrecZvk4Meter meter;
        EXPECT_EQ(D->FindFullBeatNote_ForAttachBranchPreview(C.From, offset, meter, beat), C.Found);
        EXPECT_EQ(offset, C.Offset);
        if (C.Found >= 0)
        {
            EXPECT_EQ(beat, C.BeatPos8th);
            EXPECT_EQ(meter.FenZi, 4);
            EXPECT_EQ(meter.FenMu, 4);
        }
    }
}

TEST(DrumPreview, ConvertsFromTheOffsetNote)
{
    // The second argument is the number of notes to skip: 1 leaves the first note alone and names
    // the next two. An offset past the last note returns the text unchanged, and an empty text
    // stays empty.
    EXPECT_EQ(TZvk4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(QStringLiteral("1 2_ 3_ 4"), 1,
                                                                      QStringLiteral("大仓")),
              QStringLiteral("1 X大_ X仓_ 4"));
    EXPECT_EQ(TZvk4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(QStringLiteral("1 2"), 5, QStringLiteral("大")),
              QStringLiteral("1 2"));
    EXPECT_EQ(TZvk4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(QString(), 0, QStringLiteral("大")), QString());
}

} // namespace
