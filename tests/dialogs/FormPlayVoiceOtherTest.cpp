// The play window's voice menu item "其他…": the GM voice dialog, titled for the part, opened on
// the current voice; OK takes the chosen voice as a favourite would, Cancel changes nothing.

#include "dialogs/TZvk4FormPlay.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"

#include "tests/support/PlaybackEngineScope.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Drives the play window's voice menu against a fake host with one song, while the voices live in
// the process-wide options. ChooseOther queues a callback that works the modal dialog, then
// triggers the menu's last action; the callback leaves what it saw in Title and Current. The tests
// compare these with the effects outside the dialog: the options, the captions of both voice
// buttons, the options file and the form's buffer flag. SetUp must set the folder, the message
// hook and the voices before it builds the form, and TearDown undoes the folder and the hook after
// destroying it.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// The main window as the play window sees it: one short song.
class TFakeHost : public IZvk4PlayWindowHost
{
public:
    TFakeHost()
    {
        // The literal ends its lines with a bare \r, so it goes through the line break normaliser
        // before the buffer gets it.
        Doc = std::make_unique<TZvk4ABCBuffer>(
            ABC_NormalizeLineBreaks(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r"
                                                   ".Voice\r1 2 3 4 |]\r\r.Words\r\r.Attachments\r\r.Page\r")));
        // The model is given a raw pointer to the document, so Doc has to exist first.
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
    QWidget* MainWidget() override { return &Main; }
    TZvk4SimpleBuffer* ScoreModel() override { return Model.get(); }
    TQXScorePanel* ScorePanel() override { return nullptr; }
    QPoint GetInitPosOfPlayWindow(const QSize&) override { return {100, 200}; }
    bool IncludeComplexPlaySymbolForCurrentSong() override { return false; }
    bool NeedWarningIfNoInitTempo() override { return false; }
    bool FastRedraw_CreateBackupMemBitmap(bool) override { return true; }
    void FastRedraw() override {}
    void PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong() override {}
    void LocateCaret(int) override {}
    void MoveScore(bool, bool, bool) override {}
    bool Operation_OpenFile(const QString&) override { return false; }
    void SetCaretVisible(bool) override {}
    void HighlightedMode_ToggleEnable() override {}
    void AdjustViewScale(bool) override {}
    void UpdateViewScaleToLastCustomViewScale() override {}
    void MaximizeMainWindow() override {}

    QWidget Main;
    // Keep Doc above Model: members are destroyed in reverse order, so the model goes before the
    // document it was given.
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;
};

class FormPlayVoiceOtherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SetProgramFolder(Folder.path(), false);
        // The hook gathers the message texts, so the tests can count them as well as read them.
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        ApplicationOptions_Current().MakeBufferOptions.Metronome.bEnable = false;
        // Melody and accompaniment on different voices: the piano and the violin.
        ApplicationOptions_Current().MakeBufferOptions.InitVoice.Accomp_SetPartVoice(40);
        Form = std::make_unique<TZvk4FormPlay>(&Host);
    }
    void TearDown() override
    {
        // The form goes first, while the hook and the folder it was built under are still in
        // place. The hook captures this, so it must be cleared before the fixture dies.
        Form.reset();
        TQXMyUtilsWindows::MessageHook = nullptr;
        SetProgramFolder(QString(), false);
    }

    // Opens the part's menu and triggers "其他…"; in the dialog, clicks AProgram's voice (none for
    // -1) and accepts, or cancels when bAccept is false.
    void ChooseOther(bool bForAccomp, int AProgram, bool bAccept)
    {
        // Cleared on every call: if no dialog opens, the title stays empty and Current stays -1
        // instead of keeping the values of the call before.
        Title.clear();
        Current = -1;
        // Must be queued before the trigger below, which does not return until the modal dialog
        // closes. The callback runs inside the dialog's own event loop.
        QTimer::singleShot(0, [this, AProgram, bAccept]() {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            Title = d->windowTitle();
            // The program number is read from the button's name: "rbVoice" has 7 characters, so
            // "rbVoice40" gives 40.
            for (QRadioButton* rb : d->findChildren<QRadioButton*>())
                if (rb->isChecked())
                    Current = rb->objectName().mid(7).toInt();
            if (AProgram >= 0)
                d->findChild<QRadioButton*>(QStringLiteral("rbVoice%1").arg(AProgram))->click();
            bAccept ? d->accept() : d->reject();
        });
        QMenu* m = Form->FavoriteVoicesPopMenu_Create(bForAccomp);
        QAction* Other = m->actions().constLast();
        ASSERT_EQ(Other->text(), QStringLiteral("其他…"));
        ASSERT_TRUE(Other->isEnabled());
        Other->trigger();
    }

    // Playback and Host are declared above Form, so they are built before it and outlive it.
    TPlaybackEngineScope Playback;
    QTemporaryDir Folder;
    TFakeHost Host;
    std::unique_ptr<TZvk4FormPlay> Form;
    QStringList Messages;
    QString Title;
    int Current = -1;
};

} // namespace

TEST_F(FormPlayVoiceOtherTest, OtherOpensTheGMDialogForThePartAndOKSetsTheVoice)
{
    // A reference to the live options, so later reads through v show what the dialog changed.
    const TrecZvk5Voice& v = ApplicationOptions_Current().MakeBufferOptions.InitVoice;
    const QString OptionsFile = TrecZvk4ApplicationOptions::OptionsFileName();
    const int OldMelody = v.Melody_GetFirstPartVoice();
    const int OldAccomp = v.Accomp_GetPartVoice();
    // With equal voices, a dialog opened on the wrong part's voice would go unnoticed.
    ASSERT_NE(OldMelody, OldAccomp);

    struct TCase
    {
        bool bForAccomp;
        const char* Title;
        int Program;
        // The voices expected after the choice. The cases build on each other: melody and
        // accompaniment go from 33/OldAccomp to 33/17 and then to 119/119, so their order matters.
        int Melody, Accomp;
    };
    // Program 33 is no favourite; 119 (do-re-mi) for the accompaniment takes the melody along.
    const TCase Cases[] = {
        {false, "选择旋律音色", 33, 33, OldAccomp},
        {true, "选择过门音色", 17, 33, 17},
        {true, "选择过门音色", 119, 119, 119},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Program);
        // Taken before the choice, since v changes with it.
        const int Before = c.bForAccomp ? v.Accomp_GetPartVoice() : v.Melody_GetFirstPartVoice();
        // With the old file gone, finding one afterwards proves that this choice wrote it.
        QFile::remove(OptionsFile);
        // Set to true so that the check below can see OK clear it.
        Form->bBufferIsMade_Set(true);
        ChooseOther(c.bForAccomp, c.Program, true);
        EXPECT_EQ(Title, QString::fromUtf8(c.Title));
        // The dialog opens on the part's current voice.
        EXPECT_EQ(Current, Before);
        EXPECT_EQ(v.Melody_GetFirstPartVoice(), c.Melody);
        EXPECT_EQ(v.Accomp_GetPartVoice(), c.Accomp);
        EXPECT_EQ(Form->sbtnMelodyVoice->text(), TrecZvk5Voice::GetVoiceNameForPlayWindow_FromVoice(c.Melody, 0));
        EXPECT_EQ(Form->sbtnAccompVoice->text(), TrecZvk5Voice::GetVoiceNameForPlayWindow_FromVoice(c.Accomp, 0));
        EXPECT_TRUE(QFileInfo::exists(OptionsFile));
        EXPECT_FALSE(Form->bBufferIsMade_Get());
    }
    // The do-re-mi message, once, when the melody became do-re-mi.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.constFirst().startsWith(QStringLiteral("已经将旋律音色设成了DoReMi唱谱。")));

    // A voice that is no favourite ticks "其他…".
    ChooseOther(false, 33, true);
    // The menu is created again after the choice, so its ticks show the new voice.
    QMenu* m = Form->FavoriteVoicesPopMenu_Create(false);
    EXPECT_TRUE(m->actions().constLast()->isChecked());
}

TEST_F(FormPlayVoiceOtherTest, CancelChangesNothing)
{
    const TrecZvk5Voice& v = ApplicationOptions_Current().MakeBufferOptions.InitVoice;
    // A copy, unlike v, so it keeps the voices from before the dialogs.
    const TrecZvk5Voice Old = v;
    const QString OptionsFile = TrecZvk4ApplicationOptions::OptionsFileName();
    const QString MelodyName = Form->sbtnMelodyVoice->text();
    const QString AccompName = Form->sbtnAccompVoice->text();
    for (bool bForAccomp : {false, true})
    {
        QFile::remove(OptionsFile);
        Form->bBufferIsMade_Set(true);
        // 119 is the most telling voice to cancel: accepted for the accompaniment, it would change
        // both parts and raise the message.
        ChooseOther(bForAccomp, 119, false);
        // Proves that the dialog did open; without it the checks below would also pass if nothing
        // had happened.
        EXPECT_FALSE(Title.isEmpty());
        EXPECT_EQ(v.Melody_GetFirstPartVoice(), Old.Melody_GetFirstPartVoice());
        EXPECT_EQ(v.Accomp_GetPartVoice(), Old.Accomp_GetPartVoice());
        EXPECT_EQ(Form->sbtnMelodyVoice->text(), MelodyName);
        EXPECT_EQ(Form->sbtnAccompVoice->text(), AccompName);
        EXPECT_FALSE(QFileInfo::exists(OptionsFile));
        EXPECT_TRUE(Form->bBufferIsMade_Get());
    }
    EXPECT_TRUE(Messages.isEmpty());
}
