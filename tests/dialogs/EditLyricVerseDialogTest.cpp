// The lyric verse editor: its text workbench without a window, its preview over laid-out songs,
// and the dialog driven offscreen.

#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "document/TrecZvk4SymbolAttachBranch.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/AttachmentsDoc.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeDialogHost.h"
#include "tests/support/LaidOutScore.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXUpDown.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include <memory>

namespace
{

const QString cForm = QStringLiteral("TZvk4FormEditLyricVerse");
const QString cText = QStringLiteral("memLyricsABCText");

// Quarter notes after two eighths: the second eighth starts off the beat.
const QString cVoice = QStringLiteral("1_ 2_ 3 4 5 | 6 5 4 3 | 2 1 2 3 |");

// Builds the record that the dialog and the preview work on. SetToDefault runs first so that the
// values set after it survive and the rest hold their defaults. ANotePos counts from zero within
// the first bar: 2 is the third note, the quarter note 3 of cVoice. A test that needs another bar
// sets the location again on the returned record.
TrecZvk4FormInfo_EditLyricVerse Record(TZvk4SymbolEditType AEditType, int ANotePos, const QString& AText)
{
    TrecZvk4FormInfo_EditLyricVerse info;
    info.SetToDefault();
    info.EditType = AEditType;
    info.Value.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, ANotePos);
    info.Value.ABCText_Lyrics = AText;
    return info;
}

QPlainTextEdit* TextBox(TDialogDriver& D)
{
    return D.Find<QPlainTextEdit>(cText);
}

// Selects the characters from AStart up to but not including AEnd, so (0, 2) on "我们的歌" selects
// "我们". The first setPosition moves cursor and anchor together; the second leaves the anchor
// behind. textCursor() gives a copy, so nothing shows in the editor until setTextCursor hands it
// back.
void SelectText(QPlainTextEdit* AEdit, int AStart, int AEnd)
{
    QTextCursor c = AEdit->textCursor();
    c.setPosition(AStart);
    c.setPosition(AEnd, QTextCursor::KeepAnchor);
    AEdit->setTextCursor(c);
}

// Looks the action up by object name among the children of the lyrics menu. A missing menu or
// action gives a failure that carries the name, but EXPECT does not end the test, and the caller
// then receives null.
QAction* MenuAction(TDialogDriver& D, const char* AName)
{
    auto* menu = D.Find<QMenu>(QStringLiteral("pmProcessLyrics"));
    auto* a = menu ? menu->findChild<QAction*>(QString::fromLatin1(AName)) : nullptr;
    EXPECT_NE(a, nullptr) << AName;
    return a;
}

// Gives each test fresh options, a laid-out score behind a fake host, and hooks that collect
// messages and questions in lists instead of showing them. Tests open the dialog through RunDialog
// with two callables: one executes the dialog and supplies the result, the other drives the
// controls while it is open. Checks after RunDialog look at what the dialog wrote to the record.
class EditLyricVerseDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are shared by the whole process, so they are reset here; otherwise the
        // spacing or fonts left by an earlier test could change the outcome of this one.
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        // Both hooks capture this fixture, so TearDown has to unset them. Left in place, a later
        // message would be delivered to a destroyed object.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        TZvk4DialogMessages::YesNoHook = [this](const QString& AText, const QString& ATitle)
        {
            // Title and text are stored as one string, "title|text", so that one comparison covers
            // both. YesAnswer is read when the question comes up, which lets a test change its
            // reply while the dialog is still open.
            Questions << ATitle + QLatin1Char('|') + AText;
            return YesAnswer;
        };
        FScore = std::make_unique<TLaidOutScore>(
            TLaidOutScore::TFromText{}, TAttachmentsDoc::MakeText(cVoice, {}, QString(), QStringLiteral("{1=C,4/4}")),
            96.0f);
        // The host works on the model owned by FScore. FScore is declared before FHost, so it is
        // destroyed after it and the model outlives the host.
        FHost.Model = FScore->Model();
        // The clipboard is shared as well; text copied by an earlier test must not reach the copy
        // and paste checks.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogMessages::YesNoHook = nullptr;
        DocOptions_Current().SetToDefault();
    }

    // Texts in the order they were raised. Tests compare the complete list, so an unexpected extra
    // message fails them too; they clear it between steps that are checked separately.
    QStringList Messages;
    QStringList Questions;
    // The reply to yes/no questions. Yes by default, so a question that does come up does not keep
    // a dialog from closing.
    bool YesAnswer = true;
    std::unique_ptr<TLaidOutScore> FScore;
    TFakeDialogHost FHost;
};

} // namespace

// --- the workbench without a window ---

TEST_F(EditLyricVerseDialogTest, BlankCleanUp)
{
    // bFullWidth tells whether the full-width space U+3000 is to be removed. The other blanks are
    // handled with the flag off as well, as the zero-width, no-break and BOM cases show.
    struct TCase
    {
        const char* Name;
        QString In;
        bool bFullWidth;
        QString Out;
    };
    const TCase Cases[] = {
        {"full-width space", QStringLiteral("a\u3000b"), true, QStringLiteral("ab")},
        {"full-width space kept", QStringLiteral("a\u3000b"), false, QStringLiteral("a\u3000b")},
        {"tab between letters", QStringLiteral("a\tb"), true, QStringLiteral("a b")},
        {"space between Chinese", QStringLiteral("我 们"), true, QStringLiteral("我们")},
        {"space between words", QStringLiteral("we are"), true, QStringLiteral("we are")},
        {"space in an open brace", QStringLiteral("{我 们}"), true, QStringLiteral("{我 们}")},
        {"space after a closed brace", QStringLiteral("{我们} 的"), true, QStringLiteral("{我们} 的")},
        {"space after a slash", QStringLiteral("我/ 们"), true, QStringLiteral("我/们")},
        {"zero width between Chinese", QStringLiteral("我\u200B们"), false, QStringLiteral("我们")},
        {"zero width between letters", QStringLiteral("a\u200Bb"), false, QStringLiteral("a b")},
        {"no-break space after a space", QStringLiteral("a \u00A0b"), false, QStringLiteral("a b")},
        {"leading blanks and a BOM", QStringLiteral("\uFEFF \t我们"), false, QStringLiteral("我们")},
        {"line breaks kept, blanks after them gone", QStringLiteral("我们\r\n  的歌"), false,
         QStringLiteral("我们\r\n的歌")},
        {"html break", QStringLiteral("一<br/>二"), false, QStringLiteral("一\r\n二")},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(EditLyricVerse_RemoveBlankChars(c.In, c.bFullWidth), c.Out) << c.Name;

    // Zero-width characters and tabs count as abnormal. Plain spaces, line breaks and the
    // full-width space do not, even though the clean-up may remove some of those.
    EXPECT_TRUE(EditLyricVerse_HasAbnormalBlank(QStringLiteral("a\u200Bb")));
    EXPECT_TRUE(EditLyricVerse_HasAbnormalBlank(QStringLiteral("a\tb")));
    EXPECT_FALSE(EditLyricVerse_HasAbnormalBlank(QStringLiteral("a b\r\n我\u3000们")));
}

TEST_F(EditLyricVerseDialogTest, PunctuationSlashesAndControlCharacters)
{
    // A full-width comma goes to the end of each line that has text but no closing punctuation.
    // "一行" and "四行" get one; "二行。" and "三行," already end in a mark, ASCII or full-width, and the
    // empty line stays empty. Each line keeps its own kind of break, and no comma follows the last
    // one.
    EXPECT_EQ(EditLyricVerse_AddBiaoDian(QStringLiteral("一行\n二行。\n\n三行,\r\n四行\r\n")),
              QStringLiteral("一行，\n二行。\n\n三行,\r\n四行，\r\n"));
    // Slashless is the result of removing slashes alone, Bare the result of removing the control
    // characters altogether.
    struct TCase
    {
        QString In;
        QString Slashless;
        QString Bare;
    };
    // A slash between letters leaves a space so the words stay apart; between Chinese characters
    // it leaves nothing. The two functions differ on a run: "a//b" gives one space when slashes
    // are removed, but two when control characters are. Removing slashes leaves braces, brackets
    // and underscores alone. The full strip drops them, along with the space between "们" and "歌",
    // yet keeps the round brackets of "(女)".
    const TCase Cases[] = {
        {QStringLiteral("we/are"), QStringLiteral("we are"), QStringLiteral("we are")},
        {QStringLiteral("我/们"), QStringLiteral("我们"), QStringLiteral("我们")},
        {QStringLiteral("a//b"), QStringLiteral("a b"), QStringLiteral("a  b")},
        {QStringLiteral("{(女)[我]}_们/的"), QStringLiteral("{(女)[我]}_们的"), QStringLiteral("(女)我们的")},
        {QStringLiteral("{我_们__} {歌}"), QStringLiteral("{我_们__} {歌}"), QStringLiteral("我们歌")},
    };
    for (const TCase& c : Cases)
    {
        EXPECT_EQ(EditLyricVerse_RemoveSlash(c.In), c.Slashless) << c.In.toStdString();
        EXPECT_EQ(EditLyricVerse_RemoveAllControlChars(c.In), c.Bare) << c.In.toStdString();
    }
}

TEST_F(EditLyricVerseDialogTest, LeadingSlashesMoveTheStartOrPreviewAsSpaces)
{
    TrecZvk4FormInfo_EditLyricVerse stored = Record(setAdd, 2, QStringLiteral("//我们的/歌"));
    // With false, each leading slash is taken off the text and moves the start one note on: two
    // slashes turn position 2 into 4. The slash inside the verse stays, as it concerns a later
    // syllable.
    stored.ProcessSlash(false);
    EXPECT_EQ(stored.Value.ABCText_Lyrics, QStringLiteral("我们的/歌"));
    EXPECT_EQ(stored.Value.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 4);

    TrecZvk4FormInfo_EditLyricVerse preview = Record(setAdd, 2, QStringLiteral("//我们的/歌"));
    // With true, each leading slash becomes a full-width space and the start stays at 2, so the
    // skipped notes show as gaps in the preview.
    preview.ProcessSlash(true);
    EXPECT_EQ(preview.Value.ABCText_Lyrics, QStringLiteral("\u3000\u3000我们的/歌"));
    EXPECT_EQ(preview.Value.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 2);
}

// The preview starts at the full beat before the verse: one space stands for the eighth before
// the start, two for the leading slashes.
TEST_F(EditLyricVerseDialogTest, PreviewBranchFromTheFullBeatStart)
{
    TrecZvk4SymbolAttachBranch branch;
    // Position 1 is the second eighth, half a beat into the bar, so the excerpt begins one note
    // earlier. That makes 1 + 2 = 3 full-width spaces before the text.
    ASSERT_TRUE(EditLyricVerse_MakePreviewBranch(*FScore->Model(), Record(setAdd, 1, QStringLiteral("//我们的/歌")),
                                                 branch));
    const QString voice = branch.GetABCText_Voice();
    EXPECT_TRUE(voice.startsWith(QStringLiteral("\"{Gap:"))) << voice.toStdString();
    EXPECT_TRUE(voice.contains(QStringLiteral("1_ 2_ 3 4 5 |"))) << voice.toStdString();
    EXPECT_TRUE(voice.endsWith(QStringLiteral("}……\""))) << voice.toStdString();
    const QString lyrics = branch.GetABCText_Lyrics();
    EXPECT_TRUE(lyrics.endsWith(QStringLiteral(":\u3000\u3000\u3000我们的/歌"))) << lyrics.toStdString();
    // The excerpt begins at the start of the bar, so its beat position is zero although the verse
    // itself begins one eighth later.
    EXPECT_EQ(branch.InitBeatPos_8thCount, 0.0f);

    // On the second beat no eighth lies before it.
    ASSERT_TRUE(EditLyricVerse_MakePreviewBranch(*FScore->Model(), Record(setAdd, 2, QStringLiteral("歌")), branch));
    // The quote directly before "3" shows that the two eighths are no longer part of the excerpt.
    // The branch is the one used above, so this also shows that its earlier contents were
    // replaced.
    EXPECT_TRUE(branch.GetABCText_Voice().contains(QStringLiteral("\" 3 4 5 |")));
    EXPECT_TRUE(branch.GetABCText_Lyrics().endsWith(QStringLiteral(":歌")));
    // Counted in eighth notes: 1_ and 2_ lie before the third note, which gives 2.
    EXPECT_EQ(branch.InitBeatPos_8thCount, 2.0f);

    // The score has 5 + 4 + 4 = 13 notes, so note position 40 does not exist and no branch can be
    // made.
    EXPECT_FALSE(EditLyricVerse_MakePreviewBranch(*FScore->Model(), Record(setAdd, 40, QStringLiteral("歌")), branch));
}

// Drawn alike whatever spacing the document uses, and unlike the same voice drawn under the
// document's own spacing; the document keeps its spacing.
TEST_F(EditLyricVerseDialogTest, PreviewDrawsUnderPresetZeroAndGivesTheOptionsBack)
{
    const TrecZvk4FormInfo_EditLyricVerse info = Record(setAdd, 0, QStringLiteral("我们的歌"));
    // Sets the document's spacing, draws, and checks that the same spacing is in force afterwards.
    // A new QImage of this size holds uninitialised pixels, so the preview has to paint the whole
    // area for two images to compare equal.
    auto draw = [&](int AFavorite)
    {
        DocOptions_ApplyHorzSpacingFavorite(AFavorite);
        QImage image(760, 150, QImage::Format_ARGB32_Premultiplied);
        EditLyricVerse_DrawPreview(image, FScore->Model(), info);
        EXPECT_EQ(DocOptions_GetHorzSpacingFavoriteIndex(), AFavorite);
        return image;
    };
    const QImage atZero = draw(0);
    const QImage atWide = draw(hsfVeryWidely);
    EXPECT_TRUE(atZero == atWide);
    // Two blank images would be equal as well. Counting the dark pixels shows that notes and
    // lyrics were really drawn.
    int dark = 0;
    for (int y = 0; y < atZero.height(); ++y)
        for (int x = 0; x < atZero.width(); ++x)
            dark += qGray(atZero.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);

    TrecZvk4SymbolAttachBranch branch;
    ASSERT_TRUE(EditLyricVerse_MakePreviewBranch(*FScore->Model(), info, branch));
    QImage ownSpacing(760, 150, QImage::Format_ARGB32_Premultiplied);
    // Draws the same branch without going through the preview. The last call of draw left the very
    // wide spacing in force, so this image follows the document's spacing and must differ from the
    // preview.
    DrawAttachBranchRecToImage(ownSpacing, branch);
    EXPECT_FALSE(ownSpacing == atWide);

    // Nothing to preview: white, the options as they were.
    QImage image = draw(hsfVeryWidely);
    // The image already holds a finished drawing, so the white pixel checked at its centre shows
    // that a failed preview wipes the old picture instead of leaving it.
    EditLyricVerse_DrawPreview(image, FScore->Model(), Record(setAdd, 40, QStringLiteral("歌")));
    EXPECT_EQ(DocOptions_GetHorzSpacingFavoriteIndex(), int(hsfVeryWidely));
    EXPECT_EQ(image.pixel(380, 75), qRgb(255, 255, 255));
}

// --- the dialog ---

TEST_F(EditLyricVerseDialogTest, AddingStoresTheSlashesAsALaterStart)
{
    TrecZvk4FormInfo_EditLyricVerse info = Record(setAdd, 2, QString());
    info.Value.bAutoRightLocate = true;
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
                          [](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("添加歌词段落"));
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("btnRemove")));
                              // A new verse takes its start from the record, here the third note,
                              // so the location group is locked. When a verse is changed, the
                              // group is enabled.
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("gbHorzLocation")));
                              EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbAutoRightLocate"))->isChecked());
                              EXPECT_EQ(d.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("1.00"));
                              d.SetText(cText, QStringLiteral("  //我们的/歌  \n\n 啊 "));
                              // Enter alone breaks the line; Ctrl+Enter is OK.
                              d.Key(Qt::Key_Return);
                              EXPECT_TRUE(d.IsOpen());
                              // The plain Enter above went into the text as a line break, so the
                              // text is set again before it is accepted.
                              d.SetText(cText, QStringLiteral("  //我们的/歌  \n\n 啊 "));
                              d.Key(Qt::Key_Return, Qt::ControlModifier);
                          }));
    EXPECT_EQ(info.EditType, setAdd);
    // On OK the blanks at both ends of each line go, the two leading slashes are taken out, line
    // breaks become a bare CR, and a final CR is added. "  //我们的/歌  " ends up as "我们的/歌", the
    // empty line survives, and " 啊 " becomes "啊".
    EXPECT_EQ(info.Value.ABCText_Lyrics, QStringLiteral("我们的/歌\r\r啊\r"));
    EXPECT_EQ(info.Value.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 0);
    // The start at 2 plus the two leading slashes.
    EXPECT_EQ(info.Value.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 4);
    EXPECT_TRUE(info.Value.bAutoRightLocate);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

// What the dialog returns, handed to the score's verse edit as the main window does, puts the
// syllables on the notes after the skipped ones.
TEST_F(EditLyricVerseDialogTest, ReturnedVerseLandsOnTheNotesAfterTheSlashes)
{
    TrecZvk4FormInfo_EditLyricVerse info = Record(setAdd, 2, QString());
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
                          [](TDialogDriver& d)
                          {
                              d.SetText(cText, QStringLiteral("//我 们"));
                              d.Click(QStringLiteral("btnOK"));
                          }));
    // The returned record is turned into a text replacement, which is then applied to the score's
    // text.
    TrecZvk4ABCTextReplaceItem item;
    ASSERT_TRUE(FScore->Model()->CanEditLyricVerse(info.EditType, -1, -1, info.Value, item));
    // This has to be the same text the score was built from in SetUp, because the replacement was
    // worked out against that score.
    QString text = TAttachmentsDoc::MakeText(cVoice, {}, QString(), QStringLiteral("{1=C,4/4}"));
    ASSERT_TRUE(ABC_TextReplaceItems_ApplyToText(text, {item}));
    const TLaidOutScore after(TLaidOutScore::TFromText{}, text, 96.0f);
    ASSERT_NE(after.Model(), nullptr);
    const TZvk4SimpleBuffer& m = *after.Model();
    ASSERT_EQ(m.Lyric_GetVerseBufferCount(), 1);
    const TQXRange lyrics = m.Lyric_GetAttachIndexRangeFromVerseBufferIndex(0);
    QStringList onNotes;
    // GetEndIndex is the last index that belongs to the range, hence the comparison with <=.
    for (int a = lyrics.StartIndex; a <= lyrics.GetEndIndex(); ++a)
        onNotes << QStringLiteral("%1@%2").arg(m.Lyric_GetPureLyricData(a).Text).arg(m.Attach_GetBasicIndex(a));
    // Notes 1_ 2_ 3 4 5: the verse starts at the fifth note, basic index 4.
    EXPECT_EQ(onNotes, (QStringList{QStringLiteral("我@4"), QStringLiteral("们@6")}));
}

TEST_F(EditLyricVerseDialogTest, ChangingReadsEveryControlBack)
{
    TrecZvk4FormInfo_EditLyricVerse info = Record(setChange, 3, QStringLiteral("晨光\r洒满"));
    // Replaces the location given by Record: second bar, fourth note. The dialog counts from one,
    // so it shows 2 and 4 for the stored 1 and 3, and verse number 1 shows as 2.
    info.Value.HorzLocation.InitializeToAbsLocate_BarlineAndNote(1, 3);
    info.Value.VertInfo.VerseNumber = 1;
    info.Value.ExtraData.Scale = 1.5f;
    info.Value.ExtraData.bChenCi = true;
    // The range is a start and a length within the lyrics text. In "晨光\r洒满" the line break is
    // character 2, so (3, 2) covers "洒满".
    ASSERT_TRUE(RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(3, 2), nullptr); },
                          [](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("修改歌词段落"));
                              EXPECT_TRUE(d.IsEnabled(QStringLiteral("gbHorzLocation")));
                              EXPECT_EQ(d.Text(QStringLiteral("sedStartVerseNumber")), QStringLiteral("2"));
                              EXPECT_EQ(d.Text(QStringLiteral("sedHorzLocation_MeasurePos")), QStringLiteral("2"));
                              EXPECT_EQ(d.Text(QStringLiteral("sedHorzLocation_NotePos")), QStringLiteral("4"));
                              // The clicked syllable is selected.
                              EXPECT_EQ(TextBox(d)->textCursor().selectedText(), QStringLiteral("洒满"));
                              EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledVertLocation_Locked")));
                              d.SetChecked(QStringLiteral("cbLockVertLocate"), true);
                              // On locking, the height shown is that of the verse number, 2. One
                              // click on the up button then adds half a line.
                              EXPECT_EQ(d.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("2.00"));
                              d.Find<TQXUpDown>(QStringLiteral("UpDownVertLocation_Locked"))->UpButton()->click();
                              EXPECT_EQ(d.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("2.50"));
                              d.SetValue(QStringLiteral("sedHorzLocation_NotePos"), 1);
                              d.SetChecked(QStringLiteral("cbOcupyVert"), false);
                              d.SetChecked(QStringLiteral("cbShowVerseNumber"), true);
                              d.Find<QAction>(QStringLiteral("actFontUsage2"))->trigger();
                              d.Key(Qt::Key_Return, Qt::ControlModifier);
                          }));
    const TrecZvk4LyricVerseInfo& v = info.Value;
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_EQ(v.VertInfo.VerseNumber, 1);
    EXPECT_EQ(v.VertInfo.VerseCount, 1);
    EXPECT_TRUE(v.VertInfo.bShowVerseNumber);
    EXPECT_TRUE(v.VertInfo.bLockVertLocation);
    // The locked height is stored one lower than it is shown, like the verse number: 2.50 becomes
    // 1.5.
    EXPECT_FLOAT_EQ(v.VertInfo.VertLocation_Locked, 1.5f);
    EXPECT_EQ(v.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 1);
    // The 1 entered in the dialog is stored as note 0; the bar was not touched and stays at 1.
    EXPECT_EQ(v.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 0);
    EXPECT_TRUE(v.ExtraData.bOcupyHorz);
    EXPECT_FALSE(v.ExtraData.bOcupyVert);
    EXPECT_EQ(v.ExtraData.FontUsage, fuLyricExtra2);
    EXPECT_TRUE(v.ExtraData.bAutoColor);
    // What the dialog does not edit comes back as it came.
    EXPECT_FLOAT_EQ(v.ExtraData.Scale, 1.5f);
    EXPECT_TRUE(v.ExtraData.bChenCi);
    // The text was not edited, yet it comes back with a closing CR, as the added text does.
    EXPECT_EQ(v.ABCText_Lyrics, QStringLiteral("晨光\r洒满\r"));
}

TEST_F(EditLyricVerseDialogTest, VerseNumberUnlocksAndTheUpDownWantsANumber)
{
    TrecZvk4FormInfo_EditLyricVerse info = Record(setChange, 0, QStringLiteral("歌"));
    // Starts out locked at a stored height of 3, which the dialog shows as 4.00.
    info.Value.VertInfo.bLockVertLocation = true;
    info.Value.VertInfo.VertLocation_Locked = 3.0f;
    RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
              [this](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("4.00"));
                  // With no number in the field there is nothing to step from, so the up/down
                  // control is disabled and a click on it leaves "abc" as it is. OK is refused
                  // with a message and the dialog stays open.
                  d.SetText(QStringLiteral("ledVertLocation_Locked"), QStringLiteral("abc"));
                  auto* upDown = d.Find<TQXUpDown>(QStringLiteral("UpDownVertLocation_Locked"));
                  EXPECT_FALSE(upDown->isEnabled());
                  upDown->UpButton()->click();
                  EXPECT_EQ(d.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("abc"));
                  d.Key(Qt::Key_Return, Qt::ControlModifier);
                  EXPECT_TRUE(d.IsOpen());
                  EXPECT_EQ(Messages, QStringList{QStringLiteral("存在非法数值！")});

                  // A new verse number removes the lock and sets the height to match, 3.00. That
                  // also replaces the invalid "abc", so OK can succeed further down.
                  d.SetValue(QStringLiteral("sedStartVerseNumber"), 3);
                  EXPECT_FALSE(d.Find<QCheckBox>(QStringLiteral("cbLockVertLocate"))->isChecked());
                  EXPECT_FALSE(d.IsEnabled(QStringLiteral("ledVertLocation_Locked")));
                  EXPECT_EQ(d.Text(QStringLiteral("ledVertLocation_Locked")), QStringLiteral("3.00"));
                  // A repeat count other than 1 turns the label red at once; the message follows
                  // on OK.
                  d.SetValue(QStringLiteral("sedVerseCount"), 2);
                  EXPECT_TRUE(d.Find<QLabel>(QStringLiteral("sedVerseCount_Label"))->styleSheet().contains(
                      QStringLiteral("red")));
                  // Drops the earlier message about the invalid number, so that the single message
                  // counted after the dialog is the warning.
                  Messages.clear();
                  d.Key(Qt::Key_Return, Qt::ControlModifier);
              });
    // The warning of a count other than 1 still closes with OK.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.at(0).startsWith(QStringLiteral("警告：“重复”参数不是1.")));
    // The verse number is stored one lower than shown, 3 as 2, while the repeat count is stored as
    // entered.
    EXPECT_EQ(info.Value.VertInfo.VerseNumber, 2);
    EXPECT_EQ(info.Value.VertInfo.VerseCount, 2);
    EXPECT_FALSE(info.Value.VertInfo.bLockVertLocation);
}

TEST_F(EditLyricVerseDialogTest, BlankTextRefusedByEditType)
{
    struct TCase
    {
        TZvk4SymbolEditType EditType;
        QString Message;
    };
    const TCase Cases[] = {
        {setAdd, QStringLiteral("正在添加歌词段落，歌词内容不能是空的。\r\n\r\n如果您不想添加歌词段落，应当点击“取消”按钮。")},
        {setChange,
         QStringLiteral("正在修改歌词段落。歌词内容不能是空的。\r\n\r\n如果您想删除该歌词段落，应当点击右侧的“删除”按钮。")},
    };
    for (const TCase& c : Cases)
    {
        Messages.clear();
        // Blanks around a line break: not an empty string, but the dialog treats it as having no
        // lyrics.
        TrecZvk4FormInfo_EditLyricVerse info = Record(c.EditType, 0, QStringLiteral(" \r "));
        const TrecZvk4FormInfo_EditLyricVerse before = info;
        // OK leaves the dialog open, and Esc then closes it with a false result. YesAnswer is
        // true, so a question about discarding text would not hold it open.
        EXPECT_FALSE(RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
                               [](TDialogDriver& d)
                               {
                                   d.Click(QStringLiteral("btnOK"));
                                   EXPECT_TRUE(d.IsOpen());
                                   d.PressEsc();
                               }));
        EXPECT_EQ(Messages, QStringList{c.Message});
        // A cancelled dialog leaves the caller's text alone, down to its blanks.
        EXPECT_EQ(info.Value.ABCText_Lyrics, before.Value.ABCText_Lyrics);
    }
}

TEST_F(EditLyricVerseDialogTest, EscAfterTypingWhileAddingAsks)
{
    TrecZvk4FormInfo_EditLyricVerse info = Record(setAdd, 0, QString());
    // Refusing to discard must keep the dialog open. The answer is switched to yes while the
    // dialog runs, so Cancel asks the same question again and then closes; that is why two equal
    // questions are expected.
    YesAnswer = false;
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
                           [this](TDialogDriver& d)
                           {
                               d.SetText(cText, QStringLiteral("我们"));
                               d.PressEsc();
                               EXPECT_TRUE(d.IsOpen());
                               YesAnswer = true;
                               d.Click(QStringLiteral("btnCancel"));
                           }));
    EXPECT_EQ(Questions, QStringList(2, QStringLiteral("询问|已经输入了若干文字。\r\n\r\n是否放弃？")));
    EXPECT_TRUE(info.Value.ABCText_Lyrics.isEmpty());

    // Changing, or adding with nothing typed: no question.
    Questions.clear();
    info = Record(setChange, 0, QStringLiteral("我们"));
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
                           [](TDialogDriver& d)
                           {
                               d.SetText(cText, QStringLiteral("别的"));
                               d.PressEsc();
                           }));
    info = Record(setAdd, 0, QString());
    EXPECT_FALSE(RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
                           [](TDialogDriver& d) { d.PressEsc(); }));
    // The answer is still yes here, so both dialogs would have closed in any case. The empty list
    // is what shows that nothing was asked.
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(info.Value.ABCText_Lyrics, QString());
}

TEST_F(EditLyricVerseDialogTest, RemoveReturnsRemove)
{
    TrecZvk4FormInfo_EditLyricVerse info = Record(setChange, 0, QStringLiteral("我们"));
    EXPECT_TRUE(RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
                          [](TDialogDriver& d) { d.Click(QStringLiteral("btnRemove")); }));
    // Removing also ends the dialog with a true result, so a caller has to read EditType to tell
    // it from an accepted change.
    EXPECT_EQ(info.EditType, setRemove);
}

TEST_F(EditLyricVerseDialogTest, WorkbenchCommandsOnTheTextBox)
{
    TrecZvk4FormInfo_EditLyricVerse info = Record(setChange, 0, QStringLiteral("a\u3000b"));
    RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
              [this](TDialogDriver& d)
              {
                  QPlainTextEdit* box = TextBox(d);
                  // "去除空白" reports what it removed.
                  d.Key(Qt::Key_F1, Qt::AltModifier);
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("ab"));
                  d.SetText(cText, QStringLiteral("a\tb"));
                  MenuAction(d, "actRemoveBlanks")->trigger();
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("a b"));
                  EXPECT_EQ(Messages, (QStringList{QStringLiteral("删除了1个非法空白符."),
                                                   QStringLiteral("未删除任何空白符.")}));

                  // Wrapping needs a selection.
                  d.SetText(cText, QStringLiteral("我们的歌"));
                  // No text is selected after SetText, so F3 has nothing to wrap and the text
                  // stays the same.
                  d.Key(Qt::Key_F3);
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("我们的歌"));
                  struct TWrap
                  {
                      Qt::KeyboardModifiers Mods;
                      const char* Result;
                  };
                  const TWrap Wraps[] = {{Qt::NoModifier, "{我们}的歌"},
                                         {Qt::ControlModifier, "{[我们]}的歌"},
                                         {Qt::ShiftModifier, "[我们]的歌"}};
                  for (const TWrap& w : Wraps)
                  {
                      // Each wrap changes the text, so text and selection are set up again for
                      // each key combination.
                      d.SetText(cText, QStringLiteral("我们的歌"));
                      SelectText(box, 0, 2);
                      d.Key(Qt::Key_F3, w.Mods);
                      EXPECT_EQ(box->toPlainText(), QString::fromUtf8(w.Result));
                  }

                  // Punctuation as one undoable edit.
                  d.SetText(cText, QStringLiteral("一行\n二行。"));
                  MenuAction(d, "actAddBiaoDian")->trigger();
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("一行，\n二行。"));
                  // One undo takes back the added comma, so the command must reach the editor as a
                  // single edit and must not reset the document, which would clear the undo
                  // history.
                  box->undo();
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("一行\n二行。"));

                  // Control characters and slashes stripped check automatic alignment.
                  d.SetChecked(QStringLiteral("cbAutoRightLocate"), false);
                  d.SetText(cText, QStringLiteral("we/are{我_们}"));
                  d.Key(Qt::Key_F1, Qt::ControlModifier);
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("we are{我_们}"));
                  EXPECT_TRUE(d.Find<QCheckBox>(QStringLiteral("cbAutoRightLocate"))->isChecked());
                  // F1 continues with the text left by Ctrl+F1. Taking out the brace between "are"
                  // and "我" leaves a space, so the English word and the Chinese text stay apart.
                  d.Key(Qt::Key_F1);
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("we are 我们"));

                  // The font toggles: doubled height, the document's lyric font and back.
                  EXPECT_EQ(box->font().family(), QStringLiteral("Tahoma"));
                  EXPECT_EQ(box->font().pixelSize(), 20);
                  // Size and family are switched independently: F6 doubles 20 to 40, F5 then
                  // changes the family and keeps 40. Pressing each key again brings back Tahoma at
                  // 20.
                  d.Key(Qt::Key_F6);
                  EXPECT_EQ(box->font().pixelSize(), 40);
                  EXPECT_TRUE(MenuAction(d, "actZoomInLyric")->isChecked());
                  d.Key(Qt::Key_F5);
                  EXPECT_EQ(box->font().family(), FontUsage_GetFamilyName(fuLyric));
                  EXPECT_EQ(box->font().pixelSize(), 40);
                  d.Key(Qt::Key_F5);
                  d.Key(Qt::Key_F6);
                  EXPECT_EQ(box->font().family(), QStringLiteral("Tahoma"));
                  EXPECT_EQ(box->font().pixelSize(), 20);
                  EXPECT_FALSE(MenuAction(d, "actZoomInLyric")->isChecked());

                  // Copies without control characters.
                  d.SetText(cText, QStringLiteral("{我_们}/的"));
                  d.Key(Qt::Key_F9);
                  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("我们的"));
                  d.PressEsc();
              });
}

TEST_F(EditLyricVerseDialogTest, PastesCleanTheClipboardText)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    TrecZvk4FormInfo_EditLyricVerse info = Record(setChange, 0, QStringLiteral("x"));
    RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
              [&](TDialogDriver& d)
              {
                  QPlainTextEdit* box = TextBox(d);
                  // The paste below is sent as a key press, so the text box is given the focus
                  // first.
                  box->setFocus();
                  // Ctrl+V: pasted without the zero-width space, the clipboard as it was.
                  const QString zeroWidth = QStringLiteral("我\u200B们");
                  clipboard->setText(zeroWidth);
                  // Emptied so that what is read back is the pasted text alone.
                  d.SetText(cText, QString());
                  d.Key(Qt::Key_V, Qt::ControlModifier);
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("我们"));
                  EXPECT_EQ(clipboard->text(), zeroWidth);
                  EXPECT_EQ(Messages, QStringList{QStringLiteral("发现粘贴过来的文字当中包含有异常空白符。已经删除。")});

                  // "粘贴": the count removed, the clipboard as it was; a clean-up that only made a
                  // tab a space pastes the cleaned text without a word.
                  struct TPaste
                  {
                      QString Clip;
                      QString Pasted;
                      QStringList Said;
                  };
                  // One zero-width character lost gives the count (1). Two ordinary spaces are not
                  // abnormal, so "a  b" arrives unchanged and without a message.
                  const TPaste Pastes[] = {
                      {zeroWidth, QStringLiteral("我们"),
                       {QStringLiteral("发现粘贴过来的文字当中包含有异常空白符。已经删除(1)。")}},
                      {QStringLiteral("a\tb"), QStringLiteral("a b"), {}},
                      {QStringLiteral("a  b"), QStringLiteral("a  b"), {}},
                  };
                  for (const TPaste& p : Pastes)
                  {
                      // The list is compared as a whole, so the message from Ctrl+V and that of
                      // the previous case must go first.
                      Messages.clear();
                      clipboard->setText(p.Clip);
                      d.SetText(cText, QString());
                      MenuAction(d, "actPaste")->trigger();
                      EXPECT_EQ(box->toPlainText(), p.Pasted) << p.Clip.toStdString();
                      EXPECT_EQ(clipboard->text(), p.Clip);
                      EXPECT_EQ(Messages, p.Said);
                  }

                  // F4 replaces everything with the cleaned, punctuated text, which stays on the
                  // clipboard; Shift+F4 puts it over the selection.
                  clipboard->setText(QStringLiteral("我 们\u3000的\n歌"));
                  d.SetText(cText, QStringLiteral("旧的"));
                  d.Key(Qt::Key_F4);
                  // The space and the full-width space between the Chinese characters are gone,
                  // and both lines have received a comma.
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("我们的，\n歌，"));
                  EXPECT_EQ(clipboard->text(), QStringLiteral("我们的，\n歌，"));
                  clipboard->setText(QStringLiteral("新"));
                  d.SetText(cText, QStringLiteral("旧的"));
                  // Only "旧" is selected, so "的" stays behind the inserted "新，". The comma comes
                  // from the same clean-up as for F4.
                  SelectText(box, 0, 1);
                  d.Key(Qt::Key_F4, Qt::ShiftModifier);
                  EXPECT_EQ(box->toPlainText(), QStringLiteral("新，的"));
                  d.PressEsc();
              });
}

// The texts as the musician reads them: the menu with its keys, the help, the sample.
TEST_F(EditLyricVerseDialogTest, Texts)
{
    // An empty Key stands for an action without a shortcut.
    struct TEntry
    {
        const char* Name;
        const char* Caption;
        const char* Key;
    };
    // Listed in menu order without the separators; the loop below compares by position, so a moved
    // entry fails as well.
    const TEntry Entries[] = {
        {"actSample", "歌词填写示范", ""},
        {"actHelp", "帮助说明", "Shift+F1"},
        {"actUndo", "撤销", ""},
        {"actCut", "剪切", ""},
        {"actCopy", "复制", ""},
        {"actPaste", "粘贴", ""},
        {"actPastePlain", "粘贴（无检测）", ""},
        {"actDelete", "删除", ""},
        {"actSelectAll", "全选", ""},
        {"actPasteAll", "粘贴全部  (去除空白并添加标点)", "F4"},
        {"actRemoveAllControlChars", "去除所有控制符(提取歌词)", "F1"},
        {"actRemoveSlash", "去除定位符(斜杠)", "Ctrl+F1"},
        {"actRemoveBlanks", "去除空白", "Alt+F1"},
        {"actAddBiaoDian", "添加标点", ""},
        {"actWrapBraces", "选区两端添加大括号  ({和})", "F3"},
        {"actWrapBraceBrackets", "选区两端添加大中括号  ({[和]})", "Ctrl+F3"},
        {"actWrapBrackets", "选区两端添加中括号  ([和])", "Shift+F3"},
        {"actCopyAll", "复制全部  (去除所有控制符)", "F9"},
        {"actCopySelection", "复制选区  (去除所有控制符)", "Shift+F9"},
        {"actPasteSelection", "粘贴选区  (去除空白并添加标点)", "Shift+F4"},
        {"actToggleFont", "切换实际字体和缺省字体", "F5"},
        {"actZoomInLyric", "放大歌词显示", "F6"},
        {"actLyricFontHint", "修改歌词字体和大小", ""},
    };
    const QStringList fontItems{QStringLiteral("歌词 (默认)"), QStringLiteral("歌词附加1"), QStringLiteral("歌词附加2"),
                                QStringLiteral("歌词衬词"), QStringLiteral("设置字体……")};
    TrecZvk4FormInfo_EditLyricVerse info = Record(setRemove, 0, QStringLiteral("x"));
    RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
              [&](TDialogDriver& d)
              {
                  EXPECT_EQ(d.Caption(), QStringLiteral("删除歌词段落"));
                  QStringList menu;
                  for (QAction* a : d.Find<QMenu>(QStringLiteral("pmProcessLyrics"))->actions())
                      if (!a->isSeparator())
                          menu << a->objectName();
                  // Must be an ASSERT: with more actions than entries the loop would read past the
                  // end of Entries. It leaves the driving lambda, not the whole test.
                  ASSERT_EQ(menu.size(), int(std::size(Entries)));
                  for (int i = 0; i < menu.size(); ++i)
                  {
                      QAction* a = MenuAction(d, Entries[i].Name);
                      EXPECT_EQ(menu.at(i), QString::fromLatin1(Entries[i].Name));
                      EXPECT_EQ(a->text(), QString::fromUtf8(Entries[i].Caption));
                      EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(Entries[i].Key)) << Entries[i].Name;
                  }
                  QStringList fonts;
                  for (QAction* a : d.Find<QMenu>(QStringLiteral("pmFont"))->actions())
                      if (!a->isSeparator())
                          fonts << a->text();
                  EXPECT_EQ(fonts, fontItems);
                  EXPECT_EQ(d.Text(QStringLiteral("btnSetFont")), QStringLiteral("设置字体"));

                  // The hint and the help each raise one message, in this order, which the checks
                  // after the dialog rely on. Loading the sample and unfolding the dialog raise
                  // none.
                  MenuAction(d, "actLyricFontHint")->trigger();
                  d.Key(Qt::Key_F1, Qt::ShiftModifier);
                  d.Click(QStringLiteral("btnSample"));
                  EXPECT_EQ(TextBox(d)->toPlainText(), QStringLiteral("跑马溜溜的山上，\n一朵溜溜的云哟。"));
                  d.Click(QStringLiteral("btnEnlarge"));
                  EXPECT_EQ(d.Text(QStringLiteral("btnEnlarge")), QStringLiteral("折叠<<"));
                  // The second click folds the dialog again, so the caption is checked in both
                  // states.
                  d.Click(QStringLiteral("btnEnlarge"));
                  EXPECT_EQ(d.Text(QStringLiteral("btnEnlarge")), QStringLiteral("展开>>"));
                  d.PressEsc();
              });
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages.at(0),
              QStringLiteral("在菜单“编辑-->设置文本字体”当中，可以设置歌词字体和大小. 相应的快捷键是Ctrl+F5."));
    const QStringList help = Messages.at(1).split(QStringLiteral("\r\n"));
    // Stops here if the count is off, because the lines below are read by index, up to 34.
    ASSERT_EQ(help.size(), 35);
    const struct
    {
        int Line;
        const char* Text;
    } HelpLines[] = {
        {0, "界面操作要点："},
        {5, ""},
        {11, "(3) 如果不勾选自动歌词对位，可以插入斜杠/来让歌词跳过1个音符."},
        {17, "(2) 标准模式(或者扩展模式)，按住Shift键再双击任一歌词，将会弹出“修改单个歌词”对话框进行修改。"},
        {24, "(1) 跳过音符-->我/ 或者 我，/// 或者{我们}//"},
        {28, "(5) 居中-->{前缀[居中]后缀}"},
        {34, "(4) F4-->从外部粘贴歌词"},
    };
    for (const auto& h : HelpLines)
        EXPECT_EQ(help.at(h.Line), QString::fromUtf8(h.Text)) << h.Line;
}

TEST_F(EditLyricVerseDialogTest, SetFontRunsTheHostsTextFontsOnItsSecondPage)
{
    TrecZvk4FormInfo_EditLyricVerse info = Record(setChange, 0, QStringLiteral("歌"));
    RunDialog([&] { return ExecuteEditLyricVerse(info, TQXRange(), nullptr); },
              [](TDialogDriver& d)
              {
                  d.Find<QAction>(QStringLiteral("actSetFont"))->trigger();
                  d.PressEsc();
              });
    // Pages count from zero, so 1 is the second page. The list also shows that the host was asked
    // exactly once.
    EXPECT_EQ(FHost.EditTextFontsPages, QList<int>{1});
}
