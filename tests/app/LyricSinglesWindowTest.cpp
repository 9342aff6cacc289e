// Single lyrics in the window: the prefix menu and its items, punctuation, the single-lyric
// editor, merging, moving, re-spacing from a lyric, stepping the highlight and dragging.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormEditLyric.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionLyrics.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>

// Drives a main window that holds a small document and checks what each command on one lyric does
// to the ".Words" text, the highlight, the messages and the undo ring. A typical test opens the
// lines with OpenLyrics, highlights a lyric by verse and position, and starts the command by a
// key, an action, a command name or a direct call. It then reads the section back with Words and
// lets ExpectReadable compare that text with the recompiled model. Edits end in an undo back to
// the starting text, so table cases can share one window.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Sixteen notes in four bars. Each verse of cWords has eight lyrics, so a line can shift right and
// still find notes.
const QString cVoice = QStringLiteral("1 2 3 4 | 5 6 7 1' | 1' 7 6 5 | 4 3 2 1 |");
// The first verse's third lyric and the second verse carry prefixes of the document's own.
const QStringList cWords{QStringLiteral("W1@1,1:春眠{(甲)[不]}觉晓处处闻"),
                         QStringLiteral("W2@1,1:夜来{(乙)[风]}{(男)[雨]}{(甲)[声]}花落知")};
// The name under which the dialog's answer is registered and cleared; both calls must use the same
// one.
const QString cEditLyric = QStringLiteral("TZvk4FormEditLyric");

// Verses and positions count from 0 throughout: verse 0 is the W1 line, and position 2 in it is 不.
class LyricSinglesWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        // The hook is static and its lambda holds this fixture's pointer, so it must go before the
        // fixture does, or a popup in a later test would write into a destroyed object.
        TFormZvk4Main::PopupMenuHook = nullptr;
        // An answer may capture a test's locals by reference, so it must not outlive the test.
        TZvk4DialogSeam::Clear(cEditLyric);
        TMainWindowFixture::TearDown();
    }

    // A shown window on one voice line in 4/4 with the given ".Words" lines.
    TFormZvk4Main* OpenLyrics(const QStringList& AWords, const QString& AVoice = cVoice)
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                          QStringLiteral(".Voice"), AVoice, QString(), QStringLiteral(".Words")};
        // The closing empty line ends the section; Words stops reading there.
        lines << AWords << QString();
        return OpenLines(QStringLiteral("lyrics.zvkabc"), lines);
    }

    // The lines of the ".Words" section, up to the first empty one.
    static QStringList Words(TFormZvk4Main* w)
    {
        // Depends on '\r' being the whole line break: with a line feed after it, every later piece
        // would start with that feed and ".Words" would not be found.
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList words;
        // A missing section gives indexOf -1, so i starts at 0, the i > 0 test fails at once and
        // the list stays empty. In the lines OpenLyrics builds, ".Words" is at index 9 and reading
        // starts at 10.
        for (int i = int(lines.indexOf(QStringLiteral(".Words"))) + 1; i > 0 && i < lines.size(); ++i)
        {
            if (lines[i].isEmpty())
                break;
            words << lines[i];
        }
        return words;
    }

    // The attach index of the verse line's lyric at APos.
    static int Lyric(TFormZvk4Main* w, int AVerse, int APos)
    {
        // Lyrics of one verse have consecutive attach indexes, so a position is an offset from the
        // range's start. A position past the end gives -1, which HighlightLyric rejects. The range
        // is asked anew on each call, so the result fits the model as it is now.
        const TQXRange range = w->GetSimpleBuffer()->Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse);
        return APos < range.Length ? range.StartIndex + APos : -1;
    }

    // Switches to the extend mode first, since the highlight commands tested here refuse to work
    // in the standard mode. A failed ASSERT leaves only this helper; the calling test goes on.
    static void HighlightLyric(TFormZvk4Main* w, int AVerse, int APos)
    {
        ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
        const int lyric = Lyric(w, AVerse, APos);
        ASSERT_GE(lyric, 0);
        TrecZvk4Highlight highlight;
        highlight.InitializeToAttach(lyric);
        w->SetHighlight(highlight);
        w->Redraw_Fast(false);
        // Confirms that the model sees a lyric under the highlight, so a later failure points at
        // the command and not at this setup.
        ASSERT_TRUE(w->GetSimpleBuffer()->Highlight_IsLyric());
    }

    static bool Run(TFormZvk4Main* w, const char* AName, const QStringList& AArgs = {})
    {
        // Goes through the window's dispatch by command name, without depending on which key is
        // bound to it, and hands back the command's own result.
        TrecZvk4KeyCommand c;
        c.Name = QString::fromLatin1(AName);
        c.Args = AArgs;
        return w->RunKeyCommand(c);
    }

    // The recompiled text reads whole: every ".Words" line is a verse read to its end, the
    // voice keeps its symbols.
    static void ExpectReadable(TFormZvk4Main* w, int ABasicCount)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Basic_GetCount(), ABasicCount);
        const QString text = Text(w);
        // A line the parser did not accept as a verse would make the model's count smaller than
        // the number of lines.
        EXPECT_EQ(model->Lyric_GetVerseBufferCount(), Words(w).size());
        for (int v = 0; v < model->Lyric_GetVerseBufferCount(); ++v)
        {
            const TrecZvk4ABCParseInfo_Lyrics_Verse* verse = model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
            ASSERT_NE(verse, nullptr);
            EXPECT_TRUE(verse->IsValid());
            // The index just after the last character the parser took. Whatever stands between it
            // and the line's '\r' was not read, and only blanks may stand there.
            const int end = verse->ABCTextRange.StartIndex + verse->ABCTextRange.Length;
            const int lineEnd = int(text.indexOf(QLatin1Char('\r'), end));
            EXPECT_TRUE(text.mid(end, lineEnd - end).trimmed().isEmpty())
                << "unread: " << text.mid(end, lineEnd - end).toStdString();
        }
    }

    // The menu the window pops up, instead of showing it, and where.
    void CatchPopups()
    {
        // With the hook set, the window hands over the menu and its position. Call this before the
        // first request in a test; TearDown removes the hook.
        TFormZvk4Main::PopupMenuHook = [this](QMenu* AMenu, const QPoint& APos)
        {
            PoppedMenu = AMenu;
            PoppedAt = APos;
        };
    }

    static QStringList Captions(QMenu* AMenu)
    {
        // Separators become "-", so one list comparison covers the captions, their order and the
        // grouping.
        QStringList captions;
        for (const QAction* action : AMenu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }

    // The first action with exactly this caption, or nullptr if the menu has none.
    static QAction* Item(QMenu* AMenu, const QString& ACaption)
    {
        for (QAction* action : AMenu->actions())
            if (action->text() == ACaption)
                return action;
        return nullptr;
    }

    // The undo ring's size and whether a redo waits: a new step drops the redo and, once the
    // ring is not full, grows it.
    static std::pair<int, bool> UndoState(TFormZvk4Main* w)
    {
        return {Steps(w), w->UndoRedoBuffer()->CanRedo()};
    }

    // One new undo step, which one undo takes back to ABefore.
    static void ExpectOneStepBackTo(TFormZvk4Main* w, const QString& ABefore)
    {
        // Call it straight after the edit: a waiting redo would mean that no new step was
        // recorded. The undo then leaves the text at ABefore, ready for the next case.
        EXPECT_FALSE(w->UndoRedoBuffer()->CanRedo());
        w->Operation_Undo();
        EXPECT_EQ(Text(w), ABefore);
    }

    // Not owned here. The window deletes this menu when the next one is requested, so the pointer
    // is good only until then.
    QMenu* PoppedMenu = nullptr;
    QPoint PoppedAt;
};

} // namespace

TEST_F(LyricSinglesWindowTest, QOpensThePrefixMenuAtTheHighlightedLyric)
{
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    CatchPopups();

    // No lyric highlighted: the message, no menu.
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    EXPECT_FALSE(Run(w, "Operation_Lyric_AddPrefix_Highlight"));
    EXPECT_EQ(PoppedMenu, nullptr);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.first(), QStringLiteral("此操作要求必须先点击高亮要操作的歌词."));

    // Position 6 of the second verse is 落, which has no prefix.
    HighlightLyric(w, 1, 6);
    Key(w, Qt::Key_Q);
    ASSERT_NE(PoppedMenu, nullptr);
    // The fixed prefixes come first, then those found in the document. (甲) stands twice in the
    // words but is listed once, and (男) is not repeated because the fixed part already has it.
    const QStringList expected{"(男)", "(女)", "(合)", "(齐)", "(独)", "(伴)", "(领)", "(童)", "1.", "2.", "3.", "4.",
                               "1.2.", "1.3.", "2.3.", "(甲)", "(乙)", "-", "删除前缀", "-", "设置前缀..."};
    EXPECT_EQ(Captions(PoppedMenu), expected);
    // Below and right of the lyric, on the score.
    const TrecZvk4RectAtPage bounds = w->GetSimpleBuffer()->Attach_GetSymbolBounds_RectAtPage(Lyric(w, 1, 6));
    // A page index below 0 would mean that the lyric has no place in the layout, and then no popup
    // position could be right.
    ASSERT_GE(bounds.PageIndex, 0);
    // The menu position is in screen coordinates, so the panel's rectangle is mapped to them
    // before the comparison.
    const QRect panel(w->ScorePanel()->mapToGlobal(QPoint(0, 0)), w->ScorePanel()->size());
    EXPECT_TRUE(panel.contains(PoppedAt)) << PoppedAt.x() << "," << PoppedAt.y();

    // A second request replaces the first menu.
    QPointer<QMenu> first = PoppedMenu;
    HighlightLyric(w, 0, 0);
    Key(w, Qt::Key_Q);
    // An object released with deleteLater goes only when its DeferredDelete event is delivered.
    // Sending these events here does it without an event loop, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(PoppedMenu, nullptr);
    EXPECT_EQ(Captions(PoppedMenu), expected);
}

TEST_F(LyricSinglesWindowTest, PrefixItemsWriteOrRemoveThePrefixAndUndoRestoresIt)
{
    // Words is the whole section expected after the item, so a change to the other verse would
    // show as well.
    struct TCase
    {
        const char* Name;
        int Verse, Pos;
        QString Caption;
        QStringList Words;
    };
    // A bare lyric gains the braces along with its prefix, 春 to {(合)[春]}, and loses both on
    // removal, {(男)[雨]} to 雨. The item (乙) is on offer only because the document uses that prefix.
    const TCase cases[] = {
        {"(合) on a lyric without one", 0, 0, QStringLiteral("(合)"),
         {QStringLiteral("W1@1,1:{(合)[春]}眠{(甲)[不]}觉晓处处闻"), cWords[1]}},
        {"a document's prefix replacing another", 0, 2, QStringLiteral("(乙)"),
         {QStringLiteral("W1@1,1:春眠{(乙)[不]}觉晓处处闻"), cWords[1]}},
        {"删除前缀", 1, 3, QStringLiteral("删除前缀"),
         {cWords[0], QStringLiteral("W2@1,1:夜来{(乙)[风]}雨{(甲)[声]}花落知")}},
    };
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    CatchPopups();
    const QString before = Text(w);
    const int basics = w->GetSimpleBuffer()->Basic_GetCount();
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        HighlightLyric(w, c.Verse, c.Pos);
        const int lyric = Lyric(w, c.Verse, c.Pos);
        // Reset so that a non-null pointer afterwards proves that this request, not the one of an
        // earlier case, brought up a menu.
        PoppedMenu = nullptr;
        ASSERT_TRUE(Run(w, "Operation_Lyric_AddPrefix_Highlight"));
        ASSERT_NE(PoppedMenu, nullptr);
        QAction* item = Item(PoppedMenu, c.Caption);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(Words(w), c.Words);
        // One lyric is replaced by one lyric, so the attach index taken before the edit must still
        // be the highlighted one.
        EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), lyric);
        ExpectReadable(w, basics);
        ExpectOneStepBackTo(w, before);
    }
}

TEST_F(LyricSinglesWindowTest, SetPrefixItemOpensTheSingleLyricEditorOnTheHighlightedLyric)
{
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    CatchPopups();
    HighlightLyric(w, 0, 2);
    const QString before = Text(w);
    ASSERT_TRUE(w->Operation_Lyric_AddPrefix_Highlight());
    ASSERT_NE(PoppedMenu, nullptr);

    TrecZvk4SymbolPureLyricData shown;
    bool bChangeType = false;
    // Stands in for the user. It copies the incoming value before overwriting the prefix in the
    // same record, so the checks below see what the dialog was given. Returning true accepts the
    // record.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditLyric>(cEditLyric,
                                                          [&](TrecZvk4FormInfo_EditLyric& AInfo)
                                                          {
                                                              shown = AInfo.Value;
                                                              bChangeType = AInfo.EditType == setChange;
                                                              AInfo.Value.SetPrefixText(QStringLiteral("(女)"));
                                                              return true;
                                                          });
    Item(PoppedMenu, QStringLiteral("设置前缀..."))->trigger();
    EXPECT_TRUE(bChangeType);
    EXPECT_EQ(shown.GetPrefixText(), QStringLiteral("(甲)"));
    EXPECT_EQ(shown.GetLyricText(), QStringLiteral("不"));
    // Only the prefix differs: 不 and the rest of the line stay as they were.
    EXPECT_EQ(Words(w), (QStringList{QStringLiteral("W1@1,1:春眠{(女)[不]}觉晓处处闻"), cWords[1]}));
    ExpectOneStepBackTo(w, before);
}

// Shift+F8 and the single-lyric dialog: a change, the dialog's "删除", and Cancel.
TEST_F(LyricSinglesWindowTest, ShiftF8EditsTheHighlightedLyricInItsDialog)
{
    struct TCase
    {
        const char* Name;
        int Verse, Pos;
        std::function<bool(TrecZvk4FormInfo_EditLyric&)> Answer;
        QStringList Words;
    };
    // Position 4 is 晓; two characters on one note are written in braces, {晓啊}. Position 7 is 闻,
    // the last lyric, so its removal shortens the line without touching a neighbour. The answer
    // returning false is Cancel.
    const TCase cases[] = {
        {"changed to two characters", 0, 4,
         [](TrecZvk4FormInfo_EditLyric& A)
         {
             A.Value = EditLyric_MakeData(QString(), QStringLiteral("晓啊"), 1, 0, false);
             return true;
         },
         {QStringLiteral("W1@1,1:春眠{(甲)[不]}觉{晓啊}处处闻"), cWords[1]}},
        {"removed", 0, 7,
         [](TrecZvk4FormInfo_EditLyric& A)
         {
             A.EditType = setRemove;
             return true;
         },
         {QStringLiteral("W1@1,1:春眠{(甲)[不]}觉晓处处"), cWords[1]}},
        {"cancelled", 0, 4, [](TrecZvk4FormInfo_EditLyric&) { return false; }, cWords},
    };
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int basics = w->GetSimpleBuffer()->Basic_GetCount();
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        HighlightLyric(w, c.Verse, c.Pos);
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditLyric>(cEditLyric, c.Answer);
        // After the first case a redo is waiting, since each edit was undone. A stray step from
        // the cancelled dialog would drop that redo and so change this pair even if the ring's
        // size stayed the same.
        const auto undo = UndoState(w);
        Key(w, Qt::Key_F8, Qt::ShiftModifier);
        EXPECT_EQ(Words(w), c.Words);
        ExpectReadable(w, basics);
        if (c.Words == cWords)
            EXPECT_EQ(UndoState(w), undo);
        else
            ExpectOneStepBackTo(w, before);
    }
}

TEST_F(LyricSinglesWindowTest, EditLyricByIndexOrHighlightAndNeverAnAdd)
{
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    TrecZvk4SymbolPureLyricData data = EditLyric_MakeData(QString(), QStringLiteral("梦"), 1, 0, false);

    // An add is no edit of a single lyric, in either mode.
    const auto undo = UndoState(w);
    // The index is valid here, so the refusal comes from setAdd itself; the second try leaves the
    // choice to the highlight by passing -1.
    EXPECT_FALSE(w->Operation_EditLyric(setAdd, Lyric(w, 0, 1), data, false));
    HighlightLyric(w, 0, 1);
    EXPECT_FALSE(w->Operation_EditLyric(setAdd, -1, data, false));
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(UndoState(w), undo);

    // The standard mode takes the index it is given; the calculation changes nothing.
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    // With the last argument true the call reports whether the change would work, and leaves the
    // text alone.
    EXPECT_TRUE(w->Operation_EditLyric(setChange, Lyric(w, 0, 1), data, true));
    EXPECT_EQ(Text(w), before);
    ASSERT_TRUE(w->Operation_EditLyric(setChange, Lyric(w, 0, 1), data, false));
    EXPECT_EQ(Words(w).first(), QStringLiteral("W1@1,1:春梦{(甲)[不]}觉晓处处闻"));
    ASSERT_TRUE(w->Operation_EditLyric(setRemove, Lyric(w, 1, 7), data, false));
    EXPECT_EQ(Words(w).last(), QStringLiteral("W2@1,1:夜来{(乙)[风]}{(男)[雨]}{(甲)[声]}花落"));
    // The extend mode takes the highlight, whatever index it is given.
    HighlightLyric(w, 0, 5);
    // The index passed is that of 春, but the highlighted 处 at position 5 is removed: 觉晓处处闻 becomes
    // 觉晓处闻 and 春 stays.
    ASSERT_TRUE(w->Operation_EditLyric(setRemove, Lyric(w, 0, 0), data, false));
    EXPECT_EQ(Words(w).first(), QStringLiteral("W1@1,1:春梦{(甲)[不]}觉晓处闻"));
    ExpectReadable(w, w->GetSimpleBuffer()->Basic_GetCount());
    // Three edits went through, one change and two removals. The refused adds and the calculation
    // left no step, so three undos reach the start.
    for (int i = 0; i < 3; ++i)
        w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

TEST_F(LyricSinglesWindowTest, DigitKeysAddAndRemovePunctuation)
{
    struct TCase
    {
        Qt::Key Key;
        int Pos;
        QString Word1;
    };
    // Each step on the text the one before left.
    const TCase cases[] = {
        {Qt::Key_1, 4, QStringLiteral("W1@1,1:春眠{(甲)[不]}觉晓，处处闻")},
        {Qt::Key_2, 4, QStringLiteral("W1@1,1:春眠{(甲)[不]}觉晓。处处闻")},
        {Qt::Key_3, 2, QStringLiteral("W1@1,1:春眠{(甲)[不]！}觉晓。处处闻")},
        {Qt::Key_0, 4, QStringLiteral("W1@1,1:春眠{(甲)[不]！}觉晓处处闻")},
    };
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int basics = w->GetSimpleBuffer()->Basic_GetCount();
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Word1.toStdString());
        HighlightLyric(w, 0, c.Pos);
        Key(w, c.Key);
        EXPECT_EQ(Words(w), (QStringList{c.Word1, cWords[1]}));
        ExpectReadable(w, basics);
    }
    // Nothing to remove: no change, no step.
    const QString now = Text(w);
    const auto undo = UndoState(w);
    // 春 has no mark after it, so the removing key has nothing to do.
    HighlightLyric(w, 0, 0);
    Key(w, Qt::Key_0);
    EXPECT_EQ(Text(w), now);
    EXPECT_EQ(UndoState(w), undo);
    // Each case recorded one step and none was undone on the way, so the number of cases is the
    // number of undos.
    for (size_t i = 0; i < std::size(cases); ++i)
        w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

TEST_F(LyricSinglesWindowTest, MergeIntoTheLyricBeforeHighlightsTheMergedLyric)
{
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    HighlightLyric(w, 0, 1);
    // Taken before the merge. The merged lyric keeps the place of the earlier of the two, so this
    // is the index expected to be highlighted afterwards.
    const int first = Lyric(w, 0, 0);
    Key(w, Qt::Key_Left, Qt::ShiftModifier);
    const QString merged = Words(w).first();
    // 春 and 眠 now share one note, and no "/" follows them, so 不 and the rest of the line each come
    // one note earlier.
    EXPECT_EQ(merged, QStringLiteral("W1@1,1:{春_眠_}{(甲)[不]}觉晓处处闻"));
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), first);
    ExpectReadable(w, w->GetSimpleBuffer()->Basic_GetCount());
    ExpectOneStepBackTo(w, before);

    // The first lyric of a line has nothing to merge into.
    const auto undo = UndoState(w);
    HighlightLyric(w, 1, 0);
    EXPECT_FALSE(w->Operation_MergeLyric_Highlight());
    // The standard mode's form merges the lyric it is given.
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    // The highlight form refuses in the standard mode; there the lyric is named by its attach
    // index instead.
    EXPECT_FALSE(w->Operation_MergeLyric_Highlight());
    EXPECT_EQ(UndoState(w), undo);
    ASSERT_TRUE(w->Operation_MergeLyric(Lyric(w, 0, 1)));
    EXPECT_EQ(Words(w).first(), merged);
}

TEST_F(LyricSinglesWindowTest, MovingLyricsAndTheHintWhenThereIsNoRoom)
{
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int basics = w->GetSimpleBuffer()->Basic_GetCount();

    // Extend mode, Ctrl+Right: the lyric and the rest of its line one note on.
    HighlightLyric(w, 0, 3);
    // "/" in the text stands for a note without a lyric. Moving 觉 one note on therefore writes a
    // single "/" before it, and the lyrics after it follow along.
    Key(w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Words(w).first(), QStringLiteral("W1@1,1:春眠{(甲)[不]}/觉晓处处闻"));
    ExpectReadable(w, basics);
    // Back again with Backspace; a second step left finds no room.
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(Text(w), before);
    // The sound of a key may report a missing MIDI device; only the hint counts here.
    Messages.clear();
    const auto undo = UndoState(w);
    // The Backspace took out the only "/", so 觉 stands right after 不 again and cannot go further
    // left.
    Key(w, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(UndoState(w), undo);
    Messages.removeIf([](const QString& AText) { return AText.startsWith(QStringLiteral("没有MIDI")); });
    EXPECT_EQ(Messages, QStringList{QStringLiteral("移动歌词操作失败.\r\n原因很可能是：向左拖动歌词时，左侧没有空位.")});

    // Standard mode: the lyric it is given, without a hint on failure.
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    // false moves right and true moves left. For the line's first lyric the move shows in the
    // start position, @1,1 to @1,2, and not as a "/".
    ASSERT_TRUE(w->Operation_MoveLyrics(Lyric(w, 1, 0), false));
    EXPECT_EQ(Words(w).last(), QStringLiteral("W2@1,2:夜来{(乙)[风]}{(男)[雨]}{(甲)[声]}花落知"));
    EXPECT_FALSE(w->Operation_MoveLyrics(Lyric(w, 0, 5), true));
    Messages.removeIf([](const QString& AText) { return AText.startsWith(QStringLiteral("没有MIDI")); });
    // The one message is still the hint from the extend mode above, as the list was not cleared
    // since; the failed move in the standard mode added none.
    EXPECT_EQ(Messages.size(), 1);
    // The steps are Ctrl+Right, Backspace and the move of the second verse; the two failed moves
    // recorded nothing.
    for (int i = 0; i < 3; ++i)
        w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

TEST_F(LyricSinglesWindowTest, ReSpacingFromALyricDropsTheSkipsThatNoLongerFit)
{
    // Counting notes from 1, 春 and 眠 are on 1 and 2, 不 and 觉 on 4 and 5, 晓 and 处 on 8 and 9.
    const QStringList words{QStringLiteral("W1@1,1:春眠/不觉//晓处")};
    TFormZvk4Main* w = OpenLyrics(words);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);

    // From the third lyric on (F4): the skips before it stay.
    HighlightLyric(w, 0, 2);
    Key(w, Qt::Key_F4);
    // 不 stays on note 4 because the skip before it is outside the range. 晓 and 处 close up behind
    // 觉, from notes 8 and 9 to 6 and 7.
    EXPECT_EQ(Words(w), QStringList{QStringLiteral("W1@1,1:春眠/不觉晓处")});
    ExpectReadable(w, w->GetSimpleBuffer()->Basic_GetCount());
    // Already in place: nothing to do, no step.
    const auto undo = UndoState(w);
    EXPECT_FALSE(w->Operation_ReformatLyricsVerseFromPos_Highlight());
    EXPECT_EQ(UndoState(w), undo);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);

    // Standard mode from the first lyric.
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    EXPECT_FALSE(w->Operation_ReformatLyricsVerseFromPos_Highlight());
    ASSERT_TRUE(w->Operation_ReformatLyricsVerseFromPos_StandardMode(Lyric(w, 0, 0)));
    // Starting at the first lyric leaves no skip outside the range, so both gaps go.
    EXPECT_EQ(Words(w), QStringList{QStringLiteral("W1@1,1:春眠不觉晓处")});
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

TEST_F(LyricSinglesWindowTest, ArrowKeysStepTheHighlightWithoutAnUndoStep)
{
    struct TCase
    {
        Qt::Key Key;
        int FromVerse, FromPos, ToVerse, ToPos;
    };
    // Left and Right go one lyric, Home and End to the ends of the verse, Up and Down to the same
    // position in the other verse. Both verses start at 1,1 with eight lyrics and no skips, so
    // equal positions share a note.
    const TCase cases[] = {
        {Qt::Key_Right, 0, 0, 0, 1},
        {Qt::Key_Left, 0, 3, 0, 2},
        {Qt::Key_End, 0, 1, 0, 7},
        {Qt::Key_Home, 1, 6, 1, 0},
        {Qt::Key_Down, 0, 2, 1, 2},
        {Qt::Key_Up, 1, 5, 0, 5},
    };
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    // One snapshot serves all cases: moving the highlight must never touch the undo ring, however
    // many keys are pressed.
    const auto undo = UndoState(w);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Key);
        HighlightLyric(w, c.FromVerse, c.FromPos);
        Key(w, c.Key);
        EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), Lyric(w, c.ToVerse, c.ToPos));
    }
    // At the line's start there is nothing further left.
    HighlightLyric(w, 0, 0);
    // The call reports failure and the highlight stays where it was; it does not wrap to the end
    // or to the other verse.
    EXPECT_FALSE(w->Operation_SelectLyricForEdit(mdLeft));
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), Lyric(w, 0, 0));
    EXPECT_EQ(Text(w), before);
    EXPECT_EQ(UndoState(w), undo);
}

TEST_F(LyricSinglesWindowTest, DraggingALyricByItsModifiers)
{
    using U = TQXMyUtilsWindows;
    const QStringList words{QStringLiteral("W1@1,1:春眠/不觉晓")};
    // Target counts bar lines as well, so index 4 is no note. Shift holds the modifier and button
    // bits joined with |, and 0 means none.
    struct TCase
    {
        const char* Name;
        int Pos;       // the dragged lyric in the line
        int Target;    // basic index of the note it is dropped on
        unsigned Shift;
        QString Word;  // empty: unchanged, no step
    };
    // Notes 0 1 2 3 | 5 6 7 8 |
    const TCase cases[] = {
        {"Shift to the right only redraws", 1, 3, U::ssShift, QString()},
        {"Shift onto a note before the previous lyric's", 2, 0, U::ssShift, QString()},
        {"a plain drag moves the rest of the line", 1, 2, U::ssLeft, QStringLiteral("W1@1,1:春/眠/不觉晓")},
        {"Alt also re-spaces the line after it", 1, 2, U::ssAlt | U::ssLeft, QStringLiteral("W1@1,1:春/眠不觉晓")},
        {"onto its own note", 1, 1, 0, QString()},
    };
    TFormZvk4Main* w = OpenLyrics(words);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int basics = w->GetSimpleBuffer()->Basic_GetCount();
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        HighlightLyric(w, 0, c.Pos);
        const auto undo = UndoState(w);
        const bool bDone = w->Operation_Drag_MovingLyric_Highlight(c.Target, c.Shift);
        // An empty Word also means that the call must return false, so the result and the text are
        // checked against the same field.
        EXPECT_EQ(bDone, !c.Word.isEmpty());
        if (c.Word.isEmpty())
        {
            EXPECT_EQ(Text(w), before);
            EXPECT_EQ(UndoState(w), undo);
            continue;
        }
        EXPECT_EQ(Words(w), QStringList{c.Word});
        ExpectReadable(w, basics);
        // The move and the re-spacing are one step.
        ExpectOneStepBackTo(w, before);
    }

    // Shift onto the note of the lyric before: the two merge, the merged lyric highlighted.
    HighlightLyric(w, 0, 2);
    const int previous = Lyric(w, 0, 1);
    // The drop target is a basic index, not an attach index, so the previous lyric is converted;
    // for 眠 that is 1.
    const int target = w->GetSimpleBuffer()->Attach_GetBasicIndex(previous);
    ASSERT_TRUE(w->Operation_Drag_MovingLyric_Highlight(target, U::ssShift | U::ssLeft));
    // The skip between the two lyrics disappears with the merge, and 觉 follows on the next note.
    EXPECT_EQ(Words(w), QStringList{QStringLiteral("W1@1,1:春{眠_不_}觉晓")});
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetAttachIndex(), previous);
    ExpectOneStepBackTo(w, before);

    // Only in the extend mode.
    HighlightLyric(w, 0, 1);
    ASSERT_TRUE(w->Operation_SetEditMode(emStandard));
    EXPECT_FALSE(w->Operation_Drag_MovingLyric_Highlight(2, 0));
    EXPECT_EQ(Text(w), before);
}

// The extend mode's lyric context menu and tool buttons run these commands on the highlight.
TEST_F(LyricSinglesWindowTest, ContextItemsAndToolButtonsReachTheCommands)
{
    struct TCase
    {
        const char* Item;
        int Pos;
        QString Word1;
    };
    // A menu item and a tool button for the same command must give the same text, as the two
    // MoveRight rows and the two edit rows do.
    const TCase cases[] = {
        {"mnuPopExtend_Lyric_MoveRight", 3, QStringLiteral("W1@1,1:春眠{(甲)[不]}/觉晓处处闻")},
        {"tbtnModeExtend_Buttons_LyricMoveRight", 3, QStringLiteral("W1@1,1:春眠{(甲)[不]}/觉晓处处闻")},
        {"mnuPopExtend_Lyric_MergeToLeftLyric", 1, QStringLiteral("W1@1,1:{春_眠_}{(甲)[不]}觉晓处处闻")},
        {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", 4, QStringLiteral("W1@1,1:春眠{(甲)[不]}觉晓，处处闻")},
        {"mnuPopExtend_Lyric_EditLyric", 2, QStringLiteral("W1@1,1:春眠{(童)[不]}觉晓处处闻")},
        {"tbtnModeExtend_Buttons_EditSingleLyric", 2, QStringLiteral("W1@1,1:春眠{(童)[不]}觉晓处处闻")},
    };
    TFormZvk4Main* w = OpenLyrics(cWords);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    // Registered once for the whole loop; the menu item and the tool button that edit a lyric both
    // receive this answer.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditLyric>(cEditLyric,
                                                          [](TrecZvk4FormInfo_EditLyric& AInfo)
                                                          {
                                                              AInfo.Value.SetPrefixText(QStringLiteral("(童)"));
                                                              return true;
                                                          });
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Item);
        HighlightLyric(w, 0, c.Pos);
        // Looks the action up by name, for tool buttons as well as menu items. A name that no
        // longer exists stops the test here.
        QAction* item = w->MenuItem(QString::fromLatin1(c.Item));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(Words(w), (QStringList{c.Word1, cWords[1]}));
        ExpectOneStepBackTo(w, before);
    }
    // Set only now, since none of the cases above expects a menu.
    CatchPopups();
    HighlightLyric(w, 0, 0);
    w->MenuItem(QStringLiteral("mnuPopExtend_Lyric_AddPrefix"))->trigger();
    ASSERT_NE(PoppedMenu, nullptr);
    EXPECT_EQ(Captions(PoppedMenu).value(2), QStringLiteral("(合)"));
}
