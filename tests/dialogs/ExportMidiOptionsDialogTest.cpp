// The options dialog before a MIDI export: its opening state, what each radio button and box
// sets and enables, the detailed setup on a copy, the help text and the programs' links.

#include "dialogs/TFormSetupMakeBufferOptionsBeforeExportMidi.h"
#include "dialogs/TZvk5FormPlayOptions.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TZvkByteImage.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkWebAddresses.h"

#include "tests/support/PlaybackEngineScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& AText, std::ostream* os)
{
    *os << AText.toStdString();
}

namespace
{

QByteArray Bytes(const TrecZvk5MakeBufferOptions& AOptions)
{
    TZvkByteImage Image(TrecZvk5MakeBufferOptions::StoredSize);
    AOptions.WriteTo(Image, 0);
    return Image.Data();
}

TrecZvk5MakeBufferOptions ForScore(bool bRepeat, bool bLyric, bool bUtf8)
{
    TrecZvk5MakeBufferOptions o;
    o.SetToDefault_ForScore(bRepeat, bLyric, bUtf8);
    return o;
}

TrecZvk5MakeBufferOptions ForXStudio(bool bSingName, bool bGrace)
{
    TrecZvk5MakeBufferOptions o;
    o.SetToDefault_ForXStudio(bSingName, bGrace);
    return o;
}

// Playback options that no preset gives, so a choice that keeps them shows.
TrecZvk5MakeBufferOptions OddPlaybackOptions()
{
    TrecZvk5MakeBufferOptions o;
    o.SetToDefault();
    o.bWithRepeat = false;
    o.VelocityForMelody = 77;
    return o;
}

class ExportMidiOptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        ApplicationOptions_Current().MakeBufferOptions = OddPlaybackOptions();
        LastExportMidiOptions().InitializeToInvalid();
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        TQXMyUtilsWindows::UrlOpenerHook = nullptr;
        LastExportMidiOptions().InitializeToInvalid();
        SetProgramFolder(QString());
    }

    // The record the export command prepares: defaults, the playback options and a choice.
    static TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi Prepared(int AChoice = emcNoChange)
    {
        TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi Info;
        Info.SetToDefault();
        Info.Choice = AChoice;
        Info.Options = ApplicationOptions_Current().MakeBufferOptions;
        return Info;
    }

    // The five boxes and the detail button, enabled or not, in their order in the dialog.
    static QList<bool> EnabledStates(const TFormSetupMakeBufferOptionsBeforeExportMidi& AForm)
    {
        return {AForm.cbForScore_WithRepeat->isEnabled(),          AForm.cbForScore_WithLyric->isEnabled(),
                AForm.cbForScore_Utf8->isEnabled(),                AForm.cbForXStudio1_WithZhuangShiYin->isEnabled(),
                AForm.cbForXStudio2_WithZhuangShiYin->isEnabled(), AForm.btnDetailSetup->isEnabled()};
    }

    TPlaybackEngineScope FEngine{false};
    QTemporaryDir FDir;
    QStringList Messages;
};

TEST_F(ExportMidiOptionsDialogTest, OpensOnThePlaybackOptionsWithTheBoxesCheckedAndDisabled)
{
    ApplicationOptions_Current().MakeBufferOptions = OddPlaybackOptions();
    TFormSetupMakeBufferOptionsBeforeExportMidi Form;
    Form.SetHMIFromInfo(Prepared());
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("设置导出midi参数"));
    EXPECT_TRUE(Form.rbNoChange->isChecked());
    EXPECT_EQ(Form.Choice(), emcNoChange);
    for (QCheckBox* c : {Form.cbForScore_WithRepeat, Form.cbForScore_WithLyric, Form.cbForScore_Utf8,
                         Form.cbForXStudio1_WithZhuangShiYin, Form.cbForXStudio2_WithZhuangShiYin})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(EnabledStates(Form), QList<bool>(6, false));
    EXPECT_EQ(Bytes(Form.Options()), Bytes(OddPlaybackOptions()));
}

// Each radio button sets its options and enables only its own boxes (the detail button only
// for the custom choice, which keeps whatever the options were).
TEST_F(ExportMidiOptionsDialogTest, EachRadioButtonSetsItsOptionsAndEnablesOnlyItsBoxes)
{
    TrecZvk5MakeBufferOptions ForPlay;
    ForPlay.SetToDefault_ForPlay();
    struct Case
    {
        const char* Name;
        QRadioButton* TFormSetupMakeBufferOptionsBeforeExportMidi::* Button;
        int Choice;
        QList<bool> Enabled;
        TrecZvk5MakeBufferOptions Options;
    };
    const Case cases[] = {
        {"for score", &TFormSetupMakeBufferOptionsBeforeExportMidi::rbForScore, emcForScore,
         {true, true, true, false, false, false}, ForScore(true, true, true)},
        {"no change", &TFormSetupMakeBufferOptionsBeforeExportMidi::rbNoChange, emcNoChange,
         {false, false, false, false, false, false}, OddPlaybackOptions()},
        {"for play", &TFormSetupMakeBufferOptionsBeforeExportMidi::rbForPlay, emcForPlay,
         {false, false, false, false, false, false}, ForPlay},
        {"singing with lyrics", &TFormSetupMakeBufferOptionsBeforeExportMidi::rbForXStudio1, emcForXStudio1,
         {false, false, false, true, false, false}, ForXStudio(false, true)},
        {"custom keeps the last", &TFormSetupMakeBufferOptionsBeforeExportMidi::rbCustom, emcCustom,
         {false, false, false, false, false, true}, ForXStudio(false, true)},
        {"singing the names", &TFormSetupMakeBufferOptionsBeforeExportMidi::rbForXStudio2, emcForXStudio2,
         {false, false, false, false, true, false}, ForXStudio(true, true)},
        // No export yet in this run: the playback options.
        {"last export's", &TFormSetupMakeBufferOptionsBeforeExportMidi::rbUseLastParams, emcNoChange,
         {false, false, false, false, false, false}, OddPlaybackOptions()},
    };
    TFormSetupMakeBufferOptionsBeforeExportMidi Form;
    Form.SetHMIFromInfo(Prepared());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        (Form.*c.Button)->click();
        EXPECT_EQ(Form.Choice(), c.Choice);
        EXPECT_EQ(EnabledStates(Form), c.Enabled);
        EXPECT_EQ(Bytes(Form.Options()), Bytes(c.Options));
        TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi Read;
        Form.GetInfoFromHMI(Read);
        EXPECT_EQ(Read.Choice, c.Choice);
        EXPECT_EQ(Bytes(Read.Options), Bytes(c.Options));
    }
}

// A box of the chosen preset makes it again with its new state; a box of another preset
// cannot be clicked.
TEST_F(ExportMidiOptionsDialogTest, BoxesRemakeTheirPresetOnlyWhileItIsChosen)
{
    TFormSetupMakeBufferOptionsBeforeExportMidi Form;
    Form.SetHMIFromInfo(Prepared());
    Form.rbForScore->click();
    Form.cbForScore_WithLyric->click();
    EXPECT_EQ(Bytes(Form.Options()), Bytes(ForScore(true, false, true)));
    Form.cbForScore_Utf8->click();
    Form.cbForScore_WithRepeat->click();
    EXPECT_EQ(Bytes(Form.Options()), Bytes(ForScore(false, false, false)));
    // Disabled now: the click changes neither the box nor the options.
    Form.cbForXStudio1_WithZhuangShiYin->click();
    EXPECT_TRUE(Form.cbForXStudio1_WithZhuangShiYin->isChecked());
    EXPECT_EQ(Bytes(Form.Options()), Bytes(ForScore(false, false, false)));

    Form.rbForXStudio1->click();
    Form.cbForXStudio1_WithZhuangShiYin->click();
    EXPECT_EQ(Bytes(Form.Options()), Bytes(ForXStudio(false, false)));
    Form.cbForScore_WithLyric->click();
    EXPECT_FALSE(Form.cbForScore_WithLyric->isChecked());
    EXPECT_EQ(Bytes(Form.Options()), Bytes(ForXStudio(false, false)));
    Form.rbForXStudio2->click();
    EXPECT_EQ(Bytes(Form.Options()), Bytes(ForXStudio(true, true)));
}

// Opened on the singing-synthesis choice, the dialog is as a click on it leaves it.
TEST_F(ExportMidiOptionsDialogTest, OpensOnAGivenChoiceAsItsClickGives)
{
    TFormSetupMakeBufferOptionsBeforeExportMidi Form;
    Form.SetHMIFromInfo(Prepared(emcForXStudio1));
    EXPECT_TRUE(Form.rbForXStudio1->isChecked());
    EXPECT_EQ(EnabledStates(Form), (QList<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(Bytes(Form.Options()), Bytes(ForXStudio(false, true)));
}

// Run by its execute function, which fills the dialog without change events, the given choice
// still sets its options; OK at once gives them back.
TEST_F(ExportMidiOptionsDialogTest, ExecutedOnAGivenChoiceReturnsItsOptions)
{
    const struct
    {
        int Choice;
        TrecZvk5MakeBufferOptions Expected;
    } Cases[] = {
        {emcForScore, ForScore(true, true, true)},
        {emcForXStudio1, ForXStudio(false, true)},
        {emcCustom, OddPlaybackOptions()},
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Choice);
        bool bShown = false;
        QTimer::singleShot(0, [&bShown]() {
            auto* d = dynamic_cast<TFormSetupMakeBufferOptionsBeforeExportMidi*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            bShown = true;
            d->btnOK->click();
        });
        TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi Info = Prepared(c.Choice);
        EXPECT_TRUE(ExecuteSetupMakeBufferOptionsBeforeExportMidi(Info));
        EXPECT_TRUE(bShown);
        EXPECT_EQ(Info.Choice, c.Choice);
        EXPECT_EQ(Bytes(Info.Options), Bytes(c.Expected));
    }
}

// "详细设置…" edits a copy in the play options dialog: Cancel leaves the options, OK replaces
// them with the edited copy.
TEST_F(ExportMidiOptionsDialogTest, DetailSetupReplacesTheOptionsOnlyOnOK)
{
    TFormSetupMakeBufferOptionsBeforeExportMidi Form;
    Form.SetHMIFromInfo(Prepared());
    Form.rbForScore->click();
    Form.rbCustom->click();
    for (const bool bAccept : {false, true})
    {
        SCOPED_TRACE(bAccept ? "OK" : "Cancel");
        bool bSeen = false;
        QTimer::singleShot(0, [&bSeen, bAccept]() {
            auto* d = dynamic_cast<TZvk5FormPlayOptions*>(QApplication::activeModalWidget());
            if (!d)
                return;
            bSeen = true;
            EXPECT_EQ(Bytes(d->FOptions), Bytes(ForScore(true, true, true))) << "the dialog shows the options";
            d->FOptions.VelocityForAccomp = 33;
            d->FOptions.bWithSlur = false;
            if (bAccept)
                d->accept();
            else
                d->reject();
        });
        Form.btnDetailSetup->click();
        EXPECT_TRUE(bSeen);
        TrecZvk5MakeBufferOptions Expected = ForScore(true, true, true);
        if (bAccept)
        {
            Expected.VelocityForAccomp = 33;
            Expected.bWithSlur = false;
        }
        EXPECT_EQ(Bytes(Form.Options()), Bytes(Expected));
        EXPECT_EQ(Form.Choice(), emcCustom);
    }
}

// OK keeps the options as the last export's, which the next dialog offers; Cancel keeps nothing.
TEST_F(ExportMidiOptionsDialogTest, OkKeepsTheOptionsForTheNextDialog)
{
    for (const bool bAccept : {false, true})
    {
        SCOPED_TRACE(bAccept ? "OK" : "Cancel");
        QTimer::singleShot(0, [bAccept]() {
            auto* d = dynamic_cast<TFormSetupMakeBufferOptionsBeforeExportMidi*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->rbForScore->click();
            d->cbForScore_Utf8->click();
            (bAccept ? d->btnOK : d->btnCancel)->click();
        });
        TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi Info = Prepared();
        EXPECT_EQ(ExecuteSetupMakeBufferOptionsBeforeExportMidi(Info), bAccept);
        EXPECT_EQ(Info.Choice, bAccept ? emcForScore : emcNoChange);
        EXPECT_EQ(Bytes(Info.Options), Bytes(bAccept ? ForScore(true, true, false) : OddPlaybackOptions()));
        EXPECT_EQ(LastExportMidiOptions().IsInvalid(), !bAccept);
    }
    TFormSetupMakeBufferOptionsBeforeExportMidi Form;
    Form.SetHMIFromInfo(Prepared());
    Form.rbUseLastParams->click();
    EXPECT_EQ(Bytes(Form.Options()), Bytes(ForScore(true, true, false)));
}

TEST_F(ExportMidiOptionsDialogTest, HelpShowsTheEncodingAdvice)
{
    TFormSetupMakeBufferOptionsBeforeExportMidi Form;
    Form.SetHMIFromInfo(Prepared());
    Form.btnHelp->click();
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "导出的midi文件当中的文字，默认使用utf8编码。\r\n\r\n如果在其他软件当中导入后发现是乱码，可以这样：\r\n"
                            "选择自定义参数，详细设置，设置文本，去掉“utf8”的勾选。\r\n\r\n西贝柳斯、MuseScore等多数软件均使用utf8。\r\n"
                            "而Cakewalk、CuteMidi等老牌软件，通常不使用utf8。")});
}

// The links come from the web-address settings: an empty address shows no link, and a link
// opens its address only through the program's URL visit (http and https alone).
TEST_F(ExportMidiOptionsDialogTest, LinksShowTheSetAddressesOnly)
{
    QFile ini(WebAddresses_FileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("SingingSynthesis1 = https://one.example/sing\nSingingSynthesis3=file:///etc/passwd\n");
    ini.close();
    QList<QUrl> Opened;
    TQXMyUtilsWindows::UrlOpenerHook = [&Opened](const QUrl& AUrl) {
        Opened << AUrl;
        return true;
    };
    TFormSetupMakeBufferOptionsBeforeExportMidi Form;
    Form.SetHMIFromInfo(Prepared());
    EXPECT_EQ(Form.gbRemark->title(), QStringLiteral("常见的AI歌声合成软件及其官网："));
    EXPECT_TRUE(Form.lblLinks[0]->isVisibleTo(&Form));
    EXPECT_FALSE(Form.lblLinks[1]->isVisibleTo(&Form));
    EXPECT_TRUE(Form.lblLinks[2]->isVisibleTo(&Form));
    EXPECT_TRUE(Form.lblLinks[0]->text().contains(QStringLiteral("https://one.example/sing")));
    emit Form.lblLinks[0]->linkActivated(QStringLiteral("https://one.example/sing"));
    emit Form.lblLinks[2]->linkActivated(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(Opened, QList<QUrl>{QUrl(QStringLiteral("https://one.example/sing"))});
}

} // namespace
