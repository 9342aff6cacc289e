// Copy, cut and paste in a window: the keys, one undo step per change, the help texts shown once,
// the lyrics of a copy, the page mode, and copies reaching the other windows on their channels.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/EventLoop.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/TrecZvk4ClipBoardData_StandardMode.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkABCSectionAttachments.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// Drives copy, cut and paste through keys, direct calls and received records, and checks the voice
// text, the clipboard data in the model's InternalStatus, the undo count and the messages shown.
// Open writes a document and returns its window; Select, SetHighlight or the caret choose the
// place, a command runs, and Text, Notes or Section read the document back. The edit mode decides
// which clipboard a command uses, so it is set before the highlight. Copies that reach another
// window pass through CopyDataHook into Received.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// Compared as a whole with the recorded messages, so a change of wording in the program fails the
// test.
const QString cWarning = QStringLiteral(
    "警告：检测到系统当中存在特殊的后台软件！\r\n\r\n这些特殊软件可能是360安全卫士、腾讯电脑管家之类。\r\n"
    "建议将其“划词功能”关闭，以避免跟本软件冲突。\r\n\r\n也可忽略此警告，不会影响操作。");
const QString cCopyHelp = QStringLiteral(
    "复制粘贴音符的步骤：\r\n首先，标准模式，抹黑要复制的音符，按Ctrl+C，就复制了；\r\n"
    "然后，光标定位到要粘贴音符的地方，按Ctrl+V，就粘贴了。\r\n\r\n注意：粘贴的时候不能有选区。\r\n\r\n"
    "注：如果经常出现此提示，应当是安装有鼠标取词划词类软件(比如说腾讯电脑管家)导致，将其关闭退出即可。");
const QString cExtendCopyHelp = QStringLiteral(
    "复制粘贴符号的步骤：\r\n首先，扩展模式，点击要复制的符号，按Ctrl+C，就复制了；\r\n"
    "然后，点击要粘贴符号的音符，按Ctrl+V，就粘贴了。\r\n\r\n"
    "注：如果经常出现此提示，应当是安装有鼠标取词划词类软件(比如说腾讯电脑管家)导致，将其关闭退出即可。");
const QString cLyricsQuestion = QStringLiteral("即将进行音符粘贴操作. 是否连同歌词一起粘贴？");

// Symbols count from 0 and include rests and barlines: the notes and the rest are 0 to 3, the
// first barline 4, the notes 5 to 8, the second barline 9 and the $ 10. The indices in the tests
// below rely on this.
const QString cVoice = QStringLiteral("1 2 0 3 | 5 6 7 1' | $");
// 春 风 on 1 2, "/" on the rest, 过 山 水 长 on 3 5 6 7.
const QStringList cWords = {QStringLiteral("W1(True)@1,1:春风/过山水长流天地"),
                            QStringLiteral("W2@1,1:一二/三四五六七")};
const QString cMemo = QStringLiteral("Memo@1,20,30 = 50, Memo1, AlignCenter, True, Page, hello");

// A text on the second note.
QString TextOnSecondNote()
{
    TrecZvk4SectionItem_Attachments item;
    item.InitializeToText(QStringLiteral("rit."), fuDefault, 0.0f, -3.0f, 1.0f, 1.0f, {});
    // Bar and note both count from 0, so 0 and 1 mean the second note of the first bar, which is
    // symbol 1 of the voice.
    item.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 1);
    return item.ToABCText();
}


class ClipboardCommandsWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Key state outlives a single window, so it is cleared before and after each test; a key
        // left down would otherwise carry over.
        KeyboardState_Clear();
        // Further windows of a test run beside the first.
        TFormZvk4Main::QueryOtherInstanceHook = [](TrecFormInfo_QueryWhenOtherZVKRunning& AInfo)
        {
            AInfo.Choice = 2;
            return true;
        };
        // Opening a document with verses asks nothing.
        TFormZvk4Main::OperationHintHook = [](TZvk4OperationHintType, const QString&) { return false; };
        // Keeps the receiving window and the kind of record; the bytes are ignored, since the
        // tests look at the receiver's clipboard instead.
        TFormZvk4Main::CopyDataHook = [this](TFormZvk4Main* AWindow, int AKind, const QByteArray&)
        { Received.emplace_back(AWindow, AKind); };
    }
    void TearDown() override
    {
        KeyboardState_Clear();
        // The hook is static and captures this fixture, so it has to go before the fixture object
        // does.
        TFormZvk4Main::CopyDataHook = nullptr;
        // One test installs a hook that refers to its own local variables, which no longer exist
        // at this point.
        TFormZvk4Main::YesNoHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // A document of the voice line with ".Words", ".Attachments" and ".Page" lines.
    QString WriteDoc(const QString& AName, const QStringList& AWords = {}, const QStringList& AAttachments = {},
                     const QStringList& APage = {}, const QStringList& AVoice = {cVoice})
    {
        // Sections are separated by empty lines, which is also what Section relies on to find
        // where one ends.
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                          QStringLiteral(".Voice")};
        lines << AVoice << QString() << QStringLiteral(".Words") << AWords << QString() << QStringLiteral(".Attachments") << AAttachments << QString()
              << QStringLiteral(".Page") << APage << QString();
        const QString file = FDir.filePath(AName);
        // The local file object closes when the function returns, so the text is written out
        // before a window opens it.
        QFile f(file);
        // A failure gives an empty name, which Open turns into a null window for the caller's
        // ASSERT_NE to catch.
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(lines)) < 0)
            return QString();
        return file;
    }

    TFormZvk4Main* Open(const QStringList& AWords = {}, const QStringList& AAttachments = {},
                        const QStringList& APage = {}, const QStringList& AVoice = {cVoice})
    {
        // The number of windows so far makes the name, so several documents open in one test do
        // not overwrite each other.
        const QString file =
            WriteDoc(QStringLiteral("doc%1.zvkabc").arg(Windows.size()), AWords, AAttachments, APage, AVoice);
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        // Null when no score was built, so the tests can stop before they use the model.
        return w->GetSimpleBuffer() ? w : nullptr;
    }

    static QString Text(TFormZvk4Main* w) { return w->ABCSynRichEdit()->GetLinesText(); }

    // The lines of a section, up to the first empty one.
    static QStringList Section(TFormZvk4Main* w, const char* AName)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList result;
        // A missing header gives -1 + 1 = 0, which fails i > 0 and returns an empty list; a header
        // at 5 starts reading at 6. An absent section and an empty one therefore look the same to
        // the caller.
        for (qsizetype i = lines.indexOf(QString::fromLatin1(AName)) + 1; i > 0 && i < lines.size(); ++i)
        {
            if (lines[i].isEmpty())
                break;
            result << lines[i];
        }
        return result;
    }

    // The voice line with its spaces collapsed.
    static QString Notes(TFormZvk4Main* w) { return Voice(w).simplified(); }

    // Looks the model up again on each call, so an edit between two calls cannot leave the test
    // with an old reference.
    static TrecZvk4SimpleBufferInternalStatus& Status(TFormZvk4Main* w)
    {
        return w->GetSimpleBuffer()->InternalStatus;
    }

    // Both ends belong to the selection: 0 and 1 select two symbols.
    static void Select(TFormZvk4Main* w, int AFirst, int ALast)
    {
        w->SetSelectionFromBasicIndexRange(TQXRange::Create2(AFirst, ALast));
    }

    // A key with Ctrl held on the score panel, the Ctrl key pressed first and released last
    // as on a keyboard.
    static void CtrlKey(TFormZvk4Main* w, int AQtKey, bool bShift = false)
    {
        const Qt::KeyboardModifiers mods = Qt::ControlModifier | (bShift ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* panel = w->ScorePanel();
        // A modifier flag on the letter key does not press Ctrl itself, so Ctrl gets events of its
        // own around it.
        QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QCoreApplication::sendEvent(panel, &ctrlDown);
        PressKey(panel, AQtKey, mods);
        // The release carries no modifier, which leaves Ctrl up for the next call.
        QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &ctrlUp);
    }

    // Runs a command by its name with text arguments, as a key binding would, but without any key
    // event. That lets a test send a copy while no key is held.
    static bool Run(TFormZvk4Main* w, const char* AName, const QStringList& AArgs = {})
    {
        TrecZvk4KeyCommand c;
        c.Name = QString::fromLatin1(AName);
        c.Args = AArgs;
        return w->RunKeyCommand(c);
    }

    // Tests compare this with the count they took at the start, so steps made while opening do not
    // matter.
    int UndoCount(TFormZvk4Main* w) const { return w->UndoRedoBuffer()->Count(); }

    // Filled by CopyDataHook in order of arrival; the second value is the kind of the record.
    std::vector<std::pair<TFormZvk4Main*, int>> Received;
};

} // namespace

TEST_F(ClipboardCommandsWindowTest, CtrlCNotHeldOnTheKeyboardWarnsOnceAndCopiesNothing)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    Select(w, 0, 1);
    // Sent by another program: the command comes without the keys being down.
    EXPECT_FALSE(Run(w, "Operation_Clipboard_Copy", {QStringLiteral("false")}));
    // Refused again, but without a second warning, as the exact list of messages below shows.
    EXPECT_FALSE(Run(w, "Operation_Clipboard_Copy", {QStringLiteral("false")}));
    EXPECT_EQ(Messages, QStringList{cWarning});
    EXPECT_TRUE(Status(w).ClipBoardData_StandardMode.IsEmpty());

    // Held on the keyboard, or from a menu, it copies.
    CtrlKey(w, Qt::Key_C);
    EXPECT_EQ(Status(w).ClipBoardData_StandardMode.BasicSymbolCount, 2);
    // Emptied so that the next count of 2 can come from the direct call alone and not from the
    // copy by key.
    Status(w).ClipBoardData_StandardMode.Clear();
    EXPECT_TRUE(w->Operation_Clipboard_Copy(true));
    EXPECT_EQ(Status(w).ClipBoardData_StandardMode.BasicSymbolCount, 2);
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(ClipboardCommandsWindowTest, CopyCutAndPasteOfNotesTakeOneUndoStepEach)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    // Taken before the copy, so that the copy adds 0 and the paste 1.
    const int undo = UndoCount(w);

    // A copy changes nothing and takes no step.
    Select(w, 0, 1);
    CtrlKey(w, Qt::Key_C);
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(UndoCount(w), undo);
    EXPECT_FALSE(w->GetSimpleBuffer()->Selection_IsEmpty()) << "the selection stays";

    // Pasted after the barline, the caret stands after the pasted notes.
    w->SetCaretPosFromBasicIndex(4, true);
    CtrlKey(w, Qt::Key_V);
    EXPECT_EQ(Notes(w), QStringLiteral("1 2 0 3 | 1 2 5 6 7 1' | $"));
    // The caret was put after symbol 4; the two pasted notes take 5 and 6, so the symbol to its
    // right is now 7.
    EXPECT_EQ(w->GetSimpleBuffer()->GetCaretRightPos(), 7);
    EXPECT_EQ(UndoCount(w), undo + 1);
    const QString pasted = Text(w);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), original);

    // A cut takes the notes into the clipboard and out of the score.
    Select(w, 5, 6);
    // Symbols 5 and 6 are the notes 5 and 6, here at the same numbers by chance of the score.
    CtrlKey(w, Qt::Key_X);
    EXPECT_EQ(Notes(w), QStringLiteral("1 2 0 3 | 7 1' | $"));
    EXPECT_EQ(Status(w).ClipBoardData_StandardMode.ABCText_VoiceSection.simplified(), QStringLiteral("5 6"));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), original);
    // Makes sure the undo check above had something to undo.
    EXPECT_NE(pasted, original);

    // Pasting needs an empty selection; copying needs a selection (its help once).
    Select(w, 0, 1);
    // Refused because notes are still selected; the paste does not replace a selection.
    EXPECT_FALSE(w->Operation_ClipBoard_StandardMode_Paste(false));
    w->SetSelectionToEmpty();
    EXPECT_FALSE(w->Operation_ClipBoard_StandardMode_Copy(1));
    // Two refused copies with different arguments share one showing of the help.
    EXPECT_FALSE(w->Operation_ClipBoard_StandardMode_Copy(0));
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(Messages, QStringList{cCopyHelp});
}

TEST_F(ClipboardCommandsWindowTest, CopyWithAllLyricsTakesThePartsOfVersesAndLeavesTheDocumentAlone)
{
    for (const bool bModified : {false, true})
    {
        TFormZvk4Main* w = Open(cWords);
        ASSERT_NE(w, nullptr);
        // Runs with both values, because the copy has to leave the flag as it found it, whether
        // set or not.
        w->ABCSynRichEdit()->MyModified = bModified;
        const QString original = Text(w);
        const int undo = UndoCount(w);
        // 水 长 and 五 六: inside verses that start before the selection.
        Select(w, 6, 7);

        ASSERT_TRUE(w->Operation_ClipBoard_StandardMode_Copy(1)) << bModified;
        // Both verses start on the first note, outside symbols 6 and 7, so this form of the copy
        // takes no lyrics.
        EXPECT_TRUE(Status(w).ClipBoardData_StandardMode.LyricsInfoArray.isEmpty()) << "no whole verse inside";

        CtrlKey(w, Qt::Key_C, true);
        const TrecZvk4ClipBoardData_StandardMode& data = Status(w).ClipBoardData_StandardMode;
        EXPECT_EQ(data.BasicSymbolCount, 2);
        QStringList syllables;
        for (const auto& item : data.LyricsInfoArray)
        {
            // Offsets count from the first copied symbol, so the syllables under symbol 6 have
            // offset 0.
            EXPECT_EQ(item.StartOffset, 0);
            // Drops the head of the line up to the first colon and keeps the syllables.
            syllables << item.ABCText.section(QLatin1Char(':'), 1).trimmed();
        }
        // Sorted so that the check does not depend on the order in which the verses were
        // collected.
        syllables.sort();
        EXPECT_EQ(syllables, QStringList({QStringLiteral("五六"), QStringLiteral("水长")})) << bModified;

        EXPECT_EQ(Text(w), original) << bModified;
        EXPECT_EQ(w->ABCSynRichEdit()->MyModified, bModified);
        EXPECT_EQ(UndoCount(w), undo) << bModified;
        // The copy also has to leave the selection in place, along with the text, the flag and the
        // undo steps checked above.
        EXPECT_EQ(w->GetSimpleBuffer()->Selection_GetBasicRange(), TQXRange::Create2(6, 7));
    }
}

TEST_F(ClipboardCommandsWindowTest, PastingNotesWithLyricsAsksUnlessPartsAreBeingExtracted)
{
    // Asked is the expected number of questions. The last case has the answer no and still expects
    // lyrics, which shows that no answer is used while parts are being extracted.
    struct
    {
        const char* Name;
        bool bExtracting;
        bool bAnswer;
        int Asked;
        bool bLyricsPasted;
    } cases[] = {
        {"answered no", false, false, 1, false},
        {"answered yes", false, true, 1, true},
        {"extracting parts", true, false, 0, true},
    };
    for (const auto& c : cases)
    {
        TFormZvk4Main* w = Open(cWords);
        ASSERT_NE(w, nullptr);
        // These settings are shared by all windows, so the flag is switched off again at the end
        // of each case.
        References_Current().ExtractPartsMethod3Data.bEnable = c.bExtracting;
        int asked = 0;
        TFormZvk4Main::YesNoHook = [&](const QString& AText, const QString& ATitle)
        {
            ++asked;
            EXPECT_EQ(AText, cLyricsQuestion);
            EXPECT_EQ(ATitle, QStringLiteral("询问"));
            return c.bAnswer;
        };
        Select(w, 6, 7);
        // With 2 the copy takes parts of verses too; symbols 6 and 7 contain no whole verse, so
        // with 1 there would be no lyrics to ask about.
        ASSERT_TRUE(w->Operation_ClipBoard_StandardMode_Copy(2)) << c.Name;
        const int words = int(Section(w, ".Words").size());
        const QString original = Text(w);

        // After the second barline, so the notes land between it and the $.
        w->SetCaretPosFromBasicIndex(9, true);
        EXPECT_TRUE(w->Operation_ClipBoard_StandardMode_Paste(false)) << c.Name;
        EXPECT_EQ(asked, c.Asked) << c.Name;
        // Pasted lyrics show up as more lines than the two verses the document started with; the
        // notes arrive in each case.
        EXPECT_EQ(Section(w, ".Words").size() > words, c.bLyricsPasted) << c.Name;
        EXPECT_EQ(Notes(w), QStringLiteral("1 2 0 3 | 5 6 7 1' | 6 7 $")) << c.Name;
        Key(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(w), original) << c.Name;
        References_Current().ExtractPartsMethod3Data.bEnable = false;
    }
}

TEST_F(ClipboardCommandsWindowTest, ExtendModeCopiesAttachmentsAndRefusesWhatItCannotCopy)
{
    TFormZvk4Main* w = Open(cWords, {TextOnSecondNote()});
    ASSERT_NE(w, nullptr);
    w->SetEditMode(emExtend);
    const QString original = Text(w);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    // Attach indices cover lyrics as well as the entries of the attachments section, so the list
    // is searched for the first lyric; -1 means none was found.
    int lyric = -1;
    for (int a = 0; a < model->Attach_GetCount() && lyric < 0; ++a)
        if (model->Attach_IsLyric(a))
            lyric = a;
    ASSERT_GE(lyric, 0);

    // A lyric, then nothing highlighted: one help between the two, shown once.
    TrecZvk4Highlight h;
    h.InitializeToAttach(lyric);
    w->SetHighlight(h);
    EXPECT_FALSE(w->Operation_ClipBoard_ExtendMode_Copy(false));
    w->SetHighlight(TrecZvk4Highlight());
    EXPECT_FALSE(w->Operation_ClipBoard_ExtendMode_Copy(false));
    // Both refusals are covered by this one message: the second, with nothing highlighted, adds
    // none.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("不能复制和剪切歌词.")});

    // A note without attachments: nothing copied, nothing sent, nothing changed.
    h.InitializeToBasic(0);
    w->SetHighlight(h);
    // The first note carries a syllable of each verse, but lyrics do not count as attachments to
    // copy.
    EXPECT_FALSE(w->Operation_ClipBoard_ExtendMode_Copy(false));
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_Get().BasicIndex, 0);

    // The note with the text: all its attachments; asked only whether it can, the clipboard stays.
    h.InitializeToBasic(1);
    w->SetHighlight(h);
    // With true the command reports whether a copy is possible and leaves the clipboard empty, as
    // the next check shows.
    EXPECT_TRUE(w->Operation_ClipBoard_ExtendMode_Copy(true));
    EXPECT_TRUE(Status(w).ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.IsEmpty());
    EXPECT_TRUE(w->Operation_ClipBoard_ExtendMode_Copy(false));
    EXPECT_EQ(Status(w).ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items.size(), 1);

    // Pasted on the third note with Ctrl+Shift+V: one undo step.
    h.InitializeToBasic(3);
    w->SetHighlight(h);
    PressKey(w->ScorePanel(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList items = Section(w, ".Attachments");
    ASSERT_EQ(items.size(), 2);
    // This count leaves lyrics out, so it is the original text plus the pasted one.
    EXPECT_EQ(w->GetSimpleBuffer()->Attachments_GetCount(), 2);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), original);

    // The text itself, cut and pasted on the first note by the generic commands.
    model = w->GetSimpleBuffer();
    // Attachments indices count the attachments section alone and have to be turned into Attach
    // indices before they can be highlighted.
    h.InitializeToAttach(model->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    w->SetHighlight(h);
    EXPECT_TRUE(w->Operation_Clipboard_Cut());
    EXPECT_TRUE(Section(w, ".Attachments").isEmpty());
    // A single attachment has a clipboard of its own, apart from the one that holds all
    // attachments of a note.
    EXPECT_FALSE(Status(w).ClipBoardData_ExtendMode.IsEmpty());
    h.InitializeToBasic(0);
    w->SetHighlight(h);
    EXPECT_TRUE(w->Operation_Clipboard_Paste());
    model = w->GetSimpleBuffer();
    ASSERT_EQ(model->Attachments_GetCount(), 1);
    const int pasted = model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    EXPECT_EQ(model->Attach_GetBasicIndex(pasted), 0);
    // The paste moves the highlight from the note to the new attachment.
    EXPECT_EQ(model->Highlight_Get().AttachIndex, pasted);
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(ClipboardCommandsWindowTest, APageSymbolCopiedAndPastedLandsOnTheCurrentPageHighlighted)
{
    TFormZvk4Main* w = Open({}, {}, {cMemo});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Operation_SetEditMode(emPage));
    const QString original = Text(w);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    int memo = -1;
    for (int i = 0; i < model->PageBuffer_GetCount() && memo < 0; ++i)
        if (model->PageBuffer_IsMemo(i))
            memo = i;
    ASSERT_GE(memo, 0);
    // Counted instead of assumed to be 1, since the page may hold other symbols than the memo.
    const int pageSymbols = model->PageBuffer_GetCount();

    // Nothing highlighted: the help, once.
    EXPECT_FALSE(w->Operation_ClipBoard_PageMode_Copy(false));
    EXPECT_FALSE(w->Operation_ClipBoard_PageMode_Copy(false));
    EXPECT_EQ(Messages.size(), 1);
    // With true the paste is asked whether it could run; with an empty page clipboard it says no.
    EXPECT_FALSE(w->Operation_ClipBoard_PageMode_Paste(true)) << "nothing copied yet";

    TrecZvk4Highlight h;
    h.InitializeToPage(memo);
    w->SetHighlight(h);
    EXPECT_TRUE(w->Operation_ClipBoard_PageMode_Copy(false));
    EXPECT_EQ(Status(w).ClipBoardData_PageMode.ABCText, cMemo);
    // Unlike the extend mode copy of a bare note above, a page copy clears the highlight.
    EXPECT_TRUE(w->GetSimpleBuffer()->Highlight_IsEmpty());

    // The page index counts from 0 while the text counts from 1, so page 0 becomes Memo@1 in the
    // pasted line.
    Status(w).CurrPageIndexForPageMode = 0;
    EXPECT_TRUE(w->Operation_Clipboard_Paste());
    model = w->GetSimpleBuffer();
    EXPECT_EQ(model->PageBuffer_GetCount(), pageSymbols + 1);
    const QStringList page = Section(w, ".Page");
    ASSERT_EQ(page.size(), 2);
    ASSERT_TRUE(model->Highlight_IsPage());
    // Goes from the highlighted symbol to its range in the text, then to the line with the same
    // text in the page section: 0 or 1, or -1 if it is missing.
    const int pastedAt = int(page.indexOf(
        model->GetABCText(model->GetABCTextRangeFromPageSymbolIndex(model->Highlight_Get().PageSymbolIndex))));
    ASSERT_GE(pastedAt, 0) << "the new page symbol is highlighted";
    // With two lines, 1 - pastedAt is the other one. This also requires the pasted line to differ
    // from the copied one: two equal lines would both be found at 0, not at 1.
    EXPECT_EQ(page.indexOf(cMemo), 1 - pastedAt) << "the copied one stays";
    EXPECT_TRUE(page[pastedAt].startsWith(QStringLiteral("Memo@1,"))) << page[pastedAt].toStdString();
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), original);

    // A cut takes it out, one step.
    h.InitializeToPage(memo);
    w->SetHighlight(h);
    EXPECT_TRUE(w->Operation_Clipboard_Cut());
    EXPECT_TRUE(Section(w, ".Page").isEmpty());
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), original);
}

TEST_F(ClipboardCommandsWindowTest, NotesFromTextArePastedOnTheNextEmptyLine)
{
    // A line of its own with nothing but a return, after the notes.
    TFormZvk4Main* w = Open({}, {}, {}, {cVoice, QStringLiteral("$"), QStringLiteral("3 2 1 |")});
    ASSERT_NE(w, nullptr);
    w->SetEditMode(emExtend);
    // Refused in the extend mode with a message and not by switching the mode.
    EXPECT_FALSE(w->ForOcr_Operation_AddNotes(QStringLiteral("3 3 4 5")));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("切换到标准模式，才能插入音符。")});
    w->SetEditMode(emStandard);
    // Empty text is refused too, even in the standard mode.
    EXPECT_FALSE(w->ForOcr_Operation_AddNotes(QString()));

    // The caret's line is not empty: the notes go on the empty line after it, ending their own.
    w->SetCaretPosFromBasicIndex(1, true);
    const TQXRange firstLine = w->GetSimpleBuffer()->Line_GetBasicIndexRange(0);
    const int symbols = w->GetSimpleBuffer()->Basic_GetCount();
    EXPECT_TRUE(w->ForOcr_Operation_AddNotes(QStringLiteral("3 3 4 5")));
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    EXPECT_EQ(model->Line_GetBasicIndexRange(0), firstLine);
    // Four notes and the $ that ends their new line make five symbols.
    EXPECT_EQ(model->Basic_GetCount(), symbols + 5);
    const QStringList lines = Text(w).split(QLatin1Char('\r'));
    const qsizetype at = lines.indexOf(QStringLiteral(".Voice"));
    EXPECT_EQ(lines.value(at + 1), cVoice);
    // The new line goes in ahead of the empty one, which stays below it as a bare $. Reading with
    // value gives an empty string past the end, so a missing line fails the check instead of
    // stopping the program.
    EXPECT_EQ(lines.value(at + 2).simplified(), QStringLiteral("3 3 4 5 $"));
    EXPECT_EQ(lines.value(at + 3).simplified(), QStringLiteral("$"));
    EXPECT_EQ(lines.value(at + 4), QStringLiteral("3 2 1 |"));
}

TEST_F(ClipboardCommandsWindowTest, AClickInTheContinuousPasteModePastesTheCopiedAttachment)
{
    TFormZvk4Main* w = Open({}, {TextOnSecondNote()});
    ASSERT_NE(w, nullptr);
    w->SetEditMode(emExtend);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    TrecZvk4Highlight h;
    h.InitializeToAttach(model->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    w->SetHighlight(h);
    ASSERT_TRUE(w->Operation_ClipBoard_ExtendMode_Copy(false));

    h.InitializeToBasic(3);
    w->SetHighlight(h);
    // The same highlight and clipboard give false here and true after the mode is entered, so the
    // mode alone makes the difference.
    EXPECT_FALSE(w->ContinuePaste_ExtendMode()) << "not in the mode";
    ASSERT_TRUE(w->ContinuePastesMode_Enter(false));
    EXPECT_TRUE(w->ContinuePaste_ExtendMode());
    model = w->GetSimpleBuffer();
    ASSERT_EQ(model->Attachments_GetCount(), 2);
    // The highlight has moved to the new attachment, which belongs to symbol 3.
    EXPECT_EQ(model->Attach_GetBasicIndex(model->Highlight_Get().AttachIndex), 3);
}

// Three windows, each listening on a channel of its own as three programs would.
TEST_F(ClipboardCommandsWindowTest, AStandardCopyFillsTheOtherWindowsAndCutsAndPastesSendNothing)
{
    std::vector<TFormZvk4Main*> windows = {Open(), Open(), Open()};
    for (TFormZvk4Main* w : windows)
        ASSERT_NE(w, nullptr);
    // In one process the windows share a process id: the later two take names of their own.
    ASSERT_TRUE(windows[1]->Clipboard_ListenForCopies(QStringLiteral("second")));
    ASSERT_TRUE(windows[2]->Clipboard_ListenForCopies(QStringLiteral("third")));

    for (int from = 0; from < 3; ++from)
    {
        Received.clear();
        // Each round copies another pair, 1 2, then 2 0, then 0 3, so a receiver still holding the
        // last round's copy is noticed.
        Select(windows[from], from, from + 1);
        CtrlKey(windows[from], Qt::Key_C);
        const QString copied = Status(windows[from]).ClipBoardData_StandardMode.ABCText_VoiceSection;
        ASSERT_FALSE(copied.isEmpty()) << from;
        EXPECT_TRUE(WaitFor([&]() { return Received.size() == 2; })) << from;
        // Waits a little longer after the second arrival, so that a third record too many would
        // still be counted.
        Pump(50);
        ASSERT_EQ(Received.size(), 2u) << from;
        for (const auto& [window, kind] : Received)
        {
            EXPECT_NE(window, windows[from]) << from;
            EXPECT_EQ(kind, 0) << from;
            EXPECT_EQ(Status(window).ClipBoardData_StandardMode.ABCText_VoiceSection, copied) << from;
        }
        // Two arrivals could both be at one window; this makes them the two others.
        EXPECT_NE(Received[0].first, Received[1].first) << from;
    }

    // The last copy (from the third window) pasted in the first; a cut in the second.
    Received.clear();
    TFormZvk4Main* first = windows[0];
    first->SetCaretPosFromBasicIndex(4, true);
    CtrlKey(first, Qt::Key_V);
    // 0 3 was copied in the third window, so the first can paste it just because the record
    // reached it.
    EXPECT_EQ(Notes(first), QStringLiteral("1 2 0 3 | 0 3 5 6 7 1' | $"));
    Select(windows[1], 5, 6);
    CtrlKey(windows[1], Qt::Key_X);
    EXPECT_EQ(Notes(windows[1]), QStringLiteral("1 2 0 3 | 7 1' | $"));
    // Leaves time for a record to arrive, since an empty list right after the keys would prove
    // nothing.
    Pump(200);
    EXPECT_TRUE(Received.empty());
}

// Records from another instance go into the document as they are: one that would add lines
// outside the voice section, or that promises more than its bytes hold, pastes nothing. A sound
// record pastes, again, and again after an undo.
TEST_F(ClipboardCommandsWindowTest, RecordsFromAnotherInstanceThatLeaveTheirSectionPasteNothing)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    auto Stream = [](const QString& AVoice, const QString& ALyric = QString())
    {
        TrecZvk4ClipBoardData_StandardMode r;
        r.Initialize(AVoice, 2, {}, 0);
        // A null lyric means no lyric entry at all, which is the case for records made from notes
        // alone.
        if (!ALyric.isNull())
            r.LyricsInfoArray = {{0, 0, ALyric}};
        return r.ToMemeoryStream();
    };
    const QByteArray sound = Stream(QStringLiteral("5 6"));
    QByteArray hugeCount = sound;
    // Writes the largest signed 32-bit value over four bytes that start 8 before the end. Calling
    // data gives hugeCount bytes of its own, so sound keeps its contents.
    qToLittleEndian<std::int32_t>(0x7FFFFFFF, hugeCount.data() + hugeCount.size() - 8);
    const struct
    {
        const char* Name;
        QByteArray Record;
    } cases[] = {
        {"section header in the voice", Stream(QStringLiteral("5 6\r\n\r\n.Attachments\r\nText@@1 = x"))},
        {"line break in a lyric line", Stream(QStringLiteral("5 6"), QStringLiteral("W1@@1: a\r.Page"))},
        {"huge attachment count", hugeCount},
        {"cut short", sound.left(sound.size() - 1)},
    };
    for (const auto& c : cases)
    {
        // Fills the clipboard first, so that finding it empty afterwards shows that a refused
        // record also clears what was there.
        ASSERT_TRUE(w->MyCopyDataMsg(0, sound)) << c.Name;
        EXPECT_FALSE(w->MyCopyDataMsg(0, c.Record)) << c.Name;
        EXPECT_TRUE(Status(w).ClipBoardData_StandardMode.IsEmpty()) << c.Name;
        w->SetCaretPosFromBasicIndex(4, true);
        // Goes through the ordinary paste key, to show that nothing of the refused record is left
        // to reach the document.
        CtrlKey(w, Qt::Key_V);
        EXPECT_EQ(Text(w), original) << c.Name;
    }

    ASSERT_TRUE(w->MyCopyDataMsg(0, sound));
    w->SetCaretPosFromBasicIndex(4, true);
    CtrlKey(w, Qt::Key_V);
    EXPECT_EQ(Notes(w), QStringLiteral("1 2 0 3 | 5 6 5 6 7 1' | $"));
    const QString once = Text(w);
    // No caret is set in between: the first paste left it after its notes, so the second pair
    // follows them.
    CtrlKey(w, Qt::Key_V);
    EXPECT_EQ(Notes(w), QStringLiteral("1 2 0 3 | 5 6 5 6 5 6 7 1' | $"));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w), original);
    w->SetCaretPosFromBasicIndex(4, true);
    CtrlKey(w, Qt::Key_V);
    // Undoing the pastes does not empty the clipboard, and the same place gives the same text as
    // the first paste.
    EXPECT_EQ(Text(w), once);
}

TEST_F(ClipboardCommandsWindowTest, TheEditMenuKeysRunTheCommandOfTheEditMode)
{
    TFormZvk4Main* w = Open({}, {TextOnSecondNote()}, {cMemo});
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    // Menu shortcuts work in the active window, so the keys below have to wait until it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QString original = Text(w);
    QWidget* panel = w->ScorePanel();
    panel->setFocus();

    // Extend mode: Ctrl+X cuts the highlighted text, Ctrl+V puts it on the highlighted note.
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    TrecZvk4Highlight h;
    h.InitializeToAttach(w->GetSimpleBuffer()->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    w->SetHighlight(h);
    // Cuts by the menu shortcut, and the edit mode turns it into a cut of the attachment instead
    // of notes.
    QTest::keyClick(panel, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(Section(w, ".Attachments").isEmpty());
    h.InitializeToBasic(0);
    w->SetHighlight(h);
    QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_EQ(model->Attachments_GetCount(), 1);
    EXPECT_EQ(model->Attach_GetBasicIndex(model->Attachments_GetAttachIndexFromAttachmentsIndex(0)), 0);

    // Page mode: the menu's delete removes the highlighted page symbol.
    ASSERT_TRUE(w->Operation_SetEditMode(emPage));
    h.InitializeToPage(0);
    w->SetHighlight(h);
    QAction* del = w->findChild<QAction*>(QStringLiteral("mnuDelete"));
    ASSERT_NE(del, nullptr);
    // Triggering a disabled action does nothing, so the empty section below also shows that the
    // entry was enabled.
    del->trigger();
    EXPECT_TRUE(Section(w, ".Page").isEmpty());

    // Each was one step.
    for (int i = 0; i < 3; ++i)
        w->Operation_Undo();
    // Three undos cover the cut, the paste and the delete; the mode switches between them added no
    // step, or the text would not be back yet.
    EXPECT_EQ(Text(w), original);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ClipboardCommandsWindowTest, CtrlQCopiesTheHighlightedTemporaryVoiceForTheStandardPaste)
{
    TFormZvk4Main* w = Open({}, {QStringLiteral("Branch@1,2(0.00,-3.00) = False, 4, 4, 0.000, {5 6}, {}, {}, [], False, "
                                                "SubStyleNormal, Lyric, $FF000000, True, PlayModeAuto, -1, False")});
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    const int undo = UndoCount(w);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    const int branch = model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    // Makes sure the attachment was read as a branch; its notes 5 6 in braces are what the copy
    // should deliver.
    ASSERT_TRUE(model->Attach_IsAttachBranch(branch));
    TrecZvk4Highlight h;
    h.InitializeToAttach(branch);
    w->SetHighlight(h);

    // Only in the extend mode.
    EXPECT_FALSE(w->Operation_CopyAttachBranchToInternalClipboard_Highlight());
    EXPECT_TRUE(Status(w).ClipBoardData_StandardMode.IsEmpty());

    w->SetEditMode(emExtend);
    // Set again after the mode change, so the copy does not depend on the highlight lasting
    // through it.
    w->SetHighlight(h);
    CtrlKey(w, Qt::Key_Q);
    // The notes go into the standard mode clipboard although the copy is made in the extend mode,
    // which is why the ordinary paste can use them later.
    EXPECT_EQ(Status(w).ClipBoardData_StandardMode.ABCText_VoiceSection.simplified(), QStringLiteral("5 6"));
    EXPECT_EQ(Status(w).ClipBoardData_StandardMode.BasicSymbolCount, 2);
    EXPECT_TRUE(w->GetSimpleBuffer()->Highlight_IsEmpty());
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(UndoCount(w), undo);
    EXPECT_TRUE(Received.empty()) << "nothing goes to the other windows";
    EXPECT_TRUE(Messages.isEmpty());

    // Pasted as notes after the first barline.
    w->SetEditMode(emStandard);
    w->SetCaretPosFromBasicIndex(4, true);
    CtrlKey(w, Qt::Key_V);
    EXPECT_EQ(Notes(w), QStringLiteral("1 2 0 3 | 5 6 5 6 7 1' | $"));
    // The copy took no step and the paste took one.
    EXPECT_EQ(UndoCount(w), undo + 1);
}
