// Lyric cells: the parts of a cell's text, normalising, punctuation edits, merging, durations
// from underline counts, the words-section form, and the presentation record.

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TrecZvk4SymbolLyric.h"
#include "symbols/ZvkABCFieldValues.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using TCounts = QList<std::int32_t>;

// Start and length count QString characters, not UTF-8 bytes, so one Chinese character has length
// 1. Nothing is normalised here: an empty or wrong-sized count list is stored as given, which
// several tests rely on.
TrecZvk4SymbolPureLyricData Cell(const char* AText, int AStart, int ALength, TCounts ACounts = {})
{
    TrecZvk4SymbolPureLyricData d;
    d.Text = QString::fromUtf8(AText);
    d.TextCenteredRange = TQXRange(AStart, ALength);
    d.TextUnderlineCountArray = ACounts;
    return d;
}

// Reads the forms the cell writer produces: plain text, "{" marked characters "}" and
// "{" prefix "[" marked centred part "]" marked postfix "}".
TrecZvk4SymbolPureLyricData ReadCell(const QString& AText)
{
    // Expects a non-empty text, since the first and last characters are read without a check.
    TrecZvk4SymbolPureLyricData d;
    // Each underscore raises the count of the character before it, so \"啊__\" becomes one
    // character with count 2. The cell is captured by reference, so later calls append to the same
    // text and keep one count per character.
    const auto readMarked = [&d](const QString& APart) {
        for (QChar c : APart)
            if (c == QLatin1Char('_') && !d.TextUnderlineCountArray.isEmpty())
                ++d.TextUnderlineCountArray.back();
            else
            {
                d.Text += c;
                d.TextUnderlineCountArray.append(0);
            }
    };
    if (!AText.startsWith(QLatin1Char('{')))
    {
        d.Text = AText;
        d.TextUnderlineCountArray = TCounts(AText.size(), 0);
        const bool bPrefix = ABC_CharIsOpeningBiaoDian(AText[0]);
        const bool bEnglish = !bPrefix && ABC_CharIsWordChar(AText[0]);
        // For an English word the whole text is centred except one closing mark or hyphen:
        // \"abc,\" gives (0, 3). Otherwise only a single character is centred, after the opening
        // mark if there is one, so \"“啊”\" gives (1, 1).
        const bool bMarkEnd = ABC_CharIsClosingBiaoDian(AText.back()) || AText.back() == QLatin1Char('-');
        d.TextCenteredRange = bEnglish ? TQXRange(0, int(AText.size()) - (bMarkEnd ? 1 : 0))
                                       : TQXRange(bPrefix ? 1 : 0, 1);
        return d;
    }
    const QString inner = AText.mid(1, AText.size() - 2);
    const int open = int(inner.indexOf(QLatin1Char('['))), close = int(inner.indexOf(QLatin1Char(']')));
    // Without square brackets there is no prefix, and just the first character is centred;
    // whatever follows belongs to the postfix.
    if (open < 0)
    {
        readMarked(inner);
        d.TextCenteredRange = TQXRange(0, 1);
        return d;
    }
    d.Text = inner.left(open);
    // The prefix carries no marks, but it still needs its zeros so that the counts appended next
    // line up with the text. For \"{“[啊__]”}\" the list grows from {0} to {0, 2} and then to {0,
    // 2, 0}.
    d.TextUnderlineCountArray = TCounts(open, 0);
    readMarked(inner.mid(open + 1, close - open - 1));
    // The range must be taken before the postfix is read, because its length comes from the text
    // collected so far.
    d.TextCenteredRange = TQXRange(open, int(d.Text.size()) - open);
    readMarked(inner.mid(close + 1));
    return d;
}

class LyricRecordsTest : public testing::Test
{
protected:
    // Both option objects are global and some tests change them, for example the compress type and
    // the page's lyric colour.
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
    }
    // The defaults are restored afterwards too, so changed options do not leak into other tests in
    // the same process.
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(LyricRecordsTest, PartsOfTheTextAndTheWrittenForm)
{
    struct TCase
    {
        TrecZvk4SymbolPureLyricData D;
        bool bValid;
        const char* Prefix;
        const char* Lyric;
        bool bEnglish;
        bool bNoBraces;
        const char* ABC;
    };
    // Braces are needed for a nonzero underline count, for a blank inside the text and for a
    // centred part of several non-English characters. Brackets join them when the centred part is
    // longer than one character or follows a prefix. The last three rows are invalid because of an
    // empty text, a range past the end (2 + 3 > 3) and a length of 0; they answer with empty
    // texts. The lyric text includes the postfix but not the prefix.
    const TCase cases[] = {
        {Cell("abc,", 0, 3), true, "", "abc,", true, true, "abc,"},
        {Cell("啊", 0, 1), true, "", "啊", false, true, "啊"},
        {Cell("啊", 0, 1, {1}), true, "", "啊", false, false, "{啊_}"},
        {Cell("啊啊", 0, 2, {1, 1}), true, "", "啊啊", false, false, "{[啊_啊_]}"},
        {Cell("啊啊", 0, 2), true, "", "啊啊", false, false, "{[啊啊]}"},
        {Cell("“啊”", 1, 1), true, "“", "啊”", false, true, "“啊”"},
        {Cell("“啊”", 1, 1, {0, 2, 0}), true, "“", "啊”", false, false, "{“[啊__]”}"},
        {Cell("ab cd", 0, 5), true, "", "ab cd", true, false, "{[ab cd]}"},
        {Cell("hey-", 0, 3), true, "", "hey-", true, true, "hey-"},
        {Cell("", 0, 1), false, "", "", false, false, ""},
        {Cell("abc", 2, 3), false, "", "", false, false, ""},
        {Cell("abc", 0, 0), false, "", "", false, false, ""},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.D.Text.toStdString());
        EXPECT_EQ(c.D.IsValid(), c.bValid);
        EXPECT_EQ(c.D.GetPrefixText(), QString::fromUtf8(c.Prefix));
        EXPECT_EQ(c.D.GetLyricText(), QString::fromUtf8(c.Lyric));
        EXPECT_EQ(c.D.IsEnglishLyric(), c.bEnglish);
        EXPECT_EQ(c.D.CanNoDaKuoHao_ForToABCText(), c.bNoBraces);
        EXPECT_EQ(c.D.ToABCText(false), QString::fromUtf8(c.ABC));
    }
    // A blank follows a cell ending in a letter when asked.
    EXPECT_EQ(Cell("la", 0, 2).ToABCText(true), QStringLiteral("la "));
    // A closing mark already ends the cell, so no blank is added even when it is asked for.
    EXPECT_EQ(Cell("la,", 0, 2).ToABCText(true), QStringLiteral("la,"));
    EXPECT_EQ(Cell("la,", 0, 2).GetDicKey(), QStringLiteral("la,"));
}

TEST_F(LyricRecordsTest, WrittenCellsReadBackAsTheyWere)
{
    const TrecZvk4SymbolPureLyricData cases[] = {
        Cell("啊", 0, 1),           Cell("啊", 0, 1, {3}),          Cell("“啊”", 1, 1, {0, 0, 0}),
        Cell("“啊”", 1, 1, {0, 1, 0}), Cell("啊啊，", 0, 2, {1, 2, 0}), Cell("《啊啊》", 1, 2, {0, 0, 1, 0}),
        Cell("abc", 0, 3),          Cell("abc.", 0, 3),             Cell("ab cd", 0, 5, {0, 1, 0, 0, 2}),
    };
    for (const TrecZvk4SymbolPureLyricData& c : cases)
    {
        SCOPED_TRACE(c.Text.toStdString());
        TrecZvk4SymbolPureLyricData expected = c;
        // ReadCell supplies one count per character, while some cells here start with an empty
        // list. Filling the expected cell with zeros first keeps the comparison from failing on
        // that difference alone.
        expected.CheckUnderlineArray();
        const QString text = c.ToABCText(false);
        EXPECT_EQ(ReadCell(text), expected) << text.toStdString();
    }
}

TEST_F(LyricRecordsTest, CheckTrimsBlanksAndKeepsCountsInStep)
{
    // The outer blanks go together with their counts, and the start moves from 2 to 1. The blank
    // between the character and the closing mark is kept with its count of 2, while the mark's own
    // 3 becomes 0.
    TrecZvk4SymbolPureLyricData d = Cell(" (啊 ) ", 2, 1, {0, 0, 1, 2, 3, 0});
    d.Check();
    EXPECT_EQ(d.Text, QStringLiteral("(啊 )"));
    EXPECT_EQ(d.TextCenteredRange, TQXRange(1, 1));
    EXPECT_EQ(d.TextUnderlineCountArray, TCounts({0, 1, 2, 0})); // the closing mark loses its count

    // Here the blanks lie inside the centred part, so its length shrinks from 4 to 2 along with
    // the text and the counts.
    d = Cell("ab  ", 0, 4, {1, 2, 0, 0});
    d.Check();
    EXPECT_EQ(d.Text, QStringLiteral("ab"));
    EXPECT_EQ(d.TextCenteredRange, TQXRange(0, 2));
    EXPECT_EQ(d.TextUnderlineCountArray, TCounts({1, 2}));

    // A count array of the wrong length is rebuilt as zeros.
    d = Cell("啊啊", 0, 2, {3});
    d.Check();
    EXPECT_EQ(d.TextUnderlineCountArray, TCounts({0, 0}));
}

// IsChecked answers whether Check would change the cell, one trimming rule at a time.
TEST_F(LyricRecordsTest, IsCheckedMatchesWhatCheckChanges)
{
    const TrecZvk4SymbolPureLyricData cases[] = {
        Cell("啊", 0, 1),
        Cell("“啊”", 1, 1, {0, 1, 0}),
        Cell("“啊”", 1, 1, {0, 1, 2}),   // closing mark with a count
        Cell("“啊，", 1, 1, {0, 1, 0}),
        Cell(" “啊", 2, 1),              // blank before the prefix
        Cell("“ 啊", 2, 1),              // blank after the prefix
        Cell("ab ", 0, 3),               // blank ending the centred part, no postfix
        Cell(" ab", 0, 3),               // centred part starting with a blank keeps its end
        Cell(" a ", 0, 3),
        Cell("a) ", 0, 1),               // blank ending the postfix
        Cell("a b", 0, 1),
        Cell("啊啊", 0, 2, {3}),          // counts out of step
        Cell("", 0, 1),
    };
    for (const TrecZvk4SymbolPureLyricData& c : cases)
    {
        SCOPED_TRACE(c.Text.toStdString());
        TrecZvk4SymbolPureLyricData checked = c;
        checked.Check();
        // An invalid cell is not checked even if Check leaves it as it was, which is why validity
        // is part of the expected answer.
        EXPECT_EQ(c.IsChecked(), c.IsValid() && checked == c);
    }
}

TEST_F(LyricRecordsTest, AddBiaoDianAddsReplacesAndRemovesMarks)
{
    struct TCase
    {
        TrecZvk4SymbolPureLyricData D;
        int Type;
        bool bOnlyCalc;
        bool bResult;
        const char* Text;
    };
    // Type 0 removes the mark, 1 and 5 append \"，\" and \",\", and 9 is refused. An existing comma
    // or full stop is replaced, not doubled, but a closing bracket blocks the edit. Removing the
    // mark from an English word leaves a blank in its place. The result is false when there is
    // nothing to remove.
    const TCase cases[] = {
        {Cell("啊。", 0, 1), 5, false, true, "啊,"},
        {Cell("la", 0, 2), 5, false, true, "la,"},
        {Cell("la,", 0, 2), 0, false, true, "la "},
        {Cell("啊，", 0, 1), 0, false, true, "啊"},
        {Cell("la", 0, 2), 2, true, true, "la"},
        {Cell("啊）", 0, 1), 2, true, false, "啊）"},
        {Cell("啊", 0, 1), 0, false, false, "啊"},
        {Cell("la ", 0, 2), 1, false, true, "la，"},
        {Cell("la ", 0, 2), 1, true, true, "la"}, // the blank goes even when only asking
        {Cell("la", 0, 2), 9, false, false, "la"},
        {Cell("", 0, 1), 1, false, false, ""},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.D.Text.toStdString() + " type " + std::to_string(c.Type));
        // The call may change the cell, even when only asking, so it works on a copy of the
        // constant row.
        TrecZvk4SymbolPureLyricData d = c.D;
        EXPECT_EQ(d.AddBiaoDian(c.Type, c.bOnlyCalc), c.bResult);
        EXPECT_EQ(d.Text, QString::fromUtf8(c.Text));
    }
}

// Every character AddBiaoDian removes takes its count along and every one it appends comes
// with a count of 0, so the syllable keeps its underline marks.
TEST_F(LyricRecordsTest, AddBiaoDianKeepsTheUnderlineCountsInStep)
{
    struct TCase
    {
        TrecZvk4SymbolPureLyricData D;
        int Type;
        TCounts Counts;
        const char* ABC;
    };
    // In the third row the blank and the comma both take their zeros along, {1, 0, 0} to {1}, and
    // the new full stop brings one back, {1, 0}. In the last row the comma's count goes and the
    // blank's comes, so the list looks unchanged; the blank itself is not written to the ABC text.
    const TCase cases[] = {
        {Cell("啊", 0, 1, {1}), 1, {1, 0}, "{啊_，}"},              // a mark appended
        {Cell("啊，", 0, 1, {1, 0}), 0, {1}, "{啊_}"},              // a mark removed
        {Cell("啊， ", 0, 1, {1, 0, 0}), 2, {1, 0}, "{啊_。}"},     // the trailing blank removed
        {Cell("la,", 0, 2, {1, 2, 0}), 0, {1, 2, 0}, "{[l_a__]}"}, // English: the blank appended
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.D.Text.toStdString());
        TrecZvk4SymbolPureLyricData d = c.D;
        ASSERT_TRUE(d.AddBiaoDian(c.Type, false));
        EXPECT_EQ(d.TextUnderlineCountArray, c.Counts);
        // A list of the wrong length would be rebuilt as zeros here and lose the marks, so
        // unchanged counts show that the edit itself kept them in step.
        d.CheckUnderlineArray();
        EXPECT_EQ(d.TextUnderlineCountArray, c.Counts);
        EXPECT_EQ(d.ToABCText(false), QString::fromUtf8(c.ABC));
    }
}

TEST_F(LyricRecordsTest, TotalDurationFromUnderlineCounts)
{
    struct TCase
    {
        TrecZvk4SymbolPureLyricData D;
        float Duration;
    };
    // Each character lasts one beat halved once per underline: {0, 2} gives 1 + 0.25 = 1.25.
    // Prefix, closing marks and blanks, the full-width one included, add nothing, so \"“啊啊\" with
    // {2, 3, 3} is 0.125 + 0.125. A list that does not match the text gives 0, and so does a count
    // of 7.
    const TCase cases[] = {
        {Cell("啊啊", 0, 2, {1, 1}), 1.0f},        {Cell("啊啊", 0, 2, {0, 2}), 1.25f},
        {Cell("啊，", 0, 1, {1, 0}), 0.5f},        {Cell("“啊啊", 1, 2, {2, 3, 3}), 0.25f},
        {Cell("啊 啊", 0, 3, {1, 0, 1}), 1.0f},    {Cell("啊啊", 0, 2, {1}), 0.0f},
        {Cell("啊", 0, 1, {7}), 0.0f},             {Cell("啊\u3000啊", 0, 3, {0, 0, 0}), 2.0f},
    };
    for (const TCase& c : cases)
        EXPECT_FLOAT_EQ(c.D.GetTotalDuration(), c.Duration) << c.D.Text.toStdString();
}

TEST_F(LyricRecordsTest, MergeJoinsEnglishWordsWithABlank)
{
    const TrecZvk4SymbolPureLyricData hel = Cell("hel", 0, 3, {1, 0, 0}), lo = Cell("lo,", 0, 2, {0, 2, 0});
    // With -1 each side keeps its counts and the blank between the words gets 0: three, one and
    // three entries make seven. The centred range stays that of the first cell and does not grow
    // over the second.
    TrecZvk4SymbolPureLyricData m = hel.Merge(lo, -1);
    EXPECT_EQ(m.Text, QStringLiteral("hel lo,"));
    EXPECT_EQ(m.TextCenteredRange, TQXRange(0, 3));
    EXPECT_EQ(m.TextUnderlineCountArray, TCounts({1, 0, 0, 0, 0, 2, 0}));

    // A count of 0 or more would be a value to apply; 1 here is written to all seven characters,
    // the blank and the comma included.
    m = hel.Merge(lo, 1);
    EXPECT_EQ(m.TextUnderlineCountArray, TCounts(7, 1));

    // Two Chinese characters are joined directly, so no extra count is inserted.
    m = Cell("啊", 0, 1, {1}).Merge(Cell("呀", 0, 1, {2}), -1);
    EXPECT_EQ(m.Text, QStringLiteral("啊呀"));
    EXPECT_EQ(m.TextCenteredRange, TQXRange(0, 1));
    EXPECT_EQ(m.TextUnderlineCountArray, TCounts({1, 2}));
}

TEST_F(LyricRecordsTest, SetPrefixAndUnderlineCount)
{
    TrecZvk4SymbolPureLyricData d = Cell("((啊", 2, 1, {1, 2, 3});
    // The old prefix goes with its counts 1 and 2, and the new one starts at 0. The lyric
    // character keeps its 3, and the centred start moves from 2 to 1 because the prefix is now one
    // character shorter.
    d.SetPrefixText(QStringLiteral("“"));
    EXPECT_EQ(d.Text, QStringLiteral("“啊"));
    EXPECT_EQ(d.TextCenteredRange, TQXRange(1, 1));
    EXPECT_EQ(d.TextUnderlineCountArray, TCounts({0, 3}));
    EXPECT_TRUE(d.PrefixIsLeftBiaoDian());

    d = Cell("“啊啊", 1, 1);
    // The count goes to both characters after the prefix although only the first is centred; the
    // prefix stays at 0.
    d.SetUnderlineCount(2);
    EXPECT_EQ(d.TextUnderlineCountArray, TCounts({0, 2, 2}));
    EXPECT_EQ(d.GetUnderlineMaxCount(), 2);
}

TEST_F(LyricRecordsTest, PrivateUseGlyphTexts)
{
    struct TCase
    {
        QString Text;
        bool bResult;
        bool bBracketed;
        TQXRange Inner;
    };
    // U+E001 lies in the Unicode private use area, which is what the function looks for between
    // the two bars. An ordinary letter there, or a missing closing bar, is rejected.
    const QString pu(QChar(0xE001));
    const TCase cases[] = {
        {QStringLiteral("{[|") + pu + QStringLiteral("|]}"), true, true, TQXRange(2, 3)},
        {QStringLiteral("|") + pu + pu + QStringLiteral("|"), true, false, TQXRange(0, 4)},
        {QStringLiteral("|a|"), false, false, TQXRange::Invalid()},
        {QStringLiteral("|") + pu, false, false, TQXRange::Invalid()},
        {QStringLiteral("{[|a|]}"), false, false, TQXRange::Invalid()},
    };
    for (const TCase& c : cases)
    {
        // Both outputs start with values that differ from the expected ones, so the checks also
        // prove that a refused text resets them. The range covers the bars but not the outer
        // brackets: (2, 3) in the bracketed form.
        bool bBracketed = !c.bBracketed;
        TQXRange inner(5, 5);
        EXPECT_EQ(IsPrivateUseGlyphText(c.Text, bBracketed, inner), c.bResult);
        EXPECT_EQ(bBracketed, c.bBracketed);
        EXPECT_EQ(inner, c.Inner);
        TrecZvk4SymbolPureLyricData d = Cell("", 0, 1);
        // The text is assigned directly because Cell takes UTF-8 bytes and the row already holds a
        // QString.
        d.Text = c.Text;
        EXPECT_EQ(d.IsFireSpider(), c.bResult);
    }
}

TEST_F(LyricRecordsTest, ExtraDataKeysColoursAndText)
{
    TrecZvk4LyricExtraData e;
    // SetToDefault reads the compress type from the document options, so the option has to be set
    // before the call.
    DocOptions_Current().Param_Lyric.CompressType = lctCompressY;
    e.SetToDefault();
    EXPECT_EQ(e.CompressType, lctCompressY);
    DocOptions_Current().Param_Lyric.CompressType = lctNormal;
    e.SetToDefault();
    // With true, a record at its defaults writes nothing at all. A scale of 1.005 still counts as
    // the default.
    EXPECT_EQ(e.ToABCText(true), QString());
    e.Scale = 1.005f;
    EXPECT_EQ(e.ToABCText(true), QString());
    e.Scale = 1.0f;
    e.bOcupyHorz = false;
    EXPECT_EQ(e.ToABCText(true), QStringLiteral("(False,Lyric,1.00,$FF000000,True)"));
    e.bOcupyHorz = true;
    // Once the vertical flag is off, the first piece holds both flags without a separator,
    // \"TrueFalse\"; with only the horizontal one off it was the single word \"False\".
    e.bOcupyVert = false;
    e.FontUsage = fuLyricExtra1;
    e.Scale = 0.8f;
    e.Color = 0x80FF0000;
    e.bAutoColor = false;
    const QString text = e.ToABCText(false);
    EXPECT_EQ(text, QStringLiteral("(TrueFalse,LyricExtra1,0.80,$80FF0000,False)"));

    // The pieces read back through the field readers.
    const QStringList pieces = text.mid(1, text.size() - 2).split(QLatin1Char(','));
    // The pieces are indexed below, so a wrong number of them must stop the test here.
    ASSERT_EQ(pieces.size(), 5);
    int end = -1;
    // Both flags start opposite to the expected values, so a reader that returned true without
    // writing them would be caught.
    bool b1 = false, b2 = true;
    ASSERT_TRUE(ABC_Scan_ParseTwoBooleans(pieces[0], TQXRange(0, int(pieces[0].size())), b1, b2, end));
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    TZvk4FontUsage usage = fuDefault;
    ASSERT_TRUE(ABC_Scan_ParseFontUsage(pieces[1], TQXRange(0, int(pieces[1].size())), usage, end));
    EXPECT_EQ(usage, fuLyricExtra1);
    TGPColor color = 0;
    ASSERT_TRUE(ABC_Scan_ParseColor(pieces[3], TQXRange(0, int(pieces[3].size())), color, end));
    EXPECT_EQ(color, 0x80FF0000u);

    // Colour: the page's lyric colour while automatic.
    ApplicationOptions_Current().Page.Color.NonHighlightedMode_SetColor_Lyrics(0xFF123456);
    EXPECT_EQ(e.GetColor(), 0x80FF0000u);
    // The record's own colour is used only while the automatic flag is off; switching it on brings
    // in the page colour without touching Color.
    e.bAutoColor = true;
    EXPECT_EQ(e.GetColor(), 0xFF123456u);

    struct TKey
    {
        TZvk4FontUsage Usage;
        bool bChenCi;
        const char* Key;
    };
    const TKey keys[] = {{fuLyric, false, "0"},       {fuLyricExtra1, false, "1"}, {fuLyricExtra2, true, "6"},
                         {fuLyricChenCi, false, "3"}, {fuText, true, "4"}};
    for (const TKey& k : keys)
    {
        e.FontUsage = k.Usage;
        e.bChenCi = k.bChenCi;
        EXPECT_EQ(e.GetDicKey(), QString::fromLatin1(k.Key));
        // The flag overrides the chosen font usage, yet the key still depends on both: two flagged
        // records with different usages get \"6\" and \"4\".
        EXPECT_EQ(e.GetFontUsage(), k.bChenCi ? fuLyricChenCi : k.Usage);
    }
}

// The cache key tells apart whatever changes the cached path: text, verse number, usage,
// filler flag, scale (two decimals) and font usage.
TEST_F(LyricRecordsTest, CacheKeyTellsApartWhatChangesThePath)
{
    TrecZvk4SymbolLyric base;
    // The data is set after the reset, since a record at its defaults holds no valid cell.
    base.SetToDefault();
    base.Data = Cell("啊", 0, 1);
    const QString key = base.GetDicKey();
    EXPECT_FALSE(key.isEmpty());

    // Each function changes a single field. 1.01 is the smallest scale step that two decimals can
    // show.
    const std::function<void(TrecZvk4SymbolLyric&)> changes[] = {
        [](TrecZvk4SymbolLyric& r) { r.Data.Text = QStringLiteral("呀"); },
        [](TrecZvk4SymbolLyric& r) { r.VerseNumberText = QStringLiteral("1."); },
        [](TrecZvk4SymbolLyric& r) { r.ExtraData.bChenCi = true; },
        [](TrecZvk4SymbolLyric& r) { r.ExtraData.Scale = 1.5f; },
        [](TrecZvk4SymbolLyric& r) { r.ExtraData.Scale = 1.01f; },
        [](TrecZvk4SymbolLyric& r) { r.ExtraData.FontUsage = fuText; },
        [](TrecZvk4SymbolLyric& r) { r.ExtraData.FontUsage = fuLyricExtra1; },
    };
    for (size_t i = 0; i < std::size(changes); ++i)
    {
        // Every change starts from a fresh copy, so a different key can be traced to one field;
        // the index in the message names it.
        TrecZvk4SymbolLyric r = base;
        changes[i](r);
        EXPECT_NE(r.GetDicKey(), key) << i;
    }
    // Colour, occupation and compression are applied outside the cached path.
    TrecZvk4SymbolLyric r = base;
    r.ExtraData.Color = 0xFFFF0000;
    r.ExtraData.bAutoColor = false;
    r.ExtraData.bOcupyHorz = false;
    r.ExtraData.CompressType = lctCompressX;
    // 1.001 becomes 1.00 with two decimals, so the key must not change.
    r.ExtraData.Scale = 1.001f;
    EXPECT_EQ(r.GetDicKey(), key);
}

TEST_F(LyricRecordsTest, RecordQuestions)
{
    TrecZvk4SymbolLyric r;
    r.SetToDefault();
    EXPECT_FALSE(r.IsValid());
    r.Data = Cell("(啊)", 1, 1);
    // The two answers come from the marks around the centred character, \"(\" as prefix and \")\"
    // as postfix.
    EXPECT_TRUE(r.ChenCi_WithLeftYuanKuoHao());
    EXPECT_TRUE(r.ChenCi_WithRightYuanKuoHao());
    r.ExtraData.CompressType = lctCompressX;
    EXPECT_TRUE(r.IsCompress());
    // Compression shrinks one axis to 0.8 and leaves the other at full size.
    EXPECT_FLOAT_EQ(r.GetScaleForCompress().X, 0.8f);
    EXPECT_FLOAT_EQ(r.GetScaleForCompress().Y, 1.0f);
    r.ExtraData.CompressType = lctCompressY;
    EXPECT_FLOAT_EQ(r.GetScaleForCompress().Y, 0.8f);
    EXPECT_EQ(Cell("ab", 0, 2).GetLastChar(), QLatin1Char('b'));
    // An empty cell answers with the null character, so callers need not test for an empty text
    // first.
    EXPECT_EQ(Cell("", 0, 1).GetLastChar(), QChar(0));
}
