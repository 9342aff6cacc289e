#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include "foundation/TQXMyUtilsWindows.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

const char* const cRowNames[cZvk4TitleTextItemCount] = {"引语", "曲名", "副标题", "副标题2",
                                                         "调号拍号", "词曲作者", "速度表情"};

} // namespace

TZvk4FormEditTitleBlock::TZvk4FormEditTitleBlock(QWidget* AParent, bool bForPageSymbol, int AInitItem)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(bForPageSymbol ? QStringLiteral("设置标题(页面符号)") : QStringLiteral("设置标题"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("条目"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("文字"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("垂直位置"), this), 0, 2);
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        grid->addWidget(new QLabel(QString::fromUtf8(cRowNames[i]) + QStringLiteral("："), this), i + 1, 0);
        FTexts[i] = new QLineEdit(this);
        FTexts[i]->setMaxLength(300);
        FTexts[i]->setMinimumWidth(320);
        grid->addWidget(FTexts[i], i + 1, 1);
        FLinePos[i] = new QDoubleSpinBox(this);
        FLinePos[i]->setRange(-1000.0, 1000.0);
        FLinePos[i]->setDecimals(1);
        grid->addWidget(FLinePos[i], i + 1, 2);
    }
    layout->addLayout(grid);

    auto* buttons = MakeOkCancelButtons(this);
    SetRemoveButton(buttons->addButton(QStringLiteral("删除"), QDialogButtonBox::DestructiveRole));
    layout->addWidget(buttons);

    const int focus = AInitItem >= 0 && AInitItem < cZvk4TitleTextItemCount ? AInitItem : int(tbitTitle);
    FTexts[focus]->setFocus();
}

void TZvk4FormEditTitleBlock::SetHMIFromInfo(const TrecZvk4FormInfo_EditTitleBlock& AInfo)
{
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        FTexts[i]->setText(AInfo.Value.GetText(TZvk4SectionTitleItemType(i)));
        FLinePos[i]->setValue(AInfo.Value.LinePosArray[size_t(i)]);
    }
}

bool TZvk4FormEditTitleBlock::Check()
{
    for (const QLineEdit* edit : FTexts)
        for (const QChar c : edit->text())
            if (c.unicode() > 32)
                return true;
    if (TQXMyUtilsWindows::MessageHook)
        TQXMyUtilsWindows::MessageHook(
            QStringLiteral("各条目不能全都是空白！\r\n\r\n如果不想要这个标题，可以点击删除按钮，或者取消。"));
    return false;
}

void TZvk4FormEditTitleBlock::GetInfoFromHMI(TrecZvk4FormInfo_EditTitleBlock& AInfo) const
{
    AInfo.EditType = EditType();
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        AInfo.Value.SetText(TZvk4SectionTitleItemType(i), FTexts[i]->text());
        AInfo.Value.LinePosArray[size_t(i)] = float(FLinePos[i]->value());
    }
}

bool ExecuteEditTitleBlock(TrecZvk4FormInfo_EditTitleBlock& AInfo, bool& bFontSizeAdjusted, bool bForPageSymbol,
                           int AInitItem, QWidget* AParent)
{
    bFontSizeAdjusted = false;
    return ExecuteModalForm<TZvk4FormEditTitleBlock>(AInfo, AParent, nullptr, bForPageSymbol, AInitItem);
}
