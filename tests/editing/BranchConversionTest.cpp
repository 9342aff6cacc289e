// Main/temporary-voice conversion: a temporary voice pasted as a marked main-voice line below
// its line, edited there and written back; the ways the ending is refused; the one-way
// conversions into a new part and into a second verse's melody; and the frames a page shows
// while a conversion runs.

#include "tests/editing/EditDocFixture.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "foundation/TrecZvk4MusicPureNote.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{

// The program's fonts and a destination graphics, so that lines wrap as on screen.
class TFontsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FProbe = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FProbe, 96.0f, 96.0f);
        FFont = std::make_unique<TZvk4MusicFont>();
        gZvk4MusicFont = FFont.get();
        FontUsage_SetAllToDefault();
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(FGraphics.get(), true);
        References_Current().ColumnCount = 0;
    }
    void TearDown() override
    {
        FDest.reset();
        gZvk4MusicFont = nullptr;
        FFont.reset();
        FGraphics.reset();
    }

private:
    QImage FProbe;
    std::unique_ptr<IGPGraphics> FGraphics;
    std::unique_ptr<TZvk4MusicFont> FFont;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
};

[[maybe_unused]] ::testing::Environment* const gFonts = ::testing::AddGlobalTestEnvironment(new TFontsEnvironment);

TrecInfoForConvertBranchToMain& Info()
{
    return References_Current().InfoForConvertBranchToMain;
}

// No conversion runs before or after a test.
class BranchConversionTest : public ::testing::Test
{
protected:
    void SetUp() override { Info().Initialize(); }
    void TearDown() override { Info().Initialize(); }
};

const QString cHead = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r");

QString Doc(const QStringList& AVoice, const QStringList& AWords, const QStringList& AAttachments)
{
    return cHead + AVoice.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Words\r") + AWords.join(QLatin1Char('\r')) +
           QStringLiteral("\r\r.Attachments\r") + AAttachments.join(QLatin1Char('\r')) + QStringLiteral("\r\r.Page\r");
}

// Two lines of one song with a verse under all sixteen notes; the temporary voice hangs on the
// second note:
//   l0: 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1' 9:| 10:$
//   l1: 11:1' 12:7 13:6 14:5 15:| 16:4 17:3 18:2 19:1 20:|]
const QStringList cVoice{QStringLiteral("1 2 3 4 | 5 6 7 1' | $"), QStringLiteral("1' 7 6 5 | 4 3 2 1 |]")};
const QStringList cWords{QStringLiteral("W1@1,1:春眠不觉晓处处闻啼鸟夜来风雨声花")};
const QString cBranch = QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {3 4 5_ 6_}");
const QString cText =
    QStringLiteral("Text@1,1(0.00,-2.50) = AttachText1, abc, {}, [], $FF000000, True, False, DrawOrderNormal");

// The attach index of the k-th temporary voice.
int BranchAt(const TEditDoc& D, int k)
{
    for (int a = 0; a < D->Attach_GetCount(); ++a)
        if (D->Attach_IsAttachBranch(a) && k-- == 0)
            return a;
    return -1;
}

// Every lyric as "text@note" in verse order.
QStringList LyricsOnNotes(const TEditDoc& D)
{
    QStringList Result;
    for (int v = 0; v < D->Lyric_GetVerseBufferCount(); ++v)
    {
        const TQXRange A = D->Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        if (!A.IsNonEmpty())
            continue;
        for (int a = A.StartIndex; a <= A.GetEndIndex(); ++a)
            Result << QStringLiteral("%1@%2").arg(D->Lyric_GetPureLyricData(a).Text).arg(D->Attach_GetBasicIndex(a));
    }
    return Result;
}

// The list with every note index at or after AFrom moved by ABy.
QStringList Shifted(const QStringList& ALyrics, int AFrom, int ABy)
{
    QStringList Result;
    for (const QString& L : ALyrics)
    {
        const qsizetype At = L.indexOf(QLatin1Char('@'));
        const int Note = L.mid(At + 1).toInt();
        Result << L.left(At + 1) + QString::number(Note >= AFrom ? Note + ABy : Note);
    }
    return Result;
}

// The voice section of a document text, its lines joined by "/".
QString VoiceOf(const TEditDoc& D)
{
    const QString& T = D.Text();
    const qsizetype From = T.indexOf(QStringLiteral(".Voice\r")) + 7;
    const qsizetype To = T.indexOf(QStringLiteral("\r\r.Words"));
    return T.mid(From, To - From).replace(QLatin1Char('\r'), QLatin1Char('/'));
}

QString SectionOf(const TEditDoc& D, const QString& AName)
{
    const QString& T = D.Text();
    const qsizetype From = T.indexOf(QLatin1Char('.') + AName + QLatin1Char('\r')) + AName.size() + 2;
    const qsizetype To = T.indexOf(QStringLiteral("\r\r."), From);
    return T.mid(From, To - From).replace(QLatin1Char('\r'), QLatin1Char('/'));
}

TrecZvk4MusicPureNote PureNote(int ADigit)
{
    TrecZvk4MusicPureNote Note;
    TrecZvk4Pitch Pitch;
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(ADigit), TZvk4Octave(0), 0);
    Note.Initialize(Pitch, sd4th);
    return Note;
}

// The document of a started conversion: verses broken below the branch, then the paste.
struct TStarted
{
    TEditDoc Before;
    TEditDoc After;
};

TStarted Start(const TEditDoc& D, int AAttachBranch)
{
    TZvk4ABCTextReplaceItems Items;
    EXPECT_TRUE(D->_BeforeConvertBranchToMain_BreakLyrics(AAttachBranch, Items));
    TEditDoc Broken = RecompiledClean(D, Items);
    TrecZvk4Selection Selection;
    EXPECT_TRUE(Broken->CanConvertBranchToMain(AAttachBranch, Items, Selection));
    TEditDoc After = RecompiledClean(Broken, Items);
    return {std::move(Broken), std::move(After)};
}

} // namespace

TEST_F(BranchConversionTest, RoundTripWithLyricsBelow)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cWords, {cBranch}));
    ASSERT_TRUE(D.VoiceIsClean());
    const int B = BranchAt(D, 0);

    // The start: the verse is broken at the next line, the voice is pasted below the branch's
    // line between two markers, and every lyric stays on its note.
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->_BeforeConvertBranchToMain_BreakLyrics(B, Items));
    const TEditDoc Broken = RecompiledClean(D, Items);
    EXPECT_EQ(SectionOf(Broken, QStringLiteral("Words")),
              QStringLiteral("W1@1,1:春眠不觉晓处处闻/W1@3,1: 啼鸟夜来风雨声花"));
    EXPECT_EQ(LyricsOnNotes(Broken), LyricsOnNotes(D));
    TrecZvk4Selection Selection;
    ASSERT_TRUE(Broken->CanConvertBranchToMain(B, Items, Selection));
    EXPECT_EQ(Info().BranchIndex, 0);
    const TEditDoc Started = RecompiledClean(Broken, Items);
    EXPECT_EQ(VoiceOf(Started), QStringLiteral("1 2 3 4 | 5 6 7 1' | $/$(False,0.00,1.02) 3 4 5_ 6_ "
                                               "$(False,0.00,1.02) 1' 7 6 5 | 4 3 2 1 |]"));
    EXPECT_EQ(SectionOf(Started, QStringLiteral("Words")),
              QStringLiteral("W1@1,1:春眠不觉晓处处闻/W1@1,13: 啼鸟夜来风雨声花"));
    EXPECT_EQ(LyricsOnNotes(Started), Shifted(LyricsOnNotes(D), 11, 6));
    EXPECT_TRUE(Selection.IsEmpty());
    EXPECT_EQ(Selection.GetCaretRightPos(), 12);
    EXPECT_EQ(SectionOf(Started, QStringLiteral("Attachments")), cBranch);

    // The converted line as the page and the ending see it.
    int Line = -1;
    QString Text;
    TQXRange TextRange;
    TQXRange Outer;
    ASSERT_TRUE(Started->_ConvertBranchFromMain_ExistValidLine(B, Line, Text, TextRange, Outer));
    EXPECT_EQ(Text, QStringLiteral("3 4 5_ 6_"));
    EXPECT_EQ(RangeText(Outer), QStringLiteral("11+6"));
    EXPECT_EQ(Line, 2);
    EXPECT_EQ(Started.Text().mid(TextRange.StartIndex, TextRange.Length),
              QStringLiteral("$(False,0.00,1.02) 3 4 5_ 6_ $(False,0.00,1.02)"));

    // A note typed at the end of the converted line.
    Started->Selection_Set([] {
        TrecZvk4Selection S;
        S.InitializeToEmpty(16, false);
        return S;
    }());
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    const TrecZvk4MusicPureNote Five = PureNote(5);
    bool bBarline = false;
    ASSERT_TRUE(Started->CanInsertSymbol_PureNote_Caret(&Five, Items, Selection, bBarline));
    const TEditDoc Typed = RecompiledClean(Started, Items);
    EXPECT_EQ(VoiceOf(Typed), QStringLiteral("1 2 3 4 | 5 6 7 1' | $/$(False,0.00,1.02) 3 4 5_ 6_5 "
                                             "$(False,0.00,1.02) 1' 7 6 5 | 4 3 2 1 |]"));

    // The end: the branch takes the line's notes, the line and its markers go, and the lyrics
    // are back on the notes they started on.
    const int B2 = Typed->_MainBranchConvert_GetAttachIndex();
    ASSERT_EQ(B2, BranchAt(Typed, 0));
    ASSERT_TRUE(Typed->CanConvertBranchFromMain(B2, Items));
    EXPECT_EQ(Typed->AttachBranch_GetSymbol(B2)->ABCText(), QStringLiteral("3 4 5_ 6_5"));
    const TEditDoc Ended = RecompiledClean(Typed, Items);
    EXPECT_EQ(VoiceOf(Ended), VoiceOf(D));
    EXPECT_EQ(SectionOf(Ended, QStringLiteral("Attachments")),
              QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {3 4 5_ 6_5}"));
    EXPECT_EQ(LyricsOnNotes(Ended), LyricsOnNotes(D));
    EXPECT_EQ(Ended->AttachBranch_GetSymbol(BranchAt(Ended, 0))->ABCText(), QStringLiteral("3 4 5_ 6_5"));
}

// Edits made to the converted line before the ending; the ending holds or is refused.
// A voice on the score's last line is pasted after the closing barline and still goes back.
TEST_F(BranchConversionTest, VoiceOnTheLastLine)
{
    const QString Branch = QStringLiteral("Branch@3,2(0.00,-3.00) = False, 4, 4, 0.000, {5 5 (6 7)}");
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cWords, {Branch}));
    const int B = BranchAt(D, 0);
    TZvk4ABCTextReplaceItems Items;
    // Nothing below to break.
    EXPECT_FALSE(D->_BeforeConvertBranchToMain_BreakLyrics(B, Items));
    TrecZvk4Selection Selection;
    ASSERT_TRUE(D->CanConvertBranchToMain(B, Items, Selection));
    const TEditDoc Started = RecompiledClean(D, Items);
    EXPECT_EQ(VoiceOf(Started), QStringLiteral("1 2 3 4 | 5 6 7 1' | $/1' 7 6 5 | 4 3 2 1 |]/ $(False,0.00,1.02) "
                                               "5 5 (6 7) $(False,0.00,1.02)"));
    EXPECT_EQ(Started.HalfArcCount(), 0);
    EXPECT_EQ(LyricsOnNotes(Started), LyricsOnNotes(D));
    EXPECT_EQ(Selection.GetCaretRightPos(), 22);

    ASSERT_TRUE(Started->CanConvertBranchFromMain(B, Items));
    const TEditDoc Ended = RecompiledClean(Started, Items);
    EXPECT_EQ(VoiceOf(Ended), QStringLiteral("1 2 3 4 | 5 6 7 1' | $/1' 7 6 5 | 4 3 2 1 |]"));
    EXPECT_EQ(SectionOf(Ended, QStringLiteral("Attachments")), Branch);
    EXPECT_EQ(LyricsOnNotes(Ended), LyricsOnNotes(D));
}

TEST_F(BranchConversionTest, EndingRefusedWhenTheLineWasBroken)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cWords, {cBranch}));
    const TStarted S = Start(D, BranchAt(D, 0));
    const TEditDoc& M = S.After;
    const int Closing = 16;
    ASSERT_TRUE(M->MainBranchConvert_IsMarkerReturn(11));
    ASSERT_TRUE(M->MainBranchConvert_IsMarkerReturn(Closing));

    // Measures of four notes and a barline pasted before the closing marker, the lyrics below
    // kept on their notes as a paste keeps them.
    const auto MeasuresBeforeClosing = [&](int ACount) {
        TrecZvk4ABCTextReplaceItem Item;
        Item.InitializeForInsert(M->GetABCTextInsertPosFromBasicIndex(Closing),
                                 QStringLiteral("1 2 3 4 | ").repeated(ACount));
        TZvk4ABCTextReplaceItems Items{Item};
        M->ProcessLyricLock_WhenInsertSymbol_Single(Closing, 4 * ACount, true, Items);
        return Items;
    };
    struct TCase
    {
        const char* Name;
        TZvk4ABCTextReplaceItems Edit;
        int Span; // layout lines of the converted notes; 0 when not checked
        bool bEnds;
    };
    TZvk4ABCTextReplaceItems DeleteMarker, TypeReturn;
    ASSERT_TRUE(M->CanDeleteBasicSymbol(11, DeleteMarker));
    TrecZvk4SymbolReturnPrivateOptions Plain;
    Plain.SetToDefault();
    ASSERT_TRUE(M->CanInsertSymbol_Return(14, Plain, TypeReturn));
    const TCase Cases[] = {
        {"unchanged", {}, 1, true},
        {"the opening marker deleted", DeleteMarker, 0, false},
        {"a return typed inside", TypeReturn, 0, false},
        {"wrapped onto a second line", MeasuresBeforeClosing(6), 2, true},
        {"grown to three lines", MeasuresBeforeClosing(14), 3, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc E = RecompiledClean(M, c.Edit);
        if (c.Span > 0)
        {
            int Last = Closing;
            while (Last < E->Basic_GetCount() && !E->MainBranchConvert_IsMarkerReturn(Last))
                ++Last;
            const TQXRange Lines = E->GetLineRangeFromBasicIndexRange(TQXRange::Create2(12, Last - 1));
            ASSERT_EQ(Lines.Length, c.Span);
        }
        const int B = E->_MainBranchConvert_GetAttachIndex();
        ASSERT_EQ(B, BranchAt(E, 0));
        TZvk4ABCTextReplaceItems Items;
        EXPECT_EQ(E->CanConvertBranchFromMain(B, Items), c.bEnds);
        if (!c.bEnds)
        {
            EXPECT_TRUE(Items.isEmpty());
            EXPECT_EQ(E->AttachBranch_GetSymbol(B)->ABCText(), QStringLiteral("3 4 5_ 6_"));
            continue;
        }
        const TEditDoc Ended = RecompiledClean(E, Items);
        EXPECT_EQ(VoiceOf(Ended), VoiceOf(D));
        EXPECT_EQ(LyricsOnNotes(Ended), LyricsOnNotes(D));
    }
}

// What hangs on the converted line goes with it: a text on one of its notes is deleted, a text
// behind it moves back with its note, an arc inside it goes into the voice.
TEST_F(BranchConversionTest, EndingTakesWhatHangsOnTheLine)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cWords, {cBranch}));
    const TStarted S = Start(D, BranchAt(D, 0));
    const auto TextOn = [](int ABasicIndex, const char* AText) {
        return QStringLiteral("Text@@%1(0.00,-2.50) = AttachText1, %2, {}, [], $FF000000, True, False, DrawOrderNormal")
            .arg(ABasicIndex + 1)
            .arg(QLatin1String(AText));
    };
    QString Text = S.After.Text();
    Text.replace(QStringLiteral("1.02) 3 4 5_ 6_"), QStringLiteral("1.02) 3 (4 5_ 6_)"));
    Text.replace(cBranch, cBranch + QLatin1Char('\r') + TextOn(13, "on") + QLatin1Char('\r') + TextOn(18, "behind"));
    const TEditDoc E = TEditDoc::FromText(Text);
    ASSERT_EQ(SectionOf(E, QStringLiteral("Attachments")),
              cBranch + QLatin1Char('/') + TextOn(13, "on") + QLatin1Char('/') + TextOn(18, "behind"));
    ASSERT_TRUE(E.VoiceIsClean());
    ASSERT_EQ(E.HalfArcCount(), 0);
    ASSERT_EQ(E->ArcInfoArray.size(), 1);

    const int B = E->_MainBranchConvert_GetAttachIndex();
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(E->CanConvertBranchFromMain(B, Items));
    const TEditDoc Ended = RecompiledClean(E, Items);
    EXPECT_EQ(VoiceOf(Ended), VoiceOf(D));
    EXPECT_EQ(SectionOf(Ended, QStringLiteral("Attachments")),
              QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {3 (4 5_ 6_)}//") + TextOn(12, "behind"));
    EXPECT_EQ(Ended->Attach_GetBasicIndex(BranchAt(Ended, 0) + 1), 12);
    EXPECT_EQ(LyricsOnNotes(Ended), LyricsOnNotes(D));
}

TEST_F(BranchConversionTest, StartRefusedAndClipboardKept)
{
    const TEditDoc D = TEditDoc::FromText(
        Doc(cVoice, cWords, {cBranch, QStringLiteral("Branch@2,1(0.00,-3.00) = False, 4, 4, 0.000, {|}")}));
    D->CopyToInternalClipboard_FromABCText(QStringLiteral("5 6 7"));
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection Selection;

    // A voice without notes.
    EXPECT_FALSE(D->CanConvertBranchToMain(BranchAt(D, 1), Items, Selection));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_FALSE(Info().IsProcessing());
    // Not a temporary voice: a lyric.
    EXPECT_FALSE(D->CanConvertBranchToMain(0, Items, Selection));

    // The start fills the clipboard for the paste and gives it back.
    ASSERT_TRUE(D->CanConvertBranchToMain(BranchAt(D, 0), Items, Selection));
    EXPECT_EQ(D->InternalStatus.ClipBoardData_StandardMode.ABCText_VoiceSection, QStringLiteral("5 6 7"));
    EXPECT_EQ(D->InternalStatus.ClipBoardData_StandardMode.BasicSymbolCount, 3);

    // Another start while this one runs, even of the same voice.
    EXPECT_FALSE(D->CanConvertBranchToMain(BranchAt(D, 0), Items, Selection));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_EQ(Info().BranchIndex, 0);
    // The ending asks for the voice under conversion.
    EXPECT_FALSE(D->CanConvertBranchFromMain(BranchAt(D, 1), Items));
}

TEST_F(BranchConversionTest, OrdinalSurvivesAnotherAttachmentBefore)
{
    const TEditDoc D = TEditDoc::FromText(
        Doc(cVoice, cWords, {QStringLiteral("Branch@1,1(0.00,-3.00) = False, 4, 4, 0.000, {1 1}"), cBranch}));
    const int B = BranchAt(D, 1);
    const TStarted S = Start(D, B);
    EXPECT_EQ(Info().BranchIndex, 1);
    EXPECT_EQ(S.After->_MainBranchConvert_GetAttachIndex(), B);
    EXPECT_EQ(S.After->_MainBranchConvert_GetBranchIndexFromAttachIndex(B), 1);
    EXPECT_EQ(S.After->_MainBranchConvert_GetBranchIndexFromAttachIndex(0), -1);
    EXPECT_EQ(S.After->_MainBranchConvert_GetAttachIndexFromBranchIndex(2), -1);

    // A text put before both voices moves their attach indices, not their ordinals.
    QString Text = S.After.Text();
    Text.insert(Text.indexOf(QStringLiteral(".Attachments\r")) + 13, cText + QLatin1Char('\r'));
    const TEditDoc E = TEditDoc::FromText(Text);
    ASSERT_EQ(BranchAt(E, 1), B + 1);
    EXPECT_EQ(E->_MainBranchConvert_GetAttachIndex(), B + 1);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(E->CanConvertBranchFromMain(B + 1, Items));
    const TEditDoc Ended = RecompiledClean(E, Items);
    EXPECT_EQ(VoiceOf(Ended), VoiceOf(D));
    EXPECT_EQ(SectionOf(Ended, QStringLiteral("Attachments")),
              cText + QStringLiteral("/Branch@1,1(0.00,-3.00) = False, 4, 4, 0.000, {1 1}/") + cBranch);
}

TEST_F(BranchConversionTest, BranchAppendedAsANewPart)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cWords, {cBranch}));
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanConvertAttachBranchToMelody(BranchAt(D, 0), Item));
    const TEditDoc P = RecompiledClean(D, {Item});
    EXPECT_EQ(VoiceOf(P), QStringLiteral("1 2 3 4 | 5 6 7 1' | $/1' 7 6 5 | 4 3 2 1 |] $ 3 4 5_ 6_ $ $ "));
    // The voice stands on a line of its own after the song; the branch and the lyrics stay.
    EXPECT_EQ(RangeText(P->Line_GetBasicIndexRange(2)), QStringLiteral("22+5"));
    EXPECT_EQ(P->GetNoteCount(P->Line_GetBasicIndexRange(2)), 4);
    EXPECT_EQ(SectionOf(P, QStringLiteral("Attachments")), cBranch);
    EXPECT_EQ(LyricsOnNotes(P), LyricsOnNotes(D));

    EXPECT_FALSE(D->CanConvertAttachBranchToMelody(0, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

TEST_F(BranchConversionTest, BranchBecomesTheSecondVerseMelody)
{
    const TEditDoc D = TEditDoc::FromText(
        Doc(cVoice, {cWords.at(0), QStringLiteral("W2@1,1:一二三四五六七八九十")}, {cBranch}));
    const int B = BranchAt(D, 0);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanConvertAttachBranchToMelodyOfSecondVerse(B, Items));
    const TEditDoc V = RecompiledClean(D, Items);
    // Zip style, played as a different melody on the first pass, below the first verse; the
    // second verse moves below it on the branch's line only.
    EXPECT_EQ(SectionOf(V, QStringLiteral("Attachments")),
              QStringLiteral("Branch@1,2(0.00,3.21) = False, 4, 4, 0.000, {3 4 5_ 6_}, {}, {}, [UD], True, SubStyleZip, "
                             "Lyric, $FF000000, True, PlayModeAsDiff, 1, False"));
    EXPECT_EQ(SectionOf(V, QStringLiteral("Words")),
              QStringLiteral("W1@1,1:春眠不觉晓处处闻啼鸟夜来风雨声花/W2(False,True,2.55)@1,1:一二三四五六七八/W2@3,1: 九十"));
    // On the page: first verse, then the branch, then the second verse, none overlapping.
    const TGPRectF First = V->Attach_GetSymbol(0)->BoundsWithPos();
    const TGPRectF Branch = V->Attach_GetSymbol(BranchAt(V, 0))->BoundsWithPos();
    const TGPRectF Second = V->Attach_GetSymbol(16)->BoundsWithPos();
    ASSERT_EQ(V->Lyric_GetPureLyricData(16).Text, QStringLiteral("一"));
    EXPECT_LT(First.GetBottom(), Branch.Y);
    EXPECT_LT(Branch.GetBottom(), Second.Y);

    // The same call through the highlight, which it clears.
    D->Highlight_SetToAttach(B);
    TrecZvk4Highlight Highlight;
    TZvk4ABCTextReplaceItems Same;
    ASSERT_TRUE(D->CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(Same, Highlight));
    EXPECT_EQ(D.Applied(Same), D.Applied(Items));
    EXPECT_TRUE(Highlight.IsEmpty());

    // A branch on a line without lyrics.
    const TEditDoc Bare = TEditDoc::FromText(Doc(cVoice, {}, {cBranch}));
    EXPECT_FALSE(Bare->CanConvertAttachBranchToMelodyOfSecondVerse(BranchAt(Bare, 0), Items));
    EXPECT_TRUE(Items.isEmpty());
}

namespace
{
constexpr float cDpi = 150.0f;

// The first page drawn as the screen draws every visible page; the view shows page 0 at its
// origin.
QImage DrawnPage(TZvk4SimpleBuffer& M)
{
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    QImage Image(int(Paper.Width * cDpi / 25.4f), int(Paper.Height * cDpi / 25.4f), QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    IGPGraphics g(&Image, cDpi, cDpi);
    const TZvk4DestGraphicsGuard Dest(&g, true);
    M.PageRectArray_View = {TGPRectF(0.0f, 0.0f, Paper.Width, Paper.Height)};
    M.Draw_AllSymbols_ToDisplay_3();
    return Image.convertToFormat(QImage::Format_RGB32);
}

enum TInk
{
    ikOther,
    ikRed,
    ikBlue,
};

TInk InkOf(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r - std::max(g, b) > 100)
        return ikRed;
    if (b - std::max(r, g) > 100)
        return ikBlue;
    return ikOther;
}

// Pixels of the ink within the rectangle (millimetres).
int InkIn(const QImage& AImage, const TGPRectF& R, TInk AInk)
{
    const auto Px = [](float AMM) { return int(AMM * cDpi / 25.4f); };
    int Count = 0;
    for (int y = std::max(0, Px(R.Y)); y <= std::min(AImage.height() - 1, Px(R.GetBottom())); ++y)
        for (int x = std::max(0, Px(R.X)); x <= std::min(AImage.width() - 1, Px(R.GetRight())); ++x)
            Count += InkOf(AImage.pixel(x, y)) == AInk ? 1 : 0;
    return Count;
}

TGPRectF Grown(const TGPRectF& R, float D)
{
    return TGPRectF(R.X - D, R.Y - D, R.Width + 2.0f * D, R.Height + 2.0f * D);
}
} // namespace

TEST_F(BranchConversionTest, FramesDrawnOnlyWhileAConversionRuns)
{
    const TEditDoc D = TEditDoc::FromText(Doc(cVoice, cWords, {cBranch}));
    const TStarted S = Start(D, BranchAt(D, 0));
    TZvk4SimpleBuffer& M = *S.After.Model;
    const TGPRectF Branch = M.Attach_GetSymbol(BranchAt(S.After, 0))->BoundsWithPos();
    const TGPRectF Line = M.Line_GetLineRect(2);
    // Round the branch: its frame; above the converted line: the hint; the markers' ellipses.
    const TGPRectF BranchRing = Grown(Branch, 1.0f);
    const TGPRectF Hint(Line.X, Line.Y - 5.0f, Line.Width, 5.0f);
    const TGPRectF Opening = Grown(M.Basic_GetSymbol(11)->BoundsWithPos(), 1.5f);

    const QImage Running = DrawnPage(M);
    const QByteArray Dir = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString Path = QDir(Dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(Dir))
                             .filePath(QStringLiteral("BranchConversion.png"));
    EXPECT_TRUE(Running.save(Path)) << Path.toStdString();
    EXPECT_GT(InkIn(Running, BranchRing, ikRed), 50);
    EXPECT_GT(InkIn(Running, Hint, ikBlue), 50);
    EXPECT_GT(InkIn(Running, Opening, ikRed), 5);

    Info().Initialize();
    const QImage Idle = DrawnPage(M);
    EXPECT_EQ(InkIn(Idle, BranchRing, ikRed), 0);
    EXPECT_EQ(InkIn(Idle, Hint, ikBlue), 0);
    EXPECT_EQ(InkIn(Idle, Opening, ikRed), 0);

    // A conversion of a voice whose line is gone: only the branch's frame.
    Info().BranchIndex = 0;
    const TEditDoc Plain = TEditDoc::FromText(Doc(cVoice, cWords, {cBranch}));
    const QImage Lost = DrawnPage(*Plain.Model);
    const TGPRectF PlainBranch = Plain->Attach_GetSymbol(BranchAt(Plain, 0))->BoundsWithPos();
    EXPECT_GT(InkIn(Lost, Grown(PlainBranch, 1.0f), ikRed), 50);
    EXPECT_EQ(InkIn(Lost, TGPRectF(0.0f, 0.0f, 300.0f, 400.0f), ikBlue), 0);
}
