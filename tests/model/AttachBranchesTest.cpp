// Temporary voices as part of the score: what they are used for, where they belong, their
// brackets, how they are played, and the symbol that draws them.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "model/TrecZvk5AttachBranchCheckResult.h"
#include "model/ZvkModelDump.h"
#include "tests/model/MusicFontEnvironment.h"
#include "tests/support/AttachmentsDoc.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using TUsage = TZvk4SimpleBuffer::TAttachBranchUsage;

// Builds the document and its model from texts; the tests reach the model through -> and the text
// through Doc. The default meter is 4/4, which the expected beats and measure lengths rely on.
struct TBranchDoc : TAttachmentsDoc
{
    TBranchDoc(const QString& AVoice, const QStringList& AAttachments, const QString& AWords = QString(),
               const QString& AKeyAndMeters = QStringLiteral("{1=C,4/4}"))
        : TAttachmentsDoc(AVoice, AAttachments, AWords, AKeyAndMeters)
    {
    }
    // The attach indices of the temporary voices, in item order.
    QList<int> Branches() const
    {
        // A place in this list is not an attach index: other attachments, such as a brace written
        // before the voices, are counted by the model but skipped here.
        QList<int> Result;
        for (int a = 0; a < Model->Attach_GetCount(); ++a)
            if (Model->Attach_IsAttachBranch(a))
                Result.append(a);
        return Result;
    }
};

// A Branch item at a location and offset (digit units) with its voice and the remaining fields.
QString Branch(const QString& ALocation, float X, float Y, const QString& AVoice,
               const QString& ARest = QStringLiteral("{}, {}, [UD], True, SubStyleSmallSize"),
               const QString& AStart = QStringLiteral("False, 4, 4, 0.000"))
{
    // Offsets keep two decimals, so a computed X is rounded before the model reads it. A negative
    // Y lies above the note and a positive one below. The texts go through one multi-argument arg
    // call, so a percent sign in a voice would not be taken for a place marker.
    return QStringLiteral("Branch%1(%2,%3) = %4, {%5}, %6")
        .arg(ALocation, QString::number(X, 'f', 2), QString::number(Y, 'f', 2), AStart, AVoice, ARest);
}

// Locations count from one and model indices from zero: "@1,2" is the second note of the first
// measure, basic index 1, while "@@5" is the fifth basic symbol, index 4, the first barline.
const QString TwoMeasures = QStringLiteral("1 2 3 4 | 5 6 7 1' | $");

// --- usage -----------------------------------------------------------------------------------------

TEST(AttachBranchesTest, UsageFollowsWhereTheVoiceIsDrawn)
{
    // Two verses under the same first line. The case with one verse uses the same voice at the
    // same offset, so the verse count alone separates abuMelodyDiff from abuUnkown.
    const QString TwoVerses = QStringLiteral("W1@1,1:春风吹过山岗\rW2@1,1:细雨落在田间");
    struct Case
    {
        const char* Name;
        QStringList Items;
        QString Words;
        QList<TUsage> Want; // one per branch, in item order
    };
    // Usage depends on the offset and on the other voices of the same note. Y = 0.05 still counts
    // as on the main line; alone above the note, -1 is an accompaniment and -0.5 is not. One voice
    // above and one below make a pair, but a third voice on the note ends that, and only the one a
    // full digit above keeps a usage.
    const Case Cases[] = {
        {"on the main line, another voice on the note", {Branch("@1,1", 0, 0.05f, "1 2"), Branch("@1,1", 0, -3, "3 4")},
         {}, {TZvk4SimpleBuffer::abuSetColorAndStyle, TZvk4SimpleBuffer::abuOneToTwo_Above}},
        {"a pair below and above", {Branch("@1,1", 0, 2, "1 2"), Branch("@1,1", 0, -3, "5 6")},
         {}, {TZvk4SimpleBuffer::abuOneToTwo_Below, TZvk4SimpleBuffer::abuOneToTwo_Above}},
        {"three on one note are no pair",
         {Branch("@1,1", 0, -1, "1"), Branch("@1,1", 0, -0.5f, "2"), Branch("@1,1", 0, 2, "3")},
         {}, {TZvk4SimpleBuffer::abuAccomp, TZvk4SimpleBuffer::abuUnkown, TZvk4SimpleBuffer::abuUnkown}},
        {"half a digit above alone", {Branch("@1,1", 0, -0.5f, "1")}, {}, {TZvk4SimpleBuffer::abuUnkown}},
        {"one digit above alone", {Branch("@1,1", 0, -1, "1")}, {}, {TZvk4SimpleBuffer::abuAccomp}},
        {"two above on one note", {Branch("@1,1", 0, -2, "1"), Branch("@1,1", 0, -4, "3")},
         {}, {TZvk4SimpleBuffer::abuAccomp, TZvk4SimpleBuffer::abuAccomp}},
        {"below the lyrics of two verses", {Branch("@1,2", 0, 8, "2 3"), Branch("@2,1", 0, -3, "5")}, TwoVerses,
         {TZvk4SimpleBuffer::abuMelodyDiff, TZvk4SimpleBuffer::abuAccomp}},
        {"below a line with one verse", {Branch("@1,2", 0, 8, "2 3")}, QStringLiteral("W1@1,1:春风吹过山岗"),
         {TZvk4SimpleBuffer::abuUnkown}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TBranchDoc D(TwoMeasures, c.Items, c.Words);
        const QList<int> B = D.Branches();
        // Checked first because Want is indexed by the same i; a voice that failed to parse stops
        // the case here.
        ASSERT_EQ(B.size(), c.Want.size());
        for (int i = 0; i < B.size(); ++i)
            EXPECT_EQ(D->AttachBranch_GetUsage(B[i]), c.Want[i]) << "branch " << i;
    }
}

TEST(AttachBranchesTest, NonBranchIndicesGetTheNeutralAnswers)
{
    const TBranchDoc D(TwoMeasures, {QStringLiteral("Text@1,1(0.00,-2.50) = AttachText1, {cnn:C}, {}, [U], "
                                                    "$FF000000, True, False, DrawOrderNormal")});
    // -1 lies before the list, 0 is the text attachment and so a valid index of the wrong kind,
    // and 5 lies past the end. All three must get the same answers.
    for (const int a : {-1, 0, 5})
    {
        EXPECT_EQ(D->AttachBranch_GetUsage(a), TZvk4SimpleBuffer::abuUnkown);
        EXPECT_EQ(D->AttachBranch_GetMeasureOfAttachTo(a), -1);
        EXPECT_EQ(D->AttachBranch_GetMeasureCount(a), 0);
        EXPECT_EQ(D->AttachBranch_GetAttachedPartIndex(a), -1);
        EXPECT_EQ(D->AttachBranch_GetDataPtr(a), nullptr);
        EXPECT_FLOAT_EQ(D->AttachBranch_GetScaleX(a), 1.0f);
        EXPECT_EQ(D->AttachBranch_ComparePitchToMain(a), 0);
        EXPECT_FALSE(D->AttachBranch_AboveBasicSymbol(a));
        EXPECT_TRUE(D->AttachBranch_GetPlayInfo(a).isEmpty());
        // Starts as true so that the check below proves the call writes the flag even when it
        // returns false.
        bool bAccomp = true;
        EXPECT_FALSE(D->AttachBranch_CanBeAutoPlay(a, bAccomp));
        EXPECT_FALSE(bAccomp);
    }
}

// --- place in the main voice --------------------------------------------------------------------------

TEST(AttachBranchesTest, VoiceOnAClosingBarlineDrawnRightOfItBelongsToTheNextMeasure)
{
    // Basic indices: line 0 is 1 2 3 4 |(4) 5 6 7 1' |(9) $(10); line 1 is 1 2 3 4 |(15) 5- 5- |](20) $.
    const QString Voice = TwoMeasures + QStringLiteral("\r1 2 3 4 | 5- 5- |] $");
    struct Case
    {
        const char* Location;
        float X;
        int Measure;
    };
    // The measures are counted from zero. "@@16" is basic index 15, the barline closing measure 2,
    // so a voice drawn 1.5 to its right belongs to measure 3. "@@10" closes measure 1 at the end
    // of its line, and there the voice stays in 1.
    const Case Cases[] = {
        {"@@5", 1.5f, 1},   // right of the first barline (basic index 4): the next measure
        {"@@5", -3.0f, 0},  // drawn over its own measure
        {"@@10", 1.5f, 1},  // the last measure of its line keeps it
        {"@@16", 1.5f, 3},  // the next line's first barline
        {"@1,2", 1.5f, 0},  // on a note: always the note's measure
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(std::string(c.Location) + " " + std::to_string(c.X));
        const TBranchDoc D(Voice, {Branch(QString::fromLatin1(c.Location), c.X, -3, "1 2 3 4 |")});
        ASSERT_EQ(D.Branches().size(), 1);
        EXPECT_EQ(D->AttachBranch_GetMeasureOfAttachTo(D.Branches()[0]), c.Measure);
    }
}

TEST(AttachBranchesTest, VoicesOfAMeasureAndTheOnePlayedWithIt)
{
    // Two parts joined by a brace, so measure 4 (the second part's first) stands with measure 0.
    const QString Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | $\r3 4 5 6 | 7 1' 2' 3' | $");
    const QStringList Items = {QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 40.0, []"),
                               Branch("@1,2", 0, 2, "1 2 |"),    // below its note: not played with it
                               Branch("@1,3", 0, -3, "5 6 |"),
                               Branch("@3,1", 0, -3, "1 2 3 4 |"),
                               Branch("@2,1", 0, -3, "1 |")};
    const TBranchDoc D(Voice, Items);
    // The brace is the first attachment but no voice, so B[0] to B[3] are the four Branch items in
    // the order written.
    const QList<int> B = D.Branches();
    ASSERT_EQ(B.size(), 4);
    EXPECT_EQ(D->GetAttachBranches_AttachToMeasure(0, false), (QList<int>{B[0], B[1]}));
    // With true the measures standing at the same place in joined parts are searched too. The
    // voice at "@3,1" hangs in measure 2 counted from zero, the second line's first, and so joins
    // the list of measure 0 only here.
    EXPECT_EQ(D->GetAttachBranches_AttachToMeasure(0, true), (QList<int>{B[0], B[1], B[2]}));
    EXPECT_EQ(D->GetAttachBranches_AttachToMeasure(2, false), (QList<int>{B[2]}));
    EXPECT_EQ(D->GetAttachBranches_AttachToMeasure(3, false), QList<int>());
    // A measure outside the score gives an empty list, the same answer as measure 3, which has no
    // voice.
    EXPECT_EQ(D->GetAttachBranches_AttachToMeasure(-1, true), QList<int>());
    // One voice is chosen, and not simply the first in the list: B[0] hangs on an earlier note but
    // lies below it, so B[1] is taken. Without a candidate the answer is -1.
    EXPECT_EQ(D->GetAttachBranch_AttachToMeasure_ForPlay(0), B[1]);
    EXPECT_EQ(D->GetAttachBranch_AttachToMeasure_ForPlay(3), -1);
    EXPECT_FALSE(D->AttachBranch_AboveBasicSymbol(B[0]));
    EXPECT_TRUE(D->AttachBranch_AboveBasicSymbol(B[1]));
    EXPECT_EQ(D->AttachBranch_GetAttachedPartIndex(B[2]), 1);
    EXPECT_EQ(D->AttachBranch_GetAttachedPartIndex(B[1]), 0);
}

// --- brackets ------------------------------------------------------------------------------------------

TEST(AttachBranchesTest, BracketsAtTheVoicesEnds)
{
    // The last three flags follow from the first two: left only is a start without an end, right
    // only the reverse, and none is neither. A voice with both brackets is therefore false in all
    // three.
    struct Case
    {
        const char* Voice;
        bool bStarts, bEnds;
        bool bLeftOnly, bRightOnly, bNone;
    };
    // A barline outside the bracket does not hide it: "| ( 1 2" still starts with one and "1 2 )
    // |" still ends with one.
    const Case Cases[] = {
        {"( 1 2 3 4 |", true, false, true, false, false},
        {"| ( 1 2", true, false, true, false, false},
        {"1 2 ) |", false, true, false, true, false},
        {"1 2 )", false, true, false, true, false},
        {"( 1 2 )", true, true, false, false, false},
        {"1 2 3 4 |", false, false, false, false, true},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        const TBranchDoc D(TwoMeasures, {Branch("@1,1", 0, -3, QString::fromLatin1(c.Voice))});
        // With no voice parsed, value gives -1 and the assertion below reports it, where B[0]
        // would read outside the list.
        const int B = D.Branches().value(0, -1);
        ASSERT_GE(B, 0);
        EXPECT_EQ(D->AttachBranch_StartsWithKuoHao(B), c.bStarts);
        EXPECT_EQ(D->AttachBranch_EndsWithKuoHao(B), c.bEnds);
        EXPECT_EQ(D->AttachBranch_LeftKuoHaoOnly(B), c.bLeftOnly);
        EXPECT_EQ(D->AttachBranch_RightKuoHaoOnly(B), c.bRightOnly);
        EXPECT_EQ(D->AttachBranch_NoKuoHao(B), c.bNone);
    }
}

TEST(AttachBranchesTest, BracketsAtLineEnds)
{
    // Measures 0..3 on line 0, 4..7 on line 1; each voice is one measure long.
    const QString Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | $\r"
                                         "1 2 3 4 | 5 6 7 1' | 1 2 3 4 | 5 6 7 1' | $");
    // The digit at the end of each name is the line asked about, counted from zero.
    struct Case
    {
        const char* Location;
        const char* Voice;
        bool bLeftAtEnd0, bNoneAtStart1, bRightAtStart1;
    };
    const Case Cases[] = {
        {"@3,1", "( 1 2 3 4 |", true, false, false},  // measure 2: 2 + 1 is the last measure of line 0
        {"@2,1", "( 1 2 3 4 |", false, false, false},
        {"@6,1", "1 2 3 4 |", false, true, false},    // measure 5: 5 - 1 is the first of line 1
        {"@5,1", "1 2 3 4 |", false, false, false},
        {"@6,1", "1 2 3 4 ) |", false, false, true},
        {"@6,1", "( 1 2 3 4 ) |", false, false, false},
        {"@3,1", "( 1 2 3 4 |", true, false, false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(std::string(c.Location) + " " + c.Voice);
        const TBranchDoc D(Voice, {Branch(QString::fromLatin1(c.Location), 0, -3, QString::fromLatin1(c.Voice))});
        EXPECT_EQ(D->AttachBranchWithLeftKuoHaoIsAtLineEnd(0), c.bLeftAtEnd0);
        EXPECT_EQ(D->AttachBranchWithoutKuoHaoIsAtLineStart(1), c.bNoneAtStart1);
        EXPECT_EQ(D->AttachBranchWithRightKuoHaoIsAtLineStart(1), c.bRightAtStart1);
        EXPECT_FALSE(D->AttachBranchWithLeftKuoHaoIsAtLineEnd(5));
    }
}

TEST(AttachBranchesTest, AccompanimentSearchesTakeTheVoicesBrackets)
{
    // Line 0: measures 0 (0..16) and 1 (17..33) of 32nds, measure 2 "5- :|" with the repeat
    // at 35, measure 3 (36..40), measure 4 (41..45); measure 5 wraps to line 1. A voice on
    // measure 4 that closes an accompaniment ends it at the last symbol of measure 4 - 1: 40.
    const QString Short = QStringLiteral("1___ 2___ 3___ 4___ 5___ 6___ 7___ 1'___ 1___ 2___ 3___ 4___ 5___ 6___ 7___ 1'___ | ");
    // The two runs of 32nds make the early measures long, so the expected indices are far apart
    // and the repeat at 35 stays clearly before the voice's end at 40.
    const QString Voice = Short + Short + QStringLiteral("5- :| 1__ 2__ 3__ 4__ | 1 2 3 4 | 5 6 7 1' | $");
    const QString Closing = Branch(QStringLiteral("@5,1"), 0, -3, QStringLiteral("1 2 ) |"));
    struct Case
    {
        const char* Name;
        QStringList Items;
        bool bWithAttachBranch;
        int From;
        int End;
    };
    // The nearest end at or after From wins. From 0 the repeat at 35 comes before 40; from 36 only
    // the voice's end is left; from 41 both are behind and the answer is -1. A voice that is
    // switched off or lies below its note supplies no end.
    const Case Cases[] = {
        {"the repeat comes first", {Closing}, true, 0, 35},
        {"after the repeat, the voice's end", {Closing}, true, 36, 40},
        {"voices not made", {Closing}, false, 36, -1},
        {"past the voice's end", {Closing}, true, 41, -1},
        {"a voice below its note is not played", {Branch(QStringLiteral("@5,1"), 0, 2, QStringLiteral("1 2 ) |"))},
         true, 36, -1},
    };
    TrecZvk5MakeBufferOptions& Options = ApplicationOptions_Current().MakeBufferOptions;
    const bool bSaved = Options.bWithAttachBranch;
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // The switch is a global option, so it is set before this case's document is built and
        // searched.
        Options.bWithAttachBranch = c.bWithAttachBranch;
        const TBranchDoc D(Voice, c.Items);
        // The expected indices hold only for this line break and these measure ranges. If the
        // layout changes, the test stops here instead of failing with indices that are hard to
        // explain.
        ASSERT_EQ(D->Line_GetMeasureRange(0), TQXRange::Create2(0, 4));
        ASSERT_EQ(D->Measure_GetBasicIndexRange(3), TQXRange::Create2(36, 40));
        EXPECT_EQ(D->FindAccompEnd_WithinLine(c.From), c.End);
    }
    // A voice that opens an accompaniment on measure 3 leaves it to the main voice from measure 4.
    Options.bWithAttachBranch = true;
    // "@4,1" is measure 3 counted from zero and the voice is one measure long, so the main voice
    // takes over at 41, the first symbol of measure 4. A search from 42 starts behind that point
    // and finds nothing.
    const TBranchDoc Opening(Voice, {Branch(QStringLiteral("@4,1"), 0, -3, QStringLiteral("( 1 2 3 4 |"))});
    EXPECT_EQ(Opening->FindAccompStart_WithinLine(0), 41);
    EXPECT_EQ(Opening->FindAccompStart_WithinLine(42), -1);
    // Its last measure ending with a repeat leaves nothing open.
    const TBranchDoc BeforeRepeat(Voice, {Branch(QStringLiteral("@3,1"), 0, -3, QStringLiteral("( 5- |"))});
    EXPECT_EQ(BeforeRepeat->FindAccompStart_WithinLine(0), -1);
    Options.bWithAttachBranch = bSaved;
}

// --- pitch and play ----------------------------------------------------------------------------------

TEST(AttachBranchesTest, PitchAgainstTheMainNote)
{
    struct Case
    {
        const char* Voice;
        int Sign; // of the comparison with the main note 3
        bool bAutoPlay;
    };
    // Only the first symbol of the voice is compared with the main 3. "3 2" is equal although its
    // second note is lower, and "3' 2" is higher because of the octave. A voice that opens with a
    // rest or a barline compares as 0, and a pair that compares as 0 is not played automatically.
    const Case Cases[] = {
        {"5 6", 1, true}, {"3 2", 0, false}, {"1 2", -1, true}, {"3' 2", 1, true},
        {"3, 2", -1, true}, {"0 2", 0, false}, {"| 3", 0, false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        // The pair on the third note: the voice under test above, a partner below.
        const TBranchDoc D(TwoMeasures, {Branch("@1,3", 0, -3, QString::fromLatin1(c.Voice)), Branch("@1,3", 0, 2, "1")});
        const int B = D.Branches().value(0, -1);
        ASSERT_GE(B, 0);
        const int Cmp = D->AttachBranch_ComparePitchToMain(B);
        // Reduces the comparison to -1, 0 or 1, since the test relies on its sign and not on its
        // size.
        EXPECT_EQ((Cmp > 0) - (Cmp < 0), c.Sign);
        EXPECT_EQ(D->AttachBranch_IsOneToTwo_PitchEqual(B), c.Sign == 0);
        EXPECT_EQ(D->AttachBranch_IsOneToTwo_PitchHigher(B), c.Sign > 0);
        EXPECT_EQ(D->AttachBranch_IsOneToTwo_PitchLower(B), c.Sign < 0);
        bool bAccomp = true;
        EXPECT_EQ(D->AttachBranch_CanBeAutoPlay(B, bAccomp), c.bAutoPlay);
        // A voice of a pair is never reported as accompaniment, whether it can be played or not.
        // The flag starts as true to show that it is written in both cases.
        EXPECT_FALSE(bAccomp);
    }
    // Not a pair: no one-to-two answer whatever the pitch.
    const TBranchDoc Alone(TwoMeasures, {Branch("@1,3", 0, -3, "5 6")});
    EXPECT_GT(Alone->AttachBranch_ComparePitchToMain(Alone.Branches()[0]), 0);
    EXPECT_FALSE(Alone->AttachBranch_IsOneToTwo_PitchHigher(Alone.Branches()[0]));
    bool bAccomp = false;
    EXPECT_TRUE(Alone->AttachBranch_CanBeAutoPlay(Alone.Branches()[0], bAccomp));
    EXPECT_TRUE(bAccomp);
    // A voice on a barline compares with nothing.
    const TBranchDoc OnBarline(TwoMeasures, {Branch("@@5", 0, -3, "5 6")});
    // Basic index 4 is a barline and has no pitch, so the result is 0 although the voice itself
    // starts with a note.
    EXPECT_EQ(OnBarline->AttachBranch_ComparePitchToMain(OnBarline.Branches()[0]), 0);
}

// Writes each item as its note numbers joined by +, or as "rest" whatever notes it holds. Each
// char goes through an unsigned type first, because a plain char may be signed and would print
// numbers from 128 up as negative.
QString MidiText(const QList<TrecZvk5AttachBranchPlayInfoItem>& AItems)
{
    QStringList s;
    for (const TrecZvk5AttachBranchPlayInfoItem& Item : AItems)
    {
        QStringList Notes;
        for (const char c : Item.MidiNotes)
            Notes << QString::number(int(std::uint8_t(c)));
        s << (Item.bRest ? QStringLiteral("rest") : Notes.join(QLatin1Char('+')));
    }
    return s.join(QLatin1Char(' '));
}

TEST(AttachBranchesTest, PlayInformationSoundsInTheKeyOfItsPlace)
{
    // The key is that of the first note of the measure the voice hangs in (set here by hand:
    // the build's key step is the playback's).
    struct Case
    {
        int Key0, Key1; // of the first notes of measures 0 and 1
        const char* Location;
        const char* Play; // the play-mode field
        const char* Want;
    };
    // The key is added in semitones. With key 2 the digit 1 becomes 60 + 2 = 62, and with -3 it
    // becomes 57. With 70 the sum is 130, which is held at 127, the highest MIDI note. "@2,2"
    // hangs in measure 1 and so uses Key1, not Key0.
    const Case Cases[] = {
        {0, 0, "@1,3", "PlayModeAuto", "60 62 rest 64+67"},
        {2, 0, "@1,3", "PlayModeAuto", "62 64 rest 66+69"},
        {2, -3, "@2,2", "PlayModeAuto", "57 59 rest 61+64"},
        {70, 0, "@1,1", "PlayModeAuto", "127 127 rest 127+127"},
        {2, 0, "@1,3", "PlayModeAsDrum", "60 62 rest 64+67"}, // drum events keep their numbers
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(std::string(c.Location) + " " + c.Play + " " + std::to_string(c.Key0));
        const TBranchDoc D(TwoMeasures, {Branch(QString::fromLatin1(c.Location), 0, -3, QStringLiteral("1 2 0 [35] |"),
                                                QStringLiteral("{}, {}, [UD], True, SubStyleSmallSize, Lyric, $FF000000, "
                                                               "True, %1, -1, False")
                                                    .arg(QString::fromLatin1(c.Play)))});
        // Written after the model is built and before the play information is asked for, so the
        // call has to read the key at that moment. Indices 0 and 5 are the first notes of the two
        // measures.
        D->Basic_GetSymbol(0)->CalcInfo.Key = c.Key0;
        D->Basic_GetSymbol(5)->CalcInfo.Key = c.Key1;
        const QList<TrecZvk5AttachBranchPlayInfoItem> Items = D->AttachBranch_GetPlayInfo(D.Branches()[0]);
        EXPECT_EQ(MidiText(Items), QString::fromLatin1(c.Want));
    }
}

TEST(AttachBranchesTest, PlayInformationItemsOfAMeasure)
{
    const QString Voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | $\r3 4 5 6 | 7 1' 2' 3' | $");
    // The brace joins the two lines as parts, which is why asking for measure 0 also returns the
    // two voices written on the third measure.
    const QStringList Items = {
        QStringLiteral("Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 40.0, []"),
        Branch("@1,1", 0, -3, "5 6 7 1' | 2'---", "{}, {}, [UD], True, SubStyleSmallSize, Lyric, $FF000000, True, "
                                                     "PlayModeAsCh3, 13, False",
               QStringLiteral("False, 4, 4, 0.000")),
        Branch("@3,2", 0, 2, "1 2 5", "{}, {}, [UD], True, SubStyleSmallSize", QStringLiteral("False, 4, 4, 2.000")),
        Branch("@3,2", 0, -3, "4 5_ 6_ 7", "{}, {}, [UD], True, SubStyleSmallSize", QStringLiteral("False, 4, 4, 2.000")),
    };
    const TBranchDoc D(Voice, Items);
    const QList<int> B = D.Branches();
    ASSERT_EQ(B.size(), 3);
    // Voices of both parts come back in one list, in item order here, and PartIndex tells them
    // apart.
    const QList<TZvk4SimpleBuffer::TZvkAttachBranchPlayInfoItem> Got = D->GetAttachBranchPlayInfoItems_AttachToMeasure(0);
    ASSERT_EQ(Got.size(), 3);
    // The accompaniment on part 0.
    EXPECT_EQ(Got[0].AttachIndex, B[0]);
    EXPECT_TRUE(Got[0].bIsAuto);
    EXPECT_TRUE(Got[0].bIsAccomp);
    EXPECT_EQ(Got[0].PartIndex, 0);
    EXPECT_EQ(Got[0].PlayMode, abpmPlayAsCh3);
    EXPECT_EQ(Got[0].recPassIndex.ToABCText(), QStringLiteral("13"));
    EXPECT_FLOAT_EQ(Got[0].InitBeatPos_8thCount, 0.0f);
    // Two units are in use: the start is counted in eighths, the length in quarter beats. The
    // first voice is four quarters and a note with three dashes, 4 + 4 = 8. The last is 1 + 0.5 +
    // 0.5 + 1 = 3.
    EXPECT_FLOAT_EQ(Got[0].TotalDuration, 8.0f);
    // The pair on part 1, starting on the second beat: the lower one sounds (its pitch differs).
    EXPECT_EQ(Got[1].AttachIndex, B[1]);
    // Lying below its note does not keep this voice silent: as one of a pair it is judged by
    // pitch, and its 1 differs from the main 4.
    EXPECT_TRUE(Got[1].bIsAuto);
    EXPECT_FALSE(Got[1].bIsAccomp);
    EXPECT_EQ(Got[1].PartIndex, 1);
    EXPECT_FLOAT_EQ(Got[1].InitBeatPos_8thCount, 2.0f);
    EXPECT_FLOAT_EQ(Got[1].TotalDuration, 3.0f);
    EXPECT_EQ(Got[2].AttachIndex, B[2]);
    EXPECT_FALSE(Got[2].bIsAuto);  // its first pitch equals the main note
    EXPECT_FLOAT_EQ(Got[2].TotalDuration, 3.0f);
    EXPECT_TRUE(D->GetAttachBranchPlayInfoItems_AttachToMeasure(1).isEmpty());
}

// --- colour and style laid over the notes ---------------------------------------------------------------

TEST(AttachBranchesTest, StyleAndColorIsSetWhereAVoiceOnTheMainLineCoversTheNotes)
{
    const QString Voice = TwoMeasures + QStringLiteral("\r1 2 3 4 | 5 6 7 1' | $");
    struct Case
    {
        const char* Name;
        QString Item;
        QList<int> Covered; // basic indices of line 0 whose x the voice covers
    };
    // A voice counts as on the main line with a small offset too: 0.09 still covers the notes and
    // -1 does not. The voice "$" holds no symbol, so it has no width to cover anything with.
    const Case Cases[] = {
        {"three notes on the main line", Branch("@1,2", 0, 0, "2 3 4", "{}, {}, [], False, SubStyleNormal"), {1, 2, 3}},
        {"just off the line", Branch("@1,2", 0, 0.09f, "2 3 4", "{}, {}, [], False, SubStyleNormal"), {1, 2, 3}},
        {"a line above", Branch("@1,2", 0, -1, "2 3 4"), {}},
        {"one note", Branch("@1,2", 0, 0, "2", "{}, {}, [], False, SubStyleNormal"), {1}},
        {"no symbol to draw", QStringLiteral("Branch@1,2(0.00,0.00) = False, 4, 4, 0.000, {$}"), {}},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TBranchDoc D(Voice, {c.Item});
        QList<int> Got;
        for (int i = 0; i <= 10; ++i)
            if (D->Basic_StyleAndColorIsSetted(i))
                Got.append(i);
        EXPECT_EQ(Got, c.Covered);
        // The next line's notes at the same x are not covered.
        EXPECT_FALSE(D->Basic_StyleAndColorIsSetted(12));
    }
}

// --- the check and the alignment need -----------------------------------------------------------

TEST(AttachBranchesTest, CheckAgreesWithAVoiceStoredWhereItStands)
{
    // On the second note of 4/4: beat 1, two eighths in.
    const TBranchDoc D(TwoMeasures, {Branch("@1,2", 0, -3, "5 6 7 | 1'", QStringLiteral("{}, {}, [UD]"),
                                            QStringLiteral("False, 4, 4, 2.000"))});
    ASSERT_EQ(D.Branches().size(), 1);
    TrecZvk5AttachBranchCheckResult R;
    TrecZvk4ABCTextReplaceItem Item;
    // True means that the voice could be checked, not that something is wrong. What is wrong is
    // told by the three flags, and an invalid replacement item means that there is nothing to
    // change.
    ASSERT_TRUE(D->AttachBranch_Check(D.Branches()[0], R, Item));
    EXPECT_FALSE(R.AttachTo_bNeedCorrect);
    EXPECT_EQ(R.AttachTo_NewValue, 1);
    EXPECT_FALSE(R.InitBeatPos_bNeedCorrect);
    EXPECT_FLOAT_EQ(R.InitBeatPos_NewValue_8th, 2.0f);
    EXPECT_FALSE(R.InitMeter_bNeedCorrect);
    EXPECT_TRUE(Item.IsInvalid());

    // Not a voice: false, nothing proposed.
    EXPECT_FALSE(D->AttachBranch_Check(-1, R, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

TEST(AttachBranchesTest, CheckCorrectsAVoiceStoredWrongAndItStaysWhereItIs)
{
    // Where the third note stands relative to the first, in offset units.
    const TBranchDoc Probe(TwoMeasures, {});
    const float dX = WorldToCoef_X(Probe->Basic_GetSymbol(2)->Pos().X - Probe->Basic_GetSymbol(0)->Pos().X);

    // Hung on the first note but drawn over the third, with a wrong first beat and meter.
    const TBranchDoc D(TwoMeasures, {Branch("@1,1", dX, -3, "3 4 | 5", QStringLiteral("{}, {}, [UD]"),
                                            QStringLiteral("False, 3, 4, 0.000"))});
    ASSERT_EQ(D.Branches().size(), 1);
    // Kept from the uncorrected document: hanging the voice on another note must change its offset
    // by the same distance, or it would jump on the page.
    const float DrawnX = D->Attach_GetSymbol(D.Branches()[0])->Pos().X;
    TrecZvk5AttachBranchCheckResult R;
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->AttachBranch_Check(D.Branches()[0], R, Item));
    EXPECT_TRUE(R.AttachTo_bNeedCorrect);
    EXPECT_EQ(R.AttachTo_NewValue, 2);
    EXPECT_TRUE(R.InitBeatPos_bNeedCorrect);
    EXPECT_FLOAT_EQ(R.InitBeatPos_NewValue_8th, 4.0f);
    EXPECT_TRUE(R.InitMeter_bNeedCorrect);
    EXPECT_TRUE(R.InitMeter_NewValue.Equal(4, 4));
    ASSERT_FALSE(Item.IsInvalid());

    // The corrected document agrees with itself and draws the voice at the same place.
    QString Text = D.Doc->GetABCText();
    // The replacement range counts from the start of the whole document text, so it can be applied
    // to that text directly.
    Text.replace(Item.TextRange.StartIndex, Item.TextRange.Length, Item.NewText);
    TZvk4ABCBuffer Doc2(Text);
    TZvk4SimpleBuffer M2(&Doc2);
    int Voice = -1;
    for (int a = 0; a < M2.Attach_GetCount(); ++a)
        if (M2.Attach_IsAttachBranch(a))
            Voice = a;
    ASSERT_GE(Voice, 0);
    EXPECT_EQ(M2.Attach_GetBasicIndex(Voice), 2);
    EXPECT_NEAR(M2.Attach_GetSymbol(Voice)->Pos().X, DrawnX, 0.01);
    TrecZvk4ABCTextReplaceItem Item2;
    // Checking the corrected voice must propose nothing more; a second proposal would mean that
    // the correction never settles.
    ASSERT_TRUE(M2.AttachBranch_Check(Voice, R, Item2));
    EXPECT_FALSE(R.AttachTo_bNeedCorrect);
    EXPECT_FALSE(R.InitBeatPos_bNeedCorrect);
    EXPECT_FALSE(R.InitMeter_bNeedCorrect);
    EXPECT_TRUE(Item2.IsInvalid());
}

TEST(AttachBranchesTest, WholeItemEditsRewriteOrRemoveTheItemLine)
{
    const QString Line = Branch("@1,2", 0, -3, "5 6 7 | 1'", QStringLiteral("{}, {}, [UD]"));
    const TBranchDoc D(TwoMeasures, {Line});
    ASSERT_EQ(D.Branches().size(), 1);
    const int Voice = D.Branches()[0];
    // Points at the item the model holds. It is only read here; the edits below work on a copy.
    const TrecZvk4SectionItem_Attachments* Item = D->Attachments_GetItemPtr_FromAttachIndex(Voice);
    ASSERT_NE(Item, nullptr);

    TrecZvk4ABCTextReplaceItem R;
    // The basic index is needed only for adding, so removing and changing pass -1 there and name
    // the voice by its attach index. The range must cover exactly the item's line.
    ASSERT_TRUE(D->CanEditAttachBranch(setRemove, -1, Voice, *Item, R));
    EXPECT_EQ(D.Doc->GetABCText().mid(R.TextRange.StartIndex, R.TextRange.Length), Line);
    EXPECT_TRUE(R.NewText.isEmpty());

    // A copy, so the model's own item keeps the old voice. The change is only proposed as
    // replacement text and D's document is not altered.
    TrecZvk4SectionItem_Attachments Changed = *Item;
    Changed.Branch.SetABCText_Voice(QStringLiteral("1 2"));
    ASSERT_TRUE(D->CanEditAttachBranch(setChange, -1, Voice, Changed, R));
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("{1 2}")));
    EXPECT_EQ(D.Doc->GetABCText().mid(R.TextRange.StartIndex, R.TextRange.Length), Line);

    TrecZvk4SectionItem_Attachments NotABranch;
    NotABranch.SetToDefaultForBrace();
    EXPECT_FALSE(D->CanEditAttachBranch(setChange, -1, Voice, NotABranch, R));
    // R still held the last successful change, so this shows that a refusal clears it and a caller
    // cannot apply an old edit.
    EXPECT_TRUE(R.IsInvalid());
    EXPECT_FALSE(D->CanEditAttachBranch(setRemove, -1, -1, *Item, R));

    // Added at a note: the new line names the note by measure and place, and reads back as a second voice.
    int Note = -1;
    // Searches backwards for the last note, index 8 here, because the closing barline and $ follow
    // it. The loop ends as soon as Note is set.
    for (int b = D->Basic_GetCount() - 1; b >= 0 && Note < 0; --b)
        if (D->Basic_IsNote(b))
            Note = b;
    ASSERT_GE(Note, 0);
    ASSERT_TRUE(D->CanEditAttachBranch(setAdd, Note, -1, Changed, R));
    EXPECT_TRUE(R.NewText.contains(D->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Note).ToABCText()));
    // QString::replace changes the string it is called on, so it works on a copy of the document
    // text.
    const QString Added = QString(D.Doc->GetABCText()).replace(R.TextRange.StartIndex, R.TextRange.Length, R.NewText);
    TZvk4ABCBuffer AddedDoc(Added);
    TZvk4SimpleBuffer AddedModel(&AddedDoc);
    QList<int> Bound;
    for (int a = 0; a < AddedModel.Attach_GetCount(); ++a)
        if (AddedModel.Attach_IsAttachBranch(a))
            Bound.append(AddedModel.Attach_GetBasicIndex(a));
    // Both voices are found in item order: the old one still on its note, the added one on the
    // note asked for.
    EXPECT_EQ(Bound, QList<int>({D->Attach_GetBasicIndex(Voice), Note}));
    // Only at a note, only a voice.
    EXPECT_FALSE(D->CanEditAttachBranch(setAdd, -1, -1, Changed, R));
    EXPECT_FALSE(D->CanEditAttachBranch(setAdd, Note, -1, NotABranch, R));
    EXPECT_TRUE(R.IsInvalid());
}

TEST(AttachBranchesTest, WhatAligningMustAddAtTheVoicesEnd)
{
    struct Case
    {
        const char* Name;
        const char* Location;
        const char* Start;
        const char* Voice;
        int Want;
    };
    // The answer is 0 for nothing, 1 for a rest and 2 for a barline. In "1 2 3_ 4_" the last note
    // starts at beat 2.5, between the main notes at 2 and 3, so a rest is needed. In "1 2 3 4" the
    // last note reaches the end of the measure, so a barline is needed unless the voice has one.
    const Case Cases[] = {
        {"the last note fills its measure", "@1,1", "False, 4, 4, 0.000", "1 2 3 4", 2},
        {"a last rest", "@1,1", "False, 4, 4, 0.000", "1 2 3 0", 0},
        {"a barline after the last note", "@1,1", "False, 4, 4, 0.000", "1 2 3 4 |", 0},
        {"ends on a main note", "@1,1", "False, 4, 4, 0.000", "1 2 3", 0},
        {"runs past the last shared point", "@1,1", "False, 4, 4, 0.000", "1 2 3_ 4_", 1},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TBranchDoc D(TwoMeasures, {Branch(QString::fromLatin1(c.Location), 0, -3, QString::fromLatin1(c.Voice),
                                                QStringLiteral("{}, {}, [UD]"), QString::fromLatin1(c.Start))});
        ASSERT_EQ(D.Branches().size(), 1);
        EXPECT_EQ(D->AttachBranch_Align_NeedAddRestOrBarlineToEnd(D.Branches()[0]), c.Want);
    }
    const TBranchDoc None(TwoMeasures, {});
    EXPECT_EQ(None->AttachBranch_Align_NeedAddRestOrBarlineToEnd(0), 0);
}

TEST(AttachBranchesTest, HighlightedModeColoursAutomaticVoicesAsAccompaniment)
{
    const bool bSaved = References_Current().bHighlightedMode;
    // The mode is global and is needed only while the document is built. It is put back before the
    // checks, which read the colours already stored in the symbols.
    References_Current().bHighlightedMode = true;
    const TBranchDoc D(TwoMeasures,
                       {Branch(QStringLiteral("@1,1"), 0, -3, QStringLiteral("1 2")),
                        Branch(QStringLiteral("@1,2"), 0, -3, QStringLiteral("3 4"),
                               QStringLiteral("{}, {}, [UD], True, SubStyleSmallSize, Lyric, $FF2060C0, False"))});
    References_Current().bHighlightedMode = bSaved;
    const QList<int> B = D.Branches();
    ASSERT_EQ(B.size(), 2);
    EXPECT_EQ(D->Attach_GetSymbol(B[0])->Color(),
              ApplicationOptions_Current().Page.Color.HighlightedMode_GetColor_SinglePart_AccompMelody());
    // The second voice ends its fields with False and keeps its own written colour, highlighted
    // mode or not.
    EXPECT_EQ(D->Attach_GetSymbol(B[1])->Color(), 0xFF2060C0u);
}

// --- the symbol --------------------------------------------------------------------------------------

TEST(AttachBranchSymbolTest, CreatedFromTextsWithLineBreaksAsSpaces)
{
    TZvk4SymbolAttachBranch B(QStringLiteral("1 2\r3\n4"), QStringLiteral("春风\r吹"));
    EXPECT_EQ(B.ABCText(), QStringLiteral("1 2 3 4"));
    EXPECT_EQ(B.SymbolRec.GetABCText_Lyrics(), QStringLiteral("春风 吹"));
    EXPECT_EQ(B.GetSymbolType(), sbstAttachBranch);
    EXPECT_TRUE(B.bWithinAttachBranch);
    EXPECT_TRUE(B.bWithinAttachBranchAndForceSubStyle);
    EXPECT_TRUE(B.SymbolRec.bForceUseSubStyle);
    EXPECT_EQ(B.SymbolRec.SubStyleToForceUse, nssNormal);
    EXPECT_FLOAT_EQ(B.SymbolRec.Transform.Sx, 1.0f);
    // The style setters of the base leave the branch's record alone.
    B.SymbolRec_SetSubStyle(nssZip);
    EXPECT_EQ(B.SymbolRec.SubStyleToForceUse, nssNormal);
}

TEST(AttachBranchSymbolTest, StyleCyclesThroughTheSymbolsRecord)
{
    // The fourth step returns to the first result, which shows that the cycle is closed: auto,
    // zip, small, auto. "small" stands for neither of the other two being set.
    TZvk4SymbolAttachBranch B(QStringLiteral("1 2 3"), QString());
    QStringList Got;
    for (int i = 0; i < 4; ++i)
    {
        B.SymbolRec.ToggleStyle();
        Got << (B.SymbolRec.GetAutoStyle() ? QStringLiteral("auto")
                                           : B.SymbolRec.GetZipStyle() ? QStringLiteral("zip") : QStringLiteral("small"));
    }
    EXPECT_EQ(Got.join(QLatin1Char(' ')), QStringLiteral("auto zip small auto"));
}

TEST(AttachBranchSymbolTest, CopyTakesTextsAndSettingsButNotTheParsedVoice)
{
    TZvk4SymbolAttachBranch A(QStringLiteral("1 2 3"), QString());
    A.SymbolRec.SetScale(0.8f);
    // Makes A parse its voice first; otherwise the missing data in B would prove nothing.
    ASSERT_NE(A.GetDataPtr(false), nullptr);
    TZvk4SymbolAttachBranch B(QStringLiteral("5"), QString());
    B.SymbolRec_CopyFrom(A.GetSymbolRecPtr());
    EXPECT_EQ(B.ABCText(), QStringLiteral("1 2 3"));
    EXPECT_FLOAT_EQ(B.SymbolRec.Transform.Sx, 0.8f);
    EXPECT_EQ(B.SymbolRec.GetDataPtrIfBuilt(), nullptr);
    // Copying onto itself keeps the data.
    A.SymbolRec_CopyFrom(A.GetSymbolRecPtr());
    EXPECT_NE(A.SymbolRec.GetDataPtrIfBuilt(), nullptr);
}

TEST(AttachBranchSymbolTest, BoundsFollowTheScale)
{
    TZvk4SymbolAttachBranch B(QStringLiteral("1_ 2_ 3 | 5-"), QString());
    const TGPRectF Full = B.SymbolRec.GetBounds();
    // Guards the comparisons below, which empty bounds would pass, since zero times 0.8 is still
    // zero.
    ASSERT_GT(Full.Width, 1.0f);
    B.SymbolRec.SetScale(0.8f);
    const TGPRectF Small = B.SymbolRec.GetBounds();
    EXPECT_NEAR(Small.X, Full.X * 0.8f, 1e-3f);
    EXPECT_NEAR(Small.Y, Full.Y * 0.8f, 1e-3f);
    EXPECT_NEAR(Small.Width, Full.Width * 0.8f, 1e-3f);
    EXPECT_NEAR(Small.Height, Full.Height * 0.8f, 1e-3f);
    // The symbol's own bounds are compared after an update, which has to bring over the scale set
    // on the record.
    B.Update(true);
    EXPECT_NEAR(B.Bounds().Width, Small.Width, 1e-3f);
    EXPECT_GT(B.ElementsCount(), 0);
}

TEST(AttachBranchSymbolTest, CursorAtHomeStandsAtTheVoicesLeftEdge)
{
    TZvk4SymbolAttachBranch B(QStringLiteral("1 2- 3"), QString());
    B.SetPos(TGPPointF(20.0f, 30.0f));
    B.Update(true);
    const float Home = B.GetCursorX_FromEditPos(-1);
    EXPECT_FLOAT_EQ(Home, B.BoundsWithPos().X);
    // The first symbol's reference point lies inside the voice, not at its edge, so the home
    // position must be left of it.
    EXPECT_LT(Home, 20.0f + B.GetBasicSymbolRefPt(0).X);
    // Positions 0, 1 (the note 2), 2 (its dash), 3 (the note 3): each right of the one before.
    ASSERT_EQ(B.GetBasicSymbolCount_WithRightline(), 4);
    float Before = Home;
    for (int e = 0; e < 4; ++e)
    {
        const float X = B.GetCursorX_FromEditPos(e);
        EXPECT_GT(X, Before) << e;
        Before = X;
    }
    // Past the end the last symbol takes the position.
    EXPECT_FLOAT_EQ(B.GetCursorX_FromEditPos(9), B.GetCursorX_FromEditPos(3));
    // Scaled, the distances from the voice's x shrink with it.
    const float Third = B.GetCursorX_FromEditPos(3) - 20.0f;
    B.SymbolRec.SetScale(0.5f);
    EXPECT_NEAR(B.GetCursorX_FromEditPos(3) - 20.0f, Third * 0.5f, 1e-3f);
}

TEST(AttachBranchSymbolTest, TheChordStyleOfTheOptionsIsPutBack)
{
    // A reference to the live option, so each check below sees what the calls left there. It is
    // set to a style other than the one the voice is given, or a style left behind would go
    // unnoticed.
    TZvk4NoteSubStyle& Chord = DocOptions_Current().Param_Chord.NoteSubStyle;
    const TZvk4NoteSubStyle Saved = Chord;
    Chord = nssItalicZip;
    // Chords, an empty voice and a lone barline: the style has to be put back also when there is
    // little or nothing to lay out.
    for (const char* Voice : {"[135] 2 [246]", "", "|"})
    {
        SCOPED_TRACE(Voice);
        TrecZvk4SymbolAttachBranch Rec;
        Rec.Initialize(QString::fromLatin1(Voice), QString(), nssSmallSize, 1.0f);
        TGPRectF Bounds;
        Rec.GetPathes(Bounds, false);
        EXPECT_EQ(Chord, nssItalicZip);
        Rec.UpdateDataPtr();
        EXPECT_EQ(Chord, nssItalicZip);
        Rec.GetBoundsOfAfterZip();
        EXPECT_EQ(Chord, nssItalicZip);
    }
    Chord = Saved;
}

TEST(AttachBranchSymbolTest, AnEmptyVoiceHasNoDataAndNoPaths)
{
    // The braces matter: with parentheses, C++ would read the line as the declaration of a
    // function named B.
    TZvk4SymbolAttachBranch B{QString(), QString()};
    EXPECT_EQ(B.GetDataPtr(true), nullptr);
    // Starts with a real area to show that the call empties the caller's rectangle when there are
    // no paths.
    TGPRectF Bounds(1, 2, 3, 4);
    EXPECT_TRUE(B.SymbolRec.GetPathes(Bounds, false).empty());
    EXPECT_TRUE(Bounds.IsEmptyArea());
    EXPECT_EQ(B.GetBasicSymbolCount_WithRightline(), 0);
    EXPECT_EQ(B.SymbolRec.GetBasicSymbol(0), nullptr);
    TrecZvk4NormalIndexAndRightlineIndex P{3, 3};
    EXPECT_FALSE(B.Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(0, P));
    EXPECT_FLOAT_EQ(B.SymbolRec.GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex({0, 0}), 0.0f);
    B.SetPos(TGPPointF(5.0f, 6.0f));
    // Without symbols the cursor falls back to the x of the voice itself.
    EXPECT_FLOAT_EQ(B.GetCursorX_FromEditPos(0), 5.0f);
}

// Callers keep the voice, or one of its symbols, while they ask the branch for bounds and cursor
// places; voices that read no note have empty bounds, which every bounds query measures again.
TEST(AttachBranchSymbolTest, QueriesLeaveTheVoiceACallerKeeps)
{
    const struct
    {
        const char* Voice;
        int EditPositions;
    } Cases[] = {{"$", 0}, {" ", 0}, {"$ $", 0}, {"1 2- 3", 4}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Voice);
        TZvk4SymbolAttachBranch B(QString::fromLatin1(C.Voice), QString());
        B.SetPos(TGPPointF(10.0f, 20.0f));
        B.Update(true);
        const TrecZvk4AttachBranchData* D = B.GetDataPtr(false);
        ASSERT_NE(D, nullptr);
        // Null for the voices that read no symbol, so it is tested before use below.
        const TZvk4Symbol* First = D->Basic_GetSymbol(0);
        // The results of these calls are not used. What counts is that none of them rebuilds the
        // voice, which would leave D and First pointing at freed data.
        B.GetCursorX_FromEditPos(-1);
        B.GetCursorX_FromEditPos(0);
        B.Bounds();
        B.SymbolRec.GetBounds();
        B.Update(true);
        B.GetDataPtr(true);
        B.SymbolRec.UpdateDataPtr();
        // Given its own current alignment back, the branch has nothing new to apply and must keep
        // the parsed voice.
        B.UpdateAutoAlignInfo(B.SymbolRec.AutoAlignInfo);
        EXPECT_EQ(B.GetDataPtr(false), D);
        EXPECT_EQ(D->Basic_GetSymbolCount_WithRightline(), C.EditPositions);
        EXPECT_EQ(D->Basic_GetSymbol(0), First);
        if (First)
        {
            // Symbol places are relative to the voice, so the first stays at 0 although the voice
            // stands at x = 10.
            EXPECT_FLOAT_EQ(First->Pos().X, 0.0f);
        }
    }
}

TEST(AttachBranchSymbolTest, TheVoiceIsReadAgainWhenItsTextsSettingsOrOptionsChange)
{
    TZvk4SymbolAttachBranch B(QStringLiteral("1 2 3 4"), QString());
    ASSERT_EQ(B.GetDataPtr(false)->Basic_GetCount(), 4);
    const float Width = B.SymbolRec.GetBounds().Width;

    // Nothing after the $ is read, so the voice has no symbols and no width, while the data object
    // itself still exists.
    B.SymbolRec.SetABCText_Voice(QStringLiteral("$ 5 6"));
    EXPECT_EQ(B.SymbolRec.GetBounds().Width, 0.0f);
    EXPECT_EQ(B.GetDataPtr(false)->Basic_GetCount(), 0);
    B.SymbolRec.SetABCText_Voice(QStringLiteral("1 2 3 4"));
    // Assigned to the field directly, with no call to announce it, yet the next request must use
    // it. Two eighths make one quarter beat, the unit GetBeatPos_Before answers in.
    B.SymbolRec.InitBeatPos_8thCount = 2.0f;
    EXPECT_FLOAT_EQ(B.GetDataPtr(false)->GetBeatPos_Before(0), 1.0f);
    EXPECT_NEAR(B.SymbolRec.GetBounds().Width, Width, 1e-3f);

    // Wider gaps between notes: the voice keeps its layout until the change is announced.
    TrecZvk4DocOptions& Options = DocOptions_Current();
    const TrecZvk4DocOptions Saved = Options;
    // Both note gaps are widened, so the voice grows whichever of them its notes use.
    Options.Param_HorzSpacing_Gap.Note_Note += 3.0f;
    Options.Param_HorzSpacing_Gap.Note_Note_FullBeat += 3.0f;
    EXPECT_NEAR(B.SymbolRec.GetBounds().Width, Width, 1e-3f);
    AttachBranchData_OptionsChanged();
    EXPECT_GT(B.SymbolRec.GetBounds().Width, Width + 1.0f);
    Options = Saved;
    // Restoring the options is not enough: the voice keeps the wide layout until this change is
    // announced as well.
    AttachBranchData_OptionsChanged();
    EXPECT_NEAR(B.SymbolRec.GetBounds().Width, Width, 1e-3f);
}

TEST(AttachBranchSymbolTest, HiddenVoiceHasNoElements)
{
    TrecZvk4SymbolAttachBranch Rec;
    Rec.Initialize(QStringLiteral("1 2 3"));
    // Set on the record before the symbol is made from it, so the symbol has to take the flag
    // over.
    Rec.bHide = true;
    TZvk4SymbolAttachBranch B(Rec);
    B.Update(true);
    EXPECT_TRUE(B.Hided());
    EXPECT_EQ(B.ElementsCount(), 0);
}

// --- the whole song ---------------------------------------------------------------------------------

QString FixtureText()
{
    QFile f(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/attach_branches.zvkabc"));
    // A file that cannot be opened gives an empty text, which the test checks first.
    return f.open(QIODevice::ReadOnly) ? ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())) : QString();
}

TEST(AttachBranchesTest, EveryCompileRebuildsTheVoices)
{
    const QString Text = FixtureText();
    ASSERT_FALSE(Text.isEmpty());
    // Both models are built from this one document, so it is declared outside the inner block and
    // outlives them.
    TZvk4ABCBuffer Doc(Text);
    QString First;
    {
        TZvk4SimpleBuffer Model(&Doc);
        First = ZvkModelDump(Model);
        ASSERT_TRUE(First.contains(QStringLiteral("attach-branches 9")));
        TZvk4DocInfo Info;
        Model.GetDocInfo(Info);
        EXPECT_EQ(Info.AttachmentsSymbolCount_Branch, 9);
    }
    TZvk4SimpleBuffer Again(&Doc);
    // The first model is gone by now. An equal dump shows that building and destroying it left
    // nothing behind in the document that changes the next result.
    EXPECT_EQ(ZvkModelDump(Again), First);
    // Another document next: nothing of the first is left in its voices.
    const TBranchDoc Other(TwoMeasures, {Branch("@1,1", 0, -3, "5 6 7")});
    EXPECT_TRUE(ZvkModelDump(*Other.Model).contains(QStringLiteral("attach-branches 1\n")));
    EXPECT_EQ(Other->AttachBranch_GetDataPtr(Other.Branches()[0])->Basic_GetCount(), 3);
}

} // namespace
