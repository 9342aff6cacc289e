// Marker returns of main/temporary-voice conversion reset to ordinary returns, a temporary
// voice's text unlocked, and a range of the voice locked.

#include "tests/editing/EditDocFixture.h"

#include <gtest/gtest.h>

namespace
{

// Puts every basic index to MainBranchConvert_IsMarkerReturn, notes and barlines included, so a
// predicate that accepted anything but a marker would raise the count.
int MarkerCount(const TEditDoc& D)
{
    int n = 0;
    for (int i = 0; i < D->Basic_GetCount(); ++i)
        n += D->MainBranchConvert_IsMarkerReturn(i) ? 1 : 0;
    return n;
}

// Paragraphs whose options are all at their defaults.
int PlainParagraphCount(const TEditDoc& D)
{
    int n = 0;
    for (int p = 0; p < D->Paragraph_GetCount(); ++p)
        n += D->Paragraph_GetPrivateOptions(p).IsDefault_All() ? 1 : 0;
    return n;
}

} // namespace

// Each row is compiled, its markers counted, the reset applied to the text and the result compiled
// again. A return counts as a marker only when its first option is False, its indent 0.00 and its
// gap 1.02, with no page break; the other rows change one of these and must stay untouched.
TEST(BranchMarkersTest, OnlyExactMarkersAreReset)
{
    struct Case
    {
        const char* Name;
        const char* Voice;
        // Used twice: as the number of markers found before the reset, and as the number of
        // paragraphs that must turn plain through it. It is 0 exactly where Want is nullptr.
        int Markers;
        const char* Want; // nullptr: nothing to reset
    };
    const Case Cases[] = {
        {"the marker", "1 2 $(False,0.00,1.02) 3 4", 1, "1 2 $(False,0.00,1.00) 3 4"},
        {"two markers framing a line", "1 2 $(False,0.00,1.02) 3 4 $(False,0.00,1.02) 5", 2,
         "1 2 $(False,0.00,1.00) 3 4 $(False,0.00,1.00) 5"},
        {"a marker beside a user's return", "1 $(True,1.02) 2 $(False,0.00,1.02) 3", 1,
         "1 $(True,1.02) 2 $(False,0.00,1.00) 3"},
        {"justified, indent 1.02", "1 2 $(True,1.02) 3 4", 0, nullptr},
        {"indent 11.02", "1 2 $(False,11.02) 3 4", 0, nullptr},
        {"indent 1.02", "1 2 $(False,1.02) 3 4", 0, nullptr},
        {"gap 11.02", "1 2 $(False,0.00,11.02) 3 4", 0, nullptr},
        {"gap 1.02 on a justified return", "1 2 $(True,0.00,1.02) 3 4", 0, nullptr},
        {"gap 1.02 with indent 1.02", "1 2 $(False,1.02,1.02) 3 4", 0, nullptr},
        {"gap 1.02 with a page break", "1 2 $(False,0.00,1.02,True) 3 4", 0, nullptr},
        {"a plain return", "1 2 $ 3 4", 0, nullptr},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D({QString::fromUtf8(c.Voice)});
        ASSERT_TRUE(D.VoiceIsClean());
        EXPECT_EQ(MarkerCount(D), c.Markers);
        TZvk4ABCTextReplaceItems Items;
        const bool bChanged = D->MainBranchConvert_ChangeAllRetures_With1Dot02(Items);
        // Fatal on a mismatch, because the code below chooses its path by bChanged and reads
        // c.Want only after a change. A failing row therefore ends the whole test, and later rows
        // do not run.
        ASSERT_EQ(bChanged, c.Want != nullptr);
        if (!bChanged)
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        // Compares the full document text, so an edit that touched anything besides the gap fails
        // too.
        EXPECT_EQ(D.Applied(Items), TEditDoc::MakeText({QString::fromUtf8(c.Want)}, {}, {}));
        // The reset returns read as ordinary ones and a second pass finds nothing.
        const TEditDoc E = D.AppliedDoc(Items);
        ASSERT_TRUE(E.VoiceIsClean());
        EXPECT_EQ(MarkerCount(E), 0);
        EXPECT_FALSE(E->MainBranchConvert_ChangeAllRetures_With1Dot02(Items));
        // In the row with a user's return, $(True,1.02) keeps its paragraph from being plain
        // before and after, so the count rises by exactly 1, for the one marker.
        EXPECT_EQ(PlainParagraphCount(E), PlainParagraphCount(D) + c.Markers);
    }
}

TEST(BranchMarkersTest, TheMarkerTextReadsAsAMarker)
{
    // The marker text is joined to the notes with no blank added here; notes 1 and 2 take indices
    // 0 and 1, which puts the marker at 2.
    const TEditDoc D({QStringLiteral("1 2") + TZvk4SimpleBuffer::MainBranchConvert_MarkerReturnText() +
                      QStringLiteral("3 4")});
    ASSERT_TRUE(D.VoiceIsClean());
    EXPECT_EQ(MarkerCount(D), 1);
    EXPECT_TRUE(D->MainBranchConvert_IsMarkerReturn(2));
    EXPECT_FALSE(D->MainBranchConvert_IsMarkerReturn(1));
    // Indices just outside the voice, -1 and the symbol count, must answer false, so callers may
    // probe past either end.
    EXPECT_FALSE(D->MainBranchConvert_IsMarkerReturn(-1));
    EXPECT_FALSE(D->MainBranchConvert_IsMarkerReturn(D->Basic_GetCount()));
}

TEST(BranchMarkersTest, VoiceTextUnlocked)
{
    struct Case
    {
        const char* Name;
        const char* Init;
        const char* Want;
    };
    // Only the locked width goes: {C:2.500,None} becomes {C:0,None} because None must survive,
    // while {C:2.000} has nothing else to keep and disappears whole. Text that cannot be read
    // comes back unchanged.
    const Case Cases[] = {
        {"locks removed, the hide level kept", "1{C:2.000} 2{C:2.500,None} 3", "1 2{C:0,None} 3"},
        {"a dash's spacing unlocked too", "1-{C:4.000(1.500,0,0,0,0,0,0)} |{C:1.000} 2", "1- | 2"},
        {"a line break read as a blank", "1{C:2.000}\r2", "1 2"},
        {"nothing locked", "1 2 3", "1 2 3"},
        {"no voice", "", ""},
        {"an unreadable text", "}}{{(((", "}}{{((("},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TZvk4SimpleBuffer::ABCText_Unlock(QString::fromUtf8(c.Init)), QString::fromUtf8(c.Want));
    }
}

TEST(BranchMarkersTest, RangeLocked)
{
    // Index 1 is locked beforehand and index 2 is not, so the range covers both cases; indices 0
    // and 3 are the neighbours that must stay unlocked.
    const TEditDoc D({QStringLiteral("1 2{C:1.500} 3 5 |")});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanLockAWCoef_Range(TQXRange(1, 2), Items));
    const TEditDoc E = D.AppliedDoc(Items);
    ASSERT_TRUE(E.VoiceIsClean());
    const auto Locked = [&](int i) { return E->Basic_GetSymbol(i)->GetControlOptions()->AWCoef.AWCoefIsLocked(); };
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Locked(1));
    EXPECT_TRUE(Locked(2));
    EXPECT_FALSE(Locked(3));
    // Locked at what the layout used: the score does not move.
    for (int i = 0; i < D->Basic_GetCount(); ++i)
        EXPECT_NEAR(E->Basic_GetSymbol(i)->AWCoef(), D->Basic_GetSymbol(i)->AWCoef(), 0.0006f) << i;

    // An empty range, a negative start and a range running past the end (3 with length 10) are
    // refused.
    for (const TQXRange r : {TQXRange(1, 0), TQXRange(-1, 2), TQXRange(3, 10)})
    {
        EXPECT_FALSE(D->CanLockAWCoef_Range(r, Items)) << r.StartIndex << "," << r.Length;
        // Items still holds the edits of the successful call when the loop starts, so this shows
        // that a refusal clears the list.
        EXPECT_TRUE(Items.isEmpty());
    }
}
