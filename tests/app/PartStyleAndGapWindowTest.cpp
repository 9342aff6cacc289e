// Two commands on a shown document: one part's notes set in a style and colour over a line range,
// and the gap after a measure's barline narrowed in the layout mode.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TZvk4NoteSubStyle.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

// The quotes make an empty string or trailing blanks visible in a failure message. Being inline,
// the same definition can appear in several test sources without clashing at link time.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The refusal names three conditions: layout mode, the caret inside a measure, and no selection.
// The refusal test breaks them one at a time and compares the message word for word.
const QString cNarrowGapRefused = QStringLiteral("此操作必须在排版模式，光标定位到要操作的小节内部(不能有选区)。");

// The helpers read text, undo count and model state afresh on each call, so a test takes a value
// before a command and compares it with a second reading afterwards.
class PartStyleAndGapWindowTest : public TMainWindowFixture
{
protected:
    // Two systems of two braced parts: lines 0 and 2 are part 1, lines 1 and 3 part 2.
    TFormZvk4Main* OpenTwoParts()
    {
        const QString file = WriteVoiceDoc(
            {QStringLiteral("5 5 6 5 | 1'--- | $"), QStringLiteral("3 3 4 3 | 5--- | $"),
             QStringLiteral("1 2 3 4 | 5--- | $"), QStringLiteral("1, 2, 3, 4, | 5,--- |]")},
            QStringLiteral("two_parts.zvkabc"),
            {QStringLiteral("Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.0, []"),
             QStringLiteral("Brace@5,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.0, []")});
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        return w;
    }

    static QString Text(TFormZvk4Main* w) { return w->ABCSynRichEdit()->GetLinesText(); }
    // Compared before and after a command: a difference of one means that the whole command is a
    // single undo step.
    static int UndoCount(TFormZvk4Main* w) { return w->UndoRedoBuffer()->Count(); }

    // The lines whose first note carries a style overlay, in attachment order.
    static QList<int> OverlaidLines(const TZvk4SimpleBuffer& M)
    {
        // A line is added once per overlay found, so a doubled overlay shows up as a repeated line
        // number and fails the comparison.
        QList<int> lines;
        for (int i = 0; i < M.Attach_GetCount(); ++i)
            if (M.Attach_IsAttachBranch(i))
                lines << M.GetLineIndexFromBasicIndex(M.Attach_GetBasicIndex(i));
        return lines;
    }

    // Per line: "h" when every note is hidden, "-" when none is, "?" otherwise.
    static QString HiddenNotes(const TZvk4SimpleBuffer& M)
    {
        QString result;
        for (int line = 0; line < M.Line_GetCount(); ++line)
        {
            int hidden = 0;
            int notes = 0;
            // GetEndIndex is the last index inside the range, hence the <= in the loop. Barlines
            // and other symbols that are not notes are left out of both counts.
            const TQXRange r = M.Line_GetBasicIndexRange(line);
            for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
                if (M.Basic_IsNote(i))
                {
                    ++notes;
                    hidden += M.GetHideLevel(i) == TrecSymbolHideLevel::CreateNone() ? 0 : 1;
                }
            // Zero hidden notes is tested first, so a line without notes gives "-" and not "h".
            // With four notes, four hidden give "h" and three give "?".
            result += hidden == 0 ? QLatin1Char('-') : hidden == notes ? QLatin1Char('h') : QLatin1Char('?');
        }
        return result;
    }
};

} // namespace

TEST_F(PartStyleAndGapWindowTest, APartsLinesGetOneOverlayEachInOneUndoStep)
{
    const struct
    {
        const char* Name;
        TQXRange Lines;
        // Counted from zero, matching the line % 2 check below.
        int Part;
        QList<int> Overlaid;
        QString Hidden;
    } cases[] = {
        {"first part", TQXRange(0, 4), 0, {0, 2}, QStringLiteral("h-h-")},
        {"second part", TQXRange(0, 4), 1, {1, 3}, QStringLiteral("-h-h")},
        {"a range of one system", TQXRange(2, 2), 1, {3}, QStringLiteral("---h")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenTwoParts();
        ASSERT_NE(w, nullptr);
        const TZvk4SimpleBuffer* before = w->GetSimpleBuffer();
        ASSERT_NE(before, nullptr);
        ASSERT_EQ(before->Line_GetCount(), 4);
        // The expected lines hold only if the parts alternate, so this is settled before the
        // command runs.
        for (int line = 0; line < 4; ++line)
            ASSERT_EQ(before->GetPartIndexFromLineIndex(line), line % 2) << line;
        const QString original = Text(w);
        const int steps = UndoCount(w);
        const int compiles = w->CompileCount();

        ASSERT_TRUE(w->Operation_ChangePartNoteStyleColor_FromRange(c.Lines, c.Part, 0xFF000000, nssGrace));
        EXPECT_EQ(UndoCount(w), steps + 1);
        // Two overlays are written in the wider cases, yet the score is compiled once, so the
        // insertions have to go in as one edit.
        EXPECT_EQ(w->CompileCount() - compiles, 1);
        // The overlays are written among the attachments, after the braces, in line order.
        const QStringList attachments = Text(w).section(QStringLiteral(".Attachments\r"), 1).split(QLatin1Char('\r'));
        for (int k = 0; k < c.Overlaid.size(); ++k)
            EXPECT_TRUE(attachments.value(2 + k).startsWith(QStringLiteral("Branch@%1,1(0.00,0.00) = ")
                                                                .arg(2 * c.Overlaid[k] + 1)))
                << attachments.value(2 + k).toStdString();
        const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(OverlaidLines(*m), c.Overlaid);
        EXPECT_EQ(HiddenNotes(*m), c.Hidden);
        for (int i = 0; i < m->Attach_GetCount(); ++i)
        {
            // The braces are attachments too and carry none of the overlay settings checked below.
            if (!m->Attach_IsAttachBranch(i))
                continue;
            const TrecZvk4SectionItem_Attachments* item = m->Attachments_GetItemPtr_FromAttachIndex(i);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->Branch.bForceUseSubStyle);
            EXPECT_EQ(item->Branch.SubStyleToForceUse, nssGrace);
            EXPECT_EQ(item->Branch.Color, 0xFF000000u);
            EXPECT_FALSE(item->Branch.bAutoColor);
            EXPECT_FLOAT_EQ(item->Header.OffsetCoef.Y, 0.0f);
        }

        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), original);
        // Each case opens its own window, so edits and undo history do not carry over to the next
        // one.
        Windows.clear();
    }
}

TEST_F(PartStyleAndGapWindowTest, LinesWithoutThePartChangeNothing)
{
    TFormZvk4Main* w = OpenTwoParts();
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    const int steps = UndoCount(w);
    const int compiles = w->CompileCount();
    const struct
    {
        const char* Name;
        TQXRange Lines;
        int Part;
    } cases[] = {
        {"no third part", TQXRange(0, 4), 2},
        {"only first-part lines", TQXRange(2, 1), 1},
        {"only second-part lines", TQXRange(1, 1), 0},
        {"a range beyond the score", TQXRange(3, 2), 1},
        {"an empty range", TQXRange(1, 0), 1},
    };
    // One window serves all the cases because a refusal must leave no trace; the three checks
    // after the loop would catch a change made by any of them.
    for (const auto& c : cases)
        EXPECT_FALSE(w->Operation_ChangePartNoteStyleColor_FromRange(c.Lines, c.Part, 0xFF000000, nssGrace))
            << c.Name;
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(UndoCount(w), steps);
    EXPECT_EQ(w->CompileCount(), compiles);
}

TEST_F(PartStyleAndGapWindowTest, NarrowGapIsRefusedOutsideAMeasureOfTheLayoutMode)
{
    TFormZvk4Main* w = OpenVoice(QStringList{QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), QStringLiteral("3 4 5 6 |]")});
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    const int steps = UndoCount(w);
    // Notes 0-3, barline 4, notes 5-8, the line's closing barline 9.
    const struct
    {
        const char* Name;
        // Each case breaks one condition: index 2 is inside the first measure but the mode is
        // wrong, the selection covers notes 1 and 2 in the right mode, and index 9 is the closing
        // barline, with no measure of that line after it.
        TZvk4EditMode Mode;
        TQXRange Selection; // a caret at StartIndex when Length is 0
    } cases[] = {
        {"standard mode", emStandard, TQXRange(2, 0)},
        {"a selection", emLayout, TQXRange(1, 2)},
        {"after the line's last barline", emLayout, TQXRange(9, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Drops the messages of the previous case, so the count below belongs to this one.
        Messages.clear();
        ASSERT_TRUE(w->Operation_SetEditMode(c.Mode));
        if (c.Selection.Length == 0)
            w->SetCaretPosFromBasicIndex(c.Selection.StartIndex, true);
        else
            w->SetSelectionFromBasicIndexRange(c.Selection);
        for (const bool bAutoLayout : {true, false})
            EXPECT_FALSE(w->Operation_NarrowBarlineRightGap(bAutoLayout));
        // Both values of the flag are tried, so the same refusal is expected twice.
        EXPECT_EQ(Messages, QStringList(2, cNarrowGapRefused));
    }
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(UndoCount(w), steps);
}

TEST_F(PartStyleAndGapWindowTest, NarrowGapAppliesEachFlagAsOneUndoStep)
{
    for (const bool bAutoLayout : {true, false})
    {
        SCOPED_TRACE(bAutoLayout ? "auto layout" : "control gap");
        TFormZvk4Main* w =
            OpenVoice(QStringList{QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), QStringLiteral("3 4 5 6 |]")});
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Operation_SetEditMode(emLayout));
        const QString original = Text(w);
        // The caret on the second note of the first measure.
        w->SetCaretPosFromBasicIndex(1, true);
        const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
        ASSERT_NE(m, nullptr);
        // Basic index 1 lies in measure 0, the index handed to the model below; if they differed,
        // the expected text would describe another gap.
        ASSERT_EQ(m->GetMeasureIndexOfCaret(), 0);
        TZvk4ABCTextReplaceItems items;
        // The model works out the replacements without touching the document. Applied to a copy of
        // the text, they give the exact result the window command must produce.
        ASSERT_TRUE(m->CanNarrowBarlineRightGap(0, bAutoLayout, items));
        QString expected = original;
        ASSERT_TRUE(ABC_TextReplaceItems_ApplyToText(expected, items));
        // Without this, a replacement that changes nothing would let the comparison after the
        // command pass.
        ASSERT_NE(expected, original);
        const int steps = UndoCount(w);

        Messages.clear();
        ASSERT_TRUE(w->Operation_NarrowBarlineRightGap(bAutoLayout));
        // Success is silent; the refusal message must not appear when the gap can be narrowed.
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Text(w), expected);
        EXPECT_EQ(UndoCount(w), steps + 1);
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), original);
        Windows.clear();
    }
}
