/*
 * Checks the reading and writing of lyrics at three levels: single tokens, verses, and whole
 * documents scanned into a lyrics section. Token results are turned into short strings by
 * Describe, so that a case can list its expected tokens as plain text. The writer tests compare
 * the written text with the ranges reported for it, then read it back to see that nothing is lost.
 * The document tests build a TZvk4ABCBuffer from CR-separated lines and look at the verses, ranges
 * and line types it found, and finally at a verse added through a text replacement.
 */
#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/ZvkABCSectionLyrics.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so this must stand in QString's own
// global namespace. Inside the unnamed namespace below it would not be found.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QChar cr(13);

TQXRange All(const QString& s)
{
    return TQXRange(0, int(s.size()));
}

// A token in short: prefix "[" centred "]" postfix, "#" and the underline counts when any
// is set, the skip marks, and "^" for a line break after it.
QString Describe(const TrecZvk4ABCParseInfo_Lyric& L)
{
    // For example "{啊[春]天}/" becomes "啊[春]天/": text before the centre, the centre, text after it,
    // then one note to skip.
    const TrecZvk4SymbolPureLyricData& d = L.Text.Data;
    QString r = d.GetPrefixText() + QLatin1Char('[') + d.GetCenteredText() + QLatin1Char(']') + d.GetPostfixText();
    if (d.IsWithUnderline())
    {
        // The counts follow each other without a separator, so "{[春_风_]}" gives "#11", one
        // underline for each of the two characters.
        r += QLatin1Char('#');
        for (std::int32_t n : d.TextUnderlineCountArray)
            r += QString::number(n);
    }
    r += QString(L.RightLocation.BarlinesCount, QLatin1Char('|'));
    r += QString(L.RightLocation.NotesCount, QLatin1Char('/'));
    if (L.Text.bLineBreak)
        r += QLatin1Char('^');
    return r;
}

// One string for each token, in array order, so that whole runs compare as lists.
QStringList Describe(const TZvk4ABCParseInfo_LyricArray& ALyrics)
{
    QStringList r;
    for (const TrecZvk4ABCParseInfo_Lyric& L : ALyrics)
        r << Describe(L);
    return r;
}

QStringList ReadRun(const QString& s)
{
    TrecZvk4ABCParseInfo_Lyrics_Verse v;
    v.SetToInvalid();
    // The result is ignored on purpose: a text without a token must simply leave an empty list.
    // SetToInvalid comes first because tokens are appended to the array.
    v.AppendToLyricsArray(s, All(s));
    return Describe(v.LyricsArray);
}

QStringList Split(const char* AList)
{
    // Skipping empty parts turns "" into an empty list, not a list with one empty string, which is
    // what a run without tokens gives. Expected tokens can therefore hold no blanks themselves.
    return QString::fromUtf8(AList).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(SectionLyricsTest, RunsOfTokens)
{
    struct Case
    {
        const char* Text;
        const char* Tokens; // separated by blanks
    };
    // Punctuation joins the lyric beside it: "(" goes in front and "，" behind, yet "，" alone is a
    // token while "(" alone is not. A slash at the very start has no lyric to belong to and
    // becomes a lyric itself, so "/|你" reads as "[/]|" and "[你]". In braces, square brackets mark
    // the centre; without them "{a-b}" centres "a" and keeps "-b" as postfix.
    const Case Cases[] = {
        {"你好", "[你] [好]"},
        {"你/好", "[你]/ [好]"},
        {"你 // 好", "[你]// [好]"},
        {"你||/", "[你]||/"},
        {"/|你", "[/]| [你]"},
        {"你，好。", "[你]， [好]。"},
        {"(你，", "([你]，"},
        {"“春”风！", "“[春]” [风]！"},
        {"，", "[，]"},
        {"hello world", "[hello] [world]"},
        {"hel-lo", "[hel]- [lo]"},
        {"love, peace", "[love], [peace]"},
        {"la你", "[la] [你]"},
        {"\\,好", "[,] [好]"},
        {"{春_}", "[春]#1"},
        {"{[春_风_]}", "[春风]#11"},
        {"{[春_风_]}，", "[春风]#11 [，]"},
        {"{啊[春]天}/", "啊[春]天/"},
        {"{[a]}{a}", "[a] [a]"},
        {"{a-b}", "[a]-b"},
        {"你\r好", "[你]^ [好]"},
        {"你/\r 好", "[你]/^ [好]"},
        // The run stops at the first text that is not a token.
        {"你 {好 风", "[你]"},
        {"你 (", "[你]"},
        {" 你", ""},
        {"{}", ""},
        {"{[]}", ""},
        {"{[a}", ""},
        {"{a]}", ""},
        {"{_a}", ""},
        {"(", ""},
        {"(，", ""},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadRun(QString::fromUtf8(c.Text)), Split(c.Tokens));
    }
}

TEST(SectionLyricsTest, TokenEndsAndItems)
{
    struct Case
    {
        const char* Text;
        int End;        // last character taken
        int PureEnd;    // last character of the pure lyric's token item
        int SkipStart;  // -1 without a skip part
        int SkipLength;
    };
    // Blanks after the skip marks belong to the token: in "你 //  好" the marks are at 2 and 3 and
    // the token ends at 5. The pure lyric still ends at 0, so the blank between it and the marks
    // lies in neither item.
    const Case Cases[] = {
        {"你/好", 1, 0, 1, 1},
        {"你 //  好", 5, 0, 2, 2},
        {"hello world", 5, 5, -1, 0}, // the blank ending the word is the word's
        {"你@1,1", 0, 0, -1, 0},     // an absolute location is no skip part
        {"{[春_风_]}||x", 9, 7, 8, 2},
        {"你  ", 2, 0, -1, 0},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        // The expected indices count QChars, not UTF-8 bytes: "你" is three bytes in the literal
        // but one position here.
        const QString s = QString::fromUtf8(c.Text);
        TrecZvk4ABCParseInfo_Lyric L;
        int end = -1;
        ASSERT_TRUE(ABC_SectionLyrics_ParseLyric(s, All(s), L, end));
        EXPECT_EQ(end, c.End);
        EXPECT_EQ(L.Header.aType, pitLyric);
        EXPECT_EQ(L.Header.ABCTextRange, TQXRange::Create2(0, c.End));
        EXPECT_EQ(L.Text.Header.aType, pitPureLyric);
        EXPECT_EQ(ABC_TokenItems_GetRange(L.Header.TokenItems, ttPureLyric), TQXRange::Create2(0, c.PureEnd));
        const TQXRange skip = ABC_TokenItems_GetRange(L.Header.TokenItems, ttBarlinesAndNotesToSkip);
        // Without a skip part both the token item and the RightLocation record must stay invalid,
        // and the checks below would not apply.
        if (c.SkipStart < 0)
        {
            EXPECT_FALSE(skip.IsValid());
            EXPECT_FALSE(L.RightLocation.Header.IsValid());
            continue;
        }
        EXPECT_EQ(skip, TQXRange(c.SkipStart, c.SkipLength));
        EXPECT_EQ(L.RightLocation.Header.aType, pitBarlinesAndNotesToSkip);
        EXPECT_EQ(L.Header.TokenItems.size(), 2);
    }

    // Readers that fail leave -1.
    const QString s = QStringLiteral("@1,1");
    TrecZvk4ABCParseInfo_BarlinesAndNotesToSkip skip;
    // Starts at 0 so that the -1 below must come from the reader.
    int end = 0;
    EXPECT_FALSE(ABC_SectionLyrics_ParseBarlinesAndNotesToSkip(s, All(s), skip, end));
    EXPECT_EQ(end, -1);
}

TEST(SectionLyricsTest, VerseNumberTexts)
{
    struct Case
    {
        int Verse;
        int Count;
        bool Show;
        const char* Text;
    };
    // Verse numbers count from 0 but are shown from 1. Two verses are listed one by one, as
    // "1.2."; from three on, first and last are joined: verse 2 with count 3 runs from 2 + 1 to 2
    // + 3 and gives "3-5.". With Show off the text is empty.
    const Case Cases[] = {
        {1, 1, true, "2."}, {0, 2, true, "1.2."}, {0, 4, true, "1-4."}, {2, 3, true, "3-5."}, {0, 3, false, ""},
    };
    for (const Case& c : Cases)
    {
        TrecZvk4ABCParseInfo_Lyrics_Verse v;
        v.SetToInvalid();
        v.GetVertInfoPtr()->Initialize(c.Verse, c.Count, c.Show, false, 0.0f);
        EXPECT_EQ(v.GetVerseNumberText(), QString::fromLatin1(c.Text)) << c.Verse << "-" << c.Count;
    }
}

TEST(SectionLyricsTest, CompoundVersesNeedTokens)
{
    const QString s = QStringLiteral("春");
    TrecZvk4ABCParseInfo_Lyrics_Verse v;
    v.SetToInvalid();
    v.VersePrefix.SetToDefaultForLyrics(TQXRange(0, 0));
    // A count of 3 is not enough while the token array is empty. Once a token is there the verse
    // is compound, until VerseNumber becomes 1.
    v.GetVertInfoPtr()->VerseCount = 3;
    EXPECT_FALSE(v.IsCompound());
    ASSERT_TRUE(v.AppendToLyricsArray(s, All(s)));
    EXPECT_TRUE(v.IsCompound());
    v.GetVertInfoPtr()->VerseNumber = 1;
    EXPECT_FALSE(v.IsCompound());
}

TEST(SectionLyricsTest, LastLyricSkipsVersesWithoutTokens)
{
    TrecZvk4ABCParseInfo_Section_Lyrics section;
    section.Clear();
    EXPECT_EQ(section.GetLastLyricPtr(), nullptr);

    const QString s = QStringLiteral("一二");
    TrecZvk4ABCParseInfo_Lyrics_Verse v;
    v.SetToInvalid();
    // AddItem copies the verse, so the same variable can be changed and added again. The buffer
    // ends up with tokens only at index 1, between one verse without tokens and two more after it.
    section.AddItem(&v);
    EXPECT_EQ(section.GetLastLyricPtr(), nullptr);
    v.AppendToLyricsArray(s, All(s));
    section.AddItem(&v);
    v.SetToInvalid();
    section.AddItem(&v);
    section.AddItem(&v);
    ASSERT_EQ(section.GetBufferItemCount(), 4);
    const TrecZvk4ABCParseInfo_Lyric* last = section.GetLastLyricPtr();
    ASSERT_NE(last, nullptr);
    // The result is the address of the element in the section's own buffer, not of a copy.
    EXPECT_EQ(last, &section.VerseBuffer[1].LyricsArray[1]);
    EXPECT_EQ(last->Text.Data.Text, QStringLiteral("二"));
}

TEST(SectionLyricsTest, VerseWriters)
{
    struct Case
    {
        const char* Text;
        const char* Written;
        QList<TQXRange> Ranges;
    };
    // Each range is a start and a length, and starts where the one before it ends. A Latin word is
    // written with a closing blank unless skip marks follow: "hello world" gives (0, 6) and (6,
    // 6), but "hello//" needs none. A line break is written as CR LF and counts in its token's
    // range, so "你\r" becomes (0, 3).
    const Case Cases[] = {
        {"你好", "你好", {{0, 1}, {1, 1}}},
        {"你/好", "你/好", {{0, 2}, {2, 1}}},
        {"你\r好", "你\r\n好", {{0, 3}, {3, 1}}},
        {"hello world", "hello world ", {{0, 6}, {6, 6}}},
        {"hello //world", "hello//world ", {{0, 7}, {7, 6}}},
        {"{[春_风_]}{a_}", "{[春_风_]}{a_}", {{0, 8}, {8, 4}}},
        {"(你， 好", "(你，好", {{0, 3}, {3, 1}}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const QString s = QString::fromUtf8(c.Text);
        TrecZvk4ABCParseInfo_Lyrics_Verse v;
        v.SetToInvalid();
        ASSERT_TRUE(v.AppendToLyricsArray(s, All(s)));
        QList<TQXRange> ranges;
        EXPECT_EQ(v.ToABCText_Lyrics(ranges), QString::fromUtf8(c.Written));
        EXPECT_EQ(ranges, c.Ranges);
    }

    // The verse: its short prefix, CR, then the tokens with CR LF after a line.
    const QString doc = QStringLiteral(".Words\rW2(True)@1,3:一/二\r三\r");
    const TZvk4ABCBuffer b(doc);
    ASSERT_EQ(b.Section_Lyrics.GetBufferItemCount(), 1);
    EXPECT_EQ(b.Section_Lyrics.VerseBuffer[0].ToABCText(), QStringLiteral("W2(True)@1,3:\r一/二\r\n三"));
}

// Our own verse, with every kind of token.
const QString cVerse = QStringLiteral("W2(True)@2,1:春风(吹)绿，/江南岸 {[柳_]} {[春_风_]}||你好\r"
                                      "hello world, 再见。//{啊[来]了}\r"
                                      "“雨”落 ||/ 花开！");

TEST(SectionLyricsTest, VerseReadWrittenAndReadAgain)
{
    const TZvk4ABCBuffer first(QStringLiteral(".Words\r") + cVerse + cr);
    ASSERT_EQ(first.Section_Lyrics.GetBufferItemCount(), 1);
    const TrecZvk4ABCParseInfo_Lyrics_Verse& v1 = first.Section_Lyrics.VerseBuffer[0];
    // The three lines of cVerse hold 11, 5 and 4 tokens. A bracketed "(吹)" or a braced group
    // counts as one, together with its punctuation and skip marks.
    ASSERT_EQ(v1.LyricsArray.size(), 20);

    // Through the document: the same prefix and tokens.
    const TZvk4ABCBuffer second(QStringLiteral(".Words\r") + v1.ToABCText() + cr);
    ASSERT_EQ(second.Section_Lyrics.GetBufferItemCount(), 1);
    const TrecZvk4ABCParseInfo_Lyrics_Verse& v2 = second.Section_Lyrics.VerseBuffer[0];
    EXPECT_EQ(v2.VersePrefix.Value.VertInfo, v1.VersePrefix.Value.VertInfo);
    EXPECT_EQ(v2.VersePrefix.Value.HorzLocation.ToABCText(), QStringLiteral("@2,1"));
    EXPECT_EQ(Describe(v2.LyricsArray), Describe(v1.LyricsArray));
    for (qsizetype i = 0; i < v1.LyricsArray.size(); ++i)
        EXPECT_EQ(v2.LyricsArray[i].Text.Data, v1.LyricsArray[i].Text.Data) << i;

    // The written lyrics read back to the same tokens, each over the range the writer gave it.
    QList<TQXRange> ranges;
    const QString lyrics = v1.ToABCText_Lyrics(ranges);
    TrecZvk4ABCParseInfo_Lyrics_Verse v3;
    v3.SetToInvalid();
    ASSERT_TRUE(v3.AppendToLyricsArray(lyrics, All(lyrics)));
    EXPECT_EQ(Describe(v3.LyricsArray), Describe(v1.LyricsArray));
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(ranges.size(), v3.LyricsArray.size());
    for (qsizetype i = 0; i < ranges.size(); ++i)
        EXPECT_EQ(v3.LyricsArray[i].Header.ABCTextRange, ranges[i]) << i;
}

// --- the scan of the document ----------------------------------------------------------------

struct ScannedVerse
{
    QString Prefix; // the prefix's text, empty for a verse without one
    QStringList Tokens;
};

// A verse without a prefix has an empty prefix range, so its text comes out as an empty string.
QList<ScannedVerse> Scanned(const TZvk4ABCBuffer& b)
{
    QList<ScannedVerse> r;
    for (const TrecZvk4ABCParseInfo_Lyrics_Verse& v : b.Section_Lyrics.VerseBuffer)
        r.append({b.GetABCTextFromRange(v.VersePrefix.Header.ABCTextRange), Describe(v.LyricsArray)});
    return r;
}

TEST(SectionLyricsTest, ScanMakesVersesFromLines)
{
    struct Case
    {
        const char* Name;
        QStringList Lines;
        QList<QStringList> Verses; // prefix text, then the tokens
    };
    // A line break is marked on the last token of a line only when a later line adds more tokens
    // to the same verse, so the final token of a verse carries none. An empty line in between adds
    // no second mark, and neither does another section: "W1:一" and a later "二" still form one
    // verse, with the break after "一".
    const Case Cases[] = {
        {"lines without prefix make one verse",
         {".Words", "你好", "", "春风"},
         {{"", "[你]", "[好]^", "[春]", "[风]"}}},
        {"a prefix starts a verse, a plain line continues it",
         {".Words", "W1:一二", "三", "W2@1,2: 四/五"},
         {{"W1:", "[一]", "[二]^", "[三]^"}, {"W2@1,2:", "[四]/", "[五]"}}},
        {"a plain line before the first prefix",
         {".Words", "一", "W2:二"},
         {{"", "[一]^"}, {"W2:", "[二]"}}},
        {"a prefix line alone", {".Words", "W1@1,1:", "一二"}, {{"W1@1,1:", "[一]", "[二]"}}},
        {"prefixed lines outside sections",
         {"W1:一", ".Voice", "1 2", ".Words", "二"},
         {{"W1:", "[一]^", "[二]"}}},
        {"a later block of the section continues the verse",
         {".Words", "W1:一", ".Voice", "1", ".Words", "二"},
         {{"W1:", "[一]^", "[二]"}}},
        {"a line stops at text that is not a token", {".Words", "一 {二 三", "四"}, {{"", "[一]^", "[四]"}}},
        {"no lyrics", {".Voice", "1 2", "W1 is no prefix"}, {}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The closing CR ends the last line as well, so each line in the list is a finished one.
        const TZvk4ABCBuffer b(c.Lines.join(cr) + cr);
        const QList<ScannedVerse> verses = Scanned(b);
        ASSERT_EQ(verses.size(), c.Verses.size());
        for (qsizetype i = 0; i < verses.size(); ++i)
        {
            EXPECT_EQ(verses[i].Prefix, c.Verses[i].first()) << i;
            // The first entry of the expected list is the prefix, so the tokens start at 1.
            EXPECT_EQ(verses[i].Tokens, c.Verses[i].mid(1)) << i;
            EXPECT_TRUE(b.Section_Lyrics.VerseBuffer[i].IsValid());
        }
    }
}

TEST(SectionLyricsTest, ScanRanges)
{
    // Line starts: ".Words" 0, "你好 " 7, "W2:春/" 11.
    const QString doc = QStringLiteral(".Words\r你好 \rW2:春/\r.Page\r");
    const TZvk4ABCBuffer b(doc);
    const TrecZvk4ABCParseInfo_Section_Lyrics& s = b.Section_Lyrics;
    EXPECT_EQ(s.ABCTextRange_SectionName, TQXRange(0, 6));
    // The section covers its name through the last lyric character at 15. The CR at 16 and the
    // ".Page" line stay out.
    EXPECT_EQ(s.ABCTextRange_All, TQXRange::Create2(0, 15));
    EXPECT_EQ(s.ABCTextRange_Line, TQXRange(0, 3));
    ASSERT_EQ(s.GetBufferItemCount(), 2);
    // The verse without a prefix starts with an empty range at its first line.
    EXPECT_EQ(s.VerseBuffer[0].VersePrefix.Header.ABCTextRange, TQXRange(7, 0));
    // The blank at 9 and the CR at 10 are not part of the verse, which ends with "好" at 8.
    EXPECT_EQ(s.VerseBuffer[0].ABCTextRange, TQXRange::Create2(7, 8));
    EXPECT_EQ(s.VerseBuffer[1].VersePrefix.Header.ABCTextRange, TQXRange(11, 3));
    EXPECT_EQ(s.VerseBuffer[1].ABCTextRange, TQXRange::Create2(11, 15));
    EXPECT_EQ(s.VerseBuffer[1].FromBasicIndex, -1);
    EXPECT_EQ(b.GetLineIndexRange_SectionLyrics(), TQXRange(0, 3));

    // The line types the scan follows.
    EXPECT_EQ(b.LineTypeArray[1], altSectionLyrics_Continue);
    EXPECT_EQ(b.LineTypeArray[2], altSectionLyrics_Prefix_Start);
    // A prefixed line outside the sections still makes lyrics: there is no section name to point
    // at, but the section's range covers the four characters of "W1:一".
    const TZvk4ABCBuffer outside(QStringLiteral("W1:一\r"));
    EXPECT_EQ(outside.LineTypeArray[0], altSectionNone_LyricsPrefix_Start);
    EXPECT_FALSE(outside.Section_Lyrics.ABCTextRange_SectionName.IsValid());
    EXPECT_EQ(outside.Section_Lyrics.ABCTextRange_All, TQXRange(0, 4));
}

TEST(SectionLyricsTest, AppendedVerseIsReadByTheNextScan)
{
    const QString verseText = QStringLiteral("W2:") + cr + QStringLiteral("一/二\r\n三");
    TrecZvk4ABCParseInfo_Lyrics_Verse added;
    {
        const TZvk4ABCBuffer b(QStringLiteral(".Words\r") + verseText);
        ASSERT_EQ(b.Section_Lyrics.GetBufferItemCount(), 1);
        // The verse is copied out because the buffer it was read from is gone at the end of this
        // block.
        added = b.Section_Lyrics.VerseBuffer[0];
    }
    const QList<QString> docs = {
        QStringLiteral(".Voice\r1 2 3\r.Words\rW1:春风\r\r.Page\r"),
        QStringLiteral(".Voice\r1 2 3\r"), // the section is added with the verse
    };
    for (const QString& doc : docs)
    {
        SCOPED_TRACE(doc.toStdString());
        const TZvk4ABCBuffer before(doc);
        TrecZvk4ABCTextReplaceItem item;
        // The buffer only describes the change in the item; the text itself changes when the item
        // is applied, and a new buffer must then be built to see the verse.
        before.SectionLyrics_AppendLyricsVerse(added.ToABCText(), item);
        QString text = doc;
        ASSERT_TRUE(ABC_TextReplaceItem_ApplyToText(text, item));
        const TZvk4ABCBuffer after(text);
        const TrecZvk4ABCParseInfo_Section_Lyrics& s = after.Section_Lyrics;
        ASSERT_EQ(s.GetBufferItemCount(), before.Section_Lyrics.GetBufferItemCount() + 1);
        const TrecZvk4ABCParseInfo_Lyrics_Verse& last = s.VerseBuffer.last();
        // "W2" is stored as 1, since verse numbers count from 0.
        EXPECT_EQ(last.VersePrefix.Value.VertInfo.VerseNumber, 1);
        EXPECT_EQ(Describe(last.LyricsArray), QStringList({"[一]/", "[二]^", "[三]"}));
        // The writer adds the location "@1,1" that the source "W2:" did not spell out, and the CR
        // LF between the lines reads back as a single CR.
        EXPECT_EQ(after.GetABCTextFromRange(last.ABCTextRange), QStringLiteral("W2@1,1:\r一/二\r三"));
    }
}

} // namespace
