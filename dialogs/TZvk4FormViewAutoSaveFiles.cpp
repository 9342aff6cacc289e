#include "dialogs/TZvk4FormViewAutoSaveFiles.h"

#include "foundation/ZvkProgramFolders.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QCryptographicHash>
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

TZvk4FormViewAutoSaveFiles::TZvk4FormViewAutoSaveFiles(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("查看自动保存的文件"));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    FList = new QTreeWidget(this);
    FList->setRootIsDecorated(false);
    FList->setHeaderLabels({QStringLiteral("文件名"), QStringLiteral("大小"), QStringLiteral("保存时间"), QStringLiteral("MD5")});
    FList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(FList);
    auto* buttons = MakeOkCancelButtons(this);
    connect(FList, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void TZvk4FormViewAutoSaveFiles::SetHMIFromInfo(const TrecZvk5FormInfo_ViewAutoSaveFiles&)
{
    FList->clear();
    for (const TrecZvkAutoSaveFileRow& row : AutoSaveFiles_ListRows())
    {
        auto* item = new QTreeWidgetItem(FList);
        item->setText(0, QFileInfo(row.FileName).fileName());
        item->setText(1, QString::number(row.Size));
        item->setText(2, row.EditTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        item->setText(3, row.MD5);
        item->setData(0, Qt::UserRole, row.FileName);
    }
    if (FList->topLevelItemCount() > 0)
        FList->setCurrentItem(FList->topLevelItem(0));
}

void TZvk4FormViewAutoSaveFiles::GetInfoFromHMI(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo) const
{
    const QTreeWidgetItem* item = FList->currentItem();
    AInfo.FileNameToOpen = item ? item->data(0, Qt::UserRole).toString() : QString();
}

bool ExecuteViewAutoSaveFiles(TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo, QWidget* AParent)
{
    AInfo.FileNameToOpen.clear();
    if (!ExecuteModalForm<TZvk4FormViewAutoSaveFiles>(AInfo, AParent))
        return false;
    return !AInfo.FileNameToOpen.isEmpty();
}
