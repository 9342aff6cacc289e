/*
 * Checks the character classes and text helpers that the scanner relies on, and the registry that
 * creates, clears and frees cached dictionaries. The helper tests are tables or single calls
 * without shared state, and many rows sit on a boundary, such as the first code of a class or a
 * text that just fits. The registry test is different: its steps build on each other, and it must
 * unregister its hooks before it ends because they refer to its local counters.
 */
#include "abcscanner/ZvkABCCachedDics.h"
#include "abcscanner/ZvkABCTextUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds this through the namespace of its argument type. QString is global, so the
// function must stay outside the unnamed namespace below. The quotes make blanks at the ends of a
// text visible in a failure message.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = TQXRange;

TEST(TextUtilsTest, PunctuationClasses)
{
    struct Case { char16_t code; bool opening, closing, chinese, sentence; };
    // The classes are set per character and do not follow from each other. 0x300C opens and counts
    // as Chinese, while its partner 0x300D closes and does not; "!" ends a sentence without being
    // Chinese; 0x2014 closes but is in neither of the last two classes.
    const Case cases[] = {
        {u'(', true, false, false, false},     {0x2018, true, false, true, false},
        {0x201C, true, false, true, false},    {0x300A, true, false, true, false},
        {0x3016, true, false, true, false},    {0xFF08, true, false, true, false},
        {u'!', false, true, false, true},      {u')', false, true, false, false},
        {u',', false, true, false, true},      {u'.', false, true, false, true},
        {0x2014, false, true, false, false},   {0x2019, false, true, false, false},
        {0x201D, false, true, true, true},     {0x2026, false, true, true, true},
        {0x3001, false, true, true, true},     {0x3002, false, true, true, true},
        {0x300B, false, true, true, false},    {0x300D, false, true, false, false},
        {0x300F, false, true, false, false},   {0x3011, false, true, true, false},
        {0x3017, false, true, false, false},   {0xFF09, false, true, true, false},
        {0xFF1F, false, true, true, true},     {0x300C, true, false, true, false},
        {u'a', false, false, false, false},    {u'-', false, false, false, false},
        {0x3000, false, false, false, false},  {0xFF0D, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        // The code is shown in hex because many of these characters are hard to tell apart in a
        // log.
        SCOPED_TRACE(testing::Message() << "code " << std::hex << int(c.code));
        const QChar ch(c.code);
        EXPECT_EQ(ABC_CharIsOpeningBiaoDian(ch), c.opening);
        EXPECT_EQ(ABC_CharIsClosingBiaoDian(ch), c.closing);
        // The general test must be exactly the union of the opening and closing classes, so it has
        // no column of its own.
        EXPECT_EQ(ABC_CharIsBiaoDian(ch), c.opening || c.closing);
        EXPECT_EQ(ABC_CharIsChineseBiaoDian(ch), c.chinese);
        EXPECT_EQ(ABC_CharIsSentenceBiaoDian(ch), c.sentence);
    }
}

TEST(TextUtilsTest, WordAndCJKCharacters)
{
    struct Case { char16_t code; bool word, cjk; };
    // The rows mark the borders. 0x7F is in neither class, 0x80 to 0x2FFF count as word
    // characters, and CJK starts at 0x3000. A high surrogate such as 0xD83D counts as CJK, so
    // these tests look at single UTF-16 units.
    const Case cases[] = {
        {u'\'', true, false}, {u'0', true, false},     {u'Z', true, false},     {u'_', true, false},
        {u'-', false, false}, {u' ', false, false},    {0x7F, false, false},    {0x80, true, false},
        {0xE9, true, false},  {0x2FFF, true, false},   {0x3000, false, true},   {0x4E2D, false, true},
        {0xFF0C, false, true}, {0xD83D, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << int(c.code));
        EXPECT_EQ(ABC_CharIsWordChar(QChar(c.code)), c.word);
        EXPECT_EQ(ABC_CharIsCJK(QChar(c.code)), c.cjk);
    }
}

TEST(TextUtilsTest, TextTests)
{
    struct Case { QString text; bool blank, allWord, allCJKOrSpace, ellipsis; };
    // An empty text passes the three "all" tests, since no character breaks them, but it is no
    // ellipsis. Control characters count as blank, while U+00A0 does not: it is a word character.
    // The CJK test allows a space but not a tab. An ellipsis is a run of U+2026 or of at least
    // three full stops, and the two may not be mixed.
    const Case cases[] = {
        {QString(), true, true, true, false},
        {QStringLiteral(" \t\r\n\x01"), true, false, false, false},
        {QStringLiteral("\u00a0"), false, true, false, false},
        {QStringLiteral("don't_9\u00e9"), false, true, false, false},
        {QStringLiteral("\u4e2d \u6587\u3000"), false, false, true, false},
        {QStringLiteral("\u4e2d\t"), false, false, false, false},
        {QStringLiteral("\u2026\u2026"), false, true, false, true},
        {QStringLiteral("\u2026."), false, false, false, false},
        {QStringLiteral("....."), false, false, false, true},
        {QStringLiteral("..."), false, false, false, true},
        {QStringLiteral(".."), false, false, false, false},
        {QStringLiteral("...a"), false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ABC_TextIsBlank(c.text), c.blank);
        EXPECT_EQ(ABC_TextIsAllWordChars(c.text), c.allWord);
        EXPECT_EQ(ABC_TextIsAllCJKOrSpace(c.text), c.allCJKOrSpace);
        EXPECT_EQ(ABC_TextIsEllipsis(c.text), c.ellipsis);
    }

    // The blank part takes up indexes 1 to 4. A range is a start and a length, so a length of 4
    // stops just before the "b" and a length of 5 includes it.
    const QString line = QStringLiteral("a \t\r b");
    EXPECT_TRUE(ABC_RangeIsAllControlOrSpace(line, R(1, 4)));
    EXPECT_FALSE(ABC_RangeIsAllControlOrSpace(line, R(1, 5)));
    EXPECT_TRUE(ABC_RangeIsAllControlOrSpace(line, R(3, 0))); // an empty line is blank
}

TEST(TextUtilsTest, IntToStrZeroPadded)
{
    struct Case { int value, width; QString text; };
    // Padding happens for the widths 2, 3 and 4 shown here; with 1 or 5 the plain number comes
    // back. Longer numbers are not cut, and -5 is not padded although it is shorter than 3.
    const Case cases[] = {
        {7, 3, QStringLiteral("007")}, {7, 2, QStringLiteral("07")},    {7, 4, QStringLiteral("0007")},
        {1234, 3, QStringLiteral("1234")}, {123, 3, QStringLiteral("123")}, {-5, 3, QStringLiteral("-5")},
        {7, 5, QStringLiteral("7")},   {7, 1, QStringLiteral("7")},     {0, 2, QStringLiteral("00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ABC_IntToStrZeroPadded(c.value, c.width), c.text) << c.value << " width " << c.width;
}

TEST(TextUtilsTest, TextEdits)
{
    // The search is case sensitive, so the small "x" stays.
    EXPECT_EQ(ABC_ReplaceAll(QStringLiteral("aXbxX"), QStringLiteral("X"), QStringLiteral("yy")),
              QStringLiteral("ayybxyy"));
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // last one has no partner left.
    EXPECT_EQ(ABC_ReplaceAll(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
    // An empty search text matches nowhere, and the text comes back unchanged.
    EXPECT_EQ(ABC_ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));

    // Start 1 and length 3 take out "bcd".
    EXPECT_EQ(ABC_ReplaceTextRange(QStringLiteral("abcdef"), R(1, 3), QStringLiteral("X")), QStringLiteral("aXef"));
    // Start 2 plus length 2 is 4, past the 3 characters, and the edit is dropped as a whole rather
    // than shortened to fit.
    EXPECT_EQ(ABC_ReplaceTextRange(QStringLiteral("abc"), R(2, 2), QStringLiteral("X")), QStringLiteral("abc"));
    // A range of length 0 replaces nothing and does not act as an insertion.
    EXPECT_EQ(ABC_ReplaceTextRange(QStringLiteral("abc"), R(1, 0), QStringLiteral("X")), QStringLiteral("abc"));

    EXPECT_EQ(ABC_ReplaceFirstChar(QStringLiteral("abc"), QLatin1Char('Z')), QStringLiteral("Zbc"));
    EXPECT_EQ(ABC_ReplaceFirstChar(QString(), QLatin1Char('Z')), QString());

    const QString text = QStringLiteral("a\r\nb\nc\rd");
    // Each break character becomes one space, so CR LF gives two and the positions of the other
    // characters do not move.
    EXPECT_EQ(ABC_ReplaceLineBreaksWithSpaces(text), QStringLiteral("a  b c d"));
    // Only LF goes; CR LF shrinks to CR, and a lone LF joins its neighbours, as in "bc".
    EXPECT_EQ(ABC_RemoveLineFeeds(text), QStringLiteral("a\rbc\rd"));
    // CR LF and a lone LF each become one backslash and "n", but a lone CR is left as it is.
    EXPECT_EQ(ABC_LineBreaksToEscapes(text), QStringLiteral("a\\nb\\nc\rd"));
}

TEST(TextUtilsTest, LineArrays)
{
    const QString text = QStringLiteral(" a \r\n\tb\n\n c\x01\r");
    // CR LF counts as one break, and the break at the end adds no empty fifth line. The empty line
    // in the middle is kept.
    EXPECT_EQ(ABC_TextToLineArray(text, false),
              (QStringList{QStringLiteral(" a "), QStringLiteral("\tb"), QString(), QStringLiteral(" c\x01")}));
    // Trimming removes control characters as well as blanks, so "\x01" is gone from the last line.
    EXPECT_EQ(ABC_TextToLineArray(text, true),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}));
    EXPECT_TRUE(ABC_TextToLineArray(QString(), true).isEmpty());

    // Blank lines before the first text are dropped but the one between "x" and "y" stays, and
    // each line kept is closed with a CR, the last one too.
    QString lines = QStringLiteral("\r\n  \r x \r\n\r\ny");
    ABC_TrimLinesJoinWithCR(lines);
    EXPECT_EQ(lines, QStringLiteral("x\r\ry\r"));

    // U+00A0 is not blank for this function, so the last entry survives. The entry " b" shows that
    // kept lines are not trimmed.
    QStringList list{QStringLiteral("a"), QStringLiteral(" \t"), QString(), QStringLiteral(" b"),
                     QStringLiteral("\u00a0")};
    ABC_StringsDeleteBlankLines(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral(" b"), QStringLiteral("\u00a0")}));
}

TEST(TextUtilsTest, TextToIntegerArray)
{
    // Pieces that do not read as a whole 32-bit number are skipped, not stored as 0: here the
    // empty one, "x", "3x", 2147483648 and a lone "$". A "$" starts a hex number, so $1F is 31,
    // and $FFFFFFFF wraps to -1. The smallest int is written as a subtraction because 2147483648
    // itself does not fit an int literal.
    EXPECT_EQ(ABC_TextToIntegerArray(QStringLiteral("1, -2,,x, $1F ,3x, +4,2147483648,-2147483648,$FFFFFFFF,$")),
              (QList<int>{1, -2, 31, 4, -2147483647 - 1, -1}));
    EXPECT_TRUE(ABC_TextToIntegerArray(QString()).isEmpty());
}

TEST(TextUtilsTest, RemoveSpacesExceptBetweenLetters)
{
    struct Case { QString text, result; };
    // A space stays when it touches a Latin letter on either side, so both spaces in "a  b"
    // remain. Between CJK characters or digits it goes, and at either end of the text it goes even
    // beside a letter. U+00A0 is removed even between letters.
    const Case cases[] = {
        {QStringLiteral("Hello World"), QStringLiteral("Hello World")},
        {QStringLiteral("\u4f60 \u597d"), QStringLiteral("\u4f60\u597d")},
        {QStringLiteral(" \u4f60 \u597d "), QStringLiteral("\u4f60\u597d")},
        {QStringLiteral("a \u597d"), QStringLiteral("a \u597d")},
        {QStringLiteral("\u597d b"), QStringLiteral("\u597d b")},
        {QStringLiteral("a\u00a0b"), QStringLiteral("ab")},
        {QStringLiteral(" ab"), QStringLiteral("ab")},
        {QStringLiteral("1 2"), QStringLiteral("12")},
        {QStringLiteral("a  b"), QStringLiteral("a  b")},
        {QStringLiteral(" "), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ABC_RemoveSpacesExceptBetweenLetters(c.text), c.result) << c.text.toStdString();
}

TEST(TextUtilsTest, ZeroNumbersAfterBraceC)
{
    struct Case { QString text, result; };
    // Only a number enclosed by "{C:" and "}" is zeroed, and "3." counts as one. A value that is
    // already zero keeps its spelling, so "0.00" stays. An unreadable or unclosed group is left
    // alone, but the search goes on inside it: in "{C:x{C:7}" the second group is still found.
    const Case cases[] = {
        {QStringLiteral("{C:1.25}5"), QStringLiteral("{C:0}5")},
        {QStringLiteral("{C:0}5"), QStringLiteral("{C:0}5")},
        {QStringLiteral("{C:0.00}"), QStringLiteral("{C:0.00}")},
        {QStringLiteral("1{C:-2}a{C:3.}b{C:x}{C:"), QStringLiteral("1{C:0}a{C:0}b{C:x}{C:")},
        {QStringLiteral("{c:1}{C:x{C:7}"), QStringLiteral("{c:1}{C:x{C:0}")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ABC_ZeroNumbersAfterBraceC(c.text), c.result) << c.text.toStdString();
}

TEST(TextUtilsTest, IndentationSlashes)
{
    // A line starts at the beginning or after the two characters backslash and "n", not after a
    // real line break. Slashes inside or at the end of a line stay.
    EXPECT_EQ(ABC_LeadingSlashesToIdeographicSpaces(QStringLiteral("//a/b\\n/c\\n\\nx//")),
              QStringLiteral("\u3000\u3000a/b\\n\u3000c\\n\\nx//"));
    EXPECT_EQ(ABC_LeadingSlashesToIdeographicSpaces(QStringLiteral("\\n")), QStringLiteral("\\n"));
    // The way back converts only the start of the whole text. The wide space after the escaped
    // break stays, so text with several indented lines does not return to its slashes.
    EXPECT_EQ(ABC_LeadingIdeographicSpacesToSlashes(QStringLiteral("\u3000\u3000a\u3000\\n\u3000")),
              QStringLiteral("//a\u3000\\n\u3000"));
}

TEST(TextUtilsTest, GroupLyricSyllables)
{
    struct Case { QString text; bool brackets; QString result; };
    // Groups end at a blank, which is dropped, or after a run of U+0F0B, which stays with its
    // syllable. "/" and CR remain between the groups. An existing group is kept as one and loses
    // its inner blanks, an empty one disappears, and an unclosed one is copied as it is. U+FE40
    // stays attached to the letter before it.
    const Case cases[] = {
        {QStringLiteral("\u0f40\u0f0b\u0f41\u0f0b\u0f0b"), false, QStringLiteral("{\u0f40\u0f0b}{\u0f41\u0f0b\u0f0b}")},
        {QStringLiteral("ab cd"), false, QStringLiteral("{ab}{cd}")},
        {QStringLiteral("ab cd"), true, QStringLiteral("{[ab]}{[cd]}")},
        {QStringLiteral("a/b\rc"), false, QStringLiteral("{a}/{b}\r{c}")},
        {QStringLiteral("{x y} ab"), false, QStringLiteral("{xy}{ab}")},
        {QStringLiteral("ab{x}c"), false, QStringLiteral("{ab}{x}{c}")},
        {QStringLiteral("a{x"), false, QStringLiteral("{a}{x")},
        {QStringLiteral("{}  a\ufe40"), false, QStringLiteral("{a\ufe40}")},
        {QString(), false, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ABC_GroupLyricSyllables(c.text, c.brackets), c.result) << c.text.toStdString();
}

TEST(TextUtilsTest, FixedCharArrays)
{
    auto a1 = std::make_unique<TZvk4CharArray1>();
    // Filled with a visible character so that a missing terminator or uncleared slots would show
    // up in the results.
    a1->fill(u'#');
    // The "y" at index 299 is the last character that fits, so a cut made one place too early
    // would lose it.
    const QString long400 = QString(400, QLatin1Char('x')).replace(299, 1, QLatin1Char('y'));
    ABC_StrToCharArray1(long400, *a1);
    EXPECT_EQ(ABC_CharArray1ToStr(*a1), long400.left(300));
    EXPECT_EQ((*a1)[300], u'\0');

    ABC_StrToCharArray1(QStringLiteral("ab"), *a1);
    EXPECT_EQ(ABC_CharArray1ToStr(*a1), QStringLiteral("ab"));
    EXPECT_EQ((*a1)[3], u'\0'); // the old text is cleared, not left behind the terminator

    ABC_StrToCharArray1(QString(), *a1);
    EXPECT_EQ(ABC_CharArray1ToStr(*a1), QString());

    // A pair cut by the capacity is left out whole, never half kept.
    const QString pairAtEnd = QString(299, QLatin1Char('z')) + QStringLiteral("\U0001F600");
    // 299 characters plus the two units of the pair make 301, one more than the 300 available, so
    // only the 299 remain.
    ABC_StrToCharArray1(pairAtEnd, *a1);
    EXPECT_EQ(ABC_CharArray1ToStr(*a1), QString(299, QLatin1Char('z')));
    const QString pairFits = QString(298, QLatin1Char('z')) + QStringLiteral("\U0001F600");
    // 298 plus 2 is exactly 300, so here the pair must be kept.
    ABC_StrToCharArray1(pairFits, *a1);
    EXPECT_EQ(ABC_CharArray1ToStr(*a1), pairFits);

    auto a2 = std::make_unique<TZvk4CharArray2>();
    const QString long6000 = QString(6000, QChar(0x4E2D));
    ABC_StrToCharArray2(long6000, *a2);
    EXPECT_EQ(ABC_CharArray2ToStr(*a2), long6000.left(5000));
    // A null character inside the text acts as the terminator, and what follows it is lost on
    // reading back.
    ABC_StrToCharArray2(QStringLiteral("a") + QChar(0) + QStringLiteral("b"), *a2);
    EXPECT_EQ(ABC_CharArray2ToStr(*a2), QStringLiteral("a"));

    // An array without a terminator (raw data read from a file) is read to its end only.
    a2->fill(u'q');
    EXPECT_EQ(ABC_CharArray2ToStr(*a2), QString(5001, QLatin1Char('q')));
}

TEST(TextUtilsTest, CachedDicsLifecycle)
{
    struct Counts { int created = 0, freed = 0, cleared = 0; };
    Counts symbolCache;
    Counts fontCache;
    // The hooks hold the counters by reference, so the counters must live until the hooks are
    // unregistered at the end of the test.
    const auto hooks = [](Counts& c, bool bFont) {
        TrecZvk4CachedDicHooks h;
        h.Create = [&c] { ++c.created; };
        h.Free = [&c] { ++c.freed; };
        h.Clear = [&c] { ++c.cleared; };
        h.bFontCache = bFont;
        return h;
    };
    const int symbolHandle = ABC_CachedDics_Register(hooks(symbolCache, false));
    // Create and Free stay unset, so creating and freeing all units has to pass over this one.
    TrecZvk4CachedDicHooks clearOnly;
    int clearOnlyCount = 0;
    clearOnly.Clear = [&clearOnlyCount] { ++clearOnlyCount; };
    const int clearOnlyHandle = ABC_CachedDics_Register(clearOnly);

    ABC_CachedDics_CreateAll();
    ABC_CachedDics_CreateAll(); // a second create does not create twice
    EXPECT_EQ(symbolCache.created, 1);

    // A unit registered after the start is created at once.
    const int fontHandle = ABC_CachedDics_Register(hooks(fontCache, true));
    EXPECT_EQ(fontCache.created, 1);

    // With false, units marked as font caches are left out; the other two are cleared.
    ABC_CachedDics_ClearAll(false);
    EXPECT_EQ(symbolCache.cleared, 1);
    EXPECT_EQ(clearOnlyCount, 1);
    EXPECT_EQ(fontCache.cleared, 0);
    // With true, the font caches are cleared in addition to the others, not instead of them.
    ABC_CachedDics_ClearAll(true);
    EXPECT_EQ(symbolCache.cleared, 2);
    EXPECT_EQ(fontCache.cleared, 1);

    ABC_CachedDics_FreeAll();
    // The second call must find nothing to free, so each counter stays at 1.
    ABC_CachedDics_FreeAll();
    EXPECT_EQ(symbolCache.freed, 1);
    EXPECT_EQ(fontCache.freed, 1);

    ABC_CachedDics_Unregister(symbolHandle);
    ABC_CachedDics_Unregister(fontHandle);
    ABC_CachedDics_Unregister(clearOnlyHandle);
    ABC_CachedDics_ClearAll(true);
    EXPECT_EQ(symbolCache.cleared, 2);
    EXPECT_EQ(clearOnlyCount, 2); // not called after unregistering
}

} // namespace
