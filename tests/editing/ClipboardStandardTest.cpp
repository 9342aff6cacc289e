// Copy, cut and paste of basic symbols over the model's standard clipboard record: the text a
// paste writes, with the attachments and verses that travel with the notes, and what the
// record holds after copies that succeed or fail.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4ClipBoardData_StandardMode.h"
#include "foundation/TrecZvk4References.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The verse lines are spliced in right after the .Words heading, each ended by \r, so A and B give
// .Words\rA\rB\r. If MakeText's heading were written differently, replace would find nothing and
// the verses would be dropped without an error.
QString Doc(const QStringList& AVoice, const QStringList& AAttachments = {}, const QStringList& AWords = {})
{
    QString Text = TEditDoc::MakeText(AVoice, AAttachments, {});
    if (!AWords.isEmpty())
        Text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + AWords.join(QLatin1Char('\r')) +
                                                     QLatin1Char('\r'));
    return Text;
}

// Attachment lines count symbols from one, while the tests count from zero, hence the added 1:
// TextItem(1, "a") gives Text@@2 and belongs to the second symbol.
QString TextItem(int ABasicIndex, const char* AText)
{
    return QStringLiteral("Text@@%1(0.00,-2.50) = AttachText1, %2, {}, [], $FF000000, True, False, DrawOrderNormal")
        .arg(ABasicIndex + 1)
        .arg(QLatin1String(AText));
}

// A reference into the model, not a copy. A paste reads this same record, so an edit can fill it
// directly in place of a copy.
TrecZvk4ClipBoardData_StandardMode& Record(TEditDoc& D)
{
    return D->InternalStatus.ClipBoardData_StandardMode;
}

// The compiled text reads whole: every voice piece, arc mark, attachment line and item.
void ExpectReadable(const TEditDoc& A)
{
    // The clean-up call tells by its result whether an attachment had to go; the items it gathers
    // are not applied here.
    EXPECT_TRUE(A.VoiceIsClean());
    EXPECT_EQ(A.HalfArcCount(), 0);
    EXPECT_EQ(A.Doc->GetInvalidLinesCount(), 0);
    TZvk4ABCTextReplaceItems Dangling;
    EXPECT_FALSE(A->Attachments_CleanUpInvalidSectionItem(Dangling)) << "an attachment names no symbol";
}

using TEdit = std::function<bool(TEditDoc&, TZvk4ABCTextReplaceItems&)>;

// The range copied (with verses when asked) and pasted at APos.
TEdit CopyTo(int AFirst, int ALast, int APos, bool bLyrics = false)
{
    // The range takes in both ends and counts barlines as symbols, and the copy goes in before the
    // symbol at APos: CopyTo(0, 2, 3) puts three symbols before symbol 3. The arguments are
    // captured by value because the lambda runs after this function has returned.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    { return D->_CopyBasicIndexRangeToPos(TQXRange::Create2(AFirst, ALast), APos, bLyrics, Items); };
}

// The range copied from the selection, then pasted at the caret, which stands right of ACaret.
TEdit CopyAndPasteAtCaret(int AFirst, int ALast, int ACaret, bool bLyrics = false)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    {
        TrecZvk4Selection S;
        S.InitializeFromBasicIndexRange(TQXRange::Create2(AFirst, ALast));
        D->Selection_Set(S);
        if (!D->ClipBoard_StandardMode_CanCopy(bLyrics, S))
            return false;
        // A paste is refused while a selection stands, so the selection is dropped before the
        // caret is placed. With the caret right of symbol 7 and two symbols copied, they land at 8
        // and 9, and the caret ends right of 9.
        D->Selection_Set(TrecZvk4Selection());
        D->InternalStatus.Selection.InitializeToEmpty(ACaret, true);
        TrecZvk4Selection After;
        if (!D->ClipBoard_StandardMode_CanPaste(bLyrics, Items, After))
            return false;
        const int Count = Record(D).BasicSymbolCount;
        EXPECT_TRUE(After.IsEmpty());
        EXPECT_EQ(After.GetCaretLeftPos(), ACaret + Count) << "the caret stands after the pasted symbols";
        return true;
    };
}

// The range's record written to a stream and read by another model, which pastes it at APos.
TEdit FromAnotherInstance(int AFirst, int ALast, int APos, bool bLyrics = false)
{
    // One model plays both sides: the record is extracted into a local, and just its bytes reach
    // the model's own record.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    {
        TrecZvk4ClipBoardData_StandardMode Sent;
        D->_ExtractClipBoardDataFromBasicIndexRange(TQXRange::Create2(AFirst, ALast), bLyrics, Sent);
        const QByteArray Bytes = Sent.ToMemeoryStream();
        TrecZvk4ClipBoardData_StandardMode& Received = Record(D);
        EXPECT_TRUE(Received.FromMemeoryStream(Bytes.constData(), Bytes.size()));
        // The note count is 0 after reading, though the range holds notes. The paste must still
        // move later verses correctly, and the table expects the same W1@1,6 line as for a direct
        // copy.
        EXPECT_EQ(Received.NoteCount, 0);
        int Count = 0;
        const bool bOk = D->ClipBoard_StandardMode_CanPaste_FromBasicIndex(APos, bLyrics, Count, Items);
        EXPECT_EQ(Count, Sent.BasicSymbolCount);
        return bOk;
    };
}

// ACopied is the voice text expected in the record. It is compared inside the edit because the
// table's loop looks at the document text and not at the record.
TEdit Cut(int AFirst, int ALast, const char* ACopied)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    {
        TrecZvk4Selection S;
        S.InitializeFromBasicIndexRange(TQXRange::Create2(AFirst, ALast));
        D->Selection_Set(S);
        TrecZvk4Selection After;
        const bool bOk = D->ClipBoard_StandardMode_CanCut(false, Items, After);
        EXPECT_EQ(Record(D).ABCText_VoiceSection, QString::fromUtf8(ACopied));
        EXPECT_TRUE(After.IsEmpty());
        return bOk;
    };
}

// The voice text taken as the record, pasted at APos.
TEdit FromText(const char* AText, int APos)
{
    // The text itself becomes the record, with no range or selection, so it can hold symbols the
    // document lacks, such as the || in the table.
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    {
        D->CopyToInternalClipboard_FromABCText(QString::fromUtf8(AText));
        int Count = 0;
        return D->ClipBoard_StandardMode_CanPaste_FromBasicIndex(APos, false, Count, Items);
    };
}

// In the table 1 2 goes in before symbol 1 and the verse 甲乙丙 becomes 甲//乙丙: the two slashes stand
// for the two pasted notes, so 乙 and 丙 stay on their old notes 2 and 3.
TEdit ForConversion(int AFirst, int ALast, int APos)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    {
        D->_ExtractClipBoardDataFromBasicIndexRange(TQXRange::Create2(AFirst, ALast), true, Record(D));
        return D->ClipBoard_StandardMode_CanPaste_FromBasicIndex_ForConvertBranchToMain(APos, Items);
    };
}

struct TSection
{
    // The default arguments let a case give the voice alone: {{Slur}} is a section whose voice has
    // one line.
    TSection(const QStringList& AVoice, const QStringList& AAttachments = {}, const QStringList& AWords = {})
        : Voice(AVoice), Attachments(AAttachments), Words(AWords)
    {
    }
    QStringList Voice;
    QStringList Attachments;
    QStringList Words;
};

// Out is built into a whole score text by the same Doc call as In, so the comparison covers the
// order of attachment lines too: those that come with a copy are expected after the ones already
// there.
struct TCase
{
    const char* Name;
    TSection In;
    TEdit Edit;
    TSection Out;
};

TEST(ClipboardStandardTest, PastedText)
{
    // 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1 9:$
    const QString Bars = QStringLiteral("1 2 3 4 | 5 6 7 1 $");
    // 0:1 1:(2 2:3 3:4) 4:5 5:$
    const QString Slur = QStringLiteral("1 (2 3 4) 5 $");
    // 0:1 1:2 2:3 3:| 4:4 5:5 6:6 7:$
    const QString Verses = QStringLiteral("1 2 3 | 4 5 6 $");
    // In the slur cases a mark whose partner lies outside the range is dropped from the copy,
    // while the original keeps both. A copied $ splits the line it is pasted into: 2 $ 3 put
    // before 1 2 $ gives 2 $ and 3 1 2 $. Position 10 is one past the last of the ten symbols and
    // still a valid place; the two notes get a line of their own with a closing $.
    const TCase Cases[] = {
        {"a slur's end inside the range loses its mark", {{Slur}}, CopyTo(2, 4, 0),
         {{QStringLiteral("3 4 5 1 (2 3 4) 5 $")}}},
        {"a slur's start inside the range loses its mark", {{Slur}}, CopyTo(0, 1, 5),
         {{QStringLiteral("1 (2 3 4) 5 1 2 $")}}},
        {"a slur wholly inside is copied whole", {{Slur}}, CopyTo(1, 3, 4),
         {{QStringLiteral("1 (2 3 4) (2 3 4) 5 $")}}},
        {"at the caret", {{Bars}}, CopyAndPasteAtCaret(5, 6, 7), {{QStringLiteral("1 2 3 4 | 5 6 7 5 6 1 $")}}},
        // The text on note 2 goes with the copy to the copy's second note; the text on 5
        // moves on by the three pasted symbols.
        {"an attached text lands on the same note of the copy",
         {{Bars}, {TextItem(1, "a"), TextItem(5, "b")}},
         CopyTo(0, 2, 3),
         {{QStringLiteral("1 2 3 1 2 3 4 | 5 6 7 1 $")}, {TextItem(1, "a"), TextItem(8, "b"), TextItem(4, "a")}}},
        {"a return inside the range", {{QStringLiteral("1 2 $"), QStringLiteral("3 4 $")}}, CopyTo(1, 3, 0),
         {{QStringLiteral("2 $"), QStringLiteral("3 1 2 $"), QStringLiteral("3 4 $")}}},
        {"at the document end", {{Bars}}, CopyTo(0, 1, 10),
         {{Bars, QStringLiteral(" 1 2 $ ")}}},
        // The later verse line keeps its notes: it moves by the two notes pasted before it.
        {"the lyric lock counts the pasted notes",
         {{Verses}, {}, {QStringLiteral("W1@2,1:甲乙丙")}},
         CopyTo(0, 1, 0),
         {{QStringLiteral("1 2 1 2 3 | 4 5 6 $")}, {}, {QStringLiteral("W1@1,6:甲乙丙")}}},
        {"a record from another instance pastes the same",
         {{Verses}, {TextItem(1, "a")}, {QStringLiteral("W1@2,1:甲乙丙")}},
         FromAnotherInstance(0, 1, 0),
         {{QStringLiteral("1 2 1 2 3 | 4 5 6 $")}, {TextItem(3, "a"), TextItem(1, "a")},
          {QStringLiteral("W1@1,6:甲乙丙")}}},
        // Only the verse the range holds whole is copied; its prefix names the copy's first note.
        {"a whole verse pasted with the notes",
         {{Verses}, {}, {QStringLiteral("W1@@1:甲乙丙"), QStringLiteral("W2@@3:子丑寅")}},
         CopyTo(0, 2, 4, true),
         {{QStringLiteral("1 2 3 | 1 2 3 4 5 6 $")},
          {},
          {QStringLiteral("W1@@1:甲乙丙"), QStringLiteral("W2@@3:子丑寅"), QStringLiteral("W1@@5:甲乙丙")}}},
        {"a whole verse from another instance",
         {{Verses}, {}, {QStringLiteral("W1@@5:甲乙丙")}},
         FromAnotherInstance(4, 6, 0, true),
         {{QStringLiteral("4 5 6 1 2 3 | 4 5 6 $")},
          {},
          {QStringLiteral("W1@1,7:甲乙丙"), QStringLiteral("W1@@1:甲乙丙")}}},
        {"a verse from another score into one without verses",
         {{Bars}},
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
         {
             const TEditDoc Source =
                 TEditDoc::FromText(Doc({QStringLiteral("5 6 $")}, {}, {QStringLiteral("W2@1,1:子丑")}));
             TrecZvk4ClipBoardData_StandardMode Sent;
             // This constructor takes a start and a count, unlike Create2: (0, 2) is the symbols 5
             // and 6 without the $. Pasted at 5, the verse gets the prefix @@6, one more than its
             // first note's index.
             Source->_ExtractClipBoardDataFromBasicIndexRange(TQXRange(0, 2), true, Sent);
             const QByteArray Bytes = Sent.ToMemeoryStream();
             EXPECT_TRUE(Record(D).FromMemeoryStream(Bytes.constData(), Bytes.size()));
             int Count = 0;
             return D->ClipBoard_StandardMode_CanPaste_FromBasicIndex(5, true, Count, Items);
         },
         {{QStringLiteral("1 2 3 4 | 5 6 5 6 7 1 $")}, {}, {QStringLiteral("W2@@6:子丑")}}},
        {"verses copied but not pasted",
         {{Verses}, {}, {QStringLiteral("W1@@1:甲乙丙")}},
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
         {
             D->_ExtractClipBoardDataFromBasicIndexRange(TQXRange::Create2(0, 2), true, Record(D));
             // The record does hold the verse, so it is the false passed to the paste that keeps
             // it out of the result.
             EXPECT_EQ(Record(D).LyricsInfoArray.size(), 1);
             int Count = 0;
             return D->ClipBoard_StandardMode_CanPaste_FromBasicIndex(4, false, Count, Items);
         },
         {{QStringLiteral("1 2 3 | 1 2 3 4 5 6 $")}, {}, {QStringLiteral("W1@@1:甲乙丙")}}},
        // The conversion pastes the notes alone and keeps every verse line on its notes.
        {"for a temporary voice's conversion",
         {{Verses}, {TextItem(1, "a")}, {QStringLiteral("W1@@1:甲乙丙")}},
         ForConversion(0, 1, 1),
         {{QStringLiteral("1 1 2 2 3 | 4 5 6 $")}, {TextItem(3, "a")}, {QStringLiteral("W1@@1:甲//乙丙")}}},
        // The slur that starts in the cut loses its end mark outside it.
        {"cut", {{Slur}}, Cut(0, 1, "1 2"), {{QStringLiteral("3 4 5 $")}}},
        {"a text as the record", {{Bars}}, FromText("1 (2 3)", 4), {{QStringLiteral("1 2 3 4 1 (2 3) | 5 6 7 1 $")}}},
        {"a text of a barline alone", {{Bars}}, FromText("||", 4), {{QStringLiteral("1 2 3 4 || | 5 6 7 1 $")}}},
    };
    // Checking the input first keeps a badly written case from being taken for a failure of the
    // edit. ASSERT_TRUE ends the whole test, so the cases after a refused edit are not run, while
    // a mismatch in the text lets the loop go on.
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D = TEditDoc::FromText(Doc(c.In.Voice, c.In.Attachments, c.In.Words));
        ExpectReadable(D);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(c.Edit(D, Items));
        EXPECT_EQ(D.Applied(Items), Doc(c.Out.Voice, c.Out.Attachments, c.Out.Words));
        ExpectReadable(D.AppliedDoc(Items));
    }
}

// PastedText compares the written text; this test asks the recompiled model which notes the
// attachments landed on.
TEST(ClipboardStandardTest, PastedCopyKeepsItsAttachmentsAndVerses)
{
    // The copy of notes 0..2 pasted before note 4: its text on the copy's second note, its
    // verse on the copy's notes.
    TEditDoc D = TEditDoc::FromText(Doc({QStringLiteral("1 2 3 | 4 5 6 $")}, {TextItem(1, "a")},
                                        {QStringLiteral("W1@@1:甲乙丙")}));
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->_CopyBasicIndexRangeToPos(TQXRange::Create2(0, 2), 4, true, Items));
    const TEditDoc A = D.AppliedDoc(Items);
    QStringList Texts;
    QStringList Lyrics;
    // A verse line shows up as one attachment per syllable, so the two verses of three syllables
    // give six entries.
    for (int a = 0; a < A->Attach_GetCount(); ++a)
    {
        const int Note = A->Attach_GetBasicIndex(a);
        // Index and symbol text together tell the copy from the original: 1:2 is the old note 2,
        // and 5:2 is the copied one, at paste position 4 plus its offset 1.
        const QString At = QStringLiteral("%1:%2").arg(Note).arg(A->GetABCTextFromBasicIndex(Note, false));
        if (A->Attach_IsAttachText(a))
            Texts.append(At);
        else if (A->Attach_IsLyric(a))
            Lyrics.append(At + A->Lyric_GetPureLyricData(a).Text);
    }
    // Sorting makes the comparison independent of the order in which the model lists its
    // attachments.
    Texts.sort();
    Lyrics.sort();
    EXPECT_EQ(Texts, QStringList({"1:2", "5:2"}));
    EXPECT_EQ(Lyrics, QStringList({"0:1甲", "1:2乙", "2:3丙", "4:1甲", "5:2乙", "6:3丙"}));
}

TEST(ClipboardStandardTest, RefusedEdits)
{
    // The record is filled first, so that the standing selection is the reason left for the
    // refusal.
    const TEdit PasteWithSelection = [](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    {
        D->CopyToInternalClipboard_FromABCText(QStringLiteral("1 2"));
        D->Selection_SetFromBasicIndexRange(TQXRange::Create2(0, 1));
        TrecZvk4Selection After;
        return D->ClipBoard_StandardMode_CanPaste(false, Items, After);
    };
    const TEdit PasteEmpty = [](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    {
        TrecZvk4Selection After;
        return D->ClipBoard_StandardMode_CanPaste(false, Items, After);
    };
    // The calls are joined by ||, so one accepted place is enough to fail the test. A place equal
    // to the symbol count is the document end and valid, so the bound is tried one further: 8 for
    // the seven symbols of the score below.
    const TEdit PasteOutside = [](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    {
        D->CopyToInternalClipboard_FromABCText(QStringLiteral("1 2"));
        int Count = 0;
        return D->ClipBoard_StandardMode_CanPaste_FromBasicIndex(D->Basic_GetCount() + 1, false, Count, Items) ||
               D->ClipBoard_StandardMode_CanPaste_FromBasicIndex(-1, false, Count, Items) ||
               D->ClipBoard_StandardMode_CanPaste_FromBasicIndex_ForConvertBranchToMain(-1, Items);
    };
    // The range begins on the barline at 3 and runs past the last symbol, 6. It must be refused
    // whole, not shortened to the symbols that exist.
    const TEdit CopyBadRange = [](TEditDoc& D, TZvk4ABCTextReplaceItems& Items)
    { return D->_CopyBasicIndexRangeToPos(TQXRange::Create2(3, 40), 0, false, Items); };
    const struct
    {
        const char* Name;
        TEdit Edit;
    } Cases[] = {
        {"paste over a selection", PasteWithSelection},
        {"paste of an empty record", PasteEmpty},
        {"paste outside the symbols", PasteOutside},
        {"copy of a range beyond the symbols", CopyBadRange},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D({QStringLiteral("1 2 3 | 4 5 $")});
        TZvk4ABCTextReplaceItems Items;
        EXPECT_FALSE(c.Edit(D, Items));
        // A refusal must leave no items behind, or a caller applying them would change the score.
        EXPECT_TRUE(Items.isEmpty());
    }
}

TEST(ClipboardStandardTest, FailedCopiesKeepTheRecord)
{
    const QString Kept = QStringLiteral("5 6 7");
    const struct
    {
        const char* Name;
        std::function<bool(TEditDoc&)> Copy;
    } Cases[] = {
        {"copy without a selection",
         [](TEditDoc& D)
         {
             TrecZvk4Selection S;
             return D->ClipBoard_StandardMode_CanCopy(true, S);
         }},
        // The deletion needs no highlight, so nothing is copied either.
        {"cut with a highlight",
         [](TEditDoc& D)
         {
             // The selected range could be cut if it were not for the highlight on symbol 2.
             D->Selection_SetFromBasicIndexRange(TQXRange::Create2(0, 1));
             D->Highlight_SetToBasic(2);
             TZvk4ABCTextReplaceItems Items;
             TrecZvk4Selection S;
             return D->ClipBoard_StandardMode_CanCut(false, Items, S);
         }},
        {"copy of a bad range to a place",
         [](TEditDoc& D)
         {
             TZvk4ABCTextReplaceItems Items;
             return D->_CopyBasicIndexRangeToPos(TQXRange::Create2(-1, 2), 0, false, Items);
         }},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TEditDoc D({QStringLiteral("1 2 3 | 4 5 $")});
        // The record belongs to the model, so it is loaded anew for each case, before the copy
        // that has to fail. Its text and both counts must come through unchanged.
        D->CopyToInternalClipboard_FromABCText(Kept);
        EXPECT_FALSE(c.Copy(D));
        EXPECT_EQ(Record(D).ABCText_VoiceSection, Kept);
        EXPECT_EQ(Record(D).BasicSymbolCount, 3);
        EXPECT_EQ(Record(D).NoteCount, 3);
    }
}

TEST(ClipboardStandardTest, RecordFromText)
{
    // The text 1 2 | 3 has four symbols, three of them notes; in | 2/4 the barline and the meter
    // count as symbols but not as notes.
    const struct
    {
        const char* Text;
        int BasicSymbolCount; // 0: the record is emptied
        int NoteCount;
    } Cases[] = {
        {"1 2 | 3", 4, 3},
        {"| 2/4", 2, 0},
        {"", 0, 0},
        {"   ", 0, 0},
    };
    TEditDoc D({QStringLiteral("1 2 $")});
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        // One model serves all the cases. Loading 7 7 before each text shows that a blank text
        // empties the record: one merely left alone would still hold 7 7.
        D->CopyToInternalClipboard_FromABCText(QStringLiteral("7 7"));
        D->CopyToInternalClipboard_FromABCText(QString::fromUtf8(c.Text));
        const TrecZvk4ClipBoardData_StandardMode& R = Record(D);
        EXPECT_EQ(R.BasicSymbolCount, c.BasicSymbolCount);
        EXPECT_EQ(R.NoteCount, c.NoteCount);
        EXPECT_EQ(R.ABCText_VoiceSection, c.BasicSymbolCount ? QString::fromUtf8(c.Text) : QString());
        EXPECT_TRUE(R.AttachmentsInfoArray.isEmpty());
    }
}

TEST(ClipboardStandardTest, ExtractedRecord)
{
    // 0:1 1:(2 2:3) 3:| 4:4 5:$ ; texts on 1 and 4, one verse on 0..2.
    const TEditDoc D = TEditDoc::FromText(Doc({QStringLiteral("1 (2 3) | 4 $")}, {TextItem(1, "a"), TextItem(4, "b")},
                                              {QStringLiteral("W1@@1:甲乙丙")}));
    // The three extractions share R, so each must replace what the one before it left.
    TrecZvk4ClipBoardData_StandardMode R;
    D->_ExtractClipBoardDataFromBasicIndexRange(TQXRange::Create2(1, 4), true, R);
    EXPECT_EQ(R.BasicSymbolCount, 4);
    EXPECT_EQ(R.NoteCount, 3);
    EXPECT_EQ(R.ABCText_VoiceSection, QStringLiteral("(2 3) | 4"));
    ASSERT_EQ(R.AttachmentsInfoArray.size(), 2);
    // Indices in the record are relative to the start of the range: symbols 1 and 4, less 1, give
    // 0 and 3.
    EXPECT_EQ(R.AttachmentsInfoArray[0].BasicIndex, 0);
    EXPECT_EQ(R.AttachmentsInfoArray[1].BasicIndex, 3);
    EXPECT_TRUE(R.LyricsInfoArray.isEmpty()) << "the verse starts before the range";

    // This range holds the verse from its first syllable to its last, so now it is taken.
    // VerseIndex counts from zero, while the prefix W1 counts from one.
    D->_ExtractClipBoardDataFromBasicIndexRange(TQXRange::Create2(0, 2), true, R);
    ASSERT_EQ(R.LyricsInfoArray.size(), 1);
    EXPECT_EQ(R.LyricsInfoArray[0].VerseIndex, 0);
    EXPECT_EQ(R.LyricsInfoArray[0].StartOffset, 0);
    EXPECT_EQ(R.LyricsInfoArray[0].ABCText, QStringLiteral("W1@@1:甲乙丙"));

    // The range runs to 9 but the last symbol is 5. R still holds the former extraction here and
    // has to be emptied, whereas a refused _CopyBasicIndexRangeToPos leaves the model's record as
    // it was.
    D->_ExtractClipBoardDataFromBasicIndexRange(TQXRange::Create2(2, 9), true, R);
    EXPECT_TRUE(R.IsEmpty());
}

} // namespace
