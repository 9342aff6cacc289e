// Verse rows: a run of a verse line given a locked row (by value, by step, by the automatic
// spacing, by a drag), the rectangle a drag moves, and the note preview of the verse dialog.

#include "tests/editing/EditDocFixture.h"
#include "tests/editing/PanelEditDoc.h"

#include "document/TrecZvk4HorzLocation.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two layout lines of one song:
//   basic 0..10:  1 2 3 4 | 5 6 7 1' | $      basic 11..21: 1' 7 6 5 | 4 3 2 1 |] $
const QStringList cVoice = {QStringLiteral("1 2 3 4 | 5 6 7 1' | $"), QStringLiteral("1' 7 6 5 | 4 3 2 1 |] $")};

// Builds a whole document text with a carriage return between lines and a blank line between
// sections. WordsOf later cuts at the ".Words" and ".Attachments" headings written here, so
// changing their spelling, order or blank lines breaks that cut. The meter is fixed at 4/4, which
// is why four plain notes fill a measure in the voices below.
QString DocText(const QStringList& AVoice, const QStringList& AWords, const QString& AAttachments = QString())
{
    return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") +
           AVoice.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Words\r") + AWords.join(QLatin1Char('\r')) +
           QStringLiteral("\r\r.Attachments\r") + AAttachments + QStringLiteral("\r\r.Page\r");
}

// Passing an empty AWords gives a song with no verse line, which is what the preview tests use;
// passing AVoice replaces the standard two lines of eight notes.
TEditDoc WordsDoc(const QStringList& AWords, const QStringList& AVoice = cVoice)
{
    return TEditDoc::FromText(DocText(AVoice, AWords));
}

// The ".Words" lines of a document text; "failed" when the replacements did not apply.
QString WordsOf(const QString& AText)
{
    if (AText.isEmpty())
        return QStringLiteral("failed");
    const int From = int(AText.indexOf(QStringLiteral(".Words\r")));
    const int To = int(AText.indexOf(QStringLiteral("\r\r.Attachments")));
    // A missing attachments heading gives To = -1, which is below any valid From, so the second
    // test covers it as well.
    if (From < 0 || To < From)
        return QStringLiteral("no words");
    // 7 is the length of ".Words" plus its carriage return. With no verse lines From + 7 equals To
    // and the result is an empty string, distinct from both failure texts.
    return AText.mid(From + 7, To - From - 7);
}

// What an edit writes into the words section; "refused" when it does not apply, which must
// leave no items.
QString WordsWritten(const TEditDoc& D, bool bDone, const TZvk4ABCTextReplaceItems& Items)
{
    // The result is turned into one string so that a caller can compare success and refusal with a
    // single EXPECT_EQ. The check on leftover items is non-fatal, so the comparison still runs
    // after it fails.
    if (!bDone)
    {
        EXPECT_TRUE(Items.isEmpty());
        return QStringLiteral("refused");
    }
    return WordsOf(D.Applied(Items));
}

// A case's expected words; an empty text stands for a refused edit.
QString ExpectedWords(const char* AResult)
{
    // The word must stay the same as the one WordsWritten returns, or each refused case would
    // fail.
    return *AResult ? QString::fromUtf8(AResult) : QStringLiteral("refused");
}

// Every lyric of a model in attach order: its note and its row.
struct TLyricPlace
{
    int Note;
    // Counted from zero, while the prefix in the text counts from one: row 2.5 is written as 3.50.
    float Row;
};

// Taken before and after an edit, the two lists can be compared item by item, because splitting a
// verse line into several prefixes adds verse buffers but leaves the order of the lyrics alone.
QList<TLyricPlace> LyricPlaces(const TEditDoc& D)
{
    QList<TLyricPlace> Result;
    for (int v = 0; v < D->Lyric_GetVerseBufferCount(); ++v)
    {
        const TQXRange A = D->Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        // The end index is inclusive. The emptiness test sits in the loop condition so that a
        // verse buffer without lyrics adds nothing.
        for (int a = A.StartIndex; A.IsNonEmpty() && a <= A.GetEndIndex(); ++a)
            Result.append({D->Attach_GetBasicIndex(a), D->Lyric_GetActualVertLocationFromLyric(a)});
    }
    return Result;
}

// The lyric (attach index) at a position of a verse line.
int LyricAt(const TEditDoc& D, int AVerse, int APos)
{
    // Relies on the lyrics of one verse buffer having consecutive attach indexes. A position past
    // the end, or an empty buffer, gives -1; a negative position is not checked.
    const TQXRange A = D->Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse);
    return A.IsNonEmpty() && APos < A.Length ? A.StartIndex + APos : -1;
}

// --- a run of a verse line at a row of its own ---------------------------------------------------

TEST(LyricVerseRows, PartialRunGetsItsOwnPrefixes)
{
    struct TCase
    {
        const char* Name;
        const char* Words;
        // Both ends are inclusive, zero-based lyric positions in the verse line. To below From
        // marks an empty run.
        int From, To;
        float Row;
        const char* Result; // "" when refused
    };
    // In the first case the run 2..4 is the third to fifth lyric. The third sits on the third note
    // of measure 1, hence @1,3, and the tail starts with the sixth lyric on the second note of
    // measure 2, hence @2,2. The tail needs a prefix of its own, otherwise it would inherit the
    // run's row. In the case with skips the slash passes over note 3, so "three" lands on note 4
    // and "four" opens measure 2 at @2,1.
    const TCase Cases[] = {
        {"a middle run: two prefixes, the tail as before", "W1@1,1:一二三四五六七八九十", 2, 4, 2.5f,
         "W1@1,1:一二\rW1(False,True,3.50)@1,3: 三四五\rW1@2,2: 六七八九十"},
        {"the tail keeps the old lock and hides the number", "W1(True,True,2.00)@1,1:一二三四五", 1, 2, 0.5f,
         "W1(True,True,2.00)@1,1:一\rW1(False,True,1.50)@1,2: 二三\rW1(False,True,2.00)@1,4: 四五"},
        {"a run at the start rewrites the line's own prefix", "W1(True)@1,1:一二三四五", 0, 1, 1.0f,
         "W1(True,True,2.00)@1,1:一二\rW1@1,3: 三四五"},
        {"a run to the end: one prefix", "W2@1,1:一二三四五", 3, 4, 3.0f, "W2@1,1:一二三\rW2(False,True,4.00)@1,4: 四五"},
        {"the whole line: the prefix alone", "W2@1,1:一二三", 0, 2, 1.25f, "W2(False,True,2.25)@1,1:一二三"},
        {"words with their skips", "W1@1,1:one two/ three four", 1, 2, 2.0f,
         "W1@1,1:one \rW1(False,True,3.00)@1,2: two/ three \rW1@2,1: four"},
        {"a verse on two text lines", "W1@1,1:一二\r三四五", 2, 3, 1.0f, "W1@1,1:一二\r\rW1(False,True,2.00)@1,3: 三四\rW1@2,1: 五"},
        {"past the last lyric", "W1@1,1:一二三", 1, 3, 1.0f, ""},
        {"an empty run", "W1@1,1:一二三", 1, -1, 1.0f, ""},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const TEditDoc D = WordsDoc({QString::fromUtf8(C.Words)});
        TZvk4ABCTextReplaceItems Items;
        // Create takes a start and a length, Create2 a start and an inclusive end, so an empty run
        // has to go through Create.
        const TQXRange Run = C.To < C.From ? TQXRange::Create(C.From, 0) : TQXRange::Create2(C.From, C.To);
        const bool bDone = D->CanChangeLyricVerseVertLocationOfPartial(0, Run, C.Row, Items);
        EXPECT_EQ(WordsWritten(D, bDone, Items), ExpectedWords(C.Result));
        // A refused edit has no items to apply, so there is no second document to compare with.
        if (!bDone)
            continue;
        // Every lyric stays on its note; the run takes the row, the others keep theirs.
        const TEditDoc After = D.AppliedDoc(Items);
        const QList<TLyricPlace> Before = LyricPlaces(D);
        const QList<TLyricPlace> Now = LyricPlaces(After);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(Now.size(), Before.size());
        for (int i = 0; i < Now.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(Now[i].Note, Before[i].Note);
            // The list index equals the lyric position since the document starts with one verse
            // line. The row is read back from the reparsed text, so this also checks that the
            // written prefix means the row that was asked for.
            EXPECT_FLOAT_EQ(Now[i].Row, i >= C.From && i <= C.To ? C.Row : Before[i].Row);
        }
    }
}

TEST(LyricVerseRows, BadVerseIndexGivesNothing)
{
    const TEditDoc D = WordsDoc({QStringLiteral("W1@1,1:一二三")});
    TZvk4ABCTextReplaceItems Items;
    // The document has one verse buffer, index 0, so these are the nearest indexes on either side
    // of the valid range.
    for (int v : {-1, 1})
    {
        EXPECT_FALSE(D->CanChangeLyricVerseVertLocationOfPartial(v, TQXRange::Create2(0, 1), 1.0f, Items));
        EXPECT_FALSE(D->CanAdjustLyricVerseVertPos_WithinOneLine(0, v, 1.0f, false, Items));
        EXPECT_TRUE(Items.isEmpty());
    }
}

// --- within one layout line ------------------------------------------------------------------------

TEST(LyricVerseRows, AdjustWithinOneLine)
{
    // Verse 1 runs over both lines: lyrics 0..7 on the first, 8..9 on the second.
    const QStringList Words = {QStringLiteral("W1@1,1:一二三四五六七八九十"),
                               QStringLiteral("W2(False,True,3.00)@1,1:甲乙丙丁")};
    const TEditDoc D = WordsDoc(Words);
    struct TCase
    {
        const char* Name;
        // Both count from zero; Verse is the index of the verse buffer, not the number printed in
        // the prefix.
        int Line, Verse;
        // A step from the present row, or the row itself when bForSet is true.
        float Delta;
        bool bForSet;
        const char* Result;
    };
    // An unlocked first verse stands at row 0, so a step of 1.0 is written as 2.00 and setting 0.5
    // as 1.50. The locked second verse stands at row 2 (text 3.00) and goes to 1.5, written as
    // 2.50. Just the part on the chosen layout line is moved: lyric 8 opens measure 3, so the
    // split falls at @3,1. A line without lyrics of the verse and a line that does not exist are
    // both refused.
    const TCase Cases[] = {
        {"first line, by a step", 0, 0, 1.0f, false,
         "W1(False,True,2.00)@1,1:一二三四五六七八\rW1@3,1: 九十\rW2(False,True,3.00)@1,1:甲乙丙丁"},
        {"second line, set", 1, 0, 0.5f, true,
         "W1@1,1:一二三四五六七八\rW1(False,True,1.50)@3,1: 九十\rW2(False,True,3.00)@1,1:甲乙丙丁"},
        {"a locked verse steps from its own row", 0, 1, -0.5f, false,
         "W1@1,1:一二三四五六七八九十\rW2(False,True,2.50)@1,1:甲乙丙丁"},
        {"no lyric of the verse on the line", 1, 1, 1.0f, false, ""},
        {"no such line", 5, 0, 1.0f, false, ""},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TZvk4ABCTextReplaceItems Items;
        const bool bDone = D->CanAdjustLyricVerseVertPos_WithinOneLine(C.Line, C.Verse, C.Delta, C.bForSet, Items);
        EXPECT_EQ(WordsWritten(D, bDone, Items), ExpectedWords(C.Result));
    }
}

TEST(LyricVerseRows, AdjustFromALyric)
{
    const TEditDoc D = WordsDoc({QStringLiteral("W1@1,1:一二三四五六七八九十")});
    struct TCase
    {
        const char* Name;
        int Pos;        // lyric position in the verse line
        int Form;       // 0: the lyric's form, 1: _New from the lyric, 2: _New for the whole line
        const char* Result;
    };
    // From position 3 the run is lyrics 3..7, ending with the last lyric on the first layout line,
    // so the rest gets its plain prefix back at @3,1. Position 9 is the second note of measure 3,
    // and the run there is a single lyric. Forms 0 and 2 must agree, as both take the whole part
    // of the verse on that line.
    const TCase Cases[] = {
        {"the lyric's line", 3, 0, "W1(False,True,2.00)@1,1:一二三四五六七八\rW1@3,1: 九十"},
        {"from the lyric on", 3, 1, "W1@1,1:一二三\rW1(False,True,2.00)@1,4: 四五六七八\rW1@3,1: 九十"},
        {"the whole line's part", 3, 2, "W1(False,True,2.00)@1,1:一二三四五六七八\rW1@3,1: 九十"},
        {"from a lyric on the second line", 9, 1, "W1@1,1:一二三四五六七八九\rW1(False,True,2.00)@3,2: 十"},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TZvk4ABCTextReplaceItems Items;
        const int Lyric = LyricAt(D, 0, C.Pos);
        // The lyric is an attach index, which already fixes both the verse and the layout line, so
        // neither is passed.
        const bool bDone = C.Form == 0 ? D->CanAdjustLyricVerseVertPos_WithinOneLine(Lyric, 1.0f, false, Items)
                                       : D->CanAdjustLyricVerseVertPos_WithinOneLine_New(Lyric, C.Form == 2, 1.0f,
                                                                                          false, Items);
        ASSERT_TRUE(bDone);
        EXPECT_EQ(WordsOf(D.Applied(Items)), QString::fromUtf8(C.Result));
    }
}

TEST(LyricVerseRows, HighlightedLyricStepsByDelta)
{
    TEditDoc D = WordsDoc({QStringLiteral("W1@1,1:一二三四五")});
    TZvk4ABCTextReplaceItems Items;
    // Nothing is highlighted in the new document yet, so the call has no lyric to start from and
    // must refuse.
    EXPECT_FALSE(D->CanAdjustLyricVerseVertPos_WithinOneLine_Highlight(0.5f, false, Items));
    D->Highlight_SetToAttach(LyricAt(D, 0, 2));
    // With false the run starts at the highlighted lyric; the call below passes true and takes the
    // whole part on the line.
    ASSERT_TRUE(D->CanAdjustLyricVerseVertPos_WithinOneLine_Highlight(0.5f, false, Items));
    EXPECT_EQ(WordsOf(D.Applied(Items)), QStringLiteral("W1@1,1:一二\rW1(False,True,1.50)@1,3: 三四五"));
    // Items still holds the previous edit, and the expected text shows no trace of its split. The
    // row is again 0 + 0.5, since asking for an edit leaves the document itself unchanged.
    ASSERT_TRUE(D->CanAdjustLyricVerseVertPos_WithinOneLine_Highlight(0.5f, true, Items));
    EXPECT_EQ(WordsOf(D.Applied(Items)), QStringLiteral("W1(False,True,1.50)@1,1:一二三四五"));
    // A note is no lyric.
    D->Highlight_SetToBasic(0);
    EXPECT_FALSE(D->CanAdjustLyricVerseVertPos_WithinOneLine_Highlight(0.5f, false, Items));
}

// --- every verse line of a number, and the verses after a number --------------------------------

// A compound line for verses 1 and 2 on the first measure, then the verses 1, 2 and 3 of their
// own from the second measure, and a line for verses 2 and 3 together on the second line.
const QStringList cCompoundWords = {
    QStringLiteral("W1-2@1,1:春风吹过"),      QStringLiteral("W1@2,1:一二三四"),
    QStringLiteral("W2@2,1:甲乙丙丁"),        QStringLiteral("W3(False,True,4.00)@2,1:子丑寅卯"),
    QStringLiteral("W2-3@3,1:天地玄黄"),
};

TEST(LyricVerseRows, SameAndAfterNumberSkipCompoundLines)
{
    const TEditDoc D = WordsDoc(cCompoundWords);
    // The cases rely on one verse buffer for each words line, so a different count would make
    // their results meaningless.
    ASSERT_EQ(D->Lyric_GetVerseBufferCount(), 5);
    struct TCase
    {
        const char* Name;
        int Kind; // 0: same number by delta, 1: same number set, 2: after number, 3: automatic
        // Both count from zero: number 1 means the lines marked W2.
        int Line, Number;
        // A step for kinds 0 and 2, the row itself for kind 1, the first row of the spacing for
        // kind 3.
        float Value;
        const char* Result;
    };
    // Unlocked, the second verse stands at row 1, so a step of 0.5 gives 1.5, written as 2.50.
    // "After" includes the given number: the step of 1.0 moves W2 from 1 to 2 and W3 from 3 to 4,
    // written as 3.00 and 5.00. Automatic spacing drops the old rows and puts W2 at 2.3 and W3 one
    // row lower at 3.3. W1-2 also meets the first line but stays put, and a line that holds just
    // W2-3 is refused.
    const TCase Cases[] = {
        {"same number by delta", 0, 0, 1, 0.5f,
         "W1-2@1,1:春风吹过\rW1@2,1:一二三四\rW2(False,True,2.50)@2,1:甲乙丙丁\rW3(False,True,4.00)@2,1:子丑寅卯\r"
         "W2-3@3,1:天地玄黄"},
        {"same number set", 1, 0, 0, 3.0f,
         "W1-2@1,1:春风吹过\rW1(False,True,4.00)@2,1:一二三四\rW2@2,1:甲乙丙丁\rW3(False,True,4.00)@2,1:子丑寅卯\r"
         "W2-3@3,1:天地玄黄"},
        {"after the second verse by delta", 2, 0, 1, 1.0f,
         "W1-2@1,1:春风吹过\rW1@2,1:一二三四\rW2(False,True,3.00)@2,1:甲乙丙丁\rW3(False,True,5.00)@2,1:子丑寅卯\r"
         "W2-3@3,1:天地玄黄"},
        {"automatic rows from the second verse", 3, 0, 1, 2.3f,
         "W1-2@1,1:春风吹过\rW1@2,1:一二三四\rW2(False,True,3.30)@2,1:甲乙丙丁\rW3(False,True,4.30)@2,1:子丑寅卯\r"
         "W2-3@3,1:天地玄黄"},
        {"only a compound line on the line", 2, 1, 1, 1.0f, ""},
        {"a number no line has", 0, 0, 5, 1.0f, ""},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TZvk4ABCTextReplaceItems Items;
        bool bDone = false;
        switch (C.Kind)
        {
        case 0:
        case 1:
            // Kinds 0 and 1 share one call and differ in the set flag alone.
            bDone = D->CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(C.Line, C.Number, C.Value,
                                                                                       C.Kind == 1, Items);
            break;
        case 2:
            bDone = D->CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine(C.Line, C.Number, C.Value, Items);
            break;
        default:
            bDone = D->CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(C.Line, C.Number, C.Value,
                                                                                             Items);
        }
        EXPECT_EQ(WordsWritten(D, bDone, Items), ExpectedWords(C.Result));
    }
}

TEST(LyricVerseRows, SameNumberTakesEveryLineOfTheNumberOnTheLayoutLine)
{
    // Two lines of the first verse meet the first layout line; the second starts in its middle.
    const TEditDoc D = WordsDoc({QStringLiteral("W1@1,1:一二"), QStringLiteral("W1@2,1:三四五六七")});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(0, 0, 1.0f, false, Items));
    // The second verse line has five lyrics from @2,1: four fill measure 2 and the fifth falls on
    // the next layout line, so it gets a plain prefix at @3,1 and keeps its row.
    EXPECT_EQ(WordsOf(D.Applied(Items)),
              QStringLiteral("W1(False,True,2.00)@1,1:一二\rW1(False,True,2.00)@2,1:三四五六\rW1@3,1: 七"));
}

TEST(LyricVerseRows, AutomaticSpacingFromALyric)
{
    const TEditDoc D = WordsDoc({QStringLiteral("W1@1,1:一二三四"), QStringLiteral("W2@1,1:甲乙丙丁"),
                                 QStringLiteral("W3@1,1:子丑寅卯")});
    struct TCase
    {
        const char* Name;
        int Verse;
        // Has no effect when bDefault is true: the first case passes 0.0 and still starts at 2.3.
        float From;
        bool bDefault;
        const char* Result;
    };
    // The following verse goes one row below the start, so a start of 1.5 gives 1.5 and 2.5,
    // written as 2.50 and 3.50. The first verse has nothing above it to be spaced from, and the
    // call is refused.
    const TCase Cases[] = {
        {"the second verse starts at 2.3", 1, 0.0f, true,
         "W1@1,1:一二三四\rW2(False,True,3.30)@1,1:甲乙丙丁\rW3(False,True,4.30)@1,1:子丑寅卯"},
        {"a given start", 1, 1.5f, false,
         "W1@1,1:一二三四\rW2(False,True,2.50)@1,1:甲乙丙丁\rW3(False,True,3.50)@1,1:子丑寅卯"},
        {"from the first verse nothing", 0, 0.0f, true, ""},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TZvk4ABCTextReplaceItems Items;
        // The second lyric is passed, yet the expected prefixes stand at @1,1: the lyric serves to
        // find the verse number and layout line, and its own position does not split the run.
        const bool bDone = D->CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(
            LyricAt(D, C.Verse, 1), C.From, C.bDefault, Items);
        EXPECT_EQ(WordsWritten(D, bDone, Items), ExpectedWords(C.Result));
    }
}

TEST(LyricVerseRows, AutomaticSpacingOfTheThirdVerseLooksAtTheLyricAbove)
{
    struct TCase
    {
        const char* Name;
        QStringList Words;
        const char* Result;
    };
    // The default start depends on where the verse above stands. With W2 on its usual row, or with
    // no lyric above, the third verse goes to 3.3. With W2 at 2.3 (text 3.30) it goes to 4.6,
    // written as 5.60. Its own former row, 4.30 in the text, plays no part.
    const TCase Cases[] = {
        {"the second verse on its own row: 3.3",
         {QStringLiteral("W1@1,1:一二三四"), QStringLiteral("W2@1,1:甲乙丙丁"), QStringLiteral("W3@1,1:子丑寅卯")},
         "W1@1,1:一二三四\rW2@1,1:甲乙丙丁\rW3(False,True,4.30)@1,1:子丑寅卯"},
        {"the second verse moved down: 4.6",
         {QStringLiteral("W1@1,1:一二三四"), QStringLiteral("W2(False,True,3.30)@1,1:甲乙丙丁"),
          QStringLiteral("W3(False,True,4.30)@1,1:子丑寅卯")},
         "W1@1,1:一二三四\rW2(False,True,3.30)@1,1:甲乙丙丁\rW3(False,True,5.60)@1,1:子丑寅卯"},
        {"no lyric above: 3.3", {QStringLiteral("W3@1,1:子丑寅卯")}, "W3(False,True,4.30)@1,1:子丑寅卯"},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const TEditDoc D = WordsDoc(C.Words);
        // The verse under test is the last words line in each case; in the case with W3 alone its
        // buffer index is 0 although its number is 3.
        const int Verse = int(C.Words.size()) - 1;
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(
            LyricAt(D, Verse, 1), 0.0f, true, Items));
        EXPECT_EQ(WordsOf(D.Applied(Items)), QString::fromUtf8(C.Result));
    }
}

TEST(LyricVerseRows, MovesFromALyricNeedASingleNumber)
{
    TEditDoc D = WordsDoc(cCompoundWords);
    TZvk4ABCTextReplaceItems Items;
    // From the compound line nothing moves, from its own second verse the later ones do.
    EXPECT_FALSE(D->CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric(LyricAt(D, 0, 0), 1.0f, Items));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_FALSE(D->CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(LyricAt(D, 0, 0),
                                                                                                    0.0f, true, Items));
    // Buffer 2 is the W2 line of its own starting at measure 2, not the compound line that also
    // carries verse 2.
    D->Highlight_SetToAttach(LyricAt(D, 2, 0));
    // W2 goes from row 1 to 0.5 and W3 from 3 to 2.5, so the distance between them is kept.
    ASSERT_TRUE(D->CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(-0.5f, Items));
    EXPECT_EQ(WordsOf(D.Applied(Items)),
              QStringLiteral("W1-2@1,1:春风吹过\rW1@2,1:一二三四\rW2(False,True,1.50)@2,1:甲乙丙丁\r"
                             "W3(False,True,3.50)@2,1:子丑寅卯\rW2-3@3,1:天地玄黄"));
    // This form takes no start value and uses the automatic one, 2.3 for the second verse. It
    // begins from the unchanged document, not from the rows of the move above.
    ASSERT_TRUE(D->CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(Items));
    EXPECT_EQ(WordsOf(D.Applied(Items)),
              QStringLiteral("W1-2@1,1:春风吹过\rW1@2,1:一二三四\rW2(False,True,3.30)@2,1:甲乙丙丁\r"
                             "W3(False,True,4.30)@2,1:子丑寅卯\rW2-3@3,1:天地玄黄"));
}

// --- dragging ----------------------------------------------------------------------------------------

TEST(LyricVerseRows, DragRoundsToTheStep)
{
    const TEditDoc D = WordsDoc({QStringLiteral("W1(False,True,2.00)@1,1:一二三四五")});
    // Height of one row in the units of a drag, used to turn the fractions of a row in the cases
    // into distances.
    const float Row = DocOptions_Current().GetLyricTextLineTotalSpacing();
    // With a zero height each drag distance would be zero and the cases would no longer test the
    // rounding.
    ASSERT_GT(Row, 0.0f);
    struct TCase
    {
        const char* Name;
        int Pos;
        float Rows;
        // The step is a tenth of a row when true, half a row when false.
        bool bFine;
        const char* Result;
    };
    // The verse starts at row 1, text 2.00. Coarse, 0.24 rounds to 0, 0.3 to 0.5 and -0.74 to
    // -0.5; fine, 0.26 rounds to 0.3 and -0.04 to 0. A drag that rounds to nothing still succeeds
    // and writes the same prefix, so callers cannot take success to mean that the text changed. A
    // drag from a middle lyric leaves the lyrics before it on their row.
    const TCase Cases[] = {
        {"under a quarter row, coarse: the prefix rewritten as it was", 0, 0.24f, false,
         "W1(False,True,2.00)@1,1:一二三四五"},
        {"a third of a row, coarse: half a row", 0, 0.3f, false, "W1(False,True,2.50)@1,1:一二三四五"},
        {"upward, coarse", 0, -0.74f, false, "W1(False,True,1.50)@1,1:一二三四五"},
        {"fine: a tenth", 0, 0.26f, true, "W1(False,True,2.30)@1,1:一二三四五"},
        {"fine, upward", 0, -0.04f, true, "W1(False,True,2.00)@1,1:一二三四五"},
        {"from a middle lyric on", 2, 1.0f, false, "W1(False,True,2.00)@1,1:一二\rW1(False,True,3.00)@1,3: 三四五"},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TZvk4ABCTextReplaceItems Items;
        // The drag also carries a horizontal part of 3.0, which must not affect the result.
        ASSERT_TRUE(D->DragForChangeLyricVertPos_CanChangeLyricVertPos(LyricAt(D, 0, C.Pos),
                                                                       TGPPointF(3.0f, C.Rows * Row), C.bFine, Items));
        EXPECT_EQ(WordsOf(D.Applied(Items)), QString::fromUtf8(C.Result));
    }
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(D->DragForChangeLyricVertPos_CanChangeLyricVertPos(-1, TGPPointF(0.0f, Row), false, Items));
    EXPECT_TRUE(Items.isEmpty());
}

// The rectangle tests need a document with a score panel attached: without one the drag rectangle
// comes back empty, as the end of the test below shows.
class TPanelWordsDoc : public TPanelEditDoc
{
public:
    explicit TPanelWordsDoc(const QStringList& AWords) : TPanelEditDoc(WordsDoc(AWords)) {}
};

TRect DeviceRectOfLyric(const TPanelWordsDoc& P, int ALyric)
{
    // The index has to be set to the attach kind, because a lyric's attach index and a note's
    // basic index are separate numberings.
    TrecZvk4SymbolBufferIndex Index;
    Index.InitializeToAttach(ALyric);
    return P.D()->GetDeviceRectOfSymbol(Index);
}

TEST(LyricVerseRows, DragRectCoversTheRunOnItsLine)
{
    TPanelWordsDoc P({QStringLiteral("W1@1,1:一二三四五六七八九十")});
    const TEditDoc& D = P.D();
    // From the third lyric to the eighth, the last on the first line.
    const TRect R = D->DragForChangeLyricVertPos_GetSymbolRect(LyricAt(D, 0, 2));
    const TRect First = DeviceRectOfLyric(P, LyricAt(D, 0, 2));
    const TRect Last = DeviceRectOfLyric(P, LyricAt(D, 0, 7));
    // Empty rectangles would let the comparisons below pass without proving anything, so both
    // lyrics must really have a size.
    ASSERT_GT(First.Width(), 0);
    ASSERT_GT(Last.Width(), 0);
    // One device unit of tolerance leaves room for rounding to whole units.
    EXPECT_NEAR(R.Left, First.Left, 1);
    EXPECT_NEAR(R.Right, Last.Right, 1);
    // The expected height is the union of the end lyrics, since two characters need not have the
    // same top and bottom.
    EXPECT_NEAR(R.Top, std::min(First.Top, Last.Top), 1);
    EXPECT_NEAR(R.Bottom, std::max(First.Bottom, Last.Bottom), 1);
    // The second line's lyric is not in it.
    const TRect Next = DeviceRectOfLyric(P, LyricAt(D, 0, 8));
    EXPECT_GT(Next.Top, R.Bottom);

    EXPECT_EQ(D->DragForChangeLyricVertPos_GetSymbolRect(-1), TRect());
    // Taken away for one call to show the result without a panel, then put back so that the
    // fixture ends as it was built. The check between is non-fatal, so the pointer is restored
    // even when it fails.
    D->ScorePanel = nullptr;
    EXPECT_EQ(D->DragForChangeLyricVertPos_GetSymbolRect(LyricAt(D, 0, 2)), TRect());
    D->ScorePanel = &P.G;
}

// --- the verse dialog's preview ---------------------------------------------------------------------

TEST(LyricVersePreview, TextFromANote)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        // Basic index of the first symbol, counting notes, barlines and line breaks alike.
        int From;
        bool bTwoLines;
        const char* Result;
    };
    // In the standard voice index 2 is the note 3, index 10 the first line's break and index 13
    // the note 6 of the second line. Line breaks are left out of the result, while barlines stay,
    // the closing one included. Asking for two lines on the last line gives that line alone, and a
    // line holding nothing but its break does not count as the second. Locked widths such as
    // {C:1.500} come back as {C:0}.
    const TCase Cases[] = {
        {"to the end of the line", cVoice, 2, false, "3 4 | 5 6 7 1' |"},
        {"and the next line", cVoice, 2, true, "3 4 | 5 6 7 1' | 1' 7 6 5 | 4 3 2 1 |]"},
        {"the last line alone", cVoice, 13, true, "6 5 | 4 3 2 1 |]"},
        {"locked spacing unlocked",
         {QStringLiteral("1{C:1.500} 2 3 4 |{C:0.80} $"), QStringLiteral("5 6{C:2} 7 1' |] $")}, 0, true,
         "1{C:0} 2 3 4 |{C:0} 5 6{C:0} 7 1' |]"},
        {"a text line break is a blank", {QStringLiteral("1 2\r3 4 | $"), QStringLiteral("5 6 7 1' |] $")}, 0, false,
         "1 2 3 4 |"},
        {"an empty line between is passed", {QStringLiteral("1 2 3 4 | $"), QStringLiteral("$"),
                                             QStringLiteral("5 6 7 1' |] $")}, 0, true, "1 2 3 4 | 5 6 7 1' |]"},
        {"the line's break itself", cVoice, 10, false, ""},
        {"no such symbol", cVoice, 99, false, ""},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const TEditDoc D = WordsDoc({}, C.Voice);
        EXPECT_EQ(D->LyricVersePreview_GetABCText_FromBasicIndex(C.From, C.bTwoLines), QString::fromUtf8(C.Result));
    }
}

TEST(LyricVersePreview, MultiPartLinesGiveOneLine)
{
    const TEditDoc D = TEditDoc::FromText(
        DocText({QStringLiteral("1 2 3 | $"), QStringLiteral("5 6 7 | $"), QStringLiteral("1' 2' 3' |] $")}, {},
                QStringLiteral("Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 22.1, []")));
    // Both checks are preconditions: the brace must have joined the first two lines into one
    // system and left the third outside, or the results below would not show the multi-part rule.
    ASSERT_TRUE(D->System_IsMultiParts_FromLineIndex(0));
    ASSERT_FALSE(D->System_IsMultiParts_FromLineIndex(2));
    EXPECT_EQ(D->LyricVersePreview_GetABCText_FromBasicIndex(0, true), QStringLiteral("1 2 3 |"));
    // The next line is in the system.
    EXPECT_EQ(D->LyricVersePreview_GetABCText_FromBasicIndex(1, true), QStringLiteral("2 3 |"));
}

TEST(LyricVersePreview, FromALocationStartsAtTheFullBeat)
{
    // The underscore halves a note, so 2_ and 3_ share the second beat and the first measure still
    // adds up to four beats.
    const TEditDoc D = WordsDoc({}, {QStringLiteral("1 2_ 3_ 4 5 | 6 7 1' 2' | $"), QStringLiteral("3' 4' 5' 6' |] $")});
    struct TCase
    {
        const char* Name;
        const char* Location;
        // Offset is how many symbols the text starts before the located note. BeatPos tells where
        // in the measure it starts: 0 at the beginning, 2 one quarter note later.
        int Offset, BeatPos;
        const char* Result;
    };
    // @1,3 is the second half of a beat, so the text goes back one symbol to 2_ and Offset is 1.
    // @@6 counts symbols from one, and the sixth is the barline, so the text starts at the note
    // after it.
    const TCase Cases[] = {
        {"an off-beat note: back to its beat", "@1,3", 1, 2, "2_ 3_ 4 5 | 6 7 1' 2' |"},
        {"a note on the beat", "@2,2", 0, 2, "7 1' 2' |"},
        {"a barline: the next note", "@@6", 0, 0, "6 7 1' 2' |"},
        {"no such note", "@9,1", 0, 0, ""},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TrecZvk4HorzLocation Loc;
        int End = -1;
        const QString Text = QString::fromUtf8(C.Location);
        // Even @9,1 must parse, so that its empty result comes from the preview and not from a
        // failed parse.
        ASSERT_TRUE(ABC_ParseHorzLocation(Text, TQXRange::Create(0, int(Text.size())), Loc, End));
        // Values no case expects, so the checks below fail if the call leaves an output unwritten,
        // also when it finds no note.
        int Offset = -9, BeatPos = -9;
        TrecZvk4Meter Meter;
        EXPECT_EQ(D->LyricVersePreview_GetABCText_FromHorzLocation(Loc, false, Offset, Meter, BeatPos),
                  QString::fromUtf8(C.Result));
        EXPECT_EQ(Offset, C.Offset);
        EXPECT_EQ(BeatPos, C.BeatPos);
    }
    int Offset = -9, BeatPos = -9;
    TrecZvk4Meter Meter;
    TrecZvk4HorzLocation None;
    // Unlike @9,1, which is well formed but matches no note, this location is invalid from the
    // start; Offset must still be reset to 0.
    None.SetToInvalid();
    EXPECT_EQ(D->LyricVersePreview_GetABCText_FromHorzLocation(None, true, Offset, Meter, BeatPos), QString());
    EXPECT_EQ(Offset, 0);
}

} // namespace
