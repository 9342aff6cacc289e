/*
 * Shows the template names in a list and turns the chosen name into a full path. The list is
 * filled from GetTemplateNameList and holds names alone; the path is built by GetTemplateFileName
 * when it is needed. Files can vanish while the form is open, so both the check and the deletion
 * read the list again when a name no longer works.
 */
#include "dialogs/TZvk5FormSelectTemplate.h"

#include "foundation/ZvkOptionsRoutines.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString cNoSelection = QStringLiteral("必须选择一个模板.");
} // namespace

TZvk5FormSelectTemplate::TZvk5FormSelectTemplate(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("从模板新建"));
    auto* layout = new QVBoxLayout(this);

    lbTemplateFiles = new QListWidget(this);
    lbTemplateFiles->setObjectName(QStringLiteral("lbTemplateFiles"));
    lbTemplateFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbTemplateFiles->setMinimumSize(320, 240);
    layout->addWidget(MakeLabelFor(this, lbTemplateFiles, QStringLiteral("选择模板：")));
    layout->addWidget(lbTemplateFiles);

    auto* buttons = new QHBoxLayout;
    btnDelete = MakeButton(this, QStringLiteral("btnDelete"), QStringLiteral("删除"));
    btnDelete->setAutoDefault(false);
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    connect(btnDelete, &QPushButton::clicked, this, &TZvk5FormSelectTemplate::DeleteSelected);
}

void TZvk5FormSelectTemplate::FillList()
{
    lbTemplateFiles->clear();
    lbTemplateFiles->addItems(GetTemplateNameList());
    // No row is current after a fill, so the user has to pick one before OK or delete does
    // anything.
    lbTemplateFiles->setCurrentRow(-1);
}

void TZvk5FormSelectTemplate::SetHMIFromInfo(const TrecZvk5FormInfo_SelectTemplate&)
{
    FillList();
}

// Tests just for a current item; the stricter test, that it is also selected, is made in Check.
void TZvk5FormSelectTemplate::GetInfoFromHMI(TrecZvk5FormInfo_SelectTemplate& AInfo) const
{
    const QListWidgetItem* item = lbTemplateFiles->currentItem();
    AInfo.FileName = item ? GetTemplateFileName(item->text()) : QString();
}

bool TZvk5FormSelectTemplate::Check()
{
    const QListWidgetItem* item = lbTemplateFiles->currentItem();
    // In Qt an item can be current without being selected, for example after clearSelection, so
    // both are required.
    if (!item || !item->isSelected())
    {
        TZvk4DialogMessages::Show(cNoSelection);
        return false;
    }
    if (!QFileInfo(GetTemplateFileName(item->text())).isFile())
    {
        TZvk4DialogMessages::Show(QStringLiteral("不存在指定的文件！"));
        FillList();
        return false;
    }
    return true;
}

void TZvk5FormSelectTemplate::DeleteSelected()
{
    const QListWidgetItem* item = lbTemplateFiles->currentItem();
    if (!item || !item->isSelected())
    {
        TZvk4DialogMessages::Show(cNoSelection);
        return;
    }
    if (DeleteTemplateFile(item->text()))
    {
        // takeItem removes the row and passes ownership to the caller, hence the delete; item
        // points to freed memory from here on.
        delete lbTemplateFiles->takeItem(lbTemplateFiles->currentRow());
        // Qt may make a neighbouring row current after the removal. Clearing it keeps a second
        // click on delete from removing the next template unasked.
        lbTemplateFiles->setCurrentRow(-1);
        lbTemplateFiles->clearSelection();
    }
    else
        FillList();
}

bool ExecuteSelectTemplate(TrecZvk5FormInfo_SelectTemplate& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk5FormSelectTemplate>(AInfo, AParent);
}
