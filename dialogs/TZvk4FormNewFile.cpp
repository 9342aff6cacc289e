/*
 * Asks how a new document starts and returns the answer as a record. The radio buttons hold the
 * choice, while the paper and title setups edited in sub-dialogs wait in FPaper and FTitle until
 * GetInfoFromHMI copies them out. Check reads the controls into a temporary record and lets that
 * record decide whether the chosen file exists. The default template is the exception to this
 * flow: its button writes the application options at once, so Cancel does not undo it.
 */
#include "dialogs/TZvk4FormNewFile.h"

#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "ui/IZvk4DialogHost.h"
#include "ui/TQXLabeledEdit.h"
#include "ui/TZvk4DialogMessages.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace
{

constexpr int cMaxTemplateNameLength = 300;

// A folder or a path that does not exist gives false, as does an empty name.
bool IsFile(const QString& AFileName)
{
    return !AFileName.isEmpty() && QFileInfo(AFileName).isFile();
}

} // namespace

void TrecZvk4FormInfo_NewFile::SetToDefault()
{
    bTitleChanged = false;
    Choice = 0;
    Blank_PaperSetup.SetToDefault();
    Blank_TitleSetup.SetToDefault();
    Template_FileName.clear();
    Another_FileName.clear();
}

bool TrecZvk4FormInfo_NewFile::Check() const
{
    // A blank document needs no file, so 0 passes, and so does a number outside the three choices.
    switch (Choice)
    {
    case 1: return IsFile(Template_FileName);
    case 2: return IsFile(Another_FileName);
    default: return true;
    }
}

const QString TZvk4FormNewFile::cMissingFileMessage = QStringLiteral("不存在指定的文件！");

const QString TZvk4FormNewFile::cOtherSettingsMessage =
    QStringList{QStringLiteral("在“编辑”菜单当中，可以进行全面的设置，比如："), QStringLiteral("* 页面大小"),
                QStringLiteral("* 音符字体"), QStringLiteral("* 文本字体"), QStringLiteral("* 音符间距(水平定位)"),
                QStringLiteral("* 行距(垂直定位)"), QStringLiteral("* 弧线参数"), QStringLiteral("* 和弦参数")}
        .join(QStringLiteral("\r\n"));

TZvk4FormNewFile::TZvk4FormNewFile(QWidget* AParent, bool bPreferTemplate)
    : TZvk4ModalForm(AParent), FbPreferTemplate(bPreferTemplate)
{
    setWindowTitle(QStringLiteral("新建文档"));
    // The setup buttons edit these two, so they need usable values even before a record is loaded.
    FPaper.SetToDefault();
    FTitle.SetToDefault();

    auto* choices = new QButtonGroup(this);
    rbBlank = MakeCaptioned<QRadioButton>(this, QStringLiteral("rbBlank"), QStringLiteral("新建空白文档"),
                                          QRect(16, 12, 300, 20));
    btnSetupPaper =
        MakePlacedButton(this, QStringLiteral("btnSetupPaper"), QStringLiteral("页面设置…"), QRect(40, 38, 100, 26));
    btnSetupTitle =
        MakePlacedButton(this, QStringLiteral("btnSetupTitle"), QStringLiteral("标题设置…"), QRect(148, 38, 100, 26));
    btnOtherSettings = MakePlacedButton(this, QStringLiteral("btnOtherSettings"), QStringLiteral("其他设置…"),
                                        QRect(256, 38, 100, 26));

    rbTemplate = MakeCaptioned<QRadioButton>(this, QStringLiteral("rbTemplate"), QStringLiteral("从模板文件新建"),
                                             QRect(16, 80, 300, 20));
    cbbTemplateFiles = new QComboBox(this);
    cbbTemplateFiles->setObjectName(QStringLiteral("cbbTemplateFiles"));
    cbbTemplateFiles->setGeometry(40, 106, 200, 24);
    cbbTemplateFiles->addItems(GetTemplateNameList());
    // The default template, when it is one of the list; else none.
    cbbTemplateFiles->setCurrentIndex(
        cbbTemplateFiles->findText(ApplicationOptions_Current().General.DefaultTemplate));
    btnSetDefaultTemplate = MakePlacedButton(this, QStringLiteral("btnSetDefaultTemplate"),
                                             QStringLiteral("将选中的模板设为默认模板"), QRect(248, 105, 188, 26));

    rbAnotherFile =
        MakeCaptioned<QRadioButton>(this, QStringLiteral("rbAnotherFile"),
                                    QStringLiteral("从已有文件新建 ( 删除内容并保留设置)"), QRect(16, 148, 360, 20));
    ledAnotherFile = new TQXLabeledEdit(this, QStringLiteral("ledAnotherFile"), QStringLiteral("已有文件："),
                                        QRect(104, 174, 300, 22), TQXLabeledEdit::lpLeft);
    btnBrowse = MakePlacedButton(this, QStringLiteral("btnBrowse"), QStringLiteral("…"), QRect(408, 173, 28, 24));

    int id = 0;
    for (QRadioButton* r : {rbBlank, rbTemplate, rbAnotherFile})
        choices->addButton(r, id++);
    // idClicked comes only from a click by the user, not from setChecked, which is why
    // SetHMIFromInfo calls UpdateEnableState itself.
    connect(choices, &QButtonGroup::idClicked, this, [this](int) { UpdateEnableState(); });

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(272, 220, 76, 26);
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(360, 220, 76, 26);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(452, 260);

    connect(btnSetupPaper, &QPushButton::clicked, this, &TZvk4FormNewFile::SetupPaper);
    connect(btnSetupTitle, &QPushButton::clicked, this, &TZvk4FormNewFile::SetupTitle);
    connect(btnOtherSettings, &QPushButton::clicked, this,
            [] { TZvk4DialogMessages::Show(cOtherSettingsMessage); });
    connect(btnSetDefaultTemplate, &QPushButton::clicked, this, &TZvk4FormNewFile::SetDefaultTemplate);
    connect(btnBrowse, &QPushButton::clicked, this, &TZvk4FormNewFile::Browse);
}

// Gives the numbering of the record's Choice. With no button checked yet the result is 0, the same
// as for blank.
int TZvk4FormNewFile::Choice() const
{
    if (rbTemplate->isChecked())
        return 1;
    if (rbAnotherFile->isChecked())
        return 2;
    return 0;
}

// Leaves only the chosen row usable. With choice 1, for example, the template list and its default
// button are enabled, and the three blank-document buttons, the file entry and the browse button
// are not. The radio buttons stay enabled so the user can switch.
void TZvk4FormNewFile::UpdateEnableState()
{
    const int choice = Choice();
    for (QWidget* w : {static_cast<QWidget*>(btnSetupPaper), static_cast<QWidget*>(btnSetupTitle),
                       static_cast<QWidget*>(btnOtherSettings)})
        w->setEnabled(choice == 0);
    cbbTemplateFiles->setEnabled(choice == 1);
    btnSetDefaultTemplate->setEnabled(choice == 1);
    ledAnotherFile->setEnabled(choice == 2);
    btnBrowse->setEnabled(choice == 2);
}

void TZvk4FormNewFile::SetHMIFromInfo(const TrecZvk4FormInfo_NewFile& AInfo)
{
    FPaper = AInfo.Blank_PaperSetup;
    FTitle = AInfo.Blank_TitleSetup;
    FbTitleChanged = AInfo.bTitleChanged;
    ledAnotherFile->setText(AInfo.Another_FileName);
    int choice = AInfo.Choice;
    // The preference wins over the record's choice only when a template is selected. With the
    // default template at index 0 an incoming choice of 0 or 2 becomes 1; at index -1, nothing
    // selected, the incoming choice stands.
    if (FbPreferTemplate && cbbTemplateFiles->currentIndex() >= 0)
        choice = 1;
    (choice == 1 ? rbTemplate : choice == 2 ? rbAnotherFile : rbBlank)->setChecked(true);
    UpdateEnableState();
}

void TZvk4FormNewFile::GetInfoFromHMI(TrecZvk4FormInfo_NewFile& AInfo) const
{
    // Clears what the caller's record held before. The fields of all three sources are then filled
    // whatever the choice, so a reader must look at Choice to know which ones count.
    AInfo.SetToDefault();
    AInfo.Choice = Choice();
    AInfo.Blank_PaperSetup = FPaper;
    AInfo.Blank_TitleSetup = FTitle;
    // A name that would leave the template folder gives no file.
    const QString name = cbbTemplateFiles->currentText();
    // With no template selected the combo's text is empty and so is the file name, which makes
    // Check fail for choice 1.
    AInfo.Template_FileName = name.isEmpty() ? QString() : GetTemplateFileName(name);
    AInfo.Another_FileName = ledAnotherFile->text().trimmed();
    AInfo.bTitleChanged = FbTitleChanged;
}

bool TZvk4FormNewFile::Check()
{
    // Tests the controls as they stand now; the caller's record is not touched by a failed
    // attempt.
    TrecZvk4FormInfo_NewFile info;
    GetInfoFromHMI(info);
    if (info.Check())
        return true;
    TZvk4DialogMessages::Show(cMissingFileMessage);
    return false;
}

void TZvk4FormNewFile::SetupPaper()
{
    // The dialog's copy; there is no document yet to write to at once.
    TZvk4FormEditOptions_SetupPaper paper = FPaper;
    if (ExecuteSetupPaper(paper, this, false))
        FPaper = paper;
}

// Edits a copy of the title block in add mode. Cancel returns before FTitle or the changed flag is
// touched. On OK the dialog may have turned the mode into remove, which puts the title back to its
// defaults; that counts as a change as well.
void TZvk4FormNewFile::SetupTitle()
{
    TrecZvk4FormInfo_EditTitleBlock info;
    info.EditType = setAdd;
    info.Value = FTitle;
    bool bFontSizeAdjusted = false;
    if (!ExecuteEditTitleBlock(info, bFontSizeAdjusted, false, -1, this))
        return;
    if (info.EditType == setRemove)
        FTitle.SetToDefault();
    else
        FTitle = info.Value;
    FbTitleChanged = true;
}

void TZvk4FormNewFile::SetDefaultTemplate()
{
    TrecZvk4ApplicationOptions& options = ApplicationOptions_Current();
    // Names up to 300 characters are stored whole and longer ones are cut. The constructor looks
    // for this name in the template list the next time the dialog opens.
    options.General.DefaultTemplate = cbbTemplateFiles->currentText().left(cMaxTemplateNameLength);
    options.SaveToFile();
}

// Does nothing without a dialog host. An empty name means no file was picked, and the entry then
// keeps its text.
void TZvk4FormNewFile::Browse()
{
    IZvk4DialogHost* host = IZvk4DialogHost::Current();
    if (!host)
        return;
    const QString name = host->ShowOpenZvkFileDialog();
    if (!name.isEmpty())
        ledAnotherFile->setText(name);
}

bool ExecuteNewFile(TrecZvk4FormInfo_NewFile& AInfo, bool bPreferTemplate, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormNewFile>(AInfo, AParent, nullptr, bPreferTemplate);
}
