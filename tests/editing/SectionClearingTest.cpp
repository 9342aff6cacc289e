/*
 * Checks the edits that empty whole sections of a ZVK-ABC text, and the cleanup of unread pieces
 * inside the voice. A test parses a text into a `TEditDoc`, asks the model for replace items,
 * applies them and compares the resulting text character by character. Most results are then
 * parsed again, to show that the model still reads what the edit left behind. The section
 * constants serve twice: they build the input, and they are the search strings from which expected
 * texts are made.
 */
#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include <gtest/gtest.h>

namespace
{

const QString cHead = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r");
const QString cOptions = QStringLiteral(".Options\rDigit = 2\r\r");
const QString cFonts = QStringLiteral(".Fonts\rText = ZVK_TaoDi, 12\r\r");
const QString cTitle = QStringLiteral(".Title\rTitle = 歌\rKeyAndMeters = {1=C,4/4}\r"
                                      "LinePos = 0.0, 0.0, 13.0, 20.0, 13.0, 13.0, 20.0\rIntro = x\r\r");
const QString cVoice = QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 |\r\r");
const QString cWords = QStringLiteral(".Words\rW: 一 二 三\r\r");
const QString cAttachments = QStringLiteral(".Attachments\rText@1,1(0.00,-2.50) = Default, rit.\r\r");
const QString cPage = QStringLiteral(".Page\rMemo@1,20,30 = 50, Memo1, AlignCenter, True, Page, one\r");

// The section constants end in an empty line, except `cPage`, which comes last and ends in a
// single `\r`. A changed constant must still occur just once in the text, because the tests
// replace it by value.
QString Doc(bool bOptions = true)
{
    return cHead + (bOptions ? cOptions : QString()) + cFonts + cTitle + cVoice + cWords + cAttachments + cPage;
}

} // namespace

TEST(SectionClearingTest, ASectionClearedKeepsItsKeywordLine)
{
    const TEditDoc D = TEditDoc::FromText(Doc());
    // A clean start is required, so that a zero count after the edit says something about the
    // edit.
    ASSERT_EQ(D.Doc->GetInvalidLinesCount(), 0);
    ASSERT_EQ(D->Attachments_GetCount(), 1);
    struct TCase
    {
        TZvk4ABCSectionType Section;
        QString Before;
        QString After;
    };
    // Line ends outlast the cleared text: `.Options` loses only `Digit = 2`, so the `\r` of the
    // keyword line and the two after the value remain, three in all. The voice has four after `
    // $`, two of them new.
    const TCase Cases[] = {
        {astOptions, cOptions, QStringLiteral(".Options\r\r\r")},
        // The title keeps its line positions and an empty line.
        {astTitle, cTitle, QStringLiteral(".Title\rLinePos = 0.0, 0.0, 13.0, 20.0, 13.0, 13.0, 20.0\r\r\r\r")},
        // The voice keeps one empty voice line.
        {astVoice, cVoice, QStringLiteral(".Voice\r $\r\r\r\r")},
        {astWords, cWords, QStringLiteral(".Words\r\r\r")},
        {astAttachments, cAttachments, QStringLiteral(".Attachments\r\r\r")},
        {astPage, cPage, QStringLiteral(".Page\r\r")},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(int(c.Section));
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->CanClearSection(c.Section, Item));
        const QString NewText = D.Applied({Item});
        // Built afresh for each case, since `D` keeps the full text and the clearings do not add
        // up.
        QString Expected = Doc();
        Expected.replace(c.Before, c.After);
        EXPECT_EQ(NewText, Expected);
        const TEditDoc After = TEditDoc::FromText(NewText);
        EXPECT_TRUE(After.VoiceIsClean());
        EXPECT_EQ(After.Doc->GetInvalidLinesCount(), 0);
    }
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanClearSection_Page(Item));
    EXPECT_EQ(D.Applied({Item}), QString(Doc()).replace(cPage, QStringLiteral(".Page\r\r")));
}

TEST(SectionClearingTest, UnreadLinesOfTheSectionGoToo)
{
    // The last line of the voice ends in a piece no reader takes, and a comment follows.
    const QString Text = cHead + QStringLiteral(".Voice\r1 2 | 3 ~~\r% note\r\r.Page\r");
    const TEditDoc D = TEditDoc::FromText(Text);
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanClearSection(astVoice, Item));
    EXPECT_EQ(D.Applied({Item}), cHead + QStringLiteral(".Voice\r $\r\r\r\r.Page\r"));
    EXPECT_TRUE(D.AppliedDoc({Item}).VoiceIsClean());
}

TEST(SectionClearingTest, SectionGroups)
{
    // The list is reused by all the calls below. A count of 2 after an earlier 1 shows that a call
    // replaces the old items instead of appending.
    TZvk4ABCTextReplaceItems Items;
    // Without ".Options" the fonts alone are cleared.
    const TEditDoc NoOptions = TEditDoc::FromText(Doc(false));
    ASSERT_TRUE(NoOptions->CanClearSections_AllDoctions(Items));
    ASSERT_EQ(Items.size(), 1);
    EXPECT_EQ(NoOptions.Applied(Items), QString(Doc(false)).replace(cFonts, QStringLiteral(".Fonts\r\r\r")));

    const TEditDoc D = TEditDoc::FromText(Doc());
    ASSERT_TRUE(D->CanClearSections_AllDoctions(Items));
    EXPECT_EQ(Items.size(), 2);
    // The template keeps options and fonts and empties the rest.
    ASSERT_TRUE(D->CanClearSections_ForMakeTemplate(Items));
    // Title, voice, words, attachments and page give one item each.
    ASSERT_EQ(Items.size(), 5);
    const QString NewText = D.Applied(Items);
    EXPECT_EQ(NewText, cHead + cOptions + cFonts +
                           QStringLiteral(".Title\rLinePos = 0.0, 0.0, 13.0, 20.0, 13.0, 13.0, 20.0\r\r\r\r"
                                          ".Voice\r $\r\r\r\r.Words\r\r\r.Attachments\r\r\r.Page\r\r"));
    const TEditDoc After = TEditDoc::FromText(NewText);
    EXPECT_EQ(After->Attachments_GetCount(), 0);
    EXPECT_EQ(After->GetNoteCount(TQXRange(0, After->Basic_GetCount())), 0);

    // A document without sections has nothing to clear.
    const TEditDoc Bare = TEditDoc::FromText(cHead);
    EXPECT_FALSE(Bare->CanClearSections_ForMakeTemplate(Items));
    // `Items` still held five entries before this call, so a refusal must also empty the list.
    EXPECT_TRUE(Items.isEmpty());
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(Bare->CanClearSection(astPage, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

TEST(SectionClearingTest, UnreadVoicePiecesBecomeBlanks)
{
    struct TCase
    {
        const char* Voice;
        // `Total` counts the pieces to replace, `NonSpace` those that hold more than blanks. In `1
        // 2 | 3 ~~ 4 |` the double blank and ` ~~ ` make 2, of which only the second is counted in
        // `NonSpace`.
        int Total;
        int NonSpace;
        const char* After;
    };
    const TCase Cases[] = {
        {"1 2 | 3 4 |", 0, 0, "1 2 | 3 4 |"},
        // Two blanks are a piece of blanks only.
        // The unread piece takes its blanks with it.
        {"1  2 | 3 ~~ 4 |", 2, 1, "1 2 | 3 4 |"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        const TEditDoc D({QString::fromUtf8(c.Voice)});
        TZvk4ABCTextReplaceItems Items;
        // Starting at -1 proves that both counts are written even when the call returns false, as
        // in the first case, where 0 is expected.
        int Total = -1;
        int NonSpace = -1;
        EXPECT_EQ(D->CanCleanupInvalidABCText_SectionVoice(Items, Total, NonSpace), c.Total > 0);
        EXPECT_EQ(Total, c.Total);
        EXPECT_EQ(NonSpace, c.NonSpace);
        EXPECT_EQ(Items.size(), c.Total);
        const QString NewText = D.Applied(Items);
        EXPECT_EQ(NewText, TEditDoc::MakeText({QString::fromUtf8(c.After)}, {}, {}));
        const TEditDoc After = TEditDoc::FromText(NewText);
        EXPECT_TRUE(After.VoiceIsClean());
    }
}
