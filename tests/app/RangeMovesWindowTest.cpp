// Moving a range of notes with its lyrics by a cut and a paste, and regrouping the lines of parts
// stored one after the other into systems.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <gtest/gtest.h>

// Drives the main window through range moves and line regroupings and compares the voice text, the
// lyrics as sung, the messages and the undo state with what each case expects. Every window test
// opens its own small document through OpenOwn, makes its move, and then reads the result back
// through Section, Sung or the fixture's text helpers. The arithmetic of the line moves is first
// checked without a window, by replaying the moves on a list of labels. The undo checks count from
// a freshly opened document, so a test that expects a single step must not edit anything before
// its move.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

//                                        0 1 2 3 4 5 6 7 8  9
const QString cVoice = QStringLiteral("1 2 3 4 | 5 6 7 1' |]");
// One character for each of the eight notes; barlines take none, so 东 falls on the 5 at index 5,
// past the barline at index 4.
const QString cWords = QStringLiteral("W1@1,1:春夏秋冬东南西北");

class RangeMovesWindowTest : public TMainWindowFixture
{
protected:
    // The only window, on a document of the voice lines and verse lines given.
    TFormZvk4Main* OpenOwn(const QStringList& AVoice, const QStringList& AWords)
    {
        // Drops the windows of earlier cases, so that the undo state and the messages read later
        // belong to this document alone.
        Windows.clear();
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                          QStringLiteral(".Voice")};
        lines << AVoice << QString() << QStringLiteral(".Words") << AWords << QString();
        // The counter gives each document of a test a file name of its own: doc1, doc2 and so on.
        TFormZvk4Main* w = OpenLines(QStringLiteral("doc%1.zvkabc").arg(++FDocs), lines);
        // Whatever opening the document reported must not count against the operation under test.
        Messages.clear();
        return w;
    }

    // The lines of a section, blank ones left out.
    static QStringList Section(TFormZvk4Main* w, const QString& AName)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList result;
        // A missing heading gives indexOf -1, so i starts at 0, the loop is never entered and the
        // result is empty.
        for (qsizetype i = lines.indexOf(AName) + 1; i > 0 && i < lines.size(); ++i)
        {
            // A line beginning with a dot is the heading of the next section and ends this one.
            if (lines[i].startsWith(QLatin1Char('.')))
                break;
            if (!lines[i].isEmpty())
                result << lines[i];
        }
        return result;
    }

    // Each note's lyric as the model reads it, "-" for none; measures split by "|".
    static QString Sung(TFormZvk4Main* w)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        QString result;
        for (int i = 0; i < model->Basic_GetCount(); ++i)
        {
            // The barline mark goes in before the note test, which would otherwise skip barlines
            // and run the measures together.
            if (model->Basic_IsBarline(i))
                result += QLatin1Char('|');
            if (!model->Basic_IsNote(i))
                continue;
            const QString sung = model->Lyric_GetLyricText_FromBasicIndexAndVerseNumber(i, 0);
            result += sung.isEmpty() ? QStringLiteral("-") : sung;
        }
        return result;
    }

    // The text compiles again with nothing left unread.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        // Parses the text into a buffer and model of its own, so the window's current model cannot
        // hide text that would not load again.
        TZvk4ABCBuffer doc(Text(w));
        TZvk4SimpleBuffer model(&doc);
        EXPECT_FALSE(model.BuildFailed());
        EXPECT_EQ(doc.GetInvalidLinesCount(), 0) << Text(w).toStdString();
        int nonSpace = 0;
        EXPECT_TRUE(doc.GetInvalidPieceArray_SectionVoice(nonSpace).isEmpty());
        EXPECT_EQ(nonSpace, 0);
    }

    // Holds only when the operation under test is the first undoable one since the document was
    // opened: one undo must restore the whole text, lyrics included, and leave nothing more to
    // undo. The ASSERT ends this helper alone; the calling test runs on.
    static void ExpectOneUndoStepBackTo(TFormZvk4Main* w, const QString& ABefore)
    {
        ASSERT_TRUE(w->UndoRedoBuffer()->CanUndo());
        w->Operation_Undo();
        EXPECT_EQ(Text(w), ABefore);
        EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
    }

    // The reference leads into the buffer the window holds at this moment, so the tests fetch it
    // again after each operation instead of keeping it.
    static TrecZvk4ClipBoardData_StandardMode& Record(TFormZvk4Main* w)
    {
        return w->GetSimpleBuffer()->InternalStatus.ClipBoardData_StandardMode;
    }

    int FDocs = 0;
};

// The moves applied to a list of line labels, each taking its line out and putting it back
// before its target.
QStringList Simulate(QStringList ALines, const QList<QPair<int, int>>& AMoves)
{
    for (const QPair<int, int>& move : AMoves)
    {
        // Lines may only move up or stay where they are. Any other move gives a one-line list that
        // cannot equal an expected order, so the comparison fails instead of the list being
        // indexed out of range.
        if (move.first < 0 || move.first >= ALines.size() || move.second < 0 || move.second > move.first)
            return {QStringLiteral("bad move")};
        // Taking out a line at or below the target leaves the target's index unchanged. With {2,
        // 1}, a b c d becomes a c b d.
        ALines.insert(move.second, ALines.takeAt(move.first));
    }
    return ALines;
}

} // namespace

TEST_F(RangeMovesWindowTest, LineMovesBringThePartsIntoSystemOrder)
{
    struct TCase
    {
        // F lines stand before the first part, P parts follow, and each part has L lines.
        int F, P, L;
        QList<QPair<int, int>> Moves; // empty: not checked
    };
    // For three parts of two lines, 0.0 0.1 1.0 1.1 2.0 2.1 becomes 0.0 1.0 0.1 1.1 2.0 2.1 after
    // {2, 1}, and 0.0 1.0 2.0 0.1 1.1 2.1 after {4, 2}. Each index refers to the list as the
    // earlier moves left it. With F = 3 the single move of the two-part case shifts by three, to
    // {5, 4}.
    const TCase cases[] = {
        {0, 2, 2, {{2, 1}}},
        {0, 3, 2, {{2, 1}, {4, 2}}},
        {3, 2, 2, {{5, 4}}},
        {1, 3, 3, {}},
        {2, 4, 8, {}},
        {0, 1, 4, {}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("F %1, %2 parts of %3 lines").arg(c.F).arg(c.P).arg(c.L).toStdString());
        const QList<QPair<int, int>> moves = TFormZvk4Main::_GetLineMovesIntoSystems(c.F, c.P, c.L);
        if (!c.Moves.isEmpty())
        {
            EXPECT_EQ(moves, c.Moves);
        }
        // Lines before F stay; part e's line j is "e.j", stored part after part.
        QStringList stored;
        QStringList systems;
        for (int i = 0; i < c.F; ++i)
            stored << QStringLiteral("head%1").arg(i);
        systems = stored;
        for (int e = 0; e < c.P; ++e)
            for (int j = 0; j < c.L; ++j)
                stored << QStringLiteral("%1.%2").arg(e).arg(j);
        // The same labels with the loops swapped: the line number runs outside and the part
        // inside.
        for (int j = 0; j < c.L; ++j)
            for (int e = 0; e < c.P; ++e)
                systems << QStringLiteral("%1.%2").arg(e).arg(j);
        // A line after the last part shows up any move that reaches too far.
        stored << QStringLiteral("tail");
        systems << QStringLiteral("tail");
        EXPECT_EQ(Simulate(stored, moves), systems);
    }
}

TEST_F(RangeMovesWindowTest, ARangeMovesWithItsLyricsInOneUndoStep)
{
    struct TCase
    {
        const char* Name;
        TQXRange Range;
        int Target;
        // Says which score Target counts in. Cutting two symbols from the front turns target 7
        // into 5, so the last two cases describe the same place and expect the same result.
        bool bTargetAfterCut;
        const char* Voice;
        const char* Sung;
    };
    const TCase cases[] = {
        // Without bTargetAfterCut a target inside the range's right part lands at target minus
        // the range's length.
        {"a target inside its right part", TQXRange(1, 3), 3, false, "2 3 4 1 | 5 6 7 1' |]", "夏秋冬春|东南西北|"},
        {"a target before the range", TQXRange(5, 2), 1, false, "1 5 6 2 3 4 | 7 1' |]", "春东南夏秋冬|西北|"},
        {"a target after the range, before the cut", TQXRange(0, 2), 7, false, "3 4 | 5 6 1 2 7 1' |]",
         "秋冬|东南春夏西北|"},
        {"a target after the range, after the cut", TQXRange(0, 2), 5, true, "3 4 | 5 6 1 2 7 1' |]",
         "秋冬|东南春夏西北|"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenOwn({cVoice}, {cWords});
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        ASSERT_TRUE(w->_Operation_MoveBasicIndexRange(c.Range, c.Target, c.bTargetAfterCut, true, true));
        // Runs of blanks are collapsed first, so the spacing a move leaves behind is not part of
        // the check.
        EXPECT_EQ(Voice(w).simplified(), QString::fromUtf8(c.Voice));
        EXPECT_EQ(Sung(w), QString::fromUtf8(c.Sung));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
        ExpectReadable(w);
        ExpectOneUndoStepBackTo(w, before);
    }
}

TEST_F(RangeMovesWindowTest, OnlyTheStandardAndLayoutModesMoveAValidRange)
{
    struct TCase
    {
        const char* Name;
        TZvk4EditMode Mode;
        TQXRange Range;
        bool bMoved;
    };
    // The score has ten symbols, 0 to 9, so a range of five from index 8 would need index 12. The
    // target is 1 in all cases, which leaves the mode or the range as the reason for a refusal.
    const TCase cases[] = {
        {"layout mode", emLayout, TQXRange(5, 2), true},
        {"extend mode", emExtend, TQXRange(5, 2), false},
        {"a range beyond the score", emStandard, TQXRange(8, 5), false},
        {"an empty range", emStandard, TQXRange(5, 0), false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = OpenOwn({cVoice}, {cWords});
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Operation_SetEditMode(c.Mode));
        const QString before = Text(w);
        EXPECT_EQ(w->_Operation_MoveBasicIndexRange(c.Range, 1, false, true, true), c.bMoved);
        EXPECT_EQ(Voice(w).simplified(),
                  c.bMoved ? QStringLiteral("1 5 6 2 3 4 | 7 1' |]") : QStringLiteral("1 2 3 4 | 5 6 7 1' |]"));
        // Also requires that switching the edit mode takes no undo step of its own.
        EXPECT_EQ(w->UndoRedoBuffer()->CanUndo(), c.bMoved);
        if (!c.bMoved)
        {
            // A refusal must leave the whole text as it was, with its spacing and verse lines, not
            // just the simplified voice.
            EXPECT_EQ(Text(w), before);
        }
    }
}

TEST_F(RangeMovesWindowTest, TheUsersClipboardRecordSurvivesAMoveAndARefusedPaste)
{
    TFormZvk4Main* w = OpenOwn({cVoice}, {cWords});
    ASSERT_NE(w, nullptr);
    w->GetSimpleBuffer()->CopyToInternalClipboard_FromABCText(QStringLiteral("5 5 6"));
    // The record's own form of the copied text is kept for comparison, so the test does not depend
    // on how the copy writes it.
    const QString copied = Record(w).ABCText_VoiceSection;
    ASSERT_EQ(Record(w).BasicSymbolCount, 3);

    // The paste beyond the end of the score is refused after the cut: the cut notes and their
    // lyrics come back and no undo step is taken.
    const QString before = Text(w);
    EXPECT_FALSE(w->_Operation_MoveBasicIndexRange(TQXRange(0, 2), 20, true, true, true));
    EXPECT_EQ(Text(w), before);
    EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
    EXPECT_EQ(Record(w).ABCText_VoiceSection, copied);
    EXPECT_EQ(Record(w).BasicSymbolCount, 3);
    // The copied text had no lyrics, so an entry here would come from the notes that were cut.
    EXPECT_TRUE(Record(w).LyricsInfoArray.isEmpty());

    // The same range with a target that exists after the cut; this time the move goes through and
    // the record must still hold the user's three notes.
    ASSERT_TRUE(w->_Operation_MoveBasicIndexRange(TQXRange(0, 2), 5, true, true, false));
    EXPECT_NE(Text(w), before);
    EXPECT_EQ(Record(w).ABCText_VoiceSection, copied);
    EXPECT_EQ(Record(w).BasicSymbolCount, 3);
    // Without bAddUndoItem the move takes no snapshot.
    EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
}

TEST_F(RangeMovesWindowTest, LinesOfTwoPartsRegroupIntoSystemsWithTheirLyrics)
{
    const QStringList voice = {QStringLiteral("1 1 1 1 | $"), QStringLiteral("2 2 2 2 | $"),
                               QStringLiteral("3 3 3 3 | $"), QStringLiteral("4 4 4 4 |]")};
    const QStringList words = {QStringLiteral("W1@1,1:一二三四五六七八"), QStringLiteral("W1@3,1:甲乙丙丁戊己庚辛")};
    TFormZvk4Main* w = OpenOwn(voice, words);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    ASSERT_TRUE(w->_Operation_MoveLinesIntoSystems(0, 2, 2, true, true));
    // Lines end at the $ mark here, not at the line break of the text: the moved line lands
    // directly before 2 2 2 2 and shares its text line.
    EXPECT_EQ(Section(w, QStringLiteral(".Voice")),
              QStringList({QStringLiteral("1 1 1 1 | $"), QStringLiteral("3 3 3 3 | $ 2 2 2 2 | $"),
                           QStringLiteral("4 4 4 4 |]")}));
    EXPECT_EQ(Sung(w), QStringLiteral("一二三四|甲乙丙丁|五六七八|戊己庚辛|"));
    // The verse lines broken at the moved lines, placed by barline and note.
    EXPECT_EQ(Section(w, QStringLiteral(".Words")),
              QStringList({QStringLiteral("W1@1,1:一二三四"), QStringLiteral("W1@1,9: 五六七八"),
                           QStringLiteral("W1@1,13: 戊己庚辛"), QStringLiteral("W1@2,1:甲乙丙丁")}));
    ExpectReadable(w);
    ExpectOneUndoStepBackTo(w, before);
}

TEST_F(RangeMovesWindowTest, ARefusedMoveStopsTheRegroupingWithWhatWasDoneAsOneUndoStep)
{
    // Three parts of two lines would need six lines: the second move finds no line 4.
    const QStringList voice = {QStringLiteral("1 1 1 1 | $"), QStringLiteral("2 2 2 2 | $"),
                               QStringLiteral("3 3 3 3 | $"), QStringLiteral("4 4 4 4 |]")};
    TFormZvk4Main* w = OpenOwn(voice, {});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    EXPECT_FALSE(w->_Operation_MoveLinesIntoSystems(0, 3, 2, false, true));
    EXPECT_EQ(Section(w, QStringLiteral(".Voice")),
              QStringList({QStringLiteral("1 1 1 1 | $"), QStringLiteral("3 3 3 3 | $ 2 2 2 2 | $"),
                           QStringLiteral("4 4 4 4 |]")}));
    ExpectOneUndoStepBackTo(w, before);
}
