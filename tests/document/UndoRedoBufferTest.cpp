/*
 * Checks the ring that stores editor snapshots and hands them back through a handler on undo and
 * redo. The newest snapshot stands for the current state, so an undo hands back the one before it
 * and needs at least two. RecordingRing wraps a ring and notes the number of each snapshot handed
 * back, which lets most tests compare plain integers. The last test runs random steps against a
 * simple list that models the same rules.
 */
#include "document/TZvk4UndoRedoBuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Puts n into each part of the item: the text, the selection from n to n + 2, the highlight and
// the edit state. RecordingRing reads the number back from the edit state.
TrecZvk4UndoRedoItem Snapshot(int n)
{
    TrecZvk4UndoRedoItem item;
    TrecZvk4Selection sel;
    sel.Initialize(TrecZvk4CaretPos_Index::Create(n, false), TrecZvk4CaretPos_Index::Create(n + 2, true));
    TrecZvk4WithinSymbolEditStatusInfo within;
    within.WithinSymbolPos_Note = n;
    item.Initialize(QStringLiteral("v%1\r").arg(n), sel, TrecZvk4Highlight::Create(n, -1, -1), within);
    return item;
}

// A ring whose handler records the number of every snapshot it is handed.
struct RecordingRing
{
    // Declared before the ring, so it is constructed first and destroyed last; the handler inside
    // the ring writes to it.
    std::vector<int> restored;
    TZvk4UndoRedoBuffer ring;

    // The handler captures this, so an object has to stay where it was built; a copy would still
    // record into the first one.
    explicit RecordingRing(int capacity)
        : ring(capacity, [this](TZvk4UndoRedoBuffer*, const TrecZvk4UndoRedoItem* p) {
            restored.push_back(p->WithinSymbolEditStatusInfo.WithinSymbolPos_Note);
        })
    {
    }

    void Put(int n)
    {
        // The item is gone when Put returns, so the ring has to keep a copy.
        const TrecZvk4UndoRedoItem item = Snapshot(n);
        ring.PutItem(&item);
    }

    // Tells whether the handler ran by the growth of the list, and gives -1 if it did not.
    // Snapshot numbers in these tests start at 1, so -1 cannot be mistaken for one.
    int Undo()
    {
        const size_t before = restored.size();
        ring.Undo();
        return restored.size() == before ? -1 : restored.back();
    }

    int Redo()
    {
        const size_t before = restored.size();
        ring.Redo();
        return restored.size() == before ? -1 : restored.back();
    }
};

TEST(UndoRedoBufferTest, FirstSnapshotsGiveNoUndoUntilTheSecond)
{
    RecordingRing r(30);
    EXPECT_EQ(r.ring.MaxUndo(), 30);
    EXPECT_EQ(r.ring.Count(), 0);
    EXPECT_TRUE(r.ring.IsEmpty());
    EXPECT_FALSE(r.ring.CanUndo());
    EXPECT_FALSE(r.ring.CanRedo());
    EXPECT_EQ(r.Undo(), -1);
    EXPECT_EQ(r.Redo(), -1);

    r.Put(1);
    EXPECT_EQ(r.ring.Count(), 1);
    // A single snapshot is the current state itself, and there is nothing before it to return to.
    EXPECT_FALSE(r.ring.CanUndo());
    EXPECT_EQ(r.Undo(), -1);

    r.Put(2);
    EXPECT_TRUE(r.ring.CanUndo());
    EXPECT_EQ(r.Undo(), 1);
    EXPECT_FALSE(r.ring.CanUndo());
    EXPECT_TRUE(r.ring.CanRedo());
    EXPECT_EQ(r.Undo(), -1);
    EXPECT_EQ(r.Redo(), 2);
    EXPECT_FALSE(r.ring.CanRedo());
    EXPECT_EQ(r.Redo(), -1);
}

TEST(UndoRedoBufferTest, FullRingKeepsTheNewestAndUndoesToItsEnd)
{
    RecordingRing r(30);
    // One snapshot more than the capacity, so the first is pushed out and 2 to 31 remain.
    for (int n = 1; n <= 31; ++n)
        r.Put(n);
    EXPECT_EQ(r.ring.Count(), 30);
    EXPECT_TRUE(r.ring.IsFull());

    // 31 is the current state, so the first undo gives 30 and the walk ends at 2, after 29 steps.
    for (int expected = 30; expected >= 2; --expected)
        ASSERT_EQ(r.Undo(), expected);
    EXPECT_FALSE(r.ring.CanUndo());
    EXPECT_EQ(r.Undo(), -1); // snapshot 1 was overwritten
    // Undoing only moves the position; the snapshots stay for redo.
    EXPECT_EQ(r.ring.Count(), 30);

    for (int expected = 3; expected <= 31; ++expected)
        ASSERT_EQ(r.Redo(), expected);
    EXPECT_EQ(r.Redo(), -1);
}

TEST(UndoRedoBufferTest, SnapshotAfterUndosDropsTheRedoSteps)
{
    RecordingRing r(30);
    for (int n = 1; n <= 5; ++n)
        r.Put(n);
    EXPECT_EQ(r.Undo(), 4);
    EXPECT_EQ(r.Undo(), 3);
    EXPECT_EQ(r.ring.Count(), 5);
    // The position is on 3 here, so 4 and 5 are dropped before 9 is stored behind it.
    r.Put(9);
    EXPECT_FALSE(r.ring.CanRedo());
    EXPECT_EQ(r.ring.Count(), 4); // 1, 2, 3, 9
    EXPECT_EQ(r.Undo(), 3);
    EXPECT_EQ(r.Undo(), 2);
    EXPECT_EQ(r.Undo(), 1);
    EXPECT_EQ(r.Undo(), -1);
    EXPECT_EQ(r.Redo(), 2);
    EXPECT_EQ(r.Redo(), 3);
    EXPECT_EQ(r.Redo(), 9);
    EXPECT_EQ(r.Redo(), -1);
}

TEST(UndoRedoBufferTest, RestoresTextSelectionHighlightAndEditStateUnchanged)
{
    TrecZvk4UndoRedoItem first;
    TrecZvk4Selection sel;
    sel.Initialize(TrecZvk4CaretPos_Index::Create(12, true), TrecZvk4CaretPos_Index::Create(3, false)); // inverted
    // The values differ from one another, so two mixed-up fields would be noticed.
    TrecZvk4WithinSymbolEditStatusInfo within{true, 4, 2, 7, 1};
    // CR breaks, a lone trailing CR, a full-width character and a surrogate pair.
    const QString text = QStringLiteral("// ZVK-ABC\r.Voice\r1 2 3 \u4E00 $\r\r") + QString::fromUcs4(U"\U0001D11E");
    first.Initialize(text, sel, TrecZvk4Highlight::Create(-1, 5, -1), within);

    TrecZvk4UndoRedoItem got;
    TZvk4UndoRedoBuffer ring(30, [&got](TZvk4UndoRedoBuffer*, const TrecZvk4UndoRedoItem* p) { got = *p; });
    ring.PutItem(&first);
    first.ABCText[0] = QChar('X'); // the ring keeps its own copy
    // The second snapshot is needed so that an undo can reach the first.
    const TrecZvk4UndoRedoItem second = Snapshot(2);
    ring.PutItem(&second);
    ring.Undo();

    EXPECT_EQ(got.ABCText, text);
    EXPECT_EQ(got.ABCText.size(), text.size());
    // The end lies before the start, and the pair must come back in that order, not sorted.
    EXPECT_TRUE(got.Selection.CaretPos_Start.EqualWith(sel.CaretPos_Start));
    EXPECT_TRUE(got.Selection.CaretPos_End.EqualWith(sel.CaretPos_End));
    EXPECT_EQ(got.Highlight.BasicIndex, -1);
    EXPECT_EQ(got.Highlight.AttachIndex, 5);
    EXPECT_EQ(got.Highlight.PageSymbolIndex, -1);
    EXPECT_EQ(got.WithinSymbolEditStatusInfo, within);

    ring.Redo();
    EXPECT_EQ(got.ABCText, second.ABCText);
    EXPECT_TRUE(got.Selection.CaretPos_End.EqualWith(second.Selection.CaretPos_End));
    EXPECT_EQ(got.Highlight.BasicIndex, 2);
}

TEST(UndoRedoBufferTest, WithoutHandlerUndoAndRedoChangeNothing)
{
    TZvk4UndoRedoBuffer ring(30, nullptr);
    const TrecZvk4UndoRedoItem a = Snapshot(1);
    const TrecZvk4UndoRedoItem b = Snapshot(2);
    ring.PutItem(&a);
    ring.PutItem(&b);
    ring.Undo();
    // Without a handler nothing could be restored, so the position must not move either; otherwise
    // CanUndo would be false here.
    EXPECT_TRUE(ring.CanUndo());
    EXPECT_FALSE(ring.CanRedo());
}

TEST(UndoRedoBufferTest, ClearEmptiesTheRing)
{
    RecordingRing r(4);
    // Six snapshots in four slots followed by an undo leave the ring wrapped and not at its newest
    // entry when it is cleared.
    for (int n = 1; n <= 6; ++n)
        r.Put(n);
    r.Undo();
    r.ring.Clear();
    EXPECT_TRUE(r.ring.IsEmpty());
    EXPECT_FALSE(r.ring.CanUndo());
    EXPECT_FALSE(r.ring.CanRedo());
    r.Put(7);
    r.Put(8);
    EXPECT_EQ(r.ring.Count(), 2);
    EXPECT_EQ(r.Undo(), 7);
}

// Random walks of stores, undos and redos on small rings, against a plain history list that
// keeps the newest capacity entries.
TEST(UndoRedoBufferTest, RandomWalksMatchABoundedHistory)
{
    for (const int capacity : {0, 1, 2, 3, 5})
    {
        // A capacity below 1 is expected to act as 1, which leaves room for the current state but
        // for no undo.
        const int cap = capacity < 1 ? 1 : capacity;
        RecordingRing r(capacity);
        std::vector<int> hist;
        // Index of the current entry in hist, or -1 while nothing is stored.
        int cur = -1;
        // A fixed seed per capacity, so a failing step number can be reached again.
        std::mt19937 rng(capacity + 11);
        int next = 1;
        for (int step = 0; step < 400; ++step)
        {
            const unsigned op = rng() % 3;
            if (op == 0)
            {
                // Storing drops what lies after the current entry. With 1, 2, 3 and the position
                // on 2, storing 4 leaves 1, 2, 4.
                hist.resize(size_t(cur + 1));
                hist.push_back(next);
                if (int(hist.size()) > cap)
                    hist.erase(hist.begin());
                cur = int(hist.size()) - 1;
                r.Put(next++);
            }
            else if (op == 1)
            {
                // Moves the model and reads the expected number in one step; at the oldest entry
                // the model stays put and expects -1.
                const int expected = cur > 0 ? hist[size_t(--cur)] : -1;
                ASSERT_EQ(r.Undo(), expected) << "capacity " << capacity << " step " << step;
            }
            else
            {
                const int expected = cur + 1 < int(hist.size()) ? hist[size_t(++cur)] : -1;
                ASSERT_EQ(r.Redo(), expected) << "capacity " << capacity << " step " << step;
            }
            // Checked after each step, so a mismatch shows at the operation that caused it and not
            // later in the walk.
            ASSERT_EQ(r.ring.Count(), int(hist.size())) << "capacity " << capacity << " step " << step;
            ASSERT_EQ(r.ring.CanUndo(), cur > 0);
            ASSERT_EQ(r.ring.CanRedo(), cur + 1 < int(hist.size()));
        }
    }
}

} // namespace
