/*
 * Checks the operations on a TQXRichEdit that works on a QTextDocument: text and breaks,
 * selection, line ranges, batch replacement, character formats and the saved view state. Each test
 * builds its own RichEdit fixture, changes it through the ABC_RichEdit functions and reads the
 * outcome back through them or from the document. Positions count each break as one CR, whatever
 * form it had in the text that was set. Several operations depend on or move the current
 * selection, so the order of calls within a test matters.
 */
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkRichEditOps.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Texts are compared as std::string so that a failed expectation prints them readably.
std::string S(const QString& s)
{
    return s.toStdString();
}

struct RichEdit
{
    // Doc has to stay declared before Edit: members are built in this order and Edit receives
    // Doc's address. They are destroyed in reverse, so the document outlives the Edit that points
    // to it.
    QTextDocument Doc;
    TQXRichEdit Edit{&Doc};

    explicit RichEdit(const QString& AText) { ABC_RichEdit_SetText(Edit, AText); }
};

TrecZvk4ABCTextReplaceItem Item(int AStart, int ALength, const QString& ANewText)
{
    TrecZvk4ABCTextReplaceItem item;
    item.Initialize(TQXRange(AStart, ALength), ANewText);
    return item;
}

TEST(RichEditOpsTest, TextKeepsEveryCharacterAndUsesCRBreaks)
{
    // No-break spaces and line separators must survive a round trip through the document.
    const QString text = QStringLiteral("a\u00A0b\r\nc\nd\u2028e\r");
    // CR LF shrinks to one character on the way in, so "c" moves from index 5 of the source string
    // to index 4. Positions computed on the unconverted string would be off by one after each such
    // break.
    RichEdit r(text);
    EXPECT_EQ(S(ABC_RichEdit_GetText(r.Edit)), S(QStringLiteral("a\u00A0b\rc\rd\u2028e\r")));

    // Covers indices 2 to 5, both breaks included.
    ABC_RichEdit_SetSelection(r.Edit, TQXRange(2, 4));
    EXPECT_EQ(S(ABC_RichEdit_GetSelText(r.Edit)), S(QStringLiteral("b\rc\r")));
    EXPECT_EQ(ABC_RichEdit_GetSelection(r.Edit), TQXRange(2, 4));

    // Positions beyond the text are clamped.
    ABC_RichEdit_SetSelection(r.Edit, TQXRange(5, 1000));
    // The stored text has 10 characters, so the selection ends up as (5, 5).
    EXPECT_EQ(ABC_RichEdit_GetSelection(r.Edit), TQXRange(5, int(ABC_RichEdit_GetText(r.Edit).size()) - 5));
}

TEST(RichEditOpsTest, LineRangesAndSelectedLines)
{
    RichEdit r(QStringLiteral("ab\rcd\r\rxyz"));
    const QList<TQXRange> lines = ABC_RichEdit_GetLineRangeArray(r.Edit);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], TQXRange(0, 3));
    EXPECT_EQ(lines[1], TQXRange(3, 3));
    EXPECT_EQ(lines[2], TQXRange(6, 1));
    // "xyz" occupies 7 to 9, but the length is 4: the last line also counts its closing position
    // although no CR stands there. Its end therefore lies one past the text.
    EXPECT_EQ(lines[3], TQXRange(7, 4));
    EXPECT_EQ(ABC_RichEdit_GetLineIndexFromPos(r.Edit, 5), 1);
    EXPECT_EQ(ABC_RichEdit_GetLineIndexFromPos(r.Edit, 50), -1);

    struct Case
    {
        TQXRange Selection;
        TQXRange Lines;
    };
    const Case cases[] = {
        {TQXRange(3, 0), TQXRange(1, 0)}, // empty at a line start: no line
        {TQXRange(4, 0), TQXRange(1, 1)}, // empty inside a line: that line
        {TQXRange(1, 3), TQXRange(0, 2)}, // across a break
        {TQXRange(0, 6), TQXRange(0, 2)}, // up to and including the second break
        {TQXRange(0, 0), TQXRange(0, 0)},
    };
    for (const Case& c : cases)
    {
        // GetSelectedLineRange takes no range of its own; it reads the selection set here.
        ABC_RichEdit_SetSelection(r.Edit, c.Selection);
        const TQXRange got = ABC_RichEdit_GetSelectedLineRange(r.Edit);
        EXPECT_EQ(got, c.Lines) << c.Selection.StartIndex << "," << c.Selection.Length << " -> " << got.StartIndex
                                << "," << got.Length;
    }
}

TEST(RichEditOpsTest, ReplaceTextAppliesSortedValidItemsAsOneUndoStep)
{
    RichEdit r(QStringLiteral("0123456789"));
    TZvk4ABCTextReplaceItems items{
        Item(2, 0, QStringLiteral("A")),
        Item(8, 2, QStringLiteral("x\r\ny")), // CR LF enters as one break
        Item(2, 0, QStringLiteral("B")),      // same start: B ends up before A
        Item(0, 1, QString()),
        Item(-1, 0, QStringLiteral("never")),
    };
    // Applied from the back: "89" becomes "x", CR, "y", then A and B go in at 2, then the "0" is
    // removed. The item with start -1 is skipped, so "never" doesn't appear.
    ABC_RichEdit_ReplaceText(r.Edit, items);
    EXPECT_EQ(S(ABC_RichEdit_GetText(r.Edit)), "1BA234567x\ry");
    // The caller's list is reordered by the call, so indices into it taken earlier no longer hold.
    EXPECT_EQ(items.first().TextRange.StartIndex, 8); // sorted in place

    // A single undo has to take back all four edits together.
    r.Doc.undo();
    EXPECT_EQ(S(ABC_RichEdit_GetText(r.Edit)), "0123456789");
}

TEST(RichEditOpsTest, ReplaceTextOfString)
{
    struct Case
    {
        QString Text;
        TZvk4ABCTextReplaceItems Items;
        bool Result;
        QString NewText;
    };
    // Breaks are converted to CR even with an empty item list. When the replacements leave no
    // text, the function returns false and the result is empty.
    const Case cases[] = {
        {QStringLiteral("ab\r\ncd\r\n"), {}, true, QStringLiteral("ab\rcd\r")},
        {QStringLiteral("abc"), {Item(1, 1, QStringLiteral("X\nY"))}, true, QStringLiteral("aX\rYc")},
        {QStringLiteral("abc"), {Item(0, 3, QString())}, false, QString()},
    };
    // Each case is copied, which gives the call a list it can modify.
    for (Case c : cases)
    {
        // Filled beforehand to show that the result is overwritten on the false path too.
        QString result = QStringLiteral("stale");
        EXPECT_EQ(ABC_RichEdit_ReplaceTextOfString(c.Text, c.Items, result), c.Result) << S(c.Text);
        EXPECT_EQ(S(result), S(c.NewText));
    }
}

TEST(RichEditOpsTest, CharFormatTargets)
{
    RichEdit r(QStringLiteral("abcdef"));
    ABC_RichEdit_SetSelection(r.Edit, TQXRange(1, 2));

    TQXRichEditTextAttribute red;
    // The colours are written as alpha, red, green, blue: 0xFFFF0000 comes back below as
    // QColor(255, 0, 0).
    red.Initialize(QStringLiteral("Courier New"), 12, fsBold | fsUnderline, 0xFFFF0000u, 0xFF00FF00u);

    // An empty range changes nothing.
    ABC_RichEdit_SetCharFormat(r.Edit, reftRange, red, true, ABC_RichEdit_AttrMask_All(), TQXRange(2, 0));
    EXPECT_FALSE(ABC_RichEdit_GetCharFormatAt(r.Edit, 2).hasProperty(QTextFormat::ForegroundBrush));

    ABC_RichEdit_SetCharFormat(r.Edit, reftRange, red, true, ABC_RichEdit_AttrMask_All(), TQXRange(2, 2));
    EXPECT_EQ(ABC_RichEdit_GetSelection(r.Edit), TQXRange(1, 2)); // restored
    const QTextCharFormat f = ABC_RichEdit_GetCharFormatAt(r.Edit, 3);
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f.background().color(), QColor(0, 255, 0));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_FALSE(f.fontItalic());
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 12.0);
    // The range (2, 2) covers positions 2 and 3, so 4 is the first one that must stay unformatted.
    EXPECT_FALSE(ABC_RichEdit_GetCharFormatAt(r.Edit, 4).hasProperty(QTextFormat::ForegroundBrush));

    // The system colours are automatic: no brush, so the view's palette shows.
    TQXRichEditTextAttribute plain = red;
    plain.Color = clRichEditWindowText;
    plain.BackColor = clRichEditWindow;
    plain.Style = 0;
    // This variant leaves the selection on the formatted range, so a caller who needs the old one
    // must save it.
    ABC_RichEdit_SetCharFormat_Range(r.Edit, TQXRange(2, 2), plain);
    const QTextCharFormat g = ABC_RichEdit_GetCharFormatAt(r.Edit, 3);
    EXPECT_EQ(g.foreground().style(), Qt::NoBrush);
    EXPECT_EQ(g.background().style(), Qt::NoBrush);
    EXPECT_EQ(g.fontWeight(), QFont::Normal);
    EXPECT_FALSE(g.fontUnderline());
    EXPECT_EQ(ABC_RichEdit_GetSelection(r.Edit), TQXRange(2, 2)); // not restored

    // The default target ignores the range.
    TQXRichEditAttrMask sizeOnly{false, true, false, false, false};
    TQXRichEditTextAttribute big = plain;
    big.Size = 30;
    // Works with an invalid range because the default target has none. The size must reach both
    // the document's default font and Edit.DefaultCharFormat, or the two would disagree.
    ABC_RichEdit_SetCharFormat(r.Edit, reftDefault, big, false, sizeOnly, TQXRange::Invalid());
    EXPECT_EQ(r.Doc.defaultFont().pointSize(), 30);
    EXPECT_DOUBLE_EQ(r.Edit.DefaultCharFormat.fontPointSize(), 30.0);
}

TEST(RichEditOpsTest, ViewStateRestoresSelectionAndScrollPositions)
{
    RichEdit r(QStringLiteral("abc\rdef\r"));
    ABC_RichEdit_SetSelection(r.Edit, TQXRange(4, 2));
    ABC_RichEdit_SetHorzScrollPos(r.Edit, 7);
    ABC_RichEdit_SetVertScrollPos(r.Edit, 9);
    const TQXRichEditViewState state = ABC_RichEdit_SaveViewState(r.Edit);

    // Everything is moved away from the saved values first. The scroll positions 7 and 9 differ,
    // so a restore that swapped them would fail.
    ABC_RichEdit_SetSelection(r.Edit, TQXRange(0, 0));
    ABC_RichEdit_SetHorzScrollPos(r.Edit, 0);
    ABC_RichEdit_SetVertScrollPos(r.Edit, 0);
    ABC_RichEdit_RestoreViewState(r.Edit, state);
    EXPECT_EQ(ABC_RichEdit_GetSelection(r.Edit), TQXRange(4, 2));
    EXPECT_EQ(ABC_RichEdit_GetHorzScrollInfo(r.Edit).Pos, 7);
    EXPECT_EQ(ABC_RichEdit_GetVertScrollInfo(r.Edit).Pos, 9);
}

} // namespace
