/*
 * Feeds short documents, typed in place or loaded from disk, to TZvk4ABCBuffer and checks what its
 * constructor makes of them: line ranges, a type for each line, a range for each section and the
 * records read from those sections. Most tests build the text with Doc, whose CR ending matches
 * the form the buffer keeps, so expected positions can be counted by hand. UpdateOptions and
 * UpdateFonts are separate calls that write to shared state, DocOptions_Current() and the
 * gZvk4MusicFont pointer. The symbol bound and the remembered fonts and options text are also
 * shared between buffers, so those tests set a known state first.
 */
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSymbolBound.h"
#include "symbols/TZvk4MusicFont.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The macro has to expand to a string literal, because it is joined to the suffix at compile time.
// The closing slash lets LoadFixture append a bare file name.
const QString cData = QStringLiteral(SOVERSE_TEST_DATA_DIR "/document/");

// Comparing std::string values makes a failed check print readable UTF-8 text.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Lines joined with CR.
QString Doc(const QStringList& ALines)
{
    // join puts CR between lines but not after the last, so one more is added. {"ab", "", "cde"}
    // becomes "ab\r\rcde\r", 8 characters, with the lines starting at 0, 3 and 4.
    return ALines.join(QChar(13)) + QChar(13);
}

std::unique_ptr<TZvk4ABCBuffer> LoadFixture(const QString& AName)
{
    QString text;
    // This is an EXPECT because ASSERT macros need a function returning void. After a failed load
    // the buffer is still built, from whatever the text holds, so the caller's checks fail as
    // well.
    EXPECT_EQ(ABC_LoadDocumentFile(cData + AName, text), dlrOK) << S(AName);
    return std::make_unique<TZvk4ABCBuffer>(text);
}

// Writes both ranges as start and length into the message, and names which of the compared ranges
// differed.
void ExpectSameRanges(const TQXRange& a, const TQXRange& b, const char* what)
{
    EXPECT_EQ(a, b) << what << " (" << a.StartIndex << "," << a.Length << ") vs (" << b.StartIndex << ","
                    << b.Length << ")";
}

TEST(ABCBufferTest, Utf8LFTwinAndUtf16CRLFTwinGiveIdenticalBuffers)
{
    const auto a = LoadFixture(QStringLiteral("twin_utf8_lf.zvkabc"));
    const auto b = LoadFixture(QStringLiteral("twin_utf16_crlf.zvkabc"));

    EXPECT_EQ(S(a->GetABCText()), S(b->GetABCText()));
    EXPECT_EQ(a->LineRangeArray, b->LineRangeArray);
    EXPECT_EQ(a->LineTypeArray, b->LineTypeArray);
    // The loop walks the enum as integers, so it covers the values from astOptions to astPage in
    // their declared order.
    for (int s = astOptions; s <= astPage; ++s)
    {
        const auto section = TZvk4ABCSectionType(s);
        ExpectSameRanges(a->GetSectionLineIndexRange(section), b->GetSectionLineIndexRange(section), "lines");
        ExpectSameRanges(a->GetSectionABCTextRange(section), b->GetSectionABCTextRange(section), "text");
    }
    ExpectSameRanges(a->GetLineIndexRange_SectionLyrics(), b->GetLineIndexRange_SectionLyrics(), "lyrics");
    EXPECT_EQ(a->Section_Options.GetCount(), b->Section_Options.GetCount());
    EXPECT_EQ(a->Section_Fonts.GetCount(), b->Section_Fonts.GetCount());
    EXPECT_EQ(a->Section_Voice.GetCount(), b->Section_Voice.GetCount());
    EXPECT_EQ(a->GetInvalidLinesCount(), b->GetInvalidLinesCount());

    // And what the twins hold.
    EXPECT_EQ(a->GetABCLinesCount(), 22);
    // Equality between the twins would also hold if both were read wrongly in the same way, so
    // fixed counts and ranges follow.
    EXPECT_EQ(a->Section_Options.GetCount(), 2);
    EXPECT_EQ(a->Section_Fonts.GetCount(), 2);
    EXPECT_EQ(S(a->Section_Fonts.Buffer[1].FontInfo.FamilyName), S(QStringLiteral("\u5B8B\u4F53")));
    EXPECT_EQ(a->GetLineIndexRange_SectionVoice(), TQXRange(12, 4));
    EXPECT_EQ(a->GetInvalidLinesCount(), 4); // Bogus, the font without family, the two lines of ".Notes"
    EXPECT_EQ(a->Section_Voice.GetCount(), 7);
    // Line indexes count from 0. The rows pick out lines where the type changes or shows a special
    // case, so not each of the 22 lines is listed.
    const struct
    {
        int Line;
        TZvk4ABCLineType Type;
    } types[] = {
        {0, altSectionNone_PrefixNone},       {1, altEmptyOrComment},
        {2, altSectionOptions_Start},         {3, altSectionOptions_Item},
        {5, altSectionOptions_Continue},      {8, altSectionFonts_Item},
        {10, altSectionFonts_Continue},       {11, altSectionTitle_Start},
        {12, altSectionVoice_Start},          {13, altSectionVoice_Prefix_Start},
        {14, altSectionVoice_Prefix_Continue}, {15, altEmptyOrComment},
        {16, altSectionLyrics_Start},         {18, altSectionUnknown_Start},
        {20, altSectionUnknown_Continue},     {21, altSectionPage_Start},
    };
    for (const auto& t : types)
        EXPECT_EQ(a->LineTypeArray[t.Line], t.Type) << "line " << t.Line;
}

TEST(ABCBufferTest, EveryLineBreakFormGivesTheSamePositions)
{
    const QString cr = QStringLiteral(".Voice\r1 2\r\r.Page\r");
    const TZvk4ABCBuffer a(cr);
    // The third text mixes forms. Its "\n\r" is two breaks, not one: LF ends "1 2" and CR ends an
    // empty line, which gives the same four lines as the CR text. Taking the pair as one break
    // would lose the empty line and shift .Page up.
    for (const QString& other :
         {QStringLiteral(".Voice\r\n1 2\r\n\r\n.Page\r\n"), QStringLiteral(".Voice\n1 2\n\n.Page\n"),
          QStringLiteral(".Voice\r\n1 2\n\r.Page\n")})
    {
        const TZvk4ABCBuffer b(other);
        EXPECT_EQ(S(b.GetABCText()), S(cr));
        EXPECT_EQ(b.LineRangeArray, a.LineRangeArray);
        EXPECT_EQ(b.LineTypeArray, a.LineTypeArray);
    }
    EXPECT_EQ(a.GetABCLinesCount(), 4);
    EXPECT_EQ(a.GetLineIndexRange_SectionVoice(), TQXRange(0, 3));
}

TEST(ABCBufferTest, DocumentWithoutHeaders)
{
    // The prefix needs its colon: "V: 4 5" and the bare lower case "v:" are prefix lines, while "V
    // 6" is an ordinary line.
    const TZvk4ABCBuffer b(Doc({"1 2 3", "", "V: 4 5", "v:", "V 6"}));
    EXPECT_TRUE(b.NoKeyWord());
    EXPECT_EQ(b.LineTypeArray, (QList<TZvk4ABCLineType>{altSectionNone_PrefixNone, altEmptyOrComment,
                                                        altSectionNone_PrefixVoice_Start,
                                                        altSectionNone_PrefixVoice_Start, altSectionNone_PrefixNone}));
    // Notes written without a .Voice header are typed as lines but never become voice records. The
    // section then has an invalid range, and its last non-empty line is -1.
    EXPECT_TRUE(b.Section_Voice.BufferIsEmpty());
    EXPECT_FALSE(b.GetLineIndexRange_SectionVoice().IsValid());
    EXPECT_EQ(b.GetLastNonEmptyLine_SectionVoice(), -1);
    // Lines that stand before any header are not counted as invalid.
    EXPECT_EQ(b.GetInvalidLinesCount(), 0);

    // An unknown header such as ".Notes" does not count as a keyword, so the document still has
    // none.
    const TZvk4ABCBuffer unknownOnly(Doc({".Notes", "a"}));
    EXPECT_TRUE(unknownOnly.NoKeyWord());
}

// Each header is placed after ".Options", so a line that is not accepted as a header shows up as a
// continuation of the options. The "x" below it then tells whether the section really changed.
// Case and surrounding blanks do not matter, a longer word starts an unknown section, and a lone
// dot or text after the name leaves the options open.
TEST(ABCBufferTest, HeaderLineTypes)
{
    struct Case
    {
        QString Header;
        TZvk4ABCLineType Type;     // of the header line
        TZvk4ABCLineType NextType; // of the line "x" after it
    } cases[] = {
        {".Voice", altSectionVoice_Start, altSectionVoice_Continue},
        {"  .vOICE\t ", altSectionVoice_Start, altSectionVoice_Continue},
        {".Voicex", altSectionUnknown_Start, altSectionUnknown_Continue},
        {".Voice x", altSectionOptions_Continue, altSectionOptions_Continue},
        {".Voice//", altSectionOptions_Continue, altSectionOptions_Continue},
        {".", altSectionOptions_Continue, altSectionOptions_Continue},
        {".words", altSectionLyrics_Start, altSectionLyrics_Continue},
        {".ATTACHMENTS", altSectionAttachments_Start, altSectionAttachments_Continue},
        {".Page", altSectionPage_Start, altSectionPage_Continue},
        {".Title", altSectionTitle_Start, altSectionTitle_Continue},
        {".Fonts", altSectionFonts_Start, altSectionFonts_Continue},
    };
    for (const Case& c : cases)
    {
        const TZvk4ABCBuffer b(Doc({".Options", c.Header, "x"}));
        EXPECT_EQ(b.LineTypeArray[1], c.Type) << S(c.Header);
        EXPECT_EQ(b.LineTypeArray[2], c.NextType) << S(c.Header);
    }
    TQXRange name;
    const TZvk4ABCBuffer b(Doc({"  .voice  "}));
    EXPECT_EQ(b.GetLineTypeFromSectionName(0, name), altSectionVoice_Start);
    // Two blanks come first, so the name starts at 2, and its six characters include the dot.
    EXPECT_EQ(name, TQXRange(2, 6));
    EXPECT_EQ(b.Section_Voice.ABCTextRange_SectionName, TQXRange(2, 6));
    // There is just one line, so index 5 lies past the end and is answered as an empty line.
    EXPECT_EQ(b.GetLineTypeFromSectionName(5, name), altEmptyOrComment);
}

TEST(ABCBufferTest, SectionLineRanges)
{
    // Two blocks of one name: the first counts; a repeat before any other header restarts it.
    const TZvk4ABCBuffer twoBlocks(Doc({".Voice", "1", ".Words", "a", ".Voice", "2"}));
    EXPECT_EQ(twoBlocks.GetLineIndexRange_SectionVoice(), TQXRange(0, 2));
    EXPECT_EQ(twoBlocks.GetLineIndexRange_SectionLyrics(), TQXRange(2, 2));
    EXPECT_EQ(twoBlocks.LineTypeArray[5], altSectionVoice_Continue);

    const TZvk4ABCBuffer repeated(Doc({".Voice", "1", ".Voice", "2", "", ".Notes", "z"}));
    EXPECT_EQ(repeated.GetLineIndexRange_SectionVoice(), TQXRange(2, 3));
    EXPECT_EQ(repeated.Section_Voice.ABCTextRange_Line, TQXRange(2, 3));
    EXPECT_EQ(repeated.GetLastNonEmptyLine_SectionVoice(), 3);

    const TZvk4ABCBuffer doc(TZvk4ABCBuffer::CreateEmptyDoc());
    // A section that the document lacks has the invalid range, not an empty one.
    EXPECT_EQ(doc.GetSectionLineIndexRange(astWords), TQXRange::Invalid());
    EXPECT_EQ(doc.GetLineIndexRange_SectionPage(), TQXRange(29, 3));
    // The result equals the first line of the range, so after the page header its other two lines
    // do not count as non-empty.
    EXPECT_EQ(doc.GetLastNonEmptyLine_SectionPage(), 29);
    EXPECT_EQ(doc.GetLastNonEmptyLine_SectionVoice(), 20);
}

TEST(ABCBufferTest, OptionAndFontSectionsAndInvalidLines)
{
    // "Digits" and "Nothing" are near misses: a name has to match as a whole, so those lines stay
    // in their sections as continuations and count as invalid.
    const QString text = Doc({"// header", ".Options", " Digit = 2, 3.5 ", "Digits = 1", "paper=200,280", "",
                              ".Fonts", "Title = Arial, 5", "Nothing = Arial, 5", ".Misc", "a", "", "b", "c"});
    const TZvk4ABCBuffer b(text);
    EXPECT_EQ(b.LineTypeArray[2], altSectionOptions_Item);
    EXPECT_EQ(b.LineTypeArray[3], altSectionOptions_Continue);
    EXPECT_EQ(b.LineTypeArray[4], altSectionOptions_Item);
    EXPECT_EQ(b.LineTypeArray[8], altSectionFonts_Continue);
    EXPECT_EQ(b.GetInvalidLinesCount(), 5); // Digits, Nothing, a, b, c

    EXPECT_EQ(b.Section_Options.GetCount(), 2);
    EXPECT_EQ(b.Section_Options.ABCTextRange_SectionName, TQXRange(text.indexOf(".Options"), 8));
    // Create2 takes an inclusive end index, hence + 2 to reach the last digit of "280".
    const int lastItemEnd = text.indexOf("280") + 2;
    EXPECT_EQ(b.Section_Options.ABCTextRange_All, TQXRange::Create2(text.indexOf(".Options"), lastItemEnd));
    EXPECT_EQ(b.Section_Options.ABCTextRange_Line, TQXRange(1, 5));
    EXPECT_EQ(b.GetLastNonEmptyLine_SectionOptions(), 4);
    // The fonts come first although the options stand earlier in the text, and nothing separates
    // the two parts. Each part runs from its header to its last valid item, so "Nothing" after the
    // last font is dropped while "Digits = 1" between two options is kept.
    EXPECT_EQ(S(b.GetText_SectionFonts_And_SectionOptions()),
              ".Fonts\rTitle = Arial, 5.Options\r Digit = 2, 3.5 \rDigits = 1\rpaper=200,280");

    const TZvk4ABCBuffer noItems(Doc({".Fonts", "", ".Voice"}));
    // Without an item the text range shrinks to the header name, the six characters of ".Fonts".
    EXPECT_EQ(noItems.Section_Fonts.ABCTextRange_All, TQXRange(0, 6));
    EXPECT_EQ(noItems.Section_Options.ABCTextRange_All, TQXRange::Invalid());
}

TEST(ABCBufferTest, FontsAndOptionsTextIsRememberedAcrossBuffers)
{
    const TZvk4ABCBuffer a(Doc({".Options", "Digit = 1"}));
    const TZvk4ABCBuffer b(Doc({".Options", "Digit = 2"}));
    // The result is ignored: it depends on what an earlier buffer left behind. The call is made to
    // store the text of a, so that the next one has a known text to compare with.
    a.SameText_SectionFonts_And_SectionOptions();
    EXPECT_TRUE(a.SameText_SectionFonts_And_SectionOptions());
    // The call that finds a difference also stores the new text, which is why the same call on the
    // next line is true.
    EXPECT_FALSE(b.SameText_SectionFonts_And_SectionOptions());
    EXPECT_TRUE(b.SameText_SectionFonts_And_SectionOptions());
}

TEST(ABCBufferTest, UpdateOptionsAppliesItemLinesInTextOrder)
{
    DocOptions_Current().SetToDefault();
    // A later item overrides an earlier one, so "Arc = 2, 5" wins over "Arc = 1". "Digit = -1"
    // leaves the face at 3, and the Arc line under .Voice has no effect, as it is outside the
    // options.
    TZvk4ABCBuffer b(Doc({".Options", "Arc = 1", "Arc = 2, 5", "Digit = 3", "Digit = -1", ".Voice", "Arc = 3"}));
    b.UpdateOptions();
    EXPECT_EQ(DocOptions_Current().Param_Arc.DefaultShape, assFlatFill);
    EXPECT_EQ(DocOptions_Current().Param_Arc.CaseForConvertToFlat, cfactfWrapOrOverMeasureOrOverLength);
    EXPECT_EQ(DocOptions_Current().Param_MainDigit.Face, dfFace3);
    DocOptions_Current().SetToDefault();
}

TEST(ABCBufferTest, TextAccessorsAndPositions)
{
    const TZvk4ABCBuffer b(Doc({"ab", "", "cde"}));
    EXPECT_EQ(S(b.GetABCTextOfLine(2)), "cde\r");
    EXPECT_TRUE(b.GetABCTextOfLine(3).isEmpty());
    EXPECT_EQ(b.GetABCTextRangeFromLineRange(TQXRange(1, 2)), TQXRange(3, 5));
    // A line range that runs past the last line gives the invalid range and is not cut to fit.
    EXPECT_EQ(b.GetABCTextRangeFromLineRange(TQXRange(2, 2)), TQXRange::Invalid());
    EXPECT_EQ(b.GetLineIndexFromPos(0), 0);
    EXPECT_EQ(b.GetLineIndexFromPos(3), 1);
    EXPECT_EQ(b.GetLineIndexFromPos(6), 2);
    EXPECT_TRUE(b.GetABCTextFromRange(TQXRange(2, 0)).isEmpty());
    EXPECT_TRUE(b.LineIsEmpyOrComment(1));
    // An index past the end counts as empty, so callers need not check it first.
    EXPECT_TRUE(b.LineIsEmpyOrComment(17));
    EXPECT_FALSE(b.LineIsNonEmpy(1));
    EXPECT_FALSE(b.LineWithCommnet(0));
    int row = 0;
    int col = 0;
    // In an empty text even position 0 belongs to no line, and both results become -1.
    const TZvk4ABCBuffer empty{QString()};
    empty.GetRowColFromPos(0, row, col);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
}

TEST(ABCBufferTest, NextLineStart)
{
    TZvk4ABCBuffer ended(QStringLiteral("ab\rcd\r"));
    EXPECT_EQ(ended.GetNextLineStart(0), 3);
    EXPECT_EQ(ended.GetNextLineStart(1), 6);
    EXPECT_EQ(S(ended.GetABCText()), "ab\rcd\r");
    EXPECT_EQ(ended.GetNextLineStart(2), -1);

    // Without a final break the last line's successor starts at the text end; the buffer
    // stays as read.
    const TZvk4ABCBuffer open(QStringLiteral("ab\rcd"));
    EXPECT_EQ(open.GetNextLineStart(1), 5);
    EXPECT_EQ(S(open.GetABCText()), "ab\rcd");
    EXPECT_EQ(S(open.GetABCTextOfLine(1)), "cd");
}

TEST(ABCBufferTest, UpdateFontsSetsUsageFontsAndListsMissingFamilies)
{
    TZvk4MusicFont font;
    TZvk4MusicFont* previous = gZvk4MusicFont;
    // UpdateFonts writes through this global, so a font of the test's own takes its place and the
    // earlier pointer is kept for the end.
    gZvk4MusicFont = &font;
    TZvk4ABCBuffer b(Doc({".Fonts", "Title = DejaVu Sans, 5.5, [B]", "Lyric = NoSuchFamilyQx, 4", "Text = 宋体, 4",
                          "Memo1 = 华文行楷, 4", ".Voice"}));
    b.UpdateFonts();
    EXPECT_FLOAT_EQ(font.GetFontSize(fuTitle), 5.5f);
    EXPECT_EQ(S(font.GetFontInfoPtr(fuTitle)->FamilyName), "DejaVu Sans");
    // Chinese families with a stand-in keep their own name and are not reported missing.
    EXPECT_EQ(S(font.GetFontInfoPtr(fuText)->FamilyName), "宋体");
    EXPECT_EQ(S(font.GetFontInfoPtr(fuMemo1)->FamilyName), "华文行楷");
    // One entry is expected, for the invented family. The other three fonts are set without being
    // listed.
    ASSERT_EQ(b.FontsCheckInfoArray.size(), 1);
    EXPECT_EQ(b.FontsCheckInfoArray[0].FontUsage, fuLyric);
    EXPECT_EQ(S(b.FontsCheckInfoArray[0].FamilyName), "NoSuchFamilyQx");
    gZvk4MusicFont = previous;
}

TEST(ABCBufferTest, UpdateOptionsListsTheRefusedItems)
{
    // Both Paper lines have a size out of range and are refused, while the Digit line between them
    // is still applied.
    TZvk4ABCBuffer b(Doc({".Options", "Paper = 210, 99999", "Digit = 0, 3.5", "Paper = 2000, 297", ".Voice"}));
    for (int pass = 0; pass < 2; ++pass) // a second update starts a new list
    {
        DocOptions_Current().SetToDefault();
        b.UpdateOptions();
        ASSERT_EQ(b.OptionsCheckInfoArray.size(), 2);
        EXPECT_TRUE(b.OptionsCheckInfoArray[0].contains(QStringLiteral("99999")));
        EXPECT_TRUE(b.OptionsCheckInfoArray[1].contains(QStringLiteral("2000")));
        // The height of 99999 was not stored, so the paper keeps its 297.
        EXPECT_FLOAT_EQ(DocOptions_Current().Param_Paper.Height, 297.0f);
        EXPECT_FLOAT_EQ(DocOptions_Current().Param_MainDigit.Height, 3.5f);
    }
    // A width of 1500 is accepted where 2000 was refused.
    TZvk4ABCBuffer fine(Doc({".Options", "Paper = 1500, 100", ".Voice"}));
    fine.UpdateOptions();
    EXPECT_TRUE(fine.OptionsCheckInfoArray.isEmpty());
    EXPECT_FLOAT_EQ(DocOptions_Current().Param_Paper.Width, 1500.0f);
    DocOptions_Current().SetToDefault();
}

// The symbol texts of the ".Voice" records.
QStringList VoiceSymbols(const TZvk4ABCBuffer& b)
{
    // A record holds just a range into the text it was read from, so the symbols have to be cut
    // out of that same buffer.
    QStringList r;
    for (const PZvk4ABCParseInfo_BasicSymbol& p : b.Section_Voice.Buffer)
        r << b.GetABCTextFromRange(p->Header.ABCTextRange);
    return r;
}

// Shows which block counts and how tokens split. "1_2." has no blank inside, yet yields two
// symbols, and "@3" yields none because its first character cannot be read.
TEST(ABCBufferTest, VoiceSectionReadsEveryTokenOfTheFirstBlock)
{
    struct Case
    {
        QStringList Lines;
        QString Symbols; // joined by "|"
    } cases[] = {
        {{".Voice", "1 2 @@ 3"}, "1|2|3"},
        {{".Voice", "12 1_2. @3"}, "1|2|1_|2."}, // several symbols in one token; the rest of a bad token is skipped
        {{".Voice", "1", ".Words", "a", ".Voice", "2 3"}, "1"},
        {{".Voice", "1", ".Voice", "2 3"}, "2|3"},
        {{"V: 1 2"}, ""},
        {{".Voice", "", "  5  ", ".Title", "6"}, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(VoiceSymbols(TZvk4ABCBuffer(Doc(c.Lines))).join('|')), S(c.Symbols)) << S(c.Lines.join('/'));
}

TEST(ABCBufferTest, VoiceRangesAndPrefix)
{
    const QString text = Doc({"x", ".Voice", "V: 1 2 |", "5 6 $", "", ".Page"});
    const TZvk4ABCBuffer b(text);
    const int header = int(text.indexOf(".Voice"));
    EXPECT_EQ(b.Section_Voice.ABCTextRange_SectionName, TQXRange(header, 6));
    EXPECT_EQ(b.Section_Voice.PrefixRange, TQXRange(int(text.indexOf("V:")), 2));
    // The text range reaches the last symbol, "$", while the line range below still includes the
    // empty line before .Page.
    EXPECT_EQ(b.Section_Voice.ABCTextRange_All, TQXRange::Create2(header, int(text.indexOf('$'))));
    EXPECT_EQ(b.Section_Voice.ABCTextRange_Line, TQXRange(1, 4));
    EXPECT_EQ(b.LineTypeArray[3], altSectionVoice_Prefix_Continue);
    // Three symbols come from each line. The prefix "V:" has a range of its own and adds no
    // record.
    EXPECT_EQ(b.Section_Voice.GetCount(), 6);
}

TEST(ABCBufferTest, InvalidVoicePieces)
{
    const QString text = Doc({".Voice", "1 2  @@ 3", "@@", "4  5"});
    const TZvk4ABCBuffer b(text);
    int count = -1;
    const QList<TQXRange> pieces = b.GetInvalidPieceArray_SectionVoice(count);
    QStringList texts;
    for (const TQXRange& r : pieces)
        texts << b.GetABCTextFromRange(r);
    // A piece is the stretch between two symbols, blanks included, so "@@" on the first line
    // brings along the two blanks before it and the one after. The single blank between "1" and
    // "2" is not listed, but the double one between "4" and "5" is.
    EXPECT_EQ(S(texts.join('|')), "  @@ |@@|  ");
    EXPECT_EQ(count, 1); // a line without symbols and a gap of spaces do not count

    const TZvk4ABCBuffer none(Doc({"1 2 3"}));
    EXPECT_TRUE(none.GetInvalidPieceArray_SectionVoice(count).isEmpty());
    EXPECT_EQ(count, 0);
}

TEST(ABCBufferTest, SymbolAndNoteCountsOfAVoiceText)
{
    int symbols = -1;
    int notes = -1;
    // The notes are 1, 2, 3, 5 and 6. The bar line, "4/4" and "$" bring the symbols to 8, and "@@"
    // adds nothing.
    TZvk4ABCBuffer::GetBasicSymbolCountAndNoteCountFromABCText(QStringLiteral("1 2 | 3 4/4 $ @@ 56"), symbols, notes);
    EXPECT_EQ(notes, 5);
    EXPECT_EQ(symbols, 8);
    EXPECT_EQ(TZvk4ABCBuffer::GetNoteCountFromABCText(QString()), 0);
}

// The quick count reads no symbol: it takes each piece of a voice line as the reader splits it
// (at spaces and tabs outside braces) and each line of the attachments and page sections. A
// text counted over the bound is typed into lines, but no record is made for its symbols.
TEST(ABCBufferTest, SymbolsAreCountedBeforeAnyRecordIsMade)
{
    struct Case
    {
        const char* Name;
        QStringList Lines;
        int Count;
    };
    // The counts can be checked by hand: "1 2 3 | $" and "5_ 6_ 7 || $" hold five pieces each, so
    // 10. In the row with attachments, two voice pieces, one attachment line and two page lines
    // make 5; headers and the empty line add nothing.
    const Case cases[] = {
        {"voice pieces", {".Voice", "1 2 3 | $", "5_ 6_ 7 || $"}, 10},
        {"a brace group with blanks is one piece", {".Voice", "3{C: 2.987}  4 \t5 $"}, 4},
        {"several notes in one piece count once", {".Voice", "(2_3_) 1 $"}, 3},
        {"lyrics are not counted", {".Voice", "1 2", ".Words", "W1@1,1:一 二 三 四"}, 2},
        {"attachment and page lines", {".Voice", "1 2", ".Attachments", "Often@1,1(0.00,-2.50)=Force-mf, {}, [], $FF000000, True",
                                       "", ".Page", "a", "b"}, 5},
        {"an unknown section ends the voice", {".Voice", "1 2", ".Other", "3 4 5 6"}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const QString text = Doc(c.Lines);
        EXPECT_EQ(ABC_QuickSymbolCount(text, 1000), c.Count);

        // The bound is inclusive: a text with exactly this count is read, and lowering the bound
        // by one turns the same text away.
        ABC_SetMaxSymbolCount(c.Count);
        const TZvk4ABCBuffer atBound(text);
        ABC_SetMaxSymbolCount(c.Count - 1);
        const TZvk4ABCBuffer over(text);
        // Setting 0 brings back the built-in bound, which the last check of the test confirms. It
        // can be done before the checks because both buffers are already built.
        ABC_SetMaxSymbolCount(0);

        EXPECT_FALSE(atBound.bTooManySymbols);
        EXPECT_GT(atBound.Section_Voice.GetCount(), 0);
        EXPECT_TRUE(over.bTooManySymbols);
        EXPECT_EQ(over.Section_Voice.GetCount(), 0);
        EXPECT_TRUE(over.Section_Attachments.Buffer.isEmpty());
        EXPECT_TRUE(over.Section_Page.Buffer.isEmpty());
        EXPECT_TRUE(over.Section_Lyrics.VerseBuffer.isEmpty());
        // The lines are still typed, so the text page and its line operations work.
        EXPECT_EQ(over.GetABCLinesCount(), atBound.GetABCLinesCount());
        EXPECT_EQ(over.GetLineIndexRange_SectionVoice(), atBound.GetLineIndexRange_SectionVoice());
    }
    EXPECT_EQ(ABC_MaxSymbolCount(), cABCMaxSymbolCount);
}

} // namespace
