// The dialogs of the document settings: each gives back the record it was filled with, and
// their own checks and buttons.

#include "dialogs/TZvk4FormEditApplicationOptions.h"
#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "dialogs/TZvk4FormEditOptions_Accomp.h"
#include "dialogs/TZvk4FormEditOptions_FitFactor.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "dialogs/TZvk4FormSetupPaper.h"
#include "document/ZvkABCSectionOptions.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkFontUsageNames.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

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

void ClickOk(QDialog& AForm)
{
    AForm.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

class DocSettingsDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQXMyUtilsWindows::MessageHook = [this](const QString& AText) { Messages << AText; };
    }
    void TearDown() override { TQXMyUtilsWindows::MessageHook = nullptr; }

    QStringList Messages;
};

// Filled with values other than the defaults, every dialog reads them back unchanged.
TEST_F(DocSettingsDialogsTest, EachDialogGivesBackItsRecord)
{
    TrecZvk4DocOptionsParam_Paper paper;
    paper.Initialize(176, 250, 12.5f, 15, 18, 22);
    EXPECT_EQ(OptionText(soitPaper, [&](auto& I) { I.Param_Paper = TZvk4FormSetupPaper(paper).Info(); }),
              OptionText(soitPaper, [&](auto& I) { I.Param_Paper = paper; }));

    TrecZvk4FormInfo_EditNoteFonts digit;
    digit.Value.Face = dfOther3;
    digit.Value.Height = 3.25f;
    digit.Value.WHRatio = 0.7f;
    EXPECT_EQ(OptionText(soitDigit, [&](auto& I) { I.Param_Digit = TZvk4FormEditNoteFonts(digit).Info().Value; }),
              QStringLiteral("6, 3.250, 0.70"));

    TrecZvk4FormInfo_EditOptions_Accomp accomp;
    accomp.Value.NoteSubStyle = nssItalicZip;
    accomp.Value.bAccompMarkerBreakUnderline = true;
    EXPECT_EQ(OptionText(soitAccomp, [&](auto& I) { I.Param_Accomp = TZvk4FormEditOptions_Accomp(accomp).Info().Value; }),
              QStringLiteral("SubStyleItalicZip, True"));

    TrecZvk4FormInfo_EditOptions_FitFactor fit;
    fit.Value.MaxFactorForFitWidth = 1.25f;
    fit.Value.bFitWidthForLastLine = false;
    fit.Value.MaxFactorForFitHeight = 4.5f;
    fit.Value.bFitHeightForLastPage = false;
    EXPECT_EQ(OptionText(soitFitFactor,
                         [&](auto& I) { I.Param_FitFactor = TZvk4FormEditOptions_FitFactor(fit).Info().Value; }),
              QStringLiteral("1.25, False, 4.50, False"));

    TrecZvk4FormInfo_EditTextFonts fonts;
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
        fonts.Value.Value[size_t(i)].Initialize(QStringLiteral("Family%1").arg(i), 2.0f + 0.1f * float(i),
                                                FontStyleRegular);
    fonts.InitPageIndex = 3;
    const TZvk4FormEditTextFonts fontsForm(fonts);
    EXPECT_EQ(fontsForm.Tabs()->currentIndex(), 3);
    EXPECT_EQ(fontsForm.Tabs()->count(), 6);
    // Sizes the dialog did not change keep their exact value, even past its decimals.
    EXPECT_TRUE(fontsForm.Info().Value.Value == fonts.Value.Value);

    TrecZvk4ApplicationOptions options;
    options.General.bCompactUnderlineWidth = false;
    options.bUseGDIWhenCreateTextPath = true;
    options.Page.Color.HighlightedMode_SetGroupIndex(2);
    options.System.DefaultBraceStyle = absHuaKuoHao3_Hide;
    options.System.bEnablePartName = true;
    options.System.SetPartNameList(QStringLiteral("高\r\n低\r\n"));
    options.Play.AdvancedOptions.aRecord.Others.bAudioUseAAC = false;
    options.Play.AdvancedOptions.aRecord.Others.bVideoLossless = true;
    const TrecZvk4ApplicationOptions back = TZvk4FormEditApplicationOptions(options, 2).Info();
    EXPECT_EQ(back.ToBytes(), options.ToBytes());
}

TEST_F(DocSettingsDialogsTest, PaperPresetsAndTheOkCheck)
{
    TrecZvk4DocOptionsParam_Paper a4;
    TZvk4FormSetupPaper form(a4);
    auto* presets = form.findChild<QComboBox*>();
    ASSERT_NE(presets, nullptr);
    // The first entry is empty; then the schemes in the paper's order.
    ASSERT_EQ(presets->itemText(1), QStringLiteral("手机竖屏"));
    presets->setCurrentIndex(1);
    emit presets->activated(1);
    EXPECT_EQ(form.Info().Width, 100.0f);
    EXPECT_EQ(form.Info().Height, 178.0f);
    EXPECT_EQ(form.Info().MarginTop, 10.0f);

    // Margins that leave no layout width: the message, and the dialog stays open.
    const QList<QDoubleSpinBox*> spins = form.findChildren<QDoubleSpinBox*>();
    ASSERT_EQ(spins.size(), 6);
    spins[2]->setValue(60);
    spins[3]->setValue(60);
    ClickOk(form);
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("存在非法数值！")));
    spins[3]->setValue(10);
    ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(DocSettingsDialogsTest, TitleBlockCheckAndDelete)
{
    TrecZvk4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    {
        // A new title: nothing to delete, and all blank is refused.
        TZvk4FormEditTitleBlock form(info, false, -1);
        EXPECT_FALSE(Button(form, QStringLiteral("删除"))->isEnabled());
        ClickOk(form);
        EXPECT_NE(form.result(), QDialog::Accepted);
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages[0],
                  QStringLiteral("各条目不能全都是空白！\r\n\r\n如果不想要这个标题，可以点击删除按钮，或者取消。"));
        form.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).at(1)->setText(QStringLiteral("茉莉花"));
        ClickOk(form);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.Info().Value.GetText(tbitTitle), QStringLiteral("茉莉花"));
        EXPECT_EQ(form.Info().EditType, setAdd);
    }
    info.EditType = setChange;
    info.Value.SetText(tbitTitle, QStringLiteral("茉莉花"));
    TZvk4FormEditTitleBlock form(info, false, 6);
    Button(form, QStringLiteral("删除"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Info().EditType, setRemove);
}

// Each tab lists its usages under their shared display names, each beside that usage's own font.
TEST_F(DocSettingsDialogsTest, TextFontRowsAreNamedByUsage)
{
    TrecZvk4FormInfo_EditTextFonts fonts;
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
        fonts.Value.Value[size_t(i)].Initialize(QString::number(i), 3.0f, FontStyleRegular);
    const TZvk4FormEditTextFonts form(fonts);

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
        auto* grid = qobject_cast<QGridLayout*>(form.Tabs()->widget(t)->layout());
        ASSERT_NE(grid, nullptr);
        QStringList names;
        for (int row = 1; row < grid->rowCount(); ++row)
        {
            QLayoutItem* labelItem = grid->itemAtPosition(row, 0);
            QLayoutItem* familyItem = grid->itemAtPosition(row, 1);
            if (labelItem == nullptr || familyItem == nullptr)
                continue;
            const QString name = qobject_cast<QLabel*>(labelItem->widget())->text();
            const int usage = qobject_cast<QLineEdit*>(familyItem->widget())->text().toInt();
            EXPECT_EQ(name, FontUsage_DisplayNames()[usage]) << "usage " << usage;
            names << name;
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

} // namespace
