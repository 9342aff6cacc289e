/*
 * Asks whether durations are to be doubled or halved and hands the answer back as one bool; no
 * notes are changed here. The two radio buttons hold the whole state: SetDecrease checks one,
 * Decrease reads it, and the inline SetHMIFromInfo and GetInfoFromHMI adapt this pair to
 * ExecuteModalForm. Each choice stands beside a drawn example of its effect.
 */
#include "dialogs/TZvk4FormZoomDuration.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// A short passage as written, doubled and halved.
QLabel* Illustration(const QString& AVoiceText, QWidget* AParent)
{
    QImage image(260, 60, QImage::Format_ARGB32_Premultiplied);
    DrawAttachBranchFromABCTextToImage_Fit(image, AVoiceText, QString(), nssNormal, false);
    auto* label = new QLabel(AParent);
    label->setPixmap(QPixmap::fromImage(image));
    return label;
}

} // namespace

TZvk4FormZoomDuration::TZvk4FormZoomDuration(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("调整时值"));
    auto* layout = new QVBoxLayout(this);

    // Row 0 shows the original passage and rows 1 and 2 the two results. All three must describe
    // the same notes: "1_" (half a beat) becomes "1" when doubled and "1__" when halved, while "3"
    // (one beat) becomes "3-" or "3_". The bar of 3 beats thus turns into 6 or 1.5.
    auto* choices = new QGridLayout();
    choices->addWidget(new QLabel(QStringLiteral("假设原谱是这样："), this), 0, 0);
    choices->addWidget(Illustration(QStringLiteral("| 1_ 2_ 3 5 |"), this), 0, 1);
    // Both radio buttons have the dialog as parent, which makes Qt treat them as mutually
    // exclusive. Giving one another parent would let both be checked.
    rbIncrease = new QRadioButton(QStringLiteral("扩大一倍，变成："), this);
    rbIncrease->setObjectName(QStringLiteral("rbIncrease"));
    choices->addWidget(rbIncrease, 1, 0);
    choices->addWidget(Illustration(QStringLiteral("| 1 2 3- 5- |"), this), 1, 1);
    rbDecrease = new QRadioButton(QStringLiteral("缩小一倍，变成："), this);
    rbDecrease->setObjectName(QStringLiteral("rbDecrease"));
    choices->addWidget(rbDecrease, 2, 0);
    choices->addWidget(Illustration(QStringLiteral("| 1__ 2__ 3_ 5_ |"), this), 2, 1);
    layout->addLayout(choices);

    layout->addWidget(MakeTipsGroup(this, QStringLiteral("说明"),
                                    QStringLiteral("本功能用于将选区内的所有音符的时值缩短一倍或者扩大一倍.\n"
                                                   "主要用于记谱用途. \n\n注意：无选区时针对整个文档进行操作！"),
                                    &memTips));

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    btnOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Leaves one button checked from the start, so Decrease has a definite answer even before
    // SetHMIFromInfo is called.
    SetDecrease(false);
}

void TZvk4FormZoomDuration::SetDecrease(bool bDecrease)
{
    (bDecrease ? rbDecrease : rbIncrease)->setChecked(true);
}

bool TZvk4FormZoomDuration::Decrease() const
{
    return rbDecrease->isChecked();
}

bool ExecuteZoomDuration(bool& bDecrease, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormZoomDuration>(bDecrease, AParent);
}

void ZoomDuration_InfoSetToDefault(bool& bDecrease)
{
    // Matches the choice the constructor preselects; keep the two in step.
    bDecrease = false;
}
