// Lyric verses in a window: added and edited through the verse dialog (answered by the dialog
// seam), merged, broken from the keys and the Lyrics drop-down, cleared, their prefixes
// re-located from the text page's menu and their rows moved. Each result is compared with a
// reviewed text, recompiles with every verse and voice piece readable, and undoes byte for byte.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "app/ZvkMenuTable.h"
#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "dialogs/TZvk4FormEditOptions_Lyric.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "dialogs/TZvk5FormSelectLyricLockMode.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionLyrics.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cDialog = QStringLiteral("TZvk4FormEditLyricVerse");

// Two lines of one song, a rest on the first (m: measure):
//   0:1 1:2 2:0 3:3 4:| (m0)  5:5 6:6 7:7 8:1' 9:| (m1)  10:$
//   11:1' 12:7 13:6 14:5 15:| (m2)  16:4 17:3 18:2 19:1 20:|] (m3)  21:$
const QStringList cVoice = {QStringLiteral("1 2 0 3 | 5 6 7 1' | $"), QStringLiteral("1' 7 6 5 | 4 3 2 1 |] $")};

QStringList Lines(const char* AText)
{
    return AText[0] ? QString::fromUtf8(AText).split(QLatin1Char('\n')) : QStringList();
}

class LyricVersesWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        TFormZvk4Main::YesNoHook = [this](const QString& AText, const QString& ATitle)
        {
            Questions << AText;
            QuestionTitles << ATitle;
            return bYes;
        };
        TFormZvk4Main::OperationHintHook = [this](TZvk4OperationHintType AType, const QString&)
        {
            Hints << int(AType);
            return false;
        };
        // The dialog: records what it was given, then answers as the test says.
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditLyricVerse>(cDialog,
                                                                   [this](TrecZvk4FormInfo_EditLyricVerse& AInfo)
                                                                   {
                                                                       Given.push_back(AInfo);
                                                                       return Answer ? Answer(AInfo) : false;
                                                                   });
    }

    void TearDown() override
    {
        TZvk4DialogSeam::SetCancelUnanswered(false);
        TZvk4DialogSeam::ClearAll();
        TFormZvk4Main::EditTextFontsHook = nullptr;
        TFormZvk4Main::SelectLyricLockModeHook = nullptr;
        TFormZvk4Main::YesNoHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The only window, on a document of cVoice (or AVoice) with these ".Words" lines.
    TFormZvk4Main* Open(const QStringList& AWords, TZvk4EditMode AMode = emStandard,
                        const QStringList& AVoice = cVoice)
    {
        Windows.clear();
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice")};
        lines << AVoice << QString() << QStringLiteral(".Words") << AWords << QString()
              << QStringLiteral(".Attachments") << QString();
        const QString file = FDir.filePath(QStringLiteral("verses%1.zvkabc").arg(++FFiles));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(lines)) < 0)
            return nullptr;
        f.close();
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        w->SetEditMode(AMode);
        return w;
    }

    // The ".Words" lines, trailing empty ones left out.
    static QStringList Words(TFormZvk4Main* w)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList words;
        for (qsizetype i = lines.indexOf(QStringLiteral(".Words")) + 1; i > 0 && i < lines.size(); ++i)
        {
            if (lines[i].startsWith(QLatin1Char('.')))
                break;
            words << lines[i];
        }
        while (!words.isEmpty() && words.last().isEmpty())
            words.removeLast();
        return words;
    }

    // Every verse line of ".Words" is read back as a verse, and no piece of the voice is
    // unreadable.
    static void ExpectReadable(TFormZvk4Main* w)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        ASSERT_NE(model, nullptr);
        static const QRegularExpression cPrefix(QStringLiteral("^W[^:]*:"));
        int prefixes = 0;
        for (const QString& line : Words(w))
            prefixes += line.contains(cPrefix) ? 1 : 0;
        EXPECT_EQ(model->Lyric_GetVerseBufferCount(), prefixes);
        for (int v = 0; v < model->Lyric_GetVerseBufferCount(); ++v)
            EXPECT_TRUE(TZvk4SimpleBuffer::Lyric_CheckVerseInfo(model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(v)))
                << v;
        TZvk4ABCTextReplaceItems items;
        int invalid = -1, invalidNonSpace = -1;
        model->CanCleanupInvalidABCText_SectionVoice(items, invalid, invalidNonSpace);
        EXPECT_EQ(invalid, 0);
    }

    // One more undo step than before, and undoing it gives ABefore back byte for byte.
    static void ExpectOneUndoStepBackTo(TFormZvk4Main* w, const QString& ABefore, int AStepsBefore)
    {
        EXPECT_EQ(Steps(w), AStepsBefore + 1);
        w->Operation_Undo();
        EXPECT_EQ(Text(w), ABefore);
    }

    static void Caret(TFormZvk4Main* w, int ABasicIndex)
    {
        TrecZvk4Selection s;
        s.InitializeToEmpty(ABasicIndex, false);
        w->SetSelection(s);
    }

    static void HighlightLyricOn(TFormZvk4Main* w, int ANote)
    {
        TrecZvk4Highlight h;
        h.InitializeToAttach(LyricOn(w, ANote));
        w->SetHighlight(h);
        w->Redraw_Fast(false);
    }

    // The first lyric on the note; -1 when it has none.
    static int LyricOn(TFormZvk4Main* w, int ANote)
    {
        const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
        for (int a = 0; a < model->Attach_GetCount(); ++a)
            if (model->Attach_IsLyric(a) && model->Attach_GetBasicIndex(a) == ANote)
                return a;
        return -1;
    }

    // A menu item of the window, as a click on it.
    static bool Click(TFormZvk4Main* w, const char* AItem)
    {
        QAction* action = w->findChild<QAction*>(QString::fromLatin1(AItem));
        EXPECT_NE(action, nullptr) << AItem;
        if (!action)
            return false;
        action->trigger();
        return true;
    }

    bool bYes = true;
    QStringList Questions;
    QStringList QuestionTitles;
    QList<int> Hints;
    std::function<bool(TrecZvk4FormInfo_EditLyricVerse&)> Answer;
    std::vector<TrecZvk4FormInfo_EditLyricVerse> Given;
    int FFiles = 0;
};

const QString cRestQuestion =
    QStringLiteral("即将从休止符添加歌词。\r\n\r\n是否继续？\r\n\r\n通常，休止符下方不应当有歌词。");

// The text the dialog gives back.
std::function<bool(TrecZvk4FormInfo_EditLyricVerse&)> Typing(const char* AText)
{
    return [AText](TrecZvk4FormInfo_EditLyricVerse& AInfo)
    {
        AInfo.Value.ABCText_Lyrics = QString::fromUtf8(AText);
        return true;
    };
}

} // namespace

// F8 in the standard mode: from the note at the caret; a rest asks first and goes in without
// the automatic placement.
TEST_F(LyricVersesWindowTest, F8AddsAVerseAndARestAsksFirst)
{
    struct TCase
    {
        const char* Name;
        int Caret;
        bool bYes;
        bool bAsked;
        const char* Location; // what the dialog is given; "" when it does not open
        bool bAuto;
        const char* Words; // "" when nothing changes
    };
    const TCase cases[] = {
        {"note, placed automatically", 0, true, false, "@1,1", true, "W1@1,1:\n甲乙/丙"},
        {"rest answered no", 2, false, true, "", false, ""},
        {"rest answered yes, as typed", 2, true, true, "@1,3", false, "W1@1,3:\n甲乙丙"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open({});
        ASSERT_NE(w, nullptr);
        Questions.clear();
        QuestionTitles.clear();
        Given.clear();
        bYes = c.bYes;
        Answer = Typing("甲乙丙");
        Caret(w, c.Caret);
        const QString before = Text(w);
        const int steps = Steps(w);
        Key(w, Qt::Key_F8);
        EXPECT_EQ(Questions, c.bAsked ? QStringList{cRestQuestion} : QStringList());
        EXPECT_EQ(QuestionTitles, c.bAsked ? QStringList{QStringLiteral("询问")} : QStringList());
        if (!*c.Location)
        {
            EXPECT_TRUE(Given.empty());
            EXPECT_EQ(Text(w), before);
            EXPECT_EQ(Steps(w), steps);
            continue;
        }
        ASSERT_EQ(Given.size(), 1u);
        EXPECT_EQ(Given[0].EditType, setAdd);
        EXPECT_EQ(Given[0].Value.HorzLocation.ToABCText(), QString::fromUtf8(c.Location));
        EXPECT_EQ(Given[0].Value.bAutoRightLocate, c.bAuto);
        EXPECT_EQ(Given[0].Value.VertInfo.VerseNumber, 0);
        EXPECT_TRUE(Given[0].Value.ABCText_Lyrics.isEmpty());
        EXPECT_EQ(Words(w), Lines(c.Words));
        ExpectReadable(w);
        ExpectOneUndoStepBackTo(w, before, steps);
    }
}

// The new verse follows the verse lines over its note; outside them it is the first again.
TEST_F(LyricVersesWindowTest, AVerseOverAnotherGetsTheNextNumber)
{
    struct TCase
    {
        int Caret;
        int VerseNumber;
        const char* Added;
    };
    const TCase cases[] = {
        {0, 1, "W2@1,1:\n一二/三四"},
        {5, 1, "W2@2,1:\n一二三四"},
        {6, 0, "W1@2,2:\n一二三四"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Caret);
        TFormZvk4Main* w = Open({QStringLiteral("W1@1,1:春风/过山")});
        ASSERT_NE(w, nullptr);
        Given.clear();
        Answer = Typing("一二三四");
        Caret(w, c.Caret);
        ASSERT_TRUE(w->Operation_AddLyricVerse_CaretOrHighlight_WithDialog());
        ASSERT_EQ(Given.size(), 1u);
        EXPECT_EQ(Given[0].Value.VertInfo.VerseNumber, c.VerseNumber);
        EXPECT_EQ(Words(w), QStringList{QStringLiteral("W1@1,1:春风/过山")} + Lines(c.Added));
        ExpectReadable(w);
    }
}

TEST_F(LyricVersesWindowTest, AddingRefusesWithoutANote)
{
    TFormZvk4Main* w = Open({QStringLiteral("W1@1,1:春风/过山")});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    // No note after the caret on its line: the hint, no dialog.
    Hints.clear();
    Messages.clear();
    Caret(w, 10);
    EXPECT_FALSE(w->Operation_AddLyricVerse_CaretOrHighlight_WithDialog());
    EXPECT_EQ(Hints, QList<int>{int(ofhtAddLyricVerse_Invalid)});
    // Not a note.
    EXPECT_FALSE(w->Operation_AddLyricVerse(4, QString()));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("只能给音符添加歌词.")});
    // The extend mode takes a highlighted note only.
    Messages.clear();
    w->SetEditMode(emExtend);
    HighlightLyricOn(w, 3);
    EXPECT_FALSE(w->Operation_AddLyricVerse_CaretOrHighlight_WithDialog());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("扩展模式，要想添加歌词段落，必须先点击段首歌词对应的音符.")});
    w->SetEditMode(emPage);
    EXPECT_FALSE(w->Operation_AddLyricVerse_CaretOrHighlight_WithDialog());
    EXPECT_TRUE(Given.empty());
    EXPECT_EQ(Text(w), before);

    // A highlighted note in the extend mode opens the dialog; Cancel changes nothing.
    w->SetEditMode(emExtend);
    TrecZvk4Highlight h;
    h.InitializeToBasic(6);
    w->SetHighlight(h);
    EXPECT_FALSE(w->Operation_AddLyricVerse_CaretOrHighlight_WithDialog());
    ASSERT_EQ(Given.size(), 1u);
    EXPECT_EQ(Given[0].Value.HorzLocation.ToABCText(), QStringLiteral("@2,2"));
    EXPECT_EQ(Text(w), before);
}

// The verse of a lyric in the dialog: as written, from its absolute location, with the
// automatic placement off; the dialog's text replaces the line, or the dialog removes it.
TEST_F(LyricVersesWindowTest, EditingAVerseFromOneOfItsLyrics)
{
    const QStringList words = {QStringLiteral("W1(True)@@1:春风/过山"), QStringLiteral("W2@1,1:一二")};
    TFormZvk4Main* w = Open(words);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    Answer = [](TrecZvk4FormInfo_EditLyricVerse& AInfo)
    {
        AInfo.Value.ABCText_Lyrics.replace(QStringLiteral("风"), QStringLiteral("雨"));
        return true;
    };
    ASSERT_TRUE(w->DoEditLyricVerse(LyricOn(w, 3)));
    ASSERT_EQ(Given.size(), 1u);
    EXPECT_EQ(Given[0].EditType, setChange);
    EXPECT_EQ(Given[0].Value.ABCText_Lyrics, QStringLiteral("春风/过山"));
    EXPECT_EQ(Given[0].Value.HorzLocation.ToABCText(), QStringLiteral("@1,1"));
    EXPECT_TRUE(Given[0].Value.VertInfo.bShowVerseNumber);
    EXPECT_FALSE(Given[0].Value.bAutoRightLocate);
    EXPECT_EQ(Words(w), QStringList({QStringLiteral("W1(True)@1,1:"), QStringLiteral("春雨/过山"),
                                     QStringLiteral("W2@1,1:一二")}));
    ExpectReadable(w);
    ExpectOneUndoStepBackTo(w, before, steps);

    // F8 on a highlighted lyric in the extend mode; the dialog's "删除" removes the line and
    // the highlight goes.
    w->SetEditMode(emExtend);
    HighlightLyricOn(w, 1);
    Given.clear();
    Answer = [](TrecZvk4FormInfo_EditLyricVerse& AInfo)
    {
        AInfo.EditType = setRemove;
        return true;
    };
    Key(w, Qt::Key_F8);
    ASSERT_EQ(Given.size(), 1u);
    EXPECT_EQ(Given[0].Value.ABCText_Lyrics, QStringLiteral("春风/过山"));
    EXPECT_EQ(Words(w), QStringList({QString(), QStringLiteral("W2@1,1:一二")}));
    EXPECT_TRUE(w->GetSimpleBuffer()->Highlight_Get().IsEmpty());
    ExpectReadable(w);
    ExpectOneUndoStepBackTo(w, before, steps);

    // Cancel, and an overlay item that is not there, change nothing.
    Given.clear();
    Answer = nullptr;
    HighlightLyricOn(w, 1);
    EXPECT_FALSE(w->EditHighlight_LyricVerse());
    EXPECT_EQ(Given.size(), 1u);
    EXPECT_FALSE(w->PopMenu_LyricOverlayClick(-1));
    EXPECT_FALSE(w->PopMenu_LyricOverlayClick(0));
    EXPECT_EQ(Given.size(), 1u);
    EXPECT_EQ(Text(w), before);
}

// Verse 1 in three lines, verse 2 in two, a compound line and one more line of verse 1.
const QStringList cMergeWords = {QStringLiteral("W1@1,1:春风"), QStringLiteral("W2@1,1:一二"),
                                 QStringLiteral("W1@1,4:过山"), QStringLiteral("W2@2,1:三四"),
                                 QStringLiteral("W1@2,3:水长"), QStringLiteral("W1-2@3,1:天地"),
                                 QStringLiteral("W1@3,3:流")};

TEST_F(LyricVersesWindowTest, MergingTellsWhetherItDidAndTheDropdownAsksFirst)
{
    const QString cDone = QStringLiteral("合并歌词: 操作成功.");
    const QString cFailed = QStringLiteral("合并歌词: 操作失败.\r\n可能是已经无法再合并了.");
    TFormZvk4Main* w = Open(cMergeWords);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    Messages.clear();
    // The selection's lines only.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, 3));
    Key(w, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Messages, QStringList{cDone});
    EXPECT_EQ(Words(w), Lines("W1@1,1:\n春风/过山\nW2@1,1:一二\n\nW2@2,1:三四\nW1@2,3:水长\nW1-2@3,1:天地\nW1@3,3:流"));
    ExpectReadable(w);
    ExpectOneUndoStepBackTo(w, before, steps);

    // From the drop-down, the question first; no selection: the caret's song.
    Messages.clear();
    Caret(w, 0);
    bYes = false;
    ASSERT_TRUE(Click(w, "DropdownMenu_Lyric_MergeAllVersesWithinSection"));
    EXPECT_EQ(Questions, QStringList{QStringLiteral(
                             "即将合并所有歌词段落.\r\n\r\n如果有选区，就是仅仅针对选区操作。\r\n如果没有选区，就是针对整个文档操作。"
                             "\r\n\r\n相应的快捷键是Ctrl+Shift+F8.\r\n\r\n是否继续？")});
    EXPECT_EQ(Text(w), before);
    EXPECT_TRUE(Messages.isEmpty());
    bYes = true;
    ASSERT_TRUE(Click(w, "DropdownMenu_Lyric_MergeAllVersesWithinSection"));
    EXPECT_EQ(Messages, QStringList{cDone});
    EXPECT_EQ(Words(w),
              Lines("W1@1,1:\n春风/过山/水长\nW2@1,1:\n一二//三四\n\n\n\nW1-2@3,1:天地\nW1@3,3:流"));
    ExpectReadable(w);
    // Nothing left to merge.
    Messages.clear();
    const QString merged = Text(w);
    const int mergedSteps = Steps(w);
    EXPECT_FALSE(w->Operation_MergeAllLyricVerses());
    EXPECT_EQ(Messages, QStringList{cFailed});
    EXPECT_EQ(Text(w), merged);
    EXPECT_EQ(Steps(w), mergedSteps);
}

// The drop-down's three break items: each asks, does nothing on no, and breaks on yes.
TEST_F(LyricVersesWindowTest, BreakItemsOfTheDropdownAskFirst)
{
    const QStringList words = {QStringLiteral("W1(True)@1,1:春风/过山水长流天地"), QStringLiteral("W2@1,1:一二/三四五六七")};
    struct TCase
    {
        const char* Item;
        int Caret;
        const char* Question;
        const char* Words;
    };
    const TCase cases[] = {
        {"DropdownMenu_Lyric_BreakLyricVerse", 6,
         "即将分解歌词。\r\n\r\n如果有选区，就是分解选区两端的歌词；\r\n如果没有选区，就是分解光标处的歌词。\r\n\r\n是否继续？",
         "W1(True)@1,1:春风/过山\nW1@2,2: 水长流天地\nW2@1,1:一二/三四\nW2@2,2: 五六七"},
        {"DropdownMenu_Lyric_BreakLyricVerseEveryMeasure", 6,
         "即将逐个小节分解歌词。\r\n\r\n如果有选区，就是仅仅针对选区操作。\r\n如果没有选区，就是针对整个文档操作。\r\n\r\n"
         "相应的快捷键是Alt+Shift+F8.\r\n\r\n是否继续？",
         "W1(True)@1,1:春风/过\nW1@2,1: 山水长流天地\nW2@1,1:一二/三\nW2@2,1: 四五六七"},
        {"DropdownMenu_Lyric_BreakLyricVerseEveryLine", 12,
         "即将逐行分解歌词。\r\n\r\n如果有选区，就是仅仅针对选区进行分解。\r\n如果没有选区，就是针对整个文档进行分解。\r\n\r\n"
         "是否继续？",
         "W1(True)@1,1:春风/过山水长流\nW1@3,1: 天地\nW2@1,1:一二/三四五六七"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Item);
        TFormZvk4Main* w = Open(words);
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        Caret(w, c.Caret);
        Questions.clear();
        QuestionTitles.clear();
        bYes = false;
        ASSERT_TRUE(Click(w, c.Item));
        EXPECT_EQ(Questions, QStringList{QString::fromUtf8(c.Question)});
        EXPECT_EQ(QuestionTitles, QStringList{QStringLiteral("询问")});
        EXPECT_EQ(Text(w), before);
        bYes = true;
        ASSERT_TRUE(Click(w, c.Item));
        EXPECT_EQ(Words(w), Lines(c.Words));
        EXPECT_TRUE(w->GetSimpleBuffer()->Selection_IsEmpty());
        ExpectReadable(w);
        ExpectOneUndoStepBackTo(w, before, steps);
    }
}

// Shift+F8 breaks at the caret; Alt+Right in the extend mode before the highlighted lyric,
// which is then no longer highlighted.
TEST_F(LyricVersesWindowTest, BreakKeys)
{
    TFormZvk4Main* w = Open({QStringLiteral("W1(True)@1,1:春风/过山水长流天地")});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    Caret(w, 6);
    Key(w, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(Words(w), Lines("W1(True)@1,1:春风/过山\nW1@2,2: 水长流天地"));
    ExpectReadable(w);
    ExpectOneUndoStepBackTo(w, before, steps);

    w->SetEditMode(emExtend);
    HighlightLyricOn(w, 11);
    Key(w, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Words(w), Lines("W1(True)@1,1:春风/过山水长流\nW1@3,1: 天地"));
    EXPECT_TRUE(w->GetSimpleBuffer()->Highlight_Get().IsEmpty());
    ExpectReadable(w);
    ExpectOneUndoStepBackTo(w, before, steps);
}

// The text page's three location forms for every verse prefix, and the clean-up of all
// lyrics from the standard mode's context menu.
TEST_F(LyricVersesWindowTest, PrefixLocationItemsAndClearingAllLyrics)
{
    const QStringList words = {QStringLiteral("W1@@6:春风"), QStringLiteral("W2@2,2:一二"),
                               QStringLiteral("W3@1,6:甲乙"), QStringLiteral("W4/:丙")};
    struct TCase
    {
        const char* Item;
        const char* Words;
    };
    const TCase cases[] = {
        {"mnuPopABCText_SetLyricVerseHorzLocation_Type0", "W1@@6:春风\nW2@@7:一二\nW3@@7:甲乙\nW4@@12:丙"},
        {"mnuPopABCText_SetLyricVerseHorzLocation_Type1", "W1@2,1:春风\nW2@2,2:一二\nW3@1,6:甲乙\nW4@3,1:丙"},
        {"mnuPopABCText_SetLyricVerseHorzLocation_Type2", "W1@1,5:春风\nW2@1,6:一二\nW3@1,6:甲乙\nW4@1,9:丙"},
        {"mnuPopStandard_Cleanup_Section_Lyrics", ""},
    };
    TFormZvk4Main* w = Open(words);
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    const int steps = Steps(w);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Item);
        ASSERT_TRUE(Click(w, c.Item));
        EXPECT_EQ(Words(w), Lines(c.Words));
        ExpectReadable(w);
        ExpectOneUndoStepBackTo(w, before, steps);
    }
}

// The extend mode's vertical moves of the highlighted lyric's row, by key and by a drag.
TEST_F(LyricVersesWindowTest, RowsMoveUpAndDown)
{
    const QStringList words = {QStringLiteral("W1@1,1:春风/过山水长流天地"), QStringLiteral("W2@1,1:一二/三四五六七")};
    struct TCase
    {
        const char* Name;
        std::function<void(TFormZvk4Main*)> Run;
        float Delta; // of the row of the highlighted lyric on note 6
    };
    const TCase cases[] = {
        {"Ctrl+Down", [](TFormZvk4Main* w) { Key(w, Qt::Key_Down, Qt::ControlModifier); }, 0.5f},
        {"Ctrl+Shift+Up", [](TFormZvk4Main* w) { Key(w, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier); },
         -0.1f},
        {"Alt+Down", [](TFormZvk4Main* w) { Key(w, Qt::Key_Down, Qt::AltModifier); }, 0.5f},
        {"drag", [](TFormZvk4Main* w) { w->Operation_Drag_ChangeLyricVertPos_Highlight(TGPPointF(0.0f, 40.0f), false); },
         0.0f},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TFormZvk4Main* w = Open(words, emExtend);
        ASSERT_NE(w, nullptr);
        const QString before = Text(w);
        const int steps = Steps(w);
        HighlightLyricOn(w, 6);
        const float was = w->GetSimpleBuffer()->Lyric_GetActualVertLocationFromLyric(LyricOn(w, 6));
        c.Run(w);
        EXPECT_NE(Text(w), before);
        const float now = w->GetSimpleBuffer()->Lyric_GetActualVertLocationFromLyric(LyricOn(w, 6));
        if (c.Delta != 0.0f)
        {
            EXPECT_NEAR(now - was, c.Delta, 1e-3);
        }
        else
        {
            EXPECT_GT(now, was);
        }
        ExpectReadable(w);
        ExpectOneUndoStepBackTo(w, before, steps);
    }
}

// The drop-down's other action items: the verse dialog, the lyric options, the lock mode, and
// the fonts after their question.
TEST_F(LyricVersesWindowTest, OtherActionItemsOfTheDropdown)
{
    TFormZvk4Main* w = Open({QStringLiteral("W1@1,1:春风/过山")});
    ASSERT_NE(w, nullptr);
    const QString before = Text(w);
    TZvk4DialogSeam::SetCancelUnanswered(true);
    int options = 0, locks = 0, fonts = 0;
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditOptions_Lyric>(QStringLiteral("TZvk4FormEditOptions_Lyric"),
                                                                  [&options](TrecZvk4FormInfo_EditOptions_Lyric&)
                                                                  {
                                                                      ++options;
                                                                      return false;
                                                                  });
    TFormZvk4Main::SelectLyricLockModeHook = [&locks](TrecZvk4FormInfo_SelectLyricLockMode&)
    {
        ++locks;
        return false;
    };
    TFormZvk4Main::EditTextFontsHook = [&fonts](TrecZvk4FormInfo_EditTextFonts&)
    {
        ++fonts;
        return false;
    };
    Caret(w, 6);
    ASSERT_TRUE(Click(w, "DropdownMenu_Lyric_AddVerse"));
    ASSERT_EQ(Given.size(), 1u);
    EXPECT_EQ(Given[0].Value.HorzLocation.ToABCText(), QStringLiteral("@2,2"));
    ASSERT_TRUE(Click(w, "DropdownMenu_Lyric_SetupLyrics"));
    ASSERT_TRUE(Click(w, "DropdownMenu_Lyric_Lock"));
    EXPECT_EQ(options, 1);
    EXPECT_EQ(locks, 1);
    EXPECT_TRUE(Questions.isEmpty());

    const QString fontQuestion = QStringLiteral(
        "欲设置歌词的字体和大小，可以如下操作：\r\n\r\n1. 进入菜单\"编辑-->设置文本字体…\", 在其中进行设置. 这是最根本的方法.\r\n"
        "2. 利用工具栏按钮“字体大小”来调整歌词的大小.\r\n3. 按Ctrl+Shift+]增大歌词字体，按Ctrl+Shift+[减小歌词字体.\r\n\r\n"
        "是否现在就调用“设置文本字体”？ (快捷键为Ctrl+F5)");
    bYes = false;
    ASSERT_TRUE(Click(w, "DropdownMenu_Lyric_SetupFont"));
    EXPECT_EQ(Questions, QStringList{fontQuestion});
    EXPECT_EQ(QuestionTitles, QStringList{QStringLiteral("询问")});
    EXPECT_EQ(fonts, 0);
    bYes = true;
    ASSERT_TRUE(Click(w, "DropdownMenu_Lyric_SetupFont"));
    EXPECT_EQ(fonts, 1);
    EXPECT_EQ(Text(w), before);
}
