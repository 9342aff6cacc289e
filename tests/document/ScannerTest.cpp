/*
 * Checks the low-level text scanner: character classes, trimming, keyword and bracket matching,
 * splitting, number parsing and line lookup. Its functions mostly take the whole text plus a range
 * of start and length, look only inside that range and report positions counted from the start of
 * the text. An end output is the index of the last character used, so parsing goes on at end + 1.
 * Failure is usually reported as -1 or R::Invalid(), and the tests preset outputs to odd values
 * such as 99 to prove they were written. Many cases use a range that stops before the text does,
 * since reading beyond it is the easiest mistake to make.
 */
#include "abcscanner/ZvkABCScanner.h"

#include <gtest/gtest.h>

#include <ostream>

// Has to stay outside the unnamed namespace: GoogleTest finds PrintTo through the namespace of the
// argument type, and QString is a global class.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = TQXRange;

// For an empty text this gives (0, 0), which the scanner treats as not being in the text.
R Whole(const QString& s)
{
    return R(0, int(s.size()));
}

// Turns ranges into strings for easy comparison. An empty piece becomes an empty string and loses
// its position, so positions are checked separately where they matter.
QStringList Texts(const QString& text, const QList<R>& ranges)
{
    QStringList out;
    for (const R& r : ranges)
        out << text.mid(r.StartIndex, r.Length);
    return out;
}

TEST(ScannerTest, RangeIsInTextAndCharAccess)
{
    const QString text = QStringLiteral("abc");
    struct Case { QString text; R range; bool in; };
    // A range is in the text only if its start isn't negative, its length is above zero and its
    // end fits. In "abc", (2, 2) would need index 3 and fails; (0, 0) fails because it is empty.
    const Case cases[] = {
        {text, {0, 3}, true},  {text, {2, 1}, true},   {text, {0, 0}, false}, {text, {3, 0}, false},
        {text, {2, 2}, false}, {text, {-1, 2}, false}, {text, {-1, 0}, false}, {QString(), {0, 1}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.range.StartIndex << "," << c.range.Length);
        EXPECT_EQ(ABC_RangeIsInText(c.text, c.range), c.in);
        // A range that sticks out isn't clipped: (2, 2) on "abc" gives an empty string, not "c".
        EXPECT_EQ(ABC_Scan_GetRangeText(c.text, c.range), c.in ? c.text.mid(c.range.StartIndex, c.range.Length)
                                                               : QString());
    }

    EXPECT_EQ(ABC_CharAt(text, 1), QLatin1Char('b'));
    // Reading outside the text gives character 0, so look-ahead needs no bounds check of its own.
    // Character 0 counts as blank, which is why the position after the end does too.
    EXPECT_EQ(ABC_CharAt(text, 3), QChar(0));
    EXPECT_EQ(ABC_CharAt(text, -1), QChar(0));
    // Upper-casing goes beyond ASCII here, unlike the case folding in ABC_Scan_StartsWith.
    EXPECT_EQ(ABC_UpperCharAt(QStringLiteral("\u00e9"), 0), QChar(0x00C9));
    EXPECT_TRUE(ABC_CharAtIsBlank(text, 3)); // just past the end counts as blank

    // The indices are a 0, CR 1, LF 2, b 3, CR 4, c 5, LF 6. A CR LF pair is recognised only at
    // its CR with the LF right behind it; a lone CR is still a line break.
    const QString breaks = QStringLiteral("a\r\nb\rc\n");
    EXPECT_TRUE(ABC_CharAtIsCRLF(breaks, 1));
    EXPECT_FALSE(ABC_CharAtIsCRLF(breaks, 4));
    EXPECT_TRUE(ABC_CharAtIsLineBreak(breaks, 4));
    EXPECT_TRUE(ABC_CharAtIsLF(breaks, 6));
    EXPECT_FALSE(ABC_CharAtIsCRLF(breaks, 6)); // LF at the last index, nothing after it
}

TEST(ScannerTest, BlanksIncludeNextLineAndNoBreakSpace)
{
    struct Case { char16_t code; bool blank; };
    // The rows fit one rule: codes up to 32, plus 0x85 and 0xA0. QChar::isSpace would also accept
    // 0x3000 and 0x2028, so it can't stand in for this test.
    const Case cases[] = {{0, true},      {9, true},       {13, true},      {32, true},   {33, false},
                          {0x84, false},  {0x85, true},    {0x9F, false},   {0xA0, true}, {0xA1, false},
                          {0x3000, false}, {0x2028, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code));
        EXPECT_EQ(ABC_CharIsBlank(QChar(c.code)), c.blank);
    }

    // "ab" lies at 2 and 3, "c" at 5, and the blanks at 0, 1, 4, 6 and 7. Trimming therefore keeps
    // 2 to 5, including the blank in the middle.
    const QString text = QStringLiteral("\u00a0 ab c\u0085\t");
    EXPECT_EQ(ABC_Scan_TrimRange(text, Whole(text)), R(2, 4));
    EXPECT_EQ(ABC_Scan_FindNonBlank(text, Whole(text), true), 5);
    // The last argument chooses the direction: false finds the first blank of the range at 4, true
    // the last one at 7.
    EXPECT_EQ(ABC_Scan_FindBlank(text, R(2, 6), false), 4);
    EXPECT_EQ(ABC_Scan_FindBlank(text, R(2, 6), true), 7);
    EXPECT_EQ(ABC_Scan_GetFirstToken(text, Whole(text)), R(2, 2));
    EXPECT_EQ(ABC_Scan_GetFirstToken(text, R(5, 2)), R(5, 1));
    EXPECT_FALSE(ABC_Scan_RangeIsBlank(text, Whole(text)));

    const QString blanks = QStringLiteral(" \u0085\u00a0\r");
    // With nothing but blanks there is no sensible start, so the answer is Invalid and not an
    // empty range.
    EXPECT_EQ(ABC_Scan_TrimRange(blanks, Whole(blanks)), R::Invalid());
    EXPECT_EQ(ABC_Scan_GetFirstToken(blanks, Whole(blanks)), R::Invalid());
    EXPECT_TRUE(ABC_Scan_RangeIsBlank(blanks, Whole(blanks)));
    // The range runs past the four characters and still counts as blank, so a true result doesn't
    // prove that the range exists.
    EXPECT_TRUE(ABC_Scan_RangeIsBlank(blanks, R(2, 5))); // not in the text
    EXPECT_EQ(ABC_Scan_TrimRange(text, R(0, 0)), R::Invalid());
}

TEST(ScannerTest, StartsWithCaseAndWholeWord)
{
    const QString text = QStringLiteral("Voice1 x \u00e9T");
    EXPECT_TRUE(ABC_Scan_StartsWith(text, Whole(text), QStringLiteral("Voice"), false, false));
    EXPECT_FALSE(ABC_Scan_StartsWith(text, Whole(text), QStringLiteral("voice"), false, false));
    EXPECT_TRUE(ABC_Scan_StartsWith(text, Whole(text), QStringLiteral("vOICE"), false, true));
    // The "1" after "Voice" continues the word, so digits are word characters as well as letters.
    EXPECT_FALSE(ABC_Scan_StartsWith(text, Whole(text), QStringLiteral("Voice"), true, false));
    EXPECT_TRUE(ABC_Scan_StartsWith(text, Whole(text), QStringLiteral("Voice1"), true, false));
    // Whole word at the range end, although the text goes on.
    EXPECT_TRUE(ABC_Scan_StartsWith(text, R(0, 5), QStringLiteral("Voice"), true, false));
    // The range holds four characters and the keyword five; the fifth in the text must not be
    // used.
    EXPECT_FALSE(ABC_Scan_StartsWith(text, R(0, 4), QStringLiteral("Voice"), false, false));
    // Only A-Z and a-z are folded.
    EXPECT_FALSE(ABC_Scan_StartsWith(text, R(9, 2), QStringLiteral("\u00c9t"), false, true));
    EXPECT_TRUE(ABC_Scan_StartsWith(text, R(9, 2), QStringLiteral("\u00e9t"), false, true));
    EXPECT_FALSE(ABC_Scan_StartsWith(text, R(0, 0), QStringLiteral("V"), false, false));
}

TEST(ScannerTest, MatchLongestKeyword)
{
    const QStringList tempo{QStringLiteral("J="), QStringLiteral("J_="), QStringLiteral("J.="),
                            QStringLiteral("J2="), QStringLiteral("J2.=")};
    struct Case { QString text; QStringList keywords; bool whole, ignoreCase; int index, end; };
    // The longest matching keyword wins, wherever it stands in the list: "J2.=120" matches "J2.="
    // at index 4 and ends at 3. Equal lengths go to the earlier entry, even if the later one has
    // the exact case. With whole words, "UpDowns" matches neither keyword, because "Up" is
    // followed by "D" and "UpDown" by "s". A keyword may itself contain a no-break space.
    const Case cases[] = {
        {QStringLiteral("J2.=120"), tempo, false, false, 4, 3},
        {QStringLiteral("J2=60"), tempo, false, false, 3, 2},
        {QStringLiteral("j=60"), tempo, false, true, 0, 1},
        {QStringLiteral("j=60"), tempo, false, false, -1, -1},
        {QStringLiteral("ab"), {QStringLiteral("ab"), QStringLiteral("AB")}, false, true, 0, 1},
        {QStringLiteral("ab"), {QStringLiteral("AB"), QStringLiteral("ab")}, false, true, 0, 1},
        {QStringLiteral("UpDowns x"), {QStringLiteral("Up"), QStringLiteral("UpDown")}, true, false, -1, -1},
        {QStringLiteral("UpDown x"), {QStringLiteral("Up"), QStringLiteral("UpDown")}, true, false, 1, 5},
        {QStringLiteral("UpDown x"), {QStringLiteral("Up"), QStringLiteral("UpDown")}, false, false, 1, 5},
        {QStringLiteral("Up\u00a0x"), {QStringLiteral("Up"), QStringLiteral("Up\u00a0x")}, true, false, 1, 3},
        {QString(), {QStringLiteral("a")}, false, false, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        // Preset so that the failing rows prove both outputs are set to -1.
        int index = 99;
        int end = 99;
        EXPECT_EQ(ABC_Scan_MatchLongestKeyword(c.text, Whole(c.text), c.keywords, c.whole, c.ignoreCase, index, end),
                  c.index >= 0);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(end, c.end);
    }

    // A keyword longer than the range does not match even when the text continues.
    const QString text = QStringLiteral("UpDown");
    int index = 99;
    int end = 99;
    // The range covers just "UpDo", so the shorter "Up" wins and ends at 1.
    EXPECT_TRUE(ABC_Scan_MatchLongestKeyword(text, R(0, 4), {QStringLiteral("Up"), QStringLiteral("UpDown")}, false,
                                             false, index, end));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(end, 1);
}

TEST(ScannerTest, PosAndPosOfFirst)
{
    const QString text = QStringLiteral("ab,cd;ef,");
    // Commas stand at 2 and 8. The range (3, 6) reaches 8 and finds the second one; (3, 5) stops
    // at 7 and finds none.
    EXPECT_EQ(ABC_Scan_Pos(text, Whole(text), QStringLiteral(",")), 2);
    EXPECT_EQ(ABC_Scan_Pos(text, R(3, 6), QStringLiteral(",")), 8);
    EXPECT_EQ(ABC_Scan_Pos(text, R(3, 5), QStringLiteral(",")), -1);
    EXPECT_EQ(ABC_Scan_Pos(text, Whole(text), QStringLiteral("d;e")), 4);
    EXPECT_EQ(ABC_Scan_Pos(text, R(0, 6), QStringLiteral("d;e")), -1); // must lie wholly inside
    // An empty search text is never found, whereas QString::indexOf would report position 0.
    EXPECT_EQ(ABC_Scan_Pos(text, Whole(text), QString()), -1);

    int which = 99;
    // The earliest position decides, not the list order: "cd" at 3 beats ";" at 5, and which
    // receives the index of the winner.
    EXPECT_EQ(ABC_Scan_PosOfFirst(text, Whole(text), {QStringLiteral(";"), QStringLiteral("cd")}, which), 3);
    EXPECT_EQ(which, 1);
    EXPECT_EQ(ABC_Scan_PosOfFirst(text, Whole(text), {QStringLiteral("cd;"), QStringLiteral("c")}, which), 3);
    EXPECT_EQ(which, 0); // a tie goes to the earlier entry
    EXPECT_EQ(ABC_Scan_PosOfFirst(text, R(0, 4), {QStringLiteral("cd")}, which), -1);
    EXPECT_EQ(which, -1);

    // Here the string is a set of single characters, and which is the index into it: the comma at
    // 2 is entry 1 of ";,".
    EXPECT_EQ(ABC_Scan_PosOfFirstChar(text, Whole(text), QStringLiteral(";,"), which), 2);
    EXPECT_EQ(which, 1);
    EXPECT_EQ(ABC_Scan_PosOfFirstChar(text, R(3, 4), QStringLiteral(";,"), which), 5);
    EXPECT_EQ(which, 0);
    EXPECT_EQ(ABC_Scan_PosOfFirstChar(text, R(3, 2), QStringLiteral(";,"), which), -1);
    EXPECT_EQ(which, -1);
}

TEST(ScannerTest, MatchingCloseAndEnclosedRange)
{
    struct Case { QString text; R range; QString open, close; int match; };
    // The range must begin with the opening text, after which nested pairs are counted: in
    // "{a{b}c}d" the inner group opens at 2 and closes at 4, so the outer one closes at 6. If both
    // delimiters are the same, the next one closes instead of nesting, so the quote at 3 matches.
    // Delimiters may be longer than one character and match regardless of ASCII case.
    const Case cases[] = {
        {QStringLiteral("{a{b}c}d"), {0, 8}, QStringLiteral("{"), QStringLiteral("}"), 6},
        {QStringLiteral("{a{b}c}d"), {2, 6}, QStringLiteral("{"), QStringLiteral("}"), 4},
        {QStringLiteral("{a{b}c}d"), {0, 6}, QStringLiteral("{"), QStringLiteral("}"), -1}, // close outside
        {QStringLiteral("{a{b}"), {0, 5}, QStringLiteral("{"), QStringLiteral("}"), -1},
        {QStringLiteral("a{b}"), {0, 4}, QStringLiteral("{"), QStringLiteral("}"), -1},
        {QStringLiteral("<<a<<b>>c>>"), {0, 11}, QStringLiteral("<<"), QStringLiteral(">>"), 9},
        {QStringLiteral("\"ab\"c\""), {0, 6}, QStringLiteral("\""), QStringLiteral("\""), 3},
        {QStringLiteral("BEGIN x end"), {0, 11}, QStringLiteral("begin"), QStringLiteral("end"), 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ABC_Scan_FindMatchingClose(c.text, c.range, c.open, c.close), c.match);

        R inner(7, 7);
        int end = 99;
        EXPECT_EQ(ABC_Scan_GetEnclosedRange(c.text, c.range, c.open, c.close, inner, end), c.match >= 0);
        if (c.match >= 0)
        {
            // Create2 takes the first and last index. For "<<a<<b>>c>>" the match is 9, so inner
            // runs from 2 to 8, and end is 10, the last character of the closing ">>".
            EXPECT_EQ(inner, R::Create2(c.range.StartIndex + int(c.open.size()), c.match - 1));
            EXPECT_EQ(end, c.match + int(c.close.size()) - 1);
        }
        else
        {
            EXPECT_EQ(inner, R::Invalid());
            // Without a match, end is the last index of the range and not -1.
            EXPECT_EQ(end, c.range.GetEndIndex());
        }
    }

    const QString empty = QStringLiteral("{}");
    R inner;
    int end = 99;
    EXPECT_TRUE(ABC_Scan_GetEnclosedRange(empty, Whole(empty), QStringLiteral("{"), QStringLiteral("}"), inner, end));
    // An empty group succeeds with an empty range placed after the brace. It differs from Invalid,
    // so callers can tell "{}" from a failure.
    EXPECT_EQ(inner, R(1, 0));
    EXPECT_EQ(end, 1);
    // The range starts behind the two characters of the text. In that case end is -1, unlike a
    // range that lies in the text but has no matching close.
    EXPECT_FALSE(ABC_Scan_GetEnclosedRange(empty, R(2, 1), QStringLiteral("{"), QStringLiteral("}"), inner, end));
    EXPECT_EQ(end, -1);
}

TEST(ScannerTest, BraceGroupTests)
{
    struct Case { QString text; bool inBraces; QString withoutBraces; };
    // Braces at both ends aren't enough: in "{a}{b}" the first group closes at 2, so nothing
    // encloses the whole text and nothing is removed.
    const Case cases[] = {
        {QStringLiteral("{a{b}}"), true, QStringLiteral("a{b}")},
        {QStringLiteral("{a}{b}"), false, QStringLiteral("{a}{b}")},
        {QStringLiteral("{}"), true, QString()},
        {QStringLiteral("{a"), false, QStringLiteral("{a")},
        {QStringLiteral("a}"), false, QStringLiteral("a}")},
        {QStringLiteral("{"), false, QStringLiteral("{")},
        {QString(), false, QString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ABC_TextIsInBraces(c.text), c.inBraces);
        EXPECT_EQ(ABC_Scan_RangeIsInBraces(c.text, Whole(c.text)), c.inBraces);
        EXPECT_EQ(ABC_RemoveOuterBraces(c.text), c.withoutBraces);
        if (!c.text.isEmpty())
        {
            EXPECT_EQ(ABC_Scan_GetRangeTextWithoutBraces(c.text, Whole(c.text)), c.withoutBraces);
        }
    }

    const QString text = QStringLiteral("x{ab}y");
    // One brace goes from each side: (1, 4) becomes (2, 2). The range (0, 5) starts with "x" and
    // comes back unchanged.
    EXPECT_EQ(ABC_Scan_RemoveOuterBraces(text, R(1, 4)), R(2, 2));
    EXPECT_EQ(ABC_Scan_RemoveOuterBraces(text, R(0, 5)), R(0, 5));
    EXPECT_TRUE(ABC_Scan_RangeIsEnclosed(QStringLiteral("[a[b]c]"), R(0, 7), QLatin1Char('['), QLatin1Char(']')));
    EXPECT_FALSE(ABC_Scan_RangeIsEnclosed(QStringLiteral("[a][c]"), R(0, 6), QLatin1Char('['), QLatin1Char(']')));
}

TEST(ScannerTest, SplitBySeparator)
{
    struct Case { QString text; bool keepBraces, trim; QStringList pieces; };
    // Leading and doubled separators give empty pieces, but a trailing one adds nothing: "a,b,"
    // has two pieces and "," has one. With keepBraces, commas inside a group don't split, and an
    // unclosed "{" holds everything up to the end. Trimming removes spaces but leaves the tab in
    // "b\t", and a piece made only of spaces stays whole.
    const Case cases[] = {
        {QStringLiteral("a,,b"), false, false, {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a,b,"), false, false, {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral(",a"), false, false, {QString(), QStringLiteral("a")}},
        {QStringLiteral(","), false, false, {QString()}},
        {QStringLiteral("x{a,b},y"), true, false, {QStringLiteral("x{a,b}"), QStringLiteral("y")}},
        {QStringLiteral("x{a,b},y"), false, false, {QStringLiteral("x{a"), QStringLiteral("b}"), QStringLiteral("y")}},
        {QStringLiteral("{a{b,c},d},e"), true, false, {QStringLiteral("{a{b,c},d}"), QStringLiteral("e")}},
        {QStringLiteral("a,{b,c"), true, false, {QStringLiteral("a"), QStringLiteral("{b,c")}},
        {QStringLiteral(" a , b\t,   "), true, true, {QStringLiteral("a"), QStringLiteral("b\t"), QStringLiteral("   ")}},
        {QStringLiteral(" a , b "), false, false, {QStringLiteral(" a "), QStringLiteral(" b ")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Texts(c.text, ABC_Scan_SplitBySeparator(c.text, Whole(c.text), QLatin1Char(','), c.keepBraces,
                                                          c.trim)),
                  c.pieces);
    }

    // Empty pieces sit after their separator; the range limits the split.
    const QString text = QStringLiteral("a,,b,c");
    // The second comma is at 2, so the empty piece between the commas is (2, 0). The comma at 4
    // lies outside the range and the last piece ends at 3.
    EXPECT_EQ(ABC_Scan_SplitBySeparator(text, R(0, 4), QLatin1Char(','), false, false),
              (QList<R>{R(0, 1), R(2, 0), R(3, 1)}));
    EXPECT_TRUE(ABC_Scan_SplitBySeparator(text, R(0, 0), QLatin1Char(','), false, false).isEmpty());
}

TEST(ScannerTest, SplitByBlanks)
{
    struct Case { QString text; bool keepBraces; QStringList tokens; };
    // Runs of blanks separate tokens and never yield empty ones. With keepBraces, a group stays in
    // one token along with text attached to it, as in "x{a {b c} d}y". The two modes also differ
    // outside braces: with keepBraces a CR between letters doesn't split, so "a\rb" stays
    // together, while a tab does.
    const Case cases[] = {
        {QStringLiteral("ab {c d} e"), true, {QStringLiteral("ab"), QStringLiteral("{c d}"), QStringLiteral("e")}},
        {QStringLiteral("ab {c d} e"), false,
         {QStringLiteral("ab"), QStringLiteral("{c"), QStringLiteral("d}"), QStringLiteral("e")}},
        {QStringLiteral("  a\u00a0b\u0085c  "), false, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\rb\tc"), true, {QStringLiteral("a\rb"), QStringLiteral("c")}},
        {QStringLiteral("a\rb\tc"), false, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("x{a {b c} d}y z"), true, {QStringLiteral("x{a {b c} d}y"), QStringLiteral("z")}},
        {QStringLiteral("x {a b"), true, {QStringLiteral("x"), QStringLiteral("{a b")}},
        {QStringLiteral("x {a b}"), true, {QStringLiteral("x"), QStringLiteral("{a b}")}},
        {QStringLiteral(" \r\n "), true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Texts(c.text, ABC_Scan_SplitByBlanks(c.text, Whole(c.text), c.keepBraces)), c.tokens);
    }

    // A group closing outside the range leaves the token at the range end.
    const QString text = QStringLiteral("a {b c} d");
    // The brace opens at 2 and closes at 6, past the range, so the token runs from 2 to the
    // range's last index 4 and keeps the blank there.
    EXPECT_EQ(ABC_Scan_SplitByBlanks(text, R(0, 5), true), (QList<R>{R(0, 1), R(2, 3)}));
}

TEST(ScannerTest, ParseNameAndValueList)
{
    const QString text = QStringLiteral(" Font = Arial, 12 ,{x,y}");
    R name;
    int end = 99;
    // Starts with a leftover entry, so the comparison of the texts fails if the call only appends.
    QList<R> values{R(1, 1)};
    ASSERT_TRUE(ABC_Scan_ParseNameAndValueList(text, Whole(text), QLatin1Char(','), QLatin1Char('='), true, true,
                                               name, end, values));
    EXPECT_EQ(ABC_Scan_GetRangeText(text, name), QStringLiteral("Font"));
    EXPECT_EQ(Texts(text, values), (QStringList{QStringLiteral("Arial"), QStringLiteral("12"), QStringLiteral("{x,y}")}));
    EXPECT_EQ(end, text.size() - 1);

    // Without brace groups the group is cut.
    ASSERT_TRUE(ABC_Scan_ParseNameAndValueList(text, Whole(text), QLatin1Char(','), QLatin1Char('='), false, true,
                                               name, end, values));
    // The comma inside the group now splits too, giving "Arial", "12", "{x" and "y}".
    EXPECT_EQ(values.size(), 4);

    const QString noValue = QStringLiteral("Name =");
    ASSERT_TRUE(ABC_Scan_ParseNameAndValueList(noValue, Whole(noValue), QLatin1Char(','), QLatin1Char('='), true,
                                               false, name, end, values));
    // The flag before the outputs says whether a value is required. With false, a name and its "="
    // are enough, and end is the index of the "=".
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(end, 5);

    struct Failure { QString text; bool requireValue; };
    // The three ways to fail: a required value is absent, the name is blank, or there is no "=".
    const Failure failures[] = {{noValue, true}, {QStringLiteral(" = 1"), false}, {QStringLiteral("abc"), false}};
    for (const Failure& f : failures)
    {
        SCOPED_TRACE(f.text.toStdString());
        // Refilled for each row, so the empty list expected below must come from the failing call.
        values = {R(1, 1)};
        EXPECT_FALSE(ABC_Scan_ParseNameAndValueList(f.text, Whole(f.text), QLatin1Char(','), QLatin1Char('='), true,
                                                    f.requireValue, name, end, values));
        EXPECT_EQ(name, R::Invalid());
        EXPECT_EQ(end, -1);
        EXPECT_TRUE(values.isEmpty());
    }
}

TEST(ScannerTest, ParseIntegerWithOverflow)
{
    struct Case { QString text; bool ok; int value; int end; };
    // Digits are read up to the first other character, and overflow fails the whole number instead
    // of cutting it short. Leading zeros don't count towards it: the 20-digit row ending in 42
    // parses. The lowest int is written as -2147483647 - 1 because 2147483648 on its own doesn't
    // fit an int. A plus sign, a leading blank and non-ASCII digits are refused.
    const Case cases[] = {
        {QStringLiteral("123x"), true, 123, 2},
        {QStringLiteral("-45"), true, -45, 2},
        {QStringLiteral("-0"), true, 0, 1},
        {QStringLiteral("0042"), true, 42, 3},
        {QStringLiteral("2147483647"), true, 2147483647, 9},
        {QStringLiteral("-2147483648"), true, -2147483647 - 1, 10},
        {QStringLiteral("00000000000000000042"), true, 42, 19},
        {QStringLiteral("2147483648"), false, 7, -1},
        {QStringLiteral("-2147483649"), false, 7, -1},
        {QStringLiteral("12345678901234567890"), false, 7, -1},
        {QStringLiteral("-12345678901234567890"), false, 7, -1},
        {QStringLiteral("99999999999999999999x"), false, 7, -1},
        {QStringLiteral("-"), false, 7, -1},
        {QStringLiteral("-x"), false, 7, -1},
        {QStringLiteral("+1"), false, 7, -1},
        {QStringLiteral(" 1"), false, 7, -1},
        {QStringLiteral("\uff11"), false, 7, -1}, // full-width digit
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        // On failure value keeps this 7 while end becomes -1, so a caller's default survives.
        int value = 7;
        int end = 99;
        EXPECT_EQ(ABC_Scan_ParseInteger(c.text, Whole(c.text), value, end), c.ok);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(end, c.end);
    }

    // The range ends the digits.
    const QString text = QStringLiteral("x1234");
    int value = 0;
    int end = 0;
    // The range holds "12" of "1234", so the digits 3 and 4 are not read.
    EXPECT_TRUE(ABC_Scan_ParseInteger(text, R(1, 2), value, end));
    EXPECT_EQ(value, 12);
    EXPECT_EQ(end, 2);
}

TEST(ScannerTest, ParseFloat)
{
    struct Case { QString text; bool whole; bool ok; float value; int end; };
    // The sign must come from the text and not from the integer part, since -0 has none and
    // "-0.25" would turn positive. A point without digits is still consumed, so "3." ends at 1,
    // but a signed fraction as in "3.-5" fails. Exponents aren't read: "1e5" gives 1 and ends at
    // 0. The integer part has to fit an int, while a long fraction is accepted. With whole set,
    // anything left over in the range is a failure.
    const Case cases[] = {
        {QStringLiteral("-0.25"), false, true, -0.25f, 4},
        {QStringLiteral("-12.5"), false, true, -12.5f, 4},
        {QStringLiteral("0.125x"), false, true, 0.125f, 4},
        {QStringLiteral("3."), false, true, 3.0f, 1},
        {QStringLiteral("3.x"), false, true, 3.0f, 1},
        {QStringLiteral("3.-"), false, true, 3.0f, 1},
        {QStringLiteral("3.-5"), false, false, 0.0f, -1},
        {QStringLiteral("1e5"), false, true, 1.0f, 0},
        {QStringLiteral("7"), false, true, 7.0f, 0},
        {QStringLiteral("2.0625"), false, true, 2.0625f, 5},
        {QStringLiteral("1.12345678901234567"), false, true, 1.1234568f, 18},
        {QStringLiteral(".5"), false, false, 0.0f, -1},
        {QStringLiteral("+1.5"), false, false, 0.0f, -1},
        {QStringLiteral("12345678901.5"), false, false, 0.0f, -1},
        {QStringLiteral("1.5"), true, true, 1.5f, 2},
        {QStringLiteral("1.5x"), true, false, 0.0f, -1},
        {QStringLiteral("3."), true, true, 3.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        // Unlike ABC_Scan_ParseInteger, a failure here overwrites value: the 9 must become 0.
        float value = 9.0f;
        int end = 99;
        EXPECT_EQ(ABC_Scan_ParseFloat(c.text, Whole(c.text), value, end, c.whole), c.ok);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(end, c.end);
    }

    // The point at the range end is not followed into the text.
    const QString text = QStringLiteral("4.5");
    float value = 0.0f;
    int end = 0;
    // The range holds just the "4", so the result is 4 with end 0.
    EXPECT_TRUE(ABC_Scan_ParseFloat(text, R(0, 1), value, end));
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(end, 0);
}

TEST(ScannerTest, ParseBoolean)
{
    struct Case { QString text; bool ok; bool value; };
    // The whole range has to be one of the words, in any case, or a single 1 or 0. Blanks aren't
    // trimmed, so callers must do that first.
    const Case cases[] = {
        {QStringLiteral("True"), true, true},   {QStringLiteral("true"), true, true},
        {QStringLiteral("TRUE"), true, true},   {QStringLiteral("1"), true, true},
        {QStringLiteral("False"), true, false}, {QStringLiteral("fALSE"), true, false},
        {QStringLiteral("0"), true, false},     {QStringLiteral("yes"), false, false},
        {QStringLiteral(" True"), false, false}, {QStringLiteral("True "), false, false},
        {QStringLiteral("10"), false, false},   {QStringLiteral("Truex"), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        // Starts as the opposite of the expected value, so a call that doesn't write it is caught.
        bool value = !c.value;
        int end = 99;
        EXPECT_EQ(ABC_Scan_ParseBoolean(c.text, Whole(c.text), value, end), c.ok);
        // After a failure only end is checked; value shouldn't be relied on then.
        if (c.ok)
        {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(end, c.text.size() - 1);
        }
        else
            EXPECT_EQ(end, -1);
    }
    const QString text = QStringLiteral("xFalsey");
    bool value = true;
    int end = 0;
    // The neighbours "x" and "y" lie outside the range and don't disturb the match.
    EXPECT_TRUE(ABC_Scan_ParseBoolean(text, R(1, 5), value, end));
    EXPECT_FALSE(value);
    EXPECT_EQ(end, 5);
}

TEST(ScannerTest, DigitValues)
{
    EXPECT_EQ(ABC_HexDigitValue(QLatin1Char('0')), 0);
    EXPECT_EQ(ABC_HexDigitValue(QLatin1Char('9')), 9);
    EXPECT_EQ(ABC_HexDigitValue(QLatin1Char('a')), 10);
    EXPECT_EQ(ABC_HexDigitValue(QLatin1Char('F')), 15);
    EXPECT_EQ(ABC_HexDigitValue(QLatin1Char('g')), -1);
    // Only ASCII digits and letters have a value; look-alikes give -1.
    EXPECT_EQ(ABC_HexDigitValue(QChar(0xFF21)), -1); // full-width A
    EXPECT_EQ(ABC_DecDigitValue(QLatin1Char('7')), 7);
    EXPECT_EQ(ABC_DecDigitValue(QLatin1Char('a')), -1);
}

TEST(ScannerTest, LineRanges)
{
    struct Case { QString text; QStringList without, with; };
    // CR LF is one break, but LF CR is two, which puts an empty line between "a" and "b". A break
    // at the very end doesn't open another line, so "\r\r" has two lines and an empty text has
    // none.
    const Case cases[] = {
        {QStringLiteral("a\r\nb\r"), {QStringLiteral("a"), QStringLiteral("b")},
         {QStringLiteral("a\r\n"), QStringLiteral("b\r")}},
        {QStringLiteral("\r\r"), {QString(), QString()}, {QStringLiteral("\r"), QStringLiteral("\r")}},
        {QString(), {}, {}},
        {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")},
         {QStringLiteral("a\n"), QStringLiteral("\r"), QStringLiteral("b")}},
        {QStringLiteral("ab"), {QStringLiteral("ab")}, {QStringLiteral("ab")}},
        {QStringLiteral("\nx"), {QString(), QStringLiteral("x")}, {QStringLiteral("\n"), QStringLiteral("x")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Texts(c.text, ABC_Scan_GetLineRangeArray(c.text, false)), c.without);
        EXPECT_EQ(Texts(c.text, ABC_Scan_GetLineRangeArray(c.text, true)), c.with);
    }
    const QString text = QStringLiteral("a\r\nb\r");
    // "b" starts at 3 because both characters of the CR LF are skipped, even though they are left
    // out of the ranges.
    EXPECT_EQ(ABC_Scan_GetLineRangeArray(text, false), (QList<R>{R(0, 1), R(3, 1)}));
}

TEST(ScannerTest, LineAndColumnFromPos)
{
    // "ab" CR "cd" CR, lines with their breaks.
    const QList<R> withBreaks = ABC_Scan_GetLineRangeArray(QStringLiteral("ab\rcd\r"), true);
    // "ab" CR LF "cd", lines without their breaks.
    const QList<R> withoutBreaks = ABC_Scan_GetLineRangeArray(QStringLiteral("ab\r\ncd"), false);
    // CR CR: two empty lines.
    const QList<R> emptyLines = ABC_Scan_GetLineRangeArray(QStringLiteral("\r\r"), false);

    struct Case { const QList<R>* lines; int pos; bool endsWithCR; int line, column; };
    const Case cases[] = {
        {&withBreaks, 0, true, 0, 0},      {&withBreaks, 2, true, 0, 2},
        {&withBreaks, 3, true, 1, 0},      {&withBreaks, 5, true, 1, 2},
        {&withBreaks, 6, true, 2, 0},      {&withBreaks, 6, false, 1, 3},
        {&withoutBreaks, 2, false, 0, 2},  {&withoutBreaks, 3, false, -1, -1},
        {&withoutBreaks, 4, false, 1, 0},  {&withoutBreaks, 9, false, 1, 5},
        {&withoutBreaks, -1, false, -1, -1}, {&emptyLines, 0, false, 0, 0},
        {&emptyLines, 1, false, 1, 0},     {&emptyLines, 1, true, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << " endsWithCR " << c.endsWithCR);
        int line = 99;
        int column = 99;
        // True even for the rows that expect -1, so callers must look at line and not just at the
        // result. An empty line list returns false, as checked below.
        EXPECT_TRUE(ABC_Scan_GetLineAndColumnFromPos(*c.lines, c.pos, c.endsWithCR, line, column));
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(column, c.column);
    }

    int line = 99;
    int column = 99;
    EXPECT_FALSE(ABC_Scan_GetLineAndColumnFromPos({}, 0, true, line, column));
    EXPECT_EQ(line, -1);
    EXPECT_EQ(column, -1);

    int first = 99;
    int last = 99;
    ABC_Scan_GetLineIndexRange(withBreaks, R(1, 4), first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    ABC_Scan_GetLineIndexRange({}, R(1, 4), first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(ScannerTest, NonCommentRanges)
{
    const QString text = QStringLiteral("  a b \r\u00a0\r\rc");
    const QList<R> lines = ABC_Scan_GetLineRangeArray(text, false);
    EXPECT_TRUE(ABC_Scan_GetCommentRangeArray(text).isEmpty());
    // There is one entry per line, so pieces[i] belongs to lines[i]. A blank or empty line holds a
    // single Invalid range instead of an empty list, and the other ranges are trimmed: the first
    // line shrinks to "a b" at (2, 3).
    const TTwoDimArrayOfTQXRange pieces = ABC_Scan_GetNonCommentRangesArray(lines, text);
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0], QList<R>{R(2, 3)});
    EXPECT_EQ(pieces[1], QList<R>{R::Invalid()});
    EXPECT_EQ(pieces[2], QList<R>{R::Invalid()});
    EXPECT_EQ(pieces[3], QList<R>{R(10, 1)});
}

TEST(ScannerTest, RangeIsLetterOrDigit)
{
    // Letters outside the Latin alphabet count, but the space at 6 and the underscore at 8 don't.
    // The range (7, 5) runs past the nine characters and is refused too.
    const QString text = QStringLiteral("Ab12\u4e2d\u6587 x_");
    EXPECT_TRUE(ABC_Scan_RangeIsLetterOrDigit(text, R(0, 6)));
    EXPECT_FALSE(ABC_Scan_RangeIsLetterOrDigit(text, R(0, 7)));
    EXPECT_FALSE(ABC_Scan_RangeIsLetterOrDigit(text, R(7, 2)));
    EXPECT_FALSE(ABC_Scan_RangeIsLetterOrDigit(text, R(7, 5)));
}

TEST(ScannerTest, SectionTypeSet)
{
    TZvk4ABCSectionTypes types{astVoice, astWords};
    EXPECT_TRUE(types.Contains(astVoice));
    EXPECT_FALSE(types.Contains(astOptions));
    types.Include(astPage);
    types.Exclude(astVoice);
    // Equality goes by content: with the voice entry excluded and the page entry added, the set
    // equals one built directly from the remaining two.
    EXPECT_TRUE(types == (TZvk4ABCSectionTypes{astWords, astPage}));
    EXPECT_TRUE(TZvk4ABCSectionTypes().IsEmpty());
}

} // namespace
