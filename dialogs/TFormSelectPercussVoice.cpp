/*
 * Lets the user pick or just listen to a percussion sound from one list. Row 0 is "(无)" and row n
 * + 1 is note n, and loading, sounding and reading back all rely on that shift by one. A click
 * plays the row through gZvk4Melody when there is one. FbForPreview, set from the record, decides
 * the caption and whether Check insists on a selection.
 */
#include "dialogs/TFormSelectPercussVoice.h"

#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "dialogs/ZvkVoiceTexts.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Channels count from 0 here, so 9 is the General MIDI percussion channel, usually called channel
// 10.
constexpr int cDrumChannel = 9;
constexpr int cVelocity = 100;
} // namespace

TFormSelectPercussVoice::TFormSelectPercussVoice(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setObjectName(QStringLiteral("frmSelectPercussVoice"));
    setWindowTitle(QStringLiteral("选择打击乐音色"));

    lbPercussVoice = new QListWidget(this);
    lbPercussVoice->setObjectName(QStringLiteral("lbPercussVoice"));
    lbPercussVoice->setSelectionMode(QAbstractItemView::SingleSelection);
    lbPercussVoice->addItem(QStringLiteral("(无)"));
    for (int n = 0; n < 128; ++n)
        lbPercussVoice->addItem(PercussVoiceText(n));
    // Row 36 plays note 35; row 0 and an empty selection stay silent. The signal comes from mouse
    // clicks, so moving with the arrow keys makes no sound.
    connect(lbPercussVoice, &QListWidget::clicked, this,
            [this]()
            {
                const int row = SelectedRow();
                if (row > 0 && gZvk4Melody)
                    gZvk4Melody->NoteOn(cDrumChannel, row - 1, cVelocity);
            });

    auto* btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Cancel does not become the default button by taking focus, so Enter still means OK.
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lbPercussVoice);
    main->addLayout(buttons);
    setFixedSize(300, 460);
}

void TFormSelectPercussVoice::SetHMIFromInfo(const TrecFormInfo_SelectPercussVoice& AInfo)
{
    FbForPreview = AInfo.bForPreview;
    setWindowTitle(FbForPreview ? QStringLiteral("预览打击乐音色") : QStringLiteral("选择打击乐音色"));
    // Values above 127 select "(无)", as -1 does through the shift. Anything below -1 selects
    // nothing, and outside preview mode Check then refuses OK until a row is picked.
    if (AInfo.Voice > 127)
        lbPercussVoice->setCurrentRow(0);
    else if (AInfo.Voice >= -1)
        lbPercussVoice->setCurrentRow(AInfo.Voice + 1);
    else
        lbPercussVoice->clearSelection();
}

void TFormSelectPercussVoice::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    if (lbPercussVoice->currentItem())
        lbPercussVoice->scrollToItem(lbPercussVoice->currentItem(), QAbstractItemView::PositionAtCenter);
}

void TFormSelectPercussVoice::GetInfoFromHMI(TrecFormInfo_SelectPercussVoice& AInfo) const
{
    const int row = SelectedRow();
    // No selection and "(无)" both read back as -1; only Check tells them apart.
    AInfo.Voice = row < 0 ? -1 : row - 1;
}

int TFormSelectPercussVoice::SelectedRow() const
{
    // Asks for the selection, not the current row, because a row can be current without being
    // selected.
    const QList<QListWidgetItem*> items = lbPercussVoice->selectedItems();
    return items.isEmpty() ? -1 : lbPercussVoice->row(items.first());
}

bool TFormSelectPercussVoice::Check()
{
    if (!FbForPreview && SelectedRow() < 0)
    {
        TZvk4DialogMessages::Show(
            QStringLiteral("请选择音色.\r\n\r\n如果不想选择音色，应当点击“取消”按钮."));
        return false;
    }
    return true;
}

bool ExecuteSelectPercussVoice(TrecFormInfo_SelectPercussVoice& Info, QWidget* AParent)
{
    return ExecuteModalForm<TFormSelectPercussVoice>(Info, AParent);
}
