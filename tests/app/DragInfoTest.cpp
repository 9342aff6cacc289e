// The drag record: the press zones of a line symbol, resizing to the minimum, one-axis moves,
// the rubber band and the status the keys give on every move.

#include "app/TrecZvk4DragInfo.h"

#include "foundation/TQXMyUtilsWindows.h"

#include <gtest/gtest.h>

namespace
{

using W = TQXMyUtilsWindows;

// Builds a record as it stands at the moment of the press: the start and current halves hold the
// same rectangle and mouse position, so every offset begins at zero. A test then moves only
// MouseMove.MousePos or sets Status. SetToDefault has to run first, since it would wipe the
// rectangle and positions assigned after it.
TrecZvk4DragInfo PressedOn(const TRect& ARect, TGPPoint APress)
{
    TrecZvk4DragInfo d;
    d.SetToDefault();
    d.MouseDown.SymbolRect = ARect;
    d.MouseDown.MousePos = APress;
    d.MouseMove.MousePos = APress;
    d.MouseMove.SymbolRect = ARect;
    return d;
}

struct TZoneCase
{
    TRect Rect;
    TGPPoint Press;
    TZvk4DragPosTypeForLineSymbol Zone;
};

// The zone is found from how far the press lies along the longer side, measured from Left or Top.
// With a length of 100 the quarter is 25: 24 is still the near end, while 25 and 75 already belong
// to the middle and 76 is the far end. Both comparisons are strict, so a press exactly on a
// boundary moves the symbol instead of resizing it.
TEST(DragInfoTest, LineSymbolZonesAreAQuarterOfTheLongSideStrictlyAtTheNearEnd)
{
    // A horizontal line 100 pixels wide from x = 100, and a vertical one 100 high from y = 0.
    const TRect horz(100, 50, 200, 60);
    // Taller than wide, so the y coordinate decides and the zones become dptTop and dptBottom; x =
    // 5 plays no part.
    const TRect vert(0, 0, 10, 100);
    const TZoneCase cases[] = {
        {horz, {120, 55}, dptLeft},   // 20 from the left end resizes
        {horz, {125, 55}, dptCenter}, // 25 moves
        {horz, {175, 55}, dptCenter},
        {horz, {176, 55}, dptRight},
        {vert, {5, 24}, dptTop},
        {vert, {5, 50}, dptCenter},
        {vert, {5, 80}, dptBottom},
        {TRect(), {0, 0}, dptCenter}, // an empty rectangle has no ends
    };
    for (const TZoneCase& c : cases)
        EXPECT_EQ(PressedOn(c.Rect, c.Press).GetDragPosForLineSymbolWhenStart(), c.Zone)
            << c.Press.X << "," << c.Press.Y;
}

struct TResizeCase
{
    TZvk4DragStatus Status;
    // Mouse movement since the press, not a position; the test adds it to the press point.
    TGPPoint Offset;
    TRect Ghost;
    TZvk4SymbolResizeType Type;
    // Signed change of length: positive lengthens the line, negative shortens it, whichever end is
    // dragged. Moving the left end 30 to the right therefore gives -30, and moving the right end
    // 40 to the right gives +40.
    float Delta;
};

// Only the dragged edge moves, and it stops 6 pixels from the opposite one: the top edge would go
// from 50 to 58, but the bottom is at 60, so it stays at 54. LengthDelta isn't limited the same
// way. It reports the whole mouse movement, -220 for a ghost that shrank by only 94, so the
// ghost's size can't be worked out from it.
TEST(DragInfoTest, ResizingKeepsTheLineAtLeastSixPixelsLong)
{
    const TRect r(100, 50, 200, 60);
    const TResizeCase cases[] = {
        {dsResizeToLeft, {30, 0}, TRect(130, 50, 200, 60), srtToLeft, -30.0f},
        // The left end dragged past the right end stops 6 pixels before it.
        {dsResizeToLeft, {220, 3}, TRect(194, 50, 200, 60), srtToLeft, -220.0f},
        {dsResizeToRight, {40, 0}, TRect(100, 50, 240, 60), srtToRight, 40.0f},
        {dsResizeToRight, {-150, 0}, TRect(100, 50, 106, 60), srtToRight, -150.0f},
        {dsResizeToBottom, {0, 20}, TRect(100, 50, 200, 80), srtToBottom, 20.0f},
        {dsResizeToTop, {0, 8}, TRect(100, 54, 200, 60), srtToTop, -8.0f},
    };
    for (const TResizeCase& c : cases)
    {
        TrecZvk4DragInfo d = PressedOn(r, {150, 55});
        // The status is set by hand, so it alone picks the edge; the press at x = 150 lies in the
        // middle zone and would otherwise mean a move.
        d.Status = c.Status;
        d.MouseMove.MousePos = TGPPoint(150 + c.Offset.X, 55 + c.Offset.Y);
        TrecZvk4SymbolResizeInfo info;
        // A refusal ends the test here, because the ghost and the info checked below are only
        // filled in by a successful resize.
        ASSERT_TRUE(d.UpdateSymbolRectNow_ForResizingLineSymbol(info)) << int(c.Status);
        EXPECT_EQ(d.MouseMove.SymbolRect, c.Ghost) << int(c.Status) << " " << c.Offset.X << "," << c.Offset.Y;
        EXPECT_EQ(info.ResizeType, c.Type);
        EXPECT_FLOAT_EQ(info.LengthDelta, c.Delta);
    }
}

// A refused resize returns false and leaves both outputs alone: the current rectangle keeps its
// earlier value and the info stays invalid. The minimum is checked along the resized axis, so a
// rectangle 5 wide is refused for a left resize though it is 40 high.
TEST(DragInfoTest, ResizeRefusalsKeepTheGhost)
{
    struct TCase
    {
        TRect Rect;
        TZvk4DragStatus Status;
    };
    const TCase cases[] = {
        {TRect(), dsResizeToRight},             // empty
        {TRect(0, 0, 5, 40), dsResizeToLeft},   // already narrower than the minimum
        {TRect(0, 0, 40, 5), dsResizeToBottom}, // already lower than the minimum
        {TRect(0, 0, 40, 10), dsMoveAny},       // not a resize
    };
    for (const TCase& c : cases)
    {
        TrecZvk4DragInfo d = PressedOn(c.Rect, {2, 2});
        d.Status = c.Status;
        d.MouseMove.MousePos = TGPPoint(30, 30);
        // A rectangle unlike any start rectangle in the table, so that even writing the start
        // rectangle back would show up as a change.
        d.MouseMove.SymbolRect = TRect(1, 2, 3, 4);
        TrecZvk4SymbolResizeInfo info;
        EXPECT_FALSE(d.UpdateSymbolRectNow_ForResizingLineSymbol(info)) << int(c.Status);
        EXPECT_EQ(d.MouseMove.SymbolRect, TRect(1, 2, 3, 4));
        EXPECT_FALSE(info.IsValid());
    }
}

// The axis with the larger absolute movement is kept and the other becomes zero. A tie goes to the
// vertical axis: (10, 10) gives (0, 10).
TEST(DragInfoTest, LimitedMovesTakeOneAxis)
{
    struct TCase
    {
        TGPPoint Delta;
        TGPPoint Limited;
    };
    const TCase cases[] = {
        {{30, 10}, {30, 0}}, {{10, 10}, {0, 10}}, {{-30, 10}, {-30, 0}}, {{5, -40}, {0, -40}}, {{0, 0}, {0, 0}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TrecZvk4DragInfo::Drag_GetNewDeltaWhenIsLimited(c.Delta), c.Limited) << c.Delta.X << "," << c.Delta.Y;

    // Shift-dragging an attachment 30 right and 10 down moves its ghost right only; the
    // unlimited move and the duplicate follow the mouse.
    for (const auto& [status, ghost] : {std::pair{dsMoveLimit, TRect(40, 20, 60, 30)},
                                        std::pair{dsMoveLimit2, TRect(40, 20, 60, 30)},
                                        std::pair{dsMoveAny, TRect(40, 30, 60, 40)},
                                        std::pair{dsDuplicateLimit, TRect(40, 30, 60, 40)}})
    {
        TrecZvk4DragInfo d = PressedOn(TRect(10, 20, 30, 30), {15, 25});
        d.Status = status;
        // The offset from the press is (30, 10). A limited move drops the 10, taking the rectangle
        // from (10, 20) to (40, 20), and the others land at (40, 30).
        d.MouseMove.MousePos = TGPPoint(45, 35);
        d.GetSymbolRectNowByTranslateSymbolRectStart();
        EXPECT_EQ(d.GetSymbolRectOfNow(), ghost) << int(status);
        // This offset is taken from the rectangles, so it includes the limit, unlike the raw mouse
        // offset.
        EXPECT_EQ(d.GetOffsetOfSymbolRect(), TGPPoint(ghost.Left - 10, ghost.Top - 20));
    }
}

// The corners are sorted, so dragging left and down from (80, 90) to (20, 130) still gives Left
// below Right. The mouse offset keeps its sign, current minus pressed.
TEST(DragInfoTest, RubberBandSpansBothMousePositionsWhicheverWay)
{
    TrecZvk4DragInfo d = PressedOn(TRect(), {80, 90});
    d.MouseMove.MousePos = TGPPoint(20, 130);
    d.GetSymbolRectBetweenDownAndNow();
    EXPECT_EQ(d.GetSymbolRectOfNow(), TRect(20, 90, 80, 130));
    EXPECT_EQ(d.GetMousePosOffset(), TGPPoint(-60, 40));
}

struct TStatusCase
{
    TZvk4DragSymbolKind Kind;
    unsigned Shift;
    TZvk4DragStatus Status;
};

// Ctrl duplicates only without Alt; with both held an attachment simply moves. A lyric ignores
// Shift, and its Ctrl changes the vertical position instead of duplicating. A page symbol ignores
// Alt on its own, having no counterpart to dsMoveAny2.
TEST(DragInfoTest, StatusFollowsTheKindAndTheKeysHeld)
{
    const unsigned S = W::ssShift, A = W::ssAlt, C = W::ssCtrl;
    const TStatusCase cases[] = {
        {dskNone, 0, dsNoSymbol},
        {dskAttachment, 0, dsMoveAny},
        {dskAttachment, S, dsMoveLimit},
        {dskAttachment, A, dsMoveAny2},
        {dskAttachment, S | A, dsMoveLimit2},
        {dskAttachment, C, dsDuplicateAny},
        {dskAttachment, C | S, dsDuplicateLimit},
        {dskAttachment, C | A, dsMoveAny},
        {dskAttachment, C | A | S, dsMoveAny},
        // The middle of a line symbol moves it like any attachment.
        {dskLineSymbol, C, dsDuplicateAny},
        {dskLyric, 0, dsMoveAny},
        {dskLyric, C, dsDragLyricVertPos},
        {dskLyric, C | S, dsDragLyricVertPos},
        {dskLyric, S, dsMoveAny},
        {dskPageSymbol, 0, dsMoveAny},
        {dskPageSymbol, S, dsMoveLimit},
        {dskPageSymbol, A, dsMoveAny},
        {dskPageSymbol, C, dsDuplicateAny},
        {dskPageSymbol, C | S, dsDuplicateLimit},
    };
    for (const TStatusCase& c : cases)
    {
        // Pressed in the middle of a 100-pixel line.
        TrecZvk4DragInfo d = PressedOn(TRect(100, 50, 200, 60), {150, 55});
        // Keys other than Shift, Alt and Ctrl do not count.
        d.UpdateStatus(true, true, c.Kind, c.Shift | (1u << 8));
        EXPECT_EQ(d.Status, c.Status) << int(c.Kind) << " keys " << c.Shift;
    }
}

// The status is worked out afresh on each call from the arguments and the press, so it can change
// during a drag. The exception is a kind without a rule, which leaves the previous status
// standing.
TEST(DragInfoTest, StatusBeforeDraggingAndOnEveryMove)
{
    TrecZvk4DragInfo d = PressedOn(TRect(100, 50, 200, 60), {120, 55});
    // A false second argument means the drag hasn't begun: the result is dsBefore, even though the
    // press is already in the left end zone.
    d.UpdateStatus(true, false, dskLineSymbol, 0);
    EXPECT_EQ(d.Status, dsBefore);
    EXPECT_FALSE(d.DragStatus_IsDragging());
    d.UpdateStatus(true, true, dskLineSymbol, W::ssCtrl);
    EXPECT_EQ(d.Status, dsResizeToLeft); // an end resizes whatever the keys
    EXPECT_TRUE(d.DragStatus_IsResizing());

    // Ctrl pressed in the middle of a move turns it into a duplicate; released, a move again.
    d = PressedOn(TRect(10, 10, 20, 20), {15, 15});
    d.UpdateStatus(true, true, dskAttachment, 0);
    EXPECT_TRUE(d.DragStatus_IsMoving());
    d.UpdateStatus(true, true, dskAttachment, W::ssCtrl);
    EXPECT_TRUE(d.DragStatus_IsDuplicating());
    EXPECT_FALSE(d.DragStatus_IsMoving());
    d.UpdateStatus(true, true, dskAttachment, 0);
    EXPECT_EQ(d.Status, dsMoveAny);

    // A symbol the drag does not know keeps what the status was.
    d.Status = dsMoveLimit;
    d.UpdateStatus(true, true, dskOther, W::ssCtrl);
    EXPECT_EQ(d.Status, dsMoveLimit);

    // A press inside the selection turns it into a temporary voice whatever lies under it.
    d.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = true;
    // Without the flag, dskNone would give dsNoSymbol and start a rubber band; the flag is looked
    // at before the kind and the keys.
    d.UpdateStatus(true, true, dskNone, W::ssAlt);
    EXPECT_EQ(d.Status, dsSelectionToBranch);

    // A false first argument wins over everything else, including the selection flag that is still
    // set from above.
    d.UpdateStatus(false, true, dskAttachment, 0);
    EXPECT_EQ(d.Status, dsNone);
}

// The groups overlap: a limited move is also a move, and dsDragLyricVertPos counts as moving too.
// dsDuplicateLimit, despite its name, isn't a limited move, which agrees with its ghost following
// the mouse on both axes. dsNoSymbol already counts as dragging, while dsBefore doesn't.
TEST(DragInfoTest, StatusPredicates)
{
    struct TCase
    {
        TZvk4DragStatus Status;
        bool bDragging, bArea, bMoving, bLimited, bChangingAttachTo, bLyricVert, bDuplicating, bResizing;
    };
    const TCase cases[] = {
        {dsNone, false, false, false, false, false, false, false, false},
        {dsBefore, false, false, false, false, false, false, false, false},
        {dsNoSymbol, true, true, false, false, false, false, false, false},
        {dsSelectionToBranch, true, false, false, false, false, false, false, false},
        {dsMoveAny, true, false, true, false, false, false, false, false},
        {dsMoveLimit, true, false, true, true, false, false, false, false},
        {dsMoveAny2, true, false, true, false, true, false, false, false},
        {dsMoveLimit2, true, false, true, true, true, false, false, false},
        {dsResizeToLeft, true, false, false, false, false, false, false, true},
        {dsResizeToBottom, true, false, false, false, false, false, false, true},
        {dsDuplicateAny, true, false, false, false, false, false, true, false},
        {dsDuplicateLimit, true, false, false, false, false, false, true, false},
        {dsDragLyricVertPos, true, false, true, false, false, true, false, false},
    };
    for (const TCase& c : cases)
    {
        TrecZvk4DragInfo d;
        d.Status = c.Status;
        EXPECT_EQ(d.DragStatus_IsDragging(), c.bDragging) << int(c.Status);
        EXPECT_EQ(d.DragStatus_IsSelectingArea(), c.bArea) << int(c.Status);
        EXPECT_EQ(d.DragStatus_IsMoving(), c.bMoving) << int(c.Status);
        EXPECT_EQ(d.DragStatus_IsMovingLimited(), c.bLimited) << int(c.Status);
        EXPECT_EQ(d.DragStatus_IsMovingWithChangingAttachTo(), c.bChangingAttachTo) << int(c.Status);
        EXPECT_EQ(d.DragStatus_IsChangeLyricVertPos(), c.bLyricVert) << int(c.Status);
        EXPECT_EQ(d.DragStatus_IsDuplicating(), c.bDuplicating) << int(c.Status);
        EXPECT_EQ(d.DragStatus_IsResizing(), c.bResizing) << int(c.Status);
    }
}

// Fields are dirtied in both halves of the record first, so that a value SetToDefault failed to
// reset would be noticed.
TEST(DragInfoTest, DefaultsForgetTheDrag)
{
    TrecZvk4DragInfo d = PressedOn(TRect(1, 2, 3, 4), {5, 6});
    d.Status = dsDuplicateAny;
    d.MouseDown.SymbolBufferIndex.InitializeToAttach(7);
    d.MouseDown.BasicIndexAttachTo = 3;
    d.MouseMove.ResizeInfo.Initialize(srtToTop, 4.0f);
    d.MouseMove.AttachLine.Pt_To = TGPPoint(9, 9);
    d.SetToDefault();
    EXPECT_EQ(d.Status, dsNone);
    EXPECT_TRUE(d.GetDraggingSymbolBufferIndex().IsInvalid());
    // An unset attach index is -1, because 0 could be taken for a real index.
    EXPECT_EQ(d.MouseDown.BasicIndexAttachTo, -1);
    EXPECT_EQ(d.MouseMove.BasicIndexAttachTo, -1);
    EXPECT_EQ(d.GetSymbolRectOfStart(), TRect());
    EXPECT_EQ(d.GetMousePosOfNow(), TGPPoint());
    EXPECT_EQ(d.MouseMove.AttachLine, TrecZvk4Line());
    EXPECT_FALSE(d.MouseMove.ResizeInfo.IsValid());
}

} // namespace
