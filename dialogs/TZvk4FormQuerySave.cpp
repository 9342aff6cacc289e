#include "dialogs/TZvk4FormQuerySave.h"

#include <QMessageBox>
#include <QPushButton>

int ExecuteQuerySave(QWidget* AParent)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), QStringLiteral("文件已修改。是否保存？"),
                    QMessageBox::NoButton, AParent);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return 6;
    if (box.clickedButton() == discard)
        return 7;
    return 2;
}
