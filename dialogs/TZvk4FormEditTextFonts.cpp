#include "dialogs/TZvk4FormEditTextFonts.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

namespace
{

struct TrecRow
{
    int Tab;
    TZvk4FontUsage Usage;
    const char* Name;
};

const char* const cTabNames[] = {"标题类", "歌词类", "标准文字类", "特殊文字类", "文本框类", "其他类"};

const TrecRow cRows[] = {
    {0, fuIntro, "引语"},          {0, fuTitle, "曲名"},
    {0, fuSubTitle, "副标题"},     {0, fuSubTitle2, "副标题2"},
    {0, fuWordsByAndMusicBy, "词曲作者"}, {0, fuKeyAndMeters, "调号拍号"},
    {0, fuExpression, "速度表情"}, {1, fuLyric, "歌词"},
    {1, fuLyricPrefix, "歌词前缀"}, {1, fuLyricVerseIndex, "歌词段号"},
    {1, fuLyricExtra1, "歌词附加1"}, {1, fuLyricExtra2, "歌词附加2"},
    {1, fuLyricChenCi, "歌词衬词"}, {2, fuText, "标准文字"},
    {3, fuAttachText1, "特殊文字1"}, {3, fuAttachText2, "特殊文字2"},
    {3, fuAttachText3, "特殊文字3"}, {3, fuAttachText4, "特殊文字4"},
    {4, fuMemo1, "文本框1"},       {4, fuMemo2, "文本框2"},
    {4, fuMemo3, "文本框3"},       {4, fuMemo4, "文本框4"},
    {5, fuDefault, "缺省"},        {5, fuDrumPitch, "锣鼓经"},
    {5, fuAuxInfo, "辅助信息"},    {5, fuFangZiText, "房子"},
    {5, fuPartName, "声部名称"},   {5, fuWaterMark, "水印"},
    {5, fuPageNumber, "页码"},
};

} // namespace

TZvk4FormEditTextFonts::TZvk4FormEditTextFonts(const TrecZvk4FormInfo_EditTextFonts& AInfo, QWidget* AParent)
    : QDialog(AParent), FInfo(AInfo)
{
    setWindowTitle(QStringLiteral("设置文本字体"));
    auto* layout = new QVBoxLayout(this);
    FTabs = new QTabWidget(this);
    for (int t = 0; t < int(std::size(cTabNames)); ++t)
    {
        auto* page = new QWidget(FTabs);
        auto* grid = new QGridLayout(page);
        grid->addWidget(new QLabel(QStringLiteral("字体"), page), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("大小(mm)"), page), 0, 2);
        int row = 1;
        for (const TrecRow& r : cRows)
        {
            if (r.Tab != t)
                continue;
            const TrecZvk4FontInfo& font = AInfo.Value[r.Usage];
            grid->addWidget(new QLabel(QString::fromUtf8(r.Name), page), row, 0);
            FFamilies[r.Usage] = new QLineEdit(font.FamilyName, page);
            grid->addWidget(FFamilies[r.Usage], row, 1);
            FSizes[r.Usage] = new QDoubleSpinBox(page);
            FSizes[r.Usage]->setRange(0.1, 100.0);
            FSizes[r.Usage]->setDecimals(3);
            FSizes[r.Usage]->setSingleStep(0.1);
            FSizes[r.Usage]->setValue(font.Size);
            grid->addWidget(FSizes[r.Usage], row, 2);
            ++row;
        }
        grid->setRowStretch(row, 1);
        FTabs->addTab(page, QString::fromUtf8(cTabNames[t]));
    }
    if (AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < FTabs->count())
        FTabs->setCurrentIndex(AInfo.InitPageIndex);
    layout->addWidget(FTabs);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TrecZvk4FormInfo_EditTextFonts TZvk4FormEditTextFonts::Info() const
{
    TrecZvk4FormInfo_EditTextFonts info = FInfo;
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
    {
        if (!FFamilies[i])
            continue;
        TrecZvk4FontInfo& font = info.Value.Value[size_t(i)];
        const QString family = FFamilies[i]->text().trimmed();
        if (!family.isEmpty())
            font.FamilyName = family;
        // Unchanged sizes keep their exact value.
        if (FSizes[i]->value() != FSizes[i]->valueFromText(FSizes[i]->textFromValue(font.Size)))
            font.Size = float(FSizes[i]->value());
    }
    return info;
}

bool ExecuteEditOptions_TextFonts(TrecZvk4FormInfo_EditTextFonts& AInfo, QWidget* AParent)
{
    TZvk4FormEditTextFonts form(AInfo, AParent);
    if (form.exec() != QDialog::Accepted)
        return false;
    AInfo = form.Info();
    return true;
}
