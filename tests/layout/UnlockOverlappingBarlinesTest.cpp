// Barlines locked too narrow for the next symbol are unlocked; others keep their text.

#include "tests/editing/EditDocFixture.h"

#include <gtest/gtest.h>

namespace {

// Barlines at 2, 5, 8 and 11: locked at 0.05, exactly 0.1, 0.05 with more options, and not
// locked; the note at 7 is locked at 0.05.
const QString cVoice = QStringLiteral("1 2 |{C:0.050} 3 4 |{C:0.100} 5 6{C:0.050} |{C:0.050,None} 7 1' | 2 3 |]");

// The voice line of a document text.
QString VoiceOf(const QString& AText)
{
    const QString Head = QStringLiteral(".Voice\r");
    // The slice starts after the heading and its own line end and stops before the next '\r', so
    // only the first line under the heading is compared.
    const int From = AText.indexOf(Head) + Head.size();
    return AText.mid(From, AText.indexOf(QLatin1Char('\r'), From) - From);
}

} // namespace

TEST(UnlockOverlappingBarlinesTest, OnlyBarlinesLockedBelowATenthAreUnlocked)
{
    const TEditDoc D({cVoice});
    // The ranges and the checks below use fixed indices, so a change in how the voice is split
    // into symbols stops the test here.
    ASSERT_TRUE(D->Basic_IsBarline(2) && D->Basic_IsBarline(5) && D->Basic_IsBarline(8) && D->Basic_IsBarline(11));
    struct TCase
    {
        const char* Name;
        TQXRange Range;
        bool bChanged;
        // Left empty when nothing changes, as the loop goes on to the next case before comparing
        // it.
        const char* Voice;
    };
    // Ranges are start and length: (0, 3) covers symbols 0 to 2 and so reaches only the first
    // barline. The range (8, 20) starts on a barline locked at 0.05 and still changes nothing, so
    // a range running past the end is refused whole, not cut to fit.
    const TCase Cases[] = {
        {"the whole voice", TQXRange(0, D->Basic_GetCount()), true,
         "1 2 | 3 4 |{C:0.100} 5 6{C:0.050} |{C:0,None} 7 1' | 2 3 |]"},
        {"the first measure", TQXRange(0, 3), true,
         "1 2 | 3 4 |{C:0.100} 5 6{C:0.050} |{C:0.050,None} 7 1' | 2 3 |]"},
        {"a barline at exactly 0.1 and a locked note", TQXRange(3, 5), false, ""},
        {"a barline that is not locked", TQXRange(9, 3), false, ""},
        {"an empty range", TQXRange(2, 0), false, ""},
        {"a range past the end", TQXRange(8, 20), false, ""},
        {"an invalid range", TQXRange::Invalid(), false, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4ABCTextReplaceItems Items;
        EXPECT_EQ(D->Layout_UnlockBarlineAW_WhenOverlap_Range(c.Range, Items), c.bChanged);
        EXPECT_EQ(!Items.isEmpty(), c.bChanged);
        if (!c.bChanged)
            continue;
        // The replacements are applied to give a second document, which leaves D as the starting
        // point for the next case.
        const TEditDoc After = D.AppliedDoc(Items);
        EXPECT_EQ(VoiceOf(After.Text()), QString::fromUtf8(c.Voice));
        EXPECT_FALSE(After->Basic_GetSymbol(2)->AWCoefIsLocked());
        EXPECT_TRUE(After->Basic_GetSymbol(5)->AWCoefIsLocked());
    }
}

TEST(UnlockOverlappingBarlinesTest, CaretOrSelection)
{
    const TEditDoc D({cVoice});
    const auto Highlight = [](int ABasic) {
        TrecZvk4Highlight h;
        h.InitializeToBasic(ABasic);
        return h;
    };
    struct TCase
    {
        const char* Name;
        TrecZvk4Selection Selection;
        TrecZvk4Highlight Highlight;
        bool bChanged;
        int Unlocked; // replacements made
    };
    TrecZvk4Selection Caret;
    // The caret stands in the second measure, which has nothing to unlock, so the two replacements
    // expected for it must come from elsewhere in the voice.
    Caret.InitializeToEmpty(4, true);
    const TCase Cases[] = {
        {"a caret: the whole voice", Caret, TrecZvk4Highlight(), true, 2},
        {"the first two measures selected", TZvk4SimpleBuffer::MakeSelection_FromBasicIndexRange(TQXRange(0, 6)),
         TrecZvk4Highlight(), true, 1},
        {"the second measure selected", TZvk4SimpleBuffer::MakeSelection_FromBasicIndexRange(TQXRange(3, 3)),
         TrecZvk4Highlight(), false, 0},
        {"a highlighted symbol", Caret, Highlight(2), false, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // D is shared by the cases, so both selection and highlight are set each time.
        D->Selection_Set(c.Selection);
        D->InternalStatus.Highlight = c.Highlight;
        TZvk4ABCTextReplaceItems Items;
        TrecZvk4Selection NewSelection = c.Selection;
        EXPECT_EQ(D->Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(Items, NewSelection), c.bChanged);
        EXPECT_EQ(Items.size(), c.Unlocked);
        // A change must leave the selection empty; without one, a selected measure must stay
        // selected.
        EXPECT_EQ(NewSelection.IsEmpty(), c.bChanged || c.Selection.IsEmpty());
    }
}
