// The dialogs of the document settings: each gives back the record it was filled with, and
// their own checks and buttons.

#include "dialogs/TZvk4FormEditApplicationOptions.h"
#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "dialogs/TZvk4FormEditOptions_Accomp.h"
#include "dialogs/TZvk4FormEditOptions_Chord.h"
#include "dialogs/TZvk4FormEditOptions_FitFactor.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "dialogs/TZvk4FormSetupPaper.h"
#include "document/ZvkABCSectionOptions.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkFontUsageNames.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4HMICommon.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/PageImages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace
{

QString OptionText(TZvk4SectionOptionItemType AType, const std::function<void(TrecZvk4ABCParseInfo_OptionItem&)>& ASet)
{
    TrecZvk4ABCParseInfo_OptionItem item;
    item.Initialize(AType);
    ASet(item);
    return item.GetValuesText();
}

QPushButton* Button(QDialog& AForm, const QString& AText)
{
    for (QPushButton* b : AForm.findChildren<QPushButton*>())
        if (b->text() == AText)
            return b;
    return nullptr;
}

// The form filled from AInfo as the execute function fills it.
template <class TForm, class TInfo> void Fill(TForm& AForm, const TInfo& AInfo)
{
    TZvk4HMICommon::FillQuietly(&AForm, [&] {
        if constexpr (requires { AInfo.EditType; })
            AForm.SetEditType(AInfo.EditType);
        AForm.SetHMIFromInfo(AInfo);
    });
}

// The controls read back into AInto.
template <class TInfo, class TForm> TInfo Read(const TForm& AForm, TInfo AInto = {})
{
    AForm.GetInfoFromHMI(AInto);
    return AInto;
}

// Filled from AInfo and read back into AInto.
template <class TForm, class TInfo> TInfo RoundTrip(const TInfo& AInfo, TInfo AInto = {})
{
    TForm form;
    Fill(form, AInfo);
    return Read(form, AInto);
}

// Acts on the next modal dialog once it is shown.
void OnModal(const std::function<void(QDialog*)>& AAct)
{
    QTimer::singleShot(0, [AAct] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            AAct(d);
    });
}

class DocSettingsDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override
    {
        TQXMyUtilsWindows::MessageHook = nullptr;
        TZvk4DialogSeam::ClearAll();
    }

    QStringList Messages;
};

// Filled with values other than the defaults, every dialog reads them back unchanged.
TEST_F(DocSettingsDialogsTest, EachDialogGivesBackItsRecord)
{
    // The page set-up shows whole millimetres.
    TZvk4FormEditOptions_SetupPaper paper;
    paper.Value.Initialize(176, 250, 12, 15, 18, 22);
    EXPECT_EQ(OptionText(soitPaper, [&](auto& I) { I.Param_Paper = RoundTrip<TZvk4FormSetupPaper>(paper).Value; }),
              OptionText(soitPaper, [&](auto& I) { I.Param_Paper = paper.Value; }));

    TrecZvk4FormInfo_EditNoteFonts digit;
    digit.Value.Face = dfOther3;
    digit.Value.Height = 3.25f;
    digit.Value.WHRatio = 0.7f;
    EXPECT_EQ(OptionText(soitDigit, [&](auto& I) { I.Param_Digit = RoundTrip<TZvk4FormEditNoteFonts>(digit).Value; }),
              QStringLiteral("6, 3.250, 0.70"));

    TrecZvk4FormInfo_EditOptions_Accomp accomp;
    accomp.Value.NoteSubStyle = nssSmallSize;
    accomp.Value.bAccompMarkerBreakUnderline = true;
    EXPECT_EQ(OptionText(soitAccomp, [&](auto& I) { I.Param_Accomp = RoundTrip<TZvk4FormEditOptions_Accomp>(accomp).Value; }),
              QStringLiteral("SubStyleSmallSize, True"));

    TrecZvk4FormInfo_EditOptions_FitFactor fit;
    fit.Value.MaxFactorForFitWidth = 1.25f;
    fit.Value.bFitWidthForLastLine = false;
    fit.Value.MaxFactorForFitHeight = 4.5f;
    fit.Value.bFitHeightForLastPage = false;
    EXPECT_EQ(OptionText(soitFitFactor,
                         [&](auto& I) { I.Param_FitFactor = RoundTrip<TZvk4FormEditOptions_FitFactor>(fit).Value; }),
              QStringLiteral("1.25, False, 4.50, False"));

    TrecZvk4FormInfo_EditTextFonts fonts;
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
        fonts.Value.Value[size_t(i)].Initialize(QStringLiteral("Family%1").arg(i), 2.0f + 0.1f * float(i),
                                                FontStyleRegular);
    fonts.InitPageIndex = 3;
    TZvk4FormEditTextFonts fontsForm;
    Fill(fontsForm, fonts);
    EXPECT_EQ(fontsForm.Tabs()->currentIndex(), 3);
    // The page shown, not only the tab marked.
    EXPECT_EQ(fontsForm.Tabs()->currentWidget(), fontsForm.Tabs()->widget(3));
    EXPECT_EQ(fontsForm.Tabs()->count(), 6);
    // Sizes the dialog did not change keep their exact value, even past its decimals.
    EXPECT_TRUE(Read(fontsForm, fonts).Value.Value == fonts.Value.Value);

    // The program options keep what no tab shows: the part names, the brace style and the
    // recording flags.
    TrecZvk4ApplicationOptions options;
    const QString folder = QDir(QDir::tempPath()).absolutePath() + QLatin1Char('/');
    for (QString* path : {&options.FileLocationInfo.Path_Zvkabc, &options.FileLocationInfo.Path_Image,
                          &options.FileLocationInfo.Path_Pdf, &options.FileLocationInfo.Path_Word,
                          &options.FileLocationInfo.Path_Midi, &options.FileLocationInfo.Path_Mp3Mp4})
        *path = folder;
    options.General.bCompactUnderlineWidth = false;
    options.bUseGDIWhenCreateTextPath = true;
    options.Page.Color.HighlightedMode_SetGroupIndex(2);
    options.System.DefaultBraceStyle = absHuaKuoHao3_Hide;
    options.System.bEnablePartName = true;
    options.System.SetPartNameList(QStringLiteral("高\r\n低\r\n"));
    options.Play.AdvancedOptions.aRecord.Others.bAudioUseAAC = false;
    options.Play.AdvancedOptions.aRecord.Others.bVideoLossless = true;
    TZvk4FormEditApplicationOptions optionsForm(nullptr, 2);
    Fill(optionsForm, options);
    EXPECT_EQ(optionsForm.Tabs()->currentIndex(), 2);
    EXPECT_EQ(optionsForm.Tabs()->currentWidget(), optionsForm.Tabs()->widget(2));
    const TrecZvk4ApplicationOptions back = Read(optionsForm, TrecZvk4ApplicationOptions());
    EXPECT_EQ(back.ToBytes(), options.ToBytes());
}

TEST_F(DocSettingsDialogsTest, PaperPresetsAndTheOkCheck)
{
    TZvk4FormEditOptions_SetupPaper a4;
    a4.SetToDefault();
    TZvk4FormSetupPaper form;
    Fill(form, a4);
    const QList<QAction*> presets = form.pmFangAn->actions();
    ASSERT_FALSE(presets.isEmpty());
    ASSERT_EQ(presets[0]->text(), QStringLiteral("手机竖屏"));
    presets[0]->trigger();
    const TrecZvk4DocOptionsParam_Paper preset = Read<TZvk4FormEditOptions_SetupPaper>(form).Value;
    EXPECT_EQ(preset.Width, 100.0f);
    EXPECT_EQ(preset.Height, 178.0f);
    EXPECT_EQ(preset.MarginTop, 10.0f);

    // Margins that leave no layout width: the message, and the dialog stays open.
    form.ledMarginLeft->setText(QStringLiteral("60"));
    form.ledMarginRight->setText(QStringLiteral("60"));
    form.btnOK->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("存在非法数值！")));
    form.ledMarginRight->setText(QStringLiteral("10"));
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Each tab lists its usages under their shared display names, each beside that usage's own font.
TEST_F(DocSettingsDialogsTest, TextFontRowsAreNamedByUsage)
{
    TrecZvk4FormInfo_EditTextFonts fonts;
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
        fonts.Value.Value[size_t(i)].Initialize(QString::number(i), 3.0f, FontStyleRegular);
    TZvk4FormEditTextFonts form;
    Fill(form, fonts);

    const QStringList expected[] = {
        {"引语", "曲名", "副标题", "副标题2", "词曲作者", "调号拍号", "速度表情"},
        {"歌词", "歌词前缀", "歌词段号", "歌词附加1", "歌词附加2", "歌词衬词"},
        {"标准文字"},
        {"特殊文字1", "特殊文字2", "特殊文字3", "特殊文字4"},
        {"文本框1", "文本框2", "文本框3", "文本框4"},
        {"缺省", "锣鼓经", "辅助信息", "房子", "声部名称", "水印", "页码"},
    };
    ASSERT_EQ(form.Tabs()->count(), int(std::size(expected)));
    QList<int> shown;
    for (int t = 0; t < form.Tabs()->count(); ++t)
    {
        // The name labels of the page, top to bottom.
        QList<QLabel*> labels;
        for (QLabel* l : form.Tabs()->widget(t)->findChildren<QLabel*>())
            if (l->objectName().startsWith(QStringLiteral("lblName_")))
                labels << l;
        std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        QStringList names;
        for (QLabel* label : labels)
        {
            const int usage = label->objectName().mid(8).toInt();
            const QString name = label->text();
            EXPECT_EQ(name, FontUsage_DisplayNames()[usage] + QStringLiteral("：")) << "usage " << usage;
            // Beside it the usage's own font.
            auto* description = form.findChild<QLabel*>(QStringLiteral("lblDescription_%1").arg(usage));
            ASSERT_NE(description, nullptr);
            EXPECT_EQ(description->text(), QStringLiteral("%1, ").arg(usage)) << "usage " << usage;
            names << name.chopped(1);
            shown << usage;
        }
        EXPECT_EQ(names, expected[t]) << "tab " << t;
    }
    // Every usage but the music font, once.
    std::sort(shown.begin(), shown.end());
    QList<int> all;
    for (int u = fuDefault; u <= fuPageNumber; ++u)
        all << u;
    EXPECT_EQ(shown, all);
}

// A paper the layout cannot use keeps the shown dialog open on Enter with one message; Esc then
// leaves the caller's record as it was. An answer set for the dialog stands for it unshown.
TEST_F(DocSettingsDialogsTest, PaperDialogThroughItsExecuteFunction)
{
    TZvk4FormEditOptions_SetupPaper paper;
    paper.Value.Initialize(176, 250, 12.5f, 15, 18, 22);
    const QString before = OptionText(soitPaper, [&](auto& I) { I.Param_Paper = paper.Value; });
    bool bStayedOpen = false;
    OnModal([&](QDialog* d) {
        auto* form = dynamic_cast<TZvk4FormSetupPaper*>(d);
        ASSERT_NE(form, nullptr);
        // 100 + 100 mm of margins on a 176 mm paper.
        form->ledMarginLeft->setText(QStringLiteral("100"));
        form->ledMarginRight->setText(QStringLiteral("100"));
        QTest::keyClick(d, Qt::Key_Return);
        bStayedOpen = d->isVisible();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteSetupPaper(paper));
    EXPECT_TRUE(bStayedOpen);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("存在非法数值！")));
    EXPECT_EQ(OptionText(soitPaper, [&](auto& I) { I.Param_Paper = paper.Value; }), before);

    TZvk4FormEditOptions_SetupPaper answer;
    answer.Value.Initialize(100, 178, 10, 10, 10, 10);
    TZvk4DialogSeam::SetAnswer<TZvk4FormEditOptions_SetupPaper>(QStringLiteral("TZvk4FormSetupPaper"), answer, true);
    bool bShown = false;
    OnModal([&](QDialog* d) {
        bShown = true;
        d->reject();
    });
    EXPECT_TRUE(ExecuteSetupPaper(paper));
    EXPECT_FALSE(bShown);
    EXPECT_EQ(OptionText(soitPaper, [&](auto& I) { I.Param_Paper = paper.Value; }),
              OptionText(soitPaper, [&](auto& I) { I.Param_Paper = answer.Value; }));
    QApplication::processEvents();
}

// The chord sample is drawn once the dialog is filled and again for the defaults; OK gives back
// what the controls show.
TEST_F(DocSettingsDialogsTest, ChordDialogDrawsItsSampleAndRestoresDefaults)
{
    TrecZvk4FormInfo_EditOptions_Chord info;
    info.SetToDefault();
    info.Value.bEnableSamePitch = true;
    info.Value.NoteSpacing.SpacingCoef_GapMode = 1.5f;
    const TrecZvk4DocOptionsParam_Chord current = DocOptions_Current().Param_Chord;
    int inkShown = 0;
    int inkDefaults = 0;
    OnModal([&](QDialog* d) {
        auto* preview = d->findChild<TQXImageBox*>(QStringLiteral("imgPreview"));
        ASSERT_NE(preview, nullptr);
        inkShown = PageImages_NonWhitePixels(preview->Picture());
        d->findChild<QCheckBox*>(QStringLiteral("cbEnableSamePitch"))->setChecked(true);
        preview->Picture().fill(Qt::white);
        Button(*d, QStringLiteral("恢复缺省"))->click();
        inkDefaults = PageImages_NonWhitePixels(preview->Picture());
        QTest::keyClick(d, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditOptions_Chord(info, nullptr));
    EXPECT_GT(inkShown, 0);
    EXPECT_GT(inkDefaults, 0);
    TrecZvk4DocOptionsParam_Chord defaults;
    defaults.SetToDefault();
    EXPECT_EQ(info.Value.bUseCommonRightDuration, defaults.bUseCommonRightDuration);
    EXPECT_EQ(info.Value.bEnableSamePitch, defaults.bEnableSamePitch);
    EXPECT_EQ(info.Value.NoteSpacing.SpacingCoef_GapMode, defaults.NoteSpacing.SpacingCoef_GapMode);
    // The preview leaves the document's options as they were.
    EXPECT_EQ(DocOptions_Current().Param_Chord.bEnableSamePitch, current.bEnableSamePitch);
    EXPECT_EQ(DocOptions_Current().Param_Chord.NoteSpacing.SpacingCoef_GapMode,
              current.NoteSpacing.SpacingCoef_GapMode);
}

} // namespace
