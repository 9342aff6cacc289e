// Lyrics kept on their notes when basic symbols are inserted or deleted: the ".Words" text the
// lock processing writes in each lock mode, and the lyric-to-note mapping of the recompiled
// document after the insert, delete and grace/chord edits.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecZvk4References.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{

// The lock mode for one scope.
struct TLockMode
{
    TZvk4LyricLockMode Old;
    explicit TLockMode(TZvk4LyricLockMode AMode) : Old(References_Current().LyricLockMode)
    {
        References_Current().LyricLockMode = AMode;
    }
    ~TLockMode() { References_Current().LyricLockMode = Old; }
};

const char* ModeName(TZvk4LyricLockMode AMode)
{
    return AMode == llmAuto ? "auto" : AMode == llmYes ? "always" : "never";
}

QString WithWords(const QString& AVoice, const QStringList& AWords)
{
    return TEditDoc::MakeText({AVoice}, {}, {})
        .replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + AWords.join(QLatin1Char('\r')) +
                                                 QLatin1Char('\r'));
}

// The lines of the ".Words" section.
QStringList WordsOf(const QString& AText)
{
    const int From = int(AText.indexOf(QStringLiteral(".Words\r")));
    const int To = int(AText.indexOf(QStringLiteral("\r\r.Attachments")));
    if (From < 0 || To < From)
        return {QStringLiteral("no lyrics section")};
    return AText.mid(From + 7, To - From - 7).split(QLatin1Char('\r'));
}

// 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1 9:| 10:2 11:3 12:4 13:5 14:$
const QString cVoice = QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 $");
// Two lines of verse 1: 甲 on 1, 乙 on 2, 丙 on 5 (one note skipped); 子丑寅 on 10 to 12
// (note ordinals 8 to 10).
const QStringList cWords{QStringLiteral("W1@@2:甲乙/丙"), QStringLiteral("W1@3,1:子丑寅")};

TEST(LyricLockTest, EachLockModeWritesItsWords)
{
    using TProcess = std::function<void(const TZvk4SimpleBuffer&, bool, TZvk4ABCTextReplaceItems&)>;
    const auto Insert = [](int APos, int ANotes = 1) -> TProcess
    {
        return [=](const TZvk4SimpleBuffer& M, bool bForce, TZvk4ABCTextReplaceItems& I)
        { M.ProcessLyricLock_WhenInsertSymbol_Single(APos, ANotes, bForce, I); };
    };
    const auto Delete = [](int APos) -> TProcess
    {
        return [=](const TZvk4SimpleBuffer& M, bool bForce, TZvk4ABCTextReplaceItems& I)
        { M.ProcessLyricLock_WhenDeleteSymbol_Single(APos, M.Basic_IsNote(APos) ? -1 : 0, bForce, I); };
    };
    const auto DeleteRange = [](int AFirst, int ALast) -> TProcess
    {
        return [=](const TZvk4SimpleBuffer& M, bool bForce, TZvk4ABCTextReplaceItems& I)
        { M.ProcessLyricLock_WhenDeleteSymbol_Range(TQXRange::Create2(AFirst, ALast), bForce, I); };
    };
    struct TCase
    {
        const char* Name;
        TProcess Process;
        QStringList Auto;   // with llmAuto
        QStringList Always; // with llmYes, and with any mode when forced; llmNo writes nothing
    };
    const TCase Cases[] = {
        // The first line covers the note: automatic leaves it to flow, the later line moves.
        {"insert inside a line", Insert(2), {"W1@@2:甲乙/丙", "W1@1,10:子丑寅"}, {"W1@@2:甲/乙/丙", "W1@1,10:子丑寅"}},
        // A line starting on the position counts as lying between lines.
        {"insert at a line's start", Insert(1), {"W1@1,3:甲乙/丙", "W1@1,10:子丑寅"},
         {"W1@1,3:甲乙/丙", "W1@1,10:子丑寅"}},
        {"insert between the lines", Insert(7), {"W1@@2:甲乙/丙", "W1@1,10:子丑寅"},
         {"W1@@2:甲乙/丙", "W1@1,10:子丑寅"}},
        {"barline inserted before a line", Insert(9, 0), {"W1@@2:甲乙/丙", "W1@1,9:子丑寅"},
         {"W1@@2:甲乙/丙", "W1@1,9:子丑寅"}},
        // The skipped note: the lyric before it skips nothing any more.
        {"delete inside a line", Delete(3), {"W1@@2:甲乙/丙", "W1@1,8:子丑寅"}, {"W1@@2:甲乙丙", "W1@1,8:子丑寅"}},
        {"delete a lyric's note inside a line", Delete(2), {"W1@@2:甲乙/丙", "W1@1,8:子丑寅"},
         {"W1@@2:甲/丙", "W1@1,8:子丑寅"}},
        // The prefix goes to the next lyric's ordinal minus one.
        {"delete a line's first note", Delete(1), {"W1@@2:甲乙/丙", "W1@1,8:子丑寅"}, {"W1@1,2:乙/丙", "W1@1,8:子丑寅"}},
        {"delete a barline inside a line", Delete(4), {"W1@@2:甲乙/丙", "W1@1,9:子丑寅"},
         {"W1@@2:甲乙/丙", "W1@1,9:子丑寅"}},
        // The deleted line leaves its line end.
        {"range holding a whole line", DeleteRange(0, 6), {"", "W1@1,3:子丑寅"}, {"", "W1@1,3:子丑寅"}},
        // Automatic keeps the text of a line the range only partly overlaps.
        {"range holding part of a line", DeleteRange(2, 3), {"W1@@2:甲乙/丙", "W1@1,7:子丑寅"},
         {"W1@@2:甲丙", "W1@1,7:子丑寅"}},
        {"range holding a line's start", DeleteRange(0, 2), {"W1@@2:甲乙/丙", "W1@1,6:子丑寅"},
         {"W1@1,2:丙", "W1@1,6:子丑寅"}},
        // A range between two lyrics of a line is no lyric's: the line flows even when locked.
        {"range holding only a skipped note", DeleteRange(3, 3), {"W1@@2:甲乙/丙", "W1@1,8:子丑寅"},
         {"W1@@2:甲乙/丙", "W1@1,8:子丑寅"}},
        {"range holding none of a line", DeleteRange(6, 8), {"W1@@2:甲乙/丙", "W1@1,6:子丑寅"},
         {"W1@@2:甲乙/丙", "W1@1,6:子丑寅"}},
        {"range after every line", DeleteRange(13, 13), cWords, cWords},
    };
    const TEditDoc D = TEditDoc::FromText(WithWords(cVoice, cWords));
    ASSERT_EQ(D->Lyric_GetVerseBufferCount(), 2);
    ASSERT_EQ(RangeText(D->Lyric_GetBasicIndexRangeFromVerseBufferIndex(0)), QStringLiteral("1+5"));
    ASSERT_EQ(RangeText(D->Lyric_GetBasicIndexRangeFromVerseBufferIndex(1)), QStringLiteral("10+3"));
    for (const TCase& c : Cases)
        for (TZvk4LyricLockMode Mode : {llmAuto, llmYes, llmNo})
            for (bool bForce : {false, true})
            {
                SCOPED_TRACE(std::string(c.Name) + ", " + ModeName(Mode) + (bForce ? ", forced" : ""));
                const TLockMode Lock(Mode);
                TZvk4ABCTextReplaceItems Items;
                c.Process(*D.Model, bForce, Items);
                const QStringList& Expected =
                    bForce || Mode == llmYes ? c.Always : Mode == llmAuto ? c.Auto : cWords;
                EXPECT_EQ(WordsOf(D.Applied(Items)), Expected);
                if (Mode == llmNo && !bForce)
                {
                    EXPECT_TRUE(Items.isEmpty());
                }
            }
}

TEST(LyricLockTest, BetweenVerseLines)
{
    const TEditDoc D = TEditDoc::FromText(WithWords(cVoice, cWords));
    // Inside a line, at its start, on its last note, between lines, past the end.
    const struct
    {
        int Pos;
        bool bInsert;
        bool bDelete;
    } Cases[] = {{2, false, false}, {1, true, false}, {5, false, false}, {7, true, true}, {15, true, true}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Pos);
        EXPECT_EQ(D->InsertPosIsBetweenLyricVerse(c.Pos), c.bInsert);
        EXPECT_EQ(D->DeletePosIsBetweenLyricVerse(c.Pos), c.bDelete);
    }
}

TEST(LyricLockTest, OneVerseLineForADeletedSymbol)
{
    struct TCase
    {
        const char* Name;
        QStringList Words;
        int Verse;
        int DeletePos;
        QStringList Expected; // empty: the edit does not apply
    };
    // 0:1 1:2 2:3 3:| 4:4 5:5 6:6 7:$
    const QString Voice = QStringLiteral("1 2 3 | 4 5 6 $");
    const TCase Cases[] = {
        // The line goes whole, prefix and line end included.
        {"the note under a one-lyric line", {"W1@1,1:甲乙", "W2@1,2:子", "W1@2,1:丙"}, 1, 1,
         {"W1@1,1:甲乙", "", "W1@2,1:丙"}},
        {"the first note of a line", {"W1@1,2:甲乙丙"}, 0, 1, {"W1@1,2:乙丙"}},
        {"the first note, the next lyric further on", {"W1@1,1:甲//乙丙"}, 0, 0, {"W1@1,3:乙丙"}},
        {"the last lyric's note", {"W1@1,1:甲乙/丙"}, 0, 4, {"W1@1,1:甲乙/"}},
        {"a barline between two lyrics", {"W1@1,3:甲乙"}, 0, 3, {}},
        // A skip that counted the barline keeps its notes, written as notes.
        {"a barline under a skip counting barlines", {"W1@1,2:甲|乙"}, 0, 3, {"W1@1,2:甲/乙"}},
        {"a note outside the line", {"W1@1,1:甲乙"}, 0, 5, {}},
        {"a bad line", {"W1@1,1:甲乙"}, 1, 0, {}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D = TEditDoc::FromText(WithWords(Voice, c.Words));
        TZvk4ABCTextReplaceItems Items;
        const bool bOk = D->Lyrics_CanDeleteLyric(c.Verse, c.DeletePos, Items);
        EXPECT_EQ(bOk, !c.Expected.isEmpty());
        if (bOk)
        {
            EXPECT_EQ(WordsOf(D.Applied(Items)), c.Expected);
        }
        else
        {
            EXPECT_TRUE(Items.isEmpty());
        }
    }
}

// --- the basic-symbol edits on a score with lyrics ------------------------------------------

// Where each lyric sits: its text, keyed by verse line and text, to its basic index.
using TLyricPlaces = std::map<QString, int>;

TLyricPlaces PlacesOf(const TZvk4SimpleBuffer& M)
{
    TLyricPlaces Result;
    for (int a = 0; a < M.Attach_GetCount(); ++a)
        if (M.Attach_IsLyric(a))
            Result[M.Lyric_GetPureLyricData(a).Text] = M.Attach_GetBasicIndex(a);
    return Result;
}

// The lines of verse text by their first lyric, for the lines that flow.
QStringList VerseTextsOf(const TZvk4SimpleBuffer& M)
{
    QStringList Result;
    for (int v = 0; v < M.Lyric_GetVerseBufferCount(); ++v)
        Result << M.Lyric_GetLyricText_FromVerseIndex(v);
    return Result;
}

// 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1 9:| 10:2 11:3 12:4 13:5 14:| 15:6 16:5 17:$
const QString cEditVoice = QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 5 $");
// Two verses on the first measures, a line of verse 1 later, a one-lyric line of verse 2.
const QStringList cEditWords{QStringLiteral("W1@1,2:甲乙|丙"), QStringLiteral("W2@1,1:子丑寅卯"),
                             QStringLiteral("W1@3,2:天地"), QStringLiteral("W2@4,2:人")};

struct TEditResult
{
    bool bApplied = false;
    QString Text;
};

// An edit at a basic position with the caret or selection the window would have.
using TCaretEdit = std::function<bool(TEditDoc&, int, TZvk4ABCTextReplaceItems&)>;

TEditResult RunEdit(const TCaretEdit& AEdit, int APos)
{
    TEditDoc D = TEditDoc::FromText(WithWords(cEditVoice, cEditWords));
    TZvk4ABCTextReplaceItems Items;
    TEditResult R;
    R.bApplied = AEdit(D, APos, Items);
    if (R.bApplied)
        R.Text = D.Applied(Items);
    return R;
}

// The caret right of the symbol before the position, or at the score start; false when the
// caret cannot stand there.
bool PutCaretAt(TEditDoc& D, int APos)
{
    TrecZvk4Selection S;
    if (APos > 0)
        S.InitializeToEmpty(APos - 1, true);
    else
        S.InitializeToEmpty(0, false);
    D->Selection_Set(S);
    return D->GetCaretRightPos() == APos;
}

bool TypeNote(TEditDoc& D, int APos, TZvk4ABCTextReplaceItems& AItems)
{
    if (!PutCaretAt(D, APos))
        return false;
    TrecZvk4Pitch Pitch;
    Pitch.Initialize_ToNormalPitch(TZvk4Digit(3), TZvk4Octave(0), 0);
    TrecZvk4MusicPureNote Note;
    Note.Initialize(Pitch, sd4th);
    TrecZvk4Selection NewSelection;
    bool bBarline = false;
    return D->CanInsertSymbol_PureNote_Caret(&Note, AItems, NewSelection, bBarline);
}

bool BarlineAtCaret(TEditDoc& D, int APos, TZvk4ABCTextReplaceItems& AItems)
{
    if (!PutCaretAt(D, APos))
        return false;
    TrecZvk4Selection NewSelection;
    return D->CanInsertSymbol_Barline_Caret(blsNormal, AItems, NewSelection);
}

bool DeleteAtCaret(TEditDoc& D, int APos, TZvk4ABCTextReplaceItems& AItems)
{
    TrecZvk4Selection S;
    S.InitializeToEmpty(APos, false);
    D->Selection_Set(S);
    if (D->GetCaretRightPos() != APos)
        return false;
    TrecZvk4Selection NewSelection;
    return D->CanDeleteBasicSymbol_Caret(false, AItems, NewSelection);
}

// Two symbols from the position selected and deleted with their lyrics.
bool DeleteTwoSelected(TEditDoc& D, int APos, TZvk4ABCTextReplaceItems& AItems)
{
    TrecZvk4Selection S;
    S.InitializeFromBasicIndexRange(TQXRange::Create(APos, 2));
    D->Selection_Set(S);
    TrecZvk4Selection NewSelection;
    return D->CanDeleteBasicSymbol_Selection(true, AItems, NewSelection);
}

TEST(LyricLockTest, EditsOnAScoreWithLyricsKeepLockedLyricsOnTheirNotes)
{
    struct TKind
    {
        const char* Name;
        TCaretEdit Edit;
        int Inserted; // symbols the edit adds at the position; negative: removed from it
    };
    const TKind Kinds[] = {
        {"note typed", TypeNote, 1},
        {"barline typed", BarlineAtCaret, 1},
        {"symbol deleted", DeleteAtCaret, -1},
        {"two symbols deleted", DeleteTwoSelected, -2},
    };
    // Typed notes without the barline that closes a full measure.
    struct TNoAutoBarline
    {
        bool Old = ApplicationOptions_Current().General.bAutoInsertBarline;
        TNoAutoBarline() { ApplicationOptions_Current().General.bAutoInsertBarline = false; }
        ~TNoAutoBarline() { ApplicationOptions_Current().General.bAutoInsertBarline = Old; }
    } const NoAutoBarline;
    const TEditDoc Before = TEditDoc::FromText(WithWords(cEditVoice, cEditWords));
    const TLyricPlaces Old = PlacesOf(*Before.Model);
    ASSERT_EQ(Old.size(), 10u);
    const QStringList OldTexts = VerseTextsOf(*Before.Model);
    for (TZvk4LyricLockMode Mode : {llmYes, llmAuto})
        for (const TKind& k : Kinds)
            for (int Pos = 0; Pos < Before->Basic_GetCount(); ++Pos)
            {
                SCOPED_TRACE(std::string(ModeName(Mode)) + ", " + k.Name + " at " + std::to_string(Pos));
                const TLockMode Lock(Mode);
                const TEditResult R = RunEdit(k.Edit, Pos);
                if (!R.bApplied)
                    continue;
                ASSERT_FALSE(R.Text.isEmpty());
                const TEditDoc After = TEditDoc::FromText(R.Text);
                ASSERT_TRUE(After.VoiceIsClean());
                const TLyricPlaces New = PlacesOf(*After.Model);
                const TQXRange Removed = k.Inserted < 0 ? TQXRange::Create(Pos, -k.Inserted) : TQXRange::Invalid();
                for (int v = 0; v < Before->Lyric_GetVerseBufferCount(); ++v)
                {
                    const TQXRange Line = Before->Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
                    const TQXRange Attach = Before->Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
                    // With automatic locking a line the edit point lies inside flows: its text
                    // stays, a first lyric before the edit point keeps its note.
                    const bool bFlows =
                        Removed.IsValid()
                            ? Line.StartIndex <= Removed.GetEndIndex() && Line.GetEndIndex() >= Removed.StartIndex &&
                                  !Removed.Include(Line)
                            : Line.StartIndex < Pos && Line.GetEndIndex() >= Pos &&
                                  Before->Lyric_GetVerseCountFromStartNote(Pos) == 0;
                    // A selection that holds no lyric of the line but lies inside it leaves
                    // the line to flow in every mode.
                    const bool bBetweenLyrics =
                        Removed.IsValid() && Removed.StartIndex > Line.StartIndex &&
                        Removed.StartIndex <= Line.GetEndIndex() && -k.Inserted > 1 &&
                        !Before->Lyric_GetAttachIndexRange_FromBasicIndexRange(v, Removed).IsValid();
                    if (bBetweenLyrics)
                    {
                        EXPECT_TRUE(VerseTextsOf(*After.Model).contains(OldTexts[v])) << OldTexts[v].toStdString();
                        continue;
                    }
                    if (Mode == llmAuto && bFlows)
                    {
                        EXPECT_TRUE(VerseTextsOf(*After.Model).contains(OldTexts[v])) << OldTexts[v].toStdString();
                        const QString First = Before->Lyric_GetPureLyricData(Attach.StartIndex).Text;
                        if (Line.StartIndex < Pos)
                        {
                            EXPECT_EQ(New.at(First), Old.at(First)) << First.toStdString();
                        }
                        continue;
                    }
                    for (int a = Attach.StartIndex; a <= Attach.GetEndIndex(); ++a)
                    {
                        const QString Lyric = Before->Lyric_GetPureLyricData(a).Text;
                        const int Note = Old.at(Lyric);
                        SCOPED_TRACE(Lyric.toStdString());
                        if (Removed.IsValid() && Removed.Include(Note))
                        {
                            EXPECT_EQ(New.count(Lyric), 0u);
                            continue;
                        }
                        ASSERT_EQ(New.count(Lyric), 1u);
                        const int Shift = Removed.IsValid() ? (Note > Pos ? k.Inserted : 0)
                                                            : (Note >= Pos ? k.Inserted : 0);
                        EXPECT_EQ(New.at(Lyric), Note + Shift);
                    }
                }
            }
}

TEST(LyricLockTest, ChordAndGraceConversionsMoveTheLinesAfterTheRange)
{
    struct TCase
    {
        const char* Name;
        std::function<bool(const TZvk4SimpleBuffer&, const TQXRange&, TZvk4ABCTextReplaceItems&)> Convert;
        int NoteOffset;
    };
    const TCase Cases[] = {
        {"chord", [](const TZvk4SimpleBuffer& M, const TQXRange& R, TZvk4ABCTextReplaceItems& I)
         { return M.CanConvertRangeToChord(R, I); }, -1},
        {"left grace", [](const TZvk4SimpleBuffer& M, const TQXRange& R, TZvk4ABCTextReplaceItems& I)
         { return M.CanConvertRangeToGrace(R, I); }, -2},
        {"right grace", [](const TZvk4SimpleBuffer& M, const TQXRange& R, TZvk4ABCTextReplaceItems& I)
         { return M.CanConvertRangeToRightGrace(R, I); }, -2},
    };
    // The notes 6 and 7 (basic 6, 7) are converted. The line before the range stays; the line
    // on the note behind it (placed by its measure) and the line placed by a note number follow
    // their notes.
    const TEditDoc D = TEditDoc::FromText(
        WithWords(cEditVoice, {QStringLiteral("W1@1,2:甲乙/丙"), QStringLiteral("W2@2,4:子丑"),
                               QStringLiteral("W1@1,12:天地")}));
    const TQXRange Range = TQXRange::Create(6, 2);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(c.Convert(*D.Model, Range, Items));
        const TEditDoc A = D.AppliedDoc(Items);
        for (int a = 0; a < D->Attach_GetCount(); ++a)
        {
            if (!D->Attach_IsLyric(a))
                continue;
            const QString Lyric = D->Lyric_GetPureLyricData(a).Text;
            SCOPED_TRACE(Lyric.toStdString());
            const int Note = D->Attach_GetBasicIndex(a);
            const int Ordinal = D->Lyrics_GetNoteIndex(Note);
            int After = -1;
            for (int b = 0; b < A->Attach_GetCount(); ++b)
                if (A->Attach_IsLyric(b) && A->Lyric_GetPureLyricData(b).Text == Lyric)
                    After = A->Attach_GetBasicIndex(b);
            ASSERT_GE(After, 0);
            if (Note < Range.StartIndex)
            {
                EXPECT_EQ(A->Lyrics_GetNoteIndex(After), Ordinal);
            }
            else if (Note > Range.GetEndIndex())
            {
                EXPECT_EQ(A->Lyrics_GetNoteIndex(After), Ordinal + c.NoteOffset);
            }
        }
    }
}

} // namespace
