// The play options dialog and its MIDI-export text dialog: steps, solo, presets, voices, the test
// buttons on a recording output, OK and Cancel, and the play window's two ways of opening it.

#include "dialogs/TFormSetupOptionsForMidiExportText.h"
#include "ui/TZvk4DialogMessages.h"
#include "dialogs/TZvk4FormPlay.h"
#include "dialogs/TZvk5FormPlayOptions.h"
#include "dialogs/TZvk5FormSetupMetronomeVoice.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TZvkByteImage.h"
#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "playback/engine/MyUtilsMelody.h"

#include "tests/support/PlaybackEngineScope.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Tests the play options dialog in two ways. Form() builds it without a modal loop, loads a record
// and lets a test use its members directly; the Execute functions block until the dialog closes,
// so OnModal has to queue the work on it beforehand. Whole records are compared in their stored
// byte form. The fixture keeps files in a temporary program folder, collects messages and answers
// questions with yes. The last tests open the dialogs from the play window, where the result
// passes through the global application options and their file.
inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

// Comparing the stored form covers the whole record in one check, with the limit that a field
// WriteTo does not write would go unseen.
QByteArray Bytes(const TrecZvk5MakeBufferOptions& AOptions)
{
    TZvkByteImage Image(TrecZvk5MakeBufferOptions::StoredSize);
    AOptions.WriteTo(Image, 0);
    return Image.Data();
}

// Acts on the next modal dialog once it is shown.
void OnModal(const std::function<void(QDialog*)>& AAct)
{
    // A zero timer fires when an event loop next runs, which here is the loop of the dialog about
    // to open. OnModal must therefore come before the blocking call; after it, the call would
    // never return. AAct is copied because the caller's object may be gone by then.
    QTimer::singleShot(0,
                       [AAct]()
                       {
                           // If no modal dialog is up when the timer fires, nothing is done and no
                           // failure is reported.
                           auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                           if (d)
                               AAct(d);
                       });
}

template <class T> T* Child(QWidget* AParent, const QString& AName)
{
    T* w = AParent->findChild<T*>(AName);
    // This check records a failure but does not stop the test, so the caller still receives null,
    // which ClickUpDown allows for.
    EXPECT_NE(w, nullptr) << AName.toStdString();
    return w;
}

void ClickUpDown(QWidget* AParent, const QString& AName, bool bDown)
{
    // The two arrows are separate tool buttons named after the up-down, for example
    // UpDownVelocityDrum_Down.
    if (auto* b = Child<QToolButton>(AParent, AName + (bDown ? QStringLiteral("_Down") : QStringLiteral("_Up"))))
        b->click();
}

void TriggerItem(QMenu* AMenu, const QString& ACaption)
{
    for (QAction* a : AMenu->actions())
        if (a->text() == ACaption)
        {
            // Triggers the first item with the caption and returns, so the failure below is
            // reached only when no caption matched.
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no item " << ACaption.toStdString();
}

class PlayOptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked before use, as the options file of the later tests is written below this folder.
        ASSERT_TRUE(Folder.isValid());
        SetProgramFolder(Folder.path(), false);
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
        // Answers every question with yes so that no test waits for a user. Its text joins the
        // plain messages in the same list.
        TZvk4DialogMessages::YesNoHook = [this](const QString& AText, const QString&)
        {
            Messages << AText;
            return true;
        };
    }
    void TearDown() override
    {
        // Both hooks hold this fixture's address and have to go before it does.
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogMessages::YesNoHook = nullptr;
        SetProgramFolder(QString(), false);
    }
    // A dialog filled from AOptions, as Execute fills it.
    std::unique_ptr<TZvk5FormPlayOptions> Form(const TrecZvk5MakeBufferOptions& AOptions = {})
    {
        auto f = std::make_unique<TZvk5FormPlayOptions>();
        // The record goes in first, because SetHMIFromInfo fills the controls from FOptions; the
        // other way round they would show the old record.
        f->FOptions = AOptions;
        f->SetHMIFromInfo(true);
        return f;
    }

    // Its Log holds the output calls as text lines, which the voice test reads. As the first
    // member it is built first and destroyed last.
    TPlaybackEngineScope Playback;
    QTemporaryDir Folder;
    QStringList Messages;
};

} // namespace

TEST_F(PlayOptionsDialogTest, StepValueKeepsMultiplesOfFiveWithin0To127)
{
    struct TCase
    {
        int Value;
        bool bDown;
        int Result;
    };
    // The rows agree with moving by 5 and then dropping to the multiple of five at or below, with
    // 0 and 127 as ends. 101 down is 96, so 95; 101 up is 106, so 105; 124 up is 129, so 127; -1
    // up is 4, so 0. Hence 127 down gives 120 and not 125.
    const TCase Cases[] = {{127, true, 120},  {0, true, 0},      {120, false, 125}, {124, false, 127}, {3, true, 0},
                           {125, false, 127}, {101, false, 105}, {101, true, 95},   {-1, false, 0}};
    for (const TCase& c : Cases)
        EXPECT_EQ(TZvk5FormPlayOptions::StepValue(c.Value, c.bDown), c.Result)
            << c.Value << (c.bDown ? " down" : " up");
}

// Every kind of up-down stores the stepped value and shows it in its own label or edit.
TEST_F(PlayOptionsDialogTest, UpDownsStoreAndShowTheSteppedValue)
{
    TrecZvk5MakeBufferOptions o;
    // The start values bring in the ends of the range: 127 goes down to 120, 3 down to 0, 124 up
    // to 127, 0 stays at 0, and 120 goes up to 125.
    o.VelocityForMelody = 127;
    o.VelocityForDrum = 3;
    o.InitVolume.Values[9] = 124;
    o.InitVolume.Values[10] = 0;
    // Part volumes go through an accessor by part index, while the percussion and dual-voice
    // volumes are entries 9 and 10 of Values.
    o.InitVolume.SetPartVolume(2, 120);
    auto f = Form(o);
    ClickUpDown(f.get(), QStringLiteral("UpDownVelocityMelody"), true);
    ClickUpDown(f.get(), QStringLiteral("UpDownVelocityDrum"), true);
    ClickUpDown(f.get(), QStringLiteral("UpDownVolumePercuss"), false);
    ClickUpDown(f.get(), QStringLiteral("UpDownVolumeDualVoice"), true);
    ClickUpDown(f.get(), QStringLiteral("PartsArray_UpDown_PartVolume2"), false);
    EXPECT_EQ(f->FOptions.VelocityForMelody, 120);
    EXPECT_EQ(f->lblVelocityMelody->text(), QStringLiteral("120"));
    EXPECT_EQ(f->FOptions.VelocityForDrum, 0);
    EXPECT_EQ(f->lblVelocityDrum->text(), QStringLiteral("0"));
    EXPECT_EQ(f->FOptions.InitVolume.Values[9], 127);
    EXPECT_EQ(f->lblVolumePercuss->text(), QStringLiteral("127"));
    EXPECT_EQ(f->FOptions.InitVolume.Values[10], 0);
    EXPECT_EQ(f->lblVolumeDualVoice->text(), QStringLiteral("0"));
    EXPECT_EQ(f->FOptions.InitVolume.GetPartVolume(2), 125);
    // A part's volume is shown in an edit the user can type in; the volumes and velocities above
    // have plain labels.
    EXPECT_EQ(f->PartsArray_Edit_PartVolume[2]->text(), QStringLiteral("125"));
    // The other parts and channel 8 are left alone.
    EXPECT_EQ(f->FOptions.InitVolume.GetPartVolume(1), 100);
    EXPECT_EQ(f->lblVolumeAccomp->text(), QStringLiteral("100"));
}

TEST_F(PlayOptionsDialogTest, OneSoloPartAtMost)
{
    auto f = Form();
    // Captures the variable f and not the dialog it points to, so after f is replaced further down
    // it reads the boxes of the new dialog.
    auto Ticked = [&f]
    {
        QList<int> r;
        for (int i = 0; i < TZvk5FormPlayOptions::PartCount; ++i)
            if (f->PartsArray_CheckBox_SoloPart[i]->isChecked())
                r << i;
        return r;
    };
    f->PartsArray_CheckBox_SoloPart[3]->click();
    EXPECT_EQ(f->FOptions.PartIndexOfSolo, 3);
    // Ticking box 5 must also clear box 3; the record has room for one index only.
    f->PartsArray_CheckBox_SoloPart[5]->click();
    EXPECT_EQ(f->FOptions.PartIndexOfSolo, 5);
    EXPECT_EQ(Ticked(), QList<int>{5});
    // Clicking the ticked box again removes the solo, which the record holds as -1.
    f->PartsArray_CheckBox_SoloPart[5]->click();
    EXPECT_EQ(f->FOptions.PartIndexOfSolo, -1);
    EXPECT_TRUE(Ticked().isEmpty());

    // A record with a solo part shows exactly its box.
    TrecZvk5MakeBufferOptions o;
    o.PartIndexOfSolo = 6;
    f = Form(o);
    EXPECT_EQ(Ticked(), QList<int>{6});
}

TEST_F(PlayOptionsDialogTest, VelocityPresetsSetAndShowTheFourVelocities)
{
    struct TCase
    {
        const char* Caption;
        int Melody, Accomp, Metronome, Drum;
    };
    // "静音" first, so every later row changes something.
    const TCase Cases[] = {{"静音", 0, 0, 0, 0},       {"仅节奏", 0, 0, 100, 0},       {"正常", 100, 100, 100, 100},
                           {"无旋律", 0, 100, 100, 0}, {"淡化旋律", 50, 100, 100, 50}, {"小音量", 50, 50, 50, 50}};
    auto f = Form();
    // Six items for the six rows above. A preset added to the menu stops the test here until it
    // gets a row.
    ASSERT_EQ(f->PopupMenuVelocityFangAn->actions().size(), 6);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Caption);
        TriggerItem(f->PopupMenuVelocityFangAn, QString::fromUtf8(c.Caption));
        // Each velocity is checked in the record and in its label, since a preset must update
        // both.
        EXPECT_EQ(f->FOptions.VelocityForMelody, c.Melody);
        EXPECT_EQ(f->FOptions.VelocityForAccomp, c.Accomp);
        EXPECT_EQ(f->FOptions.VelocityForMetronome, c.Metronome);
        EXPECT_EQ(f->FOptions.VelocityForDrum, c.Drum);
        EXPECT_EQ(f->lblVelocityMelody->text(), QString::number(c.Melody));
        EXPECT_EQ(f->lblVelocityAccomp->text(), QString::number(c.Accomp));
        EXPECT_EQ(f->lblVelocityMetronome->text(), QString::number(c.Metronome));
        EXPECT_EQ(f->lblVelocityDrum->text(), QString::number(c.Drum));
    }
}

// The whole-record presets refill the controls from the record they make.
TEST_F(PlayOptionsDialogTest, RecordPresetsFillTheRecordAndTheControls)
{
    // The count-in, the voice and the velocity start away from their defaults, so a preset that
    // altered a few flags alone would leave them visible.
    TrecZvk5MakeBufferOptions o;
    o.bWithSlur = false;
    o.Metronome.PrepareBeatMeasureCount = 2;
    o.InitVoice.Melody_SetPartVoice(1, 40);
    o.VelocityForMelody = 30;
    auto f = Form(o);

    TriggerItem(f->PopupMenuFavorites, QStringLiteral("侧重出谱"));
    EXPECT_FALSE(f->FOptions.bWithSlur);
    EXPECT_TRUE(f->FOptions.bWithRepeat);
    EXPECT_TRUE(f->FOptions.Text.bWithLyric);
    EXPECT_FALSE(f->FOptions.Metronome.bEnable);
    // The count-in of 2 and voice 40 from the start record are both back at 0, and the combos
    // follow the new record.
    EXPECT_EQ(f->cbbPrepareBeatMeasureCount->currentIndex(), 0);
    EXPECT_EQ(f->PartsArray_ComboBox_PartVoice[1]->currentIndex(), 0);
    EXPECT_FALSE(f->cbWithZhuangShiYinWhenPlay->isChecked());
    EXPECT_TRUE(f->cbWithRepeatWhenPlay->isChecked());

    // The two singing presets share the XStudio flag and differ in whether the sing names are used
    // as the lyric.
    TriggerItem(f->PopupMenuFavorites, QStringLiteral("歌声合成1(词)"));
    EXPECT_TRUE(f->FOptions.Text.bLyricForXStudio);
    EXPECT_TRUE(f->FOptions.Text.bWithLyric);
    EXPECT_FALSE(f->FOptions.Text.bUseSingNameAsLyric);
    TriggerItem(f->PopupMenuFavorites, QStringLiteral("歌声合成2(谱)"));
    EXPECT_TRUE(f->FOptions.Text.bLyricForXStudio);
    EXPECT_TRUE(f->FOptions.Text.bUseSingNameAsLyric);

    // The record is disturbed again, through a preset and through an edit, so that the restore
    // button has something to undo.
    f->VelocityFangAn_Click(5);
    f->PartsArray_Edit_PartVolume[0]->setText(QStringLiteral("35"));
    f->btnRestoreToDefault1->click();
    // Restoring must give the same stored bytes as a newly constructed record, not just the fields
    // shown.
    EXPECT_EQ(Bytes(f->FOptions), Bytes(TrecZvk5MakeBufferOptions()));
    EXPECT_EQ(f->lblVelocityMelody->text(), QStringLiteral("100"));
    EXPECT_EQ(f->PartsArray_Edit_PartVolume[0]->text(), QStringLiteral("100"));
    EXPECT_TRUE(f->cbWithSlurWhenPlay->isChecked());
}

TEST_F(PlayOptionsDialogTest, VoiceCombosAndTheFavouriteMenu)
{
    TrecZvk5MakeBufferOptions o;
    // Programs are stored from 0 and shown from 1, so program 0 appears as "#1" and 73 is the row
    // with index 73.
    o.InitVoice.Melody_SetPartVoice(2, 73); // 长笛, favourite 6
    // -1 stands for no voice chosen. The combo has no row for it.
    o.InitVoice.Accomp_SetPartVoice(-1);
    auto f = Form(o);
    QComboBox* c = f->PartsArray_ComboBox_PartVoice[2];
    ASSERT_EQ(c->count(), 128);
    EXPECT_EQ(c->itemText(0), QStringLiteral("#1 钢琴"));
    EXPECT_EQ(c->currentIndex(), 73);
    // An unset accompaniment voice shows as program 0.
    EXPECT_EQ(f->cbbAccompVoice->currentIndex(), 0);
    EXPECT_EQ(f->PartsArray_Label_PartIndex[7]->text(), QStringLiteral("声部#8："));

    QMenu* m = f->FPopupmenu_FavoriteVoices;
    ASSERT_NE(m, nullptr);
    const QList<QAction*> Items = m->actions();
    ASSERT_EQ(Items.size(), 24); // 23 favourites and one separator
    // The separator sits at position 11: favourites 0 to 10 come before it and 11 to 22 after it.
    // From there on an item's position is one more than its favourite index.
    EXPECT_TRUE(Items.at(11)->isSeparator());
    EXPECT_EQ(Items.at(2)->text(), QStringLiteral("小提琴"));
    EXPECT_EQ(Items.last()->text(), QStringLiteral("DoReMi唱谱"));

    f->PartsArray_SpeedButton_FavoriteVoice[2]->click();
    // One menu serves all the voice buttons, and this tag remembers which one opened it: 0 to 7
    // for the parts and 8 for the accompaniment.
    EXPECT_EQ(f->FTagForSpeedButton, 2);
    QList<int> Checked;
    for (QAction* a : Items)
        if (a->isChecked())
            Checked << a->data().toInt();
    // The index is read from the action's data because the separator shifts the positions. Program
    // 73 ticks favourite 6 and nothing else.
    EXPECT_EQ(Checked, QList<int>{6});
    // Hiding the popup leaves the tag in place, so the item triggered next still goes to part 2.
    m->hide();

    TriggerItem(m, QStringLiteral("小提琴"));
    EXPECT_EQ(f->FOptions.InitVoice.Melody_GetPartVoice(2), 40);
    EXPECT_EQ(c->currentIndex(), 40);
    // The neighbouring part keeps its voice, which shows that the choice was stored by the tag.
    EXPECT_EQ(f->FOptions.InitVoice.Melody_GetPartVoice(1), 0);

    f->sbtnFavoriteVoicesForAccomp->click();
    EXPECT_EQ(f->FTagForSpeedButton, 8);
    m->hide();
    TriggerItem(m, QStringLiteral("二胡"));
    EXPECT_EQ(f->FOptions.InitVoice.Accomp_GetPartVoice(), 124);
    EXPECT_EQ(f->cbbAccompVoice->currentIndex(), 124);

    // Choosing in a combo directly must reach the record as well, without the menu.
    c->setCurrentIndex(5);
    EXPECT_EQ(f->FOptions.InitVoice.Melody_GetPartVoice(2), 5);
    f->cbbAccompVoice->setCurrentIndex(48);
    EXPECT_EQ(f->FOptions.InitVoice.Accomp_GetPartVoice(), 48);
}

TEST_F(PlayOptionsDialogTest, ATestButtonSoundsItsVoiceOnChannel16WhileHeld)
{
    TrecZvk5MakeBufferOptions o;
    o.InitVoice.Melody_SetPartVoice(4, 25);
    // Part 5 gets no voice, for the silent case further down.
    o.InitVoice.Melody_SetPartVoice(5, -1);
    o.InitVoice.Accomp_SetPartVoice(40);
    auto f = Form(o);
    // Keeps the program changes and the notes and ignores whatever else the output logs.
    const auto Sounds = [this]
    {
        QStringList r;
        for (const QString& t : Playback.Log->Texts())
            if (t.startsWith(QStringLiteral("ChangeProgram")) || t.startsWith(QStringLiteral("Note")))
                r << t;
        return r;
    };

    QTest::mousePress(f->PartsArray_SpeedButton_TestVoice[4], Qt::LeftButton);
    // The program change has to come before the note, or the note would sound with the previous
    // voice. Channel 15 counts from 0 and is the 16th.
    EXPECT_EQ(Sounds(), QStringList({QStringLiteral("ChangeProgram 15 25"), QStringLiteral("NoteOn 15 60 100")}));
    QTest::mouseRelease(f->PartsArray_SpeedButton_TestVoice[4], Qt::LeftButton);
    // The first two entries belong to the press, so what remains is what the release added.
    EXPECT_EQ(Sounds().mid(2), QStringList{QStringLiteral("NoteOff 15 60")});

    Playback.Log->Clear();
    QTest::mousePress(f->sbtnTestVoiceForAccomp, Qt::LeftButton);
    QTest::mouseRelease(f->sbtnTestVoiceForAccomp, Qt::LeftButton);
    EXPECT_EQ(Sounds(), QStringList({QStringLiteral("ChangeProgram 15 40"), QStringLiteral("NoteOn 15 60 100"),
                                     QStringLiteral("NoteOff 15 60")}));

    // No voice chosen, or no engine: silence.
    Playback.Log->Clear();
    QTest::mousePress(f->PartsArray_SpeedButton_TestVoice[5], Qt::LeftButton);
    QTest::mouseRelease(f->PartsArray_SpeedButton_TestVoice[5], Qt::LeftButton);
    // The global engine pointer is taken away for one press and release and then put back, so
    // nothing after this finds it null.
    TZvk4Melody* Engine = gZvk4Melody;
    gZvk4Melody = nullptr;
    QTest::mousePress(f->PartsArray_SpeedButton_TestVoice[4], Qt::LeftButton);
    QTest::mouseRelease(f->PartsArray_SpeedButton_TestVoice[4], Qt::LeftButton);
    gZvk4Melody = Engine;
    // The log is not cleared between the two silent cases, so this one check covers both.
    EXPECT_TRUE(Sounds().isEmpty());
}

TEST_F(PlayOptionsDialogTest, ChorusModeIsWarnedAboutWhenTheDialogShows)
{
    // The case with chorus mode off comes last, which also leaves the global flag off for later
    // tests.
    for (const bool bChorus : {true, false})
    {
        SCOPED_TRACE(bChorus);
        Messages.clear();
        ChorusModeParams_Current().bEnable = bChorus;
        TrecZvk5MakeBufferOptions o;
        // Queued before the call below, which blocks until this closes the dialog.
        OnModal([](QDialog* d) { d->reject(); });
        EXPECT_FALSE(ExecuteEditPlayOptions(o));
        // The comparison takes the whole list, so the warning must appear exactly once and with
        // nothing beside it.
        if (bChorus)
            EXPECT_EQ(
                Messages,
                QStringList{QStringLiteral(
                    "合唱模式正在开启状态。\r\n\r\n此时，可以在此窗口当中进行预备拍的设置，但不宜进行其他设置。\r\n"
                    "特别是，不要修改声部音量，也不要勾选独奏。")});
        else
            EXPECT_TRUE(Messages.isEmpty());
    }
}

// Whatever was changed inside, Cancel and Esc give the caller's record back as it was.
TEST_F(PlayOptionsDialogTest, CancelAndEscLeaveTheRecordUntouched)
{
    // Values off their defaults, so a cancelled dialog that handed back a default record would be
    // noticed.
    TrecZvk5MakeBufferOptions o;
    o.VelocityForAccomp = 70;
    o.PartIndexOfSolo = 1;
    o.Drums.NoteForX = 50;
    o.InitVoice.Melody_SetPartVoice(0, 56);
    const QByteArray Before = Bytes(o);
    // The third way sends Esc to a volume edit, since a key pressed in a child must cancel just as
    // one sent to the dialog does.
    const std::function<void(QDialog*)> Closers[] = {
        [](QDialog* d) { Child<QPushButton>(d, QStringLiteral("btnCancel"))->click(); },
        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](QDialog* d)
        { QTest::keyClick(Child<QLineEdit>(d, QStringLiteral("PartsArray_Edit_PartVolume0")), Qt::Key_Escape); },
    };
    for (const auto& Close : Closers)
    {
        // The queued work changes presets, a voice, a volume and the solo part before it closes,
        // so several kinds of control have altered the dialog's own record by then.
        OnModal(
            [&Close](QDialog* d)
            {
                auto* f = static_cast<TZvk5FormPlayOptions*>(d);
                TriggerItem(f->PopupMenuFavorites, QStringLiteral("侧重出谱"));
                f->VelocityFangAn_Click(5);
                f->PartsArray_ComboBox_PartVoice[3]->setCurrentIndex(9);
                f->PartsArray_Edit_PartVolume[0]->setText(QStringLiteral("20"));
                f->PartsArray_CheckBox_SoloPart[4]->click();
                Close(d);
            });
        EXPECT_FALSE(ExecuteEditPlayOptions(o));
        // The same record goes into every round and is compared with the bytes taken at the start,
        // so a change in one round would show in the later ones too.
        EXPECT_EQ(Bytes(o), Before);
    }
}

TEST_F(PlayOptionsDialogTest, OkReturnsTheEditedRecord)
{
    TrecZvk5MakeBufferOptions o;
    o.Drums.NoteForX = 50;
    // Starts false so that the click on cbWithPaPin turns it on; bWithSlur goes the other way,
    // from its default of true to false.
    o.bWithPaYin = false;
    OnModal(
        [](QDialog* d)
        {
            Child<QComboBox>(d, QStringLiteral("PartsArray_ComboBox_PartVoice1"))->setCurrentIndex(40);
            auto* Volume = Child<QLineEdit>(d, QStringLiteral("PartsArray_Edit_PartVolume3"));
            // Without the selection the typed digits would be added to the volume already shown
            // and not replace it.
            Volume->selectAll();
            QTest::keyClicks(Volume, QStringLiteral("77"));
            Child<QComboBox>(d, QStringLiteral("cbbGraceDurationMode"))->setCurrentIndex(6);
            Child<QComboBox>(d, QStringLiteral("cbbPrepareBeatMeasureCount"))->setCurrentIndex(2);
            Child<QCheckBox>(d, QStringLiteral("cbWithSlurWhenPlay"))->click();
            Child<QCheckBox>(d, QStringLiteral("cbWithPaPin"))->click();
            // Enter in the edit closes with OK.
            QTest::keyClick(Volume, Qt::Key_Return);
        });
    // Enter was pressed in an edit, and the dialog must take that as OK; the checks below depend
    // on it.
    ASSERT_TRUE(ExecuteEditPlayOptions(o));
    EXPECT_EQ(o.InitVoice.Melody_GetPartVoice(1), 40);
    EXPECT_EQ(o.InitVolume.GetPartVolume(3), 77);
    EXPECT_EQ(o.GraceDurationMode, 6);
    EXPECT_EQ(o.Metronome.PrepareBeatMeasureCount, 2);
    EXPECT_FALSE(o.bWithSlur);
    EXPECT_TRUE(o.bWithPaYin);
    // What the dialog does not show comes back as it went in.
    EXPECT_EQ(o.Drums.NoteForX, 50);
    EXPECT_EQ(o.InitVoice.Melody_GetPartVoice(0), 0);

    // A volume that is no number stores nothing.
    auto f = Form(o);
    f->PartsArray_Edit_PartVolume[3]->setText(QStringLiteral("x"));
    // The edit now shows "x" while the record keeps 77, the last volume that was a number.
    EXPECT_EQ(f->FOptions.InitVolume.GetPartVolume(3), 77);
}

TEST_F(PlayOptionsDialogTest, TheTextDialogKeepsTheSingNamesUnlessSevenAreTyped)
{
    struct TCase
    {
        const char* Typed;
        const char* Result;
    };
    // The text is split at blanks and tabs and joined again with single spaces, so seven names
    // with untidy spacing are accepted. Six, eight or none leave the old names.
    const TCase Cases[] = {
        {"do re mi fa so la xi", "do re mi fa so la xi"},
        {"  A\tB C  D E F G ", "A B C D E F G"},
        {"a b c d e f", "1 2 3 4 5 6 7"},
        {"a b c d e f g h", "1 2 3 4 5 6 7"},
        {"", "1 2 3 4 5 6 7"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Typed);
        TrecZvk5MakeBufferOptions_Text t;
        t.SingNameTextArray_FromString(QStringLiteral("1 2 3 4 5 6 7"));
        // Both flags start opposite to what is expected at the end, because one click on each box
        // turns it over.
        t.bWithLyric = false;
        t.bLyricForXStudio = true;
        QString Shown;
        OnModal(
            [&c, &Shown](QDialog* d)
            {
                auto* Names = Child<QComboBox>(d, QStringLiteral("cbbSingNameChars"));
                Shown = Names->currentText();
                Names->setEditText(QString::fromUtf8(c.Typed));
                Child<QCheckBox>(d, QStringLiteral("cbWithLyric"))->click();
                Child<QCheckBox>(d, QStringLiteral("cbLyricForXStudio"))->click();
                QTest::keyClick(Names->lineEdit(), Qt::Key_Return);
            });
        // A wrong number of names does not refuse OK: the names stay as they were, while the two
        // flags are still stored.
        ASSERT_TRUE(ExecuteSetupOptionsForMidiExportText(t));
        EXPECT_EQ(Shown, QStringLiteral("1 2 3 4 5 6 7"));
        EXPECT_EQ(t.SingNameTextArray_ToString(), QString::fromUtf8(c.Result));
        EXPECT_TRUE(t.bWithLyric);
        EXPECT_FALSE(t.bLyricForXStudio);
    }

    TrecZvk5MakeBufferOptions_Text t;
    const QString Old = t.SingNameTextArray_ToString();
    OnModal(
        [](QDialog* d)
        {
            Child<QComboBox>(d, QStringLiteral("cbbSingNameChars"))->setEditText(QStringLiteral("a b c d e f g"));
            // Seven valid names are typed here, so it is Esc alone that keeps the old ones.
            QTest::keyClick(d, Qt::Key_Escape);
        });
    EXPECT_FALSE(ExecuteSetupOptionsForMidiExportText(t));
    EXPECT_EQ(t.SingNameTextArray_ToString(), Old);
}

// "设置文本…" edits a copy of the text part: OK replaces it, Cancel does not.
TEST_F(PlayOptionsDialogTest, TheTextButtonReplacesTheTextOnOkOnly)
{
    for (const bool bOk : {false, true})
    {
        SCOPED_TRACE(bOk);
        auto f = Form();
        OnModal(
            [bOk](QDialog* d)
            {
                Child<QComboBox>(d, QStringLiteral("cbbSingNameChars"))->setEditText(QStringLiteral("a b c d e f g"));
                // The box starts unticked, so after the click the flag must equal bOk: true when
                // accepted, false when cancelled.
                Child<QCheckBox>(d, QStringLiteral("cbUseSingNameAsLyric"))->click();
                if (bOk)
                    d->accept();
                else
                    d->reject();
            });
        f->sbtnSetupTextOptions->click();
        EXPECT_EQ(f->FOptions.Text.bUseSingNameAsLyric, bOk);
        // Compares the outcome of a comparison: the typed names must be there after OK and must
        // not be there after Cancel.
        EXPECT_EQ(f->FOptions.Text.SingNameTextArray_ToString() == QStringLiteral("a b c d e f g"), bOk);
    }
}

// Whatever the percussion dialog gives for the count-in and the note of "X" (its record may hold
// their defaults), the dialog keeps its own and takes everything else.
TEST_F(PlayOptionsDialogTest, ThePercussionResultKeepsTheCountInAndTheNoteOfX)
{
    // 2 and 50 differ from the defaults, which the percussion record below may carry; taking over
    // that whole record would lose them.
    TrecZvk5MakeBufferOptions o;
    o.Metronome.PrepareBeatMeasureCount = 2;
    o.Drums.NoteForX = 50;
    auto f = Form(o);
    TrecFormInfo_SetupMetronomeVoice Info;
    Info.SetToDefault();
    Info.Metronome.SetToJazzType(2);
    Info.Metronome.bAddBellToFirstNote = true;
    // The list is emptied first so that it holds the one known item when its text is compared
    // below.
    Info.Drums.CustomDrumCharItems.Clear();
    Info.Drums.CustomDrumCharItems.AddItem(QStringLiteral("咚"), 35, -1, -1);
    // Called directly, which allows a record with chosen contents; the second half of the test
    // goes through the button and accepts what the dialog offers.
    f->ApplyMetronomeVoiceInfo(Info);
    EXPECT_EQ(f->FOptions.Metronome.PrepareBeatMeasureCount, 2);
    EXPECT_EQ(f->FOptions.Drums.NoteForX, 50);
    EXPECT_TRUE(f->FOptions.Metronome.bAddBellToFirstNote);
    EXPECT_EQ(f->FOptions.Metronome.Jazz_Note_Bass, Info.Metronome.Jazz_Note_Bass);
    EXPECT_EQ(f->FOptions.Drums.CustomDrumCharItems.ToText(false), Info.Drums.CustomDrumCharItems.ToText(false));

    // Through the button: whatever the percussion dialog answers, the two stay.
    QString Title;
    OnModal([&Title](QDialog* d) {
        Title = d->windowTitle();
        d->accept();
    });
    f->sbtnSetupMetronomeVoice->click();
    EXPECT_EQ(Title, QStringLiteral("设置打击乐"));
    EXPECT_EQ(f->FOptions.Metronome.PrepareBeatMeasureCount, 2);
    EXPECT_EQ(f->FOptions.Drums.NoteForX, 50);
    // The combo is checked besides the record, as refilling the controls must not reset the
    // count-in shown.
    EXPECT_EQ(f->cbbPrepareBeatMeasureCount->currentIndex(), 2);
}

// The rows fit the scroll box without scrolling. PlayOptionsDialog.png goes to $SOVERSE_ARTIFACTS_DIR or the
// working folder.
TEST_F(PlayOptionsDialogTest, ThePartRowsFitTheScrollBox)
{
    TrecZvk5MakeBufferOptions o;
    o.InitVoice.Melody_SetPartVoice(1, 40);
    o.PartIndexOfSolo = 2;
    auto f = Form(o);
    f->show();
    // The pending layout and show events have to run before any geometry is read.
    QApplication::processEvents();
    const QRect Viewport = f->ScrollBox1->viewport()->rect();
    for (int i = 0; i < TZvk5FormPlayOptions::PartCount; ++i)
        for (QWidget* w :
             std::initializer_list<QWidget*>{f->PartsArray_Label_PartIndex[i], f->PartsArray_ComboBox_PartVoice[i],
                                             f->PartsArray_SpeedButton_FavoriteVoice[i],
                                             f->PartsArray_SpeedButton_TestVoice[i], f->PartsArray_CheckBox_SoloPart[i],
                                             f->PartsArray_Edit_PartVolume[i], f->PartsArray_UpDown_PartVolume[i]})
        {
            EXPECT_TRUE(Viewport.contains(w->geometry())) << w->objectName().toStdString();
            // Each control of a row carries the row's index as its Tag, the same number as its
            // place in the arrays.
            EXPECT_EQ(w->property("Tag").toInt(), i);
        }
    // Rows are 24 pixels apart. In row 3 the combo starts at 72 + 4 = 76, and the label sits 3
    // pixels lower at 79.
    EXPECT_EQ(f->PartsArray_ComboBox_PartVoice[3]->y(), 24 * 3 + 4);
    EXPECT_EQ(f->PartsArray_Label_PartIndex[3]->y(), 24 * 3 + 7);
    EXPECT_EQ(f->PartsArray_Edit_PartVolume[3]->width(), 31);
    const QString Dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR");
    const QDir Out(Dir.isEmpty() ? QDir::currentPath() : Dir);
    EXPECT_TRUE(f->grab().save(Out.filePath(QStringLiteral("PlayOptionsDialog.png"))));
}

// Centred on a play window at the top-left corner of the screen, the option dialogs are pushed
// onto the screen's available area instead of above and left of it.
TEST_F(PlayOptionsDialogTest, DialogsOfAWindowAtTheScreensCornerStayOnTheScreen)
{
    const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget Owner;
    // The owner is small on purpose. A dialog 600 wide centred on its 340 would start at 170 - 300
    // = -130, left of the area, unless it is pushed back.
    Owner.setGeometry(QRect(Area.topLeft(), QSize(340, 120)));
    Owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Owner));
    // These are functions and not finished dialogs, so each is built when its turn comes, with the
    // owner already shown, and is destroyed before the next.
    const std::initializer_list<std::function<std::unique_ptr<QDialog>()>> Makers = {
        [&] { return std::unique_ptr<QDialog>(std::make_unique<TZvk5FormPlayOptions>(&Owner)); },
        [&] { return std::unique_ptr<QDialog>(std::make_unique<TFormSetupOptionsForMidiExportText>(&Owner)); },
        [&] { return std::unique_ptr<QDialog>(std::make_unique<TZvk5FormSetupMetronomeVoice>(&Owner)); },
    };
    for (const auto& Make : Makers)
    {
        std::unique_ptr<QDialog> Dialog = Make();
        SCOPED_TRACE(Dialog->windowTitle().toStdString());
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        // The frame includes the title bar, so the whole window has to fit and not just its
        // contents.
        const QRect Frame = Dialog->frameGeometry();
        EXPECT_TRUE(Area.contains(Frame)) << Frame.x() << "," << Frame.y() << " " << Frame.width() << "x"
                                          << Frame.height();
    }
}

namespace
{
// Takes over the fixture unchanged; the class exists so that the play window's tests run under a
// suite name of their own.
class PlayWindowOptionsTest : public PlayOptionsDialogTest
{
};
} // namespace

// "选项" and "设置声部参数…" store the edited record, save it and ask for a new buffer; Cancel
// changes nothing.
TEST_F(PlayWindowOptionsTest, TheOptionsCommandsStoreSaveAndRequestABuffer)
{
    TZvk4FormPlay w(nullptr);
    QAction* MenuItem = nullptr;
    for (QAction* a : w.PopupMenuMorePlayCommands->actions())
        if (a->text() == QStringLiteral("设置声部参数…"))
            MenuItem = a;
    ASSERT_NE(MenuItem, nullptr);
    // Both ways in go through the same checks, so the button and the menu item cannot drift apart.
    const std::function<void()> Openers[] = {[&w] { w.sbtnOptions->click(); }, [MenuItem] { MenuItem->trigger(); }};
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k);
        // The first round stores its edits in the global options. Without a reset the second would
        // start from them, and the Cancel check on voice 0 would fail.
        ApplicationOptions_Current().SetToDefault();
        w.UpdateHMI_FromMetronome();
        w.UpdateHMI_FromVoice();
        // The window's captions were refreshed just before, so this is the rhythm text of the
        // default options, kept for the last check.
        const QString Rhythm = w.sbtnMetronome->text();
        // The file is removed so that its mere existence later shows whether something was saved.
        QFile::remove(TrecZvk4ApplicationOptions::OptionsFileName());

        // Marked as made, so that Cancel must leave it true and OK must clear it, which is the
        // request for a new buffer.
        w.bBufferIsMade_Set(true);
        OnModal(
            [](QDialog* d)
            {
                Child<QComboBox>(d, QStringLiteral("PartsArray_ComboBox_PartVoice0"))->setCurrentIndex(40);
                d->reject();
            });
        Openers[k]();
        EXPECT_TRUE(w.bBufferIsMade_Get());
        EXPECT_FALSE(QFileInfo::exists(TrecZvk4ApplicationOptions::OptionsFileName()));
        EXPECT_EQ(ApplicationOptions_Current().MakeBufferOptions.InitVoice.Melody_GetPartVoice(0), 0);

        OnModal(
            [](QDialog* d)
            {
                auto* f = static_cast<TZvk5FormPlayOptions*>(d);
                TriggerItem(f->PopupMenuFavorites, QStringLiteral("侧重出谱"));
                // The voice comes after the preset, because the preset sets the voices back to 0;
                // the other way round the 40 would be lost.
                f->PartsArray_ComboBox_PartVoice[0]->setCurrentIndex(40);
                f->VelocityFangAn_Click(1);
                f->btnOK->click();
            });
        Openers[k]();
        const TrecZvk5MakeBufferOptions& Now = ApplicationOptions_Current().MakeBufferOptions;
        EXPECT_EQ(Now.InitVoice.Melody_GetPartVoice(0), 40);
        EXPECT_EQ(Now.VelocityForMelody, 0);
        EXPECT_FALSE(Now.Metronome.bEnable);
        EXPECT_FALSE(w.bBufferIsMade_Get());
        TrecZvk4ApplicationOptions Saved;
        ASSERT_TRUE(Saved.LoadFromFile());
        // Read back into a separate object, so the check is on what reached the file and not on
        // what is in memory.
        EXPECT_EQ(Bytes(Saved.MakeBufferOptions), Bytes(Now));
        // The voice and rhythm buttons follow.
        EXPECT_EQ(w.sbtnMelodyVoice->text(), Now.InitVoice.GetVoiceNameForPlayWindow_FromChannel(0));
        // The name must also differ from the default voice's, or a button that was never refreshed
        // could pass.
        EXPECT_NE(w.sbtnMelodyVoice->text(), TrecZvk5Voice().GetVoiceNameForPlayWindow_FromChannel(0));
        EXPECT_EQ(w.sbtnMetronome->text(), QStringLiteral("(无)"));
        EXPECT_NE(Rhythm, QStringLiteral("(无)"));
    }
}

// While the play window holds back the other windows' input, a dialog it opens keeps its own keys:
// Esc cancels the dialog and leaves the play window open, for every dialog of the window.
TEST_F(PlayWindowOptionsTest, EscInADialogDoesNotReachThePlayWindow)
{
    // Each opens its dialog on a play window of its own: a closed play window does not run again.
    const std::pair<const char*, std::function<void(TZvk4FormPlay&)>> Openers[] = {
        {"选项", [](TZvk4FormPlay& w) { w.sbtnOptions->click(); }},
        {"详细设置…",
         [](TZvk4FormPlay& w)
         {
             for (QAction* a : w.PopupMenuMetronome->actions())
                 if (a->objectName() == QStringLiteral("mnuMetronome_DetailSetup"))
                     a->trigger();
         }},
        {"其他…", [](TZvk4FormPlay& w) { w.FavoriteVoicesPopMenu_Click(FavoriteVoiceCount); }},
    };
    for (const auto& [Name, Open] : Openers)
    {
        SCOPED_TRACE(Name);
        ApplicationOptions_Current().SetToDefault();
        const QByteArray Before = Bytes(ApplicationOptions_Current().MakeBufferOptions);
        TZvk4FormPlay w(nullptr);
        bool bDialogShown = false;
        bool bDialogClosedByEsc = false;
        bool bWindowOpen = false;
        // Two timers are nested. The outer one fires inside the play window's own loop; it queues
        // the work on the dialog and then opens it, and that call returns once the dialog is
        // closed.
        QTimer::singleShot(0, [&] {
            OnModal([&](QDialog* d) {
                // If no dialog came up, the active modal window could be the play window itself,
                // and this comparison keeps that from counting as success.
                bDialogShown = d != &w;
                QTest::keyClick(d, Qt::Key_Escape);
                // Had the play window taken the key, the dialog would still be open.
                bDialogClosedByEsc = !d->isVisible();
                // A dialog that ignored Esc is closed here, so the test fails on the flags and
                // does not hang.
                if (d->isVisible())
                    d->reject();
            });
            Open(w);
            // Read after the dialog is gone but before the window is closed below, so it tells
            // whether Esc went through to the play window.
            bWindowOpen = w.isVisible();
            // Ends the loop of ExecuteAsModal; without it the test would wait there for ever.
            w.close();
        });
        w.ExecuteAsModal();
        EXPECT_TRUE(bDialogShown);
        EXPECT_TRUE(bDialogClosedByEsc);
        EXPECT_TRUE(bWindowOpen);
        EXPECT_EQ(Bytes(ApplicationOptions_Current().MakeBufferOptions), Before);
    }
}
