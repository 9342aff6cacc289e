/*
 * Shows a modal question about saving a modified document and turns the pressed button into a
 * number. The constructor wires the buttons, the save and do-not-save handlers store their code in
 * FModalResult before closing, and ExecuteQuerySave hands that code to its caller. Cancelling
 * stores nothing, so the function itself supplies the 2.
 */
#include "dialogs/TZvk4FormQuerySave.h"

#include "ui/TZvk4HMICommon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace
{
constexpr int mrYes = 6;
constexpr int mrNo = 7;
} // namespace

TZvk4FormQuerySave::TZvk4FormQuerySave(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("警告"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    lblHint = new QLabel(QStringLiteral("文件已修改。是否保存？"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    top->addWidget(lblHint, 1);
    layout->addLayout(top);

    auto* row = new QHBoxLayout();
    row->addStretch();
    btnYes = new QPushButton(QStringLiteral("保存"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setDefault(true);
    btnNo = new QPushButton(QStringLiteral("不保存"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnYes, btnNo, btnCancel})
        row->addWidget(b);
    layout->addLayout(row);

    // "不保存" closes as a second confirming button, so the record is read back.
    connect(btnYes, &QPushButton::clicked, this, [this] {
        // Set before accept() so that the code is in place when GetInfoFromHMI copies it into the
        // record.
        FModalResult = mrYes;
        accept();
    });
    connect(btnNo, &QPushButton::clicked, this, [this] {
        FModalResult = mrNo;
        done(mrAbort);
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int ExecuteQuerySave(QWidget* AParent)
{
    TrecZvk4FormInfo_QuerySave info;
    // After a cancel FModalResult may still hold its initial 6, which would read as "save", so 2
    // is returned without looking at the record.
    if (!ExecuteModalForm<TZvk4FormQuerySave>(info, AParent))
        return 2;
    return info.ModalResult;
}
