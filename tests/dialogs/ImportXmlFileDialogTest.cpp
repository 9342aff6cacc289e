// The MusicXML import dialog: its record's part counts, what it shows and returns, the
// recognition mode's enabling, and Shift on OK.

#include "dialogs/TFormImportXmlFile.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "tests/support/ShownDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace
{

// At the end of a part's name this makes the part count as two staves. At the front it does not:
// the "[stave] Piano" row below expects one plain part.
const QString cStave = QStringLiteral("[stave]");

// AEnabled overwrites only the leading flags, and the rest keep what a new record holds. Writing
// by index relies on the new record already having its flag list filled, so AEnabled must not be
// longer than that list.
TrecFormInfo_ImportXmlFile Info(const QStringList& ANames, const QList<bool>& AEnabled = {})
{
    TrecFormInfo_ImportXmlFile info;
    info.XmlFileName = QStringLiteral("/x/song.musicxml");
    info.XmlText = QStringLiteral("<score-partwise>\r\n</score-partwise>");
    info.PartNameArray = ANames;
    for (int i = 0; i < AEnabled.size(); ++i)
        info.Options.PartEnabledArray[i] = AEnabled[i];
    return info;
}

// The event goes straight to AWidget, whatever has the focus, and is handled before the call
// returns. That is why the event can live on the stack.
void Press(QWidget* AWidget, int AKey)
{
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &press);
}

class ImportXmlFileDialogTest : public ::testing::Test
{
protected:
    // The hook is static and outlives the test, while the lambda stored by the last test refers to
    // a local case table. Left set, it would read a dead object when a later dialog asks for the
    // Shift state.
    void TearDown() override { TFormImportXmlFile::ShiftStateHook = nullptr; }
};

} // namespace

TEST_F(ImportXmlFileDialogTest, DefaultsAndPartCounts)
{
    // The fields start away from their defaults, so SetToDefault has to change each one for the
    // checks to pass.
    TrecFormInfo_ImportXmlFile info = Info({QStringLiteral("A")}, {false});
    info.Options.StaveRecognizeMode = srmVoice;
    info.Options.bInsertRestIfExistsDurationGap = false;
    info.SetToDefault();
    EXPECT_TRUE(info.XmlFileName.isEmpty());
    EXPECT_TRUE(info.XmlText.isEmpty());
    EXPECT_TRUE(info.PartNameArray.isEmpty());
    EXPECT_EQ(info.Options.PartEnabledArray, QList<bool>(99, true));
    EXPECT_EQ(info.Options.StaveRecognizeMode, srmAuto);
    EXPECT_TRUE(info.Options.bInsertRestIfExistsDurationGap);

    struct TCase
    {
        QStringList Names;
        QList<bool> Enabled;
        bool bExistsStave;
        bool bMultiParts;
    };
    // The staves of the enabled parts are added up and more than one makes a multi-part score. "S"
    // with "Piano[stave]" gives 1 + 0 = 1 under {true, false} but 0 + 2 = 2 under {false, true}.
    // An empty flag list leaves the parts enabled.
    const TCase cases[] = {
        {{QStringLiteral("Violin")}, {}, false, false},
        // A part with two staves counts two.
        {{QStringLiteral("Piano") + cStave}, {}, true, true},
        {{QStringLiteral("S"), QStringLiteral("A")}, {}, false, true},
        {{QStringLiteral("S"), QStringLiteral("A")}, {true, false}, false, false},
        // Only enabled parts count, the staves of a disabled one too.
        {{QStringLiteral("S"), QStringLiteral("Piano") + cStave}, {true, false}, false, false},
        {{QStringLiteral("S"), QStringLiteral("Piano") + cStave}, {false, true}, true, true},
        {{QStringLiteral("[stave] Piano")}, {}, false, false},
        {{}, {}, false, false},
    };
    for (const TCase& c : cases)
    {
        const TrecFormInfo_ImportXmlFile i = Info(c.Names, c.Enabled);
        EXPECT_EQ(i.ExistsStave(), c.bExistsStave) << c.Names.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(i.IsMultiParts(), c.bMultiParts) << c.Names.join(QLatin1Char(',')).toStdString();
    }

    // There is one name but the flags are mixed, so the two calls show that the whole list of 99
    // is set and not just the entries that have a name.
    TrecFormInfo_ImportXmlFile all = Info({QStringLiteral("S")}, {false, false, true});
    all.PartEnabledArray_SetAll(true);
    EXPECT_EQ(all.Options.PartEnabledArray, QList<bool>(99, true));
    all.PartEnabledArray_SetAll(false);
    EXPECT_EQ(all.Options.PartEnabledArray, QList<bool>(99, false));
}

TEST_F(ImportXmlFileDialogTest, ShowsTheRecordAndReadsItBack)
{
    TFormImportXmlFile form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("导入MusicXml文件"));
    EXPECT_EQ(form.gbOptions->title(), QStringLiteral("选项"));
    EXPECT_EQ(form.rdgStaveRecognizeModeBox->title(), QStringLiteral("多声部Stave识别模式"));
    // The size is asserted because button(i) gives null for an unknown id and the loop below
    // dereferences it.
    ASSERT_EQ(form.rdgStaveRecognizeMode->buttons().size(), 4);
    const QStringList modes{QStringLiteral("Auto"), QStringLiteral("Staff"), QStringLiteral("Voice"),
                            QStringLiteral("Backup")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.rdgStaveRecognizeMode->button(i)->text(), modes[i]);
    EXPECT_EQ(form.cbInsertRestIfExistsDurationGap->text(), QStringLiteral("插入休止"));
    EXPECT_EQ(form.gbChannelInfo->title(), QStringLiteral("要导入的声部"));
    EXPECT_EQ(form.gbXmlText->title(), QStringLiteral("Xml内容"));
    EXPECT_EQ(form.btnOK->text(), QStringLiteral("确定"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("取消"));

    // The record's mode is not shown: the dialog opens on "Auto".
    TrecFormInfo_ImportXmlFile info = Info({QStringLiteral("S"), QStringLiteral("Piano") + cStave}, {true, false});
    info.Options.StaveRecognizeMode = srmBackup;
    info.Options.bInsertRestIfExistsDurationGap = false;
    form.SetHMIFromInfo(info);
    EXPECT_EQ(form.rdgStaveRecognizeMode->checkedId(), 0);
    EXPECT_EQ(form.ledXmlFile->text(), info.XmlFileName);
    // The text went in with CRLF. QPlainTextEdit keeps lines as blocks and joins them with a bare
    // LF when read back.
    EXPECT_EQ(form.memXmlText->toPlainText(), QStringLiteral("<score-partwise>\n</score-partwise>"));
    // Asserted, not expected, since item(1) would be null on a shorter list.
    ASSERT_EQ(form.clbParts->count(), 2);
    EXPECT_EQ(form.clbParts->item(1)->text(), QStringLiteral("Piano[stave]"));
    EXPECT_EQ(form.clbParts->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.clbParts->item(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(form.cbInsertRestIfExistsDurationGap->isChecked());

    // Each control is now turned away from what the record set, so the values read back can only
    // come from the controls. Button 2 is "Voice", which must return as srmVoice.
    form.rdgStaveRecognizeMode->button(2)->setChecked(true);
    form.cbInsertRestIfExistsDurationGap->setChecked(true);
    form.clbParts->item(0)->setCheckState(Qt::Unchecked);
    form.clbParts->item(1)->setCheckState(Qt::Checked);
    TrecFormInfo_ImportXmlFile out = Info({QStringLiteral("other")});
    form.GetInfoFromHMI(out);
    EXPECT_EQ(out.XmlFileName, info.XmlFileName);
    EXPECT_EQ(out.PartNameArray, info.PartNameArray);
    EXPECT_EQ(out.Options.StaveRecognizeMode, srmVoice);
    EXPECT_TRUE(out.Options.bInsertRestIfExistsDurationGap);
    EXPECT_FALSE(out.Options.PartEnabledArray[0]);
    EXPECT_TRUE(out.Options.PartEnabledArray[1]);
    // Parts beyond the list stay enabled.
    EXPECT_TRUE(out.Options.PartEnabledArray[2]);
    // 98 is the last of the 99 flags. Together with index 2, the first one past the two listed
    // parts, it checks both ends of the tail.
    EXPECT_TRUE(out.Options.PartEnabledArray[98]);
}

TEST_F(ImportXmlFileDialogTest, ModeIsEnabledOnlyWhileATickedPartHasTwoStaves)
{
    TFormImportXmlFile form;
    form.SetHMIFromInfo(Info({QStringLiteral("Violin")}));
    EXPECT_FALSE(form.rdgStaveRecognizeModeBox->isEnabled());

    // The same form is loaded again, so the enabling must be worked out anew on every load and not
    // only when the form is built.
    form.SetHMIFromInfo(Info({QStringLiteral("S"), QStringLiteral("Piano") + cStave}));
    EXPECT_TRUE(form.rdgStaveRecognizeModeBox->isEnabled());
    // Ticking follows the check marks at once.
    form.clbParts->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(form.rdgStaveRecognizeModeBox->isEnabled());
    form.clbParts->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form.rdgStaveRecognizeModeBox->isEnabled());

    // Here the two-stave part arrives unticked. The box was enabled just before, so loading has to
    // switch it off without any click.
    form.SetHMIFromInfo(Info({QStringLiteral("S"), QStringLiteral("Piano") + cStave}, {true, false}));
    EXPECT_FALSE(form.rdgStaveRecognizeModeBox->isEnabled());
}

TEST_F(ImportXmlFileDialogTest, ExecuteTakesOkCancelAndShiftAlone)
{
    using W = TQXMyUtilsWindows;
    struct TCase
    {
        const char* Name;
        int Key;  // 0: the OK button is clicked
        unsigned Shift;
        bool bResult;
        QList<bool> Enabled;  // the first three parts afterwards
    };
    // Each row starts from {true, false} and unticks the first part. OK therefore gives {false,
    // false}, with the third flag still true because it lies past the list. Escape must keep the
    // original {true, false}, even with Shift held.
    const TCase cases[] = {
        {"ok", 0, 0, true, {false, false, true}},
        {"enter", Qt::Key_Return, 0, true, {false, false, true}},
        // Shift alone enables every part whatever the ticks say.
        {"shift", 0, W::ssShift, true, {true, true, true}},
        {"shift-ctrl", 0, W::ssShift | W::ssCtrl, true, {false, false, true}},
        {"escape", Qt::Key_Escape, W::ssShift, false, {true, false, true}},
    };
    for (const TCase& c : cases)
    {
        // Capturing c by reference is sound because it refers to an element of the table, which
        // lives until the test ends. The next round replaces the hook.
        TFormImportXmlFile::ShiftStateHook = [&c]() { return c.Shift; };
        TrecFormInfo_ImportXmlFile info = Info({QStringLiteral("S"), QStringLiteral("A")}, {true, false});
        // The action has to be registered first, because ExecuteImportXmlFile returns only when
        // the dialog has been closed, and this action is what closes it.
        WhenShown<TFormImportXmlFile>([&c](TFormImportXmlFile& AForm) {
            AForm.clbParts->item(0)->setCheckState(Qt::Unchecked);
            if (c.Key == 0)
                AForm.btnOK->click();
            else
                Press(&AForm, c.Key);
        });
        EXPECT_EQ(ExecuteImportXmlFile(info), c.bResult) << c.Name;
        EXPECT_EQ(info.Options.PartEnabledArray.mid(0, 3), c.Enabled) << c.Name;
    }
}
