/*
 * Asks in which form a score is to be shared and returns the answer as a number: 0, 1 or 2. Each
 * choice is a radio button with explanatory lines under it. SetHMIFromInfo and GetInfoFromHMI hold
 * the two directions of the mapping between number and button, so a new kind has to be added to
 * both.
 */
#include "dialogs/TFormNetShare.h"
#include "ui/TZvk4HMICommon.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormNetShare::TFormNetShare(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("网络分享"));
    auto* Layout = new QVBoxLayout(this);
    auto* Group = new QGroupBox(QStringLiteral("分享内容"), this);
    auto* GroupLayout = new QVBoxLayout(Group);
    // Builds one choice and returns its button for the caller to keep. The buttons share Group as
    // parent, which makes them exclude each other; the labels do not affect that.
    auto AddChoice = [&](const QString& ACaption, const QStringList& ALines) {
        auto* Button = new QRadioButton(ACaption, Group);
        GroupLayout->addWidget(Button);
        for (const QString& Line : ALines)
        {
            auto* Label = new QLabel(Line, Group);
            // The left margin indents the explanation under its button's caption.
            Label->setContentsMargins(20, 0, 0, 0);
            GroupLayout->addWidget(Label);
        }
        return Button;
    };
    rbtnZvkabc = AddChoice(QStringLiteral("乐谱文档（工程文件）"),
                           {QStringLiteral("把当前乐谱对应的工程文件(.zvkabc)分享给对方，"),
                            QStringLiteral("对方可以打开，进行修改、播放、导出、打印。"),
                            QStringLiteral("要求对方也安装有SoVerse简谱软件")});
    rbtnPdf = AddChoice(QStringLiteral("乐谱图片（pdf）"),
                        {QStringLiteral("把当前乐谱对应的导出文件（pdf格式）分享给对方，"),
                         QStringLiteral("对方可以打开，进行查看和打印，但不能修改和播放。")});
    rbtnMp3Mp4 = AddChoice(QStringLiteral("录屏视频（动态谱）"),
                           {QStringLiteral("把当前乐谱对应的播放视频（mp4格式）分享给对方，"),
                            QStringLiteral("对方可以查看播放。")});
    Layout->addWidget(Group);

    auto* Buttons = new QDialogButtonBox(this);
    Buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    Buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Layout->addWidget(Buttons);
    // Starts with the document checked, so the form has a choice even before a kind is shown. It
    // must come after the three buttons are made.
    SetHMIFromInfo(0);
}

void TFormNetShare::SetHMIFromInfo(int AKind)
{
    QRadioButton* Button = AKind == 1 ? rbtnPdf : AKind == 2 ? rbtnMp3Mp4 : rbtnZvkabc;
    Button->setChecked(true);
}

void TFormNetShare::GetInfoFromHMI(int& AKind) const
{
    // The document button is not asked: 0 is what remains when neither of the others is checked.
    AKind = rbtnPdf->isChecked() ? 1 : rbtnMp3Mp4->isChecked() ? 2 : 0;
}

bool ExecuteNetShare(int& AKind, QWidget* AParent)
{
    return ExecuteModalForm<TFormNetShare>(AKind, AParent);
}

void NetShare_InfoSetToDefault(int& AKind)
{
    AKind = 0;
}
