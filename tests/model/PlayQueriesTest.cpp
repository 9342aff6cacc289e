// What the player asks of a song: the accompaniment passages as played, the note where the
// closing ritardando starts, the rhythm the song starts with, the first note to play and the
// swing test.

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecComplexRhythm.h"
#include "tests/support/AttachmentsDoc.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A document of voice lines (each closed by a line break but the last) and ".Attachments" items.
struct TPlayDoc
{
    // Model is built on a plain pointer to Doc. Members are destroyed in reverse order, so
    // declaring Doc first keeps it alive until Model is gone.
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    // The line break is put between the voice lines only, so the last one ends without it unless
    // its text brings its own.
    explicit TPlayDoc(const QStringList& AVoiceLines, const QStringList& AAttachments = {})
    {
        const QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") +
                             AVoiceLines.join(QStringLiteral(" $\r")) + QStringLiteral("\r\r.Words\r\r.Attachments\r") +
                             AAttachments.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Page\r");
        Doc = std::make_unique<TZvk4ABCBuffer>(Text);
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
    TZvk4SimpleBuffer* operator->() const { return Model.get(); }
};

// A plain attached text on the basic symbol (0-based).
QString TextAt(int ABasicIndex, const QString& AText)
{
    // The text form counts basic symbols from 1: index 8 is written as 9. The number is filled in
    // first, so it can't disturb the place kept for AText.
    return QStringLiteral("Text@@%1(0.00,-2.50) = Default, %2, {}, [], $FF000000, True, False, DrawOrderNormal")
        .arg(ABasicIndex + 1)
        .arg(AText);
}

// Writes both ends inclusively, so symbols 1 to 6 read "1..6"; an empty list gives an empty text.
QString Ranges(const QList<TQXRange>& ARanges)
{
    QStringList s;
    for (const TQXRange& r : ARanges)
        s << QStringLiteral("%1..%2").arg(r.StartIndex).arg(r.GetEndIndex());
    return s.join(QLatin1Char(' '));
}
} // namespace

TEST(PlayQueriesTest, AccompanimentPassagesAsPlayed)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        const char* Want;
    };
    // A second opening bracket inside a passage starts nothing new. A passage still open at the
    // line end runs through the line break, and the next line begins a separate range that ends at
    // its closing bracket, or at the line's end when there is none. That is why the same music
    // gives "1..5 6..7" and not one range 1..7.
    const TCase Cases[] = {
        // 0:1 1:( 2:2 3:( 4:3 5:4 6:) 7:5 8:|
        {"start, start, end: one passage", {"1 ( 2 ( 3 4 ) 5 |]"}, "1..6"},
        // 0:1 1:( 2:2 3:3 4:| 5:$ / 6:4 7:) 8:5 ...
        {"open at the line end: the next line starts with it", {"1 ( 2 3 |", "4 ) 5 6 7 |]"}, "1..5 6..7"},
        {"closed before the line end: the next line starts plain", {"1 ( 2 3 ) |", "4 5 6 7 |]"}, "1..4"},
        {"open to the song's end", {"1 ( 2 3 |", "4 5 6 7 |]"}, "1..5 6..10"},
        // 0:( 1:1 2:) 3:2 4:( 5:3 6:) 7:4 8:|
        {"two passages in a line", {"( 1 ) 2 ( 3 ) 4 |]"}, "0..2 4..6"},
        {"no markers", {"1 2 3 4 |", "5 6 7 1' |]"}, ""},
    };
    for (const TCase& c : Cases)
    {
        TPlayDoc D(c.Voice);
        ASSERT_FALSE(D->BuildFailed()) << c.Name;
        // Leaves an old entry in the list to show that the call replaces the contents instead of
        // adding to them; the case without markers must end up empty.
        D->AccompMarkerRangeArrayForPlay = {TQXRange::Create2(0, 0)};
        D->Song_GetAccompRangeArrayForPlay(0);
        EXPECT_EQ(Ranges(D->AccompMarkerRangeArrayForPlay), QString::fromUtf8(c.Want)) << c.Name;
    }

    // The played passages answer the per-note test; a bad song clears them.
    TPlayDoc D({"1 ( 2 3 |", "4 ) 5 6 7 |]"});
    D->Song_GetAccompRangeArrayForPlay(0);
    // Needs one entry for each basic symbol, 12 here, as the loop indexes it up to
    // Basic_GetCount(). The ranges 1..5 and 6..7 touch, so the answers are true without a gap from
    // 1 to 7.
    const bool Want[] = {false, true, true, true, true, true, true, true, false, false, false, false};
    for (int i = 0; i < D->Basic_GetCount(); ++i)
        EXPECT_EQ(D->Basic_IsAccompForPlay(i), Want[i]) << i;
    // The document has no song 5, so the passages found for song 0 must be gone afterwards.
    D->Song_GetAccompRangeArrayForPlay(5);
    EXPECT_TRUE(D->AccompMarkerRangeArrayForPlay.isEmpty());
}

TEST(PlayQueriesTest, ATemporaryVoiceAcrossTheLineEndTakesTheCarriedPassage)
{
    // Line 0: measures 0..3 (0..19) and its line break 20; line 1: measures 4..7 (21..40), 41.
    // A voice on measure 2 opens an accompaniment that the main voice takes up from measure 3
    // (15) to the line end; a voice at line 1's start either closes it there (a bracket at each
    // end of the line break: the voices play it, nothing is carried) or stands alone.
    const QString Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | $\r"
                                         "1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | $");
    const auto Branch = [](const char* ALocation, const char* AVoice) {
        return QStringLiteral("Branch%1(0.00,-3.00) = False, 4, 4, 0.000, {%2}, {}, {}, [UD], True, SubStyleSmallSize")
            .arg(QString::fromLatin1(ALocation), QString::fromLatin1(AVoice));
    };
    struct TCase
    {
        const char* Name;
        const char* NextLineVoice;
        const char* Want;
    };
    // In both cases the main voice plays from 15 to the line break at 20. Only the voice that
    // opens a bracket of its own lets the passage carry on over the whole second line, 21..41.
    const TCase Cases[] = {
        {"closed by the voice at the next line's start", "1 2 3 4 ) |", "15..20"},
        {"a voice with both brackets", "( 1 2 3 4 ) |", "15..20 21..41"},
    };
    TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    // The option is global, so its old value is kept here for the end of the test. It is on before
    // the documents are built.
    const bool bSaved = Options.bWithAttachBranch;
    Options.bWithAttachBranch = true;
    for (const TCase& c : Cases)
    {
        const TAttachmentsDoc D(Voice, {Branch("@3,1", "( 1 2 3 4 |"), Branch("@6,1", c.NextLineVoice)}, QString(),
                                QStringLiteral("{1=C,4/4}"));
        ASSERT_TRUE(D->AttachBranchWithLeftKuoHaoIsAtLineEnd(0)) << c.Name;
        D->Song_GetAccompRangeArrayForPlay(0);
        EXPECT_EQ(Ranges(D->AccompMarkerRangeArrayForPlay), QString::fromLatin1(c.Want)) << c.Name;
    }
    Options.bWithAttachBranch = bSaved;
}

TEST(PlayQueriesTest, ScanOfOneLineAppendsAndTellsWhetherTheNextLineStartsInAPassage)
{
    // 0:1 1:) 2:2 3:( 4:3 5:| 6:$ / 7:4 ...
    TPlayDoc D({"1 ) 2 ( 3 |", "4 5 6 7 |]"});
    QList<TQXRange> Ranges;
    bool bNext = false;
    // The second argument tells whether the line starts inside a passage. Here it does, so the
    // closing bracket at 1 ends a range begun at 0, and the bracket opened at 3 runs through the
    // line break at 6 and sets bNext.
    ASSERT_TRUE(D->AccompRangeArrayForPlay_ScanLine(0, true, Ranges, bNext));
    EXPECT_EQ(::Ranges(Ranges), QStringLiteral("0..1 3..6"));
    EXPECT_TRUE(bNext);
    ASSERT_TRUE(D->AccompRangeArrayForPlay_ScanLine(1, false, Ranges, bNext));
    EXPECT_EQ(::Ranges(Ranges), QStringLiteral("0..1 3..6"));
    EXPECT_FALSE(bNext);
    // Set to true beforehand to show that a line index outside the document makes the call fail
    // without touching bNext or the ranges.
    bNext = true;
    EXPECT_FALSE(D->AccompRangeArrayForPlay_ScanLine(7, true, Ranges, bNext));
    EXPECT_TRUE(bNext);
    EXPECT_EQ(Ranges.size(), 2);
}

TEST(PlayQueriesTest, ClosingRitardandoStartsAtTheLastMarkedNoteOfTheLastLine)
{
    // 0:1 1:2 2:3 3:4 4:| 5:$ / 6:5 7:6 8:7 9:1' 10:|]
    const QStringList Voice = {"1 2 3 4 |", "5 6 7 1' |]"};
    struct TCase
    {
        const char* Name;
        QStringList Attachments;
        int Want;
    };
    // The last line holds symbols 6..10, so a mark on symbol 2 does not count. The word must be
    // one of the accepted forms, not merely begin like one: "ritardando" is refused. Of several
    // marks the last one wins, and a tempo counts against it only when it stands on a later note,
    // as 9 does after 7 but 6 does not before 8.
    const TCase Cases[] = {
        {"rit.", {TextAt(8, "rit.")}, 8},
        {"rit", {TextAt(8, "rit")}, 8},
        {"渐慢", {TextAt(7, "渐慢")}, 7},
        {"another word", {TextAt(8, "ritardando")}, -1},
        {"not on the last line", {TextAt(2, "rit.")}, -1},
        {"the last of two from the end", {TextAt(7, "rit."), TextAt(8, "rit.")}, 8},
        {"a tempo text after it cancels it", {TextAt(7, "rit."), TextAt(9, "{J=66}")}, -1},
        {"a playback tempo after it cancels it", {TextAt(7, "rit."), TextAt(9, "{cpo:PT=80}")}, -1},
        {"a tempo text before it does not", {TextAt(6, "{J=66}"), TextAt(8, "rit.")}, 8},
        {"none", {}, -1},
    };
    for (const TCase& c : Cases)
    {
        TPlayDoc D(Voice, c.Attachments);
        ASSERT_FALSE(D->BuildFailed()) << c.Name;
        // Neither a valid index nor the -1 expected when nothing is found, so the check below
        // proves that the method sets it in that case too.
        int Attach = -2;
        EXPECT_EQ(D->Song_GetNoteOfJianManStart(0, Attach), c.Want) << c.Name;
        if (c.Want < 0)
        {
            EXPECT_EQ(Attach, -1) << c.Name;
            continue;
        }
        QString Text;
        ASSERT_TRUE(D->Attach_IsAttachText_NormalText(Attach, Text)) << c.Name;
        EXPECT_TRUE(Text.startsWith(QStringLiteral("rit")) || Text == QStringLiteral("渐慢")) << c.Name;
        // The attachment handed back must be the one on the found note. With marks on 7 and 8 this
        // rules out returning the text of the first with the note of the second.
        EXPECT_EQ(D->Attach_GetSymbol(Attach)->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex, c.Want) << c.Name;
    }
}

TEST(PlayQueriesTest, RhythmAndPlayInstructionsOfTheSong)
{
    struct TCase
    {
        const char* Name;
        QStringList Attachments;
        bool bIncludes;
        bool bInit;
        // Compared only when bInit is true, so in the other rows the value merely fills the field.
        TComplexRhythmType Type;
    };
    // The first note is basic 0; a rest comes first in the last case.
    const TCase Cases[] = {
        {"none", {}, false, false, crtInit_HMI},
        {"a tempo instruction", {TextAt(2, "{cpo:PT=80}")}, true, false, crtInit_HMI},
        {"an initial rhythm on the first note", {TextAt(0, "{cpo:PR=InitNone}")}, true, true, crtInit_NoRhythm},
        {"a rhythm change is no initial one", {TextAt(0, "{cpo:PR=NewDefault}")}, true, false, crtInit_HMI},
        {"the first initial one counts",
         {TextAt(0, "{cpo:PR=FillIn}"), TextAt(0, "{cpo:PR=InitDefault}"), TextAt(0, "{cpo:PR=InitNone}")},
         true,
         true,
         crtInit_DefaultRhythm},
        {"not on the first note", {TextAt(1, "{cpo:PR=InitNone}")}, true, false, crtInit_HMI},
    };
    for (const TCase& c : Cases)
    {
        TPlayDoc D({"1 2 3 4 |]"}, c.Attachments);
        ASSERT_FALSE(D->BuildFailed()) << c.Name;
        EXPECT_EQ(D->Song_IncludeComplexPlaySymbol(0), c.bIncludes) << c.Name;
        TrecComplexRhythm Rhythm;
        // Starts as true so that a song without an initial rhythm is seen to clear it.
        Rhythm.bValid = true;
        D->Song_GetInitComplexRhythm(0, Rhythm);
        EXPECT_EQ(Rhythm.bValid, c.bInit) << c.Name;
        if (c.bInit)
        {
            EXPECT_EQ(Rhythm.aType, c.Type) << c.Name;
        }
    }
    TPlayDoc D({"1 2 3 4 |]"}, {TextAt(0, "{cpo:PR=InitNone}")});
    // Song 3 does not exist; the instruction belonging to song 0 must not be reported for it.
    EXPECT_FALSE(D->Song_IncludeComplexPlaySymbol(3));
}

TEST(PlayQueriesTest, FirstNoteOfARangeAndFromTheCaret)
{
    // 0:| 1:1 2:2 3:| 4:$ / 5:3 6:4 7:|]
    TPlayDoc D({"| 1 2 |", "3 4 |]"});
    struct TCase
    {
        TQXRange Range;
        int Want;
    };
    // Range 3..4 holds a barline and a line break but no note. The last range starts on the note
    // at 6 and still finds nothing, because it reaches past the end of the buffer: such a range is
    // refused, not shortened.
    const TCase Cases[] = {{TQXRange::Create2(0, 3), 1}, {TQXRange::Create2(2, 6), 2}, {TQXRange::Create2(3, 4), -1},
                           {TQXRange(0, 0), -1},         {TQXRange::Invalid(), -1},    {TQXRange::Create2(6, 40), -1}};
    for (const TCase& c : Cases)
        EXPECT_EQ(D->GetFirstNoteFromRange(c.Range), c.Want) << c.Range.StartIndex << " " << c.Range.Length;

    // The selection starts on the barline at 3, so the search passes over it and the line break to
    // the note at 5.
    D->Selection_SetFromBasicIndexRange(TQXRange::Create2(3, 6));
    EXPECT_EQ(D->ForPlay_GetFirstNoteFromCaret(), 5);
    D->Selection_SetFromBasicIndexRange(TQXRange::Create2(0, 1));
    EXPECT_EQ(D->ForPlay_GetFirstNoteFromCaret(), 1);
}

TEST(PlayQueriesTest, FirstNoteFromTheCaretStaysInItsSong)
{
    // Song 0: 0:1 1:| 2:$N; song 1: 3:2 4:|]. From the line break of song 0 the next note is in
    // song 1.
    TPlayDoc D({"1 |$(False,0,1,False,False,True)\r2 |]"});
    ASSERT_EQ(D->SectionInfo_GetCount(), 2);
    // The selection covers the barline and line break that end song 0. The next note, at 3, is
    // already in song 1, so the answer is -1.
    D->Selection_SetFromBasicIndexRange(TQXRange::Create2(1, 2));
    EXPECT_EQ(D->ForPlay_GetFirstNoteFromCaret(), -1);
}

TEST(PlayQueriesTest, SwingNeedsEighthsFromABeatToAnOffBeat)
{
    // 0:1_ 1:2_ 2:3_ 3:4_ 4:5 5:6 6:|
    TPlayDoc D({"1_ 2_ 3_ 4_ 5 6 |]"});
    struct TCase
    {
        const char* Name;
        TQXRange Range;
        bool bWant;
    };
    // The eighths start at 0, 0.5, 1 and 1.5 quarters. A range passes if it holds eighths only,
    // begins on a beat and ends on an off-beat: 2..3 runs from 1 to 1.5 and passes, while 0..2
    // ends on the beat at 1 and fails. Empty ranges and ranges beyond the seven symbols fail as
    // well.
    const TCase Cases[] = {
        {"four eighths from a beat", TQXRange::Create2(0, 3), true},
        {"three eighths: the last on a beat", TQXRange::Create2(0, 2), false},
        {"two eighths from the second beat", TQXRange::Create2(2, 3), true},
        {"from an off-beat", TQXRange::Create2(1, 3), false},
        {"a quarter inside", TQXRange::Create2(0, 4), false},
        {"empty", TQXRange(0, 0), false},
        {"outside the buffer", TQXRange::Create2(0, 40), false},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(D->Swing_CheckRange(c.Range), c.bWant) << c.Name;
    // Selects the same range as the first case, so the selection form must agree with the range
    // form.
    D->Selection_SetFromBasicIndexRange(TQXRange::Create2(0, 3));
    EXPECT_TRUE(D->Swing_CheckSelection());
}
