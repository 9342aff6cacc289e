#include "dialogs/TZvk4FormEditTextFonts.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include "foundation/ZvkFontUsageNames.h"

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
};

const char* const cTabNames[] = {"标题类", "歌词类", "标准文字类", "特殊文字类", "文本框类", "其他类"};

const TrecRow cRows[] = {
    {0, fuIntro},       {0, fuTitle},       {0, fuSubTitle},        {0, fuSubTitle2},
    {0, fuWordsByAndMusicBy}, {0, fuKeyAndMeters}, {0, fuExpression},
    {1, fuLyric},       {1, fuLyricPrefix}, {1, fuLyricVerseIndex}, {1, fuLyricExtra1},
    {1, fuLyricExtra2}, {1, fuLyricChenCi},
    {2, fuText},
    {3, fuAttachText1}, {3, fuAttachText2}, {3, fuAttachText3},     {3, fuAttachText4},
    {4, fuMemo1},       {4, fuMemo2},       {4, fuMemo3},           {4, fuMemo4},
    {5, fuDefault},     {5, fuDrumPitch},   {5, fuAuxInfo},         {5, fuFangZiText},
    {5, fuPartName},    {5, fuWaterMark},   {5, fuPageNumber},
};

} // namespace

TZvk4FormEditTextFonts::TZvk4FormEditTextFonts(QWidget* AParent) : TZvk4ModalForm(AParent)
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
            grid->addWidget(new QLabel(FontUsage_DisplayNames()[r.Usage], page), row, 0);
            FFamilies[r.Usage] = new QLineEdit(page);
            grid->addWidget(FFamilies[r.Usage], row, 1);
            FSizes[r.Usage] = new QDoubleSpinBox(page);
            FSizes[r.Usage]->setRange(0.1, 100.0);
            FSizes[r.Usage]->setDecimals(3);
            FSizes[r.Usage]->setSingleStep(0.1);
            grid->addWidget(FSizes[r.Usage], row, 2);
            ++row;
        }
        grid->setRowStretch(row, 1);
        FTabs->addTab(page, QString::fromUtf8(cTabNames[t]));
    }
    layout->addWidget(FTabs);

    auto* buttons = MakeOkCancelButtons(this);
    layout->addWidget(buttons);
}

void TZvk4FormEditTextFonts::SetHMIFromInfo(const TrecZvk4FormInfo_EditTextFonts& AInfo)
{
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
    {
        if (!FFamilies[i])
            continue;
        const TrecZvk4FontInfo& font = AInfo.Value.Value[size_t(i)];
        FFamilies[i]->setText(font.FamilyName);
        FSizes[i]->setValue(font.Size);
    }
    if (AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < FTabs->count())
        FTabs->setCurrentIndex(AInfo.InitPageIndex);
}

void TZvk4FormEditTextFonts::GetInfoFromHMI(TrecZvk4FormInfo_EditTextFonts& AInfo) const
{
    for (int i = 0; i < cZvk4FontUsageCount; ++i)
    {
        if (!FFamilies[i])
            continue;
        TrecZvk4FontInfo& font = AInfo.Value.Value[size_t(i)];
        const QString family = FFamilies[i]->text().trimmed();
        if (!family.isEmpty())
            font.FamilyName = family;
        // Unchanged sizes keep their exact value.
        if (FSizes[i]->value() != FSizes[i]->valueFromText(FSizes[i]->textFromValue(font.Size)))
            font.Size = float(FSizes[i]->value());
    }
}

bool ExecuteEditOptions_TextFonts(TrecZvk4FormInfo_EditTextFonts& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTextFonts>(AInfo, AParent);
}
