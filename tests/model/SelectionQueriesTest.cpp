/*
 * Checks how a selection, caret or highlight in a score maps to lines, measures, paragraphs, pages
 * and stretches of the document text, and where page mode places a new symbol. Each test builds a
 * small document, puts the selection, highlight or view state into the model and compares the
 * query's answer with literal values. The tables write ranges as short strings, so that an invalid
 * range and an empty one stay distinct. The model keeps its state between cases, so each loop must
 * set it again before it queries.
 */
#include "tests/layout/StructureDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4PagePos.h"

#include <gtest/gtest.h>

namespace
{

// AStart may lie after AEnd: the order is passed on unchanged, which is how the tables build
// backwards selections. AEnd is the side where the caret stands.
TrecZvk4Selection Sel(int AStart, bool AStartRight, int AEnd, bool AEndRight)
{
    TrecZvk4Selection s;
    s.Initialize(TrecZvk4CaretPos_Index::Create(AStart, AStartRight), TrecZvk4CaretPos_Index::Create(AEnd, AEndRight));
    return s;
}

// An empty selection at one side of a symbol. The index is not checked here, so tests can pass one
// beyond the last symbol, such as 30 or 99.
TrecZvk4Selection Caret(int AIndex, bool ARight)
{
    TrecZvk4Selection s;
    s.InitializeToEmpty(AIndex, ARight);
    return s;
}

// Writes start+length, not start and end: "1+2" means items 1 and 2. An invalid range becomes
// "none", so it cannot be mistaken for an empty one, which would read like "1+0".
QString Text(const TQXRange& R)
{
    if (!R.IsValid())
        return QStringLiteral("none");
    return QStringLiteral("%1+%2").arg(R.StartIndex).arg(R.Length);
}

// Three lines and three paragraphs:
//   line 0:  0 "1"  1 "2"  2 "|"  3 "3"  4 "4"  5 "|"  6 "$"     measures 0 (0..2), 1 (3..5)
//   line 1:  7 "5"  8 "6"  9 "|" 10 "7" 11 "1" 12 "|" 13 "$"     measures 2 (7..9), 3 (10..12)
//   line 2: 14 "2" 15 "3" 16 "|" 17 "4"                         measures 4 (14..16), 5 (17)
const QStringList cThreeLines = {"1 2 | 3 4 | $", "5 6 | 7 1 | $", "2 3 | 4"};

} // namespace

// The tables below use literal symbol indices, so this test pins the parse they rest on: 7 + 7 + 4
// = 18 symbols. The line breaks at 6 and 13 belong to a line but to no measure, hence the gaps
// between measure ranges.
TEST(SelectionQueriesTest, TheFixtureHasTheLinesItsTestsCountOn)
{
    TStructureDoc D(cThreeLines);
    ASSERT_EQ(D->Basic_GetCount(), 18);
    EXPECT_EQ(JoinRanges(D->LineInfoArray, [](const auto& l) { return l.BasicIndexRange; }),
              QStringLiteral("0..6 7..13 14..17"));
    EXPECT_EQ(JoinRanges(D->MeasureInfoArray, [](const auto& m) { return m.BasicIndexRange; }),
              QStringLiteral("0..2 3..5 7..9 10..12 14..16 17..17"));
    EXPECT_EQ(D->Paragraph_GetCount(), 3);
}

// The "All" variants differ from the plain ones just when the selection is empty: they then return
// the whole document (3 lines, 6 measures). A selection that holds only a barline and a line break
// is not empty, so it gives "none" in both measure columns.
TEST(SelectionQueriesTest, SelectionInLinesMeasuresAndParagraphs)
{
    struct TCase
    {
        const char* Name;
        TrecZvk4Selection Selection;
        const char* Lines;         // bAllDocWhenNoSelection false
        const char* LinesAll;      // bAllDocWhenNoSelection true
        const char* Measures;      // false
        const char* MeasuresAll;   // true
        const char* Paragraphs;
    };
    const TCase Cases[] = {
        {"over two lines", Sel(3, false, 8, true), "0+2", "0+2", "1+2", "1+2", "0+2"},
        {"backwards over three lines", Sel(15, true, 4, false), "0+3", "0+3", "1+4", "1+4", "0+3"},
        // A barline and a line break alone hold no measure.
        {"barline and line break", Sel(5, false, 6, true), "0+1", "0+1", "none", "none", "0+1"},
        // Leading barline and line break go; the trailing barline stays.
        {"from a barline into the next line", Sel(5, false, 9, true), "0+2", "0+2", "2+1", "2+1", "0+2"},
        {"trailing line break dropped", Sel(3, false, 6, true), "0+1", "0+1", "1+1", "1+1", "0+1"},
        {"caret before a note", Caret(8, false), "1+1", "0+3", "2+1", "0+6", "1+1"},
        // The caret's own symbol is a barline: nothing left of it.
        {"caret before a barline", Caret(16, false), "2+1", "0+3", "none", "0+6", "2+1"},
        {"caret past the end", Caret(30, false), "2+1", "0+3", "5+1", "0+6", "2+1"},
    };
    TStructureDoc D(cThreeLines);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The queries take no selection argument; they read the one stored here, so this call must
        // come before them in every round.
        D->Selection_Set(c.Selection);
        EXPECT_EQ(Text(D->Selection_GetLineRange(false)), QString::fromUtf8(c.Lines));
        EXPECT_EQ(Text(D->Selection_GetLineRange(true)), QString::fromUtf8(c.LinesAll));
        EXPECT_EQ(Text(D->Selection_GetMeasureRange(false)), QString::fromUtf8(c.Measures));
        EXPECT_EQ(Text(D->Selection_GetMeasureRange(true)), QString::fromUtf8(c.MeasuresAll));
        EXPECT_EQ(Text(D->Selection_GetParagraphRange()), QString::fromUtf8(c.Paragraphs));
    }
}

TEST(SelectionQueriesTest, SelectionsMadeFromLinesAndParagraphs)
{
    struct TCase
    {
        const char* Name;
        bool bParagraphs;
        TQXRange Range;
        const char* Basic; // the selection's basic range; "default" for the empty one before 0
    };
    const TCase Cases[] = {
        {"one line", false, TQXRange(1, 1), "7+7"},
        {"two lines", false, TQXRange(1, 2), "7+11"},
        {"past the last line", false, TQXRange(2, 2), "default"},
        {"negative line", false, TQXRange(-1, 1), "default"},
        {"no lines", false, TQXRange(0, 0), "default"},
        {"one paragraph", true, TQXRange(0, 1), "0+7"},
        {"last two paragraphs", true, TQXRange(1, 2), "7+11"},
        {"past the last paragraph", true, TQXRange(3, 1), "default"},
        {"invalid paragraphs", true, TQXRange::Invalid(), "default"},
    };
    TStructureDoc D(cThreeLines);
    TrecZvk4Selection Default;
    Default.SetToDefault();
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TrecZvk4Selection s =
            c.bParagraphs ? D->MakeSelection_FromParagraphRange(c.Range) : D->MakeSelection_FromLineIndexRange(c.Range);
        // The QByteArray makes this a comparison of characters; two bare const char pointers would
        // compare addresses.
        if (QByteArray(c.Basic) == "default")
        {
            EXPECT_TRUE(s.IsEmpty());
            EXPECT_EQ(s.CaretPos_End.BasicIndex, Default.CaretPos_End.BasicIndex);
            EXPECT_EQ(s.CaretPos_End.bRight, Default.CaretPos_End.bRight);
            EXPECT_EQ(s.CaretPos_Start.BasicIndex, Default.CaretPos_Start.BasicIndex);
        }
        else
        {
            // A selection made from a range must run forwards, with its caret at the end. The
            // basic range alone would not show the direction.
            EXPECT_FALSE(s.IsInvert());
            EXPECT_EQ(Text(s.GetBasicIndexRange()), QString::fromUtf8(c.Basic));
        }
    }
}

TEST(SelectionQueriesTest, ParagraphAndPageOfTheCaret)
{
    // The first paragraph ends with a page break.
    TStructureDoc D({"1 2 | $(False,0,1,True)", "3 4 | $", "5 6 |"});
    // The symbols are 0 to 3, 4 to 7 and 8 to 10 by paragraph. The page changes between 3 and 4,
    // so pages and paragraphs part ways: paragraphs 1 and 2 share page 1.
    ASSERT_EQ(D->GetPagesCount(), 2);
    ASSERT_EQ(D->Paragraph_GetCount(), 3);
    struct TCase
    {
        TrecZvk4Selection Selection;
        int Paragraph;
        int Page;
    };
    const TCase Cases[] = {
        {Caret(1, true), 0, 0},
        {Caret(3, false), 0, 0},  // the line break closing page 0
        {Caret(4, false), 1, 1},
        {Caret(99, false), 2, 1}, // past the end: the last symbol's
        {Sel(0, false, 9, true), 2, 1}, // the caret is the selection's end
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Selection.CaretPos_End.BasicIndex);
        D->Selection_Set(c.Selection);
        EXPECT_EQ(D->GetParagraphIndexOfCaret(), c.Paragraph);
        EXPECT_EQ(D->GetPageIndexOfCaret(), c.Page);
    }
    // With no symbol to fall back on, both queries answer -1, so callers must be ready for an
    // index that cannot be used.
    TStructureDoc Empty({""});
    Empty->Selection_Set(Caret(0, false));
    EXPECT_EQ(Empty->GetParagraphIndexOfCaret(), -1);
    EXPECT_EQ(Empty->GetPageIndexOfCaret(), -1);
}

// --- document text ----------------------------------------------------------------------------

namespace
{
// The items are separated by a single carriage return and have none at the end, so splitting on it
// gives exactly one string per page symbol, in page buffer order. The highlight test uses these
// strings as its expected texts.
const char* const cPageItems = "Memo@1,20,30 = 50, Memo1, AlignCenter, True, Some, text\r"
                               "QRCode@1,10,10 = 22.0, True, $FF000000, link";

// A document built from its whole text.
struct TTextDoc
{
    explicit TTextDoc(const QString& AText)
        : Doc(std::make_unique<TZvk4ABCBuffer>(AText)),
          Model(std::make_unique<TZvk4SimpleBuffer>(Doc.get()))
    {
    }
    // The arrow reaches the model while the dot reaches the members, so D->X() queries the score
    // and D.Doc reads the text it was built from.
    TZvk4SimpleBuffer* operator->() { return Model.get(); }
    // Must stay declared before Model, which is constructed from this object's raw pointer.
    // Members are built in declaration order and destroyed in reverse, so Doc exists first and
    // goes last.
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;
};

// A voice with an arc, and a text box and a QR code on page 1.
TTextDoc TextDoc()
{
    // The voice gives four basic symbols: 0 is the first note, 1 the second, 2 the barline and 3
    // the last note. The arc marks belong to no basic symbol of their own.
    return TTextDoc(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r"
                                                  ".Voice\r(1_ 2) | 3\r\r.Words\r\r.Attachments\r\r.Page\r") +
                                   QString::fromUtf8(cPageItems) + QStringLiteral("\r"));
}

// The text of a range; "@n" for an empty range at n characters after AFrom in the document.
template <typename TDoc>
QString DocText(const TDoc& D, const TQXRange& R, const QString& AFrom)
{
    if (!R.IsValid())
        return QStringLiteral("none");
    // Counting from AFrom keeps expected values independent of the header's length. In "(1_ 2) |
    // 3" the second note starts 4 characters in, so a caret before it reads "@4".
    if (R.Length == 0)
        return QStringLiteral("@%1").arg(R.StartIndex - D.Doc->GetABCText().indexOf(AFrom));
    return D.Doc->GetABCTextFromRange(R);
}
} // namespace

TEST(SelectionQueriesTest, SelectionInDocumentText)
{
    const QString voice = QStringLiteral("(1_ 2) | 3");
    struct TCase
    {
        const char* Name;
        TrecZvk4Selection Selection;
        const char* Text;
    };
    // The backwards case runs from before symbol 3 to before symbol 1, so it covers 1 and 2: "2)
    // |". The caret after the first note and the one before the second share offset 4, past the
    // space; "@10" is the length of the voice text.
    const TCase Cases[] = {
        {"two notes with their arc", Sel(0, false, 1, true), "(1_ 2)"},
        {"backwards over the barline", Sel(3, false, 1, false), "2) |"},
        {"caret before the second note", Caret(1, false), "@4"},
        {"caret after the first note", Caret(0, true), "@4"},
        {"caret after the last symbol", Caret(3, true), "@10"},
        {"caret before the first note", Caret(0, false), "@0"},
    };
    TTextDoc D = TextDoc();
    ASSERT_EQ(D->Basic_GetCount(), 4);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        D->Selection_Set(c.Selection);
        EXPECT_EQ(DocText(D, D->Selection_GetABCTextRange(), voice), QString::fromUtf8(c.Text));
    }

    // An empty score inserts into its empty voice section.
    TStructureDoc Empty({""});
    Empty->Selection_Set(Caret(0, false));
    const TQXRange r = Empty->Selection_GetABCTextRange();
    // The range must be valid with length 0, a place to insert at, not an invalid one. The bounds
    // below place it inside the voice section without fixing the exact character.
    ASSERT_TRUE(r.IsEmpty());
    const QString& all = Empty.Doc->GetABCText();
    EXPECT_GT(r.StartIndex, all.indexOf(QStringLiteral(".Voice")));
    EXPECT_LT(r.StartIndex, all.indexOf(QStringLiteral(".Words")));
}

TEST(SelectionQueriesTest, HighlightInDocumentTextAndPageSymbolKinds)
{
    TTextDoc D = TextDoc();
    ASSERT_EQ(D->PageBuffer_GetCount(), 2);
    ASSERT_EQ(D->ArcInfoArray.size(), 1);
    // The arc's attachment index is read from the model because its position among the attachments
    // is not fixed by the text above.
    const int arc = D->ArcInfoArray[0].AttachIndex_Full;
    ASSERT_TRUE(D->Attach_IsArc(arc));
    const QStringList items = QString::fromUtf8(cPageItems).split(QLatin1Char('\r'));

    struct TCase
    {
        const char* Name;
        TrecZvk4Highlight Highlight;
        QString Text;
        bool Memo;
        bool QRCode;
    };
    // Each helper starts from a fresh highlight, so no index of another kind is left over from an
    // earlier case.
    const auto basic = [](int i) { TrecZvk4Highlight h; h.InitializeToBasic(i); return h; };
    const auto attach = [](int i) { TrecZvk4Highlight h; h.InitializeToAttach(i); return h; };
    const auto page = [](int i) { TrecZvk4Highlight h; h.InitializeToPage(i); return h; };
    const TCase Cases[] = {
        {"nothing", TrecZvk4Highlight(), QStringLiteral("none"), false, false},
        // A note's core leaves its arc marks out.
        {"first note", basic(0), QStringLiteral("1_"), false, false},
        {"second note", basic(1), QStringLiteral("2"), false, false},
        {"barline", basic(2), QStringLiteral("|"), false, false},
        // Seen from the arc's left end, the start mark.
        {"arc", attach(arc), QStringLiteral("("), false, false},
        {"text box", page(0), items[0], true, false},
        {"QR code", page(1), items[1], false, true},
        {"page index past the end", page(2), QStringLiteral("none"), false, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        D->InternalStatus.Highlight = c.Highlight;
        EXPECT_EQ(DocText(D, D->Highlight_GetABCTextRange(), QString()), c.Text);
        EXPECT_EQ(D->Highlight_IsMemo(), c.Memo);
        EXPECT_EQ(D->Highlight_IsQRCode(), c.QRCode);
    }
}

TEST(SelectionQueriesTest, ArcTextDependsOnTheSideOfTheArc)
{
    TTextDoc D = TextDoc();
    const int arc = D->ArcInfoArray[0].AttachIndex_Full;
    const TGPRectF b = D->Attach_GetSymbol(arc)->BoundsWithPos();
    // An arc without width would put both test points at the same place, and the two sides could
    // not be told apart.
    ASSERT_GT(b.Width, 0.0f);
    const TGPPointF left(b.X + b.Width * 0.25f, b.Y);
    const TGPPointF right(b.X + b.Width * 0.75f, b.Y);
    EXPECT_EQ(D.Doc->GetABCTextFromRange(D->GetABCTextRangeFromAttachIndex(arc, left)), QStringLiteral("("));
    EXPECT_EQ(D.Doc->GetABCTextFromRange(D->GetABCTextRangeFromAttachIndex(arc, right)), QStringLiteral(")"));
    EXPECT_FALSE(D->GetABCTextRangeFromAttachIndex(-1, left).IsValid());
    EXPECT_FALSE(D->GetABCTextRangeFromBasicIndex(-1, true).IsValid());
    // With true the range takes in the arc mark before the note, "(1_", where the highlight of the
    // same note gives just "1_".
    EXPECT_EQ(D.Doc->GetABCTextFromRange(D->GetABCTextRangeFromBasicIndex(0, true)), QStringLiteral("(1_"));
}

TEST(SelectionQueriesTest, NewPageSymbolsGoToTheMiddleOfTheVisiblePartOfThePage)
{
    TStructureDoc D({"1 2 | $(False,0,1,True)", "3 4 |"});
    ASSERT_EQ(D->GetPagesCount(), 2);
    // Two pages side by side in view millimetres.
    D->PageRectArray_View = {TGPRectF(10, 10, 200, 300), TGPRectF(220, 10, 200, 300)};
    struct TCase
    {
        const char* Name;
        int Page;
        TGPRectF ScoreArea;
        TGPPointF Expected;
    };
    // Expected is the centre of the overlap of page and score area, measured from the page's own
    // corner. Page 1 overlaps at x 220 to 300 and y 100 to 150; the centre (260, 125) less the
    // corner (220, 10) gives (40, 115). Without an overlap or a valid page the answer is (0, 0).
    const TCase Cases[] = {
        {"page 0 partly in view", 0, TGPRectF(0, 0, 100, 100), TGPPointF(45, 45)},
        {"page 0 wholly in view", 0, TGPRectF(0, 0, 500, 400), TGPPointF(100, 150)},
        {"page 1 partly in view", 1, TGPRectF(200, 100, 100, 50), TGPPointF(40, 115)},
        {"page not in view", 1, TGPRectF(0, 0, 100, 100), TGPPointF(0, 0)},
        {"page that does not exist", 2, TGPRectF(0, 0, 500, 400), TGPPointF(0, 0)},
        {"no visible area", 0, TGPRectF(), TGPPointF(0, 0)},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        D->InternalStatus.CurrPageIndexForPageMode = c.Page;
        D->ScoreArea = c.ScoreArea;
        const TGPPointF p = D->PageMode_GetNewSymbolPos();
        EXPECT_NEAR(p.X, c.Expected.X, 0.001f);
        EXPECT_NEAR(p.Y, c.Expected.Y, 0.001f);
    }
}
