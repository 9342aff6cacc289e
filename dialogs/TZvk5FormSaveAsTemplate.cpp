/*
 * Lets the user pick or type a template name and turns it into a template file name for the
 * caller; the template itself isn't written here. SetHMIFromInfo fills the list and keeps the same
 * names in FNames, which Check later uses to detect a clash. GetInfoFromHMI converts the typed
 * name without testing it, so it relies on Check having passed first.
 */
#include "dialogs/TZvk5FormSaveAsTemplate.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TZvk5FormSaveAsTemplate::TZvk5FormSaveAsTemplate(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("存为模板"));
    auto* layout = new QVBoxLayout(this);

    lbTemplateFiles = new QListWidget(this);
    lbTemplateFiles->setObjectName(QStringLiteral("lbTemplateFiles"));
    lbTemplateFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbTemplateFiles->setMinimumSize(320, 200);
    // The list has to exist before its label, which takes it as an argument; adding the label to
    // the layout first places it above the list.
    layout->addWidget(MakeLabelFor(this, lbTemplateFiles, QStringLiteral("已有模板：")));
    layout->addWidget(lbTemplateFiles);

    ledFileName = MakeEdit(this, QStringLiteral("ledFileName"), 320);
    layout->addWidget(MakeLabelFor(this, ledFileName, QStringLiteral("模板文件名：")));
    layout->addWidget(ledFileName);

    lblNote = new QLabel(QStringLiteral("将当前文档保存为模板。也可清空内容之后再存为模板。\n\n模板文件名应当尽量注明主要特征。"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    layout->addWidget(lblNote);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TZvk4HMICommon::AddOkCancelButtons(this, buttons, btnOK, btnCancel);
    layout->addLayout(buttons);

    // Clicking an existing template copies its name into the edit, where it can be altered or kept
    // to overwrite that template.
    connect(lbTemplateFiles, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* AItem) { ledFileName->setText(AItem->text()); });
    ledFileName->setFocus();
}

// The record passed in is ignored: each fill reads the template names afresh and starts with an
// empty file name.
void TZvk5FormSaveAsTemplate::SetHMIFromInfo(const TrecZvk5FormInfo_SaveAsTemplate&)
{
    FNames = GetTemplateNameList();
    lbTemplateFiles->clear();
    lbTemplateFiles->addItems(FNames);
    ledFileName->clear();
}

void TZvk5FormSaveAsTemplate::GetInfoFromHMI(TrecZvk5FormInfo_SaveAsTemplate& AInfo) const
{
    AInfo.FileName = GetTemplateFileName(ledFileName->text());
}

// Tests the name's validity first, then asks about overwriting. Case is ignored in the comparison,
// so typing "song" when "Song" is listed counts as a clash.
bool TZvk5FormSaveAsTemplate::Check()
{
    const QString name = ledFileName->text();
    // A name that would leave the template folder is no template name either.
    if (!TQXMyUtilsWindows::IsValidFileName(name) || GetTemplateFileName(name).isEmpty())
    {
        TZvk4DialogMessages::Show(QStringLiteral("文件名是空的，或者包含了无效字符."));
        return false;
    }
    // The list shown, and what another window saved meanwhile.
    const bool bExists = FNames.contains(name, Qt::CaseInsensitive)
                      || GetTemplateNameList().contains(name, Qt::CaseInsensitive);
    // The question appears only on a clash; a new name passes without one, and answering no fails
    // the check.
    if (bExists && !TZvk4DialogMessages::YesNo(QStringLiteral("同名文件名已经存在，是否覆盖？"), QStringLiteral("警告")))
        return false;
    return true;
}

// FileName is assigned only after the form succeeds, so on cancel the caller's string keeps its
// old value.
bool ExecuteSaveAsTemplate(QString& FileName, QWidget* AParent)
{
    TrecZvk5FormInfo_SaveAsTemplate info;
    if (!ExecuteModalForm<TZvk5FormSaveAsTemplate>(info, AParent))
        return false;
    FileName = info.FileName;
    return true;
}
