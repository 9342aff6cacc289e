/*
 * Asks which kind of symbol to add to or remove from the selection and returns the choice as an
 * index with a delete flag. The radio group's item order is the meaning of AType, so the captions,
 * the limits in SetHMIFromInfo and the value read back all depend on it. OK and delete both lead
 * to GetInfoFromHMI, and only FbDelete tells them apart.
 */
#include "dialogs/TFormBatchAddSymbol.h"

#include "ui/TQXRadioGroup.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The position is the kind's number, so reordering changes what callers receive. With too many
// entries this does not compile; with too few, the remaining captions are null and come out empty.
const char* const cKinds[cBatchAddSymbolKindCount] = {"顿音(跳音)",  "T",          "TK",    "双音-高八度",
                                                      "双音-低八度", "小节序号…", "行号…"};

} // namespace

void BatchAddSymbol_InfoSetToDefault(TrecFormInfo_BatchAddSymbol& AInfo)
{
    AInfo.SetToDefault();
}

TFormBatchAddSymbol::TFormBatchAddSymbol(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("批量添加符号"));
    auto* main = new QVBoxLayout(this);
    QStringList kinds;
    for (const char* kind : cKinds)
        kinds << QString::fromUtf8(kind);
    rdgType = new TQXRadioGroup(this, QStringLiteral("rdgType"), QStringLiteral("类型"), kinds, 1, QRect());
    main->addWidget(rdgType);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnOK->setDefault(true);
    btnDelete = MakeButton(this, QStringLiteral("btnDelete"), QStringLiteral("删除"));
    btnCancel = MakeButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    for (QPushButton* b : {btnOK, btnDelete, btnCancel})
        buttons->addWidget(b);
    main->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDelete, &QPushButton::clicked, this,
            [this]
            {
                // Set before done, so the flag is already there when the result is read after
                // closing.
                FbDelete = true;
                done(mrAbort);
            });
}

void TFormBatchAddSymbol::SetHMIFromInfo(const TrecFormInfo_BatchAddSymbol& AInfo)
{
    // Keeps a kind out of range from selecting nothing: 9 becomes 6 and -3 becomes 0.
    rdgType->SetItemIndex(std::clamp(AInfo.AType, 0, cBatchAddSymbolKindCount - 1));
}

void TFormBatchAddSymbol::GetInfoFromHMI(TrecFormInfo_BatchAddSymbol& AInfo) const
{
    // A negative index, as for no selection, is returned as kind 0.
    AInfo.AType = std::max(0, rdgType->ItemIndex());
    AInfo.bDelete = FbDelete;
}

bool ExecuteBatchAddSymbol(TrecFormInfo_BatchAddSymbol& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TFormBatchAddSymbol>(AInfo, AParent);
}
