// Lyric rows on their lines: where shared verses stand where the verses split or join, the
// extender runs under held syllables, and the extenders reaching the page walk.

#include "tests/support/LaidOutScore.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TrecZvk4DrawOptions.h"
#include "platform/TZvk4RecordingDrawDevice.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolLyric.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A fixture of tests/data/layout, with one piece of its text replaced, laid out at 96 dpi.
std::unique_ptr<TLaidOutScore> LoadFixture(const char* AName, const QString& AFrom = QString(),
                                           const QString& ATo = QString())
{
    QFile In(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/") + QString::fromUtf8(AName));
    if (!In.open(QIODevice::ReadOnly))
        return nullptr;
    QString Text = QString::fromUtf8(In.readAll());
    if (!AFrom.isEmpty())
        Text.replace(AFrom, ATo);
    static QTemporaryDir Dir;
    const QString Path = Dir.filePath(QString::fromUtf8(AName));
    QFile Out(Path);
    if (!Out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    Out.write(Text.toUtf8());
    Out.close();
    return std::make_unique<TLaidOutScore>(Path, 96.0f);
}

// The vertical offsets from their notes of the lyrics of a verse, one per lyric.
QList<float> VerseOffsets(const TZvk4SimpleBuffer& M, int AVerseBufferIndex)
{
    QList<float> R;
    const TQXRange A = M.Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    for (int a = A.StartIndex; A.IsNonEmpty() && a <= A.GetEndIndex(); ++a)
        R.append(M.Attach_GetSymbol(a)->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y);
    return R;
}

// lyric_verses.zvkabc, verse buffer indices:
//   0 "W1-2@1,1" shared by verses 1 and 2 on notes 0 1 2 3 5 (line 0)
//   1 "W2@2,1"   verse 2 on note 5, which also carries the shared verse's last syllable
//   2, 3         verses 1 and 2 of their own from note 6
//   4, 5         verses 1 and 2 of their own on notes 11 12 (line 1)
//   6 "W1-2@3,3" shared again from note 13 to the end of line 1
class LyricVersesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Score = LoadFixture("lyric_verses.zvkabc");
        ASSERT_TRUE(Score && Score->Model());
        ASSERT_EQ(M().Line_GetCount(), 2);
        ASSERT_EQ(M().Lyric_GetVerseBufferCount(), 7);
        ASSERT_EQ(RangeOf(0), TQXRange::Create2(0, 5));
        ASSERT_EQ(RangeOf(1), TQXRange::Create2(5, 5));
        ASSERT_EQ(RangeOf(6).StartIndex, 13);
    }
    TZvk4SimpleBuffer& M() { return *Score->Model(); }
    TQXRange RangeOf(int AVerse) { return M().Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerse); }
    float Row(int ALine, float ARows) const
    {
        return Score->Model()->LineInfoArray[ALine].VertOffset_FirstLyricLine +
               ARows * DocOptions_Current().GetLyricTextLineTotalSpacing();
    }
    std::unique_ptr<TLaidOutScore> Score;
};

// The shared passage stands midway between the two verse rows on the line where the verses
// split and on the line where they join again; every other verse keeps its own row.
TEST_F(LyricVersesTest, SharedPassageStandsBetweenTheVerseRowsWhereItSplitsOrJoins)
{
    EXPECT_EQ(M().LineInfoArray[0].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, 0);
    EXPECT_EQ(M().LineInfoArray[0].LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, -1);
    EXPECT_EQ(M().LineInfoArray[1].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1);
    EXPECT_EQ(M().LineInfoArray[1].LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, 6);
    struct TCase
    {
        int Verse;
        int Line;
        float Rows;
    } const Cases[] = {
        {0, 0, 0.5f}, // the last syllable too, whose note also carries verse 2's
        {1, 0, 1.0f}, {2, 0, 0.0f}, {3, 0, 1.0f}, {4, 1, 0.0f}, {5, 1, 1.0f}, {6, 1, 0.5f},
    };
    for (const TCase& c : Cases)
        for (const float y : VerseOffsets(M(), c.Verse))
            EXPECT_NEAR(y, Row(c.Line, c.Rows), 0.001f) << "verse " << c.Verse;
    EXPECT_NEAR(M().Lyric_GetActualVerseVertLocation(0, 0), Row(0, 0.5f), 0.001f);

    // The note with both lyrics holds both rows in its lyric bounds.
    const TZvk4Symbol* Note = M().Basic_GetSymbol(5);
    TZvk4Symbol* Own = M().Attach_GetSymbol(M().Lyric_Find(1, 5));
    ASSERT_TRUE(Note && Own);
    EXPECT_NEAR(Note->GetLyricBounds().GetBottom(), Row(0, 1.0f) + Own->Bounds().GetBottom(), 0.001f);
}

// A shared verse whose row is locked keeps it and is only lowered to the first lyric line.
TEST(LyricVersesLockTest, ALockedSharedVerseIsNotRelocated)
{
    const auto Score = LoadFixture("lyric_verses.zvkabc", QStringLiteral("W1-2@1,1:"),
                                   QStringLiteral("W1-2(False,True,1.00)@1,1:"));
    ASSERT_TRUE(Score && Score->Model());
    const TZvk4SimpleBuffer& M = *Score->Model();
    ASSERT_TRUE(M.LyricVerse_GetVersePrefix(0).VertInfo.bLockVertLocation);
    EXPECT_EQ(M.LineInfoArray[0].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1);
    const QList<float> Offsets = VerseOffsets(M, 0);
    ASSERT_EQ(Offsets.size(), 5);
    for (const float y : Offsets)
        EXPECT_NEAR(y, M.LineInfoArray[0].VertOffset_FirstLyricLine, 0.001f);
    // The join on the second line is still made.
    EXPECT_EQ(M.LineInfoArray[1].LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, 6);
}

// lyric_extenders.zvkabc: four eighths, two to a beat; verse 1 holds its only syllable over
// note 0, verse 2 sings on notes 1 2 3 with extenders, then a plain syllable on note 4.
class LyricExtendersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationOptions_Current().SetToDefault();
        Score = LoadFixture("lyric_extenders.zvkabc");
        ASSERT_TRUE(Score && Score->Model());
        ASSERT_EQ(M().Lyric_GetVerseBufferCount(), 2);
        ASSERT_EQ(M().Line_GetCount(), 1);
    }
    TZvk4SimpleBuffer& M() { return *Score->Model(); }
    TGPRectF LyricBox(int AVerse, int ANote)
    {
        TZvk4Symbol* L = M().Attach_GetSymbol(M().Lyric_Find(AVerse, ANote));
        return L ? L->BoundsWithPos() : TGPRectF();
    }
    std::unique_ptr<TLaidOutScore> Score;
};

// Verse 1's held syllable and verse 2's first are neighbours in one beat but are two runs;
// verse 2's second and third syllables share one beat and one extender.
TEST_F(LyricExtendersTest, RunsStayWithinOneVerseAndJoinWithinTheBeat)
{
    QList<TGPColor> Colors;
    const QList<TGPRectF> Rects =
        M()._UnderlineConnect_GetRectArray_Lyrics(M().LineInfoArray[0].BasicIndexRange, Colors);
    ASSERT_EQ(Rects.size(), 3);
    ASSERT_EQ(Colors.size(), 3);
    struct TCase
    {
        int Verse;
        int FirstNote;
        int LastNote;
    } const Cases[] = {{0, 0, 0}, {1, 1, 1}, {1, 2, 3}};
    for (int i = 0; i < 3; ++i)
    {
        const TCase& c = Cases[i];
        const TGPRectF First = LyricBox(c.Verse, c.FirstNote);
        const TGPRectF Last = LyricBox(c.Verse, c.LastNote);
        ASSERT_GT(First.Width, 0.0f);
        EXPECT_NEAR(Rects[i].X, First.X, 0.5f) << i;
        EXPECT_NEAR(Rects[i].GetRight(), Last.GetRight(), 0.5f) << i;
        // Under its own verse's syllables.
        EXPECT_GT(Rects[i].Y, First.Y) << i;
        EXPECT_LT(Rects[i].Y, First.GetBottom() + First.Height) << i;
        EXPECT_GT(Rects[i].Height, 0.0f) << i;
    }
    // Nothing for a range without lyric notes.
    EXPECT_TRUE(M()._UnderlineConnect_GetRectArray_Lyrics(TQXRange::Create2(5, 6), Colors).isEmpty());
    EXPECT_TRUE(Colors.isEmpty());
}

// The screen and the PDF walks fill every extender in the attachment layer of its line,
// before the line's other attachments.
TEST_F(LyricExtendersTest, ExtendersReachTheScreenAndThePdfWalks)
{
    QList<TGPColor> Colors;
    const QList<TGPRectF> Rects =
        M()._UnderlineConnect_GetRectArray_Lyrics(M().LineInfoArray[0].BasicIndexRange, Colors);
    ASSERT_EQ(Rects.size(), 3);
    TrecZvk4DrawOptions Options;
    Options.SetToDefault();
    struct TCase
    {
        const char* Name;
        TrecZvk4DrawDeviceTraits Traits;
        bool bSnaps;
    } const Cases[] = {
        {"screen", TrecZvk4DrawDeviceTraits::ForGraphics(), true},
        {"image", TrecZvk4DrawDeviceTraits::ForGraphics(), false},
        {"pdf", TrecZvk4DrawDeviceTraits::ForPdf(), false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4RecordingDrawDevice D(c.Traits, false, c.bSnaps);
        M().Draw_PageToDevice(D, 0, Options, false, TGPRectF());
        std::vector<TZvk4RecordingDrawDevice::TItem> Attach;
        for (const auto& I : D.Items())
            if (I.Layer == dlAttach)
                Attach.push_back(I);
        ASSERT_GT(Attach.size(), Rects.size());
        for (int i = 0; i < Rects.size(); ++i)
        {
            const TZvk4RecordingDrawDevice::TItem& I = Attach[std::size_t(i)];
            EXPECT_EQ(I.Kind, c.bSnaps ? TZvk4RecordingDrawDevice::rkBars : TZvk4RecordingDrawDevice::rkFill) << i;
            EXPECT_EQ(I.Color, Colors[i]) << i;
            EXPECT_NEAR(I.Bounds.X, Rects[i].X, 0.01f) << i;
            EXPECT_NEAR(I.Bounds.Y, Rects[i].Y, 0.01f) << i;
            EXPECT_NEAR(I.Bounds.Width, Rects[i].Width, 0.01f) << i;
            EXPECT_NEAR(I.Bounds.Height, Rects[i].Height, 0.01f) << i;
        }
    }
}

// Long words under two eighths push the second note right until the words keep the
// document's gap for English lyrics.
TEST(LyricRoomTest, NotesMakeRoomForTheirLyrics)
{
    const auto Score = LoadFixture("lyric_extenders.zvkabc", QStringLiteral("W2@1,2:{乙_}{丙_}{丁_}来"),
                                   QStringLiteral("W2@1,2:international cooperation"));
    ASSERT_TRUE(Score && Score->Model());
    const TZvk4SimpleBuffer& M = *Score->Model();
    const TZvk4Symbol* First = M.Basic_GetSymbol(1);
    const TZvk4Symbol* Second = M.Basic_GetSymbol(2);
    ASSERT_TRUE(First && Second && First->WithLyric() && Second->WithLyric());
    const TrecZvk4DocOptionsParam_Lyric& P = DocOptions_Current().Param_Lyric;
    const float Gap = std::max(P.GapBetweenLyrics, P.GapBetweenEnglishLyrics);
    const float Between = (Second->Pos().X + Second->GetLyricBounds().GetLeft()) -
                          (First->Pos().X + First->GetLyricBounds().GetRight());
    EXPECT_GE(Between, Gap - 0.02f);
    // The two words are far wider than an eighth's own room.
    EXPECT_GT(Second->Pos().X - First->Pos().X, 2.0f * (M.Basic_GetSymbol(3)->Pos().X - Second->Pos().X));
}

// In a song of two parts with two verses under each, every brace on page 1 spans the digits
// of its system's parts, the lyrics between them included, and stops above the next system.
TEST(LyricBraceTest, BracesSpanTheirSystemsWithTheirLyrics)
{
    TLaidOutScore Score(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"), 96.0f);
    ASSERT_NE(Score.Model(), nullptr);
    const TZvk4SimpleBuffer& M = *Score.Model();
    const TQXRange Lines = M.Page_GetLineIndexRange(0);
    ASSERT_TRUE(Lines.IsNonEmpty());
    int Braces = 0;
    for (int s = 0; s < M.System_GetSystemLineCount(); ++s)
    {
        const TrecZvk4SystemLineInfoItem& Sys = M.SystemLineInfoArray[s];
        if (Sys.AttachIndex_Brace < 0 || !Lines.Include(Sys.LineIndexRange.StartIndex))
            continue;
        SCOPED_TRACE(s);
        ++Braces;
        ASSERT_TRUE(M.Attach_IsAttachBrace(Sys.AttachIndex_Brace));
        ASSERT_EQ(Sys.GetPartsCount(), 2);
        const TGPRectF Brace = M.Attach_GetSymbol(Sys.AttachIndex_Brace)->BoundsWithPos();
        const int Last = Sys.LineIndexRange.GetEndIndex();
        // The last part's lyrics stand between its baseline and the next system.
        ASSERT_GT(M.LineInfoArray[Last].VertOffset_FirstLyricLine, 0.0f);
        // It holds the digits of both parts: from above the first's middle to below the last's
        // baseline.
        EXPECT_GT(Brace.GetBottom(), M.LineInfoArray[Last].BaselineY);
        EXPECT_LT(Brace.Y, M.LineInfoArray[Sys.LineIndexRange.StartIndex].GetDigitMiddle());
        if (Lines.Include(Last + 1))
        {
            EXPECT_LT(Brace.GetBottom(), M.LineInfoArray[Last + 1].GetBoundsTop());
        }
    }
    EXPECT_GE(Braces, 2);
}

// Filler syllables, from "(" to ")" of a verse, are drawn in their own font only with the
// option on: given twice the lyric size, the middle one's ink reaches the device twice as tall
// as the same character sung.
TEST(LyricFillerTest, FillerSyllablesReachTheDeviceInTheirOwnFont)
{
    TZvk4MusicFont Font;
    bool& bOption = ApplicationOptions_Current().General.bRecognizeLyricChenCi;
    // Put back on every way out, failed assertions included.
    struct TRestore
    {
        TZvk4MusicFont* Font;
        bool& bOption;
        bool bSaved;
        ~TRestore()
        {
            bOption = bSaved;
            LyricPathCache_Clear();
            gZvk4MusicFont = Font;
        }
    } Restore{gZvk4MusicFont, bOption, bOption};
    gZvk4MusicFont = &Font;
    FontUsage_SetAllToDefault();
    const QString Family = QStringLiteral("微软雅黑");
    gZvk4MusicFont->FontInfoArray_Set(fuLyric, Family, 3.0f, FontStyleRegular);
    gZvk4MusicFont->FontInfoArray_Set(fuLyricChenCi, Family, 6.0f, FontStyleRegular);
    for (const bool bOn : {true, false})
    {
        SCOPED_TRACE(bOn);
        bOption = bOn;
        LyricPathCache_Clear();
        // Verse 1 sings on notes 0 to 4, the fillers on notes 1 2 3.
        const auto Score = LoadFixture("lyric_extenders.zvkabc", QStringLiteral("W1@1,1:{春_}"),
                                       QStringLiteral("W1@1,1:啊（啊 啊 啊） 啊"));
        ASSERT_TRUE(Score && Score->Model());
        TZvk4SimpleBuffer& M = *Score->Model();
        for (int n = 0; n < 5; ++n)
        {
            auto* L = dynamic_cast<TZvk4SymbolLyric*>(M.Attach_GetSymbol(M.Lyric_Find(0, n)));
            ASSERT_NE(L, nullptr) << n;
            const bool bFiller = bOn && n >= 1 && n <= 3;
            EXPECT_EQ(L->SymbolRec.IsChenCi(), bFiller) << n;
            EXPECT_EQ(L->SymbolRec.ExtraData.GetFontUsage(), bFiller ? fuLyricChenCi : fuLyric) << n;
        }

        TrecZvk4DrawOptions Options;
        Options.SetToDefault();
        TZvk4RecordingDrawDevice D(TrecZvk4DrawDeviceTraits::ForPdf());
        M.Draw_PageToDevice(D, 0, Options, false, TGPRectF());
        // The height of the ink filled within a note's syllable.
        const auto InkHeight = [&](int ANote)
        {
            const TGPRectF Box = M.Attach_GetSymbol(M.Lyric_Find(0, ANote))->BoundsWithPos();
            float Top = 1e9f, Bottom = -1e9f;
            for (const auto& I : D.Items())
            {
                const float cx = I.Bounds.X + I.Bounds.Width / 2.0f;
                const float cy = I.Bounds.Y + I.Bounds.Height / 2.0f;
                if (I.Layer == dlAttach && I.Kind == TZvk4RecordingDrawDevice::rkFill && cx > Box.X &&
                    cx < Box.GetRight() && cy > Box.Y && cy < Box.GetBottom())
                {
                    Top = std::min(Top, I.Bounds.Y);
                    Bottom = std::max(Bottom, I.Bounds.GetBottom());
                }
            }
            return Bottom - Top;
        };
        const float Sung = InkHeight(0);
        ASSERT_GT(Sung, 0.5f);
        EXPECT_NEAR(InkHeight(4), Sung, 0.05f * Sung);
        EXPECT_NEAR(InkHeight(2), bOn ? 2.0f * Sung : Sung, 0.1f * Sung);
    }
}

} // namespace
