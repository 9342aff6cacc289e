#include "dialogs/TZvk4FormViewAutoSaveFiles.h"

#include "foundation/ZvkProgramFolders.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

QList<TrecZvkAutoSaveFileRow> AutoSaveFiles_ListRows()
{
    QList<TrecZvkAutoSaveFileRow> rows;
    for (const QString& name : GetAutoSaveFiles_NewestFirst())
    {
        TrecZvkAutoSaveFileRow row;
        row.FileName = name;
        GetFileEditTimeAndSize(name, row.EditTime, row.Size);
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
        {
            QCryptographicHash hash(QCryptographicHash::Md5);
            hash.addData(&f);
            row.MD5 = QString::fromLatin1(hash.result().toHex());
        }
        rows << row;
    }
    return rows;
}

bool ExecuteViewAutoSaveFiles(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo, QWidget* AParent)
{
    QDialog dialog(AParent);
    dialog.setWindowTitle(QStringLiteral("查看自动保存的文件"));
    dialog.resize(760, 420);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QTreeWidget(&dialog);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("文件名"), QStringLiteral("大小"), QStringLiteral("保存时间"), QStringLiteral("MD5")});
    for (const TrecZvkAutoSaveFileRow& row : AutoSaveFiles_ListRows())
    {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QFileInfo(row.FileName).fileName());
        item->setText(1, QString::number(row.Size));
        item->setText(2, row.EditTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        item->setText(3, row.MD5);
        item->setData(0, Qt::UserRole, row.FileName);
    }
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);

    AInfo.FileNameToOpen.clear();
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return false;
    AInfo.FileNameToOpen = list->currentItem()->data(0, Qt::UserRole).toString();
    return !AInfo.FileNameToOpen.isEmpty();
}
