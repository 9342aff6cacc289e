/*
 * Collects a lyricist and a composer and shows a live picture of the title line they produce. A
 * text change in either entry runs DrawPreview, which reads both entries into a record of its own
 * and paints that record's ABC text. GetInfoFromHMI is the shared step for reading back: it
 * applies the record's Check, so the preview shows the checked names.
 */
#include "dialogs/TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy.h"

#include "symbols/TrecZVk4SectionTitleItem.h"
#include "ui/TQXImageBox.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "ui/ZvkDialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy(
    QWidget* AParent)
    : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("简易设定词曲作者"));
    ledWordsBy = new TQXLabeledEdit(this, QStringLiteral("ledWordsBy"), QStringLiteral("词作者："),
                                    QRect(76, 12, 220, 24), TQXLabeledEdit::lpLeft);
    ledMusicBy = new TQXLabeledEdit(this, QStringLiteral("ledMusicBy"), QStringLiteral("曲作者："),
                                    QRect(76, 44, 220, 24), TQXLabeledEdit::lpLeft);
    MakeLabel(this, QStringLiteral("lblNote"), QStringLiteral("注意：两行都要填写，否则无效！"),
              QRect(12, 78, 284, 20));
    btnDemo = new QPushButton(QStringLiteral("示范填写"), this);
    btnDemo->setObjectName(QStringLiteral("btnDemo"));
    btnDemo->setGeometry(312, 12, 96, 26);
    // Push buttons in a QDialog are auto-default, so without this Enter could press the demo
    // button in place of btnOK.
    btnDemo->setAutoDefault(false);
    // Each setText fires textChanged, so the preview is drawn twice, the first time still with the
    // old composer.
    connect(btnDemo, &QPushButton::clicked, this, [this] {
        ledWordsBy->setText(QStringLiteral("张三"));
        ledMusicBy->setText(QStringLiteral("店小二"));
    });

    gbPreview = MakeGroup(this, QStringLiteral("gbPreview"), QStringLiteral("预览"), QRect(8, 106, 400, 110));
    imgPreview = new TQXImageBox(gbPreview, QStringLiteral("imgPreview"), QRect(8, 20, 384, 82));

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(232, 226, 84, 26);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(324, 226, 84, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(416, 262);

    // textChanged comes from setText as well as from typing, so loading a record or the demo names
    // refreshes the preview without a direct call.
    for (QLineEdit* e : {static_cast<QLineEdit*>(ledWordsBy), static_cast<QLineEdit*>(ledMusicBy)})
        connect(e, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
}

void TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::SetHMIFromInfo(
    const TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy& AInfo)
{
    ledWordsBy->setText(AInfo.sWordsBy);
    ledMusicBy->setText(AInfo.sMusicBy);
}

void TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::GetInfoFromHMI(
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy& AInfo) const
{
    AInfo.sWordsBy = ledWordsBy->text();
    AInfo.sMusicBy = ledMusicBy->text();
    // Runs once both names are in, so that it sees the complete pair.
    AInfo.Check();
}

void TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy::DrawPreview()
{
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy info;
    GetInfoFromHMI(info);
    // The old picture is wiped before the new text is painted, or the two would overlap; update()
    // then asks Qt to repaint the box.
    TZvk4HMICommon::ClearImage(imgPreview);
    DrawTextPathToImage(imgPreview->Picture(), tbitWordsByAndMusicBy, info.ToABCText(), 0xFF000000, 0.9f, true,
                        false);
    imgPreview->update();
}

bool ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(
    TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy>(AInfo, AParent);
}
