/*
 * Tests the backslash escapes of document text in both directions: readers turn an escape such as
 * "\x00E9" into one UTF-16 unit, and writers turn units back into text. Tables of cases drive the
 * larger tests, with SCOPED_TRACE naming the row that failed. Ranges are given as start and
 * length, while end is the inclusive index of the last unit consumed, or -1 on failure. Output
 * variables often start at values such as 99 that a correct call would not leave, so a reader that
 * forgets to set them is noticed.
 */
#include "abcscanner/ZvkABCEscapes.h"

#include "abcscanner/ZvkABCScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace beside QString. The hex codes after the text tell apart strings that look alike on
// screen, such as a space and U+00A0.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << "\" [";
    // std::dec after each unit puts the stream back to decimal, so numbers printed later do not
    // come out in hex.
    for (const QChar c : s)
        *os << ' ' << std::hex << int(c.unicode()) << std::dec;
    *os << " ]";
}

namespace {

using R = TQXRange;

R Whole(const QString& s)
{
    // The second argument is a length, not a last index: for the two units of "\t" the range is
    // (0, 2).
    return R(0, int(s.size()));
}

// Every escape in its canonical form reads to its character and is written back unchanged
// by the writer flags it belongs to.
TEST(EscapesTest, CanonicalEscapesReadAndWriteBack)
{
    struct Case { QString escape; char16_t code; bool spaceAsEscape, decimal; };
    // The hex form has four digits and the decimal form five, padded with zeros: 0xE9 is 233,
    // hence "\00233". The "\x001F" row sets spaceAsEscape to show that the flag leaves the
    // neighbour of the space alone.
    const Case cases[] = {
        {QStringLiteral("\\t"), 9, false, false},           {QStringLiteral("\\n"), 10, false, false},
        {QStringLiteral("\\r"), 13, false, false},          {QStringLiteral("\\s"), 32, true, false},
        {QStringLiteral("\\x00E9"), 0xE9, false, false},    {QStringLiteral("\\00233"), 0xE9, false, true},
        {QStringLiteral("\\x0000"), 0, false, false},       {QStringLiteral("\\00000"), 0, false, true},
        {QStringLiteral("\\x001F"), 0x1F, true, false},     {QStringLiteral("\\x007F"), 0x7F, false, false},
        {QStringLiteral("\\x0085"), 0x85, false, false},    {QStringLiteral("\\x00A0"), 0xA0, false, false},
        {QStringLiteral("\\xD83D"), 0xD83D, false, false},  {QStringLiteral("\\xFFFF"), 0xFFFF, false, false},
        {QStringLiteral("\\65535"), 0xFFFF, false, true},   {QStringLiteral("\\x2014"), 0x2014, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.escape.toStdString());
        QChar ch;
        int end = 99;
        // ASSERT ends the test at an escape that does not read, because ch and end would mean
        // nothing in the checks after it.
        ASSERT_TRUE(ABC_Scan_ParseEscape(c.escape, Whole(c.escape), ch, end));
        EXPECT_EQ(ch.unicode(), c.code);
        EXPECT_EQ(end, c.escape.size() - 1);
        EXPECT_EQ(ABC_UnescapeText(c.escape), QString(QChar(c.code)));
        // Force is false here, so these characters are escaped because of their own class and not
        // on demand.
        EXPECT_EQ(ABC_CharToEscapedText(QChar(c.code), c.spaceAsEscape, false, c.decimal), c.escape);
    }
}

// Forms the reader accepts but the writer never makes: they read to the stated character
// and are written back in canonical form.
TEST(EscapesTest, NonCanonicalFormsReadAndWriteCanonically)
{
    struct Case { QString escape; char16_t code; QString canonical; };
    // "\00233" comes back as hex because the writer below runs with its decimal flag off, and
    // "\00065" loses its escape altogether because "A" is a plain character.
    const Case cases[] = {
        {QStringLiteral("\\x00e9"), 0xE9, QStringLiteral("\\x00E9")},
        {QStringLiteral("\\X00E9"), 0xE9, QStringLiteral("\\x00E9")},
        {QStringLiteral("\\xfffe"), 0xFFFE, QStringLiteral("\\xFFFE")},
        {QStringLiteral("\\00233"), 0xE9, QStringLiteral("\\x00E9")},
        {QStringLiteral("\\,"), u',', QStringLiteral(",")},
        {QStringLiteral("\\00065"), u'A', QStringLiteral("A")},
        {QStringLiteral("\\x4E2D"), 0x4E2D, QStringLiteral("\u4e2d")},
        {QStringLiteral("\\x0020"), 32, QStringLiteral(" ")},
        {QStringLiteral("\\65536"), 0, QStringLiteral("\\x0000")},      // modulo 65536
        {QStringLiteral("\\99999"), 0x869F, QStringLiteral("\u869f")}, // 99999 - 65536
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.escape.toStdString());
        const QString decoded = ABC_UnescapeText(c.escape);
        ASSERT_EQ(decoded, QString(QChar(c.code)));
        EXPECT_EQ(ABC_EscapeText(decoded, false, false, false), c.canonical);
    }
}

TEST(EscapesTest, TextsThatAreNoEscapeStayAsTheyAre)
{
    // Near misses: too few digits, a digit outside the base, an unknown letter, a lone backslash.
    // "\N" and "\S" show that these letters are case-sensitive, although "\X" is accepted for hex.
    const QString cases[] = {
        QStringLiteral("\\x0e9"),  QStringLiteral("\\1234"), QStringLiteral("\\q"),    QStringLiteral("\\"),
        QStringLiteral("\\x12G4"), QStringLiteral("\\12a45"), QStringLiteral("a\\"),   QStringLiteral("\\ x"),
        QStringLiteral("\\N"),     QStringLiteral("\\S"),     QStringLiteral("\\\\q"),
    };
    for (const QString& text : cases)
    {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ABC_UnescapeText(text), text);
        QChar ch = QLatin1Char('?');
        int end = 99;
        EXPECT_FALSE(ABC_Scan_ParseEscape(text, Whole(text), ch, end));
        EXPECT_EQ(end, -1);
    }

    // The range end cuts an escape short.
    const QString text = QStringLiteral("\\x00E9");
    // Five units leave only three hex digits in the range, so the text stays undecoded even though
    // the missing digit follows in the string.
    EXPECT_EQ(ABC_Scan_GetUnescapedRangeText(text, R(0, 5)), QStringLiteral("\\x00E"));
    EXPECT_EQ(ABC_Scan_GetUnescapedRangeText(QStringLiteral("a\\nb"), R(1, 1)), QStringLiteral("\\"));
    // Start 3 plus length 9 is 12, past the six units of the text. Such a range yields an empty
    // string and is not clipped to the part that exists.
    EXPECT_EQ(ABC_Scan_GetUnescapedRangeText(text, R(3, 9)), QString());
    EXPECT_EQ(ABC_UnescapeText(QString()), QString());
    // A following backslash is not consumed by a failed one.
    EXPECT_EQ(ABC_UnescapeText(QStringLiteral("\\\\n")), QStringLiteral("\\\n"));
}

TEST(EscapesTest, WriterCharacterClasses)
{
    struct Case { char16_t code; QString plain, spaceEscaped, forcedHex, forcedDecimal; };
    // Several rows sit on class borders: 0x2FFF is escaped and 0x3000 plain, 0x9FFF plain and
    // 0xA000 escaped, U+FF0C plain and U+FF0D escaped. Changing a class in the writer means
    // changing its rows here. The backslash is plain too, which is why unforced output can read
    // back differently from what was typed.
    const Case cases[] = {
        {u'A', QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("\\x0041"), QStringLiteral("\\00065")},
        {u'!', QStringLiteral("!"), QStringLiteral("!"), QStringLiteral("\\x0021"), QStringLiteral("\\00033")},
        {u'~', QStringLiteral("~"), QStringLiteral("~"), QStringLiteral("\\x007E"), QStringLiteral("\\00126")},
        {u'\\', QStringLiteral("\\"), QStringLiteral("\\"), QStringLiteral("\\x005C"), QStringLiteral("\\00092")},
        {u' ', QStringLiteral(" "), QStringLiteral("\\s"), QStringLiteral("\\x0020"), QStringLiteral("\\00032")},
        {9, QStringLiteral("\\t"), QStringLiteral("\\t"), QStringLiteral("\\x0009"), QStringLiteral("\\00009")},
        {0x7F, QStringLiteral("\\x007F"), QStringLiteral("\\x007F"), QStringLiteral("\\x007F"), QStringLiteral("\\00127")},
        {0x2FFF, QStringLiteral("\\x2FFF"), QStringLiteral("\\x2FFF"), QStringLiteral("\\x2FFF"), QStringLiteral("\\12287")},
        {0x3000, QStringLiteral("\u3000"), QStringLiteral("\u3000"), QStringLiteral("\\x3000"), QStringLiteral("\\12288")},
        {0x9FFF, QStringLiteral("\u9fff"), QStringLiteral("\u9fff"), QStringLiteral("\\x9FFF"), QStringLiteral("\\40959")},
        {0xA000, QStringLiteral("\\xA000"), QStringLiteral("\\xA000"), QStringLiteral("\\xA000"), QStringLiteral("\\40960")},
        {0x2026, QStringLiteral("\u2026"), QStringLiteral("\u2026"), QStringLiteral("\\x2026"), QStringLiteral("\\08230")},
        {0xFF0C, QStringLiteral("\uff0c"), QStringLiteral("\uff0c"), QStringLiteral("\\xFF0C"), QStringLiteral("\\65292")},
        {0xFF0D, QStringLiteral("\\xFF0D"), QStringLiteral("\\xFF0D"), QStringLiteral("\\xFF0D"), QStringLiteral("\\65293")},
        {0x2019, QStringLiteral("\\x2019"), QStringLiteral("\\x2019"), QStringLiteral("\\x2019"), QStringLiteral("\\08217")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << int(c.code));
        const QChar ch(c.code);
        EXPECT_EQ(ABC_CharToEscapedText(ch, false, false, false), c.plain);
        EXPECT_EQ(ABC_CharToEscapedText(ch, true, false, false), c.spaceEscaped);
        EXPECT_EQ(ABC_CharToEscapedText(ch, false, true, false), c.forcedHex);
        // Force outranks the short forms: with spaceAsEscape also on, a space becomes "\00032" and
        // not "\s".
        EXPECT_EQ(ABC_CharToEscapedText(ch, true, true, true), c.forcedDecimal);
    }
    // Without forcing, a character outside the plain classes takes the decimal form when asked.
    EXPECT_EQ(ABC_CharToEscapedText(QChar(0xE9), false, false, true), QStringLiteral("\\00233"));
}

// Decoding what the writer encodes gives back every character, for every flag combination.
TEST(EscapesTest, RoundTripKeepsEveryCharacter)
{
    // The backslash row relies on a failed backslash leaving the next one unread. With only spaces
    // escaped, a backslash and a space are written "\\s"; the first backslash stays literal and
    // "\s" gives the space. A typed "\n" would not survive the unforced flags, so it is tested
    // apart, after the loop.
    const QString texts[] = {
        QStringLiteral("a b  c"),
        QStringLiteral("\u0085\u00a0\u3000 "),
        QStringLiteral("line1\r\nline2\rline3\n\tend"),
        QStringLiteral("\u4e2d\u6587\u6b4c\u8bcd\u9fa5"),
        QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[]^_`{|}~"),
        QStringLiteral("\u2018\u201c\u201d\u2026\u3001\u3002\u300a\u300b\uff01\uff08\uff09\uff0c\uff1a\uff1b\uff1f"),
        QStringLiteral("\u2014\u2019\u300d\u300f\u3017"),
        QStringLiteral("\U0001F600\U00020000x"),
        QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDFFF), // lone surrogates
        QString(QChar(0)) + QChar(1) + QChar(0x1B) + QChar(0x1F) + QChar(0x7F) + QChar(0x9F),
        QStringLiteral("\u00e9\u00fc\u0416\u05d0\u0e01\uac00\uffff\ufffe"),
        QStringLiteral("\\ \\\\ a\\"), // backslashes not followed by an escape
        QString(),
    };
    for (const QString& text : texts)
        for (int flags = 0; flags < 8; ++flags)
        {
            // The three bits of flags give the eight combinations: 5 is binary 101, so spaces are
            // escaped and decimal is chosen, without force.
            const bool spaceAsEscape = flags & 1;
            const bool force = flags & 2;
            const bool decimal = flags & 4;
            SCOPED_TRACE(testing::Message() << text.toStdString() << " flags " << flags);
            const QString encoded = ABC_EscapeText(text, spaceAsEscape, force, decimal);
            EXPECT_EQ(ABC_UnescapeText(encoded), text);
            // No line break or other control character survives into the document text.
            EXPECT_TRUE(std::all_of(encoded.begin(), encoded.end(),
                                    [](QChar c) { return c.unicode() >= 32 && c.unicode() != 0x7F; }));
            // With the flag off and nothing forced, spaces are written as they are, so the check
            // holds only under this condition.
            if (spaceAsEscape)
            {
                EXPECT_FALSE(encoded.contains(QLatin1Char(' ')));
            }
        }

    // Forced escapes keep even a typed backslash-n.
    const QString typed = QStringLiteral("a\\nb\\x0041");
    // Each typed backslash is written as "\x005C", and once decoded it is not read again together
    // with the "n" behind it.
    EXPECT_EQ(ABC_UnescapeText(ABC_EscapeText(typed, false, true, false)), typed);
    EXPECT_EQ(ABC_UnescapeText(ABC_EscapeText(typed, false, true, true)), typed);
    // Unforced, the writer leaves a backslash alone, so a typed "\n" reads as a line feed.
    EXPECT_EQ(ABC_UnescapeText(ABC_EscapeText(typed, false, false, false)), QStringLiteral("a\nbA"));
}

TEST(EscapesTest, EscapedCharAndRanges)
{
    // Indexes: "a" is 0, "\x0041" covers 1 to 6, "\s" covers 7 and 8, and "b" is 9.
    const QString text = QStringLiteral("a\\x0041\\sb");
    int end = 99;
    bool wasEscape = true;
    EXPECT_EQ(ABC_Scan_GetEscapedChar(text, R(0, 3), end, wasEscape), QLatin1Char('a'));
    EXPECT_EQ(end, 0);
    EXPECT_FALSE(wasEscape);
    EXPECT_EQ(ABC_Scan_GetEscapedChar(text, R(1, 9), end, wasEscape), QLatin1Char('A'));
    EXPECT_EQ(end, 6);
    EXPECT_TRUE(wasEscape);
    // The range ends at index 5, one digit short, so the backslash itself is returned as a plain
    // character.
    EXPECT_EQ(ABC_Scan_GetEscapedChar(text, R(1, 5), end, wasEscape), QLatin1Char('\\'));
    EXPECT_EQ(end, 1);
    EXPECT_FALSE(wasEscape);
    // Index 10 is just past the text. The null character comes back, and end = -1 is what tells
    // this from a real U+0000.
    EXPECT_EQ(ABC_Scan_GetEscapedChar(text, R(10, 1), end, wasEscape), QChar(0));
    EXPECT_EQ(end, -1);

    // The old content must be replaced, not appended to.
    QString decoded = QStringLiteral("old");
    EXPECT_TRUE(ABC_Scan_UnescapeRange(text, R(1, 8), decoded, end));
    EXPECT_EQ(decoded, QStringLiteral("A "));
    EXPECT_EQ(end, 8);
    // An empty range counts as a failure and also clears the output, so the result of the previous
    // call does not linger.
    EXPECT_FALSE(ABC_Scan_UnescapeRange(text, R(1, 0), decoded, end));
    EXPECT_TRUE(decoded.isEmpty());
    EXPECT_EQ(end, -1);
}

TEST(EscapesTest, EscapedBlanksAndSearch)
{
    // Indexes: "\s" 0-1, space 2, "\t" 3-4, "\x0020" 5-10, "\00009" 11-16, "x" 17, "\s" 18-19, "y"
    // 20.
    const QString text = QStringLiteral("\\s \\t\\x0020\\00009x\\sy");
    int end = 99;
    // The count is in decoded characters, not units: five blanks in five spellings fill 17 units.
    EXPECT_EQ(ABC_Scan_CountEscapedBlanks(text, Whole(text), end), 5);
    EXPECT_EQ(end, 16);
    EXPECT_EQ(ABC_Scan_CountEscapedBlanks(text, R(17, 3), end), 0);
    EXPECT_EQ(end, -1);
    // The range end cuts "\x0020" short, so its backslash ends the run.
    EXPECT_EQ(ABC_Scan_CountEscapedBlanks(text, R(0, 8), end), 3);
    EXPECT_EQ(end, 4);

    EXPECT_TRUE(ABC_Scan_EscapedCharIsBlank(text, 5, end));
    EXPECT_EQ(end, 10);
    EXPECT_FALSE(ABC_Scan_EscapedCharIsBlank(text, 17, end));
    EXPECT_EQ(end, -1);
    EXPECT_FALSE(ABC_Scan_EscapedCharIsBlank(text, 99, end));

    // The range starts inside the first escape, at its "s", which is then an ordinary letter, so
    // the raw space at 2 is the first match.
    EXPECT_EQ(ABC_Scan_PosEscaped(text, R(1, 20), QStringLiteral(" "), end), 2);
    EXPECT_EQ(end, 2);
    // A one-character search also matches escaped spellings, and end is then the last unit of the
    // escape.
    EXPECT_EQ(ABC_Scan_PosEscaped(text, R(3, 18), QStringLiteral(" "), end), 5);
    EXPECT_EQ(end, 10);
    EXPECT_EQ(ABC_Scan_PosEscaped(text, Whole(text), QStringLiteral("\t"), end), 3);
    EXPECT_EQ(end, 4);
    // Longer strings are searched as written.
    EXPECT_EQ(ABC_Scan_PosEscaped(text, Whole(text), QStringLiteral("\\sy"), end), 18);
    EXPECT_EQ(end, 20);
    // One unit shorter, the range ends at 19 and cuts off the "y".
    EXPECT_EQ(ABC_Scan_PosEscaped(text, R(0, 20), QStringLiteral("\\sy"), end), -1);
    EXPECT_EQ(end, -1);

    int which = 99;
    // The earliest position wins over the list order: the tab at 11 beats the "x" at 17, so which
    // is 1.
    EXPECT_EQ(ABC_Scan_PosOfFirstEscaped(text, R(11, 10), {QStringLiteral("x"), QStringLiteral("\t")}, which), 11);
    EXPECT_EQ(which, 1);
    // Both entries match at 17, and the tie goes to the one listed first, not to the longer one.
    EXPECT_EQ(ABC_Scan_PosOfFirstEscaped(text, R(17, 4), {QStringLiteral("x"), QStringLiteral("x\\")}, which), 17);
    EXPECT_EQ(which, 0);
    EXPECT_EQ(ABC_Scan_PosOfFirstEscaped(text, R(17, 4), {QStringLiteral("z")}, which), -1);
    EXPECT_EQ(which, -1);
}

} // namespace

// An attached text keeps its field whole: its commas are written as decimal escapes when one of
// them lies outside "{" "}" groups (then also those inside); every other text is kept as given.
TEST(EscapesTest, AttachTextCommasEscapedWhenTheyWouldSplitTheField)
{
    struct TCase
    {
        const char* Text;
        const char* Expected;
    };
    // 44 is the code of the comma, so its five-digit decimal escape is "\00044".
    const TCase Cases[] = {
        {",", "\\00044"},
        {"Soprano, Alto", "Soprano\\00044 Alto"},
        {"a,", "a\\00044"},
        {"{x,y},z", "{x\\00044y}\\00044z"},
        {"{x,y}", "{x,y}"},
        {"Sop\\nAlto", "Sop\\nAlto"},
        {"", ""},
    };
    for (const TCase& c : Cases)
    {
        const QString Escaped = AttachText_EscapeCommas(QString::fromUtf8(c.Text));
        EXPECT_EQ(Escaped, QString::fromUtf8(c.Expected)) << c.Text;
        // Read back, the text is what was given.
        EXPECT_EQ(ABC_UnescapeText(Escaped), ABC_UnescapeText(QString::fromUtf8(c.Text))) << c.Text;
    }
}
