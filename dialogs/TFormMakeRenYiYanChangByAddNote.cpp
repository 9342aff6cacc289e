/*
 * Asks by how many beats a note is to be lengthened through added notes, or whether an earlier
 * lengthening is to be undone. The beats come from a fixed list. The restore button closes the
 * dialog through its own path and leaves a flag, which GetInfoFromHMI checks before it looks at
 * the list.
 */
#include "dialogs/TFormMakeRenYiYanChangByAddNote.h"

#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const char* const cDurations[] = {"0.5", "1.0", "1.5", "2.0", "3.0", "4.0"};
// Counted from zero, so 3 is the entry "2.0", in step with the record's default of 2 beats.
// Reordering the list means changing this index too.
constexpr int cStartItem = 3;

} // namespace

void MakeRenYiYanChangByAddNote_InfoSetToDefault(TrecFormInfo_MakeRenYiYanChangByAddNote& AInfo)
{
    AInfo.SetToDefault();
}

TFormMakeRenYiYanChangByAddNote::TFormMakeRenYiYanChangByAddNote(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("模拟任意延长（添加音符）"));
    auto* main = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    cbbDeltaDuration = new QComboBox(this);
    cbbDeltaDuration->setObjectName(QStringLiteral("cbbDeltaDuration"));
    for (const char* d : cDurations)
        cbbDeltaDuration->addItem(QString::fromLatin1(d));
    cbbDeltaDuration->setCurrentIndex(cStartItem);
    auto* label = new QLabel(QStringLiteral("要延长的拍数："), this);
    label->setObjectName(QStringLiteral("cbbDeltaDuration_Label"));
    label->setBuddy(cbbDeltaDuration);
    row->addWidget(label);
    row->addWidget(cbbDeltaDuration);
    row->addStretch(1);
    main->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AddOkRemoveCancelButtons(this, buttons, btnOK, nullptr, btnCancel);
    btnRestore = MakeButton(this, QStringLiteral("btnRestore"), QStringLiteral("还原"));
    // Cancel must already be in the layout, as its position is looked up to put the restore button
    // just before it.
    buttons->insertWidget(buttons->indexOf(btnCancel), btnRestore);
    main->addLayout(buttons);
    connect(btnRestore, &QPushButton::clicked, this,
            [this]
            {
                // The closing code does not reach GetInfoFromHMI; this flag is what tells it that
                // restore was pressed.
                FbRestore = true;
                done(mrAbort);
            });
}

void TFormMakeRenYiYanChangByAddNote::SetHMIFromInfo(const TrecFormInfo_MakeRenYiYanChangByAddNote&)
{
    cbbDeltaDuration->setCurrentIndex(cStartItem);
}

void TFormMakeRenYiYanChangByAddNote::GetInfoFromHMI(TrecFormInfo_MakeRenYiYanChangByAddNote& AInfo) const
{
    if (FbRestore)
    {
        AInfo.bRestore = true;
        // DeltaDuration keeps the value the caller gave.
        return;
    }
    AInfo.DeltaDuration = cbbDeltaDuration->currentText().toFloat();
    AInfo.bRestore = false;
}

bool ExecuteMakeRenYiYanChangByAddNote(TrecFormInfo_MakeRenYiYanChangByAddNote& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormMakeRenYiYanChangByAddNote>(AInfo, AParent);
}
