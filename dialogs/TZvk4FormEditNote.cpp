#include "dialogs/TZvk4FormEditNote.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

bool ExecuteEditNote(TrecZvk4FormInfo_EditNote& AInfo, QWidget* AParent)
{
    QDialog form(AParent);
    form.setWindowTitle(QStringLiteral("编辑音符"));
    auto* layout = new QFormLayout(&form);
    auto* text = new QLineEdit(AInfo.Value.ABCText, &form);
    layout->addRow(QStringLiteral("音符："), text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    TZvk4SymbolEditType editType = AInfo.EditType;
    if (editType == setChange)
    {
        QPushButton* remove = buttons->addButton(QStringLiteral("删除"), QDialogButtonBox::AcceptRole);
        QObject::connect(remove, &QPushButton::clicked, &form, [&editType]() { editType = setRemove; });
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    layout->addRow(buttons);
    if (form.exec() != QDialog::Accepted)
        return false;
    AInfo.EditType = editType;
    AInfo.Value.ABCText = text->text();
    return true;
}
