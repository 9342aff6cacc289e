// The MIDI import dialog: the channel lines, the options shown and read back, the key list's
// enabling, the channel re-reading of "自动调整通道", and OK, Cancel and Shift.

#include "dialogs/TFormImportMidiFile.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/MidiCsv.h"
#include "tests/support/ShownDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// Tests the MIDI import dialog mostly as a round trip: SetHMIFromInfo fills the controls from a
// record, the test changes some of them, and GetInfoFromHMI writes them into a fresh record.
// ChannelLines and EnabledChannels turn the channel list into plain values to compare. One test
// lets the channel box read a generated MIDI file again, and the last one runs the whole dialog
// through ExecuteImportMidiFile. That one supplies the shift keys through a static hook, which the
// fixture clears after every test.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// One row of the channel list. Enabled and ticked are kept apart because they can differ: an
// enabled row may be unticked by the user.
struct TLine
{
    QString Text;
    bool bEnabled;
    bool bTicked;
};

QList<TLine> ChannelLines(const TFormImportMidiFile& AForm)
{
    QList<TLine> lines;
    for (int i = 0; i < AForm.clbChannels->count(); ++i)
    {
        const QListWidgetItem* item = AForm.clbChannels->item(i);
        // The flags are a bit set, so the enabled bit is masked out and compared with zero.
        lines.append({item->text(), (item->flags() & Qt::ItemIsEnabled) != 0, item->checkState() == Qt::Checked});
    }
    return lines;
}

// The channel numbers (1..16) whose lines are enabled.
QList<int> EnabledChannels(const TFormImportMidiFile& AForm)
{
    QList<int> channels;
    const QList<TLine> lines = ChannelLines(AForm);
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].bEnabled)
            channels << i + 1;
    return channels;
}

class ImportMidiFileDialogTest : public ::testing::Test
{
protected:
    // The hook is static and may capture a test's local variables by reference, so it must not
    // outlive the test that set it.
    void TearDown() override { TFormImportMidiFile::ShiftStateHook = nullptr; }
};

} // namespace

TEST_F(ImportMidiFileDialogTest, ChannelLinesShowNotesNamesAndTheDrums)
{
    TrecFormInfo_ImportMidiFile info;
    info.MidiFileName = QStringLiteral("/x/song.mid");
    // The arrays count from 0: index 0 is channel 1, and index 9 is channel 10, the drums.
    info.ChannelNoteCountArray[0] = 12;
    info.ChannelNameArray[0] = QStringLiteral("主旋律");
    // A name without notes: the line must still read as empty and leave the name out.
    info.ChannelNameArray[1] = QStringLiteral("named but empty");
    // Notes without a name: the line is enabled, with nothing between the colon and the comma.
    info.ChannelNoteCountArray[3] = 1;
    info.ChannelNoteCountArray[9] = 40;
    info.ChannelNameArray[9] = QStringLiteral("Drums");
    info.ChannelNoteCountArray[15] = 3;
    info.ChannelNameArray[15] = QStringLiteral("Last");

    TFormImportMidiFile form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("导入Midi文件"));
    EXPECT_EQ(form.gbChannelInfo->title(), QStringLiteral("要导入的midi通道"));
    EXPECT_EQ(form.gbNotes->title(), QStringLiteral("音符识别"));
    form.SetHMIFromInfo(info);
    EXPECT_EQ(form.ledMidiFile->text(), info.MidiFileName);
    const QList<TLine> lines = ChannelLines(form);
    ASSERT_EQ(lines.size(), 16);
    const struct
    {
        int Index;
        QString Text;
        // Expected both for the enabled state and for the tick, since a freshly filled list ticks
        // exactly the lines it enables.
        bool bOn;
    } cases[] = {
        {0, QStringLiteral("通道1:  主旋律, 12个音符"), true},
        {1, QStringLiteral("通道2: (空) "), false},
        {2, QStringLiteral("通道3: (空) "), false},
        {3, QStringLiteral("通道4:  , 1个音符"), true},
        // The drum channel has notes but is neither enabled nor ticked.
        {9, QStringLiteral("通道10:  Drums, 40个音符"), false},
        {15, QStringLiteral("通道16:  Last, 3个音符"), true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(lines[c.Index].Text, c.Text) << c.Index;
        EXPECT_EQ(lines[c.Index].bEnabled, c.bOn) << c.Index;
        EXPECT_EQ(lines[c.Index].bTicked, c.bOn) << c.Index;
    }

    // The ticked lines are the channel set; nothing ticked leaves it empty, that is every channel.
    form.clbChannels->item(15)->setCheckState(Qt::Unchecked);
    TrecFormInfo_ImportMidiFile out;
    form.GetInfoFromHMI(out);
    // Bits 0 and 3 stand for channels 1 and 4. Channel 16 was unticked above, and channel 10 was
    // never ticked despite its 40 notes.
    EXPECT_EQ(out.OptionsForGetABCText.chs, TMidiChannels(0b1001));
    EXPECT_EQ(out.MidiFileName, info.MidiFileName);
    // The list shows the counts only as text, yet the numbers come back unchanged, so a read-back
    // record can fill the dialog again.
    EXPECT_EQ(out.ChannelNoteCountArray, info.ChannelNoteCountArray);
    form.clbChannels->item(0)->setCheckState(Qt::Unchecked);
    form.clbChannels->item(3)->setCheckState(Qt::Unchecked);
    form.GetInfoFromHMI(out);
    EXPECT_TRUE(out.OptionsForGetABCText.chs.none());
}

TEST_F(ImportMidiFileDialogTest, QuantizeAndRestGroupsFillAndReadBack)
{
    TFormImportMidiFile form;
    // The loops below index the buttons directly, so the counts are asserted first.
    ASSERT_EQ(form.rdgQuantizeRes->buttons().size(), 5);
    ASSERT_EQ(form.rdgRestRes->buttons().size(), 3);
    const QStringList quantize{QStringLiteral("自动"), QStringLiteral("8分"), QStringLiteral("16分"),
                               QStringLiteral("32分"), QStringLiteral("不量化")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.rdgQuantizeRes->button(i)->text(), quantize[i]);

    // Filled: the record's value -> the item.
    const struct
    {
        // Automatic wins over the value: 0.125 alone would be item 3. Item 4 also takes values
        // close to 0.0625: 0.07 and 0.0535 are 0.0075 and 0.009 away and match, while 0.08 is
        // 0.0175 away and lands on item 2, as do 1.0 and 0.
        bool bAuto;
        float Value;
        int Item;
    } fills[] = {
        {true, 0.125f, 0}, {false, 0.5f, 1},     {false, 0.25f, 2},  {false, 0.125f, 3},
        {false, 0.0625f, 4}, {false, 0.07f, 4}, {false, 0.0535f, 4}, {false, 0.08f, 2},
        {false, 1.0f, 2},  {false, 0.0f, 2},
    };
    for (const auto& c : fills)
    {
        TrecFormInfo_ImportMidiFile info;
        info.OptionsForGetABCText.bAutoRes = c.bAuto;
        info.OptionsForGetABCText.QuantizeRes = c.Value;
        form.SetHMIFromInfo(info);
        EXPECT_EQ(form.rdgQuantizeRes->checkedId(), c.Item) << c.bAuto << " " << c.Value;
    }
    const struct
    {
        // 1.0 and 0.5 have items of their own; 0.25 and the values without an item, 0.125 and 2.0,
        // land on item 2.
        float Value;
        int Item;
    } restFills[] = {{1.0f, 0}, {0.5f, 1}, {0.25f, 2}, {0.125f, 2}, {2.0f, 2}};
    for (const auto& c : restFills)
    {
        TrecFormInfo_ImportMidiFile info;
        info.OptionsForGetABCText.RestRes = c.Value;
        form.SetHMIFromInfo(info);
        EXPECT_EQ(form.rdgRestRes->checkedId(), c.Item) << c.Value;
    }

    // Read back: "自动" keeps the resolution the record had.
    TrecFormInfo_ImportMidiFile info;
    // This is the value the automatic row below must return. The other rows return the resolution
    // of their own item, whatever the record held.
    info.OptionsForGetABCText.QuantizeRes = 0.125f;
    form.SetHMIFromInfo(info);
    const struct
    {
        int Item;
        bool bAuto;
        float Value;
    } reads[] = {{0, true, 0.125f}, {1, false, 0.5f}, {2, false, 0.25f}, {3, false, 0.125f}, {4, false, 0.0625f}};
    for (const auto& c : reads)
    {
        form.rdgQuantizeRes->button(c.Item)->setChecked(true);
        // A new record for each item, so no value can be left over from the round before.
        TrecFormInfo_ImportMidiFile out;
        form.GetInfoFromHMI(out);
        EXPECT_EQ(out.OptionsForGetABCText.bAutoRes, c.bAuto) << c.Item;
        EXPECT_FLOAT_EQ(out.OptionsForGetABCText.QuantizeRes, c.Value) << c.Item;
    }
    const float rests[] = {1.0f, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i)
    {
        form.rdgRestRes->button(i)->setChecked(true);
        TrecFormInfo_ImportMidiFile out;
        form.GetInfoFromHMI(out);
        EXPECT_FLOAT_EQ(out.OptionsForGetABCText.RestRes, rests[i]) << i;
    }
}

TEST_F(ImportMidiFileDialogTest, BoxesAndAccidentalsFollowTheRecord)
{
    TFormImportMidiFile form;
    struct TBox
    {
        QCheckBox* Box;
        // A pointer to the option's member, so that one loop can write and read the option
        // belonging to each box.
        bool TrecOptionsForGetABCTextFromMidiFile::*Field;
        QString Text;
    };
    const TBox boxes[] = {
        {form.cbOptimizeRest, &TrecOptionsForGetABCTextFromMidiFile::bOptimizeRest, QStringLiteral("合并优化休止符")},
        {form.cbNoChord, &TrecOptionsForGetABCTextFromMidiFile::bNoChord, QStringLiteral("单音（无和弦）")},
        {form.cbWithTuplet, &TrecOptionsForGetABCTextFromMidiFile::bWithTuplet, QStringLiteral("识别多连音")},
        {form.cbWithTupletRest, &TrecOptionsForGetABCTextFromMidiFile::bWithTupletRest, QStringLiteral("识别多连音中的休止")},
        {form.cbCanModifyChannel, &TrecOptionsForGetABCTextFromMidiFile::bCanModifyChannel, QStringLiteral("自动调整通道")},
        {form.cbWithLyrics, &TrecOptionsForGetABCTextFromMidiFile::bWithLyrics, QStringLiteral("识别歌词")},
        {form.cbWithKeyTempoChange, &TrecOptionsForGetABCTextFromMidiFile::bWithKeyTempoChange, QStringLiteral("插入转调变速")},
    };
    for (const TBox& b : boxes)
    {
        EXPECT_EQ(b.Box->text(), b.Text);
        // Both values are tried, so a box that ignores the record fails in one of the rounds
        // whatever its default is.
        for (const bool v : {true, false})
        {
            TrecFormInfo_ImportMidiFile info;
            info.OptionsForGetABCText.*b.Field = v;
            form.SetHMIFromInfo(info);
            EXPECT_EQ(b.Box->isChecked(), v) << b.Text.toStdString();
            // Flipped before reading back: the result must follow the box, not the record the
            // dialog was filled from.
            b.Box->setChecked(!v);
            TrecFormInfo_ImportMidiFile out;
            form.GetInfoFromHMI(out);
            EXPECT_EQ(out.OptionsForGetABCText.*b.Field, !v) << b.Text.toStdString();
        }
    }
    const QStringList accidentals{QStringLiteral("自动"), QStringLiteral("全升"), QStringLiteral("全降"),
                                  QStringLiteral("仅升")};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(form.rdgAccidentalMode->button(i)->text(), accidentals[i]);
        TrecFormInfo_ImportMidiFile info;
        // The button ids are the numeric values of the enum, so i serves as mode, id and index.
        info.OptionsForGetABCText.AccidentalMode = TAccidentalModeForMidiImport(i);
        form.SetHMIFromInfo(info);
        EXPECT_EQ(form.rdgAccidentalMode->checkedId(), i);
        // 3 - i is always another button than i (0 and 3, 1 and 2), so the value read back cannot
        // be the one just filled in.
        form.rdgAccidentalMode->button(3 - i)->setChecked(true);
        TrecFormInfo_ImportMidiFile out;
        form.GetInfoFromHMI(out);
        EXPECT_EQ(int(out.OptionsForGetABCText.AccidentalMode), 3 - i);
    }
}

TEST_F(ImportMidiFileDialogTest, EveryKeyModeAndKeyGoesThroughTheDialog)
{
    TFormImportMidiFile form;
    ASSERT_EQ(form.cbbKeys->count(), 12);
    EXPECT_EQ(form.cbbKeys->itemText(10), QStringLiteral("#A/bB"));
    EXPECT_EQ(form.cbbKeys->itemText(11), QStringLiteral("B"));
    // In the order of the mode numbers passed to FromHMI: 3 is the fixed key, the only mode that
    // uses the key list.
    QRadioButton* modes[] = {form.rbtnAuto, form.rbtnMidiFile, form.rbtnGuess, form.rbtnFixed};
    const QStringList texts{QStringLiteral("自动"), QStringLiteral("Midi"), QStringLiteral("猜测"), QStringLiteral("指定")};
    // Semitones of the key list's entries: B flat and B at the end.
    const int semitones[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -2, -1};
    for (int mode = 0; mode < 4; ++mode)
    {
        EXPECT_EQ(modes[mode]->text(), texts[mode]);
        for (int key = 0; key < 12; ++key)
        {
            TrecFormInfo_ImportMidiFile info;
            // The key is passed in every mode, but it reaches the list only in mode 3; in the
            // others the list must stand at entry 0 and be disabled.
            info.OptionsForGetABCText.KeyMode.FromHMI(mode, key);
            form.SetHMIFromInfo(info);
            EXPECT_TRUE(modes[mode]->isChecked()) << mode << "," << key;
            EXPECT_EQ(form.cbbKeys->currentIndex(), mode == 3 ? key : 0) << mode << "," << key;
            EXPECT_EQ(form.cbbKeys->isEnabled(), mode == 3) << mode << "," << key;
            // Set from code even while the list is disabled, to show that the reading ignores it
            // outside mode 3. Mode 1 with entry 7 gives key 0, while mode 3 with entry 10 gives
            // -2.
            form.cbbKeys->setCurrentIndex(key);
            TrecFormInfo_ImportMidiFile out;
            form.GetInfoFromHMI(out);
            EXPECT_EQ(int(out.OptionsForGetABCText.KeyMode.KeyMode), mode) << mode << "," << key;
            EXPECT_EQ(out.OptionsForGetABCText.KeyMode.KeyForFixedMode, mode == 3 ? semitones[key] : 0)
                << mode << "," << key;
        }
    }
    // A click on a mode button enables the list only for "指定".
    form.rbtnFixed->click();
    EXPECT_TRUE(form.cbbKeys->isEnabled());
    // Starts from an enabled list, so the click has to turn it off again.
    form.rbtnGuess->click();
    EXPECT_FALSE(form.cbbKeys->isEnabled());
}

TEST_F(ImportMidiFileDialogTest, AdjustingChannelsRereadsTheFile)
{
    // Two melodic tracks on channel 1 and drums on channel 10.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is generated in the temporary folder; an empty path means that it could not be
    // made.
    const QString file = MidiCsv_MakeFixture(dir.path(), QStringLiteral("format1_utf8"));
    ASSERT_FALSE(file.isEmpty());
    TrecFormInfo_ImportMidiFile info;
    info.MidiFileName = file;
    // Differs on purpose from the 3 notes the file has on channel 1, so a reading of the file
    // shows up in the line's text.
    info.ChannelNoteCountArray[0] = 1;
    TFormImportMidiFile form;
    form.SetHMIFromInfo(info);
    // The clicks below are counted from this state: the first one unticks the box, the second
    // ticks it again.
    ASSERT_TRUE(form.cbCanModifyChannel->isChecked());
    // Filling the box read nothing.
    EXPECT_EQ(EnabledChannels(form), QList<int>{1});

    // Unticking reads the file again too, this time with the channels left as the file has them.
    form.cbCanModifyChannel->click();
    EXPECT_FALSE(form.cbCanModifyChannel->isChecked());
    EXPECT_EQ(EnabledChannels(form), QList<int>{1});
    // All 3 notes of the two melodic tracks are together on channel 1 here; after the next click
    // they are split into 2 and 1.
    EXPECT_TRUE(ChannelLines(form)[0].Text.endsWith(QStringLiteral("3个音符"))) << ChannelLines(form)[0].Text.toStdString();
    EXPECT_TRUE(ChannelLines(form)[9].Text.endsWith(QStringLiteral("1个音符"))) << ChannelLines(form)[9].Text.toStdString();
    EXPECT_FALSE(ChannelLines(form)[9].bEnabled);

    // The reader moves the second track to a channel of its own: two lines.
    form.cbCanModifyChannel->click();
    const QList<int> split = EnabledChannels(form);
    ASSERT_EQ(split.size(), 2);
    // Only the first channel is fixed. The number given to the second track is left open, so its
    // line is found through split[1] below.
    EXPECT_EQ(split[0], 1);
    EXPECT_TRUE(ChannelLines(form)[0].Text.endsWith(QStringLiteral("2个音符"))) << ChannelLines(form)[0].Text.toStdString();
    EXPECT_TRUE(ChannelLines(form)[split[1] - 1].Text.endsWith(QStringLiteral("1个音符")));

    // Unticking brings both tracks back to one line, so the split is not carried over from the
    // reading before.
    form.cbCanModifyChannel->click();
    EXPECT_EQ(EnabledChannels(form), QList<int>{1});

    // A file that cannot be read leaves an empty list.
    form.ledMidiFile->setText(dir.filePath(QStringLiteral("none.mid")));
    // The path comes from the edit field, not from the record the dialog was filled with, so
    // changing the field is enough to make this reading fail.
    form.cbCanModifyChannel->click();
    EXPECT_TRUE(EnabledChannels(form).isEmpty());
    // value(0) gives a default line if the list has no rows, so a missing row fails the check
    // instead of reading out of range.
    EXPECT_EQ(ChannelLines(form).value(0).Text, QStringLiteral("通道1: (空) "));
}

TEST_F(ImportMidiFileDialogTest, ExecuteTakesOkCancelAndShiftAlone)
{
    using W = TQXMyUtilsWindows;
    struct TCase
    {
        const char* Name;
        int Key; // 0: the OK button is clicked
        // A bit mask of the keys held down. Shift counts only when it is the sole bit: together
        // with Ctrl the ticks decide as usual.
        unsigned Shift;
        bool bResult;
        // The set expected in the record. Channel 1 is unticked in the dialog, so the ticks stand
        // for channel 2 alone, which is bit 1 or 0b10. Escape expects bit 0 instead: a cancelled
        // dialog must not write its ticks, even with Shift held.
        TMidiChannels Channels;
    };
    const TCase cases[] = {
        {"ok", 0, 0, true, TMidiChannels(0b10)},
        {"enter", Qt::Key_Return, 0, true, TMidiChannels(0b10)},
        // Shift alone takes every channel, the drums too.
        {"shift", 0, W::ssShift, true, TMidiChannels()},
        {"shift-ctrl", 0, W::ssShift | W::ssCtrl, true, TMidiChannels(0b10)},
        {"escape", Qt::Key_Escape, W::ssShift, false, TMidiChannels(1)},
    };
    for (const TCase& c : cases)
    {
        // The case is captured by reference, which holds because the cases outlive the loop and
        // the fixture clears the hook afterwards.
        TFormImportMidiFile::ShiftStateHook = [&c]() { return c.Shift; };
        TrecFormInfo_ImportMidiFile info;
        // Channels 1, 2 and 10 have notes, so two lines start ticked and the drums do not.
        info.ChannelNoteCountArray = {4, 5, 0, 0, 0, 0, 0, 0, 0, 6};
        // Registered before the dialog is executed, because that call returns only once the dialog
        // has been closed from in here.
        WhenShown<TFormImportMidiFile>([&c](TFormImportMidiFile& AForm) {
            AForm.clbChannels->item(0)->setCheckState(Qt::Unchecked);
            if (c.Key == 0)
            {
                AForm.btnOK->click();
                return;
            }
            // The key event is made by hand and delivered to the form at once, so the test does
            // not depend on which control has the focus.
            QKeyEvent press(QEvent::KeyPress, c.Key, Qt::NoModifier);
            QApplication::sendEvent(&AForm, &press);
        });
        EXPECT_EQ(ExecuteImportMidiFile(info, nullptr), c.bResult) << c.Name;
        EXPECT_EQ(info.OptionsForGetABCText.chs, c.Channels) << c.Name;
    }
}
