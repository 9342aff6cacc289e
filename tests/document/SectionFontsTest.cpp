/*
 * Checks that font lines such as "Lyric = Arial, 4" are read into items and written back, and that
 * section records keep and release what they are given. The font tests call the item parser on a
 * whole line and compare fields, token ranges and the end index, then check that written lines
 * read back unchanged. The last tests turn to the voice section, where a record that counts its
 * own destructions shows when the section frees it.
 */
#include "symbols/ZvkABCFieldValues.h"
#include "document/ZvkABCSectionFonts.h"
#include "document/ZvkABCSectionVoice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string S(const QString& s)
{
    return s.toStdString();
}

// A range is a start and a length, so "Lyric" gives (0, 5) and an empty text gives (0, 0).
TQXRange Whole(const QString& AText)
{
    return TQXRange(0, int(AText.size()));
}

TEST(SectionFontsTest, ReadsItems)
{
    struct Case
    {
        QString Line;
        TZvk4FontUsage Usage;
        QString Family;
        float Size;
        // A set of bits: [bi] gives 3 and [US] gives 12, while an unbracketed "bold" is left
        // unread and gives 0.
        int Style;
        QString LastRead; // the item's text ends with the last occurrence of this
    } cases[] = {
        {"title = Courier New, 5", fuTitle, "Courier New", 5.0f, 0, "5"},
        {"  LyricPrefix=SimSun ,3.25 , [bi] ", fuLyricPrefix, "SimSun", 3.25f, 3, "]"},
        {"Lyric = Arial, 4, bold", fuLyric, "Arial", 4.0f, 0, "4"},
        {"Lyric = Arial, 4.5mm, [US]", fuLyric, "Arial", 4.5f, 12, "]"},
        {"FangZi = {Kai, Ti}, 4", fuFangZiText, "{Kai, Ti}", 4.0f, 0, "4"},
        {"PageNumber = \\u5B8B, 2.5", fuPageNumber, "\\u5B8B", 2.5f, 0, "5"},
    };
    for (const Case& c : cases)
    {
        TrecZvk4ABCParseInfo_FontInfo item;
        int end = 0;
        ASSERT_TRUE(ABC_SectionFonts_ParseItem(c.Line, Whole(c.Line), item, end)) << S(c.Line);
        EXPECT_EQ(item.Header.aType, pitFontInfo);
        EXPECT_EQ(item.FontUsage, c.Usage) << S(c.Line);
        EXPECT_EQ(S(item.FontInfo.FamilyName), S(c.Family));
        EXPECT_FLOAT_EQ(item.FontInfo.Size, c.Size) << S(c.Line);
        EXPECT_EQ(int(item.FontInfo.Style), c.Style) << S(c.Line);
        // In the LyricPrefix line the "]" is at index 32, so end must be 32 and the blank after it
        // stays outside. In "Lyric = Arial, 4, bold" reading stops at the "4", index 15.
        const int last = int(c.Line.lastIndexOf(c.LastRead)) + int(c.LastRead.size()) - 1;
        EXPECT_EQ(end, last) << S(c.Line);
        int first = 0;
        // The item's range starts at the keyword, not at leading blanks. No case is all blanks, so
        // the index stays inside the line.
        while (c.Line.at(first) == QChar(' '))
            ++first;
        EXPECT_EQ(item.Header.ABCTextRange, TQXRange::Create2(first, last)) << S(c.Line);
    }
}

TEST(SectionFontsTest, TokensOfAnItem)
{
    const QString line = QStringLiteral("Title = Arial, 5, [B]");
    TrecZvk4ABCParseInfo_FontInfo item;
    int end = 0;
    ASSERT_TRUE(ABC_SectionFonts_ParseItem(line, Whole(line), item, end));
    // The keyword takes 0 to 4, the family 8 to 12, the size 15, and the style 18 to 20 with its
    // brackets included.
    EXPECT_EQ(item.Header.TokenItems,
              (TZvk4ABCTokenItems{{ttFontUsage, TQXRange(0, 5)}, {ttString, TQXRange(8, 5)},
                                  {ttNumber, TQXRange(15, 1)}, {ttFontStyle, TQXRange(18, 3)}}));
}

TEST(SectionFontsTest, RejectsNonItems)
{
    for (const char* line : {"Lyric = Arial, 0", "Lyric = Arial, -2", "Lyric = Arial", "Lyric = , 4",
                             "Lyric = Arial, x", "Lyrics = Arial, 4", "Lyric Arial, 4", "Unknown = Arial, 4",
                             "Lyric =", ""})
    {
        const QString text = QString::fromUtf8(line);
        TrecZvk4ABCParseInfo_FontInfo item;
        // Starting at 0 makes the expected -1 prove that the failing parser set it.
        int end = 0;
        EXPECT_FALSE(ABC_SectionFonts_ParseItem(text, Whole(text), item, end)) << line;
        EXPECT_EQ(end, -1) << line;
        EXPECT_FALSE(item.IsValid()) << line;
    }
}

TEST(SectionFontsTest, WritesCanonicalLinesThatReadBack)
{
    TrecZvk4ABCParseInfo_FontInfo item;
    item.FontUsage = fuLyric;
    item.FontInfo.Initialize(QStringLiteral("Arial"), 4.5f, FontStyleBoldItalic);
    EXPECT_EQ(S(item.ToABCText()), "Lyric = Arial, 4.500, [BI]");

    // Every usage: the canonical line reads back and writes the same line.
    for (int u = 0; u < cZvk4FontUsageCount; ++u)
    {
        // The size 3.125 is exact in a float and has the three decimals the writer uses, so the
        // line can come back unchanged.
        const QString line = ABC_FontUsageKeywords().at(u) + QStringLiteral(" = Noto Sans CJK SC, 3.125, [BIUS]");
        TrecZvk4ABCParseInfo_FontInfo read;
        int end = 0;
        ASSERT_TRUE(ABC_SectionFonts_ParseItem(line, Whole(line), read, end)) << S(line);
        EXPECT_EQ(int(read.FontUsage), u);
        EXPECT_EQ(S(read.ToABCText()), S(line));
    }
    // Without a style the writer leaves out the bracket part and the comma before it.
    const QString regular = QStringLiteral("FangZi = KaiTi, 4.000");
    TrecZvk4ABCParseInfo_FontInfo read;
    int end = 0;
    ASSERT_TRUE(ABC_SectionFonts_ParseItem(regular, Whole(regular), read, end));
    EXPECT_EQ(read.FontUsage, fuFangZiText);
    EXPECT_EQ(S(read.ToABCText()), S(regular));
}

TEST(SectionFontsTest, SectionRecord)
{
    TrecZvk4ABCParseInfo_Section_Fonts section;
    section.Clear();
    EXPECT_TRUE(section.BufferIsEmpty());
    TrecZvk4ABCParseInfo_FontInfo item;
    item.FontUsage = fuMemo2;
    section.AddItem(item);
    // Reusing the same item proves that AddItem stores a copy: Buffer[0] must still hold fuMemo2
    // afterwards.
    item.FontUsage = fuMemo3;
    section.AddItem(item);
    EXPECT_EQ(section.GetCount(), 2);
    EXPECT_EQ(section.Buffer[0].FontUsage, fuMemo2);
    section.ABCTextRange_All = TQXRange(1, 2);
    section.Clear();
    EXPECT_EQ(section.GetCount(), 0);
    EXPECT_EQ(section.ABCTextRange_All, TQXRange::Invalid());
}

// --- voice section record ------------------------------------------------------------------

struct TCountedRecord : TrecZvk4ABCParseInfo_BasicSymbol
{
    // The counter must outlive the record, since the destructor writes through the reference.
    explicit TCountedRecord(int& ACounter, TZvk4ABCParseInfoType AType) : Counter(ACounter) { Header.aType = AType; }
    ~TCountedRecord() override { ++Counter; }
    int& Counter;
};

TEST(SectionFontsTest, VoiceRecordOwnsItsParseRecords)
{
    int freed = 0;
    {
        TrecZvk4ABCParseInfo_Section_Voice voice;
        voice.AddItem(std::make_unique<TCountedRecord>(freed, pitNote));
        voice.AddItem(std::make_unique<TCountedRecord>(freed, pitBarline));
        voice.AddItem(std::make_unique<TCountedRecord>(freed, pitInvalid));
        voice.AddItem(nullptr);
        voice.AddItem(std::make_unique<TCountedRecord>(freed, pitReturn));
        EXPECT_EQ(freed, 1); // the invalid one, at once
        EXPECT_EQ(voice.GetCount(), 3);
        voice.PrefixRange = TQXRange(0, 2);
        // One record was freed on adding and the three kept ones go now, which makes 4.
        voice.Clear();
        EXPECT_EQ(freed, 4);
        EXPECT_TRUE(voice.BufferIsEmpty());
        EXPECT_EQ(voice.PrefixRange, TQXRange::Invalid());
        voice.AddItem(std::make_unique<TCountedRecord>(freed, pitNote));
    }
    EXPECT_EQ(freed, 5); // freed with the record
}

TEST(SectionFontsTest, VoicePrefix)
{
    struct Case
    {
        QString Text;
        bool Prefix;
    } cases[] = {{"V:1 2", true}, {"v:", true}, {"V", false}, {"V;", false}, {"W:", false}, {" V:", false}};
    for (const Case& c : cases)
    {
        int end = 0;
        EXPECT_EQ(ABC_SectionVoice_ParseVoicePrefix(c.Text, Whole(c.Text), end), c.Prefix) << S(c.Text);
        // The prefix must start at the very first character, with the letter in either case. The
        // end is then the colon's index, 1.
        EXPECT_EQ(end, c.Prefix ? 1 : -1) << S(c.Text);
    }
}

} // namespace
