/*
 * Checks the text edits that a TZvk4ABCBuffer works out for its sections. The buffer is parsed
 * from a document and stays const. An edit method fills a replace item, or a list of them, which
 * Applied then runs on the very string the buffer was built from, since the ranges count in that
 * string. Most tests parse the edited text into a second buffer and compare its symbols, items or
 * line ranges, so an edit has to read back correctly as well as look right. Item variables are
 * often reused between calls, which relies on an edit method overwriting whatever its output held
 * before.
 */
#include "document/TrecZvk4ABCTextReplaceItem.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionPage.h"
#include "document/ZvkABCSectionTitle.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TrecZvk4SectionTitleBuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The line break of the in-memory text. Documents and expected results are joined with it, so one
// break is one position; with CR LF the positions would drift by one per line.
const QChar cr(13);

// Makes line breaks visible in failure messages, where a raw CR would garble the output.
// Comparisons put both sides through it, so a wrong break still shows up as a difference.
std::string S(const QString& s)
{
    QString v = s;
    v.replace(cr, QStringLiteral("\\r"));
    v.replace(QChar(10), QStringLiteral("\\n"));
    return v.toStdString();
}

// Lines joined with CR, the last one followed by CR unless bOpen.
QString Doc(const QStringList& ALines, bool bOpen = false)
{
    // An empty last entry gives a blank line at the end: {".Voice", "1 $", ""} becomes ".Voice\r1
    // $\r\r". With bOpen the text stops right after the last entry, so {".Options", ".Voice"}
    // becomes ".Options\r.Voice".
    return ALines.join(cr) + (bOpen ? QString() : QString(cr));
}

QString Applied(const QString& AText, const TrecZvk4ABCTextReplaceItem& AItem)
{
    // Works on a copy because the apply call changes its argument, and callers still need the
    // unedited text for comparisons or for a further edit. A failed apply is reported without
    // stopping the test, so the comparison that follows also runs.
    QString t = AText;
    EXPECT_TRUE(ABC_TextReplaceItem_ApplyToText(t, AItem)) << S(AItem.NewText);
    return t;
}

QString Applied(const QString& AText, const TZvk4ABCTextReplaceItems& AItems)
{
    // The list goes to the apply call as a whole, together with the text its buffer was built
    // from. Running the items one at a time would make the result depend on how each edit shifts
    // the positions after it.
    QString t = AText;
    EXPECT_TRUE(ABC_TextReplaceItems_ApplyToText(t, AItems));
    return t;
}

QStringList VoiceSymbols(const TZvk4ABCBuffer& b)
{
    // Reads each symbol through its stored range rather than from parsed values, so wrong ranges
    // are noticed as well as wrong parsing. The closing "$" is a symbol too: "1 2 $" gives "1",
    // "2", "$".
    QStringList r;
    for (const PZvk4ABCParseInfo_BasicSymbol& p : b.Section_Voice.Buffer)
        r << b.GetABCTextFromRange(p->Header.ABCTextRange);
    return r;
}

int CountLines(const QString& AText, const QString& ALine)
{
    // Counts whole lines that match exactly. A header glued to the end of another line, or with
    // spaces around it, is not counted, so an expected count of 1 also proves that the header
    // stands alone.
    return int(AText.split(cr).count(ALine));
}

// A symbol given without "$" gets one when it goes into a voice section, and a missing section is
// created at the end of the text after a blank line. Without any header in the document the symbol
// is appended as it is, with no "$" and no new section, so no voice symbols are read back. The
// expected strings are exact down to the space after "$" in "5 $ ".
TEST(ABCBufferEditsTest, AppendSymbolPutsTheSymbolOnALineOfItsOwn)
{
    struct Case
    {
        const char* name;
        QString doc;
        QString symbol;
        QString expected;
        QStringList voice; // symbols read from the result
    } cases[] = {
        {"no headers", Doc({"1 2"}), "5", Doc({"1 2"}) + "5", {}},
        {"voice missing", Doc({"// x", ".Options"}), "5", Doc({"// x", ".Options", "", ".Voice", "5 $", ""}),
         {"5", "$"}},
        {"voice empty", Doc({".Voice", "", ".Words"}), "5", Doc({".Voice", "5 $", "", ".Words"}), {"5", "$"}},
        {"after symbols", Doc({".Voice", "1 2 3 $", "", ".Words"}), "5",
         Doc({".Voice", "1 2 3 $", "5 $ ", "", ".Words"}), {"1", "2", "3", "$", "5", "$"}},
        {"text brings its return", Doc({".Voice", "1 2 3 $", ""}), "5 $", Doc({".Voice", "1 2 3 $", "5 $", ""}),
         {"1", "2", "3", "$", "5", "$"}},
        // A last line without a break gets one ahead of the new line.
        {"open empty section", Doc({".Options", ".Voice"}, true), "5", Doc({".Options", ".Voice", "5 $"}),
         {"5", "$"}},
        {"open last symbol line", Doc({".Voice", "1 2 $"}, true), "5", Doc({".Voice", "1 2 $", "5 $ "}),
         {"1", "2", "$", "5", "$"}},
        {"CR LF in the symbol", Doc({".Voice", "1 $", ""}), "5\r\n6 $", Doc({".Voice", "1 $", "5", "6 $", ""}),
         {"1", "$", "5", "6", "$"}},
    };
    for (const Case& c : cases)
    {
        const TZvk4ABCBuffer b(c.doc);
        TrecZvk4ABCTextReplaceItem item;
        // Only describes the edit in item; the text changes when the item is applied to c.doc.
        b.SectionVoice_AppendSymbol(c.symbol, item);
        const QString result = Applied(c.doc, item);
        EXPECT_EQ(S(result), S(c.expected)) << c.name;
        EXPECT_EQ(S(b.GetABCText()), S(c.doc)) << c.name << ": the buffer is left as read";
        // Parsing again catches an edit that looks right but lands outside the voice section, or
        // that joins two lines into different symbols.
        const TZvk4ABCBuffer after(result);
        EXPECT_EQ(VoiceSymbols(after), c.voice) << c.name;
    }
}

// The replaced range runs from the ".Voice" line through the blank lines that close the section,
// so both blank lines ahead of ".Words" disappear. The new text has to bring its own ".Voice"
// header, because the old one is replaced along with the rest.
TEST(ABCBufferEditsTest, SetNewVoiceTextReplacesTheWholeSection)
{
    const QString doc = Doc({"// x", ".Voice", "1 2 $", "", "", ".Words", "la"});
    const TZvk4ABCBuffer b(doc);
    TrecZvk4ABCTextReplaceItem item;
    b.SectionVoice_SetNewABCText(QStringLiteral(".Voice\r\n3 4 $\r\n"), item);
    EXPECT_EQ(S(Applied(doc, item)), S(Doc({"// x", ".Voice", "3 4 $", ".Words", "la"})));

    // A new text without a final break still leaves ".Words" on a line of its own.
    b.SectionVoice_SetNewABCText(QStringLiteral(".Voice\r5 $"), item);
    const QString result = Applied(doc, item);
    EXPECT_EQ(S(result), S(Doc({"// x", ".Voice", "5 $", ".Words", "la"})));
    const TZvk4ABCBuffer after(result);
    EXPECT_EQ(VoiceSymbols(after), QStringList({"5", "$"}));
    // If the missing break were not added, the text would run on as "5 $.Words" and the lyrics
    // header would be lost.
    EXPECT_TRUE(after.GetLineIndexRange_SectionLyrics().IsNonEmpty());

    const TZvk4ABCBuffer noVoice(Doc({".Options", "x"}));
    // Unlike appending a symbol, replacing the voice text does not create a missing section. The
    // item still holds the valid edit from the previous call, so this also shows that the method
    // resets it.
    noVoice.SectionVoice_SetNewABCText(QStringLiteral(".Voice\r1 $\r"), item);
    EXPECT_TRUE(item.IsInvalid());
}

// The two position methods complement each other: for a section with symbols the first gives -1,
// and for an empty section the second does.
TEST(ABCBufferEditsTest, VoiceInsertPositions)
{
    const QString filled = Doc({".Voice", "1 2 $", ""});
    const TZvk4ABCBuffer a(filled);
    EXPECT_EQ(a.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), -1);
    // Just behind the last "$": ".Voice" and its CR fill 0 to 6 and "$" is at 11, so the position
    // is 12, ahead of the line's CR.
    EXPECT_EQ(a.SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(), filled.indexOf('$') + 1);

    const QString empty = Doc({"// x", ".Voice", "", ".Words"});
    const TZvk4ABCBuffer b(empty);
    // Six characters of ".Voice" plus its CR lead to the start of the next line. The header starts
    // at 5 here, after "// x" and a CR, so the position is 12.
    EXPECT_EQ(b.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), empty.indexOf(QStringLiteral(".Voice")) + 7);
    EXPECT_EQ(b.SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(), -1);

    const TZvk4ABCBuffer none(Doc({".Options"}));
    // A missing section gives 0 rather than -1. It cannot be confused with an empty section, whose
    // position lies behind its header.
    EXPECT_EQ(none.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), 0);

    // A header without a break at the text end never gives a position past the end.
    const QString open = Doc({"// x", ".Voice"}, true);
    const TZvk4ABCBuffer c(open);
    // The header starts at 5 and the text is 11 long. Adding 7 as in the case above would give 12,
    // one past the end, so the text size is the limit.
    EXPECT_EQ(c.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), int(open.size()));
}

TrecZvk4ABCParseInfo_OptionItem PaperItem(float AWidth)
{
    TrecZvk4ABCParseInfo_OptionItem item;
    // Initialising comes first so that it cannot undo the width. The other paper values keep what
    // it sets.
    item.Initialize_Paper();
    item.Param_Paper.Width = AWidth;
    return item;
}

// Gives the first item of the type, or null if there is none. The pointer leads into the buffer's
// own list, so it must not outlive b.
const TrecZvk4ABCParseInfo_OptionItem* FindOption(const TZvk4ABCBuffer& b, TZvk4SectionOptionItemType AType)
{
    for (const TrecZvk4ABCParseInfo_OptionItem& o : b.Section_Options.Buffer)
        if (o.ItemType == AType)
            return &o;
    return nullptr;
}

// A new item goes behind the last item of the section, ahead of the blank line that closes it. If
// an item of the same kind exists, only the text of the first one is replaced: the spaces around
// "Paper = 100, 200" stay, and so does the second Paper line.
TEST(ABCBufferEditsTest, EditOptionInsertsThenReplacesOnlyTheItem)
{
    // The expected lines use the writer's own output, so these cases check where the item goes and
    // not how its numbers are formatted.
    const QString paper = PaperItem(250.0f).ToABCText();
    struct Case
    {
        const char* name;
        QString doc;
        QString expected;
    } cases[] = {
        {"no headers", Doc({"1 2"}), Doc({"1 2", "", ".Options", paper})},
        {"section missing", Doc({"// x", ".Voice", "1 $"}), Doc({"// x", ".Voice", "1 $", "", ".Options", paper})},
        {"no item", Doc({"// x", ".Options", "", ".Voice"}), Doc({"// x", ".Options", paper, "", ".Voice"})},
        {"other kind", Doc({".Options", "Digit = 1", "", ".Voice"}),
         Doc({".Options", "Digit = 1", paper, "", ".Voice"})},
        {"open last line", Doc({"// x", ".Options"}, true), Doc({"// x", ".Options", paper})},
        {"same kind", Doc({".Options", "  Paper = 100, 200  ", "Paper = 120, 200", ".Voice"}),
         Doc({".Options", "  " + paper + "  ", "Paper = 120, 200", ".Voice"})},
    };
    for (const Case& c : cases)
    {
        const TZvk4ABCBuffer b(c.doc);
        TrecZvk4ABCTextReplaceItem item;
        b.SectionOptions_EditItem(PaperItem(250.0f), item);
        const QString result = Applied(c.doc, item);
        EXPECT_EQ(S(result), S(c.expected)) << c.name;
        const TZvk4ABCBuffer after(result);
        // A range of length 0 is a pure insertion and must add one item; otherwise an item was
        // replaced and the count stays. The "same kind" case has two Paper items before and after.
        EXPECT_EQ(after.Section_Options.GetCount(), b.Section_Options.GetCount() + (item.TextRange.Length == 0 ? 1 : 0))
            << c.name;
        const TrecZvk4ABCParseInfo_OptionItem* o = FindOption(after, soitPaper);
        // Has to be an ASSERT because the lines below dereference o. A failure therefore ends the
        // whole test, including the remaining cases.
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_FLOAT_EQ(o->Param_Paper.Width, 250.0f) << c.name;
        // Maps the item's start position back to a line and checks it against the section's line
        // range, so an item that was parsed but lies outside ".Options" would fail.
        const int line = after.GetLineIndexFromPos(o->Header.ABCTextRange.StartIndex);
        EXPECT_TRUE(after.Section_Options.ABCTextRange_Line.Include(line)) << c.name;
    }
}

TrecZvk4ABCParseInfo_FontInfo FontItem(TZvk4FontUsage AUsage, const QString& AFamily, float ASize)
{
    TrecZvk4ABCParseInfo_FontInfo item;
    // Starts from the invalid state so that the fields not set below have a defined value. The
    // bold style is what appears as "[B]" in the written line.
    item.SetToInvalid();
    item.FontUsage = AUsage;
    item.FontInfo.Initialize(AFamily, ASize, FontStyleBold);
    return item;
}

// Items are matched by usage, not by family: the second edit changes "DejaVu Sans" to "Liberation
// Serif" in the Title line and leaves the Lyric line in place.
TEST(ABCBufferEditsTest, EditFontInsertsThenReplacesTheSameUsage)
{
    const QString doc = Doc({"// x", ".Fonts", "Lyric = Arial, 4", "", ".Voice", "1 $"});
    const TZvk4ABCBuffer b(doc);
    TrecZvk4ABCTextReplaceItem item;
    b.SectionFonts_EditItem(FontItem(fuTitle, "DejaVu Sans", 6.0f), item);
    const QString once = Applied(doc, item);
    EXPECT_EQ(S(once), S(Doc({"// x", ".Fonts", "Lyric = Arial, 4", "Title = DejaVu Sans, 6.000, [B]", "", ".Voice",
                              "1 $"})));

    const TZvk4ABCBuffer b2(once);
    b2.SectionFonts_EditItem(FontItem(fuTitle, "Liberation Serif", 7.5f), item);
    const TZvk4ABCBuffer after(Applied(once, item));
    // Stops the test before index 1 is read from a list that may be too short.
    ASSERT_EQ(after.Section_Fonts.GetCount(), 2);
    EXPECT_EQ(after.Section_Fonts.Buffer[1].FontUsage, fuTitle);
    EXPECT_EQ(S(after.Section_Fonts.Buffer[1].FontInfo.FamilyName), "Liberation Serif");
    EXPECT_FLOAT_EQ(after.Section_Fonts.Buffer[1].FontInfo.Size, 7.5f);
    // An equal line count shows that the replacement neither left a blank line behind nor added a
    // second Title line.
    EXPECT_EQ(after.GetABCLinesCount(), b2.GetABCLinesCount());

    // Neither a ".Fonts" section nor a final line break: the new section must start on its own
    // line, or "1 $" would run into the header and the voice symbols would change.
    const QString missing = Doc({"// x", ".Voice", "1 $"}, true);
    const TZvk4ABCBuffer m(missing);
    m.SectionFonts_EditItem(FontItem(fuLyric, "Arial", 4.0f), item);
    const TZvk4ABCBuffer mAfter(Applied(missing, item));
    ASSERT_EQ(mAfter.Section_Fonts.GetCount(), 1);
    EXPECT_EQ(mAfter.Section_Fonts.Buffer[0].FontUsage, fuLyric);
    EXPECT_EQ(VoiceSymbols(mAfter), QStringList({"1", "$"}));
}

// SectionFonts_UpdateAllTitleBlockFonts takes its fonts from the global gZvk4MusicFont, so the
// fixture points that at a font object of its own for the length of a test. The object is a member
// and outlives TearDown, which puts the old pointer back before the object is destroyed.
class TitleBlockFontsTest : public ::testing::Test
{
protected:
    // The order matters: it fixes the size given to each usage, and the inserted lines are
    // expected in this same order.
    static constexpr TZvk4FontUsage cUsages[7] = {fuIntro,        fuTitle,             fuSubTitle,  fuSubTitle2,
                                                  fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression};
    TZvk4MusicFont font;
    TZvk4MusicFont* previous = nullptr;

    void SetUp() override
    {
        previous = gZvk4MusicFont;
        gZvk4MusicFont = &font;
        // Each usage gets a size of its own, from 3 for fuIntro to 9 for fuExpression, so two
        // mixed-up fonts would be noticed although the family is the same.
        for (int i = 0; i < 7; ++i)
            font.FontInfoArray_Set(cUsages[i], QStringLiteral("DejaVu Sans"), 3.0f + float(i), FontStyleRegular);
    }
    // Restores the pointer even if a test has set it to null in the meantime.
    void TearDown() override { gZvk4MusicFont = previous; }

    // The seven usages are read back once each, with their sizes times AScale.
    void ExpectSevenTitleFonts(const QString& AText, const char* AWhat, float AScale = 1.0f)
    {
        const TZvk4ABCBuffer after(AText);
        EXPECT_EQ(CountLines(AText, ".Fonts"), 1) << AWhat;
        for (int i = 0; i < 7; ++i)
        {
            int found = 0;
            for (const TrecZvk4ABCParseInfo_FontInfo& f : after.Section_Fonts.Buffer)
                if (f.FontUsage == cUsages[i])
                {
                    ++found;
                    // Sizes pass through a scaling in float and a decimal text, so they are
                    // compared with a tolerance. With a factor of 1.05 the title size 4 is
                    // expected back as 4.2.
                    EXPECT_NEAR(f.FontInfo.Size, (3.0f + float(i)) * AScale, 1e-3) << AWhat;
                }
            // Zero would mean a lost usage, and two would mean that an old line stayed beside the
            // new one.
            EXPECT_EQ(found, 1) << AWhat << " usage " << int(cUsages[i]);
        }
    }
};

TEST_F(TitleBlockFontsTest, MissingSectionGetsOneHeaderForAllSevenFonts)
{
    // The same document with and without an ending: in the second, the new header must not be
    // joined to "1 $".
    for (const QString& doc : {Doc({"// x", ".Voice", "1 $", ""}), Doc({"// x", ".Voice", "1 $"}, true)})
    {
        const TZvk4ABCBuffer b(doc);
        TZvk4ABCTextReplaceItems items;
        b.SectionFonts_UpdateAllTitleBlockFonts(items);
        const QString result = Applied(doc, items);
        ExpectSevenTitleFonts(result, "missing section");
        EXPECT_EQ(VoiceSymbols(TZvk4ABCBuffer(result)), QStringList({"1", "$"}));
    }
}

TEST_F(TitleBlockFontsTest, ExistingSectionKeepsOtherItemsAndReplacesPresentUsages)
{
    const QString doc = Doc({"// x", ".Fonts", "Lyric = Arial, 4", "Title = Arial, 9", "", ".Voice", "1 $"});
    const TZvk4ABCBuffer b(doc);
    TZvk4ABCTextReplaceItems items;
    b.SectionFonts_UpdateAllTitleBlockFonts(items);
    EXPECT_EQ(items.size(), 2); // the title replaced, six new lines in one insertion
    const QString result = Applied(doc, items);
    ExpectSevenTitleFonts(result, "existing section");
    const TZvk4ABCBuffer after(result);
    // Two items were there and six were added. Lyric stays at 0 and Title is replaced in place at
    // 1, so the new lines start at 2 with fuIntro and end at 7 with fuExpression.
    EXPECT_EQ(after.Section_Fonts.GetCount(), 8);
    EXPECT_EQ(after.Section_Fonts.Buffer[0].FontUsage, fuLyric);
    EXPECT_EQ(after.Section_Fonts.Buffer[2].FontUsage, fuIntro); // new lines keep the usage order
    EXPECT_EQ(after.Section_Fonts.Buffer[7].FontUsage, fuExpression);

    // Scaled: the same items, every title size times the factor, the lyric font left alone.
    b.SectionFonts_UpdateAllTitleBlockFonts(items, 1.05f);
    EXPECT_EQ(items.size(), 2);
    const QString scaled = Applied(doc, items);
    ExpectSevenTitleFonts(scaled, "scaled", 1.05f);
    EXPECT_TRUE(scaled.contains(QStringLiteral("Lyric = Arial, 4")));

    // Without a music font there is nothing to write, and the list has to come back empty instead
    // of keeping the previous edits.
    gZvk4MusicFont = nullptr;
    b.SectionFonts_UpdateAllTitleBlockFonts(items);
    EXPECT_TRUE(items.isEmpty());
}

TrecZvk4SectionItem_Page Memo(float x)
{
    TrecZvk4SectionItem_Page memo;
    memo.SetToDefaultForMemo();
    // Only x differs between the memos of these tests, so MemoLine can tell them apart by it. It
    // is set after the defaults, which could otherwise overwrite it.
    memo.Header.Location.PosAtPage = TGPPointF(x, 30.0f);
    memo.Memo.PrivateOptions.SetABCText(QStringLiteral("Note"));
    return memo;
}

// The line holding the memo written at x, read back by the page item reader.
int MemoLine(const TZvk4ABCBuffer& b, float x)
{
    for (int i = 0; i < b.GetABCLinesCount(); ++i)
    {
        // Trimmed so that the range passed to the parser covers the item alone, without
        // surrounding spaces.
        const QString line = b.GetABCTextOfLine(i).trimmed();
        TrecZvk4SectiontItemWithParseInfo_Page item;
        int end = -1;
        // The three conditions depend on this order: the value is meaningful only after a
        // successful parse, and the memo check keeps other kinds of items out. The position has
        // been through text, hence the tolerance, which is far smaller than the gap between 5 and
        // 40.
        if (ABC_SectionPage_ParseItem(line, TQXRange(0, int(line.size())), item, end) && item.Value.IsMemo()
            && qAbs(item.Value.Header.Location.PosAtPage.X - x) < 0.01f)
            return i;
    }
    return -1;
}

TEST(ABCBufferEditsTest, AddPageItemEndsUpInThePageSection)
{
    const QString docs[] = {
        Doc({"1 2"}),                                             // no headers
        Doc({"// x", ".Voice", "1 $", ""}),                       // ".Page" missing
        Doc({"// x", ".Page", "", "", ".Words", "la"}),           // empty, another section after it
        Doc({"// x", ".Page", Memo(5.0f).ToABCText()}, true),     // an item on the open last line
    };
    for (const QString& doc : docs)
    {
        const TZvk4ABCBuffer b(doc);
        TrecZvk4ABCTextReplaceItem item;
        b.SectionPage_AddItem(Memo(40.0f), item);
        const QString result = Applied(doc, item);
        const TZvk4ABCBuffer after(result);
        const int line = MemoLine(after, 40.0f);
        // Being found somewhere in the text is not enough; the memo's line must fall in the range
        // the new buffer assigns to the page section.
        EXPECT_TRUE(after.GetLineIndexRange_SectionPage().Include(line)) << S(result);
        EXPECT_EQ(CountLines(result, ".Page"), 1) << S(result);
        // Of the four documents only the last can contain this word. There the older memo sits on
        // an open last line and must survive as an item of its own.
        if (doc.contains(QStringLiteral("Memo")))
        {
            EXPECT_TRUE(after.GetLineIndexRange_SectionPage().Include(MemoLine(after, 5.0f))) << S(result);
        }
    }
}

// One item of each kind the section reads, at the second note.
QList<TrecZvk4SectionItem_Attachments> AttachmentItems()
{
    // One item variable is reused: each initialising call switches it to the next kind, and the
    // list keeps a copy of the state before that.
    QList<TrecZvk4SectionItem_Attachments> items;
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(QStringLiteral("rit."), fuAttachText1, 0.0f, -2.5f, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    items << item;
    item.SetToDefaultForFangZi(afztFangZi, lscsRight, false);
    items << item;
    item.SetToDefaultForArc(lscsLeft, true);
    items << item;
    item.SetToDefaultForDynamic();
    item.ADynamic.bJianRuo = true;
    items << item;
    item.SetToDefaultForOften(agitoRepeat_DS123);
    items << item;
    item.InitializeToExtend(char16_t(0xF0D4), 0.0f, -2.5f, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    items << item;
    item.SetToDefaultForBranch();
    item.Branch.SetABCText_Voice(QStringLiteral("1 2"));
    items << item;
    item.SetToDefaultForBrace();
    items << item;
    for (TrecZvk4SectionItem_Attachments& i : items)
    {
        // Set in a final pass because the initialising calls above may reset the header. The
        // position counts from 0, so 1 is the "2" in "1 2 $".
        i.Header.HorzLocation.AbsLocate_BarlineAndNote_NotePos = 1;
    }
    return items;
}

QStringList AttachmentTexts(const TZvk4ABCBuffer& b)
{
    // Writes the parsed items out again, so a match with the text of the added item proves the
    // full round trip from item to text and back.
    QStringList r;
    for (const TrecZvk4SectiontItemWithParseInfo_Attachments& i : b.Section_Attachments.Buffer)
        r << i.Value.ToABCText();
    return r;
}

// Runs each of the five documents with each of the eight kinds, 40 combinations in all, since
// every kind has its own text form that the reader must accept.
TEST(ABCBufferEditsTest, AddAttachmentEndsUpInTheAttachmentsSection)
{
    TrecZvk4SectionItem_Attachments brace;
    brace.SetToDefaultForBrace();
    const QString present = brace.ToABCText();
    const QString docs[] = {
        Doc({"1 2"}),                                                          // no headers
        Doc({"// x", ".Voice", "1 2 $", ""}),                                  // ".Attachments" missing
        Doc({"// x", ".Voice", "1 2 $", ".Attachments", "", "", ".Page", ""}), // empty, another section after it
        Doc({"// x", ".Voice", "1 2 $", ".Attachments", present, "", ".Page"}, true),
        // The last item on the text's last line, without a line break.
        Doc({"// x", ".Voice", "1 2 $", ".Attachments", present}, true),
    };
    for (const QString& doc : docs)
    {
        for (const TrecZvk4SectionItem_Attachments& added : AttachmentItems())
        {
            const QString addedText = added.ToABCText();
            // Adds the document and the item to failure messages; without it a failure in the
            // nested loops could not be assigned to a combination.
            SCOPED_TRACE(S(doc) + " + " + S(addedText));
            const TZvk4ABCBuffer b(doc);
            TrecZvk4ABCTextReplaceItem item;
            b.SectionAttachments_AddItem(added, item);
            const QString result = Applied(doc, item);
            const TZvk4ABCBuffer after(result);
            QStringList expected;
            // An item that was already there comes first, because the new one is added behind it.
            if (doc.contains(present))
                expected << present;
            expected << addedText;
            EXPECT_EQ(AttachmentTexts(after), expected) << S(result);
            EXPECT_EQ(CountLines(result, ".Attachments"), 1) << S(result);
            // Compared with the count before the edit and not with zero, as a document may already
            // hold lines that count as invalid. The edit must not add any.
            EXPECT_EQ(after.GetInvalidLinesCount(), b.GetInvalidLinesCount()) << S(result);
        }
    }
}

TrecZvk4SectionTitleBuffer TitleBlock(const QString& ATitle)
{
    TrecZvk4SectionTitleBuffer t;
    t.SetText(tbitTitle, ATitle);
    return t;
}

// The title texts read from the ".Title" lines of a text.
QStringList TitleTexts(const TZvk4ABCBuffer& b)
{
    QStringList r;
    const TQXRange lines = b.GetLineIndexRange_SectionTitle();
    // The end index is inclusive, hence "<=". The check for a non-empty range makes a missing
    // section give an empty list.
    for (int i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i)
    {
        const QString line = b.GetABCTextOfLine(i).trimmed();
        TZvk4ABCTokenItems tokens;
        TrecZVk4SectionTitleItem item;
        int end = -1;
        if (ABC_SectionTitle_ParseItem(line, TQXRange(0, int(line.size())), tokens, end, item)
            && item.ItemType == tbitTitle)
            r << item.GetText();
    }
    return r;
}

TEST(ABCBufferEditsTest, EditTitleBlockReplacesTheItemsWithoutGrowing)
{
    // Normalised first because the items are applied to this string: its breaks must be the ones
    // the buffer counts with.
    const QString doc = ABC_NormalizeLineBreaks(TZvk4ABCBuffer::CreateEmptyDoc());
    const TZvk4ABCBuffer b(doc);
    TrecZvk4ABCTextReplaceItem item;
    b.SectionTitle_EditTitleBlock(TitleBlock(QStringLiteral("Song")), item);
    const QString once = Applied(doc, item);
    const TZvk4ABCBuffer b1(once);
    EXPECT_EQ(TitleTexts(b1), QStringList({"Song"}));
    EXPECT_EQ(CountLines(once, ".Title"), 1);

    b1.SectionTitle_EditTitleBlock(TitleBlock(QStringLiteral("Other")), item);
    const QString twice = Applied(once, item);
    const TZvk4ABCBuffer b2(twice);
    EXPECT_EQ(TitleTexts(b2), QStringList({"Other"}));
    // Changing an existing title must not add lines, or the section would grow with each edit.
    EXPECT_EQ(b2.GetABCLinesCount(), b1.GetABCLinesCount());
    EXPECT_EQ(VoiceSymbols(b2), VoiceSymbols(b));

    const QString missing = Doc({"// x", ".Voice", "1 $"}, true);
    const TZvk4ABCBuffer m(missing);
    m.SectionTitle_EditTitleBlock(TitleBlock(QStringLiteral("New")), item);
    const QString added = Applied(missing, item);
    const TZvk4ABCBuffer mAfter(added);
    EXPECT_EQ(TitleTexts(mAfter), QStringList({"New"}));
    EXPECT_EQ(VoiceSymbols(mAfter), QStringList({"1", "$"}));
}

// A verse goes right behind the last line with words, ahead of the blank line that closes the
// section. A missing section is put at the end without a blank line before it, and the verse then
// ends without a break.
TEST(ABCBufferEditsTest, AppendVerseAfterTheLastWordsLine)
{
    const QString doc = Doc({"// x", ".Voice", "1 $"}, true);
    const TZvk4ABCBuffer b(doc);
    TrecZvk4ABCTextReplaceItem item;
    b.SectionLyrics_AppendLyricsVerse(QStringLiteral("la la"), item);
    const QString once = Applied(doc, item);
    EXPECT_EQ(S(once), S(Doc({"// x", ".Voice", "1 $", ".Words", "la la"}, true)));

    // The first verse left no final break: the second must not join it.
    const TZvk4ABCBuffer b1(once);
    b1.SectionLyrics_AppendLyricsVerse(QStringLiteral("do re"), item);
    EXPECT_EQ(S(Applied(once, item)), S(Doc({"// x", ".Voice", "1 $", ".Words", "la la", "do re"})));

    const QString inner = Doc({".Words", "la", "", ".Page"});
    const TZvk4ABCBuffer b2(inner);
    b2.SectionLyrics_AppendLyricsVerse(QStringLiteral("mi"), item);
    EXPECT_EQ(S(Applied(inner, item)), S(Doc({".Words", "la", "mi", "", ".Page"})));
}

// Lines holding only spaces or tabs count as blank. The last line of a section stays even if it is
// blank, which keeps the gap before the next header: of the two blank lines under ".Page" one is
// removed, and the single one after "1 $" is left alone.
TEST(ABCBufferEditsTest, RemoveBlankLinesKeepsTheSectionsLastLine)
{
    using Remover = std::function<bool(const TZvk4ABCBuffer&, TZvk4ABCTextReplaceItems&)>;
    struct Case
    {
        const char* name;
        QString doc;
        // Lets the one loop below run the methods of three different sections.
        Remover remove;
        QString expected; // empty: nothing to remove
    } cases[] = {
        {"voice", Doc({".Voice", "1 $", "", " \t", "2 $", "", ".Words"}),
         [](const TZvk4ABCBuffer& b, TZvk4ABCTextReplaceItems& l) { return b.FormatSectionVoice_RemoveBlankLines(l); },
         Doc({".Voice", "1 $", "2 $", "", ".Words"})},
        {"attachments", Doc({".Attachments", "", "x", "", ""}),
         [](const TZvk4ABCBuffer& b, TZvk4ABCTextReplaceItems& l) {
             return b.FormatSectionAttachments_RemoveBlankLines(l);
         },
         Doc({".Attachments", "x", ""})},
        {"page", Doc({".Page", "", "", ".Voice"}),
         [](const TZvk4ABCBuffer& b, TZvk4ABCTextReplaceItems& l) { return b.FormatSectionPage_RemoveBlankLines(l); },
         Doc({".Page", "", ".Voice"})},
        {"nothing blank inside", Doc({".Voice", "1 $", ""}),
         [](const TZvk4ABCBuffer& b, TZvk4ABCTextReplaceItems& l) { return b.FormatSectionVoice_RemoveBlankLines(l); },
         QString()},
        {"section missing", Doc({".Options", "", "", ""}),
         [](const TZvk4ABCBuffer& b, TZvk4ABCTextReplaceItems& l) { return b.FormatSectionPage_RemoveBlankLines(l); },
         QString()},
    };
    for (const Case& c : cases)
    {
        const TZvk4ABCBuffer b(c.doc);
        // Starts with a leftover item to prove that the methods clear the list, including when
        // they find nothing to remove. If it survived, "stale" would be written over the first
        // character.
        TZvk4ABCTextReplaceItems items{TrecZvk4ABCTextReplaceItem{TQXRange(0, 1), QStringLiteral("stale")}};
        const bool any = c.remove(b, items);
        EXPECT_EQ(any, !c.expected.isEmpty()) << c.name;
        if (any)
        {
            EXPECT_EQ(S(Applied(c.doc, items)), S(c.expected)) << c.name;
        }
        else
        {
            EXPECT_TRUE(items.isEmpty()) << c.name;
        }
    }

    const TZvk4ABCBuffer b(Doc({".Voice", "1 $", ""}));
    TZvk4ABCTextReplaceItems items;
    // The text has no comment, so the method reports false and leaves no edits.
    EXPECT_FALSE(b.FormatSectionVoice_RemoveComment(items));
    EXPECT_TRUE(items.isEmpty());
}

// New texts are in memory form, so the positions the editor and the buffer see agree.
TEST(ABCBufferEditsTest, NewTextsHaveOnlyCRBreaks)
{
    const QString doc = Doc({"// x", ".Voice", "1 $", "", ".Words", "la"});
    const TZvk4ABCBuffer b(doc);
    // Three alternative edits of the same unchanged text, not a sequence. Only the first is
    // applied further down.
    TrecZvk4ABCTextReplaceItem items[3];
    // Mixes CR LF with a lone LF; either must become a single CR, which gives the lines "2", "3"
    // and "4 $".
    b.SectionVoice_AppendSymbol(QStringLiteral("2\r\n3\n4"), items[0]);
    b.SectionVoice_SetNewABCText(QStringLiteral(".Voice\r\n1 $\n\r\n"), items[1]);
    b.SectionLyrics_AppendLyricsVerse(QStringLiteral("a\r\nb"), items[2]);
    for (const TrecZvk4ABCTextReplaceItem& item : items)
    {
        EXPECT_FALSE(item.IsInvalid());
        EXPECT_FALSE(item.NewText.contains(QChar(10))) << S(item.NewText);
    }
    const QString result = Applied(doc, items[0]);
    const TZvk4ABCBuffer after(result);
    // The buffer must hold exactly the text it was given. Had a CR LF remained and been shortened
    // while reading, positions after it would be off by one.
    EXPECT_EQ(S(after.GetABCText()), S(result));
    EXPECT_EQ(VoiceSymbols(after), QStringList({"1", "$", "2", "3", "4", "$"}));
}

} // namespace
