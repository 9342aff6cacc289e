// Single lyrics: moved, deleted, merged, re-typed and re-spaced, and the lyric the highlight
// goes to next. Results are read back through the recompiled model's lyric-to-note mapping.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4HorzLocation.h"
#include "foundation/ZvkFontUsageRoutines.h"

#include <gtest/gtest.h>

namespace
{

class SingleLyricEditsTest : public ::testing::Test
{
protected:
    void SetUp() override { FontUsage_SetAllToDefault(); }
};

// Basic indices: 0 1 2 3 notes, 4 barline, 5 6 7 8 notes, 9 barline.
const QString cVoice = QStringLiteral("1 2 3 4 | 5 6 7 1' |");

QString DocText(const QString& AVoice, const QString& AWords)
{
    return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r") + AVoice +
           QStringLiteral("\r\r.Words\r") + AWords + QStringLiteral("\r\r.Attachments\r\r.Page\r");
}

TEditDoc Doc(const QString& AVoice, const QString& AWords)
{
    return TEditDoc::FromText(DocText(AVoice, AWords));
}

// The ".Words" lines of a document text; empty when the text is empty.
QString WordsOf(const QString& AText)
{
    const int From = int(AText.indexOf(QStringLiteral(".Words\r")));
    const int To = int(AText.indexOf(QStringLiteral("\r\r.Attachments")));
    if (From < 0 || To < From)
        return QString();
    return AText.mid(From + 7, To - From - 7);
}

// The attach index of a verse line's lyric at a position of the line.
int LyricAt(const TEditDoc& D, int AVerse, int APos)
{
    const TQXRange A = D->Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse);
    return A.IsNonEmpty() && APos < A.Length ? A.StartIndex + APos : -1;
}

// The notes (basic indices) that carry a verse line's lyrics, in order.
QString LyricNotes(const TEditDoc& D, int AVerse = 0)
{
    const TQXRange A = D->Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse);
    QStringList Notes;
    for (int a = A.StartIndex; A.IsNonEmpty() && a <= A.GetEndIndex(); ++a)
        Notes << QString::number(D->Attach_GetBasicIndex(a));
    return Notes.join(QLatin1Char(' '));
}

TrecZvk4HorzLocation Skip(int ABarlines, int ANotes)
{
    TrecZvk4HorzLocation Result;
    Result.InitializeToRelLocate_BarlineAndNote(ABarlines, ANotes);
    return Result;
}

} // namespace

// Two lyrics become one braced group on the first note, each character sung on a share of it;
// the lyric after them follows on the next note.
TEST_F(SingleLyricEditsTest, MergingGivesOneGroupUnderlinedByTheFirstNote)
{
    struct TCase
    {
        const char* FirstNote;
        const char* Words;
        const char* After;
        const char* Merged;
    };
    const TCase Cases[] = {
        {"1_", "W1@1,1:一二三", "W1@1,1:{一__二__}三", "一二"},
        {"1_.", "W1@1,1:一二三", "W1@1,1:{一__二__}三", "一二"},
        {"1", "W1@1,1:一二三", "W1@1,1:{一_二_}三", "一二"},
        {"1-", "W1@1,1:一二三", "W1@1,1:{一_二_}三", "一二"},
        {"1__..", "W1@1,1:一二三", "W1@1,1:{一___二___}三", "一二"},
        {"1___", "W1@1,1:一二三", "W1@1,1:{一___二___}三", "一二"},
        // Two words keep a blank between them.
        {"1", "W1@1,1:go on now", "W1@1,1:{[g_o_] _o_n_}now", "go on"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.FirstNote << " " << c.Words);
        const TEditDoc D = Doc(QString::fromUtf8(c.FirstNote) + QStringLiteral(" 2 3 4 |"), QString::fromUtf8(c.Words));
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->Lyrics_CanMergeLyric(LyricAt(D, 0, 1), Item));
        EXPECT_EQ(WordsOf(D.Applied({Item})), QString::fromUtf8(c.After));
        const TEditDoc After = D.AppliedDoc({Item});
        EXPECT_EQ(LyricNotes(After), QStringLiteral("0 1"));
        EXPECT_EQ(After->Lyric_GetPureLyricData(LyricAt(After, 0, 0)).Text, QString::fromUtf8(c.Merged));
    }
}

TEST_F(SingleLyricEditsTest, MergeRefusalsAndTheHighlightOnTheMergedLyric)
{
    const TEditDoc D = Doc(cVoice, QStringLiteral("W1@1,1:一二三\rW2@1,3:甲"));
    TrecZvk4ABCTextReplaceItem Item;
    // The first lyric of a line, a line of one lyric, no lyric at all.
    for (const int Lyric : {LyricAt(D, 0, 0), LyricAt(D, 1, 0), -1, D->Attach_GetCount()})
    {
        SCOPED_TRACE(Lyric);
        EXPECT_FALSE(D->Lyrics_CanMergeLyric(Lyric, Item));
        EXPECT_TRUE(Item.IsInvalid());
    }
    TrecZvk4Highlight NewHighlight;
    EXPECT_FALSE(D->Lyrics_CanMergeLyric_Highlight(Item, NewHighlight));
    D->InternalStatus.Highlight.InitializeToAttach(LyricAt(D, 0, 2));
    ASSERT_TRUE(D->Lyrics_CanMergeLyric_Highlight(Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, LyricAt(D, 0, 1));
    EXPECT_EQ(WordsOf(D.Applied({Item})), QStringLiteral("W1@1,1:一{二_三_}\rW2@1,3:甲"));
}

// The skip part after a lyric: removed (an English word keeps a blank unless it ends in "-"),
// changed, or inserted where there was none.
TEST_F(SingleLyricEditsTest, RightLocationRewritten)
{
    struct TCase
    {
        const char* Words;
        int Pos;
        int Barlines;
        int Notes;
        const char* After; // nullptr: refused
        const char* Notes_After;
    };
    const TCase Cases[] = {
        {"W1@1,1:一/二三", 0, 0, 0, "W1@1,1:一二三", "0 1 2"},
        {"W1@1,1:go/on now", 0, 0, 0, "W1@1,1:go on now", "0 1 2"},
        {"W1@1,1:go-/on now", 0, 0, 0, "W1@1,1:go-on now", "0 1 2"},
        {"W1@1,1:一/二三", 0, 0, 2, "W1@1,1:一//二三", "0 3 5"},
        {"W1@1,1:一二三", 0, 0, 1, "W1@1,1:一/二三", "0 2 3"},
        {"W1@1,1:go on now", 0, 0, 1, "W1@1,1:go/ on now", "0 2 3"},
        {"W1@1,1:一二三", 1, 1, 0, "W1@1,1:一二|三", "0 1 5"},
        {"W1@1,1:一二三", 0, 0, 0, nullptr, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Words);
        const TEditDoc D = Doc(cVoice, QString::fromUtf8(c.Words));
        TrecZvk4ABCTextReplaceItem Item;
        const bool bDone = D->Lyrics_CanChangeLyricRightLocation(LyricAt(D, 0, c.Pos), Skip(c.Barlines, c.Notes), Item);
        ASSERT_EQ(bDone, c.After != nullptr);
        if (!bDone)
            continue;
        EXPECT_EQ(WordsOf(D.Applied({Item})), QString::fromUtf8(c.After));
        EXPECT_EQ(LyricNotes(D.AppliedDoc({Item})), QString::fromLatin1(c.Notes_After));
    }
}

// A lyric moved by notes, with the rest of its line: the line's first lyric moves the prefix
// (note-number form), a later one the skip of the lyric before it.
TEST_F(SingleLyricEditsTest, MovingALyric)
{
    // 一 on 1, 二 on 2, 三 on 5.
    const TEditDoc D = Doc(cVoice, QStringLiteral("W1@1,2:一二/三"));
    ASSERT_EQ(LyricNotes(D), QStringLiteral("1 2 5"));
    struct TCase
    {
        int Pos;
        int Offset;
        const char* After; // nullptr: refused
        const char* Notes_After;
    };
    const TCase Cases[] = {
        {0, 1, "W1@1,3:一二/三", "2 3 6"},
        {0, -1, "W1@1,1:一二/三", "0 1 3"},
        {1, 1, "W1@1,2:一/二/三", "1 3 6"},
        {2, -1, "W1@1,2:一二三", "1 2 3"},
        {2, 3, "W1@1,2:一二////三", "1 2 8"},
        // Before the first note, a skip below zero, past the last note.
        {0, -2, nullptr, ""},
        {1, -1, nullptr, ""},
        {2, -2, nullptr, ""},
        {2, 4, nullptr, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Pos << " by " << c.Offset);
        TrecZvk4ABCTextReplaceItem Item;
        const bool bDone = D->Lyrics_CanMoveLyrics(LyricAt(D, 0, c.Pos), c.Offset, Item);
        ASSERT_EQ(bDone, c.After != nullptr);
        if (!bDone)
            continue;
        EXPECT_EQ(WordsOf(D.Applied({Item})), QString::fromUtf8(c.After));
        EXPECT_EQ(LyricNotes(D.AppliedDoc({Item})), QString::fromLatin1(c.Notes_After));
    }
    // A line placed by a skip from the line before: its first lyric moves the prefix too.
    TrecZvk4ABCTextReplaceItem Item;
    const TEditDoc Rel = Doc(cVoice, QStringLiteral("W1@1,1:一二\rW1//:三四"));
    ASSERT_EQ(LyricNotes(Rel, 1), QStringLiteral("5 6"));
    ASSERT_TRUE(Rel->Lyrics_CanMoveLyrics(LyricAt(Rel, 1, 0), 1, Item));
    EXPECT_EQ(WordsOf(Rel.Applied({Item})), QStringLiteral("W1@1,1:一二\rW1@1,6:三四"));
    EXPECT_EQ(LyricNotes(Rel.AppliedDoc({Item}), 1), QStringLiteral("6 7"));

    // The highlighted lyric one note either way.
    EXPECT_FALSE(D->Lyrics_CanMoveLyrics_Highlight(false, Item));
    D->InternalStatus.Highlight.InitializeToAttach(LyricAt(D, 0, 1));
    ASSERT_TRUE(D->Lyrics_CanMoveLyrics_Highlight(false, Item));
    EXPECT_EQ(WordsOf(D.Applied({Item})), QStringLiteral("W1@1,2:一/二/三"));
    EXPECT_FALSE(D->Lyrics_CanMoveLyrics_Highlight(true, Item));
    D->InternalStatus.Highlight.InitializeToBasic(1);
    EXPECT_FALSE(D->Lyrics_CanMoveLyrics_Highlight(false, Item));
}

// Re-spacing from a lyric puts every later lyric of its line on the next note that may carry
// one: past notes under slurs and ties, accompaniment brackets and rests.
TEST_F(SingleLyricEditsTest, RespacingSkipsSlursTiesAccompanimentAndRests)
{
    // 0 "1", 1..2 "(2 2)" tied, 3 "4", 4 "|", 5 "0", 6 "5", 7 "(", 8 "6", 9 "7", 10 ")",
    // 11 "(1' 2')" slurred, 13 "3'", 14 "|".
    const QString Voice = QStringLiteral("1 (2 2) 4 | 0 5 ( 6 7 ) (1' 2') 3' |");
    struct TCase
    {
        const char* Words;
        int From;
        const char* After;
        const char* Notes_After;
    };
    const TCase Cases[] = {
        {"W1@1,1:一二三四五六", 0, "W1@1,1:一二/三/四//五/六", "0 1 3 6 11 13"},
        // From the middle: the lyrics before it stay, the lyric itself keeps its note.
        {"W1@1,1:一二三四五", 2, "W1@1,1:一二三四/五", "0 1 2 3 6"},
        // Skips written wrongly are put right; a right one is left alone.
        {"W1@1,1:go/on|now///", 0, "W1@1,1:go on/now///", "0 1 3"},
        // Already spaced: nothing to do, and still done.
        {"W1@1,1:一二/三", 0, "W1@1,1:一二/三", "0 1 3"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Words);
        const TEditDoc D = Doc(Voice, QString::fromUtf8(c.Words));
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(D->CanReformatLyricsVerseFromPos(LyricAt(D, 0, c.From), Items));
        EXPECT_EQ(WordsOf(D.Applied(Items)), QString::fromUtf8(c.After));
        EXPECT_EQ(LyricNotes(D.AppliedDoc(Items)), QString::fromLatin1(c.Notes_After));
    }
    const TEditDoc D = Doc(Voice, QStringLiteral("W1@1,1:一二三"));
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(D->CanReformatLyricsVerseFromPos(-1, Items));
    EXPECT_FALSE(D->CanReformatLyricsVerseFromPos(D->Attach_GetCount(), Items));
    TrecZvk4Highlight NewHighlight;
    EXPECT_FALSE(D->CanReformatLyricsVerseFromPos_Highlight(Items, NewHighlight));
    D->InternalStatus.Highlight.InitializeToAttach(LyricAt(D, 0, 0));
    ASSERT_TRUE(D->CanReformatLyricsVerseFromPos_Highlight(Items, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, LyricAt(D, 0, 0));
    EXPECT_EQ(WordsOf(D.Applied(Items)), QStringLiteral("W1@1,1:一二/三"));
}

TEST_F(SingleLyricEditsTest, RetypingALyric)
{
    const TEditDoc D = Doc(cVoice, QStringLiteral("W1@1,1:一二/三 go on"));
    // A word is centred whole, characters by the first.
    const auto Lyric = [](const QString& AText, QList<std::int32_t> AUnderlines = {}) {
        TrecZvk4SymbolPureLyricData Data;
        Data.Text = AText;
        const bool bWord = AText.at(0).isLetter() && AText.at(0).unicode() < 0x80;
        Data.TextCenteredRange = TQXRange(0, bWord ? int(AText.size()) : 1);
        Data.TextUnderlineCountArray = AUnderlines.isEmpty() ? QList<std::int32_t>(AText.size(), 0) : AUnderlines;
        return Data;
    };
    struct TCase
    {
        int Pos;
        TrecZvk4SymbolPureLyricData Value;
        const char* After;
        const char* Notes_After;
    };
    const TCase Cases[] = {
        // The skip after the lyric stays; a word ending in a letter keeps a blank after it.
        {1, Lyric(QStringLiteral("hello")), "W1@1,1:一hello /三 go on", "0 1 3 5 6"},
        {1, Lyric(QStringLiteral("甲乙"), {1, 1}), "W1@1,1:一{甲_乙_}/三 go on", "0 1 3 5 6"},
        {3, Lyric(QStringLiteral("走")), "W1@1,1:一二/三 走on", "0 1 3 5 6"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Pos);
        TrecZvk4ABCTextReplaceItem Item;
        ASSERT_TRUE(D->CanChangePureLyric(LyricAt(D, 0, c.Pos), c.Value, Item));
        EXPECT_EQ(WordsOf(D.Applied({Item})), QString::fromUtf8(c.After));
        const TEditDoc After = D.AppliedDoc({Item});
        EXPECT_EQ(LyricNotes(After), QString::fromLatin1(c.Notes_After));
        EXPECT_EQ(After->Lyric_GetPureLyricData(LyricAt(After, 0, c.Pos)).Text, c.Value.Text);
    }
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(D->CanChangePureLyric(-1, Lyric(QStringLiteral("x")), Item));
    EXPECT_FALSE(D->CanChangePureLyric(LyricAt(D, 0, 0), TrecZvk4SymbolPureLyricData(), Item));

    // The highlighted lyric, with nothing selected; its data is what the edit starts from.
    TrecZvk4Highlight NewHighlight;
    EXPECT_FALSE(D->CanChangePureLyric_Highlight(Lyric(QStringLiteral("x")), Item, NewHighlight));
    EXPECT_TRUE(D->Lyric_Highlight_GetPureLyricData().Text.isEmpty());
    D->InternalStatus.Highlight.InitializeToAttach(LyricAt(D, 0, 2));
    EXPECT_EQ(D->Lyric_Highlight_GetPureLyricData().Text, QStringLiteral("三"));
    ASSERT_TRUE(D->CanChangePureLyric_Highlight(Lyric(QStringLiteral("山")), Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, LyricAt(D, 0, 2));
    EXPECT_EQ(WordsOf(D.Applied({Item})), QStringLiteral("W1@1,1:一二/山 go on"));
    TrecZvk4Selection Selection;
    Selection.InitializeFromBasicIndexRange(TQXRange(0, 2));
    D->Selection_Set(Selection);
    EXPECT_FALSE(D->CanChangePureLyric_Highlight(Lyric(QStringLiteral("山")), Item, NewHighlight));
}

// A lyric deleted as an attach symbol: the lyrics after it close up onto its note.
TEST_F(SingleLyricEditsTest, DeletingALyricAndClearingTheSection)
{
    const TEditDoc D = Doc(cVoice, QStringLiteral("W1@1,1:一二/三\rW2@1,1:甲乙丙"));
    struct TCase
    {
        int Verse;
        int Note;
        const char* After; // nullptr: refused
    };
    const TCase Cases[] = {
        // The whole token goes, its skip with it.
        {0, 1, "W1@1,1:一三\rW2@1,1:甲乙丙"},
        {0, 3, "W1@1,1:一二/\rW2@1,1:甲乙丙"},
        {1, 0, "W1@1,1:一二/三\rW2@1,1:乙丙"},
        // No lyric of the line on the note; no such line; not a note.
        {0, 2, nullptr},
        {2, 0, nullptr},
        {0, 4, nullptr},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Verse << " " << c.Note);
        TrecZvk4ABCTextReplaceItem Item;
        const bool bDone = D->CanDeleteLyric_FromNote(c.Verse, c.Note, Item);
        ASSERT_EQ(bDone, c.After != nullptr);
        if (bDone)
        {
            EXPECT_EQ(WordsOf(D.Applied({Item})), QString::fromUtf8(c.After));
        }
    }
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanDeleteLyric_FromLyric(LyricAt(D, 0, 0), Item));
    const TEditDoc After = D.AppliedDoc({Item});
    EXPECT_EQ(WordsOf(After.Text()), QStringLiteral("W1@1,1:二/三\rW2@1,1:甲乙丙"));
    EXPECT_EQ(LyricNotes(After), QStringLiteral("0 2"));
    EXPECT_FALSE(D->CanDeleteLyric_FromLyric(-1, Item));

    ASSERT_TRUE(D->CanClearSection_Lyric(Item));
    const TEditDoc Cleared = D.AppliedDoc({Item});
    EXPECT_EQ(Cleared.Text(), DocText(cVoice, QString()));
    EXPECT_EQ(Cleared->Lyric_GetAttachIndexRange().Length, 0);
}

// The highlight goes from lyric to lyric of its line, and up and down by rows on the page.
TEST_F(SingleLyricEditsTest, SelectingTheLyricToEdit)
{
    // Two lines of music, basic 0..10 and 11..21; two verses on every note.
    const TEditDoc D = Doc(QStringLiteral("1 2 3 4 | 5 6 7 1' | $\r1' 7 6 5 | 4 3 2 1 |]"),
                           QStringLiteral("W1@1,1:一二三四五六七八九十甲乙丙丁戊己\rW2@1,1:子丑寅卯辰巳午未申酉戌亥天地人和"));
    ASSERT_EQ(LyricNotes(D, 0), QStringLiteral("0 1 2 3 5 6 7 8 11 12 13 14 16 17 18 19"));
    ASSERT_EQ(LyricNotes(D, 1), LyricNotes(D, 0));
    ASSERT_EQ(D->GetLineIndexFromBasicIndex(13), D->GetLineIndexFromBasicIndex(0) + 1);
    const auto On = [&D](int AVerse, int ANote) { return D->Lyric_Find(AVerse, ANote); };
    struct TCase
    {
        int Verse;
        int Note;
        TZvk4MoveDirection Direction;
        int ToVerse; // -1: nothing
        int ToNote;
    };
    const TCase Cases[] = {
        {0, 2, mdLeft, 0, 1},
        {0, 2, mdRight, 0, 3},
        {0, 0, mdLeft, -1, 0},
        {1, 19, mdRight, -1, 0},
        {0, 13, mdLineStart, 0, 11},
        {0, 13, mdLineEnd, 0, 19},
        {1, 2, mdLineEnd, 1, 8},
        {0, 13, mdDocStart, 0, 0},
        {0, 2, mdDocEnd, 0, 19},
        {1, 2, mdUp, 0, 2},
        {0, 2, mdDown, 1, 2},
        // To the next line's first verse, on the note below.
        {1, 2, mdDown, 0, 13},
        {0, 13, mdUp, 1, 2},
        {0, 2, mdUp, -1, 0},
        {1, 13, mdDown, -1, 0},
        {0, 2, mdNextPage, -1, 0},
        {0, 2, mdNone, -1, 0},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Verse << " " << c.Note << " " << int(c.Direction));
        int Pos = -2;
        const bool bFound = D->_SelectLyricToEdit2(On(c.Verse, c.Note), c.Direction, Pos);
        ASSERT_EQ(bFound, c.ToVerse >= 0);
        EXPECT_EQ(Pos, bFound ? On(c.ToVerse, c.ToNote) : -1);
    }
    TrecZvk4Highlight NewHighlight;
    EXPECT_FALSE(D->CanSelectLyricToEdit_Highlight(mdRight, NewHighlight));
    D->InternalStatus.Highlight.InitializeToAttach(On(1, 2));
    ASSERT_TRUE(D->CanSelectLyricToEdit_Highlight(mdUp, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, On(0, 2));
    EXPECT_FALSE(D->CanSelectLyricToEdit_Highlight(mdNextMeasure, NewHighlight));
}


