// The lyric model: lyric symbols built from the verses, and the queries over verses, lyrics
// and notes.

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "tests/support/LaidOutScore.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A document built from a voice and a words section and laid out with the program's fonts.
class TLyricDoc
{
public:
    TLyricDoc(const QString& AVoice, const QString& AWords)
        : FProbe(1, 1, QImage::Format_ARGB32_Premultiplied), FProbeGraphics(&FProbe, 96.0f, 96.0f)
    {
        if (!gZvk4MusicFont)
        {
            FFont = std::make_unique<TZvk4MusicFont>();
            gZvk4MusicFont = FFont.get();
            FontUsage_SetAllToDefault();
        }
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(&FProbeGraphics, true);
        Doc = std::make_unique<TZvk4ABCBuffer>(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\r"
                                                              "KeyAndMeters = {1=C,4/4}\r\r.Voice\r") +
                                               AVoice + QStringLiteral("\r\r.Words\r") + AWords +
                                               QStringLiteral("\r\r.Attachments\r\r.Page\r"));
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
    ~TLyricDoc()
    {
        Model.reset();
        FDest.reset();
        if (FFont)
            gZvk4MusicFont = nullptr;
    }
    TZvk4SimpleBuffer* operator->() const { return Model.get(); }
    TZvk4SymbolLyric* Lyric(int AAttachIndex) const
    {
        return dynamic_cast<TZvk4SymbolLyric*>(Model->Attach_GetSymbol(AAttachIndex));
    }

    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

private:
    std::unique_ptr<TZvk4MusicFont> FFont;
    QImage FProbe;
    IGPGraphics FProbeGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
};

QString RangeText(const TQXRange& R)
{
    if (!R.IsValid())
        return QStringLiteral("none");
    return QStringLiteral("%1..%2").arg(R.StartIndex).arg(R.GetEndIndex());
}

QString ListText(const QList<int>& AList)
{
    QStringList s;
    for (int i : AList)
        s << QString::number(i);
    return s.join(QLatin1Char(' '));
}

// The fixture: one song on two lines,
//   basic 0..10:  1 2 3 4 | 5 6 7 1' | $      basic 11..21: 1' 7 6 5 | 4 3 2 1 |] $
// verse 0 "W1-2@1,1" (verses 1 and 2 together) on notes 0 1 2 3 5, then verses 1 and 2 of
// their own from note 6 (@2,2) on notes 6 7 8.
class LyricFixtureTest : public ::testing::Test
{
protected:
    LyricFixtureTest() : Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/model/lyrics.zvkabc"), 96.0f) {}
    TZvk4SimpleBuffer& M() { return *Score.Model(); }
    TLaidOutScore Score;
};

TEST_F(LyricFixtureTest, BuildPlacesEveryTokenOnItsNoteAndWritesTheVerses)
{
    ASSERT_NE(Score.Model(), nullptr);
    struct TCase
    {
        int Verse;
        int From;
        const char* Attach;
        const char* Basic;
    };
    const TCase Cases[] = {{0, 0, "0..4", "0..5"}, {1, 6, "5..7", "6..8"}, {2, 6, "8..10", "6..8"}};
    const auto& Verses = M().GetABCBuffer()->Section_Lyrics.VerseBuffer;
    ASSERT_EQ(M().Lyric_GetVerseBufferCount(), 3);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Verse);
        EXPECT_EQ(M().Lyric_GetBasicIndexOfVerseStart(c.Verse), c.From);
        EXPECT_EQ(RangeText(M().Lyric_GetAttachIndexRangeFromVerseBufferIndex(c.Verse)), c.Attach);
        EXPECT_EQ(RangeText(M().Lyric_GetBasicIndexRangeFromVerseBufferIndex(c.Verse)), c.Basic);
        // The build writes into the document buffer's verse records as well.
        EXPECT_EQ(Verses[c.Verse].FromBasicIndex, c.From);
        EXPECT_EQ(RangeText(Verses[c.Verse].AttachIndexRange), c.Attach);
    }
    // The notes carry their lyrics; the barline between "过" and "山" is skipped.
    EXPECT_EQ(M().Attach_GetBasicIndex(3), 3);
    EXPECT_EQ(M().Attach_GetBasicIndex(4), 5);
    EXPECT_EQ(M().Basic_GetSymbol(6)->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray, QList<std::int32_t>({5, 8}));
    EXPECT_TRUE(M().Attach_GetSymbol(5)->CalcInfo.bIsLyricVerseStart);
    EXPECT_FALSE(M().Attach_GetSymbol(6)->CalcInfo.bIsLyricVerseStart);
    // Verse 2 stands one lyric line below verse 1.
    EXPECT_NEAR(M().Attach_GetOffset(8).Y - M().Attach_GetOffset(5).Y,
                DocOptions_Current().GetLyricTextLineTotalSpacing(), 0.01);
    EXPECT_EQ(M().Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 2);
    EXPECT_EQ(M().Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray, QList<std::int32_t>({0}));
    EXPECT_EQ(M().GetABCBuffer()->Section_Lyrics.CalcInfo.TotalVerseCount, 2);
    int VerseCount = 0, LyricCount = 0;
    M().Lyric_GetInfo(VerseCount, LyricCount);
    EXPECT_EQ(VerseCount, 3);
    EXPECT_EQ(LyricCount, 11);
}

TEST_F(LyricFixtureTest, VerseCountsAndLists)
{
    ASSERT_NE(Score.Model(), nullptr);
    struct TCase
    {
        int Note;
        int FromStartNote;
        int Including;
    };
    // Note 4 is the barline inside the shared passage; 9 the barline after the verses.
    const TCase Cases[] = {{0, 1, 1}, {3, 0, 1}, {4, 0, 1}, {6, 2, 2}, {8, 0, 2}, {9, 0, 0}, {11, 0, 0}, {-1, 0, 0}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Note);
        EXPECT_EQ(M().Lyric_GetVerseCountFromStartNote(c.Note), c.FromStartNote);
        EXPECT_EQ(M().Lyric_GetVerseCount_IncludeBasicIndex(c.Note), c.Including);
        EXPECT_EQ(M().Lyric_GetVerseArray_IncludeBasicIndex(c.Note).size(), c.Including);
    }
    const TQXRange All = TQXRange::Create2(0, M().Basic_GetLast());
    EXPECT_EQ(ListText(M().Lyric_GetVerseArray(All, -1)), QStringLiteral("0 1 2"));
    EXPECT_EQ(ListText(M().Lyric_GetVerseArray(All, 1)), QStringLiteral("0 2"));
    EXPECT_EQ(ListText(M().Lyric_GetVerseArray(TQXRange::Create2(7, 20), -1)), QStringLiteral("1 2"));
    EXPECT_EQ(ListText(M().Lyric_GetVerseArrayFromStartNote(6)), QStringLiteral("1 2"));
    EXPECT_EQ(ListText(M().Lyric_GetVerseArray_AfterNote(1, 1)), QStringLiteral("2"));
    EXPECT_EQ(ListText(M().Lyric_GetVerseArray_IncludedByBasicIndexRange(TQXRange::Create2(5, 9))),
              QStringLiteral("1 2"));
    EXPECT_EQ(M().GetLyricVerseCountFromBasicIndexRange(TQXRange::Create2(0, 3)), 2);
    EXPECT_EQ(M().GetLyricVerseCountFromBasicIndexRange(TQXRange::Create2(11, 20)), 0);
    EXPECT_EQ(M().GetLyricVerseCountFromMeasureRange(TQXRange::Create(1, 1)), 2);
    EXPECT_EQ(RangeText(M().Lyric_GetVerseNumberRange()), QStringLiteral("0..1"));
    EXPECT_EQ(RangeText(M().Lyric_GetVerseNumberRange(TQXRange::Create2(6, 9))), QStringLiteral("0..1"));
    EXPECT_EQ(RangeText(M().Lyric_GetVerseNumberRange(TQXRange::Create2(7, 9))), QStringLiteral("none"));
}

TEST_F(LyricFixtureTest, CompoundVerseSplitsAtNoteSix)
{
    ASSERT_NE(Score.Model(), nullptr);
    int Compound = -2;
    EXPECT_EQ(M().Lyric_FindBasicIndexPosForVerseSplit(0, Compound), 6);
    EXPECT_EQ(Compound, 0);
    // Nothing of the compound verse lies on the second line.
    EXPECT_EQ(M().Lyric_FindBasicIndexPosForVerseSplit(1, Compound), -1);
    EXPECT_EQ(Compound, -1);
    // Two verses are sung up to the end of the first line: nothing joins there.
    EXPECT_EQ(M().Lyric_FindBasicIndexPosForVerseCompound(0, Compound), -1);

    TQXRange Basic, Attach, Positions;
    ASSERT_TRUE(M().Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, 0, Basic, Attach, Positions));
    EXPECT_EQ(RangeText(Basic), QStringLiteral("0..5"));
    EXPECT_EQ(RangeText(Positions), QStringLiteral("0..4"));
    EXPECT_FALSE(M().Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(1, 1, Basic, Attach, Positions));
}

TEST_F(LyricFixtureTest, FindingLyrics)
{
    ASSERT_NE(Score.Model(), nullptr);
    struct TCase
    {
        const char* Name;
        int Got;
        int Want;
    };
    const TCase Cases[] = {
        {"find verse 2 on note 7", M().Lyric_Find(2, 7), 9},
        {"find verse 0 on note 6", M().Lyric_Find(0, 6), -1},
        {"prev of verse 0 before note 5", M().Lyric_FindPrev(0, 5), 3},
        {"next of verse 1 after note 6", M().Lyric_FindNext(1, 6), 6},
        {"next of verse 1 after its end", M().Lyric_FindNext(1, 8), -1},
        {"first on line 0 of verse 1 skips the compound verse", M().Lyric_GetFirstLyric(0, 0), 5},
        {"first on line 0 of verse 2", M().Lyric_GetFirstLyric(0, 1), 8},
        {"first on line 1", M().Lyric_GetFirstLyric(1, 0), -1},
        {"first of verse 0 at or after note 4", M().Lyric_GetFirstLyricAfterNote(0, 4), 4},
        {"note with lyric from 4", M().Lyric_FindBasicIndexWithLyric(4, false), 5},
        {"note with lyric from 4 backwards", M().Lyric_FindBasicIndexWithLyric(4, true), 3},
        {"note with lyric in 9..21", M().Lyric_FindBasicIndexWithLyric(TQXRange::Create2(9, 21), false), -1},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(c.Got, c.Want) << c.Name;
    int Verse = -2;
    EXPECT_TRUE(M().Lyric_IsVerseStart_FromAttachIndex(8, Verse));
    EXPECT_EQ(Verse, 2);
    EXPECT_FALSE(M().Lyric_IsVerseStart_FromAttachIndex(9, Verse));
    EXPECT_EQ(Verse, -1);
}

TEST_F(LyricFixtureTest, VerseTests)
{
    ASSERT_NE(Score.Model(), nullptr);
    // Verse 1 lies on notes 6..8.
    EXPECT_TRUE(M().Lyric_VerseIsStartFromBasicIndex(1, 6));
    EXPECT_TRUE(M().Lyric_VerseIsAfterBasicIndex(1, 5));
    EXPECT_FALSE(M().Lyric_VerseIsAfterBasicIndex(1, 6));
    EXPECT_TRUE(M().Lyric_VerseIsBeforeBasicIndex(1, 9));
    EXPECT_FALSE(M().Lyric_VerseIsBeforeBasicIndex(1, 8));
    EXPECT_TRUE(M().Lyric_VerseIsBeforeBasicIndexRange(1, TQXRange::Create2(9, 12)));
    EXPECT_TRUE(M().Lyric_VerseIntersectsWithBasicIndexRange(1, TQXRange::Create2(8, 12)));
    // The barline inside verse 0's range carries no lyric of it.
    EXPECT_FALSE(M().Lyric_VerseIntersectsWithBasicIndexRange(0, TQXRange::Create(4, 1)));
    EXPECT_TRUE(M().Lyric_BasicIndexRangeIsIncludeVerse(TQXRange::Create2(6, 8), 2));
    EXPECT_FALSE(M().Lyric_BasicIndexRangeIsIncludeVerse(TQXRange::Create2(6, 7), 2));
    for (int Bad : {-1, 3})
    {
        EXPECT_FALSE(M().Lyric_VerseIsStartFromBasicIndex(Bad, 6));
        EXPECT_FALSE(M().Lyric_VerseIsBeforeBasicIndex(Bad, 100));
        EXPECT_EQ(M().Lyric_GetVerseBufferPtrFromVerseBufferIndex(Bad), nullptr);
    }
}

TEST_F(LyricFixtureTest, TextsAndTextRanges)
{
    ASSERT_NE(Score.Model(), nullptr);
    const TZvk4ABCBuffer* Doc = M().GetABCBuffer();
    EXPECT_EQ(Doc->GetABCTextFromRange(M().Lyric_GetABCTextRange_All(6)), QStringLiteral("二"));
    EXPECT_EQ(Doc->GetABCTextFromRange(M().GetABCTextRangeFromAttachIndex(9, TGPPointF(0, 0))), QStringLiteral("乙"));
    EXPECT_EQ(Doc->GetABCTextFromRange(M().LyricVerse_GetABCTextRange_VersePrefix(2)), QStringLiteral("W2(True)@2,2:"));
    EXPECT_EQ(Doc->GetABCTextFromRange(M().Lyric_GetABCTextRange_FromBasicIndexRange(0, TQXRange::Create2(1, 5))),
              QStringLiteral("风吹过山"));
    EXPECT_EQ(M().Lyric_GetLyricText_FromVerseIndex(1), QStringLiteral("一二三"));
    EXPECT_EQ(M().Lyric_GetLyricText_FromLyric(9), QStringLiteral("甲乙丙"));
    EXPECT_EQ(M().Lyric_GetPureLyricData(10).Text, QStringLiteral("丙"));
    EXPECT_FALSE(M().Lyric_GetParseInfoFromAttachIndex(99).Header.IsValid());

    // Only verses whose own number is asked count: the shared passage is verse number 0.
    struct TCase
    {
        int First;
        int VerseNumber;
        bool bWithPrefix;
        const char* Want;
    };
    const TCase Cases[] = {
        {1, 1, false, "____甲乙丙"},
        {0, 0, true, "W1@1,1(False,Lyric,1.00):春风吹过山一二三"},
        {2, 0, false, "吹过山一二三"},
        {9, 0, false, ""},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(M().Lyric_GetABCText_FromBasicIndexRange(TQXRange::Create2(c.First, 9), c.VerseNumber,
                                                           c.bWithPrefix, false, QLatin1Char('_')),
                  QString::fromUtf8(c.Want))
            << c.First << " " << c.VerseNumber;
}

// A note sung by one verse answers every pass with that verse's text; with two verses a pass
// without its own text answers nothing.
TEST_F(LyricFixtureTest, LyricOfAPlaybackPass)
{
    ASSERT_NE(Score.Model(), nullptr);
    struct TCase
    {
        int Note;
        int Pass;
        const char* Want;
    };
    const TCase Cases[] = {{0, 0, "春"}, {0, 1, "春"}, {0, 5, "春"}, {6, 0, "一"}, {6, 1, "甲"}, {6, 2, ""}, {9, 0, ""}};
    for (const TCase& c : Cases)
        EXPECT_EQ(M().Lyric_GetLyricText_FromBasicIndexAndPass(c.Note, c.Pass), QString::fromUtf8(c.Want))
            << c.Note << " pass " << c.Pass;
}

// Skip counts between notes, on "1 2 3 4 | 5 6 7 1' | $ 1' 7 6 5 | ...".
TEST_F(LyricFixtureTest, SkipAndRightLocationCounts)
{
    ASSERT_NE(Score.Model(), nullptr);
    struct TCase
    {
        int From;
        int To;
        int Skip;
        bool bRight;
        int Barlines;
        int Notes;
    };
    const TCase Cases[] = {
        {1, 1, -1, false, -1, -1},  // a note with itself
        {1, 2, 0, true, 0, 0},      // neighbours
        {3, 5, 0, true, 1, 0},      // over a barline
        {0, 3, 2, true, 0, 2},      // first to fourth note of a measure
        {1, 7, 4, true, 1, 2},      // second note to the third note of the next measure
        {5, 2, -2, false, -1, -1},  // backwards
        {1, 4, 1, false, -1, -1},   // to a barline
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.From).arg(c.To).toStdString());
        EXPECT_EQ(M().Lyrics_GetSkipNoteCount(c.From, c.To), c.Skip);
        int Barlines = 0, Notes = 0;
        EXPECT_EQ(M().Lyrics_GetRightLocation(c.From, c.To, Barlines, Notes), c.bRight);
        EXPECT_EQ(Barlines, c.Barlines);
        EXPECT_EQ(Notes, c.Notes);
    }
    EXPECT_EQ(M().Lyrics_GetNoteIndex(5), 4);
    EXPECT_EQ(M().Lyrics_GetNoteIndex(4), 3);
}

// The next lyric note skips the notes under slurs and ties and the rests.
TEST(LyricModelTest, FindNextLyricPos)
{
    // basic: 0 "1", 1..3 "(2 3 4)", 4 "5", 5 "0", 6 "0", 7 "6", 8 "|"
    TLyricDoc d(QStringLiteral("1 (2 3 4) 5 0 0 6 |"), QString());
    struct TCase
    {
        int From;
        int Want;
        int Skip;
    };
    const TCase Cases[] = {{0, 1, 0}, {1, 4, 2}, {2, 3, 0}, {4, 7, 2}, {7, -1, 0}, {8, -1, 0}};
    for (const TCase& c : Cases)
    {
        int Skip = -1;
        EXPECT_EQ(d->FindNextLyricPos(c.From, Skip), c.Want) << c.From;
        EXPECT_EQ(Skip, c.Skip) << c.From;
    }
}

// A verse made from the dialog's record: automatic placement drops a lone "/" and gives every
// token the notes to skip to its next lyric note; without it the written skips stay.
TEST(LyricModelTest, VerseFromDialogRecord)
{
    TLyricDoc d(QStringLiteral("1 (2 3 4) 5 0 0 6 |"), QString());
    TrecZvk4LyricVerseInfo Info;
    Info.SetToDefault();
    Info.bAutoRightLocate = true;
    Info.ABCText_Lyrics = QStringLiteral("  一 / 二\r\n  三 四");
    const TrecZvk4ABCParseInfo_Lyrics_Verse Auto = d->Lyric_MakeVerseParseInfo(Info);
    ASSERT_TRUE(Auto.IsValid());
    ASSERT_EQ(Auto.LyricsArray.size(), 4);
    const int WantNotes[] = {0, 2, 2, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Auto.LyricsArray[i].RightLocation.BarlinesCount, 0) << i;
        EXPECT_EQ(Auto.LyricsArray[i].RightLocation.NotesCount, WantNotes[i]) << i;
    }
    EXPECT_EQ(Auto.LyricsArray[1].Text.Data.Text, QStringLiteral("二"));

    Info.bAutoRightLocate = false;
    Info.ABCText_Lyrics = QStringLiteral("一//二");
    const TrecZvk4ABCParseInfo_Lyrics_Verse Written = d->Lyric_MakeVerseParseInfo(Info);
    ASSERT_EQ(Written.LyricsArray.size(), 2);
    EXPECT_EQ(Written.LyricsArray[0].RightLocation.NotesCount, 2);
    EXPECT_EQ(d->Lyric_GetABCTextOfVerse(Info, true), QStringLiteral("一//二"));

    Info.ABCText_Lyrics = QStringLiteral(" \r\n ");
    EXPECT_FALSE(d->Lyric_MakeVerseParseInfo(Info).IsValid());
}

// Overlapping verses of one verse number, and lyrics lying over each other on a note.
TEST(LyricModelTest, Overlaps)
{
    // Verse 0 on notes 0..3, verse 1 (also verse number 1) from note 2, verse 2 is verse 2.
    TLyricDoc d(QStringLiteral("1 2 3 4 5 6 |"), QStringLiteral("W1@1,1:一二三四\rW1@1,3:五六\rW2@1,1:七"));
    const QList<TrecZvk4RulesCheckItem_LyricOverlap> Items = d->Lyric_GetOverlayInfoArray(0);
    ASSERT_EQ(Items.size(), 1);
    EXPECT_EQ(Items[0].VerseIndex1, 0);
    EXPECT_EQ(Items[0].VerseIndex2, 1);
    EXPECT_EQ(RangeText(Items[0].BasicIndexRange), QStringLiteral("2..3"));
    EXPECT_TRUE(d->Lyric_GetOverlayInfoArray(1).isEmpty());

    // On note 2 the lyrics of verses 0 and 1 lie on each other; the shorter verse comes first.
    const int Lyric0 = d->Lyric_Find(0, 2);
    const int Lyric1 = d->Lyric_Find(1, 2);
    ASSERT_GE(Lyric0, 0);
    ASSERT_GE(Lyric1, 0);
    EXPECT_EQ(d->Lyric_GetOverlayLyricArray(Lyric0), QList<int>({Lyric1, Lyric0}));
    // Verse 2's lyric on note 0 lies a line below verse 0's.
    const int Alone = d->Lyric_Find(2, 0);
    EXPECT_EQ(d->Lyric_GetOverlayLyricArray(Alone), QList<int>({Alone}));
    EXPECT_TRUE(d->Lyric_GetOverlayLyricArray(-1).isEmpty());
}

// A lyric that takes no room in a direction leaves its note's lyric bounds alone in it.
TEST(LyricModelTest, LyricBoundsUniteOnlyWhereTheLyricTakesRoom)
{
    struct TCase
    {
        bool bHorz;
        bool bVert;
    };
    for (const TCase c : {TCase{true, true}, TCase{false, true}, TCase{true, false}, TCase{false, false}})
    {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.bHorz).arg(c.bVert).toStdString());
        TLyricDoc d(QStringLiteral("1 2 |"), QString());
        TrecZvk4SymbolLyric Rec;
        Rec.SetToDefault();
        Rec.Data.Text = QStringLiteral("长长长");
        Rec.Data.TextCenteredRange = TQXRange(0, 3);
        Rec.ExtraData.bOcupyHorz = c.bHorz;
        Rec.ExtraData.bOcupyVert = c.bVert;
        const int a = d->Lyric_Add(0, &Rec, 0.0f);
        ASSERT_GE(a, 0);
        const TGPRectF L = d->Attach_GetSymbol(a)->Bounds();
        ASSERT_GT(L.Width, 1.0f);
        const TGPRectF B = d->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Lyrics.Bounds.Layout;
        if (c.bHorz)
            EXPECT_NEAR(B.Width, L.Width, 0.01);
        else
            EXPECT_LT(B.Width, 0.1f);
        if (c.bVert)
            EXPECT_NEAR(B.Height, L.Height, 0.01);
        else
            EXPECT_LT(B.Height, 0.1f);
    }
    TLyricDoc d(QStringLiteral("1 | 2"), QString());
    TrecZvk4SymbolLyric Rec;
    Rec.SetToDefault();
    Rec.Data.Text = QStringLiteral("啊");
    EXPECT_EQ(d->Lyric_Add(1, &Rec, 0.0f), -1); // a barline
    EXPECT_EQ(d->Lyric_Add(9, &Rec, 0.0f), -1);
    Rec.Data.Text.clear();
    EXPECT_EQ(d->Lyric_Add(0, &Rec, 0.0f), -1); // no lyric
}

// Filler syllables: the lyrics from "(" to ")" of a verse, only with the option on.
TEST(LyricModelTest, FillerSyllables)
{
    const bool bSaved = ApplicationOptions_Current().General.bRecognizeLyricChenCi;
    for (bool bOn : {true, false})
    {
        SCOPED_TRACE(bOn);
        ApplicationOptions_Current().General.bRecognizeLyricChenCi = bOn;
        TLyricDoc d(QStringLiteral("1 2 3 4 5 6 |"), QStringLiteral("W1@1,1:好（啊 呀 哈） 好 啊）"));
        ASSERT_EQ(d->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).Length, 6);
        const bool Want[] = {false, bOn, bOn, bOn, false, false};
        for (int a = 0; a < 6; ++a)
        {
            ASSERT_NE(d.Lyric(a), nullptr);
            EXPECT_EQ(d.Lyric(a)->SymbolRec.IsChenCi(), Want[a]) << a;
            EXPECT_EQ(d.Lyric(a)->SymbolRec.ExtraData.GetFontUsage() == fuLyricChenCi, Want[a]) << a;
        }
    }
    ApplicationOptions_Current().General.bRecognizeLyricChenCi = bSaved;
}

// In highlighted mode a lyric takes the colour of its verse's first verse number, unless its
// verse sets a colour of its own.
TEST(LyricModelTest, HighlightedModeColours)
{
    const TrecZvk4ApplicationOptions SavedOptions = ApplicationOptions_Current();
    const bool bSavedMode = References_Current().bHighlightedMode;
    References_Current().bHighlightedMode = true;
    auto& Colors = ApplicationOptions_Current().Page.Color;
    Colors.HighlightedMode_SetXiFen_Lyric(true);
    Colors.HighlightedMode_SetColor(setLyric, 0xFF000011);
    Colors.HighlightedMode_SetColor(setSinglePart_Lyric_XiFen_2, 0xFF000022);

    TrecZvk4LyricVersePrefix Own;
    Own.SetToDefault();
    Own.VertInfo.VerseNumber = 2;
    Own.ExtraInfo.Color = 0xFF123456;
    Own.ExtraInfo.bAutoColor = false;
    TLyricDoc d(QStringLiteral("1 2 3 |"),
                QStringLiteral("W1@1,1:一二\rW2@1,1:三四\r") + Own.ToABCText(false) + QStringLiteral("五"));
    ASSERT_EQ(d->Lyric_GetVerseBufferCount(), 3);
    EXPECT_EQ(d->Attach_GetSymbol(d->Lyric_Find(0, 1))->Color(), Colors.HighlightedMode_GetColor_Lyric(0));
    EXPECT_EQ(d->Attach_GetSymbol(d->Lyric_Find(1, 0))->Color(), Colors.HighlightedMode_GetColor_Lyric(1));
    EXPECT_NE(Colors.HighlightedMode_GetColor_Lyric(0), Colors.HighlightedMode_GetColor_Lyric(1));
    EXPECT_EQ(d->Attach_GetSymbol(d->Lyric_Find(2, 0))->Color(), TGPColor(0xFF123456));

    ApplicationOptions_Current() = SavedOptions;
    References_Current().bHighlightedMode = bSavedMode;
}

// The build writes into the document buffer's verse records, but a model answers from what
// it placed itself: a second model of the same buffer whose build failed places nothing.
TEST(LyricModelTest, QueriesAnswerForTheModelAsked)
{
    TLyricDoc d(QStringLiteral("1 2 3 |"), QStringLiteral("W1@1,1:一二三"));
    ASSERT_EQ(d->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).Length, 3);

    TZvk4SimpleBuffer::SetMaxSymbolCount(2);
    TZvk4SimpleBuffer Failed(d.Doc.get());
    TZvk4SimpleBuffer::SetMaxSymbolCount(0);
    ASSERT_TRUE(Failed.BuildFailed());
    // The buffer still holds the first model's figures.
    EXPECT_EQ(d.Doc->Section_Lyrics.VerseBuffer[0].AttachIndexRange.Length, 3);
    EXPECT_EQ(Failed.Lyric_GetVerseBufferCount(), 0);
    EXPECT_FALSE(Failed.Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).IsValid());
    EXPECT_EQ(Failed.Lyric_GetBasicIndexOfVerseStart(0), -1);
    EXPECT_EQ(Failed.Lyric_GetVerseBufferIndexFromAttachIndex(0), -1);
    EXPECT_EQ(Failed.Lyric_GetVerseCount_IncludeBasicIndex(0), 0);
    EXPECT_TRUE(Failed.Lyric_GetVerseArray(TQXRange::Create2(0, 3), -1).isEmpty());
    EXPECT_EQ(Failed.Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 0);

    // Another document's model: its attach 0 is no lyric, and it has no verse 0.
    TLyricDoc Other(QStringLiteral("1 2 3 |"), QString());
    EXPECT_EQ(Other->Lyric_GetVerseBufferIndexFromAttachIndex(0), -1);
    EXPECT_EQ(Other->Lyric_GetVerseBufferPtrFromVerseBufferIndex(0), nullptr);
    EXPECT_FALSE(Other->Lyric_GetABCTextRange_All(0).IsValid());

    // The first model is unaffected.
    EXPECT_EQ(d->Lyric_GetVerseBufferIndexFromAttachIndex(2), 0);
    EXPECT_EQ(d->Lyric_GetVerseCount_IncludeBasicIndex(2), 1);
}

// A verse counted from the previous verse's last lyric, and a verse longer than its song.
TEST(LyricModelTest, VersePlacementLimits)
{
    // Song 0 is "1 2 $N", song 1 "3 4": a verse stops at its song's end.
    TLyricDoc d(QStringLiteral("1 2 $(False,0,1,False,False,True) 3 4 |"),
                QStringLiteral("W1@1,1:一二三四\rW1/:五六"));
    EXPECT_EQ(RangeText(d->Lyric_GetBasicIndexRangeFromVerseBufferIndex(0)), QStringLiteral("0..1"));
    // The second verse counts two notes on from note 1 (the first verse's last lyric).
    EXPECT_EQ(d->Lyric_GetBasicIndexOfVerseStart(1), 4);

    // After a verse that placed nothing, a relative verse places nothing either.
    TLyricDoc e(QStringLiteral("1 2 |"), QStringLiteral("W1@9,1:一\rW1/:二"));
    EXPECT_FALSE(e->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).IsValid());
    EXPECT_FALSE(e->Lyric_GetAttachIndexRangeFromVerseBufferIndex(1).IsValid());
    EXPECT_EQ(e->Lyric_GetBasicIndexOfVerseStart(1), -1);
}

} // namespace

namespace {

// Where a new verse starts: a highlighted note, or the next note of the caret's line.
TEST_F(LyricFixtureTest, StartOfANewVerse)
{
    ASSERT_NE(Score.Model(), nullptr);
    TrecZvk4SimpleBufferInternalStatus& s = M().InternalStatus;
    struct TCase
    {
        int Highlighted;
        int Caret;
        bool bSelection;
        int Want;
    };
    const TCase Cases[] = {
        {2, 0, false, 2},   // a highlighted note
        {4, 0, false, -1},  // a highlighted barline
        {-1, 4, false, 5},  // the caret on a barline: the next note
        {-1, 9, false, -1}, // no note after the caret on its line
        {-1, 1, true, -1},  // a selection
    };
    for (const TCase& c : Cases)
    {
        s.Highlight.Clear();
        if (c.Highlighted >= 0)
            s.Highlight.InitializeToBasic(c.Highlighted);
        if (c.bSelection)
            s.Selection.InitializeFromBasicIndexRange(TQXRange::Create2(c.Caret, c.Caret + 1));
        else
            s.Selection.InitializeToEmpty(c.Caret, false);
        EXPECT_EQ(M().Lyric_GetBasicIndexForAddNewVerse(), c.Want) << c.Highlighted << " " << c.Caret;
    }
}

// The shared passage of a line whose verses split stands midway between the verse lines.
TEST_F(LyricFixtureTest, RelocatedCompoundVerse)
{
    ASSERT_NE(Score.Model(), nullptr);
    TrecZvk4LineInfoItem& Line = M().LineInfoArray[0];
    // The layout relocated the shared verse on the line where it splits.
    ASSERT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, 0);
    float v = -1.0f;
    ASSERT_TRUE(M().Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(0, v));
    EXPECT_NEAR(v, Line.VertOffset_FirstLyricLine + DocOptions_Current().GetLyricTextLineTotalSpacing() / 2.0f, 0.01);
    EXPECT_NEAR(M().Lyric_GetActualVerseVertLocation(0, 0), v, 0.01);
    EXPECT_NEAR(M().Lyric_GetActualVertLocationFromLyric(1), v, 0.01);
    EXPECT_EQ(M().Lyric_GetActualVerseVertLocation(2, 0), 1.0f);
    EXPECT_EQ(M().Lyric_GetActualVerseVertLocation(0, 99), 0.0f);
    EXPECT_FALSE(M().Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(0, v));
    // Without a recorded verse the line has no relocation.
    Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
    EXPECT_FALSE(M().Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(0, v));
    EXPECT_EQ(M().Lyric_GetActualVerseVertLocation(0, 0), 0.0f);
}

} // namespace
