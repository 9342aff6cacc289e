// The note under the mouse pointer: on a note, on one of its lyrics, beside a line, on a
// barline, and away from every page.

#include "tests/layout/PlayingPanelFixture.h"

#include <gtest/gtest.h>

namespace
{

// Two lines: basic 0..10 "1 2 3 4 | 5 6 7 1' | $", basic 11..21 "1' 7 6 5 | 4 3 2 1 |] $".
// Note 0 carries the lyric of verses 1-2 together (attach 0); note 6 the lyrics of verse 1
// (attach 5) and verse 2 (attach 8) of their own.
class NoteUnderCursorTest : public ::testing::Test
{
protected:
    NoteUnderCursorTest() : S(TPlayingPanel::FileText(QStringLiteral(SOVERSE_TEST_DATA_DIR "/model/lyrics.zvkabc"))) {}

    TZvk4SimpleBuffer& M() { return *S.Model(); }
    TGPRectF BasicBox(int i) { return M().Basic_GetSymbol(i)->BoundsWithPos(); }
    TGPRectF LyricBox(int a) { return M().Attach_GetSymbol(a)->BoundsWithPos(); }
    TGPRectF LineBox(int l) { return M().LineInfoArray.at(l).Bounds.Layout; }
    static TGPPointF Centre(const TGPRectF& R) { return TGPPointF(R.X + R.Width / 2, R.Y + R.Height / 2); }

    TPlayingPanel S;
};

TEST_F(NoteUnderCursorTest, WhatLiesUnderThePointer)
{
    ASSERT_NE(S.Model(), nullptr);
    ASSERT_EQ(M().GetPagesCount(), 1);
    ASSERT_TRUE(M().Basic_IsBarline(4));
    ASSERT_EQ(M().Line_GetFirstNote(1), 11);
    // The offsets beside the lines are multiples of this one: a single Quarter outside a line's
    // box still counts as beside it, five Quarters to its left no longer do.
    const float Quarter = CoefToWorld_X(0.25f);
    struct TCase
    {
        const char* Name;
        TGPPointF At;
        int Note;
        bool bSpecial;
        int Verse;
    };
    // Verse is zero-based and -1 off the lyrics, so verse 2 reads 1 and the lyric shared by verses
    // 1-2 reads 0. bSpecial marks a note chosen from a spot beside a line or on a barline. It
    // stays true with note -1 right of the last line, which tells that case from a spot on the
    // empty page.
    const TCase Cases[] = {
        {"on a note", Centre(BasicBox(1)), 1, false, -1},
        {"on a note's lyric of verse 2", Centre(LyricBox(8)), 6, false, 1},
        {"on the same note's lyric of verse 1", Centre(LyricBox(5)), 6, false, 0},
        {"on the lyric of verses 1-2", Centre(LyricBox(0)), 0, false, 0},
        {"left of the first line", TGPPointF(LineBox(0).X - Quarter, Centre(LineBox(0)).Y), 0, true, -1},
        {"right of the first line: the next line's first note",
         TGPPointF(LineBox(0).GetRight() + Quarter, Centre(LineBox(0)).Y), 11, true, -1},
        {"on a barline: the note after it", Centre(BasicBox(4)), 5, true, -1},
        {"right of the last line: no note follows", TGPPointF(LineBox(1).GetRight() + Quarter, Centre(LineBox(1)).Y),
         -1, true, -1},
        {"on the page, away from the lines", TGPPointF(LineBox(0).X - 5.0f * Quarter, Centre(LineBox(0)).Y), -1, false,
         -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        S.PointAt(0, c.At);
        // Both outputs start at values that the case does not expect, so a call that left either
        // of them unwritten would fail below.
        bool bSpecial = !c.bSpecial;
        int Verse = -7;
        EXPECT_EQ(M().Mp3Tempo_GetNoteUnderCursor(bSpecial, Verse), c.Note);
        EXPECT_EQ(bSpecial, c.bSpecial);
        EXPECT_EQ(Verse, c.Verse);
    }
}

TEST_F(NoteUnderCursorTest, OffEveryPageOrWithoutAPanelNothing)
{
    ASSERT_NE(S.Model(), nullptr);
    const TGPRectF Page = S.Panel.GetPageRect(0);
    // Left of the page, level with a note.
    S.Cursor = S.Panel.ViewPosToDevicePos(TGPPointF(Page.X - 2.0f, Page.Y + BasicBox(1).Y));
    // Starting from true and 3 shows that a miss resets both outputs to false and -1 as well as
    // returning -1.
    bool bSpecial = true;
    int Verse = 3;
    EXPECT_EQ(M().Mp3Tempo_GetNoteUnderCursor(bSpecial, Verse), -1);
    EXPECT_FALSE(bSpecial);
    EXPECT_EQ(Verse, -1);

    // The pointer now rests on note 1, so the -1 that follows comes from the absent panel alone;
    // with the panel back, the same position gives 1 again.
    S.PointAt(0, Centre(BasicBox(1)));
    M().ScorePanel = nullptr;
    EXPECT_EQ(M().Mp3Tempo_GetNoteUnderCursor(bSpecial, Verse), -1);
    M().ScorePanel = &S.Panel;
    EXPECT_EQ(M().Mp3Tempo_GetNoteUnderCursor(bSpecial, Verse), 1);
}

} // namespace
